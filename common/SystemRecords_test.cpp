// GetSysRec / PutSysRec: the two files, the hold between read and write, and the retries.
#include <gtest/gtest.h>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/basic/Bytes.h"
#include "common/SystemRecords.h"

#include "platform/os/Clock.h"
#include "common/TestSupport.h"

using namespace common;

namespace {

class ShellSystemRecordsTest : public common::test::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        SysRecord r;
        r.next_workorder_number = 1;
        r.company_name = "Test Shop";
        r.tax_record.fica_percent = 11111; // the copy inside ZRSYSTEM.DAT
        WriteBytes("ZRSYSTEM.DAT", EncodeSysRec(r));
        TaxRecord t;
        t.fica_percent = 62000; // the tax file's own record
        WriteBytes("ZRSYSTAX.DAT", EncodeTaxRec(t));
        SysRec = SysRecord{};
        TaxFileNum = -1;
    }

    // Another program's exclusive open of a data file.
    int HoldExclusively(const std::string& name) {
        int n = -1;
        files::Open(Path(name), files::Mode::Binary, files::Access::ReadWrite,
                    files::Lock::ReadWrite, n);
        return n;
    }
    bool CanOpenExclusively(const std::string& name) {
        try {
            int n = HoldExclusively(name);
            files::Close(n);
            return true;
        } catch (const basic::RuntimeError&) {
            return false;
        }
    }
};

} // namespace

TEST_F(ShellSystemRecordsTest, ReadWithoutHoldTakesTaxRecFromItsOwnFileAndReleasesBoth) {
    EXPECT_EQ(GetSysRec(false), 0);
    EXPECT_EQ(SysRec.company_name, "Test Shop");
    EXPECT_EQ(TaxRec.fica_percent, 62000);
    EXPECT_EQ(&TaxRec, &SysRec.tax_record);
    EXPECT_EQ(TaxFileNum, -1);
    EXPECT_TRUE(CanOpenExclusively("ZRSYSTEM.DAT"));
    EXPECT_TRUE(CanOpenExclusively("ZRSYSTAX.DAT"));
}

TEST_F(ShellSystemRecordsTest, MissingTaxFileIsMadeFromTheCopyAtOffset533) {
    std::filesystem::remove(Path("ZRSYSTAX.DAT"));
    GetSysRec(false);
    ASSERT_TRUE(Exists("ZRSYSTAX.DAT"));
    EXPECT_EQ(ReadBytes("ZRSYSTAX.DAT"), ReadBytes("ZRSYSTEM.DAT").substr(533, 158));
    EXPECT_EQ(TaxRec.fica_percent, 11111);
}

TEST_F(ShellSystemRecordsTest, HeldReadKeepsBothFilesUntilPutSysRecWritesBoth) {
    int fp = GetSysRec(true);
    ASSERT_GT(fp, 0);
    EXPECT_FALSE(CanOpenExclusively("ZRSYSTEM.DAT"));
    EXPECT_FALSE(CanOpenExclusively("ZRSYSTAX.DAT"));
    const int number = SysRec.next_workorder_number++;
    TaxRec.sit_percent = 45000;
    PutSysRec(fp);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(TaxFileNum, -1);
    EXPECT_TRUE(CanOpenExclusively("ZRSYSTEM.DAT"));
    EXPECT_TRUE(CanOpenExclusively("ZRSYSTAX.DAT"));

    const std::string sys = ReadBytes("ZRSYSTEM.DAT");
    ASSERT_EQ(sys.size(), 1038u);
    EXPECT_EQ(basic::GetI32(sys, 0), 2);
    EXPECT_EQ(ReadBytes("ZRSYSTAX.DAT"), sys.substr(533, 158));
    EXPECT_EQ(basic::GetI32(sys, 533 + 32), 45000);
}

TEST_F(ShellSystemRecordsTest, PutWithoutAHeldReadOpensAndReleasesItself) {
    SysRec.company_name = "New Name";
    PutSysRec(-1);
    EXPECT_TRUE(CanOpenExclusively("ZRSYSTEM.DAT"));
    EXPECT_TRUE(CanOpenExclusively("ZRSYSTAX.DAT"));
    GetSysRec(false);
    EXPECT_EQ(SysRec.company_name, "New Name");
}

TEST_F(ShellSystemRecordsTest, LockedFileAsksRetryAfterTheSilentTries) {
    int other = HoldExclusively("ZRSYSTAX.DAT");
    const double start = os::Timer();
    ui_.ExpectMsgBox([&](const ui::Message& m) {
        EXPECT_NEAR(os::Timer() - start, 2.0, 0.05);   // about two seconds of quiet tries first
        EXPECT_EQ(m.Prompt, "System file locked by another user.");
        EXPECT_EQ(m.Title, "Error 70: Permission denied");
        EXPECT_EQ(m.Buttons, ui::vbRetryCancel | ui::vbCritical);
        files::Close(other); // the other copy lets go meanwhile
        return ui::vbRetry;
    });
    int fp = GetSysRec(true);
    EXPECT_EQ(ui_.Messages().size(), 1u);
    EXPECT_NE(TaxFileNum, -1);
    PutSysRec(fp);
}

TEST_F(ShellSystemRecordsTest, CancelAtTheLockMessageEndsTheProgram) {
    int other = HoldExclusively("ZRSYSTEM.DAT");
    ui_.ExpectMsgBox("System file locked by another user.", ui::vbCancel);
    EXPECT_THROW(GetSysRec(false), ProgramEnded);
    files::Close(other);
}

// Two processes take work-order numbers at the same moment, many times over: every number
// is handed out once.
TEST_F(ShellSystemRecordsTest, TwoProcessesTakingNumbersTogetherNeverShareOne) {
    os::UseSystemClock(); // the retries really wait for the other process here
    constexpr int PerProcess = 40;
    int go[2], results[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(results), 0);
    pid_t kids[2];
    for (pid_t& kid : kids) {
        kid = fork();
        ASSERT_GE(kid, 0);
        if (kid == 0) {
            close(go[1]);
            close(results[0]);
            char c;
            if (read(go[0], &c, 1) != 1) _exit(3);
            for (int i = 0; i < 1000; ++i) ui_.ExpectMsgBox(ui::vbRetry);
            try {
                for (int i = 0; i < PerProcess; ++i) {
                    int fp = GetSysRec(true);
                    int32_t number = SysRec.next_workorder_number;
                    SysRec.next_workorder_number = number + 1;
                    PutSysRec(fp);
                    if (write(results[1], &number, sizeof number) != sizeof number) _exit(4);
                }
            } catch (...) {
                _exit(5);
            }
            _exit(0);
        }
    }
    close(go[0]);
    close(results[1]);
    ASSERT_EQ(write(go[1], "gg", 2), 2); // both start together
    close(go[1]);

    std::multiset<int32_t> numbers;
    int32_t n;
    while (read(results[0], &n, sizeof n) == sizeof n) numbers.insert(n);
    close(results[0]);
    for (pid_t kid : kids) {
        int status = 0;
        waitpid(kid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    ASSERT_EQ(numbers.size(), 2u * PerProcess);
    std::set<int32_t> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(distinct.size(), numbers.size());
    EXPECT_EQ(*distinct.begin(), 1);
    EXPECT_EQ(*distinct.rbegin(), 2 * PerProcess);
    GetSysRec(false);
    EXPECT_EQ(SysRec.next_workorder_number, 2 * PerProcess + 1);
}
