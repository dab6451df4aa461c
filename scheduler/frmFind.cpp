// scheduler/frmFind.cpp -- the find window.
#include "scheduler/frmFind.h"

#include <cmath>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/Recordset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/ProcessLog.h"
#include "common/ScopedValue.h"
#include "common/WindowUtilities.h"
#include "customers/frmCustSearch.h"
#include "scheduler/EstBooking.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedDatabase.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "stores/WorkOrders.h"

namespace scheduler {

namespace {

// Finds estimates by customer and hands the chosen number back through Selected and
// SelectedEstimate. Form_Load fills Combo1 from the customer tag cache; a choice there runs
// LoadCustomerVehicles, which reads the customer into CurrCust and fills Combo2 with its vehicles.
// cmdUpdate_Click then queries that customer's estimates, narrows them to one vehicle if one is
// chosen, and lists each with its labor lines. The lines of an estimate all carry its number as
// item data, so a click on any of them picks it. The window is only hidden at the end, which
// leaves the results readable.
constexpr int StatusWidth = 12;

std::string TextOf(const data::Field& f) { return f.IsNull() ? std::string() : basic::Trim(f.Text()); }

// The estimate line of the current row: its day and vehicle.
std::string EstimateLine(data::Recordset& rs, int32_t day) {
    return basic::LSet(basic::Format(day, "mm/dd/yyyy"), 12) + TextOf(rs["VehYear"]) + " " + TextOf(rs["VehMake"]) +
           " " + TextOf(rs["VehModel"]);
}

} // namespace

frmFind::frmFind() : ui::Form("frmFind") {
    Caption = "Find";
    UseOkCancelKeys(nullptr, &cmdCancel);
    UseMinimumSize(9765, 5235);
    Use(ui::StandardWindow);
    Font.Name = "Courier New";
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo1, &Combo2, &List1}) c->Font.Name = "Courier New";
    lblCustomer.Caption = "Customer";
    lblVehicle.Caption = "Vehicle";
    Combo1.Style = Combo2.Style = 2;
    cmdSearch.UseRole({.Caption = "Search...", .ToolTipText = "Search for Customer <F2>"}, [this] { cmdSearch_Click(); });
    // F10 selects while Select is enabled, otherwise it finds.
    cmdUpdate.UseRole(ui::ButtonRole{.Caption = "Update", .ToolTipText = "Find Estimate(s) <F10>"}.WithKeyWhileDisabled(),
                      [this] { cmdUpdate_Click(); });
    cmdSelect.UseRole({.Caption = "Select", .ToolTipText = "Choose this estimate <F10>"}, [this] { cmdSelect_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });
    Combo1.Click = [this] {
        if (!loading_) LoadCustomerVehicles();
    };
    List1.Click = [this] { List1_Click(); };
    // The click handler runs first so that SelectedEstimate holds the double-clicked line before
    // the window hides.
    List1.DblClick = [this] {
        List1_Click();
        cmdSelect_Click();
    };

    ui::Layout lay(*this);
    lay.CaptionWidth = 900;
    lay.Row(lblCustomer, Combo1, 5400);
    lay.Row(lblVehicle, Combo2, 5400);
    lay.SideButtons({&cmdSearch, &cmdUpdate});
    lay.Space(60);
    lay.Wide(lblResults, 4000);
    lay.Fill(List1, 9375, 2800);
    lay.Buttons({&cmdSelect, &cmdCancel});
    lay.Fit();
}

void frmFind::Form_Load() {
    // While this is set, a change in Combo1 does not read vehicles; without it, filling the list
    // could start a read before the entries are complete.
    loading_ = true;
    Selected = false;
    if (Customers::CustTagCount() < 1) Customers::LoadCustomerTags();
    if (Customers::CustTagCount() < 1) {
        // The load only notes the lack of customers; Form_Activate then hides the window when it
        // is activated.
        noCustomers_ = true;
        ui::MsgBox("No customers on file.", ui::vbExclamation, Caption);
        loading_ = false;
        return;
    }
    std::vector<FindCustomerEntry> entries;
    for (const Customers::CustTagRec& tag : Customers::CustTagCache)
        if (tag.CustomerNumber != 0)
            AddFindCustomerEntries(std::string(tag.NameKey.View()), std::string(tag.SpouseKey.View()),
                                   tag.CustomerNumber, entries);
    for (const FindCustomerEntry& e : entries) {
        Combo1.AddItem(e.Text);
        Combo1.SetItemData(Combo1.NewIndex(), e.Number);
    }
    loading_ = false;
    if (Combo1.ListCount() > 0) {
        Combo1.SetListIndex(0);
        // Selecting the entry may already have filled Combo2 through the click handler; an empty
        // Combo2 shows that it did not.
        if (Combo2.ListCount() == 0) LoadCustomerVehicles();
    }
    cmdSelect.Enabled = false;
}

void frmFind::Form_Activate() {
    if (!noCustomers_) return;
    ui::Beep();
    Hide();
}

