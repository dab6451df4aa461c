// The label windows over a large shop: the part bin list over 500,000 parts (every part
// read with its newest receipt, then sorted by part number) next to a plain read of the
// tag, part and receiving files (target at most 5x); a keystroke in the vendor box of the
// vendor mailing window over 50,000 vendors next to one SetFilter of the same criteria
// (target at most 3x). The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/InventoryBenchShop.h"
#include "bench/PlainRead.h"
#include "bench/RatioReporter.h"
#include "common/Globals.h"
#include "inventory/frmInvList.h"
#include "platform/data/Recordset.h"
#include "platform/ui/Headless.h"
#include "reports/frmPartBinLabels.h"
#include "reports/frmVendorLabels.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"
#include "stores/Vendors.h"

using namespace Inventory;

namespace {

constexpr int PartCount = 500000;
constexpr int ReceiptsPerPart = 2;
constexpr int VendorCount = 50000;
const char* const VendorNames[] = {"NAPA", "ZENITH SUPPLY", "ACME AUTO", "BOLT BARN", "MIDWEST", "PARTS PLUS",
                                   "SMITH BROS", "SMITTY'S", "SMALL ENGINE CO", "SUMMIT"};

struct Shop {
    benchshop::DataDir dir{"labels-bench"};
    ui::HeadlessBackend ui;
    bool partsLoaded = false;
    bool vendorsWritten = false;
    ~Shop() { inventory::UnloadInvListForm(); }
};
Shop& TheShop() {
    static Shop shop;
    return shop;
}

// The tag, part and receiving files of 500,000 parts in the order a shop entered them, and
// the part list loaded from them by its own background load, as when the window opens.
void LoadParts() {
    Shop& shop = TheShop();
    if (shop.partsLoaded) return;
    shop.partsLoaded = true;
    static const char* const departments[] = {"BRAKES", "ENGINE", "FILTERS", "EXHAUST", "TIRES", "FLUIDS"};
    std::mt19937 rng(6161);
    std::string tags, masts, log;
    tags.reserve(static_cast<size_t>(PartCount) * InvTagRecLen);
    masts.reserve(static_cast<size_t>(PartCount) * InvMastRecLen);
    log.reserve(static_cast<size_t>(PartCount) * ReceiptsPerPart * RcvLogRecLen);
    for (int i = 0; i < PartCount; ++i) {
        InvMastRec m;
        m.StockNumber = "P-" + std::to_string(1000000 + static_cast<int>(rng() % 9000000));
        m.Description = "PART " + std::to_string(i);
        m.Department = departments[rng() % 6];
        m.Manufacturer = "ACME";
        m.Location = "BIN " + std::to_string(rng() % 900);
        m.IsStocked = static_cast<uint8_t>(rng() % 4 != 0);
        m.IdealLevel = static_cast<int16_t>(rng() % 20);
        m.Pricing = {100 + static_cast<int32_t>(rng() % 50000), 0, 0, 0};
        m.Pricing[3] = m.Pricing[0] * 2;
        for (int r = 0; r < ReceiptsPerPart; ++r) {
            RcvLogRec e;
            e.Part = m.StockNumber;
            e.Vendor = VendorNames[rng() % 6];
            e.DateR = 739000 + r * 30;
            e.QtyO = e.QtyR = 6;
            e.Link = m.RcvHead;
            m.RcvHead = static_cast<int32_t>(log.size());
            log += EncodeRcvLog(e);
        }
        InvTagRec t;
        t.StockNumber = m.StockNumber;
        t.Description = m.Description;
        t.Pricing3 = m.Pricing[3];
        t.Tag = static_cast<int32_t>(i * InvMastRecLen);
        tags += EncodeInvTag(t);
        masts += EncodeInvMast(m);
    }
    benchshop::WriteFile(InvTagFileName, tags);
    benchshop::WriteFile(InvMastFileName, masts);
    benchshop::WriteFile(RcvLogFileName, log);
    AllocateInvTagCache();
    inventory::frmInvList& list = inventory::InvListForm();
    list.Load();
    while (!list.InvLoaded) shop.ui.Advance(1);
}

// The anchor: the three files the bin list reads, record by record, without decoding.
void BM_PlainReadOfTheFiles(benchmark::State& state) {
    LoadParts();
    const std::filesystem::path dir = TheShop().dir.dir;
    for (auto _ : state) {
        int64_t sum = PlainRead(dir / InvTagFileName, InvTagRecLen);
        sum += PlainRead(dir / InvMastFileName, InvMastRecLen);
        sum += PlainRead(dir / RcvLogFileName, RcvLogRecLen);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainReadOfTheFiles)->Unit(benchmark::kMillisecond);

// What the operator waits for when the window opens: the table built and sorted.
void BM_PartBinList(benchmark::State& state) {
    LoadParts();
    for (auto _ : state) {
        reports::frmPartBinLabels w;
        w.Load();
        w.LoadPartList();
        w.HeaderClick(0);
        state.counters["rows"] = static_cast<double>(w.PartTable.RecordCount());
        w.Unload();
    }
}
BENCHMARK(BM_PartBinList)->Unit(benchmark::kMillisecond)->Iterations(3);

// The vendor file of 50,000 vendors, three in ten of them beginning with "SM".
void WriteVendorFile() {
    Shop& shop = TheShop();
    if (shop.vendorsWritten) return;
    shop.vendorsWritten = true;
    std::mt19937 rng(6162);
    std::string file;
    file.reserve(static_cast<size_t>(VendorCount) * 204);
    for (int i = 0; i < VendorCount; ++i) {
        Vendors::VendorRec v;
        v.VendorName = std::string(VendorNames[rng() % std::size(VendorNames)]) + " " + std::to_string(i);
        v.Contact = i % 3 ? "PAT" : "";
        v.Address = std::to_string(100 + rng() % 9000) + " MAIN ST";
        v.City = i % 5 ? "SPRINGFIELD" : "CHAMPAIGN";
        v.State = "IL";
        v.Zip = std::to_string(62700 + rng() % 90);
        v.Phone1 = "217-555-0100";
        v.Phone1Ext = i % 4 ? "" : "12";
        file += Vendors::EncodeVendor(v);
    }
    benchshop::WriteFile(Vendors::VendorFileName, file);
}

const std::string VendorCriteria[2] = {data::Criteria("Vendor", "like", "SM%"), data::Criteria("Vendor", "like", "SMI%")};

void BM_VendorSetFilter(benchmark::State& state) {
    TheShop();
    WriteVendorFile();
    reports::frmVendorLabels w;
    w.Load();
    int k = 0;
    for (auto _ : state) {
        w.VendorRs.SetFilter(VendorCriteria[k++ % 2]);
        benchmark::DoNotOptimize(w.VendorRs.RecordCount());
    }
    w.Unload();
}
BENCHMARK(BM_VendorSetFilter)->Unit(benchmark::kMillisecond);

void BM_VendorFilterKeystroke(benchmark::State& state) {
    TheShop();
    WriteVendorFile();
    reports::frmVendorLabels w;
    w.Load();
    int k = 0;
    for (auto _ : state) {
        w.txtLastname.SetText(k++ % 2 ? "SMI" : "SM");
        benchmark::DoNotOptimize(w.lblCount.Caption);
    }
    state.counters["rows"] = static_cast<double>(w.VendorRs.RecordCount());
    w.Unload();
}
BENCHMARK(BM_VendorFilterKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchshop::RunAndPrintRatios(argc, argv, {{"BM_PartBinList/iterations:3", "BM_PlainReadOfTheFiles", 5},
                                                     {"BM_VendorFilterKeystroke", "BM_VendorSetFilter", 3}});
}
