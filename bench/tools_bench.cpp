// The inventory tag viewer over 100,000 tags and their masters, next to a strict pass over
// both files (each read whole with plain reads, the bytes a row shows cut out of each tag
// and the master it points at, no record codec), and one keystroke in its part filter next
// to the same test done plainly over the tags' bytes. The load reads each file once and
// decodes each record once, so it should stay within a small factor of its strict pass.
#include <benchmark/benchmark.h>

#include <cctype>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/Globals.h"
#include "common/WindowState.h"
#include "platform/settings/Settings.h"
#include "bench/PlainRead.h"
#include "platform/ui/Headless.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "tools/frmViewInvTag.h"

namespace {

constexpr int PartCount = 100000;

std::string PartNumber(int n) { return std::to_string(n % 10) + "-" + std::to_string(100000 + n); }

struct TagFixture {
    std::filesystem::path dir;
    TagFixture() {
        dir = std::filesystem::temp_directory_path() / ("tools-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "config");
        setenv("QUORLIX_CONFIG_HOME", (dir / "config").c_str(), 1);
        settings::SaveSetting("Quorlix", "Settings", "DataDir", dir.string() + "/");
        common::WindowSettingsApp = "XVTools";
        std::ofstream tags(dir / Inventory::InvTagFileName, std::ios::binary);
        std::ofstream masters(dir / Inventory::InvMastFileName, std::ios::binary);
        for (int n = 0; n < PartCount; ++n) {
            Inventory::InvMastRec m;
            m.StockNumber = PartNumber(n);
            m.Description = "PART NUMBER " + std::to_string(n);
            m.Deleted = n % 97 == 0;
            m.RcvHead = n % 3 == 0 ? -1 : n * 84;
            const std::string mr = Inventory::EncodeInvMast(m);
            masters.write(mr.data(), static_cast<std::streamsize>(mr.size()));
            Inventory::InvTagRec t;
            t.StockNumber = m.StockNumber;
            t.Description = m.Description;
            // Every hundredth tag points at its neighbour's master.
            t.Tag = static_cast<int32_t>((n % 100 == 50 ? n - 1 : n) * Inventory::InvMastRecLen);
            const std::string tr = Inventory::EncodeInvTag(t);
            tags.write(tr.data(), static_cast<std::streamsize>(tr.size()));
        }
    }
    ~TagFixture() { std::filesystem::remove_all(dir); }
};

TagFixture& Fixture() {
    static TagFixture f;
    return f;
}

void BM_ViewInvTagLoad(benchmark::State& state) {
    Fixture();
    ui::HeadlessBackend ui;
    ui.CheckForms = false;
    for (auto _ : state) {
        tools::frmViewInvTag view;
        view.Show();
        benchmark::DoNotOptimize(view.DataGrid1.RowCount());
        view.Unload();
    }
}
BENCHMARK(BM_ViewInvTagLoad)->Unit(benchmark::kMillisecond);

// The load's strict pass: both files read whole (into memory the pass keeps) and the bytes
// a row shows cut out side by side: the tag's number, description and master offset, and,
// where the offset holds a whole master, its number, deleted flag and the two chains' heads,
// with the two numbers compared for the row's flag.
void BM_PlainReadOfBothFiles(benchmark::State& state) {
    Fixture();
    constexpr size_t TagLen = 128, MastLen = 344, RowLen = 21 + 39 + 4 + 21 + 1 + 8 + 1;
    static std::string held[2], rows;
    for (auto _ : state) {
        const std::string &tags = ReadWholeHeld(Fixture().dir / Inventory::InvTagFileName, held[0]),
                          &masters = ReadWholeHeld(Fixture().dir / Inventory::InvMastFileName, held[1]);
        rows.resize(tags.size() / TagLen * RowLen);
        char* row = rows.data();
        for (size_t at = 0; at + TagLen <= tags.size(); at += TagLen, row += RowLen) {
            const char* tag = tags.data() + at;
            std::memcpy(row, tag, 60);   // number and description
            int32_t master;
            std::memcpy(&master, tag + 78, 4);   // little-endian, as the file keeps it
            std::memcpy(row + 60, &master, 4);
            if (master < 0 || static_cast<size_t>(master) + MastLen > masters.size()) {
                row[RowLen - 1] = '*';
                continue;
            }
            const char* mast = masters.data() + master;
            std::memcpy(row + 64, mast, 21);        // number
            row[85] = mast[335];                    // deleted
            std::memcpy(row + 86, mast + 336, 8);   // usage and receiving heads
            row[RowLen - 1] = std::memcmp(mast, tag, 21) == 0 ? ' ' : '*';
        }
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_PlainReadOfBothFiles)->Unit(benchmark::kMillisecond);

// The loaded viewer, with `step(view, longer)` run per iteration, alternating between the
// shorter and the longer filter.
template <class Step>
void OnLoadedViewer(benchmark::State& state, Step step) {
    Fixture();
    ui::HeadlessBackend ui;
    ui.CheckForms = false;
    tools::frmViewInvTag view;
    view.Show();
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        step(view, longer);
    }
    view.Unload();
}

// One keystroke: the box goes from "4-1" to "4-10", and the filter follows.
void BM_PartFilterKeystroke(benchmark::State& state) {
    OnLoadedViewer(state, [](tools::frmViewInvTag& view, bool longer) {
        view.txtPart.SetText(longer ? "4-10" : "4-1");
        benchmark::DoNotOptimize(view.DataGrid1.RowCount());
    });
}
BENCHMARK(BM_PartFilterKeystroke)->Unit(benchmark::kMillisecond);

// The keystroke's anchor, a strict pass: the part numbers cut out of the tags read whole
// (each tag's first 21 bytes, held side by side as the loaded viewer holds its column), and
// each tested for the typed start without regard to case, the rows that pass listed.
void BM_PlainFilterOfTheParts(benchmark::State& state) {
    Fixture();
    constexpr size_t TagLen = 128, NumberLen = 21;
    const std::string tags = ReadWholeFile(Fixture().dir / Inventory::InvTagFileName);
    std::string numbers;
    for (size_t at = 0; at + TagLen <= tags.size(); at += TagLen) numbers.append(tags, at, NumberLen);
    bool longer = false;
    std::vector<int32_t> rows;
    for (auto _ : state) {
        longer = !longer;
        const std::string start = longer ? "4-10" : "4-1";
        rows.clear();
        for (size_t at = 0, i = 0; at + NumberLen <= numbers.size(); at += NumberLen, ++i) {
            const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
            bool passes = true;
            for (size_t k = 0; passes && k < start.size(); ++k) passes = fold(numbers[at + k]) == fold(start[k]);
            if (passes) rows.push_back(static_cast<int32_t>(i));
        }
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_PlainFilterOfTheParts)->Unit(benchmark::kMillisecond);

} // namespace
