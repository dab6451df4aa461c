// inventory/UsageReport_test.cpp -- the inventory usage report: a part's rows over three
// calendar years in both styles, the filters, the grand totals, the single-item report, the
// operator's dates and keys, a cancelled run, the pages in the list and on paper, a shop
// without the files of the choice lists.
#include "inventory/frmUsageReport.h"

#include <filesystem>
#include <numeric>
#include <random>

#include "common/DayNumbers.h"
#include "inventory/InvReports.h"
#include "inventory/InvReportsTestFixture.h"
#include "inventory/frmInvEdit.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/Recordset.h"
#include "platform/print/Document.h"
#include "platform/settings/Settings.h"
#include "platform/os/Clock.h"
#include "platform/ui/User.h"
#include "stores/Customers.h"
#include "stores/Inventory.h"

namespace inventory::test {
namespace {

using ui::User;

// Expected rows for BP-100 from the usage set up in WriteUsageShop, for 01/15/2023 to 03/10/2025.
// January 2023 is blank because its first day lies before the start date, yet its 2 units enter
// the Total row and the year's cost. So 2023 shows quantity 3, cost 5.00 and 5.00 / 3 = 1.67 per
// unit. January averages 2 / 2 = 1.0 over the two years that show it, March 8 / 3 = 2.7. April
// 2025 onwards is blank because those months begin after the stop date.
const std::vector<std::string> NarrowRows{
    "2023          0    3    0    0    0    0    0    0    0    0    0      3     5.00    10.00     1.67     3.33",
    "2024     0    0    4    0    0    0    0    0    0    0    0    0      4     4.00     8.00     1.00     2.00",
    "2025     0    0    1                                                   1     1.00     2.00     1.00     2.00",
    "Total    2    0    8    0    0    0    0    0    0    0    0    0     10    10.00    20.00     1.00     2.00",
    "Avg.   1.0  0.0  2.7  0.0  0.0  0.0  0.0  0.0  0.0  0.0  0.0  0.0    3.3     3.33     6.67",
};
// The same figures in the wide layout: months take 8 characters instead of 5, the year's quantity
// 10 instead of 7, and each money column 11 instead of 9. A change to the usage records has to be
// carried into both tables.
const std::vector<std::string> WideRows{
    "2023                0       3       0       0       0       0       0       0       0       0       0         3       5.00      10.00       1.67       3.33",
    "2024        0       0       4       0       0       0       0       0       0       0       0       0         4       4.00       8.00       1.00       2.00",
    "2025        0       0       1                                                                                 1       1.00       2.00       1.00       2.00",
    "Total       2       0       8       0       0       0       0       0       0       0       0       0        10      10.00      20.00       1.00       2.00",
    "Avg.      1.0     0.0     2.7     0.0     0.0     0.0     0.0     0.0     0.0     0.0     0.0     0.0       3.3       3.33       6.67",
};

// Builds the usage file in memory beside the shop's part records, since each part holds the place
// of its first usage record in that file. The form helpers below read the report back from the
// list control as plain strings.
class UsageReportTest : public InvReportsTest {
protected:
    // Puts a record at the front of the part's chain: the new record links to the old head, and
    // the head becomes the record's byte offset in the usage file. The last record added is thus
    // the first one met when the chain is followed.
    void Use(Inventory::InvMastRec& m, int32_t date, int16_t qty) {
        Inventory::UsageRec u;
        u.Part = m.StockNumber;
        u.WorkorderNumber = 100;
        u.DateOpen = date;
        u.Customer = "SMITH,JOHN";
        u.Qty = qty;
        u.Cost = 100;   // per unit, as the work-order commit stores them
        u.Retail = 200;
        u.Link = m.UsageHead;
        // The offset has to be taken before the record is appended; afterwards the size would
        // point past it, at the next record.
        m.UsageHead = static_cast<int32_t>(usage_.size());
        usage_ += Inventory::EncodeUsage(u);
    }
    // The fixture shop; BP-100 used in 2022 to 2025 around 01/15/2023 .. 03/10/2025, the core
    // CP-700/C once in 2024.
    void WriteUsageShop(std::vector<Inventory::InvMastRec> m) {
        // Records are added to a list of at least seven parts with BP-100 in front. Another shop
        // gets an empty usage file, and its parts keep the heads they came with.
        if (m.size() > 6 && m[0].StockNumber == "BP-100") {
            // One day before the first report year. If it were taken, the total quantity would be
            // 15 instead of 10.
            Use(m[0], Day(2022, 12, 31), 5);
            Use(m[0], Day(2023, 1, 20), 2);   // January 2023 is not shown, yet counts
            Use(m[0], Day(2023, 3, 5), 3);
            Use(m[0], Day(2024, 3, 1), 4);
            Use(m[0], Day(2025, 3, 10), 1);
            Use(m[0], Day(2025, 3, 11), 9);   // after the stop date
            Use(m[6], Day(2024, 6, 1), 1);
        }
        // The parts are written after the calls to Use, because those set UsageHead in this copy
        // of the list. Written earlier, the parts would not lead to their usage records. The
        // caller's own list stays unchanged.
        WriteShop(m);
        WriteBytes(Path(Inventory::UsageFileName), usage_);
    }
    static void Range(frmUsageReport& w, const char* from, const char* to) {
        w.DateStart.SetText(from);
        w.DateStop.SetText(to);
    }
    static std::vector<std::string> Lines(const frmUsageReport& w) {
        std::vector<std::string> out;
        for (int i = 0; i < w.List1.ListCount(); ++i) out.push_back(w.List1.List(i));
        return out;
    }
    // The report lines after the page heading.
    static std::vector<std::string> Body(const frmUsageReport& w) {
        std::vector<std::string> all = Lines(w);
        // The page heading is six lines long. The min keeps the start iterator inside a shorter
        // list, so an empty report gives an empty body. Headings of later pages are not removed.
        return std::vector<std::string>(all.begin() + std::min<size_t>(all.size(), 6), all.end());
    }
    std::string usage_;
};

TEST_F(UsageReportTest, APartsRowsOverThreeYearsInBothStyles) {
    std::vector<Inventory::InvMastRec> shop = Shop();
    WriteUsageShop(shop);
    for (bool narrow : {true, false}) {
        SCOPED_TRACE(narrow ? "Narrow" : "Wide");
        frmUsageReport w;
        w.Load();
        Range(w, "01/15/2023", "03/10/2025");
        // Element 0 of Option4 is the narrow style and element 1 the wide one. The style has to be
        // chosen before the report is run, as the rows are laid out during the run.
        w.Option4[narrow ? 0 : 1].SetValue(true);
        w.cmdView_Click();
        const std::vector<std::string> body = Body(w);
        const std::vector<std::string>& rows = narrow ? NarrowRows : WideRows;
        ASSERT_GE(body.size(), 8u);
        // A line holding one space opens each section. The next line names the part, then come the
        // column heading, three year rows, Total and Avg., which makes eight lines.
        EXPECT_EQ(body[0], " ");
        EXPECT_EQ(body[1], LeftField("BP-100", 21) + "BRAKE PAD FRONT,BRAKES,ACME");
        EXPECT_EQ(body[2], narrow ? NarrowHeading : WideHeading);
        EXPECT_EQ(std::vector<std::string>(body.begin() + 3, body.begin() + 8), rows);
        // Narrow is 5 for the label + 12 * 5 for the months + 7 for the quantity + 4 * 9 for the
        // money = 108. Wide is 5 + 12 * 8 + 10 + 4 * 11 = 155.
        EXPECT_EQ(body[3].size(), narrow ? 108u : 155u);
        // The Avg. row has no per-unit columns, so it ends two money columns earlier: 108 - 18 =
        // 90 and 155 - 22 = 133.
        EXPECT_EQ(body[7].size(), narrow ? 90u : 133u);
        EXPECT_EQ(w.Label3.Caption,
                  std::string("Report complete.  Pages = 1.  Style = ") + (narrow ? "Narrow" : "Wide") + ".");
        const std::string title = Lines(w)[1];
        EXPECT_EQ(title.size(), narrow ? 88u : 124u);
        EXPECT_EQ(title.substr(title.size() - 8), "  Page 1");
        w.Unload();
    }
}

TEST_F(UsageReportTest, FiltersZeroCountsAndGrandTotals) {
    std::vector<Inventory::InvMastRec> shop = Shop();
    WriteUsageShop(shop);
    // Collects the section names from the body: the line after a one-space line starts with the
    // name in a field of 21 characters. Writing the bound as i + 1 < size keeps the look-ahead
    // inside the vector and also holds for an empty body, where size - 1 would wrap round.
    const auto sections = [](const std::vector<std::string>& body) {
        std::vector<std::string> parts;
        for (size_t i = 0; i + 1 < body.size(); ++i)
            if (body[i] == " ") parts.push_back(basic::Trim(body[i + 1].substr(0, 21)));
        return parts;
    };
    struct Case {
        bool coresOnly, suppress;
        const char* vendor;
        std::vector<std::string> parts;
    };
    // With zero counts suppressed, the two parts that have usage in the range remain. The grand
    // totals come last in each case, whatever the filters leave.
    const std::vector<Case> cases{
        {false, true, " All", {"BP-100", "CP-700/C", "Grand Totals"}},
        // Without Suppress Zero Counts every listed part gets its part line.
        {false, false, " All",
         {"AL-600", "BP-100", "CP-700/C", "CR-800", "DEL-400", "OF-200", "RT-500", "WB-300", "Grand Totals"}},
        {true, false, " All", {"CP-700/C", "Grand Totals"}},
        // The newest receipt decides: BP-100's and AL-600's are ZIP AUTO's; parts never
        // received pass.
        {false, false, "NAPA", {"CP-700/C", "CR-800", "DEL-400", "OF-200", "RT-500", "WB-300", "Grand Totals"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vendor);
        frmUsageReport w;
        w.Load();
        Range(w, "01/15/2023", "03/10/2025");
        // Each case sets both check boxes, since their values on loading come from stored settings
        // or defaults and not from the case before.
        w.Check1.SetValue(c.coresOnly ? ui::vbChecked : ui::vbUnchecked);
        w.Check2.SetValue(c.suppress ? ui::vbChecked : ui::vbUnchecked);
        w.VendList.SetText(c.vendor);
        w.cmdView_Click();
        EXPECT_EQ(sections(Body(w)), c.parts);
        w.Unload();
    }
    // No part reported: the grand totals of nothing.
    frmUsageReport w;
    w.Load();
    Range(w, "01/15/2023", "03/10/2025");
    // No part of the shop is in this department, so the report consists of the grand totals
    // section alone.
    w.DeptList.SetText("ABRASIVES");
    w.Check2.SetValue(ui::vbChecked);
    w.cmdView_Click();
    const std::vector<std::string> body = Body(w);
    ASSERT_EQ(body.size(), 10u);
    EXPECT_EQ(body[1], LeftField("Grand Totals", 21));
    // The January column of 2023 is blank here too: what is shown depends on the dates, not on
    // whether anything was used.
    EXPECT_EQ(body[3].substr(0, 20), "2023          0    0");
    EXPECT_EQ(body[6], NarrowUnderline);
    // With a total quantity of zero the two money averages are left blank, 2 * 9 = 18 spaces,
    // while the quantity averages read 0.0.
    EXPECT_EQ(body[9], "Avg.   0.0  0.0  0.0  0.0  0.0  0.0  0.0  0.0  0.0  0.0  0.0  0.0    0.0" + std::string(18, ' '));
    EXPECT_EQ(Lines(w)[5], "Both Stocked & Non-Stocked, Zero Counts Suppressed");
    w.Unload();
}

TEST_F(UsageReportTest, TheOperatorsDatesStopDateBeforeStartAndSingleItem) {
    WriteUsageShop(Shop());
    frmUsageReport w;
    // The handler runs while w.Show below is open, so the steps in it happen in one window and
    // each builds on the state the last one left.
    ui_.ExpectModal<frmUsageReport>("frmUsageReport", [&](frmUsageReport& f) {
        EXPECT_GE(f.Width(), 10830);
        EXPECT_FALSE(f.cmdPrint.Enabled);
        // The starting choices. The settings part at the end of this handler picks different ones,
        // so that a reopened form with plain defaults would fail the checks.
        EXPECT_TRUE(f.Option3.Value() && f.Check2.Value() == ui::vbChecked && f.Option4[0].Value());
        User::Retype(f.DateStart, "1/5/2024");
        User::Key(f, ui::vbKeyReturn, 0, 13);
        EXPECT_EQ(f.DateStart.Text(), "01/05/2024");
        User::Retype(f.DateStart, " * ");
        // A star, with or without spaces round it, stands for today, which is 03/20/2024 on the
        // fixture's clock.
        EXPECT_EQ(f.DateStart.Text(), "03/20/2024");
        User::Focus(f.DateStart);
        User::Key(f, ui::vbKeyF1);
        EXPECT_EQ(f.DateStart.Text(), "");
        User::Retype(f.DateStart, "13/45/2024");
        // The message is announced before the action that raises it. Focus then returns false
        // because the invalid date keeps the operator in the field.
        ui_.ExpectMsgBox("Start date is not valid!", ui::vbOK);
        EXPECT_FALSE(User::Focus(f.DateStop));
        EXPECT_EQ(ui_.Messages().back().Title, "frmUsageReport");
        // One day after the fixture's today. When the empty stop date is filled with today further
        // down, the range runs backwards by a day and brings up the message about the order of the
        // dates.
        User::Retype(f.DateStart, "03/21/2024");
        User::Retype(f.DateStop, "no date");
        ui_.ExpectMsgBox("Stop Date is not valid!", ui::vbOK);
        EXPECT_FALSE(User::Focus(f.DeptList));
        User::Retype(f.DateStop, "");
        EXPECT_TRUE(User::Focus(f.DeptList));   // an empty stop date becomes today
        EXPECT_EQ(f.DateStop.Text(), "03/20/2024");
        ui_.ExpectMsgBox("The Start date must be before the Stop date.", ui::vbOK);
        User::Key(f, ui::vbKeyF10);
        // The refused run left no lines, not even a page heading.
        EXPECT_EQ(f.List1.ListCount(), 0);
        // Single item mode: the part picked in the part list.
        User::Click(f.cmdSingle);
        EXPECT_EQ(f.Caption, "Inventory Usage Report - Single Item");
        EXPECT_FALSE(f.cmdView.Enabled);
        EXPECT_FALSE(f.DeptList.Visible);
        // Stands in for the operator in the part list: PartChosen, SelIndex and SelTag carry the
        // choice back, and Hide ends the modal call so that the click on cmdChoose can go on.
        ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& list) {
            EXPECT_FALSE(list.AllowMaint);
            list.PartChosen = true;
            list.SelIndex = Inventory::FindInvTag("BP-100");
            list.SelTag = Inventory::InvTagCache[list.SelIndex].Tag;
            list.Hide();
        });
        User::Click(f.cmdChoose);
        EXPECT_EQ(f.lblPartNum.Caption, "BP-100");
        User::Retype(f.DateStart, "01/15/2023");
        User::Retype(f.DateStop, "03/10/2025");
        User::Key(f, ui::vbKeyF10);
        const std::vector<std::string> lines = Lines(f);
        // A single item has five heading lines instead of six, followed by the eight lines of its
        // section. The five figure rows therefore start at 5 + 3 = 8.
        ASSERT_EQ(lines.size(), 5u + 8u);   // no grand totals
        EXPECT_EQ(lines[1].substr(33, 24), "Single Item Usage Report");
        EXPECT_EQ(lines[4], "Part: BP-100 BRAKE PAD FRONT");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.end()), NarrowRows);
        // Back in standard mode after another part was read: the choice is gone.
        User::Click(f.cmdSingle);
        int32_t master = -1;
        // Reads a different part between leaving and re-entering single item mode. The mode must
        // then come up with no part and with View disabled, instead of reporting on an earlier
        // choice or on the part just read.
        ASSERT_TRUE(Inventory::ReadInventory(master, Inventory::FindInvTag("OF-200")));
        User::Click(f.cmdSingle);
        EXPECT_EQ(f.lblPartNum.Caption, "");
        EXPECT_FALSE(f.cmdView.Enabled);
        // Leaves single item mode again, so that the settings below are made in the standard
        // window.
        User::Click(f.cmdSingle);
        // Settings for the next opening.
        f.Option2.SetValue(true);
        f.Check1.SetValue(ui::vbChecked);
        f.Check2.SetValue(ui::vbUnchecked);
        f.Option4[1].SetValue(true);
        EXPECT_FALSE(f.cmdPrint.Enabled);   // the list holds the other style
        // Going back to the style of the listed report allows printing at once, without a new run.
        f.Option4[0].SetValue(true);
        EXPECT_TRUE(f.cmdPrint.Enabled);
        // The last choice before closing is the wide style, which the second form has to come up
        // with.
        f.Option4[1].SetValue(true);
        User::Key(f, ui::vbKeyEscape);
    });
    w.Show(ui::vbModal);
    w.Unload();
    // A second form object is used so that the choices can reach it through the stored settings
    // alone, not through members left over in the first.
    frmUsageReport again;
    again.Load();
    EXPECT_TRUE(again.Option2.Value());
    EXPECT_EQ(again.Check1.Value(), ui::vbChecked);
    EXPECT_EQ(again.Check2.Value(), ui::vbUnchecked);
    EXPECT_TRUE(again.Option4[1].Value());
    EXPECT_EQ(again.Caption, "Inventory Usage Report");
    again.Unload();
}

