// Tests of the canned labor and canned note files: their lines against hand-made bytes, the
// merge that keeps another workstation's items, the rate arithmetic and the printed lists.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "common/Amounts.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/files/Files.h"
#include "platform/print/Document.h"
#include "settings/CannedLists.h"
#include "stores/InvKits.h"
#include "stores/InvRecords.h"
#include "settings/SettingsTestFixture.h"

namespace settings::test {
namespace {

// Pins the text of canned labor and note lines, then the files and printed pages built from them.
// The line tests call the formatting and parsing functions directly; the file tests write raw
// bytes, Load, change Items, Save and compare the bytes. Save merges with the file as it stands at
// that moment, so several tests alter the file between Load and Save. A labor line is 36
// characters of figures, three fields of 12, then text split by tabs. Figures are whole
// hundredths: 150 is 1.50 hours and 6000 is 60.00.
CannedLaborItem Item(int32_t hours, int32_t rate, int32_t total, std::string text0,
                     std::initializer_list<std::string> more = {}) {
    CannedLaborItem item{hours, rate, total, {}};
    item.Text[0] = std::move(text0);
    size_t i = 1;
    for (const std::string& t : more) item.Text[i++] = t;
    return item;
}

// The worked example: 150 and nine spaces, 6000 and eight, eight spaces and 9000, then the
// padded code with line 1, a Tab, line 2.
const std::string BrakeLine = "150         6000                9000BRK1 Replace front pads\tResurface rotors";

// Hours and rate stand left-aligned in their 12 characters, the total right-aligned in the next
// 12. Text[0] holds the code and the first line together: the first five characters are the code,
// which LaborCode returns without its padding, and LaborLine1 returns the rest.
TEST(CannedLaborLineTest, TheWorkedExampleByteForByteBothWays) {
    const CannedLaborItem item = Item(150, 6000, 9000, "BRK1 Replace front pads", {"Resurface rotors"});
    EXPECT_EQ(CannedLaborLine(item), BrakeLine);
    const CannedLaborItem back = ParseCannedLaborLine(BrakeLine);
    EXPECT_EQ(back.Hours, 150);
    EXPECT_EQ(back.Rate, 6000);
    EXPECT_EQ(back.Total, 9000);
    EXPECT_EQ(back.Text[0], "BRK1 Replace front pads");
    EXPECT_EQ(LaborCode(back), "BRK1");
    EXPECT_EQ(LaborLine1(back), "Replace front pads");
    EXPECT_EQ(back.Text[1], "Resurface rotors");
    EXPECT_EQ(back.Text[2], "");
}

// Position decides what is read: after 36 blanks the figures are 0 and the text begins. In the
// last case eleven digits and a blank fill the hours field, so the 1 lands in the rate. Ties go to
// the even number: 12.5 gives 12 and -3.5 gives -4.
TEST(CannedLaborLineTest, LinesReadAsTheListReadsThem) {
    const struct {
        const char* name;
        std::string line;
        int32_t hours, rate, total;
        CannedTexts text;
    } cases[] = {
        {"empty line", "", 0, 0, 0, {}},
        {"short line keeps its numbers", "12", 12, 0, 0, {}},
        {"no number gives 0, fractions half to even", "x           12.5        -3.5        AB", 0, 12, -4, {"AB"}},
        {"nine pieces keep eight", std::string(36, ' ') + "A\tB\tC\tD\tE\tF\tG\tH\tI", 0, 0, 0,
         {"A", "B", "C", "D", "E", "F", "G", "H"}},
        {"pieces trimmed, empty ones kept in place", std::string(36, ' ') + " A \t\t C ", 0, 0, 0, {"A", "", "C"}},
        {"a figure beyond 32 bits is held at the limit", "99999999999 1", INT32_MAX, 1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CannedLaborItem item = ParseCannedLaborLine(c.line);
        EXPECT_EQ(item.Hours, c.hours);
        EXPECT_EQ(item.Rate, c.rate);
        EXPECT_EQ(item.Total, c.total);
        EXPECT_EQ(item.Text, c.text);
    }
}

// Writing trims and packs the text, so a line's place is not kept over a save: "four" moves from
// Text[3] to Text[2] and "six" from Text[5] to Text[3].
TEST(CannedLaborLineTest, BlankLinesBetweenFilledOnesAreNotWrittenAndLaterLinesMoveUp) {
    const CannedLaborItem item = Item(-25, 0, -1234, "AB   ", {"two", "", " four ", "", "six"});
    const std::string line = CannedLaborLine(item);
    EXPECT_EQ(line, "-25         0                  -1234AB\ttwo\tfour\tsix");
    const CannedLaborItem back = ParseCannedLaborLine(line);
    EXPECT_EQ(back.Text, (CannedTexts{"AB", "two", "four", "six"}));
    EXPECT_EQ(LaborCode(back), "AB");
    EXPECT_EQ(LaborLine1(back), "");
    // Once packed, the item writes the same bytes again, so repeated saves do not shift its lines
    // further.
    EXPECT_EQ(CannedLaborLine(back), line);
}

// A blank first line is the exception to the packing: it stays as a leading tab, or "second" would
// read back as the note's first line.
TEST(CannedNoteLineTest, NotesJoinTheirNonBlankLinesByTabs) {
    const struct {
        const char* name;
        CannedTexts note;
        std::string line;
        CannedTexts readBack;
    } cases[] = {
        {"lines 1, 3 and 5", {"one", "", "three", "", "five"}, "one\tthree\tfive", {"one", "three", "five"}},
        {"blank first line", {"", "second"}, "\tsecond", {"", "second"}},
        {"all blank", {}, "", {}},
        {"pieces trimmed", {"  a  ", " b "}, "a\tb", {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CannedNoteLine(CannedNoteItem{c.note}), c.line);
        EXPECT_EQ(ParseCannedNoteLine(c.line).Text, c.readBack);
    }
    EXPECT_EQ(ParseCannedNoteLine("1\t2\t3\t4\t5\t6\t7\t8\t9\t10").Text,
              (CannedTexts{"1", "2", "3", "4", "5", "6", "7", "8"}));
}

// LaborTotal multiplies hundredths of an hour by cents and divides by 100: 125 * 4550 = 568750
// gives 5687.5. A result outside 32 bits comes back as nullopt, not as a wrapped figure.
TEST(LaborFigureTest, TotalsAndTypedFiguresRoundHalfToEvenIn64Bits) {
    EXPECT_EQ(LaborTotal(125, 4550), 5688);  // 5687.5 cents to the even cent
    EXPECT_EQ(LaborTotal(150, 6000), 9000);
    EXPECT_EQ(LaborTotal(50, 4525), 2262);   // 2262.5 to the even 2262
    EXPECT_EQ(LaborTotal(-125, 4550), -5688);
    EXPECT_EQ(LaborTotal(100000, 3000000), std::nullopt); // 300,000,000,000 / 100 does not fit
    EXPECT_EQ(LaborTotal(4000000, 5000), 200000000);       // the product alone would not fit 32 bits
    // 5 and -5 need a filled zero and a sign in front of it (0.05, -0.05). INT32_MIN is in the
    // list because its magnitude does not fit an int32_t.
    for (int32_t h : {0, 5, -5, 50, -50, 150, 5688, -123456, INT32_MAX, INT32_MIN})
        EXPECT_EQ(common::CentsText(h), basic::Format(h / 100.0, "0.00")) << h;
    EXPECT_EQ(TypedHundredths("1.5"), 150);
    EXPECT_EQ(TypedHundredths(" 45.505"), 4550);            // 4550.5 to the even 4550
    // Text without a number counts as 0, while 30000000 would be 3,000,000,000 hundredths, above
    // 2,147,483,647, and gives nullopt. A caller can tell the two apart.
    EXPECT_EQ(TypedHundredths("abc"), 0);
    EXPECT_EQ(TypedHundredths("30000000"), std::nullopt);
}

// ---- Loading and saving ---------------------------------------------------------------------

class CannedFileTest : public SettingsTest {};

TEST_F(CannedFileTest, LoadSaveKeepsFileOrderDropsDeletedAndAddsAtTheEnd) {
    WriteBytes("ZRCANLAB.DAT", "100         5000                5000ZZ   Last by code\r\n" + BrakeLine + "\r\n\r\n");
    CannedLaborFile file;
    std::string error;
    ASSERT_TRUE(file.Load(error)) << error;
    ASSERT_EQ(file.Items.size(), 3u);
    EXPECT_EQ(file.Items[2].Text[0], ""); // the empty line is an item of its own
    // A deleted item is marked and stays in Items, so the positions of the others hold until Save
    // leaves it out.
    file.Items[0].Text[0] = DeletedMark;
    file.Items.push_back(Item(50, 6000, 3000, "OIL  Change oil"));
    ASSERT_TRUE(file.Save(error)) << error;
    // The empty item is written as its three zero figures.
    EXPECT_EQ(ReadBytes("ZRCANLAB.DAT"), BrakeLine + "\r\n" + "0           0                      0\r\n" +
                                             "50          6000                3000OIL  Change oil\r\n");
}

TEST_F(CannedFileTest, MissingFileIsAnEmptyListAndAHeldOneIsReportedAndNotWritten) {
    CannedNotesFile notes;
    std::string error;
    ASSERT_TRUE(notes.Load(error));
    EXPECT_TRUE(notes.Items.empty());
    notes.Items.push_back(CannedNoteItem{{"first note"}});
    ASSERT_TRUE(notes.Save(error));
    EXPECT_EQ(ReadBytes("ZRCANNOT.DAT"), "first note\r\n");

    files::File other = files::File::Open(Path("ZRCANNOT.DAT"), files::Mode::Binary, files::Access::Read,
                                          files::Lock::ReadWrite);
    CannedNotesFile second;
    EXPECT_FALSE(second.Load(error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    notes.Items.push_back(CannedNoteItem{{"second"}});
    EXPECT_FALSE(notes.Save(error));
    other.Close();
    EXPECT_EQ(ReadBytes("ZRCANNOT.DAT"), "first note\r\n");
    // A failed Save keeps the pending items: the same object saves again once the file is free,
    // and "second" need not be added anew.
    ASSERT_TRUE(notes.Save(error));
    EXPECT_EQ(ReadBytes("ZRCANNOT.DAT"), "first note\r\nsecond\r\n");
}

// Another workstation saved while this window was open: its add, edit and delete stay, and
// this window's own changes are applied to the file as it is now.
TEST_F(CannedFileTest, ASaveKeepsWhatAnotherWorkstationSavedMeanwhile) {
    WriteBytes("ZRCANNOT.DAT", "alpha\r\nbravo\r\ncharlie\r\ndelta\r\n");
    CannedNotesFile mine;
    std::string error;
    ASSERT_TRUE(mine.Load(error));
    // The other workstation: edits alpha's second line, deletes charlie, adds echo.
    WriteBytes("ZRCANNOT.DAT", "alpha\tmore\r\nbravo\r\ndelta\r\necho\r\n");
    mine.Items[1].Text[0] = "bravo changed";   // edited here
    mine.Items[3].Text[0] = DeletedMark;        // delta deleted here
    mine.Items[2].Text[1] = "kept";             // charlie, gone there, edited here
    mine.Items.push_back(CannedNoteItem{{"foxtrot"}});
    // The file's present order comes first: alpha, bravo and echo, with delta taken out. Charlie
    // has no place there any more and follows them, so an edit here outlives a deletion there; the
    // new foxtrot comes last.
    ASSERT_TRUE(mine.Save(error)) << error;
    EXPECT_EQ(ReadBytes("ZRCANNOT.DAT"), "alpha\tmore\r\nbravo changed\r\necho\r\ncharlie\tkept\r\nfoxtrot\r\n");
    // Save also replaces Items with the merged list: it now holds the other workstation's "more",
    // and the marked delta is gone.
    ASSERT_EQ(mine.Items.size(), 5u);
    EXPECT_EQ(mine.Items[0].Text[1], "more");
}

// Both processes load the one-item file before either saves. The pipes force the order: the child
// loads and signals on `ready`, the parent loads and signals on `go`, the child saves and exits,
// and the parent saves last from a list that lacks the child's item.
TEST_F(CannedFileTest, TwoProcessesEachAddingAnItemKeepBoth) {
    WriteBytes("ZRCANLAB.DAT", BrakeLine + "\r\n");
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // If the child kept go[1] open, its own read of `go` would not end when the parent closes
        // that pipe without writing.
        close(ready[0]);
        close(go[1]);
        CannedLaborFile theirs;
        std::string e;
        char c = 'r';
        // Exit status 1 means a failed load or signal, 2 a failed save. _exit is used because exit
        // would run the handlers and flush the buffers inherited from the test runner.
        if (!theirs.Load(e) || write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1) _exit(1);
        theirs.Items.push_back(Item(100, 6000, 6000, "TIRE Mount and balance"));
        _exit(theirs.Save(e) ? 0 : 2);
    }
    // Only the child writes `ready` and reads `go`: a child that ends early is seen at once.
    close(ready[1]);
    close(go[0]);
    char c;
    // The two loads one after the other: a load holds the file to itself while it reads.
    const bool childLoaded = read(ready[0], &c, 1) == 1;
    CannedLaborFile mine;
    std::string error;
    // Failures are gathered in flags and asserted after waitpid: an ASSERT here would return from
    // the test with the child not yet waited for.
    const bool loaded = childLoaded && mine.Load(error);
    if (loaded) mine.Items.push_back(Item(50, 6000, 3000, "OIL  Change oil"));
    const bool told = loaded && write(go[1], "g", 1) == 1;
    close(ready[0]);
    // This must come before waitpid. If no byte was sent, closing `go` gives the child end of
    // file; otherwise both processes would wait for each other.
    close(go[1]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(childLoaded && loaded && told) << error;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(mine.Save(error)) << error;
    const std::string text = ReadBytes("ZRCANLAB.DAT");
    EXPECT_EQ(text.rfind(BrakeLine + "\r\n", 0), 0u);
    EXPECT_NE(text.find("TIRE Mount and balance\r\n"), std::string::npos);
    EXPECT_NE(text.find("OIL  Change oil\r\n"), std::string::npos);
}

// The links on file with this program's laid over them: one link per code whether padded or
// typed, sorted by code, empty codes left out, another workstation's links kept.
TEST_F(CannedFileTest, LaborKitLinksAreWrittenSortedOnePerCode) {
    // The links on file are out of order, so the result shows that they are sorted too. BRK1 takes
    // KIT-B over KIT-OLD, and an empty kit number is written as " None". A record is 5 characters
    // of code and 21 of kit number, 26 in all.
    WriteBytes("ZRLABKIT.DAT", Inventory::EncodeLaborKit(Inventory::LaborKitLink("TIRE", "KIT-T")) +
                                   Inventory::EncodeLaborKit(Inventory::LaborKitLink("BRK1", "KIT-OLD")));
    Inventory::SaveLaborKitLinks({Inventory::LaborKitLink("BRK1 ", "KIT-B"), Inventory::LaborKitLink("", "KIT-X"),
                                  {"AB", "KIT-A"}, Inventory::LaborKitLink("OIL", "")});
    EXPECT_EQ(ReadBytes("ZRLABKIT.DAT"), "AB   KIT-A                "
                                         "BRK1 KIT-B                "
                                         "OIL   None                "
                                         "TIRE KIT-T                ");
    files::File other = files::File::Open(Path("ZRLABKIT.DAT"), files::Mode::Binary, files::Access::Read,
                                          files::Lock::ReadWrite);
    // A held link file is reported by an exception, where the canned files return false. The file
    // keeps its four records.
    EXPECT_THROW(Inventory::SaveLaborKitLinks({Inventory::LaborKitLink("ZZ", "K")}), basic::RuntimeError);
    other.Close();
    EXPECT_EQ(ReadBytes("ZRLABKIT.DAT").size(), 4 * 26u);
}

// Links nobody changed go back as they were read: " None", a kit number with leading
// blanks, NUL fill and a lower-case code all keep their bytes.
TEST_F(CannedFileTest, LaborKitLinksNotChangedKeepTheirBytes) {
    using namespace std::string_literals;
    // The s suffix makes a std::string of the full length; a plain literal would end at its first
    // NUL here.
    const std::string kept = "AL   "s + " None" + std::string(16, ' ') +      // " None" as the dialog writes it
                             "BR\0\0\0"s + "  KIT-B" + std::string(14, '\0') + // NUL fill, leading blanks
                             "tire " + " KIT-T  " + std::string(13, ' ');
    WriteBytes("ZRLABKIT.DAT", kept);
    Inventory::SaveLaborKitLinks({Inventory::LaborKitLink("OIL", "KIT-O")});
    // OIL sorts after BR and before tire, so the new record goes in at byte 52, behind two records
    // of 26.
    EXPECT_EQ(ReadBytes("ZRLABKIT.DAT"), kept.substr(0, 52) + "OIL  KIT-O                " + kept.substr(52));
}

// ---- Printed lists -------------------------------------------------------------------------

class CannedPrintTest : public SettingsTest {};

TEST_F(CannedPrintTest, TheLaborListPrintsItsHeadItemsAndPageBreaks) {
    common::SysRec.company_name = "Granite State Auto";
    std::vector<CannedLaborItem> items;
    for (int i = 0; i < 28; ++i) items.push_back(Item(100, 6000, 6000, "C" + std::to_string(i) + "   Job " + std::to_string(i)));
    items[1] = Item(150, 6000, 9000, "BRK1 Replace front pads", {"Resurface rotors", "", "Road test"});
    items.push_back(Item(0, 0, 0, DeletedMark));
    PrintCannedLaborList(items);
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const print::Document& doc = printers_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 2u);
    const std::string first = print::PageText(doc.Pages[0]);
    EXPECT_NE(first.find("Granite State Auto"), std::string::npos);
    EXPECT_NE(first.find("Canned Labor List"), std::string::npos);
    EXPECT_NE(first.find("Page 1"), std::string::npos);
    // Heads and figures end at the same column, 95: 71 + 24 here, and 6 + 18 + 46 + 25 in the item
    // line below. Moving one without the other fails.
    EXPECT_NE(first.find(std::string(71, ' ') + "   Hours    Rate   Price"), std::string::npos);
    EXPECT_NE(first.find("BRK1  " + std::string("Replace front pads") + std::string(46, ' ') + "     1.50   60.00   90.00"),
              std::string::npos);
    EXPECT_NE(first.find("      Resurface rotors"), std::string::npos);
    EXPECT_NE(first.find("      Road test"), std::string::npos);
    EXPECT_EQ(first.find(DeletedMark), std::string::npos);
    // Item 1 takes four lines: the 27th item passes 54 and page 2 begins after it.
    EXPECT_NE(first.find("Job 26"), std::string::npos);
    // A one-line item counts two lines, its text and one more. Up to the 26th item that makes 25 *
    // 2 + 4 = 54, which still fits; the 27th makes 56.
    EXPECT_EQ(first.find("Job 27"), std::string::npos);
    const std::string second = print::PageText(doc.Pages[1]);
    EXPECT_NE(second.find("Page 2"), std::string::npos);
    EXPECT_NE(second.find("Job 27"), std::string::npos);
}

// 27 items of two lines make 54 and do not break the page; the 28th makes 56. The break follows at
// once, without asking whether another item comes, so page 2 has a head and no items.
TEST_F(CannedPrintTest, TheTwentyEighthOneLineLaborItemIsFollowedByPageTwoAlsoWhenItIsTheLast) {
    std::vector<CannedLaborItem> items;
    for (int i = 1; i <= 28; ++i) items.push_back(Item(100, 6000, 6000, "J" + std::to_string(i) + "   Job " + std::to_string(i)));
    PrintCannedLaborList(items);
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const print::Document& doc = printers_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 2u);
    EXPECT_NE(print::PageText(doc.Pages[0]).find("Job 28"), std::string::npos);
    const std::string second = print::PageText(doc.Pages[1]);
    EXPECT_NE(second.find("Page 2"), std::string::npos);
    EXPECT_EQ(second.find("Job "), std::string::npos);
}

TEST_F(CannedPrintTest, TheTwentyEighthOneLineNoteIsFollowedByPageTwo) {
    std::vector<CannedNoteItem> notes;
    for (int i = 1; i <= 28; ++i) notes.push_back(CannedNoteItem{{"Note " + std::to_string(i)}});
    PrintCannedNotesList(notes);
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const print::Document& doc = printers_.Printed[0];
    ASSERT_EQ(doc.Pages.size(), 2u);
    const std::string first = print::PageText(doc.Pages[0]);
    EXPECT_NE(first.find("Canned Notes List"), std::string::npos);
    EXPECT_NE(first.find("Description"), std::string::npos);
    EXPECT_NE(first.find("Note 28"), std::string::npos);
    const std::string second = print::PageText(doc.Pages[1]);
    EXPECT_NE(second.find("Page 2"), std::string::npos);
    // The blank after "Note" matters: without it the search would find the "Notes" of the list's
    // title.
    EXPECT_EQ(second.find("Note "), std::string::npos); // only the head
}

} // namespace
} // namespace settings::test
