// receivables/frmAgeing.cpp -- the ageing report window.
#include "receivables/frmAgeing.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/Customers.h"

namespace receivables {

// Shows orders on account by age, for a range of days and one or all customers, and prints what
// the list shows. Loading the form builds the report once to learn which customers have orders,
// fills the combo box from them, then builds again for the visible list. BuildAgeingReport takes
// the dates and the choice from the controls, selects the orders into report_, and then has the
// chosen customers' lines made from it. Printing reads the lines back from the list box instead of
// selecting orders again.
frmAgeing::frmAgeing() : ui::Form("frmAgeing") {
    Caption = "Ageing Report";
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    UseMinimumSize(10215, 4815);
    UseOkCancelKeys(&cmdUpdate, &cmdClose);
    SetWidth(10215);
    SetHeight(5400);
    const char* const captions[] = {"Customer", "Start Date", "End Date",
                                    "Leave start date blank to see all WOs through end date."};
    for (int i = 0; i < 4; ++i) Label1[i].Caption = captions[i];
    Combo1.Style = 2;
    // Sorting keeps the customers in name order, which is also the order of their blocks in the
    // full report. The leading blank of " All" keeps that entry at index 0.
    Combo1.Sorted = true;
    List1.Font.Name = "Courier New";
    List1.Font.Size = 8.25;
    cmdUpdate.UseRole(common::UpdateReportRole.WithTip("Update list <F10>"), [this] { cmdUpdate_Click(); });
    cmdPrint.UseRole(common::PrintReportRole.WithTip("Print Selected <F5>").WithKeyWhileDisabled(), [this] { cmdPrint_Click(); });
    cmdClose.UseRole(common::CloseReportRole, [this] { cmdClose_Click(); });
    cmdPrint.MouseUp = [this](int button, int, float x, float y) {
        // The mouse position is relative to the button, so the button's own place is added to get
        // the form's coordinates.
        if (button == ui::vbRightButton) common::PopupMainMenu(*this, cmdPrint.Left + x, cmdPrint.Top + y);
    };
    start_.Wire(&txtDate2, {});
    end_.Wire(&txtDate1, {});
    RefuseBadDatesOnLeaving(dates_, Caption);
    Form_Resize();
}

// The choices on the left, the buttons at the top right, the list below.
void frmAgeing::Form_Resize() {
    // A minimized window has no useful inner size, so the last layout is kept.
    if (WindowState() == ui::vbMinimized) return;
    const int w = ScaleWidth(), h = ScaleHeight();
    Label1[0].Move(120, 165, 1095, 255);
    Combo1.Move(1275, 120, 3840, 315);
    Label1[1].Move(120, 555, 1095, 255);
    txtDate1.Move(1275, 510, 1335, 315);
    Label1[2].Move(2760, 555, 975, 255);
    txtDate2.Move(3795, 510, 1335, 315);
    Label1[3].Move(120, 930, 5400, 255);
    cmdUpdate.Move(w - 3225, 120, 975, 375);
    cmdPrint.Move(w - 2190, 120, 975, 375);
    cmdClose.Move(w - 1155, 120, 975, 375);
    // The 240 leaves 120 on each side, and the 1410 is the top of 1290 plus 120 below. The lower
    // limits keep the list from getting a negative size in a small window.
    List1.Move(120, 1290, std::max(3000, w - 240), std::max(1200, h - 1410));
}

void frmAgeing::Form_Load() {
    MousePointer = ui::vbHourglass;
    Customers::LoadCustomerTags();
    Combo1.Clear();
    Combo1.AddItem(" All");
    Combo1.SetItemData(Combo1.NewIndex(), -1);
    Combo1.SetListIndex(0);
    end_.SetQuietly(common::TodayText());
    // The combo box holds just " All" here, so no customer is passed on for listing; this call
    // serves to fill report_.Customers.
    BuildAgeingReport();
    common::SetListScrollWidth(List1, *this);
    for (const AgeingCustomer& c : report_.Customers) {
        Combo1.AddItem(c.Name);
        // The box sorts as it adds, so NewIndex tells where the name went; the number must be
        // attached there and not at the end.
        Combo1.SetItemData(Combo1.NewIndex(), c.CustomerNumber);
    }
    Combo1.SetListIndex(0);
    MousePointer = ui::vbDefault;
    cmdUpdate_Click();
}

// False means a date could not be read; report_ and the list then keep what they held.
bool frmAgeing::BuildAgeingReport() {
    // F10 in a box not yet left: its date was never checked.
    if (!DatesReadable(dates_, Caption, *this)) return false;
    int32_t today = static_cast<int32_t>(os::Today());
    // A blank start becomes -1, below any real day, so all orders up to the end date are taken. A
    // blank end becomes today.
    const DayRange range{start_.Day(-1), end_.Day(common::DateToFile(today))};
    SelectAgeingOrders(report_, range);
    std::vector<int32_t> customers;
    const int chosen = Combo1.ListIndex();
    const bool all = chosen < 0 || Combo1.ItemData(chosen) == -1;
    if (all) {
        // Starts at 1 to step over " All", whose -1 is not a customer number.
        for (int i = 1; i < Combo1.ListCount(); ++i) customers.push_back(Combo1.ItemData(i));
    } else {
        customers.push_back(Combo1.ItemData(chosen));
    }
    // Needs the orders selected above. The last argument asks for the grand totals, which a single
    // customer's report goes without.
    ListAgeing(report_, customers, all);
    List1.Clear();
    for (size_t i = 0; i < report_.Lines.size(); ++i) List1.AddItem(std::string(report_.Lines[i]));
    return true;
}

void frmAgeing::cmdUpdate_Click() {
    MousePointer = ui::vbHourglass;
    if (Combo1.ListIndex() < 0) Combo1.SetListIndex(0);
    BuildAgeingReport();
    MousePointer = ui::vbDefault;
}

// Hides without unloading, so code after a modal Show still has the form and its report.
void frmAgeing::cmdClose_Click() { Hide(); }

void frmAgeing::cmdPrint_Click() {
    std::string matching = "Matching: ";
    // Blank boxes give "Matching: All"; a blank start with an end date gives, for example,
    // "Matching: All through 12/16/2026".
    matching += basic::Trim(txtDate1.Text()).empty() ? "All" : start_.Formatted();
    if (!basic::Trim(txtDate2.Text()).empty()) matching += " through " + end_.Formatted();
    std::vector<std::string> lines;
    for (int i = 0; i < List1.ListCount(); ++i) lines.push_back(List1.List(i));
    common::PrintOnReportPrinter(*this, Caption, [&] {
        common::SetPrintFont();
        PrintAgeing(lines, matching);
    });
}

} // namespace receivables
