// The main window's print commands driven by a scripted operator: the printed estimate, the
// day list and the worksheet with its vehicle summary, read back from the printed pages, and
// the status changes that follow a print.
#include "scheduler/frmMain.h"

#include <gtest/gtest.h>

#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/Connection.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/User.h"
#include "testing/FileBytes.h"
#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/EnvTestSupport.h"
#include "common/Fatal.h"
#include "common/LookupLists.h"
#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "inventory/frmInvList.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedSettings.h"
#include "scheduler/SchedStartUp.h"
#include "scheduler/SchedMainFixture.h"
#include "stores/Customers.h"
#include "stores/InvUpdates.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "stores/WoTestOrder.h"
#include "workorders/history/frmWOHist.h"

namespace scheduler::test {
namespace {

using namespace common;
using ui::User;

// The serial is cut to a whole day before DateToFile turns it into the day number that the test
// orders take for their opened, closed and paid dates.
int32_t DayNumber(int y, int m, int d) {
    int32_t serial = static_cast<int32_t>(basic::DateSerial(y, m, d));
    return DateToFile(serial);
}

// The printed page on the character cell, with the cell of a layout position.
struct Grid {
    // One string per printed row, one character per cell.
    std::vector<std::string> rows;
    // The text at the cell of (top, left) twips from the printable corner.
    std::string At(double top, double left, size_t n) const {
        // A cell is 240 twips high and 120 wide, and fractions are cut off. The customer's name at
        // 360 + 2160 from the top and 720 + 288 from the left is 2520 / 240 = row 10 and 1008 /
        // 120 = column 8.
        const size_t row = static_cast<size_t>(top / 240), col = static_cast<size_t>(left / 120);
        // A position off the page or past a row's end gives an empty text, so a check there fails
        // with a readable message instead of an exception from substr.
        if (row >= rows.size() || col >= rows[row].size()) return "";
        return rows[row].substr(col, n);
    }
    // Looks inside single rows: a text that the layout wraps onto two rows is not found.
    bool Has(const std::string& text) const {
        for (const std::string& r : rows)
            if (r.find(text) != std::string::npos) return true;
        return false;
    }
};

// Pages count from 0 here, though the printed numbers start at 1. A page that does not exist
// throws.
Grid GridOf(const print::Document& doc, size_t page) { return Grid{print::CharacterGrid(doc.Pages.at(page))}; }

// Common ground of the print tests. A test writes its customers, estimates and options, opens the
// window, selects an estimate and clicks a print button; the result is read from printers_ and
// from the database. Options, EstimateRec and the customer record are globals, so SetUp puts the
// first two back to a known state.
class SchedPrintTest : public SchedMainTest {
protected:
    void SetUp() override {
        SchedMainTest::SetUp();
        // The handle from GetSysRec must go back through PutSysRec; the fields are changed between
        // the two calls. These values are the ones the page header is checked for.
        const int fp = GetSysRec(true);
        SysRec.extra_company_name = "Brakes and Tires";
        SysRec.company_address = "12 Main St";
        SysRec.company_city = "Springfield";
        SysRec.company_state = "IL";
        SysRec.company_zip = "62701";
        SysRec.company_phone1 = "555-0100";
        SysRec.company_phone2 = "";
        SysRec.state_reg_number = "REG 4711";
        PutSysRec(fp);
        WorkOrders::ResetWorkOrderState();
        // Each name is padded to eight characters.
        WorkOrders::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                                      "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                                      "Other 2 ", "Other 3 ", "Other 4 "};
        // These globals outlive a test, so each one starts from the defaults and with no estimate
        // selected.
        PrintOptions = PrintOptionsRec{};
        EstimateRec = EstimateRecord{};
        // No status question unless a test asks for one.
        StatusOptions = StatusOptionsRec{};
        StatusOptions.ScheduledToArrived = StatusOptions.ScheduledToInProgress = StatusOptions.ArrivedToInProgress = "N";
    }
    void TearDown() override {
        // Files that a test still holds open are closed before the base class clears up.
        files::CloseAll();
        common::CheckListTable.clear();
        EstimateRec = EstimateRecord{};
        SchedMainTest::TearDown();
    }
    // Reads the stored status on a connection of its own, so the tests see what was saved and not
    // what EstimateRec holds in memory.
    int Status(int n) {
        data::Connection db;
        db.Open(shop_ + "XVSched.mdb");
        return static_cast<int>(db.Execute("SELECT Status FROM Estimates WHERE EstimateNumber = ?", {n})["Status"].Long());
    }
    int32_t AddCustomer(const std::string& last, const std::string& first, const std::string& home,
                        const std::string& work, const std::string& ext, const std::string& other,
                        const std::string& spouse = "") {
        Customers::InitCustRec();
        // A reference into the global current customer: the write is done on that record, and the
        // number returned at the end is read from it afterwards.
        Customers::CustRec& c = Customers::CurrCust.Record;
        c.Lastname = last;
        c.Firstname = first;
        c.Spouse = spouse;
        // The spouse gets the customer's last name, and none when there is no spouse.
        c.SpouseLastname = spouse.empty() ? "" : last;
        c.Address = "4 Elm Rd";
        c.City = "Springfield";
        c.State = "IL";
        c.Zip = "62704";
        c.HomePhone = home;
        c.WorkPhone = work;
        c.WorkExt = ext;
        c.OtherPhone = other;
        EXPECT_TRUE(Customers::WriteCustomer());
        return c.CustomerNumber;
    }
    void AddEstimate(int n, int32_t day, int status, int32_t customer, const std::string& vin = "VXN1",
                     const std::string& engine = "2.4L", const std::string& comments = "") {
        // The vehicle is written into the estimate's own row with link -1, so no vehicle record is
        // needed. Year, make, model, licence, mileage and transmission are the same for every
        // estimate; the VIN and the engine are what the tests vary.
        Exec("INSERT INTO Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Mechanic, TotalPrice, "
             "Comments, Status, CreateDate, VehYear, VehMake, VehModel, VehVIN, VehLic, VehDate, VehMileage, VehEng, "
             "VehTrans) VALUES (?, ?, ?, -1, 0, 0, ?, ?, ?, '2011', 'Corvane', 'Tallis', ?, 'LIC1', '06/01/2026', "
             "'91000', ?, 'AUTO')",
             {n, data::Value::Date(day), customer, comments, status, data::Value::Date(Today - 20), vin, engine});
    }
    void AddLabor(int est, int n, int hours, const std::string& desc, int mechanic = 12) {
        // Hours are in hundredths and money in cents: 150 is 1.50 hours, and at 4500 an hour the
        // price is 150 * 45 = 6750, or 67.50. A tab in `desc` parts the description's lines.
        Exec("INSERT INTO Labors VALUES (?, ?, ?, ?, 4500, ?, ?)", {est, n, desc, hours, hours * 45, mechanic});
    }
    // The status options as the test set them are the ones the start-up reads.
    frmMain& Open() {
        // Saved before the window opens, so that its start-up does not replace the test's values.
        // After this call a test may set StatusOptions directly, as the print commands read it
        // from memory.
        SaveStatusOptions();
        return SchedMainTest::Open();
    }
    // The estimate made current as a click on its day-list line does.
    void Select(frmMain& w, int number) {
        // Opening the day view again also brings in what a test has just changed by SQL, which is
        // why the loops below select anew after each UPDATE.
        User::Click(w.cmdDayView);
        // The item data and the six digits at the line's start must both match: estimate 11 is the
        // line that begins "000011". An indented line that belongs to an entry is thus not taken
        // for its first line.
        for (int i = 0; i < w.List2.ListCount(); ++i)
            if (w.List2.ItemData(i) == number && w.List2.List(i).rfind(basic::Format(number, "000000"), 0) == 0) {
                User::Pick(w.List2, i);
                return;
            }
        // Records a failure without stopping the test, so later checks may fail as a result of
        // this one.
        ADD_FAILURE() << "estimate " << number << " is not in the day list";
    }
    void SetPrintOptions(const std::function<void(PrintOptionsRec&)>& change) {
        // Starts from the defaults each time, so changes from an earlier call are dropped. Saving
        // is needed because each print click loads the options again.
        PrintOptions = PrintOptionsRec{};
        change(PrintOptions);
        SavePrintOptions();
    }
};

// ---- The estimate ----------------------------------------------------------------------------

TEST_F(SchedPrintTest, TheEstimatePrintsItsHeaderRowsTotalsAndDisclaimer) {
    const int32_t ada = AddCustomer("Fenwick", "Ada", "555-1000", "555-2000", "12", "555-3000", "Bo");
    AddEstimate(11, Today, 0, ada);
    // One labor line with two description lines, which take up two printed rows.
    AddLabor(11, 1, 150, "BRAKES\tFRONT PADS");
    // Two pieces at 8.99 make 17.98, the parts total checked in the footer.
    Exec("INSERT INTO Parts VALUES (11, 'OF-1', 'Oil filter', 2, 899, 1798, 500, 1000)");
    // Starts with two blank lines and has another between the two sentences, to tell the trimming
    // at the top from the blank line that must stay.
    testsupport::WriteFileBytes(shop_ + "disclaim.txt", "\r\n  \r\nNot responsible for loss.\r\n\r\nThank you.\r\n");
    frmMain& w = Open();
    Select(w, 11);
    User::Click(w.cmdPrintEstimate);
    // Must stop the test when it fails, as the next line takes the first preview.
    ASSERT_EQ(printers_.Previewed.size(), 1u);
    const print::Document& doc = printers_.Previewed[0];
    EXPECT_EQ(doc.Title, "Estimate 11");
    ASSERT_EQ(doc.Pages.size(), 1u);
    const Grid g = GridOf(doc, 0);
    // Positions: the margins (360 top, 720 left) plus the layout's own.
    auto at = [&](double top, double left, const std::string& text) {
        EXPECT_EQ(g.At(360 + top, 720 + left, text.size()), text) << text;
    };
    at(2160, 288, "Ada Fenwick");
    at(2448, 288, "Bo Fenwick");
    at(2736, 288, "4 Elm Rd");
    at(3024, 288, "Springfield, IL 62704");
    // Home phone, work phone, extension after an "x" and other phone share one line.
    at(3312, 288, "555-1000 555-2000 x12 555-3000");
    at(2160, 3888, "Type");
    at(2160, 4752, "2011 Corvane Tallis");
    at(2448, 4752, "2.4L AUTO");
    at(2736, 4752, "VXN1");
    at(3312, 4752, "91000");
    at(2160, 9072, "11");
    // The fixture's clock stands at 12/24/2026, which is also the day the estimate is scheduled
    // for.
    at(2448, 9072, "12/24/2026");
    at(3024, 9072, "12/24/2026");
    at(3312, 9072, "10:30 AM");
    EXPECT_TRUE(g.Has("Brakes and Tires"));
    EXPECT_TRUE(g.Has("REG 4711"));
    EXPECT_TRUE(g.Has("Springfield, IL 62701"));
    // Body rows below the page header, in the detail font's columns.
    const double body = 3750;
    at(body, 144, "____Labor____");
    at(body + 285, 144, "000012 BRAKES");
    // Seven blanks stand where the first row has the mechanic's six digits and a blank, so the two
    // description lines are aligned.
    at(body + 2 * 285, 144, "       FRONT PADS");
    // The hours are looked for anywhere in the row, so this holds if their column moves.
    EXPECT_NE(g.rows[static_cast<size_t>((360 + body + 285) / 240)].find("1.50"), std::string::npos);
    at(body + 4 * 285, 144, "____Parts____");
    at(body + 5 * 285, 144, "OF-1 Oil filter");
    // Labor 67.50 at 6% and parts 17.98 at 7%: 4.05 + 1.2586 = 5.31.
    at(body + 7 * 285, 144, "Tax");
    // The footer follows nine body rows. A change in the number of rows moves it, and with it each
    // position below.
    const double footer = body + 9 * 285;
    at(footer + 288, 1008, "67.50");
    at(footer + 288, 2736, "17.98");
    at(footer + 288, 7776, "5.31");
    // 67.50 + 17.98 + 5.31 = 90.79; there is no sublet or waste in this estimate.
    at(footer + 288, 9360, "90.79");
    // The disclaimer from disclaim.txt: its empty first lines gone, the later empty line kept.
    at(footer + 1008, 144, "Not responsible for loss.");
    // Two lines below the first sentence, as the blank line between them takes up one.
    at(footer + 1008 + 2 * print::LineHeightTwips(print::Font{"Arial", 8.25}), 144, "Thank you.");
    EXPECT_NE(print::PageText(doc.Pages[0]).find("Page 1 of 1"), std::string::npos);
}

TEST_F(SchedPrintTest, ThreePagesRepeatTheHeaderAndEndWithTheTotals) {
    // No work phone but an extension, for the phone line checked below.
    const int32_t ada = AddCustomer("Fenwick", "Ada", "555-1000", "", "12", "");
    AddEstimate(11, Today, 0, ada, "VXN1", "");
    // Sixty labor lines are enough to run over two pages and end on the third.
    for (int i = 1; i <= 60; ++i) AddLabor(11, i, 100, "LINE " + std::to_string(i));
    // Both disclaimer files exist here: the estimate's own one must be printed and the work
    // order's left out.
    testsupport::WriteFileBytes(shop_ + "disc_est.txt", "Estimates are good for 30 days.\r\n");
    testsupport::WriteFileBytes(shop_ + "disclaim.txt", "Work order disclaimer\r\n");
    frmMain& w = Open();
    Select(w, 11);
    User::Click(w.cmdPrintEstimate);
    ASSERT_EQ(printers_.Previewed.size(), 1u);
    const print::Document& doc = printers_.Previewed[0];
    ASSERT_EQ(doc.Pages.size(), 3u);
    for (size_t p = 0; p < 3; ++p) {
        const Grid g = GridOf(doc, p);
        const std::string text = print::PageText(doc.Pages[p]);
        EXPECT_NE(text.find("Page " + std::to_string(p + 1) + " of 3"), std::string::npos) << p;
        EXPECT_EQ(g.At(360 + 2160, 720 + 288, 11), "Ada Fenwick") << p;
        // Home phone, no work phone, an extension: two blanks, then the extension.
        EXPECT_EQ(g.At(360 + 3312, 720 + 288, 13), "555-1000  x12") << p;
        // No engine: the transmission alone.
        EXPECT_EQ(g.At(360 + 2448, 720 + 4752, 4), "AUTO") << p;
        // Compared with p == 2, this checks both ways: the text is on the last page and missing
        // from the first two.
        EXPECT_EQ(text.find("Estimates are good for 30 days.") != std::string::npos, p == 2) << p;
        // Holds as long as no labor description or header text contains the word "Total".
        EXPECT_EQ(text.find("Total") != std::string::npos, p == 2) << p;
    }
    EXPECT_FALSE(GridOf(doc, 2).Has("Work order disclaimer"));
}

TEST_F(SchedPrintTest, TheDisclosureLayoutMakesRoomForItsText) {
    const int32_t ada = AddCustomer("Fenwick", "Ada", "555-1000", "", "", "");
    AddEstimate(11, Today, 0, ada);
    SetPrintOptions([](PrintOptionsRec& o) { o.PrintDisclosure = true; });
    frmMain& w = Open();
    Select(w, 11);
    User::Click(w.cmdPrintEstimate);
    ASSERT_EQ(printers_.Previewed.size(), 1u);
    const std::string text = print::PageText(printers_.Previewed[0].Pages[0]);
    EXPECT_NE(text.find("Please read carefully"), std::string::npos);
    EXPECT_NE(text.find("____ I request a written estimate."), std::string::npos);
    // The window keeps its last report after the preview is closed, so the layout can be examined
    // directly.
    ASSERT_TRUE(w.EstimateReport);
    const print::Section& h = w.EstimateReport->PageHeader;
    const print::ReportControl& d = const_cast<print::Section&>(h).Control("lblDisclosure");
    // The built-in text ends with two line ends; these count as lines in the height worked out
    // below.
    EXPECT_EQ(d.Caption.substr(d.Caption.size() - 4), "\r\n\r\n");
    EXPECT_EQ(const_cast<print::Section&>(h).Control("lblCompanyName").Width, 4176);
    // The data box starts below the disclosure's last line.
    const double needed = print::WrapText(d.Caption, d.Width, *d.Font).size() * print::LineHeightTwips(*d.Font);
    EXPECT_GE(const_cast<print::Section&>(h).Control("Line1").Top, needed);
    // A disclosure.txt of the shop replaces the built-in text.
    testsupport::WriteFileBytes(shop_ + "disclosure.txt", "Our own terms.\r\n");
    // This click replaces the report, so `h` and `d` above refer to the old one and must not be
    // used any more. The check below fetches the control again.
    User::Click(w.cmdPrintEstimate);
    EXPECT_EQ(const_cast<print::Section&>(w.EstimateReport->PageHeader).Control("lblDisclosure").Caption,
              "Our own terms.");
}

// Prints the same estimate once for each option value and compares the stored status and the
// detail view's caption with what the table expects.
TEST_F(SchedPrintTest, StatusAfterPrintingByTheOption) {
    const int32_t ada = AddCustomer("Fenwick", "Ada", "555-1000", "", "", "");
    AddEstimate(11, Today, 0, ada);
    frmMain& w = Open();
    // `option` is the stored letter, and `status` is what the database must hold afterwards: 0 is
    // Scheduled and 1 is Arrived. The small letters are in the table because they must not work
    // like the capitals.
    struct Case {
        const char* option;
        int answer;   // to the question; 0: none is asked
        int status;
    } cases[] = {{"Y", 0, 1}, {"A", ui::vbYes, 1}, {"A", ui::vbNo, 0}, {"N", 0, 0}, {"E", 0, 0}, {"y", 0, 0}, {"a", 0, 0}};
    for (const Case& c : cases) {
        // An earlier case may have left the estimate Arrived, which would bring up the question
        // whether to print anyway.
        Exec("UPDATE Estimates SET Status = 0");
        StatusOptions.ScheduledToArrived = c.option;
        Select(w, 11);
        if (c.answer) ui_.ExpectMsgBox("Shall I change the status from\rScheduled to Arrived?", c.answer);
        User::Click(w.cmdPrintEstimate);
        EXPECT_EQ(Status(11), c.status) << c.option << c.answer;
        // The caption must follow the stored status, which shows that the window was updated after
        // the save and left alone without one.
        EXPECT_EQ(w.frameDetailView.Caption.find(c.status == 1 ? "Arrived" : "Scheduled") != std::string::npos, true)
            << c.option;
    }
    // A print that fails says so and changes nothing.
    Exec("UPDATE Estimates SET Status = 0");
    // With "Y" a status step after the failed print would show up as a 1 in the last check.
    StatusOptions.ScheduledToArrived = "Y";
    Select(w, 11);
    // The error is raised while the preview is showing, so it leaves Show and lands in the print
    // command's handler.
    printers_.ExpectPreview([](const print::Document&, print::PreviewWindow&, print::Backend&) {
        basic::Raise(basic::ErrDeviceIO);
    });
    ui_.ExpectMsgBox(ui::vbOK);
    User::Click(w.cmdPrintEstimate);
    EXPECT_NE(ui_.Messages().back().Prompt.find("could not be printed"), std::string::npos);
    EXPECT_EQ(Status(11), 0);
}

TEST_F(SchedPrintTest, NoEstimateOrNotScheduled) {
    const int32_t ada = AddCustomer("Fenwick", "Ada", "555-1000", "", "", "");
    AddEstimate(11, Today - 2, 0, ada);   // scheduled for a day gone by: a No-show
    frmMain& w = Open();
    // SetUp has emptied EstimateRec, so its number is 0 and the click gets no further than this
    // message.
    ui_.ExpectMsgBox("Must first select an estimate to print.", ui::vbOK);
    User::Click(w.cmdPrintEstimate);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages().back().Title, "Print Estimate");
    // The day list holds one day at a time; the calendar must stand on the estimate's day before
    // Select can find it.
    User::ClickDate(w.MonthView1, Today - 2);
    Select(w, 11);
    // Set to change at once, so that the untouched status at the end comes from the estimate not
    // being Scheduled and not from the option.
    StatusOptions.ScheduledToArrived = "Y";
    const std::string anyway = "Current status is not \"Scheduled\".\r\rDo you want to print the estimate anyway?";
    // Each expected answer is queued before the click that brings up its question.
    ui_.ExpectMsgBox(anyway, ui::vbNo);
    User::Click(w.cmdPrintEstimate);
    EXPECT_TRUE(printers_.Previewed.empty());
    ui_.ExpectMsgBox(anyway, ui::vbYes);
    User::Click(w.cmdPrintEstimate);
    EXPECT_EQ(printers_.Previewed.size(), 1u);
    EXPECT_EQ(Status(11), 0);   // printing never changes a status but Scheduled
}

TEST_F(SchedPrintTest, PrintingWithoutPreviewUsesThePrinterDialog) {
    const int32_t ada = AddCustomer("Fenwick", "Ada", "555-1000", "", "", "");
    AddEstimate(11, Today, 0, ada);
    // Without the preview the command goes to the printer, and the result is found in Printed
    // instead of Previewed.
    SetPrintOptions([](PrintOptionsRec& o) { o.PreviewEstimate = false; });
    StatusOptions.ScheduledToArrived = "Y";
    frmMain& w = Open();
    Select(w, 11);
    // False is the operator's Cancel in the printer dialog; PrintReport then reports that nothing
    // was printed.
    printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return false; });
    User::Click(w.cmdPrintEstimate);
    EXPECT_TRUE(printers_.Printed.empty());
    EXPECT_EQ(Status(11), 0);   // nothing printed, nothing changed
    // The same click with the dialog accepted: one print, and the change that "Y" asks for.
    printers_.ExpectPrinterDialog([](print::PrinterDialog&) { return true; });
    User::Click(w.cmdPrintEstimate);
    EXPECT_EQ(printers_.Printed.size(), 1u);
    EXPECT_EQ(Status(11), 1);
}

