// common/WindowUtilities.cpp -- hot keys and the small behaviours every window shares.
#include "common/WindowUtilities.h"

#include <cstring>

#include <algorithm>
#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/fonts/FontMetrics.h"
#include "platform/data/Recordset.h"
#include "platform/os/WindowRegistry.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCheck.h"
#include "common/Globals.h"
#include "common/ProgramSettings.h"
#include "common/frmDebug.h"

namespace common {

// Holds what the windows share: font scaling, the Ctrl+Alt keys, list measurement, status text,
// printing of window images and grid sorting. The font factor is turned into point sizes by
// ApplyFontSize and into geometry by ScaleWindowToFont, which the ApplyFontFactor hook calls in
// that order. List widths go through ListLineMeter, which measures a line in two fonts and takes
// the wider. Sorting goes through the recordset's Sort text, which is read back to choose the
// caption mark and the next direction. MainStatusBar and the two callbacks below may be unset, and
// the functions that use them then do nothing.
int FontFactor = 1;
ui::StatusBar* MainStatusBar = nullptr;

namespace {
// Both callbacks start empty, and calling an empty std::function throws, so each use tests it
// first.
WindowImageSource ImageSource;
std::function<void()> ViewVendors;
} // namespace

void SetWindowImageSource(WindowImageSource source) { ImageSource = std::move(source); }
void SetViewVendors(std::function<void()> viewVendors) { ViewVendors = std::move(viewVendors); }

namespace {

// The scheduler's hot keys: print, switch program, vendor browse; the key is never cleared.
bool HandleSchedulerKeys(int keyCode, ui::Form& form) {
    // The key arrives by value, so nothing here can clear the caller's keyCode.
    switch (keyCode) {
    case 'P':
        PrintFormImage(form);
        return true;
    case 'T':
    case 'S':
        ToggleToMain();
        return true;
    case 'V':
        // Searching backwards from position 0 makes this a test for a prefix: "frmVendorList"
        // matches, a name with "frmVendor" further in does not.
        if (form.Name.rfind("frmVendor", 0) == 0) {
            ui::Beep();
            return false;
        }
        if (ViewVendors) ViewVendors();
        return true;
    default:
        return false;
    }
}

} // namespace

bool HandleGlobalKeys(bool& ctrl, bool& alt, bool& shift, int& keyCode, int shiftMask,
                      ui::Form& form) {
    // The flags are set before the early return, so a caller that gets false can still use them
    // for its own keys.
    shift = (shiftMask & ui::vbShiftMask) != 0;
    ctrl = (shiftMask & ui::vbCtrlMask) != 0;
    alt = (shiftMask & ui::vbAltMask) != 0;
    if (!ctrl || !alt) return false;
    if (InScheduler) return HandleSchedulerKeys(keyCode, form);

    switch (keyCode) {
    case 'C':
        DebugWindow().ClearList();
        keyCode = 0;
        return true;
    case 'I':
        DebugWindow().Command2_Click();
        keyCode = 0;
        return true;
    case 'P':
        keyCode = 0;
        PrintFormImage(form);
        return true;
    case 'T':
    case 'S':
        ToggleToScheduler();
        return true;
    case 'V':
        // Cleared before the vendor test: the beep case returns false, yet the GlobalKeys hook
        // still reports the key as handled because keyCode differs from the value it noted.
        keyCode = 0;
        if (form.Name.rfind("frmVendor", 0) == 0) {
            ui::Beep();
            return false;
        }
        if (ViewVendors) ViewVendors();
        return true;
    default:
        return false;
    }
}

void ToggleToScheduler() {
    if (!os::FindWindowByTitle("XVSched: ", true))
        ui::MsgBox("Quorlix Appointment Scheduler is not currently running.", ui::vbInformation,
                   "Toggle to XVSched");
}

void ToggleToMain() {
    if (!os::FindWindowByTitle("Quorlix: ", true))
        ui::MsgBox("Quorlix is not currently running.", ui::vbInformation, "Toggle to Quorlix");
}

namespace {
template <class Box>
void SelectWhole(Box& box) {
    const std::string text = box.Text();
    if (text.empty() || text == "False") return;
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int>(text.size()));
}
} // namespace

