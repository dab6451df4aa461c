// common/DateBox.cpp -- the date entry box.
#include "common/DateBox.h"

#include "common/DayNumbers.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace common {

namespace {

// Reads what an operator types as a date serial and keeps a date text box in step with it.
// TypedDate does the reading for the rest: Check judges and rewrites the box through it, and Day
// turns the same date into a stored day number. Wire installs the handlers that make the box act
// by itself. The quiet_ flag keeps the rewriting done by Check away from the window's change
// callback.
bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

} // namespace

std::optional<double> TypedDate(std::string_view typed, int currentYear) {
    std::string text = basic::Trim(typed);
    // Only six or eight digits are split: "122126" becomes "12/21/26". Other lengths, such as
    // "1221202", reach the parser as typed and are refused.
    if (AllDigits(text) && (text.size() == 6 || text.size() == 8))
        text = text.substr(0, 2) + "/" + text.substr(2, 2) + "/" + text.substr(4);
    if (!basic::IsDate(text, currentYear)) return std::nullopt;
    return basic::CDate(text, currentYear);
}

std::optional<double> ReadDateBox(ui::TextBox& box) {
    const std::optional<double> serial = TypedDate(box.Text());
    if (serial && AllDigits(basic::Trim(box.Text()))) box.SetText(basic::Format(*serial, "mm/dd/yyyy"));
    return serial;
}

DateBox::DateBox(ui::TextBox& box, std::string which, std::string title)
    : Box(box), Message(std::move(which) + " date is not valid!"), title_(std::move(title)) {}

void DateBox::Wire(ui::Control* next, std::function<void()> changed, std::function<ui::Control*()> nextOf) {
    changed_ = std::move(changed);
    Box.MaxLength = 10;
    Box.Change = [this] {
        // SetText runs this handler again from inside, now with a date, and that inner run calls
        // changed_.
        if (basic::Trim(Box.Text()) == "*") {
            Box.SetText(TodayText());
            return;   // the date's own Change has told the window
        }
        if (!quiet_ && changed_) changed_();
    };
    Box.GotFocus = [this] { SelectAllText(Box); };
    Box.UseF1Empties();
    if (nextOf) Box.UseEnterMovesTo(std::move(nextOf));
    else Box.UseEnterMovesTo([next] { return next; });
    Box.Validate = [this](bool& Cancel) { Cancel = !Check(); };
}

bool DateBox::Check() {
    const std::string text = basic::Trim(Box.Text());
    if (text.empty()) {
        if (EmptyIsToday) SetQuietly(TodayText());
        return true;
    }
    const std::optional<double> serial = TypedDate(text);
    if (!serial) {
        if (!title_.empty()) ui::MsgBox(Message, ui::vbExclamation, title_);
        return false;
    }
    const std::string formatted = basic::Format(*serial, "mm/dd/yyyy");
    // Compared with the untrimmed text, so " 1-5-2027 " is rewritten while "01/05/2027" is not
    // touched.
    if (formatted != Box.Text()) SetQuietly(formatted);   // the same date: the list stays valid
    return true;
}

bool DateBox::Empty() const { return basic::Trim(Box.Text()).empty(); }

int32_t DateBox::Day(int32_t whenEmpty) const {
    if (Empty()) return whenEmpty;
    const std::optional<double> serial = TypedDate(Box.Text());
    // Not a date: error 13, as before Check had its say.
    int32_t day = static_cast<int32_t>(serial ? *serial : basic::CDate(basic::Trim(Box.Text())));
    // DateToFile may change its argument, so it gets a local variable: a serial above 100000 comes
    // out as today outside the scheduler.
    return DateToFile(day);
}

void DateBox::SetQuietly(const std::string& text) {
    quiet_ = true;
    Box.SetText(text);
    quiet_ = false;
}

std::string DateBox::Formatted() const {
    const std::optional<double> serial = TypedDate(Box.Text());
    return serial ? basic::Format(*serial, "mm/dd/yyyy") : basic::Trim(Box.Text());
}

} // namespace common
