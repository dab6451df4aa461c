// platform/basic/Strings.h -- Visual Basic's string functions on Windows-1252 bytes.
//
// Positions are 1-based as in Visual Basic; a position or length that Visual Basic rejects
// raises run-time error 5 "Invalid procedure call or argument". Only the blank (0x20)
// counts as white space for the trims, as in Visual Basic.
#pragma once

#include <string>
#include <string_view>

namespace basic {

// How InStr and InStrRev compare: byte for byte, or without regard to letter case
// (Windows-1252 letters included).
enum class Compare { Binary, Text };

// '0' to '9', whatever the locale says.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first `n` bytes (all of them when n exceeds the length). n < 0 raises error 5.
std::string Left(std::string_view s, long n);
// The last `n` bytes. n < 0 raises error 5.
std::string Right(std::string_view s, long n);
// From position `start` to the end; start < 1 raises error 5, a start past the end gives "".
std::string Mid(std::string_view s, long start);
// At most `length` bytes from position `start`; start < 1 or length < 0 raises error 5.
std::string Mid(std::string_view s, long start, long length);

// The position of the first `find` in `s` at or after `start`, 0 when there is none.
// An empty `s` gives 0; an empty `find` gives `start` (0 when start is past Len(s) + 1).
// start < 1 raises error 5.
long InStr(std::string_view s, std::string_view find, Compare compare = Compare::Binary);
long InStr(long start, std::string_view s, std::string_view find,
           Compare compare = Compare::Binary);

// The position of the last `find` in `s` that ends at or before `start` (-1: the end).
// An empty `find` gives `start`; start is -1 or >= 1, else error 5; 0 when not found.
long InStrRev(std::string_view s, std::string_view find, long start = -1,
              Compare compare = Compare::Binary);

std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string Trim(std::string_view s);

// Letter case in Windows-1252: a-z, the accented letters 0xE0-0xFE (not 0xF7), and
// the pairs Š/š, Œ/œ, Ž/ž, Ÿ/ÿ. ß and µ have no capital and stay.
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
char UCaseChar(char c);
char LCaseChar(char c);

// `n` blanks; n < 0 raises error 5.
std::string Space(long n);
// `n` copies of `c`, or of the first byte of `s` (an empty `s` raises error 5).
std::string String(long n, char c);
std::string String(long n, std::string_view s);

// A text fitted into a field of `width` bytes, as Visual Basic's LSet and RSet fit it into
// a fixed-length string: blanks after (LSet) or before (RSet) a shorter text; a longer one
// keeps its leftmost characters either way. width < 0 raises error 5.
std::string LSet(std::string_view s, long width);
std::string RSet(std::string_view s, long width);

} // namespace basic
