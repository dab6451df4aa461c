// stores/RepairCodes.cpp -- the repair-code rows of the main database.
#include "stores/RepairCodes.h"

#include <exception>

#include "common/Database.h"
#include "platform/basic/Errors.h"

namespace RepairCodes {

// Lists and adds rows of the RepairCodes table through two named commands of the shared data
// environment, SelectQuery for reading and UpdateQuery for inserting. Both functions close a
// recordset still open under their command before giving it new text. A failed read ends in a
// shorter list, while a failed insert reaches the caller as an exception.
std::vector<RepairCodeRow> ReadRepairCodes() {
    std::vector<RepairCodeRow> rows;
    if (!common::DbPresent) return rows;
    try {
        data::DataEnvironment& de = common::de2();
        data::Recordset& rs = de.ResultSet("SelectQuery");
        if (rs.IsOpen()) rs.Close();
        de.SetCommandText("SelectQuery", "Select * from RepairCodes order by RepairCode");
        data::Recordset& result = de.Run("SelectQuery");
        for (; !result.IsEOF(); result.MoveNext())
            rows.push_back({result["RepairCode"].Text(), result["RepairCodeDesc"].Text()});
        result.Close();
    } catch (const std::exception&) {
        // The list shows what could be read.
    }
    return rows;
}

void AddRepairCode(const std::string& code, const std::string& description) {
    if (!common::DbPresent) throw basic::RuntimeError(3709, "The main database Quorlix.mdb is not there");
    data::DataEnvironment& de = common::de2();
    data::Recordset& rs = de.ResultSet("UpdateQuery");
    if (rs.IsOpen()) rs.Close();
    de.SetCommandText("UpdateQuery", "INSERT INTO RepairCodes (RepairCode, RepairCodeDesc) VALUES (?, ?)");
    de.Run("UpdateQuery", {data::Value(code), data::Value(description)});
    // The result is fetched again by name and closed only if the run left it open.
    if (de.ResultSet("UpdateQuery").IsOpen()) de.ResultSet("UpdateQuery").Close();
}

} // namespace RepairCodes
