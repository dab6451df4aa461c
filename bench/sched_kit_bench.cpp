// bench/sched_kit_bench.cpp -- a kit of 50 components added to an estimate (StoreKitRows and
// the surcharge, as the main window writes it) with 500,000 parts in the part list's cache,
// beside the statements it asks of the database written by hand on SQLite (bench/PlainSqlite.h)
// with the components' prices looked up in a plain hash map: for the kit and each component
// its row read twice and written, then the estimate's labor and part rows read, its surcharge
// row looked for, numbered and written, all in one transaction forced to disk.
// Goal: within 3x of that (counter "ratio", in the time waited, of the medians of rounds
// taken in turns; "within_goal" 1 when it holds).
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "bench/InTurns.h"
#include "bench/PlainSqlite.h"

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

void AddKit(int32_t estimate, const std::vector<scheduler::KitComponent>& lines) {
    scheduler::EstWrite write;
    std::vector<std::string> tooLarge;
    benchmark::DoNotOptimize(scheduler::StoreKitRows(estimate, {"KIT", "Kit", 1, 0, 0, 0}, lines, tooLarge));
    scheduler::ApplySurcharge(estimate);
    write.Commit();
}

struct PlainPrice {
    int32_t cost, price, retail;
};

// The cache's prices as FillCache made them, by part number.
std::unordered_map<std::string, PlainPrice> PlainPrices() {
    std::unordered_map<std::string, PlainPrice> prices;
    prices.reserve(CachedParts);
    for (int32_t i = 0; i < CachedParts; ++i) prices.emplace(PartNumber(i), PlainPrice{100 + i % 50, 200 + i % 70, 200 + i % 70});
    return prices;
}

// The kit's statements by hand.
class PlainKit {
public:
    explicit PlainKit(const std::string& path)
        : db_(path), readPart_(db_.Prepare("select * from Parts where EstimateNumber = ? and PartNumber = ?")),
          addPart_(db_.Prepare("insert into Parts (EstimateNumber, PartNumber, PartDesc, Quantity, PartPrice, PartTotal, "
                               "PartCost, PartList) values (?, ?, ?, ?, ?, ?, ?, ?)")),
          labor_(db_.Prepare("select * from Labors where EstimateNumber = ? order by LaborNumber")),
          parts_(db_.Prepare("select * from Parts where EstimateNumber = ?")),
          surcharge_(db_.Prepare("select WasteNumber from Waste where EstimateNumber = ? and Trim(VendorName) = ? "
                                 "order by WasteNumber")),
          highest_(db_.Prepare("select max(WasteNumber) from Waste where EstimateNumber = ?")),
          addWaste_(db_.Prepare("insert into Waste (EstimateNumber, WasteNumber, VendorName, VendorInvoice, Cost, Price, "
                                "Desc1, Desc2, Desc3, Desc4, Taxable) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
          prices_(PlainPrices()) {}

    void Add(int32_t estimate, const std::vector<scheduler::KitComponent>& lines) {
        db_.Exec("BEGIN IMMEDIATE");
        Store(estimate, "KIT", "Kit", 1, 0, 0, 0);
        for (const scheduler::KitComponent& c : lines) {
            const auto at = prices_.find(c.Number);
            const PlainPrice p = at == prices_.end() ? PlainPrice{0, 0, 0} : at->second;
            Store(estimate, c.Number, c.Description, c.Quantity, p.price, p.cost, p.retail);
        }
        sqlite3_bind_int(labor_, 1, estimate);
        int64_t labor = 0, parts = 0;
        db_.Rows(labor_, [&](sqlite3_stmt* s) { labor += sqlite3_column_int64(s, 5); });
        sqlite3_bind_int(parts_, 1, estimate);
        db_.Rows(parts_, [&](sqlite3_stmt* s) { parts += sqlite3_column_int64(s, 3) * sqlite3_column_int64(s, 4); });
        benchmark::DoNotOptimize(labor);
        sqlite3_bind_int(surcharge_, 1, estimate);
        benchshop::BindText(surcharge_, 2, "SURCHARGE");
        db_.Rows(surcharge_);
        sqlite3_bind_int(highest_, 1, estimate);
        db_.Rows(highest_);
        const int64_t amount = parts / 2;
        sqlite3_bind_int(addWaste_, 1, estimate);
        sqlite3_bind_int(addWaste_, 2, 1);
        benchshop::BindText(addWaste_, 3, std::string("SURCHARGE") + std::string(23, ' '));
        benchshop::BindText(addWaste_, 4, std::string(11, ' '));
        sqlite3_bind_int64(addWaste_, 5, amount);
        sqlite3_bind_int64(addWaste_, 6, amount);
        benchshop::BindText(addWaste_, 7, "SHOP SUPPLIES");
        for (int d = 8; d <= 10; ++d) benchshop::BindText(addWaste_, d, "");
        benchshop::BindText(addWaste_, 11, "No");
        db_.Run(addWaste_);
        db_.Exec("COMMIT");
    }

private:
    // A part row as the kit stores one: its row read for the merged quantity, read again
    // under the write, then added.
    void Store(int32_t estimate, const std::string& number, const std::string& desc, int32_t quantity, int32_t price,
               int32_t cost, int32_t list) {
        for (int read = 0; read < 2; ++read) {
            sqlite3_bind_int(readPart_, 1, estimate);
            benchshop::BindText(readPart_, 2, number);
            db_.Rows(readPart_);
        }
        sqlite3_bind_int(addPart_, 1, estimate);
        benchshop::BindText(addPart_, 2, number);
        benchshop::BindText(addPart_, 3, desc);
        sqlite3_bind_int(addPart_, 4, quantity);
        sqlite3_bind_int(addPart_, 5, price);
        sqlite3_bind_int64(addPart_, 6, static_cast<int64_t>(quantity) * price);
        sqlite3_bind_int(addPart_, 7, cost);
        sqlite3_bind_int(addPart_, 8, list);
        db_.Run(addPart_);
    }

    benchshop::PlainSqlite db_;
    sqlite3_stmt *readPart_, *addPart_, *labor_, *parts_, *surcharge_, *highest_, *addWaste_;
    std::unordered_map<std::string, PlainPrice> prices_;
};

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
    {
        PlainKit plain(dir + "/XVSched.mdb");
        plain.Add(2, lines);
        int32_t estimate = 10;
        benchshop::InTurnsWithAnchor(
            state, 15, "ratio", 3, benchshop::TimeOf::Waited,
            [&](int) {
                const int32_t n = estimate++;
                return benchshop::SecondsOf([&] { AddKit(n, lines); });
            },
            [&](int) {
                const int32_t n = estimate++;
                return benchshop::SecondsOf([&] { plain.Add(n, lines); });
            });
    }
    scheduler::ResetSchedDatabase();
    common::ResetDatabase();
    Inventory::ResetInventoryState();
    files::CloseAll();
    testsupport::RemoveFolder(dir);
}

} // namespace

BENCHMARK(BM_AddKitOf50)->Iterations(1)->Unit(benchmark::kMillisecond);
