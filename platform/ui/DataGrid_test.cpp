// The data grid reads a bound recordset and follows its current record.
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Headless.h"
#include "platform/ui/User.h"

#include "platform/basic/Errors.h"
#include "platform/data/Recordset.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

class frmList : public Form {
public:
    DataGrid grdList{this, "grdList"};
    int heads = -1;
    frmList() : Form("frmList") {
        grdList.Height = 240 * 4; // headings and three rows
        grdList.HeadClick = [this](int ColIndex) { heads = ColIndex; };
    }
};

void Fill(data::Recordset& rs, int rows) {
    rs.AppendField("WO", data::FieldType::Text, 6);
    rs.AppendField("Total", data::FieldType::Integer);
    rs.Open();
    for (int i = 1; i <= rows; ++i) {
        rs.AddNew();
        rs["WO"] = data::Value(std::string("00000") + char('0' + i));
        rs["Total"] = data::Value(int32_t(i * 100));
        rs.Update();
    }
    rs.MoveFirst();
}

TEST(DataGrid, ShowsTheRecordsetAndFollowsItsCurrentRecord) {
    HeadlessBackend backend;
    frmList f;
    data::Recordset rs;
    Fill(rs, 5);
    f.grdList.SetDataSource(&rs);
    ASSERT_EQ(f.grdList.ColumnCount(), 2);
    EXPECT_EQ(f.grdList.Columns(1).Caption, "Total");
    EXPECT_EQ(f.grdList.RowCount(), 5);
    EXPECT_EQ(f.grdList.VisibleRows(), 3);
    EXPECT_EQ(f.grdList.CellText(4, 0), "000005");
    EXPECT_EQ(f.grdList.Row(), 0);

    // Moving the recordset past the visible rows scrolls the grid.
    rs.Move(3);
    EXPECT_EQ(f.grdList.Row(), 2);
    EXPECT_EQ(f.grdList.FirstRow(), 1);
    f.grdList.SetCol(1);
    EXPECT_EQ(f.grdList.Text(), "400");

    // Choosing a row in the grid moves the recordset.
    f.grdList.SetRow(0);
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_EQ(rs["WO"].Text(), "000002");

    // A filter leaves fewer rows; the grid follows after Refresh.
    rs.SetFilter("Total > 300");
    f.grdList.Refresh();
    EXPECT_EQ(f.grdList.RowCount(), 2);
    EXPECT_EQ(f.grdList.CellText(0, 0), "000004");
    EXPECT_EQ(f.grdList.VisibleRows(), 2);
    EXPECT_THROW(f.grdList.Columns(2), basic::RuntimeError);

    f.Show();
    User::ClickHead(f.grdList, 1);
    EXPECT_EQ(f.heads, 1);
}

TEST(DataGrid, OwnColumnsHideAndChooseFields) {
    HeadlessBackend backend;
    frmList f;
    f.grdList.AddColumn("Amount", "total", 900).Alignment = vbRightJustify;
    data::Recordset rs;
    Fill(rs, 1);
    f.grdList.SetDataSource(&rs);
    ASSERT_EQ(f.grdList.ColumnCount(), 1); // the grid's own columns stay
    EXPECT_EQ(f.grdList.CellText(0, 0), "100");
    f.grdList.SetDataSource(nullptr);
    EXPECT_EQ(f.grdList.Row(), -1);
    EXPECT_EQ(f.grdList.CellText(0, 0), "");
}

// The work-order numbers of the chosen rows, in the order picked.
std::vector<std::string> ChosenWos(DataGrid& grid, data::Recordset& rs) {
    std::vector<std::string> wos;
    long at = rs.AbsolutePosition();
    for (data::Bookmark b : grid.SelBookmarks()) {
        rs.SetBookmark(b);
        wos.push_back(rs["WO"].Text());
    }
    if (at >= 1) rs.SetAbsolutePosition(at);
    return wos;
}

using Wos = std::vector<std::string>;
using Rows = std::vector<int>;

