// reports/Printouts_pdf_test.cpp -- the reports' printouts as PDF on every paper and margin:
// nothing outside the printable area, every record on a page once.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "common/Amounts.h"
#include "common/PrintUtil.h"
#include "platform/print/Document.h"
#include "reports/CustMailings.h"
#include "reports/LabelSheet.h"
#include "reports/WoListFixture.h"
#include "reports/YearCompare.h"
#include "reports/frmLabelPos.h"
#include "reports/frmWorkorderList.h"
#include "testing/PrintedPdf.h"

namespace reports {
namespace {

using namespace WorkOrders;
using test::Day;
using test::Tag;
using ui::User;

// Prints each report on every paper the test support lists and checks the PDF text that comes out.
// Each test fixes its distinct keys first, then for each paper sets the printer, produces the
// report and passes the printer's output to Check. RecordsNotOnceIn compares the page text with
// the keys. Reports sent to the printer are read from Printed, previewed ones from Previewed.
// Comparing with an empty string puts the helper's findings in the failure message.
class ReportsPdfTest : public test::WoReportShop {};

TEST_F(ReportsPdfTest, WorkorderListHasEveryOrderOnceOnEveryPaper) {
    // 64 orders: on A4 landscape 60 counted lines would run past the printable foot.
    std::vector<Tag> tags;
    std::vector<std::string> numbers;
    for (int32_t n = 1; n <= 64; ++n) {
        // The open date lies before the stop date typed below; price 1000 and tax 60 make the
        // total 1060.
        tags.push_back(Tag(n, StatusOpen, 9999).Dates(Day(2026, 12, 1), 0).Price(CatParts, 1000).Figures(60, 1060));
        numbers.push_back(common::SixDigits(n));
    }
    WriteIndex(tags);
    common::SysRec.company_name = "My Shop";
    testsupport::PrintedPdfs pdfs("reports-pdf");
    for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
        SCOPED_TRACE(paper.Name);
        testsupport::UsePaper(printers_, paper);
        // Set up before Show, because a modal Show returns only when the window closes; these
        // steps work the window while it is up, and Cancel ends it.
        ui_.ExpectModal<frmWorkorderList>("frmWorkorderList", [&](frmWorkorderList& f) {
            // A click toggles, so an unconditional one would clear the box again on the second
            // paper.
            if (f.chkStatus[0].Value() != 1) User::Click(f.chkStatus[0]);   // the choice is kept
            User::Retype(f.txtDateStop, "12/31/2026");
            User::Click(f.cmdView);
            User::Click(f.cmdPrint);
            User::Click(f.cmdCancel);
        });
        frmWorkorderList f;
        f.Show(ui::vbModal);
        f.Unload();
        const testsupport::PdfText text = pdfs.Check("workorder-list", paper, printers_.Printed);
        EXPECT_EQ(testsupport::RecordsNotOnceIn(text, numbers), "");
    }
}

TEST_F(ReportsPdfTest, ComparisonReportHasEveryLineOnceOnEveryPaper) {
    // 130 lines: on Letter landscape 55 counted 8-point lines run past the printable foot.
    std::vector<std::string> lines, keys;
    for (int i = 0; i < 130; ++i) {
        // C1000 to C1129: equal in length, so no key is found inside another.
        keys.push_back("C" + std::to_string(1000 + i));
        lines.push_back(keys.back() + "   12/2025   1,234.56   12/2026   2,345.67   1,111.11");
    }
    lines.push_back("");   // the list's last line is not printed
    testsupport::PrintedPdfs pdfs("reports-pdf");
    for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
        SCOPED_TRACE(paper.Name);
        testsupport::UsePaper(printers_, paper);
        common::SetPrintFont();
        PrintCompReport(lines, "Matching: 01/01/2026 through 12/31/2026");
        const testsupport::PdfText text = pdfs.Check("comparison", paper, printers_.Printed);
        EXPECT_EQ(testsupport::RecordsNotOnceIn(text, keys), "");
    }
}

