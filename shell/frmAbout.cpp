// shell/frmAbout.cpp -- the about box.
#include "shell/frmAbout.h"

#include <cstdlib>
#include <filesystem>

#include "platform/basic/Errors.h"
#include "platform/os/Process.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/WindowState.h"
#include "common/Globals.h"
#include "common/WindowUtilities.h"
#include "common/ProgramSettings.h"
#include "stores/InvUpdates.h"

namespace shell {

using namespace common;

namespace {

// The system-information tools of the common desktops, in the order they are tried.
constexpr const char* SysInfoTools[] = {"hardinfo2", "hardinfo", "gnome-system-monitor",
                                        "plasma-systemmonitor", "ksysguard"};

// Takes PATH apart at its colons and returns the first directory entry that holds a regular file
// of this name, as a full path, or an empty string when PATH is unset or holds none. With
// "/usr/bin:/bin" the loop looks at positions 0 to 8, then 9 to 13, and stops at 14.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return "";
    std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        std::error_code ec;
        // An empty PATH entry has end equal to start and is passed over, so "/" plus the name is
        // not taken for a hit. The error_code form keeps an unreadable directory from throwing; it
        // counts as no match.
        if (end > start && std::filesystem::is_regular_file(candidate, ec)) return candidate;
        start = end + 1;
    }
    return "";
}

} // namespace

// Version 24, 3, 7 gives "Version 2024.3.7 for Windows": 2000 is added to the major number alone.
std::string AboutVersionText(int major, int minor, int revision) {
    return "Version " + std::to_string(major + 2000) + "." + std::to_string(minor) + "." +
           std::to_string(revision) + " for Windows";
}

// The captions set here stand until Form_Load puts the application's own title in their place.
frmAbout::frmAbout() : ui::Form("frmAbout") {
    Caption = "About Quorlix";
    BorderStyle = 3;
    Use(ui::SavedState | ui::GlobalKeys);
    UseMinimumSize(7305, 4020);
    MinButton = MaxButton = false;
    Label1.Caption = "Quorlix";
    Label1.Font.Size = 12;
    Label1.Font.Bold = true;
    lblTitle.Caption = "Quorlix Shop Systems\r\n100 Example Road, Springfield";
    lblPhone.Caption = "Telephone: 555-0100";
    // Enter and Esc both close the box.
    cmdOK.UseRole(OkRole.WithTip("").WithCancel(true), [this] { cmdOK_Click(); });
    cmdSysInfo.Caption = "&System Info...";
    cmdSysInfo.Click = [this] { cmdSysInfo_Click(); };

    // The icon at the left, the texts beside it, the buttons at the foot.
    ui::Layout lay(*this);
    lay.RowGap = 120;
    lay.Wide(picIcon, 540, 540).NextColumn();
    lay.Wide(Label1, 5900, 360).Wide(lblVersion, 5900).Wide(lblTitle, 5900, 480).Wide(lblPhone, 5900);
    lay.Wide(lblDataDir, 5900).Wide(lblInvUpdFileName, 5900);
    lay.Buttons({&cmdOK, &cmdSysInfo});
    lay.Fit();
}

// The version, data directory and update file are read at load time, since they may not be known
// when the form object is made.
void frmAbout::Form_Load() {
    Caption = "About " + ui::App.Title;
    Label1.Caption = ui::App.Title;
    lblVersion.Caption = AboutVersionText(ui::App.Major, ui::App.Minor, ui::App.Revision);
    lblDataDir.Caption = DataDir;
    lblInvUpdFileName.Caption = Inventory::InvUpdFileName;
}

void frmAbout::cmdOK_Click() { Unload(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void StartSysInfo() {
    try {
        std::string tool = common::GetProgramSetting("SysInfoPath", "");
        std::error_code ec;
        // A configured path that is not a regular file is dropped, so the search below runs as if
        // nothing had been set.
        if (!tool.empty() && !std::filesystem::is_regular_file(tool, ec)) tool.clear();
        for (const char* name : SysInfoTools) {
            // Ends the search at once when the setting already gave a tool or the previous name
            // was found.
            if (!tool.empty()) break;
            tool = FindOnPath(name);
        }
        if (!tool.empty()) {
            os::StartProgram({tool});
            return;
        }
    } catch (const basic::RuntimeError&) {
        // The tool could not be started: the message below says so.
    }
    ui::MsgBox("System Information Is Unavailable At This Time", ui::vbOKOnly, "frmAbout");
}

} // namespace shell
