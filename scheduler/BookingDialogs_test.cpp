// Booking and moving estimates through the main window and its dialogs, with a scripted
// operator: new estimates, customer and vehicle, status changes and the pop-up, reschedule,
// continue, the capacity dialogs, find and the technician hours (also from the labor dialog).
#include <fstream>

#include <gtest/gtest.h>

#include "platform/os/Clock.h"
#include "platform/ui/User.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/modEmpList.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "customers/frmCustEdit.h"
#include "customers/frmCustSearch.h"
#include "customers/frmVehEdit.h"
#include "customers/frmVehList.h"
#include "scheduler/EstBooking.h"
#include "scheduler/SchedMainFixture.h"
#include "scheduler/SchedSettings.h"
#include "scheduler/frmContinue.h"
#include "scheduler/frmEstStatus.h"
#include "scheduler/frmFind.h"
#include "scheduler/frmReschedule.h"
#include "scheduler/frmExceptionDays.h"
#include "scheduler/frmStdHours.h"
#include "scheduler/frmTechHours.h"
#include "stores/Vehicles.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/frmLabor.h"

namespace scheduler::test {
namespace {

using ui::User;

// A test writes its customers, vehicles and estimates first, opens the main window if it needs
// one, and queues the operator's answers just before the click that calls for them. The outcome is
// read back from the database with Rows, which gives a row as its columns joined by bars.
class BookingWindowTest : public SchedMainTest {
protected:
    // StatusOptions and EstimateRec are globals that outlive a test, so they are put back here;
    // otherwise a status rule set by one test would hold in the next.
    void SetUp() override {
        SchedMainTest::SetUp();
        StatusOptions = StatusOptionsRec{};
        EstimateRec = EstimateRecord{};
        // New estimates are numbered past the ones the tests write directly.
        const int fp = common::GetSysRec(true);
        // The record is read with GetSysRec and written back with the value that call returned;
        // the change to SysRec belongs between the two.
        common::SysRec.next_estimate_number = 100;
        common::PutSysRec(fp);
    }
    // Gives an empty string for an estimate that is not on file, so that a comparison fails
    // instead of reading past the end of an empty result.
    std::string StatusOf(int n) {
        const auto r = Rows("SELECT Status FROM Estimates WHERE EstimateNumber = " + std::to_string(n));
        return r.empty() ? "" : r[0];
    }
    // A vehicle is saved for the current customer, so that customer is found and read first. The
    // call leaves customer and vehicle as the current records.
    int32_t AddVehicleTo(int32_t customer, const std::string& year, const std::string& make, const std::string& vin) {
        Customers::FindCustTag(customer);
        Customers::ReadCustomer();
        Vehicles::InitVehRec();
        // -1 marks a vehicle not yet on file; after the save the variable holds the place it was
        // given, which is returned.
        Vehicles::CurrVehOffset = -1;
        Vehicles::CurrVeh.Year = year;
        Vehicles::CurrVeh.Make = make;
        Vehicles::CurrVeh.Model = "Tallis";
        Vehicles::CurrVeh.VIN = vin;
        Vehicles::CurrVeh.LicenseNumber = "L-" + year;
        EXPECT_TRUE(Vehicles::SaveVehicle());
        return Vehicles::CurrVehOffset;
    }
    // The customer search picks `name`, the editor confirms it.
    void ExpectCustomerPick(const std::string& name) {
        // The two dialogs are queued in the order in which they open. The name is captured by
        // value, because the script runs after this method has returned.
        ui_.ExpectModal<customers::frmCustSearch>("frmCustSearch", [name](customers::frmCustSearch& s) {
            User::Retype(s.NameKey, name);
            User::Click(s.cmdSearch);
            User::Click(s.cmdSelect);
        });
        ui_.ExpectModal<customers::frmCustEdit>("frmCustEdit", [](customers::frmCustEdit& e) { User::Click(e.cmdSave); });
    }
    // The editor is not queued here: a cancelled search must not lead on to it.
    void ExpectCustomerCancel() {
        ui_.ExpectModal<customers::frmCustSearch>("frmCustSearch",
                                                  [](customers::frmCustSearch& s) { User::Click(s.cmdCancel); });
    }
    // The vehicle list picks its current (first) vehicle.
    void ExpectVehiclePick() {
        // F10 takes the vehicle on which the list stands. The editor that follows is cancelled,
        // and the vehicle still counts as chosen.
        ui_.ExpectModal<customers::frmVehList>("frmVehList", [](customers::frmVehList& l) { User::Key(l, ui::vbKeyF10); });
        ui_.ExpectModal<customers::frmVehEdit>("frmVehEdit", [](customers::frmVehEdit& e) { User::Click(e.cmdCancel); });
    }
    void ExpectVehicleCancel() {
        ui_.ExpectModal<customers::frmVehList>("frmVehList", [](customers::frmVehList& l) { User::Click(l.cmdCancel); });
    }
    // The rate is in cents for an hour: 6500 is 65.00.
    void SetShopRate(int32_t rate) {
        const int fp = common::GetSysRec(true);
        common::SysRec.shop_rate = rate;
        common::PutSysRec(fp);
    }
    // An employee appended to ZREMPLOY.DAT as its bytes.
    void AddEmployee(int32_t number, const std::string& name, int32_t terminated = -1) {
        // The name is filled with zero bytes up to the 32 of its field, so it must not be longer
        // than that. The default of -1 is an employee who has not left.
        common::EmployeeRec e;
        e.EmpNumber = number;
        e.EmpName = name + std::string(32 - name.size(), '\0');
        e.DateTerminated = terminated;
        // The stream is a temporary that closes at the end of the statement, so the record is in
        // the file before anything reads it.
        std::ofstream(shop_ + common::EmployeeFileName, std::ios::binary | std::ios::app) << common::EncodeEmployee(e);
        // Sets back the count held in memory, since the file has just grown by a record.
        common::NumEmployees = -1;
    }
};

// ---- New estimate, customer and vehicle ------------------------------------------------------

TEST_F(BookingWindowTest, ANewEstimateOnAPastDayAsksFirstAndIsBookedWithItsCustomerAndVehicle) {
    const int32_t smith = AddCustomer("SMITH", "JOHN");
    AddVehicleTo(smith, "2011", "Corvane", "1VIN0001");
    frmMain& w = Open();
    // Box 2 is 12/22/2026, two days before the Thursday on which the clock of these tests stands.
    w.frameWeek_Click(2); // Tuesday, before today
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_EQ(m.Title, "New Estimate");
        EXPECT_EQ(m.Prompt, "Warning.\r\rThe scheduled date is in the past.\r\rAre you sure you wish to schedule\r\ra "
                            "new estimate for 12/22/2026 ?");
        // No ends the booking before a customer is asked for, so the table stays empty.
        return ui::vbNo;
    });
    User::Click(w.cmdNewEstimate);
    EXPECT_TRUE(Rows("SELECT * FROM Estimates").empty());

