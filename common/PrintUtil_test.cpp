// Tests of the workstation printers and of fixed-pitch printed text on the character grid.
#include "common/PrintUtil.h"

#include "common/ShellServices.h"
#include "common/EnvTestSupport.h"
#include "common/FixedText.h"
#include "platform/print/Document.h"

#include <map>

namespace common::test {
namespace {

// Runs printer selection and character printing against a backend that records finished documents,
// and checks the device, duplex setting and page cells that result. The selection tests write
// ZRWINPRT.DAT, load it into the global ShopPrinters, then move the current printer with the
// Select and Reset pairs or a PrintJob. The text tests print on the current printer, end the
// document and read its first page or its text items back. ShopPrinters, ComputerName and the
// print backend outlive a single call, so a test that depends on their starting state sets it
// before loading.
class ShellPrintersTest : public EnvTest {
protected:
    // A workstation line: the name in 20 characters, then the entry.
    static std::string Station(std::string name, const std::string& entry) {
        // resize both pads and cuts, so the entry always starts at offset 20: "PC1" gets 17
        // blanks.
        name.resize(20, ' ');
        return name + entry + "\r\n";
    }
    // The file has to be on disk before the load. A test may call this repeatedly, as a new load
    // fills the slots again.
    void LoadWith(const std::string& file) {
        WriteBytes("ZRWINPRT.DAT", file);
        LoadPrinters();
    }
    // The name kept in a slot can differ from the printer at its index: a printer that is not
    // installed keeps its name here while the index points to a fallback.
    std::string Device(int slot) const { return ShopPrinters[slot].DeviceName; }
    int Index(int slot) const { return ShopPrinters[slot].PrinterIndex; }
};

// Installed: 0 Laser (default), 1 Labels, 2 Invoice (two-sided), 3 PDF.

TEST_F(ShellPrintersTest, WithoutFileAllThreeAreTheDefaultPrinter) {
    LoadPrinters();
    // Runs over consecutive slot numbers, so it relies on ReportSlot being the lowest and
    // DefaultSlot the highest.
    for (int slot = ReportSlot; slot <= DefaultSlot; ++slot) {
        EXPECT_EQ(Device(slot), "Laser") << slot;
        EXPECT_EQ(Index(slot), 0) << slot;
    }
    EXPECT_EQ(ComputerName.size(), 20u);
}

TEST_F(ShellPrintersTest, ShopDefaultsThenThisWorkstationsLastBlock) {
    // Must come before the table is built, since the station lines in it carry this machine's own
    // name. TrimNull takes the filler off so that Station can pad with blanks.
    GetMachineName();
    const std::string me = TrimNull(ComputerName);
    std::string lower = me;
    // The cast to unsigned char matters: tolower is undefined for a negative char, which an
    // accented letter can be.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string other = "ZZ-" + me;

    // A file holds the shop's lines for report, invoice and label, then blocks of three lines for
    // a station in the same order. In the own-block case the entries "Invoice,True", "Labels,1"
    // and "Laser,False" give report Invoice, invoice Labels and label Laser; the invoice is
    // two-sided because 1 counts as true. A single line serves all three slots.
    struct Case {
        const char* what;
        std::string file;
        std::string report, invoice, label;
        bool invoiceDuplex;
    } cases[] = {
        {"defaults only", "Laser,False\r\nInvoice,True\r\nLabels\r\n", "Laser", "Invoice", "Labels", true},
        {"one line for all", "Labels,False\r\n", "Labels", "Labels", "Labels", false},
        {"own block wins over defaults",
         "Laser\r\nLaser\r\nLaser\r\n" + Station(me, "Invoice,True") + Station(me, "Labels,1") +
             Station(me, "Laser,False"),
         "Invoice", "Labels", "Laser", true},
        {"a later block for the same station wins",
         "Laser\r\nLaser\r\nLaser\r\n" + Station(me, "Labels") + Station(me, "Labels") + Station(me, "Labels") +
             Station(other, "Invoice") + Station(other, "Invoice") + Station(other, "Invoice") +
             Station(me, "Invoice") + Station(me, "Invoice,True") + Station(me, "Invoice"),
         "Invoice", "Invoice", "Invoice", true},
        {"a name differing only in case is another station",
         "Laser\r\nLaser\r\nLaser\r\n" + Station(lower == me ? "X" + me : lower, "Labels") +
             Station(lower, "Labels") + Station(lower, "Labels"),
         "Laser", "Laser", "Laser", false},
        {"a flag that is not a Boolean is one-sided", "Laser\r\nInvoice,maybe\r\nLabels\r\n", "Laser",
         "Invoice", "Labels", false},
    };
    // Each case loads over the slots the one before it filled, so leftovers would show: the second
    // case must turn the first one's two-sided Invoice into a one-sided Labels.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadWith(c.file);
        EXPECT_EQ(Device(ReportSlot), c.report);
        EXPECT_EQ(Device(InvoiceSlot), c.invoice);
        EXPECT_EQ(Device(LabelSlot), c.label);
        EXPECT_EQ(ShopPrinters[InvoiceSlot].Duplex, c.invoiceDuplex);
        // The default slot follows the system's default printer and not the file, even where the
        // file names Labels throughout.
        EXPECT_EQ(Device(DefaultSlot), "Laser");
    }
}

TEST_F(ShellPrintersTest, EntriesSplitAtTheFirstComma) {
    // Only the first comma splits. "HP,Office,True" leaves "Office,True" as the flag, which is no
    // Boolean and so means one-sided. Blanks and case around the flag do not count, and a number
    // other than 0, such as -1, is true.
    struct Case {
        const char* entry;
        const char* device;
        bool duplex;
    } cases[] = {
        {"Laser,True", "Laser", true},  {"Laser,False", "Laser", false}, {"Laser", "Laser", false},
        {"Laser, true ", "Laser", true}, {"Laser,-1", "Laser", true},    {"Laser,0", "Laser", false},
        {"HP,Office,True", "HP", false}, {"", "", false},
    };
    for (const Case& c : cases) {
        // The device name is taken as written, installed or not: HP is not in the installed list
        // and still comes back.
        const PrinterSlot slot = ParsePrinterEntry(c.entry);
        EXPECT_EQ(slot.DeviceName, c.device) << c.entry;
        EXPECT_EQ(slot.Duplex, c.duplex) << c.entry;
    }
}

TEST_F(ShellPrintersTest, PrinterNotInstalledFallsBackToDefaultThenPdf) {
    LoadWith("Gone Printer\r\nInvoice\r\nInvoice\r\n");
    EXPECT_EQ(Device(ReportSlot), "Gone Printer"); // the shop's choice is kept
    EXPECT_EQ(Index(ReportSlot), 0);                // printed on the default printer
    // Position 2 is Invoice's place in the installed list, so this slot needs no fallback.
    EXPECT_EQ(Index(InvoiceSlot), 2);
    EXPECT_EQ(Index(LabelSlot), 2);                 // two slots share one device

    // With the default name matching no installed printer either, the first fallback fails too and
    // the load has to take the second one.
    printers_.DefaultName = "Also Gone";
    print::SetBackend(&printers_);                  // the current printer: the PDF printer
    LoadWith("Gone Printer\r\nInvoice\r\nInvoice\r\n");
    // Unlike the report slot, which keeps the missing name, the default slot takes the name of the
    // printer really used. The report slot's index then follows it to 3.
    EXPECT_EQ(Device(DefaultSlot), "PDF");
    EXPECT_EQ(Index(DefaultSlot), 3);
    EXPECT_EQ(Index(ReportSlot), 3);
}

TEST_F(ShellPrintersTest, SelectAndResetSwitchPrinterAndDuplex) {
    // The slots become report Labels one-sided, invoice Invoice two-sided, and label Laser with
    // two sides asked for.
    LoadWith("Labels\r\nInvoice,True\r\nLaser,True\r\n");
    SelectInvoicePrinter();
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Invoice");
    EXPECT_EQ(print::CurrentPrinter().Duplex(), print::vbPRDPHorizontal);
    // The reset returns to the default slot's printer, not to whatever was selected before.
    ResetInvoicePrinter();
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Laser");

    SelectLabelPrinter(); // Laser cannot print both sides: it stays one-sided
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Laser");
    EXPECT_EQ(print::CurrentPrinter().Duplex(), print::vbPRDPSimplex);
    ResetLabelPrinter();

    SelectReportPrinter();
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Labels");
    ResetReportPrinter();
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Laser");
}

// The start leaves the printers to the first job that needs them: the system is not asked
// for its printers before, and that job prints on the printer the file names.
TEST_F(ShellPrintersTest, DeferredPrintersLoadAtTheFirstJobThatNeedsThem) {
    // Answers like the fixture's backend but counts the queries for installed printers, which
    // makes the moment of loading visible.
    struct CountingBackend : print::HeadlessBackend {
        int Asked = 0;
        std::vector<print::PrinterInfo> InstalledPrinters() override {
            ++Asked;
            return Installed;
        }
    } counting;
    counting.Installed = printers_.Installed;
    counting.DefaultName = printers_.DefaultName;
    print::SetBackend(&counting);
    WriteBytes("ZRWINPRT.DAT", "Labels\r\nInvoice,True\r\nLaser\r\n");
    // Both are globals an earlier load may have filled; emptied, they show what the deferred start
    // sets and what it leaves alone.
    ShopPrinters.fill(PrinterSlot{});
    ComputerName.clear();

    DeferLoadPrinters();
    EXPECT_EQ(counting.Asked, 0);
    EXPECT_EQ(ComputerName.size(), 20u) << "the station's name is known at the start";
    // The slot is still blank although the file is already on disk: nothing of it has been applied
    // yet.
    EXPECT_EQ(Device(InvoiceSlot), "");

    {
        // Constructing the job triggers the pending load first and selects the invoice slot after
        // it; the other order would select from an empty slot.
        PrintJob job(InvoiceSlot);
        // Only asks for more than zero, so the load may query the system as often as it likes.
        EXPECT_GT(counting.Asked, 0);
        EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Invoice");
    }
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Laser");
    // Loaded once: a file written since is not read again by the next job.
    WriteBytes("ZRWINPRT.DAT", "Invoice\r\nInvoice\r\nInvoice\r\n");
    // The file now names Invoice for all slots, so getting Labels below proves the first load's
    // result is still in use.
    SelectReportPrinter();
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Labels");
    ResetReportPrinter();
    // The counting backend is local to this test, so the fixture's must be back in place before it
    // goes out of scope. EXPECT checks carry on after a failure, so a failed one does not skip
    // this line.
    print::SetBackend(&printers_);
}

// A print job ends on the default printer however it ends; a document an error cut off is
// dropped, not sent with the next job's.
TEST_F(ShellPrintersTest, APrintJobEndsOnTheDefaultPrinterAndDropsADocumentCutOff) {
    LoadWith("Labels\r\nInvoice,True\r\nLaser,True\r\n");
    // The throw leaves the block with text printed but no EndDoc, so only the job's destructor can
    // drop the open document and return to the default printer.
    EXPECT_THROW(
        {
            PrintJob job(InvoiceSlot);
            EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Invoice");
            SetPrintFont();
            PrintText("HALF AN INVOICE", false);
            throw basic::RuntimeError(61);
        },
        basic::RuntimeError);
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Laser");
    EXPECT_FALSE(print::CurrentPrinter().JobOpen());
    {
        PrintJob job(ReportSlot);
        SetPrintFont();
        PrintText("A WHOLE REPORT", false);
        print::CurrentPrinter().JobTitle = "Report";
        // Ending the document inside the job sends it; the scope's end then finds nothing open to
        // drop.
        print::CurrentPrinter().EndDoc();
    }
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Laser");
    // One document means the half invoice was not sent. Row 0 below shows that its text did not
    // slip into the report either.
    ASSERT_EQ(printers_.Printed.size(), 1u);
    EXPECT_EQ(print::CharacterGrid(printers_.Printed.at(0).Pages.at(0)).at(0), "A WHOLE REPORT");
}

TEST_F(ShellPrintersTest, LockedFileIsRetriedThenCancelEndsTheLoad) {
    WriteBytes("ZRWINPRT.DAT", "Labels\r\n");
    int holder = -1;
    // The read-write lock keeps other opens out, so the load meets a locked file for as long as
    // this number stays open.
    files::Open(Path("ZRWINPRT.DAT"), files::Mode::Binary, files::Access::ReadWrite,
                files::Lock::ReadWrite, holder);
    // The answer has to be queued before the load, which asks only once its retries are used up.
    // Cancel then lets the error reach the caller.
    ui_.ExpectMsgBox(ui::vbCancel);
    EXPECT_THROW(LoadPrinters(), basic::RuntimeError);
    EXPECT_NE(ui_.Messages().at(0).Prompt.find("locked by another user."), std::string::npos);
    files::Close(holder);
}

// ---- Printed text on the character cells ----------------------------------------------------

class ShellPrintTextTest : public EnvTest {
protected:
    // Ends the current document, so it is called once, after the last print call of a test. It
    // returns the first page only; at() turns a missing document or page into a test failure.
    std::vector<std::string> PrintedGrid() {
        print::CurrentPrinter().JobTitle = "Cells";
        print::CurrentPrinter().EndDoc();
        EXPECT_EQ(printers_.Printed.size(), 1u);
        return print::CharacterGrid(printers_.Printed.at(0).Pages.at(0));
    }
};

TEST_F(ShellPrintTextTest, CentredRightAndBoxedTextOnTheCells) {
    SetPrintFont();
    print::Printer& p = print::CurrentPrinter();
    // The cell positions below are all worked out from this width, so the test stops here if it
    // differs.
    ASSERT_EQ(p.ScaleWidth(), 96); // a letter sheet's printable width in 1/12-inch cells
    EXPECT_EQ(p.FontName, "Courier New");

    PrintCentered("0123456789", false);   // row 0 from cell (96 - 10) / 2 = 43
    PrintRight("0123456789", false);      // row 1 from cell 96 - 10 - 1 = 85
    PrintCentered("", false);             // nothing, not even a line
    PrintCentered("", true);              // an empty row 2
    PrintText("AB", true);
    PrintText("CD", false);               // row 3: one row built in two parts
    PrintCentered("ODD", false);          // row 4 at cell 46.5: drawn in cell 46
    DrawBox(1, 5, 79, 2);                 // rows 5 to 7, cells 1 to 79

    // Rows come back without trailing blanks, which is why the expected strings end at their last
    // printed character.
    const std::vector<std::string> grid = PrintedGrid();
    EXPECT_EQ(grid.at(0), std::string(43, ' ') + "0123456789");
    EXPECT_EQ(grid.at(1), std::string(85, ' ') + "0123456789");
    EXPECT_EQ(grid.at(2), "");
    EXPECT_EQ(grid.at(3), "ABCD");
    EXPECT_EQ(grid.at(4), std::string(46, ' ') + "ODD");
    // One blank for cell 0, a corner in cell 1, 77 dashes for cells 2 to 78 and a corner in cell
    // 79.
    const std::string edge = " +" + std::string(77, '-') + "+";
    EXPECT_EQ(grid.at(5), edge);
    EXPECT_EQ(grid.at(6), " |" + std::string(77, ' ') + "|");
    EXPECT_EQ(grid.at(7), edge);
}

TEST_F(ShellPrintTextTest, CellsStayOnALandscapePage) {
    print::Printer& p = print::CurrentPrinter();
    // The page is turned before the font and cells are set up, so the width checked next is that
    // of the turned page: 10.5 * 12 = 126.
    p.Orientation(print::vbPRORLandscape);
    SetPrintFont();
    EXPECT_EQ(p.ScaleWidth(), 126); // 10.5 printable inches
    PrintRight("END", false);
    // The text starts at 126 - 3 - 1 = 122, leaving the last cell free as on an upright page.
    EXPECT_EQ(PrintedGrid().at(0), std::string(122, ' ') + "END");
}

// A list page longer than the sheet goes on under its heading, in the size the page began
// with: the page's first lines, but never past a hidden line or the line that ends the
// heading, and never a body line; the body goes on in its own size.
TEST_F(ShellPrintTextTest, AListPageLongerThanTheSheetGoesOnUnderItsHeading) {
    struct Case {
        const char* name;
        std::vector<std::string> head;
        // An upper limit, not the final count. The third case allows 3 lines with only two in the
        // head, so "-----" has to end the heading or B0 would be repeated as part of it.
        int headingLines;
        std::vector<std::string> repeated;
        double bodySize = 10;
    };
    const Case cases[] = {
        {"the heading's lines", {"TITLE", "HEADS"}, 2, {"TITLE", "HEADS"}},
        {"up to a hidden line that changes the size", {"TITLE", "<hidden>"}, 2, {"TITLE"}, 12},
        {"through the line that ends it", {"TITLE", "-----"}, 3, {"TITLE", "-----"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Documents pile up in the backend, and the check for exactly one needs an empty list per
        // case.
        printers_.Printed.clear();
        std::vector<std::string> lines = c.head;
        // Enough lines for at least two page breaks. The leading B tells body lines from the
        // headings, none of which starts with it.
        for (int k = 0; k < 130; ++k) lines.push_back("B" + std::to_string(k));
        SetPrintFont();
        PrintReportLines(
            static_cast<int>(lines.size()), [&](int i) { return lines[static_cast<size_t>(i)]; },
            [](const std::string& l) { return l == "<hidden>" ? ListLine::Hidden : ListLine::Printed; },
            [](const std::string& l) {
                // Changes the size while printing nothing, as a hidden line does in a list: the
                // body after it is in 12, while repeated headings must return to 10.
                if (l == "<hidden>") print::CurrentPrinter().FontSize = 12;
            },
            c.headingLines, [](const std::string& l) { return l == "-----"; });
        print::CurrentPrinter().JobTitle = "List";
        print::CurrentPrinter().EndDoc();
        ASSERT_EQ(printers_.Printed.size(), 1u);
        const print::Document& doc = printers_.Printed[0];
        ASSERT_GE(doc.Pages.size(), 3u);
        std::map<std::string, int> body;
        for (size_t p = 0; p < doc.Pages.size(); ++p) {
            const std::vector<const print::Text*> texts = print::TextsOf(doc.Pages[p]);
            // More texts than the heading has, so the indexing below stays in range and no page
            // carries a heading alone.
            ASSERT_GT(texts.size(), c.repeated.size());
            for (size_t i = 0; i < c.repeated.size(); ++i) {
                EXPECT_EQ(texts[i]->Value, c.repeated[i]) << p;
                EXPECT_EQ(texts[i]->Font->Size, 10) << p;
            }
            for (const print::Text* t : texts) {
                if (t->Value[0] != 'B') continue;
                ++body[t->Value];
                EXPECT_EQ(t->Font->Size, c.bodySize) << t->Value;
            }
        }
        // 130 different lines, each counted once below: no body line is lost or printed twice at a
        // page break.
        EXPECT_EQ(body.size(), 130u);
        for (const auto& [line, n] : body) EXPECT_EQ(n, 1) << line;
    }
}

} // namespace
} // namespace common::test
