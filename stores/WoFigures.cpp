// stores/WoFigures.cpp -- work-order figures in integer cents and millionths.
#include "stores/WoFigures.h"

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "common/FixedText.h"
#include "stores/WorkOrders.h"

namespace WorkOrders {

namespace {

// n / d to the nearest whole number, halves to the even one; d > 0.
__int128 RoundDiv(__int128 n, __int128 d) {
    __int128 q = n / d;
    __int128 r = n % d;          // same sign as n
    if (r < 0) { r = -r; }
    const __int128 twice = 2 * r;
    // The step away from zero takes its sign from n, because q has lost it when it is 0. A tie
    // moves only an odd q: -1500000 / 1000000 gives q = -1 and goes on to -2, while -62500000 /
    // 1000000 stays at -62.
    if (twice > d || (twice == d && (q % 2 != 0))) q += (n < 0) ? -1 : 1;
    return q;
}

int32_t Checked(__int128 v) {
    if (v > INT32_MAX || v < INT32_MIN) basic::Raise(basic::ErrOverflow);
    return static_cast<int32_t>(v);
}

// amount × millionths, rounded to the cent.
__int128 PartOf(int64_t amount, int64_t millionths) {
    return RoundDiv(static_cast<__int128>(amount) * millionths, 1000000);
}

} // namespace

// Takes the old amount's share out of the figures and puts the new one's in, each discount and tax
// rounded on its own. While rates and discounts stay the same, adding a line and later removing it
// therefore cancels to the cent.
void AdjustWoTotals(WoTotalsRec& totals, int32_t& balance, int category, int32_t oldAmount,
                    int32_t newAmount) {
    if (category < CatParts || category > CatFuel) basic::Raise(basic::ErrSubscript);
    int d = category;
    if (d == CatNonTaxSublet) d = CatSublet;
    if (d == CatNonTaxWaste) d = CatWaste;

    __int128 oldDisc = 0, newDisc = 0;
    // Credit and fuel keep a d above CatWaste and must not index Discount, so the range test comes
    // ahead of the read.
    if (d <= CatWaste && totals.Discount[d] > 0) {
        oldDisc = PartOf(oldAmount, totals.Discount[d]);
        newDisc = PartOf(newAmount, totals.Discount[d]);
    }
    __int128 oldTax = 0, newTax = 0;
    // The test is on category, not d: a non-taxable sublet takes the sublet discount and still
    // bears no tax.
    if (category < CatNonTaxSublet) {
        oldTax = PartOf(oldAmount, totals.TaxRate[category]);
        newTax = PartOf(newAmount, totals.TaxRate[category]);
    }
    __int128 oldGross = oldAmount + oldTax;
    __int128 newGross = newAmount + newTax;
    if (category == CatCredit) {
        oldGross = -oldGross;
        newGross = -newGross;
    }
    // Parts going from 10000 to 12000 at 6.25 % tax and 20 % off: -10625 + 2000 + 12750 - 2400 =
    // 1725.
    const __int128 change = -oldGross + oldDisc + newGross - newDisc;

    // Compute everything before storing anything, so an overflow leaves the figures whole.
    const int32_t subtotal =
        Checked(static_cast<__int128>(totals.Subtotal[category]) + newAmount - oldAmount);
    const int32_t newBalance = Checked(balance + change);
    const int32_t total = Checked(totals.WorkorderTotal + change);
    const int32_t tax = Checked(totals.WorkorderTax - oldTax + newTax);
    totals.Subtotal[category] = subtotal;
    balance = newBalance;
    totals.WorkorderTotal = total;
    totals.WorkorderTax = tax;
}

void AdjustWoTotals(int category, int32_t oldAmount, int32_t newAmount) {
    AdjustWoTotals(CurrWo.Totals, CurrWo.Balance, category, oldAmount, newAmount);
}

int32_t CalcWoTax(const WoTotalsRec& totals) {
    __int128 tax = 0;
    for (int k = CatParts; k <= CatWaste; ++k) {
        __int128 net = totals.Subtotal[k] - PartOf(totals.Subtotal[k], totals.Discount[k]);
        // The fixed sum comes off after the percentage, and net may fall below zero: parts of 1000
        // less 2000 at 5 % give a tax of -50.
        if (k == CatParts) net -= totals.DollarDiscount;
        // Rounded per category, not on the sum: two categories of 10 cents at 5 % give 0 + 0, not
        // 1.
        tax += RoundDiv(net * totals.TaxRate[k], 1000000);
    }
    return Checked(tax);
}

static void SumExtras(const std::vector<WoExtraLine>& lines, int32_t& taxCost, int32_t& taxPrice,
                      int32_t& nonTaxCost, int32_t& nonTaxPrice) {
    int64_t sums[4] = {0, 0, 0, 0};
    const size_t end = ListEnd(lines);
    for (size_t i = 0; i < end; ++i) {
        const WoExtraLine& l = lines[i];
        if (common::TrimNull(l.Vendor).empty() || IsFreeKey(l.Vendor)) continue;
        // Entries 0 and 1 gather taxable cost and price, 2 and 3 the non-taxable ones. Any flag
        // other than exactly "Y", a blank included, counts as non-taxable.
        const int base = (l.Taxable == "Y") ? 0 : 2;
        sums[base] += l.Cost;
        sums[base + 1] += l.Price;
    }
    taxCost = Checked(sums[0]);
    taxPrice = Checked(sums[1]);
    nonTaxCost = Checked(sums[2]);
    nonTaxPrice = Checked(sums[3]);
}

void SumWoSublets(WoTotalsRec& t, const std::vector<WoExtraLine>& sublets) {
    // The sums land in locals first, so an overflow raised in SumExtras leaves t unchanged.
    int32_t c, p, nc, np;
    SumExtras(sublets, c, p, nc, np);
    t.Cost[CatSublet] = c;
    t.Cost[CatNonTaxSublet] = nc;
    t.Subtotal[CatSublet] = p;
    t.Subtotal[CatNonTaxSublet] = np;
}

void SumWoWaste(WoTotalsRec& t, const std::vector<WoExtraLine>& waste) {
    int32_t c, p, nc, np;
    SumExtras(waste, c, p, nc, np);
    t.Cost[CatWaste] = c;
    t.Cost[CatNonTaxWaste] = nc;
    t.Subtotal[CatWaste] = p;
    t.Subtotal[CatNonTaxWaste] = np;
}

void SumWoCredits(WoTotalsRec& t, const std::vector<WoCreditLine>& credits) {
    int64_t sum = 0;
    const size_t end = ListEnd(credits);
    for (size_t i = 0; i < end; ++i)
        if (!IsFreeKey(credits[i].Text1)) sum += credits[i].Amount;
    t.Subtotal[CatCredit] = Checked(sum);
}

// These replace the slots in CurrWo outright and leave its tax, total and balance as they were,
// unlike AdjustWoTotals, which moves them along with the subtotal.
void SumWoSublets() { SumWoSublets(CurrWo.Totals, CurrWo.Sublets); }
void SumWoWaste() { SumWoWaste(CurrWo.Totals, CurrWo.Waste); }
void SumWoCredits() { SumWoCredits(CurrWo.Totals, CurrWo.Credits); }

static int32_t BalanceOf(int64_t total, const std::array<int32_t, SplitCount>& amounts,
                         const std::array<int32_t, SplitCount>& dates) {
    int64_t balance = total;
    for (int i = 0; i < SplitCount; ++i)
        if (amounts[i] >= 1 && dates[i] > 0) balance -= amounts[i];
    return Checked(balance);
}

int32_t GetWoBalance(const WoTagRec& tag) {
    return BalanceOf(tag.Totals.WorkorderTotal, tag.Totals.SplitAmount, tag.Totals.SplitDate);
}

int32_t GetWoBalance(std::string_view tagBytes) {
    const size_t totals = WoTagTotalsOffset;
    std::array<int32_t, SplitCount> amounts{}, dates{};
    for (size_t i = 0; i < SplitCount; ++i) {
        // The offsets must match the stored layout of the tag, in which the split entries lie 4
        // bytes apart.
        amounts[i] = basic::GetI32(tagBytes, totals + WoTotalsSplitAmountOffset + 4 * i);
        dates[i] = basic::GetI32(tagBytes, totals + WoTotalsSplitDateOffset + 4 * i);
    }
    return BalanceOf(basic::GetI32(tagBytes, totals + WoTotalsTotalOffset), amounts, dates);
}

// The hours of each salary period, as a fraction num/den (SemiMonthly is 2080/24 hours).
struct PeriodHours {
    int64_t num, den;
};

static bool SalaryPeriodHours(uint8_t period, PeriodHours& h) {
    switch (period) {
    case 1: h = {40, 1}; return true;       // Weekly
    case 2: h = {80, 1}; return true;       // BiWeekly
    case 3: h = {2080, 24}; return true;    // SemiMonthly
    case 4: h = {2080, 12}; return true;    // Monthly
    case 5: h = {2080, 4}; return true;     // Quarterly
    case 6: h = {2080, 2}; return true;     // SemiAnnually
    case 7: h = {2080, 1}; return true;     // Annually
    case 8: h = {8, 1}; return true;        // Daily
    default: return false;
    }
}

int32_t GetMechanicLaborCost(int32_t hours, int32_t rate, int32_t employeeNumber,
                             std::span<const MechanicPay> employees) {
    // Keeps a number of 0 from matching an entry whose EmpNumber was left at its default of 0.
    if (employeeNumber < 1) return 0;
    const MechanicPay* emp = nullptr;
    for (const MechanicPay& e : employees)
        if (e.EmpNumber == employeeNumber) { emp = &e; break; }
    if (!emp) return 0;

    __int128 hourlyPay = 0;   // cents per hour
    // A salary code takes precedence over a wage even when SalaryPeriodHours does not know it; the
    // hourly pay then stays 0 and Wage is not consulted.
    if (emp->SalaryPeriod != 0) {
        PeriodHours h;
        if (SalaryPeriodHours(emp->SalaryPeriod, h))
            hourlyPay = RoundDiv(static_cast<__int128>(emp->Salary) * h.den, h.num);
    } else if (emp->WagePeriod != 0) {
        hourlyPay = emp->Wage;
    }
    const __int128 commission = emp->CommissionPeriod != 0 ? emp->Commission : 0;

    // cents = hours/100 × hourlyPay + commission/10^6 × rate × hours/100, rounded once.
    const __int128 num = static_cast<__int128>(hours) * hourlyPay * 1000000 +
                         commission * rate * hours;
    // The divisor joins the 100 of the hours and the 10^6 of the commission. One hour (100) at a
    // wage of 1500, sold at 8000 with 5 % commission: (150000000000 + 40000000000) / 100000000 =
    // 1900 cents.
    return Checked(RoundDiv(num, 100000000));
}

} // namespace WorkOrders
