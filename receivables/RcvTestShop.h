// receivables/RcvTestShop.h -- the fixture of the receivables windows' tests: the
// work-order shop (a new data directory, the test clock, the headless backends) with
// orders on account put on file as the work-order store writes them, and what a test reads
// back of an order. Test code only.
#pragma once

#include <string>
#include <vector>

#include "common/DayNumbers.h"
#include "platform/basic/Dates.h"
#include "stores/Customers.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "workorders/WoTestShop.h"
#include "workorders/list/mnuWorkorders.h"

namespace receivables::test {

using WorkOrders::CurrWo;

// The day number of a date.
inline int32_t Day(int year, int month, int day) {
    int32_t serial = static_cast<int32_t>(basic::DateSerial(year, month, day));
    return common::DateToFile(serial);
}

class RcvShopTest : public workorders::test::WoShopTest {
public:
    struct OnAcct {
        int32_t Customer = 500;
        std::string Last = "DOE";
        int32_t Total = 0;          // cents; below 0 a credit line makes it
        int32_t Closed = Day(2026, 12, 1);
        int UsedSlots = 0;          // slots of 1.00 each, already paid
        std::string Status = "ON ACCT";
    };

protected:

    // Puts an order (on account unless told) on file (work file, index entry, archive tag); its number.
    static int32_t FileOnAcct(const OnAcct& o) {
        Customers::CurrCust = {};
        Customers::CurrCust.Record.CustomerNumber = o.Customer;
        Customers::CurrCust.Record.Lastname = o.Last;
        Customers::CurrCust.Record.Firstname = "PAT";
        Customers::CurrCust.Record.PricingLevel = 3;
        workorders::FillNewWo("Repair");
        CurrWo.Status = o.Status;
        CurrWo.Pricing = "Retail";
        CurrWo.Totals.Date[WorkOrders::DateClosed] = o.Closed;
        if (o.Total > 0) {
            CurrWo.Parts = {{"FIXTURE", "FIXTURE TOTAL", 1, 0, o.Total, o.Total}, {"done", "", 0, 0, 0, 0}};
            CurrWo.Totals.Subtotal[WorkOrders::CatParts] = o.Total;
        } else if (o.Total < 0) {
            CurrWo.Credits = {{-o.Total, "CREDIT", "", "", ""}, {0, "done", "", "", ""}};
        }
        CurrWo.Totals.TaxRate = {};
        CurrWo.Totals.WorkorderTotal = o.Total;
        for (size_t k = 0; k < static_cast<size_t>(o.UsedSlots); ++k) {
            CurrWo.Totals.SplitType[k] = 2;
            CurrWo.Totals.SplitAmount[k] = 100;
            CurrWo.Totals.SplitDate[k] = Day(2026, 11, 1);
        }
        if (o.UsedSlots > 0) CurrWo.Totals.PaymentMethod = WorkOrders::PayMethodSplit;
        CurrWo.Balance = o.Total - 100 * o.UsedSlots;
        workorders::SaveNewWoFiles();
        return CurrWo.WorkorderNumber;
    }

    // A customer written through the customer store, its tag cached; its number.
    static int32_t AddCustomer(const std::string& last, const std::string& first, const std::string& address = "",
                               const std::string& phone = "") {
        Customers::InitCustRec();
        Customers::CurrCust.Record.Lastname = last;
        Customers::CurrCust.Record.Firstname = first;
        Customers::CurrCust.Record.Address = address;
        Customers::CurrCust.Record.HomePhone = phone;
        EXPECT_TRUE(Customers::WriteCustomer());
        const int32_t number = Customers::CurrCust.Record.CustomerNumber;
        EXPECT_TRUE(Customers::LoadCustomerTags());
        return number;
    }

    // Where an order stands now, read from its files.
    struct Stored {
        bool Open = false;          // in ZROPENWO.DAT
        bool Archived = false;      // in ZRINVOIC.DAT with its tag pointing there
        WorkOrders::WorkorderRec Wo;
        WorkOrders::WoTagRec Tag;   // the index entry, while open
    };
    static Stored Read(int32_t number) {
        Stored s;
        const WorkOrders::WorkorderRec kept = CurrWo;
        if (WorkOrders::GetNewWoRec(number, "test", false)) {
            s.Open = true;
            s.Wo = CurrWo;
            s.Tag = WorkOrders::CurrWoTag;
        } else if (WorkOrders::GetOldWoRec(number, "test", false)) {
            s.Archived = true;
            s.Wo = CurrWo;
        }
        CurrWo = kept;
        return s;
    }

    // The numbers of the open orders, in index order.
    static std::vector<int32_t> OpenNumbers() {
        std::vector<int32_t> numbers;
        int fn = WorkOrders::OpenActiveWOForReading();
        WorkOrders::WoTagRec tag;
        for (int64_t at = 0; !WorkOrders::ReadActiveWO(fn, at, tag); at += WorkOrders::WoTagRecLen)
            if (tag.WorkorderNumber != 0) numbers.push_back(tag.WorkorderNumber);
        common::CloseFile(fn);
        return numbers;
    }
};

} // namespace receivables::test
