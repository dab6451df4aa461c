// purchasing/PrintPO.h -- the printed purchase order: page top, company head, the boxed
// head with the vendor and the order's data, the parts, sublet, credit and note sections
// and the totals box, with a new page (and its heads) after 45 counted body lines, or earlier
// where the paper's printable area ends first.
//
// Positions are character cells of 1/12 by 1/6 inch. The editor's print command asks its
// question and then calls PrintPoDocument, which runs the steps below in their order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace purchasing {

// Body lines counted on the current page; the heads are not counted.
extern int16_t PoPrintLines;
inline constexpr int16_t PoPageLines = 45;

void PrintPoPageTop();
void PrintPoCompanyHead();
void PrintPoHead();
void PrintPoParts();
void PrintPoSublets();
void PrintPoCredits();
void PrintPoNotes();
void PrintPoTotals();
// Counts `lines` just printed; true when that started a new page with its heads.
bool PrintPoPage(int16_t lines);

// The whole printout of CurrPo on the current printer, ended as one document.
void PrintPoPages();
// The same on the Invoice printer, and back to the default printer afterwards.
void PrintPoDocument();

// The lines of a sublet or credit description: cut at each Tab, trimmed, at most four.
std::vector<std::string> PoDescriptionLines(const std::string& description);

// The eight-character word of a payment-method code; "0" for a code without one.
std::string PoPayMethodName(int code);

} // namespace purchasing
