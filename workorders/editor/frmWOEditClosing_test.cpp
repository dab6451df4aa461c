// workorders/editor/frmWOEditClosing_test.cpp -- a whole order written up through the editor and
// closed through the Totals command, the closing dialogs left with Cancel, the surcharge,
// the reminders of the save, and the customer and vehicle fields.
#include "workorders/WoTestShop.h"

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/User.h"
#include "common/Employees.h"
#include "customers/Customers.h"
#include "stores/FollowUps.h"
#include "workorders/editor/WoLaborFollowups.h"
#include "workorders/dialogs/frmCredit.h"
#include "workorders/dialogs/frmLabor.h"
#include "workorders/dialogs/frmNotes.h"
#include "workorders/dialogs/frmPayMethod.h"
#include "workorders/dialogs/frmPaySplit10.h"
#include "workorders/dialogs/frmWOChklst.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/dialogs/frmSubList.h"
#include "workorders/dialogs/frmWOExtra.h"
#include "workorders/list/frmWOList.h"
#include "workorders/dialogs/frmWOStatus.h"
#include "workorders/dialogs/frmWOTotals.h"

#ifndef WORKORDERS_TESTDATA
// The default is a relative path, so the golden test finds its file only when run from the
// directory that holds workorders, unless the build defines the macro itself.
#define WORKORDERS_TESTDATA "workorders/testdata"
#endif

using namespace workorders;
using namespace workorders::test;
using WorkOrders::CurrWo;
using ui::User;

namespace {

// Fixture for the closing tests: SetUp puts one employee, one customer with three vehicles and one
// order for the middle vehicle on file, so each test starts from the same shop. CloseUpTo then
// queues the answers to the closing dialogs, and the test presses Ctrl+F10 in the editor to run
// them. The queue has to be filled before the key is pressed, because cmdTotals_Click runs through
// its whole chain of modal dialogs before it returns.
class WoClosingTest : public WoShopTest {
protected:
    void SetUp() override {
        WoShopTest::SetUp();
        common::RepairCodesOnLabor = false;
        WorkOrders::DateOnLabor = false;
        common::SysRec.shop_rate = 5800;
        // Rates count 10000 to the percent, so 80000 is 8 %. ApplySurcharge reads index 2 for a
        // sublet and index 3 for a waste line, and both are taxed here.
        common::SysRec.tax_rate = {80000, 0, 80000, 80000};
        // cmdTotals_Click asks its surcharge question only when one of these is nonzero; only the
        // surcharge test sets them.
        common::SysRec.parts_surcharge_percent = common::SysRec.labor_surcharge_percent = 0;
        common::EmployeeRec e;
        e.EmpNumber = 7;
        e.EmpName = "SMITH, JOE";
        e.EmpName.resize(32, '\0');
        e.PayInfo.Wage = 2000;
        e.PayInfo.WagePeriod = 1;
        // The file holds just employee 7, the number that the cancel test puts on its labor line.
        testsupport::WriteFileBytes(Path(common::EmployeeFileName), common::EncodeEmployee(e));
        common::NumEmployees = -1;
        common::CheckListTable = {{false, "[Brakes]", "", ""}, {false, "Front pads", "", ""},
                                  {false, "[Tires]", "", ""}, {false, "Tread", "", ""}};
        DiscardLaborFollowups();

        // A customer on file with three vehicles; the order is for the middle one.
        Customers::InitCustRec();
        Customers::CurrCust.Record.Lastname = "SMITH";
        Customers::CurrCust.Record.Firstname = "PAT";
        // The customer has to be on file before the vehicles are saved: StampVehicleDate starts
        // from the customer's FirstVehicle and gives up at a vehicle with another customer number.
        ASSERT_TRUE(Customers::WriteCustomer());
        for (const char* vin : {"VIN-OLDEST", "VIN-MIDDLE", "VIN-NEWEST"}) {
            Vehicles::InitVehRec();
            Vehicles::CurrVeh.VIN = vin;
            Vehicles::CurrVeh.Year = "2019";
            Vehicles::CurrVeh.Make = "FORD";
            Vehicles::CurrVeh.Model = "F150";
            // All three share one licence, so only the VIN tells them apart. StampVehicleDate
            // compares both, and a match on the licence alone would stamp the wrong vehicle.
            Vehicles::CurrVeh.LicenseNumber = "LIC";
            // A marker date: a vehicle that still reads 700000 after the command was not stamped.
            Vehicles::CurrVeh.Date = 700000;
            ASSERT_TRUE(Vehicles::SaveVehicle());
            vehicleAt_[vin] = Vehicles::CurrVehOffset;
        }
        FillNewWo("Repair");   // reads the system record again
        // Set a second time because the read above replaces the value given at the top of SetUp;
        // the labor amounts expected below rest on 58.00 an hour.
        common::SysRec.shop_rate = 5800;
        CurrWo.Totals.TaxRate = {80000, 0, 80000, 80000};
        // Saving the three left VIN-NEWEST as the current vehicle, so the middle one is read back
        // before it is copied into the order.
        ASSERT_TRUE(Vehicles::ReadVehicle(vehicleAt_["VIN-MIDDLE"]));
        CurrWo.Vehicle = Vehicles::CurrVeh;
        CurrWo.Pricing = "Retail";
        WriteNewWo();
    }
    void TearDown() override {
        // Pending reminders live outside the form and the fixture, so they are dropped here and in
        // SetUp to keep one test's labor lines from being committed by another.
        DiscardLaborFollowups();
        WoShopTest::TearDown();
    }

