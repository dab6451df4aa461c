#include "platform/print/Printer.h"

#include "platform/basic/Errors.h"
#include "platform/print/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace print;

namespace {

// A letter-size printer whose printable area is 80 cells across and 63 lines down.
PrinterInfo EightyColumnPrinter(std::string name = "Laser", bool duplex = false) {
    PrinterInfo p;
    p.DeviceName = std::move(name);
    p.CanDuplex = duplex;
    p.MarginLeft = p.MarginRight = 1320;
    p.MarginTop = p.MarginBottom = 360;
    return p;
}

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend.Installed = {EightyColumnPrinter(), EightyColumnPrinter("Duplexer", true),
                             EightyColumnPrinter("Labels")};
        backend.DefaultName = "Laser";
        backend.RequireTitles = false;   // the printer object's own tests print nameless jobs
        SetBackend(&backend);
    }
    void TearDown() override { ResetPrinting(); }

    // The character-cell set-up the programs use before printing fixed-pitch text.
    static Printer& CellPrinter() {
        Printer& p = CurrentPrinter();
        p.FontName = "Courier New";
        p.FontSize = 10;
        p.ScaleMode(vbCharacters);
        p.DrawWidth = 4;
        p.ScaleLeft(0);
        return p;
    }

    static void DrawBox(Printer& p, double left, double top, double right, double height) {
        p.Line(left, top, right, top);
        p.Line(right, top, right, top + height);
        p.Line(right, top + height, left, top + height);
        p.Line(left, top + height, left, top);
    }

    HeadlessBackend backend;
};

} // namespace

TEST_F(PrinterTest, CharacterCellPageWithMixedSizesBoxRuleAndTurnedPages) {
    Printer& p = CellPrinter();
    ASSERT_DOUBLE_EQ(p.ScaleWidth(), 80);
    ASSERT_DOUBLE_EQ(p.ScaleHeight(), 63);

    p.Print("SHOP HEADER");
    p.CurrentX = (p.ScaleWidth() - 9) / 2;          // 35.5: a fractional cell
    p.Print("CENTERED!");
    DrawBox(p, 1, 3, 79, 3);
    // Rows of 8-point labels and 10-point values, from a left margin at column 2.
    p.ScaleLeft(-2);
    p.CurrentX = 0;
    p.CurrentY = 4.5;
    p.FontSize = 8;
    EXPECT_DOUBLE_EQ(p.TextWidth("Name:    "), 7.2);
    p.Print("Name:    ", false);
    p.FontSize = 10;
    EXPECT_DOUBLE_EQ(p.CurrentX, 7.2);
    p.Print("JOHN SMITH");                         // starts at column 9.2
    EXPECT_DOUBLE_EQ(p.CurrentX, 0);
    EXPECT_DOUBLE_EQ(p.CurrentY, 5.5);
    p.FontSize = 8;
    p.Print("Phone:   ", false);
    p.FontSize = 10;
    p.Print("555-1234");
    // An underlined row of blanks is a rule.
    p.ScaleLeft(0);
    p.CurrentY = 8;
    p.FontUnderline = true;
    p.Print(std::string(20, ' '), false);
    p.FontUnderline = false;
    p.Print("AFTER RULE");

    p.NewPage();
    p.Orientation(vbPRORLandscape);                 // turns the page just started
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 126);          // cells keep their size on the turned page
    p.Print("LANDSCAPE");
    p.CurrentX = p.ScaleWidth() - 4 - 1;
    p.Print("EDGE");
    p.NewPage();
    p.Orientation(vbPRORPortrait);
    p.Print("PORTRAIT AGAIN");
    p.EndDoc();

    ASSERT_EQ(backend.Printed.size(), 1u);
    const Document& doc = backend.Printed[0];
    EXPECT_EQ(doc.DeviceName, "Laser");
    ASSERT_EQ(doc.Pages.size(), 3u);

    const Page& first = doc.Pages[0];
    EXPECT_EQ(first.Orientation, vbPRORPortrait);
    EXPECT_EQ(first.Width, 12240);
    std::vector<std::string> grid = CharacterGrid(first);
    ASSERT_EQ(grid.size(), 63u);
    EXPECT_EQ(grid[0], "SHOP HEADER");
    EXPECT_EQ(grid[1], std::string(35, ' ') + "CENTERED!");
    EXPECT_EQ(grid[2], "");
    EXPECT_EQ(grid[3], " +" + std::string(77, '-') + "+");
    EXPECT_EQ(grid[4], " |Name:  JOHN SMITH" + std::string(60, ' ') + "|");
    EXPECT_EQ(grid[5], " |Phone: 555-1234" + std::string(62, ' ') + "|");
    EXPECT_EQ(grid[6], " +" + std::string(77, '-') + "+");
    EXPECT_EQ(grid[8], std::string(20, '_') + "AFTER RULE");

    // The fractional positions are kept exactly in the document.
    std::vector<const Text*> texts = TextsOf(first);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_DOUBLE_EQ(texts[1]->X, 1320 + 35.5 * 120);
    EXPECT_DOUBLE_EQ(texts[3]->X, 1320 + 9.2 * 120);
    EXPECT_DOUBLE_EQ(texts[2]->Font->Size, 8);
    EXPECT_DOUBLE_EQ(texts[2]->Y, 360 + 4.5 * 240);

    const Page& turned = doc.Pages[1];
    EXPECT_EQ(turned.Orientation, vbPRORLandscape);
    EXPECT_EQ(turned.Width, 15840);
    EXPECT_EQ(turned.Height, 12240);
    std::vector<std::string> wide = CharacterGrid(turned);
    ASSERT_EQ(wide.size(), 40u);                    // (12240 - 2 * 1320) / 240 lines
    EXPECT_EQ(wide[0], "LANDSCAPE");
    EXPECT_EQ(wide[1], std::string(121, ' ') + "EDGE");

    EXPECT_EQ(doc.Pages[2].Orientation, vbPRORPortrait);
    EXPECT_EQ(CharacterGrid(doc.Pages[2])[0], "PORTRAIT AGAIN");
}

