// platform/qt/SyncGrids.cpp -- data grids and flex grids, model to widgets.
#include "platform/qt/Internal.h"
#include "platform/qt/Models.h"
#include "platform/qt/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace qt {

void SyncDataGrid(ControlView& cv) {
    auto& g = static_cast<ui::DataGrid&>(*cv.c);
    auto* t = static_cast<QTableView*>(cv.w);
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
    if (t->verticalScrollBar()->value() != g.FirstRow()) t->verticalScrollBar()->setValue(g.FirstRow());
    long pos = g.RowCount() > 0 ? g.CurrentRecord() : -1;
    std::vector<int> chosen = g.SelectedRows();
    if (!chosen.empty() && g.ColumnCount() > 0) {
        // Rows chosen with Ctrl and Shift show whole; the current cell keeps the focus frame.
        std::vector<int> shown;
        for (const QModelIndex& i : t->selectionModel()->selectedIndexes())
            if (i.column() == 0) shown.push_back(i.row());
        std::vector<int> wanted = chosen;
        std::sort(shown.begin(), shown.end());
        std::sort(wanted.begin(), wanted.end());
        if (shown != wanted || t->selectionModel()->selectedIndexes().size() != static_cast<qsizetype>(wanted.size()) * g.ColumnCount()) {
            QItemSelection sel;
            for (int r : wanted) sel.select(cv.model->index(r, 0), cv.model->index(r, g.ColumnCount() - 1));
            t->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
        }
        if (pos >= 1) {
            QModelIndex i = cv.model->index(static_cast<int>(pos - 1), std::min(g.Col(), g.ColumnCount() - 1));
            if (t->currentIndex() != i) t->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
        }
    } else if (pos >= 1 && g.ColumnCount() > 0) {
        QModelIndex i = cv.model->index(static_cast<int>(pos - 1), std::min(g.Col(), g.ColumnCount() - 1));
        // More than the current cell shown chosen: rows chosen before were cleared.
        if (t->currentIndex() != i || t->selectionModel()->selectedIndexes().size() > 1)
            t->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    } else if (t->currentIndex().isValid()) {
        t->selectionModel()->clear();
    }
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
