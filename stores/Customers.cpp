// stores/Customers.cpp -- the customer files, the tag cache and the current customer.
#include "stores/Customers.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "platform/basic/UndoOnError.h"
#include "platform/basic/Strings.h"
#include "platform/data/Connection.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "common/SystemRecords.h"
#include "common/Waiting.h"
#include "stores/Vehicles.h"

namespace Customers {

using basic::GetI16;
using basic::GetI32;
using basic::GetText;
using basic::PutI16;
using basic::PutI32;
using basic::PutText;
using common::TrimNull;

CurrCustRec CurrCust;
CustTagTable CustTagCache;
data::Recordset CustListRs;
bool CustListLoaded = false;

// ---- Codecs -------------------------------------------------------------------------------

namespace {

template <size_t N>
void TakeBytes(TagText<N>& field, std::string_view b, size_t off) {
    std::memcpy(field.Bytes, b.data() + off, N);
}

// The texts are taken as raw bytes: the tag load decodes every tag of the file.
void DecodeCustTagInto(std::string_view b, CustTagRec& t) {
    if (b.size() < CustTagRecSize) basic::Raise(basic::ErrSubscript);
    t.CustomerNumber = GetI32(b, 0);
    TakeBytes(t.NameKey, b, 4);
    TakeBytes(t.SpouseKey, b, 36);
    t.DataOffset = GetI32(b, 68);
    TakeBytes(t.HomePhone, b, 72);
}

} // namespace

CustTagRec DecodeCustTag(std::string_view b) {
    CustTagRec t;
    DecodeCustTagInto(b, t);
    return t;
}

std::string EncodeCustTag(const CustTagRec& t) {
    std::string b(CustTagRecSize, '\0'); // the filler at 87 stays NUL
    PutI32(b, 0, t.CustomerNumber);
    PutText(b, 4, 32, t.NameKey.View());
    PutText(b, 36, 32, t.SpouseKey.View());
    PutI32(b, 68, t.DataOffset);
    PutText(b, 72, 15, t.HomePhone.View());
    return b;
}

CustRec DecodeCustRec(std::string_view b) {
    CustRec r;
    r.CustomerNumber = GetI32(b, 0);
    r.Lastname = GetText(b, 4, 21);
    r.Firstname = GetText(b, 25, 21);
    r.Spouse = GetText(b, 46, 21);
    r.SpouseLastname = GetText(b, 67, 21);
    r.Address = GetText(b, 88, 33);
    r.City = GetText(b, 121, 21);
    r.State = GetText(b, 142, 3);
    r.Zip = GetText(b, 145, 11);
    r.HomePhone = GetText(b, 156, 15);
    r.WorkPhone = GetText(b, 171, 15);
    r.WorkExt = GetText(b, 186, 6);
    r.OtherPhone = GetText(b, 192, 15);
    r.PricingLevel = GetI16(b, 207);
    r.Date = GetI32(b, 209);
    r.TaxIDNumber = GetText(b, 213, 21);
    r.Comment = GetText(b, 234, 47);
    r.Salesperson = GetText(b, 281, 32);
    r.FirstVehicle = GetI32(b, 313);
    return r;
}

std::string EncodeCustRec(const CustRec& r) {
    std::string b(CustRecSize, '\0');
    PutI32(b, 0, r.CustomerNumber);
    PutText(b, 4, 21, r.Lastname);
    PutText(b, 25, 21, r.Firstname);
    PutText(b, 46, 21, r.Spouse);
    PutText(b, 67, 21, r.SpouseLastname);
    PutText(b, 88, 33, r.Address);
    PutText(b, 121, 21, r.City);
    PutText(b, 142, 3, r.State);
    PutText(b, 145, 11, r.Zip);
    PutText(b, 156, 15, r.HomePhone);
    PutText(b, 171, 15, r.WorkPhone);
    PutText(b, 186, 6, r.WorkExt);
    PutText(b, 192, 15, r.OtherPhone);
    PutI16(b, 207, r.PricingLevel);
    PutI32(b, 209, r.Date);
    PutText(b, 213, 21, r.TaxIDNumber);
    PutText(b, 234, 47, r.Comment);
    PutText(b, 281, 32, r.Salesperson);
    PutI32(b, 313, r.FirstVehicle);
    return b;
}

std::string NameKeyOf(const CustRec& r) {
    return (TrimNull(r.Lastname) + "," + TrimNull(r.Firstname)).substr(0, 32);
}

std::string SpouseKeyOf(const CustRec& r) {
    return (TrimNull(r.SpouseLastname) + "," + TrimNull(r.Spouse)).substr(0, 32);
}

// ---- File helpers -------------------------------------------------------------------------

namespace {

// Records of the tag file the cache has taken in (0 = nothing read yet).
int64_t TagRecordsSeen = 0;

std::string PathOf(const char* name) { return common::DataDir + name; }

// Runs `step` until it succeeds. A writer holds the customer files against other writers
// for a moment only: that is waited out quietly, then (and at any other failure at once)
// "<what> locked by another user." asks; false at Cancel. `cleanUp` releases what a
// failed try left open.
bool RunRetrying(const std::function<void()>& step, const std::function<void()>& cleanUp,
                 const std::string& what, const char* title) {
    try {
        common::RetryAsking(
            [&] {
                basic::UndoOnError undo(cleanUp);
                step();
            },
            [&](const basic::RuntimeError&) {
                return ui::MsgBox(what + " locked by another user.\r\nClick OK to try again, or CANCEL to exit.",
                                  ui::vbOKCancel | ui::vbExclamation, title) == ui::vbOK;
            });
        return true;
    } catch (const basic::RuntimeError&) {
        return false;
    }
}

int64_t TagRecordsOf(int fileNum) {
    return files::WholeRecords(files::LOF(fileNum), CustTagRecSize);
}

// The record number a new tag takes. A cut last tag, which no reader takes, is written over,
// so the file is whole again; the customer record it named stays in the data file.
int32_t NewTagRecordNumber(int fileNum) { return static_cast<int32_t>(TagRecordsOf(fileNum) + 1); }

// Four blocks of 176 tags a read (66 KB, which the processor's cache holds): a call for
// every block cost a fifth of the load.
constexpr int64_t TagsPerRead = 4 * CustTagsPerBlock;

// Reads the tags from record index `first` (from 0) to record `records` in whole reads of
// TagsPerRead (bytes past the end read as zero): `each(rec, n, block)` is given the index of
// the block's first tag, how many of its tags count and its bytes, and returns false to stop.
template <class Each>
void ForEachTagBlock(int fileNum, int64_t first, int64_t records, Each each) {
    std::string block(CustTagRecSize * TagsPerRead, '\0');
    for (int64_t rec = first; rec < records; rec += TagsPerRead) {
        files::GetAt(fileNum, rec * static_cast<int64_t>(CustTagRecSize), block);
        if (!each(rec, std::min<int64_t>(TagsPerRead, records - rec), std::string_view(block))) return;
    }
}

// Appends the non-empty tags from record index `first` (from 0) to the end of the file.
void ReadTagsFrom(int fileNum, int64_t first) {
    const int64_t records = TagRecordsOf(fileNum);
    if (records > first) CustTagCache.reserve(CustTagCache.size() + static_cast<size_t>(records - first));
    ForEachTagBlock(fileNum, first, records, [](int64_t rec, int64_t n, std::string_view block) {
        // The block's entries are decoded in place; free slots (number 0) are not kept.
        CustTagCache.AppendFilled(static_cast<size_t>(n), [&](size_t i, CustTagRec& t) {
            DecodeCustTagInto(block.substr(i * CustTagRecSize, CustTagRecSize), t);
            t.RecordNumber = static_cast<int32_t>(rec + static_cast<int64_t>(i) + 1);
            return t.CustomerNumber != 0;
        });
        return true;
    });
    TagRecordsSeen = std::max(TagRecordsSeen, records);
}

// Brings the cache up to the tag file held by this writer: the tags other copies appended
// since it was loaded are added; a file that shrank (rebuilt) is read again whole.
void CatchUpWithTagFile(int fileNum) {
    const int64_t records = TagRecordsOf(fileNum);
    if (records < TagRecordsSeen) {
        CustTagCache.clear();
        TagRecordsSeen = 0;
        ReadTagsFrom(fileNum, 0);
    } else if (records > TagRecordsSeen) {
        ReadTagsFrom(fileNum, TagRecordsSeen);
    }
}

bool SlotHolds(int fileNum, int32_t recordNumber, int32_t customerNumber) {
    if (recordNumber < 1 || recordNumber > TagRecordsOf(fileNum)) return false;
    std::string bytes(CustTagRecSize, '\0');
    files::GetAt(fileNum, (recordNumber - 1) * static_cast<int64_t>(CustTagRecSize), bytes);
    return GetI32(bytes, 0) == customerNumber;
}

} // namespace

// ---- Tags ---------------------------------------------------------------------------------

namespace {

// Opens the tag file for shared reading. A locked file is tried four times a second apart,
// then "Customer tags file locked by another user." asks; false at Cancel.
bool OpenTagsForReading(int& fileNum) {
    int failures = 0;
    for (;;) {
        try {
            files::Open(PathOf(CustTagFileName), files::Mode::Binary, files::Access::Read,
                        files::Lock::Shared, fileNum);
            return true;
        } catch (const basic::RuntimeError&) {
            // Held by another writer: waited out below, then the operator is asked.
        }
        if (++failures < 4) {
            common::WaitOneSecond();
            continue;
        }
        if (ui::MsgBox("Customer tags file locked by another user.", ui::vbOKCancel,
                       "Open failure") != ui::vbOK)
            return false;
    }
}

} // namespace

bool LoadCustomerTags() {
    CustTagCache.clear();
    TagRecordsSeen = 0;
    int fileNum = -1;
    if (!OpenTagsForReading(fileNum)) return false;
    try {
        ReadTagsFrom(fileNum, 0);
    } catch (const basic::RuntimeError&) {
        // A read error after the open keeps what was read.
    }
    common::CloseFile(fileNum);
    return true;
}

namespace {

// Whether a tag's number is one of those asked for. A pass looks at every tag of the file
// and asks for a few: a bit per number up to the largest asked answers most of them without
// a hash lookup, which cost the pass more than its reads.
class AskedNumbers {
public:
    explicit AskedNumbers(const std::unordered_set<int32_t>& numbers) : numbers_(numbers) {
        int32_t top = 0;
        for (const int32_t n : numbers) top = std::max(top, n);
        if (top >= MaxBitNumber) return;
        bits_.assign(static_cast<size_t>(top) / 64 + 1, 0);
        for (const int32_t n : numbers)
            if (n > 0) bits_[static_cast<size_t>(n) / 64] |= uint64_t{1} << (n % 64);
            else others_ = true;
    }

