// The open work-order index rebuilt by XVTools from 20,000 open orders' work files, and from
// a tenth of them, next to its anchor: the same work files listed and each read whole.
// Goal: within 3x of the anchor.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/PlainRead.h"
#include "common/Globals.h"
#include "tools/OpenDocuments.h"

namespace {

constexpr int FullOrders = 20000;

// Work files made from one order's text, each holding its own number.
struct OrdersFixture {
    std::filesystem::path dir;
    int Orders;
    explicit OrdersFixture(int percent) : Orders(FullOrders / 100 * percent) {
        dir = std::filesystem::temp_directory_path() / ("wo-index-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        common::DataDir = dir.string() + "/";
        const std::string sample = ReadWholeFile(std::filesystem::path(QUORLIX_SOURCE_DIR) / "stores/testdata/W0000123.pvn");
        const std::string key = "WorkorderNumber=000123";
        for (int n = 1; n <= Orders; ++n) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%06d", n);
            std::string text = sample;
            text.replace(text.find(key), key.size(), std::string("WorkorderNumber=") + digits);
            char name[16];
            std::snprintf(name, sizeof name, "W%07d.pvn", n);
            std::ofstream(dir / name, std::ios::binary) << text;
        }
    }
    ~OrdersFixture() { std::filesystem::remove_all(dir); }
};

OrdersFixture& Fixture(int percent) {
    static std::unique_ptr<OrdersFixture> f;
    if (!f || f->Orders != FullOrders / 100 * percent) {
        f.reset();
        f = std::make_unique<OrdersFixture>(percent);
    }
    return *f;
}

// The anchor: every work file of the folder read whole.
void BM_WorkFilesReadWhole(benchmark::State& state) {
    OrdersFixture& f = Fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        size_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(f.dir))
            if (entry.path().extension() == ".pvn") bytes += ReadWholeFile(entry.path()).size();
        benchmark::DoNotOptimize(bytes);
    }
}

// Argument: the orders in percent of the big shop's 20,000.
void BM_OpenWoIndexRebuild(benchmark::State& state) {
    OrdersFixture& f = Fixture(static_cast<int>(state.range(0)));
    tools::ActiveWoTagHooks hooks;
    hooks.Status = [](const std::string&) {};
    hooks.RetryHeld = [](const std::string&) { return false; };
    for (auto _ : state) {
        const tools::ActiveWoTagRebuild rebuild = tools::BuildActiveWoTags(f.dir.string() + "/", hooks);
        state.counters["entries"] = static_cast<double>(rebuild.Entries);
    }
}

BENCHMARK(BM_WorkFilesReadWhole)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenWoIndexRebuild)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorkFilesReadWhole)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenWoIndexRebuild)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
