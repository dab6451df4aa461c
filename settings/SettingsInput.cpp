// settings/SettingsInput.cpp -- typed numbers of the settings windows.
#include "settings/SettingsInput.h"

#include <cctype>
#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/ui/Application.h"

namespace settings {

namespace {

// The leading number times the factor, before rounding; nothing when Val overflows.
std::optional<double> Scaled(const std::string& text, double factor) {
    try {
        const double v = basic::Val(text) * factor;
        // A product can overflow to infinity even when Val itself succeeded, so the check comes
        // after the multiplication.
        if (!std::isfinite(v)) return std::nullopt;
        return v;
    } catch (const basic::RuntimeError&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<int32_t> TypedLong(const std::string& text, double factor) {
    const std::optional<double> v = Scaled(text, factor);
    if (!v) return std::nullopt;
    try {
        // CLng does the rounding and the range check: 2147483647 passes, while 2147483648 raises
        // the error that is turned into nothing.
        return basic::CLng(*v);
    } catch (const basic::RuntimeError&) {
        return std::nullopt;
    }
}

std::optional<int16_t> TypedInteger(const std::string& text, double factor) {
    const std::optional<double> v = Scaled(text, factor);
    if (!v) return std::nullopt;
    try {
        // The limit here is that of 16 bits, so 32767 is returned and 32768 is refused.
        return basic::CInt(*v);
    } catch (const basic::RuntimeError&) {
        return std::nullopt;
    }
}

std::optional<int32_t> TypedCents(const std::string& text, double factor) {
    std::string digits;
    for (size_t i = 0; i < text.size(); ++i) {
        // A comma counts as a separator only with a digit on both sides, looked up in the original
        // text; any other comma is left for Val. "1,234.50" becomes "1234.50", which times 100
        // gives 123450. The cast keeps isdigit defined for negative char values.
        const bool between = i > 0 && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
                             std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (text[i] == ',' && between) continue;
        digits += text[i];
    }
    return TypedLong(digits, factor);
}

void RefuseNumber(const std::string& label, const std::string& title) {
    ui::MsgBox("The number in \"" + label + "\" is too large to be stored.\r\nNothing was saved.",
               ui::vbExclamation + ui::vbOKOnly, title);
}

} // namespace settings
