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
// The late charge on a balance past its net days (millionths: 1.5 %), and the pay period
// the mechanics are paid by and the withholding brackets are for (weekly).
inline constexpr int32_t DemoLateChargePercent = 15000;
inline constexpr uint8_t DemoPayPeriod = 1;

// Fills a data directory CreateDataDir has just made (started as StartNewShop starts it) with the shop's name, address, tax rates and markups, the
// payroll constants, the weekly federal withholding brackets and a late-charge rate, three
// mechanics, the makes and models of its cars, customers and their vehicles,
// parts in the starter departments (some with cores, one kit), vendors, open repair
// orders, estimates and orders on account, closed orders in the archive and one open
// purchase order, all written through the stores, and a fortnight of the scheduler's
// estimates around today in every status. Names, addresses and part numbers are
// made up. The same seed and `today` (a date serial: the day the open orders are recent
// to) give the same files. False with `error` set when a store failed.
bool FillDemoShop(const std::string& dir, uint32_t seed, int32_t today, std::string& error);

// What a new shop holds besides CreateDataDir's files (`newdatadir`, with or without the
// demo): its inventory files as the tools' tag rebuild would leave them, the sentinel tag
// first at a master record of its own, so that a rebuild later lists the same parts. Its
// makes-and-models file stays empty: the shop's own files hold only makes the shop entered.
// A file that holds anything already is left as it is. False with `error` set when a file
// could not be written.
bool StartNewShop(const std::string& dir, std::string& error);

// The ninth character of a 17-character VIN by the check-digit rule ('0'..'9' or 'X').
char VinCheckDigit(const std::string& vin);

} // namespace shell
