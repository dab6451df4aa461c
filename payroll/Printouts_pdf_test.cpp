// payroll/Printouts_pdf_test.cpp -- the payroll report as PDF on every paper and margin:
// nothing outside the printable area, every entry on a page once.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "payroll/PayrollTestFixture.h"
#include "payroll/frmPayReport.h"
#include "platform/ui/User.h"
#include "stores/Payroll.h"
#include "testing/PrintedPdf.h"

namespace payroll::test {
namespace {

std::string Money(int32_t cents) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
    return text;
}

class PayrollPdfTest : public PayrollWindowTest {};

TEST_F(PayrollPdfTest, PayrollReportHasEveryEntryOnceOnEveryPaper) {
    common::SysRec.company_name = "GARCIA AUTO REPAIR";
    WriteEmployees({Emp(8, "DOE, ANN")});
    common::LoadEmployees();
    // 150 entries of 100.37, 101.37, ... gross: two 75-line pages and more.
    std::string file;
    std::vector<std::string> grosses;
    std::set<std::string> nets;
    for (int k = 0; k < 150; ++k) {
        Payroll::PayrollRec r;
        r.EmpNumber = 8;
        r.PayrollDate = Day(2026, 12, 1 + k % 28);
        r.GrossPay = 10037 + 100 * k;
        r.TaxInfo.fica_percent = 62000;   // 6.2 %: the net differs from the gross
        r.FICA = r.GrossPay * 62 / 1000;
        r.PayPeriod = 1;
        r.PrevOffset = -1;
        file += Payroll::EncodePayroll(r);
        grosses.push_back(Money(r.GrossPay));
        for (int32_t cents = -2; cents <= 2; ++cents) nets.insert(Money(r.GrossPay - r.FICA + cents));
    }
    // A gross that is also another entry's net (its withholding rounded either way) stands twice.
    std::erase_if(grosses, [&](const std::string& g) { return nets.count(g) > 0; });
    ASSERT_GT(grosses.size(), 140u);
    WriteBytes(Payroll::PayrollFileName, file);
    testsupport::PrintedPdfs pdfs("payroll-pdf");
    for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
        SCOPED_TRACE(paper.Name);
        testsupport::UsePaper(printers_, paper);
        frmPayReport f;
        f.EmpIndex = 1;
        f.StartDate = "12/1/2026";
        f.StopDate = "12/31/2026";
        ui_.ExpectModal<frmPayReport>("frmPayReport", [](frmPayReport& w) { ui::User::Key(w, ui::vbKeyF10, ui::vbCtrlMask); });
        f.Show(ui::vbModal);
        f.Unload();
        const testsupport::PdfText text = pdfs.Check("payroll-report", paper, printers_.Printed);
        // Each gross stands once in its entry's line and in no other column.
        EXPECT_EQ(testsupport::RecordsNotOnceIn(text, grosses), "");
        // Every sheet, a page of the report or the rest of one, opens under the column headings.
        for (size_t p = 0; p < text.Pages.size(); ++p) {
            int headings = 0;
            for (const testsupport::PdfWord& w : text.Pages[p].Words) headings += w.Text == "Employee";
            EXPECT_EQ(headings, 1) << "sheet " << p + 1;
        }
    }
}

} // namespace
} // namespace payroll::test