    // The second attempt goes all the way: the date question, the Estimate Only question, the
    // customer's two dialogs and the vehicle's two, queued in the order in which they come.
    ui_.ExpectMsgBox(ui::vbYes);
    ui_.ExpectMsgBox("Is this an Estimate Only?\r\r(Will not be \"Scheduled\")", ui::vbNo);
    ExpectCustomerPick("SMITH");
    ExpectVehiclePick();
    User::Click(w.cmdNewEstimate);
    const auto rows = Rows("SELECT EstimateNumber, Status, CustomerNumber, VehYear, VehMake, VehVIN, VehDate, "
                           "VehMileage, VehEng, VehLic FROM Estimates");
    ASSERT_EQ(rows.size(), 1u);
    const int32_t n = EstimateRec.EstimateNumber;
    // The stored status is 0, Scheduled, although the window shows a No-show further down. Vehicle
    // texts that were not given are stored as a blank and the mileage as 0.
    EXPECT_EQ(rows[0], std::to_string(n) + "|0|" + std::to_string(smith) + "|2011|Corvane|1VIN0001| |0| |L-2011");
    EXPECT_EQ(w.CurrEstNum, n);
    EXPECT_EQ(WorkOrders::CurrWo.Type, "Estimate");
    EXPECT_EQ(WorkOrders::CurrWo.Status, "OPEN");
    EXPECT_EQ(WorkOrders::CurrWo.WorkorderNumber, n);
    // The work order counts its days from another base than the schedule does, so the base is
    // added before the comparison.
    EXPECT_EQ(WorkOrders::CurrWo.Totals.Date[WorkOrders::DateOpen], Tuesday + common::DayNumberBase);
    EXPECT_EQ(w.lblVehVIN.Caption, "1VIN0001");
    EXPECT_TRUE(w.frameDetailView.Visible);
    // Booked on a past day, it shows as a No-show.
    EXPECT_NE(w.frameDetailView.Caption.find("No-show"), std::string::npos) << w.frameDetailView.Caption;
    ASSERT_GE(w.List2.ListCount(), 1);
    EXPECT_EQ(w.List2.ItemData(0), n);
}

TEST_F(BookingWindowTest, AnEstimateOnlyAndCancelledSearchesChangeOnlyWhatWasChosen) {
    const int32_t smith = AddCustomer("SMITH", "JOHN");
    const int32_t jones = AddCustomer("JONES", "ANN");
    AddVehicleTo(smith, "2011", "Corvane", "1VIN0001");
    frmMain& w = Open();
    // Today: no past-day question. The customer search cancelled: nothing is booked.
    ui_.ExpectMsgBox(ui::vbYes);
    // Nothing but the closing message is queued after the search: once it is cancelled, neither
    // the vehicle list nor an editor may open.
    ExpectCustomerCancel();
    ui_.ExpectMsgBox("New Estimate cancelled.\r\rPrevious estimate redisplayed.", ui::vbOK);
    User::Click(w.cmdNewEstimate);
    EXPECT_TRUE(Rows("SELECT * FROM Estimates").empty());

    // An Estimate Only whose vehicle choice is cancelled: booked, no vehicle texts.
    ui_.ExpectMsgBox(ui::vbYes);
    ExpectCustomerPick("SMITH");
    ExpectVehicleCancel();
    User::Click(w.cmdNewEstimate);
    const int32_t n = EstimateRec.EstimateNumber;
    // 9 is the status of an Estimate Only. The customer is kept although the vehicle list was
    // cancelled, and the empty VIN leaves the bar at the end.
    EXPECT_EQ(Rows("SELECT Status, CustomerNumber, VehVIN FROM Estimates")[0], "9|" + std::to_string(smith) + "|");

    // The Customer button: a cancelled search changes nothing ...
    ExpectCustomerCancel();
    User::Click(w.cmdCustomerEdit);
    EXPECT_EQ(Rows("SELECT CustomerNumber FROM Estimates")[0], std::to_string(smith));
    // ... another customer with the vehicle search cancelled keeps the old vehicle texts.
    Exec("UPDATE Estimates SET VehVIN = 'KEEP1' WHERE EstimateNumber = ?", {n});
    // The row was changed directly in the database, so it is loaded again; otherwise the record in
    // memory would still hold the old VIN.
    LoadEstimate(n);
    ExpectCustomerPick("JONES");
    ExpectVehicleCancel();
    User::Click(w.cmdCustomerEdit);
    EXPECT_EQ(Rows("SELECT CustomerNumber, VehVIN FROM Estimates")[0], std::to_string(jones) + "|KEEP1");
    // The record in memory has to follow the database, since the window goes on working with it.
    EXPECT_EQ(EstimateRec.CustomerNumber, jones);
}

