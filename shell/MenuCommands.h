// shell/MenuCommands.h -- the frame every command of the main window runs in, and the
// commands that do more than open one window: the report launchers, W-2 and W-3, the
// choice of daily sales report and the re-opening of paid work orders and purchase orders.
//
// A command: hourglass, the area password of its group, its status text, its target (a
// window created new, shown modally and unloaded, or a procedure), then "Waiting for your
// command..." and the normal pointer again. A wrong password or Cancel ends it silently.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/MainWindowLink.h"

namespace ui {
class Form;
}

namespace shell {

inline constexpr const char* WaitingText = "Waiting for your command...";

// What a command shows while its target window is not part of the program yet.
using common::NotAvailableText;

// Creates a window new, shows it modally without an owner, unloads it when it closes.
template <class F>
void ShowModalNew() {
    F form;
    form.Show(1);
    form.Unload();
}

enum MenuCommandFlags : int {
    CmdPlain = 0,
    CmdStatusFirst = 1,    // the status text is shown before the password is asked
    CmdReReadSysRec = 2,   // SysRec is read again after the password (what others saved)
    CmdNoWaiting = 4,      // no "Waiting for your command..." afterwards
};

struct MenuCommand {
    int PasswordSlot = -1;       // PasswordGroup slot of PasswordRec; -1 asks nothing
    std::string PasswordWord;    // "Enter " + word + " Password"
    std::string Status;          // empty: no status text
    int Flags = CmdPlain;
    std::string TargetName;      // the window or procedure the command opens
    std::function<void()> Target; // empty while that window is not part of the program yet
};

// Runs `cmd` in the common frame; `main` is the window whose pointer shows the hourglass.
void RunMenuCommand(ui::Form& main, const MenuCommand& cmd);

// The password step alone: true when the command may go on (blank slot or right password).
bool AreaPasswordGranted(int slot, const std::string& word);

// ---- Mechanic detail and payroll reports -------------------------------------------------

// What the parameter dialog (frmMechDetail) hands back after each pass.
struct ReportRequest {
    bool PrintRequested = false;
    bool ViewRequested = false;
    bool Cancelled = false;
    int32_t EmpIndex = -1;        // the selected entry's item data: EmployeeTable index, -1 for " All"
    std::string StartDate, StopDate;
    bool IncludeProfit = false;   // mechanic report
    bool ShowCust = false;        // mechanic report
    bool SummaryOnly = false;     // payroll report
};

// The payroll subsystem's report windows, reached through these procedures.
struct ReportWindows {
    // Creates the dialog for one command (payroll: caption "Payroll Report" and
    // chkSummaryOnly shown; mechanic: chkSummaryOnly hidden) and returns the procedure
    // that shows that same instance modally and reads it back, pass after pass.
    std::function<std::function<ReportRequest()>(bool payrollReport)> OpenDialog;
    // Builds the report window for the request and shows it modally (view) or runs its
    // Form_Activate and cmdPrint_Click without showing it (print).
    std::function<void(bool payrollReport, const ReportRequest&, bool print)> RunReport;
};

void mnuPRMechanicDetail_Click(ui::Form& main);
void mnuPRPayrollReport_Click(ui::Form& main);

// ---- W-2 and W-3 ---------------------------------------------------------------------------

void mnuPRPrintW2Forms_Click(ui::Form& main);
void mnuPRPrintW3Form_Click(ui::Form& main);

// ---- Daily sales -------------------------------------------------------------------------

// The caption prefixes ("Quorlix: " + the first nine characters of a company name) for
// which the second version of the daily sales report is offered.
extern std::vector<std::string> DailySalesTestSites;
// True when the first 18 characters of the caption are one of DailySalesTestSites.
bool IsDailySalesTestSite(const std::string& caption);

void mnuReportsDailySales_Click(ui::Form& main);

// ---- Re-opening paid work orders and purchase orders --------------------------------------

// The re-open dialogs of the settings subsystem. AskNumber shows frmReOpen (kept for the
// whole command, so it keeps its text) with the label caption; false on Cancel, else the
// text of txtNumber. Confirm shows frmReOpenWO or frmReOpenPO over the current document;
// false when not confirmed, else the caption word of the option set ("OPEN", "CLOSED",
// "PAID", "ON ACCT"), or "" when none is.
struct ReopenDialogs {
    std::function<std::function<bool(std::string& typed)>(const std::string& label)> OpenPrompt;
    std::function<bool(std::string& status)> Confirm;
};

// The windows of other folders that the menu commands open. Quorlix sets the link once, from
// ProgramMenuWindows, when its main window is made; while one is empty its command shows
// "This function is not available yet." and its menu item says so.
struct MenuWindowLink {
    ReportWindows PayrollReports;
    // The outside payroll function, called with an all-zero record before a wage statement.
    std::function<void(const std::string& companyState)> CallZelmprwhWithZeros;
    std::function<void()> ShowW2Window;   // frmW2, modal, unloaded
    std::function<void()> ShowW3Window;   // frmW3, modal, unloaded
    // The second version of the daily sales report (frmDailySales2).
    std::function<void()> ShowDailySales2;
    ReopenDialogs ReopenWo;
    ReopenDialogs ReopenPo;
};
extern MenuWindowLink MenuWindows;
// Every window of the program's own.
MenuWindowLink ProgramMenuWindows();

// The status name of an open work order's status code, as the re-open message quotes it.
std::string WoStatusName(int code);
// The number typed into the prompt: the numeric value at its start, rounded half to even;
// false when it is beyond the range of an order number.
bool ReopenNumber(const std::string& typed, int32_t& number);

void mnuSystemReopenWorkorders_Click(ui::Form& main);
void mnuSystemReOpenPOs_Click(ui::Form& main);

} // namespace shell
