// bench/sched_upgrade_bench.cpp -- the scheduler's start-up upgrade of 5,000 estimates of the
// oldest XVSched.mdb layout (nine columns added, each row filled from its vehicle), beside
// copying the same rows into a table of the same shape through the same recordset layer.
// Goal: the upgrade within 3x of the copy (counter "ratio"; "within_goal" 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/data/Connection.h"
#include "platform/files/Files.h"
#include "common/DayNumbers.h"
#include "common/Globals.h"
#include "scheduler/SchedDatabase.h"
#include "stores/Vehicles.h"
#include "testing/FileBytes.h"
#include "testing/TempFolder.h"

namespace {

constexpr int Estimates = 5000;

const char* const OldEstimates =
    "(EstimateNumber Integer, SchedDate Date, CustomerNumber Integer, VehicleLink Integer, Mechanic Integer, "
    "TotalPrice Double, Comments Text(255), Status Short, StartDate Date, StopDate Date, CreateDate Date)";

// A data directory with 5,000 vehicles and an oldest-layout XVSched.mdb of one estimate each.
void MakeShop(const std::string& dir) {
    std::string vehicles;
    for (int i = 0; i < Estimates; ++i) {
        Vehicles::VehRec v;
        v.CustomerNumber = i + 1;
        v.Year = "2004";
        v.Make = "Corvane";
        v.Model = "Tallis " + std::to_string(i % 40);
        v.VIN = "1CV" + std::to_string(100000 + i);
        v.LicenseNumber = "L" + std::to_string(i);
        v.EngineSize = "2.4L";
        v.Transmission = "AUTO";
        v.Mileage = 40000 + i;
        v.Date = 46000 + common::DayNumberBase - i % 300;
        vehicles += Vehicles::EncodeVehRec(v);
    }
    testsupport::WriteFileBytes(dir + "/ZRVEHICL.DAT", vehicles);

    data::Connection db;
    db.Open(dir + "/XVSched.mdb", true);
    db.Execute(std::string("CREATE TABLE Estimates ") + OldEstimates);
    db.Execute(std::string("CREATE TABLE Copied ") + OldEstimates);
    db.Execute("CREATE TABLE Labors (EstimateNumber Integer, LaborNumber Integer, Description Text(255), "
               "LaborHours Integer, LaborRate Integer, LaborTotal Integer, Mechanic Integer)");
    db.Execute("CREATE TABLE Parts (EstimateNumber Integer, PartNumber Text(21), PartDesc Text(50), "
               "Quantity Integer, PartPrice Integer, PartTotal Integer)");
    db.BeginTrans();
    for (int i = 0; i < Estimates; ++i)
        db.Execute("INSERT INTO Estimates VALUES (?, ?, ?, ?, 0, 0, 'brakes', 0, NULL, NULL, 46000)",
                   {i + 1, data::Value::Date(46000 + i % 60), i + 1, i % 10 == 0 ? -1 : i * Vehicles::VehRecSize});
    db.CommitTrans();
}

// The anchor: every row read and added to Copied through an updatable recordset, in one batch.
void CopyRows(const std::string& path) {
    data::Connection db;
    db.Open(path);
    data::Recordset from = db.Execute("SELECT * FROM Estimates");
    data::Recordset to = db.OpenTable("SELECT * FROM Copied", {}, data::LockType::BatchOptimistic);
    for (; !from.IsEOF(); from.MoveNext()) {
        to.AddNew();
        for (int f = 0; f < from.FieldCount(); ++f) to[f] = from[f].GetValue();
        to.Update();
    }
    to.UpdateBatch();
}

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_UpgradeOldestLayout(benchmark::State& state) {
    double upgrade = 0, copy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = testsupport::MakeTempFolder("schedbench");
        MakeShop(dir);
        common::DataDir = dir + "/";
        common::InScheduler = true;
        scheduler::ResetSchedDatabase();
        scheduler::PointDatabases();
        // The anchor first, while Estimates still has the shape of Copied.
        copy += Seconds([&] { CopyRows(dir + "/XVSched.mdb"); });
        state.ResumeTiming();

        upgrade += Seconds([] { scheduler::UpgradeSchedDb(); });

        state.PauseTiming();
        scheduler::ResetSchedDatabase();
        files::CloseAll();
        testsupport::RemoveFolder(dir);
        state.ResumeTiming();
    }
    state.counters["upgrade_s"] = upgrade / static_cast<double>(state.iterations());
    state.counters["copy_s"] = copy / static_cast<double>(state.iterations());
    state.counters["ratio"] = upgrade / copy;
    state.counters["within_goal"] = upgrade <= 3 * copy ? 1 : 0;
}

} // namespace

BENCHMARK(BM_UpgradeOldestLayout)->Iterations(3)->Unit(benchmark::kMillisecond);
