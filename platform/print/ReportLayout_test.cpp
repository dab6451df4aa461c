/*
 * Checks ReportLayout by rendering small reports and reading texts, positions and page numbers off
 * the resulting Document. The fixture swaps in a HeadlessBackend with known printers and a fixed
 * clock, so that expected values can be worked out by hand. Tests that print or preview queue the
 * operator's answer with ExpectPrinterDialog or ExpectPreview first, then call PrintReport or
 * Show, and then look at what the backend recorded. Positions are in twips from the sheet's edge,
 * so the printer's own margins, 1320 across and 360 down in the fixture, lead the expected sums.
 */
#include "platform/print/ReportLayout.h"

#include "platform/basic/Errors.h"
#include "platform/data/Recordset.h"
#include "platform/print/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>

using namespace print;

namespace {

const Font Mono{"Courier New", 10};

// Printable area 9600 x 15120 twips from (1320, 360): 80 cells by 63 lines.
PrinterInfo TestPrinter(std::string name = "Laser") {
    // The paper is left at its default, Letter at 12240 x 15840 twips: 12240 - 2 * 1320 = 9600 and
    // 15840 - 2 * 360 = 15120. Changing a margin here shifts the expected positions and page
    // breaks throughout the tests.
    PrinterInfo p;
    p.DeviceName = std::move(name);
    p.MarginLeft = p.MarginRight = 1320;
    p.MarginTop = p.MarginBottom = 360;
    return p;
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend.Installed = {TestPrinter(), TestPrinter("Other")};
        backend.DefaultName = "Laser";
        // The printers and the default name are filled in before the backend is handed over. The
        // pointer refers to a fixture member, so the fixture has to outlive its use.
        SetBackend(&backend);
        SetClock([] { return 45356.75; });   // 03/05/2024 18:00
    }
    // TearDown runs before the fixture's members are destroyed, so `backend` is still alive while
    // printing is reset.
    void TearDown() override { ResetPrinting(); }

    // Rows of Num (text) and Qty (text), one per pair.
    static void Fill(data::Recordset& rs, const std::vector<std::pair<std::string, std::string>>& rows) {
        rs.AppendField("Num", data::FieldType::Text, 80);
        // Qty is text as well, so a Sum over it has to turn strings into numbers, and an empty
        // string can stand for a missing amount. Four characters are enough for the largest
        // quantity used, "200".
        rs.AppendField("Qty", data::FieldType::Text, 4);
        rs.Open();
        for (const auto& [num, qty] : rows) {
            rs.AddNew();
            rs["Num"] = num;
            rs["Qty"] = qty;
            rs.Update();
        }
    }

    // Takes the control by value and returns it, so that it can wrap a Make... call inside Add. A
    // control not passed through here prints in the layout's BaseFont, whose letters vary in
    // width, so tests that count cells need this.
    static ReportControl Mono_(ReportControl c) {
        c.Font = Mono;
        return c;
    }

    HeadlessBackend backend;
};

// The first line of each detail record ("R001"...) in page order, with its page.
std::vector<std::pair<int, std::string>> RecordStarts(const Document& doc) {
    // Continuation lines of a wrapped record and the quantities do not begin with R and a digit,
    // so a record that takes three lines is still listed once. Pages are numbered from 1 here,
    // although doc.Pages counts from 0.
    std::vector<std::pair<int, std::string>> starts;
    for (size_t p = 0; p < doc.Pages.size(); ++p)
        for (const Text* t : TextsOf(doc.Pages[p]))
            if (t->Value.size() >= 4 && t->Value[0] == 'R' && std::isdigit(static_cast<unsigned char>(t->Value[1])))
                starts.emplace_back(static_cast<int>(p) + 1, t->Value.substr(0, 4));
    return starts;
}

// Matches the whole text of one printed line, so a wrapped caption has to be looked up line by
// line. The result points into `page` and is good for as long as that page lives; it is null when
// nothing matches.
const Text* FindText(const Page& page, std::string_view value) {
    for (const Text* t : TextsOf(page))
        if (t->Value == value) return t;
    return nullptr;
}

// Needed where the same text is printed twice on a page and the later one is wanted, such as a
// count in the report footer that equals the last record's quantity.
const Text* FindLastText(const Page& page, std::string_view value) {
    const Text* found = nullptr;
    for (const Text* t : TextsOf(page))
        if (t->Value == value) found = t;
    return found;
}

std::string RecordName(int i) {
    char buf[8];
    // Padding to three digits keeps names up to 999 at four characters, the length RecordStarts
    // cuts off: 7 gives "R007".
    std::snprintf(buf, sizeof buf, "R%03d", i);
    return buf;
}

} // namespace

