// receivables/SalesFixture.h -- a data directory with archive tags and open-index entries
// written byte for byte through the store's codecs, and a fixed clock, for the daily sales
// report's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

#include <cstdlib>

#include "platform/basic/Dates.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/print/Printer.h"
#include "platform/settings/Settings.h"
#include "shell/PrintUtil.h"
#include "shell/SystemRecords.h"
#include "platform/os/Clock.h"
#include "platform/ui/Headless.h"
#include "shell/Globals.h"
#include "shell/Utilities.h"
#include "shell/ZelmGlobals.h"
#include "stores/WoRecords.h"
#include "testing/FileBytes.h"
#include "testing/TempFolder.h"

namespace salesfixture {

// The day number of a date in March 2024.
inline int32_t March(int day) { return static_cast<int32_t>(basic::DateSerial(2024, 3, day)) + shell::DayNumberBase; }

// One tag of either file, built field by field.
struct Order {
    WorkOrders::WoTagRec Tag;
    Order(int32_t number, uint8_t status, uint8_t type) {
        Tag.WorkorderNumber = number;
        Tag.Status = status;
        Tag.Type = type;
        Tag.CustomerName = "Doe,John";
        Tag.FileName = "W" + std::to_string(10000000 + number).substr(1) + ".pvn";
    }
    Order& Customer(const std::string& name) { Tag.CustomerName = name; return *this; }
    Order& Exempt(uint8_t flag = 1) { Tag.TaxExempt = flag; return *this; }
    Order& Parts(int32_t subtotal, int32_t cost) { Tag.Totals.Subtotal[0] = subtotal; Tag.Totals.Cost[0] = cost; return *this; }
    Order& Labor(int32_t subtotal, int32_t cost) { Tag.Totals.Subtotal[1] = subtotal; Tag.Totals.Cost[1] = cost; return *this; }
    Order& Sublet(int32_t subtotal, int32_t cost) { Tag.Totals.Subtotal[2] = subtotal; Tag.Totals.Cost[2] = cost; return *this; }
    Order& Category(int c, int32_t subtotal, int32_t cost) { Tag.Totals.Subtotal[c] = subtotal; Tag.Totals.Cost[c] = cost; return *this; }
    Order& Credit(int32_t amount) { Tag.Totals.Subtotal[6] = amount; return *this; }
    Order& Rate(int c, int32_t millionths) { Tag.Totals.TaxRate[c] = millionths; return *this; }
    Order& Discount(int c, int32_t millionths) { Tag.Totals.Discount[c] = millionths; return *this; }
    Order& Figures(int32_t tax, int32_t total) { Tag.Totals.WorkorderTax = tax; Tag.Totals.WorkorderTotal = total; return *this; }
    Order& Paid(int32_t day, uint8_t method) { Tag.Totals.Date[WorkOrders::DatePaid] = day; Tag.Totals.PaymentMethod = method; return *this; }
    Order& Slot(int k, uint8_t method, int32_t amount, int32_t day) {
        Tag.Totals.SplitType[k] = method;
        Tag.Totals.SplitAmount[k] = amount;
        Tag.Totals.SplitDate[k] = day;
        return *this;
    }
    int32_t ArchiveOffset = -1;
    Order& ArchivedAt(int32_t offset) { ArchiveOffset = offset; return *this; }
    WorkOrders::ArchWoTagRec Arch() const {
        WorkOrders::ArchWoTagRec a;
        a.WorkorderNumber = Tag.WorkorderNumber;
        a.CustomerName = Tag.CustomerName;
        a.Status = Tag.Status;
        a.Type = Tag.Type;
        a.TaxExempt = Tag.TaxExempt;
        a.Totals = Tag.Totals;
        a.ArchiveOffset = ArchiveOffset;
        return a;
    }
};

class SalesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::MakeTempFolder("sales31");
        shell::DataDir = dir_ + "/";
        os::SetTestClock(basic::DateSerial(2024, 3, 20) + 0.5);
        shell::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                                 "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                                 "Other 2 ", "Other 3 ", "Other 4 "};
        WriteArchive({});
        WriteIndex({});
    }
    void TearDown() override {
        for (const std::string& f : ui_.Failures()) ADD_FAILURE() << f;
        testsupport::RemoveFolder(dir_);
    }

    void WriteArchive(const std::vector<Order>& orders, const std::string& tail = "") {
        std::string bytes;
        for (const Order& o : orders) bytes += WorkOrders::EncodeArchWoTag(o.Arch());
        testsupport::WriteFileBytes(shell::DataDir + "ZRINCTAG.DAT", bytes + tail);
    }
    void WriteIndex(const std::vector<Order>& orders, const std::string& tail = "") {
        std::string bytes;
        for (const Order& o : orders) bytes += WorkOrders::EncodeWoTag(o.Tag);
        testsupport::WriteFileBytes(shell::DataDir + "ZROPENWO.DAT", bytes + tail);
    }

    std::string dir_;
    ui::HeadlessBackend ui_;
};

// The window's tests: a private settings store and two printers, "Reports" being the
// workstation's Report printer and "Laser" the default.
class SalesWindowTest : public SalesTest {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        config_ = dir_ + "-config";
        mkdir(config_.c_str(), 0700);
        const char* old = std::getenv("QUORLIX_CONFIG_HOME");
        hadConfig_ = old != nullptr;
        if (old) oldConfig_ = old;
        setenv("QUORLIX_CONFIG_HOME", config_.c_str(), 1);
        printers_.Installed = {{"Laser"}, {"Reports"}};
        printers_.DefaultName = "Laser";
        print::SetBackend(&printers_);
        shell::LoadPrinters();
        shell::ShopPrinters[shell::ReportSlot] = {1, "Reports", false};
        shell::SysRec.company_name = "My Shop";
    }
    void TearDown() override {
        print::ResetPrinting();
        if (hadConfig_) setenv("QUORLIX_CONFIG_HOME", oldConfig_.c_str(), 1);
        else unsetenv("QUORLIX_CONFIG_HOME");
        testsupport::RemoveFolder(config_);
        SalesTest::TearDown();
    }
    static std::string Setting(const std::string& key) {
        return settings::GetSetting("Quorlix", "Settings", key, "<missing>");
    }
    static void SaveOption(const std::string& key, const std::string& value) {
        settings::SaveSetting("Quorlix", "Settings", key, value);
    }

    print::HeadlessBackend printers_;
    std::string config_, oldConfig_;
    bool hadConfig_ = false;
};

} // namespace salesfixture
