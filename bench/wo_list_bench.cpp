// The work-order list over 200,000 archive tags, 5,000 open orders and 50,000 customers,
// next to its plain pass over the same bytes (the archive tags, the open index and the
// customer files read whole with plain reads, every entry decoded, the list's tests, each
// listed order's customer record decoded once and a line formed per order); and the
// comparison over the same archive tags next to ZRINCTAG.DAT read whole and decoded. The list
// should stay within 3x of its plain pass, the comparison within 2x.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/PlainRead.h"
#include "common/DayNumbers.h"
#include "common/Globals.h"
#include "platform/basic/Dates.h"
#include "platform/os/Clock.h"
#include "reports/WoListReport.h"
#include "reports/YearCompare.h"
#include "stores/Customers.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

using namespace WorkOrders;

namespace {

constexpr int ArchiveCount = 200000;
constexpr int OpenCount = 5000;
constexpr int CustomerCount = 50000;
constexpr int Days = 3 * 365;   // three years of orders

int32_t DayNumber(int day) { return static_cast<int32_t>(basic::DateSerial(2022, 1, 1)) + day + common::DayNumberBase; }

WoTotalsRec Figures(int n) {
    WoTotalsRec t;
    t.Subtotal[CatParts] = 10000 + n % 997;
    t.Cost[CatParts] = 6000;
    t.Subtotal[CatLabor] = 5000 + n % 331;
    t.Cost[CatLabor] = 2000;
    t.Discount[CatLabor] = n % 4 == 0 ? 100000 : 0;
    t.WorkorderTax = n % 9 == 0 ? 0 : (t.Subtotal[CatParts] * 6 + 50) / 100;
    t.WorkorderTotal = t.Subtotal[CatParts] + t.Subtotal[CatLabor] + t.WorkorderTax;
    return t;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct ListFixture {
    std::filesystem::path dir;
    ListFixture() {
        dir = std::filesystem::temp_directory_path() / ("wo-list-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        common::DataDir = dir.string() + "/";
        os::SetTestClock(basic::DateSerial(2024, 12, 31) + 0.5);

        std::string tags, records;
        for (int n = 1; n <= CustomerCount; ++n) {
            Customers::CustRec rec;
            rec.CustomerNumber = n;
            rec.Lastname = "CUSTOMER";
            rec.Firstname = std::to_string(n);
            rec.TaxIDNumber = n % 20 == 0 ? "TX-" + std::to_string(n) : "";
            Customers::CustTagRec tag;
            tag.CustomerNumber = n;
            tag.NameKey = "CUSTOMER," + std::to_string(n);
            tag.DataOffset = static_cast<int32_t>(records.size());
            records += Customers::EncodeCustRec(rec);
            tags += Customers::EncodeCustTag(tag);
        }
        Write(dir / Customers::CustTagFileName, tags);
        Write(dir / Customers::CustDataFileName, records);

        std::string archive;
        archive.reserve(static_cast<size_t>(ArchiveCount) * ArchWoTagRecLen);
        for (int n = 1; n <= ArchiveCount; ++n) {
            ArchWoTagRec tag;
            tag.WorkorderNumber = n;
            tag.CustomerNumber = 1 + n % (CustomerCount + 500);   // some not on file
            tag.CustomerName = "CUSTOMER," + std::to_string(n % 500);
            tag.Status = n % 50 == 0 ? StatusVoid : StatusPaid;
            tag.Type = static_cast<uint8_t>(n % 7);
            tag.Totals = Figures(n);
            const int day = n * Days / ArchiveCount;
            tag.Totals.Date = {DayNumber(day), DayNumber(day), DayNumber(day + 3)};
            tag.ArchiveOffset = n;
            archive += EncodeArchWoTag(tag);
        }
        Write(dir / ArchiveTagFileName, archive);
        std::string index;
        for (int n = 1; n <= OpenCount; ++n) {
            WoTagRec tag;
            tag.WorkorderNumber = ArchiveCount + n;
            tag.CustomerNumber = 1 + n % CustomerCount;
            tag.CustomerName = "CUSTOMER,OPEN";
            tag.Status = static_cast<uint8_t>(n % 3 == 0 ? StatusOpen : n % 3 == 1 ? StatusClosed : StatusOnAcct);
            tag.Totals = Figures(n);
            tag.Totals.Date = {DayNumber(Days - 30 + n % 30), DayNumber(Days - 20 + n % 20), 0};
            tag.FileName = "W" + std::to_string(10000000 + tag.WorkorderNumber).substr(1) + ".pvn";
            index += EncodeWoTag(tag);
        }
        Write(dir / OpenWoFileName, index);
    }
    ~ListFixture() { std::filesystem::remove_all(dir); }
};

ListFixture& Fixture() {
    static ListFixture f;
    return f;
}

// Every status over the whole history: every order listed and classified.
void BM_WorkorderListWholeHistory(benchmark::State& state) {
    Fixture();
    reports::WoListReport report;
    report.Options = {.Status = {true, true, true, true}, .RangeStart = 1, .RangeStop = DayNumber(Days + 60)};
    for (auto _ : state) {
        report.Run();
        benchmark::DoNotOptimize(report.Totals.ClassTotals[0][10]);
    }
    state.counters["lines"] = static_cast<double>(report.List1Lines.size());
}
BENCHMARK(BM_WorkorderListWholeHistory)->Unit(benchmark::kMillisecond);

void BM_ComparisonWholeHistory(benchmark::State& state) {
    Fixture();
    const reports::CompRange range{DayNumber(0), DayNumber(Days + 60)};
    for (auto _ : state) {
        reports::CompTotals totals;
        totals.Reset(2022, 2025);
        reports::ReadCompTotals(totals, range, {});
        benchmark::DoNotOptimize(reports::ListCompTotals(totals, range, false));
    }
}
BENCHMARK(BM_ComparisonWholeHistory)->Unit(benchmark::kMillisecond);

// The anchor of the list, its plain pass: the files read whole, every entry decoded, the
// list's tests (status, type, the date in range), each listed order's customer record
// decoded once (its tax number read) and a line of the order's figures formed.
size_t ListPlainPass(int32_t stop) {
    const std::string archive = ReadWholeFile(Fixture().dir / ArchiveTagFileName),
                      index = ReadWholeFile(Fixture().dir / OpenWoFileName),
                      custTags = ReadWholeFile(Fixture().dir / Customers::CustTagFileName),
                      custData = ReadWholeFile(Fixture().dir / Customers::CustDataFileName);
    std::unordered_map<int32_t, int32_t> recordOf;
    for (size_t at = 0; at + Customers::CustTagRecSize <= custTags.size(); at += Customers::CustTagRecSize) {
        const Customers::CustTagRec t = Customers::DecodeCustTag(std::string_view(custTags).substr(at, Customers::CustTagRecSize));
        recordOf.try_emplace(t.CustomerNumber, t.DataOffset);
    }
    std::unordered_map<int32_t, bool> exempt;
    const auto isExempt = [&](int32_t customer) {
        const auto known = exempt.find(customer);
        if (known != exempt.end()) return known->second;
        const auto rec = recordOf.find(customer);
        bool taxId = false;
        if (rec != recordOf.end() && static_cast<size_t>(rec->second) + Customers::CustRecSize <= custData.size())
            taxId = !Customers::DecodeCustRec(std::string_view(custData).substr(static_cast<size_t>(rec->second), Customers::CustRecSize))
                         .TaxIDNumber.empty();
        return exempt[customer] = taxId;
    };
    std::vector<std::string> lines;
    const auto line = [&](int32_t number, int32_t customer, const WoTotalsRec& t, int32_t date) {
        const bool free = isExempt(customer);
        lines.push_back(std::to_string(number) + " " + std::to_string(date) + " " + std::to_string(t.Subtotal[CatParts]) + " " +
                        std::to_string(t.Subtotal[CatLabor]) + " " + std::to_string(t.WorkorderTax) + " " +
                        std::to_string(t.WorkorderTotal) + (free ? " E" : " T"));
    };
    for (size_t at = 0; at + WoTagRecLen <= index.size(); at += WoTagRecLen) {
        const WoTagRec tag = DecodeWoTag(std::string_view(index).substr(at, WoTagRecLen));
        if (tag.Type == 2 || tag.WorkorderNumber <= 0) continue;
        const int32_t date = tag.Status == StatusOpen ? tag.Totals.Date[DateOpen] : tag.Totals.Date[DateClosed];
        if (date >= 1 && date <= stop) line(tag.WorkorderNumber, tag.CustomerNumber, tag.Totals, date);
    }
    for (size_t at = 0; at + ArchWoTagRecLen <= archive.size(); at += ArchWoTagRecLen) {
        const ArchWoTagRec tag = DecodeArchWoTag(std::string_view(archive).substr(at, ArchWoTagRecLen));
        if (tag.Type == 2 || tag.WorkorderNumber <= 0 || tag.Status != StatusPaid) continue;
        const int32_t date = tag.Totals.Date[DateClosed];
        if (date >= 1 && date <= stop) line(tag.WorkorderNumber, tag.CustomerNumber, tag.Totals, date);
    }
    return lines.size();
}

void BM_ListPlainPass(benchmark::State& state) {
    Fixture();
    for (auto _ : state) state.counters["lines"] = static_cast<double>(ListPlainPass(DayNumber(Days + 60)));
}
BENCHMARK(BM_ListPlainPass)->Unit(benchmark::kMillisecond);

// The anchor of the comparison: the archive tags read whole and decoded.
void BM_PlainReadOfTheArchiveTags(benchmark::State& state) {
    Fixture();
    for (auto _ : state) {
        const std::string archive = ReadWholeFile(Fixture().dir / ArchiveTagFileName);
        int64_t sum = 0;
        for (size_t at = 0; at + ArchWoTagRecLen <= archive.size(); at += ArchWoTagRecLen)
            sum += DecodeArchWoTag(std::string_view(archive).substr(at, ArchWoTagRecLen)).Totals.WorkorderTotal;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainReadOfTheArchiveTags)->Unit(benchmark::kMillisecond);

} // namespace
