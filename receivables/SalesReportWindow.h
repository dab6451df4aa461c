// receivables/SalesReportWindow.h -- what the two daily sales report windows have in common:
// their options and sales types, the date boxes' check, the progress bars of the two tag
// scans, the print of the report lines with their page markers, and a listed order opened
// read-only by a double-click.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "receivables/DailySales.h"

namespace receivables {

// The controls a daily sales window has, as the helpers read and set them.
struct SalesChoiceBoxes {
    ui::TextBox& Start;
    ui::TextBox& End;
    ui::CheckBox& ShowCust;
    ui::CheckBox& SummOnly;
    ui::CheckBox& IncSales;
    ui::CheckBox& IncRepairs;
    ui::ComboBox& SalesTypes;
    ui::ListBox& List;
    ui::ProgressBar& ArchiveBar;
    ui::ProgressBar& OpenBar;
    ui::CommandButton& Print;
};

// At load: the four options stored under the window's name ("<form>ShowCust",
// "<form>IncSales", "<form>SummOnly", "<form>IncRepairs"; a stored text other than "0" or "1"
// gives the default), the sales types with "All" chosen, an empty list and Print off.
void LoadSalesChoices(const SalesChoiceBoxes& b, const std::string& formName);
void SaveSalesChoices(const SalesChoiceBoxes& b, const std::string& formName);

// The list as wide as the window less 360 twips and as high as it less 1860; the bars side
// by side 750 twips above its foot, each half its width less 240.
void PlaceListAndBars(const ui::Form& form, const SalesChoiceBoxes& b);

// A run's progress on the bar of its scan.
ScanProgress BarsProgress(const SalesChoiceBoxes& b);
// After a run: its lines in the list, Print on, the focus in the list, its scroll width.
void ShowReportLines(ui::Form& form, const SalesChoiceBoxes& b, const std::vector<std::string>& lines);
// A run that could not read its files: the operator is told why, titled `title`, and no
// line of it is shown.
void ShowRunFailure(ui::Form& form, const std::string& title, const std::string& why);
// The warning of a run that left lines out for want of room, titled with the caption.
void ShowLineLimitWarning(ui::Form& form, const SalesChoiceBoxes& b);

// The options of a run as the boxes stand (after their checks); an empty start box gives
// `emptyStartDay`.
DailySalesOptions SalesOptionsOf(const SalesChoiceBoxes& b, int32_t emptyStartDay);

// Today as "mm/dd/yyyy".
std::string TodayDateText();
// "*" as the whole text (blanks aside) becomes today's date.
void StarMeansToday(ui::TextBox& box);
// Checks a date box as its Validate does: empty is accepted, a text that reads as a date is
// rewritten as "mm/dd/yyyy", anything else is refused.
bool CheckDateBox(ui::TextBox& box);

// A scan's progress on its bar: at position 0 the range 1 to the file's length (at least 1,
// so an empty file keeps a valid range), then each position.
void ShowScanProgress(ui::ProgressBar& bar, int64_t position, int64_t length);

// Prints the report lines on the current printer: Courier New 8 points bold, landscape;
// "<page-d>" starts a sheet; "<page-s>" starts a portrait sheet whose next line prints at 8
// points and the rest at 10. Text past the foot of a sheet goes on the next. Ends the
// document.
void PrintSalesReportLines(const ui::ListBox& list);

// The work-order number of a detail line: a date in its first ten characters, then six
// digits; false for any other line.
bool LineWoNumber(const std::string& line, int32_t& number);

// A double-click on a listed line: the order of a detail line, from the archive or else
// from the open index, shown read-only; the caller's current work order is kept.
void ViewListedWorkOrder(ui::Form& form, const ui::ListBox& list);
// Shows the current work order read-only in the work-order window.
void ViewCurrentWorkOrder();

} // namespace receivables
