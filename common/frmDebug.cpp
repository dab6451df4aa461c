// common/frmDebug.cpp -- the debug window.
#include "common/frmDebug.h"

#include <algorithm>

#include "common/WindowState.h"
#include "common/WindowUtilities.h"

namespace common {

namespace {
frmDebug* TheDebugWindow = nullptr;
}

frmDebug::frmDebug() : ui::Form("frmDebug") {
    Caption = "Debug Window";
    Use(ui::SavedState | ui::GlobalKeys);
    UseMinimumSize(7950, 2580);
    Command1.UseRole({.Caption = "&Clear List", .ToolTipText = "<Ctrl+Alt+C>"}, [this] { Command1_Click(); });
    Command2.UseRole({.Caption = "&Insert Blank", .ToolTipText = "<Ctrl+Alt+I>"}, [this] { Command2_Click(); });
    Command1.Move(120, 120, 1455, 375);
    Command2.Move(1695, 120, 1455, 375);
    List1.Move(120, 600, 7575, 1620);
    Move(0, 0, 7950, 2580);
}

void frmDebug::ClearList() {
    List1.SetListIndex(-1);
    List1.Clear();
}

void frmDebug::Log(const std::string& text) {
    List1.AddItem(text);
    List1.SetListIndex(List1.NewIndex());
}

void frmDebug::Command1_Click() { ClearList(); }

void frmDebug::Command2_Click() { Log(""); }

void frmDebug::Form_Load() { ClearList(); }

void frmDebug::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    List1.Width = std::max(0, Width() - 375);
    // Within the window's inner area, which the outer height less 960 would pass.
    List1.Height = std::max(0, std::min(Height() - 960, ScaleHeight() - List1.Top - 120));
}

frmDebug& DebugWindow() {
    // Never destroyed: it may be used until the very end of the program.
    if (!TheDebugWindow) TheDebugWindow = new frmDebug;
    TheDebugWindow->Load();
    return *TheDebugWindow;
}

void ResetDebugWindow() {
    if (!TheDebugWindow) return;
    TheDebugWindow->Unload();
    delete TheDebugWindow;
    TheDebugWindow = nullptr;
}

} // namespace common
