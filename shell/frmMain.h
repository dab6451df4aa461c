// shell/frmMain.h -- the main window: nine frames of command buttons, the menu bar through
// which every function of the shop office is reached, the status bar, and the shutdown.
//
// Every command is a menu item's click procedure; a group button only runs the click
// procedure of its menu item, so a button and its item ask the same area password, show the
// same status texts and open the same window. Commands whose window another subsystem
// builds show "This function is not available yet." until that subsystem supplies it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "shell/MenuCommands.h"
#include "stores/InvUpdates.h"

namespace shell {

// The shutdown steps that need no window (stores/InvUpdates.h).
using Inventory::ShutdownWithoutWindows;

// Holds every control of the window as a member, so the controls live and die with the form. Small
// private tables refer to them by address: one marks menu items without a window, one links
// buttons to items, one describes the frames' grids and one holds the key bindings.
// CommandAvailable and MenuOf answer questions from these tables, which the private Build and Bind
// methods and NotYet are there to fill. Because the tables hold addresses inside this object, a
// member-by-member copy of the form would still point at the controls of the first one.
class frmMain : public ui::Form {
public:
    // When the body of this constructor starts, the Form part and all the controls below already
    // exist, because member initializers run first and in declaration order. The body can
    // therefore refer to any control, whatever its position in the class.
    frmMain();

    // ---- Values of the window --------------------------------------------------------
    std::string StartedDate;       // "mm/dd/yyyy" of Form_Load
    // Month-first text is good for testing whether two days are equal, but not for telling which
    // is earlier. A January date compares less than the December date just before it, because "01"
    // sorts before "12".
    std::string CurrentDate;       // "mm/dd/yyyy" of the latest activation
    bool Loading = false;
    bool Resizing = false;
    // This field and StateBeforeMinimize both begin as vbNormal, so a read before the first change
    // of window state sees a normal window and not an undefined number.
    int16_t LastWindowState = ui::vbNormal;
    int16_t StateBeforeMinimize = ui::vbNormal;
    bool ConfirmExit = false;

