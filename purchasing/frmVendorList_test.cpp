// The vendor list in its three modes, the vendor editor with Prev and Next, the add dialog.
#include "purchasing/PoTestShop.h"

#include "platform/basic/Strings.h"
#include "platform/ui/User.h"
#include "purchasing/frmVendorAdd.h"
#include "purchasing/frmVendorEdit.h"
#include "purchasing/frmVendorList.h"

using namespace purchasing;
using namespace purchasing::test;

namespace {

// Plays the operator in the vendor list, the editor and the add dialog, then checks what comes
// back in memory and on file. A handler is queued with ExpectModal before the call that opens its
// window, since that call returns only after the handler has closed the window; a handler that
// opens a second window on top queues that one itself. The fixture stocks ZENITH in slot 0, ACME
// in slot 1 and a blank slot 2. Rows are alphabetical while slots keep the order of adding, so row
// 0 is ACME but slot 0 is ZENITH.
class VendorTest : public PoShopTest {
protected:
    void SetUp() override {
        PoShopTest::SetUp();
        AddVendor("ZENITH SUPPLY");
        AddVendor("ACME PARTS");
        AddVendor("MIDWAY AUTO");
        Vendors::CurrVendor = {};
        Vendors::DeleteVendor(2);   // MIDWAY AUTO: its slot stays, blank
        Vendors::ResetVendorState();
    }
    // Copies the rows in the order shown, so one comparison checks the names, the sorting and that
    // the blank slot is left out.
    static std::vector<std::string> Names(frmVendorList& f) {
        std::vector<std::string> out;
        for (int i = 0; i < f.VendorList.ListCount(); ++i) out.push_back(f.VendorList.List(i));
        return out;
    }
    // Takes a slot number, not a list row. A slot past the end makes at() throw, which fails the
    // test instead of reading stray memory.
    static Vendors::VendorRec OnFile(int16_t index) {
        Vendors::LoadVendors();
        return Vendors::VendorCache.at(static_cast<size_t>(index));
    }
};

} // namespace

TEST_F(VendorTest, SelectModeHandsTheChosenVendorBack) {
    ui_.ExpectModal<frmVendorList>("frmVendorList", [](frmVendorList& f) {
        EXPECT_EQ(f.Caption, "Vendors");
        EXPECT_EQ(Names(f), (std::vector<std::string>{"ACME PARTS", "ZENITH SUPPLY"}));
        // The list opens with its first row selected; the step test relies on this when it presses
        // Enter without picking a row.
        EXPECT_EQ(f.VendorList.ListIndex(), 0);
        EXPECT_TRUE(f.cmdSelect.Enabled);
        // Row 1 is not the row selected at the start, so ZENITH coming back shows that the pick
        // was taken and not the default.
        ui::User::Pick(f.VendorList, 1);
        ui::User::Key(f, ui::vbKeyF10);
    });
    VendorMaintenance(false);
    EXPECT_TRUE(VendorChosen);
    EXPECT_EQ(Vendors::CurrVendor.VendorName, "ZENITH SUPPLY");

    // Enter chooses too: it opens no editor while a vendor is being chosen.
    ui_.ExpectModal<frmVendorList>("frmVendorList", [](frmVendorList& f) {
        ui::User::Pick(f.VendorList, 0);
        ui::User::Key(f, ui::vbKeyReturn);
    });
    VendorMaintenance(false);
    EXPECT_TRUE(VendorChosen);
    EXPECT_EQ(Vendors::CurrVendor.VendorName, "ACME PARTS");

    // VendorChosen is still true from the run before. Leaving with Esc has to turn it off, or a
    // caller would take the old CurrVendor for a new choice.
    ui_.ExpectModal<frmVendorList>("frmVendorList", [](frmVendorList& f) { ui::User::Key(f, ui::vbKeyEscape); });
    VendorMaintenance(false);
    EXPECT_FALSE(VendorChosen);
}

