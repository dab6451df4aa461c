// common/TestSupport.h -- the fixture of the shell's tests: a temporary data directory, the
// test clock and the headless backend. Test code only.
#pragma once

#include "testing/FileBytes.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/os/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"
#include "common/Fatal.h"
#include "common/WindowState.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"

#include "testing/TempFolder.h"

namespace common::test {

class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::MakeTempFolder("shelltest");
        DataDir = dir_ + "/";
        // 24 December 2026, 10:30:00.
        os::SetTestClock(basic::DateSerial(2026, 12, 24) + basic::TimeSerial(10, 30, 0));
        EndThrowsForTests = true;
        LogFileNum = -1;
        LogPosition = 0;
        ResetFilePointers();
        ForgetDeferredPrinters();
        ComputerName = "SHOP1               ";
        InstallWindowBehaviour();
    }
    void TearDown() override {
        EXPECT_EQ(ui_.Leftover(), "");
        EXPECT_TRUE(ui_.Failures().empty());
        files::CloseAll();
        LogFileNum = -1;
        os::UseSystemClock();
        os::SetTestComputerName(std::nullopt);
        testsupport::RemoveFolder(dir_);
    }

    std::string Path(const std::string& name) const { return DataDir + name; }

    void WriteBytes(const std::string& name, const std::string& bytes) const {
        testsupport::WriteFileBytes(Path(name), bytes);
    }
    std::string ReadBytes(const std::string& name) const { return testsupport::ReadFileBytes(Path(name)); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

    ui::HeadlessBackend ui_;
    std::string dir_;
};

// Runs `writes` in a child process until it is killed `micros` later: the files then hold
// what a crash in the middle of a write leaves.
inline void KillWhileWriting(useconds_t micros, const std::function<void()>& writes) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        os::UseSystemClock();
        LogFileNum = -1;
        writes();
        _exit(0);
    }
    usleep(micros);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace common::test
