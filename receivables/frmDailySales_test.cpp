// receivables/frmDailySales_test.cpp -- the daily sales report window through the headless
// backend: options and their keys, the date checks, the run, printing and a listed order.
#include "receivables/frmDailySales.h"

#include <algorithm>

#include "common/MainWindowLink.h"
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

// Drive hands each test the window, and Run enters a date range and starts a report. Settings,
// files and printers that the window should find at opening are prepared before Drive. An expected
// message box or modal window is queued before the action that opens it.
class DailySalesWindowTest : public salesfixture::SalesWindowTest<frmDailySales> {
protected:
    // Type codes 4 and 1 of orders 102 and 103 match entries of the sales type list; 0 and 3 of
    // orders 101 and 201 match none, so these two count as repairs. Order 102 is the one whose
    // total differs from its parts or labor: 10000 plus 600 gives 10600.
    void WriteShop() {
        WriteArchive({
            Order(101, StatusPaid, 0).Labor(5000, 2000).Figures(0, 5000).Paid(March(18), 2),
            Order(102, StatusPaid, 4).Parts(10000, 6000).Rate(0, 60000).Figures(600, 10600).Paid(March(19), 1),
            Order(103, StatusPaid, 1).Parts(2000, 1000).Figures(0, 2000).Paid(March(19), 3),
        });
        // Order 201 is paid only in part: 1000 of its 3000, on March 20.
        WriteIndex({
            Order(201, StatusOnAcct, 3).Labor(3000, 1000).Figures(0, 3000).Slot(0, 2, 1000, March(20)),
        });
    }
};

TEST_F(DailySalesWindowTest, OpensWithStoredOptionsAndSavesThemAtUnload) {
    SaveOption("frmDailySalesShowCust", "1");
    SaveOption("frmDailySalesIncSales", "0");
    SaveOption("frmDailySalesSummOnly", "x");   // not a value: the default
    Drive([](frmDailySales& f) {
        EXPECT_EQ(f.cbShowCust.Value(), 1);
        EXPECT_EQ(f.cbIncSales.Value(), 0);
        EXPECT_EQ(f.cbSummOnly.Value(), 0);
        // Nothing is stored for this option, so the box shows its default, ticked.
        EXPECT_EQ(f.cbIncRepairs.Value(), 1);
        // The sales type list follows the sales check box: disabled here through the stored 0,
        // enabled by the click further down.
        EXPECT_FALSE(f.lovSales.Enabled);
        ASSERT_EQ(f.lovSales.ListCount(), 5);
        // The codes jump from 1 to 4, so a list index cannot stand in for the item data: index 2
        // is "Sales 2" with code 4.
        const std::vector<std::pair<std::string, int>> types = {
            {"All", -1}, {"Sales", 1}, {"Sales 2", 4}, {"Sales 3", 5}, {"Sales 4", 6}};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(f.lovSales.List(i), types[i].first);
            EXPECT_EQ(f.lovSales.ItemData(i), types[i].second);
        }
        EXPECT_EQ(f.lovSales.ListIndex(), 0);
        EXPECT_FALSE(f.cmdPrint.Enabled);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_EQ(f.txtDateStart.Text(), "");
        EXPECT_EQ(f.ScaleWidth(), 11880);
        // The height the window is made with is below the minimum of 480 pixels.
        EXPECT_EQ(f.Height(), 480 * ui::Screen.TwipsPerPixelY());
        // Each click flips a box: sales and summary go from 0 to 1, customers from 1 to 0. The
        // settings read after the unload must show these values and not the ones stored at the
        // start.
        User::Click(f.cbIncSales);
        EXPECT_TRUE(f.lovSales.Enabled);
        User::Click(f.cbSummOnly);
        User::Click(f.cbShowCust);
    });
    form_.Unload();
    EXPECT_EQ(Setting("frmDailySalesShowCust"), "0");
    EXPECT_EQ(Setting("frmDailySalesIncSales"), "1");
    EXPECT_EQ(Setting("frmDailySalesSummOnly"), "1");
    // A box that was not clicked is saved too, so its default becomes a stored value.
    EXPECT_EQ(Setting("frmDailySalesIncRepairs"), "1");
    EXPECT_NE(Setting("frmDailySalesWidth"), "<missing>");
}

