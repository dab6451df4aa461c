// platform/ui/User.cpp -- operator input in Visual Basic's order of events.
#include "platform/ui/User.h"

#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Internal.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ui {

namespace {

// Plays operator input into controls by raising their events and changing their state in a fixed
// order. Most of the pointing actions check that the control is reachable, move the focus to it
// and give up if it is refused, then run the mouse events, the change of state and the click. Key
// tries menu shortcuts, KeyDown, default and cancel buttons, Tab, access keys and the control's
// own keys before a character reaches KeyPress and Insert. Event procedures can change or zero a
// key code and move the focus, so both are looked at again after such calls.
void MouseClickEvents(Control& c) {
    c.MouseDown(vbLeftButton, 0, 0, 0);
    c.MouseUp(vbLeftButton, 0, 0, 0);
}

// A character typed into the focused control, after KeyPress let it through.
void Insert(Control& c, char ch) {
    // Generic over the box types, which share the names of their selection methods; the caller
    // passes in the limits. Deleting and typing both end in SetSelText, which replaces the
    // selection.
    auto edit = [&](auto& box, bool locked, int maxLength, bool upper, bool multiLine) {
        if (locked) return;
        std::string text = box.Text();
        if (ch == '\b') {
            // Backspace without a selection first selects the character before the caret: with the
            // caret at 3, start becomes 2 and length 1. At 0 there is nothing to remove.
            if (box.SelLength() == 0) {
                if (box.SelStart() == 0) return;
                box.SetSelStart(box.SelStart() - 1);
                box.SetSelLength(1);
            }
            box.SetSelText("");
            return;
        }
        std::string add(1, upper ? UpperChar(ch) : ch);
        // Enter goes in as two bytes, and both count against the maximum length below.
        if (ch == '\r') {
            if (!multiLine) return;
            add = "\r\n";
        }
        // Selected text is about to be replaced, so it does not count. With a limit of 10, a full
        // box and 3 bytes selected, one more byte gives 10 - 3 + 1 = 8 and fits; with nothing
        // selected it gives 11 and beeps. A limit of 0 means none.
        if (maxLength > 0 && static_cast<int>(text.size()) - box.SelLength() + static_cast<int>(add.size()) > maxLength) {
            Beep();
            return;
        }
        box.SetSelText(add);
    };
    switch (c.kind()) {
    case Kind::TextBox: {
        auto& t = static_cast<TextBox&>(c);
        // A byte the box does not take is not typed at all; an LF alone starts a line.
        if (ch != '\b' && TakenText(t, std::string_view(&ch, 1)).empty()) break;
        if (ch == '\n') ch = '\r';
        edit(t, t.Locked, t.MaxLength, t.UpperCase, t.MultiLine);
        break;
    }
    case Kind::RichTextBox: {
        auto& t = static_cast<RichTextBox&>(c);
        edit(t, t.Locked, 0, false, t.MultiLine);
        break;
    }
    case Kind::ComboBox: {
        auto& cb = static_cast<ComboBox&>(c);
        if (cb.Style == 2) {
            // A drop-down list jumps to the next item beginning with the letter typed.
            int i = cb.FindString(std::string(1, ch), cb.ListIndex());
            if (i >= 0) cb.SetListIndex(i);
        } else {
            edit(cb, cb.Locked, cb.MaxLength, false, false);
        }
        break;
    }
    default:
        break;
    }
}

// The KeyPress character of a key, or 0 when the key makes none.
int CharOf(int keyCode, int shift) {
    if (shift & vbAltMask) return 0;
    bool sh = (shift & vbShiftMask) != 0;
    if (keyCode >= 'A' && keyCode <= 'Z') {
        // Ctrl with a letter makes the control codes 1 to 26: Ctrl+C is 67 - 65 + 1 = 3.
        if (shift & vbCtrlMask) return keyCode - 'A' + 1;
        return sh ? keyCode : keyCode + 32;
    }
    if (shift & vbCtrlMask) return 0;
    // A shifted digit makes 0 here, as do punctuation keys; Key's typed argument supplies such
    // characters.
    if (keyCode >= '0' && keyCode <= '9' && !sh) return keyCode;
    if (keyCode == vbKeySpace || keyCode == vbKeyBack || keyCode == vbKeyReturn || keyCode == vbKeyEscape) return keyCode;
    return 0;
}

// Gives the first match in the form's control order. A flagged button that cannot be reached is
// passed over, so a later one may answer; null means none.
CommandButton* FindButton(Form& form, bool wantDefault) {
    for (Control* c : form.Controls()) {
        if (c->kind() != Kind::CommandButton) continue;
        auto* b = static_cast<CommandButton*>(c);
        if ((wantDefault ? b->Default : b->Cancel) && detail::Reachable(*b)) return b;
    }
    return nullptr;
}

// The pointer leads into the control itself and is good only as long as the control lives. Null
// tells AccessKey to skip the control.
const std::string* CaptionOf(Control& c) {
    switch (c.kind()) {
    case Kind::CommandButton: return &static_cast<CommandButton&>(c).Caption;
    case Kind::CheckBox: return &static_cast<CheckBox&>(c).Caption;
    case Kind::OptionButton: return &static_cast<OptionButton&>(c).Caption;
    case Kind::Label: return &static_cast<Label&>(c).Caption;
    case Kind::Frame: return &static_cast<Frame&>(c).Caption;
    default: return nullptr;
    }
}

bool HasAccessKey(const std::string& caption, int keyCode) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        // A doubled ampersand is a literal one, so both are stepped over. In "Save && E&xit" the
        // pair is skipped and x decides, matching key code 'X'. The first single ampersand settles
        // the answer.
        if (caption[i + 1] == '&') { ++i; continue; }
        return UpperChar(caption[i + 1]) == static_cast<char>(keyCode);
    }
    return false;
}


