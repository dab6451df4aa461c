/*
 * Turns drawing calls made in a user-chosen scale into items placed in twips on recorded pages,
 * then submits the finished document to the current backend. Output reaches its page through
 * CurrentPage, which opens the job and the page on demand; the ToTwips functions apply origin,
 * unit and zoom. EndDoc closes the job before submitting it. The second half keeps one
 * process-wide state: backend, current printer, PDF folder and clock. There the printer is built
 * lazily from the backend's list combined with the user's saved choice, and it is discarded when
 * the backend changes.
 */
#include "platform/print/Printer.h"

#include "platform/basic/Errors.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace print {

// ---- Pictures ---------------------------------------------------------------------------

namespace {

// The caller must make sure that four bytes exist at off. The cast through unsigned char keeps
// bytes from 0x80 up from being sign-extended; 00 00 02 58 gives 600.
uint32_t BigEndian32(std::string_view s, size_t off) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[off + i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

// Natural size of a PNG from its IHDR chunk, at the resolution of its pHYs chunk when it
// gives one in pixels per metre, else at 96 dots per inch.
void PngSize(std::string_view png, double& width, double& height) {
    static constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    // The 24 bytes cover the signature, the first chunk's length and type, and the two size fields
    // at 16 and 20. On a mismatch width and height are left untouched, which is how LoadPicture
    // recognises a file that is not a PNG.
    if (png.size() < 24 || png.substr(0, 8) != signature || png.substr(12, 4) != "IHDR") return;
    double pixelsX = BigEndian32(png, 16), pixelsY = BigEndian32(png, 20);
    // 1440 twips per inch at 96 dots per inch make 15 twips a pixel, kept for an axis to which
    // pHYs gives no positive density.
    double twipsX = 15, twipsY = 15;
    for (size_t off = 8; off + 8 <= png.size();) {
        uint32_t length = BigEndian32(png, off);
        std::string_view type = png.substr(off + 4, 4);
        // pHYs has to precede the image data, so the search ends at IDAT. The length is compared
        // with the bytes left rather than added to off, so a huge value cannot wrap; the loop
        // condition keeps the subtraction from going below zero.
        if (type == "IDAT" || length > png.size() - off - 8) break;
        if (type == "pHYs" && length >= 9 && png[off + 16] == 1) {
            uint32_t perMetreX = BigEndian32(png, off + 8), perMetreY = BigEndian32(png, off + 12);
            // For example 11811 pixels per metre is about 300 per inch, so about 4.8 twips a
            // pixel, and 600 pixels become about 2880 twips, or two inches.
            if (perMetreX > 0) twipsX = TwipsPerInch / (perMetreX * 0.0254);
            if (perMetreY > 0) twipsY = TwipsPerInch / (perMetreY * 0.0254);
        }
        // Besides its data a chunk has 12 bytes: length, type and checksum, four each.
        off += 12 + static_cast<size_t>(length);
    }
    width = pixelsX * twipsX;
    height = pixelsY * twipsY;
}

} // namespace

Picture LoadPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) basic::Raise(basic::ErrFileNotFound);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Picture picture;
    PngSize(bytes, picture.Width, picture.Height);
    // Width is still 0 unless PngSize accepted the header, so any other file keeps its path and
    // its bytes are dropped.
    if (picture.Width > 0) picture.Png = std::move(bytes);
    else picture.Path = path;
    return picture;
}

// ---- The printer object -------------------------------------------------------------------

print::Page PageShape(const PrinterInfo& device, int paperSize, int orientation) {
    print::Page page;
    double w = 12240, h = 15840;
    PaperDimensions(paperSize, w, h);
    page.Orientation = orientation;
    page.PaperSize = paperSize;
    const PrinterInfo& d = device;
    double left = d.MarginLeft, top = d.MarginTop, right = d.MarginRight, bottom = d.MarginBottom;
    if (orientation == vbPRORLandscape) {
        std::swap(w, h);
        // Turning the sheet moves each margin to a neighbouring edge: portrait margins of left
        // 100, top 200, right 300, bottom 400 become left 200, top 100, right 400, bottom 300.
        left = d.MarginTop; top = d.MarginLeft; right = d.MarginBottom; bottom = d.MarginRight;
    }
    page.Width = w;
    page.Height = h;
    page.PrintableLeft = left;
    page.PrintableTop = top;
    // Margins wider than the sheet give an empty printable area, never a negative one.
    page.PrintableWidth = std::max(0.0, w - left - right);
    page.PrintableHeight = std::max(0.0, h - top - bottom);
    return page;
}

