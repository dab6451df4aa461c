// The label windows over a large shop: the part bin list over 500,000 parts (every part
// read with its newest receipt, then sorted by part number) next to a plain pass over the
// tag, part and receiving files (target at most 5x); a keystroke in the vendor box of the
// vendor mailing window over 50,000 vendors next to the same test done plainly over the
// vendors held as records (target at most 3x). The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/InventoryBenchShop.h"
#include "bench/PlainRead.h"
#include "bench/RatioReporter.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "inventory/frmInvList.h"
#include "platform/data/Recordset.h"
#include "platform/ui/Headless.h"
#include "platform/ui/Text.h"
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

// A row of the bin list as the plain pass forms it.
struct PlainBinRow {
    std::string Part, Description, Department, Manufacturer, Vendor, Location, Stocked;
    int32_t IdealLevel = 0;
    double ListPrice = 0;
    int32_t Index = 0, Tag = 0;
};

// The bin list's anchor: the tag, part and receiving files read whole with plain reads,
// every tag decoded with its part and the part's newest receipt, each row's texts formed,
// the rows sorted by part number without regard to case.
void BM_PlainPassOfTheFiles(benchmark::State& state) {
    LoadParts();
    const std::filesystem::path dir = TheShop().dir.dir;
    using common::TrimNull;
    for (auto _ : state) {
        const std::string tags = ReadWholeFile(dir / InvTagFileName), masts = ReadWholeFile(dir / InvMastFileName),
                          log = ReadWholeFile(dir / RcvLogFileName);
        std::vector<PlainBinRow> rows;
        rows.reserve(tags.size() / InvTagRecLen);
        for (size_t at = 0; at + InvTagRecLen <= tags.size(); at += InvTagRecLen) {
            const InvTagRec t = DecodeInvTag(std::string_view(tags).substr(at, InvTagRecLen));
            PlainBinRow r;
            r.Part = TrimNull(t.StockNumber).substr(0, 21);
            r.Description = TrimNull(t.Description).substr(0, 39);
            r.Index = static_cast<int32_t>(at / InvTagRecLen) + 1;
            r.Tag = t.Tag;
            if (t.Tag >= 0 && static_cast<size_t>(t.Tag) + InvMastRecLen <= masts.size()) {
                const InvMastRec m = DecodeInvMast(std::string_view(masts).substr(static_cast<size_t>(t.Tag), InvMastRecLen));
                r.Department = TrimNull(m.Department);
                r.Manufacturer = TrimNull(m.Manufacturer);
                r.Location = TrimNull(m.Location);
                r.IdealLevel = m.IdealLevel;
                r.ListPrice = m.Pricing[3] / 100.0;
                r.Stocked = m.IsStocked ? "Yes" : "No";
                if (m.RcvHead >= 0 && static_cast<size_t>(m.RcvHead) + RcvLogRecLen <= log.size())
                    r.Vendor = TrimNull(DecodeRcvLog(std::string_view(log).substr(static_cast<size_t>(m.RcvHead))).Vendor);
            }
            rows.push_back(std::move(r));
        }
        std::stable_sort(rows.begin(), rows.end(),
                         [](const PlainBinRow& a, const PlainBinRow& b) { return ui::CompareNoCase(a.Part, b.Part) < 0; });
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_PlainPassOfTheFiles)->Unit(benchmark::kMillisecond);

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

// The vendor keystroke's anchor: the vendor file read whole with plain reads and decoded
// once, as the window holds its list; at each keystroke every name tested for the typed
// start without regard to case, the passing ones counted.
void BM_PlainVendorFilter(benchmark::State& state) {
    TheShop();
    WriteVendorFile();
    const std::string file = ReadWholeFile(common::DataDir + Vendors::VendorFileName);
    std::vector<std::string> names;
    for (size_t at = 0; at + Vendors::VendorRecLen <= file.size(); at += Vendors::VendorRecLen) {
        std::string name = common::TrimNull(Vendors::DecodeVendor(std::string_view(file).substr(at, Vendors::VendorRecLen)).VendorName);
        if (!name.empty()) names.push_back(std::move(name));
    }
    int k = 0;
    for (auto _ : state) {
        const std::string_view start = k++ % 2 ? "SMI" : "SM";
        long passing = 0;
        for (const std::string& name : names) {
            bool passes = name.size() >= start.size();
            for (size_t i = 0; passes && i < start.size(); ++i)
                passes = std::toupper(static_cast<unsigned char>(name[i])) == start[i];
            passing += passes;
        }
        benchmark::DoNotOptimize(passing);
    }
}
BENCHMARK(BM_PlainVendorFilter)->Unit(benchmark::kMillisecond);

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
    return benchshop::RunAndPrintRatios(argc, argv, {{"BM_PartBinList/iterations:3", "BM_PlainPassOfTheFiles", 5},
                                                     {"BM_VendorFilterKeystroke", "BM_PlainVendorFilter", 3}});
}
