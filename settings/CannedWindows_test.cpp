// Tests of the canned labor and canned note windows, the repair-code dialog and the re-open
// dialogs through the scripted operator; what reaches the files and the work order.
#include <gtest/gtest.h>

#include "common/Database.h"
#include "common/DayNumbers.h"
#include "common/Globals.h"
#include "platform/files/Files.h"
#include "settings/SettingsTestFixture.h"
#include "settings/frmCanLabor.h"
#include "settings/frmCanLaborList.h"
#include "settings/frmCanNoteList.h"
#include "settings/frmReOpen.h"
#include "settings/frmRepairCode.h"
#include "stores/InvKits.h"
#include "stores/RepairCodes.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/frmNotes.h"

namespace settings::test {
namespace {

using ui::User;

// Runs the settings windows through a scripted operator and checks what ends up in files, database
// rows and work-order globals. Nested dialogs and message boxes are scripted before the window
// that opens them, because that window runs modally until closed. The canned list windows work on
// a list in memory and write it on leaving, so the tests compare file bytes after the run. Shop
// rate, kit links, database and current work order are global state, set up or reset around the
// tests. The two lines here are the usual starting file, with OIL before BRK1 although the grid
// sorts by code.
const std::string BrakeFileLine = "150         6000                9000BRK1 Replace front pads\tResurface rotors\r\n";
const std::string OilFileLine = "50          6000                3000OIL  Change oil and filter\r\n";

// Each test starts with a shop rate of 60.00 and with the kit links marked as not loaded and their
// recordset closed. The same is done on the way out, so links from one test's folder do not reach
// the next.
class CanLaborListTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        common::SysRec.shop_rate = 6000;
        Inventory::LaborKitsLoaded = false;
        Inventory::LaborKitRs.Close();
    }
    void TearDown() override {
        Inventory::LaborKitsLoaded = false;
        Inventory::LaborKitRs.Close();
        SettingsTest::TearDown();
    }
    // The row of the grid whose code is `code`.
    static void GoTo(frmCanLaborList& f, const std::string& code) {
        // Moves the list's own recordset, and the keys sent afterwards act on the row it stops at.
        // A missing code is recorded as a failure but does not end the test.
        data::Recordset& rs = f.ListRs();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            if (rs["Code"].Text() == code) return;
        ADD_FAILURE() << "no row " << code;
    }
    // Puts brackets round each 26-byte record so that a failed comparison shows where records
    // begin and end. A remainder shorter than 26 bytes is left out.
    static std::string Links(const std::string& bytes) {
        std::string s;
        for (size_t at = 0; at + 26 <= bytes.size(); at += 26) s += "[" + bytes.substr(at, 26) + "]";
        return s;
    }
};

