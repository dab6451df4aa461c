// The work-order list over 200,000 archive tags, 5,000 open orders and 50,000 customers,
// next to its strict pass over the same bytes (the archive tags, the open index and the
// customer files read whole with plain reads, the list's tests on the bytes, each listed
// order's customer record looked at once and the bytes a line shows cut out); and the
// comparison over the same archive tags next to ZRINCTAG.DAT read whole and the figures it
// sums cut out. Each pair is also timed in turns. The list should stay within 3x of its
// strict pass, the comparison within 2x.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BesideAnchor.h"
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

// What the window does: every status over the whole history, every order listed and
// classified.
size_t WorkorderList() {
    reports::WoListReport report;
    report.Options = {.Status = {true, true, true, true}, .RangeStart = 1, .RangeStop = DayNumber(Days + 60)};
    report.Run();
    benchmark::DoNotOptimize(report.Totals.ClassTotals[0][10]);
    return report.List1Lines.size();
}

void BM_WorkorderListWholeHistory(benchmark::State& state) {
    Fixture();
    for (auto _ : state) state.counters["lines"] = static_cast<double>(WorkorderList());
}
BENCHMARK(BM_WorkorderListWholeHistory)->Unit(benchmark::kMillisecond);

void Comparison() {
    const reports::CompRange range{DayNumber(0), DayNumber(Days + 60)};
    reports::CompTotals totals;
    totals.Reset(2022, 2025);
    reports::ReadCompTotals(totals, range, {});
    benchmark::DoNotOptimize(reports::ListCompTotals(totals, range, false));
}

void BM_ComparisonWholeHistory(benchmark::State& state) {
    Fixture();
    for (auto _ : state) Comparison();
}
BENCHMARK(BM_ComparisonWholeHistory)->Unit(benchmark::kMillisecond);

// ---- The anchors: strict passes, the bytes cut out where the records keep them ------------


// Where an index entry and an archive tag keep what the list takes (the totals from 75).
constexpr size_t NumberAt = 0, CustomerAt = 36, StatusAt = 72, TypeAt = 73, TotalsAt = 75;
constexpr size_t OpenedAt = TotalsAt + 0, ClosedAt = TotalsAt + 4, PartsAt = TotalsAt + 60,
                 LaborAt = TotalsAt + 64, TaxAt = TotalsAt + 112, TotalAt = TotalsAt + 116;
constexpr size_t EntryLen = 302, ArchLen = 290, CustTagLen = 96, CustRecLen = 317;
constexpr size_t TagNumberAt = 0, TagDataAt = 68, RecTaxIdAt = 213;

