// platform/qt/SyncGrids.cpp -- data grids and flex grids, model to widgets.
#include "platform/qt/GridView.h"
#include "platform/qt/Internal.h"
#include "platform/qt/Models.h"
#include "platform/qt/PlainRuns.h"
#include "platform/qt/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QToolTip>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <tuple>

namespace qt {

namespace {

// The style draws a cell's background, selection and focus frame, and its text goes to the
// painter on one line, cut at the cell's edge as the grids of the original desktop cut a
// long value: the stock delegate lays every text out twice, most of a grid's first paint.
// The cell draws its own piece of the grid's lines, the view leaving them to it: the view
// strokes each column's line down the whole grid with its pen, a line at a time, pixel by
// pixel, where a cell fills its piece as a rectangle.
class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(QTableView* view) : QStyledItemDelegate(view) { view->setGridStyle(Qt::NoPen); }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // A grid's cell has a text and an alignment, nothing else: the stock initStyleOption
        // asks the model for every role there is.
        const QVariant shown = index.data(Qt::DisplayRole);
        const QString text = shown.toString();
        Qt::Alignment alignment = option.displayAlignment;
        if (const QVariant align = index.data(Qt::TextAlignmentRole); align.isValid()) alignment = align.value<Qt::Alignment>();
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        const auto* view = qobject_cast<const QTableView*>(w);
        if (view && view->showGrid()) {
            // Where the view would draw them: the column's line right of the cell (down to
            // the row's line), the row's line below it.
            const QColor line = GridLineColor(*view);
            p->fillRect(QRect(option.rect.right() + 1, option.rect.top(), 1, option.rect.height() + 1), line);
            p->fillRect(QRect(option.rect.left(), option.rect.bottom() + 1, option.rect.width(), 1), line);
        }
        // A plain cell shows the view's own background: only a chosen or current one, or one
        // with a colour of its own, needs the style.
        const bool plain = !(option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) &&
                           option.backgroundBrush.style() == Qt::NoBrush &&
                           !(option.features & QStyleOptionViewItem::Alternate);
        if (!plain) {
            QStyleOptionViewItem opt = option;
            opt.index = index;
            if (shown.isValid()) opt.features |= QStyleOptionViewItem::HasDisplay;
            opt.displayAlignment = alignment;
            style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        }
        if (text.isEmpty()) return;
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const QRect r = option.rect.adjusted(margin, 0, -margin, 0);
        QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) group = QPalette::Inactive;
        const bool ownFont = p->font() != option.font;
        if (ownFont) {
            p->save();
            p->setFont(option.font);
        }
        // Straight onto the base line: a text laid out in a rectangle costs a line layout.
        const QFontMetrics& fm = option.fontMetrics;
        QGlyphRun run;
        int width = 0;
        const PlainRuns* runs = Plain(*p, view);
        const bool set = runs && runs->Set(text, run, width);
        int x = r.left();
        if (alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
            const int room = r.width() - (set ? width : fm.horizontalAdvance(text));
            x += alignment & Qt::AlignRight ? room : room / 2;
        }
        const QPoint base(x, r.top() + (r.height() - fm.height()) / 2 + fm.ascent());
        // A column that gave up width ends a text too long for it in an ellipsis; its tip
        // shows it whole.
        if ((set ? width : fm.horizontalAdvance(text)) > r.width() && index.data(CutColumnRole).toBool()) {
            const QString shortened = fm.elidedText(text, Qt::ElideRight, r.width());
            p->save();
            p->setPen(option.palette.color(group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
            p->setClipRect(r, Qt::IntersectClip);
            const int left = alignment & Qt::AlignRight ? r.right() + 1 - fm.horizontalAdvance(shortened) : r.left();
            p->drawText(QPoint(left, base.y()), shortened);
            p->restore();
            if (ownFont) p->restore();
            return;
        }
        // A text whose ink lies inside the cell's room is cut by nothing: it goes to the
        // painter as it is, only the pen changed and put back.
        const std::optional<QRect> ink = set && !ownFont ? runs->Ink(text) : std::nullopt;
        const bool cut = !ink || !(ink->isEmpty() || r.contains(ink->translated(base)));
        if (cut && !ownFont) p->save();
        const QPen kept = cut ? QPen() : p->pen();
        p->setPen(option.palette.color(group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        if (cut) p->setClipRect(TextClip(r, x, text, fm), Qt::IntersectClip);
        if (set) p->drawGlyphRun(base, run);
        else p->drawText(base, text);
        if (cut) p->restore();
        else p->setPen(kept);
    }

    // A text the cell cuts shows whole in its tip.
    bool helpEvent(QHelpEvent* e, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (e->type() != QEvent::ToolTip || !index.isValid()) return QStyledItemDelegate::helpEvent(e, view, option, index);
        const QString text = index.data(Qt::DisplayRole).toString().trimmed();
        const QStyle* style = view ? view->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        if (!text.isEmpty() && option.fontMetrics.horizontalAdvance(text) > option.rect.width() - 2 * margin) {
            QToolTip::showText(e->globalPos(), text, view, option.rect);
            return true;
        }
        QToolTip::hideText();
        e->ignore();
        return true;
    }

private:
    // The raster engine blits a glyph the quick way only when it lies wholly inside the
    // clip, and sets the clip up line by line down the whole window the first time one does
    // not: a text starting on the clip's left edge took that way in every cell. Where the
    // first letter leaves no ink left of its origin the clip starts a pixel further left,
    // which cuts nothing the cell's own clip would not.
    static QRect TextClip(const QRect& r, int x, const QString& text, const QFontMetrics& fm) {
        const QChar first = text.at(0);
        if (first.isSurrogate() || first.category() <= QChar::Mark_Enclosing || x + fm.leftBearing(first) < r.left()) return r;
        return r.adjusted(-1, 0, 0, 0);
    }
    // The table that sets the cell's text as the painter would, where one can: the painter's
    // text goes left to right unscaled, on a device that measures as the view does (its own
    // viewport, in its window, always does).
    const PlainRuns* Plain(const QPainter& p, const QTableView* view) const {
        const QPaintDevice* device = p.device();
        if (!device || !view || p.layoutDirection() != Qt::LeftToRight || p.deviceTransform().type() > QTransform::TxTranslate)
            return nullptr;
        const auto dpi = std::make_pair(device->logicalDpiX(), device->logicalDpiY());
        if (device != view->viewport() && (dpi.first != view->logicalDpiX() || dpi.second != view->logicalDpiY())) return nullptr;
        if (!plainMade_ || plainDpi_ != dpi || !(plainFont_ == p.font())) {
            plainFont_ = p.font();
            plainDpi_ = dpi;
            plain_ = PlainRuns::For(plainFont_, *device);
            plainMade_ = true;
        }
        return plain_.get();
    }
    // The colour the view gives its grid, asked of the style again only when the palette or
    // the style changed.
    QColor GridLineColor(const QTableView& view) const {
        const QPalette& pal = view.palette();
        const auto key = std::make_tuple(pal.cacheKey(), pal.currentColorGroup(), view.style());
        if (key != lineKey_) {
            QStyleOption o;
            o.initFrom(&view);
            lineKey_ = key;
            line_ = QColor::fromRgba(static_cast<QRgb>(view.style()->styleHint(QStyle::SH_Table_GridLineColor, &o, &view)));
        }
        return line_;
    }
    mutable bool plainMade_ = false;
    mutable QFont plainFont_;
    mutable std::pair<int, int> plainDpi_;
    mutable std::shared_ptr<const PlainRuns> plain_;
    mutable std::tuple<qint64, QPalette::ColorGroup, const QStyle*> lineKey_{0, QPalette::NColorGroups, nullptr};
    mutable QColor line_;
};

// The rows' header of a grid, never shown. The stock header's size hint asks the model for the
// first and last hundred rows' header texts whenever the row count changed, and the view
// asks for it on every layout: a hidden header needs no room.
class HiddenRowHeader : public QHeaderView {
public:
    explicit HiddenRowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}
    QSize sizeHint() const override { return {0, 0}; }
};

} // namespace

QHeaderView* NewHiddenRowHeader(QWidget* view) {
    auto* header = new HiddenRowHeader(view);
    header->hide();
    return header;
}

QAbstractItemDelegate* NewGridCellDelegate(QTableView* view) { return new GridCellDelegate(view); }

void SyncDataGrid(ControlView& cv) {
    auto& g = static_cast<ui::DataGrid&>(*cv.c);
    auto* t = static_cast<GridView*>(cv.w);
    cv.model->Refresh();
    t->horizontalHeader()->setVisible(g.ColumnHeaders);
    std::vector<int> widths;
    for (int i = 0; i < g.ColumnCount(); ++i) widths.push_back(g.Columns(i).Visible ? TwipsToPixels(g.Columns(i).Width) : 0);
    if (widths != cv.widths) {
        cv.widths = widths;
        for (size_t i = 0; i < widths.size(); ++i) {
            t->setColumnHidden(static_cast<int>(i), widths[i] == 0);
            if (widths[i] > 0) t->setColumnWidth(static_cast<int>(i), widths[i]);
        }
    }
    // A row is never lower than its text: a grid whose font grew keeps its rows readable.
    int rh = std::max({1, TwipsToPixels(g.RowHeight), QFontMetrics(t->font()).height() + 2});
    // Only a changed row height is passed on: Qt resizes every row when it is set.
    if (t->property("quorlixRowHeight").toInt() != rh) {
        t->setProperty("quorlixRowHeight", rh);
        if (t->verticalHeader()->defaultSectionSize() != rh) t->verticalHeader()->setDefaultSectionSize(rh);
    }
    t->ShowFrom(g.FirstRow());
    long pos = g.RowCount() > 0 ? g.CurrentRecord() : -1;
    t->ShowChosen(g.SelectedRows(), pos >= 1 ? static_cast<int>(pos - 1) : -1, g.Col());
}

void SyncFlexGrid(ControlView& cv) {
    auto& g = static_cast<ui::FlexGrid&>(*cv.c);
    auto* t = static_cast<QTableView*>(cv.w);
    cv.model->Refresh();
    std::vector<int> widths, heights;
    for (int i = 0; i < g.Cols(); ++i) widths.push_back(TwipsToPixels(g.ColWidth(i)));
    for (int i = 0; i < g.Rows(); ++i) heights.push_back(TwipsToPixels(g.RowHeight(i)));
    if (widths != cv.widths) {
        cv.widths = widths;
        for (size_t i = 0; i < widths.size(); ++i) t->setColumnWidth(static_cast<int>(i), widths[i]);
    }
    if (heights != cv.heights) {
        cv.heights = heights;
        for (size_t i = 0; i < heights.size(); ++i) t->setRowHeight(static_cast<int>(i), heights[i]);
    }
    if (g.Rows() > 0 && g.Cols() > 0) {
        QModelIndex i = cv.model->index(g.Row(), g.Col());
        if (t->currentIndex() != i) t->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        if (t->verticalScrollBar()->value() != g.TopRow() && g.TopRow() > g.FixedRows) t->verticalScrollBar()->setValue(g.TopRow());
    }
}

} // namespace qt
