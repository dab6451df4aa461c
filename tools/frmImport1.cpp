// tools/frmImport1.cpp -- the inventory import.
#include "tools/frmImport1.h"

#include <algorithm>
#include <unordered_set>

#include "common/ButtonRoles.h"
#include "common/DataFiles.h"
#include "common/ProcessLog.h"
#include "common/WindowUtilities.h"
#include "common/frmXVHelp.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Constants.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "tools/InvTagRepair.h"
#include "tools/Utility.h"

namespace tools {

namespace {

// Brings parts from a comma-separated file into the inventory in two stages that share the member
// state. Preview loads the name lists, the existing tags and the import lines, and collects new
// parts in imports_ and new departments in newDepts_ without appending any part. Update does not
// read the import file again: it takes those collected records, checks them against the tag file
// as it stands now, saves the name lists and then appends masters and tags. The Update button is
// enabled only by a preview that succeeded, and browsing for a file disables it again.
constexpr const char* DeptFile = "ZRDEPART.DAT";
constexpr const char* ManufFile = "ZRMANUFA.DAT";

std::string ErrorText(const basic::RuntimeError& e) {
    return "Error " + std::to_string(e.Number()) + ": " + e.Description();
}

// The whole text of a file, read under an exclusive open; a missing file reads empty.
std::string ReadHeld(const std::string& path) {
    // A list file that does not exist yet counts as an empty list, so Preview goes on and finds
    // every department new.
    if (!common::DataFileExists(path, "")) return {};
    files::File f = files::File::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite);
    // The string gets the file's full length first, because ReadAt fills the space it is given.
    std::string text(static_cast<size_t>(f.Length()), '\0');
    f.ReadAt(0, text);
    return text;
}

} // namespace

frmImport1::frmImport1() : ui::Form("frmImport1") {
    Caption = "Import Inventory 1";
    UseMinimumSize(8445, 7140);
    UseSavedState();
    Label1.Caption = "File Name";
    Label1.Move(120, 240, 855, 255);
    txtFileName.Move(1080, 240, 3855, 285);
    cmdBrowse.Caption = "...";
    cmdBrowse.Move(5040, 240, 375, 255);
    cmdBrowse.Click = [this] { cmdBrowse_Click(); };
    cmdPreview.UseRole(common::OkRole.WithCaption("Preview").WithTip("").WithDefault(false),
                       [this] { cmdPreview_Click(); });
    cmdPreview.Move(5520, 120, 735, 375);
    cmdUpdate.UseRole(common::SaveRole.WithCaption("Update").WithTip(""), [this] { cmdUpdate_Click(); });
    cmdUpdate.Move(6480, 120, 735, 375);
    cmdAbout.UseRole(common::HelpRole.WithCaption("About").WithTip(""), [this] { cmdAbout_Click(); });
    cmdAbout.Move(7440, 120, 735, 375);
    ProgressBar1.Move(120, 600, 8055, 255);
    ProgressBar1.Visible = false;
    List1.Move(120, 840, 8055, 1320);
    Label2[0].Caption = "Departments";
    Label2[0].Move(120, 2280, 2175, 255);
    Label2[1].Caption = "Inventory";
    Label2[1].Move(2520, 2280, 2175, 255);
    List2.Sorted = true;
    List2.Move(120, 2520, 2295, 4050);
    List3.Sorted = true;
    List3.Move(2520, 2520, 5655, 4050);
    // A fixed-width face gives each character the same room, so padded columns line up from one
    // list line to the next.
    for (ui::ListBox* list : {&List1, &List2, &List3}) {
        list->Font.Name = "Courier New";
        list->Font.Size = 8.25;
    }
    SetScaleWidth(8325);
    SetScaleHeight(6735);
}

void frmImport1::Form_Load() {
    cmdPreview.Enabled = true;
    cmdUpdate.Enabled = false;
}

// The subtracted amounts are the room taken by margins and neighbouring controls. At the minimum
// size of 8445 by 7140, List1 becomes 8055 wide, List3 5625 wide and the two lower lists 4050
// high. The zero floor keeps a very small window from giving a negative size.
void frmImport1::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    List1.Width = std::max(Width() - 390, 0);
    List3.Width = std::max(Width() - 2820, 0);
    List2.Height = List3.Height = std::max(Height() - 3090, 0);
}

