// The core return and outstanding cores reports over 500,000 parts with 2,000,000 receipts
// (4 a part), of which 5,000 are cores (each cached right after its base part, with 4 usage
// entries), and over a tenth of that shop, next to their anchor: the plain pass over the
// same bytes (the tag, master, receiving and usage files read whole; for every core its and
// its base part's records decoded, its receipts summed by vendor and its usage grouped by
// customer, its rows formed and sorted). Target: each report within 3x of the anchor.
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

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The anchor: the plain pass over the bytes both reports read.
size_t CorePlainPass() {
    const std::string dir = common::DataDir;
    const std::string tags = ReadWholeFile(dir + InvTagFileName), masts = ReadWholeFile(dir + InvMastFileName),
                      rcv = ReadWholeFile(dir + RcvLogFileName), usage = ReadWholeFile(dir + UsageFileName);
    const size_t count = tags.size() / InvTagRecLen;
    const auto tagAt = [&](size_t i) { return DecodeInvTag(std::string_view(tags).substr(i * InvTagRecLen, InvTagRecLen)); };
    const auto mastOf = [&](const InvTagRec& t) {
        return DecodeInvMast(std::string_view(masts).substr(static_cast<size_t>(t.Tag), InvMastRecLen));
    };
    const auto numberAt = [&](size_t i) {
        return std::string(TagStockNumber(std::string_view(tags).substr(i * InvTagRecLen, InvTagRecLen)));
    };
    std::unordered_map<std::string, size_t> byNumber;   // made only when a base part is not next to its core
    std::vector<std::string> rows;
    for (size_t i = 0; i < count; ++i) {
        const std::string_view number = TagStockNumber(std::string_view(tags).substr(i * InvTagRecLen, InvTagRecLen));
        if (!EndsInCore(number)) continue;
        const std::string baseNumber(number.substr(0, number.size() - 2));
        size_t base = i - 1;
        if (i == 0 || numberAt(i - 1) != baseNumber) {
            if (byNumber.empty())
                for (size_t k = count; k-- > 0;) byNumber[numberAt(k)] = k;
            const auto at = byNumber.find(baseNumber);
            if (at == byNumber.end()) continue;
            base = at->second;
        }
        const InvTagRec coreTag = tagAt(i), baseTag = tagAt(base);
        const InvMastRec core = mastOf(coreTag), baseMast = mastOf(baseTag);
        std::vector<std::pair<std::string, int64_t>> vendors;
        for (int64_t at = core.RcvHead, steps = static_cast<int64_t>(rcv.size() / RcvLogRecLen);
             at >= 0 && at + static_cast<int64_t>(RcvLogRecLen) <= static_cast<int64_t>(rcv.size()) && steps-- > 0;) {
            const RcvLogRec r = DecodeRcvLog(std::string_view(rcv).substr(static_cast<size_t>(at), RcvLogRecLen));
            const std::string name = Trim(r.Vendor);
            auto v = std::find_if(vendors.begin(), vendors.end(), [&](const auto& p) { return p.first == name; });
            if (v == vendors.end()) vendors.emplace_back(name, r.QtyR);
            else v->second += r.QtyR;
            at = r.Link;
        }
        std::vector<std::pair<std::string, int64_t>> customers;
        for (int64_t at = core.UsageHead, steps = static_cast<int64_t>(usage.size() / UsageRecLen);
             at >= 0 && at + static_cast<int64_t>(UsageRecLen) <= static_cast<int64_t>(usage.size()) && steps-- > 0;) {
            const UsageRec u = DecodeUsage(std::string_view(usage).substr(static_cast<size_t>(at), UsageRecLen));
            const std::string name = Trim(u.Customer);
            auto c = std::find_if(customers.begin(), customers.end(), [&](const auto& p) { return p.first == name; });
            if (c == customers.end()) customers.emplace_back(name, -int64_t{u.Qty});
            else c->second -= u.Qty;
            at = u.Link;
        }
        const std::string head = std::string(number) + "|" + Trim(coreTag.Description) + "|" + Trim(baseMast.Department) + "|";
        rows.push_back(head + "Inventory Quantity|" + std::to_string(int32_t{coreTag.InStock} - baseTag.InStock));
        for (const auto& v : vendors) rows.push_back(head + v.first + "|" + std::to_string(v.second));
        for (const auto& c : customers) rows.push_back(head + c.first + "|" + std::to_string(c.second));
    }
    std::stable_sort(rows.begin(), rows.end());
    return rows.size();
}

// Argument: the shop's size in percent of the big shop.
void BM_CorePlainPass(benchmark::State& state) {
    Fixture(static_cast<int>(state.range(0)));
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
