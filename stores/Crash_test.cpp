// A writer killed at random moments: after each kill the record files hold whole records,
// every work file reads whole, and every order a journal names can still be read.
#include "stores/LoadRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <algorithm>
#include <ctime>
#include <iterator>

#include "stores/CustomerTestFixture.h"

namespace {

class CrashTest : public Customers::test::CustomerStoreTest {};

void Pause(int ms) {
    timespec t{0, static_cast<long>(ms) * 1000000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

// Lets the writer run until its journal holds `lines` operations (at most about three
// seconds, however slow the disk), then `moreMs` milliseconds more: a moment inside its
// next operations.
void LetRun(const std::string& journal, int lines, int moreMs) {
    for (int waited = 0; waited < 3000; ++waited) {
        std::ifstream in(journal);
        const auto done = std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
        if (done >= lines) break;
        Pause(1);
    }
    Pause(moreMs);
}

TEST_F(CrashTest, AWriterKilledAtRandomMomentsLeavesNothingHalfWritten) {
    constexpr int Kills = 100;
    std::string error;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(loadrun::Prepare(dir_, error)) << error;
    std::mt19937 rng(20261217);
    for (int k = 0; k < Kills; ++k) {
        const std::string journal = dir_ + "/journal" + std::to_string(k) + ".txt";
        const pid_t pid = fork();
        if (pid == 0) _exit(loadrun::Work(k, 1000000, journal, true));
        LetRun(journal, static_cast<int>(rng() % 4), static_cast<int>(rng() % 20));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        for (const std::string& d : loadrun::DamagedRecordFiles(dir_)) ADD_FAILURE() << "after kill " << k << ": " << d;
    }

    // Every order a journal names reads whole.
    for (const std::string& lost : loadrun::LostOrders(dir_, Kills)) ADD_FAILURE() << lost;
    EXPECT_EQ(ui_.Leftover(), "");
}

} // namespace
