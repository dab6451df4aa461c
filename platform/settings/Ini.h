// platform/settings/Ini.h -- the private-profile (initialisation file) functions.
//
// The semantics the programs rely on, as Windows gives them:
// - section and key names match without regard to case and with surrounding blanks
//   ignored; the first match in the file wins;
// - a value is the text after the first "=", trimmed, with one pair of enclosing double
//   quotes removed;
// - a missing file, section or key gives the default (its trailing blanks removed); a key
//   that is present with an empty value gives "", not the default;
// - the caller's buffer length cuts the result: a buffer of n characters returns at most
//   n - 1 of them (room for the terminating NUL), so a 2-character buffer reads one.
//
// Writing creates the file and the section, replaces a value in place, keeps every other
// line in order, appends a new key after the last entry of its section and a new section
// at the end of the file; lines are `key=value` without blanks and end in CR LF. Like the
// settings store, a write locks the file, re-reads it and replaces it atomically, so that
// programs sharing one INI file lose nothing.
//
// Text is the files' own bytes (Windows-1252), passed through unchanged.
#pragma once

#include <cstddef>
#include <string>

namespace settings {

// The value of `key` in `section` of `fileName`, cut to bufferSize - 1 characters.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, std::size_t bufferSize,
                                    const std::string& fileName);

// Writes `key`=`value` into `section` of `fileName`. Returns false, leaving the file as
// it was, when it cannot be written or when a name or the value would not stay on its
// own line (it holds CR or LF; the section holds "]"; the key holds "=" or starts with
// "["; either name is blank).
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& fileName);

} // namespace settings
