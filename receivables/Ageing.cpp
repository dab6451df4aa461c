// receivables/Ageing.cpp -- the ageing report, without windows.
#include "receivables/Ageing.h"

#include <array>
#include <algorithm>
#include <charconv>
#include <cstring>

#include "common/Amounts.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/PrintUtil.h"
#include "common/SystemRecords.h"
#include "platform/basic/Bytes.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "receivables/ReportText.h"
#include "stores/WoFigures.h"

namespace receivables {

namespace {

constexpr const char* ColumnHeading =
    "W.O.#  W.O. Date  Due Date    Current    1-30   31-60   61-90 Over 90    Days";
constexpr int LinesPerPage = 55;
constexpr std::string_view CustomerTotalsLabel = "                  Totals";
constexpr std::string_view GrandTotalsLabel = "            Grand Totals";

// A line put together in place and made a string once (the report makes a line an order
// and four a customer); its fields as LeftIn, AmountIn and RightIn make them. The longest
// line, a totals line of six amounts of 23 characters, fits.
class LineText {
public:
    void Left(std::string_view text, size_t width) {
        Put(text.substr(0, width));
        if (text.size() < width) Spaces(width - text.size());
    }
    void Right(std::string_view text, size_t width) {
        if (text.size() < width) Spaces(width - text.size());
        Put(text.substr(0, width));
    }
    // The amount's digits as Amount writes them, whole however wide.
    void Amount(int64_t cents, size_t width) {
        char text[common::CentsRoom];
        const size_t size = common::PutCentsText(cents, text);
        if (size < width) Spaces(width - size);
        Put(std::string_view(text, size));
    }
    void Spaces(size_t n) {
        std::memset(text_ + size_, ' ', n);
        size_ += n;
    }
    void Put(std::string_view text) {
        std::memcpy(text_ + size_, text.data(), text.size());
        size_ += text.size();
    }
    std::string_view View() const { return {text_, size_}; }

private:
    char text_[256];
    size_t size_ = 0;
};

// An order's number as SixDigits writes it.
void PutOrderNumber(LineText& line, int32_t n, size_t width) {
    if (n < 0 || n > 999999) return line.Left(common::SixDigits(n), width);
    char digits[6];
    for (size_t i = 6; i-- > 0; n /= 10) digits[i] = static_cast<char>('0' + n % 10);
    line.Left(std::string_view(digits, 6), width);
}

// The dates' texts of a report, each made once: a shop's orders close on a few hundred days.
class DateTexts {
public:
    std::string_view Of(int32_t serial) {
        Entry& e = entries_[static_cast<uint32_t>(serial) % entries_.size()];
        if (!e.Set || e.Serial != serial) {
            const std::string text = SerialDateText(serial);
            e.Size = std::min(text.size(), sizeof e.Text);
            std::memcpy(e.Text, text.data(), e.Size);
            e.Serial = serial;
            e.Set = true;
        }
        return {e.Text, e.Size};
    }

private:
    struct Entry {
        int32_t Serial = 0;
        bool Set = false;
        size_t Size = 0;
        char Text[11];   // as much as a line shows
    };
    std::array<Entry, 1024> entries_{};
};

// An order's line: number, dates, its balance in the column of its days, the days past due.
void AddOrderLine(AgeingLines& lines, const AgeingWo& wo, int32_t days, int bucket, DateTexts& dates) {
    LineText line;
    PutOrderNumber(line, wo.WorkorderNumber, 7);
    const int32_t closed = common::DateFromFile(wo.WoDate);
    line.Left(dates.Of(closed), 11);
    line.Left(dates.Of(closed + 30), 11);
    for (int b = 0; b < AgeingBuckets; ++b) {
        if (b == bucket) line.Amount(wo.Balance, 8);
        else line.Spaces(8);
    }
    if (days >= 1) {
        char text[12];
        const char* end = std::to_chars(text, text + sizeof text, days).ptr;
        line.Right(std::string_view(text, static_cast<size_t>(end - text)), 8);
    } else {
        line.Spaces(8);
    }
    lines.Add(line.View());
}

int32_t DaysPastDue(int32_t woDate, int32_t today) { return today - (common::DateFromFile(woDate) + 30); }

// A totals line: `label` in its 29 places, each column's amount, then their sum.
void AddTotalsLine(AgeingLines& lines, std::string_view label, const Buckets& b) {
    LineText line;
    line.Left(label, 29);
    int64_t sum = 0;
    for (int64_t amount : b) {
        line.Amount(amount, 8);
        sum += amount;
    }
    line.Put("   Total: ");
    line.Amount(sum, 8);
    lines.Add(line.View());
}

// The customer's line over its orders: the name in 26 places, the phone in 12.
void AddCustomerLine(AgeingLines& lines, const AgeingCustomer& c) {
    LineText line;
    line.Left(c.Name, 26);
    line.Left(c.Phone, 12);
    lines.Add(line.View());
}

} // namespace

int32_t AgeingDays(int32_t woDate) { return DaysPastDue(woDate, static_cast<int32_t>(os::Today())); }

int AgeingBucket(int32_t days) {
    if (days < 1) return 0;
    if (days < 31) return 1;
    if (days < 61) return 2;
    if (days < 91) return 3;
    return 4;
}

AgeingCustomer* AgeingReport::Find(int32_t number) {
    const int32_t at = CustomerAt.Find(number, static_cast<int32_t>(Customers.size()), [this](int32_t k) {
        return Customers[static_cast<size_t>(k)].CustomerNumber;
    });
    return at < 0 ? nullptr : &Customers[static_cast<size_t>(at)];
}

void SelectAgeingOrders(AgeingReport& report, const DayRange& range) {
    // The walk keeps each order's few figures and its customer's place; the orders are then
    // laid out customer by customer in one table, so that no customer holds a table of its
    // own and the list reads them in the order it prints them.
    struct Met {
        AgeingWo Wo;
        uint32_t Customer;
    };
    std::vector<Met> met;
    std::vector<std::array<char, 32>> names;   // the bytes of each customer's last order's name
    report.Customers.clear();
    report.Wos.clear();
    report.CustomerAt.Clear();
    report.GrandTotal = {};
    report.Lines.clear();
    WalkOnAcctEntriesInRange(range, [&](std::string_view entry) {
        using namespace WorkOrders;
        const int32_t customer = basic::GetI32(entry, WoTagCustomerNumberOffset);
        AgeingCustomer* c = report.Find(customer);
        if (c == nullptr) {
            c = &report.Customers.emplace_back();
            c->CustomerNumber = customer;
            names.emplace_back();
        }
        const uint32_t at = static_cast<uint32_t>(c - report.Customers.data());
        ++c->WoCount;
        entry.copy(names[at].data(), names[at].size(), WoTagCustomerNameOffset);
        met.push_back({{customer, basic::GetI32(entry, 0), GetWoBalance(entry),
                        basic::GetI32(entry, WoTagTotalsOffset + WoTotalsDateOffset + 4 * DateClosed)},
                       at});
    });
    uint32_t first = 0;
    for (size_t k = 0; k < report.Customers.size(); ++k) {
        AgeingCustomer& c = report.Customers[k];
        c.FirstWo = first;
        first += c.WoCount;
        c.WoCount = 0;
        c.Name = common::TrimNull(basic::GetText(std::string_view(names[k].data(), names[k].size()), 0, 32));
        c.Phone = CustomerPhone(c.CustomerNumber);
    }
    report.Wos.resize(met.size());
    for (const Met& m : met) {
        AgeingCustomer& c = report.Customers[m.Customer];
        report.Wos[c.FirstWo + c.WoCount++] = m.Wo;
    }
}

void ListAgeing(AgeingReport& report, const std::vector<int32_t>& customers, bool all) {
    report.Lines.clear();
    report.GrandTotal = {};
    for (AgeingCustomer& c : report.Customers) c.Bucket = {};
    // Room for the lines as they commonly run, an order's 77 characters and a customer's four 221.
    report.Lines.Ends.reserve(report.Wos.size() + 4 * report.Customers.size() + 2);
    report.Lines.Text.reserve(80 * report.Wos.size() + 224 * report.Customers.size() + 112);
    DateTexts dates;
    // Today read once: every line of the report is aged to the same day.
    const int32_t today = static_cast<int32_t>(os::Today());
    for (int32_t number : customers) {
        AgeingCustomer* c = report.Find(number);
        if (c == nullptr) continue;
        report.Lines.Add("");
        AddCustomerLine(report.Lines, *c);
        report.Lines.Add(ColumnHeading);
        for (uint32_t k = c->FirstWo; k < c->FirstWo + c->WoCount; ++k) {
            const AgeingWo& wo = report.Wos[k];
            const int32_t days = DaysPastDue(wo.WoDate, today);
            const int bucket = AgeingBucket(days);
            AddOrderLine(report.Lines, wo, days, bucket, dates);
            c->Bucket[static_cast<size_t>(bucket)] += wo.Balance;
        }
        AddTotalsLine(report.Lines, CustomerTotalsLabel, c->Bucket);
        for (size_t b = 0; b < AgeingBuckets; ++b) report.GrandTotal[b] += c->Bucket[b];
    }
    if (all) {
        report.Lines.Add("");
        AddTotalsLine(report.Lines, GrandTotalsLabel, report.GrandTotal);
    }
}

namespace {

void PrintAgeingHeader(bool newPage, int& pageNo, const std::string& matching) {
    print::Printer& p = print::CurrentPrinter();
    const bool bold = p.FontBold;
    if (newPage) p.NewPage();
    PrintReportTop("Ageing Report - On Account W.O.'s", ++pageNo);
    common::PrintText(" ", false);
    common::PrintText(matching, false);
    if (newPage) common::PrintText(" ", false);
    p.CurrentX = 0;
    p.FontBold = bold;
}

} // namespace

void PrintAgeing(const std::vector<std::string>& lines, const std::string& matching) {
    print::Printer& p = print::CurrentPrinter();
    int pageNo = 0;
    PrintAgeingHeader(false, pageNo, matching);
    int lineNo = 0;
    for (const std::string& line : lines) {
        if (basic::Trim(line).empty()) {
            common::PrintText("", false);
            p.FontBold = true;
        } else if (line.starts_with("    ")) {
            p.FontBold = true;
            common::PrintText(line, false);
        } else {
            common::PrintText(line, false);
            p.FontBold = false;
        }
        if (common::PageFull(++lineNo, LinesPerPage)) {
            PrintAgeingHeader(true, pageNo, matching);
            lineNo = 0;
        }
    }
    p.JobTitle = "Ageing Report";
    p.EndDoc();
}

} // namespace receivables
