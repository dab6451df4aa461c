// common/PrintUtil.cpp -- workstation printers and fixed-pitch printed text.
#include "common/PrintUtil.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/ShellServices.h"
#include "common/Splitting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace common {

// Keeps a table of the workstation's printers and switches the print library's current printer to
// one of them for a job, then back to the default. LoadPrinters turns configured names into
// indexes, at once or on first use after DeferLoadPrinters; selecting and resetting work from that
// table. The text, box and report functions act on whatever printer is current, so a caller
// selects first, then sets the font, then prints. Font size, position and Zoom live in that shared
// printer object, which is why several functions put back what they change.
std::array<PrinterSlot, 5> ShopPrinters;

namespace {

// A workstation line's entry starts at character 21. The comparison with ComputerName can match
// only when that is itself exactly 20 characters long, padding included.
constexpr size_t NameField = 20;

// True from DeferLoadPrinters until the first load, or until the deferred load is dropped.
bool printersDeferred = false;

bool IsTwoSided(int duplex) { return duplex == print::vbPRDPHorizontal || duplex == print::vbPRDPVertical; }

bool FlagValue(const std::string& text) {
    try {
        return basic::CBool(text);
    } catch (const basic::RuntimeError&) {
        return false; // a flag that is not a Boolean counts as one-sided
    }
}

// The next line, or "" at the end of the file.
std::string NextLine(int fileNumber) {
    // A workstation group cut short thus gives an empty entry, which LoadPrinters later turns into
    // the default printer.
    if (files::Eof(fileNumber)) return "";
    return files::LineInput(fileNumber);
}

// Reads the shop's three entries, then looks for this workstation's group, which replaces all
// three. The search runs on to the end of the file, so of two groups with the same name the later
// one counts.
void ReadPrinterFile() {
    int fn = -1;
    OpenDataFileRetrying("ZRWINPRT.DAT", files::Mode::Input, files::Access::Read,
                         files::Lock::ReadWrite, fn, files::DefaultRecordLength, "LoadPrinters");
    try {
        std::string line = NextLine(fn);
        ShopPrinters[ReportSlot] = ParsePrinterEntry(line);
        // When the file ends early, `line` keeps its value: with the single line "Office,True",
        // the Invoice and Label slots get that entry too.
        if (!files::Eof(fn)) line = files::LineInput(fn);
        ShopPrinters[InvoiceSlot] = ParsePrinterEntry(line);
        if (!files::Eof(fn)) line = files::LineInput(fn);
        ShopPrinters[LabelSlot] = ParsePrinterEntry(line);

        while (!files::Eof(fn)) {
            line = files::LineInput(fn);
            // Only the first line of a group is compared; the next two are taken by position,
            // whatever name they carry.
            if (line.size() >= NameField && line.compare(0, NameField, ComputerName) == 0) {
                ShopPrinters[ReportSlot] = ParsePrinterEntry(basic::Mid(line, NameField + 1));
                ShopPrinters[InvoiceSlot] = ParsePrinterEntry(basic::Mid(NextLine(fn), NameField + 1));
                ShopPrinters[LabelSlot] = ParsePrinterEntry(basic::Mid(NextLine(fn), NameField + 1));
            } else {
                // Passing over the group's other two lines keeps the loop in step; a stray line
                // would shift every group after it.
                NextLine(fn);
                NextLine(fn);
            }
        }
    } catch (const basic::RuntimeError&) {
        // A file that breaks off keeps what was read so far.
    }
    CloseFile(fn);
}

int PdfPrinterIndex(const std::vector<print::PrinterInfo>& printers) {
    for (size_t i = 0; i < printers.size(); ++i)
        if (printers[i].DeviceName == print::PdfPrinterName) return static_cast<int>(i);
    return -1;
}

// An unresolved slot leaves the current printer and its duplex setting untouched. Duplex is
// applied after the switch because it acts on the printer then current.
void Select(int slot) {
    LoadPrintersIfDeferred();
    const PrinterSlot& s = ShopPrinters[slot];
    if (s.PrinterIndex == -1) return;
    if (s.FollowsDefault) print::SetDefaultPrinter();
    else print::SetPrinter(s.PrinterIndex);
    SetPrinterDuplex(s.Duplex);
}

void Reset(int slot) {
    LoadPrintersIfDeferred();
    // With the job's slot unresolved, Select changed nothing, so there is nothing to undo.
    if (ShopPrinters[slot].PrinterIndex == -1 || ShopPrinters[DefaultSlot].PrinterIndex == -1) return;
    if (ShopPrinters[DefaultSlot].FollowsDefault) print::SetDefaultPrinter();
    else print::SetPrinter(ShopPrinters[DefaultSlot].PrinterIndex);
}

} // namespace