// ---- The day --------------------------------------------------------------------------------

TEST_F(SchedPrintTest, TheDayListPrintsOneRowPerLine) {
    const int32_t ada = AddCustomer("Fenwick", "Ada", "555-1000", "", "", "");
    AddEstimate(11, Today, 0, ada, "VXN1", "2.4L", "rattle");
    // 250 hundredths are the 2.50 scheduled hours in the heading below.
    AddLabor(11, 1, 250, "Brakes");
    frmMain& w = Open();
    User::Click(w.cmdDayView);
    User::Click(w.cmdPrintDay);
    ASSERT_EQ(printers_.Previewed.size(), 1u);
    const print::Document& doc = printers_.Previewed[0];
    EXPECT_EQ(doc.Title, "Day View");
    // Each list line is one row of the report, the continuing lines of an entry included.
    ASSERT_EQ(w.DayPrintRs.RecordCount(), w.List2.ListCount());
    const Grid g = GridOf(doc, 0);
    // Taken over the page's width and trimmed, so the check does not depend on how the heading is
    // aligned. This layout starts at 180 and 360 twips, not at the 360 and 720 of the estimate.
    EXPECT_EQ(basic::Trim(g.At(180, 360, 84)), "Quorlix Appointment Schedule");
    EXPECT_EQ(basic::Trim(g.At(180 + 432, 360, 84)), "Thursday, December 24, 2026");
    EXPECT_EQ(basic::Trim(g.At(180 + 720, 360, 84)), "Available: 8.00, Scheduled: 2.50");
    // Each line as far as the line fits the page's width.
    for (int i = 0; i < w.List2.ListCount(); ++i)
        EXPECT_EQ(basic::Trim(g.At(180 + 1050 + 291 * i, 360, 80)), basic::Trim(w.List2.List(i).substr(0, 80))) << i;
    // The page number, "of" and the page count are three separate texts in this layout.
    EXPECT_NE(print::PageText(doc.Pages[0]).find("1\nof\n1"), std::string::npos);
    // An empty day: the heading alone.
    User::ClickDate(w.MonthView1, Today + 1);
    // The day view must be opened again after the new date is picked, since the print takes
    // whatever List2 shows.
    User::Click(w.cmdDayView);
    User::Click(w.cmdPrintDay);
    ASSERT_EQ(printers_.Previewed.size(), 2u);
    EXPECT_EQ(w.DayPrintRs.RecordCount(), 0);
    EXPECT_TRUE(GridOf(printers_.Previewed[1], 0).Has("Quorlix Appointment Schedule"));
}

