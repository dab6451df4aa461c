// platform/os/Process.cpp -- computer name, program folder, starting and waiting.
#include "platform/os/Process.h"

#include "platform/basic/Errors.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <limits.h>
#include <map>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts other programs and keeps track of their ends, and answers a few questions about the
// machine and the running executable. StartProgram enters each pid it spawns in one process-wide
// table, and WaitForExit takes the entry out again. In between, the next StartProgram may already
// have collected the exit status, which then waits in the table. RunAndWait, OpenDocument and
// EditTextFile are built on these two. The table has no lock, so calls that use it must not
// overlap.
extern char** environ;

namespace os {

namespace {

// The programs this process started and has not handed the exit status of to a waiter:
// pid -> status once reaped, -1 while still running.
std::map<int, int>& Children() {
    static std::map<int, int> children;
    return children;
}

// Turns a waitpid status into one number as shells do: exit 7 gives 7, an end by SIGTERM (15)
// gives 128 + 15 = 143.
int ExitCodeOf(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// Collects the status of every started program that has ended, so none stays a zombie.
void ReapEnded() {
    for (auto& [pid, code] : Children()) {
        if (code != -1)
            continue;
        int status = 0;
        // WNOHANG makes waitpid return 0 for a program still running, so its entry stays -1 and
        // the start in progress is not held up.
        if (waitpid(pid, &status, WNOHANG) == pid)
            code = ExitCodeOf(status);
    }
}

// Frees the spawn attributes on every path out of StartProgram.
struct SpawnSetup {
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    SpawnSetup() {
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
};

// An empty string is a name like any other here; only std::nullopt lets ComputerName ask the
// system.
std::optional<std::string> testComputerName;

} // namespace

void SetTestComputerName(std::optional<std::string> name) { testComputerName = std::move(name); }

std::string ComputerName() {
    if (testComputerName) return *testComputerName;
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte is kept out of the call and stays zero, so the name is terminated even at full
    // length.
    if (gethostname(name, sizeof name - 1) != 0)
        return "";
    return name;
}

std::string CommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

std::string ProgramFolder() {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "";
    // readlink writes no terminating zero, so the length has to come from n.
    std::string exe(path, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    if (slash == std::string::npos)
        return "";
    // "/opt/app/prog" gives "/opt/app"; "/prog" gives "/", where cutting at the slash would leave
    // nothing.
    return slash == 0 ? "/" : exe.substr(0, slash);
}

int StartProgram(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty())
        basic::Raise(basic::ErrInvalidCall);
    ReapEnded();

    // The pointers refer to the caller's strings, which outlive the spawn call; the null marks the
    // end of the vector.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The child must not inherit this program's data files: an inherited descriptor would
    // keep their share locks alive for as long as the child runs.
    SpawnSetup setup;
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);
    // Blocked and ignored signals survive an exec, so both the mask and the dispositions are reset
    // for the new program.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&setup.attr, &none);
    posix_spawnattr_setsigdefault(&setup.attr, &all);
    posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc is tested and not errno.
    int rc = posix_spawnp(&pid, args[0], &setup.actions, &setup.attr, args.data(), environ);
    if (rc == ENOENT || rc == ENOTDIR)
        basic::Raise(basic::ErrFileNotFound);
    if (rc == EACCES || rc == EPERM)
        basic::Raise(basic::ErrPermissionDenied);
    if (rc != 0)
        basic::Raise(basic::ErrPathFileAccess);
    Children()[pid] = -1;
    return pid;
}

ExitStatus WaitForExit(int pid) {
    ExitStatus result;
    auto it = Children().find(pid);
    // A status collected earlier can't be had from waitpid again, so it is answered from the
    // table, once: a second wait finds no entry and ends with ECHILD.
    if (it != Children().end() && it->second != -1) {
        result.exitCode = it->second;
        Children().erase(it);
        return result;
    }
    int status = 0, rc;
    // A signal handled here can interrupt the wait while the program still runs, so EINTR means
    // wait again.
    do
        rc = waitpid(pid, &status, 0);
    while (rc < 0 && errno == EINTR);
    if (it != Children().end())
        Children().erase(it);
    if (rc < 0) {
        result.osError = errno;
        return result;
    }
    result.exitCode = ExitCodeOf(status);
    return result;
}

int RunAndWait(const std::vector<std::string>& argv) {
    return WaitForExit(StartProgram(argv)).exitCode;
}

bool OpenDocument(const std::string& target) {
    // A target that starts with "-" would be read as one of xdg-open's options.
    std::string arg = !target.empty() && target[0] == '-' ? "./" + target : target;
    try {
        // The pid is dropped, so a later StartProgram collects the ended opener. True says only
        // that it started, not that the document opened.
        StartProgram({"xdg-open", arg});
        return true;
    } catch (const basic::RuntimeError&) {
        return false;
    }
}

namespace {

// "./" before a path that would read as an option.
std::string NotAnOption(const std::string& path) {
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

std::vector<std::string> SplitAtBlanks(const char* text) {
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text ? text : ""; ; ++p) {
        // The final zero counts as a separator too, so the last word is stored before the loop
        // ends. Runs of blanks add no empty words, and a null text gives none.
        if (*p == ' ' || *p == '\t' || *p == '\0') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
            if (*p == '\0') break;
        } else {
            word += *p;
        }
    }
    return words;
}

} // namespace

std::vector<std::vector<std::string>> EditorCommands(const std::string& path) {
    std::vector<std::vector<std::string>> commands;
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        std::vector<std::string> argv = SplitAtBlanks(std::getenv(variable));
        if (argv.empty()) continue;
        argv.push_back(NotAnOption(path));
        commands.push_back(std::move(argv));
    }
    commands.push_back({"xdg-open", NotAnOption(path)});
    return commands;
}

bool EditTextFile(const std::string& path, const FinishedEditingHook& waitForUser, int quickMs) {
    for (const std::vector<std::string>& argv : EditorCommands(path)) {
        auto started = std::chrono::steady_clock::now();
        int pid;
        try {
            pid = StartProgram(argv);
        } catch (const basic::RuntimeError&) {
            continue;                 // not installed here: the next one
        }
        WaitForExit(pid);
        auto took = std::chrono::steady_clock::now() - started;
        // With quickMs 1500, an editor back after 40 ms leads to the prompt, one back after 1500
        // ms or more does not. The editor's exit status plays no part: once one has started, no
        // other is tried.
        if (took < std::chrono::milliseconds(quickMs) && waitForUser) waitForUser(FinishedEditingPrompt);
        return true;
    }
    return false;
}

} // namespace os
