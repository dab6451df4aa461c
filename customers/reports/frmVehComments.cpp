// customers/reports/frmVehComments.cpp -- the vehicle comments report.
#include "customers/reports/frmVehComments.h"

#include <algorithm>
#include <cmath>

#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/WindowUtilities.h"
#include "customers/frmCustSearch.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"

namespace customers {

using namespace Customers; // the customer store

namespace {

// Lists vehicles whose comments contain a given text, with owner and phone, and prints that list
// under a column heading. Update filters the vehicle cache by date, comment text and owner's name,
// in that order, and writes a small block of lines for each match. The comment test ignores case,
// but expects its search text already in upper case. Heading and rows share the same column
// widths, on screen and on paper, so they must change together. Printing copies the list lines as
// they stand, and a change of criteria disables Print until the next Update.
bool Holds(const std::string& line, const std::string& upperText) {
    return !line.empty() && basic::UCase(line).find(upperText) != std::string::npos;
}

} // namespace

frmVehComments::frmVehComments() : ui::Form("frmVehComments") {
    Caption = "Vehicle Comments Report";
    UseMinimumSize(8790, 5700);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    SetWidth(8790);
    SetHeight(5700);
    lblStart.Caption = "Start Date";
    lblStop.Caption = "Stop Date";
    lblLast1.Caption = "Last name >=";
    lblLast2.Caption = "Last name <=";
    lblComment.Caption = "Vehicle Comment";
    txtComment.ToolTipText = "* for all";
    for (ui::TextBox* b : {&StartDate, &StopDate, &txtLastName1, &txtLastName2, &txtComment}) {
        b->Font.Name = "Courier New";
        b->Font.Size = 9;
    }
    for (ui::TextBox* b : {&txtLastName1, &txtLastName2, &txtComment}) b->MaxLength = 31;
    // F10, F5 and Esc press the buttons; F5 prints also while Print is disabled (an empty list
    // before the first Update).
    cmdUpdate.UseRole(common::UpdateReportRole, [this] { cmdUpdate_Click(); });
    cmdPrint.UseRole(common::PrintReportRole.WithKeyWhileDisabled(), [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseReportRole, [this] { cmdCancel_Click(); });
    // Cancel stays usable while a date box holds an invalid date.
    cmdCancel.CausesValidation = false;
    // Heading label and list get the same fixed-pitch font; otherwise the column titles would not
    // stand over their columns.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&List1, &Label3}) {
        c->Font.Name = "Courier New";
        c->Font.Size = 8.25;
    }

    lblStart.Move(120, 150, 900, 225);
    StartDate.Move(1080, 120, 1335, 315);
    lblStop.Move(120, 540, 900, 225);
    StopDate.Move(1080, 510, 1335, 315);
    lblLast1.Move(2600, 150, 1335, 225);
    txtLastName1.Move(3990, 120, 3135, 315);
    lblLast2.Move(2600, 540, 1335, 225);
    txtLastName2.Move(3990, 510, 3135, 315);
    lblComment.Move(2600, 930, 1335, 225);
    txtComment.Move(3990, 900, 3135, 315);
    cmdUpdate.Move(7380, 120, 1095, 375);
    cmdPrint.Move(7380, 555, 1095, 375);
    cmdCancel.Move(7380, 990, 1095, 375);
    Label3.Move(120, 1500, 8430, 225);
    // The margins 375 and 2280 appear again in Form_Resize and have to stay equal to those.
    List1.Move(120, 1740, 8790 - 375, 5700 - 2280);

    start_.Wire(&StopDate, [this] { Criteria_Change(); });
    stop_.Wire(&txtLastName1, [this] { Criteria_Change(); });
    for (ui::TextBox* b : {&txtLastName1, &txtLastName2, &txtComment}) {
        b->Change = [this] { Criteria_Change(); };
        b->UseF1Empties();
    }
    // Enter runs from the names to the comment box and from there back to the start date.
    UseEnterMovesOn({&txtLastName1, &txtLastName2, &txtComment, &StartDate});
    cmdPrint.MouseUp = [this](int Button, int, float, float) {
        if (Button == ui::vbRightButton) common::PopupMainMenu(*this);
    };
}

void frmVehComments::Form_Load() {
    for (ui::TextBox* b : {&txtComment, &txtLastName1, &txtLastName2}) common::SetUpperCase(*b);
    cmdPrint.Enabled = false;
}

void frmVehComments::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    List1.Width = std::max(600, Width() - 375);
    List1.Height = std::max(300, Height() - 2280);
    // The heading follows the list's width, so its titles are not cut off earlier than the rows.
    Label3.Width = List1.Width;
}

void frmVehComments::cmdCancel_Click() { Hide(); }

void frmVehComments::Criteria_Change() {
    cmdPrint.Enabled = false;
    cmdUpdate.Enabled = true;
}

// Sets CustIdx to the owner's tag and returns true; when the number is not found it returns false
// and leaves CustIdx alone.
bool frmVehComments::FindCustIndex(int32_t customerNumber) {
    // Vehicles of one owner follow each other: try the owner found last first.
    if (CustIdx >= 0 && CustIdx < CustTagCount() && CustTagCache[static_cast<size_t>(CustIdx)].CustomerNumber == customerNumber)
        return true;
    const int32_t i = CustTagIndex(customerNumber);
    if (i >= CustTagCount()) return false;
    CustIdx = i;
    return true;
}

