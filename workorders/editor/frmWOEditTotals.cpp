// workorders/editor/frmWOEditTotals.cpp -- the full recomputation of an order's figures from its
// lines, compared with the figures held (which the line routines keep by the running rule).
#include <cmath>
#include <span>
#include <vector>

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/Employees.h"
#include "stores/WoFigures.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/frmWOEdit.h"

namespace workorders {

using namespace WorkOrders;

namespace {

// Adds the lines of the current order up afresh into a copy of its held figures, then compares the
// two sets. Totals are compared first, and costs when the totals agree; a difference is put to the
// user in interactive mode and taken without a question otherwise. The helpers work on records
// passed to them, so CurrWo changes at the very end of RecalcWoTotals or not at all. Sums run in
// 64 bits and are narrowed by Fits, whose overflow error abandons the whole recalculation.
const std::string TotalsCR = "\r";

// amount x rate: the rate in floating point, the product rounded to the cent, halves even.
int64_t RateOf(int64_t amount, int32_t millionths) {
    // nearbyint follows the current rounding mode, by default halves to even: a rate of 500000 on
    // 5 cents gives 2.5 and so 2, on 7 cents 3.5 and so 4.
    return static_cast<int64_t>(std::nearbyint(millionths / 1000000.0 * static_cast<double>(amount)));
}

// Raises ErrOverflow instead of letting a sum wrap; RecalcWoTotals catches that error and keeps
// the held figures.
int32_t Fits(int64_t v) {
    if (v > INT32_MAX || v < INT32_MIN) basic::Raise(basic::ErrOverflow);
    return static_cast<int32_t>(v);
}

// Calls f on every line in use: up to the "done" line, "free" lines skipped.
template <class Line, class F>
void ForEachLine(const std::vector<Line>& list, F f) {
    // Lines after the "done" line are leftovers and must not count; a list without one is walked
    // to its end.
    for (const Line& line : list) {
        if (IsDoneKey(ListKey(line))) break;
        if (!IsFreeKey(ListKey(line))) f(line);
    }
}

// A line's cost from its mechanic's pay; a mechanic no longer on file keeps the cost the line
// was saved with, or merely opening the order would write its labor cost as 0.
int32_t LaborLineCost(const WoLaborLine& l) {
    // A line without a mechanic (number 0) does not keep its saved cost: it goes on to
    // GetMechanicLaborCost, which returns 0 for it.
    if (l.EmployeeNumber >= 1 && !common::FindEmployee(l.EmployeeNumber)) return l.Cost;
    return GetMechanicLaborCost(l.Hours, l.Rate, l.EmployeeNumber);
}

// The figures of `wo` as its lines add up under the full rule.
WoTotalsRec RecomputedTotals(const WorkorderRec& wo) {
    // Starting from the held record carries over what the lines do not determine: discount rates,
    // the dollar discount, payment method, split amounts and dates.
    WoTotalsRec t = wo.Totals;
    int64_t partsSub = 0, partsCost = 0, laborSub = 0, laborCost = 0, credits = 0;
    int64_t extra[2][2][2] = {};   // [sublet/waste][taxable Y/N][price/cost]
    ForEachLine(wo.Parts, [&](const WoPartLine& l) {
        // Widened before multiplying: 50000 x 50000 is already 2500000000, past the 32-bit limit
        // of 2147483647.
        partsSub += static_cast<int64_t>(l.Quantity) * l.Price;
        partsCost += static_cast<int64_t>(l.Quantity) * l.Cost;
    });
    ForEachLine(wo.Labor, [&](const WoLaborLine& l) {
        // The billed amount is taken as saved on the line, while its cost is worked out again from
        // the mechanic's present pay.
        laborSub += l.Amount;
        laborCost += LaborLineCost(l);
    });
    const std::vector<WoExtraLine>* extras[] = {&wo.Sublets, &wo.Waste};
    for (int kind = 0; kind < 2; ++kind)
        ForEachLine(*extras[kind], [&](const WoExtraLine& l) {
            // The first letter decides, so "Yes" counts as "Y"; an empty flag or a lowercase
            // letter matches neither and the line is left out.
            const std::string flag = l.Taxable.substr(0, 1);
            const int pass = flag == "Y" ? 0 : flag == "N" ? 1 : -1;
            if (pass < 0) return;   // neither taxable nor not: in no figure
            extra[kind][pass][0] += l.Price;
            extra[kind][pass][1] += l.Cost;
        });
    ForEachLine(wo.Credits, [&](const WoCreditLine& l) { credits += l.Amount; });

    t.Subtotal[CatParts] = Fits(partsSub);
    t.Cost[CatParts] = Fits(partsCost);
    t.Subtotal[CatLabor] = Fits(laborSub);
    t.Cost[CatLabor] = Fits(laborCost);
    t.Subtotal[CatSublet] = Fits(extra[0][0][0]);
    t.Cost[CatSublet] = Fits(extra[0][0][1]);
    t.Subtotal[CatNonTaxSublet] = Fits(extra[0][1][0]);
    t.Cost[CatNonTaxSublet] = Fits(extra[0][1][1]);
    t.Subtotal[CatWaste] = Fits(extra[1][0][0]);
    t.Cost[CatWaste] = Fits(extra[1][0][1]);
    t.Subtotal[CatNonTaxWaste] = Fits(extra[1][1][0]);
    t.Cost[CatNonTaxWaste] = Fits(extra[1][1][1]);
    t.Subtotal[CatCredit] = Fits(credits);
    // The tax is worked out from t, so the subtotals must be in place before this call, and the
    // total below needs the tax.
    t.WorkorderTax = CalcWoTax(t);
    // Credits and discounts are held as positive amounts and subtracted: labor 8700, sublet 26500
    // and waste 400 less credit 1000 and discount 500 give 34100 before tax.
    t.WorkorderTotal = Fits(static_cast<int64_t>(t.Subtotal[CatLabor]) + t.Subtotal[CatParts] +
                            t.Subtotal[CatSublet] + t.Subtotal[CatNonTaxSublet] + t.Subtotal[CatWaste] +
                            t.Subtotal[CatNonTaxWaste] + t.WorkorderTax - t.Subtotal[CatCredit] -
                            CalcTotalDiscount(t));
    return t;
}

// What counts as already paid, from the held figures. A split payment is the sum of its parts
// whatever the status; another method counts as the whole held total once the order is no longer
// open and has a paid date; otherwise nothing is paid. If 34100 was paid and the lines now add up
// to 35000, a balance of 900 appears.
int32_t PaymentsBefore(const WoTotalsRec& before, const std::string& status) {
    if (before.PaymentMethod == PayMethodSplit) {
        int64_t sum = 0;
        for (int32_t amount : before.SplitAmount) sum += amount;
        return Fits(sum);
    }
    if (before.PaymentMethod != 0 && basic::Trim(status) != "OPEN" && before.Date[DatePaid] > 0)
        return before.WorkorderTotal;
    return 0;
}

// One comparison row; `marked` is set when the two amounts differ.
struct Row {
    const char* caption;
    int64_t before, after;
    bool emptyLineAfter;
};

std::string RowsText(const char* head, const std::vector<Row>& rows, bool& marked) {
    std::string text = std::string(head) + TotalsCR + TotalsCR;
    marked = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const std::string b = common::CentsText(r.before), a = common::CentsText(r.after);
        text += r.caption + b + " -- " + a;
        // The printed texts are compared, so a marked row shows two visibly different amounts.
        if (a != b) {
            text += " <---";
            marked = true;
        }
        // The last row gets no line break, whatever its emptyLineAfter says; the caller adds its
        // own before the closing question.
        if (i + 1 < rows.size()) text += TotalsCR + (r.emptyLineAfter ? TotalsCR : "");
    }
    return text;
}

} // namespace

