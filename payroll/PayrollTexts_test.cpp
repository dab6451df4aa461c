// payroll/PayrollTexts_test.cpp -- the texts of the payroll report, the W-2 statements and
// the W-3 of a fixed shop, against the texts they had before their reads were made whole:
// every line, every statement field and every total, byte for byte.
#include <sstream>

#include "common/Database.h"
#include "payroll/PayrollReport.h"
#include "payroll/PayrollTestFixture.h"
#include "payroll/W2Statements.h"
#include "payroll/W3Statement.h"
#include "platform/basic/Format.h"
#include "stores/Payroll.h"
#include "testing/KeptTexts.h"

namespace payroll::test {
namespace {

// Six employees over two tax years: weekly pay with every kind of bracket row, a 401K
// year, a pay too large for the W-2's boxes, a terminated employee, deleted and undated
// entries, an entry of an employee not on file, and history rows: one per payroll for
// some, two for one date, one without a payroll.
class PayrollTextsTest : public PayrollWindowTest {
protected:
    void SetUp() override {
        // The base SetUp clears SysRec, so the company's fields and rates can only be filled in
        // after it.
        PayrollWindowTest::SetUp();
        common::SysRec.company_name = "GARCIA AUTO REPAIR";
        common::SysRec.company_address = "100 MAIN ST";
        common::SysRec.company_city = "DAYTON";
        common::SysRec.company_state = "OH ";
        common::SysRec.company_zip = "45402";
        common::SysRec.fed_id_number = "31-1234567";
        common::SysRec.state_id_number = "OH-998877";
        common::TaxRecord& t = common::SysRec.tax_record;
        // The rates are in millionths: 62000 is 6.2%, as the entries below work out FICA as gross
        // * 62 / 1000. Likewise 14500 is 1.45%, 6000 is 0.6% and 27000 is 2.7%.
        t.fica_percent = 62000;
        t.medicare_percent = 14500;
        t.futa_percent = 6000;
        t.suta_percent = 27000;
        t.sit_percent = 21000;
        t.local_percent = 10000;
        t.federal_allowance[1] = 5000;
        std::vector<common::EmployeeRec> staff;
        const char* names[] = {"SMITH, JOE", "DOE, ANN MARIE", "LEE, KIM", "OLDHAND, ROY", "BIGWIG, MAX", "NGUYEN, BAO"};
        for (int k = 0; k < 6; ++k) {
            // Numbers run from 10 to 15 and the table keeps this order, so table index 1, used for
            // the single-employee reports, is DOE with number 11.
            common::EmployeeRec e = Emp(10 + k, names[k], k == 3 ? Day(2026, 3, 31) : -1);
            e.PayInfo.Wage = 1500 + 250 * k;
            e.PayInfo.WagePeriod = 1;
            staff.push_back(e);
        }
        WriteEmployees(staff);
        common::LoadEmployees();

        common::CreateDeliveredDatabase(Path("Quorlix.mdb"));
        common::OpenDatabase();
        // Without the database the additional amounts would all be 0 and every text would differ,
        // so the set-up stops here instead.
        ASSERT_TRUE(common::DbPresent);
        std::string file;
        // The file offset of each employee's latest entry, -1 while there is none; it becomes
        // PrevOffset of that employee's next entry.
        int32_t prev[6] = {-1, -1, -1, -1, -1, -1};
        auto add = [&](Payroll::PayrollRec r) {
            file += Payroll::EncodePayroll(r);
        };
        for (int year : {2025, 2026}) {
            for (int week = 0; week < 12; ++week) {
                // The 2025 paydays run weekly from January 3 to March 21. In 2026 every fourth
                // week adds a 30-day gap: week 3 is January 24, week 4 is 28 + 30 days after
                // January 3, March 2, and week 11 is May 20. The 2026 payrolls so reach into a
                // second quarter.
                const int32_t day = Day(year, 1, 3) + 7 * week + (year == 2026 ? 30 * (week / 4) : 0);
                for (int k = 0; k < 6; ++k) {
                    // Employee 13 has a last payroll in week 6, March 16, 2026, before the
                    // termination date of March 31.
                    if (k == 3 && year == 2026 && week > 6) continue;   // terminated
                    Payroll::PayrollRec r;
                    r.PayrollDate = day;
                    r.EmpNumber = 10 + k;
                    r.Hours = 4000 + 25 * week;
                    // BIGWIG earns 300000000 cents a week, so twelve weeks come to 3600000066,
                    // past what 32 bits hold; the sums must be 64-bit to show it. The others stay
                    // between 60000 and 69732 cents.
                    r.GrossPay = k == 4 ? 300000000 + week : 60000 + 1733 * k + 97 * week;
                    r.PayPeriod = 1;
                    // The product is widened first, since 300000000 * 62 does not fit 32 bits.
                    // FICA and Medicare round to the nearest cent, while FUTA and SUTA drop the
                    // fraction: a gross of 60097 gives FICA 3726 (3726.014) but SUTA 1622
                    // (1622.619).
                    r.FICA = static_cast<int32_t>((int64_t{r.GrossPay} * 62 + 500) / 1000);
                    r.Medicare = static_cast<int32_t>((int64_t{r.GrossPay} * 145 + 5000) / 10000);
                    r.FUTA = static_cast<int32_t>(int64_t{r.GrossPay} * 6 / 1000);
                    r.SUTA = static_cast<int32_t>(int64_t{r.GrossPay} * 27 / 1000);
                    r.StateIncomeTax = 150 * k;
                    r.LocalIncomeTax = 75 + week;
                    // Every entry carries its own copy of the tax record, so the 401K flag below
                    // changes LEE's 2026 entries alone and leaves 2025 as it was.
                    r.TaxInfo = common::SysRec.tax_record;
                    r.TaxInfo.savings_is_401K = k == 2 && year == 2026 ? 1 : 0;
                    r.PayInfo = staff[static_cast<size_t>(k)].PayInfo;
                    r.PayInfo.NumExemptions = static_cast<uint8_t>(k % 3);
                    r.PayInfo.Insurance = 1200 + 10 * k;
                    r.PayInfo.Uniform = k % 2 ? 450 : 0;
                    r.PayInfo.Savings = k == 2 ? 2500 : (k == 5 ? 1000 : 0);
                    // The first value of a row is its type and equals its slot. Employees with an
                    // even k leave slot 2 as it was constructed, so both a filled and an unfilled
                    // third row occur.
                    r.PayTabRow[0] = {0, 1, 0, 5000, 99999999, 120000 + 1000 * k, 500};
                    r.PayTabRow[1] = {1, 1, 0, 0, 99999999, 35000, 0};
                    if (k % 2) r.PayTabRow[2] = {2, 1, 0, 0, 99999999, 15000, 100};
                    r.PrevOffset = prev[k];
                    // The offset is taken before the entry is appended, so it points at the
                    // entry's first byte. Moved below add, it would point at the following entry.
                    prev[k] = static_cast<int32_t>(file.size());
                    add(r);
                    const std::string date = basic::Format(common::DateFromFile(day), "mm/dd/yyyy");
                    // DOE and NGUYEN get a row for every payroll, SMITH for weeks 0, 3, 6 and 9,
                    // and the rest none. The date text must be written just as the report looks it
                    // up, because employee number and text together are the key.
                    if (k == 1 || k == 5 || (k == 0 && week % 3 == 0)) {
                        ASSERT_TRUE(Payroll::StorePayrollExtras(10 + k, date, 500 + week, 100 * k, k == 5 ? 25 : 0));
                    }
                }
                // Once in each year three odd entries follow the regular ones of week 5. They stay
                // out of the prev chains, and their gross amounts are unlike any regular one, so a
                // total that took one in by mistake would be easy to trace.
                if (week == 5) {
                    Payroll::PayrollRec dead;
                    dead.PayrollDate = dead.EmpNumber = dead.PrevOffset = -1;
                    dead.GrossPay = 777777;
                    add(dead);
                    // This entry has a valid date within the year; only its number, 99, is missing
                    // from the employee file.
                    Payroll::PayrollRec stranger;
                    stranger.PayrollDate = day;
                    stranger.EmpNumber = 99;
                    stranger.GrossPay = 55555;
                    add(stranger);
                    Payroll::PayrollRec undated;
                    undated.PayrollDate = -1;
                    undated.EmpNumber = 11;
                    undated.GrossPay = 44444;
                    add(undated);
                }
            }
        }
        // A second row for one of DOE's dates (the first counts) and a row with no payroll.
        const std::string doeDate = basic::Format(common::DateFromFile(Day(2026, 1, 3)), "mm/dd/yyyy");
        // The loop has already stored 500 federal and 100 state for DOE on this date. AddNew puts
        // a second row beside it, and if the later row won, 999.00 would show up in the report.
        data::Recordset& rs = common::de2().Run("EmpPRHist");
        rs.AddNew();
        rs["EmployeeNumber"] = data::Value(11);
        rs["PayrollDate"] = data::Value(doeDate);
        rs["AdditionalFederal"] = data::Value(99900);
        rs.Update();
        rs.Close();
        // LEE has no other row and no payroll falls on July 4, so 1234.00 must not appear in any
        // text.
        ASSERT_TRUE(Payroll::StorePayrollExtras(12, "07/04/2026", 123400, 0, 0));
        WriteBytes(Payroll::PayrollFileName, file);
    }

