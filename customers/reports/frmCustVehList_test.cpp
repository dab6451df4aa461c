// customers/reports/frmCustVehList_test.cpp -- which customers the list takes and in what
// order, the vehicles the options show, and the printed customer and vehicle lines.
#include "customers/reports/frmCustVehList.h"

#include "customers/reports/ReportsTestFixture.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/print/Document.h"

namespace customers::test {
namespace {

using ui::User;

// Runs the real form against a small set of customers and vehicles and compares whole lines, so
// that a shifted column fails a test. Some tests call the handlers directly on a loaded form;
// others show it modally and drive it with keys and clicks from a script. The fixture's data is
// chosen so that numeric order, text order and the date filter give different results.
class CustVehListTest : public ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        SetCompany();
        AddNumbered(9, "NINE", "NED");
        // A vehicle belongs to the customer added just before it, so the order of these calls
        // matters.
        AddDatedVehicle("2001", "FORD", "TAURUS", "VIN9", Day(2020, 1, 1));
        AddNumbered(10, "TEN", "TOM");
        // Has no year, for the check that the text then starts with the make, and is older than
        // the 2021 range used below.
        AddDatedVehicle("", "KIA", "RIO", "VIN10A", Day(2019, 6, 1));
        AddDatedVehicle("2015", "KIA", "SOUL", "VIN10B", Day(2021, 3, 3));
        AddNumbered(100, "HUNDRED", "HAL");
        AddDatedVehicle("2010", "HONDA", "CIVIC", "VIN100", Day(2022, 1, 1));
        // Has no vehicle and so must not turn up in any list.
        AddNumbered(200, "NOCAR", "NORA");
        // Marks the vehicles as not loaded, which makes the first Update read them through the
        // store.
        Vehicles::VehCount = -1;
    }
    std::vector<std::string> Lines(const frmCustVehList& w) {
        std::vector<std::string> out;
        for (int i = 0; i < w.List1.ListCount(); ++i) out.push_back(w.List1.List(i));
        return out;
    }
    // Spells out the expected columns independently of the form: 21 + 2 + 33 + 21 + 3 + 11 + 15 +
    // 6 = 112 characters.
    std::string CustomerLine(const std::string& key, int32_t number) {
        return Pad(key, 21) + "  " + Pad("1 OAK ST", 33) + Pad("Springfield", 21) + Pad("IL", 3) + Pad("62701", 11) +
               Pad("217-555-0" + std::to_string(100 + number), 15) + basic::Format(number, "000000");
    }
};

TEST_F(CustVehListTest, CustomersComeInTheTextOrderOfTheirNumbersAndTheOptionsChooseTheVehicles) {
    frmCustVehList w;
    w.Load();
    w.cmdUpdate_Click();
    // Compared as text, "10" comes before "100" and both before "9", although 9 was added first.
    EXPECT_EQ(Lines(w), (std::vector<std::string>{CustomerLine("TEN,TOM", 10), CustomerLine("HUNDRED,HAL", 100),
                                                   CustomerLine("NINE,NED", 9)}));
    EXPECT_EQ(w.List1.List(0).size(), 112u);

    // Yes with a range: Tom's Soul only; All: both of Tom's cars; Ned and Hal are outside.
    w.StartDate.SetText("1/1/2021");
    w.StopDate.SetText("12/31/2021");
    w.optShowYes.SetValue(true);
    // The earlier Update had enabled Print; changing the criteria must have disabled it again.
    EXPECT_FALSE(w.cmdPrint.Enabled);
    w.cmdUpdate_Click();
    // 21 + 1 + 48 + 21 + 11 + 7 + 1 + 10 = 120 characters, with the mileage right-aligned in its
    // seven.
    const std::string soul = Pad("TEN,TOM", 21) + " " + Pad("2015 KIA SOUL", 48) + Pad("VIN10B", 21) + Pad("L-VIN10B", 11) +
                             "   1234" + " " + "03/03/2021";
    EXPECT_EQ(Lines(w), (std::vector<std::string>{Pad("TEN,TOM", 21) + std::string(99, '-'), CustomerLine("TEN,TOM", 10),
                                                   soul}));
    EXPECT_EQ(soul.size(), 120u);
    w.optShowAll.SetValue(true);
    w.cmdUpdate_Click();
    // Separator, customer, Rio and Soul: All brings back the 2019 Rio, though only the 2021 Soul
    // lies in the range.
    ASSERT_EQ(w.List1.ListCount(), 4);
    // Index 22 is where the vehicle text starts, after the 21-character key and one blank.
    EXPECT_EQ(w.List1.List(2).substr(22, 8), "KIA RIO ");   // no year: no leading blank
    EXPECT_EQ(w.List1.List(3), soul);

    w.txtLastName1.SetText("TEN");
    w.txtLastName2.SetText("TEN");   // TEN,TOM sorts after TEN
    w.cmdUpdate_Click();
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"No data found matching specified criteria."}));
    // Print is available even for a list that only says nothing was found.
    EXPECT_TRUE(w.cmdPrint.Enabled);
}

