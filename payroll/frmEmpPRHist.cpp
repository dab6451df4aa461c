// payroll/frmEmpPRHist.cpp -- the payroll history window, deleting entries, and the
// reprinted pay stub.
#include "payroll/frmEmpPRHist.h"

#include <cmath>

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "payroll/EmpWindows.h"
#include "payroll/PayStub.h"
#include "payroll/Zelmprwh.h"
#include "platform/data/Recordset.h"
#include "stores/Payroll.h"

namespace payroll {

namespace {

// Lists an employee's payroll entries by following their chain through the payroll file, marks
// entries for deletion and reprints a pay stub from the listed figures. LoadPRHist fills Entries
// and the list together, and each row's Tag holds its index into Entries, so a row finds its entry
// however the list is sorted. Marks live only in the list and in DeleteCount until cmdSave_Click
// hands the marked offsets to the payroll store. The captions, the X column and the Discard
// question all follow DeleteCount and Changed, which have to move together.
const char* const Headers[] = {"Date",    "X",        "Hours",      "Gross",      "FICA",      "Medicare",
                               "Futa",    "Suta",     "Federal",    "State",      "Local",     "Addl Fed",
                               "Addl State", "Addl Local", "Insurance", "Uniform", "Savings", "Net"};

// The additional amounts of the entry's EmpPRHist row (the first match); 0 without one.
std::array<int64_t, 3> ExtrasOf(data::Recordset* rs, int32_t empNumber, int32_t day) {
    // Starts at zero, so no recordset, no matching row and a Null column all give 0 without a case
    // of their own.
    std::array<int64_t, 3> x{};
    if (!rs) return x;
    try {
        rs->SetFilter(data::Criteria("EmployeeNumber", "=", data::Value(empNumber)) + " and " +
                      data::Criteria("PayrollDate", "=", basic::Format(common::DateFromFile(day), "mm/dd/yyyy")));
        if (rs->IsEOF()) return x;
        const char* columns[] = {"AdditionalFederal", "AdditionalState", "AdditionalLocal"};
        for (size_t k = 0; k < 3; ++k)
            if (!(*rs)[columns[k]].IsNull()) x[k] = (*rs)[columns[k]].Long();
    } catch (const basic::RuntimeError&) {
        // a row that cannot be read shows no additional amounts; the entry is still listed
    }
    return x;
}

} // namespace

// Gives each amount the same width: a short text gets blanks in front, and one over seven
// characters keeps its first seven. With equal widths, comparing texts also puts 9 below 10, which
// matters because the columns are sorted by their text.
std::string HistAmount(int64_t cents) {
    return basic::Left(basic::RSet(common::CentsText(cents), 7), 7);
}

frmEmpPRHist::frmEmpPRHist() : ui::Form("frmEmpPRHist") {
    Caption = "Employee Payroll History";
    UseMinimumSize(6000, 1800);
    Use(ui::SavedState | ui::GlobalKeys);
    KeyPreview = true;
    // Wide enough on first use that the sixteen amount columns show their figures whole;
    // the size the operator gives it is kept from then on.
    SetWidth(13500);
    SetHeight(4050);
    ListView1.View = 3;
    ListView1.FullRowSelect = true;
    ListView1.Font.Name = "Arial";
    ListView1.Move(120, 120);
    // The keys press their buttons also while these are disabled; Esc before the focused box.
    cmdSave.UseRole(common::SaveRole.WithKeyWhileDisabled(), [this] { cmdSave_Click(); });
    // Esc is taken as a plain key here instead of through the Cancel role, so that it reaches the
    // button before the focused control can use it.
    cmdCancel.UseRole(common::CancelRole.WithCancel(false).WithKey(ui::vbKeyEscape), [this] { cmdCancel_Click(); });
    cmdDelete.UseRole(ui::ButtonRole{.Caption = "Delete", .ToolTipText = "Delete Entry <Del>"}.WithKeyWhileDisabled(),
                      [this] { cmdDelete_Click(); });
    cmdPrint.UseRole(
        ui::ButtonRole{.Caption = "Print Pay Stub", .ToolTipText = "Print Pay Stub <F1>"}.WithKeyWhileDisabled(),
        [this] { cmdPrint_Click(); });
    chkIncludeSSN.Caption = "Inc. SSN";
    chkIncludeSSN.Width = 1000;
    for (ui::CommandButton* b : {&cmdSave, &cmdCancel, &cmdDelete}) b->Width = 855;
    cmdPrint.Width = 1350;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdSave, &cmdCancel, &cmdDelete, &cmdPrint}) c->Height = 375;
    MsgLabel.Move(3240, 0, 4095, 375);
    chkIncludeSSN.Height = 255;
    cmdSave.Left = 120;
    cmdCancel.Left = 1200;
    cmdDelete.Left = 2280;
    ListView1.ColumnClick = [this](ui::ColumnHeader& c) { ListView1_ColumnClick(c); };
    ListView1.ItemClick = [this](ui::ListItem& i) { ListView1_ItemClick(i); };
}

