// workorders/dialogs/frmWOExtra.cpp -- the sublet and waste/misc line dialog.
#include "workorders/dialogs/frmWOExtra.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/WindowUtilities.h"
#include "workorders/dialogs/WoDialogLook.h"
#include "workorders/dialogs/WoDialogText.h"

namespace workorders {

namespace {

// True when a number opens the text and something other than blanks follows it ("1,234.50",
// "12 USD"): reading only the leading number would store a quite different amount.
bool TextAfterNumber(std::string_view text) {
    // The scan follows the way Val reads a number: blanks between digits are passed over, one
    // decimal point is allowed, and the first other character ends it.
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') digits = true;
        else if (c == '.' && !point) point = true;
        else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        else break;
    }
    // Without a digit there is no number to be cut short. An empty box therefore passes, and Val
    // reads it as 0.
    if (!digits) return false;
    // E or D belongs to the number only if digits follow, with or without a sign. "1E3" is read to
    // its end, while "12 EA" stops at the E and counts as text after the number.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            i = j;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        }
    }
    skipBlanks();
    // For "1,234.50" the scan ends at the comma, so there is text left and the amount is refused.
    return i < text.size();
}

constexpr const char* PlainNumberText = "Please type the amount as a plain number, without commas or other characters.";
constexpr const char* TooLargeText = "The amount is too large.";

} // namespace

// Turns the typed amount into cents. On false, cents keeps the value it had.
bool ReadAmountBox(const std::string& text, int32_t& cents) {
    if (TextAfterNumber(text)) return false;
    double value = 0;
    try {
        value = basic::Val(text) * 100;
    } catch (const basic::RuntimeError&) {
        return false;
    }
    // The figure as 15 significant digits, then its whole part: 19.99 gives 1999.
    char buf[40];
    // 19.99 * 100 comes out slightly below 1999 in binary, and floor alone would give 1998.
    // Printing 15 digits removes that error first. Real fractions of a cent are still dropped
    // downwards: 1.239 gives 123.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    const double whole = std::floor(std::strtod(buf, nullptr));
    // Checked before the cast, which is undefined outside the 32-bit range. The largest amount is
    // 21474836.47, and the negated form also refuses a value that is not a number.
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return false;
    cents = static_cast<int32_t>(whole);
    return true;
}

