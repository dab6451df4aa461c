// workorders/dialogs/frmWOPart.cpp -- the part line dialog.
#include "workorders/dialogs/frmWOPart.h"

#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/WindowState.h"
#include "common/SystemRecords.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "stores/Inventory.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"
#include "workorders/dialogs/WoDialogText.h"

namespace workorders {

using Inventory::CurrPart;

// Handles the entry of one part line: it fills the boxes for the mode, reacts as the user moves
// between them, and checks the texts before closing with a result in OkPressed.
// Form_Activate_At_Load puts the starting texts in the Saved strings and shows them through
// cmdReset_Click, so opening and resetting share one path. Leaving the part number looks it up and
// sets NonStock, which decides whether stock is questioned on saving. Loading keeps texts set by
// the program from counting as edits until FocusFirstField clears it.
bool IsPlainNumber(std::string_view text) {
    const std::string t = basic::Trim(text);
    size_t i = 0, digits = 0, points = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') ++digits;
        else if (t[i] == '.' && points == 0) ++points;
        else return false;
    }
    // At least one digit is needed: "-.5" passes, "-" and "." do not. "1,000" and "1e3" have
    // already failed in the loop.
    return digits > 0;
}

bool PartLineFilledIn(const PartLineBoxes& boxes, const std::string& title) {
    struct Required {
        ui::TextBox& box;
        const char* message;
    };
    // The order here decides which message is shown when several boxes are blank. Cost is tested
    // even while its box is hidden, so a stock line needs its cost text too.
    for (const Required& r : {Required{boxes.part, "Part number is required."},
                              Required{boxes.description, "Description is required."},
                              Required{boxes.quantity, "Quantity Used is required."},
                              Required{boxes.cost, "Cost is required."},
                              Required{boxes.sale, "Sale Price is required."},
                              Required{boxes.list, "List Price is required."}}) {
        if (basic::Trim(r.box.Text()).empty()) {
            ui::MsgBox(r.message, ui::vbInformation + ui::vbOKOnly, title);
            return false;
        }
    }
    return true;
}

namespace {

// The price level of the order's level name; the upper-case names are put right.
int OrderPricingLevel() {
    // A reference into the current order, so the call also rewrites the order's level name:
    // "RESALE" gives 2 and becomes "Resale"; a name that matches nothing, an empty one included,
    // gives 3 and becomes "Retail".
    std::string& name = WorkOrders::CurrWo.Pricing;
    static const char* const names[] = {"Cost", "Wholesale", "Resale", "Retail"};
    for (int l = 0; l < 4; ++l)
        if (name == names[l]) return l;
    int level = 3;
    if (name == "COST") level = 0;
    else if (name == "WHOLESALE") level = 1;
    else if (name == "RESALE") level = 2;
    name = names[level];
    return level;
}

} // namespace

