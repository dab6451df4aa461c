// reports/Printouts_pdf_test.cpp -- the reports' printouts as PDF on every paper and margin:
// nothing outside the printable area, every record on a page once.
#include <gtest/gtest.h>

#include "common/Amounts.h"
#include "common/PrintUtil.h"
#include "reports/WoListFixture.h"
#include "reports/YearCompare.h"
#include "reports/frmWorkorderList.h"
#include "testing/PrintedPdf.h"

namespace reports {
namespace {

using namespace WorkOrders;
using test::Day;
using test::Tag;
using ui::User;

class ReportsPdfTest : public test::WoReportShop {};

TEST_F(ReportsPdfTest, WorkorderListHasEveryOrderOnceOnEveryPaper) {
    // 64 orders: on A4 landscape 60 counted lines would run past the printable foot.
    std::vector<Tag> tags;
    std::vector<std::string> numbers;
    for (int32_t n = 1; n <= 64; ++n) {
        tags.push_back(Tag(n, StatusOpen, 9999).Dates(Day(2026, 12, 1), 0).Price(CatParts, 1000).Figures(60, 1060));
        numbers.push_back(common::SixDigits(n));
    }
    WriteIndex(tags);
    common::SysRec.company_name = "My Shop";
    testsupport::PrintedPdfs pdfs("reports-pdf");
    for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
        SCOPED_TRACE(paper.Name);
        testsupport::UsePaper(printers_, paper);
        ui_.ExpectModal<frmWorkorderList>("frmWorkorderList", [&](frmWorkorderList& f) {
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

} // namespace
} // namespace reports
