// platform/qt/QtCutText_test.cpp -- a box or a label narrower than its text ends it in an
// ellipsis on the screen and shows it whole in its tip; one that fits is drawn as ever, tipless.
#include "platform/qt/QtBackend.h"

#include "platform/qt/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>

namespace {

class frmCut : public ui::Form {
public:
    ui::CommandButton cmdOK{this, "cmdOK"}; // holds the focus away from the box
    ui::TextBox txtName{this, "txtName"};
    ui::Label lblName{this, "lblName"};
    frmCut() : Form("frmCut") {
        SetScaleWidth(6000);
        SetScaleHeight(3000);
        cmdOK.Caption = "OK";
        cmdOK.Click = [] {};
        cmdOK.Move(120, 2200, 1200, 375);
        txtName.Move(120, 120, 2400, 315);
        lblName.Move(120, 600, 2400, 255);
    }
};

class QtCutTextTest : public testing::Test {
protected:
    void SetUp() override { ui::ResetApplication(); }
    void TearDown() override {
        QApplication::processEvents();
        ui::ResetApplication();
    }
    qt::QtBackend backend;
};

QImage Drawn(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

enum class Kind { Box, Label };

// The control of `kind` showing `text`: its picture and its tip.
struct Shown {
    QImage picture;
    std::string tip;
};

Shown Show(qt::QtBackend& backend, Kind kind, const std::string& text, bool locked = false, const std::string& ownTip = "",
           int alignment = ui::vbLeftJustify, int lines = 1) {
    frmCut f;
    f.lblName.Height = 255 * lines;
    f.txtName.Alignment = f.lblName.Alignment = alignment;
    ui::Control& c = kind == Kind::Box ? static_cast<ui::Control&>(f.txtName) : f.lblName;
    if (kind == Kind::Box) f.txtName.SetText(text), f.txtName.Locked = locked;
    else f.lblName.Caption = text;
    c.ToolTipText = ownTip;
    f.Show();
    backend.SyncAll();
    QWidget* w = backend.WidgetOf(c);
    Shown s{Drawn(w), {}};
    // A tip hides a moment after it is told to.
    QToolTip::hideText();
    QElapsedTimer waited;
    waited.start();
    while (QToolTip::isVisible() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    const QPoint at = w->rect().center();
    QHelpEvent e(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
    s.tip = QToolTip::isVisible() ? qt::ToCp1252(QToolTip::text()) : std::string();
    f.Unload();
    return s;
}

// The start of `text` that the picture `cut` shows with an ellipsis after it, drawn as the
// control draws that shorter text where it fits: the longest start that fits with the
// ellipsis (a text that fits has no tip). Empty when the picture is another.
std::string EllipsisDrawing(qt::QtBackend& backend, Kind kind, const std::string& text, const QImage& cut, bool locked,
                            int alignment, int lines) {
    for (size_t k = text.size(); k-- > 1;) {
        const Shown shorter = Show(backend, kind, text.substr(0, k) + "\x85", locked, "", alignment, lines);
        if (!shorter.tip.empty()) continue;
        return shorter.picture == cut ? text.substr(0, k) : std::string();
    }
    return {};
}

TEST_F(QtCutTextTest, ATextWiderThanItsControlEndsInAnEllipsisAndShowsWholeInTheTip) {
    const std::string name = "DE LA CRUZ WHITFIELD,MARY ELIZABETH", word = "WHITFIELDMACPHERSONBARRINGTON";
    const struct {
        const char* what;
        Kind kind;
        std::string text;
        bool locked;
        int alignment;
        int lines = 1;
    } cases[] = {
        {"a box the clerk types in", Kind::Box, name, false, ui::vbLeftJustify},
        {"a locked box", Kind::Box, name, true, ui::vbLeftJustify},
        {"a box aligned right", Kind::Box, name, true, ui::vbRightJustify},
        {"a label of one line", Kind::Label, name, false, ui::vbLeftJustify},
        {"a label with one long word", Kind::Label, word, false, ui::vbLeftJustify},
        {"a label aligned right", Kind::Label, name, false, ui::vbRightJustify},
        {"a label of two lines", Kind::Label, name + " " + name, false, ui::vbLeftJustify, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Shown cut = Show(backend, c.kind, c.text, c.locked, "", c.alignment, c.lines);
        EXPECT_EQ(cut.tip, c.text);
        const std::string shortened = EllipsisDrawing(backend, c.kind, c.text, cut.picture, c.locked, c.alignment, c.lines);
        EXPECT_FALSE(shortened.empty()) << "drawn as no start of the text with an ellipsis";
        // Cut where the control ends, not at the text's last letters.
        EXPECT_GT(shortened.size(), 4u);
        EXPECT_LT(shortened.size() + 4, c.text.size());
    }
}

TEST_F(QtCutTextTest, ATextThatFitsIsDrawnAsEverWithoutATip) {
    for (Kind kind : {Kind::Box, Kind::Label}) {
        SCOPED_TRACE(kind == Kind::Box ? "box" : "label");
        const Shown fits = Show(backend, kind, "ADAMS,LEE");
        EXPECT_EQ(fits.tip, "");
        // The control's own tip stands before the whole text's.
        EXPECT_EQ(Show(backend, kind, "DE LA CRUZ WHITFIELD,MARY ELIZABETH", false, "Customer's name").tip, "Customer's name");
    }
}

// The box the operator types in shows the text itself, where the caret is, not the ellipsis.
TEST_F(QtCutTextTest, WithTheFocusABoxShowsItsTextAsTyped) {
    const std::string name = "DE LA CRUZ WHITFIELD,MARY ELIZABETH";
    frmCut f;
    f.txtName.SetText(name);
    f.Show();
    backend.SyncAll();
    QWidget* w = backend.WidgetOf(f.txtName);
    const QImage unfocused = Drawn(w);
    f.txtName.SetFocus();
    backend.SyncAll();
    QApplication::processEvents();
    ASSERT_TRUE(w->hasFocus());
    // The caret stands at the end, so the box shows the name's end: no longer its start.
    f.txtName.SetSelStart(static_cast<int>(name.size()));
    backend.SyncAll();
    const QImage focused = Drawn(w);
    EXPECT_NE(focused, unfocused);
    f.Unload();
}

// A list's column narrower than a name ends it in an ellipsis, as the view draws it, and
// shows it whole in the cell's tip; a cell that fits has none.
TEST_F(QtCutTextTest, AListColumnNarrowerThanANameShowsItWholeInTheCellsTip) {
    const std::string name = "DE LA CRUZ WHITFIELD,MARY ELIZABETH";
    ui::Form f("frmCutList");
    ui::ListView lvwNames(&f, "lvwNames");
    f.SetScaleWidth(6000);
    f.SetScaleHeight(3000);
    lvwNames.Move(120, 120, 5000, 2000);
    lvwNames.AddColumn("Name", 1500);
    lvwNames.AddColumn("Code", 1500);
    lvwNames.AddItem(name).SetSubItem(1, "ADAMS");
    f.Show();
    backend.SyncAll();
    auto* view = qobject_cast<QAbstractItemView*>(backend.WidgetOf(lvwNames));
    ASSERT_NE(view, nullptr);
    auto tipAt = [&](int column) {
        QToolTip::hideText();
        QElapsedTimer waited;
        waited.start();
        while (QToolTip::isVisible() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QPoint at = view->visualRect(view->model()->index(0, column)).center();
        QHelpEvent e(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &e);
        return QToolTip::isVisible() ? qt::ToCp1252(QToolTip::text()) : std::string();
    };
    EXPECT_EQ(tipAt(0), name);
    EXPECT_EQ(tipAt(1), "");
    f.Unload();
}

} // namespace
