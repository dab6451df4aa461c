// reports/WoListReport_test.cpp -- the work-order list over a hand-figured shop: which orders
// are listed and by which date, their lines, the three tax classes, the grand totals and the
// discount table.
#include "reports/WoListReport.h"

#include <algorithm>

#include "reports/WoListFixture.h"

namespace reports {
namespace {

using namespace WorkOrders;
using test::Day;
using test::Tag;

// Runs the report over a small shop of index and archive records and compares whole lines of text,
// so that the choice of orders, the column widths, the rounding and the sums are held together.
// SetUp writes the customers first, because the tags carry their numbers, then both tag files,
// then the options; a test changes what it needs and calls Run. A test that calls WriteIndex again
// replaces the open orders while the archive stays. The figures depend on one another: a change to
// a listed order in SetUp moves its detail line, its class row and the grand totals.
class WoListReportTest : public test::WoReportShop {
protected:
    // March 2004. N pays tax, E holds a tax id, customer 9999 is not on file.
    void SetUp() override {
        WoReportShop::SetUp();
        // The two customers differ in the tax id, and the id comes before the tax: order 9 of e_
        // carries 1.50 of tax and is exempt all the same.
        n_ = Customer("NOLAN", "");
        e_ = Customer("EXEMPT", "TX-99");
        const int32_t mar2 = Day(2004, 3, 2), mar5 = Day(2004, 3, 5), mar10 = Day(2004, 3, 10);
        // Figures takes the tax and then the order's total, in cents. Rates are in millionths:
        // 50000 is 5 percent, so order 1234 gets 600 off its labor of 12000 (slot 1) and 225 off
        // its parts of 4500 (slot 0), and 12000 + 4500 - 825 + 360 = 16035.
        WriteIndex({
            Tag(1234, StatusOpen, n_).Dates(mar5, 0).Cost(CatLabor, 5000).Cost(CatParts, 2000)
                .Price(CatLabor, 12000).Price(CatParts, 4500).Rate(1, 50000).Rate(0, 50000).Figures(360, 16035),
            Tag(9, StatusOpen, e_).Dates(mar10, 0).Cost(CatParts, 1000).Price(CatParts, 3000)
                .Cost(CatSublet, 500).Price(CatSublet, 800).Figures(150, 3950),
            Tag(10, StatusClosed, n_).Dates(Day(2004, 2, 20), mar2).Cost(CatLabor, 1000).Price(CatLabor, 2500)
                .Cost(CatWaste, 100).Price(CatWaste, 300).Cost(CatNonTaxWaste, 50).Price(CatNonTaxWaste, 200)
                .Rate(3, 100000).Price(CatCredit, 500).Figures(0, 2450),
            Tag(11, StatusOnAcct, 9999).Dates(Day(2004, 2, 1), Day(2004, 3, 15)).Cost(CatParts, 3000)
                .Price(CatParts, 5000).Dollars(100).Figures(250, 5150),
            Tag(12, StatusOpen, n_).Dates(Day(2004, 4, 1), 0).Figures(0, 100),      // a day after the range
            Tag(13, StatusOpen, n_, 2).Dates(mar5, 0).Figures(0, 100),               // an estimate
            Tag(14, StatusPaid, n_).Dates(mar5, mar5, mar5).Figures(0, 100),         // paid, still indexed
            Tag(15, StatusVoid, n_).Dates(mar5, mar5).Figures(0, 100),
            Tag(0, StatusOpen, n_).Dates(mar5, 0).Figures(0, 100),                   // a free slot
        });
        // The closing day selects here. Order 17 is paid in April but closed on March 20, so it is
        // listed; 22 is paid in March but closed on February 28, so it is not. 19, 20 and 21 lie
        // in the range and drop out for their void status, type 2 and open status.
        WriteArchive({
            Tag(17, StatusPaid, n_).Dates(Day(2004, 3, 1), Day(2004, 3, 20), Day(2004, 4, 5)).Cost(CatLabor, 4000)
                .Price(CatLabor, 12345).Rate(1, 100000).Cost(CatNonTaxSublet, 600).Price(CatNonTaxSublet, 1000)
                .Rate(2, 200000).Figures(500, 12411),
            Tag(18, StatusPaid, e_).Dates(Day(2004, 3, 1), Day(2004, 3, 21), Day(2004, 3, 21))
                .Price(CatLabor, 12355).Rate(1, 100000).Figures(0, 11119),
            Tag(19, StatusVoid, n_).Dates(mar10, mar10).Figures(0, 100),
            Tag(20, StatusPaid, n_, 2).Dates(mar10, mar10, mar10).Figures(0, 100),
            Tag(21, StatusOpen, n_).Dates(mar10, mar10).Figures(0, 100),
            Tag(22, StatusPaid, n_).Dates(Day(2004, 2, 1), Day(2004, 2, 28), mar10).Figures(0, 100),
        });
        // With all four statuses on, an order that is missing from the list was refused for its
        // own data and not for the options.
        report_.Options = {.Status = {true, true, true, true}, .RangeStart = Day(2004, 3, 1),
                           .RangeStop = Day(2004, 3, 31)};
    }

