// scheduler/frmMain.cpp -- the scheduler's main window.
#include "scheduler/frmMain.h"

#include <array>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/DatabaseCheck.h"
#include "platform/data/Recordset.h"
#include "platform/os/Clock.h"
#include "platform/os/WindowRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormCheck.h"
#include "common/Amounts.h"
#include "common/Fatal.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/LookupLists.h"
#include "common/MainWindowLink.h"
#include "common/PasswordRec.h"
#include "common/Passwords.h"
#include "common/QuorlixIni.h"
#include "common/ScopedValue.h"
#include "common/ShellServices.h"
#include "common/SystemRecords.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "customers/Customers.h"
#include "inventory/InvMaint.h"
#include "inventory/frmInvList.h"
#include "payroll/frmEmpMaint.h"
#include "purchasing/frmVendorList.h"
#include "scheduler/EstBooking.h"
#include "scheduler/EstimateLines.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedSettings.h"
#include "scheduler/SchedStartUp.h"
#include "scheduler/SchedViews.h"
#include "scheduler/frmDisclaimer.h"
#include "scheduler/frmPrintOptions.h"
#include "scheduler/frmStatusOptions.h"
#include "settings/frmCompanyInfo.h"
#include "settings/frmSystemParameters.h"
#include "stores/Customers.h"
#include "stores/InvUpdates.h"
#include "stores/InvKits.h"
#include "stores/Inventory.h"
#include "stores/WorkOrders.h"
#include "workorders/printing/WoReport.h"

