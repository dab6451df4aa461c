// customers/VehicleMaintenance.h -- the vehicle loop of the current customer: the vehicle
// list again and again, New, Edit and Select through the vehicle editor.
//
// The work-order editor picks the order's vehicle:
//
//     Vehicles::InitVehRec();
//     customers::VehicleMaintenance();
//     if (customers::VehicleChoice() == 3) ... Vehicles::CurrVeh, Vehicles::CurrVehOffset ...
#pragma once

#include <cstdint>

namespace customers {

// Runs the loop on Customers::CurrCust. Answers the work-order editor with 3 when a vehicle
// was chosen (CurrVeh, CurrVehOffset; a blank CurrVeh after Select on an empty list) and
// with 0 when none was.
void VehicleMaintenance();

// The answer of the last VehicleMaintenance: 3 chosen, 0 none.
int16_t VehicleChoice();

} // namespace customers
