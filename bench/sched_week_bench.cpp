// bench/sched_week_bench.cpp -- the scheduler's main window building the week view
// (LoadWeekView) of a week of 300 estimates, two labor lines each, on a database of 5,000
// and of 50,000 estimates, beside running the same queries alone (the estimates of each
// day, each estimate's totals and the day list's labor lines) without any window.
// Goals: the week within 1.5x whether the database holds 5,000 or 50,000 estimates
// (counter "size_ratio"), and within 2x of its queries alone ("query_ratio");
// "within_goal" 1 when both hold.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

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

void RunQueriesAlone() {
    scheduler::de().Run("GetStdHours").Close();
    for (int32_t day : scheduler::WeekOf(Monday)) {
        scheduler::de().Run("SpecialDaysByDate", {data::Value::Date(day)}).Close();
        std::vector<int32_t> numbers;
        data::Recordset& rs = scheduler::de().Run("GetEstimatesByDate", {data::Value::Date(day)});
        rs.SetSort(scheduler::DaySortKeys(0));
        for (; !rs.IsEOF(); rs.MoveNext()) numbers.push_back(rs["EstimateNumber"].Long());
        rs.Close();
        for (int32_t n : numbers) {
            data::Recordset& t = scheduler::de().Run("TotalsForEstimate", {n});
            benchmark::DoNotOptimize(t["TotalHours"].IsNull());
            t.Close();
            if (day != Monday) continue;
            data::Recordset& labor = scheduler::de().Run("LaborForEstimate", {n});
            for (; !labor.IsEOF(); labor.MoveNext()) benchmark::DoNotOptimize(labor["LaborHours"].Long());
            labor.Close();
        }
    }
}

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
        // The best of the rounds: the other programs of a busy machine only ever add time.
        t.week = t.queries = 1e9;
        for (int r = 0; r < rounds; ++r) {
            t.week = std::min(t.week, Seconds([&] { window.LoadWeekView(Monday); }));
            t.queries = std::min(t.queries, Seconds(RunQueriesAlone));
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
