// scheduler/EstimatePrint.h -- the body rows of the printed estimate and of the worksheet,
// without windows: the main window's print commands hand them to the layouts of
// rptEstimate.h and rptWorksheet.h.
//
//     data::Recordset rows = MakeEstimatePrintRs();
//     AddEstimatePrintRows(rows, estimateNumber, PrintOptions.ShowPartNumbersOnEst, txtTotalTax.Text());
//
// Figures come from the estimate's rows in XVSched.mdb (hours and money "0.00" from
// hundredths and cents); the worksheet's labor and part lines are the detail view's list
// lines, as the technicians see them there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/Recordset.h"
#include "scheduler/SchedSettings.h"

namespace scheduler {

// DataLine (text of 255) and Amt1, Amt2, Amt3 (text of 20), open and empty.
data::Recordset MakeEstimatePrintRs();

// Appends the rows of estimate `number` in section order (labor, parts, sublets, waste,
// tax, notes); a section without rows is left out whole. `taxText` is the tax box as shown
// (its row only when it is not empty). Database failures reach the caller.
void AddEstimatePrintRows(data::Recordset& rs, int32_t number, bool showPartNumbers, const std::string& taxText);

// One text line per row (the day list, the worksheet): DataLine, the first 255 characters
// of each line, longer ones going on in further rows.
void AppendDataLines(data::Recordset& rs, const std::vector<std::string>& lines);

// What a status option asks for after printing: "Y" change, "A" ask first; any other
// value (also "y" or "a") nothing.
enum class StatusStep { None, Change, Ask };
StatusStep StatusStepOf(const std::string& option);

// What the worksheet is made of, as the detail view shows the estimate.
struct WorksheetSource {
    int32_t EstimateNumber = 0;     // for its notes
    std::string Comments;           // the comments box
    std::vector<std::string> LaborLines;   // listLabor: item lines, then "       " + description lines
    std::vector<std::string> PartLines;    // listParts
    bool HasChecklist = false;      // checklist entries: common::CheckListTable
};

// The worksheet's own lines: comments, labor with the technician blocks, parts with the
// blank part rows, notes and checklist, as the options say (the vehicle summary follows
// them, from AddVehicleSummary).
std::vector<std::string> WorksheetLines(const WorksheetSource& source, const PrintOptionsRec& options);

} // namespace scheduler