void frmEmpPRHist::Form_Load() {
    // Columns are rebuilt on each load; without clearing them, a second load would add another
    // eighteen.
    ListView1.ClearColumns();
    for (const char* h : Headers) ListView1.AddColumn(h, 600, std::string(h) == "Date" || std::string(h) == "X"
                                                              ? ui::vbLeftJustify : ui::vbRightJustify);
    // Must run before the test below, which needs RecordCount, and before Form_Resize, which lays
    // out the finished columns.
    LoadPRHist();
    if (RecordCount == 0) {
        cmdDelete.Enabled = cmdPrint.Enabled = false;
        MsgLabel.Caption = "No payroll records found.";
    }
    cmdSave.Enabled = false;
    cmdCancel.Caption = "Close";
    // Reset before Form_Resize, which reads DeleteCount to decide whether the X column has any
    // width.
    DeleteCount = 0;
    Changed = false;
    // The extras table is checked against its own size, separately from the employee table, and an
    // index outside it leaves the box unticked.
    const bool ssn = CurrEmpIndex >= 0 && static_cast<size_t>(CurrEmpIndex) < common::EmpExtrasTable.size() &&
                     common::EmpExtrasTable[static_cast<size_t>(CurrEmpIndex)].PrintSSN;
    chkIncludeSSN.SetValue(ssn ? ui::vbChecked : ui::vbUnchecked);
    Form_Resize();
    Payroll::TellIfRebuildInterrupted(Caption);
    if (CurrEmpIndex >= 0 && static_cast<size_t>(CurrEmpIndex) < common::EmployeeTable.size()) {
        const common::EmployeeRec& emp = common::EmployeeTable[static_cast<size_t>(CurrEmpIndex)];
        // Checked after loading, so the operator already sees the entries that could be reached
        // when told that the chain is broken.
        if (!Payroll::HistoryWhole(emp.EmpNumber, InitialOffset))
            Payroll::TellBrokenHistories({common::TrimNull(emp.EmpName)}, Caption);
    }
}

