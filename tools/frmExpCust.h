// tools/frmExpCust.h -- "Export Customers": a customer data file written out as
// comma-separated text.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace tools {

// The window's controls are public members built with their owner and name, while the handlers
// stay private and are reached through the click actions set in the constructor.
class frmExpCust : public ui::Form {
public:
    frmExpCust();

    ui::Label Label1{this, "Label1"};
    ui::TextBox InputFile{this, "InputFile"};
    ui::CommandButton cmdChgInput{this, "cmdChgInput"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox OutputFile{this, "OutputFile"};
    ui::CommandButton cmdChgOutput{this, "cmdChgOutput"};
    ui::Label Label3{this, "Label3"};
    ui::CheckBox chkColHdrs{this, "chkColHdrs"};
    ui::CheckBox chkQuotes{this, "chkQuotes"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::CommandButton cmdExport{this, "cmdExport"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    // Shared by both Change buttons; ShowDialog sets its flags, name, filter and folder again
    // before each use, so nothing carries over between them.
    ui::CommonDialog CommonDialog1{this, "CommonDialog1"};

private:
    void Form_Activate() override;
    void cmdChgInput_Click();
    void cmdChgOutput_Click();
    void cmdExport_Click();
    void cmdCancel_Click();
    // False when the operator cancelled the dialog.
    bool ShowDialog(const std::string& fileName, const std::string& filter, int flags);
};

} // namespace tools
