// The purchase-order work file: golden files byte for byte, what the writer leaves out, what
// the reader tolerates, and failures.
#include <sys/resource.h>

#include <csignal>

#include "platform/basic/Strings.h"
#include "common/FixedText.h"
#include "stores/PoFile.h"
#include "stores/PoTestFixture.h"
#include "testing/FullWidthText.h"

using namespace PurchaseOrders;
using namespace std::string_literals;

namespace {

// Drives the order reader and writer through real files in the test's data directory. The work
// file's bytes go to disk, Read loads them into the global CurrPo, and WriteAndRead writes CurrPo
// out and hands back the raw bytes for comparison. The helpers share CurrPo and
// CurrPoTag.FileName: whichever of UseWorkFile or WriteAndRead ran last decides which file the
// next Read opens, so a Read straight after WriteAndRead reads the file just written.
class PoFileTest : public PoStoreTest {
protected:
    // Puts a file into the data directory as the current order's work file.
    void UseWorkFile(const std::string& name, const std::string& bytes) {
        WriteBytes(Path(name), bytes);
        CurrPoTag.FileName = name;
    }
    // Reads without the edit lock (keepOpen false), so the file can be rewritten or replaced
    // afterwards; the file number is of no use here and is dropped.
    bool Read() {
        int fn = files::NoFile;
        return ReadPOFile(false, fn);
    }
    // The text comes back as bytes from disk and is not parsed into CurrPo again. FileName keeps
    // the new name after the call, which the tests that call Read next depend on.
    std::string WriteAndRead(const std::string& name) {
        CurrPoTag.FileName = name;
        WritePOFile();
        return ReadBytes(Path(name));
    }
    // Adds one inventory part so that the reader can find a list price for it; Pricing3 is the
    // figure that turns up as the part line's ListPrice.
    static void AddCachedPart(const std::string& number, int32_t retail) {
        Inventory::InvTagRec tag;
        tag.StockNumber = number;
        tag.Pricing3 = retail;
        // The cache and the offsets grow together, before the entry is set, and the count goes up
        // last. With a count of 0 both become one long, the tag goes into slot 0 and the count
        // ends at 1. The new offset is -1.
        Inventory::InvTagCache.Resize(Inventory::InvTagCount + 1);
        Inventory::InvTagOffsets.resize(Inventory::InvTagCount + 1, -1);
        Inventory::InvTagCache.Set(Inventory::InvTagCount++, tag);
    }
};

} // namespace

