// purchasing/PurchaseOrderMaintenance.h -- the purchase-order command: the purchase-order
// list shown again and again until it is closed, and around one order its printing, its
// creation with a new number, its edit with the work file held, its save and, after a
// status change, its move between the lists or into the archive.
#pragma once

#include "stores/PoRecords.h"

namespace purchasing {

class frmPOList;

// The index entry of the order as it was when the editor opened it; the loop and the
// editor's own save compare its status with the one saved.
extern PurchaseOrders::PoTagRec SavedPoTag;

// The main window's purchase-order command and the work-order window's purchase-order
// button (each after its own password).
void PurchaseOrderMaintenance();

// The steps of one pass, for the command and its tests.

// Prints the order chosen in the list (CurrPoTag) through a print-only editor.
void PrintChosenPo();
// Creates a new order (vendor, header, number, index entry, archive tag, work file); true
// when it exists and is to be edited now.
bool CreateNewPo();
// Edits the order of CurrPoTag with its work file held; saves it when the editor is left
// with OK.
void EditChosenPo();
// After a save: an order whose status changed since SavedPoTag is archived when it is now
// PAID, and moved between the open and the closed list (or out of both).
void HandlePoStatusChange();

} // namespace purchasing