    bool Holds(int32_t n) const {
        if (bits_.empty() || n <= 0) return (bits_.empty() || others_) && numbers_.count(n) != 0;
        const size_t word = static_cast<size_t>(n) / 64;
        return word < bits_.size() && (bits_[word] >> (n % 64) & 1) != 0;
    }

private:
    static constexpr int32_t MaxBitNumber = 1 << 24;   // 2 MB of bits at most
    const std::unordered_set<int32_t>& numbers_;
    std::vector<uint64_t> bits_;                        // empty: the numbers are looked up
    bool others_ = false;                               // a number below 1 was asked for
};

} // namespace

std::unordered_map<int32_t, CustTagRec> ReadTagsOf(const std::unordered_set<int32_t>& numbers) {
    std::unordered_map<int32_t, CustTagRec> found;
    int fileNum = -1;
    if (numbers.empty() || !OpenTagsForReading(fileNum)) return found;
    const AskedNumbers asked(numbers);
    try {
        ForEachTagBlock(fileNum, 0, TagRecordsOf(fileNum), [&](int64_t rec, int64_t n, std::string_view block) {
            for (int64_t i = 0; i < n; ++i) {
                const std::string_view bytes = block.substr(size_t(i) * CustTagRecSize, CustTagRecSize);
                const int32_t number = GetI32(bytes, 0);
                if (number == 0 || !asked.Holds(number) || found.count(number)) continue;
                CustTagRec& tag = found[number];
                DecodeCustTagInto(bytes, tag);
                tag.RecordNumber = static_cast<int32_t>(rec + i + 1);
            }
            return found.size() < numbers.size();
        });
    } catch (const basic::RuntimeError&) {
        // As the load: a read error after the open keeps what was found.
    }
    common::CloseFile(fileNum);
    return found;
}

int32_t CustTagIndex(int32_t customerNumber) { return CustTagCache.IndexOf(customerNumber); }

int32_t FindCustTag(int32_t customerNumber) {
    const int32_t i = CustTagIndex(customerNumber);
    if (i < CustTagCount()) CurrCust.Tag = CustTagCache[static_cast<size_t>(i)];
    return i;
}

std::string GetCustTagName(int32_t index) {
    if (index < 0 || index >= CustTagCount()) basic::Raise(basic::ErrSubscript);
    const CustTagRec& t = CustTagCache[static_cast<size_t>(index)];
    const std::string_view name = t.NameKey.View();
    const size_t comma = name.find(',');
    if (comma == std::string_view::npos || comma == 0) return {};
    return std::string(name.substr(0, comma)) + t.SpouseKey.Str();
}

// ---- Records ------------------------------------------------------------------------------

namespace {

// The e-mail step of a read or write, with a message of its own when the database fails.
bool EmailStep(void (*step)(), const char* title) {
    try {
        step();
        return true;
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(e.what(), ui::vbExclamation, title);
        return false;
    }
}

} // namespace

namespace {

bool RefuseOffset(int32_t off) {
    ui::MsgBox("Invalid file offset supplied to ReadCustomer = " + std::to_string(off));
    return false;
}

} // namespace

bool ReadCustomer() {
    const int32_t off = CurrCust.Tag.DataOffset;
    int64_t length = 0;
    try {
        length = files::FileLen(PathOf(CustDataFileName));
    } catch (const basic::RuntimeError&) {
        length = 0;
    }
    auto refuse = [off] { return RefuseOffset(off); };
    if (off < 0 || off >= length) return refuse();
    int fileNum = -1;
    bool whole = false;
    if (!RunRetrying(
            [&] {
                files::Open(PathOf(CustDataFileName), files::Mode::Binary, files::Access::Read,
                            files::Lock::Shared, fileNum);
                std::string bytes(CustRecSize, '\0');
                whole = files::GetWholeRecordAt(fileNum, off, bytes);
                common::CloseFile(fileNum);
                // A record cut short is no customer: its zero fill would open blank and be
                // saved back as one.
                if (whole) CurrCust.Record = DecodeCustRec(bytes);
            },
            [&] { common::CloseFile(fileNum); }, "Customer data file", "ReadCustomer()"))
        return false;
    if (!whole) return refuse();
    EmailStep(GetCustomerEmail, "ReadCustomer()");
    return true;
}

CustRecReader::CustRecReader() {
    const std::string path = PathOf(CustDataFileName);
    if (!files::FileExists(path)) return;   // no customer on file: every read is refused
    cancelled_ = !RunRetrying(
        [&] {
            file_ = files::File::OpenExisting(path, files::Mode::Binary, files::Access::Read, files::Lock::Shared);
            length_ = file_.Length();
        },
        [&] { file_.Close(); }, "Customer data file", "ReadCustomer()");
}

bool CustRecReader::Read(const CustTagRec& tag, CustRec& rec) {
    if (cancelled_) return false;
    const int32_t off = tag.DataOffset;
    // Customers added meanwhile lie past the length first seen.
    if (file_.IsOpen() && off >= 0 && off + static_cast<int64_t>(CustRecSize) > length_) length_ = file_.Length();
    std::string bytes(CustRecSize, '\0');
    // A record cut short, or completed after a cut, is no customer, as for ReadCustomer.
    if (!file_.IsOpen() || off < 0 || off + static_cast<int64_t>(CustRecSize) > length_ || !file_.ReadAt(off, bytes) ||
        files::IsCutRecord(bytes))
        return RefuseOffset(off);
    rec = DecodeCustRec(bytes);
    return true;
}

CustTaxIdReader::CustTaxIdReader() {
    try {
        files::OpenExisting(PathOf(CustDataFileName), files::Mode::Binary, files::Access::Read, files::Lock::Shared,
                            fileNum_);
        length_ = files::LOF(fileNum_);
    } catch (const basic::RuntimeError&) {
        common::CloseFile(fileNum_);
        fileNum_ = -1;
    }
}

CustTaxIdReader::~CustTaxIdReader() {
    if (fileNum_ != -1) common::CloseFile(fileNum_);
}

bool CustTaxIdReader::Read(int32_t offset, std::string& taxId) {
    taxId.clear();
    if (fileNum_ == -1 || offset < 0) return false;
    // Customers added meanwhile lie past the length first seen.
    if (offset + static_cast<int64_t>(CustRecSize) > length_) length_ = files::LOF(fileNum_);
    if (offset + static_cast<int64_t>(CustRecSize) > length_) return false;
    std::string bytes(21, '\0');
    if (!files::GetAt(fileNum_, offset + 213, bytes)) return false;
    taxId = basic::Trim(common::TrimNull(bytes));
    return true;
}

namespace {
// The address GetCustomerEmail last read and whose customer it was: only an address that
// was read and then cleared is removed, never one a path without addresses left empty.
int32_t emailReadFor = 0;
std::string emailAsRead;
} // namespace

void GetCustomerEmail() {
    CurrCust.EmailAddress.clear();
    emailReadFor = CurrCust.Record.CustomerNumber;
    emailAsRead.clear();
    if (!common::DbPresent) return;
    data::Recordset rs = common::de2().Conn().Execute(
        "select EmailAddress from Customers where CustomerNumber = ?",
        {data::Value(CurrCust.Record.CustomerNumber)});
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        CurrCust.EmailAddress = rs["EmailAddress"].Text();
    }
    emailAsRead = CurrCust.EmailAddress;
}

