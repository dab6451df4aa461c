// receivables/Statements_test.cpp -- the reads of the orders on account from the index
// entries' bytes (the statement list, a run's orders and the list made from them, the ageing
// report, the payments window's orders) against what decoding every entry whole gave; the
// list's line.
#include "receivables/Statements.h"

#include <fstream>
#include <map>
#include <tuple>

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "receivables/Ageing.h"
#include "receivables/ApplyPayments.h"
#include "receivables/OnAcctPlainReads.h"
#include "receivables/RcvTestShop.h"
#include "receivables/ReportText.h"
#include "stores/WoFigures.h"
#include "testing/ErrorOf.h"

namespace receivables {
namespace {

using WorkOrders::WoTagRec;

// Entry n of an index of every kind: free slots, each status, closing days inside and
// outside a year, customers of many orders whose names change from order to order (blank
// padded, 32 characters, numbers of seven digits, of no, a negative or the largest number),
// customers of one order each (many more than the list's first table holds), credits, and
// split payments dated and undated, of no and of negative amounts.
WoTagRec VariedEntry(int n) {
    WoTagRec tag;
    tag.WorkorderNumber = n % 97 == 0 ? 0 : n;
    tag.Status = n % 7 == 0    ? WorkOrders::StatusClosed
                 : n % 11 == 0 ? WorkOrders::StatusOpen
                 : n % 13 == 0 ? WorkOrders::StatusVoid
                 : n % 17 == 0 ? WorkOrders::StatusPaid
                               : WorkOrders::StatusOnAcct;
    tag.CustomerNumber = n % 50 == 0   ? 1234567
                         : n % 23 == 0 ? 0
                         : n % 29 == 0 ? -1 - n % 3
                         : n % 31 == 0 ? INT32_MAX
                         : n % 2 == 0  ? 1000 + n * 1024
                                       : 1 + (n * 37) % 150;
    tag.CustomerName = n % 3 == 0   ? "  SMITH,JO  "
                       : n % 5 == 0 ? "ABCDEFGHIJKLMNOPQRSTUVWXYZ,ABCDE"
                                    : "LAST" + std::to_string(tag.CustomerNumber) + ",F" + std::to_string(n % 4);
    tag.VIN = "1FTRX18W1XKA" + std::to_string(n);
    tag.Totals.Date[WorkOrders::DateOpen] = test::Day(2025, 12, 1) + n % 30;
    tag.Totals.Date[WorkOrders::DateClosed] = test::Day(2026, 1, 1) + n % 400;
    tag.Totals.WorkorderTotal = n % 19 == 0 ? -500 : 1000 + 7 * n;
    tag.Totals.Subtotal[WorkOrders::CatLabor] = tag.Totals.WorkorderTotal;
    for (int k = 0; k < n % 4; ++k) {
        const size_t s = static_cast<size_t>(k);
        tag.Totals.SplitAmount[s] = (n + k) % 5 == 0 ? 0 : (n + k) % 6 == 0 ? -100 : 100 + k;
        tag.Totals.SplitDate[s] = (n + k) % 4 == 0 ? 0 : test::Day(2026, 6, 1);
    }
    tag.FileName = "W" + std::to_string(10000000 + n).substr(1) + ".pvn";
    return tag;
}

bool OnAcctIn(const WoTagRec& tag, const DayRange& range) {
    const int32_t closed = tag.Totals.Date[WorkOrders::DateClosed];
    return tag.Status == WorkOrders::StatusOnAcct && tag.WorkorderNumber != 0 && range.From <= closed &&
           closed <= range.To;
}

// The list as decoding every entry whole made it.
std::vector<StatementCust> ListDecodingWholeEntries(const std::string& index, const DayRange& range) {
    std::vector<StatementCust> list;
    std::map<int32_t, size_t> at;
    for (size_t off = 0; off + WorkOrders::WoTagRecLen <= index.size(); off += WorkOrders::WoTagRecLen) {
        const WoTagRec tag = WorkOrders::DecodeWoTag(std::string_view(index).substr(off, WorkOrders::WoTagRecLen));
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

using plain::Fields;

std::string LineAsItWas(const StatementCust& c) {
    return LeftIn(c.CustName + " (" + common::SixDigits(c.CustomerNumber) + ")", 48) +
           RightIn(std::to_string(c.OpenWoCount), 3) + AmountIn(c.BalanceDue, 14);
}

class StatementListTest : public test::RcvShopTest {
protected:
    // Writes the index; its bytes.
    std::string WriteIndex(int entries, const std::string& tail = "") {
        std::string index;
        for (int n = 1; n <= entries; ++n) index += WorkOrders::EncodeWoTag(VariedEntry(n));
        index += tail;
        std::ofstream(Path(WorkOrders::OpenWoFileName), std::ios::binary) << index;
        return index;
    }
};

// 2,000 entries fill several of the walk's reads; a cut last entry is none.
TEST_F(StatementListTest, TheListAndARunsOrdersAreWhatDecodingEveryEntryGave) {
    const std::string index = WriteIndex(2000, WorkOrders::EncodeWoTag(VariedEntry(1)).substr(0, 200));
    const DayRange ranges[] = {
        {-1, test::Day(2026, 12, 31)},                   // every order up to the day
        {test::Day(2026, 3, 1), test::Day(2026, 3, 1)},  // one day, both ends in
        {test::Day(2026, 2, 10), test::Day(2026, 9, 30)},
        {test::Day(2027, 3, 1), test::Day(2027, 12, 31)},   // none closed then
    };
    for (const DayRange& range : ranges) {
        SCOPED_TRACE(std::to_string(range.From) + " to " + std::to_string(range.To));
        const std::vector<StatementCust> got = LoadStatementList(range);
        const std::vector<StatementCust> want = ListDecodingWholeEntries(index, range);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(Fields(got[i]), Fields(want[i])) << i;
            EXPECT_EQ(StatementLine(got[i]), LineAsItWas(want[i])) << i;
        }

        std::vector<WoTagRec> kept;
        for (size_t off = 0; off + WorkOrders::WoTagRecLen <= index.size(); off += WorkOrders::WoTagRecLen) {
            const WoTagRec tag = WorkOrders::DecodeWoTag(std::string_view(index).substr(off, WorkOrders::WoTagRecLen));
            if (OnAcctIn(tag, range)) kept.push_back(tag);
        }
        const OnAcctOrders orders = ReadOnAcctInRange(range);
        EXPECT_EQ(orders.Wos, kept);
        ASSERT_EQ(orders.Customers.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(orders.Customers[i].Number, want[i].CustomerNumber);
            EXPECT_EQ(orders.WosOf(want[i].CustomerNumber).size(), static_cast<size_t>(want[i].OpenWoCount));
        }
        const std::vector<StatementCust> fromOrders = StatementListOf(orders);
        ASSERT_EQ(fromOrders.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(Fields(fromOrders[i]), Fields(want[i])) << i;
    }
    EXPECT_FALSE(LoadStatementList(ranges[0]).empty());
    EXPECT_TRUE(LoadStatementList(ranges[3]).empty());
}

// Entries the varied index lacks: order numbers SixDigits writes otherwise, closing days a
// multiple of 1,024 days apart, a day not set, a balance wider than its column, and orders of
// customers with a phone on their tag.
std::string UnusualEntries(const std::vector<int32_t>& withPhones) {
    std::string entries;
    const auto add = [&](int32_t number, int32_t customer, int32_t closed, int32_t total) {
        WoTagRec tag = VariedEntry(7001);
        tag.Status = WorkOrders::StatusOnAcct;
        tag.WorkorderNumber = number;
        tag.CustomerNumber = customer;
        tag.CustomerName = "UNUSUAL," + std::to_string(number);
        tag.Totals.Date[WorkOrders::DateClosed] = closed;
        tag.Totals.WorkorderTotal = total;
        entries += WorkOrders::EncodeWoTag(tag);
    };
    const int32_t day = test::Day(2026, 3, 1);
    add(1234567, 77, day, 100);
    add(-5, 77, day - 1024, 200);
    add(999999, 78, day - 2048, 300);
    add(1000000, 78, 0, 400);
    add(4242, 79, day + 1024, INT32_MAX);
    add(4243, 79, day, -2000000000);
    for (size_t k = 0; k < withPhones.size(); ++k)
        add(5000 + static_cast<int32_t>(k), withPhones[k], day - 40 * static_cast<int32_t>(k), 1234);
    return entries;
}

// A small index and one of a big shop's size: each report's lines, figures and customers are
// what the whole entries gave, whichever ranges one report is made for in turn.
TEST_F(StatementListTest, TheAgeingAndThePaymentOrdersAreWhatDecodingEveryEntryGave) {
    const std::vector<int32_t> withPhones = {AddCustomer("BAKER", "ANN", "", "555-0101"),
                                             AddCustomer("ROE", "LEE", "", "555-0202")};
    for (int entries : {2000, 30000}) {
        SCOPED_TRACE(entries);
        WriteIndex(entries, UnusualEntries(withPhones) + WorkOrders::EncodeWoTag(VariedEntry(3)).substr(0, 100));
        AgeingReport report;   // one report made again for each range, as the window's Update makes it
        for (const DayRange& range : {DayRange{test::Day(2026, 2, 10), test::Day(2026, 9, 30)},
                                      DayRange{-1, test::Day(2026, 12, 31)},   // more customers than the last
                                      DayRange{test::Day(2027, 3, 1), test::Day(2027, 12, 31)}}) {
            SCOPED_TRACE(std::to_string(range.From) + " to " + std::to_string(range.To));
            SelectAgeingOrders(report, range);
            const plain::Ageing whole = plain::AgeingOf(range, {}, true);
            std::vector<int32_t> met;
            for (const AgeingCustomer& c : report.Customers) {
                met.push_back(c.CustomerNumber);
                EXPECT_EQ(c.Name, whole.Names.at(c.CustomerNumber));
                EXPECT_EQ(c.Phone, CustomerPhone(c.CustomerNumber));
            }
            ASSERT_EQ(met, whole.Customers);
            ListAgeing(report, met, true);
            ASSERT_EQ(report.Lines.size(), whole.Lines.size());
            for (size_t i = 0; i < whole.Lines.size(); ++i) ASSERT_EQ(report.Lines[i], whole.Lines[i]) << i;
            EXPECT_EQ(report.GrandTotal, whole.GrandTotal);
            for (const AgeingCustomer& c : report.Customers) EXPECT_EQ(c.Bucket, whole.Bucket.at(c.CustomerNumber));

            // Some customers in another order, one twice and one without orders, no totals.
            std::vector<int32_t> some = {123456789};
            for (size_t k = met.size(); k-- > 0;)
                if (k % 3 == 0) some.push_back(met[k]);
            if (!met.empty()) some.push_back(met.front());
            ListAgeing(report, some, false);
            EXPECT_EQ(report.Lines.Strings(), plain::AgeingOf(range, some, false).Lines);

            const std::vector<StatementCust> list = LoadStatementList(range), want = plain::StatementList(range);
            const std::vector<StatementCust> fromOrders = StatementListOf(ReadOnAcctInRange(range));
            ASSERT_EQ(list.size(), want.size());
            ASSERT_EQ(fromOrders.size(), want.size());
            for (size_t i = 0; i < want.size(); ++i) {
                EXPECT_EQ(Fields(list[i]), Fields(want[i])) << i;
                EXPECT_EQ(Fields(fromOrders[i]), Fields(want[i])) << i;
            }
        }

        const OnAcctWos wos = LoadOnAcctWos(), whole = plain::PaymentOrders();
        ASSERT_EQ(wos.Customers.size(), whole.Customers.size());
        for (size_t i = 0; i < whole.Customers.size(); ++i)
            EXPECT_EQ(plain::Fields(wos.Customers[i]), plain::Fields(whole.Customers[i])) << i;
        ASSERT_EQ(wos.Wos.size(), whole.Wos.size());
        for (size_t i = 0; i < whole.Wos.size(); ++i) {
            EXPECT_EQ(plain::Fields(wos.Wos[i]), plain::Fields(whole.Wos[i])) << i;
            EXPECT_EQ(PayWoLine(wos.Wos[i]), PayWoLine(whole.Wos[i])) << i;
        }
    }
}

TEST_F(StatementListTest, ABalanceBeyondThirtyTwoBitsRaisesAsTheWholeEntryDid) {
    WriteIndex(10);
    WoTagRec tag = VariedEntry(1);
    tag.Totals.WorkorderTotal = INT32_MIN;
    tag.Totals.SplitAmount = {};
    tag.Totals.SplitAmount[0] = 1;
    tag.Totals.SplitDate[0] = test::Day(2026, 6, 1);
    std::ofstream(Path(WorkOrders::OpenWoFileName), std::ios::binary | std::ios::app) << WorkOrders::EncodeWoTag(tag);
    EXPECT_EQ(testsupport::ErrorOf([&] { WorkOrders::GetWoBalance(tag); }), basic::ErrOverflow);
    EXPECT_EQ(testsupport::ErrorOf([] { LoadStatementList({-1, test::Day(2026, 12, 31)}); }), basic::ErrOverflow);
}

// Each field keeps to its width as it always did: the name and the count their leftmost
// characters, the balance every digit.
TEST(StatementLine, FieldsKeepTheirWidthsAsBefore) {
    const StatementCust cases[] = {
        {0, 0, 0, ""},
        {501, 2, 8500, "BAKER,PAT"},
        {1234567, 1, -1500, "ABCDEFGHIJKLMNOPQRSTUVWXYZ,ABCDE"},   // past 48: cut
        {-5, 999, 1, "A"},
        {77, 1234, 99, "COUNT,CUT"},
        {78, 12, -123456789012345, "WIDE,BALANCE"},
        {79, 3, 9999999999999, "FULL,BALANCE"},
    };
    for (const StatementCust& c : cases) {
        EXPECT_EQ(StatementLine(c), LineAsItWas(c)) << c.CustName;
        EXPECT_GE(StatementLine(c).size(), 65u);
    }
    EXPECT_EQ(StatementLine(cases[1]), "BAKER,PAT (000501)" + std::string(30, ' ') + "  2" + std::string(9, ' ') + "85.00");
}

} // namespace
} // namespace receivables
