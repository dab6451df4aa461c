// receivables/frmDailySales2_test.cpp -- the second daily sales report window through the
// headless backend: options and their keys, the checks of a run, the run, the printed pages
// and a listed order.
#include "receivables/frmDailySales2.h"

#include <algorithm>

#include "platform/files/Files.h"
#include "platform/print/Document.h"
#include "platform/ui/Application.h"
#include "platform/ui/User.h"
#include "receivables/SalesFixture.h"
#include "stores/WoFile.h"
#include "stores/WorkOrders.h"

namespace receivables {
namespace {

using salesfixture::March;
using salesfixture::Order;
using ui::User;
using WorkOrders::StatusOnAcct;
using WorkOrders::StatusOpen;
using WorkOrders::StatusPaid;

// Drives the second daily sales window as a user would and checks its options, refusals, list,
// printed pages and opened orders. The class adds sample orders and a line finder to the shared
// fixture. Most tests first write files or stored options, since the window reads its options on
// loading and the files on a run, and then act on the form inside Drive. Expected message boxes
// and modal windows are announced before the action that raises them. The sample dates lie around
// a fixed today of 03/20/2024.
class DailySales2WindowTest : public salesfixture::SalesWindowTest<frmDailySales2> {
protected:
    // Three archived orders and one open one, chosen for a run from 03/18 to 03/20. Order 103 has
    // one payment before the range and one inside it, so only 1000 of its 2000 may count.
    void WriteShop() {
        WriteArchive({
            Order(101, StatusPaid, 0).Labor(5000, 2000).Figures(0, 5000).Paid(March(18), 2),
            Order(102, StatusPaid, 4).Parts(10000, 6000).Figures(600, 10600).Paid(March(19), 1).ArchivedAt(0),
            Order(103, StatusPaid, 1).Parts(2000, 1000).Figures(0, 2000).Paid(March(1), 8)
                .Slot(0, 3, 1000, March(1)).Slot(1, 2, 1000, March(19)),
        });
        WriteIndex({
            Order(201, StatusOnAcct, 3).Labor(3000, 1000).Figures(0, 3000).Slot(0, 2, 1000, March(20)),
        });
    }

    // Finds the list row of an order by its six-digit number, or gives -1. Detail lines start with
    // a date such as 03/18/2024, so a slash stands at index 2 and the number at index 11.
    static int LineOf(const frmDailySales2& f, const std::string& number) {
        for (int i = 0; i < f.List1.ListCount(); ++i) {
            const std::string l = f.List1.List(i);
            // The length is tested first, because indexing or cutting a short or empty line would
            // go out of range.
            if (l.size() > 17 && l[2] == '/' && l.substr(11, 6) == number) return i;
        }
        return -1;
    }

