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

constexpr const char* FormName = "frmDailySales2";

} // namespace

frmDailySales2::frmDailySales2() : ui::Form(FormName) {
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
    cmdPrint.UseRole(common::PrintRole, [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Close <Esc>"), [this] { cmdCancel_Click(); });
    cmdPrint.MouseUp = [this](int button, int, float x, float y) {
        if (button == ui::vbRightButton) common::PopupMainMenu(*this, cmdPrint.Left + x, cmdPrint.Top + y);
    };

    ui::Layout lay(*this);
    lay.CaptionWidth = 1000;
    lay.Row(Label1[0], txtDateStart, 1335).Row(Label1[1], txtDateEnd, 1335);
    lay.NextColumn().Wide(cbIncSales, 1815).Wide(cbIncRepairs, 1815);
    lay.NextColumn().Wide(cbShowCust, 2400).Wide(cbSummOnly, 2400);
    lay.NextColumn().Row(Label1[2], lovSales, 1815);
    lay.Across({&cmdUpdate, &cmdPrint, &cmdCancel});
    listTop_ = lay.Bottom() + 60;
    List1.Move(120, listTop_, 11640, 3210);
    ProgressBar1.Move(120, listTop_ + 3300, 5700, 255);
    ProgressBar2.Move(6060, listTop_ + 3300, 5700, 255);
    SetScaleWidth(std::max(11880, lay.Right() + 120));
    SetScaleHeight(listTop_ + 3705);

    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cbIncSales, &cbIncRepairs, &txtDateStart, &txtDateEnd,
                                                              &cbShowCust, &cbSummOnly, &lovSales, &cmdUpdate,
                                                              &cmdPrint, &cmdCancel, &List1})
        c->TabIndex = tab++;

    List1.DblClick = [this] { List1_DblClick(); };
    for (ui::TextBox* box : {&txtDateStart, &txtDateEnd}) {
        box->Change = [this, box] {
            StarMeansToday(*box);
            cmdPrint.Enabled = false;
        };
        box->Validate = [box](bool& Cancel) { Cancel = !CheckDateBox(*box); };
    }
    UseF1Empties({&txtDateStart, &txtDateEnd});
    UseEnterMovesOn({&cbIncSales, &cbIncRepairs, &txtDateStart, &txtDateEnd, &cbShowCust, &cbSummOnly, &cbIncSales});
    cbIncSales.Click = [this] { cbIncSales_Click(); };
    cbIncSales.KeyPress = [this](int&) { cbIncSales_Click(); };
}

// ---- opening and closing ---------------------------------------------------------------------

SalesChoiceBoxes frmDailySales2::Choices() {
    return {txtDateStart, txtDateEnd, cbShowCust, cbSummOnly, cbIncSales, cbIncRepairs, lovSales};
}

void frmDailySales2::Form_Load() {
    LoadSalesChoices(Choices(), FormName);
    cmdUpdate.Enabled = true;
    cmdCancel.Enabled = true;
    cmdPrint.Enabled = false;
    List1.Clear();
}

void frmDailySales2::Form_Unload(bool& Cancel) {
    (void)Cancel;
    SaveSalesChoices(Choices(), FormName);
}

void frmDailySales2::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    const int w = Width(), h = Height();
    List1.Move(120, listTop_, std::max(0, w - 360), std::max(0, h - 1860));
    const int barWidth = std::max(0, w / 2 - 240);
    ProgressBar1.Move(ProgressBar1.Left, h - 750, barWidth, ProgressBar1.Height);
    ProgressBar2.Move(w - barWidth - 240, h - 750, barWidth, ProgressBar2.Height);
}

void frmDailySales2::cmdCancel_Click() { Hide(); }

// F10 (Update), Esc (Close) and the program's hot keys are taken before this.
void frmDailySales2::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode == ui::vbKeyF5) {
        // Prints what the list holds, also while Print is disabled.
        KeyCode = 0;
        cmdPrint_Click();
    }
}

void frmDailySales2::cbIncSales_Click() { lovSales.Enabled = cbIncSales.Value() == ui::vbChecked; }

// ---- the run ----------------------------------------------------------------------------------

void frmDailySales2::ShowRunFailure(const std::string& why) {
    MousePointer = ui::vbDefault;
    report_.Lines.clear();
    ui::MsgBox("The work-order files could not be read, so no report was made.\r\r" + why,
               ui::vbExclamation | ui::vbOKOnly, FormName);
}

void frmDailySales2::cmdUpdate_Click() {
    if (cbIncRepairs.Value() != ui::vbChecked && cbIncSales.Value() != ui::vbChecked) {
        ui::MsgBox("Must select either Sales, Repairs, or both.", ui::vbExclamation | ui::vbOKOnly, FormName);
        return;
    }
    if (!CheckDateBox(txtDateStart)) {
        ui::MsgBox("Start date is invalid!", ui::vbExclamation | ui::vbOKOnly, "Quorlix");
        return;
    }
    if (basic::Trim(txtDateEnd.Text()).empty()) txtDateEnd.SetText(TodayDateText());
    if (!CheckDateBox(txtDateEnd)) {
        ui::MsgBox("End date is invalid!", ui::vbExclamation | ui::vbOKOnly, "Quorlix");
        return;
    }
    List1.Clear();
    cmdPrint.Enabled = false;
    const DailySalesOptions options = SalesOptionsOf(Choices(), 1);

    MousePointer = ui::vbHourglass;
    ProgressBar2.SetValue(ProgressBar2.Min());
    try {
        RunDailySales2(report_, options, [this](int scan, int64_t position, int64_t length) {
            ShowScanProgress(scan == 0 ? ProgressBar1 : ProgressBar2, position, length);
        });
    } catch (const basic::RuntimeError& e) {
        // A report missing part of its files must not pass for a complete one.
        ShowRunFailure(e.what());
        return;
    }
    for (const std::string& line : report_.Lines) List1.AddItem(line);

    MousePointer = ui::vbDefault;
    cmdPrint.Enabled = true;
    if (Visible()) List1.SetFocus();
    common::SetListScrollWidth(List1, *this);
    // Only a line actually left out makes the report incomplete.
    if (report_.Dropped)
        ui::MsgBox("*** INCOMPLETE REPORT ***\r\rMaximum report lines exceeded.\rCurrent line count=" +
                       std::to_string(List1.ListCount()) + ".",
                   ui::vbExclamation | ui::vbOKOnly, Caption);
    if (!report_.UnknownMethods.empty()) {
        std::string codes;
        for (unsigned m : report_.UnknownMethods) codes += (codes.empty() ? "" : ", ") + std::to_string(m);
        ui::MsgBox("Some payments carry a payment method code this report does not know (" + codes +
                       "). They are counted in the totals but not in the Payment Method Breakdown.",
                   ui::vbExclamation | ui::vbOKOnly, Caption);
    }
}

// ---- printing and a listed order --------------------------------------------------------------

void frmDailySales2::cmdPrint_Click() {
    common::PrintOnReportPrinter(*this, FormName, [this] { PrintSalesReportLines(List1); });
}

void frmDailySales2::List1_DblClick() { ViewListedWorkOrder(*this, List1); }

void DailySales2ReportCmd() {
    frmDailySales2 f;
    f.Show(ui::vbModal);
    f.Unload();
}

} // namespace receivables
