// purchasing/PoPendingCalls.cpp -- the purchase-order windows' calls into other windows, each in
// one function; "not available yet" for those still to come.
#include "purchasing/PoPendingCalls.h"

#include "inventory/InvMaint.h"
#include "inventory/frmInvAdd.h"
#include "inventory/frmInvEdit.h"
#include "inventory/frmInvList.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "stores/Inventory.h"
#include "workorders/frmWoPoNum.h"

namespace purchasing {

void ShowNotAvailable() { ui::MsgBox(NotAvailableText, ui::vbOKOnly + ui::vbInformation); }

bool AskPoPartLine(bool, PoPartTexts&) {
    ShowNotAvailable();
    return false;
}

bool AskPoHeader(bool) {
    ShowNotAvailable();
    return false;
}

bool AskPoStatus() {
    ShowNotAvailable();
    return false;
}

bool AskPoLink() {
    ShowNotAvailable();
    return false;
}

void PrintPurchaseOrder() { ShowNotAvailable(); }

// Nothing can be queued until the part line dialog exists.
int PendingStickerCount() { return 0; }
void ResetStickerQueue() {}
void PrintPendingStickers() {}

int32_t WaitForPartNotice(const std::string&) {
    ShowNotAvailable();
    return -1;
}

bool AskOldPoNumber(std::string& text, bool& byPoNumber) {
    workorders::frmWoPoNum prompt;
    prompt.WoMode = false;
    prompt.Show(ui::vbModal);
    const bool ok = prompt.OkPressed;
    if (ok) {
        text = prompt.WoPoNum.Text();
        byPoNumber = prompt.optPO.Value();
    }
    prompt.Unload();
    return ok;
}

bool AskPoSublet(const std::string&, PoExtraFields&) {
    ShowNotAvailable();
    return false;
}

bool AskPoCredit(const std::string&, bool, PoCreditFields&) {
    ShowNotAvailable();
    return false;
}

bool AddPartForPo(std::string& number) {
    inventory::frmInvAdd add;
    inventory::AddPart(false, &add);
    bool saved = false;
    if (add.Added) {
        number = basic::Trim(add.StockNumber.Text());
        const int32_t index = Inventory::FindInvTag(number);
        if (index >= 0) {
            inventory::frmInvList& list = inventory::InvListForm();
            list.SelIndex = index;
            list.SelTag = Inventory::InvTagCache[index].Tag;
            inventory::frmInvEdit editor;
            // The stock of a part picked for an order comes from receiving it, never typed.
            editor.FromPoPartPicking = true;
            inventory::EditPart(false, &editor, false);
            saved = editor.Saved;
            editor.Unload();
        }
    }
    add.Unload();
    return saved;
}

void RunInventoryMaintenance(const std::string& caption) { inventory::InventoryMaintenance(caption); }

bool PickReorderParts(std::vector<std::pair<std::string, std::string>>&) {
    ShowNotAvailable();
    return false;
}

} // namespace purchasing
