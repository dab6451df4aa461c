// workorders/printing/WoPrintCredits.h -- the Credits section of a printed work order: each
// credit's text lines, the first with the amount taken off (printed negated).
#pragma once

namespace workorders {

void PrintWoCredits();            // text 84, amount 10
void PrintWoCreditsSideBySide();  // text 108, amount 10, over the full landscape width
void AddWoCreditRows();

} // namespace workorders
