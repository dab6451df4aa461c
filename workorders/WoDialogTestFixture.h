// workorders/WoDialogTestFixture.h -- a data directory, a private settings store, a scripted
// operator and a fixed clock (20 March 2024, noon) for the dialog tests. Test code only.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/basic/Dates.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"
#include "shell/Globals.h"
#include "shell/ZelmGlobals.h"
#include "stores/WorkOrders.h"
#include "testing/TempFolder.h"

namespace workorders::test {

// Gives a dialog test its own folder, settings location, clock and name lists, and undoes the
// process-wide settings afterwards. SetUp points the globals at the new folder before the test
// body runs; TearDown first reports what the scripted operator recorded, then closes files,
// restores clock and environment, and removes the folder.
class WoDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::MakeTempFolder("wodlg");
        config_ = dir_ + "/config";
        std::filesystem::create_directory(config_);
        const char* old = std::getenv("QUORLIX_CONFIG_HOME");
        // Remembered apart from the text, so that TearDown can tell a variable that was unset from
        // one that was set but empty.
        hadConfig_ = old != nullptr;
        if (old) oldConfig_ = old;
        setenv("QUORLIX_CONFIG_HOME", config_.c_str(), 1);
        shell::DataDir = dir_ + "/";
        // A day serial counts whole days, so the added half is twelve hours.
        os::SetTestClock(basic::DateSerial(2024, 3, 20) + 0.5);
        // The names are padded to eight characters, and code that looks one up by position depends
        // on this order.
        shell::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                                 "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                                 "Other 2 ", "Other 3 ", "Other 4 "};
        shell::PriceLevelNames = {"Cost", "Wholesale", "Resale", "Retail"};
        WorkOrders::ResetWorkOrderState();
    }
    void TearDown() override {
        for (const std::string& f : ui_.Failures()) ADD_FAILURE() << f;
        EXPECT_EQ(ui_.Leftover(), "");
        // Files are closed before their folder is removed.
        files::CloseAll();
        os::UseSystemClock();
        if (hadConfig_) setenv("QUORLIX_CONFIG_HOME", oldConfig_.c_str(), 1);
        else unsetenv("QUORLIX_CONFIG_HOME");
        ui::ResetApplication();
        testsupport::RemoveFolder(dir_);
    }

    // Today of the test clock as the dialogs show it.
    static std::string Today() { return "03/20/2024"; }
    static int32_t DayNumber(int y, int m, int d) {
        return static_cast<int32_t>(basic::DateSerial(y, m, d)) + 693974;
    }

    ui::HeadlessBackend ui_;
    std::string dir_, config_, oldConfig_;
    bool hadConfig_ = false;
};

} // namespace workorders::test
