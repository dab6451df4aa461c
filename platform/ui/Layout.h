// platform/ui/Layout.h -- places a window's controls without hand-set coordinates.
//
// Rows of a caption and its control go down a column; NextColumn starts another column to
// the right; Buttons puts a row of buttons at the foot, right-aligned; Fit sizes the form (or
// the container) to hold it all. Sizes are in twips; a control whose Width or Height is
// still 0 gets the usual size of its kind.
//
// Tab visits the controls in the order the layout places them (they take the places in the
// tab order that they held among themselves; controls placed by hand keep theirs), unless the
// window names its own order with Form::TabOrder. Two declarations change that order for a
// group: TabAlongRows, for columns of fields read across, and a foot row that tabs by its
// buttons' roles (ButtonsTab::ByRole).
//
//     ui::Layout lay(*this);
//     lay.Row(lblName, txtName).Row(lblPhone, txtPhone, 1500);
//     lay.Buttons({&cmdOK, &cmdCancel});
//     lay.Fit();
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ui {

class Form;
class Control;
class Label;
class CommandButton;
class Frame;
class OptionButton;
class TextBox;
class DataGrid;

// A read-only field of a display window: its caption, or none when the box goes on with the
// field above it (a second address line), and its box.
struct ShownField {
    Label* label;
    const char* caption;
    TextBox* box;
};

// How Tab visits the foot row: as placed, or by the buttons' roles (CommandButton::TabRank:
// the one that accepts, the one that cancels, the one that resets, then the others as placed).
enum class ButtonsTab { AsPlaced, ByRole };

class Layout {
public:
    explicit Layout(Form& form);
    explicit Layout(Control& container); // a frame or picture box; positions inside it
    ~Layout();                            // gives the tab order of what it placed
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    int Margin = 120;        // around everything
    int CaptionWidth = 1335; // the caption column of the current column
    int Gap = 120;           // between a caption and its control, and between columns
    int RowGap = 60;         // between rows
    int ButtonGap = 120;     // between the buttons of the foot row, and above it
    // What is placed before the foot row tabs along the rows (top to bottom, each row from
    // the left) rather than down each column in turn.
    bool TabAlongRows = false;

    // A caption and its control on one row; the caption is placed level with the control.
    Layout& Row(Label& caption, Control& control, int width = -1, int height = -1);
    // A control in the controls' column without a caption.
    Layout& Row(Control& control, int width = -1, int height = -1);
    // A control across the whole column, caption column included.
    Layout& Wide(Control& control, int width = -1, int height = -1);
    // Read-only fields one under the other: each caption set and right-aligned, each box
    // locked and `width` wide.
    Layout& ShownFields(std::initializer_list<ShownField> fields, int width, int height = 315);
    // Several controls on one row from the column's left, each at its own Width (or its
    // kind's usual width), Gap apart.
    Layout& Across(std::initializer_list<Control*> controls);
    // Option buttons inside a frame, one under the other (or side by side), the frame sized
    // to hold them and placed across the column.
    Layout& Options(Frame& frame, std::initializer_list<OptionButton*> options, bool horizontal = false);
    // A grid or list across the column that takes the rest of the window: it stretches with
    // the form, and the buttons placed after it move with the form's edges.
    Layout& Fill(Control& control, int width = -1, int height = -1);
    // A column of buttons to the right of everything placed so far, from the top.
    Layout& SideButtons(std::initializer_list<CommandButton*> buttons);
    Layout& Space(int twips = 120);
    Layout& NextColumn();
    // The foot row, right-aligned under everything placed so far; call it last.
    Layout& Buttons(std::initializer_list<CommandButton*> buttons, ButtonsTab tab = ButtonsTab::AsPlaced);
    // Makes the form's inner size (or the container's size) hold everything plus Margin.
    void Fit();

    int Right() const { return right_; }   // the right edge of what is placed
    int Bottom() const { return bottom_; } // the lower edge of what is placed

private:
    void Place(Control& c, int left, int top, int width, int height);
    int TopOfColumn() const;
    Form* form_ = nullptr;
    std::vector<Control*> placed_;        // in the order placed, for the tab order
    std::vector<Control*>* order_ = &placed_; // an inner layout places into its outer one's order
    std::size_t footStart_ = SIZE_MAX; // where the foot row starts in placed_
    std::pair<std::size_t, std::size_t> byRole_{}; // the foot row in *order_, when it tabs by role
    bool filled_ = false; // a Fill control is placed: later buttons follow the form's edges
    Control* container_ = nullptr;
    int columnLeft_;
    int y_;
    int right_ = 0, bottom_ = 0;
};

// A list's column widths for the room its grid has (twips, without its scroll bar): each
// column as wide as `needs` says (its widest text). Room beyond that goes to the columns by
// `shares` (none: stays empty). Where the room is short, the columns that yield (names,
// descriptions, notes: GridColumn::Yields) give it up first, each by its share of what they
// can give, down to a few letters, and are marked Cut; the others keep their needs, so that
// amounts, quantities and totals stay in view, and only a grid too narrow even for that
// scrolls sideways.
void FitColumns(DataGrid& grid, const std::vector<double>& needs, double room, const std::vector<double>& shares = {});

// The usual size of a control of this kind, in twips.
int DefaultWidth(const Control& c);
int DefaultHeight(const Control& c);

} // namespace ui
