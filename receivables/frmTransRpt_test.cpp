// receivables/frmTransRpt_test.cpp -- the transaction report: billed and paid lines from the
// archive and the open index, one customer alone, the window's Print guard and the printout.
#include "receivables/frmTransRpt.h"

#include "platform/print/Document.h"
#include "common/Amounts.h"
#include "receivables/ApplyPayments.h"
#include "receivables/RcvTestShop.h"
#include "receivables/ReportText.h"
#include "receivables/SalesFixture.h"
#include "stores/WoFile.h"

namespace receivables {
namespace {

using ui::User;

// Runs the transaction report over a small set of orders and compares whole lines, so column
// widths are checked along with amounts. The fixture files four orders and pays two of them; the
// Billed, Paid and Totals helpers build the expected lines for these tests. Most tests call
// RunTransReport directly, while one drives the window with a scripted operator and inspects the
// printed page. A second fixture writes an archive sized to land exactly on the report's line
// limit and one line past it. Amounts are in cents.
class TransRptTest : public test::RcvShopTest {
protected:
    // A: on account since 12/01, 1.00 paid in November and 20.00 paid on 12/10.
    // B: closed 11/20, paid in full on 12/05, so archived. C: another customer's, 12/03.
    // D: closed (not on account) on 12/02.
    void SetUp() override {
        test::RcvShopTest::SetUp();
        // The one used slot is what puts the 1.00 payment of 11/01 on the order before any call to
        // Pay.
        a_ = FileOnAcct({.Total = 5000, .Closed = test::Day(2026, 12, 1), .UsedSlots = 1});
        b_ = FileOnAcct({.Total = 4000, .Closed = test::Day(2026, 11, 20)});
        c_ = FileOnAcct({.Customer = 600, .Last = "ROE", .Total = 3000, .Closed = test::Day(2026, 12, 3)});
        d_ = FileOnAcct({.Total = 1500, .Closed = test::Day(2026, 12, 2), .Status = "CLOSED"});
        Pay(b_, 4000, test::Day(2026, 12, 5));
        Pay(a_, 2000, test::Day(2026, 12, 10));
        // The full payment must have moved B out of the open file, or the tests would not cover
        // the archive at all.
        ASSERT_FALSE(Read(b_).Open);
    }

    // Pays one order through the same ApplyPayment the program uses. The orders on account are
    // loaded anew on each call, since an earlier payment may have taken one off the list and
    // shifted the positions. An order that is not found is recorded as a failure, and the test
    // goes on.
    static void Pay(int32_t number, int64_t amount, int32_t day) {
        OnAcctWos wos = LoadOnAcctWos();
        for (size_t i = 0; i < wos.Wos.size(); ++i) {
            if (wos.Wos[i].WorkorderNumber != number) continue;
            // Only position i is handed over, so the money cannot spread to the customer's other
            // orders. The name is DOE,PAT whoever pays; the report line for POE further down still
            // shows the order's own name.
            std::vector<std::string> log;
            ApplyPayment(wos, wos.Wos[i].CustomerNumber, "DOE,PAT", {i},
                         {.Amount = amount, .Day = day, .DateText = DateText(day), .Method = 3, .Comment = ""}, log);
            return;
        }
        ADD_FAILURE() << "order " << number << " is not on account";
    }

    // Builds a line from number (6), code (2), kind (8), date and blank (11), name (30) and three
    // money columns of 11: total, tax and an empty paid column. The code carries its own leading
    // blank, as in " A".
    static std::string Billed(int32_t number, const char* code, int32_t day, const char* name, int64_t total) {
        return common::SixDigits(number) + code + " Billed " + DateText(day) + " " + LeftIn(name, 30) + AmountIn(total, 11) +
               AmountIn(0, 11) + std::string(11, ' ');
    }
    static std::string Paid(int32_t number, const char* code, int32_t day, const char* name, int64_t amount) {
        // The 22 blanks cover the total and tax columns, so the amount falls under paid.
        return common::SixDigits(number) + code + " Paid   " + DateText(day) + " " + LeftIn(name, 30) + std::string(22, ' ') +
               AmountIn(amount, 11);
    }
    static std::string Totals(int64_t billed, int64_t paid) {
        // The blanks stand for the code, kind, date and name columns, which lines the sums up
        // under the money columns above.
        return "Totals" + std::string(2 + 8 + 11 + 30, ' ') + AmountIn(billed, 11) + AmountIn(0, 11) +
               AmountIn(paid, 11);
    }

