// receivables/frmVavozStatements_test.cpp -- the statements window and the printed
// statement: the list, the checks of Print, both layouts read back by row and column, a
// statement longer than a page, and a customer the customer file does not hold.
#include "receivables/frmVavozStatements.h"

#include <algorithm>

#include "common/Amounts.h"
#include "common/PrintUtil.h"
#include "platform/print/Document.h"
#include "receivables/RcvTestShop.h"
#include "receivables/ReportText.h"
#include "stores/WoFile.h"

namespace receivables {
namespace {

using ui::User;
using WorkOrders::CurrWo;

// The row holding `text`, from `from` on; -1 when none does.
int RowOf(const std::vector<std::string>& rows, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(rows.size()); ++i)
        if (rows[static_cast<size_t>(i)].find(text) != std::string::npos) return i;
    return -1;
}

int Count(const std::vector<std::string>& rows, const std::string& text) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                          [&](const std::string& r) { return r.find(text) != std::string::npos; }));
}

class StatementsTest : public test::RcvShopTest {
protected:
    void SetUp() override {
        RcvShopTest::SetUp();
        ann_ = AddCustomer("BAKER", "ANN", "4 Elm Street", "555-0101");
        lee_ = AddCustomer("ADAMS", "LEE", "9 Oak Lane", "555-0202");
        // Other steps read the system record again: it goes on file.
        const int fp = common::GetSysRec(true);
        common::SysRec.company_name = "My Shop";
        common::SysRec.company_address = "12 Garage Road";
        common::SysRec.company_city = "Springfield";
        common::SysRec.company_state = "IL";
        common::SysRec.company_zip = "62701";
        common::SysRec.company_phone1 = "555-0100";
        common::SysRec.company_phone2 = "";
        common::SysRec.vavoz_terms = "Net 30";
        common::SysRec.lines_from_tof = 0;
        common::SysRec.use_pre_printed_forms = 'N';
        common::PutSysRec(fp);
        common::ShopPrinters[common::InvoiceSlot] = {1, "Invoice", false};
    }

    // Prints the statements of the lines chosen with this pay-by date and comment.
    void PrintChosen(const std::vector<int>& lines, const std::string& payBy = "01/15/2027") {
        ui_.ExpectModal<frmVavozStatements>("frmVavozStatements", [&](frmVavozStatements& f) {
            for (int i : lines) User::Pick(f.List1, i);
            User::Retype(f.txtDate3, payBy);
            User::Retype(f.txtComment, "  Thank you  ");
            User::Key(f, ui::vbKeyF5);
            User::Key(f, ui::vbKeyEscape);
        });
        frmVavozStatements f;
        f.Show(ui::vbModal);
        f.Unload();
    }

    int32_t ann_ = 0, lee_ = 0;
};

