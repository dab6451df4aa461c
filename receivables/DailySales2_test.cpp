// receivables/DailySales2_test.cpp -- the second daily sales report engine on a fixture shop
// worked by hand: which orders count, the payment lines and their tax shares in both layouts,
// summary only, the sales types, and the closing sections.
#include "receivables/DailySales2.h"

#include <algorithm>

#include "receivables/SalesFixture.h"

namespace receivables {
namespace {

using salesfixture::Cust;
using salesfixture::March;
using salesfixture::Order;
using salesfixture::Std;
using namespace salesfixture::codes;
using WorkOrders::StatusClosed;
using WorkOrders::StatusOnAcct;
using WorkOrders::StatusOpen;
using WorkOrders::StatusPaid;
using WorkOrders::StatusVoid;

// A line of the cost and price layout: one blank after the profit, then the marks.
std::string A(std::vector<std::string> f, const std::string& flags) { return Std(std::move(f), " " + flags); }
// A payment after the first: every figure a lone dot but the tax and the amount.
std::string APay(const std::string& date, const std::string& number, const std::string& status,
                 const std::string& tax, const std::string& amount, const std::string& flags) {
    // Two trailing blanks put the dot under the decimal point of the amounts above it:
    // right-aligned, ".  " has its dot third from the end, as "40.00" does.
    const std::string d = ".  ";
    return A({date, number, status, d, d, d, d, d, d, d, tax, d, amount, d, d}, flags);
}
// A line of the revenue and expense summary.
std::string S(const std::string& a, const std::string& b, const std::string& total, const std::string& taxable = "",
              const std::string& nonTaxable = "", const std::string& right = "") {
    // The first two columns, 5 and 16 wide, act as one for section headings, so callers cut a
    // heading after its fifth character ("Perce" and "ntage Discount"). Item rows leave the first
    // column blank, which indents them by five. The last column holds a section's result and is
    // filled on the section's closing row.
    return LeftIn(a, 5) + LeftIn(b, 16) + RightIn(total, 10) + RightIn(taxable, 15) + RightIn(nonTaxable, 15) +
           RightIn(right, 15);
}
// A row of the payment method breakdown. Names are passed with their own trailing blanks, as in
// "Cash    ", and then widened to 12. The bracketed tax part is 20 characters long, which is why
// the rule above the total ends in 20 equal signs.
std::string M(const std::string& name, const std::string& amount, const std::string& tax) {
    return "     " + LeftIn(name, 12) + "   " + RightIn(amount, 12) + "      [Tax : " + RightIn(tax, 12) + "]";
}

// Ends right after "Page"; each expected page head appends its number in three characters, such as
// "  1".
const std::string Title = "My Shop" + std::string(25 + 14, ' ') + "Daily Sales Report II" + std::string(13, ' ') +
                          "03/18/2024 -- 03/20/2024       Page";

// Holds the shop that most tests share, plus a way to run the whole report over it. The expected
// texts further down were worked out from exactly these orders, so a changed amount, date or
// method here has to be carried through the detail lines, class sums, revenue summary and
// breakdown.
class DailySales2Test : public salesfixture::SalesTest {
protected:
    // March 18 to 20: archived orders paid once and split, exempt, NSF; open and on-account
    // orders; and orders that must never count.
    void WriteShop() {
        // In the range 18 to 20, orders 301, 302, 303 and 307 are counted. 304 was paid too early,
        // 305 is closed rather than paid, 306 is an estimate and 308 has its split payments
        // outside the range.
        WriteArchive({
            Order(301, StatusPaid, Repair).Customer("Baker,Ann").Labor(10000, 4000).Parts(5000, 3000)
                .Figures(300, 15300).Paid(March(18), Cash),
            // 40 + 40 + 20 of 100.00 with 7.00 tax; the first payment before the range.
            Order(302, StatusPaid, Sales).Customer("Cole,Martin").Parts(9300, 5000).Figures(700, 10000)
                .Paid(March(20), Split).Slot(0, Visa, 4000, March(10)).Slot(1, Check, 4000, March(19))
                .Slot(2, Cash, 2000, March(20)),
            // Exempt without tax, half the labor off: 61.725 goes to the even cent.
            Order(303, StatusPaid, Sales2).Customer("Montgomery-Smythe,Alexandra").Exempt().Labor(12345, 8000)
                .Discount(1, 500000).Figures(0, 6173).Paid(March(19), Discover),
            Order(304, StatusPaid, Repair).Labor(1000, 0).Figures(0, 1000).Paid(March(15), Cash),
            Order(305, StatusClosed, Repair).Labor(1000, 0).Figures(0, 1000).Paid(March(19), Cash),
            Order(306, StatusPaid, Estimate).Labor(1000, 0).Figures(0, 1000).Paid(March(19), Cash),
            Order(307, StatusPaid, Repair).Customer("Diaz,Rosa").Parts(4650, 2000).Figures(350, 5000)
                .Paid(March(20), Nsf),
            // Split by its method: its date paid is in the range, none of its payments.
            Order(308, StatusPaid, Repair).Labor(1000, 0).Figures(0, 1000).Paid(March(19), Split)
                .Slot(0, Cash, 500, March(1)).Slot(1, Cash, 500, March(5)),
        });
        // Only 401 and 402 are counted from the index. 403 and 404 fail on status, number 0 marks
        // a free slot, and 405 has its payment on March 25, after the range.
        WriteIndex({
            // On account, no tax: sublet, untaxed waste and a credit.
            Order(401, StatusOnAcct, Warranty).Customer("Evans,Tom").Sublet(30000, 25000).Category(5, 1000, 200)
                .Credit(1000).Figures(0, 30000).Slot(0, Check, 10000, March(18)).Slot(1, Other2, 5000, March(19)),
            Order(402, StatusOpen, Sales3).Customer("Fisher,Lee").Parts(4000, 2000).Figures(240, 4240)
                .Slot(0, Cash, 2000, March(20)),
            Order(403, StatusClosed, Repair).Labor(1000, 0).Figures(0, 1000).Slot(0, Cash, 1000, March(19)),
            Order(404, StatusVoid, Repair).Labor(1000, 0).Figures(0, 1000).Slot(0, Cash, 1000, March(19)),
            Order(0, StatusOpen, Repair).Slot(0, Cash, 1000, March(19)),
            Order(405, StatusOnAcct, Repair).Labor(1000, 0).Figures(0, 1000).Slot(0, Cash, 1000, March(25)),
        });
    }

