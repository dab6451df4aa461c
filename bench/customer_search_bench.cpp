// Search as you type in the customer search window: the name search over 200,000 cached
// customers, one run per keystroke of "SMITH,JOHN". Each keystroke must stay under 16 ms
// from the text typed to the list shown: the matches found, the list filled in its order
// and the lines its height shows read; "," (every customer) is the worst case.
// The window's first search makes every customer's lines once; that one is counted apart.
// BM_Keystroke runs "S", "SM" and "," at 20,000, 100,000 and 200,000 customers, and
// BM_KeystrokeInTurns sets 100,000 and 200,000 beside each other in turns: twice the
// customers should cost no more than about twice the time. BM_TypingBesideScan types it
// all at a tenth, the whole and twice the size, beside a plain scan of the cached names for
// each text: the ratio to the scan stays within 20% across the sizes when the search grows
// as the scan does. BM_FirstKeystroke times a window's first keystroke at four sizes;
// BM_FirstKeystrokeInTurns sets two sizes beside each other in turns for its growth.
// BM_FirstKeystrokeAfterAPause times it as a clerk meets it, after the window was left a
// moment to make its order in the background, with its growth per doubling in turns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "bench/InTurns.h"
#include "customers/frmCustSearch.h"
#include "platform/fonts/FontMetrics.h"
#include "platform/ui/Headless.h"
#include "stores/Customers.h"

namespace {

constexpr int CustomerCount = 200000;

// Names drawn from common surnames and first names, so that a short prefix finds many.
void FillCache(int count = CustomerCount) {
    static const char* const last[] = {
        "SMITH", "JOHNSON", "WILLIAMS", "BROWN", "JONES", "GARCIA", "MILLER", "DAVIS", "RODRIGUEZ",
        "MARTINEZ", "HERNANDEZ", "LOPEZ", "GONZALEZ", "WILSON", "ANDERSON", "THOMAS", "TAYLOR", "MOORE",
        "JACKSON", "MARTIN", "LEE", "PEREZ", "THOMPSON", "WHITE", "HARRIS", "SANCHEZ", "CLARK", "RAMIREZ",
        "LEWIS", "ROBINSON", "WALKER", "YOUNG", "ALLEN", "KING", "WRIGHT", "SCOTT", "TORRES", "NGUYEN",
        "HILL", "FLORES", "GREEN", "ADAMS", "NELSON", "BAKER", "HALL", "RIVERA", "CAMPBELL", "MITCHELL",
        "CARTER", "ROBERTS", "SMITHERS", "SMITHSON", "SMYTHE", "STEWART", "SIMMONS", "SANDERS"};
    static const char* const first[] = {"JOHN", "MARY", "JAMES", "PATRICIA", "ROBERT", "JENNIFER",
                                        "MICHAEL", "LINDA", "WILLIAM", "ELIZABETH", "DAVID", "BARBARA",
                                        "JOSEPH", "SUSAN", "JOHNNY", "JOANNE", "CHARLES", "KAREN"};
    std::mt19937 rng(17);
    Customers::CustTagCache.clear();
    Customers::CustTagCache.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Customers::CustTagRec t;
        t.CustomerNumber = i + 1;
        t.NameKey = std::string(last[rng() % std::size(last)]) + "," + first[rng() % std::size(first)];
        t.SpouseKey = i % 3 == 0 ? std::string(",") + first[rng() % std::size(first)] : std::string(",");
        t.HomePhone = "555-0100";
        t.RecordNumber = i + 1;
        Customers::CustTagCache.push_back(t);
    }
}

// One keystroke as the clerk waits for it: the text typed, the search, and the lines the
// list's height shows read as a paint would read them.
int Keystroke(customers::frmCustSearch& f, const std::string& text) {
    f.NameKey.SetText(text);
    f.cmdSearch_Click();
    const int rows = static_cast<int>(f.CustList.Height / fonts::LineHeightTwips(f.CustList.Font.Size)) + 1;
    size_t shown = 0;
    for (int i = f.CustList.TopIndex(); i < f.CustList.ListCount() && i < f.CustList.TopIndex() + rows; ++i)
        shown += f.CustList.List(i).size();
    benchmark::DoNotOptimize(shown);
    return f.CustList.ListCount();
}

