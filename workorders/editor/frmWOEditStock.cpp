// workorders/editor/frmWOEditStock.cpp -- the stock movements of an accepted order written to the
// inventory: stock, one usage entry each, the audit row for the other running copies, the
// cache and the part list's row.
#include <algorithm>

#include "platform/ui/Application.h"
#include "common/ProcessLog.h"
#include "common/Utilities.h"
#include "stores/WorkOrders.h"
#include "inventory/frmInvList.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"
#include "workorders/editor/frmWOEdit.h"

namespace workorders {

using common::TrimNull;
using Inventory::CurrMast;
using Inventory::CurrTag;

namespace {

const std::string CR = "\r";

// The part list's update and broadcast timers held off while the commit runs, and put back
// as they were however it ends.
class TimersHeld {
public:
    TimersHeld() {
        if (!inventory::InvListFormExists()) return;
        list_ = &inventory::InvListForm();
        upd_ = list_->UpdTimer.IsEnabled();
        audit_ = list_->AuditTimer.IsEnabled();
        list_->UpdTimer.SetEnabled(false);
        list_->AuditTimer.SetEnabled(false);
    }
    ~TimersHeld() {
        if (!list_ || !inventory::InvListFormExists()) return;
        list_->UpdTimer.SetEnabled(upd_);
        list_->AuditTimer.SetEnabled(audit_);
    }
    TimersHeld(const TimersHeld&) = delete;
    TimersHeld& operator=(const TimersHeld&) = delete;

private:
    inventory::frmInvList* list_ = nullptr;
    bool upd_ = false, audit_ = false;
};

void WarnMismatch(const char* file, const std::string& looking, const std::string& found) {
    ui::MsgBox(std::string("Warning! Inventory ") + file + " file problem." + CR + "Looking for '" + looking + "'" +
                   CR + "Found '" + found + "'",
               ui::vbOKOnly | ui::vbExclamation, ui::App.Title);
}

// Reads the part of a movement into CurrPart. The cache index may name another part by now
// (a part list changed meanwhile): the part is then found again by its number, and a
// movement whose part cannot be found is skipped rather than applied to the wrong part.
bool ReadMovedPart(int32_t& index, const std::string& number, int32_t& master) {
    master = -1;
    const bool read = index >= 0 && index < Inventory::InvTagCount && Inventory::ReadInventory(master, index);
    if (read && TrimNull(CurrTag.StockNumber) == number) return true;
    if (read) WarnMismatch("tag", number, TrimNull(CurrTag.StockNumber));
    index = Inventory::FindInvTag(number);
    master = -1;
    return index >= 0 && Inventory::ReadInventory(master, index) && TrimNull(CurrTag.StockNumber) == number;
}

// What was not taken from stock stays on record for whoever puts the stock right.
void Skipped(const PartChangeRec& change) {
    common::WriteLog("CommitWoInventory: workorder " + std::to_string(WorkOrders::CurrWo.WorkorderNumber) +
                         ", part '" + TrimNull(change.StockNumber) + "' quantity " + std::to_string(change.Qty) +
                         " not applied to the inventory",
                     common::LogFileNum);
}

} // namespace

void frmWOEdit::CommitWoInventory() {
    if (!OrderSaved || InventoryCommitted) return;
    InventoryCommitted = true;
    if (PartChangeCount == 0) return;
    TimersHeld held;
    for (int k = 0; k < PartChangeCount && static_cast<size_t>(k) < PartChanges.size(); ++k) {
        const PartChangeRec& change = PartChanges[static_cast<size_t>(k)];
        const std::string number = TrimNull(change.StockNumber);
        int32_t index = change.TagIndex;
        int32_t master = -1;
        if (!ReadMovedPart(index, number, master)) {
            Skipped(change);
            continue;
        }
        if (TrimNull(CurrMast.StockNumber) != number) {
            WarnMismatch("master", number, TrimNull(CurrMast.StockNumber));
            Skipped(change);
            continue;
        }
        const int32_t stock = std::clamp<int32_t>(CurrTag.InStock - change.Qty, INT16_MIN, INT16_MAX);
        CurrTag.InStock = static_cast<int16_t>(stock);
        CurrMast.QtyInStock = static_cast<int16_t>(stock);
        const int32_t entry = Inventory::UpdateUsage(change.Cost, change.Price, change.Qty);
        if (entry != -1) CurrMast.UsageHead = entry;
        // The store applies this change to the stock on file under its write lock, so a
        // copy that committed the same part meanwhile keeps its movement too.
        if (!Inventory::WriteInventory(master, index, false, true)) {
            Skipped(change);
            continue;
        }
        if (Inventory::InvList.zLoadRecordset) Inventory::InvList.zLoadRecordset(index, false, false);
    }
}

} // namespace workorders
