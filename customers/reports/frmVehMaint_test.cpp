// customers/reports/frmVehMaint_test.cpp -- the repair history of a vehicle: archived and
// open orders, the lines and totals, the VIN-only search, the double-click and the vehicle
// chain walk.
#include "customers/reports/frmVehMaint.h"

#include "customers/reports/ReportsTestFixture.h"
#include "platform/print/Document.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

namespace customers::test {
namespace {

using namespace WorkOrders;
using ui::User;

// Writes work orders to the store, runs the maintenance window over them and compares its list and
// printed text with expected lines. NewOrder builds an order in the shared CurrWo and saves it,
// Archive moves one to the archive, and Shop combines them into the two-customer scene that three
// of the tests use. The window works through the same CurrWo, so the fixture resets the order
// state before each test. L pads expected text on the right to the column widths of the list.
std::string L(const std::string& s, size_t n) {
    std::string out = s;
    out.resize(n, ' ');
    return out;
}

class VehMaintTest : public ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        ResetWorkOrderState();
        SetCompany();
    }
    void TearDown() override {
        // A test may install a hook that refers to one of its local variables; it must be gone
        // before another test can call it.
        CustReports = {};
        ReportWindowTest::TearDown();
    }
    // An order of the customer's vehicle: one part, one labor line, one sublet.
    void NewOrder(int32_t number, int32_t customer, const std::string& last, const std::string& vin,
                  const std::string& status, int32_t day, int32_t mileage, int32_t total) {
        // CurrWo still holds the previous order, so it is cleared before its fields are set.
        ClearWo();
        CurrWo.WorkorderNumber = number;
        CurrWo.Status = status;
        CurrWo.Type = "Repair";
        CurrWo.Pricing = "Retail";
        CurrWo.Customer.CustomerNumber = customer;
        CurrWo.Customer.Lastname = last;
        CurrWo.Customer.Firstname = "PAT";
        CurrWo.Vehicle.VIN = vin;
        CurrWo.Vehicle.Year = "2015";
        CurrWo.Vehicle.Make = "KIA";
        CurrWo.Vehicle.Model = "SOUL";
        CurrWo.Vehicle.Mileage = mileage;
        CurrWo.Totals.Date[DateOpen] = day;
        // A closed order gets two dates and a paid one three, all on the same day, so the day in
        // the heading is the same whichever of them the window picks.
        if (status != "OPEN") CurrWo.Totals.Date[DateClosed] = day;
        if (status == "PAID") CurrWo.Totals.Date[DatePaid] = day;
        CurrWo.Totals.WorkorderTotal = total;
        CurrWo.Parts[0] = WoPartLine{"P-" + std::to_string(number), "BRAKE PADS", 2, 1000, 2000, 0};
        // Each list gets an entry named "done" after its real line. The expected output has no
        // line for it.
        CurrWo.Parts.push_back(WoPartLine{"done", "", 0, 0, 0, 0});
        CurrWo.Labor[0].Text = {"BRAKE JOB", "REPLACE PADS", "", "", "", "", "", ""};
        CurrWo.Labor[0].Hours = 150;
        CurrWo.Labor[0].Amount = 12000;
        CurrWo.Labor.push_back(WoLaborLine{});
        CurrWo.Labor.back().Text[0] = "done";
        CurrWo.Sublets[0].Vendor = "MACHINE SHOP";
        // The tab must come through unchanged in the listed line.
        CurrWo.Sublets[0].Description = "TURN ROTORS\tBOTH FRONT";
        CurrWo.Sublets[0].Price = 3000;
        CurrWo.Sublets.push_back(WoExtraLine{});
        CurrWo.Sublets.back().Vendor = "done";
        AppendActiveWoTag();
        WriteArchivedWoTag();
        SaveWo();
    }
    void Archive(int32_t number) {
        // ArchiveWO takes no number and works on the loaded order, so the order has to be read
        // first. A failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(GetNewWoRec(number, "test", false));
        ASSERT_TRUE(ArchiveWO());
    }
    // Adams with one Kia: an archived paid order and an open one; Baker once owned it.
    void Shop() {
        adams = AddNumbered(100, "ADAMS", "PAT");
        AddDatedVehicle("2015", "KIA", "SOUL", "KNDJ0000001", Day(2025, 6, 1));
        baker = AddNumbered(101, "BAKER", "BO");
        AddDatedVehicle("2001", "FORD", "F150", "1FT0000002", Day(2020, 1, 1));
        AddDatedVehicle("2003", "FORD", "RANGER", "1FT0000003", Day(2020, 1, 1));
        // The three lines of an order add up to 20.00 + 120.00 + 30.00 = 170.00. A total of 180.00
        // makes the two sums differ, so the "Cost before discount" line appears.
        NewOrder(5001, adams, "ADAMS", "KNDJ0000001", "PAID", Day(2025, 3, 1), 10000, 18000);
        Archive(5001);
        NewOrder(5002, adams, "ADAMS", "KNDJ0000001", "OPEN", Day(2025, 6, 1), 12500, 17000);
        // The VIN belongs to a vehicle now listed under the other customer. That separates a
        // search by customer from one by VIN alone.
        NewOrder(4001, baker, "BAKER", "KNDJ0000001", "CLOSED", Day(2020, 5, 5), 3000, 100);
        Archive(4001);
        // This order stays active, which gives the second customer one archived and one active
        // order.
        NewOrder(4002, baker, "BAKER", "1FT0000002", "CLOSED", Day(2020, 5, 6), 50000, 100);
    }
    void Choose(ui::ComboBox& box, const std::string& text) {
        for (int i = 0; i < box.ListCount(); ++i)
            if (box.List(i) == text) return box.SetListIndex(i);
        // Reached only when no entry matches; it fails the test but lets it run on.
        ADD_FAILURE() << text;
    }
    std::vector<std::string> Headings(const frmVehMaint& w) {
        std::vector<std::string> out;
        for (int i = 0; i < w.List1.ListCount(); ++i)
            if (w.List1.List(i).starts_with("Workorder: ")) out.push_back(w.List1.List(i));
        return out;
    }
    int32_t adams = 0, baker = 0;
};

