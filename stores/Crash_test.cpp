// A writer killed at random moments: after each kill the record files hold whole records,
// every work file reads whole, and every order a journal names can still be read.
#include "stores/LoadRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>

#include "stores/CustomerTestFixture.h"
#include "stores/InvRecords.h"

namespace {

class CrashTest : public Customers::test::CustomerStoreTest {};

// Waits `ms` milliseconds of real time: the writer runs meanwhile.
void LetRun(int ms) {
    timespec t{0, static_cast<long>(ms) * 1000000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

std::vector<std::string> Damage(const std::string& dir) {
    std::vector<std::string> damage;
    const struct {
        const char* file;
        size_t length;
    } records[] = {{"ZROPENWO.DAT", WorkOrders::WoTagRecLen}, {"ZRINCTAG.DAT", WorkOrders::ArchWoTagRecLen},
                   {"ZRCSTTAG.DAT", Customers::CustTagRecSize}, {"ZRCSTDAT.DAT", Customers::CustRecSize},
                   {"ZRINVTAG.DAT", Inventory::InvTagRecLen},   {"ZRINVENT.DAT", Inventory::InvMastRecLen},
                   {"ZRUSEHST.DAT", Inventory::UsageRecLen},    {"ZRRCVLOG.DAT", Inventory::RcvLogRecLen}};
    for (const auto& r : records) {
        const std::string path = files::FindFile(dir + "/" + r.file);
        if (!path.empty() && files::FileLen(path) % static_cast<int64_t>(r.length) != 0)
            damage.push_back(std::string(r.file) + " cut mid-record");
    }
    return damage;
}

TEST_F(CrashTest, AWriterKilledAtRandomMomentsLeavesNothingHalfWritten) {
    constexpr int Kills = 100;
    std::string error;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(loadrun::Prepare(dir_, error)) << error;
    std::mt19937 rng(20261217);
    std::set<int32_t> created, archived;
    for (int k = 0; k < Kills; ++k) {
        const std::string journal = dir_ + "/journal" + std::to_string(k) + ".txt";
        const pid_t pid = fork();
        if (pid == 0) _exit(loadrun::Work(k, 1000000, journal));
        LetRun(20 + static_cast<int>(rng() % 200));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        for (const std::string& d : Damage(dir_)) ADD_FAILURE() << "after kill " << k << ": " << d;
        std::ifstream in(journal);
        std::string kind;
        int32_t number = 0;
        while (in >> kind) {
            if (kind == "W" && in >> number) created.insert(number);
            else if (kind == "A" && in >> number) archived.insert(number);
            else in.ignore(1 << 20, '\n');
        }
    }

    // Every order a journal names reads whole: open, or archived (a kill inside ArchiveWO
    // may leave it both, which the maintenance tools tidy), and archived ones from the archive.
    common::DataDir = dir_ + "/";
    common::QuietWoOpen = true;
    for (int32_t n : created) {
        bool read = !archived.count(n) && WorkOrders::GetNewWoRec(n, "check", false) &&
                    WorkOrders::CurrWo.WorkorderNumber == n;
        if (!read)
            read = WorkOrders::GetOldWoRec(n, "check", false) && WorkOrders::CurrWo.WorkorderNumber == n;
        EXPECT_TRUE(read) << "order " << n << (archived.count(n) ? " (archived)" : "");
    }
    common::QuietWoOpen = false;
    EXPECT_GT(created.size(), 0u);
    EXPECT_EQ(ui_.Leftover(), "");
}

} // namespace
