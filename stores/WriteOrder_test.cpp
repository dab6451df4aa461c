// The order of writes and forces of the stores' multi-file saves: every record is on disk
// before a record that points at it is written, and all is on disk when the save returns,
// so that a power cut leaves no more than a crash would.
#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "stores/CustomerTestFixture.h"
#include "stores/Inventory.h"
#include "stores/PurchaseOrders.h"
#include "stores/RcvLog.h"
#include "stores/WorkOrders.h"
#include "testing/FileBytes.h"
#include "testing/WriteOrder.h"

namespace {

using testsupport::WriteOrder;

class WriteOrderTest : public Customers::test::CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        Inventory::ResetInventoryState();
        Inventory::CreateInvRec("OIL", Inventory::InvTagCount);
    }
    // The part read as a stock move reads it.
    static int32_t ReadOil() {
        int32_t master = -1;
        EXPECT_TRUE(Inventory::ReadInventory(master, Inventory::FindInvTag("OIL")));
        return master;
    }
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

TEST_F(WriteOrderTest, EachSaveForcesItsRecordsBeforeTheLinksToThemAndAllBeforeItReturns) {
    const std::set<std::string> parts = {"ZRINVENT.DAT", "ZRINVTAG.DAT"};
    struct Case {
        const char* what;
        std::set<std::string> files;
        std::function<void()> save;
    } cases[] = {
        {"a new part", parts, [] { Inventory::CreateInvRec("FILTER", Inventory::InvTagCount); }},
        {"a part used on an order", {"ZRUSEHST.DAT", "ZRINVENT.DAT", "ZRINVTAG.DAT"},
         [] {
             const int32_t master = ReadOil();
             WorkOrders::CurrWo.WorkorderNumber = 42;
             Inventory::CurrMast.QtyInStock = Inventory::CurrTag.InStock = -2;
             const Inventory::UpdateUsage entry(300, 499, 2);
             ASSERT_TRUE(Inventory::WriteInventory(master, Inventory::FindInvTag("OIL"), false, true, true));
         }},
        {"a part received", {"ZRRCVLOG.DAT", "ZRINVENT.DAT", "ZRINVTAG.DAT"},
         [] {
             const int32_t master = ReadOil();
             PurchaseOrders::CurrPo.PONumber = 7;
             Inventory::CurrMast.QtyInStock = Inventory::CurrTag.InStock = 5;
             const Inventory::UpdateReceiving receipt(files::NoFile, 740000, 5, 5, 300);
             ASSERT_GE(receipt.Offset(), 0);
             ASSERT_TRUE(Inventory::WriteInventory(master, Inventory::FindInvTag("OIL"), false, true, true));
         }},
        {"a new customer", {"ZRCSTDAT.DAT", "ZRCSTTAG.DAT"},
         [this] { AddCustomer("Miller", "Anne"); }},
        {"a new vehicle", {"ZRVEHICL.DAT", "ZRCSTDAT.DAT", "ZRCSTTAG.DAT"},
         [this] {
             MakeCurrent(AddCustomer("Baker", "Bo"));
             Vehicles::InitVehRec();
             Vehicles::CurrVeh.VIN = "FIRST";
             ASSERT_TRUE(Vehicles::SaveVehicle());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteOrder order;
        c.save();
        EXPECT_FALSE(order.Of(c.files).empty());
        EXPECT_EQ(Lines(order.Unforced(c.files)), "") << Lines(order.Of(c.files));
    }
}

// The file a save is killed in, once it has grown.
std::string& KilledAt() {
    static std::string name;
    return name;
}
void KillIfKilledAt(const std::string& grown) {
    if (grown.substr(grown.rfind('/') + 1) == KilledAt()) _exit(0);
    files::RunAfterNextRecordGrowth(KillIfKilledAt);   // another file of the save: on to the next
}

// A save killed once its record file grew, before the record was in it: the file ends on a
// record boundary and its new last slot is refused as cut, never read as a record of zeros;
// the next save of the same kind adds its record after it.
TEST_F(WriteOrderTest, ASaveKilledAfterItsFileGrewLeavesTheSlotRefused) {
    struct Case {
        const char* file;
        size_t length;
        std::function<void()> save;
    } cases[] = {
        {"ZRINVENT.DAT", Inventory::InvMastRecLen, [] { Inventory::CreateInvRec("FILTER", Inventory::InvTagCount); }},
        {"ZRUSEHST.DAT", Inventory::UsageRecLen,
         [] {
             ReadOil();
             const Inventory::UpdateUsage entry(300, 499, 1);
         }},
        {"ZRRCVLOG.DAT", Inventory::RcvLogRecLen,
         [] {
             ReadOil();
             Inventory::UpdateReceiving(files::NoFile, 740000, 1, 1, 300);
         }},
        {"ZRCSTDAT.DAT", Customers::CustRecSize, [this] { AddCustomer("Miller", "Anne"); }},
        {"ZRVEHICL.DAT", Vehicles::VehRecSize,
         [this] {
             MakeCurrent(AddCustomer("Baker", "Bo"));
             Vehicles::InitVehRec();
             Vehicles::SaveVehicle();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = files::FindFile(common::DataDir + c.file);
        const int64_t before = path.empty() ? 0 : files::FileLen(path);
        const pid_t pid = fork();
        if (pid == 0) {
            KilledAt() = c.file;
            files::RunAfterNextRecordGrowth(KillIfKilledAt);
            c.save();
            _exit(3);   // it never grew
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const std::string bytes = testsupport::ReadFileBytes(files::FindFile(common::DataDir + c.file));
        ASSERT_EQ(bytes.size() % c.length, 0u);
        ASSERT_GT(static_cast<int64_t>(bytes.size()), before);
        EXPECT_TRUE(files::IsCutRecord(std::string_view(bytes).substr(bytes.size() - c.length)));
        // Killed before its record went in: the same save again adds after the slot.
        files::CloseAll();
        c.save();
        const std::string after = testsupport::ReadFileBytes(files::FindFile(common::DataDir + c.file));
        ASSERT_EQ(after.size(), bytes.size() + c.length);
        EXPECT_TRUE(files::IsCutRecord(std::string_view(after).substr(bytes.size() - c.length, c.length)));
        EXPECT_FALSE(files::IsCutRecord(std::string_view(after).substr(bytes.size())));
    }
}

// The checker itself, on hand-made orders: a later file written before an earlier one was
// forced, a write left unforced, a new name whose folder was not forced.
TEST(WriteOrderCheck, TellsWhatAPowerCutCouldLose) {
    struct Case {
        std::vector<std::string> events;
        std::vector<std::string> faults;
    } cases[] = {
        {{"write A.DAT 0 10", "force A.DAT", "write B.DAT 0 4", "force B.DAT"}, {}},
        {{"write A.DAT 0 10", "write B.DAT 0 4", "force A.DAT", "force B.DAT"},
         {"B.DAT written while A.DAT was not forced"}},
        {{"write A.DAT 0 10", "write A.DAT 10 10", "force A.DAT", "write B.DAT 0 4"},
         {"B.DAT not forced at the end"}},
        {{"make A.DAT", "write A.DAT 0 10", "force A.DAT", "write B.DAT 0 4", "force B.DAT"},
         {"B.DAT written before the folder of the new A.DAT", "the folder of the new A.DAT not forced at the end"}},
        {{"make A.DAT", "write A.DAT 0 10", "force A.DAT", "force folder /x", "write LOG 0 1", "write B.DAT 0 4",
          "force B.DAT"},
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteOrder::UnforcedIn(c.events, {"A.DAT", "B.DAT"}), c.faults) << Lines(c.events);
}

} // namespace