namespace {

// Returns 0 for a mode without a fixed unit, which ScaleMode uses as its test for an unknown mode.
// The direction matters only for character cells, which are taller than they are wide.
double TwipsPerUnit(int mode, bool vertical) {
    switch (mode) {
    case vbTwips: return 1;
    case vbPoints: return TwipsPerPoint;
    case vbPixels: return TwipsPerPrinterPixel;
    case vbCharacters: return vertical ? CellHeightTwips : CellWidthTwips;
    case vbInches: return TwipsPerInch;
    case vbMillimeters: return TwipsPerInch / 25.4;
    case vbCentimeters: return TwipsPerInch / 2.54;
    default: return 0;
    }
}

// Lines of a printed text: split at CR LF, or at a lone LF.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        // The check against start keeps the look back for a CR inside the current line, and off
        // index -1 when the text begins with LF. The pieces are views into text, so they must not
        // outlive it. There is always at least one: "" gives one empty line, and "a\n" gives "a"
        // and an empty line.
        size_t end = (lf > start && text[lf - 1] == '\r') ? lf - 1 : lf;
        lines.push_back(text.substr(start, end - start));
        start = lf + 1;
    }
}

} // namespace

// The later initialisers read device_, not the parameter, which has been moved from; this relies
// on device_ being declared first. An unusable orientation or paper reported by the device is
// replaced instead of raising an error, and this must happen before ComputeShape uses them.
Printer::Printer(PrinterInfo device)
    : device_(std::move(device)), orientation_(device_.Orientation), paperSize_(device_.PaperSize) {
    double w, h;
    if (orientation_ != vbPRORPortrait && orientation_ != vbPRORLandscape) orientation_ = vbPRORPortrait;
    if (!PaperDimensions(paperSize_, w, h)) paperSize_ = vbPRPSLetter;
    nextShape_ = ComputeShape();
}

Printer::~Printer() = default;

Font Printer::CurrentFont() const {
    return Font{FontName, FontSize, FontBold, FontItalic, FontUnderline};
}

print::Page Printer::ComputeShape() const { return PageShape(device_, paperSize_, orientation_); }

// A page that already holds items keeps the shape it was started with, so later output on it is
// still measured against its own sheet. Otherwise the shape of the coming page counts, even before
// a job exists.
const print::Page& Printer::ActiveShape() const {
    if (job_ && pageOpen_ && !job_->Pages.back().Items.empty()) return job_->Pages.back();
    return nextShape_;
}

void Printer::ApplyShapeIfEmpty() {
    nextShape_ = ComputeShape();
    if (!job_ || !pageOpen_) return;
    print::Page& page = job_->Pages.back();
    // Replacing the whole page loses nothing, since it has no items; a page in use stays as it is
    // and only nextShape_ changes.
    if (page.Items.empty()) page = nextShape_;
}

// ---- Scale ----------------------------------------------------------------------------------

void Printer::ScaleMode(int mode) {
    // Switching to vbUser keeps the origin and units in force; the other modes reset the origin
    // and both units.
    if (mode == vbUser) {
        scaleMode_ = vbUser;
        return;
    }
    if (TwipsPerUnit(mode, false) == 0) basic::Raise(basic::ErrInvalidPropertyValue);
    scaleMode_ = mode;
    scaleLeft_ = scaleTop_ = 0;
    unitX_ = TwipsPerUnit(mode, false);
    unitY_ = TwipsPerUnit(mode, true);
}

double Printer::ScaleLeft() const { return scaleLeft_; }
double Printer::ScaleTop() const { return scaleTop_; }
// Zoom divides here and multiplies in ToTwipsX, so the right edge of the scale still lands on the
// right edge of the printable area. With 11520 printable twips and a unit of 120, the width is 96
// at Zoom 100 and 192 at Zoom 50.
double Printer::ScaleWidth() const { return ActiveShape().PrintableWidth / (unitX_ * ZoomFactor()); }
double Printer::ScaleHeight() const { return ActiveShape().PrintableHeight / (unitY_ * ZoomFactor()); }