// Takes one long report through both layout passes: the total in "Page %p of %P" has to be right
// on page 1 already, before the later pages have been placed.
TEST_F(ReportTest, GrowingFieldOverTwoHundredRecordsPaginatesWithHeaderOnEveryPage) {
    // Every tenth record wraps to three lines in its 20-cell field.
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 1; i <= 200; ++i) {
        std::string num = RecordName(i);
        // In 20 cells this breaks as "R010 xxxxxxxxx" (14 characters, 24 with the next word),
        // "yyyyyyyyy zzzzzzzzz" (19) and "wwwww", so the record needs 720 twips instead of 240.
        if (i % 10 == 0) num += " xxxxxxxxx yyyyyyyyy zzzzzzzzz wwwww";
        rows.emplace_back(num, std::to_string(i));
    }
    data::Recordset rs;
    Fill(rs, rows);

    ReportLayout rpt;
    rpt.Caption = "Item list";
    rpt.TopMargin = rpt.BottomMargin = 720;
    rpt.LeftMargin = 0;
    rpt.PageHeader.Height = 600;
    rpt.PageHeader.Add(Mono_(MakeLabel("lblTitle", 0, 0, 4800, 240, "ITEM LIST")));
    rpt.PageHeader.Add(Mono_(MakeLabel("lblPage", 4800, 0, 4800, 240, "Page %p of %P", rptJustifyRight)));
    rpt.PageHeader.Add(MakeLine("Line1", 0, 480, 9600, 480));
    rpt.Detail.Height = 240;
    ReportControl& num = rpt.Detail.Add(Mono_(MakeTextBox("Text1", 0, 0, 2400, 240, "Num")));
    // Set before the next Add, because the reference Add returned is stable no longer than that.
    num.CanGrow = true;
    rpt.Detail.Add(Mono_(MakeTextBox("Text2", 3000, 0, 600, 240, "Qty", rptJustifyRight)));
    rpt.PageFooter.Height = 360;
    rpt.PageFooter.Add(Mono_(MakeLabel("lblFoot", 0, 0, 9600, 240, "- %p -", rptJustifyCenter)));
    rpt.ReportFooter.Height = 480;
    rpt.ReportFooter.Add(Mono_(MakeFunction("fnCount", 0, 0, 1200, 240, "Num", FunctionKind::Count)));
    rpt.ReportFooter.Add(Mono_(MakeFunction("fnSum", 2400, 0, 1200, 240, "Qty", FunctionKind::Sum)));
    rpt.DataSource = &rs;
    // Rendering has to read all 200 records and still leave the cursor where the caller had it;
    // the last check of this test compares against this value.
    long position = rs.AbsolutePosition();

    Document doc = rpt.Render();
    EXPECT_EQ(doc.Title, "Item list");
    // 53 lines of body per page: 13680 twips between the margins, less header and footer.
    ASSERT_EQ(doc.Pages.size(), 5u);
    // Both are sheet positions: the printer's 360 plus the top margin and the page header give
    // 1680, and the foot of the printable area less the bottom margin and the page footer gives
    // 14400. The 12720 twips between them are the 53 body lines.
    const double bodyTop = 360 + 720 + 600, footTop = 360 + 15120 - 720 - 360;

    for (size_t p = 0; p < doc.Pages.size(); ++p) {
        const Page& page = doc.Pages[p];
        std::string number = std::to_string(p + 1);
        const Text* title = FindText(page, "ITEM LIST");
        ASSERT_NE(title, nullptr) << "page " << number;
        EXPECT_DOUBLE_EQ(title->Y, 360 + 720);
        const Text* pageNo = FindText(page, "Page " + number + " of 5");
        ASSERT_NE(pageNo, nullptr) << "page " << number;
        EXPECT_DOUBLE_EQ(pageNo->X + pageNo->Width, 1320 + 9600);    // right-aligned
        const Text* foot = FindText(page, "- " + number + " -");
        ASSERT_NE(foot, nullptr) << "page " << number;
        EXPECT_DOUBLE_EQ(foot->Y, footTop);
        for (const Text* t : TextsOf(page)) {
            // The header and footer texts lie outside the body by design; what is left, the report
            // footer's totals included, has to stay between the two bounds.
            if (t == title || t == pageNo || t == foot) continue;
            EXPECT_GE(t->Y, bodyTop) << t->Value;
            EXPECT_LE(t->Y + t->Height, footTop) << t->Value << " on page " << number;
        }
    }

    // Every record once, in order; a grown record never splits, and record 90, which
    // does not fit in the one line left on page 2, opens page 3.
    std::vector<std::pair<int, std::string>> starts = RecordStarts(doc);
    ASSERT_EQ(starts.size(), 200u);
    for (int i = 1; i <= 200; ++i) EXPECT_EQ(starts[i - 1].second, RecordName(i));
    // Page 1 takes records 1 to 45: 45 lines plus two more for each of 10, 20, 30 and 40 make 53.
    // Page 2 reaches 52 lines with record 89, pages 3 and 4 fill all 53, and page 5 starts at 178.
    const int firstOnPage[] = {1, 46, 90, 133, 178};
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(starts[firstOnPage[p] - 1].first, p + 1);
        if (p > 0) {
            // `starts` counts from 0, so record n is starts[n - 1]; this is the record just before
            // the break, which must still be on the page before.
            EXPECT_EQ(starts[firstOnPage[p] - 2].first, p);
        }
    }
    const Page& third = doc.Pages[2];
    const Text* head = FindText(third, "R090 xxxxxxxxx");
    ASSERT_NE(head, nullptr);
    EXPECT_DOUBLE_EQ(head->Y, bodyTop);
    const Text* second = FindText(third, "yyyyyyyyy zzzzzzzzz");
    const Text* last = FindText(third, "wwwww");
    ASSERT_TRUE(second && last);
    EXPECT_DOUBLE_EQ(second->Y, bodyTop + 240);
    EXPECT_DOUBLE_EQ(last->Y, bodyTop + 480);
    const Text* next = FindText(third, "R091");
    ASSERT_NE(next, nullptr);
    EXPECT_DOUBLE_EQ(next->Y, bodyTop + 720);       // the band grew by two lines
    const Text* qty = FindText(third, "91");
    ASSERT_NE(qty, nullptr);
    // The field ends at 3000 + 600 and "91" is two cells wide, so a right-aligned text starts 240
    // twips before that edge.
    EXPECT_DOUBLE_EQ(qty->X, 1320 + 3600 - 2 * 120);

    // The report footer follows the last record on the last page.
    const Page& fifth = doc.Pages[4];
    const Text* count = FindLastText(fifth, "200");  // after record 200's own quantity
    const Text* sum = FindText(fifth, "20100");
    ASSERT_TRUE(count && sum);
    // Page 5 holds records 178 to 200, which is 23 lines plus two more for each of 180, 190 and
    // 200, or 29. The footer band follows directly, not at the foot of the page.
    EXPECT_DOUBLE_EQ(count->Y, bodyTop + 29 * 240);
    EXPECT_DOUBLE_EQ(sum->X + sum->Width, 1320 + 3600);
    EXPECT_EQ(rs.AbsolutePosition(), position);      // the cursor was not moved
}

