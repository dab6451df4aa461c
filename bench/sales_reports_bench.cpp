// bench/sales_reports_bench.cpp -- the second daily sales report and the transaction report
// over 100,000 archive tags and 2,000 open orders, next to both files read whole and every
// tag decoded; and a transaction report of 32,720 lines put into its sorted list, next to
// sorting the same lines in memory.
// Target: each report within 3x of its anchor (the ratios printed at the end).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "bench/SalesBenchShop.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Headless.h"
#include "platform/ui/Text.h"
#include "receivables/DailySales2.h"
#include "receivables/TransRpt.h"

using salesbench::DayNumber;
using salesbench::Days;
using salesbench::Fixture;

namespace {

receivables::DailySalesOptions Range2(int fromDay, int toDay) { return salesbench::Range(fromDay, toDay, 1); }

void RunDailySales2(benchmark::State& state, const receivables::DailySalesOptions& options) {
    Fixture();
    receivables::DailySales2Report report;
    for (auto _ : state) {
        receivables::RunDailySales2(report, options);
        benchmark::DoNotOptimize(report.Tot.Recvd);
    }
    state.counters["lines"] = static_cast<double>(report.Lines.size());
    state.counters["orders"] = static_cast<double>(report.WoCount);
}

// A month of payments, every line written.
void BM_DailySales2Month(benchmark::State& state) { RunDailySales2(state, Range2(Days - 30, Days)); }
BENCHMARK(BM_DailySales2Month)->Unit(benchmark::kMillisecond);

// The whole history: every order counted, the list filled to its limit.
void BM_DailySales2WholeHistory(benchmark::State& state) { RunDailySales2(state, Range2(-1, Days + 30)); }
BENCHMARK(BM_DailySales2WholeHistory)->Unit(benchmark::kMillisecond);

// A month billed and paid: both files read to their ends.
void BM_TransReportMonth(benchmark::State& state) {
    Fixture();
    receivables::TransOptions o;
    o.From = DayNumber(Days - 30);
    o.To = DayNumber(Days);
    receivables::TransReport report;
    for (auto _ : state) {
        receivables::RunTransReport(report, o);
        benchmark::DoNotOptimize(report.Paid);
    }
    state.counters["lines"] = static_cast<double>(report.Lines.size());
}
BENCHMARK(BM_TransReportMonth)->Unit(benchmark::kMillisecond);

void BM_TagFilesReadWholeAndDecoded(benchmark::State& state) {
    Fixture();
    for (auto _ : state) benchmark::DoNotOptimize(salesbench::TagFilesReadWholeAndDecoded());
}
BENCHMARK(BM_TagFilesReadWholeAndDecoded)->Unit(benchmark::kMillisecond);

// The whole history fills the report to its limit.
const receivables::TransReport& FullTransReport() {
    static const receivables::TransReport report = [] {
        Fixture();
        receivables::TransOptions o;
        o.From = 1;
        o.To = DayNumber(Days + 30);
        receivables::TransReport r;
        receivables::RunTransReport(r, o);
        return r;
    }();
    return report;
}

class frmBench : public ui::Form {
public:
    ui::ListBox List1{this, "List1"};
    frmBench() : Form("frmBench") {}
};

// What the window does with the report's lines: its list keeps them sorted as text.
void BM_TransReport32720LinesIntoTheList(benchmark::State& state) {
    ui::HeadlessBackend backend;
    frmBench f;
    f.List1.Sorted = true;
    const std::vector<std::string>& lines = FullTransReport().Lines;
    for (auto _ : state) {
        for (const std::string& line : lines) f.List1.AddItem(line);
        benchmark::DoNotOptimize(f.List1.List(0));
        state.PauseTiming();
        f.List1.Clear();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_TransReport32720LinesIntoTheList)->Unit(benchmark::kMillisecond);

// The whole report as the window makes it: the run, stopped at its line limit, and the list.
void BM_TransReport32720Lines(benchmark::State& state) {
    Fixture();
    ui::HeadlessBackend backend;
    frmBench f;
    f.List1.Sorted = true;
    receivables::TransOptions o;
    o.From = 1;
    o.To = DayNumber(Days + 30);
    receivables::TransReport report;
    for (auto _ : state) {
        receivables::RunTransReport(report, o);
        for (const std::string& line : report.Lines) f.List1.AddItem(line);
        benchmark::DoNotOptimize(f.List1.List(0));
        state.PauseTiming();
        f.List1.Clear();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(report.Lines.size());
}
BENCHMARK(BM_TransReport32720Lines)->Unit(benchmark::kMillisecond);

void BM_SortTheSameLines(benchmark::State& state) {
    const std::vector<std::string>& lines = FullTransReport().Lines;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> copy = lines;
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end(),
                         [](const std::string& a, const std::string& b) { return ui::CompareNoCase(a, b) < 0; });
        benchmark::DoNotOptimize(copy.front());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_SortTheSameLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchshop::RunAndPrintRatios(argc, argv,
                                        {
                                            {"BM_DailySales2WholeHistory", "BM_TagFilesReadWholeAndDecoded", 3},
                                            {"BM_DailySales2Month", "BM_TagFilesReadWholeAndDecoded", 3},
                                            {"BM_TransReportMonth", "BM_TagFilesReadWholeAndDecoded", 3},
                                            {"BM_TransReport32720LinesIntoTheList", "BM_SortTheSameLines", 3},
                                        });
}
