// scheduler/frmMainCommands.cpp -- what the main window's menus and buttons run: the
// bindings of every command (those not there yet listed), the password-protected items, the
// File, Refresh and Show Status items and the status pop-up.
#include "scheduler/frmMain.h"

#include <array>

#include "platform/ui/Application.h"
#include "platform/ui/FormCheck.h"
#include "common/Fatal.h"
#include "common/MainWindowLink.h"
#include "common/Passwords.h"
#include "common/ScopedValue.h"
#include "common/ShellServices.h"
#include "common/SystemRecords.h"
#include "common/FixedText.h"
#include "customers/Customers.h"
#include "inventory/InvMaint.h"
#include "inventory/frmInvList.h"
#include "payroll/frmEmpMaint.h"
#include "purchasing/frmVendorList.h"
#include "scheduler/EstBooking.h"
#include "scheduler/SchedSettings.h"
#include "scheduler/frmDisclaimer.h"
#include "scheduler/frmMainParts.h"
#include "scheduler/frmPrintOptions.h"
#include "scheduler/frmStatusOptions.h"
#include "settings/frmCompanyInfo.h"
#include "settings/frmSystemParameters.h"
#include "stores/InvUpdates.h"

namespace scheduler {

using common::TrimNull;

// ---- Commands ------------------------------------------------------------------------------

void frmMain::Command(ui::CommandButton* button, ui::Menu* item, std::function<void()> run) {
    // With a button present the menu item gets no copy of the command: it calls the button's
    // Click, looked up when the item is chosen. Both ways in therefore take the same path, and a
    // handler set on the button later serves the menu too. The lambda keeps the bare pointer, so
    // the button must live as long as the item.
    if (button)
        button->Click = [this, run] {
            // Comes before the command's own work, and only in the button's handler: an item bound
            // without a button runs its command without this check.
            CheckDailyRestart();
            run();
        };
    if (item) {
        if (button)
            item->Click = [button] { button->Click(); };
        else
            item->Click = run;
    }
}

// Binds the two like any other command, but to the "not available" notice, and remembers them for
// NotAvailableCommands. Either pointer may be null; a null one is neither bound nor remembered.
void frmMain::Pending(ui::CommandButton* button, ui::Menu* item) {
    Command(button, item, [] { common::ShowNotAvailable(); });
    if (button) notAvailable_.insert(button);
    // Only a button without a menu item goes in this list. One that has an item is already named
    // under its menu, and would otherwise appear twice in NotAvailableCommands.
    if (button && !item) pendingButtons_.push_back(button);
    if (item) notAvailable_.insert(item);
}

// Puts a password question in front of a menu command. The slot is kept, not the password:
// PasswordRec is read at each click, so a password changed in that record counts from the next
// click on. The slot is not range-checked here and must be a valid index into Password.
void frmMain::Protected(ui::Menu& item, int slot, const std::string& prompt, std::function<void()> run) {
    item.Click = [this, slot, prompt, run] {
        common::ScopedValue busy(MousePointer, ui::vbHourglass, ui::vbDefault);
        const int16_t answer = common::CheckGroupPassword(common::PasswordRec.Password[static_cast<size_t>(slot)], prompt);
        // Any answer other than these two ends the click without a message from here, and the
        // command does not run.
        if (answer == common::PwdNone || answer == common::PwdRight) run();
    };
}

// Connects the controls to their handlers. What goes through Command gets the daily restart check
// first; the view switches, list clicks and mouse handlers are assigned directly and do without
// it. A new command that needs the check has to be bound through Command with its button.
void frmMain::BindCommands() {
    // The estimate commands of the later issues.
    Command(&cmdNewEstimate, &mnuNewEstimate, [this] { cmdNewEstimate_Click(); });
    Command(&cmdPrintEstimate, &mnuPrintEstimate, [this] { cmdPrintEstimate_Click(); });
    Command(&cmdPrintWorksheet, &mnuPrintWorksheet, [this] { cmdPrintWorksheet_Click(); });
    Command(&cmdConvert, &mnuConvertToWO, [this] { cmdConvert_Click(); });
    Command(&cmdReschedule, &mnuReschedule, [this] { cmdReschedule_Click(); });
    Command(&cmdChangeStatus, &mnuChangeStatus, [this] { cmdChangeStatus_Click(); });
    Command(&cmdFind, &mnuFind, [this] { cmdFind_Click(); });
    Command(&cmdWOHistory, &mnuWOHistory, [this] { cmdWOHistory_Click(); });
    Command(&cmdTechHours, &mnuTechHours, [this] { cmdTechHours_Click(); });
    Command(&cmdCustomerEdit, nullptr, [this] { cmdCustomerEdit_Click(); });
    Command(&cmdVehicleEdit, nullptr, [this] { cmdVehicleEdit_Click(); });
    Command(&cmdPrintDay, nullptr, [this] { cmdPrintDay_Click(); });
    // The estimate's lines (frmMainLines.cpp).
    Command(&cmdEstimateNotes, &mnuEstimateNotes, [this] { cmdEstimateNotes_Click(); });
    Command(&cmdEstimateSublets, &mnuEstimateSublets, [this] { cmdEstimateSublets_Click(); });
    Command(&cmdEstimateWaste, &mnuEstimateWaste, [this] { cmdEstimateWaste_Click(); });
    Command(&cmdEstimateChecklist, &mnuEstimateChecklist, [this] { cmdEstimateChecklist_Click(); });
    Command(&cmdLaborAdd, nullptr, [this] { cmdLaborAdd_Click(); });
    Command(&cmdLaborAddCanned, nullptr, [this] { cmdLaborAddCanned_Click(); });
    Command(&cmdLaborChange, nullptr, [this] { cmdLaborChange_Click(); });
    Command(&cmdLaborRemove, nullptr, [this] { cmdLaborRemove_Click(); });
    Command(&cmdLaborFollowup, nullptr, [this] { cmdLaborFollowup_Click(); });
    Command(&cmdPartAdd, nullptr, [this] { cmdPartAdd_Click(); });
    Command(&cmdPartAddNonStock, nullptr, [this] { cmdPartAddNonStock_Click(); });
    Command(&cmdPartChange, nullptr, [this] { cmdPartChange_Click(); });
    Command(&cmdPartRemove, nullptr, [this] { cmdPartRemove_Click(); });

    cmdDayView.Click = [this] { cmdDayView_Click(); };
    cmdWeekView.Click = [this] { cmdWeekView_Click(); };
    cmdDetailView.Click = [this] { cmdDetailView_Click(); };
    cmdSendEmail.Click = [this] {
        // The pointer is put back by a plain statement, not by a guard object, so the reset below
        // is reached only because IgnoringErrors returns. Calling SendEmail without that wrapper
        // would leave the hourglass standing after an exception.
        MousePointer = ui::vbHourglass;
        IgnoringErrors([this] { common::SendEmail(lblCustEmail.Caption, "Message from " + TrimNull(common::SysRec.company_name), ""); });
        MousePointer = ui::vbDefault;
    };
    // Goes through the button's Click and not straight to cmdLaborChange_Click, so that a double
    // click gets the restart check as well.
    listLabor.DblClick = [this] { cmdLaborChange.Click(); };
    listParts.DblClick = [this] { cmdPartChange.Click(); };
    cbShowLabor.Click = [this] { cmdDayView_Click(); };
    txtComments.LostFocus = [this] { txtComments_LostFocus(); };
    MonthView1.DateClick = [this](double d) { MonthView1_DateClick(d); };
    MonthView1.DateDblClick = [this](double d) { MonthView1_DateDblClick(d); };
    optDaySortBy.On(&ui::OptionButton::Click, [this](int i) { optDaySortBy_Click(i); });
    frameWeek.On(&ui::Frame::Click, [this](int i) { frameWeek_Click(i); });
    // The box is handled as a single click first and the day view opened second; in the other
    // order the view would open before the click on box i had been dealt with.
    frameWeek.On(&ui::Frame::DblClick, [this](int i) {
        frameWeek_Click(i);
        cmdDayView_Click();
    });
    List1.On(&ui::ListBox::Click, [this](int i) { List1_Click(i); });
    List1.On(&ui::ListBox::DblClick, [this](int i) {
        List1_Click(i);
        cmdDetailView_Click();
    });
    List1.On(&ui::ListBox::MouseUp, [this](int i, int button, int, float, float) { List1_MouseUp(i, button); });
    List2.Click = [this] { List2_Click(); };
    List2.DblClick = [this] {
        List2_Click();
        cmdDetailView_Click();
    };
    List2.MouseUp = [this](int button, int, float, float) { List2_MouseUp(button); };
    frameDetailView.MouseUp = [this](int button, int, float, float) { frameDetailView_MouseUp(button); };
    frameCommands.MouseUp = [this](int button, int, float x, float y) {
        // The mouse position is counted from the frame's corner, the menu's from the form's, so
        // the frame's own position is added: a click at x = 30 in a frame with Left = 120 opens
        // the menu at 150.
        if (button == ui::vbRightButton) PopupMenu(mnuPopup, 0, frameCommands.Left + x, frameCommands.Top + y);
    };
    // The three are reached through their common base class, so one loop can give them the same
    // right-click menu. No position is passed here, unlike for frameCommands.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&frameDayView, &frameWeekView, &lblDayComments})
        c->MouseUp = [this](int button, int, float, float) {
            if (button == ui::vbRightButton) PopupMenu(mnuShowStatus);
        };
    mnuShowStat.On(&ui::Menu::Click, [this](int i) { mnuShowStat_Click(i); });
    mnuPopupStatus.On(&ui::Menu::Click, [this](int i) { mnuPopupStatus_Click(i); });

    mnuFileExit.Click = [this] { mnuFileExit_Click(); };
    mnuQuorlixcom.Click = [] { IgnoringErrors([] { common::OpenHomePage(); }); };
    mnuHQuickStartGuide.Click = [] { common::ShowHelp("XVSched Quick Start Guide.pdf", ""); };
    mnuHSendEmail.Click = [this] {
        MousePointer = ui::vbHourglass;
        IgnoringErrors([] {
            common::SendEmail(common::SupportEmailAddress(), "Message from " + TrimNull(common::SysRec.company_name), "");
        });
        MousePointer = ui::vbDefault;
    };
    mnuRefreshCustomer.Click = [this] { mnuRefreshCustomer_Click(); };
    mnuPopupRefreshCustomers.Click = [this] { mnuRefreshCustomer_Click(); };
    mnuRefreshTotals.Click = [this] { CalcEstimateTotals(); };
    mnuEditCopy.Click = [] { inventory::CopyCurrentPartOfList(); };

    Protected(mnuCustomer, common::PwdCustomerVehicle, "Customer", [] {
        // Set before the call, since this flag is shared and may still hold what an earlier
        // customer choice left in it.
        customers::WoCustSelect = false;
        customers::CustomerMaintenance("");
    });
    Protected(mnuMaintEmployees, common::PwdEmployee, "Employee", [] {
        payroll::frmEmpMaint form;
        form.Show(ui::vbModal);
        form.Unload();
    });
    Protected(mnuMaintInventory, common::PwdInventory, "Inventory", [] {
        inventory::InvListForm().PricingLevel = 3;
        inventory::InventoryMaintenance("Inventory Maintenance");
    });
    Protected(mnuMaintVendors, common::PwdVendor, "Vendor", [] { purchasing::VendorMaintenance(true); });
    Protected(mnuSystemCompanyInfo, common::PwdSystem, "System", [this] {
        // The system record is fetched before the form is built, so that the form does not start
        // from an older copy.
        common::GetSysRec(false);
        settings::frmCompanyInfo form;
        form.Show(ui::vbModal);
        form.Unload();
        // Saved or not, the caption follows the record as it stands now.
        SetMainCaption();
    });
    Protected(mnuDisclaimer, common::PwdEdit, "Edit Menu", [] {
        common::GetSysRec(false);
        frmDisclaimer form;
        form.Show(ui::vbModal);
        form.Unload();
    });
    Protected(mnuSystemParameters, common::PwdSystem, "System", [] {
        common::GetSysRec(false);
        settings::frmSystemParameters form;
        form.Show(ui::vbModal);
        form.Unload();
    });
    Protected(mnuSpecialDays, common::PwdSystem, "System", [this] { mnuSpecialDays_Click(); });
    Protected(mnuStandardHours, common::PwdSystem, "System", [this] { mnuStandardHours_Click(); });
    // Load, edit, store: the options are loaded before the form is created, and are stored only
    // when the form reports Saved. Saved is read before Unload, while the form's state is still as
    // the operator left it. The print options below follow the same steps, but without a password.
    Protected(mnuStatusOptions, common::PwdSystem, "System", [] {
        LoadStatusOptions();
        frmStatusOptions form;
        form.Show(ui::vbModal);
        if (form.Saved) SaveStatusOptions();
        form.Unload();
    });
    mnuPrintOptions.Click = [] {
        LoadPrintOptions();
        frmPrintOptions form;
        form.Show(ui::vbModal);
        if (form.Saved) SavePrintOptions();
        form.Unload();
    };
}

// Lists the commands bound through Pending as sentences: first one line for each top menu, then
// one for each run of buttons in the same frame. Two such items Copy and Find under a menu Edit
// give "Edit: Copy, Find." A menu without any is left out, and with nothing pending the result is
// empty.
std::vector<std::string> frmMain::NotAvailableCommands() const {
    std::vector<std::string> lines;
    for (const ui::Menu* top : MenuBar()) {
        std::vector<std::string> names;
        for (const ui::Menu* item : top->Items())
            if (notAvailable_.count(item)) names.push_back(ui::DrawnCaption(item->Caption));
        if (names.empty()) continue;
        std::string line = ui::DrawnCaption(top->Caption) + ": ";
        for (size_t i = 0; i < names.size(); ++i) line += (i ? ", " : "") + names[i];
        lines.push_back(line + ".");
    }
    // The buttons without a menu item, by the frame they stand in.
    std::string frame, line;
    for (const ui::CommandButton* b : pendingButtons_) {
        // The cast is unchecked: a button given to Pending without a menu item must stand directly
        // in a Frame.
        const auto* box = static_cast<const ui::Frame*>(b->Container);
        const std::string name = box->Caption.empty() ? "Day View" : ui::DrawnCaption(box->Caption);
        // A new line starts whenever the frame's name differs from the one before, so the grouping
        // relies on the order of the Pending calls. Buttons bound in the order Labor, Parts, Labor
        // would give three lines, two of them for Labor.
        if (name != frame) {
            if (!line.empty()) lines.push_back(line + ".");
            frame = name;
            line = name + " buttons: " + ui::DrawnCaption(b->Caption);
        } else {
            line += ", " + ui::DrawnCaption(b->Caption);
        }
    }
    // The loop stores a line only when the next frame begins, so the last one is still open here.
    // It is empty when there were no such buttons.
    if (!line.empty()) lines.push_back(line + ".");
    return lines;
}

void frmMain::mnuFileExit_Click() {
    // Ends at once, leaving the window's settings as stored; what this copy changed in the
    // inventory still reaches the others and its update file does not stay behind.
    Inventory::ShutdownWithoutWindows();
    // Has to stay last: the inventory shutdown above must be through before the program ends.
    common::EndProgram();
}

void frmMain::mnuRefreshCustomer_Click() {
    common::ScopedValue busy(MousePointer, ui::vbHourglass, ui::vbDefault);
    Customers::LoadCustomerRecordset();
    ui::MsgBox("Customer information refreshed.", ui::vbInformation, "Refresh Complete.");
}

// Flips the check mark and nothing else; this handler does not redraw the lists.
void frmMain::mnuShowStat_Click(int index) { mnuShowStat[index].Checked = !mnuShowStat[index].Checked; }

// The position of an item in mnuPopupStatus is the status number itself, 0 to 9. Enabled and
// Checked are set independently: the current status is ticked even where it is not offered, and a
// status outside that range ticks none. Both are set anew at each opening, because the same menu
// serves every estimate.
void frmMain::PopupStatusMenu() {
    const int16_t status = EstimateRec.Status;
    const std::array<bool, 10> offered = PopupStatusItems(status, StatusOptions.RescheduledAllow);
    for (int k = 0; k < 10; ++k) {
        mnuPopupStatus[k].Enabled = offered[static_cast<size_t>(k)];
        mnuPopupStatus[k].Checked = k == status;
    }
    PopupMenu(mnuPopupStatusMenu);
}

// Passes the position on as the new status, so reordering the menu's items would set wrong
// statuses.
void frmMain::mnuPopupStatus_Click(int index) { ChangeEstimateStatus(static_cast<int16_t>(index)); }

} // namespace scheduler
