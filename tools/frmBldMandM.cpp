// tools/frmBldMandM.cpp -- the makes-and-models clean-up and recreation windows.
#include "tools/frmBldMandM.h"

#include "common/ButtonRoles.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/MakeModelRec.h"
#include "common/ProcessLog.h"
#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "stores/WoArchive.h"
#include "stores/WorkOrders.h"
#include "tools/Utility.h"

namespace tools {

namespace {

constexpr const char* MakesFile = "ZRMAKMOD.DAT";
constexpr const char* NewFile = "ZRMAKMOD.NEW";
constexpr const char* OldFile = "ZRMAKMOD.OLD";
constexpr const char* CleanTitle = "Zelm Tools - Rebuild Makes and Models";
constexpr const char* RecreateTitle = "Recreate Makes and Models";
constexpr const char* LongRun = "This could be a lengthy process and might take a while to complete.";

std::string Failed(const std::string& what, const basic::RuntimeError& e) {
    if (e.Number() == basic::ErrPermissionDenied)
        return what + " is open in another program. Close it there and try again.";
    return what + " could not be written (Error " + std::to_string(e.Number()) + ": " + e.Description() + ").";
}

void LayOut(ui::Form& form, ui::Label& explanation, int explanationHeight, std::initializer_list<ui::Control*> middle,
            ui::Label& status, ui::ProgressBar& bar, ui::CommandButton& run, ui::CommandButton& cancel) {
    explanation.WordWrap = true;
    ui::Layout lay(form);
    lay.Wide(explanation, 6000, explanationHeight);
    for (ui::Control* c : middle) lay.Wide(*c, 6000);
    lay.Wide(status, 6000);
    lay.Wide(bar, 6000, 255);
    lay.Buttons({&run, &cancel});
    lay.Fit();
}

} // namespace

// ---- The clean-up -------------------------------------------------------------------------

frmBldMandM::frmBldMandM() : ui::Form("frmBldMandM") {
    Caption = "Rebuild Makes and Models";
    UseOkCancelKeys(nullptr, &cmdCancel);
    a.Caption = "This function will rebuild the pointers in the Vehicles Makes and Models master file.  Previously "
                "deleted makes and/or models may reappear.  It is highly recommended that you back up your files "
                "before performing this procedure.";
    Label2.Caption = LongRun;
    Label2.WordWrap = true;
    Label2.Height = 435;
    cmdRebuild.UseRole(common::OkRole.WithCaption("Rebuild").WithTip("").WithDefault(false), [this] { cmdRebuild_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip(""), [this] { Unload(); });
    LayOut(*this, a, 855, {&Label2}, Label3, ProgressBar1, cmdRebuild, cmdCancel);
}

void frmBldMandM::Form_Load() {
    dataDir_ = StoredDataDir();
    Label3.Caption.clear();
}

void frmBldMandM::cmdRebuild_Click() {
    if (!common::DataFileExists(MakesFile, dataDir_)) {
        ui::MsgBox(std::string(MakesFile) + " was not found in " + dataDir_ + ". Nothing was changed.",
                   ui::vbCritical + ui::vbOKOnly, CleanTitle);
        return;
    }
    // Running copies hold the makes and their offsets in memory.
    if (!RunRepairAlone(dataDir_, CleanTitle, cmdRebuild, [this] { return Rebuild(); })) return;
    cmdRebuild.Enabled = true;
    Label3.Caption = "Complete!";
    cmdCancel.Caption = "Close";
    ui::MsgBox(MakeCleanSummary(Counts), ui::vbExclamation + ui::vbOKOnly, CleanTitle);
}

bool frmBldMandM::Rebuild() {
    try {
        // Read, rebuilt and written whole under one hold: a crash leaves the old file or the new.
        files::UpdateWhole(dataDir_ + MakesFile, [this](std::string& text) {
            LoadMakes(text);
            ProgressBar1.SetMin(0);
            SetProgressMax(ProgressBar1, static_cast<int64_t>(MakeTable.size()));
            text = CleanMakesAndModels(Counts);
            SetProgressValue(ProgressBar1, static_cast<int64_t>(MakeTable.size()));
        });
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(Failed(MakesFile, e) + " Nothing was changed.", ui::vbCritical + ui::vbOKOnly, CleanTitle);
        return false;
    }
    return true;
}

// ---- The recreation -----------------------------------------------------------------------

frmRecreateMAndM::frmRecreateMAndM() : ui::Form("frmRecreateMAndM") {
    Caption = RecreateTitle;
    UseOkCancelKeys(nullptr, &cmdCancel);
    a.Caption = "This function will recreate the entire Vehicles Makes and Models master file from information "
                "contained in the Paid Workorders master file.  Previously deleted makes and/or models may "
                "reappear.  Unused Makes and Models will disappear from the \"known\" list.  It is highly "
                "recommended that you back up your files before performing this procedure.";
    Label2[0].Caption = "Only perform this process if instructed to do so by Zelm Software Support!";
    Label2[0].Font.Bold = true;
    Label2[0].BackColor = ui::RGB(255, 192, 192);
    Label2[0].WordWrap = true;
    Label2[0].Height = 435;
    Label2[1].Caption = LongRun;
    Label2[1].WordWrap = true;
    Label2[1].Height = 435;
    ckIncludeOriginal.Caption = "Include original set of Makes and Models?";
    ckIncludeExisting.Caption = "Include existing set of Makes and Models?";
    ckIncludeArchived.Caption = "Include archived set of Makes and Models?";
    cmdRecreate.UseRole(common::OkRole.WithCaption("Recreate").WithTip("").WithDefault(false),
                        [this] { cmdRecreate_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip(""), [this] {
        closed_ = true;
        Unload();
    });
    LayOut(*this, a, 1095, {&Label2[0], &Label2[1], &ckIncludeOriginal, &ckIncludeExisting, &ckIncludeArchived}, Label3,
           ProgressBar1, cmdRecreate, cmdCancel);
}

void frmRecreateMAndM::cmdRecreate_Click() {
    cmdCancel.Caption = "Cancel";
    dataDir_ = StoredDataDir();
    if (ckIncludeOriginal.Value() != ui::vbChecked && ckIncludeExisting.Value() != ui::vbChecked &&
        ckIncludeArchived.Value() != ui::vbChecked) {
        ui::MsgBox("Please choose at least one option.", ui::vbExclamation + ui::vbOKOnly, "No option(s) chosen.");
        return;
    }
    const std::vector<std::string> running = OtherCopiesRunning(dataDir_);
    if (!running.empty()) {
        ui::MsgBox(OtherCopiesText(running), ui::vbCritical + ui::vbOKOnly, RecreateTitle);
        return;
    }
    ui::Screen.SetMousePointer(ui::vbHourglass);
    struct Pointer {
        ~Pointer() { ui::Screen.SetMousePointer(ui::vbDefault); }
    } normal;
    Label3.Caption = "Initializing";
    set_.clear();
    closed_ = false;
    if (ckIncludeOriginal.Value() == ui::vbChecked) {
        Label3.Caption = "Loading Original Values";
        if (!LoadFileValues("ZRMAKMOD.ORG",
                            "Can not locate original Makes and Models file ZRMAKMOD.ORG, continue?",
                            "Continue without ZRMAKMOD.ORG?"))
            return;
    }
    if (ckIncludeExisting.Value() == ui::vbChecked) {
        Label3.Caption = "Loading Existing Values";
        if (!LoadFileValues(MakesFile, "Can not locate existing Makes and Models file ZRMAKMOD.DAT, continue?",
                            "Continue without ZRMAKMOD.DAT?"))
            return;
    }
    if (ckIncludeArchived.Value() == ui::vbChecked) {
        Label3.Caption = "Loading Archived Values";
        LoadArchivedValues();
    }
    Label3.Caption = "Sorting";
    Label3.Caption = "Removing duplicates";
    RemoveDuplicates(set_);
    if (set_.empty()) {
        Label3.Caption.clear();
        ui::MsgBox("The chosen sources hold no makes or models. Nothing was changed.", ui::vbExclamation + ui::vbOKOnly,
                   RecreateTitle);
        return;
    }
    Label3.Caption = "Creating new file";
    if (!ReplaceFile(WriteNewFile(set_))) {
        Label3.Caption.clear();
        return;
    }
    set_.clear();
    SetProgressValue(ProgressBar1, static_cast<int64_t>(ProgressBar1.Max()));
    Label3.Caption = "Done!";
    cmdCancel.Caption = "Close";
}

bool frmRecreateMAndM::LoadFileValues(const char* name, const std::string& question, const std::string& title) {
    if (!common::DataFileExists(name, dataDir_)) {
        if (ui::MsgBox(question, ui::vbOKCancel, title) != ui::vbCancel) return true;
        cmdCancel.Click();
        return false;
    }
    int fn = files::NoFile;
    if (!OpenExclusive(dataDir_, name, files::Access::Read, fn, RecreateTitle)) return false;
    common::FileCloser close(fn);
    const std::string file = ReadWholeRecords(fn, common::MakeModelRecSize);
    close.Close();
    LoadMakesAndModels(file, set_);
    return true;
}

void frmRecreateMAndM::LoadArchivedValues() {
    using namespace WorkOrders;
    // No archive yet: nothing archived to add, and no file is made.
    if (!files::FileExists(dataDir_ + ArchiveTagFileName)) return;
    std::string caller;
    int fn = files::NoFile;
    try {
        fn = OpenArchWOForReading(caller);
    } catch (const basic::RuntimeError&) {
        return;   // no archive: nothing archived to add
    }
    common::FileCloser close(fn);
    ProgressBar1.SetMin(0);
    SetProgressMax(ProgressBar1, files::LOF(fn));
    ArchWoTagRec tag;
    for (int64_t offset = 0; !ReadArchWO(fn, offset, tag); offset += ArchWoTagRecLen) {
        SetProgressValue(ProgressBar1, offset);
        if (tag.WorkorderNumber <= 0 || !GetArchWo(tag.WorkorderNumber, tag.ArchiveOffset)) continue;
        const std::string make = common::TrimNull(CurrWo.Vehicle.Make);
        if (!make.empty()) set_.push_back({make, common::TrimNull(CurrWo.Vehicle.Model)});
    }
}

bool frmRecreateMAndM::ReplaceFile(const std::string& text) {
    const std::string dat = dataDir_ + MakesFile, fresh = dataDir_ + NewFile, old = dataDir_ + OldFile;
    // The new file whole on disk first; then the old one is kept and replaced whole under its
    // hold, so that there is no moment without a whole ZRMAKMOD.DAT.
    try {
        files::UpdateWhole(fresh, [&](std::string& t) { t = text; });
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(Failed(NewFile, e) + " " + MakesFile + " is as it was.", ui::vbCritical + ui::vbOKOnly, RecreateTitle);
        return false;
    }
    const bool hadFile = files::FileExists(dat);
    std::string step = MakesFile;
    try {
        files::UpdateWhole(dat, [&](std::string& t) {
            step = OldFile;
            if (hadFile) files::UpdateWhole(old, [&](std::string& o) { o = t; });
            step = MakesFile;
            t = text;
        });
    } catch (const basic::RuntimeError& e) {
        try {
            files::Kill(fresh);
        } catch (const basic::RuntimeError&) {
            // Not removed: the next rebuild writes over it; the message below tells what failed.
        }
        ui::MsgBox(Failed(step, e) + " " + MakesFile + " is as it was.", ui::vbCritical + ui::vbOKOnly, RecreateTitle);
        return false;
    }
    try {
        files::Kill(fresh);
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string(MakesFile) + " was recreated, but " + NewFile + " could not be removed (Error " +
                       std::to_string(e.Number()) + ": " + e.Description() + ").",
                   ui::vbExclamation + ui::vbOKOnly, RecreateTitle);
        return false;
    }
    return true;
}

} // namespace tools