namespace scheduler {

using common::TrimNull;

int32_t RescheduleDate = 0;

namespace {

constexpr const char* SchedApp = "XVSched";
constexpr const char* Section = "Settings";
constexpr const char* RunningCaption = "XVSched: ";

frmMain* theWindow = nullptr;

// A twip figure as the window takes it: whole twips, halves to even.
int Twips(double v) { return static_cast<int>(std::nearbyint(v)); }

template <class F>
void IgnoringErrors(F step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

int SettingNumber(const char* key, int defaultValue) {
    try {
        return static_cast<int>(std::lround(std::stod(settings::GetSetting(SchedApp, Section, key, std::to_string(defaultValue)))));
    } catch (const std::exception&) {
        return defaultValue;
    }
}

void SaveNumber(const char* key, int value) { settings::SaveSetting(SchedApp, Section, key, std::to_string(value)); }

int32_t TagDate(const ui::Control& c) {
    try {
        return static_cast<int32_t>(std::stol(c.Tag));
    } catch (const std::exception&) {
        return 0;
    }
}

bool StartsWithBlank(const std::string& line) { return !line.empty() && line[0] == ' '; }

bool CountsHours(int16_t status) {
    return status >= 0 && status < 10 && StatusCountsHours[static_cast<size_t>(status)];
}

const char* const ShowStatCaptions[10] = {"&0 Scheduled", "&1 Arrived",   "&2 In Progress", "&3 Completed",
                                          "&4 Departed",  "&5 Continued", "&6 Cancelled",   "&7 Rescheduled",
                                          "&8 No-show",   "&9 Estimate Only"};
const char* const PopupStatusCaptions[10] = {"Scheduled", "Arrived",   "In Progress", "Completed", "Departed",
                                             "Continued", "Cancelled", "Rescheduled", "No Show",   "Estimate Only"};

struct Place {
    ui::Control* control;
    ui::Control* container;
    int left, top, width, height;
};

void Put(const Place& p) {
    p.control->Container = p.container;
    p.control->Move(p.left, p.top, p.width, p.height);
}

} // namespace

frmMain* SchedMainWindow() { return theWindow; }

// ---- Construction --------------------------------------------------------------------------

frmMain::frmMain() : ui::Form("frmMain") {
    theWindow = this;
    Caption = "XVSched";
    KeyPreview = true;
    Font.Name = "Courier New";
    Font.Size = 8.25;
    Move(1000, 1000, 10000, 10000);
    BuildMenus();
    BuildTopBand();
    BuildDayView();
    BuildWeekView();
    BuildDetailView();
    BindCommands();
}

frmMain::~frmMain() {
    if (theWindow == this) theWindow = nullptr;
}

void frmMain::BuildMenus() {
    struct Item {
        ui::Menu* menu;
        ui::Menu* parent;
        const char* caption;
    };
    const Item items[] = {
        {&mnuFile, nullptr, "&File"},
        {&mnuQuorlixcom, &mnuFile, "&Quorlix Home Page"},
        {&mnuFileBar1, &mnuFile, "-"},
        {&mnuFileExit, &mnuFile, "E&xit"},
        {&mnuCommand, nullptr, "&Commands"},
        {&mnuNewEstimate, &mnuCommand, "&New Estimate"},
        {&mnuPrintEstimate, &mnuCommand, "&Print Estimate"},
        {&mnuPrintWorksheet, &mnuCommand, "Print &Worksheet"},
        {&mnuConvertToWO, &mnuCommand, "&Convert to WO"},
        {&mnuReschedule, &mnuCommand, "&Reschedule"},
        {&mnuChangeStatus, &mnuCommand, "Change &Status"},
        {&mnuFind, &mnuCommand, "&Find"},
        {&mnuWOHistory, &mnuCommand, "WO &History"},
        {&mnuTechHours, &mnuCommand, "&Tech Hours"},
        {&mnuEstimateNotes, &mnuCommand, "Estimate N&otes"},
        {&mnuEstimateSublets, &mnuCommand, "Estimate S&ublets"},
        {&mnuEstimateWaste, &mnuCommand, "Estimate W&aste"},
        {&mnuEstimateChecklist, &mnuCommand, "Estimate Check&list"},
        {&mnuMaint, nullptr, "&Maintenance"},
        {&mnuCustomer, &mnuMaint, "&Customers"},
        {&mnuMaintEmployees, &mnuMaint, "&Employees"},
        {&mnuMaintInventory, &mnuMaint, "&Inventory"},
        {&mnuMaintVendors, &mnuMaint, "&Vendors"},
        {&mnuRefresh, nullptr, "&Refresh"},
        {&mnuRefreshCustomer, &mnuRefresh, "&Customers"},
        {&mnuRefreshTotals, &mnuRefresh, "&Totals"},
        {&mnuMaintSystemInfo, nullptr, "&System"},
        {&mnuSystemCompanyInfo, &mnuMaintSystemInfo, "&Company Info"},
        {&mnuDisclaimer, &mnuMaintSystemInfo, "&Estimate Disclaimer"},
        {&mnuSystemParameters, &mnuMaintSystemInfo, "&Parameters"},
        {&mnuPrintOptions, &mnuMaintSystemInfo, "Print &Options"},
        {&mnuSpecialDays, &mnuMaintSystemInfo, "Special &Days"},
        {&mnuStandardHours, &mnuMaintSystemInfo, "Standard &Hours"},
        {&mnuStatusOptions, &mnuMaintSystemInfo, "&Status Options"},
        {&mnuShowStatus, &mnuMaintSystemInfo, "&Show Status"},
        {&mnuShowStatusText, &mnuShowStatus, "Show Status"},
        {&mnuShowStatusText2, &mnuShowStatus, "-"},
        {&mnuFont, nullptr, "Font"},
        {&mnuPopup, nullptr, "Popup"},
        {&mnuPopupRefreshCustomers, &mnuPopup, "Refresh Customers"},
        {&mnuPopupStatusMenu, nullptr, "Popup Status"},
        {&mnuEdit, nullptr, "E&dit"},
        {&mnuEditCopy, &mnuEdit, "&Copy"},
        {&mnuHelp, nullptr, "&Help"},
        {&mnuHQuickStartGuide, &mnuHelp, "&Quick Start Guide"},
        {&mnuHBar1, &mnuHelp, "-"},
        {&mnuHSendEmail, &mnuHelp, "Send &Email"},
    };
    for (const Item& i : items) {
        i.menu->Caption = i.caption;
        i.menu->Container = i.parent;
    }
    for (int k = 0; k < 10; ++k) {
        mnuShowStat[k].Caption = ShowStatCaptions[k];
        mnuShowStat[k].Container = &mnuShowStatus;
        mnuPopupStatus[k].Caption = PopupStatusCaptions[k];
        mnuPopupStatus[k].Container = &mnuPopupStatusMenu;
    }
    mnuShowStatusText.Enabled = false;
    for (ui::Menu* hidden : {&mnuFont, &mnuPopup, &mnuPopupStatusMenu, &mnuEdit}) hidden->Visible = false;
}

void frmMain::BuildTopBand() {
    const ui::Color commandsColour = 0xFFFFC0; // #C0FFFF
    MonthView1.Move(0, 0, 2700, 2370);
    frameCommands.Caption = "&Commands";
    frameCommands.ToolTipText = "Available Commands <Alt,C>";
    frameCommands.Move(3000, 120, 5895, 2175);
    frameCommands.BackColor = commandsColour;
    struct Button {
        ui::CommandButton* button;
        const char* caption;
        int left, top;
        ui::Color rgb;
        const char* tip;
    };
    const Button buttons[] = {
        {&cmdNewEstimate, "&New Estimate", 120, 240, 0x00FFFF, "Create New Entry <Alt,C,N>"},
        {&cmdPrintEstimate, "&Print Estimate", 120, 720, 0xFFFF00, "Print current Estimate <Alt,C,P>"},
        {&cmdPrintWorksheet, "Print &Worksheet", 120, 1200, 0xC0C000, "Print current Worksheet <Alt,C,W>"},
        {&cmdConvert, "&Convert to WO", 1560, 240, 0xFFC0C0, "Convert to Workorder <Alt,C,C>"},
        {&cmdReschedule, "&Reschedule", 1560, 720, 0xFFC0FF, "Reschedule current Estimate <Alt,C,R>"},
        {&cmdChangeStatus, "Change &Status", 1560, 1200, 0x00C0C0, "Change current estimate Status <Alt,C,S>"},
        {&cmdFind, "&Find", 3000, 240, 0x00FF00, "Find Estimates for customer <Alt,C,F>"},
        {&cmdWOHistory, "WO &History", 3000, 720, 0xFFE0C0, "Search WO History <Alt,C,H>"},
        {&cmdTechHours, "&Tech Hours", 3000, 1200, 0xFFC080, "Display Hours for Technicians <Alt,C,T>"},
        {&cmdEstimateNotes, "N&otes", 4440, 240, 0xFFFFC0, "Update Notes for current Estimate <Alt,C,O>"},
        {&cmdEstimateSublets, "S&ublets", 4440, 720, 0xC0FFC0, "Update Sublets for current Estimate <Alt,C,U>"},
        {&cmdEstimateWaste, "W&aste", 4440, 1200, 0xC0C0FF, "Update Waste for current Estimate <Alt,C,A>"},
        {&cmdEstimateChecklist, "Check&list", 4440, 1680, 0x80FF80, "Update Checklist for current Estimate <Alt,C,L>"},
    };
    for (const Button& b : buttons) {
        b.button->ApplyRole(ui::ButtonRole{.Caption = b.caption, .ToolTipText = b.tip}.WithColour(
            ui::RGB(static_cast<int>(b.rgb >> 16), static_cast<int>(b.rgb >> 8 & 255), static_cast<int>(b.rgb & 255))));
        Put({b.button, &frameCommands, b.left, b.top, 1335, 375});
    }

    Frame1.Move(9120, -90, 2295, 2475);
    Frame1.BackColor = commandsColour;
    Put({&Label4, &Frame1, 0, 120, 2175, 135});
    Put({&lblDate, &Frame1, 0, 240, 1815, 375});
    lblDate.Alignment = ui::vbCenter;
    const char* sums[] = {"Available:", "Scheduled:", "Difference:", "Status:"};
    ui::Label* values[] = {&lblAvail, &lblSched, &lblDiff};
    for (int i = 0; i < 4; ++i) {
        Label3[i].Caption = sums[i];
        Put({&Label3[i], &Frame1, 120, i < 3 ? 840 + 360 * i : 2040, 1215, 255});
        if (i < 3) Put({values[i], &Frame1, 1440, 840 + 360 * i, 735, 255});
    }
    Put({&lblStatus, &Frame1, 1080, 2040, 1095, 255});
    for (ui::Label* l : {&Label4, &lblDate, &Label3[0], &Label3[1], &Label3[2], &Label3[3], &lblAvail, &lblSched,
                         &lblDiff, &lblStatus}) {
        l->Font.Size = 9.75;
        l->Font.Bold = true;
        l->BackColor = commandsColour;
    }
    for (ui::Label* l : {&lblAvail, &lblSched, &lblDiff, &lblStatus}) l->Alignment = ui::vbRightJustify;
    lblStatus.ForeColor = ui::vbRed;

    struct View {
        ui::CommandButton* button;
        const char* caption;
        int left;
        ui::Color colour;
    };
    const View views[] = {{&cmdDayView, "Day View", 120, ui::RGB(0xFF, 0xC0, 0xC0)},
                          {&cmdWeekView, "Week View", 3600, ui::RGB(0xC0, 0xFF, 0xC0)},
                          {&cmdDetailView, "Detail View", 7080, ui::RGB(0xC0, 0xC0, 0xFF)}};
    for (const View& v : views) {
        v.button->ApplyRole(ui::ButtonRole{.Caption = v.caption}.WithColour(v.colour));
        v.button->Move(v.left, 2400, 3495, 375);
    }
}

void frmMain::BuildDayView() {
    const ui::Color red = ui::RGB(0xFF, 0xC0, 0xC0);
    frameDayView.Move(120, 2640, 10335, 1815);
    frameDayView.BackColor = red;
    Put({&lblDayComments, &frameDayView, 120, 240, 1815, 255});
    lblDayComments.BackColor = red;
    Label1[5].Caption = "Sort by:";
    Put({&Label1[5], &frameDayView, 4080, 180, 612, 252});
    Label1[5].BackColor = red;
    const char* sorts[] = {"Est#", "Cust", "Veh", "Tech"};
    for (int i = 0; i < 4; ++i) {
        optDaySortBy[i].Caption = sorts[i];
        optDaySortBy[i].BackColor = red;
        Put({&optDaySortBy[i], &frameDayView, 4800 + 720 * i, 180, 732, 252});
    }
    optDaySortBy[0].SetValue(true);
    cmdPrintDay.ApplyRole(ui::ButtonRole{.Caption = "Print"}.WithColour(ui::RGB(0xFF, 0xFF, 0)));
    Put({&cmdPrintDay, &frameDayView, 7920, 180, 732, 252});
    cbShowLabor.Caption = "Show Labor";
    cbShowLabor.BackColor = red;
    Put({&cbShowLabor, &frameDayView, 8880, 180, 1455, 255});
    Put({&frameDay, &frameDayView, 120, 480, 10095, 1215});
    frameDay.Font.Size = 9.75;
    Put({&List2, &frameDay, 120, 360, 9855, 270});
    List2.Font = Font;
}

void frmMain::BuildWeekView() {
    frameWeekView.Move(120, 3000, 10812, 2175);
    frameWeekView.BackColor = ui::RGB(0xC0, 0xFF, 0xC0);
    Put({&lblWeekComment, &frameWeekView, 120, 120, 1692, 372});
    lblWeekComment.BackColor = frameWeekView.BackColor;
    const int lefts[] = {120, 960, 2640, 4320, 6000, 7680, 9360};
    for (int i = 0; i < 7; ++i) {
        Put({&frameWeek[i], &frameWeekView, lefts[i], 480, i == 0 || i == 6 ? 850 : 1695, 1455});
        Put({&List1[i], &frameWeek[i], 120, 240, 615, 270});
        List1[i].Font = Font;
    }
}

void frmMain::BuildDetailView() {
    const ui::Color blue = ui::RGB(0xC0, 0xC0, 0xFF);
    frameDetailView.Move(120, 4440, 10455, 4695);
    frameDetailView.Font.Size = 9.75;
    for (ui::Frame* f : {&frameDetailView, &frameCustomer, &frameVehicle, &frameTotals, &frameComments, &frameParts,
                         &frameLabor})
        f->BackColor = blue;
    struct Box {
        ui::Frame* frame;
        const char* caption;
        int left, top, width, height;
    };
    const Box boxes[] = {{&frameCustomer, "Customer", 120, 240, 4935, 2175}, {&frameVehicle, "Vehicle", 5160, 240, 3495, 2175},
                         {&frameTotals, "Totals", 8760, 240, 1575, 2180},    {&frameComments, "Comments", 120, 2400, 10215, 735},
                         {&frameParts, "Parts", 120, 3120, 4335, 1335},      {&frameLabor, "Labor", 4560, 3120, 5775, 1335}};
    for (const Box& b : boxes) {
        b.frame->Caption = b.caption;
        Put({b.frame, &frameDetailView, b.left, b.top, b.width, b.height});
    }
    const Place labels[] = {
        {&lblCustName, &frameCustomer, 120, 240, 4215, 255},    {&lblCustSpouse, &frameCustomer, 120, 480, 4215, 255},
        {&lblCustAddr, &frameCustomer, 120, 720, 4215, 255},    {&lblCustCSZ, &frameCustomer, 120, 960, 4215, 255},
        {&Label1[0], &frameCustomer, 120, 1320, 615, 255},      {&Label1[1], &frameCustomer, 120, 1560, 615, 255},
        {&Label1[2], &frameCustomer, 120, 1800, 615, 255},      {&lblCustPhoneH, &frameCustomer, 840, 1320, 3975, 255},
        {&lblCustPhoneW, &frameCustomer, 840, 1560, 2055, 255}, {&lblCustPhoneO, &frameCustomer, 840, 1800, 2055, 255},
        {&lblCustEmail, &frameCustomer, 2760, 1800, 1935, 255}, {&lblVehYMM, &frameVehicle, 120, 240, 3015, 255},
        {&lblEngTrans, &frameVehicle, 120, 480, 3015, 255},     {&lblVehVIN, &frameVehicle, 120, 720, 3015, 255},
        {&lblVehLic, &frameVehicle, 120, 960, 3015, 255},       {&Label1[3], &frameVehicle, 120, 1560, 855, 255},
        {&Label1[4], &frameVehicle, 120, 1800, 855, 255},       {&lblVehDate, &frameVehicle, 960, 1560, 2295, 255},
        {&lblVehMileage, &frameVehicle, 960, 1800, 2295, 255},
    };
    for (const Place& p : labels) {
        Put(p);
        auto* l = static_cast<ui::Label*>(p.control);
        l->BackColor = blue;
        l->Font.Bold = l->Name.rfind("lbl", 0) == 0;
    }
    const char* fixed[] = {"Home:", "Work:", "Other:", "Last seen:", "Mileage:"};
    for (int i = 0; i < 5; ++i) Label1[i].Caption = fixed[i];
    cmdCustomerEdit.ApplyRole(ui::ButtonRole{.Caption = "Edit Customer"}.WithColour(ui::RGB(0xFF, 0xE0, 0xC0)));
    Put({&cmdCustomerEdit, &frameCustomer, 3480, 1080, 1335, 255});
    cmdSendEmail.ApplyRole(ui::ButtonRole{.Caption = "Send Email"}.WithColour(ui::RGB(0xE0, 0xE0, 0xE0)));
    Put({&cmdSendEmail, &frameCustomer, 3840, 1800, 975, 255});
    cmdVehicleEdit.ApplyRole(ui::ButtonRole{.Caption = "Edit Vehicle"}.WithColour(ui::RGB(0xFF, 0xE0, 0xC0)));
    Put({&cmdVehicleEdit, &frameVehicle, 2040, 1080, 1335, 255});

    const int totalTops[] = {240, 600, 840, 1080, 1320, 1560, 1920};
    const int boxTops[] = {240, 600, 840, 1080, 1320, 1560, 1910};
    const char* totalCaptions[] = {"Hours", "Labor", "Parts", "Sublet", "Waste", "Tax", "Total"};
    const int labelIndex[] = {3, 0, 1, 4, 5, 6, 2};
    ui::TextBox* totals[] = {&txtTotalHours, &txtTotalLabor, &txtTotalParts, &txtTotalSublet,
                             &txtTotalWaste, &txtTotalTax,   &txtTotalCost};
    for (int i = 0; i < 7; ++i) {
        ui::Label& l = Label2[labelIndex[i]];
        l.Caption = totalCaptions[i];
        l.BackColor = blue;
        Put({&l, &frameTotals, 120, totalTops[i], 500, 260});
        Put({totals[i], &frameTotals, 600, boxTops[i], 855, 285});
        totals[i]->Locked = true;
        totals[i]->Alignment = ui::vbRightJustify;
        totals[i]->TabStop = false;
    }
    Put({&txtComments, &frameComments, 120, 240, 9975, 285});
    txtComments.MaxLength = 255;

    struct LineButton {
        ui::CommandButton* button;
        ui::Frame* frame;
        const char* caption;
        int left;
        ui::Color colour;
    };
    const LineButton lineButtons[] = {
        {&cmdPartAdd, &frameParts, "Add", 360, ui::RGB(0xC0, 0xC0, 0xFF)},
        {&cmdPartAddNonStock, &frameParts, "Non-stock", 1320, ui::RGB(0x80, 0x80, 0xFF)},
        {&cmdPartChange, &frameParts, "Change", 2280, ui::RGB(0x00, 0xC0, 0xC0)},
        {&cmdPartRemove, &frameParts, "Remove", 3240, ui::RGB(0xC0, 0xC0, 0xC0)},
        {&cmdLaborFollowup, &frameLabor, "Followups", 360, ui::RGB(0xE0, 0xE0, 0xE0)},
        {&cmdLaborAdd, &frameLabor, "Add", 1440, ui::RGB(0xFF, 0xC0, 0xC0)},
        {&cmdLaborAddCanned, &frameLabor, "Canned", 2520, ui::RGB(0xFF, 0x80, 0x80)},
        {&cmdLaborChange, &frameLabor, "Change", 3600, ui::RGB(0x00, 0xC0, 0xC0)},
        {&cmdLaborRemove, &frameLabor, "Remove", 4680, ui::RGB(0xC0, 0xC0, 0xC0)},
    };
    for (const LineButton& b : lineButtons) {
        b.button->ApplyRole(ui::ButtonRole{.Caption = b.caption}.WithColour(b.colour));
        Put({b.button, b.frame, b.left, 240, 975, 255});
    }
    cmdLaborFollowup.ToolTipText = "Check/Take Followups <Ctrl+F4>";
    Put({&listParts, &frameParts, 120, 600, 4095, 270});
    listParts.MultiSelect = 2;
    Put({&listLabor, &frameLabor, 120, 600, 5535, 270});
    listParts.Font = listLabor.Font = Font;
}

void frmMain::Emphasize(ui::CommandButton& button, bool on) {
    button.Font.Bold = on;
    button.Font.Size = on ? 10 : 8;
}

// ---- Commands ------------------------------------------------------------------------------

void frmMain::Command(ui::CommandButton* button, ui::Menu* item, std::function<void()> run) {
    if (button)
        button->Click = [this, run] {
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

void frmMain::Pending(ui::CommandButton* button, ui::Menu* item) {
    Command(button, item, [] { common::ShowNotAvailable(); });
    if (button) notAvailable_.insert(button);
    if (button && !item) pendingButtons_.push_back(button);
    if (item) notAvailable_.insert(item);
}

void frmMain::Protected(ui::Menu& item, int slot, const std::string& prompt, std::function<void()> run) {
    item.Click = [this, slot, prompt, run] {
        common::ScopedValue busy(MousePointer, ui::vbHourglass, ui::vbDefault);
        const int16_t answer = common::CheckGroupPassword(common::PasswordRec.Password[static_cast<size_t>(slot)], prompt);
        if (answer == common::PwdNone || answer == common::PwdRight) run();
    };
}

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
        MousePointer = ui::vbHourglass;
        IgnoringErrors([this] { common::SendEmail(lblCustEmail.Caption, "Message from " + TrimNull(common::SysRec.company_name), ""); });
        MousePointer = ui::vbDefault;
    };
    listLabor.DblClick = [this] { cmdLaborChange.Click(); };
    listParts.DblClick = [this] { cmdPartChange.Click(); };
    cbShowLabor.Click = [this] { cmdDayView_Click(); };
    txtComments.LostFocus = [this] { txtComments_LostFocus(); };
    MonthView1.DateClick = [this](double d) { MonthView1_DateClick(d); };
    MonthView1.DateDblClick = [this](double d) { MonthView1_DateDblClick(d); };
    optDaySortBy.On(&ui::OptionButton::Click, [this](int i) { optDaySortBy_Click(i); });
    frameWeek.On(&ui::Frame::Click, [this](int i) { frameWeek_Click(i); });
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
        if (button == ui::vbRightButton) PopupMenu(mnuPopup, 0, frameCommands.Left + x, frameCommands.Top + y);
    };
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
        const auto* box = static_cast<const ui::Frame*>(b->Container);
        const std::string name = box->Caption.empty() ? "Day View" : ui::DrawnCaption(box->Caption);
        if (name != frame) {
            if (!line.empty()) lines.push_back(line + ".");
            frame = name;
            line = name + " buttons: " + ui::DrawnCaption(b->Caption);
        } else {
            line += ", " + ui::DrawnCaption(b->Caption);
        }
    }
    if (!line.empty()) lines.push_back(line + ".");
    return lines;
}