TEST_F(VendorTest, MaintenanceModeEditsAndTheEditorWritesTheVendorOnScreen) {
    ui_.ExpectModal<frmVendorList>("frmVendorList", [this](frmVendorList& f) {
        EXPECT_FALSE(f.cmdSelect.Enabled);
        ui_.ExpectModal<frmVendorEdit>("frmVendorEdit", [this](frmVendorEdit& e) {
            EXPECT_EQ(e.VendorName.Text(), "ACME PARTS");
            EXPECT_EQ(e.cmdCancel.Caption, "Close");
            EXPECT_FALSE(e.cmdSave.Enabled);
            ui::User::Key(e, ui::vbKeyF10);   // no changes: nothing
            EXPECT_TRUE(e.Visible());
            // Prev from the first vendor shows the last.
            ui::User::Key(e, ui::vbKeyPageUp);
            EXPECT_EQ(e.VendorName.Text(), "ZENITH SUPPLY");
            ui::User::Type(e.Contact, "dana");
            EXPECT_EQ(e.Contact.Text(), "DANA");
            // The caption follows the record: Close while nothing has changed, Cancel once there
            // are changes to lose.
            EXPECT_EQ(e.cmdCancel.Caption, "Cancel");
            // The state takes letters only.
            ui::User::Type(e.State, "o1h");
            EXPECT_EQ(e.State.Text(), "OH");
            // Of the three keys o, 1 and h the digit alone is refused, hence one beep; the letters
            // go in as capitals.
            EXPECT_EQ(ui_.Beeps(), 1);
            ui::User::Key(e, ui::vbKeyF10);
        });
        ui::User::DblClick(f.VendorList);
        // Prev moved the list along with the editor, from row 0 to row 1, so the vendor last shown
        // is the one selected on return.
        EXPECT_EQ(f.VendorList.ListIndex(), 1);
        ui::User::Click(f.cmdCancel);
    });
    VendorMaintenance(true);
    EXPECT_EQ(OnFile(0).Contact, "DANA");
    EXPECT_EQ(OnFile(0).State, "OH");
    EXPECT_EQ(OnFile(1).Contact, "");   // the vendor first opened is not touched
}

TEST_F(VendorTest, StepWithChangesAsksAndNoKeepsThem) {
    ui_.ExpectModal<frmVendorList>("frmVendorList", [this](frmVendorList& f) {
        ui_.ExpectModal<frmVendorEdit>("frmVendorEdit", [this](frmVendorEdit& e) {
            ui::User::Type(e.Zip, "44101");
            // Cancel stays on ACME with the typed zip. No means "do not discard": the zip is saved
            // and the step goes on. Yes drops the changes, here 99999, and then steps.
            ui_.ExpectMsgBox("Discard current changes?", ui::vbCancel);
            ui::User::Click(e.cmdNext);
            EXPECT_EQ(e.VendorName.Text(), "ACME PARTS");
            ui_.ExpectMsgBox("Discard current changes?", ui::vbNo);
            ui::User::Click(e.cmdNext);
            EXPECT_EQ(e.VendorName.Text(), "ZENITH SUPPLY");
            ui::User::Type(e.Zip, "99999");
            ui_.ExpectMsgBox("Discard current changes?", ui::vbYes);
            ui::User::Click(e.cmdNext);   // last to first
            EXPECT_EQ(e.VendorName.Text(), "ACME PARTS");
            EXPECT_EQ(e.Zip.Text(), "44101");
            ui::User::Key(e, ui::vbKeyEscape);
        });
        ui::User::Key(f, ui::vbKeyReturn);
        ui::User::Click(f.cmdCancel);
    });
    VendorMaintenance(true);
    // The 44101 kept by No is in ACME's slot 1; the 99999 dropped by Yes never reached ZENITH's
    // slot 0.
    EXPECT_EQ(OnFile(1).Zip, "44101");
    EXPECT_EQ(OnFile(0).Zip, "");
}

TEST_F(VendorTest, AddRefusesDuplicatesAndBlankNamesAndDeleteBlanksTheSlot) {
    // A new vendor starts with the company's city, so DAYTON is looked for in the new slot at the
    // end.
    common::SysRec.company_city = "DAYTON";
    common::SysRec.company_state = "OH";
    ui_.ExpectModal<frmVendorList>("frmVendorList", [this](frmVendorList& f) {
        ui_.ExpectModal<frmVendorAdd>("frmVendorAdd", [this](frmVendorAdd& a) {
            EXPECT_EQ(a.Msg.Caption, "Enter vendor to add.");
            ui_.ExpectMsgBox("Enter the name of the vendor to add.", ui::vbOK);
            ui::User::Key(a, ui::vbKeyF10);
            // Lower case and trailing blanks do not make a different name: this still collides
            // with ACME PARTS.
            ui::User::Type(a.VendorName, "acme parts  ");
            ui_.ExpectMsgBox("Vendor\rACME PARTS\ralready exists.", ui::vbOK);
            ui::User::Click(a.cmdOK);
            EXPECT_EQ(a.Msg.Caption, "ACME PARTS already exists.");
            EXPECT_TRUE(a.Visible());
            ui::User::Retype(a.VendorName, "BOLT BARN");
            ui_.ExpectMsgBox("BOLT BARN added.", ui::vbOK);
            ui::User::Click(a.cmdOK);
        });
        ui::User::Key(f, ui::vbKeyInsert);
        EXPECT_EQ(Names(f), (std::vector<std::string>{"ACME PARTS", "BOLT BARN", "ZENITH SUPPLY"}));
        // The new vendor is selected at its alphabetical place, between ACME and ZENITH, although
        // it comes last on file.
        EXPECT_EQ(f.VendorList.ListIndex(), 1);
        ui_.ExpectMsgBox("Deleting vendor\rACME PARTS\rAre you sure?", ui::vbNo);
        ui::User::Pick(f.VendorList, 0);
        ui::User::Key(f, ui::vbKeyDelete);
        EXPECT_EQ(f.VendorList.ListCount(), 3);
        ui_.ExpectMsgBox("Deleting vendor\rACME PARTS\rAre you sure?", ui::vbYes);
        ui::User::Click(f.cmdDelete);
        EXPECT_EQ(Names(f), (std::vector<std::string>{"BOLT BARN", "ZENITH SUPPLY"}));
        ui::User::Click(f.cmdCancel);
    });
    VendorMaintenance(true);
    Vendors::LoadVendors();
    // Three slots from SetUp and BOLT BARN in slot 3: the add did not reuse blank slot 2 and the
    // delete did not close up slot 1, so the other vendors keep their slot numbers. ASSERT ends
    // the test on a wrong size before the lines below index the cache.
    ASSERT_EQ(Vendors::VendorCache.size(), 4u);
    EXPECT_EQ(Vendors::VendorCache[1], Vendors::VendorRec{});
    EXPECT_EQ(Vendors::VendorCache[3].VendorName, "BOLT BARN");
    EXPECT_EQ(Vendors::VendorCache[3].City, "DAYTON");
}

