// payroll/frmEmpPRInfo.cpp -- the employee payroll set-up window.
#include "payroll/frmEmpPRInfo.h"

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/Database.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/MainWindowLink.h"
#include "common/modEmpList.h"
#include "payroll/EmpWindows.h"

namespace payroll {

// Builds everything that does not depend on data: captions, handlers, layout and the order in
// which Enter moves. The lists are filled in Form_Load. Handlers are attached here, before any
// filling, so code that sets a control has to raise filling_ or its own changes count as the
// operator's.
frmEmpPRInfo::frmEmpPRInfo() : ui::Form("frmEmpPRInfo") {
    Caption = "Employee Payroll Info";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(6510, 4890);
    Use(ui::StandardWindow);
    lblEmpList.Caption = "Employee";
    Check1.Caption = "Active Emp. Only";
    lblEmpAddr.Caption = "Address";
    lblEmpCityStateZip.Caption = "City/State/Zip";
    lblSocSecNum.Caption = "Social Security #";
    lblWage.Caption = "Wage ($/hour)";
    lblWagePeriod.Caption = "Wage Period";
    lblSalary.Caption = "Salary ($/period)";
    lblSalaryPeriod.Caption = "Salary Period";
    lblCommission.Caption = "Commission rate (%)";
    lblCommissionPeriod.Caption = "Commission Period";
    lblInsurance.Caption = "Insurance Deduction";
    lblSavings.Caption = "Savings Deduction";
    lblUniform.Caption = "Uniform Deduction";
    lblOvertimeExempt.Caption = "Overtime Exempt?";
    lblPrintSSN.Caption = "Print SSN on PayStub?";
    lblAddlWithholding.Caption = "Additional Withholding";
    lblAddlWithholding.Font.Bold = true;
    lblAddlFed.Caption = "Federal";
    lblAddlState.Caption = "State";
    lblAddlLocal.Caption = "Local";
    for (ui::ComboBox* c : {&EmpList, &WagePeriod, &SalaryPeriod, &CommissionPeriod, &OvertimeExempt, &PrintSSN}) {
        c->Style = 2;
        c->Font.Name = "Courier New";
    }
    // Sorting separates the position in the list from the index in EmployeeTable. The index
    // travels as the line's ItemData, and that is what the handlers use to find the employee.
    EmpList.Sorted = true;
    OvertimeExempt.ToolTipText = "If Yes, then overtime will not be calculated.";
    // These show the employee's address and number for reference; cmdSave_Click does not read them
    // back.
    for (ui::TextBox* b : {&EmpAddr, &EmpCityStateZip, &SocSecNum}) {
        b->Locked = true;
        b->TabStop = false;
        b->Font.Name = "Courier New";
    }
    for (ui::TextBox* b : {&Wage, &Salary, &Commission, &Insurance, &Savings, &Uniform, &AddlFed, &AddlState, &AddlLocal}) {
        b->Alignment = ui::vbRightJustify;
        // Twelve characters do not keep an amount within 32 bits: 999999999.99 fits the box but is
        // 99,999,999,999 cents. The range is checked when saving.
        b->MaxLength = 12;
        b->Font.Name = "Courier New";
        b->UseF1Empties();
        b->Change = [this] { SetChanged(); };
    }
    // EmpList is left out, since choosing an employee is not a change to the record; its Click is
    // set further down.
    for (ui::ComboBox* c : {&WagePeriod, &SalaryPeriod, &CommissionPeriod, &OvertimeExempt, &PrintSSN})
        c->Click = [this] { SetChanged(); };
    cmdPayroll.UseRole({.Caption = "PR Hist.", .ToolTipText = "View/Edit Payroll <F6>"}, [this] { cmdPayroll_Click(); });
    cmdSave.UseRole(common::SaveRole.WithTip("Save changes <F10>"), [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Close/Cancel <Esc>"), [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.CaptionWidth = 1500;
    lay.Row(lblEmpList, EmpList, 4500).Row(Check1, 2000);
    lay.Row(lblEmpAddr, EmpAddr, 4500).Row(lblEmpCityStateZip, EmpCityStateZip, 4500);
    lay.Row(lblSocSecNum, SocSecNum, 2000);
    lay.Space();
    lay.CaptionWidth = 1800;
    lay.Row(lblWage, Wage, 1400).Row(lblWagePeriod, WagePeriod, 1700);
    lay.Row(lblSalary, Salary, 1400).Row(lblSalaryPeriod, SalaryPeriod, 1700);
    lay.Row(lblCommission, Commission, 1400).Row(lblCommissionPeriod, CommissionPeriod, 1700);
    lay.Row(lblOvertimeExempt, OvertimeExempt, 900);
    lay.NextColumn();
    lay.CaptionWidth = 1950;
    lay.Row(lblInsurance, Insurance, 1400).Row(lblSavings, Savings, 1400).Row(lblUniform, Uniform, 1400);
    lay.Row(lblPrintSSN, PrintSSN, 900);
    lay.Wide(lblAddlWithholding, 3000);
    lay.Row(lblAddlFed, AddlFed, 1400).Row(lblAddlState, AddlState, 1400).Row(lblAddlLocal, AddlLocal, 1400);
    lay.Buttons({&cmdPayroll, &cmdSave, &cmdCancel});
    lay.Fit();

    EmpList.UseEnterMovesOn(&Wage);
    // Enter follows two paths. The first runs through the wage and withholding fields and returns
    // to Wage; the second runs through salary, commission and deductions and ends at EmpList, from
    // where Enter goes on to Wage.
    UseEnterMovesOn({&Wage, &WagePeriod, &OvertimeExempt, &PrintSSN, &AddlFed, &AddlState, &AddlLocal, &Wage});
    UseEnterMovesOn({&Salary, &SalaryPeriod, &Commission, &CommissionPeriod, &Insurance, &Savings, &Uniform, &EmpList});
    EmpList.Click = [this] { EmpList_Click(); };
    Check1.Click = [this] { Check1_Click(); };
}

// Fills the choice lists under filling_, then loads the employees and selects the first line.
// Setting Check1 would otherwise run Check1_Click and load the list too early.
void frmEmpPRInfo::Form_Load() {
    filling_ = true;
    Check1.SetValue(ui::vbChecked);
    for (ui::ComboBox* c : {&WagePeriod, &SalaryPeriod, &CommissionPeriod}) {
        c->Clear();
        // The position in these lists is the stored period code, 0 to 8. ShowEmployee and
        // cmdSave_Click convert by position alone, so the order must not change and the lists must
        // not be sorted.
        for (int code = 0; code <= 8; ++code) c->AddItem(common::PayPeriodNames[static_cast<size_t>(code)]);
    }
    for (ui::ComboBox* c : {&OvertimeExempt, &PrintSSN}) {
        c->Clear();
        // "No" has to come first: position 0 and 1 are the stored values.
        c->AddItem("No");
        c->AddItem("Yes");
    }
    filling_ = false;
    HaveEmployees = FillList();
    if (!HaveEmployees) return;   // the window closes itself when it is shown
    LastListIndex = -1;
    EmpList.SetListIndex(0);
    // The additional withholdings are kept in the database, so without one they cannot be typed.
    for (ui::TextBox* b : {&AddlFed, &AddlState, &AddlLocal}) b->Enabled = common::DbPresent;
    SetUnchanged();
}

// Form_Load can only note that there is no list to work with; the window is hidden here, once it
// is being shown.
void frmEmpPRInfo::Form_Activate() {
    if (!HaveEmployees) Hide();
}

// Passes Check1 along so the list follows "Active Emp. Only". A runtime error counts as having no
// employees, and both callers then end with the window hidden.
bool frmEmpPRInfo::FillList() {
    try {
        return common::LoadEmpList(EmpList, Check1, " None");
    } catch (const basic::RuntimeError&) {
        return false;   // the operator gave up on a held file
    }
}

// Setting a control from code raises the same events as typing, so nothing counts while filling_
// is up. Otherwise just showing an employee would enable Save and make closing ask about changes.
void frmEmpPRInfo::SetChanged() {
    if (filling_) return;
    Changed = true;
    cmdSave.Enabled = true;
    cmdCancel.Caption = "Cancel";
}

void frmEmpPRInfo::SetUnchanged() {
    Changed = false;
    cmdSave.Enabled = false;
    cmdCancel.Caption = "Close";
}

// ShowEmployee is handed over as the step that fills the fields. The form goes back to unchanged
// only when PickEmployee returns true; on false, Changed and the Save button stay as they are.
void frmEmpPRInfo::EmpList_Click() {
    if (PickEmployee(EmpList, LastListIndex, Changed, Name, [this](int32_t index) { ShowEmployee(index); })) SetUnchanged();
}

// Index is a position in EmployeeTable; a negative one, as " None" has, or one past the end blanks
// the fields. Leaves the changed state alone, which is up to the caller.
void frmEmpPRInfo::ShowEmployee(int32_t index) {
    filling_ = true;
    const bool none = index < 0 || static_cast<size_t>(index) >= common::EmployeeTable.size();
    if (none) {
        for (ui::TextBox* b : {&EmpAddr, &EmpCityStateZip, &SocSecNum, &Wage, &Salary, &Commission, &Insurance,
                               &Savings, &Uniform, &AddlFed, &AddlState, &AddlLocal})
            b->SetText("");
        for (ui::ComboBox* c : {&WagePeriod, &SalaryPeriod, &CommissionPeriod, &OvertimeExempt}) c->SetListIndex(-1);
        PrintSSN.SetListIndex(0);
    } else {
        using common::TrimNull;
        const size_t i = static_cast<size_t>(index);
        const common::EmployeeRec& e = common::EmployeeTable[i];
        // The extras table may be shorter than the employee table; an employee beyond its end
        // shows default extras. cmdSave_Click makes the room when there is something to store.
        const common::EmpExtras x = i < common::EmpExtrasTable.size() ? common::EmpExtrasTable[i] : common::EmpExtras{};
        const common::EmpPayInfoRec& p = e.PayInfo;
        EmpAddr.SetText(TrimNull(e.EmpAddr));
        EmpCityStateZip.SetText(TrimNull(e.EmpCity) + ", " + TrimNull(e.EmpState) + " " + TrimNull(e.EmpZip));
        SocSecNum.SetText(TrimNull(e.SocSecNum));
        Wage.SetText(common::CentsText(p.Wage));
        Salary.SetText(common::CentsText(p.Salary));
        // The commission rate is stored in ten-thousandths of a percent, so 52500 shows as 5.2500;
        // the other amounts are cents.
        Commission.SetText(basic::Format(p.Commission / 10000.0, "0.0000"));
        Insurance.SetText(common::CentsText(p.Insurance));
        Savings.SetText(common::CentsText(p.Savings));
        Uniform.SetText(common::CentsText(p.Uniform));
        AddlFed.SetText(common::CentsText(x.AdditionalFederal));
        AddlState.SetText(common::CentsText(x.AdditionalState));
        AddlLocal.SetText(common::CentsText(x.AdditionalLocal));
        // A code the lists do not hold shows no choice, and stays as stored unless one is made.
        WagePeriod.SetListIndex(p.WagePeriod <= 8 ? p.WagePeriod : -1);
        SalaryPeriod.SetListIndex(p.SalaryPeriod <= 8 ? p.SalaryPeriod : -1);
        CommissionPeriod.SetListIndex(p.CommissionPeriod <= 8 ? p.CommissionPeriod : -1);
        OvertimeExempt.SetListIndex(p.OvertimeExempt <= 1 ? p.OvertimeExempt : -1);
        PrintSSN.SetListIndex(x.PrintSSN ? 1 : 0);
    }
    filling_ = false;
}

// Works in two stages: the nine amounts are converted and checked first, and only then is the
// record in the table touched. One amount too large thus leaves the employee's record in memory as
// it was.
void frmEmpPRInfo::cmdSave_Click() {
    if (!Changed) return;
    const int pos = EmpList.ListIndex();
    // No selection and " None" both end up as -1 and are refused below.
    const int32_t i = pos < 0 ? -1 : EmpList.ItemData(pos);
    if (i < 0 || static_cast<size_t>(i) >= common::EmployeeTable.size()) {
        ui::MsgBox("No employee selected.", ui::vbExclamation, Caption);
        return;
    }
    // The order matters, as the values are taken out by position further down: 0 to 5 go to the
    // pay record, 6 to 8 to the extras. "15.50" with scale 100 becomes 1550.
    struct Typed {
        ui::TextBox* box;
        ui::Label* label;
        double scale;
        int32_t value = 0;
    } typed[] = {{&Wage, &lblWage, 100},           {&Salary, &lblSalary, 100},     {&Commission, &lblCommission, 10000},
                 {&Insurance, &lblInsurance, 100}, {&Savings, &lblSavings, 100},   {&Uniform, &lblUniform, 100},
                 {&AddlFed, &lblAddlFed, 100},     {&AddlState, &lblAddlState, 100}, {&AddlLocal, &lblAddlLocal, 100}};
    for (Typed& t : typed)
        if (!ScaledAmount(t.box->Text(), t.scale, t.value)) {
            ui::MsgBox("The amount of \"" + t.label->Caption + "\" is too large to be stored.", ui::vbExclamation, Caption);
            // The withholding boxes are disabled without a database, and focus is not put on a
            // disabled box.
            if (t.box->Enabled) t.box->SetFocus();
            return;
        }
    Hourglass wait;
    common::EmployeeRec& e = common::EmployeeTable[static_cast<size_t>(i)];
    common::EmpPayInfoRec& p = e.PayInfo;
    p.Wage = typed[0].value;
    p.Salary = typed[1].value;
    p.Commission = typed[2].value;
    p.Insurance = typed[3].value;
    p.Savings = typed[4].value;
    p.Uniform = typed[5].value;
    // Keeps a stored code that the lists cannot show: a 12 appears as no choice, ListIndex is -1,
    // and 12 is written back.
    const auto chosen = [](const ui::ComboBox& c, uint8_t stored) {
        return c.ListIndex() < 0 ? stored : static_cast<uint8_t>(c.ListIndex());
    };
    p.WagePeriod = chosen(WagePeriod, p.WagePeriod);
    p.SalaryPeriod = chosen(SalaryPeriod, p.SalaryPeriod);
    p.CommissionPeriod = chosen(CommissionPeriod, p.CommissionPeriod);
    p.OvertimeExempt = chosen(OvertimeExempt, p.OvertimeExempt);
    // Grown before the reference below is taken, because a resize can move the elements.
    if (common::EmpExtrasTable.size() <= static_cast<size_t>(i)) common::EmpExtrasTable.resize(static_cast<size_t>(i) + 1);
    common::EmpExtras& x = common::EmpExtrasTable[static_cast<size_t>(i)];
    x.AdditionalFederal = typed[6].value;
    x.AdditionalState = typed[7].value;
    x.AdditionalLocal = typed[8].value;
    x.PrintSSN = PrintSSN.ListIndex() >= 0 && PrintSSN.List(PrintSSN.ListIndex()) == "Yes";
    // On failure SetUnchanged is not reached, so Save stays enabled and closing still asks.
    if (common::SaveEmployee(i) != common::EmpWrite::Saved) {
        ui::MsgBox("The payroll information was not saved.", ui::vbExclamation, Caption);
        return;
    }
    SetUnchanged();
}

void frmEmpPRInfo::cmdPayroll_Click() {
    const int pos = EmpList.ListIndex();
    if (pos < 1) {
        ui::MsgBox("No employee selected.", ui::vbExclamation, Caption);
        return;
    }
    if (EmpList.ItemData(pos) == -1) {
        ui::MsgBox("Must select an employee first.", ui::vbExclamation, Caption);
        return;
    }
    ShowPayrollHistory(EmpList.ItemData(pos));
    // The window may no longer be showing when the history closes, and then it must not be given
    // the focus.
    if (Visible()) EmpList.SetFocus();
}

// Reloads the list for the new filter and starts again at " None". The filling_ test keeps
// Form_Load's own setting of the box from coming through here.
void frmEmpPRInfo::Check1_Click() {
    if (filling_) return;
    if (Changed && !DiscardChanges(Name)) return;
    HaveEmployees = FillList();
    if (!HaveEmployees) {
        Hide();
        return;
    }
    LastListIndex = -1;
    // Cleared before the selection below, which runs EmpList_Click: the operator has already
    // agreed to drop the changes and should not be taken through that again.
    Changed = false;
    EmpList.SetListIndex(0);
    SetUnchanged();
}

void frmEmpPRInfo::cmdCancel_Click() {
    if (Changed && !DiscardChanges(Name)) return;
    Hide();
}

} // namespace payroll
