// Work-order figures: the running update, the tax of an order, the sums of the lines, the
// open balance and the labor cost, all in integer cents.
#include <gtest/gtest.h>

#include <climits>

#include "platform/basic/Errors.h"
#include "stores/WoFigures.h"
#include "stores/WorkOrders.h"

using namespace WorkOrders;

namespace {

// The last three fields are added to the figures a case starts from, so they show the effect of
// one line alone; total is expected of the balance too.
struct AdjustCase {
    const char* name;
    int category;
    int32_t oldAmount, newAmount;
    int32_t taxRate, discount;   // of the category's slots
    // expected changes
    int32_t subtotal, tax, total;
};

WoTotalsRec TotalsWith(int category, int32_t taxRate, int32_t discount) {
    WoTotalsRec t;
    // Follows the mapping in AdjustWoTotals, so that a non-taxable category finds its discount in
    // the slot of its taxable counterpart.
    const int d = category == CatNonTaxSublet ? CatSublet : category == CatNonTaxWaste ? CatWaste : category;
    if (category < 4) t.TaxRate[category] = taxRate;
    if (d < 4) t.Discount[d] = discount;
    // a rate that must not be used by the other categories
    for (int k = 0; k < 4; ++k)
        if (k != category) t.TaxRate[k] = 99999;
    return t;
}

} // namespace

TEST(WoFigures, AdjustWoTotalsTable) {
    // The second case fixes the order of tax and discount: 10000 bears 625 tax on the full amount,
    // then loses 1000, giving 9625; tax on the discounted 9000 would be 562. The tie cases land on
    // exact halves: 5 % of 10 is 0.5 and goes to 0, 5 % of 30 is 1.5 and goes to 2.
    const AdjustCase cases[] = {
        {"new part, 6.25% tax", CatParts, 0, 10000, 62500, 0, 10000, 625, 10625},
        {"discount after tax on the full amount", CatParts, 0, 10000, 62500, 100000, 10000, 625, 9625},
        {"changed labor line", CatLabor, 5000, 8000, 50000, 0, 3000, 150, 3150},
        {"removed sublet", CatSublet, 4000, 0, 70000, 0, -4000, -280, -4280},
        {"non-taxable sublet takes the sublet discount", CatNonTaxSublet, 0, 10000, 0, 200000, 10000, 0, 8000},
        {"non-taxable waste takes the waste discount", CatNonTaxWaste, 0, 1000, 0, 100000, 1000, 0, 900},
        {"credit lowers the total", CatCredit, 0, 2000, 0, 0, 2000, 0, -2000},
        {"credit removed", CatCredit, 2000, 0, 0, 0, -2000, 0, 2000},
        {"fuel moves only subtotal and total", CatFuel, 0, 4321, 0, 0, 4321, 0, 4321},
        {"negative line, -62.5 to even", CatParts, 0, -1000, 62500, 0, -1000, -62, -1062},
        {"tie rounds to even: 0.5 cent down", CatParts, 0, 10, 50000, 0, 10, 0, 10},
        {"tie rounds to even: 1.5 cent up", CatParts, 0, 30, 50000, 0, 30, 2, 32},
        {"negative tie to even", CatParts, 0, -30, 50000, 0, -30, -2, -32},
        {"discount tie to even", CatLabor, 0, 5, 0, 100000, 5, 0, 5},
        {"discount 2.5 cents to 2", CatLabor, 0, 25, 0, 100000, 25, 0, 23},
    };
    for (const AdjustCase& c : cases) {
        WoTotalsRec t = TotalsWith(c.category, c.taxRate, c.discount);
        // The starting figures are non-zero and differ from one another, so code that overwrites a
        // figure instead of moving it, or copies the total into the balance, fails.
        t.WorkorderTotal = 500;
        t.WorkorderTax = 50;
        t.Subtotal[c.category] = 700;
        int32_t balance = 300;
        AdjustWoTotals(t, balance, c.category, c.oldAmount, c.newAmount);
        EXPECT_EQ(t.Subtotal[c.category], 700 + c.subtotal) << c.name;
        EXPECT_EQ(t.WorkorderTax, 50 + c.tax) << c.name;
        EXPECT_EQ(t.WorkorderTotal, 500 + c.total) << c.name;
        EXPECT_EQ(balance, 300 + c.total) << c.name;
        EXPECT_EQ(t.DollarDiscount, 0) << c.name;
    }
}

