// payroll/frmEmpPRInfo.h -- each employee's pay set-up: wage, salary or commission with
// their periods, the fixed deductions, additional withholding and the pay-stub choice.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace payroll {

// Lets the operator pick an employee, edit his pay figures and store them. A pick in EmpList fills
// the boxes from the employee's record; the first edit enables cmdSave and turns cmdCancel from
// Close into Cancel, and a save puts both back. While edits are pending, picking another employee
// or leaving the window asks first whether to discard them.
class frmEmpPRInfo : public ui::Form {
public:
    bool Changed = false;
    bool HaveEmployees = false;
    // Starts at -1, the ListIndex of a list with no row chosen, because row 0 is a real entry.
    int LastListIndex = -1;

    // The controls take this as their parent while the form is still being constructed. That works
    // because the ui::Form base is complete before the members are built, and it outlives them on
    // destruction.
    ui::Label lblEmpList{this, "lblEmpList"};
    ui::ComboBox EmpList{this, "EmpList"};
    ui::CheckBox Check1{this, "Check1"};
    ui::Label lblEmpAddr{this, "lblEmpAddr"};
    ui::TextBox EmpAddr{this, "EmpAddr"};
    ui::Label lblEmpCityStateZip{this, "lblEmpCityStateZip"};
    ui::TextBox EmpCityStateZip{this, "EmpCityStateZip"};
    ui::Label lblSocSecNum{this, "lblSocSecNum"};
    ui::TextBox SocSecNum{this, "SocSecNum"};
    ui::Label lblWage{this, "lblWage"};
    ui::TextBox Wage{this, "Wage"};
    ui::Label lblWagePeriod{this, "lblWagePeriod"};
    ui::ComboBox WagePeriod{this, "WagePeriod"};
    ui::Label lblSalary{this, "lblSalary"};
    ui::TextBox Salary{this, "Salary"};
    ui::Label lblSalaryPeriod{this, "lblSalaryPeriod"};
    ui::ComboBox SalaryPeriod{this, "SalaryPeriod"};
    ui::Label lblCommission{this, "lblCommission"};
    // Carries four decimals where the money boxes carry two: a stored 25000 shows as 2.5000, a
    // stored Wage of 1850 as 18.50.
    ui::TextBox Commission{this, "Commission"};
    ui::Label lblCommissionPeriod{this, "lblCommissionPeriod"};
    ui::ComboBox CommissionPeriod{this, "CommissionPeriod"};
    ui::Label lblInsurance{this, "lblInsurance"};
    ui::TextBox Insurance{this, "Insurance"};
    ui::Label lblSavings{this, "lblSavings"};
    ui::TextBox Savings{this, "Savings"};
    ui::Label lblUniform{this, "lblUniform"};
    ui::TextBox Uniform{this, "Uniform"};
    ui::Label lblOvertimeExempt{this, "lblOvertimeExempt"};
    ui::ComboBox OvertimeExempt{this, "OvertimeExempt"};
    ui::Label lblPrintSSN{this, "lblPrintSSN"};
    ui::ComboBox PrintSSN{this, "PrintSSN"};
    ui::Label lblAddlWithholding{this, "lblAddlWithholding"};
    ui::Label lblAddlFed{this, "lblAddlFed"};
    // The three additional amounts live in the database and not in the employee file, so they are
    // disabled when no database is open.
    ui::TextBox AddlFed{this, "AddlFed"};
    ui::Label lblAddlState{this, "lblAddlState"};
    ui::TextBox AddlState{this, "AddlState"};
    ui::Label lblAddlLocal{this, "lblAddlLocal"};
    ui::TextBox AddlLocal{this, "AddlLocal"};
    ui::CommandButton cmdPayroll{this, "cmdPayroll"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmEmpPRInfo();

    void SetChanged();
    void SetUnchanged();
    void cmdPayroll_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
    bool FillList();
    void EmpList_Click();
    void Check1_Click();
    void ShowEmployee(int32_t index);

    bool filling_ = false;
};

} // namespace payroll