    // ---- Menu bar (declared in menu order: creation order is the menus' order) ----------
    ui::Menu mnuFile{this, "mnuFile"};
    // Each item is handed the form itself, whether it is a top-level menu or an entry deep in a
    // submenu. The nesting is not expressed in these declarations; only the order is. A new item
    // has to be declared at the place where it is to appear, not at the end of the list.
    ui::Menu mnuFilePrintSetup{this, "mnuFilePrintSetup"};
    ui::Menu mnuFileBar3{this, "mnuFileBar3"};
    ui::Menu mnuQuorlixcom{this, "mnuQuorlixcom"};
    ui::Menu mnuQuorlixUpdate{this, "mnuQuorlixUpdate"};
    ui::Menu mnuFileBar4{this, "mnuFileBar4"};
    ui::Menu mnuFileExit{this, "mnuFileExit"};
    ui::Menu mnuWorkorders{this, "mnuWorkorders"};
    ui::Menu mnuInventory{this, "mnuInventory"};
    ui::Menu mnuInventoryMaintenance{this, "mnuInventoryMaintenance"};
    ui::Menu mnuInventoryList{this, "mnuInventoryList"};
    ui::Menu mnuInventoryDepartmentList{this, "mnuInventoryDepartmentList"};
    ui::Menu mnuInventoryReorderReport{this, "mnuInventoryReorderReport"};
    ui::Menu mnuInventoryUsage{this, "mnuInventoryUsage"};
    ui::Menu mnuInventoryUsageReport{this, "mnuInventoryUsageReport"};
    ui::Menu mnuInventoryCoreReturnsReport{this, "mnuInventoryCoreReturnsReport"};
    ui::Menu mnuInventoryOustandingCoresReport{this, "mnuInventoryOustandingCoresReport"};
    ui::Menu mnuInventoryWorksheet{this, "mnuInventoryWorksheet"};
    ui::Menu mnuInventoryPartBinLabels{this, "mnuInventoryPartBinLabels"};
    ui::Menu mnuInventoryDeptManufMaint{this, "mnuInventoryDeptManufMaint"};
    ui::Menu mnuInventoryCostPriceMarkups{this, "mnuInventoryCostPriceMarkups"};
    ui::Menu mnuInventoryCostHistoryReport{this, "mnuInventoryCostHistoryReport"};
    ui::Menu mnuPurchaseOrders{this, "mnuPurchaseOrders"};
    // The items that follow use several prefixes, mnuCVM, mnuCVMFM and plain mnuCV, so the prefix
    // alone does not tell where an item stands. Go by the declaration order when adding one.
    ui::Menu mnuCustomerVehicleMenu{this, "mnuCustomerVehicleMenu"};
    ui::Menu mnuCVMCustomerMaint{this, "mnuCVMCustomerMaint"};
    ui::Menu mnuCVCompanyReturnLabels{this, "mnuCVCompanyReturnLabels"};
    ui::Menu mnuCVMWOHistory{this, "mnuCVMWOHistory"};
    ui::Menu mnuCVMVehicleMaintSummary{this, "mnuCVMVehicleMaintSummary"};
    ui::Menu mnuCVMCustomerMailingLabels{this, "mnuCVMCustomerMailingLabels"};
    ui::Menu mnuCVMCustomerVehicleList{this, "mnuCVMCustomerVehicleList"};
    ui::Menu mnuCVMCustomerTotals{this, "mnuCVMCustomerTotals"};
    ui::Menu mnuCVMVehicleCommentsReport{this, "mnuCVMVehicleCommentsReport"};
    ui::Menu mnuCVMFollowupsMenu{this, "mnuCVMFollowupsMenu"};
    ui::Menu mnuCVMFMWhosDueReport{this, "mnuCVMFMWhosDueReport"};
    ui::Menu mnuCVMFMSelectForPostcards{this, "mnuCVMFMSelectForPostcards"};
    ui::Menu mnuCVMFMPrintSelectedPostcards{this, "mnuCVMFMPrintSelectedPostcards"};
    ui::Menu mnuCVMakesModels{this, "mnuCVMakesModels"};
    ui::Menu mnuEmployee{this, "mnuEmployee"};
    ui::Menu mnuEmployeeMaintenance{this, "mnuEmployeeMaintenance"};
    ui::Menu mnuEmployeePayrollInformation{this, "mnuEmployeePayrollInformation"};
    ui::Menu mnuEmployeeComments{this, "mnuEmployeeComments"};
    ui::Menu mnuVendor{this, "mnuVendor"};
    ui::Menu mnuVendorMaintenance{this, "mnuVendorMaintenance"};
    ui::Menu mnuVendorList{this, "mnuVendorList"};
    ui::Menu mnuVendorMailingLabels{this, "mnuVendorMailingLabels"};
    ui::Menu mnuReports{this, "mnuReports"};
    ui::Menu mnuReportsDailySales{this, "mnuReportsDailySales"};
    ui::Menu mnuReportsWorkorderList{this, "mnuReportsWorkorderList"};
    ui::Menu mnuReportsReceivables{this, "mnuReportsReceivables"};
    ui::Menu mnuReportsRcvAgeingReport{this, "mnuReportsRcvAgeingReport"};
    ui::Menu mnuReportsRcvGenerateLateCharges{this, "mnuReportsRcvGenerateLateCharges"};
    ui::Menu mnuReportsRcvVavozStatements{this, "mnuReportsRcvVavozStatements"};
    ui::Menu mnuReportsRcvApplyWOPayments{this, "mnuReportsRcvApplyWOPayments"};
    ui::Menu mnuReportsRcvTransactionReport{this, "mnuReportsRcvTransactionReport"};
    ui::Menu mnuReportsPayablesOutstanding{this, "mnuReportsPayablesOutstanding"};
    ui::Menu mnuReportsPaidPurchaseOrders{this, "mnuReportsPaidPurchaseOrders"};
    ui::Menu mnuReportsMarkPOsPaid{this, "mnuReportsMarkPOsPaid"};
    ui::Menu mnuReportsYTDComparison{this, "mnuReportsYTDComparison"};
    ui::Menu mnuPayroll{this, "mnuPayroll"};
    ui::Menu mnuPRMechanicDetail{this, "mnuPRMechanicDetail"};
    ui::Menu mnuPRRecordPayroll{this, "mnuPRRecordPayroll"};
    ui::Menu mnuPRPayrollReport{this, "mnuPRPayrollReport"};
    ui::Menu mnuPRConstants{this, "mnuPRConstants"};
    ui::Menu mnuPRFederalWHConstants{this, "mnuPRFederalWHConstants"};
    ui::Menu mnuPRStateWHConstants{this, "mnuPRStateWHConstants"};
    ui::Menu mnuPRLocalWHConstants{this, "mnuPRLocalWHConstants"};
    ui::Menu mnuPRWithholdingFormulas{this, "mnuPRWithholdingFormulas"};
    ui::Menu mnuPRCannedLaborReport{this, "mnuPRCannedLaborReport"};
    ui::Menu mnuPRPrintW2Forms{this, "mnuPRPrintW2Forms"};
    ui::Menu mnuPRPrintW3Form{this, "mnuPRPrintW3Form"};
    ui::Menu mnuSystem{this, "mnuSystem"};
    ui::Menu mnuSystemCompanyInfo{this, "mnuSystemCompanyInfo"};
    ui::Menu mnuSystemParameters{this, "mnuSystemParameters"};
    ui::Menu mnuSystemPrinterSetup{this, "mnuSystemPrinterSetup"};
    ui::Menu mnuSystemReopenWorkorders{this, "mnuSystemReopenWorkorders"};
    ui::Menu mnuSystemReOpenPOs{this, "mnuSystemReOpenPOs"};
    ui::Menu mnuSystemOtherParameters{this, "mnuSystemOtherParameters"};
    ui::Menu mnuSystemSecurity{this, "mnuSystemSecurity"};
    ui::Menu mnuEditZelmCustomConfigs{this, "mnuEditZelmCustomConfigs"};
    ui::Menu mnuSystemDisclaimer{this, "mnuSystemDisclaimer"};
    ui::Menu mnuSystemChecklist{this, "mnuSystemChecklist"};
    ui::Menu mnuSystemRequiredNotices{this, "mnuSystemRequiredNotices"};
    ui::Menu mnuSystemCannedNotes{this, "mnuSystemCannedNotes"};
    ui::Menu mnuSystemCannedLabor{this, "mnuSystemCannedLabor"};
    ui::Menu mnuSystemGlobalSwitches{this, "mnuSystemGlobalSwitches"};
    ui::Menu mnuTools{this, "mnuTools"};
    ui::Menu mnuFont{this, "mnuFont"};
    ui::Menu mnuFont1{this, "mnuFont1"};
    ui::Menu mnuFont2{this, "mnuFont2"};
    ui::Menu mnuFont3{this, "mnuFont3"};
    ui::Menu mnuFont4{this, "mnuFont4"};
    ui::Menu mnuFont5{this, "mnuFont5"};
    ui::Menu mnuEdit{this, "mnuEdit"};
    ui::Menu mnuEditCopy{this, "mnuEditCopy"};
    ui::Menu mnuHelp{this, "mnuHelp"};
    ui::Menu mnuHManual{this, "mnuHManual"};
    ui::Menu mnuHMQuickStart{this, "mnuHMQuickStart"};
    ui::Menu mnuHMBar0{this, "mnuHMBar0"};
    ui::Menu mnuHMTableOfContents{this, "mnuHMTableOfContents"};
    ui::Menu mnuHMBar1{this, "mnuHMBar1"};
    ui::Menu mnuHMIntroduction{this, "mnuHMIntroduction"};
    ui::Menu mnuHMInstalling{this, "mnuHMInstalling"};
    ui::Menu mnuHMBackups{this, "mnuHMBackups"};
    ui::Menu mnuHMNavigation{this, "mnuHMNavigation"};
    ui::Menu mnuHMSetup{this, "mnuHMSetup"};
    ui::Menu mnuHMBar2{this, "mnuHMBar2"};
    ui::Menu mnuHMMain{this, "mnuHMMain"};
    ui::Menu mnuHMSystem{this, "mnuHMSystem"};
    ui::Menu mnuHMEmployee{this, "mnuHMEmployee"};
    ui::Menu mnuHMPayroll{this, "mnuHMPayroll"};
    ui::Menu mnuHMVendor{this, "mnuHMVendor"};
    ui::Menu mnuHMCustomer{this, "mnuHMCustomer"};
    ui::Menu mnuHMPurchaseOrders{this, "mnuHMPurchaseOrders"};
    ui::Menu mnuHMInventory{this, "mnuHMInventory"};
    ui::Menu mnuHMReports{this, "mnuHMReports"};
    ui::Menu mnuHMWorkorders{this, "mnuHMWorkorders"};
    ui::Menu mnuHBar1{this, "mnuHBar1"};
    ui::Menu mnuHelpSendEmail{this, "mnuHelpSendEmail"};
    ui::Menu mnuHBar2{this, "mnuHBar2"};
    ui::Menu mnuHelpAbout{this, "mnuHelpAbout"};
    ui::Menu mnuPopup{this, "mnuPopup"};
    ui::Menu mnuPopupPrinterSetup{this, "mnuPopupPrinterSetup"};
    ui::Menu mnuPopupRefreshCustomers{this, "mnuPopupRefreshCustomers"};

