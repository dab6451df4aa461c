// Tests of the window registry: this process's windows, a forked second program's, and
// entries left by programs that ended.
#include "platform/os/WindowRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/TempFolder.h"

namespace {

class OsWindowRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::MakeTempFolder("os_windows");
        const char* old = getenv("XDG_RUNTIME_DIR");
        hadRuntime = old != nullptr;
        if (old)
            oldRuntime = old;
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        os::WithdrawAllWindows();
        os::SetActivateHandler({});
        if (hadRuntime)
            setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        testsupport::RemoveFolder(dir);
    }
    bool Exists(const std::string& name) {
        struct stat st;
        return stat((dir + "/quorlix/" + name).c_str(), &st) == 0;
    }

    std::string dir, oldRuntime;
    bool hadRuntime = false;
};

TEST_F(OsWindowRegistryTest, FindsCaptionTextWithoutCase) {
    int main = os::PublishWindow("Quorlix: Main St Garage - /srv/shop/");
    os::PublishWindow("Inventory\tList 100%");
    struct Case {
        const char* text;
        bool found;
    } cases[] = {
        {"Quorlix: ", true},     {"quorlix: main st", true}, {"/SRV/SHOP/", true},
        {"XVSched: ", false},    {"Quorlix:  ", false},      {"", false},
        {"   ", false},          {"list 100%", true},        {"Inventory\tList", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::FindWindowByTitle(c.text, false), c.found) << c.text;

    os::SetWindowCaption(main, "XVSched: Main St Garage");
    EXPECT_FALSE(os::FindWindowByTitle("Quorlix: ", false));
    EXPECT_TRUE(os::FindWindowByTitle("xvsched: ", false));
    os::WithdrawWindow(main);
    EXPECT_FALSE(os::FindWindowByTitle("XVSched: ", false));
    os::WithdrawAllWindows();
    EXPECT_FALSE(Exists(std::to_string(getpid()) + ".win"));
}

TEST_F(OsWindowRegistryTest, FolderIsPrivate) {
    os::PublishWindow("Quorlix: x");
    struct stat st;
    ASSERT_EQ(stat(os::WindowRegistryFolder().c_str(), &st), 0);
    EXPECT_EQ(os::WindowRegistryFolder(), dir + "/quorlix");
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A folder others can reach is not used: no caption is published or believed.
TEST_F(OsWindowRegistryTest, RefusesFolderOthersCanReach) {
    ASSERT_EQ(mkdir((dir + "/quorlix").c_str(), 0700), 0);
    chmod((dir + "/quorlix").c_str(), 0777);
    EXPECT_EQ(os::WindowRegistryFolder(), "");
    os::PublishWindow("Quorlix: x");
    EXPECT_FALSE(os::FindWindowByTitle("Quorlix: ", false));
}

TEST_F(OsWindowRegistryTest, ActivatingOwnWindowRunsHandlerAtOnce) {
    os::PublishWindow("frmSplash");
    int main = os::PublishWindow("Quorlix: Main St Garage");
    std::vector<int> raised;
    os::SetActivateHandler([&](int id) { raised.push_back(id); });
    EXPECT_TRUE(os::FindWindowByTitle("QUORLIX: ", true));
    EXPECT_EQ(raised, std::vector<int>{main});
    EXPECT_TRUE(os::FindWindowByTitle("QUORLIX: ", false));
    EXPECT_EQ(raised.size(), 1u);
}

// Entries whose process has ended, or whose pid now belongs to another process, are
// ignored and removed.
TEST_F(OsWindowRegistryTest, EndedProgramsAreForgotten) {
    std::string folder = os::WindowRegistryFolder();
    ASSERT_FALSE(folder.empty());
    pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    waitpid(dead, nullptr, 0);
    std::ofstream(folder + "/" + std::to_string(dead) + ".win") << "1\n1\tQuorlix: ended\n";
    std::ofstream(folder + "/" + std::to_string(dead) + ".act.1.1") << "1\n";
    // This very pid, but a different start time: a recycled pid.
    std::ofstream(folder + "/" + std::to_string(getpid()) + ".win") << "1\n1\tQuorlix: recycled\n";
    EXPECT_FALSE(os::FindWindowByTitle("Quorlix: ", false));
    EXPECT_FALSE(Exists(std::to_string(dead) + ".win"));
    EXPECT_FALSE(Exists(std::to_string(dead) + ".act.1.1"));
    EXPECT_FALSE(Exists(std::to_string(getpid()) + ".win"));
}

// A second program publishes its main window; this one finds it and asks it to come to
// the front, which the second program's handler sees when it polls.
TEST_F(OsWindowRegistryTest, FindsAndActivatesAnotherProcess) {
    int toParent[2], toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(toParent[0]);
        close(toChild[1]);
        os::PublishWindow("XVSched: Appointments");
        int main = os::PublishWindow("XVSched: Main St Garage");
        os::SetActivateHandler([&](int id) {
            char c = id == main ? 'a' : 'x';
            (void)!write(toParent[1], &c, 1);
        });
        (void)!write(toParent[1], "r", 1);
        // The user-interface loop: poll for requests until told to stop.
        for (;;) {
            os::PollActivationRequests();
            pollfd p{toChild[0], POLLIN, 0};
            if (poll(&p, 1, 10) > 0)
                break;
        }
        _exit(0); // leaves its file behind, as a crashed program would
    }
    close(toParent[1]);
    close(toChild[0]);
    char c = 0;
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    EXPECT_EQ(c, 'r');

    EXPECT_TRUE(os::FindWindowByTitle("xvsched: ", false));
    EXPECT_FALSE(os::FindWindowByTitle("Quorlix: ", false));
    EXPECT_TRUE(os::FindWindowByTitle("main st", true));
    ASSERT_EQ(read(toParent[0], &c, 1), 1); // blocks until the child has polled
    EXPECT_EQ(c, 'a');
    EXPECT_EQ(os::PollActivationRequests(), 0); // the request was the child's, not ours

    (void)!write(toChild[1], "q", 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_FALSE(os::FindWindowByTitle("XVSched: ", false));
    EXPECT_FALSE(Exists(std::to_string(child) + ".win"));
    close(toParent[0]);
    close(toChild[1]);
}

} // namespace
