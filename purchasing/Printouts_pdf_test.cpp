// purchasing/Printouts_pdf_test.cpp -- the purchasing printouts as PDF on every paper and
// margin: nothing outside the printable area, every record on a page once.
#include <gtest/gtest.h>

#include "platform/ui/User.h"
#include "purchasing/PoTestFixture.h"
#include "purchasing/PrintPO.h"
#include "purchasing/frmMarkPOsPaid.h"
#include "purchasing/frmPayables.h"
#include "purchasing/frmVendorPrint.h"
#include "common/Amounts.h"
#include "testing/PrintedPdf.h"

namespace purchasing::test {
namespace {

using ui::User;

// Prints the purchase order, vendor list, payables and mark-paid list on each paper in turn and
// checks the text of the resulting PDFs. Each test builds its data once, then for every paper sets
// up the printer, runs the printout and hands the printed documents to Check. RecordsNotOnceIn is
// expected to return an empty string, so a failure shows the records at fault. The three form
// tests register a script with ExpectModal before the modal Show that plays it.
class PurchasingPdfTest : public PoTest {
protected:
    void SetUp() override {
        PoTest::SetUp();
        FixtureCompany();
    }

    // Eighty orders of one vendor closed on 1 March 2024 for `cents` each; their numbers.
    std::vector<std::string> EightyClosedOrders(int32_t cents) {
        MakeVendors({Vendor("Granite State Parts")});
        std::vector<std::string> numbers;
        for (int i = 0; i < 80; ++i) {
            // NewOrder sets up the shared CurrPo, so the fields below must be filled in before
            // StoreNewOrder files it. The numbers run from 3000 to 3079 and are looked for as six
            // digits, "003000" to "003079".
            NewOrder(3000 + i, "Granite State Parts");
            CurrPo.Status = "CLOSED";
            CurrPo.VendorInvoiceNumber = "I";
            // Lies within the dates both forms are given, which run to 20 March; the mark-paid
            // range starts on this very day.
            CurrPo.Totals.Date[PoDateClosed] = Day(2024, 3, 1);
            CurrPo.Totals.Cost[PoParts] = cents;
            CurrPo.Totals.POInputTotal = cents;
            StoreNewOrder();
            numbers.push_back(common::SixDigits(3000 + i));
        }
        return numbers;
    }
};

TEST_F(PurchasingPdfTest, PurchaseOrderHasEveryLineOnceOnEveryPaper) {
    // 44 part lines run past the foot of a Letter sheet before the 45th counted line.
    std::vector<std::string> records;
    NewOrder(1, "Granite State Parts");
    for (int i = 1; i <= 44; ++i) {
        // One of two is received, so cost and extension both come to 123456 cents.
        AddPart("LP-" + std::to_string(i), "LINE " + std::to_string(i), 2, 1, 123456);
        records.push_back("LP-" + std::to_string(i));
    }
    PoSubletLine s;
    s.Vendor = "Seacoast";
    s.VendorInvoice = "T-88";
    s.Price = 7500;
    s.Description = "Tow in\tTow out";
    // Put in front because PrintPoSublets stops at the first "done" line and would not reach an
    // entry behind it.
    CurrPo.Sublets.insert(CurrPo.Sublets.begin(), s);
    CurrPo.Notes[0] = "Deliver to the back door";
    CurrPo.Totals.POInputTotal = 99999999;
    // The sublet is found by its invoice as PrintPoSublets writes it, in brackets after the
    // vendor.
    records.push_back("(#T-88)");
    testsupport::PrintedPdfs pdfs("purchasing-pdf");
    for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
        SCOPED_TRACE(paper.Name);
        testsupport::UsePaper(printers_, paper);
        PrintPoDocument();
        const testsupport::PdfText text = pdfs.Check("purchase-order", paper, printers_.Printed);
        // "LP-1" also begins "LP-10", and "Vend" below begins "Vendor" in the head, so these
        // checks depend on records being matched as whole words.
        EXPECT_EQ(testsupport::RecordsNotOnceIn(text, records), "");
        EXPECT_EQ(testsupport::RecordsNotOnceIn(text, {"Vend"}), "");   // the totals, once
    }
}

TEST_F(PurchasingPdfTest, VendorListHasEveryVendorOnceOnEveryPaper) {
    std::vector<Vendors::VendorRec> vendors;
    std::vector<std::string> names;
    for (int i = 1; i <= 75; ++i) {
        // Numbers from 101 to 175 give all names the same length, so none is the beginning of
        // another.
        names.push_back("Vendor" + std::to_string(100 + i));
        Vendors::VendorRec v = Vendor(names.back());
        // Gives 18 of the 75 vendors a third phone, so entries with and without one are mixed on
        // the sheets.
        if (i % 4 == 0) v.Phone3 = "(603) 555-0199";
        vendors.push_back(v);
    }
    MakeVendors(vendors);
    testsupport::PrintedPdfs pdfs("purchasing-pdf");
    for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
        SCOPED_TRACE(paper.Name);
        testsupport::UsePaper(printers_, paper);
        // Put back for every paper, so each run of the form starts from the same state.
        Vendors::VendorCount = -1;
        frmVendorPrint f;
        ui_.ExpectModal<frmVendorPrint>("frmVendorPrint", [](frmVendorPrint& w) {
            User::Key(w, '2', ui::vbAltMask);
            User::Key(w, ui::vbKeyF10);
        });
        f.Show(ui::vbModal);
        f.Unload();
        const testsupport::PdfText text = pdfs.Check("vendor-list", paper, printers_.Printed);
        EXPECT_EQ(testsupport::RecordsNotOnceIn(text, names), "");
    }
}

