// The open work-order index rebuilt by XVTools from 20,000 open orders' work files, and from
// a tenth of them, as the tool does it (the index built, then ZROPENWO.DAT written whole),
// next to its anchor: a strict pass over the same bytes. The anchor lists the folder, reads
// each work file whole with plain reads, walks its lines and cuts out the bytes of the lines
// an entry takes (the number, status and type, the totals, the customer's number, name and
// tax id, the VIN and licence) into the entry's 302 bytes as they stand, leaving out the paid
// orders, then writes the entries to a file and forces it to disk; it calls no project code.
// BM_RebuildBesideAnchor times both in turns. Goal: within 2x of the anchor.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "bench/BesideAnchor.h"
#include "bench/PlainRead.h"
#include "common/Globals.h"
#include "platform/files/Files.h"
#include "tools/OpenDocuments.h"
namespace {

constexpr int FullOrders = 20000;

// Work files made from one order's text, each holding its own number.
struct OrdersFixture {
    std::filesystem::path dir;
    int Orders;
    explicit OrdersFixture(int percent) : Orders(FullOrders / 100 * percent) {
        dir = std::filesystem::temp_directory_path() / ("wo-index-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        common::DataDir = dir.string() + "/";
        const std::string sample = ReadWholeFile(std::filesystem::path(QUORLIX_SOURCE_DIR) / "stores/testdata/W0000123.pvn");
        const std::string key = "WorkorderNumber=000123";
        for (int n = 1; n <= Orders; ++n) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%06d", n);
            std::string text = sample;
            text.replace(text.find(key), key.size(), std::string("WorkorderNumber=") + digits);
            char name[16];
            std::snprintf(name, sizeof name, "W%07d.pvn", n);
            std::ofstream(dir / name, std::ios::binary) << text;
        }
    }
    ~OrdersFixture() { std::filesystem::remove_all(dir); }
};

OrdersFixture& Fixture(int percent) {
    static std::unique_ptr<OrdersFixture> f;
    if (!f || f->Orders != FullOrders / 100 * percent) {
        f.reset();
        f = std::make_unique<OrdersFixture>(percent);
    }
    return *f;
}

// ---- The anchor: bytes cut out where the entry keeps them -----------------------------------

constexpr size_t EntryLength = 302;

struct Slot {
    size_t at, width;
};

// The lines an entry takes, by key, and where it keeps each (the totals from byte 75).
const std::unordered_map<std::string_view, Slot>& Slots() {
    static const std::unordered_map<std::string_view, Slot> slots = [] {
        std::unordered_map<std::string_view, Slot> m = {
            {"WorkorderNumber", {0, 4}}, {"Status", {72, 1}},       {"Type", {73, 1}},
            {"CustomerNumber", {36, 4}}, {"Lastname", {4, 16}},     {"Firstname", {20, 16}},
            {"TaxIDNumber", {74, 1}},    {"VIN", {40, 21}},         {"LicenseNumber", {61, 11}},
            {"DateOpen", {75, 4}},       {"DateClosed", {79, 4}},   {"DatePaid", {83, 4}},
            {"PaymentMethod", {195, 1}},
        };
        // The totals' figures at their offsets in the totals (byte 75 of the entry).
        constexpr std::pair<std::string_view, size_t> totals[] = {
            {"PartsTaxRate", 12},     {"LaborTaxRate", 16},        {"SubletTaxRate", 20},   {"WasteTaxRate", 24},
            {"PartsCost", 28},        {"LaborCost", 32},           {"SubletCost", 36},      {"WasteCost", 40},
            {"NonTaxSubletCost", 44}, {"NonTaxWasteCost", 48},     {"PartsSubtotal", 60},   {"LaborSubtotal", 64},
            {"SubletSubtotal", 68},   {"WasteSubtotal", 72},       {"NonTaxSubletSubtotal", 76},
            {"NonTaxWasteSubtotal", 80}, {"CreditSubtotal", 84},   {"FuelSubtotal", 88},    {"PartsDiscount", 92},
            {"LaborDiscount", 96},    {"SubletDiscount", 100},     {"WasteDiscount", 104},  {"DollarDiscount", 108},
            {"WorkorderTax", 112},    {"WorkorderTotal", 116}};
        for (const auto& [key, at] : totals) m[key] = {75 + at, 4};
        static std::string splits[30];
        for (int i = 0; i < 10; ++i) {
            splits[i] = "SplitType" + std::to_string(i + 1);
            splits[10 + i] = "SplitAmount" + std::to_string(i + 1);
            splits[20 + i] = "SplitDate" + std::to_string(i + 1);
            m[splits[i]] = {196 + size_t(i), 1};
            m[splits[10 + i]] = {206 + 4 * size_t(i), 4};
            m[splits[20 + i]] = {246 + 4 * size_t(i), 4};
        }
        return m;
    }();
    return slots;
}

// One work file's entry appended to `index`, its taken lines' bytes cut out; none for a paid
// order.
void PlainEntry(std::string_view text, std::string_view name, std::string& index) {
    const auto& slots = Slots();
    const size_t start = index.size();
    index.resize(start + EntryLength);
    char* entry = index.data() + start;
    bool taken = false, paid = false;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\r', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 2;
        if (line.empty()) continue;
        if (line[0] == '[') {
            taken = line == "[Workorder]" || line == "[Totals]" || line == "[Customer]" || line == "[Vehicle]";
            continue;
        }
        if (!taken) continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const auto slot = slots.find(line.substr(0, eq));
        if (slot == slots.end()) continue;
        const std::string_view value = line.substr(eq + 1);
        std::memcpy(entry + slot->second.at, value.data(), std::min(slot->second.width, value.size()));
        if (slot->second.at == 72) paid = value == "PAID";
    }
    std::memcpy(entry + 286, name.data(), std::min<size_t>(16, name.size()));
    if (paid) index.resize(start);
}

