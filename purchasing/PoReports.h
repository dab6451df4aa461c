// purchasing/PoReports.h -- what the purchasing reports share: the date boxes of their
// range, the fixed-width fields of their lines, printing the report list, the main
// window's pop-up menu over Print, and a listed purchase order shown read-only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ui {
class Form;
class Control;
class ListBox;
class TextBox;
} // namespace ui

namespace purchasing {

// A date box's text checked as the reports check it: blank is accepted as blank, a date
// is rewritten as "mm/dd/yyyy"; false for anything else (also for a date beyond the day
// numbers the files hold).
bool CheckReportDate(ui::TextBox& box);
// The day number of a checked box's date.
int32_t ReportDay(const ui::TextBox& box);
// The F1 (empty), "*" (today) and select-all behaviour every report date box has.
void WireReportDateBox(ui::TextBox& box);

// The start and end boxes of a report's range. Start: blank is accepted; end: blank becomes
// today. A date is rewritten as "mm/dd/yyyy"; anything else gives "Start date is not valid!"
// or "Stop date is not valid!" (titled `title`) and false. "*" becomes today's date.
bool ValidateStartDate(ui::TextBox& box, const std::string& title);
bool ValidateStopDate(ui::TextBox& box, const std::string& title);
// Wires both boxes: the checks on leaving (the focus stays on a refused text), Enter
// moving start -> stop -> afterStop, and onChange after every change of either text.
void WireRangeDates(ui::TextBox& start, ui::TextBox& stop, ui::Control& afterStop, const std::string& title,
                    std::function<void()> onChange = {});

// Reads the whole of data file `name`, opened shared for that moment only, so that no
// other workstation is kept from saving; a file held exclusively by a writer is waited for
// about two seconds. A missing file reads as empty. False, after a message titled `title`,
// when it cannot be read.
bool ReadDataFileSnapshot(const std::string& name, std::string& bytes, const std::string& title);

// Left- or right-aligned in `width`; a longer text keeps its leftmost characters.
std::string LSet(std::string_view text, size_t width);
std::string RSet(std::string_view text, size_t width);
// Cents as "0.00" (no separators, a leading minus sign).
std::string Cents(int64_t cents);
// A stored day number as "mm/dd/yyyy".
std::string DayDate(int32_t dayNumber);

// Prints the report list on the Report printer (Courier New 10 in character cells): one
// printed line per list line; a line for which isPageMarker is true starts a new page and
// is not printed; afterLine(line) runs after each printed line (for font changes).
void PrintReportList(const ui::ListBox& list, const std::function<bool(const std::string&)>& isPageMarker,
                     const std::function<void(const std::string&)>& afterLine, const std::string& title);

// The six digits at 1-based position `at` of a report line as a PO number; false when they
// are not six digits.
bool LinePoNumber(const std::string& line, size_t at, int32_t& number);


// Shows purchase order `number` read-only in the purchase-order editor: from its work file
// when openFirst and the file is there and readable, else from the archive. CurrPo, its
// tag and record number are put back afterwards in every case.
void ViewPoReadOnly(int32_t number, bool openFirst);

} // namespace purchasing
