// platform/qt/QtBackend_test.cpp -- the model's forms as Qt windows, driven with QTest
// offscreen: typing, clicking, modal forms, message boxes, keys, grids.
#include "platform/qt/QtBackend.h"

#include "platform/data/Recordset.h"
#include "platform/qt/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs `act` on the first modal widget that `match` accepts, once it is up.
void WhenModal(std::function<bool(QWidget*)> act) {
    // The timer lives on the heap because this function returns at once; its ticks arrive later,
    // inside the nested event loop that the modal window runs. It has to be started before the
    // call that opens the window, since that call does not return until the window closes.
    auto* poll = new QTimer();
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        QWidget* w = QApplication::activeModalWidget();
        // A false answer from act leaves the timer running, so a window that is not up yet, or is
        // the wrong one, is looked at again 5 ms later.
        if (w && act(w)) {
            poll->stop();
            // The timer is still delivering this very tick, so it is not deleted directly but left
            // for the event loop to delete.
            poll->deleteLater();
        }
    });
    poll->start(5);
}

// Clicks the button of the message box that answers with `text`.
void AnswerMsgBox(QMessageBox::StandardButton button, std::string* prompt = nullptr) {
    // The button and the pointer are copied into the closure, which outlives this call; the string
    // behind prompt must live until the box has been answered.
    WhenModal([button, prompt](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // button() gives null when the box lacks that standard button, so a box with other buttons
        // is passed over and the polling goes on.
        if (!box || !box->button(button)) return false;
        // The text is read before the click, because the click closes the box.
        if (prompt) *prompt = qt::ToCp1252(box->text());
        QTest::mouseClick(box->button(button), Qt::LeftButton);
        return true;
    });
}

// The modal child that frmAll opens from cmdOK_Click. It writes to its owner's log, so the events
// of both forms stand in one sequence and a test can check their order across the two windows.
class frmChild : public ui::Form {
public:
    std::vector<std::string>& log;
    ui::Label lblAsk{this, "lblAsk"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    explicit frmChild(std::vector<std::string>& l) : ui::Form("frmChild"), log(l) {
        Caption = "Child";
        lblAsk.Caption = "Sure?";
        cmdOK.Caption = "OK";
        cmdOK.Move(120, 600, 1200, 375);
        // Hide ends the modal Show that frmAll's cmdOK_Click is waiting in, and the owner's code
        // goes on from there.
        cmdOK.Click = [this] { log.push_back("frmChild.cmdOK_Click"); Hide(); };
    }

private:
    void Form_Load() override { log.push_back("frmChild.Form_Load"); }
};

// One of every control type, events logged by name.
class frmAll : public ui::Form {
public:
    // Must stay declared ahead of child: members are built in order of declaration, and child
    // takes a reference to this vector.
    std::vector<std::string> log;
    data::Recordset rs;
    frmChild child{log};
    // Stays 0 until the message box in cmdOK_Click has been answered.
    int answer = 0;

