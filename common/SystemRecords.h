// common/SystemRecords.h -- reading and writing the system and tax records.
//
// A read-modify-write of SysRec (a document number, a settings window) holds both files:
//
//     int fp = GetSysRec(true);
//     int number = SysRec.next_workorder_number++;
//     PutSysRec(fp);
//
// Between the two calls no other copy can open ZRSYSTEM.DAT or ZRSYSTAX.DAT. Every failure
// is retried: 99 silent tries, then "System file locked by another user." (Retry, Cancel).
// The scheduler (InScheduler) reads and writes ZRSYSTEM.DAT alone: no tax record, and
// TaxFileNum stays -1; its writes are forced to disk all the same.
#pragma once

#include "common/SysRec.h"
#include "common/TaxRec.h"

namespace common {

// The one in-memory system record; its tax_record is the program's TaxRec.
extern SysRecord SysRec;
extern TaxRecord& TaxRec;

// Number of ZRSYSTAX.DAT while GetSysRec holds it (-1 = none).
extern int TaxFileNum;

// Reads SysRec and TaxRec (creating ZRSYSTAX.DAT from the copy in ZRSYSTEM.DAT when it is
// missing). With hold both files stay open, locked, and the result is the number of
// ZRSYSTEM.DAT; without, both are closed and the result is 0.
int GetSysRec(bool hold);

// Writes SysRec and TaxRec into the held files (fileNumber from GetSysRec) or, with -1, into
// new exclusive opens; closes both and forces them to disk.
void PutSysRec(int fileNumber);

// Writes TaxRec into the held ZRSYSTAX.DAT or a new exclusive open, and closes it. Failures
// go to the caller.
void PutSysTaxRec();

} // namespace common
