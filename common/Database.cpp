// common/Database.cpp -- Quorlix.mdb: connection, named commands, schema upgrade and the
// one-time copy of the follow-up file.
#include "common/Database.h"

#include <cstdio>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "platform/basic/UndoOnError.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseCheck.h"
#include "platform/data/JetConversion.h"
#include "platform/ui/Application.h"
#include "platform/files/Files.h"
#include "common/DataFiles.h"
#include "common/Globals.h"
#include "common/frmConverting.h"
#include "common/ProcessLog.h"

namespace common {

bool DbPresent = false;

namespace {

std::unique_ptr<data::DataEnvironment> De2;

// Runs `sql` through the free-statement command `command`, closing its last result first.
// A statement that fails is skipped: false, nothing raised.
bool RunQuietly(const char* command, const std::string& sql) {
    try {
        data::DataEnvironment& de = de2();
        data::Recordset& rs = de.ResultSet(command);
        if (rs.IsOpen()) rs.Close();
        de.SetCommandText(command, sql);
        de.Run(command);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CloseQuietly(const char* command) {
    try {
        data::Recordset& rs = de2().ResultSet(command);
        if (rs.IsOpen()) rs.Close();
    } catch (const std::exception&) {
        // Nothing open to close, or the close failed: the next query opens its own.
    }
}

// A table counts as missing when selecting from it fails.
bool TableMissing(const std::string& probe) {
    bool missing = !RunQuietly("SelectQuery", probe);
    CloseQuietly("SelectQuery");
    return missing;
}

// The column names of a probe's result, as the schema spells them; empty when it failed.
std::vector<std::string> ProbeColumns(const std::string& probe) {
    std::vector<std::string> names;
    if (RunQuietly("SelectQuery", probe)) {
        try {
            data::Recordset& rs = de2().ResultSet("SelectQuery");
            for (int i = 0; i < rs.FieldCount(); ++i) names.push_back(rs.FieldInfo(i).Name);
        } catch (const std::exception&) {
            // The probe gave no result to read: no columns, as for a failed probe.
        }
    }
    CloseQuietly("SelectQuery");
    return names;
}

bool HasColumn(const std::vector<std::string>& names, std::string_view name) {
    for (const std::string& n : names)
        if (n == name) return true; // letter case matters, as the upgrade has always tested
    return false;
}

void Update(const std::string& sql) {
    RunQuietly("UpdateQuery", sql);
    CloseQuietly("UpdateQuery");
}

} // namespace

data::DataEnvironment& de2() {
    if (!De2) {
        De2 = std::make_unique<data::DataEnvironment>();
        De2->AddCommand("SelectQuery", "");
        De2->AddCommand("UpdateQuery", "");
        De2->AddTableCommand("EmpPRInfo", "EmpPRInfo");
        De2->AddTableCommand("EmpPRHist", "EmpPRHist");
        De2->AddTableCommand("FollowUps", "FollowUps", data::LockType::BatchOptimistic);
        De2->AddTableCommand("Customers", "Customers");
    }
    return *De2;
}

void OpenDatabase() {
    DbPresent = OptionalDataFileExists("Quorlix.mdb");
    if (!DbPresent) return;
    std::string path = files::FindFile(DataDir + "Quorlix.mdb");
    if (path.empty()) path = DataDir + "Quorlix.mdb";
    de2().SetDatabase(path);
    if (!OpenConvertingJet()) return;
    UpgradeDatabase();
}

bool OpenConvertingJet() {
    try {
        ConversionNotice notice;
        if (de2().OpenConvertingJet() == data::DatabaseOpened::Converted)
            WriteLog("Quorlix.mdb converted from Jet; the original is kept beside it.", LogFileNum);
    } catch (const basic::RuntimeError& e) {
        if (e.Number() == data::ErrDamagedDatabase) {
            DbPresent = false;
            WriteLog("Quorlix.mdb refused: " + e.Description(), LogFileNum);
            ui::MsgBox("The database " + e.Description() +
                           "\r\n\r\nIt is left unchanged. The program starts without it: e-mail addresses, "
                           "payroll, follow-ups and repair codes are not available.",
                       ui::vbExclamation, "Database");
            return false;
        }
        // Any other failure to open stays as it always was: each database extra fails
        // quietly on its own.
        if (e.Number() != data::ErrJetConversion) return true;
        DbPresent = false;
        WriteLog("Quorlix.mdb could not be converted: " + e.Description(), LogFileNum);
        ui::MsgBox("The database Quorlix.mdb (from the Windows program) could not be converted: " +
                       e.Description() +
                       "\r\n\r\nIt is left unchanged. The program starts without it: e-mail addresses, "
                       "payroll, follow-ups and repair codes are not available.",
                   ui::vbExclamation, "Database conversion");
        return false;
    }
    return true;
}

void EnsureCustomersTable() {
    if (TableMissing("Select * from Customers where CustomerNumber = 0"))
        Update(std::string("CREATE TABLE Customers (") + "CustomerNumber Integer," +
               "EmailAddress Text(255)," + "CONSTRAINT PK_Customers PRIMARY KEY (CustomerNumber)" +
               ")");
}

void UpgradeDatabase() {
    if (TableMissing("Select * from FollowUps where FollowUpId = 0")) {
        // The table and its copy of ZRFOLLOW.DAT are made in one transaction: a copy that
        // fails (the file held by another workstation starting up) takes the table with it,
        // so the next start-up copies again; a second workstation starting together waits
        // for the first and then finds the table made.
        bool inTransaction = false;
        try {
            de2().Conn().BeginTrans();
            inTransaction = true;
        } catch (const std::exception&) {
            // Not begun (the file held by another workstation): the table is not made this time.
        }
        bool created = inTransaction && RunQuietly("UpdateQuery",
                                  std::string("CREATE TABLE FollowUps (") + "FollowUpId Counter," +
                                      "WorkorderNumber Integer," + "DateDueBack Integer," +
                                      "MileageDueBack Integer," + "CustomerNumber Integer," +
                                      "VIN Text(21)," + "Lic Text(11)," + "DateGenerated Integer," +
                                      "DateLastReminded Integer," + "Cnt Integer," + "Descr Memo," +
                                      "MechanicNumber Integer," + "Hours Integer," +
                                      "ShopRate Integer," + "ExtendedLabor Integer," +
                                      "Selected YesNo," + "Status Integer," +
                                      "CONSTRAINT PrimaryKey PRIMARY KEY (FollowUpId)" + ")");
        CloseQuietly("UpdateQuery");
        // Only the start-up whose CREATE made the table copies into it: two workstations
        // starting together on an old database would otherwise both copy the file.
        const bool copied = created && ConvertFollowUps();
        try {
            if (copied)
                de2().Conn().CommitTrans();
            else if (inTransaction)
                de2().Conn().RollbackTrans();
        } catch (const std::exception&) {
            // Silent, as every step of the upgrade: the next start-up tries again.
        }
    }

    const std::vector<std::string> info = ProbeColumns("Select * from EmpPRInfo where EmployeeNumber = 0");
    if (!HasColumn(info, "PartsCommRate")) Update("ALTER TABLE EmpPRInfo ADD COLUMN PartsCommRate INTEGER");
    if (!HasColumn(info, "PrintSSN")) Update("ALTER TABLE EmpPRInfo ADD COLUMN PrintSSN YesNo");

    // NetPay stands for all four columns.
    const std::vector<std::string> hist = ProbeColumns("Select * from EmpPRHist where EmployeeNumber = 0");
    if (!HasColumn(hist, "NetPay")) {
        Update("ALTER TABLE EmpPRHist ADD COLUMN NetPay INTEGER");
        Update("ALTER TABLE EmpPRHist ADD COLUMN FedWH INTEGER");
        Update("ALTER TABLE EmpPRHist ADD COLUMN StateWH INTEGER");
        Update("ALTER TABLE EmpPRHist ADD COLUMN LocalWH INTEGER");
    }


    if (TableMissing("Select * from RepairCodes where RepairCodeId = 0"))
        Update(std::string("CREATE TABLE RepairCodes (") + "RepairCodeId Counter," +
               "RepairCode Text(5)," + "RepairCodeDesc Text(255)," +
               "CONSTRAINT PK_RepairCodes PRIMARY KEY (RepairCodeId)" + ")");

    EnsureCustomersTable();
    // The two payroll tables have no key: their rows are found again by one of their own,
    // not by a row id that VACUUM renumbers.
    for (const char* table : {"EmpPRInfo", "EmpPRHist"}) {
        try {
            de2().Conn().AddHiddenKey(table);
        } catch (const std::exception&) {
            // Silent, as every step of the upgrade: the next start-up tries again.
        }
    }
}

bool ConvertFollowUps() {
    int fileNum = -1;
    bool copied = false;
    try {
        files::Open(DataDir + "ZRFOLLOW.DAT", files::Mode::Binary, files::Access::ReadWrite,
                    files::Lock::ReadWrite, fileNum);
        data::Recordset& rs = de2().ResultSet("FollowUps");
        if (!rs.IsOpen()) de2().Run("FollowUps");

        const int64_t length = files::LOF(fileNum);
        std::string rec(FollowUpRecSize, '\0');
        for (int64_t off = 0; off < length; off += FollowUpRecSize) {
            files::GetAt(fileNum, off, rec);
            if (basic::GetU8(rec, 0) == 0) continue; // a free slot
            rs.AddNew();
            rs["WorkorderNumber"] = basic::GetI32(rec, 43);
            rs["DateDueBack"] = basic::GetI32(rec, 47);
            rs["MileageDueBack"] = basic::GetI32(rec, 51);
            rs["CustomerNumber"] = basic::GetI32(rec, 1);
            rs["VIN"] = basic::GetRaw(rec, 5, 21);      // filler and all
            rs["Lic"] = basic::GetRaw(rec, 26, 11);
            rs["DateGenerated"] = basic::GetI32(rec, 37);
            rs["DateLastReminded"] = basic::GetI32(rec, 55);
            rs["Cnt"] = basic::GetI16(rec, 41);
            rs["Descr"] = basic::GetRaw(rec, 59, 513);
            rs["MechanicNumber"] = basic::GetI32(rec, 572);
            rs["Hours"] = basic::GetI32(rec, 576);
            rs["ShopRate"] = basic::GetI32(rec, 580);
            rs["ExtendedLabor"] = basic::GetI32(rec, 584);
            rs["Selected"] = false;
            rs["Status"] = 0;
            rs.Update();
        }
        rs.UpdateBatch();
        copied = true;
    } catch (const std::exception&) {
        // Silent: start-up goes on, and the caller takes the table away again.
    }
    CloseQuietly("FollowUps");
    CloseFile(fileNum);
    return copied;
}

namespace {

// What an earlier run of the initialiser, cut off, may have left at `path`: a whole database
// (every table of `tables`), one holding no data yet (an empty file, or SQLite without
// rows), or anything else, which may be a shop's (rows, damage, a Jet file) and is kept.
enum class LeftBehind { Whole, NoData, Kept };

LeftBehind WhatIsLeft(const std::string& path, std::initializer_list<const char*> tables) {
    if (files::FileLen(path) == 0) return LeftBehind::NoData;
    if (!data::LooksLikeSQLite(path) || !data::DamageOnDisk(path).empty()) return LeftBehind::Kept;
    try {
        data::Connection db;
        db.Open(path);   // rolls back what a cut transaction left in its journal
        if (!data::DamageInside(db).empty()) return LeftBehind::Kept;
        bool whole = true;
        for (const char* table : tables) whole = whole && db.TableExists(table);
        if (whole) return LeftBehind::Whole;
        std::vector<std::string> names;
        for (data::Recordset rs = db.Execute("select name from sqlite_master where type = 'table'"); !rs.IsEOF();
             rs.MoveNext())
            names.push_back(rs["name"].Text());
        for (const std::string& name : names)
            if (db.Execute("select count(*) from \"" + name + "\"").Fields(0).Long() != 0) return LeftBehind::Kept;
        return LeftBehind::NoData;
    } catch (const basic::RuntimeError&) {
        return LeftBehind::Kept;
    }
}

// A new shop's database at `path`, made by `make` under another name and put in place whole,
// so that a run cut off at any write leaves no database there or a whole one; the next run
// makes it again over what holds no data yet, and leaves anything else.
void MakeDatabaseWhole(const std::string& path, std::initializer_list<const char*> tables,
                       void (*make)(data::Connection& db)) {
    const std::string found = files::FindFile(path);
    if (!found.empty() && WhatIsLeft(found, tables) != LeftBehind::NoData) return;
    const std::string target = found.empty() ? path : found;
    const std::string made = target + ".new";
    const auto removeMade = [&] {
        std::remove(made.c_str());
        std::remove((made + "-journal").c_str());
    };
    removeMade();   // a run cut off while it made it
    {
        basic::UndoOnError dropMade(removeMade);
        data::Connection db;
        db.Open(made, true);
        db.BeginTrans();
        make(db);
        db.CommitTrans();
        db.Close();
        files::FlushFile(made);
        if (std::rename(made.c_str(), target.c_str()) != 0)
            basic::Raise(basic::ErrPathFileAccess, "cannot rename " + made + " to " + target);
    }
    files::ForceFolderOf(target);
}

void MakeDeliveredTables(data::Connection& db) {
    // Each with the hidden key the upgrade gives an older database's tables.
    db.Execute("CREATE TABLE EmpPRInfo (HiddenKey INTEGER PRIMARY KEY,EmployeeNumber Integer,"
               "AdditionalFederal Integer,AdditionalState Integer,AdditionalLocal Integer)");
    db.Execute("CREATE TABLE EmpPRHist (HiddenKey INTEGER PRIMARY KEY,EmployeeNumber Integer,"
               "PayrollDate Text(10),AdditionalFederal Integer,AdditionalState Integer,"
               "AdditionalLocal Integer)");
}

} // namespace

void CreateDeliveredDatabase(const std::string& path) {
    MakeDatabaseWhole(path, {"EmpPRInfo", "EmpPRHist"}, MakeDeliveredTables);
}

const char* const SchedWasteTableSql =
    "CREATE TABLE Waste (EstimateNumber Integer, WasteNumber Integer, VendorName Text(32), "
    "VendorInvoice Text(11), Cost Integer, Price Integer, Desc1 Text(65), Desc2 Text(65), "
    "Desc3 Text(65), Desc4 Text(65), Taxable Text(3), "
    "CONSTRAINT PrimaryKey PRIMARY KEY (EstimateNumber, WasteNumber))";
const char* const SchedChecklistTableSql =
    "CREATE TABLE Checklist (EstimateNumber Integer, RecId Counter, ChecklistData Text(255), "
    "CONSTRAINT PrimaryKey PRIMARY KEY (EstimateNumber, RecId))";
const char* const SchedConversionsTableSql =
    "CREATE TABLE Conversions (EstimateNumber Integer, WorkorderNumber Integer, "
    "CONSTRAINT PrimaryKey PRIMARY KEY (EstimateNumber))";

namespace {

void MakeSchedulerTables(data::Connection& db) {
    for (const char* sql : {
             "CREATE TABLE Estimates (EstimateNumber Integer, SchedDate Date, CustomerNumber Integer, "
             "VehicleLink Integer, Mechanic Integer, TotalPrice Double, Comments Text(255), Status Short, "
             "StartDate Date, StopDate Date, CreateDate Date, VehYear Text(5), VehMake Text(20), "
             "VehModel Text(20), VehVIN Text(20), VehLic Text(10), VehDate Text(10), VehMileage Text(7), "
             "VehEng Text(12), VehTrans Text(12), CONSTRAINT PrimaryKey PRIMARY KEY (EstimateNumber))",
             "CREATE INDEX EstimatesSchedDate ON Estimates (SchedDate)",
             "CREATE INDEX EstimatesCustomerNumber ON Estimates (CustomerNumber)",
             "CREATE TABLE Labors (EstimateNumber Integer, LaborNumber Integer, Description Memo, "
             "LaborHours Integer, LaborRate Integer, LaborTotal Integer, Mechanic Integer, "
             "CONSTRAINT PrimaryKey PRIMARY KEY (EstimateNumber, LaborNumber))",
             "CREATE TABLE Parts (EstimateNumber Integer, PartNumber Text(21), PartDesc Text(50), "
             "Quantity Integer, PartPrice Integer, PartTotal Integer, PartCost Integer, PartList Integer, "
             "CONSTRAINT PrimaryKey PRIMARY KEY (EstimateNumber, PartNumber))",
             "CREATE TABLE Notes (EstimateNumber Integer, NoteNumber Integer, Desc1 Text(255), "
             "Desc2 Text(255), Desc3 Text(255), Desc4 Text(255), Desc5 Text(255), Desc6 Text(255), "
             "Desc7 Text(255), Desc8 Text(255), "
             "CONSTRAINT PrimaryKey PRIMARY KEY (EstimateNumber, NoteNumber))",
             "CREATE TABLE Sublets (EstimateNumber Integer, SubletNumber Integer, VendorName Text(32), "
             "VendorInvoice Text(11), Cost Integer, Price Integer, Desc1 Text(65), Desc2 Text(65), "
             "Desc3 Text(65), Desc4 Text(65), Taxable Text(3), "
             "CONSTRAINT PrimaryKey PRIMARY KEY (EstimateNumber, SubletNumber))",
             SchedWasteTableSql,
             SchedChecklistTableSql,
             SchedConversionsTableSql,
             "CREATE TABLE StandardHours (RecNum Integer, SunHours Integer, MonHours Integer, "
             "TueHours Integer, WedHours Integer, ThuHours Integer, FriHours Integer, SatHours Integer, "
             "FudgeFactor Integer, CONSTRAINT PrimaryKey PRIMARY KEY (RecNum))",
             // A shop of one eight-hour bay on weekdays until it sets its own capacity.
             "INSERT INTO StandardHours (RecNum, SunHours, MonHours, TueHours, WedHours, ThuHours, "
             "FriHours, SatHours, FudgeFactor) VALUES (1, 0, 8, 8, 8, 8, 8, 0, 0)",
             "CREATE TABLE SpecialDays (SpecialDate Date, SpecialHours Integer, SpecialDesc Text(50), "
             "CONSTRAINT PrimaryKey PRIMARY KEY (SpecialDate))",
         })
        db.Execute(sql);
}

} // namespace

void CreateSchedulerDatabase(const std::string& path) {
    MakeDatabaseWhole(path,
                      {"Estimates", "Labors", "Parts", "Notes", "Sublets", "Waste", "Checklist", "Conversions",
                       "StandardHours", "SpecialDays"},
                      MakeSchedulerTables);
}

void ResetDatabase() {
    if (De2) De2->Close();
    De2.reset();
    DbPresent = false;
}

} // namespace common
