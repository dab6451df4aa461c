// purchasing/PrintPO_test.cpp -- the printed purchase order, on its document's text.
#include "purchasing/PrintPO.h"

#include <algorithm>
#include <cmath>

#include "platform/basic/Strings.h"
#include "platform/print/Document.h"
#include "purchasing/PoTestFixture.h"
#include "workorders/printing/WoPrintFixture.h"
#include "workorders/printing/WoPrintFrame.h"

namespace purchasing::test {
namespace {

class PrintPoTest : public PoTest {
protected:
    void SetUp() override {
        PoTest::SetUp();
        FixtureCompany();
        NewOrder(1234, "Granite State Parts");
        CurrPo.VendorInvoiceNumber = "A17";
        CurrPo.Totals.Date[PoDateClosed] = Day(2024, 3, 12);
        CurrPo.Totals.PaymentMethod = 3;
        CurrPo.Status = "CLOSED";
    }

    // A typical order: two parts, a sublet with a two-line description, a credit, notes.
    static void FullOrder() {
        AddPart("BP-4471", "FRONT BRAKE PADS CERAMIC", 5, 3, 250);
        AddPart("RT-220", "ROTOR FRONT VENTED", 2, 2, 5450);
        PoSubletLine s;
        s.Vendor = "Seacoast Towing";
        s.VendorInvoice = "T-88";
        s.Price = 7500;
        s.Description = "Tow in\tTow out";
        CurrPo.Sublets.insert(CurrPo.Sublets.begin(), s);
        PoCreditLine c;
        c.Amount = 1500;
        c.Description = "Returned core\tRT-220 core";
        CurrPo.Credits.insert(CurrPo.Credits.begin(), c);
        CurrPo.Notes[0] = "Deliver to the back door";
        CurrPo.Notes[2] = "Call before noon";
        PoTotalsRec& t = CurrPo.Totals;
        t.Cost[PoParts] = 3 * 250 + 2 * 5450;
        t.Cost[PoSublet] = 7500;
        t.POShipping = 1250;
        t.POInputTax = 0;
        t.POInputTotal = 20400;
    }

    // Paper long enough for 45 counted lines below the heads.
    void UseLegal() {
        for (print::PrinterInfo& p : printers_.Installed) p.PaperSize = print::vbPRPSLegal;
        print::SetBackend(&printers_);
    }

    print::Document PrintOne() {
        printers_.Printed.clear();
        PrintPoDocument();
        EXPECT_EQ(printers_.Printed.size(), 1u);
        return printers_.Printed.empty() ? print::Document{} : printers_.Printed.back();
    }

    // The rows of a page's half-line grid that hold text, trimmed at both ends.
    static std::vector<std::string> TextRows(const print::Page& page) {
        std::vector<std::string> rows;
        for (const std::string& r : workorders::fixture::HalfLineGrid(page)) {
            const size_t a = r.find_first_not_of(" |+-");
            if (a == std::string::npos) continue;
            rows.push_back(r);
        }
        return rows;
    }
    static bool Has(const print::Page& page, const std::string& text) {
        return print::PageText(page).find(text) != std::string::npos;
    }

