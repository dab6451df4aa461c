// scheduler/SchedStartUp.cpp -- the scheduler's start-up.
#include "scheduler/SchedStartUp.h"

#include <exception>
#include <string>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/data/DatabaseCheck.h"
#include "platform/data/JetConversion.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/os/Process.h"
#include "platform/print/Printer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "common/DataFiles.h"
#include "common/Database.h"
#include "common/RetryLocked.h"
#include "common/Employees.h"
#include "common/Fatal.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/Passwords.h"
#include "common/ProcessLog.h"
#include "common/QuorlixIni.h"
#include "common/ShellServices.h"
#include "common/SystemRecords.h"
#include "common/Version.h"
#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "common/frmEnterDir.h"
#include "common/frmSplash.h"
#include "inventory/frmInvList.h"
#include "purchasing/frmVendorList.h"
#include "scheduler/ConvertRecovery.h"
#include "scheduler/SchedCheckAhead.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedSettings.h"
#include "scheduler/frmTechHours.h"
#include "stores/Customers.h"
#include "stores/Inventory.h"
#include "stores/InvUpdates.h"
#include "stores/StartValues.h"
#include "workorders/dialogs/frmLabor.h"
#include "workorders/printing/WoPrint.h"
#include "workorders/printing/WoPrintFrame.h"

