// scheduler/frmTechHours.h -- one day's labor hours per technician, from the estimates booked
// on it (Cancelled, Rescheduled and Estimate Only not counted). In view mode it only shows;
// in select mode (from the labor dialog) the operator picks a technician.
//
// The hours are read once per opening (TechHours); moving to another day only filters them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace scheduler {

class frmTechHours : public ui::Form {
public:
    bool SelectMode = false;   // in: pick a technician (else view only)
    int32_t ShowDate = 0;      // in: the day shown first; below 1 today
    bool TechSelected = false; // out: Select pressed on a line
    int32_t SelectedTech = 0;  // out: its employee number (0 "Unassigned", and after Cancel)

    ui::DatePicker DTPicker1{this, "DTPicker1"};
    ui::Label Label2{this, "Label2"};
    ui::CommandButton cmdPrev{this, "cmdPrev"};
    ui::CommandButton cmdNext{this, "cmdNext"};
    ui::Label Label1{this, "Label1"};
    ui::ListBox List1{this, "List1"};       // item data the employee number
    ui::CheckBox Check1{this, "Check1"};
    ui::CommandButton cmdSelect{this, "cmdSelect"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmTechHours();

    void FillList();

private:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;
    void MoveDay(int days);
    void cmdSelect_Click();
    void cmdCancel_Click();
    bool TechLoading = false;
};

// The labor dialog's technician button: the window in select mode on the day of `date`
// ("mm/dd/yyyy"); true with `mechanic` when a technician was picked.
bool PickTechnicianForLabor(const std::string& date, int32_t& mechanic);

} // namespace scheduler
