// platform/os/Process.h -- the computer, the program itself, and starting other programs.
//
// Programs are started from an argument vector with posix_spawn, never through a shell, so
// no text from outside can change what runs. The child gets this program's environment,
// none of its open files beyond standard input, output and error, and default signals.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace os {

// The workstation's name (gethostname), as the system gives it; "" when it cannot be read.
std::string ComputerName();
// Tests only: ComputerName answers `name` from now on; std::nullopt gives the system's again.
void SetTestComputerName(std::optional<std::string> name);

// The program's arguments (argv[1..]) joined by single spaces: the command line as the
// programs read it (VB's Command$).
std::string CommandLine(int argc, char** argv);

// The folder of the running program's executable (from /proc/self/exe), without a final
// "/" (VB's App.Path).
std::string ProgramFolder();

// Starts argv[0] with the arguments argv[1..] and returns its process id at once. A name
// without "/" is looked for on PATH. Raises basic::RuntimeError 53 "File not found" when
// the program is not there, 70 when it may not be run, 5 for an empty vector, and 75 for
// any other failure to start it.
int StartProgram(const std::vector<std::string>& argv);

// The end of a started program. exitCode is its exit status, or 128 + the signal number
// when a signal ended it; osError is 0, or the errno of a wait that failed (the program
// was not started by StartProgram, or was already waited for), exitCode then being -1.
struct ExitStatus {
    int exitCode = -1;
    int osError = 0;
};

// Blocks until the program started as `pid` ends and gives its exit status. Programs
// started and never waited for are reaped in the background, and their status kept, so
// they leave no zombies and a late wait still gets the code.
ExitStatus WaitForExit(int pid);

// Starts a program and waits for it: StartProgram then WaitForExit; raises like
// StartProgram.
int RunAndWait(const std::vector<std::string>& argv);

// Opens a document, folder, web address or "mailto:" link with the desktop's program for
// it (xdg-open, not waited for). The caller percent-encodes links. Returns false when
// xdg-open could not be started.
bool OpenDocument(const std::string& target);

// ---- A text file edited in the user's editor ---------------------------------------------

// What the user is asked when the editor came back before anyone can have finished
// editing: xdg-open hands the file to the desktop's editor and ends at once, and so do
// editors that carry on in a window of their own.
inline constexpr const char* FinishedEditingPrompt = "Press OK when you have finished editing";

// The editors EditTextFile tries, in order: $VISUAL, then $EDITOR (each split at blanks and
// tabs into a program and its arguments, never through a shell; unset or blank ones left
// out), then xdg-open; each with `path` as its last argument ("./" put before a path that
// starts with "-", so that it is never read as an option).
std::vector<std::vector<std::string>> EditorCommands(const std::string& path);

// Shows the prompt and returns when the user has answered it: the program's message box,
// since this layer has no windows.
using FinishedEditingHook = std::function<void(const std::string& prompt)>;

// Edits the text file `path` with the first of EditorCommands that starts, and waits for it
// to end. An editor that ended within `quickMs` milliseconds only handed the file on, so
// `waitForUser` is then shown FinishedEditingPrompt before this returns. The caller reads
// the file again afterwards. False when no editor could be started (nothing is shown).
bool EditTextFile(const std::string& path, const FinishedEditingHook& waitForUser, int quickMs = 1500);

} // namespace os
