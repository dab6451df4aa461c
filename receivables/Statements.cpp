// receivables/Statements.cpp -- the statement list and the printed statement.
#include "receivables/Statements.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "platform/basic/Bytes.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "receivables/ApplyPayments.h"
#include "receivables/ReportText.h"
#include "stores/Customers.h"
#include "stores/WoFigures.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

namespace receivables {

using common::TrimNull;

namespace {

bool InRange(const DayRange& range, int32_t closed) { return range.From <= closed && closed <= range.To; }

// Told from the entry's bytes, so that the entries passed over are never decoded.
bool OnAcctInRange(std::string_view entry, const DayRange& range) {
    using namespace WorkOrders;
    return static_cast<uint8_t>(entry[TagStatusOffset]) == StatusOnAcct && basic::GetI32(entry, 0) != 0 &&
           InRange(range, basic::GetI32(entry, WoTagTotalsOffset + WoTotalsDateOffset + 4 * DateClosed));
}

template <class Visit>
void WalkOnAcctEntries(const DayRange& range, Visit&& visit) {
    int fn = OpenIndexForReading();
    common::FileCloser closeIndex(fn);
    WorkOrders::ForEachActiveWOBytes(fn, [&](int64_t, std::string_view entry) {
        if (OnAcctInRange(entry, range)) visit(entry);
    });
}

// The customers of the list as the walk sums them, each once in the order of its first
// order: looked up by number in a table kept at most half full, of 8 bytes a slot, and
// summed in records of their own, so that each order of a big shop's tens of thousands
// of customers touches two small places in memory and allocates nothing.
class ListSums {
public:
    struct Customer {
        int64_t Balance = 0;
        int64_t Orders = 0;
        int32_t Number = 0;
        std::array<char, 32> Name{};   // the last order's bytes as they stand
    };

    Customer& Of(int32_t number) {
        if (2 * (customers_.size() + 1) > slots_.size()) Grow();
        for (size_t at = SlotOf(number);; at = (at + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[at];
            if (slot.Position == 0) {
                customers_.push_back({});
                customers_.back().Number = number;
                slot = {number, static_cast<uint32_t>(customers_.size())};
                return customers_.back();
            }
            if (slot.Number == number) return customers_[slot.Position - 1];
        }
    }
    const std::vector<Customer>& Customers() const { return customers_; }

private:
    struct Slot {
        int32_t Number = 0;
        uint32_t Position = 0;   // in customers_ from 1; 0 a free slot
    };

    size_t SlotOf(int32_t number) const {
        // Fibonacci hashing: numbers a fixed step apart still spread over the whole table.
        return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(number)) * 0x9E3779B97F4A7C15ull) >>
                                   (64 - bits_));
    }
    void Grow() {
        bits_ = slots_.empty() ? 6 : bits_ + 1;
        slots_.assign(size_t(1) << bits_, Slot{});
        for (size_t k = 0; k < customers_.size(); ++k) {
            size_t at = SlotOf(customers_[k].Number);
            while (slots_[at].Position != 0) at = (at + 1) & (slots_.size() - 1);
            slots_[at] = {customers_[k].Number, static_cast<uint32_t>(k + 1)};
        }
    }

    std::vector<Slot> slots_;
    std::vector<Customer> customers_;
    int bits_ = 0;
};

} // namespace

const std::vector<uint32_t>& OnAcctOrders::WosOf(int32_t customer) const {
    static const std::vector<uint32_t> none;
    const auto at = CustomerAt.find(customer);
    return at == CustomerAt.end() ? none : Customers[at->second].Wos;
}

void WalkOnAcctInRange(const DayRange& range, const std::function<void(WorkOrders::WoTagRec& tag)>& visit) {
    WalkOnAcctEntries(range, [&](std::string_view entry) {
        WorkOrders::WoTagRec tag = WorkOrders::DecodeWoTag(entry);
        visit(tag);
    });
}

