// The scheduler's main window driven by a scripted operator on a small shop: start and
// shutdown, the layout, the week, day and detail views, the pop-ups, the comments and every
// menu item reaching its window or the notice.
#include "scheduler/frmMain.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/basic/Dates.h"
#include "platform/basic/Strings.h"
#include "platform/data/Connection.h"
#include "platform/os/Clock.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/User.h"
#include "common/Database.h"
#include "common/EnvTestSupport.h"
#include "common/Fatal.h"
#include "common/MainWindowLink.h"
#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "inventory/frmInvList.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedMainFixture.h"
#include "scheduler/SchedSettings.h"
#include "scheduler/SchedViews.h"
#include "common/WindowUtilities.h"
#include "scheduler/SchedStartUp.h"
#include "scheduler/SchedViews.h"
#include "stores/Customers.h"
#include "stores/InvRecords.h"
#include "stores/InvUpdates.h"
#include "stores/Inventory.h"
#include "testing/SecondProcess.h"

namespace scheduler::test {
namespace {

using namespace common;

TEST_F(SchedMainTest, AFirstStartOpensTheWeekOfToday) {
    frmMain& w = Open();
    EXPECT_EQ(w.Caption, "XVSched: Fenwick Motors (" + shop_ + ")");
    EXPECT_EQ(w.Left(), 1000);
    EXPECT_EQ(w.Height(), 10000);
    EXPECT_GE(w.Width(), 11700); // the stored 10000 is below the smallest width
    EXPECT_EQ(w.cbShowLabor.Value(), ui::vbChecked);
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(w.mnuShowStat[k].Checked) << k;
    EXPECT_TRUE(w.frameWeekView.Visible);
    EXPECT_FALSE(w.frameDayView.Visible);
    EXPECT_TRUE(w.cmdWeekView.Font.Bold);
    EXPECT_EQ(w.frameWeek[0].Caption, "Sun 12/20");
    EXPECT_EQ(w.frameWeek[4].Caption, "Thu 12/24");
    EXPECT_EQ(w.DayViewIndex, 4);
    EXPECT_EQ(w.ViewDate, Today);
    EXPECT_EQ(w.frameDay.Caption, "Thursday, December 24, 2026");
    EXPECT_EQ(w.lblDate.Caption, "Thu 12/24");
    EXPECT_EQ(w.lblAvail.Caption, "8.00");
    EXPECT_EQ(w.lblStatus.Caption, "Under");
    EXPECT_EQ(w.frameWeek[0].BackColor, DayClosedColor);
    EXPECT_EQ(RescheduleDate, Today);
    EXPECT_EQ(w.MonthView1.Value(), Today);
}

TEST_F(SchedMainTest, TheWeekAndTheDayListTheirEstimates) {
    const int32_t ada = AddCustomer("Fenwick", "Ada");
    const int32_t bob = AddCustomer("Okafor", "Bob");
    AddEstimate(11, Today, 0, ada, "  rattle in the back  ", 3);
    AddLabor(11, 1, 250, 22500, "Brakes\tTurn rotors");
    AddLabor(11, 2, 550, 49500, "");
    AddEstimate(12, Today, 6, bob, "", 1); // cancelled: listed, not counted
    AddLabor(12, 1, 100, 9000, "Oil");
    AddEstimate(13, Tuesday, 0, 999);      // a past Scheduled estimate of a customer not on file
    AddLabor(13, 1, 400, 36000, "Tune-up");
    frmMain& w = Open();

    EXPECT_EQ(Lines(w.List1[4]), (std::vector<std::string>{"000011 ", "  Fenwick,Ada" + std::string(21, ' '),
                                                           "000012 Cancelled", "  Okafor,Bob" + std::string(22, ' ')}));
    EXPECT_EQ(w.List1[4].ItemData(3), 12);
    EXPECT_EQ(w.SchedHours[4], 800);
    EXPECT_EQ(w.SchedHours[2], 400);
    EXPECT_EQ(w.List1[2].List(1), "  CUSTOMER,UNKNOWN" + std::string(16, ' '));
    EXPECT_EQ(w.lblSched.Caption, "8.00");
    EXPECT_EQ(w.lblDiff.Caption, "0.00");
    EXPECT_EQ(w.lblStatus.Caption, "Good");
    EXPECT_EQ(w.frameWeek[2].BackColor, DayUnderColor);
}

// The week's hours are summed for all its estimates at once: an estimate without labor lines
// and a line without hours count nothing, and a day of more estimates than one statement asks
// for counts every one.
TEST_F(SchedMainTest, TheWeeksHoursCountEveryEstimatesLinesAndNoneWithout) {
    const int32_t ada = AddCustomer("Fenwick", "Ada");
    AddEstimate(21, Today, 0, ada);   // no labor lines
    AddEstimate(22, Today, 0, ada);
    AddLabor(22, 1, 300, 27000, "Brakes");
    Exec("INSERT INTO Labors (EstimateNumber, LaborNumber, Description, LaborTotal) VALUES (22, 2, 'Look', 500)");
    {
        data::Connection db;
        db.Open(shop_ + "XVSched.mdb");
        db.BeginTrans();
        for (int n = 1000; n < 1520; ++n) {
            db.Execute("INSERT INTO Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Mechanic, "
                       "TotalPrice, Comments, Status, CreateDate, VehYear, VehMake, VehModel, VehVIN, VehLic, VehDate, "
                       "VehMileage, VehEng, VehTrans) VALUES (?, ?, ?, -1, 0, 0, '', 0, ?, '2011', 'Corvane', 'Tallis', "
                       "'VIN1', 'LIC1', ' ', '91000', '2.4L', 'AUTO')",
                       {n, data::Value::Date(Today - 3), ada, data::Value::Date(Day(2026, 12, 1))});
            db.Execute("INSERT INTO Labors VALUES (?, 1, 'Oil', ?, 9000, 900, 7)", {n, n % 2 == 0 ? 10 : 20});
        }
        db.CommitTrans();
    }
    frmMain& w = Open();
    EXPECT_EQ(w.SchedHours[4], 300);
    EXPECT_EQ(w.SchedHours[1], 260 * 10 + 260 * 20);
    EXPECT_EQ(w.List1[1].ListCount(), 2 * 520);
}

TEST_F(SchedMainTest, LayoutAtTheSmallestSizeAndALargerOne) {
    frmMain& w = Open();
    ui::User::Resize(w, 11700, 8100);
    // The smallest window is 780 by 540 pixels, wider where the detail view's parts list needs
    // it to show a whole line beside the labor frame's buttons.
    const int W = w.Width();
    EXPECT_GE(W, 11700);
    EXPECT_EQ(w.Height(), 8100);
    const int B = static_cast<int>(std::nearbyint((W - 360) / 3.0));
    EXPECT_EQ(w.cmdDayView.Left, 120);
    EXPECT_EQ(w.cmdWeekView.Left, 120 + B);
    EXPECT_EQ(w.cmdDetailView.Left, 120 + 2 * B);
    EXPECT_EQ(w.cmdDetailView.Width, B);
    EXPECT_EQ(w.frameDayView.Top, 2775);
    EXPECT_EQ(w.frameDayView.Width, 3 * B);
    EXPECT_EQ(w.frameDayView.Height, 4485);
    // Against the inner right edge, where the outer width less 90 would reach past it.
    EXPECT_EQ(w.Frame1.Left + w.Frame1.Width, w.ScaleWidth());
    EXPECT_EQ(w.Frame1.Width, 2700);
    EXPECT_EQ(w.Frame1.Height, 2490);
    EXPECT_NEAR(w.frameCommands.Left, W / 2.0 - w.frameCommands.Width / 2.0, 0.5);
    const int DW = static_cast<int>(std::nearbyint((3 * B - 240) / 6.0));
    int left = 120;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(w.frameWeek[i].Width, i == 0 || i == 6 ? static_cast<int>(std::nearbyint(DW / 2.0)) : DW) << i;
        EXPECT_EQ(w.frameWeek[i].Left, left) << i;
        EXPECT_EQ(w.frameWeek[i].Height, 3885) << i;
        EXPECT_EQ(w.List1[i].Height, 3645) << i;
        left += w.frameWeek[i].Width;
    }
    const int D = w.frameDetailView.Width;
    EXPECT_EQ(w.frameVehicle.Width, static_cast<int>(std::nearbyint((D - 480 - w.frameTotals.Width) / 3.0)));
    EXPECT_EQ(w.frameCustomer.Width, 2 * w.frameVehicle.Width);
    EXPECT_EQ(w.frameVehicle.Left, 120 + w.frameCustomer.Width + 120);
    EXPECT_EQ(w.frameTotals.Left, D - 1695);
    // The parts frame takes the room its line needs: the list shows a whole line, its price
    // and amount at the end, without scrolling; the labor frame keeps the rest.
    EXPECT_GE(w.listParts.Width, common::ListWidthForLine(w.listParts, w, PartListLineChars) + ui::CellPadding);
    EXPECT_EQ(w.frameLabor.Left, 120 + w.frameParts.Width + 120);
    EXPECT_EQ(w.frameLabor.Left + w.frameLabor.Width, w.frameDetailView.Width - 120);
    EXPECT_GE(w.cmdLaborFollowup.Left, 120);
    EXPECT_EQ(w.frameParts.Height, 1245);
    EXPECT_EQ(w.listParts.Height, 625);
    EXPECT_EQ(w.cbShowLabor.Left, D - w.cbShowLabor.Width - 30);
    EXPECT_EQ(w.cmdPrintDay.Left, w.cbShowLabor.Left - 960);
    EXPECT_EQ(w.Label1[5].Left, w.cmdPrintDay.Left - 3840);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.optDaySortBy[i].Left, w.Label1[5].Left + 720 * (i + 1));
    for (ui::Frame* f : {&w.frameWeekView, &w.frameDetailView}) {
        EXPECT_EQ(f->Top, w.frameDayView.Top);
        EXPECT_EQ(f->Height, w.frameDayView.Height);
    }