PrinterSlot ParsePrinterEntry(std::string_view entry) {
    PrinterSlot slot;
    std::string flag;
    SplitPair(entry, slot.DeviceName, flag, ",", "False");
    slot.Duplex = FlagValue(flag);
    return slot;
}

void DeferLoadPrinters() {
    // ComputerName is refreshed now, so it is current even if nothing is ever printed.
    GetMachineName();
    printersDeferred = true;
}

void LoadPrintersIfDeferred() {
    if (printersDeferred) LoadPrinters();
}

void ForgetDeferredPrinters() { printersDeferred = false; }

void LoadPrinters() {
    // Cleared first, so that neither this load nor a failed one is repeated by the next select.
    printersDeferred = false;
    // The matching below sets an index only where it finds a printer; without this, a reload would
    // keep old indexes.
    ShopPrinters.fill(PrinterSlot{});
    print::Printer& current = print::CurrentPrinter();
    ShopPrinters[DefaultSlot].DeviceName = current.DeviceName();
    ShopPrinters[DefaultSlot].Duplex = IsTwoSided(current.Duplex());
    ShopPrinters[DefaultSlot].FollowsDefault = true;

    GetMachineName();

    // Most workstations never ran the printer setup, so a missing file is the usual case
    // and is not waited for.
    if (!files::FileExists(DataDir + "ZRWinPrt.dat")) {
        for (int slot = ReportSlot; slot <= LabelSlot; ++slot) {
            ShopPrinters[slot].DeviceName = ShopPrinters[DefaultSlot].DeviceName;
            ShopPrinters[slot].Duplex = ShopPrinters[DefaultSlot].Duplex;
            ShopPrinters[slot].FollowsDefault = true;
        }
    } else {
        ReadPrinterFile();
    }

    const std::vector<print::PrinterInfo> printers = print::Printers();
    // Names must match exactly. With two printers of the same name, the later index stays.
    for (size_t i = 0; i < printers.size(); ++i)
        for (int slot = ReportSlot; slot <= DefaultSlot; ++slot)
            if (ShopPrinters[slot].DeviceName == printers[i].DeviceName)
                ShopPrinters[slot].PrinterIndex = static_cast<int32_t>(i);

    // Must come before the loop below, which copies this index. It remains -1 when there is no PDF
    // printer either, and selecting then does nothing.
    if (ShopPrinters[DefaultSlot].PrinterIndex == -1)
        ShopPrinters[DefaultSlot].PrinterIndex = PdfPrinterIndex(printers);
    for (int slot = ReportSlot; slot <= LabelSlot; ++slot) {
        if (ShopPrinters[slot].PrinterIndex != -1) continue;
        // If "Office" is configured but not installed, the slot takes the default's index while
        // DeviceName stays "Office" and Duplex stays as configured.
        ShopPrinters[slot].PrinterIndex = ShopPrinters[DefaultSlot].PrinterIndex;
        ShopPrinters[slot].FollowsDefault = true;
    }
}

void SelectReportPrinter() { Select(ReportSlot); }
void SelectInvoicePrinter() { Select(InvoiceSlot); }
void SelectLabelPrinter() { Select(LabelSlot); }
void ResetReportPrinter() { Reset(ReportSlot); }
void ResetInvoicePrinter() { Reset(InvoiceSlot); }
void ResetLabelPrinter() { Reset(LabelSlot); }

PrintJob::PrintJob(int slot) : slot_(slot) { Select(slot); }

PrintJob::~PrintJob() {
    print::Printer& p = print::CurrentPrinter();
    // Dropped before Reset, which may make another printer the current one.
    if (p.JobOpen()) p.KillDoc();
    // The destructor may run while another error unwinds the stack; an exception leaving it would
    // end the program.
    try {
        Reset(slot_);
    } catch (const basic::RuntimeError&) {
        // The job's printer stays the current one; every job selects its own first.
    }
}

