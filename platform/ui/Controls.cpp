// platform/ui/Controls.cpp -- the controls' properties and the events their setters raise.
#include "platform/ui/Controls.h"

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/os/Clock.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Form.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace ui {

namespace fs = std::filesystem;

namespace {

// These helpers are marked noreturn because callers use them as bare guards: the statement after
// an if that calls one relies on the tested range, with no else or return. One that came back
// would let the bad index through.
[[noreturn]] void BadValue() { basic::Raise(basic::ErrInvalidPropertyValue); }
[[noreturn]] void BadCall() { basic::Raise(basic::ErrInvalidCall); }
[[noreturn]] void BadIndex() { basic::Raise(35600, "Index out of bounds"); }
[[noreturn]] void BadIndex381() { basic::Raise(basic::ErrInvalidPropertyArrayIndex); }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A text and its selection, shared by text box, combo box and rich text box.
std::string SelectedPart(const std::string& text, int start, int length) {
    // The start is clamped because substr throws when it lies past the end, while too long a
    // length is simply cut off there. With "hello", start 3 and length 10 the result is "lo".
    auto s = static_cast<size_t>(Clamp(start, 0, static_cast<int>(text.size())));
    return text.substr(s, static_cast<size_t>(length));
}

void ReplaceSelection(std::string& text, int& start, int& length, const std::string& with) {
    // Both ends are brought inside the text first, so replace cannot throw on a selection left
    // over from a longer text. Replacing start 2, length 3 of "abcdef" with "XY" gives "abXYf" and
    // leaves an empty selection at 4, just behind the new text.
    int len = static_cast<int>(text.size());
    start = Clamp(start, 0, len);
    length = Clamp(length, 0, len - start);
    text.replace(static_cast<size_t>(start), static_cast<size_t>(length), with);
    start += static_cast<int>(with.size());
    length = 0;
}

void SetStart(const std::string& text, int& start, int& length, int v) {
    // Setting the start collapses the selection, so code that wants a range must set the start
    // first and the length second. A start past the end becomes the end; a negative one is an
    // error.
    if (v < 0) BadValue();
    start = std::min(v, static_cast<int>(text.size()));
    length = 0;
}

void SetLength(const std::string& text, int start, int& length, int v) {
    // The cut relies on start already lying within the text, otherwise the result could turn
    // negative. In "hello" with start 3, asking for 10 gives 2.
    if (v < 0) BadValue();
    length = std::min(v, static_cast<int>(text.size()) - start);
}

} // namespace

// ---- Label, text box, buttons, frame ---------------------------------------------------

Label::Label(Form* owner, std::string name, int index) : Control(owner, Kind::Label, std::move(name), index) {}
// The CopyDesign methods are the second half of ControlArray::Load, which runs CopyLook for the
// properties shared by every control and then this for the type's own. A new design property has
// to be added here as well, or loaded elements will miss it.
void Label::CopyDesign(const Label& o) {
    Caption = o.Caption; Alignment = o.Alignment; AutoSize = o.AutoSize; WordWrap = o.WordWrap;
    BackStyle = o.BackStyle; BorderStyle = o.BorderStyle; UseMnemonic = o.UseMnemonic;
}

TextBox::TextBox(Form* owner, std::string name, int index) : Control(owner, Kind::TextBox, std::move(name), index) {}
// Filters incoming text for a box without touching the box. Nulls and the characters in Refuses go
// first, then line ends are dropped for a single-line box or brought to CR LF for a multi-line
// one, so "a\rb\nc" becomes "a\r\nb\r\nc". MaxLength and UpperCase are not applied here.
std::string TakenText(const TextBox& box, std::string_view text) {
    std::string taken;
    taken.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0' || box.Refuses.find(c) != std::string::npos) continue;
        if (c == '\r' || c == '\n') {
            if (!box.MultiLine) continue;
            // Steps over the LF of a CR LF pair, which would otherwise be met on the next turn as
            // a line end of its own and double the break.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            taken += "\r\n";
            continue;
        }
        taken += c;
    }
    return taken;
}

void TextBox::CopyDesign(const TextBox& o) {
    MaxLength = o.MaxLength; Locked = o.Locked; MultiLine = o.MultiLine; ScrollBars = o.ScrollBars;
    PasswordChar = o.PasswordChar; Alignment = o.Alignment; BorderStyle = o.BorderStyle;
    HideSelection = o.HideSelection; UpperCase = o.UpperCase; Refuses = o.Refuses;
}

// Stores the text as given, without TakenText or MaxLength. The selection is reset before Change
// so that the procedure sees a consistent box. Change is raised for an equal text too, so a Change
// procedure that sets the text must have its own condition for stopping.
void TextBox::SetText(std::string v) {
    text_ = std::move(v);
    selStart_ = 0;
    selLength_ = 0;
    Change();
}

std::string TextBox::SelText() const { return SelectedPart(text_, selStart_, selLength_); }
void TextBox::SetSelStart(int v) { SetStart(text_, selStart_, selLength_, v); }
void TextBox::SetSelLength(int v) { SetLength(text_, selStart_, selLength_, v); }
void TextBox::SetSelText(const std::string& v) {
    ReplaceSelection(text_, selStart_, selLength_, v);
    Change();
}

// Finds the shortcut of a button: OwnKey when there is one, otherwise the name in angle brackets
// that ends the tool tip. A tip ending in Ctrl+S in brackets yields code 'S' with vbCtrlMask.
// Whatever cannot be read gives an empty NamedKey, not an error.
ButtonRole::NamedKey ButtonRole::Key() const {
    if (OwnKey) return *OwnKey;
    const size_t open = ToolTipText.rfind('<'), close = ToolTipText.rfind('>');
    // The closing bracket has to be the very last character, so brackets in the middle of a tip
    // are ordinary text.
    if (open == std::string::npos || close == std::string::npos || close < open || close + 1 != ToolTipText.size())
        return {};
    std::string_view rest(ToolTipText);
    rest = rest.substr(open + 1, close - open - 1);
    int shift = 0;
    // Peels modifiers off the front one at a time; Ctrl+Shift+F5 leaves "F5" with two bits set in
    // shift. A plus sign at the very end is not taken as a separator, which keeps rest from
    // becoming empty. An unknown modifier rejects the whole name.
    for (size_t plus; (plus = rest.find('+')) != std::string_view::npos && plus + 1 < rest.size();) {
        const std::string_view mod = rest.substr(0, plus);
        if (mod == "Ctrl") shift |= vbCtrlMask;
        else if (mod == "Alt") shift |= vbAltMask;
        else if (mod == "Shift") shift |= vbShiftMask;
        else return {};
        rest.remove_prefix(plus + 1);
    }
    static constexpr std::pair<std::string_view, int> named[] = {
        {"Ins", vbKeyInsert}, {"Insert", vbKeyInsert}, {"Del", vbKeyDelete}, {"Delete", vbKeyDelete},
        {"PgUp", vbKeyPageUp}, {"PgDn", vbKeyPageDown}, {"Home", vbKeyHome}, {"End", vbKeyEnd},
    };
    for (auto [name, code] : named)
        if (rest == name) return {code, shift};
    if (rest.size() >= 2 && rest.size() <= 3 && rest[0] == 'F') {
        int n = 0;
        // A character that is no digit sets n to 99, and further digits only make it larger, so
        // the range test below rejects it wherever it stands: "F1x" ends at 99, "Fx1" at 991.
        // "F12" gives 12 and thus vbKeyF1 + 11.
        for (char ch : rest.substr(1)) n = ch >= '0' && ch <= '9' ? n * 10 + (ch - '0') : 99;
        if (n >= 1 && n <= 24) return {vbKeyF1 + n - 1, shift};
        return {};
    }
    // A letter or digit is a key only with Ctrl: alone it is typed, with Alt alone the
    // caption's access key.
    const bool letter = rest.size() == 1 && ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= '0' && rest[0] <= '9'));
    // The character itself serves as the key code, since Visual Basic's codes for A to Z and 0 to
    // 9 equal their ASCII values. Small letters do not qualify.
    if (letter && (shift & vbCtrlMask)) return {rest[0], shift};
    return {};
}

CommandButton::CommandButton(Form* owner, std::string name, int index)
    : Control(owner, Kind::CommandButton, std::move(name), index) {}
// Carries a role's settings over to the button. Default and Cancel are only ever switched on here,
// so a role without them leaves a button that already has them as it was; the same goes for Style
// and BackColor when the role is not graphical. The key is worked out from the role, whose tip may
// name it.
void CommandButton::ApplyRole(const ButtonRole& role) {
    Caption = role.Caption;
    ToolTipText = role.ToolTipText;
    if (role.Default) Default = true;
    if (role.Cancel) Cancel = true;
    const ButtonRole::NamedKey key = role.Key();
    Key = key.Code;
    KeyShift = key.Shift;
    KeyWhileDisabled = role.KeyWhileDisabled;
    TabRank = role.TabRank;
    if (role.Graphical) {
        Style = 1;
        BackColor = role.BackColor;
    }
}
void CommandButton::CopyDesign(const CommandButton& o) {
    Caption = o.Caption; Style = o.Style; Picture = o.Picture; // Default, Cancel and Key stay unique
}

CheckBox::CheckBox(Form* owner, std::string name, int index) : Control(owner, Kind::CheckBox, std::move(name), index) {}
void CheckBox::CopyDesign(const CheckBox& o) { Caption = o.Caption; Alignment = o.Alignment; Style = o.Style; }
// Click is raised for a change made by code just as for one made by the user, but not when the
// value stays the same. The value is stored before the event, so a Click procedure reads the new
// state and may set it again without looping.
void CheckBox::SetValue(int v) {
    if (v < vbUnchecked || v > vbGrayed) BadValue();
    if (v == value_) return;
    value_ = v;
    Click();
}

OptionButton::OptionButton(Form* owner, std::string name, int index)
    : Control(owner, Kind::OptionButton, std::move(name), index) {}
