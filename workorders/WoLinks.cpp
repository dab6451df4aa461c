// workorders/WoLinks.cpp -- the work-order windows' links into the purchase-order, customer
// and inventory folders.
#include "workorders/WoLinks.h"

#include "customers/Customers.h"
#include "inventory/InvMaint.h"
#include "inventory/frmInvView.h"
#include "platform/ui/Application.h"
#include "common/ScopedValue.h"

namespace workorders {

std::function<void()> OpenPurchaseOrders;
CannedListLink CannedLists;

bool ChooseNewWoCustomer() {
    common::ScopedValue choosing(customers::WoCustSelect, true, false);
    return customers::CustomerMaintenance("");
}

bool ViewChosenPart() {
    inventory::frmInvView view;
    inventory::ViewPart(false, &view);
    const bool take = view.EditRequested;
    view.Unload();
    return take;
}

} // namespace workorders