void SelectAllText(ui::TextBox& box) { SelectWhole(box); }
void SelectAllText(ui::ComboBox& box) { SelectWhole(box); }

void SelectAllOnFocus(ui::Form& form) {
    for (ui::Control* c : form.Controls()) {
        // A handler already present is kept, which also makes a second call harmless. The kind
        // test must come before the cast to TextBox.
        if (c->kind() != ui::Kind::TextBox || c->GotFocus) continue;
        auto* box = static_cast<ui::TextBox*>(c);
        // The pointer is captured by value because the local variable is gone by the time the
        // handler runs.
        box->GotFocus = [box] { SelectAllText(*box); };
    }
}

void SetUpperCase(ui::TextBox& box) { box.UpperCase = true; }

// Sets an absolute size, so repeated calls give the same result: factor 1 gives 8 points, factor 9
// gives 24. ShownFontFactor reverses this formula from the form's font, so the two must change
// together.
void ApplyFontSize(ui::Form& form) {
    const double size = 2 * FontFactor + 6;
    for (ui::Control* c : form.Controls()) {
        switch (c->kind()) {
        case ui::Kind::CheckBox:
        case ui::Kind::CommandButton:
        case ui::Kind::ComboBox:
        case ui::Kind::Label:
        case ui::Kind::ListBox:
        case ui::Kind::OptionButton:
        case ui::Kind::TextBox:
            c->Font.Size = size;
            break;
        // Grids and list views are among the kinds left alone here; ScaleWindowToFont grows their
        // fonts in proportion instead.
        default:
            break;
        }
    }
    form.Font.Size = size;
}

// Multiplies before dividing to keep the fraction until the end: 1000 twips at factor 3 is 1000 *
// 12 / 8 = 1500. The result is cut to a whole twip, and a factor below 1 counts as 1.
int FontScaled(int twips) { return twips * (2 * std::max(1, FontFactor) + 6) / 8; }

// Grows whatever sizes the window has now, so it must run once for each layout: at 12 points a
// second call would multiply by 1.5 again.
void ScaleWindowToFont(ui::Form& form) {
    const int size = 2 * std::max(1, FontFactor) + 6;
    if (size <= 8) return;
    const auto grow = [size](int twips) { return twips * size / 8; };
    const auto growFont = [size](ui::Font& f) { f.Size = f.Size * size / 8; };
    for (ui::Control* c : form.Controls()) {
        switch (c->kind()) {
        case ui::Kind::Menu:
        case ui::Kind::Timer:
        case ui::Kind::CommonDialog:
            // Continues the outer loop, so these kinds never reach the Move below.
            continue;
        case ui::Kind::Line: {
            auto& l = static_cast<ui::Line&>(*c);
            l.X1 = grow(l.X1), l.Y1 = grow(l.Y1), l.X2 = grow(l.X2), l.Y2 = grow(l.Y2);
            // A line is placed by its two end points, already scaled, so it skips Move as well.
            continue;
        }
        case ui::Kind::DataGrid: {
            auto& g = static_cast<ui::DataGrid&>(*c);
            growFont(g.Font);
            g.RowHeight = grow(g.RowHeight);
            for (int i = 0; i < g.ColumnCount(); ++i) g.Columns(i).Width = grow(g.Columns(i).Width);
            // Leaves only the switch: the grid's own frame is still scaled by Move, as for the
            // other two list kinds.
            break;
        }
        case ui::Kind::FlexGrid: {
            auto& g = static_cast<ui::FlexGrid&>(*c);
            growFont(g.Font);
            for (int i = 0; i < g.Cols(); ++i) g.SetColWidth(i, grow(g.ColWidth(i)));
            for (int i = 0; i < g.Rows(); ++i) g.SetRowHeight(i, grow(g.RowHeight(i)));
            break;
        }
        case ui::Kind::ListView: {
            auto& v = static_cast<ui::ListView&>(*c);
            growFont(v.Font);
            // List view columns count from 1, grid columns from 0.
            for (int i = 1; i <= v.ColumnCount(); ++i) v.Columns(i).Width = grow(v.Columns(i).Width);
            break;
        }
        default:
            break;
        }
        c->Move(grow(c->Left), grow(c->Top), grow(c->Width), grow(c->Height));
    }
    // Both inner sizes are worked out before the minimum or either size is set, so a change made
    // by those calls cannot be scaled a second time.
    const int width = grow(form.ScaleWidth()), height = grow(form.ScaleHeight());
    if (form.MinimumWidth() > 0 || form.MinimumHeight() > 0)
        form.UseMinimumSize(grow(std::max(0, form.MinimumWidth())), grow(std::max(0, form.MinimumHeight())));
    form.SetScaleWidth(width);
    form.SetScaleHeight(height);
}

