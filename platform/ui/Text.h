// platform/ui/Text.h -- case rules of Windows-1252 text as the list controls compare it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

char UpperChar(char c);              // Windows-1252 letters to capitals, other bytes unchanged
char LowerChar(char c);
std::string UpperText(std::string_view s);
// Case-insensitive order of list boxes, combo boxes and list-view sorts: <0, 0, >0.
int CompareNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// The first eight bytes of `s` folded as CompareNoCase folds them, as one number (NUL after
// the end): two texts whose numbers differ are in the order of their numbers; equal numbers
// leave it to CompareNoCase. Sorts of many rows compare these first.
uint64_t SortPrefix(std::string_view s);

} // namespace ui
