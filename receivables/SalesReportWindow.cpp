// receivables/SalesReportWindow.cpp -- the common parts of the daily sales report windows.
#include "receivables/SalesReportWindow.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/DateBox.h"
#include "common/PrintUtil.h"
#include "common/ScopedValue.h"
#include "common/SystemRecords.h"
#include "common/DayNumbers.h"
#include "common/WindowUtilities.h"
#include "common/ProgramSettings.h"
#include "platform/ui/Application.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/settings/Settings.h"
#include "stores/KeepCurrentWo.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/frmWOEdit.h"

namespace receivables {

namespace {

// Ties one check box to its stored setting. Box is a plain function pointer taking the window's
// boxes, so one constant table serves any window, and loading and saving cannot get out of step.
struct OptionKey {
    ui::CheckBox& (*Box)(const SalesChoiceBoxes&);
    // Appended to the form name to make the setting's key, so each window keeps its own choices.
    // Changing either part leaves choices already stored unread.
    const char* Name;
    const char* Default;
};

// In the order they are read and written.
constexpr OptionKey OptionKeys[] = {
    {[](const SalesChoiceBoxes& b) -> ui::CheckBox& { return b.ShowCust; }, "ShowCust", "0"},
    {[](const SalesChoiceBoxes& b) -> ui::CheckBox& { return b.IncSales; }, "IncSales", "1"},
    {[](const SalesChoiceBoxes& b) -> ui::CheckBox& { return b.SummOnly; }, "SummOnly", "0"},
    {[](const SalesChoiceBoxes& b) -> ui::CheckBox& { return b.IncRepairs; }, "IncRepairs", "1"},
};

// One row of the sales type list. The code travels as item data because it does not follow from
// the row: "Sales 2" is row 2 but code 4.
struct SalesType {
    const char* Text;
    int Code;
};
// "All" has to stay first, since LoadSalesChoices selects row 0.
constexpr SalesType SalesTypes[] = {{"All", AllSalesTypes}, {"Sales", 1}, {"Sales 2", 4}, {"Sales 3", 5}, {"Sales 4", 6}};

// A stored option that is not "0" or "1" (hand-edited, damaged) falls back to its default.
int OptionValue(const std::string& stored, const char* fallback) {
    // Blanks around a stored value are ignored, so " 1 " still counts as checked.
    const std::string v = basic::Trim(stored);
    if (v == "0" || v == "1") return v == "1" ? ui::vbChecked : ui::vbUnchecked;
    return std::string(fallback) == "1" ? ui::vbChecked : ui::vbUnchecked;
}

} // namespace

// Puts a window into its starting state: stored options, a fresh type list, no report lines and
// Print off until ShowReportLines turns it on.
void LoadSalesChoices(const SalesChoiceBoxes& b, const std::string& formName) {
    for (const OptionKey& o : OptionKeys)
        o.Box(b).SetValue(
            OptionValue(common::GetProgramSetting(formName + o.Name, o.Default), o.Default));
    // Reads the box just set from the settings, so it has to follow the loop above.
    b.SalesTypes.Enabled = b.IncSales.Value() == ui::vbChecked;
    // Without this a second load would list every type twice.
    b.SalesTypes.Clear();
    for (const SalesType& t : SalesTypes) {
        b.SalesTypes.AddItem(t.Text);
        b.SalesTypes.SetItemData(b.SalesTypes.NewIndex(), t.Code);
    }
    b.SalesTypes.SetListIndex(0);
    b.Print.Enabled = false;
    b.List.Clear();
}

// A form of 15000 by 9000 gives a list of 14640 by 7140 and two bars 7260 wide at 8250 from the
// top, the right one starting at 7500. The lower limit of 0 keeps a very small form from producing
// negative sizes.
void PlaceListAndBars(const ui::Form& form, const SalesChoiceBoxes& b) {
    if (form.WindowState() == ui::vbMinimized) return;
    const int w = form.Width(), h = form.Height();
    b.List.Width = std::max(0, w - 360);
    b.List.Height = std::max(0, h - 1860);
    const int barWidth = std::max(0, w / 2 - 240);
    b.ArchiveBar.Move(b.ArchiveBar.Left, h - 750, barWidth, b.ArchiveBar.Height);
    b.OpenBar.Move(w - barWidth - 240, h - 750, barWidth, b.OpenBar.Height);
}

// The callback holds its own copy of b and may outlive the caller's, but it still moves the
// window's own bars, so the window must exist for as long as the scan runs. Scan 0 is the archive;
// any other number moves the open orders' bar.
ScanProgress BarsProgress(const SalesChoiceBoxes& b) {
    return [b](int scan, int64_t position, int64_t length) {
        ShowScanProgress(scan == 0 ? b.ArchiveBar : b.OpenBar, position, length);
    };
}

// Adds to the list without clearing it, so lines of an earlier run have to be removed beforehand.
// The focus moves only when the form is visible.
void ShowReportLines(ui::Form& form, const SalesChoiceBoxes& b, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) b.List.AddItem(line);
    form.MousePointer = ui::vbDefault;
    b.Print.Enabled = true;
    if (form.Visible()) b.List.SetFocus();
    common::ShowListLinesWhole(b.List, form);
}

