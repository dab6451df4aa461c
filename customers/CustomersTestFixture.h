// customers/CustomersTestFixture.h -- the customer and vehicle windows' tests: a new data
// directory (company in Springfield, IL), a private settings store and a headless printer.
// Test code only.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "customers/Customers.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/print/Printer.h"
#include "platform/ui/User.h"
#include "stores/CustomerTestFixture.h"
#include "stores/StartValues.h"
#include "testing/TempFolder.h"

namespace Customers::test {

class CustomerWindowTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        config_ = dir_ + "-config";
        mkdir(config_.c_str(), 0700);
        const char* old = std::getenv("QUORLIX_CONFIG_HOME");
        hadConfig_ = old != nullptr;
        if (old) oldConfig_ = old;
        setenv("QUORLIX_CONFIG_HOME", config_.c_str(), 1);
        print::SetBackend(&printer_);
        StartValues::SetAll();
        common::DisableAutomaticVINCleaning = false;
        WoCustSelect = false;
        CustEditResult = false;
        Vehicles::VehCount = -1;
    }
    void TearDown() override {
        for (const std::string& f : ui_.Failures()) ADD_FAILURE() << f;
        print::SetBackend(nullptr);
        if (hadConfig_) setenv("QUORLIX_CONFIG_HOME", oldConfig_.c_str(), 1);
        else unsetenv("QUORLIX_CONFIG_HOME");
        testsupport::RemoveFolder(config_);
        CustomerStoreTest::TearDown();
    }

    // A customer with every field the searches read; returns its number.
    int32_t AddFull(const std::string& last, const std::string& first, const std::string& spouseLast,
                    const std::string& spouse, const std::string& home, const std::string& work = "") {
        InitCustRec();
        CurrCust.Record.Lastname = last;
        CurrCust.Record.Firstname = first;
        CurrCust.Record.SpouseLastname = spouseLast;
        CurrCust.Record.Spouse = spouse;
        CurrCust.Record.HomePhone = home;
        CurrCust.Record.WorkPhone = work;
        EXPECT_TRUE(WriteCustomer());
        return CurrCust.Record.CustomerNumber;
    }

    // Gives the current customer a vehicle through the store.
    int32_t AddVehicle(const std::string& year, const std::string& make, const std::string& model,
                       const std::string& licence, const std::string& vin, bool deleted = false) {
        Vehicles::InitVehRec();
        Vehicles::CurrVeh.CustomerNumber = CurrCust.Record.CustomerNumber;
        Vehicles::CurrVeh.Year = year;
        Vehicles::CurrVeh.Make = make;
        Vehicles::CurrVeh.Model = model;
        Vehicles::CurrVeh.LicenseNumber = licence;
        Vehicles::CurrVeh.VIN = vin;
        Vehicles::CurrVeh.Mileage = 1000;
        Vehicles::CurrVeh.OrigMileage = 1000;
        if (deleted) Vehicles::CurrVeh.Deleted = Vehicles::VehDeleted;
        EXPECT_TRUE(Vehicles::SaveVehicle());
        return Vehicles::CurrVehOffset;
    }

    print::HeadlessBackend printer_;
    std::string config_, oldConfig_;
    bool hadConfig_ = false;
};

} // namespace Customers::test
