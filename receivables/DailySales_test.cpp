// receivables/DailySales_test.cpp -- the daily sales report engine on a fixture shop:
// which orders count, their lines in both layouts, the sums and the closing sections.
#include "receivables/DailySales.h"

#include <algorithm>
#include <cmath>

#include "receivables/SalesFixture.h"

namespace receivables {
namespace {

using salesfixture::March;
using salesfixture::Order;
using salesfixture::Std;
using namespace salesfixture::codes;
using salesfixture::Cust;
using WorkOrders::StatusClosed;
using WorkOrders::StatusOnAcct;
using WorkOrders::StatusOpen;
using WorkOrders::StatusPaid;
using WorkOrders::StatusVoid;

// Fixture for the tests that run the whole report. A test writes its own orders with WriteArchive
// and WriteIndex, or the shared shop with WriteShop, then calls RunDailySales and reads the
// finished lines back. Expected figures are worked out by hand from the orders below, so changing
// an amount in WriteShop changes the results of several tests at once.
class DailySalesTest : public salesfixture::SalesTest {
protected:
    // The fixture shop: paid, split, exempt, on-account and open orders over several days of
    // March 2024, with orders that must never count among them.
    void WriteShop() {
        // For the range 18 to 20 only 101, 102 and 103 give lines. The other three each fail for a
        // single reason: 104 was paid on the 10th, 105 is closed and not paid, 106 is an estimate.
        // That keeps a broken rule visible as one extra line.
        WriteArchive({
            // Paid in one payment, taxable.
            Order(101, StatusPaid, Repair).Parts(10000, 6000).Labor(5000, 2000).Rate(0, 60000)
                .Figures(600, 15600).Paid(March(18), Cash),
            // Split: half on the 19th, the rest after the range; its DatePaid lies outside.
            Order(102, StatusPaid, Sales).Parts(10000, 6000).Labor(5000, 2000).Rate(0, 60000)
                .Figures(600, 15600).Paid(March(25), Split)
                .Slot(0, Visa, 7800, March(19)).Slot(1, Check, 7800, March(25)),
            // Exempt, 10 % off the labor.
            Order(103, StatusPaid, Repair).Exempt().Labor(4000, 1000).Discount(1, 100000)
                .Figures(0, 3600).Paid(March(20), Check).Customer("Smith-Wesson,Alexander"),
            Order(104, StatusPaid, Repair).Labor(1000, 0).Figures(0, 1000).Paid(March(10), Cash),
            Order(105, StatusClosed, Repair).Labor(1000, 0).Figures(0, 1000).Paid(March(19), Cash),
            Order(106, StatusPaid, Estimate).Labor(1000, 0).Figures(0, 1000).Paid(March(19), Cash),
        });
        // Only 201 and 202 give lines for 18 to 20. Orders 203 and 204 have a payment inside the
        // range but a status that does not count, the next has the number 0, and the payment of
        // 205 falls on the 25th, after the end.
        WriteIndex({
            // On account, no tax, a credit: booked with its first slot, one more payment.
            Order(201, StatusOnAcct, Repair).Labor(5000, 1000).Sublet(1000, 500).Credit(1000)
                .Figures(0, 5000).Slot(0, Cash, 2000, March(18)).Slot(1, AmerEx, 1000, March(20)),
            // Open, taxable: a payment only; its empty second slot gives nothing.
            Order(202, StatusOpen, Sales2).Parts(10000, 7000).Rate(0, 60000).Figures(600, 10600)
                .Slot(0, Cash, 5300, March(19)),
            Order(203, StatusClosed, Repair).Labor(1000, 0).Figures(0, 1000).Slot(0, Cash, 1000, March(19)),
            Order(204, StatusVoid, Repair).Labor(1000, 0).Figures(0, 1000).Slot(0, Cash, 1000, March(19)),
            Order(0, StatusOpen, Repair).Slot(0, Cash, 1000, March(19)),
            Order(205, StatusOpen, Repair).Labor(1000, 0).Figures(0, 1000).Slot(0, Cash, 1000, March(25)),
        });
    }

    // Days are days of March 2024; a from of 0 stands for no start date.
    static DailySalesOptions Range(int from, int to) { return salesfixture::MarchRange(from, to); }

    // An order line is known by the slash at index 2 of its date, as in "03/18/2024". Headings,
    // rules, totals and summary rows have another character there, and the length check keeps
    // empty lines from being indexed. A change of the date format would make this return nothing.
    std::vector<std::string> DetailLines(const DailySalesReport& r) {
        std::vector<std::string> out;
        for (const std::string& l : r.Lines)
            if (l.size() > 2 && l[2] == '/') out.push_back(l);
        return out;
    }

