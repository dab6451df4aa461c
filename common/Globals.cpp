// common/Globals.cpp -- storage of the start-up values.
#include "common/Globals.h"

namespace common {

std::string DataDir = "<none>";
std::string ProgramVersion;
std::string ComputerName(20, ' ');
bool VavozVersion = false;
bool InScheduler = false;

} // namespace common
