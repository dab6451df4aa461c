// scheduler/SchedTestFixture.h -- a new shop for the scheduler's tests: the data directory of
// the initialiser (its XVSched.mdb included), the scheduler's switch on, customers and
// vehicles written through the stores, and older XVSched.mdb layouts made by hand. Test code
// only.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/basic/Dates.h"
#include "platform/data/Connection.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "common/DayNumbers.h"
#include "common/Globals.h"
#include "scheduler/SchedDatabase.h"
#include "stores/CustomerTestFixture.h"

namespace scheduler::test {

// The estimate the window tests work on.
inline constexpr int32_t Est = 42;

// Every row of a query on the database `path`, each as its values' texts joined by "|".
inline std::vector<std::string> QueryRows(const std::string& path, const std::string& sql) {
    data::Connection db;
    db.Open(path);
    data::Recordset rs = db.Execute(sql);
    std::vector<std::string> rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        std::string row;
        for (int i = 0; i < rs.FieldCount(); ++i) row += (i ? "|" : "") + rs[i].Text();
        rows.push_back(row);
    }
    return rows;
}

// The XVSched.mdb layouts of earlier versions.
enum class OldLayout {
    Oldest,      // no vehicle columns, Parts without PartCost, Labors.Description text, no Waste or Checklist
    NoEngine,    // the seven first vehicle columns, nothing else of the later layout
};

// Runs a statement on the database at `path` through a connection of its own.
inline void ExecOn(const std::string& path, const std::string& sql, const std::vector<data::Value>& params = {}) {
    data::Connection db;
    db.Open(path);
    db.Execute(sql, params);
}

class SchedTest : public Customers::test::CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        common::InScheduler = true;
        ResetSchedDatabase();
        PointDatabases();
    }
    void TearDown() override {
        ResetSchedDatabase();
        common::InScheduler = false;
        CustomerStoreTest::TearDown();
    }

    std::string SchedDb() const { return Path("XVSched.mdb"); }

    // Replaces XVSched.mdb by an empty database of an older layout.
    void MakeOldDatabase(OldLayout layout) {
        ResetSchedDatabase();
        std::filesystem::remove(SchedDb());
        data::Connection db;
        db.Open(SchedDb(), true);
        std::string vehicle;
        if (layout == OldLayout::NoEngine)
            vehicle = ", VehYear Text(5), VehMake Text(20), VehModel Text(20), VehVIN Text(20), VehLic Text(10), "
                      "VehDate Text(10), VehMileage Text(7)";
        db.Execute("CREATE TABLE Estimates (EstimateNumber Integer, SchedDate Date, CustomerNumber Integer, "
                   "VehicleLink Integer, Mechanic Integer, TotalPrice Double, Comments Text(255), Status Short, "
                   "StartDate Date, StopDate Date, CreateDate Date" + vehicle + ")");
        db.Execute("CREATE TABLE Labors (EstimateNumber Integer, LaborNumber Integer, Description Text(255), "
                   "LaborHours Integer, LaborRate Integer, LaborTotal Integer, Mechanic Integer)");
        db.Execute("CREATE TABLE Parts (EstimateNumber Integer, PartNumber Text(21), PartDesc Text(50), "
                   "Quantity Integer, PartPrice Integer, PartTotal Integer)");
        db.Execute("CREATE TABLE Notes (EstimateNumber Integer, NoteNumber Integer, Desc1 Text(255), "
                   "Desc2 Text(255), Desc3 Text(255), Desc4 Text(255), Desc5 Text(255), Desc6 Text(255), "
                   "Desc7 Text(255), Desc8 Text(255))");
        db.Execute("CREATE TABLE Sublets (EstimateNumber Integer, SubletNumber Integer, VendorName Text(32), "
                   "VendorInvoice Text(11), Cost Integer, Price Integer, Desc1 Text(65), Desc2 Text(65), "
                   "Desc3 Text(65), Desc4 Text(65), Taxable Text(3))");
        db.Execute("CREATE TABLE StandardHours (RecNum Integer, SunHours Integer, MonHours Integer, "
                   "TueHours Integer, WedHours Integer, ThuHours Integer, FriHours Integer, SatHours Integer, "
                   "FudgeFactor Integer)");
        db.Execute("INSERT INTO StandardHours VALUES (1, 0, 8, 8, 8, 8, 8, 4, 10)");
        db.Execute("CREATE TABLE SpecialDays (SpecialDate Date, SpecialHours Integer, SpecialDesc Text(50))");
        db.Close();
        PointDatabases();
    }

    // Runs a statement on XVSched.mdb through a connection of its own.
    void Exec(const std::string& sql, const std::vector<data::Value>& params = {}) {
        ExecOn(SchedDb(), sql, params);
    }

    // Every row of a query, each as its values' texts joined by "|".
    std::vector<std::string> Rows(const std::string& sql) { return QueryRows(SchedDb(), sql); }

    std::vector<std::string> ColumnNames(const std::string& table) {
        data::Connection db;
        db.Open(SchedDb());
        std::vector<std::string> names;
        for (const data::ColumnInfo& c : db.TableColumns(table)) names.push_back(c.Name);
        return names;
    }

    // A vehicle of the current customer, written through the store (it becomes the head of the
    // customer's chain); returns its offset.
    int32_t AddVehicle(const std::string& year, const std::string& make, const std::string& model,
                       const std::string& vin, const std::string& lic, int32_t dateSerial = 0,
                       int32_t mileage = 0, const std::string& engine = "", const std::string& trans = "") {
        Vehicles::InitVehRec();
        Vehicles::CurrVehOffset = -1;
        Vehicles::CurrVeh.Year = year;
        Vehicles::CurrVeh.Make = make;
        Vehicles::CurrVeh.Model = model;
        Vehicles::CurrVeh.VIN = vin;
        Vehicles::CurrVeh.LicenseNumber = lic;
        Vehicles::CurrVeh.Date = dateSerial ? dateSerial + common::DayNumberBase : 0;
        Vehicles::CurrVeh.Mileage = mileage;
        Vehicles::CurrVeh.EngineSize = engine;
        Vehicles::CurrVeh.Transmission = trans;
        EXPECT_TRUE(Vehicles::SaveVehicle());
        return Vehicles::CurrVehOffset;
    }

    // Runs `work` in `count` child processes at once, each with its own connection to
    // XVSched.mdb (the parent's is closed first), and expects every one to end without an
    // error. With `retryHolds` a hold of a shared file that outlasts the quiet tries is
    // answered Retry after a short real pause.
    void RunStations(int count, const std::function<void()>& work, bool retryHolds = true) {
        ResetSchedDatabase();
        files::CloseAll();
        std::vector<pid_t> stations;
        for (int s = 0; s < count; ++s) {
            const pid_t pid = fork();
            if (pid == 0) {
                if (retryHolds) {
                    for (int i = 0; i < 10000; ++i)
                        ui_.ExpectMsgBox([](const ui::Message&) {
                            usleep(500);
                            return ui::vbRetry;
                        });
                    os::SetClockAdvanceHook([](int64_t, int64_t) { usleep(100); });
                }
                int code = 0;
                try {
                    PointDatabases();
                    work();
                    ResetSchedDatabase();
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "station: %s\n", e.what());
                    code = 3;
                }
                _exit(code);
            }
            stations.push_back(pid);
        }
        for (pid_t pid : stations) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a station failed";
        }
    }

    static int32_t Serial(int y, int m, int d) { return static_cast<int32_t>(basic::DateSerial(y, m, d)); }
};

} // namespace scheduler::test
