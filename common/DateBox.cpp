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

DateBox::DateBox(ui::TextBox& box, std::string which, std::string title)
    : Box(box), Message(std::move(which) + " date is not valid!"), title_(std::move(title)) {}

void DateBox::Wire(ui::Control* next, std::function<void()> changed, std::function<ui::Control*()> nextOf) {
    changed_ = std::move(changed);
    Box.MaxLength = 10;
    Box.Change = [this] {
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
    if (!basic::IsDate(text)) {
        if (!title_.empty()) ui::MsgBox(Message, ui::vbExclamation, title_);
        return false;
    }
    const std::string formatted = basic::Format(basic::CDate(text), "mm/dd/yyyy");
    if (formatted != Box.Text()) SetQuietly(formatted);   // the same date: the list stays valid
    return true;
}

bool DateBox::Empty() const { return basic::Trim(Box.Text()).empty(); }

int32_t DateBox::Day(int32_t whenEmpty) const {
    if (Empty()) return whenEmpty;
    int32_t serial = static_cast<int32_t>(basic::CDate(basic::Trim(Box.Text())));
    return DateToFile(serial);
}

void DateBox::SetQuietly(const std::string& text) {
    quiet_ = true;
    Box.SetText(text);
    quiet_ = false;
}

std::string DateBox::Formatted() const {
    const std::string text = basic::Trim(Box.Text());
    return basic::IsDate(text) ? basic::Format(basic::CDate(text), "mm/dd/yyyy") : text;
}

} // namespace common
