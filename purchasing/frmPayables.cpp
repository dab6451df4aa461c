// purchasing/frmPayables.cpp -- the payables report.
#include "purchasing/frmPayables.h"

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "platform/basic/Bytes.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "stores/PurchaseOrders.h"
#include "platform/print/Printer.h"
#include "purchasing/PoReports.h"

namespace purchasing {

using common::TrimNull;
using PurchaseOrders::PoTagRec;

namespace {

// Lists the closed and on-account orders of the open-order index as text lines in List1, by
// vendor, with vendor and grand totals. Form_Load reads the index once into PayablePOs_ and takes
// the vendor list from it; later views filter that copy, so orders saved meanwhile show up after
// the next load. cmdView_Click checks the dates, resets the page number and GrandSums_, and runs
// DoOneVendor for one vendor or for each in turn. The hidden, sorted List2 puts a vendor's orders
// in sequence before they are written.
constexpr const char* FormName = "frmPayables";
constexpr int MinWidth = 9030, MinHeight = 4740;

// Date, blank, PO number: the number starts at character 12, where List1_DblClick looks for it.
// With five amounts of nine characters, each after a blank, a line is 109 characters long;
// Separator follows the same widths.
std::string Line9(const std::string& c1, const std::string& c2, const std::string& c3, const std::string& c4,
                  const std::array<std::string, 5>& amounts) {
    std::string line = LSet(c1, 10) + " " + LSet(c2, 6) + " " + LSet(c3, 30) + " " + LSet(c4, 10);
    for (const std::string& a : amounts) line += " " + RSet(a, 9);
    return line;
}

std::array<std::string, 5> Amounts(const std::array<int64_t, 5>& sums) {
    return {Cents(sums[0]), Cents(sums[1]), Cents(sums[2]), Cents(sums[3]), Cents(sums[4])};
}

// DoOneVendor relies on these positions: 0 is parts, 1 sublet, 4 the order total. They also follow
// the column headings in NewReportPage.
std::array<int64_t, 5> Figures(const PoTagRec& t) {
    const PurchaseOrders::PoTotalsRec& f = t.Totals;
    return {f.Cost[PurchaseOrders::PoParts], f.Cost[PurchaseOrders::PoSublet], f.POInputTax, f.POShipping,
            f.POInputTotal};
}

const std::string Separator = std::string(10, '=') + " " + std::string(6, '=') + " " + std::string(30, '=') + " " +
                              std::string(10, '=') + " ========= ========= ========= ========= =========";

} // namespace

frmPayables::frmPayables() : ui::Form(FormName) {
    Caption = "Payables Outstanding";
    UseOkCancelKeys(&cmdView, &cmdCancel);
    UseMinimumSize(MinWidth, MinHeight);
    Use(ui::SavedState | ui::GlobalKeys);
    Font.Name = "Courier New";
    Font.Size = 8.25;
    List1.Font.Name = "Courier New";
    List1.Font.Size = 8.25;

    lblDateStart.Caption = "Start Date";
    lblDateStop.Caption = "End Date";
    lblVendList.Caption = "Vendor";
    for (ui::Label* l : {&lblDateStart, &lblDateStop, &lblVendList}) {
        l->Font.Name = "MS Sans Serif";
        l->Font.Size = 8.25;
        l->Alignment = ui::vbRightJustify;
    }
    lblDateStart.Move(120, 270, 900, 255);
    lblDateStop.Move(2520, 270, 900, 255);
    lblVendList.Move(120, 630, 900, 255);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&DateStart, &DateStop, &VendList}) {
        c->Font.Name = "Courier New";
        c->Font.Size = 9;
    }
    DateStart.ToolTipText = "Leave blank for all POs through End Date.";
    DateStop.ToolTipText = "Required. (* = Today)";
    DateStart.Move(1080, 240, 1335, 315);
    DateStop.Move(3480, 240, 1335, 315);
    VendList.Style = 2;
    VendList.Sorted = true;
    VendList.Move(1080, 600, 3735, 315);
    cmdView.UseRole(ReportViewRole, [this] { cmdView_Click(); });
    cmdPrint.UseRole(ReportPrintRole.WithKeyWhileDisabled(), [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });
    cmdCancel.CausesValidation = false;
    for (ui::CommandButton* b : {&cmdView, &cmdPrint, &cmdCancel}) {
        b->Font.Name = "MS Sans Serif";
        b->Font.Size = 8.25;
    }
    cmdView.Move(6000, 120, 855, 375);
    cmdPrint.Move(6960, 120, 855, 375);
    cmdCancel.Move(7920, 120, 855, 375);
    lblTotals.Font.Name = "MS Sans Serif";
    lblTotals.Font.Size = 8.25;
    lblTotals.Move(6000, 720, 2775, 255);
    List1.ToolTipText = "Double-click PO to view.";
    List1.Move(120, 1080, 8655, 3090);
    // A work list that is not shown; it is there for its sorting, which DoOneVendor uses.
    List2.Sorted = true;
    List2.Visible = false;
    SetScaleWidth(MinWidth - 120);
    SetScaleHeight(MinHeight - 510);

    // No callback is passed for a date change, unlike in frmPaidPO, because PayablePOs_ is not
    // filtered by date.
    Range.Wire(VendList);
    VendList.UseEnterMovesOn(&cmdView);
    cmdPrint.MouseUp = [this](int button, int, float x, float y) {
        if (button == ui::vbRightButton) common::PopupMainMenu(*this, cmdPrint.Left + x, cmdPrint.Top + y);
    };
    List1.DblClick = [this] { List1_DblClick(); };
}

