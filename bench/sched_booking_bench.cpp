// bench/sched_booking_bench.cpp -- the scheduler's technician hours and find windows on a
// database of 5,000 estimates with 40,000 labor lines, beside the statements they ask of the
// database written by hand on SQLite (bench/PlainSqlite.h).
// Goals: frmTechHours opens within 2x of the TechHours aggregate run on SQLite, every row
// read (BM_TechHoursOpen, "open_ratio"), and moves to another day within 2x of that day's
// filters as plain passes over the aggregate's rows held in a vector (BM_TechHoursAnotherDay,
// "day_ratio"); frmFind lists 1,000 estimates of one customer within 3x of their statements
// on SQLite, the estimates sorted the latest first (BM_FindThousandEstimates, "find_ratio").
// Each is measured in turns with its anchor (benchshop::InTurnsWithAnchor), in processor
// time; "within_goal" 1 when it holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/InTurns.h"
#include "bench/PlainSqlite.h"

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

// The TechHours aggregate as SQLite runs it, every column of every row read.
const char* const TechHoursSql =
    "SELECT Labors.Mechanic, Estimates.SchedDate, Sum(Labors.LaborHours) AS SumHours FROM Labors "
    "INNER JOIN Estimates ON Labors.EstimateNumber = Estimates.EstimateNumber where "
    "(Estimates.Status <> 6 and Estimates.Status <> 7 and Estimates.Status <> 9) GROUP BY "
    "Labors.Mechanic, Estimates.SchedDate";

// The windows' statements by hand on the shop's file: the anchors.
class PlainStatements {
public:
    explicit PlainStatements(const std::string& path)
        : db_(path), techHours_(db_.Prepare(TechHoursSql)),
          byCustomer_(db_.Prepare("select * from Estimates where CustomerNumber = ? order by SchedDate")),
          labor_(db_.Prepare("select * from Labors where EstimateNumber = ? order by LaborNumber")) {}

    void TechHours() { db_.Rows(techHours_); }

    // The aggregate's rows held plainly, for the day's filters.
    struct HoursRow {
        double day;
        int64_t mechanic;
        double hours;
    };
    std::vector<HoursRow> HeldHours() {
        std::vector<HoursRow> rows;
        db_.Rows(techHours_, [&](sqlite3_stmt* s) {
            rows.push_back({sqlite3_column_double(s, 1), sqlite3_column_int64(s, 0), sqlite3_column_double(s, 2)});
        });
        return rows;
    }

    // The customer's estimates, the latest first as the window sorts them, and each one's
    // labor lines.
    void Find(int32_t customer) {
        struct Found {
            double day;
            int32_t number;
        };
        std::vector<Found> found;
        sqlite3_bind_int(byCustomer_, 1, customer);
        db_.Rows(byCustomer_, [&](sqlite3_stmt* s) { found.push_back({sqlite3_column_double(s, 1), sqlite3_column_int(s, 0)}); });
        std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.day > b.day; });
        for (const Found& f : found) {
            sqlite3_bind_int(labor_, 1, f.number);
            db_.Rows(labor_);
        }
    }

private:
    benchshop::PlainSqlite db_;
    sqlite3_stmt *techHours_, *byCustomer_, *labor_;
};

// One day's sums of the held aggregate, a pass over its rows for each technician as the
// window filters them.
void DayFiltersAlone(const std::vector<PlainStatements::HoursRow>& rows, int32_t day) {
    for (int t = 0; t <= Techs; ++t) {
        const PlainStatements::HoursRow* first = nullptr;
        for (const PlainStatements::HoursRow& r : rows)
            if (!first && r.day > day - 1 && r.day < day + 1 && r.mechanic == t) first = &r;
        if (first) benchmark::DoNotOptimize(first->hours);
    }
}

// The shop of MakeShop, open as XVSched has it, for one benchmark; removed at its end.
class OpenShop {
public:
    OpenShop() : dir_(MakeShop()) {
        common::InScheduler = true;
        scheduler::ResetSchedDatabase();
        scheduler::PointDatabases();
        scheduler::de().Run("TechHours").Close(); // the caches warm once
        plain_ = std::make_unique<PlainStatements>(dir_ + "/XVSched.mdb");
        plain_->TechHours();
    }
    PlainStatements& Plain() { return *plain_; }
    ~OpenShop() {
        plain_.reset();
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
    std::unique_ptr<PlainStatements> plain_;
};

// frmTechHours opened beside the TechHours aggregate run alone (goal 2x).
void BM_TechHoursOpen(benchmark::State& state) {
    OpenShop shop;
    benchshop::InTurnsWithAnchor(
        state, 15, "open_ratio", 2, benchshop::TimeOf::Processor,
        [](int) {
            scheduler::frmTechHours window;
            window.ShowDate = Monday;
            const benchshop::PassTime t = benchshop::SecondsOf([&] { window.Load(); });
            window.Unload();
            return t;
        },
        [&](int) { return benchshop::SecondsOf([&] { shop.Plain().TechHours(); }); });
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
    const std::vector<PlainStatements::HoursRow> held = shop.Plain().HeldHours();
    benchshop::InTurnsWithAnchor(
        state, Rounds, "day_ratio", 2, benchshop::TimeOf::Processor,
        [&](int) { return benchshop::SecondsOf([&] { ui::User::Click(window.cmdNext); }); },
        [&](int r) { return benchshop::SecondsOf([&] { DayFiltersAlone(held, Monday - Rounds + r + 1); }); });
    window.Unload();
}
BENCHMARK(BM_TechHoursAnotherDay)->Iterations(1)->Unit(benchmark::kMillisecond);

// frmFind listing the 1,000 estimates of one customer beside their queries alone (goal 3x).
void BM_FindThousandEstimates(benchmark::State& state) {
    OpenShop shop;
    benchshop::InTurnsWithAnchor(
        state, 15, "find_ratio", 3, benchshop::TimeOf::Processor,
        [](int) {
            scheduler::frmFind finder;
            finder.Show();
            const benchshop::PassTime t = benchshop::SecondsOf([&] { ui::User::Click(finder.cmdUpdate); });
            finder.Unload();
            return t;
        },
        [&](int) { return benchshop::SecondsOf([&] { shop.Plain().Find(shopCustomer); }); });
}
BENCHMARK(BM_FindThousandEstimates)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
