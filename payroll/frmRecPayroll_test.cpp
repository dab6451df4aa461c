// payroll/frmRecPayroll_test.cpp -- recording payrolls through a scripted operator, and the
// pay stub's printed text against figures worked by hand.
#include "payroll/frmRecPayroll.h"

#include "payroll/PayStub.h"
#include "payroll/PayrollTestFixture.h"
#include "platform/basic/Dates.h"
#include "platform/data/Recordset.h"
#include "platform/print/Document.h"

namespace payroll::test {
namespace {

using ui::User;

// Drives the payroll window with scripted keystrokes and picks, then checks the bytes left in the
// payroll and employee files and the text of the printed stub. SetUp writes a small tax setup and
// two employees, SMITH paid by the hour and DOE on salary, with figures simple enough to work by
// hand. Tests that need history write Earlier entries and point the employee's LastPayrollOffset
// at the newest before the window or the stub reads them. Run plays a script while the window is
// modal, and Entries, OnFile and StubGrid show what it left behind. One test calls the stub
// builder directly and another only its amount formatting.
class RecPayrollTest : public PayrollWindowTest {
protected:
    // The base SetUp runs first, then the shared SysRec is filled in afresh. Percentages are in
    // millionths, so 62000 is 6.2 % and 14500 is 1.45 %. Money is in cents: SMITH's Wage of 1000
    // is 10.00 an hour, and the allowance of 5000 takes 50.00 per exemption off weekly federal
    // wages. Period 1 is weekly throughout.
    void SetUp() override {
        PayrollWindowTest::SetUp();
        common::SysRec.company_name = "GARCIA AUTO REPAIR";
        common::SysRec.company_state = "OH ";
        common::TaxRecord& t = common::SysRec.tax_record;
        t = {};
        t.fica_percent = 62000;
        t.medicare_percent = 14500;
        t.federal_allowance[1] = 5000;
        // Weekly, single: 10 % of all federal taxable wages.
        WriteBytes(Payroll::PayTabFileName, Payroll::EncodePayTab({0, 1, 0, 0, 1000000, 100000, 0}));
        common::EmployeeRec smith = Emp(7, "SMITH, JOE");
        smith.PayInfo.Wage = 1000;
        smith.PayInfo.WagePeriod = 1;
        common::EmployeeRec doe = Emp(8, "DOE, ANN");
        doe.PayInfo.Salary = 50000;
        doe.PayInfo.SalaryPeriod = 1;
        doe.PayInfo.NumExemptions = 1;
        doe.PayInfo.Insurance = 1000;
        // The three NULs pad the number to 15 characters; the stub has to print it without them.
        doe.EmpPhone = std::string("937-555-0108") + std::string(3, '\0');
        employees_ = {smith, doe};
        WriteEmployees(employees_);
    }
    // An earlier entry of DOE's, recorded with the same constants.
    Payroll::PayrollRec Earlier(int32_t day, int32_t gross, int32_t prev) const {
        // FICA and the other computed deductions are not set, so the stub's year figures must be
        // worked out from the TaxInfo, PayInfo and PayTabRow stored here. For a gross of 30000
        // that gives FICA of 18.60 and withholding of (300.00 - 50.00) at 10 %, or 25.00. The tax
        // constants are those in SysRec at the time of the call, and employees_ must already be
        // filled.
        Payroll::PayrollRec r;
        r.PayrollDate = day;
        r.EmpNumber = 8;
        r.GrossPay = gross;
        r.PayPeriod = 1;
        r.TaxInfo = common::SysRec.tax_record;
        r.PayInfo = employees_[1].PayInfo;
        // With no insurance in earlier entries, the stub's year figure for it is just this
        // payroll's 10.00.
        r.PayInfo.Insurance = 0;
        r.PayTabRow[0] = {0, 1, 0, 0, 1000000, 100000, 0};
        r.PrevOffset = prev;
        return r;
    }
    // The script has to be registered before Show, because it plays while the modal call is
    // running. Checks on the files belong after Run, when the window has been closed and unloaded.
    void Run(std::function<void(frmRecPayroll&)> script) {
        ui_.ExpectModal<frmRecPayroll>("frmRecPayroll", script);
        f.Show(ui::vbModal);
        f.Unload();
    }
    std::vector<Payroll::PayrollRec> Entries() const {
        const std::string bytes = ReadBytes(Payroll::PayrollFileName);
        std::vector<Payroll::PayrollRec> v;
        // Entries are 303 bytes each with nothing between them, so entry n starts at byte 303 * n.
        // A tail shorter than one entry is not decoded.
        for (size_t k = 0; k + 303 <= bytes.size(); k += 303) v.push_back(Payroll::DecodePayroll(bytes.substr(k, 303)));
        return v;
    }
    // Exactly one printed document is expected, which also proves that answering No to the stub
    // question printed nothing. The early return keeps back() off an empty list.
    std::vector<std::string> StubGrid() const {
        EXPECT_EQ(printers_.Printed.size(), 1u);
        if (printers_.Printed.empty()) return {};
        return print::CharacterGrid(printers_.Printed.back().Pages.at(0));
    }
    std::vector<common::EmployeeRec> employees_;
    frmRecPayroll f;
};

TEST_F(RecPayrollTest, AnOperatorRecordsPayrollsForTwoEmployees) {
    // DOE has paid weeks already: the chain holds 06/01/2026, then 12/15/2025 (entered
    // late), then 11/01/2026 at its head.
    std::string earlier = Payroll::EncodePayroll(Earlier(Day(2026, 6, 1), 10000, -1)) +
                          Payroll::EncodePayroll(Earlier(Day(2025, 12, 15), 20000, 0)) +
                          Payroll::EncodePayroll(Earlier(Day(2026, 11, 1), 30000, 303));
    WriteBytes(Payroll::PayrollFileName, earlier);
    // The head of the chain is a byte offset: 606 is the third entry, which links to 303, which
    // links to 0, where -1 ends it. File order and chain order agree here, but date order does
    // not.
    employees_[1].LastPayrollOffset = 606;
    WriteEmployees(employees_);
    Run([this](frmRecPayroll& w) {
        EXPECT_EQ(w.EmpList.ListIndex(), 0);
        EXPECT_EQ(w.EmpList.List(0), " None");
        EXPECT_FALSE(w.cmdUpdate.Enabled);
        EXPECT_FALSE(w.cmdSave.Enabled);
        EXPECT_EQ(w.cmdCancel.Caption, "Close");
        EXPECT_TRUE(w.AdditionalFederal.Locked);   // no database
        // SMITH: 45 hours at 10.00 a week.
        User::Pick(w.EmpList, Entry(w.EmpList, "SMITH"));
        EXPECT_EQ(w.PayrollType.Text(), "Hourly");
        EXPECT_EQ(w.Period.Text(), "Weekly");
        EXPECT_EQ(w.HourlyRate.Text(), "10.00");
        EXPECT_EQ(w.Exemptions.Text(), "0 Exemptions, Single");
        EXPECT_EQ(w.cmdCancel.Caption, "Cancel");
        User::Focus(w.PayrollDate);
        // The asterisk becomes a full date as it is typed, before Enter moves the focus on.
        User::Type(w.PayrollDate, "*");
        EXPECT_EQ(w.PayrollDate.Text(), "12/24/2026");
        User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.ActiveControl(), &w.HoursWorked);
        User::Type(w.HoursWorked, "45");
        User::Key(w, ui::vbKeyReturn);   // leaving the box updates
        // Hours over 40 earn time and a half: 40 * 10.00 + 5 * 15.00 = 475.00. Medicare is 6.8875,
        // rounded to 6.89 in the net below.
        EXPECT_EQ(w.GrossPay.Text(), "475.00");
        EXPECT_EQ(w.FICADeduction.Text(), "29.45");
        EXPECT_EQ(w.FedWHDeduction.Text(), "47.50");
        EXPECT_EQ(w.NetPay.Text(), "391.16");   // 475.00 - 29.45 - 6.89 - 47.50
        // Choosing DOE asks; No keeps SMITH and the hours.
        ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
        User::Pick(w.EmpList, Entry(w.EmpList, "DOE"));
        EXPECT_EQ(w.EmpList.List(w.EmpList.ListIndex()).substr(0, 5), "SMITH");
        EXPECT_EQ(w.HoursWorked.Text(), "45");
        // Answers are queued before the key that raises the question, since the message box comes
        // up inside that call.
        ui_.ExpectMsgBox("Print Payroll Stub?", ui::vbNo);
        User::Key(w, ui::vbKeyF10);
        EXPECT_EQ(w.EmpList.ListIndex(), -1);
        EXPECT_FALSE(w.cmdSave.Enabled);
        EXPECT_EQ(w.GrossPay.Text(), "");
        EXPECT_EQ(w.cmdCancel.Caption, "Close");
        // DOE: the date typed and F10 at once, no box left: Save calculates first.
        User::Pick(w.EmpList, Entry(w.EmpList, "DOE"));
        EXPECT_EQ(w.PayrollType.Text(), "Salary");
        EXPECT_EQ(w.Salary.Text(), "500.00");
        User::Focus(w.PayrollDate);
        User::Type(w.PayrollDate, "12/24/2026");
        ui_.ExpectMsgBox("Print Payroll Stub?", ui::vbYes);
        User::Key(w, ui::vbKeyF10);
        User::Key(w, ui::vbKeyEscape);
    });
    const std::vector<Payroll::PayrollRec> entries = Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[3].EmpNumber, 7);
    EXPECT_EQ(entries[3].GrossPay, 47500);
    EXPECT_EQ(entries[3].Hours, 4500);
    EXPECT_EQ(entries[3].PayrollDate, Day(2026, 12, 24));
    // SMITH had no payroll before, so his link is -1. DOE's new entry links to her old head, 606.
    // Each employee's own record then moves to the new entry: 3 * 303 = 909 and 4 * 303 = 1212.
    EXPECT_EQ(entries[3].PrevOffset, -1);
    EXPECT_EQ(entries[3].PayTabRow[0], (Payroll::PayTabRec{0, 1, 0, 0, 1000000, 100000, 0}));
    EXPECT_EQ(entries[3].FICA, 2945);
    EXPECT_EQ(entries[4].EmpNumber, 8);
    EXPECT_EQ(entries[4].GrossPay, 50000);
    EXPECT_EQ(entries[4].PrevOffset, 606);
    EXPECT_EQ(entries[4].PayInfo.Insurance, 1000);
    EXPECT_EQ(OnFile()[0].LastPayrollOffset, 909);
    EXPECT_EQ(OnFile()[1].LastPayrollOffset, 1212);

