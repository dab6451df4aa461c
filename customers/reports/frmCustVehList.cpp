// customers/reports/frmCustVehList.cpp -- the customer vehicle list.
#include "customers/reports/frmCustVehList.h"

#include <algorithm>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/WindowUtilities.h"
#include "customers/frmCustSearch.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"

namespace customers {

using namespace Customers; // the customer store

namespace {

// Builds a report of customers picked by the dates of their vehicles and by name, shows it in a
// list box and prints that list. Update makes two passes: the first runs over the vehicle cache
// and collects owner numbers, the second writes fixed-width lines for the sorted owners. Printing
// does not go back to the stores; it reads the finished lines and tells their kind from the first
// 22 characters. So the column layout in the update and the tests in the print method must change
// together. A change of criteria disables Print and enables Update again.
constexpr int CustVehListMinWidth = 8805;
constexpr int CustVehListMinHeight = 3615;
constexpr const char* NoData = "No data found matching specified criteria.";

// Joins the three parts with a blank only after a part that is present: no year, KIA and RIO give
// "KIA RIO", not " KIA RIO". A missing model leaves the blank after the make, which the padding to
// 48 columns hides.
std::string YearMakeModel(const Vehicles::VehRec& v) {
    const std::string year = common::TrimNull(v.Year), make = common::TrimNull(v.Make);
    return year + (year.empty() ? "" : " ") + make + (make.empty() ? "" : " ") + common::TrimNull(v.Model);
}

} // namespace

// Sets up controls and callbacks only; upper-casing, the default option and the disabled Print
// button follow in Form_Load.
frmCustVehList::frmCustVehList() : ui::Form("frmCustVehList") {
    Caption = "Customer Vehicle List";
    UseMinimumSize(CustVehListMinWidth, CustVehListMinHeight);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    SetWidth(CustVehListMinWidth);
    SetHeight(CustVehListMinHeight + 1500);
    lblStart.Caption = "Start Date";
    lblStop.Caption = "Stop Date";
    lblLast1.Caption = "Last name >=";
    lblLast2.Caption = "Last name <=";
    for (ui::TextBox* b : {&StartDate, &StopDate, &txtLastName1, &txtLastName2}) {
        b->Font.Name = "Courier New";
        b->Font.Size = 9;
    }
    txtLastName1.MaxLength = 31;
    txtLastName2.MaxLength = 31;
    fraShow.Caption = "Show Vehicles";
    optShowNo.Caption = "No";
    optShowNo.ToolTipText = "Do not show vehicles";
    optShowYes.Caption = "Yes";
    optShowYes.ToolTipText = "Show matched vehicles for customer";
    optShowAll.Caption = "All";
    optShowAll.ToolTipText = "Show all vehicles for customer";
    // F10, F5 and Esc press the buttons; F5 prints also while Print is disabled (an empty list
    // before the first Update).
    cmdUpdate.UseRole(common::UpdateReportRole, [this] { cmdUpdate_Click(); });
    cmdPrint.UseRole(common::PrintReportRole.WithKeyWhileDisabled(), [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseReportRole, [this] { cmdCancel_Click(); });
    // Lets Esc or a click on Cancel close the window while a date box still holds an invalid date,
    // since moving to this button does not trigger validation.
    cmdCancel.CausesValidation = false;
    Font.Name = "Courier New";
    Font.Size = 8.25;
    // The list needs a fixed-pitch font because its columns are made by padding with blanks. The
    // labels, options and buttons are put back to the default font below.
    List1.Font = Font;
    for (ui::Label* l : {&lblStart, &lblStop, &lblLast1, &lblLast2}) l->Font = ui::Font{};
    // The element type is spelled out because a braced list of pointers to different control
    // classes has no common type to deduce.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&fraShow, &optShowNo, &optShowYes, &optShowAll,
                                                              &cmdUpdate, &cmdPrint, &cmdCancel})
        c->Font = ui::Font{};

