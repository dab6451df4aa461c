// payroll/Printouts_pdf_test.cpp -- the payroll report as PDF on every paper and margin:
// nothing outside the printable area, every entry on a page once.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "payroll/PayrollTestFixture.h"
#include "payroll/frmMechReport.h"
#include "payroll/frmPayReport.h"
#include "platform/ui/User.h"
#include "stores/Payroll.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "testing/PrintedPdf.h"

namespace payroll::test {
namespace {

std::string Money(int32_t cents) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
    return text;
}

class PayrollPdfTest : public PayrollWindowTest {
protected:
    // Every paper, and Letter on a printer that cannot mark two inches at its head and foot:
    // shorter than a page of either report, so that each page goes on to a second sheet.
    static std::vector<testsupport::Paper> Papers() {
        std::vector<testsupport::Paper> papers = testsupport::EveryPaper();
        papers.push_back({"Letter short", print::vbPRPSLetter, 0});
        return papers;
    }
    void UsePaper(const testsupport::Paper& paper) {
        testsupport::UsePaper(printers_, paper);
        if (!IsShort(paper)) return;
        for (print::PrinterInfo& info : printers_.Installed) info.MarginTop = info.MarginBottom = 2880;
        print::SetBackend(&printers_);
    }
    static bool IsShort(const testsupport::Paper& paper) { return paper.Name == "Letter short"; }
};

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
    for (const testsupport::Paper& paper : Papers()) {
        SCOPED_TRACE(paper.Name);
        UsePaper(paper);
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
        if (IsShort(paper)) {
            EXPECT_GT(text.Pages.size(), 3u);   // more sheets than the report's pages
        }
    }
}

TEST_F(PayrollPdfTest, MechanicReportHasEveryLineOnceAndItsHeadingsOnEverySheet) {
    using namespace WorkOrders;
    common::SysRec.company_name = "GARCIA AUTO REPAIR";
    common::EmployeeRec garcia = Emp(12, "GARCIA, MIGUEL");
    garcia.PayInfo.Wage = 2500;
    garcia.PayInfo.WagePeriod = 1;
    WriteEmployees({garcia});
    common::LoadEmployees();
    // One archived order with 48 of his lines, each of its own hours: a page of 50.
    ClearWo();
    CurrWo.WorkorderNumber = 101;
    CurrWo.Status = "PAID";
    CurrWo.Type = "Repair";
    CurrWo.Customer.Lastname = "SMITH";
    CurrWo.Totals.Date[DateClosed] = Day(2026, 12, 2);
    std::vector<std::string> hours;
    for (int k = 0; k < 48; ++k) {
        WoLaborLine line;
        line.EmployeeNumber = 12;
        line.Hours = 100 + k;
        line.Rate = 9000;
        line.Amount = line.Hours * 90;
        line.Text[0] = "BRAKE JOB";
        CurrWo.Labor.insert(CurrWo.Labor.begin() + static_cast<long>(ListEnd(CurrWo.Labor)), line);
        hours.push_back(Money(line.Hours));
    }
    ArchWoTagRec tag;
    tag.WorkorderNumber = 101;
    tag.Status = StatusPaid;
    tag.Totals.Date[DateClosed] = Day(2026, 12, 2);
    tag.ArchiveOffset = 0;
    WriteBytes(ArchiveFileName, BuildWoText() + std::string(1, '\0'));
    WriteBytes(ArchiveTagFileName, EncodeArchWoTag(tag));
    WriteBytes(OpenWoFileName, "");
    testsupport::PrintedPdfs pdfs("payroll-pdf");
    for (const testsupport::Paper& paper : Papers()) {
        SCOPED_TRACE(paper.Name);
        UsePaper(paper);
        frmMechReport f;
        f.EmpIndex = -1;
        f.StartDate = "12/1/2026";
        f.StopDate = "12/15/2026";
        f.ShowProgress = false;
        f.Load();
        f.Form_Activate();
        f.cmdPrint_Click();
        f.Unload();
        const testsupport::PdfText text = pdfs.Check("mechanic-report", paper, printers_.Printed);
        EXPECT_EQ(testsupport::RecordsNotOnceIn(text, hours), "");
        for (size_t p = 0; p < text.Pages.size(); ++p) {
            int headings = 0;
            for (const testsupport::PdfWord& w : text.Pages[p].Words) headings += w.Text == "CommRate";
            EXPECT_EQ(headings, 1) << "sheet " << p + 1;
        }
        if (IsShort(paper)) {
            EXPECT_GT(text.Pages.size(), 1u);
        }
    }
}

} // namespace
} // namespace payroll::test