TEST_F(StatementsTest, ListsEachCustomerOnceWithCountAndBalanceInNameOrder) {
    FileOnAcct({.Customer = ann_, .Last = "BAKER", .Total = 10000, .Closed = test::Day(2026, 11, 1)});
    FileOnAcct({.Customer = lee_, .Last = "ADAMS", .Total = 2500, .Closed = test::Day(2026, 11, 20)});
    FileOnAcct({.Customer = ann_, .Last = "BAKER", .Total = -1500, .Closed = test::Day(2026, 12, 1)});
    ui_.ExpectModal<frmVavozStatements>("frmVavozStatements", [&](frmVavozStatements& f) {
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_EQ(f.List1.List(0), LeftIn("ADAMS,PAT (" + common::SixDigits(lee_) + ")", 48) + "  1" + RightIn("25.00", 14));
        EXPECT_EQ(f.List1.List(1), LeftIn("BAKER,PAT (" + common::SixDigits(ann_) + ")", 48) + "  2" + RightIn("85.00", 14));
        EXPECT_EQ(f.List1.List(1).size(), 65u);
        EXPECT_EQ(f.List1.ItemData(1), ann_);
        EXPECT_EQ(f.txtDate2.Text(), "12/16/2026");
        ASSERT_EQ(f.Combo1.ListCount(), 3);
        EXPECT_EQ(f.Combo1.List(0), " All");

        // A range that leaves out the first order; then one customer alone.
        User::Retype(f.txtDate1, "11/15/2026");
        User::Key(f, ui::vbKeyF10);
        ASSERT_EQ(f.List1.ListCount(), 2);
        EXPECT_TRUE(f.List1.List(1).ends_with("  1" + RightIn("-15.00", 14)));
        User::Pick(f.Combo1, 1);
        User::Click(f.cmdUpdate);
        ASSERT_EQ(f.List1.ListCount(), 1);
        EXPECT_EQ(f.List1.ItemData(0), lee_);
        // An end before the start lists nothing.
        User::Retype(f.txtDate2, "11/01/2026");
        User::Pick(f.Combo1, 0);
        User::Click(f.cmdUpdate);
        EXPECT_EQ(f.List1.ListCount(), 0);

        // F10 with a box never left: its message, nothing rebuilt.
        User::Retype(f.txtDate2, "12/16/2026");
        User::Click(f.cmdUpdate);
        f.txtDate1.SetText("31/31/2026");
        ui_.ExpectMsgBox("The Start Date is invalid.", ui::vbOK);
        User::Key(f, ui::vbKeyF10);
        EXPECT_EQ(ui_.Messages().back().Title, "Vavoz Statements");
        EXPECT_EQ(f.List1.ListCount(), 2);
        f.txtDate1.SetText("");

        // Print's checks.
        ui_.ExpectMsgBox("The Pay By Date is required.", ui::vbOK);
        User::Key(f, ui::vbKeyF5);
        EXPECT_EQ(ui_.Messages().back().Title, "Print Vavoz Statements");
        User::Retype(f.txtDate3, "01/15/2027");
        ui_.ExpectMsgBox("No statements have been selected to print.", ui::vbOK);
        User::Key(f, ui::vbKeyF5);
        User::Key(f, 'A', ui::vbCtrlMask);
        EXPECT_EQ(f.List1.SelCount(), 2);
        User::Key(f, 'D', ui::vbCtrlMask);
        EXPECT_EQ(f.List1.SelCount(), 0);
        User::Key(f, ui::vbKeyEscape);
    });
    frmVavozStatements f;
    f.Show(ui::vbModal);
    f.Unload();
    EXPECT_TRUE(printers_.Printed.empty());
}

