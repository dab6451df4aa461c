// The inventory tag viewer over 100,000 tags and their masters, next to a plain read of
// both files (pread of each 128-byte tag and of the 344-byte master it points at), and one
// keystroke in its part filter next to one SetFilter of the same criteria on its table.
// The load reads each file once and decodes each record once, so it should stay within a
// small factor of the plain read; the keystroke adds only the grid's refresh to the filter.
#include <benchmark/benchmark.h>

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

void BM_PlainReadOfBothFiles(benchmark::State& state) {
    Fixture();
    for (auto _ : state) {
        const int tags = open((Fixture().dir / Inventory::InvTagFileName).c_str(), O_RDONLY | O_CLOEXEC);
        const int masters = open((Fixture().dir / Inventory::InvMastFileName).c_str(), O_RDONLY | O_CLOEXEC);
        std::string tag(Inventory::InvTagRecLen, '\0'), mast(Inventory::InvMastRecLen, '\0');
        int64_t sum = 0;
        for (off_t offset = 0;
             pread(tags, tag.data(), tag.size(), offset) == static_cast<ssize_t>(tag.size());
             offset += static_cast<off_t>(tag.size())) {
            int32_t at = 0;
            std::memcpy(&at, tag.data() + 78, 4);
            if (pread(masters, mast.data(), mast.size(), at) == static_cast<ssize_t>(mast.size()))
                sum += static_cast<unsigned char>(mast[0]);
        }
        close(tags);
        close(masters);
        benchmark::DoNotOptimize(sum);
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

void BM_SetFilterSameCriteria(benchmark::State& state) {
    OnLoadedViewer(state, [](tools::frmViewInvTag& view, bool longer) {
        view.Table().SetFilter(data::Criteria("Part", "like", longer ? "4-10%" : "4-1%"));
        benchmark::DoNotOptimize(view.Table().RecordCount());
    });
}
BENCHMARK(BM_SetFilterSameCriteria)->Unit(benchmark::kMillisecond);

} // namespace
