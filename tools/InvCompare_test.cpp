// tools/InvCompare_test.cpp -- the inventory file comparisons: the part lists' acceptance
// rules, the merge in character-code order, the window's messages, and the printout.
#include <gtest/gtest.h>

#include "platform/print/Document.h"
#include "platform/ui/User.h"
#include "tools/InvCompare.h"
#include "tools/ToolsTestFixture.h"
#include "tools/frmCompareFiles.h"

namespace tools::test {
namespace {

using Row = std::vector<std::string>;

// Checks the comparison at three levels: the part lists alone, the list of differences made from
// two files, and the window with its messages and printout. Stock and Part build tags and masters
// with just the fields the comparison looks at. Compare writes both files, loads them and merges
// them, and gives the differences back as rows of text, so that most expectations are plain
// tables. The window tests drive the same code through its controls, and there an expected message
// must be registered before the click that raises it.
class CompareTest : public ToolsTest {
protected:
    // Without a description the tag gets one made from its number, such as "A desc". Pass a text
    // of its own where the two files should differ in it.
    static Inventory::InvTagRec Stock(const std::string& part, int16_t qty, const std::string& desc = "",
                                      int32_t tag = 0) {
        Inventory::InvTagRec t = Tag(part, tag, desc.empty() ? part + " desc" : desc);
        // A blank part would otherwise be described as " desc" and be accepted for that, which
        // would hide the rule on Tag.
        if (part.empty() && desc.empty()) t.Description.clear();
        t.InStock = qty;
        return t;
    }
    static Inventory::InvMastRec Part(const std::string& part, int16_t qty, const std::string& desc = "") {
        Inventory::InvMastRec m = Master(part);
        m.Description = desc;
        m.QtyInStock = qty;
        return m;
    }
    // The rows hold Part1, Qty1, Part2, Qty2 and Desc. On the side where a part is missing the
    // number reads as "" and the quantity as "0".
    std::vector<Row> Compare(InventoryFileKind kind, const std::string& one, const std::string& two) {
        WriteBytes("ONE.DAT", one);
        WriteBytes("TWO.DAT", two);
        PartList l1, l2;
        data::Recordset d;
        LoadPartList(kind, DataDir + "ONE.DAT", l1);
        LoadPartList(kind, DataDir + "TWO.DAT", l2);
        CompareLists(l1, l2, d);
        std::vector<Row> rows;
        for (long r = 0; r < d.RecordCount(); ++r) {
            Row row;
            for (int f = 0; f < 5; ++f) row.push_back(d.ValueAt(r, f).Text());
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(CompareTest, TagFilesDifferByPartsAndQuantitiesOnly) {
    // Out of order on purpose, as the merge has to sort first. A is alike in both files and C
    // differs only in its description, so neither is listed; the last tag, blank with Tag -1, is
    // not taken at all.
    const std::string one = Tags({Stock("B", 5, "Bolt"), Stock("A", 1), Stock("a", 1), Stock("C", 2, "Cap"),
                                  Stock("D", 2), Stock("D", 4), Stock("", 0, "", 12), Stock("", 0, "", -1)});
    const std::string two = Tags({Stock("A", 1), Stock("B", 3, "Bolt, other text"), Stock("C", 2, "Other"),
                                  Stock("D", 2), Stock("E", 7, "Elbow")});
    EXPECT_EQ(Compare(InventoryFileKind::Tags, one, two), (std::vector<Row>{
        {"", "0", "", "", ""},          // the blank tag with Tag 12 is a part of its own
        {"B", "5", "B", "3", "Bolt"},   // file 1's description
        {"D", "4", "", "", "D desc"},   // the second D of file 1 is paired with none
        {"", "", "E", "7", "Elbow"},
        {"a", "1", "", "", "a desc"},   // letter case counts, in character-code order
    }));
    // Holds although D occurs twice with different quantities: each D is paired with its own
    // counterpart.
    EXPECT_TRUE(Compare(InventoryFileKind::Tags, one, one).empty());
    EXPECT_TRUE(Compare(InventoryFileKind::Tags, "", "").empty());
}

// Numbers alike in their first 8 and 16 characters, of the field's whole 21, bytes above
// 127, one number twice: the parts end in the order the part list's recordset sorted them
// by character code, ties in file order.
TEST_F(CompareTest, PartsSortAsTheRecordsetSortedThemByCharacterCode) {
    // The quantities are all different and so tell equal numbers apart: 2 must come before 10 and
    // 5 before 11.
    const std::vector<std::pair<std::string, int16_t>> parts = {
        {"P-100000000000000002", 1}, {"P-100000000000000001", 2}, {"P-1000000000000000010", 3},
        {"P-10000000", 4},           {"P-1000000", 5},            {"\xE9TE", 6},
        {"zeta", 7},                 {"Z", 8},                    {"", 9},
        {"P-100000000000000001", 10}, {"P-1000000", 11},          {"P-10000000\x7F", 12},
    };
    PartList list;
    data::Recordset sorted;
    sorted.AppendField("PartKey", data::FieldType::Text, 21);
    sorted.AppendField("Qty", data::FieldType::Integer);
    sorted.Open();
    // Both sides get the parts in the same order, which is what makes their ties comparable.
    for (const auto& [key, qty] : parts) {
        list.Add(key, "desc", qty);
        sorted.AddNew();
        sorted["PartKey"] = key;
        sorted["Qty"] = qty;
        sorted.Update();
    }
    list.SortByKey();
    // The recordset's binary text sort serves as the yardstick for the list's own word-by-word
    // one.
    sorted.SetSort("PartKey", data::TextCompare::Binary);
    ASSERT_EQ(list.Size(), parts.size());
    for (size_t i = 0; i < list.Size(); ++i) {
        EXPECT_EQ(list.Key(i), sorted.ValueAt(static_cast<long>(i), 0).Text()) << i;
        EXPECT_EQ(list.Qty(i), sorted.ValueAt(static_cast<long>(i), 1).Long()) << i;
        // All descriptions are alike, so this shows only that the text is still reached after the
        // parts have moved.
        EXPECT_EQ(list.Desc(i), "desc");
    }
}

TEST_F(CompareTest, ATagFileIsReadInBlocksOf128) {
    std::vector<Inventory::InvTagRec> tags;
    for (int n = 0; n < 130; ++n) tags.push_back(Stock("P" + std::to_string(1000 + n), 1));
    PartList parts;
    WriteBytes("ONE.DAT", Tags(tags));
    ui::Form form("frmTest");
    ui::ProgressBar bar(&form, "bar");
    LoadPartList(InventoryFileKind::Tags, DataDir + "ONE.DAT", parts, &bar);
    EXPECT_EQ(parts.Size(), 130u);    // the 126 blank tags of block 2 are not taken
    EXPECT_DOUBLE_EQ(bar.Max(), 2);          // 130 * 128 / 16384 + 1, rounded
    // The bar ends full, whatever the last step was.
    EXPECT_DOUBLE_EQ(bar.Value(), 2);
}

TEST_F(CompareTest, MasterFilesTakeEveryNamedRecord) {
    // The Deleted flag plays no part in the comparison: X is taken from file 1, meets the X of
    // file 2 with the same quantity and so gives no row. Were it left out, X would be listed as
    // only in file 2.
    Inventory::InvMastRec deleted = Part("X", 3, "gone");
    deleted.Deleted = 1;
    const std::string one = Masters({Part("A", 5, "Alpha"), Part("", 9, ""), deleted, Part("", 2, "no number")});
    const std::string two = Masters({Part("A", 3, "Other"), Part("X", 3, "gone")});
    // The 20 NULs form a short last record that reads as blank and is not taken.
    EXPECT_EQ(Compare(InventoryFileKind::Masters, one, two + std::string(20, '\0')), (std::vector<Row>{
        {"", "2", "", "", "no number"},
        {"A", "5", "A", "3", "Alpha"},
    }));
    // A cut last record is read with blank padding: its number is still there.
    EXPECT_EQ(Compare(InventoryFileKind::Masters, one, two + Inventory::EncodeInvMast(Part("Z", 1)).substr(0, 30)),
              (std::vector<Row>{{"", "2", "", "", "no number"}, {"A", "5", "A", "3", "Alpha"}, {"", "", "Z", "0", ""}}));
}

TEST_F(CompareTest, TheWindowComparesShowsAndKeepsItsPaths) {
    // B differs between the two files, 2 against 5, and is the one row to be shown.
    WriteBytes("ZRINVTAG.DAT", Tags({Stock("A", 1), Stock("B", 2)}));
    WriteBytes("OLD.DAT", Tags({Stock("A", 1), Stock("B", 5)}));
    {
        frmCompareFiles f(InventoryFileKind::Tags);
        f.Show();
        EXPECT_EQ(f.Name, "frmCompareInv");
        EXPECT_EQ(f.Caption, "Compare Inventory Tag Files");
        EXPECT_EQ(f.txtFilename1.Text(), DataDir + "ZRINVTAG.DAT");   // the data directory's own file
        EXPECT_EQ(f.txtFilename2.Text(), DataDir + "ZRINVTAG.DAT");
        // The same file twice: nothing differs, the grid stays hidden.
        ui::User::Click(f.cmdCompare);
        EXPECT_FALSE(f.DataGrid1.Visible);
        ui::User::Retype(f.txtFilename2, DataDir + "OLD.DAT");
        ui::User::Click(f.cmdCompare);
        EXPECT_TRUE(f.DataGrid1.Visible);
        EXPECT_EQ(Shown(f.DataGrid1), (std::vector<Row>{{"B", "2", "B", "5", "B desc"}}));
        EXPECT_EQ(f.DataGrid1.Columns(0).Width, (f.DataGrid1.Width - 600) / 93 * 21);
        EXPECT_FALSE(f.ProgressBar1.Visible);

        // Missing files: file 1 is named first, and nothing changes.
        ui::User::Retype(f.txtFilename1, DataDir + "NONE1.DAT");
        ui::User::Retype(f.txtFilename2, DataDir + "NONE2.DAT");
        // Both names are of missing files, yet only one message is expected, the one for file 1.
        ui_.ExpectMsgBox("Could not find File 1 (" + DataDir + "NONE1.DAT)", ui::vbOK);
        ui::User::Click(f.cmdCompare);
        EXPECT_EQ(ui_.Messages().at(0).Title, "Compare Inventory Tag Files");
        EXPECT_EQ(ui_.Messages().at(0).Buttons, ui::vbOKOnly);
        // The row of the comparison before is still in the grid.
        EXPECT_EQ(f.DataGrid1.RowCount(), 1);
        // File 1 now exists, so the check gets as far as file 2.
        ui::User::Retype(f.txtFilename1, DataDir + "OLD.DAT");
        ui_.ExpectMsgBox("Could not find File 2 (" + DataDir + "NONE2.DAT)", ui::vbOK);
        ui::User::Click(f.cmdCompare);
        ui::User::Retype(f.txtFilename2, DataDir + "ZRINVTAG.DAT");
        // Unloading is what stores the paths; the setting read below is the name left in the first
        // box.
        f.Unload();
    }
    EXPECT_EQ(ToolsSetting("frmCompareInv1"), DataDir + "OLD.DAT");
    // A new window takes its first path from the stored setting instead of the data directory's
    // own file.
    frmCompareFiles again(InventoryFileKind::Tags);
    again.Show();
    EXPECT_EQ(again.txtFilename1.Text(), DataDir + "OLD.DAT");
    again.Unload();
    // Comparing has left the file's bytes as they were.
    EXPECT_EQ(ReadBytes("OLD.DAT"), Tags({Stock("A", 1), Stock("B", 5)}));
}

TEST_F(CompareTest, AFileHeldElsewhereIsSaid) {
    WriteBytes("ZRINVENT.DAT", Masters({Part("A", 1)}));
    frmCompareFiles f(InventoryFileKind::Masters);
    f.Show();
    EXPECT_EQ(f.Caption, "Compare Inventory Master Files");
    // Keeps the file open through the click. The comparison asks for an open that denies all
    // others, so it is refused with error 70, and the window reports this instead of failing.
    OtherCopy holding(DataDir + "ZRINVENT.DAT");
    ui_.ExpectMsgBox("The files could not be compared (Error 70: Permission denied).", ui::vbOK);
    ui::User::Click(f.cmdCompare);
    EXPECT_FALSE(f.DataGrid1.Visible);
    f.Unload();
}

TEST_F(CompareTest, ThePrintoutListsTheDifferencesPageByPage) {
    // P100 is in both files with 1 against 9 and the other 59 parts only in the first: 60 rows,
    // enough to run over one page.
    std::vector<Inventory::InvTagRec> one, two;
    for (int n = 0; n < 60; ++n) one.push_back(Stock("P" + std::to_string(100 + n), 1, "Part " + std::to_string(n)));
    two.push_back(Stock("P100", 9));
    WriteBytes("ONE.DAT", Tags(one));
    WriteBytes("TWO.DAT", Tags(two));
    frmCompareFiles f(InventoryFileKind::Tags);
    f.Show();
    ui::User::Retype(f.txtFilename1, DataDir + "ONE.DAT");
    ui::User::Retype(f.txtFilename2, DataDir + "TWO.DAT");
    ui::User::Click(f.cmdCompare);
    ASSERT_EQ(f.DataGrid1.RowCount(), 60);
    ui::User::Click(f.cmdPrint);
    ASSERT_EQ(printers_.Previewed.size(), 1u);
    const print::Document& doc = printers_.Previewed.at(0);
    EXPECT_EQ(doc.Title, "Inventory Comparison");
    // The checks of the last page mean something only if it is not also the first.
    ASSERT_GE(doc.Pages.size(), 2u);
    const std::string page1 = print::PageText(doc.Pages[0]);
    const std::string last = print::PageText(doc.Pages.back());
    // These stand in the page header and so must be on every page, with the real file names in
    // place of the placeholders.
    for (const std::string& heading : {std::string("File 1: "), DataDir + "ONE.DAT", std::string("File 2: "), DataDir + "TWO.DAT",
                                       std::string("Part 1"), std::string("Qty 2"), std::string("Description")}) {
        EXPECT_NE(page1.find(heading), std::string::npos) << heading;
        EXPECT_NE(last.find(heading), std::string::npos) << heading;
    }
    EXPECT_NE(page1.find("Page 1 of " + std::to_string(doc.Pages.size())), std::string::npos);
    // The row's five cells in column order, one to a line; the description is file 1's.
    EXPECT_NE(page1.find("P100\n1\nP100\n9\nPart 0"), std::string::npos) << page1;
    // The first row is not printed again on the last page, and the last row, P159 with "Part 59",
    // has not been lost.
    EXPECT_EQ(last.find("P100"), std::string::npos);
    EXPECT_NE(last.find("Part 59"), std::string::npos);
    f.Unload();
}

} // namespace
} // namespace tools::test
