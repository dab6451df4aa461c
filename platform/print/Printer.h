// platform/print/Printer.h -- the printer object, the installed printers and the
// backend that prints finished documents.
//
// The programs print the way Visual Basic's printer object prints: set a font and a
// scale, move CurrentX/CurrentY, Print text with or without a line end, draw lines and
// boxes, NewPage, EndDoc. Printer records all of it as a Document (Document.h), in
// twips on the sheet, and EndDoc hands that document to the backend.
//
//     print::Printer& p = print::CurrentPrinter();
//     p.FontName = "Courier New"; p.FontSize = 10;
//     p.ScaleMode(print::vbCharacters);          // 1/12 by 1/6 inch cells
//     p.CurrentX = 35.5; p.Print("CENTRED");
//     p.Line(1, 5, 79, 7, print::LineStyle::Box);
//     p.EndDoc();
//
// A job starts with the first output (Print, Line, PaintPicture, NewPage) and ends with
// EndDoc (sent) or KillDoc (dropped). Errors are basic::RuntimeError with Visual Basic's
// numbers: 380 for a property value the printer refuses.
#pragma once

#include "platform/print/Document.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace print {

// ScaleMode values, as Visual Basic numbers them.
enum ScaleModeValue : int {
    vbUser = 0, vbTwips = 1, vbPoints = 2, vbPixels = 3,
    vbCharacters = 4,      // 120 twips across, 240 twips down
    vbInches = 5, vbMillimeters = 6, vbCentimeters = 7,
};

// What Line draws: a line, its bounding box (Visual Basic's B), or a filled box (BF).
enum class LineStyle { Line, Box, FilledBox };

// One installed printer as the backend reports it.
struct PrinterInfo {
    std::string DeviceName;
    bool CanDuplex = false;
    int PaperSize = vbPRPSLetter;       // its default paper
    int Orientation = vbPRORPortrait;   // its default orientation
    // The margins it cannot print on, in twips, for portrait; landscape turns them.
    double MarginLeft = 360, MarginTop = 360, MarginRight = 360, MarginBottom = 360;
};

// An empty page of that paper and orientation on that printer: the sheet and its
// printable area (the margins the device cannot print on, turned for landscape).
print::Page PageShape(const PrinterInfo& device, int paperSize, int orientation);

// The device name of the printer that is always installed and writes PDF files.
inline constexpr std::string_view PdfPrinterName = "PDF";

// A picture for PaintPicture: PNG bytes (Png) or the path of an image file. Width and
// Height are its natural size in twips (0 when unknown; PaintPicture then needs a size).
struct Picture {
    std::string Png;
    std::string Path;
    double Width = 0, Height = 0;
};

// Reads an image file. A PNG is kept as bytes with its size taken from its header (at
// 96 dots per inch unless the file says otherwise); another image keeps only its path.
// Error 53 when the file cannot be read.
Picture LoadPicture(const std::string& path);

// The printer object of the programs (Visual Basic's Printer).
class Printer {
public:
    explicit Printer(PrinterInfo device);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // ---- Properties without side effects: set them freely --------------------------
    std::string FontName = "Arial";
    double FontSize = 10;            // points
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    Color ForeColor = Black;         // of text, lines and filled boxes
    int DrawWidth = 1;               // pen width in device pixels (below 1 counts as 1)
    double CurrentX = 0;             // print position, in the current scale
    double CurrentY = 0;
    std::string JobTitle;            // the recorded document's Title; EndDoc clears it
    // Visual Basic's page overflow: Print starts a new page rather than print below the
    // printable foot. Off by default because the reports written before it count their
    // own lines against the whole sheet and put their last line or two into the foot
    // margin; a report that counts on the overflow turns it on.
    bool AutoNewPage = false;
    // Visual Basic's Zoom: a percentage by which everything printed from now on is scaled
    // about the printable area's top-left corner, so that a printout made for a wider page
    // fits a narrower one. The scale then measures a printable area 100/Zoom times as large
    // (ScaleWidth and ScaleHeight grow), and texts, positions, boxes and pictures shrink into
    // the real one; pen widths stay. 0 or below counts as 100.
    double Zoom = 100;

    const std::string& DeviceName() const { return device_.DeviceName; }
    const PrinterInfo& Device() const { return device_; }

    // The font the next Print uses, from the properties above.
    Font CurrentFont() const;

    // ---- Scale --------------------------------------------------------------------
    // Setting a ScaleMode other than vbUser puts the origin at the printable area's
    // top-left corner and measures in that unit; ScaleWidth/ScaleHeight then give the
    // printable area in it. Setting ScaleLeft/Top/Width/Height (or Scale) makes the
    // scale a user scale (vbUser): ScaleLeft/ScaleTop are the coordinates of the
    // printable area's corner, ScaleWidth/ScaleHeight its size in units. A unit keeps its
    // size in twips when the orientation or paper changes later, so that character cells
    // stay 1/12 by 1/6 inch on a turned page (ScaleWidth then reports the new width).
    // Error 380 for an unknown mode or a zero width or height.
    int ScaleMode() const { return scaleMode_; }
    void ScaleMode(int mode);
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    void ScaleLeft(double v);
    void ScaleTop(double v);
    void ScaleWidth(double v);
    void ScaleHeight(double v);
    // Scale (x1, y1)-(x2, y2): the printable area's corners get these coordinates.
    void Scale(double x1, double y1, double x2, double y2);
    // Scale with no arguments: back to twips.
    void Scale();

