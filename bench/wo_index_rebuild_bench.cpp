// The open work-order index rebuilt by XVTools from 20,000 open orders' work files, and from
// a tenth of them, next to its anchor: a plain pass over the same bytes. The anchor lists
// the folder, reads each work file whole with plain reads, walks its lines, and decodes what
// an index entry holds (the number, status and type, the totals' figures, dates and payment
// methods, the customer's number, name and tax id, the VIN and licence) into the entry's 302
// bytes, leaving out the paid orders; it calls no store or tools code.
// Goal: within 3x of the anchor.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "bench/PlainRead.h"
#include "common/Globals.h"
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

// ---- The anchor's plain decoding ----------------------------------------------------------

constexpr size_t EntryLength = 302;
constexpr size_t TotalsAt = 75;

void PutInt(std::string& entry, size_t at, int32_t n) {
    const uint32_t u = static_cast<uint32_t>(n);
    for (int i = 0; i < 4; ++i) entry[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

void PutText(std::string& entry, size_t at, size_t width, std::string_view text) {
    std::memcpy(entry.data() + at, text.data(), std::min(width, text.size()));
}

int32_t Number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    int32_t n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

// "mm/dd/yyyy" as a count of days, blank as 0.
int32_t Day(std::string_view text) {
    if (text.size() < 10 || text[2] != '/') return 0;
    const int m = Number(text.substr(0, 2)), d = Number(text.substr(3, 2));
    int y = Number(text.substr(6, 4));
    y -= m <= 2;
    const int era = y / 400, yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 693959;
}

constexpr std::array<std::string_view, 13> PayMethods = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                                                         "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                                                         "Other 2 ", "Other 3 ", "Other 4 "};
uint8_t PayMethod(std::string_view name) {
    for (size_t i = 0; i < PayMethods.size(); ++i)
        if (PayMethods[i] == name) return static_cast<uint8_t>(i);
    return 0;
}

uint8_t StatusCode(std::string_view word) {
    constexpr std::string_view words[] = {"OPEN", "CLOSED", "PAID", "VOID", "ON ACCT"};
    for (uint8_t i = 0; i < 5; ++i)
        if (word == words[i]) return i;
    return 0;
}

uint8_t TypeCode(std::string_view word) {
    constexpr std::string_view words[] = {"repair", "sales", "estimate", "warranty", "sales 2", "sales 3", "sales 4"};
    for (uint8_t i = 0; i < 7; ++i)
        if (word.size() == words[i].size() &&
            std::equal(word.begin(), word.end(), words[i].begin(),
                       [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; }))
            return i;
    return 0;
}

// The totals' keys at their offsets in the entry.
struct TotalsField {
    std::string_view key;
    size_t at;
};
constexpr TotalsField TotalsFields[] = {
    {"PartsTaxRate", 12},         {"LaborTaxRate", 16},     {"SubletTaxRate", 20},       {"WasteTaxRate", 24},
    {"PartsCost", 28},            {"LaborCost", 32},        {"SubletCost", 36},          {"WasteCost", 40},
    {"NonTaxSubletCost", 44},     {"NonTaxWasteCost", 48},  {"PartsSubtotal", 60},       {"LaborSubtotal", 64},
    {"SubletSubtotal", 68},       {"WasteSubtotal", 72},    {"NonTaxSubletSubtotal", 76}, {"NonTaxWasteSubtotal", 80},
    {"CreditSubtotal", 84},       {"FuelSubtotal", 88},     {"PartsDiscount", 92},       {"LaborDiscount", 96},
    {"SubletDiscount", 100},      {"WasteDiscount", 104},   {"DollarDiscount", 108},     {"WorkorderTax", 112},
    {"WorkorderTotal", 116},
};

void TotalsLine(std::string& entry, std::string_view key, std::string_view value) {
    char* t = entry.data() + TotalsAt;
    for (const TotalsField& f : TotalsFields)
        if (key == f.key) return PutInt(entry, TotalsAt + f.at, Number(value));
    if (key == "DateOpen") return PutInt(entry, TotalsAt + 0, Day(value));
    if (key == "DateClosed") return PutInt(entry, TotalsAt + 4, Day(value));
    if (key == "DatePaid") return PutInt(entry, TotalsAt + 8, Day(value));
    if (key == "PaymentMethod") {
        t[120] = static_cast<char>(PayMethod(value));
        return;
    }
    for (std::string_view stem : {std::string_view("SplitType"), std::string_view("SplitAmount"),
                                  std::string_view("SplitDate")}) {
        if (key.substr(0, stem.size()) != stem) continue;
        const int i = Number(key.substr(stem.size())) - 1;
        if (i < 0 || i >= 10) return;
        if (stem == "SplitType") t[121 + i] = static_cast<char>(PayMethod(value));
        else if (stem == "SplitAmount") PutInt(entry, TotalsAt + 131 + 4 * i, Number(value));
        else PutInt(entry, TotalsAt + 171 + 4 * i, Day(value));
        return;
    }
}

// One work file's entry into `index`; false for a paid order.
bool PlainEntry(std::string_view text, std::string_view name, std::string& index) {
    std::string entry(EntryLength, '\0');
    std::string_view section, last, first;
    bool paid = false;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\r', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 2;
        if (line.empty() || line[0] == '\0') continue;
        if (line[0] == '[') {
            section = line;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        if (section == "[Workorder]") {
            if (key == "WorkorderNumber") PutInt(entry, 0, Number(value));
            else if (key == "Status") {
                paid = value == "PAID";
                entry[72] = static_cast<char>(StatusCode(value));
            } else if (key == "Type") entry[73] = static_cast<char>(TypeCode(value));
        } else if (section == "[Totals]") {
            TotalsLine(entry, key, value);
        } else if (section == "[Customer]") {
            if (key == "CustomerNumber") PutInt(entry, 36, Number(value));
            else if (key == "Lastname") last = value;
            else if (key == "Firstname") first = value;
            else if (key == "TaxIDNumber") entry[74] = value.empty() ? 0 : 1;
        } else if (section == "[Vehicle]") {
            if (key == "VIN") PutText(entry, 40, 21, value);
            else if (key == "LicenseNumber") PutText(entry, 61, 11, value);
        }
    }
    if (paid) return false;
    const std::string customer = std::string(last) + "," + std::string(first);
    PutText(entry, 4, 32, customer);
    PutText(entry, 286, 16, name);
    index += entry;
    return true;
}

// The anchor: the folder listed, every work file read whole and its entry formed.
void BM_WorkFilesReadAndDecoded(benchmark::State& state) {
    OrdersFixture& f = Fixture(static_cast<int>(state.range(0)));
    const std::string folder = f.dir.string() + "/";
    for (auto _ : state) {
        std::string index;
        int64_t entries = 0;
        DIR* dir = opendir(folder.c_str());
        while (const dirent* e = readdir(dir)) {
            const std::string_view name = e->d_name;
            if (name.size() != 12 || (name[0] != 'W' && name[0] != 'w') || name.substr(8) != ".pvn") continue;
            entries += PlainEntry(ReadWholeFile(folder + e->d_name), name, index);
        }
        closedir(dir);
        benchmark::DoNotOptimize(index.data());
        state.counters["entries"] = static_cast<double>(entries);
    }
}

// Argument: the orders in percent of the big shop's 20,000.
void BM_OpenWoIndexRebuild(benchmark::State& state) {
    OrdersFixture& f = Fixture(static_cast<int>(state.range(0)));
    tools::ActiveWoTagHooks hooks;
    hooks.Status = [](const std::string&) {};
    hooks.RetryHeld = [](const std::string&) { return false; };
    for (auto _ : state) {
        const tools::ActiveWoTagRebuild rebuild = tools::BuildActiveWoTags(f.dir.string() + "/", hooks);
        state.counters["entries"] = static_cast<double>(rebuild.Entries);
    }
}

BENCHMARK(BM_WorkFilesReadAndDecoded)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenWoIndexRebuild)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WorkFilesReadAndDecoded)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenWoIndexRebuild)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
