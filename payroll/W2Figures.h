// payroll/W2Figures.h -- a tax year's W-2 figures from the payroll file: one employee's
// totals (SumEmpPayroll, one entry at a time through CalcRecWithholding and our
// withholding routine) over the year read once, the text of every box of a statement and
// the name split.
//
// Totals are kept in 64 bits. A money text is the cents / 100 as "0.00" right-aligned in
// 10 characters; an amount whose text is wider than its box is not cut but reported, so
// that no statement prints a wrong figure.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/Employees.h"
#include "common/SysRec.h"
#include "payroll/Zelmprwh.h"
#include "stores/Payroll.h"

namespace payroll {

struct W2EmpTotals {
    int64_t GrossTotal = 0;
    int64_t FicaTotal = 0;
    int64_t MedicareTotal = 0;
    std::array<int64_t, 3> WithholdingTotal{};   // by TaxType
    int64_t Savings401KTotal = 0;

    bool operator==(const W2EmpTotals&) const = default;
};

// The first entry of the payroll file dated within the tax year, found by the first scan
// of a build; later scans of the build start there.
using PayrollScanStart = Payroll::DatedScan;

// The tax year as day numbers, 1 January and 31 December.
struct TaxYearRange {
    int32_t TaxYearFirstDay = 0;
    int32_t TaxYearLastDay = 0;
};
TaxYearRange TaxYearRangeOf(int year);

// The tax year's payroll entries and EmpPRHist rows, each read once for a whole build.
struct W2Year {
    Payroll::DatedEntries Entries;
    Payroll::ExtrasTable Extras;
    Payroll::PayrollDateTexts Dates;
};
// Reads the entries dated within the range from `from` on, and the rows. Error 53 when the
// payroll file is missing; the open's error when a writer holds it past the quiet wait;
// the database's error. `withHeads` reads the employees' history heads beside the entries
// (DatedEntries::HeadOf), for a build that checks the histories.
W2Year ReadW2Year(const TaxYearRange& range, int64_t from = 0, bool withHeads = false);

// Adds one entry of the tax year into the totals, with the additional amounts of its
// EmpPRHist row. FICA and Medicare are read before the withholding routine runs, gross and
// savings after it, as the routine fills the entry's tax fields.
void CalcRecWithholding(Payroll::PayrollRec rec, const std::string& companyState, const std::array<int64_t, 3>& extra,
                        W2EmpTotals& totals);
// The same from the fields the withholding and the totals are formed from alone (the stored
// FICA and Medicare are the routine's "before"), for the sums over a year of entries.
void CalcRecWithholding(const Payroll::PayrollFigureFields& f, StateRule rule, const std::array<int64_t, 3>& extra,
                        W2EmpTotals& totals);

// The totals of one employee over the year's entries (entries without a date never count).
W2EmpTotals SumEmpPayroll(int32_t empNumber, W2Year& year, const std::string& companyState);
// The same of every employee with entries, in one pass over the entries in file order (the
// sums are the same in any order): for a build of many statements, which would otherwise
// go through the file once an employee, out of its order.
std::unordered_map<int32_t, W2EmpTotals> SumEveryEmployee(W2Year& year, const std::string& companyState);
// The same for one employee alone, read from `start` (which the read sets when it finds the
// year's first entry). Errors as ReadW2Year.
W2EmpTotals SumEmpPayroll(int32_t empNumber, const TaxYearRange& range, PayrollScanStart& start,
                          const std::string& companyState);

// "0.00" right-aligned in 10 characters; wider when the amount needs it.
std::string W2Money(int64_t cents);
inline constexpr size_t W2MoneyWidth = 10;
// The money text of a form's box, or "" with "box <box>: <amount>" added to `tooWide` when
// the amount does not fit.
std::string BoxMoney(const std::string& box, int64_t cents, std::vector<std::string>& tooWide);

// The first and last name by the window's name format (0 "Last, First Middle", 1 "First
// Middle Last", 2 "First Last").
struct NameParts {
    std::string First, Last;
    bool operator==(const NameParts&) const = default;
};
NameParts SplitEmpName(const std::string& name, int format);

// The 41 fields of one statement half, without the "A_" or "B_" before them, in the
// statement table's order, and their largest lengths.
inline constexpr int W2HalfFields = 41;
extern const std::array<const char*, W2HalfFields> W2FieldNames;
extern const std::array<int, W2HalfFields> W2FieldSizes;
int W2FieldIndex(std::string_view name);   // -1 when unknown

using W2Half = std::array<std::string, W2HalfFields>;

// What the statement of one employee needs besides the totals.
struct W2Inputs {
    int TaxYear = 0;
    int NameFormat = 0;
    bool Savings401K = false;   // the current TaxRec's savings_is_401K is 1
};

// Every box of one employee's statement. A money box whose text is wider than the box
// adds "<box>: <amount>" to `tooWide` and stays empty.
W2Half W2BoxValues(const W2EmpTotals& t, const common::EmployeeRec& emp, const common::SysRecord& sys,
                   const W2Inputs& in, std::vector<std::string>& tooWide);

// The company's city line: city + ", " + state + " " + zip, each trimmed.
std::string CompanyCityLine(const common::SysRecord& sys);

} // namespace payroll
