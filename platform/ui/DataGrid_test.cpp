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

} // namespace