    // Twips per pixel, for code that works in pixels.
    double TwipsPerPixelX() const { return TwipsPerPrinterPixel; }
    double TwipsPerPixelY() const { return TwipsPerPrinterPixel; }

    // ---- Page and job settings ------------------------------------------------------
    // The sheet in twips as it lies in the current orientation (Visual Basic's Width
    // and Height), and its printable area.
    double Width() const;
    double Height() const;
    double PrintableWidth() const;
    double PrintableHeight() const;

    // Orientation may change between the pages of one job: set on a page that holds
    // nothing yet it turns that page, else it turns the pages from the next NewPage on.
    // Error 380 for a value other than 1 or 2.
    int Orientation() const { return orientation_; }
    // The scale Zoom sets (100 or unset: 1).
    double ZoomFactor() const { return Zoom > 0 ? Zoom / 100 : 1; }
    void Orientation(int value);
    // Same rule as Orientation. Error 380 for a paper this layer does not know.
    int PaperSize() const { return paperSize_; }
    void PaperSize(int value);
    // 1 one-sided, 2 and 3 two-sided. Error 380 for another value, and for 2 or 3 on a
    // printer that cannot print both sides (the setting then stays as it was).
    int Duplex() const { return duplex_; }
    void Duplex(int value);
    // Error 380 below 1.
    int Copies() const { return copies_; }
    void Copies(int value);
    // The number of the page the next output goes on: 1 at the start of a job.
    int Page() const;

    // ---- Measuring, in the current scale ----------------------------------------------
    double TextWidth(std::string_view text) const;
    // One line of the current font per line of text (lines split at CR LF or LF).
    double TextHeight(std::string_view text = "") const;

    // ---- Output ---------------------------------------------------------------------
    // Prints `text` at (CurrentX, CurrentY) in the current font and moves CurrentX past
    // it. With endLine the line ends: CurrentX goes to 0 (the scale's left margin) and
    // CurrentY down one line of the current font. Text holding CR LF (or LF) prints as
    // several lines, each ended. Print("") with endLine just ends the line. With
    // AutoNewPage a line that would end below the printable area's foot first ends the
    // page (as NewPage, but CurrentX stays) and prints at the top of the next one.
    void Print(std::string_view text = "", bool endLine = true);
    // A line from (x1, y1) to (x2, y2), or the box they span, in the current scale, with
    // DrawWidth and ForeColor (a FilledBox is filled with ForeColor too, as Visual Basic's
    // BF is). CurrentX/Y move to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, LineStyle style = LineStyle::Line);
    // Line from (CurrentX, CurrentY), Visual Basic's Line -(x2, y2).
    void LineTo(double x2, double y2, LineStyle style = LineStyle::Line);
    // The picture at (x, y); width and height in the current scale, omitted (or 0) for
    // its natural size (error 380 when that is unknown too).
    void PaintPicture(const Picture& picture, double x, double y,
                      double width = 0, double height = 0);
    // Ends the page; the next output goes on a new one. CurrentX/Y go to 0.
    void NewPage();
    // Ends the job and hands its document to the backend. Without any output it sends
    // nothing. CurrentX/Y go to 0.
    void EndDoc();
    // Drops the job: nothing is sent.
    void KillDoc();
    bool JobOpen() const { return job_.has_value(); }

private:
    void StartJob();
    print::Page& CurrentPage();
    print::Page ComputeShape() const;       // an empty page of the current settings
    const print::Page& ActiveShape() const; // the page the scale measures
    void ApplyShapeIfEmpty();
    void MakeUserScale();
    double ToTwipsX(double x) const; // scale to sheet coordinates
    double ToTwipsY(double y) const;
    void PrintLine(std::string_view text);
    void EndLine();

    PrinterInfo device_;
    int scaleMode_ = vbTwips;
    // The scale: coordinates of the printable area's corner and twips per unit.
    double scaleLeft_ = 0, scaleTop_ = 0, unitX_ = 1, unitY_ = 1;
    int orientation_;
    int paperSize_;
    int duplex_ = vbPRDPSimplex;
    int copies_ = 1;
    print::Page nextShape_;          // the next page as the settings stand (no items)
    std::optional<Document> job_;
    bool pageOpen_ = false;          // the job's last page still takes output
};

// ---- Dialogs and preview (filled by the user-interface backend) ------------------------

