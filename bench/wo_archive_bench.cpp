// Finding one archived work order by number among 100,000 archive tags and reading it from
// an archive of a few hundred megabytes, next to `grep -c` of its number over the same
// archive, and next to a plain read of the order's bytes where its tag points. The lookup
// keeps an index of the tags it has read, so that after the first look the oldest order is
// found in under 1 ms (counter "within_goal").
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/basic/Format.h"
#include "platform/os/Clock.h"
#include "common/Globals.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WorkOrders.h"

extern char** environ;

using namespace WorkOrders;

namespace {

constexpr int OrderCount = 100000;

std::string Number6(int n) { return basic::Format(static_cast<double>(n), "000000"); }

// The archive of OrderCount orders, each about 3 KB, and one tag per order.
struct ArchiveFixture {
    std::filesystem::path dir;
    ArchiveFixture() {
        dir = std::filesystem::temp_directory_path() / ("wo-archive-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        common::DataDir = dir.string() + "/";
        WorkOrders::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                                 "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                                 "Other 2 ", "Other 3 ", "Other 4 "};

        ClearWo();
        CurrWo.WorkorderNumber = 999999;
        CurrWo.Status = "PAID";
        CurrWo.Type = "Repair";
        CurrWo.Pricing = "Retail";
        CurrWo.Customer.Lastname = "Customer";
        CurrWo.Vehicle.Make = "Ford";
        CurrWo.Parts.clear();
        for (int i = 0; i < 24; ++i)
            CurrWo.Parts.push_back({"PART-" + std::to_string(i), "A PART OF THE ORDER", 1, 100, 200, 250});
        CurrWo.Parts.push_back({"done", "", 0, 0, 0, 0});
        const std::string work = BuildWoText();
        // As archived: every line followed by CR LF, then a NUL.
        std::string text = work.substr(0, work.size() - 1) + std::string("\0\r\n\0", 4);
        const size_t numberAt = text.find("WorkorderNumber=") + 16;

        std::ofstream archive(dir / ArchiveFileName, std::ios::binary);
        std::ofstream tags(dir / ArchiveTagFileName, std::ios::binary);
        int64_t offset = 0;
        for (int n = 1; n <= OrderCount; ++n) {
            text.replace(numberAt, 6, Number6(n));
            archive.write(text.data(), static_cast<std::streamsize>(text.size()));
            ArchWoTagRec tag;
            tag.WorkorderNumber = n;
            tag.CustomerName = "Customer,";
            tag.Status = StatusPaid;
            tag.ArchiveOffset = static_cast<int32_t>(offset);
            const std::string rec = EncodeArchWoTag(tag);
            tags.write(rec.data(), static_cast<std::streamsize>(rec.size()));
            offset += static_cast<int64_t>(text.size());
        }
    }
    ~ArchiveFixture() { std::filesystem::remove_all(dir); }
};

ArchiveFixture& Fixture() {
    static ArchiveFixture f;
    return f;
}

// The oldest order: its tag is the farthest from the end.
constexpr int Wanted = 1;

void BM_GetOldWoRec(benchmark::State& state) {
    Fixture();
    for (auto _ : state) {
        if (!GetOldWoRec(Wanted, "History", false)) state.SkipWithError("not found");
        benchmark::DoNotOptimize(CurrWo.WorkorderNumber);
    }
    state.counters["archive_MB"] =
        static_cast<double>(std::filesystem::file_size(Fixture().dir / ArchiveFileName)) / 1e6;
}
BENCHMARK(BM_GetOldWoRec)->Unit(benchmark::kMillisecond);

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The oldest order beside opening the archive and reading its 3 KB where the tag points;
// the first look, which reads the whole tag file once, is shown apart.
void BM_OldestOrderBesideOneRead(benchmark::State& state) {
    Fixture();
    const std::string path = (Fixture().dir / ArchiveFileName).string();
    double first = Seconds([] { GetOldWoRec(Wanted, "History", false); });
    double lookup = 0, plain = 0;
    for (auto _ : state) {
        lookup += Seconds([] {
            if (!GetOldWoRec(Wanted, "History", false)) std::abort();
        });
        plain += Seconds([&] {
            std::ifstream in(path, std::ios::binary);
            std::string bytes(3200, '\0');
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            benchmark::DoNotOptimize(bytes);
        });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_look_ms"] = first * 1e3;
    state.counters["lookup_ms"] = lookup / n * 1e3;
    state.counters["plain_read_ms"] = plain / n * 1e3;
    state.counters["ratio"] = lookup / plain;
    state.counters["within_goal"] = lookup / n < 1e-3 ? 1 : 0;
}
BENCHMARK(BM_OldestOrderBesideOneRead)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_GrepCount(benchmark::State& state) {
    Fixture();
    const std::string pattern = "WorkorderNumber=" + Number6(Wanted);
    const std::string path = (Fixture().dir / ArchiveFileName).string();
    // Not /dev/null: GNU grep stops at the first match when its output goes nowhere.
    const std::string out = (Fixture().dir / "grep.out").string();
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        char* argv[] = {const_cast<char*>("grep"), const_cast<char*>("-c"),
                        const_cast<char*>(pattern.c_str()), const_cast<char*>(path.c_str()),
                        nullptr};
        pid_t pid;
        if (posix_spawnp(&pid, "grep", &actions, nullptr, argv, environ) != 0)
            state.SkipWithError("grep not started");
        int status = 0;
        waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
    }
}
BENCHMARK(BM_GrepCount)->Unit(benchmark::kMillisecond);

} // namespace
