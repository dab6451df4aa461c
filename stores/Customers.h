// stores/Customers.h -- the customer store: ZRCSTTAG.DAT (one 96-byte tag per customer),
// ZRCSTDAT.DAT (one 317-byte CustRec per customer) and the e-mail addresses in the
// database table Customers.
//
// Windows hand a customer to each other through CurrCust. A customer is picked by number:
//
//     if (Customers::FindCustTag(number) < Customers::CustTagCount() &&
//         Customers::ReadCustomer()) { ... CurrCust.Record ... }
//
// and stored with WriteCustomer, which reports whether it was written. Customers are never
// deleted. Texts hold the trimmed value; the codecs store the value then NULs. The texts of
// a tag are TagText fields: read them with View() (or as a std::string_view), Str() for a
// copy, StartsWith() for a name search.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/FirstIndex.h"
#include "platform/data/Recordset.h"
#include "platform/files/Files.h"

namespace Customers {

inline constexpr size_t CustTagRecSize = 96;
inline constexpr size_t CustRecSize = 317;
inline constexpr int CustTagsPerBlock = 176;     // the tag file is read 16,896 bytes at a time
inline constexpr const char* CustTagFileName = "ZRCSTTAG.DAT";
inline constexpr const char* CustDataFileName = "ZRCSTDAT.DAT";

// A text field of a tag, held as the file's own bytes so that loading the tag file copies
// bytes instead of building strings. It reads as GetText reads (up to the first NUL,
// trimmed of blanks), without a copy; a value stored is cut to N bytes and NUL-filled, the
// way the file will hold it.
template <size_t N>
struct TagText {
    char Bytes[N] = {};

    std::string_view View() const {
        std::string_view s(Bytes, N);
        s = s.substr(0, s.find('\0'));
        const size_t first = s.find_first_not_of(' ');
        if (first == std::string_view::npos) return {};
        return s.substr(first, s.find_last_not_of(' ') - first + 1);
    }
    operator std::string_view() const { return View(); }
    std::string Str() const { return std::string(View()); }

    TagText& operator=(std::string_view value) {
        const size_t n = value.size() < N ? value.size() : N;
        if (n > 0) std::memcpy(Bytes, value.data(), n);
        std::memset(Bytes + n, 0, N - n);
        return *this;
    }

    // View().starts_with(prefix), compared in place when the field starts without a blank
    // and the prefix ends on a character that trimming cannot take away.
    bool StartsWith(std::string_view prefix) const {
        if (!prefix.empty() && prefix.size() <= N && Bytes[0] != ' ' && prefix.back() != ' ' &&
            prefix.find('\0') == std::string_view::npos)
            return std::memcmp(Bytes, prefix.data(), prefix.size()) == 0;
        return View().starts_with(prefix);
    }

    friend bool operator==(const TagText& a, std::string_view b) { return a.View() == b; }
};

struct CustTagRec {
    int32_t CustomerNumber = 0;     // 0 marks an empty slot
    TagText<32> NameKey;            // "Lastname,Firstname"
    TagText<32> SpouseKey;          // "SpouseLastname,Spouse"
    int32_t DataOffset = 0;         // byte offset of the CustRec in ZRCSTDAT.DAT
    TagText<15> HomePhone;
    // Not stored: the record number (from 1) the tag was read from or written to; 0 while
    // it is on no record. Writes go back to this record whatever the cache index is.
    int32_t RecordNumber = 0;
};

struct CustRec {
    int32_t CustomerNumber = 0;
    std::string Lastname, Firstname;        // 21 each
    std::string Spouse, SpouseLastname;     // 21 each
    std::string Address;                    // 33
    std::string City;                       // 21
    std::string State;                      // 3
    std::string Zip;                        // 11
    std::string HomePhone, WorkPhone;       // 15 each
    std::string WorkExt;                    // 6
    std::string OtherPhone;                 // 15
    int16_t PricingLevel = 0;
    int32_t Date = 0;                       // day number the customer was made
    std::string TaxIDNumber;                // 21; not empty: work orders are tax-exempt
    std::string Comment;                    // 47
    std::string Salesperson;                // 32
    int32_t FirstVehicle = -1;              // offset in ZRVEHICL.DAT of the newest vehicle
};

// `bytes` must hold the record's size.
CustTagRec DecodeCustTag(std::string_view bytes);
std::string EncodeCustTag(const CustTagRec& tag);
CustRec DecodeCustRec(std::string_view bytes);
std::string EncodeCustRec(const CustRec& rec);

// The keys of a tag as built from a record: trimmed last name, comma, trimmed first name,
// cut to 32 characters (the spouse's likewise).
std::string NameKeyOf(const CustRec& rec);
std::string SpouseKeyOf(const CustRec& rec);

// The current customer: its tag, its record and its e-mail address ("" when unknown).
struct CurrCustRec {
    CustTagRec Tag;
    CustRec Record;
    std::string EmailAddress;
};
extern CurrCustRec CurrCust;

// The non-empty tags of ZRCSTTAG.DAT in file order, read as a vector, and an index of them
// by customer number kept with them. An entry is changed through Set and the entries only
// through the calls below, so the index is never behind what the cache holds.
class CustTagTable {
public:
    using value_type = CustTagRec;
    using const_iterator = std::vector<CustTagRec>::const_iterator;