void Printer::MakeUserScale() { scaleMode_ = vbUser; }

void Printer::ScaleLeft(double v) { MakeUserScale(); scaleLeft_ = v; }
void Printer::ScaleTop(double v) { MakeUserScale(); scaleTop_ = v; }

void Printer::ScaleWidth(double v) {
    if (v == 0) basic::Raise(basic::ErrInvalidPropertyValue);
    MakeUserScale();
    // Chosen so that ScaleWidth() reads back v at the present zoom: 11520 printable twips over 80
    // units give 144 twips each. A later change of Zoom leaves the unit alone and alters the width
    // that is reported.
    unitX_ = ActiveShape().PrintableWidth / (v * ZoomFactor());
}

void Printer::ScaleHeight(double v) {
    if (v == 0) basic::Raise(basic::ErrInvalidPropertyValue);
    MakeUserScale();
    unitY_ = ActiveShape().PrintableHeight / (v * ZoomFactor());
}

void Printer::Scale(double x1, double y1, double x2, double y2) {
    if (x2 == x1 || y2 == y1) basic::Raise(basic::ErrInvalidPropertyValue);
    const print::Page& shape = ActiveShape();
    MakeUserScale();
    scaleLeft_ = x1;
    scaleTop_ = y1;
    // A corner pair that runs backwards is allowed and makes the unit negative, so y1 = 100 and y2
    // = 0 give a vertical axis that grows upwards.
    unitX_ = shape.PrintableWidth / ((x2 - x1) * ZoomFactor());
    unitY_ = shape.PrintableHeight / ((y2 - y1) * ZoomFactor());
}

void Printer::Scale() { ScaleMode(vbTwips); }

double Printer::ToTwipsX(double x) const {
    // With a left margin of 360, an origin of 0, a unit of 120 and Zoom 50, x = 10 lands at 360 +
    // 10 * 120 * 0.5 = 960 twips.
    return ActiveShape().PrintableLeft + (x - scaleLeft_) * unitX_ * ZoomFactor();
}
double Printer::ToTwipsY(double y) const {
    return ActiveShape().PrintableTop + (y - scaleTop_) * unitY_ * ZoomFactor();
}

// ---- Page and job settings --------------------------------------------------------------------

double Printer::Width() const { return ActiveShape().Width; }
double Printer::Height() const { return ActiveShape().Height; }
double Printer::PrintableWidth() const { return ActiveShape().PrintableWidth; }
double Printer::PrintableHeight() const { return ActiveShape().PrintableHeight; }

void Printer::Orientation(int value) {
    if (value != vbPRORPortrait && value != vbPRORLandscape) basic::Raise(basic::ErrInvalidPropertyValue);
    orientation_ = value;
    ApplyShapeIfEmpty();
}

void Printer::PaperSize(int value) {
    double w, h;
    if (!PaperDimensions(value, w, h)) basic::Raise(basic::ErrInvalidPropertyValue);
    paperSize_ = value;
    ApplyShapeIfEmpty();
}

void Printer::Duplex(int value) {
    if (value < vbPRDPSimplex || value > vbPRDPVertical) basic::Raise(basic::ErrInvalidPropertyValue);
    if (value != vbPRDPSimplex && !device_.CanDuplex) basic::Raise(basic::ErrInvalidPropertyValue);
    duplex_ = value;
}

void Printer::Copies(int value) {
    if (value < 1) basic::Raise(basic::ErrInvalidPropertyValue);
    copies_ = value;
}

int Printer::Page() const {
    if (!job_) return 1;
    int pages = static_cast<int>(job_->Pages.size());
    // After NewPage the last page is closed but its successor is not yet stored, so two stored
    // pages mean that output goes on page 3.
    return pageOpen_ ? pages : pages + 1;
}

// ---- Measuring ----------------------------------------------------------------------------------