    int32_t VehicleDate(const char* vin) {
        // Reads the stored record, not the order's copy, and so replaces Vehicles::CurrVeh. The
        // VIN must be one that SetUp saved: the map lookup would add an unknown one with offset 0
        // and read there.
        EXPECT_TRUE(Vehicles::ReadVehicle(vehicleAt_[vin]));
        return Vehicles::CurrVeh.Date;
    }

    // The closing dialogs up to `stage` (0 totals, 1 status, 2 method, 3 splits), the last
    // one left with Cancel; `status` is chosen in the status dialog.
    void CloseUpTo(int stage, ui::OptionButton frmWOStatus::*status) {
        // The handlers run after CloseUpTo has returned, so they take stage and status by value. A
        // stage of 4 leaves no dialog with Cancel and completes the command.
        ui_.ExpectModal<frmWOTotals>("frmWOTotals", [stage](frmWOTotals& d) {
            User::Key(d, stage == 0 ? ui::vbKeyEscape : ui::vbKeyF10);
        });
        if (stage < 1) return;
        ui_.ExpectModal<frmWOStatus>("frmWOStatus", [this, stage, status](frmWOStatus& d) {
            if (stage == 1) {
                User::Key(d, ui::vbKeyEscape);
                return;
            }
            // The member pointer is used only from stage 2 on, which is why a caller that stops at
            // stage 0 may pass nullptr.
            User::Click(d.*status);
            if (status == &frmWOStatus::optPaid) User::Retype(d.DatePaid, "12/16/2026");
            if (status == &frmWOStatus::optClosed) User::Retype(d.DateClosed, "12/16/2026");
            // Gives the cancel test a payment comment that must be gone again after stages 2 and
            // 3.
            User::Retype(d.PayComment, "card and cash");
            User::Key(d, ui::vbKeyF10);
        });
        if (stage < 2) return;
        // cmdTotals_Click shows the method dialog for PAID alone. For another status nothing is
        // queued here, so stage 2 with optClosed runs the command to its end.
        if (status == &frmWOStatus::optPaid)
            ui_.ExpectModal<frmPayMethod>("frmPayMethod", [stage](frmPayMethod& d) {
                if (stage == 2) {
                    User::Key(d, ui::vbKeyEscape);
                    return;
                }
                // This choice is what brings up the split dialog next; with another method the
                // command would finish without it.
                User::Pick(d.PayMeth, WorkOrders::PayMethodSplit);
                User::Click(d.cmdOK);
            });
        if (stage < 3) return;
        ui_.ExpectModal<frmPaySplit10>("frmPaySplit10", [this, stage](frmPaySplit10& d) {
            if (stage == 3) {
                User::Key(d, ui::vbKeyEscape);
                return;
            }
            // Read while the dialog is open, not when it is queued, so it is the total as the
            // totals dialog left it.
            const int32_t total = CurrWo.Totals.WorkorderTotal;
            User::Pick(d.PayMeth[0], 2);
            User::Retype(d.PayAmt[0], "100");
            User::Retype(d.PayDate[0], "12/16/2026");
            User::Pick(d.PayMeth[1], 1);
            // The second payment is the rest of the total, so the two add up exactly: 17312 -
            // 10000 = 7312 cents, typed as 73.12. The order must come to more than 100.00 for this
            // to be a positive amount.
            User::Retype(d.PayAmt[1], basic::Format((total - 10000) / 100.0, "0.00"));
            User::Retype(d.PayDate[1], "12/16/2026");
            User::Key(d, ui::vbKeyF10);
        });
    }

