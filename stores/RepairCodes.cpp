// stores/RepairCodes.cpp -- the repair-code rows of the main database.
#include "stores/RepairCodes.h"

#include <exception>

#include "common/Database.h"

namespace RepairCodes {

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

} // namespace RepairCodes
