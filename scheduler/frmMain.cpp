// scheduler/frmMain.cpp -- the scheduler's main window built and started: its menus, the top
// band and the three views' controls, the load with the whole start and the unload with the
// whole shutdown. Its other parts: frmMainCommands.cpp (what the menus and buttons run),
// frmMainViews.cpp (layout, the week and day views and their events), frmMainDetail.cpp (the
// detail view), frmMainLines.cpp (the estimate's lines), frmMainBooking.cpp, frmMainPrint.cpp,
// frmMainConvert.cpp and frmMainHistory.cpp.
#include "scheduler/frmMain.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/data/DatabaseCheck.h"
#include "platform/os/Clock.h"
#include "platform/os/WindowRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormCheck.h"
#include "common/Fatal.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/MainWindowLink.h"
#include "common/QuorlixIni.h"
#include "common/SystemRecords.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "inventory/frmInvList.h"
#include "scheduler/frmMainParts.h"
#include "stores/InvUpdates.h"
#include "stores/InvKits.h"
#include "stores/Inventory.h"
#include "workorders/printing/WoReport.h"

namespace scheduler {

using common::TrimNull;

// Builds the scheduler's main window and carries the program through its start and end. The
// constructor sets caption and font, places menus and controls from tables of fixed positions, and
// binds the commands last. Form_Load starts the shared services, restores the saved window
// settings, asks about a running copy and then builds the first view; StartFailed marks a start
// that must not go on. Form_Unload saves the settings and shuts down, but leaves early when
// StartFailed is set. CheckDailyRestart ends a copy that is still running on another date than it
// started.
int32_t RescheduleDate = 0;

namespace {

constexpr const char* SchedApp = "XVSched";
constexpr const char* Section = "Settings";
// The caption of a started window begins with this text and CheckRunningCopy searches for it, so
// the two uses must stay the same.
constexpr const char* RunningCaption = "XVSched: ";

frmMain* theWindow = nullptr;

// A missing setting comes back as the default's own text. Text that does not start with a number,
// or a number beyond a double's range, makes stod throw and gives the default as well. "1000.6" is
// rounded to 1001, and "12px" is read as 12.
int SettingNumber(const char* key, int defaultValue) {
    try {
        return static_cast<int>(std::lround(std::stod(settings::GetSetting(SchedApp, Section, key, std::to_string(defaultValue)))));
    } catch (const std::exception&) {
        return defaultValue;
    }
}

void SaveNumber(const char* key, int value) { settings::SaveSetting(SchedApp, Section, key, std::to_string(value)); }

// The position is the status number: entry k captions mnuShowStat[k], whose tick is character k of
// the saved ShowStatus text. Reordering the entries would change the meaning of filters already
// saved.
const char* const ShowStatCaptions[10] = {"&0 Scheduled", "&1 Arrived",   "&2 In Progress", "&3 Completed",
                                          "&4 Departed",  "&5 Continued", "&6 Cancelled",   "&7 Rescheduled",
                                          "&8 No-show",   "&9 Estimate Only"};
// Same order as ShowStatCaptions, without the digit that serves as the access key there.
const char* const PopupStatusCaptions[10] = {"Scheduled", "Arrived",   "In Progress", "Completed", "Departed",
                                             "Continued", "Cancelled", "Rescheduled", "No Show",   "Estimate Only"};

struct Place {
    ui::Control* control;
    ui::Control* container;
    int left, top, width, height;
};

void Put(const Place& p) {
    // The container comes first because the position is measured inside it.
    p.control->Container = p.container;
    p.control->Move(p.left, p.top, p.width, p.height);
}

} // namespace

// Null before a window is built and after it is destroyed, so callers must be ready for that.
frmMain* SchedMainWindow() { return theWindow; }

// ---- Construction --------------------------------------------------------------------------

frmMain::frmMain() : ui::Form("frmMain") {
    theWindow = this;
    Caption = "XVSched";
    KeyPreview = true;
    // Must be set before the build steps: BuildDayView, BuildWeekView and BuildDetailView copy
    // this font into their lists.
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
    // A window destroyed after another has taken its place leaves the newer pointer alone.
    if (theWindow == this) theWindow = nullptr;
}

// Captions and parents come from one table: a null parent makes a top-level menu, "-" a separator
// line, and "&" marks the access key. The ten numbered status entries are filled in by a loop
// after it, because their captions come from arrays.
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
    // Each status has two entries, one in the System menu whose tick is part of the saved filter,
    // and one in the hidden status popup.
    for (int k = 0; k < 10; ++k) {
        mnuShowStat[k].Caption = ShowStatCaptions[k];
        mnuShowStat[k].Container = &mnuShowStatus;
        mnuPopupStatus[k].Caption = PopupStatusCaptions[k];
        mnuPopupStatus[k].Container = &mnuPopupStatusMenu;
    }
    mnuShowStatusText.Enabled = false;
    // Hidden from the menu bar but still needed: the main window link opens mnuPopup, mnuFont and
    // mnuEdit as popup menus, and Form_MouseUp opens mnuPopup.
    for (ui::Menu* hidden : {&mnuFont, &mnuPopup, &mnuPopupStatusMenu, &mnuEdit}) hidden->Visible = false;
}