// Walks up through the containers, so one hidden or disabled parent menu also shuts off the
// shortcuts of the items below it.
bool MenuReachable(const Menu& m) {
    for (const Control* p = &m; p; p = p->Container)
        if (!p->Visible || !p->Enabled) return false;
    return true;
}

bool AccessKey(Form& form, int keyCode) {
    for (size_t i = 0; i < form.Controls().size(); ++i) {
        Control* c = form.Controls()[i];
        const std::string* caption = CaptionOf(*c);
        if (!caption || !HasAccessKey(*caption, keyCode) || !detail::Reachable(*c)) continue;
        if (c->kind() == Kind::Label || c->kind() == Kind::Frame) {
            // A label's access key moves the focus to the control after it in tab order.
            if (Control* next = detail::NextInTabOrder(form, c, false)) User::Focus(*next);
        } else {
            User::Click(*c);
        }
        // The key counts as used even when the focus or the click was refused, so Key goes no
        // further with it.
        return true;
    }
    return false;
}

// Keys with an effect of their own in the focused control.
bool ControlKey(Control& c, int keyCode) {
    auto step = [&](int count, int index, auto set) {
        int to = index;
        if (keyCode == vbKeyDown) to = std::min(count - 1, index + 1);
        else if (keyCode == vbKeyUp) to = std::max(0, index - 1);
        else return false;
        if (count > 0 && to != index) set(to);
        return true;
    };
    switch (c.kind()) {
    case Kind::ListBox: {
        auto& l = static_cast<ListBox&>(c);
        return step(l.ListCount(), l.ListIndex(), [&](int i) { l.SetListIndex(i); });
    }
    case Kind::ComboBox: {
        auto& cb = static_cast<ComboBox&>(c);
        return step(cb.ListCount(), cb.ListIndex(), [&](int i) { cb.SetListIndex(i); });
    }
    case Kind::TextBox: {
        auto& t = static_cast<TextBox&>(c);
        int len = static_cast<int>(t.Text().size());
        switch (keyCode) {
        case vbKeyHome: t.SetSelStart(0); return true;
        case vbKeyEnd: t.SetSelStart(len); return true;
        case vbKeyLeft: t.SetSelStart(std::max(0, t.SelStart() - 1)); return true;
        // Right goes past a selection in one step: start 2 with length 3 leads to 5. Without a
        // selection it moves by one, up to the end of the text.
        case vbKeyRight: t.SetSelStart(std::min(len, t.SelStart() + std::max(1, t.SelLength()))); return true;
        case vbKeyDelete:
            if (t.Locked) return true;
            // Delete without a selection selects the character after the caret first; at the end
            // of the text the key is used up with no effect.
            if (t.SelLength() == 0) {
                if (t.SelStart() >= len) return true;
                t.SetSelLength(1);
            }
            t.SetSelText("");
            return true;
        default: return false;
        }
    }
    default:
        return false;
    }
}

