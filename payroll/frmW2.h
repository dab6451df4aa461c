// payroll/frmW2.h -- "Form W-2 Wage and Tax Statement": the tax year, one employee or all
// (active) employees, the name format, the copy and the first half; Preview, Print and the
// alignment test; beside each copy the day it was last printed (W2History.h). The history
// is stamped only for a print the printer took, and saved when the window closes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "payroll/W2Figures.h"
#include "payroll/W2History.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace payroll {

// The tax-year box of the W-2 and W-3 windows: a text of two characters is read as 20xx and
// written back; four digits are accepted and give the year's range; anything else gets
// "The tax year must be entered as four digits." (titled `caption`) and false.
bool AcceptTaxYear(ui::TextBox& year, const std::string& caption, TaxYearRange& range);
// The year of a text of four digits, else 0.
int TaxYearOf(const std::string& text);
// A margin box's twips: a text that is not a whole number counts 0.
int WholeMargin(const std::string& text);
// A margin setting as the box shows it: "0" in place of one that is not numeric.
std::string NumericOrZero(const std::string& text);


class frmW2 : public ui::Form {
public:
    ui::Label lblTaxYear{this, "lblTaxYear"};
    ui::TextBox txtYear{this, "txtYear"};
    ui::Label lblW2{this, "lblW2"};
    ui::Label lblEmp{this, "lblEmp"};
    ui::ComboBox comboEmp{this, "comboEmp"};
    ui::CheckBox cbActiveOnly{this, "cbActiveOnly"};
    ui::Frame fraFormat{this, "fraFormat"};
    ui::ControlArray<ui::OptionButton> optFormat{this, "optFormat", 3};
    ui::Frame fraForm{this, "fraForm"};
    ui::ControlArray<ui::OptionButton> optForm{this, "optForm", 6};
    ui::Label lblDateHeading{this, "lblDateHeading"};
    ui::ControlArray<ui::Label> lblDatePrinted{this, "lblDatePrinted", 6};
    ui::Frame fraPosition{this, "fraPosition"};
    ui::ControlArray<ui::OptionButton> optPosition{this, "optPosition", 2};
    ui::Label lblTopMargin{this, "lblTopMargin"};
    ui::TextBox txtTopMargin{this, "txtTopMargin"};
    ui::Label lblLeftMargin{this, "lblLeftMargin"};
    ui::TextBox txtLeftMargin{this, "txtLeftMargin"};
    ui::CommandButton cmdPreview{this, "cmdPreview"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdTest{this, "cmdTest"};
    ui::CommandButton cmdAbout{this, "cmdAbout"};
    ui::CommandButton cmdClose{this, "cmdClose"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};

    frmW2();

    void cmdPreview_Click();
    void cmdPrint_Click();
    void cmdTest_Click();
    void cmdAbout_Click();
    void cmdClose_Click();

    // Accepts a year of four digits (two are read as 20xx and written back); else the
    // message, and false.
    bool GetTaxYearRange();
    void LoadEmpCombo();
    void ShowDatePrinted(int32_t empNumber);

    const W2History& History() const { return history_; }
    bool Printed() const { return printed_; }

private:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;
    void BuildW2Report();
    void MarkW2Printed(int32_t empNumber);
    int32_t SelectedEmp() const;
    // The employees of the "all" entry: every entry after it, in list order.
    std::vector<int32_t> DoAllEmployees() const;
    int TaxYear() const { return TaxYearOf(txtYear.Text()); }

    W2History history_;
    TaxYearRange range_;
    int copy_ = 0;
    int lastActiveOnly_ = 1;
    int version_ = 1;
    bool loading_ = false;
    bool printed_ = false;
    bool preview_ = false;
    bool toldBroken_ = false;   // broken histories are told once a window
};

} // namespace payroll
