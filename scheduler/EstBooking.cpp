// scheduler/EstBooking.cpp -- booking and moving estimates.
#include "scheduler/EstBooking.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/Recordset.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedSettings.h"
#include "scheduler/SchedViews.h"
#include "scheduler/frmContinue.h"
#include "stores/Vehicles.h"

namespace scheduler {

namespace {

// The stored comments are cut to this many characters by MovedComments.
constexpr size_t CommentsWidth = 255;

int32_t LongOrZero(const data::Field& f) { return f.IsNull() ? 0 : f.Long(); }

// Runs a command after closing any record set still open under its name. Two loops over the same
// command therefore cannot be nested: the inner run would end the outer one's rows. Callers close
// the returned set when done.
data::Recordset& RunFresh(const char* command, const std::vector<data::Value>& params) {
    data::Recordset& rs = de().ResultSet(command);
    if (rs.IsOpen()) rs.Close();
    return de().Run(command, params);
}

// Both limits are included. A NaN fails both comparisons and so counts as not fitting.
bool FitsLong(double v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// Runs `writes` as one transaction on XVSched.mdb: all of it is stored, or none.
template <class F>
void InOneTransaction(F writes) {
    // If writes throws, Commit is not reached, so a callback can abandon the whole set of changes
    // by throwing.
    data::Transaction write(de().Conn());
    writes();
    write.Commit();
}

// Statuses the pop-up offers from each status.
const std::vector<int> AllowedStatuses[10] = {
    {0, 1, 6, 7, 8, 9}, {0, 1, 2, 5}, {1, 2, 3, 5}, {2, 3, 4}, {3, 4}, {1, 2, 3, 5}, {0, 6}, {0, 7}, {0, 1, 6, 7, 8},
    {0, 6, 9},
};

std::string DayText(int32_t day) { return basic::Format(day, "ddd mm/dd/yyyy"); }

} // namespace

// Looks from the day after the given one and returns the first with at least one hour, or -1 if
// there is none within BusinessDaySearchDays. A special day's hours override the weekday's
// standard hours. For example, from a Friday with SatHours and SunHours 0 and Monday a special day
// of 0 hours, the result is Tuesday if TueHours is 1 or more and no other special day applies.
int32_t NextBusinessDay(int32_t day) {
    std::array<int32_t, 7> standard{};
    data::Recordset& row = RunFresh("GetStdHours", {});
    // Without a standard row every weekday stays at 0 hours, and then only special days can be
    // found. The column order, Sunday first, has to match WeekdayIndexOf.
    if (!row.IsEOF()) {
        const char* columns[] = {"SunHours", "MonHours", "TueHours", "WedHours", "ThuHours", "FriHours", "SatHours"};
        for (size_t i = 0; i < 7; ++i) standard[i] = LongOrZero(row[columns[i]]);
    }
    row.Close();
    for (int32_t d = day + 1; d <= day + BusinessDaySearchDays; ++d) {
        data::Recordset& rs = RunFresh("SpecialDaysByDate", {data::Value::Date(d)});
        const bool special = !rs.IsEOF();
        const int32_t hours = special ? LongOrZero(rs["SpecialHours"]) : 0;
        rs.Close();
        if (special) {
            if (hours >= 1) return d;
            // A special day without hours is closed even when its weekday has standard hours.
            continue;
        }
        if (standard[static_cast<size_t>(WeekdayIndexOf(d))] >= 1) return d;
    }
    return -1;
}

std::string NoBusinessDayMessage(int32_t day) {
    return "There is no business day within a year after " + basic::Format(day, "mm/dd/yyyy") +
           ".\r\rSet the standard hours or a special day with hours first; the estimate was not continued.";
}

std::string SpecialDayLine(int32_t date, int32_t hours, const std::string& description) {
    const std::string figure = basic::Format(hours, "0");
    return basic::Format(date, "mm/dd/yyyy") + " " + (figure.size() > 5 ? figure.substr(0, 5) : basic::RSet(figure, 5)) +
           "  " + basic::Trim(description);
}

// Rounds the typed figure to a whole number; in the default rounding mode halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4. On false, hours is left untouched.
bool WholeHoursOf(const std::string& text, int32_t& hours) {
    const double v = std::nearbyint(basic::Val(text));
    // The range is tested before the cast, because converting a double outside the int32_t range
    // is undefined.
    if (!FitsLong(v)) return false;
    hours = static_cast<int32_t>(v);
    return true;
}

// Returns one flag per status, true where the pop-up offers it. Status 3, for instance, sets flags
// 2, 3 and 4.
std::array<bool, 10> PopupStatusItems(int16_t status, const std::string& rescheduledAllow) {
    std::array<bool, 10> items{};
    // The status indexes a table of ten rows, so a value outside 0 to 9 gets no items at all.
    if (status < 0 || status > 9) return items;
    for (int k : AllowedStatuses[status]) {
        // The "N" setting removes Rescheduled only when coming from Scheduled or No Show; other
        // rows keep it if they list it.
        if (k == EstRescheduled && (status == EstScheduled || status == EstNoShow) && rescheduledAllow == "N") continue;
        items[static_cast<size_t>(k)] = true;
    }
    return items;
}

// Returns true only when the status was changed. Choosing the same status, answering no, finding
// no day to continue to, or an EstimateChanged exception all give false; other exceptions pass to
// the caller.
bool ChangeEstimateStatus(int16_t chosen) {
    if (chosen == EstimateRec.Status) return false;
    if (chosen == EstRescheduled && StatusOptions.RescheduledAllow == "A") {
        const std::string q = "\"";
        if (ui::MsgBox("Warning!\r\rStatus is normally changed to " + q + "Rescheduled" + q + " via the " + q +
                           "Reschedule" + q + " command button.\rIf you change it here, the estimate will not be "
                           "automatically scheduled for the new date.\r\rAre you sure you wish to change the status "
                           "to " + q + "Rescheduled" + q + "?",
                       ui::vbExclamation | ui::vbYesNo, "Change Status to Rescheduled") != ui::vbYes)
            return false;
    }
    try {
        // "Y" continues at once and "A" asks first. With any other setting, Continued is stored
        // like an ordinary status, with no continuation booked.
        const std::string& autoSchedule = StatusOptions.ContinuedAutoSchedule;
        if (chosen == EstContinued && (autoSchedule == "Y" || autoSchedule == "A")) {
            std::string note = "Automatically continued";
            if (autoSchedule == "A") {
                if (ui::MsgBox("\"Continue\" this estimate to the next business day?", ui::vbQuestion | ui::vbYesNo,
                               "Change Status to Continued") != ui::vbYes)
                    return false;
                note = "Continued by request";
            }
            const int32_t day = ContinueEstimate();
            if (day == -1) return false;
            // The "from" day is read after ContinueEstimate has run, so that call must leave
            // SchedDate at the old day.
            ui::MsgBox(note + " from " + DayText(EstimateRec.SchedDate) + " to " + DayText(day), ui::vbInformation,
                       "Continued...");
            // The continuation stored the status with its copy.
            EstimateRec.Status = chosen;
            return true;
        }
        SaveEstStatus(chosen);
    } catch (const EstimateChanged& e) {
        ui::MsgBox(e.what(), ui::vbExclamation | ui::vbOKOnly, "Estimate Status");
        return false;
    }
    return true;
}

// Puts the new note in front, so that a cut loses the end of the old comments and never the note.
// "Rescheduled for " with its date and ". " takes 28 characters, leaving 227 for the old text.
std::string MovedComments(const std::string& prefix, int32_t day, const std::string& oldComments) {
    std::string text = prefix + basic::Format(day, "mm/dd/yyyy") + ". " + basic::Trim(oldComments);
    if (text.size() > CommentsWidth) text.resize(CommentsWidth);
    return basic::Trim(text);
}

// Books a copy of the estimate on the new day under a new number, which is returned. The number is
// taken before the transaction opens, so a refusal inside it leaves that number without a booking
// here.
int32_t WriteReschedule(const EstimateRecord& old, int32_t day) {
    const int32_t n = TakeEstimateNumber();
    InOneTransaction([&] {
        // The stored row, not the window's copy: what another station did meanwhile is
        // either refused or kept.
        RefuseChangedMeanwhile(old);
        EstimateRecord stored = old;
        ReadStoredEstimate(old.EstimateNumber, stored);
        InsertEstimateRow(n, day, EstScheduled);
        CopyEstimateRows(old.EstimateNumber, n);
        std::string comments;
        // An estimate-only record keeps its status and just gets the note; any other becomes
        // Rescheduled. The note goes to the old estimate, pointing to the new day.
        if (stored.Status == EstEstimateOnly) {
            comments = MovedComments("Scheduled for ", day, stored.Comments);
        } else {
            de().Run("SetStatus", {static_cast<int>(EstRescheduled), old.EstimateNumber}).Close();
            comments = MovedComments("Rescheduled for ", day, stored.Comments);
        }
        de().Run("SetComments", {comments, old.EstimateNumber}).Close();
    });
    return n;
}

// Computes the negative amount that offsets hours already applied: 150 hours units at rate 6550
// give 982500, and total becomes -9825. The limit applies to the product before the division by
// 100, and on false total is not set.
bool ContinuationTotal(int32_t hours, int32_t rate, int32_t& total) {
    // Widened first, since two 32-bit factors can overflow 32 bits but not 64.
    const int64_t product = static_cast<int64_t>(hours) * rate;
    if (product < std::numeric_limits<int32_t>::min() || product > std::numeric_limits<int32_t>::max()) return false;
    total = static_cast<int32_t>(std::nearbyint(-static_cast<double>(product) / 100.0));
    return true;
}

// Books the rest of the work on another day. The copy takes over the old status while the old
// estimate becomes Continued, and nonzero hours add a labor line with negative hours and total to
// the copy. An amount that does not fit throws before a number is taken or anything is written.
int32_t WriteContinuation(const EstimateRecord& old, int32_t day, int32_t hours, int32_t mechanic, int32_t rate) {
    int32_t total = 0;
    if (hours != 0 && !ContinuationTotal(hours, rate, total))
        throw std::invalid_argument("hours x rate beyond 32 bits");
    const int32_t n = TakeEstimateNumber();
    InOneTransaction([&] {
        RefuseChangedMeanwhile(old);
        InsertEstimateRow(n, day, old.Status);
        CopyEstimateRows(old.EstimateNumber, n);
        if (hours != 0) {
            // Asked for after the copy, so that the labor lines just copied are already in place
            // when the next number is chosen.
            const int32_t labor = NextLaborNumber(n);
            de().Run("AddLabor", {n, labor, "HOURS APPLIED ON " + basic::Format(old.SchedDate, "mm/dd/yyyy"), -hours,
                                  rate, total, mechanic})
                .Close();
        }
        de().Run("SetStatus", {static_cast<int>(EstContinued), old.EstimateNumber}).Close();
    });
    return n;
}

// Adds up to two list entries for one customer, both carrying the same number. A key of just ","
// means no name. The name is padded to 38 plus a blank, the spouse to 37 plus "S ", so the number
// starts in the same column in both.
void AddFindCustomerEntries(const std::string& nameKey, const std::string& spouseKey, int32_t number,
                            std::vector<FindCustomerEntry>& entries) {
    const std::string key = basic::Trim(nameKey);
    const std::string no = common::SixDigits(number);
    if (key != ",") entries.push_back({basic::LSet(key, 38) + " " + no, number});
    std::string spouse = basic::Trim(spouseKey);
    if (spouse == "," || spouse.empty()) return;
    // A spouse key without a surname borrows the customer's: "Smith,John" with ",Mary" gives
    // "Smith,Mary".
    if (spouse[0] == ',') spouse = key.substr(0, key.find(',')) + spouse;
    if (!spouse.empty()) entries.push_back({basic::LSet(spouse, 37) + "S " + no, number});
}

// The VIN comes last because VinOfEntry reads it back from the end of the text. A vehicle without
// a VIN gives an empty entry.
std::string FindVehicleEntry(const std::string& year, const std::string& make, const std::string& model,
                             const std::string& licence, const std::string& vin) {
    const std::string v = basic::Trim(vin);
    if (v.empty()) return "";
    return basic::Trim(year) + " " + basic::Trim(make) + " " + basic::Trim(model) + " " + basic::Trim(licence) + " " +
           basic::LSet(v, 21);
}

// Trimming removes the padding first; otherwise the last blank would be part of it. "2004 Ford
// Focus ABC123 V9" gives "V9", so this relies on a VIN having no blank inside.
std::string VinOfEntry(const std::string& entry) {
    const std::string t = basic::Trim(entry);
    const size_t blank = t.rfind(' ');
    return blank == std::string::npos ? t : t.substr(blank + 1);
}

std::string VehicleEstimatesFilter(const std::string& vin) {
    // A VIN stored as one blank (the vehicle columns' empty value) or never stored counts as none.
    return data::Criteria("VehVIN", "=", vin) + " or " + data::Criteria("VehVIN", "=", "") + " or " +
           data::Criteria("VehVIN", "=", " ") + " or [VehVIN] = Null";
}

std::string TechHoursLine(int32_t number, const std::string& name, int32_t hours) {
    return common::SixDigits(number) + " " + basic::LSet(name, 21) + " " +
           basic::RSet(common::CentsText(hours), 6);
}

} // namespace scheduler

namespace scheduler {

// Fills only the estimate in memory; SaveEstVehicle writes these fields to the database.
void StoreVehRecInEst() {
    const Vehicles::VehRec& v = Vehicles::CurrVeh;
    EstimateRecord& e = EstimateRec;
    e.VehYear = common::TrimNull(v.Year);
    e.VehMake = common::TrimNull(v.Make);
    e.VehModel = common::TrimNull(v.Model);
    e.VehVIN = common::TrimNull(v.VIN);
    e.VehLic = common::TrimNull(v.LicenseNumber);
    e.VehEng = common::TrimNull(v.EngineSize);
    e.VehTrans = common::TrimNull(v.Transmission);
    // A date below 1 counts as none and becomes a single blank.
    e.VehDate = v.Date >= 1 ? basic::Format(common::DateFromFile(v.Date), "mm/dd/yyyy") : " ";
    e.VehMileage = basic::Format(v.Mileage, "0");
}

// Empty fields are turned into one blank in EstimateRec itself, not just in the stored row, so
// later readers must treat " " as empty, as VehicleEstimatesFilter does.
void SaveEstVehicle(int32_t number) {
    EstimateRecord& e = EstimateRec;
    for (std::string* t : {&e.VehYear, &e.VehMake, &e.VehModel, &e.VehVIN, &e.VehLic, &e.VehDate, &e.VehMileage,
                           &e.VehEng, &e.VehTrans})
        if (t->empty()) *t = " ";
    de().Run("SetVehicleNew", {-1, e.VehYear, e.VehMake, e.VehModel, e.VehVIN, e.VehLic, e.VehDate, e.VehMileage,
                               e.VehEng, e.VehTrans, number})
        .Close();
}

// Removes the labor and part lines of an estimate together. The keys are collected and each record
// set closed before its deletes start, so no set is being walked while its rows disappear.
void DeleteEstimateLines(int32_t number) {
    InOneTransaction([number] {
        std::vector<int32_t> labor;
        data::Recordset& l = RunFresh("LaborForEstimate", {number});
        for (; !l.IsEOF(); l.MoveNext()) labor.push_back(l["LaborNumber"].Long());
        l.Close();
        for (int32_t n : labor) de().Run("DeleteLabor", {number, n}).Close();
        std::vector<std::string> parts;
        data::Recordset& p = RunFresh("PartsTable", {number});
        for (; !p.IsEOF(); p.MoveNext()) parts.push_back(p["PartNumber"].IsNull() ? "" : p["PartNumber"].Text());
        p.Close();
        for (const std::string& n : parts) de().Run("DeletePart", {number, n}).Close();
    });
}

} // namespace scheduler