// The window prints from the orders it read with its list while its range stands and the
// index is as it was read: an order another station filed since, or a range typed without
// Update, is on the next statement printed.
TEST_F(StatementsTest, EachStatementPrintsTheOrdersAsTheyStandWhenItIsPrinted) {
    const int32_t first = FileOnAcct({.Customer = ann_, .Last = "BAKER", .Total = 10000, .Closed = test::Day(2026, 11, 1)});
    FileOnAcct({.Customer = lee_, .Last = "ADAMS", .Total = 2500, .Closed = test::Day(2026, 11, 20)});
    int32_t later = 0;
    ui_.ExpectModal<frmVavozStatements>("frmVavozStatements", [&](frmVavozStatements& f) {
        User::Retype(f.txtDate3, "01/15/2027");
        User::Pick(f.List1, 1);   // BAKER
        User::Key(f, ui::vbKeyF5);
        later = FileOnAcct({.Customer = ann_, .Last = "BAKER", .Total = 4400, .Closed = test::Day(2026, 12, 1)});
        EXPECT_TRUE(f.List1.List(1).ends_with("  1" + RightIn("100.00", 14))) << "the list as it was read";
        User::Key(f, ui::vbKeyF5);
        User::Retype(f.txtDate1, "11/15/2026");
        User::Key(f, ui::vbKeyF5);
        User::Key(f, ui::vbKeyEscape);
    });
    frmVavozStatements f;
    f.Show(ui::vbModal);
    f.Unload();
    ASSERT_EQ(printers_.Printed.size(), 3u);
    const auto rows = [&](size_t k) { return print::CharacterGrid(printers_.Printed[k].Pages.at(0)); };
    const std::string firstNo = common::SixDigits(first) + "  ON ACCT", laterNo = common::SixDigits(later) + "  ON ACCT";
    EXPECT_NE(RowOf(rows(0), firstNo), -1);
    EXPECT_EQ(RowOf(rows(0), laterNo), -1);
    EXPECT_NE(RowOf(rows(1), firstNo), -1);
    EXPECT_NE(RowOf(rows(1), laterNo), -1) << "an order filed since the list was read";
    EXPECT_EQ(RowOf(rows(2), firstNo), -1) << "the range typed, not the range of the list";
    EXPECT_NE(RowOf(rows(2), laterNo), -1);

    // Opened again on the range it kept; Update lists what the statements print: the order
    // filed since.
    ui_.ExpectModal<frmVavozStatements>("frmVavozStatements", [&](frmVavozStatements& f) {
        ASSERT_EQ(f.txtDate1.Text(), "11/15/2026");
        EXPECT_TRUE(f.List1.List(1).ends_with("  1" + RightIn("44.00", 14)));
        FileOnAcct({.Customer = ann_, .Last = "BAKER", .Total = 600, .Closed = test::Day(2026, 12, 2)});
        User::Key(f, ui::vbKeyF10);
        EXPECT_TRUE(f.List1.List(1).ends_with("  2" + RightIn("50.00", 14)));
        User::Key(f, ui::vbKeyEscape);
    });
    f.Show(ui::vbModal);
    f.Unload();
}

TEST_F(StatementsTest, APlainStatementByRowAndColumn) {
    FileOnAcct({.Customer = lee_, .Last = "ADAMS", .Total = 9000, .Closed = test::Day(2026, 11, 20)});
    const int32_t paid = FileOnAcct({.Customer = ann_, .Last = "BAKER", .Total = 12000, .Closed = test::Day(2026, 11, 2)});
    PrintChosen({1});   // BAKER
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const print::Document& doc = printers_.Printed[0];
    EXPECT_EQ(doc.Title, "Statement " + common::SixDigits(ann_) + " BAKER");   // its file's name on the PDF printer
    ASSERT_EQ(doc.Pages.size(), 1u);
    const std::vector<std::string> rows = print::CharacterGrid(doc.Pages[0]);
    const int H = static_cast<int>(rows.size());

    EXPECT_EQ(rows[0].find("My Shop"), 1u);
    EXPECT_NE(RowOf(rows, "12 Garage Road"), -1);
    EXPECT_NE(RowOf(rows, "Springfield, IL 62701"), -1);
    EXPECT_NE(RowOf(rows, "555-0100"), -1);
    const int name = RowOf(rows, "ANN BAKER");
    ASSERT_NE(name, -1);
    EXPECT_NE(RowOf(rows, common::SixDigits(ann_), name), -1);
    EXPECT_NE(RowOf(rows, "4 Elm Street"), -1);
    EXPECT_NE(RowOf(rows, "555-0101"), -1);
    EXPECT_EQ(RowOf(rows, "ADAMS"), -1);   // no other customer's order or name

    const int head = RowOf(rows, "W.O.#");
    ASSERT_GT(head, name);
    EXPECT_EQ(rows[static_cast<size_t>(head)],
              " W.O.#   Status       Open Date   Close Date  " + std::string(39, ' ') + "   Balance");
    EXPECT_EQ(rows[static_cast<size_t>(head) + 1],
              " " + common::SixDigits(paid) + "  ON ACCT      12/16/2026  11/02/2026  " + std::string(39, ' ') + "    120.00");
    // The Balance column ends inside the boxes' right edge, as the totals do.
    const size_t frame = rows[static_cast<size_t>(H - 2)].rfind('|');
    ASSERT_NE(frame, std::string::npos);
    for (int row : {head, head + 1, H - 2}) EXPECT_LT(rows[static_cast<size_t>(row)].find_last_not_of(" |"), frame) << row;
    EXPECT_EQ(rows[static_cast<size_t>(head) + 2], "");
    const int terms = RowOf(rows, "Please pay by: 01/15/2027");
    EXPECT_EQ(rows[static_cast<size_t>(terms)], " Please pay by: 01/15/2027");
    EXPECT_EQ(rows[static_cast<size_t>(terms) + 1], " Terms: Net 30");
    EXPECT_EQ(rows[static_cast<size_t>(terms) + 2], " Comment: Thank you");
    EXPECT_NE(rows[static_cast<size_t>(H - 3)].find("     Labor       Parts      Sublet       Waste         Tax"),
              std::string::npos);
    // Inside the box's left edge.
    EXPECT_EQ(rows[static_cast<size_t>(H - 2)].substr(0, 2 + 10 + 12), " |      0.00      120.00");
    EXPECT_NE(rows[static_cast<size_t>(H - 2)].find("        120.00        120.00"), std::string::npos);
}