void WalkOnAcctEntriesInRange(const DayRange& range, const std::function<void(std::string_view entry)>& visit) {
    WalkOnAcctEntries(range, visit);
}

OnAcctOrders ReadOnAcctInRange(const DayRange& range) {
    OnAcctOrders orders;
    WalkOnAcctInRange(range, [&](WorkOrders::WoTagRec& tag) {
        const auto [at, added] =
            orders.CustomerAt.try_emplace(tag.CustomerNumber, static_cast<uint32_t>(orders.Customers.size()));
        if (added) orders.Customers.push_back({tag.CustomerNumber, {}});
        orders.Customers[at->second].Wos.push_back(static_cast<uint32_t>(orders.Wos.size()));
        orders.Wos.push_back(std::move(tag));
    });
    return orders;
}

const OnAcctOrders& KeptOnAcctOrders::InRange(const DayRange& range) {
    // Stamped before the read: a write during it reads again next time.
    const files::FileStamp now = files::StampOf(common::DataDir + WorkOrders::OpenWoFileName);
    if (kept_ && range.From == range_.From && range.To == range_.To && now == stamp_) return orders_;
    kept_ = false;
    orders_ = ReadOnAcctInRange(range);
    // Each statement printed from them looks its customer up by number: the index is made
    // now, with the orders, not at the first Print.
    Customers::CustTagIndex(0);
    range_ = range;
    stamp_ = now;
    kept_ = true;
    return orders_;
}

std::vector<StatementCust> LoadStatementList(const DayRange& range) {
    // A line takes each order's balance and the name of the customer's last order only: the
    // name's bytes are kept as they come and decoded once a customer.
    ListSums sums;
    WalkOnAcctEntries(range, [&](std::string_view entry) {
        ListSums::Customer& c = sums.Of(basic::GetI32(entry, WorkOrders::WoTagCustomerNumberOffset));
        ++c.Orders;
        c.Balance += WorkOrders::GetWoBalance(entry);
        entry.copy(c.Name.data(), c.Name.size(), WorkOrders::WoTagCustomerNameOffset);
    });
    std::vector<StatementCust> list;
    list.reserve(sums.Customers().size());
    for (const ListSums::Customer& c : sums.Customers())
        list.push_back({c.Number, c.Orders, c.Balance,
                        TrimNull(basic::GetText(std::string_view(c.Name.data(), c.Name.size()), 0, 32))});
    return list;
}

std::vector<StatementCust> StatementListOf(const OnAcctOrders& orders) {
    std::vector<StatementCust> list;
    list.reserve(orders.Customers.size());
    for (const OnAcctOrders::Customer& c : orders.Customers) {
        StatementCust& line = list.emplace_back();
        line.CustomerNumber = c.Number;
        line.OpenWoCount = static_cast<int64_t>(c.Wos.size());
        for (uint32_t k : c.Wos) line.BalanceDue += WorkOrders::GetWoBalance(orders.Wos[k]);
        if (!c.Wos.empty()) line.CustName = TrimNull(orders.Wos[c.Wos.back()].CustomerName);
    }
    return list;
}

std::string StatementLine(const StatementCust& c) {
    // Laid out in one string: a big shop lists tens of thousands of customers. The name and
    // the count keep their leftmost characters, the balance every digit.
    constexpr size_t NameWidth = 48, CountWidth = 3, BalanceWidth = 14;
    std::string line;
    line.reserve(NameWidth + CountWidth + BalanceWidth);
    line.append(c.CustName).append(" (").append(common::SixDigits(c.CustomerNumber)).append(")");
    line.resize(NameWidth, ' ');
    const std::string count = std::to_string(c.OpenWoCount);
    if (count.size() < CountWidth) line.append(CountWidth - count.size(), ' ');
    line.append(count, 0, CountWidth);
    const std::string balance = Amount(c.BalanceDue);
    if (balance.size() < BalanceWidth) line.append(BalanceWidth - balance.size(), ' ');
    line += balance;
    return line;
}

// ---- the printed statement --------------------------------------------------------------------

