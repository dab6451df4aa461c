// workorders/editor/frmWOEdit.cpp -- the work-order editor's modes and life cycle.
#include "workorders/editor/frmWOEdit.h"

#include "common/Amounts.h"
#include "common/MainWindowLink.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/WindowState.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "common/QuorlixIni.h"
#include "common/SystemRecords.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "common/ProgramSettings.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/frmWOCopies.h"
#include "workorders/printing/WoPrint.h"
#include "workorders/printing/WoPrintFrame.h"
#include "workorders/editor/WoExtraRec.h"

namespace workorders {

using WorkOrders::CurrWo;

namespace {

// The button is a pointer to member, so one constant table serves whichever editor instance
// applies it through this.
struct ButtonLook {
    ui::CommandButton frmWOEdit::*Button;
    // Both count from 1; PlaceButtons takes 1 off before it multiplies.
    int Column, Row;
    const char* Caption;
    // Written as 0xRRGGBB: 0xFF8080 is red FF, green 80 and blue 80. The constructor shifts the
    // parts out for ui::RGB.
    int Rgb;
    const char* Tip;
};

// The constructor takes captions, tips and colours from this table and PlaceButtons the positions,
// so a button moves by changing its row here. Its click is wired separately, in the constructor's
// commands table.
constexpr ButtonLook Buttons[] = {
    {&frmWOEdit::OKButton, 1, 1, "OK", 0x00C000, "Save Changes <F10>"},
    {&frmWOEdit::CancelButton, 1, 2, "Cancel", 0xFF8080, "Discard Changes <Esc>"},
    {&frmWOEdit::cmdTotals, 1, 3, "Totals", 0x00FF00, "Workorder Totals <Ctrl+F10>"},
    {&frmWOEdit::cmdEdit, 2, 1, "Edit", 0x00C0C0, "Edit Current Item <F4>"},
    {&frmWOEdit::cmdCustomer, 2, 2, "Customer", 0xFF8000, "Edit Customer Info <Ctrl+F2>"},
    {&frmWOEdit::cmdVehicle, 2, 3, "Vehicle", 0xFFFF80, "Edit Vehicle Info <Ctrl+F3>"},
    {&frmWOEdit::cmdSParts, 3, 1, "Stock.Parts", 0xC0C0FF, "Add Stocked Part <F5>"},
    {&frmWOEdit::cmdNParts, 3, 2, "NonStk.Parts", 0x8080FF, "Add Non-Stocked Part <F3>"},
    {&frmWOEdit::cmdDelete, 3, 3, "Delete", 0xC0C0C0, "Delete Current Item <Del>"},
    {&frmWOEdit::cmdLabor, 4, 1, "Labor", 0xFFC0C0, "Add Labor Info <F6>"},
    {&frmWOEdit::cmdCannedLabor, 4, 2, "Can.Labor", 0xFFC0C0, "Canned Labor <Ctrl+F6>"},
    {&frmWOEdit::cmdPOParts, 4, 3, "P.O. Parts", 0xC0FFFF, "Pick Parts From P.O.s <Alt+F3>"},
    {&frmWOEdit::cmdNotes, 5, 1, "Notes", 0xFFFFC0, "Add Notes <F7>"},
    {&frmWOEdit::cmdCannedNotes, 5, 2, "Can.Notes", 0xFFFFC0, "Canned Notes <Ctrl+F7>"},
    {&frmWOEdit::cmdFollowups, 5, 3, "Followups", 0xE0E0E0, "Check/Take Followups <Ctrl+F4>"},
    {&frmWOEdit::cmdSublet, 6, 1, "Sublet", 0xC0FFC0, "Add Sublet <F8>"},
    {&frmWOEdit::cmdCannedChklst, 6, 2, "Can.Chklst", 0x80FF80, "Canned Checklist <Ctrl+F8>"},
    {&frmWOEdit::cmdInventory, 6, 3, "Inventory", 0xC0C0FF, "Inventory Lookup <Alt+F5>"},
    {&frmWOEdit::cmdCredit, 7, 1, "Credit", 0xC0FFFF, "Add Credit <F9>"},
    {&frmWOEdit::cmdToggleCost, 7, 2, "Toggle Cost", 0xFF80FF, "Toggle Cost <Alt+F4>"},
    {&frmWOEdit::cmdPOs, 7, 3, "P.O.s", 0x00FFFF, "Purchase Orders <Ctrl+F5>"},
    {&frmWOEdit::cmdWasteMisc, 8, 1, "Waste/Misc", 0xC0C0FF, "Add Waste/Misc Info <Alt+F8>"},
    {&frmWOEdit::cmdHistory, 8, 2, "History", 0xFFE0C0, "History Lookup <Ctrl+Alt+F6>"},
    {&frmWOEdit::cmdPrintWO, 8, 3, "Print W.O.", 0xFFFF00, "Print Workorder <Alt+F2>"},
};

// Callers deal with a missing date first: an opening date of 0 shows as Unknown, a closing date
// below 1 as blank.
std::string DateText(int32_t dayNumber) {
    return basic::Format(common::DateFromFile(dayNumber), "mm/dd/yyyy");
}

} // namespace

frmWOEdit* WoEditor = nullptr;

std::string PayMethodWord(int code) {
    // The test for a negative code must come before the cast, which would turn -1 into a huge
    // index.
    if (code < 0 || code >= static_cast<int>(WorkOrders::PayMethodNames.size())) return "0";
    return WorkOrders::PayMethodNames[static_cast<size_t>(code)];
}

// Sets up what does not depend on the order: captions, colours, fonts and handlers. The order's
// own data arrives with Form_Activate, and the flags of one edit are reset in Form_Load.
frmWOEdit::frmWOEdit() : ui::Form("frmWOEdit") {
    Caption = "Add/Edit Workorder";
    // The size of a first showing; later ones come back as the operator left them.
    SetWidth(9735);
    SetHeight(6180);
    Use(ui::SavedState | ui::GlobalKeys);

    const ui::Color labelColour = ui::RGB(0xFF, 0xC0, 0xC0);
    const std::pair<ui::Label*, const char*> labels[] = {
        {&Label12, "Name"},        {&Label13, "Spouse"},   {&Label14, "Address"},    {&Label16, "Phone(s)"},
        {&Label17, "Vehicle"},     {&Label1, "Workorder #"}, {&Label2, "Status"},    {&Label5, "Method"},
        {&Label7, "Total"},        {&Label15, "Tax"},      {&Label18, "Tax ID #"},   {&Label9, "Salesperson"},
        {&Label11, "Comment"},     {&Label3, "Type"},      {&Label4, "Date"},        {&Label6, "Done"},
        {&Label10, "Bal Due"},     {&Label8, "Pricing"}};
    for (const auto& [label, caption] : labels) {
        label->Caption = caption;
        label->BackColor = labelColour;
    }
    Frame1.BackColor = labelColour;
    Frame1.BorderStyle = 0;
    cmdEmail.Caption = "Email";
    cmdHelp.Caption = "Help";
    for (ui::CommandButton* b : {&cmdEmail, &cmdHelp}) b->Font.Name = "Arial";

    for (const ButtonLook& b : Buttons) {
        ui::CommandButton& button = this->*b.Button;
        button.Container = &Frame1;
        button.ApplyRole({.Caption = b.Caption, .ToolTipText = b.Tip, .Graphical = true,
                          .BackColor = ui::RGB(b.Rgb >> 16, b.Rgb >> 8, b.Rgb)});
        button.Font.Name = "Arial";
    }
    CancelButton.Cancel = true;
    // History's key is Alt+F6; the Ctrl+Alt+F6 of its tip is the window's (Form_KeyDown).
    cmdHistory.Key = ui::vbKeyF6;
    cmdHistory.KeyShift = ui::vbAltMask;

    cmdPrintWO.MouseUp = [this](int b, int s, float x, float y) { cmdPrintWO_MouseUp(b, s, x, y); };
    const std::pair<ui::CommandButton*, void (frmWOEdit::*)()> commands[] = {
        {&OKButton, &frmWOEdit::OKButton_Click},           {&CancelButton, &frmWOEdit::CancelButton_Click},
        {&cmdPrintWO, &frmWOEdit::cmdPrintWO_Click},
        {&cmdTotals, &frmWOEdit::cmdTotals_Click},         {&cmdEdit, &frmWOEdit::cmdEdit_Click},
        {&cmdCustomer, &frmWOEdit::cmdCustomer_Click},     {&cmdVehicle, &frmWOEdit::cmdVehicle_Click},
        {&cmdSParts, &frmWOEdit::cmdSParts_Click},         {&cmdNParts, &frmWOEdit::cmdNParts_Click},
        {&cmdDelete, &frmWOEdit::cmdDelete_Click},         {&cmdLabor, &frmWOEdit::cmdLabor_Click},
        {&cmdCannedLabor, &frmWOEdit::cmdCannedLabor_Click}, {&cmdPOParts, &frmWOEdit::cmdPOParts_Click},
        {&cmdNotes, &frmWOEdit::cmdNotes_Click},           {&cmdCannedNotes, &frmWOEdit::cmdCannedNotes_Click},
        {&cmdFollowups, &frmWOEdit::cmdFollowups_Click},   {&cmdSublet, &frmWOEdit::cmdSublet_Click},
        {&cmdCannedChklst, &frmWOEdit::cmdCannedChklst_Click}, {&cmdInventory, &frmWOEdit::cmdInventory_Click},
        {&cmdCredit, &frmWOEdit::cmdCredit_Click},         {&cmdToggleCost, &frmWOEdit::cmdToggleCost_Click},
        {&cmdPOs, &frmWOEdit::cmdPOs_Click},               {&cmdWasteMisc, &frmWOEdit::cmdWasteMisc_Click},
        {&cmdHistory, &frmWOEdit::cmdHistory_Click},       {&cmdEmail, &frmWOEdit::cmdEmail_Click},
        {&cmdHelp, &frmWOEdit::cmdHelp_Click},
    };
    // Each handler keeps its own copy of the member pointer, because the commands table is gone
    // once the constructor returns.
    for (const auto& [button, click] : commands) button->Click = [this, click = click] { (this->*click)(); };

    // These boxes only display CurrWo. They are locked because the next activation overwrites
    // their text from CurrWo, so typing here would be lost.
    for (ui::TextBox* box : {&custname, &spousename, &address, &citystatezip, &phonenumbers, &txtEmail, &yearmakemodel,
                             &engmiles, &licvin, &workorder_number, &status, &method, &total1, &wo_po_tax,
                             &tax_id_number, &salesperson, &paymentcomment, &workorder_type, &status_date, &done,
                             &total2, &pricing}) {
        box->Locked = true;
        box->Font.Name = "MS Sans Serif";
    }

    for (ui::ListBox* list : {&WoDetail, &WoDetailC}) list->Font.Name = "Courier New";
    // The editor starts in the plain view, with the cost list and its four figures hidden.
    WoDetailC.Visible = false;
    for (ui::Label* figure : {&lblCost, &lblPrice, &lblProfit, &lblMargin}) figure->Visible = false;
    WoDetail.DblClick = [this] { WoDetail_DblClick(); };
    WoDetailC.DblClick = [this] { WoDetailC_DblClick(); };
    WoDetail.MouseUp = [this](int b, int s, float x, float y) { WoDetail_MouseUp(b, s, x, y); };
    Frame1.MouseUp = [this](int b, int s, float x, float y) { Frame1_MouseUp(b, s, x, y); };
    Form_Resize();
}

// With a width of 1000, a height of 300 and a gap of 60, the button in column 3, row 2 goes to 2 *
// 1060 = 2120 across and 1 * 360 = 360 down.
void frmWOEdit::PlaceButtons(int width, int height, int gap) {
    for (const ButtonLook& b : Buttons)
        (this->*b.Button).Move((b.Column - 1) * (width + gap), (b.Row - 1) * (height + gap), width, height);
}

// Starts a fresh edit by clearing what the previous one left behind. ViewOnly and PrintOnly are
// left alone, since the caller sets them beforehand and the caption already depends on ViewOnly.
void frmWOEdit::Form_Load() {
    IsLoading = true;
    Changed = false;
    PartChangeCount = 0;
    AskToPrint = true;
    Caption = ViewOnly ? "View Workorder" : "Add/Edit Workorder";
    FirstActivation = true;
    IsLoading = false;
    InventoryCommitted = false;
    OrderSaved = false;
    // One blank record stays at index 0 while PartChangeCount is 0, so the size of the vector is
    // not the number of movements.
    PartChanges.assign(1, Inventory::PartChangeRec{});
    WoDetailC.Visible = false;
    WoDetail.Visible = true;
    Form_Resize();
}

// Because this also runs after each dialog closes, it must be repeatable: it fills every field
// again from CurrWo, and whatever belongs to the first showing alone hangs on FirstActivation.
void frmWOEdit::Form_Activate() {
    if (LoadedFontFactor != common::FontFactor) Form_Resize();
    // Coming back to the window withdraws an earlier acceptance; OKButton_Click sets the flag
    // again just before it hides the window.
    OkPressed = false;
    StatusChanged = false;
    workorder_number.SetText(common::SixDigits(CurrWo.WorkorderNumber));
    // PrintOnly is tested first, so a window with both flags set reports printing.
    const std::string verb = PrintOnly ? "Printing workorder " : ViewOnly ? "Viewing workorder " : "Modifying workorder ";
    common::SetStatus(verb + workorder_number.Text());

    std::string type = CurrWo.Type;
    // Only the displayed word changes; CurrWo.Type keeps its value.
    if (common::VavozVersion && basic::Trim(type) == "REPAIR") type = "INVOICE";
    workorder_type.SetText(type);
    status.SetText(CurrWo.Status);
    const std::string statusWord = basic::Trim(status.Text());
    // The locks come in two steps. An order that is neither OPEN nor PAID loses the line, customer
    // and vehicle commands here, but still takes notes and credits and can be left with OK. PAID
    // or ViewOnly loses those too in the next step. Buttons are only switched off here, not back
    // on.
    if (ViewOnly || statusWord != "OPEN") {
        for (ui::CommandButton* b : {&cmdEdit, &cmdCustomer, &cmdVehicle, &cmdDelete, &cmdSParts, &cmdNParts, &cmdLabor,
                                     &cmdCannedLabor, &cmdPOParts, &cmdFollowups, &cmdSublet, &cmdCannedChklst,
                                     &cmdWasteMisc})
            b->Enabled = false;
    }
    if (ViewOnly || statusWord == "PAID") {
        for (ui::CommandButton* b : {&cmdNotes, &cmdCannedNotes, &cmdCredit, &cmdHistory, &OKButton}) b->Enabled = false;
        CancelButton.Caption = "Close";
    }
    pricing.SetText(CurrWo.Pricing);
    paymentcomment.SetText(CurrWo.PaymentComment);
    ShowWoCustomer();
    ShowWoVehicle();
    const int32_t opened = CurrWo.Totals.Date[WorkOrders::DateOpen];
    // The stored 0 means no date and must not reach DateText.
    status_date.SetText(opened == 0 ? std::string("Unknown") : DateText(opened));
    method.SetText(PayMethodWord(CurrWo.Totals.PaymentMethod));
    const int32_t closed = CurrWo.Totals.Date[WorkOrders::DateClosed];
    done.SetText(closed < 1 ? std::string() : DateText(closed));
    ShowWoTotals();
    tax_id_number.SetText(common::TrimNull(CurrWo.Customer.TaxIDNumber));
    LoadWoDetailInfo();
    if (basic::UCase(statusWord) == "OPEN") {
        // Runs after the stored figures and the lines are shown, and without questions. An order
        // in another status keeps its stored totals.
        RecalcWoTotals(false);
        // Asked once per load; without the flag the check would come back after every dialog.
        if (FirstActivation && !ViewOnly) CheckFollowups();
    }
    FirstActivation = false;
}

// Lets a key obey the same rule as the mouse: a command disabled for this order does nothing.
void frmWOEdit::Press(ui::CommandButton& button) {
    if (button.Enabled) button.Click();
}

// The buttons' keys are their tips'; Ctrl+Alt+F6 runs History and goes on to the focused
// control as well, and Ctrl+T works the totals out again.
void frmWOEdit::Form_KeyDown(int& KeyCode, int Shift) {
    const bool ctrl = (Shift & ui::vbCtrlMask) != 0;
    const bool alt = (Shift & ui::vbAltMask) != 0;
    if (ctrl && alt && KeyCode == ui::vbKeyF6) {
        Press(cmdHistory);
    } else if (ctrl && !alt && KeyCode == 'T') {
        // Zeroing the code uses the key up, so the focused control does not act on it as well.
        KeyCode = 0;
        RecalcWoTotals(true);
    }
}

bool frmWOEdit::DiscardChanges() {
    // The second button is the default, so a stray Enter answers No and keeps the edit.
    return ui::MsgBox("Discard changes?", ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                      Name + ": Workorder Updated") == ui::vbYes;
}

void frmWOEdit::OKButton_Click() {
    if (!OKButton.Enabled || ViewOnly) return;
    // Brings the totals in line with the lines before the caller saves CurrWo.
    RecalcWoTotals(false);
    // The stock follows once the Workorders command has saved the order.
    OkPressed = true;
    // The window is hidden, not unloaded, so the caller can still read OkPressed and PartChanges.
    Hide();
}

void frmWOEdit::CancelButton_Click() {
    if (!CancelButton.Enabled) return;
    // A read-only showing has nothing to discard; OkPressed is already false from the activation.
    if (ViewOnly) {
        Hide();
        return;
    }
    // The question comes only when the line commands changed something. Answering No leaves the
    // window open with the edit intact.
    if (Changed && !DiscardChanges()) return;
    OkPressed = false;
    Hide();
}

void frmWOEdit::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    // Only the close box of the title bar asks. An unload from code passes straight through, since
    // the OK and Cancel paths have settled the matter by then.
    if (UnloadMode != ui::vbFormControlMenu) return;
    if (Changed && !DiscardChanges()) {
        Cancel = true;
        return;
    }
    OkPressed = false;
}

