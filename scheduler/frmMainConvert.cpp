// scheduler/frmMainConvert.cpp -- the main window's Convert to WO command: the refusals and
// the question before, the vehicle as the operator confirms it, the conversion's steps
// (ConvertToWo.h) and what they did said afterwards.
#include "scheduler/frmMain.h"

#include <string>

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/PasswordRec.h"
#include "common/Passwords.h"
#include "common/SystemRecords.h"
#include "common/DayNumbers.h"
#include "customers/frmVehEdit.h"
#include "scheduler/ConvertRecovery.h"
#include "scheduler/ConvertToWo.h"
#include "scheduler/EstBooking.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedSettings.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "stores/WorkOrders.h"

namespace scheduler {

using common::SixDigits;
using common::TrimNull;
using WorkOrders::CurrWo;

namespace {

// A std::string and not a character pointer, so that a literal can be joined to it with +; two
// literals can not be added that way.
const std::string ConvertCR = "\r";
const char* const ConvertTitle = "Convert to WO";

std::string ConvertError(const std::exception& e) { return e.what(); }

// The hourglass while the command runs, the default pointer however it ends.
struct ConvertingPointer {
    explicit ConvertingPointer(ui::Form& f) : form(f) { form.MousePointer = ui::vbHourglass; }
    ~ConvertingPointer() { form.MousePointer = ui::vbDefault; }
    ui::Form& form;
};

// Used from two places: MayConvert finds the order number in the stored comments before the
// question, and TellStopped reports one that WriteConversion came upon later.
void RefuseConverted(int32_t estimate, int32_t wo) {
    ui::MsgBox("Estimate # " + SixDigits(estimate) + " has already been converted to Workorder # " + SixDigits(wo) + ".",
               ui::vbOKOnly | ui::vbExclamation, ConvertTitle);
}

// Tells apart how far the writing got. Without a work file the order itself failed; with one, the
// file was written but the entry in the list of open workorders failed, and the message also says
// what became of the file.
void TellNotWritten(int32_t estimate, int32_t wo, bool workFileWritten, const std::string& error,
                    const std::string& notRemoved = "") {
    const std::string what = workFileWritten
                                 ? "The work file of Workorder # " + SixDigits(wo) +
                                       " was written, but the workorder could not be entered in the list of open "
                                       "workorders:"
                                 : "Workorder # " + SixDigits(wo) + " could not be written:";
    // Three outcomes: no work file, so nothing to say; an empty notRemoved, meaning the file is
    // gone again; or the reason why it could not be removed, which is quoted.
    const std::string left =
        !workFileWritten ? ""
        : notRemoved.empty()
            ? ConvertCR + ConvertCR + "Its work file was removed."
            : ConvertCR + ConvertCR + "Its work file could not be removed now (" + notRemoved +
                  "); the next start of XVSched removes it.";
    ui::MsgBox("Estimate # " + SixDigits(estimate) + " was not converted." + ConvertCR + ConvertCR + what + ConvertCR + error + left +
                   ConvertCR + ConvertCR + "Nothing was taken from stock.",
               ui::vbOKOnly | ui::vbCritical, ConvertTitle);
}

// What stopped a conversion before its order was on file.
void TellStopped(const ConvertResult& r, int32_t estimate) {
    // None returns silently, so cmdConvert_Click can call this after each attempt without asking
    // first. It only reports; whether the command goes on is decided there by Written.
    switch (r.Stopped) {
    case ConvertStop::None:
        return;
    case ConvertStop::NotWritten:
        TellNotWritten(estimate, r.WorkorderNumber, r.WorkFileWritten, r.Error, r.NotRemoved);
        return;
    case ConvertStop::Converted:
        RefuseConverted(estimate, r.OtherWo);
        return;
    case ConvertStop::UnderWay:
        ui::MsgBox("Estimate # " + SixDigits(estimate) + " is being converted to Workorder # " + SixDigits(r.OtherWo) +
                       " at another station.",
                   ui::vbOKOnly | ui::vbExclamation, ConvertTitle);
        return;
    case ConvertStop::Changed:
        ui::MsgBox(r.Refusal, ui::vbOKOnly | ui::vbExclamation, ConvertTitle);
        return;
    }
}

// The estimate's comments as stored, in EstimateRec and the detail view.
void ShowStoredComments(frmMain& w, int32_t estimate) {
    // Record, remembered text and text box are set together, from the stored text, so that none of
    // them keeps the comments from before the conversion was settled.
    const std::string text = basic::Trim(StoredComments(estimate));
    EstimateRec.Comments = text;
    w.ShownComments = text;
    w.txtComments.SetText(text);
}

// The refusals that come before the question; true when the estimate may be converted.
bool MayConvert(frmMain& w) {
    EstimateRecord& e = EstimateRec;
    // The number alone is not enough: the checks below read EstimateRec, which must hold the
    // selected estimate and not another one loaded meanwhile.
    if (w.CurrEstNum <= 0 || e.EstimateNumber != w.CurrEstNum) {
        ui::MsgBox("Must first select an estimate.", ui::vbInformation, ConvertTitle);
        return false;
    }
    const int16_t answer =
        common::CheckGroupPassword(common::PasswordRec.Password[static_cast<size_t>(common::PwdWorkorders)], "Workorders");
    // Ends without a message of its own when the password was not given correctly.
    if (answer != common::PwdNone && answer != common::PwdRight) return false;
    const int16_t status = e.Status;
    // The option "E" bars conversion straight from that status. Scheduled and Arrived each have
    // their own option, so one may be barred while the other is allowed.
    if ((status == EstScheduled && StatusOptions.ScheduledToComplete == "E") ||
        (status == EstArrived && StatusOptions.ArrivedToComplete == "E")) {
        ui::MsgBox(std::string("Can not Convert to WO if estimate status is '") +
                       (status == EstScheduled ? "Scheduled" : "Arrived") + "'",
                   ui::vbOKOnly | ui::vbExclamation, ConvertTitle);
        return false;
    }
    // Only these three statuses can be converted; the test above has already dealt with the first
    // two where their option forbids it.
    if (status != EstScheduled && status != EstArrived && status != EstInProgress) {
        int16_t shown = status;
        ui::MsgBox("Estimate status of '" + EstStatusName(shown, e.SchedDate) + "' can not be converted to a workorder",
                   ui::vbOKOnly | ui::vbExclamation, ConvertTitle);
        return false;
    }
    // A conversion of it that was cut short is finished or undone first, and said so.
    if (const int32_t wo = ConvertingWoNumber(e.EstimateNumber)) {
        // A number other than 0 means that an earlier conversion was begun. Undone clears the way,
        // and the checks go on to a new conversion. Any other outcome ends the command; after
        // Finished the window also takes over the stored comments.
        const SettledConversion settled = SettleConversion(e.EstimateNumber, wo);
        ui::MsgBox(settled.Text,
                   ui::vbOKOnly | (settled.How == Settled::Undone ? ui::vbInformation : ui::vbExclamation), ConvertTitle);
        if (settled.How != Settled::Undone) {
            if (settled.How == Settled::Finished) ShowStoredComments(w, e.EstimateNumber);
            return false;
        }
    }
    // Its parts were taken from stock once already.
    if (const int32_t done = ConvertedWoNumber(StoredComments(e.EstimateNumber))) {
        // The mark is looked for in the comments as stored, not in the text box, so what the
        // operator has typed but not saved neither hides nor fakes a conversion.
        RefuseConverted(e.EstimateNumber, done);
        return false;
    }
    // Without its record the order would go to whichever customer was current.
    w.FindEstimateCustomer(e.CustomerNumber);
    // The search above returns nothing that is looked at here, so its success is judged by whether
    // the current customer now carries the estimate's number.
    if (e.CustomerNumber <= 0 || Customers::CurrCust.Record.CustomerNumber != e.CustomerNumber) {
        ui::MsgBox("The customer of estimate # " + SixDigits(e.EstimateNumber) + " is not on file." + ConvertCR +
                       "Choose the estimate's customer before converting it.",
                   ui::vbOKOnly | ui::vbExclamation, ConvertTitle);
        return false;
    }
    const Customers::CustRec& c = Customers::CurrCust.Record;
    return ui::MsgBox("This function will convert an estimate" + ConvertCR + "to a workorder which can then be managed" + ConvertCR +
                          "by the Quorlix application." + ConvertCR + ConvertCR + "The estimate to be converted is # " +
                          SixDigits(e.EstimateNumber) + ConvertCR + "for " + basic::Trim(TrimNull(c.Firstname)) + " " +
                          basic::Trim(TrimNull(c.Lastname)) + "." + ConvertCR + ConvertCR + "Do you wish to continue?",
                      ui::vbYesNo | ui::vbQuestion, ConvertTitle) == ui::vbYes;
}

// The order's vehicle: the customer's stored one the estimate names, or the estimate's own,
// as the operator confirms it; a changed one is stored. False when the operator stopped or
// the vehicle could not be stored.
bool SettleVehicle() {
    // Works on the shared current vehicle: it is filled from the estimate, matched with the stored
    // vehicles and copied to the order before any dialog opens. The early returns that let the
    // conversion go on rely on that copy.
    const int32_t estimate = EstimateRec.EstimateNumber;
    LoadVehRecFromEst();
    FindEstVehicle(files::NoFile);
    CurrWo.Vehicle = Vehicles::CurrVeh;
    // An estimate without vehicle texts gives the operator nothing to confirm, so the dialog is
    // skipped.
    if (!EstimateHasVehicleTexts(estimate)) return true;
    customers::frmVehEdit dialog;
    dialog.Caption = "Convert to WO - Vehicle Information";
    dialog.IsNew = false;
    dialog.Show(ui::vbModal);
    const bool saved = dialog.Saved;
    dialog.Unload();
    // Cancelling the dialog does not by itself stop the conversion: the operator is asked, and on
    // Yes it goes on.
    if (!saved && ui::MsgBox("Vehicle update cancelled." + ConvertCR + ConvertCR + "Do you wish to continue with the conversion?",
                             ui::vbYesNo | ui::vbQuestion, ConvertTitle) != ui::vbYes)
        return false;
    // With no change nothing is written, and the order keeps the vehicle copied above.
    if (!VehRecChanged()) return true;
    if (!Vehicles::WriteVehicle()) {
        ui::MsgBox("The vehicle could not be stored." + ConvertCR + "Estimate # " + SixDigits(estimate) + " was not converted.",
                   ui::vbOKOnly | ui::vbExclamation, ConvertTitle);
        return false;
    }
    // The copy made before the dialog is out of date by now, so it is taken again, and the
    // estimate gets the same vehicle. This follows the successful write, so that order and
    // estimate do not take over a vehicle that could not be stored.
    CurrWo.Vehicle = Vehicles::CurrVeh;
    StoreVehRecInEst();
    SaveEstVehicle(estimate);
    return true;
}

// Needs CurrWo.Customer filled and the system record fetched beforehand: the price level and the
// tax exemption come from the one, the tax rates from the other.
void FillWoHeader() {
    CurrWo.Status = "OPEN";
    CurrWo.Type = "Repair";
    const int16_t level = CurrWo.Customer.PricingLevel;
    // A level outside 0 to 3 falls back to entry 3 instead of reading past the names: 1 gives
    // entry 1, while -1 and 7 both give entry 3.
    CurrWo.Pricing = WorkOrders::PriceLevelNames[level >= 0 && level <= 3 ? static_cast<size_t>(level) : 3];
    // The order opens on the estimate's scheduled day, which need not be today.
    int32_t day = EstimateRec.SchedDate;
    CurrWo.Totals.Date[WorkOrders::DateOpen] = common::DateToFile(day);
    // Any tax ID that is not blank makes the customer exempt, and then all four rates are 0. An ID
    // of spaces only is trimmed to nothing and is taxed as usual.
    const bool exempt = !basic::Trim(TrimNull(CurrWo.Customer.TaxIDNumber)).empty();
    for (size_t i = 0; i < 4; ++i) CurrWo.Totals.TaxRate[i] = exempt ? 0 : common::SysRec.tax_rate[i];
}

void TellResult(const ConvertResult& r, int32_t estimate) {
    // Problems are things that went wrong although the order was written, so they are listed under
    // its number and not reported as a failed conversion.
    if (r.Problems.empty()) {
        ui::MsgBox("Estimate # " + SixDigits(estimate) + " is now Workorder # " + SixDigits(r.WorkorderNumber),
                   ui::vbOKOnly, ui::App.Title);
        return;
    }
    std::string text = "Workorder # " + SixDigits(r.WorkorderNumber) + " was written for estimate # " +
                       SixDigits(estimate) + ", but:";
    for (const std::string& p : r.Problems) text += ConvertCR + "- " + p;
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, ConvertTitle);
}

// Takes the status the estimate had when the command began. The last option covers whatever is
// neither Scheduled nor Arrived; after MayConvert that can only be In Progress.
void CompleteEstimate(int16_t status) {
    const std::string& option = status == EstScheduled ? StatusOptions.ScheduledToComplete
                                : status == EstArrived ? StatusOptions.ArrivedToComplete
                                                       : StatusOptions.InProgressToComplete;
    // "Y" completes without asking, "A" asks first, and any other value leaves the status alone.
    // The question appears only for "A", as the earlier tests cut the expression short.
    const bool complete = option == "Y" || (option == "A" && ui::MsgBox("Change status to 'Completed'?",
                                                                         ui::vbYesNo | ui::vbQuestion, ConvertTitle) == ui::vbYes);
    if (complete) {
        try {
            SaveEstStatus(EstCompleted);
            // Leaves only after a successful save. Both handlers below fall through to the last
            // message, so a failed save is followed by the status that still stands, as are an
            // option that does not complete and the answer No.
            return;
        } catch (const EstimateChanged& e) {
            ui::MsgBox(e.what(), ui::vbOKOnly | ui::vbExclamation, ConvertTitle);
        } catch (const basic::RuntimeError& e) {
            ui::MsgBox("The estimate's status could not be stored: " + ConvertError(e), ui::vbOKOnly | ui::vbExclamation,
                       ConvertTitle);
        }
    }
    ui::MsgBox("Estimate status is still '" + EstStatusName(EstimateRec.Status, EstimateRec.SchedDate) + "'",
               ui::vbInformation, ConvertTitle);
}

} // namespace

