// The print and status option dialogs with a scripted operator.
#include <gtest/gtest.h>

#include "platform/ui/User.h"
#include "common/EnvTestSupport.h"
#include "scheduler/SchedSettings.h"
#include "scheduler/frmPrintOptions.h"
#include "scheduler/frmStatusOptions.h"

namespace scheduler::test {
namespace {

using common::test::EnvTest;

// Runs both option dialogs modally against a scripted operator and checks what they leave in the
// global PrintOptions and StatusOptions. A script is queued with ExpectModal before Show, because
// the modal Show returns only once the script has closed the dialog. The script checks the loaded
// controls, makes its changes and ends with save or cancel; the test then reads Saved, unloads the
// form and compares the record. SetUp gives both records their defaults, so expectations can be
// written as differences from a fresh record.
class OptionsDialogTest : public EnvTest {
protected:
    void SetUp() override {
        EnvTest::SetUp();
        common::InScheduler = true;
        PrintOptions = PrintOptionsRec{};
        StatusOptions = StatusOptionsRec{};
    }
    void TearDown() override {
        // The flag is global, so it is lowered here to keep it from carrying over into tests of
        // other fixtures.
        common::InScheduler = false;
        EnvTest::TearDown();
    }
};

TEST_F(OptionsDialogTest, PrintOptionsShowAndTakeEveryValue) {
    PrintOptions.PrintNotesOnWorksheet = true;
    PrintOptions.PreviewEstimate = false;
    PrintOptions.VehSummaryYears = 2;
    ui_.ExpectModal<frmPrintOptions>("frmPrintOptions", [](frmPrintOptions& f) {
        EXPECT_TRUE(f.optCustW[0].Value());
        EXPECT_TRUE(f.optNoteW[0].Value());
        // False stands on index 1, the "No" button, so a stored false must show as a chosen button
        // and not as an empty pair.
        EXPECT_TRUE(f.optPreviewEst[1].Value());
        EXPECT_EQ(f.txtVehSummaryYears.Text(), "2");
        // Not set above: the 3 is the record's default, so this also covers a value the test never
        // touched.
        EXPECT_EQ(f.txtLaborLines.Text(), "3");
        ui::User::Click(f.optCustW[1]);
        ui::User::Click(f.optDisclosure[0]);
        f.txtVehSummaryLaborLines.SetText("8");
        f.txtPartLines.SetText("5");
        ui::User::Click(f.cmdSave);
    });
    frmPrintOptions dlg;
    dlg.Show(ui::vbModal);
    EXPECT_TRUE(dlg.Saved);
    dlg.Unload();
    // Starts from the defaults and names only what differs or matters here; comparing whole
    // records also catches a write to a field that should have stayed as it was.
    PrintOptionsRec want;
    want.PrintCustomerOnWorksheet = false;
    want.PrintNotesOnWorksheet = true;
    want.PreviewEstimate = false;
    want.PrintDisclosure = true;
    want.VehSummaryYears = 2;
    want.VehSummaryLaborLines = 8;
    want.BlankPartLines = 5;
    EXPECT_EQ(PrintOptions, want);
}

TEST_F(OptionsDialogTest, LettersInACountBoxAreJudgedBoxByBox) {
    // The defaults are 3, 3, 1 and 1. Letters turn a blank-line count into 0 but leave a summary
    // figure at its 1, so only the first two rows hold a 0.
    struct Case {
        const char* box; // which box gets the letters
        int laborLines, partLines, years, summaryLines;
    } cases[] = {
        {"txtPartLines", 3, 0, 1, 1},
        {"txtLaborLines", 0, 3, 1, 1},
        {"txtVehSummaryYears", 3, 3, 1, 1},
        {"txtVehSummaryLaborLines", 3, 3, 1, 1},
    };
    for (const Case& c : cases) {
        // Without this reset the 0 saved in one round would still be there in the next and spoil
        // its expected 3.
        PrintOptions = PrintOptionsRec{};
        ui_.ExpectModal<frmPrintOptions>("frmPrintOptions", [&](frmPrintOptions& f) {
            for (ui::TextBox* b : {&f.txtPartLines, &f.txtLaborLines, &f.txtVehSummaryYears, &f.txtVehSummaryLaborLines})
                if (b->Name == c.box) b->SetText("abc");
            ui::User::Click(f.cmdSave);
        });
        frmPrintOptions dlg;
        dlg.Show(ui::vbModal);
        dlg.Unload();
        EXPECT_EQ(PrintOptions.BlankLinesPerLabor, c.laborLines) << c.box;
        EXPECT_EQ(PrintOptions.BlankPartLines, c.partLines) << c.box;
        EXPECT_EQ(PrintOptions.VehSummaryYears, c.years) << c.box;
        EXPECT_EQ(PrintOptions.VehSummaryLaborLines, c.summaryLines) << c.box;
    }
}

TEST_F(OptionsDialogTest, CancelAndEscChangeNothing) {
    // The first round leaves by the button, the second by the Esc key; both must give the same
    // result.
    for (bool byKey : {false, true}) {
        ui_.ExpectModal<frmPrintOptions>("frmPrintOptions", [&](frmPrintOptions& f) {
            ui::User::Click(f.optCustW[1]);
            f.txtPartLines.SetText("9");
            if (byKey) ui::User::Key(f, ui::vbKeyEscape);
            else ui::User::Click(f.cmdCancel);
        });
        frmPrintOptions dlg;
        dlg.Show(ui::vbModal);
        EXPECT_FALSE(dlg.Saved);
        dlg.Unload();
        EXPECT_EQ(PrintOptions, PrintOptionsRec{});
    }
}

TEST_F(OptionsDialogTest, StatusOptionsSelectTheStoredCodeAndKeepUnchosenGroups) {
    StatusOptions.ScheduledToArrived = "y";      // no button stands for it
    StatusOptions.ScheduledToInProgress = "E";
    StatusOptions.RescheduledAllow = "N";
    ui_.ExpectModal<frmStatusOptions>("frmStatusOptions", [](frmStatusOptions& f) {
        for (ui::OptionButton* b : f.Option1.Elements()) EXPECT_FALSE(b->Value());
        EXPECT_TRUE(f.Option2[3].Value());
        EXPECT_EQ(f.Option2[3].Caption, "Error");
        EXPECT_FALSE(f.Option3.Exists(3)); // Arrived to In Progress cannot refuse
        EXPECT_TRUE(f.Option8[1].Value());
        // Nothing above sets ScheduledToComplete, so its default "A" shows as index 2, "Ask".
        EXPECT_TRUE(f.Option4[2].Value());
        ui::User::Click(f.Option4[0]);
        ui::User::Click(f.Option7[1]);
        // F10 takes the place of a click on Save, so this also checks the key binding of the form.
        ui::User::Key(f, ui::vbKeyF10);
    });
    frmStatusOptions dlg;
    dlg.Show(ui::vbModal);
    EXPECT_TRUE(dlg.Saved);
    dlg.Unload();
    // No button was chosen in this group, so saving must leave the odd character alone instead of
    // replacing it with a default.
    EXPECT_EQ(StatusOptions.ScheduledToArrived, "y");
    EXPECT_EQ(StatusOptions.ScheduledToInProgress, "E");
    EXPECT_EQ(StatusOptions.ScheduledToComplete, "Y");
    EXPECT_EQ(StatusOptions.ContinuedAutoSchedule, "N");
    EXPECT_EQ(StatusOptions.RescheduledAllow, "N");
    EXPECT_EQ(StatusOptions.ArrivedToComplete, "A");

    ui_.ExpectModal<frmStatusOptions>("frmStatusOptions", [](frmStatusOptions& f) {
        ui::User::Click(f.Option1[0]);
        ui::User::Click(f.cmdCancel);
    });
    // A second form loads the record the first one saved. Its click on "Yes" would store "Y" if
    // cancelling wrote anything.
    frmStatusOptions again;
    again.Show(ui::vbModal);
    EXPECT_FALSE(again.Saved);
    again.Unload();
    EXPECT_EQ(StatusOptions.ScheduledToArrived, "y");
}

} // namespace
} // namespace scheduler::test