TEST_F(VendorTest, TheLookUpShowsVendorsReadOnlyAndComesBackToTheList) {
    // The bytes of the whole file are compared at the end, so a write to any vendor in view-only
    // mode would show.
    const std::string before = testsupport::ReadFileBytes(Path(Vendors::VendorFileName));
    ui_.ExpectModal<frmVendorList>("frmVendorList", [this](frmVendorList& f) {
        EXPECT_EQ(f.Caption, "View Vendors");
        EXPECT_FALSE(f.cmdEdit.Visible);
        EXPECT_FALSE(f.cmdNew.Enabled);
        ui::User::Key(f, ui::vbKeyInsert);    // nothing
        ui::User::Key(f, ui::vbKeyDelete);    // nothing
        ui::User::Key(f, ui::vbKeyReturn);    // nothing
        EXPECT_TRUE(VendorViewActive);
        ui::User::Pick(f.VendorList, 1);
        ui::User::DblClick(f.VendorList);
    });
    // Queued after the list's handler and not inside it: the double-click closes the list, then
    // ViewVendors opens the editor and afterwards the list again.
    ui_.ExpectModal<frmVendorEdit>("frmVendorEdit", [](frmVendorEdit& e) {
        EXPECT_EQ(e.Caption, "Vendor View");
        EXPECT_FALSE(e.Contact.Enabled);
        EXPECT_FALSE(e.cmdSave.Enabled);
        ui::User::Click(e.cmdNext);
        // Next from ZENITH, the last row, wraps round to ACME in row 0.
        EXPECT_EQ(e.VendorName.Text(), "ACME PARTS");
        ui::User::Click(e.cmdCancel);
    });
    ui_.ExpectModal<frmVendorList>("frmVendorList", [](frmVendorList& f) {
        EXPECT_EQ(f.VendorList.ListIndex(), 0);   // moved along by Next
        // Ctrl+Alt+V inside the vendor windows only beeps.
        ui::User::Key(f, 'V', ui::vbCtrlMask | ui::vbAltMask);
        ui::User::Click(f.cmdCancel);
    });
    ViewVendors();
    EXPECT_FALSE(VendorViewActive);
    EXPECT_EQ(ui_.Beeps(), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(Path(Vendors::VendorFileName)), before);
}

TEST_F(VendorTest, NothingSelectedIsSaid) {
    testsupport::WriteFileBytes(Path(Vendors::VendorFileName), "");
    // Without the reset the list could still show the vendors SetUp left in memory.
    Vendors::ResetVendorState();
    ui_.ExpectModal<frmVendorList>("frmVendorList", [this](frmVendorList& f) {
        EXPECT_EQ(f.VendorList.ListCount(), 0);
        // Select is tried in a second run in select mode, because maintenance mode disables it.
        for (ui::CommandButton* b : {&f.cmdEdit, &f.cmdDelete}) {
            ui_.ExpectMsgBox("No vendor selected.", ui::vbOK);
            ui::User::Click(*b);
        }
        ui::User::Click(f.cmdCancel);
    });
    VendorMaintenance(true);
    ui_.ExpectModal<frmVendorList>("frmVendorList", [this](frmVendorList& f) {
        ui_.ExpectMsgBox("No vendor selected.", ui::vbOK);
        ui::User::Click(f.cmdSelect);
        EXPECT_EQ(ui_.Messages().back().Title, "frmVendorList");
        ui::User::Click(f.cmdCancel);
    });
    VendorMaintenance(false);
}