    // ---- The nine frames and their buttons ---------------------------------------------
    ui::Frame Frame1MainMenu{this, "Frame1MainMenu"};
    // A button, like its frame, is constructed with the form as its first argument, so the
    // declaration does not tie it to the frame above it. That tie is data, a ButtonPlace inside
    // the FrameGrid of the frame, and a new button needs such an entry as well as a member here.
    ui::CommandButton cmdMMWOs{this, "cmdMMWOs"};
    ui::CommandButton cmdMMInventory{this, "cmdMMInventory"};
    ui::CommandButton cmdMMPOs{this, "cmdMMPOs"};
    ui::CommandButton cmdMMCustVeh{this, "cmdMMCustVeh"};
    ui::CommandButton cmdMMEmployee{this, "cmdMMEmployee"};
    ui::CommandButton cmdMMVendor{this, "cmdMMVendor"};
    ui::CommandButton cmdMMReports{this, "cmdMMReports"};
    ui::CommandButton cmdMMPayroll{this, "cmdMMPayroll"};
    ui::CommandButton cmdMMSystem{this, "cmdMMSystem"};
    ui::CommandButton cmdMMHelp{this, "cmdMMHelp"};
    ui::CommandButton cmdMMExit{this, "cmdMMExit"};

    ui::Frame frame2Inventory{this, "frame2Inventory"};
    // Buttons pair with menu items by explicit reference through BindButton, not by position or by
    // name. Here the list button comes before the maintenance button, while the Inventory menu
    // declares maintenance first, so moving a button does not change what it runs.
    ui::CommandButton cmdIList{this, "cmdIList"};
    ui::CommandButton cmdIMaintenance{this, "cmdIMaintenance"};
    ui::CommandButton cmdIDepartment{this, "cmdIDepartment"};
    ui::CommandButton cmdIReorderReport{this, "cmdIReorderReport"};
    ui::CommandButton cmdIUsageReport{this, "cmdIUsageReport"};
    ui::CommandButton cmdIWorksheet{this, "cmdIWorksheet"};
    ui::CommandButton cmdICoreReturns{this, "cmdICoreReturns"};
    ui::CommandButton cmdIOutstandingCores{this, "cmdIOutstandingCores"};
    ui::CommandButton cmdIPartBinLabels{this, "cmdIPartBinLabels"};
    ui::CommandButton cmdIDeptManufMaint{this, "cmdIDeptManufMaint"};
    ui::CommandButton cmdICostPriceMarkups{this, "cmdICostPriceMarkups"};
    ui::CommandButton cmdICostHistory{this, "cmdICostHistory"};
    ui::CommandButton cmdIHelp{this, "cmdIHelp"};
    ui::CommandButton cmdIBack{this, "cmdIBack"};

