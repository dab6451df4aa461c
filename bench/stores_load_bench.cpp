// Eight workstations writing one data directory at once (24,000 operations), and a writer
// killed 1,000 times: operations per second and what was lost (goal: nothing).
#include <benchmark/benchmark.h>

#include <csignal>
#include <ctime>
#include <filesystem>

#include "stores/LoadRun.h"
#include "testing/TempFolder.h"

namespace {

// Only RunWorkers is inside the hand-kept clock, so ops_per_s leaves out preparing the folder and
// looking for losses, which the benchmark's own time includes.
void BM_EightWorkstations(benchmark::State& state) {
    constexpr int Workers = 8, Ops = 3000;
    for (auto _ : state) {
        const std::string dir = testsupport::MakeTempFolder("loadbench");
        std::string error;
        if (!loadrun::Prepare(dir, error)) state.SkipWithError(error.c_str());
        const auto start = std::chrono::steady_clock::now();
        const bool ok = loadrun::RunWorkers(dir, Workers, Ops);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto losses = loadrun::Losses(dir, Workers);
        state.counters["ops_per_s"] = Workers * Ops / seconds;
        state.counters["losses"] = static_cast<double>(losses.size());
        // A flag, not a count: 1 whenever RunWorkers returns false.
        state.counters["workers_failed"] = ok ? 0 : 1;
        for (const auto& l : losses) std::fprintf(stderr, "lost: %s\n", l.c_str());
        testsupport::RemoveFolder(dir);
    }
}
BENCHMARK(BM_EightWorkstations)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ThousandKills(benchmark::State& state) {
    for (auto _ : state) {
        const std::string dir = testsupport::MakeTempFolder("crashbench");
        std::string error;
        if (!loadrun::Prepare(dir, error)) state.SkipWithError(error.c_str());
        // The fixed seed repeats the same series of delays in each run.
        std::mt19937 rng(1000);
        for (int k = 0; k < 1000; ++k) {
            const pid_t pid = fork();
            // _exit keeps the child from returning into this loop and from running the exit
            // handlers and flushing the stdio buffers it copied from the parent.
            if (pid == 0) _exit(loadrun::Work(k, 1000000, dir + "/journal" + std::to_string(k) + ".txt", true));
            // 20 to 219 ms: a draw of 350 gives 20 + 150 = 170 ms. It stays under a second, as
            // tv_nsec requires.
            timespec t{0, static_cast<long>(20 + rng() % 200) * 1000000L};
            // An interrupted nanosleep leaves the remaining time in t, so the loop sleeps only the
            // rest.
            while (nanosleep(&t, &t) != 0) {
            }
            kill(pid, SIGKILL);
            int status = 0;
            // Reaping before the next fork keeps to one writer at a time.
            waitpid(pid, &status, 0);
        }
        // The 1000 must match the loop's count of kills.
        auto losses = loadrun::LostOrders(dir, 1000);
        for (const std::string& d : loadrun::DamagedRecordFiles(dir)) losses.push_back(d);
        state.counters["losses"] = static_cast<double>(losses.size());
        for (const auto& l : losses) std::fprintf(stderr, "lost: %s\n", l.c_str());
        testsupport::RemoveFolder(dir);
    }
}
BENCHMARK(BM_ThousandKills)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
