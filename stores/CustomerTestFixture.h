// stores/CustomerTestFixture.h -- a new data directory for the customer and vehicle store
// tests, with the company in Springfield, IL. Test code only.
#pragma once

#include <string>

#include "shell/Database.h"
#include "shell/NewDataDir.h"
#include "shell/SystemRecords.h"
#include "shell/TestSupport.h"
#include "shell/ZelmGlobals.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"

namespace Customers::test {

class CustomerStoreTest : public shell::test::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        shell::ResetDatabase();
        std::string error;
        ASSERT_TRUE(shell::CreateDataDir(dir_, error)) << error;
        const int fp = shell::GetSysRec(true);
        shell::SysRec.company_city = "Springfield";
        shell::SysRec.company_state = "IL";
        shell::SysRec.next_customer_number = 100;
        shell::PutSysRec(fp);
        shell::DisableAutomaticVINCleaning = false;
        ResetCustomerState();
        Vehicles::ResetVehicleState();
    }
    void TearDown() override {
        shell::ResetDatabase();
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
