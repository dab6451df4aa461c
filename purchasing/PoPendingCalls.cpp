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
#include "workorders/WoExtraRec.h"
#include "workorders/frmCredit.h"
#include "workorders/frmWOExtra.h"
#include "workorders/frmWoPoNum.h"

namespace purchasing {

// The functions below that have no window to open share this message; those that return a value
// then give false or -1, and their unnamed reference parameters are never written.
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

// The prompt is used in its purchase-order mode (WoMode off). Both results are written only after
// OK, so a cancelled prompt leaves the caller's text and choice as they were.
bool AskOldPoNumber(std::string& text, bool& byPoNumber) {
    workorders::frmWoPoNum prompt;
    prompt.WoMode = false;
    prompt.Show(ui::vbModal);
    const bool ok = prompt.OkPressed;
    if (ok) {
        text = prompt.WoPoNum.Text();
        byPoNumber = prompt.optPO.Value();
    }
    // Unloading comes last, after the controls have been read.
    prompt.Unload();
    return ok;
}

bool AskPoSublet(const std::string& caption, PoExtraFields& fields) {
    // A reference to the work orders' shared record, not a copy: what is read through it after the
    // dialog is whatever the record holds by then.
    workorders::ExtraRec& line = workorders::CurrExtraRec;
    // The whole record is replaced, so nothing of an earlier work-order line shows in the dialog.
    line = {fields.Vendor, fields.VendorInvoice, fields.Cost, fields.Price,
            fields.Desc[0], fields.Desc[1], fields.Desc[2], fields.Desc[3], "No"};
    workorders::frmWOExtra dialog;
    dialog.Caption = caption;
    // A purchase-order sublet is never taxed: the choice is not offered.
    dialog.Taxable.Visible = false;
    dialog.Label1[7].Visible = false;
    dialog.Show(ui::vbModal);
    const bool ok = dialog.OkPressed;
    dialog.Unload();
    // The result is taken from the shared record, not from the dialog's controls, so it can follow
    // Unload. After a cancel the caller's fields keep their values.
    if (ok) fields = {line.Vendor, line.VendorInvoice, line.Cost, line.Price, {line.Desc1, line.Desc2, line.Desc3, line.Desc4}};
    return ok;
}

bool AskPoCredit(const std::string& caption, bool addMode, PoCreditFields& fields) {
    // The same exchange as in AskPoSublet: the shared record is filled before the dialog is shown
    // and copied back only after OK.
    workorders::CurrCreditRec = {fields.Amount, fields.Desc};
    workorders::frmCredit dialog;
    dialog.Caption = caption;
    dialog.NewCredit = addMode;
    dialog.Show(ui::vbModal);
    const bool ok = dialog.OkPressed;
    dialog.Unload();
    if (ok) fields = {workorders::CurrCreditRec.Amount, workorders::CurrCreditRec.Desc};
    return ok;
}

// Two windows in turn: the part is added, then opened in the editor. The result is true only when
// the editor saved too; number is set as soon as the part was added, so it can be changed although
// the result is false.
bool AddPartForPo(std::string& number) {
    inventory::frmInvAdd add;
    inventory::AddPart(false, &add);
    bool saved = false;
    if (add.Added) {
        number = basic::Trim(add.StockNumber.Text());
        const int32_t index = Inventory::FindInvTag(number);
        // A negative index means the new number is not among the tags; the editor is then skipped
        // and the result stays false.
        if (index >= 0) {
            inventory::frmInvList& list = inventory::InvListForm();
            // The inventory list's selection is put on the new part, by index and by tag, before
            // the editor starts.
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