double ListLineTwips(const ui::ListBox& list, const ui::Form& measuring, std::string_view line) {
    return ListLineMeter(list, measuring).Twips(line);
}

// Measured as the screen draws it, by fixed metrics that are the same on every workstation.
// A list drawn in a font of its own (a Courier report) is measured in that one too, or its
// long lines are cut off with no scroll bar to reach them.
ListLineMeter::ListLineMeter(const ui::ListBox& list, const ui::Form& measuring)
    : font_(measuring.Font.Name, ui::ShownPoints(measuring.Font), measuring.Font.Bold),
      own_(list.Font.Name, ui::ShownPoints(list.Font), list.Font.Bold) {
    // Packs two widths into one number: 600 units in the measuring font and 500 in the list's own
    // become 600 in the low half and 500 in the high half.
    for (int c = 0; c < 256; ++c)
        both_[c] = static_cast<uint64_t>(font_.Units(static_cast<unsigned char>(c))) |
                   static_cast<uint64_t>(own_.Units(static_cast<unsigned char>(c))) << 32;
}

ListLineMeter::Units ListLineMeter::Of(std::string_view text) const {
    // A byte takes at most a few thousand units: a line's sum stays within each half.
    if (text.size() > (1u << 20)) return {font_.Units(text), own_.Units(text)};
    // One addition sums both fonts: two bytes of 600 and 500 units give 1200 low and 1000 high. At
    // the limit of 1,048,576 bytes the low half cannot carry into the high one while a byte takes
    // fewer than 4096 units.
    uint64_t sum = 0;
    for (unsigned char c : text) sum += both_[c];
    return {static_cast<long>(sum & 0xFFFFFFFFu), static_cast<long>(sum >> 32)};
}

ListLineMeter::Units ListLineMeter::Of(char c, size_t count) const {
    const long n = static_cast<long>(count);
    return {font_.Units(static_cast<unsigned char>(c)) * n, own_.Units(static_cast<unsigned char>(c)) * n};
}

// The two blanks and the slack are added here, once a line, so parts summed with Of must not
// include them. Even an empty line has a width.
double ListLineMeter::Twips(Units line) const {
    // The line as the list draws it, two blanks before it.
    const Units shown = line + Of(' ', 2);
    // Units of different fonts cannot be compared, so each sum becomes twips before the wider is
    // taken.
    return std::max(font_.Twips(shown.font), own_.Twips(shown.own)) + ui::ShownSlack();
}

// Measures a row of zeros in place of the fixed-pitch text; a negative count is taken as 0. The
// 300 twips match the allowance in ShowListLinesWhole.
int ListWidthForLine(const ui::ListBox& list, const ui::Form& measuring, int characters) {
    constexpr int ScrollBarAndBorders = 300;
    const double line = ListLineTwips(list, measuring, std::string(static_cast<size_t>(std::max(0, characters)), '0'));
    return static_cast<int>(std::ceil(line)) + ScrollBarAndBorders;
}

void SetListScrollExtent(ui::ListBox& list, double widestTwips) {
    const int twipsPerPixel = std::max(1, ui::Screen.TwipsPerPixelX());
    // Rounds to whole twips, then to pixels: 1507.6 twips at 15 a pixel is 1508 / 15, shown as
    // 101.
    list.HorizontalExtent = static_cast<int>(std::lround(std::round(widestTwips) / twipsPerPixel));
    list.Refresh();
}