    size_t size() const { return tags_.size(); }
    bool empty() const { return tags_.empty(); }
    const CustTagRec& operator[](size_t i) const { return tags_[i]; }
    const CustTagRec& back() const { return tags_.back(); }
    const_iterator begin() const { return tags_.begin(); }
    const_iterator end() const { return tags_.end(); }
    operator const std::vector<CustTagRec>&() const { return tags_; }

    void clear() {
        tags_.clear();
        byNumber_.Clear();
        ++changes_;
    }
    void reserve(size_t n) { tags_.reserve(n); }
    void push_back(const CustTagRec& tag) {
        tags_.push_back(tag);
        ++changes_;
    }
    void erase(const_iterator at) {
        tags_.erase(at);
        byNumber_.Clear();
        ++changes_;
    }
    void Set(size_t i, const CustTagRec& tag) {
        if (tags_.at(i).CustomerNumber != tag.CustomerNumber) byNumber_.Clear();
        tags_[i] = tag;
        ++changes_;
    }
    // Appends up to `n` entries, each made in place by fill(k, entry) for k from 0; an entry
    // for which fill returns false is not kept (the tag load decodes straight into the cache).
    template <class Fill>
    void AppendFilled(size_t n, const Fill& fill) {
        size_t used = tags_.size();
        tags_.resize(used + n);
        for (size_t k = 0; k < n; ++k)
            if (fill(k, tags_[used])) ++used;
        tags_.resize(used);
        ++changes_;
    }
    // Raised by every change of the entries: what was made from them is still good while
    // this stays the same.
    uint64_t Changes() const { return changes_; }

