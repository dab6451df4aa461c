// settings/frmWODisclaimer.cpp -- the disclaimer editor.
#include "settings/frmWODisclaimer.h"

#include <algorithm>

#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/ButtonRoles.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/Utilities.h"

namespace settings {

namespace {

constexpr const char* DisclaimerFile = "disclaim.txt";
constexpr const char* CrLf = "\r\n";

void Tell(const std::string& text) { ui::MsgBox(text, ui::vbExclamation + ui::vbOKOnly, "frmWODisclaimer"); }

} // namespace

frmWODisclaimer::frmWODisclaimer() : ui::Form("frmWODisclaimer") {
    Caption = "Workorder Disclaimer";
    UseOkCancelKeys(&cmdSave, nullptr);
    UseMinimumSize(9030, 4632);
    Use(ui::SavedState | ui::GlobalKeys);
    cmdSave.UseRole(common::SaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithCaption("Close"), [this] { cmdCancel_Click(); });
    cmdReset.UseRole(common::ResetRole, [this] { cmdReset_Click(); });
    Disclaimer.MultiLine = true;
    Disclaimer.ScrollBars = 3;
    Disclaimer.ToolTipText = "Will print as shown.";
    Disclaimer.Change = [this] { MarkDisclaimerChanged(); };
    Disclaimer.TabIndex = 0;
    cmdSave.TabIndex = 1;
    cmdCancel.TabIndex = 2;
    cmdReset.TabIndex = 3;
    // The buttons keep their places at the top right; the box follows the window's size.
    Move(0, 0, 9030, 4632);
    cmdSave.Move(5295, 120, 1095, 375);
    cmdCancel.Move(6510, 120, 1095, 375);
    cmdReset.Move(7725, 120, 1095, 375);
    Disclaimer.Move(120, 615, Width() - 375, Height() - 1137);
}

void frmWODisclaimer::Form_Load() {
    if (!LoadDisclaimer()) resetText_.clear();
    RestoreDisclaimer();
    Disclaimer.Locked = locked_;
}

void frmWODisclaimer::Form_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode == ui::vbKeyF2 && Shift == 0) {
        KeyCode = 0;
        if (cmdReset.Enabled) cmdReset_Click();
    }
}

void frmWODisclaimer::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    Disclaimer.Width = std::max(0, Width() - 375);
    Disclaimer.Height = std::max(0, Height() - 1137);
}

bool frmWODisclaimer::LoadDisclaimer() {
    resetText_.clear();
    locked_ = false;
    if (!common::DataFileExists(DisclaimerFile)) {
        Tell("There is no disclaimer yet (disclaim.txt was not found).\r\nType one and click Save to create it.");
        return false;
    }
    int fn = -1;
    try {
        // Locked against every other open only for the moment of reading.
        files::Open(common::DataDir + DisclaimerFile, files::Mode::Input, files::Access::Read, files::Lock::ReadWrite,
                    fn);
        common::FileCloser close(fn);
        while (!files::Eof(fn)) resetText_ += common::TrimNull(files::LineInput(fn)) + CrLf;
    } catch (const basic::RuntimeError& e) {
        resetText_.clear();
        locked_ = true;
        Tell(std::string("The disclaimer could not be read (") + e.what() +
             ").\r\nAnother workstation may be printing it. Close this window and try again in a moment.");
        return false;
    }
    if (resetText_.empty()) {
        Tell("The disclaimer file disclaim.txt is empty.");
        return false;
    }
    return true;
}

void frmWODisclaimer::RestoreDisclaimer() {
    Disclaimer.SetText(resetText_);
    cmdCancel.Caption = "Close";
    cmdSave.Enabled = false;
    cmdReset.Enabled = false;
    changed_ = false;
}

void frmWODisclaimer::MarkDisclaimerChanged() {
    changed_ = true;
    cmdCancel.Caption = "Cancel";
    cmdSave.Enabled = !locked_;
    cmdReset.Enabled = true;
}

bool frmWODisclaimer::SaveDisclaimer() {
    // Each line keeps its own line end; one is added only where the text stops without one,
    // so that saving again does not grow the file by an empty line.
    std::string text = Disclaimer.Text();
    if (text.size() < 2 || text.compare(text.size() - 2, 2, CrLf) != 0) text += CrLf;
    try {
        files::UpdateWhole(common::DataDir + DisclaimerFile, [&](std::string& file) { file = text; });
    } catch (const basic::RuntimeError& e) {
        Tell(std::string("The disclaimer could not be saved (") + e.what() +
             ").\r\nAnother workstation may be printing it; the file was not changed. Try again in a moment.");
        return false;
    }
    return true;
}

void frmWODisclaimer::cmdSave_Click() {
    if (!cmdSave.Enabled) return;
    if (SaveDisclaimer()) Hide();
}

void frmWODisclaimer::cmdReset_Click() { RestoreDisclaimer(); }

void frmWODisclaimer::cmdCancel_Click() {
    if (changed_ && ui::MsgBox("Discard changes?", ui::vbYesNo + ui::vbQuestion, "frmWODisclaimer") != ui::vbYes)
        return;
    Hide();
}

} // namespace settings
