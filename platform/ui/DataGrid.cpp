// platform/ui/DataGrid.cpp -- the bound grid.
#include "platform/ui/DataGrid.h"

#include "platform/basic/Errors.h"
#include "platform/data/Recordset.h"
#include "platform/fonts/FontMetrics.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace ui {

namespace {
// Shows one bound list at a time, either a recordset or a set of row source callbacks, with rs_
// tested first wherever the two differ. Cell text and the current record are read from that list
// on demand, while the grid itself keeps the columns, the top row, the current column and the
// chosen bookmarks. View rows count from 0 and record positions from 1, so each crossing adds or
// subtracts one. A click goes through ChooseRow, which moves the list's cursor, updates the chosen
// bookmarks and raises the events; SelectedRows later turns those bookmarks back into view rows.
[[noreturn]] void BadColumn() { basic::Raise(6148, "Invalid column index"); }
} // namespace

DataGrid::DataGrid(Form* owner, std::string name, int index) : Control(owner, Kind::DataGrid, std::move(name), index) {}

// Copies the look and the columns only; the binding, the chosen rows and the scroll position stay
// this grid's own.
void DataGrid::CopyDesign(const DataGrid& o) {
    Caption = o.Caption; AllowUpdate = o.AllowUpdate; AllowAddNew = o.AllowAddNew; AllowDelete = o.AllowDelete;
    ColumnHeaders = o.ColumnHeaders; RowHeight = o.RowHeight; HeadLines = o.HeadLines; columns_ = o.columns_;
}

void DataGrid::SetDataSource(data::Recordset* rs) {
    rs_ = rs;
    // Bookmarks and the anchor mean something only in the list they came from, so a new binding
    // starts without them.
    sel_.clear();
    anchor_ = 0;
    selStale_ = true;
    source_ = GridRowSource{};
    firstRow_ = 0;
    col_ = 0;
    if (rs_ && columns_.empty()) ReBind();
}

void DataGrid::SetRowSource(GridRowSource source) {
    rs_ = nullptr;
    source_ = std::move(source);
    sel_.clear();
    anchor_ = 0;
    selStale_ = true;
    firstRow_ = 0;
    col_ = 0;
    if (columns_.empty()) ReBind();
}

// An unbound grid or a closed recordset leaves the grid with no columns.
void DataGrid::ReBind() {
    columns_.clear();
    if (rs_ && rs_->IsOpen()) {
        for (int i = 0; i < rs_->FieldCount(); ++i) AddColumn(rs_->FieldInfo(i).Name, rs_->FieldInfo(i).Name);
    } else if (!rs_ && source_.RecordCount) {
        for (const std::string& f : source_.FieldNames) AddColumn(f, f);
    }
}

// A row source counts as bound once RecordCount is set, and its other callbacks are then called
// without a check, so they must be set too.
bool DataGrid::IsBound() const { return rs_ ? rs_->IsOpen() : static_cast<bool>(source_.RecordCount); }

long DataGrid::CurrentRecord() const {
    if (!IsBound()) return -1;
    return rs_ ? rs_->AbsolutePosition() : source_.AbsolutePosition();
}

// Raises no RowColChange; SetRow and ChooseRow compare before and after and raise it themselves.
void DataGrid::SetCurrentRecord(long position) {
    if (!IsBound()) return;
    if (rs_)
        rs_->SetAbsolutePosition(position);
    else
        source_.SetAbsolutePosition(position);
}

int DataGrid::FieldOf(const std::string& name) const {
    if (rs_) return rs_->FieldIndex(name);
    // A row source's names must match exactly, case included.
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
    // The reference lasts only until the columns next change, since a growing vector may move its
    // elements.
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
    // A row is never lower than a line of the grid's font (the backend draws it so).
    const int row = RowHeight > 0 ? std::max(RowHeight, static_cast<int>(std::ceil(fonts::LineHeightTwips(Font.Size)))) : 0;
    // With Height 960, RowHeight 240, one heading line and a font line no taller than 240, the
    // headings take 240 and 720 / 240 = 3 rows fit; five records with firstRow_ at 3 leave 2.
    int heads = ColumnHeaders ? RowHeight * HeadLines : 0;
    int fit = row > 0 ? std::max(0, (Height - heads) / row) : 0;
    return std::max(0, std::min(fit, RowCount() - firstRow_));
}