double Printer::TextWidth(std::string_view text) const {
    double widest = 0;
    for (std::string_view line : SplitLines(text))
        widest = std::max(widest, TextWidthTwips(line, CurrentFont()));
    // Zoom is left out of both the font and the unit: the result is in scale units, which shrink
    // on the sheet along with the text.
    return widest / unitX_;
}

double Printer::TextHeight(std::string_view text) const {
    return static_cast<double>(SplitLines(text).size()) * LineHeightTwips(CurrentFont()) / unitY_;
}

// ---- Output ----------------------------------------------------------------------------------------

void Printer::StartJob() {
    if (job_) return;
    job_.emplace();
    job_->DeviceName = device_.DeviceName;
    pageOpen_ = false;
}

// The way to a page for everything that draws. The page is copied from nextShape_ only when output
// needs it, so orientation and paper set after NewPage still apply to it.
print::Page& Printer::CurrentPage() {
    StartJob();
    if (!pageOpen_) {
        job_->Pages.push_back(nextShape_);
        pageOpen_ = true;
    }
    return job_->Pages.back();
}

void Printer::PrintLine(std::string_view text) {
    print::Page* page = &CurrentPage();
    // Tested after CurrentPage, so printing an empty text still starts the job and its page,
    // though it adds no item.
    if (text.empty()) return;
    Font font = CurrentFont();
    font.Size *= ZoomFactor();   // as it lands on the sheet
    // With AutoNewPage a line that would end below the printable foot goes at the top
    // of a new page, as Visual Basic's printer ejects the page; a page that holds nothing
    // yet takes it at its own top rather than leave a blank sheet. Whatever the scale,
    // the top is where the scale puts the printable area's top edge.
    double foot = page->PrintableTop + page->PrintableHeight;
    if (AutoNewPage && ToTwipsY(CurrentY) + LineHeightTwips(font) > foot + 1e-6) {
        if (!page->Items.empty()) {
            pageOpen_ = false;
            // Fetched again because the old pointer refers to the page just closed; the run must
            // go on the new one.
            page = &CurrentPage();
        }
        CurrentY = scaleTop_;
    }
    print::Text run;
    run.X = ToTwipsX(CurrentX);
    run.Y = ToTwipsY(CurrentY);
    run.Width = TextWidthTwips(text, font);
    run.Height = LineHeightTwips(font);
    run.Value = std::string(text);
    run.Font = font;
    run.Color = ForeColor;
    // Copied out first because run is moved from on the next line.
    const double width = run.Width;
    page->Items.push_back(std::move(run));
    // The width was measured with the zoomed font, so zoom is divided out again to get back to
    // scale units.
    CurrentX += width / (unitX_ * ZoomFactor());
}

void Printer::EndLine() {
    CurrentX = 0;
    // Uses the unzoomed font because ToTwipsY applies the zoom later; scaling here as well would
    // shrink the line spacing twice.
    CurrentY += LineHeightTwips(CurrentFont()) / unitY_;
}

void Printer::Print(std::string_view text, bool endLine) {
    std::vector<std::string_view> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        PrintLine(lines[i]);
        // Breaks inside the text end their line whatever endLine says; only the last piece depends
        // on it. Printing "A\nB" without endLine leaves the position just after B, one line down.
        if (endLine || i + 1 < lines.size()) EndLine();
    }
}

void Printer::Line(double x1, double y1, double x2, double y2, LineStyle style) {
    print::Page& page = CurrentPage();
    double pen = std::max(1, DrawWidth) * TwipsPerPrinterPixel;
    double tx1 = ToTwipsX(x1), ty1 = ToTwipsY(y1), tx2 = ToTwipsX(x2), ty2 = ToTwipsY(y2);
    if (style == LineStyle::Line) {
        page.Items.push_back(print::Line{tx1, ty1, tx2, ty2, pen, ForeColor});
    } else {
        print::Box box;
        // The corners may come in any order, and a negative unit flips them too, so the box is
        // normalised after conversion to twips.
        box.Left = std::min(tx1, tx2);
        box.Top = std::min(ty1, ty2);
        box.Width = std::fabs(tx2 - tx1);
        box.Height = std::fabs(ty2 - ty1);
        box.LineWidth = pen;
        box.Color = ForeColor;
        box.Filled = style == LineStyle::FilledBox;
        box.FillColor = ForeColor;
        page.Items.push_back(box);
    }
    CurrentX = x2;
    CurrentY = y2;
}

