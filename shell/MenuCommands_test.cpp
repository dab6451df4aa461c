// shell/MenuCommands_test.cpp -- the commands with logic of their own.
#include "platform/ui/User.h"
#include "shell/MenuCommands.h"
#include "settings/frmReOpen.h"
#include "receivables/frmDailySales2.h"
#include "common/Passwords.h"
#include "shell/StartUpTestSupport.h"
#include "common/SystemRecords.h"
#include "common/Employees.h"
#include "payroll/frmMechDetail.h"
#include "stores/StartValues.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

namespace shell::test {

using namespace common;
namespace {

// Each test starts with the program's own window links and replaces just the ones it wants to
// watch. Blank passwords let a command run straight to its target, so a password dialog appears
// only in a test that sets a slot of PasswordRec.
class MenuCommandsTest : public ShellEnvTest {
protected:
    void SetUp() override {
        ShellEnvTest::SetUp();
        PasswordRec = {};
        // The first 18 characters, "Quorlix: Test Shop", are what the test-site check compares.
        // The rest of the caption plays no part in it.
        main_.Caption = "Quorlix: Test Shop Inc. (/srv/shop/)";
    }
    void TearDown() override {
        // The program's one main window set them when it was made; later tests use it still.
        MenuWindows = saved_;
        ShellEnvTest::TearDown();
    }
    ui::Form main_{"frmMain"};
    // The exchange runs while the fixture is constructed, before SetUp: it keeps the links that
    // were in force and puts fresh ones in their place. TearDown needs this copy to undo whatever
    // a test assigned.
    const MenuWindowLink saved_ = std::exchange(MenuWindows, ProgramMenuWindows());
};

TEST_F(MenuCommandsTest, DailySalesOffersTheSecondVersionOnlyToTestSites) {
    std::vector<std::string> shown;
    MenuWindows.ShowDailySales2 = [&] { shown.push_back("second"); };
    // Registers one expected showing of the first report, so it is called once before each command
    // that should reach it. Hiding the form ends the modal Show and lets the command go on to
    // unload it.
    auto expectFirst = [&] {
        ui_.ExpectModal("frmDailySales", [&](ui::Form& f) {
            shown.push_back("first");
            f.Hide();
        });
    };
    ui_.ExpectMsgBox("Run new version of Daily Sales Report?", ui::vbYes);
    mnuReportsDailySales_Click(main_);
    EXPECT_EQ(ui_.Messages().back().Title, "Test version available");
    ui_.ExpectMsgBox("Run new version of Daily Sales Report?", ui::vbNo);
    expectFirst();
    mnuReportsDailySales_Click(main_);
    // The first 18 characters are now "Quorlix: Test Sho ", with a blank where the "p" stood. No
    // question is registered here, because the command must go straight to the first report.
    main_.Caption = "Quorlix: Test Sho (/srv/)"; // nine characters must match
    expectFirst();
    mnuReportsDailySales_Click(main_);
    EXPECT_EQ(shown, (std::vector<std::string>{"second", "first", "first"}));
    // The report window is unloaded once it has hidden itself.
    for (ui::Form* f : ui::Forms()) EXPECT_NE(f->Name, "frmDailySales");
}

TEST_F(MenuCommandsTest, ReportLoopViewsAndPrintsUntilCancel) {
    std::vector<ReportRequest> passes(3);
    passes[0].ViewRequested = true;
    passes[0].StartDate = "01/01/2026";
    passes[1].PrintRequested = true;
    passes[1].EmpIndex = 7;
    passes[2].Cancelled = true;
    int opened = 0;
    std::vector<std::string> runs;
    MenuWindows.PayrollReports.OpenDialog = [&](bool payroll) {
        ++opened;
        EXPECT_TRUE(payroll);
        // The counter lives inside the returned procedure, so it advances only if the command
        // keeps calling that same procedure. Asking OpenDialog again on each pass would start at
        // the viewing pass every time and never reach the cancelled one.
        return std::function<ReportRequest()>([&passes, i = size_t(0)]() mutable { return passes[i++]; });
    };
    MenuWindows.PayrollReports.RunReport = [&](bool, const ReportRequest& r, bool print) {
        runs.push_back((print ? "print " : "view ") + std::to_string(r.EmpIndex) + " " + r.StartDate);
    };
    mnuPRPayrollReport_Click(main_);
    EXPECT_EQ(opened, 1); // one dialog for the whole command
    // The viewing pass left EmpIndex at its default of -1. The printing pass set no start date,
    // which is why its entry ends in a blank. The cancelled pass runs no report.
    EXPECT_EQ(runs, (std::vector<std::string>{"view -1 01/01/2026", "print 7 "}));
}

TEST_F(MenuCommandsTest, TheParametersDialogIsShownAgainAfterEachReportUntilCancel) {
    common::EmployeeRec emp;
    emp.EmpNumber = 12;
    emp.EmpName = std::string("GARCIA, MIGUEL") + std::string(18, '\0');
    // The employee must be on file before the command creates the dialog, as the first pass picks
    // an entry from its list. The name is padded with null characters to 32.
    WriteBytes(common::EmployeeFileName, common::EncodeEmployee(emp));
    std::vector<std::string> runs;
    MenuWindows.PayrollReports.RunReport = [&](bool payroll, const ReportRequest& r, bool print) {
        runs.push_back(std::string(payroll ? "payroll " : "mech ") + (print ? "print " : "view ") +
                       std::to_string(r.EmpIndex) + " " + r.StartDate + "-" + r.StopDate +
                       (r.IncludeProfit ? " profit" : "") + (r.ShowCust ? " cust" : "") + (r.SummaryOnly ? " summary" : ""));
    };
    int shown = 0;
    ui_.ExpectModal("frmMechDetail", [&](ui::Form& f) {
        auto& d = dynamic_cast<payroll::frmMechDetail&>(f);
        ++shown;
        EXPECT_EQ(d.Caption, "Payroll Report");
        EXPECT_TRUE(d.chkSummaryOnly.Visible);
        ui::User::Retype(d.DateStart, "12/01/2026");
        ui::User::Retype(d.DateStop, "12/31/2026");
        ui::User::Click(d.chkSummaryOnly);
        // Entry 1 is the employee just written, whose item data is table index 0; this is the 0 in
        // "payroll view 0".
        ui::User::Pick(d.EmpList, 1);
        ui::User::Click(d.cmdView);
    });
    ui_.ExpectModal("frmMechDetail", [&](ui::Form& f) {
        auto& d = dynamic_cast<payroll::frmMechDetail&>(f);
        ++shown;
        // Nothing is typed on this pass. The dates and the summary box still hold what the first
        // pass entered, because the same dialog instance is shown again, but the expected employee
        // is back to -1.
        ui::User::Click(d.cmdPrint);
    });
    ui_.ExpectModal("frmMechDetail", [&](ui::Form& f) {
        ++shown;
        ui::User::Key(f, ui::vbKeyEscape);
    });
    mnuPRPayrollReport_Click(main_);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(runs, (std::vector<std::string>{"payroll view 0 12/01/2026-12/31/2026 cust summary",
                                              "payroll print -1 12/01/2026-12/31/2026 cust summary"}));
}

TEST_F(MenuCommandsTest, WageStatementsCallThePayrollFunctionFirst) {
    std::vector<std::string> calls;
    const auto ownZelmprwh = MenuWindows.CallZelmprwhWithZeros;
    ASSERT_TRUE(ownZelmprwh);   // our own withholding routine
    ownZelmprwh("OH ");         // an all-zero record: nothing to go wrong
    // The real routine has been called once by now. From here on a recorder takes its place, so
    // that the order of the two calls can be compared.
    MenuWindows.CallZelmprwhWithZeros = [&](const std::string& state) { calls.push_back("zelm " + state); };
    const auto ownW2 = MenuWindows.ShowW2Window;
    ASSERT_TRUE(ownW2);
    MenuWindows.ShowW2Window = [&] { calls.push_back("W2"); };
    SysRec.company_state = "OH";
    const auto ownW3 = MenuWindows.ShowW3Window;
    ASSERT_TRUE(ownW3);
    MenuWindows.ShowW3Window = [&] { calls.push_back("W3"); };
    mnuPRPrintW2Forms_Click(main_);
    // The state reaches the payroll function as "OH " with a blank behind it, although the system
    // record holds "OH". The function must be called before the window opens.
    EXPECT_EQ(calls, (std::vector<std::string>{"zelm OH ", "W2"}));
    mnuPRPrintW3Form_Click(main_);
    EXPECT_EQ(calls, (std::vector<std::string>{"zelm OH ", "W2", "zelm OH ", "W3"}));
    MenuWindows.CallZelmprwhWithZeros = ownZelmprwh;
    MenuWindows.ShowW2Window = ownW2;
    MenuWindows.ShowW3Window = ownW3;
}

TEST_F(MenuCommandsTest, ReopenNumberAndStatusNames) {
    struct Case {
        const char* typed;
        bool ok;
        int32_t number;
    } cases[] = {{"00123", true, 123}, {"12.5", true, 12}, {"13.5", true, 14}, {"abc", true, 0},
                 {"99999999999", false, 0}, {" 42x", true, 42}};
    for (const Case& c : cases) {
        int32_t n = -1;
        EXPECT_EQ(ReopenNumber(c.typed, n), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(n, c.number) << c.typed;
        }
    }
    EXPECT_EQ(WoStatusName(4), "ON ACCOUNT");
    EXPECT_EQ(WoStatusName(0), "OPEN");
}

TEST_F(MenuCommandsTest, ReopenOfANumberFoundNowhereSaysItDoesNotExist) {
    std::vector<std::string> typed = {"0042"};
    std::string label;
    MenuWindows.ReopenWo.OpenPrompt = [&](const std::string& l) {
        label = l;
        // Hands out the one number and then answers Cancel, which is what ends the command's loop.
        // The message must quote "0042" as typed, leading zeros included.
        return std::function<bool(std::string&)>([&typed](std::string& t) {
            if (typed.empty()) return false;
            t = typed.back();
            typed.pop_back();
            return true;
        });
    };
    MenuWindows.ReopenWo.Confirm = [](std::string&) { ADD_FAILURE() << "nothing to confirm"; return false; };
    ui_.ExpectMsgBox("Workorder # 0042 does not exist.", ui::vbOK);
    mnuSystemReopenWorkorders_Click(main_);
    EXPECT_EQ(label, "Paid Workorder Number");
    EXPECT_EQ(ui_.Messages().back().Title, "Reopen Workorders");
}

// A prompt that hands out the typed numbers in turn, then Cancel.
std::function<std::function<bool(std::string&)>(const std::string&)> Typing(std::vector<std::string> numbers) {
    return [numbers](const std::string&) {
        // The position belongs to the prompt that was opened, so it moves on with every showing
        // during one command and starts at the first number for a new one.
        return std::function<bool(std::string&)>([numbers, i = size_t(0)](std::string& t) mutable {
            if (i == numbers.size()) return false;
            t = numbers[i++];
            return true;
        });
    };
}

class ReopenWoTest : public MenuCommandsTest {
protected:
    void SetUp() override {
        MenuCommandsTest::SetUp();
        StartValues::SetAll();
        WorkOrders::ResetWorkOrderState();
    }
    // Writes an open order through the store's own calls. They take no order as argument and work
    // on the shared CurrWo, so it has to be cleared and filled before the tags are written and the
    // order saved.
    void NewOrder(int32_t number, const std::string& status) {
        using namespace WorkOrders;
        ClearWo();
        CurrWo.WorkorderNumber = number;
        CurrWo.Status = status;
        CurrWo.Type = "Repair";
        CurrWo.Pricing = "Retail";
        CurrWo.Customer.Lastname = "Adams";
        AppendActiveWoTag();
        WriteArchivedWoTag();
        SaveWo();
    }
    // Takes an order made by NewOrder to the archive: read it back, mark it PAID, save it, bring
    // its tag in line, then archive. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void ArchivePaid(int32_t number) {
        using namespace WorkOrders;
        ASSERT_TRUE(GetNewWoRec(number, "test", false));
        CurrWo.Status = "PAID";
        SaveWo();
        UpdateActiveWoTag();
        ASSERT_TRUE(ArchiveWO());
    }
};

TEST_F(ReopenWoTest, AnOpenOrderIsNamedWithItsStatusAndLeftAlone) {
    NewOrder(101, "ON ACCT");
    // The lookup uses the number 101, but the message repeats the typed "0101". It also spells the
    // stored status "ON ACCT" out as "ON ACCOUNT".
    MenuWindows.ReopenWo.OpenPrompt = Typing({"0101"});
    MenuWindows.ReopenWo.Confirm = [](std::string&) { ADD_FAILURE() << "an open order is not confirmed"; return false; };
    ui_.ExpectMsgBox("Workorder # 0101 currently has a status of ON ACCOUNT", ui::vbOK);
    mnuSystemReopenWorkorders_Click(main_);
    EXPECT_EQ(ui_.Messages().back().Title, "Reopen Workorders");
}

TEST_F(ReopenWoTest, AConfirmationWithoutAStatusLeavesTheOrderArchived) {
    NewOrder(102, "OPEN");
    ArchivePaid(102);
    // The first answer confirms without a status, which must bring the "Select the new status
    // first." message and the number prompt again. The second answer, for the same number,
    // re-opens the order as CLOSED.
    std::vector<std::string> answers = {"", "CLOSED"};
    size_t asked = 0;
    MenuWindows.ReopenWo.OpenPrompt = Typing({"102", "102"});
    MenuWindows.ReopenWo.Confirm = [&](std::string& status) {
        EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, 102); // it shows the archived order
        status = answers[asked++];
        return true;
    };
    ui_.ExpectMsgBox("Select the new status first.", ui::vbOK);
    ui_.ExpectMsgBox(ui::vbOK); // the store's own report of the re-open
    mnuSystemReopenWorkorders_Click(main_);
    EXPECT_EQ(asked, 2u);
    ASSERT_TRUE(WorkOrders::GetNewWoRec(102, "test", false));
    EXPECT_EQ(WorkOrders::CurrWoTag.Status, WorkOrders::StatusClosed); // never VOID
}

