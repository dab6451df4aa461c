// scheduler/ConvertToWo.cpp -- the Convert to WO command: an estimate made an open work order
// of the main program, its parts taken from stock.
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
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/Employees.h"
#include "common/Passwords.h"
#include "common/PasswordRec.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "customers/frmVehEdit.h"
#include "inventory/frmInvList.h"
#include "scheduler/ConvertRecovery.h"
#include "scheduler/EstBooking.h"
#include "scheduler/EstimateLines.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedSettings.h"
#include "scheduler/frmMain.h"
#include "stores/Customers.h"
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

ConversionHooks ConversionSteps;

namespace {

void Reached(std::string_view step) {
    if (ConversionSteps.AfterStep) ConversionSteps.AfterStep(step);
}

const std::string ConvCR = "\r";
const char* const Title = "Convert to WO";
const std::string MarkText = "Workorder # ";
constexpr size_t CommentsWidth = 255;

// The hourglass while the command runs, the default pointer however it ends.
struct Hourglass {
    explicit Hourglass(ui::Form& f) : form(f) { form.MousePointer = ui::vbHourglass; }
    ~Hourglass() { form.MousePointer = ui::vbDefault; }
    ui::Form& form;
};

// Adds to a 32-bit figure of the order; error 6 when the sum leaves 32 bits.
void AddCents(int32_t& slot, int64_t amount) {
    const int64_t sum = slot + amount;
    if (sum < INT32_MIN || sum > INT32_MAX) basic::Raise(basic::ErrOverflow);
    slot = static_cast<int32_t>(sum);
}

int32_t Fits32(int64_t amount) {
    if (amount < INT32_MIN || amount > INT32_MAX) basic::Raise(basic::ErrOverflow);
    return static_cast<int32_t>(amount);
}

template <class Line>
void AppendLine(std::vector<Line>& list, const Line& line) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(WorkOrders::ListEnd(list)), line);
}

void AddPartLines(int32_t estimate, ConvertedLines& out) {
    for (const PartRow& row : ReadPartRows(estimate)) {
        if (row.Quantity < INT16_MIN || row.Quantity > INT16_MAX) basic::Raise(basic::ErrOverflow);
        WorkOrders::WoPartLine line;
        line.StockNumber = row.PartNumber.substr(0, 21);
        line.Description = row.PartDesc.substr(0, 39);
        line.Quantity = static_cast<int16_t>(row.Quantity);
        line.Cost = row.Cost;
        line.Price = row.Price;
        line.List = row.List;
        AddCents(CurrWo.Totals.Cost[WorkOrders::CatParts], static_cast<int64_t>(row.Quantity) * row.Cost);
        WorkOrders::AdjustWoTotals(WorkOrders::CatParts, 0, Fits32(static_cast<int64_t>(row.Quantity) * row.Price));
        AppendLine(CurrWo.Parts, line);
        workorders::PartChangeRec move;
        move.Qty = row.Quantity;
        move.Cost = row.Cost;
        move.Price = row.Price;
        move.StockNumber = basic::Trim(row.PartNumber);
        out.Stock.push_back(move);
    }
}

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
    std::vector<Row> rows;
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
        line.Cost = MechanicCommission(row.Mechanic);
        line.Amount = row.Total;
        SplitLaborDesc(row.Description);
        AddCents(CurrWo.Totals.Cost[WorkOrders::CatLabor], workorders::MechanicLaborCost(row.Hours, row.Rate, row.Mechanic));
        AppendLine(CurrWo.Labor, line);
        WorkOrders::AdjustWoTotals(WorkOrders::CatLabor, 0, row.Total);
    }
}

void AddExtraLines(const ExtraRowKind& kind, int32_t estimate, std::vector<WorkOrders::WoExtraLine>& list,
                   int taxed, int untaxed) {
    for (const ExtraRow& row : ReadExtraRows(kind, estimate)) {
        const workorders::ExtraRec& r = row.Rec;
        WorkOrders::WoExtraLine line;
        line.Vendor = r.Vendor.substr(0, 32);
        line.VendorInvoice = r.VendorInvoice.substr(0, 11);
        line.Cost = r.Cost;
        line.Price = r.Price;
        line.Description = r.Desc1 + "\t" + r.Desc2 + "\t" + r.Desc3 + "\t" + r.Desc4;
        line.Taxable = r.Taxable.substr(0, 1);
        const int category = line.Taxable == "Y" ? taxed : untaxed;
        AddCents(CurrWo.Totals.Cost[static_cast<size_t>(category)], r.Cost);
        AppendLine(list, line);
        WorkOrders::AdjustWoTotals(category, 0, r.Price);
    }
}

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

