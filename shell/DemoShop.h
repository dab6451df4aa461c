// shell/DemoShop.h -- a small fictional shop to try the program on (`newdatadir --demo`).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace shell {

// What FillDemoShop puts in.
inline constexpr int DemoCustomers = 50;
inline constexpr int DemoVehicles = 70;
inline constexpr int DemoParts = 300;     // not counting the core parts the cores make
inline constexpr int DemoVendors = 5;
inline constexpr int DemoMechanics = 3;
// Parts, labor, sublet and waste tax, and the markups by price level (millionths).
inline constexpr std::array<int32_t, 4> DemoTaxRates = {72500, 0, 72500, 0};
inline constexpr std::array<int32_t, 4> DemoMarkups = {0, 250000, 500000, 800000};

// Fills a data directory CreateDataDir has just made with the shop's name, address, tax
// rates and markups, three mechanics, the makes and models of its cars, customers and their vehicles,
// parts in the starter departments (some with cores, one kit), vendors, open repair
// orders, estimates and orders on account, closed orders in the archive and one open
// purchase order, all written through the stores, and a fortnight of the scheduler's
// estimates around today in every status. Names, addresses and part numbers are
// made up. The same seed and `today` (a date serial: the day the open orders are recent
// to) give the same files. False with `error` set when a store failed.
bool FillDemoShop(const std::string& dir, uint32_t seed, int32_t today, std::string& error);

// The ninth character of a 17-character VIN by the check-digit rule ('0'..'9' or 'X').
char VinCheckDigit(const std::string& vin);

} // namespace shell