void frmPayables::Form_Load() {
    // Makes Form_Resize return at once while the window is moved and the lists are filled.
    Loading = true;
    // The size in force on loading may be below the minimum; both dimensions are then reset, even
    // if one of them was large enough.
    if (Width() < MinWidth || Height() < MinHeight) Move(Left(), Top(), MinWidth, MinHeight);
    cmdPrint.Enabled = false;
    cmdCancel.Caption = "Cancel";
    List1.Clear();
    // Has to come before the vendor list, which is built from PayablePOs_.
    LoadPayablePOs();
    VendList.Clear();
    VendList.AddItem(" All");
    for (const PoTagRec& t : PayablePOs_) {
        const std::string name = TrimNull(t.Vendor);
        bool listed = false;
        // A name enters the list once: the search stops as soon as it is found. The comparison is
        // exact, so spellings that differ in case count as separate vendors.
        for (int i = 0; i < VendList.ListCount() && !listed; ++i) listed = VendList.List(i) == name;
        if (!listed) VendList.AddItem(name);
    }
    VendList.SetListIndex(0);
    // The All row is not a vendor, hence the 1 taken off: three orders from two vendors make three
    // rows and read "3 Closed POs for 2 Vendors". Orders on account are in the count too.
    lblTotals.Caption = std::to_string(PayablePOs_.size()) + " Closed POs for " +
                        std::to_string(VendList.ListCount() - 1) + " Vendors";
    PageNo = 0;
    NewPagePending = false;
    Loading = false;
}

void frmPayables::LoadPayablePOs() {
    PayablePOs_.clear();
    std::string bytes;
    // One quick read of the whole index, shared: no workstation is kept from saving while
    // the report is looked at.
    ReadDataFileSnapshot(PurchaseOrders::OpenPoFileName, bytes, FormName);
    for (size_t off = 0; off + PurchaseOrders::PoTagRecLen <= bytes.size(); off += PurchaseOrders::PoTagRecLen) {
        const PoTagRec t = PurchaseOrders::DecodePoTag(std::string_view(bytes).substr(off, PurchaseOrders::PoTagRecLen));
        // Orders on account are kept beside the closed ones, and records numbered 0 are passed
        // over.
        if (t.PONumber != 0 && (t.Status == PurchaseOrders::PoClosed || t.Status == PurchaseOrders::PoOnAcct))
            PayablePOs_.push_back(t);
    }
}

void frmPayables::Form_Resize() {
    if (Loading || WindowState() != ui::vbNormal) return;
    List1.Width = std::max(0, Width() - 375);
    List1.Height = std::max(0, Height() - 1530);
}

void frmPayables::cmdCancel_Click() { Hide(); }

void frmPayables::NewReportPage() {
    AddReportPageTop(List1, PageNo, "Payables Outstanding", false, DateStart.Text(), DateStop.Text(),
                     basic::Trim(VendList.List(VendList.ListIndex())));
    List1.AddItem(VendList.ListIndex() == 0 ? "Report sorted by Vendor, Invoice Number"
                                            : "Report sorted by Invoice Number");
    List1.AddItem(" ");
    List1.AddItem(Line9("", "", "", "Invoice", {"Parts", "Sublet", "", "", "P.O."}));
    List1.AddItem(Line9("Date", "P.O. #", "Vendor", "Number", {"Cost", "Cost", "Tax", "Shipping", "Total"}));
    List1.AddItem(Separator);
    LineCount = 8;
    NewPagePending = false;
}

