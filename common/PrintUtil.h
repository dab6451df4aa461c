// common/PrintUtil.h -- the workstation's three printers and fixed-pitch printed text.
//
// Every print job switches to its printer first and back afterwards:
//
//     common::SelectInvoicePrinter();
//     common::SetPrintFont();                 // Courier New 10 on 1/12 x 1/6 inch cells
//     common::PrintCentered("INVOICE", false);
//     common::DrawBox(1, 5, 79, 2);
//     print::CurrentPrinter().EndDoc();
//     common::ResetInvoicePrinter();
//
// ZRWINPRT.DAT (written by the printer setup window) holds the shop's Report, Invoice and
// Label printer on its first three lines, then per workstation three lines of the computer
// name in 20 characters followed by the entry. An entry is "device,True" or "device,False"
// (no comma: the flag is False).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/print/Document.h"

namespace ui {
class Form;
}

namespace common {

struct PrinterSlot {
    int32_t PrinterIndex = -1; // position in print::Printers(); -1 none resolved
    std::string DeviceName;    // as configured
    bool Duplex = false;
    // No printer of its own on this workstation: it prints on the default printer as this
    // user's choice stands at each job (print::SetDefaultPrinter).
    bool FollowsDefault = false;
};

inline constexpr int ReportSlot = 1;
inline constexpr int InvoiceSlot = 2;
inline constexpr int LabelSlot = 3;
inline constexpr int DefaultSlot = 4; // the system's default printer at start-up

// Slots 1 to 4 (index 0 unused).
extern std::array<PrinterSlot, 5> ShopPrinters;

// Fills ShopPrinters from the current printer and ZRWINPRT.DAT (refreshing ComputerName).
// A configured printer that is not installed on this workstation prints on the default
// printer, or on the "PDF" printer when the default is not installed either; its slot
// keeps the configured DeviceName. Without the file every slot follows the default printer.
void LoadPrinters();
// The start leaves the printers until a printout, the printer setup or a sticker run needs
// them: asking the system for its printers loads the print system's libraries and opens its
// sessions, which the first window does not need. Each of those calls
// LoadPrintersIfDeferred() first.
void DeferLoadPrinters();
void LoadPrintersIfDeferred();
// Drops a deferred load unmade (the reset of the printers' state between tests).
void ForgetDeferredPrinters();

// One printer entry, "device,flag".
PrinterSlot ParsePrinterEntry(std::string_view entry);

void SelectReportPrinter();
void SelectInvoicePrinter();
void SelectLabelPrinter();
// Back to the default printer after the matching select.
void ResetReportPrinter();
void ResetInvoicePrinter();
void ResetLabelPrinter();

// A print job on one of the shop's printers (ReportSlot, InvoiceSlot, LabelSlot) for a scope:
// its printer is selected here and the default printer comes back when the scope ends; a
// document the scope did not end (an error half-way) is dropped then, never sent with the
// next job.
//
//     common::PrintJob job(common::ReportSlot);
//     common::SetPrintFont();
//     common::PrintText("Payroll Stub", false);
//     print::CurrentPrinter().EndDoc();
class PrintJob {
public:
    explicit PrintJob(int slot);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

private:
    int slot_;
};

// A report window's print job on the Report printer, with the hourglass meanwhile: the
// printer is selected, `print` runs (it sets its font and ends the document), and the
// default printer comes back. A job that fails is thrown away and the operator told why,
// "The report could not be printed." titled `title`; false then.
bool PrintOnReportPrinter(ui::Form& form, const std::string& title, const std::function<void()>& print);

// Two-sided (duplex mode 2) or one-sided (1); a printer that refuses stays as it was.
void SetPrinterDuplex(bool duplex);

// Courier New 10 points on character cells (120 twips across, 240 down) from the left edge
// of the printable area.
void SetPrintFont();
// A fixed-pitch printout whose lines reach `columns` character cells: where the current
// printer's printable width (in `orientation`) holds fewer, its Zoom scales the printout down
// to that width, so that no line runs past the edge; where they fit, Zoom is 100. The
// printout sets Zoom back to 100 before it ends its document.
void FitColumnsToPrinter(double columns, int orientation);
// ---- Page breaks --------------------------------------------------------------------------
// A printout that counts its lines keeps its count as the most a page takes, and ends the page
// earlier where the paper and margins in use leave less room: every line it was handed goes on
// a page, none below the printable area's foot.
//
// The lines of `lineTwips` (as the printer's Zoom shrinks them) that the current printer's
// printable area holds from its top in `orientation`.
int PrintableLines(int orientation, double lineTwips = print::CellHeightTwips);
// The lines of the current font that still fit below CurrentY on the current page.
int LinesLeftOnPage();
// True when a page that holds `counted` lines must end before the next one: the count is past
// `most`, or the next line and the `following` lines that must stay on its page (a total's
// rule, the rest of a record) would not all fit below CurrentY.
bool PageFull(int counted, int most, int following = 0);

// FitColumnsToPrinter for the scope of a printout: Zoom is 100 again when the scope ends, also
// when the printout fails half-way.
//
//     const common::FittedColumns fit(90, p.Orientation());
class FittedColumns {
public:
    FittedColumns(double columns, int orientation);
    ~FittedColumns();
    FittedColumns(const FittedColumns&) = delete;
    FittedColumns& operator=(const FittedColumns&) = delete;
};

// A report made as a list of lines with its own pages, printed in the current font: kindOf
// tells a line to print from one that starts the list's next page or one that only stands for
// a change (neither is printed); afterLine(line) runs after each line of either kind (for font
// changes). A list wider than the sheet prints scaled down to it; where the sheet ends before
// the list's page does, the rest goes on a new sheet under that page's first `headingLines`
// lines again, in the size the page started with. A page's heading ends early at a Hidden line,
// and after the first line for which headingEnds (when given) is true. The caller ends the
// document.
enum class ListLine { Printed, PageBreak, Hidden };
void PrintReportLines(int count, const std::function<std::string(int)>& lineAt,
                      const std::function<ListLine(const std::string&)>& kindOf,
                      const std::function<void(const std::string&)>& afterLine, int headingLines,
                      const std::function<bool(const std::string&)>& headingEnds = {});

// Prints at the current position; stayOnLine keeps the position after the text, else the
// line ends.
void PrintText(std::string_view text, bool stayOnLine);
// Centred at (scale width - characters) / 2, then the line ends. An empty text prints (an
// empty line) only with printEmpty.
void PrintCentered(std::string_view text, bool printEmpty);
// Ending one cell before the right edge (scale width - characters - 1), then the line ends.
void PrintRight(std::string_view text, bool printEmpty);
// A black frame from (left, top) to (right, top + height) in the current scale; right is
// an x, not a width.
void DrawBox(double left, double top, double right, double height);

} // namespace common
