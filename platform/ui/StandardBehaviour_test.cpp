// The standard behaviours a window switches on with one line, and the check every shown
// form passes.
#include "platform/fonts/FontMetrics.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/Headless.h"
#include "platform/ui/Layout.h"
#include "platform/ui/User.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace {

using namespace ui;

// The window most of these tests drive. Its two buttons and three of its events write to one Log
// in the order they happen, so a test compares the whole sequence and sees not just that a key
// worked but who got it first, and that nobody else did.
class frmStandard : public Form {
public:
    std::vector<std::string> Log;
    Label lblName{this, "lblName"};
    TextBox txtName{this, "txtName"};
    ListBox lstItems{this, "lstItems"};
    CommandButton cmdOK{this, "cmdOK"};
    CommandButton cmdCancel{this, "cmdCancel"};
    frmStandard() : Form("frmStandard") {
        lblName.Caption = "Name";
        cmdOK.Caption = "OK";
        cmdCancel.Caption = "Cancel";
        cmdOK.Click = [this] { Log.push_back("OK"); };
        cmdCancel.Click = [this] { Log.push_back("Cancel"); };
        UseOkCancelKeys(&cmdOK, &cmdCancel);
        UseMinimumSize(4000, 3000);
        UseSavedState();
        UseSelectAllOnFocus();
        Layout lay(*this);
        // Fill has to come before Buttons: the layout makes only the buttons placed after a filled
        // control follow the form's edges, which the resize test relies on.
        lay.Row(lblName, txtName).Fill(lstItems);
        lay.Buttons({&cmdOK, &cmdCancel});
        lay.Fit();
    }
    void Form_Load() override { Log.push_back("Form_Load"); }
    // The size goes into the entry so that a test can tell which size the window had when its
    // resize code ran, not just the size it ended with.
    void Form_Resize() override { Log.push_back("Form_Resize " + std::to_string(Width()) + "x" + std::to_string(Height())); }
    void Form_KeyDown(int& KeyCode, int) override { Log.push_back("Form_KeyDown " + std::to_string(KeyCode)); }
};

// Sets the settings hooks for the life of the object and puts empty ones back at its end, so that
// later tests run without them. The hooks keep a pointer to this object and to the caller's log,
// so both have to outlive the windows that are shown and unloaded meanwhile.
struct HooksInstalled {
    std::vector<std::string>* log;
    explicit HooksInstalled(std::vector<std::string>& l) : log(&l) {
        FormSettingsHooks hooks;
        // Moves the form to a size that the form does not ask for itself, so that a width of 9000
        // after Show proves that the restored state was applied.
        hooks.RestoreState = [this](Form& f) { log->push_back("restore " + f.Name); f.Move(0, 0, 9000, 6000); };
        hooks.SaveState = [this](Form& f) { log->push_back("save " + f.Name); };
        SetFormSettingsHooks(hooks);
    }
    ~HooksInstalled() { SetFormSettingsHooks({}); }
};

// F10 is taken ahead of the window, so no "Form_KeyDown 121" stands before "OK". Esc reaches
// Form_KeyDown as 27 first and presses Cancel after it. F5 belongs to no button here and arrives
// at the window alone, as 116.
TEST(StandardBehaviour, F10AndEscClickTheirButtonsBeforeTheWindowsOwnKeys) {
    HeadlessBackend ui;
    frmStandard f;
    f.Show();
    // Drops what Show itself logged, such as Form_Load, so that the comparison below holds the
    // keys' entries alone.
    f.Log.clear();
    User::Key(f, vbKeyF10);
    User::Key(f, vbKeyEscape);
    User::Key(f, vbKeyF5);
    EXPECT_EQ(f.Log, (std::vector<std::string>{"OK", "Form_KeyDown 27", "Cancel", "Form_KeyDown 116"}));
    // A disabled OK is not pressed by F10 either.
    f.Log.clear();
    f.cmdOK.Enabled = false;
    User::Key(f, vbKeyF10);
    // Empty means two things: OK was not clicked, and the key was not handed on either, or
    // "Form_KeyDown 121" would stand here.
    EXPECT_TRUE(f.Log.empty());
}

// The hooks object is made before the form and so destroyed after it, which keeps the hooks in
// place for as long as the form exists. The restore is expected exactly once at Show, the save as
// the last entry after Unload.
TEST(StandardBehaviour, SavedStateIsRestoredAfterLoadAndKeptAtUnloadUnlessCancelled) {
    HeadlessBackend ui;
    std::vector<std::string> log;
    HooksInstalled hooks(log);
    frmStandard f;
    f.Show();
    // An ASSERT, so that a log that is too short ends the test here instead of being indexed
    // below.
    ASSERT_GE(f.Log.size(), 2u);
    EXPECT_EQ(f.Log[0], "Form_Load");
    EXPECT_EQ(log, (std::vector<std::string>{"restore frmStandard"}));
    EXPECT_EQ(f.Width(), 9000);
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(log.back(), "save frmStandard");
}

