// Tests of starting programs, their exit codes, and the workstation's facts.
#include "platform/os/Process.h"

#include "platform/basic/Errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/TempFolder.h"

namespace {

int ErrorOf(const std::vector<std::string>& argv) {
    try {
        os::StartProgram(argv);
    } catch (const basic::RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

TEST(OsProcessTest, ExitCodesComeBack) {
    struct Case {
        std::vector<std::string> argv;
        int code;
    } cases[] = {
        {{"true"}, 0},
        {{"false"}, 1},
        {{"sh", "-c", "exit 7"}, 7},
        {{"sh", "-c", "kill -TERM $$"}, 128 + 15},
        // Arguments reach the program as they are, never through a shell.
        {{"test", "$(false); exit 3", "=", "$(false); exit 3"}, 0},
        {{"sh", "-c", "test \"$1\" = 'a b;c'", "sh", "a b;c"}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::RunAndWait(c.argv), c.code) << c.argv.back();
}

TEST(OsProcessTest, StartFailuresRaiseBasicErrors) {
    EXPECT_EQ(ErrorOf({"no-such-program-here"}), basic::ErrFileNotFound);
    EXPECT_EQ(ErrorOf({"/no/such/dir/prog"}), basic::ErrFileNotFound);
    EXPECT_EQ(ErrorOf({}), basic::ErrInvalidCall);
    if (geteuid() != 0) { // root may run anything
        EXPECT_EQ(ErrorOf({"/etc/hostname"}), basic::ErrPermissionDenied);
    }
}

// A program that ended before anyone waited is reaped by the next start, and a late
// wait still gets its exit code.
TEST(OsProcessTest, LateWaitGetsKeptExitCode) {
    int pid = os::StartProgram({"sh", "-c", "exit 4"});
    siginfo_t info;
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0); // ended, not reaped
    EXPECT_EQ(os::RunAndWait({"true"}), 0);
    os::ExitStatus s = os::WaitForExit(pid);
    EXPECT_EQ(s.exitCode, 4);
    EXPECT_EQ(s.osError, 0);
    os::ExitStatus again = os::WaitForExit(pid);
    EXPECT_EQ(again.exitCode, -1);
    EXPECT_EQ(again.osError, ECHILD);
}

// Data files held open here must not stay open (and locked) in a started program.
TEST(OsProcessTest, ChildInheritsNoOpenFiles) {
    int fd = open("/proc/self/exe", O_RDONLY); // deliberately without O_CLOEXEC
    ASSERT_GE(fd, 3);
    std::string check = "test ! -e /proc/$$/fd/" + std::to_string(fd);
    EXPECT_EQ(os::RunAndWait({"sh", "-c", check}), 0);
    close(fd);
}

TEST(OsProcessTest, WorkstationFacts) {
    utsname u;
    ASSERT_EQ(uname(&u), 0);
    EXPECT_EQ(os::ComputerName(), u.nodename);
    std::string folder = os::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    struct stat st;
    EXPECT_EQ(stat((folder + "/platform_os_test").c_str(), &st), 0);
}

// xdg-open is replaced by a script on PATH that hands its arguments back through a FIFO.
TEST(OsProcessTest, OpenDocumentPassesTargetAsOneArgument) {
    std::string dir = testsupport::MakeTempFolder("os_open"), fifo = dir + "/args";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(dir + "/xdg-open") << "#!/bin/sh\nfor a; do printf '<%s>' \"$a\"; done > " << fifo << "\n";
    chmod((dir + "/xdg-open").c_str(), 0700);
    std::string oldPath = getenv("PATH");
    setenv("PATH", (dir + ":" + oldPath).c_str(), 1);

    auto opened = [&](const std::string& target) {
        EXPECT_TRUE(os::OpenDocument(target));
        std::ifstream in(fifo); // blocks until the script has written
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(opened("mailto:a@b.com?subject=Message%20from%20Main%20St"),
              "<mailto:a@b.com?subject=Message%20from%20Main%20St>");
    EXPECT_EQ(opened("/srv/shop/Export Jan.csv; rm -rf x"), "</srv/shop/Export Jan.csv; rm -rf x>");
    EXPECT_EQ(opened("--help.pdf"), "<./--help.pdf>");

    setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(os::OpenDocument("/tmp/x.pdf"));
    setenv("PATH", oldPath.c_str(), 1);
    testsupport::RemoveFolder(dir);
}

} // namespace