// ---- The worksheet ---------------------------------------------------------------------------

class WorksheetTest : public SchedPrintTest {
protected:
    // An open order of `vin` with its dates; one part, a labor line of two description lines,
    // a sublet of two lines and a note.
    void NewOrder(int32_t number, const std::string& vin, const std::string& status, int32_t opened,
                  int32_t closed = 0, int32_t paid = 0) {
        // A date of 0 stands for an order not closed or not paid yet. Name, mileage and texts are
        // the same for every order, so the summary's lines differ by number and date.
        WorkOrders::test::TestOrder o = WorkOrders::test::OrderOf(number, vin, status, opened, closed, paid);
        o.Lastname = "Okafor";
        o.Firstname = "Bob";
        o.Mileage = 88000;
        o.Labor = {"BRAKE JOB", "REPLACE PADS", "", "", "", "", "", ""};
        o.Sublet = "TURN ROTORS\tBOTH";
        WorkOrders::test::WriteTestOrder(o);
    }
    void Archive(int32_t number) {
        // ArchiveWO works on the current order, so this one is loaded first. A failed ASSERT here
        // leaves the helper but not the test that called it.
        ASSERT_TRUE(WorkOrders::GetNewWoRec(number, "test", false));
        ASSERT_TRUE(WorkOrders::ArchiveWO());
    }
    std::vector<std::string> Printed(const frmMain& w) {
        std::vector<std::string> lines;
        // Reading moves the recordset's position, which is why the const is taken off. The rows
        // are those of the last worksheet built, as they were before the layout put them on pages.
        data::Recordset& rs = const_cast<data::Recordset&>(w.WorksheetRs);
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) lines.push_back(rs["DataLine"].Text());
        return lines;
    }
    static std::vector<std::string> Headers(const std::vector<std::string>& lines) {
        std::vector<std::string> h;
        // Keeps the first line of each order, in the printed order, so a test can check which
        // orders were taken and how they are sorted.
        for (const std::string& l : lines)
            if (l.rfind("Workorder: ", 0) == 0) h.push_back(l);
        return h;
    }
};

