// customers/Printouts_pdf_test.cpp -- the customer, vehicle and follow-up reports as PDF on
// every paper and margin: nothing outside the printable area, every record on a page once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/Amounts.h"
#include "common/QuorlixIni.h"
#include "customers/followups/FollowupsTestFixture.h"
#include "customers/followups/frmFollowupPostcards.h"
#include "customers/VehicleHistoryByVIN.h"
#include "customers/followups/frmWhosDue.h"
#include "customers/reports/ReportsTestFixture.h"
#include "customers/reports/frmCustTotals.h"
#include "customers/reports/frmCustVehList.h"
#include "customers/reports/frmVehComments.h"
#include "customers/reports/frmVehMaint.h"
#include "platform/ui/User.h"
#include "stores/FollowUps.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WoTestOrder.h"
#include "stores/WorkOrders.h"
#include "testing/PrintedPdf.h"

namespace customers::test {
namespace {

using ui::User;

// Prints the customer, vehicle and follow-up reports to PDF and checks that each expected text is
// there exactly once on each paper. A test stores its records first, then gives OnEveryPaper the
// expected texts and a callback that opens a window and prints. For each paper, OnEveryPaper sets
// up the shared printer_, runs the callback and reads back what printer_ collected, so the paper
// must be set before the callback runs. The postcard test has a different fixture and two print
// jobs to check for each paper, so it runs its own loop.
class CustomersPdfTest : public ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        SetCompany();
    }
    // Prints on every paper, each time through `print`, and checks each PDF for `records`.
    void OnEveryPaper(const std::string& name, const std::vector<std::string>& records,
                      const std::function<void()>& print, bool previewed = false) {
        testsupport::PrintedPdfs pdfs("customers-pdf");
        for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
            SCOPED_TRACE(paper.Name);
            testsupport::UsePaper(printer_, paper);
            print();
            // A report that is shown rather than printed leaves its pages in Previewed; the others
            // leave them in Printed. The caller must say which, because reading the other list
            // would check the wrong pages.
            const testsupport::PdfText text = pdfs.Check(name, paper, previewed ? printer_.Previewed : printer_.Printed);
            // The result is compared as text, so a failure shows the returned text itself, and the
            // traces above add the paper's name.
            EXPECT_EQ(testsupport::RecordsNotOnceIn(text, records), "");
        }
    }
};

TEST_F(CustomersPdfTest, VehicleCommentsReportHasEveryVehicleOnceOnEveryPaper) {
    AddNumbered(100, "SMITH", "JOHN");
    std::vector<std::string> models;
    // Seventy vehicles are more than the 56 lines of a full report page, so the list has to cross
    // a page break. Numbering from 100 gives M100 to M169, all four characters long, so no model
    // is the beginning of another.
    for (int k = 0; k < 70; ++k) {
        models.push_back("M" + std::to_string(100 + k));
        AddDatedVehicle("2001", "KIA", models.back(), "Z" + std::to_string(k), Day(2020, 1, 1), "A", "B");
    }
    Vehicles::VehCount = -1;
    OnEveryPaper("vehicle-comments", models, [&] {
        // A new window for each paper, so no list, selection or page number is carried over from
        // the paper before.
        frmVehComments w;
        w.Load();
        w.txtComment.SetText("*");
        w.cmdUpdate_Click();
        w.cmdPrint_Click();
        w.Unload();
    });
}

TEST_F(CustomersPdfTest, CustomerVehicleListHasEveryCustomerOnceOnEveryPaper) {
    std::vector<std::string> numbers;
    // Each customer owns one vehicle and both must be found: k = 0 expects "OWNER300,ANN" and
    // "V300", and the whole run expects 180 texts. The VINs are stored but not checked.
    for (int k = 0; k < 90; ++k) {
        AddNumbered(300 + k, "OWNER" + std::to_string(300 + k), "ANN");
        AddDatedVehicle("2015", "KIA", "V" + std::to_string(300 + k), "VIN" + std::to_string(k), Day(2021, 3, 3));
        numbers.push_back("OWNER" + std::to_string(300 + k) + ",ANN");
        numbers.push_back("V" + std::to_string(300 + k));
    }
    Vehicles::VehCount = -1;
    OnEveryPaper("customer-vehicle-list", numbers, [&] {
        frmCustVehList w;
        // The script is registered before Show, because a modal Show does not return until the
        // window is closed. Its last key, Escape, closes the window so that the callback can go on
        // to Unload.
        ui_.ExpectModal<frmCustVehList>("frmCustVehList", [](frmCustVehList& f) {
            User::Click(f.optShowAll);
            User::Key(f, ui::vbKeyF10);
            User::Key(f, ui::vbKeyF5);
            User::Key(f, ui::vbKeyEscape);
        });
        w.Show(ui::vbModal);
        w.Unload();
    });
}