// The command with the settings windows: an archived order re-opened as CLOSED, then the
// same number again is named with its new status, and Esc ends the command.
TEST_F(ReopenWoTest, ThePromptAndTheOrderDialogReopenAnArchivedOrder) {
    NewOrder(103, "OPEN");
    ArchivePaid(103);
    MenuWindows.ReopenWo.OpenPrompt = settings::OpenReopenPrompt;
    MenuWindows.ReopenWo.Confirm = settings::ConfirmReopenWo;
    ui_.ExpectModal<settings::frmReOpen>("frmReOpen", [](settings::frmReOpen& f) {
        EXPECT_EQ(f.lblWOorPO.Caption, "Paid Workorder Number");
        ui::User::Type(f.txtNumber, "103");
        ui::User::Key(f, ui::vbKeyF10);
    });
    ui_.ExpectModal<settings::frmReOpenWO>("frmReOpenWO", [](settings::frmReOpenWO& f) {
        EXPECT_EQ(f.status.Text(), "PAID");
        ui::User::Click(f.optClosed);
        ui::User::Click(f.cmdOK);
    });
    ui_.ExpectMsgBox("Workorder has been resurrected.", ui::vbOK);
    // Nothing is typed this time: the prompt kept "103" from its first showing, so OK alone
    // submits the same number again.
    ui_.ExpectModal<settings::frmReOpen>("frmReOpen", [](settings::frmReOpen& f) { ui::User::Click(f.cmdOK); });
    ui_.ExpectMsgBox("Workorder # 103 currently has a status of CLOSED", ui::vbOK);
    ui_.ExpectModal<settings::frmReOpen>("frmReOpen", [](settings::frmReOpen& f) { ui::User::Key(f, ui::vbKeyEscape); });
    mnuSystemReopenWorkorders_Click(main_);
    ASSERT_TRUE(WorkOrders::GetNewWoRec(103, "test", false));
    EXPECT_EQ(WorkOrders::CurrWoTag.Status, WorkOrders::StatusClosed);
    // The order must have moved, not been copied: it is found among the active orders and no
    // longer in the archive.
    EXPECT_FALSE(WorkOrders::GetOldWoRec(103, "test", false));
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(MenuCommandsTest, WithoutTheDialogsTheCommandsSayTheyAreNotThere) {
    // With a password set for this slot the command has to ask for it. Hiding the dialog counts as
    // Cancel, after which neither a message nor a prompt may appear.
    PasswordRec.Password[PwdSystem] = "s";
    ui_.ExpectModal("frmEnterPwd", [](ui::Form& f) { f.Hide(); }); // cancelled: nothing more
    mnuSystemReOpenPOs_Click(main_);
    // The missing report window is noticed before the parameter dialog opens, so no showing of
    // frmMechDetail is registered.
    MenuWindows.PayrollReports.RunReport = nullptr; // no report window: the command says so
    ui_.ExpectMsgBox(NotAvailableText, ui::vbOK);
    mnuPRMechanicDetail_Click(main_);
}

} // namespace
} // namespace shell::test
