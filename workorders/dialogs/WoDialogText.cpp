// workorders/dialogs/WoDialogText.cpp -- dates and figures of the dialogs' boxes.
#include "workorders/dialogs/WoDialogText.h"

#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/os/Clock.h"
#include "common/Amounts.h"
#include "common/DateBox.h"
#include "common/DayNumbers.h"

namespace workorders {

// Converts between the text in the dialogs' boxes and the stored day numbers, serials and scaled
// whole numbers. The two readers turn a conversion error into false and leave the caller's
// variable untouched, so a dialog can show its own message.
std::string DayText(int32_t dayNumber) {
    if (dayNumber < 1) return "";
    return basic::Format(common::DateFromFile(dayNumber), "mm/dd/yyyy");
}

bool ReadTypedDate(std::string_view text, int32_t& serial) {
    const int year = basic::Year(os::Today());
    try {
        const std::optional<double> typed = common::TypedDate(text, year);
        if (!typed) return false;
        serial = static_cast<int32_t>(std::nearbyint(*typed));
        return true;
    } catch (const basic::RuntimeError&) {
        return false;
    }
}

bool ReadScaled(std::string_view text, int scale, int32_t& value) {
    try {
        // With scale 100, "12.50" gives 1250 and "0.125" gives 12, the even neighbour of 12.5.
        // Empty text reads as 0 and succeeds.
        value = basic::CLng(basic::Val(text) * scale);
        return true;
    } catch (const basic::RuntimeError&) {
        return false;
    }
}

std::string MoneyText(int64_t cents) { return common::CentsText(cents); }

} // namespace workorders
