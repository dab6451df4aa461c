// platform/qt/QtControls_test.cpp -- grid selections, cell editors, rich text, status-bar
// clocks and month-view double-clicks through the Qt widgets, offscreen.
#include "platform/qt/QtBackend.h"

#include "platform/data/Recordset.h"
#include "platform/basic/Dates.h"
#include "platform/os/Clock.h"
#include "platform/qt/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QWheelEvent>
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
#include <memory>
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

// A grid of `count` work orders, "000001" on; the Total of each is 100 times its number.
class frmRows : public ui::Form {
public:
    data::Recordset rs;
    ui::DataGrid grdRows{this, "grdRows"};
    explicit frmRows(int count = 6) : Form("frmRows") {
        SetScaleWidth(6000);
        SetScaleHeight(4000);
        rs.AppendField("WO", data::FieldType::Text, 6);
        rs.AppendField("Total", data::FieldType::Integer);
        rs.Open();
        for (int row = 0; row < count; ++row) {
            rs.AddNew();
            rs["WO"] = data::Value(WoOf(row));
            rs["Total"] = data::Value(int32_t((row + 1) * 100));
            rs.Update();
        }
        rs.MoveFirst();
        grdRows.Move(0, 0, 5000, 2400);
        grdRows.SetDataSource(&rs);
    }
    static std::string WoOf(int row) {
        std::string n = std::to_string(row + 1);
        return std::string(6 - n.size(), '0') + n;
    }
    int CurrentRow() { return static_cast<int>(rs.AbsolutePosition()) - 1; }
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

// A grid of 1,000 rows: the view's model holds only the rows on screen, from FirstRow.
class QtGridWindowTest : public QtControlsTest {
protected:
    void SetUp() override {
        QtControlsTest::SetUp();
        f = std::make_unique<frmRows>(1000);
        f->Show();
        backend.SyncAll();
        t = qobject_cast<QTableView*>(backend.WidgetOf(f->grdRows));
        ASSERT_NE(t, nullptr);
        full = t->viewport()->height() / t->rowHeight(0);
        ASSERT_GT(full, 3);
        // The grid has the focus, as after the clerk clicked into it.
        t->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override {
        f->Unload();
        f.reset();
        QtControlsTest::TearDown();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(t, key, mods);
        QApplication::processEvents(); // the grid reads the view's new place back after the key
    }
    void Wheel(int notches) {
        const QPoint at = t->viewport()->rect().center();
        QWheelEvent e(at, t->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(t->viewport(), &e);
        QApplication::processEvents();
    }
    // The view shows the grid's rows from FirstRow, the bar stands at it, and the current
    // cell is on the current record's row when that is in the window, nowhere when not.
    void ExpectWindowAtFirstRow() {
        const int first = f->grdRows.FirstRow();
        SCOPED_TRACE("FirstRow " + std::to_string(first));
        EXPECT_EQ(t->verticalScrollBar()->value(), first);
        EXPECT_EQ(t->verticalScrollBar()->maximum(), 1000 - full);
        ASSERT_GT(t->model()->rowCount(), 0);
        EXPECT_LE(t->model()->rowCount(), full + 1);
        EXPECT_EQ(qt::ToCp1252(t->model()->index(0, 0).data().toString()), frmRows::WoOf(first));
        const int cur = f->CurrentRow();
        if (cur >= first && cur < first + t->model()->rowCount()) {
            ASSERT_TRUE(t->currentIndex().isValid());
            EXPECT_EQ(t->currentIndex().row(), cur - first);
            EXPECT_EQ(qt::ToCp1252(t->model()->index(t->currentIndex().row(), 0).data().toString()), frmRows::WoOf(cur));
        } else {
            EXPECT_FALSE(t->currentIndex().isValid());
        }
    }
    std::unique_ptr<frmRows> f;
    QTableView* t = nullptr;
    int full = 0;
};

// Each key moves the current record as far as it says and the window keeps it in sight.
TEST_F(QtGridWindowTest, KeysMoveTheCurrentRowPastTheWindowAndTheWindowFollows) {
    ExpectWindowAtFirstRow();
    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int row;    // the current record's row after the key
        int first;  // FirstRow after it (-1: any that shows the row)
    };
    const int last = 999;
    const std::vector<Step> steps = {
        {"Down inside the window", Qt::Key_Down, Qt::NoModifier, 1, 0},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, 1 + full, 2},
        {"Down past the bottom edge", Qt::Key_Down, Qt::NoModifier, 2 + full, 3},
        {"Page Up back into the window", Qt::Key_PageUp, Qt::NoModifier, 2, 2},
        {"Up past the top edge", Qt::Key_Up, Qt::NoModifier, 1, 1},
        {"Up", Qt::Key_Up, Qt::NoModifier, 0, 0},
        {"Up at the first row stays", Qt::Key_Up, Qt::NoModifier, 0, 0},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, last, 1000 - full},
        {"Down at the last row stays", Qt::Key_Down, Qt::NoModifier, last, 1000 - full},
        {"Page Down at the end stays", Qt::Key_PageDown, Qt::NoModifier, last, 1000 - full},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, last - full, last - full},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Press(s.key, s.mods);
        EXPECT_EQ(f->CurrentRow(), s.row);
        EXPECT_EQ(f->grdRows.FirstRow(), s.first);
        ExpectWindowAtFirstRow();
    }
    // Home and End keep the row and go to the first and last column.
    Press(Qt::Key_Down);
    Press(Qt::Key_End);
    EXPECT_EQ(f->CurrentRow(), 1);
    EXPECT_EQ(f->grdRows.Col(), 1);
    Press(Qt::Key_Home);
    EXPECT_EQ(f->grdRows.Col(), 0);
    EXPECT_EQ(f->CurrentRow(), 1);
}

