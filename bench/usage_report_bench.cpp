// The inventory usage report over 500,000 parts, 50,000 of them with 40 usage entries each
// (2,000,000 entries over three years), next to its anchor: a plain read of the tag file, the
// master file and the usage history. Target: the report within 5x of the anchor (ratio).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/InventoryBenchShop.h"
#include "common/DayNumbers.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "inventory/frmInvList.h"
#include "inventory/frmUsageReport.h"
#include "platform/basic/Dates.h"
#include "platform/files/Files.h"
#include "platform/ui/Headless.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"

using namespace Inventory;

namespace {

constexpr int PartCount = 500000;
constexpr int UsedEvery = 10;
constexpr int EntriesPerUsedPart = 40;

int32_t Day(int y, int m, int d) { return static_cast<int32_t>(basic::DateSerial(y, m, d)) + common::DayNumberBase; }

struct ShopFixture {
    benchshop::DataDir dir{"usage-report-bench"};
    ui::HeadlessBackend ui;
    ShopFixture() {
        std::mt19937 rng(777);
        std::string tags, masts, usage;
        tags.reserve(static_cast<size_t>(PartCount) * InvTagRecLen);
        masts.reserve(static_cast<size_t>(PartCount) * InvMastRecLen);
        usage.reserve(static_cast<size_t>(PartCount / UsedEvery) * EntriesPerUsedPart * UsageRecLen);
        const int32_t first = Day(2022, 1, 1), span = Day(2024, 12, 31) - first;
        for (int i = 0; i < PartCount; ++i) {
            InvMastRec m;
            m.StockNumber = "P-" + std::to_string(1000000 + i);
            m.Description = "PART " + std::to_string(i);
            m.Department = "BRAKES";
            m.Manufacturer = "ACME";
            m.IsStocked = 1;
            if (i % UsedEvery == 0)
                for (int e = 0; e < EntriesPerUsedPart; ++e) {
                    UsageRec u;
                    u.Part = m.StockNumber;
                    u.WorkorderNumber = 100000 + e;
                    u.DateOpen = first + static_cast<int32_t>(rng() % static_cast<uint32_t>(span));
                    u.Customer = "SMITH,JOHN";
                    u.Qty = 1;
                    u.Cost = 500;
                    u.Retail = 900;
                    u.Link = m.UsageHead;
                    m.UsageHead = static_cast<int32_t>(usage.size());
                    usage += EncodeUsage(u);
                }
            InvTagRec t;
            t.StockNumber = m.StockNumber;
            t.Description = m.Description;
            t.Tag = static_cast<int32_t>(i * InvMastRecLen);
            tags += EncodeInvTag(t);
            masts += EncodeInvMast(m);
        }
        benchshop::WriteFile(InvTagFileName, tags);
        benchshop::WriteFile(InvMastFileName, masts);
        benchshop::WriteFile(UsageFileName, usage);
        AllocateInvTagCache();
        inventory::frmInvList& list = inventory::InvListForm();
        list.Load();
        list.FinishLoadNow();
    }
};

ShopFixture& Fixture() {
    static ShopFixture f;
    return f;
}

int64_t ReadWhole(const std::string& name, size_t recLen) {
    int fn = files::NoFile;
    files::Open(common::DataDir + name, files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn);
    const int64_t count = files::LOF(fn) / static_cast<int64_t>(recLen);
    std::string rec(recLen, '\0');
    int64_t sum = 0;
    for (int64_t i = 0; i < count; ++i) {
        files::GetAt(fn, i * static_cast<int64_t>(recLen), rec);
        sum += static_cast<unsigned char>(rec[0]);
    }
    files::Close(fn);
    return sum;
}

// The anchor: every record of the tag, master and usage files read once.
void BM_PlainTagMasterUsageRead(benchmark::State& state) {
    Fixture();
    for (auto _ : state) {
        int64_t sum = ReadWhole(InvTagFileName, InvTagRecLen) + ReadWhole(InvMastFileName, InvMastRecLen);
        sum += ReadWhole(UsageFileName, UsageRecLen);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainTagMasterUsageRead)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_UsageReport(benchmark::State& state) {
    Fixture();
    for (auto _ : state) {
        inventory::frmUsageReport w;
        w.Load();
        w.DateStart.SetText("01/01/2022");
        w.DateStop.SetText("12/31/2024");
        w.Check2.SetValue(ui::vbChecked);
        w.cmdView_Click();
        state.counters["lines"] = w.List1.ListCount();
        w.Unload();
    }
}
BENCHMARK(BM_UsageReport)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
