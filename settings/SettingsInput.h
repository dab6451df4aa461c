// settings/SettingsInput.h -- what the settings windows share: numbers typed into a box and
// the look of their OK and Cancel buttons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/Controls.h"

namespace settings {

// The settings dialogs' buttons: OK "Continue <F10>", Cancel "Stop <Esc>".
inline const ui::ButtonRole ContinueRole{.Caption = "OK", .ToolTipText = "Continue <F10>"};
inline const ui::ButtonRole StopRole{.Caption = "Cancel", .ToolTipText = "Stop <Esc>"};

// The number the text starts with (blanks skipped, a text without one gives 0) times
// `factor`, rounded half to even; nothing when the result does not fit the field.
std::optional<int32_t> TypedLong(const std::string& text, double factor = 1);
std::optional<int16_t> TypedInteger(const std::string& text, double factor = 1);
// The same for dollars: a thousands comma is read as one ("1,234.50").
std::optional<int32_t> TypedCents(const std::string& text, double factor = 100);

// The message for a number refused by the functions above, naming the box's label and
// titled with the window's caption; the caller keeps the dialog open.
void RefuseNumber(const std::string& label, const std::string& title);

} // namespace settings