TEST_F(ReportTest, InitializeFillsCaptionsOnceBeforeTheFirstPageAndTerminateRunsAtRelease) {
    int initialised = 0, terminated = 0;
    {
        // The inner block ends the layout's life before the test does, so that the run of
        // DataReport_Terminate can be counted afterwards.
        auto rpt = std::make_unique<ReportLayout>();
        rpt->PageHeader.Height = 480;
        rpt->PageHeader.Add(MakeLabel("lblCompanyName", 0, 0, 4000, 240, ""));
        // Covers the codes in one caption: "%%" prints a single percent sign, while "%x", which is
        // no code, is printed as typed.
        rpt->PageHeader.Add(MakeLabel("lblPrinted", 4000, 0, 4000, 240, "%d %t 100%% %x"));
        rpt->DataReport_Initialize = [&](ReportLayout& r) {
            ++initialised;
            r.Caption = "Workorder 30265";
            // Both names differ in case from the ones they were made with, so this also checks the
            // lookup. The title and this caption were empty until now, so finding them in the
            // document shows that the handler ran before the first page was laid out.
            r.Sections("section2").Control("LBLCOMPANYNAME").Caption = "ACME AUTO";
        };
        rpt->DataReport_Terminate = [&](ReportLayout&) { ++terminated; };
        rpt->Initialize();
        EXPECT_EQ(initialised, 1);
        Document doc = rpt->Render();
        rpt->Render();
        EXPECT_EQ(initialised, 1);
        ASSERT_EQ(doc.Pages.size(), 1u);
        EXPECT_EQ(doc.Title, "Workorder 30265");
        EXPECT_NE(FindText(doc.Pages[0], "ACME AUTO"), nullptr);
        EXPECT_NE(FindText(doc.Pages[0], "03/05/2024 06:00 PM 100% %x"), nullptr);

        EXPECT_THROW(rpt->Sections("Section9"), basic::RuntimeError);
        EXPECT_THROW(rpt->PageHeader.Control("lblNone"), basic::RuntimeError);
        EXPECT_EQ(terminated, 0);
    }
    EXPECT_EQ(terminated, 1);

    ReportLayout never;                              // never created: nothing to terminate
    never.DataReport_Terminate = [&](ReportLayout&) { ++terminated; };
}