    std::string ReportText(int32_t empIndex, int32_t from, int32_t to, bool summaryOnly) const {
        const PayrollReport r = BuiltReport(empIndex, from, to, summaryOnly);
        std::string text;
        for (const std::string& line : r.Lines) text += line + "\n";
        return text;
    }
    // Lists who was printed, which amounts were too wide and then every field of every statement,
    // so a change in any of them shows as a differing line.
    static std::string W2Text(int year, bool firstOnTop, int nameFormat, bool savings401K, int formYear = 0) {
        W2Build b;
        for (const common::EmployeeRec& e : common::EmployeeTable) b.EmpNumbers.push_back(e.EmpNumber);
        // Number 99 is asked for although the employee table lacks it; the payroll file does hold
        // entries under that number.
        b.EmpNumbers.push_back(99);
        b.FirstOnTop = firstOnTop;
        b.Range = TaxYearRangeOf(year);
        // A formYear of 0 means the form of the tax year itself. Passing 2002 with year 2026 puts
        // 2026 figures on the older form, since Range still comes from year.
        b.Inputs = {formYear ? formYear : year, nameFormat, savings401K};
        b.CompanyState = "OH ";
        b.Run();
        std::string text = "printed:";
        for (int32_t n : b.Printed) text += " " + std::to_string(n);
        text += "\ntoo wide:";
        for (const std::string& w : b.TooWide) text += " [" + w + "]";
        text += "\n";
        for (b.Statements.MoveFirst(); !b.Statements.IsEOF(); b.Statements.MoveNext()) {
            // One row of Statements holds two statements, its fields prefixed A_ and B_. A null
            // field is written as <null> to keep it apart from an empty text.
            for (const char* half : {"A_", "B_"})
                for (const char* field : W2FieldNames) {
                    const std::string name = std::string(half) + field;
                    text += name + "=" + (b.Statements[name].IsNull() ? "<null>" : b.Statements[name].Text()) + "\n";
                }
            text += "--\n";
        }
        return text;
    }
    static std::string W3Text(int year) {
        const W3Totals w = SumW3Totals(TaxYearRangeOf(year), "OH ");
        std::ostringstream out;
        out << "count " << w.Count << " gross " << w.Sums.GrossTotal << " fica " << w.Sums.FicaTotal << " medicare "
            << w.Sums.MedicareTotal << " withheld " << w.Sums.WithholdingTotal[0] << " " << w.Sums.WithholdingTotal[1]
            << " " << w.Sums.WithholdingTotal[2] << " 401K " << w.Sums.Savings401KTotal << "\n";
        return out.str();
    }
    // The headings, the order of the sections and their arguments are all part of the kept text;
    // changing one means the kept file must change with it.
    std::string AllTexts() const {
        std::string text;
        const int32_t first = Day(2026, 1, 1), last = Day(2026, 12, 31);
        text += "== report, everyone, 2026\n" + ReportText(-1, first, last, false);
        text += "== report summary, everyone, 2026\n" + ReportText(-1, first, last, true);
        text += "== report, DOE, both years\n" + ReportText(1, Day(2025, 1, 1), last, false);
        text += "== report summary, DOE, 2026\n" + ReportText(1, first, last, true);
        // January 10, 2026 is the payday of week 1, so first and last day of the range are the
        // same and both count.
        text += "== report, one day\n" + ReportText(-1, Day(2026, 1, 10), Day(2026, 1, 10), false);
        // No payroll is dated 2027, nor 2024 for the W-2 below; these sections keep the texts of
        // an empty range.
        text += "== report, no payroll\n" + ReportText(-1, Day(2027, 1, 1), Day(2027, 1, 31), false);
        text += "== W-2 2026\n" + W2Text(2026, true, 0, true);
        text += "== W-2 2025, bottom first, first last\n" + W2Text(2025, false, 2, false);
        text += "== W-2 2026 on the form before 2003\n" + W2Text(2026, true, 1, false, 2002);
        text += "== W-2 2024, no payroll\n" + W2Text(2024, true, 1, false);
        text += "== W-3 2026\n" + W3Text(2026) + "== W-3 2025\n" + W3Text(2025);
        return text;
    }
};

// One comparison covers all sections, so the shop is built once and every text comes from the same
// files.
TEST_F(PayrollTextsTest, TheReportsAndTheW2ShowWhatTheyShowedBefore) {
    testsupport::ExpectKeptTexts(AllTexts(), std::string(PAYROLL_TESTDATA) + "/fixed_shop_texts.txt");
}

} // namespace
} // namespace payroll::test
