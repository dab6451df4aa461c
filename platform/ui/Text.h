// platform/ui/Text.h -- case rules of Windows-1252 text as the list controls compare it.
#pragma once

#include <string>
#include <string_view>

namespace ui {

char UpperChar(char c);              // Windows-1252 letters to capitals, other bytes unchanged
char LowerChar(char c);
std::string UpperText(std::string_view s);
// Case-insensitive order of list boxes, combo boxes and list-view sorts: <0, 0, >0.
int CompareNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

} // namespace ui
