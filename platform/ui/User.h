// platform/ui/User.h -- what the operator does: clicks, typing, keys, the close box.
//
// Backends turn real input into these calls and the headless tests script the operator with
// them; each one keeps Visual Basic's order of events (focus moves first with Validate,
// LostFocus and GotFocus, then the action's own events).
#pragma once

#include <string>

namespace ui {

class Form;
class Control;
class TextBox;
class ComboBox;
class ListBox;
class CheckBox;
class OptionButton;
class ListView;
class Menu;
class DataGrid;
class FlexGrid;
class TabControl;
class MonthView;
struct ListItem;

class User {
public:
    // Moves the focus to the control; false when Validate kept it elsewhere or the control
    // cannot take it.
    static bool Focus(Control& c);
    // A mouse click: focus (when the control takes it), then the control's own effect
    // (a check box toggles, an option button is chosen) and Click. Ignored when the
    // control, or a container of it, is disabled or invisible. False when nothing happened.
    static bool Click(Control& c);
    static bool DblClick(Control& c);
    // Types text into the control with the focus moved there first: each character goes
    // through KeyPress (form first with KeyPreview) and then into the text, honouring
    // Locked, MaxLength and the upper-case style. Replaces the current selection.
    static void Type(Control& c, const std::string& text);
    // Pastes `text` over the selection as the toolkit's paste does: a single-line box takes
    // the first line only, every box only what TakenText lets in, up to MaxLength.
    static void Paste(TextBox& box, const std::string& text);
    // Selects all and types, as an operator overwriting a box.
    static void Retype(Control& c, const std::string& text);
    // Chooses a list item as a click on it does (focus, ListIndex, Click).
    static void Pick(ListBox& list, int index);
    static void Pick(ComboBox& combo, int index);
    static void Check(ListBox& list, int index);   // toggles a check-box list item
    // A key pressed on the form: menu shortcuts, KeyDown (form first with KeyPreview, then the
    // focused control), Enter and Esc for the default and cancel buttons, Alt+letter access
    // keys, Tab, then KeyPress for character keys, and KeyUp. `ascii` is the character the
    // keyboard made of the key, for keys beyond letters, digits and space (-1: none given).
    static void Key(Form& form, int keyCode, int shift = 0, int ascii = -1);
    // The close box: Unload with vbFormControlMenu.
    static bool CloseBox(Form& form);
    static void ChooseMenu(Menu& item);           // a menu item clicked in the menu bar
    static void ClickColumn(ListView& lv, int column);  // column from 1
    static void ClickItem(ListView& lv, int item);      // item from 1
    static void ClickHead(DataGrid& grid, int column);  // column from 0
    // A click on a row of the grid's view (from 0), with vbCtrlMask and vbShiftMask as held
    // (DataGrid::ChooseRow): focus, MouseDown, the row current and chosen, MouseUp, Click.
    static void ClickRow(DataGrid& grid, int row, int shift = 0);
    static void ClickTab(TabControl& tabs, int tab);
    // A mouse button pressed and let go over the control (MouseDown, MouseUp), as a right
    // click that brings up a pop-up menu; the focus stays where it is.
    static bool MouseUp(Control& c, int button, int shift = 0, float x = 0, float y = 0);
    // A click on a day of a month view (a date serial): focus, the day chosen (Change),
    // DateClick, Click. A double-click adds DateDblClick and DblClick.
    static bool ClickDate(MonthView& month, double date);
    static bool DblClickDate(MonthView& month, double date);
    // A click at a point of the form (twips from the client area's corner) on the control in
    // front there (ZOrder, then the order made; a container's controls lie on it). A flex
    // grid takes it as a click on the cell under the point. False when nothing is there.
    static bool ClickAt(Form& form, int x, int y);
    // A click in the middle of a flex grid's cell, where something laid over the cell takes
    // it instead.
    static bool ClickCell(FlexGrid& grid, int row, int col);
    static void Resize(Form& form, int width, int height);
};

} // namespace ui