TEST_F(StatementsTest, PaymentsPrintAndPrePrintedFormsLeaveOutHeadingLabelsAndBoxes) {
    // A paid slot prints its own line; an empty slot prints none.
    const int32_t n = FileOnAcct({.Customer = ann_, .Last = "BAKER", .Total = 1500, .UsedSlots = 2});
    common::SysRec.use_pre_printed_forms = 'Y';
    common::SysRec.lines_from_tof = 2;
    PrintChosen({0});
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const std::vector<std::string> rows = print::CharacterGrid(printers_.Printed[0].Pages.at(0));
    const int H = static_cast<int>(rows.size());
    EXPECT_EQ(RowOf(rows, "My Shop"), -1);
    EXPECT_EQ(RowOf(rows, "Name"), -1);
    EXPECT_EQ(RowOf(rows, "Labor"), -1);
    EXPECT_EQ(RowOf(rows, "+"), -1);   // no box corners
    const int order = RowOf(rows, common::SixDigits(n) + "  ON ACCT");
    ASSERT_NE(order, -1);
    EXPECT_EQ(Count(rows, "Payment of      1.00 received on 11/01/2026"), 2);
    EXPECT_TRUE(rows[static_cast<size_t>(order)].ends_with("     13.00"));
    // One line of amounts at H - 8: labor, parts, sublet and waste, tax, balance.
    EXPECT_EQ(rows[static_cast<size_t>(H - 8)],
              " " + RightIn("0.00", 20) + RightIn("15.00", 22) + RightIn("0.00", 19) + RightIn("0.00", 14) +
                  RightIn("13.00", 19));
}

