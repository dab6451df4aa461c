// purchasing/frmMarkPOsPaid.cpp -- marking purchase orders paid in bulk.
#include "purchasing/frmMarkPOsPaid.h"

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "stores/PoArchive.h"
#include "stores/PoFile.h"
#include "stores/PurchaseOrders.h"
#include "stores/Vendors.h"
#include "purchasing/PoReports.h"

namespace purchasing {

using common::TrimNull;
using PurchaseOrders::CurrPo;
using PurchaseOrders::CurrPoTag;

namespace {

// Marks closed purchase orders as paid by check over a range of closing dates, or previews the
// same run without changing an order. Run checks the dates and writes a heading, RunVendors
// selects one vendor at a time in the combo box, and DoOneVendor scans the open-order index for
// that vendor. In a marking run each match goes through MarkOnePaid, which reads the order,
// changes it, saves it and archives it. The report is built up in List1, and StartNewList decides
// whether the next run replaces it or adds a page.
constexpr const char* MarkPOsPaidFormName = "frmMarkPOsPaid";
constexpr int MarkPOsPaidMinWidth = 9030, MarkPOsPaidMinHeight = 5340;
constexpr int16_t PayByCheck = 3;
const char* const Notice[] = {"This utility marks POs PAID by CHECK on today's date.",
                              "It is recommended that you run Payables FIRST to see what will be marked!",
                              "Leave Start Date blank to mark all POs through the End Date."};
constexpr size_t Widths[] = {11, 7, 12, 8, 32, 8};

// The first five columns are padded to 11, 7, 12, 8 and 32 characters, 70 in all, so the sixth
// starts at position 71. An 8-character total there ends at 78, the same width as the title line
// with its page number.
std::string Line6(const std::string (&f)[6]) {
    std::string line;
    for (size_t i = 0; i < 5; ++i) line += LSet(f[i], Widths[i]);
    return line + f[5];
}

std::string StatusWord(int16_t status) {
    switch (status) {
    case 0: return "OPEN";
    case 1: return "CLOSED";
    case 2: return "PAID";
    case 3: return "VOID";
    case 4: return "ON ACCT";
    // A status outside 0 to 4 is shown with its number, so 9 appears as "Unk: 9" and the row is
    // still listed.
    default: return "Unk: " + std::to_string(status);
    }
}

} // namespace

frmMarkPOsPaid::frmMarkPOsPaid() : ui::Form(MarkPOsPaidFormName) {
    Caption = "Mark POs Paid";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(MarkPOsPaidMinWidth, MarkPOsPaidMinHeight);
    Use(ui::SavedState | ui::GlobalKeys);
    Font.Name = "Courier New";
    Font.Size = 8.25;
    List1.Font.Name = "Courier New";
    List1.Font.Size = 8.25;

    lblDateStart.Caption = "Start Date";
    lblDateStop.Caption = "End Date";
    lblVendList.Caption = "Vendor";
    lblComment.Caption = "Comment";
    for (ui::Label* l : {&lblDateStart, &lblDateStop, &lblVendList, &lblComment}) {
        l->Font.Name = "MS Sans Serif";
        l->Font.Size = 8.25;
        l->Alignment = ui::vbRightJustify;
    }
    lblDateStart.Move(120, 270, 900, 255);
    lblDateStop.Move(2520, 270, 900, 255);
    lblVendList.Move(120, 630, 900, 255);
    lblComment.Move(120, 1110, 900, 255);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&DateStart, &DateStop, &VendList, &Comment}) {
        c->Font.Name = "Courier New";
        c->Font.Size = 9;
    }
    Comment.MaxLength = 31;
    DateStart.Move(1080, 240, 1335, 315);
    DateStop.Move(3480, 240, 1335, 315);
    VendList.Style = 2;
    // Sorting puts " All" first because of its leading blank, and RunVendors depends on finding it
    // at row 0.
    VendList.Sorted = true;
    VendList.Move(1080, 600, 3735, 315);
    Comment.Move(1080, 1080, 3735, 315);
    cmdOK.UseRole({.Caption = "Mark", .ToolTipText = "Mark Paid <F10>"}, [this] { cmdOK_Click(); });
    cmdPreview.UseRole({.Caption = "Preview", .ToolTipText = "Preview <F8>"}, [this] { cmdPreview_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });
    // Lets the operator leave the form while a date box still holds something that is not a date.
    cmdCancel.CausesValidation = false;
    // F5 prints what the list holds, the notice included, also while Print is disabled.
    cmdPrint.UseRole(common::PrintReportRole.Plain().WithKeyWhileDisabled(), [this] { cmdPrint_Click(); });
    for (ui::CommandButton* b : {&cmdOK, &cmdPreview, &cmdCancel, &cmdPrint}) b->Font.Name = "MS Sans Serif";
    cmdOK.Move(6720, 120, 1095, 375);
    cmdPreview.Move(6720, 720, 1095, 375);
    cmdCancel.Move(7920, 120, 855, 375);
    cmdPrint.Move(7920, 720, 855, 375);
    pbVend.Move(120, 1560, 8655, 195);
    List1.Move(120, 1800, 8655, 3000);
    SetScaleWidth(MarkPOsPaidMinWidth - 120);
    SetScaleHeight(MarkPOsPaidMinHeight - 510);

    Range.Wire(VendList);
    VendList.UseEnterMovesOn(&Comment);
    Comment.UseEnterMovesOn(&DateStart);
    Comment.GotFocus = [this] { common::SelectAllText(Comment); };
    cmdPrint.MouseUp = [this](int button, int, float x, float y) {
        // The click position is relative to the button, so the button's own position is added to
        // get a place on the form.
        if (button == ui::vbRightButton) common::PopupMainMenu(*this, cmdPrint.Left + x, cmdPrint.Top + y);
    };
}

