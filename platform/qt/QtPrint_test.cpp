// platform/qt/QtPrint_test.cpp -- documents written as PDF (read back with pdftotext) and
// shown in the preview window, offscreen.
#include "platform/qt/QtPrint.h"

#include "platform/print/HeadlessBackend.h"
#include "platform/print/Printer.h"
#include "platform/print/ReportLayout.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The process id keeps test programs running at once out of each other's folders, and the removal
// clears what an earlier process with the same id left behind.
fs::path TempFolder(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("quorlix_qtprint_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The text pdftotext finds, with the layout kept (rows and columns as printed).
std::string PdfText(const std::string& pdf, bool layout = true) {
    std::string out = pdf + ".txt";
    std::string cmd = std::string("pdftotext ") + (layout ? "-layout " : "") + "'" + pdf + "' '" + out + "'";
    // A failing tool yields a marker instead of text, so the searches in the tests fail and those
    // that print the text show the cause.
    if (std::system(cmd.c_str()) != 0) return "<pdftotext failed>";
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int PdfPages(const std::string& pdf) {
    std::string out = pdf + ".info";
    std::string cmd = "pdfinfo '" + pdf + "' > '" + out + "'";
    if (std::system(cmd.c_str()) != 0) return -1;
    std::ifstream in(out);
    std::string line;
    // Looks for a line such as "Pages:   2"; the label is six characters long and stoi skips the
    // blanks after it. Without such a line, or when pdfinfo fails, the result is -1, which no page
    // count equals.
    while (std::getline(in, line))
        if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    return -1;
}

// A character-cell job as the programs print one: Courier New 10 and 8 mixed on a line,
// fractional positions, a box, an underlined rule, a landscape page, then a portrait page.
print::Document CellJob() {
    // Records the job through a backend that lives only in this function, and leaves none
    // installed at the end. A test that also needs a PrintBackend therefore calls this first and
    // creates its backend afterwards; the other way round, this would unhook it.
    print::HeadlessBackend backend;
    print::SetBackend(&backend);
    print::Printer& p = print::CurrentPrinter();
    p.JobTitle = "Work Order 1042";
    p.Orientation(print::vbPRORLandscape);
    p.FontName = "Courier New";
    p.FontSize = 10;
    p.ScaleMode(print::vbCharacters);
    p.CurrentX = 35.5;
    p.Print("WORK ORDER");
    // The false keeps the line open, so the 8 point run follows on the same line and the PDF must
    // read "Qty small print".
    p.Print("Qty ", false);
    p.FontSize = 8;
    p.Print("small print", true);
    p.FontSize = 10;
    p.FontUnderline = true;
    p.CurrentX = 2;
    p.Print("          ", false); // a rule drawn as underlined blanks
    p.FontUnderline = false;
    // These are 1252 bytes: 0xE9 is an accented e and 0x80 the euro sign. The literal is split
    // before the 5 because a hex escape takes in every hex digit that follows it.
    p.Print(" Signature \xE9t\xE9 \x80" "5");
    p.Line(1, 5, 79, 7, print::LineStyle::Box);
    p.NewPage();
    // Turned after NewPage, so that the first page stays landscape and only the second is
    // portrait.
    p.Orientation(print::vbPRORPortrait);
    p.Print("PAGE TWO PORTRAIT");
    p.EndDoc();
    // The document is copied out before the backend holding it goes away.
    print::Document doc = backend.Printed.at(0);
    print::SetBackend(nullptr);
    print::ResetPrinting();
    return doc;
}

} // namespace

// Covers the whole way from a recorded job to a file that other tools can read: mixed sizes on one
// line, 1252 letters, and a turn of the paper between pages.
TEST(QtPrint, PdfHoldsTheTextOfEveryPageWithEachPagesOrientation) {
    print::Document doc = CellJob();
    fs::path dir = TempFolder("cells");
    std::string pdf = (dir / "cells.pdf").string();
    ASSERT_TRUE(qt::WritePdf(doc, pdf));
    EXPECT_EQ(PdfPages(pdf), 2);
    std::string text = PdfText(pdf);
    EXPECT_NE(text.find("WORK ORDER"), std::string::npos) << text;
    EXPECT_NE(text.find("Qty small print"), std::string::npos) << text;
    EXPECT_NE(text.find("Signature \xC3\xA9t\xC3\xA9 \xE2\x82\xAC" "5"), std::string::npos) << text; // UTF-8 of the 1252 text
    EXPECT_NE(text.find("PAGE TWO PORTRAIT"), std::string::npos) << text;
    // The first page is landscape, the second portrait.
    std::string info = (dir / "cells.pdf.sizes").string();
    // Without a page range pdfinfo gives a single size; with one it lists every page in the range
    // on its own line.
    ASSERT_EQ(std::system(("pdfinfo -f 1 -l 2 '" + pdf + "' > '" + info + "'").c_str()), 0);
    std::ifstream in(info);
    std::stringstream ss;
    ss << in.rdbuf();
    // Sizes are in points: Letter is 8.5 by 11 inches, so 612 by 792, and the landscape page has
    // them the other way round. This fails if PaintDocument sets a page's layout too late.
    EXPECT_NE(ss.str().find("Page    1 size:  792 x 612"), std::string::npos) << ss.str();
    EXPECT_NE(ss.str().find("Page    2 size:  612 x 792"), std::string::npos) << ss.str();
}

TEST(QtPrint, CentredTextLandsInTheMiddleColumnsOfTheSheet) {
    // 80 cells of 1/12 inch: a 10-character title at cell 35.5 sits mid-line in the PDF's
    // text layout, well right of text printed at cell 0.
    print::Document doc = CellJob();
    fs::path dir = TempFolder("centre");
    std::string pdf = (dir / "c.pdf").string();
    ASSERT_TRUE(qt::WritePdf(doc, pdf));
    std::string text = PdfText(pdf);
    size_t line = text.find("WORK ORDER");
    ASSERT_NE(line, std::string::npos);
    // The column is counted from the character after the last line break, or from the start of the
    // text when the title is on its first line.
    size_t start = text.rfind('\n', line);
    size_t column = line - (start == std::string::npos ? 0 : start + 1);
    // The limit is loose on purpose, as pdftotext works out its own columns and they need not
    // match the cells of the page.
    EXPECT_GT(column, 20u) << text;
}

TEST(QtPrint, PdfPrinterWritesEachJobIntoThePdfFolderUnderItsTitle) {
    fs::path dir = TempFolder("folder") / "Documents" / "Quorlix"; // made by the printer
    // Removed again so that the job meets a missing folder and SavePdf has to make it, parents
    // included.
    fs::remove_all(dir);
    qt::PrintBackend backend;
    print::SetPdfFolder(dir.string());
    ASSERT_TRUE(print::SetPrinterByName("PDF"));
    print::Printer& p = print::CurrentPrinter();
    p.JobTitle = "Invoice 7/12";
    p.Print("Invoice total 120.00");
    // Asked before EndDoc, while the name is still free. Once the file exists the same title leads
    // to a name with a number, as the second job below shows.
    std::string expected = print::PdfPathFor("Invoice 7/12");
    p.EndDoc();
    EXPECT_EQ(backend.LastPdfPath, expected);
    // The slash cannot stand in a file name and comes out as an underscore.
    EXPECT_EQ(fs::path(expected).filename().string(), "Invoice 7_12.pdf");
    ASSERT_TRUE(fs::exists(expected));
    EXPECT_NE(PdfText(expected).find("Invoice total 120.00"), std::string::npos);
    // A second job of the same title never overwrites the first.
    p.JobTitle = "Invoice 7/12";
    p.Print("again");
    p.EndDoc();
    EXPECT_EQ(fs::path(backend.LastPdfPath).filename().string(), "Invoice 7_12 (2).pdf");
    print::ResetPrinting();
}

TEST(QtPrint, AJobWithoutItsOwnTitleIsNamedForItsWindowAndEveryFileIsTold) {
    fs::path dir = TempFolder("named") / "Quorlix";
    fs::remove_all(dir);
    qt::PrintBackend backend;
    print::SetPdfFolder(dir.string());
    std::vector<std::string> told;
    // The callback writes into a local vector, so it must not be called after this test ends.
    print::SetPdfWritten([&told](const std::string& path) { told.push_back(path); });
    ASSERT_TRUE(print::SetPrinterByName("PDF"));
    QWidget window;
    window.setWindowTitle("Daily Sales Report");
    window.show();
    // PdfTitleOf takes its name from the active window, so the window has to be active by the time
    // the second job ends.
    QApplication::setActiveWindow(&window);
    print::Printer& p = print::CurrentPrinter();
    p.JobTitle = "Statement 000501 Baker";
    p.Print("Balance 120.00");
    p.EndDoc();
    // JobTitle is not set again: the title of the first job does not carry over to this one.
    p.Print("Sales 1,234.00");   // names nothing itself: the window it came from names it
    p.EndDoc();
    // An assertion, not an expectation, because the lines below index the vector.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(fs::path(told[0]).filename().string(), "Statement 000501 Baker.pdf");
    EXPECT_EQ(fs::path(told[1]).filename().string(), "Daily Sales Report.pdf");
    EXPECT_EQ(told[1], backend.LastPdfPath);
    print::ResetPrinting();
}

TEST(QtPrint, PrintInThePreviewOfAPdfJobWritesItIntoThePdfFolderWithoutAFileDialog) {
    print::Document doc = CellJob();
    fs::path dir = TempFolder("preview") / "Quorlix";
    fs::remove_all(dir);
    qt::PrintBackend backend;
    print::SetPdfFolder(dir.string());
    std::vector<std::string> told;
    print::SetPdfWritten([&told](const std::string& path) { told.push_back(path); });
    // This name is what sends ShowPreview down the path where it replaces the Print action's
    // handler.
    doc.DeviceName = std::string(print::PdfPrinterName);
    doc.Title = "Estimate 33";
    bool pressed = false;
    QTimer poll;
    // ShowPreview blocks in the dialog's own event loop, so the press has to come from a timer
    // that keeps running inside it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dlg) {
            // Anything else modal (a file dialog) is what the clerk must not meet.
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        if (pressed) return;
        for (QAction* a : dlg->findChildren<QAction*>())
            if (a->text() == QPrintPreviewDialog::tr("Print")) {
                // Set before the trigger, since the handler runs within that call and could start
                // an event loop in which the timer fires again.
                pressed = true;
                a->trigger();
                break;
            }
        // Without a Print action the dialog is closed anyway, so the test fails on its
        // expectations instead of hanging.
        if (!pressed) dlg->reject();
    });
    poll.start(10);
    print::PreviewWindow window;
    backend.ShowPreview(doc, window);
    poll.stop();
    EXPECT_TRUE(pressed);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], (dir / "Estimate 33.pdf").string());
    EXPECT_TRUE(fs::exists(told[0]));
    print::ResetPrinting();
}

