// platform/qt/QtControls_test.cpp -- grid selections, cell editors, rich text, status-bar
// clocks and month-view double-clicks through the Qt widgets, offscreen.
#include "platform/qt/QtBackend.h"

#include "platform/data/Recordset.h"
#include "platform/os/Clock.h"
#include "platform/qt/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class QtControlsTest : public testing::Test {
protected:
    void SetUp() override { ui::ResetApplication(); }
    void TearDown() override {
        QApplication::processEvents();
        ui::ResetApplication();
        os::UseSystemClock();
    }
    qt::QtBackend backend;
};

class frmRows : public ui::Form {
public:
    data::Recordset rs;
    ui::DataGrid grdRows{this, "grdRows"};
    frmRows() : Form("frmRows") {
        SetScaleWidth(6000);
        SetScaleHeight(3000);
        rs.AppendField("WO", data::FieldType::Text, 6);
        rs.AppendField("Total", data::FieldType::Integer);
        rs.Open();
        for (int i = 1; i <= 6; ++i) {
            rs.AddNew();
            rs["WO"] = data::Value("00000" + std::to_string(i));
            rs["Total"] = data::Value(int32_t(i * 100));
            rs.Update();
        }
        rs.MoveFirst();
        grdRows.Move(0, 0, 5000, 2400);
        grdRows.SetDataSource(&rs);
    }
    std::vector<std::string> Chosen() {
        std::vector<std::string> wos;
        long at = rs.AbsolutePosition();
        for (data::Bookmark b : grdRows.SelBookmarks()) {
            rs.SetBookmark(b);
            wos.push_back(rs["WO"].Text());
        }
        if (at >= 1) rs.SetAbsolutePosition(at);
        return wos;
    }
};

std::vector<int> ShownRows(QTableView* t) {
    std::vector<int> rows;
    for (const QModelIndex& i : t->selectionModel()->selectedRows()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ClickRow(QTableView* t, int row, Qt::KeyboardModifiers keys) {
    QTest::mouseClick(t->viewport(), Qt::LeftButton, keys, t->visualRect(t->model()->index(row, 1)).center());
}

TEST_F(QtControlsTest, CtrlAndShiftClicksOnAGridChooseRowsKeptThroughASortAndAFilter) {
    frmRows f;
    f.Show();
    backend.SyncAll();
    auto* t = qobject_cast<QTableView*>(backend.WidgetOf(f.grdRows));
    ASSERT_NE(t, nullptr);
    ClickRow(t, 3, Qt::NoModifier);
    ClickRow(t, 1, Qt::ShiftModifier);
    ClickRow(t, 5, Qt::ControlModifier);
    ClickRow(t, 2, Qt::ControlModifier); // chosen already: dropped
    EXPECT_EQ(f.Chosen(), (std::vector<std::string>{"000004", "000002", "000006"}));
    EXPECT_EQ(f.rs["WO"].Text(), "000003");
    EXPECT_EQ(f.grdRows.Col(), 1);
    EXPECT_EQ(ShownRows(t), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(t->currentIndex().row(), 2);

    f.rs.SetSort("Total DESC");
    f.grdRows.Refresh();
    backend.SyncAll();
    EXPECT_EQ(ShownRows(t), (std::vector<int>{0, 2, 4}));
    f.rs.SetFilter("Total < 500");
    f.grdRows.Refresh();
    backend.SyncAll();
    EXPECT_EQ(t->model()->rowCount(), 4);
    EXPECT_EQ(ShownRows(t), (std::vector<int>{0, 2})); // 000004 and 000002
    f.grdRows.ClearSelBookmarks();
    backend.SyncAll();
    EXPECT_EQ(ShownRows(t).size(), 0u);
}

} // namespace