    lblStart.Move(120, 150, 900, 225);
    StartDate.Move(1080, 120, 1335, 315);
    lblStop.Move(120, 540, 900, 225);
    StopDate.Move(1080, 510, 1335, 315);
    lblLast1.Move(2600, 150, 1100, 225);
    txtLastName1.Move(3720, 120, 3135, 315);
    lblLast2.Move(2600, 540, 1100, 225);
    txtLastName2.Move(3720, 510, 3135, 315);
    fraShow.Move(2600, 870, 4255, 540);
    // The frame becomes the container before the moves below, whose coordinates count from the
    // frame's corner and not from the form's.
    for (ui::OptionButton* o : {&optShowNo, &optShowYes, &optShowAll}) o->Container = &fraShow;
    optShowNo.Move(150, 225, 800, 255);
    optShowYes.Move(1200, 225, 800, 255);
    optShowAll.Move(2250, 225, 800, 255);
    cmdUpdate.Move(7080, 120, 1095, 375);
    cmdPrint.Move(7080, 555, 1095, 375);
    cmdCancel.Move(7080, 990, 1095, 375);
    // Form_Resize uses the same margins, 390 and 2055; change them in both places or the list
    // jumps at the first resize.
    List1.Move(120, 1560, CustVehListMinWidth - 390, Height() - 2055);
    // All is the last stop, after the list.
    TabOrder({&StartDate, &StopDate, &txtLastName1, &txtLastName2, &optShowNo, &optShowYes, &cmdUpdate, &cmdPrint,
              &cmdCancel, &List1, &optShowAll});

    // The dates, the name boxes and the options all report to Criteria_Change, so the Print button
    // goes off as soon as the list may no longer match the criteria.
    start_.Wire(&StopDate, [this] { Criteria_Change(); });
    stop_.Wire(&txtLastName1, [this] { Criteria_Change(); });
    for (ui::TextBox* b : {&txtLastName1, &txtLastName2}) {
        b->Change = [this] { Criteria_Change(); };
        b->UseF1Empties();
    }
    // Enter in the second name box goes to the chosen option.
    txtLastName1.UseEnterMovesOn(&txtLastName2);
    // The target is worked out at each Enter, not when the form is built, so it follows the
    // current choice; with neither Yes nor All set it falls back to No.
    txtLastName2.UseEnterMovesTo([this]() -> ui::Control* {
        return optShowYes.Value() ? &optShowYes : optShowAll.Value() ? &optShowAll : &optShowNo;
    });
    for (ui::OptionButton* o : {&optShowNo, &optShowYes, &optShowAll}) o->Click = [this] { Criteria_Change(); };
    cmdPrint.MouseUp = [this](int Button, int, float, float) {
        if (Button == ui::vbRightButton) common::PopupMainMenu(*this);
    };
}

void frmCustVehList::Form_Load() {
    common::SetUpperCase(txtLastName1);
    common::SetUpperCase(txtLastName2);
    optShowNo.SetValue(true);
    cmdPrint.Enabled = false;
}

void frmCustVehList::Form_Resize() {
    // A minimized window has no useful size to lay the list out in.
    if (WindowState() == ui::vbMinimized) return;
    // The lower limits keep width and height positive however small the form gets.
    List1.Width = std::max(600, Width() - 390);
    List1.Height = std::max(300, Height() - 2055);
    common::SetListScrollWidth(List1, *this);
}

// Hides the window without clearing anything: criteria and list stay in the form object.
void frmCustVehList::cmdCancel_Click() { Hide(); }

void frmCustVehList::Criteria_Change() {
    cmdPrint.Enabled = false;
    cmdUpdate.Enabled = true;
}

// Points CustIdx at the customer's entry in the tag cache. An index at or past the tag count means
// not found; CustIdx then keeps its old value, so use it only after a true result.
bool frmCustVehList::FindCustIndex(int32_t customerNumber) {
    const int32_t i = CustTagIndex(customerNumber);
    if (i >= CustTagCount()) return false;
    CustIdx = i;
    return true;
}

