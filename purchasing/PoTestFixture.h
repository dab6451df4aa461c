// purchasing/PoTestFixture.h -- the purchasing tests' fixture: a data directory, a private
// settings store, a scripted operator, printers that keep their jobs and a fixed clock
// (20 March 2024, noon); the stores and this folder's state back at their start values.
// Test code only.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/basic/Dates.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"
#include "common/WindowState.h"
#include "common/Employees.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "common/DayNumbers.h"
#include "stores/WorkOrders.h"
#include "stores/Inventory.h"
#include "stores/PoArchive.h"
#include "stores/PoFile.h"
#include "stores/PoLinks.h"
#include "stores/PoLists.h"
#include "stores/PurchaseOrders.h"
#include "stores/Vendors.h"
#include "purchasing/PartStickers.h"
#include "testing/FileBytes.h"
#include "testing/TempFolder.h"

namespace purchasing::test {

using namespace PurchaseOrders;

// GoogleTest builds a new object of this class for each test, so the backends and saved settings
// start afresh. The stores work on process-wide state, though, so SetUp has to put that state back
// by hand. A test usually puts vendors, employees or parts on file with the Make helpers, builds
// an order with NewOrder and AddPart, and then writes it with StoreNewOrder.
class PoTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::MakeTempFolder("purchasing");
        config_ = dir_ + "/config";
        std::filesystem::create_directory(config_);
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may no longer be valid once the variable changes.
        const char* old = std::getenv("QUORLIX_CONFIG_HOME");
        hadConfig_ = old != nullptr;
        if (old) oldConfig_ = old;
        setenv("QUORLIX_CONFIG_HOME", config_.c_str(), 1);
        common::DataDir = dir_ + "/";
        // Dates count in days, so the added 0.5 is half a day past midnight, that is noon.
        os::SetTestClock(basic::DateSerial(2024, 3, 20) + 0.5);
        // Printing reads its time through os::Now, so it follows the same fixed clock as the rest.
        print::SetClock([] { return os::Now(); });
        printers_.Installed = {{"Invoice"}, {"Report"}, {"Labels"}};
        printers_.DefaultName = "Invoice";
        print::SetBackend(&printers_);
        common::ResetFilePointers();
        // Each name is padded to eight characters, and " None   " also begins with a blank.
        // Comparisons with these entries must allow for the padding.
        WorkOrders::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                                 "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                                 "Other 2 ", "Other 3 ", "Other 4 "};
        common::InstallWindowBehaviour();
        common::SysRec = common::SysRecord{};
        common::ShopPrinters = {};
        Vendors::ResetVendorState();
        ResetPoLinkState();
        ResetPurchaseOrderState();
        Inventory::ResetInventoryState();
        ResetPartStickerQueue();
    }
    void TearDown() override {
        // ADD_FAILURE and EXPECT_EQ record a failure without returning, so the cleanup below still
        // runs after a failed test.
        for (const std::string& f : ui_.Failures()) ADD_FAILURE() << f;
        EXPECT_EQ(ui_.Leftover(), "");
        // Files are closed before RemoveFolder deletes the directory that holds them.
        files::CloseAll();
        print::ResetPrinting();
        os::UseSystemClock();
        // A variable that was not set before is removed again, not set to an empty string;
        // hadConfig_ tells the two cases apart.
        if (hadConfig_) setenv("QUORLIX_CONFIG_HOME", oldConfig_.c_str(), 1);
        else unsetenv("QUORLIX_CONFIG_HOME");
        Inventory::ResetInventoryState();
        ui::ResetApplication();
        testsupport::RemoveFolder(dir_);
    }

    // The cast drops any fraction of a day, and DayNumberBase shifts the serial date to the day
    // numbers kept in the records.
    static int32_t Day(int y, int m, int d) {
        return static_cast<int32_t>(basic::DateSerial(y, m, d)) + common::DayNumberBase;
    }
    // DataDir already ends in a slash, so the name is simply appended.
    std::string Path(const std::string& name) const { return common::DataDir + name; }
    bool Exists(const std::string& name) const { return files::FileExists(Path(name)); }

    // The fixture shop's name, address and phones.
    static void FixtureCompany() {
        common::SysRecord& s = common::SysRec;
        s.company_name = "Harbor Street Auto";
        s.company_address = "1200 Harbor Street";
        s.extra_company_name = "Brakes - Tune-ups - Inspections";
        s.company_city = "Portsmouth";
        s.company_state = "NH";
        s.company_zip = "03801";
        s.company_phone1 = "(603) 555-0142";
        s.company_phone2 = "(603) 555-0143";
        s.state_id_number = "NH-44781";
    }

    static Vendors::VendorRec Vendor(const std::string& name) {
        Vendors::VendorRec v;
        v.VendorName = name;
        v.Contact = "Pat Lyle";
        v.Address = "77 Depot Road";
        v.City = "Dover";
        v.State = "NH";
        v.Zip = "03820";
        v.Phone1 = "(603) 555-0170";
        v.Phone1Ext = "12";
        v.Phone2 = "(603) 555-0171";
        v.Phone3 = "";
        v.TaxIdNumber = "02-5550170";
        return v;
    }

    // Writes these vendors as ZRVENDOR.DAT and loads the cache.
    void MakeVendors(const std::vector<Vendors::VendorRec>& vendors) {
        std::string bytes;
        // Records are joined with nothing between them, so a vendor's place in the file is its
        // index in the list.
        for (const Vendors::VendorRec& v : vendors) bytes += Vendors::EncodeVendor(v);
        testsupport::WriteFileBytes(Path(Vendors::VendorFileName), bytes);
        Vendors::LoadVendors();
    }

    // Writes these employees (name, terminated) as the employee file.
    void MakeEmployees(const std::vector<std::pair<std::string, bool>>& employees) {
        std::string bytes;
        // Employee numbers run from 1 in list order: the third entry gets number 3.
        int32_t number = 1;
        for (const auto& [name, terminated] : employees) {
            common::EmployeeRec e;
            e.EmpNumber = number++;
            e.EmpName = name;
            // An employee still at work gets -1 as the termination date; the terminated ones all
            // share 30 June 2023.
            e.DateTerminated = terminated ? Day(2023, 6, 30) : -1;
            bytes += common::EncodeEmployee(e);
        }
        testsupport::WriteFileBytes(Path(common::EmployeeFileName), bytes);
    }

    // Cost and Retail go into price slots 0 and 3 of both the tag and the master record; in the
    // master, slots 1 and 2 stay zero.
    struct Part {
        std::string Number, Description;
        int32_t Cost = 0, Retail = 0;
        int32_t RetailMarkup = 0;
        uint8_t HasACore = 0;
    };
    // The tag and master files of these parts, loaded into the cache.
    void MakeParts(const std::vector<Part>& parts) {
        std::string tags, masts;
        for (size_t i = 0; i < parts.size(); ++i) {
            const Part& p = parts[i];
            Inventory::InvTagRec t;
            t.StockNumber = p.Number;
            t.Description = p.Description;
            t.Pricing0 = p.Cost;
            t.Pricing3 = p.Retail;
            // Tag holds the byte offset of the part's master record, so both files must be written
            // in the same order. For i = 2 it is twice InvMastRecLen.
            t.Tag = static_cast<int32_t>(i * Inventory::InvMastRecLen);
            tags += Inventory::EncodeInvTag(t);
            Inventory::InvMastRec m;
            m.StockNumber = p.Number;
            m.Description = p.Description;
            m.Pricing = {p.Cost, 0, 0, p.Retail};
            m.MarkupPercent = {0, 0, 0, p.RetailMarkup};
            m.HasACore = static_cast<uint8_t>(p.HasACore);
            masts += Inventory::EncodeInvMast(m);
        }
        testsupport::WriteFileBytes(Path(Inventory::InvTagFileName), tags);
        testsupport::WriteFileBytes(Path(Inventory::InvMastFileName), masts);
        Inventory::AllocateInvTagCache();
        int32_t added = 0;
        // The load works in steps, and the loop repeats it until it returns true. The count in
        // added is not used here.
        while (!Inventory::LoadInvTagBlocks(1000, added)) {
        }
        Inventory::InvList.InvLoaded = true;
    }
    static void ReadPart(const std::string& number) {
        // A negative index means the part was not found. A failed ASSERT leaves only this helper,
        // so the calling test goes on unless it checks for the failure itself.
        const int32_t index = Inventory::FindInvTag(number);
        ASSERT_GE(index, 0);
        int32_t offset = -1;
        ASSERT_TRUE(Inventory::ReadInventory(offset, index));
    }

    // An open order in CurrPo with the given number, vendor and figures; nothing written.
    static void NewOrder(int32_t number, const std::string& vendor) {
        // Clearing first keeps lines and totals of an earlier order out of this one.
        ClearPo();
        CurrPo.PONumber = number;
        CurrPo.Status = "OPEN";
        CurrPo.Vendor = Vendor(vendor);
        CurrPo.Employee = "RICK";
        CurrPo.Totals.Date[PoDateOpen] = Day(2024, 3, 5);
    }
    static void AddPart(const std::string& number, const std::string& description, int32_t ordered,
                        int32_t received, int32_t cost) {
        PoPartLine l;
        l.PartNumber = number;
        l.Description = description;
        l.QuantityOrdered = ordered;
        l.QuantityReceived = received;
        l.Cost = cost;
        l.State = "N";
        // The line goes in before the last two entries, which stay at the end, so Parts must
        // already hold at least two. With exactly two, the first call fills index 0 and the next
        // index 1, which keeps the parts in call order.
        CurrPo.Parts.insert(CurrPo.Parts.end() - 2, l);
    }
    // Writes CurrPo as a new order: index entry, archive tag, work file.
    static void StoreNewOrder() {
        // These calls take no arguments, so CurrPo must be complete before this point.
        WriteActivePoFile();
        AddArchivedPoTag();
        WritePOFile();
    }

    ui::HeadlessBackend ui_;
    // SetUp hands out this member's address, so it has to outlive the printing done in the test.
    print::HeadlessBackend printers_;
    std::string dir_, config_, oldConfig_;
    bool hadConfig_ = false;
};

} // namespace purchasing::test
