// payroll/Zelmprwh_test.cpp -- the withholding rule against figures worked by hand.
#include "payroll/Zelmprwh.h"

#include <gtest/gtest.h>

namespace payroll {
namespace {

using Payroll::PayTabRec;

// 500.00 taxable gross a week, two exemptions; 10.00 insurance, 5.00 uniform, 20.00 savings.
Payroll::PayrollRec Weekly() {
    Payroll::PayrollRec r;
    r.GrossPay = 50000;
    r.PayPeriod = 1;
    r.PayInfo.NumExemptions = 2;
    r.PayInfo.Insurance = 1000;
    r.PayInfo.Uniform = 500;
    r.PayInfo.Savings = 2000;
    r.TaxInfo.fica_percent = 62000;
    r.TaxInfo.medicare_percent = 14500;
    r.TaxInfo.futa_percent = 6000;
    r.TaxInfo.suta_percent = 27000;
    r.TaxInfo.federal_allowance[1] = 8000;
    r.TaxInfo.state_allowance[1] = 5000;
    r.TaxInfo.state_allowance[7] = 200000;
    r.TaxInfo.local_allowance[1] = 1000;
    // Taxable: federal 340.00, state 400.00 (SC 350.00, MN 22,000.00 a year), local 480.00.
    r.PayTabRow[0] = {0, 1, 0, 20000, 50000, 150000, 1500};   // 15.00 + 15 % over 200.00: 36.00
    r.PayTabRow[1] = {1, 1, 0, 30000, 60000, 30000, 100};     // 1.00 + 3 % over 300.00: 4.00
    r.PayTabRow[2] = {2, 1, 0, 0, 99999, 10000, 0};           // 1 %: 4.80
    return r;
}

TEST(ZelmprwhTest, TheRuleWorkedByHand) {
    const PayTabRec mnRow{1, 7, 0, 2000000, 9999999, 50000, 52000};   // 520.00 + 5 % over 20,000.00 a year
    const struct Case {
        const char* what;
        std::string state;
        std::function<void(Payroll::PayrollRec&)> change;
        int32_t federal, stateWH, local, net;
    } cases[] = {
        {"each tax type", "OH", {}, 3600, 400, 480, 38195},
        // 50000 - 3100 FICA - 725 Medicare - 3600 - 400 - 480 - 1000 - 500 - 2000
        {"401K: the savings are out of the gross already", "OH",
         [](auto& r) { r.TaxInfo.savings_is_401K = 1; }, 3600, 400, 480, 40195},
        {"FICA exempt", "OH", [](auto& r) { r.PayInfo.FICAExempt = 1; }, 3600, 400, 480, 42020},
        {"SC: 90 % of the gross less the allowances", "SC", {}, 3600, 250, 480, 38345},
        // 52 x 500.00 - 2 x 2,000.00 = 22,000.00: (520.00 + 100.00) / 52 = 11.923
        {"MN: the annual figure divided by its factor", "MN", [&](auto& r) { r.PayTabRow[1] = mnRow; }, 3600, 1192,
         480, 37403},
        {"mn in lower case: the general rule", "mn", [&](auto& r) { r.PayTabRow[1] = mnRow; }, 3600, 0, 480, 38595},
        {"no matching rows", "OH", [](auto& r) { r.PayTabRow = {}; }, 0, 0, 0, 42675},
        {"taxable at the low bound", "OH", [](auto& r) { r.PayTabRow[0].low = 34000; }, 1500, 400, 480, 40295},
        {"taxable below the low bound", "OH", [](auto& r) { r.PayTabRow[0].low = 34001; }, 0, 400, 480, 41795},
        {"half a cent down to even", "OH", [](auto& r) { r.PayTabRow[0] = {0, 1, 0, 33999, 50000, 500000, 0}; }, 0,
         400, 480, 41795},
        {"one and a half up to even", "OH", [](auto& r) { r.PayTabRow[0] = {0, 1, 0, 33997, 50000, 500000, 0}; }, 2,
         400, 480, 41793},
        {"two and a half down to even", "OH", [](auto& r) { r.PayTabRow[0] = {0, 1, 0, 33995, 50000, 500000, 0}; },
         2, 400, 480, 41793},
        {"exemptions beyond the gross", "OH", [](auto& r) { r.PayInfo.NumExemptions = 200; }, 0, 0, 0, 42675},
        {"state and local income tax", "OH",
         [](auto& r) {
             r.TaxInfo.sit_percent = 10000;
             r.TaxInfo.local_percent = 5000;
         },
         3600, 400, 480, 37445},
    };
    for (const Case& c : cases) {
        Payroll::PayrollRec r = Weekly();
        if (c.change) c.change(r);
        const Payroll::PayrollRec before = r;
        int32_t fed = -1, st = -1, loc = -1;
        EXPECT_EQ(Zelmprwh(c.state, r, fed, st, loc), c.net) << c.what;
        EXPECT_EQ(fed, c.federal) << c.what;
        EXPECT_EQ(st, c.stateWH) << c.what;
        EXPECT_EQ(loc, c.local) << c.what;
        const bool exempt = r.PayInfo.FICAExempt != 0;
        EXPECT_EQ(r.FICA, exempt ? 0 : 3100) << c.what;
        EXPECT_EQ(r.Medicare, exempt ? 0 : 725) << c.what;
        EXPECT_EQ(r.FUTA, 300) << c.what;
        EXPECT_EQ(r.SUTA, 1350) << c.what;
        // Every reader gets the same figures again; nothing but the six taxes changed.
        Payroll::PayrollRec again = r;
        int32_t f2, s2, l2;
        EXPECT_EQ(Zelmprwh(c.state, again, f2, s2, l2), c.net) << c.what;
        Payroll::PayrollRec untaxed = r;
        untaxed.FICA = untaxed.Medicare = untaxed.FUTA = untaxed.SUTA = 0;
        untaxed.StateIncomeTax = untaxed.LocalIncomeTax = 0;
        EXPECT_EQ(Payroll::EncodePayroll(untaxed), Payroll::EncodePayroll(before)) << c.what;
    }
}

TEST(ZelmprwhTest, TheMemoryFormChangesOnlyItsSixTaxFields) {
    Payroll::PayrollRec r = Weekly();
    std::string memory = Payroll::EncodePayrollMemory(r);
    memory[17] = memory[18] = memory[19] = '\x5A';   // gap bytes keep whatever they held
    std::string expected = memory;
    int32_t fed, st, loc;
    EXPECT_EQ(Zelmprwh("OH", memory, fed, st, loc), 38195);
    EXPECT_EQ(fed, 3600);
    ASSERT_EQ(memory.size(), 320u);
    Payroll::PayrollRec taxed = r;
    int32_t a, b, c;
    Zelmprwh("OH", taxed, a, b, c);
    expected.replace(20, 24, Payroll::EncodePayrollMemory(taxed).substr(20, 24));
    EXPECT_EQ(memory, expected);
    // An all-zero record, as the wage-statement commands pass it.
    std::string zeros(320, '\0');
    EXPECT_EQ(Zelmprwh("   ", zeros, fed, st, loc), 0);
    EXPECT_EQ(zeros, std::string(320, '\0'));
}

} // namespace
} // namespace payroll
