// scheduler/frmMain.h -- the scheduler's one main window: the calendar, the command frame,
// the day summary, the three view buttons and the day, week and detail views of the booked
// estimates; its menus and the status pop-ups.
//
// Loading it runs the scheduler's whole start (StartScheduler first: StartFailed tells the
// program to end), unloading it the whole shutdown. The views are built from the database by
// LoadWeekView; the detail view shows EstimateRec (ShowEstimateDetail). Commands whose
// windows are not part of the scheduler yet say "This function is not available yet."
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Recordset.h"
#include "platform/print/ReportLayout.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "scheduler/EstimateLines.h"
#include "scheduler/Estimates.h"
#include "stores/Customers.h"
#include "stores/InvRecords.h"

namespace scheduler {

class frmMain : public ui::Form {
public:
    frmMain();
    ~frmMain() override;

    // ---- Window state ------------------------------------------------------------------
    std::string CommandLine;        // the program's arguments, read at load ("/D=...")
    bool StartFailed = false;       // StartScheduler said no, or this copy left for another
    std::string StartedDate;        // "mm/dd/yyyy" of the load
    bool Loading = false;
    int16_t LastWindowState = ui::vbNormal;
    int16_t PrevWindowState = ui::vbNormal;
    int32_t CurrEstNum = 0;
    int32_t ViewDate = 0;
    int32_t DayViewIndex = 0;       // day box of the day view's date
    int16_t WeekdayIndex = 0;
    std::array<int32_t, 7> AvailHours{};
    std::array<int32_t, 7> SchedHours{};
    std::array<std::string, 7> DayComments{};
    int32_t FudgePct = 0;
    std::string ShownComments;      // the comments as last shown or stored
    int32_t ShownEstimateNumber = 0;
    int32_t LastLaborNumber = 0;

    // ---- Menus (in menu-bar order) -----------------------------------------------------
    ui::Menu mnuFile{this, "mnuFile"};
    ui::Menu mnuQuorlixcom{this, "mnuQuorlixcom"};
    ui::Menu mnuFileBar1{this, "mnuFileBar1"};
    ui::Menu mnuFileExit{this, "mnuFileExit"};
    ui::Menu mnuCommand{this, "mnuCommand"};
    ui::Menu mnuNewEstimate{this, "mnuNewEstimate"};
    ui::Menu mnuPrintEstimate{this, "mnuPrintEstimate"};
    ui::Menu mnuPrintWorksheet{this, "mnuPrintWorksheet"};
    ui::Menu mnuConvertToWO{this, "mnuConvertToWO"};
    ui::Menu mnuReschedule{this, "mnuReschedule"};
    ui::Menu mnuChangeStatus{this, "mnuChangeStatus"};
    ui::Menu mnuFind{this, "mnuFind"};
    ui::Menu mnuWOHistory{this, "mnuWOHistory"};
    ui::Menu mnuTechHours{this, "mnuTechHours"};
    ui::Menu mnuEstimateNotes{this, "mnuEstimateNotes"};
    ui::Menu mnuEstimateSublets{this, "mnuEstimateSublets"};
    ui::Menu mnuEstimateWaste{this, "mnuEstimateWaste"};
    ui::Menu mnuEstimateChecklist{this, "mnuEstimateChecklist"};
    ui::Menu mnuMaint{this, "mnuMaint"};
    ui::Menu mnuCustomer{this, "mnuCustomer"};
    ui::Menu mnuMaintEmployees{this, "mnuMaintEmployees"};
    ui::Menu mnuMaintInventory{this, "mnuMaintInventory"};
    ui::Menu mnuMaintVendors{this, "mnuMaintVendors"};
    ui::Menu mnuRefresh{this, "mnuRefresh"};
    ui::Menu mnuRefreshCustomer{this, "mnuRefreshCustomer"};
    ui::Menu mnuRefreshTotals{this, "mnuRefreshTotals"};
    ui::Menu mnuMaintSystemInfo{this, "mnuMaintSystemInfo"};
    ui::Menu mnuSystemCompanyInfo{this, "mnuSystemCompanyInfo"};
    ui::Menu mnuDisclaimer{this, "mnuDisclaimer"};
    ui::Menu mnuSystemParameters{this, "mnuSystemParameters"};
    ui::Menu mnuPrintOptions{this, "mnuPrintOptions"};
    ui::Menu mnuSpecialDays{this, "mnuSpecialDays"};
    ui::Menu mnuStandardHours{this, "mnuStandardHours"};
    ui::Menu mnuStatusOptions{this, "mnuStatusOptions"};
    ui::Menu mnuShowStatus{this, "mnuShowStatus"};
    ui::Menu mnuShowStatusText{this, "mnuShowStatusText"};
    ui::Menu mnuShowStatusText2{this, "mnuShowStatusText2"};
    ui::ControlArray<ui::Menu> mnuShowStat{this, "mnuShowStat", 10};
    ui::Menu mnuFont{this, "mnuFont"};
    ui::Menu mnuPopup{this, "mnuPopup"};
    ui::Menu mnuPopupRefreshCustomers{this, "mnuPopupRefreshCustomers"};
    ui::Menu mnuPopupStatusMenu{this, "mnuPopupStatusMenu"};
    ui::ControlArray<ui::Menu> mnuPopupStatus{this, "mnuPopupStatus", 10};
    ui::Menu mnuEdit{this, "mnuEdit"};
    ui::Menu mnuEditCopy{this, "mnuEditCopy"};
    ui::Menu mnuHelp{this, "mnuHelp"};
    ui::Menu mnuHQuickStartGuide{this, "mnuHQuickStartGuide"};
    ui::Menu mnuHBar1{this, "mnuHBar1"};
    ui::Menu mnuHSendEmail{this, "mnuHSendEmail"};