void frmWOEdit::cmdPrintWO_Click() {
    if (!cmdPrintWO.Enabled) return;
    const std::string copies = basic::Trim(common::GetProgramSetting("DefaultWoCopies", "-1"));
    // -1 stands for no count given. A setting of 3 gives 3 and 0 stays 0, while an empty text, -1
    // or 70000, which overflows CInt, falls back to the default_wo_copies of SysRec.
    int16_t n = -1;
    try {
        if (!copies.empty()) n = basic::CInt(basic::Val(copies));
    } catch (const basic::RuntimeError&) {
        // A count beyond 16 bits counts as none given.
    }
    workorders::WoCopies = n == -1 ? common::SysRec.default_wo_copies : n;
    // WoCopies is set before this point, so a printout without questions has its count too.
    // Declining returns before the printer is switched, leaving nothing to reset.
    if (AskToPrint && !AskPrintWo()) return;
    common::SelectInvoicePrinter();
    workorders::PrintWorkorder();
    common::ResetInvoicePrinter();
}

// False means the operator declined, and nothing is printed. The first question appears only after
// the totals command has completed in this showing; a plain press of the print button goes
// straight on to the copies.
bool frmWOEdit::AskPrintWo() {
    if (StatusChanged &&
        ui::MsgBox("Would you like to print this " + status.Text() + " workorder now?", ui::vbYesNo | ui::vbQuestion,
                   "Workorder Edit") != ui::vbYes)
        return false;
    // Header style 3 skips the copies dialog and prints with the count already in WoCopies.
    if (common::GetWOHeaderStyle() != 3 && !workorders::AskWoCopies()) return false;
    return true;
}

void frmWOEdit::cmdPrintWO_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    (void)X;
    (void)Y;
    if (Button == ui::vbRightButton) common::PopupMainMenu(*this);
}

// The range includes both ends: 4 and 6 cover three list lines, and equal values cover one.
int16_t WoDetailPos = 0;
int16_t WoDetailEnd = 0;
// Inside the methods of frmWOEdit the plain name means the private member of the same name; this
// variable has to be written workorders::WoItemIndex there.
int16_t WoItemIndex = -1;

} // namespace workorders
