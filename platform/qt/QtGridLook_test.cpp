// platform/qt/QtGridLook_test.cpp -- what a data grid's header, scroll bar and cells look like
// where the backend draws them its own way: the same pixels as the desktop's style draws.
#include "platform/qt/QtBackend.h"

#include "platform/data/Recordset.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QStyleFactory>
#include <QTableView>
#include <QToolTip>
#include <QElapsedTimer>
#include <QHelpEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class QtGridLookTest : public testing::Test {
protected:
    void SetUp() override {
        ui::ResetApplication();
        auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
        ASSERT_NE(proxy, nullptr);
        desktop.reset(QStyleFactory::create(proxy->baseStyle()->name()));
        ASSERT_NE(desktop, nullptr);
    }
    void TearDown() override {
        QApplication::processEvents();
        ui::ResetApplication();
    }
    QTableView* ViewOf(ui::DataGrid& g) { return qobject_cast<QTableView*>(backend.WidgetOf(g)); }
    // The widget as the backend draws it, and as the desktop's style draws it.
    QImage Drawn(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage DrawnByTheDesktop(QWidget* w) {
        w->setStyle(desktop.get());
        QImage shot = Drawn(w);
        w->setStyle(nullptr);
        return shot;
    }
    qt::QtBackend backend;
    std::unique_ptr<QStyle> desktop;
};

// A grid of one text column, a row for each text.
class frmLook : public ui::Form {
public:
    data::Recordset rs;
    ui::DataGrid grdLook{this, "grdLook"};
    explicit frmLook(const std::vector<std::string>& texts, int height = 2400) : Form("frmLook") {
        SetScaleWidth(6000);
        SetScaleHeight(6000);
        rs.AppendField("Text", data::FieldType::Text, 60);
        rs.Open();
        for (const std::string& t : texts) {
            rs.AddNew();
            rs["Text"] = data::Value(t);
            rs.Update();
        }
        rs.MoveFirst();
        grdLook.Move(0, 0, 5000, height);
        grdLook.SetDataSource(&rs);
    }
};

// How many pixels of two pictures differ; -1 when their sizes do.
int PixelsApart(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) apart += a.pixel(x, y) != b.pixel(x, y);
    return apart;
}

std::vector<std::string> Numbered(int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back("Row " + std::to_string(i + 1));
    return texts;
}

// A header is drawn from the style's cache where a grid of the same colours drew it first:
// each grid's header is what the style draws for it, and a grid of other colours has its own.
TEST_F(QtGridLookTest, EveryGridsHeaderIsDrawnAsTheDesktopDrawsItForItsColours) {
    std::vector<std::unique_ptr<frmLook>> forms;
    std::vector<QImage> headers;
    for (bool ownColours : {false, false, true}) {
        auto f = std::make_unique<frmLook>(Numbered(3));
        f->grdLook.Columns(0).Caption = "Customer";
        if (ownColours) f->grdLook.BackColor = 0x00C0E0FF;
        f->Show();
        backend.SyncAll();
        QHeaderView* header = ViewOf(f->grdLook)->horizontalHeader();
        SCOPED_TRACE("grid " + std::to_string(forms.size() + 1));
        headers.push_back(Drawn(header));
        EXPECT_EQ(PixelsApart(headers.back(), DrawnByTheDesktop(header)), 0);
        forms.push_back(std::move(f));
    }
    EXPECT_EQ(PixelsApart(headers[0], headers[1]), 0);
    EXPECT_GT(PixelsApart(headers[0], headers[2]), 0);
    for (auto& f : forms) f->Unload();
}