    // The two date texts are fixed whatever days are passed, so the title reads March 18 to 20
    // even for another range. The sales and repair switches keep their defaults, under which both
    // kinds are included.
    static DailySalesOptions Range(int from, int to) {
        DailySalesOptions o;
        o.RangeFrom = March(from);
        o.RangeTo = March(to);
        o.StartText = "03/18/2024";
        o.EndText = "03/20/2024";
        o.CompanyName = "My Shop";
        return o;
    }

    // Takes the full path of passes and closing sections, reading the files the test wrote
    // beforehand. Each call starts with a fresh report, so runs with different options can be
    // compared within one test.
    DailySales2Report Run(const DailySalesOptions& o) {
        DailySales2Report r;
        RunDailySales2(r, o);
        return r;
    }

    // Lists the order numbers in the sequence their lines appear. A detail line is recognized by
    // the slash at index 2 of its date; the number follows the ten-character date and a blank,
    // hence index 11. Adjacent lines with the same number collapse, so 302 with its two payment
    // lines is listed once.
    static std::vector<std::string> Numbers(const DailySales2Report& r) {
        std::vector<std::string> n;
        for (const std::string& l : r.Lines)
            if (l.size() > 17 && l[2] == '/' && (n.empty() || n.back() != l.substr(11, 6))) n.push_back(l.substr(11, 6));
        return n;
    }
};

// The closing sections of the fixture shop, worked by hand.
const std::vector<std::string> TaxClassLines = {
    A({"Taxable", "", "", "40.00", "70.00", "0.00", "100.00", "136.50", "0.00", "0.00", "11.83", "0.00", "283.00",
       "245.40", "126.50"}, ""),
    A({"NonTaxable", "", "", "0.00", "0.00", "252.00", "0.00", "0.00", "310.00", "0.00", "0.00", "-10.00", "150.00",
       "300.00", "58.00"}, ""),
    A({"Exempt", "", "", "80.00", "0.00", "0.00", "123.45", "0.00", "0.00", "-61.72", "0.00", "0.00", "61.73",
       "61.73", "-18.27"}, ""),
};
const std::string TotalsA = A({"Totals", "", "", "120.00", "70.00", "252.00", "223.45", "136.50", "310.00", "-61.72",
                               "11.83", "-10.00", "494.73", "607.13", "166.23"}, "");
const std::vector<std::string> RevenueLines = {
    S("Gross", " Revenue", "Total", "Taxable", "Non-Taxable"),
    S("", "Labor", "223.45", "100.00", "123.45"),
    S("", "Parts", "136.50", "136.50", "0.00"),
    S("", "Sublet", "300.00", "0.00", "300.00"),
    S("", "Waste", "10.00", "0.00", "10.00"),
    S("", "Credit", "-10.00"),
    S("", "Overpayment", "-115.33"),
    S("", "Sales Tax", "11.83", "", "", "556.45"),
    "",
    S("Perce", "ntage Discount", "Total", "Taxable", "Non-Taxable"),
    S("", "Labor", "61.72", "0.00", "61.72"),
    S("", "Parts", "0.00", "0.00", "0.00"),
    S("", "Sublet", "0.00", "0.00", "0.00"),
    S("", "Waste", "0.00", "0.00", "0.00", "61.72"),
    "",
    S("Net R", "evenue", "", "", "", "494.73"),
    "",
    S("Expen", "se", "Total", "Taxable", "Non-Taxable"),
    S("", "Labor Cost", "120.00", "40.00", "80.00"),
    S("", "Parts Cost", "70.00", "70.00", "0.00"),
    S("", "Waste Cost", "2.00", "0.00", "2.00"),
    S("", "Sublet Cost", "250.00", "0.00", "250.00"),
    S("", "Sales Tax", "11.83", "", "", "453.83"),
    "",
    LeftIn("Gross", 5) + LeftIn(" Profit", 16) + "[" + RightIn("6.0883", 10) + " % - " + RightIn("6", 4) +
        " workorders]" + std::string(8, ' ') + RightIn("40.90", 15),
};
const std::vector<std::string> BreakdownLines = {
    "",
    std::string(80, '='),
    "Payment Method Breakdown",
    M("Visa/MC ", "0.00", "0.00"),
    M("Cash    ", "193.00", "5.53"),
    M("Check   ", "140.00", "2.80"),
    M("Amer Ex ", "0.00", "0.00"),
    M("Discover", "61.73", "0.00"),
    M("Other   ", "0.00", "0.00"),
    M("Other 2 ", "50.00", "0.00"),
    M("NSF     ", "-50.00", "-3.50"),
    "     " + std::string(12, '=') + "   " + std::string(12, '=') + "      " + std::string(20, '='),
    M("   Total", "394.73", "8.33"),
    std::string(80, '='),
};

// Puts the shared sections and the lines specific to one test into a single list, so that the
// complete report is compared in order.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Compares the whole report line by line: page head, archived orders, dashed rule, open orders,
// totals, class summary, then the second page with revenue and breakdown. It fixes the sequence of
// the sections as well as their figures.
TEST_F(DailySales2Test, TheFixtureShopGivesTheReportWorkedByHand) {
    WriteShop();
    const DailySales2Report r = Run(Range(18, 20));
    const std::string head1 = Std({"Trans.", "", "", "Labor", "Parts", "Subl/Wast", "Labor", "Parts", "Subl/Wast",
                                   "Disc.", "Tax", "Credit", "Amount", "W.O.", "W.O."});
    const std::string head2 = Std({"Date", "W.O.#", "", "Cost", "Cost", "Cost", "Price", "Price", "Price", "Amount",
                                   "Coll.", "Amount", "Recvd", "Total", "Profit"});
    std::string rule3, rule4;
    // Widths of the 15 columns of the cost and price layout. They add up to 136, and the 14 blanks
    // between them make 150, the width asserted for the headings below. The dashed rule separates
    // the two passes; the double one encloses headings and totals.
    for (size_t w : {10, 6, 1, 10, 10, 10, 10, 10, 10, 10, 9, 10, 10, 10, 10}) {
        rule3 += (rule3.empty() ? "" : " ") + std::string(w, '=');
        rule4 += (rule4.empty() ? "" : " ") + std::string(w, '-');
    }
    ASSERT_EQ(head1.size(), 150u);
    // Tax on a part payment is prorated: 302 pays 40.00 of 100.00 with 7.00 tax, giving 2.80, and
    // 402 pays 20.00 of 42.40 with 2.40 tax, giving 1.13. The credit of 401 shows in its own
    // column and lowers the order total to 300.00, but its profit is still 310.00 - 252.00 =
    // 58.00.
    const std::vector<std::string> expected = Join({
        {Title + "  1", "Includes Repairs and Sales Type = All", "", head1, head2, rule3},
        {A({"03/18/2024", "000301", "P", "40.00", "30.00", "0.00", "100.00", "50.00", "0.00", "0.00", "3.00", "0.00",
            "153.00", "153.00", "80.00"}, " "),
         APay("03/19/2024", "000302", "P", "2.80", "40.00", " S"),
         APay("03/20/2024", "000302", "P", "1.40", "20.00", " S"),
         A({"03/19/2024", "000303", "P", "80.00", "0.00", "0.00", "123.45", "0.00", "0.00", "-61.72", "0.00", "0.00",
            "61.73", "61.73", "-18.27"}, "X"),
         A({"03/20/2024", "000307", "P", "0.00", "20.00", "0.00", "0.00", "46.50", "0.00", "0.00", "3.50", "0.00",
            "50.00", "50.00", "26.50"}, " "),
         rule4,
         A({"03/18/2024", "000401", "A", "0.00", "0.00", "252.00", "0.00", "0.00", "310.00", "0.00", "0.00", "-10.00",
            "100.00", "300.00", "58.00"}, "*P"),
         APay("03/19/2024", "000401", "A", "0.00", "50.00", "*P"),
         A({"03/20/2024", "000402", "O", "0.00", "20.00", "0.00", "0.00", "40.00", "0.00", "0.00", "1.13", "0.00",
            "20.00", "42.40", "20.00"}, " P"),
         rule3, TotalsA, ""},
        TaxClassLines,
        {rule3, TotalsA, SummaryPageMarker, Title + "  2", ""},
        RevenueLines,
        BreakdownLines,
    });
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(r.Lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(r.Lines[i], expected[i]) << "line " << i;
    // 150 characters of columns, the blank after the profit and one mark. The mark is written even
    // when it is a blank, so an unmarked line keeps this length.
    EXPECT_EQ(r.Lines[6].size(), 151u + 1);
    // Counts orders, not lines: 301, 302, 303, 307, 401 and 402. The extra payments of 302 and 401
    // add nothing, and 302 counts although its sale figures are left out.
    EXPECT_EQ(r.WoCount, 6);
    EXPECT_FALSE(r.Dropped);
    EXPECT_TRUE(r.UnknownMethods.empty());
}

// This layout merges the cost columns into one and the price columns into another to make room for
// customer and method. The class summary needs them apart, so it brings its own headings in the
// other layout. Texts too long for their column are cut: the name of 303 to 15 characters,
// "Discover" to 7.
TEST_F(DailySales2Test, TheCustomerLayoutShowsEachOrdersNameAndSwitchesBackForTheClassSummary) {
    WriteShop();
    DailySalesOptions o = Range(18, 20);
    o.ShowCust = true;
    const DailySales2Report r = Run(o);
    EXPECT_EQ(r.Lines[3], Cust({"", "", "", "", "Payment", "", "", "Discnt", "Tax", "Credit", "Amount", "W.O.", "W.O."}));
    EXPECT_EQ(r.Lines[4], Cust({"Date", "W.O.#", "", "Customer", "Method", "Cost", "Price", "Amount", "Coll", "Amount",
                                "Recvd", "Total", "Profit"}));
    EXPECT_EQ(r.Lines[4].size(), 130u);
    const std::string d = ".  ";
    const std::vector<std::string> details = {
        Cust({"03/18/2024", "000301", "P", "Baker,Ann", "Cash", "70.00", "150.00", "0.00", "3.00", "0.00", "153.00",
              "153.00", "80.00"}, " "),
        Cust({"03/19/2024", "000302", "P", "Cole,Martin", "Check", d, d, d, "2.80", d, "40.00", d, d}, " S"),
        Cust({"03/20/2024", "000302", "P", "Cole,Martin", "Cash", d, d, d, "1.40", d, "20.00", d, d}, " S"),
        Cust({"03/19/2024", "000303", "P", "Montgomery-Smyt", "Discove", "80.00", "123.45", "-61.72", "0.00", "0.00",
              "61.73", "61.73", "-18.27"}, "X"),
        Cust({"03/20/2024", "000307", "P", "Diaz,Rosa", "NSF", "20.00", "46.50", "0.00", "3.50", "0.00", "50.00",
              "50.00", "26.50"}, " "),
    };
    for (size_t i = 0; i < details.size(); ++i) EXPECT_EQ(r.Lines[6 + i], details[i]) << i;
    EXPECT_EQ(r.Lines[12], Cust({"03/18/2024", "000401", "A", "Evans,Tom", "Check", "252.00", "310.00", "0.00",
                                  "0.00", "-10.00", "100.00", "300.00", "58.00"}, "*P"));
    EXPECT_EQ(r.Lines[13], Cust({"03/19/2024", "000401", "A", "Evans,Tom", "Other 2", d, d, d, "0.00", d, "50.00",
                                  d, d}, "*P"));
    // One cost and one price: 120.00 + 70.00 + 252.00 = 442.00 and 223.45 + 136.50 + 310.00 =
    // 669.95. The remaining sums are the same as in the other layout.
    EXPECT_EQ(r.Lines[16], Cust({"Totals", "", "", "", "", "442.00", "669.95", "-61.72", "11.83", "-10.00",
                                  "494.73", "607.13", "166.23"}));
    // The class summary's own headings in the cost and price layout, 151 characters.
    EXPECT_EQ(r.Lines[17], "");
    // Asserted first because the checks that follow cut pieces out of these lines by position.
    ASSERT_EQ(r.Lines[20].size(), 151u);
    EXPECT_EQ(r.Lines[18].substr(0, 20), std::string(20, ' '));
    EXPECT_EQ(r.Lines[18].substr(20, 10), "     Labor");
    // The class name takes the place of date, number and status, so one unbroken rule spans all
    // three: 10 + 1 + 6 + 1 + 1 = 19 characters.
    EXPECT_EQ(r.Lines[20].substr(0, 21), std::string(19, '=') + " =");
    EXPECT_EQ(r.Lines[20].back(), ' ');
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(r.Lines[21 + i], TaxClassLines[i]) << i;
    EXPECT_EQ(r.Lines[24], r.Lines[20]);
    EXPECT_EQ(r.Lines[25], TotalsA);
    EXPECT_EQ(r.Lines[26], SummaryPageMarker);
    // The revenue summary and the breakdown do not depend on the layout.
    EXPECT_TRUE(std::equal(RevenueLines.begin(), RevenueLines.end(), r.Lines.begin() + 29));
}

TEST_F(DailySales2Test, SummaryOnlyKeepsTheSumsAndLeavesOutLinesRuleAndSecondPage) {
    WriteShop();
    DailySalesOptions o = Range(18, 20);
    o.SummOnly = true;
    o.ShowCust = true;   // no effect in a summary-only run
    const DailySales2Report r = Run(o);
    const DailySales2Report full = Run(Range(18, 20));
    // The first six lines are the page head and column headings of a normal run, and the double
    // rule is taken from that run too. A blank line stands where the detail lines, the dashed rule
    // and the first totals line would be.
    const std::vector<std::string> expected = Join({
        {full.Lines.begin(), full.Lines.begin() + 6},
        {""},
        TaxClassLines,
        {full.Lines[5], TotalsA, ""},
        RevenueLines,
        BreakdownLines,
    });
    EXPECT_EQ(r.Lines, expected);
    EXPECT_EQ(r.Tot.Recvd, full.Tot.Recvd);
    EXPECT_EQ(r.Tot.Profit, full.Tot.Profit);
    EXPECT_EQ(std::count(r.Lines.begin(), r.Lines.end(), SummaryPageMarker), 0);
}

TEST_F(DailySales2Test, SalesTypesAndIncludeOptionsChooseTheOrders) {
    WriteShop();
    struct Case {
        bool Sales, Repairs;
        int Type;
        const char* SubTitle;
        std::vector<std::string> Numbers;
    };
    // The sales type narrows sales orders only; repairs are switched by their own option. With
    // type Sales 2 and repairs on, 301, 307 and the warranty order 401 still appear. With sales
    // off, the chosen type has no effect and is left out of the subtitle.
    const Case cases[] = {
        {true, true, AllSalesTypes, "Includes Repairs and Sales Type = All",
         {"000301", "000302", "000303", "000307", "000401", "000402"}},
        {true, false, AllSalesTypes, "Includes Sales Type = All", {"000302", "000303", "000402"}},
        {true, false, Sales3, "Includes Sales Type = Sales 3", {"000402"}},
        {true, true, Sales2, "Includes Repairs and Sales Type = Sales 2", {"000301", "000303", "000307", "000401"}},
        {false, true, Sales3, "Includes Repairs Only", {"000301", "000307", "000401"}},
    };
    for (const Case& c : cases) {
        DailySalesOptions o = Range(18, 20);
        o.IncSales = c.Sales;
        o.IncRepairs = c.Repairs;
        o.SalesType = c.Type;
        o.SalesTypeText = c.Type == AllSalesTypes ? "All" : c.Type == Sales3 ? "Sales 3" : "Sales 2";
        const DailySales2Report r = Run(o);
        EXPECT_EQ(r.Lines[1], c.SubTitle);
        EXPECT_EQ(Numbers(r), c.Numbers) << c.SubTitle;
    }
}

TEST_F(DailySales2Test, AdmissionOfArchivedAndOpenRecords) {
    const DailySalesOptions o = Range(18, 20);
    struct Case {
        const char* What;
        Order Tag;
        bool Archive, Open;
    };
    // Each order is put to both admission tests, so a row also shows that an archived status is
    // refused by the open test and the reverse. The split rows turn on the method: with Split, the
    // date paid no longer matters and the slot dates decide.
    const Case cases[] = {
        {"paid once, date paid in range", Order(1, StatusPaid, Repair).Paid(March(19), Cash), true, false},
        {"paid once, split dates ignored", Order(1, StatusPaid, Repair).Paid(March(19), Cash).Slot(0, Cash, 1, March(1)),
         true, false},
        {"split, date paid in range, no split date", Order(1, StatusPaid, Repair).Paid(March(19), Split)
                                                         .Slot(0, Cash, 1, March(1)), false, false},
        {"split, a split date in range", Order(1, StatusPaid, Repair).Paid(March(1), Split).Slot(3, Cash, 1, March(20)),
         true, false},
        {"open, a slot in range", Order(1, StatusOpen, Repair).Slot(9, Cash, 1, March(18)), false, true},
        {"on account, a slot in range", Order(1, StatusOnAcct, Sales).Slot(0, Cash, 1, March(18)), false, true},
        {"on account, slots outside", Order(1, StatusOnAcct, Repair).Slot(0, Cash, 1, March(21)).Paid(March(19), Cash),
         false, false},
        {"closed", Order(1, StatusClosed, Repair).Paid(March(19), Cash).Slot(0, Cash, 1, March(19)), false, false},
        {"void", Order(1, StatusVoid, Repair).Slot(0, Cash, 1, March(19)), false, false},
        {"free slot", Order(0, StatusOpen, Repair).Slot(0, Cash, 1, March(19)), false, false},
        {"estimate", Order(1, StatusPaid, Estimate).Paid(March(19), Cash).Slot(0, Cash, 1, March(19)), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArchTagAdmitted2(o, c.Tag.Arch()), c.Archive) << c.What;
        EXPECT_EQ(ActiveTagAdmitted2(o, c.Tag.Tag), c.Open) << c.What;
    }
    // An empty start box starts the range at day 1: a slot without a date never counts.
    DailySalesOptions fromStart = o;
    // A slot without a date holds day 0. If the range began at 0 instead of 1, such a slot would
    // pass the date test.
    fromStart.RangeFrom = 1;
    EXPECT_FALSE(ActiveTagAdmitted2(fromStart, Order(1, StatusOpen, Repair).Slot(0, Cash, 100, 0).Tag));
    EXPECT_TRUE(ActiveTagAdmitted2(fromStart, Order(1, StatusOpen, Repair).Slot(0, Cash, 100, March(1)).Tag));
}

TEST(DailySales2Figures, TaxSharesAndDiscountsRoundHalvesToEven) {
    struct Share {
        int64_t Total, Payment, Tax, Remaining, Expected;
    };
    // A share of 2.5 cents goes down to 2 and one of 3.5 goes up to 4, both to the even cent. A
    // total of zero yields no tax rather than a division by zero. In the last row 90 of 100 would
    // carry 9 of the 10 cents, but only 5 remain.
    const Share shares[] = {
        {10000, 4000, 700, 700, 280}, {100, 25, 10, 10, 2}, {100, 25, 14, 14, 4},
        {0, 25, 14, 14, 0},           {100, 25, 0, 0, 0},   {100, 90, 10, 5, 5},   // at most what is left
    };
    for (const Share& s : shares)
        EXPECT_EQ(CalcTaxShare(s.Total, s.Payment, s.Tax, s.Remaining), s.Expected) << s.Payment << "/" << s.Total;

    WorkOrders::WoTotalsRec t;
    // By position: parts, labor, taxable sublet, taxable waste, then untaxed sublet and untaxed
    // waste. The discount rates follow the same order for the first four, in millionths, so 100000
    // is 10 percent.
    t.Subtotal = {10000, 12345, 3000, 500, 2000, 700, 0, 0};
    t.Discount = {100000, 500000, 100000, 200000};
    t.DollarDiscount = 250;
    const WoDiscounts d = CalcWoDiscounts(t);
    // 10 percent of 10000 is 1000, and the dollar discount of 250 is added on top.
    EXPECT_EQ(d.Parts, -1250);
    // Half of 12345 is 6172.5, which goes to the even 6172.
    EXPECT_EQ(d.Labor, -6172);
    EXPECT_EQ(d.Sublet, -300);   // the untaxed sublet of category 4 gets no discount
    EXPECT_EQ(d.Waste, -100);
    EXPECT_EQ(d.Sum(), -7822);
    const WoFigures f = FiguresOf(t);
    // Prices take in the untaxed categories that the discount leaves alone: 3000 + 2000 here, and
    // 500 + 700 for waste.
    EXPECT_EQ(f.SubletPrice, 5000);
    EXPECT_EQ(f.WastePrice, 1200);
    EXPECT_EQ(f.Profit, f.PriceTotal() - f.CostTotal() - 7822);
}

TEST(DailySales2Figures, TaxClassAndMarksOfAnOrder) {
    EXPECT_EQ(SalesTaxClassOf(100, 0), ClassTaxable);
    EXPECT_EQ(SalesTaxClassOf(0, 0), ClassNonTaxable);
    EXPECT_EQ(SalesTaxClassOf(100, 1), ClassExempt);   // taxed, yet counted exempt
    // An exempt byte of 2 does not make the order exempt; without tax it falls to the non-taxable
    // class.
    EXPECT_EQ(SalesTaxClassOf(0, 2), ClassNonTaxable);

    DailySales2Report r;
    DailySalesOptions o;
    o.RangeFrom = March(1);
    o.RangeTo = March(31);
    r.Begin(o);
    // Begin has already added the page head, so the lines of the orders are found relative to this
    // count.
    const size_t first = r.Lines.size();
    r.ReportArchWo(Order(1, StatusPaid, Repair).Exempt().Labor(1000, 0).Figures(100, 1100).Paid(March(2), Cash).Arch());
    r.ReportActiveWo(Order(2, StatusOpen, Repair).Exempt().Labor(1000, 0).Figures(0, 1000)
                         .Slot(0, Cash, 1000, March(2)).Tag);
    ASSERT_EQ(r.Lines.size(), first + 2);
    // The archived order is exempt but carries tax, and its line shows no X, although its sums go
    // to the exempt class below. Order 303 of the shop, exempt without tax, does get the mark.
    EXPECT_EQ(r.Lines[first].back(), ' ');
    EXPECT_EQ(r.Lines[first + 1].substr(r.Lines[first + 1].size() - 2), "XP");
    EXPECT_EQ(r.Tot.Cls[ClassExempt].Recvd, 2100);
    EXPECT_EQ(r.Tot.Cls[ClassExempt].TaxColl, 100);
}

TEST_F(DailySales2Test, AnUnknownMethodIsCountedOnceAndAWideAmountIsShownWhole) {
    WriteArchive({
        Order(1, StatusPaid, Repair).Labor(1000, 0).Figures(0, 1000).Paid(March(19), 20),
        Order(2, StatusPaid, Repair).Labor(1000, 0).Figures(0, 1000).Paid(March(19), 20),
        Order(3, StatusPaid, Repair).Labor(1000000000, 0).Figures(0, 1000000000).Paid(March(19), Cash),
    });
    const DailySales2Report r = Run(Range(18, 20));
    // Two orders use method 20, but the set keeps the code once; their amounts are both in the
    // slot checked next.
    EXPECT_EQ(r.UnknownMethods, (std::set<unsigned>{20}));
    EXPECT_EQ(r.Tot.PayMethRecvd[20], 2000);
    EXPECT_EQ(r.Tot.Recvd, 1000002000);
    // Counted in the totals, listed in no line of the breakdown.
    EXPECT_NE(std::find(r.Lines.begin(), r.Lines.end(), M("Cash    ", "10000000.00", "0.00")), r.Lines.end());
    // The breakdown total covers the listed methods only, so it is 20.00 below the 10000020.00
    // received.
    EXPECT_NE(std::find(r.Lines.begin(), r.Lines.end(), M("   Total", "10000000.00", "0.00")), r.Lines.end());
    // Wider than its ten characters, the order's total stands whole and the line grows.
    const std::string& line = r.Lines[8];
    ASSERT_EQ(line.substr(11, 6), "000003");
    EXPECT_NE(line.find(" 10000000.00 "), std::string::npos);
    // The columns that grow are labor price, amount received, order total and profit, each holding
    // the 11 characters of 10000000.00 in a width of 10.
    EXPECT_EQ(line.size(), 151u + 4 + 1);   // four columns one wider, then the mark
}

// With no gross revenue the percentage must come out as 0.0000 instead of dividing by zero. Two
// lines appear only when there is something to show, the overpayment and the "Other 2" method, and
// both are absent here.
TEST_F(DailySales2Test, AReportWithNothingCountedShowsZeroesAndNoOverpayment) {
    DailySalesOptions o = Range(20, 18);   // start after end: accepted, admits nothing
    o.SummOnly = true;
    const DailySales2Report r = Run(o);
    EXPECT_EQ(r.WoCount, 0);
    EXPECT_EQ(std::count_if(r.Lines.begin(), r.Lines.end(), [](const std::string& l) { return l.find("Overpayment") != std::string::npos; }), 0);
    EXPECT_NE(std::find(r.Lines.begin(), r.Lines.end(),
                        LeftIn("Gross", 5) + LeftIn(" Profit", 16) + "[" + RightIn("0.0000", 10) + " % - " +
                            RightIn("0", 4) + " workorders]" + std::string(8, ' ') + RightIn("0.00", 15)),
              r.Lines.end());
    EXPECT_EQ(std::count_if(r.Lines.begin(), r.Lines.end(), [](const std::string& l) { return l.find("Other 2") != std::string::npos; }), 0);
}

// Finds the exact edge of the limit: one run that fills the list to the last line and one with a
// single order more. The amounts are chosen so that neither the overpayment nor the "Other 2" line
// appears, since either would shift the count of 55.
TEST_F(DailySales2Test, TheLineLimitDropsLinesAndSaysSoOnlyWhenOneWasLeftOut) {
    // Orders paid once, untaxed, total equal to price: 55 lines around them.
    auto orders = [](int n) {
        std::vector<Order> v;
        for (int i = 1; i <= n; ++i) v.push_back(Order(i, StatusPaid, Repair).Labor(100, 0).Figures(0, 100).Paid(March(19), Cash));
        return v;
    };
    // 32681 orders plus 55 other lines fill the list exactly. A full list alone must not set the
    // flag; only a refused line does.
    WriteArchive(orders(32681));
    DailySales2Report r = Run(Range(18, 20));
    EXPECT_EQ(r.Lines.size(), MaxReportLines);
    EXPECT_FALSE(r.Dropped);
    EXPECT_EQ(r.Lines.back(), std::string(80, '='));
    WriteArchive(orders(32682));
    r = Run(Range(18, 20));
    EXPECT_EQ(r.Lines.size(), MaxReportLines);
    EXPECT_TRUE(r.Dropped);
    // The extra order pushes the closing rule of the breakdown off the end, leaving the total row
    // last. That row already includes all 32682 orders at 1.00 each.
    EXPECT_EQ(r.Lines.back(), M("   Total", "32682.00", "0.00"));
    // Dropped lines still count.
    EXPECT_EQ(r.Tot.Recvd, 3268200);
}

} // namespace
} // namespace receivables
