// tools/frmMain.h -- the tools program's main window "Zelm Tools": the menus that open every
// tool, the data directory it works on, the program's log.
//
// A menu item opens its window in one of three ways: kept (one window object per kind,
// shown again on each use), new and modal, or new and not modal (every use opens another).
// Items whose window is not part of the program yet say so (common::ShowNotAvailable).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace tools {

class frmMain : public ui::Form {
public:
    frmMain();
    ~frmMain() override;

    ui::Label Label1{this, "Label1"};
    ui::StatusBar sbStatusBar{this, "sbStatusBar"};

    ui::Menu mnuFile{this, "mnuFile"};
    ui::Menu mnuFileExit{this, "mnuFileExit"};
    ui::Menu mnuExport{this, "mnuExport"};
    ui::Menu mnuExportCustomers{this, "mnuExportCustomers"};
    ui::Menu mnuImport{this, "mnuImport"};
    ui::Menu mnuImportInventory{this, "mnuImportInventory"};
    ui::Menu mnuModify{this, "mnuModify"};
    ui::Menu mnuModifySettings{this, "mnuModifySettings"};
    ui::Menu mnuRebuild{this, "mnuRebuild"};
    ui::Menu mnuRebuildInvTag{this, "mnuRebuildInvTag"};
    ui::Menu mnuBldInvPtrs{this, "mnuBldInvPtrs"};
    ui::Menu mnuBldPRHist{this, "mnuBldPRHist"};
    ui::Menu mnuMakesAndModels{this, "mnuMakesAndModels"};
    ui::Menu mnuRebuildCores{this, "mnuRebuildCores"};
    ui::Menu mnuRebuildActWOTags{this, "mnuRebuildActWOTags"};
    ui::Menu mnuTest{this, "mnuTest"};
    ui::Menu mnuTestViewInvTag{this, "mnuTestViewInvTag"};
    ui::Menu mnuTextViewOpenWO{this, "mnuTextViewOpenWO"};
    ui::Menu mnuTextViewOpenPO{this, "mnuTextViewOpenPO"};
    ui::Menu mnuTestViewPaidPO{this, "mnuTestViewPaidPO"};
    ui::Menu mnuTestCompareWoTotals{this, "mnuTestCompareWoTotals"};
    ui::Menu mnuTestCompareInvFiles{this, "mnuTestCompareInvFiles"};
    ui::Menu mnuTestCompareInventFiles{this, "mnuTestCompareInventFiles"};
    ui::Menu mnuTestViewReceivingLog{this, "mnuTestViewReceivingLog"};
    ui::Menu mnuFix{this, "mnuFix"};
    ui::Menu mnuFixReapplyPO{this, "mnuFixReapplyPO"};
    ui::Menu mnuFixRecreateMandM{this, "mnuFixRecreateMandM"};
    ui::Menu mnuHelp{this, "mnuHelp"};
    ui::Menu mnuHelpAbout{this, "mnuHelpAbout"};

    // The kept window of that name, nullptr before its first use (for the tests).
    ui::Form* KeptWindow(const std::string& name) const;

    void mnuHelpAbout_Click();
    void mnuFileExit_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;

    enum class Way { Kept, NewModal, NewModeless };
    using MakeWindow = std::function<std::unique_ptr<ui::Form>()>;
    void Open(const std::string& window, Way way, const MakeWindow& make);
    void ShowKept(const std::string& window, const MakeWindow& make);

    std::map<std::string, std::unique_ptr<ui::Form>> kept_;
    std::vector<std::unique_ptr<ui::Form>> modeless_;   // the viewers opened anew, in order
    bool unloading_ = false;
};

// Fills the work orders' name tables (pay methods, price levels), reads Quorlix.ini's
// "RepairCodesOnLabor" (common::RepairCodesOnLabor; False when missing or not a truth
// value) and marks the make and model tables empty.
void InitGlobals();

// The start routine: the program's objects, then the main window, shown not modally.
// The window lives as long as the program (MainWindow()).
void Main();
frmMain* MainWindow();
// Drops the main window (tests).
void ResetMainWindow();

// What the program sets before any window: its title, folder, version and window settings.
void SetUpToolsProgram();

} // namespace tools
