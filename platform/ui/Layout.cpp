// platform/ui/Layout.cpp -- rows, columns and a foot row of buttons, in twips.
#include "platform/ui/Layout.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <algorithm>

namespace ui {

int DefaultWidth(const Control& c) {
    switch (c.kind()) {
    case Kind::Label: case Kind::CommandButton: case Kind::Shape: case Kind::Image: case Kind::PictureBox:
        return 1215;
    case Kind::TextBox: case Kind::CheckBox: case Kind::OptionButton: case Kind::ListBox: case Kind::ComboBox:
    case Kind::DriveList: case Kind::DirList:
        return 1935;
    case Kind::Frame: return 2895;
    case Kind::ProgressBar: case Kind::RichTextBox: return 2415;
    case Kind::MonthView: return 2655;
    case Kind::DatePicker: return 1575;
    case Kind::ListView: case Kind::StatusBar: case Kind::TabControl: case Kind::DataGrid: case Kind::FlexGrid:
        return 4815;
    default: return 0; // timer, line, menu, common dialog
    }
}

int DefaultHeight(const Control& c) {
    switch (c.kind()) {
    case Kind::Label: case Kind::CheckBox: case Kind::OptionButton: case Kind::ProgressBar: return 255;
    case Kind::TextBox: return 285;
    case Kind::ComboBox: case Kind::DriveList: case Kind::StatusBar: case Kind::DatePicker: return 315;
    case Kind::CommandButton: return 375;
    case Kind::Shape: return 735;
    case Kind::Image: case Kind::PictureBox: case Kind::RichTextBox: return 1215;
    case Kind::ListBox: case Kind::DirList: return 1230;
    case Kind::Frame: return 1575;
    case Kind::MonthView: return 2370;
    case Kind::ListView: case Kind::DataGrid: case Kind::FlexGrid: return 2415;
    case Kind::TabControl: return 2895;
    default: return 0;
    }
}

Layout::Layout(Form& form) : form_(&form) {
    columnLeft_ = Margin;
    y_ = Margin;
}

Layout::Layout(Control& container) : container_(&container) {
    // A frame's caption takes the top of it.
    columnLeft_ = Margin;
    y_ = container.kind() == Kind::Frame ? 240 : Margin;
}

void Layout::Place(Control& c, int left, int top, int width, int height) {
    if (container_) c.Container = container_;
    c.Move(left, top, width, height);
    right_ = std::max(right_, left + width);
    bottom_ = std::max(bottom_, top + height);
}

Layout& Layout::Row(Label& caption, Control& control, int width, int height) {
    int w = width >= 0 ? width : control.Width;
    int h = height >= 0 ? height : control.Height;
    int controlLeft = columnLeft_ + CaptionWidth + Gap;
    // The caption sits level with the control's text, lower by the box's border.
    int ch = caption.Height;
    Place(caption, columnLeft_, y_ + std::max(0, std::min(60, h - ch)), CaptionWidth, ch);
    Place(control, controlLeft, y_, w, h);
    y_ += std::max(h, ch) + RowGap;
    return *this;
}

Layout& Layout::Row(Control& control, int width, int height) {
    int w = width >= 0 ? width : control.Width;
    int h = height >= 0 ? height : control.Height;
    Place(control, columnLeft_ + CaptionWidth + Gap, y_, w, h);
    y_ += h + RowGap;
    return *this;
}

Layout& Layout::Wide(Control& control, int width, int height) {
    int w = width >= 0 ? width : std::max(control.Width, CaptionWidth + Gap + DefaultWidth(control));
    int h = height >= 0 ? height : control.Height;
    Place(control, columnLeft_, y_, w, h);
    y_ += h + RowGap;
    return *this;
}

Layout& Layout::Space(int twips) {
    y_ += twips;
    return *this;
}

Layout& Layout::NextColumn() {
    columnLeft_ = std::max(columnLeft_, right_ + Gap);
    y_ = container_ && container_->kind() == Kind::Frame ? 240 : Margin;
    return *this;
}

Layout& Layout::Buttons(std::initializer_list<CommandButton*> buttons) {
    int total = 0, height = 0;
    for (CommandButton* b : buttons) {
        total += b->Width;
        height = std::max(height, b->Height);
    }
    total += ButtonGap * (static_cast<int>(buttons.size()) - 1);
    int top = std::max(bottom_, Margin - ButtonGap) + ButtonGap;
    int left = std::max(Margin, right_ - total);
    for (CommandButton* b : buttons) {
        Place(*b, left, top, b->Width, b->Height);
        left += b->Width + ButtonGap;
    }
    (void)height;
    return *this;
}

void Layout::Fit() {
    int w = right_ + Margin, h = bottom_ + Margin;
    if (form_) {
        if (form_->WindowState() != vbNormal) return;
        form_->SetScaleWidth(w);
        form_->SetScaleHeight(h);
    } else if (container_) {
        container_->Width = w;
        container_->Height = h;
    }
}

} // namespace ui
