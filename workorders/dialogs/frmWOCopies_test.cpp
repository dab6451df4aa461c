// Tests of the copies dialog through the scripted operator.
#include "workorders/dialogs/frmWOCopies.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Globals.h"
#include "common/SystemRecords.h"
#include "platform/settings/Ini.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Headless.h"
#include "platform/ui/User.h"
#include "testing/TempFolder.h"
#include "workorders/printing/WoPrintFrame.h"

namespace workorders::test {
namespace {

// Each test gets its own data folder, a system default of 2 copies and a header style that shows
// the dialog. Tests queue the operator's actions first, directly or through Enter, and then call
// AskWoCopies, which opens the dialog and plays them. They check both its answer and the shared
// WoCopies. TearDown checks that nothing queued was left over and that the backend noted no
// failures.
class frmWOCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::MakeTempFolder("wocopies");
        common::DataDir = dir_ + "/";
        setenv("QUORLIX_CONFIG_HOME", dir_.c_str(), 1);
        // A fresh record keeps values set by an earlier test out of this one.
        common::SysRec = common::SysRecord{};
        common::SysRec.default_wo_copies = 2;
        // Any style but 3 makes AskWoCopies open the dialog.
        settings::WritePrivateProfileString("Printer Setup", "WOHeaderStyle", "1", common::DataDir + "Quorlix.ini");
    }
    void TearDown() override {
        EXPECT_EQ(ui_.Leftover(), "");
        EXPECT_TRUE(ui_.Failures().empty());
        unsetenv("QUORLIX_CONFIG_HOME");
        testsupport::RemoveFolder(dir_);
    }

    // The operator finds `shown` in the box, types each of `typed` and clicks OK; the
    // last text is accepted.
    void Enter(std::string shown, std::vector<std::string> typed) {
        // The script runs after Enter has returned, so it holds copies of the texts and not
        // references to them.
        ui_.ExpectModal<frmWOCopies>("frmWOCopies", [shown, typed](frmWOCopies& f) {
            EXPECT_EQ(f.txtCopies.Text(), shown);
            for (const std::string& t : typed) {
                ui::User::Retype(f.txtCopies, t);
                ui::User::Click(f.OKButton);
            }
        });
    }

    ui::HeadlessBackend ui_;
    std::string dir_;
};

TEST_F(frmWOCopiesTest, OpensWithTheDefaultAndAcceptsAWholeNumber) {
    struct Case {
        const char* typed;
        int16_t copies;
    } cases[] = {{"3", 3}, {" 1.5 ", 2}, {"2.5", 2}, {"32767", 32767}};
    // The box shows 2 in each round although the round before left another count in WoCopies,
    // since AskWoCopies starts from the default again. Halves go to the even neighbour: 1.5 and
    // 2.5 both give 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Enter("2", {c.typed});
        EXPECT_TRUE(AskWoCopies());
        EXPECT_EQ(WoCopies, c.copies);
    }
}

TEST_F(frmWOCopiesTest, ACountBelowOneOrNoNumberIsRefusedAndTheDialogStays) {
    // A stored 0 counts as a setting, so the box opens with 0 and not with the system default of
    // 2.
    settings::SaveSetting("Quorlix", "Settings", "DefaultWoCopies", "0");
    // The messages are queued in the order of the entries: 0 and -2 are too small, "two" is no
    // number and 40000 exceeds 16 bits. The last entry, 4, is accepted.
    ui_.ExpectMsgBox("Must specify at least 1 copy.", ui::vbOK);
    ui_.ExpectMsgBox("Must specify at least 1 copy.", ui::vbOK);
    ui_.ExpectMsgBox("Enter the number of copies as a whole number from 1 to 32767.", ui::vbOK);
    ui_.ExpectMsgBox("Enter the number of copies as a whole number from 1 to 32767.", ui::vbOK);
    Enter("0", {"0", "-2", "two", "40000", "4"});
    EXPECT_TRUE(AskWoCopies());
    EXPECT_EQ(WoCopies, 4);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Workorder Print");
}

TEST_F(frmWOCopiesTest, CancelOrTheCloseBoxPrintsNothing) {
    ui_.ExpectModal<frmWOCopies>("frmWOCopies", [](frmWOCopies& f) {
        ui::User::Retype(f.txtCopies, "5");
        ui::User::Click(f.CancelButton);
    });
    EXPECT_FALSE(AskWoCopies());
    // The typed 5 is dropped and the default stays.
    EXPECT_EQ(WoCopies, 2);
    ui_.ExpectModal<frmWOCopies>("frmWOCopies", [](frmWOCopies& f) { ui::User::CloseBox(f); });
    EXPECT_FALSE(AskWoCopies());
}

TEST_F(frmWOCopiesTest, TheReportLayoutAsksNothingAndTheSettingWins) {
    settings::SaveSetting("Quorlix", "Settings", "DefaultWoCopies", "4");
    // No dialog is queued here, as style 3 goes on with the default count, now 4 from the setting.
    settings::WritePrivateProfileString("Printer Setup", "WOHeaderStyle", "3", common::DataDir + "Quorlix.ini");
    EXPECT_TRUE(AskWoCopies());
    EXPECT_EQ(WoCopies, 4);
    // Both values fall back to the system record: -1 stands for no setting, and "lots" cannot be
    // read.
    for (const char* value : {"-1", "lots"}) {
        settings::SaveSetting("Quorlix", "Settings", "DefaultWoCopies", value);
        EXPECT_EQ(DefaultWoCopies(), 2) << value;
    }
}

TEST_F(frmWOCopiesTest, F10AcceptsAndEscCancels) {
    ui_.ExpectModal<frmWOCopies>("frmWOCopies", [](frmWOCopies& f) {
        ui::User::Retype(f.txtCopies, "3");
        ui::User::Key(f, ui::vbKeyF10);
    });
    EXPECT_TRUE(AskWoCopies());
    EXPECT_EQ(WoCopies, 3);
    ui_.ExpectModal<frmWOCopies>("frmWOCopies", [](frmWOCopies& f) { ui::User::Key(f, ui::vbKeyEscape); });
    EXPECT_FALSE(AskWoCopies());
}

} // namespace
} // namespace workorders::test
