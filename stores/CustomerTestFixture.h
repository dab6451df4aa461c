// stores/CustomerTestFixture.h -- a new data directory for the customer and vehicle store
// tests, with the company in Springfield, IL. Test code only.
#pragma once

#include <string>

#include "common/Database.h"
#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "common/TestSupport.h"
#include "common/QuorlixIni.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"

namespace Customers::test {

class CustomerStoreTest : public common::test::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        common::ResetDatabase();
        std::string error;
        ASSERT_TRUE(common::CreateDataDir(dir_, error)) << error;
        const int fp = common::GetSysRec(true);
        common::SysRec.company_city = "Springfield";
        common::SysRec.company_state = "IL";
        common::SysRec.next_customer_number = 100;
        common::PutSysRec(fp);
        common::DisableAutomaticVINCleaning = false;
        ResetCustomerState();
        Vehicles::ResetVehicleState();
    }
    void TearDown() override {
        common::ResetDatabase();
        DataDirTest::TearDown();
    }

    // A new customer written through the store; returns its number.
    int32_t AddCustomer(const std::string& last, const std::string& first) {
        InitCustRec();
        CurrCust.Record.Lastname = last;
        CurrCust.Record.Firstname = first;
        EXPECT_TRUE(WriteCustomer());
        return CurrCust.Record.CustomerNumber;
    }

    // Makes the customer current from the file.
    void MakeCurrent(int32_t number) {
        ASSERT_LT(FindCustTag(number), CustTagCount());
        ASSERT_TRUE(ReadCustomer());
    }
};

} // namespace Customers::test
