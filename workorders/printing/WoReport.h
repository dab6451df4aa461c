// workorders/printing/WoReport.h -- the report road: every printed line of the work order becomes a
// row of WoReportRs, which the layout rptWorkorder prints.
//
// A row has five text fields: Num (80, the line's text), Qty (4), Prc (10), Lst (10) and
// Ext (10). A field that shows nothing holds one blank. Rows are only appended, in the
// order of printing; a value longer than its field is cut to the field.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/Recordset.h"
#include "workorders/printing/rptWorkorder.h"

namespace workorders {

// Both live from one report print to the next; ReleaseWoReport ends them at program end.
extern std::unique_ptr<data::Recordset> WoReportRs;
extern std::unique_ptr<rptWorkorder> WoReport;
// The blank rows the sections wrote during the current PrintWoReport.
extern int16_t WoReportBlankRows;

void PrintWoReport();
// The notes rows; 1 when they ended with their blank row, else 0.
int16_t AddNotesLines();

// Appends one row; each value is cut to its field and an empty one becomes " ".
void AddWoReportRow(std::string_view num, std::string_view qty = " ", std::string_view prc = " ",
                    std::string_view lst = " ", std::string_view ext = " ");
// Appends a blank row and counts it in WoReportBlankRows.
void AddWoReportBlankRow();

// Unloads the report and closes the table (the main window's unload).
void ReleaseWoReport();

} // namespace workorders