    ui::User::Resize(w, 15000, 10500);
    EXPECT_EQ(w.cmdDayView.Width, 4880);
    EXPECT_EQ(w.cmdDetailView.Left, 120 + 2 * 4880);
    EXPECT_EQ(w.frameDayView.Height, 10500 - 2775 - 840);
    EXPECT_EQ(w.Frame1.Left + w.Frame1.Width, w.ScaleWidth());
    EXPECT_EQ(w.frameWeek[6].Left + w.frameWeek[6].Width, 120 + 6 * 2400);
    // Wide enough, the parts list shows a whole line, its price and amount at the end.
    EXPECT_GE(w.listParts.Width, common::ListWidthForLine(w.listParts, w, PartListLineChars) + ui::CellPadding);

    // Below the smallest size it snaps back, whatever the Font menu says (the window keeps
    // its own font).
    for (int ff = 1; ff <= 5; ++ff) {
        common::FontFactor = ff;
        ui::User::Resize(w, 9000, 6000 + ff);
        EXPECT_EQ(w.Width(), W) << ff;
        EXPECT_EQ(w.Height(), 8100) << ff;
        EXPECT_GE(w.listParts.Width, common::ListWidthForLine(w.listParts, w, PartListLineChars) + ui::CellPadding) << ff;
    }
    common::FontFactor = 1;
}