// Kinds without a text selection are left alone, so Retype can call this for any control.
void SelectAll(Control& c) {
    if (c.kind() == Kind::TextBox) {
        auto& t = static_cast<TextBox&>(c);
        t.SetSelStart(0);
        t.SetSelLength(static_cast<int>(t.Text().size()));
    } else if (c.kind() == Kind::ComboBox) {
        auto& cb = static_cast<ComboBox&>(c);
        cb.SetSelStart(0);
        cb.SetSelLength(static_cast<int>(cb.Text().size()));
    } else if (c.kind() == Kind::RichTextBox) {
        auto& t = static_cast<RichTextBox&>(c);
        t.SetSelStart(0);
        t.SetSelLength(static_cast<int>(t.Text().size()));
    }
}

// Where a control lies on its form: its place plus its containers'.
void FormPlace(const Control& c, int& x, int& y) {
    // A control at Left 10 in a frame at Left 100 lies at 110. The walk ends at a control with no
    // container, one placed directly on the form.
    x = y = 0;
    for (const Control* p = &c; p; p = p->Container) {
        x += p->Left;
        y += p->Top;
    }
}

// Enabled is not asked, so a disabled control still covers what lies behind it. Hidden containers
// need no check here, because ControlAt enters a container only after it passed this test.
bool TakesMouse(const Control& c) {
    switch (c.kind()) {
    case Kind::Menu: case Kind::Timer: case Kind::CommonDialog: case Kind::Line: case Kind::Shape:
        return false;
    default:
        return c.Visible;
    }
}

bool OnShownTab(const Control& c) {
    if (!c.Container || c.Container->kind() != Kind::TabControl) return true;
    auto* tabs = static_cast<const TabControl*>(c.Container);
    int tab = tabs->TabOf(c);
    // A negative tab number counts as shown whichever tab is in front.
    return tab < 0 || tab == tabs->Tab();
}

// The control in front at a point of the form, going down into the container in front.
Control* ControlAt(Form& form, int x, int y) {
    const std::vector<Control*>& all = form.Controls();
    Control* within = nullptr;
    // Each round looks only at the direct children of the container found so far, null standing
    // for the form, and goes one level deeper.
    for (;;) {
        Control* front = nullptr;
        for (Control* c : all) {
            if (c->Container != within || !TakesMouse(*c) || !OnShownTab(*c)) continue;
            int cx = 0, cy = 0;
            FormPlace(*c, cx, cy);
            // The right and bottom edges are outside: Left 10 with Width 20 covers 10 to 29, so
            // neighbours that touch never share a point.
            if (x < cx || y < cy || x >= cx + c->Width || y >= cy + c->Height) continue;
            // Later in the list and no further back is in front.
            if (!front || c->StackOrder() >= front->StackOrder()) front = c;
        }
        // No child at the point means the container itself was hit, or null for the bare form.
        if (!front) return within;
        Kind k = front->kind();
        if (k != Kind::Frame && k != Kind::PictureBox && k != Kind::TabControl) return front;
        within = front;
    }
}

} // namespace

bool User::Focus(Control& c) {
    if (!detail::CanTakeFocus(c)) return false;
    if (Screen.ActiveForm() != &c.Parent()) detail::Activate(&c.Parent());
    // Procedures run by the move may send the focus elsewhere, so success also requires that the
    // control still holds it afterwards.
    return FormEvents::MoveFocus(c.Parent(), &c) && c.Parent().ActiveControl() == &c;
}

