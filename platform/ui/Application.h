// platform/ui/Application.h -- MsgBox, InputBox, Screen, Clipboard, Beep, DoEvents, Forms, App.
#pragma once

#include "platform/ui/Constants.h"

#include <string>
#include <vector>

namespace ui {

class Form;
class Control;

// The buttons, icon and default button are added together in `buttons`; an empty title is
// the application's title (App.Title). Returns vbOK .. vbNo.
int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = "");
// Returns the typed text, or "" when the operator cancels.
std::string InputBox(const std::string& prompt, const std::string& title = "",
                     const std::string& defaultText = "");
void Beep();
// Lets pending events and due timers run; returns the number of loaded forms.
int DoEvents();

// The loaded forms in load order.
const std::vector<Form*>& Forms();

struct ScreenObject {
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int v); // vbDefault, vbHourglass, vbArrowHourglass, ...
    int Width() const;           // twips
    int Height() const;
    // The room windows have, frame included: the screen without the desktop's panels. A
    // window in normal state never grows past it.
    int AvailableWidth() const;
    int AvailableHeight() const;
    int TwipsPerPixelX() const;
    int TwipsPerPixelY() const;
    Form* ActiveForm() const;
    Control* ActiveControl() const;

private:
    int mousePointer_ = vbDefault;
};
extern ScreenObject Screen;

struct ClipboardObject {
    std::string GetText() const;
    void SetText(const std::string& text);
    void Clear();
};
extern ClipboardObject Clipboard;

struct AppObject {
    std::string Path;   // the program's folder
    std::string Title = "Quorlix";
    std::string EXEName;
    int Major = 0, Minor = 0, Revision = 0;
};
extern AppObject App;

// Clears the Forms collection, the active form and the mouse pointer (for tests).
void ResetApplication();

} // namespace ui