// The estimate's stored comments, as another station may have left them.
std::string StoredComments(int32_t estimate) {
    data::Recordset& rs = de().Run("EstimateByNumber", {estimate});
    std::string comments;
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

void RefuseConverted(int32_t estimate, int32_t wo) {
    ui::MsgBox("Estimate # " + SixDigits(estimate) + " has already been converted to Workorder # " + SixDigits(wo) + ".",
               ui::vbOKOnly | ui::vbExclamation, Title);
}

void TellNotWritten(int32_t estimate, int32_t wo, bool workFileWritten, const std::string& error,
                    const std::string& notRemoved = "") {
    const std::string what = workFileWritten
                                 ? "The work file of Workorder # " + SixDigits(wo) +
                                       " was written, but the workorder could not be entered in the list of open "
                                       "workorders:"
                                 : "Workorder # " + SixDigits(wo) + " could not be written:";
    const std::string left =
        !workFileWritten ? ""
        : notRemoved.empty()
            ? ConvCR + ConvCR + "Its work file was removed."
            : ConvCR + ConvCR + "Its work file could not be removed now (" + notRemoved +
                  "); the next start of XVSched removes it.";
    ui::MsgBox("Estimate # " + SixDigits(estimate) + " was not converted." + ConvCR + ConvCR + what + ConvCR + error + left +
                   ConvCR + ConvCR + "Nothing was taken from stock.",
               ui::vbOKOnly | ui::vbCritical, Title);
}

std::string ErrorText(const std::exception& e) { return e.what(); }

void TakePart(workorders::PartChangeRec move, ConvertResult& result) {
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
    if (stock < 1) result.Reorder += ConvCR + move.StockNumber + " quantity in stock is now " + std::to_string(stock);
}

void TakeParts(const std::vector<workorders::PartChangeRec>& moves, ConvertResult& result) {
    if (moves.empty()) return;
    WholePartList();
    workorders::PartStockHold held;
    for (size_t k = 0; k < moves.size(); ++k) {
        TakePart(moves[k], result);
        Reached("part " + std::to_string(k + 1));
    }
    // The stock on disk before the mark says it was taken.
    Inventory::ForceInventoryFiles();
}

} // namespace

// ---- The steps ---------------------------------------------------------------------------------

void WholePartList() {
    // A part the background load has not reached yet would be sold without stock.
    if (!Inventory::InvList.InvLoaded && inventory::InvListFormExists()) inventory::InvListForm().FinishLoadNow();
}

int32_t ConvertedWoNumber(const std::string& comments) {
    const std::string text = basic::Trim(comments);
    if (text.compare(0, MarkText.size(), MarkText) != 0) return 0;
    size_t end = MarkText.size();
    while (end < text.size() && end - MarkText.size() < 9 && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end == MarkText.size()) return 0;
    return static_cast<int32_t>(std::stol(text.substr(MarkText.size(), end - MarkText.size())));
}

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
    if (s.ConvertedTo == 0 && s.UnderWay == 0 && EstimateRec.EstimateNumber == estimate)
        s.Refusal = ChangedMeanwhile(EstimateRec);
    return s;
}

} // namespace

