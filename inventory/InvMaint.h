// inventory/InvMaint.h -- the inventory maintenance loop around the part list, and the
// three ways other windows add, edit or view one part.
//
// A part is named by the part list's selection (frmInvList SelIndex and SelTag). EditPart
// and ViewPart read it into CurrPart and show their window modally. With create true the
// procedure makes the window and unloads it afterwards; with a window passed in (create
// false) the caller made it, reads its public members afterwards and unloads it:
//
//     inventory::frmInvView view;
//     inventory::ViewPart(false, &view);
//     if (view.EditRequested) ... take the part at InvListForm().SelIndex ...
//     view.Unload();
#pragma once

#include <string>

namespace inventory {

class frmInvAdd;
class frmInvEdit;
class frmInvView;

// The part list with Add, Change and Delete, until the operator closes it without a choice;
// a part selected opens in the editor, a part viewed in the view.
void InventoryMaintenance(const std::string& caption);
// The add-part dialog; after a part was added the part list shows only its number.
void AddPart(bool create, frmInvAdd* dialog = nullptr);
// The part editor on the part list's selected part; singlePart hides Prev and Next.
void EditPart(bool create, frmInvEdit* editor = nullptr, bool singlePart = false);
// The read-only part view on the part list's selected part; a view made here has Select
// disabled, since nobody acts on it.
void ViewPart(bool create, frmInvView* view = nullptr);

// "This function is not available yet." for the windows of the inventory reports.

} // namespace inventory
