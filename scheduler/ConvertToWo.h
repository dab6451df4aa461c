// scheduler/ConvertToWo.h -- an estimate made an open work order of the main program: its
// vehicle, its lines and figures in CurrWo, the number, the order's files, the estimate's
// mark, and its parts taken from stock. frmMain::cmdConvert_Click asks the questions and
// runs these steps:
//
//     const ConvertedLines lines = FillWoLines(EstimateRec.EstimateNumber, EstimateRec.SchedDate);
//     ConvertResult done = WriteConversion(EstimateRec.EstimateNumber, comments, lines);
//
// Writes come in this order, each whole before the next: the number, the work file, the
// open-index entry, the archive tag, the estimate's comments (its mark), then per part line
// its stock and usage entry. So no failure, and no crash, leaves stock taken without its
// order, and an estimate is marked converted only once its order exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "workorders/editor/frmWOEdit.h"

namespace scheduler {

// The mark of a converted estimate: the number of the work order its comments begin with
// ("Workorder # " and the number), 0 when they name none.
int32_t ConvertedWoNumber(const std::string& comments);
// The estimate's comments once converted into order `wo`: "Workorder # " + the number in
// six digits + " " + the old comments trimmed, cut to the column's 255 characters.
std::string ConvertedComments(int32_t wo, const std::string& comments);

// CurrVeh made a blank vehicle (not on file) carrying the estimate's nine vehicle texts: the
// date when it reads as one, the mileage when numeric.
void LoadVehRecFromEst();
// CurrVeh differs from the order's vehicle in a field the vehicle dialog edits (the state
// and the date aside).
bool VehRecChanged();

// The work file keeps notes 0 to 29.
inline constexpr int WoFileNotes = 30;

struct ConvertedLines {
    std::vector<workorders::PartChangeRec> Stock;   // one per part line, in line order
    int NotesLeftOut = 0;                            // notes past what the work file keeps
};

// Appends the estimate's part, labor (negative hours left out), sublet, waste and note rows
// to CurrWo and moves its figures, with CurrWo's customer and tax rates in place; labor lines
// are dated `schedDate`. Reads only: a figure that does not fit its field raises error 6.
ConvertedLines FillWoLines(int32_t estimate, int32_t schedDate);

struct ConvertResult {
    int32_t WorkorderNumber = 0;       // 0 when no number was taken
    bool Written = false;              // the work file and the open-index entry are on file
    bool AlreadyConverted = false;     // another station converted the estimate meanwhile
    bool Marked = false;               // the estimate's comments name the order
    std::string Reorder;               // CR + part + " quantity in stock is now " + stock, each
    std::vector<std::string> Problems; // what went wrong once the order existed
};

// The writes of a conversion, with CurrWo filled (customer, vehicle, lines, figures): a
// new number with the system file held; then, while the scheduler's database is held for
// writing, the estimate's stored mark checked again, the order's files written and
// ConvertedComments of `comments` stored as the estimate's; then its parts taken from stock. A failure before
// the order exists is told here, says what was written and marks nothing; later ones are
// listed in Problems.
ConvertResult WriteConversion(int32_t estimate, const std::string& comments, const ConvertedLines& lines);

} // namespace scheduler