void frmMain::mnuFileExit_Click() {
    // Ends at once, leaving the window's settings as stored; what this copy changed in the
    // inventory still reaches the others and its update file does not stay behind.
    Inventory::ShutdownWithoutWindows();
    common::EndProgram();
}

void frmMain::mnuRefreshCustomer_Click() {
    common::ScopedValue busy(MousePointer, ui::vbHourglass, ui::vbDefault);
    Customers::LoadCustomerRecordset();
    ui::MsgBox("Customer information refreshed.", ui::vbInformation, "Refresh Complete.");
}

void frmMain::mnuShowStat_Click(int index) { mnuShowStat[index].Checked = !mnuShowStat[index].Checked; }

void frmMain::PopupStatusMenu() {
    const int16_t status = EstimateRec.Status;
    const std::array<bool, 10> offered = PopupStatusItems(status, StatusOptions.RescheduledAllow);
    for (int k = 0; k < 10; ++k) {
        mnuPopupStatus[k].Enabled = offered[static_cast<size_t>(k)];
        mnuPopupStatus[k].Checked = k == status;
    }
    PopupMenu(mnuPopupStatusMenu);
}

void frmMain::mnuPopupStatus_Click(int index) { ChangeEstimateStatus(static_cast<int16_t>(index)); }

// ---- Start-up and shutdown -------------------------------------------------------------------