// The anchor: the folder listed, every work file read whole and its entry cut out, the
// entries written to a file and forced to disk.
void PlainPass(const std::string& folder) {
    std::string index;
    DIR* dir = opendir(folder.c_str());
    while (const dirent* e = readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name.size() != 12 || (name[0] != 'W' && name[0] != 'w') || name.substr(8) != ".pvn") continue;
        PlainEntry(ReadWholeFile(folder + e->d_name), name, index);
    }
    closedir(dir);
    const int fd = open((folder + "PLAIN.DAT").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    for (size_t done = 0; done < index.size();) {
        const ssize_t n = write(fd, index.data() + done, index.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    fsync(fd);
    close(fd);
}

// What the tool does: the index built from the work files, then written whole.
int64_t Rebuild(const std::string& folder) {
    tools::ActiveWoTagHooks hooks;
    hooks.Status = [](const std::string&) {};
    hooks.RetryHeld = [](const std::string&) { return false; };
    const tools::ActiveWoTagRebuild rebuild = tools::BuildActiveWoTags(folder, hooks);
    files::UpdateWhole(folder + "ZROPENWO.DAT", [&](std::string& text) { text = rebuild.Index; });
    return rebuild.Entries;
}

void BM_WorkFilesReadAndDecoded(benchmark::State& state) {
    const std::string folder = Fixture(static_cast<int>(state.range(0))).dir.string() + "/";
    for (auto _ : state) PlainPass(folder);
}

// Argument: the orders in percent of the big shop's 20,000.
void BM_OpenWoIndexRebuild(benchmark::State& state) {
    const std::string folder = Fixture(static_cast<int>(state.range(0))).dir.string() + "/";
    for (auto _ : state) state.counters["entries"] = static_cast<double>(Rebuild(folder));
}

// The two in turns, the figure of the table.
void BM_RebuildBesideAnchor(benchmark::State& state) {
    const std::string folder = Fixture(static_cast<int>(state.range(0))).dir.string() + "/";
    benchshop::BesideAnchor(state, 5, [&] { Rebuild(folder); }, [&] { PlainPass(folder); });
}

BENCHMARK(BM_WorkFilesReadAndDecoded)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenWoIndexRebuild)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RebuildBesideAnchor)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WorkFilesReadAndDecoded)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenWoIndexRebuild)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RebuildBesideAnchor)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
