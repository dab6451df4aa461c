// tools/InvTagRepair.h -- the inventory tag file rebuilt from the part master file, and the
// tags' master pointers repaired in place: the work of frmBldInvTag and frmBldInvPtrs
// without their windows.
//
// Both take the files' whole records as read; neither reads nor writes a file itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Points every non-blank tag at the first master record whose 21-byte number field is the
// tag's, byte for byte.
PointerRepair RepairTagPointers(std::string_view masters, std::string_view tags);

// The summary the pointer repair shows.
std::string PointerRepairSummary(const PointerRepairCounts& counts);

} // namespace tools