void OptionButton::CopyDesign(const OptionButton& o) { Caption = o.Caption; Alignment = o.Alignment; Style = o.Style; }
// Keeps at most one button set among those with the same Container on the form, array elements
// included. Clearing a button raises nothing and may leave the group with none set. Setting one
// clears the others through value_ directly, so they raise no event, and does so before Click,
// whose procedure then finds a single button set.
void OptionButton::SetValue(bool v) {
    if (!v) {
        value_ = false;
        return;
    }
    if (value_) return;
    for (Control* c : Parent().Controls())
        if (c != this && c->kind() == Kind::OptionButton && c->Container == Container)
            static_cast<OptionButton*>(c)->value_ = false;
    value_ = true;
    Click();
}

Frame::Frame(Form* owner, std::string name, int index) : Control(owner, Kind::Frame, std::move(name), index) {}
void Frame::CopyDesign(const Frame& o) { Caption = o.Caption; BorderStyle = o.BorderStyle; }

// ---- Lists --------------------------------------------------------------------------------

namespace {
// The one ordering used by ItemList for sorting, searching and merging. It is strictly "before",
// so texts that differ only in case count as equals and keep the order in which they were added.
bool TextBefore(const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; }
} // namespace

// Lets a list show lines that are made on demand instead of stored. Data and selection get their
// full length at once, so they work while text is still empty. The function is kept until the list
// is cleared or TakeInSource runs, and whatever it captures must live that long. An empty function
// or a negative count gives an empty list.
void ItemList::SetSource(int count, std::function<std::string(int)> line) {
    Clear();
    source_ = std::move(line);
    sourceCount_ = source_ ? std::max(0, count) : 0;
    data.assign(static_cast<size_t>(sourceCount_), 0);
    selected.assign(static_cast<size_t>(sourceCount_), 0);
}

// Turns a list of supplied lines into an ordinary one, which changing it requires. Data, selection
// and the current index stay, because the positions do not move. The lines may come in any order,
// so inOrder_ is measured here; Settle chooses its method by it.
void ItemList::TakeInSource() {
    if (!source_) return;
    text.clear();
    text.reserve(static_cast<size_t>(sourceCount_));
    for (int i = 0; i < sourceCount_; ++i) text.push_back(source_(i));
    source_ = nullptr;
    sourceCount_ = 0;
    placed_ = text.size();
    inOrder_ = std::is_sorted(text.begin(), text.end(), TextBefore);
}

// An item without an index in a sorted list is only appended: entries from placed_ on are waiting,
// and Settle later puts them all in place with one sort. newIndex is not known until then. An
// explicit index refers to the settled order, so that branch settles first; index equal to the
// count appends.
void ItemList::Add(std::string item, int index) {
    TakeInSource();
    int n = Count();
    if (index < -1 || index > n) BadCall();
    if (index == -1 && sorted) {
        text.push_back(std::move(item));
        data.push_back(0);
        selected.push_back(0);
        return;
    }
    Settle();
    int at = index == -1 ? n : index;
    InsertAt(at, std::move(item));
    // Only the two neighbours of the new item can break the order, so only they are compared.
    // Inserting "b" at 0 before "a" makes inOrder_ false, and it then stays false until the list
    // is cleared or filled from a source.
    if (inOrder_)
        inOrder_ = (at == 0 || !TextBefore(text[at], text[at - 1])) &&
                   (at + 1 == Count() || !TextBefore(text[at + 1], text[at]));
    placed_ = text.size();
}

// Text, data and selected are parallel and must shift together. The current item stays current:
// with listIndex 2, an insert at 2 moves it to 3, while -1 is below every position and stays. The
// caller has to bring placed_ up to date.
void ItemList::InsertAt(int at, std::string item) {
    text.insert(text.begin() + at, std::move(item));
    data.insert(data.begin() + at, 0);
    selected.insert(selected.begin() + at, 0);
    if (listIndex >= at) ++listIndex;
    newIndex = at;
}

void ItemList::AddWithData(std::vector<std::string> items, std::vector<int32_t> itemData) {
    // Checked before anything changes, so a mismatch leaves the list as it was. In an unsorted
    // list Add reports each place through newIndex and the data goes there; in a sorted one the
    // place is not yet known, so text and data wait side by side and Settle moves them as a pair.
    if (items.size() != itemData.size()) BadCall();
    TakeInSource();
    if (!sorted) {
        for (size_t k = 0; k < items.size(); ++k) {
            Add(std::move(items[k]), -1);
            data[static_cast<size_t>(newIndex)] = itemData[k];
        }
        return;
    }
    for (size_t k = 0; k < items.size(); ++k) {
        text.push_back(std::move(items[k]));
        data.push_back(itemData[k]);
        selected.push_back(0);
    }
    Settle();
}

// Brings waiting entries into their sorted places. Entries below placed_ are in position, those
// from placed_ on are not, and equal counts mean there is nothing to do. Code that reads or
// changes by position has to run this first, as Remove and SetText do.
void ItemList::Settle() {
    size_t n = text.size();
    if (placed_ == n) return;
    // The waiting texts are moved out and the arrays cut back to the placed part, so that both
    // methods below start from a plain settled list.
    std::vector<std::string> waiting(std::make_move_iterator(text.begin() + static_cast<long>(placed_)),
                                     std::make_move_iterator(text.end()));
    const std::vector<int32_t> waitingData(data.begin() + static_cast<long>(placed_), data.end());
    text.resize(placed_);
    data.resize(placed_);
    selected.resize(placed_);
    if (!inOrder_) {
        // Insertion into a list that is not in order lands where the binary search
        // happens to, so only inserting one by one places as it always did.
        for (size_t w = 0; w < waiting.size(); ++w) {
            auto it = std::upper_bound(text.begin(), text.end(), waiting[w], TextBefore);
            const int at = static_cast<int>(it - text.begin());
            InsertAt(at, std::move(waiting[w]));
            data[static_cast<size_t>(at)] = waitingData[w];
        }
        placed_ = text.size();
        return;
    }
    // The waiting items in sorted order, equals as they were added; the last one added is the
    // last of its equals.
    std::vector<uint32_t> order(waiting.size());
    // Positions are sorted instead of the texts, so that each text can still find its data and the
    // last item added can be recognised.
    for (uint32_t w = 0; w < order.size(); ++w) order[w] = w;
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return TextBefore(waiting[a], waiting[b]); });
    // newIndex has to name the item added last, wherever it lands; this remembers it by its number
    // among the waiting ones.
    const uint32_t last = static_cast<uint32_t>(waiting.size() - 1);
    text.resize(n);
    data.resize(n);
    selected.resize(n);
    // Merge from the back; on equal texts the item already placed stays first.
    long i = static_cast<long>(placed_) - 1, j = static_cast<long>(waiting.size()) - 1, k = static_cast<long>(n) - 1;
    // Filling from the back needs no second array: k equals i + j + 1, so the slot written lies
    // beyond the placed items still to be read. With "a", "c" placed and "b" waiting, "c" moves to
    // 2 and "b" goes to 1. When the waiting items run out, the remaining placed ones are already
    // where they belong.
    for (; j >= 0; --k) {
        const uint32_t w = order[static_cast<size_t>(j)];
        if (i >= 0 && TextBefore(waiting[w], text[i])) {
            text[k] = std::move(text[i]);
            data[k] = data[i];
            selected[k] = selected[i];
            // Follows the current item to its new place. The new index lies above every i still to
            // come, so it cannot be matched and moved a second time.
            if (listIndex == i) listIndex = static_cast<int>(k);
            --i;
        } else {
            text[k] = std::move(waiting[w]);
            data[k] = waitingData[w];
            selected[k] = 0;
            if (w == last) newIndex = static_cast<int>(k);
            --j;
        }
    }
    placed_ = n;
}

// Settling first makes the index mean a place in the final order. Removing the current item leaves
// none current; removing one above it lowers listIndex, so 5 becomes 4 when item 2 goes. placed_
// must follow the shorter text, or Settle would take the difference for waiting items.
void ItemList::Remove(int index) {
    if (index < 0 || index >= Count()) BadCall();
    TakeInSource();
    Settle();
    text.erase(text.begin() + index);
    data.erase(data.begin() + index);
    selected.erase(selected.begin() + index);
    placed_ = text.size();
    if (listIndex == index) listIndex = -1;
    else if (listIndex > index) --listIndex;
    if (newIndex >= Count()) newIndex = -1;
    topIndex = Clamp(topIndex, 0, std::max(0, Count() - 1));
}

// The text is replaced where it stands, even in a sorted list, so the list may fall out of order;
// inOrder_ records that for the next Settle. The index is not checked here: callers such as
// ListBox::SetList do it.
void ItemList::SetText(int index, std::string v) {
    TakeInSource();
    Settle();
    text[index] = std::move(v);
    if (inOrder_)
        inOrder_ = (index == 0 || !TextBefore(text[index], text[index - 1])) &&
                   (index + 1 == Count() || !TextBefore(text[index + 1], text[index]));
}

// Also lets go of a line source. An empty list counts as in order, which gives later additions the
// fast merge again; the sorted flag is left alone.
void ItemList::Clear() {
    source_ = nullptr;
    sourceCount_ = 0;
    text.clear();
    data.clear();
    selected.clear();
    placed_ = 0;
    inOrder_ = true;
    listIndex = -1;
    newIndex = -1;
    topIndex = 0;
}

// Starts behind startAfter and wraps round, trying the start item itself last. With 4 items and
// startAfter 2 the order is 3, 0, 1, 2; with -1 it is 0 to 3. A start outside the list is taken as
// -1. Case is ignored, and without exact a matching beginning is enough.
int ItemList::Find(std::string_view s, int startAfter, bool exact) const {
    int n = Count();
    if (n == 0) return -1;
    int start = (startAfter < -1 || startAfter >= n) ? -1 : startAfter;
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        const std::string line = Line(i);
        bool hit = exact ? CompareNoCase(line, s) == 0 : StartsWithNoCase(line, s);
        if (hit) return i;
    }
    return -1;
}

ListBox::ListBox(Form* owner, std::string name, int index) : Control(owner, Kind::ListBox, std::move(name), index) {}
void ListBox::CopyDesign(const ListBox& o) {
    Sorted = o.Sorted; MultiSelect = o.MultiSelect; Style = o.Style; Columns = o.Columns;
    IntegralHeight = o.IntegralHeight;
}