    // Finds the first line that begins with the given text; rfind with position 0 compares the
    // beginning only. The first match wins, so "Totals" gives the line under the orders and not
    // the later one of the tax summary. Labels that begin alike need their trailing blanks: "
    // Waste  " keeps clear of "     Waste Cost".
    size_t IndexOf(const DailySalesReport& r, const std::string& start) {
        for (size_t i = 0; i < r.Lines.size(); ++i)
            if (r.Lines[i].rfind(start, 0) == 0) return i;
        ADD_FAILURE() << "no line starting with \"" << start << "\"";
        return 0;
    }
};

// Works on the totals record alone, without files. Rates are in millionths, so 60000 is 6 %, and 6
// % of the 10000 of parts is the order's tax of 600.
TEST(AllocatePaymentTest, SharesAPaymentAmongTheCategoriesWithTheirTax) {
    WorkOrders::WoTotalsRec t;
    t.Subtotal[0] = 10000;
    t.TaxRate[0] = 60000;
    t.Subtotal[1] = 5000;
    t.WorkorderTax = 600;
    t.WorkorderTotal = 15600;
    t.SplitAmount[0] = 7800;
    const auto disc = OrderDiscounts(t);
    // The payment of 7800 is half of the total of 15600, so parts get half of 10000, which is
    // 5000, with 6 % of that, 300, as tax. Labor gets 2500 and no tax because its rate is left at
    // zero. Together 5000 + 300 + 2500 give back the 7800 paid.
    const Allocation parts = AllocatePayment(t, 0, 0, disc);
    const Allocation labor = AllocatePayment(t, 1, 0, disc);
    EXPECT_EQ(parts.Amount, 5000);
    EXPECT_EQ(parts.Tax, 300);
    EXPECT_EQ(labor.Amount, 2500);
    EXPECT_EQ(labor.Tax, 0);
    // A zero payment and a zero divisor give nothing; the credit is its own amount.
    t.SplitAmount[1] = 0;
    EXPECT_EQ(AllocatePayment(t, 0, 1, disc).Amount, 0);
    t.Subtotal[6] = 700;
    // Category 6 is the credit. Slot 3 holds no payment, yet the whole 700 comes back, so the
    // credit is not shared out by payment.
    EXPECT_EQ(AllocatePayment(t, 6, 3, disc).Amount, 700);
    // The divisor is the order total plus the credit: -700 + 700 is 0. Without a check for it the
    // share would be a division by zero.
    t.WorkorderTotal = -700;
    EXPECT_EQ(AllocatePayment(t, 0, 0, disc).Amount, 0);
}

// Covers two cases with a subtotal of zero: parts, which carry a dollar discount, and sublet,
// which carries only a tax rate.
TEST(AllocatePaymentTest, ACategoryWithNothingSoldGetsNothingButADiscountAloneTakesItsShare) {
    WorkOrders::WoTotalsRec t;
    t.Subtotal[1] = 5000;
    t.TaxRate[0] = 60000;
    t.TaxRate[2] = 60000;
    t.DollarDiscount = 100;      // taken off parts, of which none were sold
    t.WorkorderTotal = 4900;
    t.SplitAmount[0] = 4900;
    const auto disc = OrderDiscounts(t);
    const Allocation parts = AllocatePayment(t, 0, 0, disc);
    // The amount shared is subtotal less discount, 0 - 100 = -100, and the payment covers the
    // whole total of 4900, so the share is the full -100 with 6 % of it, -6, as tax. Skipping a
    // category just because its subtotal is zero would lose this discount.
    EXPECT_EQ(parts.Amount, -100);
    EXPECT_EQ(parts.Tax, -6);
    const Allocation sublet = AllocatePayment(t, 2, 0, disc);
    EXPECT_EQ(sublet.Amount, 0);
    EXPECT_EQ(sublet.Tax, 0);
    // A refund is shared out the same way.
    t.SplitAmount[1] = -4900;
    EXPECT_EQ(AllocatePayment(t, 0, 1, disc).Amount, 100);
    EXPECT_EQ(AllocatePayment(t, 2, 1, disc).Tax, 0);
}

// Discount rates are in millionths as well, and OrderDiscounts gives one amount in cents for each
// category.
TEST(AllocatePaymentTest, DiscountsComeOffTheSubtotalBeforeTheShare) {
    WorkOrders::WoTotalsRec t;
    t.Subtotal[0] = 10000;
    t.Subtotal[4] = 2000;        // non-taxable sublet takes the sublet rate
    t.Discount[2] = 250000;
    t.Discount[0] = 125000;
    t.DollarDiscount = 100;
    const auto d = OrderDiscounts(t);
    // 125000 is 12.5 %, so 10000 of parts give 1250, and the dollar discount of 100 is added to
    // parts. Category 4 has no rate of its own here: 2000 at the 250000 of index 2 gives 500. The
    // credit in category 6 is never discounted in this order.
    EXPECT_EQ(d[0], 1250 + 100);
    EXPECT_EQ(d[4], 500);
    EXPECT_EQ(d[6], 0);
    // Half a cent goes to the even cent.
    t.Subtotal[0] = 5;
    t.Discount[0] = 500000;
    t.DollarDiscount = 0;
    // Half of 5 is 2.5, which goes down to 2, while half of 7 below is 3.5, which goes up to 4.
    // Rounding halves away from zero would give 3 here, so the pair tells the two ways apart.
    EXPECT_EQ(OrderDiscounts(t)[0], 2);
    t.Subtotal[0] = 7;
    EXPECT_EQ(OrderDiscounts(t)[0], 4);
}

// RoundCents must agree with std::nearbyint in the default rounding mode, to the nearest value
// with ties to the even one. A difference of one cent in a share would show up in the printed
// lines and sums.
TEST(RoundCentsTest, RoundsAsTheLibraryDoesHalvesToEven) {
    struct Case { double value; int64_t cents; };
    // The large values sit where a double runs out of fraction bits. 4503599627370495.5 is 2^52 -
    // 0.5, a tie that goes to the even 2^52; the next value is already whole and must stay as it
    // is. -9007199254740993 has no exact double, so the literal itself becomes -9007199254740992
    // before the call.
    for (const Case& c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-0.5, 0}, Case{-1.5, -2}, Case{-2.5, -2},
                          Case{2.4999999, 2}, Case{-2.5000001, -3}, Case{0.0, 0}, Case{-0.0, 0},
                          Case{4503599627370495.5, 4503599627370496}, Case{4503599627370497.0, 4503599627370497},
                          Case{-9007199254740993.0, -9007199254740992}})
        EXPECT_EQ(RoundCents(c.value), c.cents) << c.value;
    // Shares as the report forms them, across signs and sizes, against the library.
    for (int64_t n = -300000; n <= 300000; n += 7) {
        // The factors give shares with long fractions of both signs, and zero is not among the
        // special cases here. ASSERT ends the test at the first difference, where EXPECT could
        // print thousands.
        const double share = static_cast<double>(n) * (12345.0 / 7919.0) / 1.0625;
        ASSERT_EQ(RoundCents(share), static_cast<int64_t>(std::nearbyint(share))) << n;
        // The step of 7 makes n alternate between even and odd, so every second n gives an exact
        // half, the case where rounding modes differ.
        ASSERT_EQ(RoundCents(n / 2.0), static_cast<int64_t>(std::nearbyint(n / 2.0))) << n;
    }
}

