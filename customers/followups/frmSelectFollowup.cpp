// customers/followups/frmSelectFollowup.cpp -- the postcard selection.
#include "customers/followups/frmSelectFollowup.h"

#include <algorithm>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/ui/Application.h"

namespace customers {

namespace {

// Two lists split the records of the selection file by their Flag, and moving an item between the
// lists is how a follow-up is chosen or dropped. Form_Load fills Records and the lists, and every
// item carries its index into Records as item data. Moves touch the lists alone; cmdSave_Click
// turns list membership back into flags and writes the whole set. The caption of cmdCancel doubles
// as the unsaved-changes state: "Cancel" after a move, otherwise "Close", and ConfirmClose decides
// by it.
constexpr int SelectFollowupMinWidth = 9615;
constexpr int SelectFollowupMinHeight = 4740;

// The zero-padded number comes first so that the sorted lists run in work order sequence: 999
// becomes "000999" and stays ahead of "001001", which plain digits would not do.
std::string ItemLine(const FollowUps::FollowUpRec& r) {
    return common::SixDigits(r.WorkorderNumber) + " " + common::TrimNull(r.Descr);
}

} // namespace

frmSelectFollowup::frmSelectFollowup() : ui::Form("frmSelectFollowup") {
    Caption = "Followups: Select For Postcards";
    UseMinimumSize(SelectFollowupMinWidth, SelectFollowupMinHeight);
    Use(ui::SavedState | ui::GlobalKeys);
    SetWidth(SelectFollowupMinWidth);
    SetHeight(SelectFollowupMinHeight);
    // F10 and Esc are the window's own keys (Form_KeyDown).
    cmdSave.UseRole(common::SaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Close/Cancel <Esc>"), [this] { cmdCancel_Click(); });
    cmdPick1.UseRole({.Caption = ">", .ToolTipText = "Select the highlighted followup"}, [this] { cmdPick1_Click(); });
    cmdUnpick1.UseRole({.Caption = "<", .ToolTipText = "Put the highlighted followup back"},
                       [this] { cmdUnpick1_Click(); });
    Label2.Caption = "* = Previously printed";
    Label1.Font.Name = "Courier New";
    Label1.Font.Size = 9;
    // Sorting means an item's position says nothing about its record, so the item data has to lead
    // back to it.
    for (ui::ListBox* l : {&AvailList, &SelList}) {
        l->Sorted = true;
        l->Font.Name = "Courier New";
        l->Font.Size = 9;
    }
    Label1.Move(120, 150, 6000, 255);
    cmdSave.Move(0, 90, 855, 375);
    cmdCancel.Move(0, 90, 855, 375);
    AvailList.Move(120, 600, 4000, 2000);
    SelList.Move(4500, 600, 4000, 2000);
    cmdPick1.Move(0, 1200, 375, 375);
    cmdUnpick1.Move(0, 1635, 375, 375);
    Label2.Move(0, 0, 2400, 255);

    AvailList.DblClick = [this] { cmdPick1_Click(); };
    SelList.DblClick = [this] { cmdUnpick1_Click(); };
    AvailList.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != 13) return;
        KeyAscii = 0;
        cmdPick1_Click();
    };
    SelList.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != 13) return;
        KeyAscii = 0;
        cmdUnpick1_Click();
    };
}

void frmSelectFollowup::Form_Load() {
    AvailList.Clear();
    SelList.Clear();
    Records.clear();
    closing_ = false;
    std::string description;
    try {
        Records = FollowUps::ReadFollowUpQry(description);
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The followup selection file could not be read (" + e.Description() +
                       ").\rIt may be in use at another workstation.",
                   ui::vbExclamation, Caption);
    }
    // This caption is also storage: cmdSave_Click passes it back as the file's description, so
    // changing or trimming the text here would change what is saved.
    Label1.Caption = description;
    for (size_t k = 0; k < Records.size(); ++k) {
        const FollowUps::FollowUpRec& r = Records[k];
        ui::ListBox& list = r.Flag == 0 ? AvailList : SelList;
        // The mark needs both a set Flag and a nonzero Cnt. With Cnt 2, order 1003 shows as "*
        // 001003 ..." when selected but without the mark when available. MoveItem copies the text
        // as it stands, so the mark is decided only at load.
        list.AddItem((r.Flag != 0 && r.Cnt != 0 ? "* " : "") + ItemLine(r));
        // The list picks the place of a new item, so NewIndex has to be read right after AddItem.
        list.SetItemData(list.NewIndex(), static_cast<int32_t>(k));
    }
    cmdCancel.Caption = "Close";
}