void SaveCustomerEmail() {
    if (!common::DbPresent) return;
    data::Connection& db = common::de2().Conn();
    const data::Value number(CurrCust.Record.CustomerNumber);
    if (CurrCust.EmailAddress.empty()) {
        if (emailReadFor == CurrCust.Record.CustomerNumber && !emailAsRead.empty()) {
            db.Execute("delete from Customers where CustomerNumber = ?", {number});
            emailAsRead.clear();
        }
        return;
    }
    // One transaction, so that two workstations saving a new customer's address at once
    // leave one row.
    data::Transaction write(db);
    long changed = 0;
    db.Execute("update Customers set EmailAddress = ? where CustomerNumber = ?",
               {data::Value(CurrCust.EmailAddress), number}, &changed);
    if (changed == 0)
        db.Execute("insert into Customers (CustomerNumber, EmailAddress) values (?, ?)",
                   {number, data::Value(CurrCust.EmailAddress)});
    write.Commit();
    emailReadFor = CurrCust.Record.CustomerNumber;
    emailAsRead = CurrCust.EmailAddress;
}

void InitCustRec() {
    const int fp = common::GetSysRec(true);
    const int32_t number = common::SysRec.next_customer_number;
    common::SysRec.next_customer_number = number + 1;
    common::PutSysRec(fp);

    CustRec r;
    r.CustomerNumber = number;
    r.City = TrimNull(common::SysRec.company_city);
    r.State = TrimNull(common::SysRec.company_state);
    r.PricingLevel = 3; // Retail
    int32_t today = os::Today();
    r.Date = common::DateToFile(today);
    r.FirstVehicle = -1;
    CurrCust.Record = r;
    CurrCust.EmailAddress.clear();
}

