// The editor's modes by flags and status, its questions on leaving, its keys, its saved
// geometry and the questions before printing.
#include "workorders/WoTestShop.h"

#include "platform/settings/Settings.h"
#include "platform/ui/User.h"
#include "common/QuorlixIni.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/printing/WoPrintFrame.h"

using namespace workorders;
using namespace workorders::test;
using WorkOrders::CurrWo;

namespace {

// Runs the editor against a simulated user and checks its modes, fields, questions, keys, saved
// geometry and printing. The order under test is the shared CurrWo, which SetUp resets to an open
// repair order before each test; a test then changes it before creating its window. Show does not
// return until the modal window closes, so the user's actions and the answers to message boxes are
// queued before it. Checks on the result, such as OkPressed, follow after it.
class WoEditTest : public WoShopTest {
protected:
    void SetUp() override {
        WoShopTest::SetUp();
        // CurrWo outlives a test, so it is cleared before the fields below are set, or values from
        // the previous test would remain.
        WorkOrders::ClearWo();
        CurrWo.WorkorderNumber = 42;
        CurrWo.Status = "OPEN";
        CurrWo.Type = "Repair";
        CurrWo.Pricing = "Retail";
        // Day number 739600 is 11/30/2024, as FieldsFromTheOrder shows.
        CurrWo.Totals.Date[WorkOrders::DateOpen] = 739600;
    }
    // The thirteen buttons that change the order's content; the mode table expects them enabled
    // for an OPEN order that is not view only.
    static std::vector<ui::CommandButton*> LineButtons(frmWOEdit& f) {
        return {&f.cmdEdit,      &f.cmdCustomer, &f.cmdVehicle, &f.cmdDelete,       &f.cmdSParts,
                &f.cmdNParts,    &f.cmdLabor,    &f.cmdCannedLabor, &f.cmdPOParts,  &f.cmdFollowups,
                &f.cmdSublet,    &f.cmdCannedChklst, &f.cmdWasteMisc};
    }
    // The five buttons that stay enabled after closing, on account or void, and go dead once the
    // order is PAID or viewed only.
    static std::vector<ui::CommandButton*> PaidButtons(frmWOEdit& f) {
        return {&f.cmdNotes, &f.cmdCannedNotes, &f.cmdCredit, &f.cmdHistory, &f.OKButton};
    }
    static int EnabledCount(const std::vector<ui::CommandButton*>& buttons) {
        int n = 0;
        for (auto* b : buttons) n += b->Enabled ? 1 : 0;
        return n;
    }
};

} // namespace

// Walks the statuses and the view-only flag through one window each. The two counts tell the modes
// apart: 13 and 5 while open, 0 and 5 when closed, 0 and 0 when paid or viewed.
TEST_F(WoEditTest, ModesByFlagsAndStatus) {
    struct Case {
        const char* status;
        bool viewOnly;
        const char* caption;
        const char* statusBar;
        int lineEnabled, paidEnabled;
        const char* cancel;
    } cases[] = {
        {"OPEN", false, "Add/Edit Workorder", "Modifying workorder 000042", 13, 5, "Cancel"},
        {"CLOSED", false, "Add/Edit Workorder", "Modifying workorder 000042", 0, 5, "Cancel"},
        {"ON ACCT", false, "Add/Edit Workorder", "Modifying workorder 000042", 0, 5, "Cancel"},
        {"VOID", false, "Add/Edit Workorder", "Modifying workorder 000042", 0, 5, "Cancel"},
        {"PAID", false, "Add/Edit Workorder", "Modifying workorder 000042", 0, 0, "Close"},
        {"OPEN", true, "View Workorder", "Viewing workorder 000042", 0, 0, "Close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + (c.viewOnly ? " view" : ""));
        CurrWo.Status = c.status;
        frmWOEdit f;
        f.ViewOnly = c.viewOnly;
        ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& w) {
            EXPECT_EQ(w.Caption, c.caption);
            EXPECT_EQ(StatusText(), c.statusBar);
            EXPECT_EQ(EnabledCount(LineButtons(w)), c.lineEnabled);
            EXPECT_EQ(EnabledCount(PaidButtons(w)), c.paidEnabled);
            EXPECT_EQ(w.CancelButton.Caption, c.cancel);
            // Printing and totals stay available in all six cases, even for a paid or view-only
            // order.
            EXPECT_TRUE(w.cmdPrintWO.Enabled);
            EXPECT_TRUE(w.cmdTotals.Enabled);
            ui::User::Key(w, ui::vbKeyF10);   // does nothing when OK is disabled
            // Where OK is enabled F10 has already closed the window; Cancel is needed for the
            // other modes, or the modal would stay open.
            if (w.Visible()) ui::User::Click(w.CancelButton);
        });
        f.Show(ui::vbModal);
        // Five enabled buttons include OK, so F10 must have accepted the order in exactly those
        // cases.
        EXPECT_EQ(f.OkPressed, c.paidEnabled == 5);
        f.Unload();
    }
}

