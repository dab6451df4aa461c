// scheduler/SchedCheckAhead.cpp -- which XVSched.mdb a start will open.
#include "scheduler/SchedCheckAhead.h"

#include "platform/basic/Strings.h"
#include "platform/settings/Settings.h"

namespace scheduler {

std::string WithOneSeparator(std::string dir) {
    while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir + "/";
}

std::string SchedDatabaseToCheck(std::string_view commandLine) {
    const std::string line = basic::Trim(std::string(commandLine));
    const bool given = line.rfind("/D=", 0) == 0 || line.rfind("/d=", 0) == 0;
    // The data directory is the main program's value.
    const std::string dir = given ? line.substr(3) : settings::GetSetting("Quorlix", "Settings", "DataDir", "");
    if (basic::Trim(dir).empty() || dir == "<none>") return "";
    return WithOneSeparator(dir) + "XVSched.mdb";
}

} // namespace scheduler
