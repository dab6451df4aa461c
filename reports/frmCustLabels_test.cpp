// reports/frmCustLabels_test.cpp -- the customer mailing-label window driven as an operator
// drives it: filters, sorts, reload, an edit, the chosen rows, and its four outputs.
#include "reports/frmCustLabels.h"

#include <gtest/gtest.h>

#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/QuorlixIni.h"
#include "customers/CustomersTestFixture.h"
#include "customers/frmCustEdit.h"
#include "platform/basic/Dates.h"
#include "platform/files/Files.h"
#include "platform/print/Document.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FormCheck.h"
#include "reports/frmLabelPos.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"

namespace reports {
namespace {

using ui::User;

// Takes a calendar date through its whole-day serial to the day number that vehicle records hold,
// so the tests can name dates by year, month and day.
int32_t LabelDay(int y, int m, int d) {
    int32_t serial = static_cast<int32_t>(basic::DateSerial(y, m, d));
    return common::DateToFile(serial);
}

// One customer for Add. City and state are absent because Add leaves them as the fresh record has
// them, and the tests expect "Springfield, IL" for each customer.
struct Cust {
    std::string last, first, spouse = "", spouseLast = "", address = "1 OAK ST", zip = "62701";
    std::string home = "", work = "", ext = "", email = "";
    int32_t vehicleDay = -1;   // -1: no vehicle; 0: a vehicle without a date
};

// Each test starts with the same five customers on file. The expected counts, row numbers and zip
// orders below all depend on them, so a change to one customer here reaches most tests.
class CustLabelsTest : public customers::test::CustomerWindowTest {
protected:
    void SetUp() override {
        CustomerWindowTest::SetUp();
        // The handle from GetSysRec goes back through PutSysRec, so the company fields must be
        // changed between the two calls. They become the return address on the postcards and the
        // heading of the listing.
        const int fp = common::GetSysRec(true);
        common::SysRec.company_name = "MAIN ST GARAGE";
        common::SysRec.company_address = "400 MAIN ST";
        common::SysRec.company_zip = "62701";
        common::PutSysRec(fp);
        common::OpenDatabase();
        // The customer with every field filled: spouse, both phones, extension, email and a dated
        // vehicle. The listing and the export are checked against it.
        Add({.last = "SMITH", .first = "JOHN", .spouse = "MARY", .spouseLast = "SMITH", .address = "12 OAK ST",
             .home = "217-555-0101", .work = "555-0100", .ext = "12", .email = "john@example.com",
             .vehicleDay = LabelDay(2005, 3, 1)});
        // No street and no vehicle, so both "Suppress Blank Address" and a date range drop this
        // row. The mixed case shows that criteria ignore letter case.
        Add({.last = "Smithers", .first = "anna", .address = ""});
        // The apostrophe tests the quoting in the filter; the quotes and the comma in the address
        // test the quoting in the CSV file.
        Add({.last = "O'BRIEN", .first = "KATE", .address = "9 \"LAKE\" RD, APT 2", .zip = "62702",
             .vehicleDay = LabelDay(2003, 6, 1)});
        // An empty zip with a street present, and a vehicle that has no date.
        Add({.last = "JONES", .first = "ROBERT", .zip = "", .vehicleDay = 0});
        // Without a first name, a label joins the name as " ADAMS" with a leading blank, while the
        // listing and the postcards trim it.
        Add({.last = "ADAMS", .first = "", .address = "5 ELM ST", .zip = "62703", .vehicleDay = LabelDay(2010, 1, 1)});
        // The list outlives a window, so the flag is cleared to make the next window read the
        // customers just written.
        Customers::CustListLoaded = false;
    }
    void TearDown() override {
        // CustListRs is shared by the whole program; without this reset the next test would start
        // with this one's rows, filter and sort.
        Customers::CustListRs = data::Recordset();
        Customers::CustListLoaded = false;
        CustomerWindowTest::TearDown();
    }