// The % codes belong to captions. A text box value that happens to contain "%p" must come out
// unchanged, or stored data would turn into page numbers.
TEST_F(ReportTest, DataIsPrintedAsItStandsNeverAsCodes) {
    data::Recordset rs;
    Fill(rs, {{"50%p off %P", "1"}});
    ReportLayout rpt;
    rpt.Detail.Height = 240;
    rpt.Detail.Add(MakeTextBox("Text1", 0, 0, 4000, 240, "Num"));
    rpt.DataSource = &rs;
    EXPECT_NE(FindText(rpt.Render().Pages.at(0), "50%p off %P"), nullptr);
}

TEST_F(ReportTest, LabelsWrapAlignAndClipUnlessTheyGrow) {
    ReportLayout rpt;
    rpt.LeftMargin = 0;
    rpt.TopMargin = 0;
    rpt.PageHeader.Height = 960;
    // Eight cells wide: "ONE TWO THREE" takes two lines.
    rpt.PageHeader.Add(Mono_(MakeLabel("lblClip", 0, 0, 960, 240, "ONE TWO THREE")));
    // In eight cells this breaks as "555-1234", "x 99" and "WORK", since "x 99 WORK" has nine
    // characters. That is 720 twips in a control 480 high.
    ReportControl& grow = rpt.PageHeader.Add(Mono_(MakeLabel("lblPhone", 1200, 0, 960, 480, "555-1234 x 99 WORK")));
    grow.CanGrow = true;                             // three lines where two fit
    rpt.PageHeader.Add(Mono_(MakeLabel("lblCentre", 2400, 0, 1200, 240, "MID", rptJustifyCenter)));
    rpt.PageHeader.Add(Mono_(MakeLabel("lblBreaks", 4800, 0, 2400, 960, "A\r\n\r\nB\r\n")));
    rpt.Detail.Height = 240;
    data::Recordset rs;
    Fill(rs, {{"ROW", "1"}});
    rpt.Detail.Add(Mono_(MakeTextBox("Text1", 0, 0, 2400, 240, "Num")));
    rpt.DataSource = &rs;

    // Copies the page, because the Document that Render returns is gone at the end of this
    // statement and the pointers from FindText must stay usable below.
    const Page page = rpt.Render().Pages.at(0);
    EXPECT_NE(FindText(page, "ONE TWO"), nullptr);
    EXPECT_EQ(FindText(page, "THREE"), nullptr);     // clipped to its one line
    const Text* work = FindText(page, "WORK");
    ASSERT_NE(work, nullptr);
    EXPECT_DOUBLE_EQ(work->Y, 360 + 480);
    const Text* mid = FindText(page, "MID");
    ASSERT_NE(mid, nullptr);
    // "MID" is 360 twips wide in a control of 1200, so 420 are left on each side.
    EXPECT_DOUBLE_EQ(mid->X, 1320 + 2400 + (1200 - 360) / 2.0);
    const Text* b = FindText(page, "B");             // the empty line stays, the last break takes none
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->Y, 360 + 480);
    // The header grew by the one line its growing label outgrew.
    const Text* row = FindText(page, "ROW");
    ASSERT_NE(row, nullptr);
    // The band grows by what the control outgrew, 720 - 480 = 240, even though the label's 720
    // twips would have fitted in the band's 960.
    EXPECT_DOUBLE_EQ(row->Y, 360 + 960 + 240);
}

// Reads the bands off in print order: each group's footer total starts again from zero, while the
// report footer adds up all records, 1 + 2 + 10 + 5 = 18.
TEST_F(ReportTest, GroupsSumTheirOwnRecordsAndTheReportFooterAll) {
    data::Recordset rs;
    Fill(rs, {{"A", "1"}, {"A", "2"}, {"B", "10"}, {"C", ""}, {"C", "5"}});
    ReportLayout rpt;
    rpt.GroupField = "Num";
    rpt.GroupHeader.Height = 240;
    rpt.GroupHeader.Add(MakeTextBox("txtGroup", 0, 0, 2000, 240, "Num"));
    rpt.Detail.Height = 240;
    rpt.Detail.Add(MakeTextBox("txtQty", 2000, 0, 1000, 240, "Qty"));
    rpt.GroupFooter.Height = 240;
    ReportControl& groupSum = rpt.GroupFooter.Add(MakeFunction("fnSum", 4000, 0, 1000, 240, "Qty", FunctionKind::Sum));
    groupSum.DataFormat = "0.00";
    rpt.ReportFooter.Height = 240;
    rpt.ReportFooter.Add(MakeFunction("fnAll", 4000, 0, 1000, 240, "Qty", FunctionKind::Sum));
    rpt.ReportFooter.Add(MakeFunction("fnCount", 6000, 0, 1000, 240, "Qty", FunctionKind::Count));
    rpt.DataSource = &rs;

    std::string text = PageText(rpt.Render().Pages.at(0));
    // The empty Qty in group C prints no text and adds nothing to the sum, but its record still
    // counts: the last line is 5 records, not 4. The group totals show "0.00" formatting and the
    // report total the general form.
    EXPECT_EQ(text, "A\n1\n2\n3.00\nB\n10\n10.00\nC\n5\n5.00\n18\n5\n");
}

