// Tests of work-order printing: the golden printed documents of each road, then the rules
// of the sections that the documents do not show at a glance.
#include "workorders/printing/WoPrint.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/QuorlixIni.h"
#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/settings/Ini.h"
#include "platform/ui/Headless.h"
#include "testing/FileBytes.h"
#include "testing/TempFolder.h"
#include "workorders/editor/WoDiscount.h"
#include "workorders/printing/WoPrintFrame.h"
#include "workorders/printing/WoPrintTestSupport.h"
#include "workorders/printing/WoReport.h"

namespace workorders::test {
namespace {

using namespace workorders::fixture;

// ---- Golden printed documents ---------------------------------------------------------

TEST_F(WoPrintTest, PrintedDocumentsMatchTheirGoldenPages) {
    // Runs whole printouts against a headless printer and checks the pages, the report rows and
    // the state left behind. Most tests fill CurrWo and the shop record, choose a header style,
    // call Print() and search the resulting text. Style 3 takes the report road, which shows a
    // printer dialog, so an answer is scripted before a print that gets that far. The direct roads
    // are checked through page text, WoBodyLines and the two columns, the report through
    // ReportRows and the controls of WoReport. The discount test calls its calculation without
    // printing.
    for (const GoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<print::Document> jobs = PrintCase(c);
        ASSERT_EQ(jobs.size(), 1u);
        ExpectGolden(c.name, DocumentGrid(jobs[0]));
        if (std::string(c.style) == "3") {
            // The report road is compared twice, as pages and as the rows behind them. WoReportRs
            // can still be read here because the fixture releases the report only in TearDown.
            ExpectGolden(std::string(c.name) + "-rows", ReportRows());
            EXPECT_EQ(jobs[0].Title, "Workorder " + std::to_string(CurrWo.WorkorderNumber));
        }
    }
}

// ---- Entry and frame --------------------------------------------------------------------

TEST_F(WoPrintTest, SettingsChooseTheRoadOnEveryCall) {
    FullOrder();
    // The side-by-side flag is on while the style is 3, which shows that the report style wins
    // over it. The same flag then gives landscape pages once the style is 2.
    common::SysRec.side_by_side = 'Y';
    Setting("WOHeaderStyle", "3");
    printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
    ASSERT_EQ(Print().size(), 1u);
    EXPECT_TRUE(WoReport != nullptr);

    Setting("WOHeaderStyle", "2");
    Print();
    EXPECT_EQ(printers_.Printed.at(0).Pages.at(0).Orientation, print::vbPRORLandscape);

    common::SysRec.side_by_side = 'y';   // only an upper-case Y counts
    Print();
    EXPECT_EQ(printers_.Printed.at(0).Pages.at(0).Orientation, print::vbPRORPortrait);

    // A missing style is written back as 1 and prints the Left header.
    settings::WritePrivateProfileString("Printer Setup", "WOHeaderStyle", "0", common::DataDir + "Quorlix.ini");
    const std::vector<std::string> jobs = Print();
    EXPECT_EQ(WOHeaderStyle, 1);
    EXPECT_EQ(common::GetWOHeaderStyle(), 1);
    EXPECT_NE(jobs.at(0).find(" Harbor Street Auto      "), std::string::npos);
}

TEST_F(WoPrintTest, PageBudgetFollowsFormLengthTopLinesAndStyle) {
    // The fourth case differs from the second only in the side-by-side flag, yet expects 41
    // instead of 63 - 19 = 44. The forms of 15 and 20 lines both end at 5, the smallest budget
    // expected here.
    struct Case {
        int16_t formLength, topLines;
        const char* style;
        char sideBySide;
        int32_t budget;
    } cases[] = {
        // The fixture's printer marks 63 lines of its Letter sheet: a 66-line form is cut to them.
        // The Left style's allowance of 12 lines is less than its page top prints (19 lines
        // with 3 top lines): the budget is what the form leaves below the top as printed.
        {60, 3, "1", 'N', 60 - 19},
        {66, 3, "1", 'N', 63 - 19},
        {66, 3, "2", 'N', 40},
        {66, 3, "1", 'Y', 41},
        {15, 0, "2", 'N', 5},
        {20, 0, "2", 'N', 5},   // a budget of 0 would end a page after every line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.formLength << "/" << c.topLines << "/" << c.style << c.sideBySide);
        // The shop is set up afresh before the case changes it, so no setting of one round reaches
        // the next. The checklist is turned off because it would take 4 more lines from the
        // budget.
        FixtureShop();
        common::SysRec.print_check_list = 'N';
        common::SysRec.form_length = c.formLength;
        common::SysRec.lines_from_tof = c.topLines;
        common::SysRec.side_by_side = c.sideBySide;
        Setting("WOHeaderStyle", c.style);
        LongOrder();
        Print();
        EXPECT_EQ(WoBodyLines, c.budget);
    }
    // The checklist lowers the budget by 4 for the rest of each copy only.
    FixtureShop();
    // The loop leaves style 2 behind, so the style goes back to 1 before the budget with the
    // checklist is measured.
    Setting("WOHeaderStyle", "1");
    FullOrder();
    WoCopies = 2;
    Print();
    EXPECT_EQ(printers_.Printed.size(), 2u);
    // This is 41 after two copies. If the checklist's 4 lines were still missing when the second
    // copy starts, the result would be 37.
    EXPECT_EQ(WoBodyLines, 63 - 18 - 4);
}

TEST_F(WoPrintTest, EveryCopyIsAJobOfItsOwnAndZeroCopiesPrintOne) {
    // A count of 0 prints one copy and leaves WoCopies at 1, while -1 prints nothing and stays -1.
    // Both are tried on the standard and the side-by-side road.
    struct Case {
        int16_t copies;
        char sideBySide;
        size_t jobs;
        int16_t after;
    } cases[] = {{3, 'N', 3, 3}, {0, 'N', 1, 1}, {0, 'Y', 1, 1}, {-1, 'N', 0, -1}, {-1, 'Y', 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copies << c.sideBySide);
        common::SysRec.side_by_side = c.sideBySide;
        FullOrder();
        WoCopies = c.copies;
        EXPECT_EQ(Print().size(), c.jobs);
        EXPECT_EQ(WoCopies, c.after);
    }
}

// ---- Payments and the balance -----------------------------------------------------------

TEST_F(WoPrintTest, PrintingLeavesTheOrderAsItWas) {
    FullOrder();
    CurrWo.Totals.PaymentMethod = 2;     // cash, the whole total, nothing split
    CurrWo.Totals.SplitAmount = {};
    CurrWo.Totals.Date[DatePaid] = Day(2026, 12, 23);
    CurrWo.Balance = CurrWo.Totals.WorkorderTotal;
    // The copy is taken after the payment fields are set, so the comparisons below show only what
    // printing itself changes.
    const WorkorderRec before = CurrWo;
    const std::vector<std::string> jobs = Print();
    // Date, method and amount are right-aligned in 10 characters each, which gives the exact
    // spaces searched for.
    EXPECT_NE(jobs.at(0).find("12/23/2026      Cash    935.46"), std::string::npos);
    // The single payment equals the balance, so WoPayments sets the printed balance to 0 while
    // CurrWo.Balance must keep the full total.
    EXPECT_NE(jobs.at(0).find("Balance:      0.00"), std::string::npos);
    EXPECT_EQ(CurrWo.Balance, before.Balance);
    EXPECT_EQ(CurrWo.Totals, before.Totals);

    Setting("WOHeaderStyle", "3");
    printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
    Print();
    EXPECT_EQ(WoReport->ReportFooter.Control("lblBalance").Caption, "0.00");
    EXPECT_EQ(CurrWo.Balance, before.Balance);
}

TEST_F(WoPrintTest, AnOrderNeverPaidShowsNoPayment) {
    FullOrder();
    // The status is not OPEN and a method is set, so the missing paid date alone has to keep the
    // payment out.
    CurrWo.Status = "CLOSED";
    CurrWo.Totals.PaymentMethod = 3;     // a method chosen, but no paid date
    CurrWo.Totals.SplitAmount = {};
    CurrWo.Balance = CurrWo.Totals.WorkorderTotal;
    const std::string page = Print().at(0);
    // An empty payment list ends PrintPayments before its heading, so even the heading must be
    // absent.
    EXPECT_EQ(page.find("Payments/Charges"), std::string::npos);
    EXPECT_NE(page.find("935.46        935.46"), std::string::npos);   // total and balance in the box
}

TEST_F(WoPrintTest, SplitPaymentsThatCancelOutLeaveTheBalanceOnTheReport) {
    FullOrder();
    // The two slots add up to 0, but each is nonzero and counts as a payment. Split payments do
    // not clear WoPrintBalance, so the report row and the footer label must both show the whole
    // 935.46.
    CurrWo.Totals.SplitAmount[0] = 5000;
    CurrWo.Totals.SplitAmount[3] = -5000;
    CurrWo.Balance = CurrWo.Totals.WorkorderTotal;
    Setting("WOHeaderStyle", "3");
    printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
    Print();
    EXPECT_NE(ReportRows().find("| | | |Balance:|935.46|"), std::string::npos);
    EXPECT_EQ(WoReport->ReportFooter.Control("lblBalance").Caption, "935.46");
}

// ---- Report road ------------------------------------------------------------------------

TEST_F(WoPrintTest, ValuesTooLongForTheirReportFieldAreCut) {
    FullOrder();
    // The extension is 123450000000.00, of which the field keeps the first 10 characters,
    // 1234500000. The price 10000000.00 loses its last digit, the quantity 12345 becomes 1234, and
    // the 90 characters of the credit text become 80.
    CurrWo.Parts[0].Quantity = 12345;
    CurrWo.Parts[0].Price = 1000000000;   // 12345 x 10000000.00 leaves every field
    CurrWo.Credits[0].Text1 = std::string(90, 'C');
    Setting("WOHeaderStyle", "3");
    printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
    ASSERT_EQ(Print().size(), 1u);
    const std::string rows = ReportRows();
    EXPECT_NE(rows.find("|1234|10000000.0|89.99|1234500000|"), std::string::npos) << rows;
    EXPECT_NE(rows.find("|" + std::string(80, 'C') + "| | | |-25.00|"), std::string::npos);
}

TEST_F(WoPrintTest, FillerRowsCompleteTheLastPage) {
    struct Case {
        const char* what;
        bool messages;
        bool comment;
        long rows;
    } cases[] = {
        // One blank row: n = 66 - 20 - 1 - 0 = 45, so 46 filler rows.
        {"bare", false, false, 47},
        // Blank, two messages, blank: n = 42 - 0.5 = 41.5, to the even 42.
        {"messages", true, false, 47},
        // Comment, blank, two messages, blank: n = 41 - 0.75, to 40.
        {"comment and messages", true, true, 46},
    };
    Setting("WOHeaderStyle", "3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureHeader(1, "OPEN");
        CurrWo.PaymentComment = c.comment ? "Will call" : "";
        // The shop is restored before the messages are cleared. The first case empties them and
        // the next two count on having them again.
        FixtureShop();
        common::SysRec.print_check_list = 'N';
        if (!c.messages) common::SysRec.hand_msg1 = common::SysRec.hand_msg2 = "";
        printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
        Print();
        // The filler is n + 1 rows on top of the rows named in the table: 1 + 46 = 47, 4 + 43 = 47
        // and 5 + 41 = 46. In the last case n is 40.25 before it is rounded to 40.
        EXPECT_EQ(WoReportRs->RecordCount(), c.rows);
    }
}

TEST_F(WoPrintTest, NotesAtTheTopComeFirst) {
    FullOrder();
    common::PrintWorkorderNotesAtTop = true;
    Setting("WOHeaderStyle", "3");
    printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
    Print();
    const std::string rows = ReportRows();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the notes are the first rows and not just present.
    EXPECT_EQ(rows.rfind("|____Notes____| | | | |\n|CUSTOMER REPORTS GRINDING NOISE|", 0), 0u) << rows;
    EXPECT_EQ(rows.find("INTERNAL"), std::string::npos);
    EXPECT_LT(rows.find("RETURN OLD PARTS"), rows.find("____Parts____"));
}

TEST_F(WoPrintTest, ACancelledPrinterDialogPrintsNothing) {
    FullOrder();
    Setting("WOHeaderStyle", "3");
    // Answering false stands for the operator's cancel; no job may reach the printer.
    printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return false; });
    EXPECT_TRUE(Print().empty());
}