TEST_F(PrinterTest, OrientationSetOnAPageWithOutputTurnsTheNextPage) {
    Printer& p = CellPrinter();
    p.Print("portrait");
    p.Orientation(vbPRORLandscape);
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 80);           // still the page in hand
    p.Print("still portrait");
    p.NewPage();
    p.Print("landscape");
    p.EndDoc();
    ASSERT_EQ(backend.Printed.size(), 1u);
    EXPECT_EQ(backend.Printed[0].Pages[0].Orientation, vbPRORPortrait);
    EXPECT_EQ(backend.Printed[0].Pages[1].Orientation, vbPRORLandscape);
    EXPECT_THROW(p.Orientation(3), basic::RuntimeError);
}

TEST_F(PrinterTest, InchScaleStretchedOverThePrintableArea) {
    // The label sheet: the printable area taken as 8.5 by 11 units.
    Printer& p = CurrentPrinter();
    p.ScaleMode(vbInches);
    p.ScaleWidth(8.5);
    p.ScaleHeight(11);
    p.ScaleLeft(0);
    p.ScaleTop(0);
    EXPECT_EQ(p.ScaleMode(), vbUser);
    p.CurrentX = 5.875;
    p.CurrentY = 1.56640625;
    p.FontSize = 8;
    p.Print("P-100", false);
    p.CurrentX = 5.875;
    p.CurrentY = 1.56640625 + 1.0 / 6;
    p.Print("second line", false);
    p.EndDoc();
    const Page& page = backend.Printed.at(0).Pages.at(0);
    std::vector<const Text*> texts = TextsOf(page);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NEAR(texts[0]->X, 1320 + 5.875 * 9600 / 8.5, 1e-6);
    EXPECT_NEAR(texts[0]->Y, 360 + 1.56640625 * 15120 / 11, 1e-6);
    EXPECT_NEAR(texts[1]->Y - texts[0]->Y, 15120 / 11.0 / 6, 1e-6);

    p.Scale(0, 0, 8.5, 11);
    EXPECT_NEAR(p.ScaleWidth(), 8.5, 1e-9);
    EXPECT_THROW(p.Scale(1, 0, 1, 11), basic::RuntimeError);
    EXPECT_THROW(p.ScaleWidth(0), basic::RuntimeError);
    EXPECT_THROW(p.ScaleMode(9), basic::RuntimeError);
}