// Looks the mechanic up and hands his pay, as a list of one, to the four-argument function in
// WorkOrders. A number below 1 or one not on file costs 0, which is why LaborLineCost checks for
// missing mechanics first.
int32_t GetMechanicLaborCost(int32_t hours, int32_t shopRate, int32_t mechanicNumber) {
    const common::EmployeeRec* emp = common::FindEmployee(mechanicNumber);
    if (mechanicNumber < 1 || !emp) return 0;
    const MechanicPay pay{emp->EmpNumber,
                          emp->PayInfo.Wage,
                          emp->PayInfo.WagePeriod,
                          emp->PayInfo.Salary,
                          emp->PayInfo.SalaryPeriod,
                          emp->PayInfo.CommissionPeriod,
                          emp->PayInfo.Commission};
    return WorkOrders::GetMechanicLaborCost(hours, shopRate, mechanicNumber, std::span<const MechanicPay>(&pay, 1));
}

// Each category is rounded on its own before adding: 50% on parts of 5 and labor of 5 gives 2 + 2
// = 4, not 5. Sublet and waste rates apply to the taxable and non-taxable amounts together.
int32_t CalcTotalDiscount(const WoTotalsRec& t) {
    const int64_t discount =
        RateOf(t.Subtotal[CatParts], t.Discount[CatParts]) + t.DollarDiscount +
        RateOf(t.Subtotal[CatLabor], t.Discount[CatLabor]) +
        RateOf(static_cast<int64_t>(t.Subtotal[CatSublet]) + t.Subtotal[CatNonTaxSublet], t.Discount[CatSublet]) +
        RateOf(static_cast<int64_t>(t.Subtotal[CatWaste]) + t.Subtotal[CatNonTaxWaste], t.Discount[CatWaste]);
    return Fits(discount);
}

