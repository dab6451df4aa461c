// scheduler/rptWorksheet.h -- the technician worksheet: rptWorksheet1 ("MECHANIC
// WORKSHEET", vehicle and estimate only) and rptWorksheet2 ("TECHNICIAN WORKSHEET", with
// the customer block). Both print the DataLine of each row of their data source in a
// fixed-pitch font and fill their heading when initialised, from EstimateRec, the system
// record and (rptWorksheet2) the current customer.
//
//     auto rpt = scheduler::MakeRptWorksheet(true);      // rptWorksheet2
//     rpt->DataSource = &WorksheetRs;
//     rpt->Show();
#pragma once

#include <memory>

#include "platform/print/ReportLayout.h"

namespace scheduler {

std::unique_ptr<print::ReportLayout> MakeRptWorksheet(bool withCustomer);

} // namespace scheduler
