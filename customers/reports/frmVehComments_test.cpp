// customers/reports/frmVehComments_test.cpp -- which vehicles the comments report takes, the
// lines of a block, and the printed pages.
#include "customers/reports/frmVehComments.h"

#include "customers/reports/ReportsTestFixture.h"
#include "platform/basic/Strings.h"
#include "platform/print/Document.h"

namespace customers::test {
namespace {

using ui::User;

// Runs the vehicle comments window against a small store of customers and vehicles and compares
// its list lines and printed pages with expected text. SetUp writes the store before each test; a
// test then fills the criteria boxes, starts the update and reads List1, and the two printing
// tests go on to inspect the document that printer_ captured. ListSmithToZed extends the store for
// those printing tests, and Owners reduces a run to its vehicle lines. The expected owners and
// line counts depend on the records, dates and write order in SetUp, so a record added there can
// change several tests at once.
class VehCommentsTest : public ReportWindowTest {
protected:
    // Smith's Camry and Zed's 13 cars (four lines each), listed by the window for `comment`.
    void ListSmithToZed(frmVehComments& w, const std::string& comment) {
        AddNumbered(103, "ZED", "ZOE");
        // Both comments are filled so that a car takes four lines: vehicle, two comments,
        // separator. Thirteen cars give 52 lines, and the one SMITH vehicle with text in its first
        // two comments brings the list to 56.
        for (int k = 0; k < 13; ++k) AddDatedVehicle("2001", "KIA", "RIO", "Z" + std::to_string(k), Day(2020, 1, 1), "A", "B");
        Vehicles::VehCount = -1;
        w.Load();
        w.txtComment.SetText(comment);
        // The bounds are compared with keys of the form LAST,FIRST. ADAMS sorts below SMITH and
        // drops out, while ZED stays because E sorts before the second Z of the upper bound.
        w.txtLastName1.SetText("SMITH");
        w.txtLastName2.SetText("ZZ");
        w.cmdUpdate_Click();
    }