TEST_F(BookingWindowTest, EditVehicleAsksAboutTheLinesAndNoRemovesThemOnceAVehicleIsChosen) {
    const int32_t smith = AddCustomer("SMITH", "JOHN");
    AddVehicleTo(smith, "2019", "Brant", "2VIN0002");
    AddEstimate(5, Today, EstScheduled, smith);
    // Hours are stored in hundredths and money in cents: a line of 1.50 hours and 135.00.
    AddLabor(5, 1, 150, 13500, "Brakes");
    frmMain& w = Open();
    LoadEstimate(5);
    w.cmdDetailView_Click();
    const std::string question = "There are labor items already on the estimate.\rDid you want to keep them for the new vehicle?";
    // Cancel ends the change at the question, so no vehicle list is queued for this click.
    ui_.ExpectMsgBox(question, ui::vbCancel);
    User::Click(w.cmdVehicleEdit);
    ui_.ExpectMsgBox(question, ui::vbNo);
    ExpectVehicleCancel();
    User::Click(w.cmdVehicleEdit);
    // The answer No alone must not delete anything: were the lines removed before the vehicle list
    // was closed, they would be lost for a change that did not take place.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Labors")[0], "1") << "no vehicle chosen: the lines stay";
    EXPECT_GT(w.listLabor.ListCount(), 0);
    ui_.ExpectMsgBox(question, ui::vbNo);
    ExpectVehiclePick();
    User::Click(w.cmdVehicleEdit);
    // With a vehicle picked the lines go from the table and from the list in the window alike.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Labors")[0], "0");
    EXPECT_EQ(w.listLabor.ListCount(), 0);
    EXPECT_EQ(Rows("SELECT VehVIN FROM Estimates")[0], "2VIN0002");
}

// ---- Statuses --------------------------------------------------------------------------------

TEST_F(BookingWindowTest, TheStatusDialogObeysTheStatusOptions) {
    const int32_t smith = AddCustomer("SMITH", "JOHN");
    AddEstimate(1, Tuesday, EstScheduled, smith);   // a past Scheduled one: opens as No-show
    AddEstimate(2, Today, EstInProgress, smith);
    frmMain& w = Open();
    LoadEstimate(1);
    w.ShowEstimateDetail();
    // The three values of the option are tried in these tests: N refuses or does without the
    // further step, A asks first, Y goes ahead without asking.
    StatusOptions.RescheduledAllow = "N";
    ui_.ExpectModal<frmEstStatus>("frmEstStatus", [](frmEstStatus& d) {
        // The dialog ticks the status as the window shows it, No-show, and not the stored 0.
        EXPECT_TRUE(d.Option1[EstNoShow].Value());
        EXPECT_FALSE(d.Option1[EstRescheduled].Enabled);
        User::Click(d.cmdOK); // the status it shows: nothing happens, the dialog stays
        EXPECT_TRUE(d.Visible());
        User::Click(d.cmdCancel);
    });
    User::Click(w.cmdChangeStatus);
    EXPECT_EQ(StatusOf(1), "0");

    StatusOptions.RescheduledAllow = "A";
    ui_.ExpectModal<frmEstStatus>("frmEstStatus", [this](frmEstStatus& d) {
        // Queued from inside the dialog's script, because the question comes up while the dialog
        // is open.
        ui_.ExpectMsgBox([](const ui::Message& m) {
            EXPECT_EQ(m.Title, "Change Status to Rescheduled");
            return ui::vbNo;
        });
        User::Click(d.Option1[EstRescheduled]);
        User::Click(d.cmdOK);
        EXPECT_TRUE(d.Visible());
        // After No the dialog still has Rescheduled ticked, so a second OK is enough to be asked
        // again.
        ui_.ExpectMsgBox(ui::vbYes);
        User::Click(d.cmdOK);
    });
    User::Click(w.cmdChangeStatus);
    EXPECT_EQ(StatusOf(1), "7");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Estimates")[0], "2") << "no copy is booked by hand";

    // Continued under N only sets the status.
    LoadEstimate(2);
    w.ShowEstimateDetail();
    StatusOptions.ContinuedAutoSchedule = "N";
    ui_.ExpectModal<frmEstStatus>("frmEstStatus", [](frmEstStatus& d) {
        User::Click(d.Option1[EstContinued]);
        User::Click(d.cmdOK);
    });
    User::Click(w.cmdChangeStatus);
    EXPECT_EQ(StatusOf(2), "5");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Estimates")[0], "2");
    // The title of the detail view has to change along with the stored status.
    EXPECT_NE(w.frameDetailView.Caption.find("Continued"), std::string::npos);
}