TEST_F(CustomersPdfTest, CustomerTotalsHaveEveryOrderOnceOnEveryPaper) {
    const int32_t adams = AddCustomer("ADAMS", "PAT");
    std::vector<std::string> numbers;
    // Only archive tags are appended, with no full order stored behind them, so the report has to
    // take all it prints from the tag. All 90 belong to one customer, and only the order number
    // tells them apart.
    for (int k = 0; k < 90; ++k) {
        WorkOrders::ArchWoTagRec t;
        t.WorkorderNumber = 3000 + k;
        t.CustomerNumber = adams;
        t.CustomerName = "ADAMS,PAT";
        t.Status = WorkOrders::StatusPaid;
        t.Totals.Date[WorkOrders::DatePaid] = Day(2025, 1, 1);
        t.Totals.PaymentMethod = 2;
        t.Totals.WorkorderTotal = 100;
        AppendArchTag(t);
        // Built with the same SixDigits that the order headers use, so the expected text does not
        // depend on a format repeated here.
        numbers.push_back(common::SixDigits(3000 + k));
    }
    OnEveryPaper("customer-totals", numbers, [&] {
        frmCustTotals w;
        ui_.ExpectModal<frmCustTotals>("frmCustTotals", [](frmCustTotals& f) {
            // The customer is looked up by the text shown, so the test does not depend on the
            // position in the list. The text must be the exact "ADAMS,PAT"; if no row matches, the
            // selection stays as it was.
            for (int i = 0; i < f.CustList.ListCount(); ++i)
                if (f.CustList.List(i) == "ADAMS,PAT") f.CustList.SetListIndex(i);
            User::Click(f.cmdUpdate);
            User::Key(f, ui::vbKeyF5);
            User::Key(f, ui::vbKeyEscape);
        });
        w.Show(ui::vbModal);
        w.Unload();
    });
}

TEST_F(CustomersPdfTest, VehicleHistoryHasEveryOrderOnceOnEveryPaper) {
    WorkOrders::ResetWorkOrderState();
    // Each name is padded to eight characters; keep that width when changing one, and keep the
    // order, since payment methods are stored as numbers.
    WorkOrders::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ", "Discover", "Other   ",
                                  "NSF     ", "Split   ", "Other 1 ", "Other 2 ", "Other 3 ", "Other 4 "};
    std::vector<std::string> numbers;
    // All twelve orders carry the VIN asked for below. Their date must lie between the start of
    // the window that DateWindow builds and the test clock's today; otherwise no order matches and
    // VehicleHistoryByVIN returns false.
    for (int k = 0; k < 12; ++k) {
        WorkOrders::test::WriteTestOrder(WorkOrders::test::OrderOf(700 + k, "VXN7", "OPEN", Day(2026, 12, 1)));
        numbers.push_back(common::SixDigits(700 + k));
    }
    // A failed ASSERT_TRUE leaves only the lambda, not the test, so OnEveryPaper still goes on to
    // check the pages. The last argument is true because this report is shown, not printed.
    OnEveryPaper(
        "vehicle-history", numbers, [&] { ASSERT_TRUE(VehicleHistoryByVIN("VXN7")); }, true);
}

TEST_F(CustomersPdfTest, VehicleMaintenanceHasEveryOrderOnceOnEveryPaper) {
    using namespace WorkOrders;
    ResetWorkOrderState();
    const int32_t adams = AddNumbered(100, "ADAMS", "PAT");
    AddDatedVehicle("2015", "KIA", "SOUL", "KNDJ0000001", Day(2025, 6, 1));
    std::vector<std::string> numbers;
    // Seven lines an order: on no paper do 16 fit one page.
    for (int k = 0; k < 16; ++k) {
        // CurrWo is one shared record, and the lines below add to its lists with push_back.
        // Without clearing it, each order would also carry the closing lines of the orders before.
        // Clearing must leave one entry in Parts, Labor and Sublets, as entry 0 of each is filled
        // in place.
        ClearWo();
        CurrWo.WorkorderNumber = 5000 + k;
        CurrWo.Status = "CLOSED";
        CurrWo.Type = "Repair";
        CurrWo.Pricing = "Retail";
        CurrWo.Customer.CustomerNumber = adams;
        CurrWo.Customer.Lastname = "ADAMS";
        CurrWo.Vehicle.VIN = "KNDJ0000001";
        CurrWo.Vehicle.Mileage = 1000 * (k + 1);
        CurrWo.Totals.Date[DateOpen] = CurrWo.Totals.Date[DateClosed] = Day(2025, 3, 1);
        // The total agrees with the lines below: 2000 for parts, 12000 for labor and 3000 for the
        // sublet make 17000.
        CurrWo.Totals.WorkorderTotal = 17000;
        CurrWo.Parts[0] = WoPartLine{"P-" + std::to_string(5000 + k), "BRAKE PADS", 2, 1000, 2000, 0};
        // Each of the three lists is closed by an entry with "done" in a text field: here the
        // first field, for labor the first text and for sublets the vendor.
        CurrWo.Parts.push_back(WoPartLine{"done", "", 0, 0, 0, 0});
        CurrWo.Labor[0].Text = {"BRAKE JOB", "REPLACE PADS", "", "", "", "", "", ""};
        CurrWo.Labor[0].Hours = 150;
        CurrWo.Labor[0].Amount = 12000;
        CurrWo.Labor.push_back(WoLaborLine{});
        CurrWo.Labor.back().Text[0] = "done";
        CurrWo.Sublets[0].Vendor = "MACHINE SHOP";
        CurrWo.Sublets[0].Description = "TURN ROTORS";
        CurrWo.Sublets[0].Price = 3000;
        CurrWo.Sublets.push_back(WoExtraLine{});
        CurrWo.Sublets.back().Vendor = "done";
        // These calls take no arguments and work on the shared current order, so they must come
        // after all its fields are set and before the next ClearWo.
        AppendActiveWoTag();
        WriteArchivedWoTag();
        SaveWo();
        // Two texts an order: the number stands for its heading and the part number for its detail
        // lines, so an order whose details are lost or repeated at a page break fails too.
        numbers.push_back(common::SixDigits(5000 + k));
        numbers.push_back("P-" + std::to_string(5000 + k));
    }
    OnEveryPaper("vehicle-maintenance", numbers, [&] {
        frmVehMaint w;
        ui_.ExpectModal<frmVehMaint>("frmVehMaint", [](frmVehMaint& f) {
            User::Click(f.cmdUpdate);
            User::Key(f, ui::vbKeyF5);
            User::Key(f, ui::vbKeyEscape);
        });
        w.Show(ui::vbModal);
        w.Unload();
    });
}

