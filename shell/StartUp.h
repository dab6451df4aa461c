// shell/StartUp.h -- the start of the main program (module QuorlixMain): settling the data
// directory, checking it, opening the log, the running-copy check and the hand-over to
// the main window.
#pragma once

#include <string>

namespace shell {

// The program objects every module reads: App's title, folder and version numbers, and
// the printing layer's clock. Main calls it first; the tools and tests may call it too.
void SetUpProgramObjects();

// Runs the start-up steps. Returns with the main window shown, or with no window loaded
// when the operator chose to switch to (or leave for) a running copy; a fatal condition
// ends the process inside (EndProgram). `commandLine` is the program's arguments joined
// by blanks.
void Main(const std::string& commandLine);

// "/D=<dir>" or "/d=<dir>" (the whole command line, trimmed) stores <dir>, with a "/"
// added when it does not end in one, as the data directory for this and every later
// start. Any other command line is ignored.
void ReadCommandLine(const std::string& commandLine);

// The message of a running copy and the fatal texts, for callers and tests.
extern const char* const RunningCopyMessage;
std::string SplitsMismatchMessage(int dataSplits);

} // namespace shell