void frmMarkPOsPaid::Form_Load() {
    List1.Clear();
    for (const char* line : Notice) List1.AddItem(line);
    cmdPrint.Enabled = false;
    cmdCancel.Caption = "Cancel";
    // The notice is not part of a report; this flag makes the first run clear it away.
    StartNewList = true;
    if (Vendors::VendorCache.empty()) Vendors::LoadVendors();
    VendList.Clear();
    VendList.AddItem(" All");
    // The list is sorted, so a new row can land anywhere; NewIndex tells where it went. The value
    // -1 marks the row that stands for no single vendor.
    VendList.SetItemData(VendList.NewIndex(), -1);
    for (size_t i = 0; i < Vendors::VendorCache.size(); ++i) {
        const std::string name = TrimNull(Vendors::VendorCache[i].VendorName);
        // Cache entries without a name are left out, so a row's position says nothing about its
        // place in the cache.
        if (name.empty()) continue;
        VendList.AddItem(name);
        // Each row carries its index in VendorCache, which DoOneVendor uses to get back to the
        // vendor.
        VendList.SetItemData(VendList.NewIndex(), static_cast<int32_t>(i));
    }
    VendList.SetListIndex(0);
}

void frmMarkPOsPaid::Form_Resize() {
    if (WindowState() != ui::vbNormal) return;
    // The margins match the starting layout: at the minimum size, 9030 - 375 gives the width of
    // 8655 and 5340 - 2340 the height of 3000 set in the constructor. The lower bound of 0 keeps a
    // very small window from giving a negative size.
    List1.Width = std::max(0, Width() - 375);
    List1.Height = std::max(0, Height() - 2340);
    pbVend.Width = List1.Width;
}

void frmMarkPOsPaid::cmdCancel_Click() { Hide(); }
void frmMarkPOsPaid::cmdOK_Click() { Run(false); }
void frmMarkPOsPaid::cmdPreview_Click() { Run(true); }

// Both buttons come here and differ only in the flag, so a preview picks its orders by the same
// rules as a marking run. All checks come before the list is touched, and a refused run leaves the
// earlier report standing.
void frmMarkPOsPaid::Run(bool previewOnly) {
    if (basic::Trim(DateStop.Text()).empty()) {
        ui::MsgBox("The End Date is required.", ui::vbOKOnly, MarkPOsPaidFormName);
        return;
    }
    // A run started by its key while a date box still holds no date must not guess one.
    if (!Range.Check()) return;
    StartDay = Range.StartDay();
    StopDay = Range.StopDay();
    PreviewOnly = previewOnly;
    MousePointer = ui::vbHourglass;
    if (StartNewList) {
        List1.Clear();
        PageNo = 0;
    } else {
        // Reports not yet printed are kept, and this marker line separates them; cmdPrint_Click
        // looks for it to find the page breaks. PageNo goes on counting, so a second run is headed
        // Page 2.
        List1.AddItem("<page>");
    }
    AddReportHeading();
    RunVendors();
    cmdCancel.Caption = "Close";
    cmdPrint.Enabled = true;
    MousePointer = ui::vbDefault;
}