// The anchor of the list, its strict pass: the files read whole, the list's tests (status,
// type, the date in range) on the bytes, each listed order's customer record looked at once
// (its tax number's first byte) and the bytes a line shows cut out into a row.
size_t ListPlainPass(int32_t stop) {
    static std::string held[4];
    const std::string &archive = ReadWholeHeld(Fixture().dir / ArchiveTagFileName, held[0]),
                      &index = ReadWholeHeld(Fixture().dir / OpenWoFileName, held[1]),
                      &custTags = ReadWholeHeld(Fixture().dir / Customers::CustTagFileName, held[2]),
                      &custData = ReadWholeHeld(Fixture().dir / Customers::CustDataFileName, held[3]);
    std::unordered_map<int32_t, int32_t> recordOf;
    recordOf.reserve(custTags.size() / CustTagLen);
    for (size_t at = 0; at + CustTagLen <= custTags.size(); at += CustTagLen)
        recordOf.try_emplace(plainbytes::I32At(custTags, at + TagNumberAt), plainbytes::I32At(custTags, at + TagDataAt));
    std::unordered_map<int32_t, bool> exempt;
    const auto isExempt = [&](int32_t customer) {
        const auto [known, added] = exempt.try_emplace(customer, false);
        if (!added) return known->second;
        const auto rec = recordOf.find(customer);
        if (rec != recordOf.end() && rec->second >= 0 && static_cast<size_t>(rec->second) + CustRecLen <= custData.size()) {
            const char c = custData[static_cast<size_t>(rec->second) + RecTaxIdAt];
            known->second = c != '\0' && c != ' ';
        }
        return known->second;
    };
    // A row: the number, the day, parts, labor, tax, total and the exempt mark.
    constexpr size_t RowLen = 25;
    std::string rows;
    rows.reserve((archive.size() / ArchLen + index.size() / EntryLen) * RowLen);
    const auto row = [&](const std::string& bytes, size_t at, int32_t day) {
        const size_t r = rows.size();
        rows.resize(r + RowLen);
        char* out = rows.data() + r;
        std::memcpy(out, bytes.data() + at + NumberAt, 4);
        std::memcpy(out + 4, &day, 4);
        std::memcpy(out + 8, bytes.data() + at + PartsAt, 8);   // parts and labor
        std::memcpy(out + 16, bytes.data() + at + TaxAt, 8);    // tax and total
        out[24] = isExempt(plainbytes::I32At(bytes, at + CustomerAt)) ? 'E' : 'T';
    };
    for (size_t at = 0; at + EntryLen <= index.size(); at += EntryLen) {
        if (index[at + TypeAt] == 2 || plainbytes::I32At(index, at + NumberAt) <= 0) continue;
        const int32_t day = plainbytes::I32At(index, at + (index[at + StatusAt] == StatusOpen ? OpenedAt : ClosedAt));
        if (day >= 1 && day <= stop) row(index, at, day);
    }
    for (size_t at = 0; at + ArchLen <= archive.size(); at += ArchLen) {
        if (archive[at + TypeAt] == 2 || plainbytes::I32At(archive, at + NumberAt) <= 0 || archive[at + StatusAt] != StatusPaid) continue;
        const int32_t day = plainbytes::I32At(archive, at + ClosedAt);
        if (day >= 1 && day <= stop) row(archive, at, day);
    }
    return rows.size() / RowLen;
}

void BM_ListPlainPass(benchmark::State& state) {
    Fixture();
    for (auto _ : state) state.counters["lines"] = static_cast<double>(ListPlainPass(DayNumber(Days + 60)));
}
BENCHMARK(BM_ListPlainPass)->Unit(benchmark::kMillisecond);

// The anchor of the comparison: the archive tags read whole, each tag's day and figures
// (parts, labor, tax and total) cut out and summed.
int64_t PlainReadOfTheArchiveTags() {
    static std::string held;
    const std::string& archive = ReadWholeHeld(Fixture().dir / ArchiveTagFileName, held);
    int64_t sum = 0;
    for (size_t at = 0; at + ArchLen <= archive.size(); at += ArchLen)
        sum += plainbytes::I32At(archive, at + ClosedAt) + plainbytes::I32At(archive, at + PartsAt) + plainbytes::I32At(archive, at + LaborAt) +
               plainbytes::I32At(archive, at + TaxAt) + plainbytes::I32At(archive, at + TotalAt);
    return sum;
}

void BM_PlainReadOfTheArchiveTags(benchmark::State& state) {
    Fixture();
    for (auto _ : state) benchmark::DoNotOptimize(PlainReadOfTheArchiveTags());
}
BENCHMARK(BM_PlainReadOfTheArchiveTags)->Unit(benchmark::kMillisecond);

// Each beside its anchor, in turns: the figures of the table.
void BM_ListBesideAnchor(benchmark::State& state) {
    Fixture();
    benchshop::BesideAnchor(state, 7, [] { WorkorderList(); }, [] { ListPlainPass(DayNumber(Days + 60)); });
}
BENCHMARK(BM_ListBesideAnchor)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ComparisonBesideAnchor(benchmark::State& state) {
    Fixture();
    benchshop::BesideAnchor(state, 7, [] { Comparison(); }, [] { benchmark::DoNotOptimize(PlainReadOfTheArchiveTags()); });
}
BENCHMARK(BM_ComparisonBesideAnchor)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