// Without interaction a difference is saved silently, and an overflow, a PAID order or equal
// figures end the call with nothing changed or shown.
void frmWOEdit::RecalcWoTotals(bool interactive) {
    const WoTotalsRec before = CurrWo.Totals;
    WoTotalsRec after;
    int32_t discountBefore = 0, discountAfter = 0, payments = 0;
    try {
        after = RecomputedTotals(CurrWo);
        // The discounts and payments stay inside the try because they pass through Fits as well.
        discountBefore = CalcTotalDiscount(before);
        discountAfter = CalcTotalDiscount(after);
        payments = PaymentsBefore(before, CurrWo.Status);
    } catch (const basic::RuntimeError& e) {
        if (e.Number() != basic::ErrOverflow) throw;
        // Figures beyond what an order can hold mean nothing: the held ones stay.
        if (interactive)
            ui::MsgBox("The lines of this workorder add up to more than its figures can hold." + TotalsCR +
                           "The figures were not changed.",
                       ui::vbOKOnly | ui::vbExclamation, "Calculate workorder totals and costs.");
        return;
    }
    const int64_t balanceBefore = static_cast<int64_t>(before.WorkorderTotal) - payments;
    const int64_t balanceAfter = static_cast<int64_t>(after.WorkorderTotal) - payments;

    bool totalsDiffer = false;
    const std::string totalsText = RowsText(
        "Totals Before -- After",
        {{"Parts                    ", before.Subtotal[CatParts], after.Subtotal[CatParts], false},
         {"Labor                   ", before.Subtotal[CatLabor], after.Subtotal[CatLabor], false},
         {"Sublet                  ", before.Subtotal[CatSublet], after.Subtotal[CatSublet], false},
         {"Sublet(Non-tax)  ", before.Subtotal[CatNonTaxSublet], after.Subtotal[CatNonTaxSublet], false},
         {"Waste                  ", before.Subtotal[CatWaste], after.Subtotal[CatWaste], false},
         {"Waste(Non-tax)  ", before.Subtotal[CatNonTaxWaste], after.Subtotal[CatNonTaxWaste], true},
         {"Credits                ", -static_cast<int64_t>(before.Subtotal[CatCredit]),
          -static_cast<int64_t>(after.Subtotal[CatCredit]), false},
         {"Discounts            ", -static_cast<int64_t>(discountBefore), -static_cast<int64_t>(discountAfter), true},
         {"Tax                     ", before.WorkorderTax, after.WorkorderTax, true},
         {"Total                    ", before.WorkorderTotal, after.WorkorderTotal, true},
         {"Payments            ", payments, payments, true},
         {"Balance Due        ", balanceBefore, balanceAfter, false}},
        totalsDiffer);

    const char* plainTitle = "Calculate workorder totals and costs.";
    // A PAID order is shown for comparison but keeps its figures even when they differ.
    if (CurrWo.Status == "PAID") {
        if (interactive) ui::MsgBox(totalsText, ui::vbOKOnly | ui::vbInformation, plainTitle);
        return;
    }
    std::string message, title;
    // The choice affects just the message: accepting replaces the whole record, so differing costs
    // are saved along with differing totals.
    if (totalsDiffer) {
        message = totalsText + TotalsCR + TotalsCR + "Calculated totals do not match." + TotalsCR + TotalsCR +
                  "Do you wish to save the new values?";
        title = "Workorder totals recalculated.";
    } else {
        bool costsDiffer = false;
        const std::string costsText = RowsText(
            "Costs Before -- After",
            {{"Parts                    ", before.Cost[CatParts], after.Cost[CatParts], false},
             {"Labor                   ", before.Cost[CatLabor], after.Cost[CatLabor], false},
             {"Sublet                  ", before.Cost[CatSublet], after.Cost[CatSublet], false},
             {"Sublet(Non-tax)  ", before.Cost[CatNonTaxSublet], after.Cost[CatNonTaxSublet], false},
             {"Waste                  ", before.Cost[CatWaste], after.Cost[CatWaste], false},
             {"Waste(Non-tax)  ", before.Cost[CatNonTaxWaste], after.Cost[CatNonTaxWaste], false}},
            costsDiffer);
        if (!costsDiffer) {
            if (interactive) ui::MsgBox(totalsText, ui::vbOKOnly | ui::vbInformation, plainTitle);
            return;
        }
        message = costsText + TotalsCR + TotalsCR + "Calculated costs do not match." + TotalsCR + TotalsCR +
                  "Do you wish to save the new values?";
        title = "Workorder costs recalculated.";
    }
    if (interactive && ui::MsgBox(message, ui::vbYesNo | ui::vbExclamation, title) != ui::vbYes) return;
    CurrWo.Totals = after;
    CurrWo.Balance = static_cast<int32_t>(balanceAfter);
    ShowWoTotals();
    Changed = true;
}

} // namespace workorders
