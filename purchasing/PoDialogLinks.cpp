// purchasing/PoDialogLinks.cpp -- the purchase-order windows' links to their dialogs.
#include "purchasing/PoDialogLinks.h"

#include "common/MainWindowLink.h"
#include "purchasing/frmPOLink.h"
#include "purchasing/frmPOPart.h"
#include "purchasing/frmPOStatus.h"
#include "purchasing/frmPOTotals.h"

#include "inventory/InvMaint.h"
#include "inventory/frmInvAdd.h"
#include "inventory/frmInvEdit.h"
#include "inventory/frmInvList.h"
#include "inventory/frmInvReorder.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "stores/Inventory.h"
#include "workorders/editor/WoExtraRec.h"
#include "workorders/dialogs/frmCredit.h"
#include "workorders/dialogs/frmWOExtra.h"
#include "workorders/dialogs/frmWoPoNum.h"

namespace purchasing {

// AddMode goes in before Load so that loading can already see it, and the boxes are filled after
// Load so that loading cannot overwrite the caller's texts. On Cancel texts keeps what the caller
// passed.
bool AskPoPartLine(bool addMode, PoPartTexts& texts) {
    frmPOPart dialog;
    dialog.AddMode = addMode;
    dialog.Load();
    dialog.PartNumber.SetText(texts.PartNumber);
    dialog.Description.SetText(texts.Description);
    dialog.QuantityOrdered.SetText(texts.QuantityOrdered);
    dialog.QuantityReceived.SetText(texts.QuantityReceived);
    dialog.PartCost.SetText(texts.PartCost);
    dialog.ListPrice.SetText(texts.ListPrice);
    dialog.Show(ui::vbModal);
    // The flag and the box texts are taken while the dialog is still loaded; Unload has to stay
    // the last step.
    const bool ok = dialog.OkPressed;
    if (ok)
        texts = {dialog.PartNumber.Text(),      dialog.Description.Text(), dialog.QuantityOrdered.Text(),
                 dialog.QuantityReceived.Text(), dialog.PartCost.Text(),    dialog.ListPrice.Text()};
    dialog.Unload();
    return ok;
}

// Only the flag comes back from here. The header itself travels through the shared CurrPo, so for
// a change that record must already hold the order.
bool AskPoHeader(bool changeHeader) {
    frmPOTotals dialog;
    dialog.ChangeHeader = changeHeader;
    dialog.Show(ui::vbModal);
    const bool ok = dialog.OkPressed;
    dialog.Unload();
    return ok;
}

// True means Save was pressed, not that something changed: saving an untouched dialog answers true
// as well.
bool AskPoStatus() {
    frmPOStatus dialog;
    dialog.Show(ui::vbModal);
    const bool ok = dialog.OkPressed;
    dialog.Unload();
    return ok;
}

bool AskPoLink() {
    frmPOLink dialog;
    dialog.Show(ui::vbModal);
    const bool ok = dialog.OkPressed;
    dialog.Unload();
    return ok;
}

// Both outputs are written on OK alone, so a caller must not read byPoNumber after false.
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

// The dialog exchanges its values through the shared CurrExtraRec, which is overwritten here even
// if the user then cancels; the caller's fields change only after Save.
bool AskPoSublet(const std::string& caption, PoExtraFields& fields) {
    workorders::ExtraRec& line = workorders::CurrExtraRec;
    // Filled by position, so the values must follow the field order of ExtraRec; "No" goes into
    // the field after the four description lines.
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
    // Reading after Unload works because line refers to CurrExtraRec and not to the dialog's
    // controls.
    if (ok) fields = {line.Vendor, line.VendorInvoice, line.Cost, line.Price, {line.Desc1, line.Desc2, line.Desc3, line.Desc4}};
    return ok;
}

// Works like AskPoSublet, with CurrCreditRec as the shared record: loaded from fields first,
// copied back after Save.
bool AskPoCredit(const std::string& caption, bool addMode, PoCreditFields& fields) {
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

// Two steps must both succeed: adding the part and saving it in the editor. The number is set
// after the first step, so it can be filled although the result is false.
bool AddPartForPo(std::string& number) {
    inventory::frmInvAdd add;
    inventory::AddPart(false, &add);
    bool saved = false;
    if (add.Added) {
        number = basic::Trim(add.StockNumber.Text());
        // A negative index means the new number was not found; the editor is then skipped and the
        // result stays false.
        const int32_t index = Inventory::FindInvTag(number);
        if (index >= 0) {
            inventory::frmInvList& list = inventory::InvListForm();
            // No argument of EditPart names the part, so the selection in the inventory list is
            // pointed at the new one beforehand.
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

// Rows are appended to what the vector already holds; it is not cleared, and a cancelled picker
// adds nothing.
bool PickReorderParts(std::vector<std::pair<std::string, std::string>>& rows) {
    inventory::frmInvReorder picker;
    picker.PickerMode = true;
    picker.Show(ui::vbModal);
    const bool taken = !picker.Cancelled;
    if (taken) {
        // Need is sub-item 8: the picker's list never has the Alt Number column.
        for (int i = 1; i <= picker.ListView1.ItemCount(); ++i) {
            const ui::ListItem& item = picker.ListView1.Items(i);
            rows.emplace_back(basic::Trim(item.Text), basic::Trim(item.SubItem(8)));
        }
    }
    picker.Unload();
    return taken;
}

} // namespace purchasing