namespace {

struct Sums {
    int64_t Labor = 0, Parts = 0, Sublet = 0, Waste = 0, Tax = 0, Total = 0, Balance = 0;
};

class StatementPrint {
public:
    StatementPrint(int32_t customer, const OnAcctOrders& orders, const StatementTexts& texts)
        : p_(print::CurrentPrinter()), customer_(customer), orders_(orders), texts_(texts) {}

    void Run() {
        // The totals' line runs from column 2 to 88, inside a frame that ends a cell inside
        // the printable edge: a sheet narrower than that prints the statement scaled down. A
        // pre-printed form keeps its own positions.
        const bool plainPaper = common::SysRec.use_pre_printed_forms != 'Y';
        const common::FittedColumns fit(plainPaper ? 89 : 0, p_.Orientation());
        StartStatementPage();
        p_.FontBold = true;
        PrintStatementCompany();
        PrintStatementHeader();
        PrintStatementWos();
        PrintStatementTerms();
        if (prePrinted_) PrintPreprintedTotals();
        else PrintStatementTotals();
        p_.EndDoc();
    }

private:
    double W() const { return p_.ScaleWidth(); }
    double H() const { return p_.ScaleHeight(); }
    void Size(double size) { p_.FontSize = size; }
    void Text(const std::string& text) { p_.Print(text, false); }
    // Ends the line; the next starts at the line start.
    void EndLine() {
        p_.Print("", true);
        p_.CurrentX = lineStart_;
    }
    void Line(const std::string& text) {
        Text(text);
        EndLine();
    }
    std::string Label(const std::string& text, size_t width) const {
        return prePrinted_ ? std::string(width, ' ') : LeftIn(text, width);
    }

    void StartStatementPage() {
        common::SetPrintFont();
        lineStart_ = 0;
        p_.CurrentX = 0;
        for (int i = 0; i < common::SysRec.lines_from_tof; ++i) Line(" ");
        prePrinted_ = common::SysRec.use_pre_printed_forms == 'Y';
    }

    void PrintStatementCompany() {
        const common::SysRecord& s = common::SysRec;
        if (prePrinted_) {
            Size(16);
            p_.CurrentX = 1;
            EndLine();
            Size(6);
            EndLine();
            Size(10);
            p_.CurrentX = 1;
            EndLine();
            Size(12);
            return;
        }
        Size(16);
        p_.CurrentX = 1;
        Text(TrimNull(s.company_name));
        Size(10);
        common::PrintRight(TrimNull(s.company_address), true);
        Size(6);
        EndLine();
        Size(10);
        p_.CurrentX = 1;
        Text(TrimNull(s.extra_company_name));
        common::PrintRight(TrimNull(s.company_city) + ", " + TrimNull(s.company_state) + " " + TrimNull(s.company_zip),
                           true);
        Size(12);
        std::string phone = TrimNull(s.company_phone1);
        const std::string second = TrimNull(s.company_phone2);
        if (!second.empty()) phone += (phone.empty() ? "" : " ") + second;
        common::PrintCentered(phone, false);
        Line(" ");
    }

    // Six fields: label (8 points), value, label, value, label, value (10 points).
    void Row(const std::array<std::string, 6>& f, const std::array<size_t, 6>& widths) {
        for (size_t i = 0; i < 6; ++i) {
            Size(i % 2 == 0 ? 8 : 10);
            Text(i % 2 == 0 ? Label(f[i], widths[i]) : LeftIn(f[i], widths[i]));
        }
        EndLine();
    }

    // The header's fields, the blank fourth one narrowed where the printable width is short
    // of the whole row, so that the number, "Statement" and the date end inside the frame.
    std::array<size_t, 6> HeaderWidths() {
        std::array<size_t, 6> wide = {9, 38, 6, 27, 7, 10};
        const double size = p_.FontSize;
        double used = 0;
        for (size_t i = 0; i < wide.size(); ++i) {
            if (i == 3) continue;
            Size(i % 2 == 0 ? 8 : 10);
            used += p_.TextWidth(std::string(wide[i], ' '));
        }
        Size(10);
        const double room = (W() - 1 - lineStart_ - used) / p_.TextWidth(" ");
        wide[3] = static_cast<size_t>(std::clamp(std::floor(room + 1e-9), 0.0, 27.0));
        Size(size);
        return wide;
    }