void Printer::LineTo(double x2, double y2, LineStyle style) { Line(CurrentX, CurrentY, x2, y2, style); }

void Printer::PaintPicture(const Picture& picture, double x, double y, double width, double height) {
    const double z = ZoomFactor();
    double w = (width != 0 ? std::fabs(width * unitX_) : picture.Width) * z;
    double h = (height != 0 ? std::fabs(height * unitY_) : picture.Height) * z;
    if (w <= 0 || h <= 0) basic::Raise(basic::ErrInvalidPropertyValue);
    if (picture.Png.empty() && picture.Path.empty()) basic::Raise(basic::ErrInvalidPropertyValue);
    print::Page& page = CurrentPage();
    print::Image image;
    // A negative size extends back from the given point: in a scale with positive units, x = 10
    // and width = -4 cover 6 to 10. A size of 0 means the natural one, already in twips, so only
    // zoom applies to it.
    image.Left = ToTwipsX(x) + (width < 0 ? width * unitX_ * z : 0);
    image.Top = ToTwipsY(y) + (height < 0 ? height * unitY_ * z : 0);
    image.Width = w;
    image.Height = h;
    image.Png = picture.Png;
    image.Path = picture.Path;
    page.Items.push_back(std::move(image));
}

void Printer::NewPage() {
    // Opens a page if none is open, so NewPage as the first output, or twice in a row, leaves a
    // blank page in the document.
    CurrentPage();
    pageOpen_ = false;
    CurrentX = CurrentY = 0;
}

void Printer::EndDoc() {
    CurrentX = CurrentY = 0;
    // Taken and cleared before the check for a job, so a title set without any output does not
    // carry over to the next job.
    std::string title = std::move(JobTitle);
    JobTitle.clear();   // a title names one job: the next names itself, or goes by its window
    if (!job_) return;
    Document doc = std::move(*job_);
    // The job is closed before Submit runs, so if the backend throws, the printer is left without
    // an open job and the next output starts afresh.
    job_.reset();
    pageOpen_ = false;
    if (doc.Pages.empty()) return;
    doc.Title = std::move(title);
    // Copies and duplex are read at the end, so the last values set before EndDoc hold for the
    // whole job; they also stay set for the next one.
    doc.Copies = copies_;
    doc.Duplex = duplex_;
    CurrentBackend().Submit(std::move(doc));
}

void Printer::KillDoc() {
    JobTitle.clear();
    job_.reset();
    pageOpen_ = false;
    CurrentX = CurrentY = 0;
}

// ---- Process-wide printing state -------------------------------------------------------------------

namespace {

std::string DefaultPdfFolder() {
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/Documents/Quorlix";
}

// Local time now as a Visual Basic date-time.
double SystemNow() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // Days from 1899-12-30 by the civil-from-days algorithm's inverse.
    int y = t.tm_year + 1900, m = t.tm_mon + 1, d = t.tm_mday;
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year. For 1 January 1970 this gives y = 1969, era 4, yoe 369, doy 306 and doe
    // 135080, so days1970 is 0 and the serial 25569; noon adds 0.5.
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long days1970 = era * 146097 + doe - 719468;
    double serial = static_cast<double>(days1970 + 25569);
    return serial + (t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec) / 86400.0;
}

struct PrintState {
    HeadlessBackend builtin;
    Backend* backend = &builtin;
    std::unique_ptr<Printer> printer;
    bool followsDefault = true;     // the printer was made as the default printer
    std::string pdfFolder = DefaultPdfFolder();
    ClockFunction clock = SystemNow;
    std::function<void(const std::string&)> pdfWritten;
};

// Built on the first call, so it does not depend on the initialisation order of other globals.
PrintState& State() {
    static PrintState state;
    return state;
}

PrinterInfo PdfPrinter() {
    PrinterInfo pdf;
    pdf.DeviceName = std::string(PdfPrinterName);
    return pdf;
}

// The user's choice lives with the main program's per-user settings, which all three
// programs read.
constexpr const char* ChoiceApp = "Quorlix";
constexpr const char* ChoiceSection = "Printer";

