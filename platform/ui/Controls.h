// platform/ui/Controls.h -- the controls of the windows.
//
// Every control is constructed with its form, its name and, in a control array, its index:
//     ui::TextBox TextString{this, "TextString"};
// Indexes of lists are from 0 (ListIndex -1 is "nothing chosen"); collections of the list view
// and the status bar count from 1, as Visual Basic's do.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/PackedRows.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ui {

class Label : public Control {
public:
    Label(Form* owner, std::string name, int index = -1);
    void CopyDesign(const Label& o);
    std::string Caption;
    int Alignment = vbLeftJustify;
    bool AutoSize = false;
    bool WordWrap = false;
    int BackStyle = 1;   // 0 transparent, 1 opaque
    int BorderStyle = 0; // 0 none, 1 fixed single
    bool UseMnemonic = true;
};

class TextBox : public Control {
public:
    TextBox(Form* owner, std::string name, int index = -1);
    void CopyDesign(const TextBox& o);

    const std::string& Text() const { return text_; }
    void SetText(std::string v);           // raises Change; the caret goes to the start
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    std::string SelText() const;
    void SetSelStart(int v);               // past the end: the end; negative: error 380
    void SetSelLength(int v);              // cut to the text's end; negative: error 380
    void SetSelText(const std::string& v); // replaces the selection, raises Change

    int MaxLength = 0;       // 0 = no limit; limits typing, not code
    bool Locked = false;     // typing changes nothing
    bool MultiLine = false;
    int ScrollBars = 0;      // 0 none, 1 horizontal, 2 vertical, 3 both
    std::string PasswordChar;
    int Alignment = vbLeftJustify;
    int BorderStyle = 1;
    bool HideSelection = true;
    bool UpperCase = false;  // the upper-case style: letters typed appear and are kept in capitals
    // Bytes typing and pasting never put in, besides those TakenText always leaves out.
    std::string Refuses;

private:
    std::string text_;
    int selStart_ = 0, selLength_ = 0;
};

// What of `text`, typed or pasted, the box takes: every byte but a NUL, a byte of Refuses,
// and (in a single-line box) CR and LF; a multi-line box takes a CR or LF alone as CR LF.
std::string TakenText(const TextBox& box, std::string_view text);

// What a command button stands for (OK, Cancel, Close, Print, ...): its caption, tip, keys
// and look, given to the button together with its Click procedure by CommandButton::UseRole.
// A program keeps its standard roles as constants and varies them with the With... copies.
struct ButtonRole {
    // A key that presses the button (ButtonRole::Key).
    struct NamedKey {
        int Code = 0;  // vbKeyF5, vbKeyPageDown, 'N', ...; 0 for none
        int Shift = 0; // vbShiftMask, vbCtrlMask, vbAltMask
    };
    std::string Caption{};
    std::string ToolTipText{};
    bool Default = false;         // Enter presses it
    bool Cancel = false;          // Esc presses it
    bool Graphical = false;       // drawn in BackColor (Style 1)
    Color BackColor = vbButtonFace;
    std::optional<NamedKey> OwnKey{}; // set by WithKey: the key whatever the tip names
    bool KeyWhileDisabled = false;    // the key presses it also while it is disabled
    // Where a row of buttons that tabs by role visits it: 1 the button that accepts, 2 the one
    // that cancels, 3 the one that resets; 0 after those, in the order placed.
    int TabRank = 0;

