// stores/WoTestOrder.h -- an open work order of a vehicle for the tests and benchmarks of the
// vehicle histories: one part, one labor line, one sublet and one note, with its index entry,
// its archive tag and its work file written through the store. Test code only.
//
//     WorkOrders::test::TestOrder order = WorkOrders::test::OrderOf(1234, "VXN1", "OPEN", dayNumber);
//     order.Mileage = 88000;
//     WorkOrders::test::WriteTestOrder(order);
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

namespace WorkOrders::test {

struct TestOrder {
    int32_t Number = 1;
    std::string VIN;
    std::string Status = "OPEN";
    int32_t Opened = 0, Closed = 0, Paid = 0;   // day numbers
    std::string Lastname = "Lastname", Firstname = "Firstname";
    int32_t Mileage = 56789;
    std::array<std::string, 8> Labor = {"BRAKE JOB", "", "REPLACE PADS", "", "", "", "", ""};
    std::string Sublet = "TURN ROTORS";
    bool Tags = true;   // false: CurrWo only, nothing written
};

// An order of `vin` in `status` with its three dates, the rest as TestOrder has it.
inline TestOrder OrderOf(int32_t number, const std::string& vin, const std::string& status, int32_t opened,
                         int32_t closed = 0, int32_t paid = 0) {
    TestOrder o;
    o.Number = number;
    o.VIN = vin;
    o.Status = status;
    o.Opened = opened;
    o.Closed = closed;
    o.Paid = paid;
    return o;
}

inline void WriteTestOrder(const TestOrder& o) {
    ClearWo();
    CurrWo.WorkorderNumber = o.Number;
    CurrWo.Status = o.Status;
    CurrWo.Type = "Repair";
    CurrWo.Pricing = "Retail";
    CurrWo.Customer.Lastname = o.Lastname;
    CurrWo.Customer.Firstname = o.Firstname;
    CurrWo.Vehicle.VIN = o.VIN;
    CurrWo.Vehicle.Make = "FORD";
    CurrWo.Vehicle.Mileage = o.Mileage;
    CurrWo.Totals.Date[DateOpen] = o.Opened;
    CurrWo.Totals.Date[DateClosed] = o.Closed;
    CurrWo.Totals.Date[DatePaid] = o.Paid;
    CurrWo.Parts[0] = WoPartLine{"P-" + std::to_string(o.Number), "BRAKE PADS", 2, 100, 200, 0};
    CurrWo.Parts.push_back(WoPartLine{"done", "", 0, 0, 0, 0});
    for (size_t k = 0; k < o.Labor.size(); ++k) CurrWo.Labor[0].Text[k] = o.Labor[k];
    CurrWo.Labor[0].Hours = 100;
    CurrWo.Labor.push_back(WoLaborLine{});
    CurrWo.Labor.back().Text[0] = "done";
    CurrWo.Sublets[0].Vendor = "MACHINE SHOP";
    CurrWo.Sublets[0].Description = o.Sublet;
    CurrWo.Sublets.push_back(WoExtraLine{});
    CurrWo.Sublets.back().Vendor = "done";
    CurrWo.Notes[0][0] = "CUSTOMER WAITING";
    if (!o.Tags) return;
    AppendActiveWoTag();
    WriteArchivedWoTag();
    SaveWo();
}

} // namespace WorkOrders::test
