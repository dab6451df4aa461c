// platform/data/CheckAhead.cpp -- SQLite's check of a database started before its opening,
// on a thread of this process or, for a launcher, in a child process whose answer the
// program after the launcher's exec takes over.
#include "platform/data/CheckAhead.h"

#include "platform/basic/Errors.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseCheck.h"
#include "platform/data/JetConversion.h"
#include "platform/files/Files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <optional>
#include <signal.h>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <sys/wait.h>
#include <unistd.h>

namespace data {

namespace {

// The check CheckAhead started, until an opening of its file takes it over.
struct AheadCheck {
    std::string path;
    std::future<std::string> answer;
};

AheadCheck& Ahead() {
    static AheadCheck ahead;
    return ahead;
}

} // namespace

namespace detail {

std::string CheckFinds(Connection& conn) {
    std::string damage;
    try {
        damage = DamageInside(conn);
    } catch (const basic::RuntimeError& e) {
        return "SQLite's check cannot read it (" + e.Description() + ").";
    }
    if (!damage.empty() && damage.back() != '.') damage = "SQLite's check finds \"" + damage + "\".";
    return damage;
}

std::string RefusalOfOwnCheck(const std::string& path) {
    std::string damage;
    try {
        Connection own;
        own.Open(path);
        // The check reads every page once for the trees, then the tables' again for their
        // rows: SQLite's default cache (2 MB) is too small to spare those second reads and
        // costs more to fill than it saves. A few pages hold the paths the check walks.
        own.Execute("PRAGMA cache_size = 64");
        damage = CheckFinds(own);
    } catch (const basic::RuntimeError& e) {
        damage = "SQLite's check cannot read it (" + e.Description() + ").";
    }
    return damage.empty() ? damage : FileName(path) + " is damaged: " + damage;
}

std::future<std::string> TakeCheckAhead(const std::string& path) {
    std::future<std::string> taken;
    if (Ahead().path == path && Ahead().answer.valid()) taken = std::move(Ahead().answer);
    Ahead().path.clear();
    return taken;
}

void AwaitCheckAhead() {
    if (Ahead().answer.valid()) Ahead().answer.wait();
}

} // namespace detail

using detail::RefusalOfOwnCheck;

namespace {

// kHandedOverCheck holds "<pipe's fd> <child> <launcher's pid> <path>".

bool CanCheckAhead(const std::string& path) {
    return !path.empty() && LooksLikeSQLite(path) && DamageOnDisk(path).empty();
}

void WriteWhole(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// The child's refusal, which it ends with a NUL; none when it ended without a whole answer.
std::optional<std::string> ChildAnswer(int fd, pid_t child) {
    std::string got;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (got.empty() || got.back() != '\0') return std::nullopt;
    got.pop_back();
    return got;
}

// Takes over the check a launcher started of `path` before it became this program; false
// when there is none for this process and file (anything named is then let go).
bool TakeHandedOverCheck(const std::string& path) {
    const char* named = std::getenv(kHandedOverCheck);
    if (!named) return false;
    std::istringstream in{std::string(named)};
    ::unsetenv(kHandedOverCheck);
    int fd = -1;
    pid_t child = -1, launcher = -1;
    std::string checked;
    // The name outlives the exec into programs started later: only the launcher's own exec
    // (the same process) holds the pipe.
    if (!(in >> fd >> child >> launcher) || launcher != ::getpid() || fd < 0 || child <= 0) return false;
    in.get();
    std::getline(in, checked, '\0');
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    if (checked != path) {
        ::close(fd);
        ::kill(child, SIGTERM);
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        return false;
    }
    const auto answer = [fd, child, path] {
        // A child that ended without its answer (killed, out of memory): checked here.
        if (std::optional<std::string> given = ChildAnswer(fd, child)) return *given;
        return RefusalOfOwnCheck(path);
    };
    try {
        Ahead().answer = std::async(std::launch::async, answer);
    } catch (const std::system_error&) {
        Ahead().answer = std::async(std::launch::deferred, answer);
    }
    Ahead().path = path;
    return true;
}

} // namespace

void CheckAheadForNextProgram(const std::string& name) {
    const std::string path = files::FindFile(name);
    if (!CanCheckAhead(path)) return;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        try {
            std::string answer = RefusalOfOwnCheck(path);
            answer.push_back('\0');
            WriteWhole(pipeFds[1], answer);
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    const std::string handover = std::to_string(pipeFds[0]) + " " + std::to_string(child) + " " +
                                 std::to_string(::getpid()) + " " + path;
    ::setenv(kHandedOverCheck, handover.c_str(), 1);
}

void CheckAhead(const std::string& name) {
    const std::string path = files::FindFile(name);
    if (TakeHandedOverCheck(path) || !CanCheckAhead(path)) return;
    try {
        Ahead().answer = std::async(std::launch::async, [path] { return RefusalOfOwnCheck(path); });
        Ahead().path = path;
    } catch (const std::system_error&) {
        // No thread to be had: the opening checks as ever.
    }
}

} // namespace data
