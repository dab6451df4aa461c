// The inventory reports over 500,000 parts with 2,000,000 receiving entries: the inventory
// list (all parts, and by vendor through the receiving chains) and the department values
// next to a plain read of ZRINVENT.DAT; the reorder report and the worksheet (every part, its
// alternates shown, with the peak memory) next to plain passes over the same bytes, the files
// read whole and the shown fields cut by offset. Target: each report within 3x of its anchor.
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

// Where the master record's shown fields lie in its bytes.
constexpr size_t MStock = 0, MAlt = 21, MDescr = 105, MDept = 144, MIsStocked = 297, MLocation = 298, MReorder = 329,
                 MQty = 331, MIdeal = 333, MDeleted = 335, MUsageHead = 336, MRcvHead = 340;
constexpr size_t NumberLen = 21, DescrLen = 39, NameLen = 21;

// The anchor of the list and department reports: the master file read whole with plain
// reads, each record's quantity cut out as its step of the read comes in.
int64_t PlainMasterRead() {
    static std::string masts;
    int64_t qty = 0;
    size_t at = 0;
    ReadWholeFileCutting(common::DataDir + InvMastFileName, masts, [&](size_t done) {
        for (; at + InvMastRecLen <= done; at += InvMastRecLen) qty += plainbytes::I16At(masts, at + MQty);
    });
    return qty;
}

