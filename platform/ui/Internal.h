// platform/ui/Internal.h -- state and helpers shared by the files of platform/ui only.
#pragma once

#include "platform/ui/Form.h"

#include <vector>

namespace ui {

// Raises a form's protected event procedures for the rest of the model.
struct FormEvents {
    static void Load(Form& f) { f.Form_Load(); }
    static void StandardLoad(Form& f) { f.StandardLoad(); }
    static void Activate(Form& f) { f.Form_Activate(); }
    static void Deactivate(Form& f) { f.Form_Deactivate(); }
    static void Resize(Form& f) { f.StandardResize(); f.Form_Resize(); }
    static void Paint(Form& f) { f.Form_Paint(); }
    // The program's hot keys and the key of UseOkCancelKeys' ok (with KeyPreview), the
    // buttons' own keys, then the window's Form_KeyDown (with KeyPreview).
    static void KeyDown(Form& f, int& k, int s) {
        if (!f.StandardKeyDown(k, s) && f.KeyPreview) f.Form_KeyDown(k, s);
    }
    static void KeyPress(Form& f, int& k) { f.Form_KeyPress(k); }
    static void KeyUp(Form& f, int& k, int s) { f.Form_KeyUp(k, s); }
    static void MouseDown(Form& f, int b, int s, float x, float y) { f.Form_MouseDown(b, s, x, y); }
    static void MouseUp(Form& f, int b, int s, float x, float y) { f.Form_MouseUp(b, s, x, y); }
    static bool MoveFocus(Form& f, Control* c) { return f.MoveFocus(c); }
    // The operator's size, kept inside the screen's available area.
    static void SetSize(Form& f, int w, int h);
};

namespace detail {

struct AppState {
    std::vector<Form*> forms;  // loaded, in load order
    std::vector<Form*> zorder; // visible, the last on top
    Form* active = nullptr;
    std::vector<Form*> placed; // Left or Top set by code since their last Unload
};
AppState& State();

// Makes the form the active one: Deactivate of the one before, then Activate.
void Activate(Form* f);
// True when the control and every container above it are visible and enabled, it stands on
// the current tab of a tab control, and its form is visible; `evenDisabled` leaves out the
// control's own Enabled.
bool Reachable(const Control& c, bool evenDisabled = false);
bool CanTakeFocus(const Control& c);
// The next (or previous) control in tab order that can take the focus.
Control* NextInTabOrder(Form& form, Control* from, bool back);

} // namespace detail
} // namespace ui