// Add through the item dialog: the shop rate preset, the total from hours and rate, the code
// in capitals; Close writes the file with the new item at the end.
TEST_F(CanLaborListTest, AddEditAndDeleteReachTheFileOnlyAtClose) {
    WriteBytes("ZRCANLAB.DAT", OilFileLine + BrakeFileLine);
    ui_.ExpectModal<frmCanLabor>("frmCanLabor", [](frmCanLabor& d) {
        EXPECT_EQ(d.Caption, "Add Canned Labor Item");
        EXPECT_EQ(d.cmdSave.Caption, "Add");
        EXPECT_EQ(d.ShopRate.Text(), "60.00");
        EXPECT_EQ(d.TotalLabor.Text(), "0.00");
        // Presetting the shop rate does not count as a change; that begins with the operator's
        // typing. 1.5 hours at 60.00 then gives 90.00 at once.
        EXPECT_FALSE(d.Changed);
        User::Type(d.Hours, "1.5");
        EXPECT_EQ(d.TotalLabor.Text(), "90.00");
        User::Type(d.txtCode, "tire");
        User::Type(d.Desc[0], "mount and balance");
        User::Type(d.Desc[2], "  four tires  ");
        User::Key(d, ui::vbKeyF10);
    });
    ui_.ExpectModal<frmCanLabor>("frmCanLabor", [](frmCanLabor& d) {
        EXPECT_EQ(d.Caption, "Edit Canned Labor Item");
        EXPECT_EQ(d.Hours.Text(), "0.50");
        EXPECT_EQ(d.TotalLabor.Text(), "30.00");
        EXPECT_EQ(d.txtCode.Text(), "OIL  ");
        EXPECT_EQ(d.Desc[0].Text(), "Change oil and filter");
        EXPECT_FALSE(d.Changed);
        // A typed total stands by itself: the file gets 3500 while hours and rate stay 50 and
        // 6000, whose product would be 3000.
        User::Retype(d.TotalLabor, "35");
        User::Click(d.cmdSave);
    });
    ui_.ExpectMsgBox("Delete BRK1 Replace front pads?", ui::vbYes);
    Run<frmCanLaborList>("frmCanLaborList", [&](frmCanLaborList& f) {
        EXPECT_EQ(f.DataGrid1.RowCount(), 2);
        User::Key(f, ui::vbKeyInsert);
        EXPECT_EQ(f.DataGrid1.RowCount(), 3);
        GoTo(f, "OIL");
        User::Key(f, ui::vbKeyReturn);
        GoTo(f, "BRK1");
        User::Key(f, ui::vbKeyDelete);
        EXPECT_EQ(f.DataGrid1.RowCount(), 2);
        EXPECT_EQ(ReadBytes("ZRCANLAB.DAT"), OilFileLine + BrakeFileLine); // nothing written yet
        // Escape leaves by the same way as Close and writes the list; OkPressed stays false
        // because no item was selected. The file keeps its own order, with the new item last and
        // not sorted by code. The text of the edited item keeps its lower case, as only what is
        // typed turns to capitals.
        User::Key(f, ui::vbKeyEscape);
        EXPECT_FALSE(f.OkPressed);
    });
    EXPECT_EQ(ReadBytes("ZRCANLAB.DAT"), "50          6000                3500OIL  Change oil and filter\r\n"
                                         "150         6000                9000TIRE MOUNT AND BALANCE\tFOUR TIRES\r\n");
}

// The close box drops the pending deletion without a further question, where Escape and Close
// would write it. The second run shows that Close without changes leaves the bytes alone.
TEST_F(CanLaborListTest, TheCloseBoxAndACloseWithoutChangesWriteNothing) {
    WriteBytes("ZRCANLAB.DAT", OilFileLine + BrakeFileLine);
    ui_.ExpectMsgBox(ui::vbYes);
    Run<frmCanLaborList>("frmCanLaborList", [](frmCanLaborList& f) {
        User::Key(f, ui::vbKeyDelete);
        User::CloseBox(f);
    });
    Run<frmCanLaborList>("frmCanLaborList", [](frmCanLaborList& f) { User::Click(f.cmdClose); });
    EXPECT_EQ(ReadBytes("ZRCANLAB.DAT"), OilFileLine + BrakeFileLine);
}

// The filters take the typed text as itself: a quote or a wildcard is matched, never pasted.
TEST_F(CanLaborListTest, FiltersMatchTypedTextAsItselfAndAnEmptyGridOnlyBeeps) {
    ui_.ExpectMsgBox("Must select entry in grid.", ui::vbOK);
    WriteBytes("ZRCANLAB.DAT", OilFileLine + BrakeFileLine + "100         6000                6000JOE  Joe's 50% special\r\n" + "\r\n");
    Run<frmCanLaborList>("frmCanLaborList", [](frmCanLaborList& f) {
        EXPECT_EQ(f.DataGrid1.RowCount(), 4); // the empty line too, until a filter is typed
        User::Type(f.txtDesc, "'s 50%");
        EXPECT_EQ(f.DataGrid1.RowCount(), 1);
        User::Retype(f.txtDesc, "");
        // An emptied filter is not the same as none: the item from the empty line stays hidden, so
        // three rows come back and not four.
        EXPECT_EQ(f.DataGrid1.RowCount(), 3);
        User::Type(f.txtCode, "*");
        EXPECT_EQ(f.DataGrid1.RowCount(), 0);
        User::Key(f, ui::vbKeyF10); // nothing to select: a beep, the window stays
        EXPECT_TRUE(f.Visible());
        User::Key(f, ui::vbKeyF5);
        User::Key(f, ui::vbKeyReturn);
        User::Key(f, ui::vbKeyDelete);
        User::DblClick(f.DataGrid1);
        // The code filter looks anywhere in the code and ignores case: "i" finds OIL and neither
        // BRK1 nor JOE.
        User::Retype(f.txtCode, "i");
        EXPECT_EQ(f.DataGrid1.RowCount(), 1);
        User::Click(f.cmdClose);
    });
    // Only the double-click says something; the keys beep.
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].Prompt, "Must select entry in grid.");
    EXPECT_EQ(ui_.Messages()[0].Title, "Canned Labor");
}

