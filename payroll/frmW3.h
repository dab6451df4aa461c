// payroll/frmW3.h -- "Form W-3 Transmittal of Wage and Tax Statements": the tax year, the
// margins and the employer's contact; Preview, Print and the alignment test of the form
// (W3Statement.h).
#pragma once

#include <string>

#include "payroll/frmW2.h"   // the tax-year and margin boxes
#include "platform/data/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace payroll {

class frmW3 : public ui::Form {
public:
    ui::Label lblW3{this, "lblW3"};
    ui::Label lblTaxYear{this, "lblTaxYear"};
    ui::TextBox txtYear{this, "txtYear"};
    ui::Label lblContact{this, "lblContact"};
    ui::TextBox txtContact{this, "txtContact"};
    ui::Label lblEmail{this, "lblEmail"};
    ui::TextBox txtEmail{this, "txtEmail"};
    ui::Label lblPhone{this, "lblPhone"};
    ui::TextBox txtPhone_1{this, "txtPhone_1"};
    ui::TextBox txtPhone_2{this, "txtPhone_2"};
    ui::Label lblFax{this, "lblFax"};
    ui::TextBox txtFax_1{this, "txtFax_1"};
    ui::TextBox txtFax_2{this, "txtFax_2"};
    ui::Label lblTopMargin{this, "lblTopMargin"};
    ui::TextBox txtTopMargin{this, "txtTopMargin"};
    ui::Label lblLeftMargin{this, "lblLeftMargin"};
    ui::TextBox txtLeftMargin{this, "txtLeftMargin"};
    ui::CommandButton cmdTest{this, "cmdTest"};
    ui::Frame fraProgress{this, "fraProgress"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::CommandButton cmdPreview{this, "cmdPreview"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdAbout{this, "cmdAbout"};
    ui::CommandButton cmdClose{this, "cmdClose"};

    frmW3();

    bool GetTaxYearRange() { return AcceptTaxYear(txtYear, Caption, range_); }
    void cmdPreview_Click();
    void cmdPrint_Click();
    void cmdTest_Click();
    void cmdAbout_Click();
    void cmdClose_Click();

private:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;
    // Builds the row and shows or prints it; false when nothing could be built.
    void BuildAndShow(bool preview);
    void ShowLayout(bool preview);

    data::Recordset rsW3_;
    TaxYearRange range_;
    bool loading_ = false;
    bool toldBroken_ = false;   // broken histories are told once a window
};

} // namespace payroll
