// workorders/printing/WoPrintParts.h -- the Parts section of a printed work order.
#pragma once

namespace workorders {

// Standard direct printout: number 21, description 42, quantity 4, price 10, list 8 (blank
// unless SysRec show_list is "Y"), extension 9; the heading again after a page break.
void PrintWoParts();
// Side-by-side: the left column, 72 characters a line, starting with the heading.
void PrintWoPartsSideBySide();
// Report road: the rows of the section in WoReportRs.
void AddWoPartRows();

} // namespace workorders
