// platform/data/Connection_test.cpp -- Jet statements on SQLite, write-back, two processes.
#include "platform/data/Connection.h"
#include "platform/data/DataEnvironment.h"

#include "platform/basic/Errors.h"
#include "platform/data/DateText.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/ErrorOf.h"

#include "testing/TempFolder.h"

namespace {

using data::Connection;
using data::FieldType;
using data::Value;

using testsupport::ErrorOf;

// A fresh data directory holding an empty database file named as the programs name it.
struct TempDb {
    std::string dir, path;
    explicit TempDb(const char* name = "Quorlix.mdb") {
        dir = testsupport::MakeTempFolder("quorlix_data");
        path = dir + "/" + name;
        Connection c;
        c.Open(path, true);
    }
    ~TempDb() { testsupport::RemoveFolder(dir); }
};

const char* kCreateFollowUps =
    "CREATE TABLE FollowUps (FollowUpId Counter,WorkorderNumber Integer,DateDueBack Integer,"
    "MileageDueBack Integer,CustomerNumber Integer,VIN Text(21),Lic Text(11),DateGenerated Integer,"
    "DateLastReminded Integer,Cnt Integer,Descr Memo,MechanicNumber Integer,Hours Integer,"
    "ShopRate Integer,ExtendedLabor Integer,Selected YesNo,Status Integer,"
    "CONSTRAINT PrimaryKey PRIMARY KEY (FollowUpId))";

TEST(Connection, OpensOnlyExistingDatabasesInRollbackJournalMode) {
    TempDb db;
    Connection c;
    EXPECT_EQ(ErrorOf([&] { c.Open(db.dir + "/Missing.mdb"); }), data::ErrDatabase);
    EXPECT_FALSE(std::filesystem::exists(db.dir + "/Missing.mdb"));
    c.Open(db.path);
    data::Recordset rs = c.Execute("PRAGMA journal_mode");
    EXPECT_EQ(rs[0].Text(), "delete");
    EXPECT_EQ(ErrorOf([&] { c.Execute("select * from NoSuchTable"); }), data::ErrDatabase);

    std::string notDb = db.dir + "/ZRFOLLOW.DAT";
    FILE* f = fopen(notDb.c_str(), "wb");
    fputs("this is no database file, just some bytes of a record file....", f);
    fclose(f);
    EXPECT_EQ(ErrorOf([&] { Connection d; d.Open(notDb); }), data::ErrDatabase);
}

// SQLite's own file layer with every removal of a file recorded, with whether the folder
// was forced after it; the default while it lives.
struct DeletesRecorded {
    static inline sqlite3_vfs* real = nullptr;
    static inline std::vector<std::pair<std::string, int>> deletes;
    sqlite3_vfs shim{};
    DeletesRecorded() {
        real = sqlite3_vfs_find(nullptr);
        shim = *real;
        shim.zName = "deletes-recorded";
        shim.pNext = nullptr;
        shim.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            deletes.emplace_back(std::filesystem::path(name).filename().string(), syncDir);
            return real->xDelete(real, name, syncDir);
        };
        shim.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
            return real->xOpen(real, name, f, flags, out);
        };
        deletes.clear();
        sqlite3_vfs_register(&shim, 1);
    }
    ~DeletesRecorded() {
        sqlite3_vfs_unregister(&shim);
        sqlite3_vfs_register(real, 1);
    }
};

// A commit, the scheduler's booking among them, is on disk when it returns: the journal it
// ends by removing is removed with its folder forced, so a power cut cannot bring it back
// and roll the commit back at the next opening.
TEST(Connection, ACommitRemovesItsJournalWithTheFolderForced) {
    TempDb db("XVSched.mdb");
    DeletesRecorded recorded;
    Connection c;
    c.Open(db.path);
    EXPECT_EQ(c.Execute("PRAGMA synchronous").Fields(0).Long(), 3);  // EXTRA
    c.Execute("CREATE TABLE Estimates (EstimateNumber Integer)");
    c.BeginTrans();
    c.Execute("INSERT INTO Estimates VALUES (1)");
    c.CommitTrans();
    c.Execute("UPDATE Estimates SET EstimateNumber = 2");
    ASSERT_GE(recorded.deletes.size(), 3u);
    for (const auto& [name, forced] : recorded.deletes) {
        EXPECT_EQ(name, "XVSched.mdb-journal");
        EXPECT_EQ(forced, 1) << name;
    }
}

