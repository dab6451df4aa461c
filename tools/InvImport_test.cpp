// tools/InvImport_test.cpp -- the inventory import: the line parse, the classes of lines,
// the records and list files an update writes (against hand-made bytes), and an update
// that meets a cut master, a part added meanwhile or a file held elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/ui/User.h"
#include "stores/Inventory.h"
#include "tools/InvImport.h"
#include "tools/ToolsTestFixture.h"
#include "tools/frmImport1.h"

namespace tools::test {
namespace {

// Tests the parser and the converters directly on lines and records, then drives the import form
// by clicks and compares the files it leaves. The form tests share ImportTest: SetUp writes a
// small inventory and an import file, Open shows a form on it, and Preview and Update announce the
// message box they expect before clicking. An update follows a preview of the same form, because
// cmdUpdate starts disabled. HandMaster and HandTag place the expected fields at literal offsets,
// so the first update is checked against bytes that do not come from the encoders under test.
TEST(ImportParse, FieldsAsTheFormatTakesThem) {
    // For a result other than Record the columns after `result` are fillers and are not compared.
    struct Case {
        const char* line;
        ParsedLine result;
        const char* part;
        const char* desc;
        const char* dept;
        double cost, retail;
        int32_t qty;
    };
    // Prices that do not start with a number, such as "$12.50" and "N/A", are expected as 0, not
    // as a refusal. The last rows stand on both sides of the limits: 32768 and -32769 fail for the
    // quantity while -32768 passes, and 21474836.48 fails as a cost while one cent less passes.
    const Case cases[] = {
        {"AB,123,5W30 OIL,12.5,20,3,", ParsedLine::Record, "AB-123", "5W30 OIL", "5W30", 12.5, 20, 3},
        {"AB,,Oil filter,1,2,2.5,x,y", ParsedLine::Record, "AB-", "Oil filter", "O", 1, 2, 2},
        {"AB,1,\"BOLT, HEX 1/2\",$12.50,N/A,3.5,", ParsedLine::Record, "AB-1", "BOLT, HEX 1/2", "BOLT", 0, 0, 4},
        // The character after the closing quote is the separator, whatever it is.
        {"AB,2,\"NUT\"x 1,2,3,", ParsedLine::Record, "AB-2", "NUT", "NUT", 1, 2, 3},
        // A stray quote inside an unquoted description is text.
        {"AB,3,WASHER 1/2\" FLAT,1,2,3,", ParsedLine::Record, "AB-3", "WASHER 1/2\" FLAT", "WASHER", 1, 2, 3},
        {" A ,B ,  LEADING BLANK,1,2,3,", ParsedLine::Record, " A -B ", "  LEADING BLANK", "", 1, 2, 3},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ,1,ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRS,1,2,3,", ParsedLine::Record,
         "ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLM", "ABCDEFGHIJKLMNOPQRST", 1, 2, 3},
        {"no comma here", ParsedLine::NotARecord, "", "", "", 0, 0, 0},
        {",123,DESC,1,2,3,", ParsedLine::NotARecord, "", "", "", 0, 0, 0},
        {"AB,123,DESC,1,2,3", ParsedLine::Unfinished, "", "", "", 0, 0, 0},     // no comma after field 6
        {"AB,123,\"DESC,1,2,3,", ParsedLine::Unfinished, "", "", "", 0, 0, 0},  // the quote never closes
        {"AB,123", ParsedLine::Unfinished, "", "", "", 0, 0, 0},
        {"AB,1,D,1,2,32768,", ParsedLine::OutOfRange, "", "", "", 0, 0, 0},
        {"AB,1,D,1,2,-32769,", ParsedLine::OutOfRange, "", "", "", 0, 0, 0},
        {"AB,1,D,21474836.48,2,1,", ParsedLine::OutOfRange, "", "", "", 0, 0, 0},
        {"AB,1,D,1,1e400,1,", ParsedLine::OutOfRange, "", "", "", 0, 0, 0},
        {"AB,1,D,21474836.47,-21474836.48,-32768,", ParsedLine::Record, "AB-1", "D", "D", 21474836.47, -21474836.48,
         -32768},
    };
    for (const Case& c : cases) {
        ImportRec rec;
        // An ASSERT, because comparing the fields of a line with the wrong result would only add
        // noise; the line is printed to tell which row failed.
        ASSERT_EQ(ParseImportLine(c.line, rec), c.result) << c.line;
        if (c.result != ParsedLine::Record) continue;
        EXPECT_EQ(rec.PartNumber, c.part) << c.line;
        EXPECT_EQ(rec.Description, c.desc) << c.line;
        EXPECT_EQ(rec.Department, c.dept) << c.line;
        EXPECT_DOUBLE_EQ(rec.Cost, c.cost) << c.line;
        EXPECT_DOUBLE_EQ(rec.Retail, c.retail) << c.line;
        EXPECT_EQ(rec.InStock, c.qty) << c.line;
    }
}

// The tag file ends a number at its first NUL: "AB\0X" and "AB\0Y" would be one part "AB".
TEST(ImportParse, AControlByteInAFieldRefusesTheLine) {
    using namespace std::string_literals;
    // The s suffix keeps the full length of the literal; as plain C strings the first two would
    // end at their NUL and be tested as "AB" and "AB,". The rows put the byte in field 1, field 2,
    // a plain and a quoted description, the cost and the quantity.
    const std::string refused[] = {"AB\0X,1,D,1,2,3,"s, "AB,\0Y,D,1,2,3,"s, "AB,1,OIL\tFILTER,1,2,3,"s,
                                   "AB,1,\"OIL\nFILTER\",1,2,3,"s, "AB,1,D,1\x7f,2,3,"s, "AB,1,D,1,2,3\x01,"s};
    for (const std::string& line : refused) {
        ImportRec rec;
        EXPECT_EQ(ParseImportLine(line, rec), ParsedLine::ControlByte) << line;
    }
    // Past the comma after the quantity nothing is read.
    ImportRec rec;
    // The NUL and the tab stand after the sixth comma, where the parser's scan for control bytes
    // stops.
    EXPECT_EQ(ParseImportLine("AB,1,D,1,2,3,\0\t"s, rec), ParsedLine::Record);
    // 0xE9 is negative where char is signed and would then compare as less than a blank; this
    // holds the parser to its comparison as unsigned char.
    EXPECT_EQ(ParseImportLine("AB,1,D\xe9,1,2,3,"s, rec), ParsedLine::Record);   // a letter of the code page
}

// The pairs are quantity and expected level. 3 halves to 1.5 and goes to 2, 5 to 2.5 and also to
// 2, -3 to -1.5 and so to -2. 0, 1 and -1 round to zero and must come out as 1.
TEST(ImportParse, ReorderLevelIsHalfTheQuantityNeverZero) {
    const std::pair<int32_t, int16_t> cases[] = {{0, 1}, {1, 1}, {3, 2}, {5, 2}, {-1, 1}, {-3, -2}, {8, 4}};
    for (const auto& [qty, reorder] : cases) {
        ImportRec rec;
        rec.PartNumber = "P";
        rec.InStock = qty;
        const Inventory::InvMastRec m = ImportedMaster(rec);
        EXPECT_EQ(m.ReorderLevel, reorder) << qty;
        EXPECT_EQ(m.QtyInStock, qty);
        EXPECT_EQ(m.IdealLevel, qty);
    }
}

TEST(ImportParse, ListLineColumns) {
    ImportRec rec;
    ASSERT_EQ(ParseImportLine("AB,1,OIL,12.5,123456.789,7,", rec), ParsedLine::Record);
    rec.Mark = "*I";
    // The columns are 3, 21, 39, 20, 7, 7 and 5 wide, with one blank between them from the part
    // number on. "AB-1" therefore takes 17 blanks to fill its column and "OIL" 36 as description,
    // 17 as department. The retail price needs nine characters and keeps its first seven.
    EXPECT_EQ(ImportListLine(rec), "*I AB-1" + std::string(17, ' ') + " OIL" + std::string(36, ' ') + " OIL" +
                                       std::string(17, ' ') + "   12.50 123456.     7");
}

TEST(ImportParse, NameListsMergeSortedOnceWithoutBlanks) {
    // The file itself holds a blank name and OIL twice, so the merge has to tidy what was there
    // and not just the names added.
    const std::string file = std::string("OIL") + std::string(17, ' ') + std::string(20, ' ') + "BRAKES" +
                             std::string(14, ' ') + "OIL" + std::string(17, ' ') + "\r\n";
    // By character code digits come before capitals and capitals before small letters, which puts
    // "brakes" last and keeps it apart from "BRAKES".
    EXPECT_EQ(MergedNameList(file, {"5W30", "", "BRAKES", "brakes"}),
              "5W30" + std::string(16, ' ') + "BRAKES" + std::string(14, ' ') + "OIL" + std::string(17, ' ') +
                  "brakes" + std::string(14, ' ') + "\r\n");
    // With no names at all the line end is still written.
    EXPECT_EQ(MergedNameList("", {}), "\r\n");
    // The second name is shorter than its 20 columns and ends at the CR; it still counts as a
    // name.
    EXPECT_EQ(NameListOf("A" + std::string(19, ' ') + "B\r\nignored"), (std::vector<std::string>{"A", "B"}));
}

// Hand-made records, field by field at their offsets.
void PutBytes(std::string& rec, size_t at, const std::string& text) { rec.replace(at, text.size(), text); }
// The type of v decides how many bytes are written, so callers spell it out, as in
// int32_t{400000}; a value of the wrong width would overwrite the neighbouring field or leave part
// of its own at zero.
template <class T>
void PutInt(std::string& rec, size_t at, T v) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));   // the machine is little-endian, as the files are
    rec.replace(at, sizeof(T), bytes, sizeof(T));
}

