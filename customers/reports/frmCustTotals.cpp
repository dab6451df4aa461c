// customers/reports/frmCustTotals.cpp -- customer sales totals.
#include "customers/reports/frmCustTotals.h"

#include <algorithm>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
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
#include "stores/WoArchive.h"
#include "stores/WorkOrders.h"
#include "common/ProgramSettings.h"

namespace customers {

using namespace Customers; // the customer store

using namespace WorkOrders;

namespace {

// A row with exactly this text is a marker inside List1: AddPageHeading inserts it before each
// heading but the first, and cmdPrint_Click turns it into a new page instead of printing it.
constexpr const char* PageBreak = "<page-d>";
// Compared with > after the count goes up, so a page takes 41 lines: the 41st makes the count 41
// and starts the next page at once, even if no line follows.
constexpr int LinesBeforeBreak = 40;
// The leading space sorts this entry ahead of the customer names in the sorted CustList.
constexpr const char* SummaryEntry = " All (WO Totals Summary Only)";

// Columns of the detail report; the first three are left-aligned.
constexpr std::array<size_t, 15> Widths{10, 6, 1, 8, 8, 8, 8, 8, 8, 8, 7, 8, 8, 8, 8};

// Splits the magnitude and puts the sign back in front, because the remainder of a negative number
// would be negative too: -5 gives "-0.05" and 1203 gives "12.03".
std::string Money(int64_t cents) {
    const int64_t a = cents < 0 ? -cents : cents;
    std::string frac = std::to_string(a % 100);
    if (frac.size() < 2) frac = "0" + frac;
    return (cents < 0 ? "-" : "") + std::to_string(a / 100) + "." + frac;
}

// One line of the 15 columns.
std::string Columns(const std::array<std::string, 15>& cells) {
    // The widths add up to 112 and the 14 separating spaces make 126 characters. List1_DblClick
    // reads the order number by position, so a change to the first two widths must be made there
    // too.
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ' ';
        line += i < 3 ? basic::LSet(cells[i], Widths[i]) : basic::RSet(cells[i], Widths[i]);
    }
    return line;
}

// Needs a positive den. C++ division truncates toward zero, so a negative remainder is moved up
// and q down, which makes q the floor. Ties then go to the even neighbour: 1.5 gives 2, 2.5 gives
// 2 and -1.5 gives -2.
int64_t RoundHalfEven(int64_t num, int64_t den) {
    int64_t q = num / den, r = num % den;
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && (q % 2 != 0))) ++q;
    return q;
}

// Walks a consecutive run of category indexes, so the result depends on the numeric order of the
// category constants. AddWoLine takes this sum off to get the profit.
int64_t CostSum(const WoTotalsRec& t) {
    int64_t s = 0;
    for (int i = CatParts; i <= CatNonTaxWaste; ++i) s += t.Cost[static_cast<size_t>(i)];
    return s;
}

// Folds four categories into the single Sublet column. The first operand is widened so that the
// whole sum is done in 64 bits.
int64_t Extras(const std::array<int32_t, 8>& a) {
    return int64_t{a[CatSublet]} + a[CatWaste] + a[CatNonTaxSublet] + a[CatNonTaxWaste];
}

} // namespace

// Rates are in millionths, so 100000 is 10 %. Categories 4 and 5 share the rates of 2 and 3, and
// the last two categories get none. Each category is rounded before it is added: subtotals 2500 at
// 100000 and 4000 at 50000 with 125 dollar discount give 250 + 200 + 125 = 575 cents. The subtotal
// is widened first because at 10 % the product passes the 32-bit limit from 21475 cents on.
int64_t OrderDiscount(const WoTotalsRec& t) {
    static constexpr std::array<size_t, 6> rateOf{0, 1, 2, 3, 2, 3};
    int64_t total = t.DollarDiscount;
    for (size_t i = 0; i < 6; ++i)
        total += RoundHalfEven(int64_t{t.Subtotal[i]} * t.Discount[rateOf[i]], 1000000);
    return total;
}

