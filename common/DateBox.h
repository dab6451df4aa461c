// common/DateBox.h -- a date entry box: "*" for today, F1 empties, Enter moves on, the whole
// text selected on focus, and the date checked when the box is left.
//
//     DateBox start_{StartDate, "Start", "frmVehComments"};   // after the text box member
//     start_.Wire(&StopDate, [this] { cmdPrint.Enabled = false; });
//     ...
//     if (!start_.Check()) return;
//     StartDay = start_.Day(0);
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Controls.h"

namespace common {

// The date serial of a date the operator typed: what the date parser reads ("m/d/yyyy",
// "mm/dd/yyyy", "m/d/yy", month names), and the digits alone as month, day and year
// ("122126", "12212026"); nothing for any other text. Blanks around are ignored.
// `currentYear` completes a date typed without its year, as the parser does.
std::optional<double> TypedDate(std::string_view text, int currentYear = 0);
// TypedDate of a box's text. A date typed as the digits alone is rewritten in the box as
// "mm/dd/yyyy", so that whatever reads the text later reads the date.
std::optional<double> ReadDateBox(ui::TextBox& box);

// A date box of a criteria or status window. "*" as its whole text (blanks aside) becomes
// today's date, F1 empties the box, Enter moves the focus on, the whole text is selected on
// focus, and leaving the box runs Check. `changed` runs after every change of the text,
// except Check's own rewriting of a date into "mm/dd/yyyy".
class DateBox {
public:
    // `which` names the box in the message ("Start", "Stop"); the message is titled
    // `title`, and an empty title refuses a bad date without a message.
    DateBox(ui::TextBox& box, std::string which, std::string title);
    DateBox(const DateBox&) = delete;
    DateBox& operator=(const DateBox&) = delete;

    // `next` (may be nullptr) gets the focus on Enter, or `nextOf` chooses it then.
    void Wire(ui::Control* next, std::function<void()> changed, std::function<ui::Control*()> nextOf = {});
    // An empty box is accepted; a date is rewritten as "mm/dd/yyyy"; any other text shows
    // "<which> date is not valid!" (exclamation icon) and gives false.
    bool Check();
    // A window whose message reads otherwise gives its own text here.
    void SetNotValidMessage(std::string message) { Message = std::move(message); }
    // An empty box takes today's date when it is checked.
    bool EmptyIsToday = false;
    bool Empty() const;
    // The day number of the box's date (whole days); `whenEmpty` for an empty box. Call
    // after Check.
    int32_t Day(int32_t whenEmpty) const;
    // Puts a text in the box without counting it as the operator's change.
    void SetQuietly(const std::string& text);
    // The box's date as "mm/dd/yyyy" (its text as it stands when it holds no date).
    std::string Formatted() const;

    ui::TextBox& Box;
    // The message for a text that is no date; "<which> date is not valid!" unless changed.
    std::string Message;

private:
    std::string title_;
    std::function<void()> changed_;
    bool quiet_ = false;
};

} // namespace common
