// tools/frmBldInvTag.cpp -- the inventory tag rebuild.
#include "tools/frmBldInvTag.h"

#include <cmath>

#include "common/DataFiles.h"
#include "common/ProcessLog.h"
#include "common/QuorlixIni.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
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
    Label1.Caption = "This function will rebuild the Inventory Tag file from the Inventory Master file.  The old "
                     "Inventory Tag file will be erased.  Deleted parts may be resurrected.  It is highly "
                     "recommended that you back up your files before performing this procedure.";
    LayOutRepairWindow(*this, Label1, 840, Label2, {&ProgressBar1}, Label3, cmdRebuild, [this] { cmdRebuild_Click(); },
                       cmdCancel, [this] { cmdCancel_Click(); });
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
    if (!RunRepairAlone(dataDir_, Title, cmdRebuild, [this] { return Rebuild(); })) return;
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
        ProgressBar1.SetMin(1);
        ProgressBar1.SetMax(static_cast<double>(files::FileOf(master).Length()) + 1);
        SetProgressValue(ProgressBar1, RebuildTagFile(master, tags, Counts) + 1);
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
