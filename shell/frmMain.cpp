// shell/frmMain.cpp -- the main window: frames, buttons, menus, keys, layout and shutdown.
#include "shell/frmMain.h"

#include <cmath>
#include <memory>

#include "common/MainWindowLink.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/os/Clock.h"
#include "platform/os/Process.h"
#include "platform/files/Files.h"
#include "platform/print/Printer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/basic/Strings.h"
#include "platform/ui/FormCheck.h"
#include "common/Fatal.h"
#include "common/Globals.h"
#include "common/Passwords.h"
#include "common/ProcessLog.h"
#include "common/ProgramSettings.h"
#include "common/QuorlixIni.h"
#include "shell/ShowMainWindow.h"
#include "common/ScopedValue.h"
#include "common/SystemRecords.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "common/PrintUtil.h"
#include "common/ShellServices.h"
#include "customers/Customers.h"
#include "customers/frmCustSearch.h"
#include "customers/frmMakeModel.h"
#include "customers/followups/frmFollowupPostcards.h"
#include "customers/followups/frmSelectFollowup.h"
#include "customers/followups/frmWhosDue.h"
#include "customers/reports/frmCustTotals.h"
#include "customers/reports/frmCustVehList.h"
#include "customers/reports/frmVehComments.h"
#include "customers/reports/frmVehMaint.h"
#include "reports/frmCompRpt.h"
#include "reports/frmCompanyReturnLabels.h"
#include "reports/frmCustLabels.h"
#include "reports/frmPartBinLabels.h"
#include "reports/frmVendorLabels.h"
#include "reports/frmWorkorderList.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/history/frmWOHist.h"
#include "shell/frmAbout.h"
#include "shell/frmReminder.h"
#include "shell/frmWOCounts.h"
#include "stores/Customers.h"
#include "stores/InvKits.h"
#include "stores/InvUpdates.h"
#include "stores/Inventory.h"
#include "payroll/frmEmpComm.h"
#include "payroll/frmEmpMaint.h"
#include "payroll/frmEmpPRInfo.h"
#include "payroll/frmPRConstants.h"
#include "payroll/frmPRWithhold.h"
#include "payroll/frmPRWHConstants.h"
#include "payroll/frmRecPayroll.h"
#include "inventory/InvMaint.h"
#include "inventory/frmDeptManuf.h"
#include "inventory/frmInvList.h"
#include "inventory/frmInvDeptList.h"
#include "inventory/frmInvMarkup.h"
#include "inventory/frmInvPrint.h"
#include "inventory/frmInvReorder.h"
#include "inventory/frmInvWork.h"
#include "inventory/HistoryLists.h"
#include "inventory/InvReports.h"
#include "inventory/frmUsageReport.h"
#include "stores/PoLinks.h"
#include "stores/WorkOrders.h"
#include "workorders/printing/WoReport.h"
#include "purchasing/frmPOEdit.h"
#include "purchasing/frmVendorList.h"
#include "workorders/list/mnuWorkorders.h"
#include "purchasing/PurchaseOrderMaintenance.h"
#include "workorders/WoLinks.h"
#include "purchasing/frmMarkPOsPaid.h"
#include "purchasing/frmPaidPO.h"
#include "purchasing/frmPayables.h"
#include "receivables/frmAgeing.h"
#include "receivables/frmApplyPayments.h"
#include "receivables/frmLate.h"
#include "receivables/frmTransRpt.h"
#include "receivables/frmVavozStatements.h"
#include "purchasing/frmVendorPrint.h"
#include "settings/frmCompanyInfo.h"
#include "settings/frmGlobalSwitches.h"
#include "settings/frmOtherSystemParams.h"
#include "settings/frmPasswords.h"
#include "settings/frmPrinterSetup.h"
#include "settings/frmCanLaborList.h"
#include "settings/frmCanNoteList.h"
#include "settings/frmEditChklst.h"
#include "settings/frmRepairCode.h"
#include "settings/frmWODisclaimer.h"
#include "settings/frmSystemParameters.h"

