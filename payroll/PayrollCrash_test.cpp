// payroll/PayrollCrash_test.cpp -- a payroll recorded or deleted by a process killed after
// each of its writes: the W-2 figures, the payroll report and the history window then count
// the same payrolls, and the next recording leaves no cut entry in the chain.
#include <signal.h>

#include "payroll/PayStub.h"
#include "payroll/PayrollReport.h"
#include "payroll/PayrollTestFixture.h"
#include "payroll/W2Figures.h"
#include "payroll/frmEmpPRHist.h"
#include "stores/Payroll.h"
#include "testing/SecondProcess.h"

namespace payroll::test {
namespace {

class PayrollCrashTest : public PayrollWindowTest {
protected:
    void SetUp() override {
        PayrollWindowTest::SetUp();
        common::SysRec.company_state = "OH ";
        WriteEmployees({Emp(7, "SMITH, JOE"), Emp(8, "DOE, ANN")});
        common::LoadEmployees();
    }
    static Payroll::PayrollRec Pay(int32_t emp, int32_t day, int32_t gross) {
        Payroll::PayrollRec r;
        r.EmpNumber = emp;
        r.PayrollDate = day;
        r.GrossPay = gross;
        r.PayPeriod = 1;
        return r;
    }
    static int32_t Record(int32_t index, int32_t day, int32_t gross) {
        Payroll::PayrollRec r = Pay(common::EmployeeTable[static_cast<size_t>(index)].EmpNumber, day, gross);
        int32_t offset = -1;
        EXPECT_EQ(Payroll::RecordPayroll(r, index, offset), Payroll::Recorded::Saved);
        return offset;
    }
    // Runs `work` in a second process that is killed right after the write `step`.
    static void KilledAfter(const std::string& step, const std::function<void()>& work) {
        const pid_t pid = testsupport::Spawn([&] {
            common::LogFileNum = -1;
            Payroll::WriteSteps.After = [&](std::string_view s) {
                if (s == step) ::raise(SIGKILL);
            };
            work();
            return true;
        });
        EXPECT_EQ(testsupport::Join(pid), 128 + SIGKILL) << "the process never reached " << step;
    }
    // SMITH's 2026 gross as each reader counts it: the W-2, the payroll report, the history.
    struct Counted {
        int64_t w2 = 0, report = 0, history = 0;
    };
    Counted Gross2026() {
        common::LoadEmployees();
        Counted c;
        const TaxYearRange year = TaxYearRangeOf(2026);
        PayrollScanStart start;
        c.w2 = SumEmpPayroll(7, year, start, "OH").GrossTotal;
        PayrollReport report;
        report.EmpIndex = 0;
        report.StartDay = year.TaxYearFirstDay;
        report.StopDay = year.TaxYearLastDay;
        report.CompanyState = "OH";
        report.Build();
        c.report = report.Report.Gross;
        frmEmpPRHist f;
        f.CurrEmpIndex = 0;
        f.InitialOffset = common::EmployeeTable[0].LastPayrollOffset;
        ui_.ExpectModal<frmEmpPRHist>("frmEmpPRHist", [&](frmEmpPRHist& w) {
            for (const std::optional<PRHistEntry>& e : w.Entries)
                if (e) c.history += e->Amounts[1];
            w.Unload();
        });
        f.Show(ui::vbModal);
        f.Unload();
        return c;
    }
    // Every entry in SMITH's chain on file is dated and SMITH's.
    void ExpectChainSound(const std::string& what) const {
        const std::string file = ReadBytes(Payroll::PayrollFileName);
        int32_t at = OnFile()[0].LastPayrollOffset;
        for (size_t steps = 0; at != -1 && steps <= file.size() / 303; ++steps) {
            ASSERT_TRUE(at >= 0 && at % 303 == 0 && static_cast<size_t>(at) + 303 <= file.size()) << what << " " << at;
            const Payroll::PayrollRec r = Payroll::DecodePayroll(std::string_view(file).substr(static_cast<size_t>(at)));
            EXPECT_EQ(r.EmpNumber, 7) << what << " offset " << at;
            EXPECT_NE(r.PayrollDate, -1) << what << " offset " << at;
            at = r.PrevOffset;
        }
        EXPECT_EQ(at, -1) << what;
    }
};

TEST_F(PayrollCrashTest, AKillAtEachStepOfRecordingOrDeletingLeavesEveryReaderCountingTheSame) {
    const struct {
        bool deleting;
        const char* step;
        int64_t counted;   // SMITH's gross after the kill
    } cases[] = {
        {false, "entry", 60000}, {false, "head", 60000}, {false, "dated", 100000},
        {true, "undated", 40000}, {true, "relinked", 40000}, {true, "dead", 40000},
    };
    for (const auto& c : cases) {
        WriteBytes(Payroll::PayrollFileName, "");
        WriteEmployees({Emp(7, "SMITH, JOE"), Emp(8, "DOE, ANN")});
        common::LoadEmployees();
        Record(0, Day(2026, 1, 2), 10000);
        const int32_t second = Record(0, Day(2026, 1, 9), 20000);
        Record(1, Day(2026, 1, 9), 90000);
        Record(0, Day(2026, 1, 16), 30000);
        if (c.deleting)
            KilledAfter(c.step, [&] {
                int deleted = 0;
                Payroll::DeletePayrollEntries(0, {second}, deleted);
            });
        else
            KilledAfter(c.step, [] { Record(0, Day(2026, 1, 23), 40000); });
        const Counted after = Gross2026();
        EXPECT_EQ(after.w2, c.counted) << c.step;
        EXPECT_EQ(after.report, c.counted) << c.step;
        EXPECT_EQ(after.history, c.counted) << c.step;
        // The next recording tidies what the crash left.
        Record(0, Day(2026, 1, 30), 50000);
        const Counted next = Gross2026();
        EXPECT_EQ(next.w2, c.counted + 50000) << c.step;
        EXPECT_EQ(next.report, next.w2) << c.step;
        EXPECT_EQ(next.history, next.w2) << c.step;
        ExpectChainSound(c.step);
        EXPECT_EQ(ui_.Leftover(), "") << c.step;
    }
}

TEST_F(PayrollCrashTest, ThePayrollWindowsTellOfAnInterruptedRebuild) {
    WriteBytes(Payroll::RebuildMarkerName, "x");
    ui_.ExpectMsgBox("The last Rebuild P/R History Pointers was interrupted before it finished, so some payrolls may "
                     "be missing from the employees' histories.\r\nRun Rebuild P/R History Pointers in Zelm Tools "
                     "again.",
                     ui::vbOK);
    frmEmpPRHist f;
    f.CurrEmpIndex = 0;
    ui_.ExpectModal<frmEmpPRHist>("frmEmpPRHist", [](frmEmpPRHist& w) { w.Unload(); });
    f.Show(ui::vbModal);
    f.Unload();
    EXPECT_EQ(ui_.Leftover(), "");
}

std::string BrokenHistoryOf(const std::string& name) {
    return "The payroll history of " + name +
           " is broken: ZRPAYROL.DAT holds payrolls of the employee that the history does not reach, so the "
           "history, the pay stubs and the W-2 may not agree.\r\nRun Rebuild P/R History Pointers in Zelm Tools.";
}

// ZRPAYROL.DAT cut short in SMITH's newest payroll: his head lies past its end, and his older
// payrolls, which the W-2 still counts, are in no history. The history window tells so once
// at its opening; the pay stub of a later payroll, whose year totals leave them out, tells so
// too (the payroll that began the new history was told by its recording). DOE's sound history
// is told nothing.
TEST_F(PayrollCrashTest, ACutPayrollFileIsToldByTheHistoryAndThePayStub) {
    Record(0, Day(2026, 1, 2), 10000);
    Record(1, Day(2026, 1, 2), 90000);
    Record(0, Day(2026, 1, 9), 20000);
    const int32_t newest = Record(0, Day(2026, 1, 16), 30000);
    WriteBytes(Payroll::PayrollFileName, ReadBytes(Payroll::PayrollFileName).substr(0, static_cast<size_t>(newest) + 100));
    common::LoadEmployees();
    auto history = [this](int32_t index) {
        frmEmpPRHist f;
        f.CurrEmpIndex = index;
        f.InitialOffset = common::EmployeeTable[static_cast<size_t>(index)].LastPayrollOffset;
        int shown = 0;
        ui_.ExpectModal<frmEmpPRHist>("frmEmpPRHist", [&](frmEmpPRHist& w) {
            shown = w.ListView1.ItemCount();
            w.Unload();
        });
        f.Show(ui::vbModal);
        f.Unload();
        return shown;
    };
    ui_.ExpectMsgBox(BrokenHistoryOf("SMITH, JOE"), ui::vbOK);
    EXPECT_EQ(history(0), 0);
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_EQ(history(1), 1);
    EXPECT_EQ(ui_.Leftover(), "");
    PayrollScanStart start;
    EXPECT_EQ(SumEmpPayroll(7, TaxYearRangeOf(2026), start, "OH").GrossTotal, 10000 + 20000);

    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_NE(m.Prompt.find("This payroll starts a new history."), std::string::npos) << m.Prompt;
        return ui::vbOK;
    });
    const int32_t restarted = Record(0, Day(2026, 1, 23), 40000);
    common::LoadEmployees();
    std::array<int32_t, 3> additional{};
    PayStubLines(0, restarted, "01/23/2026", additional);
    EXPECT_EQ(ui_.Leftover(), "");

    const int32_t next = Record(0, Day(2026, 1, 30), 50000);
    common::LoadEmployees();
    ui_.ExpectMsgBox(BrokenHistoryOf("SMITH, JOE"), ui::vbOK);
    const std::vector<std::string> stub = PayStubLines(0, next, "01/30/2026", additional);
    EXPECT_EQ(ui_.Leftover(), "");
    bool grossLine = false;
    for (const std::string& line : stub)
        if (line.rfind("Taxable Gross Pay", 0) == 0) {
            grossLine = true;
            EXPECT_NE(line.find("900.00"), std::string::npos) << line;   // the new history's alone
        }
    EXPECT_TRUE(grossLine);
    ui_.ExpectMsgBox(BrokenHistoryOf("SMITH, JOE"), ui::vbOK);
    EXPECT_EQ(history(0), 2);
    EXPECT_EQ(ui_.Leftover(), "");
}

} // namespace
} // namespace payroll::test
