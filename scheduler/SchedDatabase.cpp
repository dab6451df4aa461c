// scheduler/SchedDatabase.cpp -- the command set of XVSched.mdb and its upgrade.
#include "scheduler/SchedDatabase.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/DatabaseCheck.h"
#include "platform/files/Files.h"
#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/frmConverting.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"

namespace scheduler {

namespace {

std::unique_ptr<data::DataEnvironment> De;

struct CommandText {
    const char* name;
    const char* statement;
};

// Read-only commands, as the scheduler's windows run them.
constexpr CommandText ReadCommands[] = {
    {"GetEstimatesByDate", "SELECT Estimates.* FROM Estimates WHERE (SchedDate = ?)"},
    {"EstimateByNumber", "select * from Estimates where EstimateNumber = ?"},
    {"EstimatesByCustomer", "select * from Estimates where CustomerNumber = ? order by SchedDate"},
    {"SetCustomer", "update Estimates set CustomerNumber = ? where EstimateNumber = ?"},
    {"SetVehicleNew",
     "update Estimates set VehicleLink = ?, VehYear = ?, VehMake = ?, VehModel = ?, VehVIN = ?, "
     "VehLic = ?, VehDate = ?, VehMileage = ?, VehEng = ?, VehTrans = ? where EstimateNumber = ?"},
    {"SetComments", "update Estimates set Comments = ? where EstimateNumber = ?"},
    {"SetStatus", "update Estimates set Status = ? where EstimateNumber = ?"},
    // A copy keeps the vehicle's engine and transmission too.
    {"CloneEstimate",
     "UPDATE Estimates AS n, Estimates AS o SET n.CustomerNumber = o.CustomerNumber, "
     "n.VehicleLink = o.VehicleLink, n.Mechanic = o.Mechanic, n.TotalPrice = o.TotalPrice, "
     "n.Comments = o.Comments, n.VehYear = o.VehYear, n.VehMake = o.VehMake, n.VehModel = o.VehModel, "
     "n.VehVIN = o.VehVIN, n.VehLic = o.VehLic, n.VehDate = o.VehDate, n.VehMileage = o.VehMileage, "
     "n.VehEng = o.VehEng, n.VehTrans = o.VehTrans "
     "WHERE o.EstimateNumber = ? AND n.EstimateNumber = ?"},
    {"LaborForEstimate", "select * from Labors where EstimateNumber = ? order by LaborNumber"},
    {"AddLabor",
     "insert into Labors (EstimateNumber, LaborNumber, Description, LaborHours, LaborRate, LaborTotal, "
     "Mechanic) values (?, ?, ?, ?, ?, ?, ?)"},
    {"DeleteLabor", "delete from Labors where EstimateNumber = ? and LaborNumber = ?"},
    {"CloneLabors",
     "INSERT INTO Labors (EstimateNumber, LaborNumber, Description, LaborHours, LaborRate, LaborTotal, "
     "Mechanic) SELECT ?, Labors.LaborNumber, Labors.Description, Labors.LaborHours, Labors.LaborRate, "
     "Labors.LaborTotal, Labors.Mechanic FROM Labors where Labors.EstimateNumber = ?"},
    // One estimate's totals; the week view sums a whole week's in one statement of its own.
    {"TotalsForEstimate",
     "SELECT SUM(LaborHours) AS TotalHours, SUM(LaborTotal) AS TotalLabor FROM Labors WHERE "
     "EstimateNumber = ?"},
    {"TechHours",
     "SELECT Labors.Mechanic, Estimates.SchedDate, Sum(Labors.LaborHours) AS SumHours FROM Labors "
     "INNER JOIN Estimates ON Labors.EstimateNumber = Estimates.EstimateNumber where "
     "(Estimates.Status <> 6 and Estimates.Status <> 7 and Estimates.Status <> 9) GROUP BY "
     "Labors.Mechanic, Estimates.SchedDate;"},
    {"DeletePart", "delete from Parts where EstimateNumber = ? and PartNumber = ?"},
    // A copy keeps the part lines' cost and list prices too.
    {"CloneParts",
     "INSERT INTO Parts (EstimateNumber, PartNumber, PartDesc, Quantity, PartPrice, PartTotal, PartCost, "
     "PartList) SELECT ?, Parts.PartNumber, Parts.PartDesc, Parts.Quantity, Parts.PartPrice, "
     "Parts.PartTotal, Parts.PartCost, Parts.PartList FROM Parts where Parts.EstimateNumber = ?"},
    {"NotesForEstimate", "select * from Notes where EstimateNumber = ? order by NoteNumber"},
    {"AddNote",
     "insert into Notes (EstimateNumber, NoteNumber, Desc1, Desc2, Desc3, Desc4, Desc5, Desc6, Desc7, "
     "Desc8) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"},
    {"DeleteNote", "delete from Notes where EstimateNumber = ? and NoteNumber = ?"},
    {"CloneNotes",
     "INSERT INTO Notes (EstimateNumber, NoteNumber, Desc1, Desc2, Desc3, Desc4, Desc5, Desc6, Desc7, "
     "Desc8) SELECT ?, Notes.NoteNumber, Notes.Desc1, Notes.Desc2, Notes.Desc3, Notes.Desc4, Notes.Desc5, "
     "Notes.Desc6, Notes.Desc7, Notes.Desc8 FROM Notes where Notes.EstimateNumber = ?"},
    {"SubletsForEstimate", "select * from Sublets where EstimateNumber = ? order by SubletNumber"},
    {"GetSublet", "select * from Sublets where EstimateNumber = ? and SubletNumber = ?"},
    {"AddSublet",
     "insert into Sublets (EstimateNumber, SubletNumber, VendorName, VendorInvoice, Cost, Price, Desc1, "
     "Desc2, Desc3, Desc4, Taxable) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"},
    {"DeleteSublet", "delete from Sublets where EstimateNumber = ? and SubletNumber = ?"},
    {"CloneSublets",
     "INSERT INTO Sublets (EstimateNumber, SubletNumber, VendorName, VendorInvoice, Cost, Price, Desc1, "
     "Desc2, Desc3, Desc4, Taxable) SELECT ?, Sublets.SubletNumber, Sublets.VendorName, "
     "Sublets.VendorInvoice, Sublets.Cost, Sublets.Price, Sublets.Desc1, Sublets.Desc2, Sublets.Desc3, "
     "Sublets.Desc4, Sublets.Taxable FROM Sublets where Sublets.EstimateNumber = ?"},
    {"WasteForEstimate", "Select * from Waste where EstimateNumber = ? order by WasteNumber asc"},
    {"GetWaste", "select * from Waste where EstimateNumber = ? and WasteNumber = ?"},
    {"AddWaste",
     "insert into Waste (EstimateNumber, WasteNumber, VendorName, VendorInvoice, Cost, Price, Desc1, "
     "Desc2, Desc3, Desc4, Taxable) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"},
    {"DeleteWaste", "delete from Waste where EstimateNumber = ? and WasteNumber = ?"},
    {"CloneWaste",
     "INSERT INTO Waste (EstimateNumber, WasteNumber, VendorName, VendorInvoice, Cost, Price, Desc1, "
     "Desc2, Desc3, Desc4, Taxable) SELECT ?, Waste.WasteNumber, Waste.VendorName, Waste.VendorInvoice, "
     "Waste.Cost, Waste.Price, Waste.Desc1, Waste.Desc2, Waste.Desc3, Waste.Desc4, Waste.Taxable FROM "
     "Waste where Waste.EstimateNumber = ?"},
    {"ChecklistForEstimate", "select * from Checklist where EstimateNumber = ? order by RecId"},
    {"DeleteChecklist", "delete from Checklist where EstimateNumber = ?"},
    // A copy keeps the ticked checklist entries, in the order they were added.
    {"CloneChecklist",
     "INSERT INTO Checklist (EstimateNumber, ChecklistData) SELECT ?, Checklist.ChecklistData FROM "
     "Checklist where Checklist.EstimateNumber = ? order by Checklist.RecId"},
    // A conversion into a work order under way (see ConvertRecovery.h).
    {"ConversionOfEstimate", "select * from Conversions where EstimateNumber = ?"},
    {"ConversionsUnderWay", "select * from Conversions order by EstimateNumber"},
    {"AddConversion", "insert into Conversions (EstimateNumber, WorkorderNumber) values (?, ?)"},
    {"DeleteConversion", "delete from Conversions where EstimateNumber = ? and WorkorderNumber = ?"},
    {"SelectQuery", ""},
};

// Updatable commands: rows are added and changed through their result sets.
constexpr CommandText TableCommands[] = {
    {"EstimatesTable", "select * from Estimates where SchedDate = ?"},
    {"PartsTable", "select * from Parts where EstimateNumber = ?"},
    {"ChecklistTable", "Checklist"},
    {"GetStdHours", "select * from StandardHours where RecNum = 1"},
    {"SpecialDaysByDate", "select * from SpecialDays where SpecialDate = ?"},
    {"SpecialDaysTable", "select * from SpecialDays where SpecialDate >= ? order by SpecialDate"},
};

} // namespace

data::DataEnvironment& de() {
    if (!De) {
        De = std::make_unique<data::DataEnvironment>();
        for (const CommandText& c : ReadCommands) De->AddCommand(c.name, c.statement);
        for (const CommandText& c : TableCommands) De->AddUpdatableCommand(c.name, c.statement);
        De->AddUpdatableCommand("UpdateQuery", "", data::LockType::BatchOptimistic);
    }
    return *De;
}

namespace {

std::string DataFile(const char* name) {
    std::string path = files::FindFile(common::DataDir + name);
    return path.empty() ? common::DataDir + name : path;
}

} // namespace

void PointDatabases() {
    de().SetDatabase(DataFile("XVSched.mdb"));
    common::de2().SetDatabase(DataFile("Quorlix.mdb"));
}

void OpenSchedDatabase() {
    common::ConversionNotice notice;
    if (de().OpenConvertingJet(data::CheckInside::BesideReads) == data::DatabaseOpened::Converted)
        common::WriteLog("XVSched.mdb converted from Jet; the original is kept beside it.", common::LogFileNum);
    // The upgrade makes Waste, Checklist and Conversions; every other table must be there, or the
    // first window that reads it would end the program.
    for (const char* table : {"Estimates", "Labors", "Parts", "Notes", "Sublets", "SpecialDays", "StandardHours"}) {
        if (de().Conn().TableExists(table)) continue;
        de().Close();
        basic::Raise(data::ErrDamagedDatabase, std::string("XVSched.mdb is damaged: it has no table ") + table + ".");
    }
}

void AwaitSchedCheck() {
    if (de().IsOpen()) de().Conn().AwaitCheck();
}

// ---- The upgrade -----------------------------------------------------------------------------

namespace {

using Vehicles::CurrVeh;

data::Recordset& RunFree(const char* command, const std::string& sql) {
    data::Recordset& rs = de().ResultSet(command);
    if (rs.IsOpen()) rs.Close();
    de().SetCommandText(command, sql);
    return de().Run(command);
}

void RunStatement(const std::string& sql) { RunFree("SelectQuery", sql).Close(); }

struct ProbedField {
    std::string name;
    data::FieldType type;
};

std::vector<ProbedField> Probe(const std::string& sql) {
    data::Recordset& rs = RunFree("SelectQuery", sql);
    std::vector<ProbedField> fields;
    for (int i = 0; i < rs.FieldCount(); ++i) fields.push_back({rs.FieldInfo(i).Name, rs.FieldInfo(i).Type});
    rs.Close();
    return fields;
}

const ProbedField* FindField(const std::vector<ProbedField>& fields, std::string_view name) {
    for (const ProbedField& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

// A probe that fails means the table is missing; a CREATE that fails leaves it missing.
// True when it was missing.
bool CreateWhenMissing(const std::string& probe, const char* createSql) {
    try {
        RunStatement(probe);
        return false;
    } catch (const std::exception&) {
        // The probe failed: the table is missing, and is made below.
    }
    try {
        RunStatement(createSql);
    } catch (const std::exception&) {
        // Not made: the table stays missing, and the next start tries again.
    }
    return true;
}

// A vehicle text as the upgrade stores it: trimmed, " " when empty, and never longer than its
// column (a full-width field of the vehicle file has no NUL to end it).
std::string Column(std::string_view field, size_t width) {
    std::string text = common::TrimNull(field);
    if (text.size() > width) text = basic::Trim(text.substr(0, width));
    return text.empty() ? " " : text;
}

void StoreBlankVehicle(data::Recordset& rs) {
    for (const char* name : {"VehYear", "VehMake", "VehModel", "VehVIN", "VehLic", "VehDate", "VehMileage",
                             "VehEng", "VehTrans"})
        rs[name] = " ";
}

void StoreVehicle(data::Recordset& rs) {
    rs["VehYear"] = Column(CurrVeh.Year, 5);
    rs["VehMake"] = Column(CurrVeh.Make, 20);
    rs["VehModel"] = Column(CurrVeh.Model, 20);
    rs["VehVIN"] = Column(CurrVeh.VIN, 20);
    rs["VehLic"] = Column(CurrVeh.LicenseNumber, 10);
    rs["VehDate"] = CurrVeh.Date >= 1 ? basic::Format(common::DateFromFile(CurrVeh.Date), "mm/dd/yyyy") : " ";
    rs["VehMileage"] = Column(std::to_string(CurrVeh.Mileage), 7);
    rs["VehEng"] = Column(CurrVeh.EngineSize, 12);
    rs["VehTrans"] = Column(CurrVeh.Transmission, 12);
}

// Step 4: each estimate takes its vehicle's values by its link. A link that does not lead to
// a whole record gives blanks, as no vehicle does.
void FillVehiclesByLink(int vehicleFile) {
    data::Recordset& rs = RunFree("UpdateQuery", "SELECT * FROM Estimates");
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const int32_t link = rs["VehicleLink"].IsNull() ? -1 : rs["VehicleLink"].Long();
        if (link >= 0 && vehicleFile != files::NoFile && Vehicles::ReadVehicle(link, vehicleFile))
            StoreVehicle(rs);
        else
            StoreBlankVehicle(rs);
        rs.Update();
    }
    rs.UpdateBatch();
    rs.Close();
}

bool IsBlank(const data::Field& f) { return f.IsNull() || basic::Trim(f.Text()).empty(); }

// Step 5 for one row: CurrVeh from the row's own texts, then its customer's matching vehicle.
void MatchRowVehicle(data::Recordset& rs, int vehicleFile) {
    Vehicles::VehRec veh = CurrVeh;
    veh.Year = rs["VehYear"].Text();
    veh.Make = rs["VehMake"].Text();
    veh.Model = rs["VehModel"].Text();
    veh.VIN = rs["VehVIN"].Text();
    veh.LicenseNumber = rs["VehLic"].Text();
    veh.EngineSize.clear();
    veh.Transmission.clear();
    veh.Date = 0;
    veh.Mileage = 0;
    try {
        // The plain date serial, which the scheduler's DateFromFile passes through.
        if (!IsBlank(rs["VehDate"])) veh.Date = static_cast<int32_t>(basic::CDate(basic::Trim(rs["VehDate"].Text())));
    } catch (const std::exception&) {
        veh.Date = 0; // an unreadable date counts as none
    }
    try {
        if (!IsBlank(rs["VehMileage"])) veh.Mileage = rs["VehMileage"].Long();
    } catch (const std::exception&) {
        veh.Mileage = 0;
    }
    CurrVeh = veh;
    Vehicles::CurrVehOffset = -1;

    if (Customers::CustTagCount() < 1) Customers::LoadCustomerTags();
    const int32_t customer = rs["CustomerNumber"].IsNull() ? 0 : rs["CustomerNumber"].Long();
    // A customer no longer on file has no vehicles to match: the row keeps its own texts
    // (never another customer's vehicle).
    if (Customers::FindCustTag(customer) < Customers::CustTagCount() && Customers::ReadCustomer() &&
        Customers::CurrCust.Record.CustomerNumber == customer)
        FindEstVehicle(vehicleFile);
    else
        TrimVehicleTexts();
    StoreVehicle(rs);
}

// Step 5: estimates that have their vehicle texts but no engine or transmission yet take
// them from the customer's matching vehicle; VehicleLink stays.
void FillVehiclesByMatching(int vehicleFile) {
    data::Recordset& rs = RunFree("UpdateQuery", "SELECT * FROM Estimates");
    for (; !rs.IsEOF(); rs.MoveNext()) {
        MatchRowVehicle(rs, vehicleFile);
        rs.Update();
    }
    rs.UpdateBatch();
    rs.Close();
}

template <class Fill>
void WithVehicleFile(Fill fill) {
    // Without the vehicle file the rows cannot be filled; the upgrade waits for a later start
    // rather than blank every estimate's vehicle.
    int fp = Vehicles::OpenVehicleForRead();
    if (fp == files::NoFile) basic::Raise(basic::ErrPermissionDenied, "The vehicle file could not be opened.");
    common::FileCloser closer(fp);
    fill(fp);
}

// True when a step changed the layout.
bool UpgradeSteps() {
    const std::vector<ProbedField> est = Probe("Select * from Estimates where EstimateNumber = 0");
    const bool hasYear = FindField(est, "VehYear") != nullptr;
    const bool hasEng = FindField(est, "VehEng") != nullptr;
    bool changed = !hasYear || !hasEng;
    if (!hasYear) {
        for (const char* column : {"VehYear Text(5)", "VehMake Text(20)", "VehModel Text(20)", "VehVIN Text(20)",
                                   "VehLic Text(10)", "VehDate Text(10)", "VehMileage Text(7)"})
            RunStatement(std::string("ALTER TABLE Estimates ADD COLUMN ") + column);
    }
    if (!hasEng) {
        RunStatement("ALTER TABLE Estimates ADD COLUMN VehEng Text(12)");
        RunStatement("ALTER TABLE Estimates ADD COLUMN VehTrans Text(12)");
    }
    if (!hasYear)
        WithVehicleFile(FillVehiclesByLink);
    else if (!hasEng)
        WithVehicleFile(FillVehiclesByMatching);

    if (!FindField(Probe("Select * from Parts where EstimateNumber = 0"), "PartCost")) {
        changed = true;
        RunStatement("ALTER TABLE Parts ADD COLUMN PartCost INTEGER");
        RunStatement("ALTER TABLE Parts ADD COLUMN PartList INTEGER");
        RunStatement("UPDATE Parts SET PartCost = 0, PartList = 0");
    }

    const std::vector<ProbedField> labors = Probe("Select * from Labors where EstimateNumber = 0");
    const ProbedField* desc = FindField(labors, "Description");
    if (desc && desc->type == data::FieldType::Text) {
        changed = true;
        RunStatement("ALTER TABLE Labors ALTER COLUMN Description Memo");
    }

    changed |= CreateWhenMissing("Select * from Waste where EstimateNumber = 0", common::SchedWasteTableSql);
    changed |= CreateWhenMissing("Select * from Checklist where EstimateNumber = 0", common::SchedChecklistTableSql);
    changed |= CreateWhenMissing("Select * from Conversions where EstimateNumber = 0", common::SchedConversionsTableSql);
    return changed;
}

} // namespace

void TrimVehicleTexts() {
    CurrVeh.VIN = common::TrimNull(CurrVeh.VIN);
    CurrVeh.LicenseNumber = common::TrimNull(CurrVeh.LicenseNumber);
    CurrVeh.Year = common::TrimNull(CurrVeh.Year);
    CurrVeh.Make = common::TrimNull(CurrVeh.Make);
    CurrVeh.Model = common::TrimNull(CurrVeh.Model);
}

EstWrite::EstWrite() : data::Transaction(de().Conn()) {}

EstWrite::~EstWrite() {
    if (Pending())
        for (const char* command : {"SelectQuery", "UpdateQuery"}) de().ResultSet(command).Close();
}

void UpgradeSchedDb() {
    EstWrite upgrade;
    // Another station may have changed the layout while this one waited for the lock: a
    // statement that reads the schema makes the probes below see the layout as it is now
    // (their columns are taken before their first row is read).
    de().Conn().Execute("SELECT COUNT(*) FROM sqlite_master");
    // With nothing to change the transaction ends without a commit (rolled back at the
    // scope's end), which would wait until every other reader of the file let go (the
    // start's own check among them).
    if (UpgradeSteps()) upgrade.Commit();
}

void FindEstVehicle(int fileNumber) {
    TrimVehicleTexts();
    const Vehicles::VehRec wanted = CurrVeh;
    const bool wantVin = !wanted.VIN.empty();
    const bool wantLic = !wanted.LicenseNumber.empty();
    const bool wantModel = !wanted.Year.empty() || !wanted.Make.empty() || !wanted.Model.empty();

    struct Match {
        int32_t offset = -1;
        Vehicles::VehRec rec;
    } vin, lic, model;
    const int fp = fileNumber == files::NoFile ? Vehicles::OpenVehicleForRead() : fileNumber;
    if (fp != files::NoFile) {
        Vehicles::WalkVehicleChain(Customers::CurrCust.Record.CustomerNumber, Customers::CurrCust.Record.FirstVehicle, fp,
                                   [&](int32_t off) {
            using common::TrimNull;
            if (wantVin && vin.offset < 0 && TrimNull(CurrVeh.VIN) == wanted.VIN) vin = {off, CurrVeh};
            if (wantLic && lic.offset < 0 && TrimNull(CurrVeh.LicenseNumber) == wanted.LicenseNumber)
                lic = {off, CurrVeh};
            if (wantModel && model.offset < 0 && TrimNull(CurrVeh.Year) == wanted.Year &&
                TrimNull(CurrVeh.Make) == wanted.Make && TrimNull(CurrVeh.Model) == wanted.Model)
                model = {off, CurrVeh};
            return true;
        });
        if (fileNumber == files::NoFile) {
            int closing = fp;
            common::CloseFile(closing);
        }
    }
    for (const Match* m : {&vin, &lic, &model}) {
        if (m->offset < 0) continue;
        CurrVeh = m->rec;
        Vehicles::CurrVehOffset = m->offset;
        return;
    }
    CurrVeh = wanted;
    Vehicles::CurrVehOffset = -1;
}

void ResetSchedDatabase() {
    if (De) De->Close();
    De.reset();
}

} // namespace scheduler
