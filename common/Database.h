// common/Database.h -- the connection to Quorlix.mdb, its named commands and the schema
// upgrade that runs at every start-up.
//
// The database is optional: it comes with the data files and the program never creates it.
// Every database-backed extra tests DbPresent first and is skipped while it is False.
//
//     if (common::DbPresent) {
//         data::Recordset& rs = common::de2().Run("EmpPRInfo");
//         rs.SetFilter(data::Criteria("EmployeeNumber", "=", data::Value(number)));
//         ...
//         rs.Close();
//     }
//
// Free statements go through the commands "SelectQuery" (rows) and "UpdateQuery" (changes):
// replace the text with SetCommandText, then Run with the outside values as parameters.
#pragma once

#include <string>

#include "platform/data/DataEnvironment.h"

namespace common {

// True when Quorlix.mdb was in the data directory at start-up; set only by OpenDatabase.
extern bool DbPresent;

// The database access object, created on first use with its commands: SelectQuery and
// UpdateQuery (free statements), and the table commands EmpPRInfo, EmpPRHist, FollowUps and
// Customers, each over its whole table (result sets rsEmpPRInfo ... through ResultSet()).
// FollowUps takes its new rows in one UpdateBatch; the others write at each Update.
data::DataEnvironment& de2();

// Sets DbPresent (one look: many shops have no database) and, when the database is there, points
// de2 at it, opens it (OpenConvertingJet) and runs UpgradeDatabase. Start-up calls it once.
void OpenDatabase();

// Opens de2's database, converting a Jet Quorlix.mdb (the Windows program's) to SQLite the
// first time. A conversion that fails, or a damaged database, is logged and told to the
// operator; DbPresent is then False, the file is left as it was and the result false. Any
// other failure is left to the first statement.
bool OpenConvertingJet();

// Creates the tables an older database lacks (FollowUps, RepairCodes, Customers, in that
// order) and adds the missing payroll columns. Every failure is silent.
void UpgradeDatabase();
// Its step for the table of customers' e-mail addresses alone, which the scheduler takes
// when it meets a database the main program has not upgraded yet: every customer read and
// written there reads and writes that table.
void EnsureCustomersTable();

// Copies the in-use records of ZRFOLLOW.DAT, in file order, into FollowUps. ZRFOLLOW.DAT is
// held exclusively meanwhile (created empty when missing). A failure ends the copy silently
// and returns false, for the caller to roll the table back; true when every record is in.
bool ConvertFollowUps();

// The 596-byte record of ZRFOLLOW.DAT.
inline constexpr int FollowUpRecSize = 596;

// A new data directory's Quorlix.mdb at `path`, holding the tables a delivered database
// brings: EmpPRInfo and EmpPRHist without the columns the upgrade adds. Made under another
// name ("Quorlix.mdb.new") and put in place whole, the folder forced. A file there already
// is kept when it holds these tables or may hold anything of a shop's, and made again when
// it holds no data (empty, or without rows: a run cut off before this way of making it);
// raises basic::RuntimeError when it cannot be made.
void CreateDeliveredDatabase(const std::string& path);

// The scheduler's tables Waste and Checklist as its start-up upgrade creates them when an
// older XVSched.mdb lacks them (Jet statements).
extern const char* const SchedWasteTableSql;
extern const char* const SchedChecklistTableSql;
// The conversions under way: the estimate and the work order it is becoming, one row from
// before the order's files are written until its estimate is marked (or it is undone).
extern const char* const SchedConversionsTableSql;

// A new data directory's XVSched.mdb at `path`, in the layout the scheduler's upgrade
// leaves: Estimates with its vehicle columns, Labors with a memo description, Parts with
// PartCost and PartList, Notes, Sublets, Waste, Checklist, SpecialDays, and StandardHours
// with its one row (RecNum 1); indexes on the columns the scheduler selects by. Made, kept
// and made again as CreateDeliveredDatabase.
void CreateSchedulerDatabase(const std::string& path);

// Closes de2 and clears DbPresent (tests).
void ResetDatabase();

} // namespace common
