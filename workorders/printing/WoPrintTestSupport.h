// workorders/printing/WoPrintTestSupport.h -- the fixture of the printing tests: a data directory
// with the fixture shop, a private settings store, the test clock, a scripted operator
// and an invoice printer that keeps its jobs. Test code only.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/settings/Ini.h"
#include "platform/ui/Headless.h"
#include "testing/FileBytes.h"
#include "testing/TempFolder.h"
#include "workorders/printing/WoPrint.h"
#include "workorders/printing/WoPrintFixture.h"
#include "workorders/printing/WoPrintFrame.h"
#include "workorders/printing/WoReport.h"

namespace workorders::test {

using namespace workorders::fixture;

class WoPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::MakeTempFolder("woprint");
        common::DataDir = dir_ + "/";
        config_ = dir_ + "/config";
        std::filesystem::create_directory(config_);
        setenv("QUORLIX_CONFIG_HOME", config_.c_str(), 1);
        os::SetTestClock(basic::DateSerial(2026, 12, 24) + basic::TimeSerial(10, 30, 0));
        print::SetClock([] { return os::Now(); });
        printers_.Installed = {{"Invoice"}};
        printers_.DefaultName = "Invoice";
        print::SetBackend(&printers_);
        common::ResetFilePointers();
        ResetWorkOrderState();
        FixtureShop();
        WriteDisclaimer("Payment is due when the work is done.\r\nWe are not responsible for items left in the "
                        "vehicle.\r\n");
        Setting("WOHeaderStyle", "1");
        WoCopies = 1;
    }
    void TearDown() override {
        ReleaseWoReport();
        EXPECT_EQ(ui_.Leftover(), "");
        EXPECT_TRUE(ui_.Failures().empty());
        files::CloseAll();
        print::ResetPrinting();
        os::UseSystemClock();
        unsetenv("QUORLIX_CONFIG_HOME");
        common::CheckListTable.clear();
        testsupport::RemoveFolder(dir_);
    }

    void WriteDisclaimer(const std::string& text) { testsupport::WriteFileBytes(common::DataDir + "disclaim.txt", text); }
    void Setting(const std::string& key, const std::string& value) { PrinterSetting(key, value); }

    // Prints the current order and gives every job as its page grids.
    std::vector<std::string> Print() {
        printers_.Printed.clear();
        print::SetPrinter(0);   // as selecting the invoice printer does
        PrintWorkorder();
        std::vector<std::string> jobs;
        for (const print::Document& doc : printers_.Printed) jobs.push_back(DocumentGrid(doc));
        return jobs;
    }

    // The grids match testdata/<name>.txt; WORKORDERS_UPDATE_GOLDEN=1 writes them instead.
    void ExpectGolden(const std::string& name, const std::string& grid) {
        const std::string path = std::string(WORKORDERS_TESTDATA) + "/" + name + ".txt";
        if (std::getenv("WORKORDERS_UPDATE_GOLDEN")) {
            testsupport::WriteFileBytes(path, grid);
            return;
        }
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(grid, testsupport::ReadFileBytes(path)) << name;
    }

    // Prints a golden case on a fresh fixture shop; the jobs it printed.
    std::vector<print::Document> PrintCase(const GoldenCase& c) {
        std::vector<print::Document> jobs = PrintGoldenCase(c, printers_);
        if (std::string(c.style) == "3") {
            EXPECT_EQ(printers_.DialogsShown.size(), 1u);
            EXPECT_TRUE(printers_.DialogsShown.back().AllPages);
        }
        return jobs;
    }

    // The rows of WoReportRs, one line each: the five fields between bars.
    static std::string ReportRows() {
        std::string out;
        data::Recordset& rs = *WoReportRs;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            for (const char* f : {"Num", "Qty", "Prc", "Lst", "Ext"}) out += "|" + rs[f].Text();
            out += "|\n";
        }
        return out;
    }

    ui::HeadlessBackend ui_;
    print::HeadlessBackend printers_;
    std::string dir_, config_;
};

} // namespace workorders::test