bool WriteCustomer() {
    const CustRec& rec = CurrCust.Record;
    const int32_t number = rec.CustomerNumber;
    int32_t i = FindCustTag(number);
    if (i == CustTagCount()) {
        // Another copy may have added the customer. Without a readable tag file the
        // customer would count as new and could take another's slot: give up instead.
        if (!LoadCustomerTags()) return false;
        i = FindCustTag(number);
    }

    CustTagRec tag;
    tag.CustomerNumber = number;
    tag.NameKey = NameKeyOf(rec);
    tag.SpouseKey = SpouseKeyOf(rec);
    tag.HomePhone = TrimNull(rec.HomePhone);

    // The tag file, held against other writers until both records are written, so that a
    // new customer's tag slot and data offset are ours alone.
    int tagNum = -1;
    if (!RunRetrying(
            [&] {
                files::Open(PathOf(CustTagFileName), files::Mode::Binary, files::Access::ReadWrite,
                            files::Lock::Write, tagNum);
                CatchUpWithTagFile(tagNum);
                i = CustTagIndex(number);
                // A cached slot that no longer holds this customer (the file was rebuilt):
                // read the whole file again before trusting any slot.
                if (i < CustTagCount() &&
                    !SlotHolds(tagNum, CustTagCache[static_cast<size_t>(i)].RecordNumber, number)) {
                    CustTagCache.clear();
                    TagRecordsSeen = 0;
                    ReadTagsFrom(tagNum, 0);
                    i = CustTagIndex(number);
                }
            },
            [&] { common::CloseFile(tagNum); }, "Customer tags file", "WriteCustomer()"))
        return false;
    const bool isNew = i == CustTagCount();
    if (isNew) {
        tag.RecordNumber = NewTagRecordNumber(tagNum);
    } else {
        tag.RecordNumber = CustTagCache[static_cast<size_t>(i)].RecordNumber;
        tag.DataOffset = CustTagCache[static_cast<size_t>(i)].DataOffset;
    }

    int dataNum = -1;
    if (!RunRetrying(
            [&] {
                files::Open(PathOf(CustDataFileName), files::Mode::Binary, files::Access::Write,
                            files::Lock::Write, dataNum);
                if (isNew)
                    tag.DataOffset = static_cast<int32_t>(files::AppendBoundary(files::LOF(dataNum), CustRecSize));
                // The record before its tag, on disk before it: a tag never points at
                // bytes not yet written, even after a power cut.
                if (isNew)
                    files::AppendRecordAt(dataNum, tag.DataOffset, EncodeCustRec(rec));
                else
                    files::PutAt(dataNum, tag.DataOffset, EncodeCustRec(rec));
                files::Flush(dataNum);
                files::PutAt(tagNum, (tag.RecordNumber - 1) * static_cast<int64_t>(CustTagRecSize),
                             EncodeCustTag(tag));
                files::Flush(tagNum);
                common::CloseFile(tagNum);
                common::CloseFile(dataNum);
            },
            [&] { common::CloseFile(dataNum); }, "Customer data file", "WriteCustomer()")) {
        common::CloseFile(tagNum);
        return false;
    }

    if (isNew) {
        CustTagCache.push_back(tag);
        TagRecordsSeen = std::max<int64_t>(TagRecordsSeen, tag.RecordNumber);
    } else {
        CustTagCache.Set(static_cast<size_t>(i), tag);
    }
    CurrCust.Tag = tag;
    return EmailStep(SaveCustomerEmail, "WriteCustomer()");
}