// Amount works from whole cents without losing digits, which INT64_MAX and INT64_MIN check at the
// ends. INT64_MIN is the delicate one, since its positive counterpart does not fit into int64_t
// and cannot be formed by a plain negation.
TEST(FieldTest, AmountsAndFieldsKeepTheirWidthAndLeftmostCharacters) {
    struct Case { int64_t cents; const char* text; };
    for (const Case& c : {Case{0, "0.00"}, Case{5, "0.05"}, Case{-5, "-0.05"}, Case{123456, "1234.56"},
                          Case{-100000000, "-1000000.00"}, Case{int64_t{1} << 40, "10995116277.76"},
                          // every count of digits, odd and even, to the widest
                          Case{10, "0.10"}, Case{99, "0.99"}, Case{100, "1.00"}, Case{-909, "-9.09"},
                          Case{1000, "10.00"}, Case{10001, "100.01"}, Case{99999999, "999999.99"},
                          Case{1234567890, "12345678.90"},
                          Case{INT64_MAX, "92233720368547758.07"}, Case{INT64_MIN, "-92233720368547758.08"}})
        EXPECT_EQ(Amount(c.cents), c.text);
    // The text "10000000.00" has 11 characters; in a width of 10 it loses its last one, even
    // though it is aligned to the right. Shorter texts are padded on the left instead.
    EXPECT_EQ(RightIn(Amount(1000000000), 10), "10000000.0");
    EXPECT_EQ(RightIn("12.00", 10), "     12.00");
    EXPECT_EQ(LeftIn("Smith-Wesson,Alexander", 15), "Smith-Wesson,Al");
    EXPECT_EQ(LeftIn("ab", 4), "ab  ");
}

// TypeAdmitted looks at the two include switches and the chosen sales type, where -1 means all
// sales types. In these cases types 0 and 3 go with repairs and 1, 4, 5 and 6 with sales, while
// type 2 is refused with both switches on. A chosen type narrows the sales only: with 4 chosen,
// type 3 still counts as a repair and type 5 drops out.
TEST(QualifyTest, TypesAndStatusesThatCount) {
    DailySalesOptions o;
    o.RangeTo = 800000;
    struct Case { bool repairs, sales; int type; uint8_t woType; bool admitted; };
    const Case cases[] = {
        {true, false, -1, 0, true},  {true, false, -1, 3, true},  {true, false, -1, 1, false},
        {false, true, -1, 1, true},  {false, true, -1, 4, true},  {false, true, -1, 5, true},
        {false, true, -1, 6, true},  {false, true, -1, 0, false}, {false, true, 4, 1, false},
        {true, true, 4, 4, true},    {true, true, 4, 3, true},    {true, true, 4, 5, false},
        {true, true, -1, 2, false},
    };
    for (const Case& c : cases) {
        o.IncRepairs = c.repairs;
        o.IncSales = c.sales;
        o.SalesType = c.type;
        EXPECT_EQ(TypeAdmitted(o, c.woType), c.admitted) << int(c.woType) << " with type " << c.type;
    }
}

// With RangeFrom at 0 an unused slot, whose day is 0, would pass a plain comparison with both ends
// of the range. The empty slot therefore has to be excluded separately, or each open order would
// qualify.
TEST(QualifyTest, AnEmptySlotIsNeverInRangeEvenWithoutAStartDate) {
    DailySalesOptions o;
    o.RangeFrom = 0;
    o.RangeTo = March(20);
    WorkOrders::WoTagRec tag;
    tag.WorkorderNumber = 7;
    tag.Status = StatusOpen;
    EXPECT_FALSE(ActiveTagQualifies(o, tag));   // all ten slots at day 0
    // The last of the ten slots is used so that a search that stops early fails. One slot in range
    // is enough for the order to qualify.
    tag.Totals.SplitDate[9] = March(1);
    EXPECT_TRUE(ActiveTagQualifies(o, tag));
    tag.Totals.SplitDate[9] = March(21);
    EXPECT_FALSE(ActiveTagQualifies(o, tag));
}