void frmEmpPRHist::LoadPRHist() {
    Hourglass wait;
    Is401K = false;
    RecordCount = 0;
    Entries.clear();
    ListView1.ClearItems();
    data::Recordset* rs = nullptr;
    if (common::DbPresent) {
        try {
            rs = &common::de2().Run("EmpPRHist");
        } catch (const basic::RuntimeError&) {
            rs = nullptr;   // the additional amounts then show 0
        }
    }
    // Offset of the entry listed just before. The chain runs from the newest entry back through
    // PrevOffset, so that one is the newer neighbour, and -1 marks the newest.
    int32_t previousListed = -1;
    try {
        // An index outside the table gives employee number -1 instead of reading past the end.
        const int32_t empNumber = CurrEmpIndex >= 0 && static_cast<size_t>(CurrEmpIndex) < common::EmployeeTable.size()
                                      ? common::EmployeeTable[static_cast<size_t>(CurrEmpIndex)].EmpNumber
                                      : -1;
        Payroll::WalkChain(empNumber, InitialOffset, [&](int32_t at, const Payroll::PayrollRec& entry) {
            ++RecordCount;
            // An empty place is added even for a dead entry, so that RecordCount - 1 stays the
            // index of the current entry. If the second of three entries is dead, the rows carry
            // the tags 0 and 2.
            Entries.emplace_back();
            if (entry.PayrollDate == -1) return true;   // a dead entry still reached by a chain
            // The entry arrives const, so Zelmprwh works on a copy, and the amounts below are read
            // from that copy after the call.
            Payroll::PayrollRec r = entry;
            int32_t fed = 0, st = 0, loc = 0;
            const int64_t net = Zelmprwh(CompanyState(), r, fed, st, loc);
            const std::array<int64_t, 3> x = ExtrasOf(rs, r.EmpNumber, r.PayrollDate);
            PRHistEntry e;
            e.NewerOffset = previousListed;
            e.ThisOffset = at;
            e.OlderOffset = r.PrevOffset;
            e.PayrollDate = r.PayrollDate;
            // Year first, so that comparing the texts compares the dates; both the column sort and
            // the year's sums in cmdPrint_Click rely on it.
            e.DateText = r.PayrollDate > 0 ? basic::Format(common::DateFromFile(r.PayrollDate), "yyyy/mm/dd") : "0000/00/00";
            // The order must match Headers from "Hours" on, and the HistColumn names used as
            // indexes when printing. The net is lowered by the three additional amounts, which
            // come from the database and not from the payroll entry.
            e.Amounts = {r.Hours,  r.GrossPay, r.FICA, r.Medicare, r.FUTA, r.SUTA, fed, st, loc, x[0], x[1], x[2],
                         r.PayInfo.Insurance, r.PayInfo.Uniform, r.PayInfo.Savings, net - x[0] - x[1] - x[2]};
            // One such entry is enough to change the savings label on any stub printed from this
            // window.
            if (r.TaxInfo.savings_is_401K == 1) Is401K = true;
            ui::ListItem& item = ListView1.AddItem(e.DateText);
            item.Tag = std::to_string(RecordCount - 1);
            item.SetSubItem(1, " ");
            // Subitem 1 is the X column, so amount k goes into subitem k + 2.
            for (int k = 0; k < HistAmounts; ++k) item.SetSubItem(k + 2, HistAmount(e.Amounts[static_cast<size_t>(k)]));
            Entries.back() = e;
            previousListed = at;
            // Returning false ends the walk. The limit of 32767 entries also stops a chain that
            // runs in a circle, if nothing else has.
            return RecordCount < INT16_MAX;
        });
    } catch (const basic::RuntimeError& e) {
        // Rows listed before the error stay in the window.
        ui::MsgBox(std::string("The payroll file could not be read.\r\n") + e.what(), ui::vbExclamation, Name);
    }
    if (rs) rs->Close();
}

void frmEmpPRHist::Form_Resize() {
    // A minimized window has no useful size to lay out. The minimum is enforced only in the normal
    // state, since a maximized window's size is not set by hand.
    if (WindowState() == ui::vbMinimized) return;
    Hourglass wait;
    if (WindowState() == ui::vbNormal) {
        if (Width() < 6000) SetWidth(6000);
        if (Height() < 1800) SetHeight(1800);
    }
    ListView1.Width = Width() - 375;
    ListView1.Height = Height() - 1185;
    const int top = Height() - 960;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&MsgLabel, &cmdCancel, &cmdSave, &cmdDelete, &cmdPrint})
        c->Top = top;
    chkIncludeSSN.Top = MsgLabel.Top;
    cmdPrint.Left = Width() - 1470;
    chkIncludeSSN.Left = cmdPrint.Left - chkIncludeSSN.Width - 120;
    // A resize can come before Form_Load has made the columns; there is nothing to divide up then.
    if (ListView1.ColumnCount() < 18) return;
    // 240 is kept free, and 300 more for the X column while anything is marked. At a width of
    // 13500 the list gets 13125, which leaves 12885; less 1020 for the date and divided by 16,
    // each amount column is 742 wide, or 723 with the X column showing.
    const int w = ListView1.Width - 240 - (DeleteCount > 0 ? 300 : 0);
    const int each = static_cast<int>(std::nearbyint((w - 1020) / 16.0));
    for (int c = 3; c <= 18; ++c) ListView1.Columns(c).Width = each;
    ListView1.Columns(2).Width = DeleteCount > 0 ? 300 : 0;
    ListView1.Columns(1).Width = 1020;
}

// Returns null for a tag outside Entries and for a dead entry's empty place. The pointer leads
// into Entries and holds only until the next LoadPRHist.
const PRHistEntry* frmEmpPRHist::EntryOf(const ui::ListItem& item) const {
    const size_t k = static_cast<size_t>(std::stoi(item.Tag));
    return k < Entries.size() && Entries[k] ? &*Entries[k] : nullptr;
}

// Setting the focus needs a visible, enabled list, so the call is skipped while the form is
// hidden.
void frmEmpPRHist::FocusList() {
    if (Visible() && ListView1.Visible && ListView1.Enabled) ListView1.SetFocus();
}