    void PrintStatementHeader() {
        // A customer not among the tags prints its number and nothing of another customer.
        Customers::CustRec rec;
        rec.CustomerNumber = customer_;
        if (Customers::CustTagIndex(customer_) < Customers::CustTagCount()) {
            Customers::FindCustTag(customer_);
            if (Customers::ReadCustomer() && Customers::CurrCust.Record.CustomerNumber == customer_)
                rec = Customers::CurrCust.Record;
        }
        const bool known = rec.Lastname.size() + rec.Firstname.size() + rec.Address.size() + rec.City.size() > 0;
        const std::string name = TrimNull(rec.Firstname) + " " + TrimNull(rec.Lastname);
        // One statement, one file: named for the customer it goes to.
        p_.JobTitle = "Statement " + common::SixDigits(customer_) +
                      (TrimNull(rec.Lastname).empty() ? std::string() : " " + TrimNull(rec.Lastname));
        const std::string spouse = TrimNull(rec.Spouse) + " " + TrimNull(rec.SpouseLastname);
        const std::string city =
            known ? TrimNull(rec.City) + ", " + TrimNull(rec.State) + " " + TrimNull(rec.Zip) : std::string();
        std::string work = " ";
        if (!TrimNull(rec.WorkPhone).empty())
            work = TrimNull(rec.WorkExt).empty() ? TrimNull(rec.WorkPhone)
                                                 : TrimNull(rec.WorkPhone) + " x " + TrimNull(rec.WorkExt);
        int32_t today = os::Today();
        const double y0 = p_.CurrentY;
        if (!prePrinted_) common::DrawBox(1, y0, W() - 1, 10);
        p_.CurrentX = 2;
        p_.CurrentY = y0 + 0.5;
        lineStart_ = 2;
        const std::array<size_t, 6> wide = HeaderWidths();
        Row({"Name", name, "", "", "Number", common::SixDigits(rec.CustomerNumber)}, wide);
        Row({"", spouse, "", "", "", "Statement"}, wide);
        Size(10);
        Line(" ");
        Row({"Address", TrimNull(rec.Address), "", "", "Date", basic::Format(static_cast<double>(today), "mm/dd/yyyy")},
            wide);
        Row({"", "", "", "", "", ""}, wide);
        Row({"City", city, "", "", "", ""}, wide);
        Size(10);
        Line(" ");
        Row({"H. Phone", TrimNull(rec.HomePhone), "W. Phone", work, "", ""}, {9, 21, 9, 21, 9, 21});
        Size(10);
        Line(" ");
        lineStart_ = 1;
        p_.CurrentX = 1;
        p_.CurrentY = y0 + 11;
        Size(10);
    }

    // The gap before the Balance column: 40 would end it on the boxes' right edge (W - 1),
    // so it gives up what it must to end just inside.
    std::string BalanceGap() const {
        const double room = W() - 1 - lineStart_ - (8 + 13 + 12 + 12 + 10);
        return std::string(static_cast<size_t>(std::clamp(std::floor(room), 0.0, 40.0)), ' ');
    }

    void TableHeading() {
        Line(LeftIn("W.O.#", 8) + LeftIn("Status", 13) + LeftIn("Open Date", 12) + LeftIn("Close Date", 12) +
             BalanceGap() + RightIn("Balance", 10));
    }

    // The foot of the table: the terms' three lines and the totals stay below it.
    double TableFoot() const { return H() - (prePrinted_ ? 8 : 3) - 3; }

