// Tests of starting programs, their exit codes, and the workstation's facts.
#include "platform/os/Process.h"

#include "platform/basic/Errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <cstdio>
#include <fstream>
#include <optional>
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

// The arguments after the program's name, one space between each, as the programs read
// their "/D=" and the like; an argument's own spaces stay.
TEST(OsProcessTest, CommandLineJoinsTheArguments) {
    char program[] = "XVSched", data[] = "/D=/srv/shop data", other[] = "/x";
    char* none[] = {program, nullptr};
    char* two[] = {program, data, other, nullptr};
    EXPECT_EQ(os::CommandLine(1, none), "");
    EXPECT_EQ(os::CommandLine(2, two), "/D=/srv/shop data");
    EXPECT_EQ(os::CommandLine(3, two), "/D=/srv/shop data /x");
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

// Stand-in editors: scripts that write into the file they are given (their last argument)
// and end, at once or after a while; a stand-in xdg-open on PATH for the desktop's editor.
class OsEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::MakeTempFolder("os_edit");
        file = dir + "/list.txt";
        std::ofstream(file) << "OLD\n";
        for (const char* v : {"VISUAL", "EDITOR", "PATH"}) {
            const char* value = getenv(v);
            saved.emplace_back(v, value ? std::optional<std::string>(value) : std::nullopt);
        }
        unsetenv("VISUAL");
        unsetenv("EDITOR");
        setenv("PATH", (dir + ":" + *saved[2].second).c_str(), 1);
    }
    void TearDown() override {
        for (auto& [name, value] : saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        testsupport::RemoveFolder(dir);
    }

    // A script `name` in the folder that sleeps `delay` and appends its arguments to its
    // last argument.
    std::string Editor(const std::string& name, const std::string& delay) {
        std::string path = dir + "/" + name;
        std::ofstream(path) << "#!/bin/sh\nsleep " << delay << "\nfor last; do :; done\n"
                            << "printf '%s|' \"$@\" >> \"$last\"\n";
        chmod(path.c_str(), 0700);
        return path;
    }

    std::string Contents() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string dir, file;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(OsEditTest, TheEditorIsWaitedForAndOnlyAQuickOneAsksTheUser) {
    std::vector<std::string> prompts;
    auto ask = [&](const std::string& prompt) {
        prompts.push_back(prompt);
        std::ofstream(file, std::ios::app) << "USER";   // the user edits while the box is up
    };

    // $VISUAL with an argument of its own, taking its time: waited for, nothing asked.
    setenv("VISUAL", (Editor("slow-editor", "0.4") + "  --wait").c_str(), 1);
    setenv("EDITOR", Editor("quick-editor", "0").c_str(), 1);
    ASSERT_TRUE(os::EditTextFile(file, ask, 200));
    EXPECT_EQ(Contents(), "OLD\n--wait|" + file + "|");
    EXPECT_TRUE(prompts.empty());
}

TEST_F(OsEditTest, FallsBackToEditorThenTheDesktopAndAsksWhenTheyReturnAtOnce) {
    std::vector<std::string> prompts;
    auto ask = [&](const std::string& prompt) {
        prompts.push_back(prompt);
        std::ofstream(file, std::ios::app) << "USER";
    };
    setenv("VISUAL", "   ", 1);                       // blank: left out
    setenv("EDITOR", Editor("quick-editor", "0").c_str(), 1);
    ASSERT_TRUE(os::EditTextFile(file, ask, 5000));
    EXPECT_EQ(Contents(), "OLD\n" + file + "|USER");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], "Press OK when you have finished editing");

    // An editor that is not there: the desktop's opener, which returns at once.
    setenv("VISUAL", (dir + "/no-such-editor").c_str(), 1);
    unsetenv("EDITOR");
    Editor("xdg-open", "0");
    std::ofstream(file) << "OLD\n";
    ASSERT_TRUE(os::EditTextFile(file, ask, 5000));
    EXPECT_EQ(Contents(), "OLD\n" + file + "|USER");
    EXPECT_EQ(prompts.size(), 2u);

    // Nothing to start: false, and nothing asked.
    setenv("PATH", (dir + "/none").c_str(), 1);
    std::remove((dir + "/xdg-open").c_str());
    EXPECT_FALSE(os::EditTextFile(file, ask, 5000));
    EXPECT_EQ(prompts.size(), 2u);
}

TEST_F(OsEditTest, EditorCommandsSplitTheVariablesAtBlanksWithoutAShell) {
    setenv("VISUAL", " code\t--wait  -n ", 1);
    setenv("EDITOR", "vi $(rm -rf x)", 1);
    std::vector<std::vector<std::string>> want = {
        {"code", "--wait", "-n", "a b.txt"}, {"vi", "$(rm", "-rf", "x)", "a b.txt"}, {"xdg-open", "a b.txt"}};
    EXPECT_EQ(os::EditorCommands("a b.txt"), want);
    unsetenv("VISUAL");
    unsetenv("EDITOR");
    EXPECT_EQ(os::EditorCommands("-x"), (std::vector<std::vector<std::string>>{{"xdg-open", "./-x"}}));
}

} // namespace
