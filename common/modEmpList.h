// common/modEmpList.h -- the employee pickers' list, filled from the employee file.
#pragma once

#include <string>

namespace ui {
class ComboBox;
class ListBox;
class CheckBox;
} // namespace ui

namespace common {

// Reloads EmployeeTable and fills the list: `firstItem` first (item data -1) when not empty,
// then per employee with a number above 0 (only those without a termination date while
// `activeOnly` is ticked) its name in 31 characters and its number as "000000", item data
// its table index. Nothing is selected. With no employee at all: "There are no
// employees!" and False, the list left as it was.
bool LoadEmpList(ui::ComboBox& list, const ui::CheckBox& activeOnly, const std::string& firstItem);
// The width of a drop-down picker that shows an employee's line whole in its font, the
// number at its end included; at least `least`.
int EmpPickerWidth(const ui::ComboBox& list, int least);
// The same for a list box (the payroll recording's list).
bool LoadEmpList(ui::ListBox& list, const ui::CheckBox& activeOnly, const std::string& firstItem);

} // namespace common
