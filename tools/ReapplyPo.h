// tools/ReapplyPo.h -- an open purchase order applied to the data files again: the received
// quantities added to stock once more, or its part lines rebuilt from the receiving log.
// The work of frmReapplyPO without its window: each step takes the records as read under
// the window's exclusive opens and gives what to write back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stores/PurchaseOrders.h"

namespace tools {

// A row of the inventory table: one tag with a stock number.
struct InventoryRow {
    std::string PartNumber;   // trimmed
    int64_t TagOffset = 0;
    int32_t MasterOffset = 0;
    int16_t InStock = 0;
    std::string Description;
    int32_t PartCost = 0;
    int32_t ListPrice = 0;
};

// The table of the tags (whole records as read), sorted by part number, byte for byte; a
// number that two tags hold keeps them in file order.
std::vector<InventoryRow> LoadInventoryTable(std::string_view tags);
// The first row of the part, or nullptr.
const InventoryRow* FindPart(const std::vector<InventoryRow>& table, const std::string& part);

// The on-hand update of the order's part lines (up to "done", whatever their status).
struct OnHandUpdate {
    std::string Result;   // one line per part line, for the "Updated." message
    // The records to write back, each at its offset, only the on-hand field changed.
    std::vector<std::pair<int64_t, std::string>> Tags, Masters;
};
// Adds each line's received quantity to the master's QtyInStock as it is in `masters`
// and gives the sum to both the tag and the master. A part without a tag, whose tag points
// at no master record, or whose sum would not fit 16 bits, is reported and changes nothing.
OnHandUpdate UpdateOnHand(const PurchaseOrders::PurchaseOrderRec& po, std::string_view tags,
                          std::string_view masters);

// The question asked before the update: the order and each part's quantity to be added.
std::string OnHandQuestion(const PurchaseOrders::PurchaseOrderRec& po);

// The order's part lines rebuilt from the receiving log (whole records as read): one line
// per part, in the order of its first entry of order `poNumber`, the quantities summed,
// description, cost and list price from the part's tag. Returns the parts that have no
// tag (their lines have an empty description and cost 0).
std::vector<std::string> AddEntriesFromReceiving(PurchaseOrders::PurchaseOrderRec& po, int32_t poNumber,
                                                 std::string_view receiving, const std::vector<InventoryRow>& table);

} // namespace tools
