// payroll/frmMechReport.h -- the mechanic detail report window: the report of MechReport.h
// as fixed-width lines in a list, built once when the window is first activated, shown or
// printed on the Report printer ("======" starts a page); a double-click on a detail line
// shows its work order read-only.
#pragma once

#include <cstdint>
#include <string>

#include "payroll/MechReport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace payroll {

class frmMechReport : public ui::Form {
public:
    // Set by the caller before the window loads.
    bool ShowProgress = false;
    int32_t EmpIndex = 0;        // EmployeeTable index; -1 every active employee
    std::string StartDate, StopDate;
    bool IncludeProfit = false;
    bool ShowCust = false;

    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdClose{this, "cmdClose"};
    ui::Label lblEmpName{this, "lblEmpName"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};   // employees
    ui::ProgressBar ProgressBar2{this, "ProgressBar2"};   // work-order numbers
    ui::ListBox List1{this, "List1"};

    frmMechReport();

    // Builds the report, the first time only (the activation after a double-click view,
    // or after a dialog of the pop-up menu, leaves the list as it is).
    void Form_Activate() override;
    // Prints the list and hides the window.
    void cmdPrint_Click();
    void cmdClose_Click();
    void List1_DblClick();

    const MechReport& Report() const { return report_; }
    bool Built() const { return built_; }

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Resize() override;
    void BuildReport();

    MechReport report_;
    bool activated_ = false;
    bool built_ = false;
    bool cancel_ = false;
    bool loading_ = false;
};

} // namespace payroll