// Cost and retail are the first and last of four 4-byte prices from offset 265 on; the two between
// stay zero from the fill. The quantity goes in twice, at 331 and 333, since an imported part has
// the same figure in stock and as its ideal level.
std::string HandMaster(const std::string& part, const std::string& desc, const std::string& dept, int32_t cost,
                       int32_t retail, int16_t qty, int16_t reorder) {
    // The zero fill also ends and pads the texts, so PutBytes need write only their characters.
    std::string rec(344, '\0');
    PutBytes(rec, 0, part);
    PutBytes(rec, 105, desc);
    PutBytes(rec, 144, dept);
    PutBytes(rec, 165, "KORVALD");
    PutInt(rec, 265, cost);
    PutInt(rec, 277, retail);
    PutInt(rec, 293, int32_t{400000});
    rec[297] = 1;
    PutInt(rec, 329, reorder);
    PutInt(rec, 331, qty);
    PutInt(rec, 333, qty);
    // ImportedMaster sets both heads to -1, so the zero fill would not match here. The second one
    // ends exactly at byte 344.
    PutInt(rec, 336, int32_t{-1});
    PutInt(rec, 340, int32_t{-1});
    return rec;
}

// `master` is the byte offset of the part's master record, not its number: the second master is at
// 344. As in the master, the prices are four in a row, here from 60 on, with the middle two left
// zero.
std::string HandTag(const std::string& part, const std::string& desc, int32_t cost, int32_t retail, int16_t qty,
                    int32_t master) {
    std::string rec(128, '\0');
    PutBytes(rec, 0, part);
    PutBytes(rec, 21, desc);
    PutInt(rec, 60, cost);
    PutInt(rec, 72, retail);
    PutInt(rec, 76, qty);
    PutInt(rec, 78, master);
    rec[82] = 1;
    return rec;
}