    int32_t a_ = 0, b_ = 0, c_ = 0, d_ = 0;
};

TEST_F(TransRptTest, ArchivedPaymentsComeFirstThenTheOpenOrdersInIndexOrder) {
    const int32_t dec1 = test::Day(2026, 12, 1), dec16 = test::Day(2026, 12, 16);
    TransReport r;
    RunTransReport(r, {.From = dec1, .To = dec16});
    // B was billed on 11/20, before the range, so only its payment shows. Billed is 5000 + 3000 +
    // 1500 = 9500, and paid is 4000 + 2000 = 6000.
    EXPECT_EQ(r.Lines, (std::vector<std::string>{
                           TransHeading(),
                           Paid(b_, " P", test::Day(2026, 12, 5), "DOE,PAT", 4000),
                           Billed(a_, " A", dec1, "DOE,PAT", 5000),
                           Paid(a_, " A", test::Day(2026, 12, 10), "DOE,PAT", 2000),
                           Billed(c_, " A", test::Day(2026, 12, 3), "ROE,PAT", 3000),
                           Billed(d_, " C", test::Day(2026, 12, 2), "DOE,PAT", 1500),
                           Totals(9500, 6000),
                       }));
    EXPECT_EQ(r.Billed, 9500);
    EXPECT_EQ(r.Paid, 6000);
    EXPECT_FALSE(r.Incomplete);

    // From the first day on: B's billing and A's November payment join in.
    RunTransReport(r, {.From = 0, .To = dec16});
    // Seven detail lines between the heading and the totals. The same r is used again, so this
    // also shows that a run starts afresh instead of adding to the last one.
    ASSERT_EQ(r.Lines.size(), 9u);
    EXPECT_EQ(r.Lines[1], Billed(b_, " P", test::Day(2026, 11, 20), "DOE,PAT", 4000));
    EXPECT_EQ(r.Lines[4], Paid(a_, " A", test::Day(2026, 11, 1), "DOE,PAT", 100));
    // B's 4000 raises billed from 9500 to 13500, and the November 100 raises paid from 6000 to
    // 6100.
    EXPECT_EQ(r.Lines.back(), Totals(13500, 6100));

    // One customer alone.
    RunTransReport(r, {.From = dec1, .To = dec16, .Customer = 600});
    EXPECT_EQ(r.Lines, (std::vector<std::string>{TransHeading(),
                                                 Billed(c_, " A", test::Day(2026, 12, 3), "ROE,PAT", 3000),
                                                 Totals(3000, 0)}));
}

// A range's first and last days are in it: ranges of one day, and ranges that end on the
// day of a billing or a payment or the day before it.
TEST_F(TransRptTest, TheFirstAndTheLastDayOfARangeAreInIt) {
    const auto day = [](int d) { return test::Day(2026, 12, d); };
    // The five lines December can yield, built once; each case below names those its range should
    // keep, in report order rather than date order.
    const std::string billedA = Billed(a_, " A", day(1), "DOE,PAT", 5000), billedC = Billed(c_, " A", day(3), "ROE,PAT", 3000),
                      billedD = Billed(d_, " C", day(2), "DOE,PAT", 1500), paidA = Paid(a_, " A", day(10), "DOE,PAT", 2000),
                      paidB = Paid(b_, " P", day(5), "DOE,PAT", 4000);
    const struct {
        int from, to;
        std::vector<std::string> lines;
        int64_t billed, paid;
    } cases[] = {
        {1, 1, {billedA}, 5000, 0},
        {2, 2, {billedD}, 1500, 0},
        {3, 3, {billedC}, 3000, 0},
        {5, 5, {paidB}, 0, 4000},
        {10, 10, {paidA}, 0, 2000},
        {4, 9, {paidB}, 0, 4000},
        {6, 9, {}, 0, 0},
        {2, 10, {paidB, paidA, billedC, billedD}, 4500, 6000},
        {2, 4, {billedC, billedD}, 4500, 0},
    };
    for (const auto& c : cases) {
        TransReport r;
        RunTransReport(r, {.From = day(c.from), .To = day(c.to)});
        // The heading and the totals are expected even when no line falls in the range, as for
        // days 6 to 9.
        std::vector<std::string> want = {TransHeading()};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        want.push_back(Totals(c.billed, c.paid));
        EXPECT_EQ(r.Lines, want) << c.from << " to " << c.to;
        EXPECT_EQ(r.Billed, c.billed) << c.from << " to " << c.to;
        EXPECT_EQ(r.Paid, c.paid) << c.from << " to " << c.to;
    }
}

// An order's tax goes to the tax column and its total; a payment of one cent is a payment.
TEST_F(TransRptTest, TheTaxColumnAndAOneCentPayment) {
    const auto day = [](int d) { return test::Day(2026, 12, d); };
    // Closed on 12/20, after every date of the four fixture orders, so the range below holds this
    // order alone.
    const int32_t e = FileOnAcct({.Customer = 700, .Last = "POE", .Total = 1000, .Closed = day(20)});
    ASSERT_TRUE(WorkOrders::GetNewWoRec(e, "test", true));
    // The tax, the total that includes it and the balance are changed together, 1000 + 63 = 1063,
    // so the order stays consistent before it is paid.
    WorkOrders::CurrWo.Totals.WorkorderTax = 63;
    WorkOrders::CurrWo.Totals.WorkorderTotal = 1063;
    WorkOrders::CurrWo.Balance = 1063;
    WorkOrders::SaveWo();
    // Saving writes the record; the index entry is brought up to date separately, and the report
    // takes its open orders from the index.
    WorkOrders::UpdateActiveWoTag();
    Pay(e, 1, day(21));
    TransReport r;
    RunTransReport(r, {.From = day(20), .To = day(21)});
    EXPECT_EQ(r.Lines, (std::vector<std::string>{
                           TransHeading(),
                           common::SixDigits(e) + " A Billed " + DateText(day(20)) + " " + LeftIn("POE,PAT", 30) +
                               AmountIn(1063, 11) + AmountIn(63, 11) + std::string(11, ' '),
                           Paid(e, " A", day(21), "POE,PAT", 1),
                           "Totals" + std::string(2 + 8 + 11 + 30, ' ') + AmountIn(1063, 11) + AmountIn(63, 11) +
                               AmountIn(1, 11),
                       }));
    EXPECT_EQ(r.Tax, 63);
    EXPECT_EQ(r.Paid, 1);
}

TEST_F(TransRptTest, PrintIsOnlyForTheReportShownAndPrintsItsLines) {
    common::SysRec.company_name = "My Shop";
    ui_.ExpectModal<frmTransRpt>("frmTransRpt", [&](frmTransRpt& f) {
        EXPECT_FALSE(f.cmdPrint.Enabled);
        User::Retype(f.txtDate1, "12/01/2026");
        User::Retype(f.txtDate2, "12/16/2026");
        User::Click(f.cmdUpdate);
        // Heading, five detail lines and totals.
        ASSERT_EQ(f.List1.ListCount(), 7);
        // Sorted: the heading (a leading blank), the lines by order number, the totals.
        EXPECT_EQ(f.List1.List(0), TransHeading());
        EXPECT_EQ(f.List1.List(1), Billed(a_, " A", test::Day(2026, 12, 1), "DOE,PAT", 5000));
        // The list sorts by order number, so B's payment comes after both of A's lines here,
        // although the report itself puts archived orders first.
        EXPECT_EQ(f.List1.List(3), Paid(b_, " P", test::Day(2026, 12, 5), "DOE,PAT", 4000));
        EXPECT_EQ(f.List1.List(6), Totals(9500, 6000));
        EXPECT_TRUE(f.cmdPrint.Enabled);

        User::Retype(f.txtDate2, "12/15/2026");
        EXPECT_FALSE(f.cmdPrint.Enabled);
        User::Key(f, ui::vbKeyF5);   // ignored while Print is off
        User::Click(f.cmdUpdate);

        // The bad date is set directly and then met by Update, which must refuse it and leave
        // Print off.
        f.txtDate1.SetText("13/45/2026");
        ui_.ExpectMsgBox("The Start Date is invalid.", ui::vbOK);
        User::Key(f, ui::vbKeyF10);
        EXPECT_FALSE(f.cmdPrint.Enabled);
        f.txtDate1.SetText("12/01/2026");
        // Print is off after the refused date, so Update has to succeed again before F5 does
        // anything.
        User::Key(f, ui::vbKeyF10);
        User::Key(f, ui::vbKeyF5);
        User::Key(f, ui::vbKeyEscape);
    });
    frmTransRpt f;
    f.Show(ui::vbModal);
    // One printout in all: the earlier F5, pressed while Print was off, produced nothing.
    ASSERT_EQ(printers_.Printed.size(), 1u);
    std::vector<const print::Text*> texts = print::TextsOf(printers_.Printed[0].Pages.at(0));
    std::vector<std::string> values;
    for (const print::Text* t : texts) values.push_back(t->Value);
    // Eight texts head the page (0 to 7), then come the column heading (8), five detail lines (9
    // to 13) and the totals (14).
    ASSERT_EQ(values.size(), 15u);
    EXPECT_EQ(values[0], "My Shop");
    EXPECT_EQ(values[1], "Transaction Report");
    EXPECT_EQ(values[3], "Page 1");
    EXPECT_EQ(values[5], "Matching: 12/01/2026 through 12/15/2026");
    EXPECT_EQ(values[6], "Customer:  All");
    EXPECT_EQ(values[8], TransHeading());
    EXPECT_TRUE(texts[8]->Font->Underline);
    EXPECT_FALSE(texts[9]->Font->Underline);
    EXPECT_TRUE(texts[13]->Font->Underline);   // the last detail line
    EXPECT_EQ(values[14], Totals(9500, 6000));
    EXPECT_TRUE(texts[14]->Font->Bold);
    f.Unload();
}

class TransLimitTest : public salesfixture::SalesTest {
protected:
    // 2,975 paid orders billed on 03/01: 2,974 with ten payments (11 lines each) and a last
    // one with `lastSlots` payments.
    TransReport Run(int lastSlots) {
        std::vector<salesfixture::Order> orders;
        // An order gives one billed line plus one line per payment, so ten payments make 11 lines
        // and the last order alone decides the final count.
        for (int32_t n = 1; n <= 2975; ++n) {
            salesfixture::Order o(n, WorkOrders::StatusPaid, 0);
            o.Tag.Totals.Date[WorkOrders::DateClosed] = salesfixture::March(1);
            o.Figures(0, 1000);
            for (int k = 0; k < (n < 2975 ? 10 : lastSlots); ++k) o.Slot(k, 2, 100, salesfixture::March(2));
            orders.push_back(o);
        }
        WriteArchive(orders);
        TransReport r;
        // The range takes in both the billing day and the payment day, so no line is lost to the
        // dates and only the limit can cut the report.
        RunTransReport(r, {.From = salesfixture::March(1), .To = salesfixture::March(31)});
        return r;
    }
};

TEST_F(TransLimitTest, AReportOfExactlyTheLimitIsCompleteOneLineMoreIsMarked) {
    const TransReport full = Run(5);   // 2974 * 11 + 6 = 32720 lines
    EXPECT_FALSE(full.Incomplete);
    // Heading, a full set of detail lines and totals; the limit counts the detail lines alone.
    ASSERT_EQ(full.Lines.size(), 1 + MaxTransLines + 1);
    EXPECT_EQ(full.Lines.back().find("INCOMPLETE"), std::string::npos);
    EXPECT_EQ(full.Paid, 2974 * 1000 + 500);

    // A sixth payment on the last order makes 32721 lines, one too many.
    const TransReport over = Run(6);
    EXPECT_TRUE(over.Incomplete);
    ASSERT_EQ(over.Lines.size(), 1 + MaxTransLines + 1);
    EXPECT_EQ(over.Lines.back().substr(0, 6), "Totals");
    EXPECT_NE(over.Lines.back().find("*** INCOMPLETE REPORT ***"), std::string::npos);
    EXPECT_EQ(over.Paid, 2974 * 1000 + 500);   // the line left out is not summed either
    // The last order's billed line comes before its payments and still fits, so the billed sum is
    // whole.
    EXPECT_EQ(over.Billed, 2975 * 1000);
}

} // namespace
} // namespace receivables
