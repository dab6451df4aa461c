// stores/PoLists.h -- the open and closed purchase-order lists built from ZROPENPO.DAT.
//
// The open list holds the orders of status OPEN, the closed list those of CLOSED and
// ON ACCT; paid and void orders and free slots are not listed. Each list keeps a copy of at
// most 3072 entries with their record numbers, through which a list window hands the chosen
// order to the editor (CurrPoTag, CurrPoTagRecNo), and a table with a row for every listed
// entry, in index order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/data/Recordset.h"
#include "stores/PoRecords.h"

namespace PurchaseOrders {

inline constexpr int32_t PoListSlots = 3072;

struct PoList {
    std::vector<PoTagRec> Tags = std::vector<PoTagRec>(PoListSlots + 1);
    std::vector<int32_t> RecNos = std::vector<int32_t>(PoListSlots + 1, 0);   // from 1
    int32_t Count = 0;          // entries of the index in the list; may exceed 3072
    // Columns "Vendor" (32), "PO" (6, "000000"), "Invoice" (11), "Total" ("####,##0.00"
    // dollars of POInputTotal), "Association" (255: "WO # 000045 name", "Cust name" or " ").
    data::Recordset Table;
};

// Made on first use: their 3072 slots each would otherwise be built before main by every
// program that links the stores.
PoList& OpenPoList();
PoList& ClosedPoList();

// Rebuilds both lists from the index, held exclusively for the scan. A failing open goes to
// the caller. More than 3072 entries in a list is told with "Please mark some ... as Paid".
void LoadPOList();

} // namespace PurchaseOrders
