// The headless backend: timers on the test clock, scripted answers, dialogs.
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Headless.h"
#include "platform/ui/User.h"

#include "platform/basic/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace ui;

// A reminder that closes itself when its timer fires, as a backup reminder does.
class frmReminder : public Form {
public:
    int Ticks = 0;
    Timer Timer1{this, "Timer1"};
    CommandButton cmdSkip{this, "cmdSkip"};
    CommonDialog dlgFile{this, "dlgFile"};
    frmReminder() : Form("frmReminder") {
        Timer1.SetInterval(5000);
        Timer1.Tick = [this] { ++Ticks; };
    }
};

TEST(Headless, TimersFireOnlyWhenTheClockAdvancesAndOnlyOnLoadedForms) {
    HeadlessBackend backend;
    frmReminder f;
    backend.Advance(20000);
    EXPECT_EQ(f.Ticks, 0); // not loaded
    // Loaded with the clock at 20000, so the first tick is due at 25000: 24999 is still too early
    // and one more millisecond runs it. The next 10000 cover the ticks at 30000 and 35000, which
    // makes three.
    f.Load();
    backend.Advance(4999);
    EXPECT_EQ(f.Ticks, 0);
    backend.Advance(1);
    EXPECT_EQ(f.Ticks, 1);
    backend.Advance(10000);
    EXPECT_EQ(f.Ticks, 3);
    // Disabling and enabling restarts the countdown.
    backend.Advance(3000);
    // The clock stands at 38000 and the next tick was due at 40000. Off and on moves it to 43000,
    // so 42999 still shows three ticks.
    f.Timer1.SetEnabled(false);
    f.Timer1.SetEnabled(true);
    backend.Advance(4999);
    EXPECT_EQ(f.Ticks, 3);
    backend.Advance(1);
    EXPECT_EQ(f.Ticks, 4);
    // The timer is still enabled here; only the unload silences it, for 60000 ms would otherwise
    // hold twelve ticks.
    f.Unload();
    backend.Advance(60000);
    EXPECT_EQ(f.Ticks, 4);
}

TEST(Headless, ATimerKeepsTickingWhileAModalMessageBoxIsUp) {
    HeadlessBackend backend;
    frmReminder f;
    // Replaces the constructor's handler. The tick switches its own timer off, so it runs once for
    // each time the test enables it, and its Hide is what ends the modal Show further down.
    f.Timer1.Tick = [&] {
        ++f.Ticks;
        f.Timer1.SetEnabled(false);
        f.Hide();
    };
    f.Show();
    // The function form of the answer is needed here: the clock has to move while MsgBox has not
    // yet returned, and a fixed answer leaves no moment for that.
    backend.ExpectMsgBox([&](const Message& m) {
        EXPECT_EQ(m.Prompt, "Working...");
        backend.Advance(5000);
        return vbOK;
    });
    MsgBox("Working...");
    EXPECT_EQ(f.Ticks, 1);
    EXPECT_FALSE(f.Visible());

    // ... and while a modal form is up: its own timer closes it.
    f.Timer1.SetEnabled(true);
    // The script never touches the form itself. Enabled again at 5000, the timer is due at 10000,
    // and the Hide in its tick meets the rule that a modal script must close its form.
    backend.ExpectModal("frmReminder", [&](Form&) { backend.Advance(5000); });
    f.Show(vbModal);
    EXPECT_EQ(f.Ticks, 2);
    EXPECT_EQ(backend.Now(), 10000);
}

TEST(Headless, DoEventsRunsOnlyWhatIsDue) {
    HeadlessBackend backend;
    frmReminder f;
    f.Load();
    EXPECT_EQ(DoEvents(), 1);
    EXPECT_EQ(f.Ticks, 0);
    // The handler enters the clock again from inside its own tick at 5000. The next tick must
    // count as due at 10000 by then, or the handler would call itself without end.
    f.Timer1.Tick = [&] { ++f.Ticks; backend.Advance(0); DoEvents(); };
    backend.Advance(5000);
    EXPECT_EQ(f.Ticks, 1); // a tick running DoEvents does not tick again at once
}

TEST(Headless, MessageBoxAnswersAreCheckedAndEveryMessageIsKept) {
    HeadlessBackend backend;
    App.Title = "Quorlix";
    backend.ExpectMsgBox(vbRetry);
    EXPECT_EQ(MsgBox("File locked.", vbRetryCancel + vbExclamation), vbRetry);
    backend.ExpectMsgBox(vbYes);
    EXPECT_THROW(MsgBox("Done.", vbOKOnly, "Backup"), UnexpectedUi); // Yes is no button of OK only
    backend.ExpectMsgBox("Other text", vbOK);
    // A try block instead of EXPECT_THROW, because the exception's text is examined: it must quote
    // both the prompt and the title of the box that was really shown.
    try {
        MsgBox("Real text", vbOKOnly, "Title here");
        FAIL() << "no failure";
    } catch (const UnexpectedUi& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("Real text"), std::string::npos);
        EXPECT_NE(what.find("Title here"), std::string::npos);
    }
    EXPECT_THROW(MsgBox("Nobody expects this", vbOKOnly, "T"), UnexpectedUi);
    // Boxes that threw are kept too, so all four are here. ASSERT stops the test before the
    // indexing below could run past the end.
    ASSERT_EQ(backend.Messages().size(), 4u);
    EXPECT_EQ(backend.Messages()[0].Title, "Quorlix"); // no title: the application's
    EXPECT_EQ(backend.Messages()[0].Buttons, vbRetryCancel + vbExclamation);
    EXPECT_EQ(backend.Messages()[3].Prompt, "Nobody expects this");
    // One each for the wrong button, the wrong prompt and the box without an expectation; the
    // Retry box was answered properly.
    EXPECT_EQ(backend.Failures().size(), 3u);
}

