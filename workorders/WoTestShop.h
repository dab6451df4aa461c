// workorders/WoTestShop.h -- the fixture of the work-order windows' tests: a new data
// directory, a private settings store, the test clock, the headless backend with a status
// bar standing in for the main window's, and helpers that put orders on file.
// Test code only.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/basic/Dates.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/print/Printer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Headless.h"
#include "platform/ui/User.h"
#include "common/WindowState.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/NewDataDir.h"
#include "common/Passwords.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "common/QuorlixIni.h"
#include "stores/StartValues.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "testing/FileBytes.h"
#include "testing/TempFolder.h"
#include "workorders/list/WoLists.h"
#include "workorders/list/mnuWorkorders.h"

namespace workorders::test {

// A window with a status bar, standing in for the main window.
class StandInMain : public ui::Form {
public:
    StandInMain() : ui::Form("frmMain") {}
    ui::StatusBar Status{this, "sbStatusBar"};
};

class WoShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::MakeTempFolder("wo19");
        config_ = dir_ + "-config";
        mkdir(config_.c_str(), 0700);
        if (const char* old = std::getenv("QUORLIX_CONFIG_HOME")) oldConfig_ = old, hadConfig_ = true;
        setenv("QUORLIX_CONFIG_HOME", config_.c_str(), 1);
        std::string error;
        ASSERT_TRUE(common::CreateDataDir(dir_, error)) << error;
        common::DataDir = dir_ + "/";
        os::SetTestClock(basic::DateSerial(2026, 12, 16) + 0.5);
        common::ResetFilePointers();
        StartValues::SetAll();
        common::WOListHasVehicles = true;
        WorkOrders::QuietWoOpen = false;
        common::VavozVersion = false;
        common::FontFactor = 1;
        common::CheckListTable.clear();
        common::GetSysRec(false);
        common::PasswordRec = {};
        WorkOrders::ResetWorkOrderState();
        ResetWoLists();
        common::MainStatusBar = &main_.Status;
        common::InstallWindowBehaviour();
        printers_.Installed = {{"Laser"}, {"Invoice", true}};
        printers_.DefaultName = "Laser";
        print::SetBackend(&printers_);
    }
    void TearDown() override {
        for (const std::string& f : ui_.Failures()) ADD_FAILURE() << f;
        EXPECT_EQ(ui_.Leftover(), "");
        common::MainStatusBar = nullptr;
        print::ResetPrinting();
        files::CloseAll();
        common::ResetFilePointers();
        ResetWoLists();
        os::UseSystemClock();
        if (hadConfig_) setenv("QUORLIX_CONFIG_HOME", oldConfig_.c_str(), 1);
        else unsetenv("QUORLIX_CONFIG_HOME");
        testsupport::RemoveFolder(config_);
        testsupport::RemoveFolder(dir_);
    }

    std::string Path(const std::string& name) const { return common::DataDir + name; }
    // The operator leaves the copies dialog with Cancel: nothing is printed.
    void CancelCopies() {
        ui_.ExpectModal("frmWOCopies", [](ui::Form& f) {
            for (ui::Control* c : f.Controls())
                if (c->Name == "CancelButton") ui::User::Click(*c);
        });
    }
    std::string StatusText() { return main_.Status.Panels(1).Text; }

    // The current customer for a new order.
    static void UseCustomer(const std::string& last, const std::string& first, const std::string& taxId = "") {
        Customers::CurrCust = {};
        Customers::CurrCust.Record.CustomerNumber = 500;
        Customers::CurrCust.Record.Lastname = last;
        Customers::CurrCust.Record.Firstname = first;
        Customers::CurrCust.Record.TaxIDNumber = taxId;
        Customers::CurrCust.Record.PricingLevel = 3;
    }

    // Puts a new order on file as the Workorders command does, with a vehicle and a total;
    // returns its number.
    static int32_t FileOrder(const std::string& last, const std::string& type = "Repair", int32_t total = 0,
                             const std::string& year = "2019", const std::string& make = "FORD",
                             const std::string& model = "F150", const std::string& lic = "ABC123",
                             const std::string& first = "PAT") {
        UseCustomer(last, first);
        FillNewWo(type);
        WorkOrders::CurrWo.Vehicle.Year = year;
        WorkOrders::CurrWo.Vehicle.Make = make;
        WorkOrders::CurrWo.Vehicle.Model = model;
        WorkOrders::CurrWo.Vehicle.LicenseNumber = lic;
        WorkOrders::CurrWo.Pricing = "Retail";
        WorkOrders::CurrWo.Totals.WorkorderTotal = total;
        if (total != 0) {
            // One untaxed part line worth the total, so that the editor's recomputation
            // keeps it.
            WorkOrders::CurrWo.Parts = {{"FIXTURE", "FIXTURE TOTAL", 1, 0, total, total}, {"done", "", 0, 0, 0, 0}, {}};
            WorkOrders::CurrWo.Totals.Subtotal[WorkOrders::CatParts] = total;
            WorkOrders::CurrWo.Totals.TaxRate[WorkOrders::CatParts] = 0;
        }
        WriteNewWo();
        return WorkOrders::CurrWo.WorkorderNumber;
    }

    ui::HeadlessBackend ui_;
    print::HeadlessBackend printers_;
    StandInMain main_;
    std::string dir_, config_, oldConfig_;
    bool hadConfig_ = false;
};

} // namespace workorders::test
