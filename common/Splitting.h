// common/Splitting.h -- splitting: a settings line at its "=", a text at its first delimiter.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Splits "key=value" at the first "="; both parts untrimmed. A line without "=" raises
// run-time error 5; in the scheduler it is all key and the value is empty.
void SplitKeyValue(std::string_view line, std::string& key, std::string& value);
// The same as views into `line`.
void SplitKeyValue(std::string_view line, std::string_view& key, std::string_view& value);

// Splits at the first `delimiter` (one character); without one, first = line and
// second = default.
void SplitPair(std::string_view line, std::string& first, std::string& second,
               std::string_view delimiter, std::string_view defaultValue);

} // namespace common
