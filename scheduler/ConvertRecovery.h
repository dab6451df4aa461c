// scheduler/ConvertRecovery.h -- a conversion of an estimate into a work order that a crash
// may cut short at any of its writes, and how the next station to meet it settles it.
//
// The conversion (WriteConversion) writes in this order, each step whole before the next:
//   1. the order's number, taken from SysRec under its hold;
//   2. its lock file, the work file's name with ".cnv" ("W0000548.cnv"), made and held
//      against every other open until the last step;
//   3. one transaction of XVSched.mdb: the estimate's stored row read again (refused when
//      another station converted, cancelled or moved it) and a Conversions row naming the
//      order it is becoming;
//   4. the work file, the open-index entry, the archive tag;
//   5. per part line its usage entry, forced to disk, then, with the usage file still held,
//      the part's master record naming it and holding the new stock in one write, then its
//      tag record; after the last line the master and tag files forced;
//   6. one transaction: the estimate's comments marked with the order, its Conversions row
//      deleted;
//   7. the lock file deleted.
//
// What is forced to disk, and when, is what a power cut needs (a program killed loses
// nothing it wrote): the work file, index entry and archive tag of step 4 are forced as they
// are written, so no stock is taken for an order the disk does not hold; each line's entry
// is on disk before its head, so a cut line reads as not taken and is taken again; the
// stock is on disk before step 6 deletes the row that would finish it. That is one forced
// write per part line and a few per conversion: its time is mostly theirs.
//
// A crash leaves a Conversions row whose lock file nobody holds (the system drops a dead
// program's locks). Whoever meets such a row -- a second conversion of the estimate, the next
// start of XVSched -- settles it while holding the lock itself:
//   - a work file that reads whole is finished: its index entry and archive tag written
//     where missing, each part line taken from stock unless the part's usage history already
//     holds this order's entry for it (the entry's head and the stock are one write of the
//     part's master record, so an entry on the chain is stock taken; the tag written after it
//     is put right from the master), the estimate marked, and the message names the parts
//     taken now and those taken before;
//   - anything less (no work file, an empty or cut one) is undone: the work file, its side
//     copies and any index entry removed; no stock was taken before the archive tag.
// A lock file that another station holds is a conversion still running there: left alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scheduler {

// The work order the estimate's stored Conversions row names, 0 when there is none.
int32_t ConvertingWoNumber(int32_t estimate);

// The lock file of converting into order `wo`, made and held for the object's life (and
// deleted when it is let go); Held() is false when another station holds it.
class ConversionLock {
public:
    explicit ConversionLock(int32_t wo);
    ~ConversionLock();
    bool Held() const { return fileNumber_ >= 0; }
    // Deletes and lets go of the lock file.
    void Release();
    ConversionLock(const ConversionLock&) = delete;
    ConversionLock& operator=(const ConversionLock&) = delete;

private:
    int fileNumber_ = -1;
};

// What settling a conversion under way did.
enum class Settled {
    Running,    // another station holds its lock: still converting, nothing touched
    Finished,   // the order is whole in the index, its stock taken once, the estimate marked
    Undone,     // no order, no stock moved; the estimate may be converted again
    Failed,     // neither could be done now (Text says why); tried again at the next start
};

struct SettledConversion {
    Settled How = Settled::Running;
    int32_t Estimate = 0;
    int32_t Workorder = 0;
    std::string Text;    // what happened, in plain words, for the operator
};

// Settles the estimate's conversion into order `wo` (its Conversions row), as above. Stock
// problems of a finished conversion are named in Text.
SettledConversion SettleConversion(int32_t estimate, int32_t wo);

// The next start's part: every conversion under way that no station is running is settled
// and told in a message each, and every lock file nobody holds is deleted (one left by a
// crash before its Conversions row was written names nothing: an order number is never
// taken twice). Returns what was settled.
std::vector<SettledConversion> SettleConversionsAtStart();

// The estimate marked converted into `wo` (ConvertedComments of `comments`) and its
// Conversions row deleted, in one transaction; false when the row no longer names `wo`.
bool MarkConverted(int32_t estimate, int32_t wo, const std::string& comments);

// Undo's part for the files: the work file of order `wo` with its side copies, and its
// open-index entry when it has one. Raises when a file cannot be deleted.
void RemoveUnfinishedOrder(int32_t wo);

} // namespace scheduler
