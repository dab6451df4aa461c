// customers/reports/frmCustTotals_test.cpp -- which paid orders count, the detail and the
// summary report of a fixture year against hand-computed figures, paging, printing and the
// double-click.
#include "customers/reports/frmCustTotals.h"

#include "customers/reports/ReportsTestFixture.h"
#include "platform/print/Document.h"
#include "stores/WorkOrders.h"

namespace customers::test {
namespace {

using namespace WorkOrders;
using ui::User;

// Column k (from 0) of a detail line, at the positions the report's layout gives.
std::string Col(const std::string& line, int k) {
    // Starts count from 1, each being the previous start plus its width plus one space: 84 + 7 + 1
    // = 92. The table stands apart from the report's own widths, so a layout change must be made
    // in both.
    static const int start[] = {1, 12, 19, 21, 30, 39, 48, 57, 66, 75, 84, 92, 101, 110, 119};
    static const int width[] = {10, 6, 1, 8, 8, 8, 8, 8, 8, 8, 7, 8, 8, 8, 8};
    return line.substr(static_cast<size_t>(start[k] - 1), static_cast<size_t>(width[k]));
}

// Starts each test with a company name for the title line and two customers, Adams and Baker, who
// fill the selection list.
class CustTotalsTest : public ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        const int fp = common::GetSysRec(true);
        common::SysRec.company_name = "MAIN ST GARAGE";
        common::PutSysRec(fp);
        adams = AddCustomer("ADAMS", "PAT");
        baker = AddCustomer("BAKER", "BO");
    }
    // Fields not set here keep the record's defaults. The payment method is not the split one, so
    // Counts goes by the paid date passed in.
    ArchWoTagRec Tag(int32_t wo, int32_t customer, const char* name, uint8_t status, int32_t paid) {
        ArchWoTagRec t;
        t.WorkorderNumber = wo;
        t.CustomerNumber = customer;
        t.CustomerName = name;
        t.Status = status;
        t.Totals.Date[DatePaid] = paid;
        t.Totals.PaymentMethod = 2;
        return t;
    }
    // The fixture year 2025: two paid orders of Adams in it, one just after it, one closed;
    // two split-paid orders of Baker.
    void FixtureYear() {
        ArchWoTagRec a = Tag(2001, adams, "ADAMS,PAT", StatusPaid, Day(2025, 3, 1));
        // The costs add up to 3350, so the profit is 6800 - 350 - 3350 = 3100 cents. The third and
        // fourth entries share the Sublet column as 3.50.
        a.Totals.Cost = {1000, 2000, 300, 50, 0, 0, 0, 0};
        // The discount is 250 + 200 + 125 = 575 cents. The 500 is the credit, which has no rate
        // and shows as -5.00.
        a.Totals.Subtotal = {2500, 4000, 600, 100, 0, 0, 500, 0};
        a.Totals.Discount = {100000, 50000, 0, 0};   // 10 % parts, 5 % labor
        a.Totals.DollarDiscount = 125;
        a.Totals.WorkorderTax = 350;
        a.Totals.WorkorderTotal = 6800;
        AppendArchTag(a);
        // Paid on the last day of the range, which must still count. Its total is 2500 less a
        // discount of 25 + 2, and its profit is 2473 - 500 = 1973 cents.
        ArchWoTagRec b = Tag(2002, adams, "ADAMS,PAT", StatusPaid, Day(2025, 12, 31));
        b.Totals.Cost = {500, 0, 0, 0, 0, 0, 0, 0};
        b.Totals.Subtotal = {1000, 1500, 0, 0, 0, 0, 0, 0};
        b.Totals.Discount = {25000, 1000, 0, 0};      // 25.00 and 1.50, which rounds to 2
        b.Totals.WorkorderTotal = 2473;
        AppendArchTag(b);
        // One day past the range, so an end test that is off by one would add a row.
        AppendArchTag(Tag(2003, adams, "ADAMS,PAT", StatusPaid, Day(2026, 1, 1)));
        ArchWoTagRec closed = Tag(2004, adams, "ADAMS,PAT", StatusClosed, Day(2025, 6, 1));
        // A large amount that would stand out in the totals if an unpaid order were counted.
        closed.Totals.WorkorderTotal = 99999;
        AppendArchTag(closed);
        // The paid date lies outside the year and one split date inside it, so this order counts
        // only if the split dates decide.
        ArchWoTagRec split = Tag(2005, baker, "BAKER,BO", StatusPaid, Day(2024, 2, 2));
        split.Totals.PaymentMethod = PayMethodSplit;
        split.Totals.SplitDate[3] = Day(2025, 6, 1);
        split.TaxExempt = 1;
        split.Totals.WorkorderTax = 100;
        split.Totals.WorkorderTotal = 10000;
        AppendArchTag(split);
        // The reverse case: the paid date is inside the year but the only split date is after it,
        // so the order must stay out.
        ArchWoTagRec later = Tag(2006, baker, "BAKER,BO", StatusPaid, Day(2025, 5, 5));
        later.Totals.PaymentMethod = PayMethodSplit;
        later.Totals.SplitDate[0] = Day(2026, 3, 3);   // its other slots are empty
        later.Totals.WorkorderTotal = 5000;
        AppendArchTag(later);
    }
    // An entry that is not found records a failure but does not stop the test, and the selection
    // stays as it was.
    void Choose(frmCustTotals& w, const std::string& entry) {
        for (int i = 0; i < w.CustList.ListCount(); ++i)
            if (w.CustList.List(i) == entry) return w.CustList.SetListIndex(i);
        ADD_FAILURE() << entry;
    }
    // The script is registered before the modal Show that runs it. Each script ends by closing the
    // window with Escape or Close.
    void Run(std::function<void(frmCustTotals&)> script) {
        ui_.ExpectModal<frmCustTotals>("frmCustTotals", script);
        f.Show(ui::vbModal);
    }
    // Built together with the fixture, before SetUp has added the customers. They still appear
    // because the form fills its list on activation.
    frmCustTotals f;
    int32_t adams = 0, baker = 0;
};

