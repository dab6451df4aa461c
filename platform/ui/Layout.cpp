// platform/ui/Layout.cpp -- rows, columns and a foot row of buttons, in twips.
#include "platform/ui/Layout.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

namespace ui {

// Starts from the width each column needs, then shares out what is left over or takes back what is
// missing. With needs 1000, 500 and 500, room 2600 and shares 2 and 1, the spare 600 is split 400
// and 200, giving 1400, 700 and 500. Shares that add up to zero leave the widths as needed.
void FitColumns(DataGrid& grid, const std::vector<double>& needs, double room, const std::vector<double>& shares) {
    const size_t count = std::min(needs.size(), static_cast<size_t>(grid.ColumnCount()));
    std::vector<double> widths(needs.begin(), needs.begin() + static_cast<std::ptrdiff_t>(count));
    const double taken = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (room >= taken) {
        const double spread = std::accumulate(shares.begin(), shares.end(), 0.0);
        for (size_t i = 0; i < std::min(count, shares.size()) && spread > 0; ++i)
            widths[i] += (room - taken) * shares[i] / spread;
    } else {
        // A yielding column keeps room for a few letters and the ellipsis.
        const double least = ShownWidth("MMMM...", grid.Font) + CellPadding;
        // What each column can give up: nothing unless it yields, and never below `least`. Columns
        // give in proportion to this, so none is pushed under that limit. If all of it is not
        // enough, the grid stays wider than the room.
        std::vector<double> can(count, 0.0);
        for (size_t i = 0; i < count; ++i)
            if (grid.Columns(static_cast<int>(i)).Yields) can[i] = std::max(0.0, widths[i] - least);
        const double canGive = std::accumulate(can.begin(), can.end(), 0.0);
        const double give = std::min(taken - room, canGive);
        for (size_t i = 0; i < count && canGive > 0; ++i) widths[i] -= give * can[i] / canGive;
    }
    for (size_t i = 0; i < count; ++i) {
        GridColumn& column = grid.Columns(static_cast<int>(i));
        column.Width = static_cast<int>(widths[i]);
        // The cast to int drops less than one twip, and the + 1 keeps that from counting as a cut:
        // a need of 700.6 shown in 700 is not cut, in 699 it is.
        column.Cut = column.Width + 1 < needs[i];
    }
}

// In twips, for controls whose own size is not set; kinds that take no room on the form get 0.
// Across and Options fall back on it at width 0, while Wide and Fill use it as a lower bound.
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

// Where a control stands on its form, through the frames that hold it.
static std::pair<int, int> TopLeftOnForm(const Control& c) {
    // Top goes first in the pair, so comparing two pairs orders controls by row and then from left
    // to right. Left and Top are relative to the container, hence the sum up the chain.
    int top = c.Top, left = c.Left;
    for (const Control* in = c.Container; in; in = in->Container) {
        top += in->Top;
        left += in->Left;
    }
    return {top, left};
}

Layout::~Layout() {
    // By now the window has given the buttons their roles.
    if (byRole_.second > byRole_.first) {
        // Buttons without a rank go last: ranks 2, 0, 1 are sorted 1, 2, 0. The sort is stable, so
        // equal ranks keep the order they were placed in. The cast holds because Buttons marks a
        // range of command buttons only.
        auto rank = [](const Control* c) {
            int r = static_cast<const CommandButton*>(c)->TabRank;
            return r > 0 ? r : INT32_MAX;
        };
        std::stable_sort(order_->begin() + static_cast<std::ptrdiff_t>(byRole_.first),
                         order_->begin() + static_cast<std::ptrdiff_t>(byRole_.second),
                         [&](Control* a, Control* b) { return rank(a) < rank(b); });
    }
    // A layout that writes into another's list, as the inner one of Options does, leaves the
    // numbering to the list's owner. The test for empty must come before front().
    if (order_ != &placed_ || placed_.empty() || placed_.front()->Parent().TabOrderNamed()) return;
    if (TabAlongRows) {
        // The foot buttons stay out of the row sort and so remain last, in the order settled
        // above.
        auto end = placed_.begin() + static_cast<std::ptrdiff_t>(std::min(footStart_, placed_.size()));
        std::stable_sort(placed_.begin(), end,
                         [](Control* a, Control* b) { return TopLeftOnForm(*a) < TopLeftOnForm(*b); });
    }
    // Captions and frames keep their places: they take no stop.
    std::vector<Control*> stops;
    std::vector<int> places;
    for (Control* c : placed_)
        if (c->Focusable()) {
            stops.push_back(c);
            places.push_back(c->TabIndex);
        }
    // The stops share out the indexes they already hold, so no other control's TabIndex is
    // disturbed. Stops holding 7, 2, 5 in the wanted order end up with 2, 5, 7.
    std::sort(places.begin(), places.end());
    for (size_t i = 0; i < stops.size(); ++i) stops[i]->TabIndex = places[i];
}

void Layout::Place(Control& c, int left, int top, int width, int height) {
    // A control placed again moves but keeps its first position in the tab order.
    if (std::find(order_->begin(), order_->end(), &c) == order_->end()) order_->push_back(&c);
    if (container_) c.Container = container_;
    c.Move(left, top, width, height);
    // The extents only grow. NextColumn, SideButtons, Buttons and Fit work from them, so anything
    // placed past Place would be overlapped or left outside the window.
    right_ = std::max(right_, left + width);
    bottom_ = std::max(bottom_, top + height);
}

Layout& Layout::Row(Label& caption, Control& control, int width, int height) {
    int w = width >= 0 ? width : control.Width;
    int h = height >= 0 ? height : control.Height;
    int controlLeft = columnLeft_ + CaptionWidth + Gap;
    // The caption sits level with the control's text, lower by the box's border.
    int ch = caption.Height;
    // A 255 caption beside a 285 text box drops by 30, beside a 315 combo box by 60, and beside
    // anything taller still by 60, so that it stays at the first line. A control lower than its
    // caption gives 0.
    Place(caption, columnLeft_, y_ + std::max(0, std::min(60, h - ch)), CaptionWidth, ch);
    Place(control, controlLeft, y_, w, h);
    y_ += std::max(h, ch) + RowGap;
    return *this;
}

Layout& Layout::Row(Control& control, int width, int height) {
    int w = width >= 0 ? width : control.Width;
    int h = height >= 0 ? height : control.Height;
    // The caption's room is left empty, so the control lines up with the boxes of captioned rows.
    Place(control, columnLeft_ + CaptionWidth + Gap, y_, w, h);
    y_ += h + RowGap;
    return *this;
}

Layout& Layout::ShownFields(std::initializer_list<ShownField> fields, int width, int height) {
    for (const ShownField& f : fields) {
        f.box->Locked = true;
        // A field without a label goes under the box column with no caption; its box must still be
        // given.
        if (!f.label) {
            Row(*f.box, width, height);
            continue;
        }
        f.label->Caption = f.caption;
        f.label->Alignment = vbRightJustify;
        Row(*f.label, *f.box, width, height);
    }
    return *this;
}

Layout& Layout::Wide(Control& control, int width, int height) {
    int w = width >= 0 ? width : std::max(control.Width, CaptionWidth + Gap + DefaultWidth(control));
    int h = height >= 0 ? height : control.Height;
    Place(control, columnLeft_, y_, w, h);
    y_ += h + RowGap;
    return *this;
}

Layout& Layout::Across(std::initializer_list<Control*> controls) {
    int left = columnLeft_, height = 0;
    for (Control* c : controls) {
        int w = c->Width > 0 ? c->Width : DefaultWidth(*c);
        int h = c->Height > 0 ? c->Height : DefaultHeight(*c);
        Place(*c, left, y_, w, h);
        left += w + Gap;
        height = std::max(height, h);
    }
    // The tallest control sets the row's height, so the next row clears all of them.
    y_ += height + RowGap;
    return *this;
}

Layout& Layout::Options(Frame& frame, std::initializer_list<OptionButton*> options, bool horizontal) {
    Layout inside(frame);
    // The options join the outer tab order while their positions stay relative to the frame.
    inside.order_ = order_;
    if (horizontal) {
        std::vector<Control*> row(options.begin(), options.end());
        int left = inside.columnLeft_, height = 0;
        for (Control* c : row) {
            int w = c->Width > 0 ? c->Width : DefaultWidth(*c);
            int h = c->Height > 0 ? c->Height : DefaultHeight(*c);
            inside.Place(*c, left, inside.y_, w, h);
            left += w + inside.Gap;
            height = std::max(height, h);
        }
    } else {
        for (OptionButton* o : options) {
            Control& c = *o;
            int w = c.Width > 0 ? c.Width : DefaultWidth(c);
            int h = c.Height > 0 ? c.Height : DefaultHeight(c);
            inside.Place(c, inside.columnLeft_, inside.y_, w, h);
            inside.y_ += h + inside.RowGap;
        }
    }
    // The frame can be sized only after its options are placed. It keeps its own width if that is
    // larger, but its height always follows the contents.
    int w = std::max(inside.right_ + inside.Margin, frame.Width);
    int h = inside.bottom_ + inside.Margin;
    Place(frame, columnLeft_, y_, w, h);
    y_ += h + RowGap;
    return *this;
}

Layout& Layout::Fill(Control& control, int width, int height) {
    int w = width >= 0 ? width : std::max({control.Width, DefaultWidth(control), right_ - columnLeft_});
    int h = height >= 0 ? height : std::max(control.Height, DefaultHeight(control));
    Place(control, columnLeft_, y_, w, h);
    y_ += h + RowGap;
    if (form_) form_->Anchor(control, AnchorRight | AnchorBottom);
    // Buttons and SideButtons anchor their buttons only once this is set, so Fill has to come
    // before them for the buttons to move with the form's edge.
    filled_ = true;
    return *this;
}

Layout& Layout::SideButtons(std::initializer_list<CommandButton*> buttons) {
    // Read once before the loop, since each Place pushes right_ further out. y_ is not moved:
    // later rows go on where they were.
    int left = right_ + Gap, top = TopOfColumn();
    for (CommandButton* b : buttons) {
        Place(*b, left, top, b->Width, b->Height);
        top += b->Height + RowGap;
        if (form_ && filled_) form_->Anchor(*b, AnchorMoveRight);
    }
    return *this;
}

int Layout::TopOfColumn() const { return container_ && container_->kind() == Kind::Frame ? 240 : Margin; }

Layout& Layout::Space(int twips) {
    y_ += twips;
    return *this;
}

Layout& Layout::NextColumn() {
    // Clears the widest control so far in any column. Called twice with nothing placed between, it
    // stays where it is.
    columnLeft_ = std::max(columnLeft_, right_ + Gap);
    y_ = TopOfColumn();
    return *this;
}

Layout& Layout::Buttons(std::initializer_list<CommandButton*> buttons, ButtonsTab tab) {
    // Marks where the foot begins in the tab order; with several button rows the earliest one
    // counts.
    if (order_ == &placed_) footStart_ = std::min(footStart_, placed_.size());
    const auto before = static_cast<std::ptrdiff_t>(order_->size());
    int total = 0, height = 0;
    for (CommandButton* b : buttons) {
        total += b->Width;
        height = std::max(height, b->Height);
    }
    total += ButtonGap * (static_cast<int>(buttons.size()) - 1);
    int top = std::max(bottom_, Margin - ButtonGap) + ButtonGap;
    // Right-aligned with the contents: at right_ 5000, a total of 2550 starts at 2450. A row wider
    // than the contents starts at Margin and widens the layout instead.
    int left = std::max(Margin, right_ - total);
    for (CommandButton* b : buttons) {
        Place(*b, left, top, b->Width, b->Height);
        left += b->Width + ButtonGap;
        if (form_ && filled_) form_->Anchor(*b, AnchorMoveRight | AnchorMoveDown);
    }
    // Only the range is noted here, as the ranks may be given after this call; the destructor does
    // the sorting.
    if (tab == ButtonsTab::ByRole) byRole_ = {static_cast<std::size_t>(before), order_->size()};
    (void)height;
    return *this;
}

void Layout::Fit() {
    int w = right_ + Margin, h = bottom_ + Margin;
    if (form_) {
        // A maximized or minimized form keeps its size. Call Fit after the last placement, since
        // it measures only what has been placed so far.
        if (form_->WindowState() != vbNormal) return;
        form_->SetScaleWidth(w);
        form_->SetScaleHeight(h);
    } else if (container_) {
        container_->Width = w;
        container_->Height = h;
    }
}

} // namespace ui
