// inventory/InvMaint.cpp -- the inventory maintenance loop and its entry points.
#include "inventory/InvMaint.h"

#include <memory>

#include "inventory/frmInvAdd.h"
#include "inventory/frmInvEdit.h"
#include "inventory/frmInvList.h"
#include "inventory/frmInvView.h"
#include "platform/ui/Application.h"
#include "common/WindowUtilities.h"
#include "stores/Inventory.h"

namespace inventory {

namespace {

// Reads the part list's selected part into CurrPart; false when it could not be read.
bool ReadSelectedPart() {
    // A local copy goes to ReadInventory, so the call cannot alter list.SelTag through its
    // argument.
    frmInvList& list = InvListForm();
    int32_t master = list.SelTag;
    return Inventory::ReadInventory(master, list.SelIndex);
}

} // namespace

// Each pass shows the one shared list form and acts on the flags it left. PartChosen is tested
// first, so an add or view request counts only when PartChosen is set too; with neither request,
// the choice means edit.
void InventoryMaintenance(const std::string& caption) {
    frmInvList& list = InvListForm();
    list.Caption = caption;
    for (;;) {
        common::SetStatus("Performing Inventory Maintenance...");
        list.AllowMaint = true;
        list.Show(ui::vbModal);
        if (!list.PartChosen) break;
        if (list.AddRequested) {
            AddPart(true);
            list.AddRequested = false;
        } else if (list.ViewRequested) {
            // The loop owns this view so that EditRequested can still be read once ViewPart
            // returns; it must be copied before reset destroys the window.
            auto view = std::make_unique<frmInvView>();
            ViewPart(false, view.get());
            const bool edit = view->EditRequested;
            view->Unload();
            view.reset();
            list.ViewRequested = false;
            // EditPart reads the list's selection afresh, so if the view moved on to an alternate,
            // that part opens.
            if (edit) EditPart(true, nullptr, false);
        } else {
            EditPart(true, nullptr, false);
        }
    }
}

void AddPart(bool create, frmInvAdd* dialog) {
    std::unique_ptr<frmInvAdd> own;
    // A null dialog is replaced by an own one even when create is false.
    if (create || !dialog) {
        own = std::make_unique<frmInvAdd>();
        dialog = own.get();
    }
    dialog->Show(ui::vbModal);
    if (dialog->Added) {
        frmInvList& list = InvListForm();
        list.SearchPart.SetText(dialog->StockNumber.Text());
        // A description left from an earlier search could hide the new part, so it is cleared
        // before SearchInv runs.
        list.SearchDesc.SetText("");
        list.SearchInv();
        list.RememberFirstRow();
    }
    if (own) own->Unload();
}

void EditPart(bool create, frmInvEdit* editor, bool singlePart) {
    // When the read fails no window is shown, and a passed editor is left untouched.
    if (!ReadSelectedPart()) return;
    std::unique_ptr<frmInvEdit> own;
    if (create || !editor) {
        own = std::make_unique<frmInvEdit>();
        editor = own.get();
    }
    editor->SinglePart = singlePart;
    if (editor->Loaded()) editor->ShowCurrPart();   // shown before: the new part replaces it
    editor->Show(ui::vbModal);
    if (own) own->Unload();
}

void ViewPart(bool create, frmInvView* view) {
    if (!ReadSelectedPart()) return;
    std::unique_ptr<frmInvView> own;
    if (create || !view) {
        own = std::make_unique<frmInvView>();
        view = own.get();
        view->cmdSelect.Enabled = false;
    }
    if (view->Loaded()) view->ShowPart();
    view->Show(ui::vbModal);
    if (own) own->Unload();
}

} // namespace inventory
