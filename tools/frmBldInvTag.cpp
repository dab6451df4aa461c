// tools/frmBldInvTag.cpp -- the inventory tag rebuild.
#include "tools/frmBldInvTag.h"

#include <cmath>

#include "common/ButtonRoles.h"
#include "common/ProcessLog.h"
#include "common/QuorlixIni.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "tools/Utility.h"

namespace tools {

namespace {

constexpr const char* Title = "Zelm Tools - Rebuild";

} // namespace

frmBldInvTag::frmBldInvTag() : ui::Form("frmBldInvTag") {
    Caption = "Rebuild Inventory Tag File";
    UseMinimumSize(6135, 2865);
    UseSavedState();
    UseOkCancelKeys(nullptr, &cmdCancel);
    Label1.Caption = "This function will rebuild the Inventory Tag file from the Inventory Master file.  The old "
                     "Inventory Tag file will be erased.  Deleted parts may be resurrected.  It is highly "
                     "recommended that you back up your files before performing this procedure.";
    Label1.WordWrap = true;
    Label2.Caption = "This is a lengthy process and will seem to take forever to complete.";
    Label2.WordWrap = true;
    cmdRebuild.UseRole(common::OkRole.WithCaption("Rebuild").WithTip("").WithDefault(false),
                       [this] { cmdRebuild_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip(""), [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.Wide(Label1, 5700, 840);
    lay.Wide(Label2, 5700, 435);
    lay.Wide(ProgressBar1, 5700, 255);
    lay.Wide(Label3, 5700);
    lay.Buttons({&cmdRebuild, &cmdCancel});
    lay.Fit();
}

void frmBldInvTag::Form_Load() {
    dataDir_ = StoredDataDir();
    Label3.Caption.clear();
    std::string section = "Inventory", value;
    version_ = 0;
    if (common::GetSysIniSetting(section, "InventoryTagVersion", value))
        version_ = static_cast<int>(std::nearbyint(basic::Val(basic::Trim(value.substr(0, 5)))));
}

void frmBldInvTag::cmdRebuild_Click() {
    if (!common::DataFileExists(Inventory::InvMastFileName, dataDir_)) {
        ui::MsgBox(std::string("Master file not found!\r\r") + dataDir_ + Inventory::InvMastFileName,
                   ui::vbCritical + ui::vbOKOnly, Title);
        return;
    }
    // Running copies address parts by cached tag positions: a new tag file under them would
    // send their next save to another part.
    if (const std::vector<std::string> held = LogsHeldByOtherCopies(dataDir_); !held.empty()) {
        ui::MsgBox(OtherCopiesText(held), ui::vbCritical + ui::vbOKOnly, Title);
        return;
    }
    cmdRebuild.Enabled = false;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    const bool done = Rebuild();
    ui::Screen.SetMousePointer(ui::vbDefault);
    if (!done) {
        cmdRebuild.Enabled = true;
        return;
    }
    if (version_ < 1) {
        std::string section = "Inventory";
        common::SaveSysIniSetting(section, "InventoryTagVersion", "1");
    }
    Label3.Caption = "Complete!";
    cmdCancel.Caption = "Close";
    ui::MsgBox(TagRebuildSummary(Counts), ui::vbExclamation + ui::vbOKOnly, "Zelm Tools - Rebuild Inventory Tag File");
}

bool frmBldInvTag::Rebuild() {
    int master = files::NoFile, tags = files::NoFile;
    if (!OpenExclusive(dataDir_, Inventory::InvMastFileName, files::Access::Read, master, Title)) return false;
    common::FileCloser closeMaster(master);
    if (!OpenExclusive(dataDir_, Inventory::InvTagFileName, files::Access::ReadWrite, tags, Title)) return false;
    common::FileCloser closeTags(tags);
    // A rebuild cut off before has left the old file in its side copy: that is the old file.
    files::RestoreSideCopy(files::FileOf(tags));

    try {
        const std::string masters = ReadWholeRecords(master, Inventory::InvMastRecLen);
        ProgressBar1.SetMin(1);
        ProgressBar1.SetMax(static_cast<double>(files::FileOf(master).Length()) + 1);
        const std::string newTags = BuildInvTags(masters, Counts);
        SetProgressValue(ProgressBar1, static_cast<int64_t>(masters.size()) + 1);
        // Whole or not at all: a crash leaves the old file or the new one.
        files::RewriteWhole(files::FileOf(tags), newTags);
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string(Inventory::InvTagFileName) + " could not be rebuilt (Error " + std::to_string(e.Number()) +
                       ": " + e.Description() + "). The old tag file is kept.",
                   ui::vbCritical + ui::vbOKOnly, Title);
        return false;
    }
    closeTags.Close();
    closeMaster.Close();
    return true;
}

void frmBldInvTag::cmdCancel_Click() { Unload(); }

} // namespace tools
