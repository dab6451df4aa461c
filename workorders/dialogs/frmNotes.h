// workorders/dialogs/frmNotes.h -- one note of at most eight lines of 64 characters, typed as one
// text and handed back through WorkOrders::CurrNoteRec (or, for "PO", straight into the note
// lines of CurrPo).
//
// NoteMode: "WO" work order, "CN" canned work-order note, "PO" purchase order, "EN"
// estimate, "EC" canned estimate note.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace workorders {

// The typed text broken into the eight lines: each typed line on a line of its own, a line
// longer than 64 characters wrapped at its last space within the first 65 (the rest on the
// next line, never joined with the next typed line); what does not fit is dropped.
std::array<std::string, 8> SplitNotesText(std::string_view text);
// A line of 65 or more characters: its first part and the rest, both trimmed.
std::pair<std::string, std::string> BreakNoteLine(std::string_view line);
// The lines joined by CR LF for the text box; empty lines are left out.
std::string JoinNoteLines(const std::array<std::string, 8>& lines);

class frmNotes : public ui::Form {
public:
    bool OkPressed = false;
    bool AddMode = false;
    std::string NoteMode;

    ui::TextBox txtDesc{this, "txtDesc"};
    ui::ControlArray<ui::TextBox> Desc{this, "Desc", 8};
    ui::CheckBox chkDoNotPrint{this, "chkDoNotPrint"};
    ui::Label Label10{this, "Label10"};
    ui::CommandButton cmdSpellCheck{this, "cmdSpellCheck"};
    ui::CommandButton cmdReset{this, "cmdReset"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmNotes();
    void InitNotesFields();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void ShowNoteRec();
    void cmdSave_Click();
    void cmdReset_Click();
    void cmdCancel_Click();
    void cmdSpellCheck_Click();
    bool Prepared = false;
    bool UsesDoNotPrint() const { return NoteMode == "WO" || NoteMode == "CN"; }
};

} // namespace workorders