ConvertResult WriteConversion(int32_t estimate, const std::string& comments, const ConvertedLines& lines) {
    ConvertResult result;
    // Nothing else happens while the system file is held for the number.
    const int fp = common::GetSysRec(true);
    result.WorkorderNumber = common::SysRec.next_workorder_number;
    ++common::SysRec.next_workorder_number;
    common::PutSysRec(fp);
    const int32_t wo = result.WorkorderNumber;
    CurrWo.WorkorderNumber = wo;
    common::WriteLog("Convert to WO: estimate " + std::to_string(estimate) + " takes workorder " + std::to_string(wo),
                     common::LogFileNum);
    auto notUsed = [&](const std::string& why) {
        common::WriteLog("Convert to WO: estimate " + std::to_string(estimate) + " " + why + "; workorder " +
                             std::to_string(wo) + " not used",
                         common::LogFileNum);
    };

    // Held until the estimate is marked: whoever finds the conversion under way meanwhile
    // knows by it that this station is still at work.
    ConversionLock lock(wo);
    if (!lock.Held()) {
        TellNotWritten(estimate, wo, false, "its lock file is held by another program");
        return result;
    }
    Reached("lock");
    StoredState stored;
    try {
        // The mark checked and the conversion recorded in one step, so that an estimate
        // converted at two stations at once becomes one order.
        EstWrite held;
        stored = ReadStoredState(estimate);
        if (stored.ConvertedTo == 0 && stored.UnderWay == 0 && stored.Refusal.empty()) {
            de().Run("AddConversion", {estimate, wo}).Close();
            held.Commit();
        }
    } catch (const basic::RuntimeError& e) {
        TellNotWritten(estimate, wo, false, ErrorText(e));
        return result;
    }
    if (stored.ConvertedTo != 0) {
        notUsed("was converted to " + std::to_string(stored.ConvertedTo) + " meanwhile");
        result.AlreadyConverted = true;
        RefuseConverted(estimate, stored.ConvertedTo);
        return result;
    }
    if (stored.UnderWay != 0) {
        notUsed("is being converted to " + std::to_string(stored.UnderWay));
        result.AlreadyConverted = true;
        ui::MsgBox("Estimate # " + SixDigits(estimate) + " is being converted to Workorder # " + SixDigits(stored.UnderWay) +
                       " at another station.",
                   ui::vbOKOnly | ui::vbExclamation, Title);
        return result;
    }
    if (!stored.Refusal.empty()) {
        notUsed("was changed at another station");
        result.AlreadyConverted = true;
        ui::MsgBox(stored.Refusal, ui::vbOKOnly | ui::vbExclamation, Title);
        return result;
    }
    Reached("under way");

    std::string reached, error;
    bool tagged = false;
    try {
        tagged = workorders::SaveNewWoFiles([&reached](std::string_view step) {
            reached = step;
            Reached(step);
        });
    } catch (const basic::RuntimeError& e) {
        error = ErrorText(e);
    }
    result.Written = !reached.empty() && reached != "work file";
    if (!result.Written) {
        // Nothing of the order stays for a list to find; what cannot be removed now the
        // next start removes.
        std::string left;
        try {
            RemoveUnfinishedOrder(wo);
            EstWrite held;
            de().Run("DeleteConversion", {estimate, wo}).Close();
            held.Commit();
        } catch (const basic::RuntimeError& e) {
            left = ErrorText(e);
        }
        TellNotWritten(estimate, wo, !reached.empty(), error, left);
        return result;
    }
    if (!tagged) result.Problems.insert(result.Problems.begin(), "its archive tag was not written" +
                                                                     (error.empty() ? "" : ": " + error));
    TakeParts(lines.Stock, result);
    try {
        result.Marked = MarkConverted(estimate, wo, comments);
        if (!result.Marked) result.Problems.push_back("the estimate's conversion was settled at another station");
    } catch (const basic::RuntimeError& e) {
        result.Problems.push_back("the estimate's comments could not be stored (the next start of XVSched stores "
                                  "them): " + ErrorText(e));
    }
    Reached("mark");
    lock.Release();
    return result;
}

// ---- The command -------------------------------------------------------------------------------

