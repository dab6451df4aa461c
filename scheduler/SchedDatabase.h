// scheduler/SchedDatabase.h -- XVSched.mdb: the named commands `de`, the schema upgrade that
// runs at every start and the vehicle matching that the upgrade and the conversion share.
//
// Every read and write of the estimates goes through a command of `de` by name, with its
// result set "rs" + name:
//
//     data::Recordset& rs = scheduler::de().Run("LaborForEstimate", {estNum});
//     for (; !rs.IsEOF(); rs.MoveNext()) ...
//     rs.Close();
//
// Free statements go through SelectQuery (rows, read-only) and UpdateQuery (rows, updatable):
// SetCommandText, Run, Close. The commands catch nothing: a failing statement reaches the
// caller.
#pragma once

#include "platform/data/DataEnvironment.h"

namespace scheduler {

// The scheduler's command set, created on first use with every command of its database.
// Its database is set by PointDatabases (start-up).
data::DataEnvironment& de();

// A write of several statements on `de`, whole or not at all: a data::Transaction on the
// scheduler's connection. Inside another one it does nothing of its own: the outer one
// commits or rolls back. Rolled back, it also closes the free-statement result sets, which
// may hold rows the rollback took away.
class EstWrite : public data::Transaction {
public:
    EstWrite();
    ~EstWrite();
};

// Points `de` at DataDir's XVSched.mdb and the main program's `de2` at its Quorlix.mdb;
// opens nothing.
void PointDatabases();

// Opens XVSched.mdb, converting a Jet file from the Windows program first (the original is
// kept beside it as XVSched.mdb.jet); failures raise. SQLite's check of the file runs beside
// the start's first reads: a write to the file waits for its answer, and the start takes
// the answer (AwaitSchedCheck) before it shows or writes anything it read.
void OpenSchedDatabase();

// The answer of that check: raises ErrDamagedDatabase for a damaged file (and at every call
// after); returns at once when the file is sound or `de` is closed.
void AwaitSchedCheck();

// Brings XVSched.mdb to the current layout: the estimates' nine vehicle columns (filled
// from the vehicle file), PartCost and PartList, Labors.Description as a memo, the tables
// Waste, Checklist and Conversions. The whole upgrade, probes included, is one write transaction: a
// second workstation starting at the same moment waits and then finds nothing to do, and a
// failure leaves the old layout and reaches the caller. A current database only runs the
// probes.
void UpgradeSchedDb();

// Finds the stored vehicle of the current customer (Customers::CurrCust) that Vehicles::CurrVeh
// describes: the first in the chain with the same VIN, else the first with the same licence,
// else the first with the same year, make and model (exact, letter case included; only the
// kinds whose texts CurrVeh has). CurrVeh and CurrVehOffset become that vehicle, or CurrVeh
// keeps its trimmed texts with offset -1 when none matches. `fileNumber` is the vehicle file
// opened for reading, or files::NoFile to open and close it here.
void FindEstVehicle(int fileNumber);

// Trims CurrVeh's VIN, licence, year, make and model in place, as FindEstVehicle compares them.
void TrimVehicleTexts();

// Closes `de` and forgets it (tests).
void ResetSchedDatabase();

} // namespace scheduler