void frmImport1::cmdBrowse_Click() {
    cmdPreview.Enabled = true;
    // Done before the dialog opens, so even a cancelled browse calls for a new preview before the
    // next update.
    cmdUpdate.Enabled = false;
    CommonDialog1.Filter = "Comma separated (*.csv)|*.csv|All Files|*.*";
    CommonDialog1.FilterIndex = 1;
    CommonDialog1.InitDir = StoredDataDir();
    CommonDialog1.Flags = ui::cdlOFNFileMustExist;
    CommonDialog1.CancelError = true;
    try {
        CommonDialog1.ShowOpen();
    } catch (const basic::RuntimeError& e) {
        // Only the operator's cancel is swallowed, leaving the old file name in place; other
        // errors are passed on.
        if (e.Number() == ui::cdlCancel) return;
        throw;
    }
    txtFileName.SetText(CommonDialog1.FileName);
}

void frmImport1::cmdPreview_Click() {
    if (basic::Trim(txtFileName.Text()).empty()) {
        ui::MsgBox("You must select a file to import.", ui::vbExclamation + ui::vbOKOnly, "Missing information");
        txtFileName.SetFocus();
        return;
    }
    // Update stays off while the preview rebuilds the shared state, and stays off if it fails, so
    // a half-loaded set cannot be written.
    cmdUpdate.Enabled = false;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    const bool loaded = Preview();
    ui::Screen.SetMousePointer(ui::vbDefault);
    if (!loaded) return;
    ui::MsgBox("Review the import information.\r\n\r\nIf all is acceptable, click the Update button to save the new "
               "records.",
               ui::vbInformation + ui::vbOKOnly, Caption);
    cmdUpdate.Enabled = true;
}

bool frmImport1::Preview() {
    newDepts_.clear();
    List1.Clear();
    List2.Clear();
    List3.Clear();
    // Kept in a member so that Update writes to the directory this preview read, even if the
    // stored setting changes in between.
    dataDir_ = StoredDataDir();
    Say("Data directory is " + dataDir_);
    // Both lists are read afresh, which also drops the department names an earlier preview had
    // added to deptNames_ in memory.
    for (auto [name, list] : {std::pair{ManufFile, &manufNames_}, std::pair{DeptFile, &deptNames_}}) {
        try {
            *list = NameListOf(ReadHeld(dataDir_ + name));
        } catch (const basic::RuntimeError& e) {
            ui::MsgBox(std::string(name) + " could not be read (" + ErrorText(e) + ").", ui::vbCritical + ui::vbOKOnly,
                       Caption);
            return false;
        }
    }
    Say("Existing Departments = " + std::to_string(deptNames_.size()));
    // The result is held back for one line so the progress bar is hidden on failure as well as on
    // success.
    const bool tagsLoaded = LoadInvTags();
    ProgressBar1.Visible = false;
    if (!tagsLoaded) return false;
    Say("Existing Inventory records = " + std::to_string(existing_));
    if (!LoadImportFile()) return false;
    Say("Import file loaded.");
    Say("Total import records = " + std::to_string(importLines_));
    Say("Duplicate Master records (*M) = " + std::to_string(imports_.DuplicatesInMaster));
    Say("Duplicate Import records (*I) = " + std::to_string(imports_.DuplicatesInImport));
    Say("Inventory records to be added = " + std::to_string(imports_.NewParts().size()));
    Say("Departments to be added = " + std::to_string(newDepts_.size()));
    if (skipped_ > 0) Say("Lines skipped = " + std::to_string(skipped_));
    if (imports_.DuplicatesInMaster > 0 || imports_.DuplicatesInImport > 0)
        List3.AddItem("* Duplicate Inventory Part Number(s)");
    return true;
}

bool frmImport1::LoadInvTags() {
    // Starts from an empty set; otherwise parts from an earlier preview would count as duplicates
    // in this one.
    imports_ = ImportSet();
    int tags = files::NoFile;
    // Opened for writing although the preview only needs the tags, because RestoreSideCopy may
    // have to put the old contents back into the file.
    if (!OpenExclusive(dataDir_, Inventory::InvTagFileName, files::Access::ReadWrite, tags, Caption)) return false;
    common::FileCloser closeTags(tags);
    try {
        // A tag rebuild cut off before has left the old file in its side copy.
        files::RestoreSideCopy(files::FileOf(tags));
        ProgressBar1.SetMin(0);
        SetProgressMax(ProgressBar1, files::FileOf(tags).Length());
        ProgressBar1.Visible = true;
        // The existing tags must be in the set before the first import line is added, since a
        // duplicate of the master is recognised against them.
        existing_ = imports_.LoadTags(ReadWholeRecords(tags, Inventory::InvTagRecLen));
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string(Inventory::InvTagFileName) + " could not be read (" + ErrorText(e) + ").",
                   ui::vbCritical + ui::vbOKOnly, Caption);
        return false;
    }
    return true;
}

