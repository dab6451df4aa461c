// workorders/printing/WoPrintFrame.cpp -- copies, page set-up, page budget and columns of the
// direct printout.
#include "workorders/printing/WoPrintFrame.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/DayNumbers.h"
#include "common/PrintUtil.h"
#include "common/ScopedValue.h"
#include "common/SystemRecords.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/print/Printer.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/WoCustVeh.h"
#include "workorders/printing/WoPrint.h"
#include "workorders/printing/WoPrintCheckList.h"
#include "workorders/printing/WoPrintClosing.h"
#include "workorders/printing/WoPrintCredits.h"
#include "workorders/printing/WoPrintExtras.h"
#include "workorders/printing/WoPrintLabor.h"
#include "workorders/printing/WoPrintParts.h"
#include "workorders/printing/WoPrintPayments.h"
#include "workorders/printing/WoShopHeader.h"

namespace workorders {

// The store's records and state, by their own names.
using namespace WorkOrders;

int16_t WoCopies = 0;
int32_t WoBodyLines = 0;
int16_t WoLineCount = 0;
bool WoPrePrinted = false;
std::vector<std::string> WoLeftColumn, WoRightColumn;
int32_t WoLeftCount = 0, WoRightCount = 0;

namespace {

constexpr size_t LeftColumnWidth = 72;

bool IsYes(char flag) { return flag == 'Y'; }

// A step of a copy: an error ends the step and the copy goes on, so that every copy is
// ended and the next one started.
void Step(const std::function<void()>& step) {
    try {
        step();
    } catch (const basic::RuntimeError&) {
        // The copy goes on with its next step (above).
    }
}

// A budget of 0 would end a page after every counted line, so anything below 1 is 5.
int32_t Budget(int32_t lines) { return lines < 1 ? 5 : lines; }

// The cells the lines of each layout reach, their left margin included, so that a printer
// too narrow for them (A4, or a driver that reports wide margins) prints the copy scaled
// down: the standard layout's part, labor and sublet lines are 94 characters from column 1,
// the side-by-side column lines 151 characters at 8 points from column 1. The standard
// layout's frames end a cell inside the printable edge, so it takes one cell more for them to
// stand round its lines and its head's dates.
constexpr double StandardColumns = 96;
constexpr double SideBySideColumns = 1 + 151 * 0.8;

// The form's lines, or as many as the printer can mark on its page where that is fewer (a
// 66-line form on a Letter sheet whose edges the printer cannot reach), so that the last
// lines stay on the paper.
int32_t FormLines(int orientation) {
    return std::min<int32_t>(common::SysRec.form_length, common::PrintableLines(orientation));
}

int32_t StandardBudget() {
    const common::SysRecord& s = common::SysRec;
    return Budget(FormLines(print::CurrentPrinter().Orientation()) - (WOHeaderStyle == 1 ? 12 : 20) -
                  s.lines_from_tof);
}

// The left-aligned header's allowance of 12 lines is less than its page top prints (the
// top lines, the header and the customer block take 18 or so), so that its pages ran past the
// foot of the sheet: the budget is lowered, where it must be, to the lines the sheet leaves
// below the page top as printed.
void KeepBodyBelowPageTop() {
    const print::Printer& p = print::CurrentPrinter();
    const auto top = static_cast<int32_t>(std::ceil(p.CurrentY - 1e-9));
    // A form too short for its page top keeps the least budget of 5.
    WoBodyLines = std::min(WoBodyLines, std::max<int32_t>(5, FormLines(p.Orientation()) - top));
}

int32_t SideBySideBudget() {
    const common::SysRecord& s = common::SysRec;
    return Budget(s.form_length - 22 - s.lines_from_tof);
}

void PrintTopLines() {
    for (int i = 0; i < common::SysRec.lines_from_tof; ++i) common::PrintText(" ", false);
}

void StartCopy() {
    print::Printer& p = print::CurrentPrinter();
    p.JobTitle = "Workorder " + std::to_string(CurrWo.WorkorderNumber);
}

void SetBold(bool bold) { print::CurrentPrinter().FontBold = bold; }

void EndCopy() {
    print::Printer& p = print::CurrentPrinter();
    p.FontBold = false;
    p.Zoom = 100;   // the document holds its scaled pages; the printer's next job is its own
    p.EndDoc();
}

// Notes, checklist, closing messages, discount, then the totals: the end of every copy.
void PrintWoClosingSections() {
    Step(PrintWoNotes);
    if (IsYes(common::SysRec.print_check_list)) {
        WoBodyLines -= 4;
        Step(PrintWoCheckList);
    }
    Step(PrintWoHandMessages);
    Step(PrintWoDiscount);
    if (WoPrePrinted) {
        Step(PrintWoPrePrintedTotals);
    } else {
        Step(PrintWoTotalsBox);
        Step(PrintDisclaimer);
    }
}

} // namespace

std::string LeftField(std::string_view text, size_t width) { return basic::LSet(text, static_cast<long>(width)); }

std::string RightField(std::string_view text, size_t width) { return basic::RSet(text, static_cast<long>(width)); }

std::string DayNumberText(int32_t dayNumber, std::string_view pattern) {
    return basic::Format(static_cast<double>(common::DateFromFile(dayNumber)), pattern);
}

void SetWoLeftMargin(double column) { print::CurrentPrinter().ScaleLeft(-column); }

void PrintWoLine(std::string_view text) { common::PrintText(text, false); }

void StartWoPage() {
    common::SetPrintFont();
    PrintTopLines();
    WoPrePrinted = IsYes(common::SysRec.use_pre_printed_forms);
}

void StartWoPageSideBySide() {
    print::CurrentPrinter().Orientation(print::vbPRORLandscape);
    common::SetPrintFont();
    PrintTopLines();
    WoPrePrinted = false;
}

bool NewWoPage(int16_t lines) {
    WoLineCount = static_cast<int16_t>(WoLineCount + lines);
    if (WoLineCount < WoBodyLines) return false;
    print::CurrentPrinter().NewPage();
    if (IsYes(common::SysRec.side_by_side)) {
        StartWoPageSideBySide();
        PrintWoShopHeader();
        PrintWoCustVehSideBySide();
    } else {
        StartWoPage();
        PrintWoShopHeader();
        PrintWoCustVeh();
    }
    WoLineCount = 0;
    return true;
}

void AddLeftColumnLine(const std::string& text) {
    if (static_cast<int32_t>(WoLeftColumn.size()) <= WoLeftCount) WoLeftColumn.resize(WoLeftCount + 1);
    WoLeftColumn[WoLeftCount] = text;
    ++WoLeftCount;
}

void AddRightColumnLine(const std::string& text) {
    if (static_cast<int32_t>(WoRightColumn.size()) <= WoRightCount) WoRightColumn.resize(WoRightCount + 1);
    WoRightColumn[WoRightCount] = text;
    ++WoRightCount;
}

void PrintColumnLines() {
    if (WoLeftCount == 0 && WoRightCount == 0) return;
    const int32_t n = std::max(WoLeftCount, WoRightCount);
    for (int32_t i = 0; i <= n; ++i) {
        const std::string left = i < WoLeftCount ? WoLeftColumn[i] : "";
        const std::string right = i < WoRightCount ? WoRightColumn[i] : "";
        PrintWoLine(LeftField(left, LeftColumnWidth) + "  |  " + right);
        // The page top leaves 10 points, at which a column line runs off the paper.
        if (NewWoPage(1)) print::CurrentPrinter().FontSize = 8;
    }
}

void PrintWoStandard() {
    if (WoCopies == 0) WoCopies = 1;
    for (int copy = 1; copy <= WoCopies; ++copy) {
        // Whatever a step leaves, the printer's next job is not scaled.
        const common::ScopedValue<double> unzoomed(print::CurrentPrinter().Zoom, print::CurrentPrinter().Zoom, 100.0);
        Step([] {
            common::FitColumnsToPrinter(StandardColumns, print::CurrentPrinter().Orientation());
            WoBodyLines = StandardBudget();
            WoLineCount = 0;
        });
        Step(StartCopy);
        Step(StartWoPage);
        Step([] { SetBold(true); });
        Step(PrintWoShopHeader);
        Step(PrintWoCustVeh);
        Step(KeepBodyBelowPageTop);
        Step(PrintWoParts);
        Step(PrintWoLabor);
        Step(PrintWoSublets);
        Step(PrintWoWaste);
        Step(PrintWoCredits);
        Step(PrintWoPayments);
        PrintWoClosingSections();
        Step(EndCopy);
    }
}

void PrintWoSideBySide() {
    // Zero copies print one, as in the standard layout.
    if (WoCopies == 0) WoCopies = 1;
    for (int copy = 1; copy <= WoCopies; ++copy) {
        const common::ScopedValue<double> unzoomed(print::CurrentPrinter().Zoom, print::CurrentPrinter().Zoom, 100.0);
        Step([] {
            common::FitColumnsToPrinter(SideBySideColumns, print::vbPRORLandscape);
            WoBodyLines = SideBySideBudget();
        });
        Step(StartCopy);
        Step(StartWoPageSideBySide);
        Step([] { SetBold(true); });
        Step(PrintWoShopHeader);
        Step(PrintWoCustVehSideBySide);
        WoLineCount = 0;
        Step([] { print::CurrentPrinter().FontSize = 8; });
        Step(PrintWoPartsSideBySide);
        Step(PrintWoLaborSideBySide);
        Step(PrintWoSubletsSideBySide);
        Step(PrintWoWasteSideBySide);
        Step(PrintColumnLines);
        Step([] { print::CurrentPrinter().FontSize = 10; });
        Step(PrintWoCreditsSideBySide);
        Step(PrintWoPaymentsSideBySide);
        PrintWoClosingSections();
        Step(EndCopy);
    }
}

} // namespace workorders
