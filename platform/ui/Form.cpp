// platform/ui/Form.cpp -- the life cycle of a window and the order of its events.
#include "platform/ui/Form.h"

#include "platform/basic/Errors.h"
#include "platform/basic/UndoOnError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Internal.h"

#include <algorithm>
#include <tuple>
#include <utility>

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

FormSettingsHooks& Hooks() {
    static FormSettingsHooks hooks;
    return hooks;
}

void SelectAll(Control& c) {
    if (c.kind() == Kind::TextBox) {
        auto& box = static_cast<TextBox&>(c);
        box.SetSelStart(0);
        box.SetSelLength(static_cast<int>(box.Text().size()));
    } else if (c.kind() == Kind::ComboBox) {
        auto& box = static_cast<ComboBox&>(c);
        box.SetSelStart(0);
        box.SetSelLength(static_cast<int>(box.Text().size()));
    }
}

void CheckNormal(const Form& f) {
    if (f.WindowState() != vbNormal)
        basic::Raise(384, "A form can't be moved or sized while minimized or maximized");
}

} // namespace

void SetFormSettingsHooks(FormSettingsHooks hooks) { Hooks() = std::move(hooks); }

Form::Form(std::string name) : Name(std::move(name)) {}

// ---- Standard behaviours ------------------------------------------------------------

void Form::UseOkCancelKeys(CommandButton* ok, CommandButton* cancel) {
    okButton_ = ok;
    if (cancel) cancel->Cancel = true;
    KeyPreview = true;
}

void Form::UseMinimumSize(int minWidth, int minHeight) {
    minWidth_ = std::max(0, minWidth);
    minHeight_ = std::max(0, minHeight);
}

void Form::Use(int behaviours) {
    if (behaviours & SavedState) UseSavedState();
    if (behaviours & SelectAllOnFocus) UseSelectAllOnFocus();
    if (behaviours & FontFactor) UseFontFactor();
    if (behaviours & GlobalKeys) UseGlobalKeys();
}

void Form::UseSavedState() { savedState_ = true; }
void Form::UseSelectAllOnFocus() { selectAll_ = true; }
void Form::UseFontFactor() { fontFactor_ = true; }

void Form::UseGlobalKeys() {
    globalKeys_ = true;
    KeyPreview = true;
}
void Form::UseF1Empties(std::initializer_list<Control*> boxes) {
    for (Control* box : boxes) box->UseF1Empties();
}

void Form::UseEnterMovesOn(std::initializer_list<Control*> chain) {
    for (auto it = chain.begin(); it != chain.end() && it + 1 != chain.end(); ++it) (*it)->UseEnterMovesOn(*(it + 1));
}

void Form::Anchor(Control& control, int edges) { anchors_.push_back({&control, edges}); }

void Form::TabOrder(const std::vector<Control*>& order) {
    std::vector<Control*> rest;
    for (Control* c : controls_)
        if (std::find(order.begin(), order.end(), c) == order.end()) rest.push_back(c);
    std::stable_sort(rest.begin(), rest.end(), [](Control* a, Control* b) { return a->TabIndex < b->TabIndex; });
    int tab = 0;
    for (Control* c : order) c->TabIndex = tab++;
    for (Control* c : rest) c->TabIndex = tab++;
    nextTabIndex_ = std::max(nextTabIndex_, tab);
    tabOrderNamed_ = true;
}

void Form::StandardLoad() {
    if (fontFactor_ && Hooks().ApplyFontFactor) Hooks().ApplyFontFactor(*this);
    // Anchored controls keep the gaps they have at the designed size.
    for (AnchorOf& a : anchors_) {
        a.rightGap = ScaleWidth() - (a.control->Left + a.control->Width);
        a.bottomGap = ScaleHeight() - (a.control->Top + a.control->Height);
        a.measured = true;
    }
    if (savedState_ && Hooks().RestoreState) Hooks().RestoreState(*this);
}

// A window in normal state never grows past the screen's available area, its minimum size
// included: what it cannot have, its layout gives up inside it.
static std::pair<int, int> WithinScreenArea(int width, int height) {
    return {std::min(width, Screen.AvailableWidth()), std::min(height, Screen.AvailableHeight())};
}

void FormEvents::SetSize(Form& f, int w, int h) {
    std::tie(f.width_, f.height_) = WithinScreenArea(w, h);
    if (f.width_ != w || f.height_ != h) CurrentBackend().FormChanged(f);
    f.RaiseResize();
}

void Form::StandardResize() {
    if (windowState_ == vbNormal && minWidth_ >= 0) {
        ScreenInfo screen = CurrentBackend().Screen();
        int w = minWidth_ > 0 ? minWidth_ : 640 * screen.TwipsPerPixelX;
        int h = minHeight_ > 0 ? minHeight_ : 480 * screen.TwipsPerPixelY;
        std::tie(w, h) = WithinScreenArea(w, h);
        if (width_ < w || height_ < h) {
            width_ = std::max(width_, w);
            height_ = std::max(height_, h);
            CurrentBackend().FormChanged(*this);
        }
    }
    if (windowState_ == vbMinimized) return;
    for (const AnchorOf& a : anchors_) {
        if (!a.measured) continue;
        Control& c = *a.control;
        int right = ScaleWidth() - a.rightGap, bottom = ScaleHeight() - a.bottomGap;
        int left = c.Left, top = c.Top, width = c.Width, height = c.Height;
        if (a.edges & AnchorMoveRight) left = right - width;
        else if (a.edges & AnchorRight) width = std::max(0, right - left);
        if (a.edges & AnchorMoveDown) top = bottom - height;
        else if (a.edges & AnchorBottom) height = std::max(0, bottom - top);
        if (left != c.Left || top != c.Top || width != c.Width || height != c.Height)
            c.Move(left, top, width, height);
    }
}

