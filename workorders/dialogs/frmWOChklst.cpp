// workorders/dialogs/frmWOChklst.cpp -- the checklist dialog.
#include "workorders/dialogs/frmWOChklst.h"

#include <algorithm>

#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"

namespace workorders {

using common::CheckListTable;

namespace {

// Presents one flat table as two linked lists: an entry starting with "[" is a category for List1,
// and the entries after it, up to the next category, are its items for List2. Each row keeps its
// table index in ItemData, and marks and texts go into the table as they are made. Form_Load
// copies the table to Saved and fills List1, Form_Activate makes a category current, List1_Click
// rebuilds List2, and List2_Click loads the two text boxes. Filling is set while code changes the
// controls, so that their events are not taken for the operator's. Save keeps the table as it
// stands; Cancel and the close box bring Saved back.
bool IsCategory(const common::CheckListEntry& e) { return basic::Left(e.Text, 1) == "["; }

// The pointer shown as an hourglass while a whole list is ticked or cleared.
struct Hourglass {
    Hourglass() { ui::Screen.SetMousePointer(ui::vbHourglass); }
    // Runs when the calling method ends, so the hourglass also covers the click handler called
    // last there.
    ~Hourglass() { ui::Screen.SetMousePointer(ui::vbDefault); }
};

} // namespace

frmWOChklst::frmWOChklst() : ui::Form("frmWOChklst") {
    Caption = "Workorder Checklist";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(5670, 5340);
    Use(ui::SavedState | ui::GlobalKeys);
    MinButton = false;
    BackColor = WoDialogColor;

    for (ui::ListBox* l : {&List1, &List2}) {
        // Style 1 gives rows with check boxes: Selected(i) is then the tick of a row, while
        // ListIndex is the current row.
        l->Style = 1;
        l->Font.Name = "Courier New";
        l->Font.Size = 9;
    }
    for (ui::TextBox* b : {&Service, &DueBackMiles}) {
        b->Font.Name = "Courier New";
        b->Font.Size = 9;
        b->UpperCase = true;
    }
    Service.MaxLength = 24;
    DueBackMiles.MaxLength = 14;
    lblService.Caption = "Service";
    lblDueBackMiles.Caption = "Due Back Miles";
    cmdSelect1.UseRole({.Caption = "Select All", .ToolTipText = "Select All Categories"},
                       [this] { SelectAllCategories(true); });
    cmdClear1.UseRole({.Caption = "Clear All", .ToolTipText = "Clear All Categories"},
                      [this] { SelectAllCategories(false); });
    cmdSelect2.UseRole({.Caption = "Select All", .ToolTipText = "Select All Items"}, [this] { SelectAllItems(true); });
    cmdClear2.UseRole({.Caption = "Clear All", .ToolTipText = "Clear All Items"}, [this] { SelectAllItems(false); });
    cmdSave.UseRole(WoSaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(WoCancelRole.WithTip("Discard Changes <Esc>"), [this] { cmdCancel_Click(); });
    SetWidth(5670);
    SetHeight(5340);

    List1.Click = [this] { List1_Click(); };
    // A tick changed on the current row must reach the table too. The click handler copies the
    // tick instead of toggling it, so running it twice for one click gives the same result.
    List1.ItemCheck = [this](int item) {
        if (!Filling && item == List1.ListIndex()) List1_Click();
    };
    List2.Click = [this] { List2_Click(); };
    List2.ItemCheck = [this](int item) {
        if (!Filling && item == List2.ListIndex()) List2_Click();
    };

    // What is typed belongs to the current item at once.
    auto store = [this](ui::TextBox& box, std::string common::CheckListEntry::*field) {
        // The box is a member of the form and the field a pointer to member, so one handler serves
        // Value1 and Value2. With no current item there is no entry to write to, and the text is
        // dropped.
        box.Change = [this, &box, field] {
            if (Filling || List2.ListIndex() < 0) return;
            const auto entry = static_cast<size_t>(List2.ItemData(List2.ListIndex()));
            if (entry < CheckListTable.size()) CheckListTable[entry].*field = box.Text();
        };
        box.GotFocus = [this, &box] {
            if (!Filling) {
                box.SetSelStart(0);
                box.SetSelLength(static_cast<int>(box.Text().size()));
            }
        };
    };
    store(Service, &common::CheckListEntry::Value1);
    store(DueBackMiles, &common::CheckListEntry::Value2);
    UseF1Empties({&Service, &DueBackMiles});
    UseEnterMovesOn({&Service, &DueBackMiles, &List2});
}

void frmWOChklst::Form_Load() {
    Filling = true;
    if (ui::App.Title == "Quorlix") {
        Caption = "Workorder Checklist";
        BackColor = ui::RGB(255, 192, 192);
    } else {
        Caption = "Estimate Checklist";
        BackColor = ui::RGB(128, 255, 128);
    }
    lblService.BackColor = lblDueBackMiles.BackColor = BackColor;
    // The copy has to be taken before the first List1_Click. That one already clears the item
    // marks under an unticked category, and Cancel must bring those back as well.
    Saved = CheckListTable;
    List1.Clear();
    for (size_t i = 0; i < CheckListTable.size(); ++i) {
        const common::CheckListEntry& e = CheckListTable[i];
        if (!IsCategory(e)) continue;
        // Takes off the brackets: "[Brakes]" has 8 characters, and 6 from position 2 give
        // "Brakes".
        List1.AddItem(basic::Mid(e.Text, 2, static_cast<long>(e.Text.size()) - 2));
        // Row numbers and table indexes differ, since items lie between the categories: after one
        // category with two items, the second row is entry 3.
        List1.SetItemData(List1.NewIndex(), static_cast<int32_t>(i));
        if (e.Selected) List1.SetSelected(List1.NewIndex(), true);
    }
    Filling = false;
    Settled = false;
    Form_Resize();
}

void frmWOChklst::Form_Activate() {
    // A checklist without categories has nothing to make current.
    if (List1.ListCount() == 0) {
        List2.Clear();
        List2.Enabled = Service.Enabled = DueBackMiles.Enabled = false;
        return;
    }
    Filling = true;
    // A category that is already current is kept when the form is activated again.
    if (List1.ListIndex() < 0) List1.SetListIndex(0);
    Filling = false;
    // Called directly because setting the row under Filling has no effect on List2.
    List1_Click();
}

void frmWOChklst::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    // Below the minimum size the layout is computed as if at the minimum. There the lists are 4335
    // wide and (5340 - 1650) / 2 = 1845 high, List2 starts at 2040, and the buttons stand at 4515.
    const int w = std::max(Width(), 5670), h = std::max(Height(), 5340);
    const int listWidth = w - 1335, listHeight = (h - 1650) / 2;
    List1.Move(120, 120, listWidth, listHeight);
    List2.Move(120, 120 + listHeight + 75, listWidth, listHeight);
    const int side = 120 + listWidth + 60;
    cmdSelect1.Move(side, 120, 975, 375);
    cmdClear1.Move(side, 555, 975, 375);
    cmdSelect2.Move(side, 120 + listHeight + 75, 975, 375);
    cmdClear2.Move(side, 120 + listHeight + 510, 975, 375);
    // The lower controls are placed from the inner height, so they keep their distance to the
    // bottom edge as the lists grow.
    const int bottom = ScaleHeight();
    lblService.Move(120, bottom - 915, 2400, 255);
    Service.Move(120, bottom - 660, 2520, 315);
    lblDueBackMiles.Move(2760, bottom - 915, 1500, 255);
    DueBackMiles.Move(2760, bottom - 660, 1575, 315);
    cmdSave.Move(side, bottom - 960, 975, 375);
    cmdCancel.Move(side, bottom - 495, 975, 375);
}

// Rebuilds List2 from the table for the current category and stores the category's own tick. It
// leaves the first item current if the category is ticked.
void frmWOChklst::List1_Click() {
    if (Filling) return;
    const int current = List1.ListIndex();
    if (current < 0) return;
    const bool ticked = List1.Selected(current);
    const auto first = static_cast<size_t>(List1.ItemData(current));
    Filling = true;
    List2.Clear();
    // Stops at the next category or at the table's end, so a category in last place simply lists
    // nothing.
    for (size_t i = first + 1; i < CheckListTable.size() && !IsCategory(CheckListTable[i]); ++i) {
        List2.AddItem(CheckListTable[i].Text);
        List2.SetItemData(List2.NewIndex(), static_cast<int32_t>(i));
        if (ticked) {
            if (CheckListTable[i].Selected) List2.SetSelected(List2.NewIndex(), true);
        } else {
            // Items cannot stay marked under an unticked category. They are still listed, but in a
            // disabled list.
            CheckListTable[i].Selected = false;
        }
    }
    Filling = false;
    CheckListTable[first].Selected = ticked;
    if (ticked) {
        List2.Enabled = true;
        if (List2.ListCount() > 0) {
            Filling = true;
            // The row is set silently and List2_Click then called once, so the texts are loaded
            // whether or not setting a row raises a click.
            List2.SetListIndex(0);
            Filling = false;
            List2_Click();
        } else {
            Service.Enabled = DueBackMiles.Enabled = false;
        }
    } else {
        List2.Enabled = false;
        Filling = true;
        // Only the boxes are emptied. Value1 and Value2 stay in the table and show again once the
        // category is ticked.
        Service.SetText("");
        DueBackMiles.SetText("");
        Filling = false;
        Service.Enabled = DueBackMiles.Enabled = false;
    }
}

void frmWOChklst::List2_Click() {
    if (Filling) return;
    const int current = List2.ListIndex();
    if (current < 0) return;
    common::CheckListEntry& e = CheckListTable[static_cast<size_t>(List2.ItemData(current))];
    Filling = true;
    // Loaded under Filling, otherwise the Change handlers would store the texts as if typed.
    Service.SetText(e.Value1);
    DueBackMiles.SetText(e.Value2);
    Filling = false;
    if (List2.Selected(current)) {
        e.Selected = true;
        Service.Enabled = DueBackMiles.Enabled = true;
        // This handler is also reached through Form_Activate, so the focus is moved only if the
        // form is visible.
        if (Visible()) Service.SetFocus();
    } else {
        e.Selected = false;
        Service.Enabled = DueBackMiles.Enabled = false;
    }
}

void frmWOChklst::SelectAllCategories(bool tick) {
    Hourglass wait;
    Filling = true;
    for (int i = 0; i < List1.ListCount(); ++i) {
        List1.SetSelected(i, tick);
        // Under Filling the ItemCheck handler does nothing, so the mark is written to the table
        // here.
        CheckListTable[static_cast<size_t>(List1.ItemData(i))].Selected = tick;
    }
    if (List1.ListCount() > 0) List1.SetListIndex(0);
    Filling = false;
    List1_Click();
}

void frmWOChklst::SelectAllItems(bool tick) {
    // List2 is enabled only under a ticked category, and its items can be marked only then.
    if (!List2.Enabled) return;
    Hourglass wait;
    Filling = true;
    for (int i = 0; i < List2.ListCount(); ++i) {
        List2.SetSelected(i, tick);
        CheckListTable[static_cast<size_t>(List2.ItemData(i))].Selected = tick;
    }
    if (List2.ListCount() > 0) List2.SetListIndex(0);
    Filling = false;
    List2_Click();
}

void frmWOChklst::cmdSave_Click() {
    if (!cmdSave.Enabled) return;
    bool any = false;
    for (int i = 0; i < List1.ListCount(); ++i) any = any || List1.Selected(i);
    // One ticked category is enough for the order to have a checklist; without one the flag goes
    // off.
    WorkOrders::WoCheckListSet = any;
    Saved.clear();
    Settled = true;
    OkPressed = true;
    Hide();
}

void frmWOChklst::CopyBack() {
    // Saved is emptied after its first use and by Save, so a later call finds different sizes and
    // leaves the table alone.
    if (Saved.size() == CheckListTable.size()) CheckListTable = Saved;
    Saved.clear();
}

void frmWOChklst::cmdCancel_Click() {
    CopyBack();
    Settled = true;
    OkPressed = false;
    Hide();
}

void frmWOChklst::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    // The close box is Cancel.
    if (UnloadMode == ui::vbFormControlMenu && !Settled) {
        CopyBack();
        OkPressed = false;
    }
}

} // namespace workorders