TEST(Connection, FollowUpsUpgradeStatementsAndBatchNumbering) {
    TempDb db;
    Connection c;
    c.Open(db.path);
    // The probe fails while the table is missing.
    EXPECT_NE(ErrorOf([&] { c.Execute("Select * from FollowUps where FollowUpId = 0"); }), 0);
    c.Execute(kCreateFollowUps);
    data::Recordset probe = c.Execute("Select * from FollowUps where FollowUpId = 0");
    EXPECT_EQ(probe.RecordCount(), 0);
    ASSERT_EQ(probe.FieldCount(), 17);
    EXPECT_EQ(probe.FieldInfo(0).Name, "FollowUpId");
    EXPECT_EQ(probe.FieldInfo(5).Type, FieldType::Text);
    EXPECT_EQ(probe.FieldInfo(5).DefinedSize, 21);
    EXPECT_EQ(probe.FieldInfo(10).Type, FieldType::Memo);
    EXPECT_EQ(probe.FieldInfo(15).Type, FieldType::Boolean);

    // Rows appended and written in one batch get FollowUpId 1, 2, 3 in order.
    data::Recordset t = c.OpenTable("select * from FollowUps", {}, data::LockType::BatchOptimistic);
    for (int wo = 1; wo <= 3; ++wo) {
        t.AddNew();
        t["WorkorderNumber"] = wo * 10;
        t["VIN"] = std::string(21, wo == 2 ? ' ' : 'V');   // all 21 characters, filler included
        t["Descr"] = std::string(513, 'd');
        t["Selected"] = false;
        t["Status"] = 0;
        t.Update();
    }
    EXPECT_EQ(c.Execute("select count(*) from FollowUps")[0].Long(), 0);   // not yet written
    t.UpdateBatch();
    t.MoveFirst();
    EXPECT_EQ(t["FollowUpId"].Long(), 1);
    t.MoveLast();
    EXPECT_EQ(t["FollowUpId"].Long(), 3);
    data::Recordset back = c.Execute("select * from FollowUps order by FollowUpId");
    ASSERT_EQ(back.RecordCount(), 3);
    back.MoveNext();
    EXPECT_EQ(back["WorkorderNumber"].Long(), 20);
    EXPECT_EQ(back["VIN"].Text(), std::string(21, ' '));
    EXPECT_EQ(back["Descr"].Text().size(), 513u);
    EXPECT_FALSE(back["Selected"].Bool());
    EXPECT_EQ(ErrorOf([&] { t["VIN"] = std::string(22, 'x'); }), data::ErrMultipleStep);
}

TEST(Connection, ColumnProbesAddColumnsAndCaseOfNames) {
    TempDb db;
    Connection c;
    c.Open(db.path);
    c.Execute("CREATE TABLE EmpPRInfo (EmployeeNumber Integer, PrintSSN YesNo)");
    c.Execute("CREATE TABLE EmpPRHist (EmployeeNumber Integer, netpay Integer)");
    auto has = [&](const char* table, const char* column) {
        data::Recordset rs = c.Execute(std::string("Select * from ") + table + " where EmployeeNumber = 0");
        for (int i = 0; i < rs.FieldCount(); ++i)
            if (rs.FieldInfo(i).Name == column) return true;   // exact, case and all
        return false;
    };
    EXPECT_FALSE(has("EmpPRInfo", "PartsCommRate"));
    EXPECT_TRUE(has("EmpPRInfo", "PrintSSN"));
    c.Execute("ALTER TABLE EmpPRInfo ADD COLUMN PartsCommRate INTEGER");
    EXPECT_TRUE(has("EmpPRInfo", "PartsCommRate"));
    // A column of the same name in other capitals makes the ALTER fail, as with Jet.
    EXPECT_FALSE(has("EmpPRHist", "NetPay"));
    EXPECT_EQ(ErrorOf([&] { c.Execute("ALTER TABLE EmpPRHist ADD COLUMN NetPay INTEGER"); }), data::ErrDatabase);
    c.Execute("ALTER TABLE EmpPRHist ADD COLUMN FedWH INTEGER");
    auto cols = c.TableColumns("EmpPRInfo");
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_EQ(cols[1].Type, FieldType::Boolean);
    EXPECT_EQ(cols[2].Name, "PartsCommRate");
    EXPECT_EQ(cols[2].Type, FieldType::Integer);
    EXPECT_TRUE(c.TableColumns("Nothing").empty());
}

TEST(Connection, RepairCodesAndCustomersTables) {
    TempDb db;
    Connection c;
    c.Open(db.path);
    c.Execute("CREATE TABLE RepairCodes (RepairCodeId Counter,RepairCode Text(5),RepairCodeDesc Text(255),"
              "CONSTRAINT PK_RepairCodes PRIMARY KEY (RepairCodeId))");
    c.Execute("CREATE TABLE Customers (CustomerNumber Integer,EmailAddress Text(255),"
              "CONSTRAINT PK_Customers PRIMARY KEY (CustomerNumber))");
    c.Execute("insert into RepairCodes (RepairCode, RepairCodeDesc) values (?, ?)", {"BRK", "Brakes"});
    c.Execute("insert into RepairCodes (RepairCode, RepairCodeDesc) values (?, ?)", {"OIL", "Oil"});
    EXPECT_EQ(c.Execute("select max(RepairCodeId) from RepairCodes")[0].Long(), 2);

    // The customer store's way: filter the whole table, add when missing, update.
    data::Recordset rs = c.OpenTable("select * from Customers");
    rs.SetFilter("CustomerNumber=" + std::to_string(17));
    EXPECT_TRUE(rs.IsEOF());
    rs.AddNew();
    rs["CustomerNumber"] = 17;
    rs["EmailAddress"] = "pat@example.com";
    rs.Update();   // Optimistic: written now
    EXPECT_EQ(c.Execute("select EmailAddress from Customers where CustomerNumber = ?", {17})[0].Text(),
              "pat@example.com");
    rs["EmailAddress"] = "o'brien@example.com";
    rs.Update();
    EXPECT_EQ(c.Execute("select EmailAddress from Customers")[0].Text(), "o'brien@example.com");
    rs.Delete();
    EXPECT_EQ(c.Execute("select count(*) from Customers")[0].Long(), 0);
    // The primary key holds.
    c.Execute("insert into Customers values (1, 'a')");
    EXPECT_EQ(ErrorOf([&] { c.Execute("insert into Customers values (1, 'b')"); }), data::ErrDatabase);
}

