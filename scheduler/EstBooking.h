// scheduler/EstBooking.h -- booking and moving estimates, without windows: the next business
// day, the statuses the pop-up offers, the status change of the dialog and the pop-up, the
// copies that rescheduling and continuing book, and the list lines of the capacity, find and
// technician-hours windows.
//
//     const int32_t day = NextBusinessDay(EstimateRec.SchedDate);   // -1: no day with hours
//     if (day != -1) WriteContinuation(EstimateRec, day, 150, 7, common::SysRec.shop_rate);
//
// Days are date serials, hours hundredths, money cents.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "scheduler/Estimates.h"

namespace scheduler {

// ---- Capacity ------------------------------------------------------------------------------

// How far NextBusinessDay looks before it gives up.
inline constexpr int32_t BusinessDaySearchDays = 366;

// The first day after `day` with hours: a special day of 1 hour or more, or a day without a
// special day whose weekday has standard hours. -1 when no such day lies within a year.
int32_t NextBusinessDay(int32_t day);

// The message when NextBusinessDay found nothing.
std::string NoBusinessDayMessage(int32_t day);

// A line of the special-days list: date, hours right-aligned in five (a longer figure keeps
// its first five characters), the trimmed description.
std::string SpecialDayLine(int32_t date, int32_t hours, const std::string& description);

// A typed figure of whole hours: its leading number, rounded half to even. False when that
// does not fit in 32 bits (`hours` unchanged).
bool WholeHoursOf(const std::string& text, int32_t& hours);

// ---- Statuses ------------------------------------------------------------------------------

// The items the status pop-up enables for an estimate in `status`: Rescheduled from
// Scheduled and No-show only while `rescheduledAllow` is not "N".
std::array<bool, 10> PopupStatusItems(int16_t status, const std::string& rescheduledAllow);

// The status change of the status dialog's OK and of the pop-up, on EstimateRec: the
// Rescheduled warning, the continuation by ContinuedAutoSchedule with its "Continued..."
// notice, then the new status stored. False when nothing changed (the same status, No to a
// question, the continuation cancelled or impossible).
bool ChangeEstimateStatus(int16_t chosen);

// ---- Copies ----------------------------------------------------------------------------------

// The old estimate's comments after a reschedule: `prefix` ("Rescheduled for ", "Scheduled
// for "), the day, ". " and the old comments, cut to 255 characters and trimmed.
std::string MovedComments(const std::string& prefix, int32_t day, const std::string& oldComments);

// Books a Scheduled copy of `old` on `day` and marks the old one Rescheduled (an Estimate
// Only stays one, with "Scheduled for " in front of its comments). The number is taken
// first; the copy and the old estimate's changes are one transaction, so a failure leaves
// neither. The stored row is read again inside it: its comments are the ones moved, and an
// estimate another station converted, cancelled or moved since `old` was read raises
// EstimateChanged with nothing written. Returns the copy's number.
int32_t WriteReschedule(const EstimateRecord& old, int32_t day);

// The hours-applied line of a continuation: LaborTotal = -(hours x rate) / 100, halves to
// even. False when hours x rate does not fit in 32 bits.
bool ContinuationTotal(int32_t hours, int32_t rate, int32_t& total);

// Books the copy of `old` on `day` with old's status, adds "HOURS APPLIED ON <old day>" at
// minus `hours` and `rate` when hours is not 0, and makes the old estimate Continued: one
// transaction once the number is taken, refused as WriteReschedule is. Returns the copy's
// number.
int32_t WriteContinuation(const EstimateRecord& old, int32_t day, int32_t hours, int32_t mechanic, int32_t rate);

// ---- Find and technician-hours lines ---------------------------------------------------------

// The customer entries of the find window for one customer tag (0, 1 or 2 texts): the name
// key padded to 38, a blank and the number; the spouse's key (with the customer's last name
// when it has none) padded to 37, "S", a blank and the number.
struct FindCustomerEntry {
    std::string Text;
    int32_t Number = 0;
};
void AddFindCustomerEntries(const std::string& nameKey, const std::string& spouseKey, int32_t number,
                            std::vector<FindCustomerEntry>& entries);

// A vehicle entry: year, make, model and licence joined by blanks, a blank, the VIN padded to
// 21; empty when the VIN is empty.
std::string FindVehicleEntry(const std::string& year, const std::string& make, const std::string& model,
                             const std::string& licence, const std::string& vin);
// The VIN of a vehicle entry: its last word, trailing padding aside.
std::string VinOfEntry(const std::string& entry);
// The filter of one vehicle's estimates: that VIN, or no VIN at all.
std::string VehicleEstimatesFilter(const std::string& vin);

// A technician's line: number, name in 21, hours right-aligned in 6.
std::string TechHoursLine(int32_t number, const std::string& name, int32_t hours);

} // namespace scheduler

namespace scheduler {

// ---- The estimate's vehicle ------------------------------------------------------------------

// EstimateRec's nine vehicle texts from Vehicles::CurrVeh (trimmed; the date as "mm/dd/yyyy"
// when set, else one blank; the mileage as a number).
void StoreVehRecInEst();
// Stores EstimateRec's vehicle texts (an empty one as one blank) with VehicleLink -1 in the
// row of estimate `number`.
void SaveEstVehicle(int32_t number);

// Deletes the stored labor and part rows of estimate `number`, in one transaction.
void DeleteEstimateLines(int32_t number);

} // namespace scheduler
