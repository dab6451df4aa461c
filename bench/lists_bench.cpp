// bench/lists_bench.cpp -- filling a sorted list box and a sorted list view with 500,000
// items, beside std::stable_sort of the same texts in the same order (no regard to case).
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Headless.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 500000;

// Report-list lines: a part number in mixed case, many of them repeated, in random order.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        static const char* const words[] = {"Filter", "BRAKE PAD", "gasket", "Hose", "belt", "WIPER", "Lamp"};
        std::vector<std::string> t;
        t.reserve(kItems);
        unsigned r = 12345;
        for (int i = 0; i < kItems; ++i) {
            r = r * 1103515245u + 12345u;
            unsigned v = (r >> 8) % 200000;
            t.push_back(std::string(words[v % 7]) + " " + std::to_string(v % 100000) + "  P-" + std::to_string(v));
        }
        return t;
    }();
    return texts;
}

bool TextBefore(const std::string& a, const std::string& b) { return ui::CompareNoCase(a, b) < 0; }

class frmBench : public ui::Form {
public:
    ui::ListBox lstBench{this, "lstBench"};
    ui::ListView lvBench{this, "lvBench"};
    frmBench() : Form("frmBench") {}
};

void BM_StableSort(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> copy = Texts();
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end(), TextBefore);
        benchmark::DoNotOptimize(copy.front());
    }
}
BENCHMARK(BM_StableSort)->Unit(benchmark::kMillisecond);

void BM_SortedListBoxFill(benchmark::State& state) {
    ui::HeadlessBackend backend;
    frmBench f;
    f.lstBench.Sorted = true;
    for (auto _ : state) {
        for (const std::string& s : Texts()) f.lstBench.AddItem(s);
        benchmark::DoNotOptimize(f.lstBench.List(0));
        state.PauseTiming();
        f.lstBench.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortedListBoxFill)->Unit(benchmark::kMillisecond);

// Each item with its own key, as the report lists give them.
void BM_SortedListViewFill(benchmark::State& state) {
    ui::HeadlessBackend backend;
    frmBench f;
    f.lvBench.AddColumn("Part");
    f.lvBench.SetSorted(true);
    std::vector<std::string> keys;
    for (int i = 0; i < kItems; ++i) keys.push_back("K" + std::to_string(i));
    for (auto _ : state) {
        const std::vector<std::string>& texts = Texts();
        for (int i = 0; i < kItems; ++i) f.lvBench.AddItem(texts[i], keys[i]);
        benchmark::DoNotOptimize(f.lvBench.Items(1).Text);
        state.PauseTiming();
        f.lvBench.ClearItems();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortedListViewFill)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's time for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
                cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times, cpuTimes;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto sort = reporter.times.find("BM_StableSort");
    if (sort != reporter.times.end() && sort->second > 0) {
        for (const char* name : {"BM_SortedListBoxFill", "BM_SortedListViewFill"}) {
            const auto it = reporter.times.find(name);
            // The CPU ratio too: on a busy machine the elapsed times also measure the others.
            if (it != reporter.times.end())
                std::printf("%s / BM_StableSort: %.2f elapsed, %.2f CPU (target at most 3.00)\n", name,
                            it->second / sort->second,
                            reporter.cpuTimes[name] / reporter.cpuTimes["BM_StableSort"]);
        }
    }
    benchmark::Shutdown();
    return 0;
}