TEST_F(VehMaintTest, OneVehicleListsArchivedThenOpenOrdersWithTotalsAndCostPerMile) {
    Shop();
    frmVehMaint w;
    w.Load();
    ASSERT_EQ(w.Combo1.ListCount(), 2);
    EXPECT_EQ(w.Combo1.Text(), "ADAMS,PAT");
    ASSERT_EQ(w.Combo2.ListCount(), 2);
    EXPECT_EQ(w.Combo2.ListIndex(), 1);   // the only vehicle is chosen
    EXPECT_EQ(w.Combo2.Text(), "2015 KIA SOUL L-KNDJ00 " + L("KNDJ0000001", 21));
    w.cmdUpdate_Click();
    // The stop date was left blank, and the update has filled in the fixture's current day.
    EXPECT_EQ(w.StopDate.Text(), "12/24/2026");
    // The closing lines follow from the two orders: 180.00 + 170.00 = 350.00 in totals, twice
    // 170.00 = 340.00 in lines, 12500 - 10000 = 2500 miles, and 350.00 / 2500 = 0.1400 per mile.
    const std::vector<std::string> expected{
        "Workorder: 005001 03/01/2025 Mileage: 10000",
        "",
        L("P-5001", 21) + " " + L("BRAKE PADS", 39) + " " + R("2", 10) + " " + R("20.00", 13),
        L("BRAKE JOB", 61) + " " + R("1.50", 10) + " " + R("120.00", 13),
        L("TURN ROTORS\tBOTH FRONT", 61) + " " + std::string(10, ' ') + " " + R("30.00", 13),
        "",
        "Workorder: 005002 06/01/2025 Mileage: 12500",
        "",
        L("P-5002", 21) + " " + L("BRAKE PADS", 39) + " " + R("2", 10) + " " + R("20.00", 13),
        L("BRAKE JOB", 61) + " " + R("1.50", 10) + " " + R("120.00", 13),
        L("TURN ROTORS\tBOTH FRONT", 61) + " " + std::string(10, ' ') + " " + R("30.00", 13),
        "",
        L("Total Repair Cost", 30) + ": " + R("350.00", 13),
        L("Cost before discount", 30) + ": " + R("340.00", 13),
        L("Total Mileage Recorded", 30) + ": " + R("2500", 13),
        L("Average Repair Cost Per Mile", 30) + ": " + R("0.1400", 13),
    };
    ASSERT_EQ(w.List1.ListCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(w.List1.List(static_cast<int>(i)), expected[i]) << i;
    // The columns add up to 21 + 1 + 39 + 1 + 10 + 1 + 13 = 86.
    EXPECT_EQ(expected[2].size(), 86u);
    EXPECT_TRUE(w.cmdPrint.Enabled);

    // A range that holds only the open order.
    w.StartDate.SetText("6/1/2025");
    w.StopDate.SetText("6/1/2025");
    // Changing a date withdraws printing until the list has been updated.
    EXPECT_FALSE(w.cmdPrint.Enabled);
    w.cmdUpdate_Click();
    EXPECT_EQ(Headings(w), (std::vector<std::string>{"Workorder: 005002 06/01/2025 Mileage: 12500"}));
    // One order has the same lowest and highest mileage, so 0 miles are shown while the cost is
    // divided by 1.
    EXPECT_EQ(w.List1.List(w.List1.ListCount() - 2), L("Total Mileage Recorded", 30) + ": " + R("0", 13));
    EXPECT_EQ(w.List1.List(w.List1.ListCount() - 1), L("Average Repair Cost Per Mile", 30) + ": " + R("170.0000", 13));
}

TEST_F(VehMaintTest, AllVehiclesOfACustomerAndTheVinOnlySearch) {
    Shop();
    frmVehMaint w;
    ui_.ExpectModal<frmVehMaint>("frmVehMaint", [this](frmVehMaint& f) {
        Choose(f.Combo1, "BAKER,BO");
        // The entry for all vehicles plus two of the customer's own; with more than one vehicle,
        // none is chosen in advance.
        ASSERT_EQ(f.Combo2.ListCount(), 3);
        EXPECT_EQ(f.Combo2.ListIndex(), 0);
        User::Click(f.Check1);
        ui_.ExpectMsgBox("You must select a vehicle to search by VIN number only.", ui::vbOK);
        User::Key(f, ui::vbKeyF10);
        EXPECT_EQ(f.List1.ListCount(), 0);
        // The second click clears the check box again, so the next update searches by customer.
        User::Click(f.Check1);
        User::Click(f.cmdUpdate);
        // Every order of Baker's, each with its vehicle; no mileage lines.
        EXPECT_EQ(Headings(f), (std::vector<std::string>{"Workorder: 004001 05/05/2020 Mileage: 3000",
                                                         "Workorder: 004002 05/06/2020 Mileage: 50000"}));
        EXPECT_EQ(f.List1.List(1), "Vehicle: 2015 KIA SOUL KNDJ0000001");
        EXPECT_EQ(f.List1.List(f.List1.ListCount() - 1), L("Cost before discount", 30) + ": " + R("340.00", 13));

        // The Kia's VIN over every customer, archived orders in tag order: Baker's old order too.
        Choose(f.Combo1, "ADAMS,PAT");
        User::Click(f.Check1);
        User::Click(f.cmdUpdate);
        // The names come from the orders and not from the customer records: NewOrder writes PAT as
        // the first name in each order, although the second customer's record says BO.
        EXPECT_EQ(Headings(f), (std::vector<std::string>{
                                   "Workorder: 005001 03/01/2025 Mileage: 10000 Customer: ADAMS, PAT",
                                   "Workorder: 004001 05/05/2020 Mileage: 3000 Customer: BAKER, PAT",
                                   "Workorder: 005002 06/01/2025 Mileage: 12500 Customer: ADAMS, PAT"}));
        // Printing has to come before Escape, which ends the modal display.
        User::Key(f, ui::vbKeyF5);
        User::Key(f, ui::vbKeyEscape);
    });
    w.Show(ui::vbModal);
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Page& page = printer_.Printed[0].Pages.at(0);
    const std::vector<std::string> grid = print::CharacterGrid(page);
    EXPECT_NE(grid.at(3).find("Vehicle Maintenance Summary"), std::string::npos);
    EXPECT_EQ(grid.at(6), "Matching: All through 12/24/2026");
    EXPECT_EQ(grid.at(7), "VIN: KNDJ0000001");
    EXPECT_EQ(grid.at(8).substr(0, 10), "Vehicle : ");
    for (const print::Text* t : print::TextsOf(page)) {
        if (t->Value.starts_with("Workorder: ") || t->Value.starts_with("Total ")) {
            EXPECT_TRUE(t->Font->Bold) << t->Value;
        }
        if (t->Value.starts_with("P-")) {
            EXPECT_FALSE(t->Font->Bold);
        }
    }
}

TEST_F(VehMaintTest, ADoubleClickOpensTheOrderAboveAndKeepsTheCurrentOrder) {
    Shop();
    int32_t shown = 0;
    // Stands in for the read-only order window and records which order is current at the moment it
    // would open.
    CustReports.ShowWorkOrderReadOnly = [&shown] { shown = CurrWo.WorkorderNumber; };
    frmVehMaint w;
    w.Load();
    w.cmdUpdate_Click();
    // A number that no stored order has; finding it again after the double-clicks shows that
    // viewing an order restores the current one.
    CurrWo.WorkorderNumber = 4711;
    w.List1.SetListIndex(w.List1.ListCount() - 1);   // the last totals line: the open order above it
    w.List1_DblClick();
    EXPECT_EQ(shown, 5002);
    // Index 3 is the labor line of the first order, after its heading, a blank line and the part,
    // so the search must climb three lines.
    w.List1.SetListIndex(3);
    w.List1_DblClick();
    EXPECT_EQ(shown, 5001);                          // archived
    EXPECT_EQ(CurrWo.WorkorderNumber, 4711);
    // Without a selection nothing may open. Setting shown back to 0 makes a stray call visible.
    w.List1.SetListIndex(-1);
    shown = 0;
    w.List1_DblClick();
    EXPECT_EQ(shown, 0);
}

TEST_F(VehMaintTest, AVehicleChainThatPointsBackIntoItselfEnds) {
    AddNumbered(100, "LOOP", "LOU");
    AddDatedVehicle("2000", "SAAB", "900", "YS30000001", Day(2020, 1, 1));
    // The record now names its own offset as the next one, a chain that would never reach its end
    // mark.
    Vehicles::CurrVeh.NextVehicle = Vehicles::CurrVehOffset;
    ASSERT_TRUE(Vehicles::WriteVehicle());
    AddDatedVehicle("2001", "SAAB", "95", "", Day(2020, 1, 1));   // no VIN: not offered
    frmVehMaint w;
    w.Load();
    // The entry for all vehicles and the one with a VIN: the self-link neither hangs the load nor
    // offers the vehicle twice.
    EXPECT_EQ(w.Combo2.ListCount(), 2);
}

TEST_F(VehMaintTest, WithoutCustomersTheWindowSaysSoAndCloses) {
    frmVehMaint w;
    ui_.ExpectMsgBox("No customers on file.", ui::vbOK);
    // Show returns without a key or click because the window hides itself on activation when there
    // are no customers.
    w.Show(ui::vbModal);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Vehicle Maintenance Summary");
    EXPECT_FALSE(w.Visible());
}

} // namespace
} // namespace customers::test