bool PrintOnReportPrinter(ui::Form& form, const std::string& title, const std::function<void()>& print) {
    form.MousePointer = ui::vbHourglass;
    SelectReportPrinter();
    // Named for its window unless the printout names itself.
    print::CurrentPrinter().JobTitle = form.Caption;
    try {
        print();
    } catch (const basic::RuntimeError& e) {
        // The unfinished document is dropped while its printer is still current. Printer and
        // pointer are restored before the message, so the operator does not answer it under an
        // hourglass.
        print::CurrentPrinter().KillDoc();
        ResetReportPrinter();
        form.MousePointer = ui::vbDefault;
        ui::MsgBox(std::string("The report could not be printed.\r\r") + e.what(), ui::vbExclamation | ui::vbOKOnly,
                   title);
        return false;
    }
    ResetReportPrinter();
    form.MousePointer = ui::vbDefault;
    return true;
}

void SetPrinterDuplex(bool duplex) {
    try {
        print::CurrentPrinter().Duplex(duplex ? print::vbPRDPHorizontal : print::vbPRDPSimplex);
    } catch (const basic::RuntimeError&) {
        // A one-sided printer keeps its setting.
    }
}

void SetPrintFont() {
    print::Printer& p = print::CurrentPrinter();
    p.FontName = "Courier New";
    p.FontSize = 10;
    // From here on positions and widths count in character cells, which PrintCentered and
    // PrintRight rely on when they subtract a character count from ScaleWidth.
    p.ScaleMode(print::vbCharacters);
    p.DrawWidth = 4; // box lines of DrawBox: 4 device pixels, about 1/150 inch
    p.ScaleLeft(0);
}

void PrintText(std::string_view text, bool stayOnLine) {
    print::CurrentPrinter().Print(text, !stayOnLine);
}

void PrintCentered(std::string_view text, bool printEmpty) {
    if (text.empty() && !printEmpty) return;
    print::Printer& p = print::CurrentPrinter();
    // On 80 cells, the 7 characters of "INVOICE" start at 36.5.
    p.CurrentX = (p.ScaleWidth() - static_cast<double>(text.size())) / 2;
    p.Print(text);
}

void PrintRight(std::string_view text, bool printEmpty) {
    if (text.empty() && !printEmpty) return;
    print::Printer& p = print::CurrentPrinter();
    // On 80 cells, a 10-character text starts at 69 and ends at 79.
    p.CurrentX = p.ScaleWidth() - static_cast<double>(text.size()) - 1;
    p.Print(text);
}

void DrawBox(double left, double top, double right, double height) {
    print::Printer& p = print::CurrentPrinter();
    // The ink is put back at the end, so text printed after the box keeps its colour.
    const print::Color ink = p.ForeColor;
    p.ForeColor = print::Black;
    p.Line(left, top, right, top);
    p.Line(right, top, right, top + height);
    p.Line(right, top + height, left, top + height);
    p.Line(left, top + height, left, top);
    p.ForeColor = ink;
}

void FitColumnsToPrinter(double columns, int orientation) {
    print::Printer& p = print::CurrentPrinter();
    const print::Page shape = print::PageShape(p.Device(), p.PaperSize(), orientation);
    // With 9600 printable twips and cells of 120, 80 columns fit: a 100-column printout gets Zoom
    // 80, an 80-column one 100. The tiny margin in the test keeps a rounding error from shrinking
    // a printout that fits exactly.
    const double fits = shape.PrintableWidth / print::CellWidthTwips;
    // A driver that reports no printable width at all gets the printout as made.
    p.Zoom = fits > 0 && fits + 1e-9 < columns ? 100 * fits / columns : 100;
}

FittedColumns::FittedColumns(double columns, int orientation) { FitColumnsToPrinter(columns, orientation); }
// Acts on the printer current at that moment, so the scope must end before the job's printer is
// reset; declared after a PrintJob, it does.
FittedColumns::~FittedColumns() { print::CurrentPrinter().Zoom = 100; }