    // ---- Top band ------------------------------------------------------------------------
    ui::MonthView MonthView1{this, "MonthView1"};
    ui::Frame frameCommands{this, "frameCommands"};
    ui::CommandButton cmdNewEstimate{this, "cmdNewEstimate"};
    ui::CommandButton cmdPrintEstimate{this, "cmdPrintEstimate"};
    ui::CommandButton cmdPrintWorksheet{this, "cmdPrintWorksheet"};
    ui::CommandButton cmdConvert{this, "cmdConvert"};
    ui::CommandButton cmdReschedule{this, "cmdReschedule"};
    ui::CommandButton cmdChangeStatus{this, "cmdChangeStatus"};
    ui::CommandButton cmdFind{this, "cmdFind"};
    ui::CommandButton cmdWOHistory{this, "cmdWOHistory"};
    ui::CommandButton cmdTechHours{this, "cmdTechHours"};
    ui::CommandButton cmdEstimateNotes{this, "cmdEstimateNotes"};
    ui::CommandButton cmdEstimateSublets{this, "cmdEstimateSublets"};
    ui::CommandButton cmdEstimateWaste{this, "cmdEstimateWaste"};
    ui::CommandButton cmdEstimateChecklist{this, "cmdEstimateChecklist"};
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label4{this, "Label4"};
    ui::Label lblDate{this, "lblDate"};
    ui::ControlArray<ui::Label> Label3{this, "Label3", 4};
    ui::Label lblAvail{this, "lblAvail"};
    ui::Label lblSched{this, "lblSched"};
    ui::Label lblDiff{this, "lblDiff"};
    ui::Label lblStatus{this, "lblStatus"};
    ui::CommandButton cmdDayView{this, "cmdDayView"};
    ui::CommandButton cmdWeekView{this, "cmdWeekView"};
    ui::CommandButton cmdDetailView{this, "cmdDetailView"};

    // ---- Day view ------------------------------------------------------------------------
    ui::Frame frameDayView{this, "frameDayView"};
    ui::Label lblDayComments{this, "lblDayComments"};
    ui::ControlArray<ui::Label> Label1{this, "Label1", 6};
    ui::ControlArray<ui::OptionButton> optDaySortBy{this, "optDaySortBy", 4};
    ui::CommandButton cmdPrintDay{this, "cmdPrintDay"};
    ui::CheckBox cbShowLabor{this, "cbShowLabor"};
    ui::Frame frameDay{this, "frameDay"};
    ui::ListBox List2{this, "List2"};

