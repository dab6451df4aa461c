// workorders/printing/WoPrintParts.cpp -- part lines on the three printing roads.
#include "workorders/printing/WoPrintParts.h"

#include <string>

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "stores/WorkOrders.h"
#include "workorders/printing/WoPrint.h"
#include "workorders/printing/WoPrintFrame.h"
#include "workorders/printing/WoReport.h"

namespace workorders {

// The store's records and state, by their own names.
using namespace WorkOrders;

namespace {

// Lays out the part lines of CurrWo for each printing road. A PartColumns value holds the widths
// of one direct layout, and HeaderLine and PartLine both build from it, so heading and rows stay
// aligned. ForEachPartLine chooses the lines for each road, and Extension computes their amounts.
// The standard road goes through NewWoPage line by line, while the other two only collect rows.
struct PartColumns {
    size_t Number, Description, Quantity, Price, List, Extension;
};
// The widths add up to 94 characters, the same as a standard labor row.
constexpr PartColumns Standard{21, 42, 4, 10, 8, 9};
// These add up to 72, the width to which PrintColumnLines cuts the left column; a wider set would
// lose the end of the extension.
constexpr PartColumns SideBySide{21, 24, 3, 8, 8, 8};

bool ShowList() { return common::SysRec.show_list == 'Y'; }

// The lines that print, up to the "done" marker, without the deleted ("free") ones.
template <class Visit>
void ForEachPartLine(Visit visit) {
    for (const WoPartLine& line : CurrWo.Parts) {
        if (IsDoneKey(line.StockNumber)) return;
        if (IsFreeKey(line.StockNumber)) continue;
        visit(line);
    }
}

// The quantity is widened before multiplying, because 12345 pieces at 1000000000 cents give
// 12345000000000, far beyond 32 bits.
std::string Extension(const WoPartLine& line) {
    return CentsText(int64_t{line.Quantity} * line.Price);
}

std::string HeaderLine(const PartColumns& c) {
    return LeftField("____Parts____", c.Number) + LeftField("Description", c.Description) +
           RightField("Qty", c.Quantity) + RightField("Price", c.Price) +
           RightField(ShowList() ? "List" : "", c.List) + RightField("Ext.", c.Extension);
}

std::string PartLine(const WoPartLine& line, const PartColumns& c) {
    return LeftField(common::TrimNull(line.StockNumber), c.Number) +
           LeftField(common::TrimNull(line.Description), c.Description) +
           RightField(std::to_string(line.Quantity), c.Quantity) + RightField(CentsText(line.Price), c.Price) +
           RightField(ShowList() ? CentsText(line.List) : "", c.List) + RightField(Extension(line), c.Extension);
}

} // namespace

void PrintWoParts() {
    bool header = true;
    ForEachPartLine([&](const WoPartLine& line) {
        if (header) {
            PrintWoLine(HeaderLine(Standard));
            NewWoPage(1);
        }
        PrintWoLine(PartLine(line, Standard));
        // A new page only marks the heading as due; it prints when another part follows.
        header = NewWoPage(1);
    });
    // No blank line when no part was printed or the last one just filled its page.
    if (!header) {
        PrintWoLine(" ");
        NewWoPage(1);
    }
}

void PrintWoPartsSideBySide() {
    // Resetting the count restarts the left column, so this must run before anything else is added
    // to it. The heading goes in even when no part follows.
    WoLeftCount = 0;
    AddLeftColumnLine(HeaderLine(SideBySide));
    ForEachPartLine([](const WoPartLine& line) { AddLeftColumnLine(PartLine(line, SideBySide)); });
}

void AddWoPartRows() {
    bool header = true;
    ForEachPartLine([&](const WoPartLine& line) {
        const std::string number = common::TrimNull(line.StockNumber);
        // A part without a stock number gets no report row, even if it has a description; the
        // direct roads print it.
        if (number.empty()) return;
        if (header) {
            AddWoReportRow("____Parts____", "Qty", "Price", ShowList() ? "List" : " ", "Ext.");
            header = false;
        }
        const std::string desc = common::TrimNull(line.Description);
        // The number is cut or padded to 21 characters so that descriptions start at the same
        // position in the shared field.
        const std::string num = ShowPartNumbersOnWO ? LeftField(number, 21) + " " + desc : desc;
        AddWoReportRow(num, std::to_string(line.Quantity), CentsText(line.Price),
                       ShowList() ? CentsText(line.List) : " ", Extension(line));
    });
    if (!header) AddWoReportBlankRow();
}

} // namespace workorders
