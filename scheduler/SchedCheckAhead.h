// scheduler/SchedCheckAhead.h -- which XVSched.mdb a start will open, known before anything
// else is set up, so that its check can start first.
#pragma once

#include <string>
#include <string_view>

namespace scheduler {

// `dir` ending in one "/", whichever separators it ended with.
std::string WithOneSeparator(std::string dir);

// XVSched.mdb in the data directory the start will take: the "/D=" of `commandLine`, else
// the stored one (Quorlix, Settings, DataDir); "" when there is no directory.
std::string SchedDatabaseToCheck(std::string_view commandLine);

} // namespace scheduler