void frmMain::SetMainCaption() {
    Caption = RunningCaption + TrimNull(common::SysRec.company_name) + " (" + common::DataDir + ")";
}

bool frmMain::CheckRunningCopy() {
    if (!os::FindWindowByTitle(RunningCaption, false)) return true;
    const int answer = ui::MsgBox("The Quorlix Apppointment Scheduler is already running.\r\rClick Yes to switch to "
                                  "the running application.\r\rClick No to allow another copy to run.\r\rClick Cancel "
                                  "to exit this copy.",
                                  ui::vbExclamation | ui::vbYesNoCancel, "Multiple XVSched Instances");
    if (answer == ui::vbNo) return true;
    if (answer == ui::vbYes && !os::FindWindowByTitle(RunningCaption, true)) return true;
    return false;
}

void frmMain::Form_Load() {
    StartedDate = common::TodayText();
    Loading = true;
    common::LogFileNum = -1;
    common::SaveDataDirArgument(CommandLine);
    if (!StartScheduler()) {
        StartFailed = true;
        return;
    }
    common::SetMainWindowLink({
        .PopupMenu = [this](ui::Form& f, float x, float y) { f.PopupMenu(mnuPopup, 0, x, y); },
        .FontMenu = [this](ui::Form& f) { f.PopupMenu(mnuFont); },
        .EditMenu = [this](ui::Form& f) { f.PopupMenu(mnuEdit); },
    });
    Move(SettingNumber("MainLeft", 1000), SettingNumber("MainTop", 1000), SettingNumber("MainWidth", 10000),
         SettingNumber("MainHeight", 10000));
    const int state = SettingNumber("MainState", ui::vbNormal);
    if (state >= ui::vbNormal && state <= ui::vbMaximized) SetWindowState(state);
    cbShowLabor.SetValue(SettingNumber("LaborOnDayView", 1) == 0 ? ui::vbUnchecked : ui::vbChecked);
    Caption = "XVSched Starting...";
    if (!CheckRunningCopy()) {
        // Leaving for the running copy: nothing of this run is kept, its update file goes.
        Inventory::ShutdownWithoutWindows();
        StartFailed = true;
        return;
    }
    SetMainCaption();
    const int32_t today = os::Today();
    MonthView1.SetValue(today);
    // The day boxes get their dates here; the views are built once, by the day-box click
    // below, after the status filter is read.
    ShowWeekDates(today);
    const std::string shown = settings::GetSetting(SchedApp, Section, "ShowStatus", "1111111111");
    for (int k = 0; k < 10; ++k) mnuShowStat[k].Checked = static_cast<size_t>(k) < shown.size() && shown[k] != '0';
    filterRead_ = true;
    Loading = false;
    ResizeControls();
    try {
        frameWeek_Click(WeekdayIndex);
        cmdWeekView_Click();
    } catch (const basic::RuntimeError& e) {
        // A read that failed on a damaged file: told below, as the check's answer.
        if (e.Number() != data::ErrDamagedDatabase) throw;
    }
    // XVSched.mdb's check ran beside the reads: nothing of it shows before its answer.
    if (!SchedDatabaseSound()) StartFailed = true;
}

void frmMain::SaveWindowSettings() {
    std::string shown;
    for (int k = 0; k < 10; ++k) shown += mnuShowStat[k].Checked ? '1' : '0';
    settings::SaveSetting(SchedApp, Section, "ShowStatus", shown);
    SaveNumber("MainState", WindowState());
    if (WindowState() == ui::vbNormal) {
        SaveNumber("MainLeft", Left());
        SaveNumber("MainTop", Top());
        SaveNumber("MainWidth", Width());
        SaveNumber("MainHeight", Height());
    }
    SaveNumber("LaborOnDayView", cbShowLabor.Value());
    common::SaveFontFactor(common::FontFactor);
}

void frmMain::Form_Unload(bool& Cancel) {
    (void)Cancel;
    MousePointer = ui::vbHourglass;
    common::SetMainWindowLink({});
    if (StartFailed) return; // nothing was started, or the running copy's leaving did its steps
    IgnoringErrors([] { workorders::ReleaseWoReport(); });
    for (data::Recordset* rs : {&Customers::CustListRs, &Inventory::LaborKitRs, &TechRs})
        IgnoringErrors([rs] {
            if (rs->IsOpen()) rs->Close();
        });
    IgnoringErrors([] { Inventory::BroadcastAllPendingUpdates(); });
    if (inventory::InvListFormExists()) IgnoringErrors([] { inventory::InvListForm().PartsRs.Close(); });
    const std::vector<ui::Form*> others = ui::Forms();
    for (auto it = others.rbegin(); it != others.rend(); ++it)
        if (*it != this) IgnoringErrors([&] { (*it)->Unload(); });
    if (filterRead_) IgnoringErrors([this] { SaveWindowSettings(); });
    Inventory::ShutdownWithoutWindows();
}

void frmMain::Form_KeyDown(int& KeyCode, int Shift) {
    bool ctrl = false, alt = false, shift = false;
    common::HandleGlobalKeys(ctrl, alt, shift, KeyCode, Shift, *this);
}

void frmMain::Form_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    if (Button == ui::vbRightButton) PopupMenu(mnuPopup, 0, X, Y);
}

void frmMain::CheckDailyRestart() {
    const std::string today = common::TodayText();
    if (today == StartedDate) return;
    ui::MsgBox("NOTE: This application must be restarted each \r\nday in order to maintain data files "
               "integrity.\r\n\r\nStarted date: " + StartedDate + "\r\nCurrent date: " + today +
                   "\r\n\r\nClick OK to exit the application.",
               ui::vbInformation | ui::vbOKOnly, "Restart required.");
    // The window's settings are not saved on this way out, but nothing queued for the other
    // copies is dropped and this copy's update file does not stay behind.
    Inventory::ShutdownWithoutWindows();
    common::EndProgram();
}

// ---- Layout -------------------------------------------------------------------------------

void frmMain::Form_Resize() {
    if (Loading) return;
    if (LastWindowState == ui::vbMinimized) {
        IgnoringErrors([this] { SetWindowState(PrevWindowState); });
        LastWindowState = static_cast<int16_t>(WindowState());
        return;
    }
    PrevWindowState = LastWindowState;
    LastWindowState = static_cast<int16_t>(WindowState());
    if (WindowState() == ui::vbMinimized) return;
    const int minW = Twips(780.0 * ui::Screen.TwipsPerPixelX()), minH = Twips(540.0 * ui::Screen.TwipsPerPixelY());
    if (WindowState() == ui::vbNormal) {
        if (Width() < minW) IgnoringErrors([&] { SetWidth(minW); });
        if (Height() < minH) IgnoringErrors([&] { SetHeight(minH); });
    }
    ResizeControls();
}

