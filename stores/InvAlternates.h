// stores/InvAlternates.h -- alternate stock numbers kept both ways, and core parts.
//
// A part names up to four alternates (AltNumber of its master record); the alternates name
// it back. A part with HasACore = 1 has a companion core part, its stock number followed by
// "/C", department "CORES", priced from the part's CoreCost and markups.
#pragma once

#include <string_view>

namespace Inventory {

inline constexpr const char* CoreSuffix = "/C";
inline constexpr const char* CoreDepartment = "CORES";

// After the part editor wrote part `number`, for one alternate slot that changed from
// `oldAlt` to `newAlt`: takes the part's number off the old alternate's list and puts it
// into the first empty slot of the new alternate's list ("Too many alternate parts on
// record for ..." when none is empty). Alternates not in the inventory are left alone.
// Changes CurrPart; the caller restores what it needs.
void AddAltPartXRef(std::string_view number, std::string_view newAlt, std::string_view oldAlt);

// Makes or refreshes the core part of the part in CurrPart (just written) and gives
// CurrPart back unchanged. WriteInventory calls it when asked for the core.
void AddCorePart();

} // namespace Inventory