bool KnownPaper(int paperSize) {
    double w, h;
    return PaperDimensions(paperSize, w, h);
}

// Takes the choice as a parameter so that callers can use one reading of the settings for both the
// list and DefaultIndexIn. The PDF entry is added when absent, so the list is never empty and the
// index always finds a printer.
std::vector<PrinterInfo> PrintersWith(const DefaultChoice& choice) {
    std::vector<PrinterInfo> list = CurrentBackend().InstalledPrinters();
    bool hasPdf = false;
    for (const PrinterInfo& p : list) hasPdf = hasPdf || p.DeviceName == PdfPrinterName;
    if (!hasPdf) list.push_back(PdfPrinter());
    if (!choice.DeviceName.empty() && KnownPaper(choice.PaperSize))
        for (PrinterInfo& p : list)
            if (p.DeviceName == choice.DeviceName) p.PaperSize = choice.PaperSize;
    return list;
}

// The user's choice wins, then the system default, then PDF. With Laser, Labels and PDF installed
// and Laser as system default, choosing Labels gives 1, choosing a printer no longer installed
// gives 0, and with neither set the result is 2.
int DefaultIndexIn(const std::vector<PrinterInfo>& list, const DefaultChoice& choice) {
    std::string name = CurrentBackend().DefaultPrinterName();
    int system = -1, pdf = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!choice.DeviceName.empty() && list[i].DeviceName == choice.DeviceName) return static_cast<int>(i);
        if (system < 0 && !name.empty() && list[i].DeviceName == name) system = static_cast<int>(i);
        if (list[i].DeviceName == PdfPrinterName) pdf = static_cast<int>(i);
    }
    return system >= 0 ? system : pdf;
}

void MakePrinter(PrintState& s, const PrinterInfo& device, bool followsDefault) {
    // Sends the open job before its printer is destroyed. If sending throws, the old printer stays
    // current.
    if (s.printer && s.printer->JobOpen()) s.printer->EndDoc();
    s.printer = std::make_unique<Printer>(device);
    s.followsDefault = followsDefault;
}

} // namespace

Backend& CurrentBackend() { return *State().backend; }

void SetBackend(Backend* backend) {
    PrintState& s = State();
    // The pointer is not owned: the backend must live until another one is set.
    s.backend = backend ? backend : &s.builtin;
    // The printer was made from the old backend's list, so it is discarded and CurrentPrinter
    // builds another on demand. An open job goes with it, unsent.
    s.printer.reset();
    s.followsDefault = true;
}

DefaultChoice ChosenDefault() {
    DefaultChoice choice;
    choice.DeviceName = settings::GetSetting(ChoiceApp, ChoiceSection, "Device");
    const std::string paper = settings::GetSetting(ChoiceApp, ChoiceSection, "PaperSize");
    int n = 0;
    for (char c : paper) {
        // The limit is tested before the next digit is added, so n never exceeds 99999 and cannot
        // overflow. One stray character voids the whole value: "9x" counts as 0, the printer's own
        // paper.
        if (c < '0' || c > '9' || n > 9999) {
            n = 0;
            break;
        }
        n = n * 10 + (c - '0');
    }
    choice.PaperSize = KnownPaper(n) ? n : 0;
    return choice;
}

// Only saves the choice. The current printer changes when SetDefaultPrinter or
// RefreshDefaultPrinter next reads it.
void ChooseDefault(const DefaultChoice& choice) {
    if (choice.PaperSize != 0 && !KnownPaper(choice.PaperSize)) basic::Raise(basic::ErrInvalidPropertyValue);
    settings::SaveSettings(ChoiceApp, ChoiceSection,
                           {{"Device", choice.DeviceName}, {"PaperSize", std::to_string(choice.PaperSize)}});
}

std::vector<PrinterInfo> Printers() { return PrintersWith(ChosenDefault()); }

int DefaultPrinterIndex() {
    DefaultChoice choice = ChosenDefault();
    return DefaultIndexIn(PrintersWith(choice), choice);
}

