// bench/sched_week_bench.cpp -- the scheduler's main window building the week view
// (LoadWeekView) of a week of 300 estimates, two labor lines each, on a database of 5,000
// and of 50,000 estimates, beside running the same queries alone (the estimates of each
// day, the week's totals in one statement and the day list's labor lines) straight on
// SQLite (bench/PlainSqlite.h): the statements prepared once, every column of every row
// read, the day's estimates sorted by number as the window sorts them, and no window or
// recordset.
// Goals: the week within 1.5x whether the database holds 5,000 or 50,000 estimates
// (counter "size_ratio"), and within 2x of its queries alone ("query_ratio");
// "within_goal" 1 when both hold.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/InTurns.h"
#include "bench/PlainSqlite.h"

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
    static constexpr size_t TotalsAsked = 512;   // more than the week's estimates
    static std::string TotalsSql() {
        std::string marks = "?";
        for (size_t k = 1; k < TotalsAsked; ++k) marks += ", ?";
        return "SELECT EstimateNumber, SUM(LaborHours) AS TotalHours, SUM(LaborTotal) AS TotalLabor FROM Labors WHERE "
               "EstimateNumber IN (" + marks + ") GROUP BY EstimateNumber";
    }

public:
    explicit PlainQueries(const std::string& path)
        : db_(path), std_(db_.Prepare("select * from StandardHours where RecNum = 1")),
          special_(db_.Prepare("select * from SpecialDays where SpecialDate = ?")),
          byDate_(db_.Prepare("SELECT Estimates.* FROM Estimates WHERE (SchedDate = ?)")),
          totals_(db_.Prepare(TotalsSql())),
          labor_(db_.Prepare("select * from Labors where EstimateNumber = ? order by LaborNumber")) {}

    void Run() {
        db_.Rows(std_);
        std::vector<int32_t> week, monday;
        for (int32_t day : scheduler::WeekOf(Monday)) {
            sqlite3_bind_double(special_, 1, day);
            db_.Rows(special_);
            std::vector<int32_t> numbers;
            sqlite3_bind_double(byDate_, 1, day);
            db_.Rows(byDate_, [&](sqlite3_stmt* s) { numbers.push_back(sqlite3_column_int(s, 0)); });
            std::sort(numbers.begin(), numbers.end());
            week.insert(week.end(), numbers.begin(), numbers.end());
            if (day == Monday) monday = numbers;
        }
        // The week's totals in one statement, the numbers not asked for left NULL.
        for (size_t k = 0; k < week.size() && k < TotalsAsked; ++k) sqlite3_bind_int(totals_, static_cast<int>(k) + 1, week[k]);
        db_.Rows(totals_);
        for (int32_t n : monday) {
            sqlite3_bind_int(labor_, 1, n);
            db_.Rows(labor_);
        }
    }

private:
    benchshop::PlainSqlite db_;
    sqlite3_stmt *std_, *special_, *byDate_, *totals_, *labor_;
};

// The medians of the passes, in processor time: a week view takes a few milliseconds, less
// than the scheduler's slice, so on a core shared with a busy program its time waited is
// either its own or a whole slice more.
struct Timing {
    double week = 0, queries = 0, weekWaited = 0;
};

// The week and its queries in turns, round after round, each pass started with the caches
// emptied (benchshop::SecondsOf).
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
        benchshop::PassTimes week, queries;
        benchshop::Alternately(
            rounds, [&](int) { return benchshop::SecondsOf([&] { window.LoadWeekView(Monday); }); },
            [&](int) { return benchshop::SecondsOf([&] { plain.Run(); }); }, week, queries);
        t.week = benchshop::MedianOf(week.Cpu);
        t.weekWaited = benchshop::MedianOf(week.Wall);
        t.queries = benchshop::MedianOf(queries.Cpu);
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
        small = Measure(5000, 15);
        large = Measure(50000, 15);
    }
    state.counters["week_5000_s"] = small.week;
    state.counters["week_50000_s"] = large.week;
    state.counters["queries_50000_s"] = large.queries;
    state.counters["median_s"] = large.weekWaited;
    state.counters["size_ratio"] = large.week / small.week;
    state.counters["query_ratio"] = large.week / large.queries;
    state.counters["within_goal"] = large.week <= 1.5 * small.week && large.week <= 2 * large.queries ? 1 : 0;
}

} // namespace

BENCHMARK(BM_LoadWeekView)->Iterations(1)->Unit(benchmark::kMillisecond);
