// bench/data_bench.cpp -- filter and sort of a 100,000-row list, beside SQLite in memory.
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kRows = 100000;

// The part list's shape: sort key, part number, description, a price text and an offset.
std::string PartNumber(int i) {
    // The multiplier 7919 shares no factor with 1000, so the middle group runs through all 1000
    // values before repeating: row 1 gives "P-919-00001". The last group is the row number itself,
    // which keeps every part number distinct.
    char buf[32];
    std::snprintf(buf, sizeof buf, "P-%03d-%05d", (i * 7919) % 1000, i);
    return buf;
}

// The word repeats every 7 rows and the number every 997, so a text recurs after 6979 rows; row 8
// gives "BRAKE PAD 8". About 14 rows share each description, which leaves the sort real ties to
// settle by Part.
std::string Description(int i) {
    static const char* const words[] = {"FILTER", "BRAKE PAD", "GASKET", "HOSE", "BELT", "WIPER", "LAMP"};
    return std::string(words[i % 7]) + " " + std::to_string(i % 997);
}

data::Recordset& Parts() {
    // Built once, on the first call; the benchmarks call this ahead of their timed loops, so
    // filling the rows is not measured.
    static data::Recordset rs = [] {
        data::Recordset r;
        r.AppendField("Part", data::FieldType::Text, 21);
        r.AppendField("Description", data::FieldType::Text, 39);
        r.AppendField("Retail", data::FieldType::Text, 8);
        r.AppendField("Tag", data::FieldType::BigInt);
        r.Open();
        for (int i = 0; i < kRows; ++i) {
            r.AddNew();
            r["Part"] = PartNumber(i);
            r["Description"] = Description(i);
            r["Retail"] = std::to_string(i % 5000) + ".00";
            r["Tag"] = static_cast<long long>(i) * 128;
        }
        r.UpdateBatch();
        return r;
    }();
    return rs;
}

data::Connection& Memory() {
    // The connection must outlive the benchmarks, because SQLite drops a :memory: database when
    // its connection closes.
    static data::Connection c = [] {
        data::Connection db;
        db.Open(":memory:", true);
        db.Execute("create table Parts (Part Text(21), Description Text(39), Retail Text(8), Tag Integer)");
        // One transaction around all the inserts spares a commit for each row.
        db.BeginTrans();
        for (int i = 0; i < kRows; ++i)
            db.Execute("insert into Parts values (?, ?, ?, ?)",
                       {PartNumber(i), Description(i), std::to_string(i % 5000) + ".00", static_cast<long long>(i) * 128});
        db.CommitTrans();
        return db;
    }();
    return c;
}

void BM_RecordsetFilter(benchmark::State& state) {
    data::Recordset& rs = Parts();
    for (auto _ : state) {
        // One row in seven is a brake pad and one in ten has a middle group starting with 1, so
        // about one row in seventy passes both tests.
        rs.SetFilter("Description like '*brake*' and Part like 'P-1*'");
        benchmark::DoNotOptimize(rs.RecordCount());
    }
    // Parts() hands out the same recordset each time, so a filter left on would shrink the list
    // the sort benchmark works on.
    rs.SetFilter("");
}

void BM_RecordsetSort(benchmark::State& state) {
    data::Recordset& rs = Parts();
    for (auto _ : state) {
        rs.SetSort("Description DESC, Part");
        benchmark::DoNotOptimize(rs.RecordCount());
        // Undoing the sort is kept off the clock, and makes each pass sort from the unsorted list
        // again.
        state.PauseTiming();
        rs.SetSort("");
        state.ResumeTiming();
    }
}

void BM_SqliteMemoryFilter(benchmark::State& state) {
    data::Connection& db = Memory();
    for (auto _ : state) {
        // SQL writes the wildcard as % where the recordset filter takes *. The time includes
        // handing the matches over as a Recordset.
        data::Recordset rs = db.Execute("select * from Parts where Description like '%brake%' and Part like 'P-1%'");
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}

void BM_SqliteMemorySort(benchmark::State& state) {
    data::Connection& db = Memory();
    for (auto _ : state) {
        data::Recordset rs = db.Execute("select * from Parts order by Description desc, Part");
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}

BENCHMARK(BM_RecordsetFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsetSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteMemoryFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteMemorySort)->Unit(benchmark::kMillisecond);

} // namespace
