// stores/PoSublets.h -- what the work-order sublet picker reads of the purchase orders: the
// open purchase-order index and the "[Sublets]" lines of an order's work file, both opened
// shared for reading only, so that reading them never keeps another workstation out.
#pragma once

#include <string>
#include <vector>

#include "stores/PoRecords.h"
#include "stores/PurchaseOrders.h"

namespace PurchaseOrders {

// Every record of ZROPENPO.DAT (free slots included), in file order. Errors (the file
// missing or unreadable) go to the caller.
std::vector<PoTagRec> ReadPoIndexShared();

// The sublet lines of the work file `fileName` (in the data directory): the lines after
// "[Sublets]" up to the first empty line, "[Credits]" or the end, each read by its columns
// (vendor 1-31, invoice 32-41, cost 42-53 and price 54-65 in cents, description from 66, at
// most 64 characters). Errors (the file missing or held) go to the caller.
std::vector<PoSubletLine> ReadPoSubletsShared(const std::string& fileName);

// One such line read by its columns.
PoSubletLine ParsePoSubletLine(const std::string& line);

} // namespace PurchaseOrders
