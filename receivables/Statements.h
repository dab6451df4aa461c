// receivables/Statements.h -- customer statements without windows: the customers with
// orders on account closed in a range of days, and one customer's printed statement on the
// current printer (plain paper, or the shop's pre-printed forms when the system record
// says so).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files/Files.h"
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

// The orders on account (status byte 4) closed in a range, read from the index in one walk,
// and the customers they belong to, each once, in the order its first order stands in the
// file. A run of a report reads them once and takes every customer's orders from here.
struct OnAcctOrders {
    struct Customer {
        int32_t Number = 0;
        std::vector<uint32_t> Wos;   // positions in Wos, in file order
    };
    std::vector<WorkOrders::WoTagRec> Wos;   // in file order
    std::vector<Customer> Customers;
    std::unordered_map<int32_t, uint32_t> CustomerAt;   // number -> position in Customers

    // The customer's orders; none when it has no order here.
    const std::vector<uint32_t>& WosOf(int32_t customer) const;
};
OnAcctOrders ReadOnAcctInRange(const DayRange& range);
// The orders on account of a range, read once and kept while the same range is asked for and
// the open-order index stands as it was read (files::StampOf): a window printing statement
// after statement reads a big shop's index once, not once a statement. Another range, or an
// index written since, reads again.
class KeptOnAcctOrders {
public:
    const OnAcctOrders& InRange(const DayRange& range);
    void Forget() { kept_ = false; }

private:
    OnAcctOrders orders_;
    DayRange range_;
    files::FileStamp stamp_;
    bool kept_ = false;
};
// The same orders handed to `visit` one by one from that one walk, for a report that keeps
// only a few figures of each.
void WalkOnAcctInRange(const DayRange& range, const std::function<void(WorkOrders::WoTagRec& tag)>& visit);
// The same walk over the entries' bytes, for a report that takes a few fields of each and
// decodes none.
void WalkOnAcctEntriesInRange(const DayRange& range, const std::function<void(std::string_view entry)>& visit);

// The customers with orders on account (status byte 4) closed in the range, in the order
// their first order stands in ZROPENWO.DAT.
std::vector<StatementCust> LoadStatementList(const DayRange& range);
// The same list of orders read already: a window that keeps them lists from them without a
// walk of its own.
std::vector<StatementCust> StatementListOf(const OnAcctOrders& orders);
// A customer's line of the list, 65 characters: name and number, orders, balance.
std::string StatementLine(const StatementCust& c);

// What a statement prints besides the orders.
struct StatementTexts {
    std::string PayBy;
    std::string Comment;
};

// Prints one customer's statement, of its orders among `orders`, as a document of its own on
// the current printer. A table that reaches the foot goes on on a new page under the heading
// again; a customer without a tag prints its number and no address.
void PrintStatement(int32_t customer, const OnAcctOrders& orders, const StatementTexts& texts);
// The same for a statement alone: the orders of the range read first.
void PrintStatement(int32_t customer, const DayRange& range, const StatementTexts& texts);

} // namespace receivables