// XVSched.mdb's check runs beside the start's reads. A file only that check finds damaged is
// still refused at start, with the message of a refused opening, whether its damage lies in
// a table nothing of the start reads, in one the week view reads (its read fails first), in
// a file of an old layout that the upgrade would change, or in one that holds a conversion
// a crash cut short, which the start would settle; the file keeps every byte, nothing is
// settled and this run's update file goes. So too when the program started the check
// ahead, before its windows were set up.
TEST_F(SchedMainTest, AFileOnlySQLitesCheckFindsDamagedIsRefusedAtStartWithNothingWritten) {
    struct Case {
        const char* name;
        const char* damagedTable;
        std::vector<std::string> before;  // statements run on the sound file first
    };
    const Case cases[] = {
        {"a table the start does not read", "Notes", {}},
        {"a table the week view reads", "SpecialDays", {}},
        {"an old layout", "Notes", {"ALTER TABLE Parts DROP COLUMN PartList", "ALTER TABLE Parts DROP COLUMN PartCost"}},
        {"a conversion under way", "Notes", {"INSERT INTO Conversions VALUES (11, 549)"}},
    };
    AddEstimate(11, Today, 0, 5);
    Exec("INSERT INTO SpecialDays VALUES (?, 0, 'Christmas')", {data::Value::Date(Today + 1)});
    for (int n = 0; n < 40; ++n)
        Exec("INSERT INTO Notes (EstimateNumber, NoteNumber, Desc1) VALUES (11, ?, ?)",
             {n, std::string(200, static_cast<char>('a' + n % 26))});
    const std::string sound = ReadBytes("XVSched.mdb");
    for (const bool ahead : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (ahead ? ", checked ahead" : ""));
        ResetSchedDatabase();
        WriteBytes("XVSched.mdb", sound);
        for (const std::string& sql : c.before) Exec(sql);
        int64_t root = 0;
        {
            data::Connection db;
            db.Open(Path("XVSched.mdb"));
            root = db.Execute("SELECT rootpage FROM sqlite_master WHERE name = ?", {std::string(c.damagedTable)})
                       .Fields(0)
                       .Long();
        }
        std::string bytes = ReadBytes("XVSched.mdb");
        const size_t page = static_cast<size_t>(static_cast<uint8_t>(bytes[16]) << 8 | static_cast<uint8_t>(bytes[17]));
        ASSERT_GT(root, 1);
        for (size_t i = 0; i < 64; ++i) bytes[static_cast<size_t>(root - 1) * page + i] = '\x7f';
        WriteBytes("XVSched.mdb", bytes);
        if (ahead) CheckSchedDatabaseAhead("");

        ui_.ExpectMsgBox([](const ui::Message& m) {
            EXPECT_EQ(m.Prompt.rfind("The scheduler database XVSched.mdb could not be opened or brought up to date:\r"
                                     "Error 3049: XVSched.mdb is damaged: SQLite's check finds \"",
                                     0),
                      0u)
                << m.Prompt;
            return ui::vbOK;
        });
        frmMain w;
        w.Load();
        EXPECT_TRUE(w.StartFailed);
        w.Unload();
        EXPECT_EQ(ui_.Leftover(), "");
        EXPECT_EQ(ReadBytes("XVSched.mdb"), bytes);
        EXPECT_FALSE(Exists("XVSched.mdb-journal"));
        for (const auto& e : std::filesystem::directory_iterator(shop_)) {
            EXPECT_NE(e.path().extension(), ".$$$") << e.path();
            EXPECT_EQ(e.path().filename().string().rfind("W0000549", 0), std::string::npos) << e.path();
        }
    }
}