namespace scheduler {

using namespace common;

std::array<bool, 10> StatusCountsHours{};
data::Recordset TechRs;

namespace {

constexpr const char* MainAppName = "Quorlix"; // the data directory is the main program's value
constexpr const char* AppName = "XVSched";
constexpr size_t ComputerNameWidth = 20;

void MustBeSpecified() { ui::MsgBox("Data directory must be specified!", ui::vbCritical, "Fatal Error"); }

// The database could not be converted, opened or brought up to date: the scheduler cannot
// work on it, and the old layout is left as it was.
bool ReportDatabaseFailure(const std::exception& e) {
    WriteLog(std::string("XVSched.mdb could not be opened or upgraded: ") + e.what(), LogFileNum);
    ui::MsgBox(std::string("The scheduler database XVSched.mdb could not be opened or brought up to date:\r") +
                   e.what() + "\r\rIt is left as it was. The scheduler cannot start.",
               ui::vbCritical, "XVSched");
    return false;
}

// A damaged XVSched.mdb found after the update file was made: told as at the opening, and
// nothing of this run stays behind.
bool RefuseDamagedDatabase(const std::exception& e) {
    ReportDatabaseFailure(e);
    Inventory::ShutdownWithoutWindows();
    return false;
}

bool PrepareDatabases() {
    PointDatabases();
    DbPresent = OptionalDataFileExists("Quorlix.mdb");
    // The main program's database is converted from Jet when this program meets it first;
    // its upgrade stays the main program's, but for the table of e-mail addresses, without
    // which every customer read here would fail with a message of its own.
    if (DbPresent && OpenConvertingJet()) EnsureCustomersTable();
    try {
        OpenSchedDatabase();
        UpgradeSchedDb();
    } catch (const std::exception& e) {
        return ReportDatabaseFailure(e);
    }
    return true;
}

void SetStationName() {
    GetMachineName();
    // Told in the log, so that the tools can say where this copy runs.
    LogStation(SchedulerLog, TrimNull(ComputerName), LogFileNum);
    if (TrimNull(ComputerName).empty()) ComputerName = "XVSched Defaults";
    ComputerName.resize(ComputerNameWidth, ' ');
}

void LoadLookupTables() {
    LoadTechRecordset();
    LoadPasswords();
    LoadDepartments();
    LoadManufacturers();
    LoadMakes();
    LoadCheckList();
    ResetFilePointers();
}

bool ReadVavozVersion() {
    try {
        return basic::CBool(std::string_view(settings::GetSetting(MainAppName, "Settings", "VavozVersion", "False")));
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void SetUpSchedulerProgram() {
    InScheduler = true;
    ui::App.Title = AppName;
    ui::App.EXEName = AppName;
    ui::App.Path = os::ProgramFolder();
    ui::App.Major = AppMajor();
    ui::App.Minor = AppMinor();
    ui::App.Revision = AppRevision();
    print::SetClock(os::Now);
    InstallWindowBehaviour();
    AskOperatorWhenFolderHeld();
    SetViewVendors([] { purchasing::ViewVendors(); });
    workorders::PickTechnician = PickTechnicianForLabor;
}

void CheckSchedDatabaseAhead(std::string_view commandLine) {
    const std::string path = SchedDatabaseToCheck(commandLine);
    if (!path.empty()) data::CheckAhead(path);
}

void SaveDataDir() {
    DataDir = basic::Trim(DataDir);
    if (DataDir.empty() || DataDir.back() != '/') DataDir += '/';
    settings::SaveSetting(MainAppName, "Settings", "DataDir", DataDir);
}

void AskDataDir() {
    frmEnterDir dialog;
    dialog.Load();
    dialog.Caption = "Enter Data Files Directory";
    dialog.Label1.Caption = "Directory?";
    dialog.Show(ui::vbModal);
    if (dialog.OkPressed) {
        DataDir = basic::Trim(dialog.TextString.Text());
        SaveDataDir();
    }
    dialog.Unload();
}

bool CheckDataDir() {
    DataDir = settings::GetSetting(MainAppName, "Settings", "DataDir", "");
    if (DataDir == "<none>") DataDir.clear(); // the main program's "not yet asked"
    if (basic::Trim(DataDir).empty()) {
        DataDir.clear();
        AskDataDir();
        if (basic::Trim(DataDir).empty()) MustBeSpecified(); // goes on: the next test says what is missing
    }
    DataDir = WithOneSeparator(DataDir);
    while (!DataFileExists("XVSched.mdb")) {
        const int answer = ui::MsgBox("No scheduler files in data directory '" + DataDir + "'!\r\rChange directory?",
                                      ui::vbYesNoCancel | ui::vbCritical, "Error");
        if (answer == ui::vbCancel) return false;
        if (answer == ui::vbYes) {
            AskDataDir();
            if (basic::Trim(DataDir).empty() || DataDir == "/") {
                MustBeSpecified();
                return false;
            }
            DataDir = WithOneSeparator(DataDir);
        }
    }
    return true;
}

bool StartScheduler() {
    if (!CheckDataDir()) return false;
    if (!DataFileExists("ZRSYSTEM.DAT")) {
        ui::MsgBox("No system files in data directory '" + DataDir + "'!", ui::vbCritical, "Fatal Error");
        return false;
    }
    GetSysRec(false);
    LogFileNum = OpenLogFile();
    WriteLog(SchedulerLog.startLine, LogFileNum);

    frmSplash splash;
    splash.Show(ui::vbModeless);
    splash.Refresh();
    SetStationName();
    if (!PrepareDatabases()) {
        splash.Unload();
        return false;
    }

    if (!Inventory::ChooseInvUpdFileName())
        FatalMessage("More than 1000 network users - can not continue!", "QuorlixMain");
    Inventory::EliminateOldAuditFiles();
    Inventory::CreateAuditFile();
    FontFactor = GetFontFactor();
    LoadStatusOptions();
    // The price-level names, the caches marked not loaded and the global switches of
    // Quorlix.ini (the VIN cleaning and notes-at-top among them).
    StartValues::SetAll();
    Inventory::AllocateInvTagCache();
    inventory::InvListForm().Load();
    Customers::CustTagCache.clear();
    NumEmployees = -1;
    LoadLookupTables();

    StatusCountsHours.fill(true);
    for (int16_t notCounted : {EstCancelled, EstRescheduled, EstEstimateOnly}) StatusCountsHours[notCounted] = false;
    workorders::WoCopies = 1;
    VavozVersion = ReadVavozVersion();
    splash.Unload();
    // A conversion a crash cut short is finished or undone before anything else is shown.
    try {
        SettleConversionsAtStart();
    } catch (const basic::RuntimeError& e) {
        if (e.Number() == data::ErrDamagedDatabase) return RefuseDamagedDatabase(e);
        WriteLog(std::string("Conversions under way could not be looked at: ") + e.what(), LogFileNum);
    } catch (const std::exception& e) {
        WriteLog(std::string("Conversions under way could not be looked at: ") + e.what(), LogFileNum);
    }
    return true;
}

bool SchedDatabaseSound() {
    try {
        AwaitSchedCheck();
        return true;
    } catch (const basic::RuntimeError& e) {
        if (e.Number() != data::ErrDamagedDatabase) throw;
        return RefuseDamagedDatabase(e);
    }
}

void LoadTechRecordset() {
    TechRs.Close();
    TechRs.AppendField("Number", data::FieldType::Integer);
    TechRs.AppendField("Name", data::FieldType::Text, 32);
    TechRs.AppendField("DateTerminated", data::FieldType::Integer);
    TechRs.Open();
    const std::string path = DataDir + EmployeeFileName;
    if (!files::FileExists(path)) return;
    files::File file = files::File::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::Shared);
    const int64_t records = file.Length() / static_cast<int64_t>(EmployeeRecLen);
    std::string rec(EmployeeRecLen, '\0');
    for (int64_t k = 0; k < records; ++k) {
        if (!file.ReadAt(k * static_cast<int64_t>(EmployeeRecLen), rec)) break;
        if (files::IsCutRecord(rec)) continue;
        const EmployeeRec emp = DecodeEmployee(rec);
        TechRs.AddNew();
        TechRs["Number"] = emp.EmpNumber;
        TechRs["Name"] = TrimNull(emp.EmpName);
        TechRs["DateTerminated"] = emp.DateTerminated;
        TechRs.Update();
    }
    TechRs.UpdateBatch();
}

void PrintWoOpening() { workorders::PrintWorkorder(); }

} // namespace scheduler
