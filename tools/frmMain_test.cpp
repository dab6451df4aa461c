// tools/frmMain_test.cpp -- the tools program's start and main window: its log, the data
// directory it shows, the three ways of opening a window, About, Exit and the placement.
#include <gtest/gtest.h>

#include <unistd.h>

#include "common/Fatal.h"
#include "common/MainWindowLink.h"
#include "common/ProcessLog.h"
#include "common/QuorlixIni.h"
#include "common/Version.h"
#include "platform/basic/Dates.h"
#include "platform/os/Clock.h"
#include "platform/ui/User.h"
#include "tools/ToolsTestFixture.h"
#include "tools/frmModSettings.h"
#include "tools/frmViewInvTag.h"

namespace tools::test {
namespace {

// Runs the tools program's real start routine and works its main window through ui::User, as an
// operator would. Start() leaves the window to the program, so a test that starts a second time
// calls ResetMainWindow() in between. What the start reads, such as the clock, the station name,
// files and settings, must be set up before Start(). Answers to message boxes and modal windows
// are likewise registered before the action that raises them. Results are then read from the
// window, the log files, the stored settings and the shared values in common.
class ToolsMainTest : public ToolsTest {
protected:
    // The reference is good until ResetMainWindow() drops the window; unloading alone leaves the
    // object usable, which several tests rely on. When Main() throws, nothing is returned.
    frmMain& Start() {
        Main();
        return *MainWindow();
    }
};

// Numbers 000 and 001 are taken, though both files are empty, so October 5 continues with
// XVa05002.LOG. The log whose name starts with XV930 belongs to another day and is deleted at the
// start, while the day's own files stay untouched.
TEST_F(ToolsMainTest, TheLogOfTheDayIsTheFirstFreeNameAndOldDaysGo) {
    // The clock stands still, so both log lines carry 08:00:00 and the whole file can be compared
    // byte for byte.
    os::SetTestClock(basic::DateSerial(2026, 10, 5) + basic::TimeSerial(8, 0, 0));
    WriteBytes("XVa05000.LOG", "");
    WriteBytes("XVa05001.LOG", "");
    WriteBytes("XV930003.LOG", "yesterday\r\n");
    os::SetTestComputerName("PARTS-COUNTER");
    frmMain& main = Start();
    EXPECT_FALSE(Exists("XV930003.LOG"));
    ASSERT_TRUE(Exists("XVa05002.LOG"));
    main.Unload();
    // The start line, then the station; the unload closes the log last, without a line of its own.
    EXPECT_EQ(ReadBytes("XVa05002.LOG"),
              "10/05/2026 08:00:00 Quorlix Tools started.\r\n"
              "10/05/2026 08:00:00 Quorlix Tools started on PARTS-COUNTER.\r\n");
    EXPECT_EQ(ReadBytes("XVa05000.LOG"), "");
}

// The 25 characters of SERVICE-WRITER-NUMBER-TWO are cut to SERVICE-WRITER-NUMBE. With an empty
// name the station line is left out, so the log holds its start line alone.
TEST_F(ToolsMainTest, TheStationLoggedIsTheFirstTwentyCharactersOfItsNameOrNone) {
    const std::pair<const char*, const char*> stations[] = {
        {"SERVICE-WRITER-NUMBER-TWO", "SERVICE-WRITER-NUMBE"},   // cut at 20
        {"", nullptr},
    };
    for (const auto& [name, logged] : stations) {
        SCOPED_TRACE(name);
        os::SetTestClock(basic::DateSerial(2026, 10, 5) + basic::TimeSerial(8, 0, 0));
        os::SetTestComputerName(name);
        Start().Unload();
        ResetMainWindow();
        const std::string log = ReadBytes("XVa05000.LOG");
        EXPECT_EQ(common::WriterOfLog(log).program, "XVTools");
        EXPECT_EQ(common::WriterOfLog(log).station, logged ? logged : "");
        if (!logged) EXPECT_EQ(log, "10/05/2026 08:00:00 Quorlix Tools started.\r\n");
        // Without this the next pass would find 000 taken and log to XVa05001.LOG, while the test
        // reads XVa05000.LOG.
        files::Kill(DataDir + "XVa05000.LOG");
    }
}

// The number has three digits, so a day has the names 000 to 999 and no more. With all of them
// present the start shows its message and leaves through ProgramEnded, so Start() never hands back
// a window here.
TEST_F(ToolsMainTest, AllThousandLogNamesTakenEndsTheProgram) {
    os::SetTestClock(basic::DateSerial(2026, 10, 5) + basic::TimeSerial(8, 0, 0));
    for (int n = 0; n < 1000; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "XVa05%03d.LOG", n);
        WriteBytes(name, "");
    }
    ui_.ExpectMsgBox("More than 1000 network users - can not continue!", ui::vbOK);
    EXPECT_THROW(Start(), common::ProgramEnded);
    EXPECT_EQ(ui_.Messages().at(0).Title, "QuorlixMain");
    ResetMainWindow();
}

TEST_F(ToolsMainTest, TwoStartsNeverShareALog) {
    frmMain& first = Start();
    const int firstLog = common::LogFileNum;
    const std::string firstPath = files::FileOf(firstLog).Path();
    // A second copy in the same folder: the name the first one holds is taken.
    int second = common::OpenLogFile();
    ASSERT_NE(second, -1);
    EXPECT_NE(files::FileOf(second).Path(), firstPath);
    common::CloseFile(second);
    // The number of the first log is put back before the unload, so that the window closes the log
    // it opened, whatever the second open left in LogFileNum.
    common::LogFileNum = firstLog;
    first.Unload();
}

// The tests that read the label's caption give the window the focus first. Panels count from 1:
// the status text, then the date, then the time.
TEST_F(ToolsMainTest, TheLabelShowsTheStoredDirectoryAsItIs) {
    frmMain& main = Start();
    main.SetFocus();
    EXPECT_EQ(main.Label1.Caption, "Current data directory: " + DataDir);
    EXPECT_EQ(main.Caption, "Zelm Tools");
    EXPECT_EQ(main.sbStatusBar.PanelCount(), 3);
    EXPECT_EQ(main.sbStatusBar.PanelText(1), "Status");
    EXPECT_EQ(main.sbStatusBar.Panels(2).Style, ui::sbrDate);
    EXPECT_EQ(main.sbStatusBar.Panels(3).Style, ui::sbrTime);
    main.Unload();
}

TEST_F(ToolsMainTest, WithoutADataDirectoryTheWindowStillOpens) {
    settings::DeleteSetting("Quorlix", "Settings", "DataDir");
    // The log then goes to the working folder.
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    // The working folder belongs to the whole process, so it is remembered above and put back at
    // the end; later tests would otherwise run in this test's folder.
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    frmMain& main = Start();
    main.SetFocus();
    EXPECT_EQ(main.Label1.Caption, "Current data directory: ");
    // common::DataDir is the program's own value and stays empty; the unqualified DataDir in the
    // next check is the fixture's folder, where the log is expected.
    EXPECT_EQ(common::DataDir, "");
    EXPECT_FALSE(files::DirAll(DataDir + "XV*.LOG").empty());
    main.Unload();
    ASSERT_EQ(chdir(before), 0);
}

TEST_F(ToolsMainTest, RepairCodesOnLaborIsReadAtStart) {
    WriteBytes("System.ini", "");
    const std::pair<const char*, bool> cases[] = {{"True", true}, {"False", false}, {"1", true},
                                                  {"0", false}, {"-1", true}, {"maybe", false}};
    for (const auto& [text, expected] : cases) {
        WriteBytes("Quorlix.ini", std::string("[Workorders]\r\nRepairCodesOnLabor=") + text + "\r\n");
        // The flag starts as the opposite of what is expected, so a pass proves that InitGlobals
        // wrote it. For "maybe" it starts True and must come back False.
        common::RepairCodesOnLabor = !expected;
        InitGlobals();
        EXPECT_EQ(common::RepairCodesOnLabor, expected) << text;
    }
    WriteBytes("Quorlix.ini", "");
    // The same idea for a missing entry: a flag left over as True must be reset, not kept.
    common::RepairCodesOnLabor = true;
    InitGlobals();
    EXPECT_FALSE(common::RepairCodesOnLabor);
}

// The pointer taken after the first use stays valid throughout: closing the window unloads it but
// keeps the object, and the next use loads that same object again. A minimized window comes back
// at normal size.
TEST_F(ToolsMainTest, KeptWindowsAreOneObjectShownAgain) {
    frmMain& main = Start();
    ui::User::ChooseMenu(main.mnuModifySettings);
    ui::Form* settingsWindow = main.KeptWindow("frmModSettings");
    ASSERT_NE(settingsWindow, nullptr);
    EXPECT_TRUE(settingsWindow->Visible());
    settingsWindow->SetWindowState(ui::vbMinimized);
    ui::User::ChooseMenu(main.mnuModifySettings);
    EXPECT_EQ(main.KeptWindow("frmModSettings"), settingsWindow);
    EXPECT_EQ(settingsWindow->WindowState(), ui::vbNormal);
    // Closed, it loads again on the next use.
    ui::User::CloseBox(*settingsWindow);
    EXPECT_FALSE(settingsWindow->Loaded());
    ui::User::ChooseMenu(main.mnuModifySettings);
    EXPECT_TRUE(settingsWindow->Loaded());
    EXPECT_EQ(main.MousePointer, ui::vbDefault);
    main.Unload();
    // The main window's unload also unloads its kept windows, yet the objects outlive it, so the
    // pointer may still be asked.
    EXPECT_FALSE(settingsWindow->Loaded());
}

TEST_F(ToolsMainTest, ViewersOpenAnewEachTime) {
    WriteBytes("ZRINVTAG.DAT", "");
    WriteBytes("ZRRCVLOG.DAT", "");
    WriteBytes("ZRPURTAG.DAT", "");
    frmMain& main = Start();
    const size_t before = ui::Forms().size();
    ui::User::ChooseMenu(main.mnuTestViewInvTag);
    ui::User::ChooseMenu(main.mnuTestViewInvTag);
    ui::User::ChooseMenu(main.mnuTestViewReceivingLog);
    // Choosing the same item twice gives two windows, and the receiving log adds the third.
    EXPECT_EQ(ui::Forms().size(), before + 3);
    // The closed-order viewer is modal: the main window waits for it.
    ui_.ExpectModal("frmViewPaidPO", [&](ui::Form& f) {
        EXPECT_EQ(main.MousePointer, ui::vbHourglass);
        f.Unload();
    });
    ui::User::ChooseMenu(main.mnuTestViewPaidPO);
    EXPECT_EQ(main.MousePointer, ui::vbDefault);
    // Unloading the main window unloads every viewer still open.
    main.Unload();
    EXPECT_TRUE(ui::Forms().empty());
}

// Covers nine items: six with kept windows, found by name through KeptWindow, and three modal
// ones, caught by the expected name. A new window of either kind can be added to its table.
TEST_F(ToolsMainTest, EveryItemOpensItsWindow) {
    WriteBytes("ZROPENWO.DAT", "");
    WriteBytes("ZROPENPO.DAT", "");
    frmMain& main = Start();
    const std::pair<ui::Menu*, const char*> kept[] = {
        {&main.mnuExportCustomers, "frmExpCust"},         {&main.mnuBldPRHist, "frmBldPRHist"},
        {&main.mnuMakesAndModels, "frmBldMandM"},         {&main.mnuRebuildActWOTags, "frmRebuildActWOTags"},
        {&main.mnuFixReapplyPO, "frmReapplyPO"},          {&main.mnuFixRecreateMandM, "frmRecreateMAndM"}};
    for (const auto& [item, name] : kept) {
        ui::User::ChooseMenu(*item);
        ui::Form* f = main.KeptWindow(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_TRUE(f->Visible()) << name;
    }
    // The open-index viewers and the totals comparison are modal, each made anew.
    const std::pair<ui::Menu*, const char*> modal[] = {{&main.mnuTextViewOpenWO, "frmViewOpenWO"},
                                                       {&main.mnuTextViewOpenPO, "frmViewOpenPO"},
                                                       {&main.mnuTestCompareWoTotals, "frmCompareWoTotals"}};
    for (const auto& [item, name] : modal) {
        ui_.ExpectModal(name, [](ui::Form& f) { f.Unload(); });
        ui::User::ChooseMenu(*item);
    }
    // None of the nine may answer with a message box instead of its window.
    EXPECT_TRUE(ui_.Messages().empty());
    main.Unload();
}

// Each menu becomes one line of text, its caption followed by its items in brackets, so a changed
// caption, order or access key (the letter after &) shows up in the comparison. The blank at the
// end of "&About " is part of the caption.
TEST_F(ToolsMainTest, TheMenuBarAsTheProgramHasIt) {
    frmMain& main = Start();
    std::vector<std::string> bar;
    for (ui::Menu* m : main.MenuBar()) {
        std::string line = m->Caption + ":";
        for (ui::Menu* item : m->Items()) line += " [" + item->Caption + "]";
        bar.push_back(line);
    }
    EXPECT_EQ(bar, (std::vector<std::string>{
        "&File: [E&xit]",
        "&Export: [Customers]",
        "&Import: [&Inventory]",
        "&Modify: [Settings]",
        "&Rebuild: [Inventory Tag File] [Inventory Tag Pointers] [Payroll History Pointers] [Makes and Models] "
        "[Cores] [Active Workorders Tag File]",
        "&View: [View &Inventory Tag] [View Open &WO Tag] [View Open &PO Tag] [View Paid P&O Tag] "
        "[Compare WO &Totals] [Compare Inventory Tag &Files] [Compare Inventory &Master Files] "
        "[View &Receiving Log]",
        "Fi&x: [Reapply &PO] [Recreate &Makes and Models]",
        "&Help: [&About ]",
    }));
    main.Unload();
}

TEST_F(ToolsMainTest, AboutNamesTheVersion) {
    frmMain& main = Start();
    // This answer is a function because it runs while the box is open, the only time the hourglass
    // can be checked.
    ui_.ExpectMsgBox([&](const ui::Message&) {
        EXPECT_EQ(main.MousePointer, ui::vbHourglass);
        return ui::vbOK;
    });
    ui::User::ChooseMenu(main.mnuHelpAbout);
    const ui::Message& m = ui_.Messages().at(0);
    EXPECT_EQ(m.Title, "Zelm Tools - About");
    EXPECT_EQ(m.Buttons, ui::vbOKOnly);
    // Only the part before the support text is compared. The major number counts from 2000, so 26
    // would read 2026.
    EXPECT_EQ(m.Prompt.substr(0, m.Prompt.find("\r\n\r\nFor support")),
              "Zelm Tools\r\n\r\nVersion " + std::to_string(2000 + common::AppMajor()) + "." +
                  std::to_string(common::AppMinor()) + "." + std::to_string(common::AppRevision()));
    main.Unload();
}

// The first start uses the default place and size, and a resize to 5000 by 4000 is held at 6500 by
// 6500. The second start takes up the stored 8000 by 7000 at 200, 300; unloading while minimized
// leaves those values as they were.
TEST_F(ToolsMainTest, PlacementIsKeptUnlessMinimizedAndNeverBelowItsLeast) {
    {
        frmMain& main = Start();
        EXPECT_EQ(main.Left(), 1000);
        EXPECT_EQ(main.Width(), 6500);
        ui::User::Resize(main, 5000, 4000);
        EXPECT_EQ(main.Width(), 6500);
        EXPECT_EQ(main.Height(), 6500);
        EXPECT_EQ(main.Label1.Width, main.ScaleWidth());
        main.Move(200, 300, 8000, 7000);
        main.Unload();
        // Dropping the window makes the next Start() build a new one, so its place can only come
        // from the settings.
        ResetMainWindow();
    }
    EXPECT_EQ(ToolsSetting("MainLeft"), "200");
    EXPECT_EQ(ToolsSetting("MainHeight"), "7000");
    frmMain& main = Start();
    EXPECT_EQ(main.Top(), 300);
    EXPECT_EQ(main.Width(), 8000);
    main.SetWindowState(ui::vbMinimized);
    main.Unload();
    EXPECT_EQ(ToolsSetting("MainWidth"), "8000");
    EXPECT_EQ(ToolsSetting("MainLeft"), "200");
}

// Exit unloads first and ends the program afterwards: by the time ProgramEnded arrives, the viewer
// is gone, the log is closed (LogFileNum is -1) and the placement is stored.
TEST_F(ToolsMainTest, ExitUnloadsAndEnds) {
    WriteBytes("ZRINVTAG.DAT", "");
    frmMain& main = Start();
    ui::User::ChooseMenu(main.mnuTestViewInvTag);
    EXPECT_THROW(ui::User::ChooseMenu(main.mnuFileExit), common::ProgramEnded);
    EXPECT_FALSE(main.Loaded());
    EXPECT_TRUE(ui::Forms().empty());
    EXPECT_EQ(common::LogFileNum, -1);
    EXPECT_NE(ToolsSetting("MainWidth"), "<missing>");
}

TEST_F(ToolsMainTest, ASavedDirectoryShowsOnReturn) {
    std::string other = dir_ + "/other";
    std::filesystem::create_directories(other);
    // The save is accepted only for a directory that holds this file.
    testsupport::WriteFileBytes(other + "/ZRSYSTEM.DAT", "x");
    frmMain& main = Start();
    main.SetFocus();
    ui::User::ChooseMenu(main.mnuModifySettings);
    auto* s = dynamic_cast<frmModSettings*>(main.KeptWindow("frmModSettings"));
    ASSERT_NE(s, nullptr);
    ui::User::Retype(s->txtDataDir, other);
    ui::User::Click(s->cmdSave);
    ASSERT_EQ(s->lblNotice.Caption, "Data directory specification saved.");
    // After the save the button reads "Close", so this click asks nothing. Closing runs
    // ReturnToMain, and the label then shows the new directory with the separator that the save
    // added.
    ui::User::Click(s->cmdCancel);
    EXPECT_FALSE(s->Loaded());
    EXPECT_EQ(main.Label1.Caption, "Current data directory: " + other + "/");
    EXPECT_EQ(common::DataDir, other + "/");
    main.Unload();
}

// Retyping the directory leaves an unsaved edit, so unloading the main window makes the settings
// window ask. No cancels the whole unload and both windows stay loaded; Yes lets the second
// attempt through.
TEST_F(ToolsMainTest, ASettingsWindowKeptOpenKeepsTheProgramOpen) {
    frmMain& main = Start();
    ui::User::ChooseMenu(main.mnuModifySettings);
    auto* s = dynamic_cast<frmModSettings*>(main.KeptWindow("frmModSettings"));
    ui::User::Retype(s->txtDataDir, "/somewhere/else");
    ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
    EXPECT_FALSE(main.Unload());
    EXPECT_TRUE(main.Loaded());
    EXPECT_TRUE(s->Loaded());
    ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
    EXPECT_TRUE(main.Unload());
    EXPECT_FALSE(s->Loaded());
}

} // namespace
} // namespace tools::test
