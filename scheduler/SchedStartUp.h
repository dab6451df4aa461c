// scheduler/SchedStartUp.h -- the start of the scheduler program: its program objects, the
// data directory (the main program's registry value, shared), the log, both databases and the
// upgrade of XVSched.mdb, this process's inventory update file, the workstation and status
// settings and the shared lookup tables.
#pragma once

#include <array>
#include <string_view>

#include "platform/data/Recordset.h"

namespace scheduler {

// App's title ("XVSched"), name, folder and version, the printing clock, the window
// behaviours, the scheduler's switch of the shared routines and the vendor browse of its hot
// key. The program's main calls it first; tests call it too.
void SetUpSchedulerProgram();

// Starts the check of XVSched.mdb in the data directory the start will take (the "/D=" of
// `commandLine`, else the stored one) at once, so that it runs while the windows are set
// up; the opening takes it over (data::CheckAhead). Without a directory nothing starts.
void CheckSchedDatabaseAhead(std::string_view commandLine);

// Runs the start-up in its order. True: the program may start (the hidden part list is
// loaded). False: no data directory was settled, the system files are missing or the
// scheduler database could not be opened or brought up to date (each with its message); the
// caller ends the program.
bool StartScheduler();

// The answer of XVSched.mdb's check, which runs beside the start's reads (AwaitSchedCheck),
// taken before anything read from the file is shown or written. A damaged file ends the
// start as a refused opening does (the same message), and this run's update file goes:
// false.
bool SchedDatabaseSound();

// Settles DataDir from the registry (Quorlix, Settings, DataDir), asking for it when there is
// none; it ends in one "/". True when XVSched.mdb is in it; otherwise the operator may change
// the directory (Yes), look again (No) or give up (Cancel: false).
bool CheckDataDir();

// Asks for the directory (frmEnterDir); OK sets DataDir to the trimmed text and saves it;
// Cancel leaves DataDir as it was.
void AskDataDir();

// Stores DataDir, trimmed and ending in "/", as the registry value.
void SaveDataDir();

// By EstStatus: does an estimate in that status count its hours towards its day?
extern std::array<bool, 10> StatusCountsHours;

// The employees as the technician hours window lists them: Number, Name, DateTerminated (the
// stored day number, -1 none), one row per whole record of ZREMPLOY.DAT in file order.
extern data::Recordset TechRs;
void LoadTechRecordset();

// The print of a work order from the scheduler (the history window's print button): the
// report layout, without follow-ups and part numbers (the scheduler's print settings).
void PrintWoOpening();

} // namespace scheduler
