// scheduler/frmMainHistory.cpp -- the main window's WO History command: the main program's
// work-order history window on the estimate's customer and vehicle.
#include "scheduler/frmMain.h"

#include "common/FixedText.h"
#include "common/ScopedValue.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "stores/WorkOrders.h"
#include "workorders/history/frmWOHist.h"

namespace scheduler {

void frmMain::cmdWOHistory_Click() {
    common::ScopedValue busy(MousePointer, ui::vbHourglass, ui::vbDefault);
    WorkOrders::WorkorderRec& wo = WorkOrders::CurrWo;
    wo.Vehicle = Vehicles::CurrVeh;
    // CurrWo carries the shown estimate's customer and vehicle, as it does for the customer
    // and vehicle windows, so that the history searches for them.
    if (EstimateRec.EstimateNumber > 0) {
        FindEstimateCustomer(EstimateRec.CustomerNumber);
        if (Customers::CurrCust.Tag.CustomerNumber > 0) wo.Customer = Customers::CurrCust.Record;
        if (!common::TrimNull(EstimateRec.VehVIN).empty()) wo.Vehicle.VIN = common::TrimNull(EstimateRec.VehVIN);
    }
    workorders::ShowWoHistory(true);
}

} // namespace scheduler