bool frmImport1::LoadImportFile() {
    importLines_ = skipped_ = 0;
    const std::string path = txtFileName.Text();
    int file = files::NoFile;
    try {
        files::Open(path, files::Mode::Input, files::Access::Read, files::Lock::ReadWrite, file);
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The import file " + path + " could not be opened (" + ErrorText(e) + ").",
                   ui::vbCritical + ui::vbOKOnly, Caption);
        return false;
    }
    common::FileCloser closeFile(file);
    files::File& in = files::FileOf(file);
    int lineNumber = 1;
    try {
        if (!in.AtEnd()) in.ReadLine();
        while (!in.AtEnd()) {
            const std::string line = in.ReadLine();
            ++lineNumber;
            if (line.empty()) continue;
            ++importLines_;
            ImportRec rec;
            switch (ParseImportLine(line, rec)) {
            // Such a line is passed over without a message and is not added to skipped_, though
            // importLines_ has already counted it.
            case ParsedLine::NotARecord:
                continue;
            case ParsedLine::Unfinished:
                ++skipped_;
                Say("Line " + std::to_string(lineNumber) + " skipped: it ends before its last field.");
                continue;
            case ParsedLine::OutOfRange:
                ++skipped_;
                Say("Line " + std::to_string(lineNumber) + " skipped: a quantity or price is too large.");
                continue;
            case ParsedLine::ControlByte:
                ++skipped_;
                Say("Line " + std::to_string(lineNumber) + " skipped: a field holds a control character.");
                continue;
            case ParsedLine::Record:
                break;
            }
            AddDeptIfNew(rec.Department);
            // Has to come before the list line is built, because adding the record is what sets
            // its duplicate mark.
            imports_.AddImportRec(rec);
            List3.AddItem(ImportListLine(rec));
        }
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The import file " + path + " could not be read (" + ErrorText(e) + ").",
                   ui::vbCritical + ui::vbOKOnly, Caption);
        return false;
    }
    // Measured once, after all lines are in the list.
    common::SetListScrollWidth(List3, *this);
    return true;
}

// Compares names without their outer blanks but otherwise exactly. Adding the name to deptNames_
// as well makes later lines find it: with "PARTS" on one line and "PARTS " on the next, newDepts_
// gets a single entry. Only newDepts_ is saved later; deptNames_ serves the comparison.
void frmImport1::AddDeptIfNew(const std::string& name) {
    const std::string trimmed = basic::Trim(name);
    for (const std::string& dept : deptNames_)
        if (basic::Trim(dept) == trimmed) return;
    List2.AddItem(trimmed);
    newDepts_.push_back(trimmed);
    deptNames_.push_back(trimmed);
}

// Repeats until the file opens or the operator cancels. The open locks out other readers and
// writers, so a station using the file makes it fail, and Retry is the way to wait for it. On
// false the number is NoFile again.
bool frmImport1::OpenInvFile(const char* name, const char* what, int& fileNumber) {
    for (;;) {
        try {
            files::Open(dataDir_ + name, files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite,
                        fileNumber);
            return true;
        } catch (const basic::RuntimeError& e) {
            fileNumber = files::NoFile;
            if (ui::MsgBox(std::string("Unable to open ") + what + "\r\n" + e.Description() +
                               "\r\nClick Retry to try again or Cancel to quit",
                           ui::vbRetryCancel + ui::vbCritical, Caption) != ui::vbRetry)
                return false;
        }
    }
}

// The list as it is on file now, with the names merged in, under one hold.
bool frmImport1::SaveNameList(const char* name, const std::vector<std::string>& names) {
    try {
        // The merge starts from the text on file at this moment, not from the preview's copy, so
        // names saved by others since then are kept.
        files::UpdateWhole(dataDir_ + name, [&](std::string& text) { text = MergedNameList(text, names); });
        return true;
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string(name) + " could not be updated (" + ErrorText(e) + "). No part was added.",
                   ui::vbCritical + ui::vbOKOnly, Caption);
        return false;
    }
}