void frmMain::cmdConvert_Click() {
    ConvertingPointer wait(*this);
    // Number and status are copied at the start: the messages and CompleteEstimate use them at the
    // end, after many calls that work on the shared EstimateRec.
    const int32_t estimate = EstimateRec.EstimateNumber;
    const int16_t status = EstimateRec.Status;
    // Declared outside the try block because the lines are filled inside it but used after it.
    ConvertedLines lines;
    // Up to here nothing of the order is written: a failing read or vehicle write stops it.
    try {
        if (!MayConvert(*this)) return;
        // The order is shared state, so it is emptied before anything is filled in. The customer
        // follows first, since FillWoHeader reads the price level and tax ID from it.
        WorkOrders::ClearWo();
        if (!WorkOrders::WoCheckListSet) WorkOrders::ClearCheckListValues();
        CurrWo.Customer = Customers::CurrCust.Record;
        CurrWo.EmailAddress = Customers::CurrCust.EmailAddress;
        if (!SettleVehicle()) return;
        common::GetSysRec(false);   // the tax rates as they stand now
        FillWoHeader();
        lines = FillWoLines(estimate, EstimateRec.SchedDate);
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("Estimate # " + SixDigits(estimate) + " can not be converted:" + ConvertCR + ConvertError(e) + ConvertCR + ConvertCR +
                       "No workorder was written.",
                   ui::vbOKOnly | ui::vbCritical, ConvertTitle);
        return;
    }
    // Taken from the text box, so the conversion works with the comments as they stand on the
    // screen.
    const std::string comments = basic::Trim(txtComments.Text());
    const ConvertResult done = WriteConversion(estimate, comments, lines);
    TellStopped(done, estimate);
    // Written alone decides whether to go on. Past this point the order exists, so what follows
    // only informs the operator and brings the estimate up to date.
    if (!done.Written) return;

    if (!done.Reorder.empty())
        ui::MsgBox("Parts which might need to be ordered." + ConvertCR + done.Reorder, ui::vbInformation,
                   "Convert - Inventory Status");
    if (lines.NotesLeftOut > 0)
        ui::MsgBox("A workorder keeps " + std::to_string(WoFileNotes) + " notes." + ConvertCR + "The last " +
                       std::to_string(lines.NotesLeftOut) + " of the estimate's notes were not taken into Workorder # " +
                       SixDigits(done.WorkorderNumber) + ".",
                   ui::vbInformation, ConvertTitle);
    // Only when the estimate was marked does the window show the comments with the order number;
    // otherwise it would display a mark that is not stored.
    if (done.Marked) {
        const std::string text = ConvertedComments(done.WorkorderNumber, comments);
        EstimateRec.Comments = text;
        ShownComments = text;
        txtComments.SetText(text);
    }
    TellResult(done, estimate);
    // Comes after the result was told, because it may ask a question and can fail on its own
    // without affecting the order.
    CompleteEstimate(status);
}

} // namespace scheduler