// Sets up captions, handlers and layout only. CustList stays empty until the first activation, so
// building the form reads no customer data.
frmCustTotals::frmCustTotals() : ui::Form("frmCustTotals") {
    Caption = "Customer Totals";
    UseMinimumSize(9135, 5010);
    UseGlobalKeys();
    SetWidth(11400);
    SetHeight(6500);
    lblCust.Caption = "Customer";
    lblStart.Caption = "Start Date";
    lblEnd.Caption = "End Date";
    CustList.Style = 2;
    CustList.Sorted = true;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&CustList, &txtDateStart, &txtDateEnd, &List1}) {
        c->Font.Name = "Courier New";
        c->Font.Size = 9;
    }
    // Overrides the size the loop has just set, so it has to stay after the loop.
    List1.Font.Size = 8.25;
    // F10, F5 and Esc are the window's own keys (Form_KeyDown).
    cmdUpdate.UseRole(common::UpdateReportRole.Plain().WithKeyWhileDisabled(), [this] { cmdUpdate_Click(); });
    cmdPrint.UseRole(common::PrintReportRole.Plain().WithKeyWhileDisabled(), [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseReportRole.Plain(), [this] { cmdCancel_Click(); });
    // Lets Close be clicked while a date box holds text that would fail its validation.
    cmdCancel.CausesValidation = false;

    lblCust.Move(120, 150, 900, 225);
    CustList.Move(1080, 120, 4500, 315);
    lblStart.Move(120, 540, 900, 225);
    txtDateStart.Move(1080, 510, 1335, 315);
    lblEnd.Move(2600, 540, 900, 225);
    txtDateEnd.Move(3500, 510, 1335, 315);
    cmdUpdate.Move(6000, 120, 1000, 375);
    cmdPrint.Move(7100, 120, 1000, 375);
    cmdCancel.Move(8200, 120, 1000, 375);
    // These offsets are repeated in Form_Resize; change both together or the layout jumps at the
    // first resize.
    List1.Move(120, 960, Width() - 360, Height() - 1720);
    ProgressBar1.Move(120, Height() - 700, Width() - 360, 255);
    // The buttons keep their places, and at 9135 wide Close stood past the right edge.
    UseMinimumSize(std::max(9135, cmdCancel.Left + cmdCancel.Width + 120 + Width() - ScaleWidth()), 5010);

    // Changing either date disables Print until Update has run again, so a printout does not carry
    // figures built for other dates.
    start_.Wire(&txtDateEnd, [this] { cmdPrint.Enabled = false; });
    end_.Wire(&CustList, [this] { cmdPrint.Enabled = false; });
    CustList.UseEnterMovesOn(&txtDateStart);
    cmdPrint.MouseUp = [this](int Button, int, float, float) {
        if (Button == ui::vbRightButton) common::PopupMainMenu(*this);
    };
    List1.DblClick = [this] { List1_DblClick(); };
}

// The stored width also selects the case: -1 means nothing was saved and keeps the constructor's
// size, 0 means maximized, and other values are used with the saved position and height.
void frmCustTotals::Form_Load() {
    const int width = basic::CLng(basic::Val(common::GetProgramSetting("CustSalesWidth", "-1")));
    if (width == 0) {
        SetWindowState(ui::vbMaximized);
    } else if (width != -1) {
        auto number = [](const char* key, const char* fallback) {
            return basic::CLng(basic::Val(common::GetProgramSetting(key, fallback)));
        };
        Move(number("CustSalesLeft", "1000"), number("CustSalesTop", "1000"), width, number("CustSalesHeight", "6500"));
    }
    cmdUpdate.Enabled = true;
    cmdCancel.Enabled = true;
    cmdPrint.Enabled = false;
    List1.Clear();
}

void frmCustTotals::Form_Unload(bool& Cancel) {
    (void)Cancel;
    try {
        // A minimized window leaves the settings as they were, so the geometry saved earlier
        // survives.
        if (WindowState() == ui::vbMinimized) return;
        if (WindowState() == ui::vbMaximized) {
            // Only the width is written here; Form_Load checks it first and then ignores the other
            // three values.
            common::SaveProgramSetting("CustSalesWidth", "0");
            return;
        }
        common::SaveProgramSetting("CustSalesWidth", std::to_string(Width()));
        common::SaveProgramSetting("CustSalesHeight", std::to_string(Height()));
        common::SaveProgramSetting("CustSalesLeft", std::to_string(Left()));
        common::SaveProgramSetting("CustSalesTop", std::to_string(Top()));
    } catch (const basic::RuntimeError&) {
        // A settings file that cannot be written keeps the last geometry.
    }
}

// Later activations keep the list and the user's choice; rebuilding it would clear the selection.
void frmCustTotals::Form_Activate() {
    if (!activated_) FillCustList();
}

