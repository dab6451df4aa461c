// payroll/frmEmpPRHist.h -- one employee's payroll entries, newest first, each recomputed
// through the withholding routine; entries are marked for deletion and the deletion saved,
// and an entry's pay stub is printed again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace payroll {

// The figures of one listed entry, in the order of the list's amount columns from "Hours".
enum HistColumn { HHours, HGross, HFICA, HMedicare, HFuta, HSuta, HFederal, HState, HLocal, HAddlFed, HAddlState,
                  HAddlLocal, HInsurance, HUniform, HSavings, HNet, HistAmounts };

struct PRHistEntry {
    int32_t NewerOffset = -1;
    int32_t ThisOffset = -1;
    int32_t OlderOffset = -1;
    std::string DateText;           // "yyyy/mm/dd" as listed
    int32_t PayrollDate = 0;        // the entry's day number
    std::array<int64_t, HistAmounts> Amounts{};
};

// An amount of the list: cents (hours in hundredths) as "0.00" right-aligned in 7; a
// longer text keeps its first 7 characters, as the column shows it.
std::string HistAmount(int64_t cents);

class frmEmpPRHist : public ui::Form {
public:
    int32_t InitialOffset = -1;   // the employee's LastPayrollOffset
    int32_t CurrEmpIndex = -1;    // the employee's EmployeeTable index

    bool Changed = false;
    int16_t DeleteCount = 0;
    int16_t RecordCount = 0;
    bool Is401K = false;
    std::vector<std::optional<PRHistEntry>> Entries;   // by chain position, 0 the newest

    ui::ListView ListView1{this, "ListView1"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdDelete{this, "cmdDelete"};
    ui::Label MsgLabel{this, "MsgLabel"};
    ui::CheckBox chkIncludeSSN{this, "chkIncludeSSN"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};

    frmEmpPRHist();

    void LoadPRHist();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void ListView1_ColumnClick(ui::ColumnHeader& column);
    void ListView1_ItemClick(ui::ListItem& item);
    void ShowCount();
    const PRHistEntry* EntryOf(const ui::ListItem& item) const;
    bool Marked(const ui::ListItem& item) const { return item.SubItem(1) == "X"; }
    void FocusList();
};

} // namespace payroll