// A tall vertical bar is drawn a band at a time, its handle and arrows once where they are
// short: whatever the handle's length and place, the bar is the desktop style's.
TEST_F(QtGridLookTest, ATallScrollBarIsDrawnAsTheDesktopDrawsItWhereverItsHandle) {
    struct Case {
        const char* what;
        int rows;
        int firstRow;   // -1: the last page
    };
    const std::vector<Case> cases = {
        {"a short handle at the top", 1000, 0},
        {"a short handle in the middle", 1000, 500},
        {"a short handle at the end", 1000, -1},
        {"a handle as long as most of the bar", 24, 0},
        {"a long handle at the end", 24, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmLook f(Numbered(c.rows), 4800);
        f.Show();
        backend.SyncAll();
        QScrollBar* bar = ViewOf(f.grdLook)->verticalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        ASSERT_GT(bar->height(), 128); // more than two bands
        f.grdLook.SetFirstRow(c.firstRow < 0 ? bar->maximum() : c.firstRow);
        backend.SyncAll();
        EXPECT_EQ(PixelsApart(Drawn(bar), DrawnByTheDesktop(bar)), 0);
        f.Unload();
    }
}

// A tall bar's groove is kept from the last bar of the same look: each bar of one height is
// the desktop style's for its colours and state, and one of other colours has its own groove.
TEST_F(QtGridLookTest, EveryTallScrollBarIsDrawnAsTheDesktopDrawsItForItsColoursAndState) {
    struct Case {
        const char* what;
        unsigned long backColor;   // 0: the window's own
        bool enabled;
    };
    const std::vector<Case> cases = {
        {"the window's colours", 0, true},
        {"the same again", 0, true},
        {"colours of its own", 0x00C0E0FF, true},
        {"disabled", 0, false},
        {"the window's colours once more", 0, true},
    };
    std::vector<QImage> bars;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmLook f(Numbered(1000), 4800);
        if (c.backColor) f.grdLook.BackColor = c.backColor;
        f.grdLook.Enabled = c.enabled;
        f.Show();
        backend.SyncAll();
        QScrollBar* bar = ViewOf(f.grdLook)->verticalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        ASSERT_GT(bar->height(), 128);
        bars.push_back(Drawn(bar));
        EXPECT_EQ(PixelsApart(bars.back(), DrawnByTheDesktop(bar)), 0);
        f.Unload();
    }
    EXPECT_EQ(PixelsApart(bars[0], bars[1]), 0);
    EXPECT_GT(PixelsApart(bars[0], bars[2]), 0);
    EXPECT_EQ(PixelsApart(bars[0], bars[4]), 0);
}

// A cell's text is cut at the cell's margins, whichever letter it starts with, whichever way
// it leans and whichever side it keeps to: nothing of it shows in the margins, and it shows.
TEST_F(QtGridLookTest, ACellsTextNeverShowsInTheCellsMargins) {
    const std::vector<std::string> texts = {
        "",  // the current row, drawn chosen
        "j", "jam", "\x83" "lorin", "(j)", "Vehicle", "_x", "/", "\xC5", "1", "W", "f",
        "Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww", "jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj",
    };
    struct Look {
        const char* what;
        bool italic;
        float size;
        int alignment;
    };
    const std::vector<Look> looks = {
        {"upright, kept left", false, 0, ui::vbLeftJustify},
        {"leaning, kept left", true, 0, ui::vbLeftJustify},
        {"leaning and large, kept left", true, 14, ui::vbLeftJustify},
        {"leaning, kept right", true, 0, ui::vbRightJustify},
        {"leaning, centred", true, 0, ui::vbCenter},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.what);
        frmLook f(texts, 5400);
        f.grdLook.Font.Italic = look.italic;
        if (look.size > 0) f.grdLook.Font.Size = look.size;
        f.grdLook.Columns(0).Width = 1200;
        f.grdLook.Columns(0).Alignment = look.alignment;
        f.Show();
        backend.SyncAll();
        QTableView* t = ViewOf(f.grdLook);
        ASSERT_GE(t->model()->rowCount(), static_cast<int>(texts.size()));
        const QImage shot = Drawn(t->viewport());
        const int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
        for (int row = 1; row < static_cast<int>(texts.size()); ++row) {
            SCOPED_TRACE("\"" + texts[row] + "\"");
            const QRect cell = t->visualRect(t->model()->index(row, 0));
            const QRgb background = shot.pixel(cell.left(), cell.top());
            int inked = 0, inMargins = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const bool inMargin = x < cell.left() + margin || x > cell.right() - margin;
                    if (shot.pixel(x, y) == background) continue;
                    ++(inMargin ? inMargins : inked);
                }
            }
            EXPECT_EQ(inMargins, 0);
            EXPECT_GT(inked, 0);
        }
        f.Unload();
    }
}

