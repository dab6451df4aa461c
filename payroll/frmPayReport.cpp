// payroll/frmPayReport.cpp -- the payroll report window.
#include "payroll/frmPayReport.h"

#include <algorithm>
#include <cmath>

#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "payroll/Zelmprwh.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"

namespace payroll {

// Gives the file's day number for a typed date, or 0 when the text is no date; IsDate is asked
// first so that CDate never gets text it would raise an error on. The floor drops a time of day,
// so a serial of 36526.75 counts as day 36526.
int32_t ReportDay(const std::string& text) {
    if (!basic::IsDate(basic::Trim(text))) return 0;
    int32_t serial = static_cast<int32_t>(std::floor(basic::CDate(basic::Trim(text))));
    return common::DateToFile(serial);
}

// Unlike ReportDay, text that is no date comes back trimmed but otherwise as typed, so the caption
// still shows what was entered.
std::string ReportDateText(const std::string& text) {
    if (!basic::IsDate(basic::Trim(text))) return basic::Trim(text);
    return basic::Format(std::floor(basic::CDate(basic::Trim(text))), "mm/dd/yyyy");
}

// The order keeps the value inside the bar's range at each step. A bar at 80 of 100 that is to
// show 10 of 50 is first pulled down to 50, then gets its maximum of 50, then its value of 10.
void SetProgress(ui::ProgressBar& bar, double max, double value) {
    max = std::max(max, 1.0);   // an empty file would give a maximum below the minimum
    if (bar.Min() != 0) bar.SetMin(0);
    bar.SetValue(std::min(bar.Value(), max));
    bar.SetMax(max);
    bar.SetValue(std::clamp(value, 0.0, max));
}

// The lines go into the list even after a cancel, but then the function returns false with Print
// still disabled and the progress controls still showing.
bool ShowBuiltReport(const ReportWindowParts& w, const std::vector<std::string>& lines, bool cancelled) {
    for (const std::string& line : lines) w.list.AddItem(line);
    if (cancelled) return false;
    common::ShowListLinesWhole(w.list, w.form);
    w.name.Visible = w.first.Visible = w.second.Visible = false;
    w.close.Caption = "Close";
    w.print.Enabled = true;
    w.form.MousePointer = ui::vbDefault;
    return true;
}

// Shows the lines made before the error. Print is left as it was, disabled since Form_Activate, so
// a partial report cannot be printed.
void ShowFailedReport(const ReportWindowParts& w, const std::vector<std::string>& lines, const std::string& message) {
    for (const std::string& line : lines) w.list.AddItem(line);
    w.form.MousePointer = ui::vbDefault;
    ui::MsgBox(message, ui::vbExclamation, w.form.Name);
    w.close.Caption = "Close";
}

// Returns true only when the whole job was handed over. setUp runs after SetPrintFont so that its
// font settings are the last made, and afterMarker is called only for lines that kindOf does not
// class as Printed.
bool PrintReportList(ui::Form& form, ui::ListBox& list, const std::function<void(print::Printer&)>& setUp,
                     const std::function<common::ListLine(const std::string&)>& kindOf,
                     const std::function<void(print::Printer&, const std::string&)>& afterMarker, int headingLines) {
    form.MousePointer = ui::vbHourglass;
    common::SelectReportPrinter();
    try {
        common::SetPrintFont();
        print::Printer& p = print::CurrentPrinter();
        if (setUp) setUp(p);
        p.Print("");
        common::PrintReportLines(
            list.ListCount(), [&](int i) { return list.List(i); }, kindOf,
            [&](const std::string& line) {
                if (afterMarker && kindOf(line) != common::ListLine::Printed) afterMarker(p, line);
            },
            headingLines);
        p.JobTitle = form.Caption;
        p.EndDoc();
    } catch (const basic::RuntimeError& e) {
        // Drops the unfinished job, so that no part of the report is printed as if it were whole.
        print::CurrentPrinter().KillDoc();
        common::ResetReportPrinter();
        form.MousePointer = ui::vbDefault;
        ui::MsgBox(std::string("The report could not be printed.\r\n") + e.what(), ui::vbExclamation, form.Name);
        return false;
    }
    common::ResetReportPrinter();
    form.MousePointer = ui::vbDefault;
    return true;
}

frmPayReport::frmPayReport() : ui::Form("frmPayReport") {
    Use(ui::SavedState | ui::GlobalKeys);
    KeyPreview = true;
    UseMinimumSize(9870, 6090);
    SetWidth(13200);
    SetHeight(7200);
    cmdPrint.UseRole({.Caption = "Print", .ToolTipText = "Print Report <Ctrl+F10>"}, [this] { cmdPrint_Click(); });
    cmdClose.UseRole({.Caption = "Close", .ToolTipText = "Cancel <Esc>", .Cancel = true}, [this] { cmdClose_Click(); });
    // X and Y are measured from the button's corner, so its position is added to place the menu on
    // the form.
    cmdPrint.MouseUp = [this](int Button, int, float X, float Y) {
        if (Button == ui::vbRightButton) common::PopupMainMenu(*this, cmdPrint.Left + X, cmdPrint.Top + Y);
    };
    List1.Font.Name = "Courier New";
    List1.Font.Size = 8.25;
    cmdPrint.Move(120, 60, 1095, 375);
    cmdClose.Move(1320, 60, 1095, 375);
    lblEmpName.Move(2535, 120, 3300, 255);
    ProgressBar1.Move(5955, 100, 1800, 255);
    ProgressBar2.Move(7875, 100, 1800, 255);
    // This is the list's size at the minimum window: 9870 - 375 = 9495 wide and 6090 - 1185 = 4905
    // high. Form_Resize then fits it to the actual window.
    List1.Move(120, 540, 9495, 4905);
    Form_Resize();
}

void frmPayReport::Form_Load() {
    report_ = {};
    // An index below zero or past the table's end means all employees.
    const bool all = EmpIndex < 0 || static_cast<size_t>(EmpIndex) >= common::EmployeeTable.size();
    // The build later sets this bar to index + 1. One employee at index 4 gets a maximum of 5 and
    // fills the bar at once; ten employees get 11, and the last one brings it to 10.
    SetProgress(ProgressBar1, all ? static_cast<double>(common::EmployeeTable.size()) + 1 : EmpIndex + 1.0, 0);
    const std::string path = common::DataDir + Payroll::PayrollFileName;
    const int64_t length = files::FileExists(path) ? files::FileLen(path) : 0;
    SetProgress(ProgressBar2, static_cast<double>(length) + 1, 0);
    Caption = "Payroll Report: " + ReportDateText(StartDate) + "-" + ReportDateText(StopDate) + " " +
              (all ? std::string("All")
                   : common::TrimNull(common::EmployeeTable[static_cast<size_t>(EmpIndex)].EmpName));
    Payroll::TellIfRebuildInterrupted(Caption);
}

void frmPayReport::Form_Activate() {
    if (activated_) return;
    // Set before the build, because the build calls DoEvents and a second activation in the middle
    // of it must not start another.
    activated_ = true;
    Refresh();
    MousePointer = ui::vbArrowHourglass;
    cmdClose.Caption = "Cancel";
    cmdPrint.Enabled = false;   // a report half built is no report
    BuildPayrollReport();
}

void frmPayReport::BuildPayrollReport() {
    PayrollReport& r = report_;
    r.EmpIndex = EmpIndex;
    r.StartDay = ReportDay(StartDate);
    r.StopDay = ReportDay(StopDate);
    r.StartText = ReportDateText(StartDate);
    r.StopText = ReportDateText(StopDate);
    r.SummaryOnly = SummaryOnly;
    r.CompanyName = common::SysRec.company_name;
    r.CompanyState = CompanyState();
    cancel_ = false;
    // DoEvents lets a click on Cancel run cmdClose_Click in the middle of the build. The click
    // takes effect here, as the false returned to the build.
    r.EmployeeStarted = [this](const std::string& name, int32_t index) {
        lblEmpName.Caption = name;
        SetProgress(ProgressBar1, ProgressBar1.Max(), index + 1.0);
        ui::DoEvents();
        return !cancel_;
    };
    r.Progress = [this](int64_t offset, int64_t length) {
        // The maximum only grows: a file measured at 1000 bytes in Form_Load gives 1001, and a
        // length of 1200 reported here raises it to 1201.
        SetProgress(ProgressBar2, std::max(ProgressBar2.Max(), static_cast<double>(length) + 1),
                    static_cast<double>(offset));
    };
    List1.Clear();
    const ReportWindowParts parts{*this, List1, lblEmpName, ProgressBar1, ProgressBar2, cmdClose, cmdPrint};
    try {
        // Inside the try, so that a failure to load the extras is reported in the same way as a
        // failed build.
        r.Extras = LoadPayExtras();
        r.Build();
    } catch (const basic::RuntimeError& e) {
        ShowFailedReport(parts, r.Lines, std::string("The payroll report could not be made, so it is not complete.\r\n") + e.what());
        return;
    }
    built_ = ShowBuiltReport(parts, r.Lines, r.Cancelled || cancel_);
}

// Only hides the window: a build in progress still uses this form's members until it sees cancel_.
void frmPayReport::cmdClose_Click() {
    cancel_ = true;
    Hide();
}

void frmPayReport::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    // Closing the window by other means also stops a running build.
    cmdClose_Click();
}

void frmPayReport::cmdPrint_Click() {
    const bool printed = PrintReportList(
        *this, List1,
        [](print::Printer& p) {
            p.FontSize = 8;
            p.FontBold = true;
        },
        [](const std::string& line) {
            // rfind with position 0 tests only the start of the line, so a marker text further
            // along does not count.
            if (line.rfind(PayPageMarker, 0) == 0) return common::ListLine::PageBreak;
            return line.rfind(PaySummaryMarker, 0) == 0 ? common::ListLine::Hidden : common::ListLine::Printed;
        },
        [](print::Printer& p, const std::string& line) {
            // The type grows from 8 to 10 points at the summary marker and stays so for the lines
            // after it.
            if (line.rfind(PaySummaryMarker, 0) == 0) p.FontSize = 10;
        },
        PayHeadingLines);
    // After a failed print the window stays open with its list, so the operator can try again.
    if (printed) Hide();
}

void frmPayReport::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    // The lower limits keep the list from getting a tiny or negative size; a width of 2000 gives
    // 2055, not 1625.
    List1.Width = std::max(2055, Width() - 375);
    List1.Height = std::max(270, Height() - 1185);
    common::SetListScrollWidth(List1, *this);
}

} // namespace payroll