    // Writes through the program's own current-customer and current-vehicle records, so a call
    // replaces whatever CurrCust held. The customer number is taken after WriteCustomer, since
    // nothing here sets it.
    int32_t Add(const Cust& c) {
        Customers::InitCustRec();
        Customers::CustRec& r = Customers::CurrCust.Record;
        r.Lastname = c.last;
        r.Firstname = c.first;
        r.Spouse = c.spouse;
        r.SpouseLastname = c.spouseLast;
        r.Address = c.address;
        r.Zip = c.zip;
        r.HomePhone = c.home;
        r.WorkPhone = c.work;
        r.WorkExt = c.ext;
        Customers::CurrCust.EmailAddress = c.email;
        EXPECT_TRUE(Customers::WriteCustomer());
        // Zero passes this test and gets a vehicle with an empty date; -1 skips it. The date
        // filter treats the two cases differently.
        if (c.vehicleDay >= 0) {
            Vehicles::InitVehRec();
            Vehicles::CurrVeh.CustomerNumber = r.CustomerNumber;
            Vehicles::CurrVeh.Make = "FORD";
            Vehicles::CurrVeh.VIN = "VIN" + std::to_string(r.CustomerNumber);
            Vehicles::CurrVeh.Date = c.vehicleDay;
            EXPECT_TRUE(Vehicles::SaveVehicle());
        }
        return r.CustomerNumber;
    }

    static data::Recordset& Rs() { return Customers::CustListRs; }
    static long Count() { return Rs().RecordCount(); }
    // The last names of the list's view, in its order.
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        // Column 1 is the last name. RecordCount follows the filter, so only rows in the current
        // view are read.
        for (long r = 0; r < Rs().RecordCount(); ++r) out.push_back(Rs().ValueAt(r, 1).Text());
        return out;
    }
    // The non-empty texts of a printed page, top to bottom.
    static std::vector<std::string> Texts(const print::Page& page) {
        std::vector<std::string> out;
        for (const print::Item& item : page.Items)
            if (const print::Text* t = std::get_if<print::Text>(&item); t && !t->Value.empty()) out.push_back(t->Value);
        return out;
    }
    // A page of fixed-pitch lines by line number (from 0), "" where nothing printed.
    static std::vector<std::string> Lines(const print::Page& page) {
        std::vector<std::string> out;
        for (const print::Item& item : page.Items) {
            const print::Text* t = std::get_if<print::Text>(&item);
            if (!t) continue;
            const size_t row = static_cast<size_t>((t->Y - page.PrintableTop) / t->Height + 0.5);
            // Skipped lines come into being here as empty strings, which lets the tests compare
            // blank lines too.
            if (out.size() <= row) out.resize(row + 1);
            // Pieces on the same line are joined in print order, so two cards side by side read as
            // one string.
            out[row] += t->Value;
        }
        return out;
    }

