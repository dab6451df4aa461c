// inventory/InvReports_test.cpp -- the inventory list, department value and reorder reports:
// which parts each lists, the figures, the printouts' pages and InvPrint.csv.
#include "inventory/InvReports.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "inventory/InvReportsTestFixture.h"
#include "inventory/frmInvDeptList.h"
#include "inventory/frmInvPrint.h"
#include "inventory/frmInvReorder.h"
#include "platform/ui/FormCheck.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Strings.h"
#include "platform/print/Document.h"
#include "platform/ui/User.h"
#include "platform/settings/Settings.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/MainWindowLink.h"
#include "common/frmDept.h"
#include "testing/ErrorOf.h"

namespace inventory::test {
namespace {

using ui::User;

// ---- Fields and lines ---------------------------------------------------------------------

TEST(InvReportFieldsTest, FiguresAreNeverCutTextsAre) {
    // RightField pads on the left up to the width but lets a longer figure run over: 123456.78 has
    // nine characters and comes back whole from a field of seven. LeftField does cut, so a text
    // can lose its tail where a figure can't.
    EXPECT_EQ(RightField("12.50", 7), "  12.50");
    EXPECT_EQ(RightField("123456.78", 7), "123456.78");
    EXPECT_EQ(LeftField("ABCDEFGHIJ", 4), "ABCD");
    EXPECT_EQ(CentsText(-50), "-0.50");
    EXPECT_EQ(CentsText(0), "0.00");
    // 5,000,000,000 cents doesn't fit in 32 bits. The amount has to reach CentsText as a 64-bit
    // value, hence the explicit int64_t on the literal.
    EXPECT_EQ(CentsText(int64_t{5000000000}), "50000000.00");
    EXPECT_EQ(GroupedCents(123456789), "1,234,567.89");
    EXPECT_EQ(GroupedCents(-100000), "-1,000.00");
    EXPECT_EQ(GroupedCount(1234567), "1,234,567");
    EXPECT_EQ(GroupedCount(0), "0");
}

TEST(InvReportFieldsTest, CsvQuotesAreDoubledAfterTheCut) {
    // The cells run in the order of the columns: part number, alternate, description, location,
    // the four prices from cost to retail, then reorder level, ideal level and quantity on hand.
    // The two flags of the line ask for no alternate column and for the cost.
    InvListCells c{"AB\"C", "", "12\" BLADE", "LOC", "1.00", "2.00", "3.00", "4.00", "1", "2", "3"};
    const std::string line = InvPrintCsvLine(c, false, true);
    // AB"C counts as four characters against the field's 21, so 17 blanks follow it. Only then is
    // the quote doubled and the field enclosed: 1 + 5 + 17 + 1 = 24 characters. Doubling before
    // padding would leave one blank too few.
    EXPECT_EQ(line.substr(0, 24), "\"AB\"\"C" + std::string(17, ' ') + "\"");
    EXPECT_NE(line.find("\"12\"\" BLADE" + std::string(21, ' ') + "\""), std::string::npos);
    // The texts take 21 + 30 + 21, the four prices 7 each, the three counts 6 each and the nine
    // commas one each, which makes 127. The enclosing quotes of three texts add 6, giving 133, and
    // each of the two quotes inside the cells adds one more.
    EXPECT_EQ(line.size(), 133u + 2);   // one longer per quote
    // The alternate column adds 21 characters and a comma to the header's 127. A line is 8 longer
    // than its header because its four texts are enclosed in quotes while the headings are not.
    // Leaving the cost out takes away 7 and a comma, hence 119.
    EXPECT_EQ(InvPrintCsvHeader(true, true).size(), 149u);
    EXPECT_EQ(InvPrintCsvLine({}, true, true).size(), 157u);
    EXPECT_EQ(InvPrintCsvHeader(false, true).size(), 127u);
    EXPECT_EQ(InvPrintCsvHeader(false, false).size(), 119u);
}

TEST(InvReportFieldsTest, PrintedLinesHaveTheirWidths) {
    // On paper the texts fill the first 73 columns (21 + 30, a blank, 21), and the figures follow
    // with no separator: four prices of 7 and three counts of 6 make 119. Without the cost the
    // line is 7 shorter, and WhSale moves up to column 73.
    EXPECT_EQ(InvListPrintHeads(true).size(), 119u);
    EXPECT_EQ(InvListPrintHeads(false).size(), 112u);
    EXPECT_EQ(InvListPrintHeads(false).substr(73, 7), " WhSale");
    // The total is set so that it ends where the Cost column ends, at 73 + 7 = 80. The label and
    // 166.50 take 21 characters, which leaves 59 blanks before them.
    EXPECT_EQ(InvListTotalLine(16650), std::string(52, ' ') + std::string(7, ' ') + "Extended Cost: 166.50");
    // A wider total still ends under the Cost column, apart from its label.
    EXPECT_EQ(InvListTotalLine(1234567890).size(), 80u);
    // The amount grows to the left: 1234.56 is one character longer than 166.50, so the label
    // starts at 58 instead of 59 and the line still ends at 80.
    EXPECT_EQ(InvListTotalLine(123456).substr(58), "Extended Cost: 1234.56");
    InvListWidths wide;
    // Widen makes a column as wide as its longest figure plus one blank and never narrows it below
    // its usual width. 12345678.90 has 11 characters and needs 12, -32768 has 6 and needs 7, and
    // the short figures leave the other columns at 7 or 6.
    wide.Widen({"", "", "", "", "12345678.90", "1.00", "1.00", "1.00", "-32768", "1", "1"});
    EXPECT_EQ(wide.Figure, (std::array<long, 7>{12, 7, 7, 7, 7, 6, 6}));
    // With the Cost column widened to 12 the total has to end at 73 + 12 = 85. Its text is 26
    // characters long, so 59 blanks go before it. The total must be given the same widths as the
    // rows, or it would end at 80 and miss the column.
    EXPECT_EQ(InvListTotalLine(1234567890, wide), std::string(59, ' ') + "Extended Cost: 12345678.90");
    EXPECT_EQ(ReorderPrintHeads().size(), 119u);
    EXPECT_EQ(ReorderPrintHeads().substr(60, 11), "Last Vendor");
    const std::string figures[4] = {"1.00", "2", "3", "5"};
    // A department line is a name field of 39 followed by four figures of 12 each, 87 in all. The
    // totals line of the department printout uses the same widths.
    EXPECT_EQ(DeptPrintLine("BRAKES", figures).size(), 87u);
}

// ---- The master file's scan ---------------------------------------------------------------

// Records read in order come a hundred at a time: what was read ahead is dropped when the
// scan lets the file go (another station may write then), and a file cut meanwhile gives
// the records still there and then no more.
TEST_F(InvReportsTest, TheScanReadsAheadOnlyWhileItHoldsTheFile) {
    // Builds the bytes of a master file with parts P0, P1 and so on. The record at index changed
    // gets -NEW after its number, so a read shows whether it came from the old or the new file; -1
    // matches no record.
    const auto masts = [](int count, int changed) {
        std::string bytes;
        for (int i = 0; i < count; ++i) {
            Inventory::InvMastRec m;
            m.StockNumber = "P" + std::to_string(i) + (i == changed ? "-NEW" : "");
            bytes += Inventory::EncodeInvMast(m);
        }
        return bytes;
    };
    const std::string path = Path(Inventory::InvMastFileName);
    WriteBytes(path, masts(250, -1));
    InvMasterScan scan;
    ASSERT_TRUE(scan.Open("Test"));
    EXPECT_EQ(scan.Count(), 250);
    Inventory::InvMastRec m;
    // Stopping at 120 leaves the scan in the middle of its second hundred, so record 150 has
    // already been read ahead in its old form. Stopping at 99 would prove nothing about what was
    // kept.
    for (int i = 0; i <= 120; ++i) ASSERT_TRUE(scan.Read(i, m));
    EXPECT_EQ(common::TrimNull(m.StockNumber), "P120");
    scan.Close();
    WriteBytes(path, masts(250, 150));
    ASSERT_TRUE(scan.Open("Test"));
    // The reads go on at 121 as if nothing had happened, which is where leftovers of the first
    // opening would be handed out. P150-NEW can only come from a fresh read of the file.
    for (int i = 121; i <= 150; ++i) ASSERT_TRUE(scan.Read(i, m));
    EXPECT_EQ(common::TrimNull(m.StockNumber), "P150-NEW");
    // Out of order: one record at a time.
    ASSERT_TRUE(scan.Read(7, m));
    EXPECT_EQ(common::TrimNull(m.StockNumber), "P7");
    ASSERT_TRUE(scan.Read(3, m));
    EXPECT_EQ(common::TrimNull(m.StockNumber), "P3");
    // Cut to 200 records after the scan counted 250.
    scan.Close();
    ASSERT_TRUE(scan.Open("Test"));
    EXPECT_EQ(scan.Count(), 250);
    // The file shrinks while the scan has it open, so Count still says 250. Read therefore can't
    // rely on the count alone and has to notice how many bytes actually arrived.
    std::filesystem::resize_file(path, 200 * Inventory::InvMastRecLen);
    // A hundred records from 180 on would pass the new end at 200. The short read must still yield
    // the twenty records that are there, and record 200 must fail although it is below the counted
    // 250.
    for (int i = 180; i < 200; ++i) ASSERT_TRUE(scan.Read(i, m)) << i;
    EXPECT_EQ(common::TrimNull(m.StockNumber), "P199");
    EXPECT_FALSE(scan.Read(200, m));
    scan.Close();
}

// Around the operator's turn the scan lets the file go: a writer takes it exclusively, and
// the scan goes on with the file as it then is, the same one or another under its name.
TEST_F(InvReportsTest, AScanLetGoGoesOnWithTheFileAsItIsWhenTakenBack) {
    const auto mast = [](int i, const char* tail) {
        Inventory::InvMastRec m;
        m.StockNumber = "P" + std::to_string(i) + tail;
        return Inventory::EncodeInvMast(m);
    };
    const auto masts = [&](int count, const char* tail) {
        std::string bytes;
        for (int i = 0; i < count; ++i) bytes += mast(i, tail);
        return bytes;
    };
    const std::string path = Path(Inventory::InvMastFileName);
    // A 64-bit length makes the offsets computed from it, such as 121 * len, 64-bit as well.
    const int64_t len = Inventory::InvMastRecLen;
    WriteBytes(path, masts(250, ""));
    InvMasterScan scan;
    ASSERT_TRUE(scan.Open("Test"));
    Inventory::InvMastRec m;
    for (int i = 0; i <= 120; ++i) ASSERT_TRUE(scan.Read(i, m));   // 121 on read ahead
    // LetGo has to come before the next line, because an exclusive open is refused as long as the
    // scan holds the file. The scan object itself stays in use and is taken back later, unlike
    // after Close.
    scan.LetGo();
    // The File is a temporary, destroyed at the end of this statement and so before TakeBack runs.
    // It overwrites just record 121, the next one the scan would have served from what it read
    // ahead.
    files::File::Open(path, files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite).WriteAt(121 * len, mast(121, "-SAVED"));
    ASSERT_TRUE(scan.TakeBack("Test"));
    ASSERT_TRUE(scan.Read(121, m));
    EXPECT_EQ(common::TrimNull(m.StockNumber), "P121-SAVED");
    // After TakeBack the scan holds the file again: the very open that worked while it was let go
    // now ends in permission denied.
    EXPECT_EQ(testsupport::ErrorOf([&] { files::File::Open(path, files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite); }),
              basic::ErrPermissionDenied);

    scan.LetGo();
    // The new file is written beside the old one and renamed over it, so the name now leads to a
    // different file. A scan that went on with its earlier handle would still find 250 records;
    // the count of 230 and P122-NEW show that it opens by name again.
    WriteBytes(path + ".NEW", masts(230, "-NEW"));
    std::filesystem::rename(path + ".NEW", path);
    ASSERT_TRUE(scan.TakeBack("Test"));
    EXPECT_EQ(scan.Count(), 230);
    ASSERT_TRUE(scan.Read(122, m));
    EXPECT_EQ(common::TrimNull(m.StockNumber), "P122-NEW");

    scan.LetGo();
    // Ten bytes of a 201st record remain after the cut. TakeBack counts whole records only, so the
    // count is 200, the last readable index is 199, and index 200 gives false instead of a
    // half-filled part.
    std::filesystem::resize_file(path, 200 * len + 10);
    ASSERT_TRUE(scan.TakeBack("Test"));
    EXPECT_EQ(scan.Count(), 200);
    ASSERT_TRUE(scan.Read(199, m));
    EXPECT_FALSE(scan.Read(200, m));
    scan.Close();
}

// A master cut short and completed since (the next part's append marks it) is no part to
// the reports' scan, read ahead or alone.
TEST_F(InvReportsTest, TheScanPassesACutMasterOver) {
    std::string bytes;
    for (int i = 0; i < 5; ++i) {
        Inventory::InvMastRec m;
        m.StockNumber = "P" + std::to_string(i);
        bytes += Inventory::EncodeInvMast(m);
    }
    const size_t len = Inventory::InvMastRecLen;
    // The mark is laid over the last bytes of record 2, which ends at 3 * len. Its length stays
    // the same, so the records behind it keep their offsets.
    bytes.replace(3 * len - files::CutRecordMark.size(), files::CutRecordMark.size(), files::CutRecordMark);
    WriteBytes(Path(Inventory::InvMastFileName), bytes);
    InvMasterScan scan;
    ASSERT_TRUE(scan.Open("Test"));
    Inventory::InvMastRec m;
    std::vector<int> read;
    // Read gives false for the marked record and true again for the ones after it. A caller that
    // steps through the file must therefore go on to the next index after a false and not take it
    // for the end.
    for (int i = 0; i < 5; ++i)
        if (scan.Read(i, m)) read.push_back(i);
    EXPECT_EQ(read, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_FALSE(scan.Read(2, m));   // out of order: alone
    ASSERT_TRUE(scan.Read(4, m));
    EXPECT_EQ(common::TrimNull(m.StockNumber), "P4");
    scan.Close();
}

// ---- Inventory list -----------------------------------------------------------------------

class InvListReportTest : public InvReportsTest {
protected:
    void SetUp() override {
        InvReportsTest::SetUp();
        // Shop also fills rcvLog_ and sets the chain heads in the masters. As the argument it is
        // evaluated before WriteShop writes the log to disk, so heads and log entries agree. The
        // base SetUp has to run before either.
        WriteShop(Shop());
    }
    // Cuts each row back to the part number in front of the first bar. A row without a bar stays
    // whole, since find then gives npos.
    std::vector<std::string> Numbers(const frmInvPrint& w) {
        std::vector<std::string> out;
        for (const std::string& r : Rows(w.ListView1)) out.push_back(r.substr(0, r.find('|')));
        return out;
    }
};

TEST_F(InvListReportTest, TheFiltersChooseTheParts) {
    struct Case {
        const char* dept;
        const char* manu;
        const char* vendor;
        int stocked;   // 0 both, 1 stocked, 2 not stocked
        bool suppress0;
        std::vector<std::string> parts;
    };
    // DEL-400 is in no result because it is deleted. Suppressing zero drops OF-200 and CP-700/C
    // but keeps WB-300 at -3. The department None takes an empty name and also names missing from
    // the list, as with OLDDEPT and CORES. A vendor matches through any entry of the part's chain,
    // even an open order: that is how AL-600 comes under ZIP AUTO.
    const std::vector<Case> cases{
        {" All", " All", " All", 0, true, {"AL-600", "BP-100", "CR-800", "RT-500", "WB-300"}},
        {" None", " All", " All", 0, true, {"CR-800", "RT-500", "WB-300"}},
        {"BRAKES", " All", " All", 0, true, {"AL-600", "BP-100"}},
        {" All", " None", " All", 0, true, {"CR-800", "WB-300"}},
        {" All", "BOSCH", " All", 0, false, {"AL-600", "OF-200"}},
        {" All", " All", " All", 1, true, {"AL-600", "BP-100", "CR-800", "RT-500"}},
        {" All", " All", " All", 2, true, {"WB-300"}},
        {" All", " All", " All", 0, false, {"AL-600", "BP-100", "CP-700/C", "CR-800", "OF-200", "RT-500", "WB-300"}},
        {" All", " All", "NAPA", 0, true, {"BP-100", "RT-500"}},
        {" All", " All", "ZIP AUTO", 0, false, {"AL-600", "BP-100"}},
        {" All", " All", "ACE PARTS", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + "|" + c.manu + "|" + c.vendor + "|" + std::to_string(c.stocked));
        // Each case gets a form of its own, so that no filter or option of the case before it
        // carries over.
        frmInvPrint w;
        w.Load();
        w.DeptList.SetText(c.dept);
        w.ManuList.SetText(c.manu);
        w.VendList.SetText(c.vendor);
        (c.stocked == 1 ? w.optStocked : c.stocked == 2 ? w.optNotStocked : w.optStockBoth).SetValue(true);
        (c.suppress0 ? w.optSupp0Yes : w.optSupp0No).SetValue(true);
        w.cmdUpdate_Click();
        EXPECT_EQ(Numbers(w), c.parts);
        // Print and Export are enabled after any finished update, also when the list came out
        // empty as for ACE PARTS. The empty list is dealt with only when one of them is clicked.
        EXPECT_TRUE(w.cmdPrint.Enabled && w.cmdExport.Enabled);
        w.Unload();
    }
}

TEST_F(InvListReportTest, RowsCarryTheFiguresAndTheExtendedCost) {
    frmInvPrint w;
    w.Load();
    w.cmdUpdate_Click();
    const std::vector<std::string> rows = Rows(w.ListView1);
    ASSERT_EQ(rows.size(), 5u);
    // The four prices come from the cost of 1250 in steps of 100 cents. The counts follow in the
    // order reorder level, ideal level, quantity on hand, so the 3 in stock stands last.
    EXPECT_EQ(rows[1], "BP-100|BRAKE PAD FRONT|A-1|12.50|13.50|14.50|15.50|5|10|3");
    EXPECT_EQ(rows[4], "WB-300|WIPER BLADE|C-3|5.00|6.00|7.00|8.00|0|0|-3");
    // 2 x 11.00 + 3 x 12.50 + 1 x 2.00 + 3 x 40.00 - 3 x 5.00
    EXPECT_EQ(w.ExtendedCost, 16650);
    EXPECT_TRUE(w.lblExtendedCost.Visible);
    EXPECT_EQ(w.lblExtendedCost.Caption, "Extended Cost: 166.50");

    // Without the cost the later columns move one to the left, so wholesale becomes column 3
    // counted from 0. Code that reads a price from a row has to go through fields such as
    // ColWholesale and not through fixed numbers. The extended cost is hidden too, as it would
    // give the costs away.
    w.optSuppCostYes.SetValue(true);
    w.cmdUpdate_Click();
    EXPECT_EQ(Rows(w.ListView1)[1], "BP-100|BRAKE PAD FRONT|A-1|13.50|14.50|15.50|5|10|3");
    EXPECT_EQ(w.ColWholesale, 3);
    EXPECT_FALSE(w.lblExtendedCost.Visible);
}

TEST_F(InvListReportTest, AlternateRowsFollowTheirPartWithTheAlternatesFigures) {
    frmInvPrint w;
    w.Load();
    w.optShowAltYes.SetValue(true);
    w.cmdUpdate_Click();
    const std::vector<std::string> rows = Rows(w.ListView1);
    // The five parts gain one row each for the alternates of BP-100 and RT-500. AL-600 sits in the
    // third alternate slot of BP-100 behind two empty ones, so an empty slot is passed over and
    // doesn't end the search.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[1], "BP-100||BRAKE PAD FRONT|A-1|12.50|13.50|14.50|15.50|5|10|3");
    EXPECT_EQ(rows[2], "BP-100|AL-600|BRAKE PAD ALT|F-6|11.00|12.00|13.00|14.00|1|4|2");
    EXPECT_EQ(rows[5], "RT-500|NOPE-1");   // not a listed part: its cells stay empty
    EXPECT_EQ(w.ExtendedCost, 16650);       // alternate rows add nothing
}

TEST_F(InvListReportTest, AHeaderClickSortsByTextAndTheFirstColumnPutsItBack) {
    frmInvPrint w;
    w.Load();
    w.cmdUpdate_Click();
    // ColRetail counts from 0 while Columns counts from 1, hence the + 1. As texts the retail
    // prices order as 14.00, 15.50, 43.00, 5.00, 8.00, which puts RT-500 ahead of CR-800.
    w.ListView1.ColumnClick(w.ListView1.Columns(w.ColRetail + 1));   // 43.00 sorts before 5.00
    EXPECT_EQ(Numbers(w), (std::vector<std::string>{"AL-600", "BP-100", "RT-500", "CR-800", "WB-300"}));
    w.ListView1.ColumnClick(w.ListView1.Columns(1));
    EXPECT_EQ(Numbers(w), (std::vector<std::string>{"AL-600", "BP-100", "CR-800", "RT-500", "WB-300"}));
}

TEST_F(InvListReportTest, ADoubleClickEditsThePartAndPutsTheListsFilterBack) {
    frmInvList& list = InvListForm();
    frmInvPrint w;
    w.Load();
    w.cmdUpdate_Click();
    w.ListView1.DblClick();   // nothing selected: nothing happens
    // The first filter hides CR-800 in the shared part list, so the double click can find the part
    // only by lifting the filter for the lookup. The second case has no filter to begin with.
    // Either way the list must be left with the filter it had.
    for (const char* filter : {"Part like 'B*'", ""}) {
        SCOPED_TRACE(filter);
        list.PartsRs.SetFilter(filter);
        w.ListView1.SetSelectedItem(&w.ListView1.Items(3));   // CR-800
        // The dialog's script is queued before the double click, because the click doesn't return
        // until the dialog is hidden. By the time the dialog runs, CurrMast must hold the part
        // that was clicked.
        ui_.ExpectModal("frmInvEdit", [](ui::Form& f) {
            EXPECT_EQ(common::TrimNull(Inventory::CurrMast.StockNumber), "CR-800");
            f.Hide();
        });
        w.ListView1.DblClick();
        EXPECT_EQ(list.PartsRs.Filter(), filter);
    }
    // A part number with a quote is looked up as a value, never as criteria text.
    w.ListView1.Items(3).Text = "CR' or Part like '*";
    // No dialog is expected this time: the text matches no part, and the one further beep is the
    // whole answer. Spliced into a criterion, its second half would match every part and open the
    // wrong one.
    const int beeps = ui_.Beeps();
    w.ListView1.DblClick();
    EXPECT_EQ(ui_.Beeps(), beeps + 1);
}

TEST_F(InvListReportTest, AMissingMasterFileIsSaidAndChangesNothing) {
    // The file goes away after SetUp has loaded the part list, so the form still opens and only
    // the update, which reads the masters, meets the missing file.
    std::filesystem::remove(Path(Inventory::InvMastFileName));
    frmInvPrint w;
    w.Load();
    ui_.ExpectMsgBox("The inventory file ZRINVENT.DAT is missing from the data directory.", ui::vbOK);
    w.cmdUpdate_Click();
    EXPECT_EQ(w.ListView1.ItemCount(), 0);
    EXPECT_TRUE(w.cmdUpdate.Enabled);
    EXPECT_FALSE(w.cmdPrint.Enabled);
}


TEST_F(InvListReportTest, NewInTheDepartmentListAddsOneOrGoesBackToAll) {
    frmInvPrint w;
    w.Load();
    // The script must be in place before SetText, since choosing the New entry opens the
    // department dialog at once. After a save the new name is both selected in the list and last
    // in DeptNames.
    ui_.ExpectModal<common::frmDept>("frmDept", [](common::frmDept& d) {
        User::Retype(d.DeptName, "TIRES");
        User::Click(d.cmdSave);
    });
    w.DeptList.SetText(NewEntry);
    EXPECT_EQ(w.DeptList.Text(), "TIRES");
    EXPECT_EQ(common::DeptNames.back(), "TIRES");
    // The manufacturer list opens the same dialog for its New entry. Cancelled, it leaves no name
    // to select, so the list falls back to All and doesn't stay on the New entry.
    ui_.ExpectModal<common::frmDept>("frmDept", [](common::frmDept& d) { User::Click(d.cmdCancel); });
    w.ManuList.SetText(NewEntry);
    EXPECT_EQ(w.ManuList.Text(), AllEntry);
    // The vendor list has the file's vendors but no " None", "free" or "<New>".
    std::vector<std::string> vendors;
    for (int i = 0; i < w.VendList.ListCount(); ++i) vendors.push_back(w.VendList.List(i));
    EXPECT_EQ(vendors, (std::vector<std::string>{" All", "ACE PARTS", "NAPA", "ZIP AUTO"}));
}

TEST_F(InvListReportTest, KeysAndTheRightButtonOnPrint) {
    int popups = 0;
    // The link's handler stands in for the main window and counts the popups. It holds a reference
    // to a local variable, so the link is cleared once the form has closed.
    common::SetMainWindowLink({.PopupMenu = [&](ui::Form&, float, float) { ++popups; }});
    frmInvPrint w;
    ui_.ExpectModal<frmInvPrint>("frmInvPrint", [&](frmInvPrint& f) {
        User::Key(f, ui::vbKeyF2, ui::vbAltMask);   // disabled before an update: nothing
        User::Key(f, ui::vbKeyF10);
        EXPECT_EQ(f.ListView1.ItemCount(), 5);
        // The left button goes first to show that it raises no popup. The final count of one then
        // belongs to the right button alone.
        User::MouseUp(f.cmdPrint, ui::vbLeftButton);
        User::MouseUp(f.cmdPrint, ui::vbRightButton);
        User::Key(f, ui::vbKeyEscape);
    });
    w.Show(ui::vbModal);
    common::SetMainWindowLink({});
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(w.Cancelled);
    EXPECT_TRUE(printer_.Printed.empty());
    // Stale settings smaller than the window's minimum give way to it.
    w.Unload();
    // 6000 by 4000 lies below the least size of 7845 by 5595 that the form must keep. The settings
    // are stored before the second form is shown, which is when it would pick them up.
    settings::SaveSetting("Quorlix", "Settings", "frmInvPrintWidth", "6000");
    settings::SaveSetting("Quorlix", "Settings", "frmInvPrintHeight", "4000");
    frmInvPrint again;
    ui_.ExpectModal("frmInvPrint", [](ui::Form& f) {
        EXPECT_GE(f.Width(), 7845);
        EXPECT_GE(f.Height(), 5595);
        f.Hide();
    });
    again.Show(ui::vbModal);
    again.Unload();
}

// ---- Inventory list printout and export ---------------------------------------------------

// The printed rows of a page, right-trimmed: the text after the column heads, blank lines
// dropped.
std::vector<std::string> BodyLines(const print::Page& page) {
    // The flag is raised only after the current text has been looked at, so the column heads
    // themselves are left out. Titles above them are often underlined or not, hence the further
    // test for how the heads begin. It serves the list, department and reorder printouts.
    std::vector<std::string> out;
    bool body = false;
    for (const print::Text* t : print::TextsOf(page)) {
        if (body && !basic::Trim(t->Value).empty()) out.push_back(basic::RTrim(t->Value));
        if (t->Font->Underline && (t->Value.rfind("Part Number", 0) == 0 || t->Value.rfind("Department", 0) == 0))
            body = true;
    }
    return out;
}

bool PageHolds(const print::Page& page, const std::string& text) {
    return print::PageText(page).find(text) != std::string::npos;
}

TEST_F(InvListReportTest, ThePrintoutHasItsHeaderRowsAndTotal) {
    frmInvPrint w;
    w.Load();
    w.optShowAltYes.SetValue(true);
    w.cmdUpdate_Click();
    w.cmdPrint_Click();
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Document& doc = printer_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 1u);
    const std::vector<std::string> grid = print::CharacterGrid(doc.Pages[0]);
    EXPECT_EQ(grid.at(3).substr(0, 14), "MAIN ST GARAGE");
    EXPECT_NE(grid.at(3).find("Inventory List"), std::string::npos);
    EXPECT_NE(grid.at(4).find("Page 1"), std::string::npos);
    const std::vector<std::string> body = BodyLines(doc.Pages[0]);
    // Seven list rows, alternates included, and the total make eight. On paper an alternate has no
    // column of its own: its number takes the place of the part number, set in by four blanks.
    ASSERT_EQ(body.size(), 8u);
    EXPECT_EQ(body[1], "BP-100               BRAKE PAD FRONT                A-1                    12.50  13.50  14.50  15.50     5    10     3");
    EXPECT_EQ(body[2], "    AL-600           BRAKE PAD ALT                  F-6                    11.00  12.00  13.00  14.00     1     4     2");
    EXPECT_EQ(body.back(), std::string(59, ' ') + "Extended Cost: 166.50");
}

// Every printed figure stands apart from its neighbours by a blank and ends under its head,
// however wide the shop's figures are (four and six figures before the point, the most a
// price or a count holds, negative counts, texts filling their fields), and every line lies
// inside the printable area of Letter and of A4.
TEST_F(InvReportsTest, PrintedFiguresStandApartUnderTheirHeadsOnLetterAndA4) {
    struct Row {
        std::array<int32_t, 4> prices;
        int16_t reorder, ideal, qty;
    };
    // The second row holds the extremes: 2147483647 cents print as 21474836.47 and -32768 takes
    // six characters. Its share of the extended cost, 12345678 x -32768, is about -404 thousand
    // million cents, so the total line is also tried with an amount far past 32 bits.
    const Row rows[] = {{{123456, 154320, 185184, 222221}, 0, 0, 1},
                        {{12345678, 100000, 99999999, 2147483647}, 32767, -32768, -32768},
                        {{100000, 1, 20, 300}, 1, 22, -3},
                        {{0, 5, 10, 15}, 1000, 10000, 10}};
    std::vector<Inventory::InvMastRec> m = ManyParts(4);
    for (size_t i = 0; i < m.size(); ++i) {
        m[i].Pricing = rows[i].prices;
        m[i].ReorderLevel = rows[i].reorder;
        m[i].IdealLevel = rows[i].ideal;
        m[i].QtyInStock = rows[i].qty;
        // Thirty and 21 characters fill the two text fields to the last column. Nothing but a
        // figure's own leading blank then keeps the cost apart from the location.
        m[i].Description = std::string(30, 'D');
        m[i].Location = std::string(21, 'L');
    }
    WriteShop(m);
    for (const int paper : {print::vbPRPSLetter, print::vbPRPSA4}) {
        SCOPED_TRACE(paper);
        printer_.Installed = {print::PrinterInfo{"Printer", false, paper}};
        print::SetPrinter(0);
        printer_.Printed.clear();
        frmInvPrint w;
        w.Load();
        w.optSupp0No.SetValue(true);
        w.cmdUpdate_Click();
        w.cmdPrint_Click();
        ASSERT_EQ(printer_.Printed.size(), 1u);
        const print::Page& page = printer_.Printed[0].Pages.at(0);
        EXPECT_EQ(page.PaperSize, paper);
        for (const print::Text* t : print::TextsOf(page)) {
            EXPECT_GE(t->X, page.PrintableLeft - 0.5) << t->Value;
            // Trailing blanks are trimmed before measuring, as they leave no ink past the margin.
            // The half twip allows for rounding in the positions.
            EXPECT_LE(t->X + print::TextWidthTwips(basic::RTrim(t->Value), t->Font),
                      page.PrintableLeft + page.PrintableWidth + 0.5)
                << t->Value;
        }
        std::string heads;
        for (const print::Text* t : print::TextsOf(page))
            if (t->Font->Underline && t->Value.rfind("Part Number", 0) == 0) heads = t->Value;
        ASSERT_FALSE(heads.empty());
        // Where each head ends: each figure ends there too.
        auto ends = [](const std::string& line, size_t from) {
            // Collects the position of each character that is followed by a blank or by the end of
            // the line, which is where a word ends. Run over heads and rows alike from column 73,
            // it gives seven positions that must be equal.
            std::vector<size_t> out;
            for (size_t i = from; i < line.size(); ++i)
                if (line[i] != ' ' && (i + 1 == line.size() || line[i + 1] == ' ')) out.push_back(i);
            return out;
        };
        const std::vector<size_t> headEnds = ends(heads, 73);
        ASSERT_EQ(headEnds.size(), 7u);
        const std::vector<std::string> body = BodyLines(page);
        ASSERT_EQ(body.size(), 5u);
        // The total of the extended cost ends under the Cost column.
        EXPECT_NE(body[4].find("Extended Cost: "), std::string::npos);
        // The total has nothing behind its amount, so its length is the position of its last
        // character plus one. The heads are taken from the printed page, so the check holds also
        // when a column was widened.
        EXPECT_EQ(body[4].size(), headEnds[0] + 1);
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(body[i]);
            const Row& r = rows[i];
            std::vector<std::string> want;
            for (int32_t p : r.prices) want.push_back(common::CentsText(p));
            for (int16_t n : {r.reorder, r.ideal, r.qty}) want.push_back(std::to_string(n));
            EXPECT_EQ(body[i].substr(0, 73), "P000" + std::to_string(i) + std::string(16, ' ') + std::string(30, 'D') +
                                                 " " + std::string(21, 'L'));
            std::vector<std::string> figures;
            std::string rest = body[i].substr(73);
            // Walks the figures one by one: the blanks before a figure, then the figure up to the
            // next blank or the line's end. The first step demands a blank right after the
            // location. Two figures that touched later on would be read as one and fail the
            // comparison with want.
            for (size_t at = 0; at < rest.size();) {
                ASSERT_EQ(rest[at], ' ') << "no blank before a figure at " << 73 + at;
                const size_t start = rest.find_first_not_of(' ', at);
                if (start == std::string::npos) break;
                const size_t end = std::min(rest.find(' ', start), rest.size());
                figures.push_back(rest.substr(start, end - start));
                at = end;
            }
            EXPECT_EQ(figures, want);
            EXPECT_EQ(ends(body[i], 73), headEnds);
        }
    }
}

TEST_F(InvReportsTest, TheThirtySixthListRowStartsPageTwo) {
    WholeSheetPrinter();
    // The numbers start at P0000, so the 36th part is P0035. Page one takes 35 rows, and this one
    // part more is enough to force the second page.
    WriteShop(ManyParts(36));
    frmInvPrint w;
    w.Load();
    // Without the cost there is no total line, so the second page holds the leftover row and
    // nothing else.
    w.optSuppCostYes.SetValue(true);
    w.cmdUpdate_Click();
    w.cmdPrint_Click();
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Document& doc = printer_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 2u);
    EXPECT_EQ(BodyLines(doc.Pages[0]).size(), 35u);
    const std::vector<std::string> second = BodyLines(doc.Pages[1]);
    ASSERT_EQ(second.size(), 1u);   // no total without the cost column
    EXPECT_EQ(second[0].substr(0, 5), "P0035");
    EXPECT_TRUE(PageHolds(doc.Pages[1], "Page 2"));
    // Page 2's title lines are back at 10 points, the rows at 8 bold.
    for (const print::Text* t : print::TextsOf(doc.Pages[1])) {
        if (t->Value.rfind("MAIN ST", 0) == 0) {
            EXPECT_EQ(t->Font->Size, 10);
        }
        if (t->Value.rfind("P0035", 0) == 0) {
            EXPECT_TRUE(t->Font->Size == 8 && t->Font->Bold);
        }
    }
}