namespace {

// The estimate's comments as stored, in EstimateRec and the detail view.
void ShowStoredComments(frmMain& w, int32_t estimate) {
    const std::string text = basic::Trim(StoredComments(estimate));
    EstimateRec.Comments = text;
    w.ShownComments = text;
    w.txtComments.SetText(text);
}

// The refusals that come before the question; true when the estimate may be converted.
bool MayConvert(frmMain& w) {
    EstimateRecord& e = EstimateRec;
    if (w.CurrEstNum <= 0 || e.EstimateNumber != w.CurrEstNum) {
        ui::MsgBox("Must first select an estimate.", ui::vbInformation, Title);
        return false;
    }
    const int16_t answer =
        common::CheckGroupPassword(common::PasswordRec.Password[static_cast<size_t>(common::PwdWorkorders)], "Workorders");
    if (answer != common::PwdNone && answer != common::PwdRight) return false;
    const int16_t status = e.Status;
    if ((status == EstScheduled && StatusOptions.ScheduledToComplete == "E") ||
        (status == EstArrived && StatusOptions.ArrivedToComplete == "E")) {
        ui::MsgBox(std::string("Can not Convert to WO if estimate status is '") +
                       (status == EstScheduled ? "Scheduled" : "Arrived") + "'",
                   ui::vbOKOnly | ui::vbExclamation, Title);
        return false;
    }
    if (status != EstScheduled && status != EstArrived && status != EstInProgress) {
        int16_t shown = status;
        ui::MsgBox("Estimate status of '" + EstStatusName(shown, e.SchedDate) + "' can not be converted to a workorder",
                   ui::vbOKOnly | ui::vbExclamation, Title);
        return false;
    }
    // A conversion of it that was cut short is finished or undone first, and said so.
    if (const int32_t wo = ConvertingWoNumber(e.EstimateNumber)) {
        const SettledConversion settled = SettleConversion(e.EstimateNumber, wo);
        ui::MsgBox(settled.Text,
                   ui::vbOKOnly | (settled.How == Settled::Undone ? ui::vbInformation : ui::vbExclamation), Title);
        if (settled.How != Settled::Undone) {
            if (settled.How == Settled::Finished) ShowStoredComments(w, e.EstimateNumber);
            return false;
        }
    }
    // Its parts were taken from stock once already.
    if (const int32_t done = ConvertedWoNumber(StoredComments(e.EstimateNumber))) {
        RefuseConverted(e.EstimateNumber, done);
        return false;
    }
    // Without its record the order would go to whichever customer was current.
    w.FindEstimateCustomer(e.CustomerNumber);
    if (e.CustomerNumber <= 0 || Customers::CurrCust.Record.CustomerNumber != e.CustomerNumber) {
        ui::MsgBox("The customer of estimate # " + SixDigits(e.EstimateNumber) + " is not on file." + ConvCR +
                       "Choose the estimate's customer before converting it.",
                   ui::vbOKOnly | ui::vbExclamation, Title);
        return false;
    }
    const Customers::CustRec& c = Customers::CurrCust.Record;
    return ui::MsgBox("This function will convert an estimate" + ConvCR + "to a workorder which can then be managed" + ConvCR +
                          "by the Quorlix application." + ConvCR + ConvCR + "The estimate to be converted is # " +
                          SixDigits(e.EstimateNumber) + ConvCR + "for " + basic::Trim(TrimNull(c.Firstname)) + " " +
                          basic::Trim(TrimNull(c.Lastname)) + "." + ConvCR + ConvCR + "Do you wish to continue?",
                      ui::vbYesNo | ui::vbQuestion, Title) == ui::vbYes;
}

// The order's vehicle: the customer's stored one the estimate names, or the estimate's own,
// as the operator confirms it; a changed one is stored. False when the operator stopped or
// the vehicle could not be stored.
bool SettleVehicle() {
    const int32_t estimate = EstimateRec.EstimateNumber;
    LoadVehRecFromEst();
    FindEstVehicle(files::NoFile);
    CurrWo.Vehicle = Vehicles::CurrVeh;
    if (!EstimateHasVehicleTexts(estimate)) return true;
    customers::frmVehEdit dialog;
    dialog.Caption = "Convert to WO - Vehicle Information";
    dialog.IsNew = false;
    dialog.Show(ui::vbModal);
    const bool saved = dialog.Saved;
    dialog.Unload();
    if (!saved && ui::MsgBox("Vehicle update cancelled." + ConvCR + ConvCR + "Do you wish to continue with the conversion?",
                             ui::vbYesNo | ui::vbQuestion, Title) != ui::vbYes)
        return false;
    if (!VehRecChanged()) return true;
    if (!Vehicles::WriteVehicle()) {
        ui::MsgBox("The vehicle could not be stored." + ConvCR + "Estimate # " + SixDigits(estimate) + " was not converted.",
                   ui::vbOKOnly | ui::vbExclamation, Title);
        return false;
    }
    CurrWo.Vehicle = Vehicles::CurrVeh;
    StoreVehRecInEst();
    SaveEstVehicle(estimate);
    return true;
}

void FillWoHeader() {
    CurrWo.Status = "OPEN";
    CurrWo.Type = "Repair";
    const int16_t level = CurrWo.Customer.PricingLevel;
    CurrWo.Pricing = WorkOrders::PriceLevelNames[level >= 0 && level <= 3 ? static_cast<size_t>(level) : 3];
    int32_t day = EstimateRec.SchedDate;
    CurrWo.Totals.Date[WorkOrders::DateOpen] = common::DateToFile(day);
    const bool exempt = !basic::Trim(TrimNull(CurrWo.Customer.TaxIDNumber)).empty();
    for (size_t i = 0; i < 4; ++i) CurrWo.Totals.TaxRate[i] = exempt ? 0 : common::SysRec.tax_rate[i];
}

void TellResult(const ConvertResult& r, int32_t estimate) {
    if (r.Problems.empty()) {
        ui::MsgBox("Estimate # " + SixDigits(estimate) + " is now Workorder # " + SixDigits(r.WorkorderNumber),
                   ui::vbOKOnly, ui::App.Title);
        return;
    }
    std::string text = "Workorder # " + SixDigits(r.WorkorderNumber) + " was written for estimate # " +
                       SixDigits(estimate) + ", but:";
    for (const std::string& p : r.Problems) text += ConvCR + "- " + p;
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Title);
}