    // DOE's stub: this payroll and 11/01/2026; the walk stops at 12/15/2025, so 06/01/2026
    // further down is not counted. 500.00 less 50.00 allowance at 10 %: 45.00 withheld.
    const std::vector<std::string> grid = StubGrid();
    // The expected text has 44 lines and the row after it is read too, so this keeps the indexing
    // below within the grid.
    ASSERT_GE(grid.size(), 46u);
    EXPECT_EQ(grid[3].substr(0, 18), "GARCIA AUTO REPAIR");
    ASSERT_FALSE(printers_.Printed.empty());
    EXPECT_TRUE(printers_.Printed.back().Title.starts_with("Payroll Stub DOE")) << printers_.Printed.back().Title;
    EXPECT_TRUE(printers_.Printed.back().Title.ends_with(" 12/24/2026")) << printers_.Printed.back().Title;
    EXPECT_EQ(grid[3].substr(grid[3].size() - 12), "Payroll Stub");
    const std::vector<std::string> expected = {
        " ", " ", " ", "", "12/24/2026", " ", std::string(52, '='),
        "Payroll date        : 12/24/2026",
        "Employee            : DOE, ANN",
        " ",
        "Address             : 12 ELM ST",
        "City, ST ZIP        : DAYTON, OH 45402",
        " ",
        "Phone               : 937-555-0108",
        "Marital Status      : Single",
        "Exemptions          : 1",
        "FICA Exempt         : No",
        " ",
        "Pay Period          : Weekly",
        "Pay is              : Salaried",
        "Salary ($/period)   : $    500.00",
        " ",
        "Overtime Exempt     : No",
        " ",
        "Hours               :       0.00",
        " ",
        "Taxable Gross Pay   : $    500.00 [YTD: $    800.00]",
        "FICA Deduction      : $     31.00 [YTD: $     49.60]",
        "Medicare Deduction  : $      7.25 [YTD: $     11.60]",
        "FUTA                : $      0.00 [YTD: $      0.00]",
        "SUTA                : $      0.00 [YTD: $      0.00]",
        "Federal Withholding : $     45.00 [YTD: $     70.00]",
        "State Withholding   : $      0.00 [YTD: $      0.00]",
        "Local Withholding   : $      0.00 [YTD: $      0.00]",
        " ",
        "Additional Federal  : $      0.00 [YTD: $      0.00]",
        "Additional State    : $      0.00 [YTD: $      0.00]",
        "Additional Local    : $      0.00 [YTD: $      0.00]",
        " ",
        "Insurance Deduction : $     10.00 [YTD: $     10.00]",
        "Uniform Deduction   : $      0.00 [YTD: $      0.00]",
        "Savings Deduction   : $      0.00 [YTD: $      0.00]",
        std::string(52, '='),
        // 500.00 - 31.00 - 7.25 - 45.00 - 10.00; 300.00 - 18.60 - 4.35 - 25.00
        "Net Payroll         : $    406.75 [YTD: $    658.80]",
    };
    for (size_t k = 0; k < expected.size(); ++k) {
        // Row 3 holds the company name at the left and "Payroll Stub" at the right; its two ends
        // were checked above, which leaves the gap between them free.
        if (k == 3) continue;
        // The grid trims trailing blanks, so a line of one blank reads empty.
        EXPECT_EQ(grid[k], expected[k] == " " ? "" : expected[k]) << "line " << k + 1;
    }
    EXPECT_EQ(grid[expected.size()], "");
}