TEST_F(InvListReportTest, TheExportWritesInvPrintCsvWholeEachTime) {
    const std::string q = "\"";
    // Brings a text to its field's width with blanks. It works on its own copy, so the caller's
    // text stays as it was.
    const auto pad = [](std::string s, size_t n) { s.resize(n, ' '); return s; };
    // Runs one whole export in a fresh form and compares the file byte for byte, each line ending
    // in CR LF. The second call finds the first one's file in place, so any line left over from it
    // would show.
    const auto expectFile = [&](bool alt, bool cost, const std::vector<std::string>& lines) {
        SCOPED_TRACE(std::string(alt ? "alt " : "") + (cost ? "cost" : ""));
        frmInvPrint w;
        w.Load();
        (alt ? w.optShowAltYes : w.optShowAltNo).SetValue(true);
        (cost ? w.optSuppCostNo : w.optSuppCostYes).SetValue(true);
        w.DeptList.SetText("BRAKES");
        w.cmdUpdate_Click();
        // The question is queued before the export asks it, and the answer No keeps a spreadsheet
        // program from being started.
        ui_.ExpectMsgBox("Spreadsheet file now available in\r\n" + Path("InvPrint.csv") +
                             "\r\n\r\nWould you like to start the spreadsheet program now?",
                         ui::vbNo);
        w.cmdExport_Click();
        std::string expected;
        for (const std::string& l : lines) expected += l + "\r\n";
        EXPECT_EQ(ReadBytes(Path("InvPrint.csv")), expected);
        w.Unload();
    };
    expectFile(false, true,
               {"Part                 ,Description                   ,Location             ,   Cost, WhSale, Resale, Retail, ReOrd, Ideal, OnHnd",
                q + pad("AL-600", 21) + q + "," + q + pad("BRAKE PAD ALT", 30) + q + "," + q + pad("F-6", 21) + q +
                    ",  11.00,  12.00,  13.00,  14.00,     1,     4,     2",
                q + pad("BP-100", 21) + q + "," + q + pad("BRAKE PAD FRONT", 30) + q + "," + q + pad("A-1", 21) + q +
                    ",  12.50,  13.50,  14.50,  15.50,     5,    10,     3"});
    // A part's own row carries 21 quoted blanks for the alternate, so rows with and without one
    // keep the same columns. The zero filter still applies: CP-700/C belongs to BRAKES but has
    // none in stock and doesn't appear.
    expectFile(true, false,
               {"Part                 ,AltPart              ,Description                   ,Location             , WhSale, Resale, Retail, ReOrd, Ideal, OnHnd",
                q + pad("AL-600", 21) + q + "," + q + pad("", 21) + q + "," + q + pad("BRAKE PAD ALT", 30) + q + "," + q +
                    pad("F-6", 21) + q + ",  12.00,  13.00,  14.00,     1,     4,     2",
                q + pad("BP-100", 21) + q + "," + q + pad("", 21) + q + "," + q + pad("BRAKE PAD FRONT", 30) + q + "," +
                    q + pad("A-1", 21) + q + ",  13.50,  14.50,  15.50,     5,    10,     3",
                q + pad("BP-100", 21) + q + "," + q + pad("AL-600", 21) + q + "," + q + pad("BRAKE PAD FRONT", 30) + q +
                    "," + q + pad("F-6", 21) + q + ",  12.00,  13.00,  14.00,     1,     4,     2"});
}

