// stores/StartValues.h -- the values a run starts with, set once at start-up before any
// table is loaded.
#pragma once

namespace StartValues {

// Fills the name tables (price levels and pay methods of the work-order store, pay periods
// of the employees), marks the make and model tables, the vendor and vehicle caches and
// the labor kits as not loaded, lets work files be opened with the operator's retry
// question, and reads the global switches of Quorlix.ini.
void SetAll();

} // namespace StartValues
