// The part list over 500,000 parts: the background load through the window's read timer,
// next to a plain pass over the same file (read whole, the shown fields cut out); the longest single tick; and a
// search-as-you-type keystroke over the loaded list. Targets: the load within 3x of the
// plain pass (BM_ListLoadBesideTagLoad, ratio, at 500,000 and 1,000,000 parts) and under
// 0.5 s, no tick over 20 ms, the first keystroke once the list is shown and every keystroke
// at 1,000,000 parts under 16 ms, the whole program under 250 MB with the parts loaded
// (peak_MB). BM_SearchAsYouTypeKeystroke types at a tenth, the whole and twice the size
// beside the same searches done naively (each part's texts cut, upper-cased and searched),
// and at twice the size again where some tags have no number, so that the list's rows are
// not its tags in order.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/PlainRead.h"
#include "inventory/frmInvList.h"
#include "platform/ui/Headless.h"
#include "common/Globals.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"

using namespace Inventory;

namespace {

constexpr int PartCount = 500000;

// Part numbers of the usual shapes, in the order a shop entered them (not sorted).
std::string Number(std::mt19937& rng, int n) {
    static const char* makers[] = {"AC", "BOS", "F", "GAT", "MOT", "NGK", "WIX", "P"};
    switch (n % 4) {
    case 0: return std::string(makers[rng() % 8]) + "-" + std::to_string(100000 + n);
    case 1: return "F-" + std::to_string(100 + rng() % 900) + "-" + std::to_string(100 + rng() % 900) + "-" + std::to_string(n % 97);
    case 2: return std::to_string(100 + rng() % 900) + "-" + std::to_string(100 + rng() % 900) + "-" + std::to_string(n);
    default: return std::to_string(n) + "X";
    }
}

std::string Description(std::mt19937& rng) {
    static const char* words[] = {"OIL", "FILTER", "AIR", "BRAKE", "PAD", "ROTOR", "BELT", "HOSE", "CLAMP",
                                  "SPARK", "PLUG", "WIPER", "BLADE", "GASKET", "SEAL", "PUMP", "FUEL", "LAMP"};
    std::string d;
    for (int k = 0; k < 3; ++k) {
        if (!d.empty()) d += ' ';
        d += words[rng() % 18];
    }
    return d;
}

struct ShopFixture {
    std::filesystem::path dir;
    ui::HeadlessBackend ui;
    int parts = 0;
    bool gaps = false;   // one tag in a thousand without a number: the list's rows are not its tags in order
    explicit ShopFixture(int count, bool withGaps = false) : parts(count), gaps(withGaps) {
        dir = std::filesystem::temp_directory_path() / ("inventory-list-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "config");
        setenv("QUORLIX_CONFIG_HOME", (dir / "config").c_str(), 1);
        common::DataDir = dir.string() + "/";
        std::mt19937 rng(12345);
        std::string tags;
        tags.reserve(static_cast<size_t>(count) * InvTagRecLen);
        for (int i = 0; i < count; ++i) {
            InvTagRec t;
            t.StockNumber = Number(rng, i);
            if (withGaps && i % 1000 == 999) t.StockNumber = "";
            t.Description = Description(rng);
            t.Pricing0 = 100 + static_cast<int32_t>(rng() % 100000);
            t.Pricing1 = t.Pricing0 + 100;
            t.Pricing2 = t.Pricing0 + 200;
            t.Pricing3 = t.Pricing0 + 300;
            t.InStock = static_cast<int16_t>(rng() % 60) - 5;
            t.Tag = i * static_cast<int32_t>(InvMastRecLen);
            t.IsStocked = static_cast<uint8_t>(rng() % 2);
            tags += EncodeInvTag(t);
        }
        std::ofstream(common::DataDir + InvTagFileName, std::ios::binary) << tags;
        // Tags with the stocked flag, as a current data directory has them.
        std::ofstream(common::DataDir + "System.ini", std::ios::binary) << "[Inventory]\r\nInventoryTagVersion=1\r\n";
    }
    ~ShopFixture() {
        inventory::UnloadInvListForm();
        std::filesystem::remove_all(dir);
    }
};

// The shop of `parts` parts, made anew when another size is asked for.
ShopFixture& Fixture(int parts = PartCount, bool gaps = false) {
    static std::unique_ptr<ShopFixture> f;
    if (!f || f->parts != parts || f->gaps != gaps) {
        f.reset();
        f = std::make_unique<ShopFixture>(parts, gaps);
    }
    return *f;
}

double PeakMegabytes() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
    std::fclose(f);
    return kb / 1024.0;
}

using Clock = std::chrono::steady_clock;

// This thread's processor time: a tick's own work, without the time the machine gave to
// other programs meanwhile.
double CpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Loads the list as the program does: the window's load runs the first step, each tick of
// the 1 ms read timer the next ones. The longest tick is taken in processor time (the
// machine may be busy with other programs).
inventory::frmInvList& LoadList(ShopFixture& shop, double& longestTickMs, int& ticks) {
    inventory::UnloadInvListForm();
    AllocateInvTagCache();
    inventory::frmInvList& list = inventory::InvListForm();
    double start = CpuMs();
    list.Load();
    longestTickMs = CpuMs() - start;
    ticks = 1;
    while (!list.InvLoaded) {
        start = CpuMs();
        shop.ui.Advance(1);
        longestTickMs = std::max(longestTickMs, CpuMs() - start);
        ++ticks;
    }
    return list;
}

// The anchor of the list's load, a plain pass over the same bytes: the tag file read whole,
// each tag's shown fields (number, description, the four prices and the count) cut out as
// its step of the read comes in.
size_t PlainTagPass() {
    using namespace plainbytes;
    static std::string file;
    static Shown shown;
    shown.Begin();
    size_t at = 0;
    ReadWholeFileCutting(common::DataDir + InvTagFileName, file, [&](size_t done) {
        const std::string_view tags = file;
        for (; at + InvTagRecLen <= done; at += InvTagRecLen) {
            shown.Add(TrimmedAt(tags, at, StockNumberLen));
            shown.Add(TrimmedAt(tags, at + TagOffDescription, TagDescriptionLen));
            shown.AddRaw(tags, at + TagOffPricing, TagOffTag - TagOffPricing);
            shown.EndRow();
        }
    });
    benchmark::DoNotOptimize(shown.bytes.data());
    return shown.rows;
}

// Argument: the parts on file.
void BM_StorePlainTagLoad(benchmark::State& state) {
    Fixture(static_cast<int>(state.range(0)));
    size_t rows = PlainTagPass();   // once before timing, as the runs' memory is in place
    for (auto _ : state) rows = PlainTagPass();
    state.counters["tags"] = static_cast<double>(rows);
}
BENCHMARK(BM_StorePlainTagLoad)->Arg(PartCount)->Arg(PartCount * 2)->Unit(benchmark::kMillisecond);

// The list's load beside the plain pass over the tag file, in turns in one run, in processor
// time: the ratio is the figure (goal 3x), the load itself must also end within half a
// second.
// Argument: the parts on file.
void BM_ListLoadBesideTagLoad(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    ShopFixture& shop = Fixture(parts);
    double tick = 0;
    int ticks = 0;
    LoadList(shop, tick, ticks);   // the memory of both in place once
    // In processor time: the machine may give other programs its cores meanwhile.
    double plain = 0, list = 0;
    for (auto _ : state) {
        double start = CpuMs();
        benchmark::DoNotOptimize(PlainTagPass());
        plain += CpuMs() - start;
        start = CpuMs();
        benchmark::DoNotOptimize(LoadList(shop, tick, ticks).PartsRs.RecordCount());
        list += CpuMs() - start;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["plain_tag_load_ms"] = plain / runs;
    state.counters["list_load_ms"] = list / runs;
    state.counters["ratio"] = list / plain;
    state.counters["within_goal"] = list / plain <= 3.0 && list / runs < 500.0;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_ListLoadBesideTagLoad)->Arg(PartCount)->Arg(PartCount * 2)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first load of a run touches its memory for the first time; the figures below are of
// the loads after it, as the plain pass's are (its memory in place from the pass before).
// Argument: the parts on file.
void BM_PartListBackgroundLoad(benchmark::State& state) {
    ShopFixture& shop = Fixture(static_cast<int>(state.range(0)));
    double longest = 0;
    int ticks = 0;
    const auto coldStart = Clock::now();
    LoadList(shop, longest, ticks);
    state.counters["first_load_ms"] = Ms(Clock::now() - coldStart);
    state.counters["first_load_longest_tick_ms"] = longest;
    longest = 0;
    for (auto _ : state) {
        double tick = 0;
        inventory::frmInvList& list = LoadList(shop, tick, ticks);
        longest = std::max(longest, tick);
        benchmark::DoNotOptimize(list.PartsRs.RecordCount());
    }
    state.counters["rows"] = static_cast<double>(inventory::InvListForm().PartsRs.RecordCount());
    state.counters["ticks"] = ticks;
    state.counters["longest_tick_ms"] = longest;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PartListBackgroundLoad)->Arg(PartCount)->Arg(PartCount * 2)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first keystroke in the part box once the list is shown (its load done, no tick after
// it), auto-search on: the searched texts are ready by then (goal under 16 ms at 500,000
// parts). At a tenth, the whole and twice the size.
void BM_FirstKeystrokeAfterLoad(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    ShopFixture& shop = Fixture(parts);
    for (auto _ : state) {
        double tick = 0;
        int ticks = 0;
        inventory::frmInvList& list = LoadList(shop, tick, ticks);
        list.cbAutoSearch.SetValue(ui::vbChecked);
        const auto start = Clock::now();
        list.SearchPart.SetText("F");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.counters["matches"] = static_cast<double>(list.PartsRs.RecordCount());
    }
    state.counters["parts"] = parts;
}
BENCHMARK(BM_FirstKeystrokeAfterLoad)
    ->Arg(PartCount / 10)
    ->Arg(PartCount)
    ->Arg(PartCount * 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The same search done naively, the anchor of the typing: every cache entry's part number
// and description cut, upper-cased and searched for the typed text.
long NaiveSearch(const std::string& part, const std::string& desc) {
    long found = 0;
    std::string up;
    const auto has = [&up](std::string_view field, const std::string& text) {
        up.assign(field);
        for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return up.find(text) != std::string::npos;
    };
    for (int32_t i = 0; i < InvTagCount; ++i) {
        const std::string_view rec = InvTagCache.Raw(i);
        if (!part.empty() && !has(inventory::TagText(rec, 0, StockNumberLen), part)) continue;
        if (!desc.empty() && !has(inventory::TagText(rec, 21, TagDescriptionLen), desc)) continue;
        ++found;
    }
    return found;
}

// Typing into the part box and the description box with auto-search on, one search per
// keystroke, over the whole list, each text then backspaced away; beside it the naive
// search of each text the boxes held.
// Argument: the parts on file, and 1 where one tag in a thousand has no number.
void BM_SearchAsYouTypeKeystroke(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    ShopFixture& shop = Fixture(parts, state.range(1) != 0);
    double tick = 0;
    int ticks = 0;
    inventory::frmInvList& list = LoadList(shop, tick, ticks);
    // The ticks after the load form the searched texts before the operator types.
    while (list.ReadTimer.IsEnabled()) shop.ui.Advance(1);
    list.cbAutoSearch.SetValue(ui::vbChecked);
    const std::vector<std::pair<ui::TextBox*, std::string>> typing = {
        {&list.SearchPart, "F-45"}, {&list.SearchPart, "12"}, {&list.SearchPart, "WIX-1"},
        {&list.SearchDesc, "BRAKE PAD"}, {&list.SearchDesc, "OIL"}};
    std::vector<double> times;
    double naive = 0;
    int naiveRuns = 0;
    std::vector<double> cpuTimes;
    const auto key = [&](ui::TextBox* box, const std::string& text) {
        const double cpu = CpuMs();
        auto start = Clock::now();
        box->SetText(text);
        times.push_back(Ms(Clock::now() - start));
        cpuTimes.push_back(CpuMs() - cpu);
        start = Clock::now();
        benchmark::DoNotOptimize(NaiveSearch(list.SearchPart.Text(), list.SearchDesc.Text()));
        naive += Ms(Clock::now() - start);
        ++naiveRuns;
    };
    for (auto _ : state) {
        for (const auto& [box, text] : typing) {
            for (size_t n = 1; n <= text.size(); ++n) key(box, text.substr(0, n));
            for (size_t n = text.size(); n-- > 0;) key(box, text.substr(0, n));   // and backspaced away
        }
    }
    std::sort(times.begin(), times.end());
    std::sort(cpuTimes.begin(), cpuTimes.end());
    const double p95 = times[times.size() * 95 / 100];
    state.counters["p95_cpu_ms"] = cpuTimes[cpuTimes.size() * 95 / 100];
    state.counters["max_cpu_ms"] = cpuTimes.back();
    state.counters["parts"] = parts;
    state.counters["keystrokes"] = static_cast<double>(times.size());
    state.counters["p95_ms"] = p95;
    state.counters["max_ms"] = times.back();
    state.counters["naive_ms"] = naive / naiveRuns;
    state.counters["p95_ratio_to_naive"] = p95 / (naive / naiveRuns);
    // The goal is set at the shop's size; the other sizes show the growth.
    if (parts == PartCount && state.range(1) == 0) state.counters["within_goal"] = p95 < 16.0;
}
BENCHMARK(BM_SearchAsYouTypeKeystroke)
    ->Args({PartCount, 0})
    ->Args({PartCount / 10, 0})
    ->Args({PartCount * 2, 0})
    ->Args({PartCount * 2, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
