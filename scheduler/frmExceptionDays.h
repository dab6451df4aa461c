// scheduler/frmExceptionDays.h -- the days whose hours differ from the weekday's standard hours
// (holidays, mechanics away): one SpecialDays row per date, saved and deleted at once.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace scheduler {

class frmSpecialDays : public ui::Form {
public:
    ui::ListBox List1{this, "List1"};          // one line per day, item data its date serial
    ui::Label lblDate{this, "lblDate"};
    ui::DatePicker DTPicker1{this, "DTPicker1"};
    ui::Label lblHours{this, "lblHours"};
    ui::TextBox txtHours{this, "txtHours"};
    ui::Label lblComments{this, "lblComments"};
    ui::TextBox txtComments{this, "txtComments"};
    ui::CheckBox Check1{this, "Check1"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdDelete{this, "cmdDelete"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmSpecialDays();

    void LoadSpecialDaysList();

private:
    void Form_Load() override;
    void List1_Click();
    void DTPicker1_Change();
    void txtHours_Validate(bool& Cancel);
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    int32_t PickedDay() const;
    void ShowDay(int32_t day);     // the picker set without acting on it
    int LineOf(int32_t day) const; // -1 when the day has no line

    bool syncing_ = false;         // the window sets the picker itself
};

} // namespace scheduler
