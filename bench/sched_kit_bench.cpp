// bench/sched_kit_bench.cpp -- a kit of 50 components added to an estimate (StoreKitRows and
// the surcharge, as the main window writes it) with 500,000 parts in the part list's cache,
// beside its 50 GetPartCostPrice look-ups and 50 row writes alone. The components are the
// last parts of the cache, so each look-up walks it whole.
// Goal: within 3x of the look-ups and writes alone (counter "ratio"; "within_goal" 1 when
// it holds).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/data/Connection.h"
#include "platform/files/Files.h"
#include "common/Database.h"
#include "common/Globals.h"
#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "scheduler/EstimateLines.h"
#include "scheduler/SchedDatabase.h"
#include "stores/Inventory.h"
#include "testing/TempFolder.h"

namespace {

constexpr int32_t CachedParts = 500000;
constexpr int Components = 50;

std::string PartNumber(int32_t i) { return "P" + std::to_string(i); }

void FillCache() {
    Inventory::InvTagCache.Resize(CachedParts + 1);
    for (int32_t i = 0; i < CachedParts; ++i) {
        Inventory::InvTagRec t;
        t.StockNumber = PartNumber(i);
        t.Pricing0 = 100 + i % 50;
        t.Pricing3 = 200 + i % 70;
        Inventory::InvTagCache.Set(i, t);
    }
    Inventory::InvTagCount = CachedParts;
    Inventory::InvList.PricingLevel = 3;
}

std::vector<scheduler::KitComponent> KitLines() {
    std::vector<scheduler::KitComponent> lines;
    for (int c = 0; c < Components; ++c) lines.push_back({PartNumber(CachedParts - 1 - c), "Component", 2});
    return lines;
}

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void AddKit(int32_t estimate, const std::vector<scheduler::KitComponent>& lines) {
    scheduler::EstWrite write;
    std::vector<std::string> tooLarge;
    benchmark::DoNotOptimize(scheduler::StoreKitRows(estimate, {"KIT", "Kit", 1, 0, 0, 0}, lines, tooLarge));
    scheduler::ApplySurcharge(estimate);
    write.Commit();
}

void LookUpsAndWritesAlone(int32_t estimate, const std::vector<scheduler::KitComponent>& lines) {
    data::Connection& conn = scheduler::de().Conn();
    conn.BeginTrans();
    for (const scheduler::KitComponent& c : lines) {
        int32_t cost = 0, price = 0, retail = 0;
        Inventory::GetPartCostPrice(c.Number, cost, price, retail);
        conn.Execute("insert into Parts (EstimateNumber, PartNumber, PartDesc, Quantity, PartPrice, PartTotal, "
                     "PartCost, PartList) values (?, ?, ?, ?, ?, ?, ?, ?)",
                     {estimate, c.Number, c.Description, c.Quantity, price, c.Quantity * price, cost, retail});
    }
    conn.CommitTrans();
}

void BM_AddKitOf50(benchmark::State& state) {
    const std::string dir = testsupport::MakeTempFolder("schedkit");
    std::string error;
    if (!common::CreateDataDir(dir, error)) throw std::runtime_error(error);
    common::DataDir = dir + "/";
    common::GetSysRec(false);
    common::SysRec.labor_surcharge_percent = 0;
    common::SysRec.parts_surcharge_percent = 50000;
    common::SysRec.surcharge_description = "SHOP SUPPLIES";
    common::InScheduler = true;
    scheduler::ResetSchedDatabase();
    scheduler::PointDatabases();
    FillCache();
    const std::vector<scheduler::KitComponent> lines = KitLines();
    AddKit(1, lines);   // caches warm once
    LookUpsAndWritesAlone(2, lines);
    double kit = 0, alone = 0;
    int32_t estimate = 10;
    int rounds = 0;
    for (auto _ : state) {
        kit += Seconds([&] { AddKit(estimate++, lines); });
        alone += Seconds([&] { LookUpsAndWritesAlone(estimate++, lines); });
        ++rounds;
    }
    state.counters["kit_s"] = kit / rounds;
    state.counters["alone_s"] = alone / rounds;
    state.counters["ratio"] = kit / alone;
    state.counters["within_goal"] = kit <= 3 * alone ? 1 : 0;
    scheduler::ResetSchedDatabase();
    common::ResetDatabase();
    Inventory::ResetInventoryState();
    files::CloseAll();
    testsupport::RemoveFolder(dir);
}

} // namespace

BENCHMARK(BM_AddKitOf50)->Iterations(5)->Unit(benchmark::kMillisecond);