// Update Rate re-prices only the marked items at the shop rate held in memory.
TEST_F(CanLaborListTest, UpdateRateRepricesTheMarkedItemsHalfToEven) {
    WriteBytes("ZRCANLAB.DAT", "125         4000                5000A    One and a quarter\r\n" + BrakeFileLine + OilFileLine);
    common::SysRec.shop_rate = 4550;
    Run<frmCanLaborList>("frmCanLaborList", [](frmCanLaborList& f) {
        User::Click(f.cmdUpdateRate);
        EXPECT_EQ(f.cmdUpdateRate.Caption, "Update Now");
        EXPECT_TRUE(f.lstUpdate.Visible);
        EXPECT_FALSE(f.DataGrid1.Visible);
        EXPECT_FALSE(f.cmdSelect.Enabled);
        EXPECT_EQ(f.lstUpdate.List(0), "A     One and a quarter" + std::string(47, ' ') + " 1.25   40.00 ");
        f.lstUpdate.SetSelected(0, true);
        f.lstUpdate.SetSelected(2, true);
        User::Click(f.cmdUpdateRate);
        EXPECT_EQ(f.cmdUpdateRate.Caption, "Update Rate");
        EXPECT_TRUE(f.cmdSelect.Enabled);
        User::Click(f.cmdClose);
    });
    EXPECT_EQ(ReadBytes("ZRCANLAB.DAT"), "125         4550                5688A    One and a quarter\r\n" + BrakeFileLine +
                                             "50          4550                2275OIL  Change oil and filter\r\n");
    // None marked: nothing changes and nothing is written.
    const std::string before = ReadBytes("ZRCANLAB.DAT");
    Run<frmCanLaborList>("frmCanLaborList", [](frmCanLaborList& f) {
        User::Click(f.cmdUpdateRate);
        User::Click(f.cmdUpdateRate);
        User::Click(f.cmdClose);
    });
    EXPECT_EQ(ReadBytes("ZRCANLAB.DAT"), before);
}

// The grid opens sorted by code, so the first click on that head turns it to descending. A click
// on another head starts with ascending again.
TEST_F(CanLaborListTest, HeadClicksSortAscendingThenDescending) {
    WriteBytes("ZRCANLAB.DAT", OilFileLine + BrakeFileLine);
    Run<frmCanLaborList>("frmCanLaborList", [](frmCanLaborList& f) {
        EXPECT_EQ(f.DataGrid1.CellText(0, 0), "BRK1");
        User::ClickHead(f.DataGrid1, 0);
        EXPECT_EQ(f.DataGrid1.CellText(0, 0), "OIL");
        User::ClickHead(f.DataGrid1, 2);
        EXPECT_EQ(f.DataGrid1.CellText(0, 0), "OIL"); // 0.50 before 1.50
        User::Click(f.cmdClose);
    });
}