TEST_F(WorksheetTest, TheWorksheetOfAnEstimateWithItsVehicleSummary) {
    const int32_t ada = AddCustomer("Fenwick", "Ada", "555-1000", "", "", "", "Bo");
    // Status 1 is Arrived, so the worksheet prints without a question beforehand.
    AddEstimate(11, Today, 1, ada, "VXN1", "2.4L", "rattle in the back");
    AddLabor(11, 1, 150, "BRAKES\tFRONT PADS");
    AddLabor(11, 2, 100, "OIL");
    Exec("INSERT INTO Parts VALUES (11, 'OF-1', 'Oil filter', 2, 899, 1798, 500, 1000)");
    // One write-in line per labor line, one blank part line, and two labor lines per order in the
    // summary.
    SetPrintOptions([](PrintOptionsRec& o) {
        o.BlankLinesPerLabor = 1;
        o.BlankPartLines = 1;
        o.VehSummaryLaborLines = 2;
    });
    // Opened in 2024 but paid on 11/05/2026: the summary's header must show the day it was paid.
    NewOrder(1234, "VXN1", "PAID", DayNumber(2024, 5, 1), DayNumber(2024, 5, 1), DayNumber(2026, 11, 5));
    StatusOptions.ArrivedToInProgress = "A";
    frmMain& w = Open();
    Select(w, 11);
    // The order belongs to Okafor and the estimate to Fenwick, so a summary that left its own
    // customer current would be noticed in the checks below.
    const int32_t customer = Customers::CurrCust.Tag.CustomerNumber;
    ui_.ExpectMsgBox("Shall I change the status from\rArrived to In Progress?", ui::vbNo);
    User::Click(w.cmdPrintWorksheet);
    const std::string tech = "Tech     Hours     Description";
    const std::string under = "______   _______   " + std::string(82, '_');
    // Each labor line is followed by its write-in heading and rule, once because
    // BlankLinesPerLabor is 1. The mechanic's number of the estimate is missing here on purpose.
    // The summary pads its labor texts to 62 characters, 9 + 53 and 12 + 50, and keeps the
    // sublet's tab within one row.
    EXPECT_EQ(Printed(w), (std::vector<std::string>{
                              "____Comments____", "rattle in the back", "",
                              "____Labor____", "       BRAKES", "       FRONT PADS", tech, under, "       OIL", tech,
                              under, "",
                              "____Parts____", "OF-1                  Oil filter               2",
                              std::string(48, '_') + "    " + std::string(49, '_'), " ",
                              "***** Vehicle Summary *****",
                              "Workorder: 001234 11/05/2026 Mileage: 88000 Customer: Okafor, Bob",
                              "P-1234                BRAKE PADS                                       2",
                              "BRAKE JOB" + std::string(53, ' '), "REPLACE PADS" + std::string(50, ' '),
                              "TURN ROTORS\tBOTH" + std::string(45, ' '),
                              "*-*-*-*-*-*-*-*-*-*-*-*-*-* Workorder Notes *-*-*-*-*-*-*-*-*-*-*-*-*-*",
                              "CUSTOMER WAITING",
                              "*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*", " "}));
    // The answer No leaves the estimate Arrived although the worksheet was shown.
    EXPECT_EQ(Status(11), 1);
    EXPECT_EQ(Customers::CurrCust.Tag.CustomerNumber, customer);   // the estimate's customer is back
    EXPECT_EQ(Customers::CurrCust.Record.Firstname, "Ada");
    ASSERT_EQ(printers_.Previewed.size(), 1u);
    const print::Document& doc = printers_.Previewed[0];
    EXPECT_EQ(doc.Title, "Technician Worksheet for Estimate 11");
    const Grid g = GridOf(doc, 0);
    auto at = [&](double top, double left, const std::string& text) {
        EXPECT_EQ(g.At(360 + top, 720 + left, text.size()), text) << text;
    };
    at(0, 0, "Fenwick Motors");
    EXPECT_TRUE(g.Has("TECHNICIAN WORKSHEET"));
    at(720, 288, "Ada Fenwick");
    at(1008, 288, "Bo Fenwick");
    at(1872, 288, "555-1000  ");
    at(720, 4752, "2011 Corvane Tallis");
    at(1296, 4752, "VXN1");
    at(720, 9072, "11");
    at(1008, 9072, "12/24/2026");
    at(1584, 9072, "06/01/2026");
    at(2016, 9072, "91000");
    // The worksheet's body starts at 2316, higher than the estimate's 3750.
    at(2316, 144, "____Comments____");
    // Row 5 after the comment heading, the comment, a blank row, the labor heading and "BRAKES".
    at(2316 + 5 * 285, 144, "       FRONT PADS");
    EXPECT_NE(print::PageText(doc.Pages[0]).find("Page 1 of 1"), std::string::npos);
}