// Checks how stored values become text. "REPAIR" reads INVOICE when VavozVersion is set, while
// "Repair" stays as it is; method 13 falls back to "0". A missing opening date reads "Unknown",
// but a closing date of 0 or -1 leaves the field empty.
TEST_F(WoEditTest, FieldsFromTheOrder) {
    struct Case {
        const char* type;
        bool vavoz;
        int method;
        int32_t opened, closed;
        const char *shownType, *shownMethod, *shownOpened, *shownDone;
    } cases[] = {
        {"REPAIR", true, 2, 739600, 0, "INVOICE", "Cash    ", "11/30/2024", ""},
        {"Repair", true, 8, 0, 739601, "Repair", "Split   ", "Unknown", "12/01/2024"},
        {"REPAIR", false, 13, 739600, -1, "REPAIR", "0", "11/30/2024", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        common::VavozVersion = c.vavoz;
        CurrWo.Type = c.type;
        CurrWo.Totals.PaymentMethod = static_cast<uint8_t>(c.method);
        CurrWo.Totals.Date[WorkOrders::DateOpen] = c.opened;
        CurrWo.Totals.Date[WorkOrders::DateClosed] = c.closed;
        CurrWo.Customer.TaxIDNumber = " TX-9 ";
        frmWOEdit f;
        // The window is never shown here, so Load and Form_Activate are called by hand to fill the
        // fields.
        f.PrintOnly = true;
        f.Load();
        f.Form_Activate();
        EXPECT_EQ(f.workorder_type.Text(), c.shownType);
        EXPECT_EQ(f.method.Text(), c.shownMethod);
        EXPECT_EQ(f.status_date.Text(), c.shownOpened);
        EXPECT_EQ(f.done.Text(), c.shownDone);
        EXPECT_EQ(f.tax_id_number.Text(), "TX-9");
        EXPECT_EQ(StatusText(), "Printing workorder 000042");
        f.Unload();
    }
}

TEST_F(WoEditTest, LeavingWithChangesAsksFirst) {
    // Cancel: No keeps the window, Yes leaves it without the changes accepted.
    frmWOEdit f;
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& w) {
        w.Changed = true;
        ui::User::Key(w, ui::vbKeyEscape);
        EXPECT_TRUE(w.Visible());
        ui::User::Click(w.CancelButton);
    });
    // The answers are used in order: No for the Escape key, Yes for the click on Cancel.
    ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
    ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
    f.Show(ui::vbModal);
    EXPECT_FALSE(f.OkPressed);
    // vbDefaultButton2 makes No the default, so a stray Enter does not throw the changes away.
    EXPECT_EQ(ui_.Messages().at(0).Buttons, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    f.Unload();

    // The close box: No cancels the unload; an unload by the program asks nothing.
    frmWOEdit g;
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& w) {
        w.Changed = true;
        EXPECT_FALSE(ui::User::CloseBox(w));
        EXPECT_TRUE(w.Loaded());
        // Set by hand to prove that leaving through the close box clears it; the check after Show
        // expects false.
        w.OkPressed = true;
        EXPECT_TRUE(ui::User::CloseBox(w));
    });
    ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
    ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
    g.Show(ui::vbModal);
    EXPECT_FALSE(g.OkPressed);

    // View only: Close hides at once, even after a change.
    frmWOEdit v;
    v.ViewOnly = true;
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& w) {
        w.Changed = true;
        ui::User::Click(w.CancelButton);
    });
    // No answer is queued, because a view-only window must not ask even with Changed set.
    v.Show(ui::vbModal);
    v.Unload();
}

