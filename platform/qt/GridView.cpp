// platform/qt/GridView.cpp -- a data grid's table view over a window of its rows.
#include "platform/qt/GridView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>

#include <algorithm>

namespace qt {

int GridView::RowPixels() const { return std::max(1, verticalHeader()->defaultSectionSize()); }

int GridView::FullRows() const { return std::max(1, viewport()->height() / RowPixels()); }

void GridView::ShowFrom(int firstRow) {
    wanted_ = firstRow;
    Fit();
}

void GridView::ShowChosen(std::vector<int> chosen, int currentRow, int col) {
    const bool moved = currentRow != current_;
    chosen_ = std::move(chosen);
    current_ = currentRow;
    col_ = col;
    if (moved && currentRow >= 0 && isVisible()) BringIntoView(currentRow);
    remapping_ = true;
    Apply();
    remapping_ = false;
}

void GridView::Fit() {
    RecordsetModel* m = Window();
    if (!m || fitting_) return;
    fitting_ = true;
    const int full = FullRows();
    const int maxTop = std::max(0, m->Total() - full);
    const int top = std::clamp(wanted_, 0, maxTop);
    // Until the view is laid out its viewport's size means nothing: the window keeps what
    // the grid's height asked for, and the top what was asked.
    const int rh = RowPixels();
    int span = std::max(1, (viewport()->height() + rh - 1) / rh);
    if (!isVisible()) span = std::max(span, m->Span());
    else wanted_ = top;
    QScrollBar* bar = verticalScrollBar();
    const bool guard = barGuard_;
    barGuard_ = true;
    if (bar->minimum() != 0 || bar->maximum() != maxTop) bar->setRange(0, maxTop);
    if (bar->pageStep() != full) bar->setPageStep(full);
    if (bar->singleStep() != 1) bar->setSingleStep(1);
    if (bar->value() != top) bar->setValue(top);
    barGuard_ = guard;
    // The window's rows start at the top of the viewport; Qt set the header's offset from
    // the bar as if the model held every row.
    if (verticalHeader()->offset() != 0) verticalHeader()->setOffset(0);
    const int before = m->Top();
    if (top != before || span != m->Span()) {
        remapping_ = true;
        m->MoveWindow(top, span);
        Apply();
        remapping_ = false;
    }
    fitting_ = false;
    if (top != before && scrolled) scrolled(top);
}

void GridView::BringIntoView(int row) {
    RecordsetModel* m = Window();
    if (!m) return;
    const int full = FullRows(), top = m->Top();
    int to = top;
    if (row < top) to = row;
    else if (row >= top + full) to = row - full + 1;
    if (to == top) return;
    wanted_ = to;
    Fit();
}

void GridView::Apply() {
    RecordsetModel* m = Window();
    QItemSelectionModel* sm = selectionModel();
    if (!m || !sm) return;
    const int top = m->Top(), rows = m->rowCount(), cols = m->columnCount();
    auto shown = [&](int row) { return row >= top && row < top + rows; };
    const QModelIndex current = current_ >= 0 && cols > 0 && shown(current_) ? m->index(current_ - top, std::min(col_, cols - 1)) : QModelIndex();
    if (!chosen_.empty() && cols > 0) {
        // Rows chosen with Ctrl and Shift show whole; the current cell keeps the focus frame.
        std::vector<int> have, want;
        const QModelIndexList selected = sm->selectedIndexes();
        for (const QModelIndex& i : selected)
            if (i.column() == 0) have.push_back(i.row());
        for (int r : chosen_)
            if (shown(r)) want.push_back(r - top);
        std::sort(have.begin(), have.end());
        std::sort(want.begin(), want.end());
        if (have != want || selected.size() != static_cast<qsizetype>(want.size()) * cols) {
            QItemSelection sel;
            for (int r : want) sel.select(m->index(r, 0), m->index(r, cols - 1));
            sm->select(sel, QItemSelectionModel::ClearAndSelect);
        }
        if (current_ >= 0 && currentIndex() != current) sm->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    } else if (current.isValid()) {
        // More than the current cell shown chosen: rows chosen before were cleared.
        if (currentIndex() != current || sm->selectedIndexes().size() > 1)
            sm->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    } else if (currentIndex().isValid() || sm->hasSelection()) {
        // No current row, or it is scrolled out of the window.
        sm->clear();
    }
}

void GridView::updateGeometries() {
    const bool guard = barGuard_;
    barGuard_ = true;
    QTableView::updateGeometries();
    barGuard_ = guard;
    Fit();
}

void GridView::scrollContentsBy(int dx, int dy) {
    if (dx) QTableView::scrollContentsBy(dx, 0);
    // The rows never scroll inside the viewport: the window moves to the bar's row.
    if (dy && !barGuard_) {
        wanted_ = verticalScrollBar()->value();
        Fit();
    }
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || remapping_ || !Window()) return;
    const int row = GridRow(index.row());
    // Qt brings the column into view; what it does to the bar is undone, the window moves.
    QScrollBar* bar = verticalScrollBar();
    const int keep = bar->value();
    const bool guard = barGuard_;
    barGuard_ = true;
    QTableView::scrollTo(index, hint);
    if (bar->value() != keep) bar->setValue(keep);
    barGuard_ = guard;
    if (verticalHeader()->offset() != 0) verticalHeader()->setOffset(0);
    BringIntoView(row);
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    RecordsetModel* m = Window();
    if (!m || current_ < 0 || m->Total() == 0 || m->columnCount() == 0) return QTableView::moveCursor(action, modifiers);
    // Qt makes the window's first cell current when the focus comes and it sees none; the
    // grid's current row is only scrolled out of the window.
    if (focusing_) return QModelIndex();
    // A key brings the current row back into view first, as in any grid.
    BringIntoView(current_);
    const QModelIndex here = currentIndex();
    if (!here.isValid()) return QTableView::moveCursor(action, modifiers);
    int row = current_, col = here.column();
    switch (action) {
    case MoveUp: --row; break;
    case MoveDown: ++row; break;
    case MovePageUp: row -= FullRows(); break;
    case MovePageDown: row += FullRows(); break;
    case MoveHome: case MoveEnd:
        if (!(modifiers & Qt::ControlModifier)) return QTableView::moveCursor(action, modifiers);
        col = QTableView::moveCursor(action, modifiers & ~Qt::ControlModifier).column();
        row = action == MoveHome ? 0 : m->Total() - 1;
        break;
    default: return QTableView::moveCursor(action, modifiers);
    }
    row = std::clamp(row, 0, m->Total() - 1);
    BringIntoView(row);
    return m->index(row - m->Top(), col);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (!remapping_ && Window()) {
        current_ = current.isValid() ? GridRow(current.row()) : -1;
        if (current.isValid()) col_ = current.column();
    }
    QTableView::currentChanged(current, previous);
}

void GridView::focusInEvent(QFocusEvent* e) {
    focusing_ = true;
    QTableView::focusInEvent(e);
    focusing_ = false;
}

} // namespace qt
