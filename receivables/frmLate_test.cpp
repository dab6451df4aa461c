// receivables/frmLate_test.cpp -- late charges: the charge and its rounding, the cutoff,
// the report lines, the orders posted (and printed) by a scripted operator, and a customer
// the customer file does not hold.
#include "receivables/frmLate.h"

#include "common/Amounts.h"
#include "common/PrintUtil.h"
#include "platform/basic/Strings.h"
#include "platform/print/Document.h"
#include "platform/settings/Settings.h"
#include "receivables/RcvTestShop.h"
#include "receivables/ReportText.h"
#include "stores/WoFigures.h"

namespace receivables {
namespace {

using ui::User;

// Checks the charge and net-days functions alone, then the window through a scripted operator. The
// window tests share a fixture that puts a rate of 15000 on file and turns printing off. Each of
// them files orders on account, queues its script with ExpectModal and then calls Show, which
// plays the script, so the script must be queued first. What Apply did is then read from Posted(),
// from the stored order and, in the last test, from the captured printer pages. Amounts are whole
// cents, and lateness is counted back from a fixed today of 12/16/2026.
TEST(LateChargeTest, ChargesRoundHalfCentsToTheEvenCent) {
    struct Case {
        int64_t Balance;
        int32_t Percent;
        int64_t Charge;
    };
    // The charge is balance times rate over 1,000,000, so 15000 is 1.5 percent. 100 cents earn
    // 1.5, which goes up to 2, while 300 earn 4.5, which goes down to 4; 12345 earns 185.175 and
    // is no tie. Zero and credit balances earn nothing. The last balance times the rate is 1.5e14,
    // which needs 64-bit arithmetic.
    for (const Case& c : {Case{100, 15000, 2}, Case{300, 15000, 4}, Case{500, 15000, 8}, Case{700, 15000, 10},
                          Case{12345, 15000, 185}, Case{0, 15000, 0}, Case{-5000, 15000, 0},
                          Case{10000000000, 15000, 150000000}}) {
        SCOPED_TRACE(c.Balance);
        EXPECT_EQ(LateCharge(c.Balance, c.Percent), c.Charge);
    }
}

TEST(LateChargeTest, NetDaysReadAsWholeNumbersAndBlankIsThirty) {
    struct Case {
        const char* Text;
        bool Valid;
        int32_t Days;
    };
    // Fractions round half to even, so 2.5 gives 2 and 3.5 gives 4. Blanks count as empty, and a
    // negative number is accepted. Trailing letters, exponent notation and a count as large as
    // 999999999 are refused.
    for (const Case& c : {Case{"", true, 30}, Case{"  ", true, 30}, Case{"45", true, 45}, Case{"2.5", true, 2},
                          Case{"3.5", true, 4}, Case{"-5", true, -5}, Case{"0", true, 0}, Case{"abc", false, 0},
                          Case{"30x", false, 0}, Case{"1e9", false, 0}, Case{"999999999", false, 0}}) {
        SCOPED_TRACE(c.Text);
        int32_t days = 0;
        EXPECT_EQ(NetDaysOf(c.Text, days), c.Valid);
        // The days are compared only for accepted text; what a refused text leaves in the variable
        // is not part of the contract tested here.
        if (c.Valid) {
            EXPECT_EQ(days, c.Days);
        }
    }
}

class LateWindowTest : public test::RcvShopTest {
protected:
    void SetUp() override {
        RcvShopTest::SetUp();
        // Other steps read the system record again: it goes on file.
        const int fp = common::GetSysRec(true);
        // The rate is set between the read and the write, so the record in memory and the one on
        // file agree. A later reread of the file then still finds 1.5 percent.
        common::SysRec.vavoz_late_charge_percent = 15000;
        common::PutSysRec(fp);
        // Printing is off by default here, so only a test that turns it on has to set up a
        // printer.
        settings::SaveSetting("Quorlix", "Settings", "frmLatePrint", "0");
    }