TEST(StandardBehaviour, MinimumSizeHoldsWhenFormResizeRunsAndAFilledListFollowsTheWindow) {
    HeadlessBackend ui;
    frmStandard f;
    f.Show();
    // Taken after Show and before any resize; the later checks compare growth against these
    // values, so the layout may change its measures without breaking the test.
    const int listWidth = f.lstItems.Width, listHeight = f.lstItems.Height;
    const int okTop = f.cmdOK.Top, okLeft = f.cmdOK.Left;
    User::Resize(f, 1000, 1000);
    // The window was asked for 1000 by 1000, and the resize code already sees 4000 by 3000: the
    // minimum is applied before Form_Resize runs, not corrected after it.
    EXPECT_EQ(f.Log.back(), "Form_Resize 4000x3000");
    User::Resize(f, f.Width() + 1500, f.Height() + 900);
    // The window goes from 4000 to 5500 wide, and the list has to be 1500 wider than at Show. That
    // holds only if the window stood at its minimum width when it was first shown.
    EXPECT_EQ(f.lstItems.Width, listWidth + 1500 + (4000 - 4000));
    EXPECT_GT(f.lstItems.Height, listHeight);
    // The button moves by just as much as the list grows, in both directions, so the gap between
    // them stays as it was laid out.
    EXPECT_EQ(f.cmdOK.Left - okLeft, f.lstItems.Width - listWidth);
    EXPECT_EQ(f.cmdOK.Top - okTop, f.lstItems.Height - listHeight);
    // A minimum of 0 stands for 640 by 480 pixels.
    Form plain("frmPlain");
    plain.UseMinimumSize(0, 0);
    plain.Show();
    User::Resize(plain, 100, 100);
    // At 15 twips a pixel this is 9600 by 7200, although 100 by 100 was asked for.
    EXPECT_EQ(plain.Width(), 640 * 15);
    EXPECT_EQ(plain.Height(), 480 * 15);
}

// Neither the code, nor its minimum size, nor the operator grows a window past the screen's
// available area; maximized, it takes the whole screen.
TEST(StandardBehaviour, AWindowNeverGrowsPastTheScreensAvailableArea) {
    // The backend stands in for the screen: 19200 by 15360 twips in all, of which 19200 by 14850
    // are available. The available height is the smaller one, so the height checks can tell the
    // two limits apart.
    HeadlessBackend ui;
    ui.ScreenSize.Width = 1280 * 15;
    ui.ScreenSize.Height = 1024 * 15;
    ui.ScreenSize.AvailableWidth = 1280 * 15;
    ui.ScreenSize.AvailableHeight = 990 * 15; // a panel of 34 pixels
    EXPECT_EQ(Screen.AvailableWidth(), 1280 * 15);
    EXPECT_EQ(Screen.AvailableHeight(), 990 * 15);
    Form f("frmWide");
    // A minimum of 21000 by 16500 is larger than the available area in both directions. Where the
    // two disagree the screen wins, so the window opens at 19200 by 14850.
    f.UseMinimumSize(1400 * 15, 1100 * 15);
    f.Show();
    EXPECT_EQ(f.Width(), 1280 * 15);
    EXPECT_EQ(f.Height(), 990 * 15);
    // A Move by code meets the same limit as the operator's resize below: 19500 wide becomes
    // 19200.
    f.Move(0, 0, 1300 * 15, 600 * 15);
    EXPECT_EQ(f.Width(), 1280 * 15);
    User::Resize(f, 2000 * 15, 2000 * 15);
    EXPECT_EQ(f.Width(), 1280 * 15);
    EXPECT_EQ(f.Height(), 990 * 15);
    f.SetWindowState(vbMaximized);
    // Maximized, the height is the whole 15360 twips and no longer the available 14850.
    EXPECT_EQ(f.Height(), 1024 * 15);
    f.SetWindowState(vbNormal);
    // Without the backend's word on the panels the whole screen is the area.
    ui.ScreenSize.AvailableWidth = ui.ScreenSize.AvailableHeight = 0;
    EXPECT_EQ(Screen.AvailableHeight(), 1024 * 15);
    f.Unload();
}

TEST(StandardBehaviour, SelectAllOnFocusSelectsTheWholeText) {
    HeadlessBackend ui;
    frmStandard f;
    f.txtName.SetText("WILSON");
    f.Show();
    // Focus goes to the button first, so that coming back to the box is a real change of focus;
    // the text box is the first stop of the window and may hold the focus already after Show.
    User::Focus(f.cmdOK);
    User::Focus(f.txtName);
    EXPECT_EQ(f.txtName.SelStart(), 0);
    EXPECT_EQ(f.txtName.SelLength(), 6);
}

// A form of three boxes, a default OK and a Cancel, the boxes wired by the entry behaviours.
class frmEntry : public Form {
public:
    std::vector<std::string> Log;
    TextBox txtFirst{this, "txtFirst"};
    TextBox txtSecond{this, "txtSecond"};
    TextBox txtThird{this, "txtThird"};
    ComboBox cboKind{this, "cboKind"};
    CommandButton cmdOK{this, "cmdOK"};
    CommandButton cmdCancel{this, "cmdCancel"};
    // Read by the condition of txtSecond each time Enter is pressed, so a test can change it while
    // the form is shown.
    bool SecondMayLeave = true;
    frmEntry() : Form("frmEntry") {
        UseOkCancelKeys(&cmdOK, &cmdCancel);
        cmdOK.UseRole(ButtonRole{.Caption = "OK", .ToolTipText = "Accept <F10>", .Default = true}.WithColour(RGB(0, 192, 0)),
                      [this] { Log.push_back("OK"); });
        cmdCancel.UseRole(ButtonRole{.Caption = "Cancel", .Cancel = true}, [this] { Log.push_back("Cancel"); });
        // txtThird is left out on purpose of the check below: it shows that a box not named here
        // keeps its text on F1.
        UseF1Empties({&txtFirst, &txtSecond, &cboKind});
        UseEnterMovesOn({&txtFirst, &txtSecond});
        // The chain above leads Enter from the first box to the second. This call gives the second
        // box its own target, the third, and a condition that has to return true before the focus
        // may leave.
        txtSecond.UseEnterMovesOn(&txtThird, [this] { return SecondMayLeave; });
        // Logs the keys that get through to the box's own handler. F1 and Enter are taken before
        // it, so a missing entry shows that the behaviour took the key.
        txtSecond.KeyDown = [this](int& KeyCode, int) { Log.push_back("txtSecond_KeyDown " + std::to_string(KeyCode)); };
        Layout lay(*this);
        // The order of placing is also the tab order, so cboKind comes right after txtThird; the
        // test of Enter without a named target depends on that.
        lay.Fill(txtFirst).Fill(txtSecond).Fill(txtThird).Fill(cboKind);
        lay.Buttons({&cmdOK, &cmdCancel});
        lay.Fit();
    }
};