TEST_F(WorksheetTest, TheSummaryTakesTheWindowsOrdersOpenBeforeArchived) {
    const int32_t ada = AddCustomer("Fenwick", "Ada", "555-1000", "", "", "");
    AddEstimate(11, Today, 1, ada, "VXN1");
    // With today at 12/24/2026 the window runs from 12/24/2024 up to today, both days included.
    SetPrintOptions([](PrintOptionsRec& o) { o.VehSummaryYears = 2; });
    StatusOptions.ArrivedToInProgress = "N";
    // Opened more than two years ago and still expected, because the day it was paid decides for a
    // paid order.
    NewOrder(1234, "VXN1", "PAID", DayNumber(2023, 5, 1), DayNumber(2023, 5, 1), DayNumber(2026, 11, 5));
    NewOrder(1235, "VXN1", "OPEN", DayNumber(2024, 12, 24));                        // exactly two years
    NewOrder(1236, "VXN1", "OPEN", DayNumber(2024, 12, 23));                        // a day too early
    NewOrder(1237, "VXN1", "OPEN", DayNumber(2026, 12, 25));                        // tomorrow
    NewOrder(1238, "vxn1", "OPEN", DayNumber(2026, 6, 1));                          // other letter case
    NewOrder(1239, "VXN12", "OPEN", DayNumber(2026, 6, 1));                         // longer VIN
    NewOrder(1240, "VXN1", "CLOSED", DayNumber(2026, 1, 1), DayNumber(2026, 11, 5)); // same date as 1234
    // A void order is listed as well; its state does not keep it out.
    NewOrder(1241, "VXN1", "VOID", DayNumber(2026, 12, 24), DayNumber(2026, 12, 24));
    NewOrder(1242, "VXN1", "PAID", DayNumber(2025, 1, 1), DayNumber(2025, 1, 1), DayNumber(2026, 12, 1));
    Archive(1242);   // newer than most open ones, still after them
    NewOrder(1243, "VXN1", "OPEN", DayNumber(2026, 3, 1));
    frmMain& w = Open();
    Select(w, 11);
    // Another workstation edits 1243: its question is answered Cancel and it is left out.
    int held = -1;
    // Holding the order's file open with a full lock plays the other workstation. The file's name
    // is the order number in seven digits.
    files::Open(shop_ + "W0001243.pvn", files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite, held);
    // Cancel skips this order alone; the summary goes on with the others.
    ui_.ExpectMsgBox("File locked by another user.\rClick Retry to try again, or Cancel to skip.", ui::vbCancel);
    User::Click(w.cmdPrintWorksheet);
    files::Close(held);
    // Mileage and customer are the fixed values that NewOrder writes.
    auto header = [](int n, const char* date) {
        return "Workorder: " + basic::Format(n, "000000") + " " + date + " Mileage: 88000 Customer: Okafor, Bob";
    };
    // Newest first among the open files, with the higher number ahead on an equal date (1240
    // before 1234), and the archived 1242 last in spite of its later date. Missing are 1236 and
    // 1237 for their dates, 1238 and 1239 for their VINs and 1243 for the lock.
    EXPECT_EQ(Headers(Printed(w)), (std::vector<std::string>{header(1241, "12/24/2026"), header(1240, "11/05/2026"),
                                                             header(1234, "11/05/2026"), header(1235, "12/24/2024"),
                                                             header(1242, "12/01/2026")}));
    EXPECT_EQ(Status(11), 1);
}

