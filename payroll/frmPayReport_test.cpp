// payroll/frmPayReport_test.cpp -- the payroll report: its lines and totals against figures
// worked by hand (one employee and All, a one-day range, entries recorded out of date
// order, a terminated employee), its 75-line pages and the summary's page, the printed
// document, and the window's build, Cancel and print.
#include "payroll/frmPayReport.h"

#include <climits>
#include <variant>

#include "payroll/PayrollTestFixture.h"
#include "platform/basic/Format.h"
#include "platform/data/Recordset.h"
#include "platform/print/Document.h"
#include "platform/ui/User.h"
#include "stores/Payroll.h"
#include "common/Amounts.h"
#include "common/DayNumbers.h"

namespace payroll::test {
namespace {

using ui::User;

// An entry as the recording leaves it: FICA 6.2 %, Medicare 1.45 % of the gross, and for
// SMITH a federal bracket of 10 % from 0 with insurance 5.00, uniform 2.00, savings 3.00.
Payroll::PayrollRec PayEntry(int32_t emp, int32_t day, int32_t gross, bool smith) {
    Payroll::PayrollRec r;
    r.EmpNumber = emp;
    r.PayrollDate = day;
    r.GrossPay = gross;
    r.PayPeriod = 1;
    r.TaxInfo.fica_percent = 62000;
    r.TaxInfo.medicare_percent = 14500;
    r.FICA = static_cast<int32_t>(int64_t{gross} * 62 / 1000);
    r.Medicare = static_cast<int32_t>(int64_t{gross} * 145 / 10000);
    if (smith) {
        r.PayTabRow[0] = {0, 1, 0, 0, 100000, 100000, 0};
        r.PayInfo.Insurance = 500;
        r.PayInfo.Uniform = 200;
        r.PayInfo.Savings = 300;
    }
    r.PrevOffset = -1;
    return r;
}

Payroll::PayrollRec DeadEntry() {
    Payroll::PayrollRec r = PayEntry(-1, -1, 77700, false);
    return r;
}

class PayReportTest : public PayrollWindowTest {
protected:
    void SetUp() override {
        PayrollWindowTest::SetUp();
        common::SysRec.company_name = "GARCIA AUTO REPAIR";
        common::SysRec.tax_record.futa_percent = 6000;    // 0.6 %
        common::SysRec.tax_record.suta_percent = 27000;   // 2.7 %
        WriteEmployees({Emp(7, "SMITH, JOE"), Emp(8, "DOE, ANN"), Emp(9, "OLDHAND, ROY", Day(2026, 12, 4))});
        common::LoadEmployees();
        // In recording order; SMITH's 12/02 entry was recorded after DOE's 12/10 one.
        WriteEntries({PayEntry(7, Day(2026, 12, 1), 100000, true), PayEntry(8, Day(2026, 12, 2), 50000, false),
                      PayEntry(7, Day(2026, 11, 15), 99900, true), PayEntry(8, Day(2026, 12, 10), 20000, false),
                      PayEntry(7, Day(2026, 12, 2), 40000, true), DeadEntry(), PayEntry(9, Day(2026, 12, 3), 10000, false),
                      PayEntry(8, Day(2026, 12, 16), 30000, false)});
    }
    void WriteEntries(const std::vector<Payroll::PayrollRec>& entries) const {
        std::string file;
        for (const Payroll::PayrollRec& r : entries) file += Payroll::EncodePayroll(r);
        WriteBytes(Payroll::PayrollFileName, file);
    }
    PayrollReport Report(int32_t empIndex, int32_t from, int32_t to, bool summaryOnly = false) const {
        return BuiltReport(empIndex, from, to, summaryOnly);
    }
    void WithExtras() {
        common::CreateDeliveredDatabase(Path("Quorlix.mdb"));
        common::OpenDatabase();
        ASSERT_TRUE(common::DbPresent);
        ASSERT_TRUE(Payroll::StorePayrollExtras(7, "12/01/2026", 1000, 0, 0));
        ASSERT_TRUE(Payroll::StorePayrollExtras(8, "12/20/2026", 5555, 0, 0));   // no entry of that date
    }
    static int Find(const std::vector<std::string>& lines, const std::string& prefix, int from = 0) {
        for (int k = from; k < static_cast<int>(lines.size()); ++k)
            if (lines[static_cast<size_t>(k)].rfind(prefix, 0) == 0) return k;
        return -1;
    }
};

const std::string Heading = "Date       Employee        Gross    FICA    Med.  Fed. WH   SIT   St. WH   LIT  Loc. WH"
                            "   Ins.  Uniform Savings    Net  ";
const std::string Dashes = "---------- ------------  -------- ------- ------- ------- ------ ------- ------ -------"
                           " ------- ------- ------- --------";
const std::string Doubles = "========== ============  ======== ======= ======= ======= ====== ======= ====== ======="
                            " ======= ======= ======= ========";

TEST_F(PayReportTest, AllEmployeesInTableOrderWithTheirTotalsAndTheSummary) {
    WithExtras();
    const PayrollReport r = Report(-1, Day(2026, 12, 1), Day(2026, 12, 15));
    const std::vector<std::string> expected{
        "GARCIA AUTO REPAIR               Payroll Report                    12/01/2026 -- 12/15/2026        Page 1",
        " ",
        Heading,
        Dashes,
        // 1000.00 less 62.00, 14.50, 100.00 + 10.00 additional, 5.00, 2.00, 3.00
        "12/01/2026 SMITH, JOE     1000.00   62.00   14.50  110.00   0.00    0.00   0.00    0.00    5.00    2.00"
        "    3.00   803.50",
        "12/02/2026 SMITH, JOE      400.00   24.80    5.80   40.00   0.00    0.00   0.00    0.00    5.00    2.00"
        "    3.00   319.40",
        Doubles,
        "Totals for SMITH, JOE     1400.00   86.80   20.30  150.00   0.00    0.00   0.00    0.00   10.00    4.00"
        "    6.00  1122.90",
        " ",
        "12/02/2026 DOE, ANN        500.00   31.00    7.25    0.00   0.00    0.00   0.00    0.00    0.00    0.00"
        "    0.00   461.75",
        "12/10/2026 DOE, ANN        200.00   12.40    2.90    0.00   0.00    0.00   0.00    0.00    0.00    0.00"
        "    0.00   184.70",
        Doubles,
        "Totals for DOE, ANN        700.00   43.40   10.15    0.00   0.00    0.00   0.00    0.00    0.00    0.00"
        "    0.00   646.45",
        " ",
        // the terminated employee is reported too
        "12/03/2026 OLDHAND, ROY    100.00    6.20    1.45    0.00   0.00    0.00   0.00    0.00    0.00    0.00"
        "    0.00    92.35",
        Doubles,
        "Totals for OLDHAND, ROY    100.00    6.20    1.45    0.00   0.00    0.00   0.00    0.00    0.00    0.00"
        "    0.00    92.35",
        " ",
        Doubles,
        "Totals for ALL            2200.00  136.40   31.90  150.00   0.00    0.00   0.00    0.00   10.00    4.00"
        "    6.00  1861.70",
        Doubles,
        " ",
        " ",
        "<Summary>",
        "Total GROSS                          :   2200.00",
        " ",
        "Total 401K savings                   :      0.00",
        "Total FICA withheld                  :    136.40   272.80",
        "Total MediCare withheld              :     31.90    63.80",
        "Employee's Total Federal withheld    :    150.00   150.00",
        "Total State Income Tax               :      0.00",
        "Employee's Total State withholding   :      0.00",
        "Total Local Income Tax               :      0.00",
        "Employee's Total Local withholding   :      0.00",
        "Total Insurance withheld             :     10.00",
        "Total Uniform withheld               :      4.00",
        "Total Savings withheld               :      6.00",
        " ",
        "Total NET Payroll                    :   1861.70",
        " ",
        "Total FUTA to pay                    :     13.20",   // 0.6 % of 2200.00
        "Total SUTA to pay                    :     59.40",
        " ",
        "Total Withholding to pay             :             486.60",   // 2 x 136.40 + 2 x 31.90 + 150.00
    };
    EXPECT_EQ(r.Lines, expected);
    EXPECT_EQ(r.Lines[4].size(), 120u);
    EXPECT_EQ(r.Lines[0].size(), 105u);
    EXPECT_TRUE(r.StartOffsetFound);
    EXPECT_EQ(r.PayrollStartOffset, 0);
}

TEST_F(PayReportTest, OneEmployeeOneDayAndSummaryOnlyLeaveOutWhatTheyShould) {
    // One day: record lines, no employee totals; the summary follows.
    PayrollReport r = Report(0, Day(2026, 12, 2), Day(2026, 12, 2));
    ASSERT_EQ(r.Lines.size(), 4u + 1 + 2 + 21);
    EXPECT_EQ(r.Lines[4].substr(0, 23), "12/02/2026 SMITH, JOE  ");
    EXPECT_EQ(r.Lines[5], " ");
    EXPECT_EQ(r.Lines[7], "<Summary>");
    // All over one day: the all-totals block still closes the records.
    r = Report(-1, Day(2026, 12, 2), Day(2026, 12, 2));
    EXPECT_EQ(Find(r.Lines, "Totals for ALL"), 7);
    EXPECT_EQ(Find(r.Lines, "Totals for SMITH"), -1);
    EXPECT_EQ(r.PayrollStartOffset, 303);   // the first entry of the file dated that day
    // One employee, summary only: title, headings, summary.
    r = Report(1, Day(2026, 12, 1), Day(2026, 12, 31), true);
    EXPECT_EQ(r.Lines[0].substr(33, 34), "Payroll Report Summary            ");
    EXPECT_EQ(r.Lines[4], " ");
    EXPECT_EQ(r.Lines[6], "<Summary>");
    EXPECT_EQ(r.Lines[7], "Total GROSS                          :   1000.00");   // DOE: 500 + 200 + 300
    // All, summary only: one totals line per employee with pay, then the block.
    r = Report(-1, Day(2026, 12, 1), Day(2026, 12, 15), true);
    EXPECT_EQ(r.Lines[4].substr(0, 21), "Totals for SMITH, JOE");
    EXPECT_EQ(r.Lines[5].substr(0, 19), "Totals for DOE, ANN");
    EXPECT_EQ(r.Lines[6].substr(0, 23), "Totals for OLDHAND, ROY");
    EXPECT_EQ(r.Lines[7], Doubles);
    // A range without entries: title, headings, the zero block, the zero summary.
    r = Report(-1, Day(2025, 1, 1), Day(2025, 1, 31));
    EXPECT_EQ(r.Lines.size(), 4u + 3 + 2 + 21);
    EXPECT_EQ(r.Lines[5].substr(0, 33), "Totals for ALL" + std::string(15, ' ') + "0.00");
}

TEST_F(PayReportTest, PagesBreakAfter75CountedLinesAndTheSummaryTakesANewPageFrom38) {
    std::vector<Payroll::PayrollRec> many;
    for (int k = 0; k < 80; ++k) many.push_back(PayEntry(8, Day(2026, 12, 1 + k % 28), 1000 + k, false));
    WriteEntries(many);
    PayrollReport r = Report(1, Day(2026, 12, 1), Day(2026, 12, 31));
    // 4 heading lines and 72 entries make 76 counted lines: the 73rd entry is on page 2.
    ASSERT_EQ(r.Lines[76], "<Page>");
    EXPECT_EQ(r.Lines[77].substr(97), "  Page 2");
    EXPECT_EQ(r.Lines[78], " ");
    EXPECT_EQ(r.Lines[79], Heading);
    EXPECT_EQ(r.Lines[81].substr(0, 10), "12/17/2026");   // entry 73 (k = 72): day 1 + 16
    EXPECT_EQ(r.Lines[89], Doubles);   // after the last 8 entries
    // Page 2 then counts 4 + 8 + 3 = 15 lines: the summary follows on it.
    EXPECT_EQ(r.Lines[92], " ");
    EXPECT_EQ(r.Lines[93], " ");
    EXPECT_EQ(r.Lines[94], "<Summary>");

    many.resize(34);   // 4 + 34 + 3 = 41 counted lines: the summary starts a page of its own
    WriteEntries(many);
    r = Report(1, Day(2026, 12, 1), Day(2026, 12, 31));
    ASSERT_EQ(r.Lines[41], "<Page>");
    EXPECT_EQ(r.Lines[42].substr(97), "  Page 2");
    EXPECT_EQ(r.Lines[43], " ");
    EXPECT_EQ(r.Lines[44], "<Summary>");
    EXPECT_EQ(r.PageNumber, 2);
}

TEST_F(PayReportTest, LargeAmountsKeepTheirDigitsAndFutaIsRoundedPerEntry) {
    // 25 cents at 2 % is half a cent: to the even 0, three times; the sum would give 2.
    common::SysRec.tax_record.futa_percent = 20000;
    WriteEntries({PayEntry(8, Day(2026, 12, 1), 25, false), PayEntry(8, Day(2026, 12, 1), 25, false),
                  PayEntry(8, Day(2026, 12, 1), 75, false), PayEntry(7, Day(2026, 12, 2), 123456789, false)});
    PayrollReport r = Report(-1, Day(2026, 12, 1), Day(2026, 12, 2));
    EXPECT_EQ(r.Report.FutaToPay, 0 + 0 + 2 + 2469136);
    const int smith = Find(r.Lines, "12/02/2026 SMITH, JOE");
    ASSERT_GE(smith, 0);
    EXPECT_EQ(r.Lines[static_cast<size_t>(smith)].substr(24, 10), "1234567.89");
}

// An entry's and a total's line are written straight from the amounts: each the same line as
// the fourteen texts of CentsText joined, at every width (short and long texts, negative
// amounts, zero, an amount wider than its column, the largest amounts).
TEST_F(PayReportTest, AmountLinesAreTheLinesOfTheirJoinedTexts) {
    struct Case {
        std::string First, Second;
        std::array<int64_t, 12> Amounts;
    };
    const std::vector<Case> cases = {
        {"12/01/2026", "SMITH, JOE", {100000, 6200, 1450, 9235, 0, 0, 0, 0, 500, 200, 300, 80000}},
        {"Totals for", "ALL", {-1, -99, -100, -12345, 5, 99, 100, 1, -5, 0, 0, -123456789}},
        {"", "", {}},
        {"a date longer than its column", "A NAME LONGER THAN TWELVE",
         {123456789012, 99999999, 100000000, 9999999, 10000000, 999999, 1000000, 99999999, 100000000, 99999999,
          100000000, 999999999}},
        {"Totals for", "OLDHAND, ROY",
         {INT64_MAX, INT64_MIN, INT64_MIN + 1, 7, -7, 70, -70, 700, -700, 7000, -7000, 70000}},
        // Negative amounts that just fit their fields, and then one a digit too wide.
        {"12/02/2026", "EDGE",
         {-9999999, -999999, -999999, -999999, -99999, -999999, -99999, -999999, -999999, -999999, -999999, -9999999}},
        {"12/03/2026", "EDGE",
         {-9999999, -999999, -999999, -999999, -99999, -999999, -100000, -999999, -999999, -999999, -999999, -9999999}},
    };
    for (const Case& c : cases) {
        std::array<std::string, 14> fields{c.First, c.Second.substr(0, 12)};
        for (size_t k = 0; k < 12; ++k) fields[k + 2] = common::CentsText(c.Amounts[k]);
        EXPECT_EQ(PayAmountsLine(c.First, c.Second, c.Amounts), PayReportLine(fields)) << c.First << " " << c.Second;
    }
}

// Prints the text of each page as (text, size, bold).
struct PrintedRun {
    std::string Text;
    double Size;
    bool Bold;
    double Y;
};
std::vector<std::vector<PrintedRun>> Pages(const print::Document& doc) {
    std::vector<std::vector<PrintedRun>> pages;
    for (const print::Page& p : doc.Pages) {
        pages.emplace_back();
        for (const print::Item& item : p.Items)
            if (const auto* t = std::get_if<print::Text>(&item); t && !t->Value.empty())
                pages.back().push_back({t->Value, t->Font->Size, t->Font->Bold, t->Y});
    }
    return pages;
}

TEST_F(PayReportTest, TheWindowBuildsOnceShowsAndPrintsWithoutTheMarkers) {
    std::vector<Payroll::PayrollRec> many;
    for (int k = 0; k < 80; ++k) many.push_back(PayEntry(8, Day(2026, 12, 1), 1000, false));
    WriteEntries(many);
    frmPayReport f;
    f.EmpIndex = 1;
    f.StartDate = "12/1/2026";
    f.StopDate = "12/31/26";
    ui_.ExpectModal<frmPayReport>("frmPayReport", [](frmPayReport& w) {
        EXPECT_EQ(w.Caption, "Payroll Report: 12/01/2026-12/31/2026 DOE, ANN");
        EXPECT_TRUE(w.Built());
        EXPECT_EQ(w.cmdClose.Caption, "Close");
        EXPECT_FALSE(w.ProgressBar1.Visible);
        const int lines = w.List1.ListCount();
        EXPECT_EQ(w.List1.List(76), "<Page>");
        w.Form_Activate();   // as after a dialog of the pop-up menu
        EXPECT_EQ(w.List1.ListCount(), lines);
        User::Key(w, ui::vbKeyF10, ui::vbCtrlMask);
    });
    f.Show(ui::vbModal);
    EXPECT_FALSE(f.Visible());
    f.Unload();
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const std::vector<std::vector<PrintedRun>> pages = Pages(printers_.Printed[0]);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_FALSE(pages[0].empty());
    EXPECT_EQ(pages[0][0].Text.substr(0, 18), "GARCIA AUTO REPAIR");
    EXPECT_GT(pages[0][0].Y, pages[1][0].Y);   // a blank line first on the first page only
    EXPECT_EQ(pages[0].size(), 76u);   // the lines before the "<Page>" marker
    for (const PrintedRun& run : pages[1]) {
        EXPECT_NE(run.Text, "<Summary>");
        EXPECT_NE(run.Text, "<Page>");
    }
    const auto summary = std::find_if(pages[1].begin(), pages[1].end(),
                                      [](const PrintedRun& run) { return run.Text.rfind("Total GROSS", 0) == 0; });
    ASSERT_NE(summary, pages[1].end());
    EXPECT_EQ(summary->Size, 10);
    EXPECT_EQ(pages[1][0].Size, 8);
    EXPECT_TRUE(pages[1][0].Bold);
}

TEST_F(PayReportTest, PrintingFromTheDialogBuildsUnseenAndCancelStopsTheBuild) {
    // Print: loaded, never shown, built and printed whole.
    {
        frmPayReport f;
        f.EmpIndex = -1;
        f.StartDate = "12/01/2026";
        f.StopDate = "12/15/2026";
        f.SummaryOnly = false;
        f.Load();
        f.Form_Activate();
        f.cmdPrint_Click();
        EXPECT_EQ(f.Caption, "Payroll Report: 12/01/2026-12/15/2026 All");
        f.Unload();
    }
    ASSERT_EQ(printers_.Printed.size(), 1u);
    // Cancel while the first employee is read: that employee's block is ended, then
    // nothing more, no summary.
    frmPayReport f;
    f.EmpIndex = -1;
    f.StartDate = "12/01/2026";
    f.StopDate = "12/15/2026";
    ui::Form clerk("frmClerk");
    ui::Timer watch(&clerk, "tmrWatch");
    watch.SetInterval(1);
    watch.Tick = [&] { User::Click(f.cmdClose); };
    clerk.Load();
    watch.NextDue = ui_.Now();   // due at the build's first serving of the event queue
    f.Show(ui::vbModal);         // hidden by the Cancel before a script would run
    EXPECT_FALSE(f.Built());
    EXPECT_TRUE(f.Report().Cancelled);
    EXPECT_EQ(f.List1.ListCount(), 4 + 2 + 3);
    EXPECT_EQ(f.List1.List(8), " ");
    f.Unload();
    clerk.Unload();
}

} // namespace
} // namespace payroll::test
