// platform/qt/QtPrint.cpp -- documents on paper, in PDF files and in the preview window.
#include "platform/qt/QtPrint.h"

#include "platform/basic/Errors.h"
#include "platform/qt/Text.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace qt {

namespace {

// A colour number holds red in its lowest byte, then green, then blue: 0x0000FF is pure red and
// 0xFF0000 pure blue. Bits above the lowest 24 are dropped.
QColor ColorOf(print::Color c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Paper and orientation of one page; no margins, so the painter's origin is the sheet's corner.
QPageLayout LayoutOf(const print::Page& page) {
    QPageSize size;
    switch (page.PaperSize) {
    case print::vbPRPSLetter: size = QPageSize(QPageSize::Letter); break;
    case print::vbPRPSLegal: size = QPageSize(QPageSize::Legal); break;
    case print::vbPRPSA4: size = QPageSize(QPageSize::A4); break;
    default: {
        // A size given by its measures is stored upright, shorter side first, because the
        // orientation set below turns the sheet. A landscape page of 15840 by 12240 twips becomes
        // 612 by 792 points plus Landscape; passing the width and height as they stand would turn
        // it twice.
        double w = std::min(page.Width, page.Height), h = std::max(page.Width, page.Height);
        size = QPageSize(QSizeF(w / print::TwipsPerPoint, h / print::TwipsPerPoint), QPageSize::Point);
        break;
    }
    }
    auto orientation = page.Orientation == print::vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void DrawText(QPainter& p, const print::Text& t) {
    std::string visible;
    // Control characters have no glyph to draw. The cast matters where char is signed: a 1252
    // letter such as 0xE9 would compare as negative and be dropped with them.
    for (char c : t.Value)
        if (static_cast<unsigned char>(c) >= 32) visible += c;
    double em = t.Font->Size * print::TwipsPerPoint;
    // Sizes in twips: the painter is scaled to twips, so the font is sized in them too. A
    // font's pixel size is whole, so it is taken 16 times too large and drawn scaled back:
    // a scaled-down size (9.18 points) keeps its width to the sixteenth of a twip instead of
    // a whole twip a character, which took a line of 94 past the printable edge.
    constexpr double fine = 16;
    // At 9.18 points em is 183.6 twips, so the font is asked for at 2938 pixels, rounded from
    // 2937.6. The floor of 1 keeps a tiny size from giving a pixel size of 0, which Qt refuses and
    // which would also be the divisor in the scale below.
    const int pixels = std::max(1, static_cast<int>(std::lround(em * fine)));
    QFont font(PrintFontFamily(t.Font->Name));
    font.setPixelSize(pixels);
    font.setBold(t.Font->Bold);
    font.setItalic(t.Font->Italic);
    // Hinting would fit letter shapes and advances to a pixel grid, and the run would no longer
    // have the width the document was laid out with.
    font.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(font);
    p.setPen(ColorOf(t.Color));
    // A run at Y 1440 with height 240 has its baseline at 1632. The rule below is measured from
    // the same baseline, so the two move together.
    double baseline = t.Y + t.Height * 0.8;
    if (!visible.empty()) {
        p.save();
        p.translate(t.X, baseline);
        // The factor is em over the rounded pixel count, not a plain 1/16, so the rounding cancels
        // out: 2938 pixels come back to exactly 183.6 twips. The save and restore keep this scale
        // away from the underline, which is drawn in twips.
        p.scale(em / pixels, em / pixels);
        p.drawText(QPointF(0, 0), FromCp1252(visible));
        p.restore();
    }
    if (t.Font->Underline && t.Width > 0) {
        // The rule runs under the whole run, blanks included.
        double y = baseline + em * 0.1;
        // The thickness follows the font: 10 points is an em of 200 twips, giving a rule of about
        // 14 twips lying 20 below the baseline. Flat caps end it exactly at the run's width.
        p.setPen(QPen(ColorOf(t.Color), std::max(1.0, em / 14.0), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(t.X, y), QPointF(t.X + t.Width, y));
    }
}

} // namespace

// The scale set here makes one painter unit a twip for everything drawn below, DrawText included.
// Items are drawn in list order, so a later one covers an earlier one. The painter's state is put
// back at the end, so the next page starts from an unscaled painter.
void PaintPage(QPainter& p, const print::Page& page, double dpiX, double dpiY) {
    p.save();
    // At 1200 dots per inch a twip is 1200 / 1440, or about 0.83 dots. The two axes are scaled
    // apart since a device may differ in them.
    p.scale(dpiX / print::TwipsPerInch, dpiY / print::TwipsPerInch);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const print::Item& item : page.Items) {
        if (const auto* t = std::get_if<print::Text>(&item)) {
            DrawText(p, *t);
        } else if (const auto* l = std::get_if<print::Line>(&item)) {
            // A pen of width 0 means one device pixel to Qt whatever the scale, a hairline that
            // changes with the resolution. The minimum of half a twip keeps the line a part of the
            // page's measures.
            p.setPen(QPen(ColorOf(l->Color), std::max(0.5, l->Width), Qt::SolidLine, Qt::SquareCap));
            p.drawLine(QPointF(l->X1, l->Y1), QPointF(l->X2, l->Y2));
        } else if (const auto* b = std::get_if<print::Box>(&item)) {
            QRectF r(b->Left, b->Top, b->Width, b->Height);
            // The fill goes first so that the outline, which lies half inside the rectangle, is
            // not covered by it.
            if (b->Filled) p.fillRect(r, ColorOf(b->FillColor));
            if (b->Outlined) {
                p.setPen(QPen(ColorOf(b->Color), std::max(0.5, b->LineWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
        } else if (const auto* im = std::get_if<print::Image>(&item)) {
            // Embedded PNG bytes win over a path, and the path is not tried when they fail to
            // decode. An image that cannot be loaded stays null and is left out, while the rest of
            // the page still prints.
            QImage img;
            if (!im->Png.empty())
                img.loadFromData(reinterpret_cast<const uchar*>(im->Png.data()), static_cast<int>(im->Png.size()), "PNG");
            else if (!im->Path.empty())
                img.load(FromCp1252(im->Path.Str()));
            if (!img.isNull()) p.drawImage(QRectF(im->Left, im->Top, im->Width, im->Height), img);
        }
    }
    p.restore();
}

bool PaintDocument(QPagedPaintDevice& device, const print::Document& doc) {
    // With no pages the device is never opened, yet the result is true. WritePdf adds a page
    // beforehand because of this, and Submit drops such a job before it gets here.
    if (doc.Pages.empty()) return true;
    // The first page begins together with the painter, so its paper and orientation must be set
    // before begin.
    device.setPageLayout(LayoutOf(doc.Pages.front()));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (size_t i = 0; i < doc.Pages.size(); ++i) {
        if (i > 0) {
            // A new layout takes effect with the page that newPage starts, so it has to come
            // before that call; set after it, each turn of the paper would arrive a page late.
            device.setPageLayout(LayoutOf(doc.Pages[i]));
            if (!device.newPage()) return false;
        }
        PaintPage(painter, doc.Pages[i], device.logicalDpiX(), device.logicalDpiY());
    }
    // Ending the painter completes the output, so its result is part of the answer: a job can fail
    // here after every page was drawn.
    return painter.end();
}

bool WritePdf(const print::Document& doc, const std::string& path) {
    QPdfWriter writer(FromCp1252(path));
    writer.setResolution(1200);
    writer.setTitle(FromCp1252(doc.Title));
    writer.setCreator(QStringLiteral("Quorlix"));
    // The caller's document is const, so the blank page is added to a copy.
    print::Document one = doc;
    if (one.Pages.empty()) one.Pages.emplace_back(); // an empty job still makes a valid file
    return PaintDocument(writer, one);
}

namespace {

void SetUpPrinter(QPrinter& printer, const print::Document& doc) {
    // Puts the painter's origin at the sheet's corner, from which the items' positions are
    // measured. Without it the whole page would shift by the printer's margins.
    printer.setFullPage(true);
    printer.setDocName(FromCp1252(doc.Title));
    printer.setCopyCount(std::max(1, doc.Copies));
    switch (doc.Duplex) {
    case print::vbPRDPHorizontal: printer.setDuplex(QPrinter::DuplexLongSide); break;  // turned like a book
    case print::vbPRDPVertical: printer.setDuplex(QPrinter::DuplexShortSide); break;   // turned like a pad
    default: printer.setDuplex(QPrinter::DuplexNone); break;
    }
}

// The paper of a page size this layer knows; `otherwise` for any other.
int PaperOf(const QPageSize& size, int otherwise = print::vbPRPSLetter) {
    // The reverse of PageSizeOf for the three sizes both know.
    switch (size.id()) {
    case QPageSize::Letter: return print::vbPRPSLetter;
    case QPageSize::Legal: return print::vbPRPSLegal;
    case QPageSize::A4: return print::vbPRPSA4;
    default: return otherwise;
    }
}

QPageSize PageSizeOf(int paper) {
    switch (paper) {
    case print::vbPRPSLegal: return QPageSize(QPageSize::Legal);
    case print::vbPRPSA4: return QPageSize(QPageSize::A4);
    default: return QPageSize(QPageSize::Letter);
    }
}

// Compares the names byte for byte, so a name from Qt must be turned to code page 1252 first. The
// first match wins; -1 when there is none.
int IndexOf(const std::vector<print::PrinterInfo>& printers, std::string_view name) {
    for (size_t i = 0; i < printers.size(); ++i)
        if (printers[i].DeviceName == name) return static_cast<int>(i);
    return -1;
}

// The margins the printer cannot mark, as its driver reports them (CUPS: the printable area
// of its default paper), so that printouts place their columns within what it prints; the
// quarter inch of PrinterInfo stays where the driver reports none.
void SetMarginsFromDevice(print::PrinterInfo& p, const QPrinterInfo& info) {
    QPrinter printer(info, QPrinter::HighResolution);
    QPageLayout layout = printer.pageLayout();
    // minimumMargins answers in the layout's own units, so they are set to points before it is
    // read.
    layout.setUnits(QPageLayout::Point);
    const QMarginsF m = layout.minimumMargins();
    // One positive margin is enough to count as a report. Then all four are taken over, zeros
    // included: a driver giving 18, 0, 18, 0 points sets 360, 0, 360, 0 twips.
    if (m.left() <= 0 && m.top() <= 0 && m.right() <= 0 && m.bottom() <= 0) return;
    p.MarginLeft = std::max(0.0, m.left()) * print::TwipsPerPoint;
    p.MarginTop = std::max(0.0, m.top()) * print::TwipsPerPoint;
    p.MarginRight = std::max(0.0, m.right()) * print::TwipsPerPoint;
    p.MarginBottom = std::max(0.0, m.bottom()) * print::TwipsPerPoint;
}

} // namespace

bool RunPrinterDialog(print::PrinterDialog& d) {
    std::vector<print::PrinterInfo> printers = print::Printers();
    QPrinter printer;
    // An index outside the list gives an empty name, which is handled as the PDF printer below.
    std::string name = d.PrinterIndex >= 0 && d.PrinterIndex < static_cast<int>(printers.size())
                           ? printers[static_cast<size_t>(d.PrinterIndex)].DeviceName : std::string();
    if (name == print::PdfPrinterName || name.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(FromCp1252(print::PdfPathFor("Document")));
    } else {
        printer.setPrinterName(FromCp1252(name));
    }
    printer.setCopyCount(std::max(1, d.Copies));
    printer.setPageSize(PageSizeOf(d.PaperSize));
    printer.setPageOrientation(d.Orientation == print::vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dlg(&printer, QApplication::activeWindow());
    dlg.setWindowTitle(FromCp1252(d.Title));
    // Keeps the upper limit from falling below the lower one when the caller's MaxPage is smaller
    // than MinPage.
    dlg.setMinMax(d.MinPage, std::max(d.MinPage, d.MaxPage));
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, !d.PrintSetup);
    if (!d.AllPages && !d.PrintSetup) {
        dlg.setPrintRange(QAbstractPrintDialog::PageRange);
        printer.setFromTo(d.FromPage, d.ToPage);
    }
    // Nothing has been written to the caller's structure up to here, so Cancel leaves it as it
    // was.
    if (dlg.exec() != QDialog::Accepted) return false;
    // File output has no system printer name to look up, so it is matched to the PDF entry by its
    // format. Should the list lack the chosen printer, the index stays as it was.
    int chosen = printer.outputFormat() == QPrinter::PdfFormat
                     ? IndexOf(printers, print::PdfPrinterName)
                     : IndexOf(printers, ToCp1252(printer.printerName()));
    if (chosen >= 0) d.PrinterIndex = chosen;
    d.Copies = std::max(1, printer.copyCount());
    // Paper outside the three known sizes keeps the caller's earlier value instead of turning into
    // Letter.
    d.PaperSize = PaperOf(printer.pageLayout().pageSize(), d.PaperSize);
    d.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? print::vbPRORLandscape : print::vbPRORPortrait;
    // Anything but a page range counts as all pages; FromPage and ToPage then keep their earlier
    // values.
    d.AllPages = dlg.printRange() != QAbstractPrintDialog::PageRange;
    if (!d.AllPages) {
        d.FromPage = printer.fromPage();
        d.ToPage = printer.toPage();
    }
    return true;
}

// From here on the print layer calls this object through the pointer, so it has to live as long as
// jobs are sent to it.
PrintBackend::PrintBackend() { print::SetBackend(this); }
PrintBackend::~PrintBackend() { print::SetBackend(nullptr); }

std::vector<print::PrinterInfo> PrintBackend::InstalledPrinters() {
    // The system is asked once for each backend, since every printer also has its margins read
    // through a QPrinter. The flag, not an empty list, marks it as done, so a machine with no
    // printers is not asked again. A printer added later does not show up in this object.
    if (!listed_) {
        listed_ = true;
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
            print::PrinterInfo p;
            p.DeviceName = ToCp1252(info.printerName());
            QList<QPrinter::DuplexMode> modes = info.supportedDuplexModes();
            p.CanDuplex = modes.contains(QPrinter::DuplexLongSide) || modes.contains(QPrinter::DuplexShortSide);
            p.PaperSize = PaperOf(info.defaultPageSize());
            SetMarginsFromDevice(p, info);
            printers_.push_back(std::move(p));
        }
    }
    return printers_;
}

std::string PrintBackend::DefaultPrinterName() { return ToCp1252(QPrinterInfo::defaultPrinterName()); }

// A job that names nothing is named for the window it was printed from, so that its file
// can be found among the others.
std::string PdfTitleOf(const print::Document& doc) {
    if (!doc.Title.empty()) return doc.Title;
    if (QWidget* w = QApplication::activeWindow()) return ToCp1252(w->windowTitle());
    return {};
}

void PrintBackend::SavePdf(const print::Document& doc) {
    std::error_code ec;
    // The error code form does not throw on a folder that cannot be made; the trouble shows when
    // WritePdf fails just below and becomes error 482.
    std::filesystem::create_directories(print::PdfFolder(), ec);
    std::string path = print::PdfPathFor(PdfTitleOf(doc));
    if (!WritePdf(doc, path)) basic::Raise(482, "Printer error");
    // Set only once the file is written, so after a failed job it still names the last good file.
    LastPdfPath = path;
    print::TellPdfWritten(path);
}

void PrintBackend::Submit(print::Document doc) {
    if (doc.Pages.empty()) return;
    // Must come before the lookup below: this name belongs to the print layer, and the search
    // among system printers could miss it and raise an error.
    if (doc.DeviceName == print::PdfPrinterName) {
        SavePdf(doc);
        return;
    }
    QPrinterInfo info = QPrinterInfo::printerInfo(FromCp1252(doc.DeviceName));
    if (info.isNull()) basic::Raise(482, "Printer error");
    QPrinter printer(info, QPrinter::HighResolution);
    SetUpPrinter(printer, doc);
    if (!PaintDocument(printer, doc)) basic::Raise(482, "Printer error");
}

bool PrintBackend::ShowPrinterDialog(print::PrinterDialog& dialog) { return RunPrinterDialog(dialog); }

void PrintBackend::ShowPreview(const print::Document& doc, print::PreviewWindow& window) {
    QPrinter printer(QPrinter::HighResolution);
    QPrinterInfo info = QPrinterInfo::printerInfo(FromCp1252(doc.DeviceName));
    // A job whose printer the system does not know, the PDF one among them, is previewed on a PDF
    // device instead of failing.
    if (!info.isNull()) printer.setPrinterName(info.printerName());
    else printer.setOutputFormat(QPrinter::PdfFormat);
    SetUpPrinter(printer, doc);
    QPrintPreviewDialog dlg(&printer, QApplication::activeWindow());
    std::string caption = window.Caption.empty() ? doc.Title : window.Caption;
    dlg.setWindowTitle(FromCp1252(caption));
    // The dialog emits this whenever it needs the pages drawn, so the document may be painted
    // several times. Holding it by reference is enough because exec does not return before the
    // dialog closes.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, [&doc](QPrinter* p) {
        p->setFullPage(true);
        PaintDocument(*p, doc);
    });
    // Print in the preview of a "PDF" job writes its file where the PDF printer writes every
    // other, as the programs' own Print does, instead of asking for a file name.
    if (info.isNull()) {
        for (QAction* action : dlg.findChildren<QAction*>()) {
            // The dialog offers no call that returns its Print action, so it is found by its text,
            // translated the way Qt translates it.
            if (action->text() != QPrintPreviewDialog::tr("Print")) continue;
            // Drops every receiver of the signal, Qt's own slot among them; otherwise both would
            // run at one press.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, &dlg, [this, &doc, &dlg] {
                try {
                    SavePdf(doc);
                    // Reached only when the file was written. After a failure the message appears
                    // and the preview stays open for another try.
                    dlg.accept();
                } catch (const std::exception& e) {
                    QMessageBox::warning(&dlg, dlg.windowTitle(), FromCp1252(e.what()));
                }
            });
        }
    }
    if (window.Width > 0 && window.Height > 0)
        dlg.setGeometry(TwipsToPixels(static_cast<int>(window.Left)), TwipsToPixels(static_cast<int>(window.Top)),
                        TwipsToPixels(static_cast<int>(window.Width)), TwipsToPixels(static_cast<int>(window.Height)));
    if (window.WindowState == 2) dlg.setWindowState(Qt::WindowMaximized);
    dlg.exec();
    window.Caption = caption;
    window.WindowState = dlg.isMaximized() ? 2 : dlg.isMinimized() ? 1 : 0;
    // Only a normal window gives its place back. A maximized or minimized one leaves the stored
    // rectangle alone, so that the size to return to is not lost.
    if (window.WindowState == 0) {
        QRect g = dlg.geometry();
        window.Left = PixelsToTwips(g.x());
        window.Top = PixelsToTwips(g.y());
        window.Width = PixelsToTwips(g.width());
        window.Height = PixelsToTwips(g.height());
    }
}

} // namespace qt
