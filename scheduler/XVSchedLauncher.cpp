// scheduler/XVSchedLauncher.cpp -- XVSched as started: the check of XVSched.mdb begins in a
// process of its own, then this process becomes the window program beside it
// (xvsched-window, XVSchedMain.cpp), which takes the check over. Loading the windows'
// libraries takes a good part of the start; the check runs meanwhile instead of after it.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/data/JetConversion.h"
#include "platform/os/Process.h"
#include "scheduler/SchedCheckAhead.h"

namespace {

constexpr const char* WindowProgram = "xvsched-window";

} // namespace

int main(int argc, char** argv) {
    const std::string database = scheduler::SchedDatabaseToCheck(os::CommandLine(argc, argv));
    if (!database.empty()) data::CheckAheadForNextProgram(database);
    const std::string program = os::ProgramFolder() + "/" + WindowProgram;
    ::execv(program.c_str(), argv);
    std::fprintf(stderr, "XVSched: %s cannot be started: %s\n", program.c_str(), std::strerror(errno));
    return 1;
}