TEST(WoFigures, AdjustWoTotalsOnTheCurrentOrder) {
    // The checks below expect absolute figures, so they hold only if the shared CurrWo starts out
    // cleared of what another test left in it.
    ResetWorkOrderState();
    CurrWo.Totals.TaxRate[CatParts] = 62500;
    AdjustWoTotals(CatParts, 0, 10000);
    EXPECT_EQ(CurrWo.Totals.Subtotal[CatParts], 10000);
    EXPECT_EQ(CurrWo.Totals.WorkorderTotal, 10625);
    EXPECT_EQ(CurrWo.Balance, 10625);
}

TEST(WoFigures, AdjustWoTotalsOverflowLeavesFiguresWhole) {
    WoTotalsRec t;
    // Only the total is out of range here: the subtotal would be 105 and the balance 100, both
    // valid. The checks after the catch thus show that neither was stored before the total failed.
    t.WorkorderTotal = INT32_MAX - 10;
    t.Subtotal[CatFuel] = 5;
    int32_t balance = 0;
    try {
        AdjustWoTotals(t, balance, CatFuel, 0, 100);
        // FAIL ends the test by returning, so a missing exception cannot slip through to the
        // checks below.
        FAIL() << "no overflow";
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), basic::ErrOverflow);
    }
    EXPECT_EQ(t.Subtotal[CatFuel], 5);
    EXPECT_EQ(t.WorkorderTotal, INT32_MAX - 10);
    EXPECT_EQ(balance, 0);

    // Products beyond 32 bits are fine when the result fits.
    WoTotalsRec big;
    // A rate of 1000000 is 100 %, so the product reaches 10^15 while the tax is 1000000000 and the
    // total 2000000000, just within 32 bits.
    big.TaxRate[CatParts] = 1000000;
    int32_t b2 = 0;
    AdjustWoTotals(big, b2, CatParts, 0, 1000000000);
    EXPECT_EQ(big.WorkorderTax, 1000000000);
}

