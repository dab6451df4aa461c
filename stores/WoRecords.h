// stores/WoRecords.h -- the fixed-length records of the work-order store and the item
// lines of an order.
//
// WoTotalsRec (211 bytes) is the figures block that travels between the work file, the
// open index ZROPENWO.DAT (inside WoTagRec, 302 bytes) and the archive tags ZRINCTAG.DAT
// (ArchWoTagRec, 290 bytes). The codecs read and write each field at its byte offset;
// text fields are written NUL-filled and read up to the first NUL, trimmed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace WorkOrders {

// Slots of the Cost/Subtotal arrays, also the categories of AdjustWoTotals.
enum TotalsCategory : int {
    CatParts = 0,
    CatLabor = 1,
    CatSublet = 2,
    CatWaste = 3,
    CatNonTaxSublet = 4,
    CatNonTaxWaste = 5,
    CatCredit = 6,
    CatFuel = 7,
};

enum DateSlot : int { DateOpen = 0, DateClosed = 1, DatePaid = 2 };

// PayMethod code whose payments are held in the split slots.
constexpr uint8_t PayMethodSplit = 8;
constexpr int SplitCount = 10;

struct WoTotalsRec {
    std::array<int32_t, 3> Date{};       // day numbers, DateSlot
    std::array<int32_t, 4> TaxRate{};    // millionths: parts, labor, sublet, waste
    std::array<int32_t, 8> Cost{};       // cents, TotalsCategory (6 and 7 carried only)
    std::array<int32_t, 8> Subtotal{};   // cents, TotalsCategory
    std::array<int32_t, 4> Discount{};   // millionths: parts, labor, sublet, waste
    int32_t DollarDiscount = 0;          // cents off the parts
    int32_t WorkorderTax = 0;
    int32_t WorkorderTotal = 0;
    uint8_t PaymentMethod = 0;
    std::array<uint8_t, SplitCount> SplitType{};
    std::array<int32_t, SplitCount> SplitAmount{};
    std::array<int32_t, SplitCount> SplitDate{};

    bool operator==(const WoTotalsRec&) const = default;
};

// WoStatus codes of the index entry.
enum WoStatus : uint8_t { StatusOpen = 0, StatusClosed = 1, StatusPaid = 2, StatusVoid = 3, StatusOnAcct = 4 };

struct WoTagRec {
    int32_t WorkorderNumber = 0;   // 0 marks a free slot
    std::string CustomerName;      // 32: "Lastname,Firstname"
    int32_t CustomerNumber = 0;
    std::string VIN;               // 21
    std::string License;           // 11
    uint8_t Status = 0;            // WoStatus
    uint8_t Type = 0;              // WoTypeCode
    uint8_t TaxExempt = 0;
    WoTotalsRec Totals;
    std::string FileName;          // 16: "W" + 7 digits + ".pvn"

    bool operator==(const WoTagRec&) const = default;
};

struct ArchWoTagRec {
    int32_t WorkorderNumber = 0;
    std::string CustomerName;
    int32_t CustomerNumber = 0;
    std::string VIN;
    std::string License;
    uint8_t Status = 0;
    uint8_t Type = 0;
    uint8_t TaxExempt = 0;
    WoTotalsRec Totals;
    int32_t ArchiveOffset = -1;    // byte offset in ZRINVOIC.DAT; -1 = not archived

    bool operator==(const ArchWoTagRec&) const = default;
};

constexpr size_t WoTotalsRecLen = 211;
constexpr size_t WoTagRecLen = 302;
constexpr size_t ArchWoTagRecLen = 290;
constexpr size_t WoTagTotalsOffset = 75;
constexpr size_t WoTagCustomerNameOffset = 4;     // 32 bytes
constexpr size_t WoTagCustomerNumberOffset = 36;
// Inside the totals.
constexpr size_t WoTotalsDateOffset = 0;          // 3 x 4 bytes, DateSlot
constexpr size_t WoTotalsTotalOffset = 116;
constexpr size_t WoTotalsSplitAmountOffset = 131;
constexpr size_t WoTotalsSplitDateOffset = 171;
constexpr size_t WoTagFileNameOffset = 286;
constexpr size_t ArchTagOffsetOffset = 286;
constexpr size_t TagStatusOffset = 72;