    ButtonRole WithCaption(std::string caption) const { ButtonRole r = *this; r.Caption = std::move(caption); return r; }
    ButtonRole WithTip(std::string tip) const { ButtonRole r = *this; r.ToolTipText = std::move(tip); return r; }
    ButtonRole WithDefault(bool on) const { ButtonRole r = *this; r.Default = on; return r; }
    ButtonRole WithCancel(bool on) const { ButtonRole r = *this; r.Cancel = on; return r; }
    ButtonRole WithColour(Color color) const { ButtonRole r = *this; r.Graphical = true; r.BackColor = color; return r; }
    ButtonRole Plain() const { ButtonRole r = *this; r.Graphical = false; r.BackColor = vbButtonFace; return r; }
    // A key other than the one the tip names; WithKey(0) for a tip naming a key that is not
    // the button's.
    ButtonRole WithKey(int code, int shift = 0) const { ButtonRole r = *this; r.OwnKey = NamedKey{code, shift}; return r; }
    // For a window whose key works even while its button is disabled ("F2 resets also while
    // Reset is disabled"): the key presses the button whenever it is visible, once no other
    // button of the same key can be pressed ("F10 selects while Select is enabled, otherwise
    // searches").
    ButtonRole WithKeyWhileDisabled() const { ButtonRole r = *this; r.KeyWhileDisabled = true; return r; }

    // The key that presses the button: OwnKey when set, else the key its tip names at its
    // end: "Print <F5>" F5, "Add items to PO <Ctrl+F8>" Ctrl+F8, "<PgDn>", "<Ins>", "<Ctrl+N>".
    // None for a tip naming no key, for Esc and Enter (the Cancel and Default keys) and for
    // Alt with a letter (the caption's access key).
    NamedKey Key() const;
};

class CommandButton : public Control {
public:
    CommandButton(Form* owner, std::string name, int index = -1);
    void CopyDesign(const CommandButton& o);
    std::string Caption;    // '&' marks the access key
    bool Default = false;   // Enter presses it
    bool Cancel = false;    // Esc presses it
    // A key of its own (vbKeyF5, vbKeyPageDown, ...; 0 for none), pressed with exactly the
    // KeyShift modifiers anywhere in the window, presses the button while it is enabled and
    // visible, before the window's Form_KeyDown sees the key. Set by its role (the key its
    // tip names).
    int Key = 0;
    int KeyShift = 0;
    bool KeyWhileDisabled = false; // the key presses it also while it is disabled, after the others
    int TabRank = 0;               // set by its role (ButtonRole::TabRank)
    int Style = 0;          // 0 standard, 1 graphical (shows BackColor and Picture)
    std::string Picture;
    void SetValue(bool v) { if (v) Click(); } // Visual Basic's "cmd.Value = True"
    // Caption, tip, keys (Default, Cancel, Key) and look of `role`, and `click` as the Click
    // procedure, in one step. A role's Default or Cancel only sets the key on, never off.
    template <class F>
    void UseRole(const ButtonRole& role, F&& click) {
        ApplyRole(role);
        Click = std::forward<F>(click);
    }
    void ApplyRole(const ButtonRole& role);
};

class CheckBox : public Control {
public:
    CheckBox(Form* owner, std::string name, int index = -1);
    void CopyDesign(const CheckBox& o);
    std::string Caption;
    int Alignment = vbLeftJustify;
    int Style = 0;
    int Value() const { return value_; }
    void SetValue(int v); // 0, 1 or 2 (else error 380); raises Click when it changes

private:
    int value_ = vbUnchecked;
};

// Option buttons with the same form and the same Container form one group.
class OptionButton : public Control {
public:
    OptionButton(Form* owner, std::string name, int index = -1);
    void CopyDesign(const OptionButton& o);
    std::string Caption;
    int Alignment = vbLeftJustify;
    int Style = 0;
    bool Value() const { return value_; }
    // True clears the other buttons of the group and raises Click when it was False.
    void SetValue(bool v);

private:
    bool value_ = false;
};

class Frame : public Control {
public:
    Frame(Form* owner, std::string name, int index = -1);
    void CopyDesign(const Frame& o);
    std::string Caption;
    int BorderStyle = 1;
};

// The items of a list box or of a combo box's list.
//
// Items added in sorted order wait at the end of the vectors until something reads the
// list, which merges them in at once: filling a sorted list then costs N log N instead of
// moving the whole list for every item. The merge puts them exactly where adding them one
// by one would have (after the items they compare equal to, in the order they came).
// Settle before reading anything but Count.
struct ItemList {
    std::vector<std::string> text;
    std::vector<int32_t> data;
    std::vector<char> selected;
    bool sorted = false;
    int listIndex = -1;
    int newIndex = -1;
    int topIndex = 0;