TEST_F(WorksheetTest, NoSummaryWithoutAVinOrWhenSwitchedOff) {
    const int32_t ada = AddCustomer("Fenwick", "Ada", "555-1000", "", "", "");
    // A VIN of blanks must count as no VIN.
    AddEstimate(11, Today, 1, ada, "   ");
    AddEstimate(12, Today, 1, ada, "VXN1");
    StatusOptions.ArrivedToInProgress = "N";
    NewOrder(1234, "VXN1", "OPEN", DayNumber(2026, 12, 1));
    frmMain& w = Open();
    Select(w, 11);
    User::Click(w.cmdPrintWorksheet);
    EXPECT_EQ(Printed(w).back(), " ");
    // Eleven rows is the worksheet of an estimate without labor, parts or comments under the
    // default options. The same number below shows that the switched-off summary adds nothing, not
    // even its title.
    EXPECT_EQ(Printed(w).size(), 11u);
    SetPrintOptions([](PrintOptionsRec& o) { o.PrintVehSummaryOnWorksheet = false; });
    Select(w, 12);
    User::Click(w.cmdPrintWorksheet);
    EXPECT_EQ(Printed(w).size(), 11u);
    // On again, with no order in the window: the title alone.
    SetPrintOptions([](PrintOptionsRec& o) { o.VehSummaryYears = -1; });
    // Estimate 12 is still selected, and the click itself loads the new options.
    User::Click(w.cmdPrintWorksheet);
    // The title without an order below it: a window of -1 years holds none, yet the option is on
    // and the VIN is there.
    EXPECT_EQ(Printed(w).back(), "***** Vehicle Summary *****");
}

