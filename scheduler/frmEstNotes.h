// scheduler/frmEstNotes.h -- "Estimate Notes": the notes of one estimate, each of up to eight
// lines, added (typed or canned), changed and removed. The opener sets the two labels:
//
//     frmEstNotes f;
//     f.lblCustName.Caption = name;
//     f.lblEstimateNumber.Caption = common::SixDigits(est);
//     f.Show(ui::vbModal);
//     f.Unload();
//
// Every change is written at once (scheduler/EstimateLines.h); the list is rebuilt from the
// rows after each one and whenever the window becomes active.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "scheduler/EstimateLines.h"

namespace scheduler {

// The list lines of one note: "--> " before its first non-empty line, four blanks before
// each later one; empty lines get none.
std::vector<std::string> NoteListLines(const NoteLines& lines);

class frmEstNotes : public ui::Form {
public:
    int32_t MaxNoteNumber = 0;

    ui::Label lblCustName{this, "lblCustName"};
    ui::Label Label1{this, "Label1"};
    ui::Label lblEstimateNumber{this, "lblEstimateNumber"};
    ui::Frame frameNotes{this, "frameNotes"};
    ui::CommandButton cmdAdd{this, "cmdAdd"};
    ui::CommandButton cmdCanned{this, "cmdCanned"};
    ui::CommandButton cmdChange{this, "cmdChange"};
    ui::CommandButton cmdRemove{this, "cmdRemove"};
    ui::ListBox listNotes{this, "listNotes"};
    ui::CommandButton cmdClose{this, "cmdClose"};

    frmEstNotes();
    void RebuildList();

private:
    void Form_Activate() override;
    void cmdAdd_Click();
    void cmdCanned_Click();
    void cmdChange_Click();
    void cmdRemove_Click();
    // The lines of CurrNoteRec through the notes dialog in `mode`; true after its Save.
    bool EditNote(const std::string& mode, bool newNote);
    int32_t Estimate() const;
};

} // namespace scheduler
