// purchasing/PoReports.h -- what the purchasing reports share: the date boxes of their
// range, their View and Print buttons, the fixed-width fields of their lines, printing the report list, the main
// window's pop-up menu over Print, and a listed purchase order shown read-only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/DateBox.h"
#include "platform/ui/Controls.h"

namespace purchasing {

// The start and end boxes of a report's range, each a common::DateBox ("*" for today, F1
// empties, Enter moves on, select-all, checked when left), with what these reports add: a
// date beyond the day numbers the files hold is refused like a text that is no date, and
// with stopBlankIsToday an empty end box becomes today's date when it is checked. The
// messages are "<which> date is not valid!", titled `title`.
class ReportRange {
public:
    ReportRange(ui::TextBox& start, ui::TextBox& stop, std::string stopWhich, std::string title,
                bool stopBlankIsToday);
    // Enter moves start -> stop -> afterStop; `changed` runs after each change of either text.
    void Wire(ui::Control& afterStop, std::function<void()> changed = {});
    // Both boxes, start first, as a run checks them before it starts.
    bool Check();
    // The day numbers of the checked boxes; an empty start box is day 1.
    int32_t StartDay() const;
    int32_t StopDay() const;
    // The message for a stop text that is no date, in place of "<stopWhich> date is not valid!".
    void SetStopMessage(std::string message) { stop_.Message = std::move(message); }

private:
    bool CheckBox(common::DateBox& date, bool blankIsToday);
    common::DateBox start_, stop_;
    std::string title_;
    bool stopBlankIsToday_;
};

// A report window's View and its Print under Ctrl+F10.
inline const ui::ButtonRole ReportViewRole{.Caption = "View", .ToolTipText = "View <F10>"};
inline const ui::ButtonRole ReportPrintRole{.Caption = "Print", .ToolTipText = "Print Report <Ctrl+F10>"};

// Reads the whole of data file `name`, opened shared for that moment only, so that no
// other workstation is kept from saving; a file held exclusively by a writer is waited for
// about two seconds. A missing file reads as empty. False, after a message titled `title`,
// when it cannot be read.
bool ReadDataFileSnapshot(const std::string& name, std::string& bytes, const std::string& title);

// basic::LSet and basic::RSet for this folder's reports: left- or right-aligned in
// `width`; a longer text keeps its leftmost characters.
std::string LSet(std::string_view text, size_t width);
std::string RSet(std::string_view text, size_t width);
// Cents as "0.00" (no separators, a leading minus sign).
std::string Cents(int64_t cents);
// A stored day number as "mm/dd/yyyy".
std::string DayDate(int32_t dayNumber);

// The top of a page of a report built in a list: the "-" that ends the page before (none
// before the first), a blank line where `blankFirst`, the company, `title`, today and page
// `pageNo` (counted on), a blank line, and the date range and the vendor chosen.
void AddReportPageTop(ui::ListBox& list, int32_t& pageNo, const std::string& title, bool blankFirst,
                      const std::string& start, const std::string& stop, const std::string& vendor);
// A line of such a report counted, 75 a page: true where it starts a new page, whose top then
// comes first.
bool CountReportLine(int32_t& lineCount, bool& newPagePending);

// Prints the report list on the Report printer (Courier New 10 in character cells): one
// printed line per list line; a line for which isPageMarker is true starts a new page and
// is not printed; afterLine(line) runs after each printed line (for font changes). A list
// wider than the sheet prints scaled down to it; where the sheet ends before the list's page
// does, the rest goes on a new sheet under that page's first `headingLines` lines again, or
// fewer: through the first for which headingEnds (when given) is true.
void PrintReportList(const ui::ListBox& list, const std::function<bool(const std::string&)>& isPageMarker,
                     const std::function<void(const std::string&)>& afterLine, const std::string& title,
                     int headingLines = 0, const std::function<bool(const std::string&)>& headingEnds = {});

// The six digits at 1-based position `at` of a report line as a PO number; false when they
// are not six digits.
bool LinePoNumber(const std::string& line, size_t at, int32_t& number);


// Shows purchase order `number` read-only in the purchase-order editor: from its work file
// when openFirst and the file is there and readable, else from the archive. CurrPo, its
// tag and record number are put back afterwards in every case.
void ViewPoReadOnly(int32_t number, bool openFirst);

} // namespace purchasing