TEST_F(PoFileTest, AFullOrderReadsAndWritesBackByteForByte) {
    // Has to come before Read: the list price is looked up while the part lines are read, not
    // taken from the file.
    AddCachedPart("BRK-1001", 3999);
    const std::string golden = Golden("po/I0001234.pvn");
    UseWorkFile("I0001234.pvn", golden);
    ASSERT_TRUE(Read());

    const PurchaseOrderRec& po = CurrPo;
    EXPECT_EQ(po.PONumber, 1234);
    EXPECT_EQ(po.Employee, "Dana");
    EXPECT_EQ(po.VendorInvoiceNumber, "INV-88");
    EXPECT_EQ(po.Status, "OPEN");
    EXPECT_EQ(po.Totals.POShipping, 1500);
    EXPECT_EQ(po.Totals.POInputTotal, 123456);
    EXPECT_EQ(po.Totals.Date[PoDateOpen], Day(2024, 3, 20));
    EXPECT_EQ(po.Totals.Date[PoDateClosed], Day(2024, 3, 22));
    EXPECT_EQ(po.Totals.Date[PoDatePaid], 0);
    EXPECT_EQ(po.Totals.Cost[PoSublet], -500);
    EXPECT_EQ(po.Totals.Subtotal[PoCredit], -1250);
    EXPECT_EQ(po.Totals.PaymentMethod, 3);
    EXPECT_EQ(po.POPaymentComment, "Paid at counter");
    EXPECT_EQ(po.Vendor.VendorName, "Acme Parts Supply");
    EXPECT_EQ(po.Vendor.Phone1, "217-555-0100");
    EXPECT_EQ(po.Vendor.Phone1Ext, "12");
    EXPECT_EQ(po.Vendor.TaxIdNumber, "36-1234567");

    ASSERT_EQ(po.Parts.size(), 4u);   // two lines, the end marker, the spare entry
    EXPECT_EQ(po.Parts[0].PartNumber, "BRK-1001");
    EXPECT_EQ(po.Parts[0].QuantityOrdered, 4);
    EXPECT_EQ(po.Parts[0].QuantityReceived, 2);
    EXPECT_EQ(po.Parts[0].Cost, 2450);
    EXPECT_EQ(po.Parts[0].ListPrice, 3999);
    EXPECT_EQ(po.Parts[0].State, "O");
    EXPECT_EQ(po.Parts[1].QuantityOrdered, 0);   // blank columns read as zeros
    EXPECT_EQ(po.Parts[1].Cost, 0);
    EXPECT_EQ(po.Parts[1].ListPrice, 0);         // not in the inventory
    // The marker sits in the part number field. Sublets carry it in their vendor, credits in their
    // description and fuel lines in their text.
    EXPECT_EQ(po.Parts[2].PartNumber, "done");
    ASSERT_EQ(po.Sublets.size(), 3u);
    EXPECT_EQ(po.Sublets[0].Cost, -500);
    EXPECT_EQ(po.Sublets[0].Price, 2000);
    EXPECT_EQ(po.Sublets[0].Description, "Resurface rotors");
    EXPECT_EQ(po.Sublets[0].Taxable, "N");
    EXPECT_EQ(po.Credits[0].Amount, 1250);
    EXPECT_EQ(po.Credits[0].Description, "Core return");
    EXPECT_EQ(po.Fuel[0].Figure3, 300);
    EXPECT_EQ(po.Fuel[0].Text, "Diesel");
    EXPECT_EQ(po.Notes[0], "A");
    // An empty note keeps its place, so "C" stays third instead of moving up.
    EXPECT_EQ(po.Notes[1], "");
    EXPECT_EQ(po.Notes[2], "C");

    // Saved under another name, so the bytes compared are ones the writer produced and not the
    // input left on disk. The order number in the text comes from CurrPo, not from the file name.
    EXPECT_EQ(WriteAndRead("I0009999.pvn"), golden);
}

TEST_F(PoFileTest, AnOrderWithoutLinesReadsAndWritesBackByteForByte) {
    const std::string golden = Golden("po/I0000007.pvn");
    UseWorkFile("I0000007.pvn", golden);
    ASSERT_TRUE(Read());
    EXPECT_EQ(CurrPo.PONumber, 7);
    EXPECT_EQ(CurrPo.Totals.PaymentMethod, 0);
    // With no lines, a list still holds two entries: the end marker and the spare one.
    for (size_t n : {CurrPo.Parts.size(), CurrPo.Sublets.size(), CurrPo.Credits.size(),
                     CurrPo.Fuel.size()})
        EXPECT_EQ(n, 2u);
    EXPECT_EQ(CurrPo.Parts[0].PartNumber, "done");
    EXPECT_EQ(WriteAndRead("I0009999.pvn"), golden);
}

