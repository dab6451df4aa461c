// inventory/frmInvAdd.cpp -- the add-part dialog.
#include "inventory/frmInvAdd.h"

#include <algorithm>

#include "inventory/frmInvList.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "stores/Inventory.h"

namespace inventory {

// Asks for a stock number and creates the part when the inventory store does not find it.
// Form_Load starts from the text in the parts list's search box; OK trims the number, then either
// refuses it and leaves the dialog open or creates the record, counts it in the list's total and
// hides the window. Added tells the caller afterwards which way the dialog ended.
frmInvAdd::frmInvAdd() : ui::Form("frmInvAdd") {
    Caption = "Inventory Add";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(4380, 1935);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    lblStockNumber.Caption = "Stock number";
    StockNumber.MaxLength = 20;
    StockNumber.UpperCase = true;
    Msg.Locked = true;
    Msg.TabStop = false;
    cmdOK.UseRole(common::OkRole.WithTip("Save <F10>"), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.Row(lblStockNumber, StockNumber, 2700);
    lay.Wide(Msg, 4035);
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
    // A smaller size kept from before would cut off Cancel.
    UseMinimumSize(std::max(4380, Width()), std::max(1935, Height()));
}

void frmInvAdd::Form_Load() {
    Added = false;
    Msg.SetText("Enter part number to add.");
    StockNumber.SetText(InvListForm().SearchPart.Text());
    common::SetUpperCase(StockNumber);
}

void frmInvAdd::cmdOK_Click() {
    // The trimmed number is used for the search, the messages and the new record alike, so
    // surrounding blanks cannot make a second part of the same number.
    const std::string s = basic::Trim(StockNumber.Text());
    // A part without a number could never be found again by its number.
    if (s.empty()) {
        ui::MsgBox("Enter the stock number of the new part.", ui::vbOKOnly | ui::vbExclamation, "frmInvAdd");
        Msg.SetText("Enter part number to add.");
        return;
    }
    Msg.SetText("Looking for duplicate...");
    Refresh();
    // A result of 0 or more is an index into InvTagCache, where the description for the message is
    // found; a negative one means the number is free.
    const int32_t found = Inventory::FindInvTag(s);
    if (found >= 0) {
        ui::MsgBox(std::string("Part") + "\r" + s + "\r" +
                       common::TrimNull(Inventory::InvTagCache[found].Description) + "\r" + "already exists.",
                   ui::vbOKOnly | ui::vbExclamation, "frmInvAdd");
        Msg.SetText(s + " already exists.");
        return;
    }
    Msg.SetText("Adding " + s + " to Inventory files.");
    Refresh();
    Inventory::CreateInvRec(s, Inventory::InvTagCount);
    Msg.SetText(s + " added.");
    Refresh();
    // Set only once CreateInvRec has returned, so a caller that sees Added can count on that call
    // having been made.
    Added = true;
    frmInvList& list = InvListForm();
    // The list's count is raised by hand here, which keeps its caption right without a reload.
    ++list.PartCount;
    list.TotalParts.Caption = std::to_string(list.PartCount) + " Total Parts";
    Hide();
}

void frmInvAdd::cmdCancel_Click() {
    Added = false;
    Hide();
}

} // namespace inventory
