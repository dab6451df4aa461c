/*
 * Reads and writes fields inside a fixed-length record, checking the whole field against the
 * record's size before touching a byte. The writers overwrite in place, so a record keeps its
 * length.
 */
#include "platform/basic/Bytes.h"

#include "platform/basic/Errors.h"

namespace basic {

void RaiseFieldOutOfRange() { Raise(ErrSubscript); }

void PutU8(std::string& rec, size_t off, uint8_t v) {
    CheckFieldRange(rec.size(), off, 1);
    rec[off] = static_cast<char>(v);
}

void PutI16(std::string& rec, size_t off, int16_t v) {
    CheckFieldRange(rec.size(), off, 2);
    // Made unsigned first, so the shift brings in no sign bits: -2 is stored as FE FF.
    auto u = static_cast<uint16_t>(v);
    rec[off] = static_cast<char>(u & 0xff);
    rec[off + 1] = static_cast<char>(u >> 8);
}

void PutI32(std::string& rec, size_t off, int32_t v) {
    CheckFieldRange(rec.size(), off, 4);
    auto u = static_cast<uint32_t>(v);
    for (size_t i = 0; i < 4; ++i) rec[off + i] = static_cast<char>((u >> (8 * i)) & 0xff);
}

std::string GetRaw(std::string_view rec, size_t off, size_t len) {
    CheckFieldRange(rec.size(), off, len);
    return std::string(rec.substr(off, len));
}

// Cuts at the first NUL before trimming, so blanks just ahead of the NUL go too. An all-blank
// field gives an empty view; any other result is good only while the bytes of rec stay in place.
std::string_view GetTextView(std::string_view rec, size_t off, size_t len) {
    CheckFieldRange(rec.size(), off, len);
    std::string_view s = rec.substr(off, len);
    s = s.substr(0, s.find('\0'));
    size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string GetText(std::string_view rec, size_t off, size_t len) { return std::string(GetTextView(rec, off, len)); }

void PutText(std::string& rec, size_t off, size_t len, std::string_view value, char fill) {
    CheckFieldRange(rec.size(), off, len);
    // A longer value is cut, so it cannot run into the next field.
    size_t n = value.size() < len ? value.size() : len;
    rec.replace(off, n, value.substr(0, n));
    for (size_t i = n; i < len; ++i) rec[off + i] = fill;
}

} // namespace basic