void ShowRunFailure(ui::Form& form, const std::string& title, const std::string& why) {
    form.MousePointer = ui::vbDefault;
    ui::MsgBox("The work-order files could not be read, so no report was made.\r\r" + why,
               ui::vbExclamation | ui::vbOKOnly, title);
}

// The count comes from the list itself, so the lines must already be in it when this is called.
void ShowLineLimitWarning(ui::Form& form, const SalesChoiceBoxes& b) {
    ui::MsgBox("*** INCOMPLETE REPORT ***\r\rMaximum report lines exceeded.\rCurrent line count=" +
                   std::to_string(b.List.ListCount()) + ".",
               ui::vbExclamation | ui::vbOKOnly, form.Caption);
}

// A box's value is 1 or 0, which is just what OptionValue accepts when reading back. The picked
// sales type is not stored.
void SaveSalesChoices(const SalesChoiceBoxes& b, const std::string& formName) {
    for (const OptionKey& o : OptionKeys)
        common::SaveProgramSetting(formName + o.Name, std::to_string(o.Box(b).Value()));
}

// Turns the boxes into the report's options. The end box must hold a date by now: only the start
// has a substitute for empty, emptyStartDay.
DailySalesOptions SalesOptionsOf(const SalesChoiceBoxes& b, int32_t emptyStartDay) {
    DailySalesOptions o;
    o.ShowCust = b.ShowCust.Value() == ui::vbChecked;
    o.SummOnly = b.SummOnly.Value() == ui::vbChecked;
    o.IncSales = b.IncSales.Value() == ui::vbChecked;
    o.IncRepairs = b.IncRepairs.Value() == ui::vbChecked;
    const int picked = b.SalesTypes.ListIndex();
    // With no row picked the report covers all sales types and its type text stays empty.
    o.SalesType = picked >= 0 ? b.SalesTypes.ItemData(picked) : AllSalesTypes;
    o.SalesTypeText = picked >= 0 ? b.SalesTypes.List(picked) : "";
    o.StartText = b.Start.Text();
    o.EndText = b.End.Text();
    o.CompanyName = common::SysRec.company_name;
    auto dayNumber = [](const std::string& text) {
        // Rounding down drops a time of day, so only the date decides the day number.
        int32_t serial = static_cast<int32_t>(std::floor(basic::CDate(basic::Trim(text))));
        return common::DateToFile(serial);
    };
    o.RangeFrom = basic::Trim(o.StartText).empty() ? emptyStartDay : dayNumber(o.StartText);
    o.RangeTo = dayNumber(o.EndText);
    return o;
}

std::string TodayDateText() { return basic::Format(static_cast<double>(os::Today()), "mm/dd/yyyy"); }

void StarMeansToday(ui::TextBox& box) {
    if (basic::Trim(box.Text()) == "*") box.SetText(TodayDateText());
}