void frmMain::BuildTopBand() {
    // A colour number has blue in its high byte and red in its low one, so this is red C0, green
    // FF, blue FF. The button table below writes red first instead, and its numbers are converted
    // when used.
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
        // Splits the table's red-first number into its parts: 0xFFC080 becomes RGB(255, 192, 128).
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
    // The first three rows sit 360 apart, at 840, 1200 and 1560, each caption beside its value at
    // the same height. The fourth, the status, stands apart at 2040 and gets its value label after
    // the loop.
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
        // Each button is 3495 wide and starts 3480 after the one before, so neighbours overlap by
        // 15 and no gap shows between them.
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
    // The day view starts sorted by Est#.
    optDaySortBy[0].SetValue(true);
    cmdPrintDay.ApplyRole(ui::ButtonRole{.Caption = "Print"}.WithColour(ui::RGB(0xFF, 0xFF, 0)));
    Put({&cmdPrintDay, &frameDayView, 7920, 180, 732, 252});
    cbShowLabor.Caption = "Show Labor";
    cbShowLabor.BackColor = red;
    Put({&cbShowLabor, &frameDayView, 8880, 180, 1455, 255});
    Put({&frameDay, &frameDayView, 120, 480, 10095, 1215});
    frameDay.Font.Size = 9.75;
    Put({&List2, &frameDay, 120, 360, 9855, 270});
    // The list takes the window's fixed-width font at 8.25, not the 9.75 size set on the frame
    // around it.
    List2.Font = Font;
}

void frmMain::BuildWeekView() {
    frameWeekView.Move(120, 3000, 10812, 2175);
    frameWeekView.BackColor = ui::RGB(0xC0, 0xFF, 0xC0);
    Put({&lblWeekComment, &frameWeekView, 120, 120, 1692, 372});
    lblWeekComment.BackColor = frameWeekView.BackColor;
    // The first and last boxes are about half as wide as the five between them, 850 against 1695.
    // List and box share an index, so List1[i] always lies in frameWeek[i].
    const int lefts[] = {120, 960, 2640, 4320, 6000, 7680, 9360};
    for (int i = 0; i < 7; ++i) {
        Put({&frameWeek[i], &frameWeekView, lefts[i], 480, i == 0 || i == 6 ? 850 : 1695, 1455});
        Put({&List1[i], &frameWeek[i], 120, 240, 615, 270});
        List1[i].Font = Font;
    }
}