int32_t StoredFirstVehicle() {
    const CurrCustRec& c = CurrCust;
    int32_t first = c.Record.FirstVehicle;
    if (c.Tag.CustomerNumber != c.Record.CustomerNumber || c.Tag.DataOffset < 0) return first;
    int fileNum = -1;
    try {
        files::Open(PathOf(CustDataFileName), files::Mode::Binary, files::Access::Read,
                    files::Lock::Shared, fileNum);
        std::string bytes(CustRecSize, '\0');
        if (files::GetWholeRecordAt(fileNum, c.Tag.DataOffset, bytes) && GetI32(bytes, 0) == c.Record.CustomerNumber)
            first = GetI32(bytes, 313);
    } catch (const basic::RuntimeError&) {
        // Not read (held, or cut short): the first vehicle the record in memory names stands.
    }
    common::CloseFile(fileNum);
    return first;
}

// ---- Vehicle date and the customer list ---------------------------------------------------

int32_t GetCustVehicleDate(int vehicleFile) {
    const Vehicles::VehRec savedVeh = Vehicles::CurrVeh;
    const int32_t savedOffset = Vehicles::CurrVehOffset;
    const bool savedInvalid = Vehicles::CurrVehInvalid;
    int file = vehicleFile;
    const bool ownFile = file == -1;
    if (ownFile) file = Vehicles::OpenVehicleForRead();

    // The walk ends at a cycle, a link past the end or another customer's vehicle; after
    // Cancel at the open there is no date.
    int32_t best = -1;
    const auto visit = [&best](int32_t) {
        const int32_t date = Vehicles::CurrVeh.Date;
        if (date < 1000000 && date > best) best = date;
        return true;
    };
    try {
        if (file != -1)
            Vehicles::WalkVehicleChain(CurrCust.Record.CustomerNumber, CurrCust.Record.FirstVehicle, file, visit);
    } catch (const basic::RuntimeError&) {
        // A chain that cannot be walked to its end: the latest date found on the way stands.
    }

    if (ownFile) common::CloseFile(file);
    Vehicles::CurrVeh = savedVeh;
    Vehicles::CurrVehOffset = savedOffset;
    Vehicles::CurrVehInvalid = savedInvalid;
    return best;
}

