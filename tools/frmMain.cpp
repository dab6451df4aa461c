// tools/frmMain.cpp -- the tools program's start routine and main window.
#include "tools/frmMain.h"

#include <algorithm>

#include "common/Fatal.h"
#include "common/RetryLocked.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/ProcessLog.h"
#include "common/QuorlixIni.h"
#include "common/ScopedValue.h"
#include "common/ShellServices.h"
#include "common/Version.h"
#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/os/Process.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "stores/Payroll.h"
#include "stores/WorkOrders.h"
#include "tools/Utility.h"
#include "tools/frmBldInvPtrs.h"
#include "tools/frmBldMandM.h"
#include "tools/frmBldPRHist.h"
#include "tools/frmExpCust.h"
#include "tools/frmBldInvTag.h"
#include "tools/frmCompareFiles.h"
#include "tools/frmImport1.h"
#include "tools/frmCompareWoTotals.h"
#include "tools/frmModSettings.h"
#include "tools/frmReapplyPO.h"
#include "tools/frmRebuildActWOTags.h"
#include "tools/frmViewOpenDocs.h"
#include "tools/frmRebuildCores.h"
#include "tools/frmViewInvTag.h"
#include "tools/frmViewPaidPO.h"
#include "tools/frmViewRecvLog.h"

