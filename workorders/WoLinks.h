// workorders/WoLinks.h -- the work-order windows' links into other folders that do more than
// call one function there: the purchase-order command, which lives in a folder that uses
// this one (the program sets it), the customer search in its work-order pass, and the part
// view of the part list.
#pragma once

#include <functional>
#include <string>

namespace workorders {

// The purchase-order command (PurchaseOrderMaintenance): the program sets it at start-up;
// while it is empty the editor's P.O.s says "not available".
extern std::function<void()> OpenPurchaseOrders;

// The canned lists and the new-repair-code dialog, which live in the settings windows (a
// folder that uses this one); the program sets them at start-up. While one is empty its
// command says "not available".
struct CannedListLink {
    // The canned labor list in picking mode: true when an item was selected; CurrLaborRec
    // then holds it and `code` its code padded to five characters.
    std::function<bool(std::string& code)> PickCannedLabor;
    // The canned note list in picking mode: true when a note was selected; CurrNoteRec then
    // holds its lines.
    std::function<bool()> PickCannedNote;
    // The new-repair-code dialog: true when a row was added, with its code in `code`.
    std::function<bool(std::string& code)> AddRepairCode;
};
extern CannedListLink CannedLists;

// For a new order: the customer search in its single work-order pass (CustomerMaintenance
// with WoCustSelect); true when a customer was chosen.
bool ChooseNewWoCustomer();

// ViewPart with the part view frmInvView for the part chosen in the part list: true when
// the view's Select was pressed.
bool ViewChosenPart();

} // namespace workorders