namespace shell {

using namespace common;

namespace {

// Folder handed to OpenManual for the chapters of the manual. The Quick Start guide passes an
// empty folder instead.
constexpr const char* ManualFolder = "Quorlix Manual PDF/";

// Colours of the frames' background and of the buttons.
const ui::Color Black = ui::RGB(0, 0, 0);
// The group colours serve twice: as the colour of the button that opens a group and as the
// window's background while the group's frame is open. A change here moves both together. The
// Receivables button repeats its value as a literal in BuildFrames, so that one must be changed in
// both places.
const ui::Color CustVehOrange = ui::RGB(255, 128, 0);
const ui::Color InventoryBlue = ui::RGB(192, 192, 255);
const ui::Color VendorMagenta = ui::RGB(255, 0, 255);
const ui::Color ReportsYellow = ui::RGB(255, 255, 0);
const ui::Color ReceivablesGreen = ui::RGB(192, 255, 192);
const ui::Color PayrollGreen = ui::RGB(0, 128, 0);
const ui::Color SystemBlue = ui::RGB(0, 0, 255);
const ui::Color HelpGreen = ui::RGB(0, 255, 0);
// Shared by the Back buttons and by Exit on the main menu.
const ui::Color BackRed = ui::RGB(192, 0, 0);

// The password areas: the slot of PasswordRec that a command checks and the word of its
// prompt. "Customer/Vehicle" and "Customer" share a slot, so do "Edit" and "Edit Menu".
struct Area {
    int slot;          // -1 asks nothing
    const char* word;
};
namespace area {
// For commands that open without a password prompt; the slot -1 marks this, and the empty word
// goes unused with it.
const Area None{-1, ""};
const Area PurchaseOrders{PwdPurchaseOrders, "Purchase Orders"};
const Area Inventory{PwdInventory, "Inventory"};
const Area CustomerVehicle{PwdCustomerVehicle, "Customer/Vehicle"};
const Area Customer{PwdCustomerVehicle, "Customer"};
const Area Employee{PwdEmployee, "Employee"};
const Area Comments{PwdComments, "Comments"};
const Area Vendor{PwdVendor, "Vendor"};
const Area Reporting{PwdReporting, "Reporting"};
const Area Payroll{PwdPayroll, "Payroll"};
const Area System{PwdSystem, "System"};
const Area Security{PwdSecurity, "Security"};
const Area Edit{PwdEdit, "Edit"};
const Area EditMenu{PwdEdit, "Edit Menu"};
} // namespace area

// Kept for the life of the process (never destroyed, so no exit-time order matters).
frmMain* theMainWindow = nullptr;

using common::TodayText;

// Reads a numeric setting. The default travels as text so that a missing setting and a stored one
// take the same path through the conversion.
int SettingNumber(const char* key, int defaultValue) {
    std::string v = common::GetProgramSetting(key, std::to_string(defaultValue));
    try {
        return static_cast<int>(basic::CLng(v));
    } catch (const basic::RuntimeError&) {
        // Text that is no number, or one that does not convert, counts as a missing setting, so a
        // damaged entry cannot stop the window from loading.
        return defaultValue;
    }
}

// Reads an on/off setting that is off when missing.
bool SettingSwitch(const char* key) {
    try {
        return basic::CBool(common::GetProgramSetting(key, "False"));
    } catch (const basic::RuntimeError&) {
        // Text that cannot be read as a truth value also means off.
        return false;
    }
}

// Runs one shutdown step; a step that fails does not keep the next one from running.
template <class F>
void IgnoringErrors(F step) {
    // What is caught is std::exception and its descendants. A return inside the step leaves the
    // step alone, not the function that called IgnoringErrors.
    try {
        step();
    } catch (const std::exception&) {
        // The shutdown goes on: a step that failed leaves nothing for the next to undo.
    }
}

void CloseRecordset(data::Recordset& rs) {
    // The open test sits inside the guard together with the close, so an error from either one is
    // dropped. A recordset that was not opened is left alone.
    IgnoringErrors([&] {
        if (rs.IsOpen()) rs.Close();
    });
}

// Shutdown step 3: what this copy changed in the inventory reaches the other copies.
void SendPendingInvChanges() {
    // The broadcast and the close are guarded separately: a broadcast that fails still leaves the
    // audit recordset closed.
    IgnoringErrors([] { Inventory::BroadcastAllPendingUpdates(); });
    CloseRecordset(Inventory::InvAuditRs);
}

} // namespace

// ---- Construction --------------------------------------------------------------------------

frmMain::frmMain() : ui::Form("frmMain") {
    // The short caption stands until SetMainCaption adds the company name and the data directory,
    // which needs the system record.
    Caption = "Quorlix: ";
    KeyPreview = true; // the window takes its keys before its controls
    BackColor = Black;
    // The same numbers are the defaults of the Main... settings in Form_Load, which places the
    // window again from what was saved.
    Move(1000, 1000, 6500, 6500);
    // The builders share member tables. BuildMenus fills fontItems_, which the font commands
    // index; BuildFrames fills grids_, which LayoutFrames walks; BuildKeys fills keys_, which
    // Form_KeyDown searches. The clicks are attached by BuildCommands and BuildGroupButtons.
    BuildMenus();
    BuildFrames();
    BuildCommands();
    BuildGroupButtons();
    BuildKeys();
    sbStatusBar.Panels(1).AutoSize = 1;
    sbStatusBar.Panels(1).Text = WaitingText;
    dlgCommonDialog.Visible = false;
}

// Builds the menu tree from one flat table: each row gives an item its caption and its parent.
// Clicks are not set here but in BuildCommands.
void frmMain::BuildMenus() {
    struct Item {
        ui::Menu* menu;
        ui::Menu* parent;
        const char* caption;
    };
    // A null parent puts the item on the menu bar. In the captions "&" marks the access key, "&&"
    // is a real ampersand, and a lone "-" is a separator line. Parents stand before their children
    // in the table; keep that order when adding rows.
    const Item items[] = {
        {&mnuFile, nullptr, "&File"},
        {&mnuFilePrintSetup, &mnuFile, "&Print Setup..."},
        {&mnuFileBar3, &mnuFile, "-"},
        {&mnuQuorlixcom, &mnuFile, "&Quorlix Home Page"},
        {&mnuQuorlixUpdate, &mnuFile, "Quorlix &Update"},
        {&mnuFileBar4, &mnuFile, "-"},
        {&mnuFileExit, &mnuFile, "E&xit"},
        {&mnuWorkorders, nullptr, "&WOs..."},
        {&mnuInventory, nullptr, "&Inventory"},
        {&mnuInventoryMaintenance, &mnuInventory, "Ma&intenance"},
        {&mnuInventoryList, &mnuInventory, "&List"},
        {&mnuInventoryDepartmentList, &mnuInventory, "&Department List"},
        {&mnuInventoryReorderReport, &mnuInventory, "&Reorder Report"},
        {&mnuInventoryUsage, &mnuInventory, "&Usage/Core Reports"},
        {&mnuInventoryUsageReport, &mnuInventoryUsage, "&Usage Report"},
        {&mnuInventoryCoreReturnsReport, &mnuInventoryUsage, "Core &Returns"},
        {&mnuInventoryOustandingCoresReport, &mnuInventoryUsage, "&Outstanding Cores"},
        {&mnuInventoryWorksheet, &mnuInventory, "&Worksheet"},
        {&mnuInventoryPartBinLabels, &mnuInventory, "Part &Bin Labels"},
        {&mnuInventoryDeptManufMaint, &mnuInventory, "Dept./Manuf. &Maint."},
        {&mnuInventoryCostPriceMarkups, &mnuInventory, "Cost/&Price Markups"},
        {&mnuInventoryCostHistoryReport, &mnuInventory, "&Cost History"},
        {&mnuPurchaseOrders, nullptr, "P&Os..."},
        {&mnuCustomerVehicleMenu, nullptr, "&Cust/Veh"},
        {&mnuCVMCustomerMaint, &mnuCustomerVehicleMenu, "&Customer Maint"},
        {&mnuCVCompanyReturnLabels, &mnuCustomerVehicleMenu, "Com&pany Return Labels"},
        {&mnuCVMWOHistory, &mnuCustomerVehicleMenu, "&WO History"},
        {&mnuCVMVehicleMaintSummary, &mnuCustomerVehicleMenu, "&Vehicle Maint Summary"},
        {&mnuCVMCustomerMailingLabels, &mnuCustomerVehicleMenu, "Customer &Mailing Labels"},
        {&mnuCVMCustomerVehicleList, &mnuCustomerVehicleMenu, "Customer/Vehicle &List"},
        {&mnuCVMCustomerTotals, &mnuCustomerVehicleMenu, "Customer &Totals"},
        {&mnuCVMVehicleCommentsReport, &mnuCustomerVehicleMenu, "Vehicle Comments &Report"},
        {&mnuCVMFollowupsMenu, &mnuCustomerVehicleMenu, "&Followups Menu"},
        {&mnuCVMFMWhosDueReport, &mnuCVMFollowupsMenu, "&Who's Due Report"},
        {&mnuCVMFMSelectForPostcards, &mnuCVMFollowupsMenu, "&Select For Postcards"},
        {&mnuCVMFMPrintSelectedPostcards, &mnuCVMFollowupsMenu, "&Print Selected Postcards"},
        {&mnuCVMakesModels, &mnuCustomerVehicleMenu, "Makes && M&odels"},
        {&mnuEmployee, nullptr, "&Employee"},
        {&mnuEmployeeMaintenance, &mnuEmployee, "Maint&enance"},
        {&mnuEmployeePayrollInformation, &mnuEmployee, "&Payroll Information"},
        {&mnuEmployeeComments, &mnuEmployee, "&Comments"},
        {&mnuVendor, nullptr, "&Vendor"},
        {&mnuVendorMaintenance, &mnuVendor, "&Vendor Maintenance"},
        {&mnuVendorList, &mnuVendor, "&List"},
        {&mnuVendorMailingLabels, &mnuVendor, "&Mailing Labels"},
        {&mnuReports, nullptr, "&Reports"},
        {&mnuReportsDailySales, &mnuReports, "&Daily Sales"},
        {&mnuReportsWorkorderList, &mnuReports, "&Workorder List"},
        {&mnuReportsReceivables, &mnuReports, "&Receivables"},
        {&mnuReportsRcvAgeingReport, &mnuReportsReceivables, "&Ageing Report"},
        {&mnuReportsRcvGenerateLateCharges, &mnuReportsReceivables, "&Generate Late Charges"},
        {&mnuReportsRcvVavozStatements, &mnuReportsReceivables, "&Vavoz Statements"},
        {&mnuReportsRcvApplyWOPayments, &mnuReportsReceivables, "Apply &Workorder Payments"},
        {&mnuReportsRcvTransactionReport, &mnuReportsReceivables, "&Transaction Report"},
        {&mnuReportsPayablesOutstanding, &mnuReports, "&Payables Outstanding"},
        {&mnuReportsPaidPurchaseOrders, &mnuReports, "Paid Purchase &Orders"},
        {&mnuReportsMarkPOsPaid, &mnuReports, "&Mark P.O.'s Paid"},
        {&mnuReportsYTDComparison, &mnuReports, "&Year-to-Date Comparison"},
        {&mnuPayroll, nullptr, "&Payroll"},
        {&mnuPRMechanicDetail, &mnuPayroll, "&Mechanic Detail"},
        {&mnuPRRecordPayroll, &mnuPayroll, "Record &Payroll"},
        {&mnuPRPayrollReport, &mnuPayroll, "Payroll &Report"},
        {&mnuPRConstants, &mnuPayroll, "&Constants"},
        {&mnuPRFederalWHConstants, &mnuPayroll, "&Federal W/H Constants"},
        {&mnuPRStateWHConstants, &mnuPayroll, "&State W/H Constants"},
        {&mnuPRLocalWHConstants, &mnuPayroll, "&Local W/H Constants"},
        {&mnuPRWithholdingFormulas, &mnuPayroll, "W&ithholding Formulas"},
        {&mnuPRCannedLaborReport, &mnuPayroll, "Ca&nned Labor Report"},
        {&mnuPRPrintW2Forms, &mnuPayroll, "Print W&2 Forms"},
        {&mnuPRPrintW3Form, &mnuPayroll, "Print W&3 Form"},
        {&mnuSystem, nullptr, "&System"},
        {&mnuSystemCompanyInfo, &mnuSystem, "&Company Info"},
        {&mnuSystemParameters, &mnuSystem, "&System Parameters"},
        {&mnuSystemPrinterSetup, &mnuSystem, "&Printer Setup"},
        {&mnuSystemReopenWorkorders, &mnuSystem, "Re-Open &Workorders"},
        {&mnuSystemReOpenPOs, &mnuSystem, "&Re-Open Purchase Orders"},
        {&mnuSystemOtherParameters, &mnuSystem, "&Other System Parameters"},
        {&mnuSystemSecurity, &mnuSystem, "Securit&y Parameters"},
        {&mnuEditZelmCustomConfigs, &mnuSystem, "&Edit Zelm Custom Configs"},
        {&mnuSystemDisclaimer, &mnuEditZelmCustomConfigs, "Workorder &Disclaimer "},
        {&mnuSystemChecklist, &mnuEditZelmCustomConfigs, "Workorder &Checklist"},
        {&mnuSystemRequiredNotices, &mnuSystem, "Re&quired Notices"},
        {&mnuSystemCannedNotes, &mnuSystem, "Canned &Notes"},
        {&mnuSystemCannedLabor, &mnuSystem, "Canned &Labor"},
        {&mnuSystemGlobalSwitches, &mnuSystem, "&Global Switches"},
        {&mnuTools, nullptr, "&Tools..."},
        {&mnuFont, nullptr, "Fo&nt"},
        {&mnuFont1, &mnuFont, "&1 - 8 Point Font"},
        {&mnuFont2, &mnuFont, "&2 - 10 Point Font"},
        {&mnuFont3, &mnuFont, "&3 - 12 Point Font"},
        {&mnuFont4, &mnuFont, "&4 - 14 Point Font"},
        {&mnuFont5, &mnuFont, "&5 - 16 Point Font"},
        {&mnuEdit, nullptr, "E&dit"},
        {&mnuEditCopy, &mnuEdit, "&Copy"},
        {&mnuHelp, nullptr, "&Help"},
        {&mnuHManual, &mnuHelp, "Quorlix &Manual"},
        {&mnuHMQuickStart, &mnuHManual, "&Quick Start Guide"},
        {&mnuHMBar0, &mnuHManual, "-"},
        {&mnuHMTableOfContents, &mnuHManual, "&Table of Contents"},
        {&mnuHMBar1, &mnuHManual, "-"},
        {&mnuHMIntroduction, &mnuHManual, "Intro&duction"},
        {&mnuHMInstalling, &mnuHManual, "I&nstalling"},
        {&mnuHMBackups, &mnuHManual, "&Backups"},
        {&mnuHMNavigation, &mnuHManual, "N&avigation && Controls"},
        {&mnuHMSetup, &mnuHManual, "Set&up"},
        {&mnuHMBar2, &mnuHManual, "-"},
        {&mnuHMMain, &mnuHManual, "&Main Menu"},
        {&mnuHMSystem, &mnuHManual, "&System Menu"},
        {&mnuHMEmployee, &mnuHManual, "&Employee Menu"},
        {&mnuHMPayroll, &mnuHManual, "&Payroll Menu"},
        {&mnuHMVendor, &mnuHManual, "&Vendor Menu"},
        {&mnuHMCustomer, &mnuHManual, "&Customer/Vehicle Menu"},
        {&mnuHMPurchaseOrders, &mnuHManual, "Purchase &Orders"},
        {&mnuHMInventory, &mnuHManual, "&Inventory"},
        {&mnuHMReports, &mnuHManual, "&Reports Menu"},
        {&mnuHMWorkorders, &mnuHManual, "&Workorders"},
        {&mnuHBar1, &mnuHelp, "-"},
        {&mnuHelpSendEmail, &mnuHelp, "Send &Email"},
        {&mnuHBar2, &mnuHelp, "-"},
        {&mnuHelpAbout, &mnuHelp, "&About "},
        {&mnuPopup, nullptr, "Popup"},
        {&mnuPopupPrinterSetup, &mnuPopup, "Printer Setup..."},
        {&mnuPopupRefreshCustomers, &mnuPopup, "Refresh Customers"},
    };
    // The container is what ties an item to its parent menu, and NotAvailableCommands later walks
    // the tree that results from it.
    for (const Item& it : items) {
        it.menu->Caption = it.caption;
        it.menu->Container = it.parent;
    }
    mnuPopup.Visible = false;          // opened only as the right-button menu
    // BuildCommands still gives this item a click procedure, but hidden and disabled it cannot be
    // chosen from the menu.
    mnuQuorlixUpdate.Visible = false;
    mnuQuorlixUpdate.Enabled = false;
    // Position n - 1 holds the item for font factor n, so the items must stay in the order 1 to 5.
    fontItems_ = {&mnuFont1, &mnuFont2, &mnuFont3, &mnuFont4, &mnuFont5};
}

// Gives the buttons their look and their frame, and records in grids_ where each one belongs. No
// positions in twips are set here: LayoutFrames works them out from the row and column whenever
// the window changes size.
void frmMain::BuildFrames() {
    using Btn = ui::CommandButton;
    struct Look {
        Btn* button;
        ui::Frame* frame;
        int row, col;
        const char* caption;
        ui::Color colour;
    };
    // Column values 0 and -1 are marks, not places in the grid. LayoutFrames puts both kinds in
    // the frame's last row whatever row the table gives them, at half a column's width in the
    // three-column frames.
    const int L = 0, R = -1; // Help at the left, Back or Exit at the right, under the grid
    // Rows and columns count from 1. A new button needs a row here to get its container and its
    // place, and a row in BuildCommands or BuildGroupButtons to do something when pressed.
    const Look looks[] = {
        {&cmdMMWOs, &Frame1MainMenu, 1, 1, "&WOs...", ui::RGB(255, 0, 0)},
        {&cmdMMInventory, &Frame1MainMenu, 1, 2, "&Inventory", InventoryBlue},
        {&cmdMMPOs, &Frame1MainMenu, 1, 3, "P&Os...", ui::RGB(0, 255, 255)},
        {&cmdMMCustVeh, &Frame1MainMenu, 2, 1, "&Cust/Veh", CustVehOrange},
        {&cmdMMEmployee, &Frame1MainMenu, 2, 2, "&Employee", ui::RGB(255, 128, 128)},
        {&cmdMMVendor, &Frame1MainMenu, 2, 3, "&Vendor", VendorMagenta},
        {&cmdMMReports, &Frame1MainMenu, 3, 1, "&Reports", ReportsYellow},
        {&cmdMMPayroll, &Frame1MainMenu, 3, 2, "&Payroll", PayrollGreen},
        {&cmdMMSystem, &Frame1MainMenu, 3, 3, "&System", SystemBlue},
        {&cmdMMHelp, &Frame1MainMenu, 4, L, "&Help", HelpGreen},
        {&cmdMMExit, &Frame1MainMenu, 4, R, "E&xit", BackRed},

        {&cmdIList, &frame2Inventory, 1, 1, "&List", ui::RGB(255, 0, 255)},
        {&cmdIMaintenance, &frame2Inventory, 1, 2, "Ma&intenance", ui::RGB(192, 0, 192)},
        {&cmdIDepartment, &frame2Inventory, 1, 3, "&Department List", ui::RGB(255, 128, 255)},
        {&cmdIReorderReport, &frame2Inventory, 2, 1, "&Reorder Report", ui::RGB(255, 192, 255)},
        {&cmdIUsageReport, &frame2Inventory, 2, 2, "&Usage Report", ui::RGB(192, 192, 255)},
        {&cmdIWorksheet, &frame2Inventory, 2, 3, "&Worksheet", ui::RGB(128, 128, 255)},
        {&cmdICoreReturns, &frame2Inventory, 3, 1, "Cor&e Returns", ui::RGB(0, 192, 192)},
        {&cmdIOutstandingCores, &frame2Inventory, 3, 2, "&Outstanding Cores", ui::RGB(0, 0, 192)},
        {&cmdIPartBinLabels, &frame2Inventory, 3, 3, "Part &Bin Labels", ui::RGB(0, 255, 255)},
        {&cmdIDeptManufMaint, &frame2Inventory, 4, 1, "Dept./Manuf. &Maint.", ui::RGB(0, 192, 0)},
        {&cmdICostPriceMarkups, &frame2Inventory, 4, 2, "Cost &Price Markups", ui::RGB(192, 255, 255)},
        {&cmdICostHistory, &frame2Inventory, 4, 3, "&Cost History", ui::RGB(192, 255, 192)},
        {&cmdIHelp, &frame2Inventory, 5, L, "&Help", HelpGreen},
        {&cmdIBack, &frame2Inventory, 5, R, "Bac&k", BackRed},

        {&cmdCVCustomerMaint, &Frame3CustVeh, 1, 1, "&Customer Maint", ui::RGB(255, 192, 128)},
        {&cmdCVCompanyReturnLabels, &Frame3CustVeh, 1, 2, "Com&pany Return Labels", ui::RGB(192, 192, 255)},
        {&cmdCVWOHistory, &Frame3CustVeh, 1, 3, "&WO History", ui::RGB(255, 224, 192)},
        {&cmdCVVehicleMaintSummary, &Frame3CustVeh, 2, 1, "&Vehicle Maint Summary", ui::RGB(255, 255, 0)},
        {&cmdCVCustomerMailingLabels, &Frame3CustVeh, 2, 2, "Customer &Mailing Labels", ui::RGB(255, 255, 128)},
        {&cmdCVCustomerVehicleList, &Frame3CustVeh, 2, 3, "Customer Vehicle &List", ui::RGB(255, 255, 192)},
        {&cmdCVCustomerTotals, &Frame3CustVeh, 3, 1, "Customer &Totals", ui::RGB(0, 192, 0)},
        {&cmdCVVehicleCommentsReport, &Frame3CustVeh, 3, 2, "Vehicle Comments &Report", ui::RGB(128, 255, 128)},
        {&cmdCVMakesModels, &Frame3CustVeh, 3, 3, "Makes && M&odels", ui::RGB(255, 192, 255)},
        {&cmdCVWhosDueReports, &Frame3CustVeh, 4, 1, "Followup: Who's &Due", ui::RGB(192, 255, 192)},
        {&cmdCVSelectforPostcards, &Frame3CustVeh, 4, 2, "Followup: &Select Postcards", ui::RGB(192, 255, 255)},
        {&cmdCVPrintSelectedPostcards, &Frame3CustVeh, 4, 3, "Followup: Pr&int Postcards", ui::RGB(128, 255, 255)},
        {&cmdCVHelp, &Frame3CustVeh, 5, L, "&Help", HelpGreen},
        {&cmdCVBack, &Frame3CustVeh, 5, R, "Bac&k", BackRed},

        {&cmdEMaintenance, &Frame4Employee, 1, 1, "Maint&enance", ui::RGB(255, 192, 192)},
        {&cmdEPayrollInformation, &Frame4Employee, 2, 1, "&Payroll Information", ui::RGB(255, 192, 255)},
        {&cmdEComments, &Frame4Employee, 3, 1, "&Comments", ui::RGB(255, 128, 255)},
        {&cmdEHelp, &Frame4Employee, 4, L, "&Help", HelpGreen},
        {&cmdEBack, &Frame4Employee, 4, R, "Bac&k", BackRed},

        {&cmdVVendorMaint, &Frame5Vendor, 1, 1, "&Vendor Maintenance", ui::RGB(192, 192, 255)},
        {&cmdVVendorList, &Frame5Vendor, 2, 1, "&List", ui::RGB(255, 192, 255)},
        {&cmdVMailingLabels, &Frame5Vendor, 3, 1, "&Mailing Labels", ui::RGB(255, 128, 255)},
        {&cmdVHelp, &Frame5Vendor, 4, L, "&Help", HelpGreen},
        {&cmdVBack, &Frame5Vendor, 4, R, "Bac&k", BackRed},

        {&cmdRDailySales, &Frame6Reports, 1, 1, "&Daily Sales", ui::RGB(255, 255, 128)},
        {&cmdRWorkorderList, &Frame6Reports, 1, 2, "&Workorder List", ui::RGB(255, 255, 192)},
        {&cmdRPayablesOutstanding, &Frame6Reports, 1, 3, "&Payables Outstanding", ui::RGB(255, 224, 192)},
        {&cmdRReceivables, &Frame6Reports, 2, 1, "&Receivables", ui::RGB(192, 255, 192)},
        {&cmdRPaidPurchaseOrders, &Frame6Reports, 2, 2, "Paid Purchase &Orders", ui::RGB(128, 255, 128)},
        {&cmdRMarkPOsPaid, &Frame6Reports, 2, 3, "&Mark P.O.'s Paid", ui::RGB(0, 192, 0)},
        {&cmdRYearToDateComparison, &Frame6Reports, 3, 2, "&Year-to Date Comparison", ui::RGB(192, 192, 0)},
        {&cmdRHelp, &Frame6Reports, 4, L, "&Help", HelpGreen},
        {&cmdRBack, &Frame6Reports, 4, R, "Bac&k", BackRed},

        {&cmdRRAgeingReport, &Frame9Receivables, 1, 1, "&Ageing Report", ui::RGB(255, 128, 128)},
        {&cmdRRGenerateLateCharges, &Frame9Receivables, 1, 2, "&Generate Late Charges", ui::RGB(255, 192, 128)},
        {&cmdRRVavozStatements, &Frame9Receivables, 1, 3, "&Vavoz Statements", ui::RGB(255, 255, 128)},
        {&cmdRRApplyWOPayments, &Frame9Receivables, 2, 1, "Apply &Workorder Payments", ui::RGB(128, 255, 128)},
        {&cmdRRTransactionReport, &Frame9Receivables, 2, 3, "&Transaction Report", ui::RGB(128, 255, 255)},
        {&cmdRRHelp, &Frame9Receivables, 4, L, "&Help", HelpGreen},
        {&cmdRRBack, &Frame9Receivables, 4, R, "Bac&k", BackRed},

        {&cmdPMechDetail, &Frame7Payroll, 1, 1, "&Mechanic Detail", ui::RGB(0, 192, 0)},
        {&cmdPRecordPayroll, &Frame7Payroll, 1, 2, "Record &Payroll", ui::RGB(128, 255, 128)},
        {&cmdPPayrollReport, &Frame7Payroll, 1, 3, "Payroll &Report", ui::RGB(192, 255, 192)},
        {&cmdPConstants, &Frame7Payroll, 2, 1, "Payroll &Constants", ui::RGB(192, 255, 255)},
        {&cmdPFederalWHConstants, &Frame7Payroll, 2, 2, "&Federal W/H Constants", ui::RGB(128, 255, 255)},
        {&cmdPStateWHConstants, &Frame7Payroll, 2, 3, "&State W/H Constants", ui::RGB(0, 192, 192)},
        {&cmdPLocalWHConstants, &Frame7Payroll, 3, 1, "&Local W/H Constants", ui::RGB(192, 192, 255)},
        {&cmdPWithholdingFormulas, &Frame7Payroll, 3, 2, "W&ithholding Formulas", ui::RGB(128, 128, 255)},
        {&cmdPCannedLaborReport, &Frame7Payroll, 3, 3, "Ca&nned Labor Report", ui::RGB(0, 0, 255)},
        {&cmdPW2s, &Frame7Payroll, 4, 1, "Print W&2 Forms", ui::RGB(0, 128, 0)},
        {&cmdPW3, &Frame7Payroll, 4, 2, "Print W&3 Form", ui::RGB(0, 128, 128)},
        {&cmdPHelp, &Frame7Payroll, 5, L, "&Help", HelpGreen},
        {&cmdPBack, &Frame7Payroll, 5, R, "Bac&k", BackRed},

        {&cmdSCompanyInfo, &Frame8System, 1, 1, "&Company Info", ui::RGB(192, 255, 255)},
        {&cmdSSystemParameters, &Frame8System, 1, 2, "&System Parameters", ui::RGB(192, 255, 255)},
        {&cmdSPrinterSetup, &Frame8System, 1, 3, "&Printer Setup", ui::RGB(128, 255, 255)},
        {&cmdSReOpenWorkorders, &Frame8System, 2, 1, "Re-Open &Workorders", ui::RGB(192, 192, 255)},
        {&cmdRequiredNotices, &Frame8System, 2, 2, "Re&quired Notices", ui::RGB(255, 224, 192)},
        {&cmdSReOpenPurchaseOrders, &Frame8System, 2, 3, "&Re-Open Purchase Orders", ui::RGB(128, 128, 255)},
        {&cmdSOtherSystemParameters, &Frame8System, 3, 1, "&Other System Parameters", ui::RGB(255, 128, 255)},
        {&cmdSCannedNotes, &Frame8System, 3, 2, "Canned &Notes", ui::RGB(255, 224, 192)},
        {&cmdSSecurityParameters, &Frame8System, 3, 3, "Securit&y Parameters", ui::RGB(255, 192, 255)},
        {&cmdSWorkorderDisclaimers, &Frame8System, 4, 1, "Workorder D&isclaimer", ui::RGB(255, 128, 128)},
        {&cmdSCannedLabor, &Frame8System, 4, 2, "Canned &Labor", ui::RGB(255, 192, 128)},
        {&cmdSWorkorderChecklist, &Frame8System, 4, 3, "Workorder Ch&ecklist", ui::RGB(255, 192, 192)},
        {&cmdSHelp, &Frame8System, 5, L, "&Help", HelpGreen},
        {&cmdSBack, &Frame8System, 5, R, "Bac&k", BackRed},
    };
    struct FrameLook {
        ui::Frame* frame;
        const char* caption;
        int rows, cols;
    };
    // The row count includes the bottom row with Help and Back or Exit. The main menu has three
    // rows of groups and so says 4.
    const FrameLook frames[] = {
        {&Frame1MainMenu, "Main Menu", 4, 3},   {&frame2Inventory, "Inventory", 5, 3},
        {&Frame3CustVeh, "Customer/Vehicle", 5, 3}, {&Frame4Employee, "Employee", 4, 1},
        {&Frame5Vendor, "Vendor", 4, 1},         {&Frame6Reports, "Reports", 4, 3},
        {&Frame7Payroll, "Payroll", 5, 3},       {&Frame8System, "System", 5, 3},
        {&Frame9Receivables, "Receivables", 4, 3},
    };
    // This loop must run before the one over the buttons, which looks up each button's frame in
    // grids_ and would find no entry there.
    for (const FrameLook& f : frames) {
        f.frame->Caption = f.caption;
        f.frame->BackColor = ui::vbWindowBackground;
        // The last member is the list of button places, empty until the next loop fills it.
        grids_.push_back({f.frame, f.rows, f.cols, {}});
    }
    for (const Look& l : looks) {
        l.button->Caption = l.caption;
        l.button->Style = 1; // graphical: shows its colour
        l.button->BackColor = l.colour;
        l.button->Container = l.frame;
        // The frame is found by address. A button whose frame is not in the table above would be
        // in no grid, and LayoutFrames would not place it.
        for (FrameGrid& g : grids_)
            if (g.frame == l.frame) g.buttons.push_back({l.button, l.row, l.col});
    }
    // The frames hand their right-button release to the window; the receivables frame has
    // no such procedure, so a right click there does nothing.
    for (ui::Frame* f : {&Frame1MainMenu, &frame2Inventory, &Frame3CustVeh, &Frame4Employee,
                         &Frame5Vendor, &Frame6Reports, &Frame7Payroll, &Frame8System})
        f->MouseUp = [this](int b, int s, float x, float y) { Form_MouseUp(b, s, x, y); };
}

// Attaches a command of the common frame to its menu item; RunMenuCommand then does the work when
// the item is clicked.
void frmMain::Bind(ui::Menu& item, MenuCommand cmd) {
    // A command without a target is remembered, so that NotAvailableCommands can list it.
    if (!cmd.Target) notAvailable_.insert(&item);
    // The command is moved into the click itself, because the table it came from is a local of
    // BuildCommands and is gone by the time the user clicks. The target was tested above, before
    // the move.
    item.Click = [this, cmd = std::move(cmd)] { RunMenuCommand(*this, cmd); };
}

// The group button that runs a menu item, and how; nullptr for an item without one.
struct frmMain::GroupButton {
    // Lets a table row write plain nullptr for an item that has no button.
    GroupButton(std::nullptr_t) {}
    // Not explicit on purpose of use: a row can write just the button's address and gets the
    // default way of running, where the focus returns to the button.
    GroupButton(ui::CommandButton* b, ButtonRuns r = ButtonRuns::ItemTakingFocusBack) : button(b), runs(r) {}
    ui::CommandButton* button = nullptr;
    ButtonRuns runs = ButtonRuns::ItemTakingFocusBack;
};

// A command of the main window as the table of BuildCommands gives it: its menu item, the
// group button that runs the item, and either a command in the common frame (password
// area, status text, target) or the item's own click procedure.
struct frmMain::Command {
    // Must be set in each row, because the loop at the end of BuildCommands dereferences it
    // without a test.
    ui::Menu* item;
    GroupButton button;
    MenuCommand framed;        // when `own` is empty
    std::function<void()> own; // the item's own click procedure
    bool ready = true;         // false: the own procedure's window is not part of the program yet
};

// Makes a group button run its menu item. The button looks at the item's Click at the moment it is
// pressed, so an item whose click is replaced later needs no new binding.
void frmMain::BindButton(ui::CommandButton& button, ui::Menu& item, ButtonRuns runs) {
    ui::CommandButton* b = &button;
    ui::Menu* m = &item;
    switch (runs) {
    case ButtonRuns::ItemTakingFocusBack:
        // Only this kind of button is entered in buttonMenus_; the other two kinds are not
        // recorded.
        buttonMenus_[b] = m;
        b->Click = [this, b, m] { RunFromButton(*b, *m, true); };
        break;
    case ButtonRuns::ItemOnly:
        // The focus stays where the command leaves it. Exit and the work-order button run this
        // way.
        b->Click = [this, b, m] { RunFromButton(*b, *m, false); };
        break;
    case ButtonRuns::ItemDroppingErrors:
        // Unlike the other two kinds, this one catches a RuntimeError from the item, and so
        // reaches the focus call below after a failed command as well.
        b->Click = [this, b, m] {
            try {
                m->Click();
            } catch (const basic::RuntimeError&) {
                // This kind of button drops what its item lets out: the item tells its own errors.
            }
            FocusIfPossible(*b);
        };
        break;
    }
}

// Describes the commands in one table and wires them in one loop at the end. A row made by framed
// goes through Bind and RunMenuCommand; a row made by own puts its procedure on the item directly.
// Both may name a group button, which then runs the menu item, so menu and button cannot drift
// apart.
void frmMain::BuildCommands() {
    // A command in the common frame; `run` empty while its window is not part of the program.
    const auto framed = [](ui::Menu& item, GroupButton button, Area area, const char* status, const char* target,
                           std::function<void()> run = {}, int flags = CmdPlain) {
        // The last member, the item's own procedure, is left empty, and that is how the loop below
        // recognises a framed command.
        return Command{&item, button, MenuCommand{area.slot, area.word, status, flags, target, std::move(run)}, {}};
    };
    // An item with a click procedure of its own (which asks its own password, if any).
    const auto own = [](ui::Menu& item, GroupButton button, std::function<void()> click, bool ready = true) {
        // The framed part stays empty and is not looked at for such a row. The ready mark is false
        // when the window behind the procedure has not been linked in.
        return Command{&item, button, {}, std::move(click), ready};
    };
    // Returns a procedure that shows the text when it is run, not a box shown now. The pointer may
    // be kept because the callers pass literals.
    const auto message = [](const char* text) { return [text] { ui::MsgBox(text, ui::vbOKOnly); }; };
    // One allowance dialog for the three blocks; the command says which.
    const auto allowances = [](std::string type) {
        // The type is held by value, since the click comes long after this function has returned.
        return [type] {
            payroll::frmPRWHConstants f;
            // The type has to be set before Show, as the dialog is modal and the call does not
            // return until it is closed. "State" gives the caption "State Withholding Constants".
            f.WHType = type;
            f.Caption = type + " Withholding Constants";
            f.Show(ui::vbModal);
            // The dialog is a new object for each click, unloaded here and destroyed at the end of
            // the block, so nothing is carried over from Federal to State to Local.
            f.Unload();
        };
    };
    // Folder and file are copied into the click, because the arguments are gone when the user
    // presses it.
    const auto manual = [this](std::string folder, std::string file) {
        return [this, folder, file] { OpenManual(folder, file); };
    };
    const auto font = [this](int n) { return [this, n] { mnuFont_Click(n); }; };
    // The part list window is shared with PartNumberView and keeps its settings between uses, so
    // the pricing level is set again before each maintenance run.
    const auto maintainInventory = [] {
        inventory::InvListForm().PricingLevel = 3;
        inventory::InventoryMaintenance("Inventory Maintenance");
    };
    // Short names for the two less common ways of running a button, used in the rows of the table
    // below.
    const auto leavesFocus = [](ui::CommandButton& b) { return GroupButton(&b, ButtonRuns::ItemOnly); };
    const auto dropsErrors = [](ui::CommandButton& b) { return GroupButton(&b, ButtonRuns::ItemDroppingErrors); };
    // The windows the menu commands open in other folders: set here, once, for the program.
    MenuWindows = ProgramMenuWindows();
    // Whether the windows of the procedures of their own are part of the program.
    const MenuWindowLink& w = MenuWindows;
    // These marks are worked out once, while the window is built, from the links just stored in
    // MenuWindows. A link set afterwards would not change them. The payroll reports need both the
    // dialog and the report procedure to count as present.
    const bool payrollReports = w.PayrollReports.OpenDialog && w.PayrollReports.RunReport;
    const bool w2Window = static_cast<bool>(w.ShowW2Window), w3Window = static_cast<bool>(w.ShowW3Window);
    const bool reopenWo = static_cast<bool>(w.ReopenWo.OpenPrompt);
    const bool reopenPo = static_cast<bool>(w.ReopenPo.OpenPrompt);
    using namespace area;

    // The rows follow the order of the menus. The framed rows give item, button, password area,
    // status text, target name, procedure and flags; a row without flags gets CmdPlain. The target
    // name is the text kept with the command, while the procedure is what runs.
    const Command commands[] = {
        // File
        own(mnuFilePrintSetup, nullptr, [this] { mnuFilePrintSetup_Click(); }),
        own(mnuQuorlixcom, nullptr, OpenHomePage),
        own(mnuQuorlixUpdate, nullptr, OpenUpdatePage),
        own(mnuFileExit, leavesFocus(cmdMMExit), [this] { mnuFileExit_Click(); }),
        // The work-order command loop asks its own password and sets its own status text.
        own(mnuWorkorders, leavesFocus(cmdMMWOs), [this] { workorders::mnuWorkorders_Click(*this); }),
        // Inventory; an error inside the usage report started from its button is dropped,
        // from the menu bar it goes where the command's own errors go.
        framed(mnuInventoryMaintenance, &cmdIMaintenance, Inventory,
               "Performing Inventory Maintenance...", "InventoryMaintenance", maintainInventory),
        framed(mnuInventoryList, &cmdIList, Inventory, "Processing Inventory List", "frmInvPrint",
               ShowModalNew<inventory::frmInvPrint>),
        framed(mnuInventoryDepartmentList, &cmdIDepartment, Inventory,
               "Processing Inventory Department List", "frmInvDeptList", ShowModalNew<inventory::frmInvDeptList>),
        framed(mnuInventoryReorderReport, &cmdIReorderReport, Inventory,
               "Processing Inventory Reorder Report", "frmInvReorder", ShowModalNew<inventory::frmInvReorder>),
        framed(mnuInventoryUsageReport, dropsErrors(cmdIUsageReport), Inventory,
               "Processing Inventory Usage Report", "frmUsageReport", ShowModalNew<inventory::frmUsageReport>),
        framed(mnuInventoryCoreReturnsReport, &cmdICoreReturns, Inventory,
               "Processing Inventory Core Returns Report", "ShowCoreReturnReport", inventory::ShowCoreReturnReport),
        framed(mnuInventoryOustandingCoresReport, &cmdIOutstandingCores, Inventory,
               "Processing Inventory Outstanding Cores Report", "ShowOutstandingCoresReport",
               inventory::ShowOutstandingCoresReport),
        framed(mnuInventoryWorksheet, &cmdIWorksheet, Inventory, "Processing Inventory Worksheet", "frmInvWork",
               ShowModalNew<inventory::frmInvWork>),
        own(mnuInventoryPartBinLabels, &cmdIPartBinLabels,
            [this] { mnuInventoryPartBinLabels_Click(); }),
        framed(mnuInventoryDeptManufMaint, &cmdIDeptManufMaint, Inventory,
               "Processing Dept./Manuf. Maint.", "frmDeptManuf", ShowModalNew<inventory::frmDeptManuf>),
        framed(mnuInventoryCostPriceMarkups, &cmdICostPriceMarkups, Inventory,
               "Processing Inventory Cost Price Markups", "frmInvMarkup", ShowModalNew<inventory::frmInvMarkup>),
        framed(mnuInventoryCostHistoryReport, &cmdICostHistory, Inventory,
               "Processing Inventory Cost History Report", "", message("Add mnuInventoryCostHistoryReport_Click")),
        // Purchase orders
        framed(mnuPurchaseOrders, &cmdMMPOs, PurchaseOrders,
               "Processing Purchase Orders...", "PurchaseOrderMaintenance", purchasing::PurchaseOrderMaintenance),
        // Customers and vehicles
        framed(mnuCVMCustomerMaint, &cmdCVCustomerMaint, None,
               "Performing Customer Maintenance...", "CustomerMaintenance", [] { customers::CustomerMaintenance(""); }),
        framed(mnuCVCompanyReturnLabels, &cmdCVCompanyReturnLabels, None,
               "Company Return Labels...", "frmCompanyReturnLabels", ShowModalNew<reports::frmCompanyReturnLabels>),
        framed(mnuCVMWOHistory, &cmdCVWOHistory, None,
               "Processing Workorder History...", "ShowWoHistory", [] { workorders::ShowWoHistory(false); }),
        framed(mnuCVMVehicleMaintSummary, &cmdCVVehicleMaintSummary, CustomerVehicle,
               "Processing Vehicle Maintenance Summary", "frmVehMaint", ShowModalNew<customers::frmVehMaint>),
        framed(mnuCVMCustomerMailingLabels, &cmdCVCustomerMailingLabels, None,
               "Customer Mailing Labels...", "frmCustLabels", ShowModalNew<reports::frmCustLabels>),
        framed(mnuCVMCustomerVehicleList, &cmdCVCustomerVehicleList, CustomerVehicle,
               "Processing Customer Vehicle List", "frmCustVehList", ShowModalNew<customers::frmCustVehList>),
        framed(mnuCVMCustomerTotals, &cmdCVCustomerTotals, None,
               "Customer Totals Report...", "frmCustTotals", ShowModalNew<customers::frmCustTotals>),
        framed(mnuCVMVehicleCommentsReport, &cmdCVVehicleCommentsReport, CustomerVehicle,
               "Processing Vehicle Comments Report", "frmVehComments", ShowModalNew<customers::frmVehComments>),
        framed(mnuCVMFMWhosDueReport, &cmdCVWhosDueReports, Customer,
               "Processing Who's Due Report", "frmWhosDue", ShowModalNew<customers::frmWhosDue>),
        framed(mnuCVMFMSelectForPostcards, &cmdCVSelectforPostcards, Customer,
               "Processing Select For Postcards", "frmSelectFollowup", ShowModalNew<customers::frmSelectFollowup>),
        framed(mnuCVMFMPrintSelectedPostcards, &cmdCVPrintSelectedPostcards, Customer,
               "Processing Print Selected Followup Postcards", "frmFollowupPostcards",
               ShowModalNew<customers::frmFollowupPostcards>),
        framed(mnuCVMakesModels, &cmdCVMakesModels, None,
               "Makes and Models...", "frmMakeModel", ShowModalNew<customers::frmMakeModel>),
        // Employees
        framed(mnuEmployeeMaintenance, &cmdEMaintenance, Employee, "Performing Employee Maintenance...", "frmEmpMaint",
               ShowModalNew<payroll::frmEmpMaint>),
        framed(mnuEmployeePayrollInformation, &cmdEPayrollInformation, Employee,
               "Processing Employee Payroll Info...", "frmEmpPRInfo", ShowModalNew<payroll::frmEmpPRInfo>),
        framed(mnuEmployeeComments, &cmdEComments, Comments, "Processing Employee Comments", "frmEmpComm",
               ShowModalNew<payroll::frmEmpComm>),
        // Vendors
        framed(mnuVendorMaintenance, &cmdVVendorMaint, Vendor,
               "Performing Vendor Maintenance...", "VendorMaintenance", [] { purchasing::VendorMaintenance(true); }),
        framed(mnuVendorList, &cmdVVendorList, Vendor, "", "frmVendorPrint", ShowModalNew<purchasing::frmVendorPrint>),
        framed(mnuVendorMailingLabels, &cmdVMailingLabels, Vendor, "", "frmVendorLabels",
               ShowModalNew<reports::frmVendorLabels>),
        // Reports
        own(mnuReportsDailySales, &cmdRDailySales, [this] { mnuReportsDailySales_Click(*this); }),
        framed(mnuReportsWorkorderList, &cmdRWorkorderList, Reporting,
               "Processing Workorder List...", "frmWorkorderList", ShowModalNew<reports::frmWorkorderList>),
        framed(mnuReportsRcvAgeingReport, &cmdRRAgeingReport, Reporting, "Processing Ageing Report...", "frmAgeing",
               ShowModalNew<receivables::frmAgeing>),
        framed(mnuReportsRcvGenerateLateCharges, &cmdRRGenerateLateCharges, Reporting,
               "Generating Late Charges...", "frmLate", ShowModalNew<receivables::frmLate>),
        framed(mnuReportsRcvVavozStatements, &cmdRRVavozStatements, Reporting,
               "Processing Vavoz Statements...", "frmVavozStatements", ShowModalNew<receivables::frmVavozStatements>),
        framed(mnuReportsRcvApplyWOPayments, &cmdRRApplyWOPayments, Reporting,
               "Applying Workorder Payments...", "frmApplyPayments", ShowModalNew<receivables::frmApplyPayments>),
        framed(mnuReportsRcvTransactionReport, &cmdRRTransactionReport, Reporting,
               "Processing Transaction Report...", "frmTransRpt", ShowModalNew<receivables::frmTransRpt>),
        framed(mnuReportsPayablesOutstanding, &cmdRPayablesOutstanding, Reporting,
               "Processing Payables Outstanding...", "frmPayables", ShowModalNew<purchasing::frmPayables>),
        framed(mnuReportsPaidPurchaseOrders, &cmdRPaidPurchaseOrders, Reporting,
               "Processing Paid Purchase Orders Report...", "frmPaidPO", ShowModalNew<purchasing::frmPaidPO>),
        framed(mnuReportsMarkPOsPaid, &cmdRMarkPOsPaid, Reporting,
               "Marking POs Paid...", "frmMarkPOsPaid", ShowModalNew<purchasing::frmMarkPOsPaid>),
        framed(mnuReportsYTDComparison, &cmdRYearToDateComparison, Reporting,
               "Processing Comparison Report...", "frmCompRpt", ShowModalNew<reports::frmCompRpt>),
        // Payroll
        own(mnuPRMechanicDetail, &cmdPMechDetail, [this] { mnuPRMechanicDetail_Click(*this); }, payrollReports),
        framed(mnuPRRecordPayroll, &cmdPRecordPayroll, Payroll, "", "frmRecPayroll", ShowModalNew<payroll::frmRecPayroll>),
        own(mnuPRPayrollReport, &cmdPPayrollReport, [this] { mnuPRPayrollReport_Click(*this); }, payrollReports),
        framed(mnuPRConstants, &cmdPConstants, Payroll, "Processing Payroll Constants...", "frmPRConstants",
               ShowModalNew<payroll::frmPRConstants>),
        framed(mnuPRFederalWHConstants, &cmdPFederalWHConstants, Payroll,
               "Processing Federal Withholding Constants...", "frmPRWHConstants", allowances("Federal")),
        framed(mnuPRStateWHConstants, &cmdPStateWHConstants, Payroll,
               "Processing State Withholding Constants...", "frmPRWHConstants", allowances("State")),
        framed(mnuPRLocalWHConstants, &cmdPLocalWHConstants, Payroll,
               "Processing Local Withholding Constants...", "frmPRWHConstants", allowances("Local")),
        framed(mnuPRWithholdingFormulas, &cmdPWithholdingFormulas, Payroll,
               "Processing Payroll Withholding Formulas...", "frmPRWithhold", ShowModalNew<payroll::frmPRWithhold>),
        framed(mnuPRCannedLaborReport, &cmdPCannedLaborReport, Payroll,
               "", "", message("Add mnuPRCannedLaborReport_Click")),
        own(mnuPRPrintW2Forms, &cmdPW2s, [this] { mnuPRPrintW2Forms_Click(*this); }, w2Window),
        own(mnuPRPrintW3Form, &cmdPW3, [this] { mnuPRPrintW3Form_Click(*this); }, w3Window),
        // System; the settings windows show the system record as other workstations saved it.
        own(mnuSystemCompanyInfo, &cmdSCompanyInfo, [this] { mnuSystemCompanyInfo_Click(); }),
        framed(mnuSystemParameters, &cmdSSystemParameters, System,
               "Processing System Parameters...", "frmSystemParameters",
               ShowModalNew<settings::frmSystemParameters>, CmdReReadSysRec),
        framed(mnuSystemPrinterSetup, &cmdSPrinterSetup, None,
               "Processing System Parameters...", "frmPrinterSetup", ShowModalNew<settings::frmPrinterSetup>,
               CmdReReadSysRec),
        own(mnuSystemReopenWorkorders, &cmdSReOpenWorkorders,
            [this] { mnuSystemReopenWorkorders_Click(*this); }, reopenWo),
        own(mnuSystemReOpenPOs, &cmdSReOpenPurchaseOrders, [this] { mnuSystemReOpenPOs_Click(*this); }, reopenPo),
        framed(mnuSystemOtherParameters, &cmdSOtherSystemParameters, System,
               "Processing Other System Parameters...", "frmOtherSystemParams",
               ShowModalNew<settings::frmOtherSystemParams>, CmdReReadSysRec),
        framed(mnuSystemSecurity, &cmdSSecurityParameters, Security,
               "Processing System Security...", "frmPasswords", ShowModalNew<settings::frmPasswords>, CmdStatusFirst),
        framed(mnuSystemDisclaimer, &cmdSWorkorderDisclaimers, EditMenu,
               "Editing Workorder Disclaimer...", "frmWODisclaimer", ShowModalNew<settings::frmWODisclaimer>,
               CmdReReadSysRec),
        framed(mnuSystemChecklist, &cmdSWorkorderChecklist, Edit,
               "Processing Workorder Checklist", "frmEditChklst", ShowModalNew<settings::frmEditChklst>,
               CmdReReadSysRec),
        framed(mnuSystemRequiredNotices, &cmdRequiredNotices, None, "Processing Required Notices...", "", [] {}),
        framed(mnuSystemCannedNotes, &cmdSCannedNotes, None, "", "frmCanNoteList", settings::MaintainCannedNotes,
               CmdNoWaiting),
        framed(mnuSystemCannedLabor, &cmdSCannedLabor, None, "", "frmCanLaborList", settings::MaintainCannedLabor,
               CmdNoWaiting),
        framed(mnuSystemGlobalSwitches, nullptr, System, "Processing Global Switches...", "frmGlobalSwitches",
               ShowModalNew<settings::frmGlobalSwitches>),
        // Tools, Font, Edit (hidden: the part number of the inventory list's current row)
        own(mnuTools, nullptr, [this] { mnuTools_Click(); }),
        own(mnuFont1, nullptr, font(1)),
        own(mnuFont2, nullptr, font(2)),
        own(mnuFont3, nullptr, font(3)),
        own(mnuFont4, nullptr, font(4)),
        own(mnuFont5, nullptr, font(5)),
        own(mnuEditCopy, nullptr, [this] { mnuEditCopy_Click(); }),
        // Help
        own(mnuHMQuickStart, nullptr, manual("", "Quorlix Quick Start Guide.pdf")),
        own(mnuHMTableOfContents, nullptr, manual(ManualFolder, "Table of contents.pdf")),
        own(mnuHMIntroduction, nullptr, manual(ManualFolder, "Introduction.pdf")),
        own(mnuHMInstalling, nullptr, manual(ManualFolder, "Installing Menu.pdf")),
        own(mnuHMBackups, nullptr, manual(ManualFolder, "Backup Menu.pdf")),
        own(mnuHMNavigation, nullptr, manual(ManualFolder, "Navigating Menu.pdf")),
        own(mnuHMSetup, nullptr, manual(ManualFolder, "Setup Menu.pdf")),
        own(mnuHMMain, nullptr, manual(ManualFolder, "Main Menu.pdf")),
        own(mnuHMSystem, nullptr, manual(ManualFolder, "System Menu.pdf")),
        own(mnuHMEmployee, nullptr, manual(ManualFolder, "Employee Menu.pdf")),
        own(mnuHMPayroll, nullptr, manual(ManualFolder, "Payroll Menu.pdf")),
        own(mnuHMVendor, nullptr, manual(ManualFolder, "Vendor Menu.pdf")),
        own(mnuHMCustomer, nullptr, manual(ManualFolder, "Customer-Vevicle-Menu.pdf")),
        own(mnuHMPurchaseOrders, nullptr, manual(ManualFolder, "Add-Edit Purchaseorders.pdf")),
        own(mnuHMInventory, nullptr, manual(ManualFolder, "Inventory Menu.pdf")),
        own(mnuHMReports, nullptr, manual(ManualFolder, "Reporting Menu.pdf")),
        own(mnuHMWorkorders, nullptr, manual(ManualFolder, "Workorders menu.pdf")),
        own(mnuHelpSendEmail, nullptr, [this] { mnuHelpSendEmail_Click(); }),
        framed(mnuHelpAbout, nullptr, None, "About Quorlix", "frmAbout", ShowModalNew<frmAbout>),
        // Pop-up menu
        own(mnuPopupPrinterSetup, nullptr, [this] { mnuSystemPrinterSetup.Click(); }),
        own(mnuPopupRefreshCustomers, nullptr, [this] { mnuPopupRefreshCustomers_Click(); }),
    };
    // Items are wired first and buttons after them, row by row.
    for (const Command& c : commands) {
        // A procedure of the item's own wins; the framed part counts when there is none.
        if (c.own) c.item->Click = c.own;
        else Bind(*c.item, c.framed);
        // Comes after the click has been set, so that marking the item as not ready acts on an
        // item that is already wired.
        if (!c.ready) NotYet(*c.item);
        // Rows written with nullptr are reached from the menus alone.
        if (c.button.button) BindButton(*c.button.button, *c.item, c.button.runs);
    }
}

// The group buttons open their frames, the Back buttons return, the Help buttons open the
// manual of their frame.
void frmMain::BuildGroupButtons() {
    // One row per group: the button that opens it, the frame it is opened from, the frame it
    // shows, its background colour and the button that leads back.
    struct Group {
        ui::CommandButton* opener;
        ui::Frame* from;
        ui::Frame* group;
        ui::Color colour;
        ui::CommandButton* back;
    };
    // Receivables is the one group opened from another group, Reports; the others are opened from
    // the main menu. A new group needs a row here, a frame in BuildFrames, a place in
    // FramesInKeyOrder and its keys in BuildKeys.
    const Group groups[] = {
        {&cmdMMCustVeh, &Frame1MainMenu, &Frame3CustVeh, CustVehOrange, &cmdCVBack},
        {&cmdMMInventory, &Frame1MainMenu, &frame2Inventory, InventoryBlue, &cmdIBack},
        {&cmdMMEmployee, &Frame1MainMenu, &Frame4Employee, ui::vbWindowBackground, &cmdEBack},
        {&cmdMMVendor, &Frame1MainMenu, &Frame5Vendor, VendorMagenta, &cmdVBack},
        {&cmdMMReports, &Frame1MainMenu, &Frame6Reports, ReportsYellow, &cmdRBack},
        {&cmdRReceivables, &Frame6Reports, &Frame9Receivables, ReceivablesGreen, &cmdRRBack},
        {&cmdMMPayroll, &Frame1MainMenu, &Frame7Payroll, PayrollGreen, &cmdPBack},
        {&cmdMMSystem, &Frame1MainMenu, &Frame8System, SystemBlue, &cmdSBack},
    };
    for (const Group& g : groups) {
        // The row is captured by value, because the table is local and the click outlives it. The
        // pointers inside it lead to members of the window and stay good.
        g.opener->Click = [this, g] { OpenGroup(*g.from, *g.group, g.colour); };
        // Going back must restore the colour of the frame returned to: yellow from Receivables to
        // Reports, black from the others to the main menu.
        ui::Color backTo = g.from == &Frame6Reports ? ReportsYellow : Black;
        // The focus goes to the button that opened the group, so a keyboard user continues where
        // he left off.
        g.back->Click = [this, g, backTo] { GoBack(*g.group, *g.from, backTo, *g.opener); };
    }

    struct HelpButton {
        ui::CommandButton* button;
        const char* file;
    };
    // Reports and Receivables open the same chapter. The file names must match the PDF files
    // letter for letter, odd spellings included.
    const HelpButton helps[] = {
        {&cmdMMHelp, "Table of contents.pdf"}, {&cmdCVHelp, "Customer-Vevicle-Menu.pdf"},
        {&cmdIHelp, "Inventory Menu.pdf"},     {&cmdEHelp, "Employee Menu.pdf"},
        {&cmdVHelp, "Vendor Menu.pdf"},        {&cmdRHelp, "Reporting Menu.pdf"},
        {&cmdRRHelp, "Reporting Menu.pdf"},    {&cmdPHelp, "Payroll Menu.pdf"},
        {&cmdSHelp, "System Menu.pdf"},
    };
    for (const HelpButton& h : helps) {
        // Copied to a string that the click can own.
        std::string file = h.file;
        h.button->Click = [this, file] { OpenManual(ManualFolder, file); };
    }
}

// The plain keys, by frame.
void frmMain::BuildKeys() {
    // The button's Click is looked up when the key is pressed, not copied now. The reference is to
    // a member of the window, so it lives as long as the key table does.
    const auto click = [](ui::CommandButton& b) { return [&b] { b.Click(); }; };
    // Adds one binding per letter for a frame. The same letter may serve in several frames: C
    // opens Cust/Veh on the main menu but Cost History in the Inventory frame.
    const auto keysOf = [&](ui::Frame& f, std::initializer_list<std::pair<char, ui::CommandButton*>> list) {
        for (auto& [k, b] : list) keys_.push_back({&f, ui::KeyOf(k), click(*b)});
    };
    // On the main menu Esc asks to leave the program; in the group frames it goes back one level
    // through backKeys.
    keys_.push_back({&Frame1MainMenu, ui::vbKeyEscape, [this] { mnuFileExit_Click(); }});
    keysOf(Frame1MainMenu, {{'C', &cmdMMCustVeh}, {'E', &cmdMMEmployee}, {'H', &cmdMMHelp},
                            {'I', &cmdMMInventory}, {'O', &cmdMMPOs}, {'P', &cmdMMPayroll},
                            {'R', &cmdMMReports}, {'S', &cmdMMSystem}, {'V', &cmdMMVendor},
                            {'W', &cmdMMWOs}, {'X', &cmdMMExit}});
    // Esc and K both press the frame's Back button, so K must not be given to another command of a
    // group frame.
    const auto backKeys = [&](ui::Frame& f, ui::CommandButton& back) {
        keys_.push_back({&f, ui::vbKeyEscape, click(back)});
        keys_.push_back({&f, ui::KeyOf('K'), click(back)});
    };
    backKeys(frame2Inventory, cmdIBack);
    keysOf(frame2Inventory, {{'B', &cmdIPartBinLabels}, {'C', &cmdICostHistory}, {'D', &cmdIDepartment},
                             {'E', &cmdICoreReturns}, {'H', &cmdIHelp}, {'I', &cmdIMaintenance},
                             {'L', &cmdIList}, {'M', &cmdIDeptManufMaint}, {'O', &cmdIOutstandingCores},
                             {'P', &cmdICostPriceMarkups}, {'R', &cmdIReorderReport},
                             {'U', &cmdIUsageReport}, {'W', &cmdIWorksheet}});
    backKeys(Frame3CustVeh, cmdCVBack);
    keysOf(Frame3CustVeh, {{'C', &cmdCVCustomerMaint}, {'D', &cmdCVWhosDueReports}, {'H', &cmdCVHelp},
                           {'I', &cmdCVPrintSelectedPostcards}, {'L', &cmdCVCustomerVehicleList},
                           {'M', &cmdCVCustomerMailingLabels}, {'O', &cmdCVMakesModels},
                           {'P', &cmdCVCompanyReturnLabels}, {'R', &cmdCVVehicleCommentsReport},
                           {'S', &cmdCVSelectforPostcards}, {'T', &cmdCVCustomerTotals},
                           {'V', &cmdCVVehicleMaintSummary}, {'W', &cmdCVWOHistory}});
    backKeys(Frame4Employee, cmdEBack);
    keysOf(Frame4Employee, {{'C', &cmdEComments}, {'E', &cmdEMaintenance}, {'H', &cmdEHelp},
                            {'P', &cmdEPayrollInformation}});
    backKeys(Frame5Vendor, cmdVBack);
    keysOf(Frame5Vendor, {{'H', &cmdVHelp}, {'L', &cmdVVendorList}, {'M', &cmdVMailingLabels},
                          {'V', &cmdVVendorMaint}});
    backKeys(Frame6Reports, cmdRBack);
    keysOf(Frame6Reports, {{'D', &cmdRDailySales}, {'H', &cmdRHelp}, {'M', &cmdRMarkPOsPaid},
                           {'O', &cmdRPaidPurchaseOrders}, {'P', &cmdRPayablesOutstanding},
                           {'R', &cmdRReceivables}, {'W', &cmdRWorkorderList}, {'Y', &cmdRYearToDateComparison}});
    backKeys(Frame7Payroll, cmdPBack);
    // The digits 2 and 3 are keys as well, matching the access keys in the captions of the W2 and
    // W3 buttons.
    keysOf(Frame7Payroll, {{'C', &cmdPConstants}, {'F', &cmdPFederalWHConstants}, {'H', &cmdPHelp},
                           {'I', &cmdPWithholdingFormulas}, {'L', &cmdPLocalWHConstants},
                           {'M', &cmdPMechDetail}, {'P', &cmdPRecordPayroll}, {'R', &cmdPPayrollReport},
                           {'S', &cmdPStateWHConstants}, {'2', &cmdPW2s}, {'3', &cmdPW3}});
    backKeys(Frame8System, cmdSBack);
    keysOf(Frame8System, {{'C', &cmdSCompanyInfo}, {'E', &cmdSWorkorderChecklist}, {'H', &cmdSHelp},
                          {'I', &cmdSWorkorderDisclaimers}, {'L', &cmdSCannedLabor}, {'N', &cmdSCannedNotes},
                          {'O', &cmdSOtherSystemParameters}, {'P', &cmdSPrinterSetup},
                          {'R', &cmdSReOpenPurchaseOrders}, {'S', &cmdSSystemParameters},
                          {'W', &cmdSReOpenWorkorders}, {'Y', &cmdSSecurityParameters}});
    backKeys(Frame9Receivables, cmdRRBack);
    keysOf(Frame9Receivables, {{'A', &cmdRRAgeingReport}, {'F', &cmdRRVavozStatements},
                               {'G', &cmdRRGenerateLateCharges}, {'H', &cmdRRHelp},
                               {'T', &cmdRRTransactionReport}, {'W', &cmdRRApplyWOPayments}});
}

// ---- Frames and buttons ----------------------------------------------------------------

std::vector<ui::Frame*> frmMain::FramesInKeyOrder() {
    // The main menu comes first, so VisibleFrame would choose it if more than one frame were
    // visible. Form_Load also uses this list to hide the group frames, so a frame left out here
    // would keep whatever visibility it had.
    return {&Frame1MainMenu, &frame2Inventory, &Frame3CustVeh, &Frame4Employee, &Frame5Vendor,
            &Frame6Reports, &Frame7Payroll, &Frame8System, &Frame9Receivables};
}

// The frame on show decides which keys are in force. The result is null when no frame is visible,
// and callers must test for it.
ui::Frame* frmMain::VisibleFrame() {
    for (ui::Frame* f : FramesInKeyOrder())
        if (f->Visible) return f;
    return nullptr;
}

// The old frame is hidden before the new one is shown, so two frames are not visible at once and
// VisibleFrame gives a clear answer.
void frmMain::OpenGroup(ui::Frame& from, ui::Frame& group, ui::Color background) {
    from.Visible = false;
    BackColor = background;
    group.Visible = true;
}

// The reverse of OpenGroup. The focus is set last, because a button in a frame that is still
// hidden cannot take it.
void frmMain::GoBack(ui::Frame& group, ui::Frame& to, ui::Color background, ui::CommandButton& focus) {
    group.Visible = false;
    BackColor = background;
    to.Visible = true;
    FocusIfPossible(focus);
}

void frmMain::FocusIfPossible(ui::Control& c) {
    // A command may have closed or hidden the window before control comes back to its button;
    // there is then nothing to focus.
    if (!Loaded() || !Visible()) return;
    try {
        c.SetFocus();
    } catch (const basic::RuntimeError&) {
        // the window or the button cannot take the focus now (hidden, being closed)
    }
}

// An error let out by the item passes through here to the caller and skips the focus step.
// ItemDroppingErrors exists for the button that must not behave so.
void frmMain::RunFromButton(ui::CommandButton& button, ui::Menu& item, bool takeFocusBack) {
    item.Click();
    if (takeFocusBack) FocusIfPossible(button);
}

// Note the order: ShowHelp takes the file first and the folder second, the reverse of this method.
void frmMain::OpenManual(const std::string& folder, const std::string& file) { ShowHelp(file, folder); }

// ---- Commands of their own ---------------------------------------------------------------

void frmMain::SetMainCaption() {
    // The company name is a fixed-length text of the system record, so its filler is cut off
    // before it goes into the caption. Called at load and again after the Company Info dialog,
    // when the name may have changed.
    Caption = "Quorlix: " + TrimNull(SysRec.company_name) + " (" + DataDir + ")";
}

// The first of two questions on this way out. After a Yes here, Unload raises Form_QueryUnload,
// which asks once more while ConfirmExit is set. Closing the window by its own close box brings
// the second question alone.
void frmMain::mnuFileExit_Click() {
    if (ui::MsgBox("Are you sure?", ui::vbYesNo + ui::vbQuestion, "Exit Quorlix?") != ui::vbYes) return;
    // Form_QueryUnload puts the pointer back if the second question is answered with No.
    MousePointer = ui::vbHourglass;
    Unload(ui::vbFormCode);
}

void frmMain::mnuFont_Click(int factor) {
    // Exactly one item ends up checked: with factor 3, the loop sets the item at index 2 and
    // clears the other four. A factor outside 1 to 5 would clear them all.
    for (int n = 1; n <= 5; ++n) fontItems_[static_cast<size_t>(n - 1)]->Checked = n == factor;
    FontFactor = factor; // saved at exit; windows that scale their fonts use it when next loaded
}

// The printer and paper chosen here become this user's default, which the next printout of
// each of the programs uses.
void frmMain::mnuFilePrintSetup_Click() {
    MousePointer = ui::vbHourglass;
    // Cancelling the dialog raises an error, which lands in this guard and skips the rest of the
    // step. The status text and the pointer are restored after the guard and so in each case.
    IgnoringErrors([this] {
        const std::vector<print::PrinterInfo> printers = print::Printers();
        // The dialog opens on the printer and paper now in force, so pressing OK without a change
        // chooses the same ones again.
        const print::PrinterInfo& current = printers[static_cast<size_t>(print::DefaultPrinterIndex())];
        dlgCommonDialog.DialogTitle = "Print Setup";
        dlgCommonDialog.Flags = ui::cdlPDPrintSetup;
        dlgCommonDialog.PrinterName = current.DeviceName;
        dlgCommonDialog.PaperSize = current.PaperSize;
        dlgCommonDialog.CancelError = true;   // Cancel changes nothing
        dlgCommonDialog.ShowPrinter();
        try {
            print::ChooseDefault({dlgCommonDialog.PrinterName, dlgCommonDialog.PaperSize});
        } catch (const basic::RuntimeError& e) {
            // The hourglass is taken away before the message, since the user has to answer it.
            MousePointer = ui::vbDefault;
            ui::MsgBox(e.what(), ui::vbExclamation | ui::vbOKOnly, "Print Setup");
            // Leaves the guarded step only: the default printer and the printer list are not
            // reloaded after a failed choice, but the two lines after the step still run.
            return;
        }
        // The program takes over the new default first and then reloads its own printer list, so
        // that printouts from this run use the choice too.
        print::SetDefaultPrinter();
        common::LoadPrinters();
    });
    SetStatus(WaitingText);
    MousePointer = ui::vbDefault;
}

// Starts XVTools if it is installed with the program, and shows or hides the Tools menu by the
// same look.
void frmMain::mnuTools_Click() {
    const std::string folder = os::ProgramFolder();
    std::string found;
    // The file beside the program is preferred; the one in a folder of its own is tried when the
    // first is missing.
    for (const std::string& path : {folder + "/XVTools", folder + "/XVTools/XVTools"}) {
        if (files::FileExists(path)) {
            found = path;
            break;
        }
    }
    // A tool that is present but does not start gives no message, and the menu stays visible
    // because the file was found.
    if (!found.empty()) IgnoringErrors([&] { os::StartProgram({found}); });
    mnuTools.Visible = !found.empty();
}

void frmMain::mnuEditCopy_Click() { inventory::CopyCurrentPartOfList(); }

// Ctrl+F9: the part list for looking only, shown again after each part viewed.
void frmMain::PartNumberView() {
    // A reference to the list window that inventory maintenance uses too, not a new one. What is
    // changed on it here is seen there.
    inventory::frmInvList& list = inventory::InvListForm();
    list.Caption = "Part Number View";
    list.PricingLevel = 3;
    for (;;) {
        // Switched off afresh in each round, because both are switched on again after the list
        // closes.
        list.AllowMaint = false;
        list.AllowSelect = false;
        list.Show(ui::vbModal);
        // Restored before the result is looked at, so that leaving by the return below does not
        // hand a locked list to the next user of the window.
        list.AllowMaint = true;
        list.AllowSelect = true;
        // The way out of the loop: the list was closed without a part being chosen.
        if (!list.PartChosen) return;
        // The request is cleared after the view, otherwise the next round would open the view
        // again without being asked. A part chosen without a request just shows the list once
        // more.
        if (list.ViewRequested) {
            ViewPartOfList();
            list.ViewRequested = false;
        }
    }
}

// The read-only part view opened from the part list.
void frmMain::ViewPartOfList() { inventory::ViewPart(true); }

void frmMain::mnuHelpSendEmail_Click() {
    // The password slot is -1, so no password is asked. The target is filled in on the next line;
    // the empty braces hold its place.
    MenuCommand cmd{-1, "", "Starting email program...", CmdPlain, "SendEmail", {}};
    cmd.Target = [] {
        // An error on starting the mail program is dropped here and does not reach RunMenuCommand,
        // so the user sees no message about it.
        IgnoringErrors([] {
            SendEmail(SupportEmailAddress(), "Message from " + TrimNull(SysRec.company_name), "");
        });
    };
    RunMenuCommand(*this, cmd);
}

void frmMain::mnuPopupRefreshCustomers_Click() {
    MenuCommand cmd{-1, "", "Refreshing customer information...", CmdPlain, "LoadCustomerRecordset", {}};
    cmd.Target = [] {
        // The confirmation follows the reload in the same procedure, so an error in the reload
        // skips it and goes to RunMenuCommand.
        Customers::LoadCustomerRecordset();
        ui::MsgBox("Customer Information Refreshed.", ui::vbInformation, "Refresh Complete");
    };
    RunMenuCommand(*this, cmd);
}

void frmMain::mnuInventoryPartBinLabels_Click() {
    // Labels need the whole part list, which loads in the background after start-up.
    if (!Inventory::InvList.InvLoaded) {
        // Stands before RunMenuCommand, so nobody is asked for the Inventory password just to be
        // told to wait.
        ui::MsgBox("Inventory not yet loaded. Try again later.", ui::vbOKOnly, "Part Bin Labels");
        return;
    }
    RunMenuCommand(*this, {PwdInventory, "Inventory", "Processing Part Bin Labels", CmdPlain, "frmPartBinLabels",
                           ShowModalNew<reports::frmPartBinLabels>});
}

void frmMain::mnuSystemCompanyInfo_Click() {
    // The dialog and the new caption form one target, which keeps the caption update inside the
    // command, after the modal dialog has closed.
    MenuCommand cmd{PwdSystem, "System", "Processing Company Info...", CmdReReadSysRec, "frmCompanyInfo", {}};
    cmd.Target = [this] {
        ShowModalNew<settings::frmCompanyInfo>();
        // Whether or not the dialog saved, the caption follows the record just read.
        SetMainCaption();
    };
    RunMenuCommand(*this, cmd);
}

// Describes the commands that have no window yet, one line per top menu, in the form "Menu: item,
// item." with the names in menu order. Menus where nothing is missing give no line.
std::vector<std::string> frmMain::NotAvailableCommands() const {
    std::vector<std::string> lines;
    // Held in a std::function so that it can call itself for submenus. It captures itself by
    // reference, which holds because it is used only within this method.
    std::function<void(const ui::Menu&, std::vector<std::string>&)> collect =
        [&](const ui::Menu& menu, std::vector<std::string>& names) {
            for (const ui::Menu* item : menu.Items()) {
                // The trim takes off blanks that some captions carry at the end, such as the one
                // of About.
                if (notAvailable_.count(item)) names.push_back(basic::Trim(ui::DrawnCaption(item->Caption)));
                // Runs for each item, available or not, so an entry deep in a submenu is listed
                // under its top menu without naming the submenu.
                collect(*item, names);
            }
        };
    for (const ui::Menu* top : MenuBar()) {
        std::vector<std::string> names;
        if (notAvailable_.count(top)) names.push_back(ui::DrawnCaption(top->Caption));
        collect(*top, names);
        if (names.empty()) continue;
        const std::string topCaption = ui::DrawnCaption(top->Caption);
        // With no items below it, the one name collected is the top menu itself, so it stands
        // alone without colon or full stop.
        if (top->Items().empty()) { // a command of its own on the menu bar
            lines.push_back(topCaption);
            continue;
        }
        std::string line = topCaption + ": ";
        // The separator goes before each name but the first: two names A and B give "A, B", and
        // the full stop is added after the loop.
        for (size_t i = 0; i < names.size(); ++i) line += (i ? ", " : "") + names[i];
        lines.push_back(line + ".");
    }
    return lines;
}

// ---- Events -----------------------------------------------------------------------------

void frmMain::Form_Load() {
    // While this is set, Form_Resize returns at once, so the Move and the window state below do
    // not start a layout on a half-prepared window.
    Loading = true;
    // Gives status texts their place; Form_Unload clears the pointer again as its last step.
    MainStatusBar = &sbStatusBar;
    // The windows below reach this window's pop-up, font and edit menus.
    common::SetMainWindowLink({
        .PopupMenu = [this](ui::Form& f, float x, float y) { f.PopupMenu(mnuPopup, 0, x, y); },
        .FontMenu = [this](ui::Form& f) { f.PopupMenu(mnuFont); },
        .EditMenu = [this](ui::Form& f) { f.PopupMenu(mnuEdit); },
    });
    // The who's-due list shows the order of a line read-only in the work-order editor.
    customers::CustReports = {.ShowWorkOrderReadOnly = [] {
        workorders::frmWOEdit view;
        view.ViewOnly = true;
        view.Show(ui::vbModal);
        view.Unload();
    }};
    // The receiving list shows the purchase order of a receipt read-only.
    inventory::HistoryLists = {.ShowPurchaseOrderReadOnly = [] {
        purchasing::frmPOEdit view;
        view.ViewOnly = true;
        view.Show(ui::vbModal);
        view.Unload();
    }};
    // Ctrl+Alt+V in every window.
    common::SetViewVendors([] { purchasing::ViewVendors(); });
    // The links set from here up to the canned lists are calls into other folders. Form_Unload
    // empties the ones that it resets before the windows are closed, so a link added here should
    // be looked at there too.
    workorders::OpenPurchaseOrders = [] { purchasing::PurchaseOrderMaintenance(); };
    workorders::CannedLists = {.PickCannedLabor = settings::PickCannedLabor,
                               .PickCannedNote = settings::PickCannedNote,
                               .AddRepairCode = settings::AddRepairCode};
    // Kept as text for the whole run, for CheckDailyRestart to compare with the current day.
    StartedDate = TodayText();
    Move(SettingNumber("MainLeft", 1000), SettingNumber("MainTop", 1000), SettingNumber("MainWidth", 6500),
         SettingNumber("MainHeight", 6500));
    // Read after the position, so that a window opened maximized still has its saved normal size
    // to go back to.
    int state = SettingNumber("MainState", ui::vbNormal);
    // A value outside the known window states is ignored and the window stays as it is.
    if (state >= ui::vbNormal && state <= ui::vbMaximized) SetWindowState(state);
    WorkOrders::DateOnLabor = SettingSwitch("DateOnLabor");
    common::VavozVersion = SettingSwitch("VavozVersion");
    SetMainCaption();
    SetStatus(WaitingText);
    cmdMMHelp.Enabled = true;
    BackColor = Black;
    // Shows the main menu and hides the group frames in one pass, matching the black background
    // set just before.
    for (ui::Frame* f : FramesInKeyOrder()) f->Visible = f == &Frame1MainMenu;
    mnuTools.Visible = false;
    mnuEdit.Visible = false;
    FontFactor = GetFontFactor();
    // Puts the check mark on the saved size without calling mnuFont_Click, which would assign the
    // factor again.
    for (int n = 1; n <= 5; ++n) fontItems_[static_cast<size_t>(n - 1)]->Checked = n == FontFactor;
    // Cleared only when the window is fully prepared; from here on a resize does its layout.
    Loading = false;
    // Arms the question in Form_QueryUnload. Before this point the window closes without asking.
    ConfirmExit = true;
    MousePointer = ui::vbDefault;
}

void frmMain::Form_Activate() {
    // Comes first, because a changed day ends the program here and the rest of the event is then
    // not needed.
    CheckDailyRestart();
    SetStatus(WaitingText);
    // Lets waiting events, such as repaints, run before the pointer goes back to normal.
    ui::DoEvents();
    MousePointer = ui::vbDefault;
}

// Ends the program when the day is no longer the one on which it started. It runs when the main
// window is activated, so a program left alone overnight notices the change when the user comes
// back to it.
void frmMain::CheckDailyRestart() {
    CurrentDate = TodayText();
    // The texts are compared for equality, so a clock set back to an earlier day asks for a
    // restart just as a later day does.
    if (CurrentDate == StartedDate) return;
    ui::MsgBox("NOTE: This application must be restarted each \r\nday in order to maintain data files "
               "integrity.\r\n\r\nStarted date: " + StartedDate + "\r\nCurrent date: " + CurrentDate +
                   "\r\n\r\nClick OK to exit the application.",
               ui::vbInformation, "Restart required.");
    // The window's geometry is not saved on this exit, but nothing queued for the other
    // copies is dropped and this copy's update file does not stay behind.
    IgnoringErrors([] { SaveFontFactor(FontFactor); });
    // Called directly, because the window is not unloaded on this path and Form_Unload, which
    // calls it otherwise, does not run. It must come before EndProgram.
    ShutdownWithoutWindows();
    EndProgram();
}

// Keys pass three stages: the global keys of the program, then Ctrl+F9, then the table of the
// visible frame. The first stage that takes a key ends the search.
void frmMain::Form_KeyDown(int& KeyCode, int Shift) {
    bool ctrl = false, alt = false, shift = false;
    // Also fills the three flags from Shift, and the test below needs the one for Ctrl.
    if (HandleGlobalKeys(ctrl, alt, shift, KeyCode, Shift, *this)) return;
    if (KeyCode == ui::vbKeyF9 && ctrl) {
        // Set to zero before the list opens, so the key is already used up while the modal window
        // runs.
        KeyCode = 0;
        PartNumberView();
        return;
    }
    ui::Frame* frame = VisibleFrame();
    // Without a visible frame no binding can apply, and the key is left as it came.
    if (!frame) return;
    // Looks for the first entry that fits both frame and key, so a letter bound for a hidden frame
    // does nothing. A second binding of the same key in one frame would not be reached.
    for (const KeyBinding& k : keys_) {
        if (k.frame == frame && k.keyCode == KeyCode) {
            KeyCode = 0; // taken: no access key or button acts on it as well
            k.run();
            return;
        }
    }
}

void frmMain::Form_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    // The coordinates go on as received, so the menu opens at the pointer. The left button does
    // nothing here.
    if (Button == ui::vbRightButton) PopupMenu(mnuPopup, 0, X, Y);
}