    // Offset of each saved vehicle record by its VIN, filled in SetUp.
    std::map<std::string, int32_t> vehicleAt_;
};

// The order's lines typed through their dialogs, the way an operator writes one up.
void WriteUpOrder(frmWOEdit& w, ui::HeadlessBackend& ui) {
    ui.ExpectModal<frmLabor>("frmLabor", [](frmLabor& d) {
        // 1.5 hours at the shop rate of 58.00 give the 87.00 of labor in the expected total.
        User::Retype(d.Hours, "1.5");
        User::Type(d.txtDesc, "replace front pads");
        // The days make this line leave a reminder, the single one the golden test finds after the
        // commit.
        User::Type(d.Days, "180");
        User::Key(d, ui::vbKeyReturn);
        User::Key(d, ui::vbKeyF10);
    });
    User::Key(w, ui::vbKeyF6);
    // A sublet without a purchase order.
    ui.ExpectModal<frmSubList>("frmSubList", [](frmSubList& d) {
        EXPECT_EQ(d.POSubletList.List(0), "New Sublet (No Purchase Order)");
        User::Pick(d.POSubletList, 0);
        User::Click(d.cmdSelect);
    });
    // One F8 opens the sublet list and then this dialog, so both are queued before the key is
    // sent.
    ui.ExpectModal<frmWOExtra>("frmWOExtra", [](frmWOExtra& d) {
        EXPECT_EQ(d.Caption, "Workorder Sublet");
        EXPECT_EQ(d.Taxable.Text(), "Yes");
        User::Type(d.Vendor, "acme glass");
        User::Type(d.VendorInvoice, "g-1");
        User::Type(d.Cost, "60");
        // Only the price enters the order's total; the cost of 60 does not.
        User::Type(d.Price, "85");
        User::Type(d.Desc[0], "windshield");
        User::Key(d, ui::vbKeyF10);
    });
    User::Key(w, ui::vbKeyF8);
    // The same dialog class serves waste lines, opened with Alt+F8 instead of F8.
    ui.ExpectModal<frmWOExtra>("frmWOExtra", [](frmWOExtra& d) {
        User::Type(d.Vendor, "tire disposal");
        User::Type(d.Price, "4");
        User::Key(d, ui::vbKeyF10);
    });
    User::Key(w, ui::vbKeyF8, ui::vbAltMask);
    ui.ExpectModal<frmCredit>("frmCredit", [](frmCredit& d) {
        // Typed as a positive amount and taken off the total. It does not lower the taxed sum,
        // which stays 85 + 4 = 89.
        User::Type(d.Amount, "10");
        User::Type(d.Desc[0], "coupon");
        User::Key(d, ui::vbKeyF10);
    });
    User::Key(w, ui::vbKeyF9);
    ui.ExpectModal<frmNotes>("frmNotes", [](frmNotes& d) {
        User::Type(d.txtDesc, "customer waits");
        User::Key(d, ui::vbKeyF10);
    });
    User::Key(w, ui::vbKeyF7);
    ui.ExpectModal<frmWOChklst>("frmWOChklst", [](frmWOChklst& d) {
        User::Check(d.List1, 0);
        User::Check(d.List2, 0);
        User::Type(d.Service, "replaced");
        User::Key(d, ui::vbKeyF10);
    });
    User::Key(w, ui::vbKeyF8, ui::vbCtrlMask);
}

// Runs the whole path once: lines typed in, all four closing dialogs accepted, order saved,
// reminders committed. The saved file is then compared byte for byte with the stored one, so a
// change in any written field shows up here even if no single check names it.
TEST_F(WoClosingTest, AnOrderWrittenUpAndClosedAsPaidWithSplitsIsTheGoldenWorkFile) {
    frmWOEdit f;
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& w) {
        WriteUpOrder(w, ui_);
        EXPECT_EQ(w.total1.Text(), "173.12");   // 87 + 85 + 4 - 10, tax 8 % of 89
        CloseUpTo(4, &frmWOStatus::optPaid);
        User::Key(w, ui::vbKeyF10, ui::vbCtrlMask);
        // The command hides the editor only when it completes, and that ends the modal Show below.
        EXPECT_FALSE(w.Visible());
    });
    f.Show(ui::vbModal);
    EXPECT_TRUE(f.OkPressed);
    EXPECT_TRUE(f.StatusChanged);
    EXPECT_EQ(CurrWo.Status, "PAID");
    EXPECT_EQ(CurrWo.Totals.PaymentMethod, WorkOrders::PayMethodSplit);
    EXPECT_EQ(VehicleDate("VIN-MIDDLE"), CurrWo.Totals.Date[WorkOrders::DateClosed]);
    EXPECT_EQ(VehicleDate("VIN-OLDEST"), 700000);
    EXPECT_EQ(VehicleDate("VIN-NEWEST"), 700000);
    EXPECT_TRUE(FollowUps::ReadFollowUps().empty());   // not before the save

    // Hiding the editor saves nothing. The test does the two later steps itself, first the order
    // and then the reminders of its labor lines.
    WorkOrders::SaveWo();
    ASSERT_TRUE(CommitLaborFollowups());
    f.Unload();
    const std::string written = testsupport::ReadFileBytes(Path(WorkOrders::WoFileName(CurrWo.WorkorderNumber)));
    const std::string goldenPath = std::string(WORKORDERS_TESTDATA) + "/editor-paid-order.pvn";
    // With this variable set, the golden file is replaced by the current output before it is read,
    // so the comparison below holds whatever was written.
    if (std::getenv("QUORLIX_UPDATE_GOLDEN")) testsupport::WriteFileBytes(goldenPath, written);
    const std::string golden = testsupport::ReadFileBytes(goldenPath);
    EXPECT_EQ(written, golden);
    const auto reminders = FollowUps::ReadFollowUps();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].VIN, "VIN-MIDDLE");
    EXPECT_EQ(reminders[0].Descr, "REPLACE FRONT PADS");
}

