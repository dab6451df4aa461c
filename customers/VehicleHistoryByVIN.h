// customers/VehicleHistoryByVIN.h -- the work orders of one VIN over the last three
// years, open ones first, each group newest first, as the "Vehicle History by VIN" report.
#pragma once

#include <string>
#include <vector>

namespace customers {

// Shows the report and returns true when at least one work order qualified; false, with
// nothing shown, when none did or the VIN is blank. The current work order (CurrWo,
// CurrWoTag and its record number) is as the caller had it afterwards.
bool VehicleHistoryByVIN(const std::string& vin);

// The report's lines for `vin` as of today; empty when no work order qualified.
// `found` tells whether any qualified (a work order that could not be read still counts).
std::vector<std::string> VehicleHistoryLines(const std::string& vin, bool& found);

} // namespace customers