// To be called before a line below the heading is added, as a new page heading has to precede the
// line that needs it.
void frmPayables::NextReportLine() {
    if (CountReportLine(LineCount, NewPagePending)) NewReportPage();
}

void frmPayables::DoOneVendor(const std::string& vendor) {
    List2.Clear();
    for (size_t i = 0; i < PayablePOs_.size(); ++i) {
        const PoTagRec& t = PayablePOs_[i];
        const int32_t closed = t.Totals.Date[PurchaseOrders::PoDateClosed];
        if (TrimNull(t.Vendor) != vendor || closed < StartDay || closed > StopDay) continue;
        // The invoice number leads the sort key, and the PO number settles ties between orders on
        // the same invoice.
        List2.AddItem(TrimNull(t.VendorInvoiceNumber) + common::SixDigits(t.PONumber));
        // Sorting moves rows about, so NewIndex finds the row just added, and the order's index in
        // PayablePOs_ travels with it as item data.
        List2.SetItemData(List2.NewIndex(), static_cast<int32_t>(i));
    }
    // A vendor with no order closed in the range gets neither a totals line nor a blank one.
    if (List2.ListCount() == 0) return;
    std::array<int64_t, 5> sums{};
    for (int k = 0; k < List2.ListCount(); ++k) {
        const PoTagRec& t = PayablePOs_[static_cast<size_t>(List2.ItemData(k))];
        const std::array<int64_t, 5> f = Figures(t);
        for (size_t j = 0; j < 5; ++j) {
            sums[j] += f[j];
            GrandSums_[j] += f[j];
        }
        std::string line = Line9(DayDate(t.Totals.Date[PurchaseOrders::PoDateClosed]),
                                 common::SixDigits(t.PONumber), TrimNull(t.Vendor),
                                 TrimNull(t.VendorInvoiceNumber), Amounts(f));
        // Marks an order whose total differs from parts plus sublet; tax and shipping are not in
        // the comparison. Parts 100.00, sublet 50.00 and total 162.00 compare 16200 with 15000, so
        // the line ends in ***.
        if (f[4] != f[0] + f[1]) line += " ***";
        NextReportLine();
        List1.AddItem(line);
    }
    NextReportLine();
    List1.AddItem(Separator);
    NextReportLine();
    List1.AddItem(Line9("", "", vendor, "  Totals  ", Amounts(sums)));
    NextReportLine();
    List1.AddItem("");
}

void frmPayables::DoAllVendors() {
    for (int i = 1; i < VendList.ListCount(); ++i) DoOneVendor(basic::Trim(VendList.List(i)));
}

void frmPayables::cmdView_Click() {
    if (!Range.Check()) return;
    MousePointer = ui::vbHourglass;
    StartDay = Range.StartDay();
    StopDay = Range.StopDay();
    // DoOneVendor adds to GrandSums_, so without this a second View would include the first one's
    // totals.
    GrandSums_ = {};
    List1.Clear();
    PageNo = 0;
    NewReportPage();
    if (VendList.ListIndex() <= 0) DoAllVendors();
    else DoOneVendor(VendList.List(VendList.ListIndex()));
    NextReportLine();
    List1.AddItem(Separator);
    NextReportLine();
    List1.AddItem(Line9("", "", "Grand Totals", "", Amounts(GrandSums_)));
    // The caption is text alone here: cmdCancel_Click hides the window whichever word it shows.
    cmdCancel.Caption = "Close";
    cmdPrint.Enabled = true;
    common::ShowListLinesWhole(List1, *this);
    MousePointer = ui::vbDefault;
}

void frmPayables::cmdPrint_Click() {
    if (!cmdPrint.Enabled) return;   // nothing has been viewed yet
    MousePointer = ui::vbHourglass;
    PrintReportList(
        List1, [](const std::string& line) { return line == "-"; },
        [](const std::string& line) {
            if (line.compare(0, 10, "Date Range") == 0) print::CurrentPrinter().FontSize = 8;
        },
        "Payables Outstanding", 8);   // its page heading's lines
    MousePointer = ui::vbDefault;
}

void frmPayables::List1_DblClick() {
    MousePointer = ui::vbHourglass;
    int32_t number = 0;
    const int at = List1.ListIndex();
    // Beeps without a selected row, or on a line with no PO number at character 12, such as a
    // totals line. This way out has to restore the pointer too.
    if (at < 0 || !LinePoNumber(List1.List(at), 12, number)) {
        ui::Beep();
        MousePointer = ui::vbDefault;
        return;
    }
    ViewPoReadOnly(number, true);
    MousePointer = ui::vbDefault;
}

} // namespace purchasing