// Leaves the command at each of the four dialogs in turn. Cancel in the totals dialog returns at
// once, while the later three go through putBack, which has to undo the balance, status, payment
// comment and Changed flag set on the way.
TEST_F(WoClosingTest, CancellingAnyClosingDialogLeavesTheOrderAndTheVehicleAsTheyWere) {
    const char* stages[] = {"totals", "status", "payment method", "split payments"};
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE(stages[stage]);
        WorkOrders::WoLaborLine l;
        l.EmployeeNumber = 7;
        // Hours are in hundredths: 100 is one hour, and at 5800 cents that makes the amount of
        // 5800.
        l.Hours = 100;
        l.Rate = 5800;
        l.Amount = 5800;
        l.Text[0] = "DIAGNOSE";
        WorkOrders::WoLaborLine done;
        // A line reading "done" closes the list, as in the parts and waste lists set further down.
        done.Text[0] = "done";
        CurrWo.Labor = {l, done};
        CurrWo.Status = "OPEN";
        frmWOEdit f;
        ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& w) {
            // cmdTotals_Click recalculates before it takes its own copy. Without the same step
            // here, the totals compared below would differ even though Cancel restored everything.
            w.RecalcWoTotals(false);   // the figures of the line set above
            // putBack restores the flag to its value before the command, so it must be false here
            // for the check below to mean anything and for Escape to close without a question.
            w.Changed = false;
            const WorkOrders::WorkorderRec before = CurrWo;
            CloseUpTo(stage, &frmWOStatus::optPaid);
            User::Key(w, ui::vbKeyF10, ui::vbCtrlMask);
            EXPECT_TRUE(w.Visible());
            EXPECT_EQ(CurrWo.Status, "OPEN");
            EXPECT_EQ(CurrWo.Totals, before.Totals);
            EXPECT_EQ(CurrWo.PaymentComment, before.PaymentComment);
            EXPECT_EQ(CurrWo.Balance, before.Balance);
            EXPECT_EQ(w.status.Text(), "OPEN");
            EXPECT_FALSE(w.Changed);
            User::Key(w, ui::vbKeyEscape);   // nothing changed: no question
        });
        f.Show(ui::vbModal);
        EXPECT_FALSE(f.OkPressed);
        // Stamping comes after the last dialog, so even Cancel in the split payments must leave
        // the stored date alone.
        EXPECT_EQ(VehicleDate("VIN-MIDDLE"), 700000);
        f.Unload();
    }
}

