// common/frmXVHelp.cpp -- the help window.
#include "common/frmXVHelp.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "common/WindowState.h"
#include "platform/basic/Errors.h"
#include "platform/ui/Application.h"

namespace common {

namespace {

constexpr int MinWidth = 4815, MinHeight = 4035;

} // namespace

frmXVHelp::frmXVHelp(std::string name) : ui::Form(std::move(name)) {
    Caption = "Help";
    cmdClose.UseRole(CloseRole.WithTip("").WithDefault(true), [this] { cmdClose_Click(); });
    cmdClose.Move(120, 120, 975, 375);
    RichTextBox1.Move(120, 600, MinWidth - 360, MinHeight - 1140);
    RichTextBox1.Font.Name = "Courier New";
    RichTextBox1.Locked = true;
    RichTextBox1.ScrollBars = 2;
    SetWidth(MinWidth);
    SetHeight(MinHeight);
}

void frmXVHelp::Form_Load() {
    SetWidth(StoredWindowNumber(Name + "Width", MinWidth));
    SetHeight(StoredWindowNumber(Name + "Height", MinHeight));
    const int state = StoredWindowNumber(Name + "State", ui::vbNormal);
    if (state >= ui::vbNormal && state <= ui::vbMaximized) SetWindowState(state);
}

// Loaded on every activation, so that a file changed meanwhile shows from its top.
void frmXVHelp::Form_Activate() {
    try {
        RichTextBox1.LoadFile(ui::App.Path + "/" + HelpFile);
    } catch (const basic::RuntimeError&) {
        RichTextBox1.SetText(MissingHelpText(HelpFile));
    }
    RichTextBox1.SetSelStart(0);
}

void frmXVHelp::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    if (WindowState() == ui::vbNormal) {
        if (Width() < MinWidth) SetWidth(MinWidth);
        if (Height() < MinHeight) SetHeight(MinHeight);
    }
    RichTextBox1.Width = std::max(0, Width() - 360);
    RichTextBox1.Height = std::max(0, Height() - 1140);
}

void frmXVHelp::Form_Unload(bool&) {
    StoreWindowNumber(Name + "State", WindowState());
    if (WindowState() == ui::vbMinimized) return;
    StoreWindowNumber(Name + "Width", Width());
    StoreWindowNumber(Name + "Height", Height());
}

void frmXVHelp::cmdClose_Click() { Hide(); }

std::string MissingHelpText(const std::string& helpFile) {
    return "The help text " + helpFile + " is not installed beside the program.";
}

void ShowHelpText(const ui::Form& caller, const std::string& windowName) {
    frmXVHelp help(windowName);
    help.Load();
    help.HelpFile = caller.Name + ".xvh";
    help.Caption = "About: " + caller.Caption;
    help.Show(ui::vbModal);
    help.Unload();
}

} // namespace common
