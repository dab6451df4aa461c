// platform/ui/Control.h -- the properties and events every control shares, and control arrays.
//
// Controls are members of their form's class. Each one registers itself with its form when it
// is constructed (name and index), so a backend can walk a form's controls in creation order.
//
// Properties that raise no event are plain fields: code writes them freely and a backend reads
// them back after every call into the model. Properties whose setting raises an event or obeys
// a rule (Text, Value, ListIndex, a timer's Enabled, ...) are a getter and a Set... method.
#pragma once

#include "platform/ui/Constants.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Form;

enum class Kind {
    Label, TextBox, CommandButton, CheckBox, OptionButton, Frame, ListBox, ComboBox, Timer,
    Line, Shape, Image, PictureBox, Menu, DriveList, DirList, ListView, StatusBar, ProgressBar,
    MonthView, DatePicker, TabControl, DataGrid, FlexGrid, RichTextBox, CommonDialog,
};

struct Font {
    std::string Name = "MS Sans Serif";
    double Size = 8.25; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
};

// An event procedure slot. Raising an empty slot does nothing, as an event without a
// procedure does in Visual Basic. Assign a lambda that calls the form's member procedure:
//     cmdOK.Click = [this] { cmdOK_Click(); };
template <class... Args>
class Event {
public:
    Event() = default;
    template <class F>
    Event& operator=(F&& f) { fn_ = std::forward<F>(f); return *this; }
    void operator()(Args... args) const { if (fn_) fn_(args...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }

private:
    std::function<void(Args...)> fn_;
};

class Control {
public:
    Control(Form* owner, Kind kind, std::string name, int index);
    ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& Parent() const { return *owner_; }
    Kind kind() const { return kind_; }
    const std::string Name;
    const int Index;             // position in a control array; -1 for a single control
    Control* Container = nullptr; // frame, picture box or tab control; for a menu, its parent menu

    int Left = 0, Top = 0, Width = 0, Height = 0; // twips, relative to the container
    bool Visible = true;
    bool Enabled = true;
    int TabIndex = 0;            // creation order, then ui::Layout's or Form::TabOrder's
    bool TabStop = true;
    bool CausesValidation = true;
    std::string ToolTipText;
    std::string Tag;
    ui::Font Font;
    Color BackColor = vbButtonFace;
    Color ForeColor = vbButtonText;
    int MousePointer = vbDefault;

    Event<> Click, DblClick, Change, GotFocus, LostFocus;
    Event<bool&> Validate;               // Cancel = true keeps the focus where it is
    Event<int&, int> KeyDown, KeyUp;     // KeyCode (0 swallows the key), Shift mask
    Event<int&> KeyPress;                // KeyAscii (0 swallows the character)
    Event<int, int, float, float> MouseDown, MouseUp, MouseMove; // Button, Shift, X, Y

    // Moves the focus here, running Validate and LostFocus of the control that has it.
    // Error 5 when this control, or its form, cannot take the focus.
    void SetFocus();
    void Move(int left, int top, int width = -1, int height = -1);
    void Refresh();
    // Visual Basic's ZOrder: 0 brings the control in front of the others of its container,
    // 1 sends it behind them (error 5 otherwise). Until then a control made later lies in
    // front of those made before it.
    void ZOrder(int position = 0);
    int64_t StackOrder() const { return stack_; }  // higher in front; 0 as made
    // True for the kinds that can hold the focus at all.
    bool Focusable() const;

    // Entry-box behaviours, each switched on per box. They take their key after the form's
    // key preview and before the box's own KeyDown, which then never sees it.
    // F1 empties the box (the text of a text box or combo box).
    void UseF1Empties();
    // Enter (without Ctrl or Alt) moves the focus to `next`, or to the next control in tab
    // order when `next` is nullptr, provided the form is shown and that control can take the
    // focus. `mayLeave`, when given, runs first; false keeps the focus here.
    void UseEnterMovesOn(Control* next = nullptr, std::function<bool()> mayLeave = {});
    // The same, with the control chosen when Enter is pressed (nullptr stays here).
    void UseEnterMovesTo(std::function<Control*()> chooseNext);
    // Runs the behaviours above for a key; true when one of them took it.
    bool EntryKeyDown(int keyCode, int shift);

private:
    Form* owner_;
    Kind kind_;
    int64_t stack_ = 0;
    bool f1Empties_ = false;
    bool enterMoves_ = false;
    std::function<Control*()> enterNext_;
    std::function<bool()> mayLeave_;
};

// A control array: elements share a name and differ by Index. Indexes need not be contiguous.
// Event procedures are bound once for the whole array and receive the element's Index:
//     optKind.On(&ui::OptionButton::Click, [this](int Index) { optKind_Click(Index); });
//     txtQty.On(&ui::TextBox::Validate, [this](int Index, bool& Cancel) { ... });
template <class T>
class ControlArray {
public:
    // Creates the design-time elements 0 .. count-1.
    ControlArray(Form* owner, std::string name, int count = 1) : owner_(owner), name_(std::move(name)) {
        for (int i = 0; i < count; ++i) Create(i);
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    // Visual Basic's Load: a new element copying the lowest element's look, not yet visible.
    // Error 360 when the index is taken.
    T& Load(int index);
    // Visual Basic's Unload of an element. Error 340 when there is no such element.
    void Unload(int index);

    T& operator[](int index) const; // error 340 for an index without an element
    T& operator()(int index) const { return (*this)[index]; }
    bool Exists(int index) const { return items_.count(index) != 0; }
    int Count() const { return static_cast<int>(items_.size()); }
    int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
    int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
    std::vector<T*> Elements() const {
        std::vector<T*> all;
        for (auto& kv : items_) all.push_back(kv.second.get());
        return all;
    }

    template <class... Args, class C, class H>
    void On(Event<Args...> C::*event, H handler) {
        auto bind = [event, handler](T& el) {
            T* p = &el;
            (el.*event) = [p, handler](Args... a) { handler(p->Index, a...); };
        };
        for (auto& kv : items_) bind(*kv.second);
        binders_.push_back(bind);
    }

private:
    T& Create(int index) {
        auto el = std::make_unique<T>(owner_, name_, index);
        T& ref = *el;
        items_[index] = std::move(el);
        for (auto& b : binders_) b(ref);
        return ref;
    }

    Form* owner_;
    std::string name_;
    std::map<int, std::unique_ptr<T>> items_;
    std::vector<std::function<void(T&)>> binders_;
};

// The look a new array element takes from the lowest one (everything but Visible and events).
void CopyLook(Control& to, const Control& from);
[[noreturn]] void RaiseNoElement(); // error 340 "Control array element does not exist"
[[noreturn]] void RaiseElementExists(); // error 360 "Object already loaded"

template <class T>
T& ControlArray<T>::Load(int index) {
    if (Exists(index)) RaiseElementExists();
    const T* first = items_.empty() ? nullptr : items_.begin()->second.get();
    T& el = Create(index);
    if (first) {
        CopyLook(el, *first);
        el.CopyDesign(*first);
    }
    el.Visible = false;
    return el;
}

template <class T>
void ControlArray<T>::Unload(int index) {
    auto it = items_.find(index);
    if (it == items_.end()) RaiseNoElement();
    items_.erase(it);
}

template <class T>
T& ControlArray<T>::operator[](int index) const {
    auto it = items_.find(index);
    if (it == items_.end()) RaiseNoElement();
    return *it->second;
}

} // namespace ui