// Empty text passes and is left alone. A rejected text also stays in the box as typed, while an
// accepted one is rewritten as mm/dd/yyyy without its time.
bool CheckDateBox(ui::TextBox& box) {
    const std::string text = basic::Trim(box.Text());
    if (text.empty()) return true;
    const std::optional<double> typed = common::TypedDate(text);
    if (!typed) return false;
    const double serial = *typed;
    // Beyond this the stored day number would silently become today's.
    if (serial > 100000) return false;
    box.SetText(basic::Format(std::floor(serial), "mm/dd/yyyy"));
    return true;
}

// Position 0 opens a scan and is the only call that sets the range, so each scan has to report it
// first. Later positions are held within 1 and the length: 900 of 800 shows as 800. An empty file
// counts as length 1.
void ShowScanProgress(ui::ProgressBar& bar, int64_t position, int64_t length) {
    const int64_t top = std::max<int64_t>(length, 1);
    if (position == 0) {
        bar.SetMax(static_cast<double>(top));
        bar.SetMin(1);
        bar.SetValue(1);
        return;
    }
    bar.SetValue(static_cast<double>(std::clamp<int64_t>(position, 1, top)));
}

// Prints the list as it stands. The two marker lines steer pages and never reach the paper
// themselves.
void PrintSalesReportLines(const ui::ListBox& list) {
    common::SetPrintFont();
    print::Printer& p = print::CurrentPrinter();
    // The closing sections can make the last detail page longer than a sheet.
    common::ScopedValue overflow(p.AutoNewPage, true);
    // Set after SetPrintFont so that these values are the ones in force for the report.
    p.FontName = "Courier New";
    p.FontSize = 8;
    p.FontBold = true;
    p.Orientation(print::vbPRORLandscape);
    const int count = list.ListCount();
    for (int i = 0; i < count; ++i) {
        const std::string line = list.List(i);
        if (line == DetailPageMarker) {
            p.NewPage();
        } else if (line == SummaryPageMarker) {
            // The landscape page is ended before the turn to portrait, so the turn applies to the
            // summary page.
            p.NewPage();
            p.Orientation(print::vbPRORPortrait);
            p.FontSize = 8;
            // The line after the marker is consumed here at size 8, and the rest follows at 10.
            // The check covers a marker that is the last line.
            if (++i < count) p.Print(list.List(i));
            p.FontSize = 10;
        } else {
            p.Print(line);
        }
    }
    p.EndDoc();
}

// Detail lines start with a ten-character date, a space and a six-digit number, so "03/05/2024
// 001234" gives 1234. Lines without a slash at index 2 or with a non-digit in the number field are
// refused, and number is then left unchanged.
bool LineWoNumber(const std::string& line, int32_t& number) {
    if (line.size() < 17 || line[2] != '/') return false;
    const std::string digits = line.substr(11, 6);
    for (char ch : digits)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    // Six digits give at most 999999, so the conversion cannot overflow.
    number = std::stoi(digits);
    return true;
}

void ViewListedWorkOrder(ui::Form& form, const ui::ListBox& list) {
    int32_t number = 0;
    if (list.ListIndex() < 0 || !LineWoNumber(list.List(list.ListIndex()), number)) return;
    form.MousePointer = ui::vbHourglass;
    // The lookups also move the current index entry; all of it is put back afterwards.
    WorkOrders::KeepCurrentWo keep;
    // The archive is searched first and the open orders only if that fails. Whichever succeeds
    // leaves the order in CurrWo, which the viewer then shows.
    const bool found = WorkOrders::GetOldWoRec(number, "GetOldWoRec()", false) ||
                       WorkOrders::GetNewWoRec(number, "GetNewWoRec()", true);
    form.MousePointer = ui::vbDefault;
    // The viewer is modal, so it has closed before keep goes out of scope and puts the earlier
    // order back.
    if (found) ViewCurrentWorkOrder();
}

// Shows whichever order is current, so the caller has to load one first. ViewOnly is set before
// Show because Show does not return until the window closes.
void ViewCurrentWorkOrder() {
    workorders::frmWOEdit view;
    view.ViewOnly = true;
    view.Show(ui::vbModal);
    view.Unload();
}

} // namespace receivables
