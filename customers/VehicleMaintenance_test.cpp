// customers/VehicleMaintenance_test.cpp -- the vehicle loop, the vehicle list and the
// vehicle editor: what reaches the file and what the work-order editor is told.
#include "customers/VehicleMaintenance.h"

#include "customers/CustomersTestFixture.h"
#include "customers/frmVehEdit.h"
#include "customers/frmMakeModel.h"
#include "customers/frmVehList.h"
#include "common/MakesModels.h"

namespace customers::test {

using namespace Customers; // the customer store
namespace {

using ui::User;

// Operator scripts are queued for the modal windows, VehicleMaintenance runs the loop through
// them, and the tests then look at the answer, the globals and the bytes of the vehicle file. A
// script has to be queued before its window is shown and has to close that window, and a New or
// Edit brings the list up again, so it needs a second list script. SetUp gives one customer three
// vehicles, each new one put at the head of the chain, so the chain runs newest, middle, oldest.
// CurrCust and CurrVeh are shared with the code under test.
class VehicleLoopTest : public CustomerWindowTest {
protected:
    void SetUp() override {
        CustomerWindowTest::SetUp();
        owner = AddCustomer("OWNER", "OLIVE");
        oldest = AddVehicle("1999", "FORD", "TAURUS", "OLD1", "1FAFP0000001");
        middle = AddVehicle("2005", "HONDA", "CIVIC", "MID2", "2HGES0000002");
        newest = AddVehicle("2012", "TOYOTA", "CAMRY", "NEW3", "4T1BF0000003");
        MakeCurrent(owner);
    }
    void ExpectList(std::function<void(frmVehList&)> script) {
        ui_.ExpectModal<frmVehList>("frmVehList", script);
    }
    void ExpectEditor(std::function<void(frmVehEdit&)> script) {
        ui_.ExpectModal<frmVehEdit>("frmVehEdit", script);
    }
    // Makes the row of `vin` current.
    static void GoTo(frmVehList& l, const std::string& vin) {
        // The early return leaves the recordset standing on the row found, which is what the
        // window's buttons then act on.
        data::Recordset& rs = l.Rows();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            if (rs["VIN"].Text() == vin) return;
        FAIL() << vin << " is not shown";
    }
    static std::vector<std::string> ShownVins(frmVehList& l) {
        std::vector<std::string> vins;
        // The walk ends at EOF, so a script that needs a current row has to move to one
        // afterwards.
        data::Recordset& rs = l.Rows();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) vins.push_back(rs["VIN"].Text());
        return vins;
    }
    // Reads the record from the file into the global CurrVeh and returns a copy, so what CurrVeh
    // held before is lost. EXPECT is used because a fatal ASSERT cannot stand in a function that
    // returns a value.
    Vehicles::VehRec Stored(int32_t offset) {
        EXPECT_TRUE(Vehicles::ReadVehicle(offset, -1));
        return Vehicles::CurrVeh;
    }

