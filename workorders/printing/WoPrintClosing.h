// workorders/printing/WoPrintClosing.h -- the end of every copy of the direct printout: notes,
// closing messages, discount line, then the totals box anchored to the page foot with the
// disclaimer below it (or, on pre-printed forms, one line of amounts).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace workorders {

void PrintWoNotes();
void PrintWoHandMessages();
void PrintWoDiscount();
void PrintWoTotalsBox();
void PrintWoPrePrintedTotals();
// Lines of disclaim.txt; 3 when it is missing, empty or cannot be read.
int16_t CountDisclaimerLines();
void PrintDisclaimer();

// The lines of disclaim.txt, read shared (other workstations may read it at the same
// time); false when it is missing, cannot be read or holds no line.
bool ReadDisclaimer(std::vector<std::string>& lines);

} // namespace workorders
