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

// The work orders' disclaimer; the scheduler's estimates have one of their own.
inline constexpr const char* WoDisclaimerFile = "disclaim.txt";

// The lines of the data directory's disclaimer file `fileName`, read shared (other
// workstations may print it at the same time). A workstation saving it holds it for a
// moment: the read waits that out (up to about ten seconds), and a save a crash cut off is
// put right first, so the lines are the whole old or the whole new text. Held: it stayed
// held, or could not be read.
enum class DisclaimerFile { Read, Missing, Empty, Held };
DisclaimerFile ReadDisclaimerFile(const std::string& fileName, std::vector<std::string>& lines);
// The same, true when lines were read or the file is empty (a shop without a disclaimer).
bool ReadDisclaimer(const std::string& fileName, std::vector<std::string>& lines);

// The lines as printed: each trimmed, joined by CR LF; empty lines before the first
// filled one vanish, later ones stay.
std::string JoinDisclaimerLines(const std::vector<std::string>& lines);

} // namespace workorders
