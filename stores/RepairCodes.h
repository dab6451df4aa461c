// stores/RepairCodes.h -- the repair codes of the main database, as the labor dialog lists
// them. The settings windows add them.
#pragma once

#include <string>
#include <vector>

namespace RepairCodes {

struct RepairCodeRow {
    std::string RepairCode;       // at most 5 characters
    std::string RepairCodeDesc;
};

// The rows of RepairCodes ordered by their code; nothing without the database. A read that
// fails gives the rows read before it.
std::vector<RepairCodeRow> ReadRepairCodes();

} // namespace RepairCodes