// On a CLOSED order F5 must do nothing, F7 opens the notes, Alt+F2 asks for the copies and F10
// accepts. Windows are queued for the notes and the copies alone, and no message box may appear.
TEST_F(WoEditTest, KeysRunTheirEnabledButtonsOnly) {
    CurrWo.Status = "CLOSED";
    frmWOEdit f;
    ui_.ExpectModal<frmWOEdit>("frmWOEdit", [&](frmWOEdit& w) {
        ui::User::Key(w, ui::vbKeyF5);                   // stocked part: disabled for CLOSED
        ui::User::Key(w, ui::vbKeyF7);                   // notes: enabled
        ui::User::Key(w, ui::vbKeyF2, ui::vbAltMask);    // print
        ui::User::Key(w, ui::vbKeyF10);
    });
    ui_.ExpectModal("frmNotes", [](ui::Form& d) { ui::User::Key(d, ui::vbKeyEscape); });
    CancelCopies();
    f.Show(ui::vbModal);
    EXPECT_TRUE(f.OkPressed);
    EXPECT_EQ(ui_.Messages().size(), 0u);
    f.Unload();
}

// Each block opens a new window to read what the previous one saved on unloading.
TEST_F(WoEditTest, GeometryIsKeptUnlessMinimized) {
    {
        frmWOEdit f;
        f.Load();
        // The first layout widens the window to its blocks of fields and lifts it to the
        // minimum height (the button frame's border beside its last row).
        EXPECT_EQ(f.Width(), 11421);
        EXPECT_EQ(f.Height(), 6225);
        f.Move(0, 0, 12000, 7000);
        f.Unload();
    }
    {
        frmWOEdit f;
        f.Load();
        EXPECT_EQ(f.Width(), 12000);
        f.SetWindowState(ui::vbMaximized);
        f.Unload();
    }
    // State 2 is maximized. The width stays at 12000, since the maximized size must not replace
    // the normal one.
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmWOEditState", ""), "2");
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmWOEditWidth", ""), "12000");
    {
        frmWOEdit f;
        f.Load();
        EXPECT_EQ(f.WindowState(), ui::vbMaximized);
        f.SetWindowState(ui::vbMinimized);
        f.Unload();
    }
    // Still 2: a minimized window leaves the saved state alone, or the next one would open
    // minimized.
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmWOEditState", ""), "2");
}

// Follows one window through its ways of printing. The number of copies starts from the system
// default of 3 until the saved setting DefaultWoCopies overrides it with 2.
TEST_F(WoEditTest, PrintingTakesItsCopiesAndAsksOnlyWhatItShould) {
    common::SysRec.default_wo_copies = 3;
    frmWOEdit f;
    f.Load();
    f.Form_Activate();

    // The copies dialog, starting from the system's default.
    CancelCopies();
    f.cmdPrintWO_Click();
    EXPECT_EQ(workorders::WoCopies, 3);
    settings::SaveSetting("Quorlix", "Settings", "DefaultWoCopies", "2");
    CancelCopies();
    f.cmdPrintWO_Click();
    EXPECT_EQ(workorders::WoCopies, 2);

    // After the totals command the question names the status; No prints nothing.
    f.StatusChanged = true;
    f.status.SetText("CLOSED");
    ui_.ExpectMsgBox("Would you like to print this CLOSED workorder now?", ui::vbNo);
    f.cmdPrintWO_Click();

    // Without questions (the late-charge window's way) it prints at once.
    f.AskToPrint = false;
    testsupport::WriteFileBytes(Path("disclaim.txt"), "Thank you for your business.\r\n");
    f.cmdPrintWO_Click();
    ASSERT_FALSE(printers_.Printed.empty()) << "the order is printed";
    f.Unload();
}
