// A big shop's year of payrolls in every form an entry may take (each pay period and an
// unknown one, exemptions, FICA exempt, 401K, brackets that miss or are all zero, amounts
// near the 32-bit ends, undated entries, an unknown employee, rows of additional amounts,
// one pair twice): the payroll report's whole text and every W-2 figure are the ones
// recorded from the routine that decoded each entry whole and ran the withholding routine on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/Database.h"
#include "common/Globals.h"
#include "payroll/PayrollReport.h"
#include "payroll/PayrollTestFixture.h"
#include "payroll/W2Figures.h"
#include "payroll/W2Statements.h"
#include "payroll/Zelmprwh.h"
#include "platform/data/Connection.h"
#include "platform/data/DataEnvironment.h"
#include "platform/data/Recordset.h"

namespace payroll::test {
namespace {

// 200 employees over 52 weeks would make 10400 entries; those hired mid-year miss 240 of them,
// which leaves 10160 regular ones.
constexpr int Employees = 200;
constexpr int Weeks = 52;

// A small deterministic generator: the shop is the same on every run.
struct Lcg {
    uint64_t s;
    // The upper 31 bits are used because the low bits of such a generator repeat after short
    // cycles. Unsigned arithmetic wraps by definition, so every platform draws the same sequence.
    uint32_t Next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(s >> 33);
    }
    // Both ends are included: In(0, 8) takes the remainder by 9. The span hi - lo + 1 must fit in
    // 32 signed bits.
    int32_t In(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
    bool OneIn(uint32_t n) { return Next() % n == 0; }
};

// FNV-1a, with the running hash passed in so that pieces can be chained. The cast to unsigned char
// keeps bytes above 127 from being sign-extended where char is signed.
uint64_t Fnv(uint64_t h, std::string_view bytes) {
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}
constexpr uint64_t FnvStart = 14695981039346656037ULL;

// The newline after each line makes the division into lines count: "ab", "c" and "a", "bc" give
// different digests.
uint64_t DigestOf(const std::vector<std::string>& lines) {
    uint64_t h = FnvStart;
    for (const std::string& l : lines) h = Fnv(Fnv(h, l), "\n");
    return h;
}

// Every draw moves the generator on, so adding, dropping or reordering one changes all later rows
// and entries and with them every recorded digest. The same holds for YearEntry and for the draws
// in SetUp.
Payroll::PayTabRec Row(Lcg& g, uint8_t type) {
    if (g.OneIn(9)) return {};   // no bracket
    // The values of a braced list are worked out from left to right, so the draws keep a fixed
    // order; the arguments of an ordinary function call would not.
    Payroll::PayTabRec r{type, static_cast<uint8_t>(g.In(0, 8)), static_cast<uint8_t>(g.In(0, 1)), g.In(-5000, 60000),
                         99999999, g.In(0, 400000), g.In(-200, 9000)};
    if (g.OneIn(40)) r.percent = INT32_MAX - g.In(0, 1000);   // past 64 bits at a large taxable
    if (g.OneIn(40)) r.amount = INT32_MIN + g.In(0, 1000);
    if (g.OneIn(30)) r.low = 0;
    return r;
}

// Makes one entry from the generator alone. Ordinary values are drawn first and then, now and
// then, replaced by an extreme one.
Payroll::PayrollRec YearEntry(Lcg& g, int32_t emp, int32_t day) {
    Payroll::PayrollRec r;
    r.PayrollDate = day;
    r.EmpNumber = emp;
    r.Hours = g.In(0, 6000);
    r.GrossPay = g.In(-2000, 250000);
    // Both tests are drawn each time, and if both succeed the negative extreme replaces the
    // positive one. The small offsets point inwards, so neither line overflows.
    if (g.OneIn(50)) r.GrossPay = INT32_MAX - g.In(0, 100000);
    if (g.OneIn(80)) r.GrossPay = INT32_MIN + g.In(0, 100000);
    r.PayPeriod = static_cast<uint8_t>(g.In(0, 10));
    r.FICA = g.In(0, 20000);   // stored figures unlike the rates' own
    r.Medicare = g.In(0, 5000);
    r.FUTA = g.In(0, 900);
    r.SUTA = g.In(0, 900);
    r.StateIncomeTax = g.In(0, 3000);
    r.LocalIncomeTax = g.In(0, 3000);
    for (uint8_t t = 0; t < 3; ++t) r.PayTabRow[t] = Row(g, t);
    common::TaxRecord& x = r.TaxInfo;
    // About one entry in seven has no FICA rate, and independently one in seven no Medicare rate,
    // while the stored amounts above stay as drawn. A report that mixed up stored and recomputed
    // figures would differ.
    x.fica_percent = g.OneIn(7) ? 0 : 62000;
    x.medicare_percent = g.OneIn(7) ? 0 : 14500;
    x.futa_percent = g.In(0, 8000);
    x.suta_percent = g.In(0, 30000);
    x.sit_percent = g.In(0, 60000);
    x.local_percent = g.OneIn(3) ? 0 : g.In(0, 25000);
    if (g.OneIn(60)) x.sit_percent = INT32_MAX;
    if (g.OneIn(60)) x.local_percent = INT32_MIN;
    // The three tables are filled side by side, one draw each per pass. Splitting this into three
    // loops would give the same kind of values in another order and change the digests.
    for (size_t k = 0; k < 9; ++k) {
        x.federal_allowance[k] = g.In(0, 9000);
        x.state_allowance[k] = g.In(0, 5000);
        x.local_allowance[k] = g.In(0, 3000);
    }
    // The second draw happens only when the first fails: about 25% of entries get 1, 7.5% get 2
    // and the rest 0. The 2 is there because a flag byte may hold something other than 0 or 1.
    x.savings_is_401K = static_cast<uint8_t>(g.OneIn(4) ? 1 : g.OneIn(10) ? 2 : 0);
    common::EmpPayInfoRec& p = r.PayInfo;
    p.NumExemptions = static_cast<uint8_t>(g.OneIn(50) ? 255 : g.In(0, 6));
    p.FICAExempt = static_cast<uint8_t>(g.OneIn(12) ? g.In(1, 3) : 0);
    p.Insurance = g.In(0, 4000);
    p.Uniform = g.In(0, 1500);
    p.Savings = g.OneIn(3) ? g.In(0, 5000) : 0;
    p.MaritalStatus = static_cast<uint8_t>(g.In(0, 1));
    p.Wage = g.In(1000, 4000);
    // A placeholder: add sets the link for every positive employee number, which all entries here
    // have.
    r.PrevOffset = -1;
    return r;
}

// Writes one large shop for every test: the employee file, the payroll file and the EmpPRHist
// rows, all from one generator with a fixed seed.
class PayrollYearTest : public PayrollWindowTest {
protected:
    void SetUp() override {
        PayrollWindowTest::SetUp();
        common::SysRec.company_name = "BIG SHOP AUTO REPAIR";
        common::SysRec.tax_record.futa_percent = 6000;
        common::SysRec.tax_record.suta_percent = 27000;
        common::CreateDeliveredDatabase(Path("Quorlix.mdb"));
        common::OpenDatabase();
        ASSERT_TRUE(common::DbPresent);
        data::Connection& db = common::de2().Conn();
        Lcg g{102};
        std::vector<common::EmployeeRec> staff;
        std::map<int32_t, int32_t> heads;
        // Every seventh name is longer than 32 characters and is cut by Emp, so names that fill
        // their field occur too.
        for (int n = 1; n <= Employees; ++n)
            staff.push_back(Emp(n, "EMPLOYEE NUMBER " + std::to_string(n) + (n % 7 ? "" : ", WITH A LONG NAME")));
        std::string file;
        // The inserts, about one for every six entries, share a single transaction rather than
        // each having its own.
        db.BeginTrans();
        // The size of the file before the append is where the entry starts, and heads keeps that
        // offset as the employee's latest. The entry passed in is left unchanged; the link goes
        // into a copy.
        const auto add = [&](const Payroll::PayrollRec& r) {
            Payroll::PayrollRec linked = r;
            if (r.EmpNumber > 0) linked.PrevOffset = std::exchange(heads[r.EmpNumber], static_cast<int32_t>(file.size()));
            file += Payroll::EncodePayroll(linked);
        };
        // This entry lies first in the file but before the range, so the first entry dated in 2026
        // is not at offset 0.
        add(YearEntry(g, 3, Day(2025, 12, 31)));   // last year
        for (int week = 0; week < Weeks; ++week) {
            // Paydays run from January 2 to December 25, 2026, all within the tax year.
            const int32_t day = Day(2026, 1, 2) + 7 * week;
            const std::string text = basic::Format(common::DateFromFile(day), "mm/dd/yyyy");
            for (int n = 1; n <= Employees; ++n) {
                // Numbers 23, 46 and so on up to 184, eight employees, begin in week 30, July 31.
                // The skip comes before any draw, so it shifts the sequence for everyone after
                // them.
                if (n % 23 == 0 && week < 30) continue;   // hired mid-year
                add(YearEntry(g, n, day));
                if (g.OneIn(6))
                    db.Execute("INSERT INTO EmpPRHist (EmployeeNumber, PayrollDate, AdditionalFederal, AdditionalState, "
                               "AdditionalLocal) VALUES (?, ?, ?, ?, ?)",
                               {data::Value(n), data::Value(text), data::Value(g.In(0, 3000)),
                                data::Value(g.In(0, 1000)), data::Value(g.In(0, 500))});
            }
            if (week == 9) {
                add(YearEntry(g, 17, day));   // a second payroll that day: the same row
                // Both rows are for employee 17 on the same date, and the extras keep the first
                // row of a pair, so 999 must not reach a figure. Should the draw in the loop have
                // stored a row for 17 this week, that one comes before 111 as well.
                db.Execute("INSERT INTO EmpPRHist (EmployeeNumber, PayrollDate, AdditionalFederal) VALUES (?, ?, ?)",
                           {data::Value(17), data::Value(text), data::Value(111)});
                db.Execute("INSERT INTO EmpPRHist (EmployeeNumber, PayrollDate, AdditionalFederal) VALUES (?, ?, ?)",
                           {data::Value(17), data::Value(text), data::Value(999)});   // the second of a pair
            }
            if (week == 20) add(YearEntry(g, 999, day));   // no such employee
            if (week == 30) add(YearEntry(g, 5, -1));      // undated
        }
        db.CommitTrans();
        // The employee file can only be written once the whole payroll file is laid out, because
        // each record holds the offset of its employee's last entry.
        for (common::EmployeeRec& e : staff) e.LastPayrollOffset = heads.count(e.EmpNumber) ? heads[e.EmpNumber] : -1;
        WriteBytes(Payroll::PayrollFileName, file);
        WriteEmployees(staff);
        common::LoadEmployees();
    }

