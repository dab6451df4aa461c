// shell/StartUpTestSupport.h -- the fixture of the start-up and window tests: the shell's
// data-directory fixture plus a private settings store, window registry and printers.
// Test code only.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/os/WindowRegistry.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/print/Printer.h"
#include "platform/settings/Settings.h"
#include "shell/ShowMainWindow.h"
#include "shell/TestSupport.h"
#include "shell/WindowUtilities.h"
#include "shell/frmDebug.h"
#include "shell/frmMain.h"

namespace shell::test {

class ShellEnvTest : public DataDirTest {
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
        CloseMainWindow();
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

    // Closes a main window left by the test the quiet way: no exit question, and the backup
    // reminder skipped.
    void CloseMainWindow() {
        auto* main = dynamic_cast<frmMain*>(MainWindow());
        if (!main || !main->Loaded()) return;
        main->ConfirmExit = false;
        ui_.ExpectModal("frmReminder", [](ui::Form& f) { f.Unload(); });
        main->Unload();
    }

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

} // namespace shell::test