namespace {

data::Recordset NewCustomerList() {
    using data::FieldType;
    data::Recordset rs;
    rs.AppendField("Number", FieldType::Integer);
    rs.AppendField("Lastname", FieldType::Text, 21);
    rs.AppendField("Firstname", FieldType::Text, 21);
    rs.AppendField("Spouse", FieldType::Text, 21);
    rs.AppendField("SpouseLast", FieldType::FixedText, 21);
    rs.AppendField("Address", FieldType::Text, 33);
    rs.AppendField("City", FieldType::Text, 21);
    rs.AppendField("State", FieldType::Text, 3);
    rs.AppendField("Zip", FieldType::Text, 11);
    rs.AppendField("HomePhone", FieldType::Text, 15);
    rs.AppendField("WorkPhone", FieldType::Text, 15);
    rs.AppendField("WorkExt", FieldType::Text, 6);
    rs.AppendField("OtherPhone", FieldType::Text, 15);
    rs.AppendField("Date", FieldType::Date);
    rs.AppendField("VehicleDate", FieldType::Date);
    rs.AppendField("Comment", FieldType::Text, 47);
    rs.AppendField("tax_id_number", FieldType::Text, 21);
    rs.AppendField("pricing_level", FieldType::Integer);
    rs.AppendField("salesperson", FieldType::Text, 32);
    rs.AppendField("email", FieldType::Text, 255);
    rs.Open();
    return rs;
}

} // namespace