    // The tests type into this box straight after Show, and the first of them checks that it is
    // the active control by then.
    ui::TextBox txtName{this, "txtName"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::Label lblName{this, "lblName"};
    ui::CheckBox chkActive{this, "chkActive"};
    ui::Frame fraKind{this, "fraKind"};
    ui::OptionButton optCash{this, "optCash"};
    ui::OptionButton optCheck{this, "optCheck"};
    ui::ListBox lstParts{this, "lstParts"};
    ui::ComboBox cboMake{this, "cboMake"};
    ui::Timer tmrClock{this, "tmrClock"};
    ui::Line linSep{this, "linSep"};
    ui::Shape shpBox{this, "shpBox"};
    ui::Image imgLogo{this, "imgLogo"};
    ui::PictureBox picSig{this, "picSig"};
    ui::Menu mnuFile{this, "mnuFile"};
    ui::Menu mnuFileExit{this, "mnuFileExit"};
    ui::DriveList drvRoots{this, "drvRoots"};
    ui::DirList dirFolders{this, "dirFolders"};
    ui::ListView lvwOrders{this, "lvwOrders"};
    ui::StatusBar sbStatusBar{this, "sbStatusBar"};
    ui::ProgressBar prgWork{this, "prgWork"};
    ui::MonthView mvwDay{this, "mvwDay"};
    ui::DatePicker dtpDue{this, "dtpDue"};
    ui::TabControl tabPages{this, "tabPages"};
    ui::TextBox txtOnTab{this, "txtOnTab"};
    ui::DataGrid grdRows{this, "grdRows"};
    ui::FlexGrid flxCells{this, "flxCells"};
    ui::RichTextBox rtfHelp{this, "rtfHelp"};
    ui::CommonDialog dlgFile{this, "dlgFile"};

    frmAll() : ui::Form("frmAll") {
        Caption = "Every control";
        // Sizes are in twips, 15 to the pixel, so the window is 800 by 600 pixels.
        Move(0, 0, 12000, 9000);
        txtName.Move(1500, 120, 2400, 315);
        lblName.Caption = "&Name:";
        lblName.Move(120, 150, 1300, 255);
        cmdOK.Caption = "OK";
        // Enter pressed in the text box clicks this button, and Escape clicks cmdCancel through
        // its Cancel flag; KeyPreviewDefaultCancelAndAccessKeys relies on both.
        cmdOK.Default = true;
        cmdOK.Move(9000, 7500, 1200, 375);
        cmdCancel.Caption = "Cancel";
        cmdCancel.Cancel = true;
        cmdCancel.Move(10300, 7500, 1200, 375);
        // The ampersand makes A the access key, which a test presses as Alt+A while the focus is
        // in txtName.
        chkActive.Caption = "&Active";
        chkActive.Move(4200, 120, 1500, 255);
        fraKind.Caption = "Paid by";
        fraKind.Move(120, 600, 2600, 1000);
        optCash.Caption = "Cash";
        // Inside a container the place given to Move counts from the container's corner, not the
        // form's.
        optCash.Container = &fraKind;
        optCash.Move(120, 240, 1200, 255);
        optCheck.Caption = "Check";
        optCheck.Container = &fraKind;
        optCheck.Move(120, 540, 1200, 255);
        lstParts.Move(2900, 600, 2000, 1000);
        for (const char* p : {"Filter", "Gasket", "Wiper"}) lstParts.AddItem(p);
        cboMake.Move(5100, 600, 2000, 315);
        cboMake.Style = 2;
        for (const char* m : {"Ford", "Honda", "Toyota"}) cboMake.AddItem(m);
        tmrClock.SetInterval(0);
        linSep.X1 = 120; linSep.Y1 = 1750; linSep.X2 = 7000; linSep.Y2 = 1750;
        shpBox.Move(7300, 600, 1000, 1000);
        imgLogo.Move(8400, 600, 800, 800);
        picSig.Move(9300, 600, 1500, 800);
        mnuFile.Caption = "&File";
        mnuFileExit.Caption = "E&xit";
        // Hangs the item under File, so the menu bar itself carries a single entry.
        mnuFileExit.Container = &mnuFile;
        drvRoots.Move(120, 1900, 2400, 315);
        dirFolders.Move(120, 2300, 2400, 1500);
        lvwOrders.Move(2700, 1900, 4200, 1900);
        lvwOrders.AddColumn("Order", 1200);
        lvwOrders.AddColumn("Customer", 2400);
        // The last literal is split because a hex escape takes in each hex digit that follows:
        // written together, the final a would be read as part of the escape. The bytes are
        // Windows-1252, the encoding the model keeps its text in.
        lvwOrders.AddItem("1042").SetSubItem(1, "Jos\xE9 Garc\xED" "a");
        lvwOrders.AddItem("1043").SetSubItem(1, "Ann Lee");
        sbStatusBar.Panels(1).Text = "Waiting for your command...";
        sbStatusBar.Panels(1).AutoSize = 1;
        sbStatusBar.Height = 315;
        prgWork.Move(7000, 1900, 2000, 255);
        prgWork.SetValue(40);
        mvwDay.Move(7000, 2300, 3200, 2600);
        // Dates are serial day numbers: 45000 is 15 March 2023, and the picker below gets the day
        // after.
        mvwDay.SetValue(45000);
        dtpDue.Move(120, 4000, 2000, 315);
        dtpDue.SetValue(45001);
        tabPages.Move(2700, 4000, 4200, 1500);
        tabPages.AddTab("General");
        tabPages.AddTab("Notes");
        // Tabs count from 0, so the box belongs to Notes and stays hidden while General is
        // current.
        tabPages.Place(txtOnTab, 1);
        txtOnTab.Move(120, 600, 2000, 315);
        rs.AppendField("Part", data::FieldType::Text, 20);
        rs.AppendField("Qty", data::FieldType::Integer);
        rs.Open();
        // Fifty rows are far more than the grid's 1800 twips (120 pixels) can show, which lets a
        // test tell a model of the visible rows from one holding the whole recordset.
        for (int i = 0; i < 50; ++i) {
            rs.AddNew();
            rs["Part"] = "P" + std::to_string(i);
            rs["Qty"] = i;
            rs.Update();
        }
        // Puts the recordset back on its first record before the grid is bound to it.
        rs.MoveFirst();
        grdRows.Move(120, 5600, 4000, 1800);
        grdRows.SetDataSource(&rs);
        flxCells.Move(4300, 5600, 3000, 1800);
        flxCells.SetRows(4);
        flxCells.SetCols(3);
        flxCells.SetTextMatrix(0, 1, "Hours");
        rtfHelp.Move(7400, 5600, 3000, 1800);
        rtfHelp.SetText("Line one\r\nLine two");

        txtName.GotFocus = [this] { log.push_back("txtName_GotFocus"); };
        txtName.LostFocus = [this] { log.push_back("txtName_LostFocus"); };
        // Leaves the cancel flag alone, so the focus may move on; ValidateWithCancelKeepsTheFocus
        // puts a refusing handler in its place.
        txtName.Validate = [this](bool&) { log.push_back("txtName_Validate"); };
        txtName.Change = [this] { log.push_back("txtName_Change " + txtName.Text()); };
        // KeyDown and KeyUp carry a key code and KeyPress a character code: typing a small a logs
        // 65, then 97, then 65 again.
        txtName.KeyDown = [this](int& k, int) { log.push_back("txtName_KeyDown " + std::to_string(k)); };
        txtName.KeyPress = [this](int& k) { log.push_back("txtName_KeyPress " + std::to_string(k)); };
        txtName.KeyUp = [this](int& k, int) { log.push_back("txtName_KeyUp " + std::to_string(k)); };
        cmdOK.GotFocus = [this] { log.push_back("cmdOK_GotFocus"); };
        cmdOK.MouseDown = [this](int, int, float, float) { log.push_back("cmdOK_MouseDown"); };
        cmdOK.MouseUp = [this](int, int, float, float) { log.push_back("cmdOK_MouseUp"); };
        cmdOK.Click = [this] { cmdOK_Click(); };
        cmdCancel.Click = [this] { log.push_back("cmdCancel_Click"); };
        // The value is read inside the handler, so the entry shows the state after the click:
        // checking an empty box logs 1.
        chkActive.Click = [this] { log.push_back("chkActive_Click " + std::to_string(chkActive.Value())); };
        lstParts.Click = [this] { log.push_back("lstParts_Click " + std::to_string(lstParts.ListIndex())); };
        mnuFileExit.Click = [this] { log.push_back("mnuFileExit_Click"); };
    }

    // Tests that click or trigger OK without answering any window set this to false.
    bool runChild = true;
    void cmdOK_Click() {
        log.push_back("cmdOK_Click");
        // Has to come before the modal calls: each of them blocks until somebody answers, and a
        // test that arranged no answer would hang here.
        if (!runChild) return;
        // Does not return until the child hides itself, so the message box cannot come up while
        // the child is still open.
        child.Show(ui::vbModal);
        answer = ui::MsgBox("Save the order?", ui::vbYesNo + ui::vbQuestion, "Order");
        log.push_back("answer " + std::to_string(answer));
    }

private:
    void Form_Load() override { log.push_back("Form_Load"); }
    void Form_Activate() override { log.push_back("Form_Activate"); }
    void Form_KeyPress(int& KeyAscii) override {
        // KeyAscii is a reference, so the new code is what the text box receives: 97 - 32 = 65
        // turns a into A. Codes outside a to z pass unchanged.
        if (KeyPreview && KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;
    }
};

// Gives each test an application state of its own and a backend. The backend is a member, so it
// exists before SetUp and is destroyed after TearDown, and both resets run while it is alive.
class QtBackendTest : public testing::Test {
protected:
    void SetUp() override { ui::ResetApplication(); }
    void TearDown() override {
        // Lets events still queued by the test's windows run before the application state is
        // cleared.
        QApplication::processEvents();
        ui::ResetApplication();
    }
    qt::QtBackend backend;
};

std::vector<std::string> From(const std::vector<std::string>& log, const std::string& first) {
    // When the entry is missing, find gives the end and the result is empty, so the caller's
    // comparison fails with a readable difference.
    auto it = std::find(log.begin(), log.end(), first);
    return std::vector<std::string>(it, log.end());
}

TEST_F(QtBackendTest, TypingAndClickingFollowVisualBasicsOrderWithModalChildAndMessageBox) {
    frmAll f;
    f.Show();
    QWidget* window = backend.WindowOf(f);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString("Every control"));
    EXPECT_EQ(f.ActiveControl(), &f.txtName);

    auto* box = qobject_cast<QLineEdit*>(backend.WidgetOf(f.txtName));
    ASSERT_NE(box, nullptr);
    // Each key's press and release are delivered before the call returns, so model and widget can
    // be compared straight away.
    QTest::keyClicks(box, "ab");
    EXPECT_EQ(f.txtName.Text(), "ab");
    EXPECT_EQ(box->text(), QString("ab"));

    // The modal child is answered by clicking its OK, then the message box by Yes.
    WhenModal([&](QWidget* w) {
        // Comparing with the child's own window keeps the click from going to some other modal
        // window.
        if (w != backend.WindowOf(f.child)) return false;
        QTest::mouseClick(backend.WidgetOf(f.child.cmdOK), Qt::LeftButton);
        // The second poll is set up only once the child has been clicked; it then waits for the
        // message box that cmdOK_Click opens next.
        AnswerMsgBox(QMessageBox::Yes);
        return true;
    });
    // This single call runs the whole chain: the click opens the child, then the message box, and
    // returns only after both are answered. The log is therefore complete on the next line.
    QTest::mouseClick(backend.WidgetOf(f.cmdOK), Qt::LeftButton);

    // The order is the point of the test. Change falls between KeyPress and KeyUp; the box
    // validates and loses the focus before the button sees the mouse; Click follows MouseUp, and
    // what the click opens is logged before it ends with the answer.
    std::vector<std::string> expected = {
        "txtName_KeyDown 65", "txtName_KeyPress 97", "txtName_Change a", "txtName_KeyUp 65",
        "txtName_KeyDown 66", "txtName_KeyPress 98", "txtName_Change ab", "txtName_KeyUp 66",
        "txtName_Validate", "txtName_LostFocus", "cmdOK_GotFocus", "cmdOK_MouseDown", "cmdOK_MouseUp",
        "cmdOK_Click", "frmChild.Form_Load", "frmChild.cmdOK_Click",
        "Form_Activate", // again when the modal child closed, not after the message box
        "answer 6",
    };
    // The log is cut at the first key, which leaves out what loading and first showing the form
    // wrote.
    EXPECT_EQ(From(f.log, "txtName_KeyDown 65"), expected);
    EXPECT_EQ(f.answer, ui::vbYes);
    EXPECT_FALSE(f.child.Visible());

    // Draws the window into an image without needing a screen. The picture is also written to the
    // build directory, and failing to save it fails the test.
    QImage shot = window->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    std::string png = std::string(QUORLIX_BUILD_DIR) + "/qt_every_control.png";
    EXPECT_TRUE(shot.save(QString::fromStdString(png)));
    f.Unload();
    // After Unload the backend no longer knows a window for the form, so pointers taken from
    // WindowOf or WidgetOf must not be used past that point.
    EXPECT_EQ(backend.WindowOf(f), nullptr);
}

// Counts the times a window is mapped and unmapped.
class ShowCounter : public QObject {
public:
    int Shown = 0, Hidden = 0;
    // Starts true and turns false for good at the first Show that finds the window not modal. It
    // is also true when nothing was shown, so it means something only together with Shown.
    bool ModalWhenShown = true;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            ++Shown;
            // The cast is unchecked: the filter may be installed on widgets only.
            ModalWhenShown = ModalWhenShown && static_cast<QWidget*>(o)->isModal();
        }
        if (e->type() == QEvent::Hide) ++Hidden;
        // False lets the event go on to the window; true would swallow it and change what is being
        // observed.
        return false;
    }
};

