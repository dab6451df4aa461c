// platform/ui/PackedRows.cpp -- rows of texts packed one after another.
#include "platform/ui/PackedRows.h"

#include <cstring>

#include "platform/basic/Errors.h"

namespace ui {

namespace {
// Add checks this when it opens a block. A row that ends by 2^31 also has its block end there
// after rounding up, because 2^31 is a multiple of the slot size.
constexpr uint64_t PlaceLimit = uint64_t{1} << 31;

// Must count exactly the bytes PutLength writes: Add reserves the row by this sum before it
// writes.
size_t LengthBytes(size_t n) {
    size_t k = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++k;
    }
    return k;
}
// Seven bits a byte, lowest first, the high bit set while more follow: 300 is written as 0xAC
// 0x02.
char* PutLength(char* out, size_t n) {
    while (n >= 0x80) {
        *out++ = static_cast<char>(0x80 | (n & 0x7F));
        n >>= 7;
    }
    *out++ = static_cast<char>(n);
    return out;
}
const char* GetLength(const char* in, size_t& n) {
    n = 0;
    for (unsigned shift = 0;; shift += 7) {
        const auto b = static_cast<unsigned char>(*in++);
        n |= static_cast<size_t>(b & 0x7F) << shift;
        if (b < 0x80) return in;
    }
}
} // namespace

uint32_t PackedRows::Add(std::span<const std::string_view> cells) {
    size_t size = LengthBytes(cells.size());
    for (std::string_view c : cells) size += LengthBytes(c.size()) + c.size();
    // A row is not split between blocks; what is left of the current one stays unused. At first
    // both are 0, so the first row opens a block.
    if (next_ + size > end_) {
        const uint64_t slots = (size + SlotSize - 1) / SlotSize;
        const uint64_t start = slots_.size() * SlotSize;
        if (start + size > PlaceLimit) basic::Raise(7, "Out of memory");
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(slots * SlotSize));
        for (uint64_t k = 0; k < slots; ++k) slots_.push_back(blocks_.back().get() + k * SlotSize);
        next_ = start;
        end_ = start + slots * SlotSize;
    }
    const auto at = static_cast<uint32_t>(next_);
    char* out = PutLength(slots_[at >> SlotBits] + (at & (SlotSize - 1)), cells.size());
    for (std::string_view c : cells) {
        out = PutLength(out, c.size());
        // An empty view may hold a null pointer, which memcpy must not get even for no bytes.
        if (!c.empty()) std::memcpy(out, c.data(), c.size());
        out += c.size();
    }
    next_ += size;
    return at;
}

size_t PackedRows::CellCount(uint32_t at) const {
    size_t n = 0;
    GetLength(At(at), n);
    return n;
}

std::string_view PackedRows::Cell(uint32_t at, size_t col) const {
    size_t count = 0, len = 0;
    const char* p = GetLength(At(at), count);
    if (col >= count) return {};
    for (size_t k = 0;; ++k) {
        p = GetLength(p, len);
        if (k == col) return {p, len};
        p += len;
    }
}

// Places start again from 0, so places and views handed out earlier must be dropped.
void PackedRows::Clear() {
    blocks_.clear();
    slots_.clear();
    next_ = end_ = 0;
}

} // namespace ui
