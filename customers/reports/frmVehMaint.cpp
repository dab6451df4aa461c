// customers/reports/frmVehMaint.cpp -- the vehicle maintenance summary.
#include "customers/reports/frmVehMaint.h"

#include <algorithm>
#include <set>

#include "common/Amounts.h"
#include "common/Globals.h"
#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "customers/frmCustSearch.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

namespace customers {

using namespace Customers; // the customer store

using namespace WorkOrders;

namespace {

// Lists the archived and active work orders of a customer or a VIN with their lines and totals,
// and prints that list. Choosing a customer in Combo1 fills Combo2 from the chain of vehicle
// records; an update copies the criteria into members, scans the archive tags and then the active
// ones, and passes each matching order to AddMaintWo through the shared CurrWo. AddMaintWo gathers
// the sums and the mileage range that ShowMaintTotals turns into the closing lines. Printing and
// the double-click start from the text in List1, so the wording and columns of its lines are a
// format those methods rely on.
constexpr const char* AllVehicles = " All Vehicles";

// The sign is taken off first, because division and remainder would each treat a negative amount
// in their own way: -5 becomes "-0.05", where plain division would give 0 and lose the minus. The
// cents are padded, so 1205 becomes "12.05".
std::string Money(int64_t cents) {
    const int64_t a = cents < 0 ? -cents : cents;
    std::string frac = std::to_string(a % 100);
    if (frac.size() < 2) frac = "0" + frac;
    return (cents < 0 ? "-" : "") + std::to_string(a / 100) + "." + frac;
}
std::string TotalsLine(const std::string& label, const std::string& value) {
    return basic::LSet(label, 30) + ": " + basic::RSet(value, 13);
}
// An item line: its text in 61, the hours (or blanks) in 10, the amount in 13.
std::string ItemLine(const std::string& text, const std::string& middle, int64_t amount) {
    // The parts line in AddMaintWo fills the same 61 columns with 21 + 1 + 39, so quantities,
    // hours and amounts line up down the list. Change the widths in both places.
    return basic::LSet(text, 61) + " " + basic::RSet(middle, 10) + " " + basic::RSet(Money(amount), 13);
}

} // namespace

frmVehMaint::frmVehMaint() : ui::Form("frmVehMaint") {
    Caption = "Vehicle Maintenance Summary";
    UseMinimumSize(9855, 5445);
    Use(ui::SavedState | ui::GlobalKeys);
    SetWidth(9855);
    SetHeight(6500);
    lblStart.Caption = "Start Date";
    lblStop.Caption = "Stop Date";
    StartDate.ToolTipText = "Leave blank for all dates";
    StopDate.ToolTipText = "Leave blank for all dates";
    for (ui::TextBox* b : {&StartDate, &StopDate}) {
        b->Font.Name = "Courier New";
        b->Font.Size = 9;
    }
    lblCust.Caption = "Customer";
    lblVeh.Caption = "Vehicle";
    Combo1.Style = 2;
    Combo1.Sorted = true;
    Combo2.Style = 2;
    Combo2.Sorted = true;
    Check1.Caption = "Search by VIN number only";
    // F2, F10, F5 and Esc are the window's own keys (Form_KeyDown).
    cmdSearch.UseRole({.Caption = "Search", .ToolTipText = "Search for Customer <F2>"}, [this] { cmdSearch_Click(); });
    cmdUpdate.UseRole(common::UpdateReportRole.Plain(), [this] { cmdUpdate_Click(); });
    cmdPrint.UseRole(common::PrintReportRole.Plain().WithKeyWhileDisabled(), [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseReportRole.Plain(), [this] { cmdCancel_Click(); });
    // Lets the window be closed while a date box holds an invalid date; otherwise the validation
    // of the box losing the focus would come first.
    cmdCancel.CausesValidation = false;
    List1.Font.Name = "Courier New";
    List1.Font.Size = 8.25;

    lblStart.Move(120, 150, 900, 225);
    StartDate.Move(1080, 120, 1335, 315);
    lblCust.Move(2600, 150, 900, 225);
    Combo1.Move(3540, 120, 4200, 315);
    cmdSearch.Move(7860, 90, 1095, 375);
    lblStop.Move(120, 540, 900, 225);
    StopDate.Move(1080, 510, 1335, 315);
    lblVeh.Move(2600, 540, 900, 225);
    Combo2.Move(3540, 510, 5415, 315);
    Check1.Move(120, 960, 3000, 315);
    cmdUpdate.Move(5580, 930, 1095, 375);
    cmdPrint.Move(6720, 930, 1095, 375);
    cmdCancel.Move(7860, 930, 1095, 375);
    List1.Move(120, 1440, ScaleWidth() - 375, ScaleHeight() - 2025);

    // A changed date makes the listed result stale, so printing is blocked until the next update.
    start_.Wire(&StopDate, [this] {
        cmdPrint.Enabled = false;
        cmdUpdate.Enabled = true;
    });
    stop_.Wire(&Combo1, [this] {
        cmdPrint.Enabled = false;
        cmdUpdate.Enabled = true;
    });
    // A stop date that fails the check keeps the focus. An empty one is not refused, since
    // StopDate_Check fills it in.
    StopDate.Validate = [this](bool& Cancel) { Cancel = !StopDate_Check(); };
    // Selecting an entry from code raises this handler as well. Form_Load holds it back with
    // loading_ while it fills the box, then clears the flag before selecting the first customer,
    // so that customer's vehicles are loaded.
    Combo1.Click = [this] {
        if (!loading_) LoadMaintVehicles();
    };
    cmdPrint.MouseUp = [this](int Button, int, float, float) {
        if (Button == ui::vbRightButton) common::PopupMainMenu(*this);
    };
    List1.DblClick = [this] { List1_DblClick(); };
}

void frmVehMaint::Form_Load() {
    loading_ = true;
    cmdPrint.Enabled = false;
    LoadCustomerTags();
    Combo1.Clear();
    for (const CustTagRec& tag : CustTagCache) {
        const std::string key = tag.NameKey.Str();
        // The key is last name, comma, first name; a lone comma is a customer without any name.
        if (key == ",") continue;
        Combo1.AddItem(key);
        // The box is sorted, so a new entry can land anywhere. NewIndex tells where, and the
        // customer number must go to that position.
        Combo1.SetItemData(Combo1.NewIndex(), tag.CustomerNumber);
    }
    loading_ = false;
    if (Combo1.ListCount() > 0) Combo1.SetListIndex(0);
    else ui::MsgBox("No customers on file.", ui::vbExclamation, "Vehicle Maintenance Summary");
}

void frmVehMaint::Form_Activate() {
    // Closes the window after the message from Form_Load; hiding has to wait until here because
    // the window is not yet displayed while it loads.
    if (CustTagCache.empty()) Hide();
}

void frmVehMaint::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    // The lower limits keep the list from getting a zero or negative size in a very small window.
    // The margins repeat those of the constructor.
    List1.Width = std::max(600, ScaleWidth() - 375);
    List1.Height = std::max(300, ScaleHeight() - 2025);
}

void frmVehMaint::cmdCancel_Click() { Hide(); }

void frmVehMaint::LoadMaintVehicles() {
    if (Combo1.ListIndex() < 0) return;
    const int32_t number = Combo1.ItemData(Combo1.ListIndex());
    Combo2.Clear();
    Combo2.AddItem(AllVehicles);
    // An index equal to the tag count means the customer was not found; Combo2 then offers only
    // the entry for all vehicles.
    if (FindCustTag(number) < CustTagCount() && ReadCustomer()) {
        // ReadVehicle overwrites the shared current vehicle, so it is copied here and put back
        // once the chain has been walked.
        const Vehicles::VehRec kept = Vehicles::CurrVeh;
        const int fp = Vehicles::OpenVehicleForRead();
        std::set<int32_t> seen;   // a chain that points back into itself ends there
        // The offset advances at the end of the body. The walk ends at -1, when the file did not
        // open, or when an offset comes up a second time: a record pointing to itself is read once
        // and its second insert fails.
        for (int32_t offset = CurrCust.Record.FirstVehicle; fp != -1 && offset != -1 && seen.insert(offset).second;) {
            bool read = false;
            try {
                read = Vehicles::ReadVehicle(offset, fp);
            } catch (const basic::RuntimeError&) {
                read = false;
            }
            // The vehicles found so far are offered; another customer's is not.
            if (!read || Vehicles::CurrVeh.CustomerNumber != CurrCust.Record.CustomerNumber) break;
            const Vehicles::VehRec& v = Vehicles::CurrVeh;
            const std::string vin = common::TrimNull(v.VIN);
            // The report identifies a vehicle by its VIN, so one without a VIN cannot be offered;
            // the walk still continues through it. The VIN is padded to 21 columns at the end of
            // the entry, where cmdUpdate_Click cuts it out again.
            if (!vin.empty())
                Combo2.AddItem(common::TrimNull(v.Year) + " " + common::TrimNull(v.Make) + " " +
                               common::TrimNull(v.Model) + " " + common::TrimNull(v.LicenseNumber) + " " +
                               basic::LSet(vin, 21));
            // v refers to the shared record, so the link must be taken before the next read
            // replaces it.
            offset = v.NextVehicle;
        }
        if (fp != -1) {
            int file = fp;
            common::CloseFile(file);
        }
        Vehicles::CurrVeh = kept;
    }
    // Two entries mean "all" plus a single vehicle, which is then selected. With none or several,
    // "all" stays selected.
    Combo2.SetListIndex(Combo2.ListCount() == 2 ? 1 : 0);
}

bool frmVehMaint::SingleVehicle() const {
    return Combo2.ListIndex() > 0 || (Combo2.ListCount() == 2 && Combo2.ListIndex() == 0);
}

bool frmVehMaint::StopDate_Check() {
    if (stop_.Empty()) {
        stop_.SetQuietly(TodayText());
        return true;
    }
    return stop_.Check();
}

// Tests a tag without loading its order. A paid order counts on its paid date, a closed or
// on-account one on its closed date, any other on its open date: an order opened on March 1 and
// paid on March 20 is outside a range that stops on March 10. Both bounds are inclusive, and day
// is set only once the customer and VIN tests have passed.
bool frmVehMaint::Matches(int32_t customer, const std::string& vin, uint8_t status, const WoTotalsRec& t,
                          int32_t& day) const {
    if (Check1.Value() != ui::vbChecked && customer != customerNumber_) return false;
    if (selectedVin_ != AllVehicles && common::TrimNull(vin) != selectedVin_) return false;
    day = status == StatusPaid                                 ? t.Date[DatePaid]
          : status == StatusClosed || status == StatusOnAcct ? t.Date[DateClosed]
                                                               : t.Date[DateOpen];
    return day >= startDay_ && day <= stopDay_;
}

void frmVehMaint::cmdUpdate_Click() {
    if (!start_.Check() || !StopDate_Check()) return;
    // With the box ticked Matches ignores the customer, and with all vehicles it ignores the VIN.
    // Together they would list every order in the date range.
    if (Check1.Value() == ui::vbChecked && Combo2.Text() == AllVehicles) {
        ui::MsgBox("You must select a vehicle to search by VIN number only.", ui::vbOKOnly);
        return;
    }
    ui::DoEvents();
    ui::Screen.SetMousePointer(ui::vbHourglass);
    cmdPrint.Enabled = false;
    startDay_ = start_.Day(0);
    stopDay_ = stop_.Day(0);
    const std::string chosen = Combo2.Text();
    // The last 21 columns hold the padded VIN: 11 characters and 10 blanks give back the 11
    // characters.
    selectedVin_ = chosen == AllVehicles ? std::string(AllVehicles) : basic::Trim(basic::Right(chosen, 21));
    customerNumber_ = Combo1.ListIndex() >= 0 ? Combo1.ItemData(Combo1.ListIndex()) : 0;
    List1.Clear();
    // -1 marks that no mileage has been seen yet; AddMaintWo and ShowMaintTotals rely on it.
    lowMileage_ = highMileage_ = -1;
    totalRepairCost_ = lineSum_ = 0;

    try {
        // The archive is read first, so archived orders come before active ones whatever their
        // dates. A file that does not exist contributes nothing.
        if (files::FileExists(common::DataDir + ArchiveTagFileName)) {
            int fp = OpenArchWOForReading("frmVehMaint.cmdUpdate_Click");
            ArchWoTagRec tag;
            // ReadArchWO returns true when there is no further tag, which ends the loop; the
            // offset moves by one fixed record length.
            for (int64_t offset = 0; !ReadArchWO(fp, offset, tag); offset += static_cast<int64_t>(ArchWoTagRecLen)) {
                int32_t day = 0;
                if (Matches(tag.CustomerNumber, tag.VIN, tag.Status, tag.Totals, day) &&
                    GetArchWo(tag.WorkorderNumber, tag.ArchiveOffset))
                    AddMaintWo(day);
            }
            common::CloseFile(fp);
        }
        if (files::FileExists(common::DataDir + OpenWoFileName)) {
            int fp = OpenActiveWOForReading();
            WoTagRec tag;
            for (int64_t offset = 0; !ReadActiveWO(fp, offset, tag); offset += static_cast<int64_t>(WoTagRecLen)) {
                int32_t day = 0;
                if (tag.WorkorderNumber == 0 || !Matches(tag.CustomerNumber, tag.VIN, tag.Status, tag.Totals, day))
                    continue;
                // GetCurrWoRec is given no order number, so the shared tag must be set before the
                // call.
                CurrWoTag = tag;
                int file = -1;
                if (GetCurrWoRec(false, file)) AddMaintWo(day);
            }
            common::CloseFile(fp);
        }
    } catch (const basic::RuntimeError& e) {
        // The update goes on after this message, and the totals then cover the orders listed up to
        // the failure.
        ui::MsgBox("The work-order files could not be read (" + e.Description() + ").", ui::vbExclamation, Caption);
    }
    ShowMaintTotals();
    cmdPrint.Enabled = true;
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmVehMaint::AddMaintWo(int32_t day) {
    const WorkorderRec& wo = CurrWo;
    if (SingleVehicle()) {
        const int32_t miles = wo.Vehicle.Mileage;
        if (lowMileage_ == -1 && highMileage_ == -1) {
            lowMileage_ = highMileage_ = miles;
        } else {
            lowMileage_ = std::min(lowMileage_, miles);
            highMileage_ = std::max(highMileage_, miles);
        }
    }
    // The prefix is 11 characters long, so the six digits start in column 12, where List1_DblClick
    // reads them.
    std::string heading = "Workorder: " + common::SixDigits(wo.WorkorderNumber) + " " + DayText(day) +
                          " Mileage: " + std::to_string(wo.Vehicle.Mileage);
    if (Check1.Value() == ui::vbChecked)
        heading += " Customer: " + common::TrimNull(wo.Customer.Lastname) + ", " + common::TrimNull(wo.Customer.Firstname);
    List1.AddItem(heading);
    if (!SingleVehicle())
        List1.AddItem("Vehicle: " + common::TrimNull(wo.Vehicle.Year) + " " + common::TrimNull(wo.Vehicle.Make) + " " +
                      common::TrimNull(wo.Vehicle.Model) + " " + common::TrimNull(wo.Vehicle.VIN));
    List1.AddItem("");
    // A "free" entry only keeps a deleted item's place: it is no line of the order.
    for (size_t i = 0; i < ListEnd(wo.Parts); ++i) {
        const WoPartLine& p = wo.Parts[i];
        if (IsFreeKey(p.StockNumber)) continue;
        List1.AddItem(basic::LSet(basic::Trim(p.StockNumber), 21) + " " + basic::LSet(basic::Trim(p.Description), 39) + " " +
                      basic::RSet(std::to_string(p.Quantity), 10) + " " + basic::RSet(Money(p.Price), 13));
        // The price is already that of the whole line and is not multiplied by the quantity: 2
        // pieces at 10.00 carry 20.00.
        lineSum_ += p.Price;
    }
    for (size_t i = 0; i < ListEnd(wo.Labor); ++i) {
        const WoLaborLine& l = wo.Labor[i];
        if (IsFreeKey(l.Text[0])) continue;
        // Hours are kept in hundredths, so Money formats them too: 150 becomes "1.50". Only the
        // first text line of a labor entry is listed.
        List1.AddItem(ItemLine(basic::Trim(l.Text[0]), Money(l.Hours), l.Amount));
        lineSum_ += l.Amount;
    }
    for (const std::vector<WoExtraLine>* list : {&wo.Sublets, &wo.Waste}) {
        for (size_t i = 0; i < ListEnd(*list); ++i) {
            const WoExtraLine& x = (*list)[i];
            if (IsFreeKey(x.Vendor)) continue;
            List1.AddItem(ItemLine(x.Description, "", x.Price));
            lineSum_ += x.Price;
        }
    }
    // This is the total stored in the order, not the sum of its lines; where the two differ,
    // ShowMaintTotals adds a second cost line.
    totalRepairCost_ += wo.Totals.WorkorderTotal;
    List1.AddItem("");
}

void frmVehMaint::ShowMaintTotals() {
    List1.AddItem(TotalsLine("Total Repair Cost", Money(totalRepairCost_)));
    if (lineSum_ != totalRepairCost_) List1.AddItem(TotalsLine("Cost before discount", Money(lineSum_)));
    if (Combo2.ListCount() == 2 || Combo2.ListIndex() > 0) {
        // Widened before subtracting so the difference cannot overflow. Without any order, -1
        // minus -1 gives 0.
        int64_t miles = int64_t{highMileage_} - lowMileage_;
        List1.AddItem(TotalsLine("Total Mileage Recorded", std::to_string(miles)));
        // Raised to 1 only after the true mileage was listed, to avoid a division by zero. A
        // single order of 170.00 thus shows 0 miles and 170.0000 per mile; 350.00 over 2500 miles
        // gives 0.1400.
        if (miles < 1) miles = 1;
        const double perMile = static_cast<double>(totalRepairCost_) / static_cast<double>(miles) / 100.0;
        List1.AddItem(TotalsLine("Average Repair Cost Per Mile", basic::Format(perMile, "0.0000")));
    }
}

void frmVehMaint::PrintMaintHeader(bool newPage) {
    print::Printer& p = print::CurrentPrinter();
    PrintTitleLines(newPage, "Vehicle Maintenance Summary", pageNumber_);
    std::string matching = "Matching: " + (start_.Empty() ? std::string("All") : start_.Formatted());
    if (!stop_.Empty()) matching += " through " + stop_.Formatted();
    common::PrintText(matching, false);
    const std::string who = Check1.Value() == ui::vbChecked ? "VIN: " + selectedVin_ : "Customer: " + Combo1.Text();
    common::PrintText(who, false);
    // When the customer has a single vehicle, the heading names it instead of "all"; the selection
    // must change before its text is printed below.
    if (Combo2.ListCount() == 2 && Combo2.ListIndex() != 1) Combo2.SetListIndex(1);
    common::PrintText("Vehicle : " + Combo2.Text(), false);
    p.CurrentX = 0;
}

void frmVehMaint::cmdPrint_Click() {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    common::SelectReportPrinter();
    common::SetPrintFont();
    print::Printer& p = print::CurrentPrinter();
    pageNumber_ = 0;
    PrintMaintHeader(false);
    common::PrintText(" ", false);
    PrintPages(List1.ListCount(), [&](int i) {
        const std::string line = List1.List(i);
        // The style follows from the start of the line. It is reset after each line so that bold
        // does not carry over into the next line or a page heading.
        p.FontBold = line.starts_with("Workorder: ") || line.starts_with("Total ") || line.starts_with("Average ");
        p.Print(line);
        p.FontBold = false;
    }, [this] { PrintMaintHeader(true); });
    p.JobTitle = "Vehicle Maintenance Summary";
    p.EndDoc();
    common::ResetReportPrinter();
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmVehMaint::List1_DblClick() {
    int at = List1.ListIndex();
    if (at < 0) return;
    while (at >= 0 && !List1.List(at).starts_with("Workorder")) --at;
    if (at < 0) return;
    // Mid counts from 1: "Workorder: 005002" yields "005002" and so 5002. The search went upward,
    // so an item line leads to its own order and a totals line to the last one.
    const int32_t number = basic::CLng(basic::Val(basic::Mid(List1.List(at), 12, 6)));
    if (number == 0) return;
    ViewWorkOrder([number] {
        // The second lookup is tried only when the first does not find the order.
        return GetOldWoRec(number, "GetOldWoRec()", false) || GetNewWoRec(number, "GetNewWoRec()", true);
    }, Caption);
}

void frmVehMaint::cmdSearch_Click() {
    frmCustSearch search;
    search.Show(ui::vbModal);
    if (search.Selected) {
        // The modal search leaves its choice in the shared current customer. Selecting the
        // matching entry raises Combo1.Click, which reloads the vehicles.
        const std::string key = CurrCust.Tag.NameKey.Str();
        for (int i = 0; i < Combo1.ListCount(); ++i) {
            if (Combo1.List(i) != key) continue;
            Combo1.SetListIndex(i);
            break;
        }
    }
    search.Unload();
}

} // namespace customers
