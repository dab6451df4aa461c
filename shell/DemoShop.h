// shell/DemoShop.h -- a small fictional shop to try the program on (`newdatadir --demo`).
#pragma once

#include <cstdint>
#include <string>

namespace shell {

// What FillDemoShop puts in.
inline constexpr int DemoCustomers = 50;
inline constexpr int DemoVehicles = 70;
inline constexpr int DemoParts = 300;     // not counting the core parts the cores make
inline constexpr int DemoVendors = 5;

// Fills a data directory CreateDataDir has just made with customers and their vehicles,
// parts in the starter departments (some with cores, one kit), vendors, open repair
// orders, estimates and orders on account, closed orders in the archive and one open
// purchase order, all written through the stores, and a fortnight of the scheduler's
// estimates around today in every status. Names, addresses and part numbers are
// made up. The same seed and `today` (a date serial: the day the open orders are recent
// to) give the same files. False with `error` set when a store failed.
bool FillDemoShop(const std::string& dir, uint32_t seed, int32_t today, std::string& error);

} // namespace shell
