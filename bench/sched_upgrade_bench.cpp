// bench/sched_upgrade_bench.cpp -- the scheduler's start-up upgrade of 5,000 estimates of the
// oldest XVSched.mdb layout (nine columns added, each row filled from its vehicle, the part
// lines' two columns, the labor description made a memo, three tables made), beside the same
// statements written by hand on SQLite (bench/PlainSqlite.h) on a copy of the same file: the
// vehicle file read whole and each estimate's vehicle texts cut out of it at its link, one
// UPDATE a row, the labor table rebuilt with its new column type, in one transaction.
// Goal: the upgrade within 3x of that (counter "ratio", in the time waited, of the medians of
// rounds taken in turns; "within_goal" 1).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/InTurns.h"
#include "bench/PlainSqlite.h"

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
    db.Execute("CREATE TABLE Estimates (EstimateNumber Integer, SchedDate Date, CustomerNumber Integer, VehicleLink "
               "Integer, Mechanic Integer, TotalPrice Double, Comments Text(255), Status Short, StartDate Date, "
               "StopDate Date, CreateDate Date)");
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

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A text field of a record: its bytes up to the first NUL, blanks trimmed; " " when empty.
std::string Cut(const char* record, size_t at, size_t width) {
    size_t n = strnlen(record + at, width);
    size_t from = 0;
    while (from < n && record[at + from] == ' ') ++from;
    while (n > from && record[at + n - 1] == ' ') --n;
    return n > from ? std::string(record + at + from, n - from) : std::string(" ");
}

int32_t Int32At(const char* record, size_t at) {
    int32_t v;
    std::memcpy(&v, record + at, sizeof v);
    return v;
}

// A day number as mm/dd/yyyy, by the civil calendar's days since 1 March of year 0.
std::string DateText(int32_t dayNumber) {
    constexpr int64_t SerialOf1970 = 25569, DaysTo1970 = 719468;
    const int64_t z = static_cast<int64_t>(dayNumber) - common::DayNumberBase - SerialOf1970 + DaysTo1970;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2);
    char text[48];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", static_cast<int>(m), static_cast<int>(d), static_cast<int>(y));
    return text;
}