void frmMain::Form_Resize() {
    // Resizing guards against re-entry: setting the width or height below raises this event again,
    // and the inner call must not lay out a second time.
    if (Loading || Resizing) return;
    if (LastWindowState == ui::vbMinimized && WindowState() != ui::vbMinimized) {
        // Restored from the task bar: back to the state before minimizing. The state change
        // raises its own resize, which does the layout.
        LastWindowState = StateBeforeMinimize;
        // Example: maximized, then minimized, then restored as a normal window. The state before
        // was maximized, so the window is maximized again, and the resize that follows lays it
        // out. When the state already fits, the method simply goes on.
        if (WindowState() != StateBeforeMinimize) {
            SetWindowState(StateBeforeMinimize);
            return;
        }
    }
    // The two fields form a short history, shifted in this order: the older field takes the last
    // state before the last state takes the present one. Swapping the lines would lose the state
    // to return to.
    StateBeforeMinimize = LastWindowState;
    LastWindowState = static_cast<int16_t>(WindowState());
    // A minimized window has no useful size. This stands after the history update, so that the
    // minimizing itself is remembered.
    if (WindowState() == ui::vbMinimized) return;

    // Set for the rest of the method and put back to false on leaving it, also when an error
    // leaves it early.
    common::ScopedValue resizing(Resizing, true, false);
    if (WindowState() == ui::vbNormal) {
        // The least size is 640 by 480 pixels in twips. At 15 twips per pixel that is 9600 by
        // 7200.
        const int minW = 640 * ui::Screen.TwipsPerPixelX(), minH = 480 * ui::Screen.TwipsPerPixelY();
        if (Width() < minW) SetWidth(minW);
        if (Height() < minH) SetHeight(minH);
        // Applied after the minimum, so on a screen smaller than that the screen's size wins.
        if (Width() > ui::Screen.Width()) SetWidth(ui::Screen.Width());
        if (Height() > ui::Screen.Height()) SetHeight(ui::Screen.Height());
    }
    LayoutFrames();
}