// The main check of the detail part: order lines, page heading, running sums and the totals line,
// all from one run.
TEST_F(DailySalesTest, StandardLayoutListsEveryCountedOrderWithHandComputedFigures) {
    WriteShop();
    DailySalesReport r;
    RunDailySales(r, Range(18, 20));
    // Lines follow the files, archive before index, not the dates: 201 of the 18th comes after 103
    // of the 20th. The first payment books full cost, order total and profit, even for 102, where
    // only half is received. For 201 the 2000 paid and the 1000 credit make 3000 of 6000, so labor
    // is 25.00 and sublet 5.00; its second payment of 1000 is a sixth, 8.33 and 1.67. Open order
    // 202 shows its payment but no cost, total or profit.
    const std::vector<std::string> expected = {
        Std({"03/18/2024", "000101", "P", "20.00", "60.00", "0.00", "50.00", "100.00", "0.00", "0.00", "6.00",
             "0.00", "156.00", "156.00", "70.00"}, " "),
        Std({"03/19/2024", "000102", "P", "20.00", "60.00", "0.00", "25.00", "50.00", "0.00", "0.00", "3.00",
             "0.00", "78.00", "156.00", "70.00"}, " P"),
        Std({"03/20/2024", "000103", "P", "10.00", "0.00", "0.00", "40.00", "0.00", "0.00", "-4.00", "0.00",
             "0.00", "36.00", "36.00", "26.00"}, "X"),
        Std({"03/18/2024", "000201", "A", "10.00", "0.00", "5.00", "25.00", "0.00", "5.00", "0.00", "0.00",
             "-10.00", "20.00", "50.00", "35.00"}, "*P"),
        Std({"03/20/2024", "000201", "A", "0.00", "0.00", "0.00", "8.33", "0.00", "1.67", "0.00", "0.00",
             "0.00", "10.00", "0.00", "0.00"}, "*P"),
        Std({"03/19/2024", "000202", "O", "0.00", "0.00", "0.00", "0.00", "50.00", "0.00", "0.00", "3.00",
             "0.00", "53.00", "0.00", "0.00"}, " P"),
    };
    EXPECT_EQ(DetailLines(r), expected);
    EXPECT_EQ(expected[0].size(), 151u);

    // Page 1: title, subtitle, empty line, three headings; the dash line between the scans.
    ASSERT_GE(r.Lines.size(), 10u);
    // The shop name fills 32 columns, then come a gap of 14, the title, a gap of 13, the dates, a
    // gap of 7 and the page number: 32 + 14 + 18 + 13 + 24 + 7 + 7 = 115.
    EXPECT_EQ(r.Lines[0], "My Shop" + std::string(25 + 14, ' ') + "Daily Sales Report" + std::string(13, ' ') +
                              "03/18/2024 -- 03/20/2024" + std::string(7, ' ') + "Page  1");
    EXPECT_EQ(r.Lines[0].size(), 115u);
    EXPECT_EQ(r.Lines[1], "Includes Repairs and Sales Type = All");
    EXPECT_EQ(r.Lines[2], "");
    EXPECT_EQ(r.Lines[3], Std({"Trans.", "", "", "Labor", "Parts", "Sublet", "Labor", "Parts", "Sublet", "Disc.",
                               "Tax", "Credit", "Amount", "W.O.", "W.O."}));
    EXPECT_EQ(r.Lines[4], Std({"Date", "W.O.#", "", "Cost", "Cost", "Cost", "Price", "Price", "Price", "Amount",
                               "Coll.", "Amount", "Recvd", "Total", "Profit"}));
    EXPECT_EQ(r.Lines[5].size(), 150u);
    EXPECT_EQ(r.Lines[5].find_first_not_of("= "), std::string::npos);
    // Six heading lines and the three archive orders take indexes 0 to 8, so the dash line stands
    // at 9, ahead of the orders from the index file.
    EXPECT_EQ(r.Lines[9], r.DashLine);
    EXPECT_EQ(r.DashLine.substr(0, 20), "---------- ------ - ");

    const DailySalesTotals& T = r.Tot;
    // Counts bookings, not lines: 101, 102, 103 and 201 once each. The second payment of 201 and
    // the payment on open order 202 add to the money received but not to the count or to
    // WoTotalTot, which is 15600 + 15600 + 3600 + 5000.
    EXPECT_EQ(T.WoCount, 4);
    EXPECT_EQ(T.WoTotalTot, 39800);
    EXPECT_EQ(T.RecvdTot, 35300);
    EXPECT_EQ(T.TaxTot, 1200);
    EXPECT_EQ(T.ProfitTot, 20100);
    EXPECT_EQ(T.PriceTot[1], 14833);
    // Cash came from 101, 201 and 202: 15600 + 2000 + 5300 = 22900, with 600 + 300 of tax in it.
    EXPECT_EQ(T.PayAmtTot[Cash], 22900);
    EXPECT_EQ(T.PayTaxTot[Cash], 900);

    // The totals line under the rule, in the same columns.
    const size_t totals = IndexOf(r, "Totals");
    EXPECT_EQ(r.Lines[totals - 1], r.Heading3);
    EXPECT_EQ(r.Lines[totals], Std({"Totals", "", "", "60.00", "120.00", "5.00", "148.33", "200.00", "6.67",
                                    "-4.00", "12.00", "-10.00", "353.00", "398.00", "201.00"}));
}