TEST_F(CustTotalsTest, OneCustomersPaidOrdersOfTheYearWithHandComputedTotals) {
    FixtureYear();
    Run([this](frmCustTotals& w) {
        // Adams, Baker and the summary entry, which sorts first.
        ASSERT_EQ(w.CustList.ListCount(), 3);
        EXPECT_EQ(w.CustList.List(0), " All (WO Totals Summary Only)");
        Choose(w, "ADAMS,PAT");
        User::Retype(w.txtDateStart, "1/1/2025");
        User::Retype(w.txtDateEnd, "12/31/25");
        User::Key(w, ui::vbKeyF10);
        // The two-digit year typed above has been written out in full.
        EXPECT_EQ(w.txtDateEnd.Text(), "12/31/2025");
        // Six heading rows, two orders, a rule and the totals.
        ASSERT_EQ(w.List1.ListCount(), 10);
        EXPECT_EQ(w.List1.List(0), "MAIN ST GARAGE" + std::string(18, ' ') + std::string(12, ' ') +
                                       "Customer Sales Report" + std::string(12, ' ') + "01/01/2025 -- 12/31/2025" +
                                       std::string(7, ' ') + "Page  1");
        EXPECT_EQ(w.List1.List(1), "ADAMS,PAT");
        EXPECT_EQ(w.List1.List(2), "");
        const std::string h1 = w.List1.List(3), h2 = w.List1.List(4);
        // 112 characters of columns plus 14 separating spaces. Order lines have one more for the
        // tax mark.
        EXPECT_EQ(h1.size(), 126u);
        EXPECT_EQ(Col(h1, 10), "   Tax ");
        EXPECT_EQ(Col(h2, 1), "W.O.# ");
        EXPECT_EQ(Col(h2, 14), "  Profit");
        EXPECT_EQ(w.List1.List(5).substr(0, 20), "========== ====== = ");

        const std::string first = w.List1.List(6);
        const std::vector<std::string> want1{"03/01/2025", "002001", "P", "20.00", "10.00", "3.50", "40.00", "25.00",
                                             "7.00", "-5.75", "3.50", "-5.00", "68.00", "68.00", "31.00"};
        ASSERT_EQ(first.size(), 127u);
        for (int k = 0; k < 15; ++k) {
            const size_t width = Col(first, k).size();
            EXPECT_EQ(Col(first, k), k < 3 ? want1[k] + std::string(width - want1[k].size(), ' ') : R(want1[k], width))
                << k;
        }
        // Blank, because this order has tax and is not exempt.
        EXPECT_EQ(first[126], ' ');
        const std::string second = w.List1.List(7);
        EXPECT_EQ(Col(second, 9), R("-0.27", 8));   // 25.00 % of nothing: 0.25 + 0.02 (1.5 cents to even)
        EXPECT_EQ(Col(second, 14), R("19.73", 8));
        EXPECT_EQ(second[126], '*');                 // no tax
        EXPECT_EQ(w.List1.List(8), w.List1.List(5));
        const std::string totals = w.List1.List(9);
        // The two orders added by hand: discount 5.75 + 0.27 = 6.02, total 68.00 + 24.73 = 92.73
        // and profit 31.00 + 19.73 = 50.73.
        const std::vector<std::string> sum{"20.00", "15.00", "3.50", "55.00", "35.00", "7.00", "-6.02", "3.50",
                                           "-5.00", "92.73", "92.73", "50.73"};
        EXPECT_EQ(Col(totals, 0), "Totals    ");
        for (int k = 3; k < 15; ++k) EXPECT_EQ(Col(totals, k), R(sum[static_cast<size_t>(k - 3)], Col(totals, k).size())) << k;
        EXPECT_TRUE(w.cmdPrint.Enabled);
        EXPECT_EQ(w.cmdCancel.Caption, "Close");
        User::Key(w, ui::vbKeyEscape);
    });
}

