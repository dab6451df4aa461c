// scheduler/ConvertToWo.cpp -- the steps of Convert to WO: an estimate made an open work
// order of the main program, its parts taken from stock; they show no window (the command
// is in frmMainConvert.cpp).
#include "scheduler/ConvertToWo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <string>

#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "common/Amounts.h"
#include "common/Employees.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "inventory/frmInvList.h"
#include "scheduler/ConvertRecovery.h"
#include "scheduler/EstimateLines.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedDatabase.h"
#include "stores/Inventory.h"
#include "stores/Vehicles.h"
#include "stores/WoFigures.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/WoEditLines.h"
#include "workorders/editor/WoPartStock.h"
#include "workorders/list/mnuWorkorders.h"

namespace scheduler {

using common::SixDigits;
using common::TrimNull;
using WorkOrders::CurrWo;

// The default-built hook is an empty std::function, so the conversion steps run without it unless
// a caller assigns AfterStep.
ConversionHooks ConversionSteps;

namespace {

// Calling an empty std::function throws std::bad_function_call, hence the test. Whatever the hook
// itself throws passes through to the step that called it.
void Reached(std::string_view step) {
    if (ConversionSteps.AfterStep) ConversionSteps.AfterStep(step);
}

const std::string ConvCR = "\r";
const std::string MarkText = "Workorder # ";
constexpr size_t CommentsWidth = 255;

// Adds to a 32-bit figure of the order; error 6 when the sum leaves 32 bits.
void AddCents(int32_t& slot, int64_t amount) {
    // The sum is formed in 64 bits, so the range test sees the true value; the slot is left
    // untouched when the error is raised.
    const int64_t sum = slot + amount;
    if (sum < INT32_MIN || sum > INT32_MAX) basic::Raise(basic::ErrOverflow);
    slot = static_cast<int32_t>(sum);
}

// Narrows a product already computed in 64 bits. Quantity 30000 at price 100000 gives 3000000000,
// above 2147483647, and raises error 6 instead of wrapping to a negative figure.
int32_t Fits32(int64_t amount) {
    if (amount < INT32_MIN || amount > INT32_MAX) basic::Raise(basic::ErrOverflow);
    return static_cast<int32_t>(amount);
}

template <class Line>
void AppendLine(std::vector<Line>& list, const Line& line) {
    // The position comes from ListEnd, not from list.end(): whatever sits at or past that index
    // moves back one place and is not overwritten.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(WorkOrders::ListEnd(list)), line);
}

void AddPartLines(int32_t estimate, ConvertedLines& out) {
    for (const PartRow& row : ReadPartRows(estimate)) {
        // The order's line keeps the quantity in 16 bits, so one like 40000 is refused before
        // anything of this row reaches CurrWo. Rows before it have been added by then.
        if (row.Quantity < INT16_MIN || row.Quantity > INT16_MAX) basic::Raise(basic::ErrOverflow);
        WorkOrders::WoPartLine line;
        line.StockNumber = row.PartNumber.substr(0, 21);
        line.Description = row.PartDesc.substr(0, 39);
        line.Quantity = static_cast<int16_t>(row.Quantity);
        line.Cost = row.Cost;
        line.Price = row.Price;
        line.List = row.List;
        // Cost and price go separate ways: cost is added straight to the category's slot, price
        // goes through AdjustWoTotals. Three pieces at cost 1250 and price 1999 add 3750 to the
        // cost and pass 5997 on. The factors are widened first, so the multiplication itself
        // cannot overflow.
        AddCents(CurrWo.Totals.Cost[WorkOrders::CatParts], static_cast<int64_t>(row.Quantity) * row.Cost);
        WorkOrders::AdjustWoTotals(WorkOrders::CatParts, 0, Fits32(static_cast<int64_t>(row.Quantity) * row.Price));
        AppendLine(CurrWo.Parts, line);
        Inventory::PartChangeRec move;
        move.Qty = row.Quantity;
        move.Cost = row.Cost;
        move.Price = row.Price;
        // The stock move carries the whole part number, trimmed, while the order's line has it cut
        // to 21 characters. TakePart looks the part up by this one.
        move.StockNumber = basic::Trim(row.PartNumber);
        out.Stock.push_back(move);
    }
}

// Loads the employee list on first need, which a negative NumEmployees signals. No mechanic (0 or
// less) or one not in the list gives 0, so the labor line is still made.
int32_t MechanicCommission(int32_t mechanic) {
    if (common::NumEmployees < 0) common::LoadEmployees();
    const common::EmployeeRec* emp = mechanic > 0 ? common::FindEmployee(mechanic) : nullptr;
    return emp ? emp->PayInfo.Commission : 0;
}

void AddLaborLines(int32_t estimate, int32_t schedDate) {
    data::Recordset& rs = de().Run("LaborForEstimate", {estimate});
    struct Row {
        std::string Description;
        int32_t Hours, Rate, Total, Mechanic;
    };
    // The rows are copied out and the recordset closed before a line is built. longOf reads
    // through rs, so it must not be called after the Close.
    std::vector<Row> rows;
    // A Null figure reads as 0. A row with Null hours is therefore kept as a line of zero hours;
    // the skip below drops only negative ones.
    auto longOf = [&rs](const char* c) { return rs[c].IsNull() ? 0 : rs[c].Long(); };
    for (; !rs.IsEOF(); rs.MoveNext())
        rows.push_back({rs["Description"].IsNull() ? std::string() : rs["Description"].Text(), longOf("LaborHours"),
                        longOf("LaborRate"), longOf("LaborTotal"), longOf("Mechanic")});
    rs.Close();
    for (const Row& row : rows) {
        // Hours carried over from an earlier day are that day's work, not this order's.
        if (row.Hours < 0) continue;
        WorkOrders::CurrLaborRec = WorkOrders::WoLaborLine{};
        WorkOrders::WoLaborLine& line = WorkOrders::CurrLaborRec;
        line.WorkDate = basic::Format(schedDate, "mm/dd/yyyy");
        line.EmployeeNumber = row.Mechanic;
        line.Hours = row.Hours;
        line.Rate = row.Rate;
        // This field carries the mechanic's commission figure, not what the labor cost; that is
        // worked out by MechanicLaborCost and added to the order's totals below.
        line.Cost = MechanicCommission(row.Mechanic);
        line.Amount = row.Total;
        // SplitLaborDesc is handed only the text, so its pieces can reach the line only through
        // the shared CurrLaborRec. It has to run before AppendLine copies that record into the
        // order.
        SplitLaborDesc(row.Description);
        AddCents(CurrWo.Totals.Cost[WorkOrders::CatLabor], workorders::MechanicLaborCost(row.Hours, row.Rate, row.Mechanic));
        AppendLine(CurrWo.Labor, line);
        WorkOrders::AdjustWoTotals(WorkOrders::CatLabor, 0, row.Total);
    }
}

// Serves both sublets and waste: the caller gives the list to fill and the two categories, and
// each row's figures go to one of them by its own tax flag.
void AddExtraLines(const ExtraRowKind& kind, int32_t estimate, std::vector<WorkOrders::WoExtraLine>& list,
                   int taxed, int untaxed) {
    for (const ExtraRow& row : ReadExtraRows(kind, estimate)) {
        const workorders::ExtraRec& r = row.Rec;
        WorkOrders::WoExtraLine line;
        line.Vendor = r.Vendor.substr(0, 32);
        line.VendorInvoice = r.VendorInvoice.substr(0, 11);
        line.Cost = r.Cost;
        line.Price = r.Price;
        // The four descriptions share one field, parted by tabs. Blank ones keep their tab, so
        // each text keeps its place.
        line.Description = r.Desc1 + "\t" + r.Desc2 + "\t" + r.Desc3 + "\t" + r.Desc4;
        line.Taxable = r.Taxable.substr(0, 1);
        // Only a capital "Y" as the first character counts as taxed; "N", "y" or an empty flag all
        // go to the untaxed category.
        const int category = line.Taxable == "Y" ? taxed : untaxed;
        AddCents(CurrWo.Totals.Cost[static_cast<size_t>(category)], r.Cost);
        AppendLine(list, line);
        WorkOrders::AdjustWoTotals(category, 0, r.Price);
    }
}

// Fills CurrWo.Notes from index 0 and returns how many rows found no room: 34 rows fill notes 0 to
// 29 and return 4. Notes past the last row keep what they held.
int AddNotes(int32_t estimate) {
    const std::vector<NoteRow> rows = ReadNoteRows(estimate);
    const size_t kept = std::min(rows.size(), static_cast<size_t>(WoFileNotes));
    for (size_t n = 0; n < kept; ++n) {
        WorkOrders::Note& note = CurrWo.Notes[n];
        note = WorkOrders::Note{};
        for (size_t k = 0; k < rows[n].Lines.size(); ++k) note[k] = rows[n].Lines[k];
    }
    return static_cast<int>(rows.size() - kept);
}

std::string ErrorText(const std::exception& e) { return e.what(); }

// The move is taken by value because its TagIndex is filled in here. A runtime error on one part
// becomes an entry in Problems, so the parts after it are still taken.
void TakePart(Inventory::PartChangeRec move, ConvertResult& result) {
    move.TagIndex = Inventory::FindInvTag(move.StockNumber);
    // A part the inventory does not have is sold without stock.
    if (move.TagIndex < 0) return;
    int16_t stock = 0;
    workorders::PartStockResult taken = workorders::PartStockResult::Skipped;
    try {
        taken = workorders::ApplyPartChange(move, "Convert - Update Inventory", stock);
    } catch (const basic::RuntimeError& e) {
        result.Problems.push_back("part '" + move.StockNumber + "' was not taken from stock: " + ErrorText(e));
        return;
    }
    if (taken != workorders::PartStockResult::Taken) {
        common::WriteLog("Convert to WO: workorder " + std::to_string(result.WorkorderNumber) + ", part '" +
                             move.StockNumber + "' quantity " + std::to_string(move.Qty) +
                             " not applied to the inventory",
                         common::LogFileNum);
        result.Problems.push_back("part '" + move.StockNumber + "' was not taken from stock");
        return;
    }
    // The stock left after this part was taken decides the reorder notice: 1 left says nothing, 0
    // or below adds a line.
    if (stock < 1) result.Reorder += ConvCR + move.StockNumber + " quantity in stock is now " + std::to_string(stock);
}

void TakeParts(const std::vector<Inventory::PartChangeRec>& moves, ConvertResult& result) {
    if (moves.empty()) return;
    // The list must be whole before the first lookup, since TakePart silently passes over a part
    // it cannot find. The hold then spans all the parts and the forced write at the end.
    WholePartList();
    workorders::PartStockHold held;
    for (size_t k = 0; k < moves.size(); ++k) {
        TakePart(moves[k], result);
        // Counted from 1 and reported for every move, including a part that was not found or not
        // taken.
        Reached("part " + std::to_string(k + 1));
    }
    // The stock on disk before the mark says it was taken.
    Inventory::ForceInventoryFiles();
}

} // namespace

// ---- The steps ---------------------------------------------------------------------------------

// The estimate's stored comments, as another station may have left them.
std::string StoredComments(int32_t estimate) {
    data::Recordset& rs = de().Run("EstimateByNumber", {estimate});
    std::string comments;
    // A missing row and Null comments both give an empty text, which ConvertedWoNumber reads as
    // not converted.
    if (!rs.IsEOF() && !rs["Comments"].IsNull()) comments = rs["Comments"].Text();
    rs.Close();
    return comments;
}

// The year, make and model as stored: a text stored as one blank counts as given.
bool EstimateHasVehicleTexts(int32_t estimate) {
    data::Recordset& rs = de().Run("EstimateByNumber", {estimate});
    bool any = false;
    if (!rs.IsEOF())
        for (const char* c : {"VehYear", "VehMake", "VehModel"})
            if (!rs[c].IsNull() && !rs[c].Text().empty()) any = true;
    rs.Close();
    return any;
}

void WholePartList() {
    // A part the background load has not reached yet would be sold without stock.
    if (!Inventory::InvList.InvLoaded && inventory::InvListFormExists()) inventory::InvListForm().FinishLoadNow();
}

// "Workorder # 000548 brakes" gives 548. The text must begin with the mark, in the same case, and
// at least one digit must follow, otherwise the answer is 0. At most nine digits are read, so the
// largest value, 999999999, fits 32 bits.
int32_t ConvertedWoNumber(const std::string& comments) {
    const std::string text = basic::Trim(comments);
    if (text.compare(0, MarkText.size(), MarkText) != 0) return 0;
    size_t end = MarkText.size();
    while (end < text.size() && end - MarkText.size() < 9 && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end == MarkText.size()) return 0;
    return static_cast<int32_t>(std::stol(text.substr(MarkText.size(), end - MarkText.size())));
}

// Order 548 with comments "brakes" becomes "Workorder # 000548 brakes". With six digits the mark
// and its blank take 19 characters, leaving 236 for the old comments; the rest is cut off. The
// outer Trim removes the blank left when there were no comments. The mark must stay at the front,
// where ConvertedWoNumber looks for it.
std::string ConvertedComments(int32_t wo, const std::string& comments) {
    const std::string text = MarkText + SixDigits(wo) + " " + basic::Trim(comments);
    return basic::Trim(text.substr(0, std::min(text.size(), CommentsWidth)));
}

void LoadVehRecFromEst() {
    // A blank record first: nothing of a vehicle read before reaches the file.
    Vehicles::InitVehRec();
    Vehicles::CurrVehOffset = -1;
    Vehicles::VehRec& v = Vehicles::CurrVeh;
    const EstimateRecord& e = EstimateRec;
    v.Year = e.VehYear;
    v.Make = e.VehMake;
    v.Model = e.VehModel;
    v.VIN = e.VehVIN;
    v.LicenseNumber = e.VehLic;
    v.EngineSize = e.VehEng;
    v.Transmission = e.VehTrans;
    // A blank or unreadable date is stored as 0 rather than stopping the conversion; IsDate is
    // asked first so that CDate only meets text it can read. The cast drops a time of day.
    const std::string date = basic::Trim(e.VehDate);
    if (!date.empty() && basic::IsDate(date)) {
        int32_t serial = static_cast<int32_t>(basic::CDate(date));
        v.Date = common::DateToFile(serial);
    } else {
        v.Date = 0;
    }
    const std::string miles = basic::Trim(e.VehMileage);
    v.Mileage = basic::IsNumeric(miles) ? static_cast<int32_t>(basic::Val(miles)) : 0;
}

// Texts are compared with TrimNull applied to both sides, so padding it strips does not count as a
// change. The mileage is compared as a number.
bool VehRecChanged() {
    const Vehicles::VehRec& a = Vehicles::CurrVeh;
    const Vehicles::VehRec& b = CurrWo.Vehicle;
    if (a.Mileage != b.Mileage) return true;
    const std::array<std::pair<const std::string*, const std::string*>, 7> texts = {{
        {&a.EngineSize, &b.EngineSize},
        {&a.LicenseNumber, &b.LicenseNumber},
        {&a.Make, &b.Make},
        {&a.Model, &b.Model},
        {&a.Transmission, &b.Transmission},
        {&a.VIN, &b.VIN},
        {&a.Year, &b.Year},
    }};
    for (const auto& [x, y] : texts)
        if (TrimNull(*x) != TrimNull(*y)) return true;
    for (size_t i = 0; i < a.VComment.size(); ++i)
        if (TrimNull(a.VComment[i]) != TrimNull(b.VComment[i])) return true;
    return false;
}

// Lines and figures are added to what CurrWo already holds, so a second run on the same CurrWo
// would count them twice. An error part way leaves CurrWo partly filled.
ConvertedLines FillWoLines(int32_t estimate, int32_t schedDate) {
    ConvertedLines out;
    AddPartLines(estimate, out);
    AddLaborLines(estimate, schedDate);
    AddExtraLines(SubletRows, estimate, CurrWo.Sublets, WorkOrders::CatSublet, WorkOrders::CatNonTaxSublet);
    AddExtraLines(WasteRows, estimate, CurrWo.Waste, WorkOrders::CatWaste, WorkOrders::CatNonTaxWaste);
    out.NotesLeftOut = AddNotes(estimate);
    return out;
}

namespace {

// What the estimate's stored row says against converting it now: the order it was converted
// to, the one it is being converted to, or another station's change to it meanwhile.
struct StoredState {
    int32_t ConvertedTo = 0;
    int32_t UnderWay = 0;
    std::string Refusal;
};

StoredState ReadStoredState(int32_t estimate) {
    StoredState s;
    s.ConvertedTo = ConvertedWoNumber(StoredComments(estimate));
    s.UnderWay = ConvertingWoNumber(estimate);
    // The comparison needs EstimateRec to hold this very estimate; with another one loaded no
    // change is looked for. It is also skipped when a conversion was found, which is the stronger
    // reason to refuse.
    if (s.ConvertedTo == 0 && s.UnderWay == 0 && EstimateRec.EstimateNumber == estimate)
        s.Refusal = ChangedMeanwhile(EstimateRec);
    return s;
}

// Why the estimate may not be converted now, from its stored row; None when it may.
ConvertStop StoredRefusal(const StoredState& stored, ConvertResult& result) {
    if (stored.ConvertedTo != 0) {
        result.OtherWo = stored.ConvertedTo;
        return ConvertStop::Converted;
    }
    if (stored.UnderWay != 0) {
        result.OtherWo = stored.UnderWay;
        return ConvertStop::UnderWay;
    }
    if (!stored.Refusal.empty()) {
        result.Refusal = stored.Refusal;
        return ConvertStop::Changed;
    }
    return ConvertStop::None;
}

void Stop(ConvertResult& result, ConvertStop why, const std::string& error = "") {
    result.Stopped = why;
    result.Error = error;
    // AlreadyConverted is set for all three refusals caused by another station, a mere change
    // included. Callers that need to tell them apart must read Stopped.
    result.AlreadyConverted = why == ConvertStop::Converted || why == ConvertStop::UnderWay || why == ConvertStop::Changed;
}

// The next work-order number, taken while nothing else happens to the system file.
int32_t TakeWoNumber(int32_t estimate) {
    // The system record stays held from this read to PutSysRec, so two stations cannot read the
    // same number. With 548 stored, 548 is returned and 549 written back. The number is spent from
    // then on, even if the conversion stops right after.
    const int fp = common::GetSysRec(true);
    const int32_t wo = common::SysRec.next_workorder_number;
    ++common::SysRec.next_workorder_number;
    common::PutSysRec(fp);
    common::WriteLog("Convert to WO: estimate " + std::to_string(estimate) + " takes workorder " + std::to_string(wo),
                     common::LogFileNum);
    return wo;
}

// The mark checked and the conversion recorded in one step, so that an estimate converted at
// two stations at once becomes one order. False (Stopped set) when it may not go on.
bool RecordConversion(int32_t estimate, ConvertResult& result) {
    const int32_t wo = result.WorkorderNumber;
    StoredState stored;
    try {
        // The hold has to come before the read. Read first, two stations could both find no
        // conversion and both add a row.
        EstWrite held;
        stored = ReadStoredState(estimate);
        if (stored.ConvertedTo == 0 && stored.UnderWay == 0 && stored.Refusal.empty()) {
            de().Run("AddConversion", {estimate, wo}).Close();
            held.Commit();
        }
    } catch (const basic::RuntimeError& e) {
        Stop(result, ConvertStop::NotWritten, ErrorText(e));
        return false;
    }
    // The same state is judged again once the hold is gone, so the log is written without keeping
    // other stations waiting.
    const ConvertStop refused = StoredRefusal(stored, result);
    if (refused == ConvertStop::None) return true;
    const std::string why = refused == ConvertStop::Converted ? "was converted to " + std::to_string(stored.ConvertedTo) + " meanwhile"
                            : refused == ConvertStop::UnderWay ? "is being converted to " + std::to_string(stored.UnderWay)
                                                               : std::string("was changed at another station");
    common::WriteLog("Convert to WO: estimate " + std::to_string(estimate) + " " + why + "; workorder " +
                         std::to_string(wo) + " not used",
                     common::LogFileNum);
    Stop(result, refused);
    return false;
}

// The order's work file, index entry and archive tag. False (Stopped set) when the order is
// not in the index: what was written of it is removed, or left for the next start.
bool WriteOrderFiles(int32_t estimate, ConvertResult& result) {
    const int32_t wo = result.WorkorderNumber;
    std::string reached, error;
    bool tagged = false;
    try {
        tagged = workorders::SaveNewWoFiles([&reached](std::string_view step) {
            // The step is noted before the hook runs, so an error raised from the hook still finds
            // the step counted as done.
            reached = step;
            Reached(step);
        });
    } catch (const basic::RuntimeError& e) {
        error = ErrorText(e);
    }
    // The last step reported decides, not whether an error came: nothing or "work file" means the
    // order is not in the index, anything later means it is. An error after the index step
    // therefore leaves the order standing, with only its archive tag told as a problem.
    result.Written = !reached.empty() && reached != "work file";
    if (!result.Written) {
        // Nothing of the order stays for a list to find; what cannot be removed now the
        // next start removes.
        try {
            // Files first, row second. If the removal fails, the Conversions row is still there,
            // and by it the next start finds the order to undo.
            RemoveUnfinishedOrder(wo);
            EstWrite held;
            de().Run("DeleteConversion", {estimate, wo}).Close();
            held.Commit();
        } catch (const basic::RuntimeError& e) {
            result.NotRemoved = ErrorText(e);
        }
        result.WorkFileWritten = !reached.empty();
        Stop(result, ConvertStop::NotWritten, error);
        return false;
    }
    if (!tagged) result.Problems.insert(result.Problems.begin(), "its archive tag was not written" +
                                                                     (error.empty() ? "" : ": " + error));
    return true;
}

// The estimate's comments made to name the order.
void MarkEstimate(int32_t estimate, const std::string& comments, ConvertResult& result) {
    try {
        // When this fails the Conversions row stays, so the next start can still finish the mark.
        // By now the order is on file and its stock dealt with, hence a problem is noted and
        // nothing is stopped.
        result.Marked = MarkConverted(estimate, result.WorkorderNumber, comments);
        if (!result.Marked) result.Problems.push_back("the estimate's conversion was settled at another station");
    } catch (const basic::RuntimeError& e) {
        result.Problems.push_back("the estimate's comments could not be stored (the next start of XVSched stores "
                                  "them): " + ErrorText(e));
    }
    Reached("mark");
}

} // namespace

ConvertResult WriteConversion(int32_t estimate, const std::string& comments, const ConvertedLines& lines) {
    ConvertResult result;
    result.WorkorderNumber = TakeWoNumber(estimate);
    // SaveNewWoFiles is given no number, so CurrWo must carry it before the order's files are
    // written.
    CurrWo.WorkorderNumber = result.WorkorderNumber;
    // Held until the estimate is marked: whoever finds the conversion under way meanwhile
    // knows by it that this station is still at work.
    ConversionLock lock(result.WorkorderNumber);
    if (!lock.Held()) {
        Stop(result, ConvertStop::NotWritten, "its lock file is held by another program");
        return result;
    }
    Reached("lock");
    if (!RecordConversion(estimate, result)) return result;
    Reached("under way");
    if (!WriteOrderFiles(estimate, result)) return result;
    // Stock comes before the mark because the mark deletes the Conversions row; in the other order
    // a crash between the two would leave parts untaken with nothing to show it.
    TakeParts(lines.Stock, result);
    MarkEstimate(estimate, comments, result);
    // Let go only after the mark. The early returns above leave this to the lock's destructor.
    lock.Release();
    return result;
}

} // namespace scheduler
