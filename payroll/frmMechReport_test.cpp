// payroll/frmMechReport_test.cpp -- the mechanic detail report: its lines against figures
// worked by hand (archived and open orders, an order with three lines of one mechanic, a
// terminated employee, OPEN orders left out), 50 detail lines a page, the printed document,
// Cancel during the build, and the double-click view.
#include "payroll/frmMechReport.h"

#include <variant>

#include "payroll/PayrollTestFixture.h"
#include "platform/print/Document.h"
#include "platform/ui/User.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

namespace payroll::test {
namespace {

using namespace WorkOrders;
using ui::User;

// Checks the mechanic detail report against figures worked by hand, first as plain lines from
// MechReport and then through its window. The small structs describe orders, TextOf turns each
// into work-file text by way of the global CurrWo, and WriteShop lays out the archive, its tags
// and the open orders on disk. Report runs the build without a window, while the later tests load
// or show frmMechReport for printing, viewing and cancelling. Employees are addressed by their
// position in EmployeeTable, so the order in which SetUp writes them matters.
struct Labor {
    int32_t mechanic, hours, rate, empRate;
};

// One order to be written to disk. Labor hours are in hundredths and money is in cents, so {12,
// 150, 9000, 2500} is mechanic 12 with 1.50 hours at 90.00.
struct Wo {
    int32_t number;
    uint8_t status;
    int32_t closed;
    std::vector<Labor> labor;
    // The defaults give a profit of 300.00: 50000 - 2000 - 10000 - 8000 = 30000 cents.
    int32_t total = 50000, tax = 2000, parts = 10000, laborCost = 8000;
};

// The position of each word has to match the numeric status codes. There is no bounds check, so a
// code above 4 would read past the array.
const char* StatusWord(uint8_t s) {
    static const char* const words[] = {"OPEN", "CLOSED", "PAID", "VOID", "ON ACCT"};
    return words[s];
}

// The order's work-file text, as the store writes it.
std::string TextOf(const Wo& w) {
    // The text is built from the global CurrWo, so its earlier contents are lost here. Clearing it
    // first keeps labor lines of the previous order out of this one.
    ClearWo();
    CurrWo.WorkorderNumber = w.number;
    CurrWo.Status = StatusWord(w.status);
    CurrWo.Type = "Repair";
    CurrWo.Customer.Lastname = "SMITH";
    CurrWo.Customer.Firstname = "JANE";
    CurrWo.Vehicle.Year = "2019";
    CurrWo.Vehicle.Make = "FORD";
    CurrWo.Vehicle.Model = "F150";
    CurrWo.Totals.Date[DateClosed] = w.closed;
    CurrWo.Totals.WorkorderTotal = w.total;
    CurrWo.Totals.WorkorderTax = w.tax;
    CurrWo.Totals.Cost[CatParts] = w.parts;
    CurrWo.Totals.Cost[CatLabor] = w.laborCost;
    CurrWo.Totals.Cost[CatCredit] = 99999;   // credit and fuel costs are not taken off
    for (const Labor& l : w.labor) {
        WoLaborLine line;
        line.EmployeeNumber = l.mechanic;
        line.Hours = l.hours;
        line.Rate = l.rate;
        // This holds the employee's rate and not an amount of money: 2500 comes out as 0.2500 in
        // the CommRate column.
        line.Cost = l.empRate;
        // The product is formed in 64 bits before the division: 150 hundredths times 9000 is
        // 1,350,000, and divided by 100 it gives 13500, or 135.00.
        line.Amount = static_cast<int32_t>(int64_t{l.hours} * l.rate / 100);
        line.Text[0] = "BRAKE JOB";
        CurrWo.Labor.insert(CurrWo.Labor.begin() + static_cast<long>(ListEnd(CurrWo.Labor)), line);   // before "done"
    }
    return BuildWoText();
}

class MechReportTest : public PayrollWindowTest {
protected:
    void SetUp() override {
        PayrollWindowTest::SetUp();
        common::SysRec.company_name = "GARCIA AUTO REPAIR";
        // Above every order number used here. The window takes it as the starting maximum of its
        // order progress bar.
        common::SysRec.next_workorder_number = 300;
        common::EmployeeRec garcia = Emp(12, "GARCIA, MIGUEL");
        garcia.PayInfo.Wage = 2500;          // 25.00 an hour
        garcia.PayInfo.WagePeriod = 1;
        common::EmployeeRec nguyen = Emp(14, "NGUYEN, LINH");
        nguyen.PayInfo.Commission = 250000;   // 25 % of the labor sold
        nguyen.PayInfo.CommissionPeriod = 1;
        // His termination on November 1 falls before the reported range, so a report on every
        // active mechanic leaves him out although order 201 has a line of his.
        common::EmployeeRec walsh = Emp(15, "WALSH, TERRY", Day(2026, 11, 1));
        walsh.PayInfo.Wage = 2000;
        walsh.PayInfo.WagePeriod = 1;
        WriteEmployees({garcia, nguyen, walsh});
        // The report looks employees up in the table in memory, so the file just written has to be
        // loaded. The positions become 0 GARCIA, 1 NGUYEN and 2 WALSH.
        common::LoadEmployees();
    }
    // Archived orders in tag order, then open ones with their work files.
    void WriteShop(const std::vector<Wo>& archived, const std::vector<Wo>& open) const {
        std::string archive, tags, index;
        for (const Wo& w : archived) {
            ArchWoTagRec t;
            t.WorkorderNumber = w.number;
            t.Status = w.status;
            t.Totals.Date[DateClosed] = w.closed;
            // The offset is taken before the text is appended, so it points at the order's first
            // byte. An order open again has no archived text and gets -1.
            t.ArchiveOffset = w.status == StatusOpen ? -1 : static_cast<int32_t>(archive.size());
            // The zero byte ends each order's text, so the next offset starts just behind it.
            if (w.status != StatusOpen) archive += TextOf(w) + std::string(1, '\0');
            tags += EncodeArchWoTag(t);
        }
        for (const Wo& w : open) {
            WoTagRec t;
            t.WorkorderNumber = w.number;
            t.Status = w.status;
            t.Totals.Date[DateClosed] = w.closed;
            // Adding 10000000 and dropping the first digit pads the number to seven places: 201
            // becomes 10000201, then 0000201, and the file is W0000201.pvn.
            t.FileName = "W" + std::to_string(10000000 + w.number).substr(1) + ".pvn";
            WriteBytes(t.FileName, TextOf(w));
            index += EncodeWoTag(t);
        }
        WriteBytes(ArchiveFileName, archive);
        WriteBytes(ArchiveTagFileName, tags);
        WriteBytes(OpenWoFileName, index);
    }
    // The orders sit on and just outside the limits of December 1 to 15: 101 and 103 close on the
    // first and last day, 104 one day too early and 105 one day too late. Orders 102 and 202 are
    // open and must be left out whatever their dates.
    void WriteStandardShop() const {
        const int32_t d1 = Day(2026, 12, 1), d5 = Day(2026, 12, 5), d15 = Day(2026, 12, 15);
        // NGUYEN's line stands between GARCIA's, so the report has to gather one mechanic's lines
        // even where they are not adjacent.
        WriteShop({{101, StatusPaid, d1, {{12, 150, 9000, 2500}, {14, 200, 9000, 0}, {12, 50, 9000, 2500},
                                          {12, 100, 12000, 2500}}},
                   {102, StatusOpen, d1, {{12, 800, 9000, 0}}},                   // re-opened since
                   {103, StatusVoid, d15, {{12, 100, 8000, 0}}, 0, 0, 0, 0},     // the last day counts
                   {104, StatusClosed, Day(2026, 11, 30), {{12, 300, 9000, 0}}},  // the day before
                   {105, StatusOnAcct, Day(2026, 12, 16), {{14, 300, 9000, 0}}}},
                  {{201, StatusClosed, d5, {{15, 100, 9000, 0}, {12, 200, 9000, 0}}},
                   {202, StatusOpen, d5, {{12, 400, 9000, 0}}}});
    }
    // Builds the lines with no window and no callbacks set. The first argument is a position in
    // EmployeeTable, or -1 for every active mechanic, and not an employee number.
    MechReport Report(int32_t empIndex, bool profit, bool cust) const {
        MechReport r;
        r.EmpIndex = empIndex;
        r.StartDay = Day(2026, 12, 1);
        r.StopDay = Day(2026, 12, 15);
        r.StartText = "12/01/2026";
        r.StopText = "12/15/2026";
        r.TodayText = "12/24/2026";
        r.IncludeProfit = profit;
        r.ShowCust = cust;
        r.CompanyName = common::SysRec.company_name;
        r.Build();
        return r;
    }
};

const std::string Dashes80 =
    "-------- ------ ------------------------ ------- ------ ------ -------- --------";

TEST_F(MechReportTest, EveryActiveMechanicWithHisLinesAndTotals) {
    WriteStandardShop();
    const MechReport r = Report(-1, false, false);
    // Archived orders come before open ones, so 12/15 stands above 12/05 in GARCIA's part. His
    // totals count orders and not lines: five lines from 101, 103 and 201 make 3 orders, 6.00
    // hours and 37.50 + 12.50 + 25.00 + 25.00 + 50.00 = 150.00.
    const std::vector<std::string> expected{
        "GARCIA AUTO REPAIR               Mechanic Detail                   12/24/2026   Page 1",
        " ",
        "Date Range: 12/01/2026 through 12/15/2026 Employee: GARCIA, MIGUEL",
        " ",
        "Date     W.O. # Vehicle                  Status   Hours   Rate CommRate     Cost",
        Dashes80,
        // three lines of one order; 25.00 an hour
        "12/01/26 000101 2019 FORD F150           PAID      1.50  90.00   0.2500    37.50",
        "12/01/26 000101 2019 FORD F150           PAID      0.50  90.00   0.2500    12.50",
        "12/01/26 000101 2019 FORD F150           PAID      1.00 120.00   0.2500    25.00",
        "12/15/26 000103 2019 FORD F150           VOID      1.00  80.00   0.0000    25.00",
        "12/05/26 000201 2019 FORD F150           CLOSED    2.00  90.00   0.0000    50.00",
        Dashes80,
        "Totals        3 GARCIA, MIGUEL                     6.00                   150.00",
        "======",
        "GARCIA AUTO REPAIR               Mechanic Detail                   12/24/2026   Page 2",
        " ",
        "Date Range: 12/01/2026 through 12/15/2026 Employee: NGUYEN, LINH",
        " ",
        "Date     W.O. # Vehicle                  Status   Hours   Rate CommRate     Cost",
        Dashes80,
        // 25 % of 90.00 for 2.00 hours
        "12/01/26 000101 2019 FORD F150           PAID      2.00  90.00   0.0000    45.00",
        Dashes80,
        "Totals        1 NGUYEN, LINH                       2.00                    45.00",
    };
    EXPECT_EQ(r.Lines, expected);
    EXPECT_EQ(r.Lines[6].size(), 80u);
    EXPECT_EQ(r.ArchiveStartOffset, 0);   // the first tag is in the range
    EXPECT_EQ(r.OrdersRead, 3);           // 101, 103 and 201, each read once for both
}

TEST_F(MechReportTest, ProfitColumnsOnTheFirstLineOfAnOrderAndTheCustomerColumn) {
    WriteStandardShop();
    // WALSH is terminated, but chosen by name he is reported.
    MechReport r = Report(2, true, true);
    // Six heading lines, one detail line, then the dashes and the totals.
    ASSERT_EQ(r.Lines.size(), 6u + 1 + 2);
    EXPECT_EQ(r.Lines[4], "Date     W.O. # Customer                 Status   Hours   Rate CommRate     Cost"
                          "  WOTotal   Profit");
    // 500.00 less 20.00 tax, 100.00 parts and 80.00 labor cost
    EXPECT_EQ(r.Lines[6], "12/05/26 000201 SMITH,JANE               CLOSED    1.00  90.00   0.0000    20.00"
                          "   500.00   300.00");
    EXPECT_EQ(r.Lines[8], "Totals        1 WALSH, TERRY                       1.00                    20.00"
                          "   500.00   300.00");
    EXPECT_EQ(r.Lines[6].size(), 98u);
    r = Report(0, true, false);
    EXPECT_EQ(r.Lines[6].substr(80), "   500.00   300.00");
    // The order's amounts stand on its first line alone. The other lines get 18 blanks, the width
    // of the two columns, so no figure looks counted twice.
    EXPECT_EQ(r.Lines[7].substr(80), "                  ");   // the same order's next line
    // A void order with zero amounts still prints its zeros, which tells it apart from the blanks
    // of a repeated order.
    EXPECT_EQ(r.Lines[9].substr(80), "     0.00     0.00");   // order 103
    // Order 101 counts once in spite of its three lines: 500.00 + 0.00 + 500.00 = 1000.00, and the
    // profit is 300.00 + 0.00 + 300.00 = 600.00.
    EXPECT_EQ(r.Lines[12].substr(80), "  1000.00   600.00");  // 101 and 201
}

TEST_F(MechReportTest, FiftyDetailLinesAPageAndNoTotalsWithoutHoursOrCost) {
    // One line more than a page holds, so the last one has to open a second page.
    std::vector<Labor> lines(51, Labor{12, 10, 9000, 0});
    std::vector<Labor> free(2, Labor{14, 0, 9000, 0});   // no hours: no cost
    WriteShop({{101, StatusPaid, Day(2026, 12, 2), lines}, {102, StatusPaid, Day(2026, 12, 3), free}}, {});
    const MechReport r = Report(-1, false, false);
    // 6 header lines and 50 detail lines, then the page marker and a new header.
    ASSERT_GT(r.Lines.size(), 57u);
    EXPECT_EQ(r.Lines[55].substr(0, 15), "12/02/26 000101");
    EXPECT_EQ(r.Lines[56], "======");
    EXPECT_EQ(r.Lines[57].substr(80), "Page 2");
    // The marker at 56 is followed by a new six-line heading at 57 to 62. The dashes then fall on
    // 64 and the totals on 65.
    EXPECT_EQ(r.Lines[63].substr(0, 15), "12/02/26 000101");   // the 51st line
    EXPECT_EQ(r.Lines[65].substr(0, 6), "Totals");
    // All 51 lines belong to one order, so the order count is 1.
    EXPECT_EQ(r.Lines[65].substr(9, 6), "     1");
    // NGUYEN's lines show, without totals.
    EXPECT_EQ(r.Lines[66], "======");
    // The 66 lines so far, the marker, six heading lines and NGUYEN's two details make 75. Neither
    // dashes nor totals follow her lines.
    ASSERT_EQ(r.Lines.size(), 66u + 1 + 6 + 2);
    EXPECT_EQ(r.Lines.back().substr(0, 15), "12/03/26 000102");
}

// Collects the text items of each printed page. Other kinds of item and empty strings are skipped,
// but a heading line of one space is not empty and counts.
std::vector<std::vector<std::string>> MechPages(const print::Document& doc) {
    std::vector<std::vector<std::string>> pages;
    for (const print::Page& p : doc.Pages) {
        pages.emplace_back();
        for (const print::Item& item : p.Items)
            if (const auto* t = std::get_if<print::Text>(&item); t && !t->Value.empty()) pages.back().push_back(t->Value);
    }
    return pages;
}

TEST_F(MechReportTest, PrintingFromTheDialogGivesTheVehicleColumnOnPages) {
    WriteStandardShop();
    frmMechReport f;
    f.EmpIndex = -1;
    // Typed without a leading zero on purpose: the caption below has to show the day as 01.
    f.StartDate = "12/1/2026";
    f.StopDate = "12/15/2026";
    f.ShowProgress = false;
    f.Load();
    EXPECT_EQ(f.Caption, "Mechanic Detail: 12/01/2026-12/15/2026 All");
    // Called directly in place of a modal Show, so the report is complete before the next line
    // prints it.
    f.Form_Activate();
    f.cmdPrint_Click();
    f.Unload();
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const auto pages = MechPages(printers_.Printed[0]);
    ASSERT_EQ(pages.size(), 2u);
    // Six heading lines, five details, the dashes and the totals make 13. Page 2 has one detail
    // and so 9. The "======" line between them appears on neither page.
    EXPECT_EQ(pages[0].size(), 13u);
    EXPECT_EQ(pages[1].size(), 9u);
    EXPECT_EQ(pages[1][0].substr(0, 18), "GARCIA AUTO REPAIR");
    EXPECT_NE(pages[0][4].find("Vehicle"), std::string::npos);
    EXPECT_EQ(pages[0][4].size(), 80u);
}

TEST_F(MechReportTest, TheViewBuildsOnceAndADoubleClickShowsTheOrderKeepingCurrWo) {
    WriteStandardShop();
    frmMechReport f;
    f.EmpIndex = 0;
    f.StartDate = "12/01/2026";
    f.StopDate = "12/15/2026";
    f.ShowProgress = true;
    ui_.ExpectModal<frmMechReport>("frmMechReport", [this](frmMechReport& w) {
        // The script starts after the first activation, so the build has already run.
        EXPECT_TRUE(w.Built());
        ClearWo();
        // A number no order here uses. It is set after the build, so finding it again later shows
        // that the double-click view put CurrWo back.
        CurrWo.WorkorderNumber = 777;
        EXPECT_EQ(w.cmdClose.Caption, "Close");
        const int lines = w.List1.ListCount();
        ASSERT_EQ(lines, 13);
        // Header, dashes and totals lines do nothing.
        for (int i : {0, 5, 12}) {
            User::Pick(w.List1, i);
            User::DblClick(w.List1);
        }
        User::Pick(w.List1, 10);   // order 201, open
        ui_.ExpectModal("frmWOEdit", [](ui::Form& view) {
            EXPECT_EQ(CurrWo.WorkorderNumber, 201);
            view.Unload();
        });
        User::DblClick(w.List1);
        EXPECT_EQ(CurrWo.WorkorderNumber, 777);
        // Closing the view activates this window again. A second build would clear the list and
        // fill it anew.
        EXPECT_EQ(w.List1.ListCount(), lines);   // the activation after the view built nothing
        User::Key(w, ui::vbKeyEscape);
    });
    f.Show(ui::vbModal);
    f.Unload();
}

TEST_F(MechReportTest, CancelDuringTheBuildStopsItAndAnEmptyRangeGivesAnEmptyList) {
    WriteStandardShop();
    frmMechReport f;
    f.EmpIndex = -1;
    f.StartDate = "12/01/2026";
    f.StopDate = "12/15/2026";
    f.ShowProgress = true;
    // The click has to come from outside the report window, because the build occupies the test
    // until Show returns. A timer on a second form supplies it.
    ui::Form clerk("frmClerk");
    ui::Timer watch(&clerk, "tmrWatch");
    watch.SetInterval(1);
    watch.Tick = [&] { User::Click(f.cmdClose); };
    clerk.Load();
    watch.NextDue = ui_.Now();   // due at the build's first serving of the event queue
    f.Show(ui::vbModal);         // hidden by the Cancel before a script would run
    EXPECT_TRUE(f.Report().Cancelled);
    EXPECT_FALSE(f.Built());
    // A cancelled build may leave some detail lines behind, but no totals, which would pass for
    // complete figures. Taking six characters is fine for shorter lines too, as substr stops at
    // their end.
    for (const std::string& line : f.Report().Lines) EXPECT_NE(line.substr(0, 6), "Totals");
    f.Unload();
    clerk.Unload();

    const MechReport r = [this] {
        // Report has already built the December lines into this object. The second Build has to
        // drop them, so an empty result also shows that nothing is left over from the first.
        MechReport e = Report(-1, false, false);
        // June 2025 lies before every closing date in the shop, so no order qualifies and not even
        // a heading is made.
        e.StartDay = e.StopDay = Day(2025, 6, 1);
        e.Build();
        return e;
    }();
    EXPECT_TRUE(r.Lines.empty());
}

} // namespace
} // namespace payroll::test
