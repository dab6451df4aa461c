// receivables/DailySales2.cpp -- the second daily sales report engine.
#include "receivables/DailySales2.h"

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "platform/basic/Format.h"
#include "receivables/ReportText.h"
#include "stores/WorkOrders.h"

namespace receivables {

using WorkOrders::ArchWoTagRec;
using WorkOrders::WoTagRec;
using WorkOrders::WoTotalsRec;

namespace {

// Payment method codes with a name and a line of the breakdown.
constexpr unsigned NamedMethods = 13;
// This code's sums are left out of the listed lines and printed negated in the breakdown, so its
// amount lowers the breakdown's total.
constexpr unsigned NsfMethod = 7;

bool SplitInRange(const DailySalesOptions& o, const WoTotalsRec& t) { return PaymentInRange(o, t); }

std::string L(std::string_view text, size_t width) { return LeftIn(text, width); }
std::string R(int64_t cents, size_t width) { return AmountIn(cents, width); }

// A column of a heading row: width, right-aligned, the texts of rows 1 and 2.
struct HeadColumn {
    size_t Width;
    bool Right;
    const char* Row1;
    const char* Row2;
};

// The widths and their order match the fields PrintRptLine joins in the cost and price layout, so
// a column changed here must change there and in PutFigures too. PrintColumnHeads also counts on
// the first three columns being the date, the number and the status.
constexpr HeadColumn CostPriceColumns[] = {
    {10, false, "Trans.", "Date"},       {6, false, "", "W.O.#"},           {1, false, "", ""},
    {10, true, "Labor", "Cost"},         {10, true, "Parts", "Cost"},       {10, true, "Subl/Wast", "Cost"},
    {10, true, "Labor", "Price"},        {10, true, "Parts", "Price"},      {10, true, "Subl/Wast", "Price"},
    {10, true, "Disc.", "Amount"},       {9, true, "Tax", "Coll."},         {10, true, "Credit", "Amount"},
    {10, true, "Amount", "Recvd"},       {10, true, "W.O.", "Total"},       {10, true, "W.O.", "Profit"},
};

// The same pairing for the customer layout: date, number, status, customer and method come first,
// then the money fields in the order PrintRptLine adds them.
constexpr HeadColumn CustomerColumns[] = {
    {10, false, "", "Date"},             {6, false, "", "W.O.#"},           {1, false, "", ""},
    {15, false, "", "Customer"},         {7, false, "Payment", "Method"},   {10, true, "", "Cost"},
    {10, true, "", "Price"},             {10, true, "Discnt", "Amount"},    {9, true, "Tax", "Coll"},
    {10, true, "Credit", "Amount"},      {10, true, "Amount", "Recvd"},     {10, true, "W.O.", "Total"},
    {10, true, "W.O.", "Profit"},
};

std::string Cell(std::string_view text, const HeadColumn& c) {
    return c.Right ? RightIn(text, c.Width) : LeftIn(text, c.Width);
}

// A line of the revenue and expense summary: six fields without separators.
std::string SummaryLine(std::string_view label1, std::string_view label2, std::string_view total,
                        std::string_view taxable = "", std::string_view nonTaxable = "", std::string_view right = "") {
    // A figure wider than its column is kept whole and pushes the rest of the line to the right.
    // RightIn alone would keep the leftmost characters and so lose the last digits of a large sum.
    auto field = [](std::string_view text, size_t width) {
        return text.size() >= width ? std::string(text) : RightIn(text, width);
    };
    // The first 21 characters are one label cut after the fifth, which is why headings are passed
    // in two pieces: "Perce" and "ntage Discount" join up again here. Ordinary rows leave the
    // first piece empty and so start indented by five.
    return LeftIn(label1, 5) + LeftIn(label2, 16) + field(total, 10) + field(taxable, 15) + field(nonTaxable, 15) +
           field(right, 15);
}

} // namespace

// ---- figures --------------------------------------------------------------------------------

SalesTaxClass SalesTaxClassOf(int64_t workorderTax, uint8_t taxExempt) {
    // The exempt mark is tested first, so an exempt order stays in its class even if it carries
    // tax. The amount of tax only separates the other two classes.
    if (taxExempt == 1) return ClassExempt;
    return workorderTax == 0 ? ClassNonTaxable : ClassTaxable;
}

// The tax is spread in proportion to the payment: 2500 paid of a total of 10000 with a tax of 800
// gives 0.25 * 800 = 200. If only 150 of the tax were left, the result would be 150. The zero test
// also keeps the division from a zero total.
int64_t CalcTaxShare(int64_t total, int64_t payment, int64_t tax, int64_t remaining) {
    if (total == 0 || tax == 0) return 0;
    const int64_t share = RoundCents(static_cast<double>(payment) / static_cast<double>(total) * static_cast<double>(tax));
    return share > remaining ? remaining : share;
}

// Discounts come out negative, so they are added to prices, not subtracted. A rate of 100000
// millionths on a labor subtotal of 5000 gives 0.1 * 5000 = 500, kept as -500. The dollar discount
// goes wholly to parts and is added before the rounding, so parts are rounded once.
WoDiscounts CalcWoDiscounts(const WoTotalsRec& t) {
    auto off = [&](int c) { return t.Discount[c] / 1000000.0 * t.Subtotal[c]; };
    WoDiscounts d;
    d.Parts = RoundCents(-(off(0) + t.DollarDiscount));
    d.Labor = RoundCents(-off(1));
    d.Sublet = RoundCents(-off(2));
    d.Waste = RoundCents(-off(3));
    return d;
}

// Brings the stored categories down to four groups: 0 is parts, 1 labor, 2 and 4 together sublet,
// 3 and 5 together waste. The casts make those additions 64-bit ones.
WoFigures FiguresOf(const WoTotalsRec& t) {
    WoFigures f;
    f.LaborCost = t.Cost[1];
    f.PartsCost = t.Cost[0];
    f.SubletCost = static_cast<int64_t>(t.Cost[2]) + t.Cost[4];
    f.WasteCost = static_cast<int64_t>(t.Cost[3]) + t.Cost[5];
    f.LaborPrice = t.Subtotal[1];
    f.PartsPrice = t.Subtotal[0];
    f.SubletPrice = static_cast<int64_t>(t.Subtotal[2]) + t.Subtotal[4];
    f.WastePrice = static_cast<int64_t>(t.Subtotal[3]) + t.Subtotal[5];
    f.Disc = CalcWoDiscounts(t);
    // The sign is turned, so a stored credit of -500 is carried as 500 in the figures and in every
    // sum built from them.
    f.Credit = -static_cast<int64_t>(t.Subtotal[WorkOrders::CatCredit]);
    f.Total = t.WorkorderTotal;
    // Needs the costs, prices and discounts set above. The discounts are negative, so adding them
    // lowers the profit: 10000 - 6000 + (-500) = 3500.
    f.Profit = f.PriceTotal() - f.CostTotal() + f.Disc.Sum();
    return f;
}

// ---- which records count --------------------------------------------------------------------

bool ArchTagAdmitted2(const DailySalesOptions& o, const ArchWoTagRec& tag) {
    if (tag.Status != WorkOrders::StatusPaid) return false;
    const WoTotalsRec& t = tag.Totals;
    // A split order has no single payment date that decides, so its payment slots are searched;
    // any other order goes by its date paid.
    const bool paidInRange = t.PaymentMethod == WorkOrders::PayMethodSplit
                                 ? SplitInRange(o, t)
                                 : SlotInRange(o, t.Date[WorkOrders::DatePaid]);
    return paidInRange && TypeAdmitted(o, tag.Type);
}

bool ActiveTagAdmitted2(const DailySalesOptions& o, const WoTagRec& tag) {
    // An order still open counts only through a payment dated in the range, so one without such a
    // payment is left out. The number test passes over records whose number is zero or negative.
    return (tag.Status == WorkOrders::StatusOpen || tag.Status == WorkOrders::StatusOnAcct) &&
           tag.WorkorderNumber >= 1 && SplitInRange(o, tag.Totals) && TypeAdmitted(o, tag.Type);
}

// ---- the frame: lines, headings, pages ----------------------------------------------------------

void DailySales2Report::AddLine(std::string text) {
    // The cap only stops lines, not sums. Dropped records that the list is incomplete.
    if (Lines.size() < MaxReportLines)
        Lines.push_back(std::move(text));
    else
        Dropped = true;
}

void DailySales2Report::ComposeHeadings() {
    // The title ends with the word "Page"; the page heads append the number in three places, so
    // one title serves every page. Opt and showCust_ must be set before this runs.
    ReportTitle = LeftIn(common::TrimNull(Opt.CompanyName), 32) + std::string(14, ' ') + "Daily Sales Report II" +
                  std::string(13, ' ') + Opt.StartText + " -- " + Opt.EndText + std::string(7, ' ') + "Page";
    if (Opt.IncRepairs && Opt.IncSales)
        ReportSubTitle = "Includes Repairs and Sales Type = " + Opt.SalesTypeText;
    else if (Opt.IncRepairs)
        ReportSubTitle = "Includes Repairs Only";
    else
        ReportSubTitle = "Includes Sales Type = " + Opt.SalesTypeText;
    // The lines are built by appending, and an empty HeadLine1 is what marks the first column, so
    // text left from an earlier run would spoil both.
    HeadLine1.clear();
    HeadLine2.clear();
    HeadLine3.clear();
    HeadLine4.clear();
    auto compose = [&](const auto& columns) {
        for (const HeadColumn& c : columns) {
            // Taken once, before HeadLine1 grows, and used for all four lines, so they stay
            // aligned. The first column is padded to its width even when its text is empty, so the
            // second one does get its space.
            const char* gap = HeadLine1.empty() ? "" : " ";
            HeadLine1 += gap + Cell(c.Row1, c);
            HeadLine2 += gap + Cell(c.Row2, c);
            HeadLine3 += gap + std::string(c.Width, '=');
            HeadLine4 += gap + std::string(c.Width, '-');
        }
    };
    if (showCust_)
        compose(CustomerColumns);
    else
        compose(CostPriceColumns);
}

void DailySales2Report::PrintPageHead() {
    // The marker separates pages, so the first page goes without one. PageNo must already hold the
    // new page's number when a head is printed.
    if (PageNo != 1) AddLine(DetailPageMarker);
    AddLine(ReportTitle + RightIn(std::to_string(PageNo), 3));
    AddLine(ReportSubTitle);
    AddLine("");
    AddLine(HeadLine1);
    AddLine(HeadLine2);
    AddLine(HeadLine3);
}

void DailySales2Report::PrintSummaryPageHead() {
    if (PageNo != 1) AddLine(SummaryPageMarker);
    AddLine(ReportTitle + RightIn(std::to_string(PageNo), 3));
    AddLine("");
}

void DailySales2Report::PrintColumnHeads() {
    // Replaces the run's heading lines for good with the cost and price layout. HeadLine3 is the
    // rule PrintTotalsLine draws, so the totals in the customer layout have to be printed before
    // this.
    HeadLine1.clear();
    HeadLine2.clear();
    HeadLine3.clear();
    HeadLine4.clear();
    for (size_t i = 0; i < std::size(CostPriceColumns); ++i) {
        const HeadColumn& c = CostPriceColumns[i];
        // The first three columns get no heading here, because the lines below carry a tax class
        // name in place of a date and number.
        const bool figure = i >= 3;
        HeadLine1 += Cell(figure ? c.Row1 : " ", c) + " ";
        HeadLine2 += Cell(figure ? c.Row2 : " ", c) + " ";
        // The rule runs on through the date and number columns.
        HeadLine3 += std::string(c.Width, '=') + (i < 2 ? "=" : " ");
        HeadLine4 += std::string(c.Width, '-') + " ";
    }
    AddLine("");
    AddLine(HeadLine1);
    AddLine(HeadLine2);
    AddLine(HeadLine3);
}

void DailySales2Report::Begin(const DailySalesOptions& options) {
    Opt = options;
    // A summary-only run prints no customer lines, and with the flag off the page head already has
    // the cost and price columns that the tax class lines stand under.
    if (Opt.SummOnly) Opt.ShowCust = false;
    showCust_ = Opt.ShowCust;
    Lines.clear();
    Dropped = false;
    UnknownMethods.clear();
    // The line buffer keeps its fields from one line to the next, so a new run must not start with
    // those of the last.
    ln_ = RptLine{};
    ResetTotals();
    // Reads Opt and showCust_ set above and builds what PrintPageHead prints below, so it has to
    // stay between them.
    ComposeHeadings();
    PageNo = 1;
    PrintPageHead();
    WoCount = 0;
}

void DailySales2Report::BetweenPasses() {
    if (!Opt.SummOnly) AddLine(HeadLine4);
}

void DailySales2Report::Finish() {
    // Comes first because it needs the layout and rule of the order lines, which
    // PrintTaxClassSummary may replace.
    if (!Opt.SummOnly) PrintTotalsLine();
    PrintTaxClassSummary();
    PrintRevenueExpense();
    PrintPayMethodSummary();
}

// ---- work-order and payment lines -----------------------------------------------------------

// A line the full list would drop is not composed at all.
bool DailySales2Report::Printing() const { return !Opt.SummOnly && Lines.size() < MaxReportLines; }

void DailySales2Report::PrintRptLine() {
    // Fields not set again since the previous line are printed as they stand. That is how the
    // number, status and customer repeat on every payment line of an order.
    const RptLine& l = ln_;
    std::string line;
    // The longer layout has 136 characters of fields, 14 spaces between them, one more space and
    // the flags, so one allocation is normally enough.
    line.reserve(160);
    auto add = [&](const std::string& field) {
        if (!line.empty()) line += ' ';
        line += field;
    };
    add(l.LnDate);
    add(l.LnWoNum);
    add(l.LnStatus);
    if (showCust_) {
        for (const std::string* f : {&l.LnCustomer, &l.LnPayMeth, &l.LnCost, &l.LnPrice, &l.LnDisc, &l.LnTax,
                                     &l.LnCredit, &l.LnAmtRecvd, &l.LnWoTotal, &l.LnProfit})
            add(*f);
    } else {
        for (const std::string* f : {&l.LnLaborCost, &l.LnPartsCost, &l.LnSubWasteCost, &l.LnLaborPrice,
                                     &l.LnPartsPrice, &l.LnSubWastePrice, &l.LnDisc, &l.LnTax, &l.LnCredit,
                                     &l.LnAmtRecvd, &l.LnWoTotal, &l.LnProfit})
            add(*f);
        // Only this layout puts a space before the flags; in the customer layout they follow the
        // profit directly.
        line += ' ';
    }
    line += l.LnFlags;
    AddLine(std::move(line));
}

// Fills the order's figures for both layouts at once. The date, method, tax and amount received
// belong to a payment or a total and are left to the caller.
void DailySales2Report::PutFigures(const WoFigures& f) {
    ln_.LnLaborCost = R(f.LaborCost, 10);
    ln_.LnPartsCost = R(f.PartsCost, 10);
    ln_.LnSubWasteCost = R(f.SubletCost + f.WasteCost, 10);
    ln_.LnLaborPrice = R(f.LaborPrice, 10);
    ln_.LnPartsPrice = R(f.PartsPrice, 10);
    ln_.LnSubWastePrice = R(f.SubletPrice + f.WastePrice, 10);
    ln_.LnCost = R(f.CostTotal(), 10);
    ln_.LnPrice = R(f.PriceTotal(), 10);
    ln_.LnDisc = R(f.Disc.Sum(), 10);
    ln_.LnCredit = R(f.Credit, 10);
    ln_.LnWoTotal = R(f.Total, 10);
    ln_.LnProfit = R(f.Profit, 10);
}

void DailySales2Report::ClearLineFigures() {
    if (!Printing()) return;
    // Puts the dot third from the right, where an amount such as "12.50" has its decimal point, so
    // the placeholders line up with the figures above them.
    const std::string dot = RightIn(".  ", 10);
    for (std::string* f : {&ln_.LnLaborCost, &ln_.LnPartsCost, &ln_.LnSubWasteCost, &ln_.LnLaborPrice,
                           &ln_.LnPartsPrice, &ln_.LnSubWastePrice, &ln_.LnDisc, &ln_.LnCredit, &ln_.LnWoTotal,
                           &ln_.LnProfit})
        *f = dot;
}

void DailySales2Report::StartOrder(int32_t number, const std::string& customer, int64_t tax, uint8_t taxExempt) {
    if (!Printing()) return;
    // Assigned, not appended, so the marks of the previous order go; callers add their own letter
    // after this. Tax is looked at first here, so an exempt order carrying tax shows a blank
    // although its sums go to the exempt class.
    ln_.LnFlags = tax != 0 ? " " : (taxExempt == 1 ? "X" : "*");
    ln_.LnWoNum = L(common::SixDigits(number), 6);
    ln_.LnCustomer = L(common::TrimNull(customer), 15);
}

// The payment's own columns, and its line unless only the sums are wanted.
void DailySales2Report::Payment(int32_t day, unsigned method, int64_t share, int64_t amount) {
    if (Opt.SummOnly) return;
    // Without this the loss would go unrecorded, since AddLine is not reached when the line is not
    // composed. Summary-only runs have already returned, so this can only mean a full list.
    if (!Printing()) {
        Dropped = true;
        return;
    }
    ln_.LnDate = L(DateText(day), 10);
    ln_.LnPayMeth = L(PayMethodWord(method).substr(0, 7), 7);
    ln_.LnTax = R(share, 9);
    ln_.LnAmtRecvd = R(amount, 10);
    if (!Opt.SummOnly) PrintRptLine();
}

// The ten payment slots: each one's tax share, the slots dated in the range reported; the
// order's sale figures go with the first slot only. The payment whose running sum reaches
// the order's total takes whatever tax is left.
void DailySales2Report::ReportSlots(const WoTotalsRec& t, const WoFigures& f, uint8_t taxExempt) {
    const int64_t total = t.WorkorderTotal, tax = t.WorkorderTax;
    int64_t remaining = tax;
    int64_t paid = t.SplitAmount[0];
    // Example: a total of 300 with a tax of 10, paid in three slots of 100. The first two take 3
    // each, rounded from 3.33; the third brings the paid sum to 300 and takes the remaining 4, so
    // the shares add up to 10 exactly.
    int64_t share = paid == total ? remaining : CalcTaxShare(total, t.SplitAmount[0], tax, remaining);
    remaining -= share;
    if (SlotInRange(Opt, t.SplitDate[0])) {
        Payment(t.SplitDate[0], t.SplitType[0], share, t.SplitAmount[0]);
        AddWoTotals(f, tax, taxExempt);
        AddPayment(share, t.SplitAmount[0], t.SplitType[0], tax, taxExempt);
    }
    // Done even when the first slot is out of range. The lines of later payments then show dots
    // and not sale figures that were not added to the sums.
    ClearLineFigures();
    for (int i = 1; i < WorkOrders::SplitCount; ++i) {
        paid += t.SplitAmount[i];
        share = paid != total ? CalcTaxShare(total, t.SplitAmount[i], tax, remaining) : remaining;
        // The share is taken off before the range test, because a payment outside the range still
        // uses up its part of the tax. Skipping it sooner would shift that tax to a later payment.
        remaining -= share;
        if (!SlotInRange(Opt, t.SplitDate[i])) continue;
        if (Printing()) {
            // ClearLineFigures leaves these two fields alone, so the customer layout gets its
            // placeholders here.
            ln_.LnCost = RightIn(".  ", 10);
            ln_.LnPrice = RightIn(".  ", 10);
        }
        Payment(t.SplitDate[i], t.SplitType[i], share, t.SplitAmount[i]);
        AddPayment(share, t.SplitAmount[i], t.SplitType[i], tax, taxExempt);
    }
}

void DailySales2Report::ReportActiveWo(const WoTagRec& tag) {
    const WoTotalsRec& t = tag.Totals;
    StartOrder(tag.WorkorderNumber, tag.CustomerName, t.WorkorderTax, tag.TaxExempt);
    ln_.LnStatus = tag.Status != 0 ? "A" : "O";
    const WoFigures f = FiguresOf(t);
    if (Printing()) {
        PutFigures(f);
        // StartOrder assigns the flags anew, so the letter can only be added after it.
        ln_.LnFlags += "P";
    }
    ReportSlots(t, f, tag.TaxExempt);
}

void DailySales2Report::ReportArchWo(const ArchWoTagRec& tag) {
    const WoTotalsRec& t = tag.Totals;
    StartOrder(tag.WorkorderNumber, tag.CustomerName, t.WorkorderTax, tag.TaxExempt);
    ln_.LnStatus = "P";
    const WoFigures f = FiguresOf(t);
    if (Printing()) PutFigures(f);
    // The choice goes by the first slot's amount, not by the payment method. Without a positive
    // amount there, the order counts as one payment of its whole total with its whole tax, and no
    // share is worked out.
    if (t.SplitAmount[0] <= 0) {
        // Paid in one payment; the pass admitted it by its date paid.
        Payment(t.Date[WorkOrders::DatePaid], t.PaymentMethod, t.WorkorderTax, t.WorkorderTotal);
        AddWoTotals(f, t.WorkorderTax, tag.TaxExempt);
        AddPayment(t.WorkorderTax, t.WorkorderTotal, t.PaymentMethod, t.WorkorderTax, tag.TaxExempt);
        return;
    }
    if (Printing()) ln_.LnFlags += "S";
    ReportSlots(t, f, tag.TaxExempt);
}

void DailySales2Report::AddWoTotals(const WoFigures& f, int64_t tax, uint8_t taxExempt) {
    // Runs at most once for an order, while AddPayment runs for each payment reported. The
    // discounts are kept by category only in the classes; here they are one sum.
    Sales2Totals& T = Tot;
    T.LaborCost += f.LaborCost;
    T.PartsCost += f.PartsCost;
    T.SubletCost += f.SubletCost;
    T.WasteCost += f.WasteCost;
    T.LaborPrice += f.LaborPrice;
    T.PartsPrice += f.PartsPrice;
    T.SubletPrice += f.SubletPrice;
    T.WastePrice += f.WastePrice;
    T.Discount += f.Disc.Sum();
    T.Credit += f.Credit;
    T.WoTotal += f.Total;
    T.Profit += f.Profit;
    Sales2Totals::Class& c = T.Cls[SalesTaxClassOf(tax, taxExempt)];
    c.LaborCost += f.LaborCost;
    c.PartsCost += f.PartsCost;
    c.SubletCost += f.SubletCost;
    c.WasteCost += f.WasteCost;
    c.LaborPrice += f.LaborPrice;
    c.PartsPrice += f.PartsPrice;
    c.SubletPrice += f.SubletPrice;
    c.WastePrice += f.WastePrice;
    c.LaborDisc += f.Disc.Labor;
    c.PartsDisc += f.Disc.Parts;
    c.SubletDisc += f.Disc.Sublet;
    c.WasteDisc += f.Disc.Waste;
    c.Credit += f.Credit;
    c.WoTotal += f.Total;
    c.Profit += f.Profit;
}

void DailySales2Report::AddPayment(int64_t share, int64_t amount, unsigned method, int64_t tax, uint8_t taxExempt) {
    Tot.TaxColl += share;
    Tot.Recvd += amount;
    // A stored byte: within the tables whatever it holds.
    Tot.PayMethRecvd[method] += amount;
    Tot.PayMethTax[method] += share;
    // Such a payment is in the overall and class sums but gets no line in the breakdown; the set
    // keeps each of these codes once.
    if (method >= NamedMethods) UnknownMethods.insert(method);
    // The class follows the order's tax, not this payment's share, so a payment whose share rounds
    // to 0 stays in the class of its order.
    Sales2Totals::Class& c = Tot.Cls[SalesTaxClassOf(tax, taxExempt)];
    c.TaxColl += share;
    c.Recvd += amount;
}

// ---- closing sections -------------------------------------------------------------------------

namespace {

// The figures of a tax class in the columns of an order's figures.
WoFigures ClassFigures(const Sales2Totals::Class& c) {
    WoFigures f;
    f.LaborCost = c.LaborCost;
    f.PartsCost = c.PartsCost;
    f.SubletCost = c.SubletCost;
    f.WasteCost = c.WasteCost;
    f.LaborPrice = c.LaborPrice;
    f.PartsPrice = c.PartsPrice;
    f.SubletPrice = c.SubletPrice;
    f.WastePrice = c.WastePrice;
    // The values are assigned by position, so their order must stay that of the members of
    // WoDiscounts.
    f.Disc = {c.LaborDisc, c.PartsDisc, c.SubletDisc, c.WasteDisc};
    f.Credit = c.Credit;
    f.Total = c.WoTotal;
    f.Profit = c.Profit;
    return f;
}

} // namespace

void DailySales2Report::PrintTotalsLine() {
    AddLine(HeadLine3);
    const Sales2Totals& T = Tot;
    // Only the discounts of this starting value survive; the cost, price, credit, total and profit
    // fields are overwritten below.
    WoFigures f = ClassFigures(T.Cls[0]);
    for (const Sales2Totals::Class* c : {&T.Cls[1], &T.Cls[2]}) {
        f.Disc.Labor += c->LaborDisc;
        f.Disc.Parts += c->PartsDisc;
        f.Disc.Sublet += c->SubletDisc;
        f.Disc.Waste += c->WasteDisc;
    }
    // The order sums, the discounts aside, are kept as totals of their own.
    f.LaborCost = T.LaborCost;
    f.PartsCost = T.PartsCost;
    f.SubletCost = T.SubletCost;
    f.WasteCost = T.WasteCost;
    f.LaborPrice = T.LaborPrice;
    f.PartsPrice = T.PartsPrice;
    f.SubletPrice = T.SubletPrice;
    f.WastePrice = T.WastePrice;
    f.Credit = T.Credit;
    f.Total = T.WoTotal;
    f.Profit = T.Profit;
    PutFigures(f);
    // From here on the text fields are overwritten too, since they still hold those of the last
    // line printed.
    ln_.LnDate = L("Totals", 10);
    ln_.LnWoNum = L("", 6);
    ln_.LnStatus = L("", 1);
    ln_.LnCustomer = L("", 15);
    ln_.LnPayMeth = L("", 7);
    ln_.LnTax = R(T.TaxColl, 9);
    ln_.LnAmtRecvd = R(T.Recvd, 10);
    ln_.LnFlags.clear();
    PrintRptLine();
}

void DailySales2Report::FillClassLine(int cls) {
    const Sales2Totals::Class& c = Tot.Cls[static_cast<size_t>(cls)];
    PutFigures(ClassFigures(c));
    ln_.LnTax = R(c.TaxColl, 9);
    ln_.LnAmtRecvd = R(c.Recvd, 10);
}

void DailySales2Report::PrintTaxClassSummary() {
    const bool wasCust = showCust_;
    // PrintRptLine picks its layout by this flag, and the class lines have figures only for the
    // cost and price one. The operator's choice is put back at the end.
    showCust_ = false;
    if (wasCust)
        PrintColumnHeads();
    else
        AddLine("");
    // In a summary-only run no totals line has been printed yet, so the buffer may still hold the
    // status of the last order.
    ln_.LnWoNum = L("", 6);
    ln_.LnStatus = L("", 1);
    ln_.LnFlags.clear();
    // The names follow the index order of Tot.Cls.
    const char* const names[] = {"Taxable", "NonTaxable", "Exempt"};
    for (int cls = 0; cls < 3; ++cls) {
        FillClassLine(cls);
        ln_.LnDate = L(names[cls], 10);
        PrintRptLine();
    }
    PrintTotalsLine();
    showCust_ = wasCust;
}

void DailySales2Report::PrintRevenueExpense() {
    if (Opt.SummOnly) {
        AddLine("");
    } else {
        // Raised before the head is printed, so that the marker and the new number come out.
        ++PageNo;
        PrintSummaryPageHead();
    }
    const Sales2Totals& T = Tot;
    const auto& C = T.Cls;
    auto a = [](int64_t cents) { return Amount(cents); };
    // The non-taxable column takes the exempt class with it.
    auto row = [&](const char* label, int64_t Sales2Totals::Class::*field, int64_t total, int sign) {
        // A sign of -1 shows the negative discounts as positive amounts.
        AddLine(SummaryLine("", label, a(sign * total), a(sign * (C[0].*field)),
                            a(sign * (C[1].*field + C[2].*field))));
    };
    auto all = [&](int64_t Sales2Totals::Class::*field) { return C[0].*field + C[1].*field + C[2].*field; };
    using Cl = Sales2Totals::Class;
    const int64_t discountSum = all(&Cl::LaborDisc) + all(&Cl::PartsDisc) + all(&Cl::SubletDisc) + all(&Cl::WasteDisc);
    const int64_t gross = T.LaborPrice + T.PartsPrice + T.SubletPrice + T.WastePrice + T.Credit + T.TaxColl;
    // What was received beyond prices, credit and tax less discounts: 9700 received, discounts of
    // -500 and a gross of 10000 give 9700 + 500 - 10000 = 200. A later payment whose first slot is
    // outside the range also lands here, less its tax, because its prices were not added. The
    // result can be negative.
    const int64_t overpayment = T.Recvd - discountSum - gross;
    const int64_t costSum = T.LaborCost + T.PartsCost + T.SubletCost + T.WasteCost;
    // Based on money received, not on the orders' own profit, so it can differ from the profit in
    // the totals line.
    const int64_t grossProfit = T.Recvd - T.TaxColl - costSum;

    AddLine(SummaryLine("Gross", " Revenue", "Total", "Taxable", "Non-Taxable"));
    row("Labor", &Cl::LaborPrice, T.LaborPrice, 1);
    row("Parts", &Cl::PartsPrice, T.PartsPrice, 1);
    row("Sublet", &Cl::SubletPrice, T.SubletPrice, 1);
    row("Waste", &Cl::WastePrice, T.WastePrice, 1);
    AddLine(SummaryLine("", "Credit", a(T.Credit)));
    if (overpayment != 0) AddLine(SummaryLine("", "Overpayment", a(overpayment)));
    // The right column is meant to be read downwards: gross plus overpayment, less the discounts,
    // gives the net revenue. With the figures above, 10200 - 500 = 9700, the amount received.
    AddLine(SummaryLine("", "Sales Tax", a(T.TaxColl), "", "", a(gross + overpayment)));
    AddLine("");
    AddLine(SummaryLine("Perce", "ntage Discount", "Total", "Taxable", "Non-Taxable"));
    row("Labor", &Cl::LaborDisc, all(&Cl::LaborDisc), -1);
    row("Parts", &Cl::PartsDisc, all(&Cl::PartsDisc), -1);
    row("Sublet", &Cl::SubletDisc, all(&Cl::SubletDisc), -1);
    AddLine(SummaryLine("", "Waste", a(-all(&Cl::WasteDisc)), a(-C[0].WasteDisc), a(-(C[1].WasteDisc + C[2].WasteDisc)),
                        a(-discountSum)));
    AddLine("");
    AddLine(SummaryLine("Net R", "evenue", "", "", "", a(T.Recvd)));
    AddLine("");
    AddLine(SummaryLine("Expen", "se", "Total", "Taxable", "Non-Taxable"));
    row("Labor Cost", &Cl::LaborCost, all(&Cl::LaborCost), 1);
    row("Parts Cost", &Cl::PartsCost, all(&Cl::PartsCost), 1);
    row("Waste Cost", &Cl::WasteCost, all(&Cl::WasteCost), 1);
    row("Sublet Cost", &Cl::SubletCost, all(&Cl::SubletCost), 1);
    const int64_t classCosts = all(&Cl::LaborCost) + all(&Cl::PartsCost) + all(&Cl::WasteCost) + all(&Cl::SubletCost);
    // The tax collected counts as an expense, as it was part of the gross revenue above.
    AddLine(SummaryLine("", "Sales Tax", a(T.TaxColl), "", "", a(classCosts + T.TaxColl)));
    AddLine("");
    // The base is the gross before discounts, with credit and tax in it: a profit of 2500 on 10000
    // gives 25.0000. A gross of zero or less gives 0 and avoids the division.
    const double percentage =
        gross > 0 ? static_cast<double>(grossProfit) / static_cast<double>(gross) * 100 : 0.0;
    const std::string profit = Amount(grossProfit);
    // The bracketed text runs across the middle columns, so SummaryLine cannot build this line.
    // The parts before the profit come to 61 characters, the same as its first five fields, which
    // keeps the profit in the right column.
    AddLine(LeftIn("Gross", 5) + LeftIn(" Profit", 16) + "[" + RightIn(basic::Format(percentage, "0.0000"), 10) +
            " % - " + RightIn(std::to_string(WoCount), 4) + " workorders]" + std::string(8, ' ') +
            (profit.size() >= 15 ? profit : RightIn(profit, 15)));
}

void DailySales2Report::PrintPayMethodSummary() {
    const Sales2Totals& T = Tot;
    AddLine("");
    AddLine(std::string(80, '='));
    AddLine("Payment Method Breakdown");
    int64_t amount = 0, tax = 0;
    auto listed = [&](const std::string& name, unsigned m) {
        AddLine(PayMethodLine(name, T.PayMethRecvd[m], T.PayMethTax[m]));
        amount += T.PayMethRecvd[m];
        tax += T.PayMethTax[m];
    };
    const char* const fixedNames[] = {"Visa/MC ", "Cash    ", "Check   ", "Amer Ex ", "Discover", "Other   "};
    // These six are listed even at zero; codes 9 to 12 only with an amount. The total adds up the
    // listed lines, so it can differ from Tot.Recvd when other codes hold sums.
    for (unsigned m = 1; m <= 6; ++m) listed(fixedNames[m - 1], m);
    for (unsigned m = 9; m <= 12; ++m)
        if (T.PayMethRecvd[m] != 0) listed(PayMethodWord(m), m);
    // A returned cheque takes its money back; its tax stays in the tax total.
    AddLine(PayMethodLine("NSF     ", -T.PayMethRecvd[NsfMethod], -T.PayMethTax[NsfMethod]));
    amount -= T.PayMethRecvd[NsfMethod];
    AddLine(std::string(5, ' ') + std::string(12, '=') + std::string(3, ' ') + std::string(12, '=') + "      =======" +
            std::string(12, '=') + "=");
    AddLine(PayMethodLine("   Total", amount, tax));
    AddLine(std::string(80, '='));
}

// ---- a run ------------------------------------------------------------------------------------

void RunDailySales2(DailySales2Report& report, const DailySalesOptions& options, const ScanProgress& progress) {
    report.Begin(options);
    // Each record the pass admits is counted and reported.
    auto pass = [&report](auto admitted, auto reportOne) {
        // The record type is left open, so the same code serves both tag files with their own test
        // and report method.
        return [&report, admitted, reportOne](const auto& tag) {
            if (admitted(report.Opt, tag)) {
                // Counts admitted orders, including those where only a later payment is in the
                // range and no sale figures are added.
                ++report.WoCount;
                (report.*reportOne)(tag);
            }
            // The scan goes on even when the list is full, so the sums still cover every admitted
            // record.
            return true;
        };
    };
    ForEachArchiveTag("frmDailySales2.cmdUpdate_Click", pass(ArchTagAdmitted2, &DailySales2Report::ReportArchWo),
                      progress);
    report.BetweenPasses();
    ForEachOpenTag(pass(ActiveTagAdmitted2, &DailySales2Report::ReportActiveWo), progress);
    report.Finish();
}

} // namespace receivables
