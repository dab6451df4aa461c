// stores/InvKits.h -- kits (ZRINVKIT.DAT) and labor kits (ZRLABKIT.DAT), as the store reads
// them. The kit editor and the canned-labor windows write the files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The stock numbers of the kits in ZRINVKIT.DAT, in file order, read shared, blank ones left
// out (up to the first NUL, trimmed). Empty when the file is not there; when it cannot be
// opened, after OpenInvKitFile's message.
std::vector<std::string> KitNumbers();

// A canned-labor code and a kit as the links are stored: code padded with spaces to 5
// characters, kit to 21.
LaborKitRec LaborKitLink(std::string_view code, std::string_view kit);

// Rewrites ZRLABKIT.DAT crash-safely under one exclusive hold: the links on file with
// `changed` laid over them (codes compared trimmed, so a padded and a typed code are one
// link), sorted by code, links with an empty code left out. Another workstation's links
// stay. Raises basic::RuntimeError (70 while another open holds the file); the file is then
// as it was.
void SaveLaborKitLinks(const std::vector<LaborKitRec>& changed);

} // namespace Inventory