    // Offsets of the records in the vehicle file, in bytes; they also serve as the links of the
    // chain.
    int32_t owner = 0, oldest = 0, middle = 0, newest = 0;
};

// The list order is the VIN order, the reverse of the chain, which starts at the newest vehicle
// 4T1BF0000003. Cancel leaves Chosen false, so the loop ends with answer 0.
TEST_F(VehicleLoopTest, TheListShowsTheChainSortedByVinWithTheCustomer) {
    ExpectList([](frmVehList& l) {
        EXPECT_EQ(l.CustName.Text(), "OWNER, OLIVE");
        EXPECT_EQ(l.CustomerNumber.Text(), "000100");
        EXPECT_EQ(ShownVins(l), (std::vector<std::string>{"1FAFP0000001", "2HGES0000002", "4T1BF0000003"}));
        EXPECT_EQ(l.lblSort.Caption, "Sorted by VIN");
        EXPECT_FALSE(l.cmdDelete.Enabled);
        User::Click(l.cmdCancel);
    });
    VehicleMaintenance();
    EXPECT_EQ(VehicleChoice(), 0);
}

// Select also passes through the editor. Cancelling there skips WriteVehicle, but the loop still
// answers 3 because SelectRequested is tested after the editor, whatever its result.
TEST_F(VehicleLoopTest, SelectOpensTheEditorAndReturnsTheVehicleEvenWhenCancelled) {
    ExpectList([](frmVehList& l) {
        GoTo(l, "2HGES0000002");
        User::Key(l, ui::vbKeyF10);
    });
    ExpectEditor([](frmVehEdit& e) {
        EXPECT_EQ(e.VIN.Text(), "2HGES0000002");
        EXPECT_EQ(e.Make.Text(), "HONDA");     // kept though the makes file does not know it
        User::Click(e.cmdCancel);
    });
    VehicleMaintenance();
    EXPECT_EQ(VehicleChoice(), 3);
    EXPECT_EQ(Vehicles::CurrVehOffset, middle);
    EXPECT_EQ(Vehicles::CurrVeh.Model, "CIVIC");
}

// Edit without Select writes the vehicle, replaces its row and shows the same list object again,
// which is why the filter survives. The final answer stays 0, since editing alone does not choose
// a vehicle.
TEST_F(VehicleLoopTest, EditingAnOlderVehicleRewritesOnlyItAndKeepsTheFilter) {
    const std::string before = ReadBytes("ZRVEHICL.DAT");
    ExpectList([](frmVehList& l) {
        // Lower case "ho" finds HONDA, so the filter ignores letter case.
        User::Retype(l.txtMake, "ho");
        EXPECT_EQ(ShownVins(l), (std::vector<std::string>{"2HGES0000002"}));
        GoTo(l, "2HGES0000002");
        User::Click(l.cmdEdit);
    });
    ExpectEditor([](frmVehEdit& e) {
        User::Retype(e.Mileage, "45000");
        User::Focus(e.Year);          // leaving the mileage dates the record today
        EXPECT_EQ(e.txtDate.Text(), "12/24/2026");
        User::Click(e.cmdSave);
    });
    ExpectList([](frmVehList& l) {
        EXPECT_EQ(ShownVins(l), (std::vector<std::string>{"2HGES0000002"}));   // the filter still holds
        // ShownVins has just run to EOF, so the row must be made current before its mileage can be
        // read.
        l.Rows().MoveFirst();
        EXPECT_EQ(l.Rows()["Mileage"].Long(), 45000);
        User::Click(l.cmdCancel);
    });
    VehicleMaintenance();
    EXPECT_EQ(VehicleChoice(), 0);
    const Vehicles::VehRec v = Stored(middle);
    EXPECT_EQ(v.Mileage, 45000);
    EXPECT_EQ(v.OrigMileage, 1000);   // the first mileage stays
    EXPECT_EQ(v.NextVehicle, oldest);
    const std::string after = ReadBytes("ZRVEHICL.DAT");
    ASSERT_EQ(after.size(), before.size());
    // The bytes before and after the edited record must be unchanged, which together with the
    // equal size shows that it was rewritten in place and its neighbours were not touched.
    EXPECT_EQ(after.substr(0, static_cast<size_t>(middle)), before.substr(0, static_cast<size_t>(middle)));
    EXPECT_EQ(after.substr(static_cast<size_t>(middle) + Vehicles::VehRecSize),
              before.substr(static_cast<size_t>(middle) + Vehicles::VehRecSize));
}

// Saving a new vehicle adds it to the file and the list, and then the loop continues, so the
// answer is 0 until the operator selects something. The blank mileage is stored as 0, and with it
// the original mileage.
TEST_F(VehicleLoopTest, ANewVehicleHeadsTheChainButIsNotChosen) {
    ExpectList([](frmVehList& l) { User::Key(l, ui::vbKeyInsert); });
    ExpectEditor([](frmVehEdit& e) {
        EXPECT_TRUE(e.Label2.Visible);
        EXPECT_EQ(e.Mileage.Text(), "");
        EXPECT_EQ(e.txtDate.Text(), "12/24/2026");
        EXPECT_EQ(e.State.Text(), "IL");
        EXPECT_FALSE(e.cmdSave.Enabled);
        User::Retype(e.VIN, "5yj-3e1 ea7 kf 0001");
        User::Retype(e.Year, "2019");
        User::Key(e, ui::vbKeyF10);
    });
    ExpectList([](frmVehList& l) {
        EXPECT_EQ(ShownVins(l).size(), 4u);
        User::Click(l.cmdCancel);
    });
    VehicleMaintenance();
    EXPECT_EQ(VehicleChoice(), 0);
    // State is dropped and loaded again, so that the chain head checked below comes from the file
    // and not from what the loop left in memory.
    ResetCustomerState();
    LoadCustomerTags();
    MakeCurrent(owner);
    const Vehicles::VehRec v = Stored(CurrCust.Record.FirstVehicle);
    EXPECT_EQ(v.VIN, "5YJ3E1EA7KF0001");      // cleaned on save
    EXPECT_EQ(v.Mileage, 0);
    EXPECT_EQ(v.OrigMileage, 0);
    EXPECT_EQ(v.NextVehicle, newest);
    EXPECT_EQ(v.CustomerNumber, owner);
}

// The same command deletes and restores, depending on the state of the row, and asks before
// either. With Show Deleted off the row leaves the list at once, so it has to be turned on before
// the vehicle can be restored.
TEST_F(VehicleLoopTest, DeleteAndRestoreGoToTheFileAndFollowShowDeleted) {
    ExpectList([this](frmVehList& l) {
        l.chkShowDeleted.SetValue(ui::vbUnchecked);
        GoTo(l, "4T1BF0000003");
        // The delete button is disabled when the list opens; clicking a row in the grid enables
        // it.
        User::Click(l.DataGrid1);
        EXPECT_TRUE(l.cmdDelete.Enabled);
        EXPECT_EQ(l.cmdDelete.Caption, "Delete");
        ui_.ExpectMsgBox("Delete the 2012 TOYOTA CAMRY from this customer?", ui::vbYes);
        ui_.ExpectMsgBox("Vehicle deleted from this customer.", ui::vbOK);
        User::Click(l.cmdDelete);
        EXPECT_EQ(Stored(newest).Deleted, Vehicles::VehDeleted);
        EXPECT_EQ(ShownVins(l).size(), 2u);                    // hidden while Show Deleted is off
        User::Click(l.chkShowDeleted);
        GoTo(l, "4T1BF0000003");
        EXPECT_EQ(l.Rows()["X"].Text(), "X");
        ui_.ExpectMsgBox("Return the 2012 TOYOTA CAMRY to this customer?", ui::vbYes);
        ui_.ExpectMsgBox("Vehicle restored to this customer.", ui::vbOK);
        User::Key(l, ui::vbKeyDelete, ui::vbCtrlMask);
        EXPECT_EQ(l.cmdDelete.Caption, "Delete");
        User::Click(l.cmdCancel);
    });
    VehicleMaintenance();
    EXPECT_EQ(Stored(newest).Deleted, Vehicles::VehNotDeleted);
    // Each action shows a question and then a notice, so messages 1 and 3 are the two notices.
    EXPECT_EQ(ui_.Messages().at(1).Title, "Delete vehicle");
    EXPECT_EQ(ui_.Messages().at(3).Title, "Undelete vehicle");
}

// The rows in the list outlive the file's contents, so Delete and Edit both start from a row whose
// record can no longer be read. Neither may write a record built from stale data, and the file
// must still be empty at the end.
TEST_F(VehicleLoopTest, NothingIsWrittenAfterAFailedVehicleRead) {
    ExpectList([this](frmVehList& l) {
        GoTo(l, "1FAFP0000001");
        WriteBytes("ZRVEHICL.DAT", "");   // the file lost its records since the list read them
        ui_.ExpectMsgBox(ui::vbYes);
        User::Key(l, ui::vbKeyDelete, ui::vbCtrlMask);
        User::Click(l.cmdEdit);            // nothing read: the list stays
        EXPECT_TRUE(l.Visible());
        User::Click(l.cmdCancel);
    });
    VehicleMaintenance();
    EXPECT_EQ(ReadBytes("ZRVEHICL.DAT"), "");
}

// Edit, History and Delete each answer with a message when there is no row. Select is accepted
// without opening the editor: the loop passes its New and Edit branches and answers 3.
TEST_F(VehicleLoopTest, ACustomerWithoutVehicles) {
    AddCustomer("EMPTY", "EVE");
    ExpectList([this](frmVehList& l) {
        ui_.ExpectMsgBox("No vehicle selected.", ui::vbOK);
        User::Click(l.cmdEdit);
        ui_.ExpectMsgBox("There are no vehicles.", ui::vbOK);
        User::Click(l.cmdHistory);
        ui_.ExpectMsgBox("Must select a vehicle to delete.", ui::vbOK);
        l.cmdDelete_Click();
        User::Click(l.cmdSelect);
    });
    // A leftover VIN is planted so that the check below proves Select blanked the record instead
    // of finding it blank already.
    Vehicles::CurrVeh.VIN = "LEFTOVER";
    VehicleMaintenance();
    EXPECT_EQ(VehicleChoice(), 3);
    EXPECT_EQ(Vehicles::CurrVeh.VIN, "");       // a blank vehicle
    EXPECT_EQ(Vehicles::CurrVeh.State, "IL");
}

// The quote in Q'1 must reach the filter as data and not end its string. Year 20 is a prefix that
// takes 2005, 2012 and 2020 but not 1999.
TEST_F(VehicleLoopTest, FiltersArePrefixMatchesWithQuotesKept) {
    MakeCurrent(owner);
    AddVehicle("2020", "O'NEIL", "X", "Q'1", "QUOTE0000001");
    MakeCurrent(owner);
    ExpectList([](frmVehList& l) {
        User::Retype(l.txtLicense, "Q'");
        EXPECT_EQ(ShownVins(l), (std::vector<std::string>{"QUOTE0000001"}));
        User::Retype(l.txtLicense, "");
        User::Retype(l.txtYear, "20");
        l.chkShowDeleted.SetValue(ui::vbUnchecked);
        EXPECT_EQ(l.Rows().Filter(), "Year like '20%' and Deleted<>86");
        l.chkShowDeleted.SetValue(ui::vbChecked);
        EXPECT_EQ(l.Rows().Filter(), "Year like '20%'");
        // The filter stays '20%' and does not become '20%%'.
        User::Retype(l.txtYear, "20%");   // a typed wildcard in the last box keeps the filter
        EXPECT_EQ(l.Rows().Filter(), "Year like '20%'");
        User::Retype(l.txtYear, "");
        // With all boxes empty and deleted rows shown, the filter is a condition that any mileage
        // from 0 up meets.
        EXPECT_EQ(l.Rows().Filter(), "Mileage > -1");
        User::Click(l.cmdCancel);
    });
    VehicleMaintenance();
}

// The list starts sorted by VIN, so the first click on Year sorts upward and further clicks
// alternate. The fourth click gives Year Desc, which puts the 2012 vehicle first.
TEST_F(VehicleLoopTest, HeadingsSortUpDownUpAndTheSortIsKept) {
    ExpectList([](frmVehList& l) {
        for (const char* expected : {"Year", "Year Desc", "Year"}) {
            User::ClickHead(l.DataGrid1, 0);
            EXPECT_EQ(l.lblSort.Caption, std::string("Sorted by ") + expected);
        }
        User::ClickHead(l.DataGrid1, 0);
        EXPECT_EQ(ShownVins(l).front(), "4T1BF0000003");
        User::Click(l.cmdCancel);
    });
    VehicleMaintenance();
    // This second run builds a new list window, so the sort has to be kept outside the window
    // object.
    ExpectList([](frmVehList& l) {
        EXPECT_EQ(l.SortExpression(), "Year Desc");
        User::Click(l.cmdCancel);
    });
    VehicleMaintenance();
}

// ---- The vehicle editor on its own -------------------------------------------------------

class VehicleEditorTest : public VehicleLoopTest {
protected:
    // The makes table gets FORD and CHEVROLET but not the HONDA and TOYOTA of the base fixture.
    // CurrVeh is loaded with the 1999 FORD TAURUS, because the editor works on that global.
    void SetUp() override {
        VehicleLoopTest::SetUp();
        common::AddMake("FORD");
        common::AddModel("FORD", "TAURUS");
        common::AddModel("FORD", "F150");
        common::AddMake("CHEVROLET");
        common::AddModel("CHEVROLET", "MALIBU");
        ASSERT_TRUE(Vehicles::ReadVehicle(oldest, -1));
    }
    // Shows the editor with the operator's script; the script must close it.
    void Run(std::function<void(frmVehEdit&)> script) {
        // Queued before Show, since the modal call does not return until the script has closed the
        // window.
        ExpectEditor(script);
        e.Show(ui::vbModal);
    }
    frmVehEdit e;
};

// CHEVROLET was added after FORD but comes first, so the makes are listed by name and not in the
// order they were added. Preselecting does not count as a change: Save stays disabled.
TEST_F(VehicleEditorTest, ANewVehiclePreselectsTheFirstMakeAndModel) {
    e.IsNew = true;
    e.Load();
    EXPECT_EQ(e.Make.Text(), "CHEVROLET");
    EXPECT_EQ(e.Model.Text(), "MALIBU");
    EXPECT_FALSE(e.cmdSave.Enabled);
    EXPECT_EQ(e.cmdCancel.Caption, "Close");
}

TEST_F(VehicleEditorTest, MileageRulesAndTheFirstMileage) {
    struct Case { const char* typed; int32_t mileage, orig; };
    Vehicles::CurrVeh.OrigMileage = 0;
    Vehicles::CurrVeh.OrigDate = 0;
    // The cases build on each other through CurrVeh, so their order matters. 12.7 rounds to 13 and
    // becomes the first mileage, 90000 leaves that 13 alone, an empty box clears both, and 500
    // then counts as a first mileage again.
    for (const Case& c : {Case{"12.7", 13, 13}, Case{"90000", 90000, 13}, Case{"", 0, 0}, Case{"500", 500, 500}}) {
        SCOPED_TRACE(c.typed);
        frmVehEdit ed;
        ed.Load();
        ed.Mileage.SetText(c.typed);
        ed.cmdSave_Click();
        ASSERT_TRUE(ed.Saved);
        EXPECT_EQ(Vehicles::CurrVeh.Mileage, c.mileage);
        EXPECT_EQ(Vehicles::CurrVeh.OrigMileage, c.orig);
        EXPECT_EQ(Vehicles::CurrVeh.OrigDate != 0, c.orig != 0);
        ed.Unload();
    }
    frmVehEdit bad;
    bad.Load();
    bad.Mileage.SetText("12A");
    ui_.ExpectMsgBox("Invalid mileage - must be numeric.", ui::vbOK);
    bad.cmdSave_Click();
    EXPECT_FALSE(bad.Saved);
}

// A star turns into today's date as it is typed, while 1/5/25 is written out as 01/05/2025 when
// the box is left. An empty date is refused both on leaving the box and on Save, with one message
// each time.
TEST_F(VehicleEditorTest, DatesTakeAStarAndRefuseNonsense) {
    Run([this](frmVehEdit& f) {
        User::Retype(f.txtDate, "*");
        EXPECT_EQ(f.txtDate.Text(), "12/24/2026");
        User::Retype(f.txtDate, "1/5/25");
        User::Focus(f.Year);
        EXPECT_EQ(f.txtDate.Text(), "01/05/2025");
        User::Retype(f.txtDate, "");
        ui_.ExpectMsgBox("Invalid date!", ui::vbOK);
        EXPECT_FALSE(User::Focus(f.Year));      // an empty date cannot be left
        EXPECT_EQ(f.ActiveControl(), &f.txtDate);
        ui_.ExpectMsgBox("Invalid date!", ui::vbOK);
        f.cmdSave_Click();
        EXPECT_TRUE(f.Visible());
        User::Click(f.cmdCancel);               // Cancel leaves a bad date behind
    });
    EXPECT_FALSE(e.Saved);
}

TEST_F(VehicleEditorTest, CleanButtonAndTheSwitch) {
    e.Load();
    e.VIN.SetText("1fa-fp i o q 1");
    e.btnCleanVIN_Click();
    EXPECT_EQ(e.VIN.Text(), "1FAFP1001");
    common::DisableAutomaticVINCleaning = true;
    e.VIN.SetText("AB-12");
    e.cmdSave_Click();
    EXPECT_EQ(Vehicles::CurrVeh.VIN, "AB-12");
}

// The values must survive both Load and Save, otherwise correcting the year of such a vehicle
// would change its make or model.
TEST_F(VehicleEditorTest, AMakeOrModelTheTablesLackIsKept) {
    Vehicles::CurrVeh.Make = "STUDEBAKER";
    Vehicles::CurrVeh.Model = "LARK";
    e.Load();
    EXPECT_EQ(e.Make.Text(), "STUDEBAKER");
    EXPECT_EQ(e.Model.Text(), "LARK");
    e.Year.SetText("1960");
    e.cmdSave_Click();
    EXPECT_EQ(Vehicles::CurrVeh.Make, "STUDEBAKER");
    EXPECT_EQ(Vehicles::CurrVeh.Model, "LARK");
}

TEST_F(VehicleEditorTest, ChoosingAMakeRefillsTheModels) {
    Run([](frmVehEdit& f) {
        EXPECT_EQ(f.Model.Text(), "TAURUS");
        User::Pick(f.Make, 0);   // CHEVROLET
        // CHEVROLET has one model and FORD two, so a count of 1 shows that the old models were
        // removed.
        EXPECT_EQ(f.Model.ListCount(), 1);
        EXPECT_TRUE(f.cmdSave.Enabled);
        User::Click(f.cmdCancel);
    });
}

// The makes window opens from inside the editor, so its script is queued before the editor runs.
// It starts with the editor's make and model, and the model added there comes back as the editor's
// choice.
TEST_F(VehicleEditorTest, InsertOpensTheMakesWindowAndTakesItsChoice) {
    ui_.ExpectModal<frmMakeModel>("frmMakeModel", [](frmMakeModel& w) {
        EXPECT_EQ(w.txtMake.Text(), "FORD");
        EXPECT_EQ(w.txtModel.Text(), "TAURUS");
        User::Retype(w.txtModel, "MUSTANG");
        User::Click(w.cmdAddModel);
        User::Click(w.cmdClose);
    });
    Run([](frmVehEdit& f) {
        User::Focus(f.Model);
        User::Key(f, ui::vbKeyInsert);
        EXPECT_EQ(f.Make.Text(), "FORD");
        EXPECT_EQ(f.Model.Text(), "MUSTANG");
        EXPECT_TRUE(f.cmdSave.Enabled);
        User::Key(f, ui::vbKeyF10);
    });
    EXPECT_EQ(Vehicles::CurrVeh.Model, "MUSTANG");
}

// Enter moves from mileage to date to year, and the date is checked on the way: 13/45/2026 brings
// the message and keeps the focus. The changed mileage replaces the typed 01/02/2025 with today,
// but a date entered after that stands.
TEST_F(VehicleLoopTest, EnterLeavesTheMileageForTheDateAndTheDateOnlyForADate) {
    ExpectList([](frmVehList& l) { User::Key(l, ui::vbKeyInsert); });
    ExpectEditor([this](frmVehEdit& e) {
        User::Retype(e.txtDate, "01/02/2025");
        User::Focus(e.Mileage);
        User::Type(e.Mileage, "1500");
        User::Key(e, ui::vbKeyReturn);                 // a changed mileage dates the vehicle today
        EXPECT_EQ(e.ActiveControl(), &e.txtDate);
        EXPECT_EQ(e.txtDate.Text(), "12/24/2026");
        User::Retype(e.txtDate, "13/45/2026");
        ui_.ExpectMsgBox("Invalid date!", ui::vbOK);
        User::Key(e, ui::vbKeyReturn);
        EXPECT_EQ(e.ActiveControl(), &e.txtDate);
        User::Retype(e.txtDate, "1/2/2025");
        User::Key(e, ui::vbKeyReturn);
        EXPECT_EQ(e.ActiveControl(), &e.Year);
        EXPECT_EQ(e.txtDate.Text(), "01/02/2025");
        User::Focus(e.VComment[3]);
        User::Key(e, ui::vbKeyReturn);                 // the last comment line goes back to the mileage
        EXPECT_EQ(e.ActiveControl(), &e.Mileage);
        User::Key(e, ui::vbKeyF1);
        EXPECT_EQ(e.Mileage.Text(), "");
        // Escape closes the editor without saving, so the loop shows the list again and ends with
        // 0.
        User::Key(e, ui::vbKeyEscape);
    });
    ExpectList([](frmVehList& l) { User::Click(l.cmdCancel); });
    VehicleMaintenance();
    EXPECT_EQ(VehicleChoice(), 0);
}

} // namespace
} // namespace customers::test
