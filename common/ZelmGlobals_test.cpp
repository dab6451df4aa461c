// InitGlobals: name tables, not-loaded marks and the workstation switches.
#include <gtest/gtest.h>

#include "common/LookupLists.h"
#include "common/TestSupport.h"
#include "common/ZelmGlobals.h"

using namespace common;

class ShellInitGlobalsTest : public common::test::DataDirTest {};

TEST_F(ShellInitGlobalsTest, NameTablesAndStartValues) {
    MakeTable.push_back({"OLD", -1, -1});
    VehCount = 12;
    InitGlobals();
    EXPECT_EQ(PriceLevelNames[3], "Retail");
    EXPECT_EQ(PayPeriodNames[8], "Daily");
    EXPECT_EQ(PayPeriodNames[9], "");
    EXPECT_EQ(OvertimeHours[7], 1920);
    EXPECT_EQ(PayPeriodCount, 9);
    EXPECT_EQ(PayMethodNames[0], " None   ");
    EXPECT_EQ(PayMethodNames[2], "Cash    ");
    for (const std::string& name : PayMethodNames) EXPECT_EQ(name.size(), 8u) << name;
    EXPECT_TRUE(MakeTable.empty());
    EXPECT_EQ(VehCount, -1);
    EXPECT_EQ(VendorCount, -1);
    EXPECT_FALSE(LaborKitsLoaded);
}

TEST_F(ShellInitGlobalsTest, SwitchesDefaultWithoutTheirSections) {
    WriteBytes("Quorlix.ini", "[Quorlix Defaults]\r\nFontFactor=1\r\n");
    InitGlobals();
    EXPECT_TRUE(WOListHasVehicles);
    EXPECT_FALSE(RepairCodesOnLabor);
    EXPECT_FALSE(DisableAutomaticVINCleaning);
    EXPECT_FALSE(PrintWorkorderNotesAtTop);
}

TEST_F(ShellInitGlobalsTest, SwitchesReadFromTheFile) {
    WriteBytes("Quorlix.ini",
               "[Workorders]\r\nWOListHasVehicles=False\r\nRepairCodesOnLabor=-1\r\n"
               "PrintWorkorderNotesAtTop=perhaps\r\n[Vehicles]\r\n"
               "DisableAutomaticVINCleaning=true\r\n");
    InitGlobals();
    EXPECT_FALSE(WOListHasVehicles);
    EXPECT_TRUE(RepairCodesOnLabor);          // a number: non-zero is True
    EXPECT_TRUE(DisableAutomaticVINCleaning);
    EXPECT_FALSE(PrintWorkorderNotesAtTop);   // not convertible: as if missing
}
