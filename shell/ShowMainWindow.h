// shell/ShowMainWindow.h -- how start-up hands over to the main window.
//
// Start-up creates and loads the main window first (its Form_Load runs, it stays hidden),
// loads the hidden helper windows, and only then shows it:
//
//     LoadMainWindow();   // "Loading main form."
//     ...                 // inventory tags, hidden inventory list, work-order counts
//     ShowMainWindow();   // "Showing main form."
//
// The main window's module (frmMain.cpp) defines these.
#pragma once

namespace ui {
class Form;
} // namespace ui

namespace shell {

// Creates the program's one main window and loads it without showing it.
void LoadMainWindow();

// Shows the loaded main window modeless and returns; the program then runs on window
// events until the main window unloads.
void ShowMainWindow();

// The main window while it exists (nullptr before LoadMainWindow); start-up and the
// hot keys use it as the owner of what they show.
ui::Form* MainWindow();

} // namespace shell