    ui::Frame Frame3CustVeh{this, "Frame3CustVeh"};
    ui::CommandButton cmdCVCustomerMaint{this, "cmdCVCustomerMaint"};
    ui::CommandButton cmdCVCompanyReturnLabels{this, "cmdCVCompanyReturnLabels"};
    ui::CommandButton cmdCVWOHistory{this, "cmdCVWOHistory"};
    ui::CommandButton cmdCVVehicleMaintSummary{this, "cmdCVVehicleMaintSummary"};
    ui::CommandButton cmdCVCustomerMailingLabels{this, "cmdCVCustomerMailingLabels"};
    ui::CommandButton cmdCVCustomerVehicleList{this, "cmdCVCustomerVehicleList"};
    ui::CommandButton cmdCVCustomerTotals{this, "cmdCVCustomerTotals"};
    ui::CommandButton cmdCVVehicleCommentsReport{this, "cmdCVVehicleCommentsReport"};
    ui::CommandButton cmdCVMakesModels{this, "cmdCVMakesModels"};
    ui::CommandButton cmdCVWhosDueReports{this, "cmdCVWhosDueReports"};
    ui::CommandButton cmdCVSelectforPostcards{this, "cmdCVSelectforPostcards"};
    ui::CommandButton cmdCVPrintSelectedPostcards{this, "cmdCVPrintSelectedPostcards"};
    ui::CommandButton cmdCVHelp{this, "cmdCVHelp"};
    ui::CommandButton cmdCVBack{this, "cmdCVBack"};

