// The daily sales report over 100,000 archive tags and 2,000 open orders, next to both files
// read whole and the bytes the report takes cut out of every tag it could list (the goal's
// anchor: within 1.5x, timed in turns). The report reads each
// record once through the store and formats only the lines the list can take, so it should
// stay within a small factor of the plain read.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BesideAnchor.h"
#include "bench/SalesBenchShop.h"
#include "platform/basic/Dates.h"
#include "platform/os/Clock.h"
#include "receivables/DailySales.h"
#include "common/Globals.h"
#include "stores/WorkOrders.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"

using namespace WorkOrders;
using salesbench::DayNumber;
using salesbench::Days;
using salesbench::Fixture;

namespace {

receivables::DailySalesOptions Range(int fromDay, int toDay) { return salesbench::Range(fromDay, toDay, 0); }

void RunReport(benchmark::State& state, const receivables::DailySalesOptions& options) {
    Fixture();
    receivables::DailySalesReport report;
    for (auto _ : state) {
        receivables::RunDailySales(report, options);
        benchmark::DoNotOptimize(report.Tot.RecvdTot);
    }
    state.counters["lines"] = static_cast<double>(report.Lines.size());
    state.counters["orders"] = static_cast<double>(report.Tot.WoCount);
}

// A month of sales: a few thousand orders, every line written.
void BM_DailySalesMonth(benchmark::State& state) { RunReport(state, Range(Days - 30, Days)); }
BENCHMARK(BM_DailySalesMonth)->Unit(benchmark::kMillisecond);

// The whole history: every order counted, the list filled to its limit.
void BM_DailySalesWholeHistory(benchmark::State& state) { RunReport(state, Range(-1, Days + 30)); }
BENCHMARK(BM_DailySalesWholeHistory)->Unit(benchmark::kMillisecond);

// The anchor of the goal: both tag files read whole and every tag decoded.
void BM_TagFilesReadWholeAndDecoded(benchmark::State& state) {
    Fixture();
    for (auto _ : state) benchmark::DoNotOptimize(salesbench::TagFilesReadWholeAndDecoded());
}
BENCHMARK(BM_TagFilesReadWholeAndDecoded)->Unit(benchmark::kMillisecond);

// The whole history beside its anchor, in turns: the figure of the table.
void BM_DailySalesBesideAnchor(benchmark::State& state) {
    Fixture();
    receivables::DailySalesReport report;
    const receivables::DailySalesOptions options = Range(-1, Days + 30);
    benchshop::BesideAnchor(
        state, 9, [&] { receivables::RunDailySales(report, options); },
        [] { benchmark::DoNotOptimize(salesbench::TagFilesReadWholeAndDecoded()); });
}
BENCHMARK(BM_DailySalesBesideAnchor)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
