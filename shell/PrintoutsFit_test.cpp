// Every printout of the three programs, printed on Letter and on A4 by a printer with the
// margins real ones have, lies inside the printable area: each text, line, box and picture,
// checked on the printed document, and each word and all ink in the PDF file made of it.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/basic/Dates.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "common/DayNumbers.h"
#include "common/NewDataDir.h"
#include "common/PrintUtil.h"
#include "common/SystemRecords.h"
#include "customers/ReportWindow.h"
#include "customers/followups/frmWhosDue.h"
#include "customers/reports/frmCustTotals.h"
#include "customers/reports/frmCustVehList.h"
#include "customers/reports/frmVehComments.h"
#include "customers/reports/frmVehMaint.h"
#include "customers/rptGeneric.h"
#include "payroll/W2Statements.h"
#include "payroll/W3Statement.h"
#include "payroll/PayStub.h"
#include "purchasing/PartStickers.h"
#include "purchasing/PrintPO.h"
#include "receivables/Ageing.h"
#include "receivables/Statements.h"
#include "receivables/TransRpt.h"
#include "reports/CustMailings.h"
#include "reports/LabelSheet.h"
#include "reports/YearCompare.h"
#include "scheduler/EstimatePrint.h"
#include "scheduler/rptEstimate.h"
#include "scheduler/rptWorksheet.h"
#include "settings/CannedLists.h"
#include "shell/DemoShop.h"
#include "shell/ShopTestFixture.h"
#include "shell/StartUpTestSupport.h"
#include "stores/Customers.h"
#include "stores/FollowUps.h"
#include "stores/PurchaseOrders.h"
#include "testing/PrintedPdf.h"
#include "tools/InvCompare.h"
#include "workorders/printing/WoPrintFixture.h"

namespace shell::test {
namespace {

// Turns a calendar date into the program's own day number, which is the date serial moved by
// DayNumberBase. The stores and report ranges used below take this form, whereas FillDemoShop is
// given the plain serial.
int32_t DayNo(int year, int month, int day) {
    return static_cast<int32_t>(basic::DateSerial(year, month, day)) + common::DayNumberBase;
}


// Sets up a filled demo shop under a fixed clock, so that the printouts have the same data and
// dates on every run. Tests choose the paper with UsePaper and then read what was printed from
// printers_.
class PrintoutsFitTest : public ShellEnvTest {
protected:
    void SetUp() override {
        ShellEnvTest::SetUp();
        // The half day added to the date serial makes it noon on 24 December 2026, the same day
        // the demo shop is filled for.
        os::SetTestClock(basic::DateSerial(2026, 12, 24) + 0.5);
        // Printing keeps a clock of its own. Passing it a function that asks os::Now ties it to
        // the test clock, and to the system clock again once TearDown switches back.
        print::SetClock([] { return os::Now(); });
        std::string error;
        // The data directory has to exist before the demo shop can be written into it. If either
        // step fails, the test stops here with the error text.
        ASSERT_TRUE(common::CreateDataDir(common::DataDir, error)) << error;
        ASSERT_TRUE(FillDemoShop(common::DataDir, 7, static_cast<int32_t>(basic::DateSerial(2026, 12, 24)), error)) << error;
    }
    void TearDown() override {
        ResetStoreStates();
        os::UseSystemClock();
        ShellEnvTest::TearDown();
    }