    // ---- Week view -----------------------------------------------------------------------
    ui::Frame frameWeekView{this, "frameWeekView"};
    ui::Label lblWeekComment{this, "lblWeekComment"};
    ui::ControlArray<ui::Frame> frameWeek{this, "frameWeek", 7};
    ui::ControlArray<ui::ListBox> List1{this, "List1", 7};

    // ---- Detail view ---------------------------------------------------------------------
    ui::Frame frameDetailView{this, "frameDetailView"};
    ui::Frame frameCustomer{this, "frameCustomer"};
    ui::Label lblCustName{this, "lblCustName"};
    ui::Label lblCustSpouse{this, "lblCustSpouse"};
    ui::Label lblCustAddr{this, "lblCustAddr"};
    ui::Label lblCustCSZ{this, "lblCustCSZ"};
    ui::Label lblCustPhoneH{this, "lblCustPhoneH"};
    ui::Label lblCustPhoneW{this, "lblCustPhoneW"};
    ui::Label lblCustPhoneO{this, "lblCustPhoneO"};
    ui::Label lblCustEmail{this, "lblCustEmail"};
    ui::CommandButton cmdCustomerEdit{this, "cmdCustomerEdit"};
    ui::CommandButton cmdSendEmail{this, "cmdSendEmail"};
    ui::Frame frameVehicle{this, "frameVehicle"};
    ui::Label lblVehYMM{this, "lblVehYMM"};
    ui::Label lblEngTrans{this, "lblEngTrans"};
    ui::Label lblVehVIN{this, "lblVehVIN"};
    ui::Label lblVehLic{this, "lblVehLic"};
    ui::Label lblVehDate{this, "lblVehDate"};
    ui::Label lblVehMileage{this, "lblVehMileage"};
    ui::CommandButton cmdVehicleEdit{this, "cmdVehicleEdit"};
    ui::Frame frameTotals{this, "frameTotals"};
    ui::ControlArray<ui::Label> Label2{this, "Label2", 7};
    ui::TextBox txtTotalHours{this, "txtTotalHours"};
    ui::TextBox txtTotalLabor{this, "txtTotalLabor"};
    ui::TextBox txtTotalParts{this, "txtTotalParts"};
    ui::TextBox txtTotalSublet{this, "txtTotalSublet"};
    ui::TextBox txtTotalWaste{this, "txtTotalWaste"};
    ui::TextBox txtTotalTax{this, "txtTotalTax"};
    ui::TextBox txtTotalCost{this, "txtTotalCost"};
    ui::Frame frameComments{this, "frameComments"};
    ui::TextBox txtComments{this, "txtComments"};
    ui::Frame frameParts{this, "frameParts"};
    ui::CommandButton cmdPartAdd{this, "cmdPartAdd"};
    ui::CommandButton cmdPartAddNonStock{this, "cmdPartAddNonStock"};
    ui::CommandButton cmdPartChange{this, "cmdPartChange"};
    ui::CommandButton cmdPartRemove{this, "cmdPartRemove"};
    ui::ListBox listParts{this, "listParts"};
    ui::Frame frameLabor{this, "frameLabor"};
    ui::CommandButton cmdLaborFollowup{this, "cmdLaborFollowup"};
    ui::CommandButton cmdLaborAdd{this, "cmdLaborAdd"};
    ui::CommandButton cmdLaborAddCanned{this, "cmdLaborAddCanned"};
    ui::CommandButton cmdLaborChange{this, "cmdLaborChange"};
    ui::CommandButton cmdLaborRemove{this, "cmdLaborRemove"};
    ui::ListBox listLabor{this, "listLabor"};