// A window shown, hidden and shown again at once may stay unmapped under a window manager:
// a modal window is shown once, already modal, and a window the code did not place opens
// centred on the window that opened it.
TEST_F(QtBackendTest, AModalWindowIsShownOnceAlreadyModalAndCentredOnItsOwner) {
    frmAll f;
    f.Move(1500, 1500, 9000, 7000);
    f.Show();
    // Load makes the child's window without showing it, so the counter can be installed before the
    // first Show event.
    f.child.Load();
    // Gives the child its size; its Left and Top are expected to be replaced when it is centred.
    f.child.Move(0, 0, 3000, 1800);
    ShowCounter counter;
    QWidget* childWindow = backend.WindowOf(f.child);
    ASSERT_NE(childWindow, nullptr);
    childWindow->installEventFilter(&counter);
    bool mapped = false;
    WhenModal([&](QWidget* w) {
        if (w != backend.WindowOf(f.child)) return false;
        // Has to be noted here, inside the modal loop, because by the time the outer click returns
        // the child is hidden again.
        mapped = w->isVisible() && w->isModal();
        QTest::mouseClick(backend.WidgetOf(f.child.cmdOK), Qt::LeftButton);
        AnswerMsgBox(QMessageBox::No);
        return true;
    });
    QTest::mouseClick(backend.WidgetOf(f.cmdOK), Qt::LeftButton);
    EXPECT_TRUE(mapped);
    EXPECT_EQ(counter.Shown, 1);
    EXPECT_EQ(counter.Hidden, 1); // when it closed
    EXPECT_TRUE(counter.ModalWhenShown);
    // In twips: 1500 + (9000 - 3000) / 2 = 4500 across, and 1500 + (7000 - 1800) / 2 = 4100 down.
    EXPECT_EQ(f.child.Left(), 1500 + (9000 - 3000) / 2);
    EXPECT_EQ(f.child.Top(), 1500 + (7000 - 1800) / 2);
    childWindow->removeEventFilter(&counter);
    f.Unload();
}

