// purchasing/frmPaidPO.cpp -- the paid purchase-order report.
#include "purchasing/frmPaidPO.h"

#include <cmath>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/print/Printer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "common/SystemRecords.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "common/ProgramSettings.h"
#include "stores/WorkOrders.h"
#include "stores/PoArchive.h"
#include "stores/Vendors.h"
#include "purchasing/PoReports.h"

namespace purchasing {

using common::TrimNull;
using PurchaseOrders::ArchPoTagRec;

namespace {

// Builds the paid-orders report as text lines in List1 from the archive's tag records.
// cmdView_Click checks the date range, has ReadPaidTags fill PaidTags when PaidTagCount_ is -1,
// then sends one vendor or the whole vendor list through DoOneVendor, which adds to the vendor
// sums and to GrandSums_. Body lines are announced through NextReportLine, which puts in a page
// heading when one is due. The long loops call ServeEvents so that a click on Cancel can set
// CancelRequested, which they test straight afterwards. Printing and the double-click view work on
// the finished lines.
constexpr const char* PaidPOFormName = "frmPaidPO";
constexpr int PaidPOMinWidth = 10200, PaidPOMinHeight = 4650;

// The date takes characters 1 to 10 and a blank follows, so the PO number starts at character 12,
// the position List1_DblClick reads it from. PaidSeparator repeats the same widths and has to
// change along with them.
std::string Line10(const std::string& c1, const std::string& c2, const std::string& c3, const std::string& c4,
                   const std::string& c5, const std::array<std::string, 5>& a) {
    return LSet(c1, 10) + " " + LSet(c2, 6) + " " + LSet(c3, 10) + " " + LSet(c4, 25) + " " + LSet(c5, 10) + " " +
           RSet(a[0], 10) + " " + RSet(a[1], 10) + " " + RSet(a[2], 7) + " " + RSet(a[3], 7) + " " + RSet(a[4], 10);
}

std::array<std::string, 5> PaidAmounts(const std::array<int64_t, 5>& s) {
    return {Cents(s[0]), Cents(s[1]), Cents(s[2]), Cents(s[3]), Cents(s[4])};
}

// The order parts, sublet, tax, shipping, total is shared by the column headings, PaidAmounts and
// both sets of sums. The values are 64-bit cents, as a sum over many orders may pass the 32-bit
// limit of 21474836.47.
std::array<int64_t, 5> Figures(const ArchPoTagRec& t) {
    const PurchaseOrders::PoTotalsRec& f = t.Totals;
    return {f.Cost[PurchaseOrders::PoParts], f.Cost[PurchaseOrders::PoSublet], f.POInputTax, f.POShipping,
            f.POInputTotal};
}

// A code outside the name table is shown rather than dropped: -1 gives "Unk -1" padded to eight
// characters.
std::string MethodName(int code) {
    if (code >= 0 && code < static_cast<int>(WorkOrders::PayMethodNames.size()))
        return WorkOrders::PayMethodNames[static_cast<size_t>(code)];
    return LSet("Unk " + std::to_string(code), 8);
}

const std::string PaidSeparator = std::string(10, '=') + " " + std::string(6, '=') + " " + std::string(10, '=') + " " +
                              std::string(25, '=') + " " + std::string(10, '=') + " " +
                              "========== ========== ======= ======= ==========";

int SettingNumber(const char* key, int fallback) {
    const std::string v = basic::Trim(common::GetProgramSetting(key, std::to_string(fallback)));
    return basic::IsNumeric(v) ? static_cast<int>(basic::Val(v)) : fallback;
}

} // namespace

frmPaidPO::frmPaidPO() : ui::Form(PaidPOFormName) {
    Caption = "Paid Purchase Orders";
    UseOkCancelKeys(&cmdView, &cmdCancel);
    UseMinimumSize(PaidPOMinWidth, PaidPOMinHeight);
    UseGlobalKeys();
    Font.Name = "Courier New";
    Font.Size = 8.25;
    List1.Font.Name = "Courier New";
    List1.Font.Size = 8.25;

    lblDateStart.Caption = "Start Date";
    lblDateStop.Caption = "End Date";
    lblVendList.Caption = "Vendor";
    lblCombo1.Caption = "Pay Method";
    for (ui::Label* l : {&lblDateStart, &lblDateStop, &lblVendList, &lblCombo1}) {
        l->Font.Name = "MS Sans Serif";
        l->Font.Size = 8.25;
        l->Alignment = ui::vbRightJustify;
    }
    lblDateStart.Move(0, 150, 900, 255);
    lblDateStop.Move(0, 510, 900, 255);
    lblVendList.Move(2220, 150, 960, 255);
    lblCombo1.Move(2220, 510, 960, 255);
    for (ui::TextBox* b : {&DateStart, &DateStop}) {
        b->Font.Name = "Courier New";
        b->Font.Size = 9;
    }
    DateStart.ToolTipText = "Leave blank for all POs through End Date.";
    DateStop.ToolTipText = "Required. (* = Today)";
    DateStart.Move(960, 120, 1215, 315);
    DateStop.Move(960, 480, 1215, 315);
    VendList.Style = 2;
    // The leading blank of " All" sorts it ahead of names that start with a letter or digit, which
    // keeps it at index 0, where the other methods expect it.
    VendList.Sorted = true;
    VendList.Move(3240, 120, 3735, 315);
    Combo1.Style = 2;
    Combo1.Move(3240, 480, 1935, 315);
    Check1.Caption = "Summary Only";
    Check1.Font.Name = "MS Sans Serif";
    Check1.Move(5400, 480, 1575, 255);
    cmdView.UseRole(ReportViewRole, [this] { cmdView_Click(); });
    // The shortcut key still reaches cmdPrint_Click while the button is disabled, hence the
    // Enabled test there.
    cmdPrint.UseRole(ReportPrintRole.WithKeyWhileDisabled(), [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Cancel <Esc>"), [this] { cmdCancel_Click(); });
    cmdCancel.CausesValidation = false;
    for (ui::CommandButton* b : {&cmdView, &cmdPrint, &cmdCancel}) b->Font.Name = "MS Sans Serif";
    cmdView.Move(7200, 120, 855, 375);
    cmdPrint.Move(8160, 120, 855, 375);
    cmdCancel.Move(9120, 120, 855, 375);
    ProgressBar1.Move(7200, 600, 2775, 255);
    List1.Move(120, 960, 9825, 3210);
    SetScaleWidth(PaidPOMinWidth - 120);
    SetScaleHeight(PaidPOMinHeight - 510);

    // Marks the kept tags as stale, because they were filtered by the old dates; the next View
    // reads the archive again.
    Range.Wire(VendList, [this] { PaidTagCount_ = -1; });
    VendList.UseEnterMovesOn(&cmdView);
    cmdPrint.MouseUp = [this](int button, int, float x, float y) {
        if (button == ui::vbRightButton) common::PopupMainMenu(*this, cmdPrint.Left + x, cmdPrint.Top + y);
    };
    List1.DblClick = [this] { List1_DblClick(); };
}

void frmPaidPO::Form_Load() {
    Move(Left(), Top(), std::max(PaidPOMinWidth, SettingNumber("frmPaidPOWidth", PaidPOMinWidth)),
         std::max(PaidPOMinHeight, SettingNumber("frmPaidPOHeight", PaidPOMinHeight)));
    cmdPrint.Enabled = false;
    LoadVendList();
    Combo1.Clear();
    Combo1.AddItem(" All");
    Combo1.SetItemData(0, -1);
    // Row 0 carries -1 for all methods and each later row carries its code, one less than its
    // index: row 3 holds code 2.
    for (int code = 0; code < static_cast<int>(WorkOrders::PayMethodNames.size()); ++code) {
        Combo1.AddItem(WorkOrders::PayMethodNames[static_cast<size_t>(code)]);
        Combo1.SetItemData(Combo1.NewIndex(), code);
    }
    // The setting holds a row index, not a method code. An index outside the list falls back to
    // row 0, All.
    const int stored = SettingNumber("frmPaidPOMethod", 0);
    Combo1.SetListIndex(stored >= 0 && stored < Combo1.ListCount() ? stored : 0);
    PageNo = 0;
    NewPagePending = false;
    ProgressBar1.Visible = false;
}

void frmPaidPO::Form_Unload(bool& Cancel) {
    (void)Cancel;
    // The width and height of a maximized or minimized window would be wrong as the normal size
    // next time. The method choice is skipped along with them.
    if (WindowState() != ui::vbNormal) return;
    common::SaveProgramSetting("frmPaidPOWidth", std::to_string(Width()));
    common::SaveProgramSetting("frmPaidPOHeight", std::to_string(Height()));
    common::SaveProgramSetting("frmPaidPOMethod", std::to_string(Combo1.ListIndex()));
}

void frmPaidPO::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    List1.Width = std::max(0, Width() - 375);
    List1.Height = std::max(0, Height() - 1440);
}

void frmPaidPO::LoadVendList() {
    PaidTagCount_ = -1;
    Vendors::LoadVendors();
    VendList.Clear();
    VendList.AddItem(" All");
    for (const Vendors::VendorRec& v : Vendors::VendorCache) {
        const std::string name = TrimNull(v.VendorName);
        if (!name.empty()) VendList.AddItem(name);
    }
    VendList.SetListIndex(0);
}

void frmPaidPO::ServeEvents() {
    ui::DoEvents();
    if (OnServeEvents) OnServeEvents();
}

void frmPaidPO::ReadPaidTags() {
    std::string bytes;
    // Read at once and shared, so no other workstation is kept from archiving meanwhile.
    ReadDataFileSnapshot(PurchaseOrders::PoArchiveTagFileName, bytes, PaidPOFormName);
    const size_t len = PurchaseOrders::ArchPoTagRecLen;
    // n serves the progress bar alone and is rounded to the nearest record. The loop below decodes
    // whole records and ignores a shorter tail: with two and a half records n is 3, the bar's
    // maximum is 4 and two tags are decoded.
    const int64_t n = static_cast<int64_t>(std::llround(static_cast<double>(bytes.size()) / len));
    ProgressBar1.SetMin(0);
    ProgressBar1.SetMax(static_cast<double>(n + 1));
    ProgressBar1.SetValue(0);
    ProgressBar1.Visible = true;
    PaidTags.clear();
    PaidTagCount_ = 0;
    int64_t count = 0;
    for (size_t off = 0; off + len <= bytes.size(); off += len) {
        const ArchPoTagRec t = PurchaseOrders::DecodeArchPoTag(std::string_view(bytes).substr(off, len));
        ++count;
        ProgressBar1.SetValue(static_cast<double>(std::min(count, n + 1)));
        const int32_t paid = t.Totals.Date[PurchaseOrders::PoDatePaid];
        if (t.PONumber != 0 && paid >= StartDay && paid <= StopDay) {
            PaidTags.push_back(t);
            ++PaidTagCount_;
        }
        if (count % 100 == 0) {
            ServeEvents();
            // Leaving at once matters: cmdCancel_Click has just set PaidTagCount_ to -1, and
            // counting on from there would make a partial reading look complete.
            if (CancelRequested) break;
        }
    }
    ProgressBar1.Visible = false;
}

void frmPaidPO::NewReportPage() {
    AddReportPageTop(List1, PageNo, SummaryOnly ? "Paid Purchase Orders Summary" : "Paid Purchase Orders Report", true,
                     DateStart.Text(), DateStop.Text(), basic::Trim(VendList.List(VendList.ListIndex())));
    List1.AddItem("Pay Method: " + basic::Trim(Combo1.List(Combo1.ListIndex())));
    List1.AddItem(" ");
    List1.AddItem(Line10("Paid", "", "Closed", "", "Invoice", {"Parts", "Sublet", "", "", "P.O."}));
    List1.AddItem(Line10("Date", "P.O. #", "Date", "Vendor", "Number", {"Cost", "Cost", "Tax", "Ship", "Total"}));
    List1.AddItem(PaidSeparator);
    LineCount = 7;
    NewPagePending = false;
}

// Has to be called before a body line is added, so that a heading that is due lands above that
// line instead of below it.
void frmPaidPO::NextReportLine() {
    if (CountReportLine(LineCount, NewPagePending)) NewReportPage();
}

void frmPaidPO::DoOneVendor(const std::string& vendor) {
    const int picked = Combo1.ListIndex();
    const int32_t method = picked >= 0 ? Combo1.ItemData(picked) : -1;
    std::array<int64_t, 5> sums{};
    bool any = false;
    for (const ArchPoTagRec& t : PaidTags) {
        const int32_t paid = t.Totals.Date[PurchaseOrders::PoDatePaid];
        if (TrimNull(t.Vendor) != vendor || paid < StartDay || paid > StopDay) continue;
        if (method != -1 && method != t.Totals.PaymentMethod) continue;
        any = true;
        const std::array<int64_t, 5> f = Figures(t);
        // The sums are taken before the summary test, so a summary shows the same totals as the
        // full report.
        for (size_t j = 0; j < 5; ++j) {
            sums[j] += f[j];
            GrandSums_[j] += f[j];
        }
        if (SummaryOnly) continue;
        const int32_t closed = t.Totals.Date[PurchaseOrders::PoDateClosed];
        NextReportLine();
        List1.AddItem(Line10(DayDate(paid), common::SixDigits(t.PONumber),
                             closed > 0 ? DayDate(closed) : "", TrimNull(t.Vendor), TrimNull(t.VendorInvoiceNumber),
                             PaidAmounts(f)) +
                      " " + MethodName(t.Totals.PaymentMethod));
    }
    // A vendor with no matching order leaves no line at all.
    if (!any) return;
    if (!SummaryOnly) {
        NextReportLine();
        List1.AddItem(PaidSeparator);
    }
    NextReportLine();
    List1.AddItem(Line10("", "", "", vendor, "  Totals  ", PaidAmounts(sums)));
    if (!SummaryOnly) {
        NextReportLine();
        List1.AddItem("");
    }
}

void frmPaidPO::DoAllVendors() {
    ProgressBar1.SetMin(0);
    ProgressBar1.SetMax(VendList.ListCount() + 1);
    ProgressBar1.SetValue(0);
    ProgressBar1.Visible = true;
    // Starts at 1 to skip the All row. A cancel takes effect between vendors, so a vendor already
    // begun is finished with its totals.
    for (int i = 1; i < VendList.ListCount(); ++i) {
        DoOneVendor(basic::Trim(VendList.List(i)));
        ProgressBar1.SetValue(i);
        ServeEvents();
        if (CancelRequested) break;
    }
    ProgressBar1.Visible = false;
}

void frmPaidPO::cmdView_Click() {
    if (!Range.Check()) return;
    StartDay = Range.StartDay();
    StopDay = Range.StopDay();
    // The caption doubles as state: cmdCancel_Click stops a run while it reads "Cancel" and
    // otherwise hides the window. It has to be set before the first ServeEvents and put back when
    // the run ends.
    cmdCancel.Caption = "Cancel";
    CancelRequested = false;
    MousePointer = ui::vbArrowHourglass;
    SummaryOnly = Check1.Value() == ui::vbChecked;
    if (PaidTagCount_ == -1) ReadPaidTags();
    // A cancel during the reading leaves the previous report in the list, since clearing it comes
    // after this test.
    if (!CancelRequested) {
        GrandSums_ = {};
        List1.Clear();
        PageNo = 0;
        NewReportPage();
        if (VendList.ListIndex() <= 0) DoAllVendors();
        else DoOneVendor(VendList.List(VendList.ListIndex()));
    }
    // Grand totals would be incomplete after a cancel, so they are left out.
    if (!CancelRequested) {
        NextReportLine();
        List1.AddItem(PaidSeparator);
        NextReportLine();
        List1.AddItem(Line10("", "", "", "Grand Totals", "", PaidAmounts(GrandSums_)));
    }
    cmdCancel.Caption = "Close";
    cmdPrint.Enabled = true;
    common::ShowListLinesWhole(List1, *this);
    MousePointer = ui::vbDefault;
}

void frmPaidPO::cmdCancel_Click() {
    if (cmdCancel.Caption == "Cancel") {
        CancelRequested = true;
        // Set even when the reading is finished and vendors are being listed, so the next View
        // reads the archive afresh.
        PaidTagCount_ = -1;
        return;
    }
    Hide();
}

void frmPaidPO::cmdPrint_Click() {
    if (!cmdPrint.Enabled) return;
    MousePointer = ui::vbHourglass;
    PrintReportList(
        List1, [](const std::string& line) { return line == "-"; },
        [](const std::string& line) {
            // Ties the font change to the "Pay Method: " line that NewReportPage writes, so its
            // wording and this test go together.
            if (line.compare(0, 10, "Pay Method") == 0) print::CurrentPrinter().FontSize = 8;
        },
        "Paid Purchase Orders", 9);   // its page heading's lines
    MousePointer = ui::vbDefault;
}

void frmPaidPO::List1_DblClick() {
    int32_t number = 0;
    const int at = List1.ListIndex();
    // The index test comes first, so no row is asked for when none is selected. Separators and
    // totals lines have no number at character 12 and end in the beep.
    if (at < 0 || !LinePoNumber(List1.List(at), 12, number)) {
        ui::Beep();
        return;
    }
    MousePointer = ui::vbHourglass;
    // These orders come from the archive; frmPayables, whose orders come from the OpenPoFileName
    // index, passes true here.
    ViewPoReadOnly(number, false);
    MousePointer = ui::vbDefault;
}

} // namespace purchasing
