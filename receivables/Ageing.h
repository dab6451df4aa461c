// receivables/Ageing.h -- the ageing report without windows: the orders on account closed
// in a range of days, each balance in one of five columns by the days past its 30-day due
// date, per customer with totals, and the grand totals; printed under its heading.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/FirstIndex.h"
#include "receivables/Statements.h"

namespace receivables {

inline constexpr int AgeingBuckets = 5;   // Current, 1-30, 31-60, 61-90, Over 90
using Buckets = std::array<int64_t, AgeingBuckets>;

struct AgeingCustomer {
    int32_t CustomerNumber = 0;
    std::string Name;    // of the customer's last order in file order
    std::string Phone;   // of the customer's tag, "" without one
    Buckets Bucket{};
    uint32_t FirstWo = 0;   // its orders: AgeingReport::Wos from here, in file order
    uint32_t WoCount = 0;
};

struct AgeingWo {
    int32_t CustomerNumber = 0;
    int32_t WorkorderNumber = 0;
    int64_t Balance = 0;
    int32_t WoDate = 0;   // DateClosed
};

// The report's lines in one text, where each ends kept: a big shop's report holds a hundred
// thousand lines, made and freed at once rather than one by one.
struct AgeingLines {
    std::string Text;
    std::vector<uint32_t> Ends;   // each line's end in Text

    size_t size() const { return Ends.size(); }
    bool empty() const { return Ends.empty(); }
    std::string_view operator[](size_t i) const {
        const size_t from = i == 0 ? 0 : Ends[i - 1];
        return std::string_view(Text).substr(from, Ends[i] - from);
    }
    void Add(std::string_view line) {
        Text += line;
        Ends.push_back(static_cast<uint32_t>(Text.size()));
    }
    void clear() {
        Text.clear();
        Ends.clear();
    }
    // Each line a string of its own, as a list box and the printout take them.
    std::vector<std::string> Strings() const {
        std::vector<std::string> lines;
        lines.reserve(size());
        for (size_t i = 0; i < size(); ++i) lines.emplace_back((*this)[i]);
        return lines;
    }
};

struct AgeingReport {
    std::vector<AgeingCustomer> Customers;   // in the order first met, each number once
    std::vector<AgeingWo> Wos;               // each customer's together, in Customers' order
    common::FirstIndex<int32_t> CustomerAt;  // number -> position in Customers
    Buckets GrandTotal{};
    AgeingLines Lines;

    // The customer of that number; null when it has no order here.
    AgeingCustomer* Find(int32_t number);
};

// The days an order closed on `woDate` is past its due date, 30 days on (a date not set
// counts as today).
int32_t AgeingDays(int32_t woDate);
// The column of that many days: 0 Current, then 1-30, 31-60, 61-90, Over 90.
int AgeingBucket(int32_t days);

// Reads the orders of the range into `report` (lines emptied).
void SelectAgeingOrders(AgeingReport& report, const DayRange& range);
// The lines of the customers `customers` (numbers, in the choice box's order); with `all`
// the grand totals close the report.
void ListAgeing(AgeingReport& report, const std::vector<int32_t>& customers, bool all);

// Prints the lines on the current printer under the heading, 55 lines a page; `matching`
// is the heading's "Matching: ..." line.
void PrintAgeing(const std::vector<std::string>& lines, const std::string& matching);

} // namespace receivables
