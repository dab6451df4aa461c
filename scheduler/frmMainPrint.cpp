// scheduler/frmMainPrint.cpp -- the main window's print commands: the estimate, the day
// list and the technician worksheet with its vehicle summary.
#include "scheduler/frmMain.h"

#include <exception>

#include "platform/basic/Errors.h"
#include "platform/ui/Application.h"
#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "customers/VehicleHistoryByVIN.h"
#include "customers/rptGeneric.h"
#include "scheduler/EstimatePrint.h"
#include "scheduler/SchedSettings.h"
#include "scheduler/rptEstimate.h"
#include "scheduler/rptWorksheet.h"
#include "stores/Customers.h"
#include "stores/WorkOrders.h"

namespace scheduler {

namespace {

// Message texts break their lines with a lone carriage return. The tests compare whole prompts,
// "\r" included, so another line end here would no longer match them.
constexpr const char* CR = "\r";

// Takes the texts in list order and leaves the item data behind. An empty list gives an empty
// vector, which prints as no rows.
std::vector<std::string> ListLines(const ui::ListBox& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
    return lines;
}

// A print that failed is told, and nothing of the estimate changes after it.
void TellPrintFailed(const std::string& what, const std::exception& e, const std::string& title) {
    // The closing sentence holds because both callers return right after this message, before they
    // reach the status step.
    ui::MsgBox("The " + what + " could not be printed (" + e.what() + ")." + CR + "Its status was not changed.",
               ui::vbExclamation + ui::vbOKOnly, title);
}

// Shows `rpt` as a modal preview or prints it; false when the operator cancelled the
// printer dialog, so that nothing was printed.
bool PreviewOrPrint(print::ReportLayout& rpt, bool preview) {
    if (preview) {
        // A preview counts as a print whatever the operator does in it: once the window is closed
        // the caller goes on to the status step.
        rpt.Show();
        return true;
    }
    return rpt.PrintReport(PrintOptions.ShowPrinterDialog);
}

// The status step after a print: `option` "Y" changes at once, "A" asks with `question`.
bool StatusChangeWanted(const std::string& option, const std::string& question) {
    // What is neither Change nor Ask ends in false without a question. The tests show this for
    // "N", "E" and the small letters "y" and "a"; the refusal that "E" stands for on the worksheet
    // is made in cmdPrintWorksheet_Click, not here.
    switch (StatusStepOf(option)) {
    case StatusStep::Change: return true;
    case StatusStep::Ask:
        return ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion, "Print Estimate") == ui::vbYes;
    case StatusStep::None: break;
    }
    return false;
}

} // namespace

