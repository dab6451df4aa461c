// settings/frmCanNoteList.cpp -- the canned note list window.
#include "settings/frmCanNoteList.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/frmNotes.h"

namespace settings {

namespace {

// Shows the canned notes as blocks of lines in a list box, for upkeep or for picking one into a
// work order. The notes live in file_.Items, and each list line carries the position of its note,
// so a selection anywhere in a block finds the whole note. Changes are made in memory and set
// changed_; Select and Close write them to the file before the window hides.
// WorkOrders::CurrNoteRec is the shared buffer for note text: it carries lines to and from the
// note dialog and hands the picked note to the caller.
constexpr const char* CanNoteListTitle = "Canned Notes";

} // namespace

frmCanNoteList::frmCanNoteList() : ui::Form("frmCanNoteList") {
    Caption = CanNoteListTitle;
    UseOkCancelKeys(&cmdSelect, &cmdClose);
    UseMinimumSize(7500, 3555);
    Use(ui::SavedState | ui::GlobalKeys);
    Label1.Caption = "Description";
    CanList.Font.Name = "Courier New";
    CanList.Font.Size = 8.25f;
    CanList.DblClick = [this] { CanList_DblClick(); };
    cmdSelect.UseRole(common::OkRole.WithCaption("Select").WithTip("Add to workorder <F10>").WithDefault(false),
                      [this] { cmdSelect_Click(); });
    cmdClose.UseRole(common::CloseRole.WithTip("Cancel <Esc>"), [this] { cmdClose_Click(); });
    // Insert adds, Enter edits, Delete deletes and F5 prints, though the buttons name no key.
    cmdAdd.UseRole(ui::ButtonRole{.Caption = "Add"}.WithKey(ui::vbKeyInsert), [this] { cmdAdd_Click(); });
    cmdEdit.UseRole(ui::ButtonRole{.Caption = "Edit"}.WithKey(ui::vbKeyReturn), [this] { cmdEdit_Click(); });
    cmdDelete.UseRole(ui::ButtonRole{.Caption = "Delete"}.WithKey(ui::vbKeyDelete), [this] { cmdDelete_Click(); });
    cmdPrint.UseRole(ui::ButtonRole{.Caption = "Print"}.WithKey(ui::vbKeyF5), [this] { cmdPrint_Click(); });
    // The button sits inside Frame1, so the frame's offset is added to the button's to get a
    // position on the form.
    cmdPrint.MouseUp = [this](int button, int, float x, float y) {
        if (button == ui::vbRightButton)
            common::PopupMainMenu(*this, Frame1.Left + cmdPrint.Left + x, Frame1.Top + cmdPrint.Top + y);
    };
    // The buttons are moved into the frame before the inner layout runs. That layout is finished
    // first, because the form's layout below takes the frame's width and height as they then are.
    for (ui::CommandButton* b : {&cmdSelect, &cmdClose, &cmdAdd, &cmdEdit, &cmdDelete, &cmdPrint})
        b->Container = &Frame1;

    ui::Layout inFrame(Frame1);
    inFrame.Across({&cmdSelect, &cmdClose, &cmdAdd, &cmdEdit, &cmdDelete, &cmdPrint});
    inFrame.Fit();
    ui::Layout lay(*this);
    lay.Wide(Label1, 2000);
    lay.Fill(CanList, 7000, 1900);
    lay.Wide(Frame1, Frame1.Width, Frame1.Height);
    lay.Fit();
    Anchor(Frame1, ui::AnchorMoveDown);
}

void frmCanNoteList::AddNoteLines(size_t index, bool asLoaded) {
    const CannedTexts& t = file_.Items[index].Text;
    const auto add = [&](const std::string& line) {
        CanList.AddItem(line);
        CanList.SetItemData(CanList.NewIndex(), static_cast<int32_t>(index));
    };
    add(asLoaded ? basic::Trim(t[0]) : basic::LSet(t[0], 64));
    for (size_t i = 1; i < t.size(); ++i) {
        const std::string line = basic::Trim(t[i]);
        if (!line.empty()) add(asLoaded ? line : "    " + line);
    }
    // The separator carries the note's position too, so selecting it still picks the note above.
    add(" ");
}

void frmCanNoteList::Form_Load() {
    OkPressed = false;
    changed_ = false;
    CanList.Clear();
    std::string error;
    // A failed read is reported, and the window then opens with whatever notes file_.Items holds.
    if (!file_.Load(error)) TellCannedFile("The canned notes could not be read", error, CanNoteListTitle);
    for (size_t i = 0; i < file_.Items.size(); ++i) AddNoteLines(i, true);
    if (CanList.ListCount() > 0) CanList.SetListIndex(0);
}

void frmCanNoteList::RefreshCanNoteList() {
    const int kept = CanList.ListIndex();
    CanList.Clear();
    for (size_t i = 0; i < file_.Items.size(); ++i)
        if (!IsDeleted(file_.Items[i].Text)) AddNoteLines(i, false);
    if (CanList.ListCount() > 0) CanList.SetListIndex(std::clamp(kept, 0, CanList.ListCount() - 1));
}

CannedNoteItem* frmCanNoteList::SelectedNote() {
    const int i = CanList.ListIndex();
    if (i < 0 || i >= CanList.ListCount()) return nullptr;
    const int32_t k = CanList.ItemData(i);
    if (k < 0 || static_cast<size_t>(k) >= file_.Items.size()) return nullptr;
    return &file_.Items[static_cast<size_t>(k)];
}

// A failed write leaves changed_ set, so the notes in memory are kept and the next Select or Close
// tries again.
bool frmCanNoteList::SaveCannedNotes() {
    std::string error;
    if (file_.Save(error)) {
        changed_ = false;
        RefreshCanNoteList(); // the notes as the file now holds them
        return true;
    }
    TellCannedFile("The canned notes could not be saved; nothing was written", error, CanNoteListTitle);
    return false;
}

void frmCanNoteList::cmdSelect_Click() {
    CannedNoteItem* picked = SelectedNote();
    // Copied before the save, which rebuilds the list and may leave the pointer stale; afterwards
    // picked is only tested for null. Pending changes are thus written even when no note is
    // selected.
    const CannedNoteItem note = picked ? *picked : CannedNoteItem{};
    if (changed_ && !SaveCannedNotes()) return;
    if (!picked) {
        ui::Beep();
        return;
    }
    for (size_t i = 0; i < 8; ++i) WorkOrders::CurrNoteRec[i] = note.Text[i];
    OkPressed = true;
    Hide();
}

void frmCanNoteList::cmdClose_Click() {
    // Changes are saved on closing, not dropped; a failed write keeps the window open.
    if (changed_ && !SaveCannedNotes()) return;
    OkPressed = false;
    Hide();
}

void frmCanNoteList::cmdAdd_Click() {
    if (file_.Items.size() >= MaxCannedItems) {
        ui::MsgBox("The canned notes list is full (" + std::to_string(MaxCannedItems) + " notes).",
                   ui::vbExclamation | ui::vbOKOnly, CanNoteListTitle);
        return;
    }
    workorders::frmNotes dialog;
    dialog.AddMode = true;
    dialog.NoteMode = "CN";
    dialog.Show(ui::vbModal);
    if (dialog.OkPressed) {
        CannedNoteItem note;
        // The dialog leaves the entered lines in CurrNoteRec, from where they are copied into the
        // new note.
        for (size_t i = 0; i < 8; ++i) note.Text[i] = WorkOrders::CurrNoteRec[i];
        file_.Items.push_back(note);
        RefreshCanNoteList();
        changed_ = true;
    }
    dialog.Unload();
}

// Passes the note to the dialog through CurrNoteRec and copies it back only on OK. The pointer
// stays good meanwhile because nothing here adds to or reloads the notes while the dialog is open.
// A cancel leaves the note alone, but CurrNoteRec has been overwritten.
void frmCanNoteList::cmdEdit_Click() {
    CannedNoteItem* note = SelectedNote();
    if (!note) {
        ui::Beep();
        return;
    }
    for (size_t i = 0; i < 8; ++i) WorkOrders::CurrNoteRec[i] = basic::Trim(note->Text[i]);
    workorders::frmNotes dialog;
    dialog.AddMode = false;
    dialog.NoteMode = "CN";
    dialog.Show(ui::vbModal);
    if (dialog.OkPressed) {
        for (size_t i = 0; i < 8; ++i) note->Text[i] = WorkOrders::CurrNoteRec[i];
        changed_ = true;
        RefreshCanNoteList();
    }
    dialog.Unload();
}

void frmCanNoteList::cmdDelete_Click() {
    CannedNoteItem* note = SelectedNote();
    if (!note) {
        ui::Beep();
        return;
    }
    if (ui::MsgBox("Delete " + basic::Trim(note->Text[0]) + "?", ui::vbYesNo | ui::vbQuestion, "frmCanNoteList") !=
        ui::vbYes)
        return;
    // Marks the note instead of erasing it, so the positions kept with the other list lines stay
    // right; the refresh then leaves it out.
    note->Text[0] = DeletedMark;
    RefreshCanNoteList();
    changed_ = true;
}

void frmCanNoteList::cmdPrint_Click() {
    if (!SelectedNote()) {
        ui::Beep();
        return;
    }
    if (ui::MsgBox("Print Canned Notes List?", ui::vbYesNo | ui::vbQuestion, "frmCanNoteList") != ui::vbYes) return;
    // Prints from the notes in memory, including changes not yet saved.
    PrintCannedNotesList(file_.Items);
}

void frmCanNoteList::CanList_DblClick() {
    if (MaintMode) cmdEdit_Click();
    else cmdSelect_Click();
}

} // namespace settings

namespace settings {

// The picked lines are in CurrNoteRec, outside the window, so they outlast the Unload; only
// OkPressed has to be read before it.
bool PickCannedNote() {
    frmCanNoteList list;
    list.MaintMode = false;
    list.Show(ui::vbModal);
    const bool picked = list.OkPressed;
    list.Unload();
    return picked;
}

void MaintainCannedNotes() {
    frmCanNoteList list;
    list.MaintMode = true;
    list.Show(ui::vbModal);
    list.Unload();
}

} // namespace settings
