// receivables/frmAgeing_test.cpp -- the ageing report: each order's column and days, the
// customer and grand totals, one customer alone, and the printout's pages and bold lines.
#include "receivables/frmAgeing.h"

#include "platform/print/Document.h"
#include "common/Amounts.h"
#include "receivables/RcvTestShop.h"
#include "receivables/ReportText.h"

namespace receivables {
namespace {

using ui::User;

// Checks the ageing report from the column rule up to the printed pages. The first test calls the
// rule directly; the others file orders in a test shop and drive the real window. Each window test
// registers its handler with ExpectModal before the form is shown, and the handler plays the user
// while Show is running. Orders have to be filed before that, because the form reads them as it
// loads. The handler ends with Escape, which hides the form and lets Show return.
TEST(AgeingTest, DaysPastTheDueDateChooseTheColumn) {
    struct Case {
        int32_t Days;
        int Bucket;
    };
    // Takes both sides of each column's edge: 0 and 1, 30 and 31, 60 and 61, 90 and 91. An order
    // not yet due, at -30, belongs with the current ones.
    for (const Case& c : {Case{-30, 0}, Case{0, 0}, Case{1, 1}, Case{30, 1}, Case{31, 2}, Case{60, 2}, Case{61, 3},
                          Case{90, 3}, Case{91, 4}, Case{500, 4}}) {
        SCOPED_TRACE(c.Days);
        EXPECT_EQ(AgeingBucket(c.Days), c.Bucket);
    }
}

class AgeingWindowTest : public test::RcvShopTest {
protected:
    static std::vector<std::string> Lines(const frmAgeing& f) {
        std::vector<std::string> lines;
        for (int i = 0; i < f.List1.ListCount(); ++i) lines.push_back(f.List1.List(i));
        return lines;
    }
};

// Today is 12/16/2026: an order closed N days ago is N - 30 days past its due date.
TEST_F(AgeingWindowTest, EachOrderStandsInOneColumnWithItsDays) {
    const int32_t today = test::Day(2026, 12, 16);
    const int32_t ann = AddCustomer("BAKER", "ANN", "", "555-0101");
    struct Case {
        int Ago;
        int Column;
        const char* Days;
    };
    // Closed 30 days ago is due today, so it is current and its Days column stays blank; 31 days
    // ago is 1 day past due and moves to the second column. Two cases fall in each of the five
    // columns.
    const std::vector<Case> cases = {{0, 0, ""},    {30, 0, ""},    {31, 1, "1"},   {60, 1, "30"},  {61, 2, "31"},
                                     {90, 2, "60"}, {91, 3, "61"}, {120, 3, "90"}, {121, 4, "91"}, {125, 4, "95"}};
    std::vector<int32_t> numbers;
    for (const Case& c : cases)
        numbers.push_back(FileOnAcct({.Customer = ann, .Last = "BAKER", .Total = 1000, .Closed = today - c.Ago}));
    // 45 days ago is 15 days past due, so this 2.50 lands in the 1-30 column. Customer 600 is not
    // added with a phone, which is why its name line ends in blanks.
    FileOnAcct({.Customer = 600, .Last = "ROE", .Total = 250, .Closed = today - 45});
    ui_.ExpectModal<frmAgeing>("frmAgeing", [&](frmAgeing& f) {
        const std::vector<std::string> lines = Lines(f);
        // Three lines open a block: a blank, the name and the column titles. Ann's block adds ten
        // orders and a totals line; the other customer's whole block is 5 lines; a blank and the
        // grand totals make the last 2. That is 21.
        ASSERT_EQ(lines.size(), 3 + cases.size() + 1 + 5 + 2);
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines[1], LeftIn("BAKER,PAT", 26) + LeftIn("555-0101", 12));
        EXPECT_EQ(lines[2], "W.O.#  W.O. Date  Due Date    Current    1-30   31-60   61-90 Over 90    Days");
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].Ago);
            const std::string& line = lines[3 + i];
            // 7 for the number, 11 for each of the two dates, five amounts of 8 and 8 for the days
            // make 77.
            ASSERT_EQ(line.size(), 77u);
            EXPECT_EQ(line.substr(0, 7), common::SixDigits(numbers[i]) + " ");
            EXPECT_EQ(line.substr(7, 11), LeftIn(DateText(today - cases[i].Ago), 11));
            EXPECT_EQ(line.substr(18, 11), LeftIn(DateText(today - cases[i].Ago + 30), 11));
            // The other four columns must be blank, not zero, so an amount shown twice would fail
            // too.
            for (int col = 0; col < 5; ++col)
                EXPECT_EQ(line.substr(29 + 8 * static_cast<size_t>(col), 8),
                          col == cases[i].Column ? "   10.00" : "        ");
            EXPECT_EQ(line.substr(69), RightIn(cases[i].Days, 8));
        }
        const size_t totals = 3 + cases.size();
        // Two orders of 10.00 a column give 20.00 each and 100.00 in all. The label ends at
        // character 29, where the amounts of the order lines begin.
        EXPECT_EQ(lines[totals], std::string(18, ' ') + LeftIn("Totals", 11) + "   20.00   20.00   20.00   20.00   20.00" +
                                     "   Total: " + "  100.00");
        EXPECT_EQ(lines[totals + 2], LeftIn("ROE,PAT", 26) + std::string(12, ' '));
        // The second customer's 2.50 shows in the 1-30 column alone: 22.50 there and 102.50
        // overall.
        EXPECT_EQ(lines.back(), std::string(7, ' ') + "     Grand " + LeftIn("Totals", 11) +
                                    "   20.00   22.50   20.00   20.00   20.00   Total:   102.50");