// The name may have at most 20 characters; the count of blanks is an unsigned subtraction and
// would wrap for a longer one.
std::string Padded(const std::string& name) { return name + std::string(20 - name.size(), ' '); }

// Gives each form test its own inventory of one part, OLD-1, with name lists and an import file
// that holds most kinds of line.
class ImportTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        // The one master is at offset 0, and the tag written next points there.
        WriteBytes(Inventory::InvMastFileName, Masters({Master("OLD-1")}));
        WriteBytes(Inventory::InvTagFileName, Tags({Tag("OLD-1", 0)}));
        // The blank name takes a place in the list: the preview counts two departments, and the
        // update drops it when it rewrites the file.
        WriteBytes("ZRDEPART.DAT", Padded("OIL") + Padded("") + "\r\n");
        // Differs from the import's maker in letter case only and has no line end, so the update
        // must add a second name and supply the CR LF.
        WriteBytes("ZRMANUFA.DAT", Padded("Korvald"));
        WriteBytes("import.csv", "Part1,Part2,Description,Cost,Retail,Qty,\r\n"
                                 "AB,123,\"BOLT, HEX 1/2\",12.5,20,3,\r\n"
                                 "\r\n"
                                 "OLD,1,already there,1,2,3,\r\n"
                                 "AB,123,BOLT again,1,2,3,\r\n"
                                 "CD,9,oil filter 1/2\" thread,$12.50,N/A,0,\r\n"
                                 "no comma\r\n"
                                 ",5,empty field one,1,2,3,\r\n"
                                 "EF,,OIL,,,,\r\n"
                                 "GH,1,UNFINISHED,1,2,3\r\n"
                                 "IJ,1,BIG,1,2,99999,\r\n");
    }
    frmImport1& Open() {
        // A second call replaces the form and destroys the one before, so a reference from an
        // earlier Open must not be used after it.
        form_ = std::make_unique<frmImport1>();
        form_->Show();
        ui::User::Retype(form_->txtFileName, DataDir + "import.csv");
        return *form_;
    }
    void Preview(frmImport1& f) {
        // Announced before the click, because the box comes up while the click is being handled.
        ui_.ExpectMsgBox([](const ui::Message& m) {
            EXPECT_EQ(m.Prompt, "Review the import information.\r\n\r\nIf all is acceptable, click the Update button "
                                "to save the new records.");
            return ui::vbOK;
        });
        ui::User::Click(f.cmdPreview);
    }
    void Update(frmImport1& f, int added) {
        ui_.ExpectMsgBox("Inventory updated.\r\n\r\nRecords added = " + std::to_string(added), ui::vbOK);
        ui::User::Click(f.cmdUpdate);
    }
    // Copies the rows so that a whole list can be compared at once and a failure prints both
    // sides.
    static std::vector<std::string> Lines(const ui::ListBox& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
        return lines;
    }
    std::unique_ptr<frmImport1> form_;
};

