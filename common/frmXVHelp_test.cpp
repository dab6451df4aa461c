// common/frmXVHelp_test.cpp -- the help window: its file from the program's folder on every
// activation, a line in place of a missing file, its least size and its saved size and state.
#include <gtest/gtest.h>

#include "common/EnvTestSupport.h"
#include "common/frmXVHelp.h"
#include "platform/ui/User.h"

namespace common::test {
namespace {

class HelpWindowTest : public EnvTest {
protected:
    void SetUp() override {
        EnvTest::SetUp();
        oldPath_ = ui::App.Path;
        ui::App.Path = dir_;
    }
    void TearDown() override {
        ui::App.Path = oldPath_;
        EnvTest::TearDown();
    }
    std::string Stored(const std::string& key) const { return settings::GetSetting("Quorlix", "Settings", key, "<missing>"); }
    std::string oldPath_;
};

class frmCaller : public ui::Form {
public:
    frmCaller() : ui::Form("frmImport1") { Caption = "Import Inventory 1"; }
};

TEST_F(HelpWindowTest, ShowsTheCallersTextModallyAndReloadsIt) {
    WriteBytes("frmImport1.xvh", "{\\rtf1\\ansi \\b Import\\b0  adds parts.\\par}");
    frmCaller caller;
    ui_.ExpectModal<frmXVHelp>("frmHelp", [](frmXVHelp& help) {
        EXPECT_EQ(help.Caption, "About: Import Inventory 1");
        EXPECT_EQ(help.HelpFile, "frmImport1.xvh");
        EXPECT_EQ(help.RichTextBox1.Text().substr(0, 17), "Import adds parts");
        EXPECT_TRUE(help.RichTextBox1.Locked);
        EXPECT_EQ(help.Width(), 4815);
        EXPECT_EQ(help.Height(), 4035);
        EXPECT_EQ(help.RichTextBox1.Left, 120);
        EXPECT_EQ(help.RichTextBox1.Top, 600);
        ui::User::Click(help.cmdClose);
    });
    ShowHelpText(caller, "frmHelp");
    EXPECT_EQ(ui_.ModalForms(), (std::vector<std::string>{"frmHelp"}));
    EXPECT_EQ(Stored("frmHelpWidth"), "4815");
    EXPECT_EQ(Stored("frmHelpState"), "0");
}

TEST_F(HelpWindowTest, AMissingFileIsSaidInTheWindow) {
    frmCaller caller;
    ui_.ExpectModal<frmXVHelp>("frmXVHelp", [](frmXVHelp& help) {
        EXPECT_EQ(help.RichTextBox1.Text(), MissingHelpText("frmImport1.xvh"));
        help.Hide();
    });
    ShowHelpText(caller);
}

TEST_F(HelpWindowTest, KeepsItsLeastSizeAndItsMargins) {
    frmXVHelp help;
    help.Load();
    help.HelpFile = "none.xvh";
    help.Show();
    ui::User::Resize(help, 3000, 2000);
    EXPECT_EQ(help.Width(), 4815);
    EXPECT_EQ(help.Height(), 4035);
    ui::User::Resize(help, 8000, 6000);
    EXPECT_EQ(help.RichTextBox1.Width, 8000 - 360);
    EXPECT_EQ(help.RichTextBox1.Height, 6000 - 1140);
    help.Unload();
    EXPECT_EQ(Stored("frmXVHelpWidth"), "8000");
    EXPECT_EQ(Stored("frmXVHelpHeight"), "6000");
}

TEST_F(HelpWindowTest, ClosedMinimizedItKeepsTheSizeAndOpensMinimized) {
    settings::SaveSetting("Quorlix", "Settings", "frmXVHelpWidth", "6000");
    {
        frmXVHelp help;
        help.Load();
        EXPECT_EQ(help.Width(), 6000);
        help.Show();
        help.SetWindowState(ui::vbMinimized);
        help.Unload();
    }
    EXPECT_EQ(Stored("frmXVHelpState"), "1");
    EXPECT_EQ(Stored("frmXVHelpWidth"), "6000");
    frmXVHelp help;
    help.Load();
    EXPECT_EQ(help.WindowState(), ui::vbMinimized);
    help.Unload();
}

} // namespace
} // namespace common::test