    void Open(frmCustLabels& w) {
        w.Load();
        w.Show();
    }
};

using Strings = std::vector<std::string>;

TEST_F(CustLabelsTest, TypedCriteriaNarrowTheListAndAHalfTypedOneLeavesIt) {
    frmCustLabels w;
    Open(w);
    EXPECT_EQ(w.lblCount.Caption, "5 records");
    EXPECT_EQ(Rs().Filter(), "");

    User::Type(w.txtLastname, "sm");
    EXPECT_EQ(w.txtLastname.Text(), "SM");
    EXPECT_EQ(Names(), (Strings{"SMITH", "Smithers"}));   // any letter case
    const std::string before = Rs().Filter();
    // Type adds to the text already in the box, giving "SM%", while Retype replaces it.
    User::Type(w.txtLastname, "%");
    EXPECT_EQ(Rs().Filter(), before);                     // "SM%" is half typed
    EXPECT_EQ(Count(), 2);

    // An apostrophe would end the quoted text of a filter early unless it is escaped, so this name
    // shows that the criterion survives it.
    User::Retype(w.txtLastname, "O'B");
    EXPECT_EQ(Names(), (Strings{"O'BRIEN"}));
    EXPECT_EQ(w.lblCount.Caption, "1 records");
    w.txtLastname.SetText("");
    EXPECT_EQ(Count(), 5);

    // Dates: customers without a vehicle drop out; one whose vehicle has no date is today's.
    User::Type(w.txtStartDate, "01/01/2004");
    // ADAMS (2010) and SMITH (2005) are after the start and JONES counts as today; O'BRIEN (2003)
    // is too early and Smithers has no vehicle.
    EXPECT_EQ(Names(), (Strings{"ADAMS", "JONES", "SMITH"}));   // sorted by Lastname at the first load
    User::Type(w.txtEndDate, "*");
    // The star is replaced by a complete date, and all three customers still fall within the range
    // it closes.
    EXPECT_EQ(w.txtEndDate.Text(), "12/24/2026");
    EXPECT_EQ(Count(), 3);
    w.txtStartDate.SetText("");                           // no date: no new filter
    EXPECT_EQ(Count(), 3);
    // The city criterion builds the filter anew, now without the emptied start date. O'BRIEN
    // (2003) comes back; Smithers stays out because the end date still asks for a vehicle.
    User::Type(w.txtCity, "spr");
    EXPECT_EQ(Names(), (Strings{"ADAMS", "JONES", "O'BRIEN", "SMITH"}));

    // Text that is no date never reaches the filter.
    User::Retype(w.txtEndDate, "13/45/20");
    EXPECT_EQ(Count(), 4);
    // An expected message is queued before the action that raises it, because the box is answered
    // while that action is still running.
    ui_.ExpectMsgBox("End date is not valid!", ui::vbOK);
    EXPECT_FALSE(User::Focus(w.txtCity));   // the box is not left with it
    w.txtCity.SetText("SPRI");
    // The rebuilt filter leaves out the unusable end date altogether, so even Smithers, who has no
    // vehicle, is back.
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(Rs().Filter().find("13/45"), std::string::npos);

    w.txtEndDate.SetText("");
    User::Click(w.Check2);   // Suppress Blank Address
    // JONES has a street but no zip and is dropped as well, so a blank address here means a
    // missing street or a missing zip.
    EXPECT_EQ(Names(), (Strings{"ADAMS", "O'BRIEN", "SMITH"}));
    w.txtCity.SetText("");
    // With the other boxes empty the filter must be exactly this one condition, with no stray
    // joining word left from the emptied criteria.
    EXPECT_EQ(Rs().Filter(), frmCustLabels::BlankAddressFilter());
    EXPECT_EQ(Count(), 3);
}

// The last names here are 21 characters long, the full width at which the list holds SpouseLast,
// so a column that is too narrow would cut them.
TEST_F(CustLabelsTest, NamesAndAnAddressFilledToTheirFieldsShowWhole) {
    Add({.last = "MONTGOMERY-WASHINGTON", .first = "MARY-ELIZABETH ANNE", .spouse = "CHRISTINA-LOUISE ANN",
         .spouseLast = "MONTGOMERY-WASHINGTON", .address = "4417 NORTH INDUSTRIAL PARKWAY #12"});
    frmCustLabels w;
    Open(w);
    for (const char* field : {"Lastname", "Firstname", "Spouse", "SpouseLast", "Address"})
        for (int c = 0; c < w.DataGrid1.ColumnCount(); ++c)
            if (w.DataGrid1.Columns(c).DataField == field) EXPECT_TRUE(w.DataGrid1.Columns(c).Whole) << field;
    User::Type(w.txtLastname, "MONT");
    // The long customer must be the row in view, or the form check that follows would measure
    // shorter texts and prove nothing.
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(ui::CheckForm(w), std::vector<std::string>{});
    // A reload binds the grid anew and keeps them whole.
    User::Click(w.cmdReload);
    EXPECT_EQ(ui::CheckForm(w), std::vector<std::string>{});
}

TEST_F(CustLabelsTest, HeaderClicksReverseASortAndTheZipBoxFollowsTheZipColumn) {
    frmCustLabels w;
    Open(w);
    User::ClickHead(w.DataGrid1, 6);
    EXPECT_EQ(w.lblSort.Caption, "Sorted by City");
    // A second click on the column that already sorts the list turns the order round.
    User::ClickHead(w.DataGrid1, 6);
    EXPECT_EQ(w.lblSort.Caption, "Sorted by City Desc");

    User::ClickHead(w.DataGrid1, 8);   // the box is checked, sorts by Zip, and this click reverses it
    EXPECT_EQ(w.Check1.Value(), 1);
    EXPECT_EQ(w.lblSort.Caption, "Sorted by Zip Desc");
    EXPECT_EQ(Names().front(), "ADAMS");
    // Leaving the zip column clears the box, which itself sorts by Lastname; the click then
    // reverses that sort, so the first click already gives "Desc".
    User::ClickHead(w.DataGrid1, 1);
    EXPECT_EQ(w.Check1.Value(), 0);
    EXPECT_EQ(w.lblSort.Caption, "Sorted by Lastname Desc");
    EXPECT_EQ(Names(), (Strings{"Smithers", "SMITH", "O'BRIEN", "JONES", "ADAMS"}));

    User::Click(w.Check1);
    EXPECT_EQ(w.lblSort.Caption, "Sorted by Zip");
    EXPECT_EQ(Names().front(), "JONES");   // the empty zip first
    User::Click(w.Check1);
    EXPECT_EQ(w.lblSort.Caption, "Sorted by Lastname");
}

TEST_F(CustLabelsTest, ReloadReadsTheFilesAgainAndClearsTheCriteria) {
    frmCustLabels w;
    Open(w);
    User::Type(w.txtLastname, "SM");
    // Add writes to the files and not to the loaded list, so SMALL does not show up under "SM"
    // until the reload.
    Add({.last = "SMALL", .first = "BEA"});
    EXPECT_EQ(Count(), 2);
    User::Click(w.cmdReload);
    EXPECT_EQ(w.txtLastname.Text(), "");
    EXPECT_EQ(Count(), 6);
    EXPECT_EQ(w.lblCount.Caption, "6 records");
    EXPECT_EQ(w.lblSort.Caption, "Sorted by Lastname");
    EXPECT_EQ(Names().front(), "ADAMS");
    // SpouseLast is held at its 21 characters.
    Rs().SetSort("");
    // With the sort cleared the rows stand in the order they were read, so the first is SMITH,
    // added first, and not ADAMS.
    Rs().MoveFirst();
    EXPECT_EQ(Rs()["SpouseLast"].Text(), "SMITH                ");
    EXPECT_EQ(Rs()["email"].Text(), "john@example.com");
}

TEST_F(CustLabelsTest, AnEditedCustomerIsWrittenBackIntoItsRowWithItsVehicleDate) {
    frmCustLabels w;
    Open(w);
    User::Type(w.txtCity, "SPR");
    User::ClickRow(w.DataGrid1, 1);   // JONES
    // The date comes from the vehicle and not from the customer record, so writing the edited
    // customer back into the row must leave it alone.
    const double vehicleDate = Rs()["VehicleDate"].DateSerial();
    // The function runs while the editor is open; DblClick returns after cmdSave has closed it,
    // and the row can be checked then.
    ui_.ExpectModal<customers::frmCustEdit>("frmCustEdit", [](customers::frmCustEdit& f) {
        EXPECT_TRUE(f.NoList);
        User::Retype(f.City, "CHAMPAIGN");
        User::Retype(f.Zip, "61820");
        User::Click(f.cmdSave);
    });
    User::DblClick(w.DataGrid1);
    EXPECT_EQ(Rs()["Lastname"].Text(), "JONES");
    EXPECT_EQ(Rs()["City"].Text(), "CHAMPAIGN");   // in place, though the filter would not take it now
    EXPECT_EQ(Rs()["Zip"].Text(), "61820");
    EXPECT_DOUBLE_EQ(Rs()["VehicleDate"].DateSerial(), vehicleDate);
    // FindCustTag gives a position below the tag count when the number is found. It must come
    // before ReadCustomer, which takes no argument and reads the customer located.
    ASSERT_LT(Customers::FindCustTag(Rs()["Number"].Long()), Customers::CustTagCount());
    ASSERT_TRUE(Customers::ReadCustomer());
    EXPECT_EQ(Customers::CurrCust.Record.City, "CHAMPAIGN");

    // Cancel leaves the row as it was.
    ui_.ExpectModal<customers::frmCustEdit>("frmCustEdit", [](customers::frmCustEdit& f) {
        User::Retype(f.City, "URBANA");
        User::Click(f.cmdCancel);
    });
    User::DblClick(w.DataGrid1);
    EXPECT_EQ(Rs()["City"].Text(), "CHAMPAIGN");
}

TEST_F(CustLabelsTest, ACustomerThatCannotBeReadOpensNoEditor) {
    frmCustLabels w;
    Open(w);
    User::ClickRow(w.DataGrid1, 1);
    const int32_t index = Customers::CustTagIndex(Rs()["Number"].Long());
    Customers::CustTagRec moved = Customers::CustTagCache[static_cast<size_t>(index)];
    // 1 << 20 is 1048576, the offset that the message below names.
    moved.DataOffset = 1 << 20;
    Customers::CustTagCache.Set(static_cast<size_t>(index), moved);
    ui_.ExpectMsgBox("Invalid file offset supplied to ReadCustomer = 1048576", ui::vbOK);
    User::DblClick(w.DataGrid1);
    EXPECT_TRUE(ui_.ModalForms().empty());

    // With the tag gone the lookup itself fails, which is a different path from the bad offset
    // above: another message, and no read is tried.
    Customers::CustTagCache.erase(Customers::CustTagCache.begin() + index);
    ui_.ExpectMsgBox("ERROR: Could not locate customer tag record!", ui::vbOK);
    User::DblClick(w.DataGrid1);
    EXPECT_EQ(ui_.Messages().back().Title, "Customer Mailing Labels: Fatal Error");
    EXPECT_TRUE(ui_.ModalForms().empty());
}

TEST_F(CustLabelsTest, ChosenRowsPrintInTheOrderChosenAndTheFilterComesBack) {
    frmCustLabels w;
    Open(w);
    User::ClickRow(w.DataGrid1, 2);                    // O'BRIEN
    User::ClickRow(w.DataGrid1, 0, ui::vbCtrlMask);    // ADAMS
    User::Click(w.chkSelectedOnly);
    // This filter hides both chosen rows. Printing has to lift it to reach them and put it back
    // afterwards, which the last checks confirm.
    User::Type(w.txtLastname, "J");
    const std::string filter = Rs().Filter();

    // Cancelling the position dialog stops the output before anything is previewed.
    ui_.ExpectModal<frmLabelPos>("frmLabelPos", [](frmLabelPos& f) { User::Click(f.cmdCancel); });
    User::Click(w.cmdPrint);
    EXPECT_TRUE(printer_.Previewed.empty());

    ui_.ExpectModal<frmLabelPos>("frmLabelPos", [](frmLabelPos& f) {
        User::Click(f.chkPos[0]);
        User::Click(f.cmdOK);
    });
    User::Click(w.cmdPrint);
    ASSERT_EQ(printer_.Previewed.size(), 1u);
    EXPECT_EQ(printer_.Previewed[0].Title, "Customer Mailing Labels");
    // O'BRIEN comes first because that row was clicked first, though ADAMS sorts ahead. The 22
    // blanks are an empty spouse line: one separating blank and the 21 of SpouseLast.
    EXPECT_EQ(Texts(printer_.Previewed[0].Pages[0]),
              (Strings{"KATE O'BRIEN", std::string(22, ' '), "9 \"LAKE\" RD, APT 2", "Springfield, IL 62702",
                       " ADAMS", std::string(22, ' '), "5 ELM ST", "Springfield, IL 62703"}));
    EXPECT_EQ(Rs().Filter(), filter);
    EXPECT_EQ(Names(), (Strings{"JONES"}));
    EXPECT_EQ(w.lblCount.Caption, "1 records");
}

TEST_F(CustLabelsTest, TheWholeFilteredListPrintsWhenChosenRowsAreNotAskedFor) {
    frmCustLabels w;
    Open(w);
    // A row is chosen but chkSelectedOnly is not ticked, so the choice must have no effect on the
    // labels.
    User::ClickRow(w.DataGrid1, 0);
    User::Type(w.txtLastname, "SM");
    ui_.ExpectModal<frmLabelPos>("frmLabelPos", [](frmLabelPos& f) { User::Click(f.cmdOK); });
    User::Click(w.cmdPrint);
    ASSERT_EQ(printer_.Previewed.size(), 1u);
    const Strings texts = Texts(printer_.Previewed[0].Pages[0]);
    // Four texts for SMITH and three for Smithers, because Texts leaves out the empty street.
    ASSERT_EQ(texts.size(), 7u);   // Smithers has no street
    EXPECT_EQ(Strings(texts.begin(), texts.begin() + 4),
              (Strings{"JOHN SMITH", "MARY SMITH                ", "12 OAK ST", "Springfield, IL 62701"}));
    EXPECT_EQ(texts[4], "anna Smithers");
    EXPECT_EQ(texts[5], std::string(22, ' '));   // no spouse: one blank and the padding
}

TEST_F(CustLabelsTest, MarginsAndTheMissingSelectionAreRefusedBeforeTheDialog) {
    frmCustLabels w;
    Open(w);
    User::Click(w.chkSelectedOnly);
    // No row is chosen either, yet the margin message alone appears, so the margins are checked
    // before the selection.
    User::Retype(w.txtLeft, "800");
    ui_.ExpectMsgBox("The maximum Left Margin value is 714", ui::vbOK);
    User::Click(w.cmdPrint);
    // 714 is itself allowed, so the next click gets past the margin check and stops at the missing
    // selection.
    User::Retype(w.txtLeft, "714");
    User::Retype(w.txtTop, "x");
    ui_.ExpectMsgBox("Must select one or more rows to print.", ui::vbOK);
    User::Click(w.cmdPrint);
    EXPECT_EQ(w.txtTop.Text(), "0");
    ui_.ExpectMsgBox("Must select one or more rows to print.", ui::vbOK);
    User::Click(w.cmdList);
    EXPECT_TRUE(printer_.Previewed.empty());
    EXPECT_TRUE(ui_.ModalForms().empty());
}

TEST_F(CustLabelsTest, TheSettingsOutliveTheWindow) {
    {
        frmCustLabels w;
        Open(w);
        User::Retype(w.txtTop, "abc");
        User::Retype(w.txtLeft, "360");
        User::Click(w.chkSelectedOnly);
        User::Click(w.Check2);
        // Unload stores the settings, and the block ends the first window before the second reads
        // them.
        w.Unload();
    }
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmCustLabelsTop", ""), "0");
    frmCustLabels w;
    Open(w);
    EXPECT_EQ(w.txtTop.Text(), "0");
    EXPECT_EQ(w.txtLeft.Text(), "360");
    EXPECT_EQ(w.chkSelectedOnly.Value(), 1);
    EXPECT_EQ(w.Check2.Value(), 1);
    EXPECT_EQ(w.Check1.Value(), 0);
    // The restored "Suppress Blank Address" is applied on opening: Smithers has no street and
    // JONES no zip, which leaves three of five.
    EXPECT_EQ(Count(), 3);   // the list was kept, its filter set anew
}

// ---- Postcards ------------------------------------------------------------------------------

TEST_F(CustLabelsTest, TwoCardsASheetOnStock5389) {
    // The stock must be saved before the window opens, because the window takes it over when it is
    // activated.
    common::SavePostcardsType(1);
    frmCustLabels w;
    Open(w);
    EXPECT_EQ(w.PostcardsType, 1);
    EXPECT_EQ(w.cmdPrintCards.ToolTipText, "Print postcards on Avery #5389 labels (2 per page, portrait)");
    User::Type(w.txtLastname, "S");   // SMITH, Smithers
    User::Click(w.chkSelectedOnly);
    for (int row : {0, 1}) User::ClickRow(w.DataGrid1, row, ui::vbCtrlMask);
    w.txtLastname.SetText("");
    // The two rows chosen under the filter stay chosen when it is cleared, and this adds a third.
    // In the full list by last name row 2 is O'BRIEN.
    User::ClickRow(w.DataGrid1, 2, ui::vbCtrlMask);  // O'BRIEN
    User::Type(w.txtZip, "6270");
    ui_.ExpectMsgBox("Some address information was incomplete.\rPlease verify postcards before sending.", ui::vbOK);
    User::Click(w.cmdPrintCards);
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Document& doc = printer_.Printed[0];
    // Three cards at two a sheet need a second sheet, which is left half empty.
    ASSERT_EQ(doc.Pages.size(), 2u);
    const std::string ret = std::string(12, ' '), to = std::string(32, ' ');
    Strings sheet1(41), sheet2(19);
    for (Strings* s : {&sheet1, &sheet2}) {
        (*s)[9] = ret + "MAIN ST GARAGE";
        (*s)[10] = ret + "400 MAIN ST";
        (*s)[11] = ret + "Springfield, IL 62701";
    }
    sheet1[16] = to + "JOHN SMITH";
    sheet1[17] = to + "12 OAK ST";
    sheet1[18] = to + "Springfield, IL 62701";
    for (int k = 0; k < 3; ++k) sheet1[31 + k] = sheet1[9 + k];
    sheet1[38] = to + "anna Smithers";
    // The missing street still takes its line, holding just the indent, so the city keeps its
    // place on the card.
    sheet1[39] = to;
    sheet1[40] = to + "Springfield, IL 62701";
    sheet2[16] = to + "KATE O'BRIEN";
    sheet2[17] = to + "9 \"LAKE\" RD, APT 2";
    sheet2[18] = to + "Springfield, IL 62702";
    EXPECT_EQ(Lines(doc.Pages[0]), sheet1);
    EXPECT_EQ(Lines(doc.Pages[1]), sheet2);
    EXPECT_NE(Rs().Filter().find("6270"), std::string::npos);
    // The zip criterion is back after printing; it excludes JONES, whose zip is empty.
    EXPECT_EQ(Count(), 4);
}

TEST_F(CustLabelsTest, FourCardsASheetOnStock8387WithOneWarningForTwoIncompleteCards) {
    common::SavePostcardsType(2);
    frmCustLabels w;
    Open(w);
    EXPECT_EQ(w.cmdPrintCards.ToolTipText, "Print postcards on Avery #8387 labels (4 per page, landscape)");
    ui_.ExpectMsgBox("Some address information was incomplete.\rPlease verify postcards before sending.", ui::vbOK);
    User::Click(w.cmdPrintCards);
    // JONES lacks a zip and Smithers a street, but the warning comes once for the whole run.
    EXPECT_EQ(ui_.Messages().size(), 1u);
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Document& doc = printer_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 2u);
    EXPECT_EQ(doc.Pages[0].Orientation, print::vbPRORLandscape);
    // Fills the text with blanks to a fixed width, which keeps the right-hand card in its column;
    // a longer text would be cut.
    const auto pad = [](std::string s, size_t n) {
        s.resize(n, ' ');
        return s;
    };
    // Each half is 4 + 50 = 54 characters wide, the same as 16 + 38 in an address line, so both
    // kinds of line put the right card at the same column.
    const auto returnLine = [&](const std::string& l, bool right) {
        return std::string(4, ' ') + pad(l, 50) + std::string(4, ' ') + pad(right ? l : "", 50);
    };
    const auto cardLine = [&](const std::string& a, const std::string& b) {
        return std::string(16, ' ') + pad(a, 38) + std::string(16, ' ') + pad(b, 38);
    };
    const Strings page1 = Lines(doc.Pages[0]), page2 = Lines(doc.Pages[1]);
    ASSERT_EQ(page1.size(), 36u);   // the lower row's last line
    EXPECT_EQ(page1[4], returnLine("MAIN ST GARAGE", true));
    // Cards fill from left to right and then down: ADAMS and JONES above, O'BRIEN and SMITH below,
    // Smithers on the next page.
    EXPECT_EQ(page1[11], cardLine("ADAMS", "ROBERT JONES"));   // trimmed: no leading blank
    EXPECT_EQ(page1[12], cardLine("5 ELM ST", "1 OAK ST"));
    EXPECT_EQ(page1[13], cardLine("Springfield, IL 62703", "Springfield, IL"));
    // The lower row repeats the upper one 22 lines further down: 4 becomes 26, and 11 becomes 33.
    EXPECT_EQ(page1[26], returnLine("MAIN ST GARAGE", true));
    EXPECT_EQ(page1[33], cardLine("KATE O'BRIEN", "JOHN SMITH"));
    EXPECT_EQ(page1[35], cardLine("Springfield, IL 62702", "Springfield, IL 62701"));
    ASSERT_EQ(page2.size(), 14u);
    EXPECT_EQ(page2[4], returnLine("MAIN ST GARAGE", false));
    EXPECT_EQ(page2[11], cardLine("anna Smithers", ""));
    EXPECT_EQ(page2[12], cardLine("", ""));
}

