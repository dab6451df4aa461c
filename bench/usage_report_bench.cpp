// The inventory usage report over 500,000 parts, 50,000 of them with 40 usage entries each
// (2,000,000 entries over three years), and over a tenth of that shop, next to its anchor:
// the plain pass over the same bytes (the tag, master and usage files read whole, every tag
// and master decoded, each part's entries walked and summed by month and year, its lines
// formed). Target: the report within 3x of the anchor.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bench/InventoryBenchShop.h"
#include "bench/PlainRead.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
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

constexpr int FullPartCount = 500000;
constexpr int UsedEvery = 10;
constexpr int EntriesPerUsedPart = 40;

int32_t Day(int y, int m, int d) { return static_cast<int32_t>(basic::DateSerial(y, m, d)) + common::DayNumberBase; }

struct ShopFixture {
    benchshop::DataDir dir{"usage-report-bench"};
    ui::HeadlessBackend ui;
    int PartCount;
    explicit ShopFixture(int percent) : PartCount(FullPartCount / 100 * percent) {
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
        // The report's window opened and closed once, as at any shop that used it before:
        // its choices are in the settings file, and closing it again writes nothing.
        inventory::frmUsageReport w;
        w.Load();
        w.Check2.SetValue(ui::vbChecked);
        w.Unload();
    }
    ~ShopFixture() { inventory::InvListForm().Unload(); }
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

// The anchor: the plain pass over the bytes the report reads.
size_t UsagePlainPass(int32_t startDay, int32_t stopDay) {
    const std::string dir = common::DataDir;
    const std::string tags = ReadWholeFile(dir + InvTagFileName), masts = ReadWholeFile(dir + InvMastFileName),
                      usage = ReadWholeFile(dir + UsageFileName);
    const int firstYear = basic::Year(static_cast<double>(startDay - common::DayNumberBase));
    const int years = basic::Year(static_cast<double>(stopDay - common::DayNumberBase)) - firstYear + 1;
    std::vector<std::string> lines;
    for (size_t i = 0; i < tags.size() / InvTagRecLen; ++i) {
        const InvTagRec t = DecodeInvTag(std::string_view(tags).substr(i * InvTagRecLen, InvTagRecLen));
        if (t.Tag < 0 || static_cast<size_t>(t.Tag) + InvMastRecLen > masts.size()) continue;
        const InvMastRec m = DecodeInvMast(std::string_view(masts).substr(static_cast<size_t>(t.Tag), InvMastRecLen));
        std::vector<std::array<int64_t, 14>> rows(static_cast<size_t>(years) + 1);   // 12 months, cost, retail
        bool taken = false;
        for (int64_t at = m.UsageHead, steps = static_cast<int64_t>(usage.size() / UsageRecLen);
             at >= 0 && at + static_cast<int64_t>(UsageRecLen) <= static_cast<int64_t>(usage.size()) && steps-- > 0;) {
            const UsageRec u = DecodeUsage(std::string_view(usage).substr(static_cast<size_t>(at), UsageRecLen));
            at = u.Link;
            if (u.DateOpen < startDay || u.DateOpen > stopDay) continue;
            const double day = static_cast<double>(u.DateOpen - common::DayNumberBase);
            auto& row = rows[static_cast<size_t>(basic::Year(day) - firstYear)];
            row[static_cast<size_t>(basic::Month(day) - 1)] += u.Qty;
            row[12] += int64_t{u.Cost} * u.Qty;
            row[13] += int64_t{u.Retail} * u.Qty;
            taken = true;
        }
        if (!taken) continue;
        lines.push_back(" ");
        lines.push_back(common::TrimNull(m.StockNumber) + "  " + common::TrimNull(m.Description));
        for (const auto& row : rows) {
            std::string line;
            for (int64_t v : row) line += "  " + std::to_string(v);
            lines.push_back(line);
        }
    }
    return lines.size();
}

void BM_UsagePlainPass(benchmark::State& state) {
    Fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) state.counters["lines"] = static_cast<double>(UsagePlainPass(Day(2022, 1, 1), Day(2024, 12, 31)));
}

// Argument: the shop's size in percent of the big shop.
void BM_UsageReport(benchmark::State& state) {
    Fixture(static_cast<int>(state.range(0)));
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
BENCHMARK(BM_UsagePlainPass)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UsageReport)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UsagePlainPass)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_UsageReport)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
