// bench/canned_lists_bench.cpp -- the canned labor list of 10,000 items: the window's load
// beside a plain pass over the file (read whole with plain reads, its lines parsed, the
// rows' texts formed and sorted by code), and a filter keystroke's refilter beside the same
// test done plainly over the items held as records. Goal: each within 3x of its anchor
// (counter "ratio"; "within_goal" 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/PlainRead.h"
#include "common/Amounts.h"

#include "common/Globals.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Headless.h"
#include "settings/CannedLists.h"
#include "settings/frmCanLaborList.h"
#include "testing/FileBytes.h"
#include "testing/TempFolder.h"

namespace {

constexpr int Items = 10000;

// A data directory with ZRCANLAB.DAT of 10,000 items of two or three lines.
std::string MakeShop() {
    const std::string dir = testsupport::MakeTempFolder("cannedbench");
    common::DataDir = dir + "/";
    static const char* const jobs[] = {"Replace front pads", "Change oil and filter", "Rotate tires",
                                       "Flush coolant", "Replace wiper blades", "Align front end"};
    std::string text;
    for (int i = 0; i < Items; ++i) {
        settings::CannedLaborItem item;
        item.Hours = 25 + i % 400;
        item.Rate = 9500;
        item.Total = item.Hours * 95;
        item.Text[0] = basic::Left("C" + std::to_string(i) + "     ", 5) + jobs[i % 6] + " " + std::to_string(i);
        item.Text[1] = "Check and adjust as needed";
        if (i % 3 == 0) item.Text[2] = "Road test";
        text += settings::CannedLaborLine(item) + "\r\n";
    }
    testsupport::WriteFileBytes(common::DataDir + settings::CannedLaborFileName, text);
    return dir;
}

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, double measured, double anchor) {
    state.counters["measured_s"] = measured / static_cast<double>(state.iterations());
    state.counters["anchor_s"] = anchor / static_cast<double>(state.iterations());
    state.counters["ratio"] = measured / anchor;
    state.counters["within_goal"] = measured <= 3 * anchor ? 1 : 0;
}

// The list's rows as the plain passes form them.
struct PlainLaborRow {
    std::string Code, Description, Hours, Rate, Total;
};

// The file read whole with plain reads and each line parsed, its row's texts formed.
std::vector<PlainLaborRow> PlainLaborRows() {
    const std::string text = ReadWholeFile(common::DataDir + settings::CannedLaborFileName);
    std::vector<PlainLaborRow> rows;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line = std::string_view(text).substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = end + 1;
        const settings::CannedLaborItem item = settings::ParseCannedLaborLine(line);
        const std::string_view first = item.Text[0];
        rows.push_back({basic::Trim(first.substr(0, std::min<size_t>(5, first.size()))),
                        first.size() > 5 ? basic::Left(basic::Trim(first.substr(5)), 64) : std::string(),
                        common::CentsText(item.Hours), common::CentsText(item.Rate), common::CentsText(item.Total)});
    }
    return rows;
}

// `text` holds `part` without regard to case.
bool HoldsNoCase(std::string_view text, std::string_view part) {
    const auto same = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

void BM_CannedLaborLoad(benchmark::State& state) {
    const std::string dir = MakeShop();
    ui::HeadlessBackend backend;
    double load = 0, plain = 0;
    for (auto _ : state) {
        plain += Seconds([] {
            std::vector<PlainLaborRow> rows = PlainLaborRows();
            std::stable_sort(rows.begin(), rows.end(), [](const PlainLaborRow& a, const PlainLaborRow& b) {
                return std::lexicographical_compare(a.Code.begin(), a.Code.end(), b.Code.begin(), b.Code.end(),
                                                    [](char x, char y) {
                                                        return std::toupper(static_cast<unsigned char>(x)) <
                                                               std::toupper(static_cast<unsigned char>(y));
                                                    });
            });
            benchmark::DoNotOptimize(rows.data());
        });
        settings::frmCanLaborList list;
        load += Seconds([&] { list.Load(); });
        benchmark::DoNotOptimize(list.ListRs().RecordCount());
        list.Unload();
    }
    Report(state, load, plain);
    testsupport::RemoveFolder(dir);
}
BENCHMARK(BM_CannedLaborLoad)->Iterations(5)->Unit(benchmark::kMillisecond);

// The keystroke's anchor: each item's description tested for the typed text without regard
// to case, the passing ones counted, over the items held as records.
void BM_CannedLaborFilterKeystroke(benchmark::State& state) {
    const std::string dir = MakeShop();
    ui::HeadlessBackend backend;
    settings::frmCanLaborList list;
    list.Load();
    const std::vector<PlainLaborRow> rows = PlainLaborRows();
    double refilter = 0, pass = 0;
    int k = 0;
    for (auto _ : state) {
        const std::string typed = (k++ % 2) ? "oil" : "tire";
        refilter += Seconds([&] { list.txtDesc.SetText(typed); });
        pass += Seconds([&] {
            long hits = 0;
            for (const PlainLaborRow& r : rows) hits += HoldsNoCase(r.Description, typed);
            benchmark::DoNotOptimize(hits);
        });
    }
    Report(state, refilter, pass);
    list.Unload();
    testsupport::RemoveFolder(dir);
}
BENCHMARK(BM_CannedLaborFilterKeystroke)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
