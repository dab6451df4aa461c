// customers/Customers.h -- the customer command loop: the search window shown again and
// again, each choice opening the customer editor.
//
// The work-order callers pick a customer in one pass:
//
//     customers::WoCustSelect = true;
//     const bool saved = customers::CustomerMaintenance(last + "," + first);
//     customers::WoCustSelect = false;
//     if (saved) ... copy from Customers::CurrCust ...
#pragma once

#include <memory>
#include <string>

namespace customers {

class frmCustSearch;
class frmCustEdit;

// Set by the work-order callers around CustomerMaintenance: one pass only, and the editor
// hides its Vehicles button.
extern bool WoCustSelect;
// The editor's Saved after the last editor pass.
extern bool CustEditResult;
// The search window of the running CustomerMaintenance (the editor steps through its
// result list); nullptr while none runs.
extern frmCustSearch* CustSearchForm;

// Runs the search (the name box starts with `initialName`, not searched) and the editor
// until the search is closed, or once in pick mode. True when the last editor pass saved.
bool CustomerMaintenance(const std::string& initialName);

// The editor on a blank new customer (InitCustRec), its name boxes prefilled from the
// search window's last name search. With `createEditor` a new editor is made into `editor`
// and released afterwards; otherwise the caller's editor is used. CustEditResult = Saved.
void NewCustomer(bool createEditor, std::unique_ptr<frmCustEdit>& editor);
// The same on the customer already in CurrCust.
void EditCustomer(bool createEditor, std::unique_ptr<frmCustEdit>& editor);

// The per-user switch that turns licence wording into unit-number wording.
bool VavozVersion();

} // namespace customers
