// platform/ui/Form.cpp -- the life cycle of a window and the order of its events.
#include "platform/ui/Form.h"

#include "platform/basic/Errors.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Internal.h"

#include <algorithm>

namespace ui {

namespace detail {

AppState& State() {
    static AppState state;
    return state;
}

void Activate(Form* f) {
    AppState& st = State();
    if (st.active == f) return;
    Form* old = st.active;
    st.active = f;
    if (old && old->Loaded()) FormEvents::Deactivate(*old);
    if (f) {
        CurrentBackend().FormChanged(*f);
        FormEvents::Activate(*f);
    }
}

} // namespace detail

namespace {

void Erase(std::vector<Form*>& v, Form* f) {
    v.erase(std::remove(v.begin(), v.end(), f), v.end());
}

// After the active form went away: the topmost visible form becomes active, except while a
// modal Show is waiting, which activates its own caller when it returns.
void ActivateNextAfter(Form* gone, bool wasModal) {
    detail::AppState& st = detail::State();
    if (st.active != gone) return;
    st.active = nullptr;
    if (!wasModal && !st.zorder.empty()) detail::Activate(st.zorder.back());
}

void CheckNormal(const Form& f) {
    if (f.WindowState() != vbNormal)
        basic::Raise(384, "A form can't be moved or sized while minimized or maximized");
}

} // namespace

Form::Form(std::string name) : Name(std::move(name)) {}

Form::~Form() {
    // The controls (members of the derived class) are gone already; drop what refers to us.
    detail::AppState& st = detail::State();
    if (loaded_) {
        Erase(st.forms, this);
        Erase(st.zorder, this);
        if (st.active == this) st.active = nullptr;
        CurrentBackend().FormUnloaded(*this);
    }
}

int Form::Width() const {
    if (windowState_ == vbMaximized) return CurrentBackend().Screen().Width;
    return width_;
}

int Form::Height() const {
    if (windowState_ == vbMaximized) return CurrentBackend().Screen().Height;
    return height_;
}

void Form::SetLeft(int v) { Move(v, top_); }
void Form::SetTop(int v) { Move(left_, v); }
void Form::SetWidth(int v) { Move(left_, top_, v, height_); }
void Form::SetHeight(int v) { Move(left_, top_, width_, v); }

void Form::Move(int left, int top, int width, int height) {
    CheckNormal(*this);
    if (width < -1 || height < -1) basic::Raise(basic::ErrInvalidPropertyValue);
    bool resized = (width >= 0 && width != width_) || (height >= 0 && height != height_);
    left_ = left;
    top_ = top;
    if (width >= 0) width_ = width;
    if (height >= 0) height_ = height;
    CurrentBackend().FormChanged(*this);
    if (resized && loaded_) RaiseResize();
}

int Form::ScaleWidth() const { return std::max(0, Width() - CurrentBackend().FrameWidth(*this)); }
int Form::ScaleHeight() const { return std::max(0, Height() - CurrentBackend().FrameHeight(*this)); }
void Form::SetScaleWidth(int v) { SetWidth(v + CurrentBackend().FrameWidth(*this)); }
void Form::SetScaleHeight(int v) { SetHeight(v + CurrentBackend().FrameHeight(*this)); }

void Form::SetWindowState(int state) {
    if (state < vbNormal || state > vbMaximized) basic::Raise(basic::ErrInvalidPropertyValue);
    if (state == windowState_) return;
    windowState_ = state;
    CurrentBackend().FormChanged(*this);
    if (loaded_) RaiseResize();
}

void Form::RaiseResize() { FormEvents::Resize(*this); }

void Form::Load() {
    if (loaded_) return;
    loaded_ = true;
    shownSinceLoad_ = false;
    activeControl_ = nullptr;
    detail::State().forms.push_back(this);
    CurrentBackend().FormLoaded(*this);
    FormEvents::Load(*this);
}

void Form::Show(int modal) {
    if (modal != vbModeless && modal_) basic::Raise(400, "Form already displayed; can't show modally");
    Load();
    if (!loaded_) return; // Form_Load unloaded it again
    detail::AppState& st = detail::State();
    Form* caller = st.active;
    if (!visible_) {
        visible_ = true;
        st.zorder.push_back(this);
        CurrentBackend().FormShown(*this);
        if (!shownSinceLoad_) {
            shownSinceLoad_ = true;
            RaiseResize();
        }
    } else {
        Erase(st.zorder, this);
        st.zorder.push_back(this);
    }
    if (!loaded_ || !visible_) return; // Form_Resize closed it
    detail::Activate(this);
    if (!activeControl_ && loaded_ && visible_) FocusFirst();
    if (loaded_ && visible_) FormEvents::Paint(*this);
    if (modal == vbModeless) return;

    modal_ = true;
    try {
        CurrentBackend().RunModal(*this);
    } catch (...) {
        modal_ = false;
        throw;
    }
    modal_ = false;
    // The form that was active before gets Activate again now that its dialog closed.
    if (caller && caller != this && caller->loaded_ && caller->visible_) detail::Activate(caller);
}

void Form::Hide() {
    if (!loaded_) Load();
    if (!visible_) return;
    visible_ = false;
    detail::AppState& st = detail::State();
    Erase(st.zorder, this);
    CurrentBackend().FormHidden(*this);
    ActivateNextAfter(this, modal_);
}

bool Form::Unload(int unloadMode) {
    if (!loaded_) return true;
    bool cancel = false;
    Form_QueryUnload(cancel, unloadMode);
    if (cancel) return false;
    Form_Unload(cancel);
    if (cancel) return false;
    if (!loaded_) return true; // unloaded meanwhile by its own event code
    bool wasVisible = visible_;
    visible_ = false;
    loaded_ = false;
    activeControl_ = nullptr;
    detail::AppState& st = detail::State();
    Erase(st.forms, this);
    Erase(st.zorder, this);
    if (wasVisible) CurrentBackend().FormHidden(*this);
    CurrentBackend().FormUnloaded(*this);
    ActivateNextAfter(this, modal_);
    if (st.active == this) st.active = nullptr;
    return true;
}

void Form::Refresh() {
    if (!visible_) return;
    CurrentBackend().Repaint(*this);
    FormEvents::Paint(*this);
}

void Form::SetFocus() {
    if (!loaded_ || !visible_) basic::Raise(basic::ErrInvalidCall);
    detail::Activate(this);
}

void Form::PopupMenu(Menu& menu, int /*flags*/, float x, float y) {
    menu.Click(); // a menu about to open runs its own Click first, as when dropped down
    Menu* chosen = CurrentBackend().PopupMenu(*this, menu, x, y);
    if (chosen && chosen->Enabled && chosen->Visible && !chosen->IsSeparator()) chosen->Click();
}

std::vector<Menu*> Form::MenuBar() const {
    std::vector<Menu*> top;
    for (Control* c : controls_)
        if (c->kind() == Kind::Menu && !c->Container) top.push_back(static_cast<Menu*>(c));
    return top;
}

void Form::AddControl(Control* c) {
    c->TabIndex = nextTabIndex_++;
    controls_.push_back(c);
    if (loaded_) CurrentBackend().FormChanged(*this);
}

void Form::RemoveControl(Control* c) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    for (Control* other : controls_) {
        if (other->Container == c) other->Container = nullptr;
        if (other->kind() == Kind::TabControl) {
            auto* tabs = static_cast<TabControl*>(other);
            for (int i = 0; i < tabs->TabCount(); ++i) {
                auto& v = tabs->Tabs(i).Controls;
                v.erase(std::remove(v.begin(), v.end(), c), v.end());
            }
        }
    }
    if (activeControl_ == c) activeControl_ = nullptr;
    if (loaded_) CurrentBackend().FormChanged(*this);
}

void Form::FocusFirst() {
    Control* best = nullptr;
    for (Control* c : controls_)
        if (c->TabStop && detail::CanTakeFocus(*c) && (!best || c->TabIndex < best->TabIndex)) best = c;
    if (best) MoveFocus(best);
}

bool Form::MoveFocus(Control* target) {
    if (target == activeControl_) return true;
    Control* from = activeControl_;
    if (from && target && target->CausesValidation) {
        bool cancel = false;
        from->Validate(cancel);
        if (cancel) return false;
    }
    if (from) from->LostFocus();
    activeControl_ = target;
    CurrentBackend().FocusChanged(*this, target);
    if (target) target->GotFocus();
    return true;
}

void Form::DropFocusIfGone() {
    if (activeControl_ && !detail::CanTakeFocus(*activeControl_)) activeControl_ = nullptr;
}

} // namespace ui
