// shell/Globals.cpp -- storage of the start-up values.
#include "shell/Globals.h"

namespace shell {

std::string DataDir = "<none>";
std::string ProgramVersion;
std::string ComputerName(20, ' ');
std::string LastErrorText;
bool VavozVersion = false;

} // namespace shell