    // A table line that would reach into the terms and totals goes on a new page, under the
    // company heading, the customer's header and the table heading again.
    void TableLine(const std::string& text) {
        if (p_.CurrentY + 1 > TableFoot() + 1e-6) {
            p_.NewPage();
            StartStatementPage();
            p_.FontBold = true;
            PrintStatementCompany();
            PrintStatementHeader();
            TableHeading();
        }
        Line(text);
    }

    void PrintStatementWos() {
        TableHeading();
        for (uint32_t k : orders_.WosOf(customer_)) {
            const WorkOrders::WoTagRec& tag = orders_.Wos[k];
            const WorkOrders::WoTotalsRec& t = tag.Totals;
            const int64_t balance = WorkOrders::GetWoBalance(tag);
            TableLine(LeftIn(common::SixDigits(tag.WorkorderNumber), 8) + LeftIn("ON ACCT", 13) +
                      LeftIn(DateText(t.Date[WorkOrders::DateOpen]), 12) +
                      LeftIn(DateText(t.Date[WorkOrders::DateClosed]), 12) + BalanceGap() +
                      AmountIn(balance, 10));
            sums_.Labor += t.Subtotal[1];
            sums_.Parts += t.Subtotal[0];
            sums_.Sublet += int64_t{t.Subtotal[2]} + t.Subtotal[4];
            sums_.Waste += int64_t{t.Subtotal[3]} + t.Subtotal[5];
            sums_.Tax += t.WorkorderTax;
            sums_.Total += t.WorkorderTotal;
            sums_.Balance += balance;
            for (size_t i = 0; i < WorkOrders::SplitCount; ++i)
                if (t.SplitAmount[i] > 0 && t.SplitDate[i] > 0)
                    TableLine("Payment of " + AmountIn(t.SplitAmount[i], 9) + " received on " + DateText(t.SplitDate[i]));
            TableLine(std::string(40, ' '));
        }
    }

    void PrintStatementTerms() {
        Line("Please pay by: " + texts_.PayBy);
        Line("Terms: " + TrimNull(common::SysRec.vavoz_terms));
        Line("Comment: " + basic::Trim(texts_.Comment));
    }

    void PrintStatementTotals() {
        lineStart_ = 0;
        common::DrawBox(1, H() - 3, W() - 1, 2);
        p_.CurrentX = 1;
        p_.CurrentY = H() - 3;
        Size(10);
        p_.CurrentX = 2;
        Line(RightIn("Labor", 10) + RightIn("Parts", 12) + RightIn("Sublet", 12) + RightIn("Waste", 12) +
             RightIn("Tax", 12) + RightIn("Total", 14) + RightIn("Balance", 14));
        p_.CurrentX = 2;
        Text(AmountIn(sums_.Labor, 10) + AmountIn(sums_.Parts, 12) + AmountIn(sums_.Sublet, 12) +
             AmountIn(sums_.Waste, 12) + AmountIn(sums_.Tax, 12) + AmountIn(sums_.Total, 14) +
             AmountIn(sums_.Balance, 14));
    }

    void PrintPreprintedTotals() {
        p_.CurrentX = 1;
        p_.CurrentY = H() - 8;
        Size(10);
        Text(AmountIn(sums_.Labor, 20) + AmountIn(sums_.Parts, 22) + AmountIn(sums_.Sublet + sums_.Waste, 19) +
             AmountIn(sums_.Tax, 14) + AmountIn(sums_.Balance, 19));
    }

    print::Printer& p_;
    int32_t customer_;
    const OnAcctOrders& orders_;
    StatementTexts texts_;
    bool prePrinted_ = false;
    double lineStart_ = 0;
    Sums sums_;
};

} // namespace

void PrintStatement(int32_t customer, const OnAcctOrders& orders, const StatementTexts& texts) {
    StatementPrint(customer, orders, texts).Run();
}

void PrintStatement(int32_t customer, const DayRange& range, const StatementTexts& texts) {
    PrintStatement(customer, ReadOnAcctInRange(range), texts);
}

} // namespace receivables
