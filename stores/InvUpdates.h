// stores/InvUpdates.h -- the inventory update exchange between running copies.
//
// Every running copy owns one update file in the data directory, "AU" + month character +
// two-digit day + the copy's number (0 to 999, no leading zeros) + ".$$$", holding 128-byte
// InvTagRec records that the other copies appended; an empty file means nothing is
// pending. A copy that writes a part queues its tag in InvAuditRs; the inventory list's
// audit timer sends the queue to the other copies' files of the day
// (BroadcastPendingUpdates), and its update timer applies what arrived in this copy's own
// file (ApplyInvUpdates). The window calls these procedures; the files stay here.
//
// A queued row is marked sent ("U") only once every other copy's file has received it; a
// file that could not be opened gets the row again at the next sending, and the files that
// already had it do not. The own file is read and emptied under one lock, so nothing a
// sender appends meanwhile is lost.
#pragma once

#include <string>

#include "platform/data/Recordset.h"

namespace Inventory {

// "AU" + month character + two-digit day of the day the program started.
extern std::string InvUpdPrefix;
// This copy's update file, without the folder.
extern std::string InvUpdFileName;

// The prefix for a date serial.
std::string MakeInvUpdPrefix(int dateSerial);

// Start-up: sets InvUpdPrefix from today and takes the first free number, creating its
// file at once so that two copies starting together never share one. False when all 1000
// names are taken (the caller's fatal message).
bool ChooseInvUpdFileName();

// The change queue: AuditTime (date), AuditStatus ("N" queued, "U" sent), StockNumber,
// Description, Pricing0..Pricing3, InStock, Tag, Dummy.
extern data::Recordset InvAuditRs;

// Creates InvAuditRs empty (the inventory list, when it loads).
void CreateInvAuditRecordset();

// Queues CurrTag with the current time, status "N" (WriteInventory with audit).
void AddInvAuditRow();

// Sends the rows InvAuditRs shows (the caller sets its filter) to every other update file
// of the day; a file held by another copy is tried ten times a second apart, then the
// operator is asked to retry or skip it.
void BroadcastUpdate();

// The audit timer's and the shutdown's sending: the "N" rows queued before the current
// second are broadcast when there are any; the filter is cleared again.
void BroadcastPendingUpdates();
// The shutdown's sending: every "N" row, those of the current second too, since the queue
// goes with the program and no later tick would send them.
void BroadcastAllPendingUpdates();

// Deletes the update files of other days; every failure is ignored.
void EliminateOldAuditFiles();

// Creates this copy's update file, or empties it; every failure is ignored.
void CreateAuditFile();

// Deletes this copy's update file (shutdown); every failure is ignored.
void DeleteAuditFile();

// The shutdown steps that need no window: the queued inventory changes are sent to the
// other running copies, this copy's update file is deleted and the process log closed. A
// main window's unload runs them last; the exits that skip the window's shutdown (the daily
// restart, leaving for a running copy, Exit) run them too, so that no change is lost and no
// update file is left behind. Errors are ignored.
void ShutdownWithoutWindows();

enum class InvUpdState { Missing, Empty, Pending };
// What the update timer finds in this copy's file.
InvUpdState InvUpdFileState();

// Applies this copy's update file to the cache and the part list and empties it: a known
// part is read again from the tag file, an unknown one is added as received. Leaves the
// file for the next tick while a sender holds it or when a record cannot be read.
void ApplyInvUpdates();

// Back to the start values, for tests.
void ResetInvUpdateState();

} // namespace Inventory
