// shell/ToolsRebuild_test.cpp -- XVTools' open-order index rebuilt over orders the main
// program wrote: the same entries, and the same sales figures after it.
#include "shell/StartUpTestSupport.h"

#include <algorithm>

#include "common/DayNumbers.h"
#include "common/Globals.h"
#include "platform/basic/Dates.h"
#include "receivables/DailySales2.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "tools/OpenDocuments.h"
#include "tools/frmMain.h"

namespace shell::test {
namespace {

using namespace WorkOrders;

class ToolsRebuildTest : public ShellEnvTest {
protected:
    void TearDown() override {
        ResetWorkOrderState();
        FillNameTables();
        ShellEnvTest::TearDown();
    }
    // An order on account as the main program writes it, paid in part by check and cash.
    void SplitPaidOrder(int32_t number, int32_t day) {
        ClearWo();
        CurrWo.WorkorderNumber = number;
        CurrWo.Status = "ON ACCT";
        CurrWo.Type = "Repair";
        CurrWo.Pricing = "Retail";
        CurrWo.Customer.Lastname = "PAYNE";
        CurrWo.Customer.Firstname = "SAM";
        CurrWo.Parts[0] = WoPartLine{"P-1", "PART", 1, 40000, 90000, 0};
        CurrWo.Parts.push_back(WoPartLine{"done", "", 0, 0, 0, 0});
        WoTotalsRec& t = CurrWo.Totals;
        t.Date[DateOpen] = day;
        t.Date[DateClosed] = day;
        t.Subtotal[CatParts] = 90000;
        t.Cost[CatParts] = 40000;
        t.WorkorderTotal = 117969;
        t.PaymentMethod = PayMethodSplit;
        t.SplitType[0] = 3;   // Check
        t.SplitAmount[0] = 20000;
        t.SplitDate[0] = day;
        t.SplitType[1] = 2;   // Cash
        t.SplitAmount[1] = 68677;
        t.SplitDate[1] = day;
        BuildCurrWoTag();
        SaveWo();
        AppendActiveWoTag();
        WriteArchivedWoTag();
    }
    std::vector<std::string> SalesReport(int32_t day) {
        receivables::DailySalesOptions o;
        o.RangeFrom = day;
        o.RangeTo = day;
        receivables::DailySales2Report r;
        receivables::RunDailySales2(r, o);
        return r.Lines;
    }
};

// XVTools starts with none of the main program's name tables: its own start fills what
// reading a work file needs, so the entry it makes of a split payment is the main program's.
TEST_F(ToolsRebuildTest, TheRebuiltEntryOfASplitPaymentIsTheProgramsAndTheSalesFiguresStay) {
    FillNameTables();
    int32_t serial = static_cast<int32_t>(basic::DateSerial(2026, 12, 14));
    const int32_t day = common::DateToFile(serial);
    SplitPaidOrder(7, day);
    const std::string written = testsupport::ReadFileBytes(Path(OpenWoFileName));
    ASSERT_EQ(written.size(), WoTagRecLen);
    ASSERT_EQ(static_cast<uint8_t>(written[195]), PayMethodSplit);
    ASSERT_EQ(static_cast<uint8_t>(written[196]), 3);
    ASSERT_EQ(static_cast<uint8_t>(written[197]), 2);
    const std::vector<std::string> before = SalesReport(day);
    ASSERT_TRUE(std::any_of(before.begin(), before.end(),
                            [](const std::string& l) { return l.find("686.77") != std::string::npos; }));

    // A fresh XVTools process.
    PayMethodNames = {};
    PriceLevelNames = {};
    ResetWorkOrderState();
    tools::InitGlobals();
    tools::ActiveWoTagHooks hooks;
    hooks.Status = [](const std::string&) {};
    hooks.RetryHeld = [](const std::string&) { return false; };
    const tools::ActiveWoTagRebuild rebuild = tools::BuildActiveWoTags(common::DataDir, hooks);
    EXPECT_EQ(tools::ActiveWoTagSummary(rebuild), "Done.");
    EXPECT_EQ(rebuild.Index, written);
    WriteBytes(OpenWoFileName, rebuild.Index);
    EXPECT_EQ(SalesReport(day), before);
}

} // namespace
} // namespace shell::test