// A window made ready while its form waits to be shown stays unmapped, and once shown it
// is the window of the same form shown at once: the same image, each control where it was.
TEST_F(QtBackendTest, AWindowMadeReadyStaysHiddenAndShowsAsOneShownAtOnce) {
    // Collects each widget's place, with an empty rectangle for a hidden one, so one comparison
    // covers both position and visibility. Controls without a widget are skipped, and the lists
    // match up because both forms are of the same class.
    const auto widgets = [this](frmAll& f) {
        std::vector<QRect> where;
        for (ui::Control* c : f.Controls())
            if (QWidget* w = backend.WidgetOf(*c)) where.push_back(w->isVisible() ? w->geometry() : QRect());
        return where;
    };
    // The reference comes first: a form shown in the ordinary way, measured and unloaded before
    // the prepared one is made.
    frmAll plain;
    plain.Show();
    QApplication::processEvents();
    const QImage expected = backend.WindowOf(plain)->grab().toImage();
    const std::vector<QRect> expectedPlaces = widgets(plain);
    plain.Unload();

    frmAll f;
    f.Load();
    f.PrepareWindow();
    QWidget* window = backend.WindowOf(f);
    ASSERT_NE(window, nullptr);
    ShowCounter counter;
    window->installEventFilter(&counter);
    // Runs queued work, so a show that was merely posted would be counted before the checks below.
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(counter.Shown, 0);
    f.Show();
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(counter.Shown, 1);
    // Compares the two pictures pixel by pixel, so both windows must be in the same state, focus
    // included.
    EXPECT_EQ(window->grab().toImage(), expected);
    EXPECT_EQ(widgets(f), expectedPlaces);
    window->removeEventFilter(&counter);
    f.Unload();
}

