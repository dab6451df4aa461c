// scheduler/frmEstSublets.h -- "Estimate Sublets" and "Estimate Waste": one window on the sublet
// or the waste rows of one estimate, listed, added, changed and removed. Which table it works
// on, its texts and its names come from its design:
//
//     frmEstSublets f(EstWasteDesign);          // or EstSubletsDesign, the default
//     f.lblCustName.Caption = name;
//     f.lblEstimateNumber.Caption = common::SixDigits(est);
//     f.Show(ui::vbModal);
//     f.Unload();
//
// A row whose vendor is "SURCHARGE" belongs to the surcharge: it can be removed, not changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "scheduler/EstimateLines.h"

namespace scheduler {

// Where the two windows differ.
struct EstExtraDesign {
    const char* FormName;       // "frmEstSublets", its saved size's keys too
    const char* Caption;
    const char* FrameName;
    const char* ListName;
    const ExtraRowKind* Rows;
    bool PicksPoSublet;         // a new row first passes the purchase-order sublet picker
    const char* LineCaption;    // of the line dialog on Add
    const char* Word;           // "Sublet", "Waste" in the messages
};
extern const EstExtraDesign EstSubletsDesign;
extern const EstExtraDesign EstWasteDesign;

// The list lines of one row: the trimmed vendor, " (invoice)" when it has one, the cost and
// the price ("0.00"); then four blanks before each non-empty description line.
std::vector<std::string> ExtraListLines(const workorders::ExtraRec& rec);

class frmEstSublets : public ui::Form {
public:
    explicit frmEstSublets(const EstExtraDesign& design = EstSubletsDesign);

    const EstExtraDesign& Design;
    int32_t MaxExtraNumber = 0;

    ui::Label lblCustName{this, "lblCustName"};
    ui::Label Label1{this, "Label1"};
    ui::Label lblEstimateNumber{this, "lblEstimateNumber"};
    ui::Frame frameRows;
    ui::CommandButton cmdAdd{this, "cmdAdd"};
    ui::CommandButton cmdChange{this, "cmdChange"};
    ui::CommandButton cmdRemove{this, "cmdRemove"};
    ui::ListBox listRows;
    ui::CommandButton cmdClose{this, "cmdClose"};

    void RebuildList();

private:
    void Form_Activate() override;
    void cmdAdd_Click();
    void cmdChange_Click();
    void cmdRemove_Click();
    // CurrExtraRec through the line dialog; true after its Save.
    bool EditLine(const char* caption);
    int32_t Estimate() const;
};

} // namespace scheduler
