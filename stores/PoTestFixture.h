// stores/PoTestFixture.h -- the work-order store's fixture with the vendor, purchase-order
// and history state of this process back at its start values.
#pragma once

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "common/DayNumbers.h"
#include "common/SystemRecords.h"
#include "stores/Inventory.h"
#include "stores/PoLinks.h"
#include "stores/PurchaseOrders.h"
#include "stores/RcvLog.h"
#include "stores/Vendors.h"
#include "stores/WoTestFixture.h"

class PoStoreTest : public WoStoreTest {
protected:
    void SetUp() override {
        WoStoreTest::SetUp();
        Vendors::ResetVendorState();
        PurchaseOrders::ResetPoLinkState();
        PurchaseOrders::ResetPurchaseOrderState();
        Inventory::ResetInventoryState();
        Inventory::RcvDebugLog = [this](const std::string& line) { debugLines_.push_back(line); };
        common::SysRec = common::SysRecord{};
    }
    void TearDown() override {
        os::SetClockAdvanceHook({});
        Inventory::RcvDebugLog = {};
        WoStoreTest::TearDown();
    }

    // Day number of a date, as the files store it.
    static int32_t Day(int y, int m, int d) {
        return static_cast<int32_t>(basic::DateSerial(y, m, d)) + common::DayNumberBase;
    }

    bool Exists(const std::string& name) const { return files::FileExists(Path(name)); }

    std::vector<std::string> debugLines_;
};