    void Add(std::string item, int index); // index -1: at the end, or in order when sorted
    // Adds each item with its ItemData as Add(item, -1) and ItemData(NewIndex) one by one
    // would, placing a sorted list's items in one pass (one by one costs a move of the list's
    // tail for each).
    void AddWithData(std::vector<std::string> items, std::vector<int32_t> itemData);
    void Remove(int index);
    void Clear();
    void SetText(int index, std::string v);
    int Count() const { return source_ ? sourceCount_ : static_cast<int>(text.size()); }
    // Line `index` (0 <= index < Count()).
    std::string Line(int index) const { return source_ ? source_(index) : text[index]; }
    // Shows `count` lines that `line` gives on demand, in place of the items, so that a list
    // of many thousand lines is filled at once; the next change to the items takes the
    // lines in as the list's own first.
    void SetSource(int count, std::function<std::string(int)> line);
    int Find(std::string_view s, int startAfter, bool exact) const;
    void Settle();

private:
    void InsertAt(int at, std::string item);
    void TakeInSource();
    std::function<std::string(int)> source_;
    int sourceCount_ = 0;
    size_t placed_ = 0;         // text[0, placed_) stand in their places; the rest wait
    bool inOrder_ = true;       // text[0, placed_) is in sorted order, so a merge places as insertion would
};

class ListBox : public Control {
public:
    ListBox(Form* owner, std::string name, int index = -1);
    void CopyDesign(const ListBox& o);

    // Index -1 adds at the end, or in Windows' case-insensitive order when Sorted; an index
    // past the end is error 5.
    void AddItem(std::string item, int index = -1);
    // Adds each item with its ItemData as AddItem and SetItemData(NewIndex(), ...) one by one
    // would; a sorted list of many thousand items is placed in one pass.
    void AddItemsWithData(std::vector<std::string> items, std::vector<int32_t> itemData);
    void RemoveItem(int index);          // error 5 when out of range
    void Clear();
    // Replaces the items with `count` lines made on demand by `line` (in the order given,
    // whatever Sorted says), none selected.
    void SetLines(int count, std::function<std::string(int)> line);
    std::string List(int index) const;   // "" outside the list
    void SetList(int index, std::string v);
    int ListCount() const { return items_.Count(); }
    int ListIndex() const { return Items().listIndex; }
    void SetListIndex(int v);            // -1 .. ListCount-1 (else error 380); raises Click when it changes
    int32_t ItemData(int index) const;
    void SetItemData(int index, int32_t v);
    int NewIndex() const { return Items().newIndex; }
    int TopIndex() const { return Items().topIndex; }
    void SetTopIndex(int v);
    bool Selected(int index) const;
    // Single-select lists follow with ListIndex (and Click); check-box lists raise ItemCheck.
    void SetSelected(int index, bool v);
    int SelCount() const;
    // The first selected item after `after` (-1: from the top); -1 when none. A walk over the
    // selected items of a long list that touches only them.
    int NextSelected(int after) const;

    bool Sorted = false;        // set before the first AddItem
    int MultiSelect = 0;        // 0 none, 1 simple, 2 extended
    int Style = 0;              // 0 standard, 1 check boxes
    int HorizontalExtent = 0;   // pixels; a scroll bar shows when it exceeds the width
    int Columns = 0;
    bool IntegralHeight = true;
    Event<int> ItemCheck;       // Item

private:
    ItemList& Items() const { items_.Settle(); return items_; }
    mutable ItemList items_;    // sorted adds merge in on the next read
};

class ComboBox : public Control {
public:
    ComboBox(Form* owner, std::string name, int index = -1);
    void CopyDesign(const ComboBox& o);

