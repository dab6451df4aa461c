// common/FixedText.h -- fixed-length text: the records' NUL-padded fields read as text.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The characters before the first NUL, trimmed of leading and trailing spaces.
std::string TrimNull(std::string_view text);
// The same, as a view into `text`.
std::string_view TrimNullView(std::string_view text);

// n NUL characters.
std::string NullString(int n);

} // namespace common
