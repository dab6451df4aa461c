// tools/frmBldInvPtrs.cpp -- the inventory pointer repair.
#include "tools/frmBldInvPtrs.h"

#include "common/ButtonRoles.h"
#include "common/ProcessLog.h"
#include "platform/basic/Errors.h"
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

frmBldInvPtrs::frmBldInvPtrs() : ui::Form("frmBldInvPtrs") {
    Caption = "Rebuild Inventory Tag Pointers";
    UseMinimumSize(6135, 3225);
    UseSavedState();
    UseOkCancelKeys(nullptr, &cmdCancel);
    Label1.Caption = "This function will reset the Inventory Tag file pointers for the Inventory Master file.  It "
                     "is highly recommended that you back up your files before performing this procedure.";
    Label1.WordWrap = true;
    Label2.Caption = "This is a lengthy process and will seem to take forever to complete.";
    Label2.WordWrap = true;
    cmdRebuild.UseRole(common::OkRole.WithCaption("Rebuild").WithTip("").WithDefault(false),
                       [this] { cmdRebuild_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip(""), [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.Wide(Label1, 5700, 645);
    lay.Wide(Label2, 5700, 435);
    lay.Wide(ProgressBar1, 5700, 255);
    lay.Wide(ProgressBar2, 5700, 255);
    lay.Wide(Label3, 5700);
    lay.Buttons({&cmdRebuild, &cmdCancel});
    lay.Fit();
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
                   ui::vbCritical + ui::vbOKOnly, Title);
        return;
    }
    // Running copies keep the master offsets of their cached tags: changed under them, their
    // next save would go to another record.
    if (const std::vector<std::string> held = LogsHeldByOtherCopies(dataDir_); !held.empty()) {
        ui::MsgBox(OtherCopiesText(held), ui::vbCritical + ui::vbOKOnly, Title);
        return;
    }
    cmdRebuild.Enabled = false;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    const bool done = Repair();
    ui::Screen.SetMousePointer(ui::vbDefault);
    if (!done) {
        cmdRebuild.Enabled = true;
        return;
    }
    ui::MsgBox(PointerRepairSummary(Counts), ui::vbOKOnly, ui::App.Title);
    Label3.Caption = "Finished!";
    cmdCancel.Caption = "Close";
    ui::Beep();
    ui::Beep();
}

bool frmBldInvPtrs::Repair() {
    std::string masters;
    int master = files::NoFile;
    if (!OpenExclusive(dataDir_, Inventory::InvMastFileName, files::Access::Read, master, Title)) return false;
    {
        common::FileCloser closeMaster(master);
        SetProgressMax(ProgressBar1, files::FileOf(master).Length() + 1);
        masters = ReadWholeRecords(master, Inventory::InvMastRecLen);
        SetProgressValue(ProgressBar1, static_cast<int64_t>(masters.size()) + 1);
    }
    int tags = files::NoFile;
    if (!OpenExclusive(dataDir_, Inventory::InvTagFileName, files::Access::ReadWrite, tags, Title)) return false;
    common::FileCloser closeTags(tags);
    try {
        const std::string tagBytes = ReadWholeRecords(tags, Inventory::InvTagRecLen);
        SetProgressMax(ProgressBar2, static_cast<int64_t>(tagBytes.size()) + 1);
        const PointerRepair repair = RepairTagPointers(masters, tagBytes);
        for (const std::string& number : repair.NotFound)
            ui::MsgBox("Part " + number + " not found!", ui::vbCritical + ui::vbOKOnly, ui::App.Title);
        // Each corrected tag in its own place; the others are not written.
        for (const auto& [offset, rec] : repair.Changed) files::PutAt(tags, offset, rec);
        SetProgressValue(ProgressBar2, static_cast<int64_t>(tagBytes.size()) + 1);
        Counts = repair.Counts;
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string(Inventory::InvTagFileName) + " could not be repaired (Error " +
                       std::to_string(e.Number()) + ": " + e.Description() + ").",
                   ui::vbCritical + ui::vbOKOnly, Title);
        return false;
    }
    return true;
}

void frmBldInvPtrs::cmdCancel_Click() { Unload(); }

} // namespace tools