TEST_F(BookingWindowTest, ContinuedUnderYesAndAskBooksTheCopyOnTheNextBusinessDay) {
    const int32_t smith = AddCustomer("SMITH", "JOHN");
    AddEstimate(1, Today, EstInProgress, smith); // Thursday
    // The copy's line for the hours applied will have number 2, after this one.
    AddLabor(1, 1, 200, 18000, "Clutch");
    SetShopRate(6500);
    frmMain& w = Open();
    LoadEstimate(1);
    w.ShowEstimateDetail();

    // Under A there are two ways to stop, No at the question and Cancel in the hours dialog; both
    // must leave the status dialog open and the estimate as it was.
    StatusOptions.ContinuedAutoSchedule = "A";
    ui_.ExpectModal<frmEstStatus>("frmEstStatus", [this](frmEstStatus& d) {
        ui_.ExpectMsgBox("\"Continue\" this estimate to the next business day?", ui::vbNo);
        User::Click(d.Option1[EstContinued]);
        User::Click(d.cmdOK);
        EXPECT_TRUE(d.Visible()) << "No leaves the dialog open";
        ui_.ExpectMsgBox(ui::vbYes);
        // No employee is on file in this test, so this message comes each time before the hours
        // dialog.
        ui_.ExpectMsgBox("There are no employees!", ui::vbOK);
        ui_.ExpectModal<frmContinue>("frmContinue", [](frmContinue& c) { User::Click(c.CancelButton); });
        User::Click(d.cmdOK);
        EXPECT_TRUE(d.Visible()) << "a cancelled continuation leaves it open";
        User::Click(d.cmdCancel);
    });
    User::Click(w.cmdChangeStatus);
    // Neither way of stopping may have booked a copy or changed the status from 2, In Progress.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Estimates")[0], "1");
    EXPECT_EQ(StatusOf(1), "2");

    // Under Y the question falls away and the hours dialog follows at once.
    StatusOptions.ContinuedAutoSchedule = "Y";
    ui_.ExpectModal<frmEstStatus>("frmEstStatus", [this](frmEstStatus& d) {
        ui_.ExpectMsgBox("There are no employees!", ui::vbOK);
        ui_.ExpectModal<frmContinue>("frmContinue", [this](frmContinue& c) {
            EXPECT_EQ(c.Label1.Caption, "Enter number of hours applied on 12/24/2026");
            EXPECT_EQ(c.EmpList.ListIndex(), -1) << "no employees: an empty list";
            // Text that is no number holds the focus in the box. A number lets it go and is shown
            // with two decimals, so 1.5 becomes 1.50.
            User::Type(c.txtHours, "abc");
            ui_.ExpectMsgBox("Please enter a numeric amount (0.00)", ui::vbOK);
            EXPECT_FALSE(User::Focus(c.EmpList));
            User::Retype(c.txtHours, "1.5");
            EXPECT_TRUE(User::Focus(c.EmpList));
            EXPECT_EQ(c.txtHours.Text(), "1.50");
            // The message names both days; it comes after OK, so it is queued before that click.
            ui_.ExpectMsgBox([](const ui::Message& m) {
                EXPECT_EQ(m.Title, "Continued...");
                EXPECT_EQ(m.Prompt, "Automatically continued from Thu 12/24/2026 to Fri 12/25/2026");
                return ui::vbOK;
            });
            User::Click(c.OKButton);
        });
        User::Click(d.Option1[EstContinued]);
        User::Click(d.cmdOK);
        EXPECT_FALSE(d.Visible());
    });
    User::Click(w.cmdChangeStatus);
    EXPECT_EQ(StatusOf(1), "5");
    EXPECT_EQ(EstimateRec.Status, EstContinued);
    const auto copy = Rows("SELECT EstimateNumber, Status FROM Estimates WHERE EstimateNumber <> 1");
    ASSERT_EQ(copy.size(), 1u);
    // The row reads number, bar, status. The part from the bar on is compared, because the number
    // of the copy is not fixed by this test.
    EXPECT_EQ(copy[0].substr(copy[0].find('|')), "|2") << "the copy keeps In Progress";
    // The hours already worked are taken off the copy by a negative line: 1.5 hours are -150, and
    // at 6500 an hour they come to -9750. Mechanic 0 is none chosen.
    EXPECT_EQ(Rows("SELECT LaborHours, LaborRate, LaborTotal, Mechanic FROM Labors WHERE EstimateNumber = " +
                   copy[0].substr(0, copy[0].find('|')) + " AND LaborNumber = 2"),
              std::vector<std::string>{"-150|6500|-9750|0"});
}

TEST_F(BookingWindowTest, TheHoursAppliedAreRefusedWhenTheLineWouldNotFit) {
    SetShopRate(100000); // 1000.00 an hour
    const int32_t smith = AddCustomer("SMITH", "JOHN");
    AddEstimate(1, Today, EstArrived, smith);
    AddEmployee(7, "ABLE MECHANIC");
    LoadEstimate(1);
    ui_.ExpectModal<frmContinue>("frmContinue", [this](frmContinue& c) {
        // The first line is for no mechanic, so the one employee on file is at index 1.
        ASSERT_EQ(c.EmpList.ListCount(), 2);
        EXPECT_EQ(c.EmpList.List(0), " None");
        User::Retype(c.txtHours, "300"); // 300 x 1000.00 is beyond 32 bits of cents
        User::Pick(c.EmpList, 1);
        ui_.ExpectMsgBox("The hours applied are too large for a labor line at the shop rate.", ui::vbOK);
        User::Click(c.OKButton);
        // The refusal leaves the dialog open with the employee still picked, so only the hours are
        // typed again.
        EXPECT_TRUE(c.Visible());
        User::Retype(c.txtHours, "2");
        User::Click(c.OKButton);
    });
    // Called directly here, without the status dialog. The value returned is the day of the copy,
    // and the status of the estimate is left to whoever calls.
    EXPECT_EQ(ContinueEstimate(), Today + 1);
    // 2 hours are stored as -200 hundredths and, at 100000 cents an hour, as -200000 cents, under
    // employee 7.
    EXPECT_EQ(Rows("SELECT LaborHours, LaborTotal, Mechanic FROM Labors"), std::vector<std::string>{"-200|-200000|7"});
    EXPECT_EQ(EstimateRec.Status, EstArrived) << "the caller sets the status";
}

