// Tests of the printer setup dialog: ZRWINPRT.DAT before and after, the record, INI and
// per-user settings it writes, and ShopPrinters updated at once.
#include "settings/frmPrinterSetup.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/files/Files.h"
#include "platform/settings/Ini.h"
#include "platform/settings/Settings.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "common/QuorlixIni.h"
#include "settings/SettingsTestFixture.h"

namespace settings::test {
namespace {

using ui::User;

// Checks the printer file rewrite first as a plain string function, then through the dialog, and
// last between two competing processes. The fixture stores a known system record and loads it with
// the printers before each of its tests. The dialog tests pass Run a lambda that plays the user,
// and the results are afterwards read back from the data files, the settings and the globals.
// Workstation names are padded with blanks to one width, because they stand directly before the
// printer name in the file's lines.
const std::string Me = "SHOP1               ";
const std::string Other = "BAY2                ";

// Calls the rewrite without a form or a file. The same three choices go in each time, so the
// differences in the expected text come from the old content and the two flags alone.
TEST(PrinterFileTest, TheThreeCasesOfTheRewrite) {
    // Each entry is a printer name, a comma and True or False, in the order Report, Invoice,
    // Label.
    const std::array<std::string, 3> mine = {"Laser,True", "Invoice,False", "Labels,False"};
    // No file: the choices as defaults and as this workstation's block.
    EXPECT_EQ(RewritePrinterFile("", false, false, mine, Me),
              "Laser,True\r\nInvoice,False\r\nLabels,False\r\n" + Me + "Laser,True\r\n" + Me + "Invoice,False\r\n" +
                  Me + "Labels,False\r\n");
    // An existing file: defaults and other blocks stay, this block moves behind the defaults.
    const std::string old = "Old,False\r\nOld2,False\r\nOld3,True\r\n" + Me + "A,False\r\n" + Me + "B,False\r\n" + Me +
                            "C,False\r\n" + Other + "X,True\r\n" + Other + "Y,False\r\n" + Other + "Z,False";
    // The same as the end of `old` but for the last line break: `old` stops after "Z,False"
    // without one, and the rewrite must add it so that every line in the result is complete.
    const std::string others = Other + "X,True\r\n" + Other + "Y,False\r\n" + Other + "Z,False\r\n";
    const std::string block = Me + "Laser,True\r\n" + Me + "Invoice,False\r\n" + Me + "Labels,False\r\n";
    EXPECT_EQ(RewritePrinterFile(old, true, false, mine, Me), "Old,False\r\nOld2,False\r\nOld3,True\r\n" + block + others);
    // The box ticked: the defaults are replaced, the other workstations' blocks kept.
    EXPECT_EQ(RewritePrinterFile(old, true, true, mine, Me),
              "Laser,True\r\nInvoice,False\r\nLabels,False\r\n" + block + others);
    // A file of one line: the missing default lines stay empty.
    EXPECT_EQ(RewritePrinterFile("Only,False\r\n", true, false, mine, Me), "Only,False\r\n\r\n\r\n" + block);
}

class PrinterSetupTest : public SettingsTest {
protected:
    // The record must be on file before GetSysRec reads it into the shared SysRec, from which the
    // dialog's fields are checked. The workstation name is set again at the end, since the
    // expected blocks start with `Me`.
    void SetUp() override {
        SettingsTest::SetUp();
        common::ComputerName = Me;
        common::SysRecord r;
        r.use_pre_printed_forms = 'N';
        r.show_hours = 'Y';
        r.form_length = 66;
        r.printer_device = "LPT1";
        r.default_wo_copies = 2;
        // Five recognisable bytes in a field the dialog does not show. The first dialog test
        // compares them after saving, so a save that cleared or shifted the field would be
        // noticed.
        r.reserved2 = std::string("\x01\x02\x03\x04\x05", 5);
        PutRecord(r);
        common::GetSysRec(false);
        common::LoadPrinters();
        common::ComputerName = Me; // LoadPrinters takes the machine's own name
    }
    std::string PrinterFile() { return ReadBytes("ZRWINPRT.DAT"); }
};

// Goes once through the whole save starting without a printer file: defaults shown, controls
// changed, OK by key, then each store read back.
TEST_F(PrinterSetupTest, FirstOkWritesTheFileTheRecordTheIniAndTheUserSettings) {
    Run<frmPrinterSetup>("frmPrinterSetup", [](frmPrinterSetup& f) {
        EXPECT_EQ(f.show_hours.Text(), "Yes");
        EXPECT_EQ(f.form_length.Text(), "66");
        EXPECT_EQ(f.printer_device.Text(), "LPT1");
        EXPECT_EQ(f.default_wo_copies.Text(), "2"); // no user setting yet: the record's
        EXPECT_EQ(f.Combo1.Text(), "Laser");       // no file: the default printer
        EXPECT_TRUE(f.optAvery5389.Value());
        EXPECT_TRUE(f.comboWOStyle.Visible);
        EXPECT_FALSE(f.txtTop.Visible);            // margins only for the graphical style
        // Combo2 is the invoice printer and takes the last list entry; Combo3 is the label printer
        // and takes the entry at index 1. Different picks would reveal swapped slots.
        User::Pick(f.Combo2, f.Combo2.ListCount() - 1);
        User::Pick(f.Combo3, 1);
        User::Click(f.Check1);
        User::Pick(f.use_pre_printed_forms, 0);
        EXPECT_FALSE(f.comboWOStyle.Visible);      // hidden, still stored
        // An emptied number box is accepted and stored as 0, not refused.
        User::Retype(f.form_length, "");
        // 2.5 is accepted here and stored as 2, a result that both cutting off and rounding half
        // to even would give.
        User::Retype(f.tof_offset, "2.5");
        // Ten characters for a field that holds five: the file must end up with "LPT2:".
        User::Retype(f.invoice_printer_device, "LPT2:EXTRA");
        User::Retype(f.default_wo_copies, "3");
        User::Click(f.optAvery8387);
        User::Key(f, ui::vbKeyF10);
    });
    const std::string last = print::Printers().back().DeviceName;
    const std::string entries = "Laser,True\r\n" + last + ",False\r\n" + print::Printers()[1].DeviceName + ",False\r\n";
    // With no earlier file the three choices appear twice, first as the shared default lines and
    // then, each with the workstation name in front, as this workstation's block.
    const std::vector<std::string> lines = {"Laser,True", last + ",False", print::Printers()[1].DeviceName + ",False"};
    std::string block;
    for (const std::string& line : lines) block += Me + line + "\r\n";
    EXPECT_EQ(PrinterFile(), entries + block);
    const common::SysRecord r = OnFile();
    EXPECT_EQ(r.use_pre_printed_forms, 'Y');
    EXPECT_EQ(r.form_length, 0);
    EXPECT_EQ(r.tof_offset, 2);
    // Read as raw bytes at the field's position in the record, which proves both the place and the
    // cut to five characters.
    EXPECT_EQ(ReadBytes("ZRSYSTEM.DAT").substr(893, 5), "LPT2:");
    EXPECT_EQ(r.reserved2, std::string("\x01\x02\x03\x04\x05", 5));
    EXPECT_EQ(GetSetting("Quorlix", "Settings", "DefaultWoCopies", ""), "3");
    EXPECT_EQ(common::GetPostcardsType(), 2);
    // The style combo was hidden when OK was pressed, yet its value 1 is still saved.
    EXPECT_EQ(common::GetWOHeaderStyle(), 1);
    // In effect at once in this program.
    EXPECT_EQ(common::ShopPrinters[common::InvoiceSlot].DeviceName, last);
    // PrinterIndex counts from 0 in the printer list, so the last of n printers has index n - 1.
    EXPECT_EQ(common::ShopPrinters[common::InvoiceSlot].PrinterIndex, static_cast<int>(print::Printers().size()) - 1);
    EXPECT_TRUE(common::ShopPrinters[common::ReportSlot].Duplex);
}

TEST_F(PrinterSetupTest, MarginsAreWrittenOnlyWhenChangedAndMustBeWholeNumbers) {
    // Top 100 and left 200, the starting point for both runs of the dialog below.
    common::SaveWOMargins(100, 200);
    int style = 3;
    common::SaveWOHeaderStyle(style);
    const std::string path = common::DataDir + "Quorlix.ini";
    // Typed again the same: the margins are not written (the INI keeps its own spelling).
    settings::WritePrivateProfileString("Printer Setup", "WOTopMargin", "0100", path);
    // The INI holds "0100" but the box shows 100, so margins are compared as numbers and not as
    // text.
    Run<frmPrinterSetup>("frmPrinterSetup", [](frmPrinterSetup& f) {
        EXPECT_TRUE(f.txtTop.Visible);
        EXPECT_EQ(f.txtTop.Text(), "100");
        User::Retype(f.txtTop, "100");
        // List index 1 is style 2 and index 2 is style 3. Style 3 is the one that shows the margin
        // boxes.
        User::Pick(f.comboWOStyle, 1);
        EXPECT_FALSE(f.txtTop.Visible);
        User::Click(f.OKButton);
    });
    EXPECT_EQ(settings::GetPrivateProfileString("Printer Setup", "WOTopMargin", "", 10, path), "0100");
    EXPECT_EQ(common::GetWOHeaderStyle(), 2);

    // Both answers are queued before the dialog runs, because each refused OK opens a message box
    // in the middle of the lambda.
    ui_.ExpectMsgBox(ui::vbOK);
    ui_.ExpectMsgBox(ui::vbOK);
    Run<frmPrinterSetup>("frmPrinterSetup", [](frmPrinterSetup& f) {
        User::Pick(f.comboWOStyle, 2);
        // A fraction is refused for a margin, and the form stays open so that the entry can be
        // corrected.
        User::Retype(f.txtLeft, "12.5");
        User::Click(f.OKButton);
        EXPECT_TRUE(f.Visible());
        User::Retype(f.txtLeft, "250");
        // The margin is valid now, so the second refusal comes from the form length alone: 40000
        // lies above 32767, the largest signed 16-bit number.
        User::Retype(f.form_length, "40000");
        User::Click(f.OKButton);
        EXPECT_TRUE(f.Visible());
        User::Retype(f.form_length, "66");
        User::Click(f.OKButton);
    });
    EXPECT_NE(ui_.Messages().at(0).Prompt.find("whole numbers"), std::string::npos);
    EXPECT_NE(ui_.Messages().at(1).Prompt.find("W.O. Form Length"), std::string::npos);
    int top = 0, left = 0;
    common::GetWOMargins(top, left);
    EXPECT_EQ(top, 100);
    EXPECT_EQ(left, 250);
}

TEST_F(PrinterSetupTest, AHeldPrinterFileIsReportedAndNothingIsStored) {
    WriteBytes("ZRWINPRT.DAT", "Laser,False\r\nLaser,False\r\nLaser,False\r\n");
    // Taken before the dialog opens, so the comparison at the end covers the whole record file
    // byte for byte.
    const std::string record = ReadBytes("ZRSYSTEM.DAT");
    int other = -1;
    // Holds the file with a read and write lock through another handle until after the dialog has
    // closed, which makes the dialog's own open fail.
    files::Open(common::DataDir + "ZRWINPRT.DAT", files::Mode::Input, files::Access::Read, files::Lock::ReadWrite, other);
    ui_.ExpectMsgBox(ui::vbOK);
    Run<frmPrinterSetup>("frmPrinterSetup", [&](frmPrinterSetup& f) {
        // A changed option gives the save something to store; without it an unchanged record would
        // prove nothing.
        User::Pick(f.show_list, 0);
        User::Click(f.OKButton);
        EXPECT_TRUE(f.Visible());
        User::Click(f.CancelButton);
    });
    files::Close(other);
    EXPECT_EQ(ReadBytes("ZRSYSTEM.DAT"), record);
    EXPECT_EQ(PrinterFile(), "Laser,False\r\nLaser,False\r\nLaser,False\r\n");
    EXPECT_EQ(ui_.Messages().at(0).Title, "Printer Setup");
}

// Two workstations save at the same moment: each rewrite happens under the file's hold,
// so both blocks are in the file afterwards.
TEST_F(PrinterSetupTest, TwoProcessesSavingAtOnceKeepBothBlocks) {
    WriteBytes("ZRWINPRT.DAT", "Laser,False\r\nLaser,False\r\nLaser,False\r\n");
    const std::string path = common::DataDir + "ZRWINPRT.DAT";
    const auto save = [&](const std::string& name, const std::string& printer) {
        // A process that finds the file held tries again, up to 500 times with 2 ms between, so
        // about one second of waiting before it gives up.
        for (int attempt = 0; attempt < 500; ++attempt) {
            try {
                // The callback works on the text UpdateWhole hands it under the hold. A copy read
                // earlier could lack the other process's block and would erase it.
                files::UpdateWhole(path, [&](std::string& text) {
                    text = RewritePrinterFile(text, true, false, {printer + ",False", printer + ",False", printer + ",False"},
                                              name);
                });
                return true;
            } catch (const basic::RuntimeError&) {
                usleep(2000);
            }
        }
        return false;
    };
    const pid_t child = fork();
    // The child leaves through _exit, so it runs neither the rest of the tests nor the parent's
    // exit handlers. Its exit status carries the result.
    if (child == 0) _exit(save(Other, "Labels") ? 0 : 1);
    EXPECT_TRUE(save(Me, "Invoice"));
    int status = 0;
    // The file is read only after the child has ended; before that its block might still be
    // absent.
    waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string text = PrinterFile();
    EXPECT_NE(text.find(Me + "Invoice,False"), std::string::npos);
    EXPECT_NE(text.find(Other + "Labels,False"), std::string::npos);
    // Three default lines of 13 characters each, line break included, make 39. Neither save may
    // touch them, as both pass false for `systemDefaults`.
    EXPECT_EQ(text.substr(0, 39), "Laser,False\r\nLaser,False\r\nLaser,False\r\n");
}

} // namespace
} // namespace settings::test