    int Style = 0; // 0 drop-down combo, 1 simple combo, 2 drop-down list (set before use)
    bool Sorted = false;
    bool Locked = false;
    int MaxLength = 0;

    // Style 2: the chosen item's text. Setting it chooses the item of that text (error 383
    // when none). Styles 0 and 1: the edit text; setting it raises Change and ListIndex
    // becomes the item of that exact text, if any.
    std::string Text() const;
    void SetText(std::string v);
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    std::string SelText() const;
    void SetSelStart(int v);
    void SetSelLength(int v);
    void SetSelText(const std::string& v);

    void AddItem(std::string item, int index = -1);
    // As the list box's.
    void AddItemsWithData(std::vector<std::string> items, std::vector<int32_t> itemData);
    void RemoveItem(int index);
    void Clear();                         // also empties the edit text
    std::string List(int index) const;
    void SetList(int index, std::string v);
    int ListCount() const { return items_.Count(); }
    int ListIndex() const { return Items().listIndex; }
    // Chooses an item (its text becomes Text); raises Click when it changes.
    void SetListIndex(int v);
    int32_t ItemData(int index) const;
    void SetItemData(int index, int32_t v);
    int NewIndex() const { return Items().newIndex; }
    int TopIndex() const { return Items().topIndex; }
    void SetTopIndex(int v);
    // CB_FINDSTRING: the first item after startAfter (wrapping round) whose text begins with
    // prefix, without regard to case; -1 when none. FindStringExact compares whole texts.
    int FindString(std::string_view prefix, int startAfter = -1) const;
    int FindStringExact(std::string_view text, int startAfter = -1) const;

    Event<> DropDown;

private:
    ItemList& Items() const { items_.Settle(); return items_; }
    mutable ItemList items_;    // sorted adds merge in on the next read
    std::string text_;
    int selStart_ = 0, selLength_ = 0;
};

// Fires Tick every Interval milliseconds while enabled and its form is loaded. The backend
// schedules it (the headless backend only when the test advances its clock).
class Timer : public Control {
public:
    Timer(Form* owner, std::string name, int index = -1);
    void CopyDesign(const Timer& o);
    int Interval() const { return interval_; }
    bool IsEnabled() const { return Control::Enabled; }
    // Each of these restarts the countdown, as in Visual Basic.
    void SetInterval(int ms); // 0 stops the timer; negative is error 380
    void SetEnabled(bool v);
    Event<> Tick;             // the Timer event (Timer1_Timer)
    int64_t NextDue = -1;     // kept by the backend: the time of the next tick, -1 none

private:
    using Control::Enabled;   // a timer's Enabled goes through SetEnabled
    int interval_ = 0;
};

class Line : public Control {
public:
    Line(Form* owner, std::string name, int index = -1);
    void CopyDesign(const Line& o);
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    Color BorderColor = vbBlack;
    int BorderWidth = 1;
    int BorderStyle = 1;
};

class Shape : public Control {
public:
    Shape(Form* owner, std::string name, int index = -1);
    void CopyDesign(const Shape& o);
    int ShapeType = 0;  // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square
    Color BorderColor = vbBlack;
    int BorderWidth = 1;
    int BorderStyle = 1;
    Color FillColor = vbBlack;
    int FillStyle = 1;  // 0 solid, 1 transparent
    int BackStyle = 0;  // 0 transparent, 1 opaque
};

class Image : public Control {
public:
    Image(Form* owner, std::string name, int index = -1);
    void CopyDesign(const Image& o);
    std::string Picture; // file name
    bool Stretch = false;
};

class PictureBox : public Control {
public:
    PictureBox(Form* owner, std::string name, int index = -1);
    void CopyDesign(const PictureBox& o);
    std::string Picture;
    bool AutoRedraw = false;
    bool AutoSize = false;
    int BorderStyle = 1;
};

