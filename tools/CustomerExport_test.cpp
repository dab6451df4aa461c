// tools/CustomerExport_test.cpp -- the customer export in all four check-box combinations,
// byte for byte, read back by an RFC 4180 reader.
#include <gtest/gtest.h>

#include "platform/ui/Headless.h"
#include "platform/ui/User.h"
#include "stores/Customers.h"
#include "tools/CustomerExport.h"
#include "tools/ToolsTestFixture.h"
#include "tools/Utility.h"
#include "tools/frmExpCust.h"

namespace tools::test {
namespace {

// Tests the export at two levels: the text function against literal bytes, and the window with
// files on disk and awaited message boxes. Both use the same small shop, so a change to its
// records must be carried into the plain and the quoted expected text alike. The function's output
// is also split back into fields, which tests the quoting by its meaning as well as by its bytes.
std::string Customer(int32_t number, int32_t date, const std::string& last, const std::string& first,
                     const std::string& spouse, const std::string& address) {
    Customers::CustRec c;
    c.CustomerNumber = number;
    c.Date = date;
    c.Lastname = last;
    c.Firstname = first;
    c.Spouse = spouse;
    // Without a spouse both spouse columns must stay empty, as for customer 7; BO gets the
    // customer's own last name and gives "LEE,BO".
    c.SpouseLastname = spouse.empty() ? "" : last;
    c.Address = address;
    c.City = "AMES";
    c.State = "IA";
    c.Zip = "50010";
    c.HomePhone = "515-555-0101";
    c.WorkExt = "12";
    // Only customer 7 has a tax number, so the last column is seen both filled and empty; the
    // plain line of 1234567 therefore ends in a comma.
    c.TaxIDNumber = number == 7 ? "TX-77" : "";
    return Customers::EncodeCustRec(c);
}

// Commas and quotes in names and addresses, empty spouses, a free record, customer
// 1234567 and a date of 0.
std::string Shop() {
    // Serial 46300 is 5 October 2026. It is stored as a day number and converted back by the
    // export, so the expected 10/05/2026 covers both directions.
    return Customer(7, DateToDay(46300), "O'BRIEN, JR.", "SAM \"SLY\"", "", "12 MAIN ST, APT 4") +
           Customer(0, DateToDay(46300), "FREE", "", "", "") +
           Customer(1234567, 0, "LEE", "ANN", "BO", "1 ELM");
}

// Fields of a line by RFC 4180.
std::vector<std::string> ReadCsvLine(const std::string& line) {
    // Begins with one open field, so that a line with n commas outside quotes gives n + 1 fields,
    // empty ones at the end included.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // The doubled quote must be tested before the closing one. In SLY""" at the end of a
            // field the first two quotes give one quote character, the extra step skips the
            // second, and the third closes the field.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') fields.back() += '"', ++i;
            else if (c == '"') quoted = false;
            else fields.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

const char* const Header = "CustomerNumber,Date,LastName,FirstName,Spouse_LastName,Spouse_FirstName,Address,City,"
                           "State,Zip,HomePhone,WorkPhone,WorkPhoneExt,OtherPhone,TaxIdNumber\r\n";
const char* const QuotedHeader =
    "\"CustomerNumber\",\"Date\",\"LastName\",\"FirstName\",\"Spouse_LastName\",\"Spouse_FirstName\",\"Address\","
    "\"City\",\"State\",\"Zip\",\"HomePhone\",\"WorkPhone\",\"WorkPhoneExt\",\"OtherPhone\",\"TaxIdNumber\"\r\n";
// Unquoted output still quotes the three values that hold a comma or a quote; the free record
// between the two customers leaves no line.
const char* const Plain = "000007,10/05/2026,\"O'BRIEN, JR.\",\"SAM \"\"SLY\"\"\",,,\"12 MAIN ST, APT 4\",AMES,IA,"
                          "50010,515-555-0101,,12,,TX-77\r\n"
                          "1234567,,LEE,ANN,LEE,BO,1 ELM,AMES,IA,50010,515-555-0101,,12,,\r\n";
// Here empty values are written as a pair of quotes, so an absent spouse is "","" and not two bare
// commas.
const char* const Quoted =
    "\"000007\",\"10/05/2026\",\"O'BRIEN, JR.\",\"SAM \"\"SLY\"\"\",\"\",\"\",\"12 MAIN ST, APT 4\",\"AMES\",\"IA\","
    "\"50010\",\"515-555-0101\",\"\",\"12\",\"\",\"TX-77\"\r\n"
    "\"1234567\",\"\",\"LEE\",\"ANN\",\"LEE\",\"BO\",\"1 ELM\",\"AMES\",\"IA\",\"50010\",\"515-555-0101\",\"\","
    "\"12\",\"\",\"\"\r\n";

TEST(CustomerExport, AllFourCombinationsByteForByte) {
    struct Case {
        bool headers, quoted;
        std::string text;
    };
    const Case cases[] = {{true, false, std::string(Header) + Plain},
                          {false, false, Plain},
                          {true, true, std::string(QuotedHeader) + Quoted},
                          {false, true, Quoted}};
    for (const Case& c : cases) {
        // Names the failing case by its two flags: "10" is headers without quotes.
        SCOPED_TRACE(std::to_string(c.headers) + std::to_string(c.quoted));
        const std::string text = CustomerExportText(Shop(), c.headers, c.quoted);
        EXPECT_EQ(text, c.text);
        // Every line has fifteen fields holding the stored values.
        size_t start = 0, lines = 0;
        // Relies on CR LF after the last line too: end + 2 then lands on the next line or exactly
        // on the size of the text, which ends the loop.
        while (start < text.size()) {
            const size_t end = text.find("\r\n", start);
            const std::vector<std::string> fields = ReadCsvLine(text.substr(start, end - start));
            EXPECT_EQ(fields.size(), 15u);
            // The reader takes the quoting away, so the same values are expected in the quoted and
            // the unquoted cases; the header line does not match and is only counted.
            if (fields[0] == "000007") {
                EXPECT_EQ(fields[2], "O'BRIEN, JR.");
                EXPECT_EQ(fields[3], "SAM \"SLY\"");
                EXPECT_EQ(fields[6], "12 MAIN ST, APT 4");
            }
            start = end + 2;
            ++lines;
        }
        EXPECT_EQ(lines, c.headers ? 3u : 2u);
    }
    // No customers still gives the header line when it is asked for.
    EXPECT_EQ(CustomerExportText("", true, false), Header);
    EXPECT_EQ(CustomerExportText("", false, false), "");
    EXPECT_EQ(SuggestedOutputName("/backup/ZRCSTDAT.DAT"), "/backup/ZRCSTDAT.csv");
}

class ExportWindowTest : public ToolsTest {
protected:
    // The fixture owns the window, so the reference holds until the next call replaces it or the
    // test ends.
    frmExpCust& Window() {
        window_ = std::make_unique<frmExpCust>();
        window_->Show();
        return *window_;
    }
    std::unique_ptr<frmExpCust> window_;
};

TEST_F(ExportWindowTest, ExportsToTheDataDirectoryAndAsksBeforeReplacing) {
    WriteBytes("ZRCSTDAT.DAT", Shop());
    frmExpCust& f = Window();
    EXPECT_EQ(f.Caption, "Export Customers");
    EXPECT_EQ(f.InputFile.Text(), DataDir + "ZRCSTDAT.DAT");
    EXPECT_EQ(f.OutputFile.Text(), DataDir + "ZRCSTDAT.CSV");
    EXPECT_EQ(f.chkColHdrs.Value(), ui::vbChecked);
    // The expected box is set before the click, because the lines after the click already read the
    // finished export.
    ui_.ExpectMsgBox("Export complete.", ui::vbOK);
    ui::User::Click(f.cmdExport);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Zelm Tools - Export");
    EXPECT_EQ(ReadBytes("ZRCSTDAT.CSV"), std::string(Header) + Plain);
    EXPECT_EQ(f.cmdCancel.Caption, "Close");

    // Quoting is switched on so that the second export differs from the first: the file's bytes
    // then tell whether it was replaced.
    f.chkQuotes.SetValue(ui::vbChecked);
    // Answering No must leave the unquoted export of the first click in place.
    ui_.ExpectMsgBox("Output file " + DataDir + "ZRCSTDAT.CSV exists.\r\rOverride?", ui::vbNo);
    ui::User::Click(f.cmdExport);
    EXPECT_EQ(ReadBytes("ZRCSTDAT.CSV"), std::string(Header) + Plain);
    ui_.ExpectMsgBox(ui::vbYes);
    ui_.ExpectMsgBox("Export complete.", ui::vbOK);
    ui::User::Click(f.cmdExport);
    EXPECT_EQ(ReadBytes("ZRCSTDAT.CSV"), std::string(QuotedHeader) + Quoted);
    f.Unload();
}

TEST_F(ExportWindowTest, AMissingInputOrAHeldOutputWritesNothing) {
    frmExpCust& f = Window();
    ui_.ExpectMsgBox("File " + DataDir + "ZRCSTDAT.DAT not found.", ui::vbOK);
    ui::User::Click(f.cmdExport);
    EXPECT_FALSE(Exists("ZRCSTDAT.CSV"));

    WriteBytes("ZRCSTDAT.DAT", Shop());
    WriteBytes("ZRCSTDAT.CSV", "old export");
    // Holds the output file until the end of the test, so the export meets it while it is open
    // elsewhere.
    OtherCopy held(DataDir + "ZRCSTDAT.CSV");
    // The question about replacing comes first, and even after Yes the old bytes must survive: the
    // output may not be emptied before it is known to be free.
    ui_.ExpectMsgBox(ui::vbYes);
    ui_.ExpectMsgBox("Output file " + DataDir + "ZRCSTDAT.CSV is open in another program. Nothing was exported.",
                     ui::vbOK);
    ui::User::Click(f.cmdExport);
    EXPECT_EQ(ReadBytes("ZRCSTDAT.CSV"), "old export");
    f.Unload();
}

} // namespace
} // namespace tools::test