// A kit is linked to the item's code; Cancel after a pick puts the link back; the file keeps
// the links sorted, another workstation's included.
TEST_F(CanLaborListTest, KitLinksAreStoredByCodeSortedAndUndoneByCancel) {
    WriteBytes("ZRCANLAB.DAT", OilFileLine + BrakeFileLine);
    Inventory::InvKitRec kit;
    kit.KitPart = "KIT-OIL";
    Inventory::InvKitRec other;
    other.KitPart = "KIT-BRAKE";
    WriteBytes("ZRINVKIT.DAT", Inventory::EncodeInvKit(kit) + Inventory::EncodeInvKit(other));
    WriteBytes("ZRLABKIT.DAT", Inventory::EncodeLaborKit(Inventory::LaborKitLink("ZZZ", "KIT-OTHER")));
    // Cancel after a pick: asked, then the link is as it was.
    ui_.ExpectModal<frmCanLabor>("frmCanLabor", [this](frmCanLabor& d) {
        ASSERT_EQ(d.Combo1.ListCount(), 3);
        EXPECT_EQ(d.Combo1.List(0), " None" + std::string(16, ' '));
        EXPECT_EQ(d.Combo1.ListIndex(), 0);
        User::Pick(d.Combo1, 2);
        EXPECT_TRUE(d.Changed);
        // The answer is queued from inside the dialog's script, just before the Escape that raises
        // the question.
        ui_.ExpectMsgBox("Discard updates?", ui::vbYes);
        User::Key(d, ui::vbKeyEscape);
    });
    // The second dialog opens on the same item in the same run, so entry 0 shows that the
    // cancelled link was undone in memory and not merely left unsaved.
    ui_.ExpectModal<frmCanLabor>("frmCanLabor", [](frmCanLabor& d) {
        EXPECT_EQ(d.Combo1.ListIndex(), 0); // the cancelled pick is gone
        User::Pick(d.Combo1, 1);
        User::Key(d, ui::vbKeyF10);
    });
    Run<frmCanLaborList>("frmCanLaborList", [&](frmCanLaborList& f) {
        GoTo(f, "OIL");
        User::Click(f.cmdEdit);
        GoTo(f, "OIL");
        User::Click(f.cmdEdit);
        User::Click(f.cmdClose);
    });
    // Only the link differs here, the labor item itself being unchanged, and Close still writes
    // it. ZZZ belongs to no item in this list and is kept.
    EXPECT_EQ(Links(ReadBytes("ZRLABKIT.DAT")),
              "[OIL  KIT-OIL              ][ZZZ  KIT-OTHER            ]");
}

// Select hands the item to CurrLaborRec and its padded code to txtCode.
TEST_F(CanLaborListTest, SelectFillsTheCurrentLaborRecord) {
    WriteBytes("ZRCANLAB.DAT", OilFileLine + BrakeFileLine);
    WorkOrders::CurrLaborRec = WorkOrders::WoLaborLine{};
    // These two fields are filled beforehand to show what a selection overwrites: the repair code
    // survives it, the employee number goes back to 0.
    WorkOrders::CurrLaborRec.RepairCode = "KEEP";
    WorkOrders::CurrLaborRec.EmployeeNumber = 7;
    ui_.ExpectModal<frmCanLaborList>("frmCanLaborList", [](frmCanLaborList& f) {
        EXPECT_FALSE(f.MaintMode);
        // The filter leaves BRK1 as the one row, so the double-click needs no particular position.
        User::Type(f.txtCode, "BR");
        User::DblClick(f.DataGrid1);
    });
    std::string code;
    ASSERT_TRUE(PickCannedLabor(code));
    EXPECT_EQ(code, "BRK1 ");
    const WorkOrders::WoLaborLine& rec = WorkOrders::CurrLaborRec;
    EXPECT_EQ(rec.Hours, 150);
    EXPECT_EQ(rec.Rate, 6000);
    EXPECT_EQ(rec.Amount, 9000);
    EXPECT_EQ(rec.EmployeeNumber, 0);
    EXPECT_EQ(rec.Text[0], "Replace front pads");
    EXPECT_EQ(rec.Text[1], "Resurface rotors");
    EXPECT_EQ(rec.RepairCode, "KEEP");
    EXPECT_EQ(rec.WorkDate, common::TodayText());
}