TEST(StandardBehaviour, ARoleGivesCaptionTipKeysColourAndProcedureTogether) {
    HeadlessBackend ui;
    frmEntry f;
    EXPECT_EQ(f.cmdOK.Caption, "OK");
    EXPECT_EQ(f.cmdOK.ToolTipText, "Accept <F10>");
    EXPECT_TRUE(f.cmdOK.Default);
    // The role with a colour sets Style to 1 along with BackColor; the Cancel role below has no
    // colour and leaves Style at 0.
    EXPECT_EQ(f.cmdOK.Style, 1);
    EXPECT_EQ(f.cmdOK.BackColor, RGB(0, 192, 0));
    EXPECT_TRUE(f.cmdCancel.Cancel);
    EXPECT_EQ(f.cmdCancel.Style, 0); // a plain role keeps the standard look
    f.Show();
    User::Key(f, vbKeyF10);
    User::Key(f, vbKeyEscape);
    EXPECT_EQ(f.Log, (std::vector<std::string>{"OK", "Cancel"}));
}

// The accept button of UseOkCancelKeys answers the key its role names, and only that one: a
// role naming F9 moves the key off F10; while the button cannot be pressed the key still
// stops at it instead of going on to the window.
TEST(StandardBehaviour, TheAcceptButtonsKeyIsTheOneItsRoleNames) {
    HeadlessBackend ui;
    frmStandard f;
    // This role comes after UseOkCancelKeys was called in the form's constructor, so the accept
    // key has to follow the role the button has now, not the one it had when the keys were set up.
    f.cmdOK.UseRole(ButtonRole{.Caption = "OK", .ToolTipText = "Accept <F9>"}, [&f] { f.Log.push_back("OK"); });
    f.Show();
    f.Log.clear();
    User::Key(f, vbKeyF9);
    User::Key(f, vbKeyF10);
    // F9 presses OK and does not reach the window, while F10 is an ordinary key again and arrives
    // there as 121.
    EXPECT_EQ(f.Log, (std::vector<std::string>{"OK", "Form_KeyDown 121"}));
    f.Log.clear();
    f.cmdOK.Enabled = false;
    User::Key(f, vbKeyF9);
    EXPECT_TRUE(f.Log.empty());
}