    // The position of the first entry of the customer; size() when there is none.
    int32_t IndexOf(int32_t customerNumber) {
        const int32_t count = static_cast<int32_t>(tags_.size());
        const int32_t i = byNumber_.Find(customerNumber, count,
                                         [this](int32_t k) { return tags_[static_cast<size_t>(k)].CustomerNumber; });
        return i < 0 ? count : i;
    }

private:
    std::vector<CustTagRec> tags_;
    common::FirstIndex<int32_t> byNumber_;
    uint64_t changes_ = 0;
};
extern CustTagTable CustTagCache;
inline int32_t CustTagCount() { return static_cast<int32_t>(CustTagCache.size()); }

// The customer list of the list and label windows (LoadCustomerRecordset), with the columns
// Number, Lastname, Firstname, Spouse, SpouseLast, Address, City, State, Zip, HomePhone,
// WorkPhone, WorkExt, OtherPhone, Date, VehicleDate, Comment, tax_id_number,
// pricing_level, salesperson, email.
extern data::Recordset CustListRs;
extern bool CustListLoaded;

// Reloads CustTagCache. A locked file is tried four times a second apart, then
// "Customer tags file locked by another user." (OK tries again, Cancel). False when the
// operator cancelled: the cache is then empty.
bool LoadCustomerTags();

// The first tag of each customer of `numbers` as ZRCSTTAG.DAT holds it now, from one pass
// over the file that ends once all are found, without the cache (left as it is): for a
// window that names a few customers of many. A locked file is waited for and asked about
// as LoadCustomerTags does; after Cancel, and for a number with no tag, nothing is found.
std::unordered_map<int32_t, CustTagRec> ReadTagsOf(const std::unordered_set<int32_t>& numbers);

// The cache index of the customer's first tag; CustTagCount() when it is not cached. Found
// through the cache's index, so a look-up costs the same at any size.
int32_t CustTagIndex(int32_t customerNumber);
// The same, the tag copied into CurrCust.Tag (left unchanged when it is not cached).
int32_t FindCustTag(int32_t customerNumber);

// Reads the CustRec at the current tag's DataOffset into CurrCust.Record, then its e-mail
// address. It always reads the file, so that an edit starts from what is stored now.
// False when nothing was read: a bad offset (its message shown) or Cancel at the
// locked-file message; CurrCust.Record is then unchanged.
bool ReadCustomer();

// The tax ids of many customers in one run of a report: ZRCSTDAT.DAT is held open, shared,
// for the reader's life, and each id is read as the file holds it when asked. A missing file
// reads as holding no customer.
class CustTaxIdReader {
public:
    CustTaxIdReader();
    ~CustTaxIdReader();
    CustTaxIdReader(const CustTaxIdReader&) = delete;
    CustTaxIdReader& operator=(const CustTaxIdReader&) = delete;
    // The TaxIDNumber (to its first NUL, trimmed) of the record at `offset`; false when no
    // whole record lies there.
    bool Read(int32_t offset, std::string& taxId);

private:
    int fileNum_ = -1;
    int64_t length_ = 0;
};

// The records of many customers in one pass of a window (the scheduler's day list): ZRCSTDAT.DAT
// is opened once, shared, and each record is read as the file holds it when asked, as
// ReadCustomer reads it but without the e-mail address and leaving CurrCust alone. The open
// waits out and asks about a held file as ReadCustomer does; after Cancel nothing is read
// and nothing more is asked.
class CustRecReader {
public:
    CustRecReader();
    // The record of `tag` (at its DataOffset) into `rec`. False when nothing was read: after
    // Cancel, or at an offset that holds no whole record (ReadCustomer's message shown, as
    // for a missing file); `rec` is then unchanged.
    bool Read(const CustTagRec& tag, CustRec& rec);

private:
    files::File file_;
    int64_t length_ = 0;
    bool cancelled_ = false;
};

// The current e-mail address from the database ("" without it). Database errors raise.
void GetCustomerEmail();

// CurrCust becomes a blank new customer numbered from SysRec (the number is used up even
// when the customer is never written): City and State of the company, PricingLevel 3,
// Date today, no vehicles, no e-mail address.
void InitCustRec();

// Stores CurrCust: the data record (a new customer's appended at the end of ZRCSTDAT.DAT),
// then its tag (a new customer's after the last tag of ZRCSTTAG.DAT), then the e-mail
// address. A new customer's places are taken while both files are held against other
// writers. True when everything was written; false when the operator cancelled at a
// locked-file message or the database refused the address (its message shown).
bool WriteCustomer();

// Stores the current e-mail address. An address cleared after it was read for this
// customer removes the customer's row; nothing is stored without the database.
void SaveCustomerEmail();

// The list name of a cache entry's spouse: the customer's last name (NameKey up to its
// comma) followed by SpouseKey; "" when NameKey has no comma or begins with one.
std::string GetCustTagName(int32_t index);

// The newest visit day (below 1,000,000) of the current customer's vehicles, or -1. Uses
// the open vehicle file `vehicleFile` (Vehicles::OpenVehicleForRead) or, with -1, opens it.
// CurrVeh is left as it was.
int32_t GetCustVehicleDate(int vehicleFile);

// The FirstVehicle that ZRCSTDAT.DAT holds now for the current customer (the vehicle store
// takes a new chain head from it while it holds the vehicle file); the current record's own
// when the customer is not on file yet or the file cannot be read.
int32_t StoredFirstVehicle();

// Sets every field of the list's current row (being added or edited) from `cust` but
// VehicleDate; SpouseLast is padded with blanks to its 21 characters.
void FillCustListRow(data::Recordset& rs, const CurrCustRec& cust);

// Builds CustListRs from the data files; CurrCust is left as it was.
void LoadCustomerRecordset();

// Back to the start values, for tests.
void ResetCustomerState();

} // namespace Customers