bool Form::StandardKeyDown(int& keyCode, int shift) {
    if (KeyPreview) {
        if (globalKeys_ && Hooks().GlobalKeys && Hooks().GlobalKeys(*this, keyCode, shift)) return true;
        // A button without a key of its own takes the usual accept key.
        const bool ownKey = okButton_ && okButton_->Key != 0;
        const int okKey = ownKey ? okButton_->Key : vbKeyF10, okShift = ownKey ? okButton_->KeyShift : 0;
        if (okButton_ && keyCode == okKey && shift == okShift) {
            keyCode = 0;
            if (okButton_->Enabled && okButton_->Visible) okButton_->Click();
            return true;
        }
    }
    return PressKeyButton(keyCode, shift);
}

// The first button, in creation order, whose own key this is and which can be pressed now
// (enabled and visible); after them a button whose key works while it is disabled, when
// visible. A key whose buttons are all disabled or hidden goes on to the window and the
// control.
bool Form::PressKeyButton(int& keyCode, int shift) {
    if (keyCode == 0) return false;
    for (bool last : {false, true}) {
        for (Control* c : controls_) {
            if (c->kind() != Kind::CommandButton) continue;
            auto* b = static_cast<CommandButton*>(c);
            if (b->Key != keyCode || b->KeyShift != shift || b->KeyWhileDisabled != last) continue;
            if (!detail::Reachable(*b, last)) continue;
            keyCode = 0;
            b->Click();
            return true;
        }
    }
    return false;
}

Form::~Form() {
    // The controls (members of the derived class) are gone already; drop what refers to us.
    detail::AppState& st = detail::State();
    Erase(st.placed, this);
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
    if (windowState_ == vbNormal) {
        const auto [w, h] = WithinScreenArea(width, height);
        width = width >= 0 ? w : width;
        height = height >= 0 ? h : height;
    }
    bool resized = (width >= 0 && width != width_) || (height >= 0 && height != height_);
    if (left != left_ || top != top_) {
        std::vector<Form*>& placed = detail::State().placed;
        if (std::find(placed.begin(), placed.end(), this) == placed.end()) placed.push_back(this);
    }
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

// At its first show after Load, a window the code did not place (Left, Top, Move) opens
// centred on the form that was active (on the screen without one), as a desktop program's
// dialogs do; and no window opens with its title bar or an edge off the screen.
static void PlaceAtFirstShow(Form& form, const Form* owner) {
    if (form.WindowState() != vbNormal) return;
    const ScreenInfo screen = CurrentBackend().Screen();
    const std::vector<Form*>& placed = detail::State().placed;
    int left = form.Left(), top = form.Top();
    if (std::find(placed.begin(), placed.end(), &form) == placed.end()) {
        const bool onOwner = owner && owner != &form && owner->Loaded() && owner->Visible() &&
                             owner->WindowState() != vbMinimized;
        const bool ownerMax = onOwner && owner->WindowState() == vbMaximized;
        const int ox = onOwner && !ownerMax ? owner->Left() : 0, oy = onOwner && !ownerMax ? owner->Top() : 0;
        const int ow = onOwner ? owner->Width() : screen.Width, oh = onOwner ? owner->Height() : screen.Height;
        left = ox + (ow - form.Width()) / 2;
        top = oy + (oh - form.Height()) / 2;
    }
    left = std::max(0, std::min(left, screen.Width - form.Width()));
    top = std::max(0, std::min(top, screen.Height - form.Height()));
    if (left != form.Left() || top != form.Top()) form.Move(left, top);
}

void Form::Load() {
    if (loaded_) return;
    loaded_ = true;
    shownSinceLoad_ = false;
    activeControl_ = nullptr;
    detail::State().forms.push_back(this);
    CurrentBackend().FormLoaded(*this);
    FormEvents::Load(*this);
    if (loaded_) StandardLoad();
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
            if (loaded_ && visible_) PlaceAtFirstShow(*this, caller);
        }
    } else {
        Erase(st.zorder, this);
        st.zorder.push_back(this);
    }
    if (!loaded_ || !visible_) return; // Form_Resize closed it
    detail::Activate(this);
    if (!activeControl_ && loaded_ && visible_) FocusFirst();
    if (loaded_ && visible_) FormEvents::Paint(*this);
    // Set before FormReady, so that a backend shows a modal window only once, as modal.
    if (modal != vbModeless) modal_ = true;
    {
        basic::UndoOnError notModal([this, modal] {
            if (modal != vbModeless) modal_ = false;
        });
        if (loaded_ && visible_) CurrentBackend().FormReady(*this);
        if (modal == vbModeless) return;
        CurrentBackend().RunModal(*this);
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
    if (savedState_ && Hooks().SaveState) Hooks().SaveState(*this);
    bool wasVisible = visible_;
    visible_ = false;
    loaded_ = false;
    activeControl_ = nullptr;
    detail::AppState& st = detail::State();
    Erase(st.forms, this);
    Erase(st.zorder, this);
    Erase(st.placed, this);
    if (wasVisible) CurrentBackend().FormHidden(*this);
    CurrentBackend().FormUnloaded(*this);
    ActivateNextAfter(this, modal_);
    if (st.active == this) st.active = nullptr;
    return true;
}

void Form::PrepareWindow() {
    if (loaded_ && !visible_) CurrentBackend().Prepare(*this);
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
    if (target && selectAll_) SelectAll(*target);
    if (target) target->GotFocus();
    return true;
}

void Form::DropFocusIfGone() {
    if (activeControl_ && !detail::CanTakeFocus(*activeControl_)) activeControl_ = nullptr;
}

} // namespace ui
