// The work file: golden files read and written back byte for byte in both labor layouts,
// the values read, the per-line error handling, the edit lock and the vehicle reader.
#include "stores/WoTestFixture.h"

#include <cstdio>

#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "stores/WoFile.h"
#include "stores/WorkFileText.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "testing/FullWidthText.h"

using namespace WorkOrders;

using namespace std::string_literals;

namespace {

class WoFileTest : public WoStoreTest {
protected:
    // Puts text in the data directory as the order's work file and reads it.
    bool ReadText(const std::string& text, const std::string& name = "W0000900.pvn") {
        WriteBytes(Path(name), text);
        CurrWoTag.FileName = name;
        int fn = files::NoFile;
        return GetCurrWoRec(false, fn);
    }
};

struct GoldenCase {
    const char* file;
    bool dateOnLabor;
    bool repairCodes;
};

} // namespace

TEST_F(WoFileTest, GoldenFilesReadAndWriteBackByteForByte) {
    const GoldenCase cases[] = {
        {"W0000123.pvn", false, false},
        {"W0000124.pvn", true, true},
        {"W0000125.pvn", false, false},
    };
    for (const GoldenCase& c : cases) {
        LoadTestCheckList();
        DateOnLabor = c.dateOnLabor;
        common::RepairCodesOnLabor = c.repairCodes;
        const std::string golden = Golden(c.file);
        ASSERT_FALSE(golden.empty()) << c.file;
        WriteBytes(Path(c.file), golden);
        CurrWoTag.FileName = c.file;
        int fn = files::NoFile;
        ASSERT_TRUE(GetCurrWoRec(false, fn)) << c.file;
        SaveWo();
        EXPECT_EQ(ReadBytes(Path(c.file)), golden) << c.file;
    }
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(WoFileTest, GoldenOrderReadsIntoItsFields) {
    LoadTestCheckList();
    ASSERT_TRUE(ReadText(Golden("W0000123.pvn"), "W0000123.pvn"));
    EXPECT_EQ(CurrWo.WorkorderNumber, 123);
    EXPECT_EQ(CurrWo.Type, "Repair");
    EXPECT_EQ(WoTypeChoice, "Repair");
    EXPECT_EQ(PricingChoice, "Retail");
    EXPECT_EQ(CurrWo.TimeIn, "08:30 ");
    EXPECT_EQ(CurrWo.TimeOut, "      ");
    EXPECT_EQ(CurrWo.Totals.Date[DateOpen], 45366 + 693974);
    EXPECT_EQ(CurrWo.Totals.PaymentMethod, PayMethodSplit);
    EXPECT_EQ(CurrWo.Totals.SplitType[1], 1);
    EXPECT_EQ(CurrWo.Totals.SplitDate[1], 0);
    EXPECT_EQ(CurrWo.Balance, 19296 - 5000 - 4296);
    EXPECT_EQ(CurrWo.Customer.Lastname, "Sm\xefth");   // Windows-1252 as stored
    EXPECT_EQ(CurrWo.EmailAddress, "john@example.com");
    EXPECT_EQ(CurrWo.Vehicle.OrigMileage, 61000);
    EXPECT_EQ(CurrWo.Vehicle.VComment[0], "DENT LEFT DOOR");

    ASSERT_EQ(ListEnd(CurrWo.Parts), 3u);
    EXPECT_EQ(CurrWo.Parts[1].StockNumber, "freeze-1            ");   // an item, not "free"
    EXPECT_EQ(CurrWo.Parts[0].Quantity, 2);
    EXPECT_EQ(CurrWo.Parts[0].List, 995);
    EXPECT_EQ(CurrWo.Parts[2].Cost, 0);
    EXPECT_TRUE(IsDoneKey(CurrWo.Parts[3].StockNumber));

    const WoLaborLine& l = CurrWo.Labor[0];
    EXPECT_EQ(l.EmployeeNumber, 7);
    EXPECT_EQ(l.Hours, 150);
    EXPECT_EQ(l.Amount, 12750);
    EXPECT_EQ(l.Text[0], "REPLACE FRONT BRAKE PADS");
    EXPECT_EQ(l.Text[1], "CHECK ROTORS");
    EXPECT_EQ(l.FollowupMiles, 3000);
    EXPECT_EQ(l.FollowupDays, 90);
    EXPECT_EQ(l.FollowupDate, 739430);
    EXPECT_EQ(CurrWo.Labor[1].FollowupMiles, 0);

    EXPECT_EQ(CurrWo.Sublets[0].Description, "TOW TO SHOP\tFROM HWY 9");
    EXPECT_EQ(CurrWo.Sublets[1].Taxable, "N");
    EXPECT_EQ(CurrWo.Credits[0].Text2, "SEE NOTE");
    EXPECT_EQ(CurrWo.Notes[1][8], "Y");
    EXPECT_EQ(CurrWo.Notes[1][0], "");

    EXPECT_TRUE(WoCheckListSet);
    const auto& t = common::CheckListTable;
    EXPECT_TRUE(t[0].Selected);
    EXPECT_TRUE(t[1].Selected);
    EXPECT_EQ(t[1].Value1, "Y");
    EXPECT_EQ(t[1].Value2, "");
    EXPECT_EQ(t[2].Value2, "3MM");
    EXPECT_FALSE(t[5].Selected);
}

TEST_F(WoFileTest, LaborColumnsFollowTheWorkstationLayout) {
    DateOnLabor = true;
    common::RepairCodesOnLabor = true;
    ASSERT_TRUE(ReadText(Golden("W0000124.pvn"), "W0000124.pvn"));
    EXPECT_EQ(CurrWo.Labor[0].WorkDate, "01/02/2024");
    EXPECT_EQ(CurrWo.Labor[0].EmployeeNumber, 3);
    EXPECT_EQ(CurrWo.Labor[0].RepairCode, "RC1");
    EXPECT_EQ(CurrWo.Labor[1].Text[2], "THIRD LINE");
    EXPECT_EQ(CurrWo.Labor[1].FollowupDays, 30);
    EXPECT_EQ(CurrWo.Totals.PaymentMethod, 3);   // "Check   " with its blanks
    EXPECT_EQ(CurrWo.Customer.TaxIDNumber, "TX-99-1");

    // On a workstation without the date column the date stands where the mechanic's number
    // is read: refused, rather than read askew and saved back so.
    DateOnLabor = false;
    ui_.ExpectMsgBox("The work order file " + Path("W0000124.pvn") +
                         " is damaged (the figure 01/02/ in its [Labor] section is not a number) and cannot be opened.",
                     ui::vbOK);
    EXPECT_FALSE(ReadText(Golden("W0000124.pvn"), "W0000124.pvn"));
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(WoFileTest, ClearedOrderWritesHeadersAndEmptyLinesOnly) {
    ClearWo();
    CurrWo.WorkorderNumber = 125;
    CurrWo.Status = "OPEN";
    CurrWo.Type = "Estimate";
    CurrWo.Pricing = "Retail";
    CurrWoTag.FileName = "W0000125.pvn";
    SaveWo();
    EXPECT_EQ(ReadBytes(Path("W0000125.pvn")), Golden("W0000125.pvn"));
}

// A vehicle without a make (a new shop's makes table is empty) keeps its section; an
// order without any vehicle writes none.
TEST_F(WoFileTest, AVehicleWithoutAMakeIsWrittenAndReadBack) {
    ClearWo();
    CurrWo.WorkorderNumber = 126;
    CurrWoTag.FileName = "W0000126.pvn";
    CurrWo.Vehicle.Year = "2019";
    CurrWo.Vehicle.VIN = "1FTFW1E50KFA00042";
    CurrWo.Vehicle.LicenseNumber = "HSA 42";
    CurrWo.Vehicle.Mileage = 48200;
    SaveWo();
    EXPECT_NE(ReadBytes(Path("W0000126.pvn")).find("[Vehicle]\r\nYear=2019\r\nMake=\r\n"), std::string::npos);
    ClearWo();
    int fn = files::NoFile;
    ASSERT_TRUE(GetCurrWoRec(false, fn));
    EXPECT_EQ(common::TrimNull(CurrWo.Vehicle.VIN), "1FTFW1E50KFA00042");
    EXPECT_EQ(common::TrimNull(CurrWo.Vehicle.LicenseNumber), "HSA 42");
    EXPECT_EQ(CurrWo.Vehicle.Mileage, 48200);
    ClearWo();
    EXPECT_EQ(BuildWoText().find("[Vehicle]"), std::string::npos);
}

TEST_F(WoFileTest, WriterSkipsDeletedAndEmptyItemsAndStopsAtDone) {
    ClearWo();
    CurrWo.Parts.assign(5, WoPartLine{});
    CurrWo.Parts[0].StockNumber = "A1";
    CurrWo.Parts[1].StockNumber = "free";
    CurrWo.Parts[2].StockNumber = "   ";
    CurrWo.Parts[3].StockNumber = "done";
    CurrWo.Parts[4].StockNumber = "NOT SAVED";
    CurrWo.Parts.insert(CurrWo.Parts.begin() + 2, WoPartLine{"B2", "", 1, 0, 0, 0});
    CurrWo.Credits = {{100, "", "", "", ""}, {200, "free", "", "", ""}, {300, "X", "", "T3", ""},
                      {0, "done", "", "", ""}};
    const std::string text = BuildWoText();
    EXPECT_NE(text.find("\r\nA1 "), std::string::npos);
    EXPECT_NE(text.find("\r\nB2 "), std::string::npos);
    EXPECT_EQ(text.find("NOT SAVED"), std::string::npos);
    EXPECT_EQ(text.find("free"), std::string::npos);
    // A credit without text is kept; Text2 empty and Text3 set closes up on reading.
    EXPECT_NE(text.find("[Credits]\r\n100         \r\n300         X\tT3\r\n\r\n"), std::string::npos);
}

TEST_F(WoFileTest, SplitOneWithoutDateGetsTodayOthersTenBlanks) {
    ClearWo();
    CurrWo.Totals.PaymentMethod = PayMethodSplit;
    CurrWo.Totals.SplitType[0] = 2;
    CurrWo.Totals.SplitAmount[0] = 1500;
    const std::string text = BuildWoText();
    EXPECT_EQ(CurrWo.Totals.SplitDate[0], os::Today() + 693974);
    EXPECT_NE(text.find("SplitDate1=03/20/2024\r\n"), std::string::npos);
    EXPECT_NE(text.find("SplitDate2=          \r\n"), std::string::npos);
    EXPECT_NE(text.find("SplitType10= None   \r\nSplitAmount10=0\r\nSplitDate10=          \r\n"),
              std::string::npos);
}

TEST_F(WoFileTest, TotalsReadBalanceAndMethodNames) {
    ASSERT_TRUE(ReadText("[Totals]\r\nWorkorderTotal=10000\r\nSplitAmount1=2500\r\n"
                         "SplitAmount2=2500\r\nPaymentMethod=Check\r\nSplitType1=Cash    \r\n"
                         "SplitDate3=          \r\n\r\n\0"s));
    EXPECT_EQ(CurrWo.Balance, 5000);
    EXPECT_EQ(CurrWo.Totals.PaymentMethod, 0);   // "Check" lost its blanks: not a name
    EXPECT_EQ(CurrWo.Totals.SplitType[0], 2);
    EXPECT_EQ(CurrWo.Totals.SplitDate[2], 0);
}

// Damaged work files are refused with their name, read no further, and never written back.
TEST_F(WoFileTest, DamagedFilesAreRefusedAndLeftAsTheyAre) {
    const std::string whole = Golden("W0000123.pvn");
    std::string lfOnly;
    for (char c : whole)
        if (c != '\r') lfOnly += c;
    std::string joined = whole;
    joined.erase(joined.find("\r\n[Totals]"), 2);
    auto replaced = [&](const std::string& what, const std::string& with) {
        std::string text = whole;
        return text.replace(text.find(what), what.size(), with);
    };
    const size_t customerAt = whole.find("[Customer]");
    const size_t partsAt = whole.find("[Parts]\r\n") + 9;
    const struct {
        std::string text;
        std::string why;
    } cases[] = {
        {whole.substr(0, whole.size() / 2), "it is cut short"},
        {whole.substr(0, whole.size() - 1), "it is cut short"},
        {lfOnly, "its lines do not end in CR LF"},
        {joined, "its sections are not separated by empty lines ended in CR LF"},
        {"", "it is empty"},
        // Read as figures, these would have become an order of other amounts, or lost lines.
        {replaced("[Totals]", "[Tot@ls]"), "its section [Tot@ls] is not known"},
        {replaced("[Customer]", "[Kunde]"), "its section [Kunde] is not known"},
        {replaced("WorkorderTotal=19296", "WorkorderTotal=19x96"),
         "the figure 19x96 in its [Totals] section is not a number"},
        {replaced("LaborCost=3000", "LaborCost=-"), "the figure - in its [Totals] section is not a number"},
        {std::string(whole).insert(customerAt, std::string(512, '\0')),
         "it holds the control byte 0 at byte " + std::to_string(customerAt)},
        {std::string(whole).insert(partsAt, "\x8F\0\x02garbage"s),
         "it holds the control byte 0 at byte " + std::to_string(partsAt + 1)},
        // Passed over, these lines would be dropped by the next save: a date, a split.
        {replaced("DateOpen=03/15/2024", "DateOpen=02/30/2024"), "its line \"DateOpen=02/30/2024\" cannot be read"},
        {replaced("DateOpen=03/15/2024", "DateOpen 03/15/2024"), "its line \"DateOpen 03/15/2024\" cannot be read"},
        {replaced("SplitType1=Cash    \r\n", "SplitType1=Cash    \n"),
         "its line ending at byte " + std::to_string(whole.find("SplitType1=Cash    \r\n") + 19) + " lost its CR"},
        {replaced("SplitType1=Cash    \r\n", "SplitType1=Cash    \r"),
         "its line ending at byte " + std::to_string(whole.find("SplitType1=Cash    \r\n") + 19) + " lost its LF"},
        // Read as order 0, it could never be saved again.
        {replaced("WorkorderNumber=000123", "WorkorderNumber="), "its WorkorderNumber is empty"},
    };
    for (const auto& c : cases) {
        ui_.ExpectMsgBox("The work order file " + Path("W0000900.pvn") + " is damaged (" + c.why +
                             ") and cannot be opened.", ui::vbOK);
        EXPECT_FALSE(ReadText(c.text)) << c.why;
        EXPECT_EQ(CurrWo.WorkorderNumber, 0);
        int held = files::NoFile;
        ui_.ExpectMsgBox("The work order file " + Path("W0000900.pvn") + " is damaged (" + c.why +
                             ") and cannot be opened.", ui::vbOK);
        EXPECT_FALSE(GetCurrWoRec(true, held));
        EXPECT_EQ(ReadBytes(Path("W0000900.pvn")), c.text);
    }
    EXPECT_EQ(ui_.Leftover(), "");
}

// The damage check looks at sixteen bytes at a time: a NUL is found at whatever place it
// stands in its block, the text's last bytes included; every other control byte, and the
// Windows-1252 bytes above 127, are text an operator typed.
TEST(WoTextDamageTest, ANulIsFoundAtEveryPlaceAndOtherBytesAreText) {
    const std::string whole = "[Workorder]\r\nWorkorderNumber=000123\r\n\r\n[Customer]\r\nLastname=J\xF6nes\x80\xFF\r\n\r\n\0"s;
    EXPECT_EQ(WoTextDamage(whole), "");
    const size_t endingAt = whole.size() - 3;
    for (size_t at = 0; at < endingAt; ++at) {
        if (whole[at] == '\r' || whole[at] == '\n') continue;
        std::string text = whole;
        text[at] = '\0';
        EXPECT_EQ(WoTextDamage(text), "it holds the control byte 0 at byte " + std::to_string(at)) << at;
        for (int control = 1; control < 32; ++control) {
            if (control == '\r' || control == '\n') continue;
            text[at] = static_cast<char>(control);
            EXPECT_EQ(WoTextDamage(text), "") << at << " " << control;
        }
    }
    // Two in one block: the first is named.
    std::string two = whole;
    two[17] = '\0';
    two[19] = '\0';
    EXPECT_EQ(WoTextDamage(two), "it holds the control byte 0 at byte 17");
}

// The line ends are looked at sixteen bytes at a time too: a CR or an LF alone is found at
// whatever place it stands in its block or in the last bytes, and an LF alone is named
// before a CR alone that stands before it, the first of two before the second.
TEST(WoTextDamageTest, ALoneLineEndIsFoundAtEveryPlace) {
    const std::string whole = "[Workorder]\r\nWorkorderNumber=000123\r\nStatus=OPEN\r\n\r\n[Customer]\r\nLastname=JONES\r\n\r\n\0"s;
    ASSERT_NE(whole.size() % 16, 0u);
    EXPECT_EQ(WoTextDamage(whole), "");
    for (size_t at = 1; at + 3 < whole.size(); ++at) {
        if (whole[at] == '\r' || whole[at] == '\n' || whole[at - 1] == '\r') continue;
        std::string text = whole;
        text[at] = '\n';
        EXPECT_EQ(WoTextDamage(text), "its line ending at byte " + std::to_string(at) + " lost its CR") << at;
        text[at] = '\r';
        EXPECT_EQ(WoTextDamage(text), "its line ending at byte " + std::to_string(at) + " lost its LF") << at;
    }
    std::string two = whole;
    two[5] = '\r';
    two[20] = '\n';
    two[22] = '\n';
    EXPECT_EQ(WoTextDamage(two), "its line ending at byte 20 lost its CR");
    two[20] = two[22] = 'x';
    two[9] = '\r';
    EXPECT_EQ(WoTextDamage(two), "its line ending at byte 5 lost its LF");
}

// Every control byte a box takes (all but CR, LF and NUL) in a customer's name, a note and a
// part description is written as it stands and read back; a NUL in a description (from a
// record's NUL-filled field) ends it there. An order on disk with such bytes opens.
TEST_F(WoFileTest, ControlBytesTypedInTextsAreKeptAndReadBack) {
    for (int control = 1; control < 32; ++control) {
        if (control == '\r' || control == '\n') continue;
        SCOPED_TRACE(control);
        const std::string c(1, static_cast<char>(control));
        ClearWo();
        CurrWo.WorkorderNumber = 900;
        CurrWo.Status = "OPEN";
        CurrWo.Customer.Lastname = "Sm" + c + "th";
        CurrWo.Customer.Firstname = c + "Jo";
        // A TAB parts a note's texts: the note box does not take one.
        const std::string inNote = control == '\t' ? std::string() : c;
        CurrWo.Notes[0][0] = "note " + inNote + " here";
        CurrWo.Parts[0] = WoPartLine{"P-1", "Belt" + c + "V", 1, 100, 200, 0};
        CurrWo.Parts.push_back(WoPartLine{"done", "", 0, 0, 0, 0});
        CurrWoTag.FileName = "W0000900.pvn";
        SaveWo();
        const std::string written = ReadBytes(Path("W0000900.pvn"));
        EXPECT_EQ(WoTextDamage(written), "");
        ClearWo();
        int fn = files::NoFile;
        ASSERT_TRUE(GetCurrWoRec(false, fn));
        EXPECT_EQ(CurrWo.Customer.Lastname, "Sm" + c + "th");
        EXPECT_EQ(CurrWo.Customer.Firstname, c + "Jo");
        EXPECT_EQ(CurrWo.Notes[0][0], "note " + inNote + " here");
        EXPECT_EQ(basic::RTrim(CurrWo.Parts[0].Description), "Belt" + c + "V");
        // Saved again, the same bytes.
        SaveWo();
        EXPECT_EQ(ReadBytes(Path("W0000900.pvn")), written);
    }
    ClearWo();
    CurrWo.WorkorderNumber = 900;
    CurrWo.Status = "OPEN";
    CurrWo.Parts[0] = WoPartLine{"P-1", "Belt\0rest"s, 1, 100, 200, 0};
    CurrWo.Parts.push_back(WoPartLine{"done", "", 0, 0, 0, 0});
    SaveWo();
    EXPECT_EQ(WoTextDamage(ReadBytes(Path("W0000900.pvn"))), "");
    int fn = files::NoFile;
    ASSERT_TRUE(GetCurrWoRec(false, fn));
    EXPECT_EQ(basic::RTrim(CurrWo.Parts[0].Description), "Belt");
    EXPECT_EQ(ui_.Leftover(), "");
}

// Dates as the writers put them are read without the general parse: every day of the years
// around the leap-year rule's turns, and the texts around them that are not such a day, read as the general
// parse reads them (or are refused as it refuses them).
TEST(WorkFileDateTest, EveryWrittenDateReadsAsTheGeneralParseReadsIt) {
    auto general = [](const std::string& s) {
        int32_t serial = static_cast<int32_t>(basic::CDate(s));
        return common::DateToFile(serial);
    };
    int checked = 0;
    for (int y : {1899, 1900, 1901, 1999, 2000, 2001, 2023, 2024, 2025, 2099, 2100, 2101})
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) {
                char text[16];
                std::snprintf(text, sizeof text, "%02d/%02d/%04d", m, d, y);
                if (!basic::IsDate(text)) continue;
                ASSERT_EQ(WorkFileText::ReadDate(text), general(text)) << text;
                ++checked;
            }
    EXPECT_EQ(checked, 12 * 365 + 2);
    for (const std::string s : {"02/29/2023", "02/30/2024", "13/05/2024", "00/10/2024", "12/00/2024", "12/32/2024",
                                "1/5/2024", "01/05/24", " 01/05/2024", "01-05-2024", "01/05/0099", "01/05/2024 10:30",
                                "0a/05/2024"}) {
        SCOPED_TRACE(s);
        if (basic::IsDate(s)) EXPECT_EQ(WorkFileText::ReadDate(s), general(s));
        else EXPECT_THROW(WorkFileText::ReadDate(s), basic::RuntimeError);
    }
}

// A rewrite cut off by a crash: the side copy of the old text is put back when the order
// is next opened, and the order reads whole.
TEST_F(WoFileTest, ARewriteCutOffIsUndoneWhenTheOrderIsOpened) {
    const std::string whole = "[Workorder]\r\nWorkorderNumber=000123\r\n\r\n[Customer]\r\nLastname=Jones\r\n\r\n\0"s;
    WriteBytes(Path("W0000123.pvn"), whole.substr(0, 20));
    WriteBytes(Path("W0000123.pvn.sav"), whole);
    ASSERT_TRUE(ReadText(ReadBytes(Path("W0000123.pvn")), "W0000123.pvn"));
    EXPECT_EQ(ReadBytes(Path("W0000123.pvn")), whole);
    EXPECT_FALSE(files::FileExists(Path("W0000123.pvn.sav")));
    EXPECT_EQ(CurrWo.WorkorderNumber, 123);
}

TEST_F(WoFileTest, ABadValueCostsOnlyItsOwnLine) {
    const std::string text =
        "[Workorder]WorkorderNumber=000321\r\nStatus=OPEN\r\n\r\n"
        "[Totals]\r\n"
        "WorkorderTotal=10000\r\n\r\n"
        "[Customer]\r\nCustomerNumber=7\r\nLastname=Jones\r\n\r\n"
        "[Vehicle]\r\nMake=Honda\r\nMileage=5\r\n\r\n"
        "[Parts]\r\n" +
        std::string("P1").append(18, ' ') + std::string(38, ' ') + "    1         100\r\n" +
        std::string("P3").append(18, ' ') + "\r\n\r\n"
        "[Notes]\r\n" + [] {
            std::string notes;
            for (int i = 0; i < 33; ++i) notes += "NOTE " + std::to_string(i) + "\r\n";
            return notes;
        }() + "   \r\n\r\n[Check List]\r\n\r\n" + std::string(1, '\0');
    ASSERT_TRUE(ReadText(text));
    EXPECT_EQ(CurrWo.WorkorderNumber, 321);
    EXPECT_EQ(CurrWo.Status, "OPEN");
    EXPECT_EQ(CurrWo.Totals.Date[DateOpen], 0);
    EXPECT_EQ(CurrWo.Totals.Subtotal[CatParts], 0);
    EXPECT_EQ(CurrWo.Totals.WorkorderTotal, 10000);   // read after the bad lines
    EXPECT_EQ(CurrWo.Customer.Lastname, "Jones");
    EXPECT_EQ(CurrWo.Vehicle.Make, "Honda");           // the next section is still read
    EXPECT_EQ(CurrWo.Vehicle.Mileage, 5);
    ASSERT_EQ(ListEnd(CurrWo.Parts), 2u);
    EXPECT_EQ(CurrWo.Parts[1].StockNumber.substr(0, 2), "P3");
    EXPECT_EQ(CurrWo.Parts[1].Quantity, 0);
    EXPECT_EQ(CurrWo.Notes[30][0], "NOTE 30");         // 31 notes kept, the rest ignored
    EXPECT_FALSE(WoCheckListSet);
}

// A figure too large for its field is neither read as 0 nor left out with its line: the
// order is refused by name, with the figure and its section, and the file stays as it was.
TEST_F(WoFileTest, AFigureTooLargeForItsFieldRefusesTheOrder) {
    const std::string part = std::string("P1").append(18, ' ') + std::string(38, ' ');
    const struct {
        std::string section;
        const char* why;
    } cases[] = {
        {"[Parts]\r\n" + part + "40000         100\r\n",
         "the figure 40000 in its [Parts] section does not fit"},
        {"[Parts]\r\n" + part + "    1 10000000000\r\n",
         "the figure 10000000000 in its [Parts] section does not fit"},
        {"[Totals]\r\nWorkorderTotal=4294967296\r\n",
         "the figure 4294967296 in its [Totals] section does not fit"},
        {"[Totals]\r\nWorkorderTotal=2147483647\r\nSplitAmount1=-10\r\n",
         "a figure in its [Totals] section does not fit"},
        {"[Sublets]\r\n" + std::string(42, ' ') + "  1e10\r\n",
         "the figure 1e10 in its [Sublets] section does not fit"},
        {"[Vehicle]\r\nMileage=3000000000\r\n",
         "the figure 3000000000 in its [Vehicle] section does not fit"},
    };
    for (const auto& c : cases) {
        const std::string text = "[Workorder]WorkorderNumber=000321\r\n\r\n" + c.section +
                                 "\r\n[Customer]\r\nLastname=Jones\r\n\r\n" + std::string(1, '\0');
        ui_.ExpectMsgBox("The work order file " + Path("W0000900.pvn") + " is damaged (" + c.why +
                             ") and cannot be opened.", ui::vbOK);
        EXPECT_FALSE(ReadText(text)) << c.why;
        EXPECT_EQ(CurrWo.WorkorderNumber, 0) << c.why;
        EXPECT_EQ(CurrWo.Customer.Lastname, "") << c.why;
        int held = files::NoFile;
        ui_.ExpectMsgBox("The work order file " + Path("W0000900.pvn") + " is damaged (" + c.why +
                             ") and cannot be opened.", ui::vbOK);
        EXPECT_FALSE(GetCurrWoRec(true, held));
        EXPECT_EQ(ReadBytes(Path("W0000900.pvn")), text);
    }
    // The largest figures that fit are read.
    const std::string text = "[Workorder]WorkorderNumber=000321\r\n\r\n[Totals]\r\nWorkorderTotal=2147483647\r\n\r\n"
                             "[Parts]\r\n" + part + "32767         100\r\n\r\n" + std::string(1, '\0');
    ASSERT_TRUE(ReadText(text));
    EXPECT_EQ(CurrWo.Totals.WorkorderTotal, 2147483647);
    EXPECT_EQ(CurrWo.Parts[0].Quantity, 32767);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(WoFileTest, UnknownChecklistItemIsReportedAndSkipped) {
    LoadTestCheckList();
    ui_.ExpectMsgBox("Couldn't locate Tyres in checklist.  Item skipped.", ui::vbOK);
    ASSERT_TRUE(ReadText("[Check List]\r\n[Fluids],\r\nTyres,Y,\r\nOil level\r\n\r\n" +
                         std::string(1, '\0')));
    EXPECT_TRUE(common::CheckListTable[3].Selected);
    EXPECT_TRUE(common::CheckListTable[4].Selected);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(WoFileTest, EditLockIsHeldFromReadToSave) {
    LoadTestCheckList();
    WriteBytes(Path("W0000123.pvn"), Golden("W0000123.pvn"));
    CurrWoTag.FileName = "W0000123.pvn";
    int lock = files::NoFile;
    ASSERT_TRUE(GetCurrWoRec(true, lock));
    ASSERT_NE(lock, files::NoFile);

    auto otherOpenFails = [&] {
        try {
            files::File::Open(Path("W0000123.pvn"), files::Mode::Input, files::Access::Read,
                              files::Lock::Shared);
            return false;
        } catch (const basic::RuntimeError& e) {
            return e.Number() == basic::ErrPermissionDenied;
        }
    };
    EXPECT_TRUE(otherOpenFails());

    // A shorter order is rewritten through the held handle; the lock stays.
    CurrWo.Parts[0].StockNumber = "free";
    CurrWo.Notes[0] = Note{};
    SaveWo();
    EXPECT_TRUE(otherOpenFails());
    EXPECT_TRUE(files::IsOpen(lock));
    EXPECT_EQ(ReadBytes(Path("W0000123.pvn")), BuildWoText());
    EXPECT_EQ(ReadBytes(Path("W0000123.pvn")).find("AC-1234"), std::string::npos);

    // Reading the order again in this process goes through the held lock and keeps it.
    int again = files::NoFile;
    ASSERT_TRUE(GetCurrWoRec(true, again));
    EXPECT_EQ(again, lock);
    int view = files::NoFile;
    ASSERT_TRUE(GetCurrWoRec(false, view));
    EXPECT_EQ(CurrWo.WorkorderNumber, 123);
    EXPECT_TRUE(otherOpenFails());

    common::CloseFile(lock);
    EXPECT_FALSE(otherOpenFails());
    EXPECT_EQ(HeldWoFile("W0000123.pvn"), files::NoFile);
}

TEST_F(WoFileTest, LockedOrMissingFileAsksOrGivesUp) {
    WriteBytes(Path("W0000123.pvn"), Golden("W0000123.pvn"));
    files::File other = files::File::Open(Path("W0000123.pvn"), files::Mode::Binary,
                                          files::Access::Read, files::Lock::ReadWrite);
    CurrWoTag.FileName = "W0000123.pvn";
    int fn = files::NoFile;

    WorkOrders::QuietWoOpen = true;
    EXPECT_FALSE(GetCurrWoRec(false, fn));
    EXPECT_TRUE(ui_.Messages().empty());

    WorkOrders::QuietWoOpen = false;
    ui_.ExpectMsgBox("File locked by another user.\rClick Retry to try again, or Cancel to skip.",
                     ui::vbCancel);
    EXPECT_FALSE(GetCurrWoRec(false, fn));
    EXPECT_EQ(ui_.Messages().back().Title, "GetCurrWoRec(W0000123.pvn)");
    EXPECT_EQ(CurrWo.WorkorderNumber, 0);

    CurrWoTag.FileName = "W0000999.pvn";
    const std::string missing = "File not found: " + common::DataDir +
                                "W0000999.pvn\rClick Retry to try again, or Cancel to skip.";
    ui_.ExpectMsgBox(missing, ui::vbRetry);
    ui_.ExpectMsgBox(missing, ui::vbCancel);
    EXPECT_FALSE(GetCurrWoRec(false, fn));
    EXPECT_FALSE(files::FileExists(Path("W0000999.pvn")));   // no empty file made

    CurrWoTag.FileName = "";
    CurrWoTag.WorkorderNumber = 999;
    ui_.ExpectMsgBox("Work order 999 is in the open work order index without a work file.", ui::vbOK);
    EXPECT_FALSE(GetCurrWoRec(false, fn));
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(WoFileTest, VehicleOfAWorkFileAlone) {
    WriteBytes(Path("W0000123.pvn"), Golden("W0000123.pvn"));
    WriteBytes(Path("W0000125.pvn"), Golden("W0000125.pvn"));
    CurrWo.WorkorderNumber = 55;
    VehRec v;
    ASSERT_TRUE(GetWoVehicle("W0000123.pvn", v));
    EXPECT_EQ(v.Model, "F150");
    EXPECT_EQ(v.OrigDate, 44713 + 693974);   // 06/01/2022
    EXPECT_EQ(CurrWo.WorkorderNumber, 55);
    EXPECT_EQ(GetWoVehicleDesc("W0000123.pvn"), "1999 Ford F150");
    EXPECT_FALSE(GetWoVehicle("W0000125.pvn", v));
    EXPECT_EQ(GetWoVehicleDesc("w0000125.PVN"), "");
    // A mileage too large gives no vehicle rather than one with its mileage 0.
    WriteBytes(Path("W0000126.pvn"), "[Vehicle]\r\nMake=Ford\r\nMileage=3000000000\r\n\r\n\0"s);
    EXPECT_FALSE(GetWoVehicle("W0000126.pvn", v));
    EXPECT_EQ(v.Make, "");
}

// ---- Lost line ends ----------------------------------------------------------------------

// Each CR LF of the golden files removed in turn, its two lines glued into one: the order is
// refused by name as damaged, or read with nothing dropped (written back, it is the order
// the whole file holds).
TEST_F(WoFileTest, ALostLineEndIsRefusedOrReadWithNothingDropped) {
    const GoldenCase cases[] = {
        {"W0000123.pvn", false, false},
        {"W0000124.pvn", true, true},
        {"W0000125.pvn", false, false},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.file);
        DateOnLabor = c.dateOnLabor;
        common::RepairCodesOnLabor = c.repairCodes;
        const std::string golden = Golden(c.file);
        LoadTestCheckList();
        ASSERT_TRUE(ReadText(golden));
        const std::string sound = BuildWoText();
        for (size_t at = golden.find("\r\n"); at != std::string::npos; at = golden.find("\r\n", at + 1)) {
            std::string glued = golden;
            glued.erase(at, 2);
            const size_t lineStart = golden.rfind('\n', at) == std::string::npos ? 0 : golden.rfind('\n', at) + 1;
            SCOPED_TRACE("line end after \"" + golden.substr(lineStart, at - lineStart) + "\" at " + std::to_string(at));
            LoadTestCheckList();
            ui::HeadlessBackend operatorHere;
            operatorHere.ExpectMsgBox([](const ui::Message&) { return ui::vbOK; });
            if (ReadText(glued)) {
                EXPECT_EQ(BuildWoText(), sound);
                EXPECT_TRUE(operatorHere.Messages().empty());
            } else {
                ASSERT_EQ(operatorHere.Messages().size(), 1u);
                EXPECT_NE(operatorHere.Messages()[0].Prompt.find(") and cannot be opened."), std::string::npos)
                    << operatorHere.Messages()[0].Prompt;
            }
        }
    }
}

// ---- Stored texts the writer must keep readable ------------------------------------------

// Texts that came from records written elsewhere (a customer or part file, a stored note)
// carrying a CR, an LF or a TAB, and note lines that read as section headers: the order is
// written so that it opens again, every other field as it was, the CR, LF or TAB read as a
// blank where it would end or part a line, a header-like note as it stood; saved again, the
// same bytes.
TEST_F(WoFileTest, StoredLineBreaksTabsAndHeaderLikeNotesAreWrittenSoTheOrderOpensAgain) {
    LoadTestCheckList();
    for (const char* mark : {"\r", "\n", "\r\n", "\t"}) {
        const std::string m = mark;
        const std::string blank(m.size(), ' ');
        SCOPED_TRACE(m == "\t" ? "TAB" : m == "\n" ? "LF" : m == "\r" ? "CR" : "CR LF");
        const bool tab = m == "\t";
        ClearWo();
        CurrWo.WorkorderNumber = 901;
        CurrWo.Status = "OPEN";
        CurrWo.Customer.Lastname = "Sm" + m + "th";
        CurrWo.Customer.Firstname = "Jo";
        CurrWo.Vehicle.Make = "Ford" + m;
        CurrWo.Vehicle.Model = "F150";
        CurrWo.Parts[0] = WoPartLine{"P-1", "Belt" + m + "V", 2, 100, 200, 0};
        CurrWo.Parts.push_back(WoPartLine{"P-2", "Hose", 1, 50, 90, 0});
        CurrWo.Parts.push_back(WoPartLine{"done", "", 0, 0, 0, 0});
        CurrWo.Labor[0].EmployeeNumber = 7;
        CurrWo.Labor[0].Text[0] = "Brakes" + m + "front";
        CurrWo.Labor[0].Text[1] = "Rotors";
        CurrWo.Labor.push_back(WoLaborLine{});
        CurrWo.Labor.back().Text[0] = "done";
        CurrWo.Credits[0].Amount = 500;
        CurrWo.Credits[0].Text1 = "Good" + m + "will";
        CurrWo.Credits[0].Text2 = "See note";
        CurrWo.Credits[1] = WoCreditLine{0, "done", "", "", ""};
        CurrWo.Notes[0][0] = "Wait" + m + "ing";
        CurrWo.Notes[0][1] = "Call";
        CurrWo.Notes[1][0] = "[Parts]";
        CurrWo.Notes[2][0] = "[Workorder]";
        CurrWo.Notes[3][0] = "[Totals]";
        CurrWo.Notes[4][0] = "[Check List]";
        CurrWo.Notes[5][0] = "Last";
        common::CheckListTable[1].Selected = true;
        common::CheckListTable[1].Value1 = "Y";
        WoCheckListSet = true;
        CurrWoTag.FileName = "W0000901.pvn";
        SaveWo();
        const std::string written = ReadBytes(Path("W0000901.pvn"));
        EXPECT_EQ(WoTextDamage(written), "");
        ClearWo();
        LoadTestCheckList();
        int fn = files::NoFile;
        ASSERT_TRUE(GetCurrWoRec(false, fn));
        // Where a line or a text would end, a blank; elsewhere a TAB is text (as the
        // control bytes' own test shows).
        EXPECT_EQ(CurrWo.Customer.Lastname, "Sm" + (tab ? m : blank) + "th");
        EXPECT_EQ(CurrWo.Customer.Firstname, "Jo");
        EXPECT_EQ(basic::RTrim(CurrWo.Vehicle.Make), tab ? "Ford\t" : "Ford");
        EXPECT_EQ(CurrWo.Vehicle.Model, "F150");
        ASSERT_EQ(ListEnd(CurrWo.Parts), 2u);
        EXPECT_EQ(basic::RTrim(CurrWo.Parts[0].Description), "Belt" + (tab ? m : blank) + "V");
        EXPECT_EQ(CurrWo.Parts[0].Quantity, 2);
        EXPECT_EQ(CurrWo.Parts[1].Price, 90);
        EXPECT_EQ(CurrWo.Labor[0].Text[0], "Brakes" + blank + "front");
        EXPECT_EQ(CurrWo.Labor[0].Text[1], "Rotors");
        EXPECT_EQ(CurrWo.Credits[0].Text1, "Good" + blank + "will");
        EXPECT_EQ(CurrWo.Credits[0].Text2, "See note");
        EXPECT_EQ(CurrWo.Notes[0][0], "Wait" + blank + "ing");
        EXPECT_EQ(CurrWo.Notes[0][1], "Call");
        EXPECT_EQ(CurrWo.Notes[1][0], "[Parts]");
        EXPECT_EQ(CurrWo.Notes[2][0], "[Workorder]");
        EXPECT_EQ(CurrWo.Notes[3][0], "[Totals]");
        EXPECT_EQ(CurrWo.Notes[4][0], "[Check List]");
        EXPECT_EQ(CurrWo.Notes[5][0], "Last");
        EXPECT_TRUE(common::CheckListTable[1].Selected);
        EXPECT_EQ(common::CheckListTable[1].Value1, "Y");
        SaveWo();
        EXPECT_EQ(ReadBytes(Path("W0000901.pvn")), written);
    }
    EXPECT_EQ(ui_.Leftover(), "");
}

// Every field of the work file at its full width, every figure in a column of its own and
// all ten payments: written and read back, each as it was.
TEST_F(WoFileTest, EveryFieldAtItsFullWidthAndTenPaymentsReadBack) {
    const auto full = testsupport::FullWidthText;
    ClearWo();
    CurrWo.WorkorderNumber = 900;
    CurrWo.Status = "ON ACCT";
    CurrWo.Type = "Repair";
    CurrWo.Pricing = "Retail";
    CustRec& c = CurrWo.Customer;
    c.CustomerNumber = 4242;
    c.Lastname = full(21, 'A');
    c.Firstname = full(21, 'B');
    c.Spouse = full(21, 'C');
    c.SpouseLastname = full(21, 'D');
    c.Address = full(33, 'E');
    c.City = full(21, 'F');
    c.State = full(3, 'G');
    c.Zip = full(11, 'H');
    c.HomePhone = full(15, 'I');
    c.WorkPhone = full(15, 'J');
    c.WorkExt = full(6, 'K');
    c.OtherPhone = full(15, 'L');
    c.TaxIDNumber = full(21, 'M');
    c.Salesperson = full(32, 'N');
    VehRec& v = CurrWo.Vehicle;
    v.Year = full(6, 'a');
    v.Make = full(21, 'b');
    v.Model = full(21, 'c');
    v.EngineSize = full(13, 'd');
    v.Transmission = full(13, 'e');
    v.VIN = "1FTRX18W1XKA123456789";
    v.LicenseNumber = full(11, 'f');
    v.State = full(3, 'g');
    for (size_t i = 0; i < 4; ++i) v.VComment[i] = full(65, static_cast<char>('h' + i));
    CurrWo.Parts = {WoPartLine{full(20, 'P'), full(38, 'Q'), -123, 987654321, 876543210, 765432109},
                    WoPartLine{"done", "", 0, 0, 0, 0}};
    CurrWo.Sublets = {WoExtraLine{full(31, 'R'), full(10, 'S'), 123456789, 234567890, full(40, 'T'), "N"},
                      WoExtraLine{"done", "", 0, 0, "", ""}};
    WoLaborLine labor;
    labor.EmployeeNumber = 123456;
    labor.Hours = 123456789;
    labor.Rate = 234567891;
    labor.Cost = 345678912;
    labor.Amount = 456789123;
    for (size_t i = 0; i < 8; ++i) labor.Text[i] = full(30, static_cast<char>('a' + i));
    labor.FollowupMiles = 1234567;
    labor.FollowupDays = 12345;
    labor.FollowupDate = 739999;
    CurrWo.Labor = {labor, WoLaborLine{}};
    CurrWo.Labor[1].Text[0] = "done";
    CurrWo.Credits = {{345678901, full(20, 'U'), full(20, 'V'), full(20, 'W'), full(20, 'X')}, {0, "done", "", "", ""}};
    CurrWo.PaymentComment = full(32, 'Y');
    CurrWo.Totals.PaymentMethod = PayMethodSplit;
    for (size_t k = 0; k < SplitCount; ++k) {
        CurrWo.Totals.SplitType[k] = static_cast<uint8_t>(1 + k % 7);
        CurrWo.Totals.SplitAmount[k] = static_cast<int32_t>(101 * (k + 1));
        CurrWo.Totals.SplitDate[k] = 739300 + static_cast<int32_t>(k);
    }
    CurrWo.Totals.WorkorderTotal = 99999;
    CurrWoTag.FileName = "W0000900.pvn";
    SaveWo();
    const WorkorderRec saved = CurrWo;
    ClearWo();
    int fn = files::NoFile;
    ASSERT_TRUE(GetCurrWoRec(false, fn));
    const CustRec& rc = CurrWo.Customer;
    EXPECT_EQ(rc.CustomerNumber, 4242);
    const CustRec& sc = saved.Customer;
    using Field = const std::string CustRec::*;
    for (Field f : {&CustRec::Lastname, &CustRec::Firstname, &CustRec::Spouse, &CustRec::SpouseLastname,
                    &CustRec::Address, &CustRec::City, &CustRec::State, &CustRec::Zip, &CustRec::HomePhone,
                    &CustRec::WorkPhone, &CustRec::WorkExt, &CustRec::OtherPhone, &CustRec::TaxIDNumber,
                    &CustRec::Salesperson})
        EXPECT_EQ(rc.*f, sc.*f);
    const VehRec& rv = CurrWo.Vehicle;
    const VehRec& sv = saved.Vehicle;
    EXPECT_EQ(rv.Year, sv.Year);
    EXPECT_EQ(rv.Make, sv.Make);
    EXPECT_EQ(rv.Model, sv.Model);
    EXPECT_EQ(rv.EngineSize, sv.EngineSize);
    EXPECT_EQ(rv.Transmission, sv.Transmission);
    EXPECT_EQ(rv.VIN, sv.VIN);
    EXPECT_EQ(rv.LicenseNumber, sv.LicenseNumber);
    EXPECT_EQ(rv.State, sv.State);
    EXPECT_EQ(rv.VComment, sv.VComment);
    ASSERT_GE(CurrWo.Parts.size(), 1u);
    const WoPartLine& p = CurrWo.Parts[0];
    EXPECT_EQ(p.StockNumber, saved.Parts[0].StockNumber);
    EXPECT_EQ(p.Description, saved.Parts[0].Description);
    EXPECT_EQ(p.Quantity, -123);
    EXPECT_EQ(p.Cost, 987654321);
    EXPECT_EQ(p.Price, 876543210);
    EXPECT_EQ(p.List, 765432109);
    ASSERT_GE(CurrWo.Sublets.size(), 1u);
    const WoExtraLine& s = CurrWo.Sublets[0];
    EXPECT_EQ(s.Vendor, saved.Sublets[0].Vendor);
    EXPECT_EQ(s.VendorInvoice, saved.Sublets[0].VendorInvoice);
    EXPECT_EQ(s.Taxable, "N");
    EXPECT_EQ(s.Cost, 123456789);
    EXPECT_EQ(s.Price, 234567890);
    EXPECT_EQ(basic::RTrim(s.Description), saved.Sublets[0].Description);
    ASSERT_GE(CurrWo.Labor.size(), 1u);
    const WoLaborLine& l = CurrWo.Labor[0];
    EXPECT_EQ(l.EmployeeNumber, 123456);
    EXPECT_EQ(l.Hours, 123456789);
    EXPECT_EQ(l.Rate, 234567891);
    EXPECT_EQ(l.Cost, 345678912);
    EXPECT_EQ(l.Amount, 456789123);
    EXPECT_EQ(l.Text, saved.Labor[0].Text);
    EXPECT_EQ(l.FollowupMiles, 1234567);
    EXPECT_EQ(l.FollowupDays, 12345);
    EXPECT_EQ(l.FollowupDate, 739999);
    ASSERT_GE(CurrWo.Credits.size(), 1u);
    EXPECT_EQ(CurrWo.Credits[0].Amount, 345678901);
    EXPECT_EQ(CurrWo.Credits[0].Text1, saved.Credits[0].Text1);
    EXPECT_EQ(CurrWo.Credits[0].Text4, saved.Credits[0].Text4);
    EXPECT_EQ(CurrWo.PaymentComment, saved.PaymentComment);
    EXPECT_EQ(CurrWo.Totals.SplitType, saved.Totals.SplitType);
    EXPECT_EQ(CurrWo.Totals.SplitAmount, saved.Totals.SplitAmount);
    EXPECT_EQ(CurrWo.Totals.SplitDate, saved.Totals.SplitDate);
    EXPECT_EQ(CurrWo.Balance, 99999 - 101 * 55);
    EXPECT_EQ(ui_.Leftover(), "");
}
