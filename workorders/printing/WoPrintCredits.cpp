// workorders/printing/WoPrintCredits.cpp -- credit lines on the three printing roads.
#include "workorders/printing/WoPrintCredits.h"

#include <string>

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "stores/WorkOrders.h"
#include "workorders/printing/WoPrintFrame.h"
#include "workorders/printing/WoReport.h"

namespace workorders {

// The store's records and state, by their own names.
using namespace WorkOrders;

namespace {

// Text1 doubles as the list's key: a done key ends the walk, so nothing after it is printed, while
// a free key drops just that credit.
template <class Visit>
void ForEachCredit(Visit visit) {
    for (const WoCreditLine& credit : CurrWo.Credits) {
        if (IsDoneKey(credit.Text1)) return;
        if (IsFreeKey(credit.Text1)) continue;
        visit(credit);
    }
}

// The amount is widened to 64 bits before the minus, so negating it cannot overflow; a stored 2500
// is formatted from -2500.
std::string CreditAmount(const WoCreditLine& credit) { return CentsText(-int64_t{credit.Amount}); }

void PrintCredits(size_t textWidth) {
    const std::string header = LeftField("____Credits____", textWidth) + RightField("Amount", 10);
    // True while the next row needs the heading above it: at the start, and again after a row that
    // ended its page. With no credits it stays true and nothing is printed.
    bool pending = true;
    auto row = [&](const std::string& text) {
        if (pending) {
            PrintWoLine(header);
            NewWoPage(1);
        }
        PrintWoLine(text);
        // The row is counted after it is printed. When it fills the page, NewWoPage has already
        // started the next one, and the heading is repeated there only if another row follows.
        pending = NewWoPage(1);
    };
    ForEachCredit([&](const WoCreditLine& credit) {
        row(LeftField(credit.Text1, textWidth) + RightField(CreditAmount(credit), 10));
        for (const std::string* text : {&credit.Text2, &credit.Text3, &credit.Text4})
            if (!text->empty()) row(LeftField(*text, textWidth) + std::string(10, ' '));
    });
    // The closing blank line is left out when the last row ended its page, so the new page does
    // not begin with it.
    if (!pending) {
        PrintWoLine(" ");
        NewWoPage(1);
    }
}

} // namespace

void PrintWoCredits() { PrintCredits(84); }
void PrintWoCreditsSideBySide() { PrintCredits(108); }

void AddWoCreditRows() {
    bool header = true;
    ForEachCredit([&](const WoCreditLine& credit) {
        // A credit with a blank first text is left out of the report whole, its other texts and
        // amount included; PrintCredits has no such test.
        if (common::TrimNull(credit.Text1).empty()) return;
        if (header) {
            AddWoReportRow("____Credits____", " ", " ", " ", "Amount");
            header = false;
        }
        AddWoReportRow(credit.Text1, " ", " ", " ", CreditAmount(credit));
        for (const std::string* text : {&credit.Text2, &credit.Text3, &credit.Text4})
            if (!text->empty()) AddWoReportRow(*text);
    });
    if (!header) AddWoReportBlankRow();
}

} // namespace workorders