TEST_F(ImportTest, PreviewCountsAndUpdateWritesTheHandMadeRecords) {
    // Kept from before the import, so that the update can be shown to append and leave the old
    // records as they were.
    const std::string oldMasters = ReadBytes(Inventory::InvMastFileName), oldTags = ReadBytes(Inventory::InvTagFileName);
    frmImport1& f = Open();
    EXPECT_FALSE(f.cmdUpdate.Enabled);
    Preview(f);
    // The three parts to add are AB-123, CD-9 and EF-. CD-9 brings no department because its
    // description starts with a small letter. The line without a comma and the one with an empty
    // first field get no message and are not among the two skipped.
    EXPECT_EQ(Lines(f.List1), (std::vector<std::string>{
        "Data directory is " + DataDir, "Existing Departments = 2", "Existing Inventory records = 1",
        "Line 10 skipped: it ends before its last field.", "Line 11 skipped: a quantity or price is too large.",
        "Import file loaded.", "Total import records = 9", "Duplicate Master records (*M) = 1",
        "Duplicate Import records (*I) = 1", "Inventory records to be added = 3", "Departments to be added = 1",
        "Lines skipped = 2"}));
    // The blank department is already listed; BOLT is new; OIL is there.
    EXPECT_EQ(Lines(f.List2), (std::vector<std::string>{"BOLT"}));
    ASSERT_EQ(f.List3.ListCount(), 6);
    EXPECT_EQ(f.List3.List(0).substr(0, 9), "   AB-123");
    EXPECT_EQ(f.List3.List(3), "* Duplicate Inventory Part Number(s)");
    EXPECT_EQ(f.List3.List(4).substr(0, 9), "*I AB-123");
    EXPECT_EQ(f.List3.List(5).substr(0, 8), "*M OLD-1");
    EXPECT_EQ(ReadBytes(Inventory::InvMastFileName), oldMasters);   // the preview writes nothing
    EXPECT_TRUE(f.cmdUpdate.Enabled);

    Update(f, 3);
    EXPECT_EQ(f.List1.List(f.List1.ListCount() - 1), "Inventory updated (3 records added).");
    EXPECT_FALSE(f.cmdPreview.Enabled);
    EXPECT_FALSE(f.cmdUpdate.Enabled);
    // 12.5 and 20 are stored as 1250 and 2000 cents, and a quantity of 3 gives reorder level 2.
    // The unreadable and the empty numbers of CD-9 and EF- are stored as 0, with the reorder level
    // raised to 1.
    EXPECT_EQ(ReadBytes(Inventory::InvMastFileName),
              oldMasters + HandMaster("AB-123", "BOLT, HEX 1/2", "BOLT", 1250, 2000, 3, 2) +
                  HandMaster("CD-9", "oil filter 1/2\" thread", "", 0, 0, 0, 1) +
                  HandMaster("EF-", "OIL", "OIL", 0, 0, 0, 1));
    // The old master fills bytes 0 to 343, so the new ones, and the pointers in their tags, are at
    // 344, 688 and 1032.
    EXPECT_EQ(ReadBytes(Inventory::InvTagFileName),
              oldTags + HandTag("AB-123", "BOLT, HEX 1/2", 1250, 2000, 3, 344) +
                  HandTag("CD-9", "oil filter 1/2\" thread", 0, 0, 0, 688) + HandTag("EF-", "OIL", 0, 0, 0, 1032));
    EXPECT_EQ(ReadBytes("ZRDEPART.DAT"), Padded("BOLT") + Padded("OIL") + "\r\n");
    // The maker in other letter case is not the import's.
    EXPECT_EQ(ReadBytes("ZRMANUFA.DAT"), Padded("KORVALD") + Padded("Korvald") + "\r\n");

    // The same file again adds nothing.
    form_->Unload();
    frmImport1& again = Open();
    Preview(again);
    EXPECT_EQ(again.List1.List(9), "Inventory records to be added = 0");
    EXPECT_EQ(again.List1.List(7), "Duplicate Master records (*M) = 5");
    const std::string masters = ReadBytes(Inventory::InvMastFileName), tags = ReadBytes(Inventory::InvTagFileName);
    const std::string depts = ReadBytes("ZRDEPART.DAT"), makers = ReadBytes("ZRMANUFA.DAT");
    // Even an update without new parts reports its result. The name lists must come out byte for
    // byte the same, since merging a sorted list without repeats changes nothing.
    Update(again, 0);
    EXPECT_EQ(ReadBytes(Inventory::InvMastFileName), masters);
    EXPECT_EQ(ReadBytes(Inventory::InvTagFileName), tags);
    EXPECT_EQ(ReadBytes("ZRDEPART.DAT"), depts);
    EXPECT_EQ(ReadBytes("ZRMANUFA.DAT"), makers);
}

