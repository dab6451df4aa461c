// stores/InvKits.h -- kits (ZRINVKIT.DAT) and labor kits (ZRLABKIT.DAT), as the store reads
// them. The kit editor and the canned-labor windows write the files.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/data/Recordset.h"
#include "stores/InvRecords.h"

namespace Inventory {

inline constexpr const char* InvKitFileName = "ZRINVKIT.DAT";
inline constexpr const char* LaborKitFileName = "ZRLABKIT.DAT";

// ReadInvKit's result when the kit file could not be opened (no read took place).
inline constexpr int32_t KitFileUnavailable = -2;

// exclusive: binary read-write locked against all other access; otherwise binary reading,
// shared. 0 when the open failed, after "Could not open ZRINVKIT.DAT for ... access."
int OpenInvKitFile(bool exclusive);

// Finds the kit `kitNumber` (compared unchanged, letter case counts) and returns its byte
// offset with the record in `kit`, or -1 with a blank kit of that number (fifty NUL
// lines). With fileNumber -1 the file is opened shared for this call only; a given open
// file is used and left open. KitFileUnavailable (with the blank kit) when it could not
// be opened.
int32_t ReadInvKit(std::string_view kitNumber, InvKitRec& kit, int fileNumber);

// The labor kits that name a kit, in file order: Code (text 5) and Kit (text 21) as
// stored, NUL fill included.
extern data::Recordset LaborKitRs;

// True while LaborKitRs is current; start-up clears it.
extern bool LaborKitsLoaded;

// Builds LaborKitRs from ZRLABKIT.DAT unless LaborKitsLoaded is true. The load is
// kept only once the inventory list has finished loading; before that the next call
// reads the file again.
void LoadLaborKits();

} // namespace Inventory
