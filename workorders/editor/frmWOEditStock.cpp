// workorders/editor/frmWOEditStock.cpp -- the stock movements of an accepted order written to the
// inventory: stock, one usage entry each, the audit row for the other running copies, the
// cache and the part list's row.
#include <algorithm>

#include "platform/ui/Application.h"
#include "common/FixedText.h"
#include "common/ProcessLog.h"
#include "stores/WorkOrders.h"
#include "inventory/frmInvList.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/editor/WoPartStock.h"

namespace workorders {

using common::TrimNull;
using Inventory::CurrMast;
using Inventory::CurrTag;

namespace {

const std::string StockCR = "\r";

void WarnMismatch(const char* file, const std::string& looking, const std::string& found, const std::string& title) {
    ui::MsgBox(std::string("Warning! Inventory ") + file + " file problem." + StockCR + "Looking for '" + looking + "'" +
                   StockCR + "Found '" + found + "'",
               ui::vbOKOnly | ui::vbExclamation, title);
}

// Reads the part of a movement into CurrPart. The cache index may name another part by now
// (a part list changed meanwhile): the part is then found again by its number, and a
// movement whose part cannot be found is skipped rather than applied to the wrong part.
bool ReadMovedPart(int32_t& index, const std::string& number, int32_t& master, const std::string& title) {
    master = -1;
    const bool read = index >= 0 && index < Inventory::InvTagCount && Inventory::ReadInventory(master, index);
    if (read && TrimNull(CurrTag.StockNumber) == number) return true;
    if (read) WarnMismatch("tag", number, TrimNull(CurrTag.StockNumber), title);
    index = Inventory::FindInvTag(number);
    master = -1;
    return index >= 0 && Inventory::ReadInventory(master, index) && TrimNull(CurrTag.StockNumber) == number;
}

// What was not taken from stock stays on record for whoever puts the stock right.
void Skipped(const Inventory::PartChangeRec& change) {
    common::WriteLog("CommitWoInventory: workorder " + std::to_string(WorkOrders::CurrWo.WorkorderNumber) +
                         ", part '" + TrimNull(change.StockNumber) + "' quantity " + std::to_string(change.Qty) +
                         " not applied to the inventory",
                     common::LogFileNum);
}

} // namespace

PartStockHold::PartStockHold() {
    if (!inventory::InvListFormExists()) return;
    list_ = &inventory::InvListForm();
    upd_ = list_->UpdTimer.IsEnabled();
    audit_ = list_->AuditTimer.IsEnabled();
    list_->UpdTimer.SetEnabled(false);
    list_->AuditTimer.SetEnabled(false);
}

PartStockHold::~PartStockHold() {
    if (!list_ || !inventory::InvListFormExists()) return;
    list_->UpdTimer.SetEnabled(upd_);
    list_->AuditTimer.SetEnabled(audit_);
}

PartStockResult ApplyPartChange(const Inventory::PartChangeRec& change, const std::string& title, int16_t& stock) {
    const std::string number = TrimNull(change.StockNumber);
    int32_t index = change.TagIndex;
    int32_t master = -1;
    if (!ReadMovedPart(index, number, master, title)) return PartStockResult::NotFound;
    if (TrimNull(CurrMast.StockNumber) != number) {
        WarnMismatch("master", number, TrimNull(CurrMast.StockNumber), title);
        return PartStockResult::Skipped;
    }
    const int32_t wanted = std::clamp<int32_t>(CurrTag.InStock - change.Qty, INT16_MIN, INT16_MAX);
    CurrTag.InStock = static_cast<int16_t>(wanted);
    CurrMast.QtyInStock = static_cast<int16_t>(wanted);
    {
        // The usage file held until the master record carries the entry's head and the stock
        // in one write: a crash leaves both or neither.
        const Inventory::UpdateUsage entry(change.Cost, change.Price, change.Qty);
        // The store applies this change to the stock on file under its write lock, so a
        // copy that took the same part meanwhile keeps its movement too; forced, so that the
        // movement the order shows survives a power cut with its usage entry.
        if (!Inventory::WriteInventory(master, index, false, true, true)) return PartStockResult::Skipped;
    }
    stock = CurrTag.InStock;
    if (Inventory::InvList.zLoadRecordset) Inventory::InvList.zLoadRecordset(index, false, false);
    return PartStockResult::Taken;
}

void frmWOEdit::CommitWoInventory() {
    if (!OrderSaved || InventoryCommitted) return;
    InventoryCommitted = true;
    if (PartChangeCount == 0) return;
    PartStockHold held;
    for (int k = 0; k < PartChangeCount && static_cast<size_t>(k) < PartChanges.size(); ++k) {
        const Inventory::PartChangeRec& change = PartChanges[static_cast<size_t>(k)];
        int16_t stock = 0;
        if (ApplyPartChange(change, ui::App.Title, stock) != PartStockResult::Taken) Skipped(change);
    }
}

} // namespace workorders