// Places the frames and their buttons for the present window size. The hidden frames are laid out
// as well, so opening a group needs no layout of its own.
void frmMain::LayoutFrames() {
    // Worked through for a window of 6500 by 6500: the frames become 6000 wide and 5100 high,
    // which leaves room for the borders, the menu bar and the status bar.
    const int frameW = Width() - 500, frameH = Height() - 1400;
    // Takes 240 twips off at each side: (6000 - 480) / 3 gives columns of 1840.
    const int colW = basic::CLng((frameW - 480) / 3.0);
    // The font grows with the column width and is rounded to a whole size: 1840 / 213 is about
    // 8.64 and gives 9. One size serves the buttons of all frames, including the wide
    // single-column ones.
    const double fontSize = basic::CLng(colW / 213.0);
    const auto twips = [](double v) { return static_cast<int>(std::lround(v)); };
    for (FrameGrid& g : grids_) {
        g.frame->Move(200, 200, frameW, frameH);
        // Depends on the frame: with a height of 5100, four rows are 1155 high each and five rows
        // are 924.
        const int rowH = basic::CLng((frameH - 480) / static_cast<double>(g.rows));
        // A frame that does not have three columns is treated as having one, which fills the
        // width: 5520 in the example.
        const int colWidth = g.cols == 3 ? colW : frameW - 480;
        // Help and Back or Exit take half a column in the three-column frames, 920 in the example,
        // and a quarter of the width in the others, 1380.
        const double smallW = g.cols == 3 ? colW / 2.0 : colWidth / 4.0;
        // The top of the last row, which in a frame of four rows is 240 + 3 * 1155 = 3705.
        const int lastTop = 240 + (g.rows - 1) * rowH;
        for (const ButtonPlace& p : g.buttons) {
            p.button->Font.Size = fontSize;
            // A positive column is a place in the grid: row 1, column 3 starts at 240 + 2 * 1840 =
            // 3920. Column 0 goes to the left of the last row. The mark -1 goes to the right, at
            // 6000 - 240 - 920 = 4840, so that its right edge meets the edge of the third column
            // at 5760.
            if (p.col > 0)
                p.button->Move(240 + (p.col - 1) * colWidth, 240 + (p.row - 1) * rowH, colWidth, rowH);
            else if (p.col == 0)
                p.button->Move(240, lastTop, twips(smallW), rowH);
            else
                p.button->Move(twips(frameW - 240 - smallW), lastTop, twips(smallW), rowH);
        }
    }
    const int barH = 315;
    // The bar lies along the bottom of the client area. The lower limit of 0 keeps it from moving
    // above the window when the area is lower than the bar.
    sbStatusBar.Move(0, std::max(0, ScaleHeight() - barH), ScaleWidth(), barH);
}