TEST_F(UsageReportTest, CancelEndsTheRunWithoutGrandTotalsAndPutsTheFilterBack) {
    WriteUsageShop(ManyParts(20));
    // The report works on the recordset of this shared part list form. A filter set there
    // beforehand shows whether the run puts it back, even when it is cancelled.
    frmInvList& list = InvListForm();
    const std::string kept = data::Criteria("Part", ">=", "P0005");
    list.PartsRs.SetFilter(kept);
    CountingBackend operatorAtWork;
    frmUsageReport w;
    w.Load();
    w.Show();
    // Without suppression a part with no usage still gets its two lines, so the length of the body
    // tells how many parts were handled.
    w.Check2.SetValue(ui::vbUnchecked);
    // The action runs at the fourth yield, by which time three parts have been reported.
    // Cancelling there keeps the fourth part out.
    operatorAtWork.ActAt = 4;
    operatorAtWork.Act = [&] {
        EXPECT_FALSE(w.cmdView.Enabled);
        EXPECT_FALSE(w.cmdSingle.Enabled);
        EXPECT_FALSE(w.List1.Enabled);
        User::Key(w, ui::vbKeyF10);   // no second run
        User::Click(w.cmdCancel);
        EXPECT_EQ(w.cmdCancel.Caption, "Close");
    };
    w.cmdView_Click();
    // The count stands still at the yield that cancelled. A second run started by F10, or a loop
    // that went on, would have raised it.
    EXPECT_EQ(operatorAtWork.Yields, 4);
    const std::vector<std::string> body = Body(w);
    // Three parts at two lines each make six. Grand totals would have added a section of their own
    // after them.
    EXPECT_EQ(body.size(), 6u);   // three parts: blank and part line each
    EXPECT_EQ(list.PartsRs.Filter(), kept);
    EXPECT_EQ(w.Label3.Caption, "Report complete.  Pages = 1.  Style = Narrow.");
    // The lines made before the cancel can still be printed, and the click on Cancel during the
    // run did not close the window.
    EXPECT_TRUE(w.cmdPrint.Enabled);
    EXPECT_TRUE(w.Visible());
    w.Unload();
}