TEST_F(CustTotalsTest, TheSummaryAddsUpEachCustomerLargestFirst) {
    FixtureYear();
    Run([this](frmCustTotals& w) {
        Choose(w, " All (WO Totals Summary Only)");
        User::Retype(w.txtDateStart, "01/01/2025");
        User::Retype(w.txtDateEnd, "12/31/2025");
        User::Click(w.cmdUpdate);
        // Five heading rows, two customers, a rule and the grand total. The tags of Adams come
        // first in the file, so Baker on top shows that the rows are sorted by amount.
        ASSERT_EQ(w.List1.ListCount(), 9);
        EXPECT_EQ(w.List1.List(1), "Summary Only");
        EXPECT_EQ(w.List1.List(3), "Customer" + std::string(24, ' ') + " " + R("Total", 12));
        EXPECT_EQ(w.List1.List(4), std::string(32, '=') + " " + std::string(12, '='));
        // Baker: only the split order paid in the year; Adams: 68.00 + 24.73.
        EXPECT_EQ(w.List1.List(5), "BAKER,BO" + std::string(24, ' ') + " " + R("100.00", 12));
        EXPECT_EQ(w.List1.List(6), "ADAMS,PAT" + std::string(23, ' ') + " " + R("92.73", 12));
        EXPECT_EQ(w.List1.List(8), "Total for 2 customers" + std::string(11, ' ') + " " + R("192.73", 12));

        // Without a start date: an empty split slot is no payment date, so order 2006 (paid
        // only in 2026) still does not count.
        User::Retype(w.txtDateStart, "");
        // Editing a date has made the shown report stale, so Print is off until the next Update.
        EXPECT_FALSE(w.cmdPrint.Enabled);
        User::Click(w.cmdUpdate);
        EXPECT_EQ(w.List1.List(5), "BAKER,BO" + std::string(24, ' ') + " " + R("100.00", 12));

        // A start after the end: the heading only, no totals.
        User::Retype(w.txtDateStart, "1/1/2026");
        User::Click(w.cmdUpdate);
        EXPECT_EQ(w.List1.ListCount(), 5);
        User::Click(w.cmdCancel);
    });
}

