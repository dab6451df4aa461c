// platform/ui/Control.cpp -- what every control shares: registration, focus, array helpers.
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/basic/Errors.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Internal.h"
#include "platform/ui/Layout.h"

namespace ui {

// Implements what controls have in common, from joining their form to taking the focus and
// handling the entry keys. A control adds itself to its owner form on construction and leaves it
// on destruction, so the form must outlive it. Focus rests on one test, detail::CanTakeFocus,
// which joins the kind of control with the state of its form and containers; SetFocus, the tab
// order and the Enter key all go through it.
Control::Control(Form* owner, Kind kind, std::string name, int index)
    : Name(std::move(name)), Index(index), owner_(owner), kind_(kind) {
    Width = DefaultWidth(*this);
    Height = DefaultHeight(*this);
    if (kind == Kind::TextBox || kind == Kind::ListBox || kind == Kind::ComboBox ||
        kind == Kind::DirList || kind == Kind::DriveList || kind == Kind::RichTextBox ||
        kind == Kind::ListView || kind == Kind::DataGrid || kind == Kind::FlexGrid) {
        BackColor = vbWindowBackground;
        ForeColor = vbWindowText;
    }
    // Comes last, so the form receives a control that already has its size and colours.
    owner_->AddControl(this);
}

Control::~Control() { owner_->RemoveControl(this); }

// Judges by kind alone; whether the control is visible and enabled is left to Reachable.
bool Control::Focusable() const {
    switch (kind_) {
    case Kind::TextBox: case Kind::CommandButton: case Kind::CheckBox: case Kind::OptionButton:
    case Kind::ListBox: case Kind::ComboBox: case Kind::PictureBox: case Kind::DriveList:
    case Kind::DirList: case Kind::ListView: case Kind::MonthView: case Kind::DatePicker:
    case Kind::TabControl: case Kind::DataGrid: case Kind::FlexGrid: case Kind::RichTextBox:
        return true;
    default:
        return false;
    }
}

void Control::SetFocus() {
    // Raises instead of ignoring the call, so code that is not sure of its target has to ask
    // CanTakeFocus first, as EntryKeyDown does.
    if (!detail::CanTakeFocus(*this)) basic::Raise(basic::ErrInvalidCall);
    FormEvents::MoveFocus(*owner_, this);
}

// A negative width or height keeps the present one, while left and top are taken as they are:
// Move(100, 200, -1, 300) leaves Width alone.
void Control::Move(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    if (width >= 0) Width = width;
    if (height >= 0) Height = height;
}

void Control::ZOrder(int position) {
    // One count for every form: only the order of the numbers matters.
    static int64_t front = 0, back = 0;
    // Each call goes beyond all earlier ones: to the front gives 1, 2, 3 and to the back -1, -2,
    // so no other control needs renumbering.
    if (position == 0) stack_ = ++front;
    else if (position == 1) stack_ = --back;
    else basic::Raise(basic::ErrInvalidCall);
}

void Control::Refresh() {
    if (owner_->Visible()) CurrentBackend().Repaint(*owner_);
}

// The next (or previous) control in tab order that can take the focus.
Control* detail::NextInTabOrder(Form& form, Control* from, bool back) {
    std::vector<Control*> order;
    for (Control* c : form.Controls())
        if (c->TabStop && detail::CanTakeFocus(*c)) order.push_back(c);
    // A stable sort keeps controls with the same TabIndex in the form's own order.
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->TabIndex < b->TabIndex; });
    if (order.empty()) return nullptr;
    auto it = std::find(order.begin(), order.end(), from);
    // A null start, or a control that is itself no tab stop, enters the order at its first or last
    // control.
    if (it == order.end()) return back ? order.back() : order.front();
    long i = it - order.begin();
    long n = static_cast<long>(order.size());
    // Going back adds n - 1 so the remainder never turns negative: from place 0 of 3, (0 + 2) % 3
    // gives 2, the last.
    return order[static_cast<size_t>((i + (back ? n - 1 : 1)) % n)];
}