TEST(Headless, InputBoxCancelGivesEmptyText) {
    HeadlessBackend backend;
    backend.ExpectInputBox("3");
    backend.ExpectInputBox(std::nullopt);
    EXPECT_EQ(InputBox("Copies?", "Print", "1"), "3");
    // Cancel gives "" and not the default "1", so the caller cannot tell it from an emptied box;
    // the recorded Answer can.
    EXPECT_EQ(InputBox("Copies?", "Print", "1"), "");
    EXPECT_EQ(backend.Messages()[1].Answer, vbCancel);
}

TEST(Headless, DialogChoicesFillTheDialogAndCancelRaisesWhenAsked) {
    HeadlessBackend backend;
    frmReminder f;
    backend.ExpectDialog(DialogChoice::File("/home/shop/export.csv"));
    f.dlgFile.ShowSave();
    EXPECT_EQ(f.dlgFile.FileName, "/home/shop/export.csv");
    EXPECT_EQ(f.dlgFile.FileTitle, "export.csv");

    backend.ExpectDialog(DialogChoice::Printer("PDF", 2));
    f.dlgFile.ShowPrinter();
    EXPECT_EQ(f.dlgFile.PrinterName, "PDF");
    EXPECT_EQ(f.dlgFile.Copies, 2);

    backend.ExpectDialog(DialogChoice::Cancelled());
    f.dlgFile.ShowOpen(); // without CancelError: nothing changes
    // Still the name from ShowSave: neither the printer dialog nor the cancelled one has touched
    // it.
    EXPECT_EQ(f.dlgFile.FileName, "/home/shop/export.csv");
    f.dlgFile.CancelError = true;
    backend.ExpectDialog(DialogChoice::Cancelled());
    try {
        f.dlgFile.ShowOpen();
        FAIL() << "no error";
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), cdlCancel);
    }
    // A choice made for a printer does not fit an open dialog, so it is refused instead of leaving
    // the file name empty.
    backend.ExpectDialog(DialogChoice::Printer("PDF"));
    EXPECT_THROW(f.dlgFile.ShowOpen(), UnexpectedUi);
}

TEST(Headless, DialogFlagsRefuseAMissingFileOrFolder) {
    HeadlessBackend backend;
    frmReminder f;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "ui_dialog_flags";
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the file is on disk before any
    // case looks for it.
    std::ofstream(dir / "have.txt") << "x";
    std::string have = (dir / "have.txt").string(), missing = (dir / "missing.txt").string();
    // The folder "gone" is never created, which makes the path itself wrong and not just the file.
    std::string noFolder = (dir / "gone" / "new.txt").string();
    // `problem` is the full text expected, beginning with the bare file name; empty means that the
    // choice is accepted.
    struct Case { DialogKind kind; int flags; std::string file; std::string problem; };
    const std::string notFound = "\r\nFile not found.\r\nCheck the file name and try again.";
    const std::string noPath = "\r\nPath does not exist.\r\nCheck the path and try again.";
    for (const Case& c : std::vector<Case>{
             {DialogKind::Open, cdlOFNFileMustExist, have, ""},
             {DialogKind::Open, cdlOFNFileMustExist, missing, "missing.txt" + notFound},
             {DialogKind::Open, cdlOFNFileMustExist, noFolder, "new.txt" + noPath},
             {DialogKind::Open, 0, missing, ""},
             {DialogKind::Save, cdlOFNPathMustExist, missing, ""},
             {DialogKind::Save, cdlOFNPathMustExist, noFolder, "new.txt" + noPath},
             {DialogKind::Save, cdlOFNFileMustExist, missing, ""}, // a save may name a new file
             {DialogKind::Save, 0, noFolder, ""}}) {
        SCOPED_TRACE(c.file + " flags " + std::to_string(c.flags));
        f.dlgFile.Flags = c.flags;
        // Each case is checked twice: first the rule by itself, then the same choice through the
        // dialog.
        EXPECT_EQ(FileChoiceProblem(f.dlgFile, c.kind, c.file), c.problem);
        backend.ExpectDialog(DialogChoice::File(c.file));
        auto show = [&] { c.kind == DialogKind::Open ? f.dlgFile.ShowOpen() : f.dlgFile.ShowSave(); };
        if (c.problem.empty()) {
            show();
            EXPECT_EQ(f.dlgFile.FileName, c.file);
        } else {
            EXPECT_THROW(show(), UnexpectedUi); // the operator could not close it so
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(Headless, LeftoverListsWhatTheCodeNeverShowed) {
    HeadlessBackend backend;
    backend.ExpectModal("frmNever", [](Form&) {});
    backend.ExpectMsgBox("Never shown", vbOK);
    EXPECT_EQ(backend.Leftover(), "modal form frmNever\nmessage box \"Never shown\"\n");
}

TEST(Headless, ScreenAndClipboardComeFromTheBackend) {
    HeadlessBackend backend;
    backend.ScreenSize.Width = 1920 * 15;
    // 1920 pixels of 15 twips each are 28800 twips.
    EXPECT_EQ(Screen.Width(), 28800);
    EXPECT_EQ(Screen.TwipsPerPixelX(), 15);
    Clipboard.SetText("WO 000042");
    EXPECT_EQ(backend.Clipboard, "WO 000042");
    Screen.SetMousePointer(vbHourglass);
    EXPECT_EQ(Screen.MousePointer(), vbHourglass);
    // Screen is not owned by this test's backend, so the pointer is put back for whatever runs
    // next.
    Screen.SetMousePointer(vbDefault);
}

} // namespace