// The scheduler's tables as its upgrade and commands use them.
void CreateSchedulerTables(Connection& c) {
    c.Execute("CREATE TABLE Estimates (EstimateNumber Integer, SchedDate DateTime, CustomerNumber Integer, "
              "VehicleLink Integer, Mechanic Integer, TotalPrice Double, Comments Text(255), Status Short, "
              "StartDate DateTime, StopDate DateTime, CreateDate DateTime)");
    c.Execute("CREATE TABLE Labors (EstimateNumber Integer, LaborNumber Integer, Description Text(255), "
              "LaborHours Integer, LaborRate Integer, LaborTotal Integer, Mechanic Integer)");
    c.Execute("CREATE TABLE Parts (EstimateNumber Integer, PartNumber Text(21), PartDesc Text(39), "
              "Quantity Integer, PartPrice Integer, PartTotal Integer)");
}

TEST(Connection, SchedulerUpgradeStatements) {
    TempDb db("XVSched.mdb");
    Connection c;
    c.Open(db.path);
    CreateSchedulerTables(c);
    c.Execute("insert into Labors values (1, 1, ?, 150, 9000, 13500, 0)", {std::string("Line one\tLine two")});
    c.Execute("insert into Parts values (1, 'F-1', 'Filter', 1, 500, 500)");

    for (const char* s : {"ALTER TABLE Estimates ADD COLUMN VehYear Text(5)", "ALTER TABLE Estimates ADD COLUMN VehMake Text(20)",
                          "ALTER TABLE Estimates ADD COLUMN VehModel Text(20)", "ALTER TABLE Estimates ADD COLUMN VehEng Text(12)"})
        c.Execute(s);
    data::Recordset est = c.Execute("Select * from Estimates where EstimateNumber = 0");
    EXPECT_GE(est.FieldIndex("VehYear"), 0);
    EXPECT_EQ(est.FieldInfo(est.FieldIndex("VehEng")).DefinedSize, 12);

    c.Execute("ALTER TABLE Parts ADD COLUMN PartCost INTEGER");
    c.Execute("ALTER TABLE Parts ADD COLUMN PartList INTEGER");
    long changed = 0;
    c.Execute("UPDATE Parts SET PartCost = 0, PartList = 0", {}, &changed);
    EXPECT_EQ(changed, 1);

    // Description becomes a memo; the table is rebuilt with its row.
    data::Recordset lab = c.Execute("Select * from Labors where EstimateNumber = 0");
    EXPECT_EQ(lab.FieldInfo(lab.FieldIndex("Description")).Type, FieldType::Text);
    c.Execute("ALTER TABLE Labors ALTER COLUMN Description Memo");
    lab = c.Execute("Select * from Labors where EstimateNumber = 0");
    EXPECT_EQ(lab.FieldInfo(lab.FieldIndex("Description")).Type, FieldType::Memo);
    EXPECT_EQ(lab.FieldInfo(0).Name, "EstimateNumber");
    data::Recordset rows = c.Execute("select * from Labors");
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows["Description"].Text(), "Line one\tLine two");
    EXPECT_EQ(rows["LaborTotal"].Long(), 13500);

    // Waste and Checklist as the upgrade creates them; RecId numbered inside its key.
    c.Execute("CREATE TABLE Waste (EstimateNumber Integer, WasteNumber Integer, VendorName Text(32), "
              "VendorInvoice Text(11), Cost Integer, Price Integer, Desc1 Text(65), Desc2 Text(65), Desc3 Text(65), "
              "Desc4 Text(65), Taxable Text(3), CONSTRAINT PrimaryKey PRIMARY KEY (EstimateNumber, WasteNumber))");
    c.Execute("CREATE TABLE Checklist (EstimateNumber Integer, RecId Counter, ChecklistData Text(255), "
              "CONSTRAINT PrimaryKey PRIMARY KEY (EstimateNumber, RecId))");
    data::Recordset chk = c.OpenTable("select * from Checklist", {}, data::LockType::BatchOptimistic);
    for (const char* item : {"Wipers", "Belts", "Hoses"}) {
        chk.AddNew();
        chk["EstimateNumber"] = 5;
        chk["ChecklistData"] = item;
    }
    chk.UpdateBatch();
    data::Recordset list = c.Execute("select * from Checklist where EstimateNumber = ? order by RecId", {5});
    std::string order;
    for (; !list.IsEOF(); list.MoveNext()) order += list["RecId"].Text() + list["ChecklistData"].Text() + " ";
    EXPECT_EQ(order, "1Wipers 2Belts 3Hoses ");
    c.Execute("insert into Waste (EstimateNumber, WasteNumber, Taxable) values (5, 1, 'Yes')");
    EXPECT_EQ(ErrorOf([&] { c.Execute("insert into Waste (EstimateNumber, WasteNumber) values (5, 1)"); }),
              data::ErrDatabase);
}

