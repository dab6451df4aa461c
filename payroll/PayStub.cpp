// payroll/PayStub.cpp -- the pay stub's figures and its printed lines.
#include "payroll/PayStub.h"

#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/print/Printer.h"
#include "common/Amounts.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/PrintUtil.h"
#include "common/SystemRecords.h"
#include "payroll/PayCalc.h"
#include "payroll/Zelmprwh.h"
#include "stores/Payroll.h"

namespace payroll {

namespace {

// Builds the text lines of one employee's pay stub and prints them. PayStubLines walks the payroll
// chain back from the given entry, runs the withholding on each entry of the year for the year
// totals, and then sets this payroll's figures beside them. Small helpers give labels and amounts
// fixed widths so the columns line up. PrintPayStubLines takes the finished list and finds the
// company name by its position, so the two functions must agree on the opening lines.
const std::string Rule(52, '=');

std::string Label(const std::string& text) { return StubLabel(text); }

// The twelve year totals, in the order of the stub's money lines.
enum Total { Gross, FICA, Medicare, FUTA, SUTA, FedWH, StateWH, LocalWH, Insurance, Uniform, Savings, Net, Totals };

std::string MoneyLine(const std::string& label, int64_t amount, int64_t ytd) { return StubMoneyLine(label, amount, ytd); }

// The year is taken from characters 7 to 10, so the text must be in the form mm/dd/yyyy:
// "12/24/2026" gives "01/01/2026". The result is a day in the file's own numbering, comparable
// with PayrollDate.
int32_t YearStartDay(const std::string& dateText) {
    const std::string start = "01/01/" + basic::Mid(dateText, 7, 4);
    int32_t serial = static_cast<int32_t>(basic::CDate(start));
    return common::DateToFile(serial);
}

} // namespace

std::string StubLabel(const std::string& text) { return basic::LSet(text, 20) + ": "; }

// With amounts of ten characters the line is 22 + 1 + 10 + 8 + 10 + 1 = 52 wide, the width of the
// rule lines. A longer amount makes it wider.
std::string StubMoneyLine(const std::string& label, int64_t amount, int64_t ytd) {
    return StubLabel(label) + "$" + StubAmount(amount) + " [YTD: $" + StubAmount(ytd) + "]";
}

// The first positive figure decides, in the order wage, salary, commission, so an employee with
// both a wage and a salary is shown as hourly. Codes above 9 take the name in slot 9.
std::vector<std::string> StubPayBlock(const common::EmpPayInfoRec& p) {
    auto period = [](uint8_t code) { return Label("Pay Period") + common::PayPeriodNames[code <= 9 ? code : 9]; };
    if (p.Wage > 0)
        return {period(p.WagePeriod), Label("Pay is") + "Hourly", Label("Wage ($/hour)") + "$" + StubAmount(p.Wage)};
    if (p.Salary > 0)
        return {period(p.SalaryPeriod), Label("Pay is") + "Salaried",
                Label("Salary ($/period)") + "$" + StubAmount(p.Salary)};
    // Commission is held in ten-thousandths of a percent: 12500 prints as 1.2500.
    if (p.Commission > 0)
        return {period(p.CommissionPeriod), Label("Pay is") + "Commission",
                Label("Commission Percent") + "%" + basic::RSet(basic::Format(p.Commission / 10000.0, "0.0000"), 10)};
    return {Label("Pay is") + "None"};
}

std::vector<std::string> StubEmployeeLines(const common::EmployeeRec& emp, bool ssn) {
    using common::TrimNull;
    const common::EmpPayInfoRec& p = emp.PayInfo;
    std::vector<std::string> lines;
    if (ssn) lines.push_back(Label("SSN") + TrimNull(emp.SocSecNum));
    lines.push_back(Label("Employee") + TrimNull(emp.EmpName));
    lines.push_back(" ");
    lines.push_back(Label("Address") + TrimNull(emp.EmpAddr));
    lines.push_back(Label("City, ST ZIP") + TrimNull(emp.EmpCity) + ", " + TrimNull(emp.EmpState) + " " +
                    TrimNull(emp.EmpZip));
    lines.push_back(" ");
    lines.push_back(Label("Phone") + TrimNull(emp.EmpPhone));
    lines.push_back(Label("Marital Status") + (p.MaritalStatus == 0 ? "Single" : "Married"));
    lines.push_back(Label("Exemptions") + std::to_string(p.NumExemptions));
    lines.push_back(Label("FICA Exempt") + (p.FICAExempt == 0 ? "No" : "Yes"));
    return lines;
}

std::string StubAmount(int64_t cents) {
    const std::string text = common::GroupedCents(cents);
    // RSet cuts a text longer than its width, so an amount of ten or more characters is returned
    // whole; a wide column is better than lost digits.
    return text.size() >= 10 ? text : basic::RSet(text, 10);
}

// The caller passes the additional amounts asked for and gets back those taken, with 0 for each
// one the net pay could not cover.
std::vector<std::string> PayStubLines(int32_t empIndex, int32_t offset, const std::string& dateText,
                                      std::array<int32_t, 3>& additional) {
    using common::TrimNull;
    // A negative index turns into a huge one in the cast, so at() throws for it as for one past
    // the end. The extras table may be shorter than the employee table; a missing entry then uses
    // the defaults.
    const common::EmployeeRec& emp = common::EmployeeTable.at(static_cast<size_t>(empIndex));
    const common::EmpExtras extras = static_cast<size_t>(empIndex) < common::EmpExtrasTable.size()
                                         ? common::EmpExtrasTable[static_cast<size_t>(empIndex)]
                                         : common::EmpExtras{};
    const std::string state = CompanyState();
    const int32_t yearStart = YearStartDay(dateText);

    // Year totals: the chain from this payroll back to the first entry before 1 January.
    std::array<int64_t, Totals> ytd{};
    Payroll::PayrollRec mine;
    bool found = false;
    Payroll::WalkChain(emp.EmpNumber, offset, [&](int32_t at, const Payroll::PayrollRec& entry) {
        // Returning false ends the walk at the first entry before 1 January; one dated on that day
        // still counts. This relies on the chain running from newer to older entries.
        if (entry.PayrollDate < yearStart) return false;
        // Zelmprwh takes the record by non-const reference, so it gets a copy and the entry from
        // the walk stays as it was.
        Payroll::PayrollRec r = entry;
        int32_t fed = 0, st = 0, loc = 0;
        const int32_t net = Zelmprwh(state, r, fed, st, loc);
        // The values must stand in the order of the Total enum, because the loop below matches
        // them by position. They are read after the Zelmprwh call on the same copy.
        const int64_t add[Totals] = {r.GrossPay, r.FICA, r.Medicare, r.FUTA, r.SUTA, fed, st, loc,
                                     r.PayInfo.Insurance, r.PayInfo.Uniform, r.PayInfo.Savings, net};
        for (size_t k = 0; k < Totals; ++k) ytd[k] += add[k];
        if (at == offset) {
            mine = entry;
            found = true;
        }
        return true;
    });
    if (!found) {
        // This payroll lies before its own year's start only when its date text and record
        // disagree; it is still this stub's payroll.
        Payroll::WalkChain(emp.EmpNumber, offset, [&](int32_t, const Payroll::PayrollRec& entry) {
            // One entry is enough here, so the walk ends at once. Nothing is added to the year
            // totals.
            mine = entry;
            found = true;
            return false;
        });
    }
    if (!found) throw basic::RuntimeError(63);   // the entry is not in the payroll file
    // Year totals that leave out payrolls the file holds are told. A payroll that began a new
    // history was told so by its recording.
    if (mine.PrevOffset != -1 && !Payroll::HistoryWhole(emp.EmpNumber, offset, yearStart))
        Payroll::TellBrokenHistories({TrimNull(emp.EmpName)}, "Payroll Stub");
    const std::array<int64_t, 3> extraYtd = Payroll::PayrollExtrasSince(emp.EmpNumber, yearStart);
    // The net from Zelmprwh is before the additional withholding, which is kept apart from the
    // entries, so the year's extras come off the summed net here.
    ytd[Net] -= extraYtd[0] + extraYtd[1] + extraYtd[2];

    int32_t fed = 0, st = 0, loc = 0;
    // The withholding is worked out anew for this payroll, and the extras come off through the
    // same function as in NetPayStep, so both follow one rule.
    int64_t net = Zelmprwh(state, mine, fed, st, loc);
    TakeAdditional(net, additional);

    // The address and pay blocks come from the employee table as it is now, while the money lines
    // come from the stored entry. After a raise, a reprinted stub shows the new wage beside the
    // old amounts.
    const common::EmpPayInfoRec& p = emp.PayInfo;
    // Three blank lines put the company name at index 3, where PrintPayStubLines expects it.
    std::vector<std::string> lines = {" ", " ", " ", TrimNull(common::SysRec.company_name), common::TodayText(), " ",
                                      Rule, Label("Payroll date") + dateText};
    for (const std::string& l : StubEmployeeLines(emp, extras.PrintSSN != 0)) lines.push_back(l);
    lines.push_back(" ");
    for (const std::string& l : StubPayBlock(p)) lines.push_back(l);
    lines.push_back(" ");
    lines.push_back(Label("Overtime Exempt") + (p.OvertimeExempt == 1 ? "Yes" : "No"));
    lines.push_back(" ");
    // Hours are in hundredths, so the text for cents suits them too: 4500 prints as 45.00.
    lines.push_back(Label("Hours") + basic::RSet(common::CentsText(mine.Hours), 10));
    lines.push_back(" ");
    // CalcPay has already taken 401K savings off this gross: 475.00 earned with 50.00 saved shows
    // as 425.00.
    lines.push_back(MoneyLine("Taxable Gross Pay", mine.GrossPay, ytd[Gross]));
    lines.push_back(MoneyLine("FICA Deduction", mine.FICA, ytd[FICA]));
    lines.push_back(MoneyLine("Medicare Deduction", mine.Medicare, ytd[Medicare]));
    lines.push_back(MoneyLine("FUTA", mine.FUTA, ytd[FUTA]));
    lines.push_back(MoneyLine("SUTA", mine.SUTA, ytd[SUTA]));
    lines.push_back(MoneyLine("Federal Withholding", fed, ytd[FedWH]));
    lines.push_back(MoneyLine("State Withholding", st, ytd[StateWH]));
    lines.push_back(MoneyLine("Local Withholding", loc, ytd[LocalWH]));
    lines.push_back(" ");
    // The first column shows what was taken after the net pay check, not what was asked for.
    lines.push_back(MoneyLine("Additional Federal", additional[0], extraYtd[0]));
    lines.push_back(MoneyLine("Additional State", additional[1], extraYtd[1]));
    lines.push_back(MoneyLine("Additional Local", additional[2], extraYtd[2]));
    lines.push_back(" ");
    lines.push_back(MoneyLine("Insurance Deduction", mine.PayInfo.Insurance, ytd[Insurance]));
    lines.push_back(MoneyLine("Uniform Deduction", mine.PayInfo.Uniform, ytd[Uniform]));
    // The label follows the flag in this entry, not the employee's present setting.
    lines.push_back(MoneyLine(mine.TaxInfo.savings_is_401K == 1 ? "401K Deduction" : "Savings Deduction",
                              mine.PayInfo.Savings, ytd[Savings]));
    lines.push_back(Rule);
    lines.push_back(MoneyLine("Net Payroll", net, ytd[Net]));
    return lines;
}

std::string PayStubJobName(const common::EmployeeRec& emp, const std::string& dateText) {
    return "Payroll Stub " + common::TrimNull(emp.EmpName) + " " + basic::Trim(dateText);
}

void PrintPayStubLines(const std::vector<std::string>& lines, const std::string& jobName) {
    common::PrintJob job(common::ReportSlot);
    common::SetPrintFont();
    print::Printer& p = print::CurrentPrinter();
    p.FontBold = false;
    for (size_t k = 0; k < lines.size(); ++k) {
        // The stub's title shares the company name's step. A line added or removed above it in
        // PayStubLines needs the same change to this index.
        if (k == 3) {
            common::PrintText(lines[k], true);
            common::PrintRight("Payroll Stub", true);
        } else {
            common::PrintText(lines[k], false);
        }
    }
    // The title has to be set before EndDoc, which finishes the document.
    p.JobTitle = jobName;
    p.EndDoc();
}

} // namespace payroll
