// The core return and outstanding cores reports over 500,000 parts of which 5,000 are cores
// (each cached right after its base part, with 4 receipts and 4 usage entries), next to
// their anchor: a walk of the tag cache that reads, for every core, what the reports read
// (the core's and the base part's tag and master records, its receiving and usage chains).
// Target: each report within 3x of the anchor (ratio).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/InventoryBenchShop.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/ProcessLog.h"
#include "inventory/CoreReportWindows.h"
#include "platform/ui/Headless.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"
#include "stores/Vendors.h"

using namespace Inventory;

namespace {

constexpr int PartCount = 500000;
constexpr int CoreEvery = 100;   // 5,000 cores
constexpr int ChainLength = 4;
const char* const VendorNames[] = {"NAPA", "ZENITH SUPPLY", "ACME AUTO", "BOLT BARN"};
const char* const Customers[] = {"ADAMS,PAT", "BAKER,LEE", "CRUZ,ANA", "DIAZ,SAM", "EVANS,JO"};

struct ShopFixture {
    benchshop::DataDir dir{"core-reports-bench"};
    ui::HeadlessBackend ui;
    ShopFixture() {
        common::DeptNames = {"BRAKES", "ENGINE", "FILTERS"};
        std::mt19937 rng(5151);
        std::string tags, masts, rcv, usage;
        tags.reserve(static_cast<size_t>(PartCount) * InvTagRecLen);
        masts.reserve(static_cast<size_t>(PartCount) * InvMastRecLen);
        std::string base;
        for (int i = 0; i < PartCount; ++i) {
            const bool core = i % CoreEvery == CoreEvery - 1;
            InvMastRec m;
            m.StockNumber = core ? base + "/C" : "P-" + std::to_string(1000000 + i);
            if (!core) base = m.StockNumber;
            m.Description = core ? "CORE" : "PART " + std::to_string(i);
            m.Department = core ? "CORES" : common::DeptNames[rng() % 3];
            m.Manufacturer = "ACME";
            m.QtyInStock = static_cast<int16_t>(core ? 6 : rng() % 5);
            m.Pricing = {100 + static_cast<int32_t>(rng() % 5000), 0, 0, 500};
            if (core)
                for (int r = 0; r < ChainLength; ++r) {
                    RcvLogRec e;
                    e.Part = m.StockNumber;
                    e.Vendor = VendorNames[rng() % 4];
                    e.QtyO = e.QtyR = 2;
                    e.Link = m.RcvHead;
                    m.RcvHead = static_cast<int32_t>(rcv.size());
                    rcv += EncodeRcvLog(e);
                    UsageRec u;
                    u.Part = m.StockNumber;
                    u.WorkorderNumber = 100000 + static_cast<int32_t>(rng() % 900000);
                    u.Customer = Customers[rng() % 5];
                    u.Qty = static_cast<int16_t>(r % 2 == 0 ? 1 : -1);
                    u.Retail = 1500;
                    u.Link = m.UsageHead;
                    m.UsageHead = static_cast<int32_t>(usage.size());
                    usage += EncodeUsage(u);
                }
            InvTagRec t;
            t.StockNumber = m.StockNumber;
            t.Description = m.Description;
            t.Pricing0 = m.Pricing[0];
            t.Pricing3 = m.Pricing[3];
            t.InStock = m.QtyInStock;
            t.Tag = static_cast<int32_t>(i * InvMastRecLen);
            tags += EncodeInvTag(t);
            masts += EncodeInvMast(m);
        }
        benchshop::WriteFile(InvTagFileName, tags);
        benchshop::WriteFile(InvMastFileName, masts);
        benchshop::WriteFile(RcvLogFileName, rcv);
        benchshop::WriteFile(UsageFileName, usage);
        benchshop::WriteVendors({std::begin(VendorNames), std::end(VendorNames)});
        benchshop::LoadTagCache();
        InvList.InvLoaded = true;
    }
};

ShopFixture& Fixture() {
    static ShopFixture f;
    return f;
}

bool EndsInCore(std::string_view n) { return n.size() >= 2 && n.substr(n.size() - 2) == "/C"; }

// The anchor: the tag cache walked, and for every core what the reports read of it.
void BM_TagWalkAndCoreRecords(benchmark::State& state) {
    Fixture();
    for (auto _ : state) {
        int64_t sum = 0;
        OpenReceivingForRead("bench");
        int usageFile = OpenUsageForRead();
        for (int32_t i = 0; i < InvTagCount; ++i) {
            if (!EndsInCore(TagStockNumber(InvTagCache.Raw(i)))) continue;
            int32_t master = -1;
            if (!ReadInventory(master, i)) continue;
            const InvMastRec core = CurrMast;
            master = -1;
            if (ReadInventory(master, i - 1)) sum += CurrMast.QtyInStock;
            WalkReceiving(core.RcvHead, [&](int32_t) {
                sum += CurrRcvRec.QtyR;
                return true;
            });
            WalkUsage(core.UsageHead, usageFile, [&](int32_t) {
                sum += CurrUsageRec.Qty;
                return true;
            });
        }
        common::CloseFile(common::RcvFileNum);
        common::CloseFile(usageFile);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TagWalkAndCoreRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

template <class F>
void RunReport(benchmark::State& state) {
    Fixture();
    for (auto _ : state) {
        F w;
        w.Load();
        w.chkIncludeInv.SetValue(ui::vbChecked);
        w.cmdUpdate_Click();
        state.counters["rows"] = w.ListView1.ItemCount();
        if (w.ListView1.ItemCount() > 0) benchmark::DoNotOptimize(w.ListView1.Items(1).Text);
        w.Unload();
    }
}

void BM_CoreReturnReport(benchmark::State& state) { RunReport<inventory::frmCoreReturn>(state); }
BENCHMARK(BM_CoreReturnReport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OutstandingCoresReport(benchmark::State& state) { RunReport<inventory::frmOutstandingCores>(state); }
BENCHMARK(BM_OutstandingCoresReport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
