// shell/frmMain_test.cpp -- the main window driven by a scripted operator.
#include <filesystem>
#include <cstdlib>
#include <fstream>

#include "platform/ui/User.h"
#include "shell/MenuCommands.h"
#include "common/Passwords.h"
#include "shell/StartUpTestSupport.h"
#include "common/SystemRecords.h"
#include "common/frmEnterPwd.h"
#include "shell/frmMain.h"
#include "shell/frmReminder.h"
#include "stores/InvUpdates.h"
#include "stores/Inventory.h"
#include "inventory/frmInvList.h"
#include "inventory/frmInvView.h"
#include "settings/frmCompanyInfo.h"
#include "common/PrintUtil.h"
#include "common/Globals.h"
#include "platform/basic/Strings.h"
#include "purchasing/PartStickers.h"
#include "purchasing/PrintPO.h"
#include "receivables/Ageing.h"
#include "stores/PurchaseOrders.h"
#include "scheduler/EstimatePrint.h"
#include "scheduler/rptEstimate.h"
#include "tools/InvCompare.h"

namespace shell::test {

using namespace common;
namespace {

class MainWindowTest : public ShellEnvTest {
protected:
    void SetUp() override {
        ShellEnvTest::SetUp();
        PasswordRec = {};
        SysRec.company_name = "My Shop";
        Inventory::InvList.InvLoaded = false;
    }
    void TearDown() override {
        if (main_.Loaded()) {
            main_.ConfirmExit = false;
            ui_.ExpectModal("frmReminder", [](ui::Form& f) { f.Hide(); });
            main_.Unload();
        }
        PasswordRec = {};
        Inventory::ResetInvUpdateState();
        ShellEnvTest::TearDown();
    }
    void Open() {
        main_.Load();
        main_.Show();
    }
    std::string Status() { return main_.sbStatusBar.Panels(1).Text; }
    ui::Menu& Item(const std::string& name) {
        for (ui::Control* c : main_.Controls())
            if (c->Name == name && c->kind() == ui::Kind::Menu) return *static_cast<ui::Menu*>(c);
        throw std::logic_error("no menu " + name);
    }
    void ExpectPassword(const std::string& word, const std::string& typed) {
        ui_.ExpectModal<frmEnterPwd>("frmEnterPwd", [this, word, typed](frmEnterPwd& f) {
            EXPECT_EQ(f.Caption, "Enter " + word + " Password");
            ui::User::Retype(f.Pwd, typed);
            ui::User::Click(f.cmdOK);
        });
    }