// Runs in a fixed order: options and detail are brought up to date, the operator confirms an
// unusual status, the report is built and shown, and the status is touched last. Each early return
// therefore leaves the estimate as it was.
void frmMain::cmdPrintEstimate_Click() {
    if (EstimateRec.EstimateNumber <= 0) {
        ui::MsgBox("Must first select an estimate to print.", ui::vbInformation + ui::vbOKOnly, "Print Estimate");
        return;
    }
    // The print options are loaded again at each click, so a change to them counts from the next
    // print on. StatusOptions is not reloaded here; its values in memory are used.
    LoadPrintOptions();
    ShowEstimateDetail();
    if (EstimateRec.Status != EstScheduled &&
        ui::MsgBox(std::string("Current status is not \"Scheduled\".") + CR + CR +
                       "Do you want to print the estimate anyway?",
                   ui::vbYesNo + ui::vbQuestion, "Print Estimate") != ui::vbYes)
        return;
    try {
        MousePointer = ui::vbHourglass;
        // Rows and report are members of the window, not locals, because the report gets a bare
        // pointer to the rows and both outlive this call.
        EstimatePrintRs = MakeEstimatePrintRs();
        AddEstimatePrintRows(EstimatePrintRs, EstimateRec.EstimateNumber, PrintOptions.ShowPartNumbersOnEst,
                             txtTotalTax.Text());
        // The six totals are passed as the texts in the window's boxes; nothing is added up again
        // for the paper.
        EstimateReport = MakeRptEstimate(PrintOptions.PrintDisclosure,
                                         {txtTotalLabor.Text(), txtTotalParts.Text(), txtTotalSublet.Text(),
                                          txtTotalWaste.Text(), txtTotalTax.Text(), txtTotalCost.Text()});
        EstimateReport->Initialize();
        EstimateReport->DataSource = &EstimatePrintRs;
        // Set back before the preview, which waits for the operator. The handler below sets it
        // back too, since an error can come before this line is reached.
        MousePointer = ui::vbDefault;
        if (!PreviewOrPrint(*EstimateReport, PrintOptions.PreviewEstimate)) return;
    } catch (const std::exception& e) {
        MousePointer = ui::vbDefault;
        TellPrintFailed("estimate", e, "Print Estimate");
        return;
    }
    // An estimate printed in spite of another status stops here. The test of the status comes
    // first, so no question is asked for it either.
    if (EstimateRec.Status != EstScheduled ||
        !StatusChangeWanted(StatusOptions.ScheduledToArrived,
                            std::string("Shall I change the status from") + CR + "Scheduled to Arrived?"))
        return;
    // Kept apart from the print's try block: a save refused because the estimate has changed must
    // not be told as a failed print.
    try {
        SaveEstStatus(EstArrived);
    } catch (const EstimateChanged& e) {
        ui::MsgBox(e.what(), ui::vbExclamation + ui::vbOKOnly, "Print Estimate");
        return;
    }
    // Reached after a successful save, so the lists do not show a status that was not stored.
    UpdateEstimateListEntries(EstStatusName(EstimateRec.Status, EstimateRec.SchedDate));
}

// Prints the lines as they stand in List2, under the captions of the window. It needs no selected
// estimate, goes to the preview without asking the printer options, and has no status step. An
// empty list still gives a page with the heading.
void frmMain::cmdPrintDay_Click() {
    try {
        DayPrintRs = customers::MakeReportLines();
        AppendDataLines(DayPrintRs, ListLines(List2));
        DayReport = MakeRptDayView(frameDay.Caption, lblAvail.Caption, lblSched.Caption);
        DayReport->Initialize();
        DayReport->DataSource = &DayPrintRs;
        DayReport->Show();
    } catch (const std::exception& e) {
        ui::MsgBox(std::string("The day list could not be printed (") + e.what() + ").",
                   ui::vbExclamation + ui::vbOKOnly, "Print Day");
    }
}

