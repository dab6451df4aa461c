// platform/qt/QtPrint.h -- printed documents on real printers, in PDF files and in the
// preview window, through Qt Print Support.
//
// Pages are drawn from the document alone: each item at its twips position on the sheet,
// text in Liberation Mono or Liberation Sans (the faces the document's metrics are
// taken from) with its baseline at four fifths of the run's height, an underlined run
// with a rule under its whole width. A page's orientation and paper go with the page,
// so a job may turn from landscape to portrait between pages.
#pragma once

#include "platform/print/Printer.h"

#include <string>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace qt {

// Draws one page with the painter, whose device has these dots per inch and its origin
// at the sheet's top-left corner.
void PaintPage(QPainter& painter, const print::Page& page, double dpiX, double dpiY);
// Draws every page on a paged device (a printer or a PDF writer), each page with its own
// paper and orientation; false when the device cannot be painted on.
bool PaintDocument(QPagedPaintDevice& device, const print::Document& doc);
// Writes the document as a PDF file; false when the file cannot be written.
bool WritePdf(const print::Document& doc, const std::string& path);

// The printer dialog over print::Printers(), shared by print::ShowPrinterDialog and the
// common dialog's ShowPrinter: Qt's print dialog, filled from `dialog` and read back into
// it. Qt's "print to file" choice is the "PDF" printer. False for Cancel.
bool RunPrinterDialog(print::PrinterDialog& dialog);

// The printing backend of the programs. Installs itself; the destructor puts back the
// built-in headless one.
class PrintBackend : public print::Backend {
public:
    PrintBackend();
    ~PrintBackend() override;
    PrintBackend(const PrintBackend&) = delete;
    PrintBackend& operator=(const PrintBackend&) = delete;

    // The last PDF file the "PDF" printer wrote ("" before the first).
    std::string LastPdfPath;

    std::vector<print::PrinterInfo> InstalledPrinters() override;
    std::string DefaultPrinterName() override;
    // A job for the "PDF" printer becomes the file print::PdfPathFor(doc.Title) (a job without
    // a title is named for the active window; the folder is made when missing; the path is
    // told through print::TellPdfWritten); any other goes to that system printer with its copies,
    // duplex and page orientations. Error 482 "Printer error" when it cannot be printed.
    void Submit(print::Document doc) override;
    bool ShowPrinterDialog(print::PrinterDialog& dialog) override;
    // Qt's print-preview window (zoom, page through, print) over the document.
    void ShowPreview(const print::Document& doc, print::PreviewWindow& window) override;

private:
    // Writes the job into the PDF folder, named for what it is, and tells where.
    void SavePdf(const print::Document& doc);
    bool listed_ = false;
    std::vector<print::PrinterInfo> printers_;
};

} // namespace qt
