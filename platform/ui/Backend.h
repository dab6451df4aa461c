// platform/ui/Backend.h -- what shows the forms: the headless backend of the tests or Qt.
//
// The model holds all state and raises all events; a backend shows it. It is told when a
// form is loaded, shown, hidden, unloaded or changed by code, and it is asked to run the
// modal loops and the message boxes, input boxes, dialogs and pop-up menus. Plain control
// fields change without notice: a backend reads them back after every call into the model.
// Operator input reaches the model through ui::User (User.h), never by raising events
// directly, so that focus, validation and VB's event order hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ui {

class Form;
class Control;
class Timer;
class Menu;
class CommonDialog;

enum class DialogKind { Open, Save, Printer };

struct ScreenInfo {
    // A counter's screen of 1280 by 1024 at 96 dpi, the least a shop runs these programs on.
    int Width = 1280 * 15;   // twips
    int Height = 1024 * 15;
    // What windows may take of it, without the desktop's panels; 0 for the whole screen.
    int AvailableWidth = 0;
    int AvailableHeight = 0;
    int TwipsPerPixelX = 15;
    int TwipsPerPixelY = 15;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual void FormLoaded(Form&) {}
    virtual void FormShown(Form&) {}
    // Show has laid the form out (its first Resize ran) and activated it; a modal form's
    // loop has not started yet.
    virtual void FormReady(Form&) {}
    virtual void FormHidden(Form&) {}
    virtual void FormUnloaded(Form&) {}
    // Geometry, window state, activation or the set of controls changed by code.
    virtual void FormChanged(Form&) {}
    virtual void FocusChanged(Form&, Control*) {}
    virtual void Repaint(Form&) {}
    // A loaded, hidden form's window made ready to be shown, all but its mapping.
    virtual void Prepare(Form&) {}
    // Runs until the form is hidden or unloaded.
    virtual void RunModal(Form& form) = 0;
    // Returns one of vbOK .. vbNo that fits the buttons.
    virtual int MsgBox(const std::string& prompt, int buttons, const std::string& title) = 0;
    // nullopt for Cancel.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    // Fills the dialog's properties from the operator's choice; false for Cancel.
    virtual bool ShowDialog(CommonDialog& dialog, DialogKind kind) = 0;
    // Returns the item chosen (nullptr when dismissed); the model then runs its Click.
    virtual Menu* PopupMenu(Form& form, Menu& menu, float x, float y) = 0;
    // A timer's Enabled or Interval changed, or its form was loaded or unloaded.
    virtual void TimerChanged(Timer&) {}
    virtual void DoEvents() = 0;
    virtual void Beep() {}
    virtual void MousePointerChanged(int /*pointer*/) {}
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual ScreenInfo Screen() { return {}; }
    // The frame around a form's client area in twips (borders, caption bar, menu bar).
    virtual int FrameWidth(const Form&) { return 120; }
    virtual int FrameHeight(const Form& form);
};

// The backend in use. Without one installed, the headless backend of HeadlessBackend's
// defaults (no script: any modal form or message fails) is used.
Backend& CurrentBackend();
// Installs a backend and returns the one it replaces (nullptr for the default).
Backend* SetBackend(Backend* backend);

} // namespace ui