// The refusals come in the order an operator would meet them: no date, an impossible date, no pay,
// hours that are not a number, and hours too large to store. Each leaves the window open with the
// entry still in progress, so the script carries on from the same state. The closing Escape is
// answered Yes, and neither the payroll file nor SMITH's chain may show a trace.
TEST_F(RecPayrollTest, BadInputIsRefusedAndWritesNothing) {
    Run([this](frmRecPayroll& w) {
        User::Pick(w.EmpList, Entry(w.EmpList, "SMITH"));
        ui_.ExpectMsgBox("Payroll date must be entered!", ui::vbOK);
        User::Click(w.cmdSave);
        EXPECT_EQ(ui_.Messages().back().Title, "Record Payroll");
        EXPECT_EQ(w.ActiveControl(), &w.PayrollDate);
        User::Type(w.PayrollDate, "13/13/2026");
        ui_.ExpectMsgBox("Payroll date is not valid!", ui::vbOK);
        User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.ActiveControl(), &w.PayrollDate);
        User::Retype(w.PayrollDate, "12/24/2026");
        // The date is good now, but with no hours an hourly employee's gross is zero, which a save
        // refuses.
        ui_.ExpectMsgBox("You have to pay them something!", ui::vbOK);
        User::Click(w.cmdSave);
        // A box that is not a number keeps the focus; Enter in it does nothing.
        User::Focus(w.HoursWorked);
        User::Retype(w.HoursWorked, "4o");
        User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.ActiveControl(), &w.HoursWorked);
        // Focus reports false because the hours box will not let go while its text is not a
        // number.
        EXPECT_FALSE(User::Focus(w.Salary));
        User::Retype(w.HoursWorked, "1,040");   // read whole, not as 1
        User::Click(w.cmdUpdate);
        EXPECT_EQ(w.CurrPayroll.Hours, 104000);
        // A figure too large for the record.
        User::Focus(w.HoursWorked);
        User::Retype(w.HoursWorked, "99999999999");
        ui_.ExpectMsgBox("An amount is too large for the payroll record.", ui::vbOK);
        User::Key(w, ui::vbKeyReturn);   // leaving the box updates
        // Still the 1,040 hours of the last good update, in hundredths: a refused update must not
        // leave the record half changed.
        EXPECT_EQ(w.CurrPayroll.Hours, 104000);
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        User::Key(w, ui::vbKeyEscape);
    });
    EXPECT_FALSE(Exists(Payroll::PayrollFileName));
    EXPECT_EQ(OnFile()[0].LastPayrollOffset, -1);
}