TEST_F(WoClosingTest, ClosingWithoutPaymentStampsOnlyTheOrdersVehicle) {
    frmWOEdit f;
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& w) {
        CloseUpTo(2, &frmWOStatus::optClosed);   // CLOSED asks no method and no splits
        User::Key(w, ui::vbKeyF10, ui::vbCtrlMask);
    });
    f.Show(ui::vbModal);
    EXPECT_TRUE(f.OkPressed);
    EXPECT_EQ(CurrWo.Status, "CLOSED");
    const int32_t closed = CurrWo.Totals.Date[WorkOrders::DateClosed];
    // Guards the comparisons that follow, which would also hold if every date were zero.
    EXPECT_GT(closed, 0);
    // StampVehicleDate sets the order's copy only after the vehicle record has been written, so
    // both must show the closing date.
    EXPECT_EQ(CurrWo.Vehicle.Date, closed);
    EXPECT_EQ(VehicleDate("VIN-MIDDLE"), closed);
    EXPECT_EQ(VehicleDate("VIN-OLDEST"), 700000);
    EXPECT_EQ(VehicleDate("VIN-NEWEST"), 700000);
    f.Unload();
}

// Runs the command three times on one order: first to add the line, then to replace it after the
// parts and labor have changed, and last to leave at the question.
TEST_F(WoClosingTest, TheSurchargeLineIsAddedOnceAndRecalculated) {
    common::SysRec.parts_surcharge_percent = 50000;     // 5 % of the parts
    // A negative value is a fixed amount instead of a percentage: 250000 / 100 = 2500 cents,
    // charged once whatever the labor comes to.
    common::SysRec.labor_surcharge_percent = -250000;   // 25.00 when there is labor
    common::SysRec.surcharge_description = "SHOP SUPPLIES";
    // Not a sublet, so the line goes into the waste section and takes its taxable mark from tax
    // rate 3.
    common::SysRec.surcharge_is_sublet = 'N';
    CurrWo.Parts = {{"PADS", "BRAKE PADS", 1, 10000, 20000, 20000}, {"done", "", 0, 0, 0, 0}, {}};
    frmWOEdit f;
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& w) {
        ui_.ExpectMsgBox("Would you like to calculate and apply a surcharge?", ui::vbYes);
        // The totals dialog is left with Cancel, yet the surcharge stays: it is applied before the
        // command takes the copy that putBack would restore.
        CloseUpTo(0, nullptr);
        User::Key(w, ui::vbKeyF10, ui::vbCtrlMask);
        EXPECT_EQ(basic::Trim(CurrWo.Waste[0].Vendor), "SURCHARGE");
        // 5 % of 20000 cents of parts is 1000; with no labor on the order the fixed amount adds
        // nothing.
        EXPECT_EQ(CurrWo.Waste[0].Price, 1000);
        EXPECT_EQ(CurrWo.Waste[0].Taxable, "Y");
        EXPECT_EQ(CurrWo.Waste[0].Description, "SHOP SUPPLIES");
        EXPECT_TRUE(w.HasSurchargeLine);
        // With the parts gone, the next surcharge can come from labor alone, 2500 in place of
        // 1000.
        CurrWo.Parts = {{"done", "", 0, 0, 0, 0}, {}};
        // A vendor listed before it that only begins with the word stays.
        CurrWo.Waste.resize(4);
        // The surcharge moves to slot 1 before slot 0 is overwritten; the other way round it would
        // be lost.
        CurrWo.Waste[1] = CurrWo.Waste[0];
        // The first nine letters pass the quick test on the list text, so only the comparison of
        // the full vendor name keeps this line from being deleted.
        CurrWo.Waste[0] = {"SURCHARGES INC", "", 0, 700, "", "N"};
        CurrWo.Waste[2] = {};
        CurrWo.Waste[2].Vendor = "done";
        WorkOrders::WoLaborLine l;
        l.Amount = 8000;
        l.Text[0] = "LABOR";
        WorkOrders::WoLaborLine done;
        done.Text[0] = "done";
        CurrWo.Labor = {l, done};
        // ApplySurcharge looks for the old line through the list box and its item numbers, so the
        // list must be rebuilt after the order's lines are changed directly.
        w.LoadWoDetailInfo();
        ui_.ExpectMsgBox("Would you like to recalculate the surcharge amount?", ui::vbYes);
        CloseUpTo(0, nullptr);
        User::Key(w, ui::vbKeyF10, ui::vbCtrlMask);
        // The old line's slot is taken by the new one: still one surcharge line.
        EXPECT_EQ(CurrWo.Waste[0].Vendor, "SURCHARGES INC");
        EXPECT_EQ(basic::Trim(CurrWo.Waste[1].Vendor), "SURCHARGE");
        EXPECT_EQ(CurrWo.Waste[1].Price, 2500);
        EXPECT_EQ(CurrWo.Waste[2].Vendor, "done");
        EXPECT_EQ(CurrWo.Totals.Subtotal[WorkOrders::CatWaste], 2500);
        // Cancel here returns before the totals dialog, so no dialog is queued for this run.
        ui_.ExpectMsgBox("Would you like to recalculate the surcharge amount?", ui::vbCancel);
        User::Key(w, ui::vbKeyF10, ui::vbCtrlMask);   // Cancel: nothing more
        // ApplySurcharge has set the flag; clearing it lets Escape close the editor without the
        // discard question.
        w.Changed = false;
        User::Key(w, ui::vbKeyEscape);
    });
    f.Show(ui::vbModal);
    f.Unload();
}