void frmCustTotals::FillCustList() {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    LoadCustomerTags();
    CustList.Clear();
    CustList.AddItem(SummaryEntry);
    // The list is sorted, so an added entry can land anywhere and NewIndex is needed to find it.
    // The item data holds the customer number, with -1 for the summary, which is what
    // cmdUpdate_Click tests.
    CustList.SetItemData(CustList.NewIndex(), -1);
    for (const CustTagRec& tag : CustTagCache) {
        CustList.AddItem(tag.NameKey.Str());
        CustList.SetItemData(CustList.NewIndex(), tag.CustomerNumber);
    }
    // Set only after the list is filled, so a load that throws is tried again at the next
    // activation.
    activated_ = true;
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmCustTotals::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    // The lower limits keep the sizes positive in a very small window. At height 6500 the list is
    // 4780 high and ends at 5740, with the bar at 5800.
    List1.Width = std::max(600, Width() - 360);
    // The list ends 60 above the progress bar, which would otherwise cover its last line
    // and its horizontal scroll bar.
    List1.Height = std::max(300, Height() - 1720);
    ProgressBar1.Width = std::max(600, Width() - 360);
    ProgressBar1.Top = std::max(List1.Top + 300, Height() - 700);
}

// The caption doubles as the state: while it reads "Cancel" a click only restores "Close", and
// otherwise the click hides the window.
void frmCustTotals::cmdCancel_Click() {
    if (cmdCancel.Caption == "Cancel") {
        cmdCancel.Caption = "Close";
        cmdCancel.ToolTipText = "Close this window <Esc>";
        return;
    }
    Hide();
}

// Decides for both reports which tags count; both range ends are included. A split-paid order is
// judged by its split dates alone, and one date in range brings in the whole order. With startDay_
// at 0, an order without a payment day passes the last test, and AddWoLine then leaves its date
// blank.
bool frmCustTotals::Counts(const ArchWoTagRec& tag) const {
    if (tag.Status != StatusPaid) return false;
    if (!summaryOnly_ && tag.CustomerNumber != customerChoice_) return false;
    auto inRange = [this](int32_t day) { return day >= startDay_ && day <= endDay_; };
    if (tag.Totals.PaymentMethod == PayMethodSplit) {
        // An unused payment slot holds day 0: it is no payment date.
        return std::any_of(tag.Totals.SplitDate.begin(), tag.Totals.SplitDate.end(),
                           [&](int32_t day) { return day != 0 && inRange(day); });
    }
    return inRange(tag.Totals.Date[DatePaid]);
}

// Walks the file in fixed steps of one record until ReadArchWO returns true. The same tag object
// is refilled for each record, so a visitor must copy what it wants to keep. After a read error a
// message appears, and the tags already visited stay in the report.
template <class Visit>
void frmCustTotals::EachArchTag(const std::string& caller, Visit visit) {
    if (!files::FileExists(common::DataDir + ArchiveTagFileName)) return;
    int fp = files::NoFile;
    try {
        fp = OpenArchWOForReading(caller);
        ArchWoTagRec tag;
        for (int64_t offset = 0; !ReadArchWO(fp, offset, tag); offset += static_cast<int64_t>(ArchWoTagRecLen))
            visit(tag, offset);
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The work-order tag file could not be read (" + e.Description() + ").", ui::vbExclamation,
                   Caption);
    }
    // fp still holds NoFile if the open failed, and then there is nothing to close.
    if (fp != files::NoFile) common::CloseFile(fp);
}

void frmCustTotals::cmdUpdate_Click() {
    if (CustList.ListIndex() < 0) {
        ui::MsgBox("Must select a customer!", ui::vbOKOnly, "Customer Totals");
        return;
    }
    // Update does not check the boxes itself when F10 starts it: a box that holds no date
    // keeps the focus instead of being read as one.
    for (common::DateBox* box : {&start_, &end_}) {
        if (box->Check()) continue;
        ui::Beep();
        if (Visible()) box->Box.SetFocus();
        return;
    }
    ui::Screen.SetMousePointer(ui::vbArrowHourglass);
    cmdCancel.Caption = "Cancel";
    cmdCancel.ToolTipText = "Cancel the report <Esc>";
    customerChoice_ = CustList.ItemData(CustList.ListIndex());
    customerText_ = CustList.List(CustList.ListIndex());
    // Must come before end_.Day and BuildReportHeadings, which both read this box: the range and
    // the title then show the same end date.
    if (end_.Empty()) txtDateEnd.SetText(TodayText());
    List1.Clear();
    // An empty Start becomes day 0, which leaves the range open at its lower end.
    startDay_ = start_.Day(0);
    endDay_ = end_.Day(0);
    // Zero tells AddPageHeading that no page break belongs before the first heading.
    pageNumber_ = 0;
    summaryOnly_ = customerChoice_ == -1;
    BuildReportHeadings();
    if (summaryOnly_) {
        doSummaryOnly();
    } else {
        AddPageHeading();
        DoOneCustomer(customerChoice_);
    }
    ui::Screen.SetMousePointer(ui::vbDefault);
    cmdCancel.Caption = "Close";
    cmdCancel.ToolTipText = "Close this window <Esc>";
    cmdPrint.Enabled = true;
    if (List1.ListCount() > 0) {
        List1.SetListIndex(0);
        if (Visible()) List1.SetFocus();
        common::ShowListLinesWhole(List1, *this);
    }
}

