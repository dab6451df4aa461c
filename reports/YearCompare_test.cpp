// reports/YearCompare_test.cpp -- the comparison report: what counts, the year blocks of a
// range across two years, the months snapped to, the window's dates and the printout.
#include "reports/frmCompRpt.h"

#include "platform/print/Document.h"
#include "reports/WoListFixture.h"

namespace reports {
namespace {

using namespace WorkOrders;
using test::Day;
using test::Tag;
using ui::User;

// Checks the comparison report at three levels: the sums and their text lines called directly, the
// window driven through simulated keys and clicks, and the printed pages text by text. Archive
// tags made by Paid are the input, and the expected lines are built here by Heading and Row, apart
// from the code under test. In the window tests the lambda given to ExpectModal is set up first
// and runs when Show opens the form, so what happens inside it comes before the checks after
// Unload.
const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

class CompRptTest : public test::WoReportShop {
protected:
    // Opening and closing days lie 10 and 5 days before the paid day, so an order paid early in a
    // month was closed in the month before; counting by the wrong date would move its amount. The
    // tax is 0 and the customer 1, as neither matters here.
    static Tag Paid(int32_t number, uint8_t type, int32_t paidDay, int32_t total, uint8_t status = StatusPaid) {
        return Tag(number, status, 1, type).Dates(paidDay - 10, paidDay - 5, paidDay).Figures(0, total);
    }
    // The range 07/01/2005 to 06/30/2006 with one order of each kind that counts and of each
    // that must not.
    void WriteFixture() {
        // Orders 6 to 10 each fail one condition alone. Order 6 has a paid day in the range and a
        // total, so just its status keeps it out; 9 and 10 lie one day outside either end, while 5
        // on the last day counts.
        WriteArchive({
            Paid(1, 0, Day(2005, 8, 15), 10000),                   // Repair, August 2005
            Paid(2, 1, Day(2006, 1, 10), 5000),                    // Sales, January 2006
            Paid(3, 2, Day(2006, 3, 3), 2000),                     // an estimate: Totals only
            Paid(4, 9, Day(2006, 2, 2), 700),                      // no type of its own: Totals only
            Paid(5, 3, Day(2006, 6, 30), 300),                     // Warr., the range's last day
            Paid(6, 0, Day(2005, 9, 1), 999, StatusOpen),          // not paid
            Paid(7, 0, Day(2005, 9, 1), 0),                        // nothing paid
            Paid(8, 0, Day(2005, 9, 1), -50),                      // a credit
            Paid(9, 0, Day(2005, 6, 30), 111),                     // a day before
            Paid(10, 0, Day(2006, 7, 1), 222),                     // a day after
        });
    }
    // The year fills 7 characters, then come twelve months and the total at 11 each: 7 + 13 x 11 =
    // 150.
    static std::string Heading(int year) {
        std::string line = std::to_string(year) + "   ";
        for (const char* m : Months) line += std::string(11 - 3, ' ') + m;
        return line + "      Total";
    }
    // A row: name, the twelve month cells ("" = blank) and the year total.
    static std::string Row(const std::string& name, const std::vector<std::string>& months, const std::string& total) {
        // Names must fit in 7 characters, as a longer one would wrap the unsigned difference. An
        // empty cell stands for a month outside the range, which is blank, unlike a month without
        // sales, which shows 0.00.
        std::string line = name + std::string(7 - name.size(), ' ');
        for (const std::string& m : months) line += m.empty() ? std::string(11, ' ') : Line("", {m}, 11);
        return line + Line("", {total}, 11);
    }
    // January to June 2005 lie before the range and stay blank.
    static std::vector<std::string> Months2005(const std::string& aug) {
        return {"", "", "", "", "", "", "0.00", aug, "0.00", "0.00", "0.00", "0.00"};
    }
    // The mirror of the block before: July to December 2006 lie after the range.
    static std::vector<std::string> Months2006(const std::string& jan, const std::string& feb, const std::string& mar,
                                               const std::string& jun) {
        return {jan, feb, mar, "0.00", "0.00", jun, "", "", "", "", "", ""};
    }
    static std::vector<std::string> TextsOf(const print::Page& page) {
        std::vector<std::string> values;
        // The qualifier is needed: inside the class the plain name finds this member and not the
        // function of the print namespace.
        for (const print::Text* t : print::TextsOf(page)) values.push_back(t->Value);
        return values;
    }
};

TEST_F(CompRptTest, TwoYearBlocksOfTheRangeWithOnlyItsMonthsFilled) {
    WriteFixture();
    const CompRange range{Day(2005, 7, 1), Day(2006, 6, 30)};
    CompTotals totals;
    // The blocks must cover the years of the range before the read, or the amounts would be
    // dropped.
    totals.Reset(2005, 2006);
    ReadCompTotals(totals, range, {});
    const std::string z = "0.00";
    const std::vector<std::string> zero2005 = Months2005(z), zero2006 = Months2006(z, z, z, z);
    // The Totals row of 2006 is 50.00 + 7.00 + 20.00 + 3.00 = 80.00, while the rows above it show
    // 53.00. The 27.00 between them are the estimate of March and the order of type 9 in February.
    const std::vector<std::string> expected = {
        Heading(2005),
        Row("Repair", Months2005("100.00"), "100.00"),
        Row("Sales", zero2005, z),
        Row("Warr.", zero2005, z),
        Row("Sales2", zero2005, z),
        Row("Sales3", zero2005, z),
        Row("Sales4", zero2005, z),
        Row("Totals", Months2005("100.00"), "100.00"),
        "",
        Heading(2006),
        Row("Repair", zero2006, z),
        Row("Sales", Months2006("50.00", z, z, z), "50.00"),
        Row("Warr.", Months2006(z, z, z, "3.00"), "3.00"),
        Row("Sales2", zero2006, z),
        Row("Sales3", zero2006, z),
        Row("Sales4", zero2006, z),
        Row("Totals", Months2006("50.00", "7.00", "20.00", "3.00"), "80.00"),
        "",
    };
    EXPECT_EQ(ListCompTotals(totals, range, false), expected);
    EXPECT_EQ(expected[0].size(), 150u);
    EXPECT_EQ(totals.Years[1][CompEstimateRow][12], 2000);   // kept, never listed

    // Suppress Zero Totals: only the rows with a year total.
    EXPECT_EQ(ListCompTotals(totals, range, true),
              (std::vector<std::string>{expected[0], expected[1], expected[7], "", expected[9], expected[11],
                                        expected[12], expected[16], ""}));
}

TEST_F(CompRptTest, SumsBeyondThirtyTwoBitsStayExact) {
    CompTotals totals;
    totals.Reset(2006, 2006);
    // The same day three times, so the second and third call take the month remembered from the
    // first. May is column 4.
    for (int k = 0; k < 3; ++k) totals.AddToTotals(2000000000, Day(2006, 5, 1), 0);
    EXPECT_EQ(totals.Years[0][0][4], 6000000000);
    EXPECT_EQ(totals.Years[0][CompTotalsRow][12], 6000000000);
    const std::vector<std::string> lines = ListCompTotals(totals, {Day(2006, 1, 1), Day(2006, 12, 31)}, true);
    // With zero rows suppressed there remain the heading, Repair, Totals and the empty line.
    ASSERT_EQ(lines.size(), 4u);
    // 60000000.00 has 11 characters and fills its column, so a blank is put before it and the line
    // grows by one.
    EXPECT_NE(lines[1].find(" 60000000.00"), std::string::npos);
}

TEST_F(CompRptTest, MonthsSnapToTheirFirstAndLastDays) {
    struct Case {
        int y, m, d;
        int lastDay;
    };
    // 2000 and 1900 are both century years, but just 2000 is a leap year; a rule of every fourth
    // year would fail on 1900.
    const Case cases[] = {{2008, 2, 10, 29}, {2007, 2, 10, 28}, {2006, 11, 2, 30}, {2005, 3, 15, 31}, {2000, 2, 1, 29},
                          {1900, 2, 1, 28}};
    for (const Case& c : cases) {
        const double date = basic::DateSerial(c.y, c.m, c.d);
        EXPECT_EQ(FirstOfMonth(date), basic::DateSerial(c.y, c.m, 1));
        EXPECT_EQ(LastOfMonth(date), basic::DateSerial(c.y, c.m, c.lastDay)) << c.y << "-" << c.m;
    }
}

TEST_F(CompRptTest, TheOperatorsDatesBecomeWholeMonthsAndBadOnesAreRefused) {
    WriteFixture();
    ui_.ExpectModal<frmCompRpt>("frmCompRpt", [&](frmCompRpt& f) {
        EXPECT_FALSE(f.cmdPrint.Enabled);
        // Enter snaps the start date back to the first of its month and moves on to the stop date.
        User::Retype(f.DateStart, "03/15/2005");
        User::Key(f, ui::vbKeyReturn);
        EXPECT_EQ(f.DateStart.Text(), "03/01/2005");
        EXPECT_EQ(f.ActiveControl(), &f.DateStop);
        User::Retype(f.DateStop, "03/01/2005");
        User::Key(f, ui::vbKeyReturn);
        EXPECT_EQ(f.DateStop.Text(), "03/31/2005");
        // Leaving the box by a change of focus snaps it too, here to the last day of a leap
        // February.
        User::Retype(f.DateStop, "02/10/2008");
        User::Focus(f.DateStart);
        EXPECT_EQ(f.DateStop.Text(), "02/29/2008");

        // Boxes are announced before the step that brings them up, since they appear while that
        // step runs.
        ui_.ExpectMsgBox("Stop Date is not valid!", ui::vbOK);
        User::Retype(f.DateStop, "13/45/2008");
        User::Focus(f.DateStart);
        // A refused date holds the focus in its box.
        EXPECT_EQ(f.ActiveControl(), &f.DateStop);
        User::Retype(f.DateStop, "");
        User::Focus(f.Check1);   // an empty stop box is the end of this month
        // The fixture's clock stands in December 2026, the month of the date printed in the page
        // header.
        EXPECT_EQ(f.DateStop.Text(), "12/31/2026");

        ui_.ExpectMsgBox("Start date is not valid!", ui::vbOK);
        User::Retype(f.DateStart, "13/45/2004");
        // F10 does what the View button does; a start date that is refused leaves the list empty.
        User::Key(f, ui::vbKeyF10);
        EXPECT_EQ(f.List1.ListCount(), 0);
        ui_.ExpectMsgBox("The start date is required.", ui::vbOK);
        User::Retype(f.DateStart, "");
        User::Key(f, ui::vbKeyF10);
        ui_.ExpectMsgBox("The Start date must be before the Stop date.", ui::vbOK);
        // Snapped to whole months the dates are 07/01/2006 and 06/30/2006, so the start is still
        // after the stop.
        User::Retype(f.DateStart, "07/04/2006");
        User::Retype(f.DateStop, "06/10/2006");
        User::Click(f.cmdView);
        EXPECT_EQ(f.List1.ListCount(), 0);
        EXPECT_FALSE(f.cmdPrint.Enabled);

        // The stop date stays in June 2006, so changing the start year alone makes the range
        // valid.
        User::Retype(f.DateStart, "07/04/2005");
        User::Click(f.cmdView);
        EXPECT_EQ(f.DateStart.Text(), "07/01/2005");
        EXPECT_EQ(f.DateStop.Text(), "06/30/2006");
        // Two years of 9 lines: the heading, seven rows without the estimates, and the empty line.
        EXPECT_EQ(f.List1.ListCount(), 18);
        EXPECT_TRUE(f.cmdPrint.Enabled);
        EXPECT_FALSE(f.ProgressBar1.Visible);
        User::Key(f, ui::vbKeyEscape);
    });
    frmCompRpt f;
    f.Show(ui::vbModal);
    f.Unload();
    // Runs after the form is gone and covers the boxes of the whole session.
    for (const ui::Message& m : ui_.Messages()) EXPECT_EQ(m.Title, "frmCompRpt");
}

TEST_F(CompRptTest, PagesOfFiftyFiveLinesUnderTheHeaderAndNoLastEmptyLine) {
    common::SysRec.company_name = "My Shop";
    common::SysRec.tof_offset = 2;
    WriteArchive({});
    // 28 empty years with Suppress Zero Totals: 56 list lines, 55 printed, so the second
    // page holds the header alone, on a printer that marks the whole sheet (the count ends the
    // page before the sheet does).
    for (print::PrinterInfo& p : printers_.Installed) p.MarginLeft = p.MarginTop = p.MarginRight = p.MarginBottom = 0;
    print::SetBackend(&printers_);
    ui_.ExpectModal<frmCompRpt>("frmCompRpt", [&](frmCompRpt& f) {
        User::Retype(f.DateStart, "01/01/2000");
        User::Retype(f.DateStop, "12/31/2027");
        User::Click(f.Check1);
        User::Click(f.cmdView);
        // 28 years of a heading and an empty line.
        ASSERT_EQ(f.List1.ListCount(), 56);
        // Ctrl+F10 prints as the button does, so with the click below there are two documents.
        User::Key(f, ui::vbKeyF10, ui::vbCtrlMask);
        User::Click(f.cmdPrint);   // a second printout numbers from 1 again
        User::Click(f.cmdCancel);
    });
    frmCompRpt f;
    f.Show(ui::vbModal);
    f.Unload();
    ASSERT_EQ(printers_.Printed.size(), 2u);
    for (const print::Document& d : printers_.Printed) {
        ASSERT_EQ(d.Pages.size(), 2u);
        const std::vector<std::string> first = TextsOf(d.Pages[0]);
        // 55 body lines: the headings of 2000 to 2027 and the empty lines between them.
        ASSERT_EQ(first.size(), 9u + 28u);
        EXPECT_EQ(first[0], " ");
        EXPECT_EQ(first[1], " ");
        EXPECT_EQ(first[2], "My Shop");
        EXPECT_EQ(first[3], "Comparison Report");
        EXPECT_EQ(first[4], "12/16/2026");
        EXPECT_EQ(first[5], "Page 1");
        EXPECT_EQ(first[7], "Matching: 01/01/2000 through 12/31/2027");
        EXPECT_EQ(first[9], Heading(2000));
        EXPECT_EQ(first.back(), Heading(2027));
        const std::vector<std::string> second = TextsOf(d.Pages[1]);
        // The 55th line turned the page and the 56th is not printed, so this page has the header's
        // nine texts and no body.
        ASSERT_EQ(second.size(), 9u);
        EXPECT_EQ(second[5], "Page 2");
        EXPECT_EQ(d.Pages[0].Orientation, print::vbPRORLandscape);
        const std::vector<const print::Text*> texts = print::TextsOf(d.Pages[0]);
        // Text 2 is in the header and text 9 is the first body line: the size must drop from 10 to
        // 8 between them, and the body must not be bold.
        EXPECT_EQ(texts[2]->Font->Size, 10);
        EXPECT_EQ(texts[9]->Font->Size, 8);
        EXPECT_FALSE(texts[9]->Font->Bold);
    }
}

} // namespace
} // namespace reports