TEST_F(UsageReportTest, PagesInTheListAndOnPaper) {
    WriteUsageShop(ManyParts(80));
    frmUsageReport w;
    w.Load();
    w.Show();
    // Each of the 80 parts now gives two lines, 160 in all before the grand totals, which is
    // enough for a third page.
    w.Check2.SetValue(ui::vbUnchecked);
    w.cmdView_Click();
    const std::vector<std::string> lines = Lines(w);
    // 6 heading lines and 69 report lines, then "-", 6 and 70.
    ASSERT_GT(lines.size(), 160u);
    // Page 1 fills indexes 0 to 74 with 6 + 69 lines, so its separator stands at 75 and the
    // heading of page 2 starts at 76.
    EXPECT_EQ(lines[75], "-");
    EXPECT_EQ(lines[76], " ");
    EXPECT_NE(lines[77].find("Page 2"), std::string::npos);
    // Page 2 has one report line more than page 1: 76 + 6 + 70 = 152. The 139 lines on two pages
    // leave 21 part lines and the grand totals for page 3.
    EXPECT_EQ(lines[76 + 6 + 70], "-");
    w.cmdPrint_Click();
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Document& doc = printer_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 3u);
    EXPECT_EQ(doc.Pages[0].Orientation, print::vbPRORPortrait);
    const std::vector<const print::Text*> page1 = print::TextsOf(doc.Pages[0]);
    // 6 + 69 lines without the separator. The dash ends a page and is not itself printed, as the
    // loop over the pages confirms.
    ASSERT_EQ(page1.size(), 75u);
    EXPECT_EQ(page1[4]->Value.substr(0, 10), "Department");
    // The first five heading lines are printed at size 10. From the column heading on, the text is
    // at size 8 so that the long rows fit the portrait page.
    EXPECT_EQ(page1[4]->Font->Size, 10);
    EXPECT_EQ(page1[5]->Font->Size, 8);
    EXPECT_EQ(print::TextsOf(doc.Pages[1]).size(), 76u);
    EXPECT_EQ(print::TextsOf(doc.Pages[1])[0]->Font->Size, 10);
    for (const print::Page& page : doc.Pages)
        for (const print::Text* t : print::TextsOf(page)) EXPECT_NE(t->Value, "-");

    // A double-click on a section's line opens its part; on a heading it only beeps.
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [](frmInvEdit& f) {
        EXPECT_EQ(f.StockNumber.Text(), "P0001");
        User::Key(f, ui::vbKeyEscape);
    });
    // Indexes 0 to 5 are the page heading, 6 and 7 belong to the first part, 8 is the blank line
    // of the second, and 9 is its part line.
    w.List1.SetListIndex(9);   // P0001's part line
    User::DblClick(w.List1);
    // Counted just before the click on the heading, so that beeps from earlier steps do not
    // matter.
    const int beeps = ui_.Beeps();
    w.List1.SetListIndex(2);
    User::DblClick(w.List1);
    EXPECT_EQ(ui_.Beeps(), beeps + 1);
    EXPECT_EQ(ui_.Leftover(), "");
    w.Unload();
}