TEST_F(ImportTest, LinesWithANulAreSkippedByNumberAndMakeNoPart) {
    using namespace std::string_literals;
    // The s suffix keeps the NULs and what follows them; without it the file would end inside its
    // second line.
    WriteBytes("import.csv", "header\r\nAB\0X,1,D,1,2,3,\r\nAB\0Y,1,D,1,2,3,\r\nCD,1,D,1,2,3,\r\n"s);
    const std::string oldMasters = ReadBytes(Inventory::InvMastFileName);
    frmImport1& f = Open();
    Preview(f);
    const std::vector<std::string> said = Lines(f.List1);
    EXPECT_NE(std::find(said.begin(), said.end(), "Line 2 skipped: a field holds a control character."), said.end());
    EXPECT_NE(std::find(said.begin(), said.end(), "Line 3 skipped: a field holds a control character."), said.end());
    EXPECT_NE(std::find(said.begin(), said.end(), "Lines skipped = 2"), said.end());
    Update(f, 1);
    const std::string masters = ReadBytes(Inventory::InvMastFileName);
    ASSERT_EQ(masters.size(), oldMasters.size() + 344);
    EXPECT_EQ(Inventory::DecodeInvMast(masters.substr(oldMasters.size())).StockNumber, "CD-1");
}

TEST_F(ImportTest, OnlyTheFirstLineIsSkipped) {
    // This line would parse as a good record. It is passed over for its place in the file, not for
    // its content.
    WriteBytes("import.csv", "AB,1,HEADER,1,2,3,\r\n");
    frmImport1& f = Open();
    Preview(f);
    EXPECT_EQ(f.List1.List(4), "Total import records = 0");
    EXPECT_EQ(f.List3.ListCount(), 0);
}