TEST_F(WoClosingTest, TheReminderOfALaborLineIsWrittenWhenTheOrderIsSavedAndNotAfterCancel) {
    ResetWoLists();
    // The cancelled pass comes first: both share the same reminder file, and one saved earlier
    // would spoil the count of zero.
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "cancelled");
        ui_.ExpectModal<frmWOList>("frmWOList", [](frmWOList& l) { User::Click(l.btnWOListOk); });
        ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& w) {
            ui_.ExpectModal<frmLabor>("frmLabor", [](frmLabor& d) {
                User::Type(d.txtDesc, "rotate tires");
                User::Type(d.Miles, "5000");
                User::Key(d, ui::vbKeyReturn);
                User::Key(d, ui::vbKeyF10);
            });
            User::Key(w, ui::vbKeyF6);
            if (save) {
                User::Key(w, ui::vbKeyF10);
            } else {
                ui_.ExpectMsgBox(ui::vbYes);   // discard the changes
                User::Key(w, ui::vbKeyEscape);
            }
        });
        // The work-order list comes back after the editor closes, and leaving it with Cancel ends
        // the loop that mnuWorkorders_Click runs.
        ui_.ExpectModal<frmWOList>("frmWOList", [](frmWOList& l) { User::Click(l.btnWOListCancel); });
        mnuWorkorders_Click(main_);
        const auto reminders = FollowUps::ReadFollowUps();
        EXPECT_EQ(reminders.size(), save ? 1u : 0u);
        if (save) {
            EXPECT_EQ(reminders.at(0).MileageDueBack, 5000);
        }
    }
}