// Prepares the lines AddPageHeading repeats on each page. It needs summaryOnly_ and both date
// boxes settled first. The title stops after "Page" because the number is added per page.
void frmCustTotals::BuildReportHeadings() {
    titleLine_ = basic::LSet(common::TrimNull(common::SysRec.company_name), 32) + std::string(12, ' ') +
                 "Customer Sales Report" + std::string(12, ' ') + txtDateStart.Text() + " -- " + txtDateEnd.Text() +
                 std::string(7, ' ') + "Page";
    if (summaryOnly_) {
        heading1_ = basic::LSet("Customer", 32) + " " + basic::RSet("Total", 12);
        heading2_.clear();
        ruleLine_ = std::string(32, '=') + " " + std::string(12, '=');
        return;
    }
    heading1_ = Columns({"Trans.", "", "", "Labor", "Parts", "Sublet", "Labor", "Parts", "Sublet", "Disc.", "Tax ",
                         "Credit", "Amount", "W.O.", "W.O."});
    heading2_ = Columns({"Date", "W.O.#", "", "Cost", "Cost", "Cost", "Price", "Price", "Price", "Amount", "Coll.",
                         "Amount", "Recvd", "Total", "Profit"});
    std::array<std::string, 15> rules;
    for (size_t i = 0; i < rules.size(); ++i) rules[i] = std::string(Widths[i], '=');
    ruleLine_ = Columns(rules);
}

// Adds six heading rows for one customer or five for the summary, and restarts the line count for
// the new page.
void frmCustTotals::AddPageHeading() {
    if (pageNumber_ > 0) List1.AddItem(PageBreak);
    ++pageNumber_;
    List1.AddItem(titleLine_ + basic::RSet(std::to_string(pageNumber_), 3));
    List1.AddItem(summaryOnly_ ? "Summary Only" : customerText_);
    List1.AddItem("");
    List1.AddItem(heading1_);
    if (!summaryOnly_) List1.AddItem(heading2_);
    List1.AddItem(ruleLine_);
    lineCount_ = 0;
}

// Sizes sums_ as well as zeroing it. AddWoLine indexes 12 entries, so this has to run before the
// first order line.
void frmCustTotals::ClearTotals() { sums_.assign(12, 0); }

// Collects one row per customer before showing anything, since the order by total is known only
// after the last tag. The name comes from the first counted tag of that customer.
void frmCustTotals::doSummaryOnly() {
    struct Row {
        int32_t CustNum;
        std::string CustName;
        int64_t WoTotal;
    };
    std::vector<Row> rows;
    cmdPrint.Enabled = false;
    EachArchTag("frmCustTotals.doSummaryOnly", [&](const ArchWoTagRec& tag, int64_t) {
        if (!Counts(tag)) return;
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.CustNum == tag.CustomerNumber; });
        if (row == rows.end()) rows.push_back({tag.CustomerNumber, common::TrimNull(tag.CustomerName), tag.Totals.WorkorderTotal});
        else row->WoTotal += tag.Totals.WorkorderTotal;
    });
    List1.Clear();
    AddPageHeading();
    // The sort is stable, so customers with equal totals stay in the order their first counted
    // tags have in the file.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.WoTotal > b.WoTotal; });
    int64_t grand = 0;
    for (const Row& r : rows) {
        List1.AddItem(basic::LSet(r.CustName, 32) + " " + basic::RSet(Money(r.WoTotal), 12));
        if (++lineCount_ > LinesBeforeBreak) AddPageHeading();
        grand += r.WoTotal;
    }
    // No total line appears when the sum is zero, which covers an empty result.
    if (grand != 0) {
        List1.AddItem(ruleLine_);
        List1.AddItem(basic::LSet("Total for " + std::to_string(rows.size()) + " customers", 32) + " " +
                      basic::RSet(Money(grand), 12));
    }
}