// Label k's words all end in its two digits; its street line is nearly a whole box wide for
// every third label, so that a box the printable edge narrows would cut its last word.
LabelLines NumberedLabel(int k) {
    const std::string d = (k < 10 ? "0" : "") + std::to_string(k);
    std::string street = "S" + d;
    if (k % 3 == 1) {
        // The trial text holds one more filler and the closing word, so the finished line stays
        // under 3450 twips, inside the 3888 of a label, and one more filler would reach that
        // limit.
        const print::Font plain{.Name = "Arial", .Size = 9.75};
        while (print::TextWidthTwips(street + " w" + d + " E" + d, plain) < 3450) street += " w" + d;
    }
    // Label 2 gives N02, S02 E02, C02 and Z02. Two digits hold k up to 99; LabelsNotInOwnLabel
    // reads the label from a word's last two characters.
    return {"N" + d, street + " E" + d, "C" + d, "Z" + d};
}

// Each label's words lie in one label of the sheet (3888 twips across, an inch down from the
// margins) and no label holds two labels' words: nothing spills into a neighbour.
std::string LabelsNotInOwnLabel(const testsupport::PdfText& text, int top, int left) {
    std::string wrong;
    for (size_t p = 0; p < text.Pages.size(); ++p) {
        // New for each page, since the same places are used again on the next sheet.
        std::map<std::pair<int, int>, std::string> owner;
        for (const testsupport::PdfWord& w : text.Pages[p].Words) {
            // Needs words of at least two characters; substr throws on a shorter one.
            const std::string label = w.Text.substr(w.Text.size() - 2);
            auto cell = [&](double x, double y) {
                // PDF positions are in points, 20 twips each: with no margins, x 200 and y 100 are
                // 4000 and 2000 twips, so row 1, column 1. Rounding down with floor puts a word
                // just above or left of the margins in place -1, where a plain cast would count it
                // in place 0.
                return std::pair{static_cast<int>(std::floor((y * 20 - top) / 1440)),
                                 static_cast<int>(std::floor((x * 20 - left) / 3888))};
            };
            const auto at = cell(w.XMin, w.YMin);
            // Opposite corners in the same place mean the whole word is in it.
            if (cell(w.XMax, w.YMax) != at) wrong += " " + w.Text + " across two labels;";
            // The first word found in a place names its label; emplace leaves that entry alone and
            // later words are compared with it.
            auto [it, added] = owner.emplace(at, label);
            if (!added && it->second != label) wrong += " " + w.Text + " in label " + it->second + "'s place;";
        }
    }
    return wrong;
}

TEST_F(ReportsPdfTest, LabelsStayInTheirOwnLabelsOnEveryPaper) {
    constexpr int count = 40;
    std::vector<std::string> whole;   // a label's first and last words, and its street's last
    for (int k = 1; k <= count; ++k) {
        const LabelLines l = NumberedLabel(k);
        // The street counts by its last word, E02 for label 2, the one lost first if the line is
        // cut short.
        whole.insert(whole.end(), {l[0], l[1].substr(l[1].rfind(' ') + 1), l[3]});
    }
    struct Case {
        const char* name;
        int top, left;
    } cases[] = {{"labels at the corner", 0, 0}, {"labels an inch down", 1440, MaxCustLabelsLeft}};
    testsupport::PrintedPdfs pdfs("reports-pdf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
            SCOPED_TRACE(paper.Name);
            testsupport::UsePaper(printers_, paper);
            frmLabelPos positions;
            // Index 4, at three labels to a row from 0, is the second place of the second row, the
            // rectangle checked at the end of this pass.
            positions.chkPos[4].SetValue(ui::vbChecked);   // a used label the others keep clear of
            data::Recordset table = NewLabelTable(LabelStock::CustLabels);
            // Starts over for each paper, so that each printout holds labels 1 to 40; the callback
            // hands out the next and answers false after the last.
            int k = 0;
            FillLabelSheet(
                table, LabelStock::CustLabels, positions.chkPos,
                [&](LabelLines& l) {
                    if (k == count) return false;
                    l = NumberedLabel(++k);
                    return true;
                },
                0, LabelPlaces(c.top, c.left));
            ShowLabelSheet(rptCustLabels(), c.top, c.left, "Customer Mailing Labels", table);
            const testsupport::PdfText text = pdfs.Check("labels", paper, printers_.Previewed);
            EXPECT_EQ(testsupport::RecordsNotOnceIn(text, whole), "");
            EXPECT_EQ(LabelsNotInOwnLabel(text, c.top, c.left), "");
            // The used label's place on the first sheet stays empty.
            for (const testsupport::PdfWord& w : text.Pages.at(0).Words)
                EXPECT_FALSE(w.YMin * 20 >= c.top + 1440 && w.YMax * 20 <= c.top + 2880 && w.XMin * 20 >= c.left + 3888 &&
                             w.XMax * 20 <= c.left + 7776)
                    << w.Text;
            positions.Unload();
        }
    }
}