TEST_F(BookingWindowTest, ContinuingWithoutABusinessDayAheadSaysSoAndWritesNothing) {
    // With no hours on any weekday no day is a business day, so the search has to end at its limit
    // instead of running on.
    Exec("UPDATE StandardHours SET SunHours = 0, MonHours = 0, TueHours = 0, WedHours = 0, ThuHours = 0, "
         "FriHours = 0, SatHours = 0");
    AddEstimate(1, Today, EstArrived, 0);
    LoadEstimate(1);
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_NE(m.Prompt.find("no business day within a year"), std::string::npos) << m.Prompt;
        return ui::vbOK;
    });
    // -1 stands for nothing booked. A caller must test for it before using the result as a day.
    EXPECT_EQ(ContinueEstimate(), -1);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Estimates")[0], "1");
}

TEST_F(BookingWindowTest, ThePopUpAppliesTheSameRules) {
    const int32_t smith = AddCustomer("SMITH", "JOHN");
    AddEstimate(1, Today, EstDeparted, smith);
    AddEstimate(2, Today, EstArrived, smith);
    frmMain& w = Open();
    LoadEstimate(1);
    w.ShowEstimateDetail();
    ui_.ExpectPopup("");
    w.frameDetailView_MouseUp(ui::vbRightButton);
    // From Departed, status 4, the menu offers only 3 and the present status itself, which carries
    // the check mark.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(w.mnuPopupStatus[k].Enabled, k == 3 || k == 4) << k;
    EXPECT_TRUE(w.mnuPopupStatus[4].Checked);

    LoadEstimate(2);
    StatusOptions.ContinuedAutoSchedule = "A";
    ui_.ExpectMsgBox(ui::vbNo);
    // The menu item is called by its status number. Under A it asks just as the dialog does, and
    // No leaves the estimate at 1, Arrived.
    w.mnuPopupStatus_Click(EstContinued);
    EXPECT_EQ(StatusOf(2), "1");
    StatusOptions.ContinuedAutoSchedule = "N";
    // Under N there is no question and no copy; only the status changes.
    w.mnuPopupStatus_Click(EstContinued);
    EXPECT_EQ(StatusOf(2), "5");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Estimates")[0], "2");
}

// ---- Reschedule ------------------------------------------------------------------------------

TEST_F(BookingWindowTest, ReschedulingMovesTheViewsToTheNewDay) {
    const int32_t smith = AddCustomer("SMITH", "JOHN");
    AddEstimate(1, Today, EstEstimateOnly, smith, "Wants a quote");
    AddEstimate(2, Today, EstScheduled, smith);
    frmMain& w = Open();
    // This global holds the day box clicked last and outlives a window. Cleared, it makes the
    // dialog start on today.
    RescheduleDate = 0;
    LoadEstimate(1);
    w.ShowEstimateDetail();
    ui_.ExpectModal<frmReschedule>("frmReschedule", [](frmReschedule& d) {
        EXPECT_EQ(d.DTPicker1.Value(), Today) << "before any day box: today";
        // Monday 12/28/2026, which lies in the following week, so the main window has to move as
        // well.
        d.DTPicker1.SetValue(Today + 4);
        User::Click(d.cmdOK);
    });
    User::Click(w.cmdReschedule);
    // An Estimate Only keeps its status 9 and gets the note in front of its comment. The copy
    // starts as Scheduled with the comment alone.
    EXPECT_EQ(Rows("SELECT Status, Comments FROM Estimates WHERE EstimateNumber = 1")[0],
              "9|Scheduled for 12/28/2026. Wants a quote");
    EXPECT_EQ(w.frameDay.Tag, std::to_string(Today + 4));
    EXPECT_TRUE(w.frameDayView.Visible);
    // The list's item data carry the estimate numbers, so the copy on the new day can be found
    // without knowing its number.
    ASSERT_GE(w.List2.ListCount(), 1);
    const int32_t copy = w.List2.ItemData(0);
    EXPECT_EQ(Rows("SELECT Status, Comments FROM Estimates WHERE EstimateNumber = " + std::to_string(copy))[0],
              "0|Wants a quote");

    // The window now shows the week of the new day, so box 4 is 12/31/2026, a week after today.
    w.frameWeek_Click(4); // Thursday of that week
    LoadEstimate(2);
    ui_.ExpectModal<frmReschedule>("frmReschedule", [](frmReschedule& d) {
        EXPECT_EQ(d.DTPicker1.Value(), Today + 7) << "the day box clicked last";
        User::Key(d, ui::vbKeyF10);
    });
    User::Click(w.cmdReschedule);
    // A Scheduled estimate, unlike the Estimate Only above, changes to 7, Rescheduled. It had no
    // comment, so the note stands alone.
    EXPECT_EQ(Rows("SELECT Status, Comments FROM Estimates WHERE EstimateNumber = 2")[0],
              "7|Rescheduled for 12/31/2026.");
    // What the detail view shows is the copy on the new day, Scheduled, not the old estimate.
    ASSERT_NE(EstimateRec.EstimateNumber, 2);
    EXPECT_EQ(EstimateRec.SchedDate, Today + 7);
    EXPECT_EQ(Rows("SELECT Status FROM Estimates WHERE EstimateNumber = " +
                   std::to_string(EstimateRec.EstimateNumber))[0],
              "0");
    User::Click(w.cmdDetailView);
    EXPECT_EQ(w.frameDetailView.Caption,
              "Est. # " + basic::Format(EstimateRec.EstimateNumber, "000000") + "  12/31/2026  Scheduled");
    ui_.ExpectModal<frmReschedule>("frmReschedule", [](frmReschedule& d) { User::Key(d, ui::vbKeyEscape); });
    // Counted before the click, so that leaving the dialog with Escape can be seen to add no copy.
    const size_t before = Rows("SELECT * FROM Estimates").size();
    User::Click(w.cmdReschedule);
    EXPECT_EQ(Rows("SELECT * FROM Estimates").size(), before);
}