TEST(Connection, CloneEstimateDatesAndBooleans) {
    TempDb db("XVSched.mdb");
    Connection c;
    c.Open(db.path);
    CreateSchedulerTables(c);
    double day = data::SerialOfDate(2024, 6, 3);
    c.Execute("insert into Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Mechanic, TotalPrice, "
              "Comments, Status, CreateDate) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {1, Value::Date(day), 44, 1234, 3, 99.5, "Rattle", 0, Value::Date(day)});
    c.Execute("insert into Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Status, CreateDate) "
              "values (2, #06/10/2024#, 0, -1, 1, #06/10/2024#)");
    c.Execute("UPDATE Estimates AS n, Estimates AS o SET n.CustomerNumber = o.CustomerNumber, "
              "n.VehicleLink = o.VehicleLink, n.Mechanic = o.Mechanic, n.TotalPrice = o.TotalPrice, "
              "n.Comments = o.Comments WHERE o.EstimateNumber = ? AND n.EstimateNumber = ?",
              {1, 2});
    data::Recordset e = c.Execute("select * from Estimates where EstimateNumber = ?", {2});
    ASSERT_EQ(e.RecordCount(), 1);
    EXPECT_EQ(e["CustomerNumber"].Long(), 44);
    EXPECT_EQ(e["Comments"].Text(), "Rattle");
    EXPECT_EQ(e["TotalPrice"].Double(), 99.5);
    EXPECT_EQ(e["Status"].Long(), 1);   // not copied
    EXPECT_EQ(e.FieldInfo(e.FieldIndex("SchedDate")).Type, FieldType::Date);
    EXPECT_EQ(e["SchedDate"].Text(), "06/10/2024");
    // A date serial parameter finds the day; a day given as text does too.
    EXPECT_EQ(c.Execute("SELECT Estimates.* FROM Estimates WHERE (SchedDate = ?)", {static_cast<int>(day)}).RecordCount(), 1);
    EXPECT_EQ(c.Execute("select * from Estimates where CustomerNumber = ? order by SchedDate", {"44"}).RecordCount(), 2);
    EXPECT_EQ(c.Execute("select * from Estimates where SchedDate >= #6/5/2024#").RecordCount(), 1);
    EXPECT_EQ(data::TranslateJet("select * from t where a = True and b = 'True' and c = #12/31/1899#"),
              "select * from t where a = 1 and b = 'True' and c = 1");
    // Sums over no rows are empty.
    data::Recordset tot = c.Execute("SELECT SUM(LaborHours) AS TotalHours FROM Labors WHERE EstimateNumber = ?", {9});
    EXPECT_TRUE(tot["TotalHours"].IsNull());
}

TEST(Connection, FailedBatchLeavesEverythingPending) {
    TempDb db;
    Connection c;
    c.Open(db.path);
    c.Execute("CREATE TABLE Customers (CustomerNumber Integer,EmailAddress Text(255),"
              "CONSTRAINT PK_Customers PRIMARY KEY (CustomerNumber))");
    data::Recordset rs = c.OpenTable("Customers", {}, data::LockType::BatchOptimistic);
    rs.AddNew();
    rs["CustomerNumber"] = 1;
    rs.AddNew();
    rs["CustomerNumber"] = 1;   // the key twice: the batch fails as a whole
    EXPECT_EQ(ErrorOf([&] { rs.UpdateBatch(); }), data::ErrDatabase);
    EXPECT_EQ(rs.PendingCount(), 2);
    EXPECT_EQ(c.Execute("select count(*) from Customers")[0].Long(), 0);
    rs["CustomerNumber"] = 2;
    rs.UpdateBatch();
    EXPECT_EQ(rs.PendingCount(), 0);
    EXPECT_EQ(c.Execute("select count(*) from Customers")[0].Long(), 2);
}

// Another workstation changes the table between this copy's read and its write.
TEST(Connection, WriteBackFindsItsRowByKeyOrRaises) {
    TempDb db;
    Connection mine, theirs;
    mine.Open(db.path);
    theirs.Open(db.path);
    mine.Execute("CREATE TABLE Customers (CustomerNumber Integer,EmailAddress Text(255),"
                 "CONSTRAINT PK_Customers PRIMARY KEY (CustomerNumber))");
    mine.Execute("insert into Customers values (7, 'a@x'), (8, 'b@x')");
    data::Recordset rs = mine.OpenTable("select * from Customers order by CustomerNumber", {},
                                        data::LockType::Optimistic);
    // The rows come back in the other order, under each other's row ids.
    theirs.Execute("delete from Customers");
    theirs.Execute("insert into Customers values (8, 'b@x'), (7, 'a@x')");
    rs["EmailAddress"] = "new@x";
    rs.Update();
    EXPECT_EQ(mine.Execute("select EmailAddress from Customers where CustomerNumber = 7")[0].Text(), "new@x");
    EXPECT_EQ(mine.Execute("select EmailAddress from Customers where CustomerNumber = 8")[0].Text(), "b@x");

    theirs.Execute("delete from Customers where CustomerNumber = 7");
    rs["EmailAddress"] = "lost@x";
    EXPECT_EQ(ErrorOf([&] { rs.Update(); }), data::ErrRowNotFound);
    EXPECT_EQ(rs.PendingCount(), 1);
    EXPECT_EQ(mine.Execute("select count(*) from Customers")[0].Long(), 1);
    rs.CancelUpdate();

    rs.MoveLast();
    theirs.Execute("delete from Customers where CustomerNumber = 8");
    EXPECT_EQ(ErrorOf([&] { rs.Delete(); }), data::ErrRowNotFound);
}

// A table without a key: another workstation's VACUUM renumbers its row ids, but not the
// hidden key the table is given, and "select *" still shows the table's own fields.
TEST(Connection, AKeyLessTableGetsAHiddenKeyThatVacuumKeeps) {
    TempDb db;
    Connection mine, theirs;
    mine.Open(db.path);
    theirs.Open(db.path);
    mine.Execute("CREATE TABLE EmpPRHist (EmployeeNumber Integer,PayrollDate Text(10),NetPay Integer)");
    mine.Execute("CREATE INDEX ByEmployee ON EmpPRHist (EmployeeNumber)");
    for (int i = 1; i <= 4; ++i)
        mine.Execute("insert into EmpPRHist (EmployeeNumber, PayrollDate, NetPay) values (?, '01/01/2026', ?)",
                     {Value(i), Value(i * 100)});
    mine.Execute("delete from EmpPRHist where EmployeeNumber < 3");
    ASSERT_TRUE(mine.AddHiddenKey("EmpPRHist"));
    EXPECT_FALSE(theirs.AddHiddenKey("EmpPRHist"));   // done once, whoever comes second

    data::Recordset rs = mine.OpenTable("select * from EmpPRHist order by EmployeeNumber", {},
                                        data::LockType::Optimistic);
    ASSERT_EQ(rs.FieldCount(), 3);
    EXPECT_EQ(rs.FieldInfo(0).Name, "EmployeeNumber");
    EXPECT_EQ(mine.TableColumns("EmpPRHist").size(), 3u);
    EXPECT_EQ(mine.Execute("select rowid as Id from EmpPRHist order by rowid")[0].Long(), 3);   // ids kept

    theirs.Execute("VACUUM");
    rs["NetPay"] = 999;   // employee 3's row
    rs.Update();
    EXPECT_EQ(mine.Execute("select NetPay from EmpPRHist where EmployeeNumber = 3")[0].Long(), 999);
    EXPECT_EQ(mine.Execute("select NetPay from EmpPRHist where EmployeeNumber = 4")[0].Long(), 400);

    rs.AddNew();
    rs["EmployeeNumber"] = 5;
    rs.Update();
    EXPECT_EQ(mine.Execute("select count(*) from EmpPRHist")[0].Long(), 3);
    EXPECT_EQ(mine.Execute("select count(*) from sqlite_master where name = 'ByEmployee'")[0].Long(), 1);

    mine.Execute("CREATE TABLE Keyed (Id Integer, CONSTRAINT PK PRIMARY KEY (Id))");
    EXPECT_FALSE(mine.AddHiddenKey("Keyed"));
}

TEST(Connection, ARowReaderGivesTheValuesExecutesRecordsetHolds) {
    TempDb db;
    Connection c;
    c.Open(db.path);
    c.Execute("CREATE TABLE Mixed (HiddenKey INTEGER PRIMARY KEY,Number Integer,Day Date,Name Text(10),"
              "Paid YesNo,Amount Currency,Notes Memo,Rate Double)");
    c.Execute("insert into Mixed (Number, Day, Name, Paid, Amount, Notes, Rate) values (?, ?, ?, ?, ?, ?, ?)",
              {7, Value::Date(data::SerialOfDate(2026, 1, 2)), "01/02/2026", true, 12.5, "long text", 0.25});
    c.Execute("insert into Mixed (Number, Day, Name) values (8, '03/04/2026', 'x')");   // a date as text
    c.Execute("insert into Mixed (Number) values (9)");                                // Nulls
    c.Execute("insert into Mixed (Number, Name) values ('12', 34)");                   // converted by the columns
    const data::Recordset want = c.Execute("select * from Mixed");
    data::RowReader rows(c, "select * from Mixed");
    ASSERT_EQ(rows.FieldIndex("HiddenKey"), -1);   // left out, as Execute leaves it out
    for (int f = 0; f < want.FieldCount(); ++f) EXPECT_EQ(rows.FieldIndex(want.FieldInfo(f).Name), f);
    EXPECT_EQ(rows.FieldIndex("nAmE"), 2);
    long row = 0;
    while (rows.Next()) {
        ASSERT_LT(row, want.RecordCount());
        for (int f = 0; f < want.FieldCount(); ++f) {
            SCOPED_TRACE(std::to_string(row) + " " + want.FieldInfo(f).Name);
            const Value& w = want.ValueAt(row, f);
            EXPECT_TRUE(rows[f] == w) << rows[f].Text() << " beside " << w.Text();
        }
        ++row;
    }
    EXPECT_EQ(row, want.RecordCount());
    EXPECT_FALSE(rows.Next());

    data::RowReader some(c, "select Name from Mixed where Number > ? order by Number desc", {8});
    EXPECT_EQ(ErrorOf([&] { some[0]; }), data::ErrNoCurrentRecord);   // before the first Next
    ASSERT_TRUE(some.Next());
    EXPECT_EQ(some[0].Text(), "34");
    EXPECT_EQ(ErrorOf([&] { some[1]; }), data::ErrItemNotFound);
    ASSERT_TRUE(some.Next());
    EXPECT_TRUE(some[0].IsNull());
    EXPECT_FALSE(some.Next());
    EXPECT_EQ(ErrorOf([&] { some[0]; }), data::ErrNoCurrentRecord);

    data::RowReader none(c, "select * from Mixed where Number = 0");
    EXPECT_EQ(none.FieldIndex("Rate"), 6);
    EXPECT_FALSE(none.Next());

    EXPECT_EQ(ErrorOf([&] { data::RowReader bad(c, "select Nothing from Mixed"); }), data::ErrDatabase);
    EXPECT_EQ(ErrorOf([&] { data::RowReader change(c, "delete from Mixed"); }), data::ErrNotAllowed);
    EXPECT_EQ(c.Execute("select count(*) from Mixed")[0].Long(), 4);   // not run
    Connection closed;
    EXPECT_EQ(ErrorOf([&] { data::RowReader shut(closed, "select * from Mixed"); }), data::ErrObjectClosed);
}

// The plain reads give what the values give, or raise what they raise, for every kind a
// column may hold beside its declared type.
TEST(Connection, ARowReadersPlainReadsGiveWhatItsValuesGive) {
    TempDb db;
    Connection c;
    c.Open(db.path);
    c.Execute("CREATE TABLE Mixed (Number Integer,Day Date,Name Text(10),Paid YesNo,Amount Currency,Notes Memo,"
              "Rate Double,Big BigInt)");
    c.Execute("insert into Mixed values (?, ?, ?, ?, ?, ?, ?, ?)",
              {7, Value::Date(data::SerialOfDate(2026, 1, 2)), "01/02/2026", true, 12.5, "long text", 2.5, 5});
    c.Execute("insert into Mixed (Number, Day, Name, Notes) values (8, '03/04/2026', 'x', '12abc')");
    c.Execute("insert into Mixed (Number) values (9)");   // Nulls
    c.Execute("insert into Mixed (Number, Name, Notes, Rate, Big) values ('12', 34, '-40', 3.5, 3000000000)");
    c.Execute("insert into Mixed (Number, Notes, Big) values (-2147483648, x'3132', -2147483649)");
    const auto outcome = [](auto&& read) -> std::string {
        try {
            return read();
        } catch (const basic::RuntimeError& e) {
            return "error " + std::to_string(e.Number());
        }
    };
    data::RowReader rows(c, "select * from Mixed");
    int row = 0;
    while (rows.Next()) {
        for (int f = 0; f < 8; ++f) {
            SCOPED_TRACE(std::to_string(row) + " " + std::to_string(f));
            const bool null = rows[f].IsNull();
            EXPECT_EQ(outcome([&] {
                          int32_t v = -1;
                          return rows.LongAt(f, v) ? std::to_string(v) : "null";
                      }),
                      null ? "null" : outcome([&] { return std::to_string(rows[f].Long()); }));
            std::string text = "unset";
            EXPECT_EQ(rows.TextAt(f, text), !null);
            EXPECT_EQ(text, null ? "unset" : rows[f].Text());
        }
        ++row;
    }
    EXPECT_EQ(row, 5);
    EXPECT_EQ(ErrorOf([&] {
                  int32_t v;
                  rows.LongAt(0, v);
              }),
              data::ErrNoCurrentRecord);
}

TEST(Connection, TransactionsCommitAndRollBack) {
    TempDb db;
    Connection c;
    c.Open(db.path);
    c.Execute("create table T (A Integer)");
    c.BeginTrans();
    EXPECT_EQ(ErrorOf([&] { c.BeginTrans(); }), data::ErrNotAllowed);
    c.Execute("insert into T values (1)");
    c.RollbackTrans();
    c.BeginTrans();
    c.Execute("insert into T values (2)");
    c.CommitTrans();
    data::Recordset rs = c.Execute("select * from T");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["A"].Long(), 2);
}

