// tools/frmModSettings.cpp -- the data-directory setting.
#include "tools/frmModSettings.h"

#include <cstdlib>

#include "common/ButtonRoles.h"
#include "common/DataFiles.h"
#include "common/ProgramSettings.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "tools/Utility.h"

namespace tools {

namespace {

constexpr const char* Title = "Zelm Tools - Modify Settings";

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/";
}

// True when `dir` lies in `root` (a root of the drive list).
bool LiesIn(const std::string& dir, const std::string& root) {
    if (root == "/") return !dir.empty() && dir[0] == '/';
    return dir.rfind(root, 0) == 0 && (dir.size() == root.size() || dir[root.size()] == '/');
}

} // namespace

frmModSettings::frmModSettings() : ui::Form("frmModSettings") {
    Caption = "Modify Settings";
    UseMinimumSize(7230, 3525);
    UseSavedState();
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    lblDataDir.Caption = "Data Directory";
    cmdSave.UseRole(common::SaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CloseRole, [this] { cmdCancel_Click(); });
    Drive1.Change = [this] { Drive1_Change(); };
    Dir1.Change = [this] { Dir1_Change(); };
    txtDataDir.Change = [this] { txtDataDir_Change(); };

    ui::Layout lay(*this);
    lay.Row(lblDataDir, txtDataDir, 5400);
    lay.Across({&cmdSave, &cmdCancel, &lblNotice});
    lay.Row(Drive1, 5400);
    lay.Fill(Dir1, 5400, 1800);
    lay.Fit();
    // The notice stands beside the buttons, as wide as the row leaves it.
    lblNotice.Width = txtDataDir.Left + txtDataDir.Width - lblNotice.Left;
    lblNotice.Top = cmdSave.Top + 60;
}

void frmModSettings::Form_Load() {
    loading_ = true;
    mayClose_ = true;
    lblNotice.Caption.clear();
    storedDir_ = StoredDataDir();
    Drive1.Refresh();
    try {
        Dir1.SetPath(storedDir_);
    } catch (const basic::RuntimeError&) {
        // Gone, never stored, or out of reach: the window starts at home; the stored value
        // stays until a save succeeds.
        storedDir_ = HomeFolder();
        Dir1.SetPath(storedDir_);
    }
    SelectDriveOf(Dir1.Path());
    txtDataDir.SetText(Dir1.Path());
    cmdCancel.Caption = "Close";
    loading_ = false;
}

// The root that holds the directory most closely; none holding it leaves the choice.
void frmModSettings::SelectDriveOf(const std::string& dir) {
    int best = -1;
    for (int i = 0; i < Drive1.ListCount(); ++i)
        if (LiesIn(dir, Drive1.List(i)) && (best < 0 || Drive1.List(i).size() > Drive1.List(best).size()))
            best = i;
    if (best >= 0) Drive1.SetListIndex(best);
}

void frmModSettings::Drive1_Change() {
    if (loading_) return;
    try {
        Dir1.SetPath(Drive1.Drive());
    } catch (const basic::RuntimeError&) {
        // A medium taken out since the list was read: the list stays where it was.
        ui::MsgBox(Drive1.Drive() + " cannot be read.", ui::vbExclamation + ui::vbOKOnly, Title);
        SelectDriveOf(Dir1.Path());
    }
}

void frmModSettings::Dir1_Change() { txtDataDir.SetText(Dir1.Path()); }

void frmModSettings::txtDataDir_Change() { cmdCancel.Caption = "Cancel"; }

void frmModSettings::cmdSave_Click() {
    if (txtDataDir.Text() == storedDir_) {
        lblNotice.Caption = "No changes made; Save not needed.";
        return;
    }
    if (txtDataDir.Text().empty() || txtDataDir.Text().back() != '/') txtDataDir.SetText(txtDataDir.Text() + "/");
    // What is checked is what is stored.
    const std::string dir = basic::Trim(txtDataDir.Text());
    if (common::DataFileExists("ZRSYSTEM.DAT", dir)) {
        common::SaveProgramSetting("DataDir", dir);
        cmdCancel.Caption = "Close";
        storedDir_ = StoredDataDir();
        lblNotice.Caption = "Data directory specification saved.";
    } else {
        ui::MsgBox("Specified Data Directory does not contain Zelm system file.", ui::vbCritical + ui::vbOKOnly,
                   Title);
        lblNotice.Caption = "Invalid directory specified.";
    }
}

bool frmModSettings::MayClose() {
    if (cmdCancel.Caption == "Cancel") {
        mayClose_ = false;
        if (ui::MsgBox("Discard changes?", ui::vbYesNo + ui::vbQuestion, Title) != ui::vbYes) return false;
    }
    mayClose_ = true;
    cmdCancel.Caption = "Close";
    return true;
}

void frmModSettings::cmdCancel_Click() {
    if (MayClose()) Unload();
}

// After cmdCancel has asked, the button reads "Close" and nothing is asked again.
void frmModSettings::Form_QueryUnload(bool& Cancel, int) {
    if (!MayClose()) Cancel = true;
}

void frmModSettings::Form_Unload(bool&) {
    if (ReturnToMain) ReturnToMain();
}

} // namespace tools
