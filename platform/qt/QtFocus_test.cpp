// platform/qt/QtFocus_test.cpp -- every control that takes the focus shows it, offscreen:
// its picture with the focus against its picture without.
#include "platform/qt/QtBackend.h"

#include "platform/data/Recordset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// One control of each kind that takes the focus, on the yellow of the work-order windows,
// and a text box that holds the focus while another control is pictured without it.
class frmFocus : public ui::Form {
public:
    ui::TextBox txtHold{this, "txtHold"};
    ui::TextBox txtName{this, "txtName"};
    ui::TextBox txtNotes{this, "txtNotes"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CheckBox chkPaid{this, "chkPaid"};
    ui::OptionButton optCash{this, "optCash"};
    ui::ListBox lstParts{this, "lstParts"};
    ui::ListBox lstEmpty{this, "lstEmpty"};
    ui::ComboBox cboMake{this, "cboMake"};
    ui::ComboBox cboModel{this, "cboModel"};
    ui::DriveList drvRoots{this, "drvRoots"};
    ui::DirList dirFolders{this, "dirFolders"};
    ui::ListView lvwOrders{this, "lvwOrders"};
    ui::MonthView mvwDay{this, "mvwDay"};
    ui::DatePicker dtpDue{this, "dtpDue"};
    ui::TabControl tabPages{this, "tabPages"};
    data::Recordset rs;
    ui::DataGrid grdRows{this, "grdRows"};
    ui::FlexGrid flxCells{this, "flxCells"};
    ui::RichTextBox rtfNotes{this, "rtfNotes"};
    ui::PictureBox picGroup{this, "picGroup"};

    frmFocus() : ui::Form("frmFocus") {
        Caption = "Focus";
        Move(0, 0, 12000, 9000);
        BackColor = 0xC0FFFF;
        txtHold.Move(120, 120, 1500, 315);
        txtName.Move(1800, 120, 1500, 315);
        txtName.SetText("Baker");
        txtNotes.MultiLine = true;
        txtNotes.Move(3500, 120, 2000, 700);
        cmdOK.Caption = "OK";
        cmdOK.Move(5700, 120, 1200, 375);
        chkPaid.Caption = "Paid WOs";
        chkPaid.BackColor = BackColor;
        chkPaid.Move(7100, 120, 1500, 255);
        optCash.Caption = "Cash";
        optCash.BackColor = BackColor;
        optCash.Move(8800, 120, 1200, 255);
        lstParts.Move(120, 1000, 2000, 1000);
        for (const char* p : {"Filter", "Gasket", "Wiper"}) lstParts.AddItem(p);
        lstEmpty.Move(2300, 1000, 1500, 1000);
        cboMake.Style = 2;
        cboMake.Move(4000, 1000, 2000, 315);
        for (const char* m : {"Ford", "Honda", "Toyota"}) cboMake.AddItem(m);
        cboMake.SetListIndex(1);
        cboModel.Move(6200, 1000, 2000, 315);
        cboModel.SetText("Civic");
        drvRoots.Move(8400, 1000, 2000, 315);
        dirFolders.Move(8400, 1400, 2400, 1200);
        lvwOrders.Move(120, 2200, 4000, 1500);
        lvwOrders.AddColumn("Order", 1200);
        lvwOrders.AddColumn("Customer", 2400);
        lvwOrders.AddItem("1042").SetSubItem(1, "Ann Lee");
        lvwOrders.AddItem("1043").SetSubItem(1, "Bob Cole");
        mvwDay.Move(4300, 2200, 3200, 2600);
        mvwDay.SetValue(46000);
        dtpDue.Move(120, 3900, 2000, 315);
        dtpDue.SetValue(46001);
        tabPages.Move(7700, 2800, 3500, 1200);
        tabPages.AddTab("General");
        tabPages.AddTab("Notes");
        rs.AppendField("Part", data::FieldType::Text, 20);
        rs.AppendField("Qty", data::FieldType::Integer);
        rs.Open();
        for (int i = 0; i < 5; ++i) {
            rs.AddNew();
            rs["Part"] = "P" + std::to_string(i);
            rs["Qty"] = i;
            rs.Update();
        }
        rs.MoveFirst();
        grdRows.Move(120, 5000, 4000, 1800);
        grdRows.SetDataSource(&rs);
        flxCells.Move(4300, 5000, 3000, 1800);
        flxCells.SetRows(4);
        flxCells.SetCols(3);
        flxCells.SetTextMatrix(0, 1, "Hours");
        flxCells.SetTextMatrix(1, 1, "1.50");
        rtfNotes.Move(7500, 5000, 3000, 1800);
        rtfNotes.SetText("Line one");
        picGroup.Move(120, 7000, 3000, 800);
    }
};

// How many pixels of two pictures of one widget differ plainly to the eye: by at least a
// quarter of the way from black to white, as a dotted mark on its background does, where
// a window's active and inactive shades of one colour do not.
int PlainlyDifferent(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) >= 64) ++count;
    return count;
}

class QtFocusTest : public testing::Test {
protected:
    void SetUp() override { ui::ResetApplication(); }
    void TearDown() override {
        QApplication::processEvents();
        ui::ResetApplication();
    }
    qt::QtBackend backend;

    // The control's widget as drawn now, once every posted paint and sync has run.
    QImage Picture(const ui::Control& c) {
        backend.SyncAll();
        QApplication::processEvents();
        QWidget* w = backend.WidgetOf(c);
        return w ? w->grab().toImage() : QImage();
    }
};

TEST_F(QtFocusTest, EveryControlThatTakesTheFocusShowsItAndLosesItsMarkWithIt) {
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0); // a caret that stays, not one caught between blinks
    frmFocus f;
    f.Show();
    backend.SyncAll();
    QWidget* window = backend.WindowOf(f);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The least a mark changes: a dotted rectangle around a caption, an item or a field
    // changes a few dozen pixels; a multi-line box shows only its caret.
    struct Case {
        ui::Control* control;
        int least;
    };
    const std::vector<Case> cases = {
        {&f.txtName, 20}, {&f.txtNotes, 8}, {&f.rtfNotes, 8}, {&f.cmdOK, 20}, {&f.chkPaid, 20},
        {&f.optCash, 20}, {&f.lstParts, 20}, {&f.lstEmpty, 20}, {&f.cboMake, 20}, {&f.cboModel, 20},
        {&f.drvRoots, 20}, {&f.dirFolders, 20}, {&f.lvwOrders, 20}, {&f.mvwDay, 20}, {&f.dtpDue, 20},
        {&f.tabPages, 20}, {&f.grdRows, 20}, {&f.flxCells, 20}, {&f.picGroup, 20},
    };
    const char* keep = std::getenv("QUORLIX_FOCUS_PICTURES"); // a folder to look at them in
    for (const Case& k : cases) {
        ui::Control& c = *k.control;
        SCOPED_TRACE(c.Name);
        f.txtHold.SetFocus();
        const QImage without = Picture(c);
        ASSERT_FALSE(without.isNull());
        c.SetFocus();
        ASSERT_EQ(f.ActiveControl(), &c);
        const QImage with = Picture(c);
        EXPECT_GE(PlainlyDifferent(with, without), k.least) << "no focus mark";
        f.txtHold.SetFocus();
        EXPECT_EQ(Picture(c), without) << "the mark stayed after the focus left";
        if (keep) {
            without.save(QString::fromStdString(std::string(keep) + "/" + c.Name + "-0.png"));
            with.save(QString::fromStdString(std::string(keep) + "/" + c.Name + "-1.png"));
        }
    }
    QApplication::setCursorFlashTime(flash);
}

} // namespace