// Both files stay locked from the fresh duplicate check to the last append, so no other station
// can add the same part in between. If opening a file or saving a name list fails, the method
// returns with the Update button still enabled, and the same preview can be tried again.
void frmImport1::cmdUpdate_Click() {
    int master = files::NoFile, tags = files::NoFile;
    if (!OpenInvFile(Inventory::InvMastFileName, "Inventory Master File", master)) return;
    common::FileCloser closeMaster(master);
    if (!OpenInvFile(Inventory::InvTagFileName, "Inventory Tag File", tags)) return;
    common::FileCloser closeTags(tags);

    RecordsAdded = 0;
    std::vector<std::string> alreadyThere;
    try {
        files::RestoreSideCopy(files::FileOf(tags));
        // Another workstation may have added some of these parts since the preview.
        ImportSet held;
        held.LoadTags(ReadWholeRecords(tags, Inventory::InvTagRecLen));
        std::vector<const ImportRec*> toAdd;
        for (const ImportRec& rec : imports_.NewParts()) {
            ImportRec copy = rec;
            // The check works on a copy because adding a record changes its mark, and the
            // previewed record must stay as it was. Adding to held also makes each accepted part
            // known to the checks that follow.
            held.AddImportRec(copy);
            if (copy.Mark == "*M")
                alreadyThere.push_back(basic::Trim(rec.PartNumber));
            else
                toAdd.push_back(&rec);
        }
        const bool maker = std::find(manufNames_.begin(), manufNames_.end(), ImportManufacturer) != manufNames_.end();
        // The name lists are saved ahead of the parts. A failure here ends the update before any
        // append, which is what lets SaveNameList say that no part was added.
        if (!maker && !SaveNameList(ManufFile, {ImportManufacturer})) return;
        if (!newDepts_.empty() && !SaveNameList(DeptFile, newDepts_)) return;

        // Masters appended on the next whole-record boundary, each before the tag that points
        // at it, so a cut-off update leaves at most a master nothing points at; a cut tag,
        // which nothing points at, is written over, as the part editor does.
        int64_t masterEnd = files::AppendBoundary(files::FileOf(master).Length(), Inventory::InvMastRecLen);
        // Rounds the length down to whole records. If tags were 100 bytes long and the file 250,
        // there would be 2 whole records, and the first new tag would go to offset 200, over the
        // 50 cut bytes.
        int64_t tagEnd = files::WholeRecords(files::FileOf(tags).Length(), Inventory::InvTagRecLen) *
                         static_cast<int64_t>(Inventory::InvTagRecLen);
        for (const ImportRec* rec : toAdd) {
            const Inventory::InvMastRec m = ImportedMaster(*rec);
            files::AppendRecordAt(master, masterEnd, Inventory::EncodeInvMast(m));
            // The tag stores the offset its master was just written at, so masterEnd may move on
            // only after this call.
            files::AppendRecordAt(tags, tagEnd, Inventory::EncodeInvTag(TagOfMaster(m, masterEnd)));
            masterEnd += Inventory::InvMastRecLen;
            tagEnd += Inventory::InvTagRecLen;
            // Counted once both records are written, so the number shown after an error covers
            // finished pairs only.
            ++RecordsAdded;
        }
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The inventory could not be updated (" + ErrorText(e) + "). " + std::to_string(RecordsAdded) +
                       " records were added.",
                   ui::vbCritical + ui::vbOKOnly, Caption);
        // Part of the set may now be on file, so both buttons go off; browsing for a file enables
        // Preview again, and the fresh preview sees the parts already added.
        cmdPreview.Enabled = cmdUpdate.Enabled = false;
        return;
    }
    // Closed by hand before the closing message, so other stations are not locked out while the
    // message box waits for an answer.
    closeTags.Close();
    closeMaster.Close();
    for (const std::string& part : alreadyThere) Say("Already in the inventory, not added: " + part);
    Say("Inventory updated (" + std::to_string(RecordsAdded) + " records added).");
    ui::MsgBox("Inventory updated.\r\n\r\nRecords added = " + std::to_string(RecordsAdded),
               ui::vbInformation + ui::vbOKOnly, Caption);
    cmdPreview.Enabled = false;
    cmdUpdate.Enabled = false;
}

void frmImport1::cmdAbout_Click() { common::ShowHelpText(*this, "frmHelp"); }

} // namespace tools
