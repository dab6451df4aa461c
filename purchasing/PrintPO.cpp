// purchasing/PrintPO.cpp -- the printed purchase order.
#include "purchasing/PrintPO.h"

#include <algorithm>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/PrintUtil.h"
#include "common/ScopedValue.h"
#include "common/SystemRecords.h"
#include "stores/WorkOrders.h"
#include "stores/PurchaseOrders.h"
#include "workorders/printing/WoPrintFrame.h"

namespace purchasing {

// Prints the order held in CurrPo on the current printer, one text line at a time. PrintPoDocument
// selects the printer and PrintPoPages runs the page top, company head and boxed head, then the
// sections and the totals box. The sections send their lines through Section, which reports each
// one to PrintPoPage. That function adds to the shared count PoPrintLines and, when the page is
// full, starts a new one, repeats the three head steps and sets the count back to zero. The heads
// print without counting, so they can run from inside PrintPoPage without calling it again.
int16_t PoPrintLines = 0;

using common::TrimNull;
using PurchaseOrders::CurrPo;
using workorders::CentsText;
using workorders::LeftField;
using workorders::RightField;

namespace {

// Looked up on each call and not kept, so every helper follows the printer that PrintPoDocument
// has just selected.
print::Printer& P() { return print::CurrentPrinter(); }
void Size(double points) { P().FontSize = points; }
void BlankLine() { common::PrintText(" ", false); }

// One field of a head row at its own size, left-aligned in `width` characters.
void Field(const std::string& text, size_t width, double points, bool endLine = false) {
    // The size is set before the text because the width counts characters: the same count takes
    // less paper at 8 points than at 10.
    Size(points);
    common::PrintText(LeftField(text, width), !endLine);
}

constexpr double LabelSize = 8;
constexpr double ValueSize = 10;

// The two gaps between the left and the right half of a head row.
void Gaps() {
    Field("", 6, LabelSize);
    Field("", 27, ValueSize);
}

// Columns line up from row to row because each row prints the same widths in the same sizes: 22
// characters at 8 points and 75 at 10. Empty labels and values are still padded, so pass "" and do
// not leave a field out.
void HeadRow(const std::string& label, const std::string& value, const std::string& rightLabel,
             const std::string& rightValue) {
    Field(label, 9, LabelSize);
    Field(value, 38, ValueSize);
    Gaps();
    Field(rightLabel, 7, LabelSize);
    Field(rightValue, 10, ValueSize, true);
}

std::string DateField(int32_t dayNumber) {
    // Ten characters of date and two spaces, the same width as the blank that stands in for a
    // missing closing date.
    return LeftField(workorders::DayNumberText(dayNumber, "mm/dd/yyyy"), 12);
}

std::string Money(int64_t cents) { return CentsText(cents); }

// The scheme every section shares: a header before its first line and again after a page
// break inside it, and one blank line after its last line.
class Section {
public:
    explicit Section(std::string header) : header_(std::move(header)) {}
    void Line(const std::string& text) {
        // The header waits for a first line, so a section without lines prints nothing at all. It
        // counts as a body line itself.
        if (headerDue_) {
            common::PrintText(header_, false);
            PrintPoPage(1);
        }
        common::PrintText(text, false);
        // A true result means this line ended its page, so the header falls due again, but is
        // printed only if another line follows.
        headerDue_ = PrintPoPage(1);
    }
    void End() {
        // Covers both an empty section and one whose last line ended a page. With 44 parts, header
        // and lines make 45: the page turns, no blank line follows, and the next section starts at
        // the top.
        if (headerDue_) return;
        BlankLine();
        PrintPoPage(1);
    }

private:
    std::string header_;
    bool headerDue_ = true;
};

// Only the first four characters of the key count, in lower case. A "done" line ends the list for
// the printing loops, while a "free" line is an unused slot they step over.
template <class Line>
bool IsDone(const Line& l) { return PurchaseOrders::ListKey(l).compare(0, 4, "done") == 0; }
template <class Line>
bool IsFree(const Line& l) { return PurchaseOrders::ListKey(l).compare(0, 4, "free") == 0; }

} // namespace

std::string PoPayMethodName(int code) {
    // The range is tested while the code is still signed; a negative one cast to size_t would
    // become a huge index.
    if (code < 0 || code >= static_cast<int>(WorkOrders::PayMethodNames.size())) return "0";
    return WorkOrders::PayMethodNames[static_cast<size_t>(code)];
}

// Holds at least one entry even for an empty description, which PrintPoCredits relies on when it
// takes lines[0]. Empty pieces between Tabs are kept for the caller to skip: " a \t\tc\td\te"
// gives "a", "", "c", "d", and the fifth piece is dropped.
std::vector<std::string> PoDescriptionLines(const std::string& description) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (lines.size() < 4) {
        const size_t tab = description.find('\t', start);
        lines.push_back(basic::Trim(description.substr(start, tab == std::string::npos ? tab : tab - start)));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return lines;
}

void PrintPoPageTop() {
    common::SetPrintFont();
    for (int i = 0; i < 7; ++i) BlankLine();
}

void PrintPoCompanyHead() {
    const common::SysRecord& s = common::SysRec;
    Size(16);
    P().CurrentX = 1;
    common::PrintText(TrimNull(s.company_name), true);
    Size(10);
    common::PrintRight(TrimNull(s.company_address), true);
    Size(6);
    common::PrintText("", false);
    Size(10);
    P().CurrentX = 1;
    common::PrintText(TrimNull(s.extra_company_name), true);
    common::PrintRight(TrimNull(s.company_city) + ", " + TrimNull(s.company_state) + " " + TrimNull(s.company_zip),
                       true);
    Size(12);
    const std::string phone1 = TrimNull(s.company_phone1), phone2 = TrimNull(s.company_phone2);
    // With both numbers present they are set apart by three spaces; otherwise joining them yields
    // the one that exists, centred without stray blanks.
    common::PrintCentered(!phone1.empty() && !phone2.empty() ? phone1 + "   " + phone2 : phone1 + phone2, false);
    Size(10);
    common::PrintCentered("State Tax ID : " + TrimNull(s.state_id_number), true);
    Size(12);
}

void PrintPoHead() {
    const Vendors::VendorRec& v = CurrPo.Vendor;
    // The top and the left scale are saved before anything moves, because the box is drawn last,
    // around rows already printed.
    const double y0 = P().CurrentY;
    const double boxLeft = P().ScaleLeft();
    P().CurrentY = y0 + 0.5;
    // A left edge of -2 puts column 0 two cells in, so rows that start at 0 stand clear of the
    // box's left rule.
    P().ScaleLeft(-2);
    P().CurrentX = 0;

    HeadRow("Vendor", TrimNull(v.VendorName), "P.O. #", common::SixDigits(CurrPo.PONumber));
    const std::string taxId = TrimNull(v.TaxIdNumber);
    if (taxId.empty()) {
        // Takes the place of the Tax ID row, so the rows below keep their position.
        BlankLine();
    } else {
        Field("Tax ID", 9, LabelSize);
        Field(taxId, 38, ValueSize, true);
    }
    HeadRow("", "", "Date", basic::Format(static_cast<double>(os::Today()), "mm/dd/yyyy"));
    HeadRow("Address", TrimNull(v.Address), "Status", CurrPo.Status);
    HeadRow("", "", "Method", PoPayMethodName(CurrPo.Totals.PaymentMethod));
    HeadRow("City", TrimNull(v.City) + ", " + TrimNull(v.State) + " " + TrimNull(v.Zip), "", "");
    BlankLine();

    const std::string phone1 = TrimNull(v.Phone1), ext = TrimNull(v.Phone1Ext);
    Field("Phone1", 9, LabelSize);
    // An extension prints only with a number: "(603) 555-0170 x 12" is 19 characters and fits the
    // 21.
    Field(phone1.empty() ? " " : ext.empty() ? phone1 : phone1 + " x " + ext, 21, ValueSize);
    Field("Phone2", 9, LabelSize);
    Field(TrimNull(v.Phone2), 21, ValueSize);
    Field("Phone3", 9, LabelSize);
    Field(TrimNull(v.Phone3), 21, ValueSize, true);
    BlankLine();

    const PurchaseOrders::PoTotalsRec& t = CurrPo.Totals;
    Field("Opened", 9, LabelSize);
    Size(ValueSize);
    common::PrintText(DateField(t.Date[PurchaseOrders::PoDateOpen]), true);
    Field("", 1, LabelSize);
    Field("", 12, ValueSize);
    Size(LabelSize);
    common::PrintText("Closed", true);
    Size(ValueSize);
    const int32_t closed = t.Date[PurchaseOrders::PoDateClosed];
    // A day number below 1 means the order has no closing date, and twelve spaces hold its place.
    common::PrintText(closed < 1 ? std::string(12, ' ') : DateField(closed), true);
    Field("", 1, LabelSize, true);

    // The box holds every row as tall as the rows came out, half a line below the last.
    const double height = std::max(10.0, P().CurrentY + 0.5 - y0);
    // The box is measured in the scale that was in force on entry, so that comes back first.
    // Afterwards -1 sets the body lines one cell in from the left edge.
    P().ScaleLeft(boxLeft);
    common::DrawBox(1, y0, P().ScaleWidth() - 1, height);
    P().ScaleLeft(-1);
    P().CurrentX = 0;
    P().CurrentY = y0 + height;
    Size(10);
}

void PrintPoParts() {
    Section s(LeftField("____Parts____", 21) + LeftField("Description", 39) + RightField("Ordered", 7) +
              RightField("Recvd", 7) + RightField("Cost", 10) + RightField("Extnd", 10));
    for (const PurchaseOrders::PoPartLine& l : CurrPo.Parts) {
        if (IsDone(l)) break;
        if (IsFree(l)) continue;
        // Taken in 64 bits, so a large order's extension never wraps round.
        const int64_t extended = int64_t{l.Cost} * l.QuantityReceived;
        s.Line(LeftField(TrimNull(l.PartNumber), 21) + LeftField(TrimNull(l.Description), 39) +
               RightField(std::to_string(l.QuantityOrdered), 7) + RightField(std::to_string(l.QuantityReceived), 7) +
               RightField(Money(l.Cost), 10) + RightField(Money(extended), 10));
    }
    s.End();
}

void PrintPoSublets() {
    Section s(LeftField("____Sublets____", 84) + RightField("Amount", 10));
    for (const PurchaseOrders::PoSubletLine& l : CurrPo.Sublets) {
        if (IsDone(l)) break;
        if (IsFree(l)) continue;
        std::string first = TrimNull(l.Vendor);
        const std::string invoice = TrimNull(l.VendorInvoice);
        if (!invoice.empty()) first += " (#" + invoice + ")";
        s.Line(LeftField(first, 84) + RightField(Money(l.Price), 10));
        // The amount stands on the vendor's line, so every description line can be left out when
        // blank. Each printed one is counted and may turn the page.
        for (const std::string& d : PoDescriptionLines(l.Description))
            if (!d.empty()) s.Line(LeftField(d, 84) + std::string(10, ' '));
    }
    s.End();
}

void PrintPoCredits() {
    Section s(LeftField("____Credits____", 84) + RightField("Amount", 10));
    for (const PurchaseOrders::PoCreditLine& l : CurrPo.Credits) {
        if (IsDone(l)) break;
        if (IsFree(l)) continue;
        const std::vector<std::string> lines = PoDescriptionLines(l.Description);
        // The first line prints even when blank, since it carries the amount. The amount is
        // widened before its sign is turned: 1500 prints as -15.00.
        s.Line(LeftField(lines[0], 84) + RightField(Money(-int64_t{l.Amount}), 10));
        for (size_t i = 1; i < lines.size(); ++i)
            if (!lines[i].empty()) s.Line(LeftField(lines[i], 84) + std::string(10, ' '));
    }
    s.End();
}

void PrintPoNotes() {
    Section s(LeftField("____Notes____", 94));
    for (const std::string& note : CurrPo.Notes) {
        const std::string text = TrimNull(note);
        if (!text.empty()) s.Line(LeftField(text, 94));
    }
    s.End();
}

void PrintPoTotals() {
    // Room for the box is claimed before anything is drawn. A page turn here runs PrintPoHead,
    // which leaves the left scale at -1, so the 0 below has to come after it.
    PrintPoPage(3);
    P().ScaleLeft(0);
    common::DrawBox(1, P().ScaleHeight() - 3, P().ScaleWidth() - 1, 2);
    Size(10);
    P().CurrentX = 0;
    common::PrintText(RightField("Vend Inv #", 12) + RightField("Parts", 12) + RightField("Sublet", 12) +
                          RightField("", 12) + RightField("Shipping", 12) + RightField("Tax", 12) +
                          RightField("Total", 14),
                      false);
    const PurchaseOrders::PoTotalsRec& t = CurrPo.Totals;
    const std::string invoice = TrimNull(CurrPo.VendorInvoiceNumber);
    common::PrintText(RightField(invoice.empty() ? "Unassigned" : invoice, 12) +
                          RightField(Money(t.Cost[PurchaseOrders::PoParts]), 12) +
                          RightField(Money(t.Cost[PurchaseOrders::PoSublet]), 12) + RightField("", 12) +
                          RightField(Money(t.POShipping), 12) + RightField(Money(t.POInputTax), 12) +
                          RightField(Money(t.POInputTotal), 14),
                      false);
}

bool PrintPoPage(int16_t lines) {
    // The lines are added before the test. After 41 counted lines the totals make 44 and stay on
    // the page; after 42 they make 45 and move to a new one, if the paper has not ended sooner.
    PoPrintLines = static_cast<int16_t>(PoPrintLines + lines);
    // What comes next takes as many lines as were counted: a body line, or the totals' box of
    // three at the foot.
    if (!common::PageFull(PoPrintLines, PoPageLines - 1, lines - 1)) return false;
    P().NewPage();
    PrintPoPageTop();
    PrintPoCompanyHead();
    PrintPoHead();
    // Cleared after the heads, so the new page counts body lines only.
    PoPrintLines = 0;
    return true;
}

void PrintPoPages() {
    P().JobTitle = "Purchase Order " + std::to_string(CurrPo.PONumber);
    // Its part lines are 94 characters from column 1, and its frames end one cell inside the
    // printable edge: the head's date and the amounts stand inside them.
    const common::FittedColumns fit(96, P().Orientation());
    PrintPoPageTop();
    PrintPoCompanyHead();
    PrintPoHead();
    // The count is a global that still holds the last printout's value, so each document has to
    // start it again.
    PoPrintLines = 0;
    PrintPoParts();
    PrintPoSublets();
    PrintPoCredits();
    PrintPoNotes();
    PrintPoTotals();
    P().EndDoc();
}

void PrintPoDocument() {
    // Selection comes first because the title, scale and fitted columns are all set on the current
    // printer.
    common::SelectInvoicePrinter();
    PrintPoPages();
    common::ResetInvoicePrinter();
}

} // namespace purchasing
