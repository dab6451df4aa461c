// common/Fatal.h -- ending the program at once, as a fatal condition or the operator's
// Cancel at a locked system file does: no shutdown steps, the log and update file stay.
#pragma once

#include <string>

namespace common {

// Thrown instead of ending the process while tests have asked for it.
struct ProgramEnded {};

// Ends the process now (exit code 0). With EndThrowsForTests set it throws ProgramEnded.
[[noreturn]] void EndProgram();

// The stop-icon message box with OK, then EndProgram.
[[noreturn]] void FatalMessage(const std::string& prompt, const std::string& title);

extern bool EndThrowsForTests;

} // namespace common
