// stores/StartValues.cpp -- each owner's start values, in one call.
#include "stores/StartValues.h"

#include "common/Employees.h"
#include "common/LookupLists.h"
#include "common/QuorlixIni.h"
#include "stores/InvKits.h"
#include "stores/Vehicles.h"
#include "stores/Vendors.h"
#include "stores/WorkOrders.h"

namespace StartValues {

// Puts shared tables, load marks and a flag of several stores to their start state, then reads the
// switches.
void SetAll() {
    WorkOrders::FillNameTables();
    common::FillPayPeriodTables();

    common::MakeTable.clear();
    common::ModelTable.clear();
    Vendors::VendorCount = -1;
    // -1 means not loaded; an empty vehicle file, once loaded, gives 0.
    Vehicles::VehCount = -1;
    Inventory::LaborKitsLoaded = false;
    WorkOrders::QuietWoOpen = false;

    common::ReadGlobalSwitches();
}

} // namespace StartValues