void FillCustListRow(data::Recordset& rs, const CurrCustRec& cust) {
    const CustRec& r = cust.Record;
    rs["Number"] = r.CustomerNumber;
    rs["Lastname"] = TrimNull(r.Lastname);
    rs["Firstname"] = TrimNull(r.Firstname);
    rs["Spouse"] = TrimNull(r.Spouse);
    // A fixed-length text of 21, as the list has always held it: blank-padded.
    std::string spouseLast = TrimNull(r.SpouseLastname);
    if (spouseLast.size() < 21) spouseLast.resize(21, ' ');
    rs["SpouseLast"] = spouseLast;
    rs["Address"] = TrimNull(r.Address);
    rs["City"] = TrimNull(r.City);
    rs["State"] = TrimNull(r.State);
    rs["Zip"] = TrimNull(r.Zip);
    rs["HomePhone"] = TrimNull(r.HomePhone);
    rs["WorkPhone"] = TrimNull(r.WorkPhone);
    rs["WorkExt"] = TrimNull(r.WorkExt);
    rs["OtherPhone"] = TrimNull(r.OtherPhone);
    if (r.Date > 0) rs["Date"] = data::Value::Date(common::DateFromFile(r.Date));
    rs["Comment"] = TrimNull(r.Comment);
    rs["tax_id_number"] = TrimNull(r.TaxIDNumber);
    rs["pricing_level"] = r.PricingLevel;
    rs["salesperson"] = TrimNull(r.Salesperson);
    rs["email"] = basic::Left(basic::Trim(cust.EmailAddress), 255);
}

void LoadCustomerRecordset() {
    const CurrCustRec saved = CurrCust;
    CustListLoaded = false;
    CustListRs = NewCustomerList();

    LoadCustomerTags();
    int vehFile = Vehicles::OpenVehicleForRead();
    for (const CustTagRec& tag : CustTagCache) {
        CurrCust.Tag = tag;
        if (!ReadCustomer()) continue; // its message was shown; a row of another customer would mislead
        const int32_t vehDate = GetCustVehicleDate(vehFile);
        data::Recordset& rs = CustListRs;
        rs.AddNew();
        FillCustListRow(rs, CurrCust);
        if (vehDate != -1 && vehDate <= 999999)
            rs["VehicleDate"] = data::Value::Date(common::DateFromFile(vehDate));
        rs.Update();
    }
    CustListRs.UpdateBatch();
    common::CloseFile(vehFile);
    CustListLoaded = true;
    CurrCust = saved;
}

void ResetCustomerState() {
    CurrCust = CurrCustRec{};
    CustTagCache.clear();
    TagRecordsSeen = 0;
    CustListRs = data::Recordset();
    CustListLoaded = false;
    emailReadFor = 0;
    emailAsRead.clear();
}

} // namespace Customers
