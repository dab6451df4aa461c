// stores/WoTestFixture.h -- a fresh data directory, a scripted operator and a fixed clock for
// the work-order store's tests.
#pragma once

#include "testing/FileBytes.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>
#include <string>

#include "platform/basic/Dates.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Headless.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/ProcessLog.h"
#include "common/QuorlixIni.h"
#include "stores/Customers.h"
#include "stores/WorkOrders.h"

// While it lives, no file of this process grows past `bytes`: a disk that fills up.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write past
        // the limit fails with EFBIG instead, so the code under test sees an ordinary write error.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        // Only the soft limit drops. The hard limit stays as it was, because an unprivileged
        // process could not raise it again in the destructor.
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // The limit goes back up before the old handler returns, so no write meets the small limit
    // with the signal's default action in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the saved limit and handler a second time, perhaps while another limit
    // is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

class WoStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::MakeTempFolder("wo11");
        // The closing slash is needed: Path() and the stores append a bare file name to DataDir.
        common::DataDir = dir_.string() + "/";
        // Half a day past the serial of 20 March 2024, that is noon.
        os::SetTestClock(basic::DateSerial(2024, 3, 20) + 0.5);
        // Each name is padded to eight characters.
        WorkOrders::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                                 "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                                 "Other 2 ", "Other 3 ", "Other 4 "};
        common::CheckListTable.clear();
        WorkOrders::QuietWoOpen = false;
        common::RepairCodesOnLabor = false;
        common::ResetFilePointers();
        WorkOrders::ResetWorkOrderState();
        // Another test's customer tags would stand for customers this folder lacks.
        Customers::ResetCustomerState();
    }
    // Files are closed before their folder is removed, and the globals are reset so that nothing
    // carries over into the next test.
    void TearDown() override {
        files::CloseAll();
        common::ResetFilePointers();
        common::CheckListTable.clear();
        os::UseSystemClock();
        testsupport::RemoveFolder(dir_);
    }

    std::string Path(const std::string& name) const { return common::DataDir + name; }

    static std::string ReadBytes(const std::string& path) { return testsupport::ReadFileBytes(path); }
    static void WriteBytes(const std::string& path, const std::string& bytes) {
        testsupport::WriteFileBytes(path, bytes);
    }
    static std::string Golden(const std::string& name) {
        return ReadBytes(std::string(STORES_TESTDATA) + "/" + name);
    }
    // The checklist the golden work files answer.
    static void LoadTestCheckList() {
        // TearDown empties this global table again.
        common::CheckListTable = {{false, "[Brakes]", "", ""},  {false, "Front pads", "", ""},
                                 {false, "Rear pads", "", ""}, {false, "[Fluids]", "", ""},
                                 {false, "Oil level", "", ""}, {false, "Coolant", "", ""}};
    }

    // GoogleTest builds a new fixture object for each test, so this backend exists before SetUp
    // and outlasts TearDown.
    ui::HeadlessBackend ui_;
    std::filesystem::path dir_;
};
