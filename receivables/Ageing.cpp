// receivables/Ageing.cpp -- the ageing report, without windows.
#include "receivables/Ageing.h"

#include <charconv>

#include "common/Amounts.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/PrintUtil.h"
#include "common/SystemRecords.h"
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

// Fields put into a line in place (the report makes a line an order and four a customer), as
// LeftIn, AmountIn and RightIn make them.
void PutLeft(std::string& line, std::string_view text, size_t width) {
    line.append(text.substr(0, width));
    if (text.size() < width) line.append(width - text.size(), ' ');
}
void PutRight(std::string& line, std::string_view text, size_t width) {
    if (text.size() < width) line.append(width - text.size(), ' ');
    line.append(text.substr(0, width));
}
// The amount's digits as Amount writes them, straight into the line: a customer's totals
// line holds six.
void PutAmount(std::string& line, int64_t cents, size_t width) {
    const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    char text[24];
    char* end = text;
    if (cents < 0) *end++ = '-';
    end = std::to_chars(end, text + sizeof text, magnitude / 100).ptr;
    *end++ = '.';
    *end++ = static_cast<char>('0' + magnitude % 100 / 10);
    *end++ = static_cast<char>('0' + magnitude % 10);
    const size_t size = static_cast<size_t>(end - text);
    if (size < width) line.append(width - size, ' ');
    line.append(text, size);
}

// An order's line: number, dates, its balance in the column of its days, the days past due.
std::string OrderLine(const AgeingWo& wo, int32_t days, int bucket) {
    std::string line;
    line.reserve(80);
    PutLeft(line, common::SixDigits(wo.WorkorderNumber), 7);
    PutLeft(line, DateText(wo.WoDate), 11);
    PutLeft(line, SerialDateText(common::DateFromFile(wo.WoDate) + 30), 11);
    for (int b = 0; b < AgeingBuckets; ++b) {
        if (b == bucket) PutAmount(line, wo.Balance, 8);
        else line.append(8, ' ');
    }
    if (days >= 1) PutRight(line, std::to_string(days), 8);
    else line.append(8, ' ');
    return line;
}

// A totals line: `label` in its 29 places, each column's amount, then their sum.
std::string TotalsLine(std::string_view label, const Buckets& b) {
    std::string line;
    line.reserve(96);
    PutLeft(line, label, 29);
    int64_t sum = 0;
    for (int64_t amount : b) {
        PutAmount(line, amount, 8);
        sum += amount;
    }
    line += "   Total: ";
    PutAmount(line, sum, 8);
    return line;
}

// The customer's line over its orders: the name in 26 places, the phone in 12.
std::string CustomerLine(const AgeingCustomer& c) {
    std::string line;
    line.reserve(38);
    PutLeft(line, c.Name, 26);
    PutLeft(line, c.Phone, 12);
    return line;
}

} // namespace

int32_t AgeingDays(int32_t woDate) {
    const int32_t due = common::DateFromFile(woDate) + 30;
    return static_cast<int32_t>(os::Today()) - due;
}

int AgeingBucket(int32_t days) {
    if (days < 1) return 0;
    if (days < 31) return 1;
    if (days < 61) return 2;
    if (days < 91) return 3;
    return 4;
}

void SelectAgeingOrders(AgeingReport& report, const DayRange& range) {
    report = {};
    std::vector<std::string> names;   // of each customer's last order so far
    WalkOnAcctInRange(range, [&](WorkOrders::WoTagRec& tag) {
        const auto [at, added] =
            report.CustomerAt.try_emplace(tag.CustomerNumber, static_cast<uint32_t>(report.Customers.size()));
        if (added) {
            report.Customers.push_back({tag.CustomerNumber, {}, {}, {}, {}});
            names.emplace_back();
        }
        report.Customers[at->second].Wos.push_back(static_cast<uint32_t>(report.Wos.size()));
        names[at->second] = std::move(tag.CustomerName);
        report.Wos.push_back({tag.CustomerNumber, tag.WorkorderNumber, WorkOrders::GetWoBalance(tag),
                              tag.Totals.Date[WorkOrders::DateClosed]});
    });
    for (size_t k = 0; k < report.Customers.size(); ++k) {
        AgeingCustomer& c = report.Customers[k];
        c.Name = common::TrimNull(names[k]);
        c.Phone = CustomerPhone(c.CustomerNumber);
    }
}

void ListAgeing(AgeingReport& report, const std::vector<int32_t>& customers, bool all) {
    report.Lines.clear();
    report.GrandTotal = {};
    for (AgeingCustomer& c : report.Customers) c.Bucket = {};
    report.Lines.reserve(report.Wos.size() + 4 * report.Customers.size() + 2);
    for (int32_t number : customers) {
        const auto at = report.CustomerAt.find(number);
        if (at == report.CustomerAt.end()) continue;
        AgeingCustomer* c = &report.Customers[at->second];
        report.Lines.emplace_back();
        report.Lines.push_back(CustomerLine(*c));
        report.Lines.emplace_back(ColumnHeading);
        for (uint32_t k : c->Wos) {
            const AgeingWo& wo = report.Wos[k];
            const int32_t days = AgeingDays(wo.WoDate);
            const int bucket = AgeingBucket(days);
            report.Lines.push_back(OrderLine(wo, days, bucket));
            c->Bucket[static_cast<size_t>(bucket)] += wo.Balance;
        }
        report.Lines.push_back(TotalsLine(CustomerTotalsLabel, c->Bucket));
        for (size_t b = 0; b < AgeingBuckets; ++b) report.GrandTotal[b] += c->Bucket[b];
    }
    if (all) {
        report.Lines.push_back("");
        report.Lines.push_back(TotalsLine(GrandTotalsLabel, report.GrandTotal));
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
