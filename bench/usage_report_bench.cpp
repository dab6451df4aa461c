// The inventory usage report over 500,000 parts, 50,000 of them with 40 usage entries each
// (2,000,000 entries over three years), and over a tenth of that shop, next to its anchor:
// the plain pass over the same bytes (the tag, master and usage files read whole, each
// part's entries walked by offset and summed by month and year, its shown fields cut out).
// Target: the report within 3x of the anchor.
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

// A day number's year and month, worked out plainly (days from 1 March of year 0).
std::pair<int, int> YearMonthOf(int32_t dayNumber) {
    const int64_t z = int64_t{dayNumber} - common::DayNumberBase - 25569 + 719468;   // serial to days since 1970, shifted
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2)), month};
}

// Where the shown fields lie in the records' bytes.
constexpr size_t NumberLen = 21, MStock = 0, MDescr = 105, MUsageHead = 336;
constexpr size_t UDate = 25, UQty = 61, UCost = 63, URetail = 67, ULink = 71;

// The anchor: the plain pass over the bytes the report reads, the files read whole, each
// tag's master and usage chain cut by offset, a used part's number and description and its
// year rows of monthly quantities, cost and retail.
size_t UsagePlainPass(int32_t startDay, int32_t stopDay) {
    using namespace plainbytes;
    const std::string dir = common::DataDir;
    static std::string tagFile, mastFile, usageFile;
    ReadWholeFileInto(dir + InvTagFileName, tagFile);
    ReadWholeFileInto(dir + InvMastFileName, mastFile);
    ReadWholeFileInto(dir + UsageFileName, usageFile);
    const std::string_view tags = tagFile, masts = mastFile, usage = usageFile;
    const int firstYear = YearMonthOf(startDay).first;
    const int years = YearMonthOf(stopDay).first - firstYear + 1;
    std::vector<std::array<int64_t, 14>> rows(static_cast<size_t>(years));   // 12 months, cost, retail
    static Shown shown;
    shown.Begin();
    for (size_t i = 0; i < tags.size() / InvTagRecLen; ++i) {
        const size_t m = ChainAt(masts, I32At(tags, i * InvTagRecLen + TagOffTag), InvMastRecLen);
        if (m == std::string_view::npos) continue;
        bool taken = false;
        int64_t steps = static_cast<int64_t>(usage.size() / UsageRecLen);
        for (size_t at = ChainAt(usage, I32At(masts, m + MUsageHead), UsageRecLen); at != std::string_view::npos && steps-- > 0;
             at = ChainAt(usage, I32At(usage, at + ULink), UsageRecLen)) {
            const int32_t date = I32At(usage, at + UDate);
            if (date < startDay || date > stopDay) continue;
            if (!taken) std::fill(rows.begin(), rows.end(), std::array<int64_t, 14>{});
            taken = true;
            const auto [year, month] = YearMonthOf(date);
            auto& row = rows[static_cast<size_t>(year - firstYear)];
            const int16_t qty = I16At(usage, at + UQty);
            row[static_cast<size_t>(month - 1)] += qty;
            row[12] += int64_t{I32At(usage, at + UCost)} * qty;
            row[13] += int64_t{I32At(usage, at + URetail)} * qty;
        }
        if (!taken) continue;
        shown.Add(TrimmedAt(masts, m + MStock, NumberLen));
        shown.Add(TrimmedAt(masts, m + MDescr, 39));
        shown.EndRow();
        for (const auto& row : rows) {
            for (int64_t v : row) shown.AddFigure(v);
            shown.EndRow();
        }
    }
    benchmark::DoNotOptimize(shown.bytes.data());
    return shown.rows;
}

void BM_UsagePlainPass(benchmark::State& state) {
    Fixture(static_cast<int>(state.range(0)));
    UsagePlainPass(Day(2022, 1, 1), Day(2024, 12, 31));   // the memory in place, as the passes find it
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
