// tools/frmModSettings_test.cpp -- the data-directory setting: shown as stored, saved only
// when the directory holds ZRSYSTEM.DAT, refused otherwise, edits discarded only when the
// operator says so.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/User.h"
#include "tools/ToolsTestFixture.h"
#include "tools/frmModSettings.h"

namespace tools::test {
namespace {

// Opens the settings window on a small directory tree and checks what it shows, saves and refuses.
// In that tree shop/data holds the system file, while shop itself and empty do not. The caption of
// cmdCancel tells whether an edit is pending: "Cancel" means that closing will ask, "Close" that
// it will not. Tests that end with a pending edit therefore register an answer before they close
// the window.
class ModSettingsTest : public ToolsTest {
protected:
    // The base goes first because it provides dir_. The system file is written in lower case, so
    // each accepted save also shows that letter case does not matter.
    void SetUp() override {
        ToolsTest::SetUp();
        shop_ = dir_ + "/shop";
        std::filesystem::create_directories(shop_ + "/data");
        testsupport::WriteFileBytes(shop_ + "/data/zrsystem.dat", "x");   // any letter case
        std::filesystem::create_directories(dir_ + "/empty");
        Store(shop_ + "/data/");
    }
    static void Store(const std::string& dir) { settings::SaveSetting("Quorlix", "Settings", "DataDir", dir); }
    std::string Stored() const { return Setting("DataDir"); }
    std::string shop_;
};

TEST_F(ModSettingsTest, OpensOnTheStoredDirectory) {
    frmModSettings f;
    f.Show();
    // The stored value ends in a separator, but the text comes from the directory list, whose path
    // has none.
    EXPECT_EQ(f.txtDataDir.Text(), shop_ + "/data");
    EXPECT_EQ(f.Dir1.Path(), shop_ + "/data");
    EXPECT_EQ(f.cmdCancel.Caption, "Close");
    EXPECT_EQ(f.lblNotice.Caption, "");
    // The root that holds it is chosen, and choosing it did not move the list.
    ASSERT_GE(f.Drive1.ListIndex(), 0);
    EXPECT_EQ((shop_ + "/data").rfind(f.Drive1.Drive(), 0), 0u);
    f.Unload();
}

// The text shown lacks the final separator and so differs from the stored value; the first click
// therefore saves. It also writes the separator into the box, so the second click finds both
// equal.
TEST_F(ModSettingsTest, SaveAtOnceStoresItAgainWithItsSeparator) {
    frmModSettings f;
    f.Show();
    ui::User::Click(f.cmdSave);
    EXPECT_EQ(f.txtDataDir.Text(), shop_ + "/data/");
    EXPECT_EQ(Stored(), shop_ + "/data/");
    EXPECT_EQ(f.lblNotice.Caption, "Data directory specification saved.");
    EXPECT_EQ(f.cmdCancel.Caption, "Close");
    // The stored value typed exactly: nothing to save.
    ui::User::Click(f.cmdSave);
    EXPECT_EQ(f.lblNotice.Caption, "No changes made; Save not needed.");
    f.Unload();
}

TEST_F(ModSettingsTest, ADirectoryWithoutTheSystemFileIsRefused) {
    frmModSettings f;
    f.Show();
    ui::User::Retype(f.txtDataDir, dir_ + "/empty");
    EXPECT_EQ(f.cmdCancel.Caption, "Cancel");
    ui_.ExpectMsgBox("Specified Data Directory does not contain Zelm system file.", ui::vbOK);
    ui::User::Click(f.cmdSave);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Zelm Tools - Modify Settings");
    EXPECT_EQ(ui_.Messages().at(0).Buttons, ui::vbCritical + ui::vbOKOnly);
    EXPECT_EQ(f.lblNotice.Caption, "Invalid directory specified.");
    EXPECT_EQ(Stored(), shop_ + "/data/");
    // A refused save leaves the edit pending, so closing still has to ask.
    EXPECT_EQ(f.cmdCancel.Caption, "Cancel");
    ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
    ui::User::Click(f.cmdCancel);
}

// Moving the list writes its path into the text box, which marks an edit. The save asks for
// nothing, and neither does the unload after it.
TEST_F(ModSettingsTest, ADirectoryChosenInTheListIsSaved) {
    frmModSettings f;
    f.Show();
    f.Dir1.SetPath(shop_);
    EXPECT_EQ(f.txtDataDir.Text(), shop_);
    EXPECT_EQ(f.cmdCancel.Caption, "Cancel");
    f.Dir1.SetPath(shop_ + "/data");
    ui::User::Click(f.cmdSave);
    EXPECT_EQ(Stored(), shop_ + "/data/");
    f.Unload();
}

TEST_F(ModSettingsTest, EditsAreDiscardedOnlyOnYes) {
    frmModSettings f;
    f.Show();
    ui::User::Retype(f.txtDataDir, dir_ + "/empty");
    ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
    ui::User::Click(f.cmdCancel);
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.txtDataDir.Text(), dir_ + "/empty");
    EXPECT_EQ(ui_.Messages().at(0).Buttons, ui::vbYesNo + ui::vbQuestion);
    // The close box asks the same way.
    ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
    EXPECT_FALSE(ui::User::CloseBox(f));
    EXPECT_TRUE(f.Loaded());
    ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
    EXPECT_TRUE(ui::User::CloseBox(f));
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(Stored(), shop_ + "/data/");
}

// A missing directory and an empty setting both show the home folder. That replacement does not
// count as an edit: the button reads "Close", the unload asks nothing and the stored value
// remains.
TEST_F(ModSettingsTest, AGoneDirectoryStartsAtHomeInTheWindowOnly) {
    for (const std::string& stored : {dir_ + "/gone/", std::string()}) {
        SCOPED_TRACE(stored);
        Store(stored);
        frmModSettings f;
        f.Show();
        EXPECT_EQ(f.Dir1.Path(), std::filesystem::path(getenv("HOME")).lexically_normal().string());
        EXPECT_EQ(f.txtDataDir.Text(), f.Dir1.Path());
        EXPECT_EQ(f.cmdCancel.Caption, "Close");
        f.Unload();
        EXPECT_EQ(Stored(), stored);
    }
}

// The window never gets smaller than 7230 by 3525. The second window is a new object, so its width
// of 9000 can come only from the stored setting.
TEST_F(ModSettingsTest, KeepsItsSizeUnderTheToolsName) {
    {
        frmModSettings f;
        f.Show();
        EXPECT_GE(f.Width(), 7230);
        ui::User::Resize(f, 5000, 2000);
        EXPECT_EQ(f.Width(), 7230);
        EXPECT_EQ(f.Height(), 3525);
        f.Move(0, 0, 9000, 5000);
        f.Unload();
    }
    EXPECT_EQ(ToolsSetting("frmModSettingsWidth"), "9000");
    frmModSettings f;
    f.Show();
    EXPECT_EQ(f.Width(), 9000);
    f.Unload();
}

} // namespace
} // namespace tools::test
