// workorders/printing/WoPrintLabor.cpp -- labor lines on the three printing roads.
#include "workorders/printing/WoPrintLabor.h"

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "platform/basic/Format.h"
#include "stores/WorkOrders.h"
#include "workorders/printing/WoPrint.h"
#include "workorders/printing/WoPrintFrame.h"
#include "workorders/printing/WoReport.h"

namespace workorders {

// The store's records and state, by their own names.
using namespace WorkOrders;

namespace {

// Turns the labor lines of CurrWo into rows on each road: printed at once, collected in the right
// column, or added to the report. ForEachLaborLine picks the lines for each of them, so the roads
// agree on where the list ends, and WoFollowupNote gives them the same note text. Only the
// standard road counts its lines through NewWoPage and can repeat its heading. show_hours in
// SysRec is read at print time and decides whether hours and rates appear.
const std::string Indent(7, ' ');

bool ShowHours() { return common::SysRec.show_hours == 'Y'; }

// The first description carries the marker: a "done" key ends the list even if later slots hold
// text, a "free" key skips just that line.
template <class Visit>
void ForEachLaborLine(Visit visit) {
    for (const WoLaborLine& line : CurrWo.Labor) {
        if (IsDoneKey(line.Text[0])) return;
        if (IsFreeKey(line.Text[0])) continue;
        visit(line);
    }
}

std::string Mechanic(const WoLaborLine& line) {
    return common::SixDigits(line.EmployeeNumber);
}

std::string Hours(const WoLaborLine& line) { return ShowHours() ? CentsText(line.Hours) : ""; }
std::string Rate(const WoLaborLine& line) { return ShowHours() ? CentsText(line.Rate) : ""; }

// Desc2 to Desc8 that hold text, trimmed.
template <class Visit>
void ForEachFurtherText(const WoLaborLine& line, Visit visit) {
    for (int i = 1; i < 8; ++i) {
        const std::string text = common::TrimNull(line.Text[i]);
        if (!text.empty()) visit(text);
    }
}

} // namespace

std::string WoFollowupNote(const WoLaborLine& line) {
    // A date of 0 means no follow-up. Days win over miles when both are set; with 0 days and 3000
    // miles the note reads "Followup in 3000 miles on " and the date.
    if (!PrintFollowupsOnWO || SeparateFollowupSection || line.FollowupDate == 0) return "";
    std::string note = "Followup ";
    if (line.FollowupDays > 0)
        note += "in " + std::to_string(line.FollowupDays) + " days on ";
    else if (line.FollowupMiles > 0)
        note += "in " + std::to_string(line.FollowupMiles) + " miles on ";
    else
        note += "on ";
    return note + DayNumberText(line.FollowupDate, "mm/dd/yyyy");
}

void PrintWoLabor() {
    // The heading adds up to 72 + 5 + 8 + 9 = 94 characters, as a row does with 7 + 65 + 5 + 8 +
    // 9. Change both together or the figures leave their headings.
    const std::string header = LeftField("____Labor____", 72) + RightField(ShowHours() ? "Hours" : "", 5) +
                               RightField(ShowHours() ? "Rate" : "", 8) + RightField("Amount", 9);
    bool pending = true;
    // The heading waits for a row that needs it, so an order without labor prints none, and a page
    // break after the last row leaves no lone heading on the new page.
    auto row = [&](const std::string& text) {
        if (pending) {
            PrintWoLine(header);
            NewWoPage(1);
        }
        PrintWoLine(text);
        pending = NewWoPage(1);
    };
    ForEachLaborLine([&](const WoLaborLine& line) {
        row(LeftField(Mechanic(line), 7) + LeftField(common::TrimNull(line.Text[0]), 65) +
            RightField(Hours(line), 5) + RightField(Rate(line), 8) + RightField(CentsText(line.Amount), 9));
        ForEachFurtherText(line, [&](const std::string& text) { row(Indent + LeftField(text, 65)); });
        const std::string note = WoFollowupNote(line);
        if (!note.empty()) row(Indent + note);
    });
    // Still pending means nothing was printed or the last row ended its page; neither needs a
    // blank line.
    if (!pending) {
        PrintWoLine(" ");
        NewWoPage(1);
    }
}

void PrintWoLaborSideBySide() {
    const bool hours = ShowHours();
    // Without hours and rate the description gains their 5 + 8 = 13 characters, 59 for 46, so the
    // line stays 74 wide.
    const size_t descWidth = hours ? 46 : 59;
    WoRightCount = 0;
    AddRightColumnLine(LeftField("____Labor____", 53) + RightField(hours ? "Hours" : "", 5) +
                       RightField(hours ? "Rate" : "", 8) + RightField("Amount", 8));
    ForEachLaborLine([&](const WoLaborLine& line) {
        const std::string desc1 = common::TrimNull(line.Text[0]);
        const bool fits = desc1.size() <= descWidth;
        std::string figures = LeftField(Mechanic(line), 7) + LeftField(fits ? desc1 : "", descWidth);
        if (hours) figures += RightField(Hours(line), 5) + RightField(Rate(line), 8);
        AddRightColumnLine(figures + RightField(CentsText(line.Amount), 8));
        // LeftField would cut a longer text, so it goes uncut to the next line while the figures
        // keep theirs.
        if (!fits) AddRightColumnLine(Indent + desc1);
        ForEachFurtherText(line, [](const std::string& text) { AddRightColumnLine(Indent + text); });
        const std::string note = WoFollowupNote(line);
        if (!note.empty()) AddRightColumnLine(Indent + note);
    });
    AddRightColumnLine("");
}

void AddWoLaborRows() {
    const bool hours = ShowHours();
    bool header = true;
    ForEachLaborLine([&](const WoLaborLine& line) {
        const std::string desc1 = common::TrimNull(line.Text[0]);
        // Unlike the direct roads, the report drops the whole line, figures and further texts
        // included, when its first description is blank.
        if (desc1.empty()) return;
        if (header) {
            AddWoReportRow("____Labor____", " ", hours ? "Hours" : " ", hours ? "Rate" : " ", "Ext.");
            header = false;
        }
        AddWoReportRow(Mechanic(line), " ", hours ? CentsText(line.Hours) : " ", hours ? CentsText(line.Rate) : " ",
                       CentsText(line.Amount));
        AddWoReportRow(desc1);
        ForEachFurtherText(line, [](const std::string& text) { AddWoReportRow(text); });
        const std::string note = WoFollowupNote(line);
        if (!note.empty()) AddWoReportRow(note);
    });
    if (!header) AddWoReportBlankRow();
}

} // namespace workorders