void BM_PlainMasterRead(benchmark::State& state) {
    Fixture();
    PlainMasterRead();   // the memory in place, as the passes find it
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

// The worksheet's anchor, its plain pass over the same bytes: the master file read whole, each
// part in use cut into its row's fields (number, description, location, count, the mark of a
// part not stocked but on hand) and, with alternates, a row of each after its part with the
// fields of the part it names. The rows are cut in file order: their sorting is the report's
// own work.
size_t WorksheetPlainPass(bool withAlt) {
    using namespace plainbytes;
    static std::string file;
    static Shown shown;
    shown.Begin();
    WantedNumbers partAt;   // an alternate's number to its part's record
    const auto addPartFields = [&](std::string_view masts, size_t at) {
        shown.Add(TrimmedAt(masts, at + MDescr, DescrLen));
        shown.Add(TrimmedAt(masts, at + MLocation, NameLen));
        shown.AddRaw(masts, at + MQty, 2);
        shown.Add(U8At(masts, at + MIsStocked) == 0 && I16At(masts, at + MQty) > 0 ? "*" : " ");
    };
    const auto addRows = [&](std::string_view masts, size_t at) {
        if (U8At(masts, at + MDeleted) != 0) return;
        const std::string_view number = TrimmedAt(masts, at + MStock, NumberLen);
        shown.Add(number);
        addPartFields(masts, at);
        shown.EndRow();
        if (!withAlt) return;
        for (size_t k = 0; k < 4; ++k) {
            const std::string_view alt = TrimmedAt(masts, at + MAlt + k * NumberLen, NumberLen);
            if (alt.empty()) continue;
            shown.Add(number);
            shown.Add(alt);
            if (const size_t found = partAt.Find(alt); found != std::string_view::npos) addPartFields(masts, found);
            shown.EndRow();
        }
    };
    if (!withAlt) {
        size_t at = 0;
        ReadWholeFileCutting(common::DataDir + InvMastFileName, file, [&](size_t done) {
            for (; at + InvMastRecLen <= done; at += InvMastRecLen) addRows(file, at);
        });
    } else {
        // An alternate may name a part further on: the whole file is read before the rows.
        ReadWholeFileInto(common::DataDir + InvMastFileName, file);
        const std::string_view masts = file;
        for (size_t at = 0; at + InvMastRecLen <= masts.size(); at += InvMastRecLen)
            for (size_t k = 0; k < 4 && U8At(masts, at + MDeleted) == 0; ++k)
                if (const std::string_view alt = TrimmedAt(masts, at + MAlt + k * NumberLen, NumberLen); !alt.empty())
                    partAt.Want(alt);
        for (size_t at = 0; !partAt.Empty() && at + InvMastRecLen <= masts.size(); at += InvMastRecLen)
            if (U8At(masts, at + MDeleted) == 0) partAt.Offer(TrimmedAt(masts, at + MStock, NumberLen), at);
        for (size_t at = 0; at + InvMastRecLen <= masts.size(); at += InvMastRecLen) addRows(masts, at);
    }
    benchmark::DoNotOptimize(shown.bytes.data());
    return shown.rows;
}

void BM_WorksheetPlainPass(benchmark::State& state) {
    Fixture();
    WorksheetPlainPass(state.range(0) == 1);   // the memory in place, as the passes find it
    for (auto _ : state) state.counters["rows"] = static_cast<double>(WorksheetPlainPass(state.range(0) == 1));
}
BENCHMARK(BM_WorksheetPlainPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// The anchor of the reorder report, its plain pass over the same bytes: the tag, master and
// receiving files read whole, each tag's master tested as the report tests it, each
// candidate's receipts (and with alternates, theirs) walked in memory for its vendor and what
// is on order, its rows' fields cut out in file order (the sorting is the report's own).
constexpr size_t RPart = 0, RVendor = 21, RInvNum = 53, RDate = 68, RQtyO = 72, RQtyR = 74, RLink = 80;
constexpr size_t MCost = 265;

struct PlainReceipts {
    std::string_view vendor;
    int64_t onOrder = 0;
};

PlainReceipts PlainWalk(std::string_view rcv, int32_t head) {
    using namespace plainbytes;
    PlainReceipts out;
    int32_t latest = -1;
    int64_t steps = static_cast<int64_t>(rcv.size() / RcvLogRecLen);
    for (size_t at = ChainAt(rcv, head, RcvLogRecLen); at != std::string_view::npos && steps-- > 0;
         at = ChainAt(rcv, I32At(rcv, at + RLink), RcvLogRecLen)) {
        const int32_t date = I32At(rcv, at + RDate);
        if (date <= latest) continue;
        const int16_t received = I16At(rcv, at + RQtyR);
        if (received > 0) {
            out.vendor = TrimmedAt(rcv, at + RVendor, 32);
            latest = date;
        } else if (received == 0 && TrimmedAt(rcv, at + RInvNum, 11).empty()) {
            out.onOrder += I16At(rcv, at + RQtyO);
        }
    }
    return out;
}

size_t ReorderPlainPass(bool withAlt) {
    using namespace plainbytes;
    const std::string dir = common::DataDir;
    static std::string tagFile, mastFile, rcvFile;
    ReadWholeFileInto(dir + InvTagFileName, tagFile);
    ReadWholeFileInto(dir + InvMastFileName, mastFile);
    ReadWholeFileInto(dir + RcvLogFileName, rcvFile);
    const std::string_view tags = tagFile, masts = mastFile, rcv = rcvFile;
    const size_t count = tags.size() / InvTagRecLen;
    constexpr size_t none = std::string_view::npos;
    std::vector<size_t> mastAt(count, none), candidates;
    for (size_t i = 0; i < count; ++i) {
        const size_t m = ChainAt(masts, I32At(tags, i * InvTagRecLen + TagOffTag), InvMastRecLen);
        mastAt[i] = m;
        if (m == none) continue;
        const std::string_view number = TrimmedAt(masts, m + MStock, NumberLen);
        const int16_t qty = I16At(masts, m + MQty);
        if (U8At(masts, m + MDeleted) == 1 || U8At(masts, m + MIsStocked) != 1 ||
            (number.size() >= 2 && number.substr(number.size() - 2) == "/C") ||
            TrimmedAt(masts, m + MDept, NameLen) == "CORES" ||
            !(qty <= I16At(masts, m + MReorder) && qty < I16At(masts, m + MIdeal)))
            continue;
        candidates.push_back(i);
    }
    WantedNumbers byNumber;   // a candidate's alternate to its tag
    if (withAlt) {
        for (const size_t i : candidates)
            for (size_t k = 0; k < 4; ++k)
                if (const std::string_view alt = TrimmedAt(masts, mastAt[i] + MAlt + k * NumberLen, NumberLen); !alt.empty())
                    byNumber.Want(alt);
        for (size_t i = 0; !byNumber.Empty() && i < count; ++i) byNumber.Offer(TrimmedAt(tags, i * InvTagRecLen, NumberLen), i);
    }
    static Shown shown;
    shown.Begin();
    for (const size_t i : candidates) {
        const size_t m = mastAt[i];
        const std::string_view number = TrimmedAt(masts, m + MStock, NumberLen);
        const int16_t qty = I16At(masts, m + MQty), ideal = I16At(masts, m + MIdeal);
        const PlainReceipts r = PlainWalk(rcv, I32At(masts, m + MRcvHead));
        shown.Add(number);
        shown.Add(TrimmedAt(masts, m + MDescr, DescrLen));
        shown.Add(r.vendor);
        shown.AddRaw(masts, m + MCost, 4);
        shown.AddRaw(masts, m + MReorder, 2);
        shown.AddRaw(masts, m + MIdeal, 2);
        shown.AddRaw(masts, m + MQty, 2);
        shown.AddFigure(r.onOrder);
        shown.AddFigure(int64_t{ideal} - qty - r.onOrder);
        shown.EndRow();
        if (!withAlt) continue;
        int64_t inStock = qty, onOrder = r.onOrder;
        for (size_t k = 0; k < 4; ++k) {
            const std::string_view alt = TrimmedAt(masts, m + MAlt + k * NumberLen, NumberLen);
            if (alt.empty()) continue;
            const size_t found = byNumber.Find(alt);
            if (found == none || mastAt[found] == none) continue;
            const size_t a = mastAt[found];
            const PlainReceipts ar = PlainWalk(rcv, I32At(masts, a + MRcvHead));
            shown.Add(number);
            shown.Add(alt);
            shown.Add(TrimmedAt(masts, a + MDescr, DescrLen));
            shown.Add(ar.vendor);
            shown.AddRaw(masts, a + MCost, 4);
            shown.AddRaw(masts, a + MQty, 2);
            shown.AddFigure(ar.onOrder);
            shown.EndRow();
            inStock += I16At(masts, a + MQty);
            onOrder += ar.onOrder;
        }
        shown.Add(number);
        shown.Add("**** Total Needed ****");
        shown.AddRaw(masts, m + MIdeal, 2);
        shown.AddFigure(inStock);
        shown.AddFigure(onOrder);
        shown.AddFigure(ideal - inStock - onOrder);
        shown.EndRow();
    }
    benchmark::DoNotOptimize(shown.bytes.data());
    return shown.rows;
}

// Arguments: the shop's size in percent of the big shop, alternates shown (1) or not.
void BM_ReorderPlainPass(benchmark::State& state) {
    Fixture(static_cast<int>(state.range(0)));
    ReorderPlainPass(state.range(1) == 1);   // the memory in place, as the passes find it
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