TEST_F(CustVehListTest, PrintingBoldsEachCustomerAndIndentsItsVehicles) {
    frmCustVehList w;
    // The script runs while Show below holds the form open modally, so it must end by closing the
    // form.
    ui_.ExpectModal<frmCustVehList>("frmCustVehList", [this](frmCustVehList& f) {
        User::Type(f.txtLastName1, "h");
        EXPECT_EQ(f.txtLastName1.Text(), "H");
        User::Retype(f.StopDate, "2/30/2022");
        // Registered before the focus moves, because leaving the box is what validates the date
        // and raises the message; the focus then stays where it was.
        ui_.ExpectMsgBox("Stop date is not valid!", ui::vbOK);
        EXPECT_FALSE(User::Focus(f.txtLastName2));
        EXPECT_EQ(ui_.Messages().back().Title, "frmCustVehList");
        User::Retype(f.StopDate, "");
        User::Click(f.optShowAll);
        // F10 builds the list, F5 prints it and Esc closes the window, so exactly one job is
        // expected afterwards.
        User::Key(f, ui::vbKeyF10);
        User::Key(f, ui::vbKeyF5);
        User::Key(f, ui::vbKeyEscape);
    });
    w.Show(ui::vbModal);
    ASSERT_EQ(printer_.Printed.size(), 1u);
    const print::Page& page = printer_.Printed[0].Pages.at(0);
    std::vector<const print::Text*> body;
    // Keeps the 8-point texts, which sets the criteria and the rows apart from text in other
    // sizes.
    for (const print::Text* t : print::TextsOf(page))
        if (t->Font->Size == 8) body.push_back(t);
    // The selection lines, then Tom, his two cars, Hal, his car, Ned, his car; a separator
    // prints as an empty line (nothing).
    ASSERT_GE(body.size(), 4u);
    EXPECT_EQ(body[1]->Value, "Matching: All");
    EXPECT_EQ(body[2]->Value, "Customer >= H");
    // Four 8-point texts come before the rows. Seven rows remain: three customers and four
    // vehicles, as the empty separator lines leave no text.
    std::vector<const print::Text*> lines(body.begin() + 4, body.end());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]->Value, CustomerLine("TEN,TOM", 10));
    EXPECT_TRUE(lines[0]->Font->Bold);
    // Five blanks: the four of the indent and the one that follows the key in the list line.
    EXPECT_EQ(lines[1]->Value, "     " + Pad("KIA RIO", 48) + Pad("VIN10A", 21) + Pad("L-VIN10A", 11) + "   1234 06/01/2019");
    EXPECT_FALSE(lines[1]->Font->Bold);
    EXPECT_EQ(lines[3]->Value, CustomerLine("HUNDRED,HAL", 100));
    EXPECT_TRUE(lines[3]->Font->Bold);
    // A separator line stands between two customers: one empty printed line.
    EXPECT_NEAR(lines[3]->Y - lines[2]->Y, 2 * print::LineHeightTwips(lines[2]->Font), 1e-6);
    const std::vector<std::string> grid = print::CharacterGrid(page);
    EXPECT_NE(grid.at(3).find("Customer Vehicle List"), std::string::npos);
}

TEST_F(CustVehListTest, EnterInTheLastNameBoxGoesToTheChosenOption) {
    frmCustVehList w;
    ui_.ExpectModal<frmCustVehList>("frmCustVehList", [](frmCustVehList& f) {
        User::Focus(f.txtLastName1);
        User::Key(f, ui::vbKeyReturn);
        EXPECT_EQ(f.ActiveControl(), &f.txtLastName2);
        User::Key(f, ui::vbKeyReturn);
        // No is the option that Form_Load selects.
        EXPECT_EQ(f.ActiveControl(), &f.optShowNo);
        User::Click(f.optShowAll);
        User::Focus(f.txtLastName2);
        User::Type(f.txtLastName2, "m");
        User::Key(f, ui::vbKeyF1);
        // F1 empties the box, here after a letter was typed, so that there is something to remove.
        EXPECT_EQ(f.txtLastName2.Text(), "");
        User::Key(f, ui::vbKeyReturn);
        // The same key now leads to All, which shows that the target is looked up at the time of
        // the key press.
        EXPECT_EQ(f.ActiveControl(), &f.optShowAll);
        User::Key(f, ui::vbKeyEscape);
    });
    w.Show(ui::vbModal);
}

TEST_F(CustVehListTest, TabGoesFromTheButtonsToTheListAndThenToAll) {
    frmCustVehList w;
    ui_.ExpectModal<frmCustVehList>("frmCustVehList", [](frmCustVehList& f) {
        EXPECT_EQ(f.ActiveControl(), &f.StartDate);
        User::Focus(f.cmdCancel);
        User::Key(f, ui::vbKeyTab);
        EXPECT_EQ(f.ActiveControl(), &f.List1);
        User::Key(f, ui::vbKeyTab);
        EXPECT_EQ(f.ActiveControl(), &f.optShowAll);
        User::Key(f, ui::vbKeyTab);
        // After the last stop, Tab wraps round to the first.
        EXPECT_EQ(f.ActiveControl(), &f.StartDate);
        User::Key(f, ui::vbKeyEscape);
    });
    w.Show(ui::vbModal);
}

} // namespace
} // namespace customers::test
