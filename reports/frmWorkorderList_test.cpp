// reports/frmWorkorderList_test.cpp -- the work-order list window with a scripted operator:
// its dates and choices, a run cancelled or closed, the two lists, a listed order opened
// read-only, the settings it keeps and the printed pages.
#include "reports/frmWorkorderList.h"

#include "platform/print/Document.h"
#include "receivables/ApplyPayments.h"
#include "receivables/ReportText.h"
#include "reports/WoListFixture.h"
#include "workorders/editor/frmWOEdit.h"

namespace reports {
namespace {

using namespace WorkOrders;
using test::Day;
using test::Tag;
using ui::User;

// Each test writes its orders to the files first and then calls Drive, which builds a window,
// hands it to the test's script and unloads it. The window is a local of Drive, so its boxes and
// lists can be checked only inside the script; printed documents, stored settings and message
// counts outlive it and are checked afterwards.
class WorkorderListTest : public test::WoReportShop {
protected:
    // `count` open orders 1, 2, ... of a customer not on file, opened on 12/01/2026.
    static void OpenOrders(int count) {
        std::vector<Tag> tags;
        for (int32_t n = 1; n <= count; ++n)
            tags.push_back(Tag(n, StatusOpen, 9999).Dates(Day(2026, 12, 1), 0).Price(CatParts, 1000).Figures(60, 1060));
        WriteIndex(tags);
    }
    // Runs `script` on the window shown modally, then unloads it.
    void Drive(const std::function<void(frmWorkorderList&)>& script) {
        // The script is queued before Show, because a modal Show does not return until the window
        // has closed.
        ui_.ExpectModal<frmWorkorderList>("frmWorkorderList", [&](frmWorkorderList& f) {
            script(f);
            // A script may have closed the window itself, as the close box test does. Cancel is
            // clicked only while the window is still up, to let Show return.
            if (f.Visible()) User::Click(f.cmdCancel);
        });
        // A new window for each call: what a second Drive finds ticked comes from the stored
        // settings, not from the earlier object.
        frmWorkorderList f;
        f.Show(ui::vbModal);
        f.Unload();
    }
    // Copies the lines out, so that a list can be kept across a later run that fills the same box
    // again.
    static std::vector<std::string> ListOf(const ui::ListBox& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
        return lines;
    }
    // The pointers lead into the document, which has to outlive them. Pages count from 0 here,
    // while the printed page numbers start at 1.
    static std::vector<const print::Text*> Texts(const print::Document& d, size_t page) {
        return print::TextsOf(d.Pages.at(page));
    }
};

TEST_F(WorkorderListTest, FirstOpeningTheDatesAndTheStatusCheck) {
    Drive([&](frmWorkorderList& f) {
        EXPECT_EQ(f.Caption, "Workorder List");
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f.chkStatus[i].Value(), ui::vbUnchecked);
        EXPECT_EQ(f.chkDates.Value(), ui::vbUnchecked);
        EXPECT_EQ(f.chkSummary.Value(), ui::vbUnchecked);
        EXPECT_EQ(f.txtDateStart.Text(), "");
        EXPECT_EQ(f.txtDateStop.Text(), "");
        // Print stays disabled and the toggle hidden until a View has filled the lists.
        EXPECT_FALSE(f.cmdPrint.Enabled);
        EXPECT_FALSE(f.cmdToggle.Visible);
        EXPECT_GE(f.Width(), 10470);
        EXPECT_GE(f.Height(), 4650);

        // Return completes the date: month and day get two digits, 04 becomes 2004, and the focus
        // moves on to the end date.
        User::Type(f.txtDateStart, "3/5/04");
        User::Key(f, ui::vbKeyReturn);
        EXPECT_EQ(f.txtDateStart.Text(), "03/05/2004");
        EXPECT_EQ(f.ActiveControl(), &f.txtDateStop);

        // There is no month 13, so the date is refused and the focus stays on the start box for
        // another try.
        ui_.ExpectMsgBox("Start date is not valid!", ui::vbOK);
        User::Retype(f.txtDateStart, "13/45/2004");
        User::Key(f, ui::vbKeyReturn);
        EXPECT_EQ(f.ActiveControl(), &f.txtDateStart);
        EXPECT_EQ(ui_.Messages().back().Title, "Workorder List");

        // An asterisk turns into today's date at once, without Return; the clock of these tests
        // stands at 12/16/2026.
        User::Retype(f.txtDateStart, "*");
        EXPECT_EQ(f.txtDateStart.Text(), "12/16/2026");
        User::Key(f, ui::vbKeyF1);
        EXPECT_EQ(f.txtDateStart.Text(), "");
        User::Focus(f.txtDateStop);
        User::Key(f, ui::vbKeyF1);
        EXPECT_EQ(f.txtDateStop.Text(), "");
        User::Key(f, ui::vbKeyReturn);   // an empty end box is today
        EXPECT_EQ(f.txtDateStop.Text(), "12/16/2026");
        EXPECT_EQ(f.ActiveControl(), &f.chkStatus[0]);

        // No status box has been ticked so far, so View stops at the message, before it lists
        // anything.
        ui_.ExpectMsgBox("At least 1 Workorder Status must be selected.", ui::vbOK);
        User::Click(f.cmdView);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_FALSE(f.cmdPrint.Enabled);
    });
}

// The totals of a full run are kept and compared with those of a Summary Only run: leaving out the
// detail lines must not change a figure.
TEST_F(WorkorderListTest, TheToggleSwitchesListsAndSummaryOnlyShowsTheTotals) {
    OpenOrders(3);
    Drive([&](frmWorkorderList& f) {
        User::Click(f.chkStatus[0]);
        // F10 does the work of View. The empty end date becomes today, which still takes in orders
        // opened on 12/01/2026.
        User::Key(f, ui::vbKeyF10);
        EXPECT_EQ(f.txtDateStop.Text(), "12/16/2026");
        // Two heading lines and three orders, so the first order is at index 2.
        ASSERT_EQ(f.List1.ListCount(), 5);
        EXPECT_EQ(f.List1.List(2).substr(0, 20), "000001 O 12/01/2026 ");
        EXPECT_TRUE(f.List1.Visible);
        EXPECT_FALSE(f.List2.Visible);
        EXPECT_TRUE(f.cmdToggle.Visible);
        EXPECT_EQ(f.cmdToggle.Caption, "Show Summary");
        EXPECT_TRUE(f.cmdPrint.Enabled);
        User::Click(f.cmdToggle);
        EXPECT_FALSE(f.List1.Visible);
        EXPECT_TRUE(f.List2.Visible);
        EXPECT_EQ(f.cmdToggle.Caption, "Show Detail");
        const std::vector<std::string> totals = ListOf(f.List2);
        EXPECT_EQ(totals.size(), 16u);

        User::Click(f.chkSummary);
        User::Click(f.cmdView);
        EXPECT_TRUE(f.List2.Visible);
        EXPECT_FALSE(f.List1.Visible);
        EXPECT_EQ(f.cmdToggle.Caption, "Show Detail");
        EXPECT_EQ(ListOf(f.List2), totals);
        User::Click(f.cmdToggle);
        EXPECT_TRUE(f.List1.Visible);
        EXPECT_EQ(f.List1.ListCount(), 2);   // the headings only
    });
}

// A complete run supplies the totals to compare with; the second run is cancelled from
// OnServeEvents, which is called while the run is under way.
TEST_F(WorkorderListTest, CancelDuringTheActivePassKeepsTheTotalsAndPrintAsksFirst) {
    OpenOrders(250);
    common::SysRec.company_name = "My Shop";
    Drive([&](frmWorkorderList& f) {
        User::Click(f.chkStatus[0]);
        User::Click(f.chkStatus[3]);
        User::Click(f.cmdView);
        const std::vector<std::string> totals = ListOf(f.List2);
        ASSERT_EQ(f.List1.ListCount(), 252);

        // The hook may be called again before the run ends; the flag lets the keys be pressed on
        // the first call only.
        bool pressed = false;
        f.OnServeEvents = [&] {
            if (pressed) return;
            pressed = true;
            // While the run goes on neither View nor Print can start.
            EXPECT_FALSE(f.cmdView.Enabled);
            EXPECT_FALSE(f.cmdPrint.Enabled);
            // Ctrl+F10 is the key for Print. Pressed during the run it must do nothing, which the
            // empty list of printed documents confirms further down.
            User::Key(f, ui::vbKeyF10, ui::vbCtrlMask);
            EXPECT_EQ(f.cmdCancel.Caption, "Cancel");
            User::Key(f, ui::vbKeyEscape);
        };
        User::Click(f.cmdView);
        EXPECT_TRUE(pressed);
        EXPECT_TRUE(f.CancelRequested());
        // The headings and the first 100 of the 250 orders are listed when the cancel takes
        // effect, yet the totals equal those of the complete run.
        EXPECT_EQ(f.List1.ListCount(), 2 + 100);
        EXPECT_EQ(ListOf(f.List2), totals);
        EXPECT_EQ(f.cmdCancel.Caption, "Close");
        EXPECT_TRUE(f.cmdPrint.Enabled);
        EXPECT_TRUE(f.Visible());

        // After a cancelled run Print stays enabled but asks on each click: No prints nothing, Yes
        // adds one document.
        ui_.ExpectMsgBox("Report generation was cancelled.\rDo you still wish to print?", ui::vbNo);
        User::Click(f.cmdPrint);
        EXPECT_TRUE(printers_.Printed.empty());
        ui_.ExpectMsgBox("Report generation was cancelled.\rDo you still wish to print?", ui::vbYes);
        User::Click(f.cmdPrint);
        EXPECT_EQ(printers_.Printed.size(), 1u);

        // The close box during a run stops it, and then the window goes.
        f.OnServeEvents = [&] { EXPECT_FALSE(User::CloseBox(f)); };
        // CloseBox returns false because the window refuses to go while the run is on. By the time
        // the click returns, the run has ended and the window is hidden.
        User::Click(f.cmdView);
        EXPECT_FALSE(f.Running());
        EXPECT_FALSE(f.Visible());
    });
    // Just the two print questions: closing the window during a run asks nothing.
    EXPECT_EQ(ui_.Messages().size(), 2u);
}

TEST_F(WorkorderListTest, ADoubleClickedLineOpensItsOrderReadOnlyAndPutsTheCurrentOneBack) {
    // Both orders start on account. The second is then paid and archived, so the list has to show
    // one order of each kind.
    const int32_t onAcct = FileOnAcct({.Total = 5000, .Closed = Day(2026, 12, 1)});
    const int32_t paid = FileOnAcct({.Total = 4000, .Closed = Day(2026, 12, 2)});
    {
        receivables::OnAcctWos wos = receivables::LoadOnAcctWos();
        std::vector<std::string> log;
        // The payment takes places in the list and not order numbers, so the place of the second
        // order is looked up first.
        size_t at = 0;
        while (wos.Wos[at].WorkorderNumber != paid) ++at;
        // The amount equals the order's total of 4000, so nothing is left owing and the order goes
        // to the archive.
        receivables::ApplyPayment(wos, wos.Wos[at].CustomerNumber, "DOE,PAT", {at},
                                  {.Amount = 4000, .Day = Day(2026, 12, 5), .DateText = "12/05/2026", .Method = 3,
                                   .Comment = ""},
                                  log);
    }
    ASSERT_TRUE(Read(paid).Archived);
    // A number that belongs to neither order, so that it can be recognized when the viewer closes
    // and the former order must be current again.
    CurrWo.WorkorderNumber = 4242;
    Drive([&](frmWorkorderList& f) {
        User::Click(f.chkStatus[2]);
        User::Click(f.chkStatus[3]);
        User::Click(f.cmdView);
        ASSERT_EQ(f.List1.ListCount(), 4);
        // Characters 6 to 9 hold the status letter between blanks and the first digit of the
        // month: A for on account, P for paid.
        EXPECT_EQ(f.List1.List(2).substr(6, 4), " A 1");
        EXPECT_EQ(f.List1.List(3).substr(6, 4), " P 1");
        for (int line : {0, 1}) {   // the headings open nothing
            // No editor is queued for these clicks; one that opened would also upset the count of
            // modal windows at the end.
            User::Pick(f.List1, line);
            User::DblClick(f.List1);
        }
        for (const auto& [line, number] : {std::pair{2, onAcct}, std::pair{3, paid}}) {
            User::Pick(f.List1, line);
            ui_.ExpectModal<workorders::frmWOEdit>("frmWOEdit", [number](workorders::frmWOEdit& view) {
                EXPECT_TRUE(view.ViewOnly);
                EXPECT_EQ(CurrWo.WorkorderNumber, number);
                view.Unload();
            });
            User::DblClick(f.List1);
            EXPECT_EQ(CurrWo.WorkorderNumber, 4242);
        }
    });
    // The list window itself and one viewer for each of the two orders.
    EXPECT_EQ(ui_.ModalForms().size(), 3u);
}

TEST_F(WorkorderListTest, TheChoicesAreKeptForTheNextOpening) {
    Drive([&](frmWorkorderList& f) {
        User::Click(f.chkStatus[1]);
        User::Click(f.chkStatus[3]);
        User::Click(f.chkSummary);
    });
    // An unticked box is stored as 0 and not left out.
    EXPECT_EQ(Setting("frmWorkorderListC0"), "0");
    EXPECT_EQ(Setting("frmWorkorderListC1"), "1");
    EXPECT_EQ(Setting("frmWorkorderListC3"), "1");
    EXPECT_EQ(Setting("frmWorkorderListC4"), "0");
    EXPECT_EQ(Setting("frmWorkorderListC5"), "1");
    Drive([&](frmWorkorderList& f) {
        const int expected[] = {0, 1, 0, 1};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f.chkStatus[i].Value(), expected[i]);
        EXPECT_EQ(f.chkDates.Value(), 0);
        EXPECT_EQ(f.chkSummary.Value(), 1);
        EXPECT_EQ(f.txtDateStop.Text(), "");   // the dates are not kept
    });
}