// The available list is tried first and the selected list only if that one is empty. An existing
// highlight is kept; with both lists empty nothing happens.
void frmSelectFollowup::Form_Activate() {
    for (ui::ListBox* l : {&AvailList, &SelList}) {
        if (l->ListCount() == 0) continue;
        if (Visible()) l->SetFocus();
        if (l->ListIndex() < 0) l->SetListIndex(0);
        return;
    }
}

void frmSelectFollowup::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    const int w = ScaleWidth(), h = ScaleHeight();
    cmdCancel.Left = w - 1095;
    cmdSave.Left = cmdCancel.Left - 1080;
    // The 945 is the left margin 120, the right margin 240 and a 585 gap that holds the pick
    // buttons (105 + 375 + 105). For w = 9615 the lists are 4335 wide: one spans 120 to 4455, the
    // buttons 4560 to 4935, and the other starts at 5040.
    const int listWidth = std::max(600, (w - 945) / 2);
    const int listHeight = std::max(600, h - 1305);
    AvailList.Move(120, AvailList.Top, listWidth, listHeight);
    SelList.Move(w - listWidth - 240, SelList.Top, listWidth, listHeight);
    cmdPick1.Left = AvailList.Left + AvailList.Width + 105;
    cmdUnpick1.Left = cmdPick1.Left;
    Label1.Width = std::max(600, cmdSave.Left - 240);
    Label2.Move(SelList.Left + 120, h - 660);
    common::SetListScrollWidth(AvailList, *this);
    common::SetListScrollWidth(SelList, *this);
}

void frmSelectFollowup::MoveItem(ui::ListBox& from, ui::ListBox& to) {
    const int i = from.ListIndex();
    if (i < 0) {
        ui::MsgBox("Item must be selected.", ui::vbOKOnly, Caption);
        return;
    }
    // Text and record index are copied before RemoveItem, because afterwards i refers to a
    // different item or to none.
    to.AddItem(from.List(i));
    to.SetItemData(to.NewIndex(), from.ItemData(i));
    from.RemoveItem(i);
    // The highlight stays at the same position, now the following item, or falls back to the new
    // last one, so repeated picks need no new selection.
    if (from.ListCount() > 0) from.SetListIndex(i < from.ListCount() ? i : from.ListCount() - 1);
    // Any move counts as a change, even one that puts an item back where it was.
    cmdCancel.Caption = "Cancel";
    common::SetListScrollWidth(to, *this);
}

void frmSelectFollowup::cmdPick1_Click() { MoveItem(AvailList, SelList); }
void frmSelectFollowup::cmdUnpick1_Click() { MoveItem(SelList, AvailList); }

void frmSelectFollowup::cmdSave_Click() {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    // Flags are set in a copy, so a failed write leaves Records as it was loaded or last saved.
    std::vector<FollowUps::FollowUpRec> marked = Records;
    auto mark = [&marked](const ui::ListBox& list, uint8_t flag) {
        for (int i = 0; i < list.ListCount(); ++i) {
            const int32_t k = list.ItemData(i);
            if (k >= 0 && k < static_cast<int32_t>(marked.size())) marked[static_cast<size_t>(k)].Flag = flag;
        }
    };
    mark(AvailList, 0);
    mark(SelList, 1);
    try {
        FollowUps::WriteFollowUpQry(Label1.Caption, marked);
    } catch (const basic::RuntimeError& e) {
        ui::Screen.SetMousePointer(ui::vbDefault);
        // Nothing was written: the moves stay on screen for another try.
        ui::MsgBox("The selection could not be saved (" + e.Description() +
                       ").\rThe followup selection file may be in use at another workstation.",
                   ui::vbExclamation, Caption);
        return;
    }
    // Reached only after a successful write; the caption then goes back to "Close" so that closing
    // later raises no question.
    Records = marked;
    cmdCancel.Caption = "Close";
    ui::Screen.SetMousePointer(ui::vbDefault);
    Hide();
}

bool frmSelectFollowup::ConfirmClose() {
    // A Yes is remembered in closing_, so a second pass through here during the same closing does
    // not ask again. Form_Load resets it.
    if (cmdCancel.Caption != "Cancel" || closing_) return true;
    if (ui::MsgBox("Discard changes?", ui::vbYesNo | ui::vbQuestion, Caption) != ui::vbYes) return false;
    closing_ = true;
    return true;
}

void frmSelectFollowup::cmdCancel_Click() {
    if (!ConfirmClose()) return;
    Hide();
}

void frmSelectFollowup::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    // Only closing from the window's control menu asks; other unload modes go through unasked.
    if (UnloadMode == ui::vbFormControlMenu && !ConfirmClose()) Cancel = true;
}

} // namespace customers
