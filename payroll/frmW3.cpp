// payroll/frmW3.cpp -- the W-3 window.
#include "payroll/frmW3.h"

#include "common/ButtonRoles.h"
#include "common/Employees.h"
#include "common/Globals.h"
#include "common/SystemRecords.h"
#include "common/WindowState.h"
#include "common/frmXVHelp.h"
#include "payroll/W3Statement.h"
#include "payroll/frmW2.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"

namespace payroll {

namespace {

// Runs the window that totals a year's wages into the W-3 form and previews or prints it. Both
// buttons go through BuildAndShow, which checks the year and the payroll file, sums the figures,
// fills rsW3_ and hands over to ShowLayout. The alignment test fills the same rsW3_ with test data
// and skips the sums. The year and margin boxes follow the helpers of the W-2 window. What the
// user typed is kept through one table of keys and boxes that loading and saving both walk.
constexpr const char* Section = "Settings";

// Pairs a settings key with a member pointer rather than a box, since the table exists without a
// window; this->*k.box picks the box of the window at hand. Another kept box needs a row in the
// table, and no change to the loops in Form_Load and Form_Unload.
struct Kept {
    const char* key;
    ui::TextBox frmW3::*box;
};
// The boxes kept in the settings, with their keys.
constexpr Kept KeptBoxes[] = {
    {"frmW3Contact", &frmW3::txtContact}, {"frmW3Email", &frmW3::txtEmail}, {"frmW3Phone1", &frmW3::txtPhone_1},
    {"frmW3Phone2", &frmW3::txtPhone_2},  {"frmW3Fax1", &frmW3::txtFax_1},  {"frmW3Fax2", &frmW3::txtFax_2},
    {"frmW3Year", &frmW3::txtYear},       {"frmW3Top", &frmW3::txtTopMargin}, {"frmW3Left", &frmW3::txtLeftMargin},
};

} // namespace

frmW3::frmW3() : ui::Form("frmW3") {
    Caption = "Form W-3 Transmittal of Wage and Tax Statements";
    Use(ui::SavedState | ui::GlobalKeys);
    KeyPreview = true;
    UseMinimumSize(7605, 6405);

    lblW3.Caption = "W-3";
    lblW3.Font.Bold = true;
    lblTaxYear.Caption = "Tax Year:";
    txtYear.Font = ui::Font{.Name = "Arial", .Size = 9, .Bold = true};
    txtYear.ToolTipText = "Enter tax year as four digits (e.g. 2003)";
    lblContact.Caption = "Contact person";
    lblEmail.Caption = "E-mail address";
    lblPhone.Caption = "Telephone number";
    lblFax.Caption = "Fax number";
    txtContact.MaxLength = txtEmail.MaxLength = txtPhone_2.MaxLength = txtFax_2.MaxLength = 50;
    txtPhone_1.MaxLength = txtFax_1.MaxLength = 3;
    lblTopMargin.Caption = "Top Margin";
    lblLeftMargin.Caption = "Left Margin";
    txtTopMargin.ToolTipText = "Top margin (720 = 1/2 inch)";
    txtLeftMargin.ToolTipText = "Left margin (720 = 1/2 inch)";
    fraProgress.Caption = "";
    cmdTest.UseRole({.Caption = "Alignment Test", .ToolTipText = "Print an alignment test <F2>"},
                    [this] { cmdTest_Click(); });
    cmdPreview.UseRole({.Caption = "Preview", .ToolTipText = "Print Preview <F5>"}, [this] { cmdPreview_Click(); });
    cmdPrint.UseRole({.Caption = "Print", .ToolTipText = "Print <F10>"}, [this] { cmdPrint_Click(); });
    cmdAbout.UseRole({.Caption = "About", .ToolTipText = "About this form/report <F1>"}, [this] { cmdAbout_Click(); });
    cmdClose.UseRole({.Caption = "Close", .ToolTipText = "Close this window <Esc>", .Cancel = true},
                     [this] { cmdClose_Click(); });
    // txtYear is left out of this chain, and the tab order below reaches it last.
    UseEnterMovesOn({&txtContact, &txtEmail, &txtPhone_1, &txtPhone_2, &txtFax_1, &txtFax_2, &txtTopMargin,
                     &txtLeftMargin});

    ui::Layout progress(fraProgress);
    progress.Wide(ProgressBar1, 6255, 255);
    // Sizes the frame, whose Width and Height the window's layout reads further down.
    progress.Fit();

    ui::Layout lay(*this);
    lay.CaptionWidth = 1575;
    txtYear.Width = 735;
    lay.Across({&lblW3, &lblTaxYear, &txtYear});
    lay.Space(120);
    lay.Row(lblContact, txtContact, 4320).Row(lblEmail, txtEmail, 4320);
    txtPhone_1.Width = txtFax_1.Width = 495;
    txtPhone_2.Width = txtFax_2.Width = 1800;
    lblPhone.Width = lblFax.Width = 1575;
    lay.Across({&lblPhone, &txtPhone_1, &txtPhone_2});
    lay.Across({&lblFax, &txtFax_1, &txtFax_2});
    lay.Space(120);
    txtTopMargin.Width = txtLeftMargin.Width = 735;
    lay.Row(lblTopMargin, txtTopMargin).Row(lblLeftMargin, txtLeftMargin);
    lay.Row(cmdTest, 1600);
    lay.Wide(fraProgress, fraProgress.Width, fraProgress.Height);
    lay.Buttons({&cmdPreview, &cmdPrint, &cmdClose, &cmdAbout});
    lay.Fit();
    // The tax year is the last stop.
    TabOrder({&txtContact, &txtEmail, &txtPhone_1, &txtPhone_2, &txtFax_1, &txtFax_2, &txtTopMargin, &txtLeftMargin,
              &cmdTest, &cmdPreview, &cmdPrint, &cmdClose, &cmdAbout, &txtYear});
}

void frmW3::Form_Load() {
    loading_ = true;
    for (const Kept& k : KeptBoxes) {
        // The key is made a std::string so that the texts are compared, not their addresses. Only
        // the year has a default that is not empty; the margins are put right after the loop.
        const char* def = std::string(k.key) == "frmW3Year" ? "2003" : "";
        (this->*k.box).SetText(settings::GetSetting(common::WindowSettingsApp, Section, k.key, def));
    }
    txtTopMargin.SetText(NumericOrZero(txtTopMargin.Text()));
    txtLeftMargin.SetText(NumericOrZero(txtLeftMargin.Text()));
    // Fills the table whose size sets the progress bar's maximum in BuildAndShow.
    common::LoadEmployees();
    loading_ = false;
}

void frmW3::Form_Unload(bool& Cancel) {
    (void)Cancel;
    for (const Kept& k : KeptBoxes) settings::SaveSetting(common::WindowSettingsApp, Section, k.key, (this->*k.box).Text());
}

void frmW3::ShowLayout(bool preview) {
    // The callers run GetTaxYearRange first, so a two-digit year is already expanded in the box
    // and TaxYearOf does not give 0 here.
    print::ReportLayout& layout = W3Layout(TaxYearOf(txtYear.Text()));
    layout.TopMargin = WholeMargin(txtTopMargin.Text());
    layout.LeftMargin = WholeMargin(txtLeftMargin.Text());
    // The recordset is a member, so it outlives this call and lasts as long as the window does.
    layout.DataSource = &rsW3_;
    if (preview) layout.Show();
    else layout.PrintReport(true);
}

void frmW3::BuildAndShow(bool preview) {
    // Comes first because it fills range_, which SumW3Totals needs, and may rewrite the year that
    // ShowLayout reads.
    if (!GetTaxYearRange()) return;
    if (!files::FileExists(common::DataDir + Payroll::PayrollFileName)) {
        ui::MsgBox(std::string("There is no payroll file (") + Payroll::PayrollFileName +
                       ") in the data folder, so there are no wages to print.",
                   ui::vbExclamation, Caption);
        return;
    }
    CreateW3Recordset(rsW3_);
    // At least 1, so an empty employee table does not give a bar without length; five employees
    // give 5.
    const double max = std::max<double>(1, static_cast<double>(common::EmployeeTable.size()));
    ProgressBar1.SetMax(max);
    ProgressBar1.SetValue(0);
    std::vector<std::string> tooWide;
    MousePointer = ui::vbHourglass;
    try {
        const W3Totals totals = SumW3Totals(range_, basic::Left(common::SysRec.company_state + "   ", 3),
                                            [this, max](int i) { ProgressBar1.SetValue(std::min<double>(max, i)); });
        // toldBroken_ keeps a second Preview or Print from repeating the message. The totals go on
        // to the form either way.
        if (!totals.BrokenHistories.empty() && !toldBroken_) {
            toldBroken_ = true;
            Payroll::TellBrokenHistories(totals.BrokenHistories, Caption);
        }
        tooWide = FillW3(rsW3_, totals, common::SysRec,
                         {txtContact.Text(), txtEmail.Text(), txtPhone_1.Text(), txtPhone_2.Text(), txtFax_1.Text(),
                          txtFax_2.Text()});
    } catch (const basic::RuntimeError& e) {
        // The pointer must be restored here as well, since this way out passes by the line that
        // does it after a good build.
        MousePointer = ui::vbDefault;
        ui::MsgBox(std::string("The W-3 could not be made, so nothing was printed.\r\n") + e.what(), ui::vbExclamation,
                   Caption);
        return;
    }
    ProgressBar1.SetValue(max);
    MousePointer = ui::vbDefault;
    if (!tooWide.empty()) {
        std::string list;
        for (const std::string& w : tooWide) list += "\r\n" + w;
        ui::MsgBox("These amounts are too wide for their boxes on the form, so nothing was printed:" + list,
                   ui::vbExclamation, Caption);
        return;
    }
    ShowLayout(preview);
}

void frmW3::cmdPreview_Click() { BuildAndShow(true); }

void frmW3::cmdPrint_Click() { BuildAndShow(false); }

void frmW3::cmdTest_Click() {
    // The test needs no payroll file. Its data is put in before the year is checked; if the year
    // is refused nothing is printed, and the next build calls CreateW3Recordset again before
    // filling the row.
    CreateW3Recordset(rsW3_);
    FillW3AlignmentTest(rsW3_, common::SysRec);
    if (!GetTaxYearRange()) return;
    ShowLayout(false);
}

void frmW3::cmdAbout_Click() { common::ShowHelpText(*this); }

void frmW3::cmdClose_Click() { Hide(); }

} // namespace payroll