// ---- Capacity --------------------------------------------------------------------------------

TEST_F(BookingWindowTest, StandardHoursTakeTheLeadingNumberAndRefuseWhatDoesNotFit) {
    ui_.ExpectModal<frmStdHours>("frmStdHours", [this](frmStdHours& d) {
        // Boxes 0 to 6 are Sunday to Saturday; box 7 is the fudge factor.
        EXPECT_EQ(d.txtHours[1].Text(), "8");
        EXPECT_EQ(d.txtHours[7].Text(), "10");
        // An empty box and abc give 0, and 12abc gives 12. Halves go to the even neighbour: 8.5
        // becomes 8 and 9.5 becomes 10.
        const char* typed[8] = {"", "abc", "8.5", "9.5", "12abc", "16", "4", "15"};
        for (int k = 0; k < 8; ++k) User::Retype(d.txtHours[k], typed[k]);
        // The number is too large to be stored. F10 names the day concerned and leaves the dialog
        // open, so nothing is written until the box is corrected.
        User::Retype(d.txtHours[6], "99999999999");
        ui_.ExpectMsgBox("The value for Saturday is too large.", ui::vbOK);
        User::Key(d, ui::vbKeyF10);
        EXPECT_TRUE(d.Visible());
        User::Retype(d.txtHours[6], "4");
        User::Key(d, ui::vbKeyF10);
    });
    frmStdHours dlg;
    dlg.Show(ui::vbModal);
    dlg.Unload();
    EXPECT_EQ(Rows("SELECT SunHours, MonHours, TueHours, WedHours, ThuHours, FriHours, SatHours, FudgeFactor FROM "
                   "StandardHours"),
              std::vector<std::string>{"0|0|8|10|12|16|4|15"});
}

TEST_F(BookingWindowTest, SpecialDaysAreListedInDateOrderAndSavedInPlace) {
    Exec("INSERT INTO SpecialDays VALUES (?, 0, 'Christmas')", {data::Value::Date(Today + 1)});
    Exec("INSERT INTO SpecialDays VALUES (?, 4, 'Half day')", {data::Value::Date(Today + 7)});
    Exec("INSERT INTO SpecialDays VALUES (?, 2, 'Inventory')", {data::Value::Date(Today - 30)});
    ui_.ExpectModal<frmSpecialDays>("frmSpecialDays", [this](frmSpecialDays& d) {
        // Of the three stored days, the one 30 days back is left out at first.
        ASSERT_EQ(d.List1.ListCount(), 2) << "from today on";
        EXPECT_EQ(d.List1.List(0), "12/25/2026     0  Christmas");
        EXPECT_EQ(d.txtComments.Text(), "Christmas");
        // A new day goes in date order; a stored day is replaced in place.
        d.DTPicker1.SetValue(Today + 3);
        // A day that has no line yet empties the boxes, so the hours of the day shown before are
        // not carried over.
        EXPECT_EQ(d.txtHours.Text(), "");
        User::Retype(d.txtHours, "6");
        User::Retype(d.txtComments, " Training ");
        User::Click(d.cmdSave);
        // The new day falls between 12/25 and 12/31, hence index 1. The blanks around the typed
        // text are cut off.
        EXPECT_EQ(d.List1.List(1), "12/27/2026     6  Training");
        EXPECT_EQ(d.List1.ItemData(1), Today + 3);
        d.DTPicker1.SetValue(Today + 1);
        EXPECT_EQ(d.txtComments.Text(), "Christmas");
        User::Retype(d.txtHours, "2.5");
        User::Click(d.cmdSave);
        // The half in 2.5 goes to the even 2. The day had a line already, so the list still has
        // three.
        EXPECT_EQ(d.List1.List(0), "12/25/2026     2  Christmas");
        ASSERT_EQ(d.List1.ListCount(), 3);
        // Hours that are no number are refused on leaving the box and through F10.
        User::Retype(d.txtHours, "abc");
        ui_.ExpectMsgBox("Hours must be numeric.", ui::vbOK);
        // Focus returns false because the box does not let go while its text is no number; F10 has
        // to pass the same check.
        EXPECT_FALSE(User::Focus(d.txtComments));
        ui_.ExpectMsgBox("Hours must be numeric.", ui::vbOK);
        User::Key(d, ui::vbKeyF10);
        User::Retype(d.txtHours, "3");
        // The hours are valid again, so the empty description alone makes the save fail.
        User::Retype(d.txtComments, "");
        ui_.ExpectMsgBox("All three fields are required.", ui::vbOK);
        User::Click(d.cmdSave);
        // A past day shows the past days.
        d.DTPicker1.SetValue(Today - 30);
        // Picking a past day ticks the box for past days by itself; without that the day's line
        // could not be shown. Being the earliest, it comes first.
        EXPECT_EQ(d.Check1.Value(), ui::vbChecked);
        EXPECT_EQ(d.List1.ListCount(), 4);
        EXPECT_EQ(d.List1.ListIndex(), 0);
        EXPECT_EQ(d.txtComments.Text(), "Inventory");
        // Delete: a day without a line changes nothing; the last line's delete selects the one before.
        d.DTPicker1.SetValue(Today + 100);
        User::Click(d.cmdDelete);
        EXPECT_EQ(d.List1.ListCount(), 4);
        d.DTPicker1.SetValue(Today + 7);
        User::Click(d.cmdDelete);
        EXPECT_EQ(d.List1.ListCount(), 3);
        // The day deleted was the last of four lines, so the selection moves to index 2, the new
        // last line.
        EXPECT_EQ(d.List1.ListIndex(), 2);
        User::Click(d.cmdCancel);
    });
    frmSpecialDays dlg;
    dlg.Show(ui::vbModal);
    dlg.Unload();
    // Save and delete take effect at once: they hold although the dialog was left with Cancel. The
    // refused entries for 12/25 wrote nothing, so its 2 hours stand.
    EXPECT_EQ(Rows("SELECT SpecialHours, SpecialDesc FROM SpecialDays ORDER BY SpecialDate"),
              (std::vector<std::string>{"2|Inventory", "2|Christmas", "6|Training"}));
}

