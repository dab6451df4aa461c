// platform/ui/Layout.h -- places a window's controls without hand-set coordinates.
//
// Rows of a caption and its control go down a column; NextColumn starts another column to
// the right; Buttons puts a row of buttons at the foot, right-aligned; Fit sizes the form (or
// the container) to hold it all. Sizes are in twips; a control whose Width or Height is
// still 0 gets the usual size of its kind.
//
//     ui::Layout lay(*this);
//     lay.Row(lblName, txtName).Row(lblPhone, txtPhone, 1500);
//     lay.Buttons({&cmdOK, &cmdCancel});
//     lay.Fit();
#pragma once

#include <initializer_list>

namespace ui {

class Form;
class Control;
class Label;
class CommandButton;

class Layout {
public:
    explicit Layout(Form& form);
    explicit Layout(Control& container); // a frame or picture box; positions inside it
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    int Margin = 120;        // around everything
    int CaptionWidth = 1335; // the caption column of the current column
    int Gap = 120;           // between a caption and its control, and between columns
    int RowGap = 60;         // between rows
    int ButtonGap = 120;     // between the buttons of the foot row, and above it

    // A caption and its control on one row; the caption is placed level with the control.
    Layout& Row(Label& caption, Control& control, int width = -1, int height = -1);
    // A control in the controls' column without a caption.
    Layout& Row(Control& control, int width = -1, int height = -1);
    // A control across the whole column, caption column included.
    Layout& Wide(Control& control, int width = -1, int height = -1);
    Layout& Space(int twips = 120);
    Layout& NextColumn();
    // The foot row, right-aligned under everything placed so far; call it last.
    Layout& Buttons(std::initializer_list<CommandButton*> buttons);
    // Makes the form's inner size (or the container's size) hold everything plus Margin.
    void Fit();

    int Right() const { return right_; }   // the right edge of what is placed
    int Bottom() const { return bottom_; } // the lower edge of what is placed

private:
    void Place(Control& c, int left, int top, int width, int height);
    Form* form_ = nullptr;
    Control* container_ = nullptr;
    int columnLeft_;
    int y_;
    int right_ = 0, bottom_ = 0;
};

// The usual size of a control of this kind, in twips.
int DefaultWidth(const Control& c);
int DefaultHeight(const Control& c);

} // namespace ui