frmWOExtra::frmWOExtra() : ui::Form("frmWOExtra") {
    Caption = "Workorder Sublet/Waste/Misc.";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(7365, 3915);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    ControlBox = MinButton = MaxButton = false;
    BackColor = WoDialogColor;

    // Two elements of the label array are not used here, which is why the captions below jump from
    // 4 to 7.
    Label1.Unload(5);
    Label1.Unload(6);
    const std::pair<int, const char*> captions[] = {{0, "Vendor"}, {1, "Vendor invoice #"}, {2, "Cost"},
                                                    {3, "Price"},  {4, "Description"},     {7, "Taxable ?"}};
    for (const auto& [index, caption] : captions) {
        Label1[index].Caption = caption;
        Label1[index].BackColor = WoDialogColor;
    }
    std::vector<ui::TextBox*> boxes = {&Vendor, &VendorInvoice, &Cost, &Price};
    for (ui::TextBox* d : Desc.Elements()) boxes.push_back(d);
    for (ui::TextBox* b : boxes) {
        b->Font.Name = "Courier New";
        b->Font.Size = 9;
        b->UpperCase = true;
    }
    Taxable.Font.Name = "Courier New";
    Taxable.Font.Size = 9;
    // Style 2 is a list to pick from without free typing, so the text is one of the entries added
    // in Form_Load.
    Taxable.Style = 2;
    Vendor.MaxLength = 31;
    VendorInvoice.MaxLength = 10;
    for (ui::TextBox* d : Desc.Elements()) d->MaxLength = 64;
    Cost.Alignment = Price.Alignment = ui::vbRightJustify;
    cmdSave.UseRole(WoSaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(WoCloseRole, [this] { cmdCancel_Click(); });
    cmdReset.UseRole(common::ResetRole.WithKeyWhileDisabled(), [this] { cmdReset_Click(); });
    // Leaving an amount box for this button skips its Validate, so an unreadable amount cannot
    // keep the operator from cancelling.
    cmdCancel.CausesValidation = false;

    // The taxable choice comes last of the figures: without it the description follows on.
    ui::Layout lay(*this);
    lay.CaptionWidth = 1455;
    lay.Row(Label1[0], Vendor, 3900, 315).Row(Label1[1], VendorInvoice, 1455, 315);
    lay.Row(Label1[2], Cost, 1215, 315).Row(Label1[3], Price, 1215, 315).Row(Label1[7], Taxable, 855, 315);
    lay.Wide(Label1[4], 1455);
    for (int i = 0; i < 4; ++i) lay.Wide(Desc[i], 6795, 315);
    lay.Buttons({&cmdSave, &cmdReset, &cmdCancel}, ui::ButtonsTab::ByRole);
    lay.Fit();

    for (ui::TextBox* b : boxes) {
        b->Change = [this] { MarkChanged(); };
        b->UseF1Empties();
    }
    Taxable.Click = [this] { MarkChanged(); };
    // The text is remembered on entry and compared on leaving, which catches a change that raised
    // no click.
    Taxable.GotFocus = [this] { TaxableOnEntry = Taxable.Text(); };
    Taxable.LostFocus = [this] {
        if (Taxable.Text() != TaxableOnEntry) MarkChanged();
    };
    for (ui::TextBox* b : {&Cost, &Price})
        b->Validate = [this, b](bool& Cancel) {
            // Cancel keeps the focus in the box until the amount can be read.
            if (!Amount_Leave(*b)) Cancel = true;
        };

    // Enter goes on along the dialog's own order; the taxable choice only while it is shown.
    UseEnterMovesOn({&Vendor, &VendorInvoice, &Cost, &Price});
    // The target is worked out when Enter is pressed, because Taxable may be hidden by then.
    Price.UseEnterMovesTo(
        [this]() -> ui::Control* { return Taxable.Visible ? static_cast<ui::Control*>(&Taxable) : &Desc[0]; });
    // Ending the list with Vendor leads Enter from the last description line back to the top.
    UseEnterMovesOn({&Taxable, &Desc[0], &Desc[1], &Desc[2], &Desc[3], &Vendor});
}

void frmWOExtra::Form_Load() {
    Taxable.Clear();
    // The order matters: ShowExtraRec picks by index, 0 for No and 1 for Yes.
    Taxable.AddItem("No");
    Taxable.AddItem("Yes");
    ShowExtraRec();
}

// Loads the dialog from CurrExtraRec and puts it in its unchanged state. It serves both the first
// display and Reset, which works because the record is not written before Save.
void frmWOExtra::ShowExtraRec() {
    Showing = true;
    Vendor.SetText(basic::Trim(CurrExtraRec.Vendor));
    VendorInvoice.SetText(basic::Trim(CurrExtraRec.VendorInvoice));
    Cost.SetText(MoneyText(CurrExtraRec.Cost));
    Price.SetText(MoneyText(CurrExtraRec.Price));
    // Anything other than "No", an empty value included, shows as Yes.
    Taxable.SetListIndex(CurrExtraRec.Taxable == "No" ? 0 : 1);
    for (int i = 0; i < 4; ++i) Desc[i].SetText(basic::Trim(*ExtraDescs(CurrExtraRec)[static_cast<size_t>(i)]));
    // Cleared only after the last control is filled, since each SetText may raise Change and would
    // otherwise mark the record as changed.
    Showing = false;
    Changed = false;
    OkPressed = false;
    cmdCancel.Caption = "Close";
    cmdSave.Enabled = true;
    cmdReset.Enabled = false;
}

void frmWOExtra::MarkChanged() {
    if (Showing) return;
    Changed = true;
    cmdCancel.Caption = "Cancel";
    cmdSave.Enabled = true;
    cmdReset.Enabled = true;
}

// The amount put in its "0.00" form; false (after the message) for one that cannot be
// taken as it was typed.
bool frmWOExtra::Amount_Leave(ui::TextBox& box) {
    int32_t cents = 0;
    if (!ReadAmountBox(box.Text(), cents)) {
        const double v = basic::Val(box.Text());
        // The reason is found by reading the number again: 30000000 makes 3000000000 cents and is
        // too large, while "12 USD" is small enough and gets the plain-number message.
        ui::MsgBox(std::fabs(v) * 100 > 2147483647.0 ? TooLargeText : PlainNumberText, ui::vbExclamation, Caption);
        return false;
    }
    const std::string shown = MoneyText(cents);
    // Text that already has the right form is left alone, so merely passing through the box does
    // not count as a change.
    if (shown != basic::Trim(box.Text())) box.SetText(shown);
    return true;
}

// Checks both amounts before it writes anything, so CurrExtraRec is never half updated. A refused
// amount gets the focus and the dialog stays open.
bool frmWOExtra::SaveExtraRec() {
    int32_t cost = 0, price = 0;
    if (!Amount_Leave(Cost)) {
        Cost.SetFocus();
        return false;
    }
    if (!Amount_Leave(Price)) {
        Price.SetFocus();
        return false;
    }
    ReadAmountBox(Cost.Text(), cost);
    ReadAmountBox(Price.Text(), price);
    std::string vendor = basic::Trim(Vendor.Text());
    // The record keeps the vendor at a fixed 32 characters and the invoice at 11, filled up with
    // blanks. The boxes take one character less each, so at least one blank ends the field;
    // ShowExtraRec trims them again.
    vendor.resize(32, ' ');
    std::string invoice = basic::Trim(VendorInvoice.Text());
    invoice.resize(11, ' ');
    CurrExtraRec.Vendor = vendor;
    CurrExtraRec.VendorInvoice = invoice;
    CurrExtraRec.Cost = cost;
    CurrExtraRec.Price = price;
    CurrExtraRec.Taxable = Taxable.Text();
    for (int i = 0; i < 4; ++i) *ExtraDescs(CurrExtraRec)[static_cast<size_t>(i)] = basic::Trim(Desc[i].Text());
    return true;
}

void frmWOExtra::cmdSave_Click() {
    if (!cmdSave.Enabled) return;
    if (!SaveExtraRec()) return;
    OkPressed = true;
    Changed = false;
    Hide();
}

void frmWOExtra::cmdCancel_Click() {
    // Asked only after a change, with No as the default button, so a hasty Enter keeps the
    // entries.
    if (Changed && ui::MsgBox("Discard Changes?", ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, Name) != ui::vbYes)
        return;
    OkPressed = false;
    // The form is hidden and not unloaded, so the caller can still read OkPressed.
    Hide();
}

void frmWOExtra::cmdReset_Click() {
    // The button's key also works while it is disabled, so the handler has to check for itself.
    if (!cmdReset.Enabled) return;
    ShowExtraRec();
    Vendor.SetFocus();
}

void frmWOExtra::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    if (UnloadMode != ui::vbFormControlMenu) return;
    // The close box counts as Cancel.
    Cancel = true;
    cmdCancel_Click();
}

} // namespace workorders
