// receivables/frmDailySales2.cpp -- the second daily sales report window.
#include "receivables/frmDailySales2.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"

namespace receivables {

namespace {

// Runs the second daily sales report from a window of its own, with the same helpers as the first
// but its own option keys, layout and report type. An update checks the choices, clears the list,
// has RunDailySales2 fill report_ and shows the lines in List1; printing and opening an order then
// read the list. Warnings about dropped lines and unknown payment methods come last, when the
// report is already on show. Closing merely hides the window, and the command function that opened
// it unloads it, which stores the options.
constexpr const char* DailySales2FormName = "frmDailySales2";

} // namespace

frmDailySales2::frmDailySales2() : ui::Form(DailySales2FormName) {
    Caption = "Daily Sales Report II";
    // Fonts as designed: no font factor here.
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    UseMinimumSize(0, 0);
    UseOkCancelKeys(&cmdUpdate, &cmdCancel);

    Label1[0].Caption = "Start Date";
    Label1[1].Caption = "End Date";
    Label1[2].Caption = "Sales types";
    for (ui::TextBox* box : {&txtDateStart, &txtDateEnd}) {
        box->Font.Name = "Courier New";
        box->MaxLength = 10;
    }
    cbIncSales.Caption = "Include Sales";
    cbIncRepairs.Caption = "Include Repairs";
    cbSummOnly.Caption = "Summary Only";
    cbShowCust.Caption = "Show Customer's Name";
    lovSales.Style = 2;   // a drop-down list
    List1.Font.Name = "Courier New";
    List1.Font.Size = 8.25;

    cmdUpdate.UseRole(common::UpdateReportRole.WithTip("Update Report <F10>"), [this] { cmdUpdate_Click(); });
    // F5 prints what the list holds, also while Print is disabled.
    cmdPrint.UseRole(common::PrintRole.WithKeyWhileDisabled(), [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Close <Esc>"), [this] { cmdCancel_Click(); });
    cmdPrint.MouseUp = [this](int button, int, float x, float y) {
        // The coordinates are relative to the button, so its Left and Top turn them into a place
        // on the form.
        if (button == ui::vbRightButton) common::PopupMainMenu(*this, cmdPrint.Left + x, cmdPrint.Top + y);
    };

    ui::Layout lay(*this);
    lay.CaptionWidth = 1000;
    lay.Row(Label1[0], txtDateStart, 1335).Row(Label1[1], txtDateEnd, 1335);
    lay.NextColumn().Wide(cbIncSales, 1815).Wide(cbIncRepairs, 1815);
    lay.NextColumn().Wide(cbShowCust, 2400).Wide(cbSummOnly, 2400);
    lay.NextColumn().Row(Label1[2], lovSales, 1815);
    lay.Across({&cmdUpdate, &cmdPrint, &cmdCancel});
    // Everything below hangs on the foot of the laid-out rows. The list ends at listTop + 3210 and
    // the bars start 90 further down.
    const int listTop = lay.Bottom() + 60;
    List1.Move(120, listTop, 11640, 3210);
    ProgressBar1.Move(120, listTop + 3300, 5700, 255);
    // Both bars together span the list: the second ends at 6060 + 5700 = 11760, as the list does
    // at 120 + 11640.
    ProgressBar2.Move(6060, listTop + 3300, 5700, 255);
    // 11880 is the least width; it grows when the columns reach further right than 11760, keeping
    // a margin of 120.
    SetScaleWidth(std::max(11880, lay.Right() + 120));
    SetScaleHeight(listTop + 3705);

    TabOrder({&cbIncSales, &cbIncRepairs, &txtDateStart, &txtDateEnd, &cbShowCust, &cbSummOnly, &lovSales, &cmdUpdate,
              &cmdPrint, &cmdCancel, &List1});

    List1.DblClick = [this] { List1_DblClick(); };
    for (ui::TextBox* box : {&txtDateStart, &txtDateEnd}) {
        box->Change = [this, box] {
            StarMeansToday(*box);
            cmdPrint.Enabled = false;
        };
        // Setting Cancel keeps the focus in a box whose text is no date. No message is shown here;
        // those belong to the update.
        box->Validate = [box](bool& Cancel) { Cancel = !CheckDateBox(*box); };
    }
    UseF1Empties({&txtDateStart, &txtDateEnd});
    UseEnterMovesOn({&cbIncSales, &cbIncRepairs, &txtDateStart, &txtDateEnd, &cbShowCust, &cbSummOnly, &cbIncSales});
    cbIncSales.Click = [this] { cbIncSales_Click(); };
    cbIncSales.KeyPress = [this](int&) { cbIncSales_Click(); };
}

// ---- opening and closing ---------------------------------------------------------------------

SalesChoiceBoxes frmDailySales2::Choices() {
    // Matched by position, not by name, and the header declares the check boxes in another order.
    // Follow the order used here.
    return {txtDateStart, txtDateEnd, cbShowCust, cbSummOnly, cbIncSales, cbIncRepairs, lovSales,
            List1,        ProgressBar1, ProgressBar2, cmdPrint};
}

void frmDailySales2::Form_Load() {
    // The form name is the front part of each option's key, as in frmDailySales2ShowCust, which
    // keeps these options apart from the first window's.
    LoadSalesChoices(Choices(), DailySales2FormName);
    cmdUpdate.Enabled = true;
    cmdCancel.Enabled = true;
}

void frmDailySales2::Form_Unload(bool& Cancel) {
    (void)Cancel;
    SaveSalesChoices(Choices(), DailySales2FormName);
}

void frmDailySales2::Form_Resize() { PlaceListAndBars(*this, Choices()); }

void frmDailySales2::cmdCancel_Click() { Hide(); }

void frmDailySales2::cbIncSales_Click() { lovSales.Enabled = cbIncSales.Value() == ui::vbChecked; }

// ---- the run ----------------------------------------------------------------------------------

void frmDailySales2::cmdUpdate_Click() {
    if (cbIncRepairs.Value() != ui::vbChecked && cbIncSales.Value() != ui::vbChecked) {
        ui::MsgBox("Must select either Sales, Repairs, or both.", ui::vbExclamation | ui::vbOKOnly, DailySales2FormName);
        return;
    }
    // The start is checked before the end box is filled in, so a refused start date leaves an
    // empty end box empty. An empty start passes and reports from the first day.
    if (!CheckDateBox(txtDateStart)) {
        ui::MsgBox("Start date is invalid!", ui::vbExclamation | ui::vbOKOnly, "Quorlix");
        return;
    }
    // Trim makes a box holding only spaces count as empty, so it becomes today as well.
    if (basic::Trim(txtDateEnd.Text()).empty()) txtDateEnd.SetText(TodayDateText());
    if (!CheckDateBox(txtDateEnd)) {
        ui::MsgBox("End date is invalid!", ui::vbExclamation | ui::vbOKOnly, "Quorlix");
        return;
    }
    List1.Clear();
    // Stays off if the run fails. After a finished run it is on again through the helpers that are
    // given Choices().
    cmdPrint.Enabled = false;
    const DailySalesOptions options = SalesOptionsOf(Choices(), 1);

    MousePointer = ui::vbHourglass;
    ProgressBar2.SetValue(ProgressBar2.Min());
    try {
        RunDailySales2(report_, options, BarsProgress(Choices()));
    } catch (const basic::RuntimeError& e) {
        // A report missing part of its files must not pass for a complete one.
        report_.Lines.clear();
        ShowRunFailure(*this, DailySales2FormName, e.what());
        return;
    }
    ShowReportLines(*this, Choices(), report_.Lines);
    // Only a line actually left out makes the report incomplete.
    if (report_.Dropped) ShowLineLimitWarning(*this, Choices());
    if (!report_.UnknownMethods.empty()) {
        std::string codes;
        // The separator goes before every code but the first, so 13 and 200 become "13, 200".
        for (unsigned m : report_.UnknownMethods) codes += (codes.empty() ? "" : ", ") + std::to_string(m);
        ui::MsgBox("Some payments carry a payment method code this report does not know (" + codes +
                       "). They are counted in the totals but not in the Payment Method Breakdown.",
                   ui::vbExclamation | ui::vbOKOnly, Caption);
    }
}

// ---- printing and a listed order --------------------------------------------------------------

void frmDailySales2::cmdPrint_Click() {
    // Prints the lines in List1, not the boxes, so a date edited after the run does not alter the
    // printed range.
    common::PrintOnReportPrinter(*this, DailySales2FormName, [this] { PrintSalesReportLines(List1); });
}

void frmDailySales2::List1_DblClick() { ViewListedWorkOrder(*this, List1); }

void DailySales2ReportCmd() {
    frmDailySales2 f;
    f.Show(ui::vbModal);
    f.Unload();
}

} // namespace receivables