    ui::Frame Frame4Employee{this, "Frame4Employee"};
    ui::CommandButton cmdEMaintenance{this, "cmdEMaintenance"};
    ui::CommandButton cmdEPayrollInformation{this, "cmdEPayrollInformation"};
    ui::CommandButton cmdEComments{this, "cmdEComments"};
    ui::CommandButton cmdEHelp{this, "cmdEHelp"};
    ui::CommandButton cmdEBack{this, "cmdEBack"};

    ui::Frame Frame5Vendor{this, "Frame5Vendor"};
    ui::CommandButton cmdVVendorMaint{this, "cmdVVendorMaint"};
    ui::CommandButton cmdVVendorList{this, "cmdVVendorList"};
    ui::CommandButton cmdVMailingLabels{this, "cmdVMailingLabels"};
    ui::CommandButton cmdVHelp{this, "cmdVHelp"};
    ui::CommandButton cmdVBack{this, "cmdVBack"};

    ui::Frame Frame6Reports{this, "Frame6Reports"};
    ui::CommandButton cmdRDailySales{this, "cmdRDailySales"};
    ui::CommandButton cmdRWorkorderList{this, "cmdRWorkorderList"};
    ui::CommandButton cmdRPayablesOutstanding{this, "cmdRPayablesOutstanding"};
    ui::CommandButton cmdRReceivables{this, "cmdRReceivables"};
    ui::CommandButton cmdRPaidPurchaseOrders{this, "cmdRPaidPurchaseOrders"};
    ui::CommandButton cmdRMarkPOsPaid{this, "cmdRMarkPOsPaid"};
    ui::CommandButton cmdRYearToDateComparison{this, "cmdRYearToDateComparison"};
    ui::CommandButton cmdRHelp{this, "cmdRHelp"};
    ui::CommandButton cmdRBack{this, "cmdRBack"};

    // The digit in a frame's name is not its position. This frame is declared seventh, between
    // Frame6Reports and Frame7Payroll, so no code should work out an order from the names;
    // FramesInKeyOrder gives the order for keys.
    ui::Frame Frame9Receivables{this, "Frame9Receivables"};
    ui::CommandButton cmdRRAgeingReport{this, "cmdRRAgeingReport"};
    ui::CommandButton cmdRRGenerateLateCharges{this, "cmdRRGenerateLateCharges"};
    ui::CommandButton cmdRRVavozStatements{this, "cmdRRVavozStatements"};
    ui::CommandButton cmdRRApplyWOPayments{this, "cmdRRApplyWOPayments"};
    ui::CommandButton cmdRRTransactionReport{this, "cmdRRTransactionReport"};
    ui::CommandButton cmdRRHelp{this, "cmdRRHelp"};
    ui::CommandButton cmdRRBack{this, "cmdRRBack"};

    ui::Frame Frame7Payroll{this, "Frame7Payroll"};
    ui::CommandButton cmdPMechDetail{this, "cmdPMechDetail"};
    ui::CommandButton cmdPRecordPayroll{this, "cmdPRecordPayroll"};
    ui::CommandButton cmdPPayrollReport{this, "cmdPPayrollReport"};
    ui::CommandButton cmdPConstants{this, "cmdPConstants"};
    ui::CommandButton cmdPFederalWHConstants{this, "cmdPFederalWHConstants"};
    ui::CommandButton cmdPStateWHConstants{this, "cmdPStateWHConstants"};
    ui::CommandButton cmdPLocalWHConstants{this, "cmdPLocalWHConstants"};
    ui::CommandButton cmdPWithholdingFormulas{this, "cmdPWithholdingFormulas"};
    ui::CommandButton cmdPCannedLaborReport{this, "cmdPCannedLaborReport"};
    ui::CommandButton cmdPW2s{this, "cmdPW2s"};
    ui::CommandButton cmdPW3{this, "cmdPW3"};
    ui::CommandButton cmdPHelp{this, "cmdPHelp"};
    ui::CommandButton cmdPBack{this, "cmdPBack"};