TEST_F(QtBackendTest, EveryControlHasItsWidgetAtItsTwipsGeometry) {
    frmAll f;
    f.Show();
    for (ui::Control* c : f.Controls()) {
        // These three have no widget of their own: a timer is never seen, menus become entries of
        // the menu bar, and a common dialog is not part of the form's surface.
        bool none = c->kind() == ui::Kind::Timer || c->kind() == ui::Kind::Menu || c->kind() == ui::Kind::CommonDialog;
        // Comparing the two truths catches both a missing widget and one that should not be there.
        EXPECT_EQ(backend.WidgetOf(*c) == nullptr, none) << c->Name;
    }
    // 15 twips to the pixel at 96 dots per inch.
    EXPECT_EQ(backend.WidgetOf(f.txtName)->geometry(), QRect(100, 8, 160, 21));
    EXPECT_EQ(backend.WidgetOf(f.optCheck)->parentWidget(), backend.WidgetOf(f.fraKind));
    // In the frame's coordinates: 120, 540, 1200 and 255 twips divided by 15 give 8, 36, 80 and 17
    // pixels.
    EXPECT_EQ(backend.WidgetOf(f.optCheck)->geometry(), QRect(8, 36, 80, 17));
    // The menus make the window's menu bar, above the client area.
    auto* bar = backend.WindowOf(f)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), QString("&File"));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->height(), 0);
    // The box lies 8 pixels down in the client area; measured from the window's top, the height of
    // the menu bar is added.
    EXPECT_EQ(backend.WidgetOf(f.txtName)->mapTo(backend.WindowOf(f), QPoint(0, 0)).y(), 8 + bar->height());
    // Controls on a tab show only while it is current.
    EXPECT_FALSE(backend.WidgetOf(f.txtOnTab)->isVisible());
    f.tabPages.SetTab(1);
    // Brings the widgets up to date with the model now instead of waiting for the backend's own
    // update.
    backend.SyncAll();
    EXPECT_TRUE(backend.WidgetOf(f.txtOnTab)->isVisible());
    // The data grid reads the recordset through its model, a window of the rows on screen.
    auto* grid = qobject_cast<QTableView*>(backend.WidgetOf(f.grdRows));
    ASSERT_NE(grid, nullptr);
    EXPECT_GT(grid->model()->rowCount(), 0);
    EXPECT_LT(grid->model()->rowCount(), 50);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QString("P0"));
    // Asks for the last row at the top. The check reads the model's last row, not its first,
    // because the view may stop earlier to keep its window full.
    f.grdRows.SetFirstRow(49);
    backend.SyncAll();
    EXPECT_EQ(grid->model()->index(grid->model()->rowCount() - 1, 0).data().toString(), QString("P49"));
    auto* lv = qobject_cast<QAbstractItemView*>(backend.WidgetOf(f.lvwOrders));
    EXPECT_EQ(lv->model()->index(0, 1).data().toString(), QString::fromUtf8("Jos\u00E9 Garc\u00EDa"));
    f.Unload();
}

TEST_F(QtBackendTest, KeyPreviewDefaultCancelAndAccessKeys) {
    frmAll f;
    f.runChild = false;
    f.KeyPreview = true;
    f.Show();
    QWidget* box = backend.WidgetOf(f.txtName);
    QTest::keyClicks(box, "abc");
    EXPECT_EQ(f.txtName.Text(), "ABC"); // the form saw each key first and made it a capital
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Escape);
    // The key goes to the text box, which has the focus, and must still reach the check box on the
    // form.
    QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
    std::vector<std::string> clicks;
    for (const std::string& e : f.log)
        if (e.find("_Click") != std::string::npos) clicks.push_back(e);
    EXPECT_EQ(clicks, (std::vector<std::string>{"cmdOK_Click", "cmdCancel_Click", "chkActive_Click 1"}));
    EXPECT_EQ(f.chkActive.Value(), ui::vbChecked);
    // The click is the last entry, so the Alt+A keystroke caused no later Change or KeyUp in
    // txtName.
    EXPECT_EQ(f.log.back(), "chkActive_Click 1");
    f.Unload();
}

// A message box belongs to no form: its Enter answers the box and never reaches the
// default button of the form behind it.
TEST_F(QtBackendTest, KeysInAMessageBoxStayInTheBox) {
    frmAll f;
    f.runChild = false;
    f.Show();
    WhenModal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Waits until something in the box has the focus, since that widget is the one the key is
        // sent to.
        if (!box || !box->focusWidget()) return false;
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        return true;
    });
    // Should Enter go astray, No closes the box after a while, so the test fails, not hangs.
    QTimer::singleShot(3000, [] {
        // When the box has already been answered the cast gives null and nothing happens.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->button(QMessageBox::No)->click();
    });
    // Blocks until the box is answered, which is why both the poll and the fallback timer are set
    // up first.
    int answer = ui::MsgBox("Save the order?", ui::vbYesNo + ui::vbQuestion, "Order");
    EXPECT_EQ(answer, ui::vbYes);
    for (const std::string& e : f.log) EXPECT_EQ(e.find("cmdOK"), std::string::npos) << e;
    f.Unload();
}

// Alt and the access key of a command of its own on the menu bar run it at once; a menu
// with items only drops down.
class frmBarCommand : public ui::Form {
public:
    int runs = 0;
    ui::TextBox txtName{this, "txtName"};
    ui::Menu mnuGo{this, "mnuGo"};
    frmBarCommand() : ui::Form("frmBarCommand") {
        Caption = "Bar";
        Move(0, 0, 6000, 4000);
        txtName.Move(120, 120, 2400, 315);
        mnuGo.Caption = "&Go...";
        // The menu has a Click and no items below it, which makes it a command and not a
        // drop-down.
        mnuGo.Click = [this] { ++runs; };
    }
};