// Uses the same shop and range as the test of the standard layout, so the sums here must agree
// with the totals line there.
TEST_F(DailySalesTest, SummaryFiguresMatchHandComputedOnes) {
    WriteShop();
    DailySalesReport r;
    RunDailySales(r, Range(18, 20));
    // Tax-class rows after an empty line.
    const size_t taxable = IndexOf(r, "Taxable WOs");
    EXPECT_EQ(r.Lines[taxable - 1], "");
    // Builds a tax-class row: a label of 17 and 3 blanks make the 20 columns ahead of the figures,
    // so they line up with the order lines. It takes at most eleven figures, one for each width;
    // the profit column has none. The tax column is one narrower than the others.
    auto row = [](const std::string& label, bool right, std::vector<std::string> f) {
        std::string head = (right ? RightIn(label, 17) : LeftIn(label, 17)) + "   ";
        static const size_t w[] = {10, 10, 10, 10, 10, 10, 10, 9, 10, 10, 10};
        for (size_t i = 0; i < f.size(); ++i) head += (i ? " " : "") + RightIn(f[i], w[i]);
        return head;
    };
    // The taxable class holds 101, 102 and 202, so 156.00 + 78.00 + 53.00 gives 287.00 received.
    // Order 201 makes up the non-taxable row and 103 the exempt one, and the three amounts add up
    // to the 353.00 of the totals line.
    EXPECT_EQ(r.Lines[taxable], row("Taxable WOs", false, {"40.00", "120.00", "0.00", "75.00", "200.00", "0.00",
                                                          "0.00", "12.00", "0.00", "287.00", "312.00"}));
    EXPECT_EQ(r.Lines[taxable + 1], row("Non-Tax Amt", true, {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                                                              "0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(r.Lines[taxable + 2], row("NonTaxable WOs", false, {"10.00", "0.00", "5.00", "33.33", "0.00",
                                                                 "6.67", "0.00", "0.00", "-10.00", "30.00",
                                                                 "50.00"}));
    EXPECT_EQ(r.Lines[taxable + 3], row("Exempt WOs", false, {"10.00", "0.00", "0.00", "40.00", "0.00", "0.00",
                                                             "-4.00", "0.00", "0.00", "36.00", "36.00"}));
    EXPECT_EQ(r.Lines[taxable + 4], r.Heading3);
    EXPECT_EQ(r.Lines[taxable + 5].substr(0, 20), "Totals              ");

    // The summary page: marker, title with page 2, then gross revenue.
    const size_t marker = IndexOf(r, "<page-s>");
    EXPECT_EQ(r.Lines[marker], "<page-s>");
    EXPECT_EQ(r.Lines[marker + 1], r.ReportTitle + "  2");
    EXPECT_EQ(r.Lines[marker + 2], "");
    // Gross revenue is 148.33 + 200.00 + 6.67 - 10.00 + 12.00 = 357.00; less the discount of 4.00
    // it is 353.00, the money received. Expense is 60.00 + 120.00 + 5.00 + 12.00 = 197.00, which
    // leaves 156.00. The percentage is taken of gross revenue, 156 / 357, not of net. This profit
    // is 45.00 below the 201.00 of the totals line, because that one counts order totals of 398.00
    // instead of the 353.00 received.
    const std::vector<std::string> revenue = {
        "Gross Revenue             Total        Taxable    Non-Taxable               ",
        "     Labor               148.33          75.00          73.33               ",
        "     Parts               200.00         200.00           0.00               ",
        "     Sublet                6.67           6.67           0.00               ",
        "     Waste                 0.00           0.00           0.00               ",
        "     Credit              -10.00                                             ",
        "     Sales Tax            12.00                                       357.00",
        "",
        "Percentage Discount       Total        Taxable    Non-Taxable               ",
        "     Labor                 4.00                                             ",
        "     Parts                 0.00                                             ",
        "     Sublet                0.00           0.00           0.00               ",
        "     Waste                 0.00           0.00           0.00           4.00",
        "",
        "Net Revenue                                                           353.00",
        "",
        "Expense                   Total        Taxable    Non-Taxable               ",
        "     Labor Cost           60.00          40.00          20.00               ",
        "     Parts Cost          120.00         120.00           0.00               ",
        "     Waste Cost            0.00           0.00           0.00               ",
        "     Sublet Cost           5.00           5.00           0.00               ",
        "     Sales Tax            12.00                                       197.00",
        "",
        "Gross Profit         [   43.6975 % -    4 workorders]                 156.00",
    };
    // Stops the test here if the report is too short, since the iterators below would otherwise
    // run past the end of Lines.
    ASSERT_GE(r.Lines.size(), marker + 3 + revenue.size());
    EXPECT_EQ(std::vector<std::string>(r.Lines.begin() + marker + 3, r.Lines.begin() + marker + 3 + revenue.size()),
              revenue);

    const size_t breakdown = IndexOf(r, "Payment Method Breakdown");
    // The order of the rows is fixed, and methods without payments show zeros. The amounts add up
    // to 353.00 and the taxes to 12.00, the same as received and tax in the totals line.
    const std::vector<std::string> methods = {
        "     Visa/MC               78.00      [Tax :         3.00]",
        "     Cash                 229.00      [Tax :         9.00]",
        "     Check                 36.00      [Tax :         0.00]",
        "     Amer Ex               10.00      [Tax :         0.00]",
        "     Discover               0.00      [Tax :         0.00]",
        "     Other                  0.00      [Tax :         0.00]",
        "     NSF                    0.00      [Tax :         0.00]",
        "     ============   ============      ====================",
        "        Total             353.00      [Tax :        12.00]",
        std::string(80, '='),
        "                          Total Taxable Waste           0.00",
    };
    EXPECT_EQ(r.Lines[breakdown - 1], std::string(80, '='));
    EXPECT_EQ(r.Lines[breakdown - 2], "");
    EXPECT_EQ(std::vector<std::string>(r.Lines.begin() + breakdown + 1, r.Lines.begin() + breakdown + 1 + methods.size()),
              methods);
    EXPECT_EQ(r.Lines.back(), "                   Total Exempt untaxed Waste           0.00             0.00");
}

// This layout folds labor, parts and sublet into one cost and one price to make room for name and
// method. The sums by category are still kept, because the tax summary below the orders needs
// them.
TEST_F(DailySalesTest, CustomerLayoutShowsNameAndMethodAndRebuildsStandardHeadingsForTheTaxSummary) {
    WriteShop();
    DailySalesReport r;
    DailySalesOptions o = Range(18, 20);
    o.ShowCust = true;
    RunDailySales(r, o);
    const std::vector<std::string> lines = DetailLines(r);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], Cust({"03/18/2024", "000101", "P", "Doe,John", "Cash", "80.00", "150.00", "0.00", "6.00",
                              "0.00", "156.00", "156.00", "70.00"}, " "));
    EXPECT_EQ(lines[2], Cust({"03/20/2024", "000103", "P", "Smith-Wesson,Al", "Check", "10.00", "40.00", "-4.00",
                              "0.00", "0.00", "36.00", "36.00", "26.00"}, "X"));
    // The two shares 8.33 and 1.67 are added into a single price, which brings back the 10.00
    // paid.
    EXPECT_EQ(lines[4], Cust({"03/20/2024", "000201", "A", "Doe,John", "Amer Ex", "0.00", "10.00", "0.00", "0.00",
                              "0.00", "10.00", "0.00", "0.00"}, "*P"));
    EXPECT_EQ(lines[0].size(), 131u);
    EXPECT_EQ(r.Lines[3], Cust({"", "", "", "", "Payment", "", "", "Discnt", "Tax", "Credit", "Amount", "W.O.", "W.O."}));
    EXPECT_EQ(r.Lines[4], Cust({"Date", "W.O.#", "", "Customer", "Method", "Cost", "Price", "Amount", "Coll",
                                "Amount", "Recvd", "Total", "Profit"}));
    const size_t totals = IndexOf(r, "Totals");
    EXPECT_EQ(r.Lines[totals], Cust({"Totals", "", "", "", "", "185.00", "355.00", "-4.00", "12.00", "-10.00",
                                     "353.00", "398.00", "201.00"}));
    // The tax summary: empty line, then the standard headings with their own rule line.
    EXPECT_EQ(r.Lines[totals + 1], "");
    // Unlike the headings of a standard page, the first field is empty here instead of "Trans.".
    EXPECT_EQ(r.Lines[totals + 2], Std({"", "", "", "Labor", "Parts", "Sublet", "Labor", "Parts", "Sublet", "Disc.",
                                        "Tax", "Credit", "Amount", "W.O.", "W.O."}));
    // Its rule line has nine "=" left-aligned in each figure column (six in the tax column).
    std::string rule = "========== ====== =";
    // Index 7 is the tax column, ten characters with its separator where the others take eleven.
    // With the 19 characters in front, the rule is 19 + 11 * 11 + 10 = 150 long, trailing blanks
    // included.
    for (int i = 0; i < 12; ++i) rule += i == 7 ? " ======   " : " ========= ";
    EXPECT_EQ(r.Lines[totals + 4], rule);
    EXPECT_EQ(r.Lines[totals + 5].substr(0, 11), "Taxable WOs");
}

