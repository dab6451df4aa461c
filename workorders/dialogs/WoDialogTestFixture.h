// workorders/dialogs/WoDialogTestFixture.h -- a data directory, a private settings store, a scripted
// operator and a fixed clock (20 March 2024, noon) for the dialog tests. Test code only.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/basic/Dates.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"
#include "common/WindowState.h"
#include "common/Globals.h"
#include "common/SystemRecords.h"
#include "stores/InvPartFiles.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "stores/WorkOrders.h"
#include "testing/FileBytes.h"
#include "testing/TempFolder.h"

namespace workorders::test {

// Runs dialog tests against a temporary data folder with a fixed clock, known pay-method and price
// names, and freshly reset work-order and inventory state. A test that needs stock calls
// MakeParts, which writes part files and loads the tag cache from them, and then ReadPart to make
// one of those parts current. TearDown reports the scripted operator's failures before it restores
// the clock and environment and removes the folder.
class WoDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::MakeTempFolder("wodlg");
        config_ = dir_ + "/config";
        std::filesystem::create_directory(config_);
        const char* old = std::getenv("QUORLIX_CONFIG_HOME");
        hadConfig_ = old != nullptr;
        // The text is copied now because the pointer from getenv may no longer be valid after the
        // setenv below.
        if (old) oldConfig_ = old;
        setenv("QUORLIX_CONFIG_HOME", config_.c_str(), 1);
        common::DataDir = dir_ + "/";
        os::SetTestClock(basic::DateSerial(2024, 3, 20) + 0.5);
        WorkOrders::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                                 "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                                 "Other 2 ", "Other 3 ", "Other 4 "};
        WorkOrders::PriceLevelNames = {"Cost", "Wholesale", "Resale", "Retail"};
        common::InstallWindowBehaviour();
        WorkOrders::ResetWorkOrderState();
        Inventory::ResetInventoryState();
        // A blank system record keeps settings made by an earlier test in the same process out of
        // this one.
        common::SysRec = common::SysRecord{};
    }
    void TearDown() override {
        for (const std::string& f : ui_.Failures()) ADD_FAILURE() << f;
        EXPECT_EQ(ui_.Leftover(), "");
        files::CloseAll();
        os::UseSystemClock();
        if (hadConfig_) setenv("QUORLIX_CONFIG_HOME", oldConfig_.c_str(), 1);
        else unsetenv("QUORLIX_CONFIG_HOME");
        // The inventory state is global and would otherwise carry this test's parts into the next
        // test, after their files are gone.
        Inventory::ResetInventoryState();
        ui::ResetApplication();
        testsupport::RemoveFolder(dir_);
    }

    // Today of the test clock as the dialogs show it.
    static std::string Today() { return "03/20/2024"; }
    // The stored form of a date is its serial plus a fixed offset, so the day after a date is one
    // higher. Tests use it to fill or check day fields in records.
    static int32_t DayNumber(int y, int m, int d) {
        return static_cast<int32_t>(basic::DateSerial(y, m, d)) + 693974;
    }

    // Fields left out take their defaults: {"A1", "BOLT", 5} is five in stock with zero prices, no
    // location and no disposal fee.
    struct Part {
        std::string Number, Description;
        int16_t Qty = 0;
        std::array<int32_t, 4> Pricing{};
        std::string Location;
        int32_t DisposalFee = 0;
    };
    // The tag and master files of these parts, loaded into the cache.
    void MakeParts(const std::vector<Part>& parts) {
        std::vector<Inventory::InvMastRec> masts;
        for (const Part& p : parts) {
            Inventory::InvMastRec m;
            m.StockNumber = p.Number;
            m.Description = p.Description;
            m.QtyInStock = p.Qty;
            m.Pricing = p.Pricing;
            m.Location = p.Location;
            m.DisposalFee = p.DisposalFee;
            masts.push_back(m);
        }
        // The files must exist before the cache is allocated and loaded from them.
        Inventory::test::WritePartFiles(masts);
        Inventory::AllocateInvTagCache();
        int32_t added = 0;
        // Loading goes in steps, and the call itself is the loop's work: it is repeated until it
        // returns true.
        while (!Inventory::LoadInvTagBlocks(1000, added)) {
        }
        Inventory::InvList.InvLoaded = true;
    }
    // Makes part `number` the current part.
    static void ReadPart(const std::string& number) {
        // A negative index means the number is not in the tag cache, so MakeParts has to come
        // first. A failed ASSERT leaves only this helper; the calling test goes on unless it
        // checks for the failure.
        const int32_t index = Inventory::FindInvTag(number);
        ASSERT_GE(index, 0);
        int32_t offset = -1;
        ASSERT_TRUE(Inventory::ReadInventory(offset, index));
    }

    ui::HeadlessBackend ui_;
    std::string dir_, config_, oldConfig_;
    bool hadConfig_ = false;
};

} // namespace workorders::test