// ---- Disclaimer -------------------------------------------------------------------------

TEST_F(WoPrintTest, TheDisclaimerIsReadWhileAnotherWorkstationReadsIt) {
    FullOrder();
    int other = -1;
    // The other reader denies writing only, so the printout must open the file in a way that can
    // share it with readers.
    files::Open(common::DataDir + "disclaim.txt", files::Mode::Input, files::Access::Read, files::Lock::Write, other);
    const std::string page = Print().at(0);
    files::Close(other);
    EXPECT_NE(page.find("Payment is due when the work is done."), std::string::npos);
}

TEST_F(WoPrintTest, ALockedOrMissingDisclaimerIsReportedAndTheBoxStillPrints) {
    FullOrder();
    int editor = -1;
    // This lock shuts out readers as well, so the direct printout has to report the file and go on
    // without its text.
    files::Open(common::DataDir + "disclaim.txt", files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite,
                editor);
    ui_.ExpectMsgBox("Could not open disclaimer text file -- bypassing print...", ui::vbOK);
    std::string page = Print().at(0);
    // The lock is released before the file is removed, so the second half tests a missing file and
    // not a locked one.
    files::Close(editor);
    EXPECT_NE(page.find("Balance"), std::string::npos);
    EXPECT_EQ(page.find("Payment is due"), std::string::npos);

    std::filesystem::remove(common::DataDir + "disclaim.txt");
    Setting("WOHeaderStyle", "3");
    // The report road words its message differently from the direct one and gives the box its own
    // title.
    ui_.ExpectMsgBox("Disclaimer text file locked or missing -- bypassing print", ui::vbOK);
    printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
    EXPECT_EQ(Print().size(), 1u);
    EXPECT_EQ(ui_.Messages().back().Title, "Disclaimer Locked or Missing!");
}