// Each tip is turned into a role and its Key compared with the table, where code 0 means that the
// tip names no key. A name counts when it stands in angle brackets at the very end: "Print <F5>"
// gives F5, "<F5> first" gives none.
TEST(StandardBehaviour, ARolesKeyIsTheOneItsTipNamesAtItsEnd) {
    struct Case {
        const char* tip;
        int code, shift;
    };
    // The edges of what is accepted: F24 is a key and F25 is not; Ctrl with a letter is, but Alt
    // with a letter or a letter alone is not; an unknown modifier such as Hyper makes the whole
    // name count for nothing.
    const Case cases[] = {
        {"Print <F5>", vbKeyF5, 0},
        {"Update Report <F10>", vbKeyF10, 0},
        {"Reset <F2>", vbKeyF2, 0},
        {"Add items to PO <Ctrl+F8>", vbKeyF8, vbCtrlMask},
        {"Print <Alt+F2>", vbKeyF2, vbAltMask},
        {"History Lookup <Ctrl+Alt+F6>", vbKeyF6, vbCtrlMask | vbAltMask},
        {"Previous record <PgUp>", vbKeyPageUp, 0},
        {"Next record <PgDn>", vbKeyPageDown, 0},
        {"New Purchase Order <Ins>", vbKeyInsert, 0},
        {"Add <Insert>", vbKeyInsert, 0},
        {"Delete Current Item <Del>", vbKeyDelete, 0},
        {"Name <Ctrl+N>", 'N', vbCtrlMask},
        {"F24 <F24>", vbKeyF1 + 23, 0},
        // Keys that are not a button's own, or no key at all.
        {"Cancel <Esc>", 0, 0},
        {"Select <Enter>", 0, 0},
        {"Edit Vehicles <Alt+V>", 0, 0},
        {"<N>", 0, 0},
        {"<F25>", 0, 0},
        {"<Hyper+F5>", 0, 0},
        {"<F5> first", 0, 0},
        {"Save both lists and close", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        const ButtonRole::NamedKey key = ButtonRole{.ToolTipText = c.tip}.Key();
        EXPECT_EQ(key.Code, c.code);
        // Without a key the shift has to be 0 as well, so that no modifier is left over from a
        // name that was refused.
        EXPECT_EQ(key.Shift, c.code ? c.shift : 0);
    }
    // WithKey names the key whatever the tip says; WithKey(0) takes the tip's away.
    EXPECT_EQ(ButtonRole{.ToolTipText = "Print <Alt+F2>"}.WithKey('2', vbAltMask).Key().Code, '2');
    EXPECT_EQ(ButtonRole{.ToolTipText = "Continue <F10>"}.WithKey(0).Key().Code, 0);
    // The key that was taken away stays away even when a later tip names one: WithKey(0) is a
    // decision that WithTip does not undo.
    EXPECT_EQ(ButtonRole{.ToolTipText = "Print <F5>"}.WithKey(0).WithTip("Print <F6>").Key().Code, 0);
}

// Eight buttons whose keys overlap on purpose, with a text box to hold the focus. A key no button
// takes goes to Form_KeyDown and then to the box, and each of these stations writes to Log, so the
// log shows how far a key travelled.
class frmRoleKeys : public Form {
public:
    std::vector<std::string> Log;
    TextBox txtName{this, "txtName"};
    Frame fraMore{this, "fraMore"};
    CommandButton cmdPrint{this, "cmdPrint"};
    CommandButton cmdUpdate{this, "cmdUpdate"};
    CommandButton cmdSave{this, "cmdSave"};
    CommandButton cmdTotals{this, "cmdTotals"};
    CommandButton cmdQuiet{this, "cmdQuiet"};
    CommandButton cmdReset{this, "cmdReset"};
    CommandButton cmdSearch{this, "cmdSearch"};
    CommandButton cmdSelect{this, "cmdSelect"};
    frmRoleKeys() : Form("frmRoleKeys") {
        cmdPrint.UseRole({.Caption = "Print", .ToolTipText = "Print <F5>"}, [this] { Log.push_back("Print"); });
        // Two buttons on one key: the first that can be pressed takes it.
        cmdUpdate.UseRole({.Caption = "Update", .ToolTipText = "Update <F10>"}, [this] { Log.push_back("Update"); });
        cmdSave.UseRole({.Caption = "Save", .ToolTipText = "Save <F10>"}, [this] { Log.push_back("Save"); });
        cmdTotals.UseRole({.Caption = "Totals", .ToolTipText = "Totals <Ctrl+F10>"}, [this] { Log.push_back("Totals"); });
        // The tip still shows F6, but the button gives the key up, so F6 has to reach the window.
        cmdQuiet.UseRole(ButtonRole{.Caption = "Quiet", .ToolTipText = "Quiet <F6>"}.WithKey(0), [this] { Log.push_back("Quiet"); });
        cmdReset.UseRole(ButtonRole{.Caption = "Reset", .ToolTipText = "Reset <F2>"}.WithKeyWhileDisabled(),
                         [this] { Log.push_back("Reset"); });
        // F3 selects while Select is enabled, otherwise searches, even while Search is disabled.
        cmdSearch.UseRole(ButtonRole{.Caption = "Search", .ToolTipText = "Search <F3>"}.WithKeyWhileDisabled(),
                          [this] { Log.push_back("Search"); });
        cmdSelect.UseRole({.Caption = "Select", .ToolTipText = "Select <F3>"}, [this] { Log.push_back("Select"); });
        // Puts Totals inside the frame, so that disabling the frame alone can show that a button
        // in a disabled container does not take its key.
        cmdTotals.Container = &fraMore;
        txtName.KeyDown = [this](int& KeyCode, int) { Log.push_back("txtName_KeyDown " + std::to_string(KeyCode)); };
    }
    // Logs the shift state too, 1 for Shift and 2 for Ctrl, so that a key refused because of its
    // modifier can be told from the plain key.
    void Form_KeyDown(int& KeyCode, int Shift) override {
        Log.push_back("Form_KeyDown " + std::to_string(KeyCode) + " " + std::to_string(Shift));
    }
};

TEST(StandardBehaviour, ARolesKeyPressesItsButtonBeforeTheWindowsOwnKeysWhileItCanBePressed) {
    HeadlessBackend ui;
    struct Step {
        const char* what;
        std::function<void(frmRoleKeys&)> set;
        int key, shift;
        bool preview;
        std::vector<std::string> log;
    };
    const auto none = [](frmRoleKeys&) {};
    const std::string f10 = std::to_string(vbKeyF10), f5 = std::to_string(vbKeyF5), f6 = std::to_string(vbKeyF6),
                      f2 = std::to_string(vbKeyF2);
    // Each step changes the form, sends one key and lists the full log. With Update and Save both
    // disabled, F10 finds no button and leaves "Form_KeyDown 121 0" and then "txtName_KeyDown
    // 121". For F3 an enabled Select comes before Search, though Search was made first; Search
    // gets the key once Select is disabled.
    const Step steps[] = {
        {"F5 presses Print before the window sees it", none, vbKeyF5, 0, true, {"Print"}},
        {"without the key preview too", none, vbKeyF5, 0, false, {"Print"}},
        {"F10: the first of its two buttons", none, vbKeyF10, 0, true, {"Update"}},
        {"F10 with Update disabled: the second", [](frmRoleKeys& f) { f.cmdUpdate.Enabled = false; }, vbKeyF10, 0, true, {"Save"}},
        {"F10 with Update hidden: the second", [](frmRoleKeys& f) { f.cmdUpdate.Visible = false; }, vbKeyF10, 0, true, {"Save"}},
        {"F10 with both disabled goes on to the window and the box",
         [](frmRoleKeys& f) { f.cmdUpdate.Enabled = f.cmdSave.Enabled = false; }, vbKeyF10, 0, true,
         {"Form_KeyDown " + f10 + " 0", "txtName_KeyDown " + f10}},
        {"Shift+F5 is not F5", none, vbKeyF5, vbShiftMask, true,
         {"Form_KeyDown " + f5 + " 1", "txtName_KeyDown " + f5}},
        {"Ctrl+F10 presses Totals", none, vbKeyF10, vbCtrlMask, true, {"Totals"}},
        {"not while its frame is disabled", [](frmRoleKeys& f) { f.fraMore.Enabled = false; }, vbKeyF10, vbCtrlMask, true,
         {"Form_KeyDown " + f10 + " 2", "txtName_KeyDown " + f10}},
        {"a tip's key taken away is the window's", none, vbKeyF6, 0, true,
         {"Form_KeyDown " + f6 + " 0", "txtName_KeyDown " + f6}},
        {"a key that works while its button is disabled", [](frmRoleKeys& f) { f.cmdReset.Enabled = false; }, vbKeyF2,
         0, true, {"Reset"}},
        {"but not while it is hidden", [](frmRoleKeys& f) { f.cmdReset.Visible = false; }, vbKeyF2, 0, true,
         {"Form_KeyDown " + f2 + " 0", "txtName_KeyDown " + f2}},
        {"an enabled button before one whose key works while disabled", none, vbKeyF3, 0, true, {"Select"}},
        {"which takes the key once the other cannot",
         [](frmRoleKeys& f) { f.cmdSelect.Enabled = false; f.cmdSearch.Enabled = false; }, vbKeyF3, 0, true, {"Search"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // A new form for each step, so that a button disabled or hidden in one step does not
        // affect the next.
        frmRoleKeys f;
        f.KeyPreview = step.preview;
        step.set(f);
        f.Show();
        // The box needs the focus for its KeyDown to be the last station of a key; the log is
        // cleared only after this, so the entries come from the key alone.
        f.txtName.SetFocus();
        f.Log.clear();
        User::Key(f, step.key, step.shift);
        EXPECT_EQ(f.Log, step.log);
    }
}

TEST(StandardBehaviour, F1EmptiesOnlyTheBoxesThatAskForIt) {
    HeadlessBackend ui;
    frmEntry f;
    f.Show();
    // The same three actions on each control: focus, type, F1. The first box and the combo box
    // asked for the behaviour and end up empty; the third box did not and keeps "ABC".
    for (Control* c : std::vector<Control*>{&f.txtFirst, &f.txtThird, &f.cboKind}) {
        User::Focus(*c);
        User::Type(*c, "ABC");
        User::Key(f, vbKeyF1);
    }
    EXPECT_EQ(f.txtFirst.Text(), "");
    EXPECT_EQ(f.txtThird.Text(), "ABC");
    EXPECT_EQ(f.cboKind.Text(), "");
    // The box's own KeyDown never sees the F1 it took.
    User::Focus(f.txtSecond);
    f.Log.clear();
    User::Key(f, vbKeyF1);
    // F5 follows to prove that the handler is connected: it logs 116, so the absence of 112 before
    // it means that F1 was taken, not that nothing was listening.
    User::Key(f, vbKeyF5);
    EXPECT_EQ(f.Log, (std::vector<std::string>{"txtSecond_KeyDown 116"}));
}

TEST(StandardBehaviour, EnterMovesAlongTheChainInsteadOfPressingTheDefaultButton) {
    HeadlessBackend ui;
    frmEntry f;
    f.Show();
    User::Focus(f.txtFirst);
    User::Key(f, vbKeyReturn);
    EXPECT_EQ(f.ActiveControl(), &f.txtSecond);
    // A box that may not be left keeps the focus, and the Enter is still taken.
    f.SecondMayLeave = false;
    User::Key(f, vbKeyReturn);
    EXPECT_EQ(f.ActiveControl(), &f.txtSecond);
    f.SecondMayLeave = true;
    User::Key(f, vbKeyReturn);
    EXPECT_EQ(f.ActiveControl(), &f.txtThird);
    // Covers all three Enters so far, the refused one included: none pressed the default OK, and
    // none reached the KeyDown of txtSecond, which would have logged 13.
    EXPECT_TRUE(f.Log.empty());
    // A box without the behaviour keeps the window's Enter: the default button.
    User::Key(f, vbKeyReturn);
    EXPECT_EQ(f.Log, (std::vector<std::string>{"OK"}));
    // A target that cannot take the focus leaves it where it is.
    f.txtSecond.Enabled = false;
    User::Focus(f.txtFirst);
    User::Key(f, vbKeyReturn);
    // The focus stays on the first box; it does not skip the disabled second one to land on the
    // third.
    EXPECT_EQ(f.ActiveControl(), &f.txtFirst);
}

TEST(StandardBehaviour, EnterWithoutANamedTargetMovesInTabOrder) {
    HeadlessBackend ui;
    frmEntry f;
    // Called without a target, so the next stop in the tab order is used; on this form that is
    // cboKind.
    f.txtThird.UseEnterMovesOn();
    f.Show();
    User::Focus(f.txtThird);
    User::Key(f, vbKeyReturn);
    EXPECT_EQ(f.ActiveControl(), &f.cboKind);
}

class frmChecked : public Form {
public:
    Label lblWide{this, "lblWide"};
    Label lblWrapped{this, "lblWrapped"};
    CommandButton cmdSave{this, "cmdSave"};
    CommandButton cmdIdle{this, "cmdIdle"};
    CheckBox chkPrint{this, "chkPrint"};
    Menu mnuFile{this, "mnuFile"};
    Menu mnuFileExit{this, "mnuFileExit"};
    // Exit becomes an item of the File menu. File then serves as the parent that opens and is not
    // reported for having no Click, while Exit needs one.
    frmChecked() : Form("frmChecked") { mnuFileExit.Container = &mnuFile; }
};

TEST(FormCheckTest, CaptionsThatDoNotFitAndButtonsWithoutHandlersAreNamed) {
    struct Case {
        const char* what;
        std::function<void(frmChecked&)> setUp;
        std::vector<std::string> problems;
    };
    // Brings the form to a state without problems. Each case then changes what it is about, so
    // that the expected list holds that problem alone. Controls a case does not need are hidden,
    // because the check passes over hidden ones; cmdIdle would otherwise be named for its missing
    // handler.
    const auto sound = [](frmChecked& f) {
        f.lblWide.Caption = "Name";
        f.lblWide.Move(0, 0, 1000, 255);
        f.lblWrapped.Visible = false;
        f.cmdSave.Caption = "&Save";
        f.cmdSave.Move(0, 300, 1215, 375);
        f.cmdSave.Click = [] {};
        f.cmdIdle.Visible = false;
        f.chkPrint.Caption = "Print";
        f.chkPrint.Move(0, 700, 1200, 255);
        f.mnuFile.Caption = "&File";
        f.mnuFileExit.Caption = "E&xit";
        f.mnuFileExit.Click = [] {};
    };
    // The messages give the need, the room and the difference: 1378 needed less 1000 there is 378
    // missing. A check box has less room than its width, since the box itself takes part of it:
    // 1000 wide leaves 730 for a caption of 901, so 171 are missing.
    const std::vector<Case> cases = {
        {"all sound", [](frmChecked&) {}, {}},
        {"label too narrow", [](frmChecked& f) { f.lblWide.Caption = "Customer Number"; },
         {"frmChecked.lblWide: caption \"Customer Number\" needs 1378 twips, has 1000 (378 missing)"}},
        {"label wraps into its height",
         [](frmChecked& f) {
             f.lblWrapped.Visible = true;
             f.lblWrapped.Caption = "Don't forget to make a backup";
             // The caption needs 2226 twips on one line and has 1500, so it takes two; a height of
             // 600 holds them and nothing is reported. The next case has the same text and width
             // but a height of 255, enough for one line, and is reported by its width.
             f.lblWrapped.Move(0, 0, 1500, 600);
         },
         {}},
        {"label too short for its lines",
         [](frmChecked& f) {
             f.lblWrapped.Visible = true;
             f.lblWrapped.Caption = "Don't forget to make a backup";
             f.lblWrapped.Move(0, 0, 1500, 255);
         },
         {"frmChecked.lblWrapped: caption \"Don't forget to make a backup\" needs 2226 twips, has 1500 (726 missing)"}},
        {"a word wider than a wrapping label cannot wrap",
         [](frmChecked& f) {
             f.lblWrapped.Visible = true;
             f.lblWrapped.Caption = "Lastname,Firstname";
             // There is height for a second line, but the caption has no blank to break at, so the
             // single word is measured against the width: 1534 less 1000 is 534.
             f.lblWrapped.Move(0, 0, 1000, 600);
         },
         {"frmChecked.lblWrapped: caption \"Lastname,Firstname\" has the word \"Lastname,Firstname\" of 1534 twips, has 1000 (534 missing)"}},
        {"access key takes no room", [](frmChecked& f) { f.chkPrint.Caption = "&Print"; }, {}},
        {"blanks after a left-aligned heading take no room",
         [](frmChecked& f) { f.lblWide.Caption = "Name" + std::string(40, ' '); }, {}},
        {"blanks after a right-aligned caption push it left",
         [](frmChecked& f) {
             f.lblWide.Caption = "Name" + std::string(40, ' ');
             // The same caption passes when left-aligned, as in the case before. Aligned right,
             // the 40 blanks stand at the right edge and push the name out on the left, so they
             // count in full.
             f.lblWide.Alignment = vbRightJustify;
         },
         {"frmChecked.lblWide: caption \"Name                                        \" needs 2305 twips, has 1000 (1305 missing)"}},
        {"button without handler", [](frmChecked& f) { f.cmdIdle.Visible = true; f.cmdIdle.Caption = "Idle"; f.cmdIdle.Move(0, 0, 1215, 375); },
         {"frmChecked.cmdIdle: button has no Click handler"}},
        {"disabled button without handler is fine",
         [](frmChecked& f) { f.cmdIdle.Visible = true; f.cmdIdle.Enabled = false; f.cmdIdle.Caption = "Idle"; f.cmdIdle.Move(0, 0, 1215, 375); },
         {}},
        {"menu item without handler", [](frmChecked& f) { f.mnuFileExit.Click = {}; },
         {"frmChecked.mnuFileExit: menu item has no Click handler"}},
        {"check box caption beside its box", [](frmChecked& f) { f.chkPrint.Caption = "Print a copy"; f.chkPrint.Width = 1000; },
         {"frmChecked.chkPrint: caption \"Print a copy\" needs 901 twips, has 730 (171 missing)"}},
    };
    // The check works on a form that has not been shown. A fresh form is made for each case,
    // brought to the sound state first and changed after that; the other order would undo the
    // change.
    for (const Case& c : cases) {
        frmChecked f;
        sound(f);
        c.setUp(f);
        EXPECT_EQ(CheckForm(f), c.problems) << c.what;
    }
}

// Values a clerk reads: a box's value, a drop-down's choice, a list's line and a grid's or
// list view's cell, each against the room its control gives it.
class frmValues : public Form {
public:
    TextBox txtShown{this, "txtShown"};
    TextBox txtTyped{this, "txtTyped"};
    ComboBox cboMechanic{this, "cboMechanic"};
    ListBox lstLines{this, "lstLines"};
    ListView lvwNames{this, "lvwNames"};
    FlexGrid grdPrices{this, "grdPrices"};
    DataGrid grdOrders{this, "grdOrders"};
    std::vector<std::array<std::string, 2>> orders; // customer, description
    frmValues() : Form("frmValues") {
        // Locked marks a box that only shows its value, which has to be readable whole. txtTyped
        // below has the same width and is not locked, so the cases can compare the two rules.
        txtShown.Locked = true;
        txtShown.Move(0, 0, 1500, 315);
        txtTyped.Move(0, 400, 1500, 315);
        cboMechanic.Style = 2;
        cboMechanic.Move(0, 800, 2500, 315);
        lstLines.Move(0, 1200, 3000, 1000);
        lvwNames.Move(0, 2300, 4000, 1000);
        lvwNames.AddColumn("Name", 1200);
        lvwNames.AddColumn("Price", 1200);
        grdPrices.Move(0, 3400, 4000, 1000);
        grdPrices.SetRows(2);
        grdPrices.SetCols(2);
        grdPrices.SetColWidth(0, 1200);
        grdPrices.SetColWidth(1, 900);
        grdOrders.Move(0, 4500, 5000, 1000);
        GridRowSource rows;
        rows.FieldNames = {"Customer", "Description"};
        // The source reads orders when it is asked, so a case may fill the vector after the form
        // is built. Rows and fields arrive counted from 0.
        rows.RecordCount = [this] { return static_cast<long>(orders.size()); };
        rows.CellText = [this](long row, int field) { return orders[static_cast<size_t>(row)][static_cast<size_t>(field)]; };
        rows.AbsolutePosition = [] { return 1L; };
        rows.SetAbsolutePosition = [](long) {};
        grdOrders.SetRowSource(rows);
        // The grid gets its two columns from the row source's field names, so Columns can be used
        // only after SetRowSource.
        grdOrders.Columns(0).Width = grdOrders.Columns(1).Width = 2000;
        // A customer's name has to show in full even when it has several words; the description
        // column is left without this and may be cut between words.
        grdOrders.Columns(0).Whole = true;
    }
};

TEST(FormCheckTest, ValuesCutByTheirControlsAreNamed) {
    struct Case {
        const char* what;
        std::function<void(frmValues&)> setUp;
        std::vector<std::string> problems;
    };
    // The room is the control's size less what its frame and parts take: a box of 1500 leaves
    // 1380, the drop-down of 2500 leaves 2050, a column of 1200 leaves 1110. A phrase may run on
    // where the clerk can scroll or the column allows it; a single word, a code or a figure may
    // not.
    const std::vector<Case> cases = {
        {"all fit",
         [](frmValues& f) {
             f.txtShown.SetText("Lic: ABC123");
             f.txtTyped.SetText("12.50");
             f.cboMechanic.AddItem("SMITH, JOE  000007");
             f.cboMechanic.SetListIndex(0);
             f.lstLines.AddItem("OIL FILTER     8.95");
             f.lvwNames.AddItem("SMITH,JOE").SetSubItem(1, "12.50");
             f.grdPrices.SetTextMatrix(1, 1, "12.50");
         },
         {}},
        {"a shown value of several words is cut",
         [](frmValues& f) { f.txtShown.SetText("Lic: ABC123 VIN: 1FTFW1ET5DFC10312"); },
         {"frmValues.txtShown: text \"Lic: ABC123 VIN: 1FTFW1ET5DFC10312\" needs 3087 twips, has 1380 (1707 missing)"}},
        {"a box the clerk types in may scroll a phrase, not a code",
         [](frmValues& f) { f.txtTyped.SetText("CALL THE CUSTOMER WHEN READY"); }, {}},
        {"a code in a box the clerk types in is cut",
         [](frmValues& f) { f.txtTyped.SetText("1FTFW1ET5DFC10312"); },
         {"frmValues.txtTyped: text \"1FTFW1ET5DFC10312\" needs 1757 twips, has 1380 (377 missing)"}},
        {"the drop-down's choice loses the mechanic's number",
         [](frmValues& f) {
             // The blanks inside the text count, as they push the number at the end out of view:
             // 2455 needed against 2050, so 405 are missing.
             f.cboMechanic.AddItem("SMITH, JOE                     000007");
             f.cboMechanic.SetListIndex(0);
         },
         {"frmValues.cboMechanic: text \"SMITH, JOE                     000007\" needs 2455 twips, has 2050 (405 missing)"}},
        {"a list's line runs past the list",
         [](frmValues& f) { f.lstLines.AddItem("SYNTHETIC OIL 5W30 QUART      5      7.99"); },
         {"frmValues.lstLines line 1: figure \"7.99\" ends at 3325 twips, the list shows 2610 (715 missing)"}},
        {"a list that scrolls as far shows the line",
         [](frmValues& f) {
             f.lstLines.AddItem("SYNTHETIC OIL 5W30 QUART      5      7.99");
             // The extent is given in pixels: 3600 twips are 240 pixels at 15 twips each. The
             // figure ends at 3325, which the list can now scroll to. The max keeps a zero from
             // the screen out of the division.
             f.lstLines.HorizontalExtent = 3600 / std::max(1, Screen.TwipsPerPixelX());
         },
         {}},
        {"a name of one word is cut in its column",
         [](frmValues& f) { f.lvwNames.AddItem("WASHINGTON-MONTGOMERY,ELIZABETH"); },
         {"frmValues.lvwNames item 1 column \"Name\": text \"WASHINGTON-MONTGOMERY,ELIZABETH\" needs 3370 twips, has 1110 (2260 missing)"}},
        {"a description of several words may end under its column's edge",
         [](frmValues& f) { f.lvwNames.AddItem("SYNTHETIC OIL 5W30 QUART"); }, {}},
        {"a name of several words is cut in a column that shows names whole",
         [](frmValues& f) {
             // The list view counts its columns from 1, so this is "Name"; the data grid's columns
             // are counted from 0.
             f.lvwNames.Columns(1).Whole = true;
             f.lvwNames.AddItem("VAN DER BERG,ANNA");
             // The first customer fits, the second does not. The message calls it row 2, counting
             // from 1, though it is element 1 of the vector.
             f.orders = {{"SMITH,PAT", "OIL CHANGE"}, {"DE LA CRUZ-MONTGOMERY,MARY ANN", "OIL CHANGE"}};
         },
         {"frmValues.lvwNames item 1 column \"Name\": text \"VAN DER BERG,ANNA\" needs 1766 twips, has 1110 (656 missing)",
          "frmValues.grdOrders row 2 column \"Customer\": text \"DE LA CRUZ-MONTGOMERY,MARY ANN\" needs 3187 twips, has 1910 (1277 missing)"}},
        {"beside it a description may still end under its edge, and a whole name passes",
         [](frmValues& f) {
             // The name has several words but fits its 1910 twips, and the long description beside
             // it stands in a column that need not show its text whole, so neither is reported.
             f.orders = {{"DE LA CRUZ,ANN", "REPLACE FRONT BRAKE PADS AND ROTORS, ROAD TEST"}};
         },
         {}},
        {"a price is cut in its cell",
         [](frmValues& f) {
             // Narrowed from 900 to 600, the column leaves 510 for a figure of 703, so 193 are
             // missing.
             f.grdPrices.SetColWidth(1, 600);
             f.grdPrices.SetTextMatrix(1, 1, "12345.67");
         },
         {"frmValues.grdPrices cell 1,1: figure \"12345.67\" needs 703 twips, has 510 (193 missing)"}},
    };
    for (const Case& c : cases) {
        HeadlessBackend ui;
        // Turns off the backend's own check of shown forms, so that the problems come from the
        // direct call below alone.
        ui.CheckForms = false;
        frmValues f;
        c.setUp(f);
        EXPECT_EQ(CheckForm(f), c.problems) << c.what;
    }
}

// The screen draws a font at whole pixels: a caption that fits by the metrics at 14 points
// (18.7 pixels) is cut at the 19 pixels drawn, where the check must find it.
TEST(FormCheckTest, ACaptionIsMeasuredAtThePixelSizeTheScreenDraws) {
    HeadlessBackend ui;
    ui.CheckForms = false;
    frmChecked f;
    // Leaves the wide label as the one visible control with a caption to measure. The menu item is
    // still checked, so it gets a handler on the next line.
    f.lblWrapped.Visible = f.cmdSave.Visible = f.cmdIdle.Visible = f.chkPrint.Visible = false;
    f.mnuFileExit.Click = [] {};
    f.lblWide.Caption = "Workorder #";
    f.lblWide.Font.Size = 14;
    const double metrics = fonts::TextWidthTwips("Workorder #", f.lblWide.Font.Name, 14, false);
    // Rounded up to whole twips, the label is just wide enough by the unrounded metrics, so the
    // one problem found below can come only from the size the screen draws.
    f.lblWide.Move(0, 0, static_cast<int>(std::ceil(metrics)), 315);
    ASSERT_EQ(CheckForm(f).size(), 1u);
    EXPECT_NE(CheckForm(f)[0].find("caption \"Workorder #\""), std::string::npos);
    // ShownWidth measures at the drawn pixel size, as the check does; a label made this wide
    // passes, which makes it the function to size captions with.
    f.lblWide.Width = static_cast<int>(std::ceil(ShownWidth("Workorder #", f.lblWide.Font)));
    EXPECT_EQ(CheckForm(f), std::vector<std::string>{});
}

// Here CheckForm is not called by the test: showing the form is enough for its problems to land in
// Failures.
TEST(FormCheckTest, TheHeadlessBackendChecksEveryFormItShows) {
    HeadlessBackend ui;
    frmChecked f;
    f.cmdSave.Caption = "Save";
    f.cmdSave.Move(0, 0, 1215, 375);
    f.Show();
    // cmdSave, cmdIdle and the menu item do nothing.
    ASSERT_EQ(ui.Failures().size(), 3u);
    EXPECT_EQ(ui.Failures()[0], "frmChecked.cmdSave: button has no Click handler");
    // The second Show runs on an unchanged form, so the three problems are found again but must
    // not be added a second time.
    f.Hide();
    f.Show();
    EXPECT_EQ(ui.Failures().size(), 3u) << "a problem is reported once";
}

} // namespace
