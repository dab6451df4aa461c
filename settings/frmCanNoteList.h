// settings/frmCanNoteList.h -- "Canned Notes": the canned note list, kept from the System
// menu (MaintMode) and picked from by the work-order window and the scheduler.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "settings/CannedLists.h"

namespace settings {

class frmCanNoteList : public ui::Form {
public:
    bool OkPressed = false; // Select was pressed: CurrNoteRec holds the note's lines
    bool MaintMode = false; // a double-click edits (true) or selects (false)

    ui::Label Label1{this, "Label1"};
    ui::ListBox CanList{this, "CanList"};
    ui::Frame Frame1{this, "Frame1"};
    ui::CommandButton cmdSelect{this, "cmdSelect"}, cmdClose{this, "cmdClose"}, cmdAdd{this, "cmdAdd"},
        cmdEdit{this, "cmdEdit"}, cmdDelete{this, "cmdDelete"}, cmdPrint{this, "cmdPrint"};

    frmCanNoteList();

    const std::vector<CannedNoteItem>& Notes() const { return file_.Items; }

    void RefreshCanNoteList();

private:
    void Form_Load() override;
    void cmdSelect_Click();
    void cmdClose_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void CanList_DblClick();
    // False (after saying why) when the file could not be written.
    bool SaveCannedNotes();
    // The note of the selected list line; nullptr with none.
    CannedNoteItem* SelectedNote();
    void AddNoteLines(size_t index, bool asLoaded);

    CannedNotesFile file_;
    bool changed_ = false;
};

} // namespace settings

namespace settings {

// The list in picking mode: true when a note was selected, its lines in CurrNoteRec.
bool PickCannedNote();
// The list kept from the System menu (MaintMode).
void MaintainCannedNotes();

} // namespace settings
