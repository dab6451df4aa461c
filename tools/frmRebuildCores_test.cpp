// tools/frmRebuildCores_test.cpp -- the missing-core scan: both scans, the marking walk on
// the sorted rows, the header-click sorts, and files left as they were.
#include <gtest/gtest.h>

#include "platform/ui/User.h"
#include "tools/ToolsTestFixture.h"
#include "tools/frmRebuildCores.h"

namespace tools::test {
namespace {

using Row = std::vector<std::string>;

class CoresTest : public ToolsTest {
protected:
    static Inventory::InvMastRec Part(const std::string& number, uint8_t core, int16_t stock = 1) {
        Inventory::InvMastRec m = Master(number);
        m.HasACore = core;
        m.QtyInStock = stock;
        return m;
    }
};

TEST_F(CoresTest, TheMasterScanMarksThePartsWithoutTheirCore) {
    const std::string masters = Masters({Part("A", 1, 2), Part("A/C", 0, 1), Part("B", 1, 3), Part("a/c", 1),
                                         Part("D/C", 1), Part("E", 0), Part("Z", 1)});
    WriteBytes("ZRINVENT.DAT", masters);
    frmRebuildCores f;
    f.Show();
    EXPECT_EQ(f.Caption, "Verify Cores");
    ui::User::Click(f.cmdScanMaster);
    // In character-code order; "a/c" is no core part, its own core is missing; "Z" sorts
    // last with nothing after it.
    EXPECT_EQ(Shown(f.DataGrid2), (std::vector<Row>{{"A", "2", ""},
                                                    {"A/C", "1", ""},
                                                    {"B", "3", "Missing!"},
                                                    {"D/C", "1", ""},
                                                    {"Z", "1", "Missing!"},
                                                    {"a/c", "1", "Missing!"}}));
    EXPECT_EQ(f.lblMissing2.Caption, "Missing Cores = 3");
    EXPECT_EQ(f.lblSort2.Caption, "Current sort = PartNum");
    EXPECT_TRUE(f.lblMissing2.Visible);
    EXPECT_FALSE(f.lblMissing.Visible);   // the other scan's labels stay as they were
    EXPECT_FALSE(f.ProgressBar1.Visible);
    f.Unload();
    EXPECT_EQ(ReadBytes("ZRINVENT.DAT"), masters);
}

TEST_F(CoresTest, TheTagScanReadsEachMasterThroughItsTag) {
    const std::string masters = Masters({Part("A", 1, 0), Part("B", 0), Part("C", 1, 0)});
    WriteBytes("ZRINVENT.DAT", masters);
    // A 130-record tag file: a blank tag pointing at C's master gives C's row; a tag at
    // offset 12 reads the master from there (its core byte is A's stock, 0: no row); pointers past the
    // end or negative give none; the core tag is listed with its own stock.
    std::vector<Inventory::InvTagRec> tags{Tag("A", 0), Tag("", 688), Tag("X", 12), Tag("Y", 1032), Tag("N", -5)};
    Inventory::InvTagRec core = Tag("A/C", 9999);
    core.InStock = 4;
    tags.push_back(core);
    while (tags.size() < 130) tags.push_back(Tag("B", 344));
    const std::string tagBytes = Tags(tags);
    WriteBytes("ZRINVTAG.DAT", tagBytes);
    frmRebuildCores f;
    f.Show();
    ui::User::Click(f.cmdScan);
    EXPECT_EQ(Shown(f.DataGrid1), (std::vector<Row>{{"A", "0", ""}, {"A/C", "4", ""}, {"C", "0", "Missing!"}}));
    EXPECT_EQ(f.lblMissing.Caption, "Missing Cores = 1");
    EXPECT_EQ(f.DataGrid2.RowCount(), 0);
    f.Unload();
    EXPECT_EQ(ReadBytes("ZRINVTAG.DAT"), tagBytes);
    EXPECT_EQ(ReadBytes("ZRINVENT.DAT"), masters);
}

TEST_F(CoresTest, NothingFlaggedGivesNoRows) {
    WriteBytes("ZRINVENT.DAT", Masters({Part("A", 0), Part("B", 0)}));
    frmRebuildCores f;
    f.Show();
    ui::User::Click(f.cmdScanMaster);
    EXPECT_EQ(f.DataGrid2.RowCount(), 0);
    EXPECT_EQ(f.lblMissing2.Caption, "Missing Cores = 0");
    f.Unload();
}

TEST_F(CoresTest, MissingFilesStopTheScan) {
    frmRebuildCores f;
    f.Show();
    ui_.ExpectMsgBox("Inventory file not found!\r\r" + DataDir + "ZRINVENT.DAT", ui::vbOK);
    ui::User::Click(f.cmdScanMaster);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Zelm Tools - Rebuild Cores");
    WriteBytes("ZRINVENT.DAT", "");
    ui_.ExpectMsgBox("Inventory tags file not found!\r\r" + DataDir + "ZRINVTAG.DAT", ui::vbOK);
    ui::User::Click(f.cmdScan);
    EXPECT_FALSE(f.lblMissing.Visible);
    EXPECT_FALSE(Exists("ZRINVTAG.DAT"));
    f.Unload();
}

TEST_F(CoresTest, HeaderClicksSortWithThePartNumberSecond) {
    // On a fresh result, sorted by PartNum.
    const struct {
        const char* column;
        std::vector<std::string> sorts;
    } sequences[] = {
        {"InStock", {"InStock,PartNum", "InStock Desc,PartNum", "InStock,PartNum"}},
        {"PartNum", {"PartNum Desc", "PartNum"}},
        {"Missing", {"Missing,PartNum", "Missing Desc,PartNum"}},
    };
    for (const auto& seq : sequences) {
        std::string sort = "PartNum";
        for (const std::string& expected : seq.sorts) {
            sort = CoreSortAfterClick(sort, seq.column);
            EXPECT_EQ(sort, expected) << seq.column;
        }
    }

    WriteBytes("ZRINVENT.DAT", Masters({Part("A", 1, 5), Part("B", 1, 5), Part("C", 1, 1)}));
    frmRebuildCores f;
    f.Show();
    ui::User::ClickHead(f.DataGrid2, 1);   // before any scan: nothing happens
    ui::User::Click(f.cmdScanMaster);
    ui::User::ClickHead(f.DataGrid2, 1);
    EXPECT_EQ(f.lblSort2.Caption, "Current sort = InStock,PartNum");
    EXPECT_EQ(Column(f.DataGrid2, 0), (Row{"C", "A", "B"}));
    ui::User::ClickHead(f.DataGrid2, 1);
    EXPECT_EQ(f.lblSort2.Caption, "Current sort = InStock Desc,PartNum");
    EXPECT_EQ(Column(f.DataGrid2, 0), (Row{"A", "B", "C"}));
    // The marks stay with their rows.
    EXPECT_EQ(Column(f.DataGrid2, 2), (Row{"Missing!", "Missing!", "Missing!"}));
    f.Unload();
}

TEST_F(CoresTest, KeepsItsPlacement) {
    {
        frmRebuildCores f;
        f.Show();
        EXPECT_EQ(f.Width(), 9375);
        ui::User::Resize(f, 5000, 4000);
        EXPECT_EQ(f.Width(), 9375);
        EXPECT_EQ(f.Height(), 6150);
        EXPECT_EQ(f.DataGrid1.Height, 6150 - 2415);
        f.Move(500, 600, 10000, 8000);
        f.Unload();
    }
    EXPECT_EQ(ToolsSetting("RCLeft"), "500");
    EXPECT_EQ(ToolsSetting("RCHeight"), "8000");
}

} // namespace
} // namespace tools::test
