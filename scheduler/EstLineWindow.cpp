// scheduler/EstLineWindow.cpp -- the shared design of the estimate's line windows.
#include "scheduler/EstLineWindow.h"

#include "platform/basic/Convert.h"

namespace scheduler {

namespace {
// The layout derives its positions from the design size and from parts placed before, so the order
// of the moves matters: estimate number, its label, customer name, then frame, list and buttons,
// and Close. The anchors then say how each part follows a resized window.
constexpr int DesignWidth = 6375, DesignHeight = 5670;
constexpr int ButtonWidth = 1095, ButtonHeight = 315;
} // namespace

void LayOutEstLineWindow(const EstLineWindowParts& p) {
    ui::Form& f = p.Form;
    f.UseMinimumSize(DesignWidth, DesignHeight);
    f.Move(0, 0, DesignWidth, DesignHeight);
    // From the right edge inwards: the number starts at 5280, its label at 4185, and the customer
    // name gets the remaining 4005 twips.
    p.lblEstimateNumber.Move(DesignWidth - 1095, 120, 855, 255);
    p.Label1.Move(p.lblEstimateNumber.Left - 1095, 120, 1095, 255);
    p.Label1.Alignment = ui::vbRightJustify;
    p.lblCustName.Move(120, 120, p.Label1.Left - 180, 255);
    p.lblCustName.Font.Bold = p.lblEstimateNumber.Font.Bold = true;
    // The frame 360 twips narrower and 1575 lower than the window, the list 240 and 720
    // less than the frame.
    p.Frame.Move(120, 480, DesignWidth - 360, DesignHeight - 1575);
    p.List.Container = &p.Frame;
    p.List.Move(120, 600, p.Frame.Width - 240, p.Frame.Height - 720);
    int left = 120;
    for (ui::CommandButton* b : p.Buttons) {
        b->Container = &p.Frame;
        b->Move(left, 240, ButtonWidth, ButtonHeight);
        left += ButtonWidth + 120;
    }
    p.Close.Move(p.Frame.Left + p.Frame.Width - ButtonWidth, DesignHeight - 870, ButtonWidth, 375);
    f.Anchor(p.lblEstimateNumber, ui::AnchorMoveRight);
    f.Anchor(p.Label1, ui::AnchorMoveRight);
    f.Anchor(p.lblCustName, ui::AnchorRight);
    f.Anchor(p.Frame, ui::AnchorRight | ui::AnchorBottom);
    f.Anchor(p.List, ui::AnchorRight | ui::AnchorBottom);
    f.Anchor(p.Close, ui::AnchorMoveDown);
}

// Leading zeros do not matter; a caption without a number gives 0.
int32_t EstimateNumberOf(const ui::Label& lblEstimateNumber) {
    return static_cast<int32_t>(basic::Val(lblEstimateNumber.Caption));
}

} // namespace scheduler
