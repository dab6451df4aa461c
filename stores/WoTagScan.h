// stores/WoTagScan.h -- the history's backward scan over a tag file (ZROPENWO.DAT or
// ZRINCTAG.DAT): records read from the end towards the first in blocks, and only the keys
// a search compares looked at; a record is decoded whole only when it matched.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "stores/WoRecords.h"

namespace WorkOrders {

class TagBackReader {
public:
    // fileNumber: a tag file open for byte reading; recordLength: 302 or 290.
    TagBackReader(int fileNumber, size_t recordLength) : fileNumber_(fileNumber), recLen_(recordLength) {}
    // The record at byte offset `offset`; false when it cannot be read whole (offset
    // negative, or at or past the end). The view lasts until the next Read.
    bool Read(int64_t offset, std::string_view& record);

private:
    int fileNumber_;
    size_t recLen_;
    std::string block_;
    int64_t blockStart_ = -1;
};

// The keys of a tag record (either layout), each up to its first NUL and trimmed.
struct TagKeys {
    int32_t WorkorderNumber = 0;
    std::string_view CustomerName, VIN, License;
};
TagKeys ReadTagKeys(std::string_view record);
// The archive offset of an archive tag record.
int32_t ReadTagArchiveOffset(std::string_view record);

} // namespace WorkOrders