int PrintableLines(int orientation, double lineTwips) {
    const print::Printer& p = print::CurrentPrinter();
    const print::Page shape = print::PageShape(p.Device(), p.PaperSize(), orientation);
    // A smaller Zoom gives more lines: 14400 twips hold 60 lines of 240, but 75 at a factor of
    // 0.8.
    const double line = lineTwips * p.ZoomFactor();
    return static_cast<int>(std::floor(shape.PrintableHeight / line + 1e-9));
}

int LinesLeftOnPage() {
    const print::Printer& p = print::CurrentPrinter();
    const double line = p.TextHeight();
    // Without a line height there is nothing to divide by; 0 makes PageFull report a full page.
    if (line <= 0) return 0;
    const double left = (p.ScaleTop() + p.ScaleHeight() - p.CurrentY) / line;
    return left < 0 ? 0 : static_cast<int>(std::floor(left + 1e-9));
}

bool PageFull(int counted, int most, int following) {
    // With `most` 60, a count of 60 still lets one more line on and 61 does not. With `following`
    // 2, three lines must fit.
    return counted > most || LinesLeftOnPage() < 1 + following;
}

namespace {

// The widest printed line of a report list in character cells, at the sizes the lines print at.
double WidestReportLine(int count, const std::function<std::string(int)>& lineAt,
                        const std::function<ListLine(const std::string&)>& kindOf,
                        const std::function<void(const std::string&)>& afterLine) {
    print::Printer& p = print::CurrentPrinter();
    // This is a trial run over the whole list: the callbacks run here and again when printing, so
    // they must give the same answers twice. Of what afterLine changes, only the font size is
    // restored.
    const double size = p.FontSize;
    double widest = 0;
    for (int i = 0; i < count; ++i) {
        const std::string line = lineAt(i);
        // Measured before afterLine runs, because a font change made there applies to the next
        // line.
        if (kindOf(line) == ListLine::Printed) widest = std::max(widest, p.TextWidth(line));
        if (afterLine) afterLine(line);
    }
    p.FontSize = size;
    return widest;
}

} // namespace

void PrintReportLines(int count, const std::function<std::string(int)>& lineAt,
                      const std::function<ListLine(const std::string&)>& kindOf,
                      const std::function<void(const std::string&)>& afterLine, int headingLines,
                      const std::function<bool(const std::string&)>& headingEnds) {
    print::Printer& p = print::CurrentPrinter();
    // Must be a named object: a temporary would set Zoom back to 100 before the first line prints.
    const FittedColumns fit(WidestReportLine(count, lineAt, kindOf, afterLine), p.Orientation());
    const auto after = [&](const std::string& line) {
        if (afterLine) afterLine(line);
    };
    std::vector<std::string> heading;   // of the list's page being printed
    double pageSize = p.FontSize;
    // Counts the page's lines to tell heading from body; at headingLines or above, a line is body.
    int onListPage = 0;
    for (int i = 0; i < count; ++i) {
        const std::string line = lineAt(i);
        const ListLine kind = kindOf(line);
        if (kind == ListLine::PageBreak) {
            p.NewPage();
            heading.clear();
            onListPage = 0;
        }
        if (kind != ListLine::Printed) {
            // Runs before pageSize is taken, since afterLine may set the new page's font size at
            // the break.
            after(line);
            if (kind == ListLine::PageBreak) pageSize = p.FontSize;
            else onListPage = std::max(onListPage, headingLines);   // what follows is the page's body
            continue;
        }
        // With headingLines 3, counts 0, 1 and 2 are heading lines and the fourth line is body.
        // Only body lines are checked against the foot of the sheet.
        if (onListPage++ < headingLines) {
            heading.push_back(line);
            if (headingEnds && headingEnds(line)) onListPage = headingLines;
        } else if (LinesLeftOnPage() < 1) {
            // If the page began at 10 points and the body stands at 8, the heading repeats from 10
            // and the body resumes at 8.
            const double body = p.FontSize;
            p.NewPage();
            p.FontSize = pageSize;
            for (const std::string& h : heading) {
                PrintText(h, false);
                // Repeats the font changes between heading lines, so the copy looks like the first
                // one.
                after(h);
            }
            p.FontSize = body;   // the body goes on in its own size
        }
        PrintText(line, false);
        after(line);
    }
}

} // namespace common