TEST(DataGrid, CtrlClicksChooseRowsInTheOrderPickedAndDropAChosenOne) {
    HeadlessBackend backend;
    frmList f;
    std::vector<std::string> log;
    f.grdList.MouseDown = [&](int, int, float, float) { log.push_back("MouseDown"); };
    f.grdList.RowColChange = [&] { log.push_back("RowColChange"); };
    f.grdList.SelChange = [&] { log.push_back("SelChange"); };
    f.grdList.MouseUp = [&](int, int, float, float) { log.push_back("MouseUp"); };
    f.grdList.Click = [&] { log.push_back("Click"); };
    data::Recordset rs;
    Fill(rs, 6);
    f.grdList.SetDataSource(&rs);
    f.Show();

    User::ClickRow(f.grdList, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"MouseDown", "RowColChange", "SelChange", "MouseUp", "Click"}));
    EXPECT_EQ(ChosenWos(f.grdList, rs), Wos{"000002"});
    User::ClickRow(f.grdList, 4, vbCtrlMask);
    User::ClickRow(f.grdList, 0, vbCtrlMask);
    EXPECT_EQ(ChosenWos(f.grdList, rs), (Wos{"000002", "000005", "000001"}));
    EXPECT_EQ(f.grdList.SelectedRows(), (Rows{1, 4, 0}));
    EXPECT_EQ(rs["WO"].Text(), "000001"); // the row clicked last is current
    User::ClickRow(f.grdList, 4, vbCtrlMask);
    EXPECT_EQ(ChosenWos(f.grdList, rs), (Wos{"000002", "000001"}));
    EXPECT_TRUE(f.grdList.RowSelected(0));
    EXPECT_FALSE(f.grdList.RowSelected(4));
    // A plain click starts again with the one row.
    User::ClickRow(f.grdList, 5);
    EXPECT_EQ(ChosenWos(f.grdList, rs), Wos{"000006"});

    // Code clears and sets the rows chosen.
    f.grdList.ClearSelBookmarks();
    EXPECT_EQ(f.grdList.SelCount(), 0);
    EXPECT_TRUE(f.grdList.SelectedRows().empty());
    data::Bookmark third = f.grdList.BookmarkOfRow(2), first = f.grdList.BookmarkOfRow(0);
    f.grdList.SetSelBookmarks({third, first, third});
    EXPECT_EQ(f.grdList.SelectedRows(), (Rows{2, 0}));
    f.grdList.RemoveSelBookmark(0);
    EXPECT_EQ(f.grdList.SelectedRows(), Rows{0});
    EXPECT_THROW(f.grdList.RemoveSelBookmark(1), basic::RuntimeError);

    // A disabled grid takes no click.
    f.grdList.Enabled = false;
    User::ClickRow(f.grdList, 3);
    EXPECT_EQ(f.grdList.SelectedRows(), Rows{0});
}

TEST(DataGrid, ShiftClicksChooseARangeKeptThroughASortAndAFilter) {
    HeadlessBackend backend;
    frmList f;
    data::Recordset rs;
    Fill(rs, 6);
    f.grdList.SetDataSource(&rs);
    f.Show();

    User::ClickRow(f.grdList, 3);
    User::ClickRow(f.grdList, 1, vbShiftMask); // from the row clicked before, up
    EXPECT_EQ(ChosenWos(f.grdList, rs), (Wos{"000004", "000003", "000002"}));
    EXPECT_EQ(rs["WO"].Text(), "000002");
    // Ctrl with Shift adds a range from the same first row to the others.
    User::ClickRow(f.grdList, 5, vbShiftMask | vbCtrlMask);
    EXPECT_EQ(ChosenWos(f.grdList, rs), (Wos{"000004", "000003", "000002", "000005", "000006"}));
    // Shift alone chooses the range anew.
    User::ClickRow(f.grdList, 4, vbShiftMask);
    EXPECT_EQ(ChosenWos(f.grdList, rs), (Wos{"000004", "000005"}));
    User::ClickRow(f.grdList, 1, vbShiftMask | vbCtrlMask);
    EXPECT_EQ(ChosenWos(f.grdList, rs), (Wos{"000004", "000005", "000003", "000002"}));

    // Sorted the other way the same records stay chosen, at their new rows.
    rs.SetSort("Total DESC");
    f.grdList.Refresh();
    EXPECT_EQ(f.grdList.CellText(0, 0), "000006");
    EXPECT_EQ(ChosenWos(f.grdList, rs), (Wos{"000004", "000005", "000003", "000002"}));
    EXPECT_EQ(f.grdList.SelectedRows(), (Rows{2, 1, 3, 4}));
    // A filter hides one of them; it comes back when the filter goes.
    rs.SetFilter("Total > 250");
    f.grdList.Refresh();
    EXPECT_EQ(f.grdList.SelectedRows(), (Rows{2, 1, 3}));
    EXPECT_EQ(f.grdList.SelCount(), 4);
    // The range runs from the first row clicked, wherever the sort put it.
    User::ClickRow(f.grdList, 0, vbShiftMask);
    EXPECT_EQ(ChosenWos(f.grdList, rs), (Wos{"000004", "000005", "000006"}));
    rs.SetFilter("");
    f.grdList.Refresh();
    EXPECT_EQ(f.grdList.SelectedRows(), (Rows{2, 1, 0}));
}

TEST(DataGrid, ARowSourceChoosesRowsByPosition) {
    HeadlessBackend backend;
    frmList f;
    std::vector<std::string> names{"ANN", "BOB", "CY"};
    GridRowSource src;
    long at = 1;
    src.FieldNames = {"Name"};
    src.RecordCount = [&] { return static_cast<long>(names.size()); };
    src.CellText = [&](long row, int) { return names[static_cast<size_t>(row)]; };
    src.AbsolutePosition = [&] { return at; };
    src.SetAbsolutePosition = [&](long p) { at = p; };
    f.grdList.SetRowSource(src);
    f.Show();
    User::ClickRow(f.grdList, 2);
    User::ClickRow(f.grdList, 0, vbCtrlMask);
    EXPECT_EQ(f.grdList.SelBookmarks(), (std::vector<data::Bookmark>{3, 1}));
    EXPECT_EQ(f.grdList.SelectedRows(), (Rows{2, 0}));
    EXPECT_EQ(at, 1);
}

} // namespace