void frmEmpPRHist::ShowCount() {
    MsgLabel.Caption = DeleteCount > 0 ? " " + std::to_string(DeleteCount) +
                                             (DeleteCount == 1 ? " record to be deleted." : " records to be deleted.")
                                       : "";
}

void frmEmpPRHist::ListView1_ColumnClick(ui::ColumnHeader& column) {
    // Column indexes start at 1 and sort keys at 0, where key 0 is the date text.
    ListView1.SetSortKey(column.Index - 1);
    ListView1.SetSortOrder(ui::lvwDescending);
    ListView1.SetSorted(true);
    std::string text = "Sorted by " + column.Text + " descending.";
    // The sort message shares the label with the count of marked entries, so the count is put in
    // front to keep it in view.
    if (DeleteCount > 0)
        text = std::to_string(DeleteCount) + (DeleteCount == 1 ? " record to be deleted." : " records to be deleted.") +
               "\r" + text;
    MsgLabel.Caption = text;
}

// The same button marks and unmarks, so its caption has to follow the row just clicked.
void frmEmpPRHist::ListView1_ItemClick(ui::ListItem& item) { cmdDelete.Caption = Marked(item) ? "Undelete" : "Delete"; }

void frmEmpPRHist::cmdDelete_Click() {
    ui::ListItem* item = ListView1.SelectedItem();
    if (!item) {
        ui::MsgBox("No Item Selected.", ui::vbOKOnly, Name);
        FocusList();
        return;
    }
    const bool marked = Marked(*item);
    const std::string question = (marked ? "Un-Delete entry for " : "Delete entry for ") + item->Text + "?";
    if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, Name) == ui::vbYes) {
        // Counts the marks up or down, so Changed goes off again once the last one is removed:
        // marking and then unmarking one entry leaves nothing to save.
        DeleteCount = static_cast<int16_t>(DeleteCount + (marked ? -1 : 1));
        item->SetSubItem(1, marked ? " " : "X");
        cmdDelete.Caption = marked ? "Delete" : "Undelete";
        Changed = DeleteCount > 0;
        cmdSave.Enabled = Changed;
        cmdCancel.Caption = Changed ? "Cancel" : "Close";
        ShowCount();
        // The count reaches 1 from 0 when the column appears and 0 from 1 when it goes. Coming
        // down from 2 to 1 only repeats the same layout.
        if (DeleteCount <= 1) Form_Resize();   // the "X" column comes or goes
    }
    FocusList();
}

void frmEmpPRHist::cmdSave_Click() {
    // The Save key also works while the button is disabled, so this can be reached with nothing
    // marked; it then simply closes.
    if (!Changed) {
        Hide();
        return;
    }
    std::vector<int32_t> offsets;
    // List items are numbered from 1. The offsets are collected in the order shown, which depends
    // on the current sort and need not be chain order.
    for (int i = 1; i <= ListView1.ItemCount(); ++i) {
        const ui::ListItem& item = ListView1.Items(i);
        if (!Marked(item)) continue;
        if (const PRHistEntry* e = EntryOf(item)) offsets.push_back(e->ThisOffset);
    }
    int deleted = 0;
    Payroll::Recorded result;
    {
        Hourglass wait;
        result = Payroll::DeletePayrollEntries(CurrEmpIndex, offsets, deleted);
    }
    // The window stays open with its marks, so the operator can try again or change them.
    if (result == Payroll::Recorded::Cancelled) return;
    // After a partial deletion the rows no longer match the file, so the window closes here as
    // well, once the operator knows how many entries went.
    if (result != Payroll::Recorded::Saved) {
        ui::MsgBox(std::to_string(deleted) + " of " + std::to_string(offsets.size()) +
                       " marked entries were deleted. Open the history again to see the chain as it is now.",
                   ui::vbExclamation, Name);
    }
    Hide();
}

void frmEmpPRHist::cmdCancel_Click() {
    if (Changed && ui::MsgBox("Discard changes?", ui::vbYesNo | ui::vbQuestion, Name) == ui::vbNo) {
        FocusList();
        return;
    }
    Hide();
}

