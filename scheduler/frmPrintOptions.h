// scheduler/frmPrintOptions.h -- the print options of estimates and worksheets: edits
// scheduler::PrintOptions; the caller loads them before and saves them after Saved.
//
//     scheduler::LoadPrintOptions();
//     scheduler::frmPrintOptions dlg;
//     dlg.Show(ui::vbModal);
//     if (dlg.Saved) scheduler::SavePrintOptions();
//     dlg.Unload();
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace scheduler {

class frmPrintOptions : public ui::Form {
public:
    bool Saved = false;

    // Each pair: index 0 "Yes", 1 "No", in a frame of its own.
    ui::Frame fraCustW{this, "fraCustW"}, fraCommW{this, "fraCommW"}, fraNoteW{this, "fraNoteW"},
        fraVehW{this, "fraVehW"}, fraPreviewWS{this, "fraPreviewWS"}, fraPreviewEst{this, "fraPreviewEst"},
        fraShowDialog{this, "fraShowDialog"}, fraDisclosure{this, "fraDisclosure"}, fraPartOnEst{this, "fraPartOnEst"};
    ui::ControlArray<ui::OptionButton> optCustW{this, "optCustW", 2};
    ui::ControlArray<ui::OptionButton> optCommW{this, "optCommW", 2};
    ui::ControlArray<ui::OptionButton> optNoteW{this, "optNoteW", 2};
    ui::ControlArray<ui::OptionButton> optVehW{this, "optVehW", 2};
    ui::ControlArray<ui::OptionButton> optPreviewWS{this, "optPreviewWS", 2};
    ui::ControlArray<ui::OptionButton> optPreviewEst{this, "optPreviewEst", 2};
    ui::ControlArray<ui::OptionButton> optShowDialog{this, "optShowDialog", 2};
    ui::ControlArray<ui::OptionButton> optDisclosure{this, "optDisclosure", 2};
    ui::ControlArray<ui::OptionButton> optPartOnEst{this, "optPartOnEst", 2};
    ui::Label lblVehSummaryYears{this, "lblVehSummaryYears"};
    ui::TextBox txtVehSummaryYears{this, "txtVehSummaryYears"};
    ui::Label lblVehSummaryLaborLines{this, "lblVehSummaryLaborLines"};
    ui::TextBox txtVehSummaryLaborLines{this, "txtVehSummaryLaborLines"};
    ui::Label lblLaborLines{this, "lblLaborLines"};
    ui::TextBox txtLaborLines{this, "txtLaborLines"};
    ui::Label lblPartLines{this, "lblPartLines"};
    ui::TextBox txtPartLines{this, "txtPartLines"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmPrintOptions();

private:
    void Form_Load() override;
    void cmdSave_Click();
    void cmdCancel_Click();
};

} // namespace scheduler
