// common/modEmpList.cpp -- the employee pickers' list.
#include "common/Amounts.h"
#include "common/modEmpList.h"

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "common/Employees.h"
#include "common/FixedText.h"

namespace common {

namespace {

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
        const std::string name = basic::Left(TrimNull(e.EmpName) + basic::Space(31), 31);
        list.AddItem(name + basic::Right(basic::Space(6) + common::SixDigits(e.EmpNumber), 6));
        list.SetItemData(list.NewIndex(), static_cast<int32_t>(i));
    }
    return true;
}

} // namespace

bool LoadEmpList(ui::ComboBox& list, const ui::CheckBox& activeOnly, const std::string& firstItem) {
    return Fill(list, activeOnly, firstItem);
}

bool LoadEmpList(ui::ListBox& list, const ui::CheckBox& activeOnly, const std::string& firstItem) {
    return Fill(list, activeOnly, firstItem);
}

} // namespace common
