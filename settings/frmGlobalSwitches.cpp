// settings/frmGlobalSwitches.cpp -- the global switches dialog.
#include "settings/frmGlobalSwitches.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/Database.h"
#include "common/Globals.h"
#include "common/QuorlixIni.h"

namespace settings {

namespace {

// The per-user switch as the main window reads it at start-up; a value that is no truth
// value counts as off.
bool ReadVavozVersion() {
    try {
        return basic::CBool(GetSetting("Quorlix", "Settings", "VavozVersion", "False"));
    } catch (const basic::RuntimeError&) {
        return false;
    }
}

const char* TrueOrFalse(bool on) { return on ? "True" : "False"; }

void SaveSwitch(const char* section, const char* key, bool on) {
    std::string s = section;
    common::SaveIniSetting(s, key, TrueOrFalse(on));
}

} // namespace

frmGlobalSwitches::frmGlobalSwitches() : ui::Form("frmGlobalSwitches") {
    Caption = "Global Switches";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(3510, 5685);
    Use(ui::SavedState | ui::GlobalKeys);
    cmdOK.UseRole(common::SaveRole.WithCaption("OK"), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });
    fraFV.Caption = "Vavoz Version";
    fraVoWL.Caption = "Vehicles on WO List";
    fraRCoL.Caption = "Repair Codes on Labor";
    fraDAVC.Caption = "Disable Automatic VIN Cleaning";
    fraPWNaT.Caption = "Print Workorder Notes at Top";
    fraPWNaT.ToolTipText = "Applicable to graphical WO print only";
    optFVYes.Caption = "Yes";
    optFVNo.Caption = "No";
    optFVYes.Container = optFVNo.Container = &fraFV;

    ui::Layout lay(*this);
    lay.Options(fraFV, {&optFVYes, &optFVNo}, true);
    std::pair<ui::Frame*, ui::ControlArray<ui::OptionButton>*> switches[] = {
        {&fraVoWL, &optVoWL}, {&fraRCoL, &optRCoL}, {&fraDAVC, &optDAVC}, {&fraPWNaT, &optPWNaT}};
    for (auto [frame, options] : switches) {
        (*options)[1].Caption = "Yes";
        (*options)[0].Caption = "No";
        (*options)[1].Container = (*options)[0].Container = frame;
        frame->Width = 3000;
        lay.Options(*frame, {&(*options)[1], &(*options)[0]}, true);
    }
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
}

void frmGlobalSwitches::Form_Load() {
    (ReadVavozVersion() ? optFVYes : optFVNo).SetValue(true);
    // The switches in effect in this program, which may differ from the file since start-up.
    optVoWL[common::WOListHasVehicles ? 1 : 0].SetValue(true);
    optRCoL[common::RepairCodesOnLabor ? 1 : 0].SetValue(true);
    optDAVC[common::DisableAutomaticVINCleaning ? 1 : 0].SetValue(true);
    optPWNaT[common::PrintWorkorderNotesAtTop ? 1 : 0].SetValue(true);
    // Repair codes live in the database; without it the switch cannot be changed.
    optRCoL[0].Enabled = optRCoL[1].Enabled = common::DbPresent;
}

void frmGlobalSwitches::cmdOK_Click() {
    SaveSetting("Quorlix", "Settings", "VavozVersion", TrueOrFalse(optFVYes.Value()));
    common::VavozVersion = ReadVavozVersion();
    const bool vehicles = optVoWL[1].Value(), repairCodes = optRCoL[1].Value();
    const bool noVinCleaning = optDAVC[1].Value(), notesAtTop = optPWNaT[1].Value();
    SaveSwitch("Workorders", "WOListHasVehicles", vehicles);
    SaveSwitch("Workorders", "RepairCodesOnLabor", repairCodes);
    SaveSwitch("Vehicles", "DisableAutomaticVINCleaning", noVinCleaning);
    SaveSwitch("Workorders", "PrintWorkorderNotesAtTop", notesAtTop);
    // In effect at once here; other programs take them at their next start.
    common::WOListHasVehicles = vehicles;
    common::RepairCodesOnLabor = repairCodes;
    common::DisableAutomaticVINCleaning = noVinCleaning;
    common::PrintWorkorderNotesAtTop = notesAtTop;
    Unload();
}

void frmGlobalSwitches::cmdCancel_Click() { Unload(); }

} // namespace settings
