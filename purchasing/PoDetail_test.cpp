// The detail list's rows at their exact columns, and the description texts.
#include "purchasing/PoDetail.h"

#include <gtest/gtest.h>

using namespace purchasing;
using PurchaseOrders::PoCreditLine;
using PurchaseOrders::PoPartLine;
using PurchaseOrders::PoSubletLine;

// These tests pin the row layout by cutting rows at fixed offsets, then run the description
// functions over blank, short and overlong texts. Each builds its line by hand and needs no
// fixture or stored data. The part row is checked first with goods received, 3 x 2.50 = 7.50, and
// then with none, where the 5 ordered give 12.50.
TEST(PoDetail, PartRowColumns) {
    PoPartLine p;
    p.PartNumber = "FILTER-1";
    p.Description = "OIL FILTER";
    p.QuantityOrdered = 5;
    p.QuantityReceived = 3;
    p.Cost = 250;
    std::string row = PartRow(p);
    ASSERT_EQ(row.size(), 88u);
    EXPECT_EQ(row.substr(0, 21), "FILTER-1             ");
    EXPECT_EQ(row.substr(22, 39), "OIL FILTER" + std::string(29, ' '));
    EXPECT_EQ(row.substr(62, 4), "   5");
    EXPECT_EQ(row.substr(66, 4), "   3");
    EXPECT_EQ(row.substr(70, 9), "     2.50");
    EXPECT_EQ(row.substr(79, 9), "     7.50");
    EXPECT_EQ(row[85], '.');
    p.QuantityReceived = 0;
    EXPECT_EQ(PartRow(p).substr(79, 9), "    12.50");
    // Quantities longer than their column keep their first characters.
    p.QuantityOrdered = 123456;
    EXPECT_EQ(PartRow(p).substr(62, 4), "1234");
}

TEST(PoDetail, SubletRowAndDescriptionPieces) {
    PoSubletLine s;
    s.Vendor = "MACHINE SHOP";
    s.VendorInvoice = "A-77";
    s.Cost = 5000;
    const std::string row = SubletRow(s);
    ASSERT_EQ(row.size(), 88u);
    // The 32-character vendor field and the blank after it are compared together, hence 33.
    EXPECT_EQ(row.substr(0, 33), "MACHINE SHOP" + std::string(21, ' '));
    EXPECT_EQ(row.substr(33, 11), "A-77       ");
    EXPECT_EQ(row.substr(44, 26), std::string(26, ' '));
    EXPECT_EQ(row.substr(70), "    50.00    50.00");

    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // The cases cover no text, a blank middle piece, more than four pieces, and a blank before a
    // TAB, which stays because only the ends of the whole text are trimmed.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"ONE", {"ONE"}},
        {"A\t \tC", {"A", "C"}},
        {"A\tB\tC\tD\tE\tF", {"A", "B", "C", "D"}},
        {" A \tB", {"A ", "B"}},
    };
    for (const Case& c : cases) EXPECT_EQ(DescriptionPieces(c.text), c.pieces) << c.text;
}

TEST(PoDetail, CreditRowsCarryTheAmountOnTheFirstOnly) {
    PoCreditLine c;
    c.Amount = 1500;
    c.Description = "RETURNED\tCORE";
    const std::vector<std::string> rows = CreditRows(c);
    ASSERT_EQ(rows.size(), 2u);
    // The first piece is padded by 56 to fill its 64 characters; 15 blanks then lead to the
    // amount, negated for a credit.
    EXPECT_EQ(rows[0], "RETURNED" + std::string(56 + 15, ' ') + "   -15.00");
    // The second row has blanks for the 15-character gap and the 9-character amount, so no decimal
    // point falls at index 85.
    EXPECT_EQ(rows[1], "CORE" + std::string(60 + 24, ' '));
    EXPECT_EQ(rows[0][85], '.');
    c.Description = "";
    EXPECT_TRUE(CreditRows(c).empty());
}

// Splitting does not undo joining exactly: joining drops blank lines after the first, so later
// text moves up.
TEST(PoDetail, SplitAndJoinDescriptions) {
    // Lines 1 and 3 typed: line 3 comes back as line 2.
    const std::string joined = JoinDescription({"BORE", "", "HONE", ""});
    EXPECT_EQ(joined, "BORE\tHONE");
    EXPECT_EQ(SplitDescription(joined), (std::array<std::string, 4>{"BORE", "HONE", "", ""}));
    // A blank piece still takes its line; nothing after the fourth TAB.
    EXPECT_EQ(SplitDescription("A\t\tC\tD\tE"), (std::array<std::string, 4>{"A", "", "C", "D"}));
    // Blank text leaves all four lines empty.
    EXPECT_EQ(SplitDescription("  "), (std::array<std::string, 4>{}));
}