void frmEmpPRHist::cmdPrint_Click() {
    using common::TrimNull;
    ui::ListItem* item = ListView1.SelectedItem();
    const PRHistEntry* selected = item ? EntryOf(*item) : nullptr;
    // The employee index is tested along with the selection because the employee record is read
    // further down without another check.
    if (!selected || CurrEmpIndex < 0 || static_cast<size_t>(CurrEmpIndex) >= common::EmployeeTable.size()) {
        ui::MsgBox("No Item Selected.", ui::vbOKOnly, Name);
        FocusList();
        return;
    }
    // A marked entry is also left out of the year's sums, so its own stub could not agree with
    // them.
    if (Marked(*item)) {
        ui::MsgBox("Can't print pay-stub for deleted item.", ui::vbOKOnly, Name);
        FocusList();
        return;
    }
    const bool ssn = chkIncludeSSN.Value() == ui::vbChecked;
    if (ui::MsgBox(std::string(ssn ? "Print pay stub with SSN for " : "Print pay stub without SSN for ") +
                       item->Text + "?",
                   ui::vbYesNo | ui::vbQuestion, Name) != ui::vbYes) {
        FocusList();
        return;
    }
    // The year's sums from the entries' own figures: every unmarked entry from 1 January of
    // the selected entry's year up to its date, in whatever order the list stands.
    const std::string yearStart = selected->DateText.substr(0, 4) + "/01/01";
    std::array<int64_t, HistAmounts> ytd{};
    for (int i = 1; i <= ListView1.ItemCount(); ++i) {
        const ui::ListItem& other = ListView1.Items(i);
        const PRHistEntry* e = EntryOf(other);
        if (!e || Marked(other) || e->DateText < yearStart || e->DateText > selected->DateText) continue;
        // Starts at gross, so the hours get no sum; the stub prints hours for this entry alone.
        for (size_t k = HGross; k < HistAmounts; ++k) ytd[k] += e->Amounts[k];
    }
    const common::EmployeeRec& emp = common::EmployeeTable[static_cast<size_t>(CurrEmpIndex)];
    const common::EmpPayInfoRec& p = emp.PayInfo;
    const auto& a = selected->Amounts;
    const std::string rule(52, '=');
    std::vector<std::string> lines = {" ", " ", " ", TrimNull(common::SysRec.company_name), common::TodayText() + " ",
                                      rule,
                                      StubLabel("Payroll date") +
                                          basic::Format(common::DateFromFile(selected->PayrollDate), "mm/dd/yyyy")};
    for (const std::string& l : StubEmployeeLines(emp, ssn)) lines.push_back(l);
    lines.push_back(" ");
    // The pay block comes from the employee's record as it is now, while the amounts below come
    // from the selected entry.
    for (const std::string& l : StubPayBlock(p)) lines.push_back(l);
    lines.push_back(" ");
    lines.push_back(StubLabel("Hours") + basic::RSet(common::CentsText(a[HHours]), 10));
    lines.push_back(" ");
    // Each label is paired with its column, so the entry's figure and the year's sum on a line are
    // taken from the same index.
    const std::pair<const char*, HistColumn> taxes[] = {
        {"Taxable Gross Pay", HGross}, {"FICA Deduction", HFICA},     {"Medicare Deduction", HMedicare},
        {"FUTA", HFuta},               {"SUTA", HSuta},               {"Federal Withholding", HFederal},
        {"State Withholding", HState}, {"Local Withholding", HLocal}};
    for (auto [label, col] : taxes) lines.push_back(StubMoneyLine(label, a[col], ytd[col]));
    lines.push_back(" ");
    for (auto [label, col] : {std::pair{"Additional Federal", HAddlFed}, std::pair{"Additional State", HAddlState},
                              std::pair{"Additional Local", HAddlLocal}})
        lines.push_back(StubMoneyLine(label, a[col], ytd[col]));
    lines.push_back(" ");
    lines.push_back(StubMoneyLine("Insurance Deduction", a[HInsurance], ytd[HInsurance]));
    lines.push_back(StubMoneyLine("Uniform Deduction", a[HUniform], ytd[HUniform]));
    lines.push_back(StubMoneyLine(Is401K ? "401K Deduction" : "Savings Deduction", a[HSavings], ytd[HSavings]));
    lines.push_back(rule);
    lines.push_back(StubMoneyLine("Net Payroll", a[HNet], ytd[HNet]));
    // A printing error is reported here and goes no further, so the window stays usable and the
    // list still gets the focus back.
    try {
        PrintPayStubLines(lines, PayStubJobName(emp, item->Text));
    } catch (const std::exception& e) {
        ui::MsgBox(std::string("The pay stub could not be printed.\r\n") + e.what(), ui::vbExclamation, Name);
    }
    FocusList();
}

} // namespace payroll