// The upgrade's statements by hand on the file of `dir`.
void PlainUpgrade(const std::string& dir) {
    benchshop::PlainSqlite db(dir + "/XVSched.mdb");
    db.Exec("BEGIN IMMEDIATE");
    db.Rows(db.Prepare("SELECT COUNT(*) FROM sqlite_master"));
    db.Rows(db.Prepare("Select * from Estimates where EstimateNumber = 0"));
    for (const char* column : {"VehYear TEXT(5)", "VehMake TEXT(20)", "VehModel TEXT(20)", "VehVIN TEXT(20)",
                               "VehLic TEXT(10)", "VehDate TEXT(10)", "VehMileage TEXT(7)", "VehEng TEXT(12)",
                               "VehTrans TEXT(12)"})
        db.Exec(std::string("ALTER TABLE Estimates ADD COLUMN ") + column);

    const std::string vehicles = ReadWhole(dir + "/ZRVEHICL.DAT");
    struct Row {
        int64_t rowid;
        int64_t link;
    };
    std::vector<Row> rows;
    db.Rows(db.Prepare("SELECT rowid, * FROM Estimates"), [&](sqlite3_stmt* s) {
        rows.push_back({sqlite3_column_int64(s, 0),
                        sqlite3_column_type(s, 4) == SQLITE_NULL ? -1 : sqlite3_column_int64(s, 4)});
    });
    sqlite3_stmt* fill = db.Prepare("UPDATE Estimates SET VehYear = ?, VehMake = ?, VehModel = ?, VehVIN = ?, "
                                    "VehLic = ?, VehDate = ?, VehMileage = ?, VehEng = ?, VehTrans = ? WHERE rowid = ?");
    const int64_t size = Vehicles::VehRecSize;
    for (const Row& r : rows) {
        if (r.link >= 0 && r.link + size <= static_cast<int64_t>(vehicles.size())) {
            const char* v = vehicles.data() + r.link;
            benchshop::BindText(fill, 1, Cut(v, 50, 5));
            benchshop::BindText(fill, 2, Cut(v, 8, 20));
            benchshop::BindText(fill, 3, Cut(v, 29, 20));
            benchshop::BindText(fill, 4, Cut(v, 82, 20));
            benchshop::BindText(fill, 5, Cut(v, 103, 10));
            const int32_t date = Int32At(v, 381);
            benchshop::BindText(fill, 6, date >= 1 ? DateText(date) : " ");
            benchshop::BindText(fill, 7, std::to_string(Int32At(v, 377)));
            benchshop::BindText(fill, 8, Cut(v, 56, 12));
            benchshop::BindText(fill, 9, Cut(v, 69, 12));
        } else {
            for (int c = 1; c <= 9; ++c) benchshop::BindText(fill, c, " ");
        }
        sqlite3_bind_int64(fill, 10, r.rowid);
        db.Run(fill);
    }

    db.Rows(db.Prepare("Select * from Parts where EstimateNumber = 0"));
    db.Exec("ALTER TABLE Parts ADD COLUMN PartCost INTEGER");
    db.Exec("ALTER TABLE Parts ADD COLUMN PartList INTEGER");
    db.Exec("UPDATE Parts SET PartCost = 0, PartList = 0");

    db.Rows(db.Prepare("Select * from Labors where EstimateNumber = 0"));
    db.Exec("CREATE TABLE Labors_new (EstimateNumber INTEGER, LaborNumber INTEGER, Description LONGTEXT, "
            "LaborHours INTEGER, LaborRate INTEGER, LaborTotal INTEGER, Mechanic INTEGER)");
    db.Exec("INSERT INTO Labors_new SELECT * FROM Labors");
    db.Exec("DROP TABLE Labors");
    db.Exec("ALTER TABLE Labors_new RENAME TO Labors");

    db.Exec("CREATE TABLE Waste (EstimateNumber INTEGER, WasteNumber INTEGER, VendorName TEXT(32), VendorInvoice "
            "TEXT(11), Cost INTEGER, Price INTEGER, Desc1 TEXT(65), Desc2 TEXT(65), Desc3 TEXT(65), Desc4 TEXT(65), "
            "Taxable TEXT(3), CONSTRAINT PrimaryKey PRIMARY KEY (EstimateNumber, WasteNumber))");
    db.Exec("CREATE TABLE Checklist (EstimateNumber INTEGER, RecId INTEGER, ChecklistData TEXT(255), CONSTRAINT "
            "PrimaryKey PRIMARY KEY (EstimateNumber, RecId))");
    db.Exec("CREATE TRIGGER \"Checklist_RecId_counter\" AFTER INSERT ON \"Checklist\" WHEN NEW.\"RecId\" IS NULL "
            "BEGIN UPDATE \"Checklist\" SET \"RecId\" = (SELECT IFNULL(MAX(\"RecId\"), 0) + 1 FROM \"Checklist\") "
            "WHERE rowid = NEW.rowid; END");
    db.Exec("CREATE TABLE Conversions (EstimateNumber INTEGER, WorkorderNumber INTEGER, CONSTRAINT PrimaryKey "
            "PRIMARY KEY (EstimateNumber))");
    db.Exec("COMMIT");
}

// A shop of the oldest layout for each pass, copied from one made once: the upgrade and its
// anchor each change the file they are given.
class Shops {
public:
    Shops() : made_(testsupport::MakeTempFolder("schedupgrade")) { MakeShop(made_); }
    ~Shops() {
        for (const std::string& d : given_) testsupport::RemoveFolder(d);
        testsupport::RemoveFolder(made_);
    }
    Shops(const Shops&) = delete;
    Shops& operator=(const Shops&) = delete;
    std::string Fresh() {
        const std::string dir = testsupport::MakeTempFolder("schedupgrade");
        for (const char* name : {"XVSched.mdb", "ZRVEHICL.DAT"})
            std::filesystem::copy_file(made_ + "/" + name, dir + "/" + name);
        given_.push_back(dir);
        return dir;
    }

private:
    std::string made_;
    std::vector<std::string> given_;
};

void BM_UpgradeOldestLayout(benchmark::State& state) {
    Shops shops;
    common::InScheduler = true;
    benchshop::InTurnsWithAnchor(
        state, 9, "ratio", 3, benchshop::TimeOf::Waited,
        [&](int) {
            const std::string dir = shops.Fresh();
            common::DataDir = dir + "/";
            scheduler::ResetSchedDatabase();
            scheduler::PointDatabases();
            const benchshop::PassTime t = benchshop::SecondsOf([] { scheduler::UpgradeSchedDb(); });
            scheduler::ResetSchedDatabase();
            files::CloseAll();
            return t;
        },
        [&](int) {
            const std::string dir = shops.Fresh();
            return benchshop::SecondsOf([&] { PlainUpgrade(dir); });
        });
}

} // namespace

BENCHMARK(BM_UpgradeOldestLayout)->Iterations(1)->Unit(benchmark::kMillisecond);
