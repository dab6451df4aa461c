// The start values: name tables, not-loaded marks and the global switches.
#include <gtest/gtest.h>

#include "common/Employees.h"
#include "common/LookupLists.h"
#include "common/QuorlixIni.h"
#include "common/TestSupport.h"
#include "stores/InvKits.h"
#include "stores/StartValues.h"
#include "stores/Vehicles.h"
#include "stores/Vendors.h"
#include "stores/WorkOrders.h"

using namespace common;
using Inventory::LaborKitsLoaded;
using Vehicles::VehCount;
using Vendors::VendorCount;
using WorkOrders::PayMethodNames;
using WorkOrders::PriceLevelNames;

// Checks StartValues::SetAll by the globals it leaves behind: a test prepares stale values or a
// Quorlix.ini, makes the call, then looks at the tables, load marks and switches. The ini file
// must be written before the call, which is when the switches are read.
class StartValuesTest : public common::test::DataDirTest {};

TEST_F(StartValuesTest, NameTablesAndStartValues) {
    // Stale values go in first, so the empty table and the -1 expected below show that SetAll
    // reset them.
    MakeTable.push_back({"OLD", -1, -1});
    VehCount = 12;
    StartValues::SetAll();
    EXPECT_EQ(PriceLevelNames[3], "Retail");
    EXPECT_EQ(PayPeriodNames[8], "Daily");
    EXPECT_EQ(PayPeriodNames[9], "");
    EXPECT_EQ(OvertimeHours[7], 1920);
    EXPECT_EQ(PayMethodNames[0], " None   ");
    EXPECT_EQ(PayMethodNames[2], "Cash    ");
    // Blanks count towards the width: " None   " is 1 + 4 + 3 characters.
    for (const std::string& name : PayMethodNames) EXPECT_EQ(name.size(), 8u) << name;
    EXPECT_TRUE(MakeTable.empty());
    EXPECT_EQ(VehCount, -1);
    EXPECT_EQ(VendorCount, -1);
    EXPECT_FALSE(LaborKitsLoaded);
}

TEST_F(StartValuesTest, SwitchesDefaultWithoutTheirSections) {
    // The file exists but lacks both sections that hold the switches.
    WriteBytes("Quorlix.ini", "[Quorlix Defaults]\r\nFontFactor=1\r\n");
    StartValues::SetAll();
    EXPECT_TRUE(WOListHasVehicles);
    EXPECT_FALSE(RepairCodesOnLabor);
    EXPECT_FALSE(DisableAutomaticVINCleaning);
    EXPECT_FALSE(PrintWorkorderNotesAtTop);
}

TEST_F(StartValuesTest, SwitchesReadFromTheFile) {
    // Three values are the opposite of their defaults, so a switch left unread would show.
    WriteBytes("Quorlix.ini",
               "[Workorders]\r\nWOListHasVehicles=False\r\nRepairCodesOnLabor=-1\r\n"
               "PrintWorkorderNotesAtTop=perhaps\r\n[Vehicles]\r\n"
               "DisableAutomaticVINCleaning=true\r\n");
    StartValues::SetAll();
    EXPECT_FALSE(WOListHasVehicles);
    EXPECT_TRUE(RepairCodesOnLabor);          // a number: non-zero is True
    EXPECT_TRUE(DisableAutomaticVINCleaning);
    EXPECT_FALSE(PrintWorkorderNotesAtTop);   // not convertible: as if missing
}
