// common/ZelmGlobals.h -- the fixed name tables, the not-loaded marks of the caches and the
// workstation switches that InitGlobals sets once at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace common {

// By PricingLevel code 0..3.
extern std::array<std::string, 4> PriceLevelNames;
// By PayPeriod code 0..9 (index 9 stays empty); OvertimeHours are the regular hours of a
// period before overtime starts.
extern std::array<std::string, 10> PayPeriodNames;
extern std::array<int32_t, 10> OvertimeHours;
extern int16_t PayPeriodCount;
// By PayMethod code 0..12: exactly 8 characters, trailing blanks included, as work files
// store them.
extern std::array<std::string, 13> PayMethodNames;

// Counts of caches owned by the stores and windows: -1 = not loaded yet.
extern int VendorCount;      // VendorCache
extern int EmployeeCount;    // EmployeeTable
extern int VehCount;         // VehCache
extern int OpenPoCount;      // records of the open purchase-order index
extern bool LaborKitsLoaded;
extern bool QuietWoOpen;     // work files opened without the operator's retry question
extern bool VendorListShown; // the vendor list window is loaded

// Workstation switches of Quorlix.ini.
extern bool WOListHasVehicles;
extern bool RepairCodesOnLabor;
extern bool DisableAutomaticVINCleaning;
extern bool PrintWorkorderNotesAtTop;

// Fills all of the above; also sets the last indexes of MakeTable and ModelTable to -1.
void InitGlobals();

} // namespace common
