// workorders/printing/WoPrintCheckList.cpp -- checklist, recommendations and closing messages.
#include "workorders/printing/WoPrintCheckList.h"

#include <string>

#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "common/SystemRecords.h"
#include "stores/WorkOrders.h"
#include "workorders/printing/WoPrint.h"
#include "workorders/printing/WoPrintFrame.h"
#include "workorders/printing/WoReport.h"

namespace workorders {

// The store's records and state, by their own names.
using namespace WorkOrders;

namespace {

// Both printing roads build their checklist lines from the same columns and put these underscores
// where an entry has no value. Their lengths are the widths of the Service and Due Back columns,
// so a blank to be filled in by hand takes up its whole column. The direct road prints each line
// at once and then checks the page, while the report road adds rows for the report to lay out.
const std::string ServiceFill(24, '_');
const std::string DueBackFill(14, '_');

// An entry whose text begins with "[" heads a group. The test for empty text comes first, so the
// first character is there to be read.
bool IsCategory(const std::string& text) { return !text.empty() && text[0] == '['; }

// 25 + 1 + 24 + 1 + 14 = 65 characters, with one blank between columns.
std::string CheckListLine(const std::string& text, const std::string& service, const std::string& dueBack) {
    return LeftField(text, 25) + " " + LeftField(service, 24) + " " + LeftField(dueBack, 14);
}

} // namespace

void PrintWoCheckList() {
    if (!WoCheckListSet) return;
    for (const common::CheckListEntry& entry : common::CheckListTable) {
        if (!entry.Selected) continue;
        std::string line;
        if (IsCategory(entry.Text)) {
            line = CheckListLine(entry.Text, "   Service    ", "   Due Back   ");
        } else {
            // Trimming only decides whether a value counts as empty; the value itself is printed
            // as it stands.
            line = CheckListLine(entry.Text, common::TrimNull(entry.Value1).empty() ? ServiceFill : entry.Value1,
                                 common::TrimNull(entry.Value2).empty() ? DueBackFill : entry.Value2);
        }
        PrintWoLine(line);
        // Asked after each line, so that the next one has room.
        NewWoPage(1);
    }
}

void AddWoCheckListRows() {
    if (common::SysRec.print_check_list != 'Y' || !WoCheckListSet) return;
    bool any = false;
    for (const common::CheckListEntry& entry : common::CheckListTable) {
        if (!entry.Selected) continue;
        const std::string text = common::TrimNull(entry.Text);
        std::string line;
        if (IsCategory(text)) {
            line = CheckListLine(text, "  Service", "  Due Back");
        } else {
            const std::string service = common::TrimNull(entry.Value1);
            const std::string dueBack = common::TrimNull(entry.Value2);
            line = CheckListLine(text, service.empty() ? ServiceFill : service, dueBack.empty() ? DueBackFill : dueBack);
        }
        // The 65 characters lose their last one here, which belongs to the Due Back column.
        AddWoReportRow(line.substr(0, 64));
        any = true;
    }
    if (any) AddWoReportBlankRow();
}

void AddWoRecommendationRows() {
    if (!PrintFollowupsOnWO || !SeparateFollowupSection) return;
    bool heading = false;
    for (const WoLaborLine& line : CurrWo.Labor) {
        // The "done" row ends the labor table, and whatever follows it is ignored.
        if (IsDoneKey(line.Text[0])) break;
        const std::string desc1 = common::TrimNull(line.Text[0]);
        // A follow-up without a date is left out even if it has days or miles, because the
        // sentence is built around the date.
        if (IsFreeKey(line.Text[0]) || desc1.empty() || line.FollowupDate == 0) continue;
        // The heading waits for the first line that qualifies, so an order without follow-ups gets
        // neither heading nor blank row.
        if (!heading) {
            AddWoReportRow("____Service Recommendations____");
            heading = true;
        }
        std::string text = "Return vehicle ";
        // Days win over miles: with 90 days and 3000 miles the text is "Return vehicle in 90 days
        // on or about", then the date and "for".
        if (line.FollowupDays > 0)
            text += "in " + std::to_string(line.FollowupDays) + " days on or about ";
        else if (line.FollowupMiles > 0)
            text += "in " + std::to_string(line.FollowupMiles) + " miles on or about ";
        else
            text += "on or about ";
        text += DayNumberText(line.FollowupDate, "mm/dd/yyyy") + " for";
        AddWoReportRow(common::TrimNull(text));
        AddWoReportRow(desc1);
    }
    if (heading) AddWoReportBlankRow();
}

void AddWoHandMessageRows() {
    // This looks at the rows added so far. A report that is still empty gets one blank row, even
    // when both messages are empty.
    if (WoReportRs->RecordCount() == 0) AddWoReportBlankRow();
    bool any = false;
    for (const std::string* msg : {&common::SysRec.hand_msg1, &common::SysRec.hand_msg2}) {
        const std::string text = common::TrimNull(*msg);
        if (text.empty()) continue;
        AddWoReportRow(text);
        any = true;
    }
    if (any) AddWoReportBlankRow();
}

} // namespace workorders
