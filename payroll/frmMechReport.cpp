// payroll/frmMechReport.cpp -- the mechanic detail report window.
#include "payroll/frmMechReport.h"

#include <algorithm>

#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "payroll/frmPayReport.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "workorders/list/frmWOList.h"

namespace payroll {

// Builds the mechanic detail report into a list and lets the operator print it or open an order
// from a line. Form_Load sets the caption and progress bars from the fields the caller filled in;
// the first Form_Activate then runs BuildReport, which passes those fields to MechReport and shows
// its lines. Events are served during the build, so Cancel can be clicked: cmdClose_Click sets
// cancel_, which the report polls. Closing and printing hide the window, and unloading it is left
// to the caller.
frmMechReport::frmMechReport() : ui::Form("frmMechReport") {
    Use(ui::SavedState | ui::GlobalKeys);
    KeyPreview = true;
    UseMinimumSize(2430, 1455);
    SetWidth(9870);
    SetHeight(6045);
    cmdPrint.UseRole({.Caption = "Print", .ToolTipText = "Print Report <Ctrl+F10>"}, [this] { cmdPrint_Click(); });
    // F10 without Ctrl closes the window too; Ctrl+F10 is Print's.
    cmdClose.UseRole(ui::ButtonRole{.Caption = "Close", .ToolTipText = "Cancel <Esc>", .Cancel = true}.WithKey(ui::vbKeyF10),
                     [this] { cmdClose_Click(); });
    cmdPrint.MouseUp = [this](int Button, int, float X, float Y) {
        if (Button == ui::vbRightButton) common::PopupMainMenu(*this, cmdPrint.Left + X, cmdPrint.Top + Y);
    };
    // The columns are lined up with spaces, so they need a font of fixed width.
    List1.Font.Name = "Courier New";
    List1.Font.Size = 8.25;
    List1.DblClick = [this] { List1_DblClick(); };
    cmdPrint.Move(120, 60, 1095, 375);
    cmdClose.Move(1320, 60, 1095, 375);
    lblEmpName.Move(2535, 120, 3000, 255);
    ProgressBar1.Move(5655, 100, 1900, 255);
    ProgressBar2.Move(7635, 100, 1900, 255);
    List1.Move(120, 540, 9495, 4860);
    Form_Resize();
}

void frmMechReport::Form_Load() {
    // Keeps Form_Resize from laying out the list while the form is being set up.
    loading_ = true;
    report_ = {};
    // An index outside the table counts as all employees. The negative test comes first, so the
    // cast to size_t never sees a negative number.
    const bool all = EmpIndex < 0 || static_cast<size_t>(EmpIndex) >= common::EmployeeTable.size();
    // A single employee's bar ends at his own position: index 2 gives a maximum of 3. With three
    // employees in the table, a report on all gets a maximum of 4.
    SetProgress(ProgressBar1, all ? static_cast<double>(common::EmployeeTable.size()) + 1 : EmpIndex + 1.0, 0);
    SetProgress(ProgressBar2, common::SysRec.next_workorder_number, 0);
    Caption = "Mechanic Detail: " + ReportDateText(StartDate) + "-" + ReportDateText(StopDate) + " " +
              (all ? std::string("All")
                   : basic::Trim(common::TrimNull(common::EmployeeTable[static_cast<size_t>(EmpIndex)].EmpName)));
    lblEmpName.Visible = ProgressBar1.Visible = ProgressBar2.Visible = ShowProgress;
    loading_ = false;
}

void frmMechReport::Form_Activate() {
    if (activated_) return;
    // Set before the build, because events served during it can activate the window again and
    // would otherwise start a second build inside the first.
    activated_ = true;
    Refresh();
    MousePointer = ui::vbArrowHourglass;
    cmdClose.Caption = "Cancel";
    cmdPrint.Enabled = false;   // a report half built is no report
    BuildReport();
}

void frmMechReport::BuildReport() {
    MechReport& r = report_;
    r.EmpIndex = EmpIndex;
    // The dates go over in two forms: day numbers for choosing orders and text for the headings.
    r.StartDay = ReportDay(StartDate);
    r.StopDay = ReportDay(StopDate);
    r.StartText = ReportDateText(StartDate);
    r.StopText = ReportDateText(StopDate);
    r.TodayText = basic::Format(static_cast<double>(os::Today()), "mm/dd/yyyy");
    r.IncludeProfit = IncludeProfit;
    r.ShowCust = ShowCust;
    r.CompanyName = common::SysRec.company_name;
    cancel_ = false;
    // The build runs on the window's own thread, so a click on Cancel is handled when ServeEvents
    // runs DoEvents. The next poll of this callback then sees the flag.
    r.CancelRequested = [this] { return cancel_; };
    r.ServeEvents = [] { ui::DoEvents(); };
    if (ShowProgress) {
        r.EmployeeStarted = [this](const std::string& name, int32_t index) {
            // An empty name moves the bar but leaves the last name standing.
            if (!name.empty()) lblEmpName.Caption = name;
            SetProgress(ProgressBar1, ProgressBar1.Max(), index + 1.0);
        };
        r.OrderSeen = [this](int32_t number) {
            // The maximum grows before the value is set, so an order numbered above
            // next_workorder_number still fits: with a maximum of 300, order 305 raises it to 305.
            SetProgress(ProgressBar2, std::max(ProgressBar2.Max(), static_cast<double>(number)), number);
        };
    }
    List1.Clear();
    const ReportWindowParts parts{*this, List1, lblEmpName, ProgressBar1, ProgressBar2, cmdClose, cmdPrint};
    try {
        r.Build();
    } catch (const basic::RuntimeError& e) {
        // The lines made before the error are still passed on for display with the message. built_
        // stays false, so Built() does not report an incomplete list as finished.
        ShowFailedReport(parts,
                         r.Lines, std::string("The mechanic detail report could not be made, so it is not complete.\r\n") + e.what());
        return;
    }
    built_ = ShowBuiltReport(parts, r.Lines, r.Cancelled);
}

void frmMechReport::cmdClose_Click() {
    // Hiding alone would not stop a running build. Because the form stays loaded, that build can
    // return into a window that still exists.
    cancel_ = true;
    Hide();
}

void frmMechReport::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    cmdClose_Click();
}