TEST_F(QtBackendTest, AccessKeyOfAMenuBarCommandRunsIt) {
    frmBarCommand f;
    f.Show();
    QTest::keyClick(backend.WidgetOf(f.txtName), Qt::Key_G, Qt::AltModifier);
    // Exactly 1: a key handled both by the menu bar and by the form would count twice.
    EXPECT_EQ(f.runs, 1);
    f.Unload();
}

TEST_F(QtBackendTest, ClicksOnListsAndCodeChangesReachEachOther) {
    frmAll f;
    f.runChild = false;
    f.Show();
    auto* list = qobject_cast<QAbstractItemView*>(backend.WidgetOf(f.lstParts));
    // visualRect is in the viewport's coordinates, so the click is sent to the viewport and not to
    // the list widget around it.
    QRect item = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(f.lstParts.ListIndex(), 1);
    EXPECT_EQ(f.log.back(), "lstParts_Click 1");
    // Code sets the text: the widget follows after the next sync.
    f.txtName.SetText("Caf\xE9");
    backend.SyncAll();
    EXPECT_EQ(qobject_cast<QLineEdit*>(backend.WidgetOf(f.txtName))->text(), QString::fromUtf8("Caf\u00E9"));
    // Typing a character outside ASCII keeps the Windows-1252 byte in the model.
    QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\u20AC"));
    QApplication::sendEvent(backend.WidgetOf(f.txtName), &euro);
    // The euro sign is byte 80 hex in Windows-1252. The literal is split because C, a and f are
    // hex digits too and would be read into the escape.
    EXPECT_EQ(f.txtName.Text(), "\x80" "Caf\xE9"); // at the caret, which SetText put at the start
    f.Unload();
}

TEST_F(QtBackendTest, ValidateWithCancelKeepsTheFocus) {
    frmAll f;
    f.runChild = false;
    // Replaces the logging handler with one that refuses each attempt to leave the box.
    f.txtName.Validate = [&](bool& cancel) { cancel = true; };
    f.Show();
    QTest::mouseClick(backend.WidgetOf(f.cmdOK), Qt::LeftButton);
    EXPECT_EQ(f.ActiveControl(), &f.txtName);
    // With the focus held back, the button that was clicked must not run its Click either.
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "cmdOK_Click"), 0);
    f.Unload();
}

// Two amount boxes of a window that selects a box's text when it takes the focus.
class frmAmounts : public ui::Form {
public:
    ui::TextBox txtShipping{this, "txtShipping"};
    ui::TextBox txtTax{this, "txtTax"};
    frmAmounts() : ui::Form("frmAmounts") {
        Caption = "Amounts";
        // Switches on selecting a box's whole text when it takes the focus, the behaviour that the
        // click test below is about.
        UseSelectAllOnFocus();
        Move(0, 0, 4000, 1500);
        txtShipping.Move(120, 120, 1500, 315);
        txtTax.Move(120, 600, 1500, 315);
        txtShipping.SetText("12.50");
        txtTax.SetText("0.00");
    }
};

TEST_F(QtBackendTest, AClickThatFocusesABoxKeepsTheSelectionTheFocusGave) {
    frmAmounts f;
    f.Show();
    QWidget* window = backend.WindowOf(f);
    window->activateWindow();
    // Qt gives keyboard focus only within the active window, so the test waits for activation
    // before it relies on focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* tax = qobject_cast<QLineEdit*>(backend.WidgetOf(f.txtTax));
    ASSERT_NE(tax, nullptr);
    // Three pixels from the left edge is ahead of the text, where a plain click puts the caret at
    // position 0.
    const QPoint beforeTheText(3, tax->height() / 2);
    QTest::mouseClick(tax, Qt::LeftButton, {}, beforeTheText);
    ASSERT_EQ(f.ActiveControl(), &f.txtTax);
    // All four characters of 0.00 are selected: the click that brought the focus has not collapsed
    // the selection to a caret.
    EXPECT_EQ(f.txtTax.SelLength(), 4);
    EXPECT_EQ(tax->selectedText(), QString("0.00"));
    QTest::keyClicks(tax, "0");
    // The typed 0 replaced the selected text; without the selection it would have been inserted
    // and given 00.00.
    EXPECT_EQ(f.txtTax.Text(), "0");

    // A click in the box that has the focus puts the caret where it falls.
    f.txtTax.SetText("0.00");
    QTest::mouseClick(tax, Qt::LeftButton, {}, beforeTheText);
    EXPECT_EQ(f.txtTax.SelLength(), 0);
    QTest::keyClicks(tax, "5");
    // With the caret at the start and nothing selected, the 5 goes in front of 0.00.
    EXPECT_EQ(f.txtTax.Text(), "50.00");
    f.Unload();
}

TEST_F(QtBackendTest, HourglassIsTheWaitCursor) {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui::Screen.SetMousePointer(ui::vbDefault);
    // Null means that no override is left on Qt's cursor stack, so setting the pointer back
    // removed what the hourglass had put there.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QtBackendTest, AnErrorInAnEventProcedureIsReportedNotThrownThroughQt) {
    std::string reported;
    backend.UnhandledError = [&](const std::string& text) { reported = text; };
    frmAll f;
    // Qt does not support exceptions passing through its event dispatch, so the backend has to
    // catch this one and hand its text to UnhandledError.
    f.cmdCancel.Click = [] { throw std::runtime_error("Error 5: Invalid procedure call or argument"); };
    f.Show();
    QTest::mouseClick(backend.WidgetOf(f.cmdCancel), Qt::LeftButton);
    EXPECT_EQ(reported, "Error 5: Invalid procedure call or argument");
    f.Unload();
}