    void SetUp() override {
        ReportWindowTest::SetUp();
        SetCompany();
        AddNumbered(100, "SMITH", "JOHN");
        // This vehicle is dated on the very day the date cases use as a bound and the next one a
        // day earlier. The pair shows that both bounds are inclusive: starting at 01/01/2003 drops
        // only the earlier one, stopping there keeps both.
        AddDatedVehicle("2012", "TOYOTA", "CAMRY", "VIN1", Day(2003, 1, 1), "NEEDS TIRES", "check brakes next visit");
        // Without a year the description starts with a blank, which is why Owners trims that part
        // on the right only.
        AddDatedVehicle("", "FORD", "F150", "VIN2", Day(2002, 12, 31));
        AddNumbered(101, "SMITHERS", "ANNA");
        // The text is in the third comment alone, so a search for "brake" must not find this
        // vehicle.
        AddDatedVehicle("2005", "HONDA", "CIVIC", "VIN3", Day(2004, 6, 1), "", "", "BRAKE LINE IN COMMENT 3");
        AddNumbered(102, "ADAMS", "PAT");
        AddDatedVehicle("2018", "FORD", "TAURUS", "VIN4", Day(2010, 1, 1), "OIL LEAK");
        Vehicles::CurrVeh.Deleted = Vehicles::VehDeleted;   // deleted vehicles are reported too
        ASSERT_TRUE(Vehicles::WriteVehicle());
        // A vehicle whose owner has no customer tag.
        AddDatedVehicle("1999", "GHOST", "CAR", "VIN5", Day(2010, 1, 1), "ORPHAN");
        // The owner number is overwritten after the vehicle was added, because no customer here
        // has number 999. None of the expected lists holds this vehicle, not even those for "*".
        Vehicles::CurrVeh.CustomerNumber = 999;
        ASSERT_TRUE(Vehicles::WriteVehicle());
        Vehicles::VehCount = -1;
    }
    // The vehicle lines' owners of the last run.
    std::vector<std::string> Owners(const frmVehComments& w) {
        std::vector<std::string> out;
        for (int i = 0; i < w.List1.ListCount(); ++i) {
            const std::string l = w.List1.List(i);
            // Comment lines and separators begin with a blank, so the first character tells a
            // vehicle line apart. The name fills 32 columns and the phone 15, each followed by one
            // blank, so the description starts at index 32 + 1 + 15 + 1 = 49.
            if (!l.empty() && l[0] != ' ') out.push_back(basic::Trim(l.substr(0, 32)) + "/" + basic::RTrim(l.substr(49)));
        }
        return out;
    }
};

TEST_F(VehCommentsTest, TheCriteriaChooseTheVehicles) {
    struct Case { const char* start; const char* stop; const char* from; const char* to; const char* comment;
                  std::vector<std::string> owners; };
    // "*" takes vehicles without any comment too, while an empty text takes only those with
    // something in their first two comments. An upper bound of SMITH leaves out SMITH,JOHN because
    // the longer key sorts after it; SMITHZ lets it in.
    const std::vector<Case> cases{
        {"", "", "", "", "*", {"SMITH,JOHN/2012 TOYOTA CAMRY", "SMITH,JOHN/ FORD F150", "SMITHERS,ANNA/2005 HONDA CIVIC",
                               "ADAMS,PAT/2018 FORD TAURUS"}},
        {"", "", "", "", "", {"SMITH,JOHN/2012 TOYOTA CAMRY", "ADAMS,PAT/2018 FORD TAURUS"}},
        {"", "", "", "", "brake", {"SMITH,JOHN/2012 TOYOTA CAMRY"}},
        {"01/01/2003", "", "", "", "*", {"SMITH,JOHN/2012 TOYOTA CAMRY", "SMITHERS,ANNA/2005 HONDA CIVIC",
                                         "ADAMS,PAT/2018 FORD TAURUS"}},
        {"", "1/1/2003", "", "", "*", {"SMITH,JOHN/2012 TOYOTA CAMRY", "SMITH,JOHN/ FORD F150"}},
        {"", "", "SMITH", "", "*", {"SMITH,JOHN/2012 TOYOTA CAMRY", "SMITH,JOHN/ FORD F150", "SMITHERS,ANNA/2005 HONDA CIVIC"}},
        {"", "", "", "SMITH", "*", {"ADAMS,PAT/2018 FORD TAURUS"}},
        {"", "", "", "SMITHZ", "*", {"SMITH,JOHN/2012 TOYOTA CAMRY", "SMITH,JOHN/ FORD F150", "SMITHERS,ANNA/2005 HONDA CIVIC",
                                     "ADAMS,PAT/2018 FORD TAURUS"}},
        {"", "", "SMITH,K", "SMITHZ", "*", {"SMITHERS,ANNA/2005 HONDA CIVIC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "|" + c.stop + "|" + c.from + "|" + c.to + "|" + c.comment);
        // A new window for each case keeps criteria and button states from carrying over to the
        // next one.
        frmVehComments w;
        w.Load();
        w.StartDate.SetText(c.start);
        w.StopDate.SetText(c.stop);
        w.txtLastName1.SetText(c.from);
        w.txtLastName2.SetText(c.to);
        w.txtComment.SetText(c.comment);
        w.cmdUpdate_Click();
        // The vectors are compared in order as well: owners come in the order they were written,
        // with ADAMS last, not by name.
        EXPECT_EQ(Owners(w), c.owners);
        EXPECT_TRUE(w.cmdPrint.Enabled);
        EXPECT_FALSE(w.cmdUpdate.Enabled);
    }
}

TEST_F(VehCommentsTest, ABlockIsTheVehicleItsCommentsAndASeparator) {
    frmVehComments w;
    // The script runs while Show is blocking. The window object outlives its modal display, so the
    // list can still be examined after Show returns.
    ui_.ExpectModal<frmVehComments>("frmVehComments", [this](frmVehComments& f) {
        User::Type(f.txtComment, "tires");
        EXPECT_EQ(f.txtComment.Text(), "TIRES");
        // There is no month 13, so the update must stop at the message and leave the list empty.
        User::Retype(f.StartDate, "13/13/2003");
        ui_.ExpectMsgBox("Start date is not valid!", ui::vbOK);
        User::Key(f, ui::vbKeyF10);
        EXPECT_EQ(ui_.Messages().back().Title, "frmVehComments");
        EXPECT_EQ(f.List1.ListCount(), 0);
        User::Retype(f.StartDate, "*");
        EXPECT_EQ(f.StartDate.Text(), "12/24/2026");
        // The box has to be emptied before the second update: with today as the start date, the
        // 2003 vehicle would fall outside the range.
        User::Key(f, ui::vbKeyF1);
        EXPECT_EQ(f.StartDate.Text(), "");
        User::Key(f, ui::vbKeyF10);
        User::Key(f, ui::vbKeyEscape);
    });
    w.Show(ui::vbModal);
    EXPECT_EQ(w.Label3.Caption, Pad("Customer Name", 32) + " " + Pad("Phone", 15) + " " + Pad("Year/Make/Model", 48));
    ASSERT_EQ(w.List1.ListCount(), 4);
    EXPECT_EQ(w.List1.List(0), Pad("SMITH,JOHN", 32) + " " + Pad("217-555-0200", 15) + " " + Pad("2012 TOYOTA CAMRY", 48));
    // 33 blanks put a comment under the phone column, past the 32 of the name and its one blank.
    EXPECT_EQ(w.List1.List(1), std::string(33, ' ') + "NEEDS TIRES");
    EXPECT_EQ(w.List1.List(2), std::string(33, ' ') + "check brakes next visit");
    EXPECT_EQ(w.List1.List(3), std::string(32, ' '));
}

// A printer that marks the whole sheet: its 66 lines hold the heading and 56 listed lines.
void WholeSheetPrinter(print::HeadlessBackend& printer) {
    print::PrinterInfo whole{"Printer"};
    whole.MarginLeft = whole.MarginTop = whole.MarginRight = whole.MarginBottom = 0;
    printer.Installed = {whole};
    print::SetBackend(&printer);
}

TEST_F(VehCommentsTest, FiftySixLinesEndWithAPageHoldingOnlyTheHeading) {
    WholeSheetPrinter(printer_);
    frmVehComments w;
    ListSmithToZed(w, "");
    ASSERT_EQ(w.List1.ListCount(), 56);   // Smith's Camry and Zed's 13 cars, four lines each
    // The box is changed after the listing and no update follows. The heading must show the new
    // "A", while the printed lines remain those of the earlier run.
    w.txtComment.SetText("A");
    w.cmdPrint_Click();
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Document& doc = printer_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 2u);
    const std::vector<std::string> grid = print::CharacterGrid(doc.Pages[0]);
    EXPECT_EQ(grid.at(3).substr(0, 14), "MAIN ST GARAGE");
    EXPECT_NE(grid.at(3).find("Vehicle Comments Report"), std::string::npos);
    EXPECT_EQ(grid.at(4).substr(0, 10), "12/24/2026");
    EXPECT_NE(grid.at(4).find("Page 1"), std::string::npos);
    EXPECT_EQ(grid.at(6), "Matching: A for All");
    EXPECT_EQ(grid.at(7), "Customer >= SMITH and <= ZZ");
    EXPECT_EQ(grid.at(9).substr(0, 13), "Customer_Name");
    EXPECT_EQ(grid.at(11).substr(0, 10), "SMITH,JOHN");
    const std::vector<std::string> last = print::CharacterGrid(doc.Pages[1]);
    EXPECT_NE(last.at(4).find("Page 2"), std::string::npos);
    // The full first page still starts a second one, so everything below its heading must be
    // blank.
    for (size_t r = 10; r < last.size(); ++r) EXPECT_EQ(basic::Trim(last[r]), "") << r;
}

// On a printer that leaves fewer lines than a whole sheet (a quarter inch it cannot mark at
// top and foot) a page ends at the printable foot, and the lines past it go on the next page
// under its heading: nothing is printed off the paper and no line is lost.
TEST_F(VehCommentsTest, APrinterWithMarginsEndsThePageAtItsFootAndLosesNoLine) {
    frmVehComments w;
    // "*" also brings in the two vehicles of this name range that have no text in their first two
    // comments, so the list is longer than the 56 lines of the test above.
    ListSmithToZed(w, "*");
    ASSERT_GE(w.List1.ListCount(), 56);   // fills a page of a whole sheet, not more
    ASSERT_LT(w.List1.ListCount(), 112);
    w.cmdPrint_Click();
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Document& doc = printer_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 2u);
    int cars = 0;
    for (const print::Page& page : doc.Pages) {
        for (const print::Text* t : print::TextsOf(page)) {
            // Half a unit is allowed for rounding in the text positions.
            EXPECT_LE(t->Y + t->Height, page.PrintableTop + page.PrintableHeight + 0.5) << t->Value;
            if (t->Value.find("2001 KIA RIO") != std::string::npos) ++cars;
        }
    }
    // Counted over both pages, 13 shows that no car was lost at the page break and none was
    // printed twice.
    EXPECT_EQ(cars, 13);
    EXPECT_NE(print::PageText(doc.Pages[1]).find("Page 2"), std::string::npos);
    EXPECT_NE(print::PageText(doc.Pages[1]).find("ZED,ZOE"), std::string::npos);
}

} // namespace
} // namespace customers::test
