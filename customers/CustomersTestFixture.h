// customers/CustomersTestFixture.h -- the customer and vehicle windows' tests: a new data
// directory (company in Springfield, IL), a private settings store and a headless printer.
// Test code only.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "common/DayNumbers.h"
#include "customers/Customers.h"
#include "platform/basic/Dates.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/print/Printer.h"
#include "platform/ui/User.h"
#include "stores/CustomerTestFixture.h"
#include "stores/StartValues.h"
#include "testing/TempFolder.h"

namespace customers::test {

// A date as the customer files hold it.
inline int32_t Day(int y, int m, int d) {
    // The serial is cut to a 32-bit day number first, the type this function hands to DateToFile,
    // which turns it into the files' own form.
    int32_t serial = static_cast<int32_t>(basic::DateSerial(y, m, d));
    return common::DateToFile(serial);
}

// The environment variable, the print backend and the loop's globals belong to the whole process,
// so SetUp gives each test the same start. TearDown puts back the variable and the backend only; a
// flag such as WoCustSelect stays as the test left it until the next SetUp.
class CustomerWindowTest : public Customers::test::CustomerStoreTest {
protected:
    void SetUp() override {
        Customers::test::CustomerStoreTest::SetUp();
        // Lies beside the data directory, not in it (dir_ "/tmp/a" gives "/tmp/a-config"), so
        // TearDown has to remove it separately.
        config_ = dir_ + "-config";
        mkdir(config_.c_str(), 0700);
        const char* old = std::getenv("QUORLIX_CONFIG_HOME");
        hadConfig_ = old != nullptr;
        // Copied before setenv, which may invalidate the text getenv points to. hadConfig_ tells a
        // variable set to an empty text from one not set.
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
        // ADD_FAILURE does not return, so the clean-up below still runs after a script failure.
        for (const std::string& f : ui_.Failures()) ADD_FAILURE() << f;
        // The backend is a member of this fixture and must be detached before it is destroyed.
        print::SetBackend(nullptr);
        if (hadConfig_) setenv("QUORLIX_CONFIG_HOME", oldConfig_.c_str(), 1);
        else unsetenv("QUORLIX_CONFIG_HOME");
        testsupport::RemoveFolder(config_);
        Customers::test::CustomerStoreTest::TearDown();
    }

    // A customer with every field the searches read; returns its number.
    int32_t AddFull(const std::string& last, const std::string& first, const std::string& spouseLast,
                    const std::string& spouse, const std::string& home, const std::string& work = "") {
        Customers::InitCustRec();
        Customers::CurrCust.Record.Lastname = last;
        Customers::CurrCust.Record.Firstname = first;
        Customers::CurrCust.Record.SpouseLastname = spouseLast;
        Customers::CurrCust.Record.Spouse = spouse;
        Customers::CurrCust.Record.HomePhone = home;
        Customers::CurrCust.Record.WorkPhone = work;
        // The new customer stays in CurrCust, where AddVehicle finds its owner.
        EXPECT_TRUE(Customers::WriteCustomer());
        return Customers::CurrCust.Record.CustomerNumber;
    }

    // Gives the current customer a vehicle through the store.
    int32_t AddVehicle(const std::string& year, const std::string& make, const std::string& model,
                       const std::string& licence, const std::string& vin, bool deleted = false) {
        Vehicles::InitVehRec();
        Vehicles::CurrVeh.CustomerNumber = Customers::CurrCust.Record.CustomerNumber;
        Vehicles::CurrVeh.Year = year;
        Vehicles::CurrVeh.Make = make;
        Vehicles::CurrVeh.Model = model;
        Vehicles::CurrVeh.LicenseNumber = licence;
        Vehicles::CurrVeh.VIN = vin;
        Vehicles::CurrVeh.Mileage = 1000;
        Vehicles::CurrVeh.OrigMileage = 1000;
        if (deleted) Vehicles::CurrVeh.Deleted = Vehicles::VehDeleted;
        EXPECT_TRUE(Vehicles::SaveVehicle());
        // Gives the vehicle's offset as the store left it after saving, not a customer or list
        // number.
        return Vehicles::CurrVehOffset;
    }

    print::HeadlessBackend printer_;
    std::string config_, oldConfig_;
    bool hadConfig_ = false;
};

} // namespace customers::test