        // One customer: its block alone, no grand totals.
        User::Pick(f.Combo1, 2);   // " All", "BAKER,PAT", "ROE,PAT"
        User::Click(f.cmdUpdate);
        // A blank, the name, the titles, one order and its totals.
        EXPECT_EQ(Lines(f).size(), 5u);
        EXPECT_EQ(Lines(f)[1], LeftIn("ROE,PAT", 26) + std::string(12, ' '));
        // A start date after the end date selects nothing.
        User::Pick(f.Combo1, 0);
        User::Retype(f.txtDate1, "12/31/2026");
        User::Click(f.cmdUpdate);
        // The combo box still offers both customers, but without orders in the range they get no
        // block; the blank line and zero grand totals remain.
        EXPECT_EQ(Lines(f), (std::vector<std::string>{
                                "", std::string(7, ' ') + "     Grand " + LeftIn("Totals", 11) +
                                        "    0.00    0.00    0.00    0.00    0.00   Total:     0.00"}));
        // Setting the text does not leave the box, so the check on leaving has not run and F10
        // itself must refuse the date. The message has to be expected before the key is sent.
        f.txtDate1.SetText("13/13/2026");
        ui_.ExpectMsgBox("The Start Date is invalid.", ui::vbOK);
        User::Key(f, ui::vbKeyF10);
        // The bad date is taken out before the window is closed.
        f.txtDate1.SetText("");
        User::Key(f, ui::vbKeyEscape);
    });
    frmAgeing f;
    f.Show(ui::vbModal);
    f.Unload();
}

TEST_F(AgeingWindowTest, PrintsFiftyFiveLinesAPageWithCustomerAndTotalsLinesBold) {
    const int32_t today = test::Day(2026, 12, 16);
    // Customers 500 and 501 take turns, 30 orders each, all 10 days past due.
    for (int i = 0; i < 60; ++i) FileOnAcct({.Customer = 500 + i % 2, .Last = i % 2 ? "ROE" : "DOE", .Total = 100,
                                             .Closed = today - 40});
    // Filing an order reads the system record again: set after.
    common::SysRec.company_name = "My Shop";
    common::SysRec.tof_offset = 1;
    ui_.ExpectModal<frmAgeing>("frmAgeing", [&](frmAgeing& f) {
        // No Update is needed first: loading the form has already filled the list for all
        // customers.
        User::Key(f, ui::vbKeyF5);
        User::Key(f, ui::vbKeyEscape);
    });
    frmAgeing f;
    f.Show(ui::vbModal);
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const print::Document& doc = printers_.Printed[0];
    EXPECT_EQ(doc.Title, "Ageing Report");
    // 2 x (3 + 30 + 1) + 2 = 70 lines: 56 on the first page, 14 on the second.
    ASSERT_EQ(doc.Pages.size(), 2u);
    std::vector<const print::Text*> first = print::TextsOf(doc.Pages[0]);
    ASSERT_GE(first.size(), 7u);
    EXPECT_EQ(first[0]->Value, " ");
    EXPECT_EQ(first[1]->Value, "My Shop");
    EXPECT_EQ(first[2]->Value, "Ageing Report - On Account W.O.'s");
    EXPECT_EQ(first[3]->Value, "12/16/2026");
    EXPECT_EQ(first[4]->Value, "Page 1");
    EXPECT_EQ(first[5]->Value, " ");
    EXPECT_EQ(first[6]->Value, "Matching: All through 12/16/2026");
    for (const print::Page& page : doc.Pages)
        for (const print::Text* t : print::TextsOf(page)) {
            // Totals lines begin with a run of blanks, 18 for a customer and 12 for the grand
            // totals, so four blanks pick them out while the single-blank lines match neither
            // test.
            if (t->Value.starts_with("DOE,PAT") || t->Value.starts_with("ROE,PAT") || t->Value.starts_with("    ")) {
                EXPECT_TRUE(t->Font->Bold) << t->Value;
            }
            // The order numbers here are small enough to start with 0000 once written in six
            // digits.
            if (t->Value.starts_with("W.O.#") || t->Value.starts_with("0000")) {
                EXPECT_FALSE(t->Font->Bold) << t->Value;
            }
        }
    std::vector<const print::Text*> second = print::TextsOf(doc.Pages[1]);
    ASSERT_GE(second.size(), 8u);
    EXPECT_EQ(second[4]->Value, "Page 2");
    // Index 6 is the "Matching" line, as on the first page, so index 7 is the first text after it.
    EXPECT_EQ(second[7]->Value, " ");   // a new page's heading ends with one more blank line
    f.Unload();
}

} // namespace
} // namespace receivables