void frmCustTotals::DoOneCustomer(int32_t customerNumber) {
    (void)customerNumber;   // Counts compares the tags with the chosen customer
    ClearTotals();
    cmdPrint.Enabled = false;
    // At least 1, so that an empty file does not put the bar's maximum below its minimum of 1.
    const int64_t length = std::max<int64_t>(1, files::FileLen(common::DataDir + ArchiveTagFileName));
    ProgressBar1.SetMin(1);
    ProgressBar1.SetMax(static_cast<double>(length));
    bool any = false;
    EachArchTag("frmCustTotals.DoOneCustomer", [&](const ArchWoTagRec& tag, int64_t offset) {
        ProgressBar1.SetValue(static_cast<double>(std::min(offset + 1, length)));
        if (!Counts(tag)) return;
        any = true;
        AddWoLine(tag);
    });
    // Without a matching order the report ends after its heading.
    if (any) AddTotalsLine();
}

// The 12 figures line up with sums_ and with columns 3 to 14. Profit is the total less tax and
// costs: 6800 - 350 - 3350 = 3100 cents. Discount and credit are summed as stored and negated only
// for display, here and in AddTotalsLine.
void frmCustTotals::AddWoLine(const ArchWoTagRec& tag) {
    const WoTotalsRec& t = tag.Totals;
    const int64_t discount = OrderDiscount(t);
    const int64_t profit = int64_t{t.WorkorderTotal} - t.WorkorderTax - CostSum(t);
    const std::array<int64_t, 12> figures{t.Cost[CatLabor],     t.Cost[CatParts],     Extras(t.Cost),
                                          t.Subtotal[CatLabor], t.Subtotal[CatParts], Extras(t.Subtotal),
                                          discount,             t.WorkorderTax,       t.Subtotal[CatCredit],
                                          t.WorkorderTotal,     t.WorkorderTotal,     profit};
    for (size_t i = 0; i < figures.size(); ++i) sums_[i] += figures[i];
    const int32_t paid = t.Date[DatePaid];
    // The exempt mark wins over the no-tax mark. It follows the 15 columns as character 127.
    const std::string mark = tag.TaxExempt == 1 ? "X" : t.WorkorderTax == 0 ? "*" : " ";
    List1.AddItem(Columns({paid < 1 ? "" : DayText(paid), common::SixDigits(tag.WorkorderNumber), "P",
                           Money(figures[0]), Money(figures[1]), Money(figures[2]), Money(figures[3]),
                           Money(figures[4]), Money(figures[5]), Money(-figures[6]), Money(figures[7]),
                           Money(-figures[8]), Money(figures[9]), Money(figures[10]), Money(figures[11])}) +
                  mark);
    if (++lineCount_ > LinesBeforeBreak) AddPageHeading();
}

// These two rows are not counted, so they cannot cause a page break.
void frmCustTotals::AddTotalsLine() {
    List1.AddItem(ruleLine_);
    const std::vector<int64_t>& s = sums_;
    List1.AddItem(Columns({"Totals", "", "", Money(s[0]), Money(s[1]), Money(s[2]), Money(s[3]), Money(s[4]),
                           Money(s[5]), Money(-s[6]), Money(s[7]), Money(-s[8]), Money(s[9]), Money(s[10]),
                           Money(s[11])}));
}

// Replays the rows of List1 as they stand, so the paper has the same page breaks as the screen.
void frmCustTotals::cmdPrint_Click() {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    common::SelectReportPrinter();
    print::Printer& p = print::CurrentPrinter();
    p.ScaleMode(print::vbCharacters);
    p.FontName = "Courier New";
    p.FontSize = 8;
    p.FontBold = true;
    p.Orientation(print::vbPRORLandscape);
    for (int i = 0; i < List1.ListCount(); ++i) {
        const std::string line = List1.List(i);
        if (line == PageBreak) p.NewPage();
        else p.Print(line);
    }
    p.JobTitle = Caption;
    p.EndDoc();
    common::ResetReportPrinter();
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmCustTotals::List1_DblClick() {
    const int at = List1.ListIndex();
    if (at < 0) return;
    const std::string line = List1.List(at);
    // An order line is recognized by the slash of its date at index 2; the rules, column headings
    // and totals have none there. Mid counts from 1: ten date characters and a space put the
    // number at 12 to 17.
    if (line.size() < 17 || line[2] != '/') return;
    const int32_t number = basic::CLng(basic::Val(basic::Mid(line, 12, 6)));
    ViewWorkOrder([number] { return GetOldWoRec(number, "GetOldWoRec()", true); }, Caption);
}

} // namespace customers
