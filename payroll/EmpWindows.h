// payroll/EmpWindows.h -- what the employee windows share: the discard question, the pick
// of an employee, the hourglass of a command, and typed amounts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

namespace payroll {

// "Discard changes?" with Yes and No, No the default, titled with the window's name; true
// unless the operator answered No.
bool DiscardChanges(const std::string& windowName);

// A pick in the employee list of a window that edits the employee picked: the same pick
// again does nothing; a pick that would lose changes the operator keeps (DiscardChanges)
// puts the list back at `lastPick`; otherwise `show` is given the picked employee's index
// (-1 for none) and the pick becomes the last. True where an employee (or none) was shown.
bool PickEmployee(ui::ComboBox& list, int& lastPick, bool changed, const std::string& windowName,
                  const std::function<void(int32_t)>& show);

// The hourglass from the start of a command to its end, however it ends.
struct Hourglass {
    Hourglass() { ui::Screen.SetMousePointer(ui::vbHourglass); }
    ~Hourglass() { ui::Screen.SetMousePointer(ui::vbDefault); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// The number the text starts with (thousands commas allowed; 0 when there is none) times
// `scale`, rounded half to even. False when the result does not fit a signed 32-bit field.
bool ScaledAmount(const std::string& text, double scale, int32_t& value);

// The payroll history window for the employee at `empIndex` of EmployeeTable, modal,
// unloaded when it closes.
void ShowPayrollHistory(int32_t empIndex);

// "Employee #000012 ..." style number of a list entry or a file name.
std::string EmpNumberText(int32_t number);

} // namespace payroll