TEST(WoFigures, CalcWoTaxTable) {
    struct Case {
        const char* name;
        std::array<int32_t, 4> subtotal, discount, rate;
        int32_t dollarDiscount;
        int32_t tax;
    } cases[] = {
        {"dollar discount off the parts", {10000, 0, 0, 0}, {0, 0, 0, 0}, {50000, 0, 0, 0}, 1000, 450},
        {"four rates", {10000, 20000, 3000, 400}, {0, 0, 0, 0}, {62500, 50000, 70000, 80000}, 0,
         625 + 1000 + 210 + 32},
        {"discounts before tax", {10000, 20000, 0, 0}, {100000, 250000, 0, 0}, {50000, 50000, 0, 0}, 0,
         450 + 750},
        {"each part rounded to even", {10, 30, 0, 0}, {0, 0, 0, 0}, {50000, 50000, 0, 0}, 0, 0 + 2},
        {"tax-exempt order", {10000, 5000, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0},
        {"dollar discount above the parts gives negative tax", {1000, 0, 0, 0}, {0, 0, 0, 0},
         {50000, 0, 0, 0}, 2000, -50},
    };
    // In "discounts before tax" 10000 less 10 % is 9000, taxed 450 at 5 %, and 20000 less 25 % is
    // 15000, taxed 750. The result is 1200, where the full amounts would bear 1500.
    for (const Case& c : cases) {
        WoTotalsRec t;
        for (int k = 0; k < 4; ++k) {
            t.Subtotal[k] = c.subtotal[k];
            t.Discount[k] = c.discount[k];
            t.TaxRate[k] = c.rate[k];
        }
        t.DollarDiscount = c.dollarDiscount;
        // Large enough to alter every expected tax if CalcWoTax ran past CatWaste and applied a
        // non-zero rate to one of these slots.
        t.Subtotal[CatNonTaxSublet] = 99999;   // carry no tax
        t.Subtotal[CatCredit] = 99999;
        t.Subtotal[CatFuel] = 99999;
        EXPECT_EQ(CalcWoTax(t), c.tax) << c.name;
    }
}

TEST(WoFigures, SumsOfSubletsWasteAndCredits) {
    WoTotalsRec t;
    // A marker in a slot that none of the three sums owns; it is checked again at the end.
    t.Subtotal[CatParts] = 123;
    std::vector<WoExtraLine> sublets(6);
    sublets[0] = {"TOWING", "", 4500, 6000, "", "Y"};
    sublets[1] = {"free", "", 1, 1, "", "Y"};          // deleted
    sublets[2] = {"  ", "", 1, 1, "", "Y"};            // no vendor
    // Starts with the letters of "free" but must still count, so the free-key test may not be a
    // mere prefix match.
    sublets[3] = {"freeway towing", "", 100, 200, "", "N"};
    sublets[4] = {"done", "", 0, 0, "", ""};
    // Behind the "done" entry, so it must add nothing: the taxable cost stays 4500 instead of
    // 4507.
    sublets[5] = {"AFTER DONE", "", 7, 7, "", "Y"};
    SumWoSublets(t, sublets);
    EXPECT_EQ(t.Cost[CatSublet], 4500);
    EXPECT_EQ(t.Subtotal[CatSublet], 6000);
    EXPECT_EQ(t.Cost[CatNonTaxSublet], 100);
    EXPECT_EQ(t.Subtotal[CatNonTaxSublet], 200);

    // The second line has a blank flag rather than "N" and still belongs to the non-taxable sums.
    std::vector<WoExtraLine> waste = {{"SHOP", "", 50, 250, "", "Y"}, {"EPA", "", 0, 300, "", " "},
                                      {"done", "", 0, 0, "", ""}};
    SumWoWaste(t, waste);
    EXPECT_EQ(t.Cost[CatWaste], 50);
    EXPECT_EQ(t.Subtotal[CatWaste], 250);
    EXPECT_EQ(t.Subtotal[CatNonTaxWaste], 300);

    // The credit of 500 has no text and counts all the same, whereas a sublet without a vendor is
    // skipped: 2500 + 500 = 3000, with the "free" 999 left out.
    std::vector<WoCreditLine> credits = {{2500, "GOODWILL", "", "", ""}, {999, "free", "", "", ""},
                                         {500, "", "", "", ""}, {0, "done", "", "", ""}};
    SumWoCredits(t, credits);
    EXPECT_EQ(t.Subtotal[CatCredit], 3000);
    EXPECT_EQ(t.Subtotal[CatParts], 123);
    EXPECT_EQ(t.WorkorderTotal, 0);   // tax, total and balance are left alone
}

TEST(WoFigures, BalanceCountsDatedSplitsOnly) {
    WoTagRec tag;
    tag.Totals.WorkorderTotal = 10000;
    // Only the first two entries qualify. The 1000 has no date, and the -50 is dated but below one
    // cent; subtracting it would raise the balance to 5050.
    tag.Totals.SplitAmount = {2500, 2500, 1000, 0, -50};
    tag.Totals.SplitDate = {739340, 739341, 0, 739342, 739343};
    EXPECT_EQ(GetWoBalance(tag), 5000);
}

TEST(WoFigures, MechanicLaborCostTable) {
    // The values follow the field order of MechanicPay: number, wage, wage period, salary, salary
    // period, commission period, commission. Entry 8 carries both a wage and a salary, to show
    // which one decides.
    const MechanicPay staff[] = {
        {1, 0, 0, 80000, 1, 0, 0},           // weekly salary: 2000 an hour
        {2, 0, 0, 0, 0, 1, 100000},          // commission only
        {3, 2900, 1, 0, 0, 0, 0},            // hourly wage 29.00
        {4, 1500, 1, 0, 0, 1, 50000},        // wage and commission
        {5, 0, 0, 300000, 3, 0, 0},          // semi-monthly: 300000 * 24 / 2080 = 3461.54
        {6, 0, 0, 500000, 4, 0, 0},          // monthly: 500000 * 12 / 2080 = 2884.615 -> 2885
        {7, 0, 0, 1000, 8, 0, 0},            // daily: 125 an hour
        {8, 2000, 1, 50000, 9, 0, 0},        // unknown salary period pays 0 (wage not used)
        {9, 1001, 1, 0, 0, 0, 0},
    };
    struct Case {
        const char* name;
        int32_t hours, rate, employee, cost;
    } cases[] = {
        {"weekly salary", 150, 0, 1, 3000},
        {"commission", 200, 5000, 2, 1000},
        {"0.29 stays 29 cents", 1, 0, 3, 29},
        {"wage and commission", 100, 8000, 4, 1500 + 400},
        {"semi-monthly hourly share rounded first", 100, 0, 5, 3462},
        {"monthly", 100, 0, 6, 2885},
        {"daily", 800, 0, 7, 1000},
        {"unknown period", 100, 0, 8, 0},
        {"half cent to even", 50, 0, 9, 500},
        {"negative hours", -150, 0, 1, -3000},
        {"no employee number", 100, 0, 0, 0},
        {"unknown employee", 100, 0, 42, 0},
    };
    // Hours are hundredths, so 150 is an hour and a half: 1.5 × 2000 = 3000. The commission case
    // is 2 hours sold at 5000, of which 10 % is 1000. Half an hour at 1001 is 500.5, which goes to
    // the even 500.
    for (const Case& c : cases)
        EXPECT_EQ(GetMechanicLaborCost(c.hours, c.rate, c.employee, staff), c.cost) << c.name;
}

// A changed line moves the total by the change less the change of its discount, plus the
// change of its tax; every other slot holds a figure of its own, so that a sum reading the
// wrong slot shows.
TEST(WoFiguresChangedLines, EachTermOfTheChangeAgainstEverySlotSet) {
    struct Case {
        const char* name;
        int category;
        int32_t oldAmount, newAmount;
        int32_t tax, total;   // expected changes
    } cases[] = {
        // labor 10 % off, no tax: 100.00 -> 120.00 is +20.00 less 2.00 more discount
        {"labor 100.00 to 120.00, 10 % off", CatLabor, 10000, 12000, 0, 1800},
        {"labor 120.00 to 100.00, 10 % off", CatLabor, 12000, 10000, 0, -1800},
        // parts 6.25 % tax, 20 % off: +20.00, tax +1.25, discount +4.00 more
        {"parts 100.00 to 120.00, taxed and 20 % off", CatParts, 10000, 12000, 125, 1725},
        // sublet 7 %, 5 % off: 40.00 -> 30.00: -10.00, tax -0.70, discount -0.50
        {"sublet 40.00 to 30.00", CatSublet, 4000, 3000, -70, -1020},
        // waste 8 %, 2.5 % off: 10.00 -> 12.00: +2.00, tax +0.16, discount +0.05
        {"waste 10.00 to 12.00", CatWaste, 1000, 1200, 16, 211},
        // non-taxable sublet (a late charge): no tax whatever the slots beside the rates hold,
        // the sublet discount of 5 %: +15.00 less 0.75
        {"non-taxable sublet 0 to 15.00", CatNonTaxSublet, 0, 1500, 0, 1425},
        {"non-taxable sublet 15.00 to 25.00", CatNonTaxSublet, 1500, 2500, 0, 950},
        {"non-taxable waste 3.00 to 4.00, waste discount", CatNonTaxWaste, 300, 400, 0, 98},
        {"credit 10.00 to 25.00", CatCredit, 1000, 2500, 0, -1500},
        {"fuel 30.00 to 45.50", CatFuel, 3000, 4550, 0, 1550},
    };
    for (const Case& c : cases) {
        WoTotalsRec t;
        t.TaxRate = {62500, 0, 70000, 80000};
        // Each slot has a discount of its own, so a wrong one shows in the total. A non-taxable
        // sublet of 1500 loses 75 at the sublet's 5 %, giving 1425; the waste slot's 2.5 % would
        // take 38 and give 1462.
        t.Discount = {200000, 100000, 50000, 25000};
        for (int k = 0; k < 8; ++k) {
            t.Cost[k] = 100000 + k;   // read as a rate, 10 % or more
            t.Subtotal[k] = 50000 + k;
        }
        // The running update must ignore this figure, which enters only through CalcWoTax.
        t.DollarDiscount = 777;
        t.WorkorderTax = 3000;
        t.WorkorderTotal = 90000;
        int32_t balance = 40000;
        // Old and new discounts are rounded apart: for non-taxable waste from 300 to 400, 2.5 % is
        // 7.5, rounded to 8, and then 10, so the total moves by 100 - 2 = 98.
        AdjustWoTotals(t, balance, c.category, c.oldAmount, c.newAmount);
        EXPECT_EQ(t.Subtotal[c.category], 50000 + c.category + c.newAmount - c.oldAmount) << c.name;
        EXPECT_EQ(t.WorkorderTax, 3000 + c.tax) << c.name;
        EXPECT_EQ(t.WorkorderTotal, 90000 + c.total) << c.name;
        EXPECT_EQ(balance, 40000 + c.total) << c.name;
        // Costs must stay put in every slot, and subtotals in all but the one adjusted.
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(t.Cost[k], 100000 + k) << c.name;
            if (k != c.category) {
                EXPECT_EQ(t.Subtotal[k], 50000 + k) << c.name << " slot " << k;
            }
        }
        EXPECT_EQ(t.DollarDiscount, 777) << c.name;
    }
}

