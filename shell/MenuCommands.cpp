// shell/MenuCommands.cpp -- the common frame of a command and the commands with logic of
// their own.
#include "shell/MenuCommands.h"

#include <cmath>
#include <limits>
#include <memory>

#include "common/MainWindowLink.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "common/Passwords.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "payroll/Zelmprwh.h"
#include "payroll/frmW2.h"
#include "payroll/frmW3.h"
#include "payroll/frmMechDetail.h"
#include "payroll/frmMechReport.h"
#include "payroll/frmPayReport.h"
#include "purchasing/frmReOpenPO.h"
#include "receivables/frmDailySales.h"
#include "receivables/frmDailySales2.h"
#include "settings/frmReOpen.h"
#include "stores/PoArchive.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

namespace shell {

using namespace common;

// Decides access from the slot number alone when it lies outside 0 to PasswordGroupCount - 1: such
// a command is granted without a prompt. The range test must stay ahead of the lookup, because the
// cast would turn a slot of -1 into a huge array index.
bool AreaPasswordGranted(int slot, const std::string& word) {
    if (slot < 0 || slot >= PasswordGroupCount) return true;
    int16_t r = CheckGroupPassword(PasswordRec.Password[static_cast<size_t>(slot)], word);
    // Access is granted both when the check reports PwdNone and when it reports PwdRight; any
    // other result refuses the command.
    return r == PwdNone || r == PwdRight;
}

// Frames a command in a fixed order: password, status text, optional re-read of the system record,
// target, waiting text. The target runs before this returns, so callers may let it capture their
// locals by reference.
void RunMenuCommand(ui::Form& main, const MenuCommand& cmd) {
    main.MousePointer = ui::vbHourglass;
    // With CmdStatusFirst the status text appears before the password check and so stays on
    // display if the check fails. Without the flag it is set only once access is granted.
    if ((cmd.Flags & CmdStatusFirst) && !cmd.Status.empty()) SetStatus(cmd.Status);
    if (!AreaPasswordGranted(cmd.PasswordSlot, cmd.PasswordWord)) {
        // The hourglass is already on at this point, so the refusal path has to put the pointer
        // back itself.
        main.MousePointer = ui::vbDefault;
        return;
    }
    if (!(cmd.Flags & CmdStatusFirst) && !cmd.Status.empty()) SetStatus(cmd.Status);
    // The re-read comes before the target so that the command works with the system record as just
    // read.
    if (cmd.Flags & CmdReReadSysRec) GetSysRec(false);
    // An empty target is a valid state: handlers leave it empty when the window functions they
    // need are not set, and the operator then gets the notice instead of a failed call.
    if (cmd.Target) cmd.Target();
    else common::ShowNotAvailable();
    // A command with CmdNoWaiting keeps whatever status text was last set.
    if (!(cmd.Flags & CmdNoWaiting)) SetStatus(WaitingText);
    main.MousePointer = ui::vbDefault;
}

// ---- Mechanic detail and payroll reports -------------------------------------------------

namespace {

// One dialog for the whole command, unloaded (its presets kept) when the command ends.
std::function<ReportRequest()> OpenReportDialog(bool payrollReport) {
    // A shared_ptr is used because std::function needs a copyable callable. The dialog lives as
    // long as some copy of the returned function does; the deleter then unloads it before freeing
    // it.
    std::shared_ptr<payroll::frmMechDetail> dlg(new payroll::frmMechDetail, [](payroll::frmMechDetail* f) {
        f->Unload();
        delete f;
    });
    dlg->CancelPressed = false;
    if (payrollReport) dlg->Caption = "Payroll Report";
    dlg->chkSummaryOnly.Visible = payrollReport;
    dlg->Load();
    return [dlg] {
        ReportRequest req;
        // The dialog is not shown without employees or when it is not loaded. Both conditions are
        // tested again below because the modal call may have changed them; closing without View or
        // Print counts as a cancel too.
        if (dlg->HaveEmployees() && dlg->Loaded()) dlg->Show(ui::vbModal);
        if (!dlg->HaveEmployees() || !dlg->Loaded() || dlg->CancelPressed ||
            (!dlg->ViewPressed && !dlg->PrintPressed)) {
            req.Cancelled = true;
            return req;
        }
        req.ViewRequested = dlg->ViewPressed;
        req.PrintRequested = dlg->PrintPressed;
        const int pos = dlg->EmpList.ListIndex();
        // Turns the list position into the employee index stored with that row. With no row
        // selected the index is -1, and ItemData is not called.
        req.EmpIndex = pos < 0 ? -1 : dlg->EmpList.ItemData(pos);
        req.StartDate = dlg->DateStart.Text();
        req.StopDate = dlg->DateStop.Text();
        req.IncludeProfit = dlg->chkIncludeProfit.Value() == ui::vbChecked;
        req.ShowCust = dlg->optShowCust.Value();
        req.SummaryOnly = dlg->chkSummaryOnly.Value() == ui::vbChecked;
        return req;
    };
}

// The report window for one request: shown modally (view), or built and printed unseen.
// A printed report always has its record lines, the vehicle column and no profit columns,
// whatever the dialog showed.
void RunReportWindow(bool payrollReport, const ReportRequest& req, bool print) {
    // A generic lambda, so both report classes share one sequence without a common base; each must
    // offer the members called here. Printing never calls Show, so Form_Activate is called by
    // hand, and the print button is pressed only if the report was built.
    const auto run = [print](auto& report) {
        if (print) {
            report.Load();
            report.Form_Activate();
            if (report.Built()) report.cmdPrint_Click();
        } else {
            report.Show(ui::vbModal);
        }
        report.Unload();
    };
    // Folds every negative index into -1, so the reports see a single value for no selected
    // employee.
    const int32_t index = req.EmpIndex < 0 ? -1 : req.EmpIndex;
    if (payrollReport) {
        payroll::frmPayReport report;
        report.EmpIndex = index;
        report.StartDate = req.StartDate;
        report.StopDate = req.StopDate;
        // When printing, the dialog's choice is not copied and the report keeps its own initial
        // setting.
        if (!print) report.SummaryOnly = req.SummaryOnly;
        run(report);
        return;
    }
    payroll::frmMechReport report;
    report.EmpIndex = index;
    report.StartDate = req.StartDate;
    report.StopDate = req.StopDate;
    report.ShowProgress = !print;
    if (!print) {
        report.IncludeProfit = req.IncludeProfit;
        report.ShowCust = req.ShowCust;
    }
    run(report);
}

// The dialog is created once and shown again after every report, so the operator can view
// or print any number of reports before leaving with Cancel.
void RunReportLoop(ui::Form& main, bool payrollReport) {
    MenuCommand cmd{PwdPayroll, "Payroll", "", CmdPlain, payrollReport ? "frmPayReport" : "frmMechReport", {}};
    const ReportWindows& windows = MenuWindows.PayrollReports;
    // Both functions are needed. If either is missing the target stays empty, and RunMenuCommand
    // still asks for the password before showing its notice.
    if (windows.OpenDialog && windows.RunReport) {
        cmd.Target = [&main, &windows, payrollReport] {
            // The function is held outside the loop, which keeps one dialog alive, with the
            // operator's entries, until the loop ends.
            std::function<ReportRequest()> showDialog = windows.OpenDialog(payrollReport);
            for (;;) {
                ReportRequest req = showDialog();
                if (req.Cancelled) break;
                // View is tested first, so a request with both flags set is viewed and not
                // printed.
                if (req.ViewRequested) {
                    windows.RunReport(payrollReport, req, false);
                } else if (req.PrintRequested) {
                    main.MousePointer = ui::vbHourglass;
                    windows.RunReport(payrollReport, req, true);
                    main.MousePointer = ui::vbDefault;
                }
            }
        };
    }
    RunMenuCommand(main, cmd);
}

} // namespace

void mnuPRMechanicDetail_Click(ui::Form& main) { RunReportLoop(main, false); }
void mnuPRPayrollReport_Click(ui::Form& main) { RunReportLoop(main, true); }

// ---- W-2 and W-3 ---------------------------------------------------------------------------

namespace {

void CallZelmprwhWithZeros(const std::string& companyState) {
    // The count constructor is required here: the string really holds PayrollMemoryLen zero bytes,
    // whereas building it from a C string would stop at the first one.
    std::string zeros(Payroll::PayrollMemoryLen, '\0');
    int32_t federal = 0, state = 0, local = 0;
    payroll::Zelmprwh(companyState, zeros, federal, state, local);
}

// The window function is taken and captured by reference, so it must outlive the command; the
// callers pass members of the global MenuWindows.
void RunWageStatement(ui::Form& main, const std::function<void()>& window, const char* status,
                      const char* name) {
    // The outside payroll function is called once, with an all-zero record, before the
    // window opens; nothing it returns is used.
    MenuCommand cmd{PwdPayroll, "Payroll", "", CmdPlain, name, {}};
    if (MenuWindows.CallZelmprwhWithZeros && window) {
        cmd.Target = [&window, status] {
            // Brings the state to exactly three characters: "TX" becomes "TX " and "ABCD" becomes
            // "ABC".
            std::string state = SysRec.company_state.substr(0, 3);
            state.resize(3, ' ');
            MenuWindows.CallZelmprwhWithZeros(state);
            // Set here and not through the command's status field, so that the text appears only
            // after the outside call has returned.
            SetStatus(status);
            window();
        };
    }
    RunMenuCommand(main, cmd);
}

} // namespace

void mnuPRPrintW2Forms_Click(ui::Form& main) {
    RunWageStatement(main, MenuWindows.ShowW2Window, "Printing W2(s)...", "frmW2");
}

void mnuPRPrintW3Form_Click(ui::Form& main) {
    RunWageStatement(main, MenuWindows.ShowW3Window, "Printing W3...", "frmW3");
}

// ---- Daily sales -------------------------------------------------------------------------

// Shops that try the second version of the report before it replaces the first.
std::vector<std::string> DailySalesTestSites = {"Quorlix: Test Shop", "Quorlix: Demo Shop"};

// Compares only the first 18 characters of the caption, the length of both listed names, so text
// after the name does not matter. The match is exact and case-sensitive; an entry longer than 18
// characters could never match.
bool IsDailySalesTestSite(const std::string& caption) {
    const std::string head = caption.substr(0, 18);
    for (const std::string& site : DailySalesTestSites)
        if (head == site) return true;
    return false;
}

void mnuReportsDailySales_Click(ui::Form& main) {
    MenuCommand cmd{PwdReporting, "Reporting", "", CmdPlain, "frmDailySales", {}};
    cmd.Target = [&main] {
        // The short circuit keeps the question away from other shops, which go straight to the
        // first version.
        bool second = IsDailySalesTestSite(main.Caption) &&
                      ui::MsgBox("Run new version of Daily Sales Report?", ui::vbYesNo,
                                 "Test version available") == ui::vbYes;
        SetStatus(second ? "Processing Daily Sales Report II..." : "Processing Daily Sales Report...");
        if (!second) receivables::DailySalesReportCmd();
        else if (MenuWindows.ShowDailySales2) MenuWindows.ShowDailySales2();
        else common::ShowNotAvailable();
    };
    RunMenuCommand(main, cmd);
}

// ---- Re-opening --------------------------------------------------------------------------

std::string WoStatusName(int code) {
    switch (code) {
    case 0: return "OPEN";
    case 1: return "CLOSED";
    case 2: return "PAID";
    case 3: return "VOID";
    case 4: return "ON ACCOUNT";
    default: return "";
    }
}

// Returns false and leaves number untouched when the rounded value does not fit. The range is
// tested before the cast because converting an out-of-range double is undefined. Halves go to the
// even neighbour: 2.5 gives 2, 3.5 gives 4, and 2147483647.5 rounds up to 2147483648 and is
// refused.
bool ReopenNumber(const std::string& typed, int32_t& number) {
    double v = std::nearbyint(basic::Val(typed)); // the default rounding is half to even
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    number = static_cast<int32_t>(v);
    return true;
}

namespace {

constexpr const char* ReopenWoTitle = "Reopen Workorders";
constexpr const char* ReopenPoTitle = "Reopen Purchase Orders";
// A confirmation without a chosen status used to re-open the order as VOID, which no
// operator means by confirming; the order is left in the archive instead.
constexpr const char* NoStatusChosen = "Select the new status first.";

void ReopenOneWo(ui::Form& main, const std::string& typed) {
    int32_t number = 0;
    main.MousePointer = ui::vbHourglass;
    bool inRange = ReopenNumber(typed, number);
    // The archive is searched first, since only an order found there can be reopened. ReopenWo
    // receives just the status, not the number, so this lookup must come before it.
    if (inRange && WorkOrders::GetOldWoRec(number, ReopenWoTitle, false)) {
        std::string status;
        if (MenuWindows.ReopenWo.Confirm(status)) {
            if (status.empty()) ui::MsgBox(NoStatusChosen, ui::vbOKOnly, ReopenWoTitle);
            else WorkOrders::ReopenWo(status);
        }
    } else if (inRange && WorkOrders::GetNewWoRec(number, ReopenWoTitle, false)) {
        // Reached when the order is not in the archive but among the current ones; its status is
        // read from CurrWoTag straight after the successful lookup.
        ui::MsgBox("Workorder # " + typed + " currently has a status of " +
                       WoStatusName(WorkOrders::CurrWoTag.Status),
                   ui::vbOKOnly, ReopenWoTitle);
    } else {
        // Also covers numbers outside the 32-bit range, for which neither lookup is tried.
        ui::MsgBox("Workorder # " + typed + " does not exist.", ui::vbOKOnly, ReopenWoTitle);
    }
    main.MousePointer = ui::vbDefault;
}

void ReopenOnePo(ui::Form& main, const std::string& typed) {
    main.MousePointer = ui::vbHourglass;
    bool found = false;
    try {
        // Unlike work orders, the text is passed on as typed, and a type mismatch is the sign that
        // it is no number. Then found stays false and the confirmation is skipped; other errors
        // are passed on to the caller.
        found = PurchaseOrders::GetOldPoRec(typed, true, ReopenPoTitle, true);
    } catch (const basic::RuntimeError& e) {
        // Text that is no number is not looked up at all; say so instead of failing.
        if (e.Number() != basic::ErrTypeMismatch) throw;
        ui::MsgBox("Purchase Order # " + typed + " does not exist.", ui::vbOKOnly, ReopenPoTitle);
    }
    if (found) {
        std::string status;
        if (MenuWindows.ReopenPo.Confirm(status)) {
            if (status.empty()) ui::MsgBox(NoStatusChosen, ui::vbOKOnly, ReopenPoTitle);
            else PurchaseOrders::ReopenPO(status);
        }
    }
    main.MousePointer = ui::vbDefault;
}

// Asks for one number after another until the prompt returns false. The text is declared outside
// the loop, so each prompt receives the previous entry.
void RunReopenLoop(ui::Form& main, const ReopenDialogs& dialogs, const char* status,
                   const char* label, void (*reopenOne)(ui::Form&, const std::string&)) {
    MenuCommand cmd{PwdSystem, "System", status, CmdPlain, "frmReOpen", {}};
    if (dialogs.OpenPrompt && dialogs.Confirm) {
        cmd.Target = [&main, &dialogs, label, reopenOne] {
            std::function<bool(std::string&)> ask = dialogs.OpenPrompt(label);
            std::string typed;
            while (ask(typed)) reopenOne(main, typed);
        };
    }
    RunMenuCommand(main, cmd);
}

} // namespace

void mnuSystemReopenWorkorders_Click(ui::Form& main) {
    RunReopenLoop(main, MenuWindows.ReopenWo, "Reopening workorders...", "Paid Workorder Number", ReopenOneWo);
}

void mnuSystemReOpenPOs_Click(ui::Form& main) {
    RunReopenLoop(main, MenuWindows.ReopenPo, "Reopening Purchase Orders...", "Paid Purchase Order Number",
                  ReopenOnePo);
}

// ---- The link ------------------------------------------------------------------------------

MenuWindowLink MenuWindows;

// Only returns the table. The handlers read MenuWindows, so the result must be assigned to it
// before they can open these windows. Designated initializers must follow the order in which
// MenuWindowLink declares its members.
MenuWindowLink ProgramMenuWindows() {
    return {.PayrollReports = {OpenReportDialog, RunReportWindow},
            .CallZelmprwhWithZeros = CallZelmprwhWithZeros,
            .ShowW2Window = ShowModalNew<payroll::frmW2>,
            .ShowW3Window = ShowModalNew<payroll::frmW3>,
            .ShowDailySales2 = receivables::DailySales2ReportCmd,
            .ReopenWo = {settings::OpenReopenPrompt, settings::ConfirmReopenWo},
            .ReopenPo = {settings::OpenReopenPrompt, purchasing::ConfirmReopenPo}};
}

} // namespace shell