// The orders are still scanned and summed, only their lines are left out; the sums at the end
// therefore equal those of the full report. With no detail part, the tax summary follows the six
// heading lines directly and the revenue section needs no page of its own.
TEST_F(DailySalesTest, SummaryOnlyHasNoOrderLinesNoTotalsLineAndNoSummaryPage) {
    WriteShop();
    DailySalesReport r;
    DailySalesOptions o = Range(18, 20);
    o.SummOnly = true;
    o.ShowCust = true;   // ignored for the headings when only the summary is wanted
    RunDailySales(r, o);
    EXPECT_TRUE(DetailLines(r).empty());
    EXPECT_EQ(r.Lines[3].substr(0, 6), "Trans.");
    EXPECT_EQ(r.Lines[6], "");
    EXPECT_EQ(r.Lines[7].substr(0, 11), "Taxable WOs");
    EXPECT_EQ(std::count(r.Lines.begin(), r.Lines.end(), std::string("<page-s>")), 0);
    EXPECT_EQ(std::count(r.Lines.begin(), r.Lines.end(), r.DashLine), 0);
    const size_t gross = IndexOf(r, "Gross Revenue");
    EXPECT_EQ(r.Lines[gross - 1], "");
    EXPECT_EQ(r.Tot.WoCount, 4);
    EXPECT_EQ(r.Tot.RecvdTot, 35300);
    EXPECT_EQ(r.Lines[IndexOf(r, "Gross Profit")],
              "Gross Profit         [   43.6975 % -    4 workorders]                 156.00");
}

TEST_F(DailySalesTest, NoStartDateTakesEverythingUpToTheEndButNoEmptySlots) {
    WriteShop();
    DailySalesReport r;
    // The six lines of the range 18 to 20 plus the one of 104 make seven. It comes fourth, after
    // 103, because the archive is listed in file order.
    RunDailySales(r, Range(0, 20));
    const std::vector<std::string> lines = DetailLines(r);
    // 104 (paid on the 10th) joins; the open order's empty slots give no line.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[3].substr(0, 19), "03/10/2024 000104 P");
    // The start date is left out, not replaced by blanks, so the separator begins right where the
    // date would have, at column 77.
    EXPECT_EQ(r.Lines[0].find(" -- 03/20/2024"), 32u + 14 + 18 + 13);
}

// Both slots and the paid date lie on or before the 20th, so the flag is S; in the shared shop the
// rest of 102 is paid on the 25th and the flag is P.
TEST_F(DailySalesTest, SplitOrderPaidUpToTheEndIsMarkedSettled) {
    WriteArchive({Order(102, StatusPaid, Sales).Parts(10000, 6000).Labor(5000, 2000).Rate(0, 60000)
                      .Figures(600, 15600).Paid(March(5), Split)
                      .Slot(0, Visa, 7800, March(10)).Slot(1, Check, 7800, March(19))});
    DailySalesReport r;
    RunDailySales(r, Range(18, 20));
    // Only the second payment lies in the range: a payment line, no booking.
    const std::vector<std::string> lines = DetailLines(r);
    ASSERT_EQ(lines.size(), 1u);
    // The booking belongs to the first payment, on the 10th and before the range. Cost, order
    // total and profit are therefore zero here, or two reports over neighboring ranges would both
    // count them. The price and tax shares still follow the 7800 received.
    EXPECT_EQ(lines[0], Std({"03/19/2024", "000102", "P", "0.00", "0.00", "0.00", "25.00", "50.00", "0.00", "0.00",
                             "3.00", "0.00", "78.00", "0.00", "0.00"}, " S"));
    EXPECT_EQ(r.Tot.WoCount, 0);
    EXPECT_EQ(r.Tot.PayAmtTot[Check], 7800);
}

// No order files are written by this test, so the report has to manage with a shop that has no
// orders at all.
TEST_F(DailySalesTest, AnEmptyShopStillGivesEverySectionWithZeros) {
    DailySalesReport r;
    RunDailySales(r, Range(18, 20));
    EXPECT_TRUE(DetailLines(r).empty());
    // With no gross revenue there is nothing to divide by, and the percentage prints as a plain
    // 0.00 instead of the four decimals it has otherwise.
    EXPECT_EQ(r.Lines[IndexOf(r, "Gross Profit")],
              "Gross Profit         [      0.00 % -    0 workorders]                   0.00");
    EXPECT_EQ(r.Lines[IndexOf(r, "     NSF")], "     NSF                    0.00      [Tax :         0.00]");
    EXPECT_EQ(r.Lines[IndexOf(r, "     Other  ")], "     Other                  0.00      [Tax :         0.00]");
    EXPECT_EQ(std::count_if(r.Lines.begin(), r.Lines.end(), [](const std::string& l) { return l.find("Other 1") != std::string::npos; }), 0);
}