TEST_F(CustTotalsTest, FortyOneLinesFillAPageAndThePrintoutFollowsTheBreaks) {
    // One order more than a page holds, so the last one must land on the second page.
    for (int k = 0; k < 42; ++k) {
        ArchWoTagRec t = Tag(3000 + k, adams, "ADAMS,PAT", StatusPaid, Day(2025, 1, 1));
        t.Totals.WorkorderTotal = 100;
        AppendArchTag(t);
    }
    Run([this](frmCustTotals& w) {
        Choose(w, "ADAMS,PAT");
        User::Click(w.cmdUpdate);
        EXPECT_EQ(w.txtDateEnd.Text(), "12/24/2026");   // an empty End Date is today
        // Rows 0 to 5 are the heading, so the 41st order is at row 46. The break follows at 47,
        // the second heading takes 48 to 53, and the last order is at 54.
        EXPECT_EQ(Col(w.List1.List(46), 1), "003040");
        EXPECT_EQ(w.List1.List(47), "<page-d>");
        EXPECT_EQ(w.List1.List(48).substr(w.List1.List(48).size() - 7), "Page  2");
        EXPECT_EQ(Col(w.List1.List(54), 1), "003041");
        User::Key(w, ui::vbKeyF5);
        User::Key(w, ui::vbKeyEscape);
    });
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Document& doc = printer_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 2u);
    EXPECT_EQ(doc.Pages[0].Orientation, print::vbPRORLandscape);
    const std::vector<const print::Text*> page2 = print::TextsOf(doc.Pages[1]);
    ASSERT_FALSE(page2.empty());
    // The first text of the second page is its title, so the break marker itself was not printed.
    EXPECT_NE(page2[0]->Value.find("Page  2"), std::string::npos);
    EXPECT_TRUE(page2[0]->Font->Bold);
    EXPECT_EQ(page2[0]->Font->Size, 8);
}

TEST_F(CustTotalsTest, NoChoiceAsksAndOnlyOrderLinesOpenAnOrder) {
    FixtureYear();
    Run([this](frmCustTotals& w) {
        // The expected answer is registered first, because the click opens the message box at
        // once.
        ui_.ExpectMsgBox("Must select a customer!", ui::vbOK);
        User::Click(w.cmdUpdate);
        EXPECT_EQ(ui_.Messages().back().Title, "Customer Totals");
        Choose(w, "ADAMS,PAT");
        User::Retype(w.txtDateStart, "not a date");
        EXPECT_FALSE(User::Focus(w.txtDateEnd));   // refused without a message
        User::Retype(w.txtDateStart, "*");
        EXPECT_EQ(w.txtDateStart.Text(), "12/24/2026");
        User::Retype(w.txtDateStart, "");
        User::Click(w.cmdUpdate);
        User::Pick(w.List1, 3);
        User::DblClick(w.List1);                   // a heading line: nothing
        // A marker value: a lookup that fails must leave the current work order as it is.
        WorkOrders::CurrWo.WorkorderNumber = 4711;
        User::Pick(w.List1, 6);
        // Only tags were written, not the orders themselves, so the lookup fails. The number in
        // the message shows that "002001" was read from the right columns.
        ui_.ExpectMsgBox("Workorder #2001 not in archive.", ui::vbOK);
        User::DblClick(w.List1);
        EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, 4711);
        User::Click(w.cmdCancel);
    });
}

TEST_F(CustTotalsTest, TheProgressBarStaysBelowTheListAndCloseInsideAtEverySize) {
    Run([](frmCustTotals& w) {
        // The 1 by 1 request tries the minimum size, the other two the default size and a larger
        // one. The gap of 60 between list and bar must hold in each.
        for (auto [width, height] : {std::pair{1, 1}, {11400, 6500}, {15000, 9000}}) {
            User::Resize(w, width, height);
            EXPECT_LE(w.List1.Top + w.List1.Height + 60, w.ProgressBar1.Top) << width << "x" << height;
            EXPECT_EQ(w.List1.Width, w.ProgressBar1.Width);
            EXPECT_LE(w.cmdCancel.Left + w.cmdCancel.Width, w.ScaleWidth()) << width << "x" << height;
        }
        User::Click(w.cmdCancel);
    });
}

} // namespace
} // namespace customers::test