TEST_F(DailySalesWindowTest, RunFillsTheListFromBothFilesAndEnablesPrint) {
    WriteShop();
    Drive([&](frmDailySales& f) {
        // The start date lacks its leading zero, and the box must rewrite it in full.
        Run(f, "3/18/2024", "03/20/2024");
        EXPECT_EQ(f.txtDateStart.Text(), "03/18/2024");
        const std::vector<std::string> lines = ListLines(f);
        EXPECT_EQ(lines, f.Report().Lines);
        // Detail lines begin with a date, so a slash at index 2 tells them from titles, headings
        // and totals. The length test comes first because a shorter line has no index 2. Four
        // lines match: 101, 102, 103 and 201.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.size() > 2 && l[2] == '/'; }), 4);
        // This is money received, not order totals: 201 adds its payment of 1000 instead of 3000,
        // which makes 18600.
        EXPECT_EQ(f.Report().Tot.RecvdTot, 5000 + 10600 + 2000 + 1000);
        EXPECT_TRUE(f.cmdPrint.Enabled);
        EXPECT_EQ(f.ActiveControl(), &f.List1);
        EXPECT_EQ(f.ProgressBar1.Value(), f.ProgressBar1.Max());
        EXPECT_EQ(f.ProgressBar1.Max(), 3 * 290);
        EXPECT_EQ(f.ProgressBar2.Max(), 302);
        EXPECT_GT(f.List1.HorizontalExtent, 0);
        // A change of a date disables Print while the list keeps the last report.
        User::Retype(f.txtDateEnd, "03/19/2024");
        EXPECT_FALSE(f.cmdPrint.Enabled);
        EXPECT_EQ(ListLines(f), lines);
    });
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(DailySalesWindowTest, RepairsWithOneSalesTypeAdmitThatTypeOnly) {
    WriteShop();
    Drive([&](frmDailySales& f) {
        // Index 2 carries code 4, the type of order 102. Repairs stay ticked, so 101 and 201 are
        // listed beside it, and 103 with code 1 is the one left out.
        User::Pick(f.lovSales, 2);   // "Sales 2"
        Run(f, "03/18/2024", "03/20/2024");
        EXPECT_EQ(f.List1.List(1), "Includes Repairs and Sales Type = Sales 2");
        const std::vector<std::string> lines = ListLines(f);
        std::vector<std::string> numbers;
        // The order number fills six characters from index 11 of a detail line, padded with zeros.
        for (const std::string& l : lines)
            if (l.size() > 2 && l[2] == '/') numbers.push_back(l.substr(11, 6));
        EXPECT_EQ(numbers, (std::vector<std::string>{"000101", "000102", "000201"}));
        User::Click(f.cbIncRepairs);
        User::Pick(f.lovSales, 0);
        User::Click(f.cmdUpdate);
        EXPECT_EQ(f.List1.List(1), "Includes Sales Type = All");
    });
}

TEST_F(DailySalesWindowTest, NeitherGroupTickedKeepsThePreviousReport) {
    WriteShop();
    Drive([&](frmDailySales& f) {
        // A good report has to stand first, or nothing would show that the refused run keeps it.
        Run(f, "03/18/2024", "03/20/2024");
        const std::vector<std::string> before = ListLines(f);
        // Both boxes start ticked, so one click on each leaves neither group selected.
        User::Click(f.cbIncSales);
        User::Click(f.cbIncRepairs);
        ui_.ExpectMsgBox("Must select either Sales, Repairs, or both.", ui::vbOK);
        User::Key(f, ui::vbKeyF10);
        EXPECT_EQ(ui_.Messages().back().Title, "frmDailySales");
        EXPECT_EQ(ListLines(f), before);
        // The dates have not changed, so the kept report still belongs to them and may be printed.
        EXPECT_TRUE(f.cmdPrint.Enabled);
    });
}

TEST_F(DailySalesWindowTest, DateBoxesTakeStarF1AndRefuseWhatIsNoDate) {
    WriteShop();
    Drive([&](frmDailySales& f) {
        // A star stands for today, which is 03/20/2024 in this test.
        User::Retype(f.txtDateStart, "*");
        EXPECT_EQ(f.txtDateStart.Text(), "03/20/2024");
        User::Focus(f.txtDateStart);
        User::Key(f, ui::vbKeyF1);
        EXPECT_EQ(f.txtDateStart.Text(), "");
        // Enter moves on without a beep.
        User::Key(f, ui::vbKeyReturn);
        EXPECT_EQ(f.ActiveControl(), &f.txtDateEnd);
        User::Retype(f.txtDateEnd, "13/45/2024");
        EXPECT_FALSE(User::Focus(f.cbShowCust));   // the box keeps the focus, silently
        EXPECT_TRUE(ui_.Messages().empty());
        // An empty box passes validation, which lets the focus go on to the start date.
        User::Retype(f.txtDateEnd, "");
        User::Retype(f.txtDateStart, "garbage");
        f.txtDateEnd.SetText("");
        ui_.ExpectMsgBox("Start date is invalid!", ui::vbOK);
        // The handler is called directly because a click would first have to take the focus from
        // the start box, and a box without a valid date does not let go. This way the date check
        // of the update itself is reached.
        f.cmdUpdate_Click();
        EXPECT_EQ(ui_.Messages().back().Title, "Quorlix");
        EXPECT_EQ(f.List1.ListCount(), 0);
        // The empty end date became today's before the start date was refused.
        EXPECT_EQ(f.txtDateEnd.Text(), "03/20/2024");
        f.txtDateStart.SetText("");
        // February 30 looks like a date but does not exist. The empty start date raises no
        // message.
        f.txtDateEnd.SetText("2/30/2024");
        ui_.ExpectMsgBox("End date is invalid!", ui::vbOK);
        f.cmdUpdate_Click();
        f.txtDateEnd.SetText("");
        f.cmdUpdate_Click();
        EXPECT_EQ(f.txtDateEnd.Text(), "03/20/2024");
        EXPECT_NE(f.List1.List(0).find(" -- 03/20/2024"), std::string::npos);
    });
}

TEST_F(DailySalesWindowTest, PrintedPagesCarryTheHeadingsAndTurnForTheSummary) {
    std::vector<Order> orders;
    // Fifty orders carry the detail on to a second sheet, and the summary makes the third.
    for (int n = 1; n <= 50; ++n)
        orders.push_back(Order(n, StatusPaid, 0).Labor(1000, 0).Figures(0, 1000).Paid(March(19), 2));
    WriteArchive(orders);
    Drive([&](frmDailySales& f) {
        Run(f, "03/18/2024", "03/20/2024");
        User::Click(f.cmdPrint);
    });
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const print::Document& doc = printers_.Printed[0];
    EXPECT_EQ(doc.DeviceName, "Reports");
    // Printing on "Reports" must leave another printer, "Laser", as the current one.
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Laser");
    ASSERT_EQ(doc.Pages.size(), 3u);
    // The gaps are part of the check: 7 characters of shop name and 39 blanks put the report title
    // at index 46.
    const std::string title = "My Shop" + std::string(25 + 14, ' ') + "Daily Sales Report" + std::string(13, ' ') +
                              "03/18/2024 -- 03/20/2024       Page";
    for (int page = 0; page < 3; ++page) {
        const std::string text = print::PageText(doc.Pages[page]);
        // Position 0 means that the heading opens the page. The page number follows two blanks and
        // counts from 1.
        EXPECT_EQ(text.find(title + "  " + std::to_string(page + 1)), 0u) << page;
        EXPECT_EQ(text.find("<page-"), std::string::npos);
        const auto texts = print::TextsOf(doc.Pages[page]);
        ASSERT_FALSE(texts.empty());
        EXPECT_TRUE(texts[0]->Font->Bold);
        EXPECT_EQ(texts[0]->Font->Name, "Courier New");
        EXPECT_EQ(texts[0]->Font->Size, 8);
    }
    // Both detail pages repeat the selection line, with the column headings directly below it.
    for (int page = 0; page < 2; ++page) {
        const std::string text = print::PageText(doc.Pages[page]);
        EXPECT_EQ(doc.Pages[page].Orientation, print::vbPRORLandscape);
        EXPECT_NE(text.find("Includes Repairs and Sales Type = All\nTrans."), std::string::npos) << page;
    }
    EXPECT_NE(print::PageText(doc.Pages[1]).find("Taxable WOs"), std::string::npos);
    EXPECT_EQ(doc.Pages[2].Orientation, print::vbPRORPortrait);
    const auto summary = print::TextsOf(doc.Pages[2]);
    ASSERT_GT(summary.size(), 3u);
    // Sizes differ on the summary sheet: the page heading keeps 8 points while the body uses 10.
    EXPECT_EQ(summary[0]->Font->Size, 8);
    EXPECT_EQ(summary[1]->Value, "Gross Revenue             Total        Taxable    Non-Taxable               ");
    EXPECT_EQ(summary[1]->Font->Size, 10);
}

TEST_F(DailySalesWindowTest, ALastDetailPageTooLongForTheSheetGoesOnTheNextSheet) {
    // On A4 in landscape 58 lines of 8 points fit; 41 orders in the customer layout make
    // the first page 60 lines long with the totals and the tax summary.
    printers_.Installed[1].PaperSize = print::vbPRPSA4;
    std::vector<Order> orders;
    for (int n = 1; n <= 41; ++n)
        orders.push_back(Order(n, StatusPaid, 0).Labor(1000, 0).Figures(0, 1000).Paid(March(19), 2));
    WriteArchive(orders);
    // The line count given above holds for the customer layout, so the option must be stored
    // before the window opens.
    SaveOption("frmDailySalesShowCust", "1");
    Drive([&](frmDailySales& f) {
        Run(f, "03/18/2024", "03/20/2024");
        User::Click(f.cmdPrint);
    });
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const print::Document& doc = printers_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 3u);
    // The bottom edge of each text, not just of the last one, must lie within the printable area,
    // with a tolerance of one unit.
    for (const print::Page& page : doc.Pages)
        for (const print::Text* t : print::TextsOf(page))
            EXPECT_LE(t->Y + t->Height, page.PrintableTop + page.PrintableHeight + 1) << t->Value;
    EXPECT_EQ(doc.Pages[1].Orientation, print::vbPRORLandscape);
    // The 60 lines are 2 more than fit, so the totals move to a second landscape sheet. The
    // summary still gets a portrait sheet of its own, which makes three.
    EXPECT_NE(print::PageText(doc.Pages[1]).find("Totals"), std::string::npos);
    EXPECT_EQ(doc.Pages[2].Orientation, print::vbPRORPortrait);
}

