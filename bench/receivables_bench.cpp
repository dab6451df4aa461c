// The payments window's load of the orders on account and the statement list, each over an
// open index of 20,000 orders, next to a plain read of the index record by record (pread of
// 302-byte records). Both read each record once through the store, so each should stay
// within 3x of the plain read.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/DayNumbers.h"
#include "common/Globals.h"
#include "platform/basic/Dates.h"
#include "platform/os/Clock.h"
#include "receivables/ApplyPayments.h"
#include "receivables/Statements.h"
#include "stores/WoIndex.h"
#include "stores/WoRecords.h"

using namespace WorkOrders;

namespace {

constexpr int OrderCount = 20000;

int32_t DayNumber(int day) { return static_cast<int32_t>(basic::DateSerial(2026, 1, 1)) + day + common::DayNumberBase; }

struct IndexFixture {
    std::filesystem::path dir;
    IndexFixture() {
        dir = std::filesystem::temp_directory_path() / ("receivables-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        common::DataDir = dir.string() + "/";
        os::SetTestClock(basic::DateSerial(2026, 12, 31) + 0.5);
        std::ofstream index(dir / OpenWoFileName, std::ios::binary);
        for (int n = 1; n <= OrderCount; ++n) {
            WoTagRec tag;
            tag.WorkorderNumber = n;
            tag.CustomerNumber = 1 + n % 500;
            tag.CustomerName = "Customer,Number " + std::to_string(tag.CustomerNumber);
            // Half the shop's open orders are on account, some index slots are free.
            tag.Status = n % 2 ? StatusOnAcct : StatusOpen;
            if (n % 17 == 0) tag.WorkorderNumber = 0;
            tag.Totals.Subtotal[CatLabor] = 5000 + n % 331;
            tag.Totals.WorkorderTotal = tag.Totals.Subtotal[CatLabor];
            tag.Totals.Date[DateClosed] = DayNumber(n % 360);
            tag.Totals.SplitType[0] = 3;
            tag.Totals.SplitAmount[0] = 1000;
            tag.Totals.SplitDate[0] = DayNumber(n % 360);
            tag.FileName = "W" + std::to_string(10000000 + n).substr(1) + ".pvn";
            const std::string rec = EncodeWoTag(tag);
            index.write(rec.data(), static_cast<std::streamsize>(rec.size()));
        }
    }
    ~IndexFixture() { std::filesystem::remove_all(dir); }
};

IndexFixture& Fixture() {
    static IndexFixture f;
    return f;
}

void BM_PlainReadOfTheIndex(benchmark::State& state) {
    const std::filesystem::path path = Fixture().dir / OpenWoFileName;
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::string rec(WoTagRecLen, '\0');
        int64_t sum = 0;
        for (off_t offset = 0; pread(fd, rec.data(), WoTagRecLen, offset) == static_cast<ssize_t>(WoTagRecLen);
             offset += static_cast<off_t>(WoTagRecLen))
            sum += static_cast<unsigned char>(rec[72]);
        close(fd);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainReadOfTheIndex)->Unit(benchmark::kMillisecond);

void BM_PaymentsWindowLoad(benchmark::State& state) {
    Fixture();
    size_t orders = 0;
    for (auto _ : state) {
        receivables::OnAcctWos wos = receivables::LoadOnAcctWos();
        orders = wos.Wos.size();
        benchmark::DoNotOptimize(wos.Customers.data());
    }
    state.counters["orders"] = static_cast<double>(orders);
}
BENCHMARK(BM_PaymentsWindowLoad)->Unit(benchmark::kMillisecond);

void BM_StatementList(benchmark::State& state) {
    Fixture();
    size_t customers = 0;
    for (auto _ : state) {
        std::vector<receivables::StatementCust> list = receivables::LoadStatementList({-1, DayNumber(365)});
        std::string lines;
        for (const receivables::StatementCust& c : list) lines += receivables::StatementLine(c);
        customers = list.size();
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["customers"] = static_cast<double>(customers);
}
BENCHMARK(BM_StatementList)->Unit(benchmark::kMillisecond);

} // namespace
