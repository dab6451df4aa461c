// common/modEmpList.cpp -- the employee pickers' list.
#include "common/Amounts.h"
#include "common/modEmpList.h"

#include <algorithm>
#include <cmath>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormCheck.h"
#include "common/Employees.h"
#include "common/FixedText.h"

namespace common {

namespace {

constexpr int NameChars = 31, NumberChars = 6;

template <class List>
bool Fill(List& list, const ui::CheckBox& activeOnly, const std::string& firstItem) {
    LoadEmployees();
    if (NumEmployees < 1) {
        ui::MsgBox("There are no employees!", ui::vbExclamation, "Load Employee List");
        return false;
    }
    list.Clear();
    if (!firstItem.empty()) {
        list.AddItem(firstItem);
        list.SetItemData(list.NewIndex(), -1);
    }
    for (size_t i = 0; i < EmployeeTable.size(); ++i) {
        const EmployeeRec& e = EmployeeTable[i];
        if (e.EmpNumber <= 0) continue;
        if (activeOnly.Value() == ui::vbChecked && e.DateTerminated != -1) continue;
        const std::string name = basic::Left(TrimNull(e.EmpName) + basic::Space(NameChars), NameChars);
        list.AddItem(name + basic::Right(basic::Space(NumberChars) + common::SixDigits(e.EmpNumber), NumberChars));
        list.SetItemData(list.NewIndex(), static_cast<int32_t>(i));
    }
    return true;
}

} // namespace

bool LoadEmpList(ui::ComboBox& list, const ui::CheckBox& activeOnly, const std::string& firstItem) {
    return Fill(list, activeOnly, firstItem);
}

int EmpPickerWidth(const ui::ComboBox& list, int least) {
    constexpr int ButtonAndMargins = 480;
    const double line = ui::ShownWidth(std::string(NameChars + NumberChars, '0'), list.Font);
    return std::max(least, static_cast<int>(std::ceil(line)) + ButtonAndMargins);
}

bool LoadEmpList(ui::ListBox& list, const ui::CheckBox& activeOnly, const std::string& firstItem) {
    return Fill(list, activeOnly, firstItem);
}

} // namespace common
