// common/WindowUtilities.cpp -- hot keys and the small behaviours every window shares.
#include "common/WindowUtilities.h"

#include <algorithm>
#include <cmath>

#include "platform/basic/Errors.h"
#include "platform/data/Recordset.h"
#include "platform/os/WindowRegistry.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "common/Globals.h"
#include "common/frmDebug.h"

namespace common {

int FontFactor = 1;
ui::StatusBar* MainStatusBar = nullptr;

namespace {
WindowImageSource ImageSource;
std::function<void()> ViewVendors;
} // namespace

void SetWindowImageSource(WindowImageSource source) { ImageSource = std::move(source); }
void SetViewVendors(std::function<void()> viewVendors) { ViewVendors = std::move(viewVendors); }

namespace {

// The scheduler's hot keys: print, switch program, vendor browse; the key is never cleared.
bool HandleSchedulerKeys(int keyCode, ui::Form& form) {
    switch (keyCode) {
    case 'P':
        PrintFormImage(form);
        return true;
    case 'T':
    case 'S':
        ToggleToMain();
        return true;
    case 'V':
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
        if (c->kind() != ui::Kind::TextBox || c->GotFocus) continue;
        auto* box = static_cast<ui::TextBox*>(c);
        box->GotFocus = [box] { SelectAllText(*box); };
    }
}

void SetUpperCase(ui::TextBox& box) { box.UpperCase = true; }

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
        default:
            break;
        }
    }
    form.Font.Size = size;
}

double ListLineTwips(const ui::ListBox& list, const ui::Form& measuring, std::string_view line) {
    // The printing layer's fixed metrics measure the same on every workstation.
    // A list drawn in a font of its own (a Courier report) is measured in that one too,
    // or its long lines are cut off with no scroll bar to reach them.
    print::Font font;
    font.Name = measuring.Font.Name;
    font.Size = measuring.Font.Size;
    font.Bold = measuring.Font.Bold;
    print::Font own;
    own.Name = list.Font.Name;
    own.Size = list.Font.Size;
    own.Bold = list.Font.Bold;
    const std::string shown = "  " + std::string(line);
    return std::max(print::TextWidthTwips(shown, font), print::TextWidthTwips(shown, own));
}

void SetListScrollExtent(ui::ListBox& list, double widestTwips) {
    const int twipsPerPixel = std::max(1, ui::Screen.TwipsPerPixelX());
    list.HorizontalExtent = static_cast<int>(std::lround(std::round(widestTwips) / twipsPerPixel));
    list.Refresh();
}

void SetListScrollWidth(ui::ListBox& list, const ui::Form& measuring) {
    double widest = 0;
    for (int i = 0; i < list.ListCount(); ++i) widest = std::max(widest, ListLineTwips(list, measuring, list.List(i)));
    SetListScrollExtent(list, widest);
}

void SetStatus(const std::string& text) {
    if (!MainStatusBar || MainStatusBar->PanelCount() < 1) return;
    MainStatusBar->Panels(1).Text = text;
    MainStatusBar->Refresh();
}

void ShowPdfPathsInStatus() {
    print::SetPdfWritten([](const std::string& path) { SetStatus("Printed to " + path); });
}

void PrintFormImage(ui::Form& form) {
    if (!ImageSource) return;
    print::Picture picture;
    picture.Png = ImageSource(form);
    if (picture.Png.empty()) return;
    picture.Width = form.Width();
    picture.Height = form.Height();
    if (picture.Width <= 0 || picture.Height <= 0) return;

    print::Printer& printer = print::CurrentPrinter();
    printer.ScaleMode(print::vbTwips);
    double width = picture.Width, height = picture.Height;
    const double fit = std::min({1.0, printer.ScaleWidth() / width, printer.ScaleHeight() / height});
    printer.JobTitle = form.Caption;
    printer.PaintPicture(picture, 0, 0, width * fit, height * fit);
    printer.EndDoc();
}

void MarkSortedColumn(ui::DataGrid& grid, int column, const std::function<std::string(int)>& columnName) {
    data::Recordset* rs = grid.DataSource();
    if (!rs) return;
    for (int i = 0; i < grid.ColumnCount(); ++i) grid.Columns(i).Caption = columnName(i);
    if (column >= 0 && column < grid.ColumnCount())
        grid.Columns(column).Caption = columnName(column) + (rs->Sort().ends_with("Desc") ? " -" : " +");
}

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
    rs->SetSort(columnName(column) + direction);
    grid.Refresh();
    MarkSortedColumn(grid, column, columnName);
}

std::optional<std::string> SortListGridByHeader(ui::DataGrid& grid, int column,
                                                const std::function<std::string(int)>& columnName) {
    data::Recordset* rs = grid.DataSource();
    if (!rs) return std::nullopt;
    const std::string sort = HeaderClickSort(rs->Sort(), columnName(column));
    rs->SetSort(sort);
    grid.Refresh();
    MarkSortedColumn(grid, column, columnName);
    return sort.ends_with("Desc") ? " Desc" : "";
}

} // namespace common