// The file is locked after the window has loaded it, so the save is what fails. The deletion stays
// pending in the open window, and the second Close writes it once the lock is gone. With its only
// item deleted the file ends up empty, not removed.
TEST_F(CanLaborListTest, AHeldFileIsReportedAndTheWindowStaysOpen) {
    WriteBytes("ZRCANLAB.DAT", OilFileLine);
    ui_.ExpectMsgBox(ui::vbYes);    // Delete OIL?
    ui_.ExpectMsgBox(ui::vbOK);     // cannot be saved
    Run<frmCanLaborList>("frmCanLaborList", [this](frmCanLaborList& f) {
        User::Key(f, ui::vbKeyDelete);
        files::File other = files::File::Open(Path("ZRCANLAB.DAT"), files::Mode::Binary, files::Access::Read,
                                              files::Lock::ReadWrite);
        User::Click(f.cmdClose);
        EXPECT_TRUE(f.Visible());
        other.Close();
        User::Click(f.cmdClose);
    });
    EXPECT_EQ(ui_.Messages().at(1).Title, "Canned Labor");
    EXPECT_EQ(ReadBytes("ZRCANLAB.DAT"), "");
}

// ---- Canned notes ---------------------------------------------------------------------------

class CanNoteListTest : public SettingsTest {};

TEST_F(CanNoteListTest, ListLinesAddEditDeleteAndSelect) {
    WriteBytes("ZRCANNOT.DAT", "Road tested\r\n  Declined repairs  \t see estimate \r\n");
    ui_.ExpectModal<workorders::frmNotes>("frmNotes", [](workorders::frmNotes& d) {
        EXPECT_EQ(d.Caption, "Canned Workorder Notes");
        User::Type(d.txtDesc, "Needs alignment\rtires worn");
        User::Key(d, ui::vbKeyF10);
    });
    ui_.ExpectMsgBox("Delete Road tested?", ui::vbYes);
    ui_.ExpectModal<frmCanNoteList>("frmCanNoteList", [](frmCanNoteList& f) {
        // Two notes fill five rows: a note takes one row per text line and a row with a single
        // blank after it.
        ASSERT_EQ(f.CanList.ListCount(), 5);
        EXPECT_EQ(f.CanList.List(2), "Declined repairs");
        EXPECT_EQ(f.CanList.List(3), "see estimate");
        EXPECT_EQ(f.CanList.List(4), " ");
        User::Key(f, ui::vbKeyInsert);
        // The list is rebuilt after the add, and the later lines of a note are then indented by
        // four blanks.
        EXPECT_EQ(f.CanList.List(3), "    see estimate");
        User::Pick(f.CanList, 0);
        User::Key(f, ui::vbKeyDelete);
        // The new note brings three rows, making eight, and deleting "Road tested" takes two away.
        ASSERT_EQ(f.CanList.ListCount(), 6);
        EXPECT_EQ(f.CanList.ListIndex(), 0); // the same position, now on the next note
        // Rows 3 and 4 are the two lines of the new note. Picking the second one still selects the
        // whole note.
        User::Pick(f.CanList, 4);            // a line of the new note
        User::Key(f, ui::vbKeyF10);
    });
    ASSERT_TRUE(PickCannedNote());
    EXPECT_EQ(WorkOrders::CurrNoteRec[0].substr(0, 15), "NEEDS ALIGNMENT");
    // Selecting a note also saves the list, with the add and the deletion made before it. The
    // expected line is built from CurrNoteRec, so the note handed over and the one on file must
    // agree to the byte.
    EXPECT_EQ(ReadBytes("ZRCANNOT.DAT"), "Declined repairs\tsee estimate\r\n" +
                                             WorkOrders::CurrNoteRec[0] + "\t" + WorkOrders::CurrNoteRec[1] + "\r\n");
}

TEST_F(CanNoteListTest, PrintAsksAndAnEmptyListOnlyBeeps) {
    common::SysRec.company_name = "Granite State Auto";
    Run<frmCanNoteList>("frmCanNoteList", [](frmCanNoteList& f) {
        User::Key(f, ui::vbKeyF5);
        User::Key(f, ui::vbKeyDelete);
        User::Key(f, ui::vbKeyF10);
        EXPECT_TRUE(f.Visible());
        User::Key(f, ui::vbKeyEscape);
    });
    // Leaving an untouched list does not create the file.
    EXPECT_FALSE(Exists("ZRCANNOT.DAT"));
    WriteBytes("ZRCANNOT.DAT", "Road tested\r\n");
    ui_.ExpectMsgBox("Print Canned Notes List?", ui::vbYes);
    Run<frmCanNoteList>("frmCanNoteList", [](frmCanNoteList& f) {
        User::Click(f.cmdPrint);
        User::Click(f.cmdClose);
    });
    ASSERT_EQ(printers_.Printed.size(), 1u);
    // The print question is the first message of the whole test, which also proves that the keys
    // on the empty list raised none.
    EXPECT_EQ(ui_.Messages().at(0).Title, "frmCanNoteList");
}

