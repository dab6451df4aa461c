// inventory/HistoryLists.cpp -- the part history lists' shared pieces.
#include "inventory/HistoryLists.h"

#include <cmath>

#include "common/DayNumbers.h"
#include "common/PrintUtil.h"
#include "customers/ReportWindow.h"
#include "inventory/InvReports.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/PoArchive.h"
#include "stores/PurchaseOrders.h"

namespace inventory {

// Turns a part's history rows into screen text, sorted columns and printed pages, and opens the
// purchase order a row names. HistoryDateText makes dates in a form that sorts correctly as plain
// text, and PrintHistoryRows turns them round only for paper. While printing, the caller's line
// and page counters are passed by reference, so they carry on from page to page. ViewPurchaseOrder
// borrows the shared current purchase order for its search and reaches the order window through
// this link.
HistoryListLink HistoryLists;

std::string HistoryDateText(int32_t day) {
    if (day <= 0) return "Unknown";
    return basic::Format(common::DateFromFile(day), "yyyy/mm/dd");
}

std::string PrintedHistoryDate(const std::string& cell) {
    // Length and both slashes are tested, so "Unknown" passes through; "2024/05/15" splits into
    // "05/15" and "2024" and becomes "05/15/2024".
    if (cell.size() != 10 || cell[4] != '/' || cell[7] != '/') return cell;
    return cell.substr(5, 5) + "/" + cell.substr(0, 4);
}


std::string HistoryLine(const std::vector<HistoryField>& fields, const std::vector<std::string>& cells) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        // Missing cells count as empty, so a short row still fills its fields.
        const std::string& cell = i < cells.size() ? cells[i] : std::string();
        if (i > 0) line += "  ";
        switch (fields[i].Is) {
        case HistoryField::Text: line += LeftField(cell, fields[i].Width); break;
        case HistoryField::Number:
            // The widths are compared before subtracting because both are unsigned: "1234567" in a
            // field of 6 would otherwise ask for a huge run of blanks.
            line += cell + std::string(cell.size() < static_cast<size_t>(fields[i].Width)
                                           ? static_cast<size_t>(fields[i].Width) - cell.size()
                                           : 0,
                                       ' ');
            break;
        case HistoryField::Figure: line += RightField(cell, fields[i].Width); break;
        }
    }
    return line;
}

std::vector<std::string> RowCells(ui::ListItem& item, int columns) {
    std::vector<std::string> cells{item.Text};
    for (int c = 1; c < columns; ++c) cells.push_back(item.SubItem(c));
    return cells;
}

void PrintHistoryHeader(bool newPage, const std::string& title, int16_t& pageNo, const std::string& number,
                        const std::string& desc, const std::string& headings) {
    print::Printer& p = print::CurrentPrinter();
    customers::PrintTitleLines(newPage, title, pageNo, [&p] {
        p.FontSize = 10;
        p.FontBold = true;
    });
    common::PrintText("Part:  " + basic::Trim(number) + "  " + basic::Trim(desc), false);
    common::PrintText(" ", false);
    p.FontUnderline = true;
    common::PrintText(headings, false);
    p.FontUnderline = false;
    p.CurrentX = 0;
}

void PrintHistoryRows(ui::ListView& list, const std::vector<HistoryField>& fields, int16_t& lineNo,
                      const std::function<void(bool newPage)>& header) {
    for (int i = 1; i <= list.ItemCount(); ++i) {
        // Tested before a row is printed, so a list of exactly 56 rows does not start an empty
        // second page.
        if (common::PageFull(lineNo, 55)) header(true);
        std::vector<std::string> cells = RowCells(list.Items(i), static_cast<int>(fields.size()));
        // Only this copy changes; the list keeps the year first, which its text sorting needs.
        cells[0] = PrintedHistoryDate(cells[0]);
        common::PrintText(HistoryLine(fields, cells), false);
        ++lineNo;
    }
}

void SortHistoryList(ui::ListView& list, const ui::ColumnHeader& clicked, const std::vector<std::string>& headings) {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    int column = 0;
    for (size_t i = 0; i < headings.size(); ++i)
        if (clicked.Text == headings[i]) column = static_cast<int>(i);
    // With the year first, descending text order is newest first, and "Unknown" leads because
    // letters rank above digits. A second click on the same heading does not reverse the order.
    list.SetSortOrder(column == 0 ? ui::lvwDescending : ui::lvwAscending);
    list.SetSortKey(column);
    list.SetSorted(true);
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void SetUpHistoryList(ui::ListView& list, const std::vector<std::string>& headings) {
    list.View = 3;
    list.FullRowSelect = true;
    list.HideSelection = false;
    list.Font.Name = "Courier New";
    list.Font.Size = 8.25;
    list.ClearItems();
    list.ClearColumns();
    for (const std::string& h : headings) list.AddColumn(h);
    list.SetSortKey(0);
    list.SetSortOrder(ui::lvwDescending);
    list.SetSorted(true);
}

void SizeHistoryColumns(ui::ListView& list, const std::vector<int>& shares, int of) {
    // A list narrower than 300 gets zero widths, not negative ones. A width of 9300 leaves 9000,
    // so a share of 10 in 90 becomes 1000; fractions are dropped.
    const double usable = std::max(0.0, std::round(list.Width - 300.0));
    for (int c = 1; c <= list.ColumnCount() && c <= static_cast<int>(shares.size()); ++c)
        list.Columns(c).Width = static_cast<int>(usable * shares[static_cast<size_t>(c - 1)] / of);
}

void ViewPurchaseOrder(const std::string& poText) {
    using namespace PurchaseOrders;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    // The lookups load into these shared records, so all four are copied first and put back
    // whether the order is found, missing or fails with a RuntimeError.
    const PurchaseOrderRec keptPo = CurrPo;
    const PoTagRec keptTag = CurrPoTag;
    const int32_t keptRecNo = CurrPoTagRecNo, keptArchPos = CurrPoArchTagPos;
    bool found = false;
    try {
        found = GetOldPoRec(poText, true, "GetOldPoRec()", false);
        // Val reads the number out of the padded text, so "000043" looks up order 43.
        if (!found) found = GetNewPoRec(static_cast<int32_t>(basic::Val(poText)), "GetNewPoRec()", false);
    } catch (const basic::RuntimeError& e) {
        ui::Screen.SetMousePointer(ui::vbDefault);
        ui::MsgBox("Purchase order #" + basic::Trim(poText) + " could not be read.\r\r" + e.what(),
                   ui::vbExclamation | ui::vbOKOnly, "GetOldPoRec()");
        found = false;
    }
    if (found) {
        ui::Screen.SetMousePointer(ui::vbDefault);
        // The window must be finished with CurrPo when this call returns, because the earlier
        // order is put back straight afterwards.
        if (HistoryLists.ShowPurchaseOrderReadOnly) HistoryLists.ShowPurchaseOrderReadOnly();
        else ui::MsgBox("This function is not available yet.", ui::vbInformation, "Receiving List");
    }
    CurrPo = keptPo;
    CurrPoTag = keptTag;
    CurrPoTagRecNo = keptRecNo;
    CurrPoArchTagPos = keptArchPos;
    ui::Screen.SetMousePointer(ui::vbDefault);
}

} // namespace inventory
