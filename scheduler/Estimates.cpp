// scheduler/Estimates.cpp -- the current estimate and its records.
#include "scheduler/Estimates.h"

#include <array>
#include <cmath>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/Recordset.h"
#include "platform/os/Clock.h"
#include "common/Amounts.h"
#include "common/SystemRecords.h"
#include "scheduler/ConvertRecovery.h"
#include "scheduler/ConvertToWo.h"
#include "scheduler/SchedDatabase.h"
#include "stores/WorkOrders.h"

namespace scheduler {

// Holds the estimate being worked on in one shared record, and creates, reads, copies and updates
// estimates in the database. LoadEstimate fills the record; before a status is saved,
// ChangedMeanwhile reads the stored row again and compares it with what was shown, so that work
// done at another station is not overwritten. Commands run through de(), whose named result sets
// are shared, so several functions close a set before or after using it. New numbers come from a
// counter in the system record, not from the estimates table.
EstimateRecord EstimateRec;

namespace {

constexpr size_t LaborLineWidth = 64;

// The whole part of a date serial is the day; floor drops the time of day, so dates compare as
// plain day numbers.
int32_t Serial(const data::Field& f) { return static_cast<int32_t>(std::floor(f.DateSerial())); }
// -1 stands for a missing date, as start and stop dates may be null.
int32_t SerialOrNone(const data::Field& f) { return f.IsNull() ? -1 : Serial(f); }
std::string TrimmedText(const data::Field& f) { return f.IsNull() ? std::string() : basic::Trim(f.Text()); }

} // namespace

int32_t TakeEstimateNumber() {
    int fp = common::GetSysRec(true);
    const int32_t n = common::SysRec.next_estimate_number;
    common::SysRec.next_estimate_number = n + 1;
    // The raised counter is stored before the number is handed out, so a number stays used up even
    // when the insert that follows fails.
    common::PutSysRec(fp);
    return n;
}

int32_t CreateEstimate(int32_t date, int16_t status) {
    const int32_t n = TakeEstimateNumber();
    InsertEstimateRow(n, date, status);
    return n;
}

void InsertEstimateRow(int32_t n, int32_t date, int16_t status) {
    data::Recordset& rs = de().ResultSet("EstimatesTable");
    // The date only serves to open the set; one that is already open takes the new row whatever
    // date it was opened for.
    if (!rs.IsOpen()) de().Run("EstimatesTable", {data::Value::Date(date)});
    rs.AddNew();
    rs["EstimateNumber"] = n;
    rs["SchedDate"] = data::Value::Date(date);
    rs["Status"] = static_cast<int>(status);
    // Every reader takes these as numbers and dates; none may be empty.
    rs["CreateDate"] = data::Value::Date(os::Today());
    rs["CustomerNumber"] = 0;
    rs["VehicleLink"] = -1;
    rs["Mechanic"] = 0;
    rs["TotalPrice"] = 0.0;
    // Set up before Update so that the set is closed even if the update throws. This also closes a
    // set that was open on entry.
    data::RecordsetCloser closer(rs);
    rs.Update();
}

void ReadEstimateRow(data::Recordset& rs, EstimateRecord& e) {
    e.EstimateNumber = rs["EstimateNumber"].Long();
    e.CustomerNumber = rs["CustomerNumber"].Long();
    e.VehicleLink = rs["VehicleLink"].Long();
    e.Mechanic = rs["Mechanic"].Long();
    // The scheduled and create dates are read without a null check, so each row must have them;
    // InsertEstimateRow fills both.
    e.SchedDate = Serial(rs["SchedDate"]);
    e.CreateDate = Serial(rs["CreateDate"]);
    e.StartDate = SerialOrNone(rs["StartDate"]);
    e.StopDate = SerialOrNone(rs["StopDate"]);
    e.Status = rs["Status"].Integer();
    e.TotalPrice = rs["TotalPrice"].Double();
    e.Comments = rs["Comments"].Text(); // not trimmed
    e.VehYear = TrimmedText(rs["VehYear"]);
    e.VehMake = TrimmedText(rs["VehMake"]);
    e.VehModel = TrimmedText(rs["VehModel"]);
    e.VehVIN = TrimmedText(rs["VehVIN"]);
    e.VehLic = TrimmedText(rs["VehLic"]);
    e.VehDate = TrimmedText(rs["VehDate"]);
    e.VehMileage = TrimmedText(rs["VehMileage"]);
    e.VehEng = TrimmedText(rs["VehEng"]);
    e.VehTrans = TrimmedText(rs["VehTrans"]);
}

void LoadEstimate(int32_t number) {
    data::Recordset& rs = de().Run("EstimateByNumber", {number});
    // For an unknown number EstimateRec keeps its former contents, and the caller gets no sign of
    // it.
    if (!rs.IsEOF()) ReadEstimateRow(rs, EstimateRec);
    rs.Close();
}

std::string EstStatusName(int16_t& status, int32_t schedDate) {
    static const std::array<const char*, 10> Names = {"Scheduled", "Arrived",   "In Progress", "Completed",
                                                      "Departed",  "Continued", "Cancelled",   "Rescheduled",
                                                      "No-show",   "Estimate Only"};
    // The caller's variable is changed along with the name: a scheduled estimate dated yesterday
    // becomes a no-show, one dated today stays. The stored row is not touched here.
    if (status == EstScheduled && schedDate < os::Today()) status = EstNoShow;
    // The status is the index into Names, so the order of the names must follow the status values;
    // anything outside 0 to 9 reads "Unknown".
    return status >= 0 && status < static_cast<int16_t>(Names.size()) ? Names[status] : "Unknown";
}

bool ReadStoredEstimate(int32_t number, EstimateRecord& e) {
    data::Recordset& rs = de().ResultSet("EstimateByNumber");
    if (rs.IsOpen()) rs.Close();
    de().Run("EstimateByNumber", {number});
    const bool found = !rs.IsEOF();
    // `e` is filled only when the row exists, so the result must be checked before its fields are
    // used.
    if (found) ReadEstimateRow(rs, e);
    rs.Close();
    return found;
}

std::string ChangedMeanwhile(const EstimateRecord& shown) {
    const std::string who = "Estimate # " + common::SixDigits(shown.EstimateNumber);
    const std::string nothing = " Nothing was changed.";
    EstimateRecord stored;
    if (!ReadStoredEstimate(shown.EstimateNumber, stored)) return who + " is no longer on file." + nothing;
    // An estimate already shown with the same workorder number passes; only a conversion the user
    // has not seen refuses.
    if (const int32_t wo = ConvertedWoNumber(stored.Comments); wo != 0 && ConvertedWoNumber(shown.Comments) != wo)
        return who + " was converted to Workorder # " + common::SixDigits(wo) + " at another station meanwhile." +
               nothing;
    if (const int32_t wo = ConvertingWoNumber(shown.EstimateNumber))
        return who + " is being converted to Workorder # " + common::SixDigits(wo) + "." + nothing;
    // Each status test also looks at the shown status, so an estimate opened as cancelled can
    // still be worked on.
    if (stored.Status == EstCancelled && shown.Status != EstCancelled)
        return who + " was cancelled at another station meanwhile." + nothing;
    if (stored.Status == EstRescheduled && shown.Status != EstRescheduled)
        return who + " was rescheduled at another station meanwhile." + nothing;
    if (stored.Status == EstContinued && shown.Status != EstContinued)
        return who + " was continued on another day at another station meanwhile." + nothing;
    // Tested last, so a conversion or one of the status changes above is reported ahead of a mere
    // change of date.
    if (stored.SchedDate != shown.SchedDate)
        return who + " was moved to " + basic::Format(stored.SchedDate, "mm/dd/yyyy") + " at another station meanwhile." +
               nothing;
    return "";
}

void RefuseChangedMeanwhile(const EstimateRecord& shown) {
    const std::string refusal = ChangedMeanwhile(shown);
    if (!refusal.empty()) throw EstimateChanged(refusal);
}

void SaveEstStatus(int16_t status) {
    // Opened before the check, so that check and write belong to one transaction; a refusal throws
    // and leaves it without a commit.
    data::Transaction write(de().Conn());
    RefuseChangedMeanwhile(EstimateRec);
    de().Run("SetStatus", {static_cast<int>(status), EstimateRec.EstimateNumber}).Close();
    write.Commit();
    // Set only after the commit, so a failed save leaves the shared record with its old status.
    EstimateRec.Status = status;
}

void CloneEstimateRows(int32_t from, int32_t to) {
    data::Transaction write(de().Conn());
    // CopyEstimateRows opens no transaction itself; this wrapper makes the estimate and its detail
    // rows one unit.
    CopyEstimateRows(from, to);
    write.Commit();
}

void CopyEstimateRows(int32_t from, int32_t to) {
    de().Run("CloneEstimate", {from, to});
    for (const char* rows : {"CloneParts", "CloneLabors", "CloneNotes", "CloneSublets", "CloneWaste", "CloneChecklist"})
        de().Run(rows, {to, from});
}

int32_t NextLaborNumber(int32_t estimateNumber) {
    data::Recordset& rs = de().ResultSet("SelectQuery");
    if (rs.IsOpen()) rs.Close();
    de().SetCommandText("SelectQuery",
                        "Select MAX(LaborNumber) from Labors where EstimateNumber = " + std::to_string(estimateNumber));
    de().Run("SelectQuery");
    int32_t next = 1;
    // MAX over no rows yields one row holding null, so the first labor line gets 1. With numbers 1
    // and 3 on file the next is 4; gaps are not filled.
    if (!rs.IsEOF() && !rs[0].IsNull()) next = rs[0].Long() + 1;
    rs.Close();
    return next;
}

void SplitLaborDesc(const std::string& description) {
    auto& lines = WorkOrders::CurrLaborRec.Text;
    size_t start = 0;
    // Runs over all lines, not just the pieces found, so text of the previous description is
    // blanked out. Pieces beyond the last line are dropped.
    for (size_t k = 0; k < lines.size(); ++k) {
        std::string piece;
        if (start != std::string::npos) {
            const size_t tab = description.find('\t', start);
            piece = description.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            // npos marks the text as used up. For "BRAKES\tFRONT PADS" the tab is at 6, so the
            // second piece starts at 7. After a trailing tab `start` equals the length, which
            // substr accepts and answers with an empty piece.
            start = tab == std::string::npos ? std::string::npos : tab + 1;
        }
        // Cuts as well as pads: each line ends up exactly 64 characters long.
        piece.resize(LaborLineWidth, ' ');
        lines[k] = piece;
    }
}

} // namespace scheduler
