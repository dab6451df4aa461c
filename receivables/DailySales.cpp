// receivables/DailySales.cpp -- the daily sales report engine.
#include "receivables/DailySales.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "stores/RecordFile.h"
#include "stores/WorkOrders.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "receivables/ApplyPayments.h"
#include "receivables/ReportText.h"

namespace receivables {

using WorkOrders::ArchWoTagRec;
using WorkOrders::WoTagRec;
using WorkOrders::WoTotalsRec;

namespace {

// Ten characters, the width of the date field, so the line keeps its columns when no date is
// shown.
constexpr const char* BlankDate = "  /  /    ";

// Tax classes of a booking or payment; index of the class arrays.
enum TaxClass { Taxable = 0, NonTaxable = 1, Exempt = 2 };

// Exemption wins over the tax amount: an exempt order that carries tax still goes to Exempt.
// Without an exemption, an order tax of exactly 0 makes it NonTaxable.
TaxClass ClassOf(bool exempt, int32_t workorderTax) {
    if (exempt) return Exempt;
    return workorderTax == 0 ? NonTaxable : Taxable;
}

// References into one DailySalesTotals, so adding through them changes the report's totals
// directly; the struct must not outlive those totals. Other holds, in index order, discount, tax,
// credit, money received and order total.
struct ClassSums {
    std::array<int64_t, 6>& Price;
    std::array<int64_t, 6>& Cost;
    std::array<int64_t, 5>& Other;
};

ClassSums SumsOf(DailySalesTotals& t, TaxClass c) {
    switch (c) {
    case Taxable: return {t.TxPrice, t.TxCost, t.TxOther};
    case NonTaxable: return {t.NtPrice, t.NtCost, t.NtOther};
    default: return {t.ExPrice, t.ExCost, t.ExOther};
    }
}

// Both ends count. The sum is 64 bits wide, so adding several 32-bit figures cannot overflow.
int64_t Sum(const std::array<int32_t, 8>& a, int from, int to) {
    int64_t s = 0;
    for (int c = from; c <= to; ++c) s += a[c];
    return s;
}

int64_t Sum(const std::array<int64_t, 8>& a, int from, int to) {
    int64_t s = 0;
    for (int c = from; c <= to; ++c) s += a[c];
    return s;
}

// Both ends of the range count, so a one-day report has RangeFrom equal to RangeTo.
bool DayInRange(const DailySalesOptions& o, int32_t day) { return o.RangeFrom <= day && day <= o.RangeTo; }

// Joins fields with one blank between neighbours; a field is LeftIn or RightIn of its
// text, put straight into the line.
void Field(std::string& line, std::string_view text, size_t width, bool right) {
    // The blank goes before every field but the first, which is told by the line still being
    // empty. Text longer than the width keeps its first characters, in right-aligned fields too.
    if (!line.empty()) line += ' ';
    const size_t n = std::min(text.size(), width);
    if (right) line.append(width - n, ' ');
    line.append(text.substr(0, n));
    if (!right) line.append(width - n, ' ');
}

// Amount's text, written backwards so that it ends just before `end`; returns its start.
// Two digits at a time: half the divisions of one at a time, in every figure of every line.
char* AmountBackwards(int64_t cents, char* end) {
    static constexpr char Pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    // Negating in unsigned arithmetic also works for the lowest int64_t, whose positive
    // counterpart does not fit the signed type.
    const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    // The cents go down first, then the point, then the whole part in pairs from the right. For
    // 1234567: 67, the point, 45, 23 and the last single 1, which gives 12345.67.
    char* p = end - 2;
    std::memcpy(p, Pairs + 2 * (magnitude % 100), 2);
    *--p = '.';
    uint64_t whole = magnitude / 100;
    for (; whole >= 100; whole /= 100) {
        p -= 2;
        std::memcpy(p, Pairs + 2 * (whole % 100), 2);
    }
    // One or two digits are left here. The single-digit branch also writes the 0 of amounts under
    // one unit, so 5 cents come out as 0.05, and it keeps a leading zero off amounts such as 1.00.
    if (whole >= 10) {
        p -= 2;
        std::memcpy(p, Pairs + 2 * whole, 2);
    } else {
        *--p = static_cast<char>('0' + whole);
    }
    if (cents < 0) *--p = '-';
    return p;
}

// Amount's text, written into `buf` from its end.
std::string_view AmountText(int64_t cents, char (&buf)[24]) {
    // The longest amount has 19 digits, a point and a sign, 21 characters, so 24 are enough. The
    // view returned points into the caller's buffer, has no closing zero and is good only while
    // that buffer lives and is unchanged.
    char* const end = buf + sizeof buf;
    const char* start = AmountBackwards(cents, end);
    return std::string_view(start, static_cast<size_t>(end - start));
}

// Amount's text takes at most `width` characters: its digits, the point and the sign.
bool AmountFits(int64_t cents, size_t width) {
    static constexpr uint64_t Pow10[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                         10000000ull, 100000000ull, 1000000000ull, 10000000000ull};
    const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    // For width 10 a positive amount may have 9 digits, up to 9999999.99, and a negative one 8,
    // down to -999999.99.
    const size_t digits = width - (cents < 0 ? 2 : 1);   // the point and a sign taken off
    // At least three digits are needed, because even 0 prints as 0.00. Widths under 4 must be
    // turned away since the unsigned subtraction above can wrap, and digit counts beyond the table
    // would read past its end. A false answer merely sends the amount the slower way.
    if (width < 4 || digits < 3 || digits >= std::size(Pow10)) return false;
    return magnitude < Pow10[digits];
}

// A work-order line laid out as Field lays it, in a buffer of its own: tens of thousands of
// them fill the list, and a string growing field by field cost more than the figures.
class LineBuffer {
public:
    // Blank from the start: a field's padding is only skipped over.
    LineBuffer() { std::memset(data_, ' ', sizeof data_); }
    void Field(std::string_view text, size_t width, bool right) {
        // A field that does not fit is dropped whole and the size stays as it was. The standard
        // layout needs 150 characters plus two marks, the customer layout 130 plus two, so neither
        // comes near 256.
        if (size_ + 1 + width > sizeof data_) return;   // wider than any line's layout
        if (size_ != 0) ++size_;
        const size_t n = std::min(text.size(), width);
        if (n != 0) std::memcpy(data_ + size_ + (right ? width - n : 0), text.data(), n);
        // The size moves on by the full width, not by the characters copied; the padding is
        // already there as blanks from the constructor.
        size_ += width;
    }
    // Written straight into place when it fits, as figures nearly always do: through a
    // buffer of its own, the digits stored byte by byte were read back whole and stalled.
    void AmountField(int64_t cents, size_t width) {
        if (size_ + 1 + width <= sizeof data_ && AmountFits(cents, width)) {
            if (size_ != 0) ++size_;
            // The size is moved past the field before writing, because AmountBackwards works
            // leftwards from the field's end. What lies to the left of the first digit stays
            // blank.
            size_ += width;
            AmountBackwards(cents, data_ + size_);
            return;
        }
        char buf[24];
        Field(AmountText(cents, buf), width, true);
    }
    void Put(char c) {
        // No separating blank here: a mark stands directly behind the last field. In a full buffer
        // the character is dropped.
        if (size_ < sizeof data_) data_[size_++] = c;
    }
    std::string Text() const { return std::string(data_, size_); }

private:
    char data_[256];
    size_t size_ = 0;
};

// The fields of a heading line: width, right-aligned, and the texts of the three lines.
struct HeadField {
    size_t Width;
    bool Right;
    const char* H1;
    const char* H2;
};

// Widths and order must match the fields DetailLine writes in its standard layout, and from the
// fourth column on the FigureWidths used by the totals rows; changing one alone shifts the figures
// away from their headings.
constexpr HeadField StandardHeads[] = {
    {10, false, "Trans.", "Date"}, {6, false, "", "W.O.#"},    {1, false, "", ""},
    {10, true, "Labor", "Cost"},   {10, true, "Parts", "Cost"},  {10, true, "Sublet", "Cost"},
    {10, true, "Labor", "Price"},  {10, true, "Parts", "Price"}, {10, true, "Sublet", "Price"},
    {10, true, "Disc.", "Amount"}, {9, true, "Tax", "Coll."},    {10, true, "Credit", "Amount"},
    {10, true, "Amount", "Recvd"}, {10, true, "W.O.", "Total"},  {10, true, "W.O.", "Profit"},
};

// The counterpart for the layout with customer name and payment method: it must match the ShowCust
// branches of both DetailLine and PrintTotalsLine.
constexpr HeadField CustomerHeads[] = {
    {10, false, "", "Date"},        {6, false, "", "W.O.#"},       {1, false, "", ""},
    {15, false, "", "Customer"},    {7, false, "Payment", "Method"}, {10, true, "", "Cost"},
    {10, true, "", "Price"},        {10, true, "Discnt", "Amount"}, {9, true, "Tax", "Coll"},
    {10, true, "Credit", "Amount"}, {10, true, "Amount", "Recvd"}, {10, true, "W.O.", "Total"},
    {10, true, "W.O.", "Profit"},
};

// Widths of the standard-layout figures from LnLaborCost to LnTotal.
constexpr size_t FigureWidths[] = {10, 10, 10, 10, 10, 10, 10, 9, 10, 10, 10};

// Appends the eleven figures LnLaborCost .. LnTotal (each after one blank).
void Figures(std::string& line, std::initializer_list<int64_t> figures) {
    // The position in the list picks the width, so the eighth figure, the tax, gets 9 and the
    // others 10. A caller may pass no more than eleven figures, or the index runs past
    // FigureWidths.
    size_t i = 0;
    for (int64_t f : figures) Field(line, Amount(f), FigureWidths[i++], true);
}

// The date, number and flag fields of a totals or summary line.
std::string TotalsHead() {
    // The two empty fields hold the places of order number and flag: 10, 6 and 1 characters with
    // two blanks between make 19, after which the figures start as in a detail line.
    std::string line = LeftIn("Totals", 10);
    Field(line, "", 6, false);
    Field(line, "", 1, false);
    return line;
}

// A revenue-summary line: F1 L5, F2 L16, F3 R10, F4 R15, F5 R15, F6 R15.
std::string RevenueLine(std::string_view f1, std::string_view f2, std::string_view f3,
                        std::string_view f4 = "", std::string_view f5 = "",
                        std::string_view f6 = "") {
    // The parts join without blanks between them, 76 characters in all. That is why callers split
    // a heading after its fifth letter: "Perce" and "ntage Discount" read as one text across the
    // first two fields.
    return LeftIn(f1, 5) + LeftIn(f2, 16) + RightIn(f3, 10) + RightIn(f4, 15) + RightIn(f5, 15) +
           RightIn(f6, 15);
}

} // namespace

// ---- figures ------------------------------------------------------------------------------

const std::string& PayMethodWord(unsigned method) {
    static const std::string none;
    // A code beyond the table gives an empty word instead of reading past its end. The empty
    // string is static because a reference to it is returned.
    return method < WorkOrders::PayMethodNames.size() ? WorkOrders::PayMethodNames[method] : none;
}

// std::nearbyint as the processor does it, without the library call in every share of every
// payment: below 2^52 in size, adding 2^52 (with the value's sign) leaves no fraction, the
// sum rounded half to even, and taking it away again is exact. Larger values are whole.
int64_t RoundCents(double value) {
    constexpr double NoFractions = 4503599627370496.0;   // 2^52
    if (!(std::fabs(value) < NoFractions)) return static_cast<int64_t>(value);
    // The shift takes the value's sign so that negative values also move away from zero, into the
    // range without fractions. Halves go to the even cent: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
    // -2. The result depends on the addition really being carried out, so arithmetic settings that
    // let it cancel against the subtraction would break the rounding.
    const double shift = std::copysign(NoFractions, value);
    return static_cast<int64_t>((value + shift) - shift);
}

std::string Amount(int64_t cents) {
    char buf[24];
    return std::string(AmountText(cents, buf));
}

std::string LeftIn(std::string_view text, size_t width) { return basic::LSet(text, static_cast<long>(width)); }

std::string RightIn(std::string_view text, size_t width) { return basic::RSet(text, static_cast<long>(width)); }

std::array<int64_t, 8> OrderDiscounts(const WoTotalsRec& t) {
    // Four rates serve six categories: 4 takes the rate of 2 and 5 that of 3, the untaxed and
    // taxed halves of sublet and waste.
    static constexpr int RateOf[6] = {0, 1, 2, 3, 2, 3};
    std::array<int64_t, 8> d{};
    for (int c = 0; c <= 5; ++c) {
        // Most orders carry no discount; a rate of 0 rounds to 0 cents all the same.
        const int32_t rate = t.Discount[RateOf[c]];
        // Rates are in millionths. A rate of 100000 is 10 percent, so a subtotal of 2500 cents
        // gives a discount of 250. Each category is rounded by itself.
        d[c] = rate == 0 ? 0 : RoundCents(rate / 1000000.0 * t.Subtotal[c]);
    }
    // The discount given as an amount is put on category 0, parts, whatever the order sold. From
    // there it enters the sums over categories 0 to 5 that Book and DetailLine use.
    d[0] += t.DollarDiscount;
    return d;
}

// Gives the part of payment slot k that falls on category c, split into price and tax. The payment
// is divided in proportion to each category's discounted subtotal plus its tax. Example: subtotal
// 10000, tax rate 80000, order total 10800, no discount or credit. A first payment of 5400 is half
// the order, so the share is 5400, of which 5000 is price and 400 tax.
Allocation AllocatePayment(const WoTotalsRec& t, int c, int k, const std::array<int64_t, 8>& discounts) {
    double a = t.SplitAmount[k];
    if (k == 0) a += t.Subtotal[WorkOrders::CatCredit];   // the credit counts with the first payment
    // The credit comes back whole for any slot, not in proportion. FurtherPayment therefore leaves
    // this category out; otherwise each later payment would count the credit again.
    if (c == WorkOrders::CatCredit) return {t.Subtotal[WorkOrders::CatCredit], 0};
    if (a == 0) return {};
    // The credit is added back to the total so that it matches the payment side, where the first
    // slot has the credit added too. With a total of 9800 after a credit of 1000, a first payment
    // of 9800 becomes 10800 over 10800, the whole order. A divisor of 0 leaves nothing to divide
    // by and gives an empty share.
    const double divisor = static_cast<double>(t.WorkorderTotal) + t.Subtotal[WorkOrders::CatCredit];
    if (divisor == 0) return {};
    const double net = static_cast<double>(t.Subtotal[c]) - (c <= 5 ? discounts[c] : 0);
    // Nothing sold in the category: every product below is 0 and rounds to 0 cents, so the
    // arithmetic is skipped for most categories of most orders.
    if (net == 0) return {};
    // Tax rates are read for categories 0 to 3 only; 4 and 5, the untaxed sublet and waste, and
    // those above them take the short way below.
    const int32_t taxRate = c <= 3 ? t.TaxRate[c] : 0;
    Allocation r;
    if (taxRate == 0) {   // untaxed: no tax to add or take out, exactly as with the rate 0
        r.Amount = RoundCents(a * (net / divisor));
        return r;
    }
    const double rate = taxRate / 1000000.0;
    // The category's tax is rounded to whole cents before it is shared out, so the shares are
    // taken from a tax in whole cents and not from a fraction.
    const double catTax = static_cast<double>(RoundCents(net * taxRate / 1000000.0));
    const double share = a * ((net + catTax) / divisor);
    r.Amount = RoundCents(share / (rate + 1));
    // The tax is what remains of the rounded share after the price, not a rounding of its own.
    // Price and tax thus add up to the share exactly and no cent is gained or lost between them.
    r.Tax = RoundCents(share) - r.Amount;
    return r;
}

// ---- which records count --------------------------------------------------------------------

bool SlotInRange(const DailySalesOptions& o, int32_t day) { return day >= 1 && DayInRange(o, day); }

bool PaymentInRange(const DailySalesOptions& o, const WoTotalsRec& t) {
    // One slot in range is enough to admit the order; DoOneCurrWo then tests each slot again and
    // counts those that fall in the range.
    for (int k = 0; k < WorkOrders::SplitCount; ++k)
        if (SlotInRange(o, t.SplitDate[k])) return true;
    return false;
}

// Types 0 and 3 count as repairs, 1, 4, 5 and 6 as sales; any other type is turned away. The
// choice of one sales type narrows the sales alone: with repairs included and SalesType 4, types
// 0, 3 and 4 pass.
bool TypeAdmitted(const DailySalesOptions& o, uint8_t woType) {
    if (o.IncRepairs && (woType == 0 || woType == 3)) return true;
    const bool sale = woType == 1 || woType == 4 || woType == 5 || woType == 6;
    return o.IncSales && sale && (o.SalesType == AllSalesTypes || o.SalesType == woType);
}

// The date paid decides for orders paid at once. A split order passes whatever its date paid,
// because its payments may lie in other periods: paid off in April with a first payment in March,
// it belongs in the March report too. DoOneArchWo sorts the slots out and adds nothing when none
// is in range.
bool ArchTagQualifies(const DailySalesOptions& o, const ArchWoTagRec& tag) {
    const WoTotalsRec& t = tag.Totals;
    return tag.Status == WorkOrders::StatusPaid &&
           (DayInRange(o, t.Date[WorkOrders::DatePaid]) || t.PaymentMethod == WorkOrders::PayMethodSplit) &&
           TypeAdmitted(o, tag.Type);
}

bool ActiveTagQualifies(const DailySalesOptions& o, const WoTagRec& tag) {
    return (tag.Status == WorkOrders::StatusOpen || tag.Status == WorkOrders::StatusOnAcct) &&
           tag.WorkorderNumber >= 1 && PaymentInRange(o, tag.Totals) && TypeAdmitted(o, tag.Type);
}

// ---- the report list and its pages ------------------------------------------------------------

struct DailySalesReport::Posting {
    int32_t Number = 0;
    // Points at the name inside the tag being handled. The scans decode every record into the same
    // tag object, so a Posting must not be kept beyond the call that fills it.
    const std::string* Customer = nullptr;
    uint8_t TaxExempt = 0;
    bool Active = false;
    uint8_t Status = 0;
    // Set to 'P' for orders of the open index, and to 'S' or 'P' for archived split orders
    // depending on whether they were paid in full by the end of the range.
    char Second = 0;   // second mark letter; 0 = none
};

// The reference is to the one cached text and changes with the next call for another day, so it
// has to be used before then. The separate flag keeps the first call from matching the day
// member's starting value.
const std::string& DailySalesReport::DayText(int32_t day) {
    // Orders of one day come together: its text is formed once.
    if (!dayTextSet_ || dayTextDay_ != day) {
        dayText_ = DateText(day);
        dayTextDay_ = day;
        dayTextSet_ = true;
    }
    return dayText_;
}

void DailySalesReport::AddLine(std::string text) {
    // Once the list is full, further lines are dropped without a sign, closing sections included;
    // the totals are kept elsewhere and go on counting.
    if (!Full()) Lines.push_back(std::move(text));
}

// PageNo must already hold the new page's number. The marker stands between pages, so the first
// page has none. The title ends in the word Page and gets the number here, three characters wide.
void DailySalesReport::NewDetailPage() {
    if (Full()) return;   // pages past the list's end are only counted
    if (PageNo != 1) AddLine(DetailPageMarker);
    AddLine(ReportTitle + RightIn(std::to_string(PageNo), 3));
    AddLine(SubTitle);
    AddLine("");
    AddLine(Heading1);
    AddLine(Heading2);
    AddLine(Heading3);
}

// Does not raise PageNo itself; PrintTaxSummary, which Finish calls earlier, has done that. Unlike
// a detail page it has no subtitle or column headings.
void DailySalesReport::NewSummaryPage() {
    if (PageNo != 1) AddLine(SummaryPageMarker);
    AddLine(ReportTitle + RightIn(std::to_string(PageNo), 3));
    AddLine("");
}

void DailySalesReport::BuildHeadings(bool customer) {
    // Field appends and puts a blank before a line that is not empty, so leftovers of an earlier
    // report have to go first.
    Heading1.clear();
    Heading2.clear();
    Heading3.clear();
    DashLine.clear();
    // Generic because the two heading tables differ in length and so are different types.
    auto build = [&](const auto& fields) {
        for (const HeadField& f : fields) {
            Field(Heading1, f.H1, f.Width, f.Right);
            Field(Heading2, f.H2, f.Width, f.Right);
            Field(Heading3, std::string(f.Width, '='), f.Width, f.Right);
            Field(DashLine, std::string(f.Width, '-'), f.Width, f.Right);
        }
    };
    if (customer)
        build(CustomerHeads);
    else
        build(StandardHeads);
}

void DailySalesReport::BuildTitleAndHeadings() {
    ReportTitle = LeftIn(common::TrimNull(Opt.CompanyName), 32) + std::string(14, ' ') + "Daily Sales Report" +
                  std::string(13, ' ') + Opt.StartText + " -- " + Opt.EndText + std::string(7, ' ') + "Page";
    if (Opt.IncRepairs && Opt.IncSales)
        SubTitle = "Includes Repairs and Sales Type = " + Opt.SalesTypeText;
    else if (Opt.IncRepairs)
        SubTitle = "Includes Repairs Only";
    else
        SubTitle = "Includes Sales Type = " + Opt.SalesTypeText;
    // The customer headings are for detail lines only. A summary without details takes the
    // standard ones, whose Heading3 also closes the class rows in PrintTaxSummary.
    BuildHeadings(Opt.ShowCust && !Opt.SummOnly);
}

// Puts the object back to its start, so one report can be run again with other options. The
// options must be in place before the headings are built from them, and PageNo must be 1 before
// the first page is written.
void DailySalesReport::Begin(const DailySalesOptions& options) {
    Opt = options;
    Lines.clear();
    ClearTotals();
    LineNo = 0;
    BuildTitleAndHeadings();
    PageNo = 1;
    NewDetailPage();
}

// A rule between the archived orders and those still in the open index. It does not count towards
// the page's lines.
void DailySalesReport::BetweenScans() {
    if (!Opt.SummOnly) AddLine(DashLine);
}

// The order matters. The totals line closes with the Heading3 of the detail layout before
// PrintTaxSummary may replace it, and PrintTaxSummary raises the page number that the revenue
// summary's title shows.
void DailySalesReport::Finish() {
    PrintTotalsLine();
    PrintTaxSummary();
    PrintRevenueSummary();
    PrintPayMethods();
    PrintWasteTotals();
}

// ---- work-order lines and sums ----------------------------------------------------------------

void DailySalesReport::DetailLine(const WoTotalsRec& t, const Posting& p, Kind kind, int k,
                                  const std::array<int64_t, 8>& price, int64_t tax, int64_t discount,
                                  int64_t profit) {
    if (!Full()) {
        const bool further = kind == Kind::FurtherPayment;
        // An order paid at once shows its date paid. Split payments show the day of their own
        // slot, and the first-slot line reads slot 0 whatever k is.
        const int32_t day = kind == Kind::FirstSlot    ? t.SplitDate[0]
                            : kind == Kind::OnePayment ? t.Date[WorkOrders::DatePaid]
                                                       : t.SplitDate[k];
        LineBuffer line;
        std::string_view date = DayText(day);
        if (further && !Opt.ShowCust) {
            const bool empty = p.Active ? common::DateFromFile(day) <= 0 : day <= 0;
            if (empty) date = BlankDate;
        }
        line.Field(date, 10, false);
        char numberText[16];
        // The usual numbers are written digit by digit with leading zeros, 1234 as 001234, which
        // is what the format in the other branch gives as well. Negative or longer numbers go
        // through that format and are then cut to six characters by the field.
        if (p.Number >= 0 && p.Number <= 999999) {
            int32_t n = p.Number;
            for (int i = 5; i >= 0; --i, n /= 10) numberText[i] = static_cast<char>('0' + n % 10);
            numberText[6] = '\0';
        } else {
            std::snprintf(numberText, sizeof numberText, "%06d", p.Number);
        }
        line.Field(numberText, 6, false);
        // P marks archived orders. An order in the open index shows A, except that a later-payment
        // line of an order with open status shows O.
        const char* flag = "P";
        if (p.Active) flag = (further && p.Status == WorkOrders::StatusOpen) ? "O" : "A";
        line.Field(flag, 1, false);
        // A further payment shows 0 for cost, discount, credit, order total and profit. Those
        // belong to the booking of the sale, and showing them with each payment would count them
        // again down the columns.
        const bool withCost = !further;
        const int64_t received = kind == Kind::FirstSlot    ? t.SplitAmount[0]
                                 : kind == Kind::OnePayment ? t.WorkorderTotal
                                                            : t.SplitAmount[k];
        if (Opt.ShowCust) {
            const unsigned method = kind == Kind::FirstSlot    ? t.SplitType[0]
                                    : kind == Kind::OnePayment ? t.PaymentMethod
                                                               : t.SplitType[k];
            line.Field(*p.Customer, 15, false);
            line.Field(std::string_view(PayMethodWord(method)).substr(0, 7), 7, false);
            line.AmountField(withCost ? Sum(t.Cost, 0, 5) : 0, 10);
            line.AmountField(Sum(price, 0, 5), 10);
        } else {
            // Labor is category 1 and parts category 0, but labor is printed first, so the indexes
            // run against the columns here and in the totals rows. Sublet takes in all of
            // categories 2 to 5.
            line.AmountField(withCost ? t.Cost[1] : 0, 10);
            line.AmountField(withCost ? t.Cost[0] : 0, 10);
            line.AmountField(withCost ? Sum(t.Cost, 2, 5) : 0, 10);
            line.AmountField(price[1], 10);
            line.AmountField(price[0], 10);
            line.AmountField(Sum(price, 2, 5), 10);
        }
        line.AmountField(withCost ? -discount : 0, 10);
        line.AmountField(tax, 9);
        line.AmountField(withCost ? -static_cast<int64_t>(t.Subtotal[WorkOrders::CatCredit]) : 0, 10);
        line.AmountField(received, 10);
        line.AmountField(withCost ? t.WorkorderTotal : 0, 10);
        line.AmountField(withCost ? profit : 0, 10);
        // A blank is put even when there is nothing to mark, so that the second letter stands in
        // the same column on each line.
        line.Put(p.TaxExempt == 1 ? 'X' : (t.WorkorderTax == 0 ? '*' : ' '));
        if (p.Second) line.Put(p.Second);
        AddLine(line.Text());
    }
    // Lines the list can no longer take still count, so later page numbers stay as they were.
    if (++LineNo > DetailPageLines - 1) {
        // The page turns as soon as it is full, not when the next line comes. The number must go
        // up before NewDetailPage prints it.
        ++PageNo;
        LineNo = 0;
        NewDetailPage();
    }
}

namespace {

// Costs of categories 6 and 7 are left out, as in the cost columns. A total of 10800 with 800 tax
// and costs of 6000 leaves a profit of 4000.
int64_t OrderProfit(const WoTotalsRec& t) {
    return static_cast<int64_t>(t.WorkorderTotal) - t.WorkorderTax - Sum(t.Cost, 0, 5);
}

} // namespace

// Books the order's sale with its first payment slot: the first payment (with the credit)
// shared out among the categories.
void DailySalesReport::BookFirstSlot(const WoTotalsRec& t, const Posting& p, const std::array<int64_t, 8>& disc) {
    // The order's total, costs and profit are booked in full by Book even if this payment covers
    // only part of them; just price and tax are shared out here. The received figure is the slot's
    // own amount, without the credit that AllocatePayment adds for slot 0.
    std::array<int64_t, 8> price{};
    int64_t tax = 0;
    for (int c = 0; c <= 7; ++c) {
        const Allocation a = AllocatePayment(t, c, 0, disc);
        price[c] = a.Amount;
        tax += a.Tax;
    }
    Book(t, p, Kind::FirstSlot, disc, price, tax, t.SplitAmount[0], t.SplitType[0]);
}

// Books an archived order paid in one payment: the whole order at once.
void DailySalesReport::BookOnePayment(const WoTotalsRec& t, const Posting& p) {
    std::array<int64_t, 8> price{};
    // The stored subtotals stand as they are, with nothing to divide and so no rounding; the tax
    // is the order's own figure.
    for (int c = 0; c <= 7; ++c) price[c] = t.Subtotal[c];
    Book(t, p, Kind::OnePayment, OrderDiscounts(t), price, t.WorkorderTax, t.WorkorderTotal, t.PaymentMethod);
}

// Counts the sale of an order: its total, costs, discounts and profit with the money
// received.
void DailySalesReport::Book(const WoTotalsRec& t, const Posting& p, Kind kind, const std::array<int64_t, 8>& disc,
                            const std::array<int64_t, 8>& price, int64_t tax, int64_t received, unsigned method) {
    const int64_t discount = Sum(disc, 0, 5);
    const int64_t profit = OrderProfit(t);
    // The order count, order totals, costs and discounts are added up here and not in
    // FurtherPayment, so an order must be booked no more than once per report. The Do methods see
    // to that by booking from slot 0 alone or from the single payment.
    Tot.WoCount += 1;
    Tot.WoTotalTot += t.WorkorderTotal;
    for (int c = 0; c <= 7; ++c) Tot.CostTot[c] += t.Cost[c];
    for (int c = 0; c <= 5; ++c) Tot.DiscTot[c] += disc[c];
    Tot.DiscountTot += discount;
    for (int c = 0; c <= 7; ++c) Tot.PriceTot[c] += price[c];
    ClassSums cs = SumsOf(Tot, ClassOf(p.TaxExempt == 1, t.WorkorderTax));
    for (int c = 0; c <= 5; ++c) {
        cs.Price[c] += price[c];
        cs.Cost[c] += t.Cost[c];
    }
    cs.Other[0] += discount;
    cs.Other[1] += tax;
    // The credit goes to its own place in Other, since the class prices above stop at category 5;
    // in PriceTot it is kept with the categories.
    cs.Other[2] += t.Subtotal[WorkOrders::CatCredit];
    cs.Other[3] += received;
    cs.Other[4] += t.WorkorderTotal;
    Tot.ProfitTot += profit;
    Tot.TaxTot += tax;
    Tot.RecvdTot += received;
    // The payment method code is the index, the same codes that PrintPayMethods walks through
    // later.
    Tot.PayAmtTot[method] += received;
    Tot.PayTaxTot[method] += tax;
    // The sums above are complete without the line, so a summary-only report gets the same totals.
    if (!Opt.SummOnly) DetailLine(t, p, kind, 0, price, tax, discount, profit);
}

// A payment in slot k after the booking: only the money received and how it divides.
void DailySalesReport::FurtherPayment(const WoTotalsRec& t, int k, const Posting& p,
                                      const std::array<int64_t, 8>& disc) {
    std::array<int64_t, 8> price{};
    int64_t tax = 0;
    for (int c = 0; c <= 7; ++c) {
        // The credit was counted whole with the first payment.
        if (c == WorkOrders::CatCredit) continue;
        const Allocation a = AllocatePayment(t, c, k, disc);
        price[c] = a.Amount;
        tax += a.Tax;
        Tot.PriceTot[c] += a.Amount;
    }
    const int64_t received = t.SplitAmount[k];
    const unsigned method = t.SplitType[k];
    // Here any non-zero exemption flag counts, where the booking and the mark test for 1.
    ClassSums cs = SumsOf(Tot, ClassOf(p.TaxExempt != 0, t.WorkorderTax));
    for (int c = 0; c <= 5; ++c) cs.Price[c] += price[c];
    cs.Other[1] += tax;
    cs.Other[3] += received;
    Tot.TaxTot += tax;
    Tot.RecvdTot += received;
    Tot.PayAmtTot[method] += received;
    Tot.PayTaxTot[method] += tax;
    // Discount and profit are passed as 0 because they were counted when the sale was booked.
    if (!Opt.SummOnly) DetailLine(t, p, Kind::FurtherPayment, k, price, tax, 0, 0);
}

void DailySalesReport::DoOneCurrWo(const WoTagRec& tag) {
    const WoTotalsRec& t = tag.Totals;
    Posting p;
    p.Number = tag.WorkorderNumber;
    p.Customer = &tag.CustomerName;
    p.TaxExempt = tag.TaxExempt;
    p.Active = true;
    p.Status = tag.Status;
    p.Second = 'P';
    const bool onAcct = tag.Status == WorkOrders::StatusOnAcct;
    // The order's discounts are the same for every slot.
    const std::array<int64_t, 8> disc = OrderDiscounts(t);
    // An order on account counts as sold, so its first payment books the sale. With slot 0 in
    // March and slot 1 in April, the April report takes in only the money of slot 1, without costs
    // or order count.
    if (onAcct && SlotInRange(Opt, t.SplitDate[0])) BookFirstSlot(t, p, disc);
    // For an order that is still open the loop starts at slot 0: its payments are money received,
    // but no sale is booked yet, so costs and order total stay out.
    for (int k = onAcct ? 1 : 0; k < WorkOrders::SplitCount; ++k)
        if (SlotInRange(Opt, t.SplitDate[k])) FurtherPayment(t, k, p, disc);
}

void DailySalesReport::DoOneArchWo(const ArchWoTagRec& tag) {
    const WoTotalsRec& t = tag.Totals;
    Posting p;
    p.Number = tag.WorkorderNumber;
    p.Customer = &tag.CustomerName;
    p.TaxExempt = tag.TaxExempt;
    p.Status = tag.Status;
    // Such an order was admitted by its date paid, so no slot has to be tested.
    if (t.PaymentMethod != WorkOrders::PayMethodSplit) {
        BookOnePayment(t, p);
        return;
    }
    // Adds up everything paid by the end of the range, earlier periods included. With a total of
    // 10000, 4000 paid on day 100 and 6000 on day 130, a range ending on day 110 gives the mark P
    // and one ending on day 130 gives S.
    int64_t paidToEnd = 0;
    for (int k = 0; k < WorkOrders::SplitCount; ++k)
        if (t.SplitDate[k] <= Opt.RangeTo) paidToEnd += t.SplitAmount[k];
    p.Second = paidToEnd >= t.WorkorderTotal ? 'S' : 'P';
    const std::array<int64_t, 8> disc = OrderDiscounts(t);
    if (SlotInRange(Opt, t.SplitDate[0])) BookFirstSlot(t, p, disc);
    for (int k = 1; k < WorkOrders::SplitCount; ++k)
        if (SlotInRange(Opt, t.SplitDate[k])) FurtherPayment(t, k, p, disc);
}

// ---- closing sections -----------------------------------------------------------------------

void DailySalesReport::ClearTotals() { Tot = DailySalesTotals{}; }

void DailySalesReport::PrintTotalsLine() {
    // Without detail lines there is nothing for this line to close; the totals still appear at the
    // foot of the class table.
    if (Opt.SummOnly) return;
    AddLine(Heading3);
    std::string line = TotalsHead();
    const auto& T = Tot;
    if (Opt.ShowCust) {
        Field(line, "", 15, false);
        Field(line, "", 7, false);
        Field(line, Amount(Sum(T.CostTot, 0, 5)), 10, true);
        Field(line, Amount(Sum(T.PriceTot, 0, 5)), 10, true);
        Field(line, Amount(-T.DiscountTot), 10, true);
        Field(line, Amount(T.TaxTot), 9, true);
        // Credits are summed as positive amounts and shown negated, like the discounts, so the
        // columns read as deductions.
        Field(line, Amount(-T.PriceTot[6]), 10, true);
        Field(line, Amount(T.RecvdTot), 10, true);
        Field(line, Amount(T.WoTotalTot), 10, true);
    } else {
        Figures(line, {T.CostTot[1], T.CostTot[0], Sum(T.CostTot, 2, 5), T.PriceTot[1], T.PriceTot[0],
                       Sum(T.PriceTot, 2, 5), -T.DiscountTot, T.TaxTot, -T.PriceTot[6], T.RecvdTot,
                       T.WoTotalTot});
    }
    Field(line, Amount(T.ProfitTot), 10, true);
    AddLine(std::move(line));
}

void DailySalesReport::PrintTaxSummary() {
    // Raised for the summary page that follows. The class table itself gets no title and stands
    // below the detail lines.
    ++PageNo;
    LineNo = 0;
    if (Opt.ShowCust && !Opt.SummOnly) {
        // The class rows use the standard columns, so the customer headings give way.
        static constexpr HeadField Heads[] = {
            {10, false, "", ""},           {6, false, "", ""},           {1, false, "", ""},
            {10, true, "Labor", "Cost"},   {10, true, "Parts", "Cost"},  {10, true, "Sublet", "Cost"},
            {10, true, "Labor", "Price"},  {10, true, "Parts", "Price"}, {10, true, "Sublet", "Price"},
            {10, true, "Disc.", "Amount"}, {9, true, "Tax", "Coll."},    {10, true, "Credit", "Amount"},
            {10, true, "Amount", "Recvd"}, {10, true, "W.O.", "Total"},  {10, true, "W.O.", "Profit"},
        };
        Heading1.clear();
        Heading2.clear();
        Heading3.clear();
        for (size_t i = 0; i < std::size(Heads); ++i) {
            const HeadField& f = Heads[i];
            Field(Heading1, f.H1, f.Width, f.Right);
            Field(Heading2, f.H2, f.Width, f.Right);
            // The first three rules fill their columns. The others are shorter than the column,
            // nine signs in ten places and six in the nine-wide tax column at index 10, and are
            // set to the left.
            const std::string rule = i == 0 ? "==========" : i == 1 ? "======" : i == 2 ? "=" : i == 10 ? "======" : "=========";
            Field(Heading3, rule, f.Width, false);
        }
        AddLine("");
        AddLine(Heading1);
        AddLine(Heading2);
        AddLine(Heading3);
    } else {
        AddLine("");
    }
    const auto& T = Tot;
    auto row = [&](std::string_view label, bool right, std::initializer_list<int64_t> figures) {
        // Seventeen places are the date and number fields with the blank between them (10 + 1 +
        // 6). After the empty flag field the figures fall under the same columns as in the detail
        // lines.
        std::string line = right ? RightIn(label, 17) : LeftIn(label, 17);
        Field(line, "", 1, false);
        Figures(line, figures);
        AddLine(std::move(line));
    };
    // Categories 4 and 5, the untaxed sublet and waste sold on taxable orders, are left out of
    // this row and shown in the next one. The rows of the other two classes take categories 2 to 5
    // together.
    row("Taxable WOs", false,
        {T.TxCost[1], T.TxCost[0], T.TxCost[2] + T.TxCost[3], T.TxPrice[1], T.TxPrice[0],
         T.TxPrice[2] + T.TxPrice[3], -T.TxOther[0], T.TxOther[1], -T.TxOther[2], T.TxOther[3], T.TxOther[4]});
    // The zeros hold the places of the columns; discount, tax and money received are not divided
    // within an order class and stand in full in the row above.
    row("Non-Tax Amt", true,
        {0, 0, T.TxCost[4] + T.TxCost[5], 0, 0, T.TxPrice[4] + T.TxPrice[5], 0, 0, 0, 0, 0});
    row("NonTaxable WOs", false,
        {T.NtCost[1], T.NtCost[0], T.NtCost[2] + T.NtCost[3] + T.NtCost[4] + T.NtCost[5], T.NtPrice[1],
         T.NtPrice[0], T.NtPrice[2] + T.NtPrice[3] + T.NtPrice[4] + T.NtPrice[5], -T.NtOther[0], T.NtOther[1],
         -T.NtOther[2], T.NtOther[3], T.NtOther[4]});
    row("Exempt WOs", false,
        {T.ExCost[1], T.ExCost[0], T.ExCost[2] + T.ExCost[3] + T.ExCost[4] + T.ExCost[5], T.ExPrice[1],
         T.ExPrice[0], T.ExPrice[2] + T.ExPrice[3] + T.ExPrice[4] + T.ExPrice[5], -T.ExOther[0], T.ExOther[1],
         -T.ExOther[2], T.ExOther[3], T.ExOther[4]});
    AddLine(Heading3);
    std::string totals = TotalsHead();
    // Taken from the report's own totals and not added up from the rows above.
    Figures(totals, {T.CostTot[1], T.CostTot[0], Sum(T.CostTot, 2, 5), T.PriceTot[1], T.PriceTot[0],
                     Sum(T.PriceTot, 2, 5), -T.DiscountTot, T.TaxTot, -T.PriceTot[6], T.RecvdTot, T.WoTotalTot});
    AddLine(std::move(totals));
}

void DailySalesReport::PrintRevenueSummary() {
    // A summary-only report goes on down the same page; otherwise the summary starts a page of its
    // own.
    if (Opt.SummOnly)
        AddLine("");
    else
        NewSummaryPage();
    const auto& T = Tot;
    const auto& P = T.PriceTot;
    const auto& C = T.CostTot;
    const auto& D = T.DiscTot;
    // Index 6 is the credit, which is taken off, and the tax collected is added on.
    const int64_t gross = Sum(P, 0, 5) - P[6] + T.TaxTot;
    const int64_t costs = Sum(C, 0, 5);
    // The tax contained in gross is taken out again, so it does not affect the profit. Prices of
    // 10000, tax 800, discounts 500 and costs 6000 give a gross of 10800 and a profit of 3500. It
    // is worked out from these sums, not read from the ProfitTot shown in the totals line.
    const int64_t profit = gross - T.DiscountTot - T.TaxTot - costs;
    AddLine(RevenueLine("Gross", " Revenue", "Total", "Taxable", "Non-Taxable"));
    AddLine(RevenueLine("", "Labor", Amount(P[1]), Amount(T.TxPrice[1]), Amount(T.ExPrice[1] + T.NtPrice[1])));
    AddLine(RevenueLine("", "Parts", Amount(P[0]), Amount(T.TxPrice[0]), Amount(T.ExPrice[0] + T.NtPrice[0])));
    // Sublet and waste are divided by category, 2 and 3 taxed, 4 and 5 untaxed. Labor and parts
    // have one category each, so their division follows the class of the order instead.
    AddLine(RevenueLine("", "Sublet", Amount(P[2] + P[4]), Amount(P[2]), Amount(P[4])));
    AddLine(RevenueLine("", "Waste", Amount(P[3] + P[5]), Amount(P[3]), Amount(P[5])));
    AddLine(RevenueLine("", "Credit", Amount(-P[6])));
    AddLine(RevenueLine("", "Sales Tax", Amount(T.TaxTot), "", "", Amount(gross)));
    AddLine("");
    AddLine(RevenueLine("Perce", "ntage Discount", "Total", "Taxable", "Non-Taxable"));
    AddLine(RevenueLine("", "Labor", Amount(D[1])));
    AddLine(RevenueLine("", "Parts", Amount(D[0])));
    AddLine(RevenueLine("", "Sublet", Amount(D[2] + D[4]), Amount(D[2]), Amount(D[4])));
    AddLine(RevenueLine("", "Waste", Amount(D[3] + D[5]), Amount(D[3]), Amount(D[5]), Amount(T.DiscountTot)));
    AddLine("");
    AddLine(RevenueLine("Net R", "evenue", "", "", "", Amount(gross - T.DiscountTot)));
    AddLine("");
    AddLine(RevenueLine("Expen", "se", "Total", "Taxable", "Non-Taxable"));
    AddLine(RevenueLine("", "Labor Cost", Amount(C[1]), Amount(T.TxCost[1]), Amount(T.ExCost[1] + T.NtCost[1])));
    AddLine(RevenueLine("", "Parts Cost", Amount(C[0]), Amount(T.TxCost[0]), Amount(T.ExCost[0] + T.NtCost[0])));
    AddLine(RevenueLine("", "Waste Cost", Amount(C[3] + C[5]), Amount(C[3]), Amount(C[5])));
    AddLine(RevenueLine("", "Sublet Cost", Amount(C[2] + C[4]), Amount(C[2]), Amount(C[4])));
    AddLine(RevenueLine("", "Sales Tax", Amount(T.TaxTot), "", "", Amount(costs + T.TaxTot)));
    AddLine("");
    const std::string percentage =
        gross == 0 ? "0.00"
                   : basic::Format(static_cast<double>(profit) / static_cast<double>(gross) * 100, "0.0000");
    AddLine(LeftIn("Gross", 5) + LeftIn(" Profit", 16) + "[" + RightIn(percentage, 10) + " % - " +
            RightIn(std::to_string(T.WoCount), 4) + " workorders]" + std::string(8, ' ') +
            RightIn(Amount(profit), 15));
}

void DailySalesReport::PrintPayMethods() {
    auto methodLine = [&](std::string_view word, int64_t amount, int64_t tax) {
        AddLine(PayMethodLine(word, amount, tax));
    };
    AddLine("");
    AddLine(std::string(80, '='));
    AddLine("Payment Method Breakdown");
    int64_t total = 0;
    // These six methods have a line each even when nothing came in, so the table keeps its shape
    // from day to day.
    for (unsigned m = 1; m <= 6; ++m) {
        methodLine(PayMethodWord(m), Tot.PayAmtTot[m], Tot.PayTaxTot[m]);
        total += Tot.PayAmtTot[m];
    }
    for (unsigned m = 9; m <= 12; ++m) {
        // The less common methods appear only with an amount. The test looks at the amount alone,
        // so a method whose payments cancel to 0 has no line.
        if (Tot.PayAmtTot[m] == 0) continue;
        methodLine(PayMethodWord(m), Tot.PayAmtTot[m], Tot.PayTaxTot[m]);
        total += Tot.PayAmtTot[m];
    }
    constexpr unsigned Nsf = 7;
    // Amounts under this method are shown negated and taken off the total: 30000 from the methods
    // above and 2000 here leave 28000.
    methodLine(PayMethodWord(Nsf), -Tot.PayAmtTot[Nsf], -Tot.PayTaxTot[Nsf]);
    total -= Tot.PayAmtTot[Nsf];
    // The pieces follow the widths in PayMethodLine, 5, 12, 3, 12, 13, 12 and 1, so the rule lies
    // under its columns. A change there has to be made here too.
    AddLine(std::string(5, ' ') + std::string(12, '=') + std::string(3, ' ') + std::string(12, '=') +
            "      =======" + std::string(12, '=') + "=");
    // The tax is the report's overall figure, not a sum kept along with the lines above.
    AddLine(PayMethodLine("   Total", total, Tot.TaxTot));
    AddLine(std::string(80, '='));
}

std::string PayMethodLine(std::string_view name, int64_t amount, int64_t tax) {
    return std::string(5, ' ') + LeftIn(name, 12) + std::string(3, ' ') + RightIn(Amount(amount), 12) +
           "      [Tax : " + RightIn(Amount(tax), 12) + "]";
}

void DailySalesReport::PrintWasteTotals() {
    const auto& T = Tot;
    auto waste = [](std::string_view label, int64_t amount) {
        return RightIn(label, 45) + std::string(3, ' ') + RightIn(Amount(amount), 12);
    };
    // Category 3 is the waste subject to tax and 5 the untaxed one; each is shown by the class of
    // its order, and the last line adds the sum of all six.
    AddLine(waste("Total Taxable Waste", T.TxPrice[3]));
    AddLine(waste("Total Non-Taxable Waste", T.NtPrice[3]));
    AddLine(waste("Total Exempt Waste", T.ExPrice[3]));
    AddLine("");
    AddLine(waste("Total Taxable untaxed Waste", T.TxPrice[5]));
    AddLine(waste("Total Non-Taxable untaxed Waste", T.NtPrice[5]));
    const int64_t all = T.TxPrice[3] + T.NtPrice[3] + T.ExPrice[3] + T.TxPrice[5] + T.NtPrice[5] + T.ExPrice[5];
    AddLine(waste("Total Exempt untaxed Waste", T.ExPrice[5]) + std::string(5, ' ') + RightIn(Amount(all), 12));
}

// ---- the scans --------------------------------------------------------------------------------

namespace {

void RequireFile(const char* name) {
    // The error names the file without its directory. It is raised before the file is opened, so
    // there is no handle to close at that point.
    if (!files::FileExists(common::DataDir + name))
        throw basic::RuntimeError(basic::ErrFileNotFound, std::string("File not found: ") + name);
}

} // namespace

namespace {

// Walks the tag file open as `fn` (and closes it): every whole tag, read in blocks under the
// open and decoded while still in the cache. A template, so that the daily sales' own scans
// call their booking straight, without a call through std::function for each of 100,000
// tags; the public scans pass theirs through.
template <class Decode, class Each>
void WalkTags(int scan, int fn, size_t recordLength, Decode decode, Each&& each, const ScanProgress& progress) {
    // Closes the file however the walk ends: at the last record, on an early stop or when decoding
    // or the callback throws.
    common::FileCloser close(fn);
    const int64_t length = files::LOF(fn);
    if (progress) progress(scan, 0, length);
    RecordFiles::RecordStream tags(fn, {recordLength});
    for (std::string_view rec; tags.Next(rec);) {
        // The position reported counts bytes from 1 and is told before the record is handled.
        if (progress) progress(scan, tags.Offset() + 1, length);
        if (!each(decode(rec))) break;
    }
    // Also reached when the callback stopped the walk early, so a progress display ends up full in
    // either case.
    if (progress) progress(scan, length, length);
}

template <class Each>
void WalkArchiveTags(const std::string& caller, Each&& each, const ScanProgress& progress) {
    // A missing archive ends the walk with an error instead of passing for an empty one. The tag
    // lives in the decoding lambda and is filled anew for each record, so a callback that wants to
    // keep anything must copy it.
    RequireFile(WorkOrders::ArchiveTagFileName);
    WalkTags(0, WorkOrders::OpenArchWOForReading(caller), WorkOrders::ArchWoTagRecLen,
             [tag = ArchWoTagRec()](std::string_view rec) mutable -> const ArchWoTagRec& {
                 WorkOrders::DecodeArchWoTag(rec, tag);
                 return tag;
             },
             each, progress);
}

template <class Each>
void WalkOpenTags(Each&& each, const ScanProgress& progress) {
    RequireFile(WorkOrders::OpenWoFileName);
    // The number 1 tells the progress callback that this is the second scan; the archive reports
    // itself as 0.
    WalkTags(1, OpenIndexForReading(), WorkOrders::WoTagRecLen,
             [tag = WoTagRec()](std::string_view rec) mutable -> const WoTagRec& {
                 WorkOrders::DecodeWoTag(rec, tag);
                 return tag;
             },
             each, progress);
}

} // namespace

// The callback returns false to stop early. The tag it is given is overwritten by the next record.
void ForEachArchiveTag(const std::string& caller, const std::function<bool(const ArchWoTagRec&)>& each,
                       const ScanProgress& progress) {
    WalkArchiveTags(caller, each, progress);
}

void ForEachOpenTag(const std::function<bool(const WoTagRec&)>& each, const ScanProgress& progress) {
    WalkOpenTags(each, progress);
}

void ScanArchiveTags(DailySalesReport& report, const ScanProgress& progress) {
    WalkArchiveTags(
        "frmDailySales.cmdUpdate_Click",
        [&](const ArchWoTagRec& tag) {
            // Selection depends on the report's options, so Begin must have run. The scan goes
            // through the whole file, because a non-qualifying tag says nothing about those after
            // it.
            if (ArchTagQualifies(report.Opt, tag)) report.DoOneArchWo(tag);
            return true;
        },
        progress);
}

void ScanOpenIndex(DailySalesReport& report, const ScanProgress& progress) {
    WalkOpenTags(
        [&](const WoTagRec& tag) {
            if (ActiveTagQualifies(report.Opt, tag)) report.DoOneCurrWo(tag);
            return true;
        },
        progress);
}

// Archived orders come first, then the rule, then the orders still in the index. Finish must come
// last because it prints the sums both scans have built up. If a file is missing, the error leaves
// from the scan and the report keeps the lines made so far, without closing sections.
void RunDailySales(DailySalesReport& report, const DailySalesOptions& options, const ScanProgress& progress) {
    report.Begin(options);
    ScanArchiveTags(report, progress);
    report.BetweenScans();
    ScanOpenIndex(report, progress);
    report.Finish();
}

} // namespace receivables
