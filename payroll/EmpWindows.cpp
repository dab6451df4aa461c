// payroll/EmpWindows.cpp -- the employee windows' shared bits.
#include "payroll/EmpWindows.h"

#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"

namespace payroll {

bool DiscardChanges(const std::string& windowName) {
    return ui::MsgBox("Discard changes?", ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, windowName) != ui::vbNo;
}

bool ScaledAmount(const std::string& text, double scale, int32_t& value) {
    std::string plain;
    for (char c : text)
        if (c != ',') plain += c;
    const double scaled = basic::Val(plain) * scale;
    if (!std::isfinite(scaled) || scaled >= 2147483647.5 || scaled < -2147483648.5) return false;
    value = basic::CLng(scaled);
    return true;
}

std::string EmpNumberText(int32_t number) { return basic::Format(number, "000000"); }

} // namespace payroll