    static std::vector<std::string> Lines(const frmLate& f) {
        std::vector<std::string> lines;
        for (int i = 0; i < f.List1.ListCount(); ++i) lines.push_back(f.List1.List(i));
        return lines;
    }
};

// Today is 12/16/2026; under 30 net days the cutoff is 11/16/2026.
TEST_F(LateWindowTest, ListsOrdersClosedBeforeTheCutoffWithTheirCharges) {
    const int32_t ann = AddCustomer("BAKER", "ANN", "", "555-0101");
    // Closed one day before the cutoff, this order is just late; the next one, closed on the
    // cutoff itself, is not.
    const int32_t a = FileOnAcct({.Customer = ann, .Last = "BAKER", .Total = 300, .Closed = test::Day(2026, 11, 15)});
    FileOnAcct({.Customer = ann, .Last = "BAKER", .Total = 900, .Closed = test::Day(2026, 11, 16)});   // not late
    const int32_t b = FileOnAcct({.Customer = ann, .Last = "BAKER", .Total = 500, .Closed = test::Day(2026, 10, 1)});
    ui_.ExpectModal<frmLate>("frmLate", [&](frmLate& f) {
        EXPECT_EQ(f.txtNetDays.Text(), "30");
        ASSERT_EQ(f.Combo1.ListCount(), 2);
        EXPECT_EQ(f.Combo1.List(0), " All");
        EXPECT_EQ(f.Combo1.List(1), "BAKER,PAT");
        // The due date is the closing date plus the net days: 11/15 plus 30 is 12/15. 3.00 earns
        // 4.5 cents, shown as 0.04, and 5.00 earns 7.5 cents, shown as 0.08; the total adds the
        // rounded charges to 0.12. The name shown is PAT although the customer was added as ANN.
        const std::vector<std::string> want = {
            "",
            "BAKER,PAT                 555-0101    ",
            "W.O.#  W.O. Date  Due Date    Current    Late",
            common::SixDigits(a) + " 11/15/2026 12/15/2026     3.00    0.04",
            common::SixDigits(b) + " 10/01/2026 10/31/2026     5.00    0.08",
            "                  Total Late     8.00    0.12",
        };
        EXPECT_EQ(Lines(f), want);
        // Row 3 is the first order row and carries 0, while the total row carries -1, so a row
        // that stands for no order can be told apart.
        EXPECT_EQ(f.List1.ItemData(3), 0);
        EXPECT_EQ(f.List1.ItemData(5), -1);

        // One day more of net days and the first is no longer late; 0 takes in the other.
        User::Retype(f.txtNetDays, "31");
        User::Click(f.cmdView);
        // Four rows frame one customer's orders (blank, name, heading, total), so 5 rows mean one
        // late order and 7 mean three.
        EXPECT_EQ(f.List1.ListCount(), 5);
        User::Retype(f.txtNetDays, "0");
        User::Click(f.cmdView);
        EXPECT_EQ(f.List1.ListCount(), 7);
        User::Retype(f.txtNetDays, "");
        User::Click(f.cmdView);
        // View writes the default back into the blank box, so the operator sees the days that were
        // used.
        EXPECT_EQ(f.txtNetDays.Text(), "30");

        f.txtNetDays.SetText("soon");
        ui_.ExpectMsgBox("Net Days must be numeric or blank", ui::vbOK);
        User::Click(f.cmdView);
        EXPECT_EQ(ui_.Messages().back().Title, "Generate Late Charges");
        // A readable number goes back in before Escape, and it is this 30 that is looked for in
        // the settings after Unload.
        f.txtNetDays.SetText("30");
        User::Key(f, ui::vbKeyEscape);
    });
    frmLate f;
    f.Show(ui::vbModal);
    f.Unload();
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmLateNetDays", ""), "30");
}

// The stored 30 days make no one late at the opening; 20 typed and View list the order
// closed 25 days ago under " All", its customer joins the choice, and Apply posts it.
TEST_F(LateWindowTest, FewerNetDaysListAndPostTheCustomersTheyMakeLate) {
    const int32_t ann = AddCustomer("BAKER", "ANN", "", "555-0101");
    const int32_t a = FileOnAcct({.Customer = ann, .Last = "BAKER", .Total = 10000, .Closed = test::Day(2026, 11, 21)});
    // Taken before the script runs: this is the number the first posted order will get.
    const int32_t first = common::SysRec.next_workorder_number;
    frmLate f;
    ui_.ExpectModal<frmLate>("frmLate", [&](frmLate& w) {
        EXPECT_EQ(w.Combo1.ListCount(), 1);
        EXPECT_EQ(w.List1.ListCount(), 0);
        User::Retype(w.txtNetDays, "20");
        User::Click(w.cmdView);
        ASSERT_EQ(w.Combo1.ListCount(), 2);
        EXPECT_EQ(w.Combo1.List(1), "BAKER,PAT");
        // Adding the customer to the choice leaves " All" selected, so the list is not narrowed by
        // it.
        EXPECT_EQ(w.Combo1.ListIndex(), 0);
        EXPECT_EQ(Lines(w), (std::vector<std::string>{
                                "", "BAKER,PAT                 555-0101    ",
                                "W.O.#  W.O. Date  Due Date    Current    Late",
                                common::SixDigits(a) + " 11/21/2026 12/11/2026   100.00    1.50",
                                "                  Total Late   100.00    1.50"}));
        // Viewed again: the customer is offered once.
        User::Click(w.cmdView);
        EXPECT_EQ(w.Combo1.ListCount(), 2);
        ui_.ExpectMsgBox(ui::vbYes);
        User::Click(w.cmdApply);
        User::Key(w, ui::vbKeyEscape);
    });
    f.Show(ui::vbModal);
    EXPECT_EQ(f.Posted().Orders, std::vector<int32_t>{first});
    f.Unload();
    const Stored s = Read(first);
    ASSERT_TRUE(s.Open);
    // 1.5 percent of 100.00, in cents.
    EXPECT_EQ(s.Wo.Totals.WorkorderTotal, 150);
}

TEST_F(LateWindowTest, ApplyPostsOneOrderOnAccountPerCustomerAndSkipsOneWithoutARecord) {
    const int32_t ann = AddCustomer("BAKER", "ANN");
    const int32_t a1 = FileOnAcct({.Customer = ann, .Last = "BAKER", .Total = 10000, .Closed = test::Day(2026, 10, 1)});
    // A credit of 5.00 on the same customer shows that a late order which earns nothing still gets
    // its own line on the posted order.
    const int32_t a2 = FileOnAcct({.Customer = ann, .Last = "BAKER", .Total = -500, .Closed = test::Day(2026, 10, 2)});
    // No customer 9999 was added, so this late order belongs to someone the customer file cannot
    // supply.
    FileOnAcct({.Customer = 9999, .Last = "GHOST", .Total = 4000, .Closed = test::Day(2026, 10, 3)});
    settings::SaveSetting("Quorlix", "Settings", "frmLatePrint", "1");
    common::ShopPrinters[common::InvoiceSlot] = {1, "Invoice", false};
    testsupport::WriteFileBytes(Path("disclaim.txt"), "Payment is due when the work is done.\r\n");
    const int32_t first = common::SysRec.next_workorder_number;
    frmLate f;
    ui_.ExpectModal<frmLate>("frmLate", [&](frmLate& w) {
        EXPECT_EQ(w.Check1.Value(), ui::vbChecked);
        // Refusing the question must leave no trace: nothing posted, and Apply still enabled for
        // another try.
        ui_.ExpectMsgBox("This action can not be easily undone.\r\n\r\nAre you sure you wish to continue?", ui::vbNo);
        User::Click(w.cmdApply);
        EXPECT_TRUE(w.Posted().Orders.empty());
        EXPECT_TRUE(w.cmdApply.Enabled);
        // The answers are queued in the order the boxes appear: first the question, then the
        // notice about the skipped customer.
        ui_.ExpectMsgBox(ui::vbYes);
        ui_.ExpectMsgBox(ui::vbOK);   // the customer without a record
        User::Click(w.cmdApply);
        // Posted once: Apply waits for the next View, which lists what is late now.
        EXPECT_FALSE(w.cmdApply.Enabled);
        User::Click(w.cmdView);
        EXPECT_TRUE(w.cmdApply.Enabled);

        User::Key(w, ui::vbKeyEscape);
    });
    f.Show(ui::vbModal);
    // The checks below read this order by number, so the test stops here if the posting differs.
    ASSERT_EQ(f.Posted().Orders, std::vector<int32_t>{first});
    EXPECT_EQ(f.Posted().Skipped, std::vector<std::string>{"GHOST,PAT (009999)"});
    EXPECT_NE(ui_.Messages().back().Prompt.find("GHOST,PAT (009999)"), std::string::npos);
    // The skipped customer took no number.
    EXPECT_EQ(common::SysRec.next_workorder_number, first + 1);
    f.Unload();

    const Stored s = Read(first);
    ASSERT_TRUE(s.Open);
    EXPECT_EQ(s.Wo.Status, "ON ACCT");
    EXPECT_EQ(s.Wo.Type, "Sales");
    EXPECT_EQ(s.Wo.Customer.CustomerNumber, ann);
    EXPECT_EQ(s.Wo.Customer.Lastname, "BAKER");
    // The charge order is closed on the day it is posted, so its own net days run from today.
    EXPECT_EQ(s.Wo.Totals.Date[WorkOrders::DateClosed], test::Day(2026, 12, 16));
    ASSERT_EQ(WorkOrders::ListEnd(s.Wo.Sublets), 2u);
    EXPECT_EQ(basic::Trim(s.Wo.Sublets[0].Vendor), "LATE CHARGE");
    EXPECT_EQ(s.Wo.Sublets[0].Price, 150);
    EXPECT_EQ(s.Wo.Sublets[0].Taxable, "N");
    EXPECT_EQ(s.Wo.Sublets[0].Description,
              "Late Charge for workorder " + common::SixDigits(a1) + "\tPast due since : 10/31/2026");
    EXPECT_EQ(s.Wo.Sublets[1].Price, 0);   // a credit balance earns nothing, but is listed
    EXPECT_EQ(s.Wo.Sublets[1].Description,
              "Late Charge for workorder " + common::SixDigits(a2) + "\tPast due since : 11/01/2026");
    // The line is marked not taxable, so its 150 cents land in the non-taxable sublet subtotal and
    // the order total equals it with no tax.
    EXPECT_EQ(s.Wo.Totals.Subtotal[WorkOrders::CatNonTaxSublet], 150);
    EXPECT_EQ(s.Wo.Totals.WorkorderTotal, 150);
    EXPECT_EQ(s.Wo.Totals.WorkorderTax, 0);
    EXPECT_EQ(s.Tag.Status, WorkOrders::StatusOnAcct);
    EXPECT_EQ(WorkOrders::GetWoBalance(s.Tag), 150);

    // Printed unasked on the Invoice printer.
    ASSERT_EQ(printers_.Printed.size(), 1u);
    EXPECT_EQ(printers_.Printed[0].DeviceName, "Invoice");
    std::string text;
    for (const print::Page& p : printers_.Printed[0].Pages) text += print::PageText(p);
    EXPECT_NE(text.find("Late Charge for workorder " + common::SixDigits(a1)), std::string::npos) << text;
    EXPECT_NE(text.find(common::SixDigits(first)), std::string::npos);
}

} // namespace
} // namespace receivables