    // ---- Views -------------------------------------------------------------------------
    void LoadWeekView(int32_t date);
    // The day boxes' and the day view's dates and captions for the week of `date`, and
    // WeekdayIndex; the lists are left as they are.
    void ShowWeekDates(int32_t date);
    void ShowDaySummary(int day);
    void ShowEstimateDetail();
    void CalcEstimateTotals();
    void SetDetailCaption(const std::string& statusName);
    void UpdateEstimateListEntries(const std::string& statusName);
    void AddEstimateToDayList();
    void AddEstimateToWeekDay(int day);
    void FindEstimateCustomer(int32_t customerNumber);
    // The name a week box shows for the customer: the tag's, without reading the customer's
    // record, which only the day list needs (its phones); "CUSTOMER,UNKNOWN" when not on file.
    std::string EstimateCustomerName(int32_t customerNumber);
    // The cache index of the customer's tag, the tags loaded, or loaded again when the number
    // is not among them; CustTagCount() for a customer not on file.
    int32_t EstimateCustomerTag(int32_t customerNumber);
    // The tag of an estimate's customer while the views are rebuilt: from the cache, or,
    // while it is not loaded, from the rebuild's one pass over the tag file; null for a
    // customer not on file.
    const Customers::CustTagRec* RebuiltCustomerTag(int32_t customerNumber);
    // The customer columns of a day-list line while the views are rebuilt: the tag's name and
    // the phones of the record as the file holds it, "CUSTOMER,UNKNOWN" and none for a
    // customer not on file. The current customer is left as it was.
    void RebuiltDayCustomer(int32_t customerNumber, std::string& name, std::string& phones);
    void ApplyEstimateCustomer();
    void ClearDetailView();
    void ClearLineLists();
    void LoadLaborList();
    void LoadPartList();
    void LoadEstimateChecklist();
    void AddLaborLineToList(int& listPos, int32_t laborNumber);
    void AddPartLineToList(int listPos, const std::string& stock, const std::string& description,
                           int32_t quantity, int32_t price, int32_t cost);
    // The first step of every command button but Send Email: a new day ends the program.
    void CheckDailyRestart();

    // ---- Estimate lines (frmMainLines.cpp) ---------------------------------------------
    // Stores CurrLaborRec as the labor row `laborNum` (-1: the next free number, handed back)
    // and lists it at `listPos` (-1: at the end; afterwards just after the line); the
    // surcharge, the totals and the day's scheduled hours follow.
    void AddLaborToEstimate(int32_t& laborNum, int& listPos);
    // Deletes the labor line whose main item is at `listPos`, its items and its hours.
    void RemoveLaborLine(int& listPos);
    void ApplyEstimateSurcharge();
    // Stores the part row (merging into the row of its number) and lists it at `listPos`
    // (-1 at the end, or where its number was listed); false, with a message and nothing
    // written, when the merged line is too large for a row.
    bool StoreEstimatePart(const PartRow& part, int listPos);
    void RemovePartLine(int listPos);
    void AddKitToEstimate();
    void OfferLaborKit(const std::string& cannedCode);
    void cmdLaborAdd_Click();
    void cmdLaborAddCanned_Click();
    void cmdLaborChange_Click();
    void cmdLaborRemove_Click();
    void cmdLaborFollowup_Click();
    void cmdPartAdd_Click();
    void cmdPartAddNonStock_Click();
    void cmdPartChange_Click();
    void cmdPartRemove_Click();
    void cmdEstimateNotes_Click();
    void cmdEstimateSublets_Click();
    void cmdEstimateWaste_Click();
    void cmdEstimateChecklist_Click();

    // ---- Events --------------------------------------------------------------------------
    void cmdDayView_Click();
    void cmdWeekView_Click();
    void cmdDetailView_Click();
    void frameWeek_Click(int index);
    void List1_Click(int index);
    void List2_Click();
    void List1_MouseUp(int index, int button);
    void List2_MouseUp(int button);
    void frameDetailView_MouseUp(int button);
    void MonthView1_DateClick(double date);
    void MonthView1_DateDblClick(double date);
    void optDaySortBy_Click(int index);
    void txtComments_LostFocus();
    void mnuShowStat_Click(int index);
    void mnuPopupStatus_Click(int index);
    void PopupStatusMenu();
    bool StatusPopupChangedHours(ui::ListBox& list);
    void mnuFileExit_Click();
    void mnuRefreshCustomer_Click();

