// stores/WoArchive.h -- the archive ZRINVOIC.DAT, its tags ZRINCTAG.DAT, the history
// lookup and the re-open of an archived order.
//
// ZRINCTAG.DAT holds one 290-byte ArchWoTagRec per order ever created, in creation order,
// so the newest tag of a number is the one nearest the end. ZRINVOIC.DAT holds the text of
// archived orders one after another: the work file's lines, each with CR LF, then one NUL;
// a tag's ArchiveOffset is the byte offset of its order's "[Workorder]" line. Offsets are
// 32-bit, so the archive cannot grow past 2 GiB: ArchiveWO refuses an order that would
// cross that line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "stores/WoRecords.h"

namespace WorkOrders {

inline constexpr const char* ArchiveFileName = "ZRINVOIC.DAT";
inline constexpr const char* ArchiveTagFileName = "ZRINCTAG.DAT";
// A small file of ours beside the archive: the copies an archiving appended and has not yet
// pointed its tag at, a line "number offset" each, written (forced) before the append and
// settled by the next archiving. A kill after the append leaves its line, so that the
// order's next archiving takes that copy, even with other orders' copies after it.
inline constexpr const char* ArchiveAppendMarkerName = "ZRINVOIC.APD";

// Appends a tag built from CurrWoTag with ArchiveOffset -1 (for every new order, right
// after AppendActiveWoTag), unless its number has a tag already that is this order's: one
// an archiving made first, or one an archiving pointed at this order's copy (the order then
// out of the index, its work file deleted, or that file archived as it stands). The look, the length and the write happen under one open that keeps other
// writers out (readers share it). An open refused by another's write is tried again
// for about two seconds before "Tag file locked by another user." asks Retry or Cancel.
// False when the operator cancelled and nothing was written.
bool WriteArchivedWoTag();

// Archives the current order (CurrWoTag, CurrWoTagRecNo): makes its tag when it has none,
// appends its work file to the archive, points its newest tag there, deletes its work file
// and frees its index slot; ZRINCTAG.DAT is held against other writers from the tag's
// change to the slot's freeing. When the tag cannot be made or updated the order stays
// active (index entry and work file kept). An archiving a crash cut short is finished, with
// its text in the archive once. True when the order was archived.
bool ArchiveWO();

// Called after each step of ArchiveWO (0 tag there, 1 text appended, 2 tag pointing at it,
// 3 work file deleted), so that a test can stop the process there; empty in the programs.
extern std::function<void(int step)> ArchiveStepDone;

// An order whose archiving a crash cut short after its tag was written: the newest tag of
// CurrWoTag's number points at a copy in the archive that is the work file's text as it
// stands, yet the order is still in the open index with its work file. With that work file
// held in `workFile`, tells the operator so (with `title`), frees its index slot and deletes
// the work file, so that it is archived once: true then. False, with nothing done, for
// every other order. ArchiveWO and the edit open of GetCurrWoRec call it.
bool FinishCutArchive(int workFile, const std::string& title);

// An order whose archiving a crash cut short after its work file was deleted: CurrWoTag's
// work file is missing, its newest tag points into the archive, and its entry is still in
// the open index. Tells the operator so (with `title`) and frees the entry: true then.
// An archiving still under way is waited for (its hold of the tags), and leaves nothing to
// finish. False, with nothing done, for every other order. ArchiveWO and GetCurrWoRec call it.
bool FinishLeftEntry(const std::string& title);

// Stores CurrWoTag's figures and `offset` in the newest tag of its number. False when the
// tag was not found or the operator cancelled.
bool UpdateArchivedWoTag(int32_t offset);

// Puts an ArchiveOffset and a Status back into the tag at byte position `position`.
// False when the tag file could not be opened.
bool UndoArchWoTagChanges(int32_t position, int32_t offset, uint8_t status);

// ZRINCTAG.DAT for shared byte reading under the shared archive-tag file number; a
// moment's hold elsewhere is waited out quietly, a longer one raised.
int OpenArchWOForReading(const std::string& callerName);
// As ReadActiveWO, with 290-byte records.
bool ReadArchWO(int fileNumber, int64_t offset, ArchWoTagRec& tag);

// Finds the newest tag of `number` and, when the order is archived, reads it into CurrWo;
// sets CurrWoArchOffset and CurrWoArchTagPos. A tag file another station holds is waited
// for quietly, then "Tag file locked by another user." asks Retry or Cancel (false).
bool GetOldWoRec(int32_t number, const std::string& title, bool showMessage);
// Reads the archived order at `offset` into CurrWo, checking that it is order `number`.
bool GetArchWo(int32_t number, int32_t offset);

// Takes the order of the last GetOldWoRec out of the archive: its tag gets offset -1 and
// status OPEN, its archived number is zeroed. Every failing step puts the tag back.
bool ResetArchivedWo();
// Re-opens the order GetOldWoRec loaded with status newStatus. ZRINCTAG.DAT is held for the
// whole re-open: the tag must still point at the archived copy GetOldWoRec read (else "not
// resurrected"), then the work file is written and the open index entry appended, and only
// then is the archived copy retired (its number zeroed, its tag offset -1 and OPEN). Every
// failure puts back what was done, so the order is always found in one store or the other.
void ReopenWo(const std::string& newStatus);
// Called after each step of ReopenWo (1 work file, 2 index entry, 3 archived number zeroed),
// so that a test can stop the process there; empty in the programs.
extern std::function<void(int step)> ReopenStepDone;

} // namespace WorkOrders
