// payroll/PayrollReport.h -- the payroll report without its window: the payroll entries of
// a range of dates for one employee or for every one, each entry's withholding worked out
// again (Zelmprwh plus the additional amounts its EmpPRHist row keeps), the totals, and
// the summary of what the shop has to pay, as 120-character text lines.
//
// The window frmPayReport shows the lines and prints them; the benchmark and the tests
// drive the engine the same way. Money is in cents and every sum is 64-bit, so a long
// history cannot wrap; an amount wider than its column widens the line, no digit is cut.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Employees.h"
#include "payroll/Zelmprwh.h"
#include "stores/Payroll.h"

namespace payroll {

inline constexpr const char* PayPageMarker = "<Page>";
inline constexpr const char* PaySummaryMarker = "<Summary>";
// Counted lines after which a new page starts (tested after a record line and after an
// employee's closing lines).
inline constexpr int PayPageLines = 75;
// A page's headings: the title line, a blank, the column headings and their rule (a page that
// opens the summary has only the first two).
inline constexpr int PayHeadingLines = 4;

// The figures an employee's block and the whole report add up.
struct PayTotals {
    int64_t Gross = 0, FICA = 0, Medicare = 0;
    int64_t Federal = 0, State = 0, Local = 0;   // each with its additional amount
    int64_t StateIncomeTax = 0, LocalIncomeTax = 0, Net = 0;
    int64_t Insurance = 0, Uniform = 0, Savings = 0, Savings401K = 0;
    int64_t FutaToPay = 0, SutaToPay = 0;        // report totals only
};

// The additional federal, state and local amounts kept for one payroll.
using PayExtras = std::array<int64_t, 3>;

class PayrollReport {
public:
    // What the caller sets before Build.
    int32_t EmpIndex = -1;       // EmployeeTable index; -1 every employee of the table
    int32_t StartDay = 0, StopDay = 0;   // day numbers, both included
    std::string StartText, StopText;     // "mm/dd/yyyy" for the title
    bool SummaryOnly = false;
    std::string CompanyName;
    std::string CompanyState;    // as Zelmprwh takes it
    // The EmpPRHist rows' amounts by employee number and payroll-date text, the first row
    // of a pair only; empty without the database (every additional amount 0).
    Payroll::ExtrasTable Extras;
    // Called when an employee's pass starts (after its name is known); false cancels the
    // build after that employee.
    std::function<bool(const std::string& name, int32_t index)> EmployeeStarted;
    // The byte position reached in the payroll file and its length.
    std::function<void(int64_t offset, int64_t length)> Progress;

    // The result.
    std::vector<std::string> Lines;
    PayTotals Report;
    int PageNumber = 0;
    int PageLines = 0;
    bool Cancelled = false;
    // The offset of the file's first entry dated in the range, once met.
    int64_t PayrollStartOffset = 0;
    bool StartOffsetFound = false;

    // Builds the report into Lines from the payroll file read once. Raises the payroll
    // file's error (held too long, unreadable); Lines then hold what was built so far and
    // Cancelled is set.
    void Build();

private:
    void ReportAllEmployees();
    void ReserveLines();
    // One entry's figures, worked out before its line is laid out.
    struct EntryFigures {
        PayTotals Totals;
        const std::string* Date = nullptr;   // in dates_
    };
    void LoadPayRecs(int32_t empNumber, bool oneEmployee);
    EntryFigures WorkOut(const Payroll::PayrollFigureFields& f);
    void WorkOutEveryEntry();
    void AddEntry(const EntryFigures& f, const std::string& name);
    void AddPageHeadings();
    void AddReportTitle();
    void AddReportLine(const std::array<std::string, 14>& fields);
    // An entry's or a total's line: the two texts, then the twelve amounts of `t`.
    void AddAmountsLine(std::string_view first, std::string_view second, const PayTotals& t);
    void AddBlankLine();
    void AddDoubleRule();
    void AddTotalsLine(const std::string& label, const std::string& name, const PayTotals& t);
    void AddAllTotals();
    void AddSummary();

    PayTotals employee_;
    StateRule rule_ = StateRule::Plain;   // of CompanyState, while Build runs
    const Payroll::DatedEntries* entries_ = nullptr;   // while Build runs
    const common::EmployeeFinder* employees_ = nullptr;   // while every employee's pass runs
    // Every entry's figures by its place in entries_->All(), while every employee's pass runs,
    // and that place of each record index (looked up, not searched for: a search per entry
    // grew faster than the file).
    std::vector<EntryFigures> figures_;
    std::vector<uint32_t> figureOf_;
    Payroll::PayrollDateTexts dates_;
};

// The fourteen fields as one line: the first two joined, a blank, then the other twelve.
std::string PayReportLine(const std::array<std::string, 14>& fields);
// The same line of two texts and twelve amounts in cents, each amount as CentsText writes it.
std::string PayAmountsLine(std::string_view first, std::string_view second, const std::array<int64_t, 12>& amounts);

// Reads EmpPRHist into PayrollReport::Extras form (the first row of each employee and
// date); empty without the database. Raises the database's error.
Payroll::ExtrasTable LoadPayExtras();

} // namespace payroll