    // Unlike BuiltReport, this takes the state as an argument, so one shop can be reported under
    // the rules of several states.
    static PayrollReport Report(int32_t empIndex, bool summaryOnly, const std::string& state) {
        PayrollReport r;
        r.EmpIndex = empIndex;
        r.StartDay = Day(2026, 1, 1);
        r.StopDay = Day(2026, 12, 31);
        r.StartText = "01/01/2026";
        r.StopText = "12/31/2026";
        r.SummaryOnly = summaryOnly;
        r.CompanyName = common::SysRec.company_name;
        r.CompanyState = state;
        r.Extras = LoadPayExtras();
        r.Build();
        return r;
    }
};

// The digests are filled by position, here and in the test, so the order of these fields must
// match both lists.
struct StateDigests {
    std::string state;
    uint64_t all, summary, one, w2, statements;
};

// Recorded from the routine that decoded each entry whole and ran the withholding routine on it.
const StateDigests Recorded[] = {
    {"OH ", 14177197476192053261ULL, 8546975452351924132ULL, 9630601965908417258ULL, 10621861228891782931ULL,
     9418979940016505576ULL},
    {"MN ", 6070176086022364941ULL, 4545284052156618300ULL, 18302203265894131260ULL, 9976466438951417760ULL,
     2165371196532288856ULL},
    {"SC ", 16430594690473316462ULL, 352605485494076114ULL, 17719144838305085807ULL, 17417278444641959542ULL,
     4838005364160084969ULL},
};

// An unordered map has no fixed order, so the numbers are walked upwards from 0 to 1000, which
// covers 1 to 200 and the unknown 999. The separators keep 12,3 apart from 1,23.
uint64_t W2Digest(const std::unordered_map<int32_t, W2EmpTotals>& totals) {
    uint64_t h = FnvStart;
    for (int32_t n = 0; n <= 1000; ++n) {
        const auto it = totals.find(n);
        if (it == totals.end()) continue;
        const W2EmpTotals& t = it->second;
        h = Fnv(h, std::to_string(n) + ":" + std::to_string(t.GrossTotal) + "," + std::to_string(t.FicaTotal) + "," +
                       std::to_string(t.MedicareTotal) + "," + std::to_string(t.WithholdingTotal[0]) + "," +
                       std::to_string(t.WithholdingTotal[1]) + "," + std::to_string(t.WithholdingTotal[2]) + "," +
                       std::to_string(t.Savings401KTotal) + ";");
    }
    return h;
}

// The build is taken by non-const reference because walking Statements moves its cursor. Broken
// histories are hashed as well, so a change in how an employee's chain is read shows up here.
uint64_t StatementsDigest(W2Build& b) {
    uint64_t h = FnvStart;
    for (const int32_t n : b.Printed) h = Fnv(h, std::to_string(n) + ",");
    for (const std::string& w : b.TooWide) h = Fnv(h, w + "\n");
    for (const std::string& w : b.BrokenHistories) h = Fnv(h, w + "\n");
    for (b.Statements.MoveFirst(); !b.Statements.IsEOF(); b.Statements.MoveNext())
        for (int k = 0; k < b.Statements.FieldCount(); ++k)
            h = Fnv(h, (b.Statements[k].IsNull() ? std::string("<null>") : b.Statements[k].Text()) + "|");
    return h;
}

TEST_F(PayrollYearTest, TheReportAndTheW2FiguresAreTheRecordedOnes) {
    // The files stay the same for all three states; only the state passed to the report and to the
    // W-2 changes.
    for (const StateDigests& want : Recorded) {
        SCOPED_TRACE(want.state);
        const PayrollReport all = Report(-1, false, want.state);
        const PayrollReport summary = Report(-1, true, want.state);
        // 16 is an index in the employee table, which here is employee number 17.
        const PayrollReport one = Report(16, false, want.state);   // the one of two payrolls a day
        W2Year year = ReadW2Year(TaxYearRangeOf(2026));
        // The W-2 figures are checked twice, as the sums for all employees and as the finished
        // statements, so a mismatch tells which of the two stages changed.
        const auto totals = SumEveryEmployee(year, want.state);
        W2Build b;
        for (const common::EmployeeRec& e : common::EmployeeTable) b.EmpNumbers.push_back(e.EmpNumber);
        b.Range = TaxYearRangeOf(2026);
        b.Inputs = {2026, 0, true};
        b.CompanyState = want.state;
        b.Run();
        const StateDigests got{want.state, DigestOf(all.Lines), DigestOf(summary.Lines), DigestOf(one.Lines),
                               W2Digest(totals), StatementsDigest(b)};
        // EXPECT lets the remaining comparisons run after a mismatch, so one run shows which of
        // the five texts or figures differ and for which state.
        EXPECT_EQ(got.all, want.all);
        EXPECT_EQ(got.summary, want.summary);
        EXPECT_EQ(got.one, want.one);
        EXPECT_EQ(got.w2, want.w2);
        EXPECT_EQ(got.statements, want.statements);
        // 10400 * 9 / 10 is 9360, below the 10160 regular entries, so a report that stopped early
        // or left out many entries fails here even if someone had recorded its digest.
        EXPECT_GT(all.Lines.size(), size_t{Employees * Weeks * 9 / 10});
        EXPECT_FALSE(all.Cancelled);
    }
}

} // namespace
} // namespace payroll::test
