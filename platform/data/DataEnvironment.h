// platform/data/DataEnvironment.h -- a connection and its named commands.
//
// The programs reach their databases through a set of named commands (the main
// program's de2, the scheduler's de), each with its own result set that stays open
// until the caller closes it:
//
//     data::DataEnvironment de;
//     de.SetDatabase(dataDir + "/XVSched.mdb");          // opened on first use
//     de.AddCommand("LaborForEstimate",
//                   "select * from Labors where EstimateNumber = ? order by LaborNumber");
//     de.AddTableCommand("ChecklistTable", "Checklist");
//     data::Recordset& rs = de.Run("LaborForEstimate", {estNum});
//     ...
//     rs.Close();
//
// The free-statement commands (SelectQuery, UpdateQuery) are ordinary commands whose
// text the caller replaces with SetCommandText before each Run.
#pragma once

#include "platform/data/Connection.h"
#include "platform/data/JetConversion.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class DataEnvironment {
public:
    // The database file; the connection opens at the first Run (error there when the
    // file is missing). Changing it closes an open connection.
    void SetDatabase(std::string path);
    const std::string& Database() const { return path_; }
    Connection& Conn();                    // opens when needed
    bool IsOpen() const { return conn_.IsOpen(); }
    // Opens the connection now, converting a Jet file first (OpenConvertingJet).
    DatabaseOpened OpenConvertingJet(CheckInside when = CheckInside::BeforeOpened);

    // A command returning rows read-only (or nothing, for UPDATE/INSERT/DDL).
    void AddCommand(std::string name, std::string statement);
    // A command whose result set is updatable (OpenTable): `statement` is a whole
    // select over one table, or just the table's name.
    void AddUpdatableCommand(std::string name, std::string statement,
                             LockType lock = LockType::Optimistic);
    void AddTableCommand(std::string name, std::string table,
                         LockType lock = LockType::Optimistic) {
        AddUpdatableCommand(std::move(name), std::move(table), lock);
    }
    void SetCommandText(std::string_view name, std::string statement);  // 3265 unknown
    bool HasCommand(std::string_view name) const;

    // Runs the command with its parameters in order and returns its result set (open
    // when the statement returned rows, else closed). A result set still open from the
    // last run is closed first. Names match without regard to case.
    Recordset& Run(std::string_view name, const std::vector<Value>& params = {});
    // The command's result set ("rs" + name in the Parts), open or not.
    Recordset& ResultSet(std::string_view name);
    // Rows changed by the last Run of a statement that returns no rows.
    long RecordsAffected() const { return affected_; }

    // Closes every result set and the connection.
    void Close();

private:
    struct Command {
        std::string name, statement;
        bool updatable = false;
        LockType lock = LockType::ReadOnly;
        std::unique_ptr<Recordset> rs;
    };
    Command& Find(std::string_view name);
    const Command* FindConst(std::string_view name) const;

    std::string path_;
    Connection conn_;
    std::vector<Command> commands_;
    long affected_ = 0;
};

} // namespace data