    ui::Frame Frame8System{this, "Frame8System"};
    ui::CommandButton cmdSCompanyInfo{this, "cmdSCompanyInfo"};
    ui::CommandButton cmdSSystemParameters{this, "cmdSSystemParameters"};
    ui::CommandButton cmdSPrinterSetup{this, "cmdSPrinterSetup"};
    ui::CommandButton cmdSReOpenWorkorders{this, "cmdSReOpenWorkorders"};
    ui::CommandButton cmdRequiredNotices{this, "cmdRequiredNotices"};
    ui::CommandButton cmdSReOpenPurchaseOrders{this, "cmdSReOpenPurchaseOrders"};
    ui::CommandButton cmdSOtherSystemParameters{this, "cmdSOtherSystemParameters"};
    ui::CommandButton cmdSCannedNotes{this, "cmdSCannedNotes"};
    ui::CommandButton cmdSSecurityParameters{this, "cmdSSecurityParameters"};
    ui::CommandButton cmdSWorkorderDisclaimers{this, "cmdSWorkorderDisclaimers"};
    ui::CommandButton cmdSCannedLabor{this, "cmdSCannedLabor"};
    ui::CommandButton cmdSWorkorderChecklist{this, "cmdSWorkorderChecklist"};
    ui::CommandButton cmdSHelp{this, "cmdSHelp"};
    ui::CommandButton cmdSBack{this, "cmdSBack"};

    ui::StatusBar sbStatusBar{this, "sbStatusBar"};
    ui::CommonDialog dlgCommonDialog{this, "dlgCommonDialog"};

    // ---- Commands --------------------------------------------------------------------
    // The Exit command: "Are you sure?", then the window unloads (the shutdown).
    void mnuFileExit_Click();
    // The caption "Quorlix: " + company name + " (" + DataDir + ")" from SysRec.
    void SetMainCaption();

    // The frames in the order in which a plain key looks for the visible one.
    std::vector<ui::Frame*> FramesInKeyOrder();
    // The frame that is visible now (exactly one is).
    ui::Frame* VisibleFrame();

    // The commands whose window is not part of the program yet, one line per menu of the
    // menu bar in menu order: "Inventory: Maintenance, List". The README lists the same.
    std::vector<std::string> NotAvailableCommands() const;
    // The test is by address: count gives 1 for a marked item and 0 otherwise, and the negation
    // turns 0 into true. An item that was never passed to NotYet counts as available, so the
    // answer means little before the marking is done, and a copy of a Menu would never match.
    bool CommandAvailable(const ui::Menu& item) const { return !notAvailable_.count(&item); }
    // The menu item a group button runs; nullptr for a button of its own.
    ui::Menu* MenuOf(const ui::CommandButton& button) const {
        // Uses find because operator[] cannot be called in a const method, and would add a null
        // entry for every unknown button it was asked about.
        auto it = buttonMenus_.find(&button);
        // Callers must test the result for nullptr before using it. The pointer refers to a member
        // of this form, so it stays valid as long as the form does and must not be deleted.
        return it == buttonMenus_.end() ? nullptr : it->second;
    }

protected:
    // The event procedures are overrides that the form base class reaches by virtual dispatch. The
    // override keyword makes a changed parameter list a compile error; without it the procedure
    // would quietly stop being called.
    void Form_Load() override;
    // Activation can happen many times in the life of the window, while loading happens once. Work
    // placed here has to bear repetition, and this is why CurrentDate can move on while
    // StartedDate stays.
    void Form_Activate() override;
    // KeyCode comes by reference, so the procedure can change the key that its caller goes on to
    // see. In the Visual Basic form model that these names follow, setting it to 0 swallows the
    // key.
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_MouseUp(int Button, int Shift, float X, float Y) override;
    void Form_Resize() override;
    // In the Visual Basic form model this runs before Form_Unload, and setting Cancel to true
    // keeps the window open. It is the place for questions to the user, since nothing has been
    // taken down yet.
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    // Comes after Form_QueryUnload has let the unload go on. Cancel can still stop it here, so
    // steps that cannot be undone belong after the last point where Cancel may be set.
    void Form_Unload(bool& Cancel) override;

private:
    // One button's cell in a frame's grid. Since col values 0 and -1 are taken by the two edge
    // positions, ordinary columns are left the values from 1 upwards: a place with col 1 is a
    // normal cell, while col 0 puts the button at the left edge.
    struct ButtonPlace {
        ui::CommandButton* button;
        int row, col;         // col 0: Help at the left; -1: Back or Exit at the right
    };
    // Describes one frame's layout as data, so that positions can be computed from rows and
    // columns instead of being stored per button. The pointers do not own the controls; they are
    // members of the form.
    struct FrameGrid {
        ui::Frame* frame;
        int rows, cols;
        std::vector<ButtonPlace> buttons;
    };
    // Ties a key to a frame as well as to a code, so the same key can run different commands in
    // different frames. Looking up a key therefore needs the visible frame first.
    struct KeyBinding {
        ui::Frame* frame;
        int keyCode;
        // Must hold a callable before the binding is used, because calling an empty std::function
        // throws std::bad_function_call.
        std::function<void()> run;
    };