// Makes the picked customer the current one and rebuilds Combo2. Its first entry stands for all
// vehicles, with item data -1; the others carry the vehicle's file offset. The Select button goes
// off because the estimates listed so far may belong to another customer.
void frmFind::LoadCustomerVehicles() {
    const int i = Combo1.ListIndex();
    if (i == -1) return;
    Customers::FindCustTag(Combo1.ItemData(i));
    Customers::ReadCustomer();
    Combo2.Clear();
    Combo2.AddItem(" All Vehicles");
    Combo2.SetItemData(Combo2.NewIndex(), -1);
    const int32_t first = Customers::CurrCust.Record.FirstVehicle;
    if (first >= 0) {
        int fp = Vehicles::OpenVehicleForRead();
        if (fp != -1) {
            common::FileCloser closer(fp);
            Vehicles::WalkVehicleChain(Customers::CurrCust.Record.CustomerNumber, first, fp, [this](int32_t offset) {
                    const Vehicles::VehRec& v = Vehicles::CurrVeh;
                    const std::string entry = FindVehicleEntry(common::TrimNull(v.Year), common::TrimNull(v.Make),
                                                               common::TrimNull(v.Model),
                                                               common::TrimNull(v.LicenseNumber), common::TrimNull(v.VIN));
                    // A vehicle with no text to show gets no entry, but the walk goes on past it.
                    if (!entry.empty()) {
                        Combo2.AddItem(entry);
                        Combo2.SetItemData(Combo2.NewIndex(), offset);
                    }
                    return true;
                });
        }
    }
    // Two entries mean one vehicle, which is chosen directly; with none or several, the entry for
    // all vehicles is chosen.
    Combo2.SetListIndex(Combo2.ListCount() == 2 ? 1 : 0);
    cmdSelect.Enabled = false;
}

void frmFind::cmdSearch_Click() {
    customers::frmCustSearch search;
    search.Show(ui::vbModal);
    if (search.Selected) {
        const int32_t number = Customers::CurrCust.Tag.CustomerNumber;
        for (int i = 0; i < Combo1.ListCount(); ++i)
            if (Combo1.ItemData(i) == number) {
                // Setting the index that Combo1 already has may raise no click, so the vehicles
                // are then read directly.
                if (Combo1.ListIndex() == i)
                    LoadCustomerVehicles();
                else
                    Combo1.SetListIndex(i);
                break;
            }
    }
    search.Unload();
}

// The status name stands only on the first line below the estimate's heading, padded to
// StatusWidth. The last AddItem runs in either case: after labor lines it adds a blank line
// between estimates, and without any it is the line that shows the status.
void frmFind::AddEstimateLaborLines(int32_t number, const std::string& statusName) {
    data::Recordset& rs = de().ResultSet("LaborForEstimate");
    if (rs.IsOpen()) rs.Close();
    de().Run("LaborForEstimate", {number});
    bool first = true;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // SplitLaborDesc leaves its pieces in the shared CurrLaborRec, overwriting what was there;
        // only the first piece is listed.
        SplitLaborDesc(rs["Description"].IsNull() ? "" : rs["Description"].Text());
        List1.AddItem(basic::LSet(first ? statusName : "", StatusWidth) +
                      common::SixDigits(rs["Mechanic"].IsNull() ? 0 : rs["Mechanic"].Long()) + " " +
                      WorkOrders::CurrLaborRec.Text[0]);
        List1.SetItemData(List1.NewIndex(), number);
        first = false;
    }
    rs.Close();
    List1.AddItem(basic::LSet(first ? statusName : "", StatusWidth));
    List1.SetItemData(List1.NewIndex(), number);
}

void frmFind::cmdUpdate_Click() {
    if (Combo1.ListIndex() == -1) return;
    {
        // The block ends before the message box, so the pointer is back to normal when the user
        // has to answer.
        common::ScopedValue busy(MousePointer, ui::vbHourglass, ui::vbDefault);
        List1.Clear();
        count_ = 0;
        data::Recordset& rs = de().ResultSet("EstimatesByCustomer");
        if (rs.IsOpen()) rs.Close();
        de().Run("EstimatesByCustomer", {Combo1.ItemData(Combo1.ListIndex())});
        // Entry 0 is all vehicles and needs no filter; for another entry the VIN is taken back out
        // of its text.
        if (Combo2.ListIndex() > 0) rs.SetFilter(VehicleEstimatesFilter(VinOfEntry(Combo2.Text())));
        rs.SetSort("SchedDate DESC");
        // The rows first: the labor lines run commands of their own.
        struct Found {
            int32_t number;
            std::string line, statusName;
        };
        std::vector<Found> found;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            int16_t status = rs["Status"].Integer();
            const int32_t day = static_cast<int32_t>(std::floor(rs["SchedDate"].DateSerial()));
            const std::string name = EstStatusName(status, day);
            found.push_back({rs["EstimateNumber"].Long(), EstimateLine(rs, day), name});
        }
        // The result set is used again by the next search, so the filter is taken off before
        // closing lest it narrow that one too.
        rs.SetFilter("");
        rs.Close();
        for (const Found& f : found) {
            List1.AddItem(f.line);
            List1.SetItemData(List1.NewIndex(), f.number);
            AddEstimateLaborLines(f.number, f.statusName);
            // Counts estimates, not lines: an estimate with three labor lines adds five lines to
            // the list and 1 here.
            ++count_;
        }
        lblResults.Caption = "Total estimates = " + std::to_string(count_);
        common::SetListScrollWidth(List1, *this);
    }
    if (count_ > 0) {
        cmdSelect.Enabled = true;
        List1.SetListIndex(0);
        List1.SetFocus();
    } else {
        ui::MsgBox("No estimate records found.", ui::vbInformation, "Find");
    }
}

void frmFind::List1_Click() {
    const int i = List1.ListIndex();
    if (i != -1) SelectedEstimate = List1.ItemData(i);
}

void frmFind::cmdSelect_Click() {
    if (List1.ListIndex() == -1) {
        ui::MsgBox("Must select a displayed estimate.", ui::vbInformation, "Find - Select");
        return;
    }
    Selected = true;
    Hide();
}

// SelectedEstimate keeps the number last clicked, so the caller must look at Selected first.
void frmFind::cmdCancel_Click() {
    Selected = false;
    Hide();
}

} // namespace scheduler
