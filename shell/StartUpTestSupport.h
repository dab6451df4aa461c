// shell/StartUpTestSupport.h -- the fixture of the start-up and main-window tests: the
// services' environment plus closing the main window the quiet way. Test code only.
#pragma once

#include "common/EnvTestSupport.h"
#include "shell/ShowMainWindow.h"
#include "shell/frmMain.h"

namespace shell::test {

using namespace common::test;

class ShellEnvTest : public EnvTest {
protected:
    // A main window left by the test closes with no exit question and without the backup
    // reminder.
    void CloseWindows() override {
        auto* main = dynamic_cast<frmMain*>(MainWindow());
        if (!main || !main->Loaded()) return;
        main->ConfirmExit = false;
        ui_.ExpectModal("frmReminder", [](ui::Form& f) { f.Unload(); });
        main->Unload();
    }
};

} // namespace shell::test