TEST_F(UsageReportTest, AShopWithoutDepartmentsMakersOrCustomersOpensAtOnce) {
    WriteUsageShop(Shop());
    for (const char* name : {"ZRDEPART.DAT", "ZRMANUFA.DAT", Customers::CustTagFileName})
        std::filesystem::remove(Path(name));
    // Sets the test clock to the present moment, so that the difference taken below is measured on
    // that clock and not on the speed of the machine.
    os::SetTestClockMs(os::ClockMs());
    const std::int64_t before = os::ClockMs();
    frmUsageReport w;
    w.Load();
    EXPECT_LT(os::ClockMs() - before, 1000);   // not a second's wait for a file that may be absent
    // With no customer file the list still offers its general entry, so the report can be run for
    // all customers.
    ASSERT_EQ(w.CustList.ListCount(), 1);
    EXPECT_EQ(w.CustList.List(0), " All");
    w.Unload();
    // The clock is shared by the whole process; left set, it would carry over into the tests that
    // follow.
    os::UseSystemClock();
}

} // namespace
} // namespace inventory::test

namespace inventory::test {
namespace {

// The figures that divide out whole are written without the general formatter; every
// figure reads as the formatter gives it, whole or not, negative or zero.
TEST(UsageRowFigures, AsTheFormatterGivesThem) {
    const auto cents = [](double c) { return basic::Format(c / 100.0, "0.00"); };
    // A fixed seed gives the same figures in each run, so the n printed with a failure leads back
    // to the same case.
    std::mt19937 rng(3);
    const UsageStyle narrow(true);
    for (int n = 0; n < 3000; ++n) {
        UsageBuckets::Row total;
        // Quantities run from -10 to 30. The cast comes before the subtraction because the
        // generator's numbers are unsigned, and 3 - 10 would wrap to a huge value.
        for (int64_t& q : total.Qty) q = static_cast<int64_t>(rng() % 41) - 10;
        // The int64_t start value also sets the type of the sum; a plain 0 would add up in int.
        const int64_t count = std::accumulate(total.Qty.begin(), total.Qty.end(), int64_t{0});
        // The cost lies within 3 cents of a multiple of the quantity, so some quotients are whole
        // and others just miss. With 100 units at 250, a cost of 25000 gives 2.50 exactly, while
        // 25003 has to be rounded.
        total.Cost = count * (static_cast<int64_t>(rng() % 3) == 0 ? static_cast<int64_t>(rng() % 900) : 1) +
                     static_cast<int64_t>(rng() % 7) - 3;
        total.Retail = n == 0 ? int64_t{1} << 52 : total.Cost * 2 + 1;
        MonthsShown shown{};
        // How many years show each month, from 0 to 3. Zero has to give 0.0 without a division.
        for (int& s : shown) s = static_cast<int>(rng() % 4);
        const int span = static_cast<int>(rng() % 4);
        std::string expected = LeftField("Avg.", 5);
        for (size_t m = 0; m < 12; ++m)
            expected += RightField(shown[m] == 0 ? "0.0" : basic::Format(static_cast<double>(total.Qty[m]) / shown[m], "0.0"), 5);
        // The span is the number of years less one: a span of 2 divides by 3.
        expected += RightField(basic::Format(static_cast<double>(count) / (span + 1), "0.0"), 7);
        // The quantity decides here, not the money: when the quantities cancel out to zero, the
        // averages stay blank even if the cost does not.
        if (count == 0) {
            expected += std::string(18, ' ');
        } else {
            expected += RightField(cents(static_cast<double>(total.Cost) / (span + 1)), 9);
            expected += RightField(cents(static_cast<double>(total.Retail) / (span + 1)), 9);
        }
        ASSERT_EQ(narrow.AvgRow(total, shown, span), expected) << n;
        std::string row = narrow.TotalRow(total);
        std::string tail = RightField(cents(static_cast<double>(total.Cost)), 9) + RightField(cents(static_cast<double>(total.Retail)), 9);
        // At a zero quantity the Total row prints 0.00 per unit, unlike the Avg. row, which leaves
        // its money columns blank. The comparison covers the four money columns at the end of the
        // row.
        tail += RightField(count == 0 ? "0.00" : cents(static_cast<double>(total.Cost) / static_cast<double>(count)), 9);
        tail += RightField(count == 0 ? "0.00" : cents(static_cast<double>(total.Retail) / static_cast<double>(count)), 9);
        ASSERT_EQ(row.substr(row.size() - tail.size()), tail) << n;
    }
}

// Quotients on and beside a rounding half, negative ones, and figures past the bounds of
// the integer rounding: each as the formatter gives it.
TEST(UsageRowFigures, HalvesAndLargeFiguresAsTheFormatterGivesThem) {
    const auto cents = [](double c) { return basic::Format(c / 100.0, "0.00"); };
    const UsageStyle wide(false);
    // The 64-bit generator is needed for the cost: numbers of 32 bits would not reach the largest
    // magnitudes below.
    std::mt19937_64 rng(11);
    // Small figures, then pairs on either side of 10^9 and 10^11, then 2^51, which a double still
    // holds exactly, so the expected text is not blurred by the conversion.
    const int64_t magnitudes[] = {7, 1'000, 999'999'999, 1'000'000'001, 99'999'999'999, 100'000'000'003, int64_t{1} << 51};
    for (int n = 0; n < 4000; ++n) {
        const int span = static_cast<int>(rng() % 4);
        const int64_t years = span + 1;
        UsageBuckets::Row total;
        const int64_t top = magnitudes[static_cast<size_t>(n) % std::size(magnitudes)];
        for (int64_t& q : total.Qty) q = static_cast<int64_t>(rng() % 2001) - 1000;
        // A quantity just on a half of the span's years, and one that is not.
        total.Qty[0] = (2 * static_cast<int64_t>(rng() % 50) + 1) * years / 2 * (n % 2 ? -1 : 1);
        total.Cost = static_cast<int64_t>(rng() % static_cast<uint64_t>(top)) * (n % 3 == 0 ? -1 : 1);
        // Stays within 4 of the magnitude. A top of 7 gives 7 down to 3, and 7 cents over two
        // years is 3.5 cents, right on a rounding half.
        total.Retail = top - static_cast<int64_t>(n % 5);
        MonthsShown shown{};
        for (int& v : shown) v = static_cast<int>(rng() % 4);
        const int64_t count = std::accumulate(total.Qty.begin(), total.Qty.end(), int64_t{0});
        std::string expected = LeftField("Avg.", 5);
        for (size_t m = 0; m < 12; ++m)
            expected += RightField(shown[m] == 0 ? "0.0" : basic::Format(static_cast<double>(total.Qty[m]) / shown[m], "0.0"), 8);
        expected += RightField(basic::Format(static_cast<double>(count) / static_cast<double>(years), "0.0"), 10);
        if (count == 0) {
            expected += std::string(22, ' ');
        } else {
            expected += RightField(cents(static_cast<double>(total.Cost) / static_cast<double>(years)), 11);
            expected += RightField(cents(static_cast<double>(total.Retail) / static_cast<double>(years)), 11);
        }
        ASSERT_EQ(wide.AvgRow(total, shown, span), expected) << n;
        // Here the last two columns are compared, the cost and retail per unit, at 11 characters
        // each.
        const std::string row = wide.TotalRow(total);
        std::string tail = RightField(count == 0 ? "0.00" : cents(static_cast<double>(total.Cost) / static_cast<double>(count)), 11);
        tail += RightField(count == 0 ? "0.00" : cents(static_cast<double>(total.Retail) / static_cast<double>(count)), 11);
        ASSERT_EQ(row.substr(row.size() - tail.size()), tail) << n;
    }
}

// Every day of a range's years and the days around them land in the year row and month the
// calendar gives, a day before the file's first day number in today's, as before.
TEST(UsageRangeMonths, EachDayInTheCalendarsYearAndMonth) {
    // Day numbers before the base are read as today, so today is fixed: they belong to February
    // 2024, inside the first two ranges and outside the third.
    os::SetTestClock(basic::DateSerial(2024, 2, 29));
    const auto dayNumber = [](int y, int m, int d) {
        return static_cast<int32_t>(basic::DateSerial(y, m, d)) + common::DayNumberBase;
    };
    const struct {
        int32_t start, stop;
    } ranges[] = {
        {dayNumber(2022, 3, 15), dayNumber(2024, 12, 31)},
        {dayNumber(2024, 2, 29), dayNumber(2024, 3, 1)},
        {dayNumber(2099, 6, 1), dayNumber(2101, 2, 1)},   // years the month table leaves out
    };
    for (const auto& r : ranges) {
        const UsageRange range(r.start, r.stop);
        // The lowest numbers and the three round the base, where the reading of a day changes from
        // today to a date of its own.
        std::vector<int32_t> days{0, 1, common::DayNumberBase - 1, common::DayNumberBase, common::DayNumberBase + 1};
        // From December before the first year to January after the last, so that rows -1 and
        // YearSpan() + 1 are tried as well.
        for (int32_t d = dayNumber(range.StartYear() - 1, 12, 1); d <= dayNumber(range.StopYear() + 1, 1, 31); ++d)
            days.push_back(d);
        for (int32_t day : days) {
            const double date = common::DateFromFile(day);
            const int wantRow = basic::Year(date) - range.StartYear(), wantMonth = basic::Month(date) - 1;
            // The row depends on whole years, not on the start and stop dates: 01/10/2022 lies
            // before the first range's start of 03/15/2022 and still belongs to row 0.
            const bool inYears = wantRow >= 0 && wantRow <= range.YearSpan();
            // Neither value is a valid index, so an output that was not set is noticed.
            int row = -1, month = -1;
            ASSERT_EQ(range.RowAndMonth(day, row, month), inYears) << day;
            if (inYears) {
                ASSERT_EQ(row, wantRow) << day;
                ASSERT_EQ(month, wantMonth) << day;
            }
        }
        for (int y = range.StartYear() - 1; y <= range.StopYear() + 1; ++y)
            for (int m = 1; m <= 12; ++m) {
                int32_t first = static_cast<int32_t>(basic::DateSerial(y, m, 1));
                // A month is shown when its first day is in the range. With a start of 03/15/2022,
                // March 2022 is not shown although its later days are taken, the same rule that
                // blanks January 2023 in the rows at the top.
                ASSERT_EQ(range.Shows(y, m), range.Takes(common::DateToFile(first))) << y << "/" << m;
            }
    }
    os::UseSystemClock();
}

} // namespace
} // namespace inventory::test
