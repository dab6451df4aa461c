// workorders/printing/WoPrint.h -- printing the current work order as a work order or invoice.
//
// PrintWorkorder reads the workstation's print settings on every call and takes one of
// three roads: the report layout (header style 3), or a direct fixed-pitch printout on the
// current printer, standard or side by side as the system record says. The caller selects
// the invoice printer before and resets it after:
//
//     common::SelectInvoicePrinter();
//     workorders::PrintWorkorder();
//     common::ResetInvoicePrinter();
//
// Printing reads CurrWo, SysRec, the checklist and disclaim.txt; it writes no data file
// and never changes CurrWo (only the INI key WOHeaderStyle may be written, by its getter).
#pragma once

#include <cstdint>

namespace workorders {

// The print settings of "Printer Setup" in Quorlix.ini, read at the start of every print.
extern bool PrintFollowupsOnWO;
extern bool SeparateFollowupSection;
extern bool ShowPartNumbersOnWO;
extern int32_t WOHeaderStyle;       // 1 Left, 2 Center, 3 Graphical (any other: Center)

// The balance this print shows: CurrWo.Balance, or 0 when the payments section prints a
// single payment of the whole total. Kept apart so that printing leaves CurrWo alone.
extern int32_t WoPrintBalance;

void PrintWorkorder();

} // namespace workorders