void frmMain::ResizeControls() {
    const int W = Width(), H = Height();
    // A size the window system refuses leaves that one control as it was.
    auto set = [](int& field, double v) {
        const int twips = Twips(v);
        if (twips >= 0) field = twips;
    };
    set(Frame1.Width, MonthView1.Width);
    set(Frame1.Height, MonthView1.Height + 120);
    set(Frame1.Left, W - Frame1.Width - 90);
    lblDate.Width = Label4.Width = Frame1.Width;
    for (ui::Label* l : {&lblSched, &lblAvail, &lblDiff, &lblStatus}) set(l->Left, Frame1.Width - l->Width - 120);
    frameCommands.Left = Twips(W / 2.0 - frameCommands.Width / 2.0);

    const int B = Twips((W - 360) / 3.0);
    cmdDayView.Width = cmdWeekView.Width = cmdDetailView.Width = B;
    cmdWeekView.Left = cmdDayView.Left + cmdDayView.Width;
    cmdDetailView.Left = cmdWeekView.Left + cmdWeekView.Width;

    frameDayView.Top = cmdDayView.Top + cmdDayView.Height;
    frameDayView.Left = 120;
    frameDayView.Width = 3 * B;
    set(frameDayView.Height, H - frameDayView.Top - 480 - 240 - 120);
    set(frameDay.Height, frameDayView.Height - 600);
    set(frameDay.Width, frameDayView.Width - 240);
    set(List2.Height, frameDay.Height - 570);
    set(List2.Width, frameDay.Width - 240);
    set(cbShowLabor.Left, frameDayView.Width - cbShowLabor.Width - 30);
    cmdPrintDay.Left = cbShowLabor.Left - 960;
    Label1[5].Left = cmdPrintDay.Left - 3840;
    for (int i = 0; i < 4; ++i) optDaySortBy[i].Left = Label1[5].Left + 720 * (i + 1);
    set(lblDayComments.Width, List2.Width - cbShowLabor.Width);

    for (ui::Frame* f : {&frameWeekView, &frameDetailView})
        f->Move(frameDayView.Left, frameDayView.Top, frameDayView.Width, frameDayView.Height);

    const int D = frameDetailView.Width;
    set(frameVehicle.Width, (D - 480 - frameTotals.Width) / 3.0);
    frameCustomer.Width = 2 * frameVehicle.Width;
    frameVehicle.Left = 120 + frameCustomer.Width + 120;
    set(frameTotals.Left, D - 1695);
    set(frameComments.Width, D - 240);
    set(frameParts.Width, (D - 360) / 2.0);
    frameLabor.Width = frameParts.Width;
    frameLabor.Left = 120 + frameParts.Width + 120;
    set(frameParts.Height, frameDetailView.Height - 3240);
    frameLabor.Height = frameParts.Height;
    const int C = frameCustomer.Width;
    for (ui::Label* l : {&lblCustName, &lblCustSpouse, &lblCustAddr, &lblCustCSZ}) set(l->Width, C - 240);
    set(lblCustPhoneH.Width, C - 960);
    set(lblCustPhoneW.Width, (C - 960) / 3.0);
    lblCustPhoneO.Width = lblCustPhoneW.Width;
    set(cmdCustomerEdit.Left, C - cmdCustomerEdit.Width - 120);
    lblCustEmail.Left = lblCustPhoneO.Left + lblCustPhoneO.Width;
    set(lblCustEmail.Width, C - 960 - lblCustPhoneO.Width - cmdSendEmail.Width - 120);
    set(cmdSendEmail.Left, C - cmdSendEmail.Width - 120);
    const int V = frameVehicle.Width;
    for (ui::Label* l : {&lblVehYMM, &lblVehVIN, &lblVehLic}) set(l->Width, V - 240);
    set(lblVehDate.Width, V - 1080);
    set(cmdVehicleEdit.Left, V - cmdVehicleEdit.Width - 120);
    set(txtComments.Width, frameComments.Width - 240);
    auto packFromRight = [&](ui::Frame& frame, std::initializer_list<ui::CommandButton*> fromRight, ui::ListBox& list) {
        int edge = frame.Width;
        for (ui::CommandButton* b : fromRight) {
            set(b->Left, edge - b->Width - 120);
            edge = b->Left;
        }
        set(list.Width, frame.Width - 240);
        if (Twips(frame.Height - 620.0) >= 1) list.Height = frame.Height - 620;
    };
    packFromRight(frameParts, {&cmdPartRemove, &cmdPartChange, &cmdPartAddNonStock, &cmdPartAdd}, listParts);
    packFromRight(frameLabor, {&cmdLaborRemove, &cmdLaborChange, &cmdLaborAddCanned, &cmdLaborAdd, &cmdLaborFollowup},
                  listLabor);

    set(lblWeekComment.Width, frameWeekView.Width - 120);
    const int DH = Twips(frameWeekView.Height - frameWeek[0].Top - 120.0);
    const int DW = Twips((frameWeekView.Width - 240) / 6.0);
    for (int i = 0; i < 7; ++i) {
        set(frameWeek[i].Width, i == 0 || i == 6 ? DW / 2.0 : DW);
        set(frameWeek[i].Height, DH);
        if (i > 0) frameWeek[i].Left = frameWeek[i - 1].Left + frameWeek[i - 1].Width;
        List1[i].Left = 120;
        set(List1[i].Width, frameWeek[i].Width - 240);
        set(List1[i].Height, DH - 240);
    }
}

// ---- Views ----------------------------------------------------------------------------------

void frmMain::ShowView(ui::Frame& view, ui::CommandButton& button) {
    for (ui::CommandButton* b : {&cmdDayView, &cmdWeekView, &cmdDetailView}) b->Font.Bold = b == &button;
    for (ui::Frame* f : {&frameDayView, &frameWeekView, &frameDetailView}) f->Visible = f == &view;
}

void frmMain::cmdDayView_Click() {
    CheckDailyRestart();
    if (Loading) return;
    LoadWeekView(TagDate(frameDay));
    ShowView(frameDayView, cmdDayView);
    lblDayComments.Caption = DayComments[static_cast<size_t>(DayViewIndex)];
}

void frmMain::cmdWeekView_Click() {
    CheckDailyRestart();
    ShowView(frameWeekView, cmdWeekView);
    std::string comment;
    for (int k = 0; k < 7; ++k)
        if (!DayComments[static_cast<size_t>(k)].empty())
            comment += (comment.empty() ? "" : ", ") + frameWeek[k].Caption + ": " + DayComments[static_cast<size_t>(k)];
    lblWeekComment.Caption = comment;
}

void frmMain::cmdDetailView_Click() {
    CheckDailyRestart();
    ShowView(frameDetailView, cmdDetailView);
    ShowEstimateDetail();
}

int frmMain::SortOption() const {
    for (int i = 1; i < 4; ++i)
        if (optDaySortBy[i].Value()) return i;
    return 0;
}

void frmMain::ShowWeekDates(int32_t date) {
    const std::array<int32_t, 7> days = WeekOf(date);
    WeekdayIndex = static_cast<int16_t>(WeekdayIndexOf(date));
    for (size_t i = 0; i < 7; ++i) {
        frameWeek[static_cast<int>(i)].Tag = std::to_string(days[i]);
        frameWeek[static_cast<int>(i)].Caption = DayBoxCaption(days[i]);
    }
    frameDay.Caption = basic::Format(date, "long date");
    frameDay.Tag = std::to_string(date);
}

void frmMain::LoadWeekView(int32_t date) {
    const EstimateRecord saved = EstimateRec;
    const std::array<int32_t, 7> days = WeekOf(date);
    const ShopCapacity cap = LoadCapacity(days);
    AvailHours = cap.Avail;
    DayComments = cap.Comments;
    FudgePct = cap.FudgePct;
    ShowWeekDates(date);
    ClearDetailView();
    List2.Clear();
    // The lists are fitted to their widest line once they are full, not after every line.
    struct Rebuilding {
        bool& flag;
        std::optional<Customers::CustRecReader>& records;
        std::optional<std::unordered_map<int32_t, Customers::CustTagRec>>& tags;
        ~Rebuilding() {
            flag = false;
            records.reset();
            tags.reset();
        }
    } rebuilding{rebuilding_ = true, dayRecords_, weekTags_};
    tagsReread_ = false;
    // The week's estimates are read first: while the customer tags are not cached (as at the
    // start), the week's customers are then found in one pass over the tag file, and the
    // whole cache is left to the windows that need it.
    std::array<std::vector<EstimateRecord>, 7> week;
    for (size_t i = 0; i < 7; ++i) {
        data::Recordset& rs = de().ResultSet("GetEstimatesByDate");
        if (rs.IsOpen()) rs.Close();
        de().Run("GetEstimatesByDate", {data::Value::Date(days[i])});
        rs.SetSort(DaySortKeys(SortOption()));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            EstimateRecord e;
            ReadEstimateRow(rs, e);
            week[i].push_back(e);
        }
        rs.Close();
    }
    if (Customers::CustTagCount() == 0) {
        std::unordered_set<int32_t> customers;
        for (const std::vector<EstimateRecord>& rows : week)
            for (const EstimateRecord& e : rows)
                if (e.CustomerNumber > 0) customers.insert(e.CustomerNumber);
        weekTags_ = Customers::ReadTagsOf(customers);
    }
    for (int i = 0; i < 7; ++i) {
        List1[i].Clear();
        SchedHours[static_cast<size_t>(i)] = 0;
        for (EstimateRecord& e : week[static_cast<size_t>(i)]) {
            data::Recordset& totals = de().Run("TotalsForEstimate", {e.EstimateNumber});
            e.TotalHours = totals.IsEOF() || totals["TotalHours"].IsNull() ? 0 : totals["TotalHours"].Long();
            e.TotalLabor = totals.IsEOF() || totals["TotalLabor"].IsNull() ? 0 : totals["TotalLabor"].Long();
            totals.Close();
            EstimateRec = e;
            AddEstimateToWeekDay(i);
            if (frameWeek[i].Tag == frameDay.Tag) AddEstimateToDayList();
        }
        frameWeek[i].BackColor =
            DayRatingColor(AvailHours[static_cast<size_t>(i)], SchedHours[static_cast<size_t>(i)], FudgePct);
        common::SetListScrollWidth(List1[i], *this);
    }
    common::SetListScrollWidth(List2, *this);
    DayViewIndex = WeekdayIndex;
    ViewDate = date;
    ShowDaySummary(WeekdayIndex);
    EstimateRec = saved;
}