    // Makes plain repair orders numbered from 1, all paid on 03/19 and so inside the tested range.
    // Each adds one detail line, which lets a test set the length of the report.
    static std::vector<Order> PaidOrders(int count) {
        std::vector<Order> orders;
        for (int n = 1; n <= count; ++n)
            orders.push_back(Order(n, StatusPaid, 0).Labor(100, 0).Figures(0, 100).Paid(March(19), 2));
        return orders;
    }
};

TEST_F(DailySales2WindowTest, OpensWithStoredOptionsAndSavesThemAtUnload) {
    // Stored before Drive, because the window reads its options when it loads.
    SaveOption("frmDailySales2ShowCust", "1");
    SaveOption("frmDailySales2IncSales", "0");
    SaveOption("frmDailySalesSummOnly", "1");   // the first report's key is not this window's
    Drive([](frmDailySales2& f) {
        EXPECT_EQ(f.Caption, "Daily Sales Report II");
        EXPECT_EQ(f.cbShowCust.Value(), 1);
        EXPECT_EQ(f.cbIncSales.Value(), 0);
        EXPECT_EQ(f.cbSummOnly.Value(), 0);
        // No value was stored for this option, so the tick shows its default.
        EXPECT_EQ(f.cbIncRepairs.Value(), 1);
        // Include Sales was stored as off, so the sales types must be disabled from the start, not
        // just after a click.
        EXPECT_FALSE(f.lovSales.Enabled);
        ASSERT_EQ(f.lovSales.ListCount(), 5);
        EXPECT_EQ(f.lovSales.List(3), "Sales 3");
        EXPECT_EQ(f.lovSales.ItemData(3), 5);
        EXPECT_EQ(f.lovSales.ListIndex(), 0);
        EXPECT_FALSE(f.cmdPrint.Enabled);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_EQ(f.txtDateStart.Text(), "");
        EXPECT_EQ(f.cmdUpdate.ToolTipText, "Update Report <F10>");
        // The clicks flip three options away from their loaded values, so the settings read after
        // Unload must come from this window and not from the values stored above.
        User::Click(f.cbIncSales);
        EXPECT_TRUE(f.lovSales.Enabled);
        User::Click(f.cbSummOnly);
        User::Click(f.cbShowCust);
    });
    form_.Unload();
    EXPECT_EQ(Setting("frmDailySales2ShowCust"), "0");
    EXPECT_EQ(Setting("frmDailySales2IncSales"), "1");
    EXPECT_EQ(Setting("frmDailySales2SummOnly"), "1");
    EXPECT_EQ(Setting("frmDailySales2IncRepairs"), "1");
    EXPECT_NE(Setting("frmDailySales2Width"), "<missing>");
}

TEST_F(DailySales2WindowTest, RunFillsTheListFromBothFilesAndADateChangeTurnsPrintOff) {
    WriteShop();
    Drive([&](frmDailySales2& f) {
        // The start date is typed without its leading zero to show that the box rewrites it in
        // full.
        Run(f, "3/18/2024", "03/20/2024");
        EXPECT_EQ(f.txtDateStart.Text(), "03/18/2024");
        const std::vector<std::string> lines = ListLines(f);
        EXPECT_EQ(lines, f.Report().Lines);
        std::vector<std::string> numbers;
        for (const std::string& l : lines)
            if (l.size() > 17 && l[2] == '/') numbers.push_back(l.substr(11, 6));
        EXPECT_EQ(numbers, (std::vector<std::string>{"000101", "000102", "000103", "000201"}));
        // Order 102 counts with its tax, 10000 + 600, while 103 and 201 count only the payment
        // made in the range. The sum is 17600.
        EXPECT_EQ(f.Report().Tot.Recvd, 5000 + 10600 + 1000 + 1000);
        EXPECT_EQ(f.Report().WoCount, 4);
        EXPECT_TRUE(f.cmdPrint.Enabled);
        EXPECT_EQ(f.ActiveControl(), &f.List1);
        EXPECT_EQ(f.ProgressBar1.Value(), f.ProgressBar1.Max());
        EXPECT_EQ(f.ProgressBar1.Max(), 3 * 290);
        EXPECT_EQ(f.ProgressBar2.Max(), 302);
        EXPECT_GT(f.List1.HorizontalExtent, 0);
        // The check boxes leave Print as it is; a change of a date turns it off.
        User::Click(f.cbShowCust);
        EXPECT_TRUE(f.cmdPrint.Enabled);
        User::Retype(f.txtDateEnd, "03/19/2024");
        EXPECT_FALSE(f.cmdPrint.Enabled);
        // Turning Print off does not touch the list; the old report stays readable.
        EXPECT_EQ(ListLines(f), lines);
    });
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(DailySales2WindowTest, RefusedRunsLeaveTheReportAsItWas) {
    WriteShop();
    Drive([&](frmDailySales2& f) {
        Run(f, "03/18/2024", "03/20/2024");
        const std::vector<std::string> before = ListLines(f);
        // With both kinds unticked the update must stop at its first check. Repairs is ticked
        // again further down but Sales is not, which makes the last run a repairs-only one.
        User::Click(f.cbIncSales);
        User::Click(f.cbIncRepairs);
        ui_.ExpectMsgBox("Must select either Sales, Repairs, or both.", ui::vbOK);
        User::Key(f, ui::vbKeyF10);
        EXPECT_EQ(ui_.Messages().back().Title, "frmDailySales2");
        User::Click(f.cbIncRepairs);
        // A start date that is none: refused before the end box is looked at.
        f.txtDateStart.SetText("garbage");
        // SetText with a direct call of the handler brings text into the update that leaving the
        // box would have refused.
        f.txtDateEnd.SetText("");
        ui_.ExpectMsgBox("Start date is invalid!", ui::vbOK);
        f.cmdUpdate_Click();
        EXPECT_EQ(ui_.Messages().back().Title, "Quorlix");
        EXPECT_EQ(f.txtDateEnd.Text(), "");
        f.txtDateStart.SetText("");
        // February has no 30th day, so a date of the right shape must still be refused.
        f.txtDateEnd.SetText("2/30/2024");
        ui_.ExpectMsgBox("End date is invalid!", ui::vbOK);
        f.cmdUpdate_Click();
        // The checks come before the list is cleared, so three refusals leave the first report in
        // place.
        EXPECT_EQ(ListLines(f), before);
        EXPECT_FALSE(f.cmdPrint.Enabled);   // by the edits of the dates, not by the refusals
        // An empty end box becomes today; an empty start box reports from the first day.
        f.txtDateEnd.SetText("");
        f.cmdUpdate_Click();
        EXPECT_EQ(f.txtDateEnd.Text(), "03/20/2024");
        // With no start date its place in the title is blank, and only the end date follows the
        // dashes.
        EXPECT_NE(f.List1.List(0).find("Daily Sales Report II" + std::string(13, ' ') + " -- 03/20/2024"),
                  std::string::npos);
        // Repairs only: the sale 103 is left out, the warranty 201 is in.
        EXPECT_EQ(LineOf(f, "000103"), -1);
        EXPECT_GE(LineOf(f, "000201"), 0);
    });
    // One message for each refusal; the first and the last run add none.
    EXPECT_EQ(ui_.Messages().size(), 3u);
}

TEST_F(DailySales2WindowTest, DateBoxesTakeStarAndF1AndRefuseWhatIsNoDateSilently) {
    Drive([&](frmDailySales2& f) {
        // The star is replaced while typing, by the Change handler, without leaving the box.
        User::Retype(f.txtDateStart, "*");
        EXPECT_EQ(f.txtDateStart.Text(), "03/20/2024");
        User::Focus(f.txtDateStart);
        User::Key(f, ui::vbKeyF1);
        EXPECT_EQ(f.txtDateStart.Text(), "");
        User::Retype(f.txtDateEnd, "13/45/2024");
        // The refused date holds the focus, so moving on reports false, and it does so without a
        // message.
        EXPECT_FALSE(User::Focus(f.cbShowCust));
        EXPECT_TRUE(ui_.Messages().empty());
        User::Retype(f.txtDateEnd, "3/5/24");
        EXPECT_TRUE(User::Focus(f.cbShowCust));
        // A two-digit year is taken and written out with four digits.
        EXPECT_EQ(f.txtDateEnd.Text(), "03/05/2024");
    });
}

TEST_F(DailySales2WindowTest, EnterWalksTheCycleOfTheOptionsAndDates) {
    Drive([&](frmDailySales2& f) {
        const std::vector<ui::Control*> ring = {&f.cbIncSales, &f.cbIncRepairs, &f.txtDateStart, &f.txtDateEnd,
                                                &f.cbShowCust, &f.cbSummOnly, &f.cbIncSales};
        User::Focus(f.cbIncSales);
        // Starts at 1 because the focus is already on the first box. Six presses of Enter walk the
        // ring, and the last comes back to where it began.
        for (size_t i = 1; i < ring.size(); ++i) {
            User::Key(f, ui::vbKeyReturn);
            EXPECT_EQ(f.ActiveControl(), ring[i]) << i;
        }
        EXPECT_EQ(f.cbIncSales.Value(), 1);   // Enter ticks nothing
    });
}

// Page 1 landscape at 8 points: title, detail lines, totals and the class summary; then a
// portrait page whose title is at 8 points and the rest at 10. Everything bold, nothing
// underlined, and nothing below the printable foot.
TEST_F(DailySales2WindowTest, PrintedPagesTurnAndChangeSizeAtTheSummaryAndOverflowOntoTheNextSheet) {
    WriteArchive(PaidOrders(60));
    Drive([&](frmDailySales2& f) {
        Run(f, "03/18/2024", "03/20/2024");
        User::Click(f.cmdPrint);
    });
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const print::Document& doc = printers_.Printed[0];
    EXPECT_EQ(doc.DeviceName, "Reports");
    // The report goes to its own printer, and the current printer must be the usual one again
    // afterwards.
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Laser");
    EXPECT_FALSE(print::CurrentPrinter().AutoNewPage);
    // 60 orders and the totals run past the first sheet: the rest follows without headings.
    ASSERT_EQ(doc.Pages.size(), 3u);
    const std::string title = "My Shop" + std::string(25 + 14, ' ') + "Daily Sales Report II" +
                              std::string(13, ' ') + "03/18/2024 -- 03/20/2024       Page";
    const std::string page1 = print::PageText(doc.Pages[0]);
    const std::string page2 = print::PageText(doc.Pages[1]);
    const std::string page3 = print::PageText(doc.Pages[2]);
    // A result of 0 means that the page begins with the title, not merely that it holds it
    // somewhere.
    EXPECT_EQ(page1.find(title + "  1\nIncludes Repairs and Sales Type = All\n"), 0u);
    EXPECT_EQ(page2.find(title), std::string::npos);
    EXPECT_EQ(page2.find("Trans."), std::string::npos);
    EXPECT_NE(page2.find("Taxable"), std::string::npos);
    // The third sheet is numbered 2, because the overflow sheet carries no title and takes no
    // number.
    EXPECT_EQ(page3.find(title + "  2\n"), 0u);
    EXPECT_NE(page3.find("Payment Method Breakdown"), std::string::npos);
    // Markers beginning with "<page-" must not reach the paper as text.
    for (const std::string& text : {page1, page2, page3}) EXPECT_EQ(text.find("<page-"), std::string::npos);
    EXPECT_EQ(doc.Pages[0].Orientation, print::vbPRORLandscape);
    EXPECT_EQ(doc.Pages[1].Orientation, print::vbPRORLandscape);
    EXPECT_EQ(doc.Pages[2].Orientation, print::vbPRORPortrait);
    for (size_t p = 0; p < doc.Pages.size(); ++p) {
        const auto texts = print::TextsOf(doc.Pages[p]);
        // Stops the test before the second text of the last page is read further down.
        ASSERT_GT(texts.size(), 3u);
        for (size_t i = 0; i < texts.size(); ++i) {
            const print::Text* t = texts[i];
            EXPECT_TRUE(t->Font->Bold) << t->Value;
            EXPECT_FALSE(t->Font->Underline) << t->Value;
            EXPECT_EQ(t->Font->Name, "Courier New");
            // The condition reads as (p < 2 || i == 0) ? 8 : 10: the two landscape sheets are all
            // at 8 points, the last sheet only in its title.
            EXPECT_EQ(t->Font->Size, p < 2 || i == 0 ? 8 : 10) << p << ": " << t->Value;
            EXPECT_LE(t->Y + t->Height, doc.Pages[p].PrintableTop + doc.Pages[p].PrintableHeight + 1) << t->Value;
        }
    }
    EXPECT_EQ(print::TextsOf(doc.Pages[2])[1]->Value.substr(0, 13), "Gross Revenue");
}

TEST_F(DailySales2WindowTest, SummaryOnlyPrintsOneLandscapePageAndF5PrintsWhilePrintIsOff) {
    WriteShop();
    SaveOption("frmDailySales2SummOnly", "1");
    SaveOption("frmDailySales2ShowCust", "1");
    Drive([&](frmDailySales2& f) {
        // Before any run F5 finds nothing to print.
        User::Key(f, ui::vbKeyF5);
        EXPECT_TRUE(printers_.Printed.empty());
        Run(f, "03/18/2024", "03/20/2024");
        EXPECT_EQ(LineOf(f, "000101"), -1);
        EXPECT_NE(f.List1.List(3).find("Subl/Wast"), std::string::npos);   // the cost and price headings
        User::Retype(f.txtDateStart, "03/17/2024");
        // Print must really be off here, or the key press below would not show that F5 works
        // regardless.
        ASSERT_FALSE(f.cmdPrint.Enabled);
        User::Key(f, ui::vbKeyF5);
    });
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const print::Document& doc = printers_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 1u);
    EXPECT_EQ(doc.Pages[0].Orientation, print::vbPRORLandscape);
    const std::string text = print::PageText(doc.Pages[0]);
    EXPECT_NE(text.find("Gross Profit"), std::string::npos);
    EXPECT_NE(text.find("03/18/2024 -- 03/20/2024"), std::string::npos);   // what the list held
    // With only the summary on one landscape page, the size does not change to 10 points anywhere.
    for (const print::Text* t : print::TextsOf(doc.Pages[0])) EXPECT_EQ(t->Font->Size, 8) << t->Value;
}

TEST_F(DailySales2WindowTest, DoubleClickOpensTheListedOrderAndPutsTheCurrentOneBack) {
    WriteShop();
    // Builds an order's text through the global CurrWo, so each call overwrites the current order.
    auto writeOrder = [](int32_t number, const char* status, const char* type) {
        WorkOrders::ClearWo();
        WorkOrders::CurrWo.WorkorderNumber = number;
        WorkOrders::CurrWo.Status = status;
        WorkOrders::CurrWo.Type = type;
        return WorkOrders::BuildWoText();
    };
    // The two orders are kept in different places: 201 in a file of its own, 102 at the start of
    // the invoice archive, matching ArchivedAt(0) in WriteShop.
    WriteBytes("W0000201.pvn", writeOrder(201, "ON ACCT", "Warranty"));
    WriteBytes("ZRINVOIC.DAT", writeOrder(102, "PAID", "Sales 2") + std::string(1, '\0'));
    // A company name with "/" third: the title line is no order's line.
    common::SysRec.company_name = "AB/CD Motors";
    WorkOrders::ClearWo();
    // Set after the files are written, since writing them changed CurrWo. The odd number makes it
    // plain whether the current order was put back.
    WorkOrders::CurrWo.WorkorderNumber = 777;
    Drive([&](frmDailySales2& f) {
        Run(f, "03/18/2024", "03/20/2024");
        ASSERT_EQ(f.List1.List(0).substr(0, 3), "AB/");
        // The title, a line near the top and the last line belong to no order. With the slash
        // third in the company name, a test for the slash alone would take the title for a detail
        // line.
        for (int i : {0, 3, f.List1.ListCount() - 1}) {
            User::Pick(f.List1, i);
            User::DblClick(f.List1);
        }
        EXPECT_TRUE(ui_.Messages().empty());
        for (const auto& [number, expected] : {std::pair{"000201", 201}, std::pair{"000102", 102}}) {
            User::Pick(f.List1, LineOf(f, number));
            // The number is captured under a new name because C++17 does not let a lambda capture
            // a structured binding directly.
            ui_.ExpectModal("frmWOEdit", [expected = expected](ui::Form& view) {
                EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, expected);
                view.Unload();
            });
            User::DblClick(f.List1);
            EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, 777);
            EXPECT_EQ(f.MousePointer, ui::vbDefault);
        }
        // Order 101 is listed but its text was not written, so opening it must report that and
        // still put order 777 back.
        User::Pick(f.List1, LineOf(f, "000101"));
        ui_.ExpectMsgBox("Workorder #101 not found.", ui::vbOK);
        User::DblClick(f.List1);
        EXPECT_EQ(ui_.Messages().back().Title, "GetNewWoRec()");
        EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, 777);
    });
}

