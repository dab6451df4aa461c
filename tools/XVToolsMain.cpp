// tools/XVToolsMain.cpp -- the tools program's entry: the windows' backend, the start
// routine, then the event loop until the last window closes.
#include <cstdio>
#include <exception>
#include <string>

#include "common/Globals.h"
#include "tools/frmMain.h"

#ifdef QUORLIX_WITH_QT
#include "common/WindowUtilities.h"
#include "platform/qt/Desktop.h"
#endif

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
#ifdef QUORLIX_WITH_QT
    qt::Desktop desktop(argc, argv);
    common::SetWindowImageSource([&desktop](ui::Form& form) { return desktop.WindowImagePng(form); });
    common::ShowPdfPathsInStatus();
    tools::SetUpToolsProgram();
    // Started with the main program's "/D=": the same data directory for both.
    common::SaveDataDirArgument(commandLine);
    tools::Main();
    const int status = desktop.Exec();
    tools::ResetMainWindow();
    return status;
#else
    try {
        tools::SetUpToolsProgram();
        common::SaveDataDirArgument(commandLine);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "XVTools: %s\n", e.what());
        return 1;
    }
    std::printf("XVTools: built without a display backend; its windows need one.\n");
    return 0;
#endif
}