// The first search of a window makes the lines of every customer once (its time is the
// counter first_search_ms); the keystrokes after it are timed.
double FirstSearchMs(customers::frmCustSearch& f) {
    const auto start = std::chrono::steady_clock::now();
    f.NameKey.SetText(",");
    f.cmdSearch_Click();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_NameSearchPerKeystroke(benchmark::State& state) {
    ui::HeadlessBackend ui;
    FillCache();
    customers::frmCustSearch f;
    f.Load();
    state.counters["first_search_ms"] = FirstSearchMs(f);
    const std::string typed = std::string("SMITH,JOHN").substr(0, static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Keystroke(f, typed));
    state.SetLabel("\"" + typed + "\": " + std::to_string(f.CustList.ListCount()) + " lines");
}
BENCHMARK(BM_NameSearchPerKeystroke)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

void BM_NameSearchEveryCustomer(benchmark::State& state) {
    ui::HeadlessBackend ui;
    FillCache();
    customers::frmCustSearch f;
    f.Load();
    state.counters["first_search_ms"] = FirstSearchMs(f);
    for (auto _ : state) benchmark::DoNotOptimize(Keystroke(f, ","));
    state.SetLabel(std::to_string(f.CustList.ListCount()) + " lines");
}
BENCHMARK(BM_NameSearchEveryCustomer)->Unit(benchmark::kMillisecond);

// One keystroke's search (state.range(0): 0 "S", 1 "SM", 2 ",") over state.range(1) customers.
void BM_Keystroke(benchmark::State& state) {
    static const char* const texts[] = {"S", "SM", ","};
    ui::HeadlessBackend ui;
    FillCache(static_cast<int>(state.range(1)));
    customers::frmCustSearch f;
    f.Load();
    state.counters["first_search_ms"] = FirstSearchMs(f);
    for (auto _ : state) benchmark::DoNotOptimize(Keystroke(f, texts[state.range(0)]));
    state.SetLabel("\"" + std::string(texts[state.range(0)]) + "\": " + std::to_string(f.CustList.ListCount()) +
                   " lines");
}
BENCHMARK(BM_Keystroke)
    ->ArgsProduct({{0, 1, 2}, {CustomerCount / 10, CustomerCount / 2, CustomerCount}})
    ->Unit(benchmark::kMillisecond);

// One keystroke's growth (state.range(0) as BM_Keystroke's) at two sizes in turns
// (bench/InTurns.h): before each turn the cache is filled at that size, untimed, and a window
// makes its lines with a first search and types the text once, as BM_Keystroke's passes find
// it after their first; the keystroke is then timed with the processor's caches emptied, so
// that a small shop's keys are not kept warm by its own keystrokes while a big one's cannot be.
void BM_KeystrokeInTurns(benchmark::State& state) {
    static const char* const texts[] = {"S", "SM", ","};
    const std::string text = texts[state.range(0)];
    ui::HeadlessBackend ui;
    benchshop::InTurns(state, 31, state.range(1), state.range(2), [&](int64_t customers) {
        FillCache(static_cast<int>(customers));
        customers::frmCustSearch f;
        f.Load();
        FirstSearchMs(f);
        benchmark::DoNotOptimize(Keystroke(f, text));
        const benchshop::PassTime time = benchshop::SecondsOf([&] { benchmark::DoNotOptimize(Keystroke(f, text)); });
        f.Unload();
        return time;
    });
    state.SetLabel("\"" + text + "\"");
}
BENCHMARK(BM_KeystrokeInTurns)
    ->ArgsProduct({{0, 1, 2}, {CustomerCount / 2}, {CustomerCount}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The first keystroke of a window just opened, "S": the search, and every customer's lines
// made once for it. At 20,000, 100,000, 200,000 and 400,000 customers, to show that it grows
// as the customers do (goal: under 100 ms at 200,000).
void BM_FirstKeystroke(benchmark::State& state) {
    ui::HeadlessBackend ui;
    FillCache(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        customers::frmCustSearch f;
        f.Load();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Keystroke(f, "S"));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        f.Unload();
    }
}
BENCHMARK(BM_FirstKeystroke)
    ->Arg(CustomerCount / 10)
    ->Arg(CustomerCount / 2)
    ->Arg(CustomerCount)
    ->Arg(CustomerCount * 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The pairs of sizes the first keystroke's growth and its plain pass's are measured at, alike.
void GrowthSizes(benchmark::internal::Benchmark* b) {
    b->Args({CustomerCount / 2, CustomerCount})->Args({CustomerCount, CustomerCount * 2})->Args({CustomerCount / 10, CustomerCount});
}

// The first keystroke's growth at two sizes in turns (bench/InTurns.h): a window just opened
// at the smaller size, then one at the larger, round after round, each started with the
// processor's caches emptied, so that a small shop's tags and arrays are not kept warm from
// its own passes while a big one's cannot be. The cache is filled anew, untimed, before each.
void BM_FirstKeystrokeInTurns(benchmark::State& state) {
    ui::HeadlessBackend ui;
    benchshop::InTurns(state, 31, state.range(0), state.range(1), [](int64_t customers) {
        FillCache(static_cast<int>(customers));
        customers::frmCustSearch f;
        f.Load();
        const benchshop::PassTime time = benchshop::SecondsOf([&] { benchmark::DoNotOptimize(Keystroke(f, "S")); });
        f.Unload();
        return time;
    });
}
BENCHMARK(BM_FirstKeystrokeInTurns)
    ->Apply(GrowthSizes)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The first keystroke as a clerk meets it: the customers loaded, the window open and left a
// moment (its background steps run to their end), then "S", timed with the processor's
// caches emptied. The cache is filled anew, untimed, before each window.
// `pause`: the background's time and its longest step (what a keystroke meanwhile waits at most).
struct Pause {
    double Ms = 0, LongestStepMs = 0;
};
benchshop::PassTime FirstKeystrokeAfterAPause(ui::HeadlessBackend& ui, int64_t customers, Pause* pause = nullptr) {
    FillCache(static_cast<int>(customers));
    customers::frmCustSearch f;
    f.Load();
    Pause p;
    while (f.OrderTimer.IsEnabled()) {
        const auto start = std::chrono::steady_clock::now();
        ui.Advance(1);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        p.Ms += ms;
        p.LongestStepMs = std::max(p.LongestStepMs, ms);
    }
    if (pause) *pause = p;
    const benchshop::PassTime time = benchshop::SecondsOf([&] { benchmark::DoNotOptimize(Keystroke(f, "S")); });
    f.Unload();
    return time;
}

// At 100,000, 200,000 and 400,000 customers (goal: under 16 ms at 400,000): the median of
// 15 windows (median_s), and of the time their background steps took (order_ms) and their
// longest step (step_ms).
void BM_FirstKeystrokeAfterAPause(benchmark::State& state) {
    ui::HeadlessBackend ui;
    std::vector<double> wall, order, step;
    for (auto _ : state)
        for (int r = 0; r < 15; ++r) {
            Pause p;
            wall.push_back(FirstKeystrokeAfterAPause(ui, state.range(0), &p).Wall);
            order.push_back(p.Ms);
            step.push_back(p.LongestStepMs);
        }
    state.counters["median_s"] = benchshop::MedianOf(wall);
    state.counters["order_ms"] = benchshop::MedianOf(order);
    state.counters["step_ms"] = benchshop::MedianOf(step);
}
BENCHMARK(BM_FirstKeystrokeAfterAPause)
    ->Arg(CustomerCount / 2)
    ->Arg(CustomerCount)
    ->Arg(CustomerCount * 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Its growth per doubling, the two sizes in turns (bench/InTurns.h; goal: at most 2.1x).
void BM_FirstKeystrokeAfterAPauseInTurns(benchmark::State& state) {
    ui::HeadlessBackend ui;
    benchshop::InTurns(state, 31, state.range(0), state.range(1),
                       [&](int64_t customers) { return FirstKeystrokeAfterAPause(ui, customers); });
}
BENCHMARK(BM_FirstKeystrokeAfterAPauseInTurns)
    ->Args({CustomerCount / 2, CustomerCount})
    ->Args({CustomerCount, CustomerCount * 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The anchor: each cached customer's name and spouse keys tested for the text once.
int PlainScan(const std::string& text) {
    int found = 0;
    for (const Customers::CustTagRec& t : Customers::CustTagCache)
        found += t.NameKey.View().find(text) == 0 || t.SpouseKey.View().find(text) == 0;
    return found;
}

// A plain pass over the bytes the first keystroke reads, linear by its making: every cached
// customer's name and spouse keys put in capitals and its number in six digits, one line each,
// into memory fresh for the pass.
size_t PlainLines() {
    std::string lines;
    lines.reserve(Customers::CustTagCache.size() * 80);
    for (const Customers::CustTagRec& t : Customers::CustTagCache) {
        for (const std::string_view key : {t.NameKey.View(), t.SpouseKey.View()})
            for (const char c : key) lines.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        char number[6];
        for (int k = 5, n = t.CustomerNumber; k >= 0; --k, n /= 10) number[k] = static_cast<char>('0' + n % 10);
        lines.append(number, sizeof number).push_back('\n');
    }
    return lines.size();
}

// The plain pass at two sizes in turns, as BM_FirstKeystrokeInTurns: the growth of the bytes.
void BM_PlainLinesInTurns(benchmark::State& state) {
    benchshop::InTurns(state, 31, state.range(0), state.range(1), [](int64_t customers) {
        FillCache(static_cast<int>(customers));
        return benchshop::SecondsOf([] { benchmark::DoNotOptimize(PlainLines()); });
    });
}
BENCHMARK(BM_PlainLinesInTurns)
    ->Apply(GrowthSizes)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_TypingBesideScan(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ui::HeadlessBackend ui;
    FillCache(count);
    customers::frmCustSearch f;
    f.Load();
    std::vector<std::string> typing{","};
    for (size_t n = 1; n <= std::string("SMITH,JOHN").size(); ++n) typing.push_back(std::string("SMITH,JOHN").substr(0, n));
    f.NameKey.SetText(",");
    f.cmdSearch_Click();   // the lines are made once, at the first search
    double worst = 0, searchSum = 0, scanSum = 0;
    for (auto _ : state) {
        for (const std::string& text : typing) {
            auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(Keystroke(f, text));
            const double search = Ms(std::chrono::steady_clock::now() - start);
            start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(PlainScan(text));
            scanSum += Ms(std::chrono::steady_clock::now() - start);
            searchSum += search;
            worst = std::max(worst, search);
        }
    }
    const double keystrokes = static_cast<double>(typing.size() * state.iterations());
    state.counters["customers"] = count;
    state.counters["worst_keystroke_ms"] = worst;
    state.counters["mean_keystroke_ms"] = searchSum / keystrokes;
    state.counters["scan_ms"] = scanSum / keystrokes;
    state.counters["ratio_to_scan"] = searchSum / scanSum;
    // The goal is set at the shop's size; the other sizes show the growth.
    if (count == CustomerCount) state.counters["within_goal"] = worst < 16.0;
}
BENCHMARK(BM_TypingBesideScan)->Arg(CustomerCount / 10)->Arg(CustomerCount)->Arg(CustomerCount * 2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