TEST_F(InvListReportTest, AnExportWhileTheFileIsHeldChangesNothing) {
    WriteBytes(Path("InvPrint.csv"), "old\r\n");
    // The lock shuts out readers and writers alike, as a program that has the spreadsheet open
    // would. The export has to find this out before it touches the old contents.
    files::File held = files::File::Open(Path("InvPrint.csv"), files::Mode::Binary, files::Access::Read,
                                         files::Lock::ReadWrite);
    frmInvPrint w;
    w.Load();
    w.cmdUpdate_Click();
    ui_.ExpectMsgBox("Output file locked -- can not create new file.", ui::vbOK);
    w.cmdExport_Click();
    // The lock must go before the test can read the file back itself.
    held.Close();
    EXPECT_EQ(ReadBytes(Path("InvPrint.csv")), "old\r\n");
    EXPECT_EQ(ui_.Messages().back().Title, "Inventory List Export");
}

TEST_F(InvListReportTest, EmptyListsNeitherPrintNorExport) {
    frmInvPrint w;
    w.Load();
    w.VendList.SetText("ACE PARTS");
    w.cmdUpdate_Click();
    // The messages are answered in the order they are queued, so the one for printing has to stand
    // before the one for exporting.
    ui_.ExpectMsgBox("Nothing to print.", ui::vbOK);
    ui_.ExpectMsgBox("Nothing to export.", ui::vbOK);
    w.cmdPrint_Click();
    w.cmdExport_Click();
    EXPECT_TRUE(printer_.Printed.empty());
    EXPECT_FALSE(std::filesystem::exists(Path("InvPrint.csv")));
}

