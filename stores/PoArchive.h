// stores/PoArchive.h -- the purchase-order archive ZRPURCHA.DAT, its tags ZRPURTAG.DAT, the
// lookup of an archived order and its re-open.
//
// ZRPURTAG.DAT holds one 159-byte ArchPoTagRec per order ever made, appended in the order
// the orders were made; ArchiveOffset is -1 while the order is open. ZRPURCHA.DAT holds the
// texts of archived orders one after another: the work file's lines, each with CR LF (so
// ending in the NUL line), then one more NUL without a line end. A re-opened order's old
// copy stays, its number line overwritten with "PONumber=000000".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "stores/PurchaseOrders.h"

namespace PurchaseOrders {

inline constexpr const char* PoArchiveFileName = "ZRPURCHA.DAT";
inline constexpr const char* PoArchiveTagFileName = "ZRPURTAG.DAT";

// Appends the archive tag of a new order, built from CurrPoTag, with ArchiveOffset -1.
// Called after WriteActivePoFile and before WritePOFile. Failures go to the caller.
void AddArchivedPoTag();

// Archives the current order (CurrPoTag at CurrPoTagRecNo, its work file saved): makes its
// tag when it has none, appends its work file to the archive, points its tag there, deletes
// the work file and then frees its index slot, so that an interruption at any step leaves
// the order findable, and the next archiving or reading finishes it with the text in the
// archive once. ZRPURTAG.DAT is held against other writers from the first look to the
// slot's freeing: a second station archiving the same order waits, then finds it archived
// (a work file it wrote again meanwhile is deleted). False, with the order left open, when
// its tag could not be updated. Failures raise.
bool ArchivePO();

// Called after each step of ArchivePO (0 tag there, 1 text appended, 2 tag pointing at it,
// 3 work file deleted), so that a test can stop the process there; empty in the programs.
extern std::function<void(int step)> ArchivePoStepDone;

// An archiving of CurrPoTag's order that a crash cut short after its tag pointed at the
// copy: `workText` is the work file's text (its copy in the archive must be it), or null
// when the work file is gone. Tells the operator, closes `held` (the caller's open of the
// work file), deletes what is left of the work file and frees the order's index slot: true
// then. An order another station archived, its slot freed, has only what is left of its
// work file deleted, without a message: true as well. False, with nothing done, for every
// other order.
bool FinishCutPoArchive(const std::string* workText, int& held);

// Stores CurrPoTag's status, vendor, invoice and figures and `offset` in the tag of its
// number. While another copy holds the file: logged, retried every 100 ms. False when no
// tag has the number (nothing is written).
bool UpdateArchivedPoTag(int32_t offset);

// Finds an archived order by number (key holds the number) or by vendor invoice and reads
// it into CurrPo; sets CurrPoArchTagPos. False when not found, not archived or unreadable.
// CurrPoTag is not changed. A key that is no number (byNumber) raises error 13.
bool GetOldPoRec(const std::string& key, bool byNumber, const std::string& title,
                 bool showMessage);

// Marks the tag at CurrPoArchTagPos not archived and zeroes the archived copy's number.
void ResetArchivedPo();

// Re-opens the order the last GetOldPoRec (by number) read, with status `status`: out of
// the archive, a new index entry and a new work file.
void ReopenPO(const std::string& status);

} // namespace PurchaseOrders