void frmVehComments::cmdUpdate_Click() {
    // An invalid date stops here, with the old list and buttons unchanged.
    if (!start_.Check() || !stop_.Check()) return;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    List1.Clear();
    StartDay = start_.Day(0);
    // -1 stands for an empty stop date and switches the upper bound off in the loop below.
    StopDay = stop_.Day(-1);
    LoadCustomerTags();
    try {
        // Loads only while the count is negative. After a failed load the message is shown and the
        // loop runs over whatever the cache has.
        if (Vehicles::VehCount < 0) Vehicles::LoadAllVehicles();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The vehicle file could not be read (" + e.Description() + ").", ui::vbExclamation, Caption);
    }
    // 32 + 1 + 15 + 1 + 48 = 97 characters, the same widths as the vehicle lines below.
    Label3.Caption = basic::LSet("Customer Name", 32) + " " + basic::LSet("Phone", 15) + " " + basic::LSet("Year/Make/Model", 48);
    const std::string comment = basic::Trim(txtComment.Text());
    const std::string wanted = basic::UCase(comment);
    const std::string from = txtLastName1.Text(), to = txtLastName2.Text();
    CustIdx = 0;
    const int32_t count = std::max(0, Vehicles::VehCount);
    // Bounded by both the count and the cache size, so a count larger than the cache does no harm.
    for (int32_t k = 0; k < count && k < static_cast<int32_t>(Vehicles::VehCache.size()); ++k) {
        const Vehicles::VehRec& v = Vehicles::VehCache[static_cast<size_t>(k)];
        if (v.Date < StartDay || (StopDay != -1 && v.Date > StopDay)) continue;
        const std::string c1 = common::TrimNull(v.VComment[0]), c2 = common::TrimNull(v.VComment[1]);
        // A star takes every vehicle in the date range, even one without comments. An empty search
        // text is found in any non-empty line, so it takes just the vehicles that have a comment.
        if (comment != "*" && !Holds(c1, wanted) && !Holds(c2, wanted)) continue;
        if (!FindCustIndex(v.CustomerNumber)) continue;
        const CustTagRec& owner = CustTagCache[static_cast<size_t>(CustIdx)];
        const std::string key = owner.NameKey.Str();
        if (!NameInRange(key, from, to)) continue;
        List1.AddItem(basic::LSet(key, 32) + " " + basic::LSet(owner.HomePhone.Str(), 15) + " " +
                      basic::LSet(common::TrimNull(v.Year) + " " + common::TrimNull(v.Make) + " " + common::TrimNull(v.Model), 48));
        for (const std::string& c : {c1, c2})
            if (!c.empty()) List1.AddItem(std::string(33, ' ') + c);
        // A blank line closes each vehicle's block, on screen and in print.
        List1.AddItem(std::string(32, ' '));
    }
    cmdPrint.Enabled = true;
    // The focus goes to Print before Update is disabled, and only if the window is showing.
    if (Visible()) cmdPrint.SetFocus();
    cmdUpdate.Enabled = false;
    common::SetListScrollWidth(List1, *this);
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmVehComments::PrintCommentsHeader(bool newPage) {
    print::Printer& p = print::CurrentPrinter();
    PrintTitleLines(newPage, "Vehicle Comments Report", PageNo);
    const std::string comment = basic::Trim(txtComment.Text());
    // For the search text OIL and no dates this reads "Matching: OIL for All"; without a search
    // text the "for" is dropped too.
    std::string matching = "Matching: " + (comment.empty() ? std::string() : comment + " for ");
    matching += start_.Empty() ? "All" : start_.Formatted();
    if (!stop_.Empty()) matching += " through " + stop_.Formatted();
    common::PrintText(matching, false);
    const std::string names = NameRangeLine(txtLastName1.Text(), txtLastName2.Text());
    if (!names.empty()) common::PrintText(names, false);
    common::PrintText(" ", false);
    p.FontUnderline = true;
    // The heading's rule runs under the last column's blanks: it ends at the printable edge
    // of a narrower sheet (A4) rather than past it.
    const auto cells = static_cast<size_t>(std::max(0.0, std::floor(p.ScaleWidth() + 1e-9)));
    common::PrintText(Label3.Caption.substr(0, std::min(Label3.Caption.size(), cells)), false);
    // Switched off again here, or the rows that follow would be underlined as well.
    p.FontUnderline = false;
    p.CurrentX = 0;
}

void frmVehComments::cmdPrint_Click() {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    common::SelectReportPrinter();
    common::SetPrintFont();
    PageNo = 0;
    PrintCommentsHeader(false);
    common::PrintText(" ", false);
    // The first heading is already printed above; the second callback prints it again for a new
    // page.
    PrintPages(List1.ListCount(), [this](int i) { common::PrintText(List1.List(i), false); },
               [this] { PrintCommentsHeader(true); });
    print::CurrentPrinter().JobTitle = "Vehicle Comments Report";
    print::CurrentPrinter().EndDoc();
    common::ResetReportPrinter();
    ui::Screen.SetMousePointer(ui::vbDefault);
}

} // namespace customers