// The sums of the lines keep each figure in its own slot: taxable and non-taxable, cost and
// price, none borrowed from another.
TEST(WoFiguresChangedLines, SubletAndWasteSumsKeepEachSlotApart) {
    WoTotalsRec t;
    // Two taxable lines around a non-taxable one show that lines are added up, not overwritten:
    // cost 4500 + 2000 = 6500, price 6000 + 3500 = 9500.
    std::vector<WoExtraLine> sublets = {{"TOWING", "", 4500, 6000, "", "Y"}, {"LATE CHARGE", "", 10, 1500, "", "N"},
                                        {"ALIGN", "", 2000, 3500, "", "Y"}, {"done", "", 0, 0, "", ""}};
    SumWoSublets(t, sublets);
    EXPECT_EQ(t.Cost[CatSublet], 6500);
    EXPECT_EQ(t.Subtotal[CatSublet], 9500);
    EXPECT_EQ(t.Cost[CatNonTaxSublet], 10);
    EXPECT_EQ(t.Subtotal[CatNonTaxSublet], 1500);
    std::vector<WoExtraLine> waste = {{"EPA", "", 30, 300, "", "N"}, {"OIL", "", 40, 250, "", "Y"},
                                      {"done", "", 0, 0, "", ""}};
    SumWoWaste(t, waste);
    EXPECT_EQ(t.Cost[CatWaste], 40);
    EXPECT_EQ(t.Subtotal[CatWaste], 250);
    EXPECT_EQ(t.Cost[CatNonTaxWaste], 30);
    EXPECT_EQ(t.Subtotal[CatNonTaxWaste], 300);
}

