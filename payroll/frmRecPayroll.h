// payroll/frmRecPayroll.h -- recording one payroll for one employee at a time: the date,
// hours and this payroll's amounts, the calculation (Update), the save into the payroll
// file and the employee's chain, and the pay stub.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "common/DateBox.h"
#include "payroll/PayCalc.h"
#include "stores/Payroll.h"

namespace payroll {

// Takes an operator from picking an employee, through a date and hours, to a stored entry whose
// back link points at that employee's previous one. Picking prepares CurrPayroll; an update fills
// it from the boxes and shows the results; saving calculates first, so F10 works even when no box
// has been left since the last keystroke. After a save the selection and the boxes are emptied for
// the next employee. Until then, picking someone else or closing asks before the entry is dropped,
// and answering No puts the old selection back with its figures intact.
class frmRecPayroll : public ui::Form {
public:
    bool Changed = false;
    bool CloseConfirmed = false;
    int CurrentListIndex = -1;                 // the employee whose entry is prepared
    // Money is held in whole cents and hours in hundredths: 45 hours at 10.00 gives Hours 4500
    // and, with overtime, GrossPay 47500. An update refused because a figure is too large leaves
    // the earlier values here.
    Payroll::PayrollRec CurrPayroll;           // prepared on choosing, filled by Update
    // The row used for a payroll is also copied into the entry's PayTabRow, so an old entry can be
    // worked out again from its own row.
    std::vector<Payroll::PayTabRec> PayTab;    // the withholding table as the window opened
    std::array<int32_t, 3> KeptAdditional{};   // federal, state, local taken by the last Update

    // The captions share the name "Label1" and are told apart only by the number, 0 to 23, so a
    // new one needs a number of its own.
    ui::Label lblEmpList{this, "Label1", 0};
    ui::ListBox EmpList{this, "EmpList"};
    ui::CheckBox Check1{this, "Check1"};
    ui::TextBox EmpAddr{this, "EmpAddr"};
    ui::TextBox EmpCityStateZip{this, "EmpCityStateZip"};
    ui::TextBox Exemptions{this, "Exemptions"};
    ui::Label lblPayrollDate{this, "Label1", 1};
    ui::TextBox PayrollDate{this, "PayrollDate"};
    ui::Label lblPayrollType{this, "Label1", 2};
    ui::TextBox PayrollType{this, "PayrollType"};
    ui::Label lblPeriod{this, "Label1", 3};
    ui::TextBox Period{this, "Period"};
    ui::Label lblHoursWorked{this, "Label1", 4};
    ui::TextBox HoursWorked{this, "HoursWorked"};
    ui::Label lblHourlyRate{this, "Label1", 5};
    ui::TextBox HourlyRate{this, "HourlyRate"};
    ui::Label lblSalary{this, "Label1", 6};
    ui::TextBox Salary{this, "Salary"};
    ui::Label lblCommissionRate{this, "Label1", 7};
    ui::TextBox CommissionRate{this, "CommissionRate"};
    ui::Label lblCommissionOnAmount{this, "Label1", 8};
    ui::TextBox CommissionOnAmount{this, "CommissionOnAmount"};
    ui::Label lblGrossPay{this, "Label1", 9};
    ui::TextBox GrossPay{this, "GrossPay"};
    ui::Label lblFICADeduction{this, "Label1", 10};
    ui::TextBox FICADeduction{this, "FICADeduction"};
    ui::Label lblMedicareDeduction{this, "Label1", 11};
    ui::TextBox MedicareDeduction{this, "MedicareDeduction"};
    ui::Label lblFedWHDeduction{this, "Label1", 12};
    ui::TextBox FedWHDeduction{this, "FedWHDeduction"};
    ui::Label lblStateWHDeduction{this, "Label1", 13};
    ui::TextBox StateWHDeduction{this, "StateWHDeduction"};
    ui::Label lblLocalWHDeduction{this, "Label1", 14};
    ui::TextBox LocalWHDeduction{this, "LocalWHDeduction"};
    ui::Label lblStateIncomeTax{this, "Label1", 15};
    ui::TextBox StateIncomeTax{this, "StateIncomeTax"};
    ui::Label lblLocalIncomeTax{this, "Label1", 16};
    ui::TextBox LocalIncomeTax{this, "LocalIncomeTax"};
    ui::Label lblNetPay{this, "Label1", 17};
    ui::TextBox NetPay{this, "NetPay"};
    ui::Label lblAdditionalFederal{this, "Label1", 18};
    ui::TextBox AdditionalFederal{this, "AdditionalFederal"};
    ui::Label lblAdditionalState{this, "Label1", 19};
    ui::TextBox AdditionalState{this, "AdditionalState"};
    ui::Label lblAdditionalLocal{this, "Label1", 20};
    ui::TextBox AdditionalLocal{this, "AdditionalLocal"};
    ui::Label lblInsuranceDeduction{this, "Label1", 21};
    ui::TextBox InsuranceDeduction{this, "InsuranceDeduction"};
    ui::Label lblSavingsDeduction{this, "Label1", 22};
    ui::TextBox SavingsDeduction{this, "SavingsDeduction"};
    ui::Label lblUniformDeduction{this, "Label1", 23};
    ui::TextBox UniformDeduction{this, "UniformDeduction"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmRecPayroll();

    void cmdUpdate_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void EmpList_Click();
    void Check1_Click();
    void ChooseEmployee(int32_t index);
    void ClearBoxes();
    void MarkChanged();
    bool UpdatePay();
    int32_t ChosenIndex() const;
    PayBoxes Boxes() const;
    void PrintPayStub(int32_t& index, int32_t offset);

    // Bound to PayrollDate, so it must stay declared below that box: members are built in
    // declaration order and destroyed in reverse.
    common::DateBox date_{PayrollDate, "Payroll", "frmRecPayroll"};
    bool filling_ = false;     // boxes set by the window, not typed
    bool haveTable_ = true;
};

} // namespace payroll
