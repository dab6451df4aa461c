// inventory/CoreReports.cpp -- the core reports' decisions and lines.
#include "inventory/CoreReports.h"

#include <unordered_map>

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "platform/basic/Strings.h"
#include "stores/Inventory.h"

namespace inventory {

using common::TrimNull;

// Finds cores and their base parts in the tag cache, totals their histories and formats report
// lines. A core's number is its base number plus a two-character ending. FindCorePair fills the
// pair's indexes and tags, ReadCorePair then uses the indexes to read both part records, and the
// walks follow the chain heads found there. Numbers shorter than two characters are never cores.
bool IsCoreNumber(std::string_view number) {
    return number.size() >= 2 && number.substr(number.size() - 2) == CoreEnding;
}

// Returns the base part's index, or -1. The slot just before the core is tried first, which saves
// the search when base and core are neighbours; the test for index 0 keeps it from reading slot
// -1.
int32_t FindBasePart(int32_t coreIndex, std::string_view baseNumber) {
    // A blank tag slot names no part, so an empty base number has none.
    if (baseNumber.empty()) return -1;
    if (coreIndex > 0 && Inventory::TagStockNumber(Inventory::InvTagCache.Raw(coreIndex - 1)) == baseNumber)
        return coreIndex - 1;
    return Inventory::FindInvTag(baseNumber);
}

bool FindCorePair(int32_t i, CorePair& pair) {
    const std::string_view number = Inventory::TagStockNumber(Inventory::InvTagCache.Raw(i));
    if (!IsCoreNumber(number)) return false;
    // Cuts off the ending: an 8-character core number leaves 6. A number that is nothing but the
    // ending leaves an empty base and is refused.
    const int32_t base = FindBasePart(i, number.substr(0, number.size() - 2));
    if (base < 0) return false;
    pair.Index = i;
    pair.BaseIndex = base;
    pair.Core = Inventory::InvTagCache[i];
    pair.Base = Inventory::InvTagCache[base];
    return true;
}

// Stops at the first failed read, so after false the base record may not be filled and the pair
// must be dropped.
bool ReadCorePair(Inventory::PartFilesCopy& parts, CorePair& pair) {
    return parts.Read(pair.Index, pair.CoreMast) && parts.Read(pair.BaseIndex, pair.BaseMast);
}

// Filters by the base part's department and manufacturer, not the core's own.
bool BaseTakes(const Inventory::InvMastRec& base, const ListChoice& dept, const ListChoice& manu) {
    return (dept.All || TrimNull(base.Department) == dept.Name) &&
           (manu.All || TrimNull(base.Manufacturer) == manu.Name);
}

// ---- Core return report --------------------------------------------------------------------

bool CoreReceipts::From(const std::string& vendor) const {
    // An exact comparison with trimmed names, so the name passed in must be trimmed too. A vendor
    // whose receipts net to 0 still counts.
    for (const CoreVendor& v : Vendors)
        if (v.Name == vendor) return true;
    return false;
}

void CoreReceipts::Add(const Inventory::RcvLogRec& entry) {
    const std::string name = TrimNull(entry.Vendor);
    // Overwritten by each entry, so after a walk it holds the part number of the last entry
    // visited.
    OldestPart = TrimNull(entry.Part);
    for (CoreVendor& v : Vendors)
        if (v.Name == name) {
            v.Received += entry.QtyR;
            return;
        }
    // Vendors keep the order in which they are first met. A 5, B 3, A -2 gives A 3, B 3.
    Vendors.push_back({name, entry.QtyR});
}

CoreReceipts WalkCoreReceipts(Inventory::HistoryCopy& receiving, int32_t rcvHead) {
    CoreReceipts receipts;
    receiving.Walk(rcvHead, [&](int32_t, std::string_view entry) {
        receipts.Add(Inventory::DecodeRcvLog(entry));
        return true;
    });
    return receipts;
}

// ---- Outstanding cores report --------------------------------------------------------------

void CustomerGroups::Add(const Inventory::UsageRec& usage) {
    std::string customer = TrimNull(usage.Customer);
    // The index maps a customer to a place in groups_. The size before the push is the place the
    // new group will take, so both must grow together.
    const auto [at, isNew] = index_.try_emplace(customer, groups_.size());
    if (isNew) {
        // Usage counts with its sign turned: entries of 2 and -3 give -2, then +1. Widening to 64
        // bits comes before the minus, so the smallest quantity cannot overflow.
        groups_.push_back({std::move(customer), -int64_t{usage.Qty}, usage.WorkorderNumber, usage.Retail});
        return;
    }
    CustomerGroup& g = groups_[at->second];
    g.Qty -= usage.Qty;
    // The quantity adds up, but work order and amount are replaced, so the row shows those of the
    // last entry walked.
    g.WorkOrder = usage.WorkorderNumber;
    g.Amount = usage.Retail;
}

CustomerGroups WalkCustomerGroups(Inventory::HistoryCopy& usage, int32_t usageHead) {
    CustomerGroups groups;
    usage.Walk(usageHead, [&](int32_t, std::string_view entry) {
        groups.Add(Inventory::DecodeUsage(entry));
        return true;
    });
    return groups;
}

// ---- Both ----------------------------------------------------------------------------------

const std::vector<CoreColumn> CoreReturnColumns{
    {"Part Number", 21, false, 21, 0}, {"Description", 39, false, 39, 0}, {"Vendor", 21, false, 32, 0},
    {"Qty", 7, true, 0, 1000},         {"Amt", 7, true, 0, 1000},
};

// The shares add up to 92 (21 + 39 + 32), the divisor Form_Resize uses; a changed share must keep
// that sum or the columns no longer fill the list.
const std::vector<CoreColumn> OutstandingCoresColumns{
    {"Part Number", 21, false, 21, 0}, {"Description", 39, false, 39, 0}, {"WO", 7, false, 0, 900},
    {"Customer", 21, false, 32, 0},    {"Qty", 7, true, 0, 1000},         {"Amt", 7, true, 0, 1000},
};

std::string CoreReportLine(const std::vector<CoreColumn>& columns, const std::vector<std::string>& cells) {
    std::string line;
    bool figures = false;
    for (size_t c = 0; c < columns.size(); ++c) {
        // A missing cell prints as an empty field, so the columns after it keep their places.
        const std::string& cell = c < cells.size() ? cells[c] : std::string();
        // One blank sets off the first right-aligned column only. A core return line is 21 + 39 +
        // 21 + 1 + 7 + 7 = 96 wide.
        if (columns[c].Right && !figures) line += ' ';
        figures = figures || columns[c].Right;
        line += columns[c].Right ? RightField(cell, columns[c].PrintWidth) : LeftField(cell, columns[c].PrintWidth);
    }
    return line;
}

// Right-aligned in seven places, so that compared as text 9 still comes before 10.
std::string CoreQty(int64_t qty) { return RightField(std::to_string(qty), 7); }
std::string CoreAmount(int64_t cents) { return RightField(CentsText(cents), 7); }

} // namespace inventory