TEST_F(PoFileTest, TheWriterLeavesOutRemovedLinesAndCutsToTheColumns) {
    ClearPo();
    CurrPo.PONumber = 1234567;   // written in full
    // Code 13 is written as the word None with a blank before it.
    CurrPo.Totals.PaymentMethod = 13;
    // Only the first entry may reach the text. "free" and blank part numbers are skipped, as are
    // states "D" and "X", and "done" ends the list, so "AFTER" stays out although it is otherwise
    // a good line.
    CurrPo.Parts = {{std::string(25, 'P'), std::string(39, 'd'), 1, 0, 5, 0, "N"},
                    {"free", "", 1, 1, 1, 0, "O"},
                    {"GONE-1", "", 1, 1, 1, 0, "D"},
                    {"GONE-2", "", 1, 1, 1, 0, "X"},
                    {"  ", "", 1, 1, 1, 0, "N"},
                    {"done", "", 0, 0, 0, 0, ""},
                    {"AFTER", "", 1, 1, 1, 0, "N"}};
    // The blanks around " Tow " are to go, and the taxable "Y" leaves no character on the line.
    CurrPo.Sublets = {{"free", "", 1, 1, "", ""}, {"Tow Co", "T1", -500, 0, " Tow ", "Y"},
                      {"done", "", 0, 0, "", ""}};
    CurrPo.Credits = {{1250, "Core"}, {0, "done"}};
    CurrPo.Fuel = {{1, 2, 3, "  "}, {-4, 5, 6, "Gas"}, {0, 0, 0, "done"}};
    const std::string text = BuildPoText();

    // Returns a section's lines without the empty line that closes it. The search starts two bytes
    // early, at the header's own CR LF, so that an empty section is found as well. For "[Parts]",
    // X and an empty line at the start of a text, from is 9, the double line end is found at 10,
    // and 10 + 2 - 9 = 3 bytes come back: X and its CR LF.
    auto section = [&](const std::string& header) {
        const size_t from = text.find(header + "\r\n") + header.size() + 2;
        return text.substr(from, text.find("\r\n\r\n", from - 2) + 2 - from);
    };
    EXPECT_NE(text.find("PONumber=1234567\r\n"), std::string::npos);
    EXPECT_NE(text.find("PaymentMethod= None\r\n"), std::string::npos);
    // 25 letters are cut to the 20 of the number column and 39 to the 38 of the description. The
    // quantities take 5 columns each and the cost 12; a received quantity of 0 is written as
    // blanks.
    EXPECT_EQ(section("[Parts]"),
              std::string(20, 'P') + std::string(38, 'd') + "    1" + "     " +
                  "           5\r\n");
    // Vendor 31 columns, invoice 10, then cost and price 12 each, set to the right. Unlike a
    // part's quantity, a price of 0 is written as a figure.
    EXPECT_EQ(section("[Sublets]"), "Tow Co" + std::string(25, ' ') + "T1" + std::string(8, ' ') +
                                        std::string(8, ' ') + "-500" + std::string(11, ' ') +
                                        "0Tow\r\n");
    // The amount is set to the left of its 12 columns here, where the other sections set their
    // figures to the right.
    EXPECT_EQ(section("[Credits]"), "1250        Core\r\n");
    EXPECT_EQ(section("[Fuel]"), "          -4           5           6Gas\r\n");
    // The 14 bytes are the header (7), its line end (2), the empty line (2), the NUL (1) and its
    // line end (2). The s suffix keeps the NUL inside the compared string; a plain literal would
    // end there.
    EXPECT_EQ(text.substr(text.size() - 14), "[Notes]\r\n\r\n\0\r\n"s);
}

TEST_F(PoFileTest, NoteLinesKeepTheirEmptyFieldsAndStopAtEight) {
    ClearPo();
    // The notes share one line with a TAB between them. The empty note between A and C is written
    // as nothing between two TABs, the trailing empty ones are dropped, and " C " loses its
    // blanks.
    CurrPo.Notes = {"A", "", " C ", "", "", "", "", ""};
    const std::string text = BuildPoText();
    EXPECT_NE(text.find("[Notes]\r\nA\t\tC\r\n\r\n"), std::string::npos);

    // Nine fields for eight places: the eighth must stay "8", neither overwritten by the ninth nor
    // joined with it.
    UseWorkFile("I0000001.pvn", "[Notes]\r\n1\t2\t3\t4\t5\t6\t7\t8\t9\r\n\r\n\0\r\n"s);
    ASSERT_TRUE(Read());
    EXPECT_EQ(CurrPo.Notes[7], "8");
}