void ListBox::AddItem(std::string item, int index) {
    // Sorted is a plain field that code may change at any moment, so it is handed to the list
    // before each addition. Switching it on later does not reorder what is already there.
    items_.sorted = Sorted;
    items_.Add(std::move(item), index);
}
void ListBox::AddItemsWithData(std::vector<std::string> items, std::vector<int32_t> itemData) {
    items_.sorted = Sorted;
    items_.AddWithData(std::move(items), std::move(itemData));
}
void ListBox::RemoveItem(int index) { items_.Remove(index); }
void ListBox::Clear() { items_.Clear(); }
void ListBox::SetLines(int count, std::function<std::string(int)> line) {
    items_.SetSource(count, std::move(line));
}
// Reading an index outside the list gives an empty string, while SetList raises an error for the
// same index.
std::string ListBox::List(int index) const {
    const ItemList& l = Items();
    return index >= 0 && index < l.Count() ? l.Line(index) : std::string();
}
void ListBox::SetList(int index, std::string v) {
    if (index < 0 || index >= items_.Count()) BadIndex381();
    items_.SetText(index, std::move(v));
}
// In a plain single-selection list the selected flags mirror the current index and are rewritten
// even when the index stays the same. With MultiSelect or Style 1 only the current row moves and
// the flags are left alone. Click follows a real change, -1 included.
void ListBox::SetListIndex(int v) {
    ItemList& l = Items();
    if (v < -1 || v >= l.Count()) BadValue();
    bool single = MultiSelect == 0 && Style == 0;
    if (single) {
        std::fill(l.selected.begin(), l.selected.end(), 0);
        if (v >= 0) l.selected[v] = 1;
    }
    if (v == l.listIndex) return;
    l.listIndex = v;
    Click();
}
int32_t ListBox::ItemData(int index) const {
    if (index < 0 || index >= items_.Count()) BadIndex381();
    return Items().data[index];
}
void ListBox::SetItemData(int index, int32_t v) {
    if (index < 0 || index >= items_.Count()) BadIndex381();
    Items().data[index] = v;
}
void ListBox::SetTopIndex(int v) {
    // Zero is let through for an empty list, where it is the one valid top row.
    if (v < 0 || (v >= items_.Count() && v != 0)) BadValue();
    Items().topIndex = v;
}
bool ListBox::Selected(int index) const {
    if (index < 0 || index >= items_.Count()) BadIndex381();
    return Items().selected[index] != 0;
}
void ListBox::SetSelected(int index, bool v) {
    ItemList& l = Items();
    if (index < 0 || index >= l.Count()) BadIndex381();
    // Each kind of list reacts differently. With Style 1 a flag that changes raises ItemCheck and
    // the current row stays. In single selection the call becomes SetListIndex, with its Click,
    // and unselecting matters only for the current item. In multiple selection the flag changes
    // without an event.
    if (Style == 1) {
        if ((l.selected[index] != 0) == v) return;
        l.selected[index] = v;
        ItemCheck(index);
        return;
    }
    if (MultiSelect == 0) {
        if (v) SetListIndex(index);
        else if (index == l.listIndex) SetListIndex(-1);
        return;
    }
    l.selected[index] = v;
}
int ListBox::SelCount() const {
    const ItemList& l = Items();
    return static_cast<int>(std::count(l.selected.begin(), l.selected.end(), 1));
}

// Start with -1 and pass each result back in until -1 returns. With items 1 and 4 selected the
// calls give 1, 4 and -1. This walks the flags once in total, where testing by SelCount would
// count them all every time.
int ListBox::NextSelected(int after) const {
    const ItemList& l = Items();
    const size_t from = static_cast<size_t>(std::max(0, after + 1));
    if (from >= l.selected.size()) return -1;
    const auto it = std::find_if(l.selected.begin() + static_cast<long>(from), l.selected.end(),
                                 [](char c) { return c != 0; });
    return it == l.selected.end() ? -1 : static_cast<int>(it - l.selected.begin());
}

ComboBox::ComboBox(Form* owner, std::string name, int index) : Control(owner, Kind::ComboBox, std::move(name), index) {}
void ComboBox::CopyDesign(const ComboBox& o) { Style = o.Style; Sorted = o.Sorted; Locked = o.Locked; MaxLength = o.MaxLength; }

// With Style 2 the box has no text of its own and shows the current item, so text_ is not
// consulted.
std::string ComboBox::Text() const {
    const ItemList& l = Items();
    if (Style == 2) return l.listIndex >= 0 ? l.text[l.listIndex] : std::string();
    return text_;
}
// With Style 2, setting the text means choosing the item that matches it, ignoring case; that
// raises Click if the index changes, and error 383 if no item matches. In the other styles the
// text is taken as it is, the current index follows to the first match or -1, and Change is raised
// instead.
void ComboBox::SetText(std::string v) {
    ItemList& l = Items();
    if (Style == 2) {
        int i = l.Find(v, -1, true);
        if (i < 0) basic::Raise(383, "'Text' property is read-only");
        SetListIndex(i);
        return;
    }
    text_ = std::move(v);
    selStart_ = 0;
    selLength_ = 0;
    l.listIndex = l.Find(text_, -1, true);
    Change();
}
std::string ComboBox::SelText() const { return SelectedPart(text_, selStart_, selLength_); }
void ComboBox::SetSelStart(int v) { SetStart(text_, selStart_, selLength_, v); }
void ComboBox::SetSelLength(int v) { SetLength(text_, selStart_, selLength_, v); }
void ComboBox::SetSelText(const std::string& v) {
    // There is no editable text to replace in this style, so the call does nothing and raises
    // nothing.
    if (Style == 2) return;
    ReplaceSelection(text_, selStart_, selLength_, v);
    ItemList& l = Items();
    l.listIndex = l.Find(text_, -1, true);
    Change();
}
void ComboBox::AddItem(std::string item, int index) {
    items_.sorted = Sorted;
    items_.Add(std::move(item), index);
}
void ComboBox::AddItemsWithData(std::vector<std::string> items, std::vector<int32_t> itemData) {
    items_.sorted = Sorted;
    items_.AddWithData(std::move(items), std::move(itemData));
}
void ComboBox::RemoveItem(int index) {
    // Has to be asked before the removal, which resets listIndex to -1. An editable box loses its
    // text together with its current item, without a Change event.
    bool wasCurrent = index == Items().listIndex;
    items_.Remove(index);
    if (wasCurrent && Style != 2) text_.clear();
}
void ComboBox::Clear() {
    items_.Clear();
    text_.clear();
    selStart_ = selLength_ = 0;
}
std::string ComboBox::List(int index) const {
    const ItemList& l = Items();
    return index >= 0 && index < l.Count() ? l.text[index] : std::string();
}
void ComboBox::SetList(int index, std::string v) {
    if (index < 0 || index >= items_.Count()) BadIndex381();
    items_.SetText(index, std::move(v));
}
// Choosing an item copies its text into an editable box and selects the whole of it, so that
// typing replaces it; -1 empties the box. Only Click is raised, not Change. Nothing happens when
// the index is already current, even if the text was edited meanwhile.
void ComboBox::SetListIndex(int v) {
    ItemList& l = Items();
    if (v < -1 || v >= l.Count()) BadValue();
    if (v == l.listIndex) return;
    l.listIndex = v;
    if (Style != 2) {
        text_ = v >= 0 ? l.text[v] : std::string();
        selStart_ = 0;
        selLength_ = static_cast<int>(text_.size());
    }
    Click();
}
int32_t ComboBox::ItemData(int index) const {
    if (index < 0 || index >= items_.Count()) BadIndex381();
    return Items().data[index];
}
void ComboBox::SetItemData(int index, int32_t v) {
    if (index < 0 || index >= items_.Count()) BadIndex381();
    Items().data[index] = v;
}
void ComboBox::SetTopIndex(int v) {
    if (v < 0 || (v >= items_.Count() && v != 0)) BadValue();
    Items().topIndex = v;
}
int ComboBox::FindString(std::string_view prefix, int startAfter) const { return Items().Find(prefix, startAfter, false); }
int ComboBox::FindStringExact(std::string_view text, int startAfter) const { return Items().Find(text, startAfter, true); }

// ---- Timer, drawing controls, menus -------------------------------------------------------

Timer::Timer(Form* owner, std::string name, int index) : Control(owner, Kind::Timer, std::move(name), index) {
    TabStop = false;
}
void Timer::CopyDesign(const Timer& o) { interval_ = o.interval_; }
void Timer::SetInterval(int ms) {
    if (ms < 0) BadValue();
    interval_ = ms;
    // The backend gets the timer itself, so the new interval must be stored before it is told.
    CurrentBackend().TimerChanged(*this);
}
void Timer::SetEnabled(bool v) {
    // The qualified name reaches the field of the base class, which holds the state. As with the
    // interval, it is written before the backend is told, and the call is made even when the value
    // is unchanged.
    Control::Enabled = v;
    CurrentBackend().TimerChanged(*this);
}

Line::Line(Form* owner, std::string name, int index) : Control(owner, Kind::Line, std::move(name), index) {}
void Line::CopyDesign(const Line& o) {
    X1 = o.X1; Y1 = o.Y1; X2 = o.X2; Y2 = o.Y2;
    BorderColor = o.BorderColor; BorderWidth = o.BorderWidth; BorderStyle = o.BorderStyle;
}

Shape::Shape(Form* owner, std::string name, int index) : Control(owner, Kind::Shape, std::move(name), index) {}
void Shape::CopyDesign(const Shape& o) {
    ShapeType = o.ShapeType; BorderColor = o.BorderColor; BorderWidth = o.BorderWidth;
    BorderStyle = o.BorderStyle; FillColor = o.FillColor; FillStyle = o.FillStyle; BackStyle = o.BackStyle;
}

Image::Image(Form* owner, std::string name, int index) : Control(owner, Kind::Image, std::move(name), index) {}
void Image::CopyDesign(const Image& o) { Picture = o.Picture; Stretch = o.Stretch; }

PictureBox::PictureBox(Form* owner, std::string name, int index) : Control(owner, Kind::PictureBox, std::move(name), index) {}
void PictureBox::CopyDesign(const PictureBox& o) {
    Picture = o.Picture; AutoRedraw = o.AutoRedraw; AutoSize = o.AutoSize; BorderStyle = o.BorderStyle;
}