// Nests everything in frameDetailView: first the six boxes, then the labels, buttons, totals and
// lists inside them. Positions in the tables are therefore counted from the box a control lies in,
// not from the window.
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
        // Valid only because every row of the table is a label; another kind of control must not
        // be added to it.
        auto* l = static_cast<ui::Label*>(p.control);
        l->BackColor = blue;
        // Searching backwards from position 0 tests only the start of the name: the value labels,
        // named lbl and so on, become bold, while the fixed captions in Label1 stay plain.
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
    // The total's box ends on the frame's lower edge rather than 15 twips past it.
    const int boxTops[] = {240, 600, 840, 1080, 1320, 1560, 2180 - 285};
    const char* totalCaptions[] = {"Hours", "Labor", "Parts", "Sublet", "Waste", "Tax", "Total"};
    // The indexes of Label2 do not follow the rows from top to bottom, so this maps row to index:
    // row 0, Hours, is Label2[3], and row 6, Total, is Label2[2].
    const int labelIndex[] = {3, 0, 1, 4, 5, 6, 2};
    ui::TextBox* totals[] = {&txtTotalHours, &txtTotalLabor, &txtTotalParts, &txtTotalSublet,
                             &txtTotalWaste, &txtTotalTax,   &txtTotalCost};
    for (int i = 0; i < 7; ++i) {
        ui::Label& l = Label2[labelIndex[i]];
        l.Caption = totalCaptions[i];
        l.BackColor = blue;
        Put({&l, &frameTotals, 120, totalTops[i], 500, 260});
        // The last box starts at 2180 - 285 = 1895 and so ends at 2180, the height of frameTotals,
        // while its label stays at 1920.
        Put({totals[i], &frameTotals, 600, boxTops[i], 855, 285});
        // The totals are shown, not typed: the boxes are locked and the Tab key passes them over.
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
        // As wide as the caption needs, so that the labor buttons leave the parts list its room.
        constexpr int ButtonMargins = 150;
        // Caption width plus margins, held between 495 and 975: a caption 300 wide gives 450 and
        // so 495, one of 600 gives 750, and one of 900 gives 1050 and so 975.
        const int width = std::min(975, std::max(495, static_cast<int>(std::ceil(ui::ShownWidth(b.caption, b.button->Font))) +
                                                          ButtonMargins));
        Put({b.button, b.frame, b.left, 240, width, 255});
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

// ---- Start-up and shutdown -------------------------------------------------------------------

void frmMain::SetMainCaption() {
    // Puts RunningCaption in front, so from here on another copy's search can find this window.
    // Form_Load calls this only after CheckRunningCopy, which could otherwise find its own window.
    Caption = RunningCaption + TrimNull(common::SysRec.company_name) + " (" + common::DataDir + ")";
}

bool frmMain::CheckRunningCopy() {
    // True means that this copy goes on. No lets it run beside the other; Yes goes on only if the
    // other window has gone since the first search, as there is nothing left to switch to. A Yes
    // that still finds it, or Cancel, gives false and ends this copy.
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
    // Kept as text for CheckDailyRestart, which compares it with the current day.
    StartedDate = common::TodayText();
    Loading = true;
    common::LogFileNum = -1;
    common::SaveDataDirArgument(CommandLine);
    if (!StartScheduler()) {
        StartFailed = true;
        return;
    }
    // Lets other windows open the menus of this one. The functions hold a pointer to this window,
    // so Form_Unload has to clear the link.
    common::SetMainWindowLink({
        .PopupMenu = [this](ui::Form& f, float x, float y) { f.PopupMenu(mnuPopup, 0, x, y); },
        .FontMenu = [this](ui::Form& f) { f.PopupMenu(mnuFont); },
        .EditMenu = [this](ui::Form& f) { f.PopupMenu(mnuEdit); },
    });
    Move(SettingNumber("MainLeft", 1000), SettingNumber("MainTop", 1000), SettingNumber("MainWidth", 10000),
         SettingNumber("MainHeight", 10000));
    const int state = SettingNumber("MainState", ui::vbNormal);
    // A number outside the known window states, as from a spoiled setting, is ignored and the
    // window keeps the state it has.
    if (state >= ui::vbNormal && state <= ui::vbMaximized) SetWindowState(state);
    // Only a stored 0 unticks the box; a missing or unreadable setting gives 1 and so ticks it.
    cbShowLabor.SetValue(SettingNumber("LaborOnDayView", 1) == 0 ? ui::vbUnchecked : ui::vbChecked);
    // This caption lacks the colon of RunningCaption, so the search that follows does not take
    // this copy for the running one.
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
    // Each character other than '0' gives a tick, and a text shorter than ten leaves the rest
    // unticked: "1101" ticks statuses 0, 1 and 3 only.
    for (int k = 0; k < 10; ++k) mnuShowStat[k].Checked = static_cast<size_t>(k) < shown.size() && shown[k] != '0';
    // From now on the ticks hold the user's filter. Form_Unload saves the settings only when this
    // is set, so a load that ended earlier cannot overwrite the stored filter with empty ticks.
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
    // XVSched.mdb's check ran beside the reads: nothing of it shows before its answer. The
    // window is made ready meanwhile, unmapped, so that little is left for its Show.
    PrepareWindow();
    // The check's answer comes last and can still turn a start that has already built its views
    // into a failed one.
    if (!SchedDatabaseSound()) StartFailed = true;
}

// Writes the keys that Form_Load reads, with the status ticks as ten characters in index order, so
// both must change together.
void frmMain::SaveWindowSettings() {
    std::string shown;
    for (int k = 0; k < 10; ++k) shown += mnuShowStat[k].Checked ? '1' : '0';
    settings::SaveSetting(SchedApp, Section, "ShowStatus", shown);
    SaveNumber("MainState", WindowState());
    // Position and size are stored only from a normal window; a maximized one would otherwise
    // leave the full screen as its normal size. In the other states the keys keep their former
    // values.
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
    // Cleared first, even after a failed start, because the link's functions point at this window,
    // which is about to go.
    common::SetMainWindowLink({});
    if (StartFailed) return; // nothing was started, or the running copy's leaving did its steps
    // Each step is wrapped on its own, so that an error in one does not keep the later ones from
    // running.
    IgnoringErrors([] { workorders::ReleaseWoReport(); });
    for (data::Recordset* rs : {&Customers::CustListRs, &Inventory::LaborKitRs, &TechRs})
        IgnoringErrors([rs] {
            if (rs->IsOpen()) rs->Close();
        });
    // Pending updates go out before the other windows are unloaded and the inventory is shut down.
    IgnoringErrors([] { Inventory::BroadcastAllPendingUpdates(); });
    // The part list's result set is closed before the loop below unloads the form that owns it.
    if (inventory::InvListFormExists()) IgnoringErrors([] { inventory::InvListForm().PartsRs.Close(); });
    // Works on a copy of the list, from its end, since unloading a form can change the set of open
    // ones. This window is left out because it is already unloading.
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

// Compares texts, so any other date counts, even an earlier one after the clock was set back. The
// message offers only OK: once the date differs, the program ends in any case.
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

} // namespace scheduler