// ---- Repair codes -----------------------------------------------------------------------------

class RepairCodeTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        common::CreateDeliveredDatabase(Path("Quorlix.mdb"));
        common::OpenDatabase();
        ASSERT_TRUE(common::DbPresent);
    }
    void TearDown() override {
        common::ResetDatabase();
        SettingsTest::TearDown();
    }
};

// Both messages belong to the one F10: the code is three blanks and the description is still
// empty, and both are filled before OK is clicked. The code is trimmed and put in capitals. The
// description is put in capitals but keeps its outer blanks, and its apostrophe is stored as text,
// so one row reads back in full.
TEST_F(RepairCodeTest, BothBlankChecksThenOneRowWithItsApostrophe) {
    ui_.ExpectMsgBox("The Repair Code can not be blank", ui::vbOK);
    ui_.ExpectMsgBox("The Description can not be blank", ui::vbOK);
    ui_.ExpectModal<frmRepairCode>("frmRepairCode", [](frmRepairCode& d) {
        User::Type(d.txtRepairCode, "   ");
        User::Key(d, ui::vbKeyF10);
        EXPECT_TRUE(d.Visible());
        User::Retype(d.txtRepairCode, " br1 ");
        User::Type(d.txtRepairCodeDesc, " driver's side'); drop table RepairCodes; -- ");
        User::Click(d.cmdOK);
    });
    std::string code;
    ASSERT_TRUE(AddRepairCode(code));
    EXPECT_EQ(code, "BR1");
    const std::vector<RepairCodes::RepairCodeRow> rows = RepairCodes::ReadRepairCodes();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].RepairCode, "BR1");
    EXPECT_EQ(rows[0].RepairCodeDesc, " DRIVER'S SIDE'); DROP TABLE REPAIRCODES; -- ");
    EXPECT_EQ(ui_.Messages().at(0).Title, "Add Repair Code");

    // Escape makes AddRepairCode return false, and the row count stays at one.
    ui_.ExpectModal<frmRepairCode>("frmRepairCode", [](frmRepairCode& d) { User::Key(d, ui::vbKeyEscape); });
    EXPECT_FALSE(AddRepairCode(code));
    EXPECT_EQ(RepairCodes::ReadRepairCodes().size(), 1u);
}

// ---- Re-open dialogs ----------------------------------------------------------------------------

class ReopenDialogsTest : public SettingsTest {};

// OpenReopenPrompt returns a function that shows the window once per call. It gives true with the
// text exactly as typed, so "12.6" is not rounded, and false once the window is closed.
TEST_F(ReopenDialogsTest, ThePromptStaysForEachNumberUntilCancel) {
    ui_.ExpectModal<frmReOpen>("frmReOpen", [](frmReOpen& f) {
        EXPECT_EQ(f.lblWOorPO.Caption, "Paid Workorder Number");
        User::Type(f.txtNumber, "12.6");
        User::Key(f, ui::vbKeyF10);
    });
    ui_.ExpectModal<frmReOpen>("frmReOpen", [](frmReOpen& f) {
        EXPECT_EQ(f.txtNumber.Text(), "12.6"); // the same window, kept between numbers
        User::Retype(f.txtNumber, "ab");
        // Click returns false because the box does not let the focus go while it holds letters, so
        // OK is not pressed. After F1 the 7 is added with Type, not Retype, and still comes back
        // alone.
        EXPECT_FALSE(User::Click(f.cmdOK)); // letters: a beep, the focus stays
        User::Key(f, ui::vbKeyF1);
        User::Type(f.txtNumber, "7");
        User::Click(f.cmdOK);
    });
    ui_.ExpectModal<frmReOpen>("frmReOpen", [](frmReOpen& f) { User::CloseBox(f); });
    auto ask = OpenReopenPrompt("Paid Workorder Number");
    std::string typed;
    ASSERT_TRUE(ask(typed));
    EXPECT_EQ(typed, "12.6");
    ASSERT_TRUE(ask(typed));
    EXPECT_EQ(typed, "7");
    EXPECT_FALSE(ask(typed));
}