TEST_F(CustLabelsTest, OutputsOverAnEmptyListPrintAndWriteNothing) {
    frmCustLabels w;
    Open(w);
    // No customer begins with this, and no message is queued, so each of the four outputs has to
    // return silently.
    User::Type(w.txtLastname, "ZZZ");
    User::Click(w.cmdPrint);
    User::Click(w.cmdList);
    User::Click(w.cmdExport);
    User::Click(w.cmdPrintCards);
    EXPECT_TRUE(printer_.Previewed.empty());
    EXPECT_TRUE(printer_.Printed.empty());
    EXPECT_FALSE(Exists("CLabels.csv"));
    EXPECT_TRUE(ui_.Messages().empty());
}

// ---- Listing and export ---------------------------------------------------------------------

TEST_F(CustLabelsTest, TheListingPrintsABlockPerCustomerUnderTheCompanyName) {
    frmCustLabels w;
    Open(w);
    User::Type(w.txtLastname, "S");
    User::Retype(w.txtLastname, "");
    User::ClickHead(w.DataGrid1, 1);
    User::Click(w.cmdList);
    ASSERT_EQ(printer_.Previewed.size(), 1u);
    const print::Document& doc = printer_.Previewed[0];
    EXPECT_EQ(doc.Title, "Customer Listing");
    const Strings texts = Texts(doc.Pages[0]);
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[0], "MAIN ST GARAGE");
    EXPECT_EQ(texts[1], "Customer Listing");
    EXPECT_EQ(texts[3], "Page 1");
    // Looks anywhere on the page, since a customer's position depends on the sort, which the
    // header click has just reversed.
    const auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("ADAMS"));                    // no leading blank
    EXPECT_TRUE(has("JOHN SMITH"));
    EXPECT_TRUE(has("MARY SMITH                "));
    // The listing puts a blank before the extension, while the export writes "555-0100x12".
    EXPECT_TRUE(has("555-0100 x12"));
    EXPECT_TRUE(has("03/01/2005"));
    EXPECT_TRUE(has("Veh. Date:"));
}

