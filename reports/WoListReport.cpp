// reports/WoListReport.cpp -- the work-order list report.
#include "reports/WoListReport.h"

#include <cctype>
#include <unordered_map>
#include <unordered_set>

#include "common/Amounts.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "receivables/ReportText.h"
#include "stores/Customers.h"
#include "stores/RecordFile.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"

namespace reports {

using WorkOrders::WoTotalsRec;

namespace {

// Turns the work-order index and the archive tags into the text lines of an order list and a
// totals list. Run resets the totals, sets up the tax-exempt lookup, then makes one pass over the
// index for the active statuses and one over the archive, as the options ask. A selected order
// goes through AddToClassTotals, which picks its class, adds its figures and leaves them in
// values_ for LineOf to print. BuildTotalsList lays out the sums unless the run was cancelled.
// ReadListedOrder goes the other way, from a printed line back to its order.
constexpr const char* Heading1Words[ReportColumns] = {"Labor", "Parts", "Waste/", "Total", "Labor", "Parts",
                                                      "Waste/", "Credit", "Discnt", "Total", "W.O."};
constexpr const char* Heading2Words[ReportColumns] = {"Cost",   "Cost",   "Sublet", "Cost", "Price", "Price",
                                                      "Sublet", "Amount", "Amount", "Tax",  "Total"};
// Indexed by class, as are ClassMarks, ClassTotals and ClassDiscounts; the order must stay the
// same in all of them.
constexpr const char* ClassLabels[3] = {"Taxable WOs", "NonTaxable WOs", "Exempt WOs"};
constexpr char ClassMarks[3] = {' ', '*', 'X'};
// Same order as the array WoDiscounts returns; a change to one alone would put amounts under the
// wrong heading.
constexpr const char* DiscountWords[DiscountKinds] = {"Labor", "Parts", "Sublet", "NT Sublet", "Waste", "NT Waste"};

std::string Left(std::string_view text, size_t width) { return receivables::LeftIn(text, width); }
std::string Right(std::string_view text, size_t width) { return receivables::RightIn(text, width); }

// A stored date in its ten columns, blank for a day number below 1.
std::string DateField(int32_t day) { return Left(day < 1 ? std::string() : receivables::DateText(day), 10); }

// The amounts of a line appended in place: the list builds one line per order.
void AppendAmount(std::string& line, int64_t cents, size_t width) {
    const std::string text = receivables::Amount(cents);
    // A text that fills or exceeds the width still gets one blank, so amounts never run together:
    // in width 9, seven characters get two blanks, while ten get one and push the rest of the line
    // right.
    line.append(text.size() < width ? width - text.size() : 1, ' ');
    line += text;
}

void AppendNumber(std::string& line, int32_t number) {
    // The quick path below has room for six digits without a sign; 42 comes out as 000042.
    if (number < 0 || number > 999999) {
        line += common::SixDigits(number);
        return;
    }
    char digits[6];
    for (int i = 5; i >= 0; --i, number /= 10) digits[i] = static_cast<char>('0' + number % 10);
    line.append(digits, 6);
}

template <size_t N>
std::string AmountsIn(const std::array<int64_t, N>& values, size_t width) {
    std::string line;
    for (int64_t v : values) AppendAmount(line, v, width);
    return line;
}

} // namespace

std::string AmountField(int64_t cents, size_t width) {
    std::string field;
    AppendAmount(field, cents, width);
    return field;
}

std::array<int64_t, DiscountKinds> WoDiscounts(const WoTotalsRec& t) {
    const std::array<int64_t, 8> d = receivables::OrderDiscounts(t);
    using namespace WorkOrders;
    return {d[CatLabor], d[CatParts], d[CatSublet], d[CatNonTaxSublet], d[CatWaste], d[CatNonTaxWaste]};
}

std::array<int64_t, ReportColumns> WoColumnValues(const WoTotalsRec& t) {
    using namespace WorkOrders;
    const auto& c = t.Cost;
    const auto& s = t.Subtotal;
    int64_t discount = 0;
    for (int64_t d : WoDiscounts(t)) discount += d;
    // The first term is widened so that the whole sum is done in 64 bits; four 32-bit amounts
    // could overflow otherwise.
    const int64_t wasteSubletCost = int64_t{c[CatSublet]} + c[CatNonTaxSublet] + c[CatWaste] + c[CatNonTaxWaste];
    // Same order as the heading words. The discount at index 8 keeps its sign in the totals;
    // LineOf turns it for the order's line.
    return {c[CatLabor],
            c[CatParts],
            wasteSubletCost,
            int64_t{c[CatLabor]} + c[CatParts] + wasteSubletCost,
            s[CatLabor],
            s[CatParts],
            int64_t{s[CatSublet]} + s[CatNonTaxSublet] + s[CatWaste] + s[CatNonTaxWaste],
            s[CatCredit],
            discount,
            t.WorkorderTax,
            t.WorkorderTotal};
}

std::string DetailHeading1(bool dates) {
    // Nine blanks stand over six digits, a blank and the two-character mark; a date takes ten
    // columns and a blank, hence 11.
    std::string line(9, ' ');
    line += dates ? Left("   Open", 11) + Left("  Closed", 11) + Left("   Paid", 11) : std::string(11, ' ');
    for (const char* w : Heading1Words) line += Right(w, 9);
    return line;
}

std::string DetailHeading2(bool dates) {
    std::string line = Left(" W.O.", 9);
    for (int i = 0; i < (dates ? 3 : 1); ++i) line += Left("   Date", 11);
    for (const char* w : Heading2Words) line += Right(w, 9);
    return line + "  ";
}

std::string TotalsHeading1() {
    std::string line(15, ' ');
    for (const char* w : Heading1Words) line += Right(w, 11);
    return line;
}

std::string TotalsHeading2() {
    std::string line(15, ' ');
    for (const char* w : Heading2Words) line += Right(w, 11);
    return line;
}

// The date texts of one run: orders of a range share few days.
const std::string& WoDateTexts::Of(int32_t day) {
    auto found = texts_.find(day);
    // A day is formatted when first met and looked up after that; days below 1 are stored as
    // blanks too.
    if (found == texts_.end()) found = texts_.emplace(day, DateField(day)).first;
    return found->second;
}

namespace {

std::string LineOf(int32_t number, const std::string& statusMark, const WoTotalsRec& t,
                   std::array<int64_t, ReportColumns> values, int32_t selectingDay, bool dates, char classMark,
                   WoDateTexts& dateTexts) {
    std::string line;
    // Room for the whole line at once: 9 + 33 + 99 + 2 = 143 characters with three dates, 121 with
    // one, as long as each amount fits its nine columns.
    line.reserve(dates ? 150 : 128);
    AppendNumber(line, number);
    line += ' ';
    line += statusMark;
    if (dates) {
        for (int32_t day : t.Date) line.append(dateTexts.Of(day)).push_back(' ');
    } else {
        line.append(dateTexts.Of(selectingDay)).push_back(' ');
    }
    // This call has its own copy of the values, so turning the discount's sign for print leaves
    // the caller's figures alone.
    values[8] = -values[8];
    for (int64_t v : values) AppendAmount(line, v, 9);
    line += ' ';
    line += classMark;
    return line;
}

} // namespace

std::string DetailLine(int32_t number, const std::string& statusMark, const WoTotalsRec& t, int32_t selectingDay,
                       bool dates, char classMark, WoDateTexts& dateTexts) {
    return LineOf(number, statusMark, t, WoColumnValues(t), selectingDay, dates, classMark, dateTexts);
}

std::string DetailLine(int32_t number, const std::string& statusMark, const WoTotalsRec& t, int32_t selectingDay,
                       bool dates, char classMark) {
    WoDateTexts dateTexts;
    return DetailLine(number, statusMark, t, selectingDay, dates, classMark, dateTexts);
}

std::vector<std::string> BuildTotalsList(const WoListTotals& totals) {
    std::vector<std::string> lines{TotalsHeading1(), TotalsHeading2()};
    std::array<int64_t, ReportColumns> grand{};
    for (int k = 0; k < 3; ++k) {
        lines.push_back(Left(ClassLabels[k], 15) + AmountsIn(totals.ClassTotals[k], 11));
        // The grand line is summed here from the three classes rather than kept during the run, so
        // it cannot disagree with them.
        for (int c = 0; c < ReportColumns; ++c) grand[c] += totals.ClassTotals[k][c];
    }
    std::string separator(15, '=');
    for (int c = 0; c < ReportColumns; ++c) separator += " ==========";
    lines.push_back(separator);
    lines.push_back(std::string(15, ' ') + AmountsIn(grand, 11));
    lines.push_back("");
    lines.push_back("");
    std::string discounts = Left("Discounts", 15);
    for (const char* w : DiscountWords) discounts += Right(w, 11);
    lines.push_back(discounts);
    for (int k = 0; k < 3; ++k) lines.push_back(Left(ClassLabels[k], 15) + AmountsIn(totals.ClassDiscounts[k], 11));
    return lines;
}

std::vector<std::string> TotalsLegend() {
    return {"", "X = Tax Exempt (Customer tax id on file)", "* = Non-taxable (Not tax exempt, total tax = 0.00)"};
}

bool ReadListedOrder(const std::string& line, ListedOrder& order) {
    // The number is read whole: one of more than six digits pushes the rest of the line on.
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    // AppendNumber pads to six digits and a 32-bit number has at most ten. Heading and totals
    // lines start with no digit and fail here.
    if (digits < 6 || digits > 10) return false;
    const size_t slash = digits + 5;   // "nnnnnn M mm/dd/yyyy": the first date's first slash
    // In 000042 P 12/01/2026 the slash is at index 6 + 5 = 11: blank, mark, blank and two month
    // digits come between.
    if (line.size() <= slash || line[slash] != '/' || line[digits] != ' ') return false;
    // Ten digits may exceed 32 bits, so the number is read as 64 and tested before the cast. The
    // caller's order is written only after every check has passed.
    const int64_t number = std::stoll(line.substr(0, digits));
    if (number > INT32_MAX) return false;
    order.Number = static_cast<int32_t>(number);
    order.Archived = line[digits + 1] == 'P';
    return true;
}

// ---- The run ------------------------------------------------------------------------------

// The customer tags, loaded once per run and found by number; each order's record read as
// the customer file holds it when the order is reached.
class WoListReport::CustomerTaxIds {
public:
    CustomerTaxIds() {
        Customers::LoadCustomerTags();
        const std::vector<Customers::CustTagRec>& tags = Customers::CustTagCache;
        offsets_.reserve(tags.size());
        // The first tag of a number, as a search from the front finds it.
        for (const Customers::CustTagRec& tag : tags) offsets_.try_emplace(tag.CustomerNumber, tag.DataOffset);
    }
    bool Exempt(int32_t customerNumber) {
        const auto found = offsets_.find(customerNumber);
        // An unknown customer counts as not exempt, as does one whose record cannot be read;
        // exemption takes a tax id that is not empty.
        if (found == offsets_.end()) return false;
        std::string taxId;
        if (!records_.Read(found->second, taxId)) {
            ReportBadOffset(found->second);
            return false;
        }
        return !taxId.empty();
    }

private:
    // As the store reports it, once per tag and run rather than once per order.
    void ReportBadOffset(int32_t offset) {
        if (!reported_.insert(offset).second) return;
        ui::MsgBox("Invalid file offset supplied to ReadCustomer = " + std::to_string(offset));
    }
    std::unordered_map<int32_t, int32_t> offsets_;
    std::unordered_set<int32_t> reported_;
    Customers::CustTaxIdReader records_;
};

bool WoListReport::Run() {
    Totals = {};
    dateTexts_ = {};
    headingsPending_ = true;
    List1Lines.clear();
    CustomerTaxIds taxIds;
    // Captures a local by reference, so exemptOf_ must be empty before Run returns. The guard
    // below is declared after taxIds and is therefore destroyed first.
    exemptOf_ = [&taxIds](int32_t customer) { return taxIds.Exempt(customer); };
    // However the run ends (a pass that cannot read its file throws), the lookup goes with it.
    struct Forget {
        std::function<bool(int32_t)>& exemptOf;
        ~Forget() { exemptOf = {}; }
    } forget{exemptOf_};
    const bool anyActive = Options.Status[0] || Options.Status[1] || Options.Status[2];
    if (anyActive) DoActiveWOs();
    if (!CancelRequested && Options.Status[3]) DoArchivedWOs();
    // A cancelled run leaves what its passes listed, and the totals list as it was.
    if (CancelRequested) return false;
    List2Lines = BuildTotalsList(Totals);
    for (std::string& line : TotalsLegend()) List2Lines.push_back(std::move(line));
    return true;
}

void WoListReport::AddListHeadings() {
    // Empties the list, so it may run only before the first order line; headingsPending_ keeps the
    // archive pass from wiping the active lines.
    List1Lines.clear();
    DetailHeading1Text = DetailHeading1(Options.Dates);
    DetailHeading2Text = DetailHeading2(Options.Dates);
    List1Lines.push_back(DetailHeading1Text);
    List1Lines.push_back(DetailHeading2Text);
    headingsPending_ = false;
}

void WoListReport::CountRecord(int64_t& count) {
    ++count;
    // DoActiveWOs tests CancelRequested straight after, so a cancel set while events are served
    // stops the pass at this record.
    if (count % 100 == 0 && ServeEvents) ServeEvents();
}

namespace {

// Closes the store's file number however the pass ends.
struct OpenNumber {
    int number;
    ~OpenNumber() { common::CloseFile(number); }
};

} // namespace

void WoListReport::DoActiveWOs() {
    AddListHeadings();
    // Declared ahead of the stream, so the stream is gone before the number is closed.
    OpenNumber file{WorkOrders::OpenActiveWOForReading()};
    // Read in large blocks under the one open, each entry decoded from its block.
    RecordFiles::RecordStream entries(file.number, {WorkOrders::WoTagRecLen});
    int64_t count = 0;
    for (std::string_view rec; entries.Next(rec);) {
        const WorkOrders::WoTagRec tag = WorkOrders::DecodeWoTag(rec);
        if (tag.Type != 2 && tag.WorkorderNumber > 0) {
            // Open orders are dated by their opening, closed and on-account ones by their closing.
            // One opened on 11/28 and closed on 12/03 falls in a December range once closed, but
            // not while open.
            int32_t date = 0;
            bool selected = true;
            if (tag.Status == WorkOrders::StatusOpen && Options.Status[0])
                date = tag.Totals.Date[WorkOrders::DateOpen];
            else if (tag.Status == WorkOrders::StatusClosed && Options.Status[1])
                date = tag.Totals.Date[WorkOrders::DateClosed];
            else if (tag.Status == WorkOrders::StatusOnAcct && Options.Status[2])
                date = tag.Totals.Date[WorkOrders::DateClosed];
            else
                selected = false;
            if (selected && Options.RangeStart <= date && date <= Options.RangeStop) AddActiveWoLine(tag, date);
        }
        CountRecord(count);
        if (CancelRequested) break;
    }
}

void WoListReport::DoArchivedWOs() {
    // Used for the progress total alone, so an unreadable length becomes 0 here and the open below
    // decides whether the pass can run.
    const int64_t length = [] {
        try {
            return files::FileLen(common::DataDir + WorkOrders::ArchiveTagFileName);
        } catch (const basic::RuntimeError&) {
            return int64_t{0};
        }
    }();
    if (ProgressStart) ProgressStart(static_cast<double>(length) / static_cast<double>(WorkOrders::ArchWoTagRecLen));
    if (headingsPending_) AddListHeadings();
    // Built before the file is opened, so ProgressEnd is called even when the open or a read
    // throws; it runs last, after the file is closed.
    struct EndProgress {
        const std::function<void()>& end;
        ~EndProgress() { if (end) end(); }
    } endProgress{ProgressEnd};
    OpenNumber file{WorkOrders::OpenArchWOForReading("frmWorkorderList.DoArchivedWOs")};
    RecordFiles::RecordStream tags(file.number, {WorkOrders::ArchWoTagRecLen});
    int64_t count = 0;
    for (std::string_view rec; tags.Next(rec);) {
        const WorkOrders::ArchWoTagRec tag = WorkOrders::DecodeArchWoTag(rec);
        // The archive pass lists paid orders only, yet picks them by closing date, not by the paid
        // date.
        if (tag.Type != 2 && tag.WorkorderNumber > 0 && tag.Status == WorkOrders::StatusPaid) {
            const int32_t date = tag.Totals.Date[WorkOrders::DateClosed];
            if (Options.RangeStart <= date && date <= Options.RangeStop) AddArchivedWoLine(tag, date);
        }
        ++count;
        if (Progress) Progress(count);
        if (count % 100 == 0 && ServeEvents) ServeEvents();
        if (CancelRequested) break;
    }
}

namespace {
std::string ActiveMark(uint8_t status) {
    switch (status) {
    case WorkOrders::StatusOpen: return "O ";
    case WorkOrders::StatusClosed: return "C ";
    // Reached by the on-account orders: DoActiveWOs passes on no other status.
    default: return "A ";
    }
}
} // namespace

void WoListReport::AddActiveWoLine(const WorkOrders::WoTagRec& tag, int32_t date) {
    // Must come before LineOf, which prints the values_ set here. It also comes before the summary
    // test, so a summary run has full totals and no order lines.
    const char mark = AddToClassTotals(tag.Totals, tag.CustomerNumber);
    if (Options.SummaryOnly) return;
    List1Lines.push_back(
        LineOf(tag.WorkorderNumber, ActiveMark(tag.Status), tag.Totals, values_, date, Options.Dates, mark, dateTexts_));
}

void WoListReport::AddArchivedWoLine(const WorkOrders::ArchWoTagRec& tag, int32_t date) {
    const char mark = AddToClassTotals(tag.Totals, tag.CustomerNumber);
    if (Options.SummaryOnly) return;
    // P is the mark ReadListedOrder takes for an archived order.
    List1Lines.push_back(LineOf(tag.WorkorderNumber, "P ", tag.Totals, values_, date, Options.Dates, mark, dateTexts_));
}

char WoListReport::AddToClassTotals(const WoTotalsRec& t, int32_t customerNumber) {
    int k = TaxableClass;
    // Exemption is tested first: an exempt customer's order with no tax is marked X, not *.
    if (exemptOf_ && exemptOf_(customerNumber)) k = ExemptClass;
    else if (t.WorkorderTax == 0) k = NonTaxableClass;
    values_ = WoColumnValues(t);
    for (int c = 0; c < ReportColumns; ++c) Totals.ClassTotals[k][c] += values_[c];
    const std::array<int64_t, DiscountKinds> discounts = WoDiscounts(t);
    for (int d = 0; d < DiscountKinds; ++d) Totals.ClassDiscounts[k][d] += discounts[d];
    return ClassMarks[k];
}

} // namespace reports
