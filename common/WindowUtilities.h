// common/WindowUtilities.h -- the behaviour every window wires into its events: the global
// hot keys, select-all on focus, upper-case boxes, the font factor, list scroll width and
// the main window's status text.
//
//     void frmThing::Form_KeyDown(int& KeyCode, int Shift) {
//         bool ctrl, alt, shift;
//         if (common::HandleGlobalKeys(ctrl, alt, shift, KeyCode, Shift, *this)) return;
//         ... the window's own keys ...
//     }
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/fonts/FontMetrics.h"

namespace ui {
class Form;
class Control;
class TextBox;
class ComboBox;
class ListBox;
class StatusBar;
class DataGrid;
class ListView;
} // namespace ui

namespace common {

// The workstation's font factor (1 to 9); font size in points = 2 * FontFactor + 6.
// The main window reads it at load and saves it at exit.
extern int FontFactor;

// The Ctrl+Alt hot keys of every window. Sets the three flags from the shift mask (1 Shift,
// 2 Ctrl, 4 Alt); without Ctrl and Alt both down returns false and leaves the key alone.
//   C  clears the debug window's list             key 0, true
//   I  adds an empty line to it                    key 0, true
//   P  prints the window's image                   key 0, true
//   T  switches to the scheduler                   key kept, true
//   S  the same: desktops keep Ctrl+Alt+T for a terminal
//   V  the vendor browser; in a window whose name begins with "frmVendor" a beep,
//      key 0 and false
// Any other key: false, key kept.
// In the scheduler (InScheduler) only P, T (and S) and V work, T and S switch to the main
// program (ToggleToMain), and the key is never cleared.
bool HandleGlobalKeys(bool& ctrl, bool& alt, bool& shift, int& keyCode, int shiftMask,
                      ui::Form& form);

// Brings the scheduler's main window ("XVSched: ") to the front, or says it is not running.
void ToggleToScheduler();
// The scheduler's counterpart: brings the main program's window ("Quorlix: ") to the front,
// or says "Quorlix is not currently running.".
void ToggleToMain();

// Selects the whole text, unless it is empty or the word "False".
void SelectAllText(ui::TextBox& box);
void SelectAllText(ui::ComboBox& box);
// Gives every text box of the form that has no GotFocus procedure of its own the
// select-all behaviour.
void SelectAllOnFocus(ui::Form& form);

// Letters typed into the box appear and are kept in capitals.
void SetUpperCase(ui::TextBox& box);

// Sets 2 * FontFactor + 6 points on the window's check boxes, buttons, combo boxes,
// labels, list boxes, option buttons and text boxes, then on the window itself.
void ApplyFontSize(ui::Form& form);

// A window laid out for 8 points grows with its font: every control's place and size, the
// grids' and lists' fonts, rows and columns, the window's inner size and its least size, all
// by (2 * FontFactor + 6) / 8. At 8 points nothing changes.
void ScaleWindowToFont(ui::Form& form);
// A length laid out for 8 points at the font factor's size, for a window's own Form_Resize.
int FontScaled(int twips);

// The widest of "  " + item in the font of `measuring` (or in the list's own font where
// that is wider), in pixels, as the list's horizontal extent (0 for an empty list).
void SetListScrollWidth(ui::ListBox& list, const ui::Form& measuring);
// The same for a report's lines shown in a window, which first grows until its list holds the
// widest of them whole while the screen holds it (the list following the window's width), so
// that no line's amounts stand behind the scroll bar.
void ShowListLinesWhole(ui::ListBox& list, ui::Form& form);
// The same in two steps, for a list whose lines are measured once and shown many times:
// one line's width in twips, and the extent from the widest.
double ListLineTwips(const ui::ListBox& list, const ui::Form& measuring, std::string_view line);
// ListLineTwips for many lines of one list, the fonts looked at once. A line's width adds up
// from its parts' (Of), so lines alike in most of their text are measured in parts.
class ListLineMeter {
public:
    ListLineMeter(const ui::ListBox& list, const ui::Form& measuring);
    // A text's width in each font, in the fonts' own whole units.
    struct Units {
        long font = 0, own = 0;
        Units operator+(Units u) const { return {font + u.font, own + u.own}; }
    };
    Units Of(std::string_view text) const;
    Units Of(char c, size_t count) const;
    // ListLineTwips of the line whose parts added up to `line`.
    double Twips(Units line) const;
    double Twips(std::string_view line) const { return Twips(Of(line)); }

private:
    fonts::TextMeter font_, own_;
    // Each byte's units in both fonts, the list's own in the high half: one sum a byte.
    uint64_t both_[256];
};
void SetListScrollExtent(ui::ListBox& list, double widestTwips);
// How wide a list must be to show a line of `characters` fixed-pitch characters whole,
// measured as SetListScrollWidth measures, beside its scroll bar and borders: a list of
// amounts in fixed columns must not cut the last one where the clerk reads it.
int ListWidthForLine(const ui::ListBox& list, const ui::Form& measuring, int characters);

// A report list's columns share `width` by their weights (one a column), except that a column
// of figures or one-word codes keeps the room its widest needs; the columns of words give
// that up, each down to a third of its share. Past that the list scrolls sideways.
void ShareListColumns(ui::ListView& list, const std::vector<int>& weights, int width);

// The main window's status bar (sbStatusBar), which SetStatus writes to. The main window
// sets it in its Form_Load and clears it in its Form_Unload.
extern ui::StatusBar* MainStatusBar;

// Panel 1 of the main window's status bar (MainStatusBar, ShowMainWindow.h); nothing while
// the main window has none.
void SetStatus(const std::string& text);
// From now on each file the PDF printer writes is told by SetStatus: "Printed to " + path.
void ShowPdfPathsInStatus();

// Prints the window's image on the current printer at its size on screen (scaled down to
// the printable width when wider). Nothing is printed while no image source is set.
void PrintFormImage(ui::Form& form);

// What gives a window's image as PNG bytes: the user-interface backend sets it. An empty
// result means no image.
using WindowImageSource = std::function<std::string(ui::Form&)>;
void SetWindowImageSource(WindowImageSource source);

// The read-only vendor browser that Ctrl+Alt+V opens; the vendor windows' module sets it.
// Unset, the key is taken and nothing opens.
void SetViewVendors(std::function<void()> viewVendors);

// A list grid's column captions, the column its recordset sorts by marked " +" (ascending)
// or " -" (descending); `column` outside the grid marks none.
void MarkSortedColumn(ui::DataGrid& grid, int column, const std::function<std::string(int)>& columnName);
// The sort a click on a column's header asks for: by that column ascending, or descending
// when the list already sorts ascending by it.
std::string HeaderClickSort(const std::string& currentSort, const std::string& column);

// A list grid's recordset filtered; a filter the recordset cannot take leaves the rows as
// they were. Without a recordset nothing happens.
void FilterListGrid(ui::DataGrid& grid, const std::string& filter);
// A list grid's recordset sorted by `column` (its name from `columnName`) plus `direction`
// (" Desc" or ""), the column marked.
void SortListGrid(ui::DataGrid& grid, int column, const std::string& direction,
                  const std::function<std::string(int)>& columnName);
// A click on a list grid's header: sorts as `HeaderClickSort` says and marks the column.
// Gives the direction taken (" Desc" or ""), or nothing without a recordset.
std::optional<std::string> SortListGridByHeader(ui::DataGrid& grid, int column,
                                                const std::function<std::string(int)>& columnName);
// A list window's sort kept between its openings in the program's settings ("<window>Sort"
// and "<window>SortDir"): a column from 0 to `lastColumn` (any other is 0) and a direction,
// " Desc" or "" (any other is "").
struct KeptListSort {
    int column = 0;
    std::string direction;
};
KeptListSort LoadListSort(const std::string& window, int lastColumn);
// A settings file that cannot be written costs only the remembered sort.
void SaveListSort(const std::string& window, const KeptListSort& sort);

} // namespace common
