// workorders/editor/WoEditLines.h -- helpers the editor's line sections share: fixed-column text of
// the detail lists, the mechanic's cost of a labor line, the section a list line lies in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {
class ListBox;
}

namespace workorders {

// The text left-aligned in `width` characters: padded with blanks, or cut to its leftmost.
std::string PadRight(std::string_view text, size_t width);
// The text right-aligned in `width` characters; a longer text keeps its leftmost characters.
std::string PadLeft(std::string_view text, size_t width);

// The cost of a labor line to the shop by the employee file (loaded when it is not yet).
int32_t MechanicLaborCost(int32_t hours, int32_t rate, int32_t mechanic);

// The header ("____Labor____", ...) of the section that list line `index` lies in; "" above
// every header.
std::string SectionOfLine(const ui::ListBox& list, int index);

} // namespace workorders