TEST_F(PoFileTest, TheReaderTakesTheSectionsInAnyOrder) {
    // [Parts] comes before [PO], the part line stops after its first quantity, the number has
    // leading zeros and the total is empty; none of this may refuse the order.
    UseWorkFile("I0000001.pvn",
                "[Parts]\r\n" + std::string("P-1") + std::string(17, ' ') + std::string(38, ' ') +
                    "    2\r\n\r\n" +
                    "[PO]\r\nPONumber=000042\r\nStatus=CLOSED\r\n\r\n"
                    "[Totals]\r\nDateOpen=13/45/2024\r\nPOTax=  12.5\r\nPOTotal=\r\n"
                    "PaymentMethod= Amer Ex \r\n\r\n[Notes]\r\n\r\n\0\r\n"s);
    ASSERT_TRUE(Read());
    EXPECT_EQ(CurrPo.PONumber, 42);
    EXPECT_EQ(CurrPo.Status, "CLOSED");
    EXPECT_EQ(CurrPo.Parts[0].PartNumber, "P-1");
    EXPECT_EQ(CurrPo.Parts[0].QuantityOrdered, 2);
    EXPECT_EQ(CurrPo.Totals.Date[PoDateOpen], 0);   // no date: the field stays empty
    EXPECT_EQ(CurrPo.Totals.POTax, 12);             // halves go to the even number
    // The blanks around the word do not count when it is matched to its code.
    EXPECT_EQ(CurrPo.Totals.PaymentMethod, 4);
    EXPECT_EQ(CurrPo.Notes[0], "");
}