TEST_F(BookingWindowTest, TheCapacityItemsAskTheSystemPassword) {
    frmMain& w = Open();
    // Each dialog is queued before its menu item is chosen and is cancelled at once; the point is
    // that the item opens it.
    ui_.ExpectModal<frmStdHours>("frmStdHours", [](frmStdHours& d) { User::Click(d.cmdCancel); });
    User::ChooseMenu(w.mnuStandardHours);
    ui_.ExpectModal<frmSpecialDays>("frmSpecialDays", [](frmSpecialDays& d) { User::Click(d.cmdCancel); });
    User::ChooseMenu(w.mnuSpecialDays);
}

// ---- Find ------------------------------------------------------------------------------------

TEST_F(BookingWindowTest, FindListsTheVehiclesEstimatesNewestFirstAndShowsTheChosenOne) {
    const int32_t smith = AddCustomer("SMITH", "JOHN");
    AddVehicleTo(smith, "2011", "Corvane", "1VIN0001");
    AddVehicleTo(smith, "1990", "Oldie", ""); // no VIN: not offered
    AddEstimate(1, Today - 10, EstCompleted, smith);
    AddEstimate(2, Today + 9, EstScheduled, smith);
    AddEstimate(3, Today - 20, EstEstimateOnly, smith);
    AddEstimate(4, Today - 5, EstScheduled, smith);
    // Estimate 3 gets another vehicle's VIN, 4 a blank one, 1 and 2 that of the vehicle searched
    // for. The search must leave out just number 3.
    Exec("UPDATE Estimates SET VehVIN = 'OTHER' WHERE EstimateNumber = 3");
    Exec("UPDATE Estimates SET VehVIN = ' ' WHERE EstimateNumber = 4");
    Exec("UPDATE Estimates SET VehVIN = '1VIN0001' WHERE EstimateNumber IN (1, 2)");
    // The list is expected to show this description only up to the tab, as Brakes.
    AddLabor(1, 1, 150, 13500, "Brakes\tand rotors");
    AddLabor(1, 2, 50, 4500, "Wipers");
    frmMain& w = Open();
    ui_.ExpectModal<frmFind>("frmFind", [smith](frmFind& f) {
        ASSERT_EQ(f.Combo1.ListCount(), 1);
        EXPECT_EQ(f.Combo1.List(0), "SMITH,JOHN" + std::string(29, ' ') + basic::Format(smith, "000000"));
        // The vehicle is the second of the two entries, the one without a VIN having been left
        // out.
        ASSERT_EQ(f.Combo2.ListCount(), 2);
        EXPECT_EQ(f.Combo2.ListIndex(), 1) << "the one vehicle is preselected";
        EXPECT_FALSE(f.cmdSelect.Enabled);
        User::Key(f, ui::vbKeyF10); // Update while Select is disabled
        EXPECT_EQ(f.lblResults.Caption, "Total estimates = 3");
        // The estimates come newest first: 2, 4, then 1. Each has a line with day and vehicle, one
        // for each labor line and one more after them. The status stands on the first line below
        // the day, which for an estimate without labor is that last one.
        std::vector<std::string> lines;
        for (int i = 0; i < f.List1.ListCount(); ++i) lines.push_back(f.List1.List(i));
        // The VIN's estimates and the one whose VIN is a blank, not the other vehicle's; the
        // Scheduled one of a past day is a No-show.
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "01/02/2027  2011 Corvane Tallis", "Scheduled   ", "12/19/2026  2011 Corvane Tallis",
                             "No-show     ", "12/14/2026  2011 Corvane Tallis",
                             "Completed   000007 Brakes" + std::string(58, ' '),
                             "            000007 Wipers" + std::string(58, ' '), "            "}));
        EXPECT_TRUE(f.cmdSelect.Enabled);
        // After Update the selection is on the first line and so on the newest estimate.
        EXPECT_EQ(f.SelectedEstimate, 2);
        // Index 5 is the first labor line of estimate 1: a line inside an estimate's group chooses
        // that estimate, not just the line with the day.
        f.List1.SetListIndex(5);
        EXPECT_EQ(f.SelectedEstimate, 1);
        User::Key(f, ui::vbKeyF10); // Select, now that it is enabled
    });
    User::Click(w.cmdFind);
    EXPECT_EQ(EstimateRec.EstimateNumber, 1);
    // The main window goes to the day of the chosen estimate, ten days back, and opens its
    // details.
    EXPECT_EQ(w.frameDay.Tag, std::to_string(Today - 10));
    EXPECT_TRUE(w.frameDetailView.Visible);
    EXPECT_EQ(w.CurrEstNum, 1);
}