TEST_F(QtBackendTest, CloseBoxRunsQueryUnloadWhichMayRefuse) {
    struct frmAsk : ui::Form {
        bool refuse = true;
        int asked = 0;
        frmAsk() : ui::Form("frmAsk") {}
        void Form_QueryUnload(bool& Cancel, int UnloadMode) override {
            ++asked;
            // Refuses only a close that comes from the window's own close box; an unload for
            // another reason goes through even while refuse is set.
            Cancel = refuse && UnloadMode == ui::vbFormControlMenu;
        }
    } f;
    f.Show();
    // close() takes the same path as the user's close box. The form refuses, so it must still be
    // loaded afterwards.
    backend.WindowOf(f)->close();
    EXPECT_EQ(f.asked, 1);
    EXPECT_TRUE(f.Loaded());
    f.refuse = false;
    backend.WindowOf(f)->close();
    // The second close has already unloaded the form, so the test needs no Unload at the end.
    EXPECT_FALSE(f.Loaded());
}

// A hidden form's 1 ms timer (the part list's background load) must not resynchronise every
// visible window on each tick: the tick's own form follows at once, the others within a frame.
TEST_F(QtBackendTest, AHiddenFormsTimerTickLeavesTheOtherWindowsToTheNextFrame) {
    struct frmShown : ui::Form {
        ui::Label lblState{this, "lblState"};
        frmShown() : ui::Form("frmShown") {
            lblState.Caption = "before";
            lblState.Move(120, 120, 3000, 255);
        }
    } shown;
    struct frmLoading : ui::Form {
        ui::Label lblCount{this, "lblCount"};
        ui::Timer tmrRead{this, "tmrRead"};
        frmLoading() : ui::Form("frmLoading") { lblCount.Move(120, 120, 3000, 255); }
    } loading;
    shown.Show();
    // Loaded but not shown: its widgets exist and its timer runs while no window of it is visible.
    loading.Load();
    auto* other = qobject_cast<QLabel*>(backend.WidgetOf(shown.lblState));
    auto* own = qobject_cast<QLabel*>(backend.WidgetOf(loading.lblCount));
    ASSERT_TRUE(other && own);
    std::string otherAfterTick, ownAfterTick;
    bool looked = false;
    loading.tmrRead.Tick = [&] {
        // Stops the timer at its first tick, so no later tick can bring the other window up to
        // date before it is looked at.
        loading.tmrRead.SetEnabled(false);
        loading.lblCount.Caption = "500 parts";
        shown.lblState.Caption = "loaded";
        // Runs once the tick and the backend's work after it are done.
        QTimer::singleShot(0, [&] {
            otherAfterTick = other->text().toStdString();
            ownAfterTick = own->text().toStdString();
            looked = true;
        });
    };
    loading.tmrRead.SetInterval(1);
    loading.tmrRead.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return looked; }, 5000));
    // The two labels together show the rule: the ticking form's own label has followed already,
    // while the other window still shows its old text.
    EXPECT_EQ(ownAfterTick, "500 parts");
    EXPECT_EQ(otherAfterTick, "before");
    // Waits without calling SyncAll, so the backend must catch up with the other window by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return other->text() == "loaded"; }, 1000));
    loading.Unload();
    shown.Unload();
}

TEST(QtMsgBox, ButtonSetsIconsAndDefaults) {
    using B = QMessageBox;
    // One VB button value and what it should give. An esc of 0 means that Escape has no button, as
    // with Abort/Retry/Ignore and Yes/No, which have no Cancel.
    struct Case { int buttons; int set; int def; int esc; int icon; };
    // The value is a sum of button set, icon and default. For example, Yes/No/Cancel with the
    // question icon and the third default button gives the Question icon, with Cancel as default
    // and as Escape button.
    const Case cases[] = {
        {ui::vbOKOnly, B::Ok, B::Ok, B::Ok, B::NoIcon},
        {ui::vbOKCancel + ui::vbExclamation, B::Ok | B::Cancel, B::Ok, B::Cancel, B::Warning},
        {ui::vbAbortRetryIgnore + ui::vbCritical + ui::vbDefaultButton2, B::Abort | B::Retry | B::Ignore, B::Retry, 0, B::Critical},
        {ui::vbYesNoCancel + ui::vbQuestion + ui::vbDefaultButton3, B::Yes | B::No | B::Cancel, B::Cancel, B::Cancel, B::Question},
        {ui::vbYesNo + ui::vbInformation + ui::vbDefaultButton2, B::Yes | B::No, B::No, 0, B::Information},
        {ui::vbRetryCancel, B::Retry | B::Cancel, B::Retry, B::Cancel, B::NoIcon},
        {ui::vbYesNo + ui::vbDefaultButton4, B::Yes | B::No, B::Yes, 0, B::NoIcon}, // past the last: the first
    };
    for (const Case& c : cases) {
        qt::MsgBoxShape s = qt::MsgBoxShapeOf(c.buttons);
        // The VB value is printed on failure to tell which row of the table went wrong.
        EXPECT_EQ(s.Buttons, c.set) << c.buttons;
        EXPECT_EQ(s.DefaultButton, c.def) << c.buttons;
        EXPECT_EQ(s.EscapeButton, c.esc) << c.buttons;
        EXPECT_EQ(s.Icon, c.icon) << c.buttons;
    }
    EXPECT_EQ(qt::MsgBoxResult(B::Yes), ui::vbYes);
    EXPECT_EQ(qt::MsgBoxResult(B::No), ui::vbNo);
    EXPECT_EQ(qt::MsgBoxResult(B::Ignore), ui::vbIgnore);
}