// An order with four payments in range: 25.00 as NSF, a zero one as Other3, 10.00 with method 12
// and 40.00 in cash. The breakdown total is 40.00 + 10.00 - 25.00 = 25.00.
TEST_F(DailySalesTest, NsfIsSubtractedAndOtherMethodsShowOnlyWithPayments) {
    WriteIndex({
        Order(301, StatusOpen, Repair).Labor(10000, 0).Figures(0, 10000)
            .Slot(0, Nsf, 2500, March(19)).Slot(1, Other3, 0, March(19)).Slot(2, 12, 1000, March(19))
            .Slot(3, Cash, 4000, March(20)),
    });
    DailySalesReport r;
    RunDailySales(r, Range(18, 20));
    EXPECT_EQ(r.Lines[IndexOf(r, "     NSF")], "     NSF                  -25.00      [Tax :         0.00]");
    EXPECT_EQ(r.Lines[IndexOf(r, "     Other 4")], "     Other 4               10.00      [Tax :         0.00]");
    // A zero payment does not bring up the row of a numbered method, though the same payment has
    // its line among the orders.
    EXPECT_EQ(std::count_if(r.Lines.begin(), r.Lines.end(), [](const std::string& l) { return l.find("Other 3") != std::string::npos; }), 0);
    EXPECT_EQ(r.Lines[IndexOf(r, "        Total")], "        Total              25.00      [Tax :         0.00]");
    // A zero payment in the range still gives its line of zeros.
    EXPECT_EQ(DetailLines(r).size(), 4u);
}

// Category 3 is taxable waste, 4 non-taxable sublet and 5 non-taxable waste. The tax is 6 % of
// 1500, which is 90, and 1500 + 700 + 2000 + 90 gives the total of 4290. One payment covers it, so
// the amounts appear unshared.
TEST_F(DailySalesTest, WasteAndNonTaxableChargesLandInTheirColumnsAndSections) {
    WriteArchive({Order(401, StatusPaid, Repair).Category(3, 1500, 400).Category(5, 700, 100).Category(4, 2000, 1500)
                      .Rate(3, 60000).Figures(90, 4290).Paid(March(19), 5)});
    DailySalesReport r;
    DailySalesOptions o = Range(18, 20);
    o.ShowCust = true;
    RunDailySales(r, o);
    // The method word keeps its first seven letters.
    EXPECT_EQ(DetailLines(r).at(0).substr(36, 7), "Discove");
    const size_t taxable = IndexOf(r, "Taxable WOs");
    EXPECT_EQ(r.Lines[taxable].substr(20, 32), "      0.00       0.00       4.00");   // labor, parts, sublet+waste cost
    // The cost of the non-taxable charges, 15.00 for sublet and 1.00 for waste, goes to this row
    // and not to the taxable one, though they belong to the same order.
    EXPECT_EQ(r.Lines[taxable + 1].substr(0, 52), "      Non-Tax Amt         0.00       0.00      16.00");
    // Waste sold is 15.00 taxable and 7.00 non-taxable; the blanks after the label keep the search
    // off the cost line checked next.
    EXPECT_EQ(r.Lines[IndexOf(r, "     Waste  ")].substr(21, 40), "     22.00          15.00           7.00");
    EXPECT_EQ(r.Lines[IndexOf(r, "     Waste Cost")].substr(21, 40), "      5.00           4.00           1.00");
    EXPECT_EQ(r.Lines[IndexOf(r, "     Sublet Cost")].substr(21, 40), "     15.00           0.00          15.00");
    EXPECT_EQ(r.Lines[IndexOf(r, std::string(26, ' ') + "Total Taxable Waste")].substr(48), "       15.00");
    EXPECT_EQ(r.Lines.back(), "                   Total Exempt untaxed Waste           0.00            22.00");
    EXPECT_EQ(r.Lines[r.Lines.size() - 3], std::string(18, ' ') + "Total Taxable untaxed Waste" + std::string(3 + 8, ' ') + "7.00");
}

// A hundred orders of one line each fill two pages of 42 and leave 16 for a third, so there are
// two detail markers.
TEST_F(DailySalesTest, DetailPagesHold42LinesAndEveryPageStartsWithItsHeading) {
    std::vector<Order> orders;
    for (int n = 1; n <= 100; ++n)
        orders.push_back(Order(n, StatusPaid, Repair).Labor(1000, 0).Figures(0, 1000).Paid(March(19), Cash));
    WriteArchive(orders);
    DailySalesReport r;
    RunDailySales(r, Range(18, 20));
    std::vector<size_t> markers;
    for (size_t i = 0; i < r.Lines.size(); ++i)
        if (r.Lines[i] == "<page-d>") markers.push_back(i);
    ASSERT_EQ(markers.size(), 2u);
    // Page 1: 6 heading lines and 42 order lines; page 2 follows at once.
    EXPECT_EQ(markers[0], 6u + 42);
    EXPECT_EQ(r.Lines[markers[0] + 1], r.ReportTitle + "  2");
    EXPECT_EQ(r.Lines[markers[0] + 2], r.SubTitle);
    EXPECT_EQ(r.Lines[markers[0] + 6], r.Heading3);
    // From one marker to the next are the marker itself, six heading lines and 42 orders: 48 + 49
    // = 97.
    EXPECT_EQ(markers[1], markers[0] + 7 + 42);
    EXPECT_EQ(r.Lines[markers[1] + 1], r.ReportTitle + "  3");
    // The summary page carries the next number.
    EXPECT_EQ(r.Lines[IndexOf(r, "<page-s>") + 1], r.ReportTitle + "  4");
}

