// scheduler/SchedMainFixture.h -- the scheduler's main window on a new shop for the tests
// that drive it: the data directory of the initialiser (the main program has run on it once),
// the company, its tax rates and standard hours, customers and estimates written directly.
// The test clock's today is Thursday 12/24/2026. Test code only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/basic/Dates.h"
#include "platform/data/Connection.h"
#include "platform/settings/Settings.h"
#include "common/Database.h"
#include "common/EnvTestSupport.h"
#include "common/Fatal.h"
#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "inventory/frmInvList.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedStartUp.h"
#include "scheduler/SchedTestFixture.h"
#include "scheduler/frmMain.h"
#include "stores/Customers.h"
#include "stores/InvUpdates.h"

namespace scheduler::test {

using common::test::EnvTest;

inline int32_t Day(int y, int m, int d) { return static_cast<int32_t>(basic::DateSerial(y, m, d)); }

// The test clock's today is Thursday 12/24/2026: its week runs from Sunday 12/20.
constexpr int32_t Today = 46380;
constexpr int32_t Tuesday = Today - 2;

class SchedMainTest : public EnvTest {
protected:
    void SetUp() override {
        EnvTest::SetUp();
        using namespace common;
        ResetDatabase();
        ResetSchedDatabase();
        SetUpSchedulerProgram();
        EndThrowsForTests = true;
        std::string error;
        ASSERT_TRUE(CreateDataDir(DataDir, error)) << error;
        shop_ = DataDir;
        // The main program has run on this shop once: its database has its tables.
        OpenDatabase();
        settings::SaveSetting("Quorlix", "Settings", "DataDir", shop_);
        const int fp = GetSysRec(true);
        SysRec.company_name = "Fenwick Motors";
        SysRec.tax_rate = {70000, 60000, 50000, 40000};
        PutSysRec(fp);
        Customers::ResetCustomerState();
        PointDatabases();
        Exec("UPDATE StandardHours SET SunHours = 0, MonHours = 8, TueHours = 8, WedHours = 8, ThuHours = 8, "
             "FriHours = 8, SatHours = 4, FudgeFactor = 10");
    }
    void TearDown() override {
        if (main_ && main_->Loaded()) main_->Unload();
        main_.reset();
        if (inventory::InvListFormExists()) inventory::UnloadInvListForm();
        Inventory::ResetInvUpdateState();
        ResetSchedDatabase();
        common::ResetDatabase();
        common::EndThrowsForTests = false;
        common::InScheduler = false;
        EnvTest::TearDown();
    }

    void Exec(const std::string& sql, const std::vector<data::Value>& params = {}) {
        data::Connection db;
        db.Open(shop_ + "XVSched.mdb");
        db.Execute(sql, params);
    }
    int32_t AddCustomer(const std::string& last, const std::string& first, const std::string& taxId = "") {
        Customers::InitCustRec();
        Customers::CurrCust.Record.Lastname = last;
        Customers::CurrCust.Record.Firstname = first;
        Customers::CurrCust.Record.HomePhone = "555-0100";
        Customers::CurrCust.Record.City = "Springfield";
        Customers::CurrCust.Record.State = "IL";
        Customers::CurrCust.Record.TaxIDNumber = taxId;
        EXPECT_TRUE(Customers::WriteCustomer());
        return Customers::CurrCust.Record.CustomerNumber;
    }
    void AddEstimate(int n, int32_t day, int status, int32_t customer, const std::string& comments = "",
                     int mechanic = 0) {
        Exec("INSERT INTO Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Mechanic, TotalPrice, "
             "Comments, Status, CreateDate, VehYear, VehMake, VehModel, VehVIN, VehLic, VehDate, VehMileage, VehEng, "
             "VehTrans) VALUES (?, ?, ?, -1, ?, 0, ?, ?, ?, '2011', 'Corvane', 'Tallis', 'VIN1', 'LIC1', ' ', "
             "'91000', '2.4L', 'AUTO')",
             {n, data::Value::Date(day), customer, mechanic, comments, status, data::Value::Date(Day(2026, 12, 1))});
    }
    void AddLabor(int est, int n, int hours, int total, const std::string& desc) {
        Exec("INSERT INTO Labors VALUES (?, ?, ?, ?, 9000, ?, 7)", {est, n, desc, hours, total});
    }
    // Every row of a query on XVSched.mdb, each as its values' texts joined by "|".
    std::vector<std::string> Rows(const std::string& sql) { return QueryRows(shop_ + "XVSched.mdb", sql); }
    frmMain& Open() {
        main_ = std::make_unique<frmMain>();
        main_->Load();
        EXPECT_FALSE(main_->StartFailed);
        main_->Show();
        return *main_;
    }
    std::vector<std::string> Lines(const ui::ListBox& l) {
        std::vector<std::string> lines;
        for (int i = 0; i < l.ListCount(); ++i) lines.push_back(l.List(i));
        return lines;
    }
    std::string shop_;
    std::unique_ptr<frmMain> main_;
};

} // namespace scheduler::test
