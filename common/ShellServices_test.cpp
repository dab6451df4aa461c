// Tests of the shell services: e-mail links, command lines, shell error texts, the manual
// pages and the computer name.
#include "common/ShellServices.h"

#include <filesystem>

#include "platform/os/Process.h"
#include "common/EnvTestSupport.h"
#include "common/FixedText.h"

namespace common::test {
namespace {

class ShellServicesTest : public EnvTest {};

TEST_F(ShellServicesTest, MailtoLinksAreEncoded) {
    struct Case {
        const char* address;
        const char* subject;
        const char* body;
        const char* link;
    } cases[] = {
        {"joe@example.com", "", "", "mailto:joe@example.com"},
        {"MailTo:joe@example.com", "", "", "MailTo:joe@example.com"},
        {"joe@example.com", "Message from Main St", "", "mailto:joe@example.com?subject=Message%20from%20Main%20St"},
        {"joe@example.com", "", "Hi", "mailto:joe@example.com?body=Hi"},
        {"joe@example.com", "A&B", "x=1?\r\n#2", "mailto:joe@example.com?subject=A%26B&body=x%3D1%3F%0D%0A%232"},
        {"joe@example.com?cc=boss@example.com", "", "", "mailto:joe@example.com%3Fcc=boss@example.com"},
        {"joe@example.com", "Caf\xe9 \x80", "", "mailto:joe@example.com?subject=Caf%C3%A9%20%E2%82%AC"},
    };
    for (const Case& c : cases) EXPECT_EQ(MailtoLink(c.address, c.subject, c.body), c.link) << c.address;
}

TEST_F(ShellServicesTest, CommandLinesSplitLikeTheShell) {
    struct Case {
        const char* line;
        const char* workDir;
        const char* file;
        const char* params;
        const char* dir;
        const char* lineAfter;
    } cases[] = {
        {"\"/opt/My Tools/backup\"  -a -b", "", "/opt/My Tools/backup", "-a -b", "/opt/My Tools",
         "/opt/My Tools/backup  -a -b"},
        {"\"/opt/x", "", "\"/opt/x", "", "\"/opt", "\"/opt/x"},
        {"/report.pdf", "", "/report.pdf", "", "/", "/report.pdf"},
        {"C:\\report.pdf", "", "C:\\report.pdf", "", "C:\\", "C:\\report.pdf"},
        {"notes.txt", "", "notes.txt", "", "", "notes.txt"},
        {"/usr/bin/tar -cf x.tar .", "/srv", "/usr/bin/tar", "-cf x.tar .", "/srv", "/usr/bin/tar -cf x.tar ."},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        const ShellCommand cmd = SplitShellCommand(line, c.workDir);
        EXPECT_EQ(cmd.File, c.file) << c.line;
        EXPECT_EQ(cmd.Parameters, c.params) << c.line;
        EXPECT_EQ(cmd.WorkingDirectory, c.dir) << c.line;
        EXPECT_EQ(line, c.lineAfter) << c.line;
    }
}

TEST_F(ShellServicesTest, ShellErrorTexts) {
    EXPECT_EQ(ShellErrorText(0), "Memory Error");
    EXPECT_EQ(ShellErrorText(2), "File not found");
    EXPECT_EQ(ShellErrorText(28), "DEE time out");
    EXPECT_EQ(ShellErrorText(31), "No association for this file");
    EXPECT_EQ(ShellErrorText(99), "Unknown Error!, Please try again...");

    ui_.ExpectMsgBox("File not found", ui::vbOK);
    ShellOpen(Path("missing.pdf"));
    EXPECT_EQ(ui_.Messages().back().Title, "Quorlix");
    EXPECT_EQ(ui_.Messages().back().Buttons, ui::vbCritical);
}

TEST_F(ShellServicesTest, MissingFilesAndFoldersAreReported) {
    std::string line = "\"" + Path("no such.pdf") + "\"";
    EXPECT_EQ(ShellExecuteCmd(line, 1), ShellFileNotFound);
    line = Path("no/such/folder/x.pdf");
    EXPECT_EQ(ShellExecuteCmd(line, 1), ShellPathNotFound);
    line = "quorlix-no-such-program --help";
    EXPECT_EQ(ShellExecuteCmd(line, 1), ShellFileNotFound);
}

TEST_F(ShellServicesTest, MissingManualPageNamesItsPath) {
    ui_.ExpectMsgBox("Could not locate " + DataDir + "Quorlix Manual PDF/Vendor Menu.pdf", ui::vbOK);
    ShowHelp("Vendor Menu.pdf", "Quorlix Manual PDF\\");
    EXPECT_EQ(ui_.Messages().back().Title, "Missing help file");
    EXPECT_EQ(ui_.Messages().back().Buttons, ui::vbExclamation);

    // The folder in another letter case is still the manuals' folder.
    std::filesystem::create_directory(Path("quorlix manual pdf"));
    ui_.ExpectMsgBox("Could not locate " + DataDir + "quorlix manual pdf/Vendor Menu.pdf", ui::vbOK);
    ShowHelp("Vendor Menu.pdf", "Quorlix Manual PDF");
}

TEST_F(ShellServicesTest, ComputerNameIsTwentyCharacters) {
    ComputerName = "x";
    GetMachineName();
    ASSERT_EQ(ComputerName.size(), 20u);
    EXPECT_EQ(TrimNull(ComputerName), TrimNull(os::ComputerName().substr(0, 20)));
}

} // namespace
} // namespace common::test