void PutWoTotals(std::string& rec, size_t off, const WoTotalsRec& t);
WoTotalsRec GetWoTotals(std::string_view rec, size_t off);

std::string EncodeWoTag(const WoTagRec& tag);            // 302 bytes
WoTagRec DecodeWoTag(std::string_view rec);              // rec.size() >= 302
std::string EncodeArchWoTag(const ArchWoTagRec& tag);    // 290 bytes
ArchWoTagRec DecodeArchWoTag(std::string_view rec);      // rec.size() >= 290
// The same decodes into a tag of the caller's, every field set: a scan decoding tag after
// tag into one keeps its strings' room.
void DecodeWoTag(std::string_view rec, WoTagRec& tag);
void DecodeArchWoTag(std::string_view rec, ArchWoTagRec& tag);

// The item lines of an order. Text fields hold the characters as read (blanks included);
// writers cut and pad to the work file's columns.
struct WoPartLine {
    std::string StockNumber;   // key; 20 characters stored
    std::string Description;   // 38 stored
    int16_t Quantity = 0;
    int32_t Cost = 0;
    int32_t Price = 0;
    int32_t List = 0;
};

struct WoLaborLine {
    std::string WorkDate;      // "mm/dd/yyyy", only with DateOnLabor
    int32_t EmployeeNumber = 0;
    int32_t Hours = 0;         // hundredths
    int32_t Rate = 0;          // cents per hour
    int32_t Cost = 0;
    int32_t Amount = 0;
    std::array<std::string, 8> Text;   // key: Text[0]
    int32_t FollowupMiles = 0;
    int32_t FollowupDays = 0;
    int32_t FollowupDate = 0;
    std::string RepairCode;    // only with RepairCodesOnLabor
};

struct WoExtraLine {           // sublets and waste
    std::string Vendor;        // key; 31 stored
    std::string VendorInvoice; // 10 stored
    int32_t Cost = 0;
    int32_t Price = 0;
    std::string Description;   // lines joined by TAB
    std::string Taxable;       // "Y" = taxable
};

struct WoCreditLine {
    int32_t Amount = 0;
    std::string Text1;         // key
    std::string Text2, Text3, Text4;
};

// List markers: "done" ends a list, "free" keeps a deleted item's place. Both are
// matched as whole words after trimming, so an item named "freeze-1" is an item.
bool IsDoneKey(std::string_view key);
bool IsFreeKey(std::string_view key);

inline const std::string& ListKey(const WoPartLine& l) { return l.StockNumber; }
inline const std::string& ListKey(const WoLaborLine& l) { return l.Text[0]; }
inline const std::string& ListKey(const WoExtraLine& l) { return l.Vendor; }
inline const std::string& ListKey(const WoCreditLine& l) { return l.Text1; }
inline std::string& ListKey(WoPartLine& l) { return l.StockNumber; }
inline std::string& ListKey(WoLaborLine& l) { return l.Text[0]; }
inline std::string& ListKey(WoExtraLine& l) { return l.Vendor; }
inline std::string& ListKey(WoCreditLine& l) { return l.Text1; }

// Number of entries before the "done" entry (the whole list when none says "done").
template <class Line>
size_t ListEnd(const std::vector<Line>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (IsDoneKey(ListKey(list[i]))) return i;
    return list.size();
}

// The WoType code of a type word ("Sales 2" -> 4); unknown words give 0.
uint8_t WoTypeCode(std::string_view word);

// The WoStatus code of a status word, or `previous` for a word outside the five.
uint8_t WoStatusCode(std::string_view word, uint8_t previous);

} // namespace WorkOrders
