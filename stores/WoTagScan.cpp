// stores/WoTagScan.cpp -- the backward tag scan of the work-order history.
#include "stores/WoTagScan.h"

#include <algorithm>

#include "platform/files/Files.h"

namespace WorkOrders {

namespace {

// Records per block: a few dozen kilobytes, so a scan that stops at the newest hit has read
// little, and one that runs on reads the file in large steps.
constexpr int64_t BlockRecords = 128;

int32_t I32(std::string_view rec, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(rec[at + static_cast<size_t>(i)]);
    return static_cast<int32_t>(v);
}

std::string_view Text(std::string_view rec, size_t at, size_t len) {
    std::string_view v = rec.substr(at, len);
    v = v.substr(0, v.find('\0'));
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
}

} // namespace

bool TagBackReader::Read(int64_t offset, std::string_view& record) {
    const int64_t len = static_cast<int64_t>(recLen_);
    if (offset < 0) return false;
    const bool inBlock = blockStart_ >= 0 && offset >= blockStart_ &&
                         offset + len <= blockStart_ + static_cast<int64_t>(block_.size());
    if (!inBlock) {
        const int64_t start = std::max<int64_t>(0, offset - (BlockRecords - 1) * len);
        block_.assign(static_cast<size_t>(offset + len - start), '\0');
        blockStart_ = start;
        if (!files::GetAt(fileNumber_, start, block_)) {
            // The file is shorter than the record asked for: read it alone.
            block_.assign(recLen_, '\0');
            blockStart_ = offset;
            if (!files::GetAt(fileNumber_, offset, block_)) {
                blockStart_ = -1;
                return false;
            }
        }
    }
    record = std::string_view(block_).substr(static_cast<size_t>(offset - blockStart_), recLen_);
    return true;
}

TagKeys ReadTagKeys(std::string_view record) {
    TagKeys k;
    k.WorkorderNumber = I32(record, 0);
    k.CustomerName = Text(record, 4, 32);
    k.VIN = Text(record, 40, 21);
    k.License = Text(record, 61, 11);
    return k;
}

int32_t ReadTagArchiveOffset(std::string_view record) { return I32(record, ArchTagOffsetOffset); }

} // namespace WorkOrders
