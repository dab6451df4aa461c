// bench/sched_week_bench.cpp -- the scheduler's main window building the week view
// (LoadWeekView) of a week of 300 estimates, two labor lines each, on a database of 5,000
// and of 50,000 estimates, beside running the same queries alone (the estimates of each
// day, each estimate's totals and the day list's labor lines) straight on SQLite: the
// statements prepared once, every column of every row read, the day's estimates sorted by
// number as the window sorts them, and no window or recordset.
// Goals: the week within 1.5x whether the database holds 5,000 or 50,000 estimates
// (counter "size_ratio"), and within 2x of its queries alone ("query_ratio");
// "within_goal" 1 when both hold.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/basic/Dates.h"
#include "platform/data/Connection.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Headless.h"
#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/Globals.h"
#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedStartUp.h"
#include "scheduler/SchedViews.h"
#include "scheduler/frmMain.h"
#include "stores/Customers.h"
#include "testing/TempFolder.h"

namespace {

constexpr int WeekEstimates = 300;
constexpr int Customers = 50;
constexpr int32_t Monday = 46377; // Monday 12/21/2026

// A new shop with customers (numbered from 1), 300 estimates in the week of Monday and the
// rest spread over the two years before it; one estimate in ten names a customer who is no
// longer on file.
std::string MakeShop(int estimates) {
    const std::string dir = testsupport::MakeTempFolder("schedweek");
    std::string error;
    if (!common::CreateDataDir(dir, error)) throw std::runtime_error(error);
    common::DataDir = dir + "/";
    common::GetSysRec(false);
    common::OpenDatabase();
    for (int c = 0; c < Customers; ++c) {
        Customers::InitCustRec();
        Customers::CurrCust.Record.Lastname = "Customer" + std::to_string(c);
        Customers::CurrCust.Record.Firstname = "Ada";
        Customers::CurrCust.Record.HomePhone = "555-0100";
        Customers::WriteCustomer();
    }
    data::Connection db;
    db.Open(dir + "/XVSched.mdb");
    db.BeginTrans();
    for (int n = 1; n <= estimates; ++n) {
        const int32_t day = n <= WeekEstimates ? Monday - 1 + n % 7 : Monday - 8 - n % 730;
        db.Execute("INSERT INTO Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Mechanic, "
                   "TotalPrice, Comments, Status, CreateDate, VehYear, VehMake, VehModel) VALUES "
                   "(?, ?, ?, -1, ?, 0, 'waits', ?, ?, '2011', 'Corvane', 'Tallis')",
                   {n, data::Value::Date(day), n % 10 == 3 ? 9000 + n % Customers : 1 + n % Customers, n % 5, n % 10,
                    data::Value::Date(day - 10)});
        for (int line = 1; line <= 2; ++line)
            db.Execute("INSERT INTO Labors VALUES (?, ?, 'Brakes', 150, 9000, 13500, 3)", {n, line});
    }
    db.CommitTrans();
    return dir;
}

// The week view's queries on the database file itself.
class PlainQueries {
public:
    explicit PlainQueries(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        std_ = Prepare("select * from StandardHours where RecNum = 1");
        special_ = Prepare("select * from SpecialDays where SpecialDate = ?");
        byDate_ = Prepare("SELECT Estimates.* FROM Estimates WHERE (SchedDate = ?)");
        totals_ = Prepare("SELECT SUM(LaborHours) AS TotalHours, SUM(LaborTotal) AS TotalLabor FROM Labors WHERE "
                          "EstimateNumber = ?");
        labor_ = Prepare("select * from Labors where EstimateNumber = ? order by LaborNumber");
    }
    ~PlainQueries() {
        for (sqlite3_stmt* s : {std_, special_, byDate_, totals_, labor_}) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    PlainQueries(const PlainQueries&) = delete;
    PlainQueries& operator=(const PlainQueries&) = delete;

    void Run() {
        Rows(std_, [](sqlite3_stmt*) {});
        for (int32_t day : scheduler::WeekOf(Monday)) {
            sqlite3_bind_double(special_, 1, day);
            Rows(special_, [](sqlite3_stmt*) {});
            std::vector<int32_t> numbers;
            sqlite3_bind_double(byDate_, 1, day);
            Rows(byDate_, [&](sqlite3_stmt* s) { numbers.push_back(sqlite3_column_int(s, 0)); });
            std::sort(numbers.begin(), numbers.end());
            for (int32_t n : numbers) {
                sqlite3_bind_int(totals_, 1, n);
                Rows(totals_, [](sqlite3_stmt*) {});
                if (day != Monday) continue;
                sqlite3_bind_int(labor_, 1, n);
                Rows(labor_, [](sqlite3_stmt*) {});
            }
        }
    }

private:
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        return s;
    }
    // Every column of every row read as its stored kind.
    template <class Each>
    void Rows(sqlite3_stmt* s, const Each& each) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(s, c)); break;
                case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(s, c)); break;
                case SQLITE_TEXT: benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, c)))); break;
                default: break;
                }
            }
            each(s);
        }
        sqlite3_reset(s);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt *std_ = nullptr, *special_ = nullptr, *byDate_ = nullptr, *totals_ = nullptr, *labor_ = nullptr;
};

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Timing {
    double week = 0, queries = 0;
};

Timing Measure(int estimates, int rounds) {
    ui::HeadlessBackend windows;
    const std::string dir = MakeShop(estimates);
    common::InScheduler = true;
    scheduler::StatusCountsHours.fill(true);
    scheduler::ResetSchedDatabase();
    scheduler::PointDatabases();
    Timing t;
    {
        scheduler::frmMain window;
        for (int k = 0; k < 10; ++k) window.mnuShowStat[k].Checked = true;
        window.StartedDate = common::TodayText();
        window.Loading = true; // as the start-up sets the check box: no rebuild
        window.cbShowLabor.SetValue(1);
        window.Loading = false;
        window.LoadWeekView(Monday); // the caches warm once
        PlainQueries plain(dir + "/XVSched.mdb");
        plain.Run();
        // The best of the rounds: the other programs of a busy machine only ever add time.
        t.week = t.queries = 1e9;
        for (int r = 0; r < rounds; ++r) {
            t.week = std::min(t.week, Seconds([&] { window.LoadWeekView(Monday); }));
            t.queries = std::min(t.queries, Seconds([&] { plain.Run(); }));
        }
    }
    scheduler::ResetSchedDatabase();
    common::ResetDatabase();
    files::CloseAll();
    testsupport::RemoveFolder(dir);
    return t;
}

void BM_LoadWeekView(benchmark::State& state) {
    Timing small, large;
    for (auto _ : state) {
        small = Measure(5000, 5);
        large = Measure(50000, 5);
    }
    state.counters["week_5000_s"] = small.week;
    state.counters["week_50000_s"] = large.week;
    state.counters["queries_50000_s"] = large.queries;
    state.counters["size_ratio"] = large.week / small.week;
    state.counters["query_ratio"] = large.week / large.queries;
    state.counters["within_goal"] = large.week <= 1.5 * small.week && large.week <= 2 * large.queries ? 1 : 0;
}

} // namespace

BENCHMARK(BM_LoadWeekView)->Iterations(1)->Unit(benchmark::kMillisecond);
