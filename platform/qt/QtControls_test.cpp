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
#include <QStyleOptionViewItem>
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

// A data grid's cells draw the grid's lines themselves: they must come out where the view
// would draw them, between the rows and columns, and end with the last row and column.
TEST_F(QtControlsTest, AGridsLinesRunBetweenItsCellsAndEndWithTheLastRowAndColumn) {
    frmRows f;
    f.Show();
    backend.SyncAll();
    auto* t = qobject_cast<QTableView*>(backend.WidgetOf(f.grdRows));
    ASSERT_NE(t, nullptr);
    QStyleOptionViewItem o;
    o.initFrom(t);
    const QRgb line = static_cast<QRgb>(t->style()->styleHint(QStyle::SH_Table_GridLineColor, &o, t)) | 0xff000000u;
    const QImage shot = t->viewport()->grab().toImage();
    auto at = [&](int x, int y) { return shot.pixel(x, y) | 0xff000000u; };
    const int rows = t->model()->rowCount(), cols = t->model()->columnCount();
    ASSERT_EQ(rows, 6);
    const int lastRight = t->columnViewportPosition(cols - 1) + t->columnWidth(cols - 1) - 1;
    const int lastBottom = t->rowViewportPosition(rows - 1) + t->rowHeight(rows - 1) - 1;
    ASSERT_LT(lastBottom + 4, shot.height()); // the rows leave room below them
    for (int r = 0; r < rows; ++r) {
        const int top = t->rowViewportPosition(r), bottom = top + t->rowHeight(r) - 1;
        for (int c = 0; c < cols; ++c) {
            const int left = t->columnViewportPosition(c), right = left + t->columnWidth(c) - 1;
            SCOPED_TRACE("row " + std::to_string(r) + ", column " + std::to_string(c));
            for (int y : {top, (top + bottom) / 2, bottom}) EXPECT_EQ(at(right, y), line);
            for (int x : {left, (left + right) / 2, right}) EXPECT_EQ(at(x, bottom), line);
            EXPECT_NE(at(right - 1, top + 1), line); // inside the cell, clear of its text
        }
    }
    // Nothing past the last column's line, nor below the last row's.
    EXPECT_NE(at(lastRight + 2, (t->rowViewportPosition(0) + lastBottom) / 2), line);
    EXPECT_NE(at(lastRight, lastBottom + 2), line);
    EXPECT_NE(at(lastRight / 2, lastBottom + 2), line);
}

class frmCells : public ui::Form {
public:
    std::vector<std::string> log;
    ui::TextBox txtEdit{this, "txtEdit"};
    ui::FlexGrid grdCells{this, "grdCells"};
    frmCells() : Form("frmCells") {
        SetScaleWidth(6000);
        SetScaleHeight(3000);
        grdCells.SetRows(5);
        grdCells.SetCols(3);
        grdCells.Move(600, 300, 3600, 1500);
        txtEdit.Click = [this] { log.push_back("txtEdit_Click"); };
        grdCells.Click = [this] { log.push_back("grdCells_Click " + std::to_string(grdCells.MouseRow()) + "," + std::to_string(grdCells.MouseCol())); };
        grdCells.SetRow(2);
        grdCells.SetCol(1);
        txtEdit.Move(grdCells.Left + grdCells.CellLeft(), grdCells.Top + grdCells.CellTop(), grdCells.CellWidth(), grdCells.CellHeight());
    }
};