// Far more orders than the list has room for. Lines past MaxReportLines are dropped while the scan
// goes on, so count and money stay complete: 34000 orders of 100 cents give 3400000.
TEST_F(DailySalesTest, ListStopsAtItsLimitWhileTheSumsGoOn) {
    std::vector<Order> orders;
    for (int n = 1; n <= 34000; ++n)
        orders.push_back(Order(n, StatusPaid, Repair).Labor(100, 0).Figures(0, 100).Paid(March(19), Cash));
    WriteArchive(orders);
    DailySalesReport r;
    RunDailySales(r, Range(18, 20));
    EXPECT_EQ(r.Lines.size(), MaxReportLines);
    EXPECT_EQ(r.Tot.WoCount, 34000);
    EXPECT_EQ(r.Tot.RecvdTot, 3400000);
    // A direct call on a full list must leave both its length and its last line alone, so later
    // lines do not replace earlier ones.
    r.AddLine("more");
    EXPECT_EQ(r.Lines.size(), MaxReportLines);
    EXPECT_NE(r.Lines.back(), "more");
}

// Each amount of 2000000000 still fits into 32 signed bits, whose limit is 2147483647, but the sum
// of three does not, nor would it fit unsigned. The totals must be 64 bits wide and the additions
// made at that width.
TEST_F(DailySalesTest, SumsBeyond32BitsDoNotWrap) {
    std::vector<Order> orders;
    for (int n = 1; n <= 3; ++n)
        orders.push_back(Order(n, StatusPaid, Repair).Labor(2000000000, 0).Figures(0, 2000000000).Paid(March(19), Cash));
    WriteArchive(orders);
    DailySalesReport r;
    DailySalesOptions o = Range(18, 20);
    o.SummOnly = true;
    RunDailySales(r, o);
    EXPECT_EQ(r.Tot.RecvdTot, 6000000000);
    EXPECT_EQ(r.Lines[IndexOf(r, "Net Revenue")].substr(61), "    60000000.00");
}

TEST_F(DailySalesTest, FiguresWiderThanTheirColumnKeepTheirLeftmostCharacters) {
    // At the edge of each width, one character over, and over with a sign, in both layouts.
    WriteArchive({Order(7, StatusPaid, Repair).Labor(1000000000, 99999999).Parts(5, 900000000)
                      .Figures(100000000, 5).Paid(March(19), Cash)});
    DailySalesReport r;
    RunDailySales(r, Range(18, 20));
    // Parts cost "9000000.00" just fits its ten columns, while labor "10000000.00" loses a digit.
    // The tax column has only nine, so "1000000.00" is cut there too. Profit is 5 - 99999999 -
    // 900000000 - 100000000 = -1099999994 cents, and "-10999999.94" ends at its point. The sums
    // behind the lines keep the full values.
    const std::vector<std::string> standard = {
        Std({"03/19/2024", "000007", "P", "999999.99", "9000000.00", "0.00", "10000000.0", "0.05", "0.00", "0.00",
             "1000000.0", "0.00", "0.05", "0.05", "-10999999."}, " ")};
    EXPECT_EQ(DetailLines(r), standard);
    DailySalesOptions o = Range(18, 20);
    o.ShowCust = true;
    // The same report object is used again, so a run has to clear what the last one left;
    // otherwise two order lines would be found below.
    RunDailySales(r, o);
    const std::vector<std::string> customer = {
        Cust({"03/19/2024", "000007", "P", "", "", "9999999.99", "10000000.0", "0.00", "1000000.0", "0.00",
              "0.05", "0.05", "-10999999."}, " ")};
    ASSERT_EQ(DetailLines(r).size(), 1u);
    EXPECT_EQ(DetailLines(r)[0].substr(43), customer[0].substr(43));   // the figures after the method
}

// Orders 2 and 3 would both count if they were complete, being paid in the range with valid types.
// That they give no line can only come from their records being cut short, one at the end of each
// file.
TEST_F(DailySalesTest, ARecordCutOffAtTheEndIsNotLookedAt) {
    const Order whole = Order(1, StatusPaid, Repair).Labor(1000, 0).Figures(0, 1000).Paid(March(19), Cash);
    const Order cut = Order(2, StatusPaid, Repair).Labor(1000, 0).Figures(0, 1000).Paid(March(19), Cash);
    WriteArchive({whole}, WorkOrders::EncodeArchWoTag(cut.Arch()).substr(0, 289));
    WriteIndex({}, WorkOrders::EncodeWoTag(
                       Order(3, StatusOpen, Repair).Slot(0, Cash, 100, March(19)).Tag).substr(0, 301));
    DailySalesReport r;
    std::vector<int64_t> positions;
    RunDailySales(r, Range(18, 20), [&](int scan, int64_t pos, int64_t) { if (scan == 0) positions.push_back(pos); });
    EXPECT_EQ(DetailLines(r).size(), 1u);
    EXPECT_EQ(r.Tot.WoCount, 1);
    EXPECT_EQ(positions, (std::vector<int64_t>{0, 1, 579}));
}

// No day is both on or after the 20th and on or before the 18th. The shop has payments on all
// three days between, so a report that swapped the two ends would show order lines here.
TEST_F(DailySalesTest, EndBeforeStartGivesHeadingsAndZeroSections) {
    WriteShop();
    DailySalesReport r;
    RunDailySales(r, Range(20, 18));
    EXPECT_TRUE(DetailLines(r).empty());
    EXPECT_EQ(r.Tot.RecvdTot, 0);
    EXPECT_EQ(r.Lines[IndexOf(r, "Net Revenue")].substr(61), "           0.00");
}

} // namespace
} // namespace receivables
