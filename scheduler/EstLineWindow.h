// scheduler/EstLineWindow.h -- what the estimate's note, sublet and waste windows share: their
// design (the customer and estimate labels, a frame with the command buttons above the list,
// Close below it, the frame and list growing with the window) and their estimate number.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace scheduler {

struct EstLineWindowParts {
    ui::Form& Form;
    ui::Label& Label1;
    ui::Label& lblEstimateNumber;
    ui::Label& lblCustName;
    ui::Frame& Frame;
    ui::ListBox& List;
    std::vector<ui::CommandButton*> Buttons;   // in the frame, left to right
    ui::CommandButton& Close;
};

// Places the parts at the window's design size (6375 x 5670 twips, also its least) and
// anchors them: the estimate labels keep to the right edge, the frame and the list grow,
// Close keeps 870 twips above the lower edge.
void LayOutEstLineWindow(const EstLineWindowParts& parts);

// The estimate number the window works on: the number its label shows ("000123").
int32_t EstimateNumberOf(const ui::Label& lblEstimateNumber);

} // namespace scheduler