// The reference holds only until the printer is replaced, so fetch it again after selecting a
// printer, refreshing the default, changing the backend or resetting.
Printer& CurrentPrinter() {
    PrintState& s = State();
    if (!s.printer) {
        DefaultChoice choice = ChosenDefault();
        std::vector<PrinterInfo> list = PrintersWith(choice);
        MakePrinter(s, list[static_cast<size_t>(DefaultIndexIn(list, choice))], true);
    }
    return *s.printer;
}

void SetPrinter(int index) {
    std::vector<PrinterInfo> list = Printers();
    if (index < 0 || index >= static_cast<int>(list.size())) basic::Raise(basic::ErrSubscript);
    // Passing false pins the printer, even when it happens to be the default, so
    // RefreshDefaultPrinter leaves it alone.
    MakePrinter(State(), list[static_cast<size_t>(index)], false);
}

void SetDefaultPrinter() {
    DefaultChoice choice = ChosenDefault();
    std::vector<PrinterInfo> list = PrintersWith(choice);
    MakePrinter(State(), list[static_cast<size_t>(DefaultIndexIn(list, choice))], true);
}

void RefreshDefaultPrinter() {
    PrintState& s = State();
    if (!s.printer || !s.followsDefault || s.printer->JobOpen()) return;
    DefaultChoice choice = ChosenDefault();
    std::vector<PrinterInfo> list = PrintersWith(choice);
    const PrinterInfo& now = list[static_cast<size_t>(DefaultIndexIn(list, choice))];
    const PrinterInfo& made = s.printer->Device();
    // Compares the paper the device was listed with, not the PaperSize property, so a program's
    // own change of paper does not replace the printer. A replacement starts with fresh fonts,
    // scale and settings.
    if (now.DeviceName != made.DeviceName || now.PaperSize != made.PaperSize) MakePrinter(s, now, true);
}

bool SetPrinterByName(std::string_view deviceName) {
    std::vector<PrinterInfo> list = Printers();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].DeviceName == deviceName) {
            SetPrinter(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

bool ShowPrinterDialog(PrinterDialog& dialog) { return CurrentBackend().ShowPrinterDialog(dialog); }

const std::string& PdfFolder() { return State().pdfFolder; }
void SetPdfFolder(std::string folder) { State().pdfFolder = std::move(folder); }

std::string PdfPathFor(std::string_view title) {
    std::string name;
    // Works on bytes, so a character outside ASCII yields one '_' for each of its bytes in UTF-8.
    // "a/b: c" becomes "a_b_ c".
    for (unsigned char c : title) {
        bool unsafe = c < 32 || c >= 127 || c == '/' || c == '\\' || c == ':' || c == '*' ||
                      c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
        name += unsafe ? '_' : static_cast<char>(c);
    }
    // No hidden files, and never "." or "..".
    for (char& c : name) {
        // Only the leading run of dots is replaced: ".." becomes "__", while "v1.2" stays as it
        // is.
        if (c != '.') break;
        c = '_';
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) name = "Document";
    namespace fs = std::filesystem;
    fs::path folder(PdfFolder());
    fs::path path = folder / (name + ".pdf");
    // Only looks for a free name and creates nothing, so a second call before the file is written
    // returns the same path.
    for (int n = 2; fs::exists(path); ++n)
        path = folder / (name + " (" + std::to_string(n) + ").pdf");
    return path.string();
}

void SetPdfWritten(std::function<void(const std::string& path)> told) { State().pdfWritten = std::move(told); }
void TellPdfWritten(const std::string& path) {
    if (State().pdfWritten) State().pdfWritten(path);
}

// An empty function falls back to the system clock, so ClockNow always has something to call.
void SetClock(ClockFunction clock) { State().clock = clock ? std::move(clock) : ClockFunction(SystemNow); }
double ClockNow() { return State().clock(); }

void ResetPrinting() {
    PrintState& s = State();
    // Assigned in place, which empties its recorded jobs and scripted answers while the object
    // keeps its address.
    s.builtin = HeadlessBackend();
    s.backend = &s.builtin;
    s.printer.reset();
    s.followsDefault = true;
    s.pdfFolder = DefaultPdfFolder();
    s.clock = SystemNow;
    s.pdfWritten = nullptr;
}

} // namespace print
