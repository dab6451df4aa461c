// workorders/WoLinks.h -- the work-order windows' links into other folders that do more than
// call one function there: the purchase-order command, which lives in a folder that uses
// this one (the program sets it), the customer search in its work-order pass, and the part
// view of the part list.
#pragma once

#include <functional>

namespace workorders {

// The purchase-order command (PurchaseOrderMaintenance): the program sets it at start-up;
// while it is empty the editor's P.O.s says "not available".
extern std::function<void()> OpenPurchaseOrders;

// For a new order: the customer search in its single work-order pass (CustomerMaintenance
// with WoCustSelect); true when a customer was chosen.
bool ChooseNewWoCustomer();

// ViewPart with the part view frmInvView for the part chosen in the part list: true when
// the view's Select was pressed.
bool ViewChosenPart();

} // namespace workorders