frmWOPart::frmWOPart() : ui::Form("frmWOPart") {
    Caption = "Add Workorder Part";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    Use(ui::SavedState | ui::GlobalKeys);
    ControlBox = MinButton = MaxButton = false;
    BackColor = lblInStock.BackColor = WoDialogColor;

    // Enter goes on to the next box the mode leaves open.
    auto next = [this](ui::TextBox& from) -> ui::Control* {
        // Enabled is read when Enter is pressed, not when the dialog is built, so the path follows
        // a look-up that has opened or closed the cost box.
        if (&from == &PartNumber) return Description.Enabled ? &Description : static_cast<ui::Control*>(&QuantityUsed);
        if (&from == &Description) return &QuantityUsed;
        if (&from == &QuantityUsed) return CostPrice.Enabled ? &CostPrice : static_cast<ui::Control*>(&SalePrice);
        if (&from == &CostPrice) return &SalePrice;
        if (&from == &SalePrice) return &ListPrice;
        if (&from == &ListPrice) return IsEstimate() ? static_cast<ui::Control*>(&cmdSave) : &DisposalFee;
        return Description.Enabled ? &Description : static_cast<ui::Control*>(&QuantityUsed);
    };
    struct Row {
        ui::Label& label;
        const char* caption;
        ui::TextBox& box;
        int width;
    };
    const Row rows[] = {{lblPartNumber, "Part number", PartNumber, 2520},
                        {lblDescription, "Description", Description, 4200},
                        {lblQuantityUsed, "Quantity Used", QuantityUsed, 1095},
                        {CostLabel, "Cost", CostPrice, 1095},
                        {lblSalePrice, "Sale Price", SalePrice, 1095},
                        {lblListPrice, "List Price", ListPrice, 1095},
                        {lblDisposalFee, "Disposal Fee", DisposalFee, 1095}};
    ui::Layout lay(*this);
    lay.CaptionWidth = 1455;
    lay.Gap = 45;
    for (const Row& r : rows) {
        r.label.Caption = r.caption;
        r.label.BackColor = WoDialogColor;
        r.box.Font.Name = "Courier New";
        r.box.Font.Size = 9;
        r.box.UseF1Empties();
        // The handler outlives rows and r, so it holds its own copy of next and a pointer to the
        // member box rather than a reference to the row.
        r.box.UseEnterMovesTo([next, b = &r.box] { return next(*b); });
        lay.Row(r.label, r.box, r.width, 315);
    }
    lay.Buttons({&cmdSave, &cmdReset, &cmdCancel}, ui::ButtonsTab::ByRole);
    lay.Fit();
    lblInStock.Move(QuantityUsed.Left + QuantityUsed.Width + 120, QuantityUsed.Top + 60, 1800, 255);
    PartNumber.Font.Bold = Description.Font.Bold = true;
    PartNumber.UpperCase = Description.UpperCase = true;
    PartNumber.MaxLength = 20;
    Description.MaxLength = 38;
    for (ui::TextBox* b : {&QuantityUsed, &CostPrice, &SalePrice, &ListPrice, &DisposalFee}) b->Alignment = ui::vbRightJustify;

    cmdSave.UseRole(WoAddLineRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(WoCancelRole, [this] { cmdCancel_Click(); });
    // Cancelling must not set off the part number's Validate, or leaving for this button would
    // start a look-up that moves the focus elsewhere.
    cmdCancel.CausesValidation = false;
    cmdReset.UseRole(common::ResetRole.WithKeyWhileDisabled(), [this] { cmdReset_Click(); });
    // The look-up runs while the box is being left, so that it can send the focus on itself.
    PartNumber.Validate = [this](bool& Cancel) {
        ui::Control* before = ActiveControl();
        PartNumber_LostFocus();
        // A look-up that moved the focus has already chosen the next box; cancelling the pending
        // move keeps the focus there.
        if (ActiveControl() != before) Cancel = true;
    };
    CostPrice.LostFocus = [this] { CostPrice_LostFocus(); };
    QuantityUsed.LostFocus = [this] { QuantityUsed_LostFocus(); };
    Description.GotFocus = [this] { Description_GotFocus(); };
    for (ui::TextBox* b : {&QuantityUsed, &CostPrice, &SalePrice, &ListPrice, &DisposalFee})
        b->GotFocus = [b] { common::SelectAllText(*b); };
    for (ui::TextBox* b : {&Description, &QuantityUsed, &CostPrice, &SalePrice, &ListPrice, &DisposalFee})
        b->Change = [this] {
            // Texts set while loading are not edits and must leave Changed and the reset button
            // alone.
            if (Loading) return;
            Changed = true;
            cmdReset.Enabled = true;
        };
}

// Case matters and the last eight characters decide: "Add Kit to Estimate" counts, "Estimate 12"
// does not.
bool frmWOPart::IsEstimate() const { return basic::Right(Caption, 8) == "Estimate"; }

void frmWOPart::Form_Load() {
    Loading = true;
    OkPressed = false;
}

// For a stock part CurrPart must be read before this call, since the stock label and, when adding,
// the texts and prices come from it.
void frmWOPart::Form_Activate_At_Load() {
    Load();
    if (NonStock) {
        lblInStock.Visible = false;
    } else {
        lblInStock.Caption = std::to_string(CurrPart.Mast.QtyInStock) + " in stock";
        lblInStock.Visible = true;
    }
    const bool showCost = NonStock;
    if (AddMode && NonStock) {
        SavedPartNumber = SavedDescription = SavedQuantityUsed = SavedCostPrice = SavedSalePrice = SavedListPrice =
            SavedDisposalFee = "";
        PartNumber.Enabled = true;
    } else if (AddMode) {
        // A level outside 0 to 3 would index past the four prices; 7 is taken as 3, the list
        // price.
        const int level = std::clamp<int>(Inventory::InvList.PricingLevel, 0, 3);
        SavedPartNumber = common::TrimNull(CurrPart.Mast.StockNumber);
        SavedDescription = common::TrimNull(CurrPart.Mast.Description);
        SavedQuantityUsed = "1";
        // The cost box is hidden for a stock part, but it still gets its text because
        // PartLineFilledIn refuses a blank cost.
        SavedCostPrice = MoneyText(CurrPart.Mast.Pricing[0]);
        SavedSalePrice = MoneyText(CurrPart.Mast.Pricing[level]);
        SavedListPrice = MoneyText(CurrPart.Mast.Pricing[3]);
        SavedDisposalFee = MoneyText(CurrPart.Mast.DisposalFee);
        PartNumber.Enabled = false;
    } else {
        // An edit starts from the caller's texts, so a reset returns to the line as it was opened,
        // and cmdSave_Click measures the additional quantity from SavedQuantityUsed.
        SavedPartNumber = PartNumber.Text();
        SavedDescription = Description.Text();
        SavedQuantityUsed = QuantityUsed.Text();
        SavedCostPrice = CostPrice.Text();
        SavedSalePrice = SalePrice.Text();
        SavedListPrice = ListPrice.Text();
        SavedDisposalFee = DisposalFee.Text();
        PartNumber.Enabled = false;
    }
    CostLabel.Visible = showCost;
    CostPrice.Visible = showCost;
    CostPrice.Enabled = showCost;
    Description.Enabled = true;
    cmdReset_Click();
}

void frmWOPart::cmdReset_Click() {
    const bool wasLoading = Loading;
    // Loading is on while the boxes are refilled, so that their Change handlers do not mark the
    // line as changed.
    Loading = true;
    PartNumber.SetText(SavedPartNumber);
    Description.SetText(SavedDescription);
    QuantityUsed.SetText(SavedQuantityUsed);
    CostPrice.SetText(SavedCostPrice);
    SalePrice.SetText(SavedSalePrice);
    ListPrice.SetText(SavedListPrice);
    DisposalFee.SetText(SavedDisposalFee);
    Changed = false;
    cmdReset.Enabled = false;
    OkPressed = false;
    Loading = wasLoading;
    FocusFirstField();
}

void frmWOPart::FocusFirstField() {
    Loading = true;
    if (Visible()) {
        try {
            if (AddMode && NonStock) {
                PartNumber.Enabled = true;
                PartNumber.SetFocus();
            } else {
                QuantityUsed.SetFocus();
            }
        } catch (const basic::RuntimeError&) {
            // The box cannot take the focus (the window not shown): the load is done all the same.
        }
    }
    // From here on typing counts as an edit and resizing is handled, whether or not a box took the
    // focus.
    Loading = false;
}

void frmWOPart::Form_Activate() { FocusFirstField(); }

void frmWOPart::PartNumber_LostFocus() {
    const std::string number = basic::Trim(PartNumber.Text());
    // Moving the focus from here leaves the box once more; that second leave looks up nothing.
    if (number.empty() || !PartNumber.Enabled || LookingUp) return;
    LookingUp = true;
    // The destructor clears LookingUp on each way out, the early return and an exception included;
    // a flag left on would block later look-ups.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{LookingUp};
    const int32_t index = Inventory::FindInvTag(number);
    if (index >= 0) {
        NonStock = false;
        const Inventory::InvTagRec tag = Inventory::InvTagCache[index];
        // The record is read just when CurrPart holds another part. cmdSave_Click takes the stock
        // from CurrPart, so it has to match the number typed.
        if (common::TrimNull(tag.StockNumber) != common::TrimNull(CurrPart.Mast.StockNumber)) {
            int32_t offset = tag.Tag;
            if (!Inventory::ReadInventory(offset, index)) {
                // The part could not be read: it stays a part typed by hand.
                NonStock = true;
                return;
            }
        }
        Description.SetText(common::TrimNull(tag.Description));
        CostPrice.SetText(MoneyText(tag.Pricing0));
        ListPrice.SetText(MoneyText(tag.Pricing3));
        // The sale price starts equal to the list price here, whereas a stock part added through
        // Form_Activate_At_Load gets the price of InvList.PricingLevel.
        SalePrice.SetText(ListPrice.Text());
        Description.Enabled = true;
        CostPrice.Enabled = false;
        QuantityUsed.SetFocus();
    } else {
        NonStock = true;
        Description.Enabled = true;
        CostPrice.Enabled = true;
        // The prices must be emptied too: CostPrice_LostFocus fills in blank ones alone, so texts
        // left from an earlier part would stay.
        Description.SetText("");
        CostPrice.SetText("");
        ListPrice.SetText("");
        SalePrice.SetText("");
        Description.SetFocus();
    }
}

void frmWOPart::CostPrice_LostFocus() {
    const int level = OrderPricingLevel();
    const double cost = basic::Val(CostPrice.Text());
    // The markup is in millionths of the cost: a markup of 250000 on a cost of 10.00 gives 10 + 10
    // * 250000 / 1000000 = 12.50. A list or sale price already filled in is kept.
    const double price = cost + cost * common::SysRec.markups[level] / 1000000.0;
    if (basic::Trim(ListPrice.Text()).empty()) ListPrice.SetText(common::TwoDecimals(price));
    if (basic::Trim(SalePrice.Text()).empty()) SalePrice.SetText(common::TwoDecimals(price));
}

void frmWOPart::QuantityUsed_LostFocus() {
    // Val gives 0 for text that does not start with a number, so "two" becomes 1 just as "0" and a
    // blank do. A negative quantity stays.
    if (basic::Trim(QuantityUsed.Text()).empty() || basic::Val(QuantityUsed.Text()) == 0) QuantityUsed.SetText("1");
}

void frmWOPart::Description_GotFocus() {
    // With neither a number nor a description entered, the focus goes back, so a new line starts
    // with its part number.
    if (PartNumber.Text().empty() && Description.Text().empty() && PartNumber.Enabled) {
        PartNumber.SetFocus();
        return;
    }
    common::SelectAllText(Description);
}

void frmWOPart::cmdSave_Click() {
    if (!PartLineFilledIn({PartNumber, Description, QuantityUsed, CostPrice, SalePrice, ListPrice}, Caption)) return;
    // The quantity box may still have the focus when saving starts, so its leaving rule is applied
    // here as well. It comes after the blank check: a blank found there is refused, while 0
    // becomes 1.
    QuantityUsed_LostFocus();
    // What the caller converts must be a number it can hold: a quantity of a part line, and
    // dollar amounts whose cents fit.
    const std::string qtyText = basic::Trim(QuantityUsed.Text());
    const double qty = basic::Val(qtyText);
    // Val alone would read "12abc" as 12, so the text itself is tested too. "2.0" passes; "1.5"
    // and "32768" do not.
    if (!IsPlainNumber(qtyText) || qty != std::floor(qty) || qty < -32768 || qty > 32767) {
        ui::MsgBox("Quantity Used must be a whole number.", ui::vbInformation + ui::vbOKOnly, Caption);
        if (QuantityUsed.Enabled) QuantityUsed.SetFocus();
        return;
    }
    struct Money {
        ui::TextBox& box;
        const char* name;
    };
    for (const Money& m : {Money{CostPrice, "Cost"}, Money{SalePrice, "Sale Price"}, Money{ListPrice, "List Price"},
                           Money{DisposalFee, "Disposal Fee"}}) {
        const std::string t = basic::Trim(m.box.Text());
        int32_t cents = 0;
        // A blank disposal fee is accepted; the other three boxes were found filled in above.
        if (t.empty() && &m.box == &DisposalFee) continue;
        // The converted value is not kept; the call shows whether the text can be held in cents,
        // as "12.50" can with 1250.
        if (!IsPlainNumber(t) || !ReadScaled(t, 100, cents)) {
            ui::MsgBox(std::string(m.name) + " must be an amount such as 12.50.", ui::vbInformation + ui::vbOKOnly,
                       Caption);
            // The cost box is hidden for a stock part and could not take the focus.
            if (m.box.Visible && m.box.Enabled) m.box.SetFocus();
            return;
        }
    }
    if (!IsEstimate() && !NonStock) {
        const int stock = CurrPart.Mast.QtyInStock;
        std::string question;
        if (AddMode) {
            if (qty > stock)
                question = "Quantity used (" + qtyText + ") is more than quantity in stock (" + std::to_string(stock) +
                           ").";
        } else {
            // An edit compares just the increase with the stock: going from 2 to 6 with 3 in stock
            // gives 4 and asks, going from 2 to 5 gives 3 and does not.
            const long extra = static_cast<long>(qty) - static_cast<long>(basic::Val(SavedQuantityUsed));
            if (extra > stock)
                question = "Additional quantity (" + std::to_string(extra) + ") exceeds quantity in stock (" +
                           std::to_string(stock) + ").";
        }
        if (!question.empty() &&
            ui::MsgBox(question + "\r\n\r\nAre you sure you wish to continue?", ui::vbYesNo, Caption) != ui::vbYes)
            return;
    }
    // An edit saved without a change reports false, as a cancel does, so the caller has nothing to
    // read back.
    OkPressed = AddMode || Changed;
    Hide();
}

void frmWOPart::cmdCancel_Click() {
    // The boxes keep what was typed, so OkPressed is what tells the caller to ignore them.
    OkPressed = false;
    Hide();
}

void frmWOPart::Form_Resize() {
    // Loading starts out true, so a resize that comes before the boxes are prepared is ignored.
    if (Loading) return;
    int w = 6045, h = 2850;
    common::ResizeForm(*this, w, h);
}


} // namespace workorders