    frmMain main_;
};

TEST_F(MainWindowTest, LoadsWithCaptionStatusMainMenuAndHiddenMenus) {
    Open();
    EXPECT_EQ(main_.Caption, "Quorlix: My Shop (" + DataDir + ")");
    EXPECT_EQ(Status(), "Waiting for your command...");
    EXPECT_EQ(main_.VisibleFrame(), &main_.Frame1MainMenu);
    int visible = 0;
    for (ui::Frame* f : main_.FramesInKeyOrder()) visible += f->Visible;
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(main_.BackColor, ui::RGB(0, 0, 0));
    EXPECT_FALSE(main_.mnuTools.Visible);
    EXPECT_FALSE(main_.mnuEdit.Visible);
    EXPECT_FALSE(main_.mnuPopup.Visible);
    EXPECT_TRUE(main_.mnuFont1.Checked); // the fixture's font factor
    EXPECT_TRUE(main_.ConfirmExit);
    // The menu bar, left to right, and one submenu with its nested items.
    std::vector<std::string> top;
    for (ui::Menu* m : main_.MenuBar()) top.push_back(m->Caption);
    EXPECT_EQ(top, (std::vector<std::string>{"&File", "&WOs...", "&Inventory", "P&Os...", "&Cust/Veh",
                                             "&Employee", "&Vendor", "&Reports", "&Payroll", "&System",
                                             "&Tools...", "Fo&nt", "E&dit", "&Help", "Popup"}));
    std::vector<std::string> file;
    for (ui::Menu* m : main_.mnuFile.Items()) file.push_back(m->Caption);
    EXPECT_EQ(file, (std::vector<std::string>{"&Print Setup...", "-", "&Quorlix Home Page", "Quorlix &Update",
                                              "-", "E&xit"}));
    EXPECT_EQ(main_.mnuInventoryUsage.Items().size(), 3u);
    EXPECT_EQ(main_.mnuHManual.Items().size(), 20u);
    EXPECT_EQ(main_.mnuSystemDisclaimer.Caption, "Workorder &Disclaimer ");
    EXPECT_EQ(main_.cmdMMWOs.BackColor, ui::RGB(255, 0, 0));
    EXPECT_EQ(main_.cmdMMWOs.Style, 1);
}

// Every command that asks an area password: the prompt's word, a wrong password refused
// without a trace, the right one running the command and putting the status text back.
TEST_F(MainWindowTest, EveryPasswordCommandRefusesAWrongPasswordAndRunsOnTheRightOne) {
    struct Row {
        const char* item;
        const char* word;
        const char* message; // what the command shows once past the password
        const char* opening = nullptr; // what its window says first on this empty shop
        const char* thenSays = nullptr; // and next
    };
    const char* na = NotAvailableText;
    const Row rows[] = {
        {"mnuPurchaseOrders", "Purchase Orders", na},
        {"mnuInventoryMaintenance", "Inventory", na},
        {"mnuInventoryList", "Inventory", na},
        {"mnuInventoryDepartmentList", "Inventory", na,
         "The inventory file ZRINVENT.DAT is missing from the data directory."},
        {"mnuInventoryReorderReport", "Inventory", na},
        {"mnuInventoryUsageReport", "Inventory", na},
        {"mnuInventoryCoreReturnsReport", "Inventory", na},
        {"mnuInventoryOustandingCoresReport", "Inventory", na},
        {"mnuInventoryWorksheet", "Inventory", na},
        {"mnuInventoryDeptManufMaint", "Inventory", na},
        {"mnuInventoryCostPriceMarkups", "Inventory", na},
        {"mnuInventoryCostHistoryReport", "Inventory", "Add mnuInventoryCostHistoryReport_Click"},
        {"mnuCVMVehicleMaintSummary", "Customer/Vehicle", na, "No customers on file."},
        {"mnuCVMCustomerVehicleList", "Customer/Vehicle", na},
        {"mnuCVMVehicleCommentsReport", "Customer/Vehicle", na},
        {"mnuCVMFMWhosDueReport", "Customer", na},
        {"mnuCVMFMSelectForPostcards", "Customer", na},
        {"mnuCVMFMPrintSelectedPostcards", "Customer", na, "No followups have been selected!"},
        {"mnuEmployeeMaintenance", "Employee", na, "There are no employees!"},
        {"mnuEmployeePayrollInformation", "Employee", na, "There are no employees!"},
        {"mnuEmployeeComments", "Comments", na, "There are no employees!", "Could not access employee master file!"},
        {"mnuVendorMaintenance", "Vendor", na},
        {"mnuVendorList", "Vendor", na},
        {"mnuVendorMailingLabels", "Vendor", na},
        {"mnuReportsWorkorderList", "Reporting", na},
        {"mnuReportsRcvAgeingReport", "Reporting", na},
        {"mnuReportsRcvGenerateLateCharges", "Reporting", na},
        {"mnuReportsRcvVavozStatements", "Reporting", na},
        {"mnuReportsRcvApplyWOPayments", "Reporting", na},
        {"mnuReportsRcvTransactionReport", "Reporting", na},
        {"mnuReportsPayablesOutstanding", "Reporting", na},
        {"mnuReportsPaidPurchaseOrders", "Reporting", na},
        {"mnuReportsMarkPOsPaid", "Reporting", na},
        {"mnuReportsYTDComparison", "Reporting", na},
        {"mnuPRMechanicDetail", "Payroll", na, "There are no employees!", "Could not access employee master file!"},
        {"mnuPRRecordPayroll", "Payroll", na, "There are no employees!"},
        {"mnuPRPayrollReport", "Payroll", na, "There are no employees!", "Could not access employee master file!"},
        {"mnuPRConstants", "Payroll", na},
        {"mnuPRFederalWHConstants", "Payroll", na},
        {"mnuPRStateWHConstants", "Payroll", na},
        {"mnuPRLocalWHConstants", "Payroll", na},
        {"mnuPRWithholdingFormulas", "Payroll", na},
        {"mnuPRCannedLaborReport", "Payroll", "Add mnuPRCannedLaborReport_Click"},
        {"mnuPRPrintW2Forms", "Payroll", na},
        {"mnuPRPrintW3Form", "Payroll", na},
        {"mnuSystemCompanyInfo", "System", na},
        {"mnuSystemParameters", "System", na},
        {"mnuSystemReopenWorkorders", "System", na},
        {"mnuSystemReOpenPOs", "System", na},
        {"mnuSystemOtherParameters", "System", na},
        {"mnuSystemSecurity", "Security", na},
        {"mnuSystemDisclaimer", "Edit Menu", na,
         "There is no disclaimer yet (disclaim.txt was not found).\r\nType one and click Save to create it."},
        {"mnuSystemChecklist", "Edit", na},
        {"mnuSystemGlobalSwitches", "System", na},
    };
    Open();
    for (auto& p : PasswordRec.Password) p = "secret";
    WriteBytes("ZRSYSTEM.DAT", EncodeSysRec(SysRec)); // the settings commands read it again
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        ui::Menu& item = Item(r.item);
        ExpectPassword(r.word, "wrong");
        item.Click();
        EXPECT_EQ(ui_.Leftover(), "");
        EXPECT_TRUE(ui_.Messages().empty());
        EXPECT_EQ(main_.MousePointer, ui::vbDefault);

        ExpectPassword(r.word, "secret");
        // A command whose window is there opens it (closed at once here); the others say so.
        const bool available = main_.CommandAvailable(item) && r.message == na;
        if (available) ui_.AnyOtherModal = [](ui::Form& f) { f.Unload(); };
        else ui_.ExpectMsgBox(r.message, ui::vbOK);
        if (available && r.opening) ui_.ExpectMsgBox(r.opening, ui::vbOK);
        if (available && r.thenSays) ui_.ExpectMsgBox(r.thenSays, ui::vbOK);
        item.Click();
        ui_.AnyOtherModal = {};
        inventory::UnloadInvListForm();   // Inventory Maintenance made the part list
        EXPECT_EQ(ui_.Leftover(), "");
        EXPECT_EQ(Status(), "Waiting for your command...");
        EXPECT_EQ(main_.MousePointer, ui::vbDefault);
        ui_.ClearMessages();
    }
}

// The Workorders command asks its own password and runs the work-order list until it is
// closed; the WOs button runs the same command.
TEST_F(MainWindowTest, TheWorkordersCommandRunsTheWorkOrderList) {
    Open();
    PasswordRec.Password[PwdWorkorders] = "secret";
    ExpectPassword("Workorders", "wrong");
    main_.mnuWorkorders.Click();
    EXPECT_TRUE(ui_.Messages().empty());
    ExpectPassword("Workorders", "secret");
    ui_.ExpectModal("frmWOList", [this](ui::Form& f) {
        EXPECT_EQ(f.Caption, "Select Workorder");
        EXPECT_EQ(Status(), "Processing Workorders...");
        ui::User::Key(f, ui::vbKeyEscape);
    });
    ui::User::Click(main_.cmdMMWOs);
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_EQ(Status(), "Waiting for your command...");
    EXPECT_EQ(main_.MousePointer, ui::vbDefault);
}

// Every group button: it asks the password its menu item asks (a wrong one ends the
// command silently) or, without one, opens its target; the focus comes back to it.
TEST_F(MainWindowTest, EveryGroupButtonRunsItsItemsCommand) {
    struct Row {
        ui::CommandButton* button;
        ui::CommandButton* opener; // the button that shows its frame, nullptr for the main menu
        const char* word;          // "" for the commands without a password
    };
    frmMain& m = main_;
    const Row rows[] = {
        {&m.cmdMMPOs, nullptr, "Purchase Orders"},
        {&m.cmdCVCustomerMaint, &m.cmdMMCustVeh, ""}, {&m.cmdCVCompanyReturnLabels, &m.cmdMMCustVeh, ""},
        {&m.cmdCVWOHistory, &m.cmdMMCustVeh, ""}, {&m.cmdCVVehicleMaintSummary, &m.cmdMMCustVeh, "Customer/Vehicle"},
        {&m.cmdCVCustomerMailingLabels, &m.cmdMMCustVeh, ""},
        {&m.cmdCVCustomerVehicleList, &m.cmdMMCustVeh, "Customer/Vehicle"},
        {&m.cmdCVCustomerTotals, &m.cmdMMCustVeh, ""},
        {&m.cmdCVVehicleCommentsReport, &m.cmdMMCustVeh, "Customer/Vehicle"},
        {&m.cmdCVMakesModels, &m.cmdMMCustVeh, ""}, {&m.cmdCVWhosDueReports, &m.cmdMMCustVeh, "Customer"},
        {&m.cmdCVSelectforPostcards, &m.cmdMMCustVeh, "Customer"},
        {&m.cmdCVPrintSelectedPostcards, &m.cmdMMCustVeh, "Customer"},
        {&m.cmdIList, &m.cmdMMInventory, "Inventory"}, {&m.cmdIMaintenance, &m.cmdMMInventory, "Inventory"},
        {&m.cmdIDepartment, &m.cmdMMInventory, "Inventory"}, {&m.cmdIReorderReport, &m.cmdMMInventory, "Inventory"},
        {&m.cmdIUsageReport, &m.cmdMMInventory, "Inventory"}, {&m.cmdIWorksheet, &m.cmdMMInventory, "Inventory"},
        {&m.cmdICoreReturns, &m.cmdMMInventory, "Inventory"}, {&m.cmdIOutstandingCores, &m.cmdMMInventory, "Inventory"},
        {&m.cmdIPartBinLabels, &m.cmdMMInventory, "Inventory"}, {&m.cmdIDeptManufMaint, &m.cmdMMInventory, "Inventory"},
        {&m.cmdICostPriceMarkups, &m.cmdMMInventory, "Inventory"}, {&m.cmdICostHistory, &m.cmdMMInventory, "Inventory"},
        {&m.cmdEMaintenance, &m.cmdMMEmployee, "Employee"}, {&m.cmdEPayrollInformation, &m.cmdMMEmployee, "Employee"},
        {&m.cmdEComments, &m.cmdMMEmployee, "Comments"},
        {&m.cmdVVendorMaint, &m.cmdMMVendor, "Vendor"}, {&m.cmdVVendorList, &m.cmdMMVendor, "Vendor"},
        {&m.cmdVMailingLabels, &m.cmdMMVendor, "Vendor"},
        {&m.cmdRDailySales, &m.cmdMMReports, "Reporting"}, {&m.cmdRWorkorderList, &m.cmdMMReports, "Reporting"},
        {&m.cmdRPayablesOutstanding, &m.cmdMMReports, "Reporting"},
        {&m.cmdRPaidPurchaseOrders, &m.cmdMMReports, "Reporting"}, {&m.cmdRMarkPOsPaid, &m.cmdMMReports, "Reporting"},
        {&m.cmdRYearToDateComparison, &m.cmdMMReports, "Reporting"},
        {&m.cmdRRAgeingReport, &m.cmdRReceivables, "Reporting"},
        {&m.cmdRRGenerateLateCharges, &m.cmdRReceivables, "Reporting"},
        {&m.cmdRRVavozStatements, &m.cmdRReceivables, "Reporting"},
        {&m.cmdRRApplyWOPayments, &m.cmdRReceivables, "Reporting"},
        {&m.cmdRRTransactionReport, &m.cmdRReceivables, "Reporting"},
        {&m.cmdPMechDetail, &m.cmdMMPayroll, "Payroll"}, {&m.cmdPRecordPayroll, &m.cmdMMPayroll, "Payroll"},
        {&m.cmdPPayrollReport, &m.cmdMMPayroll, "Payroll"}, {&m.cmdPConstants, &m.cmdMMPayroll, "Payroll"},
        {&m.cmdPFederalWHConstants, &m.cmdMMPayroll, "Payroll"}, {&m.cmdPStateWHConstants, &m.cmdMMPayroll, "Payroll"},
        {&m.cmdPLocalWHConstants, &m.cmdMMPayroll, "Payroll"}, {&m.cmdPWithholdingFormulas, &m.cmdMMPayroll, "Payroll"},
        {&m.cmdPCannedLaborReport, &m.cmdMMPayroll, "Payroll"}, {&m.cmdPW2s, &m.cmdMMPayroll, "Payroll"},
        {&m.cmdPW3, &m.cmdMMPayroll, "Payroll"},
        {&m.cmdSCompanyInfo, &m.cmdMMSystem, "System"}, {&m.cmdSSystemParameters, &m.cmdMMSystem, "System"},
        {&m.cmdSPrinterSetup, &m.cmdMMSystem, ""}, {&m.cmdSReOpenWorkorders, &m.cmdMMSystem, "System"},
        {&m.cmdRequiredNotices, &m.cmdMMSystem, ""}, {&m.cmdSReOpenPurchaseOrders, &m.cmdMMSystem, "System"},
        {&m.cmdSOtherSystemParameters, &m.cmdMMSystem, "System"}, {&m.cmdSCannedNotes, &m.cmdMMSystem, ""},
        {&m.cmdSSecurityParameters, &m.cmdMMSystem, "Security"},
        {&m.cmdSWorkorderDisclaimers, &m.cmdMMSystem, "Edit Menu"}, {&m.cmdSCannedLabor, &m.cmdMMSystem, ""},
        {&m.cmdSWorkorderChecklist, &m.cmdMMSystem, "Edit"},
    };
    Open();
    Inventory::InvList.InvLoaded = true;
    for (auto& p : PasswordRec.Password) p = "secret";
    WriteBytes("ZRSYSTEM.DAT", EncodeSysRec(SysRec));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button->Name);
        if (r.opener == &m.cmdRReceivables) ui::User::Click(m.cmdMMReports);
        if (r.opener) ui::User::Click(*r.opener);
        ASSERT_TRUE(r.button->Visible);
        const ui::Menu* item = m.MenuOf(*r.button);
        const bool available = item && m.CommandAvailable(*item);
        if (*r.word) ExpectPassword(r.word, "wrong");
        else if (available) ui_.AnyOtherModal = [](ui::Form& f) { f.Unload(); };
        else if (r.button != &m.cmdRequiredNotices) ui_.ExpectMsgBox(NotAvailableText, ui::vbOK);
        ui::User::Click(*r.button);
        ui_.AnyOtherModal = {};
        EXPECT_EQ(ui_.Leftover(), "");
        EXPECT_EQ(Status(), "Waiting for your command...");
        EXPECT_EQ(m.ActiveControl(), r.button);
        // Back to the main menu for the next row.
        while (m.VisibleFrame() != &m.Frame1MainMenu) ui::User::Key(m, ui::vbKeyEscape);
    }
    // Every Help button reports its missing manual; the WOs button leaves the focus alone.
    ui::User::Click(m.cmdMMInventory);
    ui_.ExpectMsgBox(ui::vbOK);
    ui::User::Click(m.cmdIHelp);
    EXPECT_NE(ui_.Messages().back().Prompt.find("Inventory Menu.pdf"), std::string::npos);
    ui::User::Click(m.cmdIBack);
    ExpectPassword("Workorders", "wrong");
    ui::User::Click(m.cmdMMWOs);
    EXPECT_EQ(ui_.Leftover(), "");
}

