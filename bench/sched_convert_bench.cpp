// bench/sched_convert_bench.cpp -- an estimate of 200 part lines converted into a work order
// (its lines read, the number, the order's files, the estimate's mark, then each part taken
// from stock with its usage entry), beside the same 200 stock and usage writes alone.
// Goal: within 3x of the writes alone (counter "ratio"; "within_goal" 1 when it holds).
// BM_ConvertBesideSmallShop converts the same estimate with a tenth of the big shop's parts
// on file and with all 500,000 (the estimate's parts the last on file), beside the
// conversion with only its 200 parts on file, in turns: goal within 1.5x (counter
// "size_ratio", of the medians).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/files/Files.h"
#include "common/Database.h"
#include "common/Globals.h"
#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "scheduler/ConvertToWo.h"
#include "scheduler/SchedDatabase.h"
#include "stores/Customers.h"
#include "stores/InvPartFiles.h"
#include "stores/Inventory.h"
#include "stores/WorkOrders.h"
#include "testing/TempFolder.h"
#include "workorders/editor/WoPartStock.h"

namespace {

constexpr int Lines = 200;

int PartsOnFile = Lines;
// The estimate's line i names the part i places from the end of the file.
std::string PartNumber(int i) { return "P" + std::to_string(PartsOnFile - Lines + i); }

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MakeShop() {
    std::vector<Inventory::InvMastRec> parts;
    for (int i = 0; i < PartsOnFile; ++i) {
        Inventory::InvMastRec m;
        m.StockNumber = "P" + std::to_string(i);
        m.Description = "Part";
        m.QtyInStock = 30000;
        m.Pricing = {100, 150, 180, 200};
        parts.push_back(m);
    }
    Inventory::test::WritePartFiles(parts);
    Inventory::AllocateInvTagCache();
    int32_t added = 0;
    while (!Inventory::LoadInvTagBlocks(1 << 20, added)) {
    }
    Customers::CurrCust = {};
    Customers::CurrCust.Record.CustomerNumber = 1;
    Customers::CurrCust.Record.Lastname = "MARLOWE";
    Customers::CurrCust.Record.Firstname = "ADA";
}

void AddEstimate(int32_t estimate) {
    data::Connection& conn = scheduler::de().Conn();
    conn.BeginTrans();
    conn.Execute("insert into Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Mechanic, "
                 "TotalPrice, Comments, Status, CreateDate) values (?, 46380, 1, -1, 0, 0, '', 0, 46380)",
                 {estimate});
    for (int i = 0; i < Lines; ++i)
        conn.Execute("insert into Parts (EstimateNumber, PartNumber, PartDesc, Quantity, PartPrice, PartTotal, "
                     "PartCost, PartList) values (?, ?, 'Part', 1, 200, 200, 100, 200)",
                     {estimate, PartNumber(i)});
    conn.CommitTrans();
}

void Convert(int32_t estimate) {
    WorkOrders::ClearWo();
    WorkOrders::CurrWo.Customer = Customers::CurrCust.Record;
    WorkOrders::CurrWo.Status = "OPEN";
    WorkOrders::CurrWo.Type = "Repair";
    const scheduler::ConvertedLines lines = scheduler::FillWoLines(estimate, 46380);
    const scheduler::ConvertResult done = scheduler::WriteConversion(estimate, "", lines);
    if (!done.Written || !done.Problems.empty()) throw std::runtime_error("conversion failed");
}

void StockWritesAlone() {
    workorders::PartStockHold held;
    for (int i = 0; i < Lines; ++i) {
        Inventory::PartChangeRec move;
        move.StockNumber = PartNumber(i);
        move.TagIndex = Inventory::FindInvTag(move.StockNumber);
        move.Qty = 1;
        move.Cost = 100;
        move.Price = 200;
        int16_t stock = 0;
        if (workorders::ApplyPartChange(move, "bench", stock) != workorders::PartStockResult::Taken)
            throw std::runtime_error("stock not taken");
    }
}

// A data directory with `partsOnFile` parts and the scheduler's database. Two may stand at
// once; Enter points the program at one.
struct ConvertShop {
    std::string dir = testsupport::MakeTempFolder("schedconvert");
    int partsOnFile;
    int32_t estimate = 1;
    explicit ConvertShop(int parts) : partsOnFile(parts) {
        Leave();
        PartsOnFile = partsOnFile;
        std::string error;
        if (!common::CreateDataDir(dir, error)) throw std::runtime_error(error);
        common::DataDir = dir + "/";
        common::GetSysRec(false);
        common::InScheduler = true;
        scheduler::PointDatabases();
        MakeShop();
        // A shop's files are on disk before it is measured: writing a big shop's out during
        // the rounds would slow every forced write of them.
        Inventory::ForceInventoryFiles();
        AddEstimate(estimate);
        Convert(estimate++);   // caches warm once
        StockWritesAlone();
    }
    ~ConvertShop() {
        Leave();
        testsupport::RemoveFolder(dir);
    }
    static void Leave() {
        scheduler::ResetSchedDatabase();
        common::ResetDatabase();
        Inventory::ResetInventoryState();
        files::CloseAll();
    }
    // The program's files, databases and tag cache those of this shop, the cache loaded and
    // its lookup built as in a program that has run a while.
    void Enter() {
        Leave();
        PartsOnFile = partsOnFile;
        common::DataDir = dir + "/";
        common::GetSysRec(false);
        scheduler::PointDatabases();
        Inventory::AllocateInvTagCache();
        int32_t added = 0;
        while (!Inventory::LoadInvTagBlocks(1 << 20, added)) {
        }
        for (int i = 0; i < Lines; ++i)
            if (Inventory::FindInvTag(PartNumber(i)) < 0) throw std::runtime_error("part not on file");
    }
    // One more estimate made and converted: the conversion's seconds.
    double ConvertOne() {
        AddEstimate(estimate);
        return Seconds([&] { Convert(estimate++); });
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The medians of the rounds: each round's time is mostly its forced writes, which swing with
// whatever else the disk serves.
void BM_Convert200PartLines(benchmark::State& state) {
    ConvertShop shop(Lines);
    std::vector<double> convert, alone;
    for (auto _ : state) {
        state.PauseTiming();
        AddEstimate(shop.estimate);
        state.ResumeTiming();
        convert.push_back(Seconds([&] { Convert(shop.estimate++); }));
        alone.push_back(Seconds([] { StockWritesAlone(); }));
    }
    state.counters["median_s"] = Median(convert);
    state.counters["convert_s"] = Median(convert);
    state.counters["alone_s"] = Median(alone);
    state.counters["ratio"] = Median(convert) / Median(alone);
    state.counters["within_goal"] = Median(convert) <= 3 * Median(alone) ? 1 : 0;
}

// Argument: the parts on file of the big shop. A conversion's time is mostly its forced
// writes, whose time swings with whatever else the disk serves: the two shops take turns,
// one conversion each, and each shop's median is taken.
void BM_ConvertBesideSmallShop(benchmark::State& state) {
    constexpr int Rounds = 15;
    std::vector<double> small, big;
    for (auto _ : state) {
        ConvertShop smallShop(Lines), bigShop(static_cast<int>(state.range(0)));
        for (int r = 0; r < Rounds; ++r) {
            smallShop.Enter();
            small.push_back(smallShop.ConvertOne());
            bigShop.Enter();
            big.push_back(bigShop.ConvertOne());
        }
    }
    state.counters["small_shop_ms"] = Median(small) * 1e3;
    state.counters["median_s"] = Median(big);
    state.counters["big_shop_ms"] = Median(big) * 1e3;
    state.counters["size_ratio"] = Median(big) / Median(small);
}

} // namespace

BENCHMARK(BM_Convert200PartLines)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertBesideSmallShop)->Arg(50000)->Arg(500000)->Iterations(1)->Unit(benchmark::kMillisecond);