// Rebuilds the list from the criteria. An invalid date ends it before anything is touched, so the
// old list and the button states remain.
void frmCustVehList::cmdUpdate_Click() {
    if (!start_.Check() || !stop_.Check()) return;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    List1.Clear();
    // The arguments stand for an empty box: day 0 as the lower bound, and -1, which InRange reads
    // as no upper bound.
    StartDay = start_.Day(0);
    StopDay = stop_.Day(-1);
    LoadCustomerTags();
    try {
        // A negative count means the vehicles are not loaded yet. If the load fails, the user gets
        // a message and the update goes on with what the cache holds, possibly nothing.
        if (Vehicles::VehCount < 0) Vehicles::LoadAllVehicles();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The vehicle file could not be read (" + e.Description() + ").", ui::vbExclamation, Caption);
    }
    const std::vector<Vehicles::VehRec>& vehicles = Vehicles::VehCache;
    // Takes the smaller of cache size and count, with a negative count as 0, so a failed load
    // cannot lead the loops past the end of the cache.
    const size_t count = std::min(vehicles.size(), static_cast<size_t>(std::max(0, Vehicles::VehCount)));
    const std::string from = txtLastName1.Text(), to = txtLastName2.Text();
    std::vector<int32_t> custNums;
    CustIdx = 0;
    for (size_t k = 0; k < count; ++k) {
        const Vehicles::VehRec& v = vehicles[k];
        if (!InRange(v.Date)) continue;
        if (!FindCustIndex(v.CustomerNumber)) continue;
        // The name key has the form LAST,FIRST, so an upper bound of TEN leaves out TEN,TOM, which
        // sorts after it.
        if (!NameInRange(CustTagCache[static_cast<size_t>(CustIdx)].NameKey.Str(), from, to)) continue;
        // A customer with several matching vehicles is listed once.
        if (std::find(custNums.begin(), custNums.end(), v.CustomerNumber) == custNums.end())
            custNums.push_back(v.CustomerNumber);
    }
    // In the text order of the numbers: 10 and 100 before 9.
    std::sort(custNums.begin(), custNums.end(),
              [](int32_t a, int32_t b) { return std::to_string(a) < std::to_string(b); });
    if (custNums.empty()) List1.AddItem(NoData);
    const bool showVehicles = optShowYes.Value() || optShowAll.Value();
    // A copy of the store's current vehicle, put back after the loop, so that the update leaves
    // that shared record as it found it here.
    const Vehicles::VehRec keptVeh = Vehicles::CurrVeh;
    for (int32_t number : custNums) {
        // CustIdx still points at the last owner looked up in the first pass, so it has to be set
        // again for each number.
        if (!FindCustIndex(number)) continue;
        CurrCust.Tag = CustTagCache[static_cast<size_t>(CustIdx)];
        // Exactly 21 characters, padded or cut. Every line of this customer starts with them, and
        // printing compares them to see where a new customer begins.
        const std::string key = basic::LSet(CurrCust.Tag.NameKey.Str(), 21);
        // A record that cannot be read lists the customer without an address.
        CustRec record;
        record.CustomerNumber = number;
        if (ReadCustomer()) record = CurrCust.Record;
        // The dash at index 21 marks a separator for cmdPrint_Click; customer and vehicle lines
        // have a blank there. 21 + 99 makes 120 characters, the width of a vehicle line.
        if (showVehicles) List1.AddItem(key + std::string(99, '-'));
        List1.AddItem(key + "  " + basic::LSet(common::TrimNull(record.Address), 33) + basic::LSet(common::TrimNull(record.City), 21) +
                      basic::LSet(common::TrimNull(record.State), 3) + basic::LSet(common::TrimNull(record.Zip), 11) +
                      basic::LSet(CurrCust.Tag.HomePhone.Str(), 15) + common::SixDigits(number));
        if (!showVehicles) continue;
        for (size_t k = 0; k < count; ++k) {
            const Vehicles::VehRec& v = vehicles[k];
            // Yes applies the date range to the vehicles again; All lists every vehicle of a
            // customer who got in through at least one dated in the range.
            if (v.CustomerNumber != number || (optShowYes.Value() && !InRange(v.Date))) continue;
            List1.AddItem(key + " " + basic::LSet(YearMakeModel(v), 48) + basic::LSet(common::TrimNull(v.VIN), 21) +
                          basic::LSet(common::TrimNull(v.LicenseNumber), 11) + basic::RSet(std::to_string(v.Mileage), 7) + " " +
                          basic::LSet(DayText(v.Date), 10));
        }
    }
    Vehicles::CurrVeh = keptVeh;
    common::SetListScrollWidth(List1, *this);
    // Print is enabled even when the list holds only the no-data line. It takes the focus before
    // Update is disabled, so the focus does not stay on a disabled button.
    cmdPrint.Enabled = true;
    if (Visible()) cmdPrint.SetFocus();
    cmdUpdate.Enabled = false;
    ui::Screen.SetMousePointer(ui::vbDefault);
}