TEST_F(ReportTest, BandsThatDoNotFitMoveOnAndAnOversizedBandStillEnds) {
    data::Recordset rs;
    Fill(rs, {{"one", "1"}, {"two", "2"}});
    ReportLayout rpt;
    rpt.TopMargin = rpt.BottomMargin = 0;
    rpt.PageHeader.Height = 240;
    rpt.PageHeader.Add(MakeLabel("lblHead", 0, 0, 4000, 240, "HEAD %p/%P"));
    // The page has 15120 - 240 = 14880 twips below its header. Moving the band to a fresh page
    // would not make it fit, so "one" must print under the first header instead of leaving an
    // empty page or looping; "two" and END then each need a new page.
    rpt.Detail.Height = 20000;                        // taller than any page
    rpt.Detail.Add(MakeTextBox("Text1", 0, 0, 4000, 240, "Num"));
    rpt.ReportFooter.Height = 240;
    rpt.ReportFooter.Add(MakeLabel("lblEnd", 0, 0, 4000, 240, "END"));
    rpt.DataSource = &rs;

    Document doc = rpt.Render();
    ASSERT_EQ(doc.Pages.size(), 3u);
    EXPECT_EQ(PageText(doc.Pages[0]), "HEAD 1/3\none\n");
    EXPECT_EQ(PageText(doc.Pages[1]), "HEAD 2/3\ntwo\n");
    EXPECT_EQ(PageText(doc.Pages[2]), "HEAD 3/3\nEND\n");

    ReportLayout empty;                               // no data source: headers and footers only
    empty.ReportHeader.Height = 240;
    empty.ReportHeader.Add(MakeLabel("lblTop", 0, 0, 4000, 240, "TOP"));
    empty.PageHeader.Height = 240;
    empty.PageHeader.Add(MakeLabel("lblHead", 0, 0, 4000, 240, "HEAD"));
    empty.ReportFooter.Height = 240;
    empty.ReportFooter.Add(MakeLabel("lblEnd", 0, 0, 4000, 240, "END"));
    Document one = empty.Render();
    ASSERT_EQ(one.Pages.size(), 1u);
    // On page 1 the report header stands above the page header, and a report without records still
    // produces that one page.
    EXPECT_EQ(PageText(one.Pages[0]), "TOP\nHEAD\nEND\n");
}

// PrintReport and Show have to render before they can print or preview, so an error raised while
// rendering could pass through two reporting layers. Comparing with a list of exactly one message
// catches a second call, and the throw shows that the handler does not swallow the error.
TEST_F(ReportTest, AnUnknownFieldIsReportedOnceThroughTheErrorEventWhetherRenderedPrintedOrShown) {
    data::Recordset rs;
    Fill(rs, {{"x", "1"}});
    ReportLayout rpt;
    rpt.Detail.Height = 240;
    rpt.Detail.Add(MakeTextBox("Text1", 0, 0, 4000, 240, "Missing"));
    rpt.DataSource = &rs;
    std::vector<std::string> reported;
    rpt.DataReport_Error = [&](ReportLayout&, const basic::RuntimeError& e) { reported.push_back(e.Description()); };
    const std::vector<std::string> once{"DataField 'Missing' not found"};

    EXPECT_THROW(rpt.Render(), basic::RuntimeError);
    EXPECT_EQ(reported, once);
    reported.clear();
    EXPECT_THROW(rpt.PrintReport(), basic::RuntimeError);
    EXPECT_EQ(reported, once);
    reported.clear();
    EXPECT_THROW(rpt.Show(), basic::RuntimeError);
    EXPECT_EQ(reported, once);
    EXPECT_TRUE(backend.Printed.empty());
    EXPECT_TRUE(backend.Previewed.empty());
}

// A printer that refuses every job, as the real one does when the device has gone.
class FailingPrinter : public HeadlessBackend {
public:
    // Replaces just the submission, so the scripted dialogs and previews of HeadlessBackend still
    // work and the error arises after a successful layout.
    void Submit(Document) override { basic::Raise(482, "Printer error"); }
};