void CompleteEstimate(int16_t status) {
    const std::string& option = status == EstScheduled ? StatusOptions.ScheduledToComplete
                                : status == EstArrived ? StatusOptions.ArrivedToComplete
                                                       : StatusOptions.InProgressToComplete;
    const bool complete = option == "Y" || (option == "A" && ui::MsgBox("Change status to 'Completed'?",
                                                                         ui::vbYesNo | ui::vbQuestion, Title) == ui::vbYes);
    if (complete) {
        try {
            SaveEstStatus(EstCompleted);
            return;
        } catch (const EstimateChanged& e) {
            ui::MsgBox(e.what(), ui::vbOKOnly | ui::vbExclamation, Title);
        } catch (const basic::RuntimeError& e) {
            ui::MsgBox("The estimate's status could not be stored: " + ErrorText(e), ui::vbOKOnly | ui::vbExclamation,
                       Title);
        }
    }
    ui::MsgBox("Estimate status is still '" + EstStatusName(EstimateRec.Status, EstimateRec.SchedDate) + "'",
               ui::vbInformation, Title);
}

} // namespace

void frmMain::cmdConvert_Click() {
    Hourglass wait(*this);
    const int32_t estimate = EstimateRec.EstimateNumber;
    const int16_t status = EstimateRec.Status;
    ConvertedLines lines;
    // Up to here nothing of the order is written: a failing read or vehicle write stops it.
    try {
        if (!MayConvert(*this)) return;
        WorkOrders::ClearWo();
        if (!WorkOrders::WoCheckListSet) WorkOrders::ClearCheckListValues();
        CurrWo.Customer = Customers::CurrCust.Record;
        CurrWo.EmailAddress = Customers::CurrCust.EmailAddress;
        if (!SettleVehicle()) return;
        common::GetSysRec(false);   // the tax rates as they stand now
        FillWoHeader();
        lines = FillWoLines(estimate, EstimateRec.SchedDate);
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("Estimate # " + SixDigits(estimate) + " can not be converted:" + ConvCR + ErrorText(e) + ConvCR + ConvCR +
                       "No workorder was written.",
                   ui::vbOKOnly | ui::vbCritical, Title);
        return;
    }
    const std::string comments = basic::Trim(txtComments.Text());
    const ConvertResult done = WriteConversion(estimate, comments, lines);
    if (!done.Written) return;

    if (!done.Reorder.empty())
        ui::MsgBox("Parts which might need to be ordered." + ConvCR + done.Reorder, ui::vbInformation,
                   "Convert - Inventory Status");
    if (lines.NotesLeftOut > 0)
        ui::MsgBox("A workorder keeps " + std::to_string(WoFileNotes) + " notes." + ConvCR + "The last " +
                       std::to_string(lines.NotesLeftOut) + " of the estimate's notes were not taken into Workorder # " +
                       SixDigits(done.WorkorderNumber) + ".",
                   ui::vbInformation, Title);
    if (done.Marked) {
        const std::string text = ConvertedComments(done.WorkorderNumber, comments);
        EstimateRec.Comments = text;
        ShownComments = text;
        txtComments.SetText(text);
    }
    TellResult(done, estimate);
    CompleteEstimate(status);
}

} // namespace scheduler
