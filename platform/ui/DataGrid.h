// platform/ui/DataGrid.h -- a grid that shows the rows of a bound data::Recordset.
//
// The grid holds no copy of the data: it reads the recordset's current view, and its
// current row is the recordset's current record (moving either moves the other). A list
// too large to hold as a general recordset can be bound instead through GridRowSource.
#pragma once

#include "platform/ui/Control.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace data {
class Recordset;
using Bookmark = int64_t;
}

namespace ui {

struct GridColumn {
    std::string Caption;
    std::string DataField;   // the recordset field shown; "" shows nothing
    int Width = 1440;        // twips
    int Alignment = vbLeftJustify;
    bool Locked = false;
    bool Visible = true;
    // Shows a name or code bounded by its field (a customer's name, a make and model): each
    // text must show whole, where a description or a note may end under the column's edge.
    bool Whole = false;
    // A name, description or note: where the window cannot grow to hold every column, such a
    // column gives up width before the amounts, quantities and totals do (FitColumns).
    bool Yields = false;
    // Narrowed by FitColumns below its widest text: a text that does not fit ends in an
    // ellipsis and shows whole in its tip.
    bool Cut = false;
    int ColIndex = 0;        // from 0
};

// What the grid reads of a list that is not a data::Recordset: its field names, its row
// count, a cell's text (row of the list's view from 0) and its current row (from 1; below 1
// none).
struct GridRowSource {
    std::vector<std::string> FieldNames;
    std::function<long()> RecordCount;
    std::function<std::string(long row, int field)> CellText;
    std::function<long()> AbsolutePosition;
    std::function<void(long position)> SetAbsolutePosition;
};

class DataGrid : public Control {
public:
    DataGrid(Form* owner, std::string name, int index = -1);
    void CopyDesign(const DataGrid& o);

    std::string Caption;
    bool AllowUpdate = false, AllowAddNew = false, AllowDelete = false;
    bool ColumnHeaders = true;
    int RowHeight = 240;     // twips
    int HeadLines = 1;

    // Binds the grid (nullptr unbinds). Without columns of its own the grid takes one per
    // field, captioned with the field's name.
    void SetDataSource(data::Recordset* rs);
    data::Recordset* DataSource() const { return rs_; }
    // Binds the grid to another kind of list (replacing a bound recordset).
    void SetRowSource(GridRowSource source);
    // Columns anew from the recordset's fields.
    void ReBind();
    // Bound to an open list; the current record's position (from 1; below 1 none), and
    // making a record current.
    bool IsBound() const;
    long CurrentRecord() const;
    void SetCurrentRecord(long position);

    GridColumn& AddColumn(std::string caption, std::string dataField, int width = 1440);
    GridColumn& Columns(int i);   // from 0; error 6148 "Invalid column index" out of range
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    void ClearColumns();

    // Rows of the view, from 0. FirstRow is the top visible row; VisibleRows how many rows
    // fit below the headings (fewer at the end of the data).
    int RowCount() const;
    int FirstRow() const { return firstRow_; }
    void SetFirstRow(int r);      // raises Scroll
    int VisibleRows() const;
    // The current record's row among the visible ones (from 0), -1 when there is none;
    // reading it scrolls the current record into view.
    int Row() const;
    void SetRow(int visibleRow);  // makes that visible row current (error 6148 outside)
    int Col() const { return col_; }
    void SetCol(int c);           // raises RowColChange when it changes
    // The text of a cell of the view (row from 0), and of the current cell.
    std::string CellText(int row, int col) const;
    std::string Text() const;
    // Follows the recordset after a change made to it (requery, filter, sort).
    void Refresh();

    // The rows chosen with Ctrl and Shift clicks (SelBookmarks), as bookmarks in the order
    // they were picked, so that they stay chosen through a sort or a filter. A row source's
    // bookmark is its position from 1. Adding a bookmark already chosen does nothing.
    const std::vector<data::Bookmark>& SelBookmarks() const { return sel_; }
    int SelCount() const { return static_cast<int>(sel_.size()); }
    void AddSelBookmark(data::Bookmark b);
    void RemoveSelBookmark(int i);   // from 0; error 6148 out of range
    void SetSelBookmarks(std::vector<data::Bookmark> marks);
    void ClearSelBookmarks();
    // The rows of the view (from 0) that are chosen, in the order picked; a chosen row the
    // filter hides is left out.
    std::vector<int> SelectedRows() const;
    bool RowSelected(int row) const;
    // The bookmark of a row of the view (from 0); the recordset's cursor moves there.
    data::Bookmark BookmarkOfRow(int row);
    // An operator's click on a row (User::ClickRow): alone it chooses that row only, with
    // Ctrl it adds the row or drops it when already chosen, with Shift it chooses the rows
    // from the last row clicked to this one (added to the others with Ctrl as well).
    void ChooseRow(int row, int shift);

    Event<int> HeadClick;         // ColIndex
    Event<> RowColChange;
    Event<> Scroll;
    Event<> SelChange;            // the operator changed the rows chosen

private:
    int FieldOf(const std::string& name) const;
    int RowOfBookmark(data::Bookmark b);   // moves the cursor there; -1 when not in the view
    std::vector<data::Bookmark> sel_;
    data::Bookmark anchor_ = 0;      // the last row clicked; 0 none
    // The view rows of sel_, worked out again when the selection or the view changed.
    mutable std::vector<int> selRows_;
    mutable std::string selKey_;
    mutable bool selStale_ = true;
    data::Recordset* rs_ = nullptr;
    GridRowSource source_;   // used while rs_ is null and source_.RecordCount is set
    std::vector<GridColumn> columns_;
    mutable int firstRow_ = 0;
    int col_ = 0;
};

} // namespace ui