TEST_F(DailySalesWindowTest, SummaryOnlyPrintsInLandscapeThroughout) {
    WriteShop();
    SaveOption("frmDailySalesSummOnly", "1");
    Drive([&](frmDailySales& f) {
        Run(f, "03/18/2024", "03/20/2024");
        User::Key(f, ui::vbKeyF5);
    });
    ASSERT_EQ(printers_.Printed.size(), 1u);
    ASSERT_EQ(printers_.Printed[0].Pages.size(), 1u);
    // With no detail pages before it, the summary stays in landscape, unlike the summary of a full
    // report.
    EXPECT_EQ(printers_.Printed[0].Pages[0].Orientation, print::vbPRORLandscape);
    EXPECT_NE(print::PageText(printers_.Printed[0].Pages[0]).find("Gross Profit"), std::string::npos);
}

TEST_F(DailySalesWindowTest, DoubleClickOpensTheListedOrderAndPutsTheCurrentOneBack) {
    WriteShop();
    // The open order 201 has its work file; 102 is archived.
    auto writeOrder = [](int32_t number, const char* status, const char* type) {
        // CurrWo is shared by the whole program and serves here as the buffer for building file
        // text. Clearing it first keeps fields of the previous order out of the next.
        WorkOrders::ClearWo();
        WorkOrders::CurrWo.WorkorderNumber = number;
        WorkOrders::CurrWo.Status = status;
        WorkOrders::CurrWo.Type = type;
        return WorkOrders::BuildWoText();
    };
    WriteBytes("W0000201.pvn", writeOrder(201, "ON ACCT", "Warranty"));
    WriteBytes("ZRINVOIC.DAT", writeOrder(102, "PAID", "Sales 2") + std::string(1, '\0'));
    // This replaces the archive from WriteShop, while the index with 201 stays. Order 101 gets
    // neither an archive position nor a work file, so it is listed but cannot be opened.
    WriteArchive({
        Order(101, StatusPaid, 0).Labor(5000, 2000).Figures(0, 5000).Paid(March(18), 2),
        Order(102, StatusPaid, 4).Parts(10000, 6000).Figures(0, 10000).Paid(March(19), 1).ArchivedAt(0),
    });
    WorkOrders::ClearWo();
    // 777 plays the order that was current before the report. It matches no listed order, so
    // finding it again after a double click proves that the window put it back.
    WorkOrders::CurrWo.WorkorderNumber = 777;
    Drive([&](frmDailySales& f) {
        Run(f, "03/18/2024", "03/20/2024");
        // Title, headings and totals do nothing.
        for (int i : {0, 3, f.List1.ListCount() - 1}) {
            User::Pick(f.List1, i);
            User::DblClick(f.List1);
        }
        EXPECT_TRUE(ui_.Messages().empty());
        // Turns an order number into its list index, or -1 if no detail line has it. The length
        // test keeps substr(11, 6) within the line.
        auto lineOf = [&f](const std::string& number) {
            for (int i = 0; i < f.List1.ListCount(); ++i) {
                const std::string l = f.List1.List(i);
                if (l.size() > 17 && l[2] == '/' && l.substr(11, 6) == number) return i;
            }
            return -1;
        };
        const int line201 = lineOf("000201");
        ASSERT_GE(line201, 0);
        User::Pick(f.List1, line201);
        // The callback runs while the order window is open, when CurrWo must hold the listed
        // order. Its Unload ends the modal window so that DblClick can return.
        ui_.ExpectModal("frmWOEdit", [](ui::Form& view) {
            EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, 201);
            view.Unload();
        });
        User::DblClick(f.List1);
        EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, 777);
        User::Pick(f.List1, lineOf("000102"));
        ui_.ExpectModal("frmWOEdit", [](ui::Form& view) {
            EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, 102);
            view.Unload();
        });
        User::DblClick(f.List1);
        EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, 777);
        // An order in neither file: the open index's message.
        const int line101 = lineOf("000101");
        ASSERT_GE(line101, 0);
        User::Pick(f.List1, line101);
        // The message drops the zeros of the list: 000101 becomes 101.
        ui_.ExpectMsgBox("Workorder #101 not found.", ui::vbOK);
        User::DblClick(f.List1);
        EXPECT_EQ(ui_.Messages().back().Title, "GetNewWoRec()");
        // A failed lookup must put the current order back just as a successful one does.
        EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, 777);
    });
}

