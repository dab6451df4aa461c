// The inventory reports over 500,000 parts with 2,000,000 receiving entries: the inventory
// list (all parts, and by vendor through the receiving chains) and the department values
// next to a plain read of ZRINVENT.DAT; the reorder report next to reading every tag and
// master record through the store; the worksheet (every part, its alternates shown) next to
// the plain read, with the peak memory. Target: each report within 3x of its anchor (ratio).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/InventoryBenchShop.h"
#include "bench/PlainRead.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "inventory/InvReports.h"
#include "inventory/frmInvDeptList.h"
#include "inventory/frmInvPrint.h"
#include "inventory/frmInvReorder.h"
#include "inventory/frmInvWork.h"
#include "platform/files/Files.h"
#include "platform/ui/Headless.h"
#include "platform/ui/Text.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"
#include "stores/Vendors.h"

using namespace Inventory;

namespace {

constexpr int FullPartCount = 500000;   // the big shop; the reorder report also runs at a tenth
constexpr int ReceiptsPerPart = 4;
const char* const VendorNames[] = {"NAPA", "ZENITH SUPPLY", "ACME AUTO", "BOLT BARN", "MIDWEST", "PARTS PLUS"};

struct ShopFixture {
    benchshop::DataDir dir{"inventory-reports-bench"};
    ui::HeadlessBackend ui;
    int PartCount;
    explicit ShopFixture(int percent) : PartCount(FullPartCount / 100 * percent) {
        common::DeptNames = {"BRAKES", "ENGINE", "FILTERS", "EXHAUST", "TIRES", "FLUIDS"};
        std::mt19937 rng(4242);
        std::string tags, masts, log;
        tags.reserve(static_cast<size_t>(PartCount) * InvTagRecLen);
        masts.reserve(static_cast<size_t>(PartCount) * InvMastRecLen);
        log.reserve(static_cast<size_t>(PartCount) * ReceiptsPerPart * RcvLogRecLen);
        for (int i = 0; i < PartCount; ++i) {
            InvMastRec m;
            m.StockNumber = "P-" + std::to_string(1000000 + static_cast<int>(rng() % 9000000));
            m.Description = "PART " + std::to_string(i);
            m.Department = common::DeptNames[rng() % 6];
            m.Manufacturer = "ACME";
            m.IsStocked = static_cast<uint8_t>(rng() % 4 != 0);
            m.QtyInStock = static_cast<int16_t>(rng() % 20) - 2;
            m.ReorderLevel = static_cast<int16_t>(rng() % 8);
            m.IdealLevel = static_cast<int16_t>(m.ReorderLevel + rng() % 10);
            m.Pricing = {100 + static_cast<int32_t>(rng() % 50000), 0, 0, 0};
            m.AltNumber[0] = i % 10 == 0 ? "P-" + std::to_string(1000000 + static_cast<int>(rng() % 9000000)) : "";
            for (int r = 0; r < ReceiptsPerPart; ++r) {
                RcvLogRec e;
                e.Part = m.StockNumber;
                e.Vendor = VendorNames[rng() % 6];
                e.DateR = 739000 + r * 30;
                e.QtyO = 6;
                e.QtyR = static_cast<int16_t>(r == ReceiptsPerPart - 1 ? 0 : 6);
                e.Link = m.RcvHead;
                m.RcvHead = static_cast<int32_t>(log.size());
                log += EncodeRcvLog(e);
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
        benchshop::WriteFile(RcvLogFileName, log);
        benchshop::WriteVendors({std::begin(VendorNames), std::end(VendorNames)});
        benchshop::LoadTagCache();
        InvList.InvLoaded = true;
    }
};

// The shop of `percent` of the big shop's size, made anew when another size was made last.
ShopFixture& Fixture(int percent = 100) {
    static std::unique_ptr<ShopFixture> f;
    if (!f || f->PartCount != FullPartCount / 100 * percent) {
        f.reset();
        f = std::make_unique<ShopFixture>(percent);
    }
    return *f;
}

// The anchor of the list and department reports: the master file read whole with plain
// reads, every record decoded.
int64_t PlainMasterRead() {
    const std::string masts = ReadWholeFile(common::DataDir + InvMastFileName);
    int64_t qty = 0;
    for (size_t at = 0; at + InvMastRecLen <= masts.size(); at += InvMastRecLen)
        qty += DecodeInvMast(std::string_view(masts).substr(at, InvMastRecLen)).QtyInStock;
    return qty;
}

void BM_PlainMasterRead(benchmark::State& state) {
    Fixture();
    for (auto _ : state) benchmark::DoNotOptimize(PlainMasterRead());
}
BENCHMARK(BM_PlainMasterRead)->Unit(benchmark::kMillisecond);

// The list sorts when it is first shown; the window shows it, so the bench does too.
void ShowFirstRow(ui::ListView& list) {
    if (list.ItemCount() > 0) benchmark::DoNotOptimize(list.Items(1).Text);
}

void BM_InventoryList(benchmark::State& state) {
    Fixture();
    const bool byVendor = state.range(0) == 1;
    for (auto _ : state) {
        inventory::frmInvPrint w;
        w.Load();
        w.optSupp0No.SetValue(true);
        if (byVendor) w.VendList.SetText("PARTS PLUS");
        w.cmdUpdate_Click();
        state.counters["rows"] = w.ListView1.ItemCount();
        ShowFirstRow(w.ListView1);
        w.Unload();
    }
}
BENCHMARK(BM_InventoryList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// This thread's processor time: the machine may give other programs its cores meanwhile.
double CpuMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The inventory list (of every part, or of one vendor's through the receiving chains), shown
// sorted and closed again, in turns with the plain read of ZRINVENT.DAT in one run: the ratio
// is the figure (goal 3x).
void ListBesidePlainRead(benchmark::State& state, const char* vendor) {
    Fixture();
    double plain = 0, report = 0;
    for (auto _ : state) {
        double start = CpuMs();
        benchmark::DoNotOptimize(PlainMasterRead());
        plain += CpuMs() - start;
        start = CpuMs();
        {
            inventory::frmInvPrint w;
            w.Load();
            w.optSupp0No.SetValue(true);
            if (vendor) w.VendList.SetText(vendor);
            w.cmdUpdate_Click();
            state.counters["rows"] = w.ListView1.ItemCount();
            ShowFirstRow(w.ListView1);
            w.Unload();
        }
        report += CpuMs() - start;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["plain_read_ms"] = plain / runs;
    state.counters["report_ms"] = report / runs;
    state.counters["ratio"] = report / plain;
    state.counters["within_goal"] = report / plain <= 3.0;
}

void BM_InventoryListBesidePlainRead(benchmark::State& state) { ListBesidePlainRead(state, nullptr); }
BENCHMARK(BM_InventoryListBesidePlainRead)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_InventoryListByVendorBesidePlainRead(benchmark::State& state) { ListBesidePlainRead(state, "PARTS PLUS"); }
BENCHMARK(BM_InventoryListByVendorBesidePlainRead)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_DepartmentList(benchmark::State& state) {
    Fixture();
    for (auto _ : state) {
        inventory::frmInvDeptList w;
        w.Load();
        w.BuildDeptTotals();
        benchmark::DoNotOptimize(w.TotTotal.Text());
        w.Unload();
    }
}
BENCHMARK(BM_DepartmentList)->Unit(benchmark::kMillisecond);

// The process's resident memory now and at its peak since ResetPeak, in bytes.
int64_t StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::string(field).size())) * 1024;
    return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
// The heap's bytes in use: the resident peak misses memory the heap held free before and
// gave the list again, so what the list holds once built is counted too.
int64_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<int64_t>(m.uordblks + m.hblkhd);
}

std::string TrimmedText(const std::string& s);

// Arguments: alternates shown (1) or not. The worksheet of every part, shown sorted; its
// memory at the peak above what the program held before (peak_MB, or held_MB, the heap it
// holds once built, when more), beside the bytes of the texts it shows (shown_MB): their
// ratio is the figure (goal 2x).
void BM_Worksheet(benchmark::State& state) {
    Fixture();
    double peak = 0, shown = 0, held = 0;
    for (auto _ : state) {
        // Heap memory freed before is given back first: reused, it would not show in the peak.
        malloc_trim(0);
        ResetPeak();
        const int64_t before = StatusBytes("VmRSS:"), heapBefore = HeapInUse();
        inventory::frmInvWork w;
        w.Load();
        w.optSupp0No.SetValue(true);
        w.optShowAltYes.SetValue(state.range(0) == 1);
        w.optShowAltNo.SetValue(state.range(0) == 0);
        w.optIncludeCurrYes.SetValue(true);
        w.cmdUpdate_Click();
        state.counters["rows"] = w.ListView1.ItemCount();
        ShowFirstRow(w.ListView1);
        state.PauseTiming();
        // The texts of every cell of every column, read without making items of the rows.
        int64_t bytes = 0;
        for (int i = 1; i <= w.ListView1.ItemCount(); ++i)
            for (int c = 0; c < w.ListView1.ColumnCount(); ++c) bytes += static_cast<int64_t>(w.ListView1.Cell(i, c).size());
        peak = std::max(peak, static_cast<double>(StatusBytes("VmHWM:") - before));
        held = std::max(held, static_cast<double>(HeapInUse() - heapBefore));
        shown = static_cast<double>(bytes);
        state.ResumeTiming();
        w.Unload();
    }
    state.counters["peak_MB"] = peak / 1048576.0;
    state.counters["shown_MB"] = shown / 1048576.0;
    state.counters["held_MB"] = held / 1048576.0;
    state.counters["memory_ratio"] = shown > 0 ? std::max(peak, held) / shown : 0;
}
BENCHMARK(BM_Worksheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// The worksheet's anchor, its plain pass over the same bytes: the master file read whole,
// every record decoded, the worksheet's tests, its rows formed (with alternates, a row of
// each after its part, and the fields of the part it names copied in) and sorted by part
// number without regard to case, stably.
size_t WorksheetPlainPass(bool withAlt) {
    const std::string masts = ReadWholeFile(common::DataDir + InvMastFileName);
    struct Row {
        std::string part, alt, desc, loc, count, mark;
    };
    std::vector<Row> rows;
    rows.reserve(masts.size() / InvMastRecLen);
    for (size_t at = 0; at + InvMastRecLen <= masts.size(); at += InvMastRecLen) {
        const InvMastRec m = DecodeInvMast(std::string_view(masts).substr(at, InvMastRecLen));
        if (m.Deleted != 0) continue;
        const std::string number = TrimmedText(m.StockNumber);
        rows.push_back({number, "", TrimmedText(m.Description), TrimmedText(m.Location), std::to_string(m.QtyInStock),
                        m.IsStocked == 0 && m.QtyInStock > 0 ? "*" : " "});
        if (withAlt)
            for (const std::string& slot : m.AltNumber)
                if (!TrimmedText(slot).empty()) rows.push_back({number, TrimmedText(slot), "", "", "", " "});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return ui::CompareNoCase(a.part, b.part) < 0; });
    if (withAlt) {
        std::unordered_map<std::string, size_t> partRow;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].alt.empty()) partRow.try_emplace(rows[i].part, i);
        for (Row& r : rows) {
            if (r.alt.empty()) continue;
            const auto found = partRow.find(r.alt);
            if (found == partRow.end()) continue;
            const Row& source = rows[found->second];
            r.desc = source.desc;
            r.loc = source.loc;
            r.count = source.count;
            r.mark = source.mark;
        }
    }
    return rows.size();
}

void BM_WorksheetPlainPass(benchmark::State& state) {
    Fixture();
    for (auto _ : state) state.counters["rows"] = static_cast<double>(WorksheetPlainPass(state.range(0) == 1));
}
BENCHMARK(BM_WorksheetPlainPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// The anchor of the reorder report, its plain pass over the same bytes: the tag, master and
// receiving files read whole, every tag and master decoded, the report's tests, each
// candidate's receipts (and with alternates, theirs) walked in memory, its rows formed and
// sorted by part.
std::string Cents(int64_t c) {
    const std::string digits = std::to_string(c < 0 ? -c : c);
    const std::string whole = digits.size() > 2 ? digits.substr(0, digits.size() - 2) : "0";
    const std::string frac = digits.size() >= 2 ? digits.substr(digits.size() - 2) : "0" + digits;
    return (c < 0 ? "-" : "") + whole + "." + frac;
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string TrimmedText(const std::string& s) { return Trim(s); }

struct PlainReceipts {
    std::string vendor;
    int64_t onOrder = 0;
};

PlainReceipts PlainWalk(const std::string& rcv, int32_t head) {
    PlainReceipts out;
    int32_t latest = -1;
    int64_t steps = static_cast<int64_t>(rcv.size() / RcvLogRecLen);
    for (int64_t at = head; at >= 0 && at + static_cast<int64_t>(RcvLogRecLen) <= static_cast<int64_t>(rcv.size()) && steps-- > 0;) {
        const RcvLogRec r = DecodeRcvLog(std::string_view(rcv).substr(static_cast<size_t>(at), RcvLogRecLen));
        if (r.DateR > latest) {
            if (r.QtyR > 0) {
                out.vendor = Trim(r.Vendor);
                latest = r.DateR;
            } else if (r.QtyR == 0 && Trim(r.InvNum).empty()) {
                out.onOrder += r.QtyO;
            }
        }
        at = r.Link;
    }
    return out;
}

size_t ReorderPlainPass(bool withAlt) {
    const std::string dir = common::DataDir;
    const std::string tags = ReadWholeFile(dir + InvTagFileName), masts = ReadWholeFile(dir + InvMastFileName),
                      rcv = ReadWholeFile(dir + RcvLogFileName);
    const size_t count = tags.size() / InvTagRecLen;
    std::unordered_map<std::string, size_t> byNumber;
    std::vector<InvMastRec> parts(count);
    std::vector<bool> read(count);
    for (size_t i = 0; i < count; ++i) {
        const InvTagRec t = DecodeInvTag(std::string_view(tags).substr(i * InvTagRecLen, InvTagRecLen));
        if (t.Tag >= 0 && static_cast<size_t>(t.Tag) + InvMastRecLen <= masts.size()) {
            parts[i] = DecodeInvMast(std::string_view(masts).substr(static_cast<size_t>(t.Tag), InvMastRecLen));
            read[i] = true;
        }
        if (withAlt) byNumber.try_emplace(Trim(t.StockNumber), i);
    }
    std::vector<std::string> rows;
    for (size_t i = 0; i < count; ++i) {
        const InvMastRec& m = parts[i];
        const std::string number = Trim(m.StockNumber);
        if (!read[i] || m.Deleted == 1 || m.IsStocked != 1 || (number.size() >= 2 && number.substr(number.size() - 2) == "/C") ||
            Trim(m.Department) == "CORES" || !(m.QtyInStock <= m.ReorderLevel && m.QtyInStock < m.IdealLevel))
            continue;
        const PlainReceipts r = PlainWalk(rcv, m.RcvHead);
        const int64_t need = int64_t{m.IdealLevel} - m.QtyInStock - r.onOrder;
        rows.push_back(number + "|" + Trim(m.Description) + "|" + r.vendor + "|" + Cents(m.Pricing[0]) + "|" +
                       std::to_string(m.ReorderLevel) + "|" + std::to_string(m.IdealLevel) + "|" +
                       std::to_string(m.QtyInStock) + "|" + std::to_string(r.onOrder) + "|" + std::to_string(need));
        if (!withAlt) continue;
        int64_t inStock = m.QtyInStock, onOrder = r.onOrder;
        for (const std::string& field : m.AltNumber) {
            const auto at = byNumber.find(Trim(field));
            if (Trim(field).empty() || at == byNumber.end() || !read[at->second]) continue;
            const InvMastRec& a = parts[at->second];
            const PlainReceipts ar = PlainWalk(rcv, a.RcvHead);
            rows.push_back(number + "|" + Trim(field) + "|" + Trim(a.Description) + "|" + ar.vendor + "|" +
                           Cents(a.Pricing[0]) + "|" + std::to_string(a.QtyInStock) + "|" + std::to_string(ar.onOrder));
            inStock += a.QtyInStock;
            onOrder += ar.onOrder;
        }
        rows.push_back(number + "|**** Total Needed ****|" + std::to_string(m.IdealLevel) + "|" + std::to_string(inStock) +
                       "|" + std::to_string(onOrder) + "|" + std::to_string(m.IdealLevel - inStock - onOrder));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
        return a.compare(0, a.find('|'), b, 0, b.find('|')) < 0;
    });
    return rows.size();
}

// Arguments: the shop's size in percent of the big shop, alternates shown (1) or not.
void BM_ReorderPlainPass(benchmark::State& state) {
    Fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) state.counters["rows"] = static_cast<double>(ReorderPlainPass(state.range(1) == 1));
}

void BM_ReorderReport(benchmark::State& state) {
    Fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        inventory::frmInvReorder w;
        w.Load();
        w.optShowAltYes.SetValue(state.range(1) == 1);
        w.cmdUpdate_Click();
        state.counters["rows"] = w.ListView1.ItemCount();
        ShowFirstRow(w.ListView1);
        w.Unload();
    }
}
BENCHMARK(BM_ReorderPlainPass)->Args({10, 1})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReorderReport)->Args({10, 0})->Args({10, 1})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReorderPlainPass)->Args({100, 1})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReorderReport)->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
