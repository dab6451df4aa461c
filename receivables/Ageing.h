// receivables/Ageing.h -- the ageing report without windows: the orders on account closed
// in a range of days, each balance in one of five columns by the days past its 30-day due
// date, per customer with totals, and the grand totals; printed under its heading.
#pragma once

#include <array>
#include <cstdint>
#include <string>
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

struct AgeingReport {
    std::vector<AgeingCustomer> Customers;   // in the order first met, each number once
    std::vector<AgeingWo> Wos;               // each customer's together, in Customers' order
    common::FirstIndex<int32_t> CustomerAt;  // number -> position in Customers
    Buckets GrandTotal{};
    std::vector<std::string> Lines;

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
