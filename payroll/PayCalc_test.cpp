// payroll/PayCalc_test.cpp -- CalcPay and the net-pay step against figures worked by hand.
#include "payroll/PayCalc.h"

#include <gtest/gtest.h>

#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "platform/basic/Dates.h"

namespace payroll {
namespace {

using Payroll::PayTabRec;

// Checks CalcPay, TakeAdditional and NetPayStep against figures in cents and hundredths of an
// hour. Each test starts from a nearly empty entry and a set of box texts, changes the few values
// it is about, and runs CalcPay through the fixture, which keeps the error text. The pay period
// tables are filled before each test, because the overtime limits come from common tables and not
// from the entry.
class PayCalcTest : public ::testing::Test {
protected:
    void SetUp() override { common::FillPayPeriodTables(); }
    static Payroll::PayrollRec Prepared(uint8_t period) {
        Payroll::PayrollRec r;
        r.PayPeriod = period;
        r.EmpNumber = 7;
        return r;
    }
    // The date is always filled in, since CalcPay returns early without one. Boxes left empty
    // count as 0.
    static PayBoxes Boxes(const std::string& hours, const std::string& rate) {
        PayBoxes b;
        b.PayrollDate = "12/24/2026";
        b.HoursWorked = hours;
        b.HourlyRate = rate;
        return b;
    }
    // The error is cleared first so that a text from an earlier call cannot satisfy a later check.
    // The defaults give an unmarried employee outside the states with special handling, and no
    // bracket rows.
    bool Calc(Payroll::PayrollRec& r, const PayBoxes& b, const std::vector<PayTabRec>& table = {},
              const std::string& state = "OH", uint8_t marital = 0) {
        error_.clear();
        return CalcPay(r, marital, b, table, state, error_);
    }
    std::string error_;
};

TEST_F(PayCalcTest, HoursOvertimeSalaryAndCommissionMakeTheGross) {
    // Expected grosses are in cents. Period 0 has no regular hours, so 10 hours at 10.00 pay 10 x
    // 15.00 = 15000. The salary case adds 250.00 to 10 x 12.50 for 37500. In the last case 0.333
    // hours is first rounded to 33 hundredths, so the pay is 330 and not 333.
    const struct {
        const char* what;
        uint8_t period;
        uint8_t overtimeExempt;
        std::string hours, rate, salary;
        int32_t gross;
    } cases[] = {
        {"45 weekly hours at 10.00: 5 of them overtime", 1, 0, "45", "10.00", "", 47500},
        {"exactly 40 weekly hours", 1, 0, "40", "10.00", "", 40000},
        {"overtime exempt", 1, 1, "45", "10.00", "", 45000},
        {"no period: every hour overtime", 0, 0, "10", "10.00", "", 15000},
        {"daily: 8 regular hours", 8, 0, "10", "10.00", "", 11000},
        {"salary and wage both added", 1, 0, "10", "12.50", "250", 37500},
        {"a thousands comma read whole", 4, 0, "", "", "1,234.50", 123450},
        {"odd hundredths of an hour", 1, 0, "0.333", "10.00", "", 330},
    };
    for (const auto& c : cases) {
        Payroll::PayrollRec r = Prepared(c.period);
        r.PayInfo.OvertimeExempt = c.overtimeExempt;
        PayBoxes b = Boxes(c.hours, c.rate);
        b.Salary = c.salary;
        ASSERT_TRUE(Calc(r, b)) << c.what;
        EXPECT_EQ(r.GrossPay, c.gross) << c.what;
    }
    // Hours keeps the whole 45 hours as 4500; the split into regular and overtime is not stored in
    // it.
    Payroll::PayrollRec r = Prepared(1);
    ASSERT_TRUE(Calc(r, Boxes("45", "10")));
    EXPECT_EQ(r.Hours, 4500);
    // The expected day is built from numbers, so the check does not lean on the same date text
    // parsing as CalcPay.
    int32_t serial = static_cast<int32_t>(basic::DateSerial(2026, 12, 24));
    EXPECT_EQ(r.PayrollDate, common::DateToFile(serial));
}

TEST_F(PayCalcTest, CommissionOnlyWithACommissionPeriodAnd401KComesOffTheGross) {
    Payroll::PayrollRec r = Prepared(1);
    r.PayInfo.CommissionPeriod = 1;
    r.PayInfo.Commission = 5 * 10000;
    PayBoxes b = Boxes("", "");
    b.CommissionOnAmount = "123.45";
    ASSERT_TRUE(Calc(r, b));
    EXPECT_EQ(r.PayInfo.CommissionOnAmount, 12345);
    EXPECT_EQ(r.GrossPay, 617);   // 5 x 123.45 = 617.25 cents

    // The boxes still hold the base 123.45 and the entry starts with 999, so a 0 afterwards shows
    // that the field is cleared and neither value is kept.
    r = Prepared(1);
    r.PayInfo.Commission = 5 * 10000;   // no commission period: the base is ignored
    r.PayInfo.CommissionOnAmount = 999;
    ASSERT_TRUE(Calc(r, b));
    EXPECT_EQ(r.PayInfo.CommissionOnAmount, 0);
    EXPECT_EQ(r.GrossPay, 0);

    r = Prepared(1);
    r.TaxInfo.savings_is_401K = 1;
    // 45 hours at 10 gross 47500, and only the 50.00 savings come off it. Insurance and uniform
    // are stored but leave the gross alone.
    b = Boxes("45", "10");
    b.SavingsDeduction = "50";
    b.InsuranceDeduction = "12.345";
    b.UniformDeduction = "0.125";
    ASSERT_TRUE(Calc(r, b));
    EXPECT_EQ(r.GrossPay, 47500 - 5000);
    EXPECT_EQ(r.PayInfo.Savings, 5000);
    EXPECT_EQ(r.PayInfo.Insurance, 1234);   // 1234.5 cents: half to even
    EXPECT_EQ(r.PayInfo.Uniform, 12);
}

// The commission is rounded to the nearest cent, an exact half to the even cent.
TEST_F(PayCalcTest, TheCommissionRoundsToTheNearestCent) {
    // A rate of 12500 is 1.25 percent, and percent times dollars gives cents: 1.25 x 1000.44 =
    // 1250.55, rounded to 1251. The bases 0.30 and 0.10 land on exact halves, one going up to 2
    // and the other down to 0.
    const struct {
        int32_t percentTenThousandths;
        const char* base;
        int32_t gross;
    } cases[] = {
        {5 * 10000, "123.51", 618},   // 617.55
        {5 * 10000, "123.49", 617},   // 617.45
        {5 * 10000, "0.30", 2},       // 1.5
        {5 * 10000, "0.10", 0},       // 0.5
        {12500, "1000.04", 1250},     // 1250.05
        {12500, "1000.44", 1251},     // 1250.55
    };
    for (const auto& c : cases) {
        Payroll::PayrollRec r = Prepared(1);
        r.PayInfo.CommissionPeriod = 1;
        r.PayInfo.Commission = c.percentTenThousandths;
        PayBoxes b = Boxes("", "");
        b.CommissionOnAmount = c.base;
        ASSERT_TRUE(Calc(r, b)) << c.base;
        EXPECT_EQ(r.GrossPay, c.gross) << c.base;
    }
}

TEST_F(PayCalcTest, TheLastMatchingRowOfEachTaxTypeIsTaken) {
    // Weekly 400.00, one exemption of 50.00 federal, 40.00 state, 10.00 local.
    const std::vector<PayTabRec> table = {
        {0, 1, 0, 0, 40000, 100000, 0},       // federal, matches
        {0, 1, 0, 35000, 35000, 200000, 5},   // federal at both bounds: matches, later: taken
        {0, 1, 1, 0, 99999, 300000, 0},       // married: not this employee
        {0, 2, 0, 0, 99999, 300000, 0},       // biweekly: not this period
        {1, 1, 0, 36001, 99999, 1, 1},        // state above the wages
        {2, 1, 0, 39000, 39000, 7, 7},        // local exactly at low and high
        {3, 1, 0, 0, 99999, 9, 9},            // no such tax type
        {1, 7, 0, 0, 99999999, 11, 11},       // annual state row: only for MN
    };
    // With one exemption the 40000 gross leaves 35000 federal, 36000 state and 39000 local wages.
    // The table is set around these: the second federal row has 35000 as both bounds, and the
    // state row starts one cent above 36000.
    Payroll::PayrollRec r = Prepared(1);
    r.PayInfo.NumExemptions = 1;
    r.TaxInfo.federal_allowance[1] = 5000;
    r.TaxInfo.state_allowance[1] = 4000;
    r.TaxInfo.state_allowance[7] = 100000;
    r.TaxInfo.local_allowance[1] = 1000;
    ASSERT_TRUE(Calc(r, Boxes("40", "10"), table));
    EXPECT_EQ(r.PayTabRow[0], table[1]);
    EXPECT_TRUE(r.PayTabRow[1].AllZero());
    EXPECT_EQ(r.PayTabRow[2], table[5]);
    // MN: 52 x 400.00 - 1,000.00 a year, and only annual state rows.
    ASSERT_TRUE(Calc(r, Boxes("40", "10"), table, "MN"));
    // 52 x 40000 - 100000 = 1980000 lies within the annual row. The weekly state rows are passed
    // over because MN looks up its state bracket with period 7.
    EXPECT_EQ(r.PayTabRow[1], table[7]);
    // SC: 400.00 - 40.00 - 40.00 = 320.00.
    const std::vector<PayTabRec> sc = {{1, 1, 0, 32000, 32000, 1, 1}};
    // Low and high are both 32000, so the row matches only if the state wages come out at exactly
    // that amount.
    ASSERT_TRUE(Calc(r, Boxes("40", "10"), sc, "SC"));
    EXPECT_EQ(r.PayTabRow[1], sc[0]);
    // In OH the same pay leaves 36000 and misses the row. The zero row also proves that the one
    // found for SC just before does not linger in the reused entry.
    ASSERT_TRUE(Calc(r, Boxes("40", "10"), sc, "OH"));
    EXPECT_TRUE(r.PayTabRow[1].AllZero());
}

TEST_F(PayCalcTest, AnEmptyDateChangesNothingAndTooLargeAFigureIsRefused) {
    Payroll::PayrollRec r = Prepared(1);
    r.GrossPay = 1234;
    PayBoxes b = Boxes("45", "10");
    b.PayrollDate = "  ";
    ASSERT_TRUE(Calc(r, b));
    EXPECT_EQ(r.GrossPay, 1234);
    // -1 is the date an entry has before CalcPay sets one.
    EXPECT_EQ(r.PayrollDate, -1);

    // Each change fails at a different place. A salary of 30000000 is 3000000000 cents, above the
    // 32-bit limit. The local amount is refused although the entry does not store it. 20000000
    // hours are 2000000000 hundredths and fit, but at 10 an hour with overtime the gross does not.
    for (auto change : std::vector<std::function<void(PayBoxes&)>>{
             [](PayBoxes& x) { x.HoursWorked = "99999999999"; },
             [](PayBoxes& x) { x.Salary = "30000000"; },
             [](PayBoxes& x) { x.AdditionalLocal = "1e12"; },
             [](PayBoxes& x) { x.HoursWorked = "20000000"; },   // fits as hours, not as pay
         }) {
        // The boxes are fresh for each change while r is shared, so a gross still at 1234 shows
        // that no refusal wrote to the entry.
        PayBoxes big = Boxes("45", "10");
        change(big);
        EXPECT_FALSE(Calc(r, big));
        EXPECT_EQ(error_, "An amount is too large for the payroll record.");
        EXPECT_EQ(r.GrossPay, 1234);
    }
}

TEST_F(PayCalcTest, TheAdditionalAmountsAreTakenWhileTheNetPayAllows) {
    std::array<int32_t, 3> extra{8000, 3000, 2000};
    int64_t net = 10000;
    TakeAdditional(net, extra);
    // 8000 leaves 2000, which is too little for 3000 but exactly enough for the last amount; an
    // equal amount is taken.
    EXPECT_EQ(extra, (std::array<int32_t, 3>{8000, 0, 2000}));
    EXPECT_EQ(net, 0);
    extra = {6000, 3000, 2500};   // the stub's case: 50.00 net
    net = 5000;
    TakeAdditional(net, extra);
    // Here the first amount is the one refused: 6000 exceeds 5000, 3000 leaves 2000, and 2500 no
    // longer fits.
    EXPECT_EQ(extra, (std::array<int32_t, 3>{0, 3000, 0}));
    EXPECT_EQ(net, 2000);

    // Through the step: 100.00 gross and nothing else, so 100.00 net before the extras.
    Payroll::PayrollRec r = Prepared(1);
    PayBoxes b = Boxes("", "");
    b.Salary = "100";
    b.AdditionalFederal = "80";
    b.AdditionalState = "30.00";
    b.AdditionalLocal = " 20 ";
    ASSERT_TRUE(Calc(r, b));
    NetPayFigures out = NetPayStep(r, b, "OH");
    EXPECT_EQ(out.Net, 0);
    EXPECT_EQ(out.Additional, (std::array<int32_t, 3>{8000, 0, 2000}));
    // No gross: the extras are not applied.
    r.GrossPay = 0;
    out = NetPayStep(r, b, "OH");
    EXPECT_EQ(out.Additional, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(out.Net, 0);
}

} // namespace
} // namespace payroll
