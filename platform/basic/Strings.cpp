/*
 * Builds Visual Basic's string functions on string_view and byte offsets. Public positions are
 * 1-based and become 0-based offsets after they are checked, and a found offset gets 1 added on
 * the way out, which leaves 0 free to mean not found. Lengths pass through Count, which turns away
 * negative ones before they become unsigned. Case folding works on single bytes, and the text
 * searches share it with UCase. Results are new strings, so they do not depend on the life of the
 * argument.
 */
#include "platform/basic/Strings.h"

#include "platform/basic/Errors.h"

namespace basic {

namespace {

// Must be passed before a length becomes size_t: -1 would turn into the largest size, which substr
// would take as everything up to the end.
size_t Count(long n) {
    if (n < 0) Raise(ErrInvalidCall);
    return static_cast<size_t>(n);
}

// Compares only as many bytes as `a` has, so `b` must be at least that long, and a shorter `a`
// would match as a prefix. MatchAt's callers rule that out by keeping the whole window inside the
// text.
bool SameText(std::string_view a, std::string_view b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (UCaseChar(a[i]) != UCaseChar(b[i])) return false;
    return true;
}

// Needs pos + find.size() within s.
bool MatchAt(std::string_view s, size_t pos, std::string_view find, Compare compare) {
    std::string_view part = s.substr(pos, find.size());
    return compare == Compare::Binary ? part == find : SameText(part, find);
}

} // namespace

std::string Left(std::string_view s, long n) { return std::string(s.substr(0, Count(n))); }

std::string Right(std::string_view s, long n) {
    size_t len = Count(n);
    // The test comes first because s.size() - len would wrap around for a longer len.
    return len >= s.size() ? std::string(s) : std::string(s.substr(s.size() - len));
}

std::string Mid(std::string_view s, long start) {
    if (start < 1) Raise(ErrInvalidCall);
    size_t from = static_cast<size_t>(start - 1);
    // substr throws when its offset lies past the end, so such a start is answered here.
    return from >= s.size() ? std::string() : std::string(s.substr(from));
}

std::string Mid(std::string_view s, long start, long length) {
    if (start < 1) Raise(ErrInvalidCall);
    size_t len = Count(length);
    size_t from = static_cast<size_t>(start - 1);
    return from >= s.size() ? std::string() : std::string(s.substr(from, len));
}

long InStr(std::string_view s, std::string_view find, Compare compare) {
    return InStr(1, s, find, compare);
}

long InStr(long start, std::string_view s, std::string_view find, Compare compare) {
    if (start < 1) Raise(ErrInvalidCall);
    size_t from = static_cast<size_t>(start - 1);
    // One past the last byte is still a valid start: in "abc" an empty `find` from 4 gives 4, from
    // 5 gives 0. An empty `s` is settled before an empty `find`, so "" in "" gives 0.
    if (s.empty() || from > s.size()) return 0;
    if (find.empty()) return start;
    // Written as a sum because s.size() - find.size() would wrap when `find` is the longer.
    for (size_t pos = from; pos + find.size() <= s.size(); ++pos)
        if (MatchAt(s, pos, find, compare)) return static_cast<long>(pos + 1);
    return 0;
}

long InStrRev(std::string_view s, std::string_view find, long start, Compare compare) {
    if (start == 0 || start < -1) Raise(ErrInvalidCall);
    size_t end = start == -1 ? s.size() : static_cast<size_t>(start);
    if (s.empty() || end > s.size()) return 0;
    if (find.empty()) return static_cast<long>(end);
    // `stop` is the offset just past the window. `find` is not empty here, so the loop ends before
    // `stop` could fall below 0. For "abc" in "abcabc" from 5, the windows end at 5, 4 and 3, and
    // the last one matches at position 1.
    for (size_t stop = end; stop >= find.size(); --stop) {
        size_t pos = stop - find.size();
        if (MatchAt(s, pos, find, compare)) return static_cast<long>(pos + 1);
    }
    return 0;
}

std::string LTrim(std::string_view s) {
    size_t from = s.find_first_not_of(' ');
    return from == std::string_view::npos ? std::string() : std::string(s.substr(from));
}

std::string RTrim(std::string_view s) {
    size_t last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string Trim(std::string_view s) {
    const size_t from = s.find_first_not_of(' ');
    if (from == std::string_view::npos) return {};
    return std::string(s.substr(from, s.find_last_not_of(' ') - from + 1));
}

char UCaseChar(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would miss the ranges below.
    unsigned char b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
    // These pairs do not lie 0x20 apart, so each is named.
    switch (b) {
    case 0x9A: return static_cast<char>(0x8A);   // š
    case 0x9C: return static_cast<char>(0x8C);   // œ
    case 0x9E: return static_cast<char>(0x8E);   // ž
    case 0xFF: return static_cast<char>(0x9F);   // ÿ
    default: return c;
    }
}

char LCaseChar(char c) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 0x20);
    // The range stops before 0xDF (ß), and 0xD7 is left out since adding 0x20 would turn × into ÷.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
    switch (b) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return c;
    }
}

std::string UCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = UCaseChar(c);
    return out;
}

std::string LCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = LCaseChar(c);
    return out;
}

std::string Space(long n) { return std::string(Count(n), ' '); }

std::string String(long n, char c) { return std::string(Count(n), c); }

std::string String(long n, std::string_view s) {
    // Checked before s[0] is read.
    if (s.empty()) Raise(ErrInvalidCall);
    return String(n, s[0]);
}

std::string LSet(std::string_view s, long width) {
    std::string field(s.substr(0, Count(width)));
    // The text is already cut to the width, so this can only add blanks.
    field.resize(Count(width), ' ');
    return field;
}

std::string RSet(std::string_view s, long width) {
    size_t n = Count(width);
    // Also keeps n - s.size() below from wrapping.
    if (s.size() >= n) return std::string(s.substr(0, n));
    return std::string(n - s.size(), ' ').append(s);
}

} // namespace basic
