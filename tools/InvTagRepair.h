// tools/InvTagRepair.h -- the inventory tag file rebuilt from the part master file, and the
// tags' master pointers repaired in place: the work of frmBldInvTag and frmBldInvPtrs
// without their windows.
//
// Both take the files' whole records as read, or read the files the window holds open block by
// block; only RebuildTagFile writes a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stores/InvRecords.h"

namespace tools {

struct TagRebuildCounts {
    int64_t MasterRecords = 0;   // every whole master record read
    int64_t TagRecords = 1;      // the sentinel included
    int64_t Duplicates = 0;
};

// The new ZRINVTAG.DAT: the sentinel ("000-000-000", its Tag the last master of that number),
// then one tag per master record with a number not seen before, in master order, its number
// and description copied as stored. A deleted record gets a tag but never makes a later one
// a duplicate; a blank number gets none.
std::string BuildInvTags(std::string_view masters, TagRebuildCounts& counts);

// The same built piece by piece, for a master file read block by block into one buffer:
// each piece of whole records handed to Add in file order with its byte offset in the
// file, then Finish. The tags' memory is sized once for `masterBytes`; the numbers already
// given a tag are kept as places in the tags, so no piece needs to outlive its Add.
class InvTagBuilder {
public:
    explicit InvTagBuilder(int64_t masterBytes);
    void Add(std::string_view masters, int64_t offset);
    std::string Finish(TagRebuildCounts& counts);

private:
    // False when a tag of `number` stands already; else true, and the number is kept as the
    // tag about to be added unless its record is deleted.
    bool IsFirst(std::string_view number, bool deleted);
    void Grow();

    std::string tags_;
    // Each slot: the number's hash (high half) and its tag's place in tags_ (low half, 0
    // for an empty slot: the sentinel is never kept).
    std::vector<uint64_t> taken_;
    size_t kept_ = 0;
    Inventory::InvTagRec sentinel_;
    TagRebuildCounts counts_;
};

// The rebuild on the files the window holds open (file numbers): the masters read block by
// block, the tags built and the tag file rewritten whole (files::RewriteWhole: a crash leaves
// the old file or the new one). The master bytes read.
int64_t RebuildTagFile(int masterFile, int tagFile, TagRebuildCounts& counts);

// The tag of a master record at `masterOffset`: its number, description, prices, stock and
// stocked flag.
Inventory::InvTagRec TagOfMaster(const Inventory::InvMastRec& master, int64_t masterOffset);

// The summary the rebuild shows.
std::string TagRebuildSummary(const TagRebuildCounts& counts);

struct PointerRepairCounts {
    int64_t Updated = 0;
    int64_t NotNeeded = 0;
    int64_t Deleted = 0;     // blank tags
    int64_t Bad = 0;         // no master record of the number
};

struct PointerRepair {
    PointerRepairCounts Counts;
    // The tags to write back, each at its byte offset, only its Tag field changed.
    std::vector<std::pair<int64_t, std::string>> Changed;
    // The trimmed numbers without master record, in tag order.
    std::vector<std::string> NotFound;
};

// The first master record of each 21-byte number field, byte for byte, built from the
// master file's whole records piece by piece in file order (each with its byte offset), so
// that no piece needs to outlive its Add: the numbers are kept, in memory sized once for
// `masterBytes`. Records nobody saved whole are left out.
class FirstMasters {
public:
    explicit FirstMasters(int64_t masterBytes);
    void Add(std::string_view masters, int64_t offset);
    // The offset of the first master of the number field, or -1.
    int64_t Find(std::string_view numberField) const;

private:
    void Grow();

    // Each kept number field followed by its master's offset, NumberEntryLen bytes apiece.
    std::string entries_;
    // Each slot: the number's hash (high half), its entry's place plus one (low half, 0 for
    // an empty slot); a number is compared only when its hash matches.
    std::vector<uint64_t> slots_;
    size_t kept_ = 0;
};

// Points every non-blank tag of a piece of the tag file (whole records at byte `offset`)
// at its number field's first master, adding to `out`.
void RepairTagPiece(const FirstMasters& first, std::string_view tags, int64_t offset, PointerRepair& out);

// Points every non-blank tag at the first master record whose 21-byte number field is the
// tag's, byte for byte.
PointerRepair RepairTagPointers(std::string_view masters, std::string_view tags);

// The same on the files the window holds open (file numbers), each read block by block into
// one buffer: the masters' first records, then the repair of the tags, each with the bytes
// read. Nothing is written.
FirstMasters ReadFirstMasters(int masterFile, int64_t& bytesRead);
PointerRepair RepairTagFilePointers(const FirstMasters& first, int tagFile, int64_t& bytesRead);

// The summary the pointer repair shows.
std::string PointerRepairSummary(const PointerRepairCounts& counts);

} // namespace tools