class SchedMainShopTest : public SchedMainTest {
protected:
    void SetUp() override {
        SchedMainTest::SetUp();
        ada_ = AddCustomer("Fenwick", "Ada");
        bob_ = AddCustomer("Okafor", "Bob", "EXEMPT-1");
        AddEstimate(11, Today, 0, ada_, "  rattle in the back  ", 3);
        AddLabor(11, 1, 250, 22500, "Brakes\tTurn rotors");
        AddLabor(11, 2, 550, 49500, "");
        Exec("INSERT INTO Parts VALUES (11, 'OF-1', 'Oil filter', 2, 899, 1, 500, 1000)");
        AddEstimate(12, Today, 1, bob_, "", 1);
        AddLabor(12, 1, 100, 9000, "Oil");
    }
    std::string Comments(int n) {
        data::Connection db;
        db.Open(shop_ + "XVSched.mdb");
        data::Recordset rs = db.Execute("SELECT Comments, Status FROM Estimates WHERE EstimateNumber = ?", {n});
        return rs["Comments"].Text() + "|" + rs["Status"].Text();
    }
    int32_t ada_ = 0, bob_ = 0;
};

TEST_F(SchedMainShopTest, TheDayListCarriesEachEstimatesLines) {
    frmMain& w = Open();
    ui::User::Click(w.cmdDayView);
    const std::vector<std::string> lines = Lines(w.List2);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0].substr(0, 40), "000011 Fenwick,Ada                      ");
    EXPECT_EQ(lines[0].substr(114), "   8.00");
    EXPECT_EQ(lines[1], " ----> rattle in the back");
    EXPECT_EQ(lines[2], "       Created on 12/01/2026, Scheduled for 12/24/2026, Status = Scheduled");
    EXPECT_EQ(lines[3], "       000007 2.50 90.00 225.00 Brakes");
    EXPECT_EQ(lines[4], "       000007 5.50 90.00 495.00 <No description>");
    EXPECT_EQ(lines[5], " ");
    EXPECT_EQ(lines[6].substr(0, 17), "000012 Okafor,Bob");
    EXPECT_EQ(lines[7], "       Created on 12/01/2026, Scheduled for 12/24/2026, Status = Arrived");
    EXPECT_EQ(w.List2.ItemData(2), 0);
    EXPECT_EQ(w.List2.ItemData(4), 11);

    // Without labor the lines and the separator go.
    ui::User::Click(w.cbShowLabor);
    EXPECT_EQ(w.List2.ListCount(), 5);
    EXPECT_TRUE(w.frameDayView.Visible);
}

