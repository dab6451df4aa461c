// workorders/dialogs/frmWOKit.cpp -- the kit line dialog.
#include "workorders/dialogs/frmWOKit.h"

#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/FixedText.h"
#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "stores/InvKits.h"
#include "stores/Inventory.h"
#include "workorders/dialogs/WoDialogLook.h"
#include "workorders/dialogs/WoDialogText.h"
#include "workorders/dialogs/frmWOPart.h"

namespace workorders {

using Inventory::CurrPart;

// Shows a kit with its prices and components and checks the entries before they become an order
// line. Form_Activate takes the kit from CurrPart into the Saved strings, with sale and list price
// cut out of the location text, and cmdReset_Click puts them in the boxes and lists the
// components. cmdSave_Click validates the boxes and, except on an estimate, reads part numbers and
// quantities back out of the list rows to compare them with stock. The column layout made in
// KitComponentLine and the columns read at the save must therefore change together.
void KitPricesFromLocation(std::string_view location, std::string& sale, std::string& list) {
    const std::string loc = basic::Trim(location);
    const long open = basic::InStr(loc, "(");
    // InStr counts from 1 and gives 0 for "not found"; a location without prices makes both 0.00.
    if (open == 0) {
        sale = list = "0.00";
        return;
    }
    // A text without its "," or ")" takes what there is up to the end.
    const long comma = basic::InStr(open + 1, loc, ",");
    if (comma == 0) {
        sale = basic::Mid(loc, open + 1);
        list = "";
        return;
    }
    // In "BIN (12.50,15.00)" the parenthesis is at 5 and the comma at 11, so 11 - 5 - 1 = 5
    // characters from 6 give "12.50". The list price is cut the same way between comma and closing
    // parenthesis.
    sale = basic::Mid(loc, open + 1, comma - open - 1);
    const long close = basic::InStr(comma + 1, loc, ")");
    list = close == 0 ? basic::Mid(loc, comma + 1) : basic::Mid(loc, comma + 1, close - comma - 1);
}

std::string KitComponentLine(std::string_view kitLine) {
    const std::string line = common::TrimNull(kitLine);
    // An unused kit line gives an empty text, which cmdReset_Click leaves out of the list.
    if (line.empty()) return "";
    std::string number, qty;
    const long open = basic::InStr(line, "(");
    // A component without a quantity in parentheses counts as one piece; "AB12 (4)" means four of
    // AB12.
    if (open == 0) {
        number = line;
        qty = "1";
    } else {
        number = basic::Trim(basic::Left(line, open - 1));
        const long close = basic::InStr(open + 1, line, ")");
        qty = basic::Trim(close == 0 ? basic::Mid(line, open + 1) : basic::Mid(line, open + 1, close - open - 1));
    }
    // Fixed columns: the quantity right-aligned in 1 to 5, two blanks, the part number in 8 to 28,
    // then the description. The save reads the first two back by these positions, and the list
    // heading follows them.
    std::string out = basic::Right(basic::Space(5) + qty, 5) + "  " + basic::Left(number + basic::Space(21), 21);
    return out + Inventory::GetPartDesc(number);
}

frmWOKit::frmWOKit() : ui::Form("frmWOKit") {
    Caption = "Add Workorder Kit";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    ControlBox = MinButton = MaxButton = false;
    BackColor = lblList1.BackColor = WoDialogColor;

    struct Cell {
        ui::Label& label;
        const char* caption;
        ui::TextBox& box;
        int left, top, width;
    };
    // Cost and Sale Price share one place in the window; that works because the cost label and box
    // are kept hidden.
    const Cell cells[] = {{lblPartNumber, "Kit part number", PartNumber, 120, 120, 2520},
                          {lblDescription, "Description", Description, 120, 495, 4095},
                          {lblQuantityUsed, "Quantity Used", QuantityUsed, 120, 870, 1095},
                          {CostLabel, "Cost", CostPrice, 3000, 870, 1095},
                          {lblSalePrice, "Sale Price", SalePrice, 3000, 870, 1095},
                          {lblListPrice, "List Price", ListPrice, 120, 1245, 1095},
                          {lblDisposalFee, "Disposal Fee", DisposalFee, 3000, 1245, 1095}};
    for (const Cell& c : cells) {
        c.label.Caption = c.caption;
        c.label.BackColor = WoDialogColor;
        c.label.Move(c.left, c.top + 45, 1455, 255);
        c.box.Move(c.left + 1500, c.top, c.width, 315);
        c.box.Font.Name = "Courier New";
        c.box.Font.Size = 9;
    }
    PartNumber.Font.Bold = Description.Font.Bold = true;
    Description.UpperCase = true;
    PartNumber.Enabled = false;
    CostLabel.Visible = CostPrice.Visible = CostPrice.Enabled = false;
    for (ui::TextBox* b : {&QuantityUsed, &CostPrice, &SalePrice, &ListPrice, &DisposalFee}) b->Alignment = ui::vbRightJustify;
    lblList1.Caption = "  Qty   Part Number          Description";
    lblList1.Font.Name = "Courier New";
    lblList1.Font.Size = 9;
    lblList1.Move(120, 1680, 5520, 255);
    List1.Font.Name = "Courier New";
    List1.Font.Size = 9;
    cmdSave.UseRole(WoAddLineRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(WoCancelRole, [this] { cmdCancel_Click(); });
    cmdReset.UseRole(common::ResetRole.WithKeyWhileDisabled(), [this] { cmdReset_Click(); });
    Move(Left(), Top(), 6015, 4515);

    for (ui::TextBox* b : {&Description, &QuantityUsed, &CostPrice, &SalePrice, &ListPrice, &DisposalFee})
        b->Change = [this] {
            // Filling the boxes in cmdReset_Click must not count as an edit, or the reset would
            // mark the line changed.
            if (Resetting) return;
            Changed = true;
            cmdReset.Enabled = true;
        };
    // Enter goes through the boxes in this order and from the disposal fee back to the top, or to
    // the quantity when the description is disabled. The hidden cost has no place in it.
    auto next = [this](ui::TextBox& from) -> ui::Control* {
        if (&from == &Description) return &QuantityUsed;
        if (&from == &QuantityUsed) return &SalePrice;
        if (&from == &SalePrice) return &ListPrice;
        if (&from == &ListPrice) return &DisposalFee;
        return Description.Enabled ? &Description : static_cast<ui::Control*>(&QuantityUsed);
    };
    for (ui::TextBox* b : {&Description, &QuantityUsed, &SalePrice, &ListPrice, &DisposalFee}) {
        b->UseF1Empties();
        // Both are captured by value, because the handler runs long after the constructor's locals
        // are gone.
        b->UseEnterMovesTo([b, next] { return next(*b); });
    }
}

// The caption decides, so the opener has to set one ending in "Estimate" for an estimate; the
// stock check then does not run.
bool frmWOKit::IsEstimate() const { return basic::Right(Caption, 8) == "Estimate"; }

void frmWOKit::Form_Load() {
    LayOutList();
}

// CurrPart must hold the kit by the time the dialog becomes active, as everything shown starts
// from it.
void frmWOKit::Form_Activate() {
    SavedPartNumber = common::TrimNull(CurrPart.Mast.StockNumber);
    SavedDescription = common::TrimNull(CurrPart.Mast.Description);
    SavedQuantityUsed = "1";
    SavedCostPrice = MoneyText(CurrPart.Mast.Pricing[0]);
    SavedDisposalFee = MoneyText(CurrPart.Mast.DisposalFee);
    KitPricesFromLocation(common::TrimNull(CurrPart.Mast.Location), SavedSalePrice, SavedListPrice);
    CostLabel.Visible = CostPrice.Visible = CostPrice.Enabled = false;
    PartNumber.Enabled = false;
    Description.Enabled = true;
    QuantityUsed.SetFocus();
    // Comes last, because it copies the Saved strings into the boxes and clears the changed mark.
    cmdReset_Click();
}

void frmWOKit::cmdReset_Click() {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    Resetting = true;
    PartNumber.SetText(SavedPartNumber);
    Description.SetText(SavedDescription);
    QuantityUsed.SetText(SavedQuantityUsed);
    CostPrice.SetText(SavedCostPrice);
    SalePrice.SetText(SavedSalePrice);
    ListPrice.SetText(SavedListPrice);
    DisposalFee.SetText(SavedDisposalFee);
    Resetting = false;
    // The components are read again at each reset, under the saved part number.
    Inventory::ReadInvKit(SavedPartNumber, Kit, -1);
    List1.Clear();
    for (const std::string& kitLine : Kit.KitLines) {
        const std::string line = KitComponentLine(kitLine);
        if (!line.empty()) List1.AddItem(line);
    }
    common::SetListScrollWidth(List1, *this);
    // Cleared once the boxes are filled, so that a later edit is what sets it again.
    Changed = false;
    cmdReset.Enabled = false;
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmWOKit::cmdSave_Click() {
    if (!PartLineFilledIn({PartNumber, Description, QuantityUsed, CostPrice, SalePrice, ListPrice}, Caption)) return;
    // What the editor converts must be a number it can hold.
    const double kits = basic::Val(QuantityUsed.Text());
    // Val stops at the first character it cannot read, so the text is checked as well as the
    // number. 2.5 is refused because its floor is 2, and 40000 because it is beyond 32767.
    if (!IsPlainNumber(QuantityUsed.Text()) || kits != std::floor(kits) || std::fabs(kits) > 32767) {
        ui::MsgBox("Quantity Used must be a whole number.", ui::vbInformation + ui::vbOKOnly, Caption);
        QuantityUsed.SetFocus();
        return;
    }
    struct Money {
        ui::TextBox& box;
        const char* name;
    };
    for (const Money& m : {Money{SalePrice, "Sale Price"}, Money{ListPrice, "List Price"},
                           Money{DisposalFee, "Disposal Fee"}}) {
        const std::string t = basic::Trim(m.box.Text());
        int32_t cents = 0;
        // The disposal fee may be left blank; the other two amounts may not. The boxes are told
        // apart by address.
        if (t.empty() && &m.box == &DisposalFee) continue;
        // "12.50" scales to 1250. The cents are not used further here; the call shows that the
        // amount can be converted, and the first one that fails gets the focus.
        if (!IsPlainNumber(t) || !ReadScaled(t, 100, cents)) {
            ui::MsgBox(std::string(m.name) + " must be an amount such as 12.50.", ui::vbInformation + ui::vbOKOnly,
                       Caption);
            m.box.SetFocus();
            return;
        }
    }
    if (!IsEstimate()) {
        std::string report;
        for (int i = 0; i < List1.ListCount(); ++i) {
            const std::string line = List1.List(i);
            // With 4 per kit in columns 1 to 5 and 3 kits, 12 are needed; a stock of 10 adds a
            // line to the report.
            const double per = std::floor(basic::Val(basic::Trim(basic::Left(line, 5))));
            const std::string number = basic::Trim(basic::Mid(line, 8, 21));
            // Worked out in 64 bits: 99999 per kit times 32767 kits is over three billion, more
            // than 32 bits hold.
            const long long needed = static_cast<long long>(per) * static_cast<long long>(kits);
            const int stock = Inventory::GetPartInStock(number);
            if (stock < needed)
                report += "Quantity " + std::to_string(needed) + " for " + number + " exceeds stock of " +
                          std::to_string(stock) + "\r";
        }
        ui::Screen.SetMousePointer(ui::vbDefault);
        // All shortages are put in one question; an answer other than Yes leaves the dialog open
        // with its entries.
        if (!report.empty() &&
            ui::MsgBox(report + "\rDo you wish to continue?", ui::vbYesNo, Caption) != ui::vbYes)
            return;
    }
    // A new kit is accepted as it stands, but an existing line closed without an edit reports
    // false, so the caller sees nothing to store.
    OkPressed = AddMode || Changed;
    Hide();
}

void frmWOKit::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

void frmWOKit::Form_Resize() {
    // A minimized or maximized window is left as it is.
    if (WindowState() != ui::vbNormal) return;
    int w = 6015, h = 4515;
    common::ResizeForm(*this, w, h);
    LayOutList();
}

// The list takes the window's size less the boxes above it and the buttons below.
void frmWOKit::LayOutList() {
    // At 6015 x 4515 the list is 5640 wide and 1320 high and ends at 3255, with the buttons at
    // 3375. The floor of 600 keeps the sizes from going to zero or below in a small window.
    List1.Move(120, 1935, std::max(600, Width() - 375), std::max(600, Height() - 3195));
    const int buttonsTop = List1.Top + List1.Height + 120;
    // The buttons are set from the right edge, each 1215 wide with 120 between them and 120 after
    // the last, and move with the window.
    cmdReset.Move(ScaleWidth() - 3 * 1215 - 360, buttonsTop, 1215, 375);
    cmdSave.Move(ScaleWidth() - 2 * 1215 - 240, buttonsTop, 1215, 375);
    cmdCancel.Move(ScaleWidth() - 1215 - 120, buttonsTop, 1215, 375);
    common::SetListScrollWidth(List1, *this);
}


} // namespace workorders