// A Transaction writes whole or not at all: its scope's end rolls back what it did not
// commit (an error on its way out included) and lets the lock go; inside a transaction
// already open it leaves commit and rollback to that one.
TEST(Connection, TransactionGuardRollsBackUnlessCommittedAndJoinsAnOpenOne) {
    TempDb db;
    Connection c;
    c.Open(db.path);
    c.Execute("create table T (A Integer)");
    const auto values = [&] {
        std::string seen;
        data::Recordset rs = c.Execute("select A from T order by A");
        for (; !rs.IsEOF(); rs.MoveNext()) seen += std::to_string(rs["A"].Long());
        return seen;
    };
    {
        data::Transaction write(c);
        EXPECT_FALSE(write.Nested());
        EXPECT_TRUE(c.InTransaction());
        c.Execute("insert into T values (1)");
    }
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(values(), "");
    EXPECT_EQ(ErrorOf([&] {
                  data::Transaction write(c);
                  c.Execute("insert into T values (2)");
                  c.Execute("insert into Missing values (3)");
                  write.Commit();
              }),
              data::ErrDatabase);
    EXPECT_EQ(values(), "");
    // The lock went with the rollback: another connection writes at once.
    Connection other;
    other.Open(db.path);
    other.SetBusyTimeout(0);
    other.Execute("insert into T values (4)");
    {
        data::Transaction write(c);
        c.Execute("insert into T values (5)");
        write.Commit();
    }
    EXPECT_EQ(values(), "45");

    // Nested in BeginTrans: its commit leaves the outer one open, the outer rollback undoes it.
    c.BeginTrans();
    {
        data::Transaction inner(c);
        EXPECT_TRUE(inner.Nested());
        c.Execute("insert into T values (6)");
        inner.Commit();
    }
    EXPECT_TRUE(c.InTransaction());
    {
        data::Transaction inner(c);   // ends uncommitted: nothing of its own to undo
        c.Execute("insert into T values (7)");
    }
    EXPECT_TRUE(c.InTransaction());
    c.RollbackTrans();
    EXPECT_EQ(values(), "45");

    // Nested in another guard, and the table rebuild of ALTER COLUMN inside one: the outer
    // one decides for both.
    const std::string declared = c.TableColumns("T")[0].DeclaredType;
    {
        data::Transaction outer(c);
        {
            data::Transaction inner(c);
            c.Execute("insert into T values (8)");
            inner.Commit();
        }
        c.Execute("alter table T alter column A Text(10)");
        EXPECT_TRUE(c.InTransaction());
    }
    EXPECT_EQ(values(), "45");
    EXPECT_EQ(c.TableColumns("T")[0].DeclaredType, declared);
}