// Another station renames Ada and gives her a work phone while her estimate is the one shown
// here: the next rebuild reads her record as it stands (its phones), and after the customers
// are refreshed both lists show her new name, not that of the customer shown before.
TEST_F(SchedMainShopTest, ACustomerRenamedElsewhereShowsRenamedOnceRefreshed) {
    frmMain& w = Open();
    ui::User::Click(w.cmdDayView);
    ui::User::Pick(w.List2, 0);
    ASSERT_EQ(Customers::CurrCust.Tag.CustomerNumber, ada_);
    EXPECT_EQ(Lines(w.List2)[0].substr(40, 41), basic::LSet(" H:555-0100", 41));

    {
        using namespace Customers;
        const CustTagRec cached = CustTagCache[static_cast<size_t>(CustTagIndex(ada_))];
        std::fstream tags(shop_ + CustTagFileName, std::ios::binary | std::ios::in | std::ios::out);
        std::fstream data(shop_ + CustDataFileName, std::ios::binary | std::ios::in | std::ios::out);
        std::string bytes(CustRecSize, '\0');
        data.seekg(cached.DataOffset);
        ASSERT_TRUE(data.read(bytes.data(), static_cast<std::streamsize>(bytes.size())));
        CustRec rec = DecodeCustRec(bytes);
        rec.Lastname = "Fenwick-Hale";
        rec.WorkPhone = "555-0199";
        CustTagRec tag = cached;
        tag.NameKey = NameKeyOf(rec);
        data.seekp(cached.DataOffset);
        data << EncodeCustRec(rec);
        tags.seekp((cached.RecordNumber - 1) * static_cast<std::streamoff>(CustTagRecSize));
        tags << EncodeCustTag(tag);
    }
    ui::User::Click(w.cmdDayView);
    EXPECT_EQ(Lines(w.List2)[0].substr(40, 41), basic::LSet("W:555-0199 H:555-0100", 41));

    ui_.ExpectMsgBox("Customer information refreshed.", ui::vbOK);
    ui::User::ChooseMenu(w.mnuRefreshCustomer);
    ui::User::Click(w.cmdDayView);
    EXPECT_EQ(Lines(w.List2)[0].substr(0, 40), "000011 Fenwick-Hale,Ada                 ");
    EXPECT_EQ(w.List1[4].List(1), "  Fenwick-Hale,Ada" + std::string(16, ' '));
    EXPECT_EQ(w.List1[4].List(3), "  Okafor,Bob" + std::string(22, ' '));
}

// The start builds the views once, with the status filter as stored: Bob's Arrived estimate
// is left out of both lists and of the day's hours, and the week's comment is shown. An estimate of a customer not on file
// shows as unknown; once another station has added that customer, the next rebuild reads
// the tags again and finds it.
TEST_F(SchedMainShopTest, TheStartShowsTheStoredFilterAndALaterCustomerIsFoundAtTheNextRebuild) {
    settings::SaveSetting("XVSched", "Settings", "ShowStatus", "1011111111");
    constexpr int32_t later = 777;
    AddEstimate(13, Today, 0, later);
    Exec("INSERT INTO SpecialDays VALUES (?, 0, 'Christmas')", {data::Value::Date(Today + 1)});
    frmMain& w = Open();
    EXPECT_EQ(Lines(w.List1[4]), (std::vector<std::string>{"000011 ", "  Fenwick,Ada" + std::string(21, ' '), "000013 ",
                                                           "  CUSTOMER,UNKNOWN" + std::string(16, ' ')}));
    EXPECT_EQ(w.SchedHours[4], 800);
    EXPECT_EQ(w.lblWeekComment.Caption, "Fri 12/25: Christmas");
    EXPECT_TRUE(w.frameWeekView.Visible);

    {
        using namespace Customers;
        CustRec rec;
        rec.CustomerNumber = later;
        rec.Lastname = "Quill";
        rec.Firstname = "Nora";
        rec.HomePhone = "555-0177";
        std::fstream data(shop_ + CustDataFileName, std::ios::binary | std::ios::in | std::ios::out | std::ios::ate);
        CustTagRec tag;
        tag.CustomerNumber = later;
        tag.NameKey = NameKeyOf(rec);
        tag.DataOffset = static_cast<int32_t>(data.tellp());
        data << EncodeCustRec(rec);
        std::ofstream(shop_ + CustTagFileName, std::ios::binary | std::ios::app) << EncodeCustTag(tag);
    }
    ui::User::Click(w.cmdDayView);
    EXPECT_EQ(w.List1[4].List(3), "  Quill,Nora" + std::string(22, ' '));
    const std::vector<std::string> day = Lines(w.List2);
    ASSERT_EQ(day.size(), 9u);
    EXPECT_EQ(day[0].substr(0, 18), "000011 Fenwick,Ada");
    EXPECT_EQ(day[6].substr(0, 40), "000013 Quill,Nora                       ");
    EXPECT_EQ(day[6].substr(40, 11), " H:555-0177");
}

