// common/Globals.cpp -- storage of the start-up values.
#include "common/Globals.h"
#include "common/ProgramSettings.h"

#include "platform/basic/Strings.h"
#include "platform/settings/Settings.h"

namespace common {

std::string DataDir = "<none>";
std::string ProgramVersion;
std::string ComputerName(20, ' ');
bool VavozVersion = false;
bool InScheduler = false;

void SaveDataDirArgument(std::string_view commandLine) {
    const std::string line = basic::Trim(std::string(commandLine));
    // The switch counts only at the very start of the trimmed line.
    if (line.rfind("/D=", 0) != 0 && line.rfind("/d=", 0) != 0) return;
    std::string dir = line.substr(3);
    // "/D=/srv/shop" is stored as "/srv/shop/". Only the setting changes here; DataDir itself
    // keeps its value.
    if (dir.empty() || dir.back() != '/') dir += '/';
    common::SaveProgramSetting("DataDir", dir);
}

} // namespace common
