// payroll/frmEmpComm.h -- an employee's free-text comments: a dated header is appended to
// the employee's comment file in the data directory, which is then edited in the user's
// editor while the program waits.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace payroll {

// DataDir + "E0" + the number in six digits + ".TXT" (more digits for a number above
// 999999, so that no two employees share a file).
std::string EmpCommentFile(int32_t empNumber);

// The lines put before each edit: a line end, then "===== name ===== mm/dd/yyyy =====".
std::string EmpCommentHeader(const std::string& name, const std::string& date);

class frmEmpComm : public ui::Form {
public:
    bool HaveEmployees = false;   // whether the last list fill found employees

    ui::Label Label1{this, "Label1"};
    ui::ComboBox EmpList{this, "EmpList"};
    ui::CheckBox Check1{this, "Check1"};
    ui::Label Label2{this, "Label2"};
    ui::CommandButton cmdEdit{this, "cmdEdit"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmEmpComm();

    void cmdEdit_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Check1_Click();
    bool FillList();
};

} // namespace payroll