TEST_F(SchedMainShopTest, ALineOfAnEstimateShowsItInTheDetailView) {
    frmMain& w = Open();
    ui::User::Click(w.cmdDayView);
    ui::User::Pick(w.List2, 3);
    EXPECT_EQ(w.List2.ListIndex(), 0); // climbed to the estimate's first line
    EXPECT_EQ(w.frameDetailView.Caption, "Est. # 000011  12/24/2026  Scheduled");
    EXPECT_EQ(w.lblCustName.Caption, "Ada Fenwick");
    EXPECT_EQ(w.lblCustCSZ.Caption, "Springfield, IL ");
    EXPECT_EQ(w.lblVehYMM.Caption, "2011 Corvane Tallis");
    EXPECT_EQ(w.lblEngTrans.Caption, "2.4L AUTO");
    EXPECT_FALSE(w.cmdSendEmail.Visible);
    EXPECT_EQ(w.txtComments.Text(), "  rattle in the back  ");
    EXPECT_EQ(Lines(w.listLabor), (std::vector<std::string>{"000007 2.50 90.00 225.00", "       Brakes",
                                                            "       Turn rotors", "000007 5.50 90.00 495.00"}));
    EXPECT_EQ(w.listLabor.ItemData(3), 2);
    EXPECT_EQ(w.LastLaborNumber, 2);
    ASSERT_EQ(w.listParts.ListCount(), 1);
    EXPECT_EQ(w.listParts.List(0).substr(43), "    2    8.99   17.98");
    EXPECT_EQ(w.listParts.ItemData(0), 500);
    // Labor 720.00 at 6% and parts 17.98 at 7%: tax 43.20 + 1.2586.
    EXPECT_EQ(w.txtTotalHours.Text(), "8.00");
    EXPECT_EQ(w.txtTotalLabor.Text(), "720.00");
    EXPECT_EQ(w.txtTotalParts.Text(), "17.98");
    EXPECT_EQ(w.txtTotalTax.Text(), "44.46");
    EXPECT_EQ(w.txtTotalCost.Text(), "782.44");

    // The tax-exempt customer's estimate, from its week line; a double-click opens the view.
    ui::User::Click(w.cmdWeekView);
    ui::User::Pick(w.List1[4], 3);
    ui::User::DblClick(w.List1[4]);
    EXPECT_TRUE(w.frameDetailView.Visible);
    EXPECT_EQ(w.frameDetailView.Caption, "Est. # 000012  12/24/2026  Arrived");
    EXPECT_EQ(w.lblCustName.Caption, "Bob Okafor");
    EXPECT_EQ(w.txtTotalTax.Text(), "0.00");
    EXPECT_EQ(w.txtTotalCost.Text(), "90.00");
}

TEST_F(SchedMainShopTest, CommentsAreStoredTrimmedAndOnlyWhenChanged) {
    frmMain& w = Open();
    ui::User::Click(w.cmdDayView);
    ui::User::Pick(w.List2, 0);
    ui::User::Click(w.cmdDetailView);
    ui::User::Focus(w.txtComments);
    ui::User::Focus(w.cmdWeekView);
    EXPECT_EQ(Comments(11), "  rattle in the back  |0"); // left unchanged: nothing written
    ui::User::Retype(w.txtComments, "  wipers too ");
    ui::User::Focus(w.cmdWeekView);
    EXPECT_EQ(Comments(11), "wipers too|0");
    EXPECT_EQ(w.ShownComments, "wipers too");
}

TEST_F(SchedMainShopTest, TheStatusPopUpChangesTheStatusAndTheDaysHours) {
    frmMain& w = Open();
    EXPECT_EQ(w.SchedHours[4], 900);
    ui::User::Pick(w.List1[4], 1);
    ui_.ExpectPopup("mnuPopupStatus(6)"); // Cancelled: its hours go
    ui::User::MouseUp(w.List1[4], ui::vbRightButton);
    EXPECT_EQ(Comments(11), "  rattle in the back  |6");
    EXPECT_EQ(w.SchedHours[4], 100);
    EXPECT_EQ(w.List1[4].List(0), "000011 Cancelled");

    // Between two counted statuses only the lines change.
    ui::User::Pick(w.List1[4], 2);
    ui_.ExpectPopup("mnuPopupStatus(2)");
    ui::User::MouseUp(w.List1[4], ui::vbRightButton);
    EXPECT_EQ(Comments(12), "|2");
    EXPECT_EQ(w.List1[4].List(2), "000012 In Progress");
    EXPECT_EQ(w.SchedHours[4], 100);

    // Nothing picked changes nothing; an empty list offers the status filter.
    ui::User::Pick(w.List1[4], 2);
    ui_.ExpectPopup("");
    ui::User::MouseUp(w.List1[4], ui::vbRightButton);
    EXPECT_EQ(Comments(12), "|2");
    ui_.ExpectPopup("mnuShowStat(6)");
    ui::User::MouseUp(w.List1[3], ui::vbRightButton);
    EXPECT_FALSE(w.mnuShowStat[6].Checked);
    ui::User::Click(w.frameWeek[4]);
    EXPECT_EQ(w.List1[4].ListCount(), 2); // the cancelled estimate is no longer listed
}

