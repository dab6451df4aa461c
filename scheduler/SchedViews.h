// scheduler/SchedViews.h -- what the main window's views are made of, without the window:
// the day ratings against the shop's capacity, the week around a day, the texts of the list
// lines and the estimate's totals. The window (frmMain) puts these into its controls.
//
//     const ShopCapacity cap = LoadCapacity(WeekOf(day));
//     const ui::Color c = DayRatingColor(cap.Avail[i], scheduled[i], cap.FudgePct);
//     lblStatus.Caption = DayRatingText(c);
//
// Hours in hundredths, money in cents, days as date serials (Sunday is box 0).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/Constants.h"
#include "stores/Customers.h"
#include "stores/WoRecords.h"

namespace scheduler {

// The day colours (blue-green-red) and their words.
inline constexpr ui::Color DayClosedColor = 0xE0E0E0;       // "Closed"
inline constexpr ui::Color DayClosedBookedColor = 0x808080; // "CLOSED!"
inline constexpr ui::Color DayGoodColor = 0xC0FFC0;         // "Good"
inline constexpr ui::Color DayOverColor = 0x0000FF;         // "Over"
inline constexpr ui::Color DayUnderColor = 0xC0FFFF;        // "Under"

// The band of scheduled hours that rates a day "Good": the available hours less and plus
// the tolerance in percent, each rounded to whole hundredths, halves to even.
struct RatingBand {
    int32_t Lo = 0, Hi = 0;
};
RatingBand DayRatingBand(int32_t available, int32_t fudgePct);
ui::Color DayRatingColor(int32_t available, int32_t scheduled, int32_t fudgePct);
std::string DayRatingText(ui::Color color);

// 0 for Sunday .. 6 for Saturday.
int WeekdayIndexOf(int32_t date);
// The seven days, Sunday to Saturday, of the week that holds `date`.
std::array<int32_t, 7> WeekOf(int32_t date);
// "ddd m/d", as the day boxes and the summary show a day ("Wed 12/23").
std::string DayBoxCaption(int32_t date);

// The capacity of the seven days of a week: each weekday's standard hours, replaced by a
// special day's hours on its date (whose description becomes the day's comment), and the
// tolerance in whole percent. Read from StandardHours row 1 and SpecialDays.
struct ShopCapacity {
    std::array<int32_t, 7> Avail{};        // hundredths
    std::array<std::string, 7> Comments{}; // trimmed special-day descriptions
    int32_t FudgePct = 0;
};
ShopCapacity LoadCapacity(const std::array<int32_t, 7>& days);

// The recordset sort of the day lists for the sort option (0 "Est#", 1 "Cust", 2 "Veh",
// 3 "Tech"); any other option sorts by number.
std::string DaySortKeys(int option);

// ---- List lines --------------------------------------------------------------------------

// A labor line's main item: "000012 1.50 45.00 67.50" (mechanic, hours, rate, total).
std::string LaborListLine(const WorkOrders::WoLaborLine& labor);
// A part line of 64 characters: stock number (21), description (20), quantity (5), unit
// price (7) and quantity x price (7), each but the last followed by a blank; a figure wider
// than its field widens the line instead of losing digits.
inline constexpr int PartListLineChars = 64;
std::string PartListLine(const std::string& stock, const std::string& description, int32_t quantity,
                         int32_t price);

// The phone column of the day list: "W:" work phone ("x" extension), " H:" home, " O:" other.
std::string EstimatePhoneText(const Customers::CustRec& customer);
// The estimate line of the day list: number (6), customer (32), phones (40), vehicle (32),
// hours (7, right-aligned), 121 characters.
std::string DayEstimateLine(int32_t number, const std::string& customer, const std::string& phones,
                            const std::string& vehicle, int32_t hours);
// "       Created on mm/dd/yyyy, Scheduled for mm/dd/yyyy, Status = <name>".
std::string DayHistoryLine(int32_t createDate, int32_t schedDate, const std::string& statusName);
// A labor row in the day list: seven blanks, mechanic, hours, rate, total, first line.
std::string DayLaborLine(int32_t mechanic, int32_t hours, int32_t rate, int32_t total, const std::string& firstLine);
// A day box's number line: the number, a blank and the status name (empty for Scheduled).
std::string WeekNumberLine(int32_t number, const std::string& statusName);

// ---- Totals ------------------------------------------------------------------------------

// The estimate's sums in dollars and hours, as shown with "0.00". Labor adds only amounts
// above 0, hours every line (a line of hours applied elsewhere lowers them); labor and parts
// are taxed unless the customer is exempt, sublets and waste by their own Taxable flag.
struct EstimateTotals {
    double Hours = 0, Labor = 0, Parts = 0, Sublet = 0, Waste = 0, Tax = 0, Total = 0;
    bool HasSublets = false, HasWaste = false;
};
// From the estimate's rows: labor, part, sublet and waste; `taxRates` in millionths (parts,
// labor, sublet, waste).
EstimateTotals CalcTotals(int32_t estimateNumber, bool taxExempt, const std::array<int32_t, 4>& taxRates);

} // namespace scheduler
