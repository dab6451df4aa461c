// payroll/frmMechDetail.cpp -- the report parameters dialog.
#include "payroll/frmMechDetail.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "common/modEmpList.h"
#include "common/ProgramSettings.h"

namespace payroll {

namespace {
// Asks for an employee, two dates and the report options, and leaves the answer in three flags and
// the controls. Form_Load fills the list and reads the remembered options; Form_Activate prepares
// every showing by going back to the first list entry and clearing the flags. View and Print pass
// through DatesPass before Close sets a flag and hides the dialog, which keeps the controls
// readable for the caller. The options are written back when the dialog is unloaded, not after
// each pass.
constexpr const char* MechNoFileAccess = "Could not access employee master file!";

// The fallback serves twice: as the value for a missing setting and, compared with "True", as the
// result when CBool cannot convert the stored text. It therefore has to be spelled exactly "True"
// or "False".
bool Setting(const std::string& key, const char* fallback) {
    try {
        return basic::CBool(common::GetProgramSetting(key, fallback));
    } catch (const basic::RuntimeError&) {
        return std::string(fallback) == "True";   // a setting spoilt by hand reads as the default
    }
}
const char* TrueFalse(bool v) { return v ? "True" : "False"; }
} // namespace

frmMechDetail::frmMechDetail() : ui::Form("frmMechDetail") {
    Caption = "Mechanic Detail Report";
    UseOkCancelKeys(&cmdView, &cmdCancel);
    UseMinimumSize(5670, 2685);
    Use(ui::StandardWindow);
    MinButton = MaxButton = false;
    lblEmpList.Caption = "Employee";
    EmpList.Style = 2;
    // The leading space in " All" sorts it ahead of the names, which keeps it at index 0, where
    // Form_Activate and Check1_Click select it.
    EmpList.Sorted = true;
    EmpList.Font.Name = "Courier New";
    Check1.Caption = "Active Employees Only";
    lblDateStart.Caption = "Start Date";
    lblDateStop.Caption = "End Date";
    // Ten characters are the length of a full mm/dd/yyyy date.
    for (ui::TextBox* b : {&DateStart, &DateStop}) b->MaxLength = 10;
    fraShow.Caption = "Show:";
    optShowCust.Caption = "Customer";
    optShowVeh.Caption = "Vehicle";
    chkIncludeProfit.Caption = "Include Profit";
    chkSummaryOnly.Caption = "Summary Only";
    cmdView.UseRole({.Caption = "View", .ToolTipText = "View Report <F10>"}, [this] { cmdView_Click(); });
    cmdPrint.UseRole({.Caption = "Print", .ToolTipText = "Print Report <Ctrl+F10>"}, [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.CaptionWidth = 1000;
    lay.Row(lblEmpList, EmpList, 4200).Row(Check1, 2600);
    lay.Row(lblDateStart, DateStart, 1300).Row(lblDateStop, DateStop, 1300);
    lay.Options(fraShow, {&optShowCust, &optShowVeh}, true);
    lay.Across({&chkIncludeProfit, &chkSummaryOnly});
    lay.Buttons({&cmdView, &cmdPrint, &cmdCancel});
    lay.Fit();

    // With the two Wire calls below, Enter goes round in a ring: list, start date, end date and
    // back to the list.
    EmpList.UseEnterMovesOn(&DateStart);
    start_.Wire(&DateStop, {});
    stop_.Wire(&EmpList, {});
    // Set before Click is wired, so the preset does not start a list fill; Form_Load makes the
    // first one.
    Check1.SetValue(ui::vbChecked);   // checked when the window opens
    Check1.Click = [this] { Check1_Click(); };
    chkIncludeProfit.Click = [this] { includeProfit_ = chkIncludeProfit.Value() == ui::vbChecked; };
    optShowCust.Click = [this] { showCust_ = true; };
    optShowVeh.Click = [this] { showCust_ = false; };
    cmdPrint.MouseUp = [this](int Button, int, float, float) {
        if (Button == ui::vbRightButton) common::PopupMainMenu(*this);
    };
}

void frmMechDetail::Form_Load() {
    haveEmployees_ = FillList();
    if (!haveEmployees_) {
        ui::MsgBox(MechNoFileAccess, ui::vbExclamation, Name);
        // Loading does not stop here. The flag makes a failed load read as a cancel to a caller
        // that looks at the flags.
        CancelPressed = true;
    }
    includeProfit_ = Setting(Name + "IncludeProfit", "False");
    showCust_ = Setting(Name + "ShowCust", "True");
}

void frmMechDetail::Form_Activate() {
    // An empty list has no row 0 to select.
    if (EmpList.ListCount() > 0) EmpList.SetListIndex(0);
    PrintPressed = ViewPressed = CancelPressed = false;
    // The clicks below keep the remembered values as they are.
    const bool profit = includeProfit_, cust = showCust_;
    // Setting these controls can run the Click handlers, which write to the remembered fields:
    // choosing optShowVeh sets showCust_ to false. The copies are put back afterwards, so the
    // remembered choice does not depend on which handlers ran.
    chkIncludeProfit.SetValue(profit ? ui::vbChecked : ui::vbUnchecked);
    (cust ? optShowCust : optShowVeh).SetValue(true);
    includeProfit_ = profit;
    showCust_ = cust;
}

bool frmMechDetail::FillList() {
    try {
        return common::LoadEmpList(EmpList, Check1, " All");
    } catch (const basic::RuntimeError&) {
        return false;   // the operator gave up on a held employee file
    }
}

void frmMechDetail::Check1_Click() {
    // A change of the check box before the form is loaded must not fill the list.
    if (!Loaded()) return;
    if (FillList()) {
        // The refill replaces the rows, so the earlier choice is given up and " All" is selected
        // again.
        EmpList.SetListIndex(0);
        return;
    }
    ui::MsgBox(MechNoFileAccess, ui::vbExclamation, Name);
    Close(false, false);
}

// Empty boxes are tested first, so two missing dates give one message. The end date is checked
// after the start date has passed. The order of the two is not compared: 12/24/2026 to 02/03/2024
// is accepted.
bool frmMechDetail::DatesPass() {
    if (start_.Empty() || stop_.Empty()) {
        ui::MsgBox("Both Start and End dates are required.", ui::vbExclamation, Name);
        return false;
    }
    if (!start_.Check()) {
        ui::MsgBox("Start date is invalid!", ui::vbExclamation, Name);
        return false;
    }
    if (!stop_.Check()) {
        ui::MsgBox("End date is invalid!", ui::vbExclamation, Name);
        return false;
    }
    return true;
}

// Cancel is derived from the other two, so a close without view or print counts as a cancel. Hide
// leaves the form loaded, with its dates and options ready for the next showing.
void frmMechDetail::Close(bool view, bool print) {
    ViewPressed = view;
    PrintPressed = print;
    CancelPressed = !view && !print;
    Hide();
}

void frmMechDetail::cmdView_Click() {
    if (DatesPass()) Close(true, false);
}

void frmMechDetail::cmdPrint_Click() {
    if (DatesPass()) Close(false, true);
}

void frmMechDetail::cmdCancel_Click() { Close(false, false); }

void frmMechDetail::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    // The close box unloads without going through Close, so the flags are set here. An unload by
    // the caller's own code leaves the flags of the last pass alone.
    if (UnloadMode != ui::vbFormCode) {
        PrintPressed = ViewPressed = false;
        CancelPressed = true;
    }
}

void frmMechDetail::Form_Unload(bool& Cancel) {
    (void)Cancel;
    try {
        common::SaveProgramSetting(Name + "IncludeProfit", TrueFalse(chkIncludeProfit.Value() == ui::vbChecked));
        common::SaveProgramSetting(Name + "ShowCust", TrueFalse(optShowCust.Value()));
    } catch (const basic::RuntimeError&) {
        // A settings file that cannot be written costs only the presets of the next opening.
    }
}

} // namespace payroll
