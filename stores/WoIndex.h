// stores/WoIndex.h -- the open work-order index ZROPENWO.DAT.
//
// A plain sequence of 302-byte WoTagRec records without header; record n (from 1) lies at
// byte offset (n - 1) * 302. An entry whose WorkorderNumber is 0 is a free slot (an order
// that has been archived); free slots are never filled again, new entries go to the end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "stores/WoRecords.h"

namespace WorkOrders {

inline constexpr const char* OpenWoFileName = "ZROPENWO.DAT";

// Rebuilds CurrWoTag from CurrWo (number, customer, vehicle, status, type, tax exemption,
// figures, work-file name).
void BuildCurrWoTag();

// Builds CurrWoTag and appends it; sets CurrWoTagRecNo and WoTagCount. The length is taken
// and the entry written under one open that keeps other writers out (readers share it), so
// two workstations appending at once never write the same record. These writers try an
// open refused by another's write (error 70) again for about two seconds; after that, and
// on any other error, the error goes to the caller.
void AppendActiveWoTag();
// Builds CurrWoTag and writes it over the entry at CurrWoTagRecNo. Refuses (error 63 "Bad
// record number") when that slot does not hold this order, so a stale record number
// never overwrites another order's entry.
void UpdateActiveWoTag();
// Writes CurrWoTag as it stands at CurrWoTagRecNo (ArchiveWO frees the slot this way).
void PutActiveWoFileRec();

// Byte-offset read and write, locked against every other open; logged.
int OpenActiveWOForBinaryWrite();
// Byte-offset reading, shared. The caller closes it with CloseFile.
int OpenActiveWOForReading();
// Reads the entry at byte offset `offset` into tag; true when it could not be read whole
// (offset negative, or at or past the end).
bool ReadActiveWO(int fileNumber, int64_t offset, WoTagRec& tag);

// Every whole entry of the open index `fileNumber` (OpenActiveWOForReading), free slots
// included, in file order: visit(byte offset, entry), the entry the visitor's to keep (it may
// move from it). The file is read whole first, under the caller's one open (a
// RecordFiles::Snapshot); what another workstation appends meanwhile is left to the next walk.
void ForEachActiveWO(int fileNumber, const std::function<void(int64_t offset, WoTagRec& tag)>& visit);
// The same walk over the entries' bytes, read block by block into a buffer small enough to
// stay in the processor's cache, for a report that tests a few fields of every entry and
// decodes only those it keeps. What another station writes meanwhile is seen as the walk
// above sees it while the caller keeps its open.
void ForEachActiveWOBytes(int fileNumber, const std::function<void(int64_t offset, std::string_view entry)>& visit);

// 10 for the ten-split layout (or an index without used entries), 6 for an older index.
// True when the current order, taken from the open-order index (CurrWoTagRecNo set), is in
// no entry of it any more (CurrWoTag's number and work file): another workstation archived
// it meanwhile. False when an entry holds it, or when that cannot be told.
bool CurrWoLeftTheIndex();

int16_t GetDataSplits();

// Finds the open order `number`, makes its entry CurrWoTag (and its record number
// CurrWoTagRecNo) and reads its work file into CurrWo. False when the order is not in the
// index ("Workorder #<n> not found." when showMessage) or its file cannot be read.
bool GetNewWoRec(int32_t number, const std::string& title, bool showMessage);

} // namespace WorkOrders
