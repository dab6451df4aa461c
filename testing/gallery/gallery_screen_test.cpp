// testing/gallery/gallery_screen_test.cpp -- every window of the gallery on a screen of 1280
// by 1024 at each font size the settings offer: it fits the screen's available area, nothing
// of it stands cut off by its window or its frame, and every amount, quantity and total of a
// list is in view without scrolling sideways. Pictures in gallery-1280/<form>.png.
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QScreen>
#include <QString>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/qt/QtBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCheck.h"
#include "testing/gallery/GalleryRun.h"

namespace {

std::string Named(const ui::Control& c) {
    return c.Index >= 0 ? c.Name + "(" + std::to_string(c.Index) + ")" : c.Name;
}

std::string Text(const QVariant& v) { return v.toString().trimmed().toStdString(); }

// What of `w` the window shows: its rectangle in the window's coordinates, cut by every
// widget it stands in.
QRect ShownPart(const QWidget& w, const QWidget& window) {
    QRect shown(w.mapTo(&window, QPoint(0, 0)), w.size());
    for (const QWidget* p = w.parentWidget(); p && p != &window; p = p->parentWidget())
        shown &= QRect(p->mapTo(&window, QPoint(0, 0)), p->size());
    return shown & window.rect();
}

// An amount, a total or a rate: digits with a sign, thousands separators and a decimal point
// (a code, a date or a phone number is read elsewhere).
bool Amount(const std::string& text) {
    return ui::IsFigure(text) && text.find('.') != std::string::npos && text.find_first_of("/:()") == std::string::npos;
}

// A column of amounts or totals: every text it shows is one.
bool AmountColumn(const QAbstractItemModel& model, int column) {
    bool any = false;
    for (int row = 0; row < std::min(model.rowCount(), 200); ++row) {
        const std::string text = Text(model.data(model.index(row, column)));
        if (text.empty()) continue;
        if (!Amount(text)) return false;
        any = true;
    }
    return any;
}

// A column of a grid or list view out of view: its right edge past the viewport's.
void CheckColumns(const std::string& where, const QAbstractItemView& view, const QHeaderView& header,
                  std::vector<std::string>& problems) {
    const QAbstractItemModel* model = view.model();
    if (!model || header.isHidden()) return;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (header.isSectionHidden(column) || header.sectionSize(column) <= 0 || !AmountColumn(*model, column)) continue;
        const int right = header.sectionViewportPosition(column) + header.sectionSize(column);
        if (right > view.viewport()->width())
            problems.push_back(where + " column \"" + Text(model->headerData(column, Qt::Horizontal)) + "\" ends " +
                               std::to_string(right - view.viewport()->width()) + " px past the list's edge");
    }
}

// A line of a list box that ends in an amount past the list's edge.
void CheckLines(const std::string& where, const QListView& view, std::vector<std::string>& problems) {
    const QAbstractItemModel* model = view.model();
    if (!model) return;
    const QFontMetrics fm(view.font());
    for (int row = 0; row < std::min(model->rowCount(), 200); ++row) {
        const QString line = model->data(model->index(row, 0)).toString();
        const QString last = line.trimmed().section(' ', -1);
        if (!Amount(last.toStdString())) continue;
        const int right = fm.horizontalAdvance(line.left(line.lastIndexOf(last) + last.size())) +
                          2 * view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
        if (right > view.viewport()->width()) {
            problems.push_back(where + " line " + std::to_string(row + 1) + " ends in \"" + last.toStdString() + "\" " +
                               std::to_string(right - view.viewport()->width()) + " px past the list's edge");
            return;
        }
    }
}

// What of the window a clerk cannot see on the screen.
std::vector<std::string> OffScreen(const ui::Form& form, const QWidget& window, const qt::QtBackend& windows) {
    std::vector<std::string> problems;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int tpp = std::max(1, ui::Screen.TwipsPerPixelX());
    if (form.WindowState() == ui::vbNormal &&
        (form.Width() > area.width() * tpp || form.Height() > area.height() * tpp || window.width() > area.width() ||
         window.height() > area.height()))
        problems.push_back(std::to_string(form.Width() / tpp) + " by " + std::to_string(form.Height() / tpp) +
                           " px with its frame, the screen has " + std::to_string(area.width()) + " by " +
                           std::to_string(area.height()));
    for (const ui::Control* c : form.Controls()) {
        const QWidget* w = windows.WidgetOf(*c);
        if (!w || !w->isVisible() || w->size().isEmpty()) continue;
        const std::string where = Named(*c);
        QRect whole(w->mapTo(&window, QPoint(0, 0)), w->size());
        const QRect shown = ShownPart(*w, window);
        // An edge placed before its frame's (a frame hung over the window's top to hide its
        // border) is meant to be hidden.
        if (c->Left < 0) whole.setLeft(shown.left());
        if (c->Top < 0) whole.setTop(shown.top());
        if (shown != whole)
            problems.push_back(where + " is cut: " + std::to_string(whole.width()) + " by " +
                               std::to_string(whole.height()) + " px, " + std::to_string(shown.width()) + " by " +
                               std::to_string(shown.height()) + " shown");
        if (const auto* table = qobject_cast<const QTableView*>(w)) CheckColumns(where, *table, *table->horizontalHeader(), problems);
        else if (const auto* tree = qobject_cast<const QTreeView*>(w)) CheckColumns(where, *tree, *tree->header(), problems);
        else if (const auto* list = qobject_cast<const QListView*>(w)) CheckLines(where, *list, problems);
    }
    return problems;
}

class ScreenTest : public gallery::ShopTest {
protected:
    std::string Folder() const override { return "screen"; }
};

TEST_F(ScreenTest, EveryWindowFitsA1280By1024ScreenWithItsAmountsInView) {
    gallery::StartQt(1280, 1024);
    const std::filesystem::path out = std::filesystem::path(QUORLIX_BUILD_DIR) / "gallery-1280";
    std::filesystem::create_directories(out);
    gallery::Shop shop{common::DataDir};
    std::string problems;
    for (const gallery::Listed& entry : gallery::SortedEntries()) {
        for (int factor = 1; factor <= gallery::LargestFontFactor; ++factor) {
            const std::string picture = entry.Name + (factor == 1 ? "" : "-" + std::to_string(2 * factor + 6) + "pt");
            const bool scaled = gallery::ShowEntry(
                entry, shop, factor, picture, factor == 1, [&](ui::Form& form, QWidget& window, const qt::QtBackend& windows) {
                    for (const std::string& p : OffScreen(form, window, windows)) problems += picture + ": " + p + "\n";
                    // And every caption and value fits its control as the gallery checks it, a name
                    // that gave up width cut with an ellipsis.
                    for (const std::string& p : ui::CheckForm(form)) problems += picture + ": " + p + "\n";
                    window.grab().toImage().save(QString::fromStdString((out / (picture + ".png")).string()));
                });
            // An entry made at a size of its own, or a window that keeps its designed font,
            // is seen once.
            if (!scaled || entry.Name.ends_with("pt")) break;
        }
    }
    std::ofstream(out / "problems.txt", std::ios::binary) << problems;
    EXPECT_EQ(problems, "");
}

} // namespace