// A statement with parameters is prepared once and run again: each run sees the rows and
// the columns as they are then, holds no lock between runs, and a failing run leaves it
// good for the next.
TEST(Connection, StatementsRunAgainSeeTheTableAsItIsThen) {
    TempDb db;
    Connection c;
    c.Open(db.path);
    c.Execute("create table T (A Integer, B Text(10))");
    const char* const byA = "select * from T where A >= ? order by A";
    for (int round = 1; round <= 3; ++round) {
        c.Execute("insert into T (A, B) values (?, ?)", {Value(round), Value("b" + std::to_string(round))});
        data::Recordset rs = c.Execute(byA, {Value(1)});
        ASSERT_EQ(rs.RecordCount(), round);
        rs.MoveLast();
        EXPECT_EQ(rs["B"].Text(), "b" + std::to_string(round));
    }
    // Another connection writes between two runs: no lock of the kept statement is in its way.
    Connection other;
    other.Open(db.path);
    other.Execute("delete from T where A = ?", {Value(2)});
    EXPECT_EQ(c.Execute(byA, {Value(0)}).RecordCount(), 2);
    // A column added since the statement was made shows in its next run.
    c.Execute("alter table T add column C Integer");
    other.Execute("update T set C = ? where A = ?", {Value(7), Value(3)});
    data::Recordset rs = c.Execute(byA, {Value(3)});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["C"].Long(), 7);
    // A column another connection adds, too, and the rows are read into the right columns.
    other.Execute("alter table T add column D Integer");
    other.Execute("update T set D = ? where A = ?", {Value(9), Value(3)});
    rs = c.Execute(byA, {Value(3)});
    ASSERT_EQ(rs.FieldCount(), 4);
    EXPECT_EQ(rs["C"].Long(), 7);
    EXPECT_EQ(rs["D"].Long(), 9);
    // Too few values: refused, and the statement runs again with them.
    EXPECT_EQ(ErrorOf([&] { c.Execute(byA); }), data::ErrDatabase);
    EXPECT_EQ(c.Execute(byA, {Value(1)}).RecordCount(), 2);
    // The file can go once the connection is closed, kept statements and all.
    c.Close();
    other.Close();
    EXPECT_TRUE(std::filesystem::remove(db.path));
}

