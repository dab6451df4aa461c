// shell/QuorlixMain.cpp -- the program's entry: the windows' backend, the start-up, and
// then the event loop until the main window closes.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/os/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "shell/ShowMainWindow.h"
#include "shell/StartUp.h"

#ifdef QUORLIX_WITH_QT
#include "platform/os/WindowRegistry.h"
#include "platform/qt/Desktop.h"
#include "common/WindowUtilities.h"
#endif

int main(int argc, char** argv) {
#ifdef QUORLIX_WITH_QT
    qt::Desktop desktop(argc, argv);
    // Ctrl+Alt+P prints an image of the window; a second copy or the scheduler raises ours.
    common::SetWindowImageSource([&desktop](ui::Form& form) { return desktop.WindowImagePng(form); });
    common::ShowPdfPathsInStatus();
    desktop.RaiseOnActivation([] { return shell::MainWindow(); });
    shell::Main(os::CommandLine(argc, argv));
    ui::Form* mainWindow = shell::MainWindow();
    if (!mainWindow || !mainWindow->Loaded()) return 0; // left for a running copy
    os::PublishWindow(mainWindow->Caption);
    return desktop.Exec();
#else
    // Without a display backend nothing can ask the operator: a start that needs an
    // answer stops with the question's text.
    try {
        shell::Main(os::CommandLine(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Quorlix: %s\n", e.what());
        return 1;
    }
    return 0;
#endif
}
