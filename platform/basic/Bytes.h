// platform/basic/Bytes.h -- little-endian fields of fixed-length records.
//
// Records are std::string buffers holding the file's own bytes. Every codec reads and
// writes its fields through these helpers at the offsets of its layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace basic {

uint8_t GetU8(std::string_view rec, size_t off);
int16_t GetI16(std::string_view rec, size_t off);
int32_t GetI32(std::string_view rec, size_t off);
void PutU8(std::string& rec, size_t off, uint8_t v);
void PutI16(std::string& rec, size_t off, int16_t v);
void PutI32(std::string& rec, size_t off, int32_t v);

// The raw bytes of a text field of `len` bytes.
std::string GetRaw(std::string_view rec, size_t off, size_t len);

// A text field read the one way every reader reads: up to the first NUL, trimmed of
// blanks on both sides (so both NUL- and blank-filled fields read alike).
std::string GetText(std::string_view rec, size_t off, size_t len);

// Writes `value` cut to `len` bytes, then fills the rest with `fill` (NUL by default).
void PutText(std::string& rec, size_t off, size_t len, std::string_view value, char fill = '\0');

} // namespace basic
