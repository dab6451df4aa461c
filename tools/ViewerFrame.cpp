// tools/ViewerFrame.cpp -- the frame of the data-file viewers.
#include "tools/ViewerFrame.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/ProcessLog.h"
#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/Layout.h"
#include "tools/Utility.h"

namespace tools {

namespace {

// Keeps a data viewer's window and grid matched in size, and carries size, place and state from
// one session to the next. ApplySettings restores the window, Bind attaches Table to the grid and
// records in needs_ the width each column wants, and Resize works from those widths whenever it
// runs. Centring is only armed by ApplySettings and ends with the first Bind, so ApplySettings
// belongs before Bind. Sorting and filtering act on Table and then refresh the grid.
// ReadRecordFile supplies the raw records through the helpers of Utility. MinSize is the least
// width and also the least height.
constexpr int MinSize = 4875;
// The grid's border and scroll bar beside its columns, and the window's frame and margin
// beside the grid.
constexpr int GridScrollBar = 300;
constexpr int GridMargin = 375;

} // namespace

ViewerFrame::ViewerFrame(ui::Form& form, ui::DataGrid& grid, ViewerSettings settings)
    : form_(form), grid_(grid), settings_(settings) {}

// Size comes before place, since centring needs the final size. The fallback of 1000 is below
// MinSize, so Resize raises a first opening to at least 4875 each way.
void ViewerFrame::ApplySettings() {
    const std::string p = settings_.Prefix;
    form_.SetWidth(common::StoredWindowNumber(p + "Width", 1000));
    form_.SetHeight(common::StoredWindowNumber(p + "Height", 1000));
    // The designed 10, 10 put a first opening in the screen's corner, its title bar under
    // the desktop's panel: without a stored place the window is centred once it has its size.
    constexpr int NotStored = INT_MIN;
    // INT_MIN marks a missing value because 0 and negative numbers can be real screen positions.
    int top = NotStored, left = NotStored;
    if (settings_.KeepsPosition) {
        top = common::StoredWindowNumber(p + "Top", NotStored);
        left = common::StoredWindowNumber(p + "Left", NotStored);
        if (top != NotStored) form_.SetTop(top);
        if (left != NotStored) form_.SetLeft(left);
    }
    const int state = common::StoredWindowNumber(p + "State", ui::vbNormal);
    // A stored number outside the known states is ignored and the form keeps the state it has.
    if (state >= ui::vbNormal && state <= ui::vbMaximized) form_.SetWindowState(state);
    // Each direction is decided by itself: with only Top stored, the window keeps that Top and is
    // centred sideways.
    centreTop_ = settings_.KeepsPosition && top == NotStored;
    centreLeft_ = settings_.KeepsPosition && left == NotStored;
    Resize();
    Centre();
}

void ViewerFrame::Centre() {
    // A maximized or minimized window has no place of its own to set.
    if (form_.WindowState() != ui::vbNormal) return;
    // A window 4875 high on a screen of 11520 gets Top 3322. One taller than the screen would come
    // out negative, so 0 keeps its title bar in reach.
    if (centreTop_) form_.SetTop(std::max(0, (ui::Screen.Height() - form_.Height()) / 2));
    if (centreLeft_) form_.SetLeft(std::max(0, (ui::Screen.Width() - form_.Width()) / 2));
}

void ViewerFrame::Resize() {
    // A minimized form's size says nothing useful about the grid, so the last layout stays.
    if (form_.WindowState() == ui::vbMinimized) return;
    if (form_.WindowState() == ui::vbNormal) {
        // As wide as the columns need while the screen holds it.
        double columns = 0;
        for (double need : needs_) columns += need;
        // Columns adding up to 5000.2 need 5001 + 300 + 375 = 5676. Before the first Bind needs_
        // is empty and MinSize decides.
        const int least = std::min(static_cast<int>(std::ceil(columns)) + GridScrollBar + GridMargin, ui::Screen.AvailableWidth());
        if (form_.Width() < std::max(MinSize, least)) form_.SetWidth(std::max(MinSize, least));
        if (form_.Height() < MinSize) form_.SetHeight(MinSize);
    }
    grid_.Width = form_.Width() - GridMargin;
    // What the grid lacks, the names, descriptions and notes give up.
    if (!needs_.empty()) ui::FitColumns(grid_, needs_, grid_.Width - GridScrollBar);
    // This margin comes from the viewer's settings and is a height; the GridMargin constant above
    // is a width.
    grid_.Height = form_.Height() - settings_.GridMargin;
    if (Progress) {
        Progress->Width = form_.ScaleWidth();
        // Placed from the grid's new height, so it has to follow the line that sets it.
        Progress->Top = grid_.Top + grid_.Height + 60;
    }
}

void ViewerFrame::SaveSettings() {
    const std::string p = settings_.Prefix;
    const int state = form_.WindowState();
    common::StoreWindowNumber(p + "State", state);
    // The state is stored in every case, the size only under conditions: a viewer that keeps its
    // position stores size and place only from a normal window, another one stores its size unless
    // minimized.
    if (settings_.KeepsPosition ? state != ui::vbNormal : state == ui::vbMinimized) return;
    common::StoreWindowNumber(p + "Width", form_.Width());
    common::StoreWindowNumber(p + "Height", form_.Height());
    if (!settings_.KeepsPosition) return;
    common::StoreWindowNumber(p + "Top", form_.Top());
    common::StoreWindowNumber(p + "Left", form_.Left());
}

void ViewerFrame::Bind(std::initializer_list<std::string_view> wholeFields,
                       std::initializer_list<std::string_view> yieldingFields) {
    // The old source and columns go first, so that the grid builds its columns afresh from Table
    // and column i matches field i.
    grid_.SetDataSource(nullptr);
    grid_.ClearColumns();
    grid_.SetDataSource(&Table);
    auto named = [](std::initializer_list<std::string_view> fields, const std::string& name) {
        return std::find(fields.begin(), fields.end(), name) != fields.end();
    };
    needs_.clear();
    for (int i = 0; i < grid_.ColumnCount(); ++i) {
        ui::GridColumn& column = grid_.Columns(i);
        column.Locked = true;
        const data::FieldDef& field = Table.FieldInfo(i);
        column.Yields = named(yieldingFields, field.Name);
        if (named(wholeFields, field.Name)) {
            // Measures the field at its full defined size, 20 letters N for a size of 20. A
            // negative size counts as 0, since cast to size_t it would become enormous.
            const std::string widest(static_cast<size_t>(std::max(0, field.DefinedSize)), 'N');
            column.Width = std::max(column.Width, static_cast<int>(std::ceil(ui::ShownWidth(widest, grid_.Font))) + ui::CellPadding);
            column.Whole = true;
        }
        // Recorded after the widening above and before Resize, which may shrink the column itself.
        needs_.push_back(column.Width);
    }
    Resize();
    Centre(); // at the width its columns gave it
    // Cleared even when Centre did nothing, so a later Bind does not move a window the user has
    // placed.
    centreTop_ = centreLeft_ = false;
}

void ViewerFrame::SortOnColumn(int column) {
    // The column number doubles as the field number, so both ends are checked against Table.
    if (column < 0 || column >= Table.FieldCount()) return;
    const std::string sort = common::HeaderClickSort(Table.Sort(), Table.FieldInfo(column).Name);
    Table.SetSort(sort);
    if (SortLabel) SortLabel->Caption = "Sorted by " + sort;
    grid_.Refresh();
}

void ViewerFrame::ApplyPartFilter(const std::string& typed) {
    if (Loading) return;
    const std::string text = basic::Trim(typed);
    // A percent sign is appended below anyway, so text ending in a wildcard leaves the filter in
    // force until more is typed.
    if (!text.empty() && (text.back() == '*' || text.back() == '%')) return;
    try {
        // "AB" selects the parts that begin with AB; empty text removes the filter.
        Table.SetFilter(text.empty() ? std::string() : data::Criteria("Part", "like", text + "%"));
    } catch (const basic::RuntimeError&) {
        return; // the filter in force stays
    }
    grid_.Refresh();
}

void LayOutFilterLine(ui::Label& caption, ui::TextBox& part, ui::Label& sort, ui::DataGrid& grid) {
    caption.Caption = "Part filter:";
    caption.Move(120, 150, 900, 255);
    part.Move(1080, 105, 1695, 315);
    sort.Move(2895, 150, 1605, 255);
    // The sort text grows with the field name, so its width is only a start.
    sort.AutoSize = true;
    grid.Move(120, 510, 4500, 3000);
}

// An empty file succeeds with no records; false means that a message was shown and `records` is
// empty.
bool ReadRecordFile(const std::string& dataDir, const std::string& name, size_t recordLength,
                    std::string& records, const std::string& title) {
    records.clear();
    int fileNumber = files::NoFile;
    // The missing file is raised inside the try, so it ends in the same message as a failed open
    // or read.
    try {
        // Opened only when it is there: a viewer never makes a file.
        if (!files::FileExists(dataDir + name)) basic::Raise(basic::ErrFileNotFound);
        files::Open(dataDir + name, files::Mode::Binary, files::Access::Read, files::Lock::Shared, fileNumber,
                    static_cast<int>(recordLength));
        // Takes over the file only once it is open, and closes it also when the read throws.
        common::FileCloser closer(fileNumber);
        records = ReadWholeRecords(fileNumber, recordLength);
        return true;
    } catch (const basic::RuntimeError& e) {
        records.clear();
        ui::MsgBox(name + " in " + (dataDir.empty() ? std::string("the working folder") : dataDir) +
                       " cannot be read (Error " + std::to_string(e.Number()) + ": " + e.Description() +
                       "). Nothing of it is listed.",
                   ui::vbExclamation + ui::vbOKOnly, title);
        return false;
    }
}

std::string StatusWord(int status) {
    switch (status) {
    case 0: return "Open";
    case 1: return "Closed";
    case 2: return "Paid";
    case 4: return "On Account";
    // 3 has no word of its own and lands here, as does any number outside 0 to 4.
    default: return "Unknown";
    }
}

} // namespace tools
