// inventory/CoreReports.h -- what the core return and outstanding cores reports decide about
// a core part, without windows: which cache entries are cores and their base parts, the
// vendor totals of a core's receipts, the customer groups of its usage, and the printed
// lines. frmCoreReturn and frmOutstandingCores put these in their lists.
//
// A core part is a part whose stock number is its base part's followed by "/C" (capital C
// only). Figures are summed in 64 bits; a cell figure is right-aligned in 7 characters and
// kept whole when it is wider.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "inventory/InvReports.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"

namespace inventory {

inline constexpr const char* CoreEnding = "/C";

// True when the trimmed stock number ends exactly in "/C" ("/C" alone included).
bool IsCoreNumber(std::string_view number);

// The cache index of the base part of core entry `coreIndex`: the entry before it when
// that one holds `baseNumber`, otherwise the first entry that does; -1 when none does.
int32_t FindBasePart(int32_t coreIndex, std::string_view baseNumber);

// A core of the tag cache with its base part, both read through the store.
struct CorePair {
    int32_t Index = -1, BaseIndex = -1;
    Inventory::InvTagRec Core, Base;          // as cached
    Inventory::InvMastRec CoreMast, BaseMast; // as read
    int32_t StockDifference() const { return int32_t{Core.InStock} - Base.InStock; }
};
// Cache entry i as a core with a base part: its number and cached tag, and its base's.
// False when the entry is no core or its base part is not in the cache.
bool FindCorePair(int32_t i, CorePair& pair);
// Reads the core's and then the base part's records from the run's copy. False when either
// could not be read.
bool ReadCorePair(Inventory::PartFilesCopy& parts, CorePair& pair);

// The base part's department and manufacturer pass the report's filter lists.
bool BaseTakes(const Inventory::InvMastRec& base, const ListChoice& dept, const ListChoice& manu);

// ---- Core return report --------------------------------------------------------------------

struct CoreVendor {
    std::string Name;
    int64_t Received = 0;
};
// The vendors of a core's receiving chain in order of first appearance with what each
// delivered, and the Part field of the last entry read (the oldest).
struct CoreReceipts {
    std::vector<CoreVendor> Vendors;
    std::string OldestPart;
    bool Any() const { return !Vendors.empty(); }
    bool From(const std::string& vendor) const;
    void Add(const Inventory::RcvLogRec& entry);
};
// Walks the chain from `rcvHead` in the run's copy of the receiving log.
CoreReceipts WalkCoreReceipts(Inventory::HistoryCopy& receiving, int32_t rcvHead);

// ---- Outstanding cores report --------------------------------------------------------------

// One customer's cores on a core part: the negated sum of the quantities, and the work
// order and retail amount of the customer's oldest usage (the last one read).
struct CustomerGroup {
    std::string Customer;
    int64_t Qty = 0;
    int32_t WorkOrder = 0;
    int32_t Amount = 0;   // cents
};
// The groups in order of first appearance (newest usage first); customers are told apart
// by their exact text.
class CustomerGroups {
public:
    void Add(const Inventory::UsageRec& usage);
    const std::vector<CustomerGroup>& Groups() const { return groups_; }

private:
    std::vector<CustomerGroup> groups_;
    std::unordered_map<std::string, size_t> index_;   // customer text -> group
};
// Walks the usage chain from `usageHead` on the open usage file (-1: opened per walk).
CustomerGroups WalkCustomerGroups(Inventory::HistoryCopy& usage, int32_t usageHead);

inline constexpr const char* InventoryQuantityText = " Inventory Quantity";

// ---- Both ----------------------------------------------------------------------------------

// A column of a core report: its heading, its printed field, and its width on screen,
// either fixed twips or a share (in 92nds) of what the fixed columns leave.
struct CoreColumn {
    const char* Heading;
    int PrintWidth;
    bool Right;
    int Share;   // 0: fixed
    int Twips;
};
// Part 21, description 39, vendor 21, a blank, quantity and amount in 7 each: 96 characters.
extern const std::vector<CoreColumn> CoreReturnColumns;
// Part 21, description 39, work order 7, customer 21, a blank, quantity and amount in 7
// each: 103 characters.
extern const std::vector<CoreColumn> OutstandingCoresColumns;
// The printed line of a row's cells (or of the headings): each cell in its field, text cut
// to it, a right-aligned figure whole; one blank before the first right-aligned field.
std::string CoreReportLine(const std::vector<CoreColumn>& columns, const std::vector<std::string>& cells);

// A quantity or amount as the lists show it: right-aligned in 7 characters, whole.
std::string CoreQty(int64_t qty);
std::string CoreAmount(int64_t cents);

} // namespace inventory