TEST_F(CustomersPdfTest, WhosDueReportHasEveryFollowUpOnceOnEveryPaper) {
    const int32_t owner = AddCustomer("DUE", "DANA");
    AddVehicle("2010", "HONDA", "CIVIC", "ABC123", "2HGFA0000001");
    std::vector<std::string> numbers;
    // One owner and one vehicle have all 70 follow-ups, so the order number is the only text that
    // tells them apart. No order is saved; CreateFollowUp is handed the order and its labor line
    // directly.
    for (int k = 0; k < 70; ++k) {
        WorkOrders::WorkorderRec order;
        order.WorkorderNumber = 2000 + k;
        order.Customer.CustomerNumber = owner;
        order.Vehicle.VIN = "2HGFA0000001";
        order.Vehicle.LicenseNumber = "ABC123";
        WorkOrders::WoLaborLine line;
        line.Text = {"OIL CHANGE", "", "CHECK BELTS"};
        line.FollowupDate = Day(2027, 1, 1);
        FollowUps::CreateFollowUp(order, line);
        numbers.push_back(common::SixDigits(2000 + k));
    }
    OnEveryPaper("whos-due", numbers, [&] {
        frmWhosDue w;
        w.Load();
        w.cmdUpdate_Click();
        w.cmdPrint_Click();
        w.Unload();
    });
}

class FollowupPdfTest : public FollowupWindowTest {};

// Both stocks, both sides: each card's address side names its customer and its message side
// its work, each card once.
TEST_F(FollowupPdfTest, PostcardsHaveEveryCardOnceOnEveryPaper) {
    std::vector<std::string> jobs;
    // Five cards fill neither stock evenly: two up needs sheets of 2, 2 and 1, four up needs 4 and
    // 1. The last sheet is therefore partly empty on both.
    for (int k = 0; k < 5; ++k) {
        jobs.push_back("JOB" + std::to_string(k + 1));
        Create(1001 + k, dana, "2HGFA0000001", "ABC123", Day(2027, 1, 1 + k), {jobs.back()});
    }
    SaveWhosDue();
    Select({0, 1, 2, 3, 4});
    testsupport::PrintedPdfs pdfs("customers-pdf");
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type == 1 ? "two up" : "four up");
        // The stock type is saved before the window is made, since the window is not given the
        // type in any other way.
        common::SavePostcardsType(type);
        for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
            SCOPED_TRACE(paper.Name);
            testsupport::UsePaper(printer_, paper);
            frmFollowupPostcards w;
            w.Load();
            w.cmdPrint_Click();   // the address side
            w.cmdPrint_Click();   // the message side
            w.Unload();
            // Two clicks must give two jobs, one for each side. The check is fatal because
            // Printed[0] and Printed[1] are read next, and it also requires that no job of the
            // paper before is still in the list.
            ASSERT_EQ(printer_.Printed.size(), 2u);
            const std::string name = type == 1 ? "followup-cards-2" : "followup-cards-4";
            const testsupport::PdfText a = pdfs.Check(name + "a", paper, {printer_.Printed[0]});
            // All five cards go to the same customer, so the name is counted instead of being
            // looked for once.
            EXPECT_EQ(a.Count()["DANA"], 5);
            const testsupport::PdfText b = pdfs.Check(name + "b", paper, {printer_.Printed[1]});
            EXPECT_EQ(testsupport::RecordsNotOnceIn(b, jobs), "");
        }
    }
}

} // namespace
} // namespace customers::test
