// workorders/printing/WoPrintFrame.h -- the direct printout of a work order: copies, pages, the
// page budget and the two columns of the side-by-side layout.
//
// Positions are character cells of 1/12 by 1/6 inch (Courier New 10 as the base size).
// A page starts with its page top (blank lines, shop header, customer and vehicle block),
// which is not counted; the sections count their lines through NewWoPage, which starts a
// new page with the page top when the budget is used up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Amounts.h"

namespace workorders {

extern int16_t WoCopies;            // copies of the next direct printout
extern int32_t WoBodyLines;         // body lines a page may hold below its top
extern int16_t WoLineCount;         // body lines counted on the current page
extern bool WoPrePrinted;           // the current page is a pre-printed form
extern std::vector<std::string> WoLeftColumn, WoRightColumn;
extern int32_t WoLeftCount, WoRightCount;

void PrintWoStandard();
void PrintWoSideBySide();
void StartWoPage();
void StartWoPageSideBySide();
// Counts `lines` just printed; True when that started a new page (with its page top).
bool NewWoPage(int16_t lines);
void AddLeftColumnLine(const std::string& text);
void AddRightColumnLine(const std::string& text);
// The two columns side by side, left cut or padded to 72, one line more than the longer.
void PrintColumnLines();

// ---- Fixed-width fields and values, shared by the sections ----------------------------

// basic::LSet and basic::RSet under the names the sections use: left- or right-aligned in
// `width` characters, a longer text keeping only its first characters.
std::string LeftField(std::string_view text, size_t width);
std::string RightField(std::string_view text, size_t width);
// Cents as "0.00": no separators, a leading minus sign when negative.
using common::CentsText;
// A stored day number through DateFromFile, in `pattern` ("mm/dd/yyyy", "mm/dd/yy").
std::string DayNumberText(int32_t dayNumber, std::string_view pattern);
// Puts the left margin of the printer at `column` of the page (line ends return there).
void SetWoLeftMargin(double column);
// A printed line of the direct printout with its line end.
void PrintWoLine(std::string_view text);

} // namespace workorders
