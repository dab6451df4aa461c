// A history search by name over 100,000 archive tags, next to `grep -c` of the name over
// ZRINCTAG.DAT. The only order of the name is the oldest, so the search reads every tag
// from the end of the file back to its first record before it shows the order.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ui/Headless.h"
#include "common/Globals.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "workorders/history/frmWOHist.h"

// Times two ways of finding one name in the same generated tag file. The first drives the history
// form through a headless backend, with load, search and unload all inside the timed loop. The
// second starts grep as a child process in each iteration and waits for it, so process start-up
// counts towards its figure. Both take their files from one shared fixture folder.
extern char** environ;

using namespace WorkOrders;

namespace {

constexpr int TagCount = 100000;

struct HistoryFixture {
    std::filesystem::path dir;
    HistoryFixture() {
        dir = std::filesystem::temp_directory_path() / ("wo-history-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        common::DataDir = dir.string() + "/";
        WorkOrders::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                                 "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                                 "Other 2 ", "Other 3 ", "Other 4 "};
        // BuildWoText takes no argument: the order is set up in the global CurrWo, cleared first
        // so that no earlier field reaches the text.
        ClearWo();
        CurrWo.WorkorderNumber = 1;
        CurrWo.Status = "PAID";
        CurrWo.Type = "Repair";
        CurrWo.Pricing = "Retail";
        CurrWo.Customer.Lastname = "ZZTOP";
        CurrWo.Customer.Firstname = "BILLY";
        CurrWo.Vehicle.Make = "FORD";
        std::ofstream(dir / ArchiveFileName, std::ios::binary) << BuildWoText();
        std::ofstream(dir / OpenWoFileName, std::ios::binary);
        // Closed when the constructor ends, which flushes the last tags before a benchmark reads
        // the file.
        std::ofstream tags(dir / ArchiveTagFileName, std::ios::binary);
        for (int n = 1; n <= TagCount; ++n) {
            ArchWoTagRec tag;
            tag.WorkorderNumber = n;
            tag.CustomerName = n == 1 ? "ZZTOP,BILLY" : "DOE" + std::to_string(n) + ",JANE";
            // Adding 100000 keeps the digits at six, from 1FT100001 to 1FT200000.
            tag.VIN = "1FT" + std::to_string(100000 + n);
            tag.License = "L" + std::to_string(n);
            tag.Status = StatusPaid;
            // The archive file holds a single order, at byte 0, and just tag 1 points to it.
            tag.ArchiveOffset = n == 1 ? 0 : 1000;
            const std::string rec = EncodeArchWoTag(tag);
            tags.write(rec.data(), static_cast<std::streamsize>(rec.size()));
        }
    }
    ~HistoryFixture() { std::filesystem::remove_all(dir); }
};

// The local static is built on the first call and removed at exit. Benchmarks call this before
// their loops, so writing the files is not timed.
HistoryFixture& Fixture() {
    static HistoryFixture f;
    return f;
}

void BM_HistorySearchByName(benchmark::State& state) {
    Fixture();
    ui::HeadlessBackend ui;
    ui.CheckForms = false;
    for (auto _ : state) {
        workorders::frmWOHist f;
        f.Load();
        f.srchName.SetText("ZZTOP");
        f.cmdSearch_Click();
        // The match is the first record written, so the expected hit is 0.
        if (f.LastHit != 0) state.SkipWithError("not found");
        f.Unload();
    }
}
BENCHMARK(BM_HistorySearchByName)->Unit(benchmark::kMillisecond);

void BM_GrepCount(benchmark::State& state) {
    Fixture();
    const std::string path = (Fixture().dir / ArchiveTagFileName).string();
    // Not /dev/null: GNU grep stops at the first match when its output goes nowhere.
    const std::string out = (Fixture().dir / "grep.out").string();
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 1 is the child's standard output; O_TRUNC keeps the file from growing over
        // the iterations.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        char* argv[] = {const_cast<char*>("grep"), const_cast<char*>("-c"), const_cast<char*>("ZZTOP"),
                        const_cast<char*>(path.c_str()), nullptr};
        pid_t pid;
        if (posix_spawnp(&pid, "grep", &actions, nullptr, argv, environ) != 0) state.SkipWithError("grep not started");
        int status = 0;
        // Keeps the iteration open until grep has finished, and reaps the child.
        waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
    }
}
BENCHMARK(BM_GrepCount)->Unit(benchmark::kMillisecond);

} // namespace