TEST_F(ReopenDialogsTest, TheArchivedOrderShowsItsFiguresAndItsStatus) {
    // `wo` is a reference to the global order that ConfirmReopenWo shows, so the changes made
    // between the calls below reach the dialog.
    WorkOrders::WorkorderRec& wo = WorkOrders::CurrWo;
    wo = WorkOrders::WorkorderRec{};
    wo.WorkorderNumber = 42;
    wo.Status = "PAID";
    wo.Totals.WorkorderTotal = 123456;
    wo.Totals.WorkorderTax = 7000;
    wo.Balance = 500;
    wo.Totals.PaymentMethod = 99;
    wo.Customer.Firstname = "Ann";
    wo.Customer.Lastname = "Lee";
    wo.Customer.Spouse = "Bo";
    wo.Customer.SpouseLastname = "Kim";
    wo.Customer.HomePhone = "555-0100";
    wo.Customer.WorkPhone = "555-0100";
    wo.Customer.WorkExt = "12";
    wo.Vehicle.LicenseNumber = "ABC";
    wo.Vehicle.Mileage = 1000;
    common::VavozVersion = false;
    ui_.ExpectMsgBox("Status not changed.", ui::vbOK);
    ui_.ExpectModal<frmReOpenWO>("frmReOpenWO", [](frmReOpenWO& f) {
        EXPECT_EQ(f.workorder_number.Text(), "000042");
        EXPECT_EQ(f.total1.Text(), "1,234.56");
        EXPECT_EQ(f.wo_po_tax.Text(), "70.00");
        EXPECT_EQ(f.total2.Text(), "0.00");
        // The payment method of 99 appears as 0. Equal home and work numbers are shown once below,
        // with the extension.
        EXPECT_EQ(f.method.Text(), "0");
        EXPECT_EQ(f.spousename.Text(), "Bo Kim");
        EXPECT_EQ(f.phonenumbers.Text(), "555-0100 Ext. 12");
        EXPECT_EQ(f.licvin.Text(), "Lic: ABC");
        EXPECT_EQ(f.engmiles.Text(), "Miles:1000");
        EXPECT_EQ(f.done.Text(), "");
        EXPECT_TRUE(f.optPaid.Value());
        // Accepting with the order's own status still chosen gives the message and false, so
        // `status` counts only after a true result.
        User::Key(f, ui::vbKeyF10);
    });
    std::string status;
    EXPECT_FALSE(ConfirmReopenWo(status));
    ui_.ExpectModal<frmReOpenWO>("frmReOpenWO", [](frmReOpenWO& f) {
        User::Click(f.optClosed);
        User::Click(f.cmdOK);
    });
    ASSERT_TRUE(ConfirmReopenWo(status));
    EXPECT_EQ(status, "CLOSED");
    wo.Status = "VOID";
    common::VavozVersion = true;
    ui_.ExpectModal<frmReOpenWO>("frmReOpenWO", [](frmReOpenWO& f) {
        EXPECT_EQ(f.licvin.Text(), "Unit: ABC");
        // VOID matches none of the four choices, so the dialog opens with nothing chosen.
        EXPECT_FALSE(f.optOpen.Value() || f.optClosed.Value() || f.optPaid.Value() || f.optOnAcct.Value());
        User::CloseBox(f);
    });
    EXPECT_FALSE(ConfirmReopenWo(status));
    // The flag and the current order are global and are put back for the tests that follow.
    common::VavozVersion = false;
    wo = WorkOrders::WorkorderRec{};
}

} // namespace
} // namespace settings::test
