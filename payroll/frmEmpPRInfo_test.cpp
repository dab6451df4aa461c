// payroll/frmEmpPRInfo_test.cpp -- the pay set-up window, driven by a scripted operator.
#include "payroll/frmEmpPRInfo.h"
#include "payroll/frmEmpPRHist.h"

#include "payroll/PayrollTestFixture.h"
#include "platform/data/Recordset.h"
#include "common/MainWindowLink.h"

namespace payroll::test {
namespace {

using ui::User;

// Drives the pay set-up window through scripted picks, typing and keys, then checks what reached
// the employee file and the database. SetUp writes two employees, and Run shows the window modally
// with a script that has to close it. Stored results are read after Run returns, so they show what
// was really written and not what the controls still hold. The database is absent unless a test
// creates it, which leaves the additional withholding boxes disabled.
class EmpPRInfoTest : public PayrollWindowTest {
protected:
    void SetUp() override {
        PayrollWindowTest::SetUp();
        // The 606 is the record's LastPayrollOffset. The window does not show it, so a save has to
        // hand it back unchanged.
        common::EmployeeRec joe = Emp(7, "SMITH, JOE", -1, 606);
        joe.PayInfo.Wage = 1850;
        joe.PayInfo.WagePeriod = 1;
        joe.PayInfo.Commission = 25000;
        // Neither this field nor PayReserved1 has a control on the window. Their odd values show
        // whether a save rewrites the whole record from the controls or changes just the edited
        // fields.
        joe.PayInfo.NumExemptions = 4;
        joe.PayInfo.PayReserved1 = 77;
        joe.PayInfo.CommissionOnAmount = 0;
        WriteEmployees({joe, Emp(8, "DOE, ANN")});
    }
    void Run(std::function<void(frmEmpPRInfo&)> script) {
        // The script is queued before Show, because a modal Show does not return until the script
        // has closed the window.
        ui_.ExpectModal<frmEmpPRInfo>("frmEmpPRInfo", script);
        f.Show(ui::vbModal);
        f.Unload();
    }
    // The test framework builds a new fixture for each test, so no window state carries over from
    // one to the next.
    frmEmpPRInfo f;
};

TEST_F(EmpPRInfoTest, ShowsTheStoredFiguresAndOpensOnNone) {
    Run([](frmEmpPRInfo& w) {
        EXPECT_EQ(w.EmpList.Text(), " None");
        EXPECT_EQ(w.Wage.Text(), "");
        EXPECT_EQ(w.WagePeriod.ListIndex(), -1);
        EXPECT_EQ(w.OvertimeExempt.ListIndex(), -1);
        EXPECT_EQ(w.PrintSSN.Text(), "No");
        EXPECT_FALSE(w.cmdSave.Enabled);
        EXPECT_EQ(w.cmdCancel.Caption, "Close");
        EXPECT_FALSE(w.AddlFed.Enabled);   // no database
        ASSERT_EQ(w.WagePeriod.ListCount(), 9);
        // Periods are stored as positions in this list: the 1 stored for SMITH shows as Weekly
        // further down. Reordering the entries would change the meaning of records already on
        // file.
        EXPECT_EQ(w.WagePeriod.List(3), "SemiMonthly");
        User::Pick(w.EmpList, Entry(w.EmpList, "SMITH"));
        EXPECT_EQ(w.Wage.Text(), "18.50");
        EXPECT_EQ(w.WagePeriod.Text(), "Weekly");
        EXPECT_EQ(w.Commission.Text(), "2.5000");
        EXPECT_EQ(w.EmpCityStateZip.Text(), "DAYTON, OH 45402");
        EXPECT_EQ(w.SocSecNum.Text(), "123-45-6789");
        // Enter: from AddlLocal back to Wage, from Uniform to the list.
        User::Focus(w.Uniform);
        User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.ActiveControl(), &w.EmpList);
        User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(w.ActiveControl(), &w.Wage);
        User::Key(w, ui::vbKeyEscape);
    });
}

TEST_F(EmpPRInfoTest, TypedAmountsAreStoredInCentsAndTheRestOfTheRecordStays) {
    Run([this](frmEmpPRInfo& w) {
        User::Pick(w.EmpList, Entry(w.EmpList, "SMITH"));
        User::Retype(w.Wage, "18.505");        // 1850.5 cents: half to even
        User::Retype(w.Salary, "1,234.5");     // thousands comma
        User::Retype(w.Commission, "2.55555"); // 25555.5: half to even
        User::Retype(w.Insurance, "abc");      // no number: 0
        User::Retype(w.Savings, "12.345");     // 1234.5
        // Reading stops at the first character that is no part of the number, so 7.25 is kept and
        // stored as 725, whereas "abc" has no leading number and gives 0.
        User::Retype(w.Uniform, "7.25xyz");
        User::Pick(w.SalaryPeriod, 2);
        User::Pick(w.OvertimeExempt, 1);
        EXPECT_TRUE(w.cmdSave.Enabled);
        EXPECT_EQ(w.cmdCancel.Caption, "Cancel");
        // Another employee: No keeps the edits.
        ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
        // The refused pick leaves SMITH as the current employee, so the F10 below must save to his
        // record and not to DOE's.
        User::Pick(w.EmpList, Entry(w.EmpList, "DOE"));
        EXPECT_EQ(ui_.Messages().back().Title, "frmEmpPRInfo");
        EXPECT_EQ(w.Salary.Text(), "1,234.5");
        User::Key(w, ui::vbKeyF10);
        EXPECT_FALSE(w.cmdSave.Enabled);
        EXPECT_EQ(w.cmdCancel.Caption, "Close");
        User::Click(w.cmdCancel);
    });
    // SMITH was written first, so he is record 0.
    const common::EmployeeRec e = OnFile().at(0);
    EXPECT_EQ(e.PayInfo.Wage, 1850);
    EXPECT_EQ(e.PayInfo.Salary, 123450);
    // Halves go to the even neighbour: 25555.5 rises to 25556, while 1850.5 and 1234.5 fall to
    // 1850 and 1234. Rounding halves up would give 1851 and 1235 for those two.
    EXPECT_EQ(e.PayInfo.Commission, 25556);
    EXPECT_EQ(e.PayInfo.Insurance, 0);
    EXPECT_EQ(e.PayInfo.Savings, 1234);
    EXPECT_EQ(e.PayInfo.Uniform, 725);
    EXPECT_EQ(e.PayInfo.SalaryPeriod, 2);
    // The wage period was not touched, so it must survive a save that changes the salary period
    // beside it.
    EXPECT_EQ(e.PayInfo.WagePeriod, 1);
    EXPECT_EQ(e.PayInfo.OvertimeExempt, 1);
    EXPECT_EQ(e.PayInfo.NumExemptions, 4);
    EXPECT_EQ(e.PayInfo.PayReserved1, 77);
    EXPECT_EQ(e.LastPayrollOffset, 606);
}

TEST_F(EmpPRInfoTest, AmountsBeyond32BitsAndNoEmployeeAreRefused) {
    // The whole file is compared byte for byte at the end, so a partial write by a refused save
    // would show as well.
    const std::string before = ReadBytes(common::EmployeeFileName);
    Run([this](frmEmpPRInfo& w) {
        ui_.ExpectMsgBox("No employee selected.", ui::vbOK);
        // The window opens on " None", so a save at this point has no record to go to.
        User::Key(w, ui::vbKeyF6);
        User::Pick(w.EmpList, Entry(w.EmpList, "SMITH"));
        // This is 99,999,999,999 cents, far above the 2,147,483,647 that a signed 32-bit field can
        // hold.
        User::Retype(w.Salary, "999999999.99");
        ui_.ExpectMsgBox("The amount of \"Salary ($/period)\" is too large to be stored.", ui::vbOK);
        User::Click(w.cmdSave);
        EXPECT_EQ(w.ActiveControl(), &w.Salary);
        // PR Hist.: SMITH has no payroll yet.
        ui_.ExpectModal("frmEmpPRHist", [](ui::Form& h) {
            EXPECT_EQ(dynamic_cast<frmEmpPRHist&>(h).MsgLabel.Caption, "No payroll records found.");
            User::Key(h, ui::vbKeyEscape);
        });
        // The history opens although an edit is pending. The discard question comes when the
        // window itself is left, and it comes because the refused save kept the edit.
        User::Click(w.cmdPayroll);
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        User::Key(w, ui::vbKeyEscape);
    });
    EXPECT_EQ(ReadBytes(common::EmployeeFileName), before);
}

TEST_F(EmpPRInfoTest, WithTheDatabaseTheExtrasGetTheirRow) {
    // The database file has to exist before OpenDatabase, and both must come before the window
    // loads, since the boxes are enabled according to DbPresent.
    common::CreateDeliveredDatabase(Path("Quorlix.mdb"));
    common::OpenDatabase();
    ASSERT_TRUE(common::DbPresent);
    Run([](frmEmpPRInfo& w) {
        EXPECT_TRUE(w.AddlFed.Enabled);
        User::Pick(w.EmpList, Entry(w.EmpList, "DOE"));
        User::Retype(w.AddlFed, "10");
        User::Retype(w.AddlState, "2.5");
        User::Retype(w.AddlLocal, "0.125");   // 12.5 cents: 12
        User::Pick(w.PrintSSN, 1);
        User::Click(w.cmdSave);
        User::Click(w.cmdCancel);
    });
    data::Recordset& rs = common::de2().Run("EmpPRInfo");
    // The row is keyed by the employee number, 8 for DOE, and not by her position in the file,
    // which is 1.
    rs.SetFilter(data::Criteria("EmployeeNumber", "=", data::Value(8)));
    // Stops the test here if no row was written, because the field reads below need a current row.
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs["AdditionalFederal"].Long(), 1000);
    EXPECT_EQ(rs["AdditionalState"].Long(), 250);
    EXPECT_EQ(rs["AdditionalLocal"].Long(), 12);
    EXPECT_TRUE(rs["PrintSSN"].Bool());
    rs.Close();
}

TEST_F(EmpPRInfoTest, WithoutEmployeesTheWindowClosesItself) {
    // An empty file holds no employee records. No modal script is queued for this test, so Show
    // has to return by itself after the message.
    WriteBytes(common::EmployeeFileName, "");
    ui_.ExpectMsgBox("There are no employees!", ui::vbOK);
    f.Show(ui::vbModal);   // hides itself at once
    EXPECT_FALSE(f.Visible());
    f.Unload();
}

} // namespace
} // namespace payroll::test