TEST_F(QtControlsTest, ATextBoxBroughtOverAGridCellShowsAboveItAndTakesItsClick) {
    frmCells f;
    f.Show();
    backend.SyncAll();
    QWidget* window = backend.WindowOf(f);
    QWidget* box = backend.WidgetOf(f.txtEdit);
    auto* grid = qobject_cast<QTableView*>(backend.WidgetOf(f.grdCells));
    ASSERT_TRUE(window && box && grid);
    QPoint middle = box->parentWidget()->mapTo(window, box->geometry().center());
    auto hit = [&] { return window->childAt(middle); };
    auto isBox = [&](QWidget* w) { return w == box || box->isAncestorOf(w); };
    EXPECT_FALSE(isBox(hit())); // made before the grid, it lies behind it

    f.txtEdit.ZOrder(0);
    backend.SyncAll();
    ASSERT_TRUE(isBox(hit()));
    QTest::mouseClick(hit(), Qt::LeftButton, Qt::NoModifier, hit()->mapFrom(window, middle));
    EXPECT_TRUE(f.log.empty()); // the grid never saw it
    EXPECT_EQ(f.ActiveControl(), &f.txtEdit);

    // A cell it leaves free is the grid's.
    f.log.clear();
    QRect free = grid->visualRect(grid->model()->index(3, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, free.center());
    EXPECT_EQ(f.log, std::vector<std::string>{"grdCells_Click 3,2"});
    EXPECT_EQ(f.grdCells.Row(), 3);

    f.txtEdit.ZOrder(1);
    backend.SyncAll();
    EXPECT_FALSE(isBox(hit()));
}

TEST_F(QtControlsTest, ARichTextHelpFileShowsFormatted) {
    class frmHelp : public ui::Form {
    public:
        ui::RichTextBox rtbHelp{this, "rtbHelp"};
        frmHelp() : Form("frmHelp") { rtbHelp.Move(0, 0, 4800, 2400); rtbHelp.Locked = true; }
    } f;
    std::string path = (std::filesystem::temp_directory_path() / "qt_help_test.xvh").string();
    std::ofstream(path, std::ios::binary)
        << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator Xv;}\\f0\\fs20 {\\b Brake} job\\par "
           "Caf\\'e9 \\i open\\i0  \\ul daily\\ulnone  \\fs28 big\\par}";
    f.rtbHelp.LoadFile(path);
    std::remove(path.c_str());
    f.Show();
    backend.SyncAll();
    auto* te = qobject_cast<QTextEdit*>(backend.WidgetOf(f.rtbHelp));
    ASSERT_NE(te, nullptr);
    EXPECT_EQ(te->toPlainText(), QString::fromUtf8("Brake job\nCaf\u00e9 open daily big"));
    EXPECT_EQ(te->document()->blockCount(), 2);
    auto look = [&](int pos) {
        QTextCursor c(te->document());
        c.setPosition(pos + 1); // the format of the character before the cursor
        return c.charFormat();
    };
    EXPECT_EQ(look(0).fontWeight(), QFont::Bold);
    EXPECT_EQ(look(6).fontWeight(), QFont::Normal);
    EXPECT_TRUE(look(15).fontItalic());      // "open"
    EXPECT_TRUE(look(20).fontUnderline());   // "daily"
    EXPECT_FALSE(look(15).fontUnderline());
    EXPECT_EQ(look(27).fontPointSize(), 14); // "big"
    EXPECT_EQ(look(0).fontPointSize(), 10);

    // Text set by code replaces the look.
    f.rtbHelp.SetText("plain");
    backend.SyncAll();
    EXPECT_EQ(look(0).fontWeight(), QFont::Normal);
}

class frmClock : public ui::Form {
public:
    std::vector<std::string> log;
    ui::StatusBar sbStatus{this, "sbStatus"};
    ui::MonthView mvDate{this, "mvDate"};
    frmClock() : Form("frmClock") {
        SetScaleWidth(6000);
        SetScaleHeight(3600);
        sbStatus.Panels(1).Text = "Ready";
        sbStatus.AddPanel().Style = ui::sbrDate;
        sbStatus.AddPanel().Style = ui::sbrTime;
        mvDate.Move(0, 0, 4000, 2800);
        mvDate.DateClick = [this](double d) { log.push_back("DateClick " + std::to_string(static_cast<long>(d))); };
        mvDate.DateDblClick = [this](double d) { log.push_back("DateDblClick " + std::to_string(static_cast<long>(d))); };
    }
};

TEST_F(QtControlsTest, StatusBarClockPanelsKeepCurrentAndAMonthViewTakesDoubleClicks) {
    os::SetTestClock(46015 + 0.75);
    frmClock f;
    f.Show();
    backend.SyncAll();
    QWidget* bar = backend.WidgetOf(f.sbStatus);
    ASSERT_NE(bar, nullptr);
    auto panelTexts = [&] {
        std::vector<std::string> texts;
        for (QLabel* l : bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) texts.push_back(qt::ToCp1252(l->text()));
        return texts;
    };
    EXPECT_EQ(panelTexts(), (std::vector<std::string>{"Ready", "12/24/2025", "6:00 PM"}));
    os::AdvanceClock(61 * 1000);
    QTest::qWait(1300); // no call into the model: the panel follows by itself
    EXPECT_EQ(panelTexts(), (std::vector<std::string>{"Ready", "12/24/2025", "6:01 PM"}));

    auto* cal = qobject_cast<QCalendarWidget*>(backend.WidgetOf(f.mvDate));
    ASSERT_NE(cal, nullptr);
    QDate day = qt::SerialToDateTime(46020).date();
    Q_EMIT cal->clicked(day);
    Q_EMIT cal->activated(day);
    EXPECT_EQ(f.log, (std::vector<std::string>{"DateClick 46020", "DateDblClick 46020"}));
    EXPECT_EQ(f.mvDate.Value(), 46020);
}

} // namespace