TEST_F(DailySalesWindowTest, AFullListEndsWithTheIncompleteWarning) {
    std::vector<Order> orders;
    // At one line each, 33000 orders exceed the 32736 lines named in the message by 264, headings
    // not counted.
    for (int n = 1; n <= 33000; ++n)
        orders.push_back(Order(n, StatusPaid, 0).Labor(100, 0).Figures(0, 100).Paid(March(19), 2));
    WriteArchive(orders);
    Drive([&](frmDailySales& f) {
        ui_.ExpectMsgBox("*** INCOMPLETE REPORT ***\r\rMaximum report lines exceeded.\rCurrent line count=32736.",
                         ui::vbOK);
        Run(f, "03/18/2024", "03/20/2024");
        EXPECT_EQ(ui_.Messages().back().Title, "Daily Sales Report");
        EXPECT_TRUE(f.cmdPrint.Enabled);
    });
}

TEST_F(DailySalesWindowTest, AMissingTagFileIsReportedAndNoReportPassesForComplete) {
    std::remove((common::DataDir + "ZROPENWO.DAT").c_str());
    Drive([&](frmDailySales& f) {
        // OK answers the box whatever its text. Title and file name are checked afterwards, so the
        // rest of the wording is free to change.
        ui_.ExpectMsgBox(ui::vbOK);
        Run(f, "03/18/2024", "03/20/2024");
        ASSERT_EQ(ui_.Messages().size(), 1u);
        EXPECT_EQ(ui_.Messages().back().Title, "frmDailySales");
        EXPECT_NE(ui_.Messages().back().Prompt.find("ZROPENWO.DAT"), std::string::npos);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_FALSE(f.cmdPrint.Enabled);
        EXPECT_EQ(f.MousePointer, ui::vbDefault);
    });
    // The failed run must not leave a new, empty file behind, or the next run could pass without a
    // complaint.
    EXPECT_FALSE(files::FileExists(common::DataDir + "ZROPENWO.DAT"));
}

TEST_F(DailySalesWindowTest, EnterWalksTheDatesAndCheckBoxesRound) {
    Drive([&](frmDailySales& f) {
        // The start date stands at both ends so that the sixth Enter proves the wrap. The sales
        // type list and the buttons are not stops.
        const std::vector<ui::Control*> ring = {&f.txtDateStart, &f.txtDateEnd, &f.cbShowCust, &f.cbSummOnly,
                                                &f.cbIncSales, &f.cbIncRepairs, &f.txtDateStart};
        User::Focus(f.txtDateStart);
        for (size_t i = 1; i < ring.size(); ++i) {
            User::Key(f, ui::vbKeyReturn);
            EXPECT_EQ(f.ActiveControl(), ring[i]) << i;
        }
        EXPECT_EQ(f.cbIncSales.Value(), 1);   // Enter ticks nothing
    });
}

TEST_F(DailySalesWindowTest, RightButtonOverPrintShowsTheMainWindowsPopupMenu) { ExpectPopupOverPrint(); }

TEST_F(DailySalesWindowTest, ResizeKeepsTheMinimumAndLaysTheListAndBarsOut) { ExpectListAndBarsFollowTheSize(); }

} // namespace
} // namespace receivables
