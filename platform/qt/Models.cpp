// platform/qt/Models.cpp -- item models over the controls' data.
#include "platform/qt/Models.h"

#include "platform/qt/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include <algorithm>

namespace qt {

namespace {

Qt::Alignment AlignmentOf(int vbAlignment) {
    switch (vbAlignment) {
    case ui::vbRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case ui::vbCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

int ControlModel::rowCount(const QModelIndex& parent) const { return parent.isValid() || detached_ ? 0 : Rows(); }
int ControlModel::columnCount(const QModelIndex& parent) const { return parent.isValid() || detached_ ? 0 : Cols(); }

void ControlModel::Detach() {
    beginResetModel();
    detached_ = true;
    endResetModel();
}

void ControlModel::Refresh() {
    if (detached_) return;
    int rows = Rows(), cols = Cols();
    if (rows != rows_ || cols != cols_) {
        beginResetModel();
        rows_ = rows;
        cols_ = cols;
        headers_ = HeaderKey();
        endResetModel();
    } else if (cols > 0) {
        if (rows > 0) Q_EMIT dataChanged(index(0, 0), index(rows - 1, cols - 1));
        // A model that cannot tell its headers passes them on with every refresh of rows.
        std::optional<std::string> headers = HeaderKey();
        if (headers ? headers != headers_ : rows > 0) {
            headers_ = std::move(headers);
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, cols - 1);
        }
    }
}

void ControlModel::ResizeRows(int rows, const std::function<void()>& change) {
    if (detached_ || rows_ < 0 || Cols() != cols_) {
        change();
        Refresh();
        return;
    }
    if (rows > rows_) {
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        change();
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        change();
        rows_ = rows;
        endRemoveRows();
    } else {
        change();
    }
    if (rows > 0 && cols_ > 0) Q_EMIT dataChanged(index(0, 0), index(rows - 1, cols_ - 1));
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !Text || Detached()) return {};
    if (role == Qt::DisplayRole) return FromCp1252(Text(index.row()));
    if (role == Qt::SizeHintRole && RowSize) return RowSize();
    if (role == Qt::CheckStateRole && Check) {
        int state = Check(index.row());
        if (state >= 0) return state;
    }
    return {};
}

Qt::ItemFlags TextListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = ControlModel::flags(index);
    if (Check && !Detached() && index.isValid() && Check(index.row()) >= 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

int ListViewModel::Rows() const { return lv_.ItemCount(); }
int ListViewModel::Cols() const { return std::max(1, lv_.ColumnCount()); }

QVariant ListViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || Detached() || index.row() >= lv_.ItemCount()) return {};
    // A packed row is read as it is: plain texts, no colour, unchecked.
    const int row = index.row() + 1, col = index.column();
    const ui::ListItem* item = lv_.HeldItem(row);
    switch (role) {
    case Qt::DisplayRole: return FromCp1252(lv_.Cell(row, col));
    case Qt::FontRole: {
        if (!item || !(col == 0 ? item->Bold : item->SubItemBold(col))) return {};
        QFont f;
        f.setBold(true);
        return f;
    }
    case Qt::ForegroundRole:
        if (!item || item->ForeColor == ui::vbWindowText) return {};
        return ToQColor(item->ForeColor, QApplication::palette());
    case Qt::CheckStateRole:
        if (col != 0 || !lv_.Checkboxes) return {};
        return item && item->Checked ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (col >= lv_.ColumnCount()) return {};
        return QVariant::fromValue(AlignmentOf(lv_.Columns(col + 1).Alignment));
    default: return {};
    }
}

QVariant ListViewModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || Detached() || section >= lv_.ColumnCount()) return {};
    if (role == Qt::DisplayRole) return FromCp1252(lv_.Columns(section + 1).Text);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(AlignmentOf(lv_.Columns(section + 1).Alignment));
    return {};
}

// Until the view has measured itself, the window holds as many rows as the grid's height
// could show (more than fit, never fewer), so the first paint needs no second layout.
RecordsetModel::RecordsetModel(ui::DataGrid& grid)
    : grid_(grid), span_(std::max(1, grid.Height / std::max(1, grid.RowHeight) + 1)) {}

int RecordsetModel::Total() const { return Detached() ? 0 : grid_.RowCount(); }
int RecordsetModel::Rows() const { return std::clamp(Total() - top_, 0, span_); }
int RecordsetModel::Cols() const { return grid_.ColumnCount(); }

void RecordsetModel::MoveWindow(int top, int span) {
    if (top == top_ && span == span_) return;
    ResizeRows(std::clamp(Total() - top, 0, span), [&] {
        top_ = top;
        span_ = span;
    });
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || Detached() || index.column() >= grid_.ColumnCount()) return {};
    if (role == Qt::DisplayRole) return FromCp1252(grid_.CellText(top_ + index.row(), index.column()));
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(AlignmentOf(grid_.Columns(index.column()).Alignment));
    if (role == CutColumnRole) return grid_.Columns(index.column()).Cut;
    return {};
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || Detached() || section >= grid_.ColumnCount()) return {};
    if (role == Qt::DisplayRole) return FromCp1252(grid_.Columns(section).Caption);
    return {};
}

std::optional<std::string> RecordsetModel::HeaderKey() const {
    std::string key;
    for (int i = 0; i < grid_.ColumnCount(); ++i) key += grid_.Columns(i).Caption + '\x01';
    return key;
}

int FlexGridModel::Rows() const { return grid_.Rows(); }
int FlexGridModel::Cols() const { return grid_.Cols(); }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    int r = index.row(), c = index.column();
    if (!index.isValid() || Detached() || r >= grid_.Rows() || c >= grid_.Cols()) return {};
    bool fixed = r < grid_.FixedRows || c < grid_.FixedCols;
    switch (role) {
    case Qt::DisplayRole: return FromCp1252(grid_.TextMatrix(r, c));
    case Qt::BackgroundRole: return fixed ? QVariant(QApplication::palette().color(QPalette::Button)) : QVariant();
    case Qt::TextAlignmentRole: return QVariant::fromValue(AlignmentOf(grid_.ColAlignment(c)));
    default: return {};
    }
}

} // namespace qt