bool User::Click(Control& c) {
    if (c.kind() == Kind::Menu) {
        ChooseMenu(static_cast<Menu&>(c));
        return true;
    }
    if (!detail::Reachable(c)) return false;
    // A control that cannot hold the focus, such as a label, goes straight on; for the others a
    // refused focus ends the click before any mouse event.
    if (c.Focusable() && !Focus(c)) return false;
    MouseClickEvents(c);
    switch (c.kind()) {
    case Kind::CheckBox: {
        auto& cb = static_cast<CheckBox&>(c);
        // Any value other than vbChecked, the grayed one included, becomes checked.
        cb.SetValue(cb.Value() == vbChecked ? vbUnchecked : vbChecked);
        break;
    }
    case Kind::OptionButton: {
        auto& o = static_cast<OptionButton&>(c);
        // An option already on would see no change from SetValue, so its Click is raised directly.
        if (o.Value()) o.Click();
        else o.SetValue(true);
        break;
    }
    default:
        c.Click();
        break;
    }
    return true;
}

// The first click runs in full, with its change of state, before DblClick; a refused click stops
// both.
bool User::DblClick(Control& c) {
    if (!Click(c)) return false;
    c.DblClick();
    return true;
}

void User::Type(Control& c, const std::string& text) {
    if (!Focus(c)) return;
    Form& form = c.Parent();
    for (char ch : text) {
        // Without the unsigned step, bytes above 127 would reach the procedures as negative codes
        // where char is signed.
        int k = static_cast<unsigned char>(ch);
        // The form sees the key before the control. Either may replace the code, and the replaced
        // one is what gets inserted, or set it to 0 to drop this character and go on to the next.
        if (form.KeyPreview) FormEvents::KeyPress(form, k);
        if (k == 0) continue;
        c.KeyPress(k);
        if (k == 0) continue;
        Insert(c, static_cast<char>(k));
    }
}

void User::Paste(TextBox& box, const std::string& text) {
    if (!Focus(box) || box.Locked) return;
    std::string add = text;
    // A single-line box takes the clipboard's first line, as the toolkit's paste does.
    if (!box.MultiLine) add = add.substr(0, add.find_first_of("\r\n"));
    // Bytes the box refuses are dropped before the room is measured, so they use none of it.
    add = TakenText(box, add);
    if (box.MaxLength > 0) {
        // The selection's room is free again: limit 10, 8 bytes held and 3 selected leave 5. Text
        // that is too long is cut to fit, where typing would beep and stop. A negative result
        // counts as 0.
        const int room = box.MaxLength - (static_cast<int>(box.Text().size()) - box.SelLength());
        if (room < static_cast<int>(add.size())) add.resize(static_cast<size_t>(std::max(0, room)));
    }
    box.SetSelText(add);
}

void User::Retype(Control& c, const std::string& text) {
    if (!Focus(c)) return;
    SelectAll(c);
    // With everything selected, the first character typed replaces the old text. Empty text would
    // type nothing, so a Backspace clears the selection instead and still passes through KeyPress.
    if (!text.empty()) {
        Type(c, text);
        return;
    }
    int k = vbKeyBack;
    if (c.Parent().KeyPreview) FormEvents::KeyPress(c.Parent(), k);
    if (k) c.KeyPress(k);
    if (k) Insert(c, '\b');
}

void User::Pick(ListBox& list, int index) {
    if (!detail::Reachable(list) || !Focus(list)) return;
    MouseClickEvents(list);
    if (list.MultiSelect != 0 && list.Style == 0) {
        // Every click of a multi-select list changes the selection, so each raises Click,
        // also a second one on the current line.
        list.SetSelected(index, !list.Selected(index));
        // Must be read before SetListIndex, after which the old line is no longer known.
        const bool moved = list.ListIndex() != index;
        list.SetListIndex(index);
        if (!moved) list.Click();
        return;
    }
    list.SetListIndex(index);
}

void User::Pick(ComboBox& combo, int index) {
    if (!detail::Reachable(combo) || !Focus(combo)) return;
    // DropDown comes first so that a procedure filling the list there has done so before the index
    // is used.
    combo.DropDown();
    combo.SetListIndex(index);
}

// Toggles the mark rather than setting it: a second call on the same line takes it back.
void User::Check(ListBox& list, int index) {
    if (!detail::Reachable(list) || !Focus(list)) return;
    list.SetSelected(index, !list.Selected(index));
    list.SetListIndex(index);
}

