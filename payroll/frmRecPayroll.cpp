// payroll/frmRecPayroll.cpp -- the record-payroll window.
#include "payroll/frmRecPayroll.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/Database.h"
#include "common/DateBox.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "common/modEmpList.h"
#include "payroll/EmpWindows.h"
#include "payroll/PayStub.h"
#include "payroll/Zelmprwh.h"

namespace payroll {

namespace {

constexpr const char* RecCaption = "Record Payroll";

// How an amount box behaves when it is typed in, left and Entered.
enum class LeaveCheck { Beep, Silent, None };
// One row per typed amount box. The constructor binds the member pointers to its own window, so
// the table itself holds no controls. With a check of Beep or Silent, a text that is neither empty
// nor a number keeps the focus in the box, with or without a sound; None lets the operator leave
// whatever was typed.
struct AmountBox {
    ui::TextBox frmRecPayroll::*box;
    bool marksChanged;
    ui::TextBox frmRecPayroll::*next;
    LeaveCheck check;
    bool rawEmpty;      // the leaving check tests the text as typed (blanks are not empty)
    bool reformat;      // "0.00" on leaving
};
// The rows follow the path of the Enter key, each `next` being the box of the row below; the last
// one leads back to PayrollDate. A box added here has to be linked into that chain from the row
// before it.
const AmountBox AmountBoxes[] = {
    {&frmRecPayroll::HoursWorked, true, &frmRecPayroll::Salary, LeaveCheck::Beep, true, false},
    {&frmRecPayroll::Salary, false, &frmRecPayroll::CommissionOnAmount, LeaveCheck::Beep, false, false},
    {&frmRecPayroll::CommissionOnAmount, true, &frmRecPayroll::AdditionalFederal, LeaveCheck::Beep, false, true},
    {&frmRecPayroll::AdditionalFederal, true, &frmRecPayroll::AdditionalState, LeaveCheck::None, false, true},
    {&frmRecPayroll::AdditionalState, true, &frmRecPayroll::AdditionalLocal, LeaveCheck::None, false, true},
    {&frmRecPayroll::AdditionalLocal, true, &frmRecPayroll::InsuranceDeduction, LeaveCheck::None, false, true},
    {&frmRecPayroll::InsuranceDeduction, false, &frmRecPayroll::SavingsDeduction, LeaveCheck::Beep, false, false},
    {&frmRecPayroll::SavingsDeduction, false, &frmRecPayroll::UniformDeduction, LeaveCheck::Silent, true, false},
    {&frmRecPayroll::UniformDeduction, false, &frmRecPayroll::PayrollDate, LeaveCheck::Beep, false, false},
};

// Blanks alone count as empty, so "   " gives true where std::string::empty would give false.
bool EmptyText(const std::string& t) { return basic::Trim(t).empty(); }

} // namespace

frmRecPayroll::frmRecPayroll() : ui::Form("frmRecPayroll") {
    Caption = RecCaption;
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(6990, 6225);
    Use(ui::SavedState | ui::GlobalKeys);
    lblEmpList.Caption = "Employee";
    Check1.Caption = "Active Emp. Only";
    const std::pair<ui::Label*, const char*> captions[] = {
        {&lblPayrollDate, "Payroll Date"},
        {&lblPayrollType, "Payroll Type"},
        {&lblPeriod, "Period"},
        {&lblHoursWorked, "Hours Worked"},
        {&lblHourlyRate, "Hourly Rate"},
        {&lblSalary, "Salary"},
        {&lblCommissionRate, "Commission Rate (%)"},
        {&lblCommissionOnAmount, "Commission on amount"},
        {&lblGrossPay, "Gross Pay"},
        {&lblFICADeduction, "FICA Deduction"},
        {&lblMedicareDeduction, "Medicare Deduction"},
        {&lblFedWHDeduction, "Fed. W/H Deduction"},
        {&lblStateWHDeduction, "State W/H Deduction"},
        {&lblLocalWHDeduction, "Local W/H Deduction"},
        {&lblStateIncomeTax, "State Income Tax"},
        {&lblLocalIncomeTax, "Local Income Tax"},
        {&lblNetPay, "Net Pay"},
        {&lblAdditionalFederal, "Additional Federal"},
        {&lblAdditionalState, "Additional State"},
        {&lblAdditionalLocal, "Additional Local"},
        {&lblInsuranceDeduction, "Insurance Deduction"},
        {&lblSavingsDeduction, "Savings Deduction"},
        {&lblUniformDeduction, "Uniform Deduction"},
    };
    for (auto [label, text] : captions) label->Caption = text;
    EmpList.Font.Name = "Courier New";
    // Figures that are calculated or come from the employee's record: locked against typing and
    // left out of the Tab order, so that Tab visits just the boxes the operator fills in.
    for (ui::TextBox* b : {&EmpAddr, &EmpCityStateZip, &Exemptions, &PayrollType, &Period, &HourlyRate,
                           &CommissionRate, &GrossPay, &FICADeduction, &MedicareDeduction, &FedWHDeduction,
                           &StateWHDeduction, &LocalWHDeduction, &StateIncomeTax, &LocalIncomeTax, &NetPay}) {
        b->Locked = true;
        b->TabStop = false;
        b->Font.Bold = true;
    }
    for (ui::TextBox* b : {&HourlyRate, &CommissionRate, &GrossPay, &FICADeduction, &MedicareDeduction,
                           &FedWHDeduction, &StateWHDeduction, &LocalWHDeduction, &StateIncomeTax, &LocalIncomeTax,
                           &NetPay})
        b->Alignment = ui::vbRightJustify;
    for (ui::TextBox* b : {&AdditionalFederal, &AdditionalState, &AdditionalLocal})
        b->ToolTipText = "Additional flat dollar amount";
    cmdUpdate.UseRole({.Caption = "Update", .ToolTipText = "Calculate Payroll"}, [this] { cmdUpdate_Click(); });
    cmdSave.UseRole(common::SaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Cancel <Esc>"), [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.CaptionWidth = 1900;
    lay.Row(lblEmpList, EmpList, 4200, 1500).Row(Check1, 2000);
    lay.Row(EmpAddr, 4200).Row(EmpCityStateZip, 4200).Row(Exemptions, 4200);
    lay.Row(lblPayrollDate, PayrollDate, 1300).Row(lblPayrollType, PayrollType, 1300).Row(lblPeriod, Period, 1300);
    lay.Row(lblHoursWorked, HoursWorked, 1300).Row(lblHourlyRate, HourlyRate, 1300).Row(lblSalary, Salary, 1300);
    lay.Row(lblCommissionRate, CommissionRate, 1300).Row(lblCommissionOnAmount, CommissionOnAmount, 1300);
    lay.NextColumn();
    lay.CaptionWidth = 1800;
    for (auto [label, box] : std::initializer_list<std::pair<ui::Label*, ui::TextBox*>>{
             {&lblGrossPay, &GrossPay},
             {&lblFICADeduction, &FICADeduction},
             {&lblMedicareDeduction, &MedicareDeduction},
             {&lblFedWHDeduction, &FedWHDeduction},
             {&lblStateWHDeduction, &StateWHDeduction},
             {&lblLocalWHDeduction, &LocalWHDeduction},
             {&lblStateIncomeTax, &StateIncomeTax},
             {&lblLocalIncomeTax, &LocalIncomeTax},
             {&lblNetPay, &NetPay},
         })
        lay.Row(*label, *box, 1300);
    lay.Space();
    for (auto [label, box] : std::initializer_list<std::pair<ui::Label*, ui::TextBox*>>{
             {&lblAdditionalFederal, &AdditionalFederal},
             {&lblAdditionalState, &AdditionalState},
             {&lblAdditionalLocal, &AdditionalLocal},
             {&lblInsuranceDeduction, &InsuranceDeduction},
             {&lblSavingsDeduction, &SavingsDeduction},
             {&lblUniformDeduction, &UniformDeduction},
         })
        lay.Row(*label, *box, 1300);
    lay.Buttons({&cmdUpdate, &cmdSave, &cmdCancel});
    lay.Fit();

    EmpList.Click = [this] { EmpList_Click(); };
    EmpList.UseEnterMovesOn(&PayrollDate);
    Check1.Click = [this] { Check1_Click(); };
    date_.Wire(&HoursWorked, [this] { MarkChanged(); });
    // All behaviour of the amount boxes is attached here from the table. `box` and `next` refer to
    // members of the window, so the handlers may keep `box` by reference after the loop has moved
    // on; the row `a` is copied into those that need it.
    for (const AmountBox& a : AmountBoxes) {
        ui::TextBox& box = this->*a.box;
        ui::TextBox& next = this->*a.next;
        box.MaxLength = 12;
        box.Alignment = ui::vbRightJustify;
        box.UseF1Empties();
        box.GotFocus = [&box] { common::SelectAllText(box); };
        if (a.marksChanged)
            box.Change = [this] {
                if (!filling_) MarkChanged();
            };
        box.UseEnterMovesOn(&next, [&box] { return EmptyText(box.Text()) || basic::IsNumeric(box.Text()); });
        // Runs before the focus leaves. "12a" in Salary beeps and stays, in SavingsDeduction it
        // stays without a sound, and in AdditionalFederal it is let through.
        box.Validate = [&box, a](bool& Cancel) {
            if (a.check == LeaveCheck::None) return;
            // With rawEmpty two blanks are not empty, and as they are no number either, the box is
            // not left; without it the same two blanks pass as an empty box.
            const bool empty = a.rawEmpty ? box.Text().empty() : EmptyText(box.Text());
            if (empty || basic::IsNumeric(box.Text())) return;
            if (a.check == LeaveCheck::Beep) ui::Beep();
            Cancel = true;
        };
        // Leaving a filled box recalculates the whole pay, so the figures on the right follow the
        // typing without the Update button. An empty box is passed over, which lets the operator
        // move through blank boxes without a calculation.
        box.LostFocus = [this, &box, a] {
            if (EmptyText(box.Text())) return;
            int32_t cents = 0;
            // The text is rewritten only when it converts to whole cents: "12.5" becomes 1250 and
            // is shown as "12.50". A text that does not convert stays as typed.
            if (a.reformat && BoxScaled(box.Text(), 100, cents)) box.SetText(common::CentsText(cents));
            cmdUpdate_Click();
        };
    }
}

void frmRecPayroll::Form_Load() {
    try {
        common::LoadEmpList(EmpList, Check1, " None");
    } catch (const basic::RuntimeError&) {
        // the operator gave up on a held employee file: the list stays empty
    }
    // The list may be empty here, after a failed reading or with no employees, and then has no row
    // 0 to select.
    if (EmpList.ListCount() > 0) EmpList.SetListIndex(0);
    try {
        PayTab = Payroll::ReadPayTab();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string("The withholding table ") + Payroll::PayTabFileName + " could not be read.\r\n" + e.what(),
                   ui::vbExclamation, RecCaption);
        // Loading still runs to its end after this; Form_Activate reads the flag and hides the
        // window.
        haveTable_ = false;
    }
    cmdCancel.Caption = "Close";
    Changed = CloseConfirmed = false;
    // Nobody is chosen yet: with -1 here ChosenIndex returns -1, so UpdatePay only beeps and
    // cmdSave_Click refuses. Choosing an employee in the list sets it.
    CurrentListIndex = -1;
    lblSavingsDeduction.Caption =
        common::SysRec.tax_record.savings_is_401K == 1 ? "401K Deduction" : "Savings Deduction";
    // The additional amounts are not part of the payroll entry; cmdSave_Click stores them
    // separately through StorePayrollExtras. Without the database the operator cannot type any.
    for (ui::TextBox* b : {&AdditionalFederal, &AdditionalState, &AdditionalLocal}) b->Locked = !common::DbPresent;
    Payroll::TellIfRebuildInterrupted(RecCaption);
}

void frmRecPayroll::Form_Activate() {
    // Without the table every withholding would come out 0: nothing may be recorded.
    if (!haveTable_) Hide();
}

// Turns the chosen list position into an EmployeeTable index through the row's item data. Both
// steps are range checked, because the list can be refilled or emptied after the choice was made;
// -1 means no usable employee, and any other result may index the table directly.
int32_t frmRecPayroll::ChosenIndex() const {
    if (CurrentListIndex < 0 || CurrentListIndex >= EmpList.ListCount()) return -1;
    const int32_t i = EmpList.ItemData(CurrentListIndex);
    return i >= 0 && static_cast<size_t>(i) < common::EmployeeTable.size() ? i : -1;
}

// While filling_ is set the boxes are being written by the program, and such a change must not
// lead to a "Discard changes?" question.
void frmRecPayroll::MarkChanged() {
    if (!filling_) Changed = true;
}

// Leaves filling_ false whatever it was before, so a caller that still needs it set must set it
// again afterwards. CurrPayroll and CurrentListIndex are not touched.
void frmRecPayroll::ClearBoxes() {
    filling_ = true;
    for (ui::TextBox* b :
         {&EmpAddr, &EmpCityStateZip, &Exemptions, &PayrollDate, &PayrollType, &Period, &HoursWorked, &HourlyRate,
          &Salary, &CommissionRate, &CommissionOnAmount, &GrossPay, &FICADeduction, &MedicareDeduction,
          &FedWHDeduction, &StateWHDeduction, &LocalWHDeduction, &StateIncomeTax, &LocalIncomeTax, &NetPay,
          &AdditionalFederal, &AdditionalState, &AdditionalLocal, &InsuranceDeduction, &SavingsDeduction,
          &UniformDeduction})
        b->SetText("");
    filling_ = false;
}

// A choice passes three gates: a real position not set by the program itself, a row that carries
// an employee, and the operator's consent to drop unsaved changes. Only then is the position
// remembered and the employee loaded.
void frmRecPayroll::EmpList_Click() {
    const int pos = EmpList.ListIndex();
    if (pos < 0 || filling_) return;
    const int32_t index = EmpList.ItemData(pos);
    // A row with a negative item value carries no employee: the boxes are emptied and neither
    // Update nor Save is offered.
    if (index < 0) {
        ClearBoxes();
        cmdUpdate.Enabled = cmdSave.Enabled = false;
        return;
    }
    cmdUpdate.Enabled = cmdSave.Enabled = true;
    if (Changed && ui::MsgBox("Discard changes?", ui::vbYesNo | ui::vbQuestion, Name) == ui::vbNo) {
        // The old row is selected again under filling_, so that a Click raised by this selection
        // returns at once instead of asking the question a second time or reloading the employee
        // over the typed amounts.
        filling_ = true;
        EmpList.SetListIndex(CurrentListIndex);
        filling_ = false;
        return;
    }
    // Set only after the question, since a refusal needs the previous position to go back to.
    CurrentListIndex = pos;
    ChooseEmployee(index);
}

// Fills the boxes from the employee's record and starts a fresh CurrPayroll for them. The pay
// figures stay blank until UpdatePay calculates them. The index must lie within EmployeeTable, or
// at() throws.
void frmRecPayroll::ChooseEmployee(int32_t index) {
    using common::TrimNull;
    Changed = false;
    const size_t i = static_cast<size_t>(index);
    const common::EmployeeRec& e = common::EmployeeTable.at(i);
    const common::EmpPayInfoRec& p = e.PayInfo;
    // The extras table may be shorter than the employee table; an employee beyond its end gets a
    // default record.
    const common::EmpExtras x = i < common::EmpExtrasTable.size() ? common::EmpExtrasTable[i] : common::EmpExtras{};
    filling_ = true;
    EmpAddr.SetText(TrimNull(e.EmpAddr));
    EmpCityStateZip.SetText(TrimNull(e.EmpCity) + ", " + TrimNull(e.EmpState) + " " + TrimNull(e.EmpZip));
    Exemptions.SetText(basic::Format(p.NumExemptions, "0") + " Exemptions, " +
                       (p.MaritalStatus != 0 ? "Married" : "Single") + (p.FICAExempt == 1 ? ", FICA Exempt" : ""));
    PayrollDate.SetText("");
    // The first period code that is not 0 decides the type, in this order. With SalaryPeriod 1 and
    // WagePeriod 2 the employee is shown as "Salary" with period 1; only with the first two at 0
    // does it become "Hourly" with period 2. With all three at 0 both boxes stay blank and period
    // is 0.
    const std::pair<uint8_t, const char*> types[] = {
        {p.SalaryPeriod, "Salary"}, {p.CommissionPeriod, "Commission"}, {p.WagePeriod, "Hourly"}};
    uint8_t period = 0;
    PayrollType.SetText("");
    Period.SetText("");
    for (auto [code, word] : types) {
        if (code == 0) continue;
        period = code;
        PayrollType.SetText(word);
        // Codes above 9 share the name at 9, which keeps the index inside the names used here,
        // while the entry keeps the code itself: 12 shows name 9 but goes into PayPeriod as 12.
        Period.SetText(common::PayPeriodNames[code <= 9 ? code : 9]);
        break;
    }
    HoursWorked.SetText("");
    HourlyRate.SetText(common::CentsText(p.Wage));
    Salary.SetText(common::CentsText(p.Salary));
    // The rate is held in ten-thousandths of a percent: 62500 is shown as "6.2500".
    CommissionRate.SetText(basic::Format(p.Commission / 10000.0, "0.0000"));
    CommissionOnAmount.SetText(common::CentsText(p.CommissionOnAmount));
    for (ui::TextBox* b : {&GrossPay, &NetPay, &FICADeduction, &MedicareDeduction, &FedWHDeduction, &StateWHDeduction,
                           &LocalWHDeduction, &StateIncomeTax, &LocalIncomeTax})
        b->SetText("");
    AdditionalFederal.SetText(common::CentsText(x.AdditionalFederal));
    AdditionalState.SetText(common::CentsText(x.AdditionalState));
    AdditionalLocal.SetText(common::CentsText(x.AdditionalLocal));
    InsuranceDeduction.SetText(common::CentsText(p.Insurance));
    SavingsDeduction.SetText(common::CentsText(p.Savings));
    UniformDeduction.SetText(common::CentsText(p.Uniform));
    filling_ = false;
    // Everything of the employee handled before is dropped first, then the entry gets its own tax
    // record and pay information. It therefore carries the rates and deductions it is calculated
    // with, and changing them in CurrPayroll leaves the employee's record alone.
    CurrPayroll = {};
    CurrPayroll.PayrollDate = -1;
    CurrPayroll.EmpNumber = e.EmpNumber;
    CurrPayroll.PayPeriod = period;
    CurrPayroll.TaxInfo = common::SysRec.tax_record;
    CurrPayroll.PayInfo = p;
    CurrPayroll.PrevOffset = -1;
    // The previous employee's additional withholding must not be stored with this one; UpdatePay
    // fills it again from the boxes.
    KeptAdditional = {};
    Changed = false;
    cmdSave.Enabled = true;
    cmdCancel.Caption = "Cancel";
}

// Refills the list when the active-only choice changes. Before the window is loaded it does
// nothing, as Form_Load fills the list itself.
void frmRecPayroll::Check1_Click() {
    if (!Loaded()) return;
    if (Changed && !DiscardChanges(RecCaption)) return;
    // Cleared before the list is filled and row 0 selected, or EmpList_Click would ask about the
    // same changes again.
    Changed = false;
    bool listed = false;
    try {
        listed = common::LoadEmpList(EmpList, Check1, "");
    } catch (const basic::RuntimeError&) {
        // The list could not be read: `listed` stays false and nothing stays prepared below.
    }
    if (listed && EmpList.ListCount() > 0) {
        EmpList.SetListIndex(0);
    } else {
        // Nobody to choose: nothing stays prepared.
        EmpList.Clear();
        ClearBoxes();
        CurrentListIndex = -1;
        cmdUpdate.Enabled = cmdSave.Enabled = false;
    }
}

PayBoxes frmRecPayroll::Boxes() const {
    // The values are matched to the fields of PayBoxes by position. As all of them are texts, two
    // in the wrong order would still compile and put one amount in the place of another.
    return {PayrollDate.Text(),        HoursWorked.Text(),       HourlyRate.Text(),       Salary.Text(),
            CommissionOnAmount.Text(), InsuranceDeduction.Text(), SavingsDeduction.Text(), UniformDeduction.Text(),
            AdditionalFederal.Text(),  AdditionalState.Text(),    AdditionalLocal.Text()};
}

// Brings CurrPayroll and the figures shown into line with the boxes: CalcPay works out the entry
// from the texts, then NetPayStep derives the net pay and the withholdings from that entry. False
// means that nobody is chosen or that CalcPay rejected the input, and the boxes then keep what
// they showed.
bool frmRecPayroll::UpdatePay() {
    if (ChosenIndex() < 0) {
        ui::Beep();
        return false;
    }
    const PayBoxes boxes = Boxes();
    std::string error;
    const uint8_t marital = common::EmployeeTable[static_cast<size_t>(ChosenIndex())].PayInfo.MaritalStatus;
    if (!CalcPay(CurrPayroll, marital, boxes, PayTab, CompanyState(), error)) {
        ui::MsgBox(error, ui::vbExclamation, Name);
        return false;
    }
    const NetPayFigures figures = NetPayStep(CurrPayroll, boxes, CompanyState());
    // Additional withholding is taken only from an actual payment. Without gross pay the kept
    // amounts are zero, while the three boxes stay as typed.
    if (CurrPayroll.GrossPay > 0) {
        KeptAdditional = figures.Additional;
        AdditionalFederal.SetText(common::CentsText(KeptAdditional[0]));
        AdditionalState.SetText(common::CentsText(KeptAdditional[1]));
        AdditionalLocal.SetText(common::CentsText(KeptAdditional[2]));
    } else {
        KeptAdditional = {};
    }
    filling_ = true;
    GrossPay.SetText(common::CentsText(CurrPayroll.GrossPay));
    NetPay.SetText(common::CentsText(figures.Net));
    FICADeduction.SetText(common::CentsText(CurrPayroll.FICA));
    MedicareDeduction.SetText(common::CentsText(CurrPayroll.Medicare));
    FedWHDeduction.SetText(common::CentsText(figures.Federal));
    StateWHDeduction.SetText(common::CentsText(figures.State));
    LocalWHDeduction.SetText(common::CentsText(figures.Local));
    StateIncomeTax.SetText(common::CentsText(CurrPayroll.StateIncomeTax));
    LocalIncomeTax.SetText(common::CentsText(CurrPayroll.LocalIncomeTax));
    // The deductions are written back from the entry, so the boxes show the amounts the
    // calculation used, in the form with two decimals.
    InsuranceDeduction.SetText(common::CentsText(CurrPayroll.PayInfo.Insurance));
    SavingsDeduction.SetText(common::CentsText(CurrPayroll.PayInfo.Savings));
    UniformDeduction.SetText(common::CentsText(CurrPayroll.PayInfo.Uniform));
    filling_ = false;
    return true;
}

void frmRecPayroll::cmdUpdate_Click() { UpdatePay(); }

// Checks the employee, the date, the calculation and the gross pay in that order, and each failure
// returns with the boxes untouched. After that the entry is recorded, its additional amounts are
// stored, the stub is offered and the window is made ready for the next employee.
void frmRecPayroll::cmdSave_Click() {
    const int32_t index = ChosenIndex();
    if (index < 0) {
        ui::MsgBox("No employee is chosen - nothing to save.", ui::vbExclamation, RecCaption);
        return;
    }
    if (!common::ReadDateBox(PayrollDate)) {
        ui::MsgBox("Payroll date must be entered!", ui::vbExclamation, RecCaption);
        PayrollDate.SetFocus();
        return;
    }
    // What is saved is what the boxes say now, also when F10 came before a box was left.
    if (!UpdatePay()) return;
    if (CurrPayroll.GrossPay <= 0) {
        ui::MsgBox("You have to pay them something!", ui::vbExclamation, RecCaption);
        return;
    }
    const std::string dateText = PayrollDate.Text();
    // Goes to RecordPayroll and from there to PrintPayStub, so that the stub is made for the entry
    // just recorded.
    int32_t offset = -1;
    {
        // The block ends the hourglass before any of the questions below. If the entry was not
        // saved, the boxes and Changed stay as they are and the operator can try again.
        Hourglass wait;
        if (Payroll::RecordPayroll(CurrPayroll, index, offset) != Payroll::Recorded::Saved) return;
    }
    // Comes after the entry is recorded, and a failure does not take the entry back. The boxes are
    // cleared in that case too, so a second press of Save does not record the same pay twice.
    const bool extrasStored = Payroll::StorePayrollExtras(CurrPayroll.EmpNumber, dateText, KeptAdditional[0],
                                                          KeptAdditional[1], KeptAdditional[2]);
    if (!extrasStored) {
        ui::MsgBox("The payroll is recorded, but its additional withholding is not in the payroll history; "
                   "no pay stub is printed.",
                   ui::vbExclamation, RecCaption);
    } else if (ui::MsgBox("Print Payroll Stub?", ui::vbYesNo | ui::vbQuestion, Name) == ui::vbYes) {
        // PrintPayStub takes the index by reference, and `index` is const here.
        int32_t i = index;
        PrintPayStub(i, offset);
    }
    // The selection is removed under filling_ so that EmpList_Click stays out of it. The boxes may
    // be cleared only now, because the stub reads its date from PayrollDate.
    filling_ = true;
    EmpList.SetListIndex(-1);
    filling_ = false;
    ClearBoxes();
    cmdCancel.Caption = "Close";
    EmpList.SetFocus();
    cmdSave.Enabled = false;
    Changed = false;
}

// Builds the stub's lines and prints them. Any standard exception ends in a message here, so a
// printer failure cannot keep cmdSave_Click from finishing after the pay is already recorded.
void frmRecPayroll::PrintPayStub(int32_t& index, int32_t offset) {
    try {
        // PayStubLines works on a copy, so KeptAdditional keeps its amounts if building the lines
        // throws.
        std::array<int32_t, 3> additional = KeptAdditional;
        const std::vector<std::string> lines = PayStubLines(index, offset, PayrollDate.Text(), additional);
        KeptAdditional = additional;
        filling_ = true;
        AdditionalFederal.SetText(common::CentsText(additional[0]));
        AdditionalState.SetText(common::CentsText(additional[1]));
        AdditionalLocal.SetText(common::CentsText(additional[2]));
        filling_ = false;
        PrintPayStubLines(lines, PayStubJobName(common::EmployeeTable.at(static_cast<size_t>(index)), PayrollDate.Text()));
    } catch (const std::exception& e) {
        ui::MsgBox(std::string("The pay stub could not be printed.\r\n") + e.what(), ui::vbExclamation, RecCaption);
    }
}

void frmRecPayroll::cmdCancel_Click() {
    if (Changed && ui::MsgBox("Discard changes?", ui::vbYesNo | ui::vbQuestion, Name) == ui::vbNo) return;
    // Set before Unload, so that Form_QueryUnload does not ask what was just answered.
    CloseConfirmed = true;
    Unload();
}

// Asks only when the window is closed from outside its own code with unsaved changes; Cancel set
// to true keeps it open.
void frmRecPayroll::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    if (UnloadMode == ui::vbFormCode || CloseConfirmed || !Changed) return;
    if (ui::MsgBox("Discard changes?", ui::vbYesNo | ui::vbQuestion, Name) == ui::vbNo) Cancel = true;
}

} // namespace payroll