TEST_F(SchedMainShopTest, TheCalendarShowsTheWeekOrTheDay) {
    frmMain& w = Open();
    ui::User::DblClickDate(w.MonthView1, Tuesday);
    EXPECT_TRUE(w.frameDayView.Visible);
    EXPECT_EQ(w.frameDay.Caption, "Tuesday, December 22, 2026");
    EXPECT_EQ(w.List2.ListCount(), 0);
    ui::User::ClickDate(w.MonthView1, Today + 7);
    EXPECT_TRUE(w.frameWeekView.Visible);
    EXPECT_EQ(w.frameWeek[0].Caption, "Sun 12/27");
    ui::User::DblClick(w.frameWeek[4]);
    EXPECT_TRUE(w.frameDayView.Visible);
    EXPECT_EQ(w.ViewDate, Today + 7);
    EXPECT_EQ(RescheduleDate, Today + 7);
    // Sorted by customer the tax-exempt customer (made second) still comes after Ada.
    ui::User::ClickDate(w.MonthView1, Today);
    ui::User::Click(w.cmdDayView);
    ui::User::Click(w.optDaySortBy[3]);
    EXPECT_EQ(w.List1[4].List(0).substr(0, 6), "000012"); // mechanic 1 before mechanic 3
}

TEST_F(SchedMainShopTest, CommandsOfLaterIssuesGiveTheNotice) {
    frmMain& w = Open();
    for (const ui::Control* c : w.NotAvailable()) {
        ui_.ExpectMsgBox(NotAvailableText, ui::vbOK);
        if (c->kind() == ui::Kind::Menu)
            ui::User::ChooseMenu(*const_cast<ui::Menu*>(static_cast<const ui::Menu*>(c)));
        else
            const_cast<ui::Control*>(c)->Click();
    }
    EXPECT_EQ(ui_.Messages().size(), w.NotAvailable().size());
    // The print options open without a password; Cancel keeps the file as it was.
    ui_.ExpectModal("frmPrintOptions", [](ui::Form& f) { f.Hide(); });
    ui::User::ChooseMenu(w.mnuPrintOptions);
    ui_.ExpectModal("frmStatusOptions", [](ui::Form& f) { f.Hide(); });
    ui::User::ChooseMenu(w.mnuStatusOptions);
    ui_.ExpectMsgBox("Customer information refreshed.", ui::vbOK);
    ui::User::ChooseMenu(w.mnuRefreshCustomer);
}

TEST_F(SchedMainShopTest, TheReadmeListsTheSchedulersCommandsNotThereYet) {
    frmMain& w = Open();
    std::ifstream in(std::string(QUORLIX_SOURCE_DIR) + "/README.md");
    std::vector<std::string> listed;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Scheduler commands not there yet";
        else if (inSection && line.rfind("- ", 0) == 0) listed.push_back(line.substr(2));
    }
    EXPECT_EQ(listed, w.NotAvailableCommands());
}

TEST_F(SchedMainShopTest, ClosingSavesTheSettingsAndLeavesNoUpdateFile) {
    frmMain& w = Open();
    const std::string updateFile = Inventory::InvUpdFileName;
    ASSERT_TRUE(std::filesystem::exists(shop_ + updateFile));
    ui::User::Click(w.cmdDayView);
    ui_.ExpectPopup("mnuShowStat(9)");
    ui::User::MouseUp(w.frameDayView, ui::vbRightButton);
    ui::User::Click(w.cbShowLabor);
    ui::User::CloseBox(w);
    EXPECT_FALSE(std::filesystem::exists(shop_ + updateFile));
    EXPECT_EQ(settings::GetSetting("XVSched", "Settings", "ShowStatus", ""), "1111111110");
    EXPECT_EQ(settings::GetSetting("XVSched", "Settings", "LaborOnDayView", ""), "0");
    EXPECT_EQ(LogFileNum, -1);
}

TEST_F(SchedMainShopTest, ANewDayEndsTheProgramAtTheNextButton) {
    frmMain& w = Open();
    const std::string updateFile = Inventory::InvUpdFileName;
    os::SetTestClock(basic::DateSerial(2026, 12, 25) + basic::TimeSerial(0, 1, 0));
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_EQ(m.Title, "Restart required.");
        EXPECT_NE(m.Prompt.find("Started date: 12/24/2026\r\nCurrent date: 12/25/2026"), std::string::npos);
        return ui::vbOK;
    });
    EXPECT_THROW(ui::User::Click(w.cmdWeekView), ProgramEnded);
    EXPECT_FALSE(std::filesystem::exists(shop_ + updateFile));
    EXPECT_EQ(settings::GetSetting("XVSched", "Settings", "ShowStatus", "<none>"), "<none>");
    main_->StartFailed = true; // the program ended there: its window goes without the shutdown
}