TEST_F(ReportsPdfTest, CustomerListingHasEveryCustomerOnceOnEveryPaper) {
    common::SysRec.company_name = "My Shop";
    data::Recordset table = NewListingTable();
    std::vector<std::string> names, phones;
    for (int k = 0; k < 30; ++k) {
        table.AddNew();
        names.push_back("CUST" + std::to_string(100 + k));
        phones.push_back("217-555-0" + std::to_string(100 + k));
        table["FullName"] = names.back();
        table["Address"] = "1 OAK ST";
        table["City"] = "SPRINGFIELD";
        table["State"] = "IL";
        table["Zip"] = "62701";
        table["HomePhone"] = phones.back();
        table.Update();
    }
    // Phones are keys too, so a row printed without one of the two fields fails.
    names.insert(names.end(), phones.begin(), phones.end());
    testsupport::PrintedPdfs pdfs("reports-pdf");
    for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
        SCOPED_TRACE(paper.Name);
        testsupport::UsePaper(printers_, paper);
        ShowOver(rptCustList(), table);
        const testsupport::PdfText text = pdfs.Check("customer-listing", paper, printers_.Previewed);
        EXPECT_EQ(testsupport::RecordsNotOnceIn(text, names), "");
    }
}

TEST_F(ReportsPdfTest, PostcardsHaveEveryCardOnceOnEveryPaper) {
    common::SysRec.company_name = "My Shop";
    std::vector<CardLines> cards;
    std::vector<std::string> names;
    // Seven cards leave the last sheet part filled both ways: 2+2+2+1 and 4+3.
    for (int k = 0; k < 7; ++k) {
        names.push_back("CARD" + std::to_string(10 + k));
        cards.push_back({names.back() + " SMITH", "1 OAK ST", "SPRINGFIELD, IL 62701"});
    }
    testsupport::PrintedPdfs pdfs("reports-pdf");
    for (const bool fourUp : {false, true}) {
        SCOPED_TRACE(fourUp ? "four up" : "two up");
        for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
            SCOPED_TRACE(paper.Name);
            testsupport::UsePaper(printers_, paper);
            common::SetPrintFont();
            print::Printer& p = print::CurrentPrinter();
            p.FontSize = 12;
            p.FontBold = true;
            if (fourUp) p.Orientation(print::vbPRORLandscape);
            if (fourUp) PrintCardsFourUp(ReturnAddress(), cards);
            else PrintCardsTwoUp(ReturnAddress(), cards);
            p.JobTitle = "Postcards";
            p.EndDoc();
            // Put back after EndDoc, so the landscape of the four-up cards does not carry into the
            // next printout.
            p.Orientation(print::vbPRORPortrait);
            const testsupport::PdfText text = pdfs.Check(fourUp ? "postcards-4" : "postcards-2", paper, printers_.Printed);
            EXPECT_EQ(testsupport::RecordsNotOnceIn(text, names), "");
        }
    }
}

} // namespace
} // namespace reports