    // ---- Booking and moving estimates (frmMainBooking.cpp) -------------------------------
    void cmdNewEstimate_Click();
    void cmdCustomerEdit_Click();
    void cmdVehicleEdit_Click();
    void cmdChangeStatus_Click();
    void cmdReschedule_Click();
    void cmdFind_Click();
    void cmdTechHours_Click();
    void mnuStandardHours_Click();
    void mnuSpecialDays_Click();
    // Makes the estimate shown an open work order of the main program (ConvertToWo.cpp).
    void cmdConvert_Click();
    // ---- Printing (frmMainPrint.cpp) -----------------------------------------------------
    void cmdPrintEstimate_Click();
    void cmdPrintDay_Click();
    void cmdPrintWorksheet_Click();
    // The vehicle's earlier work orders at the end of the worksheet.
    void AddVehicleSummary();
    // The main program's work-order history on the estimate's customer and vehicle
    // (frmMainHistory.cpp).
    void cmdWOHistory_Click();
    // The rows and layouts of the last print of each kind, kept until the next replaces them.
    data::Recordset EstimatePrintRs, DayPrintRs, WorksheetRs;
    std::unique_ptr<print::ReportLayout> EstimateReport, DayReport, Worksheet1Report, Worksheet2Report;

    // The commands that answer "This function is not available yet." (menu captions, drawn).
    std::vector<std::string> NotAvailableCommands() const;
    const std::set<const ui::Control*>& NotAvailable() const { return notAvailable_; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_MouseUp(int Button, int Shift, float X, float Y) override;

private:
    void BuildMenus();
    void BuildTopBand();
    void BuildDayView();
    void BuildWeekView();
    void BuildDetailView();
    void BindCommands();
    void ResizeControls();
    // The room the parts frame takes to show a whole line, the least the labor frame's
    // buttons take, and the least window that gives both.
    int PartsFrameWidth() const;
    int LaborFrameLeastWidth() const;
    int DetailViewLeastWidth() const;
    void ShowView(ui::Frame& view, ui::CommandButton& button);
    void SetMainCaption();
    bool CheckRunningCopy();
    void SaveWindowSettings();
    int SortOption() const;
    std::string StatusNameForDay(int16_t& status);
    // A command button and its menu item run `run`; the button checks the day first.
    void Command(ui::CommandButton* button, ui::Menu* item, std::function<void()> run);
    // A command of a later issue: the notice, after the day check.
    void Pending(ui::CommandButton* button, ui::Menu* item);
    // A maintenance item: its area's password, then `run`.
    void Protected(ui::Menu& item, int slot, const std::string& prompt, std::function<void()> run);
    void ShowEstimateVehicle();
    // The vehicle choice of the current customer for the current estimate; true when one
    // was chosen (and stored in the estimate).
    bool SelectEstimateVehicle();
    void ClearCustomerVehicleLabels();
    void UpdateNotesButton();
    void ListStoredPart(const PartRow& row, int listPos);
    bool StorePartWithFee(const PartRow& row, const Inventory::InvMastRec& part, int64_t feeQuantity);
    void ShowLineWindow(ui::Form& window, ui::Label& custName, ui::Label& estNumber, const char* title);
    void Emphasize(ui::CommandButton& button, bool on);

    std::set<const ui::Control*> notAvailable_;
    std::vector<ui::CommandButton*> pendingButtons_;
    bool filterRead_ = false;  // the status filter came from the settings
    bool rebuilding_ = false;  // LoadWeekView fills the lists
    bool tagsReread_ = false;  // the customer tags were read during this rebuild
    std::optional<Customers::CustRecReader> dayRecords_;  // the day list's customers, while rebuilt
    // The week's customers' tags while rebuilt without the cache.
    std::optional<std::unordered_map<int32_t, Customers::CustTagRec>> weekTags_;
};

// CurrLaborRec emptied for a new line: no mechanic, hours or text, the shop's rate; the
// repair code stays.
void ClearLaborLine();

// The day last clicked in the week view; the reschedule dialog opens on it.
extern int32_t RescheduleDate;

// The main window of this process while it exists.
frmMain* SchedMainWindow();

} // namespace scheduler