// A one-cent payment counts; an undated one does not; a tax of each category is its own.
TEST(WoFiguresChangedLines, EdgesOfTheBalanceAndTheTax) {
    WoTagRec tag;
    tag.Totals.WorkorderTotal = 10000;
    // The 1 sits on the lower limit for a payment that counts, and the 3 in the tenth entry is
    // missed if the loop stops early: 1 + 2 + 3 = 6.
    tag.Totals.SplitAmount = {1, 2, 0, 0, 0, 0, 0, 0, 0, 3};
    tag.Totals.SplitDate = {739340, 739341, 0, 0, 0, 0, 0, 0, 0, 739349};
    EXPECT_EQ(GetWoBalance(tag), 10000 - 6);

    WoTotalsRec t;
    // Waste is the last category CalcWoTax visits, so a loop that ended one short would return 0
    // instead of 8 % of 10000.
    t.Subtotal = {0, 0, 0, 10000, 0, 0, 0, 0};   // waste only
    t.TaxRate = {0, 0, 0, 80000};
    EXPECT_EQ(CalcWoTax(t), 800);
    // With 25 % off, the tax falls on 7500 and drops from 800 to 600.
    t.Discount = {0, 0, 0, 250000};
    EXPECT_EQ(CalcWoTax(t), 600);
}
