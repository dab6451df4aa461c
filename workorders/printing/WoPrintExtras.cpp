// workorders/printing/WoPrintExtras.cpp -- sublet and waste lines on the three printing roads.
#include "workorders/printing/WoPrintExtras.h"

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "stores/WorkOrders.h"
#include "workorders/printing/WoPrintFrame.h"
#include "workorders/printing/WoReport.h"

namespace workorders {

// The store's records and state, by their own names.
using namespace WorkOrders;

namespace {

// The direct printouts read the description through a buffer of 256 characters.
constexpr size_t DirectDescLimit = 256;

// Vendor serves as the list's key and is not printed: a done key ends the walk, a free key skips
// one line.
template <class Visit>
void ForEachExtraLine(const std::vector<WoExtraLine>& lines, Visit visit) {
    for (const WoExtraLine& line : lines) {
        if (IsDoneKey(line.Vendor)) return;
        if (IsFreeKey(line.Vendor)) continue;
        visit(line);
    }
}

// The cut comes after trimming but before the split at tabs, so a tab beyond the first 256
// characters starts no further line.
std::vector<std::string> DirectDescLines(const WoExtraLine& line) {
    const std::string text = common::TrimNull(line.Description);
    return ExtraDescLines(std::string_view(text).substr(0, std::min(text.size(), DirectDescLimit)));
}

void PrintExtras(const std::vector<WoExtraLine>& lines, const std::string& title) {
    const std::string header = LeftField(title, 84) + RightField("Amount", 10);
    // Set while a heading is due, at the start and after each page break. Because row prints it, a
    // list without live lines leaves no heading behind.
    bool pending = true;
    auto row = [&](const std::string& text) {
        if (pending) {
            PrintWoLine(header);
            NewWoPage(1);
        }
        PrintWoLine(text);
        pending = NewWoPage(1);
    };
    ForEachExtraLine(lines, [&](const WoExtraLine& line) {
        const std::vector<std::string> desc = DirectDescLines(line);
        // desc[0] exists even for an empty description, so the price is printed in any case.
        // Continuation lines carry ten spaces in the amount column instead, and empty ones are
        // skipped.
        row(LeftField(desc[0], 84) + RightField(CentsText(line.Price), 10));
        for (size_t i = 1; i < desc.size(); ++i)
            if (!desc[i].empty()) row(LeftField(desc[i], 84) + std::string(10, ' '));
    });
    // No blank line is printed if the list had no lines or its last row just ended the page.
    if (!pending) {
        PrintWoLine(" ");
        NewWoPage(1);
    }
}

// Only fills the right column, so there is no page check and the heading appears once;
// PrintColumnLines breaks the pages later and must run after this. The widths fit its layout: 72
// on the left, 5 for the divider, then 64 + 10 here, 151 characters in all.
void AppendExtras(const std::vector<WoExtraLine>& lines, const std::string& title) {
    bool header = true;
    ForEachExtraLine(lines, [&](const WoExtraLine& line) {
        if (header) {
            AddRightColumnLine(LeftField(title, 64) + RightField("Amount", 10));
            header = false;
        }
        const std::vector<std::string> desc = DirectDescLines(line);
        AddRightColumnLine(LeftField(desc[0], 64) + RightField(CentsText(line.Price), 10));
        for (size_t i = 1; i < desc.size(); ++i)
            if (!desc[i].empty()) AddRightColumnLine(LeftField(desc[i], 64) + std::string(10, ' '));
    });
    if (!header) AddRightColumnLine(" ");
}

void AddExtraRows(const std::vector<WoExtraLine>& lines, const std::string& title) {
    bool header = true;
    ForEachExtraLine(lines, [&](const WoExtraLine& line) {
        if (header) {
            AddWoReportRow(title, " ", " ", " ", "Amount");
            header = false;
        }
        // The report takes the whole description, without the 256-character cut of the direct
        // printouts.
        const std::vector<std::string> desc = ExtraDescLines(common::TrimNull(line.Description));
        AddWoReportRow(desc[0], " ", " ", " ", CentsText(line.Price));
        for (size_t i = 1; i < desc.size(); ++i)
            if (!desc[i].empty()) AddWoReportRow(desc[i]);
    });
    if (!header) AddWoReportBlankRow();
}

} // namespace

// For example, "WINDSHIELD", tab, "REPLACE AND RESEAL", two tabs, "CALIBRATE CAMERA" gives four
// pieces with the third empty. The empty piece stays in the result and the callers skip it, so
// three lines are printed.
std::vector<std::string> ExtraDescLines(std::string_view descText) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Stops after the fourth piece; whatever follows a fourth tab is dropped.
    while (lines.size() < 4) {
        const size_t tab = descText.find('\t', start);
        lines.push_back(common::TrimNull(descText.substr(start, tab == std::string_view::npos ? descText.npos : tab - start)));
        if (tab == std::string_view::npos) break;
        // A tab at the very end leaves start equal to the length, which find and substr both
        // accept, and the last piece is then empty.
        start = tab + 1;
    }
    return lines;
}

void PrintWoSublets() { PrintExtras(CurrWo.Sublets, "____Sublets____"); }
void PrintWoWaste() { PrintExtras(CurrWo.Waste, "____Waste____"); }
void PrintWoSubletsSideBySide() { AppendExtras(CurrWo.Sublets, "____Sublets____"); }
void PrintWoWasteSideBySide() { AppendExtras(CurrWo.Waste, "____Waste____"); }
void AddWoSubletRows() { AddExtraRows(CurrWo.Sublets, "____Sublets____"); }
void AddWoWasteRows() { AddExtraRows(CurrWo.Waste, "____Waste/Misc____"); }

} // namespace workorders