// Prints title and criteria in 8 point and then restores the font size found on entry. On later
// pages that size is the 8 point of the rows, so they go on unchanged after the heading.
void frmCustVehList::PrintVehListHeader(bool newPage) {
    print::Printer& p = print::CurrentPrinter();
    const double size = p.FontSize;
    PrintTitleLines(newPage, "Customer Vehicle List", PageNo, [&p] { p.FontSize = 8; });
    // An empty start date reads "All" even if a stop date follows, as in "Matching: All through"
    // and the date.
    std::string matching = "Matching: " + (start_.Empty() ? std::string("All") : start_.Formatted());
    if (!stop_.Empty()) matching += " through " + stop_.Formatted();
    common::PrintText(matching, false);
    const std::string names = NameRangeLine(txtLastName1.Text(), txtLastName2.Text());
    if (!names.empty()) common::PrintText(names, false);
    common::PrintText(" ", false);
    p.CurrentX = 0;
    p.FontSize = size;
}

void frmCustVehList::cmdPrint_Click() {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    common::SelectReportPrinter();
    common::SetPrintFont();
    print::Printer& p = print::CurrentPrinter();
    // The list's lines are 8-point characters, four fifths of a cell each.
    size_t widest = 0;
    for (int i = 0; i < List1.ListCount(); ++i) widest = std::max(widest, List1.List(i).size());
    // With vehicle lines the widest is 120 characters, which gives 120 * 0.8 = 96 cells; customer
    // lines alone have 112 and give 89.6.
    const common::FittedColumns fit(static_cast<double>(widest) * 0.8, p.Orientation());
    // Reset for each job, so that a second print of the same list does not continue the page
    // count.
    PageNo = 0;
    PrintVehListHeader(false);
    common::PrintText(" ", false);
    // Set after the first heading, because the heading puts back the size that was in force before
    // it.
    p.FontSize = 8;
    std::string key;
    PrintPages(List1.ListCount(), [&](int i) {
        const std::string line = List1.List(i);
        // The length test comes first, since a shorter line has no character at index 21. The
        // separator prints as an empty line.
        if (line.size() > 21 && line[21] == '-') {
            // The key is left alone here, so the line after the separator is still compared with
            // the customer before it.
            p.Print("");
        } else if (line.substr(0, 21) != key) {
            // A new customer: its line in bold, its vehicles under it without the name.
            p.FontBold = true;
            // The no-data line also comes here: its first 21 characters differ from the empty key,
            // so it prints in bold.
            p.Print(line);
            p.FontBold = false;
            key = line.substr(0, 21);
        } else {
            // Mid counts from 1, so position 22 is the blank after the key; with the four blanks
            // added, vehicle lines are indented by five.
            p.Print("    " + basic::Mid(line, 22));
        }
    }, [this] { PrintVehListHeader(true); });
    p.JobTitle = "Customer Vehicle List";
    p.EndDoc();
    common::ResetReportPrinter();
    ui::Screen.SetMousePointer(ui::vbDefault);
}

} // namespace customers
