// workorders/PendingCalls.cpp -- the work-order windows' calls into the pickers, the copies
// dialog, the printout and the main window's menus, each in one function.
#include "workorders/PendingCalls.h"

#include "inventory/InvMaint.h"
#include "inventory/frmInvView.h"

#include "customers/Customers.h"
#include "customers/VehicleMaintenance.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/WorkOrders.h"
#include "workorders/printing/WoPrint.h"
#include "workorders/dialogs/frmWOCopies.h"
#include "workorders/dialogs/frmWOPricing.h"
#include "workorders/dialogs/frmWOType.h"
#include "workorders/dialogs/frmWoPoNum.h"

namespace workorders {

// Passes the work-order windows' requests on to the pickers, the printout and the customer and
// inventory windows, mostly as a single call. The customer search also needs a mode flag held on
// while it runs. The pricing picker and the part view are built here, asked for their answer and
// unloaded before the result goes back.
std::function<void()> OpenPurchaseOrders;

bool AskWoCopies() { return WorkOrders::AskWoCopies(); }

void PrintWorkorderNow() { WorkOrders::PrintWorkorder(); }

bool AskWoNumber(int32_t& number) { return AskWoNumberAgain(number); }

bool ChooseNewWoType() { return ChooseWoType(); }

bool ChooseNewWoCustomer() {
    customers::WoCustSelect = true;
    bool chosen = false;
    // The flag is cleared on the exception path too; left on, it would put a later customer search
    // into the work-order pass.
    try {
        chosen = customers::CustomerMaintenance("");
    } catch (...) {
        customers::WoCustSelect = false;
        throw;
    }
    customers::WoCustSelect = false;
    return chosen;
}

void ChooseNewWoVehicle() { customers::VehicleMaintenance(); }

std::string ChooseNewWoPricing() {
    frmWOPricing picker;
    picker.CancelAllowed = false;
    picker.Show(ui::vbModal);
    const bool ok = picker.OkPressed;
    picker.Unload();
    // PricingChoice counts only after OK; otherwise the word is fixed, whatever an earlier pick
    // left there.
    return ok ? WorkOrders::PricingChoice : std::string("Retail");
}

bool ViewChosenPart() {
    inventory::frmInvView view;
    inventory::ViewPart(false, &view);
    const bool take = view.EditRequested;
    view.Unload();
    return take;
}

void RunInventoryMaintenance(const std::string& caption) { inventory::InventoryMaintenance(caption); }

} // namespace workorders
