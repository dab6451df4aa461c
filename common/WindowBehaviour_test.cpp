// Tests of the behaviour every window shares: hot keys, saved size and state, minimum
// size, select-all, font factor, list scroll width, status text, and the debug window.
#include "platform/print/Printer.h"
#include "platform/ui/Layout.h"
#include "platform/ui/User.h"
#include "common/WindowState.h"
#include "common/EnvTestSupport.h"
#include "common/frmEnterDir.h"

#include <cmath>

namespace common::test {
namespace {

class TestForm : public ui::Form {
public:
    explicit TestForm(const std::string& name = "frmTest") : ui::Form(name) { Move(0, 0, 6000, 4000); }
    ui::TextBox Text1{this, "Text1"};
    ui::ComboBox Combo1{this, "Combo1"};
    ui::Label Label1{this, "Label1"};
    ui::Frame Frame1{this, "Frame1"};
    ui::ListBox List1{this, "List1"};
    ui::StatusBar Status{this, "Status"};
};

class ShellWindowTest : public EnvTest {};

TEST_F(ShellWindowTest, HotKeysNeedCtrlAndAltTogether) {
    struct Case {
        int key, shift;
        const char* form;
        bool result;
        int keyAfter;
    } cases[] = {
        {'C', ui::vbCtrlMask | ui::vbShiftMask, "frmTest", false, 'C'},
        {'C', ui::vbAltMask, "frmTest", false, 'C'},
        {'X', ui::vbCtrlMask | ui::vbAltMask, "frmTest", false, 'X'},
        {'C', ui::vbCtrlMask | ui::vbAltMask, "frmTest", true, 0},
        {'I', ui::vbCtrlMask | ui::vbAltMask | ui::vbShiftMask, "frmTest", true, 0},
        {'V', ui::vbCtrlMask | ui::vbAltMask, "frmVendorList", false, 0},
        {'V', ui::vbCtrlMask | ui::vbAltMask, "frmTest", true, 0},
    };
    for (const Case& c : cases) {
        TestForm form(c.form);
        bool ctrl = false, alt = false, shift = false;
        int key = c.key;
        EXPECT_EQ(HandleGlobalKeys(ctrl, alt, shift, key, c.shift, form), c.result) << char(c.key) << c.shift;
        EXPECT_EQ(key, c.keyAfter) << char(c.key) << c.shift;
        EXPECT_EQ(ctrl, (c.shift & ui::vbCtrlMask) != 0);
        EXPECT_EQ(alt, (c.shift & ui::vbAltMask) != 0);
        EXPECT_EQ(shift, (c.shift & ui::vbShiftMask) != 0);
    }
    EXPECT_EQ(ui_.Beeps(), 1); // the vendor window's own Ctrl+Alt+V
}

TEST_F(ShellWindowTest, DebugKeysWorkOnTheHiddenDebugWindow) {
    TestForm form;
    bool c, a, s;
    int key = 'I';
    HandleGlobalKeys(c, a, s, key, ui::vbCtrlMask | ui::vbAltMask, form);
    frmDebug& debug = DebugWindow();
    EXPECT_TRUE(debug.Loaded());
    EXPECT_FALSE(debug.Visible());
    debug.Log("receiving 12");
    ASSERT_EQ(debug.List1.ListCount(), 2);
    EXPECT_EQ(debug.List1.List(0), "");
    EXPECT_EQ(debug.List1.ListIndex(), 1); // the last line added is selected

    key = 'C';
    HandleGlobalKeys(c, a, s, key, ui::vbCtrlMask | ui::vbAltMask, form);
    EXPECT_EQ(debug.List1.ListCount(), 0);
    EXPECT_EQ(debug.List1.ListIndex(), -1);
    EXPECT_FALSE(debug.Visible());
}

TEST_F(ShellWindowTest, SchedulerKeyAndItsSecondBinding) {
    TestForm form;
    for (int letter : {'T', 'S'}) {
        ui_.ExpectMsgBox("Quorlix Appointment Scheduler is not currently running.", ui::vbOK);
        bool c, a, s;
        int key = letter;
        EXPECT_TRUE(HandleGlobalKeys(c, a, s, key, ui::vbCtrlMask | ui::vbAltMask, form));
        EXPECT_EQ(key, letter);
        EXPECT_EQ(ui_.Messages().back().Title, "Toggle to XVSched");
        EXPECT_EQ(ui_.Messages().back().Buttons, ui::vbInformation);
    }

    int activated = 0;
    const int id = os::PublishWindow("XVSched: Main St Garage");
    os::SetActivateHandler([&](int w) { activated = w; });
    ToggleToScheduler(); // found: no message
    EXPECT_EQ(activated, id);
    os::SetActivateHandler({});
}

TEST_F(ShellWindowTest, VendorKeyOpensTheVendorBrowser) {
    int opened = 0;
    SetViewVendors([&] { ++opened; });
    TestForm form;
    bool c, a, s;
    int key = 'V';
    HandleGlobalKeys(c, a, s, key, ui::vbCtrlMask | ui::vbAltMask, form);
    EXPECT_EQ(opened, 1);
    TestForm vendors("frmVendorEdit");
    key = 'V';
    HandleGlobalKeys(c, a, s, key, ui::vbCtrlMask | ui::vbAltMask, vendors);
    EXPECT_EQ(opened, 1);
}

TEST_F(ShellWindowTest, PrintKeyPrintsTheWindowsImage) {
    TestForm form;
    form.Caption = "Parts";
    bool c, a, s;
    int key = 'P';
    EXPECT_TRUE(HandleGlobalKeys(c, a, s, key, ui::vbCtrlMask | ui::vbAltMask, form));
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(printers_.Printed.empty()); // no image source: nothing to print

    SetWindowImageSource([](ui::Form& f) { return "PNG of " + f.Name; });
    key = 'P';
    HandleGlobalKeys(c, a, s, key, ui::vbCtrlMask | ui::vbAltMask, form);
    ASSERT_EQ(printers_.Printed.size(), 1u);
    const print::Document& doc = printers_.Printed[0];
    EXPECT_EQ(doc.Title, "Parts");
    ASSERT_EQ(doc.Pages.size(), 1u);
    ASSERT_EQ(doc.Pages[0].Items.size(), 1u);
    const auto& image = std::get<print::Image>(doc.Pages[0].Items[0]);
    EXPECT_EQ(image.Png, "PNG of frmTest");
    EXPECT_EQ(image.Width, 6000);
    EXPECT_EQ(image.Height, 4000);

    ui_.ScreenSize.Width = 1920 * 15; // a screen that holds a window that wide
    form.Move(0, 0, 23040, 4000); // twice the printable width: scaled to fit
    key = 'P';
    HandleGlobalKeys(c, a, s, key, ui::vbCtrlMask | ui::vbAltMask, form);
    const auto& wide = std::get<print::Image>(printers_.Printed.at(1).Pages[0].Items[0]);
    EXPECT_EQ(wide.Width, 11520);
    EXPECT_EQ(wide.Height, 2000);
}

TEST_F(ShellWindowTest, SizeAndStateSavedAndRestored) {
    {
        TestForm fresh;
        fresh.Load();
        RestoreFormState(fresh); // nothing stored: the design size, normal state
        EXPECT_EQ(fresh.Width(), 6000);
        EXPECT_EQ(fresh.Height(), 4000);
        EXPECT_EQ(fresh.WindowState(), ui::vbNormal);
    }
    TestForm form;
    form.Load();
    form.Move(0, 0, 7000, 5000);
    SaveFormState(form);
    EXPECT_EQ(Setting("frmTestWidth"), "7000");
    EXPECT_EQ(Setting("frmTestHeight"), "5000");
    EXPECT_EQ(Setting("frmTestState"), "0");

    form.Move(0, 0, 8000, 6000);
    form.SetWindowState(ui::vbMaximized);
    SaveFormState(form); // the state only: the normal size behind it stays
    EXPECT_EQ(Setting("frmTestState"), "2");
    EXPECT_EQ(Setting("frmTestWidth"), "7000");

    form.SetWindowState(ui::vbMinimized);
    SaveFormState(form); // nothing at all
    EXPECT_EQ(Setting("frmTestState"), "2");

    TestForm again;
    again.Load();
    RestoreFormState(again);
    EXPECT_EQ(again.WindowState(), ui::vbMaximized);
    again.SetWindowState(ui::vbNormal);
    EXPECT_EQ(again.Width(), 7000);
    EXPECT_EQ(again.Height(), 5000);

    settings::SaveSetting("Quorlix", "Settings", "frmTestWidth", "wide");
    settings::SaveSetting("Quorlix", "Settings", "frmTestState", "x");
    TestForm odd;
    odd.Load();
    RestoreFormState(odd);
    EXPECT_EQ(odd.Width(), 6000);
    EXPECT_EQ(odd.Height(), 5000);
    EXPECT_EQ(odd.WindowState(), ui::vbNormal);
}

TEST_F(ShellWindowTest, AWindowWhoseFontFollowsTheFactorKeepsItsSizeForThatFontOnly) {
    // A window that scales its font: its size belongs to the factor it was saved at.
    struct Scaling : ui::Form {
        explicit Scaling(const char* name) : ui::Form(name) { Move(0, 0, 6000, 4000); }
    };
    for (const char* name : {"frmWOEdit", "frmWOHist", "frmWOTotals", "frmCustSearch"}) {
        SCOPED_TRACE(name);
        FontFactor = 5;
        {
            Scaling big(name);
            big.Load();
            ApplyFontSize(big); // as the window's layout gives it the font of the factor
            big.Move(0, 0, 16000, 12000);
            SaveFormState(big);
        }
        EXPECT_EQ(Setting(std::string(name) + "FontFactor"), "5");
        for (const auto& [factor, width] : {std::pair{5, 16000}, std::pair{1, 6000}}) {
            SCOPED_TRACE(factor);
            FontFactor = factor;
            Scaling again(name);
            again.Load();
            RestoreFormState(again);
            EXPECT_EQ(again.Width(), width); // back at 8 points it is no longer the 16-point size
        }
    }
    // Other windows keep their size whatever the factor, and store no factor.
    TestForm plain;
    plain.Load();
    plain.Move(0, 0, 7000, 5000);
    SaveFormState(plain);
    FontFactor = 3;
    TestForm back;
    back.Load();
    RestoreFormState(back);
    EXPECT_EQ(back.Width(), 7000);
    EXPECT_EQ(Setting("frmTestFontFactor"), "<missing>");
    FontFactor = 1;
}

TEST_F(ShellWindowTest, ReportWindowStateUnderItsCaption) {
    TestForm report;
    report.Load();
    report.Caption = "Parts List";
    report.Move(100, 200, 9000, 7000);
    SaveReportWindow(report);
    EXPECT_EQ(Setting("Parts List State"), "0");
    EXPECT_EQ(Setting("Parts List Top"), "200");
    EXPECT_EQ(Setting("Parts List Left"), "100");
    EXPECT_EQ(Setting("Parts List Width"), "9000");
    EXPECT_EQ(Setting("Parts List Height"), "7000");
}

TEST_F(ShellWindowTest, MinimumSizeInNormalStateOnly) {
    ui_.ScreenSize.TwipsPerPixelX = ui_.ScreenSize.TwipsPerPixelY = 15;
    TestForm form;
    form.Load();
    int w = 0, h = 0;
    ResizeForm(form, w, h);
    EXPECT_EQ(w, 9600);
    EXPECT_EQ(h, 7200);
    EXPECT_EQ(form.Width(), 9600);
    EXPECT_EQ(form.Height(), 7200);

    w = 3645, h = 1395;
    form.Move(0, 0, 3000, 8000);
    ResizeForm(form, w, h);
    EXPECT_EQ(form.Width(), 3645);
    EXPECT_EQ(form.Height(), 8000);

    form.SetWindowState(ui::vbMaximized);
    w = 99999, h = 99999;
    ResizeForm(form, w, h); // left alone
    EXPECT_EQ(form.WindowState(), ui::vbMaximized);
}

TEST_F(ShellWindowTest, SelectAllSkipsEmptyAndFalse) {
    TestForm form;
    SelectAllOnFocus(form);
    form.Show();
    form.Text1.SetText("Brakes");
    ui::User::Focus(form.Combo1);
    ui::User::Focus(form.Text1);
    EXPECT_EQ(form.Text1.SelLength(), 6);

    form.Text1.SetText("False");
    form.Text1.SetSelLength(0);
    SelectAllText(form.Text1);
    EXPECT_EQ(form.Text1.SelLength(), 0);

    form.Combo1.SetText("Ford");
    SelectAllText(form.Combo1);
    EXPECT_EQ(form.Combo1.SelLength(), 4);
}

TEST_F(ShellWindowTest, UpperCaseBoxKeepsCapitals) {
    TestForm form;
    form.Show();
    SetUpperCase(form.Text1);
    ui::User::Type(form.Text1, "abc1");
    EXPECT_EQ(form.Text1.Text(), "ABC1");
}

TEST_F(ShellWindowTest, FontSizeFollowsTheFontFactor) {
    for (auto [factor, size] : {std::pair{1, 8.0}, std::pair{5, 16.0}}) {
        FontFactor = factor;
        TestForm form;
        ApplyFontSize(form);
        EXPECT_EQ(form.Font.Size, size);
        EXPECT_EQ(form.Text1.Font.Size, size);
        EXPECT_EQ(form.Combo1.Font.Size, size);
        EXPECT_EQ(form.Label1.Font.Size, size);
        EXPECT_EQ(form.List1.Font.Size, size);
        EXPECT_EQ(form.Frame1.Font.Size, 8.25); // frames keep their font
        EXPECT_EQ(form.Status.Font.Size, 8.25);
    }
}

// The standard behaviours leave a window in the font it was designed in; only the windows
// that take the font factor grow with it when they load.
TEST_F(ShellWindowTest, OnlyAWindowThatTakesTheFontFactorGrowsWithItAtLoad) {
    InstallWindowBehaviour();
    FontFactor = 5;
    const struct {
        int behaviours;
        double size;
        int labelWidth;
    } cases[] = {{ui::StandardWindow, 8.25, 1000}, {ui::StandardWindow | ui::FontFactor, 16.0, 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviours);
        TestForm form;
        form.Use(c.behaviours);
        form.Label1.Move(0, 0, 1000, 255);
        form.Load();
        EXPECT_EQ(form.Label1.Font.Size, c.size);
        EXPECT_EQ(form.Label1.Width, c.labelWidth);
    }
    FontFactor = 1;
}

TEST_F(ShellWindowTest, ListScrollWidthFromTheWidestItem) {
    ui_.ScreenSize.TwipsPerPixelX = 15;
    TestForm form;
    form.Font.Name = "Courier New";
    form.Font.Size = 10; // 120 twips a character
    SetListScrollWidth(form.List1, form);
    EXPECT_EQ(form.List1.HorizontalExtent, 0);
    form.List1.AddItem("ABC");
    form.List1.AddItem("ABCDEFGH");
    SetListScrollWidth(form.List1, form);
    EXPECT_EQ(form.List1.HorizontalExtent, 10 * 120 / 15); // two blanks + 8 characters
}

// A window that stays loaded while the Font menu changes the factor keeps the size it was laid
// out for under the factor of the font it shows, not under the factor chosen since.
TEST_F(ShellWindowTest, ASizeIsSavedForTheFontTheWindowShows) {
    struct Scaling : ui::Form {
        Scaling() : ui::Form("frmWOList") { Move(0, 0, 6000, 4000); }
    };
    FontFactor = 5;
    Scaling list;
    list.Load();
    ApplyFontSize(list);
    list.Move(0, 0, 16000, 12000);
    FontFactor = 1; // the Font menu, the window still at 16 points
    SaveFormState(list);
    EXPECT_EQ(Setting("frmWOListFontFactor"), "5");
    Scaling again;
    again.Load();
    RestoreFormState(again);
    EXPECT_EQ(again.Width(), 6000);
}

TEST_F(ShellWindowTest, ListInACourierFontOfItsOwnScrollsToItsLongestLine) {
    ui_.ScreenSize.TwipsPerPixelX = 15;
    TestForm form; // the window's proportional font measures "1" narrower than Courier
    form.List1.Font.Name = "Courier New";
    form.List1.Font.Size = 10;
    form.List1.AddItem("001203 11111111111111111111");
    SetListScrollWidth(form.List1, form);
    // 29 characters at the 13 pixels the screen draws 10 points at, and two of rounding.
    EXPECT_EQ(form.List1.HorizontalExtent, 29 * 6 * 13 / 10 + 2);
}

// A report shown in a window grows the window until its list holds the widest line whole
// (the list follows the window), no further than the screen lets it; a list that holds its
// lines leaves the window as it is.
TEST_F(ShellWindowTest, AReportsWindowGrowsToShowItsLinesWholeWhileTheScreenHoldsIt) {
    struct Report : TestForm {
        Report() { List1.Move(120, 120, 6000 - 375, 2000); }
        void Form_Resize() override { List1.Width = Width() - 375; }
    };
    const std::string line(200, '9'); // wider than a screen of 1280 pixels
    const struct {
        const char* what;
        std::string line;
        int screen;            // the screen's available width, pixels
        int width;             // the window's, twips
    } cases[] = {{"a short line", "TOTALS 12.50", 1920, 6000},
                 {"a long line", line, 2400, 0},
                 {"a screen too narrow", line, 1280, 1280 * 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui_.ScreenSize.Width = ui_.ScreenSize.AvailableWidth = c.screen * 15;
        Report form;
        form.Font.Name = "Courier New";
        form.Font.Size = 10;
        form.Show();
        form.List1.AddItem(c.line);
        ShowListLinesWhole(form.List1, form);
        if (c.width > 0) {
            EXPECT_EQ(form.Width(), c.width);
        }
        const int holds = form.List1.Width - 300; // beside its scroll bar and borders
        if (c.width == 0) {
            EXPECT_NEAR(holds, ListLineTwips(form.List1, form, c.line), 15);
        }
        EXPECT_NEAR(form.List1.HorizontalExtent * 15, ListLineTwips(form.List1, form, c.line), 8); // to the pixel
        form.Unload();
    }
    ui_.ScreenSize = {};
}

// A long list measures its lines in parts once (ListLineMeter): the parts added must measure
// as the whole line does, in the window's font and in the list's own.
TEST_F(ShellWindowTest, AListLineMeasuredInPartsIsAsWideAsTheWholeLine) {
    TestForm form;
    form.List1.Font.Name = "Courier New";
    form.List1.Font.Size = 9;
    const char* const lines[] = {"", "SMITH,JOHN                             001203", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW S 1",
                                 "iiiiiiii  l"};
    for (bool bold : {false, true}) {
        form.Font.Bold = bold;
        const ListLineMeter meter(form.List1, form);
        for (const char* l : lines) {
            const std::string line = l;
            SCOPED_TRACE(line);
            EXPECT_EQ(meter.Twips(line), ListLineTwips(form.List1, form, line));
            const size_t half = line.size() / 2;
            EXPECT_EQ(meter.Twips(meter.Of(line.substr(0, half)) + meter.Of(line.substr(half))),
                      ListLineTwips(form.List1, form, line));
        }
        EXPECT_EQ(meter.Twips(meter.Of("AB") + meter.Of(' ', 3)), ListLineTwips(form.List1, form, "AB   "));
    }
}

TEST_F(ShellWindowTest, StatusTextGoesToTheMainWindowsFirstPanel) {
    SetStatus("nobody listens"); // no main window: nothing happens
    TestForm form;
    MainStatusBar = &form.Status;
    SetStatus("Processing Transaction Report...");
    EXPECT_EQ(form.Status.Panels(1).Text, "Processing Transaction Report...");
    // Where a print to the PDF printer went.
    ShowPdfPathsInStatus();
    print::TellPdfWritten("/home/clerk/Documents/Quorlix/Statement 000501 Baker.pdf");
    EXPECT_EQ(form.Status.Panels(1).Text, "Printed to /home/clerk/Documents/Quorlix/Statement 000501 Baker.pdf");
    print::SetPdfWritten({});
    MainStatusBar = nullptr;
}

TEST_F(ShellWindowTest, DebugWindowListFollowsItsSize) {
    frmDebug& debug = DebugWindow();
    EXPECT_EQ(debug.Caption, "Debug Window");
    ui::User::Resize(debug, 100, 100);
    EXPECT_EQ(debug.Width(), 7950);
    EXPECT_EQ(debug.Height(), 2580);
    EXPECT_EQ(debug.List1.Width, 7575);
    // The outer height less 960 would end past the inner edge: the list stops 120 above it.
    EXPECT_EQ(debug.List1.Top + debug.List1.Height, debug.ScaleHeight() - 120);
    ui::User::Click(debug.Command2);
    ui::User::Click(debug.Command2);
    EXPECT_EQ(debug.List1.ListCount(), 0); // hidden: the operator cannot click it
    debug.Command2_Click();
    EXPECT_EQ(debug.List1.ListCount(), 1);
}

TEST_F(ShellWindowTest, DataDirectoryDialogOffersTheRootsAndItsFolders) {
    frmEnterDir dialog;
    dialog.Load();
    EXPECT_EQ(dialog.TextString.Text(), dialog.Dir1.Path());
    std::vector<std::string> drives;
    for (int i = 0; i < dialog.Drive1.ListCount(); ++i) drives.push_back(dialog.Drive1.List(i));
    EXPECT_NE(std::find(drives.begin(), drives.end(), "/"), drives.end());
    const char* home = std::getenv("HOME");
    if (home && std::filesystem::is_directory(home)) {
        EXPECT_NE(std::find(drives.begin(), drives.end(), std::string(home)), drives.end());
        dialog.Drive1.SetDrive(home);
        EXPECT_EQ(dialog.Dir1.Path(), std::filesystem::path(home).lexically_normal().string());
    }
    dialog.Drive1.SetDrive(dir_);
    dialog.Drive1.SetDrive("/");
    EXPECT_EQ(dialog.Dir1.Path(), "/");
    EXPECT_EQ(dialog.TextString.Text(), "/");
    dialog.Dir1.SetPath(dir_);
    EXPECT_EQ(dialog.TextString.Text(), dir_);

    ui::User::Resize(dialog, 6000, 5000);
    EXPECT_EQ(dialog.Dir1.Width, 6000 - 375);
    EXPECT_EQ(dialog.Drive1.Width, 6000 - 375);
    EXPECT_EQ(dialog.Dir1.Height, 5000 - 1875);
    EXPECT_EQ(dialog.Dir1.Top, dialog.Drive1.Top + dialog.Drive1.Height);
    ui::User::Resize(dialog, 100, 100);
    EXPECT_EQ(dialog.Width(), 4845);
    EXPECT_EQ(dialog.Height(), 3540);
    dialog.Unload();
    EXPECT_EQ(Setting("frmEnterDirWidth"), "4845");
}

} // namespace
} // namespace common::test