// The bar and the wheel move the window, not the current record; a key then brings the
// current row back into sight and moves from it.
TEST_F(QtGridWindowTest, TheBarAndTheWheelScrollTheWindowAndLeaveTheCurrentRowWhereItIs) {
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    ASSERT_EQ(f->CurrentRow(), 2);
    t->verticalScrollBar()->setValue(500); // a drag of the bar
    QApplication::processEvents();
    EXPECT_EQ(f->grdRows.FirstRow(), 500);
    EXPECT_EQ(f->CurrentRow(), 2);
    ExpectWindowAtFirstRow();
    t->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); // a click below the handle
    QApplication::processEvents();
    EXPECT_EQ(f->grdRows.FirstRow(), 500 + full);
    ExpectWindowAtFirstRow();
    Wheel(1);
    EXPECT_EQ(f->grdRows.FirstRow(), 500 + full + QApplication::wheelScrollLines());
    ExpectWindowAtFirstRow();
    Wheel(-2);
    EXPECT_EQ(f->grdRows.FirstRow(), 500 + full - QApplication::wheelScrollLines());
    EXPECT_EQ(f->CurrentRow(), 2);
    ExpectWindowAtFirstRow();
    // Scrolled back over it, the current row shows its cell again.
    t->verticalScrollBar()->setValue(1);
    QApplication::processEvents();
    ExpectWindowAtFirstRow();
    EXPECT_EQ(t->currentIndex().row(), 1);
    t->verticalScrollBar()->setValue(300);
    QApplication::processEvents();
    Press(Qt::Key_Down); // row 2 comes back at the top, then the current record moves down
    EXPECT_EQ(f->CurrentRow(), 3);
    EXPECT_EQ(f->grdRows.FirstRow(), 2);
    ExpectWindowAtFirstRow();
}

// Clicks on rows after scrolling choose the grid's rows under them; rows chosen stay chosen
// while they are out of the window and show again when it comes back to them.
TEST_F(QtGridWindowTest, ClicksAfterScrollingChooseTheRowsUnderThemAndTheChoiceSurvivesScrolling) {
    t->verticalScrollBar()->setValue(600);
    QApplication::processEvents();
    ClickRow(t, 2, Qt::NoModifier);
    EXPECT_EQ(f->CurrentRow(), 602);
    ClickRow(t, 4, Qt::ControlModifier);
    EXPECT_EQ(f->grdRows.SelectedRows(), (std::vector<int>{602, 604}));
    EXPECT_EQ(f->grdRows.Col(), 1);
    EXPECT_EQ(ShownRows(t), (std::vector<int>{2, 4}));
    ExpectWindowAtFirstRow();
    Wheel(-1); // the rows chosen move down the window
    const int lines = QApplication::wheelScrollLines();
    EXPECT_EQ(f->grdRows.FirstRow(), 600 - lines);
    EXPECT_EQ(ShownRows(t), (std::vector<int>{2 + lines, 4 + lines}));
    t->verticalScrollBar()->setValue(10);
    QApplication::processEvents();
    EXPECT_TRUE(ShownRows(t).empty());
    EXPECT_EQ(f->grdRows.SelectedRows(), (std::vector<int>{602, 604}));
    ClickRow(t, 0, Qt::ShiftModifier | Qt::ControlModifier); // from 604 up to row 10, added
    EXPECT_EQ(f->grdRows.SelCount(), 604 - 10 + 1);
    t->verticalScrollBar()->setValue(603);
    QApplication::processEvents();
    EXPECT_EQ(ShownRows(t), (std::vector<int>{0, 1}));
    EXPECT_EQ(f->CurrentRow(), 10);
    EXPECT_FALSE(t->currentIndex().isValid());
}

