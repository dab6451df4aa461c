// scheduler/Estimates.h -- the current estimate (EstimateRec), its statuses and the routines
// that create, load, copy and store estimates and number and unpack their labor lines.
//
// Days are date serials (days since 30 December 1899); money in cents, hours in hundredths.
//
//     const int32_t n = scheduler::CreateEstimate(day, scheduler::EstScheduled);
//     scheduler::LoadEstimate(n);
//     scheduler::SaveEstStatus(scheduler::EstArrived);
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace data {
class Recordset;
}

namespace scheduler {

enum EstStatus : int16_t {
    EstScheduled = 0,
    EstArrived = 1,
    EstInProgress = 2,
    EstCompleted = 3,
    EstDeparted = 4,
    EstContinued = 5,
    EstCancelled = 6,
    EstRescheduled = 7,
    EstNoShow = 8,
    EstEstimateOnly = 9,
};

struct EstimateRecord {
    int32_t EstimateNumber = 0;
    int32_t CustomerNumber = 0;
    int32_t VehicleLink = -1;     // byte offset in ZRVEHICL.DAT, -1 none
    int32_t SchedDate = 0;
    int32_t StartDate = -1;       // -1 when empty
    int32_t StopDate = -1;
    int16_t Status = EstScheduled;
    int32_t Mechanic = 0;
    double TotalPrice = 0;
    std::string Comments;
    int32_t CreateDate = 0;
    int32_t TotalHours = 0;       // hundredths; filled by the week view
    int32_t TotalLabor = 0;       // cents; likewise
    std::string VehYear, VehMake, VehModel, VehVIN, VehLic, VehDate, VehMileage, VehEng, VehTrans;

    bool operator==(const EstimateRecord&) const = default;
};

// The current estimate.
extern EstimateRecord EstimateRec;

// A new estimate on `date` in `status`: its number is taken from SysRec.next_estimate_number
// while ZRSYSTEM.DAT is held, so no two workstations get the same one (a number is used up
// even when the row then fails). The row has its number, day and status, CreateDate today,
// customer 0, no vehicle (-1), Mechanic and TotalPrice 0. Returns the number.
int32_t CreateEstimate(int32_t date, int16_t status);
// The two steps of CreateEstimate, for callers that write the new row inside a transaction
// of their own: the number (given out at once, for good) and the row.
int32_t TakeEstimateNumber();
void InsertEstimateRow(int32_t number, int32_t date, int16_t status);

// Fills EstimateRec from the estimate's row (TotalHours and TotalLabor left alone); nothing
// changes when there is no such row.
void LoadEstimate(int32_t number);
// The current row of an Estimates result set into `e`, as LoadEstimate reads it.
void ReadEstimateRow(data::Recordset& rs, EstimateRecord& e);

// The status's name, "Unknown" for a value outside 0-9. A Scheduled estimate of a day before
// today is a No-show: `status` then becomes 8.
std::string EstStatusName(int16_t& status, int32_t schedDate);

// The estimate's stored row into `e`; false (e unchanged) when there is none.
bool ReadStoredEstimate(int32_t number, EstimateRecord& e);

// Another station's change that a write of the window's copy of an estimate must not undo:
// a refusal of that write, naming the estimate and what happened to it.
class EstimateChanged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What another station did to the estimate since `shown` was read, from its stored row:
// converted (or being converted), cancelled, or moved to another day (rescheduled,
// continued); "" when none of these. Read inside the caller's write transaction, so that
// the answer holds until it commits.
std::string ChangedMeanwhile(const EstimateRecord& shown);
// Raises EstimateChanged with ChangedMeanwhile's text when there is one.
void RefuseChangedMeanwhile(const EstimateRecord& shown);

// Stores `status` for EstimateRec, re-reading the stored row in the same transaction, and
// then makes it EstimateRec.Status. Raises EstimateChanged (nothing stored) when another
// station converted, cancelled or moved the estimate meanwhile.
void SaveEstStatus(int16_t status);

// Copies the estimate `from` onto the new estimate `to` (made by CreateEstimate): its
// customer, vehicle (engine and transmission too), mechanic, price and comments, and all its
// labor (with their numbers), part (with cost and list prices), note, sublet, waste and
// checklist rows, in one transaction. The new estimate's day, status, start, stop and
// creation dates stay its own.
void CloneEstimateRows(int32_t from, int32_t to);
// The same copy inside the caller's transaction on de().
void CopyEstimateRows(int32_t from, int32_t to);

// One more than the estimate's highest labor number; 1 when it has none.
int32_t NextLaborNumber(int32_t estimateNumber);

// The stored description (lines joined by TAB) as the eight 64-character description lines
// of WorkOrders::CurrLaborRec: longer pieces cut, missing ones blank, a ninth piece and on
// dropped.
void SplitLaborDesc(const std::string& description);

} // namespace scheduler
