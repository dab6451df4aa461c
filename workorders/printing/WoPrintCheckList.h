// workorders/printing/WoPrintCheckList.h -- the checklist table, the service recommendations and
// the closing messages of the report road.
#pragma once

namespace workorders {

// Direct printout: one 65-character line per ticked entry (text 25, Service 24, Due Back
// 14); an empty value prints a line of underscores to be filled in by hand.
void PrintWoCheckList();
// Report road: the same lines cut to 64, when SysRec print_check_list is "Y".
void AddWoCheckListRows();
// Report road, when follow-ups print in a section of their own: "Return vehicle ... for"
// and the labor line's first description line, per labor line with a follow-up.
void AddWoRecommendationRows();
// Report road: the shop's two closing messages.
void AddWoHandMessageRows();

} // namespace workorders
