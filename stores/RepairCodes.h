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

// Inserts one row through the UpdateQuery command, the code and the description going in as
// bound parameters, so typed quotes are stored as typed. Raises basic::RuntimeError (with
// the database's number and text) when the row could not be inserted, also without the
// database.
void AddRepairCode(const std::string& code, const std::string& description);

} // namespace RepairCodes
