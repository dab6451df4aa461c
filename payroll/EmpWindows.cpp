// payroll/EmpWindows.cpp -- the employee windows' shared bits.
#include "payroll/EmpWindows.h"

#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"
#include "common/Amounts.h"
#include "common/Employees.h"
#include "payroll/frmEmpPRHist.h"

namespace payroll {

// Gives the employee windows one way to confirm lost changes, switch employees, read typed amounts
// and open the payroll history. A pick goes through the discard question before the window's
// callback is run.
bool DiscardChanges(const std::string& windowName) {
    return ui::MsgBox("Discard changes?", ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, windowName) != ui::vbNo;
}

bool PickEmployee(ui::ComboBox& list, int& lastPick, bool changed, const std::string& windowName,
                  const std::function<void(int32_t)>& show) {
    const int pos = list.ListIndex();
    if (pos == lastPick) return false;
    if (changed && !DiscardChanges(windowName)) {
        // Puts the list back on the employee still shown.
        list.SetListIndex(lastPick);
        return false;
    }
    show(pos < 0 ? -1 : list.ItemData(pos));
    // Recorded after `show`, so a pick whose `show` throws does not count as shown.
    lastPick = pos;
    return true;
}

bool ScaledAmount(const std::string& text, double scale, int32_t& value) {
    std::string plain;
    for (char c : text)
        if (c != ',') plain += c;
    const double scaled = basic::Val(plain) * scale;
    // The limits allow for rounding half to even: 2147483647.5 would round up out of range, while
    // -2147483648.5 rounds to -2147483648 and fits. On failure `value` is untouched.
    if (!std::isfinite(scaled) || scaled >= 2147483647.5 || scaled < -2147483648.5) return false;
    value = basic::CLng(scaled);
    return true;
}

void ShowPayrollHistory(int32_t empIndex) {
    if (empIndex < 0 || static_cast<size_t>(empIndex) >= common::EmployeeTable.size()) return;
    frmEmpPRHist f;
    f.InitialOffset = common::EmployeeTable[static_cast<size_t>(empIndex)].LastPayrollOffset;
    f.CurrEmpIndex = empIndex;
    f.Show(ui::vbModal);
    f.Unload();
}

std::string EmpNumberText(int32_t number) { return common::SixDigits(number); }

} // namespace payroll