void frmMain::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    IgnoringErrors([&] {
        // Asks when the user closes the window or the program unloads it by code. Other causes,
        // such as the end of the desktop session, pass without the question.
        if ((UnloadMode == ui::vbFormControlMenu || UnloadMode == ui::vbFormCode) && ConfirmExit) {
            if (ui::MsgBox("Are you really, really sure?", ui::vbYesNo + ui::vbQuestion, "Exit Quorlix?") ==
                ui::vbNo)
                Cancel = true;
            else
                ConfirmExit = false;
        }
    });
    // Reached with Cancel unset after a Yes, when no question was due, and when the question
    // itself failed with an error, since the guard above drops that.
    if (!Cancel) {
        // Also when the desktop session closes the program, without the question.
        IgnoringErrors([] { ShowModalNew<frmReminder>(); });
        // Also covers the ways that skipped the question, so a further unload request does not ask
        // again.
        ConfirmExit = false;
    }
    // The exit command had set the hourglass before the unload began; the window stays open now
    // and needs its normal pointer.
    if (Cancel) MousePointer = ui::vbDefault;
}

// Takes the program down in a fixed order: links, recordsets, pending inventory changes, the other
// windows, the settings, then the shutdown that needs no windows. The steps that can fail are
// guarded one by one, so the later ones still run. Cancel is left alone, as the decision was made
// in Form_QueryUnload.
void frmMain::Form_Unload(bool& Cancel) {
    (void)Cancel;
    MousePointer = ui::vbHourglass;
    // The stored calls hold a pointer to this window, so they are taken away before the window
    // goes.
    common::SetMainWindowLink({});
    customers::CustReports = {};
    inventory::HistoryLists = {};
    IgnoringErrors([] { workorders::ReleaseWoReport(); });
    CloseRecordset(Customers::CustListRs);
    CloseRecordset(Inventory::LaborKitRs);
    // The list window is touched only when it exists; a run in which it was not used has nothing
    // to close.
    if (inventory::InvListFormExists()) IgnoringErrors([] { inventory::InvListForm().PartsRs.Close(); });
    workorders::OpenPurchaseOrders = nullptr;
    workorders::CannedLists = {};
    // Runs while the other windows are still loaded, and before ShutdownWithoutWindows further
    // down.
    SendPendingInvChanges();
    CloseRecordset(PurchaseOrders::PoLinkRs);
    // Every other window, from the last loaded back.
    std::vector<ui::Form*> others = ui::Forms();
    // Works on a copy of the list, because unloading a window may change the list of loaded ones.
    // This window is left out, being in the middle of its own unload. The hidden counts window is
    // unloaded here too.
    for (auto it = others.rbegin(); it != others.rend(); ++it)
        if (*it != this) IgnoringErrors([&] { (*it)->Unload(); });
    IgnoringErrors([this] {
        // Saved after the other windows have closed. The settings share one guard, so an error in
        // one of them skips those that follow.
        common::SaveProgramSetting("MainState", std::to_string(WindowState()));
        // Position and size are kept only from a normal window. Saving those of a maximized or
        // minimized one would replace the size to which the user expects to return; the earlier
        // settings stay instead.
        if (WindowState() == ui::vbNormal) {
            common::SaveProgramSetting("MainLeft", std::to_string(Left()));
            common::SaveProgramSetting("MainTop", std::to_string(Top()));
            common::SaveProgramSetting("MainWidth", std::to_string(Width()));
            common::SaveProgramSetting("MainHeight", std::to_string(Height()));
        }
    });
    // Has its own guard, so the font choice is saved even when the window's geometry could not be.
    IgnoringErrors([] { SaveFontFactor(FontFactor); });
    ShutdownWithoutWindows();
    // Cleared last, because the bar is a member of this window and the pointer must not outlive
    // it.
    MainStatusBar = nullptr;
}

// ---- The entry points of start-up -------------------------------------------------------

void LoadMainWindow() {
    // One window per process: a further call loads the same object again and does not make
    // another.
    if (!theMainWindow) theMainWindow = new frmMain;
    theMainWindow->Load();
}

// Start-up calls this to bring the program up; the window must be loaded before it is shown, and
// LoadMainWindow also makes sure that the pointer used below is set.
void ShowMainWindow() {
    LoadMainWindow();
    // The counts window runs hidden for the whole run; the shutdown unloads it with the
    // other windows.
    static frmWOCounts* counts = new frmWOCounts;
    // The window object is made on the first call and kept, so a later call loads the same one. It
    // is loaded without being shown.
    counts->Load();
    // Shown modeless, so the call returns at once and start-up can go on.
    theMainWindow->Show(ui::vbModeless);
}

// Null until LoadMainWindow has run for the first time, so early callers must test the result.
ui::Form* MainWindow() { return theMainWindow; }

} // namespace shell
