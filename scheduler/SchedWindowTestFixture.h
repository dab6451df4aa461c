// scheduler/SchedWindowTestFixture.h -- a new shop on which the scheduler's main window runs
// as the program starts it: the data directory of the initialiser with the main program's
// database tables, the company "Fenwick Motors" with its tax rates, the databases pointed
// at. Open() loads and shows the window; TearDown unloads it. Test code only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
#include "scheduler/frmMain.h"
#include "stores/Customers.h"
#include "stores/InvUpdates.h"

namespace scheduler::test {

class SchedWindowTest : public common::test::EnvTest {
protected:
    void SetUp() override {
        EnvTest::SetUp();
        common::ResetDatabase();
        ResetSchedDatabase();
        SetUpSchedulerProgram();
        common::EndThrowsForTests = true;
        std::string error;
        ASSERT_TRUE(common::CreateDataDir(common::DataDir, error)) << error;
        shop_ = common::DataDir;
        // The main program has run on this shop once: its database has its tables.
        common::OpenDatabase();
        settings::SaveSetting("Quorlix", "Settings", "DataDir", shop_);
        const int fp = common::GetSysRec(true);
        common::SysRec.company_name = "Fenwick Motors";
        common::SysRec.tax_rate = {70000, 60000, 50000, 40000};
        common::PutSysRec(fp);
        Customers::ResetCustomerState();
        PointDatabases();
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
    frmMain& Open() {
        main_ = std::make_unique<frmMain>();
        main_->Load();
        EXPECT_FALSE(main_->StartFailed);
        main_->Show();
        return *main_;
    }

    std::string shop_;
    std::unique_ptr<frmMain> main_;
};

} // namespace scheduler::test
