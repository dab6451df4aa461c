// payroll/PayrollReport.cpp -- the payroll report's lines.
#include "payroll/PayrollReport.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/Amounts.h"
#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ScopedValue.h"
#include "common/SystemRecords.h"
#include "payroll/Zelmprwh.h"
#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/basic/UndoOnError.h"
#include "platform/data/Recordset.h"
#include "platform/files/Files.h"
#include "common/RetryLocked.h"
#include "platform/ui/Application.h"

namespace payroll {

namespace {

constexpr std::array<size_t, 14> Widths{11, 12, 9, 8, 8, 8, 7, 8, 7, 8, 8, 8, 8, 9};

std::string Money(int64_t cents) { return common::CentsText(cents); }

// A text longer than its field keeps its leftmost characters.
std::string LeftIn(const std::string& text, size_t width) { return basic::LSet(text, static_cast<long>(width)); }
// An amount wider than its field keeps every digit: the line widens.
std::string RightIn(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Needs a positive `den`. Division cuts toward zero, so a negative remainder is first moved up and
// the quotient down: -5 over 2 gives q -2 and r -1, then -3 and 1; that is a tie on an odd q, so
// the result is -2.
int64_t RoundHalfEven(int64_t num, int64_t den) {
    int64_t q = num / den, r = num % den;
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
    return q;
}

// Dashes are one character narrower than their column, which leaves a gap between columns. The
// second fills its 12, as the extra blank of the line follows it.
std::array<std::string, 14> RuleOf(char c) {
    const std::string d10(10, c), d12(12, c), d8(8, c), d7(7, c), d6(6, c);
    return {d10, d12, d8, d7, d7, d7, d6, d7, d6, d7, d7, d7, d7, d8};
}

// FutaToPay and SutaToPay are left out: AddEntry adds them straight to the report's totals.
void Add(PayTotals& t, const PayTotals& r) {
    t.Gross += r.Gross;
    t.FICA += r.FICA;
    t.Medicare += r.Medicare;
    t.Federal += r.Federal;
    t.State += r.State;
    t.Local += r.Local;
    t.StateIncomeTax += r.StateIncomeTax;
    t.LocalIncomeTax += r.LocalIncomeTax;
    t.Net += r.Net;
    t.Insurance += r.Insurance;
    t.Uniform += r.Uniform;
    t.Savings += r.Savings;
    t.Savings401K += r.Savings401K;
}

} // namespace

namespace {

// Whether CentsText of the amount fits `width` characters (width >= 4).
bool FitsField(int64_t cents, size_t width) {
    static constexpr int64_t Powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                         1000000000, 10000000000, 100000000000, 1000000000000};
    // "d.dd" is four characters; a sign takes one of them.
    const size_t digits = width - (cents < 0 ? 1 : 0) - 1;
    if (digits >= std::size(Powers)) return true;
    return cents < 0 ? cents > -Powers[digits] : cents < Powers[digits];
}

} // namespace

std::string PayAmountsLine(std::string_view first, std::string_view second, const std::array<int64_t, 12>& amounts) {
    // Written straight into a line of blanks, no text per field: a year's report has a line
    // for every payroll. An amount wider than its field widens the line.
    bool fit = true;
    // Tested for the whole line before anything is written: the amounts are put backwards from
    // their field's end, so one that is too wide would run over the field to its left.
    for (size_t k = 0; k < amounts.size(); ++k) fit = fit && FitsField(amounts[k], Widths[k + 2]);
    size_t width = 0;
    for (const size_t w : Widths) width += w;
    std::string line(width + 1, ' ');
    size_t at = 0;
    const std::string_view firstTwo[] = {first, second};
    for (size_t k = 0; k < 2; ++k) {   // LeftIn
        // An empty view may hold a null pointer, which memcpy must not be given even for a length
        // of 0.
        if (!firstTwo[k].empty()) std::memcpy(line.data() + at, firstTwo[k].data(), std::min(firstTwo[k].size(), Widths[k]));
        at += Widths[k];
    }
    ++at;
    if (fit) {
        for (size_t k = 0; k < amounts.size(); ++k) {
            // Moves to the end of the field first, since the text is put before that position. The
            // first amount starts from 24 and ends at 33.
            at += Widths[k + 2];
            common::PutCentsTextBefore(amounts[k], line.data() + at);
        }
        return line;
    }
    // Keeps the two texts and the blank, 24 characters, and appends the amounts one by one; a wide
    // amount pushes those after it to the right.
    line.resize(at);
    for (size_t k = 0; k < amounts.size(); ++k) {
        char text[common::CentsRoom];
        const size_t n = common::PutCentsTextBefore(amounts[k], text + common::CentsRoom);
        if (n < Widths[k + 2]) line.append(Widths[k + 2] - n, ' ');
        line.append(text + common::CentsRoom - n, n);
    }
    return line;
}

// Lays out the headings and rules on the same columns as PayAmountsLine, so a change of layout has
// to be made in both.
std::string PayReportLine(const std::array<std::string, 14>& fields) {
    // Built in place: a year's report has a line for every payroll.
    std::string line;
    line.reserve(128);
    for (size_t k = 0; k < 2; ++k) {
        line.append(fields[k], 0, Widths[k]);   // LeftIn
        if (fields[k].size() < Widths[k]) line.append(Widths[k] - fields[k].size(), ' ');
    }
    line += ' ';
    for (size_t k = 2; k < fields.size(); ++k) {   // RightIn
        if (fields[k].size() < Widths[k]) line.append(Widths[k] - fields[k].size(), ' ');
        line += fields[k];
    }
    return line;
}

Payroll::ExtrasTable LoadPayExtras() { return Payroll::ReadExtrasTable(); }

void PayrollReport::Build() {
    figures_.clear();   // none left by a build that raised
    Lines.clear();
    Report = {};
    PageNumber = 0;
    PageLines = 0;
    Cancelled = false;
    rule_ = StateRuleOf(CompanyState);
    {
        // A report that fails half-way is not summed up.
        basic::UndoOnError stopped([this] { Cancelled = true; });
        AddPageHeadings();
        // The search begins at the offset an earlier build of this object stored, or at 0 when
        // none was found.
        const Payroll::DatedEntries entries = Payroll::ReadDatedEntries(
            StartDay, StopDay, StartOffsetFound ? PayrollStartOffset : 0, [](const basic::RuntimeError&) {
                return ui::MsgBox("Payroll file locked by another user.\r\nClick Retry to try again, or Cancel to "
                                  "stop the report.",
                                  ui::vbRetryCancel | ui::vbExclamation, "frmPayReport") == ui::vbRetry;
            });
        PayrollStartOffset = entries.First.Offset;
        StartOffsetFound = entries.First.Found;
        if (Progress) Progress(entries.FileLength(), entries.FileLength());
        // `entries` is local to this block, so entries_ is set just for its length. ReserveLines,
        // LoadPayRecs and WorkOutEveryEntry read through it and must be called inside.
        common::ScopedValue<const Payroll::DatedEntries*> reading(entries_, &entries, nullptr);
        ReserveLines();
        // An index outside the employee table, such as -1, asks for the report of all employees.
        if (EmpIndex >= 0 && static_cast<size_t>(EmpIndex) < common::EmployeeTable.size())
            LoadPayRecs(common::EmployeeTable[static_cast<size_t>(EmpIndex)].EmpNumber, true);
        else
            ReportAllEmployees();
    }
    if (!Cancelled) AddSummary();
}

// Room for every line at once: a year's lines regrown one by one were each moved again at
// every doubling.
void PayrollReport::ReserveLines() {
    const bool one = EmpIndex >= 0 && static_cast<size_t>(EmpIndex) < common::EmployeeTable.size();
    const size_t entries =
        SummaryOnly ? 0
        : one       ? entries_->Of(common::EmployeeTable[static_cast<size_t>(EmpIndex)].EmpNumber).size()
                    : entries_->All().size();
    // Beside its entries an employee may take a double rule, a totals line and a blank line; the
    // last 3 are the lines of AddAllTotals. One employee with 52 payrolls counts 52 + 3 + 3 = 58.
    const size_t counted = entries + 3 * (one ? 1 : common::EmployeeTable.size()) + 3;
    // A page start adds up to 5 lines: marker, title, blank, headings and rule. The summary takes
    // at most 24, with a new page's marker and title. Too low an estimate costs a regrowth, not a
    // line.
    Lines.reserve(Lines.size() + counted + (counted / PayPageLines + 2) * 5 + 24);
}

void PayrollReport::ReportAllEmployees() {
    const common::EmployeeFinder finder;
    // LoadPayRecs looks names up through this finder while it is set, and through
    // common::FindEmployee otherwise.
    common::ScopedValue<const common::EmployeeFinder*> finding(employees_, &finder, nullptr);
    WorkOutEveryEntry();
    for (size_t i = 0; i < common::EmployeeTable.size(); ++i) {
        EmpIndex = static_cast<int32_t>(i);
        LoadPayRecs(common::EmployeeTable[i].EmpNumber, false);
        if (Cancelled) break;
    }
    // LoadPayRecs takes an empty figures_ as the sign to work entries out itself, so the figures
    // must not outlast this run.
    figures_.clear();
    figureOf_.clear();
    if (!Cancelled) AddAllTotals();
}

// The file holds a week's payrolls side by side and the report goes employee by employee:
// the entries are decoded and worked out in file order, where their bytes and the extras
// table's rows come one after another, and only the figures are taken employee by employee.
void PayrollReport::WorkOutEveryEntry() {
    const std::vector<int64_t>& all = entries_->All();
    figures_.clear();
    figures_.reserve(all.size());
    // Maps an entry's number to its place in figures_, and needs All() to end with the highest
    // number. For entries 4 and 6 it has 7 places, with 0 at 4 and 1 at 6; the unused places also
    // hold 0 and must not be looked up.
    figureOf_.assign(all.empty() ? 0 : static_cast<size_t>(all.back()) + 1, 0);
    for (const int64_t k : all) {
        figureOf_[static_cast<size_t>(k)] = static_cast<uint32_t>(figures_.size());
        figures_.push_back(WorkOut(Payroll::FigureFieldsOf(entries_->Record(k))));
    }
}

void PayrollReport::LoadPayRecs(int32_t empNumber, bool oneEmployee) {
    std::string name = "*unknown*";
    if (const common::EmployeeRec* e = employees_ ? employees_->Find(empNumber) : common::FindEmployee(empNumber))
        name = common::TrimNull(e->EmpName);
    // A false answer does not stop this employee's lines: they are still added, then
    // ReportAllEmployees leaves its loop and Build omits the summary.
    if (EmployeeStarted && !EmployeeStarted(name, EmpIndex)) Cancelled = true;
    employee_ = {};

    for (const int64_t k : entries_->Of(empNumber)) {
        if (figures_.empty())
            AddEntry(WorkOut(Payroll::FigureFieldsOf(entries_->Record(k))), name);
        else
            AddEntry(figures_[figureOf_[static_cast<size_t>(k)]], name);   // the employee's are among all
    }
    // With one employee the summary already gives these totals.
    if (oneEmployee && SummaryOnly) return;
    // On a report of a single day, or for an employee whose gross comes to 0, no totals line is
    // added.
    if (StartDay != StopDay && employee_.Gross != 0) {
        if (!SummaryOnly) AddDoubleRule();
        AddTotalsLine("Totals for", name, employee_);
        if (!SummaryOnly) AddBlankLine();
    }
    if (PageLines > PayPageLines) AddPageHeadings();
}

// The routine's figures from the fields a line prints and the withholding is formed from:
// the rest of the entry is never decoded.
PayrollReport::EntryFigures PayrollReport::WorkOut(const Payroll::PayrollFigureFields& f) {
    PayTotals r;
    r.FICA = f.FICA;
    r.Medicare = f.Medicare;
    const Withheld w = Withhold(f, rule_);
    PayExtras x{};
    const std::string& date = dates_.Of(f.PayrollDate);
    if (const PayExtras* found = Extras.Find(f.EmpNumber, f.PayrollDate, dates_)) x = *found;
    // The additional amounts move from the net pay to the withholdings: a net of 500.00 with 10.00
    // federal and 5.00 state becomes 485.00. The sum is widened to 64 bits before the subtraction.
    r.Net = int64_t{w.Net} - x[0] - x[1] - x[2];
    r.Federal = w.Federal + x[0];
    r.State = w.State + x[1];
    r.Local = w.Local + x[2];
    r.Gross = f.GrossPay;
    r.StateIncomeTax = w.StateIncomeTax;
    r.LocalIncomeTax = w.LocalIncomeTax;
    r.Insurance = f.Insurance;
    r.Uniform = f.Uniform;
    (f.Savings401K == 1 ? r.Savings401K : r.Savings) = f.Savings;
    // The figures hold the address of the date text, not a copy, so the text must stay in place
    // until AddEntry has used it.
    return {r, &date};
}

void PayrollReport::AddEntry(const EntryFigures& f, const std::string& name) {
    const PayTotals& r = f.Totals;
    Add(employee_, r);
    Add(Report, r);
    // At the rates of the tax record in memory now, not of the entry's copy.
    const common::TaxRecord& now = common::SysRec.tax_record;
    // The rate is in ten-thousandths of a percent: 6000 is 0.6 percent, and on 123.45 it gives
    // 6000 * 12345 / 1000000 = 74.07, so 74 cents. Rounding is done per entry, so the total may
    // differ from the rate taken on the total gross.
    Report.FutaToPay += RoundHalfEven(int64_t{now.futa_percent} * r.Gross, 1000000);
    Report.SutaToPay += RoundHalfEven(int64_t{now.suta_percent} * r.Gross, 1000000);
    // The totals above must be added first, as a summary report needs them too.
    if (SummaryOnly) return;
    AddAmountsLine(*f.Date, name, r);
    if (PageLines > PayPageLines) AddPageHeadings();
}

void PayrollReport::AddPageHeadings() {
    AddReportTitle();
    AddReportLine({"Date", "Employee", "Gross ", "FICA ", "Med. ", "Fed. WH", "SIT ", "St. WH", "LIT ", "Loc. WH",
                   "Ins. ", "Uniform", "Savings", "Net  "});
    AddReportLine(RuleOf('-'));
}

void PayrollReport::AddReportTitle() {
    // The marker goes between pages, so the first page has none. It is not counted in PageLines.
    if (PageNumber != 0) Lines.push_back(PayPageMarker);
    ++PageNumber;
    PageLines = 0;
    Lines.push_back(LeftIn(basic::Trim(CompanyName), 33) +
                    LeftIn(SummaryOnly ? "Payroll Report Summary" : "Payroll Report", 34) +
                    LeftIn(StartText + " -- " + StopText, 30) + RightIn("Page " + std::to_string(PageNumber), 8));
    Lines.push_back(" ");
    PageLines += 2;
}

void PayrollReport::AddReportLine(const std::array<std::string, 14>& fields) {
    Lines.push_back(PayReportLine(fields));
    ++PageLines;
}

void PayrollReport::AddBlankLine() {
    Lines.push_back(" ");
    ++PageLines;
}

void PayrollReport::AddDoubleRule() { AddReportLine(RuleOf('=')); }

void PayrollReport::AddAmountsLine(std::string_view first, std::string_view second, const PayTotals& t) {
    // The order must match the headings in AddPageHeadings. Both kinds of savings share one column
    // here, while AddSummary shows them apart.
    Lines.push_back(PayAmountsLine(first, second,
                                   {t.Gross, t.FICA, t.Medicare, t.Federal, t.StateIncomeTax, t.State, t.LocalIncomeTax,
                                    t.Local, t.Insurance, t.Uniform, t.Savings + t.Savings401K, t.Net}));
    ++PageLines;
}

void PayrollReport::AddTotalsLine(const std::string& label, const std::string& name, const PayTotals& t) {
    AddAmountsLine(label, name, t);
}

void PayrollReport::AddAllTotals() {
    AddDoubleRule();
    AddTotalsLine("Totals for", "ALL", Report);
    AddDoubleRule();
}

void PayrollReport::AddSummary() {
    // The summary needs room on one page; from 38 lines on it gets a new page, with the title but
    // without column headings.
    if (PageLines >= 38) {   // more than 37.5
        AddReportTitle();
    } else {
        AddBlankLine();
        AddBlankLine();
    }
    Lines.push_back(PaySummaryMarker);
    const PayTotals& t = Report;
    // An empty `second` leaves the right-hand column out.
    auto row = [this](const std::string& label, const std::string& first, const std::string& second = "") {
        Lines.push_back(LeftIn(label, 37) + ": " + RightIn(first, 9) + (second.empty() ? "" : RightIn(second, 9)));
    };
    row("Total GROSS", Money(t.Gross));
    Lines.push_back(" ");
    row("Total 401K savings", Money(t.Savings401K));
    row("Total FICA withheld", Money(t.FICA), Money(2 * t.FICA));
    row("Total MediCare withheld", Money(t.Medicare), Money(2 * t.Medicare));
    row("Employee's Total Federal withheld", Money(t.Federal), Money(t.Federal));
    row("Total State Income Tax", Money(t.StateIncomeTax));
    row("Employee's Total State withholding", Money(t.State));
    row("Total Local Income Tax", Money(t.LocalIncomeTax));
    row("Employee's Total Local withholding", Money(t.Local));
    row("Total Insurance withheld", Money(t.Insurance));
    row("Total Uniform withheld", Money(t.Uniform));
    row("Total Savings withheld", Money(t.Savings));
    Lines.push_back(" ");
    row("Total NET Payroll", Money(t.Net));
    Lines.push_back(" ");
    row("Total FUTA to pay", Money(t.FutaToPay));
    row("Total SUTA to pay", Money(t.SutaToPay));
    Lines.push_back(" ");
    // The nine blanks hold the first column's place, so the sum stands under the amounts it adds
    // up. FICA 62.00, Medicare 14.50 and federal 100.00 give 124.00 + 29.00 + 100.00 = 253.00.
    row("Total Withholding to pay", std::string(9, ' '), Money(2 * t.FICA + 2 * t.Medicare + t.Federal));
}

} // namespace payroll