// ---- Cancelling a build -------------------------------------------------------------------

TEST_F(InvReportsTest, CloseDuringABuildStopsItAtTheNextYield) {
    WriteShop(ManyParts(750, true));
    CountingBackend operatorAtWork;
    {
        frmInvPrint w;
        w.Load();
        operatorAtWork.ActAt = 1;
        // The operator's click arrives from inside DoEvents, in the middle of the build. The
        // handler can only ask for a stop; the build notices when DoEvents returns and ends with
        // the 300 rows it has.
        operatorAtWork.Act = [&] { w.cmdCancel_Click(); };
        w.cmdUpdate_Click();
        EXPECT_EQ(operatorAtWork.Yields, 1);   // after record 300
        EXPECT_EQ(w.ListView1.ItemCount(), 300);
        EXPECT_FALSE(w.cmdPrint.Enabled);
        EXPECT_TRUE(w.cmdUpdate.Enabled);
        EXPECT_EQ(w.cmdCancel.Caption, "Close");
    }
    {
        // ActAt is compared for equality with the running count, so the count starts again at 0
        // for each form.
        operatorAtWork.Yields = 0;
        frmInvDeptList w;
        w.Load();
        operatorAtWork.ActAt = 2;
        operatorAtWork.Act = [&] { w.cmdCancel_Click(); };
        w.BuildDeptTotals();
        // The department report yields every hundred records. Its sums would be wrong if shown
        // half done, so a stopped build leaves the list empty and Print disabled.
        EXPECT_EQ(operatorAtWork.Yields, 2);   // after record 200
        EXPECT_EQ(w.ListView1.ItemCount(), 0);
        EXPECT_FALSE(w.cmdPrint.Enabled);
    }
    {
        operatorAtWork.Yields = 0;
        frmInvReorder w;
        w.Load();
        operatorAtWork.ActAt = 3;
        operatorAtWork.Act = [&] { w.cmdCancel_Click(); };
        w.cmdUpdate_Click();
        EXPECT_EQ(operatorAtWork.Yields, 3);   // at parts 0, 100 and 200
        // The reorder report yields at part 0 as well and after the part's row is in, so the third
        // turn comes at part 200 with 201 rows listed.
        EXPECT_EQ(w.ListView1.ItemCount(), 201);
        EXPECT_TRUE(w.Cancelled);
        EXPECT_TRUE(w.cmdPrint.Enabled);   // the partial list prints
    }
}