TEST(QtKeys, QtKeysBecomeVisualBasicKeyCodes) {
    // An ascii of -1 stands for a key that types no character, such as F9 or Delete.
    struct Case { int key; int mods; QString text; int code; int shift; int ascii; };
    // The code names the key and ascii the character: Shift with ! gives the code of the 1 key but
    // the character !. The keypad's 5 has code 101 although it types an ordinary 5, and Backtab
    // comes back as Tab with Shift.
    const Case cases[] = {
        {Qt::Key_A, 0, "a", 65, 0, 'a'},
        {Qt::Key_A, Qt::ShiftModifier, "A", 65, ui::vbShiftMask, 'A'},
        {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, "", 65, ui::vbCtrlMask | ui::vbAltMask, -1},
        {Qt::Key_Exclam, Qt::ShiftModifier, "!", '1', ui::vbShiftMask, '!'},
        {Qt::Key_Period, 0, ".", 190, 0, '.'},
        {Qt::Key_5, Qt::KeypadModifier, "5", 101, 0, '5'},
        {Qt::Key_F9, 0, "", ui::vbKeyF9, 0, -1},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", ui::vbKeyTab, ui::vbShiftMask, -1},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", ui::vbKeyReturn, 0, '\r'},
        {Qt::Key_Delete, 0, "", ui::vbKeyDelete, 0, -1},
        {Qt::Key_unknown, 0, QString::fromUtf8("\u00E9"), 231, 0, 0xE9},
    };
    for (const Case& c : cases) {
        qt::VbKey k = qt::VbKeyOf(c.key, c.mods, c.text);
        if (c.code) {
            EXPECT_EQ(k.KeyCode, c.code) << c.key;
        }
        EXPECT_EQ(k.Shift, c.shift) << c.key;
        EXPECT_EQ(k.Ascii, c.ascii) << c.key;
    }
}

TEST(QtText, EveryWindows1252ByteSurvivesTheRoundTrip) {
    std::string all;
    // Starts at byte 0, so the text must be carried by its length and not as a zero-terminated
    // string.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    QString q = qt::FromCp1252(all);
    // One character per byte; an ASSERT, because the lines below index into the result.
    ASSERT_EQ(q.size(), 256);
    EXPECT_EQ(q[0x80], QChar(0x20AC));
    EXPECT_EQ(q[0x93], QChar(0x201C));
    EXPECT_EQ(q[0xE9], QChar(0x00E9));
    // This includes the few byte values for which Windows-1252 defines no character; they must
    // come back unchanged too.
    EXPECT_EQ(qt::ToCp1252(q), all);
    // The emoji takes two UTF-16 units in a QString but must still give a single question mark.
    EXPECT_EQ(qt::ToCp1252(QString::fromUtf8("a\u4E2Db\U0001F600c")), "a?b?c"); // one '?' per character
}

TEST(QtText, FontsResolveToTheirMetricTwins) {
    // QFontInfo names the font really found, so the Liberation fonts must be available to the
    // test. They have the widths of Courier New and Arial, which keeps text the same length.
    EXPECT_EQ(QFontInfo(qt::WindowFont(ui::Font{"Courier New", 10})).family(), QString("Liberation Mono"));
    EXPECT_EQ(QFontInfo(qt::WindowFont(ui::Font{"Arial", 10})).family(), QString("Liberation Sans"));
    EXPECT_EQ(qt::WindowFontFamily("MS Sans Serif"), QString("Liberation Sans"));
    EXPECT_EQ(qt::PrintFontFamily("Courier New"), QString("Liberation Mono"));
    EXPECT_EQ(qt::PrintFontFamily("MS Sans Serif"), QString("Liberation Sans"));
}

TEST(QtText, DateSerialsAndColours) {
    EXPECT_EQ(qt::SerialToDateTime(0).date(), QDate(1899, 12, 30));
    // The whole part counts days and the fraction is the part of the day gone by, so .5 is noon.
    EXPECT_EQ(qt::SerialToDateTime(45000.5), QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
    EXPECT_DOUBLE_EQ(qt::DateTimeToSerial(QDateTime(QDate(2023, 3, 15), QTime(12, 0))), 45000.5);
    // For a negative serial the fraction still runs forward from midnight: -1 is 29 December 1899
    // and .25 makes it 6:00. Plain subtraction of 1.25 days would give 18:00 on the 28th.
    EXPECT_EQ(qt::SerialToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    QPalette p;
    EXPECT_EQ(qt::ToQColor(ui::RGB(255, 128, 0), p), QColor(255, 128, 0));
    // System colours have no fixed RGB value here; they are looked up in the palette that is
    // passed in.
    EXPECT_EQ(qt::ToQColor(ui::vbWindowBackground, p), p.color(QPalette::Base));
    EXPECT_EQ(qt::ToQColor(ui::vbButtonFace, p), p.color(QPalette::Button));
}

} // namespace