TEST_F(PurchasingPdfTest, PayablesHaveEveryOrderOnceOnEveryPaper) {
    // Each order is for 123456.78, which tries the amount columns with wide figures on the narrow
    // papers too.
    const std::vector<std::string> numbers = EightyClosedOrders(12345678);
    testsupport::PrintedPdfs pdfs("purchasing-pdf");
    for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
        SCOPED_TRACE(paper.Name);
        testsupport::UsePaper(printers_, paper);
        frmPayables f;
        ui_.ExpectModal<frmPayables>("frmPayables", [](frmPayables& w) {
            User::Pick(w.VendList, 1);
            User::Type(w.DateStop, "3/20/2024");
            User::Click(w.cmdView);
            User::Click(w.cmdPrint);
            User::Click(w.cmdCancel);
        });
        f.Show(ui::vbModal);
        f.Unload();
        const testsupport::PdfText text = pdfs.Check("payables", paper, printers_.Printed);
        EXPECT_EQ(testsupport::RecordsNotOnceIn(text, numbers), "");
    }
}

TEST_F(PurchasingPdfTest, MarkPaidListHasEveryOrderOnceAndItsHeadingsOnEverySheet) {
    // Stored once for all the runs below. That works because the script only previews: orders
    // marked as paid in one run could be absent from the next.
    const std::vector<std::string> numbers = EightyClosedOrders(12345);
    testsupport::PrintedPdfs pdfs("purchasing-pdf");
    // The heading is a line longer with a comment: the sheets go on under as many lines.
    for (const char* comment : {"", "CHECK 5512"}) {
        SCOPED_TRACE(comment);
        for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
            SCOPED_TRACE(paper.Name);
            testsupport::UsePaper(printers_, paper);
            frmMarkPOsPaid f;
            ui_.ExpectModal<frmMarkPOsPaid>("frmMarkPOsPaid", [&](frmMarkPOsPaid& w) {
                User::Type(w.DateStart, "03/01/2024");
                User::Type(w.DateStop, "03/20/2024");
                // An empty comment leaves the field untouched, which is the case with the shorter
                // heading.
                if (*comment) User::Type(w.Comment, comment);
                User::Key(w, ui::vbKeyF8);   // the preview: nothing is marked
                User::Click(w.cmdPrint);
                User::Click(w.cmdCancel);
            });
            f.Show(ui::vbModal);
            f.Unload();
            const testsupport::PdfText text = pdfs.Check("mark-paid", paper, printers_.Printed);
            EXPECT_EQ(testsupport::RecordsNotOnceIn(text, numbers), "");
            // The list has to spill onto a second sheet, or the check of repeated headings would
            // prove nothing.
            EXPECT_GT(text.Pages.size(), 1u);
            for (size_t p = 0; p < text.Pages.size(); ++p) {
                int heads = 0;
                // Each match adds one, so both a missing heading and a doubled one fail, with the
                // sheet number counted from 1.
                for (const testsupport::PdfWord& w : text.Pages[p].Words) heads += w.Text == "Inv#";
                EXPECT_EQ(heads, 1) << "sheet " << p + 1;
            }
        }
    }
}

} // namespace
} // namespace purchasing::test
