// receivables/DateMessages.h -- the receivables reports' date boxes refuse a date they
// cannot read with their own message ("The Start Date is invalid."), titled with the window.
#pragma once

#include <span>
#include <string>

#include "common/DateBox.h"
#include "platform/ui/Form.h"

namespace receivables {

struct DateMessage {
    common::DateBox* Box;
    const char* Text;
};

// Leaving a box that holds no date shows its message and keeps the focus in it.
void RefuseBadDatesOnLeaving(std::span<const DateMessage> boxes, const std::string& title);

// For F10 or F5 pressed in a box not yet left: the first box holding no date shows its
// message and gets the focus (when the window is shown); false then.
bool DatesReadable(std::span<const DateMessage> boxes, const std::string& title, ui::Form& form);

} // namespace receivables