namespace {

// Builds the meter once for the whole list, since its constructor fills a table of 256 entries. An
// empty list gives 0.
double WidestLine(const ui::ListBox& list, const ui::Form& measuring) {
    const ListLineMeter meter(list, measuring);
    double widest = 0;
    for (int i = 0; i < list.ListCount(); ++i) widest = std::max(widest, meter.Twips(list.List(i)));
    return widest;
}

} // namespace

void ShowListLinesWhole(ui::ListBox& list, ui::Form& form) {
    constexpr int ScrollBarAndBorders = 300;
    const double widest = WidestLine(list, form);
    // For a widest line of 5000.2 twips in a list 4500 wide, 5001 + 300 - 4500 = 801 twips are
    // lacking.
    const int lacking = static_cast<int>(std::ceil(widest)) + ScrollBarAndBorders - list.Width;
    if (lacking > 0 && form.Loaded() && form.WindowState() == ui::vbNormal)
        form.SetWidth(std::min(form.Width() + lacking, ui::Screen.AvailableWidth()));
    // Set whether or not the window grew, so that a line still too wide can be reached by
    // scrolling.
    SetListScrollExtent(list, widest);
}

void SetListScrollWidth(ui::ListBox& list, const ui::Form& measuring) { SetListScrollExtent(list, WidestLine(list, measuring)); }

void ShareListColumns(ui::ListView& list, const std::vector<int>& weights, int width) {
    // Columns without a weight, and weights without a column, are left out.
    const int n = std::min(list.ColumnCount(), static_cast<int>(weights.size()));
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += weights[static_cast<size_t>(i)];
    // Keeps the division by the sum below from meeting zero.
    if (n == 0 || sum <= 0) return;
    std::vector<double> widths(static_cast<size_t>(n)), need(static_cast<size_t>(n), 0);
    std::vector<bool> words(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i) widths[static_cast<size_t>(i)] = static_cast<double>(width) * weights[static_cast<size_t>(i)] / sum;
    for (int item = 1; item <= list.ItemCount(); ++item) {
        for (int i = 0; i < n; ++i) {
            const std::string text = basic::Trim(std::string(list.Cell(item, i)));
            if (text.empty()) continue;
            // Several words may end under the column's edge; a figure or a code may not.
            if (!ui::IsFigure(text) && text.find(' ') != std::string::npos) {
                // One cell of several words makes the whole column a column of words, and any need
                // noted for it is then ignored.
                words[static_cast<size_t>(i)] = true;
                continue;
            }
            const double w = ui::ShownWidth(text, list.Font) + ui::CellPadding;
            need[static_cast<size_t>(i)] = std::max(need[static_cast<size_t>(i)], w);
        }
    }
    double taken = 0, spare = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (words[i]) {
            // A column of words can give up two thirds of its width, which leaves the third it
            // must keep.
            spare += widths[i] * 2 / 3;
        } else if (widths[i] < need[i]) {
            taken += need[i] - widths[i];
            widths[i] = need[i];
        }
    }
    // The part of the spare room really needed. With width 6000 and weights 1 and 2, the shares
    // are 2000 and 4000; if the first column holds figures needing 2800, taken is 800, spare about
    // 2667 and share 0.3, so the second shrinks to 3200. Above 1 it is capped, and the columns
    // together exceed the width.
    const double share = spare > 0 ? std::min(1.0, taken / spare) : 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (words[i]) widths[i] -= widths[i] * 2 / 3 * share;
        // Rounded up so that a figure keeps its full need.
        list.Columns(static_cast<int>(i) + 1).Width = static_cast<int>(std::ceil(widths[i]));
    }
}

void SetStatus(const std::string& text) {
    if (!MainStatusBar || MainStatusBar->PanelCount() < 1) return;
    MainStatusBar->Panels(1).Text = text;
    MainStatusBar->Refresh();
}

void ShowPdfPathsInStatus() {
    // The handler looks up MainStatusBar at each file, so it may be installed before the main
    // window exists.
    print::SetPdfWritten([](const std::string& path) { SetStatus("Printed to " + path); });
}