TEST_F(ReportTest, APrinterThatFailsTheJobIsReportedThroughTheErrorEvent) {
    FailingPrinter failing;
    failing.Installed = backend.Installed;
    failing.DefaultName = "Laser";
    SetBackend(&failing);
    ReportLayout rpt;
    rpt.Caption = "Top";
    rpt.ReportHeader.Height = 240;
    rpt.ReportHeader.Add(MakeLabel("lblTop", 0, 0, 4000, 240, "TOP"));
    std::vector<int> reported;
    rpt.DataReport_Error = [&](ReportLayout&, const basic::RuntimeError& e) { reported.push_back(e.Number()); };

    // Returning true without changing the dialog accepts it as offered, which takes PrintReport on
    // to Submit.
    failing.ExpectPrinterDialog([](PrinterDialog&) { return true; });
    EXPECT_THROW(rpt.PrintReport(true), basic::RuntimeError);
    EXPECT_EQ(reported, std::vector<int>{482});

    // Printing from the preview fails the same way.
    reported.clear();
    // The error starts inside the preview callback and has to travel out through Show, reaching
    // DataReport_Error once on the way.
    failing.ExpectPreview([](const Document& doc, PreviewWindow&, Backend& b) { b.Submit(doc); });
    EXPECT_THROW(rpt.Show(), basic::RuntimeError);
    EXPECT_EQ(reported, std::vector<int>{482});
}

TEST_F(ReportTest, PrintReportWithTheDialogPrintsTheChosenPagesPrinterAndCopies) {
    data::Recordset rs;
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 1; i <= 4; ++i) rows.emplace_back(RecordName(i), "1");
    Fill(rs, rows);
    ReportLayout rpt;
    rpt.Caption = "List";
    rpt.TopMargin = rpt.BottomMargin = 0;
    // Equal to the whole printable height with both margins at 0, so one band just fits and four
    // records make four pages.
    rpt.Detail.Height = 15120;                        // one record a page
    rpt.Detail.Add(MakeTextBox("Text1", 0, 0, 4000, 240, "Num"));
    rpt.DataSource = &rs;

    // Returning false plays the operator pressing Cancel. MaxPage is 4 at that point, so the
    // report must have been laid out before the dialog came up.
    backend.ExpectPrinterDialog([](PrinterDialog&) { return false; });
    EXPECT_FALSE(rpt.PrintReport(true));
    EXPECT_TRUE(backend.Printed.empty());
    ASSERT_EQ(backend.DialogsShown.size(), 1u);
    EXPECT_EQ(backend.DialogsShown[0].MaxPage, 4);
    EXPECT_TRUE(backend.DialogsShown[0].AllPages);

    backend.ExpectPrinterDialog([](PrinterDialog& d) {
        // The fixture installs two printers, and this index picks the one that follows them.
        d.PrinterIndex = 2;                           // the PDF printer
        d.Copies = 2;
        d.AllPages = false;
        d.FromPage = 2;
        d.ToPage = 3;
        return true;
    });
    EXPECT_TRUE(rpt.PrintReport(true));
    ASSERT_EQ(backend.Printed.size(), 1u);
    const Document& doc = backend.Printed[0];
    EXPECT_EQ(doc.DeviceName, "PDF");
    EXPECT_EQ(doc.Title, "List");
    // Copies are passed on as a number; the document still holds the two chosen pages once, not
    // four pages.
    EXPECT_EQ(doc.Copies, 2);
    ASSERT_EQ(doc.Pages.size(), 2u);
    EXPECT_EQ(PageText(doc.Pages[0]), "R002\n");
    EXPECT_EQ(PageText(doc.Pages[1]), "R003\n");
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Laser");   // the choice held for this print only

    // With pageTo left at 0 the range runs from page 4 to the end, which here is that one page.
    EXPECT_TRUE(rpt.PrintReport(false, rptRangeFromTo, 4));
    ASSERT_EQ(backend.Printed.size(), 2u);
    EXPECT_EQ(backend.Printed[1].DeviceName, "Laser");
    ASSERT_EQ(backend.Printed[1].Pages.size(), 1u);
    EXPECT_EQ(PageText(backend.Printed[1].Pages[0]), "R004\n");
    // The range starts past the last page, so nothing is submitted and the result is false, as
    // after a Cancel.
    EXPECT_FALSE(rpt.PrintReport(false, rptRangeFromTo, 5, 9));   // no such pages
    EXPECT_EQ(backend.Printed.size(), 2u);
}