TEST(QtPrint, PdfPrinterIsAlwaysInstalled) {
    qt::PrintBackend backend;
    std::vector<print::PrinterInfo> all = print::Printers();
    ASSERT_FALSE(all.empty());
    // Holds with or without system printers, as the PDF entry comes after them in the list.
    EXPECT_EQ(all.back().DeviceName, "PDF");
    print::ResetPrinting();
}

TEST(QtPrint, PreviewOpensOffscreenOnTheDocument) {
    print::Document doc = CellJob();
    qt::PrintBackend backend;
    // A value no preview can report, so a dialog that never opened is told apart from one without
    // pages.
    int pagesSeen = -1;
    QString title;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dlg) return;
        // Stopped first, so that the work below is done once even if it lets further timer events
        // through.
        poll.stop();
        title = dlg->windowTitle();
        if (auto* w = dlg->findChild<QPrintPreviewWidget*>()) {
            // Has the pages drawn now, through the paintRequested handler, so the count read next
            // is that of the document.
            w->updatePreview();
            pagesSeen = w->pageCount();
        }
        dlg->reject();
    });
    poll.start(10);
    print::PreviewWindow window;
    window.Caption = "Work Order Preview";
    backend.ShowPreview(doc, window);
    EXPECT_EQ(title, QString("Work Order Preview"));
    EXPECT_EQ(pagesSeen, 2);
    EXPECT_EQ(window.WindowState, 0);
    // The size is written back only from a window in its normal state, so this goes with the state
    // checked above.
    EXPECT_GT(window.Width, 0);
    print::ResetPrinting();
}

TEST(QtPrint, ReportLayoutShowsThroughThePreview) {
    qt::PrintBackend backend;
    print::ReportLayout rpt;
    rpt.Caption = "Parts List";
    rpt.PageHeader.Height = 300;
    rpt.PageHeader.Add(print::MakeLabel("lblTitle", 0, 0, 6000, 240, "Parts list page %p of %P"));
    bool shown = false;
    // Set up before Show, which returns only when the preview closes; the shot fires inside the
    // dialog's event loop and closes it.
    QTimer::singleShot(50, [&] {
        if (auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            shown = dlg->windowTitle() == "Parts List";
            dlg->reject();
        }
    });
    rpt.Show();
    EXPECT_TRUE(shown);
    print::ResetPrinting();
}