void frmMarkPOsPaid::AddReportHeading() {
    const bool noStart = basic::Trim(DateStart.Text()).empty();
    // With no start date a title reads "POs Marked PAID on ... for ALL through ..."; otherwise
    // both dates are shown with " -- " between them.
    const std::string range = noStart ? "ALL through " : DateStart.Text() + " -- ";
    const std::string title = std::string("POs ") + (PreviewOnly ? "To Be " : "") + "Marked PAID on " +
                              common::TodayText() + " for " + range + DateStop.Text();
    ++PageNo;
    List1.AddItem(LSet(title, 70) + RSet("Page " + std::to_string(PageNo), 8));
    const std::string comment = basic::Trim(Comment.Text());
    // The comment line is left out when the box is blank, so a heading has four or five lines.
    if (!comment.empty()) List1.AddItem("Comment: " + comment);
    List1.AddItem(" ");
    const std::string heads[6] = {"Close Date", " PO # ", "Vendor Inv#", "Status", "Vendor Name", "PO Total"};
    List1.AddItem(Line6(heads));
    AddDashLine();
}

void frmMarkPOsPaid::AddDashLine() {
    const std::string f[6] = {"----------", "------", "-----------", "-------", std::string(31, '-'), "--------"};
    List1.AddItem(Line6(f));
}

void frmMarkPOsPaid::AddDoubleLine() {
    const std::string f[6] = {"==========", "======", "===========", "=======", std::string(31, '='), "========"};
    List1.AddItem(Line6(f));
}

std::string frmMarkPOsPaid::TotalsLine(int64_t count, int64_t total) const {
    // Four empty columns push the count under the vendor names and the amount under PO Total, both
    // set to the right.
    const std::string f[6] = {"", "", "", "",
                              RSet(std::to_string(count) + " POs " + (PreviewOnly ? "to be " : "") + "marked paid ", 32),
                              RSet(Cents(total), 8)};
    return Line6(f);
}

void frmMarkPOsPaid::AddVendorTotals() {
    AddDashLine();
    List1.AddItem(TotalsLine(VendorPOCount, VendorPOTotal));
    List1.AddItem("");
}

void frmMarkPOsPaid::AddGrandTotals() {
    AddDoubleLine();
    List1.AddItem(TotalsLine(GrandPOCount, GrandPOTotal));
}

void frmMarkPOsPaid::RunVendors() {
    // Positions count from 1, so this starts the first scan at the beginning of the index. The
    // position and its flag belong to one run and must be reset here, since another date range can
    // match earlier records.
    FirstMatchPos = 1;
    FirstMatchFound = false;
    GrandPOCount = GrandPOTotal = 0;
    pbVend.SetMin(0);
    // Row 0, or no selection at all, means every vendor; the loop then starts at row 1 to pass
    // over " All".
    if (VendList.ListIndex() <= 0) {
        pbVend.SetMax(VendList.ListCount());
        for (int i = 1; i < VendList.ListCount(); ++i) {
            VendorPOCount = VendorPOTotal = 0;
            pbVend.SetValue(i);
            // DoOneVendor takes its vendor from the selected row, so the selection has to move
            // before the call.
            VendList.SetListIndex(i);
            DoOneVendor();
        }
        // Puts the choice back to " All", so that another run covers all vendors again and not
        // just the last one.
        VendList.SetListIndex(0);
    } else {
        VendorPOCount = VendorPOTotal = 0;
        // With a single vendor the bar stands at half, 1 of 2, during the scan and is filled once
        // it is done.
        pbVend.SetMax(2);
        pbVend.SetValue(1);
        DoOneVendor();
    }
    pbVend.SetValue(pbVend.Max());
    AddGrandTotals();
}