// Zoom shrinks a printout made for a wider page into the printable area: the scale measures
// the larger area, and every text, box and picture lands where the unzoomed printout would
// have put it, scaled about the printable corner; the pen keeps its width.
TEST_F(PrinterTest, ZoomFitsAWiderPrintoutIntoThePrintableArea) {
    Printer& p = CellPrinter();                  // 80 cells across, 63 lines down
    p.Zoom = 80;
    EXPECT_NEAR(p.ScaleWidth(), 100, 1e-9);
    EXPECT_NEAR(p.ScaleHeight(), 63 / 0.8, 1e-9);
    p.CurrentX = 1;
    p.Print(std::string(99, 'X'), false);
    EXPECT_NEAR(p.CurrentX, 100, 1e-9);          // the cursor moves in unzoomed cells
    p.Print();
    EXPECT_NEAR(p.CurrentY, 1, 1e-9);
    DrawBox(p, 1, 2, p.ScaleWidth() - 1, 2);
    Picture pic;
    pic.Png = "png";
    pic.Width = pic.Height = 1000;
    p.PaintPicture(pic, 10, 5);
    p.ScaleWidth(50);                            // a user scale still spans the printable area
    EXPECT_NEAR(p.ScaleWidth(), 50, 1e-9);
    p.CurrentX = 50;
    p.CurrentY = 0;
    p.FontSize = 10;
    EXPECT_NEAR(p.TextWidth("AB"), 2 * 120 / (9600 / 50.0 / 0.8), 1e-9);
    p.EndDoc();
    const Page& page = backend.Printed.at(0).Pages.at(0);
    std::vector<const Text*> texts = TextsOf(page);
    ASSERT_GE(texts.size(), 1u);
    EXPECT_NEAR(texts[0]->X, 1320 + 96, 1e-6);
    EXPECT_NEAR(texts[0]->Font->Size, 8, 1e-9);
    EXPECT_NEAR(texts[0]->X + texts[0]->Width, 1320 + 9600, 1e-6);   // ends at the printable edge
    EXPECT_NEAR(texts[0]->Height, 192, 1e-9);
    const Line* top = nullptr;
    const Image* image = nullptr;
    for (const Item& item : page.Items) {
        if (!top) top = std::get_if<Line>(&item);
        if (!image) image = std::get_if<Image>(&item);
    }
    ASSERT_TRUE(top && image);
    EXPECT_NEAR(top->X1, 1320 + 96, 1e-6);
    EXPECT_NEAR(top->X2, 1320 + 99 * 96, 1e-6);
    EXPECT_NEAR(top->Y1, 360 + 2 * 192, 1e-6);
    EXPECT_NEAR(top->Width, 4 * TwipsPerPrinterPixel, 1e-9);
    EXPECT_NEAR(image->Left, 1320 + 10 * 96, 1e-6);
    EXPECT_NEAR(image->Width, 800, 1e-6);

    // Back at 100 (or at a value that means nothing) the printer prints as made.
    for (double zoom : {100.0, 0.0, -5.0}) {
        Printer& q = CellPrinter();
        q.Zoom = zoom;
        EXPECT_NEAR(q.ScaleWidth(), 80, 1e-9);
        q.Print("A");
        q.EndDoc();
        EXPECT_NEAR(TextsOf(backend.Printed.back().Pages.at(0))[0]->Font->Size, 10, 1e-9);
    }
}

TEST_F(PrinterTest, PrintEndsLinesByTheCurrentFontAndSplitsAtLineBreaks) {
    Printer& p = CellPrinter();
    p.Print("one\r\ntwo\nthree", false);
    EXPECT_DOUBLE_EQ(p.CurrentY, 2);
    EXPECT_DOUBLE_EQ(p.CurrentX, 5);
    p.Print();
    p.FontSize = 8;
    p.Print("small");
    EXPECT_DOUBLE_EQ(p.CurrentY, 3.8);
    EXPECT_DOUBLE_EQ(p.TextHeight("a\r\nb"), 1.6);
    EXPECT_DOUBLE_EQ(p.TextWidth("abc\r\nlonger"), 6 * 0.8);
    p.EndDoc();
    std::vector<std::string> grid = CharacterGrid(backend.Printed.at(0).Pages.at(0));
    EXPECT_EQ(grid[0], "one");
    EXPECT_EQ(grid[1], "two");
    EXPECT_EQ(grid[2], "three");
    EXPECT_EQ(grid[3], "small");
}

