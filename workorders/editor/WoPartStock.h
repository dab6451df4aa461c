// workorders/editor/WoPartStock.h -- one stock movement of an order written to the inventory,
// as the editor's commit and the scheduler's conversion take parts from stock.
//
//     PartStockHold held;                       // the part list's timers wait meanwhile
//     int16_t stock = 0;
//     if (ApplyPartChange(change, "Convert - Update Inventory", stock) != PartStockResult::Taken) ...
#pragma once

#include <cstdint>
#include <string>

#include "stores/Inventory.h"

namespace inventory {
class frmInvList;
}

namespace workorders {

enum class PartStockResult {
    Taken,      // stock, usage entry, tag and master written, the list's row refreshed
    NotFound,   // no part of that number could be read: nothing written
    Skipped,    // the part's records disagree, or the write was refused: nothing written
};

// Applies `change` (Qty taken, negative given back) to the part at change.TagIndex. When that
// entry names another part by now (a part list changed meanwhile, or the tag on file is not
// the cached one), the part is found again by its number; a part whose master record names
// another part is left alone. Both mismatches are shown under `title`. The stock is changed
// under the inventory store's write lock (another copy's movement meanwhile is kept), with
// one usage entry for CurrWo and the audit row for the other running copies; `stock` is the
// part's stock as written.
PartStockResult ApplyPartChange(const Inventory::PartChangeRec& change, const std::string& title, int16_t& stock);

// The part list's update and broadcast timers held off while movements are applied, and
// put back as they were however it ends.
class PartStockHold {
public:
    PartStockHold();
    ~PartStockHold();
    PartStockHold(const PartStockHold&) = delete;
    PartStockHold& operator=(const PartStockHold&) = delete;

private:
    inventory::frmInvList* list_ = nullptr;
    bool upd_ = false, audit_ = false;
};

} // namespace workorders