TEST_F(StatementsTest, ALongStatementGoesOnUnderItsHeadingAndAnUnknownCustomerShowsNoAddress) {
    for (int i = 0; i < 40; ++i)
        FileOnAcct({.Customer = ann_, .Last = "BAKER", .Total = 1000 + i, .Closed = test::Day(2026, 11, 1 + i % 28)});
    FileOnAcct({.Customer = 7777, .Last = "ZED", .Total = 2000});
    PrintChosen({0, 1});   // BAKER, then ZED
    ASSERT_EQ(printers_.Printed.size(), 2u);
    const print::Document& longOne = printers_.Printed[0];
    ASSERT_GE(longOne.Pages.size(), 2u);
    int orders = 0;
    for (size_t p = 0; p < longOne.Pages.size(); ++p) {
        SCOPED_TRACE(p);
        const std::vector<std::string> rows = print::CharacterGrid(longOne.Pages[p]);
        const int H = static_cast<int>(rows.size());
        EXPECT_NE(RowOf(rows, "My Shop"), -1);
        EXPECT_NE(RowOf(rows, "ANN BAKER"), -1);
        EXPECT_EQ(Count(rows, "W.O.#"), 1);
        orders += Count(rows, "ON ACCT");
        // Nothing of the table reaches into the terms and the totals.
        for (int r = H - 6; r < H; ++r)
            EXPECT_EQ(rows[static_cast<size_t>(r)].find("ON ACCT"), std::string::npos) << r;
        const bool last = p + 1 == longOne.Pages.size();
        EXPECT_EQ(RowOf(rows, "Please pay by:") != -1, last);
        EXPECT_EQ(rows[static_cast<size_t>(H - 3)].find("Balance") != std::string::npos, last);
    }
    EXPECT_EQ(orders, 40);

    const std::vector<std::string> rows = print::CharacterGrid(printers_.Printed[1].Pages.at(0));
    ASSERT_EQ(printers_.Printed[1].Pages.size(), 1u);
    EXPECT_NE(RowOf(rows, "007777"), -1);
    EXPECT_EQ(RowOf(rows, "BAKER"), -1);
    EXPECT_EQ(RowOf(rows, "4 Elm Street"), -1);
    EXPECT_EQ(RowOf(rows, "555-0101"), -1);
    EXPECT_NE(RowOf(rows, "     20.00"), -1);
}

// Each column of the totals is the sum of its own slots over the customer's orders: the
// sublet column holds the non-taxable sublets (the late charges), the waste column the
// non-taxable waste; every slot holds a figure of its own, summed by hand.
TEST_F(StatementsTest, EachTotalsColumnSumsItsOwnSlots) {
    const auto fileWith = [&](std::array<int32_t, 8> subtotal, int32_t tax, int usedSlots) {
        FileOnAcct({.Customer = ann_, .Last = "BAKER", .Total = 100, .UsedSlots = usedSlots});
        ASSERT_TRUE(WorkOrders::GetNewWoRec(CurrWo.WorkorderNumber, "test", true));
        // The lines behind the sublet and waste slots, as the work file sums them.
        using Line = WorkOrders::WoExtraLine;
        CurrWo.Sublets = {Line{"TOWING", "", 0, subtotal[2], "", "Y"}, Line{"LATE CHARGE", "", 0, subtotal[4], "", "N"},
                          Line{"done", "", 0, 0, "", ""}};
        CurrWo.Waste = {Line{"SHOP", "", 0, subtotal[3], "", "Y"}, Line{"EPA", "", 0, subtotal[5], "", "N"},
                        Line{"done", "", 0, 0, "", ""}};
        CurrWo.Totals.Subtotal = subtotal;
        CurrWo.Totals.WorkorderTax = tax;
        int32_t total = tax;
        for (int32_t s : subtotal) total += s;
        CurrWo.Totals.WorkorderTotal = total;
        CurrWo.Balance = total - 100 * usedSlots;
        WorkOrders::SaveWo();
        WorkOrders::UpdateActiveWoTag();
    };
    //        parts  labor  sublet waste  late  n-t waste
    fileWith({1000, 2000, 300, 40, 500, 6, 0, 0}, 77, 0);    // total 39.23
    fileWith({10, 1, 0, 0, 1500, 0, 0, 0}, 3, 1);            // total 15.14, 1.00 paid
    PrintChosen({0});
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const std::vector<std::string> rows = print::CharacterGrid(printers_.Printed[0].Pages.at(0));
    const size_t H = rows.size();
    EXPECT_EQ(rows[H - 2].substr(0, 2 + 10 + 12 * 4 + 14 * 2),
              " |" + RightIn("20.01", 10) + RightIn("10.10", 12) + RightIn("23.00", 12) + RightIn("0.46", 12) +
                  RightIn("0.80", 12) + RightIn("54.37", 14) + RightIn("53.37", 14));
}

} // namespace
} // namespace receivables
