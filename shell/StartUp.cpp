// shell/StartUp.cpp -- the start of the main program.
//
// Every step writes its line to the process log, so that a log shows how far a start got.
// A fatal condition shows its stop message and ends the process at once: no shutdown, the
// log and the update file stay until a start on a later day removes them.
#include "shell/StartUp.h"

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/os/Process.h"
#include "platform/os/WindowRegistry.h"
#include "platform/print/Printer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "common/Database.h"
#include "common/Fatal.h"
#include "common/RetryLocked.h"
#include "common/WindowState.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/Passwords.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "shell/ShowMainWindow.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "common/Version.h"
#include "stores/StartValues.h"
#include "common/frmEnterDir.h"
#include "shell/frmMain.h"
#include "common/frmSplash.h"
#include "stores/Customers.h"
#include "stores/InvUpdates.h"
#include "stores/Inventory.h"
#include "inventory/frmInvList.h"
#include "stores/WoIndex.h"

namespace shell {

using namespace common;

const char* const RunningCopyMessage =
    "The Quorlix application is already running.\r\r"
    "Click Yes to switch to the running application.\r\r"
    "Click No to allow another copy to run.\r\r"
    "Click Cancel to exit this copy.";

namespace {

constexpr const char* ProgramName = "Quorlix";
constexpr const char* NoDataDir = "<none>";
constexpr int ProgramSplits = 10;

void Log(const std::string& text) { WriteLog(text, LogFileNum); }

std::string WithSeparator(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// Leaving at the running-copy check still runs the shutdown steps that need no window, so
// that this run's update file does not go on receiving the other copies' changes all day.
void LeaveForRunningCopy(frmSplash& splash) {
    splash.Unload();
    ShutdownWithoutWindows();
}

// True when start-up goes on; false when this copy leaves for the running one.
bool CheckRunningCopy(frmSplash& splash) {
    Log("Checking for multiple Quorlix instances.");
    if (!os::FindWindowByTitle("Quorlix: ", false)) return true;
    Log("Quorlix is already running.");
    const int answer = ui::MsgBox(RunningCopyMessage, ui::vbYesNoCancel | ui::vbExclamation,
                                  "Multiple Quorlix Instances");
    if (answer == ui::vbYes) {
        Log("Attempting to switch to active instance.");
        if (os::FindWindowByTitle("Quorlix: ", true)) {
            LeaveForRunningCopy(splash);
            return false;
        }
        // The other copy closed meanwhile: this one becomes the running copy.
    } else if (answer == ui::vbCancel) {
        Log("Exiting this instance.");
        LeaveForRunningCopy(splash);
        return false;
    }
    Log("Continuing with additional Quorlix instance.");
    return true;
}

// Shows the main window with the part list's reads held: its first paint needs no part, and
// the window's activation lets due timers run, which at a big shop spent a read tick (8 ms
// of tags) before the window was up. The reads go on from the next tick after.
void ShowMainWindowBeforeTheReads() {
    ui::Timer& reads = inventory::InvListForm().ReadTimer;
    struct Held {
        ui::Timer& reads;
        const bool reading = reads.IsEnabled();
        ~Held() { reads.SetEnabled(reading || reads.IsEnabled()); }
    } held{reads};
    reads.SetEnabled(false);
    ShowMainWindow();
}

} // namespace

std::string SplitsMismatchMessage(int dataSplits) {
    return "This version of Quorlix requires SPLITS=" + std::to_string(ProgramSplits) + ".\r\n" +
           "Your data files support SPLITS=" + std::to_string(dataSplits) + ".\r\n\r\n" +
           "You either need a different version of Quorlix or\r\n" +
           "your data files need to be converted.\r\n\r\nClick OK to exit.";
}

void SetUpProgramObjects() {
    ui::App.Title = ProgramName;
    ui::App.EXEName = ProgramName;
    ui::App.Path = os::ProgramFolder();
    ui::App.Major = AppMajor();
    ui::App.Minor = AppMinor();
    ui::App.Revision = AppRevision();
    print::SetClock(os::Now);
    InstallWindowBehaviour();
    AskOperatorWhenFolderHeld();
}

void ReadCommandLine(const std::string& commandLine) { SaveDataDirArgument(commandLine); }

void Main(const std::string& commandLine) {
    SetUpProgramObjects();

    // 1-3: the data directory.
    ReadCommandLine(commandLine);
    DataDir = settings::GetSetting(ProgramName, "Settings", "DataDir", NoDataDir);
    if (DataDir == NoDataDir) {
        AskDataDir();
        if (DataDir.empty() || DataDir == NoDataDir)
            FatalMessage("Data directory must be specified!", "Fatal Error");
        DataDir = WithSeparator(DataDir);
    }

    // 4-5: the system files, then the log.
    if (!DataFileExists("ZRSYSTEM.DAT"))
        FatalMessage("No system files in data directory '" + DataDir + "'!", "Fatal Error");
    settings::SaveSetting(ProgramName, "Settings", "DataDir", DataDir);
    LogFileNum = OpenLogFile();
    Log(std::string(QuorlixLog.startLine));
    Log("Data directory is " + DataDir + ".");

    // 6-8: system records, splash, version.
    GetSysRec(false);
    Log("Displaying splash screen.");
    frmSplash splash;
    splash.Show(ui::vbModeless);
    splash.Refresh();
    std::string required;
    if (!CheckDataVersion(required))
        FatalMessage("Version " + required + " or later is required to run.\r\nYour version is " +
                         ProgramVersion + ".",
                     "Invalid version.");

    // 9-11: database and this copy's inventory update file.
    OpenDatabase();
    Log("Determining inventory audit file name.");
    if (!Inventory::ChooseInvUpdFileName())
        FatalMessage("More than 1000 network users - can not continue!", "QuorlixMain");
    Log("Eliminating old audit files");
    Inventory::EliminateOldAuditFiles();
    Log("Creating new audit file for this process.");
    Inventory::CreateAuditFile();

    // 12-15: global tables.
    Log("Loading global values.");
    StartValues::SetAll();
    Log("Loading passwords.");
    LoadPasswords();
    Log("Loading departments.");
    LoadDepartments();
    Log("Loading manufacturers.");
    LoadManufacturers();
    Log("Loading makes and models.");
    LoadMakes();
    Log("Loading check list.");
    LoadCheckList();
    // The employee table loads here once the payroll module has joined the program.
    Log("Loading employees.");
    Log("Loading printers.");
    DeferLoadPrinters();
    const std::string computer = TrimNull(ComputerName);
    ComputerName = computer;
    ComputerName.resize(20, ' ');
    Log(StationLine(QuorlixLog, computer));
    Log("Resetting global file pointers");
    ResetFilePointers();

    // 16: a copy already running.
    if (!CheckRunningCopy(splash)) return;

    // 17-21: the main window and its hidden helpers.
    Log("Loading main form.");
    LoadMainWindow();
    Log("Allocating memory for inventory tags");
    Inventory::AllocateInvTagCache();
    // The part list is loaded hidden; its timer reads the tags in the background.
    // ShowMainWindow loads the hidden work-order counts window before the main window
    // appears.
    Log("Starting inventory load background process.");
    inventory::InvListForm().Load();
    Customers::CustTagCache.clear();
    splash.Unload();
    Log("Showing main form.");
    ShowMainWindowBeforeTheReads();

    // 22-23: the payment-split layout of the open work-order index.
    const int splits = WorkOrders::GetDataSplits();
    if (splits != ProgramSplits) {
        Log("Splits mismatch.");
        FatalMessage(SplitsMismatchMessage(splits), ui::App.Title);
    }
    Log("End of Main().");
}

} // namespace shell