    // How a group button runs its menu item.
    enum class ButtonRuns {
        ItemTakingFocusBack, // the item's click, then the focus back to the button; MenuOf knows it
        // Suits commands that move the focus on purpose, for example into a window they open;
        // taking the focus back to the button would undo that.
        ItemOnly,            // the item's click; the focus stays where the command left it
        // A failure inside the command stops at the button and does not reach the user, and the
        // focus returns as in the first case. The same item chosen from the menu bar does not pass
        // through this path, so there the error is not dropped by it.
        ItemDroppingErrors,  // the item's click with its run-time errors dropped, then the focus back
    };
    // GroupButton and Command are only named here, so code that includes the header cannot create
    // one or depend on its layout. Being nested, they may still use the private names of the form,
    // such as ButtonRuns.
    struct GroupButton;
    struct Command;

    void BuildMenus();
    void BuildFrames();
    void BuildCommands();
    void BuildGroupButtons();
    void BuildKeys();
    void LayoutFrames();

    // The frame switching of the group buttons and the Back buttons.
    void OpenGroup(ui::Frame& from, ui::Frame& group, ui::Color background);
    // Leaving a frame hides the button that had the focus, so the caller names the button that
    // receives it next; that button has to lie in the frame being shown. Both switching methods
    // must leave exactly one frame visible, because VisibleFrame relies on it.
    void GoBack(ui::Frame& group, ui::Frame& to, ui::Color background, ui::CommandButton& focus);
    // A group button that runs its menu item's click procedure, then takes the focus back.
    void RunFromButton(ui::CommandButton& button, ui::Menu& item, bool takeFocusBack);
    // A command may leave its button hidden or disabled, for instance after a change of frame. In
    // Visual Basic forms, setting the focus to such a control is a run-time error, so focus
    // changes after a command need this check.
    void FocusIfPossible(ui::Control& c);

    // Needs an argument, unlike the other click procedures here, so whatever attaches it to a menu
    // item has to fix the factor for that item.
    void mnuFont_Click(int factor);
    void mnuFilePrintSetup_Click();
    void mnuTools_Click();
    void PartNumberView();
    void ViewPartOfList();
    void mnuEditCopy_Click();
    void mnuHelpSendEmail_Click();
    void mnuPopupRefreshCustomers_Click();
    void mnuInventoryPartBinLabels_Click();
    void mnuSystemCompanyInfo_Click();
    void OpenManual(const std::string& folder, const std::string& file);
    void Bind(ui::Menu& item, MenuCommand cmd);
    // Takes both controls by reference, so neither can be null, and the way of running is chosen
    // per button. Pick the ButtonRuns value by what the command does with the focus and with its
    // errors.
    void BindButton(ui::CommandButton& button, ui::Menu& item, ButtonRuns runs);
    // Marking an item twice has no further effect, since a set keeps one entry per address. When a
    // window becomes available, the item's call to this method has to go, or CommandAvailable goes
    // on answering false.
    void NotYet(ui::Menu& item) { notAvailable_.insert(&item); }

    void CheckDailyRestart();

    // The tables from here down are declared after the controls, and members are destroyed in
    // reverse order, so the tables go first and never hold pointers to destroyed controls. Keep
    // them below the controls.
    std::vector<FrameGrid> grids_;
    // A set of pointers is ordered by address, and the menu items, being public members of one
    // object, have rising addresses in declaration order. Walking the set therefore gives menu
    // order: mnuInventoryMaintenance before mnuInventoryList, whichever was marked first.
    std::set<const ui::Menu*> notAvailable_;
    std::map<const ui::CommandButton*, ui::Menu*> buttonMenus_; // items whose window is not part of the program yet
    std::vector<KeyBinding> keys_;
    std::vector<ui::Menu*> fontItems_;
};

} // namespace shell
