// platform/ui/Text.cpp -- Windows-1252 case folding for the list controls.
#include "platform/ui/Text.h"

#include <array>

namespace ui {

// Folds single Windows-1252 bytes to upper or lower case and builds case-blind comparison on top.
// LowerByte fills LowerTable at compile time; LowerChar, CompareNoCase and SortPrefix all read
// that table, so their orders agree, and StartsWithNoCase goes through CompareNoCase. UpperChar
// works its result out directly and serves UpperText. Order is by folded byte value, so accented
// letters come after z.
char UpperChar(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
    switch (u) {
    case 0x9A: return static_cast<char>(0x8A); // s caron
    case 0x9C: return static_cast<char>(0x8C); // oe
    case 0x9E: return static_cast<char>(0x8E); // z caron
    case 0xFF: return static_cast<char>(0x9F); // y diaeresis
    default: return c;
    }
}

namespace {

constexpr unsigned char LowerByte(unsigned char u) {
    if (u >= 'A' && u <= 'Z') return static_cast<unsigned char>(u + 32);
    // Capitals and small letters lie 32 apart here too. 0xD7 and 0xF7, the multiplication and
    // division signs, sit inside the ranges but are no pair of letters.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<unsigned char>(u + 32);
    switch (u) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return u;
    }
}

// Sorting half a million list rows compares bytes tens of millions of times: a table.
constexpr std::array<unsigned char, 256> LowerTable = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = LowerByte(static_cast<unsigned char>(i));
    return t;
}();

} // namespace

char LowerChar(char c) { return static_cast<char>(LowerTable[static_cast<unsigned char>(c)]); }

std::string UpperText(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = UpperChar(c);
    return out;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;   // equal bytes fold alike; most of a sorted column's prefix
        x = LowerTable[x];
        y = LowerTable[y];
        if (x != y) return x < y ? -1 : 1;
    }
    // With the common length equal, the shorter text comes first: "ab" before "ABC".
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

uint64_t SortPrefix(std::string_view s) {
    uint64_t p = 0;
    // The first byte ends up highest, so comparing numbers compares text from the left: "Ab" gives
    // 0x6162000000000000.
    for (size_t k = 0; k < 8; ++k) p = (p << 8) | (k < s.size() ? LowerTable[static_cast<unsigned char>(s[k])] : 0);
    return p;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

} // namespace ui
