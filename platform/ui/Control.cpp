// platform/ui/Control.cpp -- what every control shares: registration, focus, array helpers.
#include "platform/ui/Control.h"

#include "platform/basic/Errors.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Internal.h"
#include "platform/ui/Layout.h"

namespace ui {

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
    owner_->AddControl(this);
}

Control::~Control() { owner_->RemoveControl(this); }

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
    if (!detail::CanTakeFocus(*this)) basic::Raise(basic::ErrInvalidCall);
    FormEvents::MoveFocus(*owner_, this);
}

void Control::Move(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    if (width >= 0) Width = width;
    if (height >= 0) Height = height;
}

void Control::Refresh() {
    if (owner_->Visible()) CurrentBackend().Repaint(*owner_);
}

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
        if (tab >= 0) tabs->Place(to, tab);
    }
}

void RaiseNoElement() { basic::Raise(340, "Control array element does not exist"); }
void RaiseElementExists() { basic::Raise(360, "Object already loaded"); }

namespace detail {

bool Reachable(const Control& c) {
    if (!c.Parent().Visible()) return false;
    const Control* child = &c;
    for (const Control* p = &c; p; child = p, p = p->Container) {
        if (!p->Visible || !p->Enabled) return false;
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