// "Customer/Vehicle" and "Customer" are two words for one password; so are "Edit" and
// "Edit Menu"; a blank slot asks nothing.
TEST_F(MainWindowTest, SharedPasswordSlotsAndBlankSlots) {
    Open();
    PasswordRec.Password[PwdCustomerVehicle] = "cv";
    ExpectPassword("Customer", "cv");
    ui_.ExpectModal("frmWhosDue", [](ui::Form& f) { f.Unload(); });
    main_.mnuCVMFMWhosDueReport.Click();
    ExpectPassword("Customer/Vehicle", "cv");
    ui_.ExpectModal("frmCustVehList", [](ui::Form& f) { f.Unload(); });
    main_.mnuCVMCustomerVehicleList.Click();
    // Blank Inventory slot: no prompt at all.
    ui_.ExpectModal("frmInvPrint", [](ui::Form& f) { f.Unload(); });
    main_.mnuInventoryList.Click();
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(MainWindowTest, CommandsWithoutPasswordAndTheirOwnRules) {
    Open();
    for (auto& p : PasswordRec.Password) p = "secret";
    // No password: the not-available message straight away.
    for (ui::Menu* m : {&main_.mnuCVMCustomerMaint, &main_.mnuCVCompanyReturnLabels, &main_.mnuCVMWOHistory,
                        &main_.mnuCVMCustomerMailingLabels, &main_.mnuCVMCustomerTotals, &main_.mnuCVMakesModels}) {
        SCOPED_TRACE(m->Name);
        if (main_.CommandAvailable(*m)) ui_.AnyOtherModal = [](ui::Form& f) { f.Unload(); };
        else ui_.ExpectMsgBox(NotAvailableText, ui::vbOK);
        m->Click();
        ui_.AnyOtherModal = {};
    }
    // Copy without a part list: nothing on the clipboard, no message.
    main_.mnuEditCopy.Click();
    EXPECT_EQ(ui_.Clipboard, "");
    // Required notices: status texts only.
    main_.mnuSystemRequiredNotices.Click();
    EXPECT_EQ(Status(), "Waiting for your command...");
    // Canned notes and labor set no status text of their own.
    SetStatus("kept");
    ui_.ExpectModal("frmCanNoteList", [this](ui::Form& f) {
        EXPECT_EQ(Status(), "kept");
        f.Hide();
    });
    main_.mnuSystemCannedNotes.Click();
    // Part bin labels before the inventory has loaded: its own message, no password asked.
    ui_.ExpectMsgBox("Inventory not yet loaded. Try again later.", ui::vbOK);
    main_.mnuInventoryPartBinLabels.Click();
    EXPECT_EQ(ui_.Messages().back().Title, "Part Bin Labels");
    Inventory::InvList.InvLoaded = true;
    ExpectPassword("Inventory", "secret");
    ui_.ExpectModal("frmPartBinLabels", [](ui::Form& f) { f.Unload(); });
    main_.mnuInventoryPartBinLabels.Click();
    // A missing manual is reported by the help procedure.
    ui_.ExpectMsgBox(ui::vbOK);
    main_.mnuHMQuickStart.Click();
    EXPECT_EQ(ui_.Messages().back().Prompt, "Could not locate " + DataDir + "Quorlix Quick Start Guide.pdf");
    ui_.ExpectMsgBox(ui::vbOK);
    main_.cmdMMHelp.Click();
    EXPECT_EQ(ui_.Messages().back().Title, "Missing help file");
    EXPECT_NE(ui_.Messages().back().Prompt.find("Quorlix Manual PDF/Table of contents.pdf"), std::string::npos);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(MainWindowTest, CompanyInfoRebuildsTheCaptionFromTheRecordReadAgain) {
    Open();
    SysRecord onFile = SysRec;
    onFile.company_name = "Other Name";
    WriteBytes("ZRSYSTEM.DAT", EncodeSysRec(onFile));
    // Cancel stores nothing; the caption still follows the record read again.
    ui_.ExpectModal("frmCompanyInfo", [](ui::Form& f) { f.Hide(); });
    main_.mnuSystemCompanyInfo.Click();
    EXPECT_EQ(main_.Caption, "Quorlix: Other Name (" + DataDir + ")");
    // OK: the caption shows the name just stored.
    ui_.ExpectModal<settings::frmCompanyInfo>("frmCompanyInfo", [](settings::frmCompanyInfo& f) {
        ui::User::Retype(f.company_name, "  Stored Name  ");
        ui::User::Click(f.OKButton);
    });
    main_.mnuSystemCompanyInfo.Click();
    EXPECT_EQ(main_.Caption, "Quorlix: Stored Name (" + DataDir + ")");
}

TEST_F(MainWindowTest, FontItemsCheckOneAndSetTheFactor) {
    Open();
    ui::User::ChooseMenu(main_.mnuFont3);
    EXPECT_EQ(FontFactor, 3);
    for (ui::Menu* m : {&main_.mnuFont1, &main_.mnuFont2, &main_.mnuFont4, &main_.mnuFont5})
        EXPECT_FALSE(m->Checked);
    EXPECT_TRUE(main_.mnuFont3.Checked);
}

TEST_F(MainWindowTest, GroupsOpenWithTheirColourAndBackReturnsTheFocus) {
    Open();
    ui::User::Click(main_.cmdMMReports);
    EXPECT_EQ(main_.VisibleFrame(), &main_.Frame6Reports);
    EXPECT_EQ(main_.BackColor, ui::RGB(255, 255, 0));
    ui::User::Click(main_.cmdRReceivables);
    EXPECT_EQ(main_.VisibleFrame(), &main_.Frame9Receivables);
    ui::User::Click(main_.cmdRRBack);
    EXPECT_EQ(main_.VisibleFrame(), &main_.Frame6Reports);
    EXPECT_EQ(main_.BackColor, ui::RGB(255, 255, 0));
    EXPECT_EQ(main_.ActiveControl(), &main_.cmdRReceivables);
    ui::User::Click(main_.cmdRBack);
    EXPECT_EQ(main_.BackColor, ui::RGB(0, 0, 0));
    EXPECT_EQ(main_.ActiveControl(), &main_.cmdMMReports);
    // Employee leaves the window in the system colour; Enter on the focused button reopens.
    ui::User::Click(main_.cmdMMEmployee);
    EXPECT_EQ(main_.BackColor, ui::vbWindowBackground);
    ui::User::Click(main_.cmdEBack);
    ui::User::Key(main_, ui::vbKeyReturn);
    EXPECT_EQ(main_.VisibleFrame(), &main_.Frame4Employee);
}

TEST_F(MainWindowTest, ButtonsRunTheirMenuItemAndTakeTheFocusBack) {
    Open();
    PasswordRec.Password[PwdSystem] = "s";
    ui::User::Click(main_.cmdMMSystem);
    ExpectPassword("System", "s");
    ui_.ExpectModal("frmOtherSystemParams", [](ui::Form& f) { f.Hide(); });
    ui::User::Click(main_.cmdSOtherSystemParameters);
    EXPECT_EQ(main_.ActiveControl(), &main_.cmdSOtherSystemParameters);
    EXPECT_EQ(Status(), "Waiting for your command...");
    // The buttons of payroll ask the payroll password, like their items.
    PasswordRec.Password[PwdPayroll] = "p";
    ui::User::Click(main_.cmdSBack);
    ui::User::Click(main_.cmdMMPayroll);
    for (ui::CommandButton* b : {&main_.cmdPMechDetail, &main_.cmdPW2s, &main_.cmdPW3, &main_.cmdPCannedLaborReport}) {
        SCOPED_TRACE(b->Name);
        ExpectPassword("Payroll", "no");
        ui::User::Click(*b);
        EXPECT_EQ(main_.ActiveControl(), b);
    }
}

TEST_F(MainWindowTest, PlainKeysActOnTheVisibleFrame) {
    Open();
    ui::User::Key(main_, ui::KeyOf('I'));
    EXPECT_EQ(main_.VisibleFrame(), &main_.frame2Inventory);
    ui_.ExpectMsgBox("Add mnuInventoryCostHistoryReport_Click", ui::vbOK);
    ui::User::Key(main_, ui::KeyOf('C'));
    ui::User::Key(main_, ui::vbKeyEscape);
    EXPECT_EQ(main_.VisibleFrame(), &main_.Frame1MainMenu);
    ui::User::Key(main_, ui::KeyOf('P'));
    ui_.ExpectModal("frmW2", [](ui::Form& w2) { w2.Hide(); });
    ui::User::Key(main_, ui::KeyOf('2')); // W-2 forms
    ui::User::Key(main_, ui::KeyOf('K'));
    EXPECT_EQ(main_.VisibleFrame(), &main_.Frame1MainMenu);
    // Esc in the main menu is File Exit; No keeps the program.
    ui_.ExpectMsgBox("Are you sure?", ui::vbNo);
    ui::User::Key(main_, ui::vbKeyEscape);
    EXPECT_TRUE(main_.Loaded());
    // A key without a button does nothing.
    ui::User::Key(main_, ui::KeyOf('Z'));
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(MainWindowTest, RightButtonOpensThePopupExceptOnReceivables) {
    Open();
    ui_.ExpectPopup("mnuPopupRefreshCustomers");
    ui_.ExpectMsgBox("Customer Information Refreshed.", ui::vbOK);
    main_.Frame1MainMenu.MouseUp(ui::vbRightButton, 0, 10, 10);
    EXPECT_EQ(ui_.Messages().back().Title, "Refresh Complete");
    EXPECT_EQ(Status(), "Waiting for your command...");
    main_.Frame9Receivables.MouseUp(ui::vbRightButton, 0, 10, 10); // nothing expected
    main_.Frame1MainMenu.MouseUp(ui::vbLeftButton, 0, 10, 10);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(MainWindowTest, LayoutFollowsTheWindowSize) {
    Open();
    ui::User::Resize(main_, 12000, 9000);
    // Frame 11500 by 7600; colW = round(11020 / 3) = 3673; main menu rows of round(7120 / 4).
    EXPECT_EQ(main_.Frame8System.Width, 11500);
    EXPECT_EQ(main_.Frame8System.Height, 7600);
    EXPECT_EQ(main_.cmdMMSystem.Left, 240 + 2 * 3673);
    EXPECT_EQ(main_.cmdMMSystem.Top, 240 + 2 * 1780);
    EXPECT_EQ(main_.cmdMMSystem.Width, 3673);
    EXPECT_EQ(main_.cmdMMExit.Left, 9424); // 11500 - 240 - 1836.5: half a column, at the right margin
    EXPECT_EQ(main_.cmdMMExit.Font.Size, 17);            // round(3673 / 213)
    EXPECT_EQ(main_.cmdVVendorList.Width, 11020);        // the one-column frames
    EXPECT_EQ(main_.cmdVBack.Width, 2755);
    // Never smaller than 640 by 480 pixels.
    ui::User::Resize(main_, 3000, 2000);
    EXPECT_EQ(main_.Width(), 9600);
    EXPECT_EQ(main_.Height(), 7200);
}

TEST_F(MainWindowTest, RestoringAMinimizedWindowReturnsToMaximized) {
    Open();
    main_.SetWindowState(ui::vbMaximized);
    main_.SetWindowState(ui::vbMinimized);
    main_.SetWindowState(ui::vbNormal); // the operator restores it from the task bar
    EXPECT_EQ(main_.WindowState(), ui::vbMaximized);
}

TEST_F(MainWindowTest, ExitAsksTwiceAndNoKeepsTheProgramRunning) {
    Open();
    ui_.ExpectMsgBox("Are you sure?", ui::vbYes);
    ui_.ExpectMsgBox("Are you really, really sure?", ui::vbNo);
    main_.mnuFileExit.Click();
    EXPECT_TRUE(main_.Loaded());
    EXPECT_TRUE(main_.ConfirmExit);
    // The close box skips the first question.
    ui_.ExpectMsgBox("Are you really, really sure?", ui::vbNo);
    ui::User::CloseBox(main_);
    EXPECT_TRUE(main_.Loaded());
    EXPECT_EQ(ui_.Messages().back().Title, "Exit Quorlix?");
}

// A window loaded after the main window that notes, while it is unloaded, how far the
// shutdown has got.
class ProbeForm : public ui::Form {
public:
    ProbeForm() : ui::Form("frmProbe") {}
    std::function<void()> OnUnload;

private:
    void Form_Unload(bool&) override {
        if (OnUnload) OnUnload();
    }
};

TEST_F(MainWindowTest, ShutdownRunsItsStepsInOrder) {
    LogFileNum = OpenLogFile();
    ASSERT_TRUE(Inventory::ChooseInvUpdFileName());
    const std::string own = Inventory::InvUpdFileName;
    const std::string other = Inventory::InvUpdPrefix + "7.$$$";
    WriteBytes(other, "");
    Inventory::CreateInvAuditRecordset();
    Inventory::AddInvAuditRow();
    os::AdvanceClock(2000); // the queued change is older than the current second

    Open();
    ui::User::Resize(main_, 10000, 8000);
    ProbeForm probe;
    probe.Load();
    bool sentBefore = false, ownFileThen = false;
    std::string stateThen;
    probe.OnUnload = [&] {
        sentBefore = std::filesystem::file_size(Path(other)) == Inventory::InvTagRecLen;
        ownFileThen = Exists(own);
        stateThen = Setting("MainState");
    };
    ui_.ExpectMsgBox("Are you sure?", ui::vbYes);
    ui_.ExpectMsgBox("Are you really, really sure?", ui::vbYes);
    ui_.ExpectModal<frmReminder>("frmReminder", [](frmReminder& r) { ui::User::Click(r.cmdSkip); });
    main_.mnuFileExit.Click();

    EXPECT_FALSE(main_.Loaded());
    EXPECT_FALSE(probe.Loaded());
    EXPECT_TRUE(sentBefore);          // step 3 before step 5
    EXPECT_TRUE(ownFileThen);         // step 8 after step 5
    EXPECT_EQ(stateThen, "<missing>"); // step 6 after step 5
    EXPECT_EQ(Setting("MainState"), "0");
    EXPECT_EQ(Setting("MainWidth"), "10000");
    EXPECT_EQ(Setting("MainHeight"), "8000");
    EXPECT_FALSE(Exists(own));
    EXPECT_EQ(LogFileNum, -1);
    EXPECT_FALSE(Inventory::InvAuditRs.IsOpen());
}

TEST_F(MainWindowTest, MaximizedExitKeepsTheLastNormalGeometry) {
    settings::SaveSetting("Quorlix", "Settings", "MainWidth", "9700");
    Open();
    main_.SetWindowState(ui::vbMaximized);
    main_.ConfirmExit = false;
    ui_.ExpectModal("frmReminder", [](ui::Form& f) { f.Hide(); });
    main_.Unload();
    EXPECT_EQ(Setting("MainState"), "2");
    EXPECT_EQ(Setting("MainWidth"), "9700");
}

TEST_F(MainWindowTest, DailyRestartWhenTheClockPassesMidnight) {
    LogFileNum = OpenLogFile();
    ASSERT_TRUE(Inventory::ChooseInvUpdFileName());
    const std::string own = Inventory::InvUpdFileName;
    Open();
    ui::User::Resize(main_, 10000, 8000);
    os::AdvanceClock(14 * 3600 * 1000); // 24 December 10:30 to 25 December 00:30
    ui_.ExpectModal("frmAbout", [](ui::Form& f) { f.Hide(); });
    ui_.ExpectMsgBox(ui::vbOK);
    // Any dialog closing activates the main window again, which finds the new day.
    EXPECT_THROW(main_.mnuHelpAbout.Click(), ProgramEnded);
    const ui::Message& m = ui_.Messages().back();
    EXPECT_EQ(m.Title, "Restart required.");
    EXPECT_EQ(m.Prompt, "NOTE: This application must be restarted each \r\nday in order to maintain data files "
                        "integrity.\r\n\r\nStarted date: 12/24/2026\r\nCurrent date: 12/25/2026\r\n\r\n"
                        "Click OK to exit the application.");
    EXPECT_EQ(Setting("MainWidth"), "<missing>"); // no geometry on this exit
    EXPECT_FALSE(Exists(own));                     // but no update file left behind
    EXPECT_EQ(LogFileNum, -1);
    main_.StartedDate = main_.CurrentDate; // lets the fixture close the window quietly
}

TEST_F(MainWindowTest, CtrlF9ShowsThePartListForViewingOnlyAndCopyTakesItsPart) {
    Inventory::InvTagRec t;
    t.StockNumber = "A-100";
    t.Description = "AIR FILTER";
    WriteBytes(Inventory::InvTagFileName, Inventory::EncodeInvTag(t));
    Inventory::InvMastRec m;
    m.StockNumber = t.StockNumber;
    m.Description = t.Description;
    WriteBytes(Inventory::InvMastFileName, Inventory::EncodeInvMast(m));
    Inventory::ResetInventoryState();
    Inventory::AllocateInvTagCache();
    inventory::frmInvList& list = inventory::InvListForm();
    list.Load();
    for (int tick = 0; tick < 100 && !list.InvLoaded; ++tick) ui_.Advance(1);
    ASSERT_TRUE(list.InvLoaded);
    Open();
    // View, then the list again, then Close ends the view.
    ui_.ExpectModal<inventory::frmInvList>("frmInvList", [](inventory::frmInvList& f) {
        EXPECT_EQ(f.Caption, "Part Number View");
        EXPECT_FALSE(f.cmdSelect.Enabled);
        EXPECT_FALSE(f.cmdAdd.Enabled);
        ui::User::Click(f.cmdSearch);
        ui::User::Key(f, ui::vbKeyF10);
    });
    ui_.ExpectModal("frmInvView", [](ui::Form& f) {
        auto& view = dynamic_cast<inventory::frmInvView&>(f);
        EXPECT_EQ(view.Description.Text(), "AIR FILTER");
        EXPECT_FALSE(view.cmdSelect.Enabled);
        ui::User::Click(view.cmdClose);
    });
    ui_.ExpectModal<inventory::frmInvList>("frmInvList", [](inventory::frmInvList& f) {
        EXPECT_FALSE(f.ViewRequested);
        ui::User::Click(f.cmdClose);
    });
    ui::User::Key(main_, ui::vbKeyF9, ui::vbCtrlMask);
    EXPECT_TRUE(list.AllowSelect);
    EXPECT_TRUE(list.AllowMaint);
    EXPECT_EQ(list.PricingLevel, 3);
    main_.mnuEditCopy.Click();   // no part highlighted
    EXPECT_EQ(ui_.Clipboard, "");
    list.PartsRs.MoveFirst();
    main_.mnuEditCopy.Click();
    EXPECT_EQ(ui_.Clipboard, "A-100");
    EXPECT_EQ(ui_.Leftover(), "");
    inventory::UnloadInvListForm();
}

// File > Print Setup makes the printer and paper chosen this user's default: the next
// printout of the main program, of the scheduler and of the tools goes to that printer on
// that paper, as does a program started afterwards and one that was already printing;
// Cancel changes nothing, and another printer keeps its own paper.
TEST_F(MainWindowTest, ThePrintSetupChoiceIsWhatEveryProgramPrintsOn) {
    print::PrinterInfo laser{"Laser"}, labels{"Labels"};
    laser.PaperSize = labels.PaperSize = print::vbPRPSLetter;
    printers_.Installed = {laser, labels};
    printers_.DefaultName = "Laser";
    print::SetBackend(&printers_);
    common::LoadPrinters();
    auto mainProgram = [] {
        common::PrintJob job(common::ReportSlot);
        receivables::PrintAgeing({"A CUSTOMER  12.00"}, "Matching: All");
    };
    auto scheduler = [] {
        data::Recordset rows = scheduler::MakeEstimatePrintRs();
        auto rpt = scheduler::MakeRptEstimate(false, {"1.00", "2.00", "0.00", "0.00", "0.21", "3.21"});
        rpt->DataSource = &rows;
        rpt->PrintReport(false);
    };
    auto tools = [this] {
        tools::PartList none1, none2;
        data::Recordset differences;
        WriteBytes("NONE.DAT", "");
        tools::LoadPartList(tools::InventoryFileKind::Tags, DataDir + "NONE.DAT", none1);
        tools::LoadPartList(tools::InventoryFileKind::Tags, DataDir + "NONE.DAT", none2);
        tools::CompareLists(none1, none2, differences);
        tools::MakeCompareReport(differences, "ONE.DAT", "TWO.DAT")->PrintReport(false);
    };
    struct Program {
        const char* name;
        std::function<void()> print;
    } programs[] = {{"Quorlix", mainProgram}, {"XVSched", scheduler}, {"XVTools", tools}};
    auto expectPrintedOn = [this](const char* device, int paper, double width) {
        ASSERT_FALSE(printers_.Printed.empty());
        const print::Document& doc = printers_.Printed.back();
        EXPECT_EQ(doc.DeviceName, device);
        ASSERT_FALSE(doc.Pages.empty());
        EXPECT_EQ(doc.Pages[0].PaperSize, paper);
        EXPECT_EQ(doc.Pages[0].Width, width);
    };
    // Nothing chosen: the system's default printer on its own paper.
    for (const Program& p : programs) {
        SCOPED_TRACE(p.name);
        p.print();
        expectPrintedOn("Laser", print::vbPRPSLetter, 12240);
    }

    Open();
    ui_.ExpectDialog(ui::DialogChoice::Printer("Labels", 1, print::vbPRPSA4));
    main_.mnuFilePrintSetup.Click();
    EXPECT_EQ(settings::GetSetting("Quorlix", "Printer", "Device"), "Labels");
    for (const Program& p : programs) {
        SCOPED_TRACE(std::string(p.name) + " after the choice");
        p.print();
        expectPrintedOn("Labels", print::vbPRPSA4, 11906);
    }
    // A program started afterwards (its printing state new) prints there too.
    print::SetBackend(&printers_);
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Labels");
    EXPECT_EQ(print::CurrentPrinter().PaperSize(), print::vbPRPSA4);
    // Another printer prints on its own paper.
    print::SetPrinterByName("Laser");
    EXPECT_EQ(print::CurrentPrinter().PaperSize(), print::vbPRPSLetter);

    // Cancel keeps the choice.
    ui_.ExpectDialog(ui::DialogChoice::Cancelled());
    main_.mnuFilePrintSetup.Click();
    EXPECT_EQ(print::ChosenDefault().DeviceName, "Labels");
    EXPECT_EQ(print::ChosenDefault().PaperSize, print::vbPRPSA4);

    // A choice made in another program meanwhile: this one's next printouts follow it.
    print::SetDefaultPrinter();
    print::ChooseDefault({"Laser", print::vbPRPSLegal});
    for (const Program& p : programs) {
        SCOPED_TRACE(std::string(p.name) + " after another program's choice");
        p.print();
        expectPrintedOn("Laser", print::vbPRPSLegal, 12240);
    }
    // A chosen printer no longer installed: the system's default on its own paper.
    print::ChooseDefault({"Gone", print::vbPRPSA4});
    printers_.DefaultName = "Labels";
    for (const Program& p : programs) {
        SCOPED_TRACE(std::string(p.name) + " with the chosen printer gone");
        p.print();
        expectPrintedOn("Labels", print::vbPRPSLetter, 12240);
    }
    EXPECT_EQ(ui_.Leftover(), "");
}

// The shop's own Report, Invoice and Label printers (Printer Setup) keep their devices; the
// paper chosen in File > Print Setup goes with the printer chosen there: a printout whose
// printer is that one prints on the chosen paper, one on another printer on that printer's
// own paper, and one whose printer is not installed here follows the choice, printer and
// paper. A reprint after the choice takes it at once.
TEST_F(MainWindowTest, TheShopsOwnPrintersTakeThePrintSetupPaperWhereTheyAreThePrinterChosen) {
    print::PrinterInfo laser{"Laser"}, labels{"Labels"};
    laser.PaperSize = print::vbPRPSA4;
    labels.PaperSize = print::vbPRPSLegal;
    printers_.Installed = {laser, labels};
    printers_.DefaultName = "Laser";
    print::SetBackend(&printers_);
    // Report and Invoice on the laser, Label on the label printer; a second workstation's
    // Label printer is one this one does not have.
    WriteBytes("ZRWINPRT.DAT", "Laser,False\r\nLaser,False\r\nLabels,False\r\n");
    common::LoadPrinters();
    auto report = [] {
        common::PrintJob job(common::ReportSlot);
        receivables::PrintAgeing({"A CUSTOMER  12.00"}, "Matching: All");
    };
    auto invoice = [] {
        PurchaseOrders::ClearPo();
        PurchaseOrders::CurrPo.PONumber = 4711;
        purchasing::PrintPoDocument();
    };
    auto label = [] {
        purchasing::ResetPartStickerQueue();
        purchasing::QueuePartStickers("DM-1010", 1);
        purchasing::PrintPartStickers();
    };
    struct Printout {
        const char* name;
        std::function<void()> print;
    } printouts[] = {{"report", report}, {"invoice", invoice}, {"label", label}};
    struct Expected {
        const char* device;
        int paper;
    };
    auto expectEach = [&](const char* when, std::initializer_list<Expected> expected) {
        auto want = expected.begin();
        for (const Printout& p : printouts) {
            SCOPED_TRACE(std::string(p.name) + " " + when);
            printers_.Printed.clear();
            p.print();
            ASSERT_EQ(printers_.Printed.size(), 1u);
            const print::Document& doc = printers_.Printed[0];
            EXPECT_EQ(doc.DeviceName, want->device);
            ASSERT_FALSE(doc.Pages.empty());
            EXPECT_EQ(doc.Pages[0].PaperSize, want->paper);
            double w = 0, h = 0;
            print::PaperDimensions(want->paper, w, h);
            EXPECT_EQ(doc.Pages[0].Width, w);
            ++want;
        }
    };
    expectEach("with nothing chosen",
               {{"Laser", print::vbPRPSA4}, {"Laser", print::vbPRPSA4}, {"Labels", print::vbPRPSLegal}});

    Open();
    ui_.ExpectDialog(ui::DialogChoice::Printer("Laser", 1, print::vbPRPSLetter));
    main_.mnuFilePrintSetup.Click();
    expectEach("after choosing Letter on the laser",
               {{"Laser", print::vbPRPSLetter}, {"Laser", print::vbPRPSLetter}, {"Labels", print::vbPRPSLegal}});

    ui_.ExpectDialog(ui::DialogChoice::Printer("Labels", 1, print::vbPRPSA4));
    main_.mnuFilePrintSetup.Click();
    // The label printer is the default now: the stickers ask for label paper first.
    ui_.ExpectMsgBox("Be sure to have label paper loaded.", ui::vbOK);
    expectEach("after choosing A4 on the label printer",
               {{"Laser", print::vbPRPSA4}, {"Laser", print::vbPRPSA4}, {"Labels", print::vbPRPSA4}});

    // This workstation's own block names a Label printer it does not have: that printout
    // follows the choice.
    WriteBytes("ZRWINPRT.DAT", "Laser,False\r\nLaser,False\r\nLabels,False\r\n" +
                                   basic::LSet(common::ComputerName, 20) + "Laser,False\r\n" +
                                   basic::LSet(common::ComputerName, 20) + "Laser,False\r\n" +
                                   basic::LSet(common::ComputerName, 20) + "Gone,False\r\n");
    common::LoadPrinters();
    ui_.ExpectDialog(ui::DialogChoice::Printer("Laser", 1, print::vbPRPSLegal));
    main_.mnuFilePrintSetup.Click();
    expectEach("with its Label printer not installed",
               {{"Laser", print::vbPRPSLegal}, {"Laser", print::vbPRPSLegal}, {"Laser", print::vbPRPSLegal}});
    EXPECT_EQ(ui_.Leftover(), "");
}

} // namespace
} // namespace shell::test

namespace shell::test {
namespace {

// Replaces the "- " lines of the README's section with `lines` (QUORLIX_UPDATE_README=1).
void RewriteReadmeList(const std::string& path, const std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    std::string out, line;
    bool inSection = false, written = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Commands not there yet";
        if (inSection && line.rfind("- ", 0) == 0) {
            if (!written)
                for (const std::string& l : lines) out += "- " + l + "\n";
            written = true;
            continue;
        }
        out += line + "\n";
    }
    in.close();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << out;
}

// The README's list of commands that are not there yet is the program's own.
TEST(NotAvailableCommandsTest, TheReadmeListsExactlyTheCommandsWithoutAWindow) {
    ui::HeadlessBackend ui;
    frmMain main;
    std::ifstream in(std::string(QUORLIX_SOURCE_DIR) + "/README.md", std::ios::binary);
    ASSERT_TRUE(in) << "README.md not found";
    std::vector<std::string> listed;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("## ", 0) == 0) inSection = line == "## Commands not there yet";
        else if (inSection && line.rfind("- ", 0) == 0) listed.push_back(line.substr(2));
    }
    if (std::getenv("QUORLIX_UPDATE_README")) {
        RewriteReadmeList(std::string(QUORLIX_SOURCE_DIR) + "/README.md", main.NotAvailableCommands());
        return;
    }
    EXPECT_EQ(listed, main.NotAvailableCommands());
}

} // namespace
} // namespace shell::test
