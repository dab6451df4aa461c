// workorders/editor/frmWOEditNotes.cpp -- the editor's notes (typed, edited, deleted, the Notes
// section and its rebuild in place) and its checklist (the command and its section).
#include <memory>

#include "platform/basic/Strings.h"
#include "common/MainWindowLink.h"
#include "platform/ui/Application.h"
#include "common/LookupLists.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/WoEditLines.h"
#include "workorders/dialogs/frmNotes.h"
#include "workorders/dialogs/frmWOChklst.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/WoLinks.h"

namespace workorders {

using WorkOrders::CurrNoteRec;
using WorkOrders::CurrWo;

namespace {

constexpr int ShownNotes = 30;   // slots 0 to 29; the work file keeps no more
// The four leading underscores mark a section header throughout the detail list. The edit and
// delete commands test just that prefix, while the rebuild of this section compares the whole
// text.
constexpr const char* NotesHeader = "____Notes____";

// A slot is free only when every line of it is empty, so that a note whose first line was
// left empty is not overwritten by the next one.
bool NoteEmpty(const WorkOrders::Note& note) {
    for (size_t k = 0; k < 8; ++k)
        if (!basic::Trim(note[k]).empty()) return false;
    return true;
}

// The first free slot among those kept, or -1 when all are taken.
int FreeNoteSlot() {
    for (int k = 0; k < ShownNotes; ++k)
        if (NoteEmpty(CurrWo.Notes[static_cast<size_t>(k)])) return k;
    return -1;
}

// Returns true, after telling the user, when no slot is free. The add commands call it before
// opening a dialog, so that nobody types a note there is no room for.
bool RefuseFullNotes(const std::string& title) {
    if (FreeNoteSlot() >= 0) return false;
    ui::MsgBox("This workorder already holds 30 notes, as many as it can keep.\r\rDelete a note before adding another.",
               ui::vbExclamation, title);
    return true;
}

// The list lines of a note up to its last line that is not empty.
std::vector<std::string> NoteLines(const WorkOrders::Note& note, bool trimmed) {
    int last = -1;
    for (int k = 0; k < 8; ++k)
        if (!basic::Trim(note[static_cast<size_t>(k)]).empty()) last = k;
    std::vector<std::string> lines;
    for (int k = 0; k <= last; ++k) {
        const std::string text = trimmed ? basic::Trim(note[static_cast<size_t>(k)]) : note[static_cast<size_t>(k)];
        // Both prefixes are five characters wide, so the lines of a note align. They also keep a
        // note text that starts with underscores from being taken for a section header.
        lines.push_back((k == 0 ? std::string("->   ") : std::string("     ")) + text);
    }
    return lines;
}

// Puts the same line at the same position in the plain and the cost list, so that one row number
// serves both. The item value is the note's slot, or -1 for a header; the position is clamped to
// each list's own length.
void InsertBoth(frmWOEdit& f, int at, const std::string& text, int32_t item) {
    for (ui::ListBox* list : {&f.WoDetail, &f.WoDetailC}) {
        list->AddItem(text, std::min(at, list->ListCount()));
        list->SetItemData(list->NewIndex(), item);
    }
}

} // namespace

void frmWOEdit::cmdNotes_Click() {
    if (!cmdNotes.Enabled) return;
    if (RefuseFullNotes("Workorder Notes")) return;
    StoreNoteFromDialog(true, "WO");
}

// The note passes through the shared CurrNoteRec buffer: after OK its content is copied into the
// first free slot and the Notes section is rebuilt.
void frmWOEdit::StoreNoteFromDialog(bool addMode, const char* mode) {
    auto dialog = std::make_unique<frmNotes>();
    dialog->AddMode = addMode;
    dialog->NoteMode = mode;
    dialog->Show(ui::vbModal);
    if (dialog->OkPressed) {
        const int k = FreeNoteSlot();
        if (k >= 0) {
            Changed = true;
            CurrWo.Notes[static_cast<size_t>(k)] = CurrNoteRec;
            LoadWoNotesDetail();
        }
    }
    dialog->Unload();
}

void frmWOEdit::cmdCannedNotes_Click() {
    if (!cmdCannedNotes.Enabled) return;
    if (RefuseFullNotes("Canned Workorder Notes")) return;
    if (!CannedLists.PickCannedNote) {
        common::ShowNotAvailable();
        return;
    }
    // The buffer is cleared first, so lines of a note handled earlier can't remain in the canned
    // one.
    CurrNoteRec = WorkOrders::Note{};
    if (!CannedLists.PickCannedNote()) return;
    // The chosen lines in the notes dialog, where they can be changed for this order.
    StoreNoteFromDialog(false, "CN");
}

void frmWOEdit::EditNotes() {
    int pos = WoDetail.ListIndex();
    if (pos < 0) return;
    // A selected header stands for the first line below it.
    if (basic::Left(WoDetail.List(pos), 4) == "____") ++pos;
    if (pos >= WoDetail.ListCount()) return;
    WoDetailPos = static_cast<int16_t>(pos);
    const int32_t k = WoDetail.ItemData(pos);
    // Turns away headers, whose item value is -1, and values that are no note slot.
    if (k < 0 || k >= ShownNotes) return;
    WorkOrders::Note& note = CurrWo.Notes[static_cast<size_t>(k)];
    // The dialog works on the buffer, so the stored note stays as it was unless OK is pressed.
    CurrNoteRec = note;
    auto dialog = std::make_unique<frmNotes>();
    dialog->Load();   // its own caption first, then the caller's
    dialog->Caption = "Edit Workorder Note";
    dialog->AddMode = false;
    dialog->NoteMode = "WO";
    dialog->Show(ui::vbModal);
    if (dialog->OkPressed) {
        Changed = true;
        note = CurrNoteRec;
    }
    dialog->Unload();
}

void frmWOEdit::DeleteNotes() {
    int pos = WoDetail.ListIndex();
    if (pos < 0) return;
    if (basic::Left(WoDetail.List(pos), 4) == "____") ++pos;
    if (pos >= WoDetail.ListCount()) return;
    WoDetailPos = static_cast<int16_t>(pos);
    const int32_t k = WoDetail.ItemData(pos);
    if (k < 0 || k >= ShownNotes) return;
    const std::string question = "Delete note\r\r    " + CurrWo.Notes[static_cast<size_t>(k)][0] +
                                 "...\r\rfrom workorder?";
    if (ui::MsgBox(question, ui::vbOKCancel | ui::vbQuestion, "Delete Notes") != ui::vbOK) return;
    Changed = true;
    // The removal shifts later notes down a slot, so the item values in the list are out of date
    // until the section is rebuilt. After slot 2 is deleted, the former note 3 must be listed with
    // item 2.
    RemoveWoNote(static_cast<int16_t>(k));
    LoadWoNotesDetail();
    SelectAfterDelete();
}

// Closes the gap by moving each later note down one slot, then empties the last. Removing slot 4
// copies 5 to 4 and so on up to 29 to 28. The slot must lie between 0 and 29.
void frmWOEdit::RemoveWoNote(int16_t slot) {
    for (int i = slot; i < ShownNotes - 1; ++i) CurrWo.Notes[static_cast<size_t>(i)] = CurrWo.Notes[static_cast<size_t>(i) + 1];
    CurrWo.Notes[ShownNotes - 1] = WorkOrders::Note{};
}

// Appends the section at the end of both lists and writes no header when there are no notes. The
// text keeps its leading blanks here, whereas LoadWoNotesDetail trims it.
void frmWOEdit::AddNoteLines() {
    bool any = false;
    for (int k = 0; k < ShownNotes && !any; ++k) any = !NoteEmpty(CurrWo.Notes[static_cast<size_t>(k)]);
    if (!any) return;
    InsertBoth(*this, WoDetail.ListCount(), NotesHeader, -1);
    for (int k = 0; k < ShownNotes; ++k)
        for (const std::string& line : NoteLines(CurrWo.Notes[static_cast<size_t>(k)], false))
            InsertBoth(*this, WoDetail.ListCount(), line, k);
}

void frmWOEdit::LoadWoNotesDetail() {
    // Without an existing section the notes go to the end of the list; otherwise this becomes the
    // old header's row.
    int at = WoDetail.ListCount();
    for (int h = 0; h < WoDetail.ListCount(); ++h) {
        if (WoDetail.List(h) != NotesHeader) continue;
        int next = h + 1;
        while (next < WoDetail.ListCount() && basic::Left(WoDetail.List(next), 4) != "____") ++next;
        // Removing from the bottom up keeps the row numbers still to be removed valid.
        for (int i = next - 1; i >= h; --i) {
            WoDetail.RemoveItem(i);
            if (i < WoDetailC.ListCount()) WoDetailC.RemoveItem(i);
        }
        at = h;
        break;
    }
    bool header = false;
    for (int k = 0; k < ShownNotes; ++k) {
        const WorkOrders::Note& note = CurrWo.Notes[static_cast<size_t>(k)];
        if (NoteEmpty(note)) continue;
        // The header is written just before the first note in use, so deleting the last note
        // removes the section altogether.
        if (!header) InsertBoth(*this, at++, NotesHeader, -1);
        header = true;
        for (const std::string& line : NoteLines(note, true)) InsertBoth(*this, at++, line, k);
    }
}

void frmWOEdit::cmdCannedChklst_Click() {
    if (!cmdCannedChklst.Enabled) return;
    auto dialog = std::make_unique<frmWOChklst>();
    dialog->Show(ui::vbModal);
    if (dialog->OkPressed) Changed = true;
    dialog->Unload();
}

void frmWOEdit::AddChecklistLines() {
    if (!WorkOrders::WoCheckListSet) return;
    // This header also ends the Notes section when LoadWoNotesDetail looks for the next line with
    // four underscores.
    InsertBoth(*this, WoDetail.ListCount(), "____Checklist____", -1);
    for (const common::CheckListEntry& e : common::CheckListTable) {
        if (!e.Selected) continue;
        std::string text;
        // An entry starting with a bracket is shown by its text alone, without the two value
        // columns.
        if (basic::Left(e.Text, 1) == "[") {
            text = PadRight(e.Text, 25);
        } else {
            // An empty value is shown as a line of underscores.
            const std::string none = "______________";
            text = "    " + PadRight(e.Text, 25) + " " + PadRight(e.Value1.empty() ? none : e.Value1, 24) + "  " +
                   PadRight(e.Value2.empty() ? none : e.Value2, 14);
        }
        InsertBoth(*this, WoDetail.ListCount(), text, 0);
    }
}

} // namespace workorders
