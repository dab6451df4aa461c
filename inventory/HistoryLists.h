// inventory/HistoryLists.h -- what the part editor's usage list and receiving list share: the
// cells of a history row, the fixed-width printed lines, the page heading with the part's
// number and description, the 56-row pages, sorting by a clicked heading, and opening the
// purchase order of a receipt read-only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"

namespace inventory {

// A stored day number as the lists show it: "yyyy/mm/dd" (a number below the first day
// gives today), "Unknown" for 0 or less.
std::string HistoryDateText(int32_t day);
// The list's "yyyy/mm/dd" printed as "mm/dd/yyyy"; any other text ("Unknown") unchanged.
std::string PrintedHistoryDate(const std::string& cell);

// A field of a printed history line. Text is cut to its width; a number (an order number,
// left-aligned) and a figure (right-aligned) are kept whole and widen the line.
struct HistoryField {
    int Width;
    enum Kind { Text, Number, Figure } Is;
};
// The cells in their fields, joined by two blanks.
std::string HistoryLine(const std::vector<HistoryField>& fields, const std::vector<std::string>& cells);

// The cells of a list row from column 0.
std::vector<std::string> RowCells(ui::ListItem& item, int columns);

// A printed page's heading: three blank lines, the company name with `title` at the right,
// today's date with "Page <n>" (pageNo raised), then in bold a blank, "Part:  " with the
// number and description, a blank, and the underlined `headings`.
void PrintHistoryHeader(bool newPage, const std::string& title, int16_t& pageNo, const std::string& number,
                        const std::string& desc, const std::string& headings);

// The rows of the list in the order it shows, each in `fields` with its date printed
// "mm/dd/yyyy": a new page by `header(true)` once 56 rows stand on one (lineNo counts them).
void PrintHistoryRows(ui::ListView& list, const std::vector<HistoryField>& fields, int16_t& lineNo,
                      const std::function<void(bool newPage)>& header);

// The list sorted by the column of the clicked heading's text among `headings` (the first
// when none matches): the first column newest first, every other one ascending, as text.
void SortHistoryList(ui::ListView& list, const ui::ColumnHeader& clicked, const std::vector<std::string>& headings);

// The list's newest-first order at opening, and column widths as shares of its width less
// 300 twips (each share in `of`ths).
void SetUpHistoryList(ui::ListView& list, const std::vector<std::string>& headings);
void SizeHistoryColumns(ui::ListView& list, const std::vector<int>& shares, int of);

// The windows of folders above this one that the history lists open. The program that holds
// them sets the link once, when its main window loads; unset, an order found says the
// function is not available yet.
struct HistoryListLink {
    // The purchase-order window in view mode on CurrPo.
    std::function<void()> ShowPurchaseOrderReadOnly;
};
extern HistoryListLink HistoryLists;
// Order `poText` read-only: looked for in the archive, then among the open orders, with no
// message when it is in neither; the current purchase order is the same afterwards.
void ViewPurchaseOrder(const std::string& poText);

} // namespace inventory