// The expected export line for SMITH. SpouseLast keeps its padding to 21 characters, and the empty
// other phone still gets a pair of quotes.
std::string SmithLine() {
    return "\"JOHN\",\"SMITH\",\"MARY\",\"SMITH                \",\"12 OAK ST\",\"Springfield\",\"IL\",\"62701\","
           "\"217-555-0101\",\"555-0100x12\",\"\",\"john@example.com\"\r\n";
}
const char* const Header = "\"Firstname\",\"Lastname\",\"Spouse\",\"SpouseLast\",\"Address\",\"City\",\"State\",\"Zip\","
                           "\"HomePhone\",\"WorkPhone\",\"OtherPhone\",\"Email\"\r\n";

TEST_F(CustLabelsTest, TheExportWritesTheChosenCustomersByteForByte) {
    frmCustLabels w;
    Open(w);
    User::ClickRow(w.DataGrid1, 2);                   // O'BRIEN
    User::ClickRow(w.DataGrid1, 3, ui::vbCtrlMask);   // SMITH
    User::Click(w.chkSelectedOnly);
    // The answer "No" keeps the test from starting a spreadsheet program.
    ui_.ExpectMsgBox(
        "Spreadsheet file now available in\r\n" + Path("CLabels.csv") +
            "\r\n\r\nWould you like to start the spreadsheet program now?",
        ui::vbNo);
    User::Click(w.cmdExport);
    EXPECT_EQ(ui_.Messages().back().Title, "Inventory List Export");
    // The quotes inside the address are doubled and the comma needs no more than the enclosing
    // quotes. Comparing bytes also covers the CR LF line ends and the padding.
    EXPECT_EQ(ReadBytes("CLabels.csv"),
              std::string(Header) +
                  "\"KATE\",\"O'BRIEN\",\"\",\"                     \",\"9 \"\"LAKE\"\" RD, APT 2\",\"Springfield\","
                  "\"IL\",\"62702\",\"\",\"\",\"\",\"\"\r\n" +
                  SmithLine());
}