    // Makes one printer the only one installed, with the same margin on all four sides, in twips
    // (1440 to the inch, so 360 is a quarter inch). LoadPrinters comes last because the program
    // must pick up its printers from the list just set.
    void UsePaper(int paper, double margin) {
        print::PrinterInfo device{"Laser"};
        device.PaperSize = paper;
        device.MarginLeft = device.MarginTop = device.MarginRight = device.MarginBottom = margin;
        printers_.Installed = {device};
        printers_.DefaultName = "Laser";
        print::SetBackend(&printers_);
        common::LoadPrinters();
    }
};

// The demo shop's system record, as a program has it after its start.
void DemoShop() {
    // Printouts run one after another in the same process, so what the previous one left in the
    // stores is dropped before the system record is read again.
    ResetStoreStates();
    common::GetSysRec(false);
}

// As a report window prints: on the Report printer in the fixed-pitch font, the job named
// for the window unless the printout names itself.
void OnReportPrinter(const std::string& window, const std::function<void()>& print) {
    // The job object lasts until this function returns, so it spans the title, the font and the
    // whole printout. Title and font are set before print() runs, which lets a printout override
    // either of them, as the postcards do with the font size.
    common::PrintJob job(common::ReportSlot);
    print::CurrentPrinter().JobTitle = window;
    common::SetPrintFont();
    print();
}

// The lower end of -1 lies below a day number of 0, so an order without a date would not fall out
// of the range at that end.
receivables::DayRange Everything() { return {-1, DayNo(2026, 12, 31)}; }

void Statement() {
    DemoShop();
    const receivables::OnAcctOrders orders = receivables::ReadOnAcctInRange(Everything());
    // The first customer is used below, and front() of an empty list is undefined. When this fails
    // only the helper returns; the calling test then notices that nothing was printed.
    ASSERT_FALSE(orders.Customers.empty());
    common::PrintJob job(common::ReportSlot);
    receivables::PrintStatement(orders.Customers.front().Number, orders,
                                {"01/15/2027", "Thank you for your business over the year."});
}

void Ageing() {
    DemoShop();
    receivables::AgeingReport report;
    receivables::SelectAgeingOrders(report, Everything());
    std::vector<int32_t> customers;
    // The customers found by the selection are all handed on, so the listing leaves none of them
    // out. Selecting must come before listing, and ListAgeing fills the lines that are printed.
    for (const receivables::AgeingCustomer& c : report.Customers) customers.push_back(c.CustomerNumber);
    receivables::ListAgeing(report, customers, true);
    ASSERT_FALSE(report.Lines.empty());
    OnReportPrinter("Ageing", [&] { receivables::PrintAgeing(report.Lines.Strings(), "Matching: All"); });
}

void Transactions() {
    DemoShop();
    receivables::TransReport report;
    receivables::TransOptions options;
    options.From = DayNo(2026, 1, 1);
    options.To = DayNo(2026, 12, 31);
    receivables::RunTransReport(report, options);
    // Asks for more than two lines, so that a report with next to nothing in it cannot pass as a
    // printout that fits.
    ASSERT_GT(report.Lines.size(), 2u);
    OnReportPrinter("Transaction Report", [&] {
        receivables::PrintTransReport(report.Lines, "Matching: 01/01/2026 through 12/31/2026", "All Customers");
    });
}

void YearComparison() {
    DemoShop();
    reports::CompTotals totals;
    const reports::CompRange range{DayNo(2026, 1, 1),
                                   DayNo(2026, 12, 31)};
    reports::ReadCompTotals(totals, range, {});
    OnReportPrinter("Year Comparison", [&] {
        reports::PrintCompReport(reports::ListCompTotals(totals, range, false), "Matching: 01/01/2026 through 12/31/2026");
    });
}

void PayStub() {
    DemoShop();
    std::vector<std::string> lines = {"", "", "", common::TrimNull(common::SysRec.company_name), ""};
    for (const char* label : {"Gross Pay", "Federal Withholding", "FICA", "Medicare", "State Withholding",
                              "Local Withholding", "Net Pay"})
        lines.push_back(payroll::StubMoneyLine(label, 9999999999, 99999999999));
    payroll::PrintPayStubLines(lines, "Payroll Stub ALEXANDRA WORTHINGTON-SMYTHE 12/24/2026");
}

void PurchaseOrder() {
    DemoShop();
    using namespace PurchaseOrders;
    ClearPo();
    CurrPo.PONumber = 999999;
    CurrPo.Status = "CLOSED";
    CurrPo.Vendor.VendorName = "Granite State Automotive Parts Distributors";
    CurrPo.Vendor.Address = "77 Depot Road";
    CurrPo.Vendor.City = "Dover";
    CurrPo.Employee = "RICK";
    CurrPo.VendorInvoiceNumber = "INV-2026-000417";
    CurrPo.Totals.Date[PoDateOpen] = DayNo(2026, 12, 1);
    CurrPo.Totals.Date[PoDateClosed] = DayNo(2026, 12, 24);
    for (int i = 0; i < 3; ++i) {
        PoPartLine l;
        l.PartNumber = "BP-447100" + std::to_string(i);
        l.Description = "FRONT BRAKE PADS CERAMIC PREMIUM SET";
        l.QuantityOrdered = 9999;
        l.QuantityReceived = 9999;
        l.Cost = 99999999;
        l.State = "N";
        // New lines go in front of the last two entries that ClearPo leaves in the part list.
        // Without those two entries end() - 2 would be out of range. Since the insertion point
        // stays the same distance from the end, the three lines keep their order.
        CurrPo.Parts.insert(CurrPo.Parts.end() - 2, l);
    }
    CurrPo.Notes[0] = std::string(60, 'N');
    CurrPo.Totals.POInputTotal = 999999999;
    purchasing::PrintPoDocument();
}

void Estimate(bool withDisclosure) {
    DemoShop();
    data::Recordset rows = scheduler::MakeEstimatePrintRs();
    scheduler::AppendDataLines(rows, {"____Labor____", "000012 REPLACE FRONT BRAKE PADS AND ROTORS, MACHINE REAR DRUMS",
                                      "____Parts____", "BP-4471-CERAMIC FRONT BRAKE PADS CERAMIC PREMIUM SET"});
    auto rpt = scheduler::MakeRptEstimate(withDisclosure, {"99,999.99", "99,999.99", "99,999.99", "99,999.99",
                                                           "9,999.99", "999,999.99"});
    // The report holds only a pointer to the rows. They are declared before it and therefore
    // outlive it, which printing relies on.
    rpt->DataSource = &rows;
    rpt->PrintReport(false);
}

void Worksheet(bool withCustomer) {
    DemoShop();
    data::Recordset rows = customers::MakeReportLines();
    // A hundred W's make a wide line even in a proportional font. The second line is an ordinary
    // one, so both kinds are measured.
    scheduler::AppendDataLines(rows, {std::string(100, 'W'), "LABOR  2.50  REPLACE FRONT BRAKE PADS"});
    auto rpt = scheduler::MakeRptWorksheet(withCustomer);
    rpt->DataSource = &rows;
    rpt->PrintReport(false);
}

void DayList() {
    DemoShop();
    data::Recordset rows = customers::MakeReportLines();
    scheduler::AppendDataLines(rows, {std::string(100, 'D'), "000011 08:00 AM  2.50  WORTHINGTON  SCHEDULED"});
    auto rpt = scheduler::MakeRptDayView("Thursday, December 24, 2026", "80.00", "12.50");
    rpt->DataSource = &rows;
    rpt->PrintReport(false);
}

void GenericReport() {
    DemoShop();
    data::Recordset rows = customers::MakeReportLines();
    scheduler::AppendDataLines(rows, {std::string(120, 'G'), "Vehicle History by VIN"});
    auto rpt = customers::MakeRptGeneric();
    rpt->Caption = "Vehicle History by VIN";
    // The heading's labels are filled in here by name, since MakeRptGeneric is given no texts. The
    // company name is trimmed of its null padding first.
    rpt->PageHeader.Control("lblCompanyName").Caption = common::TrimNull(common::SysRec.company_name);
    rpt->PageHeader.Control("lblReportName").Caption = "Vehicle History by VIN";
    rpt->DataSource = &rows;
    rpt->PrintReport(false);
}

// The customer, vehicle and follow-up reports: their page heading over 60 listed lines.
void CustomerReport() {
    DemoShop();
    OnReportPrinter("Vehicle Comments Report", [] {
        // One page variable serves both title calls. The first heading is printed here before the
        // lines start, and PrintPages calls the second function, with true as its first argument,
        // for the headings that follow.
        int16_t page = 0;
        const std::string line = "000012 WORTHINGTON-SMYTHE, ALEXANDRA     2011 CORVANE TALLIS  12/24/2026";
        customers::PrintTitleLines(false, "Vehicle Comments Report", page);
        customers::PrintPages(60, [&](int) { common::PrintText(line, false); },
                              [&] { customers::PrintTitleLines(true, "Vehicle Comments Report", page); });
        print::CurrentPrinter().EndDoc();
    });
}

void InventoryComparison(const std::string& dir) {
    tools::PartList none1, none2;
    data::Recordset differences;
    const std::string empty = dir + "EMPTY.DAT";
    // Opening for writing and closing at once leaves a file of zero bytes. Both part lists are
    // read from it, so the comparison finds no differences and what gets checked is the report
    // without any rows.
    std::FILE* f = std::fopen(empty.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fclose(f);
    tools::LoadPartList(tools::InventoryFileKind::Tags, empty, none1);
    tools::LoadPartList(tools::InventoryFileKind::Tags, empty, none2);
    tools::CompareLists(none1, none2, differences);
    tools::MakeCompareReport(differences, dir + "ZRINVTAG.DAT", dir + "ZRINVTAG.OLD")->PrintReport(false);
}

void Postcards(bool fourUp) {
    DemoShop();
    const reports::CardLines from = reports::ReturnAddress();
    // Five cards are a multiple of neither two nor four, so in both arrangements the last group is
    // incomplete and its empty places are printed too.
    std::vector<reports::CardLines> cards(5, {"ALEXANDRA WORTHINGTON-SMYTHE", "12345 NORTHWEST HARBOR VIEW BOULEVARD",
                                              "PORTSMOUTH, NH 03801-4471"});
    // As the labels window prints them.
    OnReportPrinter("Customer Labels", [&] {
        print::Printer& p = print::CurrentPrinter();
        p.FontSize = 12;
        p.FontBold = true;
        if (fourUp) {
            // The orientation is changed before the first card is printed, as the page takes its
            // shape from it. The font size and weight above replace what OnReportPrinter had set.
            p.Orientation(print::vbPRORLandscape);
            reports::PrintCardsFourUp(from, cards);
        } else {
            reports::PrintCardsTwoUp(from, cards);
        }
        p.EndDoc();
    });
}

// A sheet and a half of labels whose every line fills its field, shown for printing as the
// label windows show them, at the sheet's margins given.
void LabelSheet(reports::LabelStock stock, int top, int left) {
    DemoShop();
    data::Recordset table = reports::NewLabelTable(stock);
    const size_t field = stock == reports::LabelStock::CustLabels ? 60 : 39;
    for (int row = 0; row < 15; ++row) {
        table.AddNew();
        // The twelve fields of a row are filled with the letters A to L, each to its full width. A
        // failure message quotes the text, so the letter tells which field stuck out.
        for (int i = 0; i < 12; ++i) table[i] = std::string(field, static_cast<char>('A' + i));
        table.Update();
    }
    table.UpdateBatch();
    const bool cust = stock == reports::LabelStock::CustLabels;
    reports::ShowLabelSheet(cust ? reports::rptCustLabels() : reports::rptAvery5160(), top, left,
                            cust ? "Customer Mailing Labels" : "Part Bin Labels", table);
}

// The W-2 and W-3 forms' alignment test, every box filled, at the form margins of 0.
void TaxForm(bool w3) {
    DemoShop();
    data::Recordset rs;
    // Both functions return a reference, so this is a layout that lives on after the call and not
    // a copy. The margins set below are therefore changed on that same object.
    print::ReportLayout& layout = w3 ? payroll::W3Layout(2026) : payroll::W2Layout(2026);
    if (w3) {
        payroll::CreateW3Recordset(rs);
        payroll::FillW3AlignmentTest(rs, common::SysRec);
    }
    else payroll::FillAlignmentTest(rs, common::SysRec);
    layout.TopMargin = 0;
    layout.LeftMargin = 0;
    layout.DataSource = &rs;
    layout.PrintReport(false);
    // The layout outlives this function but the recordset does not, so the pointer is taken back
    // before rs goes out of scope.
    layout.DataSource = nullptr;
}

// A report window on the demo shop: its list made as it opens and updates, then printed.
template <class Window>
void ReportWindowPrint(const std::function<void(Window&)>& criteria = {}) {
    DemoShop();
    Window w;
    w.Load();
    // Criteria are entered after Load, when the window is ready for them, and before the update,
    // which makes the list from them. The window is never shown; its handlers are called directly.
    if (criteria) criteria(w);
    w.cmdUpdate_Click();
    // Requires more than one listed line, so that a window which found nothing does not count as a
    // printout that fits.
    ASSERT_GT(w.List1.ListCount(), 1) << w.Name;
    w.cmdPrint_Click();
    w.Unload();
}

// Where a text's ink is: its run without the blanks at either end, or all of it when
// underlined (the rule runs under the blanks too).
void InkOf(const print::Text& t, double& left, double& right) {
    left = t.X;
    right = t.X + t.Width;
    if (t.Font->Underline) return;
    const size_t first = t.Value.find_first_not_of(' ');
    if (first == std::string::npos) {
        right = left;
        return;
    }
    // Both ends are measured from the start of the run. For "  AB  " at X 1000, with characters
    // 120 twips wide, left is 1000 + 240 = 1240 and right is 1000 + 480 = 1480; the blanks behind
    // do not count.
    left = t.X + print::TextWidthTwips(t.Value.substr(0, first), t.Font);
    right = t.X + print::TextWidthTwips(basic::RTrim(t.Value), t.Font);
}

// Every item of every page inside its printable area; each one outside is named.
void ExpectInsidePrintable(const print::Document& doc) {
    constexpr double slack = 0.5;   // twips of rounding
    for (size_t n = 0; n < doc.Pages.size(); ++n) {
        const print::Page& page = doc.Pages[n];
        // The limits are widened by the slack on all four sides. With a printable left of 360 and
        // a width of 11520, ink may reach from 359.5 to 11880.5.
        const double left = page.PrintableLeft - slack, top = page.PrintableTop - slack;
        const double right = page.PrintableLeft + page.PrintableWidth + slack;
        const double bottom = page.PrintableTop + page.PrintableHeight + slack;
        // The corners may be given in either order, since a line can be drawn from right to left
        // or upwards. Taking the smaller and larger value of each pair covers both directions.
        auto inside = [&](double x1, double y1, double x2, double y2) {
            return std::min(x1, x2) >= left && std::max(x1, x2) <= right && std::min(y1, y2) >= top &&
                   std::max(y1, y2) <= bottom;
        };
        const std::string where = "page " + std::to_string(n + 1) + ": ";
        for (const print::Item& item : page.Items) {
            if (const auto* t = std::get_if<print::Text>(&item)) {
                double a, b;
                InkOf(*t, a, b);
                if (b <= a) continue;   // blanks only: no ink
                // Sideways only the ink counts, but up and down the full height of the text is
                // used, blank space above and below the letters included.
                EXPECT_TRUE(inside(a, t->Y, b, t->Y + t->Height))
                    << where << "\"" << t->Value << "\" at (" << t->X << ", " << t->Y << ") to " << b;
            } else if (const auto* l = std::get_if<print::Line>(&item)) {
                EXPECT_TRUE(inside(l->X1, l->Y1, l->X2, l->Y2))
                    << where << "line (" << l->X1 << ", " << l->Y1 << ")-(" << l->X2 << ", " << l->Y2 << ")";
            } else if (const auto* x = std::get_if<print::Box>(&item)) {
                EXPECT_TRUE(inside(x->Left, x->Top, x->Left + x->Width, x->Top + x->Height))
                    << where << "box (" << x->Left << ", " << x->Top << ") " << x->Width << " x " << x->Height;
            } else if (const auto* im = std::get_if<print::Image>(&item)) {
                EXPECT_TRUE(inside(im->Left, im->Top, im->Left + im->Width, im->Top + im->Height))
                    << where << "picture at (" << im->Left << ", " << im->Top << ")";
            }
        }
    }
}

TEST_F(PrintoutsFitTest, EveryPrintoutLiesInsideThePrintableAreaOfLetterAndA4) {
    struct Printout {
        std::string name;
        std::function<void()> print;
    };
    std::vector<Printout> printouts = {
        {"statement", Statement},
        {"ageing report", Ageing},
        {"transaction report", Transactions},
        {"year comparison", YearComparison},
        {"pay stub", PayStub},
        {"estimate", [] { Estimate(false); }},
        {"estimate with disclosure", [] { Estimate(true); }},
        {"mechanic worksheet", [] { Worksheet(false); }},
        {"technician worksheet", [] { Worksheet(true); }},
        {"day list", DayList},
        {"one-column report", GenericReport},
        {"customer report", CustomerReport},
        {"inventory comparison", [this] { InventoryComparison(common::DataDir); }},
        {"postcards two up", [] { Postcards(false); }},
        {"postcards four up", [] { Postcards(true); }},
        {"customer labels at the sheet's corner", [] { LabelSheet(reports::LabelStock::CustLabels, 0, 0); }},
        {"customer labels at the widest left margin",
         [] { LabelSheet(reports::LabelStock::CustLabels, 720, reports::MaxCustLabelsLeft); }},
        {"part bin labels", [] { LabelSheet(reports::LabelStock::Avery5160, 0, 0); }},
        {"part stickers", [this] {
             DemoShop();
             PurchaseOrders::ClearPo();
             PurchaseOrders::CurrPo.PONumber = 999999;
             PurchaseOrders::CurrPo.Vendor.VendorName = "Granite State Automotive Parts Distributors";
             PurchaseOrders::CurrPo.VendorInvoiceNumber = "INV-2026-000417";
             // The queue is emptied first, because this printout runs once for every paper. The
             // message box has to be expected before PrintPartStickers is called, since the answer
             // is needed while it runs.
             purchasing::ResetPartStickerQueue();
             purchasing::QueuePartStickers(std::string(25, 'P'), 30);
             ui_.ExpectMsgBox("Be sure to have label paper loaded.", ui::vbOK);
             purchasing::PrintPartStickers();
         }},
        {"canned labor list", [] {
             DemoShop();
             std::vector<settings::CannedLaborItem> items(40);
             for (size_t i = 0; i < items.size(); ++i) {
                 // The first text is 69 characters long, "L1000" and 64 D's for the first item,
                 // and the amounts are the largest a signed 32-bit number can hold. Columns that
                 // fit these also fit ordinary entries.
                 items[i].Text = {"L" + std::to_string(1000 + i) + std::string(64, 'D'), std::string(60, 'E'), "CHECK"};
                 items[i].Hours = items[i].Rate = items[i].Total = 2147483647;
             }
             settings::PrintCannedLaborList(items);
         }},
        {"W-2", [] { TaxForm(false); }},
        {"W-3", [] { TaxForm(true); }},
        {"customer vehicle list", [] { ReportWindowPrint<customers::frmCustVehList>(); }},
        {"vehicle maintenance", [] { ReportWindowPrint<customers::frmVehMaint>(); }},
        {"vehicle comments", [] {
             ReportWindowPrint<customers::frmVehComments>([](customers::frmVehComments& w) { w.txtComment.SetText("*"); });
         }},
        {"customer totals", [] {
             ReportWindowPrint<customers::frmCustTotals>([](customers::frmCustTotals& w) {
                 // The customer list is filled first, because index 0 can be selected only once
                 // there is an entry.
                 w.FillCustList();
                 w.CustList.SetListIndex(0);   // the summary of every customer
             });
         }},
        {"who's due", [] {
             ReportWindowPrint<customers::frmWhosDue>([](customers::frmWhosDue& w) {
                 // Two follow-ups due on 1 January 2027 are written before the window's update,
                 // and the dates from 2000 to 2030 take them in. This gives the list something to
                 // show whatever the demo shop holds.
                 for (int32_t number : {999998, 999999}) {
                     WorkOrders::WorkorderRec order;
                     order.WorkorderNumber = number;
                     order.Customer.CustomerNumber = 1;
                     order.Vehicle.VIN = "4S4BSANC5K3212345";
                     WorkOrders::WoLaborLine line;
                     line.Text = {std::string(60, 'F'), "", "CHECK BELTS"};
                     line.FollowupDate = DayNo(2027, 1, 1);
                     FollowUps::CreateFollowUp(order, line);
                 }
                 w.StartDate.SetText("01/01/2000");
                 w.StopDate.SetText("12/31/2030");
             });
         }},
    };
    for (const workorders::fixture::GoldenCase& c : workorders::fixture::GoldenCases())
        printouts.push_back({std::string("work order ") + c.name,
                             [this, c] { workorders::fixture::PrintGoldenCase(c, printers_); }});
    printouts.push_back({"purchase order", PurchaseOrder});
    // Each printout on Letter and A4 by a printer that marks the whole sheet, one with the
    // margins of about 4.2 mm that laser and inkjet printers report, one with the quarter inch
    // assumed where a driver reports none, and one with half an inch: inside the printable
    // area on the document and in the PDF file made of it.
    testsupport::PrintedPdfs pdfs("printouts-pdf");
    size_t documents = 0;
    for (const testsupport::Paper& paper : testsupport::EveryPaper()) {
        for (const Printout& p : printouts) {
            SCOPED_TRACE(p.name + " on " + paper.Name);
            UsePaper(paper.PaperSize, paper.Margin);
            // An exception in one printout is recorded as a failure under its name and paper, and
            // the loop carries on, so one run reports the trouble of the other printouts as well.
            try {
                p.print();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                continue;
            }
            // A printout may end up as a printed or as a previewed document, depending on how its
            // window works, so both lists are gathered and checked alike.
            std::vector<print::Document> docs = printers_.Printed;
            docs.insert(docs.end(), printers_.Previewed.begin(), printers_.Previewed.end());
            // This also catches a printout whose own ASSERT made it return early, as it then left
            // no document behind.
            ASSERT_FALSE(docs.empty());
            for (const print::Document& doc : docs) {
                ASSERT_FALSE(doc.Pages.empty());
                EXPECT_EQ(doc.Pages[0].PaperSize, paper.PaperSize);
                ExpectInsidePrintable(doc);
                ++documents;
            }
            std::string file = p.name;
            // Characters other than letters and digits become hyphens, so "who's due" gives
            // "who-s-due". The cast matters because isalnum is undefined for negative character
            // values.
            for (char& c : file)
                if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
            pdfs.Check(file, paper, docs);
            // Both lists are emptied so that the next round sees only its own documents and none
            // is checked against the wrong paper.
            printers_.Printed.clear();
            printers_.Previewed.clear();
        }
    }
    // One printout can give more than one document, hence at least and not exactly one for each
    // printout on each paper.
    EXPECT_GE(documents, testsupport::EveryPaper().size() * printouts.size());
}

// The direct work order prints at full size where its 94-character lines fit beside their
// margin column and inside its frames (which end a cell inside the printable edge), and
// scaled down to the printable width where they do not; either way each part line is whole,
// and the printer's next job is not scaled.
TEST_F(PrintoutsFitTest, TheDirectWorkOrderIsScaledOnlyWhereItsLinesDoNotFit) {
    // Letter is 12240 twips wide and A4 about 11906. Letter at 360 leaves 11520 and is not scaled,
    // while A4 at 240 leaves about 11426 and is, so the width the work order needs lies between
    // those two.
    struct Case {
        int paper;
        double margin;
        bool scaled;
    } cases[] = {{print::vbPRPSLetter, 360, false}, {print::vbPRPSLetter, 720, true}, {print::vbPRPSA4, 0, false},
                 {print::vbPRPSA4, 240, true},      {print::vbPRPSA4, 360, true},     {print::vbPRPSA4, 720, true}};
    const workorders::fixture::GoldenCase& standard = workorders::fixture::GoldenCases().at(0);
    // The expectations below hold for this print style. Should the first golden case ever become
    // another one, the test stops here instead of failing on sizes that do not apply.
    ASSERT_STREQ(standard.style, "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.paper) + " at " + std::to_string(static_cast<int>(c.margin)));
        UsePaper(c.paper, c.margin);
        const std::vector<print::Document> printed = workorders::fixture::PrintGoldenCase(standard, printers_);
        ASSERT_EQ(printed.size(), 1u);
        const print::Page& page = printed[0].Pages.at(0);
        const print::Text* part = nullptr;
        for (const print::Text* t : print::TextsOf(page))
            if (t->Value.rfind("BP-4471", 0) == 0) part = t;
        ASSERT_TRUE(part);
        // The line is still one text of 94 characters with its price of 64.99 in it. It was made
        // smaller where necessary, not cut or wrapped.
        EXPECT_EQ(part->Value.size(), 94u);
        EXPECT_NE(part->Value.find("64.99"), std::string::npos);
        EXPECT_LE(part->X + part->Width, page.PrintableLeft + page.PrintableWidth + 0.5);
        if (c.scaled) {
            // Scaling shows in the font size, which must come out below the normal 10 but stay
            // above 8.
            EXPECT_LT(part->Font->Size, 10);
            EXPECT_GT(part->Font->Size, 8);
        } else {
            EXPECT_EQ(part->Font->Size, 10);
        }
        // A second job on the same printer must come out at size 10 again. A scale left behind by
        // the work order would show up here.
        print::Printer& p = print::CurrentPrinter();
        p.JobTitle = "Next";
        common::SetPrintFont();
        p.Print("X");
        p.EndDoc();
        EXPECT_EQ(print::TextsOf(printers_.Printed.back().Pages.at(0)).at(0)->Font->Size, 10);
        printers_.Printed.clear();
    }
}

// A driver whose margins leave no printable width: the work order prints as made rather
// than scaled to nothing (and its page budget is not worked out from a zero line).
TEST_F(PrintoutsFitTest, APrinterWithNoPrintableWidthGetsTheWorkOrderAsMade) {
    // A margin of 6120 twips on each side takes up the whole 12240 of a Letter page, so the
    // printable width is exactly 0.
    UsePaper(print::vbPRPSLetter, 6120);
    const workorders::fixture::GoldenCase& standard = workorders::fixture::GoldenCases().at(0);
    const std::vector<print::Document> printed = workorders::fixture::PrintGoldenCase(standard, printers_);
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_FALSE(printed[0].Pages.empty());
    const print::Text* part = nullptr;
    // Looks through every page rather than the first alone, because with margins like these the
    // part line may stand on any of them.
    for (const print::Page& page : printed[0].Pages)
        for (const print::Text* t : print::TextsOf(page))
            if (t->Value.rfind("BP-4471", 0) == 0) part = t;
    ASSERT_TRUE(part);
    EXPECT_EQ(part->Font->Size, 10);
    // The printer's zoom must stand at 100 after the job, so neither this work order nor the next
    // printout is scaled.
    EXPECT_EQ(print::CurrentPrinter().Zoom, 100);
}

// The statement's customer header (name, number, "Statement", the date) stays inside its
// frame, which stands inside the printable width, at a quarter inch of margins as well.
TEST_F(PrintoutsFitTest, TheStatementHeaderStaysInsideItsFrame) {
    for (int paper : {print::vbPRPSLetter, print::vbPRPSA4}) {
        // 240 twips are a sixth of an inch, about 4.2 mm, and 360 are a quarter inch.
        for (double margin : {240.0, 360.0}) {
            SCOPED_TRACE(std::to_string(paper) + " at " + std::to_string(static_cast<int>(margin)));
            UsePaper(paper, margin);
            Statement();
            ASSERT_EQ(printers_.Printed.size(), 1u);
            const print::Page& page = printers_.Printed[0].Pages.at(0);
            std::vector<const print::Line*> frame;
            // The first four lines drawn on the page are taken as the sides of the header frame.
            // The test depends on the statement drawing that frame before any other line.
            for (const print::Item& item : page.Items)
                if (const auto* l = std::get_if<print::Line>(&item); l && frame.size() < 4) frame.push_back(l);
            ASSERT_EQ(frame.size(), 4u);
            // Each edge starts from a value that the first line replaces: 0 for the edges sought
            // as a maximum and a very large number for the top.
            double right = 0, top = 1e9, bottom = 0;
            for (const print::Line* l : frame) {
                right = std::max({right, l->X1, l->X2});
                top = std::min({top, l->Y1, l->Y2});
                bottom = std::max({bottom, l->Y1, l->Y2});
            }
            EXPECT_LE(right, page.PrintableLeft + page.PrintableWidth);
            int inFrame = 0;
            for (const print::Text* t : print::TextsOf(page)) {
                // A text belongs to the header when it starts at or below the top edge and above
                // the bottom one. One that starts exactly on the bottom edge already belongs to
                // what follows.
                if (t->Y < top || t->Y >= bottom) continue;
                double a, b;
                InkOf(*t, a, b);
                if (b <= a) continue;
                ++inFrame;
                EXPECT_LE(b, right) << "\"" << t->Value << "\"";
            }
            // Makes sure the loop really met the header's texts. If the frame had been found in
            // the wrong place, no text would be compared and the test would pass without checking
            // anything.
            EXPECT_GT(inFrame, 5);
            // The count of one printed statement is checked in every round, so the list has to be
            // empty before the next.
            printers_.Printed.clear();
        }
    }
}

} // namespace
} // namespace shell::test