Menu::Menu(Form* owner, std::string name, int index) : Control(owner, Kind::Menu, std::move(name), index) {
    TabStop = false;
}
void Menu::CopyDesign(const Menu& o) { Caption = o.Caption; }
// Collects the entries directly below this menu by scanning the form, so they come in creation
// order. The list is built anew on every call; deeper levels have another Container and must be
// asked for through their own parent.
std::vector<Menu*> Menu::Items() const {
    std::vector<Menu*> items;
    for (Control* c : Parent().Controls())
        if (c->kind() == Kind::Menu && c->Container == this) items.push_back(static_cast<Menu*>(c));
    return items;
}

// ---- Drive and directory lists ------------------------------------------------------------

DriveList::DriveList(Form* owner, std::string name, int index) : Control(owner, Kind::DriveList, std::move(name), index) {
    // Refresh has to come first, because it fills the list from which the starting drive is taken.
    Refresh();
    drive_ = drives_.empty() ? std::string("/") : drives_.front();
}

// Lists the root, the home folder if there is one, and the mounted volumes. The calls that take an
// error code do not throw for a missing or unreadable folder; its loop just ends. The current
// drive is left as it is, and if it is no longer listed ListIndex gives -1.
void DriveList::Refresh() {
    drives_ = {"/"};
    std::error_code ec;
    if (const char* home = std::getenv("HOME"); home && *home && fs::is_directory(home, ec)) drives_.push_back(home);
    for (const char* base : {"/media", "/mnt", "/run/media"}) {
        for (auto it = fs::directory_iterator(base, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            if (!it->is_directory(ec)) continue;
            // /media/<user>/<volume> as well as /mnt/<volume>
            bool nested = false;
            // A folder under /media or /run/media that has subfolders is taken for a user's folder
            // and replaced by them: /media/user/disk is listed, /media/user is not. One without
            // subfolders is listed itself, and so is each folder under /mnt.
            for (auto in = fs::directory_iterator(it->path(), ec); !ec && in != fs::directory_iterator(); in.increment(ec)) {
                if (in->is_directory(ec) && std::string(base) != "/mnt") {
                    drives_.push_back(in->path().string());
                    nested = true;
                }
            }
            ec.clear();
            if (!nested) drives_.push_back(it->path().string());
        }
        ec.clear();
    }
}

// Takes a text that is not in the list as well; ListIndex is then -1. Change is raised only when
// the drive differs.
void DriveList::SetDrive(std::string v) {
    if (v == drive_) return;
    drive_ = std::move(v);
    Change();
}
std::string DriveList::List(int index) const {
    return index >= 0 && index < ListCount() ? drives_[index] : std::string();
}
int DriveList::ListIndex() const {
    auto it = std::find(drives_.begin(), drives_.end(), drive_);
    return it == drives_.end() ? -1 : static_cast<int>(it - drives_.begin());
}
void DriveList::SetListIndex(int v) {
    if (v < 0 || v >= ListCount()) BadValue();
    SetDrive(drives_[v]);
}

DirList::DirList(Form* owner, std::string name, int index) : Control(owner, Kind::DirList, std::move(name), index) {
    std::error_code ec;
    path_ = fs::current_path(ec).string();
    // The current directory may have been deleted or be unreadable; the list then starts at the
    // root.
    if (ec) path_ = "/";
    Refresh();
}

// Stores full paths, sorted without regard to case. The selection is dropped because its index
// would point at another folder after the new reading. A folder that cannot be read gives an empty
// list.
void DirList::Refresh() {
    subdirs_.clear();
    std::error_code ec;
    for (auto it = fs::directory_iterator(path_, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_directory(ec)) subdirs_.push_back(it->path().string());
    std::sort(subdirs_.begin(), subdirs_.end(),
              [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    listIndex_ = -1;
}

void DirList::SetPath(std::string v) {
    std::error_code ec;
    if (v.empty() || !fs::is_directory(v, ec)) basic::Raise(basic::ErrPathNotFound);
    // The path is tidied before the comparison, so another spelling of the current folder raises
    // no Change: /a/b/../c/ becomes /a/c/ and then /a/c. This works on the text alone and follows
    // no links. The size test spares the slash of the root. Refresh runs before Change, whose
    // procedure thus sees the new subfolders.
    fs::path p = fs::path(v).lexically_normal();
    std::string norm = p.string();
    if (norm.size() > 1 && norm.back() == '/') norm.pop_back();
    if (norm == path_) return;
    path_ = norm;
    Refresh();
    Change();
}

std::string DirList::List(int index) const {
    // Indexes from 0 are subfolders, negative ones climb: for /a/b, -1 is /a/b, -2 is /a, -3 is
    // the root and -4 an empty string.
    if (index >= 0) return index < ListCount() ? subdirs_[index] : std::string();
    fs::path p(path_);
    for (int up = -1; up > index; --up) {
        if (p == p.root_path()) return std::string();
        p = p.parent_path();
    }
    return p.string();
}

void DirList::SetListIndex(int v) {
    if (v < -1 || v >= ListCount()) BadValue();
    listIndex_ = v;
}

// ---- List view ----------------------------------------------------------------------------

std::string ListItem::SubItem(int i) const {
    // Column 0 is the item's Text, so sub-items count from 1 and sub-item i lies at position i -
    // 1. One that was not set reads as empty instead of raising an error.
    if (i < 1) BadIndex();
    return static_cast<size_t>(i) <= SubItems.size() ? SubItems[i - 1] : std::string();
}
void ListItem::SetSubItem(int i, std::string v) {
    if (i < 1) BadIndex();
    // Grows the row up to the wanted column. In a list with 6 columns, the first sub-item set
    // reserves 5 strings, one for each column except the first.
    if (SubItems.size() < static_cast<size_t>(i)) {
        // Room for every column at once: a list of half a million rows filled column by
        // column would otherwise hold up to twice the strings it needs.
        if (Owner && SubItems.capacity() < static_cast<size_t>(i))
            SubItems.reserve(std::max<size_t>(static_cast<size_t>(i), static_cast<size_t>(std::max(0, Owner->ColumnCount() - 1))));
        SubItems.resize(i);
    }
    SubItems[i - 1] = std::move(v);
    // The new text must be in place before the item is moved, since its position is found by
    // comparing that text. An item without an owner is in no list and has no position.
    if (Owner && Owner->Sorted() && Owner->SortKey() == i) Owner->Reposition(this);
}
bool ListItem::SubItemBold(int i) const {
    return i >= 1 && static_cast<size_t>(i) <= SubBold.size() && SubBold[i - 1];
}
void ListItem::SetSubItemBold(int i, bool v) {
    if (i < 1) BadIndex();
    // The bold flags grow only when one is set; SubItemBold answers false for columns without one.
    if (SubBold.size() < static_cast<size_t>(i)) SubBold.resize(i);
    SubBold[i - 1] = v;
}
int ListItem::Index() const { return Owner ? Owner->IndexOf(this) : 0; }

ListView::ListView(Form* owner, std::string name, int index) : Control(owner, Kind::ListView, std::move(name), index) {}
void ListView::CopyDesign(const ListView& o) {
    View = o.View; FullRowSelect = o.FullRowSelect; GridLines = o.GridLines; HideSelection = o.HideSelection;
    HideColumnHeaders = o.HideColumnHeaders; LabelEdit = o.LabelEdit; MultiSelect = o.MultiSelect;
    Checkboxes = o.Checkboxes;
}

ColumnHeader& ListView::AddColumn(std::string text, int width, int alignment, std::string key) {
    ColumnHeader h;
    h.Text = std::move(text);
    h.Width = width;
    h.Alignment = alignment;
    h.Key = std::move(key);
    // Columns count from 1, so the new one gets its number before it is added.
    h.Index = ColumnCount() + 1;
    columns_.push_back(std::move(h));
    return columns_.back();
}
ColumnHeader& ListView::Columns(int i) {
    if (i < 1 || i > ColumnCount()) BadIndex();
    return columns_[i - 1];
}
void ListView::ClearColumns() { columns_.clear(); }

// Takes ownership of an item and returns the number that stands for it in rows_. The HeldRow bit
// marks such a row and the other bits are its slot in items_, while a row without the bit refers
// to the packed texts. Slots of removed items are used again, so a slot number says nothing about
// age.
ListView::Row ListView::Hold(std::unique_ptr<ListItem> item) {
    if (!freeSlots_.empty()) {
        const uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        items_[slot] = std::move(item);
        return HeldRow | slot;
    }
    // Slot numbers must stay below HeldRow, or they would run into the bit that marks them.
    if (items_.size() >= HeldRow) basic::Raise(7, "Out of memory");
    items_.push_back(std::move(item));
    return HeldRow | static_cast<Row>(items_.size() - 1);
}
// Index 0 means no particular place: the end of an unsorted list, and a waiting row in a sorted
// one, so that many additions cost a single sort. An explicit index in a sorted list is only a
// starting point, since the row is moved to its sorted place at once. placed_ is raised before
// that, because RepositionAt takes rows from placed_ on as waiting.
void ListView::AddRowAt(Row row, int index) {
    if (sorted_ && index == 0) {
        rows_.push_back(row);      // waits to be merged in
        return;
    }
    Settle();
    const size_t at = index == 0 ? rows_.size() : static_cast<size_t>(index - 1);
    rows_.insert(rows_.begin() + static_cast<long>(at), row);
    placed_ = rows_.size();
    if (sorted_) RepositionAt(at);
}
ListItem& ListView::AddItem(std::string text, std::string key, int index) {
    // Index and key are checked before anything is made, so a refused item leaves no trace. Items
    // are held by pointer and do not move when the list grows, which keeps the returned reference
    // and the pointers in keys_ and selected_ valid until the item is removed.
    if (index < 0 || index > ItemCount() + 1) BadIndex();
    if (!key.empty() && keys_.count(key)) basic::Raise(35602, "Key is not unique in collection");
    auto item = std::make_unique<ListItem>();
    item->Text = std::move(text);
    item->Key = std::move(key);
    item->Owner = this;
    ListItem& ref = *item;
    AddRowAt(Hold(std::move(item)), index);
    if (!ref.Key.empty()) keys_.emplace(ref.Key, &ref);
    return ref;
}
void ListView::AddRow(std::span<const std::string_view> cells) {
    // The cells go into the packed store without a ListItem being made. Such a row gets one only
    // if Items is asked for it.
    AddRowAt(packed_.Add(cells), 0);
}
ListItem& ListView::Items(int i) {
    if (i < 1 || i > ItemCount()) BadIndex();
    Settle();
    // Taken by reference so that the conversion below replaces the row in place. Hold may enlarge
    // items_ but does not touch rows_, so the reference stays good. The texts do not change, and
    // neither does the sort order.
    Row& row = rows_[static_cast<size_t>(i - 1)];
    if (!(row & HeldRow)) {
        // The row becomes an item of its own for as long as it is in the list.
        auto item = std::make_unique<ListItem>();
        item->Owner = this;
        const size_t n = packed_.CellCount(row);
        if (n > 0) item->Text = packed_.Cell(row, 0);
        if (n > 1) item->SubItems.reserve(n - 1);
        for (size_t k = 1; k < n; ++k) item->SubItems.emplace_back(packed_.Cell(row, k));
        row = Hold(std::move(item));
    }
    return *ItemOf(row);
}
// Reads a cell from either kind of row. The view points into the item or the packed store, so it
// must not be kept across a change to them.
std::string_view ListView::CellOf(Row r, int col) const {
    if (!(r & HeldRow)) return packed_.Cell(r, static_cast<size_t>(col));
    const ListItem& it = *ItemOf(r);
    if (col == 0) return it.Text;
    return static_cast<size_t>(col) <= it.SubItems.size() ? std::string_view(it.SubItems[col - 1]) : std::string_view();
}
// Reads without turning a packed row into an item, unlike Items, so it suits walking a long list.
std::string_view ListView::Cell(int i, int col) const {
    if (i < 1 || i > ItemCount() || col < 0) BadIndex();
    Settle();
    return CellOf(rows_[static_cast<size_t>(i - 1)], col);
}
const ListItem* ListView::HeldItem(int i) const {
    if (i < 1 || i > ItemCount()) BadIndex();
    Settle();
    const Row r = rows_[static_cast<size_t>(i - 1)];
    return r & HeldRow ? ItemOf(r) : nullptr;
}
void ListView::SetCells(int i, std::span<const std::pair<int, std::string>> cells) {
    if (i < 1 || i > ItemCount()) BadIndex();
    // All columns are checked before the first is written, so a bad one leaves the row untouched.
    for (const auto& [col, text] : cells)
        if (col < 0) BadIndex();
    Settle();
    const size_t at = static_cast<size_t>(i - 1);
    const Row row = rows_[at];
    if (row & HeldRow) {
        ListItem& item = *ItemOf(row);
        bool sortColumn = false;
        for (const auto& [col, text] : cells) {
            if (col == 0) item.Text = text;
            else item.SetSubItem(col, text);
            // Only column 0 needs watching here: SetSubItem moves the item itself when it writes
            // the sort column.
            sortColumn = sortColumn || (col == 0 && sortKey_ == 0);
        }
        if (sortColumn && sorted_) Reposition(&item);
        return;
    }
    // Written again whole at the end of the packed texts: the old bytes stay until cleared.
    size_t n = packed_.CellCount(row);
    // The new row is as long as the highest column written needs: a row of 2 cells with column 4
    // set gets 5. If a column is given twice, the later text wins.
    for (const auto& [col, text] : cells) n = std::max(n, static_cast<size_t>(col) + 1);
    std::vector<std::string_view> now(n);
    for (size_t k = 0; k < n; ++k) now[k] = packed_.Cell(row, k);
    bool sortColumn = false;
    for (const auto& [col, text] : cells) {
        now[static_cast<size_t>(col)] = text;
        sortColumn = sortColumn || col == sortKey_;
    }
    // The new cells are partly views into the store that Add writes to. The row keeps its position
    // but gets a new number, so it is then moved by position, there being no item to look for.
    rows_[at] = packed_.Add(now);
    if (sortColumn && sorted_) RepositionAt(at);
}
void ListView::RemoveItem(int i) {
    if (i < 1 || i > ItemCount()) BadIndex();
    Settle();
    const Row row = rows_[static_cast<size_t>(i - 1)];
    // An item is named in several places, and all must let go before it is destroyed: the
    // selection, then keys_, whose lookup needs the key that lives in the item. Its slot is then
    // free for Hold. For a packed row only the number goes.
    if (row & HeldRow) {
        ListItem* item = ItemOf(row);
        if (selected_ == item) selected_ = nullptr;
        if (!item->Key.empty()) keys_.erase(item->Key);
        items_[row & ~HeldRow].reset();
        freeSlots_.push_back(row & ~HeldRow);
    }
    rows_.erase(rows_.begin() + (i - 1));
    placed_ = rows_.size();
}
void ListView::ClearItems() {
    rows_.clear();
    items_.clear();
    freeSlots_.clear();
    packed_.Clear();
    keys_.clear();
    placed_ = 0;
    selected_ = nullptr;
}
// Gives the position counted from 1, or 0 for null and for an item that is not in this list. The
// pointer is only compared, not followed, so a foreign one does no harm. It searches the items and
// then the rows, which makes it costly when called for every row.
int ListView::IndexOf(const ListItem* item) const {
    Settle();
    if (!item) return 0;
    for (size_t slot = 0; slot < items_.size(); ++slot) {
        if (items_[slot].get() != item) continue;
        const auto at = std::find(rows_.begin(), rows_.end(), HeldRow | static_cast<Row>(slot));
        return at == rows_.end() ? 0 : static_cast<int>(at - rows_.begin()) + 1;
    }
    return 0;
}
void ListView::SetSelectedItem(ListItem* item) {
    // Refuses an item that belongs to another list. Without MultiSelect the flags of all other
    // items are cleared first; with it they remain, and only the current item changes. Null leaves
    // no current item.
    if (item && IndexOf(item) == 0) BadCall();
    if (!MultiSelect)
        for (auto& it : items_)
            if (it) it->Selected = false;
    selected_ = item;
    if (item) item->Selected = true;
}
// The waiting rows are placed by the order in force when they were added.
void ListView::SetSortKey(int k) {
    if (k < 0) BadValue();
    Settle();
    sortKey_ = k;
    if (sorted_) Sort();
}
void ListView::SetSortOrder(int o) {
    if (o != lvwAscending && o != lvwDescending) BadValue();
    Settle();
    sortOrder_ = o;
    if (sorted_) Sort();
}
void ListView::SetSorted(bool v) {
    // Rows still waiting are placed while the list counts as sorted. Switching sorting off
    // afterwards keeps the order reached; switching it on sorts the whole list.
    Settle();
    sorted_ = v;
    if (sorted_) Sort();
}
// Descending turns the comparison round instead of negating the result, so equal texts are not
// before one another in either direction. The stable sorts and binary searches depend on that.
bool ListView::SortsBefore(Row a, Row b) const {
    int c = CompareNoCase(SortText(a), SortText(b));
    return sortOrder_ == lvwDescending ? c > 0 : c < 0;
}
// Rows rows_[from] on sorted stably by their sort texts. Items' texts are held beside them
// with their folded first bytes, so that most comparisons are of two numbers and none goes
// through the items; packed rows likewise, a block of them at a time.
void ListView::SortFrom(size_t from) const {
    const auto first = rows_.begin() + static_cast<long>(from);
    const bool descending = sortOrder_ == lvwDescending;
    // The method by blocks applies only if the whole range is packed; a single item among the rows
    // sends all of them to the general method below.
    if (std::none_of(first, rows_.end(), [](Row r) { return (r & HeldRow) != 0; })) {
        // A block of rows at a time, on folded prefixes held for that block only, then the
        // blocks merged at once with each block's first row's key held: a packed text lies
        // anywhere in the store, and fetching two at every comparison of the whole sort cost
        // most of it, where keys for every row at once would cost a list kept small for its
        // memory.
        constexpr size_t Block = size_t{1} << 15;
        struct Key {
            uint64_t prefix;
            std::string_view text;
        };
        // Texts are compared only when the prefixes are equal. This is right only as long as
        // SortPrefix orders texts the same way as CompareNoCase, so the two must be changed
        // together.
        const auto keyBefore = [descending](const Key& a, const Key& b) {
            if (a.prefix != b.prefix) return descending ? a.prefix > b.prefix : a.prefix < b.prefix;
            const int c = CompareNoCase(a.text, b.text);
            return descending ? c > 0 : c < 0;
        };
        const auto keyOf = [this](Row r) {
            const std::string_view text = packed_.Cell(r, static_cast<size_t>(sortKey_));
            return Key{SortPrefix(text), text};
        };
        const size_t n = static_cast<size_t>(rows_.end() - first);
        {
            struct Sorting {
                Key key;
                Row row;
            };
            std::vector<Sorting> keys;
            keys.reserve(std::min(n, Block));
            // A block is 32768 rows. For 70000 rows there are three: 0 to 32767, 32768 to 65535,
            // and 65536 to 69999. Each is sorted and written back before the next is read, so the
            // keys need room for one block only.
            for (size_t at = 0; at < n; at += Block) {
                const size_t end = std::min(n, at + Block);
                keys.clear();
                for (size_t k = at; k < end; ++k) {
                    const Row r = first[static_cast<long>(k)];
                    keys.push_back({keyOf(r), r});
                }
                std::stable_sort(keys.begin(), keys.end(),
                                 [&keyBefore](const Sorting& a, const Sorting& b) { return keyBefore(a.key, b.key); });
                for (size_t k = at; k < end; ++k) first[static_cast<long>(k)] = keys[k - at].row;
            }
        }
        // A single block is already the finished order. Otherwise each block gets a head, its
        // first row not yet taken, and the smallest head goes to the result until all blocks are
        // used up.
        if (n > Block) {
            struct Head {
                size_t at, end;
                Key key;
            };
            std::vector<Head> heads;
            for (size_t at = 0; at < n; at += Block)
                heads.push_back({at, std::min(n, at + Block), keyOf(first[static_cast<long>(at)])});
            std::vector<Row> merged;
            merged.reserve(n);
            while (!heads.empty()) {
                // Equal keys come from the earlier block first: the sort stays stable.
                size_t next = 0;
                // The strict comparison keeps the lower h among equals, and erasing a head
                // preserves the order of the rest, so lower still means the earlier block.
                for (size_t h = 1; h < heads.size(); ++h)
                    if (keyBefore(heads[h].key, heads[next].key)) next = h;
                Head& head = heads[next];
                merged.push_back(first[static_cast<long>(head.at)]);
                // The reference to the head is dead once its entry is erased, which is why the
                // next key is fetched only in the other branch.
                if (++head.at == head.end) heads.erase(heads.begin() + static_cast<long>(next));
                else head.key = keyOf(first[static_cast<long>(head.at)]);
            }
            std::copy(merged.begin(), merged.end(), first);
        }
        return;
    }
    struct Waiting {
        uint64_t prefix;
        std::string_view text;
        Row row;
    };
    std::vector<Waiting> waiting;
    waiting.reserve(rows_.size() - from);
    // The views into items and packed texts stay valid during the sort, because only the row
    // numbers are rearranged.
    for (auto it = first; it != rows_.end(); ++it) {
        const std::string_view text = SortText(*it);
        waiting.push_back({SortPrefix(text), text, *it});
    }
    std::stable_sort(waiting.begin(), waiting.end(), [descending](const Waiting& a, const Waiting& b) {
        if (a.prefix != b.prefix) return descending ? a.prefix > b.prefix : a.prefix < b.prefix;
        const int c = CompareNoCase(a.text, b.text);
        return descending ? c > 0 : c < 0;
    });
    for (size_t k = 0; k < waiting.size(); ++k) first[static_cast<long>(k)] = waiting[k].row;
}
// Callers settle the list first, so no rows are waiting and placed_ remains right after the whole
// range is reordered.
void ListView::Sort() { SortFrom(0); }
// Must run before rows are read or changed by position. With "b", "d" placed and "c", "a" added,
// the waiting two are sorted to "a", "c" and merged into "a", "b", "c", "d". It is const because
// reading methods call it too; the contents stay the same and only waiting rows find their place.
void ListView::Settle() const {
    if (placed_ == rows_.size()) return;
    // Sorted stably among themselves and merged after the placed rows they equal: where
    // adding them one by one puts them.
    SortFrom(placed_);
    std::inplace_merge(rows_.begin(), rows_.begin() + static_cast<long>(placed_), rows_.end(),
                       [this](Row a, Row b) { return SortsBefore(a, b); });
    placed_ = rows_.size();
}
void ListView::Reposition(ListItem* item) {
    // A waiting item is placed again by moving behind the others waiting: its equals that
    // were placed before it stay first, as when it is inserted after them.
    for (size_t k = rows_.size(); k > placed_; --k) {
        if (!(rows_[k - 1] & HeldRow) || ItemOf(rows_[k - 1]) != item) continue;
        // Rotating by one carries the item to the end and closes the gap it left, without
        // disturbing the order of the others waiting.
        std::rotate(rows_.begin() + static_cast<long>(k - 1), rows_.begin() + static_cast<long>(k), rows_.end());
        return;
    }
    // IndexOf settles the list, so the position it gives is one among placed rows. An item not
    // found gives 0, hence -1 here, and nothing is moved.
    const int at = IndexOf(item) - 1;
    if (at >= 0) RepositionAt(static_cast<size_t>(at));
}
void ListView::RepositionAt(size_t at) {
    if (at >= placed_) {
        std::rotate(rows_.begin() + static_cast<long>(at), rows_.begin() + static_cast<long>(at) + 1, rows_.end());
        return;
    }
    // Out of the list, then back in after the rows it does not sort before.
    const Row own = rows_[at];
    // The row is taken out before the search, because its changed text may break the order that
    // the binary search needs. If the middle one of "a", "c", "d" becomes "e", the search runs
    // over "a", "d" and puts it at the end. placed_ drops and rises with it, so the search stops
    // short of waiting rows.
    rows_.erase(rows_.begin() + static_cast<long>(at));
    --placed_;
    const auto it = std::upper_bound(rows_.begin(), rows_.begin() + static_cast<long>(placed_), own,
                                     [this](Row a, Row b) { return SortsBefore(a, b); });
    rows_.insert(it, own);
    ++placed_;
}

// ---- Status bar, progress bar, dates, tabs ------------------------------------------------

StatusBar::StatusBar(Form* owner, std::string name, int index) : Control(owner, Kind::StatusBar, std::move(name), index) {
    TabStop = false;
    panels_.emplace_back();
}
void StatusBar::CopyDesign(const StatusBar& o) { panels_ = o.panels_; Style = o.Style; }
Panel& StatusBar::Panels(int i) {
    if (i < 1 || i > PanelCount()) BadIndex();
    return panels_[i - 1];
}
Panel& StatusBar::AddPanel(std::string text) {
    panels_.emplace_back();
    panels_.back().Text = std::move(text);
    return panels_.back();
}
void StatusBar::ClearPanels() { panels_.clear(); }
// Time and date panels ignore their Text and are worked out at each call, so a caller must ask
// again for them to move on; ShowsClock tells whether there is such a panel. In the time format,
// nn stands for the minutes.
std::string StatusBar::PanelText(int i) const {
    if (i < 1 || i > PanelCount()) BadIndex();
    const Panel& p = panels_[static_cast<size_t>(i - 1)];
    if (p.Style == sbrTime) return basic::Format(os::Now(), "h:nn AM/PM");
    if (p.Style == sbrDate) return basic::Format(os::Now(), "m/d/yyyy");
    return p.Text;
}
bool StatusBar::ShowsClock() const {
    return std::any_of(panels_.begin(), panels_.end(), [](const Panel& p) { return p.Style == sbrTime || p.Style == sbrDate; });
}

ProgressBar::ProgressBar(Form* owner, std::string name, int index)
    : Control(owner, Kind::ProgressBar, std::move(name), index) {
    TabStop = false;
}
void ProgressBar::CopyDesign(const ProgressBar& o) { min_ = o.min_; max_ = o.max_; }
// The setters keep the value between min_ and max_: a limit that moves past the value takes it
// along, but one that would cross the other limit is an error. To go from 0..100 to 200..300, set
// the maximum first, since a minimum of 200 is refused while the maximum is 100.
void ProgressBar::SetMin(double v) {
    if (v > max_) BadValue();
    min_ = v;
    value_ = std::max(value_, min_);
}
void ProgressBar::SetMax(double v) {
    if (v < min_) BadValue();
    max_ = v;
    value_ = std::min(value_, max_);
}
void ProgressBar::SetValue(double v) {
    if (v < min_ || v > max_) BadValue();
    value_ = v;
}

MonthView::MonthView(Form* owner, std::string name, int index) : Control(owner, Kind::MonthView, std::move(name), index) {}
void MonthView::SetValue(double v) {
    // Only whole days count: 45000.75 is stored as 45000, so another time on the same day raises
    // no Change.
    double day = static_cast<double>(static_cast<long long>(v));
    if (day == value_) return;
    value_ = day;
    Change();
}

DatePicker::DatePicker(Form* owner, std::string name, int index) : Control(owner, Kind::DatePicker, std::move(name), index) {}
void DatePicker::CopyDesign(const DatePicker& o) {
    CheckBox = o.CheckBox; Format = o.Format; CustomFormat = o.CustomFormat; MinDate = o.MinDate; MaxDate = o.MaxDate;
}
void DatePicker::SetValue(double v) {
    // MaxDate names a whole day, and the extra 1 admits its times of day: with MaxDate 45000,
    // 45000.75 is accepted. The time is kept, unlike in MonthView. Setting a value also ends the
    // null state, and then raises Change even if the value is the old one.
    if (v < MinDate || v > MaxDate + 1) BadValue();
    if (v == value_ && !null_) return;
    value_ = v;
    null_ = false;
    Change();
}
void DatePicker::SetNull() {
    // Only a picker with a check box can be without a date. The last value remains stored behind
    // the null state.
    if (!CheckBox) BadValue();
    if (null_) return;
    null_ = true;
    Change();
}

TabControl::TabControl(Form* owner, std::string name, int index) : Control(owner, Kind::TabControl, std::move(name), index) {}
void TabControl::CopyDesign(const TabControl& o) {
    // Only the captions are copied. The controls on the pages belong to the original, and a
    // control can be on one page only.
    for (const TabPage& t : o.tabs_) AddTab(t.Caption);
}
TabPage& TabControl::AddTab(std::string caption) {
    tabs_.emplace_back();
    tabs_.back().Caption = std::move(caption);
    return tabs_.back();
}
TabPage& TabControl::Tabs(int i) {
    if (i < 0 || i >= TabCount()) BadValue();
    return tabs_[i];
}
void TabControl::SetTab(int i) {
    if (i < 0 || i >= TabCount()) BadValue();
    if (i == tab_) return;
    // Both indexes are set before Click, so its procedure can tell which page was left. Pages
    // count from 0, unlike list view columns and status bar panels.
    previous_ = tab_;
    tab_ = i;
    Click();
}
void TabControl::Place(Control& c, int tab) {
    if (tab < 0 || tab >= TabCount()) BadValue();
    // Taken off every page first, so a control is on one page at most and placing it again moves
    // it. Its Container is the tab control, not the page, which makes option buttons on different
    // pages one group for OptionButton::SetValue.
    for (TabPage& t : tabs_) t.Controls.erase(std::remove(t.Controls.begin(), t.Controls.end(), &c), t.Controls.end());
    tabs_[tab].Controls.push_back(&c);
    c.Container = this;
}
int TabControl::TabOf(const Control& c) const {
    for (size_t i = 0; i < tabs_.size(); ++i)
        if (std::find(tabs_[i].Controls.begin(), tabs_[i].Controls.end(), &c) != tabs_[i].Controls.end())
            return static_cast<int>(i);
    return -1;
}

// ---- Flex grid ----------------------------------------------------------------------------

FlexGrid::FlexGrid(Form* owner, std::string name, int index) : Control(owner, Kind::FlexGrid, std::move(name), index) {
    // cells_ and rowHeight_ have one entry for each row, colWidth_ and colAlign_ one for each
    // column, and each row as many texts as there are columns. Whatever changes the row or column
    // count must keep them in step. A width or height of -1 stands for the default.
    cells_.assign(2, std::vector<std::string>(2));
    colWidth_.assign(2, -1);
    colAlign_.assign(2, 0);
    rowHeight_.assign(2, -1);
}
void FlexGrid::CopyDesign(const FlexGrid& o) {
    // The fixed counts are set first because SetRows and SetCols use them when they correct the
    // scroll position. Sizes are taken over, cell texts are not.
    FixedRows = o.FixedRows; FixedCols = o.FixedCols;
    SetRows(o.rows_);
    SetCols(o.cols_);
}

namespace {
[[noreturn]] void BadCell() { basic::Raise(basic::ErrInvalidPropertyArrayIndex); }
// In twips, 1440 to the inch.
constexpr int kDefaultColWidth = 960, kDefaultRowHeight = 240;
} // namespace

void FlexGrid::SetRows(int n) {
    if (n < 0) BadValue();
    rows_ = n;
    // Rows that remain keep their texts, and new ones start empty at the current column count. If
    // the current row is cut off, the last one takes over without a RowColChange. A lost top row
    // falls back to the first row that scrolls: with one fixed row and 3 rows left, that is row 1.
    cells_.resize(n, std::vector<std::string>(cols_));
    rowHeight_.resize(n, -1);
    if (row_ >= n) row_ = std::max(0, n - 1);
    if (topRow_ >= n) topRow_ = std::max(0, std::min(FixedRows, n - 1));
}
void FlexGrid::SetCols(int n) {
    if (n < 0) BadValue();
    cols_ = n;
    for (auto& r : cells_) r.resize(n);
    colWidth_.resize(n, -1);
    colAlign_.resize(n, 0);
    if (col_ >= n) col_ = std::max(0, n - 1);
    if (leftCol_ >= n) leftCol_ = std::max(0, std::min(FixedCols, n - 1));
}
std::string FlexGrid::TextMatrix(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) BadCell();
    return cells_[row][col];
}
void FlexGrid::SetTextMatrix(int row, int col, std::string v) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) BadCell();
    cells_[row][col] = std::move(v);
}
void FlexGrid::SetRow(int r) {
    if (r < 0 || r >= rows_) BadCell();
    if (r == row_) return;
    row_ = r;
    RowColChange();
}
void FlexGrid::SetCol(int c) {
    if (c < 0 || c >= cols_) BadCell();
    if (c == col_) return;
    col_ = c;
    RowColChange();
}
int FlexGrid::ColWidth(int c) const {
    if (c < 0 || c >= cols_) BadCell();
    // A negative entry means the default, so setting -1 brings the default width back; 0 is a real
    // width and makes the column vanish.
    return colWidth_[c] < 0 ? kDefaultColWidth : colWidth_[c];
}
void FlexGrid::SetColWidth(int c, int twips) {
    if (c < 0 || c >= cols_) BadCell();
    colWidth_[c] = twips;
}
int FlexGrid::RowHeight(int r) const {
    if (r < 0 || r >= rows_) BadCell();
    return rowHeight_[r] < 0 ? kDefaultRowHeight : rowHeight_[r];
}
void FlexGrid::SetRowHeight(int r, int twips) {
    if (r < 0 || r >= rows_) BadCell();
    rowHeight_[r] = twips;
}
int FlexGrid::ColAlignment(int c) const {
    if (c < 0 || c >= cols_) BadCell();
    return colAlign_[c];
}
void FlexGrid::SetColAlignment(int c, int a) {
    if (c < 0 || c >= cols_) BadCell();
    colAlign_[c] = a;
}
void FlexGrid::SetTopRow(int r) {
    if (r < 0 || r >= rows_) BadCell();
    // Fixed rows do not scroll, so a smaller number is raised to the first row behind them: with 2
    // fixed rows, 0 becomes 2. The comparison follows this, so a request that ends at the present
    // row raises no Scroll.
    r = std::max(r, std::min(FixedRows, rows_ - 1));
    if (r == topRow_) return;
    topRow_ = r;
    Scroll();
}
void FlexGrid::SetLeftCol(int c) {
    if (c < 0 || c >= cols_) BadCell();
    c = std::max(c, std::min(FixedCols, cols_ - 1));
    if (c == leftCol_) return;
    leftCol_ = c;
    Scroll();
}
// Gives the left edge of a column in the scrolled view: the fixed columns, then those from
// leftCol_ up to this one. With widths of 100, one fixed column and leftCol_ 3, column 3 is at 100
// and column 4 at 200. A column scrolled out is counted backwards from the fixed edge, so column 1
// is at -100.
int FlexGrid::ColPos(int col) const {
    if (col < 0 || col >= cols_) BadCell();
    int x = 0;
    for (int c = 0; c < std::min(FixedCols, col); ++c) x += ColWidth(c);
    for (int c = std::max(FixedCols, leftCol_); c < col; ++c) x += ColWidth(c);
    if (col >= FixedCols)
        for (int c = col; c < std::min(leftCol_, cols_); ++c) x -= ColWidth(c);
    return x;
}
int FlexGrid::RowPos(int row) const {
    if (row < 0 || row >= rows_) BadCell();
    int y = 0;
    for (int r = 0; r < std::min(FixedRows, row); ++r) y += RowHeight(r);
    for (int r = std::max(FixedRows, topRow_); r < row; ++r) y += RowHeight(r);
    if (row >= FixedRows)
        for (int r = row; r < std::min(topRow_, rows_); ++r) y -= RowHeight(r);
    return y;
}
// Like ColPos for the current column, but without the step backwards: if that column is scrolled
// out, the result is the edge of the fixed columns. It raises no error for an empty grid.
int FlexGrid::CellLeft() const {
    int x = 0;
    for (int c = 0; c < std::min(FixedCols, col_); ++c) x += ColWidth(c);
    for (int c = std::max(FixedCols, leftCol_); c < col_; ++c) x += ColWidth(c);
    return x;
}
int FlexGrid::CellTop() const {
    int y = 0;
    for (int r = 0; r < std::min(FixedRows, row_); ++r) y += RowHeight(r);
    for (int r = std::max(FixedRows, topRow_); r < row_; ++r) y += RowHeight(r);
    return y;
}
int FlexGrid::RowAt(int y) const {
    for (int r = 0; r < rows_; ++r) {
        // Rows scrolled out are passed over, because their computed positions can overlap the
        // fixed rows. A boundary belongs to the row below it, and a row of height 0 is not found.
        // Outside all rows the answer is -1.
        if (r >= FixedRows && r < topRow_) continue;
        int top = RowPos(r);
        if (y >= top && y < top + RowHeight(r)) return r;
    }
    return -1;
}
int FlexGrid::ColAt(int x) const {
    for (int c = 0; c < cols_; ++c) {
        if (c >= FixedCols && c < leftCol_) continue;
        int left = ColPos(c);
        if (x >= left && x < left + ColWidth(c)) return c;
    }
    return -1;
}
void FlexGrid::ClickedCell(int row, int col) {
    // The mouse cell is recorded for headings as well, before they are turned away. Moving row and
    // column together raises one RowColChange, where SetRow followed by SetCol can raise two.
    mouseRow_ = row;
    mouseCol_ = col;
    // Fixed cells are headings: a click there moves nothing.
    if (row < FixedRows || col < FixedCols) return;
    bool moved = row != row_ || col != col_;
    row_ = row;
    col_ = col;
    if (moved) RowColChange();
}
void FlexGrid::AddItem(const std::string& tabbed, int index) {
    if (index < -1 || index > rows_) BadCell();
    int at = index == -1 ? rows_ : index;
    std::vector<std::string> row(cols_);
    size_t start = 0;
    // Cells without a field stay empty and fields beyond the last column are dropped. With 3
    // columns, "a", "b", "c", "d" parted by tabs loses the "d". The current row keeps its number,
    // so an insert above it puts another row's contents there.
    for (int c = 0; c < cols_; ++c) {
        size_t tab = tabbed.find('\t', start);
        row[c] = tabbed.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    cells_.insert(cells_.begin() + at, std::move(row));
    rowHeight_.insert(rowHeight_.begin() + at, -1);
    ++rows_;
}
void FlexGrid::RemoveItem(int index) {
    if (index < 0 || index >= rows_) BadCell();
    // At least one scrolling row must remain: with one fixed row and 2 rows in all, removing row 1
    // is refused. The test comes before any change, and it does not hold back the removal of a
    // fixed row.
    if (index >= FixedRows && rows_ - FixedRows <= 1) basic::Raise(30015, "Cannot remove last non-fixed row");
    cells_.erase(cells_.begin() + index);
    rowHeight_.erase(rowHeight_.begin() + index);
    --rows_;
    if (row_ >= rows_) row_ = rows_ - 1;
    if (topRow_ >= rows_) topRow_ = std::max(0, rows_ - 1);
}
void FlexGrid::Clear() {
    // Empties the texts, headings included; the row and column counts, sizes and current cell
    // stay.
    for (auto& r : cells_)
        for (auto& s : r) s.clear();
}

// ---- Rich text box ------------------------------------------------------------------------

namespace {

// Groups whose text is never shown (font and colour tables, pictures, document data).
bool SkippedDestination(const std::string& word) {
    static const char* const skipped[] = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer", "headerl", "headerr",
        "headerf", "footerl", "footerr", "footerf", "object", "fldinst", "listtable", "listoverridetable",
        "rsidtbl", "generator", "latentstyles", "themedata", "colorschememapping", "datastore", "xmlnstbl",
        "filetbl", "revtbl", "footnote", "comment", "annotation", "bkmkstart", "bkmkend"};
    for (const char* s : skipped)
        if (word == s) return true;
    return false;
}

// The Windows-1252 byte of a Unicode character, '?' when it has none.
char Cp1252Of(long code) {
    static const char16_t high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                                      0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    if ((code >= 0x20 && code < 0x80) || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    // The table runs from byte 0x80, so the position found plus 0x80 is the byte: U+20AC at 0
    // gives 0x80, U+2019 at 18 gives 0x92. A 0 marks a byte without a character and is passed
    // over.
    for (int i = 0; i < 32; ++i)
        if (high[i] != 0 && high[i] == code) return static_cast<char>(0x80 + i);
    return '?';
}

// The text of an RTF document and the runs of its look: \par and \line as CR LF, \tab as
// a tab, \'hh as that byte, \uN as its Windows-1252 byte where it has one (else "?");
// \b, \i, \ul, \fs (half points) and \plain change the look; other control words drop.
struct RtfReader {
    // What a group may change and its closing brace must undo. skip belongs to it, so a hidden
    // group hides the groups within it and ends with its own brace.
    struct State {
        bool skip = false, bold = false, italic = false, underline = false;
        int halfPoints = 0;
        int unicodeSkip = 1;
    };
    std::string out;
    std::vector<TextRun> runs;
    State st;

    // Adds text in the current look and extends the last run when the look is the same. The text
    // goes through here alone, so the runs follow one another without gaps. halfPoints 17 gives
    // size 8.5, and 0 means that no size was set.
    void Put(const std::string& text) {
        if (st.skip || text.empty()) return;
        TextRun look;
        look.Bold = st.bold;
        look.Italic = st.italic;
        look.Underline = st.underline;
        look.Size = st.halfPoints / 2.0;
        look.Start = static_cast<int>(out.size());
        out += text;
        if (!runs.empty()) {
            TextRun& last = runs.back();
            TextRun same = look;
            // The place and length of the last run are copied over so that the comparison judges
            // the look alone.
            same.Start = last.Start;
            same.Length = last.Length;
            if (same == last && last.Start + last.Length == look.Start) {
                last.Length += static_cast<int>(text.size());
                return;
            }
        }
        look.Length = static_cast<int>(text.size());
        runs.push_back(look);
    }

    void Word(const std::string& word, bool hasArg, long arg, size_t& i, const std::string& rtf) {
        // A switch without a number turns on, and 0 turns it off: \b starts bold, \b0 ends it.
        bool on = !hasArg || arg != 0;
        if (word == "par" || word == "line") Put("\r\n");
        else if (word == "tab") Put("\t");
        else if (word == "b") st.bold = on;
        else if (word == "i") st.italic = on;
        else if (word == "ul") st.underline = on;
        else if (word == "ulnone") st.underline = false;
        else if (word == "fs") st.halfPoints = hasArg ? static_cast<int>(arg) : 24;
        else if (word == "plain") { st.bold = st.italic = st.underline = false; st.halfPoints = 0; }
        else if (word == "uc") st.unicodeSkip = static_cast<int>(arg);
        else if (word == "u" && hasArg) {
            // The format writes this number as a signed 16-bit value, so codes above 32767 arrive
            // negative: -4064 means 61472.
            long code = arg < 0 ? arg + 65536 : arg;
            Put(std::string(1, Cp1252Of(code)));
            // The characters standing in for readers without Unicode follow; skip them.
            for (int n = 0; n < st.unicodeSkip && i + 1 < rtf.size(); ++n) {
                if (rtf[i + 1] == '\\' && i + 2 < rtf.size() && rtf[i + 2] == '\'') i += 4;
                else if (rtf[i + 1] == '{' || rtf[i + 1] == '}' || rtf[i + 1] == '\\') break;
                else ++i;
            }
        } else if (SkippedDestination(word)) st.skip = true;
    }

    // Walks the document once. At the end of each turn i rests on the last character used, as the
    // loop adds one. An opening brace saves the state and a closing one restores it; a closing
    // brace too many is ignored.
    void Read(const std::string& rtf) {
        std::vector<State> stack;
        for (size_t i = 0; i < rtf.size(); ++i) {
            char c = rtf[i];
            if (c == '{') { stack.push_back(st); continue; }
            if (c == '}') {
                if (!stack.empty()) { st = stack.back(); stack.pop_back(); }
                continue;
            }
            // Line breaks in the file only lay out the source; those of the text come as \par or
            // \line.
            if (c == '\r' || c == '\n') continue;
            if (c != '\\') { Put(std::string(1, c)); continue; }
            if (i + 1 >= rtf.size()) break;
            char n = rtf[i + 1];
            if (n == '\\' || n == '{' || n == '}') { Put(std::string(1, n)); ++i; continue; }
            if (n == '\'' ) {
                if (i + 3 < rtf.size()) Put(std::string(1, static_cast<char>(std::strtol(rtf.substr(i + 2, 2).c_str(), nullptr, 16))));
                i += 3;
                continue;
            }
            // Marks a group that a reader may ignore if it does not know it; here all of these are
            // hidden up to their closing brace.
            if (n == '*') { st.skip = true; ++i; continue; }
            if (n == '~') { Put("\xa0"); ++i; continue; }
            if (n == '_') { Put("-"); ++i; continue; }
            if (!std::isalpha(static_cast<unsigned char>(n))) { ++i; continue; } // \- \| \: and the like
            size_t j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
            std::string word = rtf.substr(i + 1, j - i - 1);
            size_t digits = j;
            if (j < rtf.size() && rtf[j] == '-') ++j;
            while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j]))) ++j;
            // A lone minus sign is not a number, so the word then counts as having no argument.
            bool hasArg = j > digits && !(j == digits + 1 && rtf[digits] == '-');
            long arg = hasArg ? std::strtol(rtf.substr(digits, j - digits).c_str(), nullptr, 10) : 0;
            // One space after a control word ends the word and is not text; a second space is.
            if (j < rtf.size() && rtf[j] == ' ') ++j;
            i = j - 1;
            Word(word, hasArg, arg, i, rtf);
        }
        // Trailing paragraph ends show nothing.
        while (out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0) out.resize(out.size() - 2);
        while (!runs.empty() && runs.back().Start >= static_cast<int>(out.size())) runs.pop_back();
        // Runs that began in the removed line ends are gone by now, and the last one left is cut
        // to end exactly with the text.
        if (!runs.empty()) runs.back().Length = static_cast<int>(out.size()) - runs.back().Start;
    }
};

} // namespace

