// workorders/printing/WoPrintLabor.h -- the Labor section of a printed work order, with the
// follow-up note under a line when the print settings ask for it.
#pragma once

#include <string>

#include "stores/WoRecords.h"

namespace workorders {

// "Followup in 90 days on 06/30/2027" for a line with a follow-up date, when follow-ups
// print inside the Labor section; "" otherwise.
std::string WoFollowupNote(const WorkOrders::WoLaborLine& line);

void PrintWoLabor();
// Empties the right column and starts it with the Labor section.
void PrintWoLaborSideBySide();
void AddWoLaborRows();

} // namespace workorders
