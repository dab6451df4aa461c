// workorders/dialogs/frmWOExtra.h -- one sublet or waste/misc line: vendor, vendor invoice, cost,
// price, four description lines and the taxable choice. The line travels both ways through
// CurrExtraRec; the caller sets the caption and decides where the line goes.
//
//     CurrExtraRec = ...;             // the line to show
//     frmWOExtra f;
//     f.Caption = "Workorder Sublet";
//     f.Show(ui::vbModal);
//     if (f.OkPressed) ... CurrExtraRec ...
//     f.Unload();
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "workorders/editor/WoExtraRec.h"

namespace workorders {

// The four description lines of a line record, in order.
inline std::array<std::string*, 4> ExtraDescs(ExtraRec& r) { return {&r.Desc1, &r.Desc2, &r.Desc3, &r.Desc4}; }

// A money box's text as cents, read by its leading number; false when characters follow
// the number (a thousands comma, a dollar sign) or the cents do not fit in 32 bits.
bool ReadAmountBox(const std::string& text, int32_t& cents);

class frmWOExtra : public ui::Form {
public:
    bool OkPressed = false;

    ui::ControlArray<ui::Label> Label1{this, "Label1", 8};
    ui::TextBox Vendor{this, "Vendor"};
    ui::TextBox VendorInvoice{this, "VendorInvoice"};
    ui::TextBox Cost{this, "Cost"};
    ui::TextBox Price{this, "Price"};
    ui::ComboBox Taxable{this, "Taxable"};
    ui::ControlArray<ui::TextBox> Desc{this, "Desc", 4};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdReset{this, "cmdReset"};

    frmWOExtra();

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void ShowExtraRec();
    bool SaveExtraRec();
    void MarkChanged();
    bool Amount_Leave(ui::TextBox& box);
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdReset_Click();

    bool Changed = false;
    bool Showing = false;
    std::string TaxableOnEntry;
};

} // namespace workorders
