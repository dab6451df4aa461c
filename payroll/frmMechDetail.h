// payroll/frmMechDetail.h -- the parameters of the mechanic detail and payroll reports:
// one employee or all, a start and an end date, and the report's options. The dialog
// produces nothing itself: its caller reads the flags and controls after each showing and
// shows the same dialog again after each report until the operator cancels.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "common/DateBox.h"

namespace payroll {

class frmMechDetail : public ui::Form {
public:
    // Set when the dialog closes; at most one is true.
    bool PrintPressed = false;
    bool ViewPressed = false;
    bool CancelPressed = false;

    ui::Label lblEmpList{this, "lblEmpList"};
    ui::ComboBox EmpList{this, "EmpList"};        // " All" (item data -1), then EmployeeTable indexes
    ui::CheckBox Check1{this, "Check1"};
    ui::Label lblDateStart{this, "lblDateStart"};
    ui::TextBox DateStart{this, "DateStart"};
    ui::Label lblDateStop{this, "lblDateStop"};
    ui::TextBox DateStop{this, "DateStop"};
    ui::Frame fraShow{this, "fraShow"};
    ui::OptionButton optShowCust{this, "optShowCust"};
    ui::OptionButton optShowVeh{this, "optShowVeh"};
    ui::CheckBox chkIncludeProfit{this, "chkIncludeProfit"};
    ui::CheckBox chkSummaryOnly{this, "chkSummaryOnly"};   // the payroll report's caller shows it
    ui::CommandButton cmdView{this, "cmdView"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmMechDetail();

    // Whether the list fill at Load found employees; without any the dialog is never shown.
    bool HaveEmployees() const { return haveEmployees_; }

    void cmdView_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Unload(bool& Cancel) override;
    void Check1_Click();
    bool FillList();
    bool DatesPass();
    void Close(bool view, bool print);

    common::DateBox start_{DateStart, "Start", "frmMechDetail"};
    common::DateBox stop_{DateStop, "End", "frmMechDetail"};
    bool includeProfit_ = false;   // kept in the settings as "frmMechDetailIncludeProfit"
    bool showCust_ = true;         // "frmMechDetailShowCust"
    bool haveEmployees_ = false;
};

} // namespace payroll