RichTextBox::RichTextBox(Form* owner, std::string name, int index)
    : Control(owner, Kind::RichTextBox, std::move(name), index) {}
void RichTextBox::CopyDesign(const RichTextBox& o) { Locked = o.Locked; MultiLine = o.MultiLine; ScrollBars = o.ScrollBars; }
// The runs hold positions in the text, so each change of the text drops them beforehand. The
// revision number moves only if there was a look to lose.
void RichTextBox::DropLook() {
    if (runs_.empty()) return;
    runs_.clear();
    ++lookRevision_;
}
void RichTextBox::SetText(std::string v) {
    DropLook();
    text_ = std::move(v);
    selStart_ = selLength_ = 0;
    Change();
}
void RichTextBox::SetSelStart(int v) { SetStart(text_, selStart_, selLength_, v); }
void RichTextBox::SetSelLength(int v) { SetLength(text_, selStart_, selLength_, v); }
std::string RichTextBox::SelText() const { return SelectedPart(text_, selStart_, selLength_); }
void RichTextBox::SetSelText(const std::string& v) {
    // Replacing even a part gives up the look of the whole text, since the positions of all later
    // runs would shift.
    DropLook();
    ReplaceSelection(text_, selStart_, selLength_, v);
    Change();
}
// Type 0 reads a document as rich text only if it begins with the RTF signature, and otherwise
// takes the bytes as plain text. A file that cannot be opened raises an error before anything
// changes. FileName is set ahead of Change, which is raised once either way.
void RichTextBox::LoadFile(const std::string& path, int fileType) {
    std::ifstream in(path, std::ios::binary);
    if (!in) basic::Raise(basic::ErrPathFileAccess);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string bytes = ss.str();
    FileName = path;
    bool rtf = fileType == 0 && bytes.rfind("{\\rtf", 0) == 0;
    if (!rtf) {
        SetText(bytes);
        return;
    }
    RtfReader reader;
    reader.Read(bytes);
    text_ = std::move(reader.out);
    selStart_ = selLength_ = 0;
    runs_ = std::move(reader.runs);
    // Counted up even if the new document brings no runs, because the old ones were replaced.
    ++lookRevision_;
    Change();
}

