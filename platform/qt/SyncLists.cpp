// platform/qt/SyncLists.cpp -- list boxes, combo boxes, drive and directory lists and list
// views, model to widgets. The rows themselves are read on demand by the item models.
#include "platform/qt/Internal.h"
#include "platform/qt/Models.h"
#include "platform/qt/Text.h"
#include "platform/ui/Controls.h"

#include <QLineEdit>
#include <QListView>
#include <QTreeView>

#include <algorithm>

namespace qt {

// Brings list widgets to the state of their model controls: rows first, then selection, current
// row, scroll position and column widths. The item model is refreshed before an index is asked of
// it, so rows and indexes belong to the same contents. Many settings are compared with the widget,
// or with what the view last applied, and passed on only when they differ, which spares needless
// signals and scrolling.
void SyncListBox(ControlView& cv) {
    auto& l = static_cast<ui::ListBox&>(*cv.c);
    auto* v = static_cast<QListView*>(cv.w);
    cv.model->Refresh();
    // Style 1 selects singly whatever MultiSelect says, so it also takes the single-row branch
    // below.
    auto mode = l.Style == 1 || l.MultiSelect == 0 ? QAbstractItemView::SingleSelection
                : l.MultiSelect == 1 ? QAbstractItemView::MultiSelection : QAbstractItemView::ExtendedSelection;
    if (v->selectionMode() != mode) v->setSelectionMode(mode);
    QItemSelectionModel* sel = v->selectionModel();
    if (l.MultiSelect != 0 && l.Style == 0) {
        QItemSelection want;
        for (int i = 0; i < l.ListCount(); ++i)
            if (l.Selected(i)) want.select(cv.model->index(i, 0), cv.model->index(i, 0));
        // The whole selection is replaced in one call, which also drops rows no longer selected.
        // The current row then moves with NoUpdate, or it would disturb that selection.
        sel->select(want, QItemSelectionModel::ClearAndSelect);
        if (l.ListIndex() >= 0) sel->setCurrentIndex(cv.model->index(l.ListIndex(), 0), QItemSelectionModel::NoUpdate);
    } else if (l.ListIndex() >= 0) {
        QModelIndex i = cv.model->index(l.ListIndex(), 0);
        // The current row can be right and yet unselected, so both are checked.
        if (v->currentIndex() != i || !sel->isSelected(i)) sel->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    } else if (sel->hasSelection() || v->currentIndex().isValid()) {
        sel->clear();
    }
    // An unchanged TopIndex leaves the scroll position alone. One set while the list is empty is
    // not marked as applied, so it waits for rows; one past the end stops at the last row, as 12
    // does at row 9 of ten.
    if (cv.topApplied != l.TopIndex() && l.ListCount() > 0) {
        cv.topApplied = l.TopIndex();
        v->scrollTo(cv.model->index(std::min(l.TopIndex(), l.ListCount() - 1), 0), QAbstractItemView::PositionAtTop);
    }
    v->setHorizontalScrollBarPolicy(TwipsToPixels(l.Width) < l.HorizontalExtent ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void SyncDirList(ControlView& cv) {
    auto& d = static_cast<ui::DirList&>(*cv.c);
    auto* v = static_cast<QListView*>(cv.w);
    cv.model->Refresh();
    // Entries with negative indexes come first in the rows, the farthest from -1 on top. If
    // List(-1) to List(-3) have text and List(-4) is empty, ups is 3: ListIndex 1 is row 4, and a
    // negative ListIndex is row 2, the entry at -1. The limit of 64 ends the count in any case.
    int ups = 1;
    while (ups < 64 && !d.List(-ups - 1).empty()) ++ups;
    int row = d.ListIndex() >= 0 ? ups + d.ListIndex() : ups - 1;
    if (v->currentIndex().row() != row) v->setCurrentIndex(cv.model->index(row, 0));
}

void SyncComboBox(ControlView& cv) {
    auto& b = static_cast<ui::ComboBox&>(*cv.c);
    auto* q = static_cast<ComboWidget*>(cv.w);
    cv.model->Refresh();
    // Goes before the text: choosing a row in an editable combo box rewrites its line edit, and
    // the model's text must win.
    if (q->currentIndex() != b.ListIndex()) q->setCurrentIndex(b.ListIndex());
    if (QLineEdit* le = q->lineEdit()) {
        QString text = FromCp1252(b.Text());
        if (le->text() != text) le->setText(text);
        le->setReadOnly(b.Locked);
        // Follows setText, which drops the selection and moves the cursor to the end.
        if (b.SelLength() > 0) le->setSelection(b.SelStart(), b.SelLength());
        else if (le->cursorPosition() != b.SelStart() || le->hasSelectedText()) {
            le->deselect();
            le->setCursorPosition(b.SelStart());
        }
    }
}

void SyncDriveList(ControlView& cv) {
    auto& d = static_cast<ui::DriveList&>(*cv.c);
    auto* q = static_cast<ComboWidget*>(cv.w);
    cv.model->Refresh();
    if (q->currentIndex() != d.ListIndex()) q->setCurrentIndex(d.ListIndex());
}

void SyncListView(ControlView& cv) {
    auto& lv = static_cast<ui::ListView&>(*cv.c);
    auto* v = static_cast<QTreeView*>(cv.w);
    cv.model->Refresh();
    v->setHeaderHidden(lv.HideColumnHeaders);
    v->setSelectionMode(lv.MultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(lv.FullRowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    std::vector<int> widths;
    for (int i = 1; i <= lv.ColumnCount(); ++i) widths.push_back(TwipsToPixels(lv.Columns(i).Width));
    // Compared with the last applied widths, not the header's, so a column dragged by the user is
    // not set back by a sync that finds the model unchanged. Zero hides a column.
    if (widths != cv.widths) {
        cv.widths = widths;
        for (size_t i = 0; i < widths.size(); ++i) {
            v->setColumnHidden(static_cast<int>(i), widths[i] == 0);
            if (widths[i] > 0) v->setColumnWidth(static_cast<int>(i), widths[i]);
        }
    }
    // The model counts items from 1 and the view from 0: item 3 is row 2, and a result of 0
    // becomes -1, no row.
    int row = lv.IndexOf(lv.SelectedItem()) - 1;
    QItemSelectionModel* sel = v->selectionModel();
    if (lv.MultiSelect) {
        QItemSelection want;
        for (int i = 1; i <= lv.ItemCount(); ++i)
            if (const ui::ListItem* item = lv.HeldItem(i); item && item->Selected) want.select(cv.model->index(i - 1, 0), cv.model->index(i - 1, cv.model->columnCount() - 1));
        sel->select(want, QItemSelectionModel::ClearAndSelect);
    } else if (row >= 0) {
        QModelIndex i = cv.model->index(row, 0);
        // The test asks for the whole row, as the selection made here spans it even when single
        // cells can be selected.
        if (v->currentIndex().row() != row || !sel->isRowSelected(row, QModelIndex()))
            sel->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else if (sel->hasSelection()) {
        sel->clear();
    }
}

} // namespace qt