TEST_F(DailySales2WindowTest, AFailedRunIsReportedAndTheWindowStaysUsable) {
    WriteShop();
    // Removing the index makes the run fail partway, and the message must name that file.
    std::remove((common::DataDir + "ZROPENWO.DAT").c_str());
    Drive([&](frmDailySales2& f) {
        ui_.ExpectMsgBox(ui::vbOK);
        Run(f, "03/18/2024", "03/20/2024");
        ASSERT_EQ(ui_.Messages().size(), 1u);
        EXPECT_EQ(ui_.Messages().back().Title, "frmDailySales2");
        EXPECT_NE(ui_.Messages().back().Prompt.find("ZROPENWO.DAT"), std::string::npos);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_FALSE(f.cmdPrint.Enabled);
        EXPECT_EQ(f.MousePointer, ui::vbDefault);
        // An empty index is enough for a run. The same window is used again to show that the
        // failure left it in working order.
        WriteIndex({});
        User::Click(f.cmdUpdate);
        EXPECT_GT(f.List1.ListCount(), 0);
        EXPECT_TRUE(f.cmdPrint.Enabled);
    });
    EXPECT_EQ(ui_.Messages().size(), 1u);
}

TEST_F(DailySales2WindowTest, AnUnknownPaymentMethodIsReportedOnceAfterTheRun) {
    // Code 13 occurs on two orders and must be named once, so the message reads (13, 200).
    WriteArchive({
        Order(1, StatusPaid, 0).Labor(1000, 0).Figures(0, 1000).Paid(March(19), 13),
        Order(2, StatusPaid, 0).Labor(1000, 0).Figures(0, 1000).Paid(March(19), 13),
        Order(3, StatusPaid, 0).Labor(1000, 0).Figures(0, 1000).Paid(March(19), 200),
    });
    Drive([&](frmDailySales2& f) {
        ui_.ExpectMsgBox(ui::vbOK);
        Run(f, "03/18/2024", "03/20/2024");
        // The lines are complete apart from the breakdown, so printing stays possible.
        EXPECT_TRUE(f.cmdPrint.Enabled);
    });
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_NE(ui_.Messages()[0].Prompt.find("(13, 200)"), std::string::npos);
    EXPECT_EQ(ui_.Messages()[0].Title, "Daily Sales Report II");
}