// A layout made for a Letter page (10,800 twips between margins of 720) fits every paper:
// where it fits beside its left margin it prints as made; on a narrower printable area its
// left margin narrows, and on one narrower than the layout itself it is scaled down, all of
// it alike.
TEST_F(ReportTest, AWideLayoutIsFittedToThePrintableWidth) {
    ReportLayout rpt;
    rpt.Caption = "Wide";
    // Turns the fitting on; with a width of 0 the layout would keep its left margin and size on
    // every paper.
    rpt.ReportWidth = 10800;
    rpt.LeftMargin = rpt.RightMargin = 720;
    rpt.TopMargin = 360;
    rpt.BottomMargin = 360;
    rpt.PageHeader.Height = 600;
    rpt.PageHeader.Add(MakeLabel("lblLeft", 0, 0, 3000, 300, "LEFT"));
    rpt.PageHeader.Add(MakeLabel("lblPage", 9360, 0, 1440, 300, "Page %p of %P", rptJustifyRight));
    rpt.PageHeader.Add(MakeLine("Line1", 0, 300, 10800, 300));
    struct Case {
        const char* what;
        int paper;
        double margin;        // the printer's, on every side
        double left, scale;   // where the layout's left edge lands, and its scale
    } cases[] = {
        {"Letter to its edges", vbPRPSLetter, 0, 720, 1},
        {"Letter at a quarter inch", vbPRPSLetter, 360, 360 + 720, 1},
        {"Letter at 4.2 mm", vbPRPSLetter, 240, 240 + 720, 1},
        {"A4 at 4.2 mm", vbPRPSA4, 240, 240 + 626, 1},
        {"A4 at a quarter inch", vbPRPSA4, 360, 360 + 386, 1},
        {"A4 at 15 mm", vbPRPSA4, 850, 850, (11906 - 1700) / 10800.0},
    };
    // On A4 with margins of 240 the printable width is 11906 - 480 = 11426, so the left margin
    // narrows from 720 to 11426 - 10800 = 626. With margins of 850 it is 10206, less than the
    // layout, so the left margin drops to 0 and everything shrinks to 10206 / 10800, about 0.945.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrinterInfo device = TestPrinter();
        device.PaperSize = c.paper;
        device.MarginLeft = device.MarginRight = device.MarginTop = device.MarginBottom = c.margin;
        backend.Installed = {device};
        // Repeats the order used in SetUp, the list first and then the backend, for the changed
        // printer. The device keeps the name Laser, which is still the default name.
        SetBackend(&backend);
        ASSERT_TRUE(rpt.PrintReport(false));
        const Page& page = backend.Printed.back().Pages.at(0);
        const double right = page.PrintableLeft + page.PrintableWidth;
        bool sawLine = false;
        for (const Item& item : page.Items) {
            if (const auto* t = std::get_if<Text>(&item)) {
                EXPECT_GE(t->X, page.PrintableLeft - 1e-6) << t->Value;
                EXPECT_LE(t->X + t->Width, right + 1e-6) << t->Value;
                EXPECT_NEAR(t->Font->Size, 8.25 * c.scale, 1e-9) << t->Value;
                if (t->Value == "LEFT") EXPECT_NEAR(t->X, c.left, 1e-6);
                // The font shrinks along with the label's width; were only the width scaled, the
                // caption could wrap, and its first line would fail this check.
                if (t->Value.starts_with("Page")) EXPECT_EQ(t->Value, "Page 1 of 1");
            } else if (const auto* l = std::get_if<Line>(&item)) {
                sawLine = true;
                EXPECT_NEAR(l->X1, c.left, 1e-6);
                EXPECT_NEAR(l->X2 - l->X1, 10800 * c.scale, 1e-6);
                EXPECT_LE(l->X2, right + 1e-6);
            }
        }
        EXPECT_TRUE(sawLine);
    }
}

TEST_F(ReportTest, ShowPreviewsTheDocumentAndKeepsTheWindowState) {
    ReportLayout rpt;
    rpt.Caption = "Vendor List";
    rpt.Orientation = vbPRORLandscape;               // the layout's own, not the printer's
    rpt.PageHeader.Height = 240;
    rpt.PageHeader.Add(MakeLabel("lblHead", 0, 0, 4000, 240, "VENDORS"));
    // The callback plays the operator: it changes the window and prints from within the preview.
    // Show must hand it the layout's own Window, so that the new state can be read from rpt after
    // closing.
    backend.ExpectPreview([](const Document& doc, PreviewWindow& window, Backend& b) {
        window.WindowState = 2;
        b.Submit(doc);                                // the operator prints from the preview
    });
    rpt.Show();
    ASSERT_EQ(backend.Previewed.size(), 1u);
    EXPECT_EQ(PageText(backend.Previewed[0].Pages.at(0)), "VENDORS\n");
    EXPECT_EQ(backend.Previewed[0].Pages[0].Orientation, vbPRORLandscape);
    // Letter turned on its side: the 15840 twips of its height become the page width.
    EXPECT_EQ(backend.Previewed[0].Pages[0].Width, 15840);
    EXPECT_EQ(rpt.Window.Caption, "Vendor List");
    EXPECT_EQ(rpt.Window.WindowState, 2);
    EXPECT_EQ(backend.Printed.size(), 1u);
}