// The printer dialog (the common dialog's ShowPrinter). The caller fills it; the
// operator's choice comes back in the same fields.
struct PrinterDialog {
    std::string Title = "Print";
    bool PrintSetup = false;        // the set-up variant: printer and paper, no pages
    int PrinterIndex = 0;           // into Printers()
    int Copies = 1;
    int Orientation = vbPRORPortrait;
    int PaperSize = vbPRPSLetter;   // the paper; the dialog reads back a paper this layer knows
    bool AllPages = true;           // false: FromPage..ToPage
    int FromPage = 1, ToPage = 1;
    int MinPage = 1, MaxPage = 1;
};

// The state of a report's preview window when it closed, for callers that remember it.
struct PreviewWindow {
    std::string Caption;
    int WindowState = 0;            // 0 normal, 1 minimized, 2 maximized
    double Left = 0, Top = 0, Width = 0, Height = 0;   // twips, of the normal state
};

// ---- Backend ----------------------------------------------------------------------------

class Backend {
public:
    virtual ~Backend() = default;
    // The printers installed on this workstation, in the system's order. The PDF
    // printer may be among them; Printers() adds it when it is not.
    virtual std::vector<PrinterInfo> InstalledPrinters() = 0;
    // The device name of the system's default printer ("" when there is none).
    virtual std::string DefaultPrinterName() = 0;
    // Prints a finished job on the printer named in doc.DeviceName.
    virtual void Submit(Document doc) = 0;
    // Shows the printer dialog modally; false when the operator cancelled.
    virtual bool ShowPrinterDialog(PrinterDialog& dialog) = 0;
    // Shows a document in the modal preview window (zoom, page through, print) and
    // returns when the operator closes it; updates `window` with its final state.
    virtual void ShowPreview(const Document& doc, PreviewWindow& window) = 0;
};

// The backend in use; the headless one (HeadlessBackend.h) until a program sets another.
Backend& CurrentBackend();
// Installs a backend (nullptr: back to the built-in headless one). The current printer
// becomes the new backend's default printer.
void SetBackend(Backend* backend);

// The installed printers (Visual Basic's Printers collection): the backend's list, with
// the "PDF" printer at the end when the backend does not list it.
std::vector<PrinterInfo> Printers();
// The position in Printers() of the system's default printer (the PDF printer when the
// backend names none, or names one that is not installed).
int DefaultPrinterIndex();

// ---- This user's default printer ----------------------------------------------------------
// The printer and paper this user chose as the default (File > Print Setup). It is kept in
// the user's settings, so every program of this user reads it, at each printout: Printers()
// gives the chosen printer the chosen paper, and DefaultPrinterIndex() is the chosen printer
// while it is installed. An empty DeviceName: none chosen (the system's default printer,
// with its own paper).
struct DefaultChoice {
    std::string DeviceName;
    int PaperSize = 0;      // 0: the printer's own paper
};
DefaultChoice ChosenDefault();
// Keeps the choice, printer and paper saved together. Error 380 for a paper this layer does
// not know; error 75 when the settings cannot be written (the old choice then stands).
void ChooseDefault(const DefaultChoice& choice);

// The current printer (Visual Basic's Printer). Initially the default printer.
Printer& CurrentPrinter();
// Set Printer = Printers(index): a fresh printer object for that device, with its own
// defaults. A job still open on the old printer is ended first (EndDoc). Error 9 for an
// index outside Printers().
void SetPrinter(int index);
// Set Printer = the default printer as this user's choice stands now; the current printer
// then follows the default, as the one made at start does.
void SetDefaultPrinter();
// Before a printout on the current printer: a current printer that follows the default and
// holds no open job becomes the default as it stands now, when the choice changed since it
// was made (another program's Print Setup). Any other current printer stays.
void RefreshDefaultPrinter();
// The same by device name (same characters, same case); false when none is installed.
bool SetPrinterByName(std::string_view deviceName);

// The printer dialog through the backend.
bool ShowPrinterDialog(PrinterDialog& dialog);

// The folder the PDF printer writes into; default $HOME/Documents/Quorlix.
const std::string& PdfFolder();
void SetPdfFolder(std::string folder);
// A path in PdfFolder() for a job titled `title`: the title with every character that
// could leave the folder or upset a file system ('/', '\\', ':', control characters,
// leading dots) replaced by '_', "Document" when that leaves nothing, then ".pdf"; an
// existing file is never overwritten: " (2)", " (3)" ... are added as needed.
std::string PdfPathFor(std::string_view title);
// Told the path of every file the "PDF" printer wrote, so that a program can say where its
// print went; nothing is told while none is set.
void SetPdfWritten(std::function<void(const std::string& path)> told);
void TellPdfWritten(const std::string& path);

// The clock the report layouts read for "%d" and "%t": a Visual Basic date-time (days
// since 30 December 1899, the time as fraction). Default: the system's local time. The
// programs set the shared clock here.
using ClockFunction = std::function<double()>;
void SetClock(ClockFunction clock);
double ClockNow();

// Back to the built-in headless backend, its default printer and the default PDF folder
// and clock (for tests).
void ResetPrinting();

} // namespace print
