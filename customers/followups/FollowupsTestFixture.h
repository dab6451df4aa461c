// customers/followups/FollowupsTestFixture.h -- the follow-up windows' tests: a shop with
// two customers, follow-ups made as the work-order editor makes them, and the selection
// that the who's-due list saves. Test code only.
#pragma once

#include <string>
#include <vector>

#include "common/SystemRecords.h"
#include "customers/CustomersTestFixture.h"
#include "customers/followups/frmWhosDue.h"
#include "platform/basic/Dates.h"
#include "stores/FollowUps.h"

namespace customers::test {

class FollowupWindowTest : public CustomerWindowTest {
protected:
    void SetUp() override {
        CustomerWindowTest::SetUp();
        const int fp = common::GetSysRec(true);
        common::SysRec.company_name = "MAIN ST GARAGE";
        common::SysRec.company_address = "12 MAIN ST";
        common::SysRec.company_city = "SPRINGFIELD";
        common::SysRec.company_state = "IL";
        common::SysRec.company_zip = "62701";
        common::SysRec.company_phone1 = "217-555-1000";
        common::PutSysRec(fp);
        dana = AddCustomer("DUE", "DANA");
        Customers::CurrCust.Record.Address = "1 ELM ST";
        Customers::CurrCust.Record.City = "SPRINGFIELD";
        Customers::CurrCust.Record.State = "IL";
        Customers::CurrCust.Record.Zip = "62702";
        EXPECT_TRUE(Customers::WriteCustomer());
        AddVehicle("2010", "HONDA", "CIVIC", "ABC123", "2HGFA0000001");
        lee = AddCustomer("LATE", "LEE");   // no address on file
    }
    // A follow-up of order `wo` for the customer's vehicle, as the editor stores it.
    void Create(int32_t wo, int32_t customer, const std::string& vin, const std::string& licence, int32_t due,
                std::array<std::string, 8> text = {"OIL CHANGE", "", "CHECK BELTS"}) {
        WorkOrders::WorkorderRec order;
        order.WorkorderNumber = wo;
        order.Customer.CustomerNumber = customer;
        order.Vehicle.VIN = vin;
        order.Vehicle.LicenseNumber = licence;
        WorkOrders::WoLaborLine line;
        line.Text = text;
        line.FollowupDate = due;
        FollowUps::CreateFollowUp(order, line);
    }
    // The who's-due list over everything, saved as the selection.
    void SaveWhosDue() {
        frmWhosDue w;
        w.Load();
        w.cmdUpdate_Click();
        w.cmdSave_Click();
        w.Unload();
    }
    // Marks the selection's copies k (from 0) as selected, as the selection window saves them.
    void Select(std::vector<size_t> ks) {
        std::string description;
        std::vector<FollowUps::FollowUpRec> copies = FollowUps::ReadFollowUpQry(description);
        for (size_t k : ks) copies.at(k).Flag = 1;
        FollowUps::WriteFollowUpQry(description, copies);
    }
    std::vector<FollowUps::FollowUpRec> Qry() {
        std::string description;
        return FollowUps::ReadFollowUpQry(description);
    }
    int32_t dana = 0, lee = 0;
};

} // namespace customers::test
