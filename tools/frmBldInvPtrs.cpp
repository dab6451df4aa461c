// tools/frmBldInvPtrs.cpp -- the inventory pointer repair.
#include "tools/frmBldInvPtrs.h"

#include "common/DataFiles.h"
#include "common/ProcessLog.h"
#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "tools/Utility.h"

namespace tools {

namespace {

constexpr const char* BldInvPtrsTitle = "Zelm Tools - Rebuild";

} // namespace

frmBldInvPtrs::frmBldInvPtrs() : ui::Form("frmBldInvPtrs") {
    Caption = "Rebuild Inventory Tag Pointers";
    UseMinimumSize(6135, 3225);
    Label1.Caption = "This function will reset the Inventory Tag file pointers for the Inventory Master file.  It "
                     "is highly recommended that you back up your files before performing this procedure.";
    LayOutRepairWindow(*this, Label1, 645, Label2, {&ProgressBar1, &ProgressBar2}, Label3, cmdRebuild,
                       [this] { cmdRebuild_Click(); }, cmdCancel, [this] { cmdCancel_Click(); });
}

void frmBldInvPtrs::Form_Load() {
    dataDir_ = StoredDataDir();
    Label3.Caption.clear();
}

void frmBldInvPtrs::cmdRebuild_Click() {
    for (const char* name : {Inventory::InvMastFileName, Inventory::InvTagFileName}) {
        if (common::DataFileExists(name, dataDir_)) continue;
        ui::MsgBox(std::string(name == Inventory::InvMastFileName ? "Master file not found!" : "Tags file not found!") +
                       "\r\r" + dataDir_ + name,
                   ui::vbCritical + ui::vbOKOnly, BldInvPtrsTitle);
        return;
    }
    if (!RunRepairAlone(dataDir_, BldInvPtrsTitle, cmdRebuild, [this] { return Repair(); })) return;
    ui::MsgBox(PointerRepairSummary(Counts), ui::vbOKOnly, ui::App.Title);
    Label3.Caption = "Finished!";
    cmdCancel.Caption = "Close";
    ui::Beep();
    ui::Beep();
}

bool frmBldInvPtrs::Repair() {
    int master = files::NoFile;
    if (!OpenExclusive(dataDir_, Inventory::InvMastFileName, files::Access::Read, master, BldInvPtrsTitle)) return false;
    int64_t read = 0;
    const FirstMasters first = [&] {
        common::FileCloser closeMaster(master);
        SetProgressMax(ProgressBar1, files::FileOf(master).Length() + 1);
        FirstMasters found = ReadFirstMasters(master, read);
        SetProgressValue(ProgressBar1, read + 1);
        return found;
    }();
    int tags = files::NoFile;
    if (!OpenExclusive(dataDir_, Inventory::InvTagFileName, files::Access::ReadWrite, tags, BldInvPtrsTitle)) return false;
    common::FileCloser closeTags(tags);
    try {
        SetProgressMax(ProgressBar2, files::WholeRecords(files::FileOf(tags).Length(), Inventory::InvTagRecLen) *
                                             static_cast<int64_t>(Inventory::InvTagRecLen) +
                                         1);
        const PointerRepair repair = RepairTagFilePointers(first, tags, read);
        for (const std::string& number : repair.NotFound)
            ui::MsgBox("Part " + number + " not found!", ui::vbCritical + ui::vbOKOnly, ui::App.Title);
        // Each corrected tag in its own place; the others are not written.
        for (const auto& [offset, rec] : repair.Changed) files::PutAt(tags, offset, rec);
        SetProgressValue(ProgressBar2, read + 1);
        Counts = repair.Counts;
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string(Inventory::InvTagFileName) + " could not be repaired (Error " +
                       std::to_string(e.Number()) + ": " + e.Description() + ").",
                   ui::vbCritical + ui::vbOKOnly, BldInvPtrsTitle);
        return false;
    }
    return true;
}

void frmBldInvPtrs::cmdCancel_Click() { Unload(); }

} // namespace tools
