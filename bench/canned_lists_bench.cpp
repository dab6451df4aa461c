// bench/canned_lists_bench.cpp -- the canned labor list of 10,000 items: the window's load
// beside a plain read of the file (its lines read and parsed), and a filter keystroke's
// refilter beside one pass over the list's rows. Goal: each within 3x of its anchor
// (counter "ratio"; "within_goal" 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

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

void BM_CannedLaborLoad(benchmark::State& state) {
    const std::string dir = MakeShop();
    ui::HeadlessBackend backend;
    double load = 0, plain = 0;
    for (auto _ : state) {
        plain += Seconds([] {
            int fn = files::NoFile;
            files::Open(common::DataDir + settings::CannedLaborFileName, files::Mode::Input, files::Access::Read,
                        files::Lock::ReadWrite, fn);
            long n = 0;
            while (!files::Eof(fn)) n += settings::ParseCannedLaborLine(files::LineInput(fn)).Hours;
            files::Close(fn);
            benchmark::DoNotOptimize(n);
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

void BM_CannedLaborFilterKeystroke(benchmark::State& state) {
    const std::string dir = MakeShop();
    ui::HeadlessBackend backend;
    settings::frmCanLaborList list;
    list.Load();
    data::Recordset& rs = list.ListRs();
    double refilter = 0, pass = 0;
    int k = 0;
    for (auto _ : state) {
        const std::string typed = (k++ % 2) ? "oil" : "tire";
        refilter += Seconds([&] { list.txtDesc.SetText(typed); });
        pass += Seconds([&] {
            long hits = 0;
            rs.SetFilter("");
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
                hits += rs["Description"].Text().find(typed) != std::string::npos;
            benchmark::DoNotOptimize(hits);
        });
    }
    Report(state, refilter, pass);
    list.Unload();
    testsupport::RemoveFolder(dir);
}
BENCHMARK(BM_CannedLaborFilterKeystroke)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