// A menu item. Its Container is the menu it belongs to (nullptr for the menu bar). A Caption
// of "-" makes a separator.
class Menu : public Control {
public:
    Menu(Form* owner, std::string name, int index = -1);
    void CopyDesign(const Menu& o);
    std::string Caption;
    bool Checked = false;
    int ShortcutKey = 0;   // key code, e.g. vbKeyF9; 0 none
    int ShortcutShift = 0; // with vbCtrlMask, vbShiftMask, vbAltMask
    bool IsSeparator() const { return Caption == "-"; }
    std::vector<Menu*> Items() const; // the items directly under this menu, in creation order
};

// The file-system roots the user can reach ("/", the home folder, mounted media).
class DriveList : public Control {
public:
    DriveList(Form* owner, std::string name, int index = -1);
    void CopyDesign(const DriveList&) {}
    const std::string& Drive() const { return drive_; }
    void SetDrive(std::string v); // raises Change when it changes
    std::string List(int index) const;
    int ListCount() const { return static_cast<int>(drives_.size()); }
    int ListIndex() const;
    void SetListIndex(int v);
    void Refresh();               // reads the roots again

private:
    std::vector<std::string> drives_;
    std::string drive_;
};

// A folder and its sub-folders. List(i) for i >= 0 are the sub-folders of Path (full paths,
// sorted); List(-1) is Path itself, List(-2) its parent, and so on up to the root.
class DirList : public Control {
public:
    DirList(Form* owner, std::string name, int index = -1);
    void CopyDesign(const DirList&) {}
    const std::string& Path() const { return path_; }
    void SetPath(std::string v);  // error 76 when no such folder; raises Change when it changes
    std::string List(int index) const;
    int ListCount() const { return static_cast<int>(subdirs_.size()); }
    int ListIndex() const { return listIndex_; }
    void SetListIndex(int v);     // moves the selection (the operator opens it with a double-click)
    void Refresh();

private:
    std::string path_;
    std::vector<std::string> subdirs_;
    int listIndex_ = -1;
};

struct ColumnHeader {
    std::string Key, Text, Tag;
    int Width = 1440;          // twips; 0 hides the column
    int Alignment = vbLeftJustify;
    int Index = 0;             // from 1
    bool Whole = false;        // a name or code: each text shows whole (GridColumn::Whole)
};

class ListView;

struct ListItem {
    std::string Key, Text, Tag;
    bool Bold = false;
    Color ForeColor = vbWindowText;
    bool Selected = false;
    bool Checked = false;
    // Sub-items from 1 (the second column); reading past the last gives "".
    std::string SubItem(int i) const;
    void SetSubItem(int i, std::string v);
    bool SubItemBold(int i) const;
    void SetSubItemBold(int i, bool v);
    int Index() const;         // position from 1
    ListView* Owner = nullptr;
    std::vector<std::string> SubItems;  // SubItems[0] is sub-item 1
    std::vector<char> SubBold;
};

// A list view in report view.
class ListView : public Control {
public:
    ListView(Form* owner, std::string name, int index = -1);
    void CopyDesign(const ListView& o);

    int View = 3;              // 3 report
    bool FullRowSelect = false;
    bool GridLines = false;
    bool HideSelection = true;
    bool HideColumnHeaders = false;
    bool LabelEdit = false;
    bool MultiSelect = false;
    bool Checkboxes = false;

    ColumnHeader& AddColumn(std::string text, int width = 1440, int alignment = vbLeftJustify, std::string key = "");
    ColumnHeader& Columns(int i);          // from 1; error 35600 when out of range
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    void ClearColumns();

