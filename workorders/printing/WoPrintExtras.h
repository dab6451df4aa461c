// workorders/printing/WoPrintExtras.h -- the Sublets and Waste/Misc sections of a printed work
// order: each line's description lines, the first with its price.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace workorders {

// The description lines of a sublet or waste line: the pieces between tabs, at most four,
// each trimmed; always at least the first (possibly empty).
std::vector<std::string> ExtraDescLines(std::string_view descText);

void PrintWoSublets();
void PrintWoWaste();
// Append to the right column below the labor lines.
void PrintWoSubletsSideBySide();
void PrintWoWasteSideBySide();
void AddWoSubletRows();
void AddWoWasteRows();

} // namespace workorders
