// workorders/dialogs/frmLabor.h -- one labor line: mechanic, hours, rate, amount, a description of up
// to 8 lines of 64 characters, a service follow-up and a repair code. The line goes back
// through WorkOrders::CurrLaborRec and LaborDlgOk.
//
//     LaborAddMode = true;                 // or false with CurrLaborRec filled
//     frmLabor f;
//     f.Show(ui::vbModal);
//     if (LaborDlgOk) ... CurrLaborRec ...; the editor may read f.FollowupChanged
//     f.Unload();
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace WorkOrders {
struct WorkorderRec;
}

namespace workorders {

// True when the dialog ended through OK.
extern bool LaborDlgOk;
// Set by the caller: true for a new line, false to start from CurrLaborRec.
extern bool LaborAddMode;
// The technician-hours window, which belongs to the scheduler: the scheduler sets it, and
// only then does the dialog show its Tech Hrs button. True with the employee number in
// `mechanic` (0 for unassigned work) when a technician was picked for the line's date
// ("mm/dd/yyyy").
extern std::function<bool(const std::string& date, int32_t& mechanic)> PickTechnician;

// The free text spread over the 8 lines: each paragraph from a line of its own, a line
// over 64 characters continued on the next. `truncated` receives what did not fit on the
// last line; paragraphs after it are dropped.
std::array<std::string, 8> WrapLaborDesc(std::string_view text, std::string& truncated);
// Splits a line at its last blank within the first 65 characters (at 64 without one).
std::pair<std::string, std::string> SplitAtBlank(std::string_view line);
// The lines as free text again: a line over 62 characters runs on after one blank, a
// shorter one ends its paragraph.
std::string JoinLaborDesc(const std::array<std::string, 8>& lines);
// The vehicle's miles a year from its two readings, 12000 without a usable history.
int32_t AnnualMiles(const WorkOrders::WorkorderRec& wo);

class frmLabor : public ui::Form {
public:
    bool FollowupChanged = false;
    std::string SavedFollowupDate, SavedDays, SavedMiles;

    ui::Label lblEmpList{this, "lblEmpList"};
    ui::ComboBox EmpList{this, "EmpList"};
    ui::Label lblHours{this, "lblHours"};
    ui::TextBox Hours{this, "Hours"};
    ui::Label lblShopRate{this, "lblShopRate"};
    ui::TextBox ShopRate{this, "ShopRate"};
    ui::Label lblTotalLabor{this, "lblTotalLabor"};
    ui::TextBox TotalLabor{this, "TotalLabor"};
    ui::Label lblRepairCode{this, "lblRepairCode"};
    ui::ComboBox lovRepairCode{this, "lovRepairCode"};
    ui::Label lblDesc{this, "lblDesc"};
    ui::Label lblDescNote{this, "lblDescNote"};
    ui::TextBox txtDesc{this, "txtDesc"};
    ui::TextBox Desc1{this, "Desc1"}, Desc2{this, "Desc2"}, Desc3{this, "Desc3"}, Desc4{this, "Desc4"},
        Desc5{this, "Desc5"}, Desc6{this, "Desc6"}, Desc7{this, "Desc7"}, Desc8{this, "Desc8"};
    ui::CommandButton OKButton{this, "OKButton"};
    ui::CommandButton CancelButton{this, "CancelButton"};
    ui::CheckBox Check1{this, "Check1"};
    ui::Frame frameFollowup{this, "frameFollowup"};
    ui::Label lblFollowup{this, "lblFollowup"};
    ui::Label lblMiles{this, "lblMiles"};
    ui::TextBox Miles{this, "Miles"};
    ui::Label lblDays{this, "lblDays"};
    ui::TextBox Days{this, "Days"};
    ui::Label lblFollowupDate{this, "lblFollowupDate"};
    ui::TextBox FollowupDate{this, "FollowupDate"};
    ui::CommandButton cmdTechHours{this, "cmdTechHours"};
    ui::CommandButton cmdSpellCheck{this, "cmdSpellCheck"};
    ui::CheckBox Check2{this, "Check2"};

    frmLabor();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Unload(bool& Cancel) override;
    void OKButton_Click();
    void CancelButton_Click();
    void Check1_Click();
    void Check2_Click();
    void lovRepairCode_Click();
    void cmdTechHours_Click();
    void cmdSpellCheck_Click();
    bool Days_Check();
    bool Miles_Check();
    bool FollowupDate_Check();
    void FollowupBox_Change();
    void RecomputeTotal();
    bool FillEmpList();
    void LoadRepairCodes(const std::string& codeToSelect);
    bool FollowupNotOnFile();
    double BaseDate() const;
    std::array<ui::TextBox*, 8> DescBoxes();

    bool Loading = false;
    bool Changed = false;
    bool EmpListLoaded = false;
    bool LoadingRepairCodes = false;
    bool InScheduler = false;
};

} // namespace workorders