void frmMain::cmdPrintWorksheet_Click() {
    if (EstimateRec.EstimateNumber <= 0) {
        ui::MsgBox("Must first select an estimate to print.", ui::vbInformation + ui::vbOKOnly, "Print Estimate");
        return;
    }
    LoadPrintOptions();
    ShowEstimateDetail();
    // One copy serves both the checks before the print and the choice of the option after it.
    const int16_t status = EstimateRec.Status;
    if (status != EstScheduled && status != EstArrived &&
        ui::MsgBox(std::string("Current status is neither \"Scheduled\" nor \"Arrived\".") + CR + CR +
                       "Are you sure you want to print the worksheet?",
                   ui::vbYesNo + ui::vbQuestion, "Print Worksheet") != ui::vbYes)
        return;
    // "E" blocks a Scheduled estimate before anything is built. The same letter in
    // ArrivedToInProgress blocks nothing: the worksheet prints and the status stays.
    if (StatusOptions.ScheduledToInProgress == "E" && status == EstScheduled) {
        ui::MsgBox(std::string("To print the worksheet, the current status must not be \"Scheduled\".") + CR + CR +
                       "You must either first print the Estimate, or change the status via" + CR +
                       "the \"Change Status\" command button.",
                   ui::vbExclamation + ui::vbOKOnly, "Print Worksheet");
        return;
    }
    const bool withCustomer = PrintOptions.PrintCustomerOnWorksheet;
    // A reference to the member itself, so that the assignment below replaces the chosen layout's
    // report and leaves the other one as it was.
    std::unique_ptr<print::ReportLayout>& report = withCustomer ? Worksheet2Report : Worksheet1Report;
    try {
        MousePointer = ui::vbHourglass;
        WorksheetRs = customers::MakeReportLines();
        WorksheetSource source;
        source.EstimateNumber = EstimateRec.EstimateNumber;
        source.Comments = txtComments.Text();
        source.LaborLines = ListLines(listLabor);
        source.PartLines = ListLines(listParts);
        source.HasChecklist = WorkOrders::WoCheckListSet;
        // The worksheet's own lines go in first and AddVehicleSummary appends to the same rows, so
        // these two calls set the order on paper. Both need the fresh WorksheetRs made above.
        AppendDataLines(WorksheetRs, WorksheetLines(source, PrintOptions));
        AddVehicleSummary();
        report = MakeRptWorksheet(withCustomer);
        report->Initialize();
        report->DataSource = &WorksheetRs;
        MousePointer = ui::vbDefault;
        if (!PreviewOrPrint(*report, PrintOptions.PreviewWorksheet)) return;
    } catch (const std::exception& e) {
        MousePointer = ui::vbDefault;
        TellPrintFailed("worksheet", e, "Print Worksheet");
        return;
    }
    // Stays false for a status other than Scheduled or Arrived, so a worksheet printed after the
    // "Are you sure" question changes nothing.
    bool change = false;
    if (status == EstScheduled)
        change = StatusChangeWanted(StatusOptions.ScheduledToInProgress,
                                    std::string("Shall I change the status from") + CR + "Scheduled to In Progress?");
    else if (status == EstArrived)
        change = StatusChangeWanted(StatusOptions.ArrivedToInProgress,
                                    std::string("Shall I change the status from") + CR + "Arrived to In Progress?");
    if (!change) return;
    try {
        SaveEstStatus(EstInProgress);
    } catch (const EstimateChanged& e) {
        ui::MsgBox(e.what(), ui::vbExclamation + ui::vbOKOnly, "Print Worksheet");
        return;
    }
    UpdateEstimateListEntries(EstStatusName(EstimateRec.Status, EstimateRec.SchedDate));
}

// Appends the summary to WorksheetRs, which the caller must have made already. A blank VIN or a
// switched-off option adds no row, not even the title.
void frmMain::AddVehicleSummary() {
    const std::string vin = common::TrimNull(EstimateRec.VehVIN);
    if (vin.empty() || !PrintOptions.PrintVehSummaryOnWorksheet) return;
    // Collecting the vehicle's orders can leave another customer current, as orders of the same
    // VIN may belong to someone else. The whole record is kept here and put back below.
    const Customers::CurrCustRec kept = Customers::CurrCust;
    std::vector<std::string> lines{"***** Vehicle Summary *****"};
    try {
        customers::VehicleSummaryRules rules;
        rules.Years = PrintOptions.VehSummaryYears;
        rules.LaborLines = PrintOptions.VehSummaryLaborLines;
        rules.StatusInHeader = false;
        rules.Caller = "cmdPrintWorksheet";
        bool found = false;
        const std::vector<std::string> orders = customers::VehicleSummaryLines(vin, rules, found);
        // The orders join the title once they are all collected; an error on the way leaves no
        // half summary.
        lines.insert(lines.end(), orders.begin(), orders.end());
    } catch (const std::exception&) {
        // The summary is an extra: a failure leaves its title alone and the worksheet goes on.
    }
    // Stands after the handler so that the estimate's customer comes back on success and on
    // failure alike.
    Customers::CurrCust = kept;
    AppendDataLines(WorksheetRs, lines);
}

} // namespace scheduler
