// bench/sched_booking_bench.cpp -- the scheduler's technician hours and find windows on a
// database of 5,000 estimates with 40,000 labor lines, beside the queries they run alone.
// Goals: frmTechHours opens within 2x of the TechHours aggregate alone ("open_ratio") and
// moves to another day within 2x of that day's filters alone ("day_ratio"); frmFind lists
// 1,000 estimates of one customer within 3x of their queries alone ("find_ratio");
// "within_goal" 1 when all three hold.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/data/Connection.h"
#include "platform/files/Files.h"
#include "platform/ui/Headless.h"
#include "platform/ui/User.h"
#include "common/Database.h"
#include "common/Globals.h"
#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "scheduler/EstBooking.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedStartUp.h"
#include "scheduler/frmFind.h"
#include "scheduler/frmTechHours.h"
#include "stores/Customers.h"
#include "testing/TempFolder.h"

namespace {

constexpr int Estimates = 5000, LinesEach = 8, Techs = 10, FindEstimates = 1000;
constexpr int32_t Monday = 46377; // Monday 12/21/2026

int32_t shopCustomer = 0;

// A new shop: one customer with 1,000 of the estimates, the rest spread over two years.
std::string MakeShop() {
    const std::string dir = testsupport::MakeTempFolder("schedbook");
    std::string error;
    if (!common::CreateDataDir(dir, error)) throw std::runtime_error(error);
    common::DataDir = dir + "/";
    common::GetSysRec(false);
    common::OpenDatabase();
    Customers::InitCustRec();
    Customers::CurrCust.Record.Lastname = "Fleet";
    Customers::CurrCust.Record.Firstname = "Ada";
    Customers::WriteCustomer();
    shopCustomer = Customers::CurrCust.Record.CustomerNumber;
    data::Connection db;
    db.Open(dir + "/XVSched.mdb");
    db.BeginTrans();
    for (int n = 1; n <= Estimates; ++n) {
        const int32_t day = Monday - n % 730;
        db.Execute("INSERT INTO Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Mechanic, "
                   "TotalPrice, Status, CreateDate, VehYear, VehMake, VehModel, VehVIN) VALUES "
                   "(?, ?, ?, -1, 0, 0, ?, ?, '2011', 'Corvane', 'Tallis', 'VIN1')",
                   {n, data::Value::Date(day), n <= FindEstimates ? shopCustomer : 0, n % 10,
                    data::Value::Date(day - 10)});
        for (int line = 1; line <= LinesEach; ++line)
            db.Execute("INSERT INTO Labors VALUES (?, ?, 'Brakes', 150, 9000, 13500, ?)", {n, line, line % (Techs + 1)});
    }
    db.CommitTrans();
    scheduler::LoadTechRecordset();
    for (int t = 1; t <= Techs; ++t) {
        scheduler::TechRs.AddNew();
        scheduler::TechRs["Number"] = t;
        scheduler::TechRs["Name"] = "Tech " + std::to_string(t);
        scheduler::TechRs["DateTerminated"] = -1;
        scheduler::TechRs.Update();
    }
    return dir;
}

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void TechHoursAlone() { scheduler::de().Run("TechHours").Close(); }

// One day's filters on the loaded aggregate, as the window sets them.
void DayFiltersAlone(data::Recordset& rs, int32_t day) {
    const std::string dayFilter = data::Criteria("SchedDate", ">", data::Value::Date(day - 1)) + " and " +
                                  data::Criteria("SchedDate", "<", data::Value::Date(day + 1));
    for (int t = 0; t <= Techs; ++t) {
        rs.SetFilter(dayFilter + " and " + data::Criteria("Mechanic", "=", data::Value(t)));
        if (!rs.IsEOF()) benchmark::DoNotOptimize(rs["SumHours"].Double());
    }
}

void FindQueriesAlone() {
    std::vector<int32_t> numbers;
    data::Recordset& rs = scheduler::de().Run("EstimatesByCustomer", {shopCustomer});
    rs.SetSort("SchedDate DESC");
    for (; !rs.IsEOF(); rs.MoveNext()) numbers.push_back(rs["EstimateNumber"].Long());
    rs.Close();
    for (int32_t n : numbers) {
        data::Recordset& labor = scheduler::de().Run("LaborForEstimate", {n});
        for (; !labor.IsEOF(); labor.MoveNext()) benchmark::DoNotOptimize(labor["Description"].Text());
        labor.Close();
    }
}

void BM_BookingWindows(benchmark::State& state) {
    constexpr int Rounds = 3;
    double open = 0, openAlone = 0, move = 0, moveAlone = 0, find = 0, findAlone = 0;
    for (auto _ : state) {
        ui::HeadlessBackend windows;
        const std::string dir = MakeShop();
        common::InScheduler = true;
        scheduler::ResetSchedDatabase();
        scheduler::PointDatabases();
        TechHoursAlone(); // the caches warm once
        for (int r = 0; r < Rounds; ++r) {
            openAlone += Seconds(TechHoursAlone);
            scheduler::frmTechHours window;
            window.ShowDate = Monday;
            open += Seconds([&] { window.Load(); });
            window.Show();
            move += Seconds([&] { ui::User::Click(window.cmdNext); });
            moveAlone += Seconds([&] { DayFiltersAlone(scheduler::de().ResultSet("TechHours"), Monday + 1); });
            window.Unload();

            findAlone += Seconds(FindQueriesAlone);
            scheduler::frmFind finder;
            finder.Show();
            find += Seconds([&] { ui::User::Click(finder.cmdUpdate); });
            finder.Unload();
        }
        scheduler::ResetSchedDatabase();
        common::ResetDatabase();
        files::CloseAll();
        testsupport::RemoveFolder(dir);
    }
    state.counters["open_ratio"] = open / openAlone;
    state.counters["day_ratio"] = move / moveAlone;
    state.counters["find_ratio"] = find / findAlone;
    state.counters["within_goal"] = open <= 2 * openAlone && move <= 2 * moveAlone && find <= 3 * findAlone ? 1 : 0;
}

} // namespace

BENCHMARK(BM_BookingWindows)->Iterations(1)->Unit(benchmark::kMillisecond);
