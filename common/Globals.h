// common/Globals.h -- process-wide values that start-up settles and every module reads.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The data directory with its trailing separator; every data-file name is appended to it.
// "<none>" while start-up has not settled it.
extern std::string DataDir;

// The program's version as "major+2000.minor.revision" (set by the splash window).
extern std::string ProgramVersion;

// The workstation's name in a field of 20 characters, padded with spaces.
extern std::string ComputerName;

// The per-user switch "VavozVersion" (section "Settings"), read when the main window loads:
// the licence number is worded as the unit number.
extern bool VavozVersion;

// True in the scheduler (XVSched), set once by its main before anything else runs. The few
// shared routines whose scheduler form differs read it: the day-number dates, the data-file
// presence test, SplitKeyValue, the workstation settings of XVSched.ini, the work-order
// print settings, the hot keys and the system record without the tax record.
extern bool InScheduler;

// A command line "/D=<dir>" (or "/d=") stores <dir>, with its closing separator, as the
// shared data directory: "DataDir" of application Quorlix, section "Settings". Any other
// command line stores nothing.
void SaveDataDirArgument(std::string_view commandLine);

} // namespace common
