// payroll/frmEmpMaint.h -- the employee maintenance window: employees listed, edited,
// created and renamed (through frmEmpNew) and deleted.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace payroll {

// Shows one employee at a time, the one picked in EmpList, and lets the operator edit that record
// in the boxes. An edit sets Changed, which enables cmdSave and turns the caption of cmdCancel
// from Close to Cancel; a save that succeeds clears it, and one that fails leaves it set. Picking
// another employee with edits pending asks first, and No keeps both the edits and the selection.
class frmEmpMaint : public ui::Form {
public:
    bool Changed = false;
    bool HaveEmployees = false;
    int LastListIndex = -1;

    ui::Label lblEmpList{this, "lblEmpList"};
    // Entry 0 is " None" once there are employees; without any, the list is empty. A list position
    // is not an employee index, since entries stand in name order and some employees may be left
    // out, so SelectedIndex goes by the item data.
    ui::ComboBox EmpList{this, "EmpList"};
    // On when the window opens, which leaves terminated employees out of the list; clearing it
    // lists everyone and selects " None" again.
    ui::CheckBox Check1{this, "Check1"};
    ui::Label lblEmpNumber{this, "lblEmpNumber"};
    ui::TextBox EmpNumber{this, "EmpNumber"};
    ui::Label lblSocSecNum{this, "lblSocSecNum"};
    ui::TextBox SocSecNum{this, "SocSecNum"};
    ui::Label lblEmpAddr{this, "lblEmpAddr"};
    ui::TextBox EmpAddr{this, "EmpAddr"};
    ui::Label lblEmpCity{this, "lblEmpCity"};
    ui::TextBox EmpCity{this, "EmpCity"};
    ui::Label lblEmpState{this, "lblEmpState"};
    ui::TextBox EmpState{this, "EmpState"};
    ui::Label lblEmpZip{this, "lblEmpZip"};
    ui::TextBox EmpZip{this, "EmpZip"};
    ui::Label lblEmpPhone{this, "lblEmpPhone"};
    ui::TextBox EmpPhone{this, "EmpPhone"};
    ui::Label lblMaritalStatus{this, "lblMaritalStatus"};
    ui::ComboBox MaritalStatus{this, "MaritalStatus"};
    ui::Label lblNumExemptions{this, "lblNumExemptions"};
    ui::TextBox NumExemptions{this, "NumExemptions"};
    ui::Label lblFICAExempt{this, "lblFICAExempt"};
    ui::ComboBox FICAExempt{this, "FICAExempt"};
    ui::Label lblDateHired{this, "lblDateHired"};
    ui::TextBox DateHired{this, "DateHired"};
    ui::Label lblDateTerminated{this, "lblDateTerminated"};
    ui::TextBox DateTerminated{this, "DateTerminated"};
    ui::CommandButton cmdNew{this, "cmdNew"};
    ui::CommandButton cmdRename{this, "cmdRename"};
    ui::CommandButton cmdDelete{this, "cmdDelete"};
    ui::CommandButton cmdPayroll{this, "cmdPayroll"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmEmpMaint();

    void SetChanged();
    void SetUnchanged();
    void cmdNew_Click();
    void cmdRename_Click();
    void cmdDelete_Click();
    void cmdPayroll_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void OpenSteps();
    bool FillList();
    void EmpList_Click();
    void Check1_Click();
    void ShowEmployee(int32_t index);
    void DateBox_Change(ui::TextBox& box);
    bool DateBoxOk(ui::TextBox& box);
    int32_t SelectedIndex() const;   // item data of the selected entry, -1 for none

    bool filling_ = false;
};

} // namespace payroll
