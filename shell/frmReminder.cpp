// shell/frmReminder.cpp -- the backup reminder.
#include "shell/frmReminder.h"

#include "platform/basic/Errors.h"
#include "platform/os/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/QuorlixIni.h"
#include "common/ShellServices.h"
#include "common/Waiting.h"

namespace shell {

using namespace common;

// Builds a modal prompt whose two buttons and timer all end in hiding the window. Loading starts a
// single five-second countdown, and its expiry takes the same path as skipping. Choosing the
// backup stops the countdown, splits the configured command into arguments and starts it, waiting
// for it if so configured.
frmReminder::frmReminder() : ui::Form("frmReminder") {
    Caption = "Quorlix";
    Use(ui::SavedState | ui::GlobalKeys);
    UseMinimumSize(4440, 4680);
    UseOkCancelKeys(&cmdBackup, &cmdSkip);
    lblReminder.Caption = "Don't forget to make a backup...";
    lblReminder.Alignment = ui::vbCenter;
    lblReminder.Font.Size = 14;
    lblReminder.Font.Bold = true;
    cmdBackup.UseRole({.Caption = "Backup Now", .ToolTipText = "Start the backup <F10>"}, [this] { cmdBackup_Click(); });
    cmdSkip.UseRole(common::CancelRole.WithCaption("Skip Backup").WithTip("Do not start backup <Esc>"),
                    [this] { cmdSkip_Click(); });
    Timer1.SetInterval(5000);
    Timer1.SetEnabled(false);
    Timer1.Tick = [this] { Timer1_Timer(); };

    ui::Layout lay(*this);
    lay.Wide(imgLogo, 4000, 1800).Wide(lblReminder, 4000, 840); // two lines of 14-point bold
    lay.Buttons({&cmdBackup, &cmdSkip});
    lay.Fit();
    Move(Left(), Top(), 4440, 4680);
}

void frmReminder::Form_Load() { Timer1.SetEnabled(true); }

void frmReminder::cmdBackup_Click() {
    // Stopped first, because a tick during the wait or an open message box would run the skip path
    // and hide the window mid-backup.
    Timer1.SetEnabled(false);
    const std::string command = GetBackupCmd();
    const bool wait = GetBackupCmdWait();
    const std::vector<std::string> argv = SplitArguments(command);
    // Empty when the command is blank, so nothing is started and the user is told where to define
    // one.
    if (!argv.empty()) {
        try {
            int pid = os::StartProgram(argv);
            if (wait) {
                // Completion is announced only on this path; without waiting, a successful start
                // shows no message.
                WaitForProcess(pid);
                ui::MsgBox("Backup complete.", ui::vbOKOnly);
            }
        } catch (const basic::RuntimeError& e) {
            // A backup that cannot start must not pass for one that ran.
            ui::MsgBox(std::string("The backup command could not be started.\r\r") + e.what(),
                       ui::vbExclamation, "Quorlix Backup");
        }
    } else {
        ui::MsgBox("No backup command found.\r\rUse System Parameters function to define.", ui::vbInformation,
                   "Quorlix Backup");
    }
    // Reached after success, a failed start and a missing command alike.
    Hide();
}

void frmReminder::cmdSkip_Click() {
    Timer1.SetEnabled(false);
    Hide();
}

void frmReminder::Timer1_Timer() { cmdSkip_Click(); }

} // namespace shell