TEST_F(WoClosingTest, TheCustomerAndVehicleFieldsShowWhatTheOrderHolds) {
    // The expected texts carry the display rules: a spouse's last name appears only when it
    // differs from the customer's, a work phone equal to the home phone is not repeated but keeps
    // its extension, and each phone is followed by a blank. With no spouse at all, the separating
    // blank remains.
    struct Case {
        const char* what;
        const char *spouse, *spouseLast, *home, *work, *ext, *other;
        const char* spouseShown;
        const char* phones;
    } cases[] = {
        {"same last name", "ANN", "SMITH", "555-1000", "555-1000", "12", "", "ANN", "555-1000 Ext. 12 "},
        {"other last name", "ANN", "JONES", "555-1000", "555-2000", "", "555-3000", "ANN JONES",
         "555-1000 555-2000 555-3000 "},
        {"no phones", "", "", "", "", "", "", " ", ""},
    };
    frmWOEdit f;
    // Loaded but not shown, so the Show methods can be called directly and the fields read without
    // a modal loop.
    f.Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrWo.Customer.Spouse = c.spouse;
        CurrWo.Customer.SpouseLastname = c.spouseLast;
        CurrWo.Customer.HomePhone = c.home;
        CurrWo.Customer.WorkPhone = c.work;
        CurrWo.Customer.WorkExt = c.ext;
        CurrWo.Customer.OtherPhone = c.other;
        f.ShowWoCustomer();
        EXPECT_EQ(f.custname.Text(), "PAT SMITH");
        EXPECT_EQ(f.spousename.Text(), c.spouseShown);
        EXPECT_EQ(f.phonenumbers.Text(), c.phones);
    }
    // Starts from an empty record so that only the fields set below can appear; the missing model
    // leaves the trailing blank in "2019 FORD ".
    CurrWo.Vehicle = Vehicles::VehRec{};
    CurrWo.Vehicle.Year = "2019";
    CurrWo.Vehicle.Make = "FORD";
    CurrWo.Vehicle.State = "CA";
    CurrWo.Vehicle.LicenseNumber = "1ABC234";
    CurrWo.Vehicle.Mileage = 45123;
    CurrWo.Vehicle.EngineSize = "5.0";
    f.ShowWoVehicle();
    EXPECT_EQ(f.yearmakemodel.Text(), "2019 FORD ");
    EXPECT_EQ(f.licvin.Text(), "Lic: CA 1ABC234 ");
    EXPECT_EQ(f.engmiles.Text(), "Eng: 5.0 Miles: 45123");
    common::VavozVersion = true;
    CurrWo.Vehicle.LicenseNumber = "";
    CurrWo.Vehicle.VIN = "1FT123";
    // A mileage of zero counts as unknown, and the Miles part is dropped.
    CurrWo.Vehicle.Mileage = 0;
    f.ShowWoVehicle();
    // The flag is global, so it is put back as soon as the fields have been filled, before it can
    // reach other tests.
    common::VavozVersion = false;
    EXPECT_EQ(f.licvin.Text(), "VIN: 1FT123");
    EXPECT_EQ(f.engmiles.Text(), "Eng: 5.0 ");

    // A paid order shows no balance; an empty address beeps and says why.
    CurrWo.Totals.WorkorderTotal = -530;
    CurrWo.Balance = 123450;
    f.status.SetText("OPEN");
    f.ShowWoTotals();
    EXPECT_EQ(f.total1.Text(), "-5.30");
    EXPECT_EQ(f.total2.Text(), "1,234.50");
    // ShowWoTotals goes by the text of the status field, not by CurrWo.Status, and the stored
    // balance of 123450 stays as it is.
    f.status.SetText("PAID");
    f.ShowWoTotals();
    EXPECT_EQ(f.total2.Text(), "0.00");
    f.txtEmail.SetText("  ");
    ui_.ExpectMsgBox("This customer has no e-mail address.", ui::vbOK);
    f.cmdEmail_Click();
    EXPECT_EQ(ui_.Beeps(), 1);
    f.Unload();
}

TEST_F(WoClosingTest, CancellingTheCustomerSearchLeavesTheOrderAsItWas) {
    const WorkOrders::WorkorderRec before = CurrWo;
    frmWOEdit f;
    f.Load();
    // Matched by form name and handled as a plain ui::Form, since Escape is all the test needs
    // from it.
    ui_.ExpectModal("frmCustSearch", [](ui::Form& s) { User::Key(s, ui::vbKeyEscape); });
    f.cmdCustomer_Click();
    EXPECT_FALSE(f.Changed);
    EXPECT_EQ(CurrWo.Customer.CustomerNumber, before.Customer.CustomerNumber);
    EXPECT_EQ(CurrWo.Vehicle.VIN, before.Vehicle.VIN);
    // This selection flag is global too and must not stay set after a cancelled search.
    EXPECT_FALSE(customers::WoCustSelect);
    f.Unload();
}

} // namespace
