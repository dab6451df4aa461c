// scheduler/ConvertToWo.h -- an estimate made an open work order of the main program: its
// vehicle, its lines and figures in CurrWo, the number, the order's files, the estimate's
// mark, and its parts taken from stock. The steps show no window of their own: what they
// did comes back in ConvertResult. frmMain::cmdConvert_Click (frmMainConvert.cpp) asks the
// questions, runs these steps and says what happened:
//
//     const ConvertedLines lines = FillWoLines(EstimateRec.EstimateNumber, EstimateRec.SchedDate);
//     ConvertResult done = WriteConversion(EstimateRec.EstimateNumber, comments, lines);
//
// The writes, and what a crash at each of them leaves, are in ConvertRecovery.h: an
// estimate becomes at most one order, whose stock is taken once, whatever crashes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "stores/Inventory.h"

namespace scheduler {

// The mark of a converted estimate: the number of the work order its comments begin with
// ("Workorder # " and the number), 0 when they name none.
int32_t ConvertedWoNumber(const std::string& comments);
// The estimate's comments once converted into order `wo`: "Workorder # " + the number in
// six digits + " " + the old comments trimmed, cut to the column's 255 characters.
std::string ConvertedComments(int32_t wo, const std::string& comments);

// The estimate's stored comments, as another station may have left them.
std::string StoredComments(int32_t estimate);
// The estimate's stored year, make or model is given (a text stored as one blank counts).
bool EstimateHasVehicleTexts(int32_t estimate);

// CurrVeh made a blank vehicle (not on file) carrying the estimate's nine vehicle texts: the
// date when it reads as one, the mileage when numeric.
void LoadVehRecFromEst();
// CurrVeh differs from the order's vehicle in a field the vehicle dialog edits (the state
// and the date aside).
bool VehRecChanged();

// The part list loaded whole (the rest of its background load run now), so that every
// stocked part of an order is found when its stock is taken.
void WholePartList();

// The work file keeps notes 0 to 29.
inline constexpr int WoFileNotes = 30;

struct ConvertedLines {
    std::vector<Inventory::PartChangeRec> Stock;   // one per part line, in line order
    int NotesLeftOut = 0;                            // notes past what the work file keeps
};

// Appends the estimate's part, labor (negative hours left out), sublet, waste and note rows
// to CurrWo and moves its figures, with CurrWo's customer and tax rates in place; labor lines
// are dated `schedDate`. Reads only: a figure that does not fit its field raises error 6.
ConvertedLines FillWoLines(int32_t estimate, int32_t schedDate);

// Why a conversion stopped before its order was on file.
enum class ConvertStop {
    None,         // not stopped: the order is on file
    NotWritten,   // the lock, the database or the order's files failed: Error says why
    Converted,    // another station converted the estimate meanwhile, to OtherWo
    UnderWay,     // another station is converting it, to OtherWo
    Changed,      // another station changed it meanwhile: Refusal says how
};

struct ConvertResult {
    int32_t WorkorderNumber = 0;       // 0 when no number was taken
    bool Written = false;              // the work file and the open-index entry are on file
    bool AlreadyConverted = false;     // another station converted the estimate meanwhile
    bool Marked = false;               // the estimate's comments name the order
    ConvertStop Stopped = ConvertStop::None;
    int32_t OtherWo = 0;               // Converted, UnderWay: the other station's order
    std::string Refusal;               // Changed: the other station's change, as told
    bool WorkFileWritten = false;      // NotWritten: the work file was written before the index failed
    std::string Error;                 // NotWritten: what failed
    std::string NotRemoved;            // NotWritten: why its work file stays for the next start
    std::string Reorder;               // CR + part + " quantity in stock is now " + stock, each
    std::vector<std::string> Problems; // what went wrong once the order existed
};

// The writes of a conversion, with CurrWo filled (customer, vehicle, lines, figures), in the
// order ConvertRecovery.h gives: a new number; the lock; the estimate's stored row checked
// again (converted, being converted, or changed by another station: told, nothing written)
// and the conversion recorded; the order's files; its parts taken from stock; the mark,
// ConvertedComments of `comments`. A failure before the order is in the index comes back in
// Stopped, what was written of it removed; later ones are listed in Problems.
ConvertResult WriteConversion(int32_t estimate, const std::string& comments, const ConvertedLines& lines);

// What the tests reach between the conversion's writes: AfterStep runs once each is done,
// with its name: "lock", "under way", "work file", "index", "archive tag", "part 1",
// "part 2", ... (one per part line), "mark". Empty in the programs.
struct ConversionHooks {
    std::function<void(std::string_view step)> AfterStep;
};
extern ConversionHooks ConversionSteps;

} // namespace scheduler