void frmMain::ShowDaySummary(int day) {
    const size_t d = static_cast<size_t>(day);
    lblDate.Caption = DayBoxCaption(TagDate(frameWeek[day]));
    lblAvail.Caption = common::CentsText(AvailHours[d]);
    lblSched.Caption = common::CentsText(SchedHours[d]);
    lblDiff.Caption = common::CentsText(SchedHours[d] - AvailHours[d]);
    const ui::Color colour = DayRatingColor(AvailHours[d], SchedHours[d], FudgePct);
    Frame1.BackColor = colour;
    lblStatus.Caption = DayRatingText(colour);
    frameWeek[day].BackColor = colour;
    if (frameWeek[day].Tag == frameDay.Tag) frameDay.BackColor = colour;
}

static bool ShownStatus(const frmMain& w, int16_t status) {
    return status < 0 || status > 9 || w.mnuShowStat[status].Checked;
}

void frmMain::AddEstimateToWeekDay(int day) {
    ui::ListBox& list = List1[day];
    const EstimateRecord& e = EstimateRec;
    if (ShownStatus(*this, e.Status)) {
        int16_t status = e.Status;
        const std::string name = status == EstScheduled ? "" : EstStatusName(status, e.SchedDate);
        list.AddItem(WeekNumberLine(e.EstimateNumber, name));
        list.SetItemData(list.NewIndex(), e.EstimateNumber);
        list.AddItem("  " + basic::LSet(EstimateCustomerName(e.CustomerNumber), 32));
        list.SetItemData(list.NewIndex(), e.EstimateNumber);
        if (CountsHours(e.Status)) SchedHours[static_cast<size_t>(day)] += e.TotalHours;
    }
    if (!rebuilding_) common::SetListScrollWidth(list, *this);
}

void frmMain::AddEstimateToDayList() {
    EstimateRecord& e = EstimateRec;
    std::string customer, phones;
    if (rebuilding_) {
        RebuiltDayCustomer(e.CustomerNumber, customer, phones);
    } else {
        FindEstimateCustomer(e.CustomerNumber);
        customer = basic::Trim(std::string(Customers::CurrCust.Tag.NameKey.View()));
        phones = EstimatePhoneText(Customers::CurrCust.Record);
    }
    const std::string name = EstStatusName(e.Status, e.SchedDate);
    if (ShownStatus(*this, e.Status)) {
        auto add = [this](const std::string& text, int32_t data) {
            List2.AddItem(text);
            List2.SetItemData(List2.NewIndex(), data);
        };
        add(DayEstimateLine(e.EstimateNumber, customer, phones, e.VehYear + " " + e.VehMake + " " + e.VehModel,
                            e.TotalHours),
            e.EstimateNumber);
        if (!basic::Trim(e.Comments).empty()) add(" ----> " + basic::Trim(e.Comments), e.EstimateNumber);
        add(DayHistoryLine(e.CreateDate, e.SchedDate, name), 0);
        if (cbShowLabor.Value() == ui::vbChecked) {
            data::Recordset& rs = de().ResultSet("LaborForEstimate");
            if (rs.IsOpen()) rs.Close();
            de().Run("LaborForEstimate", {e.EstimateNumber});
            for (; !rs.IsEOF(); rs.MoveNext()) {
                auto num = [&rs](const char* c) { return rs[c].IsNull() ? 0 : rs[c].Long(); };
                const std::string desc = rs["Description"].IsNull() || rs["Description"].Text().empty()
                                             ? "<No description>"
                                             : rs["Description"].Text();
                SplitLaborDesc(desc);
                add(DayLaborLine(num("Mechanic"), num("LaborHours"), num("LaborRate"), num("LaborTotal"),
                                 WorkOrders::CurrLaborRec.Text[0]),
                    e.EstimateNumber);
            }
            rs.Close();
            add(" ", e.EstimateNumber);
        }
    }
    if (!rebuilding_) common::SetListScrollWidth(List2, *this);
}

int32_t frmMain::EstimateCustomerTag(int32_t customerNumber) {
    using namespace Customers;
    // While the views are rebuilt the tags are read once at most, whether the cache was
    // empty or a customer was missing: tags just read do not gain a customer by being read
    // again a moment later.
    if (CustTagCount() == 0) {
        LoadCustomerTags();
        tagsReread_ = rebuilding_;
    }
    if (customerNumber <= 0) return CustTagCount();   // no customer: no tag can match
    if (CustTagIndex(customerNumber) >= CustTagCount() && !(rebuilding_ && tagsReread_)) {
        LoadCustomerTags();
        tagsReread_ = rebuilding_;
    }
    return CustTagIndex(customerNumber);
}

const Customers::CustTagRec* frmMain::RebuiltCustomerTag(int32_t customerNumber) {
    using namespace Customers;
    if (weekTags_) {
        const auto found = weekTags_->find(customerNumber);
        return found == weekTags_->end() ? nullptr : &found->second;
    }
    const int32_t i = EstimateCustomerTag(customerNumber);
    return i < CustTagCount() ? &CustTagCache[static_cast<size_t>(i)] : nullptr;
}

std::string frmMain::EstimateCustomerName(int32_t customerNumber) {
    using namespace Customers;
    // A rebuild shows the tags as read, as the day list beside it does.
    if (rebuilding_) {
        const CustTagRec* tag = RebuiltCustomerTag(customerNumber);
        return tag ? tag->NameKey.Str() : "CUSTOMER,UNKNOWN";
    }
    if (customerNumber == CurrCust.Tag.CustomerNumber && customerNumber > 0)
        return std::string(CurrCust.Tag.NameKey.View());
    const int32_t i = EstimateCustomerTag(customerNumber);
    return i < CustTagCount() ? std::string(CustTagCache[static_cast<size_t>(i)].NameKey.View()) : "CUSTOMER,UNKNOWN";
}

void frmMain::RebuiltDayCustomer(int32_t customerNumber, std::string& name, std::string& phones) {
    using namespace Customers;
    if (const CustTagRec* found = RebuiltCustomerTag(customerNumber)) {
        const CustTagRec tag = *found;
        // One open of the customer file for the whole list, not one a line.
        if (!dayRecords_) dayRecords_.emplace();
        CustRec rec;
        if (dayRecords_->Read(tag, rec)) {
            name = tag.NameKey.Str();
            phones = EstimatePhoneText(rec);
            return;
        }
    }
    name = "CUSTOMER,UNKNOWN";
    phones.clear();
}

void frmMain::FindEstimateCustomer(int32_t customerNumber) {
    using namespace Customers;
    if (customerNumber == CurrCust.Tag.CustomerNumber && customerNumber > 0) return;
    if (EstimateCustomerTag(customerNumber) < CustTagCount()) {
        FindCustTag(customerNumber);
        if (ReadCustomer()) return;
    }
    // Not on file: the lists say so, and nothing of the customer shown before stays behind.
    CurrCust.Tag = CustTagRec{};
    CurrCust.Tag.NameKey = "CUSTOMER,UNKNOWN";
    CurrCust.Tag.CustomerNumber = -1;
    CurrCust.Tag.DataOffset = -1;
    CurrCust.Record = CustRec{};
    CurrCust.EmailAddress.clear();
}

