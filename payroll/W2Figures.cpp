// payroll/W2Figures.cpp -- the W-2 figures from the payroll file.
#include "payroll/W2Figures.h"

#include <algorithm>

#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/RetryLocked.h"
#include "payroll/Zelmprwh.h"
#include "platform/basic/Bytes.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/DataEnvironment.h"
#include "platform/data/Recordset.h"
#include "platform/files/Files.h"

namespace payroll {

// Turns a tax year's payroll entries into the texts of the W-2 boxes. ReadW2Year loads the entries
// and the rows of additional amounts once, and the summing functions pass entry after entry
// through CalcRecWithholding into a W2EmpTotals, in cents. W2BoxValues then formats those totals,
// with the employee's and the company's details, into a W2Half. A field's place in this name table
// is its index in that array, in W2FieldSizes and in each half of the statement table, so a change
// of order here has to be made in the sizes as well.
const std::array<const char*, W2HalfFields> W2FieldNames = {
    "ControlNumber", "EIN", "CompanyName", "CompanyAddr", "CompanyCSZ", "SSN", "EmpName", "EmpLastName",
    "EmpFirstName", "EmpAddr", "EmpCSZ", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
    "12a_1", "12a_2", "12b_1", "12b_2", "12c_1", "12c_2", "12d_1", "12d_2", "13_1", "13_2", "13_3",
    "14", "15_State", "15_SIN", "16", "17", "18", "19", "20"};
// Parallel to W2FieldNames: index 11 is box "1" and has size 10, the same as W2MoneyWidth, so a
// money text that BoxMoney lets through fits its column.
const std::array<int, W2HalfFields> W2FieldSizes = {
    50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
    3, 10, 3, 10, 3, 10, 3, 10, 3, 3, 3, 50, 50, 50, 10, 10, 10, 10, 50};

// The map is built on the first call and kept; its keys are views of string literals, which live
// as long as the program. W2BoxValues uses the result as an array index without testing for -1, so
// the names it passes must stand in W2FieldNames.
int W2FieldIndex(std::string_view name) {
    // Looked up, not searched for: every statement sets some thirty boxes by name.
    static const std::unordered_map<std::string_view, int> indexes = [] {
        std::unordered_map<std::string_view, int> m;
        for (int i = 0; i < W2HalfFields; ++i) m.emplace(W2FieldNames[static_cast<size_t>(i)], i);
        return m;
    }();
    const auto it = indexes.find(name);
    return it == indexes.end() ? -1 : it->second;
}

// DateSerial's day numbers are converted with DateToFile, because the range is compared with dates
// as the payroll file stores them.
TaxYearRange TaxYearRangeOf(int year) {
    int32_t first = static_cast<int32_t>(basic::DateSerial(year, 1, 1));
    int32_t last = static_cast<int32_t>(basic::DateSerial(year, 12, 31));
    return {common::DateToFile(first), common::DateToFile(last)};
}

W2Year ReadW2Year(const TaxYearRange& range, int64_t from, bool withHeads) {
    // Tested before the read, so that a missing file is reported as error 53 and not taken for a
    // year without entries.
    if (!files::FileExists(common::DataDir + Payroll::PayrollFileName)) throw basic::RuntimeError(53);
    W2Year year;
    year.Entries = Payroll::ReadDatedEntries(range.TaxYearFirstDay, range.TaxYearLastDay, from,
                                             [](const basic::RuntimeError&) { return false; }, withHeads);
    year.Extras = Payroll::ReadExtrasTable();
    return year;
}

// Reduces the whole record to its figure fields and hands over to the other overload, so both ways
// of adding an entry give the same sums. The state rule is worked out on each call here; the loops
// over a year work it out once beforehand.
void CalcRecWithholding(Payroll::PayrollRec rec, const std::string& companyState, const std::array<int64_t, 3>& extra,
                        W2EmpTotals& t) {
    CalcRecWithholding(Payroll::FigureFieldsOf(rec), StateRuleOf(companyState), extra, t);
}

void CalcRecWithholding(const Payroll::PayrollFigureFields& f, StateRule rule, const std::array<int64_t, 3>& extra,
                        W2EmpTotals& t) {
    // FICA and Medicare are taken as stored in the entry; only the federal, state and local
    // amounts come from Withhold, each with its additional amount at index 0, 1 or 2.
    t.FicaTotal += f.FICA;
    t.MedicareTotal += f.Medicare;
    const Withheld w = Withhold(f, rule);
    t.WithholdingTotal[0] += w.Federal + extra[0];
    t.WithholdingTotal[1] += w.State + extra[1];
    t.WithholdingTotal[2] += w.Local + extra[2];
    t.GrossTotal += f.GrossPay;
    // Savings not flagged as 401(k) are left out, and so never reach boxes 3, 5 and 12a.
    if (f.Savings401K == 1) t.Savings401KTotal += f.Savings;
}

namespace {

// An entry of the year: the fields its figures are formed from and the additional amounts
// of its row.
struct EntryOfTheYear {
    Payroll::PayrollFigureFields Fields;
    // Not owned and never null as EntryAt sets it: without a row it points to a static array of
    // zeros, so callers can add it unconditionally.
    const std::array<int64_t, 3>* Extra;
};

EntryOfTheYear EntryAt(W2Year& year, int64_t k) {
    static const std::array<int64_t, 3> none{};
    EntryOfTheYear e{Payroll::FigureFieldsOf(year.Entries.Record(k)), &none};
    if (const auto* found = year.Extras.Find(e.Fields.EmpNumber, e.Fields.PayrollDate, year.Dates)) e.Extra = found;
    return e;
}

} // namespace

// An employee without entries in the year gets totals of zero, not an error.
W2EmpTotals SumEmpPayroll(int32_t empNumber, W2Year& year, const std::string& companyState) {
    W2EmpTotals t;
    const StateRule rule = StateRuleOf(companyState);
    for (const int64_t k : year.Entries.Of(empNumber)) {
        const EntryOfTheYear e = EntryAt(year, k);
        CalcRecWithholding(e.Fields, rule, *e.Extra, t);
    }
    return t;
}

std::unordered_map<int32_t, W2EmpTotals> SumEveryEmployee(W2Year& year, const std::string& companyState) {
    std::unordered_map<int32_t, W2EmpTotals> totals;
    const StateRule rule = StateRuleOf(companyState);
    for (const int64_t k : year.Entries.All()) {
        const EntryOfTheYear e = EntryAt(year, k);
        // The index operator creates zero totals at an employee's first entry. Someone without
        // entries is therefore absent from the map, and the caller has to treat a missing key as
        // zero.
        CalcRecWithholding(e.Fields, rule, *e.Extra, totals[e.Fields.EmpNumber]);
    }
    return totals;
}

W2EmpTotals SumEmpPayroll(int32_t empNumber, const TaxYearRange& range, PayrollScanStart& start,
                          const std::string& companyState) {
    // Until a first entry has been found the scan begins at the head of the file.
    W2Year year = ReadW2Year(range, start.Found ? start.Offset : 0);
    // A scan that finds nothing leaves the caller's start as it was, so an earlier good offset is
    // not lost.
    if (year.Entries.First.Found) start = year.Entries.First;
    return SumEmpPayroll(empNumber, year, companyState);
}

std::string W2Money(int64_t cents) {
    // The negation is done in unsigned arithmetic, since the smallest 64-bit value has no positive
    // counterpart and negating it as signed would overflow.
    const uint64_t mag = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    // Tens and units of the cents are written separately to keep a leading zero: 5 cents gives
    // "0", "." , "0" and "5", thus 0.05.
    std::string text = std::to_string(mag / 100) + "." + std::to_string(mag % 100 / 10) + std::to_string(mag % 10);
    // The sign goes on before the padding, so it counts towards the width and stands next to the
    // first digit.
    if (cents < 0) text = "-" + text;
    if (text.size() < W2MoneyWidth) text.insert(0, W2MoneyWidth - text.size(), ' ');
    return text;
}

std::string BoxMoney(const std::string& box, int64_t cents, std::vector<std::string>& tooWide) {
    const std::string text = W2Money(cents);
    // 999999999 cents is 9999999.99, exactly 10 characters, and fits. One cent more is 10000000.00
    // with 11 characters: the box stays empty and "box 1: 10000000.00" is noted.
    if (text.size() <= W2MoneyWidth) return text;
    tooWide.push_back("box " + box + ": " + text);
    return "";
}

NameParts SplitEmpName(const std::string& raw, int format) {
    const std::string name = basic::Trim(raw);
    NameParts p;
    if (format == 0) {
        const size_t comma = name.find(',');
        if (comma != std::string::npos) {
            p.Last = basic::Trim(name.substr(0, comma));
            p.First = basic::Trim(name.substr(comma + 1));
            return p;
        }
        // A name without a comma cannot be in "Last, First" form and is split as "First Middle
        // Last" instead.
        format = 1;
    }
    const size_t space = name.find(' ');
    if (space == std::string::npos) {
        // A single word counts as the last name, and the first name stays empty.
        p.Last = name;
        return p;
    }
    // With two spaces or more the first two words form the first name and all the rest the last
    // name: "ANN MARIE DOE" gives "ANN MARIE" and "DOE". "ANN DOE" has no second space and goes on
    // to the split at the first one below.
    if (format == 1) {
        const size_t second = name.find(' ', space + 1);
        if (second != std::string::npos) {
            p.First = basic::Trim(name.substr(0, second + 1));
            p.Last = basic::Trim(name.substr(second + 1));
            return p;
        }
    }
    p.First = basic::Trim(name.substr(0, space + 1));
    p.Last = basic::Trim(name.substr(space + 1));
    return p;
}

// The comma and the space are written even when a part is blank.
std::string CompanyCityLine(const common::SysRecord& sys) {
    return common::TrimNull(sys.company_city) + ", " + common::TrimNull(sys.company_state) + " " +
           common::TrimNull(sys.company_zip);
}

W2Half W2BoxValues(const W2EmpTotals& t, const common::EmployeeRec& emp, const common::SysRecord& sys,
                   const W2Inputs& in, std::vector<std::string>& tooWide) {
    W2Half h;
    const auto set = [&h](const char* field, std::string value) { h[static_cast<size_t>(W2FieldIndex(field))] = std::move(value); };
    const auto money = [&](const char* box, int64_t cents) { set(box, BoxMoney(box, cents, tooWide)); };
    const auto trim = [](const std::string& s) { return common::TrimNull(s); };
    set("ControlNumber", "");
    set("EIN", trim(sys.fed_id_number));
    set("CompanyName", trim(sys.company_name));
    set("CompanyAddr", trim(sys.company_address));
    set("CompanyCSZ", CompanyCityLine(sys));
    set("SSN", trim(emp.SocSecNum));
    const std::string name = trim(emp.EmpName);
    // Up to 2002 the name is one box, from 2003 on two. The boxes not in use get a space, which
    // FillW2Fields stores as a value, whereas it would skip an empty string.
    if (in.TaxYear < 2003) {
        set("EmpName", name);
        set("EmpFirstName", " ");
        set("EmpLastName", " ");
    } else {
        const NameParts parts = SplitEmpName(name, in.NameFormat);
        set("EmpName", " ");
        set("EmpFirstName", parts.First);
        set("EmpLastName", parts.Last);
    }
    set("EmpAddr", trim(emp.EmpAddr));
    set("EmpCSZ", trim(emp.EmpCity) + ", " + trim(emp.EmpState) + " " + trim(emp.EmpZip));
    money("1", t.GrossTotal);
    money("2", t.WithholdingTotal[0]);
    // Boxes 3 and 5 add the 401(k) savings to the gross; boxes 1, 16 and 18 do not. A gross of
    // 5000000 cents with savings of 200000 gives 50000.00 in box 1 and 52000.00 in boxes 3 and 5.
    money("3", t.GrossTotal + t.Savings401KTotal);
    money("4", t.FicaTotal);
    money("5", t.GrossTotal + t.Savings401KTotal);
    money("6", t.MedicareTotal);
    // Depends on the setting and not on the amount: with it on, an employee without savings still
    // gets the code, 0.00 and the mark.
    if (in.Savings401K) {
        set("12a_1", "D");
        money("12a_2", t.Savings401KTotal);
        set("13_2", "x");
    }
    set("15_State", trim(sys.company_state));
    set("15_SIN", trim(sys.state_id_number));
    money("16", t.GrossTotal);
    money("17", t.WithholdingTotal[1]);
    money("18", t.GrossTotal);
    money("19", t.WithholdingTotal[2]);
    // Boxes not set above, such as 7 to 11, are still empty strings.
    return h;
}

} // namespace payroll