namespace tools {

namespace {

// Starts the tools program and runs its main window, which opens and owns the other windows. A
// table in the constructor ties each menu item to a window name, a way of opening and a maker, and
// Open acts on these: kept windows are made once and shown again, modal ones live for one showing,
// and modeless viewers are collected until closed. Loading sets the data directory, the log and
// the shared globals; unloading closes the windows, stores the placement and closes the log.
// SetUpToolsProgram supplies the program's identity, and Main creates the window that MainWindow
// hands out.
constexpr const char* AppName = "XVTools";
constexpr int MinSize = 6500;

// The kept windows that the unload step closes first, in this order.
const char* const KeptUnloadOrder[] = {"frmExpCust",      "frmModSettings",   "frmBldInvTag",   "frmBldInvPtrs",
                                       "frmBldPRHist",    "frmBldMandM",      "frmRebuildCores", "frmImport1",
                                       "frmCompareInvent", "frmCompareInv",   "frmReapplyPO",   "frmRecreateMAndM"};

// Returns a maker, not a window, so filling the menu table builds none of them; each is
// constructed when its item is first used.
template <class F>
std::function<std::unique_ptr<ui::Form>()> Window() {
    return [] { return std::make_unique<F>(); };
}

// Null before Main runs and after ResetMainWindow, so callers of MainWindow must test the result.
std::unique_ptr<frmMain> TheMainWindow;

} // namespace

frmMain::frmMain() : ui::Form("frmMain") {
    Caption = "Zelm Tools";
    Label1.Move(0, 120, MinSize, 255);
    // Panels are counted from 1; the first exists already, and the date and time panels are added
    // behind it.
    sbStatusBar.Panels(1).Text = "Status";
    sbStatusBar.Panels(1).AutoSize = 1;
    sbStatusBar.AddPanel().Style = ui::sbrDate;
    sbStatusBar.AddPanel().Style = ui::sbrTime;

    const Way kept = Way::Kept, modal = Way::NewModal, modeless = Way::NewModeless;
    // Every item, its parent, caption and the window it opens; an item without a maker has
    // no window in the program yet.
    struct Item {
        ui::Menu* menu;
        ui::Menu* parent;
        const char* caption;
        // Key of the window in kept_ and the name looked up in KeptUnloadOrder; both spellings
        // must agree, or the ordered closing step passes the window over. Null marks a heading or
        // an item whose click is set separately.
        const char* window;
        Way way;
        MakeWindow make;
    };
    const Item items[] = {
        {&mnuFile, nullptr, "&File", nullptr, kept, {}},
        {&mnuFileExit, &mnuFile, "E&xit", nullptr, kept, {}},
        {&mnuExport, nullptr, "&Export", nullptr, kept, {}},
        {&mnuExportCustomers, &mnuExport, "Customers", "frmExpCust", kept, Window<frmExpCust>()},
        {&mnuImport, nullptr, "&Import", nullptr, kept, {}},
        {&mnuImportInventory, &mnuImport, "&Inventory", "frmImport1", kept, Window<frmImport1>()},
        {&mnuModify, nullptr, "&Modify", nullptr, kept, {}},
        {&mnuModifySettings, &mnuModify, "Settings", "frmModSettings", kept, Window<frmModSettings>()},
        {&mnuRebuild, nullptr, "&Rebuild", nullptr, kept, {}},
        {&mnuRebuildInvTag, &mnuRebuild, "Inventory Tag File", "frmBldInvTag", kept, Window<frmBldInvTag>()},
        {&mnuBldInvPtrs, &mnuRebuild, "Inventory Tag Pointers", "frmBldInvPtrs", kept, Window<frmBldInvPtrs>()},
        {&mnuBldPRHist, &mnuRebuild, "Payroll History Pointers", "frmBldPRHist", kept, Window<frmBldPRHist>()},
        {&mnuMakesAndModels, &mnuRebuild, "Makes and Models", "frmBldMandM", kept, Window<frmBldMandM>()},
        {&mnuRebuildCores, &mnuRebuild, "Cores", "frmRebuildCores", kept, Window<frmRebuildCores>()},
        {&mnuRebuildActWOTags, &mnuRebuild, "Active Workorders Tag File", "frmRebuildActWOTags", kept,
         Window<frmRebuildActWOTags>()},
        {&mnuTest, nullptr, "&View", nullptr, kept, {}},
        {&mnuTestViewInvTag, &mnuTest, "View &Inventory Tag", "frmViewInvTag", modeless, Window<frmViewInvTag>()},
        {&mnuTextViewOpenWO, &mnuTest, "View Open &WO Tag", "frmViewOpenWO", modal,
         [] { return std::make_unique<frmViewOpenDocs>(OpenDocKind::WorkOrders); }},
        {&mnuTextViewOpenPO, &mnuTest, "View Open &PO Tag", "frmViewOpenPO", modal,
         [] { return std::make_unique<frmViewOpenDocs>(OpenDocKind::PurchaseOrders); }},
        {&mnuTestViewPaidPO, &mnuTest, "View Paid P&O Tag", "frmViewPaidPO", modal, Window<frmViewPaidPO>()},
        {&mnuTestCompareWoTotals, &mnuTest, "Compare WO &Totals", "frmCompareWoTotals", modal,
         Window<frmCompareWoTotals>()},
        {&mnuTestCompareInvFiles, &mnuTest, "Compare Inventory Tag &Files", "frmCompareInv", kept,
         [] { return std::make_unique<frmCompareFiles>(InventoryFileKind::Tags); }},
        {&mnuTestCompareInventFiles, &mnuTest, "Compare Inventory &Master Files", "frmCompareInvent", kept,
         [] { return std::make_unique<frmCompareFiles>(InventoryFileKind::Masters); }},
        {&mnuTestViewReceivingLog, &mnuTest, "View &Receiving Log", "frmViewRecvLog", modeless,
         Window<frmViewRecvLog>()},
        {&mnuFix, nullptr, "Fi&x", nullptr, kept, {}},
        {&mnuFixReapplyPO, &mnuFix, "Reapply &PO", "frmReapplyPO", kept, Window<frmReapplyPO>()},
        {&mnuFixRecreateMandM, &mnuFix, "Recreate &Makes and Models", "frmRecreateMAndM", kept,
         Window<frmRecreateMAndM>()},
        {&mnuHelp, nullptr, "&Help", nullptr, kept, {}},
        {&mnuHelpAbout, &mnuHelp, "&About ", nullptr, kept, {}},
    };
    for (const Item& it : items) {
        it.menu->Caption = it.caption;
        it.menu->Container = it.parent;
        // The action copies the name, way and maker, because the table is local to the constructor
        // and is gone by the time a menu item is clicked.
        if (it.window)
            it.menu->Click = [this, window = std::string(it.window), way = it.way, make = it.make] {
                Open(window, way, make);
            };
    }
    mnuFileExit.Click = [this] { mnuFileExit_Click(); };
    mnuHelpAbout.Click = [this] { mnuHelpAbout_Click(); };
}

frmMain::~frmMain() = default;

// Looks the name up with find, since indexing the map would add an empty entry. Null means the
// window was never opened; one that was opened and closed is still returned, because closing does
// not remove it from the map.
ui::Form* frmMain::KeptWindow(const std::string& name) const {
    auto it = kept_.find(name);
    return it == kept_.end() ? nullptr : it->second.get();
}

void frmMain::Form_Load() {
    // Position 1000, 1000 and the minimum size stand in when no placement is stored yet.
    Move(common::StoredWindowNumber("MainLeft", 1000), common::StoredWindowNumber("MainTop", 1000), common::StoredWindowNumber("MainWidth", MinSize),
         common::StoredWindowNumber("MainHeight", MinSize));
    common::DataDir = StoredDataDir();
    common::ResetFilePointers();
    // The log must be open before the next two calls, which write the start and the station
    // through this number.
    common::LogFileNum = common::OpenLogFile();
    common::WriteLog(common::ToolsLog.startLine, common::LogFileNum);
    // Told in the log, so that another copy's refusal can say where this one runs.
    common::LogStation(common::ToolsLog, common::MachineName(), common::LogFileNum);
    InitGlobals();
    // Points at a member of this window, so Form_Unload has to set it back to null before the
    // window goes away.
    common::MainStatusBar = &sbStatusBar;   // where a print to the PDF printer is told
    Payroll::TellIfRebuildInterrupted("Zelm Tools");
}

// A directory saved in the settings window applies from the next activation on.
void frmMain::Form_Activate() {
    common::DataDir = StoredDataDir();
    Label1.Caption = "Current data directory: " + common::DataDir;
}

void frmMain::Form_Resize() {
    int minWidth = MinSize, minHeight = MinSize;
    common::ResizeForm(*this, minWidth, minHeight);
    Label1.Left = 0;
    Label1.Width = ScaleWidth();
    const int barHeight = 315;
    // Pins the bar to the bottom edge: an inner height of 6000 puts its top at 5685, and a height
    // below 315 puts it at 0 rather than above the window.
    sbStatusBar.Move(0, std::max(0, ScaleHeight() - barHeight), ScaleWidth(), barHeight);
}

// The hourglass lasts as long as this call, including the whole showing of a modal window, and the
// default pointer returns on each way out.
void frmMain::Open(const std::string& window, Way way, const MakeWindow& make) {
    common::ScopedValue busy(MousePointer, ui::vbHourglass, ui::vbDefault);
    if (!make) {
        common::ShowNotAvailable();
    } else if (way == Way::Kept) {
        ShowKept(window, make);
    } else if (way == Way::NewModal) {
        // A modal window belongs to this block: Show comes back when the operator is done, and the
        // window is unloaded and destroyed before the menu can open another, so no entries carry
        // over.
        std::unique_ptr<ui::Form> f = make();
        f->Show(ui::vbModal);
        f->Unload();
    } else {
        // Viewers closed since are dropped here, never from inside their own events.
        std::erase_if(modeless_, [](const std::unique_ptr<ui::Form>& f) { return !f->Loaded(); });
        // Every click makes another viewer, so several of one kind can be open side by side. With
        // two in the list and one closed, the sweep leaves one and this makes it two again.
        modeless_.push_back(make());
        modeless_.back()->Show();
    }
}

void frmMain::ShowKept(const std::string& window, const MakeWindow& make) {
    // A reference to the map's own slot, so a window made below is stored by the assignment. An
    // empty slot means the first opening; later ones reuse the same object along with its
    // controls.
    std::unique_ptr<ui::Form>& ref = kept_[window];
    if (!ref) {
        ref = make();
        // Only the settings window gets a way back to the main window.
        if (auto* settingsWindow = dynamic_cast<frmModSettings*>(ref.get()))
            settingsWindow->ReturnToMain = [this] {
                // Closing the settings window during Form_Unload would otherwise show the main
                // window again while it is going down.
                if (unloading_ || !Loaded()) return;
                if (WindowState() == ui::vbMinimized) SetWindowState(ui::vbNormal);
                Show();
                // Called directly so that a newly saved data directory takes effect and appears in
                // the label at once, without relying on Show to cause an activation.
                Form_Activate();
            };
    }
    ref->Show();
    if (ref->WindowState() == ui::vbMinimized) ref->SetWindowState(ui::vbNormal);
}

void frmMain::Form_Unload(bool& Cancel) {
    // Tells ReturnToMain to keep still. It is cleared only when a window refuses to close, because
    // then the program goes on and the settings window must be able to return here again.
    unloading_ = true;
    // 1. The kept windows, in their order. One that keeps itself open (the settings window
    // after "Discard changes?" No) keeps the program open with it.
    for (const char* name : KeptUnloadOrder) {
        auto it = kept_.find(name);
        // Windows the operator never opened have no entry and are passed over.
        if (it == kept_.end()) continue;
        if (!it->second->Unload()) {
            unloading_ = false;
            Cancel = true;
            // Windows earlier in the order are closed by now, but the placement is not stored and
            // the log stays open for the program that goes on running.
            return;
        }
    }
    // 2. Every other window still loaded, the last loaded first.
    std::vector<ui::Form*> loaded = ui::Forms();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        if (*it == this) continue;
        try {
            (*it)->Unload();
        } catch (...) {
            // A window that fails to close goes with the program; the others still close
            // and the placement below is still kept.
        }
    }
    // 3. The placement, unless minimized.
    if (WindowState() != ui::vbMinimized) {
        common::StoreWindowNumber("MainLeft", Left());
        common::StoreWindowNumber("MainTop", Top());
        common::StoreWindowNumber("MainWidth", Width());
        common::StoreWindowNumber("MainHeight", Height());
    }
    // 4. The log.
    common::CloseFile(common::LogFileNum);
    common::MainStatusBar = nullptr;
}

