// inventory/Printouts_pdf_test.cpp -- the inventory printouts as PDF on every paper and
// margin: nothing outside the printable area, every part or department on a page once.
#include <gtest/gtest.h>

#include "inventory/InvReportsTestFixture.h"
#include "inventory/frmInvDeptList.h"
#include "inventory/frmInvPrint.h"
#include "inventory/frmInvReorder.h"
#include "testing/PrintedPdf.h"

namespace inventory::test {
namespace {

// Parts hands WriteShop the shop and returns the numbers to look for. Each test then prints from a
// new window for every paper, and PrintedPdfs::Check turns what the printer recorded into the text
// that RecordsNotOnceIn searches; an empty answer is a pass.
class InventoryPdfTest : public InvReportsTest {
protected:
    // n parts P0000, P0001, ...; the last costs 9,999,999.99, wider than its column.
    std::vector<std::string> Parts(int n, bool reorder) {
        std::vector<Inventory::InvMastRec> m = ManyParts(n, reorder);
        // n must be at least 1, as back() needs an element. Amounts count cents: 999999999 is
        // 9,999,999.99.
        m.back().Pricing = {999999999, 999999999, 999999999, 999999999};
        std::vector<std::string> numbers;
        // The description counts from 1, so P0000 becomes "PART NO 1". It leaves out the stock
        // number, which would otherwise stand on the page a second time.
        for (Inventory::InvMastRec& r : m) {
            numbers.push_back(basic::Trim(r.StockNumber));
            r.Description = "PART NO " + std::to_string(numbers.size());
        }
        WriteShop(m);
        return numbers;
    }
};

TEST_F(InventoryPdfTest, ReorderReportHasEveryPartOnceOnEveryPaper) {
    const std::vector<std::string> numbers = Parts(75, true);
    testsupport::PrintedPdfs pdfs("inventory-pdf");
    for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
        for (int doubleSpaced : {0, 1}) {
            SCOPED_TRACE(paper.Name + (doubleSpaced ? " double-spaced" : ""));
            // The paper is set before the window is made, so loading, filling and printing all run
            // with it.
            testsupport::UsePaper(printer_, paper);
            frmInvReorder w;
            w.Load();
            w.Check1.SetValue(doubleSpaced);
            w.cmdUpdate_Click();
            w.cmdPrint_Click();
            w.Unload();
            const testsupport::PdfText text =
                pdfs.Check(doubleSpaced ? "reorder-double" : "reorder", paper, printer_.Printed);
            EXPECT_EQ(testsupport::RecordsNotOnceIn(text, numbers), "");
        }
    }
}

TEST_F(InventoryPdfTest, InventoryListHasEveryPartOnceOnEveryPaper) {
    const std::vector<std::string> numbers = Parts(80, false);
    testsupport::PrintedPdfs pdfs("inventory-pdf");
    for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
        SCOPED_TRACE(paper.Name);
        testsupport::UsePaper(printer_, paper);
        frmInvPrint w;
        w.Load();
        w.cmdUpdate_Click();
        w.cmdPrint_Click();
        w.Unload();
        const testsupport::PdfText text = pdfs.Check("inventory-list", paper, printer_.Printed);
        EXPECT_EQ(testsupport::RecordsNotOnceIn(text, numbers), "");
    }
}

TEST_F(InventoryPdfTest, DepartmentListHasEveryDepartmentOnceOnEveryPaper) {
    std::vector<std::string> names;
    // DEPT100 to DEPT169 have equal lengths, so no name is the beginning of another, as DEPT1
    // would be of DEPT10.
    for (int i = 0; i < 70; ++i) names.push_back("DEPT" + std::to_string(100 + i));
    common::DeptNames = names;
    // Three parts cannot fill 70 departments, so departments without parts must be printed too.
    Parts(3, false);
    testsupport::PrintedPdfs pdfs("inventory-pdf");
    for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
        SCOPED_TRACE(paper.Name);
        testsupport::UsePaper(printer_, paper);
        frmInvDeptList w;
        w.Load();
        w.BuildDeptTotals();
        w.cmdPrint_Click();
        w.Unload();
        const testsupport::PdfText text = pdfs.Check("department-list", paper, printer_.Printed);
        EXPECT_EQ(testsupport::RecordsNotOnceIn(text, names), "");
        // The totals belong to the whole list: the word may stand once in the document, not once
        // on each page.
        EXPECT_EQ(testsupport::RecordsNotOnceIn(text, {"Totals"}), "");
    }
}

} // namespace
} // namespace inventory::test