void PrintFormImage(ui::Form& form) {
    if (!ImageSource) return;
    print::Picture picture;
    picture.Png = ImageSource(form);
    if (picture.Png.empty()) return;
    picture.Width = form.Width();
    picture.Height = form.Height();
    // The fit below divides by both sizes.
    if (picture.Width <= 0 || picture.Height <= 0) return;

    print::Printer& printer = print::CurrentPrinter();
    // The form's size is in twips, so the printer must measure in twips before its page size is
    // read.
    printer.ScaleMode(print::vbTwips);
    double width = picture.Width, height = picture.Height;
    // One factor for both directions keeps the proportions, and 1.0 prevents enlarging: a 15000 by
    // 9000 window on a 12000 by 15840 page is scaled by 0.8 to 12000 by 7200.
    const double fit = std::min({1.0, printer.ScaleWidth() / width, printer.ScaleHeight() / height});
    printer.JobTitle = form.Caption;
    printer.PaintPicture(picture, 0, 0, width * fit, height * fit);
    printer.EndDoc();
}

// Reads the direction from the recordset, so it must run after SetSort. All captions are rewritten
// first, which removes the mark from the column sorted before.
void MarkSortedColumn(ui::DataGrid& grid, int column, const std::function<std::string(int)>& columnName) {
    data::Recordset* rs = grid.DataSource();
    if (!rs) return;
    for (int i = 0; i < grid.ColumnCount(); ++i) grid.Columns(i).Caption = columnName(i);
    if (column >= 0 && column < grid.ColumnCount())
        grid.Columns(column).Caption = columnName(column) + (rs->Sort().ends_with("Desc") ? " -" : " +");
}

// Clicks on one header alternate: "Name" becomes "Name Desc", which no longer equals the bare name
// and so gives "Name" again.
std::string HeaderClickSort(const std::string& currentSort, const std::string& column) {
    return currentSort == column ? column + " Desc" : column;
}

void FilterListGrid(ui::DataGrid& grid, const std::string& filter) {
    data::Recordset* rs = grid.DataSource();
    if (!rs) return;
    try {
        rs->SetFilter(filter);
    } catch (const basic::RuntimeError&) {
        // A filter the list cannot take leaves the rows as they were.
    }
    grid.Refresh();
}

void SortListGrid(ui::DataGrid& grid, int column, const std::string& direction,
                  const std::function<std::string(int)>& columnName) {
    data::Recordset* rs = grid.DataSource();
    if (!rs) return;
    // The direction carries its own leading blank, which makes "Name Desc", the form
    // HeaderClickSort produces.
    rs->SetSort(columnName(column) + direction);
    grid.Refresh();
    MarkSortedColumn(grid, column, columnName);
}

KeptListSort LoadListSort(const std::string& window, int lastColumn) {
    KeptListSort sort;
    const std::string col = basic::Trim(GetProgramSetting(window + "Sort", "0"));
    sort.column = basic::IsNumeric(col) ? static_cast<int>(basic::Val(col)) : 0;
    // A stored column may lie outside this grid, so it is checked before a caller uses it as an
    // index.
    if (sort.column < 0 || sort.column > lastColumn) sort.column = 0;
    sort.direction = GetProgramSetting(window + "SortDir", "");
    // Only the exact text with its leading blank counts, because it is appended directly to a
    // column name.
    if (sort.direction != " Desc") sort.direction.clear();
    return sort;
}

void SaveListSort(const std::string& window, const KeptListSort& sort) {
    try {
        // Both writes share one try: if the first fails, the direction is not written either.
        SaveProgramSetting(window + "Sort", std::to_string(sort.column));
        SaveProgramSetting(window + "SortDir", sort.direction);
    } catch (const basic::RuntimeError&) {
        // A settings file that cannot be written costs only the remembered sort.
    }
}

std::optional<std::string> SortListGridByHeader(ui::DataGrid& grid, int column,
                                                const std::function<std::string(int)>& columnName) {
    data::Recordset* rs = grid.DataSource();
    if (!rs) return std::nullopt;
    // The old sort must be read before SetSort replaces it, as it decides the new direction.
    const std::string sort = HeaderClickSort(rs->Sort(), columnName(column));
    rs->SetSort(sort);
    grid.Refresh();
    MarkSortedColumn(grid, column, columnName);
    // Given in the form KeptListSort holds, so a caller can store it and later pass it to
    // SortListGrid.
    return sort.ends_with("Desc") ? " Desc" : "";
}

} // namespace common
