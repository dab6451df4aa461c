// The W-2 build and the payroll report over a year of weekly payroll (52 weeks of 20 and of
// 200 employees, each payroll with its history row), next to a plain read of the same
// bytes: the payroll file read whole into memory with the fields the report prints cut out
// of each entry by hand, and the history table read whole straight from SQLite. Both programs read each once and
// group in memory, so they should stay within a small factor of that read at both sizes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/InTurns.h"
#include "bench/PlainPayroll.h"
#include "bench/PlainRead.h"
#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/Globals.h"
#include "common/SysRec.h"
#include "common/SystemRecords.h"
#include "platform/files/Files.h"
#include "payroll/PayrollReport.h"
#include "payroll/W2Statements.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/os/Clock.h"
#include "stores/Payroll.h"
#include "tools/PayrollChains.h"

namespace {

constexpr int Weeks = 52;
constexpr int TaxYear = 2026;

int32_t Day(int y, int m, int d) {
    int32_t serial = static_cast<int32_t>(basic::DateSerial(y, m, d));
    return common::DateToFile(serial);
}

std::string Field(const std::string& v, size_t width) {
    std::string f = v;
    f.resize(width, '\0');
    return f;
}

// One shop of `employees` employees in a folder of its own.
struct Shop {
    std::filesystem::path dir;
    std::string payroll, database;
    explicit Shop(int employees) {
        dir = std::filesystem::temp_directory_path() /
              ("payroll-year-bench-" + std::to_string(getpid()) + "-" + std::to_string(employees));
        std::filesystem::create_directories(dir);
        Use();
        std::string staff;
        for (int n = 1; n <= employees; ++n) {
            common::EmployeeRec e;
            e.EmpNumber = n;
            e.EmpName = Field("MECHANIC, NUMBER " + std::to_string(n), 32);
            e.SocSecNum = Field("123-45-6789", 15);
            e.EmpAddr = Field("12 ELM ST", 33);
            e.EmpCity = Field("DAYTON", 21);
            e.EmpState = Field("OH", 3);
            e.EmpZip = Field("45402", 11);
            e.DateTerminated = -1;
            e.LastPayrollOffset = -1;
            e.PayInfo.Wage = 2000 + n;
            e.PayInfo.WagePeriod = 1;
            staff += common::EncodeEmployee(e);
        }
        std::ofstream(common::DataDir + common::EmployeeFileName, std::ios::binary) << staff;
        common::CreateDeliveredDatabase(database);
        common::OpenDatabase();   // adds the columns a delivered database lacks
        sqlite3* db = nullptr;
        sqlite3_open(database.c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO EmpPRHist (EmployeeNumber, PayrollDate, AdditionalFederal, AdditionalState, "
                           "AdditionalLocal) VALUES (?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        std::ofstream out(payroll, std::ios::binary);
        for (int week = 0; week < Weeks; ++week) {
            const int32_t day = Day(TaxYear, 1, 2) + 7 * week;
            const std::string date = basic::Format(common::DateFromFile(day), "mm/dd/yyyy");
            for (int n = 1; n <= employees; ++n) {
                Payroll::PayrollRec r;
                r.PayrollDate = day;
                r.EmpNumber = n;
                r.Hours = 4000;
                r.GrossPay = 80000 + 37 * n + week;
                r.PayPeriod = 1;
                r.TaxInfo = common::SysRec.tax_record;
                r.TaxInfo.savings_is_401K = n % 5 == 0 ? 1 : 0;
                r.FICA = (r.GrossPay * 62 + 500) / 1000;
                r.Medicare = (r.GrossPay * 145 + 5000) / 10000;
                r.PayTabRow[0] = {0, 1, 0, 25001, 900000, 120000, 2000};
                r.PayTabRow[1] = {1, 1, 0, 0, 900000, 35000, 0};
                r.PayTabRow[2] = {2, 1, 0, 0, 900000, 15000, 100};
                r.PayInfo.Insurance = 2500;
                r.PayInfo.Savings = n % 5 == 0 ? 3000 : 0;
                r.PrevOffset = -1;
                const std::string rec = Payroll::EncodePayroll(r);
                out.write(rec.data(), static_cast<std::streamsize>(rec.size()));
                sqlite3_bind_int(insert, 1, n);
                sqlite3_bind_text(insert, 2, date.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(insert, 3, n % 3 == 0 ? 500 : 0);
                sqlite3_bind_int(insert, 4, n % 4 == 0 ? 250 : 0);
                sqlite3_bind_int(insert, 5, 0);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ~Shop() { std::filesystem::remove_all(dir); }
    // Makes this shop the data directory the programs read.
    void Use() {
        common::ResetDatabase();
        common::DataDir = dir.string() + "/";
        payroll = common::DataDir + Payroll::PayrollFileName;
        database = common::DataDir + "Quorlix.mdb";
        os::SetTestClock(basic::DateSerial(TaxYear + 1, 1, 15) + 0.5);
        common::SysRec = {};
        common::SysRec.company_name = Field("BENCH AUTO REPAIR", 36);
        common::SysRec.company_state = "OH ";
        common::TaxRecord& t = common::SysRec.tax_record;
        t.fica_percent = 62000;
        t.medicare_percent = 14500;
        t.futa_percent = 6000;
        t.suta_percent = 27000;
        t.sit_percent = 21000;
        t.federal_allowance[1] = 5000;
        if (std::filesystem::exists(database)) common::OpenDatabase();
        if (std::filesystem::exists(common::DataDir + common::EmployeeFileName)) common::LoadEmployees();
    }
};

Shop& ShopOf(int employees) {
    static std::map<int, std::unique_ptr<Shop>> shops;
    static int inUse = -1;
    auto& shop = shops[employees];
    if (!shop) shop = std::make_unique<Shop>(employees);
    if (inUse != employees) shop->Use();
    inUse = employees;
    return *shop;
}

// Every employee's W-2 of the tax year, as the window asks for them.
payroll::W2Build W2BuildOfTheYear() {
    payroll::W2Build b;
    for (const common::EmployeeRec& e : common::EmployeeTable) b.EmpNumbers.push_back(e.EmpNumber);
    b.Range = payroll::TaxYearRangeOf(TaxYear);
    b.Inputs = {TaxYear, 0, true};
    b.CompanyState = "OH ";
    return b;
}

void BM_W2Build(benchmark::State& state) {
    ShopOf(static_cast<int>(state.range(0)));
    payroll::W2Build b;
    for (auto _ : state) {
        b = W2BuildOfTheYear();
        b.Run();
        benchmark::DoNotOptimize(b.Printed.data());
    }
    state.counters["statements"] = static_cast<double>(b.Printed.size());
}
BENCHMARK(BM_W2Build)->Arg(20)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// The whole tax year's payroll report of every employee, as the window asks for it.
payroll::PayrollReport ReportOfTheYear() {
    const payroll::TaxYearRange year = payroll::TaxYearRangeOf(TaxYear);
    payroll::PayrollReport report;
    report.EmpIndex = -1;
    report.StartDay = year.TaxYearFirstDay;
    report.StopDay = year.TaxYearLastDay;
    report.StartText = "01/01/2026";
    report.StopText = "12/31/2026";
    report.CompanyName = common::SysRec.company_name;
    report.CompanyState = "OH ";
    return report;
}

void BM_PayrollReportYear(benchmark::State& state) {
    ShopOf(static_cast<int>(state.range(0)));
    payroll::PayrollReport report;
    for (auto _ : state) {
        report = ReportOfTheYear();
        report.Extras = payroll::LoadPayExtras();   // as the window does for each report
        report.Build();
        benchmark::DoNotOptimize(report.Report.Net);
    }
    state.counters["lines"] = static_cast<double>(report.Lines.size());
}
BENCHMARK(BM_PayrollReportYear)->Arg(20)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// A figure at the two shops of the benchmark's arguments in turns (bench/InTurns.h), both
// made before the first pass: `timed(shop)` returns the time of one pass at that shop.
template <class Timed>
void PayrollInTurns(benchmark::State& state, Timed&& timed) {
    ShopOf(static_cast<int>(state.range(0)));
    ShopOf(static_cast<int>(state.range(1)));
    benchshop::InTurns(state, 31, state.range(0), state.range(1),
                       [&](int64_t employees) { return timed(ShopOf(static_cast<int>(employees))); });
}

// The W-2 build at two shops in turns (bench/InTurns.h).
void BM_W2BuildInTurns(benchmark::State& state) {
    PayrollInTurns(state, [](const Shop&) {
        payroll::W2Build b = W2BuildOfTheYear();
        const benchshop::PassTime took = benchshop::SecondsOf([&] { b.Run(); });
        benchmark::DoNotOptimize(b.Printed.data());
        return took;
    });
}
BENCHMARK(BM_W2BuildInTurns)->Args({200, 400})->Unit(benchmark::kMillisecond);

// The payroll report at two shops in turns.
void BM_PayrollReportInTurns(benchmark::State& state) {
    PayrollInTurns(state, [](const Shop&) {
        payroll::PayrollReport report = ReportOfTheYear();
        const benchshop::PassTime took = benchshop::SecondsOf([&] {
            report.Extras = payroll::LoadPayExtras();
            report.Build();
        });
        benchmark::DoNotOptimize(report.Report.Net);
        return took;
    });
}
BENCHMARK(BM_PayrollReportInTurns)->Args({200, 400})->Unit(benchmark::kMillisecond);

// The payroll chains of every employee linked anew as the tools' rebuild links them, without
// its writes: the payroll file opened and walked, the employee file read whole.
int64_t ChainsRebuilt(const Shop& shop) {
    int payroll = files::NoFile;
    files::Open(shop.payroll, files::Mode::Binary, files::Access::Read, files::Lock::Shared, payroll);
    const std::string employees = ReadWholeFile(common::DataDir + common::EmployeeFileName);
    const tools::PayrollChainRebuild rebuild = tools::RebuildPointers(payroll, employees);
    files::Close(payroll);
    return rebuild.Counts.PrRecords;
}

// The payroll chains at two shops in turns.
void BM_PayrollChainsInTurns(benchmark::State& state) {
    PayrollInTurns(state, [](const Shop& shop) {
        return benchshop::SecondsOf([&] { benchmark::DoNotOptimize(ChainsRebuilt(shop)); });
    });
}
BENCHMARK(BM_PayrollChainsInTurns)->Args({200, 400})->Unit(benchmark::kMillisecond);

void BM_PayrollChains(benchmark::State& state) {
    const Shop& shop = ShopOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ChainsRebuilt(shop));
}
BENCHMARK(BM_PayrollChains)->Arg(20)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// The chains' anchor, a strict pass: both files read whole into memory the pass keeps, and
// where the records keep them, each entry's date, employee and link and each employee's
// number, name and head cut out.
constexpr Cut EntryDateNumberAndLink[] = {{0, 8}, {299, 4}};
constexpr Cut EmployeeNumberNameAndHead[] = {{0, 36}, {195, 4}};

size_t PlainReadOfPayrollAndEmployees(const Shop& shop) {
    static std::string held[2], rows[2];
    const std::string& entries = CutRows(ReadWholeHeld(shop.payroll, held[0]), Payroll::PayrollRecLen,
                                         EntryDateNumberAndLink, rows[0]);
    const std::string& employees = CutRows(ReadWholeHeld(common::DataDir + common::EmployeeFileName, held[1]),
                                           common::EmployeeRecLen, EmployeeNumberNameAndHead, rows[1]);
    return entries.size() + employees.size();
}

void BM_PlainReadOfPayrollAndEmployees(benchmark::State& state) {
    const Shop& shop = ShopOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(PlainReadOfPayrollAndEmployees(shop));
}
BENCHMARK(BM_PlainReadOfPayrollAndEmployees)->Arg(20)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// The chains beside their anchor at one shop, in turns (bench/InTurns.h): the figure the
// table holds to its goal.
void BM_PayrollChainsBesideThePlainRead(benchmark::State& state) {
    const Shop& shop = ShopOf(static_cast<int>(state.range(0)));
    benchshop::BesideItsAnchor(
        state, 31, [&](int) { return benchshop::SecondsOf([&] { benchmark::DoNotOptimize(ChainsRebuilt(shop)); }); },
        [&](int) { return benchshop::SecondsOf([&] { benchmark::DoNotOptimize(PlainReadOfPayrollAndEmployees(shop)); }); });
}
BENCHMARK(BM_PayrollChainsBesideThePlainRead)->Arg(20)->Arg(200)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

using benchshop::PrintedFieldsOf;

// The anchor: the payroll file read whole with plain reads, the printed fields cut out of
// every entry, and every history row's five columns read straight from SQLite.
int64_t PlainReadOfPayrollAndHistory(const Shop& shop, sqlite3* db) {
    int64_t sum = 0;
    const std::string bytes = ReadWholeFile(shop.payroll);
    for (size_t at = 0; at + Payroll::PayrollRecLen <= bytes.size(); at += Payroll::PayrollRecLen)
        sum += PrintedFieldsOf(bytes.data() + at);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT EmployeeNumber, PayrollDate, AdditionalFederal, AdditionalState, AdditionalLocal "
                       "FROM EmpPRHist",
                       -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        sum += sqlite3_column_int(rows, 0);
        const unsigned char* date = sqlite3_column_text(rows, 1);
        sum += sqlite3_column_bytes(rows, 1) + (date ? date[0] : 0);
        for (int k = 2; k < 5; ++k) sum += sqlite3_column_int64(rows, k);
    }
    sqlite3_finalize(rows);
    return sum;
}

void BM_PlainReadOfPayrollAndHistory(benchmark::State& state) {
    const Shop& shop = ShopOf(static_cast<int>(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open_v2(shop.database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(PlainReadOfPayrollAndHistory(shop, db));
    sqlite3_close(db);
}
BENCHMARK(BM_PlainReadOfPayrollAndHistory)->Arg(20)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// The W-2 build and the payroll report beside their anchor at one shop, in turns
// (bench/InTurns.h): the figure the table holds to its goal.
template <class Figure>
void BesideThePlainRead(benchmark::State& state, Figure&& figure) {
    const Shop& shop = ShopOf(static_cast<int>(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open_v2(shop.database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    benchshop::BesideItsAnchor(
        state, 31, [&](int) { return figure(); },
        [&](int) { return benchshop::SecondsOf([&] { benchmark::DoNotOptimize(PlainReadOfPayrollAndHistory(shop, db)); }); });
    sqlite3_close(db);
}

void BM_W2BuildBesideThePlainRead(benchmark::State& state) {
    BesideThePlainRead(state, [] {
        payroll::W2Build b = W2BuildOfTheYear();
        const benchshop::PassTime took = benchshop::SecondsOf([&] { b.Run(); });
        benchmark::DoNotOptimize(b.Printed.data());
        return took;
    });
}
BENCHMARK(BM_W2BuildBesideThePlainRead)->Arg(20)->Arg(200)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PayrollReportBesideThePlainRead(benchmark::State& state) {
    BesideThePlainRead(state, [] {
        payroll::PayrollReport report = ReportOfTheYear();
        const benchshop::PassTime took = benchshop::SecondsOf([&] {
            report.Extras = payroll::LoadPayExtras();
            report.Build();
        });
        benchmark::DoNotOptimize(report.Report.Net);
        return took;
    });
}
BENCHMARK(BM_PayrollReportBesideThePlainRead)->Arg(20)->Arg(200)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

// The anchors' own growth, in turns as the figures' (bench/InTurns.h): the floor the
// figures' growth stands on.
void BM_PlainReadOfPayrollAndEmployeesInTurns(benchmark::State& state) {
    PayrollInTurns(state, [](const Shop& shop) {
        return benchshop::SecondsOf([&] { benchmark::DoNotOptimize(PlainReadOfPayrollAndEmployees(shop)); });
    });
}
BENCHMARK(BM_PlainReadOfPayrollAndEmployeesInTurns)->Args({200, 400})->Unit(benchmark::kMillisecond);

void BM_PlainReadOfPayrollAndHistoryInTurns(benchmark::State& state) {
    PayrollInTurns(state, [](const Shop& shop) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(shop.database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        const benchshop::PassTime took = benchshop::SecondsOf([&] { benchmark::DoNotOptimize(PlainReadOfPayrollAndHistory(shop, db)); });
        sqlite3_close(db);
        return took;
    });
}
BENCHMARK(BM_PlainReadOfPayrollAndHistoryInTurns)->Args({200, 400})->Unit(benchmark::kMillisecond);

} // namespace