void frmMarkPOsPaid::DoOneVendor() {
    const int32_t index = VendList.ItemData(VendList.ListIndex());
    // The -1 of the " All" row ends here, as would an index beyond the cache.
    if (index < 0 || index >= static_cast<int32_t>(Vendors::VendorCache.size())) return;
    const std::string vendor = TrimNull(Vendors::VendorCache[static_cast<size_t>(index)].VendorName);
    // The index is read as it stands for each vendor, shared and at once: no workstation is
    // kept from saving while the run goes on, and the orders archived so far are seen freed.
    std::string bytes;
    // If the index cannot be read, this vendor adds nothing to the report and the run goes on to
    // the next.
    if (!ReadDataFileSnapshot(PurchaseOrders::OpenPoFileName, bytes, MarkPOsPaidFormName)) return;
    const size_t len = PurchaseOrders::PoTagRecLen;
    // The scan stops at the last whole record; a shorter piece at the end of the file is not
    // decoded.
    for (size_t off = static_cast<size_t>(FirstMatchPos - 1); off + len <= bytes.size(); off += len) {
        const std::string record = bytes.substr(off, len);
        const PurchaseOrders::PoTagRec t = PurchaseOrders::DecodePoTag(record);
        const int32_t closed = t.Totals.Date[PurchaseOrders::PoDateClosed];
        // Freed slots have number 0. Both ends of the date range are included, and an order that
        // is still open is passed over even if it carries a closing date in the range.
        if (t.PONumber == 0 || closed < StartDay || closed > StopDay || t.Status == PurchaseOrders::PoOpen) continue;
        // Only the run's very first match moves the start: a match at position 1 must not
        // let the next one move it past itself.
        if (!FirstMatchFound) {
            FirstMatchPos = static_cast<int64_t>(off) + 1;
            FirstMatchFound = true;
        }
        // The vendor is compared after the first match is noted, so the noted position is the
        // earliest for any vendor. If three records miss and the fourth is in range, FirstMatchPos
        // becomes 3 * len + 1 and the next vendor starts at offset 3 * len, with nothing skipped
        // that could match.
        if (TrimNull(t.Vendor) != vendor) continue;
        const std::string fields[6] = {DayDate(closed),
                                       common::SixDigits(t.PONumber),
                                       TrimNull(t.VendorInvoiceNumber),
                                       StatusWord(t.Status),
                                       TrimNull(t.Vendor),
                                       RSet(Cents(t.Totals.POInputTotal), 8)};
        std::string line = Line6(fields);
        // Only an order that was marked is counted as marked.
        if (!PreviewOnly && !MarkOnePaid(record, static_cast<int64_t>(off) + 1)) {
            List1.AddItem(line + "  NOT MARKED");
            continue;
        }
        List1.AddItem(line);
        ++VendorPOCount;
        ++GrandPOCount;
        VendorPOTotal += t.Totals.POInputTotal;
        GrandPOTotal += t.Totals.POInputTotal;
    }
    // A vendor without matching orders gets no totals block, which keeps a run over all vendors
    // short.
    if (VendorPOCount != 0) AddVendorTotals();
    // From here on the list holds report lines, so another run adds a page until the report is
    // printed.
    StartNewList = false;
}

// Loads the order into the shared CurrPo and CurrPoTag, replacing whatever was there. False makes
// the caller list the order as NOT MARKED and leave it out of the totals.
bool frmMarkPOsPaid::MarkOnePaid(const std::string& record, int64_t position) {
    CurrPoTag = PurchaseOrders::DecodePoTag(record);
    // Turns the 1-based byte position into a 1-based record number: the third record starts at 2 *
    // PoTagRecLen + 1, which gives 3.
    PurchaseOrders::CurrPoTagRecNo = static_cast<int32_t>((position - 1) / PurchaseOrders::PoTagRecLen + 1);
    int unused = files::NoFile;
    // ReadPOFile tells the operator why an order could not be read (open elsewhere, say).
    if (!PurchaseOrders::ReadPOFile(false, unused)) return false;
    // Re-opened at another workstation since the index was read: not for this run.
    if (basic::Trim(CurrPo.Status) == "OPEN") return false;
    int32_t today = static_cast<int32_t>(os::Today());
    const int32_t day = common::DateToFile(today);
    CurrPo.Status = "PAID";
    CurrPo.Totals.PaymentMethod = PayByCheck;
    CurrPo.Totals.Date[PurchaseOrders::PoDatePaid] = day;
    // Cut to 31 characters, the same limit as the comment box.
    CurrPo.POPaymentComment = basic::Trim(Comment.Text()).substr(0, 31);
    // The tag is built from the order as just read, so figures changed since the index
    // was read are archived as they are now.
    PurchaseOrders::BuildCurrPoTag();
    try {
        PurchaseOrders::WritePOFile();
        // The order is saved as PAID before it is archived, and the archive's own answer decides
        // whether it counts as marked.
        return PurchaseOrders::ArchivePO();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("Purchase order #" + std::to_string(CurrPo.PONumber) + " could not be marked paid.\r\r" +
                       e.what(),
                   ui::vbExclamation | ui::vbOKOnly, MarkPOsPaidFormName);
        // The failure is told and reported as false, not passed on, so the run continues with the
        // next order.
        return false;
    }
}

void frmMarkPOsPaid::cmdPrint_Click() {
    MousePointer = ui::vbHourglass;
    // A page's heading: its title, the comment when there is one, a blank, the column heads
    // and their rule.
    PrintReportList(
        List1, [](const std::string& line) { return line.compare(0, 6, "<page>") == 0; }, {}, "Mark POs Paid", 5,
        [](const std::string& line) { return line.compare(0, 10, "----------") == 0; });
    // What has been printed need not be kept: the next run clears the list and starts again at
    // page 1.
    StartNewList = true;
    MousePointer = ui::vbDefault;
}

} // namespace purchasing
