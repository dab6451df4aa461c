// The order of writes and forces of the stores' multi-file saves: every record is on disk
// before a record that points at it is written, and all is on disk when the save returns,
// so that a power cut leaves no more than a crash would.
#include <gtest/gtest.h>

#include <functional>

#include "stores/CustomerTestFixture.h"
#include "stores/Inventory.h"
#include "stores/PurchaseOrders.h"
#include "stores/RcvLog.h"
#include "stores/WorkOrders.h"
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
             Inventory::CurrMast.UsageHead = Inventory::UpdateUsage(300, 499, 2);
             ASSERT_TRUE(Inventory::WriteInventory(master, Inventory::FindInvTag("OIL"), false, true, true));
         }},
        {"a part received", {"ZRRCVLOG.DAT", "ZRINVENT.DAT", "ZRINVTAG.DAT"},
         [] {
             const int32_t master = ReadOil();
             PurchaseOrders::CurrPo.PONumber = 7;
             Inventory::CurrMast.QtyInStock = Inventory::CurrTag.InStock = 5;
             const int32_t entry = Inventory::UpdateReceiving(files::NoFile, 740000, 5, 5, 300);
             ASSERT_GE(entry, 0);
             Inventory::CurrMast.RcvHead = entry;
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