// A 3 x 10 label sheet: one detail band per row of three labels, ten rows a sheet, its
// margins taken from the sheet's edge; only a text that would start in the strip the printer
// cannot mark moves inward, to the printable edge.
TEST_F(ReportTest, ALabelSheetPrintsTenRowsAPageAtTheSamePlaceOnEveryPrinter) {
    data::Recordset rs;
    for (const char* field : {"L1", "L2", "L3"}) rs.AppendField(field, data::FieldType::Text, 20);
    rs.Open();
    for (int label = 1; label <= 31; label += 3) {     // 11 rows, the last holding one label
        rs.AddNew();
        // Stops at 31, so the last row has L1 alone and the other two fields stay unset; page 2
        // must then show one text, not three.
        for (int col = 0; col < 3 && label + col <= 31; ++col)
            rs["L" + std::to_string(col + 1)] = RecordName(label + col);
        rs.Update();
    }

    for (double unprintable : {0.0, 360.0}) {
        for (double topMargin : {0.0, 720.0}) {
            SCOPED_TRACE("unprintable " + std::to_string(unprintable) + ", top margin " + std::to_string(topMargin));
            PrinterInfo device = TestPrinter("Labels");
            device.MarginLeft = device.MarginTop = device.MarginRight = device.MarginBottom = unprintable;
            Printer printer(device);

            ReportLayout rpt;
            rpt.MarginsFromSheetEdge = true;
            // With both the top margin and the unprintable strip at 0, eleven rows of 1440 fill
            // the 15840 twips of the sheet exactly. This limit is what keeps the eleventh row off
            // the first sheet.
            rpt.DetailsPerPage = 10;
            rpt.TopMargin = topMargin;
            rpt.BottomMargin = 0;
            rpt.LeftMargin = 270;
            rpt.Detail.Height = 1440;
            for (int col = 0; col < 3; ++col)
                rpt.Detail.Add(MakeTextBox("txtLabel" + std::to_string(col), col * 3960.0, 120, 3600, 240,
                                           "L" + std::to_string(col + 1)));
            rpt.DataSource = &rs;

            // Passes the printer directly, so the page comes from this device and not from the
            // fixture's current printer.
            Document doc = rpt.Render(printer);
            ASSERT_EQ(doc.Pages.size(), 2u);
            int label = 1;
            for (size_t p = 0; p < 2; ++p) {
                std::vector<const Text*> texts = TextsOf(doc.Pages[p]);
                ASSERT_EQ(texts.size(), p == 0 ? 30u : 1u);
                // `i` starts again on each sheet and gives the row (i / 3) and column (i % 3),
                // while `label` runs on, so R031 is expected in the first place of sheet 2.
                for (size_t i = 0; i < texts.size(); ++i, ++label) {
                    EXPECT_EQ(texts[i]->Value, RecordName(label));
                    EXPECT_DOUBLE_EQ(texts[i]->Y,
                                     std::max(unprintable, topMargin + 120 + static_cast<double>(i / 3) * 1440));
                    // The first column starts at 270: with a strip of 360 its text moves in to
                    // 360, while the second column at 4230 keeps its place. In the same way only a
                    // first row at 120 moves down.
                    EXPECT_DOUBLE_EQ(texts[i]->X, std::max(unprintable, 270 + static_cast<double>(i % 3) * 3960));
                }
            }
        }
    }
}

TEST_F(ReportTest, ADetailCountPerPageKeepsAGroupHeaderWithItsFirstDetail) {
    data::Recordset rs;
    Fill(rs, {{"A", "1"}, {"A", "2"}, {"B", "3"}, {"B", "4"}, {"B", "5"}});
    ReportLayout rpt;
    // Two details fill a page. Group bands do not count, so the "end" of group A still prints on
    // page 1 after its second detail.
    rpt.DetailsPerPage = 2;
    rpt.GroupField = "Num";
    rpt.GroupHeader.Height = 240;
    rpt.GroupHeader.Add(MakeTextBox("txtGroup", 0, 0, 2000, 240, "Num"));
    rpt.Detail.Height = 240;
    rpt.Detail.Add(MakeTextBox("txtQty", 2000, 0, 1000, 240, "Qty"));
    rpt.GroupFooter.Height = 240;
    rpt.GroupFooter.Add(MakeLabel("lblEnd", 0, 0, 2000, 240, "end"));
    rpt.DataSource = &rs;

    Document doc = rpt.Render();
    ASSERT_EQ(doc.Pages.size(), 3u);
    EXPECT_EQ(PageText(doc.Pages[0]), "A\n1\n2\nend\n");
    // Page 1 has room for B's header but no detail left to go with it, so the header waits for
    // page 2 instead of standing alone at the foot.
    EXPECT_EQ(PageText(doc.Pages[1]), "B\n3\n4\n");
    // Group B runs over to a third page after its second detail; its header is not repeated there,
    // and its footer follows the last record.
    EXPECT_EQ(PageText(doc.Pages[2]), "5\nend\n");
}
