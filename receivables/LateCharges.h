// receivables/LateCharges.h -- late charges without windows: the orders on account closed
// before today less the net days, each one's charge on its balance, the report lines per
// customer, and the posting of one new "Sales" order on account per customer listed with
// one "LATE CHARGE" sublet line per late order.
//
//     LateList late = BuildLateList(netDays);
//     std::vector<LateLine> lines = ListLateCustomers(late, customersInChoiceOrder);
//     LatePosting done = PostLateCharges(late, lines, print);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace receivables {

struct LateCustomer {
    int32_t CustomerNumber = 0;
    std::string Name;           // of the customer's last late order in file order
    std::string Phone;          // the home phone of the customer's tag, "" without one
    int64_t CurrentTotal = 0;   // cents, of the lines listed
    int64_t LateTotal = 0;
};

struct LateWo {
    int32_t CustomerNumber = 0;
    int32_t WorkorderNumber = 0;
    int64_t Balance = 0;        // cents
    int32_t WoDate = 0;         // DateClosed
};

struct LateList {
    int32_t NetDays = 30;
    std::vector<LateCustomer> Customers;   // in the order first met
    std::vector<LateWo> Wos;               // in file order
};

// A report line and what it stands for: Customer indexes LateList::Customers on a
// customer's order lines (-1 on the others), Wo indexes LateList::Wos, Charge its cents.
struct LateLine {
    std::string Text;
    int Customer = -1;
    int Wo = -1;
    int64_t Charge = 0;
};

// The net days of a text: "" is 30; a text that is not a number gives false. Whole days,
// halves to the even day.
bool NetDaysOf(std::string_view text, int32_t& netDays);
// The orders on account of ZROPENWO.DAT whose DateClosed lies before today less netDays.
LateList BuildLateList(int32_t netDays);
// The charge on a balance at `percent` millionths: 0 for a balance of 0 or less, else the
// product in double precision, halves to the even cent.
int64_t LateCharge(int64_t balance, int32_t percent);
// The blocks of the customers `customers` (numbers, in the choice box's order), each the
// first LateCustomer of that number; the customers' totals are summed anew.
std::vector<LateLine> ListLateCustomers(LateList& late, const std::vector<int32_t>& customers);

struct LatePosting {
    std::vector<int32_t> Orders;            // numbers of the orders made
    std::vector<std::string> Skipped;       // customers without a record: "Name (000123)"
};

// One order per customer block of `lines`; a customer without a tag in the customer file
// is skipped before a number is taken. With `print` each order is printed unasked.
LatePosting PostLateCharges(const LateList& late, const std::vector<LateLine>& lines, bool print);

} // namespace receivables