void User::Key(Form& form, int keyCode, int shift, int typed) {
    if (!form.Visible()) return;
    // Menu shortcuts are taken before the window sees the key.
    for (Control* c : form.Controls()) {
        if (c->kind() != Kind::Menu) continue;
        auto* m = static_cast<Menu*>(c);
        // The shift state must match exactly. The test for 0 keeps an empty key from matching a
        // menu whose ShortcutKey is 0.
        if (m->ShortcutKey == keyCode && m->ShortcutShift == shift && keyCode != 0 && MenuReachable(*m)) {
            ChooseMenu(*m);
            return;
        }
    }
    // Procedures may change keyCode on the way; KeyUp must still report the key that was pressed.
    const int original = keyCode;
    Control* focus = form.ActiveControl();
    FormEvents::KeyDown(form, keyCode, shift);
    // A key taken by EntryKeyDown never reaches the control's KeyDown and ends the whole sequence
    // below.
    if (keyCode != 0 && focus && focus->EntryKeyDown(keyCode, shift)) keyCode = 0;
    if (keyCode != 0 && focus) focus->KeyDown(keyCode, shift);
    if (keyCode == 0) return; // a procedure took the key

    // KeyDown procedures may have moved the focus; from here on the key belongs to the control
    // that holds it now.
    focus = form.ActiveControl();
    bool plain = (shift & (vbCtrlMask | vbAltMask)) == 0;
    if (keyCode == vbKeyReturn && plain) {
        // A button and a multi-line text box keep Enter for themselves. Elsewhere it goes to the
        // default button, and if there is none it continues as an ordinary character.
        bool ownEnter = focus && (focus->kind() == Kind::CommandButton ||
                                  (focus->kind() == Kind::TextBox && static_cast<TextBox*>(focus)->MultiLine));
        if (!ownEnter) {
            if (CommandButton* b = FindButton(form, true)) { b->Click(); return; }
        } else if (focus->kind() == Kind::CommandButton) {
            focus->Click();
            return;
        }
    }
    if (keyCode == vbKeyEscape && plain) {
        // Without a cancel button Escape goes on to KeyPress as 27, but it is below 32 and so
        // never inserted.
        if (CommandButton* b = FindButton(form, false)) { b->Click(); return; }
    }
    if (keyCode == vbKeyTab && (shift & (vbCtrlMask | vbAltMask)) == 0) {
        if (Control* next = detail::NextInTabOrder(form, focus, (shift & vbShiftMask) != 0)) Focus(*next);
        return;
    }
    // Ctrl and Alt together are left out because AltGr arrives as that pair on Windows and types
    // characters.
    if ((shift & vbAltMask) && !(shift & vbCtrlMask) && AccessKey(form, keyCode)) return;
    if (keyCode == vbKeySpace && plain && focus &&
        (focus->kind() == Kind::CommandButton || focus->kind() == Kind::CheckBox || focus->kind() == Kind::OptionButton)) {
        Click(*focus);
    } else if (focus && ControlKey(*focus, keyCode)) {
        // handled by the control
    } else if (int ascii = typed > 0 ? typed : CharOf(keyCode, shift)) {
        if (form.KeyPreview) FormEvents::KeyPress(form, ascii);
        if (ascii && focus) focus->KeyPress(ascii);
        // Control codes such as 3 for Ctrl+C raise KeyPress but put nothing into the text;
        // Backspace and Enter are the exceptions.
        if (ascii && focus && (ascii >= 32 || ascii == '\b' || ascii == '\r')) Insert(*focus, static_cast<char>(ascii));
    }
    int up = original;
    if (form.KeyPreview) FormEvents::KeyUp(form, up, shift);
    // KeyUp goes to the control focused at the end, which need not be the one that got KeyDown.
    if (up && form.ActiveControl()) form.ActiveControl()->KeyUp(up, shift);
}

bool User::CloseBox(Form& form) { return form.Unload(vbFormControlMenu); }

void User::ChooseMenu(Menu& item) {
    if (!MenuReachable(item) || item.IsSeparator()) return;
    // Each menu on the way down runs its Click as it drops down, then the item's own.
    std::vector<Menu*> chain;
    // Collected from the inside out and run in reverse: for File, Recent and an item, the chain is
    // Recent, File, and File's Click comes first. The cast relies on a menu's containers all being
    // menus.
    for (Control* p = item.Container; p; p = p->Container) chain.push_back(static_cast<Menu*>(p));
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Click();
    item.Click();
}