TEST_F(PrinterTest, ALineBelowTheFootStartsANewPageAndNothingPrintsPastIt) {
    Printer& p = CellPrinter();                      // 63 lines a page
    p.AutoNewPage = true;
    for (int i = 1; i <= 70; ++i) p.Print("line " + std::to_string(i));
    p.EndDoc();
    const Document& doc = backend.Printed.at(0);
    ASSERT_EQ(doc.Pages.size(), 2u);
    for (const Page& page : doc.Pages)
        for (const Text* t : TextsOf(page)) {
            EXPECT_GE(t->Y, page.PrintableTop) << t->Value;
            EXPECT_LE(t->Y + t->Height, page.PrintableTop + page.PrintableHeight) << t->Value;
        }
    std::vector<std::string> first = CharacterGrid(doc.Pages[0]), second = CharacterGrid(doc.Pages[1]);
    EXPECT_EQ(TextsOf(doc.Pages[0]).size(), 63u);
    EXPECT_EQ(first[62], "line 63");
    EXPECT_EQ(second[0], "line 64");
    EXPECT_EQ(second[6], "line 70");
    EXPECT_EQ(TextsOf(doc.Pages[1]).size(), 7u);

    // A column placed by hand keeps its CurrentX across the break.
    p.CurrentY = 62;
    for (int i = 1; i <= 2; ++i) {
        p.CurrentX = 40;
        p.Print("col " + std::to_string(i), false);
        p.CurrentY += 1;
    }
    p.EndDoc();
    const Document& column = backend.Printed.at(1);
    ASSERT_EQ(column.Pages.size(), 2u);
    EXPECT_EQ(CharacterGrid(column.Pages[0])[62], std::string(40, ' ') + "col 1");
    EXPECT_EQ(CharacterGrid(column.Pages[1])[0], std::string(40, ' ') + "col 2");

    // A program that counts its own lines and calls NewPage gets no blank page, and a
    // user scale's top is where the next page starts.
    p.Scale(0, 100, 80, 163);
    p.CurrentY = 100;
    for (int i = 0; i < 63; ++i) p.Print("x");
    p.NewPage();
    p.CurrentY = 100;
    p.Print("after");
    p.CurrentY = 170;                                 // far below the foot
    p.Print("below");
    EXPECT_DOUBLE_EQ(p.CurrentY, 101);
    p.EndDoc();
    const Document& counted = backend.Printed.at(2);
    ASSERT_EQ(counted.Pages.size(), 3u);
    EXPECT_EQ(CharacterGrid(counted.Pages[1])[0], "after");
    EXPECT_EQ(CharacterGrid(counted.Pages[2])[0], "below");

    // A page that holds nothing yet takes the line at its own top.
    p.CurrentY = 200;
    p.Print("alone");
    p.EndDoc();
    ASSERT_EQ(backend.Printed.at(3).Pages.size(), 1u);
    EXPECT_EQ(CharacterGrid(backend.Printed[3].Pages[0])[0], "alone");
}