TEST_F(WorksheetTest, StatusChecksAndChangesAfterTheWorksheet) {
    const int32_t ada = AddCustomer("Fenwick", "Ada", "555-1000", "", "", "");
    // Without a VIN no summary is built, so this test is about the status alone.
    AddEstimate(11, Today, 0, ada, "");
    frmMain& w = Open();
    const std::string scheduledQ = "Shall I change the status from\rScheduled to In Progress?";
    const std::string arrivedQ = "Shall I change the status from\rArrived to In Progress?";
    // `from` is the status before the print, and each option is given for both paths so that a
    // mix-up shows: {0, "N", "Y"} must stay 0, as the Arrived option has no say over a Scheduled
    // estimate. An `answer` of 0 means that no question is expected.
    struct Case {
        int from;
        const char* scheduledOption;
        const char* arrivedOption;
        int answer;
        int status;
    } cases[] = {
        {0, "Y", "N", 0, 2}, {0, "A", "N", ui::vbYes, 2}, {0, "A", "N", ui::vbNo, 0}, {0, "N", "Y", 0, 0},
        {0, "y", "N", 0, 0}, {1, "N", "Y", 0, 2},         {1, "N", "A", ui::vbYes, 2}, {1, "Y", "E", 0, 1},
        {1, "E", "a", 0, 1},
    };
    for (const Case& c : cases) {
        // Written straight into the table; the Select below brings it into the window.
        Exec("UPDATE Estimates SET Status = ?", {c.from});
        StatusOptions.ScheduledToInProgress = c.scheduledOption;
        StatusOptions.ArrivedToInProgress = c.arrivedOption;
        Select(w, 11);
        // Which question is expected depends on the starting status, not on the option.
        if (c.answer) ui_.ExpectMsgBox(c.from == 0 ? scheduledQ : arrivedQ, c.answer);
        User::Click(w.cmdPrintWorksheet);
        EXPECT_EQ(Status(11), c.status) << c.from << c.scheduledOption << c.arrivedOption;
    }
    // "E" refuses a Scheduled estimate, with nothing printed.
    Exec("UPDATE Estimates SET Status = 0");
    StatusOptions.ScheduledToInProgress = "E";
    Select(w, 11);
    // The cases above have shown previews already, so the refusal is checked by the count staying
    // the same.
    const size_t previews = printers_.Previewed.size();
    ui_.ExpectMsgBox(ui::vbOK);
    User::Click(w.cmdPrintWorksheet);
    // Checks the start of the message; its later lines are left open.
    EXPECT_EQ(ui_.Messages().back().Prompt.rfind("To print the worksheet, the current status must not be", 0), 0u);
    EXPECT_EQ(printers_.Previewed.size(), previews);
    // Another status asks first; Yes prints and leaves it; a failed print changes nothing.
    Exec("UPDATE Estimates SET Status = 3");
    // "Y" would change a Scheduled estimate at once, so the 3 that remains below shows that other
    // statuses are left out of the step.
    StatusOptions.ScheduledToInProgress = "Y";
    Select(w, 11);
    const std::string neither = "Current status is neither \"Scheduled\" nor \"Arrived\".\r\rAre you sure you want to "
                                "print the worksheet?";
    ui_.ExpectMsgBox(neither, ui::vbNo);
    User::Click(w.cmdPrintWorksheet);
    EXPECT_EQ(printers_.Previewed.size(), previews);
    ui_.ExpectMsgBox(neither, ui::vbYes);
    User::Click(w.cmdPrintWorksheet);
    EXPECT_EQ(printers_.Previewed.size(), previews + 1);
    EXPECT_EQ(Status(11), 3);
    Exec("UPDATE Estimates SET Status = 0");
    Select(w, 11);
    // Fails the preview as in the estimate's test, now with a Scheduled estimate and "Y", where a
    // status step would store a 2.
    printers_.ExpectPreview([](const print::Document&, print::PreviewWindow&, print::Backend&) {
        basic::Raise(basic::ErrDeviceIO);
    });
    ui_.ExpectMsgBox(ui::vbOK);
    User::Click(w.cmdPrintWorksheet);
    EXPECT_NE(ui_.Messages().back().Prompt.find("could not be printed"), std::string::npos);
    EXPECT_EQ(Status(11), 0);
}

