// The estimate's notes, sublets and waste windows driven by a scripted operator: their list
// lines to the character, adding (typed, canned, from the sublet picker), changing and
// removing through the shared dialogs, the refusals, and cancelled dialogs writing nothing.
#include "scheduler/frmEstNotes.h"
#include "scheduler/frmEstSublets.h"

#include <gtest/gtest.h>

#include "platform/basic/Strings.h"
#include "platform/data/Connection.h"
#include "platform/ui/User.h"
#include "common/Database.h"
#include "common/EnvTestSupport.h"
#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedTestFixture.h"
#include "settings/frmCanNoteList.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/frmNotes.h"
#include "workorders/dialogs/frmSubList.h"
#include "workorders/dialogs/frmWOExtra.h"

namespace scheduler::test {
namespace {

using ui::User;

// Runs the notes, sublets and waste windows against a freshly created data directory, so every
// test starts from rows it inserted itself. A test queues the answers to the coming dialogs and
// message boxes on ui_ first and then clicks, because the click returns only after the modal
// dialog has closed. Results are checked twice: in the XVSched.mdb rows and in the list lines.
// Leftover() being empty shows that each queued answer was used.
class EstLineWindowsTest : public common::test::EnvTest {
protected:
    void SetUp() override {
        EnvTest::SetUp();
        common::ResetDatabase();
        ResetSchedDatabase();
        common::InScheduler = true;
        std::string error;
        ASSERT_TRUE(common::CreateDataDir(common::DataDir, error)) << error;
        common::GetSysRec(false);
        PointDatabases();
    }
    void TearDown() override {
        ResetSchedDatabase();
        common::ResetDatabase();
        common::InScheduler = false;
        EnvTest::TearDown();
    }
    void Exec(const std::string& sql, const std::vector<data::Value>& params = {}) {
        test::ExecOn(common::DataDir + "XVSched.mdb", sql, params);
    }
    std::vector<std::string> Rows(const std::string& sql) {
        return test::QueryRows(common::DataDir + "XVSched.mdb", sql);
    }
    // The item data is appended as " #n", so one comparison covers both the text of a line and the
    // row number it stands for.
    static std::vector<std::string> Lines(const ui::ListBox& l) {
        std::vector<std::string> lines;
        for (int i = 0; i < l.ListCount(); ++i) lines.push_back(l.List(i) + " #" + std::to_string(l.ItemData(i)));
        return lines;
    }
    template <class F>
    void Open(F& f) {
        // The windows take their estimate number from the caption of lblEstimateNumber, so the
        // labels must be set before Show activates the window and fills the list.
        f.lblCustName.Caption = "PAT SMITH";
        f.lblEstimateNumber.Caption = "000042";
        f.Show();
    }
    void AddNote(int n, const std::vector<std::string>& lines) {
        std::vector<data::Value> v{Est, n};
        // The insert has ten placeholders: estimate, note number and eight lines. Shorter notes
        // are padded with empty strings to match.
        for (size_t i = 0; i < 8; ++i) v.emplace_back(i < lines.size() ? lines[i] : std::string());
        Exec("insert into Notes values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", v);
    }
    void AddExtra(const char* table, int n, const std::string& vendor, const std::string& invoice, int cost,
                  int price, const std::string& desc1) {
        // A table name cannot be a query parameter, so it is joined into the text. Seven values
        // are bound; the other three descriptions stay empty and Taxable is "Yes". Cost and price
        // are in cents, so 4000 is listed as 40.00.
        Exec(std::string("insert into ") + table + " values (?, ?, ?, ?, ?, ?, ?, '', '', '', 'Yes')",
             {Est, n, vendor, invoice, cost, price, desc1});
    }
    // The notes dialog: checks its caption and the text it starts with, then saves `typed`.
    void SaveNote(const std::string& caption, const std::string& shown, const std::string& typed) {
        // The script runs later, when the click opens the dialog. It captures by value because the
        // strings passed to this helper may be gone by then.
        ui_.ExpectModal<workorders::frmNotes>("frmNotes", [=](workorders::frmNotes& n) {
            EXPECT_EQ(n.Caption, caption);
            EXPECT_EQ(n.txtDesc.Text(), shown);
            n.txtDesc.SetText(typed);
            User::Click(n.cmdSave);
        });
    }
    void CancelNote() {
        ui_.ExpectModal<workorders::frmNotes>("frmNotes",
                                              [](workorders::frmNotes& n) { User::Click(n.cmdCancel); });
    }
    // The line dialog: checks its caption, types the figures and saves.
    void SaveExtra(const std::string& caption, const std::string& vendor, const std::string& cost,
                   const std::string& price, const std::string& desc) {
        ui_.ExpectModal<workorders::frmWOExtra>("frmWOExtra", [=](workorders::frmWOExtra& x) {
            EXPECT_EQ(x.Caption, caption);
            User::Retype(x.Vendor, vendor);
            User::Retype(x.Cost, cost);
            User::Retype(x.Price, price);
            User::Retype(x.Desc[0], desc);
            User::Click(x.cmdSave);
        });
    }
};

// ---- Notes ------------------------------------------------------------------------------------

TEST_F(EstLineWindowsTest, NotesAreListedLineByLineUnderTheirNumbers) {
    AddNote(1, {"", "CHECK BRAKES", "", "  ", "CALL FIRST"});
    AddNote(2, {"", "", "", ""});
    AddNote(5, {"KEYS IN BOX"});
    frmEstNotes f;
    Open(f);
    EXPECT_EQ(f.Caption, "Estimate Notes");
    // Note 1 starts with an empty line, which is skipped, so the arrow goes to CHECK BRAKES. Its
    // line of two blanks is not empty and is listed as four blanks of indent plus its own two, six
    // in all. Note 2 has only empty lines and does not appear.
    EXPECT_EQ(Lines(f.listNotes), (std::vector<std::string>{"--> CHECK BRAKES #1", std::string(6, ' ') + " #1", "    CALL FIRST #1",
                                                            "--> KEYS IN BOX #5"}));
    // This is the highest number, not the count of three notes; the next note is numbered from it.
    EXPECT_EQ(f.MaxNoteNumber, 5);
    f.Unload();
}

TEST_F(EstLineWindowsTest, NotesAreAddedTypedOrCannedChangedInPlaceOfTheirNumberAndRemoved) {
    AddNote(1, {"OLD NOTE", "", "SECOND LINE"});
    AddNote(5, {"KEEP"});
    frmEstNotes f;
    Open(f);

    SaveNote("Estimate Notes", "", "NEW NOTE");
    User::Click(f.cmdAdd);
    // The highest number was 5, so the added note gets 6, although 2 to 4 are free.
    EXPECT_EQ(Rows("select NoteNumber, Desc1, Desc2 from Notes where NoteNumber = 6"),
              (std::vector<std::string>{"6|NEW NOTE|"}));

    // The script fills CurrNoteRec and sets OkPressed itself, in place of choosing a canned note
    // from the list.
    ui_.ExpectModal<settings::frmCanNoteList>("frmCanNoteList", [](settings::frmCanNoteList& l) {
        WorkOrders::CurrNoteRec[0] = "CANNED ONE";
        WorkOrders::CurrNoteRec[1] = "CANNED TWO";
        l.OkPressed = true;
        l.Hide();
    });
    // The record's lines reach the dialog joined by CR LF and are split again on saving, so the
    // edited second line lands in Desc2.
    SaveNote("Canned Estimate Notes", "CANNED ONE\r\nCANNED TWO", "CANNED ONE\r\nEDITED");
    User::Click(f.cmdCanned);
    EXPECT_EQ(Rows("select Desc1, Desc2 from Notes where NoteNumber = 7"), (std::vector<std::string>{"CANNED ONE|EDITED"}));

    // Any line of the note stands for it; the dialog shows the note as stored.
    User::Pick(f.listNotes, 1);
    SaveNote("Estimate Notes", "OLD NOTE\r\nSECOND LINE", "CHANGED");
    User::Click(f.cmdChange);
    // Desc3 held SECOND LINE before. The new text has one line, and the whole note is replaced, so
    // nothing of the old one is left.
    EXPECT_EQ(Rows("select NoteNumber, Desc1, Desc3 from Notes order by NoteNumber"),
              (std::vector<std::string>{"1|CHANGED|", "5|KEEP|", "6|NEW NOTE|", "7|CANNED ONE|"}));
    EXPECT_EQ(Lines(f.listNotes),
              (std::vector<std::string>{"--> CHANGED #1", "--> KEEP #5", "--> NEW NOTE #6", "--> CANNED ONE #7",
                                        "    EDITED #7"}));

    User::Pick(f.listNotes, 4);
    User::Click(f.cmdRemove);
    User::Pick(f.listNotes, 1);
    CancelNote();
    User::DblClick(f.listNotes);   // a double click changes; cancelled here
    EXPECT_EQ(Rows("select NoteNumber from Notes order by NoteNumber"), (std::vector<std::string>{"1", "5", "6"}));
    EXPECT_EQ(ui_.Leftover(), "");
    f.Unload();
}

TEST_F(EstLineWindowsTest, NoteCommandsWithoutALineOrCancelledWriteNothing) {
    AddNote(1, {"ONLY"});
    frmEstNotes f;
    Open(f);
    // No line has been picked since the window opened, so both commands must stop at their message
    // box.
    ui_.ExpectMsgBox("Must select a note to change.", ui::vbOK);
    User::Click(f.cmdChange);
    ui_.ExpectMsgBox("You must select a note in order to remove it.", ui::vbOK);
    User::Click(f.cmdRemove);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Change Note");
    EXPECT_EQ(ui_.Messages().at(1).Title, "Remove Note");
    CancelNote();
    User::Click(f.cmdAdd);
    ui_.ExpectModal<settings::frmCanNoteList>("frmCanNoteList",
                                              [](settings::frmCanNoteList& l) { User::Click(l.cmdClose); });
    User::Click(f.cmdCanned);
    // The note vanished at another station while the list still showed it.
    User::Pick(f.listNotes, 0);
    // The row is deleted behind the window's back. The change command reads the notes again rather
    // than relying on the list, and so notices.
    Exec("delete from Notes");
    ui_.ExpectMsgBox("Note information not found in database.", ui::vbOK);
    User::Click(f.cmdChange);
    EXPECT_TRUE(Rows("select * from Notes").empty());
    // After the message the list is rebuilt from the now empty table, which drops the stale line.
    EXPECT_EQ(f.listNotes.ListCount(), 0);
    f.Unload();
}

// ---- Sublets and waste ------------------------------------------------------------------------

TEST_F(EstLineWindowsTest, SubletAndWasteRowsAreListedToTheCharacter) {
    // The vendor and invoice are stored padded with blanks, and the list must show them trimmed.
    AddExtra("Sublets", 1, "TIRE SHOP                       ", "A-17       ", 4000, 5500, "Mount and balance");
    AddExtra("Sublets", 5, "ALIGN CO", "", -1250, 0, "");
    AddExtra("Waste", 0, "Waste Disposal Fee", "", 250, 750, "Disposal Fee for: OIL");
    frmEstSublets sublets;
    Open(sublets);
    EXPECT_EQ(sublets.Caption, "Estimate Sublets");
    EXPECT_EQ(sublets.listRows.Name, "listSublets");
    // Row 5 has no invoice, so there are no parentheses, and no description, so it takes a single
    // line. Its cost of -1250 cents reads -12.50.
    EXPECT_EQ(Lines(sublets.listRows), (std::vector<std::string>{"TIRE SHOP (A-17) 40.00 55.00 #1",
                                                                 "    Mount and balance #1", "ALIGN CO -12.50 0.00 #5"}));
    sublets.Unload();
    frmEstSublets waste(EstWasteDesign);
    Open(waste);
    EXPECT_EQ(waste.Caption, "Estimate Waste");
    EXPECT_EQ(waste.frameRows.Name, "frameWaste");
    // Row number 0 is valid and is carried in the item data like any other.
    EXPECT_EQ(Lines(waste.listRows),
              (std::vector<std::string>{"Waste Disposal Fee 2.50 7.50 #0", "    Disposal Fee for: OIL #0"}));
    waste.Unload();
}

TEST_F(EstLineWindowsTest, ASubletIsAddedThroughThePickerChangedInPlaceAndRemoved) {
    AddExtra("Sublets", 1, "TIRE SHOP", "A-17", 4000, 5500, "Mount and balance");
    AddExtra("Sublets", 4, "SURCHARGE", "", 100, 100, "SHOP SUPPLIES");
    frmEstSublets f;
    Open(f);
    ui_.ExpectModal<workorders::frmSubList>("frmSubList", [](workorders::frmSubList& s) {
        User::Pick(s.POSubletList, 0);   // New Sublet (No Purchase Order)
        User::Click(s.cmdSelect);
    });
    SaveExtra("Estimate Sublet", "GLASS CO", "80.00", "120.00", "Windshield");
    User::Click(f.cmdAdd);
    // The highest number was 4, so the new row is 5. GLASS CO is padded from 8 to 32 characters,
    // the untouched invoice keeps its 11 blanks, 80.00 becomes 8000 cents, and the description is
    // stored in capitals.
    EXPECT_EQ(Rows("select SubletNumber, VendorName, VendorInvoice, Cost, Price, Desc1, Taxable from Sublets "
                   "where SubletNumber = 5"),
              (std::vector<std::string>{"5|GLASS CO" + std::string(24, ' ') + "|" + std::string(11, ' ') +
                                        "|8000|12000|WINDSHIELD|Yes"}));

    User::Pick(f.listRows, 1);   // the description line of row 1
    // A change keeps the dialog's own caption; only adding sets one that names the estimate.
    SaveExtra("Workorder Sublet/Waste/Misc.", "TIRE SHOP", "40.00", "60.00", "Mount, balance");
    User::Click(f.cmdChange);
    EXPECT_EQ(Rows("select SubletNumber, Price, Desc1 from Sublets order by SubletNumber"),
              (std::vector<std::string>{"1|6000|MOUNT, BALANCE", "4|100|SHOP SUPPLIES", "5|12000|WINDSHIELD"}));

    // The surcharge's row is refused for a change, but removed like any other.
    User::Pick(f.listRows, 2);
    ui_.ExpectMsgBox("This is a system-generated value.\rIt can only be removed, not changed.", ui::vbOK);
    User::Click(f.cmdChange);
    EXPECT_EQ(ui_.Messages().back().Title, "Can not edit SURCHARGE.");
    User::Pick(f.listRows, 3);
    User::Click(f.cmdRemove);
    EXPECT_EQ(Rows("select SubletNumber from Sublets order by SubletNumber"), (std::vector<std::string>{"1", "5"}));
    EXPECT_EQ(ui_.Leftover(), "");
    f.Unload();
}

TEST_F(EstLineWindowsTest, WasteIsAddedWithoutThePickerAndCancelledDialogsWriteNothing) {
    // The surcharge check compares exact case, so a vendor in small letters can be edited. The
    // change further down proves it by reaching the dialog.
    AddExtra("Waste", 2, "surcharge", "", 100, 100, "lower case is an ordinary row");
    frmEstSublets f(EstWasteDesign);
    Open(f);
    SaveExtra("Estimate Waste", "SHOP RAGS", "1.00", "3.00", "");
    User::Click(f.cmdAdd);
    // No frmSubList is expected here, since the waste design goes straight to the line dialog. The
    // new row follows 2 as 3.
    EXPECT_EQ(Rows("select WasteNumber, Price from Waste order by WasteNumber"),
              (std::vector<std::string>{"2|100", "3|300"}));
    EXPECT_EQ(Lines(f.listRows), (std::vector<std::string>{"surcharge 1.00 1.00 #2", "    lower case is an ordinary row #2",
                                                           "SHOP RAGS 1.00 3.00 #3"}));

    ui_.ExpectModal<workorders::frmWOExtra>("frmWOExtra",
                                            [](workorders::frmWOExtra& x) { User::Click(x.cmdCancel); });
    User::Click(f.cmdAdd);
    User::Pick(f.listRows, 0);
    ui_.ExpectModal<workorders::frmWOExtra>("frmWOExtra", [](workorders::frmWOExtra& x) {
        EXPECT_EQ(basic::Trim(x.Vendor.Text()), "surcharge");
        User::Click(x.cmdCancel);
    });
    User::Click(f.cmdChange);
    EXPECT_EQ(Rows("select WasteNumber, Price from Waste order by WasteNumber"),
              (std::vector<std::string>{"2|100", "3|300"}));

    // Index -1 clears the selection, which the earlier pick had left on a line.
    f.listRows.SetListIndex(-1);
    ui_.ExpectMsgBox("Must select a Waste to change.", ui::vbOK);
    User::Click(f.cmdChange);
    ui_.ExpectMsgBox("You must select a Waste in order to remove it.", ui::vbOK);
    User::Click(f.cmdRemove);
    EXPECT_EQ(ui_.Messages().back().Title, "Remove Waste");
    // A row gone at another station meanwhile.
    User::Pick(f.listRows, 2);
    Exec("delete from Waste where WasteNumber = 3");
    ui_.ExpectMsgBox("Waste information not found in database.", ui::vbOK);
    User::Click(f.cmdChange);
    // The rebuilt list keeps only the two lines of row 2.
    EXPECT_EQ(Lines(f.listRows).size(), 2u);
    f.Unload();
}

TEST_F(EstLineWindowsTest, ACancelledSubletPickerWritesNothing) {
    frmEstSublets f;
    Open(f);
    // Cancelling the picker must end the add at once: no line dialog is queued, and the table
    // stays empty.
    ui_.ExpectModal<workorders::frmSubList>("frmSubList",
                                            [](workorders::frmSubList& s) { User::Click(s.cmdCancel); });
    User::Click(f.cmdAdd);
    EXPECT_TRUE(Rows("select * from Sublets").empty());
    EXPECT_EQ(ui_.Leftover(), "");
    f.Unload();
}

TEST_F(EstLineWindowsTest, TheWindowsGrowWithTheirFrameAndListAndKeepTheirLeastSize) {
    frmEstNotes f;
    Open(f);
    const int frameWidth = f.frameNotes.Width, listHeight = f.listNotes.Height, closeTop = f.cmdClose.Top;
    const int estLeft = f.lblEstimateNumber.Left;
    // The new size is the least size of 6375 by 5670 plus 2000 each way, so every growth or shift
    // expected below is exactly 2000.
    User::Resize(f, 8375, 7670);
    EXPECT_EQ(f.frameNotes.Width, frameWidth + 2000);
    EXPECT_EQ(f.listNotes.Height, listHeight + 2000);
    EXPECT_EQ(f.cmdClose.Top, closeTop + 2000);
    EXPECT_EQ(f.lblEstimateNumber.Left, estLeft + 2000);
    // The Close button stays 870 above the window's bottom and the estimate number 1095 from its
    // right edge, so both are anchored and not scaled.
    EXPECT_EQ(f.Height() - f.cmdClose.Top, 870);
    EXPECT_EQ(f.Width() - f.lblEstimateNumber.Left, 1095);
    // A request below the least size is held at that size in both directions.
    User::Resize(f, 3000, 3000);
    EXPECT_EQ(f.Width(), 6375);
    EXPECT_EQ(f.Height(), 5670);
    f.Unload();
}

} // namespace
} // namespace scheduler::test
