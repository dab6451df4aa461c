// platform/ui/DataGrid.cpp -- the bound grid.
#include "platform/ui/DataGrid.h"

#include "platform/basic/Errors.h"
#include "platform/data/Recordset.h"

#include <algorithm>

namespace ui {

namespace {
[[noreturn]] void BadColumn() { basic::Raise(6148, "Invalid column index"); }
} // namespace

DataGrid::DataGrid(Form* owner, std::string name, int index) : Control(owner, Kind::DataGrid, std::move(name), index) {}

void DataGrid::CopyDesign(const DataGrid& o) {
    Caption = o.Caption; AllowUpdate = o.AllowUpdate; AllowAddNew = o.AllowAddNew; AllowDelete = o.AllowDelete;
    ColumnHeaders = o.ColumnHeaders; RowHeight = o.RowHeight; HeadLines = o.HeadLines; columns_ = o.columns_;
}

void DataGrid::SetDataSource(data::Recordset* rs) {
    rs_ = rs;
    source_ = GridRowSource{};
    firstRow_ = 0;
    col_ = 0;
    if (rs_ && columns_.empty()) ReBind();
}

void DataGrid::SetRowSource(GridRowSource source) {
    rs_ = nullptr;
    source_ = std::move(source);
    firstRow_ = 0;
    col_ = 0;
    if (columns_.empty()) ReBind();
}

void DataGrid::ReBind() {
    columns_.clear();
    if (rs_ && rs_->IsOpen()) {
        for (int i = 0; i < rs_->FieldCount(); ++i) AddColumn(rs_->FieldInfo(i).Name, rs_->FieldInfo(i).Name);
    } else if (!rs_ && source_.RecordCount) {
        for (const std::string& f : source_.FieldNames) AddColumn(f, f);
    }
}

bool DataGrid::IsBound() const { return rs_ ? rs_->IsOpen() : static_cast<bool>(source_.RecordCount); }

long DataGrid::CurrentRecord() const {
    if (!IsBound()) return -1;
    return rs_ ? rs_->AbsolutePosition() : source_.AbsolutePosition();
}

void DataGrid::SetCurrentRecord(long position) {
    if (!IsBound()) return;
    if (rs_)
        rs_->SetAbsolutePosition(position);
    else
        source_.SetAbsolutePosition(position);
}

int DataGrid::FieldOf(const std::string& name) const {
    if (rs_) return rs_->FieldIndex(name);
    for (size_t i = 0; i < source_.FieldNames.size(); ++i)
        if (source_.FieldNames[i] == name) return static_cast<int>(i);
    return -1;
}

GridColumn& DataGrid::AddColumn(std::string caption, std::string dataField, int width) {
    GridColumn c;
    c.Caption = std::move(caption);
    c.DataField = std::move(dataField);
    c.Width = width;
    c.ColIndex = ColumnCount();
    columns_.push_back(std::move(c));
    return columns_.back();
}

GridColumn& DataGrid::Columns(int i) {
    if (i < 0 || i >= ColumnCount()) BadColumn();
    return columns_[i];
}

void DataGrid::ClearColumns() {
    columns_.clear();
    col_ = 0;
}

int DataGrid::RowCount() const {
    if (!IsBound()) return 0;
    return static_cast<int>(rs_ ? rs_->RecordCount() : source_.RecordCount());
}

int DataGrid::VisibleRows() const {
    int heads = ColumnHeaders ? RowHeight * HeadLines : 0;
    int fit = RowHeight > 0 ? std::max(0, (Height - heads) / RowHeight) : 0;
    return std::max(0, std::min(fit, RowCount() - firstRow_));
}

void DataGrid::SetFirstRow(int r) {
    r = std::clamp(r, 0, std::max(0, RowCount() - 1));
    if (r == firstRow_) return;
    firstRow_ = r;
    Scroll();
}

int DataGrid::Row() const {
    if (!IsBound()) return -1;
    long pos = CurrentRecord();
    if (pos < 1) return -1;
    int row = static_cast<int>(pos - 1);
    int heads = ColumnHeaders ? RowHeight * HeadLines : 0;
    int fit = RowHeight > 0 ? std::max(1, (Height - heads) / RowHeight) : 1;
    if (row < firstRow_) firstRow_ = row;
    else if (row >= firstRow_ + fit) firstRow_ = row - fit + 1;
    return row - firstRow_;
}

void DataGrid::SetRow(int visibleRow) {
    if (!IsBound() || visibleRow < 0 || visibleRow >= VisibleRows()) BadColumn();
    int before = Row();
    SetCurrentRecord(firstRow_ + visibleRow + 1);
    if (before != visibleRow) RowColChange();
}

void DataGrid::SetCol(int c) {
    if (c < 0 || c >= ColumnCount()) BadColumn();
    if (c == col_) return;
    col_ = c;
    RowColChange();
}

std::string DataGrid::CellText(int row, int col) const {
    if (col < 0 || col >= ColumnCount()) BadColumn();
    if (!IsBound() || row < 0 || row >= RowCount() || columns_[col].DataField.empty()) return std::string();
    int field = FieldOf(columns_[col].DataField);
    if (field < 0) return std::string();
    return rs_ ? rs_->ValueAt(row, field).Text() : source_.CellText(row, field);
}

std::string DataGrid::Text() const {
    int r = Row();
    if (r < 0 || ColumnCount() == 0) return std::string();
    return CellText(firstRow_ + r, col_);
}

void DataGrid::Refresh() {
    firstRow_ = std::clamp(firstRow_, 0, std::max(0, RowCount() - 1));
    (void)Row();
    Control::Refresh();
}

} // namespace ui