TEST_F(PrinterTest, LinesBoxesAndPictures) {
    Printer& p = CellPrinter();
    p.ForeColor = 0x0000FF;
    p.Line(1, 2, 11, 2);
    EXPECT_DOUBLE_EQ(p.CurrentX, 11);
    EXPECT_DOUBLE_EQ(p.CurrentY, 2);
    p.LineTo(11, 4);
    p.Line(5, 6, 1, 4, LineStyle::FilledBox);

    // A PNG of 10 x 20 pixels at the default 96 dots per inch.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x0a\0\0\0\x14\x08\x02\0\0\0\0\0\0\0", 33);
    std::string path = ::testing::TempDir() + "/print_test_logo.png";
    std::ofstream(path, std::ios::binary) << png;
    Picture logo = LoadPicture(path);
    EXPECT_EQ(logo.Png, png);
    EXPECT_DOUBLE_EQ(logo.Width, 150);
    EXPECT_DOUBLE_EQ(logo.Height, 300);
    p.PaintPicture(logo, 2, 10);                    // natural size
    p.PaintPicture(logo, 2, 20, 10, 2);             // stretched over 10 cells by 2 lines
    EXPECT_THROW(LoadPicture(path + ".missing"), basic::RuntimeError);
    EXPECT_THROW(p.PaintPicture(Picture{"", "x.bmp"}, 0, 0), basic::RuntimeError);   // no size
    p.EndDoc();
    std::filesystem::remove(path);

    const PageItems& items = backend.Printed.at(0).Pages.at(0).Items;
    ASSERT_EQ(items.size(), 5u);
    const Line& rule = std::get<Line>(items[0]);
    EXPECT_DOUBLE_EQ(rule.X1, 1320 + 120);
    EXPECT_DOUBLE_EQ(rule.X2, 1320 + 11 * 120);
    EXPECT_DOUBLE_EQ(rule.Y1, 360 + 2 * 240);
    EXPECT_DOUBLE_EQ(rule.Width, 4 * TwipsPerPrinterPixel);
    EXPECT_EQ(rule.Color, 0x0000FFu);
    EXPECT_DOUBLE_EQ(std::get<Line>(items[1]).Y2, 360 + 4 * 240);
    const Box& box = std::get<Box>(items[2]);
    EXPECT_TRUE(box.Filled);
    EXPECT_EQ(box.FillColor, 0x0000FFu);
    EXPECT_DOUBLE_EQ(box.Left, 1320 + 120);
    EXPECT_DOUBLE_EQ(box.Top, 360 + 4 * 240);
    EXPECT_DOUBLE_EQ(box.Width, 4 * 120);
    EXPECT_DOUBLE_EQ(box.Height, 2 * 240);
    const Image& natural = std::get<Image>(items[3]);
    EXPECT_DOUBLE_EQ(natural.Width, 150);
    EXPECT_EQ(natural.Png, png);
    const Image& stretched = std::get<Image>(items[4]);
    EXPECT_DOUBLE_EQ(stretched.Width, 1200);
    EXPECT_DOUBLE_EQ(stretched.Height, 480);
}

TEST_F(PrinterTest, JobsStartWithOutputAndEndWithEndDocOrKillDoc) {
    Printer& p = CellPrinter();
    p.EndDoc();                                     // nothing printed: nothing sent
    EXPECT_TRUE(backend.Printed.empty());

    p.Print("dropped");
    EXPECT_TRUE(p.JobOpen());
    p.KillDoc();
    p.EndDoc();
    EXPECT_TRUE(backend.Printed.empty());

    EXPECT_EQ(p.Page(), 1);
    p.Print("page one");
    p.NewPage();
    EXPECT_EQ(p.Page(), 2);
    p.NewPage();                                    // a page with nothing on it
    p.Print("page three");
    EXPECT_EQ(p.Page(), 3);
    p.JobTitle = "Statements";
    p.EndDoc();
    ASSERT_EQ(backend.Printed.size(), 1u);
    EXPECT_EQ(backend.Printed[0].Title, "Statements");
    ASSERT_EQ(backend.Printed[0].Pages.size(), 3u);
    EXPECT_TRUE(backend.Printed[0].Pages[1].Items.empty());
    EXPECT_EQ(CharacterGrid(backend.Printed[0].Pages[2])[0], "page three");
}

// A name belongs to one job: a dropped job's name does not name the next, and the tests'
// backend refuses a job without one, as a print queue would lose it among the others.
TEST_F(PrinterTest, ANameNamesOneJobAndTheTestBackendRefusesAJobWithout) {
    backend.RequireTitles = true;
    Printer& p = CellPrinter();
    p.JobTitle = "Dropped";
    p.Print("dropped");
    p.KillDoc();
    EXPECT_EQ(p.JobTitle, "");
    p.Print("unnamed");
    EXPECT_THROW(p.EndDoc(), UnnamedJob);
    EXPECT_TRUE(backend.Printed.empty());
    p.JobTitle = "Named";
    p.Print("named");
    p.EndDoc();
    ASSERT_EQ(backend.Printed.size(), 1u);
    EXPECT_EQ(backend.Printed[0].Title, "Named");
}

