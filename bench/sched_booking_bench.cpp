// bench/sched_booking_bench.cpp -- the scheduler's technician hours and find windows on a
// database of 5,000 estimates with 40,000 labor lines, beside the queries they run alone.
// Goals: frmTechHours opens within 2x of the TechHours aggregate alone (BM_TechHoursOpen,
// "open_ratio") and moves to another day within 2x of that day's filters alone
// (BM_TechHoursAnotherDay, "day_ratio"); frmFind lists 1,000 estimates of one customer within
// 3x of their queries alone (BM_FindThousandEstimates, "find_ratio"). Each is measured in
// turns with its anchor (InTurnsWithAnchor below); "within_goal" 1 when it holds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/InTurns.h"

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

// The shop of MakeShop, open as XVSched has it, for one benchmark; removed at its end.
class OpenShop {
public:
    OpenShop() : dir_(MakeShop()) {
        common::InScheduler = true;
        scheduler::ResetSchedDatabase();
        scheduler::PointDatabases();
        TechHoursAlone(); // the caches warm once
    }
    ~OpenShop() {
        scheduler::ResetSchedDatabase();
        common::ResetDatabase();
        files::CloseAll();
        testsupport::RemoveFolder(dir_);
    }
    OpenShop(const OpenShop&) = delete;
    OpenShop& operator=(const OpenShop&) = delete;

private:
    ui::HeadlessBackend windows_;
    std::string dir_;
};

// A window's pass beside its anchor's, in turns: round after round one of each (every other
// round the anchor first), each started with the processor's caches emptied
// (benchshop::SecondsOf), and the medians set side by side. The ratio is told in processor
// time: the window's day move takes a millisecond or so, less than the scheduler's slice, so
// on a core shared with a busy program its time waited is either its own or a whole slice
// more, and a few such passes swing tenfold.
// `window(r)` and `alone(r)` time round r's pass (benchshop::PassTime); `ratio` names the
// counter of the row. Counters: `ratio` (processor time), wall_ratio, window_ms and
// alone_ms (medians of the time waited), median_s (the window's, the figure the table shows)
// and within_goal.
template <class Window, class Alone>
void InTurnsWithAnchor(benchmark::State& state, int rounds, const char* ratio, double goal, Window&& window,
                       Alone&& alone) {
    benchshop::PassTimes windowTimes, aloneTimes;
    for (auto _ : state) benchshop::Alternately(rounds, window, alone, windowTimes, aloneTimes);
    const double w = benchshop::MedianOf(windowTimes.Wall), a = benchshop::MedianOf(aloneTimes.Wall);
    const double wc = benchshop::MedianOf(windowTimes.Cpu), ac = benchshop::MedianOf(aloneTimes.Cpu);
    const double r = ac > 0 ? wc / ac : 0;
    state.counters[ratio] = r;
    state.counters["wall_ratio"] = a > 0 ? w / a : 0;
    state.counters["window_ms"] = w * 1e3;
    state.counters["alone_ms"] = a * 1e3;
    state.counters["window_cpu_ms"] = wc * 1e3;
    state.counters["alone_cpu_ms"] = ac * 1e3;
    state.counters["median_s"] = w;
    state.counters["within_goal"] = r > 0 && r <= goal ? 1 : 0;
}

// frmTechHours opened beside the TechHours aggregate run alone (goal 2x).
void BM_TechHoursOpen(benchmark::State& state) {
    OpenShop shop;
    InTurnsWithAnchor(
        state, 15, "open_ratio", 2,
        [](int) {
            scheduler::frmTechHours window;
            window.ShowDate = Monday;
            const benchshop::PassTime t = benchshop::SecondsOf([&] { window.Load(); });
            window.Unload();
            return t;
        },
        [](int) { return benchshop::SecondsOf(TechHoursAlone); });
}
BENCHMARK(BM_TechHoursOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

// frmTechHours moved to the next day beside that day's filters alone on the aggregate the
// window holds (goal 2x). The window walks the booked days before Monday, one a round.
void BM_TechHoursAnotherDay(benchmark::State& state) {
    constexpr int Rounds = 101;
    OpenShop shop;
    scheduler::frmTechHours window;
    window.ShowDate = Monday - Rounds;
    window.Show();
    InTurnsWithAnchor(
        state, Rounds, "day_ratio", 2,
        [&](int) { return benchshop::SecondsOf([&] { ui::User::Click(window.cmdNext); }); },
        [](int r) {
            data::Recordset& rs = scheduler::de().ResultSet("TechHours");
            return benchshop::SecondsOf([&] { DayFiltersAlone(rs, Monday - Rounds + r + 1); });
        });
    window.Unload();
}
BENCHMARK(BM_TechHoursAnotherDay)->Iterations(1)->Unit(benchmark::kMillisecond);

// frmFind listing the 1,000 estimates of one customer beside their queries alone (goal 3x).
void BM_FindThousandEstimates(benchmark::State& state) {
    OpenShop shop;
    InTurnsWithAnchor(
        state, 15, "find_ratio", 3,
        [](int) {
            scheduler::frmFind finder;
            finder.Show();
            const benchshop::PassTime t = benchshop::SecondsOf([&] { ui::User::Click(finder.cmdUpdate); });
            finder.Unload();
            return t;
        },
        [](int) { return benchshop::SecondsOf(FindQueriesAlone); });
}
BENCHMARK(BM_FindThousandEstimates)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