TEST_F(WoPrintTest, AnEmptyDisclaimerPrintsNothingAndSaysNothing) {
    // The file exists with a length of zero, which must not be taken for a missing one: no
    // message, and the rest of the page prints.
    testsupport::WriteFileBytes(common::DataDir + "disclaim.txt", "");
    for (const char* style : {"1", "3"}) {
        SCOPED_TRACE(style);
        FullOrder();
        Setting("WOHeaderStyle", style);
        if (std::string(style) == "3") printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
        const std::vector<std::string> pages = Print();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NE(pages[0].find("Balance"), std::string::npos);
        // The text after the check is evaluated only when the check fails, so front() is not
        // reached on an empty list.
        EXPECT_TRUE(ui_.Messages().empty()) << ui_.Messages().front().Prompt;
    }
}

// ---- Discount ---------------------------------------------------------------------------

TEST_F(WoPrintTest, DiscountIsRoundedOncePerCategory) {
    // Rates count 10000 to the percent, so 100000 is 10 %. Halves go to the even cent: 2.5 gives 2
    // and 3.5 gives 4. The two sublet amounts are added before rounding, 30 cents giving 3;
    // rounded apart, 1.5 each would give 2 + 2 = 4. Their common net of 27 is expected under
    // CatSublet.
    struct Case {
        const char* what;
        int32_t parts, sublet, nonTaxSublet, dollar, partsRate, subletRate;
        int32_t discount, partsNet, subletNet;
    } cases[] = {
        {"25 cents at 10 %", 25, 0, 0, 0, 100000, 0, 2, 23, 0},
        {"35 cents at 10 %", 35, 0, 0, 0, 100000, 0, 4, 31, 0},
        {"both sublets rounded together", 0, 15, 15, 0, 0, 100000, 3, 0, 27},
        {"dollar discount off the parts", 10000, 0, 0, 500, 0, 0, 500, 9500, 0},
        {"nothing", 10000, 500, 0, 0, 0, 0, 0, 10000, 500},
        {"a negative rate adds", 1000, 0, 0, 0, -100000, 0, -100, 1100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The totals are cleared each round because a case sets only some of the fields.
        CurrWo.Totals = WoTotalsRec{};
        CurrWo.Totals.Subtotal[CatParts] = c.parts;
        CurrWo.Totals.Subtotal[CatSublet] = c.sublet;
        CurrWo.Totals.Subtotal[CatNonTaxSublet] = c.nonTaxSublet;
        CurrWo.Totals.DollarDiscount = c.dollar;
        CurrWo.Totals.Discount[CatParts] = c.partsRate;
        CurrWo.Totals.Discount[CatSublet] = c.subletRate;
        EXPECT_EQ(CalcWoDiscount(), c.discount);
        // The test sets no net amounts itself; they come from the CalcWoDiscount call above, so
        // the order of these checks matters.
        EXPECT_EQ(WoNetAmounts[CatParts], c.partsNet);
        EXPECT_EQ(WoNetAmounts[CatSublet], c.subletNet);
    }
}

// ---- Sections -----------------------------------------------------------------------------

TEST_F(WoPrintTest, MarkersAreWholeWordsOnEveryRoad) {
    FullOrder();
    // Each text begins with a marker word but goes on after it. Were "done-1" taken for the
    // marker, the parts list would end at its first line; "free inspection" would vanish as a
    // deleted line.
    CurrWo.Parts[0].StockNumber = "done-1";
    CurrWo.Credits[0].Text1 = "done deal discount";
    CurrWo.Sublets[0].Vendor = "free state towing";
    CurrWo.Labor[2].Text[0] = "free inspection";
    const std::string page = Print().at(0);
    for (const char* text : {"done-1", "done deal discount", "TOWING", "free inspection", "ANTIFREEZE", "425.00"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
    // The real markers must still work, so the text of the deleted line may not appear.
    EXPECT_EQ(page.find("DELETED LINE"), std::string::npos);

    Setting("WOHeaderStyle", "3");
    printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
    Print();
    const std::string rows = ReportRows();
    for (const char* text : {"done-1", "done deal discount", "|TOWING|", "free inspection", "freeze-1"})
        EXPECT_NE(rows.find(text), std::string::npos) << text;
    EXPECT_EQ(rows.find("DELETED LINE"), std::string::npos);
}

TEST_F(WoPrintTest, HeadingsComeAgainAfterAPageBreak) {
    FixtureHeader(7, "OPEN");
    common::SysRec.print_check_list = 'N';
    common::SysRec.form_length = 30;        // Left style, 2 top lines: 18 lines of page top, 12 body lines
    for (int i = 0; i < 3; ++i) {
        Note& note = CurrWo.Notes[i];
        for (int line = 0; line < 6; ++line) note[line] = "NOTE " + std::to_string(i) + " LINE " + std::to_string(line);
    }
    const std::string doc = Print().at(0);
    EXPECT_EQ(WoBodyLines, 12);
    // 18 note lines under one heading: the first page takes the heading and 11 lines, the
    // second page 12 lines under the continued heading, and so on.
    EXPECT_NE(doc.find(" ____Notes (continued)____\n\n NOTE 1 LINE 5"), std::string::npos) << doc;
    // First and last match at the same place mean that the plain heading is not repeated; later
    // pages carry the continued one.
    EXPECT_EQ(doc.find("____Notes____"), doc.rfind("____Notes____"));
}

TEST_F(WoPrintTest, LaborDescriptionTooWideForTheColumnMovesToItsOwnRow) {
    FullOrder();
    common::SysRec.side_by_side = 'Y';
    common::SysRec.form_length = 51;
    // With hours shown the description column has 46 characters, so 47 is the shortest text that
    // has to move to its own row.
    CurrWo.Labor[1].Text[0] = std::string(47, 'X');
    Print();
    bool fits = false;
    // The search stops at WoRightCount because the labor section restarts the column by resetting
    // that count alone. The expected row is the 7-character indent and the uncut text.
    for (int i = 0; i < WoRightCount; ++i) fits |= WoRightColumn[i] == "       " + std::string(47, 'X');
    EXPECT_TRUE(fits);
    // The labor heading is 53 + 5 + 8 + 8 = 74 characters wide, and the parts heading on the left
    // is 21 + 24 + 3 + 8 + 8 + 8 = 72.
    EXPECT_EQ(WoRightColumn[0].size(), 74u);
    EXPECT_EQ(WoLeftColumn[0].size(), 72u);
    EXPECT_EQ(WoRightColumn[WoRightCount - 1], " ");
}

TEST_F(WoPrintTest, AFailingSectionEndsOnlyItselfOnTheDirectPrintoutButTheWholeReport) {
    FullOrder();
    // MethodName raises a subscript error for this slot. The cash payment before it is already on
    // the page, the balance line after it is not reached, and the notes and the disclaimer still
    // follow.
    CurrWo.Totals.SplitType[3] = 13;   // no such payment method
    const std::string page = Print().at(0);
    EXPECT_NE(page.find("12/23/2026      Cash    200.00"), std::string::npos);
    EXPECT_EQ(page.find("Balance:"), std::string::npos);
    EXPECT_NE(page.find("____Notes____"), std::string::npos);
    EXPECT_NE(page.find("Payment is due"), std::string::npos);

    Setting("WOHeaderStyle", "3");
    // The direct printout above left its job in Printed, so the list is cleared to make the final
    // check speak for the report alone. There the same error leaves PrintWorkorder and nothing is
    // printed.
    printers_.Printed.clear();
    print::SetPrinter(0);
    EXPECT_THROW(PrintWorkorder(), basic::RuntimeError);
    EXPECT_TRUE(printers_.Printed.empty());
}

} // namespace
} // namespace workorders::test