// A figure too large for 32 bits or not a number, a section the layout does not know, a
// control byte: neither read as 0 nor passed over, the order is refused by name, with the
// figure and its section, and its file stays as it was.
TEST_F(PoFileTest, ADamagedFigureOrSectionRefusesTheOrder) {
    // Fills the 20 columns of the number and the 38 of the description, so that whatever a case
    // appends starts at the ordered quantity.
    const std::string part = std::string("P-1") + std::string(17, ' ') + std::string(38, ' ');
    // The first three strings are spliced into the sections of the same name; why is the reason
    // expected between the brackets of the message. The [Extra] case opens with an empty line to
    // close [Totals] first, so that its header stands where a section may begin. The control byte
    // is counted from 0: 44 bytes up to the end of the POTax line, then the 9 of "POTotal=1", put
    // it at 53.
    const struct {
        std::string po, totals, parts;
        const char* why;
    } cases[] = {
        {"POShipping=99999999999\r\n", "", "", "the figure 99999999999 in its [PO] section does not fit"},
        {"", "POTotal=1e10\r\n", "", "the figure 1e10 in its [Totals] section does not fit"},
        {"", "", part + "    2    1 99999999999\r\n",
         "the figure 99999999999 in its [Parts] section does not fit"},
        // Not wholly a number: read as 12 it would be saved back as the order's total.
        {"", "POTotal=12#456\r\n", "", "the figure 12#456 in its [Totals] section is not a number"},
        {"", "", part + "    2   1x\r\n", "the figure 1x in its [Parts] section is not a number"},
        {"", "\r\n[Extra]\r\nPONumber=999\r\n", "", "its section [Extra] is not known"},
        {"", "POTotal=1\0\r\n"s, "", "it holds the control byte 0 at byte 53"},
    };
    for (const auto& c : cases) {
        const std::string text = "[PO]\r\nPONumber=000042\r\n" + c.po + "\r\n[Totals]\r\nPOTax=5\r\n" +
                                 c.totals + "\r\n[Parts]\r\n" + c.parts + "\r\n\0\r\n"s;
        UseWorkFile("I0000001.pvn", text);
        ui_.ExpectMsgBox("The purchase order file " + Path("I0000001.pvn") + " is damaged (" + c.why +
                             ") and cannot be opened.", ui::vbOK);
        EXPECT_FALSE(Read()) << c.why;
        // The number 42 stands ahead of the damage in each case and is still gone: a refused order
        // leaves CurrPo empty rather than half filled.
        EXPECT_EQ(CurrPo.PONumber, 0);
        EXPECT_EQ(CurrPo.Totals.POTax, 0);
        EXPECT_EQ(CurrPo.Parts[0].PartNumber, "done");
        EXPECT_EQ(ReadBytes(Path("I0000001.pvn")), text);
    }
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(PoFileTest, AMissingEmptyOrHeldFileIsToldAndLeavesAnEmptyOrder) {
    const std::string message = [&] {
        return "File " + Path("I0000001.pvn") + " locked by another user.  Try again later.";
    }();
    WriteBytes(Path("I0000001.pvn"), Golden("po/I0001234.pvn"));
    CurrPoTag.FileName = "I0000001.pvn";
    int held = files::NoFile;
    // The hold keeps out a second open from the same process too, which is what lets one test play
    // both users.
    ASSERT_TRUE(ReadPOFile(true, held));   // the editor's hold
    ASSERT_NE(held, files::NoFile);

    // A leftover value, to show that a refused read also clears the order that was in CurrPo
    // before.
    CurrPo.PONumber = 55;
    ui_.ExpectMsgBox(message, ui::vbOK);
    EXPECT_FALSE(Read());
    EXPECT_EQ(CurrPo.PONumber, 0);
    EXPECT_EQ(CurrPo.Parts[0].PartNumber, "done");
    // Ends the hold, so that the next failures come from the file itself and not from the lock.
    common::CloseFile(held);

    // An empty file is told as damaged, while a file that is not there gets the same message as a
    // held one.
    WriteBytes(Path("I0000001.pvn"), "");
    ui_.ExpectMsgBox("The purchase order file " + Path("I0000001.pvn") +
                         " is damaged (it is empty) and cannot be opened.", ui::vbOK);
    EXPECT_FALSE(Read());
    std::filesystem::remove(Path("I0000001.pvn"));
    ui_.ExpectMsgBox(message, ui::vbOK);
    EXPECT_FALSE(Read());
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(PoFileTest, ASectionThatCannotBeWrittenIsReported) {
    UseWorkFile("I0001234.pvn", Golden("po/I0001234.pvn"));
    ASSERT_TRUE(Read());
    CurrPoTag.FileName = "I0005555.pvn";

    // Room for the first sections only: the disk fills up half-way through the file.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the size limit raises SIGXFSZ, which by default ends the process. Ignored, the
    // write fails with an error instead, so this must come before the limit is lowered.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit goes down; the hard one stays, so the process may raise it again
    // afterwards.
    small.rlim_cur = 300;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string what;
    // The error is caught here so that the limit and the handler are put back before anything is
    // checked. If nothing is thrown, what stays empty and the check on it fails.
    try {
        WritePOFile();
    } catch (const basic::RuntimeError& e) {
        what = e.what();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(what.find("could not write I0005555.pvn"), std::string::npos) << what;
    // The old text (none: a new order) is back, and no side copy is left.
    EXPECT_EQ(ReadBytes(Path("I0005555.pvn")), "");
    EXPECT_FALSE(files::FileExists(Path("I0005555.pvn.sav")));
    // The file is closed: the next save goes through.
    WritePOFile();
    // The failed save left CurrPo as it was, so the second one gives the full text.
    EXPECT_EQ(ReadBytes(Path("I0005555.pvn")), Golden("po/I0001234.pvn"));
}

namespace {

// Every control byte a box takes (all but CR, LF and NUL) in the vendor's name, a part's
// description and the employee is written as it stands and read back: the order opens.
TEST_F(PoFileTest, ControlBytesTypedInTextsAreKeptAndReadBack) {
    for (int control = 1; control < 32; ++control) {
        if (control == '\r' || control == '\n') continue;
        SCOPED_TRACE(control);
        const std::string c(1, static_cast<char>(control));
        ClearPo();
        CurrPo.PONumber = 42;
        CurrPo.Status = "OPEN";
        CurrPo.Vendor.VendorName = "Ac" + c + "me";
        CurrPo.Employee = "Jo" + c;
        CurrPo.Parts = {{"P-1", "Belt" + c + "V", 1, 0, 100, 0, "N"}, {"done", "", 0, 0, 0, 0, ""}};
        const std::string written = WriteAndRead("I0000042.pvn");
        // Cleared so that the values checked below can only come from the file.
        ClearPo();
        ASSERT_TRUE(Read());
        EXPECT_EQ(common::TrimNull(CurrPo.Vendor.VendorName), "Ac" + c + "me");
        // The control byte is the last character here, so this also shows that it is not trimmed
        // away like a trailing blank.
        EXPECT_EQ(basic::RTrim(CurrPo.Employee), "Jo" + c);
        EXPECT_EQ(basic::RTrim(CurrPo.Parts[0].Description), "Belt" + c + "V");
        EXPECT_EQ(WriteAndRead("I0000042.pvn"), written);
    }
    EXPECT_EQ(ui_.Leftover(), "");
}

} // namespace

// ---- Lost line ends ----------------------------------------------------------------------

// Each CR LF of the golden files removed in turn, its two lines glued into one: the order is
// refused by name as damaged, or read with nothing dropped (written back, it is the order
// the whole file holds).
TEST_F(PoFileTest, ALostLineEndIsRefusedOrReadWithNothingDropped) {
    AddCachedPart("BRK-1001", 3999);
    for (const char* file : {"po/I0001234.pvn", "po/I0000007.pvn"}) {
        SCOPED_TRACE(file);
        const std::string golden = Golden(file);
        UseWorkFile("I0000001.pvn", golden);
        ASSERT_TRUE(Read());
        // The text of the undamaged order, against which each accepted damaged file is measured.
        const std::string sound = BuildPoText();
        // The search runs over the untouched golden text, so each pass loses exactly one line end.
        for (size_t at = golden.find("\r\n"); at != std::string::npos; at = golden.find("\r\n", at + 1)) {
            std::string glued = golden;
            glued.erase(at, 2);
            // Finds the start of the line for the trace text only. On the first line there is no
            // LF before it, and the start is 0.
            const size_t lineEnd = golden.rfind('\n', at);
            const size_t lineStart = lineEnd == std::string::npos ? 0 : lineEnd + 1;
            SCOPED_TRACE("line end after \"" + golden.substr(lineStart, at - lineStart) + "\" at " + std::to_string(at));
            UseWorkFile("I0000001.pvn", glued);
            // A new backend for each pass, so that its message count starts from nothing.
            ui::HeadlessBackend operatorHere;
            operatorHere.ExpectMsgBox([](const ui::Message&) { return ui::vbOK; });
            // Either outcome is accepted, but not a mix: an opened order must give the same text
            // without a message, a refused one exactly one message, the one about damage.
            if (Read()) {
                EXPECT_EQ(BuildPoText(), sound);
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

// A vendor's name and a part's description from records written elsewhere carrying a CR or
// an LF, a note holding a TAB, and a note line reading "[PO]": the order opens again with
// every other field as it was (the CR, LF or TAB a blank), and saved again, the same bytes.
TEST_F(PoFileTest, StoredLineBreaksTabsAndHeaderLikeNotesAreWrittenSoTheOrderOpensAgain) {
    for (const char* mark : {"\r", "\n", "\t"}) {
        const std::string m = mark;
        SCOPED_TRACE(m == "\t" ? "TAB" : m == "\n" ? "LF" : "CR");
        // A TAB may stay inside a name or description, since it does not end a line; CR and LF
        // would, and become blanks. In a note the TAB separates fields, so there it becomes a
        // blank.
        const bool tab = m == "\t";
        for (const char* note : {"[PO]", "[Notes]", "Call" "\t" "back"}) {
            ClearPo();
            CurrPo.PONumber = 42;
            CurrPo.Status = "OPEN";
            CurrPo.Vendor.VendorName = "Acme" + m + "Parts";
            CurrPo.Vendor.City = "Springfield";
            CurrPo.Parts = {{"P-1", "Pad" + m + "set", 4, 2, 2450, 0, "N"},
                            {"P-2", "Gasket", 1, 0, 300, 0, "N"},
                            {"done", "", 0, 0, 0, 0, ""}};
            CurrPo.Notes[0] = note;
            // Shows that the first note stayed one field: had "Call" and "back" been split at the
            // TAB, "Second" would have moved to the third place.
            CurrPo.Notes[1] = "Second";
            const std::string written = WriteAndRead("I0000042.pvn");
            ASSERT_TRUE(Read());
            EXPECT_EQ(CurrPo.Vendor.VendorName, "Acme" + (tab ? m : " ") + "Parts");
            EXPECT_EQ(CurrPo.Vendor.City, "Springfield");
            EXPECT_EQ(basic::RTrim(CurrPo.Parts[0].Description), "Pad" + (tab ? m : " ") + "set");
            EXPECT_EQ(CurrPo.Parts[0].QuantityReceived, 2);
            EXPECT_EQ(CurrPo.Parts[1].PartNumber, "P-2");
            // Trimmed before comparing, so a blank put beside a header-like note is allowed for,
            // but its words must be unchanged.
            EXPECT_EQ(basic::Trim(CurrPo.Notes[0]), std::string(note) == "Call\tback" ? "Call back" : note);
            EXPECT_EQ(basic::Trim(CurrPo.Notes[1]), "Second");
            // The order as read back must give the same bytes, so repeated saves do not change the
            // text any further.
            EXPECT_EQ(WriteAndRead("I0000042.pvn"), written);
        }
    }
    EXPECT_EQ(ui_.Leftover(), "");
}

// Every field of the order's file at its full width and every figure in its own column:
// written and read back, each as it was.
TEST_F(PoFileTest, EveryFieldAtItsFullWidthReadsBack) {
    // Each text gets its own letter and each figure its own digits, so a column that slips into
    // its neighbour shows up as a wrong value.
    const auto full = testsupport::FullWidthText;
    ClearPo();
    CurrPo.PONumber = 4321;
    CurrPo.Status = "OPEN";
    CurrPo.Employee = full(31, 'A');
    CurrPo.VendorInvoiceNumber = full(10, 'B');
    CurrPo.POPaymentComment = full(31, 'C');
    Vendors::VendorRec& v = CurrPo.Vendor;
    v.VendorName = full(32, 'D');
    v.Address = full(33, 'E');
    v.City = full(21, 'F');
    v.State = full(3, 'G');
    v.Zip = full(11, 'H');
    v.Phone1 = full(15, 'I');
    v.Phone1Ext = full(6, 'J');
    v.Phone2 = full(15, 'K');
    v.TaxIdNumber = full(21, 'L');
    CurrPo.Totals.POShipping = 1111;
    CurrPo.Totals.POInputTax = 2222;
    CurrPo.Totals.POInputTotal = 3333;
    // -1234 takes all 5 columns of its quantity, sign included, and follows the full 38 of the
    // description with no blank between them.
    CurrPo.Parts = {{full(20, 'M'), full(38, 'N'), -1234, 4321, 987654321, 0, "O"}, {"done", "", 0, 0, 0, 0, ""}};
    CurrPo.Sublets = {{full(31, 'a'), full(10, 'b'), 123456789, 234567890, full(40, 'c'), "N"},
                      {"done", "", 0, 0, "", ""}};
    CurrPo.Credits = {{345678901, full(64, 'd')}, {0, "done"}};
    CurrPo.Fuel = {{111111111, 222222222, 333333333, full(30, 'e')}, {0, 0, 0, "done"}};
    // A copy, because ClearPo and Read both overwrite CurrPo.
    const auto saved = CurrPo;
    WriteAndRead("I0004321.pvn");
    ClearPo();
    ASSERT_TRUE(Read());
    EXPECT_EQ(CurrPo.Employee, saved.Employee);
    EXPECT_EQ(CurrPo.VendorInvoiceNumber, saved.VendorInvoiceNumber);
    EXPECT_EQ(CurrPo.POPaymentComment, saved.POPaymentComment);
    const Vendors::VendorRec& r = CurrPo.Vendor;
    EXPECT_EQ(r.VendorName, saved.Vendor.VendorName);
    EXPECT_EQ(r.Address, saved.Vendor.Address);
    EXPECT_EQ(r.City, saved.Vendor.City);
    EXPECT_EQ(r.State, saved.Vendor.State);
    EXPECT_EQ(r.Zip, saved.Vendor.Zip);
    EXPECT_EQ(r.Phone1, saved.Vendor.Phone1);
    EXPECT_EQ(r.Phone1Ext, saved.Vendor.Phone1Ext);
    EXPECT_EQ(r.Phone2, saved.Vendor.Phone2);
    EXPECT_EQ(r.TaxIdNumber, saved.Vendor.TaxIdNumber);
    EXPECT_EQ(CurrPo.Totals.POShipping, 1111);
    EXPECT_EQ(CurrPo.Totals.POInputTax, 2222);
    EXPECT_EQ(CurrPo.Totals.POInputTotal, 3333);
    ASSERT_GE(CurrPo.Parts.size(), 1u);
    // Compared without trimming, unlike the shorter texts above: at full width there is no padding
    // to remove, so one lost or added character fails.
    EXPECT_EQ(CurrPo.Parts[0].PartNumber, saved.Parts[0].PartNumber);
    EXPECT_EQ(CurrPo.Parts[0].Description, saved.Parts[0].Description);
    EXPECT_EQ(CurrPo.Parts[0].QuantityOrdered, -1234);
    EXPECT_EQ(CurrPo.Parts[0].QuantityReceived, 4321);
    EXPECT_EQ(CurrPo.Parts[0].Cost, 987654321);
    ASSERT_GE(CurrPo.Sublets.size(), 1u);
    EXPECT_EQ(CurrPo.Sublets[0].Vendor, saved.Sublets[0].Vendor);
    EXPECT_EQ(CurrPo.Sublets[0].VendorInvoice, saved.Sublets[0].VendorInvoice);
    EXPECT_EQ(CurrPo.Sublets[0].Cost, 123456789);
    EXPECT_EQ(CurrPo.Sublets[0].Price, 234567890);
    EXPECT_EQ(CurrPo.Sublets[0].Description, saved.Sublets[0].Description);
    ASSERT_GE(CurrPo.Credits.size(), 1u);
    EXPECT_EQ(CurrPo.Credits[0].Amount, 345678901);
    EXPECT_EQ(CurrPo.Credits[0].Description, saved.Credits[0].Description);
    ASSERT_GE(CurrPo.Fuel.size(), 1u);
    EXPECT_EQ(CurrPo.Fuel[0].Figure1, 111111111);
    EXPECT_EQ(CurrPo.Fuel[0].Figure2, 222222222);
    EXPECT_EQ(CurrPo.Fuel[0].Figure3, 333333333);
    EXPECT_EQ(CurrPo.Fuel[0].Text, saved.Fuel[0].Text);
    EXPECT_EQ(ui_.Leftover(), "");
}
