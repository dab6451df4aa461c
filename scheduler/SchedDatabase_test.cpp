// The scheduler's database: the upgrade of each older layout, its vehicle fills, a second run
// and two stations at once, and the vehicle matching it shares with the conversion.
#include "scheduler/SchedDatabase.h"

#include <algorithm>
#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "scheduler/SchedTestFixture.h"
#include "common/FixedText.h"

namespace scheduler::test {
namespace {

using Vehicles::CurrVeh;

// Builds a database in one of the older layouts, runs the upgrade on it and compares the result as
// text, each row's values joined by "|". The order of calls matters: the old database is made
// first, then a customer, then the vehicles that join that customer's chain, then estimates by
// plain SQL, because the upgrade fills those estimates from the vehicle file. The last tests start
// from a current layout, one to show that the upgrade then only probes, the other to drive the
// matching directly.
class SchedDatabaseTest : public SchedTest {
protected:
    // An estimate row of an older layout (no vehicle columns).
    void AddOldEstimate(int number, int customer, int32_t link) {
        // The link is the only tie to a vehicle that a row of this layout has, so it alone decides
        // what the upgrade fills in.
        Exec("INSERT INTO Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Mechanic, TotalPrice, "
             "Status, CreateDate) VALUES (?, ?, ?, ?, 0, 0, 0, ?)",
             {number, data::Value::Date(Serial(2026, 12, 28)), customer, link, data::Value::Date(Serial(2026, 12, 1))});
    }
    // Every row gets the link 77, so a fill that went by the link instead of the texts would show
    // up. The dates are serials: 46380 is 12/24/2026, so 46019 is 361 days earlier, 12/28/2025.
    void AddNoEngineEstimate(int number, int customer, const std::string& year, const std::string& make,
                             const std::string& model, const std::string& vin, const std::string& lic,
                             const std::string& date = " ", const std::string& mileage = " ") {
        Exec("INSERT INTO Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Mechanic, TotalPrice, "
             "Status, CreateDate, VehYear, VehMake, VehModel, VehVIN, VehLic, VehDate, VehMileage) "
             "VALUES (?, 46019, ?, 77, 0, 0, 0, 46000, ?, ?, ?, ?, ?, ?, ?)",
             {number, customer, year, make, model, vin, lic, date, mileage});
    }
    std::string Vehicle(int number) {
        const auto rows = Rows("SELECT VehYear, VehMake, VehModel, VehVIN, VehLic, VehDate, VehMileage, VehEng, "
                               "VehTrans FROM Estimates WHERE EstimateNumber = " + std::to_string(number));
        return rows.empty() ? "<none>" : rows[0];
    }
};

// Four kinds of link go through one upgrade: a vehicle with date and mileage, no vehicle (-1), a
// vehicle without either, and an offset outside the file.
TEST_F(SchedDatabaseTest, OldestLayoutIsBroughtUpAndFilledByLink) {
    MakeOldDatabase(OldLayout::Oldest);
    const int32_t cust = AddCustomer("Fenwick", "Ada");
    const int32_t withDate = AddVehicle("1999", "Corvane", "Tallis", "1CV000111", "ABC123", Serial(2026, 3, 5),
                                        48210, "2.4L", "AUTO");
    const int32_t noDate = AddVehicle("2004", "Dunmore", "Hale", "", "", 0, 0);
    AddOldEstimate(1, cust, withDate);
    AddOldEstimate(2, cust, -1);
    AddOldEstimate(3, cust, noDate);
    // 397 * 50 is 19850, far beyond the two vehicles written above. The row must come out blank
    // like the -1 row, not stop the upgrade.
    AddOldEstimate(4, cust, 397 * 50); // a link past the end of the vehicle file
    Exec("INSERT INTO Parts (EstimateNumber, PartNumber, PartDesc, Quantity, PartPrice, PartTotal) "
         "VALUES (1, 'OF-1', 'Oil filter', 1, 899, 899)");
    // No column list, so the seven values must follow the table's own order; the description is
    // third, which is why labors[2] is checked below.
    Exec("INSERT INTO Labors VALUES (1, 1, 'Change oil', 50, 9000, 4500, 0)");

    UpgradeSchedDb();

    EXPECT_EQ(Vehicle(1), "1999|Corvane|Tallis|1CV000111|ABC123|03/05/2026|48210|2.4L|AUTO");
    EXPECT_EQ(Vehicle(2), " | | | | | | | | ");
    // A vehicle found without date and mileage gives a blank date but the mileage "0", while a row
    // with no vehicle has a blank there too.
    EXPECT_EQ(Vehicle(3), "2004|Dunmore|Hale| | | |0| | ");
    EXPECT_EQ(Vehicle(4), " | | | | | | | | ");
    EXPECT_EQ(Rows("SELECT PartCost, PartList FROM Parts"), std::vector<std::string>{"0|0"});
    data::Connection db;
    db.Open(SchedDb());
    const auto labors = db.TableColumns("Labors");
    // An assertion that ends the test, since the next line indexes the list and must not run on a
    // shorter one.
    ASSERT_EQ(labors.size(), 7u);
    EXPECT_EQ(labors[2].Type, data::FieldType::Memo);
    EXPECT_EQ(Rows("SELECT Description FROM Labors"), std::vector<std::string>{"Change oil"});
    EXPECT_TRUE(db.TableExists("Waste"));
    EXPECT_TRUE(db.TableExists("Checklist"));
    db.Close();

    // A second start changes nothing.
    const auto before = Rows("SELECT * FROM Estimates ORDER BY EstimateNumber");
    const auto columns = ColumnNames("Estimates");
    // Forgetting `de` imitates a new program start; it then has to be pointed at the database
    // again before the upgrade can use it.
    ResetSchedDatabase();
    PointDatabases();
    UpgradeSchedDb();
    EXPECT_EQ(Rows("SELECT * FROM Estimates ORDER BY EstimateNumber"), before);
    EXPECT_EQ(ColumnNames("Estimates"), columns);
    // The 11 columns of the oldest layout plus the nine vehicle columns.
    EXPECT_EQ(columns.size(), 20u);
}

// Here the estimates already hold vehicle texts, so the row's own VIN, licence or year, make and
// model find the vehicle, in that order. A match replaces all the texts with the stored vehicle's;
// without one the row keeps its own.
TEST_F(SchedDatabaseTest, LayoutWithoutEngineMatchesEachRowAgainstItsCustomersVehicles) {
    MakeOldDatabase(OldLayout::NoEngine);
    const int32_t ada = AddCustomer("Fenwick", "Ada");
    // Chain order (newest first): licence match, then a model match, then the VIN match.
    AddVehicle("2011", "Elkridge", "Sable", "VIN-THIRD", "", Serial(2026, 6, 1), 91000, "3.0L", "MAN6");
    AddVehicle("2008", "Corvane", "Tallis", "VIN-SECOND", "LIC-2", 0, 0, "1.8L", "AUTO");
    AddVehicle("2001", "Corvane", "Tallis", "VIN-FIRST", "LIC-1", 0, 0, "1.6L", "MAN5");
    const int32_t bob = AddCustomer("Okafor", "Bob");

    AddNoEngineEstimate(1, ada, "2011", "Elkridge", "Sable", "VIN-THIRD", "LIC-1");   // VIN beats an earlier licence
    AddNoEngineEstimate(2, ada, "1990", "X", "Y", "NOPE", "LIC-1");                   // licence only
    // The 2001 Corvane Tallis comes earlier in the chain but differs in year, so the search has to
    // go on to the 2008 one.
    AddNoEngineEstimate(3, ada, "2008", "Corvane", "Tallis", "", "");                 // year, make and model
    AddNoEngineEstimate(4, ada, "2008", "Corvane", "TALLIS", "", "", "02/03/2025", "1234"); // case matters: none
    AddNoEngineEstimate(5, bob, "2008", "Corvane", "Tallis", "VIN-SECOND", "LIC-2");  // customer without vehicles
    AddNoEngineEstimate(6, 999, "2008", "Corvane", "Tallis", "VIN-SECOND", "");       // customer not on file
    AddNoEngineEstimate(7, ada, "", "", "", "", "");                                 // nothing to look for

    UpgradeSchedDb();

    // The licence goes from LIC-1 to blank because the matched vehicle has none: the fill copies
    // the vehicle whole and does not merge the two.
    EXPECT_EQ(Vehicle(1), "2011|Elkridge|Sable|VIN-THIRD| |06/01/2026|91000|3.0L|MAN6");
    EXPECT_EQ(Vehicle(2), "2001|Corvane|Tallis|VIN-FIRST|LIC-1| |0|1.6L|MAN5");
    EXPECT_EQ(Vehicle(3), "2008|Corvane|Tallis|VIN-SECOND|LIC-2| |0|1.8L|AUTO");
    // Unmatched, so the row's own date and mileage stay; in the unmatched rows below, a blank
    // mileage becomes 0.
    EXPECT_EQ(Vehicle(4), "2008|Corvane|TALLIS| | |02/03/2025|1234| | ");
    EXPECT_EQ(Vehicle(5), "2008|Corvane|Tallis|VIN-SECOND|LIC-2| |0| | ");
    EXPECT_EQ(Vehicle(6), "2008|Corvane|Tallis|VIN-SECOND| | |0| | ");
    EXPECT_EQ(Vehicle(7), " | | | | | |0| | ");
    // The link is left as it was.
    EXPECT_EQ(Rows("SELECT DISTINCT VehicleLink FROM Estimates"), std::vector<std::string>{"77"});
}

// PartCost alone tells the upgrade that Parts is current: PartList is not added either, and the
// stored 55 is not reset to 0.
TEST_F(SchedDatabaseTest, PartsWithPartCostAlreadyAreLeftAlone) {
    MakeOldDatabase(OldLayout::Oldest);
    Exec("ALTER TABLE Parts ADD COLUMN PartCost INTEGER");
    Exec("INSERT INTO Parts (EstimateNumber, PartNumber, PartCost) VALUES (1, 'A', 55)");
    UpgradeSchedDb();
    const auto names = ColumnNames("Parts");
    EXPECT_EQ(std::count(names.begin(), names.end(), "PartList"), 0);
    EXPECT_EQ(Rows("SELECT PartCost FROM Parts"), std::vector<std::string>{"55"});
}

TEST_F(SchedDatabaseTest, AFailureLeavesTheOldLayoutWhole) {
    MakeOldDatabase(OldLayout::Oldest);
    const int32_t cust = AddCustomer("Fenwick", "Ada");
    AddOldEstimate(1, cust, -1);
    // SQLite stores text in a number column when it cannot convert it, so the bad link gets in and
    // fails only when the fill reads it.
    Exec("UPDATE Estimates SET VehicleLink = 'not a link'"); // the fill cannot read it
    EXPECT_THROW(UpgradeSchedDb(), basic::RuntimeError);
    ResetSchedDatabase();
    // 11 and 6 are the old column counts, so neither the vehicle columns nor PartCost and PartList
    // outlived the failure.
    EXPECT_EQ(ColumnNames("Estimates").size(), 11u);
    EXPECT_EQ(ColumnNames("Parts").size(), 6u);
}

TEST_F(SchedDatabaseTest, TwoStationsStartingOnOneOldDatabaseUpgradeItOnce) {
    MakeOldDatabase(OldLayout::Oldest);
    const int32_t cust = AddCustomer("Fenwick", "Ada");
    const int32_t veh = AddVehicle("1999", "Corvane", "Tallis", "V1", "L1");
    // Odd numbers get the vehicle and even ones no link, so estimates 1 and 2 stand for both
    // halves below.
    for (int n = 1; n <= 200; ++n) AddOldEstimate(n, cust, n % 2 ? veh : -1);
    RunStations(2, [] { UpgradeSchedDb(); }, false);
    EXPECT_EQ(ColumnNames("Estimates").size(), 20u);
    EXPECT_EQ(Vehicle(1), "1999|Corvane|Tallis|V1|L1| |0| | ");
    EXPECT_EQ(Vehicle(2), " | | | | | | | | ");
}

// A current layout's upgrade only probes: it is done at once while another connection holds
// the file for reading, as the start's check does, and leaves the layout as it was.
TEST_F(SchedDatabaseTest, ACurrentLayoutIsLeftAsItIsWithoutWaitingForAReader) {
    UpgradeSchedDb();
    // The stored SQL of every table and index, so any change of layout would show in the
    // comparison at the end.
    const std::vector<std::string> before = Rows("SELECT name, sql FROM sqlite_master ORDER BY name");
    data::Connection reader;
    reader.Open(SchedDb());
    // A plain BEGIN takes no lock yet; the SELECT takes it, and it lasts until the COMMIT.
    reader.Execute("BEGIN");
    reader.Execute("SELECT COUNT(*) FROM Estimates"); // its read lock stays to the transaction's end
    // With 100 ms, an upgrade that had to wait for the reader would soon raise an error instead of
    // holding up the test.
    de().Conn().SetBusyTimeout(100);
    EXPECT_NO_THROW(UpgradeSchedDb());
    EXPECT_FALSE(de().Conn().InTransaction());
    reader.Execute("COMMIT");
    EXPECT_EQ(Rows("SELECT name, sql FROM sqlite_master ORDER BY name"), before);
}

TEST_F(SchedDatabaseTest, FindEstVehicleWalksADamagedChainOnlyOnce) {
    const int32_t cust = AddCustomer("Fenwick", "Ada");
    const int32_t first = AddVehicle("2001", "Corvane", "Tallis", "VIN-A", "LIC-A");
    // The vehicle's link points back at itself.
    Vehicles::CurrVeh.NextVehicle = first;
    // The offset is set so that the write replaces the vehicle's own record with the one that
    // links to itself.
    Vehicles::CurrVehOffset = first;
    ASSERT_TRUE(Vehicles::WriteVehicle());
    MakeCurrent(cust);

    // Clears CurrVeh, so the VIN set next is the only text to search by.
    Vehicles::InitVehRec();
    CurrVeh.VIN = "  NOT-THERE ";
    // No vehicle matches, so the walk can end only by noticing that the chain has come round to
    // the start.
    FindEstVehicle(files::NoFile);
    EXPECT_EQ(Vehicles::CurrVehOffset, -1);
    EXPECT_EQ(CurrVeh.VIN, "NOT-THERE"); // its own texts, trimmed

    Vehicles::InitVehRec();
    CurrVeh.LicenseNumber = "LIC-A";
    FindEstVehicle(files::NoFile);
    EXPECT_EQ(Vehicles::CurrVehOffset, first);
    // Only the licence was given, so this VIN shows that the stored record was loaded into
    // CurrVeh.
    EXPECT_EQ(common::TrimNull(CurrVeh.VIN), "VIN-A");
}

} // namespace
} // namespace scheduler::test
