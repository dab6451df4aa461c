// The core return and outstanding cores reports over 500,000 parts with 2,000,000 receipts
// (4 a part), of which 5,000 are cores (each cached right after its base part, with 4 usage
// entries), and over a tenth of that shop, next to their anchor: the plain pass over the
// same bytes (the tag, master, receiving and usage files read whole; for every core its and
// its base part's fields cut out by offset, its receipts summed by vendor and its usage
// grouped by customer, its rows' fields cut out). Target: each report within 3x of the anchor.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/InventoryBenchShop.h"
#include "bench/PlainRead.h"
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

constexpr int FullPartCount = 500000;
constexpr int CoreEvery = 100;   // 5,000 cores
constexpr int ChainLength = 4;
const char* const VendorNames[] = {"NAPA", "ZENITH SUPPLY", "ACME AUTO", "BOLT BARN"};
const char* const Customers[] = {"ADAMS,PAT", "BAKER,LEE", "CRUZ,ANA", "DIAZ,SAM", "EVANS,JO"};

struct ShopFixture {
    benchshop::DataDir dir{"core-reports-bench"};
    ui::HeadlessBackend ui;
    int PartCount;
    explicit ShopFixture(int percent) : PartCount(FullPartCount / 100 * percent) {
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
            for (int r = 0; r < ChainLength; ++r) {
                RcvLogRec e;
                e.Part = m.StockNumber;
                e.Vendor = VendorNames[rng() % 4];
                e.QtyO = e.QtyR = 2;
                e.Link = m.RcvHead;
                m.RcvHead = static_cast<int32_t>(rcv.size());
                rcv += EncodeRcvLog(e);
                if (core) {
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

// The shop of `percent` of the big shop's size, made anew when another size was made last.
ShopFixture& Fixture(int percent) {
    static std::unique_ptr<ShopFixture> f;
    if (!f || f->PartCount != FullPartCount / 100 * percent) {
        f.reset();
        f = std::make_unique<ShopFixture>(percent);
    }
    return *f;
}

bool EndsInCore(std::string_view n) { return n.size() >= 2 && n.substr(n.size() - 2) == "/C"; }

// Where the shown fields lie in the records' bytes.
constexpr size_t NumberLen = 21, MDept = 144, MUsageHead = 336, MRcvHead = 340;
constexpr size_t RVendor = 21, RQtyR = 74, RLink = 80, UCustomer = 29, UQty = 61, ULink = 71;

// A name's running sum, in the order the names were first met.
using Sums = std::vector<std::pair<std::string_view, int64_t>>;
void AddTo(Sums& sums, std::string_view name, int64_t v) {
    auto at = std::find_if(sums.begin(), sums.end(), [&](const auto& p) { return p.first == name; });
    if (at == sums.end()) sums.emplace_back(name, v);
    else at->second += v;
}

// The anchor: the plain pass over the bytes both reports read, the files read whole and every
// core's fields, and its base part's, cut out by offset; its receipts summed by vendor and its
// usage by customer; its rows' fields cut out in file order (the sorting is the report's own).
size_t CorePlainPass() {
    using namespace plainbytes;
    const std::string dir = common::DataDir;
    static std::string tagFile, mastFile, rcvFile, usageFile;
    ReadWholeFileInto(dir + InvTagFileName, tagFile);
    ReadWholeFileInto(dir + InvMastFileName, mastFile);
    ReadWholeFileInto(dir + RcvLogFileName, rcvFile);
    ReadWholeFileInto(dir + UsageFileName, usageFile);
    const std::string_view tags = tagFile, masts = mastFile, rcv = rcvFile, usage = usageFile;
    const size_t count = tags.size() / InvTagRecLen;
    const auto tagAt = [&](size_t i) { return tags.substr(i * InvTagRecLen, InvTagRecLen); };
    const auto numberAt = [&](size_t i) { return TextAt(tagAt(i), 0, NumberLen); };
    std::unordered_map<std::string_view, size_t> byNumber;   // made only when a base part is not next to its core
    static Shown shown;
    shown.Begin();
    for (size_t i = 0; i < count; ++i) {
        const std::string_view coreTag = tagAt(i), number = numberAt(i);
        if (!EndsInCore(number)) continue;
        const std::string_view baseNumber = number.substr(0, number.size() - 2);
        size_t base = i - 1;
        if (i == 0 || numberAt(i - 1) != baseNumber) {
            if (byNumber.empty())
                for (size_t k = count; k-- > 0;) byNumber[numberAt(k)] = k;
            const auto at = byNumber.find(baseNumber);
            if (at == byNumber.end()) continue;
            base = at->second;
        }
        const std::string_view baseTag = tagAt(base);
        const size_t core = ChainAt(masts, I32At(coreTag, TagOffTag), InvMastRecLen),
                     baseMast = ChainAt(masts, I32At(baseTag, TagOffTag), InvMastRecLen);
        if (core == std::string_view::npos || baseMast == std::string_view::npos) continue;
        Sums vendors, customers;
        int64_t steps = static_cast<int64_t>(rcv.size() / RcvLogRecLen);
        for (size_t at = ChainAt(rcv, I32At(masts, core + MRcvHead), RcvLogRecLen); at != std::string_view::npos && steps-- > 0;
             at = ChainAt(rcv, I32At(rcv, at + RLink), RcvLogRecLen))
            AddTo(vendors, TrimmedAt(rcv, at + RVendor, 32), I16At(rcv, at + RQtyR));
        steps = static_cast<int64_t>(usage.size() / UsageRecLen);
        for (size_t at = ChainAt(usage, I32At(masts, core + MUsageHead), UsageRecLen); at != std::string_view::npos && steps-- > 0;
             at = ChainAt(usage, I32At(usage, at + ULink), UsageRecLen))
            AddTo(customers, TrimmedAt(usage, at + UCustomer, 32), -int64_t{I16At(usage, at + UQty)});
        const auto head = [&] {
            shown.Add(number);
            shown.Add(TrimmedAt(coreTag, TagOffDescription, 39));
            shown.Add(TrimmedAt(masts, baseMast + MDept, 21));
        };
        head();
        shown.Add("Inventory Quantity");
        shown.AddFigure(int32_t{I16At(coreTag, TagOffInStock)} - I16At(baseTag, TagOffInStock));
        shown.EndRow();
        for (const Sums* sums : {&vendors, &customers})
            for (const auto& [name, sum] : *sums) {
                head();
                shown.Add(name);
                shown.AddFigure(sum);
                shown.EndRow();
            }
    }
    benchmark::DoNotOptimize(shown.bytes.data());
    return shown.rows;
}

// Argument: the shop's size in percent of the big shop.
void BM_CorePlainPass(benchmark::State& state) {
    Fixture(static_cast<int>(state.range(0)));
    CorePlainPass();   // the memory in place, as the passes find it
    for (auto _ : state) state.counters["rows"] = static_cast<double>(CorePlainPass());
}

template <class F>
void RunReport(benchmark::State& state) {
    Fixture(static_cast<int>(state.range(0)));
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
void BM_OutstandingCoresReport(benchmark::State& state) { RunReport<inventory::frmOutstandingCores>(state); }

BENCHMARK(BM_CorePlainPass)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CoreReturnReport)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OutstandingCoresReport)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CorePlainPass)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CoreReturnReport)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OutstandingCoresReport)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
