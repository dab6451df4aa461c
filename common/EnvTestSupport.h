// common/EnvTestSupport.h -- the data-directory fixture plus a private settings store, window
// registry and printers, for the tests of the services and of every window. Test code only.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/os/WindowRegistry.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/print/Printer.h"
#include "platform/settings/Settings.h"
#include "common/TestSupport.h"
#include "common/WindowUtilities.h"
#include "common/frmDebug.h"

namespace common::test {

class EnvTest : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        config_ = dir_ + "-config";
        runtime_ = dir_ + "-run";
        mkdir(config_.c_str(), 0700);
        mkdir(runtime_.c_str(), 0700);
        SaveEnv("QUORLIX_CONFIG_HOME", config_, oldConfig_, hadConfig_);
        SaveEnv("XDG_RUNTIME_DIR", runtime_, oldRuntime_, hadRuntime_);
        printers_.Installed = {{"Laser"}, {"Labels"}, {"Invoice", true}};
        printers_.DefaultName = "Laser";
        print::SetBackend(&printers_);
        FontFactor = 1;
    }
    void TearDown() override {
        for (const std::string& f : ui_.Failures()) ADD_FAILURE() << f;
        CloseWindows();
        ResetDebugWindow();
        SetWindowImageSource({});
        SetViewVendors({});
        os::WithdrawAllWindows();
        print::ResetPrinting();
        RestoreEnv("QUORLIX_CONFIG_HOME", oldConfig_, hadConfig_);
        RestoreEnv("XDG_RUNTIME_DIR", oldRuntime_, hadRuntime_);
        testsupport::RemoveFolder(config_);
        testsupport::RemoveFolder(runtime_);
        DataDirTest::TearDown();
    }

    // Closes what the test left open before the environment goes; the program's fixture
    // closes its main window here.
    virtual void CloseWindows() {}

    std::string Setting(const std::string& key) const {
        return settings::GetSetting("Quorlix", "Settings", key, "<missing>");
    }

    print::HeadlessBackend printers_;
    std::string config_, runtime_;

private:
    static void SaveEnv(const char* name, const std::string& value, std::string& old, bool& had) {
        const char* v = std::getenv(name);
        had = v != nullptr;
        if (v) old = v;
        setenv(name, value.c_str(), 1);
    }
    static void RestoreEnv(const char* name, const std::string& old, bool had) {
        if (had) setenv(name, old.c_str(), 1);
        else unsetenv(name);
    }
    std::string oldConfig_, oldRuntime_;
    bool hadConfig_ = false, hadRuntime_ = false;
};

} // namespace common::test