TEST_F(WorksheetTest, WithoutTheCustomerTheMechanicsLayout) {
    const int32_t ada = AddCustomer("Fenwick", "Ada", "555-1000", "", "", "");
    AddEstimate(11, Today, 1, ada, "");
    StatusOptions.ArrivedToInProgress = "N";
    frmMain& w = Open();
    Select(w, 11);
    User::Click(w.cmdPrintWorksheet);
    // The default options print the customer, which uses Worksheet2Report.
    ASSERT_TRUE(w.Worksheet2Report);
    // Kept for comparing addresses: if the second print replaced this report, the pointers would
    // differ.
    const print::ReportLayout* customerLayout = w.Worksheet2Report.get();
    SetPrintOptions([](PrintOptionsRec& o) { o.PrintCustomerOnWorksheet = false; });
    User::Click(w.cmdPrintWorksheet);
    ASSERT_TRUE(w.Worksheet1Report);
    EXPECT_EQ(w.Worksheet2Report.get(), customerLayout);   // left alone
    // The second preview; the first one is the customer layout.
    const Grid g = GridOf(printers_.Previewed.at(1), 0);
    EXPECT_TRUE(g.Has("MECHANIC WORKSHEET"));
    EXPECT_FALSE(g.Has("Ada Fenwick"));
    EXPECT_EQ(g.At(360 + 432, 720 + 864, 19), "2011 Corvane Tallis");
    // The body starts higher in this layout, at 1596 instead of 2316. The estimate has no
    // comments, so the labor heading is its first row.
    EXPECT_EQ(g.At(360 + 1596, 720 + 144, 13), "____Labor____");
}

// ---- WO History ------------------------------------------------------------------------------

TEST_F(WorksheetTest, WoHistorySearchesForTheEstimatesCustomerAndVehicle) {
    const int32_t bob = AddCustomer("Okafor", "Bob", "555-1000", "", "", "");
    AddEstimate(11, Today, 1, bob, "VXN1");
    NewOrder(1234, "VXN1", "OPEN", DayNumber(2026, 12, 1));
    frmMain& w = Open();
    Select(w, 11);
    // The handler runs while the history window is open, so the search fields are read as the main
    // window filled them in.
    ui_.ExpectModal("frmWOHist", [](ui::Form& f) {
        auto& h = static_cast<workorders::frmWOHist&>(f);
        // Last and first name are joined by a comma without a blank.
        EXPECT_EQ(h.srchName.Text(), "Okafor,Bob");
        EXPECT_EQ(h.srchVIN.Text(), "VXN1");
        // Hiding the form ends its modal state and lets the click return.
        h.Hide();
    });
    User::Click(w.cmdWOHistory);
    // The pointer must be back to normal once the history window has closed.
    EXPECT_EQ(w.MousePointer, ui::vbDefault);
}

} // namespace
} // namespace scheduler::test
