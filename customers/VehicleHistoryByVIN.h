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

// What the scheduler's worksheet summary does otherwise than the report.
struct VehicleSummaryRules {
    // The window reaches this many calendar years back to today; a negative count finds
    // nothing, one too large for a date takes every order up to today.
    int Years = 3;
    // Description lines 2 to n of each labor line are printed (the first always).
    int LaborLines = 8;
    // The report's headers name the order's status; the worksheet's do not.
    bool StatusInHeader = true;
    std::string Caller = "VehicleHistoryByVIN";   // for the archive-tag log lines
};

// The lines of every qualifying work order of `vin`: the open ones, newest first, then
// the archived ones, newest first; each order's block as the report prints it. Work files
// are read shared; one held by an editor asks Retry/Cancel, and Cancel leaves it out.
// CurrWo, CurrWoTag and the checklist are the caller's again afterwards.
std::vector<std::string> VehicleSummaryLines(const std::string& vin, const VehicleSummaryRules& rules,
                                             bool& found);

} // namespace customers
