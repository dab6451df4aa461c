// workorders/PendingCalls.h -- the calls of the work-order windows into windows that are
// not part of the program yet, each in one function. Until its window exists, each shows
// "This function is not available yet." and reports that nothing was chosen or printed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ui {
class Form;
}

#include "workorders/printing/WoPrintFrame.h"

namespace workorders {


// The number of copies the next printout makes.
using WorkOrders::WoCopies;

// The copies dialog (frmWOCopies): true when left with OK, WoCopies then set.
bool AskWoCopies();
// PrintWorkorder: prints CurrWo with WoCopies copies on the current printer.
void PrintWorkorderNow();
// The purchase-order command (PurchaseOrderMaintenance), which lives above this folder: the
// program sets it at start-up; while it is empty the editor's P.O.s says "not available".
extern std::function<void()> OpenPurchaseOrders;

// The number prompt frmWoPoNum in work-order mode: false on Cancel, else the number typed.
// One prompt serves the caller's loop: it comes back with its text until it is cancelled.
bool AskWoNumber(int32_t& number);

// For a new order: the type picker (ChooseWoType; WoTypeChoice then holds the word), the
// customer search in its single work-order pass (CustomerMaintenance), the customer's
// vehicle list (VehicleMaintenance; CurrVeh as chosen, or left blank) and the price-level
// picker without Cancel (frmWOPricing; the chosen word, or "Retail" when it was closed).
bool ChooseNewWoType();
bool ChooseNewWoCustomer();
void ChooseNewWoVehicle();
std::string ChooseNewWoPricing();

// The editor's part commands. ViewPart with the part view frmInvView for the part chosen
// in the part list: true when the view's Select was pressed. InventoryMaintenance with the
// part list's caption.
bool ViewChosenPart();
void RunInventoryMaintenance(const std::string& caption);

} // namespace workorders
