// customers/rptGeneric.h -- the one-column text report: company and report name, date,
// "Page %p of %P" and two heading lines over the DataLine of every row of its data source.
//
//     auto rpt = customers::MakeRptGeneric();
//     rpt->PageHeader.Control("lblCompanyName").Caption = company;
//     rpt->PageHeader.Control("lblReportName").Caption = "Vehicle History by VIN";
//     rpt->DataSource = &rs;      // one Text field DataLine
//     rpt->Show();
#pragma once

#include <memory>

#include "platform/data/Recordset.h"
#include "platform/print/ReportLayout.h"

namespace customers {

std::unique_ptr<print::ReportLayout> MakeRptGeneric();

// An in-memory table of report lines: one Text field DataLine of up to 255 characters.
data::Recordset MakeReportLines();

} // namespace customers