    // Without Dates the head has 20 characters; eleven columns of 9 and the blank with the mark
    // make 20 + 99 + 2 = 121.
    static std::string Detail(const std::string& head, const std::vector<std::string>& amounts, char mark) {
        return Line(head, amounts, 9, std::string(" ") + mark);
    }
    // Needs a run before it: the two headings are stepped over without a check, and a shorter
    // List1Lines would put the start past the end.
    std::vector<std::string> SortedDetails() const {
        std::vector<std::string> lines(report_.List1Lines.begin() + 2, report_.List1Lines.end());
        // The numbers have leading zeros to six digits, so text order is number order: 000018 from
        // the archive goes before 001234 from the index.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    int32_t n_ = 0, e_ = 0;
    WoListReport report_;
};

TEST_F(WoListReportTest, ListsEachChosenOrderOnceByItsSelectingDate) {
    ASSERT_TRUE(report_.Run());
    ASSERT_GE(report_.List1Lines.size(), 2u);
    EXPECT_EQ(report_.List1Lines[0], std::string(20, ' ') +
                                         "    Labor    Parts   Waste/    Total    Labor    Parts   Waste/   Credit"
                                         "   Discnt    Total     W.O.");
    EXPECT_EQ(report_.List1Lines[1], " W.O.       Date         Cost     Cost   Sublet     Cost    Price    Price"
                                     "   Sublet   Amount   Amount      Tax    Total  ");
    // The mark looks at the tax id before the tax: 18 has no tax and still gets the X, while 10,
    // with neither tax nor id, gets the star. The customer of 11 is not on file, which counts as
    // no id, and its tax of 2.50 makes it taxable.
    const std::vector<std::string> expected = {
        Detail("000009 O 03/10/2004 ",
               {"0.00", "10.00", "5.00", "15.00", "0.00", "30.00", "8.00", "0.00", "0.00", "1.50", "39.50"}, 'X'),
        Detail("000010 C 03/02/2004 ",
               {"10.00", "0.00", "1.50", "11.50", "25.00", "0.00", "5.00", "5.00", "-0.50", "0.00", "24.50"}, '*'),
        Detail("000011 A 03/15/2004 ",
               {"0.00", "30.00", "0.00", "30.00", "0.00", "50.00", "0.00", "0.00", "-1.00", "2.50", "51.50"}, ' '),
        // Archived after the open ones were read, yet in number order; selected by DateClosed.
        Detail("000017 P 03/20/2004 ",
               {"40.00", "0.00", "6.00", "46.00", "123.45", "0.00", "10.00", "0.00", "-14.34", "5.00", "124.11"}, ' '),
        Detail("000018 P 03/21/2004 ",
               {"0.00", "0.00", "0.00", "0.00", "123.55", "0.00", "0.00", "0.00", "-12.36", "0.00", "111.19"}, 'X'),
        Detail("001234 O 03/05/2004 ",
               {"50.00", "20.00", "0.00", "70.00", "120.00", "45.00", "0.00", "0.00", "-8.25", "3.60", "160.35"}, ' '),
    };
    EXPECT_EQ(SortedDetails(), expected);
    // A line that starts with a blank is compared with its own size, so this holds just the detail
    // lines to 121; the headings are measured below.
    for (const std::string& line : report_.List1Lines) EXPECT_EQ(line.size(), line[0] == ' ' ? line.size() : 121u);
    EXPECT_EQ(report_.List1Lines[1].size(), 121u);
    EXPECT_EQ(report_.List1Lines[0].size(), 119u);
}

TEST_F(WoListReportTest, TotalsByClassGrandTotalsAndTheDiscountTable) {
    ASSERT_TRUE(report_.Run());
    // Pads the label to the 15 characters of the first column. A longer label would wrap the
    // unsigned difference, so labels must stay within 15.
    const auto row = [](const char* label, const std::vector<std::string>& amounts) {
        return Line(std::string(label) + std::string(15 - std::string(label).size(), ' '), amounts, 11);
    };
    // The taxable row adds 1234, 11 and 17: discounts 8.25 + 1.00 + 14.34 = 23.59, totals 160.35 +
    // 51.50 + 124.11 = 335.96. The lower table splits the same discounts by kind: labor 6.00 +
    // 12.34 = 18.34, parts 2.25 + 1.00 = 3.25 and NT sublet 2.00, again 23.59. Discounts are
    // positive in this list, where a detail line shows them negative.
    const std::vector<std::string> expected = {
        Line(std::string(15, ' '),
             {"Labor", "Parts", "Waste/", "Total", "Labor", "Parts", "Waste/", "Credit", "Discnt", "Total", "W.O."}, 11),
        Line(std::string(15, ' '),
             {"Cost", "Cost", "Sublet", "Cost", "Price", "Price", "Sublet", "Amount", "Amount", "Tax", "Total"}, 11),
        row("Taxable WOs",
            {"90.00", "50.00", "6.00", "146.00", "243.45", "95.00", "10.00", "0.00", "23.59", "11.10", "335.96"}),
        row("NonTaxable WOs",
            {"10.00", "0.00", "1.50", "11.50", "25.00", "0.00", "5.00", "5.00", "0.50", "0.00", "24.50"}),
        row("Exempt WOs",
            {"0.00", "10.00", "5.00", "15.00", "123.55", "30.00", "8.00", "0.00", "12.36", "1.50", "150.69"}),
        "=============== ========== ========== ========== ========== ========== ========== ========== =========="
        " ========== ========== ==========",
        row("", {"100.00", "60.00", "12.50", "172.50", "392.00", "125.00", "23.00", "5.00", "36.45", "12.60",
                 "511.15"}),
        "",
        "",
        row("Discounts", {"Labor", "Parts", "Sublet", "NT Sublet", "Waste", "NT Waste"}),
        row("Taxable WOs", {"18.34", "3.25", "0.00", "2.00", "0.00", "0.00"}),
        row("NonTaxable WOs", {"0.00", "0.00", "0.00", "0.00", "0.30", "0.20"}),
        row("Exempt WOs", {"12.36", "0.00", "0.00", "0.00", "0.00", "0.00"}),
        "",
        "X = Tax Exempt (Customer tax id on file)",
        "* = Non-taxable (Not tax exempt, total tax = 0.00)",
    };
    EXPECT_EQ(report_.List2Lines, expected);
    // The line of equal signs spans the whole width: 15 characters and eleven columns of 11.
    EXPECT_EQ(report_.List2Lines[5].size(), 136u);
}

TEST_F(WoListReportTest, DiscountsRoundHalfToEvenPerKind) {
    struct Case {
        int rateSlot, category;
        int32_t rate, subtotal;
        size_t kind;   // in the discount table's order
        int64_t expected;
    };
    // The exact discount is subtotal x rate / 1000000. Both halves are needed: 1234.5 to 1234
    // would also pass if halves went down, and 1235.5 to 1236 if they went up; together they hold
    // the rule of the even cent.
    const Case cases[] = {
        {1, CatLabor, 100000, 12345, 0, 1234},        // 1234.5 down to the even cent
        {1, CatLabor, 100000, 12355, 0, 1236},        // 1235.5 up to the even cent
        {2, CatSublet, 100000, 5005, 2, 500},
        {2, CatNonTaxSublet, 100000, 12355, 3, 1236}, // NT sublet at the sublet rate
        {3, CatNonTaxWaste, 100000, 12345, 5, 1234},  // NT waste at the waste rate
        {3, CatWaste, 333333, 100, 4, 33},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so that no rate or subtotal of an earlier case adds to
        // this one.
        WoTotalsRec t;
        t.Discount[static_cast<size_t>(c.rateSlot)] = c.rate;
        t.Subtotal[static_cast<size_t>(c.category)] = c.subtotal;
        EXPECT_EQ(WoDiscounts(t)[c.kind], c.expected) << c.subtotal << " at " << c.rate;
    }
    WoTotalsRec t;
    t.DollarDiscount = 150;
    // Slot 0 is the parts rate: 10 percent of 1000 is 100, and the 150 in dollars is added to it
    // unreduced.
    t.Discount[0] = 100000;
    t.Subtotal[CatParts] = 1000;
    EXPECT_EQ(WoDiscounts(t)[1], 250);   // the dollar discount goes with the parts
}

TEST_F(WoListReportTest, DatesShowsAllThreeDatesAndBlanksAnUnsetOne) {
    report_.Options.Dates = true;
    // Closed orders alone leave order 10, which has an opening and a closing day but no paid day,
    // so its third date is blank.
    report_.Options.Status = {false, true, false, false};
    ASSERT_TRUE(report_.Run());
    ASSERT_EQ(report_.List1Lines.size(), 3u);
    // Two more dates of ten characters and a blank widen both headings by 22: 119 to 141 and 121
    // to 143.
    EXPECT_EQ(report_.List1Lines[0].size(), 141u);
    EXPECT_EQ(report_.List1Lines[1].size(), 143u);
    EXPECT_EQ(report_.List1Lines[2],
              Detail("000010 C 02/20/2004 03/02/2004            ",
                     {"10.00", "0.00", "1.50", "11.50", "25.00", "0.00", "5.00", "5.00", "-0.50", "0.00", "24.50"},
                     '*'));
}

TEST_F(WoListReportTest, SummaryOnlyKeepsTheTotalsAndOnlyTheHeadings) {
    ASSERT_TRUE(report_.Run());
    const std::vector<std::string> full = report_.List2Lines;
    report_.Options.SummaryOnly = true;
    // The same object runs again. Equal totals show that a run starts its sums anew, since sums
    // carried over would double here.
    ASSERT_TRUE(report_.Run());
    EXPECT_EQ(report_.List1Lines.size(), 2u);
    EXPECT_EQ(report_.List2Lines, full);

    // Paid only: the headings still come first.
    report_.Options = {.Status = {false, false, false, true}, .RangeStart = 1, .RangeStop = Day(2004, 12, 31)};
    // Order 14 is paid too but lies in the index, and paid orders are taken from the archive. The
    // wider range lets 22 in by its closing day in February.
    ASSERT_TRUE(report_.Run());
    ASSERT_EQ(report_.List1Lines.size(), 5u);   // the headings, 17, 18 and 22
    EXPECT_EQ(report_.List1Lines[0].substr(0, 9), std::string(9, ' '));
    EXPECT_EQ(report_.List1Lines[4].substr(0, 9), "000022 P ");
}

TEST_F(WoListReportTest, TheTaxIdOnFileWhenTheOrderIsReachedDecides) {
    // E's tax id taken away while the run is under way, before the archive pass reaches 18.
    report_.Options.Status = {true, false, false, true};
    bool changed = false;
    // A hundred void tags list nothing but count as records, so ServeEvents is called during the
    // index pass, before the first archive tag. They also replace order 9, so that 18 is the first
    // order of E the run meets and its tax id has not been looked up earlier.
    WriteIndex([] {
        std::vector<Tag> many;
        for (int32_t k = 0; k < 100; ++k) many.push_back(Tag(500 + k, StatusVoid, 1));
        return many;
    }());
    report_.ServeEvents = [&] {
        if (changed) return;
        // Set before the asserts, because a failing assert leaves the lambda and not the test. It
        // tells that the callback ran; that the customer was rewritten shows in the mark of 18.
        changed = true;
        Customers::FindCustTag(e_);
        ASSERT_TRUE(Customers::ReadCustomer());
        Customers::CurrCust.Record.TaxIDNumber = "";
        ASSERT_TRUE(Customers::WriteCustomer());
    };
    ASSERT_TRUE(report_.Run());
    EXPECT_TRUE(changed);
    const std::vector<std::string> lines = SortedDetails();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].back(), '*');   // 18 carries no tax: non-taxable now
}

TEST_F(WoListReportTest, ACancelStopsThePassAndLeavesTheTotalsList) {
    std::vector<Tag> many;
    // Left alone, 250 tags would call ServeEvents at 100 and at 200; a cancel at the first call
    // must keep the count at one.
    for (int32_t k = 1; k <= 250; ++k) many.push_back(Tag(k, StatusOpen, n_).Dates(Day(2004, 3, 3), 0).Figures(0, 1));
    WriteIndex(many);
    // A text that no run makes, so that a list emptied or rebuilt by the cancelled run is noticed.
    report_.List2Lines = {"before"};
    int served = 0;
    report_.ServeEvents = [&] {
        ++served;
        report_.CancelRequested = true;
    };
    EXPECT_FALSE(report_.Run());
    EXPECT_EQ(served, 1);
    EXPECT_EQ(report_.List1Lines.size(), 2u + 100u);   // stopped after the record in hand
    EXPECT_EQ(report_.List2Lines, std::vector<std::string>{"before"});
}

TEST_F(WoListReportTest, SumsAndColumnsHoldFiguresBeyondThirtyTwoBits) {
    std::vector<Tag> big;
    // One such total fits in 32 signed bits, two no longer do. The cent of tax keeps the orders in
    // the taxable class; without it they would count as non-taxable.
    for (int32_t k = 1; k <= 3; ++k)
        big.push_back(Tag(k, StatusOpen, n_).Dates(Day(2004, 3, 3), 0).Figures(1, 2000000000));
    WriteIndex(big);
    report_.Options.Status = {true, false, false, false};
    ASSERT_TRUE(report_.Run());
    // 3 x 20,000,000.00: the class row's column widens rather than losing digits.
    EXPECT_EQ(report_.Totals.ClassTotals[TaxableClass][10], 6000000000);
    // 60000000.00 has 11 characters and fills its column of 11, so it is written whole after a
    // blank; 20000000.00 does the same in a detail column of 9.
    EXPECT_NE(report_.List2Lines[2].find(" 60000000.00"), std::string::npos);
    EXPECT_NE(report_.List1Lines[2].find(" 20000000.00 "), std::string::npos);
}

TEST_F(WoListReportTest, ACustomerTagPointingPastTheFileIsReportedOnceAndCountsAsNoTaxId) {
    // The tag is found by its number, but its offset lies beyond the customer file, so the record
    // itself cannot be read.
    Customers::CustTagRec stale;
    stale.CustomerNumber = 777;
    stale.NameKey = "STALE,PAT";
    stale.DataOffset = 999999;
    WriteFile(Customers::CustTagFileName, ReadFile(Customers::CustTagFileName) + Customers::EncodeCustTag(stale));
    WriteIndex({Tag(1, StatusOpen, 777).Dates(Day(2004, 3, 3), 0).Figures(0, 100),
                Tag(2, StatusOpen, 777).Dates(Day(2004, 3, 4), 0).Figures(5, 105)});
    report_.Options.Status = {true, false, false, false};
    // One box for two orders of customer 777: the second order must use the answer kept from the
    // first and not try the read again.
    ui_.ExpectMsgBox("Invalid file offset supplied to ReadCustomer = 999999", ui::vbOK);
    ASSERT_TRUE(report_.Run());
    const std::vector<std::string> lines = SortedDetails();
    ASSERT_EQ(lines.size(), 2u);
    // Without a record there is no id, and the tax alone decides: 0 gives the star, 5 cents the
    // blank.
    EXPECT_EQ(lines[0].back(), '*');
    EXPECT_EQ(lines[1].back(), ' ');
}

TEST(ReadListedOrder, TakesTheWholeNumberAndTheMarkOfADetailLineOnly) {
    struct Case {
        std::string line;
        bool ok;
        int32_t number;
        bool archived;
    };
    // The seven-digit number moves the rest of its line by one place, so the number cannot be read
    // from fixed columns. The fourth line is refused because its first date is blank, although a
    // later one is there.
    const Case cases[] = {
        {"001234 O 03/05/2004      50.00", true, 1234, false},
        {"000017 P 03/20/2004      40.00", true, 17, true},
        {"1234567 P 03/20/2004      40.00", true, 1234567, true},
        {"000010 C            02/20/2004", false, 0, false},   // Dates without an open date
        {" W.O.       Date          Cost", false, 0, false},
        {"", false, 0, false},
    };
    for (const Case& c : cases) {
        ListedOrder order;
        EXPECT_EQ(ReadListedOrder(c.line, order), c.ok) << c.line;
        // After a refusal nothing is expected of the order's fields.
        if (!c.ok) continue;
        EXPECT_EQ(order.Number, c.number);
        EXPECT_EQ(order.Archived, c.archived);
    }
}

} // namespace
} // namespace reports
