// workorders/dialogs/frmNotes_test.cpp -- the note wrap and the notes dialog.
#include "workorders/dialogs/frmNotes.h"

#include "platform/basic/Strings.h"
#include "platform/ui/User.h"
#include "stores/PurchaseOrders.h"
#include "workorders/dialogs/WoDialogTestFixture.h"
#include "workorders/dialogs/frmSpelling.h"

namespace workorders::test {
namespace {

using WorkOrders::CurrNoteRec;
using ui::User;
using Lines = std::array<std::string, 8>;

// `n` characters, with spaces at the given 1-based positions.
std::string Text(size_t n, std::initializer_list<size_t> spaces, char fill = 'A') {
    // Checks the wrapping as plain functions on strings whose break points are known, then drives
    // the dialog as an operator would. A dialog test sets NoteMode, queues a callback with
    // ExpectModal and only then calls Show, since the callback does the typing and clicking while
    // the modal Show is running. Message boxes and the spelling window are likewise queued before
    // the click that raises them. After Show returns, the tests look at OkPressed and at the note
    // left in CurrNoteRec or CurrPo.
    std::string s(n, fill);
    for (size_t p : spaces) s[p - 1] = ' ';
    return s;
}

TEST(SplitNotesTextTest, WrapsAtTheLastSpaceWithinSixtyFiveAndCutsAfterSixtyThreeWithout) {
    struct Case {
        const char* what;
        std::string typed;
        Lines lines;
    };
    // Of the two spaces the one at 60 is taken, being the last within 65: 59 characters stay, the
    // space is dropped and 10 go to the next line.
    const std::string seventy = Text(70, {10, 60});
    // With no space the cut comes after 63 characters and leaves 37 for the next line; on the
    // eighth line those 37 are lost.
    const std::string hundred(100, 'B');
    // The furthest position a break can have: 64 characters stay, a full line, and 5 follow.
    const std::string at65 = Text(70, {65});
    const std::vector<Case> cases = {
        {"space at 60", seventy, {seventy.substr(0, 59), seventy.substr(60)}},
        {"no space", hundred, {hundred.substr(0, 63), hundred.substr(63)}},
        {"rest keeps its own line", at65 + "\r\nZ", {at65.substr(0, 64), at65.substr(65), "Z"}},
        {"empty typed line stays", "ONE\r\n\r\nTHREE", {"ONE", "", "THREE"}},
        {"ninth line dropped", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"rest of the eighth dropped", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n" + hundred,
         {"1", "2", "3", "4", "5", "6", "7", hundred.substr(0, 63)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SplitNotesText(c.typed), c.lines);
    }
}

TEST(SplitNotesTextTest, ShownLinesSplitAgainGiveTheSameLinesWithoutTheEmptyOnes) {
    // The 80 characters break at position 40 into 39 and 40, so lines holds "BRAKES", an empty
    // line, the two parts and "DONE".
    const Lines lines = SplitNotesText("BRAKES\r\n\r\n" + Text(80, {40}) + "\r\nDONE");
    const std::string shown = JoinNoteLines(lines);
    EXPECT_EQ(shown, "BRAKES\r\n" + lines[2] + "\r\n" + lines[3] + "\r\nDONE");
    // The two parts now come in as typed lines, and neither exceeds 64, so they do not wrap again;
    // just the empty line is gone.
    EXPECT_EQ(SplitNotesText(shown), (Lines{"BRAKES", lines[2], lines[3], "DONE"}));
}

class NotesDialogTest : public WoDialogTest {};

TEST_F(NotesDialogTest, AWorkOrderNoteIsStoredTrimmedWithItsFlag) {
    WorkOrders::CurrWo.WorkorderNumber = 123;
    frmNotes f;
    f.AddMode = true;
    f.NoteMode = "WO";
    ui_.ExpectModal<frmNotes>("frmNotes", [](frmNotes& d) {
        EXPECT_EQ(d.Caption, "Workorder Notes");
        EXPECT_TRUE(d.chkDoNotPrint.Visible);
        User::Type(d.txtDesc, "  customer waits  \rcall at 5");   // Enter makes CR LF
        User::Click(d.chkDoNotPrint);
        User::Key(d, ui::vbKeyF10);
    });
    f.Show(ui::vbModal);
    EXPECT_TRUE(f.OkPressed);
    EXPECT_EQ(CurrNoteRec[0], "CUSTOMER WAITS");
    EXPECT_EQ(CurrNoteRec[1], "CALL AT 5");
    EXPECT_EQ(CurrNoteRec[2], "");
    EXPECT_EQ(CurrNoteRec[8], "Y");
}

// The note box takes every control byte the work file keeps, typed or pasted, but no TAB
// (it parts a note line's texts) and no NUL; a pasted LF alone is a line end.
TEST_F(NotesDialogTest, TheNoteBoxTakesNoTabAndNoNul) {
    using namespace std::string_literals;
    WorkOrders::CurrWo.WorkorderNumber = 123;
    frmNotes f;
    f.AddMode = true;
    f.NoteMode = "WO";
    ui_.ExpectModal<frmNotes>("frmNotes", [](frmNotes& d) {
        User::Type(d.txtDesc, "a\tb\x1B");
        // The s suffix makes a string that knows its length; without it the text would end at the
        // NUL and the part after it would go untested.
        User::Paste(d.txtDesc, "C\tD\0\nE\x01"s);
        // The literal is in two pieces because C and D are hex digits and would be read as part of
        // the escape before them.
        EXPECT_EQ(d.txtDesc.Text(), "AB\x1B" "CD\r\nE\x01");
        User::Key(d, ui::vbKeyF10);
    });
    f.Show(ui::vbModal);
    EXPECT_TRUE(f.OkPressed);
    EXPECT_EQ(CurrNoteRec[0], "AB\x1B" "CD");
    EXPECT_EQ(CurrNoteRec[1], "E\x01");
}

TEST_F(NotesDialogTest, AnEstimateNoteKeepsTheFlagAndAChangeShowsTheNote) {
    CurrNoteRec = {"FIRST", "", "THIRD", "", "", "", "", "", "Y"};
    frmNotes f;
    f.AddMode = false;
    f.NoteMode = "EN";
    ui_.ExpectModal<frmNotes>("frmNotes", [](frmNotes& d) {
        EXPECT_EQ(d.Caption, "Estimate Notes");
        EXPECT_FALSE(d.chkDoNotPrint.Visible);
        // The empty second line is left out of the box, so saving moves "THIRD" up to the second
        // entry, while the flag stays "Y".
        EXPECT_EQ(d.txtDesc.Text(), "FIRST\r\nTHIRD");
        User::Click(d.cmdSave);
    });
    f.Show(ui::vbModal);
    EXPECT_EQ(CurrNoteRec, (WorkOrders::Note{"FIRST", "THIRD", "", "", "", "", "", "", "Y"}));
}

TEST_F(NotesDialogTest, ResetWhileAddingEmptiesTheTextAndTheFlagStaysOff) {
    frmNotes f;
    f.AddMode = true;
    f.NoteMode = "CN";
    // Starts as "Y" so that the last check proves that saving writes the flag: in "CN" mode an
    // unticked box is stored as an empty string.
    CurrNoteRec[8] = "Y";
    ui_.ExpectModal<frmNotes>("frmNotes", [](frmNotes& d) {
        User::Type(d.txtDesc, "X");
        User::Click(d.chkDoNotPrint);
        // F2 works the Reset button, which empties the text, unticks the box and hides it; in
        // AddMode ShowNoteRec does not show it again.
        User::Key(d, ui::vbKeyF2);
        EXPECT_EQ(d.txtDesc.Text(), "");
        EXPECT_FALSE(d.chkDoNotPrint.Visible);
        User::Click(d.cmdSave);
    });
    f.Show(ui::vbModal);
    EXPECT_EQ(CurrNoteRec[8], "");
}

TEST_F(NotesDialogTest, APurchaseOrderNoteGoesIntoTheOrderAndCancelStoresNothing) {
    // AddMode stays false, so the dialog loads these notes; 64 blanks trim to an empty text.
    PurchaseOrders::CurrPo.Notes.fill(std::string(64, ' '));
    frmNotes f;
    f.NoteMode = "PO";
    ui_.ExpectModal<frmNotes>("frmNotes", [](frmNotes& d) {
        EXPECT_EQ(d.Caption, "Purchase Order Notes");
        User::Type(d.txtDesc, "ship by truck");
        User::Click(d.cmdSave);
    });
    f.Show(ui::vbModal);
    // 13 typed characters and 51 blanks make the fixed 64.
    EXPECT_EQ(PurchaseOrders::CurrPo.Notes[0], "SHIP BY TRUCK" + std::string(51, ' '));

    // A second dialog proves that the note comes back trimmed from the order, and that Escape
    // leaves it there unchanged.
    frmNotes g;
    g.NoteMode = "PO";
    ui_.ExpectModal<frmNotes>("frmNotes", [](frmNotes& d) {
        EXPECT_EQ(d.txtDesc.Text(), "SHIP BY TRUCK");
        User::Retype(d.txtDesc, "OTHER");
        User::Key(d, ui::vbKeyEscape);
    });
    g.Show(ui::vbModal);
    EXPECT_FALSE(g.OkPressed);
    EXPECT_EQ(basic::Trim(PurchaseOrders::CurrPo.Notes[0]), "SHIP BY TRUCK");
}

TEST_F(NotesDialogTest, AMisspeltWordIsOfferedTheDictionarysSuggestions) {
    frmNotes f;
    f.AddMode = true;
    f.NoteMode = "WO";
    ui_.ExpectModal<frmNotes>("frmNotes", [this](frmNotes& d) {
        User::Type(d.txtDesc, "brakes replacd today");
        ui_.ExpectModal<frmSpelling>("frmSpelling", [](frmSpelling& s) {
            EXPECT_EQ(s.txtWord.Text(), "REPLACD");
            bool offered = false;
            // Searched by text, so the test does not depend on the order of the suggestions.
            for (int i = 0; i < s.lstSuggestions.ListCount(); ++i)
                if (s.lstSuggestions.List(i) == "REPLACED") {
                    offered = true;
                    User::Pick(s.lstSuggestions, i);
                }
            EXPECT_TRUE(offered);
            User::Click(s.cmdChange);
        });
        ui_.ExpectMsgBox("Spell check complete.\r\rBRAKES REPLACED TODAY", ui::vbOK);
        User::Click(d.cmdSpellCheck);
        // Also rests on Form_Activate preparing the note just once: in AddMode a second run would
        // have blanked the box.
        EXPECT_EQ(d.txtDesc.Text(), "BRAKES REPLACED TODAY");
        User::Click(d.cmdSave);
    });
    f.Show(ui::vbModal);
    EXPECT_EQ(CurrNoteRec[0], "BRAKES REPLACED TODAY");
    EXPECT_EQ(ui_.Messages().back().Title, "Workorder Notes");
}

TEST_F(NotesDialogTest, AnIgnoredOrCancelledCheckChangesNothingAndAnEmptyResultNeverReplaces) {
    frmNotes f;
    f.AddMode = true;
    f.NoteMode = "WO";
    ui_.ExpectModal<frmNotes>("frmNotes", [this](frmNotes& d) {
        User::Type(d.txtDesc, "xqzt xqzt wrod");
        // Ignore All covers both XQZT, so the next spelling window is already the one for WROD.
        ui_.ExpectModal<frmSpelling>("frmSpelling", [](frmSpelling& s) { User::Click(s.cmdIgnoreAll); });
        ui_.ExpectModal<frmSpelling>("frmSpelling", [](frmSpelling& s) {
            EXPECT_EQ(s.txtWord.Text(), "WROD");
            User::Retype(s.txtChangeTo, "");
            User::Click(s.cmdChange);
        });
        // The only other word was ignored, so the result would be all but empty: kept as it was.
        ui_.ExpectMsgBox("Spell check complete.\r\rXQZT XQZT", ui::vbOK);
        User::Click(d.cmdSpellCheck);
        User::Retype(d.txtDesc, "wrod");
        ui_.ExpectModal<frmSpelling>("frmSpelling", [](frmSpelling& s) {
            // WROD is the whole text here, so taking it out would leave nothing; the box keeps it
            // and the message reports no change.
            User::Retype(s.txtChangeTo, "");
            User::Click(s.cmdChange);
        });
        ui_.ExpectMsgBox("Spell check complete.\r\rNo changes made.", ui::vbOK);
        User::Click(d.cmdSpellCheck);
        EXPECT_EQ(d.txtDesc.Text(), "WROD");
        // Closing the spelling window by its box counts as cancelling the check.
        ui_.ExpectModal<frmSpelling>("frmSpelling", [](frmSpelling& s) { User::CloseBox(s); });
        ui_.ExpectMsgBox("Spell check complete.\r\rNo changes made.", ui::vbOK);
        User::Click(d.cmdSpellCheck);
        User::Click(d.cmdCancel);
    });
    f.Show(ui::vbModal);
    EXPECT_FALSE(f.OkPressed);
}

} // namespace
} // namespace workorders::test

namespace workorders::test {
namespace {

// A line that reads as a header of the order's file ("[PO]" in a purchase order's note, a
// work file's "[Parts]" pasted into an order's) is not taken: the operator is told and the
// note stays in the box to be changed; a line holding more than a header is a note.
TEST_F(NotesDialogTest, TheNoteBoxTakesNoLineThatReadsAsASectionHeader) {
    PurchaseOrders::CurrPo.Notes.fill(std::string(64, ' '));
    frmNotes f;
    f.NoteMode = "PO";
    ui_.ExpectMsgBox("A note line cannot read [PO]: the order's file would take it for the start of a section.",
                     ui::vbOK);
    ui_.ExpectModal<frmNotes>("frmNotes", [](frmNotes& d) {
        // Typing gives upper case, so [po] is refused as [PO]; the dialog stays open, since
        // cmdSave_Click returns before Hide.
        User::Type(d.txtDesc, "ship\r[po]");
        User::Click(d.cmdSave);
        EXPECT_TRUE(d.Visible());
        // More text after the bracket makes the line an ordinary note.
        User::Retype(d.txtDesc, "ship\r[po] again");
        User::Click(d.cmdSave);
    });
    f.Show(ui::vbModal);
    EXPECT_TRUE(f.OkPressed);
    EXPECT_EQ(basic::Trim(PurchaseOrders::CurrPo.Notes[1]), "[PO] AGAIN");

    WorkOrders::CurrWo.WorkorderNumber = 123;
    frmNotes g;
    g.AddMode = true;
    g.NoteMode = "WO";
    ui_.ExpectMsgBox("A note line cannot read [Parts]: the order's file would take it for the start of a section.",
                     ui::vbOK);
    ui_.ExpectModal<frmNotes>("frmNotes", [](frmNotes& d) {
        // Pasted text keeps its case, so the message names [Parts] as it was pasted.
        User::Paste(d.txtDesc, "[Parts]");
        User::Click(d.cmdSave);
        User::Key(d, ui::vbKeyEscape);
    });
    g.Show(ui::vbModal);
    EXPECT_FALSE(g.OkPressed);
    EXPECT_EQ(ui_.Leftover(), "");
}

} // namespace
} // namespace workorders::test
