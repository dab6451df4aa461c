// purchasing/PoReports.cpp -- the purchasing reports' shared parts.
#include "purchasing/PoReports.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "common/Amounts.h"
#include "common/DayNumbers.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "common/FixedText.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "stores/PoArchive.h"
#include "stores/PoFile.h"
#include "stores/PurchaseOrders.h"
#include "purchasing/frmPOEdit.h"
#include "workorders/printing/WoPrintFrame.h"

namespace purchasing {

namespace {

// Beyond these the stored day number of a date would silently become today's.
bool WithinFileDays(const std::string& text) {
    const std::string t = basic::Trim(text);
    if (t.empty() || !basic::IsDate(t)) return true;   // DateBox answers these
    // The floor drops a time of day, so the limits compare whole days. 1/1/2300 is serial 146099,
    // above 100000, and is refused although it is a real date.
    const double serial = std::floor(basic::CDate(t));
    return serial <= 100000 && serial >= -693973;
}

} // namespace

// Members are initialized in the order the class declares them, so both boxes have copied the
// title before title_ takes it by move. Declaring title_ ahead of the boxes would hand them an
// emptied text.
ReportRange::ReportRange(ui::TextBox& start, ui::TextBox& stop, std::string stopWhich, std::string title,
                         bool stopBlankIsToday)
    : start_(start, "Start", title), stop_(stop, std::move(stopWhich), title),
      title_(std::move(title)), stopBlankIsToday_(stopBlankIsToday) {}

// The handlers capture this object, so it must stay at its address for as long as the two boxes
// can raise events. Cancel set to true keeps the focus in the refused box.
void ReportRange::Wire(ui::Control& afterStop, std::function<void()> changed) {
    start_.Wire(&stop_.Box, changed);
    stop_.Wire(&afterStop, changed);
    start_.Box.Validate = [this](bool& Cancel) { Cancel = !CheckBox(start_, false); };
    stop_.Box.Validate = [this](bool& Cancel) { Cancel = !CheckBox(stop_, stopBlankIsToday_); };
}

// The order matters: a blank is filled first, so today's date passes through the same checks; then
// the day limits are tested; the DateBox's own check comes last. Text that is no date passes the
// limit test and is answered there, so a bad box brings one message and not two.
bool ReportRange::CheckBox(common::DateBox& date, bool blankIsToday) {
    if (blankIsToday && date.Empty()) date.Box.SetText(common::TodayText());
    if (!WithinFileDays(date.Box.Text())) {
        ui::MsgBox(date.Message, ui::vbExclamation | ui::vbOKOnly, title_);
        return false;
    }
    return date.Check();
}

// A refused start box ends the check: the end box is neither tested nor filled with today's date.
bool ReportRange::Check() { return CheckBox(start_, false) && CheckBox(stop_, stopBlankIsToday_); }

int32_t ReportRange::StartDay() const { return start_.Day(1); }
int32_t ReportRange::StopDay() const { return stop_.Day(0); }

bool ReadDataFileSnapshot(const std::string& name, std::string& bytes, const std::string& title) {
    bytes.clear();
    const std::string path = common::DataDir + name;
    if (!files::FileExists(path)) return true;
    // Only a permission error is retried. Attempts 0 to 19 each wait 100 ms after failing, about
    // two seconds in total, and the 21st failure is reported. Other errors are reported at once.
    for (int attempt = 0;; ++attempt) {
        int fn = files::NoFile;
        try {
            files::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn);
            bytes.assign(static_cast<size_t>(files::LOF(fn)), '\0');
            // An empty file has nothing to read and counts as a success.
            if (!bytes.empty()) files::GetAt(fn, 0, bytes);
            common::CloseFile(fn);
            return true;
        } catch (const basic::RuntimeError& e) {
            common::CloseFile(fn);
            if (e.Number() == basic::ErrPermissionDenied && attempt < 20) {
                os::Sleep(100);
                continue;
            }
            ui::MsgBox(name + " could not be read, so the report is empty.\r\r" + e.what(),
                       ui::vbExclamation | ui::vbOKOnly, title);
            // The buffer was sized before the read, so it is emptied again: a caller never sees
            // zero bytes or half a file as data.
            bytes.clear();
            return false;
        }
    }
}

std::string LSet(std::string_view text, size_t width) { return basic::LSet(text, static_cast<long>(width)); }
std::string RSet(std::string_view text, size_t width) { return basic::RSet(text, static_cast<long>(width)); }
std::string Cents(int64_t cents) { return workorders::CentsText(cents); }
std::string DayDate(int32_t dayNumber) { return workorders::DayNumberText(dayNumber, "mm/dd/yyyy"); }