// A write-back runs the same few statements row after row and batch after batch: each row
// written is the row it names, read back as it is stored, also after another connection
// changed the table's layout between two batches.
TEST(Connection, WriteBackStatementsRunAgainOnEachRowAndTheTableAsItIsThen) {
    TempDb db;
    Connection mine, theirs;
    mine.Open(db.path);
    theirs.Open(db.path);
    mine.Execute("CREATE TABLE T (Id Counter, Name Text(10), Qty Integer, CONSTRAINT PrimaryKey PRIMARY KEY (Id))");
    data::Recordset rs = mine.OpenTable("select * from T", {}, data::LockType::BatchOptimistic);
    for (int n = 1; n <= 6; ++n) {
        rs.AddNew();
        rs["Name"] = "n" + std::to_string(n);
        if (n % 2) rs["Qty"] = n;   // two shapes of insert, alternately
        rs.Update();
    }
    rs.UpdateBatch();
    // Each new row took its own number back.
    int expectedId = 1;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) EXPECT_EQ(rs["Id"].Long(), expectedId++);

    auto stored = [&](int id) {
        data::Recordset row = mine.Execute("select * from T where Id = ?", {Value(id)});
        return row["Name"].Text() + "/" + (row["Qty"].IsNull() ? std::string("null") : std::to_string(row["Qty"].Long()));
    };
    // Updates of one field and of two, alternately, each to its own row.
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const int id = rs["Id"].Long();
        rs["Qty"] = 100 + id;
        if (id % 2 == 0) rs["Name"] = "m" + std::to_string(id);
        rs.Update();
    }
    rs.UpdateBatch();
    for (int id = 1; id <= 6; ++id)
        EXPECT_EQ(stored(id), (id % 2 ? "n" : "m") + std::to_string(id) + "/" + std::to_string(100 + id)) << id;

    // Another station adds a column with a default, then rebuilds the table around a new
    // type of a column: the next batch still writes its rows, and reads them back whole.
    const char* const fromId = "select * from T where Id >= ?";
    EXPECT_EQ(mine.OpenTable(fromId, {Value(5)}).FieldCount(), 3);
    theirs.Execute("ALTER TABLE T ADD COLUMN Bin Integer DEFAULT 7");
    data::Recordset again = mine.OpenTable(fromId, {Value(5)});
    ASSERT_EQ(again.FieldCount(), 4);
    EXPECT_EQ(again.RecordCount(), 2);
    EXPECT_EQ(again["Bin"].Long(), 7);
    rs.MoveFirst();
    rs["Qty"] = 1;
    rs.Update();
    rs.UpdateBatch();
    EXPECT_EQ(stored(1), "n1/1");
    theirs.Execute("ALTER TABLE T ALTER COLUMN Name Memo");
    rs.MoveLast();
    rs["Name"] = "last";
    rs.Update();
    rs.AddNew();
    rs["Name"] = "new";
    rs.Update();
    rs.UpdateBatch();
    EXPECT_EQ(stored(6), "last/106");
    EXPECT_EQ(rs["Id"].Long(), 7);
    EXPECT_EQ(stored(7), "new/null");
    EXPECT_EQ(mine.Execute("select Bin from T where Id = 7")[0].Long(), 7);
    rs.MoveFirst();
    rs.Delete();
    rs.UpdateBatch();
    EXPECT_EQ(mine.Execute("select count(*) from T")[0].Long(), 6);
    EXPECT_EQ(mine.Execute("select count(*) from T where Id = 1")[0].Long(), 0);

    // A table without a key names its rows by row id: a row another station deleted is not
    // written, nor taken for another.
    mine.Execute("CREATE TABLE Loose (A Integer, B Text(10))");
    mine.Execute("insert into Loose values (1, 'a'), (2, 'b')");
    data::Recordset loose = mine.OpenTable("select * from Loose order by A", {}, data::LockType::Optimistic);
    loose["B"] = "one";
    loose.Update();
    loose.MoveNext();
    theirs.Execute("delete from Loose where A = 2");
    loose["B"] = "two";
    EXPECT_EQ(ErrorOf([&] { loose.Update(); }), data::ErrRowNotFound);
    EXPECT_EQ(mine.Execute("select group_concat(B) from Loose")[0].Text(), "one");
}