    // index 0 adds at the end; when Sorted, the item goes in its sorted place (after the
    // items it compares equal to). A key must be unique (error 35602) and stays as given.
    ListItem& AddItem(std::string text, std::string key = "", int index = 0);
    // A row of texts only (cell 0 the item text, cell k sub-item k), added at the end as
    // AddItem adds, held packed: no key, tag, bold or colour until Items asks for the row.
    void AddRow(std::span<const std::string_view> cells);
    ListItem& Items(int i);                // from 1; error 35600 when out of range
    // Reading a row without making an item of it: its cell (0 the text), valid until the
    // list changes, and its item when it has one (nullptr for a packed row).
    std::string_view Cell(int i, int col) const;
    const ListItem* HeldItem(int i) const;
    // Sets the cells given (column, text) of row i at once; a sorted list puts the row back
    // in its place when its sort column is among them, as SetSubItem does.
    void SetCells(int i, std::span<const std::pair<int, std::string>> cells);
    int ItemCount() const { return static_cast<int>(rows_.size()); }
    void RemoveItem(int i);
    void ClearItems();
    int IndexOf(const ListItem* item) const; // from 1; 0 when not in this list
    ListItem* SelectedItem() const { return selected_; }
    void SetSelectedItem(ListItem* item);  // nullptr clears

    // Sorting: a stable sort on the text of the SortKey column (0 the item text, k sub-item k),
    // without regard to case; runs when Sorted is or becomes true and the key or order change.
    int SortKey() const { return sortKey_; }
    int SortOrder() const { return sortOrder_; }
    bool Sorted() const { return sorted_; }
    void SetSortKey(int k);
    void SetSortOrder(int o);
    void SetSorted(bool v);

    Event<ColumnHeader&> ColumnClick;
    Event<ListItem&> ItemClick;

    // Puts a sorted list's item back in its place after its sort text changed (setting the
    // sort column's sub-item does this by itself; call it after changing Text).
    void Reposition(ListItem* item);

private:
    // A row: an item of its own (HeldRow and its slot in items_) or the place of its
    // texts in packed_.
    using Row = uint32_t;
    static constexpr Row HeldRow = 0x80000000u;
    ListItem* ItemOf(Row r) const { return items_[r & ~HeldRow].get(); }
    Row Hold(std::unique_ptr<ListItem> item);
    void AddRowAt(Row row, int index);
    void Sort();
    void SortFrom(size_t from) const;
    void Settle() const;
    void RepositionAt(size_t at);
    std::string_view CellOf(Row r, int col) const;
    std::string_view SortText(Row r) const { return CellOf(r, sortKey_); }
    bool SortsBefore(Row a, Row b) const;
    std::vector<ColumnHeader> columns_;
    // Rows added at the end of a sorted list wait behind rows_[placed_ - 1] until the
    // next read merges them in, each where adding one by one would have put it.
    mutable std::vector<Row> rows_;
    mutable size_t placed_ = 0;
    std::vector<std::unique_ptr<ListItem>> items_;
    std::vector<uint32_t> freeSlots_;
    PackedRows packed_;
    std::unordered_map<std::string, ListItem*> keys_;
    ListItem* selected_ = nullptr;
    int sortKey_ = 0, sortOrder_ = lvwAscending;
    bool sorted_ = false;
};

struct Panel {
    std::string Key, Text, Tag;
    int Width = 1440;
    int Alignment = vbLeftJustify;
    int AutoSize = 0;   // 0 none, 1 spring, 2 contents
    int Style = sbrText; // sbrTime and sbrDate show the clock's time or date, not Text
    bool Visible = true;
};

class StatusBar : public Control {
public:
    StatusBar(Form* owner, std::string name, int index = -1); // starts with one panel
    void CopyDesign(const StatusBar& o);
    Panel& Panels(int i);       // from 1; error 35600 when out of range
    Panel& AddPanel(std::string text = "");
    // What panel i shows now: its Text, or for sbrTime and sbrDate the clock's time
    // ("h:mm AM/PM") or date ("m/d/yyyy") at the moment of asking.
    std::string PanelText(int i) const;
    // True when a panel shows the time or the date (a backend repaints it as the clock runs).
    bool ShowsClock() const;
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    void ClearPanels();
    int Style = 0;              // 0 panels, 1 simple text
    std::string SimpleText;

private:
    std::vector<Panel> panels_;
};

