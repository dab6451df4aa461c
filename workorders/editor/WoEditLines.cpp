// workorders/editor/WoEditLines.cpp -- helpers of the editor's line sections.
#include "workorders/editor/WoEditLines.h"

#include <vector>

#include "platform/basic/Strings.h"
#include "platform/ui/Controls.h"
#include "common/Employees.h"
#include "workorders/editor/frmWOEdit.h"

namespace workorders {

std::string PadRight(std::string_view text, size_t width) {
    std::string s(text.substr(0, std::min(text.size(), width)));
    s.resize(width, ' ');
    return s;
}

std::string PadLeft(std::string_view text, size_t width) {
    if (text.size() >= width) return std::string(text.substr(0, width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

int32_t MechanicLaborCost(int32_t hours, int32_t rate, int32_t mechanic) {
    if (mechanic < 1) return 0;
    if (common::NumEmployees < 0) common::LoadEmployees();
    return GetMechanicLaborCost(hours, rate, mechanic);
}

std::string SectionOfLine(const ui::ListBox& list, int index) {
    for (int i = index; i >= 0; --i) {
        const std::string text = list.List(i);
        if (basic::Left(text, 4) == "____") return text;
    }
    return "";
}

} // namespace workorders