void frmMechReport::cmdPrint_Click() {
    const bool printed = PrintReportList(
        *this, List1, nullptr,
        [](const std::string& line) {
            // A starts-with test: rfind with position 0 looks at the start of the line and nowhere
            // else. Marker lines become page breaks and are not printed as text.
            return line.rfind(MechPageMarker, 0) == 0 ? common::ListLine::PageBreak : common::ListLine::Printed;
        },
        nullptr, MechHeadingLines);
    if (printed) Hide();
}

void frmMechReport::List1_DblClick() {
    const int at = List1.ListIndex();
    // No selected row gives 0, the same value that heading, dashes and totals lines give, so one
    // test below covers them all.
    const int32_t number = at < 0 ? 0 : MechLineNumber(List1.List(at));
    if (number == 0) return;
    MousePointer = ui::vbHourglass;
    workorders::FindAndViewWo(number, "GetOldWoRec()", "GetNewWoRec()");   // CurrWo is kept
    MousePointer = ui::vbDefault;
}

void frmMechReport::Form_Resize() {
    if (loading_ || WindowState() == ui::vbMinimized) return;
    // The floors are what the minimum window size leaves: 1455 - 1185 = 270 and 2430 - 375 = 2055.
    // They keep the list from getting a negative size. At the opening size the sums give 4860 and
    // 9495, as set in the constructor.
    List1.Height = std::max(270, Height() - 1185);
    List1.Width = std::max(2055, Width() - 375);
    common::SetListScrollWidth(List1, *this);
}

} // namespace payroll