TEST_F(CustLabelsTest, AFailedExportLeavesThePreviousFile) {
    WriteBytes("CLabels.csv", "previous\r\n");
    frmCustLabels w;
    Open(w);
    User::Click(w.chkSelectedOnly);
    ui_.ExpectMsgBox("Must select one or more rows to export.", ui::vbOK);
    User::Click(w.cmdExport);
    EXPECT_EQ(ReadBytes("CLabels.csv"), "previous\r\n");

    // The second click clears the box, so the export now gets past the selection check and reaches
    // the file.
    User::Click(w.chkSelectedOnly);
    {
        // A spreadsheet program holds it.
        files::File held = files::File::Open(Path("CLabels.csv"), files::Mode::Binary, files::Access::Read,
                                             files::Lock::ReadWrite);
        // The open handle shuts out other readers and writers, so the export cannot replace the
        // file. It is released at the end of the block, before the content is read back.
        ui_.ExpectMsgBox("Output file locked -- can not create new file.", ui::vbOK);
        User::Click(w.cmdExport);
        EXPECT_EQ(ui_.Messages().back().Title, "Customer Mailing Labels Export");
        EXPECT_EQ(ui_.Messages().back().Buttons, ui::vbOKOnly);
    }
    EXPECT_EQ(ReadBytes("CLabels.csv"), "previous\r\n");
}

} // namespace
} // namespace reports