// Extras are taken in the order federal, state, local, each in full or not at all, against what is
// left of the net. From 50.00, the 60.00 does not fit and becomes 0, the 30.00 fits and leaves
// 20.00, and the 25.00 no longer fits. The array passed in is changed to what was really taken, so
// the caller must use it afterwards and not the amounts asked for.
TEST_F(RecPayrollTest, TheStubTakesTheExtrasWhileTheNetAllowsAndSumsTheYearsRows) {
    common::CreateDeliveredDatabase(Path("Quorlix.mdb"));
    common::OpenDatabase();
    ASSERT_TRUE(common::DbPresent);
    // The three amounts are federal, state and local in cents. Only rows of the stub's own year
    // count, so the year column shows 2.00 and 0.50 from the March row and nothing from this one.
    ASSERT_TRUE(Payroll::StorePayrollExtras(8, "12/31/2025", 100, 100, 100));   // last year
    ASSERT_TRUE(Payroll::StorePayrollExtras(8, "03/01/2026", 200, 50, 0));
    // One entry of 50.00 net (no taxes): 60.00, 30.00 and 25.00 of extras asked for.
    common::SysRec.tax_record = {};
    Payroll::PayrollRec r = Earlier(Day(2026, 12, 24), 5000, -1);
    r.TaxInfo = {};
    r.PayTabRow = {};
    WriteBytes(Payroll::PayrollFileName, Payroll::EncodePayroll(r));
    employees_[1].LastPayrollOffset = 0;
    WriteEmployees(employees_);
    // No window is opened in this test, so the employees are loaded by hand; index 1 is DOE, in
    // the order written.
    common::LoadEmployees();
    common::EmpExtrasTable[1].PrintSSN = true;
    std::array<int32_t, 3> additional{6000, 3000, 2500};
    const std::vector<std::string> lines = PayStubLines(1, 0, "12/24/2026", additional);
    EXPECT_EQ(additional, (std::array<int32_t, 3>{0, 3000, 0}));
    ASSERT_EQ(lines.size(), 45u);   // the longest form: the SSN line and a pay block of three
    EXPECT_EQ(lines[8], "SSN                 : 123-45-6789");
    // The 30.00 taken now has no stored row yet, so it appears in the current column but not in
    // the year's. That is also why the year's net comes to 47.50 while this payroll's is 20.00.
    EXPECT_EQ(lines[36], "Additional Federal  : $      0.00 [YTD: $      2.00]");
    EXPECT_EQ(lines[37], "Additional State    : $     30.00 [YTD: $      0.50]");
    EXPECT_EQ(lines[38], "Additional Local    : $      0.00 [YTD: $      0.00]");
    // 50.00 - 30.00 this time; the year: 50.00 less 2.50 of the year's rows.
    EXPECT_EQ(lines[44], "Net Payroll         : $     20.00 [YTD: $     47.50]");
}

// Amounts are cents, padded on the left to ten characters. 999,999.99 fills the width exactly; a
// larger figure runs to twelve and pushes the line out instead of losing digits. The minus sign
// sits against the first digit, inside the padding.
TEST(PayStubAmountTest, AmountsAreRightAlignedAndNeverCut) {
    EXPECT_EQ(StubAmount(7650), "     76.50");
    EXPECT_EQ(StubAmount(1234567), " 12,345.67");
    EXPECT_EQ(StubAmount(99999999), "999,999.99");
    EXPECT_EQ(StubAmount(123456789), "1,234,567.89");
    EXPECT_EQ(StubAmount(-500), "     -5.00");
}

} // namespace
} // namespace payroll::test