void frmMain::SetDetailCaption(const std::string& statusName) {
    const std::string name = statusName.empty() ? EstStatusName(EstimateRec.Status, EstimateRec.SchedDate) : statusName;
    frameDetailView.Caption = "Est. # " + common::SixDigits(EstimateRec.EstimateNumber) + "  " +
                              basic::Format(EstimateRec.SchedDate, "mm/dd/yyyy") + "  " + name;
}

void frmMain::ClearCustomerVehicleLabels() {
    for (ui::Label* l : {&lblCustName, &lblCustSpouse, &lblCustAddr, &lblCustCSZ, &lblCustPhoneH, &lblCustPhoneW,
                         &lblCustPhoneO, &lblCustEmail, &lblVehYMM, &lblVehVIN, &lblVehLic, &lblVehDate, &lblVehMileage,
                         &lblEngTrans})
        l->Caption.clear();
    cmdSendEmail.Visible = false;
}

void frmMain::ClearLineLists() {
    for (ui::ListBox* l : {&listParts, &listLabor})
        for (int i = l->ListCount() - 1; i >= 0; --i) l->RemoveItem(i);
}

void frmMain::ClearDetailView() {
    frameDetailView.Caption.clear();
    ClearCustomerVehicleLabels();
    for (ui::TextBox* t : {&txtTotalHours, &txtTotalLabor, &txtTotalParts, &txtTotalSublet, &txtTotalWaste,
                           &txtTotalTax, &txtTotalCost})
        t->SetText("");
    txtComments.SetText("");
    ShownComments.clear();
    ShownEstimateNumber = 0;
    ClearLineLists();
}

void frmMain::ShowEstimateVehicle() {
    const EstimateRecord& e = EstimateRec;
    lblVehYMM.Caption = e.VehYear + " " + e.VehMake + " " + e.VehModel;
    lblVehVIN.Caption = e.VehVIN;
    lblVehLic.Caption = e.VehLic;
    lblVehDate.Caption = e.VehDate;
    lblVehMileage.Caption = e.VehMileage;
    const std::string eng = basic::Trim(e.VehEng);
    lblEngTrans.Caption = eng + (eng.empty() ? "" : " ") + basic::Trim(e.VehTrans);
}

void frmMain::ShowEstimateDetail() {
    ClearDetailView();
    if (EstimateRec.EstimateNumber == 0) return;
    CurrEstNum = ShownEstimateNumber = EstimateRec.EstimateNumber;
    SetDetailCaption("");
    FindEstimateCustomer(EstimateRec.CustomerNumber);
    const Customers::CustRec& c = Customers::CurrCust.Record;
    if (Customers::CurrCust.Tag.CustomerNumber < 0) {
        lblCustName.Caption = "CUSTOMER,UNKNOWN";
    } else {
        lblCustName.Caption = TrimNull(c.Firstname) + " " + TrimNull(c.Lastname);
        lblCustSpouse.Caption = TrimNull(c.SpouseLastname).empty() ? TrimNull(c.Spouse)
                                                                   : TrimNull(c.Spouse) + " " + TrimNull(c.SpouseLastname);
        lblCustAddr.Caption = TrimNull(c.Address);
        lblCustCSZ.Caption = TrimNull(c.City) + ", " + TrimNull(c.State) + " " + TrimNull(c.Zip);
        lblCustPhoneH.Caption = TrimNull(c.HomePhone);
        lblCustPhoneW.Caption = TrimNull(c.WorkExt).empty() ? TrimNull(c.WorkPhone)
                                                            : TrimNull(c.WorkPhone) + " x " + TrimNull(c.WorkExt);
        lblCustPhoneO.Caption = TrimNull(c.OtherPhone);
        lblCustEmail.Caption = basic::Trim(Customers::CurrCust.EmailAddress);
    }
    cmdSendEmail.Visible = !lblCustEmail.Caption.empty();
    ShowEstimateVehicle();
    txtComments.SetText(EstimateRec.Comments);
    ShownComments = basic::Trim(txtComments.Text());
    LoadPartList();
    LoadLaborList();
    CalcEstimateTotals();
    LoadEstimateChecklist();
    UpdateNotesButton();
}

void frmMain::ApplyEstimateCustomer() {
    const Customers::CustRec& c = Customers::CurrCust.Record;
    WorkOrders::CurrWo.Customer = c;
    if (basic::Trim(TrimNull(c.TaxIDNumber)).empty())
        for (size_t i = 0; i < 4; ++i) WorkOrders::CurrWo.Totals.TaxRate[i] = common::SysRec.tax_rate[i];
    lblCustName.Caption = TrimNull(c.Firstname) + " " + TrimNull(c.Lastname);
    lblCustSpouse.Caption = TrimNull(c.Spouse) + " " + TrimNull(c.SpouseLastname);
    lblCustAddr.Caption = TrimNull(c.Address);
    lblCustCSZ.Caption = TrimNull(c.City) + (TrimNull(c.City).empty() ? "" : ", ") + TrimNull(c.State) + " " + TrimNull(c.Zip);
    lblCustPhoneH.Caption = TrimNull(c.HomePhone);
    lblCustPhoneW.Caption = TrimNull(c.WorkExt).empty() ? TrimNull(c.WorkPhone)
                                                        : TrimNull(c.WorkPhone) + " x " + TrimNull(c.WorkExt);
    lblCustPhoneO.Caption = TrimNull(c.OtherPhone);
    lblCustEmail.Caption = basic::Trim(Customers::CurrCust.EmailAddress);
    cmdSendEmail.Visible = !lblCustEmail.Caption.empty();
    de().Run("SetCustomer", {c.CustomerNumber, CurrEstNum}).Close();
}

void frmMain::CalcEstimateTotals() {
    if (CurrEstNum <= 0) return;
    // The customer of the estimate shown, not whichever customer the lists read last.
    if (EstimateRec.EstimateNumber == CurrEstNum) FindEstimateCustomer(EstimateRec.CustomerNumber);
    const bool exempt = !basic::Trim(TrimNull(Customers::CurrCust.Record.TaxIDNumber)).empty();
    const std::array<int32_t, 4> rates = {common::SysRec.tax_rate[0], common::SysRec.tax_rate[1],
                                          common::SysRec.tax_rate[2], common::SysRec.tax_rate[3]};
    const EstimateTotals t = CalcTotals(CurrEstNum, exempt, rates);
    const std::pair<ui::TextBox*, double> shown[] = {{&txtTotalHours, t.Hours}, {&txtTotalLabor, t.Labor},
                                                     {&txtTotalParts, t.Parts}, {&txtTotalSublet, t.Sublet},
                                                     {&txtTotalWaste, t.Waste}, {&txtTotalTax, t.Tax},
                                                     {&txtTotalCost, t.Total}};
    for (const auto& [box, value] : shown) box->SetText(basic::Format(value, "0.00"));
    Emphasize(cmdEstimateSublets, t.HasSublets);
    Emphasize(cmdEstimateWaste, t.HasWaste);
}

void frmMain::UpdateNotesButton() {
    data::Recordset& rs = de().ResultSet("NotesForEstimate");
    if (rs.IsOpen()) rs.Close();
    de().Run("NotesForEstimate", {CurrEstNum});
    Emphasize(cmdEstimateNotes, !rs.IsEOF());
    rs.Close();
}

void frmMain::UpdateEstimateListEntries(const std::string& statusName) {
    SetDetailCaption(statusName);
    // Only lines of the current estimate are rewritten, whatever was selected last.
    const int d = List2.ListIndex();
    if (d != -1 && !StartsWithBlank(List2.List(d)) && List2.ItemData(d) == CurrEstNum) {
        int j = d + 1;
        if (List2.List(j).rfind(" -", 0) == 0) ++j;
        if (j < List2.ListCount()) {
            List2.RemoveItem(j);
            List2.AddItem(DayHistoryLine(EstimateRec.CreateDate, EstimateRec.SchedDate, statusName), j);
        }
    }
    ui::ListBox& week = List1[DayViewIndex];
    int w = week.ListIndex();
    if (w != -1 && StartsWithBlank(week.List(w))) --w;
    if (w >= 0 && !StartsWithBlank(week.List(w)) && week.ItemData(w) == CurrEstNum) {
        week.SetList(w, week.List(w).substr(0, 7) + statusName);
        week.SetItemData(w, CurrEstNum);
    }
}

// ---- Line lists ---------------------------------------------------------------------------