TEST_F(PrinterTest, DuplexCopiesAndPaperAreCheckedAgainstThePrinter) {
    Printer& plain = CurrentPrinter();
    EXPECT_THROW(plain.Duplex(vbPRDPHorizontal), basic::RuntimeError);   // cannot print both sides
    EXPECT_EQ(plain.Duplex(), vbPRDPSimplex);
    EXPECT_THROW(plain.Copies(0), basic::RuntimeError);
    EXPECT_THROW(plain.PaperSize(42), basic::RuntimeError);

    SetPrinter(1);
    Printer& duplexer = CurrentPrinter();
    EXPECT_EQ(duplexer.DeviceName(), "Duplexer");
    duplexer.Duplex(vbPRDPVertical);
    EXPECT_THROW(duplexer.Duplex(4), basic::RuntimeError);
    EXPECT_EQ(duplexer.Duplex(), vbPRDPVertical);
    duplexer.Copies(3);
    duplexer.PaperSize(vbPRPSLegal);
    duplexer.Print("x");
    duplexer.EndDoc();
    ASSERT_EQ(backend.Printed.size(), 1u);
    EXPECT_EQ(backend.Printed[0].Duplex, vbPRDPVertical);
    EXPECT_EQ(backend.Printed[0].Copies, 3);
    EXPECT_EQ(backend.Printed[0].Pages[0].Height, 20160);
}

TEST_F(PrinterTest, PrintersCollectionAlwaysHoldsThePdfPrinter) {
    std::vector<PrinterInfo> list = Printers();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3].DeviceName, "PDF");
    EXPECT_EQ(DefaultPrinterIndex(), 0);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Laser");

    backend.DefaultName = "Gone";                   // a default that is not installed
    EXPECT_EQ(DefaultPrinterIndex(), 3);
    backend.Installed.clear();                      // a workstation without printers
    ASSERT_EQ(Printers().size(), 1u);
    EXPECT_EQ(DefaultPrinterIndex(), 0);

    backend.Installed = {EightyColumnPrinter("PDF"), EightyColumnPrinter()};
    EXPECT_EQ(Printers().size(), 2u);               // listed by the backend: not twice
}

TEST_F(PrinterTest, SetPrinterGivesAFreshObjectAndSendsAnOpenJobFirst) {
    Printer& p = CellPrinter();
    p.Print("on the laser");
    EXPECT_TRUE(SetPrinterByName("Labels"));
    ASSERT_EQ(backend.Printed.size(), 1u);
    EXPECT_EQ(backend.Printed[0].DeviceName, "Laser");
    Printer& labels = CurrentPrinter();
    EXPECT_EQ(labels.DeviceName(), "Labels");
    EXPECT_EQ(labels.ScaleMode(), vbTwips);
    EXPECT_EQ(labels.FontName, "Arial");
    EXPECT_FALSE(SetPrinterByName("labels"));       // names match case for case
    EXPECT_THROW(SetPrinter(4), basic::RuntimeError);
    EXPECT_THROW(SetPrinter(-1), basic::RuntimeError);
    SetPrinter(3);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "PDF");
    EXPECT_THROW(CurrentPrinter().Duplex(vbPRDPHorizontal), basic::RuntimeError);
}

TEST_F(PrinterTest, PrinterDialogIsScripted) {
    PrinterDialog dialog;
    dialog.Title = "Print Setup";
    EXPECT_THROW(ShowPrinterDialog(dialog), UnexpectedDialog);
    backend.ExpectPrinterDialog([](PrinterDialog& d) {
        d.PrinterIndex = 2;
        return true;
    });
    backend.ExpectPrinterDialog([](PrinterDialog&) { return false; });
    EXPECT_TRUE(ShowPrinterDialog(dialog));
    EXPECT_EQ(dialog.PrinterIndex, 2);
    EXPECT_FALSE(ShowPrinterDialog(dialog));
    ASSERT_EQ(backend.DialogsShown.size(), 3u);
    EXPECT_EQ(backend.DialogsShown[1].Title, "Print Setup");
}

