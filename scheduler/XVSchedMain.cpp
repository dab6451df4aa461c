// scheduler/XVSchedMain.cpp -- the scheduler program's entry: the windows' backend, then the
// start-up. The scheduler's main window is not built yet: after a successful start the
// program says so and ends, as its window's load handler would end it on a failed start.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "scheduler/SchedStartUp.h"

#ifdef QUORLIX_WITH_QT
#include "platform/qt/Desktop.h"
#include "common/WindowUtilities.h"
#endif

namespace {

// "/D=<dir>" or "/d=<dir>" as the whole command line stores <dir> as the shared data directory.
void ReadCommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
    if (line.rfind("/D=", 0) != 0 && line.rfind("/d=", 0) != 0) return;
    std::string dir = line.substr(3);
    if (dir.empty() || dir.back() != '/') dir += '/';
    settings::SaveSetting("Quorlix", "Settings", "DataDir", dir);
}

// Until the scheduler's main window joins the program: a plain word that start-up is done.
int StandIn() {
    ui::MsgBox("The scheduler has started on this data directory.\r\rIts main window is not available yet.",
               ui::vbInformation, "XVSched");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
#ifdef QUORLIX_WITH_QT
    qt::Desktop desktop(argc, argv);
    common::SetWindowImageSource([&desktop](ui::Form& form) { return desktop.WindowImagePng(form); });
    scheduler::SetUpSchedulerProgram();
    ReadCommandLine(argc, argv);
    if (!scheduler::StartScheduler()) return 0;
    return StandIn();
#else
    try {
        scheduler::SetUpSchedulerProgram();
        ReadCommandLine(argc, argv);
        if (!scheduler::StartScheduler()) return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "XVSched: %s\n", e.what());
        return 1;
    }
    std::printf("XVSched: started; the main window is not available yet.\n");
    return 0;
#endif
}
