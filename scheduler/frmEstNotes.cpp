// scheduler/frmEstNotes.cpp -- the estimate notes window.
#include "scheduler/frmEstNotes.h"

#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/ButtonRoles.h"
#include "common/WindowUtilities.h"
#include "scheduler/EstLineWindow.h"
#include "settings/frmCanNoteList.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/frmNotes.h"

namespace scheduler {

using WorkOrders::CurrNoteRec;

// Shows the notes of one estimate as list lines and passes edits between the notes dialog and the
// stored rows. The shared CurrNoteRec carries the text: a command loads or clears it, EditNote
// lets the operator change it, and only after a Save is it written. Every list line holds its
// note's number as item data, so any line stands for the whole note. The list is rebuilt from the
// rows after each write.
std::vector<std::string> NoteListLines(const NoteLines& lines) {
    std::vector<std::string> shown;
    for (const std::string& l : lines)
        if (!l.empty()) shown.push_back((shown.empty() ? "--> " : "    ") + l);
    return shown;
}

frmEstNotes::frmEstNotes() : ui::Form("frmEstNotes") {
    Caption = "Estimate Notes";
    UseOkCancelKeys(nullptr, &cmdClose);
    Use(ui::StandardWindow);
    Label1.Caption = "Estimate #:";
    frameNotes.Caption = "Notes";
    listNotes.Font.Name = "Courier New";
    cmdAdd.UseRole({.Caption = "&Add", .ToolTipText = "Add a note"}, [this] { cmdAdd_Click(); });
    cmdCanned.UseRole({.Caption = "C&anned", .ToolTipText = "Add a canned note"}, [this] { cmdCanned_Click(); });
    cmdChange.UseRole({.Caption = "&Change", .ToolTipText = "Change the selected note"}, [this] { cmdChange_Click(); });
    cmdRemove.UseRole({.Caption = "&Remove", .ToolTipText = "Remove the selected note"}, [this] { cmdRemove_Click(); });
    cmdClose.UseRole(common::CloseRole, [this] { Hide(); });
    listNotes.DblClick = [this] { cmdChange_Click(); };
    LayOutEstLineWindow({*this, Label1, lblEstimateNumber, lblCustName, frameNotes, listNotes,
                         {&cmdAdd, &cmdCanned, &cmdChange, &cmdRemove}, cmdClose});
}

// The label's caption is the only place the window keeps its estimate number, so it has to be set
// before the list is first built.
int32_t frmEstNotes::Estimate() const { return EstimateNumberOf(lblEstimateNumber); }

void frmEstNotes::Form_Activate() { RebuildList(); }

void frmEstNotes::RebuildList() {
    listNotes.Clear();
    for (const NoteRow& row : ReadNoteRows(Estimate())) {
        // The maximum is only ever raised here. If note 7 is removed while the window is open, it
        // stays at 7 and does not fall back to 6.
        MaxNoteNumber = std::max(MaxNoteNumber, row.Number);
        for (const std::string& line : NoteListLines(row.Lines)) {
            listNotes.AddItem(line);
            listNotes.SetItemData(listNotes.NewIndex(), row.Number);
        }
    }
    common::SetListScrollWidth(listNotes, *this);
}

// Returns true only if the dialog was saved. The text itself comes back in CurrNoteRec, and the
// result must be read before the dialog is unloaded.
bool frmEstNotes::EditNote(const std::string& mode, bool newNote) {
    workorders::frmNotes dialog;
    dialog.AddMode = newNote;
    dialog.NoteMode = mode;
    dialog.Show(ui::vbModal);
    const bool ok = dialog.OkPressed;
    dialog.Unload();
    return ok;
}

static NoteLines CurrentNoteLines() {
    NoteLines lines;
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = CurrNoteRec[i];
    return lines;
}

static void ClearNoteLines() {
    for (size_t i = 0; i < 8; ++i) CurrNoteRec[i].clear();
}

void frmEstNotes::cmdAdd_Click() {
    // CurrNoteRec still holds the text of the last note handled, so it is emptied before a new one
    // is typed.
    ClearNoteLines();
    if (!EditNote("EN", true)) return;
    MaxNoteNumber = AddNoteRow(Estimate(), MaxNoteNumber, CurrentNoteLines());
    RebuildList();
}

void frmEstNotes::cmdCanned_Click() {
    // The canned text arrives in CurrNoteRec, so it is not cleared here, and newNote is false
    // although a row is added.
    if (!settings::PickCannedNote()) return;
    if (!EditNote("EC", false)) return;
    MaxNoteNumber = AddNoteRow(Estimate(), MaxNoteNumber, CurrentNoteLines());
    RebuildList();
}

void frmEstNotes::cmdChange_Click() {
    const int selected = listNotes.ListIndex();
    if (selected < 0) {
        ui::MsgBox("Must select a note to change.", ui::vbInformation, "Change Note");
        return;
    }
    const int32_t number = listNotes.ItemData(selected);
    // The note as stored, its empty lines included, not as the list shows it.
    ClearNoteLines();
    bool found = false;
    for (const NoteRow& row : ReadNoteRows(Estimate())) {
        if (row.Number != number) continue;
        // All eight lines are copied by position, so a gap between two lines survives the edit
        // even though the list hides it.
        for (size_t i = 0; i < row.Lines.size(); ++i) CurrNoteRec[i] = row.Lines[i];
        found = true;
    }
    if (!found) {
        ui::MsgBox("Note information not found in database.", ui::vbExclamation, "Change Note");
        // The row is gone, so the list is read again to drop its lines.
        RebuildList();
        return;
    }
    if (!EditNote("EN", false)) return;
    // The note keeps its number, and with it its place among the others.
    ReplaceNoteRow(Estimate(), number, CurrentNoteLines());
    RebuildList();
}

void frmEstNotes::cmdRemove_Click() {
    const int selected = listNotes.ListIndex();
    if (selected < 0) {
        ui::MsgBox("You must select a note in order to remove it.", ui::vbInformation, "Remove Note");
        return;
    }
    DeleteNoteRow(Estimate(), listNotes.ItemData(selected));
    RebuildList();
}

} // namespace scheduler
