// platform/ui/PackedRows.h -- rows of texts packed one after another, for lists of many rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace ui {

// Each row is its cells' bytes with a length before each: a row costs little more than its
// texts. Rows are written once and never move, so a row's texts stay valid until Clear;
// adding never copies what is held.
class PackedRows {
public:
    // The place of the new row, below 2^31; error 7 when the places are used up.
    uint32_t Add(std::span<const std::string_view> cells);
    size_t CellCount(uint32_t at) const;
    std::string_view Cell(uint32_t at, size_t col) const;   // "" past the row's last cell
    void Clear();

private:
    static constexpr unsigned SlotBits = 16;
    static constexpr size_t SlotSize = size_t{1} << SlotBits;
    const char* At(uint32_t at) const { return slots_[at >> SlotBits] + (at & (SlotSize - 1)); }
    std::vector<std::unique_ptr<char[]>> blocks_;
    // Where each slot's bytes start; a row longer than a slot takes a block over several.
    std::vector<char*> slots_;
    uint64_t next_ = 0, end_ = 0;   // the next row's place, the end of the current block
};

} // namespace ui