TEST_F(InvReportsTest, AReportRunsWhileAnotherCopyRewritesParts) {
    WriteShop(ManyParts(600));
    // The writer holds the file in real time: the reader's quiet wait for it must pass in
    // real time too, not on the test clock, which does not wait at all.
    os::SetClockAdvanceHook([](int64_t from, int64_t to) { std::this_thread::sleep_for(std::chrono::milliseconds(to - from)); });
    // Clears the clock hook when the test ends, also when an ASSERT returns early. A hook left in
    // place would make later tests sleep in real time.
    struct HookCleared {
        ~HookCleared() { os::SetClockAdvanceHook({}); }
    } hookCleared;
    Channel started;
    // The writer is a process of its own, so its CurrMast is not the one the reports use and its
    // file locks compete with theirs as another station's would. It reads a part, changes only the
    // comment and writes it back, so no figure or number in the reports may change.
    const pid_t writer = Spawn([&] {
        started.Signal();
        for (int round = 0; round < 150; ++round) {
            int32_t master = -1;
            const int32_t index = round % 600;
            if (!Inventory::ReadInventory(master, index)) return false;
            Inventory::CurrMast.Comment = "ROUND " + std::to_string(round);
            if (!Inventory::WriteInventory(master, index, false, false)) return false;
            // A clerk saves a part now and then, not back to back: on a loaded machine a
            // writer that never lets go would outlast the reader's quiet wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    });
    // Waits until the writer runs, so that the reports don't finish before it has begun.
    started.Await();
    for (int run = 0; run < 3; ++run) {
        frmInvPrint list;
        list.Load();
        list.cmdUpdate_Click();
        ASSERT_EQ(list.ListView1.ItemCount(), 600);
        EXPECT_EQ(list.ListView1.Items(600).Text, "P0599");
        frmInvDeptList dept;
        dept.Load();
        dept.BuildDeptTotals();
        EXPECT_EQ(dept.TotStocked.Text(), "        600");
    }
    // Join gives 0 when the writer came through all its rounds, so the reports didn't keep it from
    // the file either. The empty message list shows that no report had to tell the operator about
    // a locked file.
    EXPECT_EQ(Join(writer), 0);
    EXPECT_TRUE(ui_.Messages().empty());
}

// ---- Department values --------------------------------------------------------------------

TEST_F(InvListReportTest, DepartmentSumsGoToTheFirstMatchingNameOrNone) {
    frmInvDeptList w;
    w.Load();
    w.BuildDeptTotals();
    const std::vector<std::string> rows = Rows(w.ListView1);
    ASSERT_EQ(rows.size(), 4u);
    // None gathers WB-300 without a department, RT-500 of OLDDEPT and CR-800 of CORES: -15.00 +
    // 120.00 + 2.00 = 107.00. WB-300 is the one part that isn't stocked, and its negative quantity
    // lowers the value.
    EXPECT_EQ(rows[0], " None|    107.00|         2|         1|         3");
    EXPECT_EQ(rows[1], "ABRASIVES|      0.00|         0|         0|         0");
    // BP-100 gives 37.50 and AL-600 22.00. CP-700/C adds no value but is counted among the three.
    // ABRASIVES above has no parts and is listed all the same.
    EXPECT_EQ(rows[2], "BRAKES|     59.50|         3|         0|         3");
    EXPECT_EQ(rows[3], "FILTERS|      0.00|         1|         0|         1");
    // The total equals the extended cost of the inventory list for the same shop. The list leaves
    // out parts with zero in stock, which add nothing to the value but do count among the seven
    // here.
    EXPECT_EQ(w.TotValue.Text(), "     166.50");
    EXPECT_EQ(w.TotStocked.Text(), "          6");
    EXPECT_EQ(w.TotNonStock.Text(), "          1");
    EXPECT_EQ(w.TotTotal.Text(), "          7");
    EXPECT_TRUE(w.cmdPrint.Enabled);
}

TEST_F(InvReportsTest, ABigValueIsShownWholeAndSummedInSixtyFourBits) {
    // 30,000 parts of 32,000 at 999.99 each: beyond 32 bits of cents.
    std::vector<Inventory::InvMastRec> parts;
    // Three parts of 32,000 at 999,999.99 come to 9,599,999,904,000 cents. A single one of them is
    // already beyond 32 bits, so the product must be widened before the multiplication and not
    // just the sum.
    for (int i = 0; i < 3; ++i) parts.push_back(Mast({"BIG" + std::to_string(i), "BIG", "BRAKES", "", 1, 32000, 0, 0, 99999999, ""}));
    WriteShop(parts);
    frmInvDeptList w;
    w.Load();
    w.BuildDeptTotals();
    // BRAKES is the third row, after None and ABRASIVES. The amount is 17 characters long and runs
    // over the usual width of its field uncut.
    EXPECT_EQ(w.ListView1.Items(3).SubItem(1), "95,999,999,040.00");
    EXPECT_EQ(w.TotValue.Text(), "95,999,999,040.00");
}

TEST_F(InvReportsTest, FiftyEightDepartmentRowsStartASecondPage) {
    std::vector<std::string> names;
    // 57 names, DEPT100 to DEPT156, and the None row make 58. They replace the fixture's
    // departments before the form is loaded, and since BRAKES is no longer among them the three
    // parts fall under None.
    for (int i = 0; i < 57; ++i) names.push_back("DEPT" + std::to_string(100 + i));
    common::DeptNames = names;
    WholeSheetPrinter();
    WriteShop(ManyParts(3));
    frmInvDeptList w;
    w.Load();
    w.BuildDeptTotals();
    ASSERT_EQ(w.ListView1.ItemCount(), 58);
    w.cmdPrint_Click();
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Document& doc = printer_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 2u);
    EXPECT_EQ(BodyLines(doc.Pages[0]).size(), 57u);
    const std::vector<std::string> second = BodyLines(doc.Pages[1]);
    ASSERT_EQ(second.size(), 2u);   // the 58th row and the totals under the rule
    EXPECT_EQ(second[0].substr(0, 7), "DEPT156");
    // The name field of 39 and the first figure of 12 end at column 51. Less the six letters of
    // Totals and the four characters of 3.00 that leaves 41 blanks, and each later count has 11
    // before its single digit.
    EXPECT_EQ(second[1], "Totals" + std::string(39 - 6 + 12 - 4, ' ') + "3.00" + std::string(11, ' ') + "3" +
                             std::string(11, ' ') + "0" + std::string(11, ' ') + "3");
    const std::vector<std::string> head = print::CharacterGrid(doc.Pages[1]);
    EXPECT_NE(head.at(4).find("Page 2"), std::string::npos);
    EXPECT_EQ(head.at(6).substr(0, 10), "Department");
    EXPECT_NE(head.at(6).find("Non-stock"), std::string::npos);
}

// ---- Reorder report -----------------------------------------------------------------------

class ReorderTest : public InvReportsTest {
protected:
    void SetUp() override {
        InvReportsTest::SetUp();
        WriteShop(Shop());
    }
};

TEST_F(ReorderTest, CandidatesVendorsAndWhatIsNeeded) {
    frmInvReorder w;
    w.Load();
    w.cmdUpdate_Click();
    const std::vector<std::string> rows = Rows(w.ListView1);
    // BP-100, OF-200 and RT-500 are below their reorder levels. CP-700/C with 0 against 1 is left
    // out as a core, DEL-400 with 5 against 9 as deleted, and WB-300 with -3 against 0 because it
    // isn't stocked.
    ASSERT_EQ(rows.size(), 3u);
    // The last column is the ideal level less what is on hand and on order, 10 - 3 - 0 = 7. The
    // vendor is that of the latest receipt, ZIP AUTO, and not NAPA from the older entry. OF-200
    // was never received, so its vendor stays empty.
    EXPECT_EQ(rows[0], "BP-100|BRAKE PAD FRONT|ZIP AUTO|  12.50|    5|   10|    3|    0|    7");
    EXPECT_EQ(rows[1], "OF-200|OIL FILTER||   3.00|    2|    6|    0|    0|    6");
    // An open order of 7 after the last receipt counts; one dated before it does not.
    EXPECT_EQ(rows[2], "RT-500|ROTOR|NAPA|  40.00|    5|   10|    3|    7|    0");
    // A row is bold when something is needed. RT-500 needs 10 - 3 - 7 = 0 and stays plain.
    EXPECT_TRUE(w.ListView1.Items(1).Bold && w.ListView1.Items(1).SubItemBold(8));
    EXPECT_FALSE(w.ListView1.Items(3).Bold);
    EXPECT_EQ(w.ListView1.ColumnCount(), 9);
}

TEST_F(ReorderTest, TheFiltersAndTheAlternates) {
    struct Case {
        const char* dept;
        const char* manu;
        const char* vendor;
        std::vector<std::string> parts;
    };
    // The vendor filter looks at the last vendor only: BP-100 also has a NAPA receipt, but the
    // later one is from ZIP AUTO, so NAPA finds RT-500 alone. The inventory list differs here and
    // takes any vendor in the chain.
    const std::vector<Case> cases{
        {" None", " All", " All", {}},   // only an empty department is " None" here
        {"BRAKES", " All", " All", {"BP-100"}},
        {" All", "BOSCH", " All", {"OF-200"}},
        {" All", " All", "NAPA", {"RT-500"}},
        {" All", " All", "ZIP AUTO", {"BP-100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + "|" + c.manu + "|" + c.vendor);
        frmInvReorder w;
        w.Load();
        w.DeptList.SetText(c.dept);
        w.ManuList.SetText(c.manu);
        w.VendList.SetText(c.vendor);
        w.cmdUpdate_Click();
        std::vector<std::string> parts;
        for (int i = 1; i <= w.ListView1.ItemCount(); ++i) parts.push_back(w.ListView1.Items(i).Text);
        EXPECT_EQ(parts, c.parts);
        w.Unload();
    }
    frmInvReorder w;
    w.Load();
    w.optShowAltYes.SetValue(true);
    w.cmdUpdate_Click();
    const std::vector<std::string> rows = Rows(w.ListView1);
    // Each part now closes with a total row, whether or not it has alternates: three rows for
    // BP-100 and two each for OF-200 and RT-500.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], "BP-100||BRAKE PAD FRONT|ZIP AUTO|  12.50|    5|   10|    3|    0|    7");
    EXPECT_EQ(rows[1], "BP-100|AL-600|BRAKE PAD ALT||  11.00|||    2|    2");
    // The alternate's stock and open orders count towards the part's ideal level: 10 - (3 + 2) -
    // (0 + 2) = 3. The part alone would need 7.
    EXPECT_EQ(rows[2], "BP-100|**** Total Needed ****|||||   10|    5|    2|    3");
    EXPECT_EQ(rows[4], "OF-200|**** Total Needed ****|||||    6|    0|    0|    6");
    EXPECT_EQ(rows[6], "RT-500|**** Total Needed ****|||||   10|    3|    7|    0");   // NOPE-1 is no part
    EXPECT_TRUE(w.ListView1.Items(3).Bold && w.ListView1.Items(3).SubItemBold(1));
    // The part numbers, the total rows' caption and the vendor show whole.
    for (int column : {1, 2, 4}) EXPECT_TRUE(w.ListView1.Columns(column).Whole) << column;
    EXPECT_EQ(ui::CheckForm(w), std::vector<std::string>{});
}

TEST_F(ReorderTest, BeforeThePartListIsLoadedNothingIsBuilt) {
    // The flag belongs to the shared list, so it is set back at the end for whatever runs next.
    Inventory::InvList.InvLoaded = false;
    frmInvReorder w;
    w.Load();
    ui_.ExpectMsgBox("Inventory not yet loaded -- try later.", ui::vbOK);
    w.cmdUpdate_Click();
    EXPECT_EQ(w.ListView1.ItemCount(), 0);
    Inventory::InvList.InvLoaded = true;
}

TEST_F(ReorderTest, AsAPickerAddToPoHandsOverTheRowsAndCloseNone) {
    {
        frmInvReorder w;
        // The mode is set before Show, because the form arranges its controls for it when it
        // opens: the alternates option is hidden and Add to PO appears.
        w.PickerMode = true;
        ui_.ExpectModal<frmInvReorder>("frmInvReorder", [](frmInvReorder& f) {
            EXPECT_FALSE(f.optShowAltYes.Visible);
            EXPECT_TRUE(f.cmdAddToPo.Visible && f.cmdAddToPo.Enabled);
            User::Key(f, ui::vbKeyF10);
            User::Key(f, ui::vbKeyF8, ui::vbCtrlMask);   // Add to PO
        });
        w.Show(ui::vbModal);
        ASSERT_FALSE(w.Cancelled);
        std::vector<std::string> taken;
        // The form stays loaded after Add to PO, so the caller can read its rows and takes those
        // with a need above zero. RT-500 is listed but needs nothing. The cells are padded with
        // blanks, hence the trim before the conversion.
        for (int i = 1; i <= w.ListView1.ItemCount(); ++i)
            if (basic::Val(basic::Trim(w.ListView1.Items(i).SubItem(8))) > 0) taken.push_back(w.ListView1.Items(i).Text);
        EXPECT_EQ(taken, (std::vector<std::string>{"BP-100", "OF-200"}));
        w.Unload();
    }
    {
        frmInvReorder w;
        w.PickerMode = true;
        ui_.ExpectModal<frmInvReorder>("frmInvReorder", [](frmInvReorder& f) {
            User::Click(f.cmdUpdate);
            User::Key(f, ui::vbKeyEscape);
        });
        w.Show(ui::vbModal);
        EXPECT_TRUE(w.Cancelled);
        // Closing the picker unloads it, unlike Add to PO, so no rows are left to take. A caller
        // must look at Cancelled before it reads the list.
        EXPECT_FALSE(w.Loaded());
    }
}

TEST_F(ReorderTest, ThePrintoutAlternatesWeightsOrDoubleSpaces) {
    frmInvReorder w;
    w.Load();
    w.optShowAltYes.SetValue(true);
    w.cmdUpdate_Click();
    w.cmdPrint_Click();
    // Check1 switches the printout to double spacing. The list isn't built again, so both
    // printouts show the same rows.
    w.Check1.SetValue(1);
    w.cmdPrint_Click();
    ASSERT_EQ(printer_.Printed.size(), 2u);
    // Gives each printed row with its weight. The flag is set after the test, so the heads are not
    // among the rows.
    const auto bodyRuns = [](const print::Page& page) {
        std::vector<std::pair<std::string, bool>> out;
        bool body = false;
        for (const print::Text* t : print::TextsOf(page)) {
            if (body && !basic::Trim(t->Value).empty()) out.emplace_back(basic::RTrim(t->Value), t->Font->Bold);
            if (t->Value.rfind("Part Number", 0) == 0) body = true;
        }
        return out;
    };
    const auto single = bodyRuns(printer_.Printed[0].Pages[0]);
    ASSERT_EQ(single.size(), 7u);
    EXPECT_EQ(single[0].first, "BP-100               BRAKE PAD FRONT                        ZIP AUTO                12.50     5    10     3     0     7");
    EXPECT_EQ(single[1].first.substr(0, 21), "+ AL-600             ");
    EXPECT_EQ(single[2].first.substr(0, 21), "+ **** Total Needed *");
    // The weight changes from part to part and not from line to line: the three lines of BP-100
    // are plain, the two of OF-200 bold and the two of RT-500 plain again. In double spacing every
    // row is bold.
    const std::vector<bool> weights{false, false, false, true, true, false, false};
    for (size_t i = 0; i < single.size(); ++i) EXPECT_EQ(single[i].second, weights[i]) << i;
    const auto doubled = bodyRuns(printer_.Printed[1].Pages[0]);
    ASSERT_EQ(doubled.size(), 7u);   // blank lines hold no text
    for (const auto& run : doubled) EXPECT_TRUE(run.second);
    const std::vector<std::string> grid = print::CharacterGrid(printer_.Printed[1].Pages[0]);
    EXPECT_NE(grid.at(1).find("Inventory Reorder Report"), std::string::npos);
    EXPECT_TRUE(PageHolds(printer_.Printed[1].Pages[0],
                          "Department:  All                 Manufacturer:  All                 Vendor:  All"));
}

TEST_F(InvReportsTest, ReorderPagesBreakAfterSixtyNineAndSeventyLines) {
    // With the reorder flag each part has 1 in stock against a level of 2, so all 70 are
    // candidates.
    WriteShop(ManyParts(70, true));
    frmInvReorder w;
    w.Load();
    w.cmdUpdate_Click();
    ASSERT_EQ(w.ListView1.ItemCount(), 70);
    w.cmdPrint_Click();   // single-spaced: 69 rows, then the 70th on page 2
    w.Check1.SetValue(1);
    w.cmdPrint_Click();   // double-spaced: 35 rows make 70 lines
    ASSERT_EQ(printer_.Printed.size(), 2u);
    // Counts only lines that begin like a part number, which leaves out anything else printed
    // below the heads. The comparison adds 1 for each match.
    const auto rowsOn = [](const print::Page& page) {
        int n = 0;
        for (const std::string& l : BodyLines(page)) n += l.rfind("P0", 0) == 0;
        return n;
    };
    ASSERT_EQ(printer_.Printed[0].Pages.size(), 2u);
    EXPECT_EQ(rowsOn(printer_.Printed[0].Pages[0]), 69);
    EXPECT_EQ(rowsOn(printer_.Printed[0].Pages[1]), 1);
    ASSERT_EQ(printer_.Printed[1].Pages.size(), 2u);
    EXPECT_EQ(rowsOn(printer_.Printed[1].Pages[0]), 35);
    EXPECT_TRUE(PageHolds(printer_.Printed[1].Pages[1], "Page 2"));
}

} // namespace
} // namespace inventory::test
