// purchasing/frmVendorList.cpp -- the vendor list and its two loops.
#include "purchasing/frmVendorList.h"

#include <algorithm>

#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/ButtonRoles.h"
#include "common/WindowUtilities.h"
#include "purchasing/frmVendorAdd.h"
#include "purchasing/frmVendorEdit.h"
#include "stores/Vendors.h"

namespace purchasing {

// Lists the vendors by name and serves as maintenance window, chooser or read-only look-up,
// depending on MaintMode and SelectOnly, which VendorMaintenance and ViewVendors set before
// showing it. A row holds only a name, so the commands look it up in the vendor cache each time
// instead of keeping an index. The vendor being worked on travels in CurrVendor between this list,
// the add and edit dialogs and the caller. LoadedVendorList points to the list while it is loaded,
// which lets the editor step through its rows.
frmVendorList* LoadedVendorList = nullptr;
// Outcome of the last VendorMaintenance call: true when the list was left with Select, and
// CurrVendor then holds the chosen vendor.
bool VendorChosen = false;
// True while a look-up list (SelectOnly) is loaded; unloading the list clears it.
bool VendorViewActive = false;

namespace {

constexpr int MinWidth = 5055;
constexpr int MinHeight = 3330;

// The cache index of a list entry's vendor (-1 when the cache no longer has it).
int16_t VendorIndexOf(const std::string& name) { return Vendors::FindVendor(basic::Trim(name)); }

} // namespace

frmVendorList::frmVendorList() : ui::Form("frmVendorList") {
    Caption = "Vendors";
    UseMinimumSize(MinWidth, MinHeight);
    Use(ui::SavedState | ui::GlobalKeys);
    MinButton = false;

    VendorList.Sorted = true;
    cmdNew.UseRole({.Caption = "New", .ToolTipText = "Add New Vendor <Ins>"}, [this] { cmdNew_Click(); });
    cmdDelete.UseRole({.Caption = "Delete", .ToolTipText = "Delete Vendor <Del>"}, [this] { cmdDelete_Click(); });
    cmdEdit.UseRole({.Caption = "Edit", .ToolTipText = "Edit <Enter>"}, [this] { cmdEdit_Click(); });
    cmdSelect.UseRole({.Caption = "Select", .ToolTipText = "Select <F10>"}, [this] { cmdSelect_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Cancel <Esc>"), [this] { cmdCancel_Click(); });

    SetWidth(MinWidth);
    SetHeight(MinHeight);
    VendorList.Move(120, 120, MinWidth - 360, MinHeight - 1245);
    // Five buttons of 885 at a pitch of 960 start at 120 and end at 3960 + 885 = 4845, inside the
    // minimum width of 5055. A sixth would not fit.
    int left = 120;
    for (ui::CommandButton* b : {&cmdNew, &cmdDelete, &cmdEdit, &cmdSelect, &cmdCancel}) {
        b->Move(left, MinHeight - 930, 885, 375);
        left += 960;
    }
    Anchor(VendorList, ui::AnchorRight | ui::AnchorBottom);
    for (ui::CommandButton* b : {&cmdNew, &cmdDelete, &cmdEdit, &cmdSelect, &cmdCancel}) Anchor(*b, ui::AnchorMoveDown);

    VendorList.DblClick = [this] { VendorList_DblClick(); };
}

void frmVendorList::Form_Load() {
    LoadedVendorList = this;
    // A negative count means the vendors have not been read yet; a cache already loaded is used as
    // it is.
    if (Vendors::VendorCount < 0) Vendors::LoadVendors();
    VendorList.Clear();
    // Deleted vendors stay in the cache with a blank name and are skipped here. Together with the
    // sorting this means that a row number is not a cache index.
    for (const Vendors::VendorRec& v : Vendors::VendorCache)
        if (!basic::Trim(v.VendorName).empty()) VendorList.AddItem(basic::Trim(v.VendorName));
    if (SelectOnly) {
        for (ui::CommandButton* b : {&cmdEdit, &cmdNew, &cmdDelete}) {
            b->Enabled = false;
            b->Visible = false;
        }
        Caption = "View Vendors";
        VendorViewActive = true;
    }
    if (VendorList.ListCount() > 0) VendorList.SetListIndex(0);
}

// Select is off in maintenance, where there is no caller waiting for a choice.
void frmVendorList::Form_Activate() { cmdSelect.Enabled = !MaintMode; }

void frmVendorList::Form_Unload(bool& Cancel) {
    (void)Cancel;
    VendorViewActive = false;
    // Only the list that registered itself is cleared, so the editor is never left with a pointer
    // to a list that is gone.
    if (LoadedVendorList == this) LoadedVendorList = nullptr;
}

bool frmVendorList::CheckSelected() {
    if (VendorList.ListIndex() >= 0) return true;
    ui::MsgBox("No vendor selected.", ui::vbExclamation + ui::vbOKOnly, Name);
    return false;
}

void frmVendorList::cmdSelect_Click() {
    if (!CheckSelected()) return;
    // The name may have left the cache since the list was filled; -1 must be caught before it is
    // used as an index.
    const int16_t index = VendorIndexOf(VendorList.List(VendorList.ListIndex()));
    if (index < 0) {
        ui::MsgBox("No vendor selected.", ui::vbExclamation + ui::vbOKOnly, Name);
        return;
    }
    // CurrVendor is set before the window hides, because callers read it as soon as they see
    // OkPressed.
    Vendors::CurrVendor = Vendors::VendorCache[static_cast<size_t>(index)];
    OkPressed = true;
    Hide();
}

void frmVendorList::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

void frmVendorList::cmdEdit_Click() {
    if (!cmdEdit.Enabled || !CheckSelected()) return;
    EditSelectedVendor();
}

// CurrVendor is loaded before the editor is shown, since the editor fills its boxes from it. On
// Save the editor has put the edited values back there, and this method writes them to the file.
void frmVendorList::EditSelectedVendor() {
    const int16_t first = VendorIndexOf(VendorList.List(VendorList.ListIndex()));
    if (first < 0) return;
    Vendors::CurrVendor = Vendors::VendorCache[static_cast<size_t>(first)];
    frmVendorEdit edit;
    edit.Show(ui::vbModal);
    // Prev and Next moved this list along: the vendor on screen at Save is the one selected.
    if (edit.OkPressed && VendorList.ListIndex() >= 0) {
        // Looked up afresh, not taken from first: if the user opened row 2 and pressed Next once,
        // the values belong to row 3, and saving under first would overwrite the wrong vendor.
        const int16_t index = VendorIndexOf(VendorList.List(VendorList.ListIndex()));
        if (index >= 0) Vendors::SaveVendor(index);
    }
    edit.Unload();
}

void frmVendorList::cmdNew_Click() {
    if (!cmdNew.Enabled) return;
    AddNewVendor();
}

void frmVendorList::AddNewVendor() {
    frmVendorAdd add;
    add.Show(ui::vbModal);
    if (add.OkPressed) {
        // Adds just the new name instead of refilling the list. NewIndex tells where sorting has
        // put it, so that the new vendor ends up selected.
        VendorList.AddItem(basic::Trim(Vendors::CurrVendor.VendorName));
        VendorList.SetListIndex(VendorList.NewIndex());
    }
    add.Unload();
}

void frmVendorList::cmdDelete_Click() {
    if (!cmdDelete.Enabled || !CheckSelected()) return;
    const std::string name = basic::Trim(VendorList.List(VendorList.ListIndex()));
    if (ui::MsgBox("Deleting vendor\r" + name + "\rAre you sure?", ui::vbYesNo + ui::vbQuestion, Name) != ui::vbYes)
        return;
    DeleteSelectedVendor();
}

// Does not ask; cmdDelete_Click has done that and made sure a row is selected. The row goes even
// when the cache no longer has the vendor.
void frmVendorList::DeleteSelectedVendor() {
    const int row = VendorList.ListIndex();
    const int16_t index = VendorIndexOf(VendorList.List(row));
    if (index >= 0) Vendors::DeleteVendor(index);
    VendorList.RemoveItem(row);
    // Selects the vendor that moved up into the gap, or the new last one. Deleting row 4 of 5
    // leaves 4 rows, and min(4, 3) selects row 3. An emptied list gets no selection.
    if (VendorList.ListCount() > 0) VendorList.SetListIndex(std::min(row, VendorList.ListCount() - 1));
}

void frmVendorList::VendorList_DblClick() {
    if (MaintMode) cmdEdit_Click();
    else cmdSelect_Click();
}

void frmVendorList::Form_KeyDown(int& KeyCode, int Shift) {
    if (Shift != 0) return;
    switch (KeyCode) {
    case ui::vbKeyReturn:
        KeyCode = 0;
        // Choosing a vendor, Enter chooses, as a double click does.
        if (!MaintMode && !SelectOnly && cmdSelect.Enabled) cmdSelect_Click();
        else if (cmdEdit.Enabled) cmdEdit_Click();
        break;
    case ui::vbKeyF10:
        // Select's key; in maintenance, where Select is off, it edits.
        KeyCode = 0;
        if (MaintMode) cmdEdit_Click();
        break;
    default: break;
    }
}

// The mode must be set before Show, as loading and activating the window depend on it. The result
// is copied to VendorChosen while the list object still exists.
void VendorMaintenance(bool maintMode) {
    frmVendorList list;
    list.MaintMode = maintMode;
    list.Show(ui::vbModal);
    VendorChosen = list.OkPressed;
    list.Unload();
}

// Goes back and forth between list and viewer until the list is left without a choice. Select only
// hides the list, so it stays loaded behind the viewer and Prev and Next can move through it; it
// is unloaded once, after the loop.
void ViewVendors() {
    frmVendorList list;
    list.SelectOnly = true;
    while (true) {
        list.Show(ui::vbModal);
        if (!list.OkPressed) break;
        frmVendorEdit view;
        view.ViewOnly = true;
        view.Show(ui::vbModal);
        view.Unload();
    }
    list.Unload();
}

} // namespace purchasing