// ---- Common dialog ------------------------------------------------------------------------

CommonDialog::CommonDialog(Form* owner, std::string name, int index)
    : Control(owner, Kind::CommonDialog, std::move(name), index) {
    TabStop = false;
}
void CommonDialog::CopyDesign(const CommonDialog& o) {
    DialogTitle = o.DialogTitle; Filter = o.Filter; InitDir = o.InitDir; DefaultExt = o.DefaultExt;
    FilterIndex = o.FilterIndex; Flags = o.Flags; CancelError = o.CancelError;
}

namespace {
void RunDialog(CommonDialog& d, DialogKind kind) {
    // The Show methods return nothing, so with CancelError off a cancelled dialog gives the caller
    // no sign here; with it on, the caller has to handle the cdlCancel error.
    if (!CurrentBackend().ShowDialog(d, kind) && d.CancelError) basic::Raise(cdlCancel, "Cancel was selected.");
}
} // namespace

std::string FileChoiceProblem(const CommonDialog& d, DialogKind kind, const std::string& path) {
    // Returns the message to show, or an empty string when the choice will do. Printing chooses no
    // file, so there is nothing to test.
    if (kind == DialogKind::Printer) return "";
    std::error_code ec;
    std::filesystem::path p(path);
    // A bare file name has no parent folder and is looked for in the current one.
    std::filesystem::path folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
    // A file that must exist needs its folder too, so either flag leads to this test, and the
    // folder's message comes first. The file itself is tested only for opening: saving to a new
    // name in an existing folder passes even with cdlOFNFileMustExist set. A test that fails for
    // another reason counts as not found instead of throwing.
    if ((d.Flags & (cdlOFNPathMustExist | cdlOFNFileMustExist)) && !std::filesystem::is_directory(folder, ec))
        return p.filename().string() + "\r\nPath does not exist.\r\nCheck the path and try again.";
    if (kind == DialogKind::Open && (d.Flags & cdlOFNFileMustExist) && !std::filesystem::is_regular_file(p, ec))
        return p.filename().string() + "\r\nFile not found.\r\nCheck the file name and try again.";
    return "";
}

void CommonDialog::ShowOpen() { RunDialog(*this, DialogKind::Open); }
void CommonDialog::ShowSave() { RunDialog(*this, DialogKind::Save); }
void CommonDialog::ShowPrinter() { RunDialog(*this, DialogKind::Printer); }

} // namespace ui