void frmMain::mnuHelpAbout_Click() {
    MousePointer = ui::vbHourglass;
    ui::MsgBox("Zelm Tools\r\n\r\nVersion " + common::ProgramVersionText() +
                   "\r\n\r\nFor support call 555-0100.",
               ui::vbOKOnly, "Zelm Tools - About");
    MousePointer = ui::vbDefault;
}

void frmMain::mnuFileExit_Click() {
    MousePointer = ui::vbHourglass;
    // Unload runs Form_Unload, which can refuse. The program ends only when the window really
    // closed; after a refusal the pointer is put back and work continues.
    if (!Unload()) {
        MousePointer = ui::vbDefault;
        return;
    }
    common::EndProgram();
}

void InitGlobals() {
    // The work files name their pay methods: a rebuilt index entry needs the names to give
    // the codes the main program wrote.
    WorkOrders::FillNameTables();
    std::string value;
    // Set first, so a missing setting leaves it false. With the setting present, "True" or "1"
    // turns it on and "0" turns it off, while a word such as "maybe" raises an error and ends as
    // false.
    common::RepairCodesOnLabor = false;
    if (!GetIniSetting("Workorders", "RepairCodesOnLabor", value)) return;
    try {
        common::RepairCodesOnLabor = basic::CBool(std::string_view(value));
    } catch (const basic::RuntimeError&) {
        common::RepairCodesOnLabor = false;   // neither a truth value nor a number
    }
}

// Belongs before Main: the settings name has to be in place when the main window loads and asks
// for its stored placement.
void SetUpToolsProgram() {
    ui::App.Title = AppName;
    ui::App.EXEName = AppName;
    ui::App.Path = os::ProgramFolder();
    ui::App.Major = common::AppMajor();
    ui::App.Minor = common::AppMinor();
    ui::App.Revision = common::AppRevision();
    common::WindowSettingsApp = AppName;
    common::InstallWindowBehaviour();
    common::AskOperatorWhenFolderHeld();
}

void Main() {
    // Stored before Show, so code that runs while the window loads already gets it from
    // MainWindow.
    TheMainWindow = std::make_unique<frmMain>();
    TheMainWindow->Show();
}

frmMain* MainWindow() { return TheMainWindow.get(); }

// Destroys the main window together with the kept and modeless windows it owns; pointers taken
// from MainWindow or KeptWindow are invalid afterwards.
void ResetMainWindow() { TheMainWindow.reset(); }

} // namespace tools
