// receivables/Statements.h -- customer statements without windows: the customers with
// orders on account closed in a range of days, and one customer's printed statement on the
// current printer (plain paper, or the shop's pre-printed forms when the system record
// says so).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stores/WoRecords.h"

namespace receivables {

struct StatementCust {
    int32_t CustomerNumber = 0;
    int64_t OpenWoCount = 0;
    int64_t BalanceDue = 0;   // cents, overpaid orders counted as they stand
    std::string CustName;     // of the customer's last order in file order
};

// Day numbers of a range; From -1 takes every order up to To.
struct DayRange {
    int32_t From = -1;
    int32_t To = 0;
};

// Every order on account (status byte 4) closed in the range, in file order.
void ForEachOnAcctInRange(const DayRange& range, const std::function<void(const WorkOrders::WoTagRec&)>& visit);

// The customers with orders on account (status byte 4) closed in the range, in the order
// their first order stands in ZROPENWO.DAT.
std::vector<StatementCust> LoadStatementList(const DayRange& range);
// A customer's line of the list, 65 characters: name and number, orders, balance.
std::string StatementLine(const StatementCust& c);

// What a statement prints besides the orders.
struct StatementTexts {
    std::string PayBy;
    std::string Comment;
};

// Prints one customer's statement as a document of its own on the current printer. A
// table that reaches the foot goes on on a new page under the heading again; a customer
// without a tag prints its number and no address.
void PrintStatement(int32_t customer, const DayRange& range, const StatementTexts& texts);

} // namespace receivables
