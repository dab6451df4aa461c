// scheduler/XVSchedMain.cpp -- the scheduler program's entry: the windows' backend, then the
// main window, whose load runs the start-up; the program runs until that window unloads.
// With windows this is xvsched-window, which XVSched (XVSchedLauncher.cpp) becomes.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/os/Process.h"
#include "platform/ui/Application.h"
#include "scheduler/SchedStartUp.h"
#include "scheduler/frmMain.h"

#ifdef QUORLIX_WITH_QT
#include "platform/os/WindowRegistry.h"
#include "platform/qt/Desktop.h"
#include "common/WindowUtilities.h"
#endif

int main(int argc, char** argv) {
    // XVSched.mdb's check takes a while at a big shop: it starts before the windows are set up,
    // or the launcher started it before this program loaded.
    scheduler::CheckSchedDatabaseAhead(os::CommandLine(argc, argv));
#ifdef QUORLIX_WITH_QT
    qt::Desktop desktop(argc, argv);
    // Ctrl+Alt+P prints an image of the window; a second copy or the main program raises ours.
    common::SetWindowImageSource([&desktop](ui::Form& form) { return desktop.WindowImagePng(form); });
    common::ShowPdfPathsInStatus();
    desktop.RaiseOnActivation([]() -> ui::Form* { return scheduler::SchedMainWindow(); });
    scheduler::SetUpSchedulerProgram();
    auto* window = new scheduler::frmMain; // lives as long as the process
    window->CommandLine = os::CommandLine(argc, argv);
    window->Load();
    if (window->StartFailed) {
        window->Unload();
        return 0;
    }
    window->Show(ui::vbModeless);
    os::PublishWindow(window->Caption);
    return desktop.Exec();
#else
    // Without a display backend the start-up runs and the program ends: nothing could be shown.
    try {
        scheduler::SetUpSchedulerProgram();
        scheduler::frmMain window;
        window.CommandLine = os::CommandLine(argc, argv);
        window.Load();
        window.Unload();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "XVSched: %s\n", e.what());
        return 1;
    }
    return 0;
#endif
}