TEST_F(PrinterTest, PdfPathsStayInTheFolderAndNeverOverwrite) {
    std::string folder = ::testing::TempDir() + "/print_pdf_test";
    std::filesystem::create_directories(folder);
    SetPdfFolder(folder);
    struct Case {
        const char* title;
        const char* file;
    } cases[] = {
        {"Workorder 30265", "Workorder 30265.pdf"},
        {"../../etc/passwd", "___.._etc_passwd.pdf"},
        {"a\\b:c\x01\xe9", "a_b_c__.pdf"},
        {"", "Document.pdf"},
        {"...", "___.pdf"},
    };
    for (const Case& c : cases) EXPECT_EQ(PdfPathFor(c.title), folder + "/" + c.file) << c.title;

    std::ofstream(folder + "/Report.pdf") << "x";
    std::ofstream(folder + "/Report (2).pdf") << "x";
    EXPECT_EQ(PdfPathFor("Report"), folder + "/Report (3).pdf");
    std::filesystem::remove_all(folder);
}

// This user's choice of printer and paper, kept in the user's settings: the default printer
// while it is installed, its paper on that printer only, read again by a program started
// later and, between jobs, by one that follows the default.
TEST_F(PrinterTest, TheUsersChosenPrinterAndPaperAreTheDefault) {
    const std::string home = ::testing::TempDir() + "/print_choice_test";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const char* old = std::getenv("QUORLIX_CONFIG_HOME");
    const std::string kept = old ? old : "";
    setenv("QUORLIX_CONFIG_HOME", home.c_str(), 1);
    auto paperOf = [](const std::string& name) {
        for (const PrinterInfo& p : Printers())
            if (p.DeviceName == name) return p.PaperSize;
        return -1;
    };

    EXPECT_EQ(ChosenDefault().DeviceName, "");
    EXPECT_EQ(DefaultPrinterIndex(), 0);
    ChooseDefault({"Labels", vbPRPSA4});
    EXPECT_EQ(DefaultPrinterIndex(), 2);
    EXPECT_EQ(paperOf("Labels"), vbPRPSA4);
    EXPECT_EQ(paperOf("Laser"), vbPRPSLetter);
    SetBackend(&backend);   // a program started now
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Labels");
    EXPECT_EQ(CurrentPrinter().Width(), 11906);

    // A paper not known here is refused and the choice stands; one written by hand is the
    // printer's own paper.
    EXPECT_THROW(ChooseDefault({"Laser", 77}), basic::RuntimeError);
    EXPECT_EQ(ChosenDefault().DeviceName, "Labels");
    std::ofstream(home + "/Quorlix/settings.ini") << "[Printer]\r\nDevice=Laser\r\nPaperSize=9x\r\n";
    EXPECT_EQ(ChosenDefault().PaperSize, 0);
    EXPECT_EQ(paperOf("Laser"), vbPRPSLetter);

    // Between jobs a printer made as the default follows a new choice; one open job, or a
    // printer set by name, stays.
    ChooseDefault({"Labels", vbPRPSA4});
    CurrentPrinter().Print("open");
    ChooseDefault({"Duplexer", vbPRPSLegal});
    RefreshDefaultPrinter();
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Labels");
    CurrentPrinter().EndDoc();
    RefreshDefaultPrinter();
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Duplexer");
    EXPECT_EQ(CurrentPrinter().PaperSize(), vbPRPSLegal);
    SetPrinterByName("Laser");
    ChooseDefault({"Labels", vbPRPSA4});
    RefreshDefaultPrinter();
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Laser");
    SetDefaultPrinter();
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Labels");

    // A choice that cannot be kept is error 75.
    std::ofstream(home + "/plain") << "x";
    setenv("QUORLIX_CONFIG_HOME", (home + "/plain").c_str(), 1);
    try {
        ChooseDefault({"Laser", vbPRPSLetter});
        ADD_FAILURE() << "a choice was taken that could not be kept";
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 75);
    }
    if (old) setenv("QUORLIX_CONFIG_HOME", kept.c_str(), 1);
    else unsetenv("QUORLIX_CONFIG_HOME");
    std::filesystem::remove_all(home);
}

// Off, as the reports written before it expect: their last lines stay on the page.
TEST_F(PrinterTest, WithoutAutoNewPageALineBelowTheFootStaysOnItsPage) {
    Printer& p = CellPrinter();
    for (int i = 1; i <= 65; ++i) p.Print("line " + std::to_string(i));
    p.EndDoc();
    ASSERT_EQ(backend.Printed.at(0).Pages.size(), 1u);
    EXPECT_EQ(TextsOf(backend.Printed[0].Pages[0]).size(), 65u);
}