TEST_F(DailySales2WindowTest, AFullListEndsWithTheIncompleteWarning) {
    // 55 lines around the orders: one order too many for the list.
    WriteArchive(PaidOrders(32682));
    Drive([&](frmDailySales2& f) {
        ui_.ExpectMsgBox("*** INCOMPLETE REPORT ***\r\rMaximum report lines exceeded.\rCurrent line count=32736.",
                         ui::vbOK);
        Run(f, "03/18/2024", "03/20/2024");
        EXPECT_EQ(ui_.Messages().back().Title, "Daily Sales Report II");
        // An incomplete report can still be printed; the warning does not turn Print off.
        EXPECT_TRUE(f.cmdPrint.Enabled);
    });
}

TEST_F(DailySales2WindowTest, RightButtonOverPrintShowsTheMainWindowsPopupMenu) { ExpectPopupOverPrint(); }

TEST_F(DailySales2WindowTest, ResizeKeepsTheMinimumAndLaysTheListAndBarsOut) { ExpectListAndBarsFollowTheSize(); }

TEST_F(DailySales2WindowTest, TheMainWindowsCommandShowsTheWindowAndUnloadsIt) {
    // Hiding the form ends the modal Show, which lets the command go on to its Unload.
    ui_.ExpectModal("frmDailySales2", [](ui::Form& f) { f.Hide(); });
    DailySales2ReportCmd();
    // The window must be gone from the list of open forms, not merely hidden.
    for (ui::Form* f : ui::Forms()) EXPECT_NE(f->Name, "frmDailySales2");
}

} // namespace
} // namespace receivables