TEST(Connection, TwoProcessesWriteWithoutALostRow) {
    TempDb db;
    {
        Connection c;
        c.Open(db.path);
        c.Execute("CREATE TABLE RepairCodes (RepairCodeId Counter,RepairCode Text(5),RepairCodeDesc Text(255),"
                  "CONSTRAINT PK_RepairCodes PRIMARY KEY (RepairCodeId))");
        c.Execute("CREATE TABLE Tally (Id Integer, N Integer)");
        c.Execute("insert into Tally values (1, 0)");
    }
    const int kRows = 60;
    pid_t kids[2];
    for (int k = 0; k < 2; ++k) {
        kids[k] = fork();
        if (kids[k] == 0) {
            int rc = 0;
            try {
                Connection c;
                c.Open(db.path);
                for (int i = 0; i < kRows; ++i) {
                    c.Execute("insert into RepairCodes (RepairCode, RepairCodeDesc) values (?, ?)",
                              {k == 0 ? "A" : "B", std::to_string(i)});
                    // A read-modify-write through an updatable table, one row at a time.
                    c.BeginTrans();
                    data::Recordset t = c.OpenTable("select * from Tally where Id = ?", {1});
                    t["N"] = t["N"].Long() + 1;
                    t.Update();
                    c.CommitTrans();
                }
            } catch (...) {
                rc = 1;
            }
            _exit(rc);
        }
    }
    for (pid_t kid : kids) {
        int status = 0;
        waitpid(kid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Connection c;
    c.Open(db.path);
    EXPECT_EQ(c.Execute("select count(*) from RepairCodes")[0].Long(), 2 * kRows);
    EXPECT_EQ(c.Execute("select count(distinct RepairCodeId) from RepairCodes")[0].Long(), 2 * kRows);
    EXPECT_EQ(c.Execute("select max(RepairCodeId) from RepairCodes")[0].Long(), 2 * kRows);
    EXPECT_EQ(c.Execute("select N from Tally")[0].Long(), 2 * kRows);
}

TEST(DataEnvironment, NamedCommandsAndFreeStatements) {
    TempDb db;
    data::DataEnvironment de2;
    de2.SetDatabase(db.path);
    de2.AddCommand("SelectQuery", "select 1");
    de2.AddCommand("UpdateQuery", "select 1");
    de2.AddTableCommand("Customers", "Customers");
    de2.AddCommand("ByNumber", "select * from Customers where CustomerNumber = ?");

    de2.SetCommandText("UpdateQuery", "CREATE TABLE Customers (CustomerNumber Integer,EmailAddress Text(255),"
                                      "CONSTRAINT PK_Customers PRIMARY KEY (CustomerNumber))");
    EXPECT_FALSE(de2.Run("UpdateQuery").IsOpen());
    data::Recordset& rs = de2.Run("customers");
    rs.AddNew();
    rs["CustomerNumber"] = 9;
    rs["EmailAddress"] = "x@y";
    rs.Update();
    rs.Close();
    data::Recordset& one = de2.Run("ByNumber", {9});
    EXPECT_EQ(one["EmailAddress"].Text(), "x@y");
    EXPECT_EQ(&one, &de2.ResultSet("ByNumber"));
    de2.Run("ByNumber", {10});   // running again replaces the open result set
    EXPECT_TRUE(de2.ResultSet("ByNumber").IsEOF());
    EXPECT_EQ(ErrorOf([&] { de2.Run("Nope"); }), data::ErrItemNotFound);
    de2.SetCommandText("SelectQuery", "Select * from FollowUps where FollowUpId = 0");
    EXPECT_EQ(ErrorOf([&] { de2.Run("SelectQuery"); }), data::ErrDatabase);
}

} // namespace