// The main program runs beside the scheduler in a process of its own; the scheduler
// changes a price and leaves at once, in the same second, by either way out.
TEST_F(SchedMainShopTest, EveryWayOutSendsThePendingInventoryChangeToTheOtherCopy) {
    Inventory::InvTagRec tag;
    tag.StockNumber = "OF-1";
    tag.Description = "Oil filter";
    tag.InStock = 4;
    tag.Pricing3 = 899;
    Inventory::InvMastRec mast;
    mast.StockNumber = tag.StockNumber;
    mast.Description = tag.Description;
    mast.QtyInStock = tag.InStock;
    mast.Pricing[3] = tag.Pricing3;
    struct Case {
        const char* name;
        std::function<void(frmMain&)> leave;
    } cases[] = {
        {"File Exit", [](frmMain& w) { EXPECT_THROW(w.mnuFileExit.Click(), ProgramEnded); }},
        {"daily restart",
         [this](frmMain& w) {
             os::SetTestClock(basic::DateSerial(2026, 12, 25) + basic::TimeSerial(0, 0, 1));
             ui_.ExpectMsgBox(ui::vbOK);
             EXPECT_THROW(ui::User::Click(w.cmdWeekView), ProgramEnded);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        os::SetTestClock(basic::DateSerial(2026, 12, 24) + basic::TimeSerial(10, 0, 0));
        std::ofstream(shop_ + Inventory::InvTagFileName, std::ios::binary) << Inventory::EncodeInvTag(tag);
        std::ofstream(shop_ + Inventory::InvMastFileName, std::ios::binary) << Inventory::EncodeInvMast(mast);
        frmMain& w = Open();
        inventory::InvListForm().FinishLoadNow();
        const std::string ownFile = Inventory::InvUpdFileName;

        testsupport::Channel ready, left;
        const pid_t other = testsupport::Spawn([&] {
            if (!Inventory::ChooseInvUpdFileName()) return false;
            ready.Signal();
            left.Await();
            Inventory::ApplyInvUpdates();
            return Inventory::InvTagCache[0].Pricing3 == 777 &&
                   Inventory::InvUpdFileState() == Inventory::InvUpdState::Empty;
        });
        ready.Await();
        int32_t master = -1;
        ASSERT_TRUE(Inventory::ReadInventory(master, 0));
        Inventory::CurrTag.Pricing3 = 777;
        Inventory::CurrMast.Pricing[3] = 777;
        ASSERT_TRUE(Inventory::WriteInventory(master, 0, false, true));
        c.leave(w);
        EXPECT_FALSE(std::filesystem::exists(shop_ + ownFile));
        left.Signal();
        EXPECT_EQ(testsupport::Join(other), 0) << "the other copy did not receive the change";

        main_->StartFailed = true;   // the program ended there
        main_->Unload();
        main_.reset();
        inventory::UnloadInvListForm();
        Inventory::ResetInvUpdateState();
        for (const auto& f : std::filesystem::directory_iterator(shop_))
            if (f.path().extension() == ".$$$") std::filesystem::remove(f.path());
    }
}

TEST_F(SchedMainShopTest, ASecondCopyAsksWhetherToRun) {
    const int running = os::PublishWindow("XVSched: Fenwick Motors (elsewhere)");
    int raised = 0;
    os::SetActivateHandler([&raised](int id) { raised = id; });
    const std::string question = "The Quorlix Apppointment Scheduler is already running.\r\rClick Yes to switch to the "
                                 "running application.\r\rClick No to allow another copy to run.\r\rClick Cancel to "
                                 "exit this copy.";
    settings::SaveSetting("XVSched", "Settings", "ShowStatus", "1111100000");
    ui_.ExpectMsgBox(question, ui::vbCancel);
    main_ = std::make_unique<frmMain>();
    main_->Load();
    EXPECT_TRUE(main_->StartFailed);
    EXPECT_FALSE(std::filesystem::exists(shop_ + Inventory::InvUpdFileName));
    main_->Unload();
    EXPECT_EQ(settings::GetSetting("XVSched", "Settings", "ShowStatus", ""), "1111100000"); // kept
    EXPECT_EQ(raised, 0);

    // Yes: the running copy comes forward and this one leaves.
    ui_.ExpectMsgBox(question, ui::vbYes);
    main_ = std::make_unique<frmMain>();
    main_->Load();
    EXPECT_TRUE(main_->StartFailed);
    EXPECT_EQ(raised, running);
    main_->Unload();
    os::SetActivateHandler({});

    ui_.ExpectMsgBox(question, ui::vbNo);
    main_ = std::make_unique<frmMain>();
    main_->Load();
    EXPECT_FALSE(main_->StartFailed);
    EXPECT_EQ(main_->Caption.rfind("XVSched: ", 0), 0u);
    EXPECT_FALSE(main_->mnuShowStat[7].Checked);
}

} // namespace
} // namespace scheduler::test