void Control::UseF1Empties() { f1Empties_ = true; }

void Control::UseEnterMovesOn(Control* next, std::function<bool()> mayLeave) {
    enterMoves_ = true;
    // A null next is resolved when Enter is pressed, not now, so later changes to the tab order
    // count. A given next must still exist by then.
    enterNext_ = [this, next] { return next ? next : detail::NextInTabOrder(*owner_, this, false); };
    mayLeave_ = std::move(mayLeave);
}

void Control::UseEnterMovesTo(std::function<Control*()> chooseNext) {
    enterMoves_ = true;
    enterNext_ = std::move(chooseNext);
    // Drops a check set by an earlier UseEnterMovesOn, which would otherwise still hold the focus
    // back.
    mayLeave_ = {};
}

// Returns true when the key has been used up, even if nothing moved or changed.
bool Control::EntryKeyDown(int keyCode, int shift) {
    if (f1Empties_ && keyCode == vbKeyF1) {
        if (kind_ == Kind::TextBox) static_cast<TextBox*>(this)->SetText("");
        else if (kind_ == Kind::ComboBox) static_cast<ComboBox*>(this)->SetText("");
        return true;
    }
    // Shift+Enter still moves on, since 1 & 6 is 0; with Ctrl or Alt held the key is left to
    // others.
    if (enterMoves_ && keyCode == vbKeyReturn && (shift & (vbCtrlMask | vbAltMask)) == 0) {
        if (mayLeave_ && !mayLeave_()) return true;
        Control* to = enterNext_ ? enterNext_() : nullptr;
        if (to && owner_->Visible() && detail::CanTakeFocus(*to)) to->SetFocus();
        return true;
    }
    return false;
}

// Name, Index, TabIndex and Visible are not copied, so the caller has to set those that matter.
void CopyLook(Control& to, const Control& from) {
    to.Container = from.Container;
    to.Move(from.Left, from.Top, from.Width, from.Height);
    to.Enabled = from.Enabled;
    to.TabStop = from.TabStop;
    to.CausesValidation = from.CausesValidation;
    to.ToolTipText = from.ToolTipText;
    to.Font = from.Font;
    to.BackColor = from.BackColor;
    to.ForeColor = from.ForeColor;
    to.MousePointer = from.MousePointer;
    if (from.kind() == Kind::Menu) return;
    // A new element on a tab stands on the same tab.
    if (from.Container && from.Container->kind() == Kind::TabControl) {
        auto* tabs = static_cast<TabControl*>(from.Container);
        int tab = tabs->TabOf(from);
        // A negative tab means the source was not placed on one, and the copy is then left
        // unplaced too.
        if (tab >= 0) tabs->Place(to, tab);
    }
}

void RaiseNoElement() { basic::Raise(340, "Control array element does not exist"); }
void RaiseElementExists() { basic::Raise(360, "Object already loaded"); }

namespace detail {

// Walks from the control out through its containers; one hidden or disabled container is enough to
// refuse. evenDisabled excuses only the control itself, never a container.
bool Reachable(const Control& c, bool evenDisabled) {
    if (!c.Parent().Visible()) return false;
    const Control* child = &c;
    for (const Control* p = &c; p; child = p, p = p->Container) {
        if (!p->Visible || (!p->Enabled && !(evenDisabled && p == &c))) return false;
        // child trails p by one step, so at a tab control it is the item placed directly on it.
        // For a text box in a frame on tab 1 while tab 0 is in front, TabOf(frame) gives 1 and the
        // box is out of reach.
        if (p != child && p->kind() == Kind::TabControl) {
            auto* tabs = static_cast<const TabControl*>(p);
            int tab = tabs->TabOf(*child);
            if (tab >= 0 && tab != tabs->Tab()) return false;
        }
    }
    return true;
}

bool CanTakeFocus(const Control& c) { return c.Focusable() && Reachable(c); }

} // namespace detail
} // namespace ui
