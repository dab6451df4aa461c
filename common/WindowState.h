// common/WindowState.h -- the size and state every window keeps per user.
//
// The usual wiring: Form_Load calls RestoreFormState, Form_Resize calls ResizeForm with
// the window's own minimum, Form_Unload calls SaveFormState. The values live in the
// per-user settings store, application WindowSettingsApp, section "Settings", under the window
// class's name + "Width", "Height" and "State".
#pragma once

#include <string>

namespace ui {
class Form;
}

namespace common {

// The application name the window settings live under: "Quorlix" unless a program that
// keeps its own (XVTools) sets it at start.
extern std::string WindowSettingsApp;

// A whole number kept under WindowSettingsApp, section "Settings", for the windows that keep
// their geometry under keys of their own; `fallback` when it is missing or no number.
int StoredWindowNumber(const std::string& key, int fallback);
// Stores it; a settings file that cannot be written costs only the remembered value.
void StoreWindowNumber(const std::string& key, int value);

// Keeps a window in normal state at least minWidth by minHeight twips. A minimum below 1
// becomes 640 (or 480) pixels in twips, which the caller's variable receives. Minimized
// and maximized windows are left alone.
void ResizeForm(ui::Form& form, int& minWidth, int& minHeight);

// Applies the stored width, height and state; a value missing or not a number keeps what
// the window has. The windows whose fonts follow FontFactor keep the factor beside their
// size ("<FormName>FontFactor"): a size saved at another factor is not restored, so that
// the window's layout sizes it for the font it has now.
void RestoreFormState(ui::Form& form);

// Stores the state (0 or 2) and, in normal state, the size. A minimized window stores
// nothing, so the last normal size survives.
void SaveFormState(ui::Form& form);

// Gives the window model this program's saved window state, font size and hot keys, so
// that a window switches them on with ui::Form's UseSavedState, UseFontFactor and
// UseGlobalKeys. Programs call it at start; so do the tests' fixtures.
void InstallWindowBehaviour();

// The same rule for a report window, keyed by its caption + " State", " Top", " Left",
// " Width" and " Height".
void SaveReportWindow(ui::Form& form);

} // namespace common