    void ExpectGolden(const std::string& name, const std::string& grid) {
        const std::string path = std::string(PURCHASING_TESTDATA) + "/" + name + ".txt";
        if (std::getenv("PURCHASING_UPDATE_GOLDEN")) {
            testsupport::WriteFileBytes(path, grid);
            return;
        }
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(grid, testsupport::ReadFileBytes(path)) << name;
    }
};

TEST_F(PrintPoTest, AFullOrderPrintsItsHeadsSectionsAndTotalsBox) {
    FullOrder();
    const print::Document doc = PrintOne();
    ASSERT_EQ(doc.Pages.size(), 1u);
    EXPECT_EQ(doc.DeviceName, "Invoice");
    const print::Page& page = doc.Pages[0];
    const std::string text = print::PageText(page);

    // Company head and the boxed head.
    for (const char* s : {"Harbor Street Auto", "1200 Harbor Street", "Portsmouth, NH 03801",
                          "(603) 555-0142   (603) 555-0143", "State Tax ID : NH-44781"})
        EXPECT_TRUE(Has(page, s)) << s;
    for (const char* s : {"Vendor   ", "Granite State Parts", "P.O. # ", "001234", "Tax ID   ", "02-5550170",
                          "03/20/2024", "77 Depot Road", "CLOSED", "Check   ", "Dover, NH 03820",
                          "(603) 555-0170 x 12", "(603) 555-0171", "03/05/2024", "03/12/2024"})
        EXPECT_TRUE(Has(page, s)) << s;

    // The sections, in order, each with its lines.
    const std::string parts = workorders::LeftField("____Parts____", 21) + workorders::LeftField("Description", 39) +
                              "Ordered  Recvd      Cost     Extnd";
    const std::string pads = workorders::LeftField("BP-4471", 21) + workorders::LeftField("FRONT BRAKE PADS CERAMIC", 39) +
                             "      5      3      2.50      7.50";
    const std::string sublet = workorders::LeftField("Seacoast Towing (#T-88)", 84) + "     75.00";
    const std::string credit = workorders::LeftField("Returned core", 84) + "    -15.00";
    size_t at = 0;
    for (const std::string& s : std::vector<std::string>{parts, pads, workorders::LeftField("____Sublets____", 84) + "    Amount", sublet,
                                 workorders::LeftField("Tow in", 84) + std::string(10, ' '),
                                 workorders::LeftField("Tow out", 84) + std::string(10, ' '),
                                 workorders::LeftField("____Credits____", 84) + "    Amount", credit,
                                 workorders::LeftField("RT-220 core", 84) + std::string(10, ' '),
                                 workorders::LeftField("____Notes____", 94),
                                 workorders::LeftField("Deliver to the back door", 94),
                                 workorders::LeftField("Call before noon", 94)}) {
        const size_t found = text.find(s, at);
        ASSERT_NE(found, std::string::npos) << s;
        at = found + s.size();
    }

    // The totals box at the foot and its two lines.
    EXPECT_TRUE(Has(page, "  Vend Inv #       Parts      Sublet                Shipping         Tax         Total"));
    EXPECT_TRUE(Has(page, "         A17      116.50       75.00                   12.50        0.00        204.00"));
    bool footBox = false;
    for (const print::Item& item : page.Items)
        if (auto* l = std::get_if<print::Line>(&item))
            if (l->Y1 == l->Y2 && l->Y1 > page.PrintableTop + page.PrintableHeight - 3 * 240 - 1) footBox = true;
    EXPECT_TRUE(footBox);

    ExpectGolden("po-full", workorders::fixture::DocumentGrid(doc));
}

// The boxed head holds its rows: every text from "Vendor" to the "Closed" date lies between
// the box's top and bottom rules, and the parts heading below it, on every page.
TEST_F(PrintPoTest, EveryRowOfTheBoxedHeadLiesInsideItsBox) {
    for (int i = 1; i <= 44; ++i) AddPart("P-" + std::to_string(i), "PART " + std::to_string(i), 1, 1, 100);
    const print::Document doc = PrintOne();
    ASSERT_EQ(doc.Pages.size(), 2u);
    for (const print::Page& page : doc.Pages) {
        // The head's box: the first pair of full-width rules below the company head.
        std::vector<double> rules;
        for (const print::Item& item : page.Items)
            if (auto* l = std::get_if<print::Line>(&item))
                if (l->Y1 == l->Y2 && std::abs(l->X2 - l->X1) > page.PrintableWidth / 2) rules.push_back(l->Y1);
        std::sort(rules.begin(), rules.end());
        ASSERT_GE(rules.size(), 2u);
        const double top = rules[0], bottom = rules[1];
        bool inHead = false, sawClosed = false;
        for (const print::Text* t : print::TextsOf(page)) {
            if (t->Value.rfind("Vendor", 0) == 0) inHead = true;
            if (!inHead) continue;
            if (t->Value.rfind("____", 0) == 0 || t->Value.rfind("  Vend Inv #", 0) == 0) {
                EXPECT_GE(t->Y, bottom) << t->Value;   // the next section starts below the box
                break;
            }
            SCOPED_TRACE(t->Value);
            EXPECT_GT(t->Y, top);
            EXPECT_LE(t->Y + t->Height, bottom);
            if (t->Value == "Closed") sawClosed = true;
        }
        EXPECT_TRUE(inHead);
        EXPECT_TRUE(sawClosed);
    }
}

// The head's date and the amount column end inside the frames' right rule (a cell inside the
// printable edge) on A4 as on Letter: a sheet too narrow prints the order scaled to it.
TEST_F(PrintPoTest, TheHeadsDateAndTheAmountsStandInsideTheFramesOnLetterAndA4) {
    AddPart("BP-4471", "FRONT BRAKE PADS CERAMIC PREMIUM SET", 9999, 9999, 99999999);
    for (int paper : {print::vbPRPSLetter, print::vbPRPSA4}) {
        SCOPED_TRACE(paper);
        for (print::PrinterInfo& p : printers_.Installed) p.PaperSize = paper;
        print::SetBackend(&printers_);
        const print::Document doc = PrintOne();
        ASSERT_FALSE(doc.Pages.empty());
        const print::Page& page = doc.Pages[0];
        double rule = 0;
        for (const print::Item& item : page.Items)
            if (auto* l = std::get_if<print::Line>(&item)) rule = std::max({rule, l->X1, l->X2});
        EXPECT_LE(rule, page.PrintableLeft + page.PrintableWidth);
        bool sawDate = false;
        for (const print::Text* t : print::TextsOf(page)) {
            const std::string ink = basic::RTrim(t->Value);
            if (ink.find_first_not_of(' ') == std::string::npos) continue;
            EXPECT_LE(t->X + print::TextWidthTwips(ink, t->Font), rule + 0.5) << t->Value;
            sawDate = sawDate || t->Value.rfind("03/20/2024", 0) == 0;
        }
        EXPECT_TRUE(sawDate);
    }
}

TEST_F(PrintPoTest, AnEmptyOrderPrintsTheHeadsAndTotalsOnly) {
    CurrPo.VendorInvoiceNumber = "";
    CurrPo.Vendor.TaxIdNumber = "";
    CurrPo.Totals.Date[PoDateClosed] = 0;
    CurrPo.Totals.PaymentMethod = 13;
    common::SysRec.company_phone2 = "";
    const print::Document doc = PrintOne();
    ASSERT_EQ(doc.Pages.size(), 1u);
    const print::Page& page = doc.Pages[0];
    for (const char* s : {"____Parts____", "____Sublets____", "____Credits____", "____Notes____", "Tax ID   "})
        EXPECT_FALSE(Has(page, s)) << s;
    EXPECT_TRUE(Has(page, "  Unassigned"));
    // Phone 1 alone is centred; the method of an unknown code is "0"; no closed date.
    bool phone = false, method = false, closedBlank = false;
    for (const print::Text* t : print::TextsOf(page)) {
        if (t->Value == "(603) 555-0142") phone = true;
        if (t->Value == workorders::LeftField("0", 10)) method = true;
        if (t->Value == std::string(12, ' ') && t->Font->Size == 10) closedBlank = true;
    }
    EXPECT_TRUE(phone);
    EXPECT_TRUE(method);
    EXPECT_TRUE(closedBlank);
}

TEST_F(PrintPoTest, The45thCountedLineStartsANewPageWithItsHeads) {
    // 44 part lines: header + 44 lines = 45 counted lines, so the last part line ends page 1
    // and the sublet section starts page 2 with its own header. On Legal the count ends the
    // page before the sheet does.
    UseLegal();
    for (int i = 1; i <= 44; ++i) AddPart("P-" + std::to_string(i), "PART " + std::to_string(i), 1, 1, 100);
    PoSubletLine s;
    s.Vendor = "Seacoast Towing";
    s.Price = 100;
    CurrPo.Sublets.insert(CurrPo.Sublets.begin(), s);
    const print::Document doc = PrintOne();
    ASSERT_EQ(doc.Pages.size(), 2u);
    EXPECT_TRUE(Has(doc.Pages[0], "P-44 "));
    EXPECT_FALSE(Has(doc.Pages[0], "____Sublets____"));
    for (const char* h : {"Harbor Street Auto", "Granite State Parts", "____Sublets____", "Seacoast Towing", "Vend Inv #"})
        EXPECT_TRUE(Has(doc.Pages[1], h)) << h;
    // The parts section does not print its header again, nor a blank line after a break.
    EXPECT_FALSE(Has(doc.Pages[1], "____Parts____"));
}

TEST_F(PrintPoTest, TheTotalsGoToANewPageFrom42CountedLinesOn) {
    struct Case {
        int parts;
        size_t pages;
    };
    // n parts count n + 2 lines (header and the blank line after them).
    UseLegal();
    for (const Case c : {Case{39, 1}, Case{40, 2}}) {
        NewOrder(1234, "Granite State Parts");
        for (int i = 1; i <= c.parts; ++i) AddPart("P-" + std::to_string(i), "PART", 1, 1, 100);
        const print::Document doc = PrintOne();
        ASSERT_EQ(doc.Pages.size(), c.pages) << c.parts;
        EXPECT_TRUE(Has(doc.Pages.back(), "Vend Inv #")) << c.parts;
        if (c.pages == 2) {
            EXPECT_FALSE(Has(doc.Pages[1], "P-1 "));
        }
    }
}

TEST_F(PrintPoTest, DescriptionsSplitAtTabsIntoAtMostFourLines) {
    EXPECT_EQ(PoDescriptionLines("Tow in"), (std::vector<std::string>{"Tow in"}));
    EXPECT_EQ(PoDescriptionLines(" a \t\tc\td\te"), (std::vector<std::string>{"a", "", "c", "d"}));
    EXPECT_EQ(PoPayMethodName(8), "Split   ");
    EXPECT_EQ(PoPayMethodName(-1), "0");
}

} // namespace
} // namespace purchasing::test
