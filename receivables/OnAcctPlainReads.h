// receivables/OnAcctPlainReads.h -- what the ageing report, the statement list and the
// payments window's orders were when every entry of the open-order index was decoded whole
// and each line put together field by field: the tests hold the reads of the entries' bytes
// against it, on small indexes, big ones and the demo shop. Test code only.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "receivables/Ageing.h"
#include "receivables/ApplyPayments.h"
#include "receivables/ReportText.h"
#include "receivables/Statements.h"
#include "stores/WoFigures.h"
#include "stores/WoIndex.h"
#include "testing/FileBytes.h"

namespace receivables::plain {

// Every whole entry of the shop's index, decoded.
inline std::vector<WorkOrders::WoTagRec> IndexEntries() {
    const std::string bytes = testsupport::ReadFileBytes(common::DataDir + WorkOrders::OpenWoFileName);
    std::vector<WorkOrders::WoTagRec> tags;
    for (size_t off = 0; off + WorkOrders::WoTagRecLen <= bytes.size(); off += WorkOrders::WoTagRecLen)
        tags.push_back(WorkOrders::DecodeWoTag(std::string_view(bytes).substr(off, WorkOrders::WoTagRecLen)));
    return tags;
}

inline bool OnAcctIn(const WorkOrders::WoTagRec& tag, const DayRange& range) {
    const int32_t closed = tag.Totals.Date[WorkOrders::DateClosed];
    return tag.Status == WorkOrders::StatusOnAcct && tag.WorkorderNumber != 0 && range.From <= closed &&
           closed <= range.To;
}

// The payments window's orders: every entry on account, each customer once in the order
// first met, named for its last order.
inline OnAcctWos PaymentOrders() {
    OnAcctWos wos;
    std::map<int32_t, size_t> at;
    int64_t offset = 0;
    for (const WorkOrders::WoTagRec& tag : IndexEntries()) {
        if (tag.Status == WorkOrders::StatusOnAcct && tag.WorkorderNumber != 0) {
            const auto [it, added] = at.try_emplace(tag.CustomerNumber, wos.Customers.size());
            if (added) wos.Customers.push_back({tag.CustomerNumber, ""});
            wos.Customers[it->second].Name = common::TrimNull(tag.CustomerName);
            wos.Wos.push_back({tag.CustomerNumber, tag.WorkorderNumber, tag.Totals.Date[WorkOrders::DateClosed],
                               WorkOrders::GetWoBalance(tag), false, static_cast<int32_t>(offset)});
        }
        offset += WorkOrders::WoTagRecLen;
    }
    return wos;
}

inline auto Fields(const PayCustomer& c) { return std::tuple(c.CustomerNumber, c.Name); }
inline auto Fields(const PayWo& w) {
    return std::tuple(w.CustomerNumber, w.WorkorderNumber, w.WoDate, w.Balance, w.Paid, w.TagOffset);
}
inline auto Fields(const StatementCust& c) {
    return std::tuple(c.CustomerNumber, c.OpenWoCount, c.BalanceDue, c.CustName);
}

// The statement list: each customer's orders counted and balances summed.
inline std::vector<StatementCust> StatementList(const DayRange& range) {
    std::vector<StatementCust> list;
    std::map<int32_t, size_t> at;
    for (const WorkOrders::WoTagRec& tag : IndexEntries()) {
        if (!OnAcctIn(tag, range)) continue;
        const auto [it, added] = at.try_emplace(tag.CustomerNumber, list.size());
        if (added) list.push_back({tag.CustomerNumber, 0, 0, ""});
        StatementCust& c = list[it->second];
        ++c.OpenWoCount;
        c.BalanceDue += WorkOrders::GetWoBalance(tag);
        c.CustName = common::TrimNull(tag.CustomerName);
    }
    return list;
}

struct Ageing {
    std::vector<int32_t> Customers;            // in the order first met
    std::map<int32_t, std::string> Names;      // of the last order
    std::map<int32_t, Buckets> Bucket;         // of the customers listed
    Buckets GrandTotal{};
    std::vector<std::string> Lines;
};

// The ageing of the range: the lines of `customers` (all of them, in the order first met,
// when empty), and with `all` the grand totals.
inline Ageing AgeingOf(const DayRange& range, std::vector<int32_t> customers, bool all) {
    Ageing a;
    std::map<int32_t, std::vector<WorkOrders::WoTagRec>> orders;
    for (const WorkOrders::WoTagRec& tag : IndexEntries()) {
        if (!OnAcctIn(tag, range)) continue;
        if (orders.count(tag.CustomerNumber) == 0) a.Customers.push_back(tag.CustomerNumber);
        orders[tag.CustomerNumber].push_back(tag);
        a.Names[tag.CustomerNumber] = common::TrimNull(tag.CustomerName);
    }
    if (customers.empty()) customers = a.Customers;
    const auto totals = [](const std::string& label, const Buckets& sums) {
        std::string line = LeftIn(label, 29);
        int64_t sum = 0;
        for (int64_t amount : sums) line += AmountIn(amount, 8), sum += amount;
        return line + "   Total: " + AmountIn(sum, 8);
    };
    for (int32_t number : customers) {
        if (orders.count(number) == 0) continue;
        a.Lines.push_back("");
        a.Lines.push_back(LeftIn(a.Names[number], 26) + LeftIn(CustomerPhone(number), 12));
        a.Lines.push_back("W.O.#  W.O. Date  Due Date    Current    1-30   31-60   61-90 Over 90    Days");
        Buckets& b = a.Bucket[number];
        for (const WorkOrders::WoTagRec& tag : orders[number]) {
            const int32_t closed = tag.Totals.Date[WorkOrders::DateClosed];
            const int32_t days = AgeingDays(closed);
            const int bucket = AgeingBucket(days);
            const int64_t balance = WorkOrders::GetWoBalance(tag);
            std::string line = LeftIn(common::SixDigits(tag.WorkorderNumber), 7) + LeftIn(DateText(closed), 11) +
                               LeftIn(SerialDateText(common::DateFromFile(closed) + 30), 11);
            for (int k = 0; k < AgeingBuckets; ++k) line += k == bucket ? AmountIn(balance, 8) : std::string(8, ' ');
            line += days >= 1 ? RightIn(std::to_string(days), 8) : std::string(8, ' ');
            a.Lines.push_back(line);
            b[static_cast<size_t>(bucket)] += balance;
        }
        a.Lines.push_back(totals("                  Totals", b));
        for (size_t k = 0; k < AgeingBuckets; ++k) a.GrandTotal[k] += b[k];
    }
    if (all) {
        a.Lines.push_back("");
        a.Lines.push_back(totals("            Grand Totals", a.GrandTotal));
    }
    return a;
}

} // namespace receivables::plain