void DataGrid::SetFirstRow(int r) {
    // The inner max keeps the upper bound at 0 for an empty list, as clamp needs bounds in order.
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
    // At least one row is assumed to fit, so the current record always has a place to scroll to.
    // With room for 3 and firstRow_ 0, position 4 is row 3, firstRow_ becomes 1 and the result is
    // 2.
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
    // A bad column raises an error, but a row outside the view, an unbound grid or a column
    // without a field just reads as empty text.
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

// ---- Rows chosen --------------------------------------------------------------------------

void DataGrid::AddSelBookmark(data::Bookmark b) {
    if (std::find(sel_.begin(), sel_.end(), b) != sel_.end()) return;
    sel_.push_back(b);
    selStale_ = true;
}

void DataGrid::RemoveSelBookmark(int i) {
    if (i < 0 || i >= SelCount()) BadColumn();
    sel_.erase(sel_.begin() + i);
    selStale_ = true;
}

void DataGrid::SetSelBookmarks(std::vector<data::Bookmark> marks) {
    sel_.clear();
    // Adding one by one drops repeats and keeps the first place of each: third, first, third
    // becomes third, first.
    for (data::Bookmark b : marks) AddSelBookmark(b);
    selStale_ = true;
}

void DataGrid::ClearSelBookmarks() {
    sel_.clear();
    // Without an anchor the next Shift click starts its range at its own row.
    anchor_ = 0;
    selStale_ = true;
}

data::Bookmark DataGrid::BookmarkOfRow(int row) {
    if (!IsBound() || row < 0 || row >= RowCount()) BadColumn();
    // Positions from 1 leave 0 free to mean no anchor.
    if (!rs_) return row + 1;
    rs_->SetAbsolutePosition(row + 1);
    return rs_->GetBookmark();
}

int DataGrid::RowOfBookmark(data::Bookmark b) {
    if (!rs_) return b >= 1 && b <= RowCount() ? static_cast<int>(b - 1) : -1;
    try {
        rs_->SetBookmark(b);
    } catch (const basic::RuntimeError&) {
        return -1; // deleted, or hidden by the filter
    }
    return static_cast<int>(rs_->AbsolutePosition() - 1);
}

std::vector<int> DataGrid::SelectedRows() const {
    if (sel_.empty() || !IsBound()) return {};
    // The key catches a changed filter, sort or record count even when nobody called Refresh.
    std::string key = rs_ ? rs_->Filter() + '\n' + rs_->Sort() + '\n' + std::to_string(rs_->RecordCount())
                          : std::to_string(RowCount());
    if (!selStale_ && key == selKey_) return selRows_;
    // A clone walks the view without moving the cursor; while a row is being edited the
    // clone would end the edit, so the rows found before stand until it is done.
    if (rs_ && rs_->GetEditMode() != data::EditMode::None) return selRows_;
    std::unordered_map<data::Bookmark, size_t> order;
    // Maps each bookmark to its place in the picking order, so one walk over the view finds them
    // all.
    for (size_t i = 0; i < sel_.size(); ++i) order[sel_[i]] = i;
    std::vector<std::pair<size_t, int>> found;
    if (rs_) {
        data::Recordset walk = rs_->Clone();
        // The filter and sort are applied to the clone so that its row numbers agree with the
        // grid's view.
        if (!rs_->Filter().empty()) walk.SetFilter(rs_->Filter());
        if (!rs_->Sort().empty()) walk.SetSort(rs_->Sort());
        int row = 0;
        for (walk.MoveFirst(); !walk.IsEOF(); walk.MoveNext(), ++row) {
            auto it = order.find(walk.GetBookmark());
            if (it != order.end()) found.emplace_back(it->second, row);
        }
    } else {
        for (size_t i = 0; i < sel_.size(); ++i)
            if (sel_[i] >= 1 && sel_[i] <= RowCount()) found.emplace_back(i, static_cast<int>(sel_[i] - 1));
    }
    // The walk finds rows in view order; sorting on the picking place restores the order of
    // choice. Picks at rows 1, 4, 0 are found as (2,0), (0,1), (1,4) and come out as 1, 4, 0.
    std::sort(found.begin(), found.end());
    selRows_.clear();
    for (const auto& f : found) selRows_.push_back(f.second);
    selKey_ = key;
    selStale_ = false;
    return selRows_;
}

bool DataGrid::RowSelected(int row) const {
    std::vector<int> rows = SelectedRows();
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

void DataGrid::ChooseRow(int row, int shift) {
    if (!IsBound() || row < 0 || row >= RowCount()) BadColumn();
    // Taken first, because finding the anchor and the bookmarks below moves the recordset's
    // cursor.
    long before = CurrentRecord();
    bool ctrl = (shift & vbCtrlMask) != 0, range = (shift & vbShiftMask) != 0;
    std::vector<data::Bookmark> picked;
    if (range) {
        int from = anchor_ != 0 ? RowOfBookmark(anchor_) : -1;
        if (from < 0) from = row;
        int step = from <= row ? 1 : -1;
        // The end test sits inside the loop so that both ends are included in either direction:
        // anchor row 3 and clicked row 1 give 3, 2, 1.
        for (int r = from;; r += step) {
            picked.push_back(BookmarkOfRow(r));
            if (r == row) break;
        }
    }
    data::Bookmark here = BookmarkOfRow(row); // the clicked row becomes current
    if (range) {
        if (!ctrl) sel_.clear();
        for (data::Bookmark b : picked) AddSelBookmark(b);
        // An existing anchor stays put, so further Shift clicks stretch from the same first row.
        if (anchor_ == 0) anchor_ = here;
    } else if (ctrl) {
        auto it = std::find(sel_.begin(), sel_.end(), here);
        if (it != sel_.end()) sel_.erase(it);
        else sel_.push_back(here);
        anchor_ = here;
    } else {
        sel_.assign(1, here);
        anchor_ = here;
    }
    selStale_ = true;
    (void)Row(); // scrolls the clicked row into view
    // Events come last, so that handlers see the finished selection and current record.
    if (CurrentRecord() != before) RowColChange();
    SelChange();
}

void DataGrid::Refresh() {
    // Needed because the key misses changes that keep the count, such as one record deleted and
    // another added.
    selStale_ = true;
    // The view may have shrunk below the old top row.
    firstRow_ = std::clamp(firstRow_, 0, std::max(0, RowCount() - 1));
    (void)Row();
    Control::Refresh();
}

} // namespace ui
