// platform/basic/Bytes.h -- little-endian fields of fixed-length records.
//
// Records are std::string buffers holding the file's own bytes. Every codec reads and
// writes its fields through these helpers at the offsets of its layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace basic {

// Raises ErrSubscript: a field past the record's end.
[[noreturn]] void RaiseFieldOutOfRange();

// The getters are inline: the tag loads decode every record of a file through them.
inline void CheckFieldRange(size_t size, size_t off, size_t len) {
    if (off > size || len > size - off) [[unlikely]]
        RaiseFieldOutOfRange();
}

inline uint8_t GetU8(std::string_view rec, size_t off) {
    CheckFieldRange(rec.size(), off, 1);
    return static_cast<uint8_t>(rec[off]);
}

inline int16_t GetI16(std::string_view rec, size_t off) {
    CheckFieldRange(rec.size(), off, 2);
    auto b = [&](size_t i) { return static_cast<uint16_t>(static_cast<uint8_t>(rec[off + i])); };
    return static_cast<int16_t>(b(0) | (b(1) << 8));
}

inline int32_t GetI32(std::string_view rec, size_t off) {
    CheckFieldRange(rec.size(), off, 4);
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(rec[off + i])); };
    return static_cast<int32_t>(b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24));
}

void PutU8(std::string& rec, size_t off, uint8_t v);
void PutI16(std::string& rec, size_t off, int16_t v);
void PutI32(std::string& rec, size_t off, int32_t v);

// The raw bytes of a text field of `len` bytes.
std::string GetRaw(std::string_view rec, size_t off, size_t len);

// A text field read the one way every reader reads: up to the first NUL, trimmed of
// blanks on both sides (so both NUL- and blank-filled fields read alike).
std::string GetText(std::string_view rec, size_t off, size_t len);
// The same text as a view into `rec`, for a reader that keeps a string of its own.
std::string_view GetTextView(std::string_view rec, size_t off, size_t len);

// Writes `value` cut to `len` bytes, then fills the rest with `fill` (NUL by default).
void PutText(std::string& rec, size_t off, size_t len, std::string_view value, char fill = '\0');

} // namespace basic
