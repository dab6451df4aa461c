// payroll/frmPayReport.h -- the payroll report window: the report of PayrollReport.h as
// fixed-width lines in a list, built once when the window is first activated, shown or
// printed on the Report printer ("<Page>" starts a page, "<Summary>" prints larger).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/PrintUtil.h"
#include "payroll/PayrollReport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace print {
class Printer;
}

namespace payroll {

class frmPayReport : public ui::Form {
public:
    // Set by the caller before the window loads.
    int32_t EmpIndex = 0;        // EmployeeTable index; -1 every employee
    std::string StartDate, StopDate;
    bool SummaryOnly = false;

    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdClose{this, "cmdClose"};
    ui::Label lblEmpName{this, "lblEmpName"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};   // employees done
    ui::ProgressBar ProgressBar2{this, "ProgressBar2"};   // place in the payroll file
    ui::ListBox List1{this, "List1"};

    frmPayReport();

    // Builds the report, the first time only (a later activation, after a dialog of the
    // pop-up menu, leaves the list as it is).
    void Form_Activate() override;
    // Prints the list and hides the window.
    void cmdPrint_Click();
    void cmdClose_Click();

    const PayrollReport& Report() const { return report_; }
    bool Built() const { return built_; }

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Resize() override;
    void BuildPayrollReport();

    PayrollReport report_;
    bool activated_ = false;
    bool built_ = false;
    bool cancel_ = false;
};

// A date text as the report takes it: the day number (0 when it is no date) and
// "mm/dd/yyyy".
int32_t ReportDay(const std::string& text);
std::string ReportDateText(const std::string& text);

// Sets a progress bar's range and value so that neither can leave the other invalid.
void SetProgress(ui::ProgressBar& bar, double max, double value);

// Prints a report window's list on the Report printer after a blank line, in the print
// font as `setUp` leaves it (common::PrintReportLines): a page break or a change of size that
// kindOf tells is not printed, and afterMarker(line) makes the change. A sheet that ends before
// the list's page does goes on under that page's first `headingLines` lines. A failure is told
// to the operator and nothing is sent; returns success.
bool PrintReportList(ui::Form& form, ui::ListBox& list, const std::function<void(print::Printer&)>& setUp,
                     const std::function<common::ListLine(const std::string&)>& kindOf,
                     const std::function<void(print::Printer&, const std::string&)>& afterMarker, int headingLines);

// The controls a payroll report window's build ends in, alike in each such window.
struct ReportWindowParts {
    ui::Form& form;
    ui::ListBox& list;
    ui::Label& name;
    ui::ProgressBar& first;
    ui::ProgressBar& second;
    ui::CommandButton& close;
    ui::CommandButton& print;
};
// The end of a report window's build: its lines listed and, unless it was cancelled (the
// window closed), the window widened to show the lines whole as far as the screen allows,
// the progress hidden, Close back and Print offered. True where the report
// was built whole.
bool ShowBuiltReport(const ReportWindowParts& w, const std::vector<std::string>& lines, bool cancelled);
// The same after a build that failed: the lines made so far listed, `message` told, no Print.
void ShowFailedReport(const ReportWindowParts& w, const std::vector<std::string>& lines, const std::string& message);

} // namespace payroll