TEST_F(ImportTest, ACutMasterIsAppendedOnTheBoundaryAndAPartAddedMeanwhileIsNot) {
    // The master file ends in 100 bytes of a record that was never completed, 444 bytes in all.
    WriteBytes(Inventory::InvMastFileName, Masters({Master("OLD-1")}) + std::string(100, 'x'));
    frmImport1& f = Open();
    Preview(f);
    // Another workstation adds AB-123 between the preview and the update.
    WriteBytes(Inventory::InvTagFileName, Tags({Tag("OLD-1", 0), Tag("AB-123", 0)}));
    // Two and not three: the number taken into the tag file since the preview has to be noticed by
    // the update itself.
    Update(f, 2);
    const std::string masters = ReadBytes(Inventory::InvMastFileName);
    // OLD-1, the cut slot, CD-9 and EF-. The new records start at 688, the first multiple of 344
    // past the 444 bytes, or they would not line up with the offsets in their tags.
    ASSERT_EQ(masters.size(), 344u * 4);
    EXPECT_EQ(masters.substr(344, 100), std::string(100, 'x'));
    EXPECT_EQ(Inventory::DecodeInvMast(masters.substr(688, 344)).StockNumber, "CD-9");
    const std::string tags = ReadBytes(Inventory::InvTagFileName);
    ASSERT_EQ(tags.size(), 128u * 4);
    // The tags have no slot for the cut master, so the third tag, at 256, points to the third
    // master slot, at 688.
    EXPECT_EQ(Inventory::DecodeInvTag(tags.substr(256, 128)).Tag, 688);
    EXPECT_EQ(Inventory::DecodeInvTag(tags.substr(384, 128)).Tag, 1032);
    const std::vector<std::string> said = Lines(f.List1);
    EXPECT_NE(std::find(said.begin(), said.end(), "Already in the inventory, not added: AB-123"), said.end());
}

TEST_F(ImportTest, MissingNameAndFilesAreSaidAndNothingChanges) {
    frmImport1& f = Open();
    // A name of blanks counts as no name.
    ui::User::Retype(f.txtFileName, "  ");
    ui_.ExpectMsgBox("You must select a file to import.", ui::vbOK);
    ui::User::Click(f.cmdPreview);
    EXPECT_EQ(f.List1.ListCount(), 0);

    ui::User::Retype(f.txtFileName, DataDir + "nothere.csv");
    ui_.ExpectMsgBox([](const ui::Message& m) {
        // rfind with position 0 tests whether the prompt starts with this text; the rest of the
        // wording is left open.
        EXPECT_EQ(m.Prompt.rfind("The import file ", 0), 0u) << m.Prompt;
        return ui::vbOK;
    });
    ui::User::Click(f.cmdPreview);
    EXPECT_FALSE(f.cmdUpdate.Enabled);

    ui::User::Retype(f.txtFileName, DataDir + "import.csv");
    Preview(f);
    const std::string masters = ReadBytes(Inventory::InvMastFileName), tags = ReadBytes(Inventory::InvTagFileName);
    {
        // Holds the tag file until the end of this block. The later update can succeed because the
        // holder is gone by then.
        OtherCopy holder(DataDir + Inventory::InvTagFileName);
        ui_.ExpectMsgBox([](const ui::Message& m) {
            EXPECT_EQ(m.Prompt.rfind("Unable to open Inventory Tag File\r\n", 0), 0u) << m.Prompt;
            EXPECT_NE(m.Prompt.find("\r\nClick Retry to try again or Cancel to quit"), std::string::npos);
            return ui::vbCancel;
        });
        ui::User::Click(f.cmdUpdate);
    }
    // The tag file was the one refused, yet the master must be unchanged too: a master written
    // without its tag would be a part that cannot be found by number.
    EXPECT_EQ(ReadBytes(Inventory::InvMastFileName), masters);
    EXPECT_EQ(ReadBytes(Inventory::InvTagFileName), tags);
    EXPECT_TRUE(f.cmdUpdate.Enabled);   // a second click tries again
    // Works from the same preview; a refused update does not ask for a new one.
    Update(f, 3);
}

TEST_F(ImportTest, BrowseFillsTheNameAndACancelKeepsIt) {
    frmImport1& f = Open();
    ui_.ExpectDialog(ui::DialogChoice::Cancelled());
    ui::User::Click(f.cmdBrowse);
    // A cancelled dialog must not clear or change the name already typed.
    EXPECT_EQ(f.txtFileName.Text(), DataDir + "import.csv");
    EXPECT_EQ(f.CommonDialog1.InitDir, DataDir);
    ui_.ExpectDialog(ui::DialogChoice::File(DataDir + "import.csv"));
    ui::User::Click(f.cmdBrowse);
    EXPECT_EQ(f.txtFileName.Text(), DataDir + "import.csv");
}

} // namespace
} // namespace tools::test
