// scheduler/frmStatusOptions.cpp -- the status options dialog.
#include "scheduler/frmStatusOptions.h"

#include <array>
#include <string>

#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "scheduler/SchedSettings.h"

namespace scheduler {

namespace {

// The code of each button index.
constexpr std::array<const char*, 4> Codes = {"Y", "N", "A", "E"};
// Runs parallel to Codes by button index: 3 is "Error" here and "E" there. Groups with three
// buttons simply never reach the last entry.
constexpr std::array<const char*, 4> Captions = {"Yes", "No", "Ask", "Error"};

// One question of the dialog: its frame, its buttons, the string member that stores the answer,
// and the text shown. Loading and saving go through these rows, so a new question needs no code of
// its own there.
struct Group {
    ui::Frame& frame;
    ui::ControlArray<ui::OptionButton>& options;
    std::string StatusOptionsRec::*value;
    const char* question;
};

// The constructor picks rows by position to fill the sections, so inserting or moving a row means
// changing the indexes there as well. The references are valid only while the form lives.
std::array<Group, 8> GroupsOf(frmStatusOptions& f) {
    using S = StatusOptionsRec;
    return {{{f.fraOption1, f.Option1, &S::ScheduledToArrived, "Change status from \"Scheduled\" to \"Arrived\"?"},
             {f.fraOption2, f.Option2, &S::ScheduledToInProgress, "Change status from \"Scheduled\" to \"In Progress\"?"},
             {f.fraOption3, f.Option3, &S::ArrivedToInProgress, "Change status from \"Arrived\" to \"In Progress\"?"},
             {f.fraOption4, f.Option4, &S::ScheduledToComplete, "Change status from \"Scheduled\" to \"Complete\"?"},
             {f.fraOption5, f.Option5, &S::ArrivedToComplete, "Change status from \"Arrived\" to \"Complete\"?"},
             {f.fraOption6, f.Option6, &S::InProgressToComplete, "Change status from \"In Progress\" to \"Complete\"?"},
             {f.fraOption7, f.Option7, &S::ContinuedAutoSchedule, "Schedule Estimate again for following business day?"},
             {f.fraOption8, f.Option8, &S::RescheduledAllow,
              "Allow change to \"Rescheduled\" via Change Status form?"}}};
}

// Lays the questions of one "When ..." frame inside it and sizes it.
void LayOutSection(ui::Frame& section, std::initializer_list<const Group*> groups) {
    ui::Layout inside(section);
    for (const Group* g : groups) {
        // The buttons are listed one by one for each possible count. The default branch reads
        // three of them, so a group must have at least three buttons.
        const std::vector<ui::OptionButton*> buttons = g->options.Elements();
        switch (buttons.size()) {
        case 4:
            inside.Options(g->frame, {buttons[0], buttons[1], buttons[2], buttons[3]}, true);
            break;
        default:
            inside.Options(g->frame, {buttons[0], buttons[1], buttons[2]}, true);
            break;
        }
    }
    // Gives the section its final size, which the constructor reads when it places the section on
    // the form.
    inside.Fit();
}

} // namespace

frmStatusOptions::frmStatusOptions() : ui::Form("frmStatusOptions") {
    Caption = "Status Options";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(8370, 5700);
    Use(ui::StandardWindow);
    MinButton = false;
    fraPrintEstimate.Caption = "When Print Estimate";
    fraPrintWorksheet.Caption = "When Print Worksheet";
    fraConvert.Caption = "When Convert to WO";
    fraContinued.Caption = "When Continued Status Set";
    fraRescheduled.Caption = "When Rescheduled Status Set";
    const std::array<Group, 8> groups = GroupsOf(*this);
    for (const Group& g : groups) {
        g.frame.Caption = g.question;
        g.frame.Width = 4455;
        // The caption follows the button's own index, so a group gets "Error" only if it has a
        // fourth button.
        for (ui::OptionButton* b : g.options.Elements()) {
            b->Caption = Captions[static_cast<size_t>(b->Index)];
            b->Width = 840;
        }
    }
    cmdSave.UseRole(common::SaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });

    // The sections come first, because the outer layout below takes each one's width and height,
    // and those are known only after its contents have been fitted.
    LayOutSection(fraPrintEstimate, {&groups[0]});
    LayOutSection(fraPrintWorksheet, {&groups[1], &groups[2]});
    LayOutSection(fraContinued, {&groups[6]});
    // Rows 3 to 5 are the changes to "Complete". Row 6, the question about continued estimates,
    // was placed before them because its section stands in the first column.
    LayOutSection(fraConvert, {&groups[3], &groups[4], &groups[5]});
    LayOutSection(fraRescheduled, {&groups[7]});
    ui::Layout lay(*this);
    for (ui::Frame* f : {&fraPrintEstimate, &fraPrintWorksheet, &fraContinued}) lay.Wide(*f, f->Width, f->Height);
    lay.NextColumn();
    for (ui::Frame* f : {&fraConvert, &fraRescheduled}) lay.Wide(*f, f->Width, f->Height);
    lay.Buttons({&cmdSave, &cmdCancel});
    lay.Fit();
}

void frmStatusOptions::Form_Load() {
    // The match is exact: a stored "N" selects index 1, while "y" matches no code. An "E" stored
    // for a question with three buttons also leaves its group empty.
    for (const Group& g : GroupsOf(*this)) {
        // A stored character that no button of the group stands for selects none.
        for (ui::OptionButton* b : g.options.Elements())
            if (StatusOptions.*g.value == Codes[static_cast<size_t>(b->Index)]) b->SetValue(true);
    }
    Saved = false;
}

void frmStatusOptions::cmdSave_Click() {
    // Only a chosen button writes. A group left empty keeps its stored character, so opening and
    // saving the dialog does not alter a code it could not show; choosing index 2 stores "A".
    for (const Group& g : GroupsOf(*this))
        for (ui::OptionButton* b : g.options.Elements())
            if (b->Value()) StatusOptions.*g.value = Codes[static_cast<size_t>(b->Index)];
    // Saved reports that the record in memory has been updated. Nothing is written to permanent
    // storage here.
    Saved = true;
    Hide();
}

void frmStatusOptions::cmdCancel_Click() {
    // Choices are copied to StatusOptions only on saving, so dropping them takes no more than
    // this.
    Saved = false;
    Hide();
}

} // namespace scheduler