// FirstRow set by the program puts that row at the top; a taller grid holds more rows in its
// window and a shorter one fewer, from the same top.
TEST_F(QtGridWindowTest, FirstRowSetByTheProgramShowsThatRowAtTheTopAtAnySize) {
    f->grdRows.SetFirstRow(700);
    backend.SyncAll();
    ExpectWindowAtFirstRow();
    EXPECT_EQ(f->grdRows.FirstRow(), 700);
    EXPECT_EQ(f->CurrentRow(), 0);
    f->grdRows.SetFirstRow(999); // the view goes no further than a full window of rows
    backend.SyncAll();
    QApplication::processEvents();
    EXPECT_EQ(t->verticalScrollBar()->value(), 1000 - full);
    EXPECT_EQ(qt::ToCp1252(t->model()->index(t->model()->rowCount() - 1, 0).data().toString()), frmRows::WoOf(999));
    f->grdRows.SetFirstRow(400);
    backend.SyncAll();
    const int rowsBefore = t->model()->rowCount();
    f->grdRows.Move(0, 0, 5000, 3600);
    backend.SyncAll();
    QApplication::processEvents();
    full = t->viewport()->height() / t->rowHeight(0);
    EXPECT_GT(t->model()->rowCount(), rowsBefore);
    EXPECT_EQ(f->grdRows.FirstRow(), 400);
    ExpectWindowAtFirstRow();
    f->grdRows.Move(0, 0, 5000, 1200);
    backend.SyncAll();
    QApplication::processEvents();
    full = t->viewport()->height() / t->rowHeight(0);
    EXPECT_LT(t->model()->rowCount(), rowsBefore);
    ExpectWindowAtFirstRow();
    // Fewer rows than fit: all of them from row 0, as a plain table.
    f->rs.SetFilter("Total < 400");
    f->grdRows.Refresh();
    backend.SyncAll();
    QApplication::processEvents();
    EXPECT_EQ(t->model()->rowCount(), 3);
    EXPECT_EQ(f->grdRows.FirstRow(), 0);
    EXPECT_EQ(t->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(qt::ToCp1252(t->model()->index(2, 0).data().toString()), frmRows::WoOf(2));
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

// A date picker as the reschedule and tech-hours windows have it, after a box.
class frmDay : public ui::Form {
public:
    ui::TextBox txtBefore{this, "txtBefore"};
    ui::DatePicker DTPicker1{this, "DTPicker1"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    double AtOk = 0;   // the picker's date when OK was pressed
    frmDay() : Form("frmDay") {
        SetScaleWidth(6000);
        SetScaleHeight(2000);
        txtBefore.Move(120, 120, 2000, 315);
        DTPicker1.Move(120, 600, 2000, 315);
        DTPicker1.SetValue(basic::DateSerial(2026, 12, 17));
        cmdOK.Caption = "OK";
        cmdOK.Default = true;
        cmdOK.Move(120, 1200, 1200, 375);
        cmdOK.Click = [this] { AtOk = DTPicker1.Value(); };
    }
};

TEST_F(QtControlsTest, ADatePickerTakesADateTypedKeyByKeyAsAClerkTypesIt) {
    struct Case { const char* typed; int year, month, day; };
    const Case cases[] = {
        {"12/21/2026", 2026, 12, 21}, {"1/5/2027", 2027, 1, 5},   {"01/05/2027", 2027, 1, 5},
        {"1/5/27", 2027, 1, 5},       {"12/21/26", 2026, 12, 21}, {"2/3/99", 1999, 2, 3},
        {"12212026", 2026, 12, 21},   {"122126", 2026, 12, 21},   {"1-5-2027", 2027, 1, 5},
        {"10/1/2027", 2027, 10, 1},   {"1/12/2027", 2027, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        frmDay f;
        f.Show();
        backend.SyncAll();
        QWidget* box = backend.WidgetOf(f.DTPicker1);
        ASSERT_NE(box, nullptr);
        auto* edit = box->findChild<QDateTimeEdit*>();
        ASSERT_NE(edit, nullptr);
        QApplication::setActiveWindow(box->window());
        edit->setFocus(Qt::TabFocusReason);   // as Tab brings the clerk there: the month chosen
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);   // OK, the default button, on the date as typed
        QApplication::processEvents();
        EXPECT_EQ(f.AtOk, basic::DateSerial(c.year, c.month, c.day));
        backend.WidgetOf(f.txtBefore)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(f.DTPicker1.Value(), basic::DateSerial(c.year, c.month, c.day));
        f.Unload();
        QApplication::processEvents();
    }
}

} // namespace
