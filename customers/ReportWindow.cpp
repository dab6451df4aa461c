// customers/ReportWindow.cpp -- the report windows' shared pieces.
#include "customers/ReportWindow.h"

#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/PrintUtil.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "stores/WorkOrders.h"

namespace customers {

// Holds the printing, name range and order viewing code that the report windows share. A window
// prints its heading with PrintTitleLines and its list with PrintPages, which calls back for each
// line and for each new page; the page number stays with the window. CustReports is the one piece
// of shared state here, and ViewWorkOrder reads it at each call, so it may be set or cleared
// between calls.
CustReportLink CustReports;

std::string DayText(int32_t day) { return basic::Format(common::DateFromFile(day), "mm/dd/yyyy"); }

void PrintTitleLines(bool newPage, const std::string& reportName, int16_t& pageNumber,
                     const std::function<void()>& beforeBlank) {
    print::Printer& p = print::CurrentPrinter();
    if (newPage) p.NewPage();
    // These lines come out in whatever font is in force, since size 10 is set only after them.
    for (int i = 0; i < 3; ++i) common::PrintText(" ", false);
    p.FontSize = 10;
    p.FontBold = false;
    p.CurrentX = 0;
    common::PrintText(common::TrimNull(common::SysRec.company_name), true);
    common::PrintRight(reportName, true);
    common::PrintText(TodayText(), true);
    // Raised before it is printed, so a window that starts at 0 gets "Page 1".
    ++pageNumber;
    common::PrintRight("Page " + std::to_string(pageNumber), true);
    if (beforeBlank) beforeBlank();
    common::PrintText(" ", false);
}

void PrintPages(int count, const std::function<void(int)>& printLine, const std::function<void()>& newPageHeading) {
    int onPage = 0;
    for (int i = 0; i < count; ++i) {
        // The pages are made for a sheet the printer marks whole: one whose margins leave
        // fewer lines ends the page at its foot rather than print past it.
        if (onPage > 0 && common::LinesLeftOnPage() < 1) {
            newPageHeading();
            onPage = 0;
        }
        printLine(i);
        if (++onPage == ReportLinesPerPage) {
            newPageHeading();
            onPage = 0;
        }
    }
}

std::string NameRangeLine(const std::string& from, const std::string& to) {
    const bool hasFrom = !basic::Trim(from).empty(), hasTo = !basic::Trim(to).empty();
    if (hasFrom) return "Customer >= " + from + (hasTo ? " and <= " + to : std::string());
    if (hasTo) return "Customer <= " + to;
    return "";
}

bool NameInRange(const std::string& key, const std::string& from, const std::string& to) {
    const std::string k = basic::Trim(key), lo = basic::Trim(from), hi = basic::Trim(to);
    if (!lo.empty() && k < lo) return false;
    // A longer key sorts after its own beginning: an upper bound of "SMITH" leaves out
    // "SMITH,JOHN".
    if (!hi.empty() && k > hi) return false;
    return true;
}

void ViewWorkOrder(const std::function<bool()>& find, const std::string& title) {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    {
        // Lives to the end of this block, so the window opened below still sees the order that was
        // found.
        const WorkOrders::KeptCurrWo kept;
        bool found = false;
        try {
            found = find();
        } catch (const basic::RuntimeError&) {
            found = false;   // an index that cannot be read: nothing to show
        }
        if (found) {
            ui::Screen.SetMousePointer(ui::vbDefault);
            if (CustReports.ShowWorkOrderReadOnly) CustReports.ShowWorkOrderReadOnly();
            else ui::MsgBox("This function is not available yet.", ui::vbInformation, title);
        }
    }
    // Needed for the path where nothing was found; the other path has already reset the pointer
    // before opening its window.
    ui::Screen.SetMousePointer(ui::vbDefault);
}

} // namespace customers
