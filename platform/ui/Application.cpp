// platform/ui/Application.cpp -- the application objects, passed through to the backend.
#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/ui/Backend.h"
#include "platform/ui/Internal.h"

namespace ui {

// Holds the global Screen, Clipboard and App objects and forwards what programs ask of them to the
// backend in use. The backend is looked up on each call, so one installed later takes effect at
// once. Questions about forms and focus are answered from the shared state in detail::State()
// instead.
ScreenObject Screen;
ClipboardObject Clipboard;
AppObject App;

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    return CurrentBackend().MsgBox(prompt, buttons, title.empty() ? App.Title : title);
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    // Cancel and an empty text that was confirmed both come back as "", so callers cannot tell
    // them apart.
    return CurrentBackend().InputBox(prompt, title.empty() ? App.Title : title, defaultText).value_or("");
}

void Beep() { CurrentBackend().Beep(); }

int DoEvents() {
    CurrentBackend().DoEvents();
    // Counted after the events have run, so forms they load or unload are reflected.
    return static_cast<int>(detail::State().forms.size());
}

const std::vector<Form*>& Forms() { return detail::State().forms; }

void ScreenObject::SetMousePointer(int v) {
    mousePointer_ = v;
    CurrentBackend().MousePointerChanged(v);
}
int ScreenObject::Width() const { return CurrentBackend().Screen().Width; }
int ScreenObject::Height() const { return CurrentBackend().Screen().Height; }
int ScreenObject::AvailableWidth() const {
    const ScreenInfo s = CurrentBackend().Screen();
    // A size of 0 means the backend reports no panels. Otherwise the result is capped at the full
    // screen: 20000 available on a width of 19200 gives 19200.
    return s.AvailableWidth > 0 ? std::min(s.AvailableWidth, s.Width) : s.Width;
}
int ScreenObject::AvailableHeight() const {
    const ScreenInfo s = CurrentBackend().Screen();
    return s.AvailableHeight > 0 ? std::min(s.AvailableHeight, s.Height) : s.Height;
}
int ScreenObject::TwipsPerPixelX() const { return CurrentBackend().Screen().TwipsPerPixelX; }
int ScreenObject::TwipsPerPixelY() const { return CurrentBackend().Screen().TwipsPerPixelY; }
Form* ScreenObject::ActiveForm() const { return detail::State().active; }
Control* ScreenObject::ActiveControl() const {
    Form* f = detail::State().active;
    return f ? f->ActiveControl() : nullptr;
}

std::string ClipboardObject::GetText() const { return CurrentBackend().ClipboardText(); }
void ClipboardObject::SetText(const std::string& text) { CurrentBackend().SetClipboardText(text); }
void ClipboardObject::Clear() { CurrentBackend().SetClipboardText(""); }

// Only forgets the forms: none is unloaded or deleted here. The pointer falls back to vbDefault
// without a call to MousePointerChanged, and Clipboard and App keep their contents.
void ResetApplication() {
    detail::AppState& st = detail::State();
    st.forms.clear();
    st.zorder.clear();
    st.active = nullptr;
    Screen = ScreenObject();
}

} // namespace ui