class ProgressBar : public Control {
public:
    ProgressBar(Form* owner, std::string name, int index = -1);
    void CopyDesign(const ProgressBar& o);
    double Min() const { return min_; }
    double Max() const { return max_; }
    double Value() const { return value_; }
    void SetMin(double v);      // error 380 when above Max
    void SetMax(double v);      // error 380 when below Min
    void SetValue(double v);    // error 380 outside Min .. Max

private:
    double min_ = 0, max_ = 100, value_ = 0;
};

// Dates are Visual Basic date serials: days since 30 December 1899, time as the fraction.
class MonthView : public Control {
public:
    MonthView(Form* owner, std::string name, int index = -1);
    void CopyDesign(const MonthView&) {}
    double Value() const { return value_; }
    void SetValue(double v);    // the date part only; raises Change when it changes
    // Raised by the operator (User::ClickDate): a click chooses the date, then DateClick;
    // a double-click chooses it, DateClick, then DateDblClick.
    Event<double> DateClick;    // DateClicked
    Event<double> DateDblClick; // DateDblClick

private:
    double value_ = 0;
};

class DatePicker : public Control {
public:
    DatePicker(Form* owner, std::string name, int index = -1);
    void CopyDesign(const DatePicker& o);
    bool CheckBox = false;      // the picker can be empty (its box unticked)
    int Format = 1;             // 0 long date, 1 short date, 2 time, 3 custom
    std::string CustomFormat;
    double MinDate = -109205;   // 1 January 1601
    double MaxDate = 2958465;   // 31 December 9999
    double Value() const { return value_; }
    bool IsNull() const { return null_; }
    void SetValue(double v);    // error 380 outside MinDate .. MaxDate; raises Change
    void SetNull();             // empty state; error 380 without CheckBox; raises Change

private:
    double value_ = 0;
    bool null_ = false;
};

struct TabPage {
    std::string Caption;
    bool Enabled = true;
    bool Visible = true;
    std::vector<Control*> Controls; // shown only while this tab is current
};

// Tabs with their own controls, counted from 0.
class TabControl : public Control {
public:
    TabControl(Form* owner, std::string name, int index = -1);
    void CopyDesign(const TabControl& o);
    TabPage& AddTab(std::string caption);
    TabPage& Tabs(int i);                // error 380 when out of range
    int TabCount() const { return static_cast<int>(tabs_.size()); }
    int Tab() const { return tab_; }
    int PreviousTab() const { return previous_; }
    void SetTab(int i);                  // raises Click when it changes
    void Place(Control& c, int tab);     // puts a control on a tab (its Container becomes this)
    int TabOf(const Control& c) const;   // -1 when on no tab

private:
    std::vector<TabPage> tabs_;
    int tab_ = 0, previous_ = 0;
};

class FlexGrid : public Control {
public:
    FlexGrid(Form* owner, std::string name, int index = -1); // 2 rows, 2 columns, 1 fixed each
    void CopyDesign(const FlexGrid& o);

    int FixedRows = 1, FixedCols = 1;
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    void SetRows(int n);                 // keeps the cells that stay
    void SetCols(int n);
    std::string TextMatrix(int row, int col) const; // error 381 out of range
    void SetTextMatrix(int row, int col, std::string v);
    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRow(int r);                  // error 381 out of range
    void SetCol(int c);
    std::string Text() const { return TextMatrix(row_, col_); }
    void SetText(std::string v) { SetTextMatrix(row_, col_, std::move(v)); }
    int ColWidth(int c) const;
    void SetColWidth(int c, int twips);
    int RowHeight(int r) const;
    void SetRowHeight(int r, int twips);
    int ColAlignment(int c) const;
    void SetColAlignment(int c, int a);
    int TopRow() const { return topRow_; }
    void SetTopRow(int r);               // raises Scroll when it changes
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int c);
    // The current cell's place inside the grid, in twips, after the fixed cells and the scroll.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const { return ColWidth(col_); }
    int CellHeight() const { return RowHeight(row_); }
    // Where any column or row begins inside the grid, in twips, as CellLeft and CellTop
    // measure (a column scrolled out of view lies left of the fixed ones).
    int ColPos(int c) const;
    int RowPos(int r) const;
    // The cell under a point inside the grid (twips), -1 outside the cells; a click there
    // sets MouseRow and MouseCol.
    int RowAt(int y) const;
    int ColAt(int x) const;
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    // An operator's click on a cell (User::ClickAt): MouseRow, MouseCol, Row and Col.
    void ClickedCell(int row, int col);
    // A row of tab-separated cell texts, at index (-1 at the end).
    void AddItem(const std::string& tabbed, int index = -1);
    void RemoveItem(int index);          // the last non-fixed row cannot go (error 30015)
    void Clear();                        // empties every cell, keeps the shape

    Event<> Scroll;
    Event<> RowColChange;