// A row's panel under a cell, which the backend's style skips where the desktop's draws
// nothing: in every state a grid's cell can be in, the same pixels as the desktop's style.
TEST_F(QtGridLookTest, ARowsPanelIsDrawnAsTheDesktopDrawsItInEveryState) {
    frmLook f(Numbered(3));
    f.Show();
    backend.SyncAll();
    QTableView* t = ViewOf(f.grdLook);
    struct Case {
        const char* what;
        QStyle::State state;
        bool alternate;
    };
    const QStyle::State on = QStyle::State_Enabled | QStyle::State_Active;
    const std::vector<Case> cases = {
        {"plain", on, false},
        {"chosen", on | QStyle::State_Selected, false},
        {"alternate", on, true},
        {"chosen and alternate", on | QStyle::State_Selected, true},
        {"chosen, window inactive", QStyle::State_Enabled | QStyle::State_Selected, false},
        {"disabled alternate", QStyle::State_None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStyleOptionViewItem o;
        o.initFrom(t);
        o.rect = QRect(2, 2, 60, 16);
        o.state = c.state;
        if (c.alternate) o.features |= QStyleOptionViewItem::Alternate;
        auto drawn = [&](const QStyle* style) {
            QImage image(64, 20, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            style->drawPrimitive(QStyle::PE_PanelItemViewRow, &o, &p, t);
            p.end();
            return image;
        };
        EXPECT_EQ(PixelsApart(drawn(t->style()), drawn(desktop.get())), 0);
    }
    f.Unload();
}

} // namespace

namespace {

// A column that gave up width ends a name too long for it in an ellipsis, drawn as the same
// text shortened would be, and shows it whole in the cell's tip; a name that fits is drawn
// and tipped as in any column.
TEST_F(QtGridLookTest, AColumnThatGaveUpWidthEndsALongNameInAnEllipsisWithTheNameInItsTip) {
    const std::string name = "DE LA CRUZ WHITFIELD,MARY ELIZABETH";
    auto shown = [&](const std::vector<std::string>& texts, bool cut, QString* tip) {
        frmLook f(texts);
        f.grdLook.Columns(0).Width = 1500;
        f.grdLook.Columns(0).Cut = cut;
        f.Show();
        backend.SyncAll();
        QTableView* t = ViewOf(f.grdLook);
        const QRect cell = t->visualRect(t->model()->index(1, 0));
        const QImage shot = Drawn(t->viewport()).copy(cell);
        if (tip) {
            // A tip hides a moment after it is told to.
            QToolTip::hideText();
            QElapsedTimer waited;
            waited.start();
            while (QToolTip::isVisible() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
            QHelpEvent e(QEvent::ToolTip, cell.center(), t->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(t->viewport(), &e);
            *tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        }
        f.Unload();
        return shot;
    };
    QString tip;
    const QImage cut = shown({"", name}, true, &tip);
    EXPECT_EQ(tip.toStdString(), name);
    // The same text shortened as the cell's room allows.
    frmLook measure({"", name});
    measure.grdLook.Columns(0).Width = 1500;
    measure.Show();
    backend.SyncAll();
    QTableView* t = ViewOf(measure.grdLook);
    const QRect cell = t->visualRect(t->model()->index(1, 0));
    const int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    const QString shortened = t->fontMetrics().elidedText(QString::fromStdString(name), Qt::ElideRight, cell.width() - 2 * margin);
    measure.Unload();
    ASSERT_TRUE(shortened.endsWith(QChar(0x2026)));
    // (The ellipsis is one character of the windows' code page.)
    EXPECT_EQ(PixelsApart(cut, shown({"", shortened.chopped(1).toStdString() + "\x85"}, false, nullptr)), 0);
    // Cut without the column's word: the text ends under the cell's edge, as ever.
    EXPECT_GT(PixelsApart(cut, shown({"", name}, false, nullptr)), 0);
    // A name that fits: drawn as anywhere, and no tip.
    EXPECT_EQ(PixelsApart(shown({"", "ADAMS,LEE"}, true, &tip), shown({"", "ADAMS,LEE"}, false, nullptr)), 0);
    EXPECT_EQ(tip.toStdString(), "");
}

} // namespace
