// customers/VehicleHistoryByVIN_test.cpp -- which work orders the vehicle history takes,
// in what order, and the lines it makes of them.
#include "customers/VehicleHistoryByVIN.h"

#include "customers/CustomersTestFixture.h"
#include "common/SystemRecords.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "stores/WoTestOrder.h"

namespace customers::test {
namespace {

using namespace WorkOrders;

// Orders are written to the work-order store, some are moved to the archive, and the history is
// then asked for one VIN, so the tests follow an order from its record to its printed lines.
// NewOrder and Archive prepare the stored orders, Headings cuts a result down to its order
// headers, and the tests compare text, spacing and sequence. The work-order globals are shared
// state, which SetUp resets before a test writes its first order. The expected dates count on a
// today of 12/24/2026.
class VehicleHistoryTest : public CustomerWindowTest {
protected:
    void SetUp() override {
        CustomerWindowTest::SetUp();
        ResetWorkOrderState();
        WorkOrders::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                                 "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                                 "Other 2 ", "Other 3 ", "Other 4 "};
    }
    // An open order of `vin` with its dates; one part, one labor line, one sublet, one note.
    void NewOrder(int32_t number, const std::string& vin, const std::string& status, int32_t opened,
                  int32_t closed = 0, int32_t paid = 0) {
        WorkOrders::test::WriteTestOrder(WorkOrders::test::OrderOf(number, vin, status, opened, closed, paid));
    }
    // ArchiveWO takes no number and acts on the current work order, so the order has to be loaded
    // first. A failed ASSERT here ends this helper, not the test that called it.
    void Archive(int32_t number) {
        ASSERT_TRUE(GetNewWoRec(number, "test", false));
        ASSERT_TRUE(ArchiveWO());
    }
    std::vector<std::string> Headings(const std::vector<std::string>& lines) {
        std::vector<std::string> h;
        for (const std::string& l : lines)
            if (l.rfind("Workorder: ", 0) == 0) h.push_back(l);
        return h;
    }
};

// The status picks the date that counts: 1234 is PAID and goes by its paid date in 2025 although
// it was opened in 2022, while 1235 is OPEN and drops out by its opening date despite later closed
// and paid dates. 1239 and 1234 share 03/05/2025, and the higher number comes first. Archived 1240
// is newer than 1236 yet follows it, because the archived group comes last.
TEST_F(VehicleHistoryTest, ThreeYearsOfTheVinOpenFirstEachNewestFirst) {
    NewOrder(1234, "VXN1", "PAID", Day(2022, 5, 1), Day(2022, 5, 1), Day(2025, 3, 5));   // paid date decides
    NewOrder(1235, "VXN1", "OPEN", Day(2022, 1, 1), Day(2026, 1, 1), Day(2026, 1, 1));   // opened too long ago
    NewOrder(1236, "VXN1", "OPEN", Day(2023, 12, 24));                                   // exactly three years
    NewOrder(1237, "VXN1", "OPEN", Day(2026, 12, 25));                                   // tomorrow
    NewOrder(1238, "vxn1", "OPEN", Day(2026, 6, 1));                                     // other letter case
    NewOrder(1239, "VXN1", "CLOSED", Day(2026, 1, 1), Day(2025, 3, 5));                  // same date as 1234
    NewOrder(1240, "VXN1", "PAID", Day(2024, 1, 1), Day(2024, 1, 1), Day(2024, 6, 1));
    Archive(1240);
    NewOrder(1241, "VXN1", "PAID", Day(2023, 1, 1), Day(2023, 1, 1), Day(2023, 2, 1));   // archived, too old
    Archive(1241);

    bool found = false;
    // The explicit length of 8 keeps two NULs and two blanks in the string; without it the VIN
    // would end at the first NUL. The orders are still found, so such padding does not count in
    // the match.
    const std::vector<std::string> lines = VehicleHistoryLines(std::string("VXN1\0\0  ", 8), found);
    EXPECT_TRUE(found);
    EXPECT_EQ(Headings(lines), (std::vector<std::string>{
        "Workorder: 001239 03/05/2025 CLOSED Mileage: 56789 Customer: Lastname, Firstname",
        "Workorder: 001234 03/05/2025 PAID Mileage: 56789 Customer: Lastname, Firstname",
        "Workorder: 001236 12/24/2023 OPEN Mileage: 56789 Customer: Lastname, Firstname",
        "Workorder: 001240 PAID 06/01/2024 Mileage: 56789 Customer: Lastname, Firstname",
    }));
}

TEST_F(VehicleHistoryTest, TheLinesOfOneOrder) {
    NewOrder(77, "VXN7", "OPEN", Day(2026, 12, 1));
    bool found = false;
    const std::vector<std::string> lines = VehicleHistoryLines("VXN7", found);
    // This check is fatal because the lines below are indexed up to 8, and a shorter result would
    // be read past its end.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[1], "P-77                  BRAKE PADS                                       2");
    EXPECT_EQ(lines[1].size(), 72u);
    EXPECT_EQ(lines[2], "BRAKE JOB" + std::string(53, ' '));     // blank lines 2 to 8 give none
    EXPECT_EQ(lines[3], "REPLACE PADS" + std::string(50, ' '));
    EXPECT_EQ(lines[4], "TURN ROTORS" + std::string(50, ' '));
    EXPECT_EQ(lines[5], "*-*-*-*-*-*-*-*-*-*-*-*-*-* Workorder Notes *-*-*-*-*-*-*-*-*-*-*-*-*-*");
    EXPECT_EQ(lines[6], "CUSTOMER WAITING");
    EXPECT_EQ(lines[7].size(), 71u);
    EXPECT_EQ(lines[8], " ");
}

TEST_F(VehicleHistoryTest, TheCallersWorkOrderIsPutBack) {
    NewOrder(1, "VXN1", "OPEN", Day(2026, 12, 1));
    NewOrder(2, "VXN2", "OPEN", Day(2026, 12, 1));
    ASSERT_TRUE(GetNewWoRec(2, "test", false));
    // The copies are taken while order 2 is current. The history of VXN1 then reads order 1, so a
    // missing restore would show as a changed number, VIN, tag or record number.
    const WorkorderRec before = CurrWo;
    const WoTagRec tagBefore = CurrWoTag;
    const int32_t recNo = CurrWoTagRecNo;
    bool found = false;
    VehicleHistoryLines("VXN1", found);
    EXPECT_TRUE(found);
    EXPECT_EQ(CurrWo.WorkorderNumber, before.WorkorderNumber);
    EXPECT_EQ(CurrWo.Vehicle.VIN, "VXN2");
    EXPECT_TRUE(CurrWoTag == tagBefore);
    EXPECT_EQ(CurrWoTagRecNo, recNo);
}

TEST_F(VehicleHistoryTest, ABlankVinOrNoHistoryShowsNothing) {
    EXPECT_FALSE(VehicleHistoryByVIN("   "));
    EXPECT_FALSE(VehicleHistoryByVIN("NOSUCHVXN"));
    // Checked after both calls, so neither the blank nor the unknown VIN may have opened a
    // preview.
    EXPECT_TRUE(printer_.Previewed.empty());
}

TEST_F(VehicleHistoryTest, TheReportShowsEveryLineUnderItsHeading) {
    common::SysRec.company_name = "My Shop";
    NewOrder(5, "VXN5", "OPEN", Day(2026, 12, 1));
    ASSERT_TRUE(VehicleHistoryByVIN("VXN5"));
    ASSERT_EQ(printer_.Previewed.size(), 1u);
    const std::string text = print::PageText(printer_.Previewed[0].Pages.at(0));
    for (const char* expected : {"My Shop", "Vehicle History by VIN", "Page 1 of 1",
                                 "Workorder: 000005 12/01/2026 OPEN", "CUSTOMER WAITING"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

} // namespace
} // namespace customers::test