void ClearLaborLine() {
    WorkOrders::WoLaborLine& l = WorkOrders::CurrLaborRec;
    const std::string code = l.RepairCode;
    l = WorkOrders::WoLaborLine{};
    l.Rate = common::SysRec.shop_rate;
    l.RepairCode = code;
}

void frmMain::AddLaborLineToList(int& listPos, int32_t laborNumber) {
    WorkOrders::WoLaborLine& l = WorkOrders::CurrLaborRec;
    if (listPos == -1) listPos = listLabor.ListCount();
    listLabor.AddItem(LaborListLine(l), listPos);
    listLabor.SetListIndex(listPos);
    listLabor.SetItemData(listPos, laborNumber);
    ++listPos;
    for (std::string& line : l.Text) {
        line = basic::Trim(line);
        if (!line.empty()) listLabor.AddItem(std::string(7, ' ') + line, listPos++);
    }
    common::SetListScrollWidth(listLabor, *this);
}

void frmMain::LoadLaborList() {
    data::Recordset& rs = de().ResultSet("LaborForEstimate");
    if (rs.IsOpen()) rs.Close();
    de().Run("LaborForEstimate", {CurrEstNum});
    LastLaborNumber = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        auto num = [&rs](const char* c) { return rs[c].IsNull() ? 0 : rs[c].Long(); };
        ClearLaborLine();
        LastLaborNumber = num("LaborNumber");
        WorkOrders::CurrLaborRec.Hours = num("LaborHours");
        WorkOrders::CurrLaborRec.Rate = num("LaborRate");
        WorkOrders::CurrLaborRec.Amount = num("LaborTotal");
        WorkOrders::CurrLaborRec.EmployeeNumber = num("Mechanic");
        SplitLaborDesc(rs["Description"].IsNull() ? "" : rs["Description"].Text());
        int pos = -1;
        AddLaborLineToList(pos, LastLaborNumber);
    }
    rs.Close();
    if (listLabor.ListCount() > 0) listLabor.SetListIndex(0);
}

void frmMain::AddPartLineToList(int listPos, const std::string& stock, const std::string& description,
                                int32_t quantity, int32_t price, int32_t cost) {
    if (listPos == -1) listPos = listParts.ListCount();
    listParts.AddItem(PartListLine(TrimNull(stock), TrimNull(description), quantity, price), listPos);
    listParts.SetItemData(listPos, cost);
    common::SetListScrollWidth(listParts, *this);
}

void frmMain::LoadPartList() {
    data::Recordset& rs = de().ResultSet("PartsTable");
    if (rs.IsOpen()) rs.Close();
    de().Run("PartsTable", {CurrEstNum});
    for (; !rs.IsEOF(); rs.MoveNext()) {
        auto num = [&rs](const char* c) { return rs[c].IsNull() ? 0 : rs[c].Long(); };
        auto text = [&rs](const char* c) { return rs[c].IsNull() ? std::string() : rs[c].Text(); };
        AddPartLineToList(-1, text("PartNumber"), text("PartDesc"), num("Quantity"), num("PartPrice"), num("PartCost"));
    }
    rs.Close();
    if (listParts.ListCount() > 0) listParts.SetListIndex(0);
}

void frmMain::LoadEstimateChecklist() {
    WorkOrders::ClearCheckListValues();
    data::Recordset& rs = de().ResultSet("ChecklistForEstimate");
    if (rs.IsOpen()) rs.Close();
    de().Run("ChecklistForEstimate", {CurrEstNum});
    size_t from = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const std::string text = rs["ChecklistData"].IsNull() ? "" : basic::Trim(rs["ChecklistData"].Text());
        if (text.empty()) continue;
        WorkOrders::WoCheckListSet = true;
        WorkOrders::MatchCheckListLine(text, from, true);
    }
    rs.Close();
    Emphasize(cmdEstimateChecklist, WorkOrders::WoCheckListSet);
}

// ---- View events ----------------------------------------------------------------------------

void frmMain::frameWeek_Click(int index) {
    DayViewIndex = index;
    const int32_t date = TagDate(frameWeek[index]);
    RescheduleDate = date;
    MonthView1.SetValue(date);
    LoadWeekView(date);
}

void frmMain::List1_Click(int index) {
    ui::ListBox& list = List1[index];
    if (list.ListIndex() == -1) return;
    LoadEstimate(list.ItemData(list.ListIndex()));
    DayViewIndex = index;
    const int32_t date = TagDate(frameWeek[index]);
    MonthView1.SetValue(date);
    frameDay.Caption = basic::Format(date, "long date");
    frameDay.Tag = std::to_string(date);
    ShowEstimateDetail();
}

void frmMain::List2_Click() {
    const int i = List2.ListIndex();
    if (i == -1) return;
    if (i > 0 && StartsWithBlank(List2.List(i))) {
        List2.SetListIndex(i - 1); // its Click climbs on to the estimate's first line
        return;
    }
    LoadEstimate(List2.ItemData(i));
    ShowEstimateDetail();
}

void frmMain::List1_MouseUp(int index, int button) {
    if (button != ui::vbRightButton) return;
    ui::ListBox& list = List1[index];
    if (list.ListIndex() == -1) {
        PopupMenu(mnuShowStatus);
        return;
    }
    DayViewIndex = index;
    if (StatusPopupChangedHours(list)) LoadWeekView(TagDate(frameWeek[index]));
}

void frmMain::List2_MouseUp(int button) {
    if (button != ui::vbRightButton) return;
    if (List2.ListIndex() == -1) {
        PopupMenu(mnuShowStatus);
        return;
    }
    if (StatusPopupChangedHours(List2)) LoadWeekView(EstimateRec.SchedDate);
}

// The status pop-up on the estimate of the list's selected line; true when the new status
// moves the estimate into or out of the scheduled hours, so the week must be rebuilt.
bool frmMain::StatusPopupChangedHours(ui::ListBox& list) {
    const int32_t n = list.ItemData(list.ListIndex());
    if (n != EstimateRec.EstimateNumber) {
        LoadEstimate(n);
        ShowEstimateDetail();
    }
    const int16_t old = EstimateRec.Status;
    PopupStatusMenu();
    UpdateEstimateListEntries(EstStatusName(EstimateRec.Status, EstimateRec.SchedDate));
    return EstimateRec.Status != old && CountsHours(EstimateRec.Status) != CountsHours(old);
}

void frmMain::frameDetailView_MouseUp(int button) {
    if (button != ui::vbRightButton || EstimateRec.EstimateNumber <= 0) return;
    const int16_t old = EstimateRec.Status;
    PopupStatusMenu();
    SetDetailCaption("");
    if (EstimateRec.Status != old && CountsHours(EstimateRec.Status) != CountsHours(old)) {
        LoadWeekView(EstimateRec.SchedDate);
        ShowEstimateDetail();
    }
}

void frmMain::MonthView1_DateClick(double date) {
    LoadWeekView(static_cast<int32_t>(date));
    cmdWeekView_Click();
    IgnoringErrors([this] { cmdWeekView.SetFocus(); });
}

void frmMain::MonthView1_DateDblClick(double date) {
    LoadWeekView(static_cast<int32_t>(date));
    cmdDayView_Click();
    IgnoringErrors([this] { cmdDayView.SetFocus(); });
}

void frmMain::optDaySortBy_Click(int index) {
    (void)index;
    if (!Loaded()) return;
    LoadWeekView(TagDate(frameDay));
}

void frmMain::txtComments_LostFocus() {
    const std::string text = basic::Trim(txtComments.Text());
    // Stored only when it changed: leaving the box unchanged writes nothing another
    // workstation may have changed meanwhile.
    if (ShownEstimateNumber <= 0 || text == ShownComments) return;
    const bool current = EstimateRec.EstimateNumber == ShownEstimateNumber;
    try {
        EstWrite write;
        // Typed over the copy shown: another station's conversion, cancellation or move of
        // the estimate meanwhile is not written over.
        if (current) RefuseChangedMeanwhile(EstimateRec);
        de().Run("SetComments", {text, ShownEstimateNumber}).Close();
        write.Commit();
    } catch (const EstimateChanged& e) {
        ui::MsgBox(e.what(), ui::vbExclamation | ui::vbOKOnly, ui::App.Title);
        EstimateRecord stored = EstimateRec;
        if (current && ReadStoredEstimate(ShownEstimateNumber, stored)) {
            EstimateRec.Comments = stored.Comments;
            ShownComments = basic::Trim(stored.Comments);
            txtComments.SetText(ShownComments);
        }
        return;
    }
    ShownComments = text;
    if (current) EstimateRec.Comments = text;
}

} // namespace scheduler