// A column head is clicked without moving the focus to the list.
void User::ClickColumn(ListView& lv, int column) {
    if (!detail::Reachable(lv)) return;
    lv.ColumnClick(lv.Columns(column));
}

void User::ClickItem(ListView& lv, int item) {
    if (!detail::Reachable(lv) || !Focus(lv)) return;
    ListItem& it = lv.Items(item);
    MouseClickEvents(lv);
    // The item is selected before ItemClick and Click, so their procedures already find it as the
    // selected one.
    lv.SetSelectedItem(&it);
    lv.ItemClick(it);
    lv.Click();
}

void User::ClickHead(DataGrid& grid, int column) {
    if (!detail::Reachable(grid)) return;
    grid.HeadClick(column);
}

void User::ClickRow(DataGrid& grid, int row, int shift) {
    if (!detail::Reachable(grid) || !Focus(grid)) return;
    grid.MouseDown(vbLeftButton, shift, 0, 0);
    // The row changes between press and release, so MouseUp and Click see the new row; shift goes
    // along for ChooseRow to act on.
    grid.ChooseRow(row, shift);
    grid.MouseUp(vbLeftButton, shift, 0, 0);
    grid.Click();
}

void User::ClickTab(TabControl& tabs, int tab) {
    if (!detail::Reachable(tabs) || !Focus(tabs)) return;
    tabs.SetTab(tab);
}

// Press and release of any button, without focus or Click, for procedures that act on the mouse
// events themselves.
bool User::MouseUp(Control& c, int button, int shift, float x, float y) {
    if (!detail::Reachable(c)) return false;
    c.MouseDown(button, shift, x, y);
    c.MouseUp(button, shift, x, y);
    return true;
}

bool User::ClickDate(MonthView& month, double date) {
    if (!detail::Reachable(month) || !Focus(month)) return false;
    month.MouseDown(vbLeftButton, 0, 0, 0);
    month.SetValue(date);
    month.MouseUp(vbLeftButton, 0, 0, 0);
    // Passes the value the control holds after SetValue, not the argument.
    month.DateClick(month.Value());
    month.Click();
    return true;
}

bool User::DblClickDate(MonthView& month, double date) {
    if (!ClickDate(month, date)) return false;
    month.DateDblClick(month.Value());
    month.DblClick();
    return true;
}

bool User::ClickAt(Form& form, int x, int y) {
    Control* c = ControlAt(form, x, y);
    if (!c) return false;
    // Other kinds take an ordinary click without the position; a grid needs it to find the cell.
    if (c->kind() != Kind::FlexGrid) return Click(*c);
    auto& g = static_cast<FlexGrid&>(*c);
    if (!detail::Reachable(g) || !Focus(g)) return false;
    int gx = 0, gy = 0;
    FormPlace(g, gx, gy);
    // The grid works from its own corner: form x 130 with the grid at 100 asks for the column at
    // 30.
    int row = g.RowAt(y - gy), col = g.ColAt(x - gx);
    g.MouseDown(vbLeftButton, 0, static_cast<float>(x - gx), static_cast<float>(y - gy));
    // A point beside the cells chooses none, yet the mouse events and Click still run.
    if (row >= 0 && col >= 0) g.ClickedCell(row, col);
    g.MouseUp(vbLeftButton, 0, static_cast<float>(x - gx), static_cast<float>(y - gy));
    g.Click();
    return true;
}

bool User::ClickCell(FlexGrid& grid, int row, int col) {
    int gx = 0, gy = 0;
    FormPlace(grid, gx, gy);
    // Aims at the middle of the cell as a point on the form: grid at 100, column at 60 and 40 wide
    // give 180. A control lying in front of the grid there gets the click instead.
    return ClickAt(grid.Parent(), gx + grid.ColPos(col) + grid.ColWidth(col) / 2,
                   gy + grid.RowPos(row) + grid.RowHeight(row) / 2);
}

void User::Resize(Form& form, int width, int height) {
    // A maximized or minimized window keeps its size; the request is ignored.
    if (form.WindowState() != vbNormal) return;
    FormEvents::SetSize(form, width, height);
}

} // namespace ui