TEST_F(WorkorderListTest, PrintedPagesOfFiftyThreeLinesThenTheTotalsOnANewPage) {
    // One order more than a page holds: 53 lines on the first page, the last order alone on the
    // second, the totals on the third.
    OpenOrders(54);
    common::SysRec.company_name = "My Shop";
    // A printer that marks the whole sheet: the count ends the page before the sheet does.
    for (print::PrinterInfo& p : printers_.Installed) p.MarginLeft = p.MarginTop = p.MarginRight = p.MarginBottom = 0;
    print::SetBackend(&printers_);
    Drive([&](frmWorkorderList& f) {
        User::Click(f.chkStatus[0]);
        User::Retype(f.txtDateStop, "12/31/2026");
        User::Click(f.cmdView);
        // Ctrl+F10 prints the detail document. The second print follows without another View.
        User::Key(f, ui::vbKeyF10, ui::vbCtrlMask);
        User::Click(f.chkSummary);   // the print takes the box as it stands now
        User::Click(f.cmdPrint);
    });
    ASSERT_EQ(printers_.Printed.size(), 2u);
    const print::Document& d = printers_.Printed[0];
    ASSERT_EQ(d.Pages.size(), 3u);
    EXPECT_EQ(d.Pages[0].Orientation, print::vbPRORLandscape);
    // Checks the texts at the top of a page by their position. The ASSERT leaves only this lambda
    // when it fails, so the test itself goes on.
    const auto header = [&](size_t page, const std::string& number, const std::string& h1, const std::string& h2) {
        const std::vector<const print::Text*> t = Texts(d, page);
        ASSERT_GE(t.size(), 10u);
        EXPECT_EQ(t[0]->Value, " ");
        EXPECT_EQ(t[1]->Value, "My Shop");
        EXPECT_EQ(t[1]->Font->Size, 10);
        EXPECT_FALSE(t[1]->Font->Bold);
        EXPECT_EQ(t[2]->Value, "Workorder List");
        EXPECT_EQ(t[3]->Value, "12/16/2026");
        EXPECT_EQ(t[4]->Value, "Page " + number);
        EXPECT_EQ(t[6]->Value, "Date Range: All through 12/31/2026");
        EXPECT_EQ(t[6]->Font->Size, 8);
        EXPECT_TRUE(t[6]->Font->Bold);
        EXPECT_EQ(t[8]->Value, h1);
        EXPECT_FALSE(t[8]->Font->Underline);
        EXPECT_EQ(t[9]->Value, h2);
        EXPECT_TRUE(t[9]->Font->Underline);
    };
    header(0, "1", DetailHeading1(false), DetailHeading2(false));
    header(1, "2", DetailHeading1(false), DetailHeading2(false));
    header(2, "3", TotalsHeading1(), TotalsHeading2());

    const std::vector<const print::Text*> page1 = Texts(d, 0);
    // Ten header texts come before the detail, so line k of the page is at index 9 + k.
    ASSERT_EQ(page1.size(), 10u + 53u);
    EXPECT_EQ(page1[10]->Value.substr(0, 6), "000001");
    EXPECT_EQ(page1.back()->Value.substr(0, 6), "000053");
    for (size_t k = 1; k <= 53; ++k) {
        EXPECT_EQ(page1[9 + k]->Font->Underline, k % 3 == 0) << "line " << k;
        EXPECT_TRUE(page1[9 + k]->Font->Bold);
        EXPECT_EQ(page1[9 + k]->Font->Size, 8);
    }
    const std::vector<const print::Text*> page2 = Texts(d, 1);
    ASSERT_EQ(page2.size(), 11u);
    EXPECT_EQ(page2[10]->Value.substr(0, 6), "000054");
    // Had the count of lines begun again with the page, this first line would not be underlined.
    EXPECT_TRUE(page2[10]->Font->Underline);   // the 54th line is a third one

    const std::vector<const print::Text*> page3 = Texts(d, 2);
    ASSERT_EQ(page3.size(), 10u + 11u);
    EXPECT_EQ(page3[10]->Value.substr(0, 11), "Taxable WOs");
    EXPECT_EQ(page3[10]->Font->Size, 8);
    EXPECT_EQ(page3[15]->Value.substr(0, 9), "Discounts");
    EXPECT_EQ(page3[15]->Font->Size, 10);
    EXPECT_EQ(page3[18]->Font->Size, 10);
    EXPECT_EQ(page3[19]->Value.substr(0, 1), "X");
    EXPECT_EQ(page3[19]->Font->Size, 8);
    // The comparison is by pointer: the second heading, at index 9, is the one text on this page
    // that may be underlined.
    for (const print::Text* t : page3) EXPECT_FALSE(t != page3[9] && t->Font->Underline);

    // Summary Only ticked: the totals alone, from page 1.
    const print::Document& summary = printers_.Printed[1];
    ASSERT_EQ(summary.Pages.size(), 1u);
    EXPECT_EQ(Texts(summary, 0)[4]->Value, "Page 1");
    EXPECT_EQ(Texts(summary, 0)[8]->Value, TotalsHeading1());
}

// Print is still disabled in a window just opened, so its key must bring neither a question nor a
// document.
TEST_F(WorkorderListTest, NothingIsPrintedBeforeAView) {
    Drive([&](frmWorkorderList& f) { User::Key(f, ui::vbKeyF10, ui::vbCtrlMask); });
    EXPECT_TRUE(printers_.Printed.empty());
}

} // namespace
} // namespace reports