private:
    int rows_ = 2, cols_ = 2, row_ = 1, col_ = 1, topRow_ = 1, leftCol_ = 1;
    int mouseRow_ = -1, mouseCol_ = -1;
    std::vector<std::vector<std::string>> cells_;
    std::vector<int> colWidth_, colAlign_, rowHeight_;
};

// A stretch of a rich text box's text in one look: Start and Length in Text()'s bytes, Size
// in points (0: the box's own font size).
struct TextRun {
    int Start = 0, Length = 0;
    bool Bold = false, Italic = false, Underline = false;
    double Size = 0;
    bool operator==(const TextRun&) const = default;
};

class RichTextBox : public Control {
public:
    RichTextBox(Form* owner, std::string name, int index = -1);
    void CopyDesign(const RichTextBox& o);
    const std::string& Text() const { return text_; }
    void SetText(std::string v);          // raises Change
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void SetSelStart(int v);
    void SetSelLength(int v);
    std::string SelText() const;
    void SetSelText(const std::string& v);
    // fileType 0 reads an RTF file (a file that is not RTF as plain text), 1 plain text. Of
    // RTF it keeps the text with paragraphs as CR LF, \'hh escapes as those Windows-1252
    // bytes, and bold, italic, underline and font size as the runs of its look; other
    // control words and groups are skipped, never shown. A file that cannot be read is
    // error 75. Raises Change.
    void LoadFile(const std::string& path, int fileType = 0);
    // The look of the text loaded from RTF, in order and covering it whole; empty for plain
    // text (any change of the text drops it). LookRevision changes whenever the runs do.
    const std::vector<TextRun>& Runs() const { return runs_; }
    uint64_t LookRevision() const { return lookRevision_; }
    std::string FileName;
    bool Locked = false;
    bool MultiLine = true;
    int ScrollBars = 0;

private:
    void DropLook();
    std::string text_;
    int selStart_ = 0, selLength_ = 0;
    std::vector<TextRun> runs_;
    uint64_t lookRevision_ = 0;
};

// The open, save and printer dialogs. On Cancel the properties stay as they were and, when
// CancelError is set, error 32755 is raised.
class CommonDialog : public Control {
public:
    CommonDialog(Form* owner, std::string name, int index = -1);
    void CopyDesign(const CommonDialog& o);
    std::string DialogTitle, FileName, FileTitle, Filter, InitDir, DefaultExt;
    int FilterIndex = 1;
    int Flags = 0;
    bool CancelError = false;
    int Copies = 1, FromPage = 0, ToPage = 0, Min = 0, Max = 0;
    int Orientation = 1;        // 1 portrait, 2 landscape
    std::string PrinterName;    // the printer chosen in the printer dialog
    int PaperSize = 0;          // and its paper (print paper-size values; 0: the printer's own)
    void ShowOpen();
    void ShowSave();
    void ShowPrinter();
};

enum class DialogKind;
// Why an open or save dialog refuses the file chosen, as Windows words it, under Flags
// cdlOFNPathMustExist (its folder is missing; FileMustExist implies it) and
// cdlOFNFileMustExist (an open dialog's file is missing); "" when it takes it.
std::string FileChoiceProblem(const CommonDialog& dialog, DialogKind kind, const std::string& path);

} // namespace ui