// ---- Technician hours ------------------------------------------------------------------------

TEST_F(BookingWindowTest, TechnicianHoursShowTheDayAndHandTheChoiceToTheLaborDialog) {
    const int32_t smith = AddCustomer("SMITH", "JOHN");
    AddEmployee(7, "ABLE MECHANIC");
    // Day 46000 is in December 2025, a year before the day looked at, so this employee must not be
    // listed, although a labor line names him.
    AddEmployee(9, "GONE AWAY", 46000 + common::DayNumberBase);
    AddEmployee(12, "BAKER BEN");
    AddEstimate(1, Today, EstScheduled, smith);
    AddEstimate(2, Today, EstCancelled, smith);
    AddEstimate(3, Today, EstNoShow, smith);
    // The fourth value is the hours in hundredths, the last one the technician. Employee 7 has 150
    // from estimate 1 and 25 from the No-show, which makes 1.75; the 500 of the cancelled estimate
    // do not count. The line with technician 0 gives the 1.00 unassigned.
    Exec("INSERT INTO Labors VALUES (1, 1, 'a', 150, 9000, 13500, 7)");
    Exec("INSERT INTO Labors VALUES (1, 2, 'b', 100, 9000, 9000, 0)");
    Exec("INSERT INTO Labors VALUES (2, 1, 'c', 500, 9000, 45000, 7)");
    Exec("INSERT INTO Labors VALUES (3, 1, 'd', 25, 9000, 2250, 7)");
    Exec("INSERT INTO Labors VALUES (3, 2, 'e', 300, 9000, 27000, 9)");
    // Comes after the employees are written, so that the technicians are loaded with them.
    LoadTechRecordset();
    frmMain& w = Open();
    ui_.ExpectModal<frmTechHours>("frmTechHours", [](frmTechHours& t) {
        // Opened from the main window the dialog only shows the hours: there is no line to choose
        // a technician for, so Select is hidden and the other button reads Close.
        EXPECT_FALSE(t.cmdSelect.Visible);
        EXPECT_EQ(t.cmdCancel.Caption, "Close");
        EXPECT_EQ(t.Label1.Caption, "Thu 12/24/2026");
        std::vector<std::string> lines;
        for (int i = 0; i < t.List1.ListCount(); ++i) lines.push_back(t.List1.List(i));
        EXPECT_EQ(lines, (std::vector<std::string>{"000000 Unassigned              1.00",
                                                   "000007 ABLE MECHANIC           1.75",
                                                   "000012 BAKER BEN               0.00"}));
        User::Click(t.cmdNext);
        EXPECT_EQ(t.Label1.Caption, "Fri 12/25/2026");
        // Friday has no labor, so the line for unassigned hours is gone and the two present
        // employees remain.
        EXPECT_EQ(t.List1.ListCount(), 2);
        User::Click(t.Check1);
        EXPECT_EQ(t.List1.ListCount(), 0) << "scheduled employees only";
        User::Click(t.cmdPrev);
        // With the box ticked, Thursday keeps the unassigned hours and employee 7, while employee
        // 12, with no hours, is left out.
        EXPECT_EQ(t.List1.ListCount(), 2);
        User::Click(t.cmdCancel);
    });
    User::Click(w.cmdTechHours);

    // The labor dialog's button picks the technician for the line's day.
    ASSERT_TRUE(workorders::PickTechnician);
    // The labor dialog works on this shared record, so it is filled before the dialog opens. Its
    // date is the day for which the technicians are shown.
    WorkOrders::CurrLaborRec = WorkOrders::WoLaborLine{};
    WorkOrders::CurrLaborRec.WorkDate = "12/24/2026";
    WorkOrders::CurrLaborRec.Text[0] = "Brakes";
    // An existing line is being edited, not a new one added.
    workorders::LaborAddMode = false;
    ui_.ExpectModal<workorders::frmLabor>("frmLabor", [this](workorders::frmLabor& l) {
        EXPECT_TRUE(l.cmdTechHours.Visible);
        // Queued inside the labor dialog's script, because the hours dialog opens on top of it.
        ui_.ExpectModal<frmTechHours>("frmTechHours", [this](frmTechHours& t) {
            EXPECT_TRUE(t.Check1.Value() == ui::vbChecked) << "the box as it was left";
            ASSERT_EQ(t.List1.ListCount(), 2);
            // Nothing is selected at first, so Select only gives a message and the dialog stays
            // open. A double click on a line then makes the choice.
            ui_.ExpectMsgBox("Must select an employee in the list.", ui::vbOK);
            User::Click(t.cmdSelect);
            t.List1.SetListIndex(1);
            User::DblClick(t.List1);
        });
        User::Click(l.cmdTechHours);
        // The employee's number stands in the text from the 32nd character on; Mid counts from 1.
        EXPECT_EQ(basic::Mid(l.EmpList.Text(), 32, 6), "000007");
        // Leaving with Cancel after the pick brings up a question, which is answered with Yes so
        // that the dialog can close.
        ui_.ExpectMsgBox(ui::vbYes);
        User::Click(l.CancelButton);
    });
    workorders::frmLabor labor;
    labor.Show(ui::vbModal);
    labor.Unload();
}

} // namespace
} // namespace scheduler::test