void AddReportPageTop(ui::ListBox& list, int32_t& pageNo, const std::string& title, bool blankFirst,
                      const std::string& start, const std::string& stop, const std::string& vendor) {
    // pageNo starts at 0 for a new report, which is how the first page gets no marker before it;
    // it is counted up before it is printed, so that page reads "Page 1".
    if (pageNo != 0) list.AddItem("-");
    if (blankFirst) list.AddItem(" ");
    ++pageNo;
    list.AddItem(LSet(common::TrimNull(common::SysRec.company_name), 33) + LSet(title, 34) + LSet(common::TodayText(), 11) +
                 RSet("Page " + std::to_string(pageNo), 8));
    list.AddItem(" ");
    list.AddItem("Date Range: " + (basic::Trim(start).empty() ? std::string("All") : start) + " through " + stop +
                 "  Vendor: " + vendor);
}

bool CountReportLine(int32_t& lineCount, bool& newPagePending) {
    ++lineCount;
    if (lineCount > 75) newPagePending = true;
    return newPagePending;
}

// The report printer is selected for this job only and is given back on both ways out, after
// success and after a print error.
void PrintReportList(const ui::ListBox& list, const std::function<bool(const std::string&)>& isPageMarker,
                     const std::function<void(const std::string&)>& afterLine, const std::string& title,
                     int headingLines, const std::function<bool(const std::string&)>& headingEnds) {
    common::SelectReportPrinter();
    try {
        common::SetPrintFont();
        print::Printer& p = print::CurrentPrinter();
        p.JobTitle = title;
        common::PrintReportLines(
            list.ListCount(), [&](int i) { return list.List(i); },
            [&](const std::string& line) {
                return isPageMarker(line) ? common::ListLine::PageBreak : common::ListLine::Printed;
            },
            [&](const std::string& line) {
                // afterLine may have left a smaller font for the order lines, so the size is put
                // back before the next heading. The first page has no marker and takes its size
                // from SetPrintFont.
                if (isPageMarker(line)) p.FontSize = 10;   // each page's heading starts at 10 points
                else if (afterLine) afterLine(line);
            },
            headingLines, headingEnds);
        // Inside the try, so that an error on closing the job also discards it.
        p.EndDoc();
    } catch (const basic::RuntimeError& e) {
        // The job is discarded while its printer is still the current one; only then is the
        // selection reset and the message shown.
        print::CurrentPrinter().KillDoc();
        common::ResetReportPrinter();
        ui::MsgBox(std::string("The report could not be printed.\r\r") + e.what(), ui::vbExclamation | ui::vbOKOnly,
                   title);
        return;
    }
    common::ResetReportPrinter();
}

// With at = 12, "03/12/2024 001002" has just the 17 characters needed and gives 1002. Position at
// must be 1 or more. Six digits cannot overflow the number, which is left alone when the result is
// false.
bool LinePoNumber(const std::string& line, size_t at, int32_t& number) {
    if (line.size() < at + 5) return false;
    const std::string digits = line.substr(at - 1, 6);
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    number = std::stoi(digits);
    return true;
}

void ViewPoReadOnly(int32_t number, bool openFirst) {
    using namespace PurchaseOrders;
    // Full copies, because the reads below overwrite the shared records that the calling window
    // may be working with.
    const PurchaseOrderRec savedPo = CurrPo;
    const PoTagRec savedTag = CurrPoTag;
    const int32_t savedRecNo = CurrPoTagRecNo;
    bool found = false;
    try {
        if (openFirst) {
            // ReadPOFile is given no name, so the shared tag must name the work file first.
            CurrPoTag.FileName = PoFileName(number);
            if (files::FileExists(common::DataDir + CurrPoTag.FileName)) {
                int unused = files::NoFile;
                found = ReadPOFile(false, unused);
            }
        }
        // Reached when the work file was not asked for, is missing or could not be used. An error
        // thrown while reading it goes to the message below instead, and the archive is not tried.
        if (!found) found = GetOldPoRec(std::to_string(number), true, "GetOldPoRec()", true);
        if (found) {
            frmPOEdit view;
            view.ViewOnly = true;
            view.Show(ui::vbModal);
            view.Unload();
        }
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("Purchase order #" + std::to_string(number) + " could not be read.\r\r" + e.what(),
                   ui::vbExclamation | ui::vbOKOnly, "GetOldPoRec()");
    }
    // After the catch, so the records are put back whether the order was shown, not found or
    // unreadable.
    CurrPo = savedPo;
    CurrPoTag = savedTag;
    CurrPoTagRecNo = savedRecNo;
}

} // namespace purchasing
