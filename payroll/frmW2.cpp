// payroll/frmW2.cpp -- the W-2 window.
#include "payroll/frmW2.h"

#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/RetryLocked.h"
#include "common/SystemRecords.h"
#include "common/WindowState.h"
#include "common/frmXVHelp.h"
#include "payroll/W2Statements.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"

namespace payroll {

namespace {

// Runs the window that prints W-2 statements: it restores the last settings, lists the employees,
// builds the statements and remembers the day each copy was printed. Preview and Print share
// BuildW2Report and differ by preview_; both must first pass GetTaxYearRange, which fills the
// range_ the build reads. The copy buttons set copy_, which decides the date column a print
// stamps. Stamps stay in history_ until Form_Unload saves them. The year and margin helpers near
// the top also serve the W-3 window.
constexpr const char* Section = "Settings";
const char* const FormatNames[] = {"Last, First Middle", "First Middle Last", "First Last"};

std::string Get(const char* key, const char* def) {
    return settings::GetSetting(common::WindowSettingsApp, Section, key, def);
}
void Put(const char* key, const std::string& v) { settings::SaveSetting(common::WindowSettingsApp, Section, key, v); }
// A stored text that is not numeric gives the default, and a fraction is cut off by the cast. The
// result may still be out of range, so Form_Load checks it before using it as an index.
int GetNumber(const char* key, int def) {
    const std::string v = Get(key, std::to_string(def).c_str());
    return basic::IsNumeric(v) ? static_cast<int>(basic::Val(v)) : def;
}
bool AllDigits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

} // namespace

std::string NumericOrZero(const std::string& text) { return basic::IsNumeric(text) ? text : "0"; }

// The length test keeps stoi within 9999. Since 0 doubles as "no year", "0000" is refused along
// with "04" and "20x4".
int TaxYearOf(const std::string& text) { return text.size() == 4 && AllDigits(text) ? std::stoi(text) : 0; }

// "720" and " 720 " both give 720, while "-720", "7.5" and an empty text give 0. The limit of five
// digits caps the result at 99999 and keeps stoi from overflowing, so "100000" also counts 0.
int WholeMargin(const std::string& raw) {
    const std::string t = basic::Trim(raw);
    return AllDigits(t) && t.size() <= 5 ? std::stoi(t) : 0;
}

// The text is not trimmed, and the expansion goes by length alone: "04" becomes "2004", and "ab"
// becomes "20ab" in the box before it is refused. On false, range keeps its earlier value, so a
// caller must stop there.
bool AcceptTaxYear(ui::TextBox& year, const std::string& caption, TaxYearRange& range) {
    std::string t = year.Text();
    if (t.size() == 2) {
        t = "20" + t;
        year.SetText(t);
    }
    if (TaxYearOf(t) == 0) {
        ui::MsgBox("The tax year must be entered as four digits.", ui::vbExclamation, caption);
        return false;
    }
    range = TaxYearRangeOf(TaxYearOf(t));
    return true;
}

frmW2::frmW2() : ui::Form("frmW2") {
    Caption = "Form W-2 Wage and Tax Statement";
    Use(ui::StandardWindow);
    KeyPreview = true;
    UseMinimumSize(7605, 6405);

    lblTaxYear.Caption = "Tax Year:";
    lblW2.Caption = "W-2";
    txtYear.ToolTipText = "Enter tax year as four digits (e.g. 2003)";
    lblEmp.Caption = "Employee";
    comboEmp.Style = 2;
    // A sorted list may put a new item anywhere, so LoadEmpCombo asks NewIndex where it went. The
    // "all" captions begin with a space, which sorts ahead of letters and keeps that entry at
    // index 0.
    comboEmp.Sorted = true;
    comboEmp.Click = [this] {
        if (comboEmp.ListIndex() >= 0) ShowDatePrinted(SelectedEmp());
    };
    cbActiveOnly.Caption = "Active Emp. Only";
    // Ignores a change made by Form_Load, which fills the list itself afterwards, and a click that
    // leaves the value as it was. A needless reload would put the selection back on the "all"
    // entry.
    cbActiveOnly.Click = [this] {
        if (loading_ || cbActiveOnly.Value() == lastActiveOnly_) return;
        LoadEmpCombo();
        lastActiveOnly_ = cbActiveOnly.Value();
    };
    fraFormat.Caption = "Name format:";
    for (int i = 0; i < 3; ++i) optFormat[i].Caption = FormatNames[i];
    fraForm.Caption = "Form to print";
    for (int i = 0; i < W2Copies; ++i) {
        optForm[i].Caption = W2CopyNames[static_cast<size_t>(i)];
        // i is captured by value because each button needs its own number after the loop has
        // ended. The same index picks the date label and the column in W2HistRec::Date.
        optForm[i].Click = [this, i] {
            copy_ = i;
        };
        lblDatePrinted[i].Font = ui::Font{.Name = "Courier New", .Size = 9};
        lblDatePrinted[i].BackStyle = 0;   // drawn on the frame's own face
    }
    lblDateHeading.Caption = "Date Last Printed";
    lblDateHeading.BackStyle = 0;
    fraPosition.Caption = "First W2";
    optPosition[0].Caption = "Top";
    optPosition[1].Caption = "Bottom";
    lblTopMargin.Caption = "Top Margin";
    lblLeftMargin.Caption = "Left Margin";
    txtTopMargin.ToolTipText = "Top margin (720 = 1/2 inch)";
    txtLeftMargin.ToolTipText = "Left margin (720 = 1/2 inch)";
    cmdPreview.UseRole({.Caption = "Preview", .ToolTipText = "Print Preview <F5>"}, [this] { cmdPreview_Click(); });
    cmdPrint.UseRole({.Caption = "Print", .ToolTipText = "Print <F10>"}, [this] { cmdPrint_Click(); });
    cmdTest.UseRole({.Caption = "Alignment Test", .ToolTipText = "Print an alignment test <F2>"},
                    [this] { cmdTest_Click(); });
    cmdAbout.UseRole({.Caption = "About", .ToolTipText = "About this form/report <F1>"}, [this] { cmdAbout_Click(); });
    cmdClose.UseRole({.Caption = "Close", .ToolTipText = "Close this window <Esc>", .Cancel = true},
                     [this] { cmdClose_Click(); });
    UseEnterMovesOn({&txtYear, &comboEmp, &txtTopMargin, &txtLeftMargin});

    // The copies and their dates side by side in the frame.
    ui::Layout form(fraForm);
    form.Wide(lblDateHeading, 7260, 240);
    lblDateHeading.Alignment = ui::vbRightJustify;
    for (int i = 0; i < W2Copies; ++i) {
        optForm[i].Width = 5880;
        lblDatePrinted[i].Width = 1260;
        form.Across({&optForm[i], &lblDatePrinted[i]});
    }
    // Sizes the frame; the window's layout below reads fraForm.Width and fraForm.Height, so this
    // must run first.
    form.Fit();

    ui::Layout lay(*this);
    lay.CaptionWidth = 960;
    txtYear.Width = 615;
    lay.Across({&lblTaxYear, &txtYear, &lblW2});
    comboEmp.Width = 3300;
    lay.Across({&lblEmp, &comboEmp, &cbActiveOnly});
    lay.Wide(fraForm, fraForm.Width, fraForm.Height);
    lay.Options(fraFormat, {&optFormat[0], &optFormat[1], &optFormat[2]}, true);
    lay.Options(fraPosition, {&optPosition[0], &optPosition[1]}, true);
    txtTopMargin.Width = txtLeftMargin.Width = 735;
    lay.Across({&lblTopMargin, &txtTopMargin, &lblLeftMargin, &txtLeftMargin});
    lay.Wide(ProgressBar1, fraForm.Width, 255);
    cmdTest.Width = 1335;
    lay.Buttons({&cmdPreview, &cmdPrint, &cmdTest, &cmdAbout, &cmdClose});
    lay.Fit();
}

void frmW2::Form_Load() {
    loading_ = true;
    txtYear.SetText(Get("frmW2Year", "2004"));
    txtTopMargin.SetText(NumericOrZero(Get("frmW2Top", "0")));
    txtLeftMargin.SetText(NumericOrZero(Get("frmW2Left", "0")));
    copy_ = GetNumber("frmW2Form", 0);
    // copy_ indexes the buttons here and the date labels later, so a stored number outside the
    // copies falls back to the first.
    if (copy_ < 0 || copy_ >= W2Copies) copy_ = 0;
    optForm[copy_].SetValue(true);
    cbActiveOnly.SetValue(GetNumber("frmW2ActiveOnly", 1) == 1 ? 1 : 0);
    lastActiveOnly_ = cbActiveOnly.Value();
    const int format = GetNumber("frmW2NameFormat", 0);
    optFormat[format >= 0 && format < 3 ? format : 0].SetValue(true);
    optPosition[0].SetValue(true);
    version_ = W2HistSetting();
    try {
        history_.Load(version_);
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string("The W-2 print history (") + W2HistFileName + ") could not be read, so the dates "
                   "last printed are not shown.\r\n" + e.what(), ui::vbExclamation, Caption);
    }
    // The year, the check box and the history must be in place by now: LoadEmpCombo reads the
    // check box and ends by showing the dates of the selected entry for that year.
    LoadEmpCombo();
    loading_ = printed_ = preview_ = false;
    Payroll::TellIfRebuildInterrupted(Caption);
}

void frmW2::Form_Unload(bool& Cancel) {
    // Nothing is saved unless a print was accepted and the history has changed. version_ is the
    // value read in Form_Load, so loading and saving use the same one. Giving up on the save loses
    // the stamps but not the settings below, and Cancel is left as it came, so this method does
    // not hold the window open.
    if (printed_ && history_.Changed()) {
        const bool saved = common::RetryOrCancel([this] { history_.Save(version_); }, [this](const basic::RuntimeError& e) {
            return ui::MsgBox(std::string("The W-2 print history could not be saved.\r\n") + e.what() +
                                  "\r\nClick Retry to try again, or Cancel to close without recording the prints.",
                              ui::vbRetryCancel | ui::vbExclamation, Caption) == ui::vbRetry;
        });
        (void)saved;
    }
    (void)Cancel;
    Put("frmW2Year", txtYear.Text());
    Put("frmW2Top", txtTopMargin.Text());
    Put("frmW2Left", txtLeftMargin.Text());
    Put("frmW2Form", std::to_string(copy_));
    Put("frmW2ActiveOnly", std::to_string(cbActiveOnly.Value()));
    int format = 0;
    for (int i = 0; i < 3; ++i)
        if (optFormat[i].Value()) format = i;
    Put("frmW2NameFormat", std::to_string(format));
}

void frmW2::LoadEmpCombo() {
    common::LoadEmployees();
    comboEmp.Clear();
    const bool active = cbActiveOnly.Value() == 1;
    comboEmp.AddItem(active ? " All Active Employees" : " All Employees");
    comboEmp.SetItemData(comboEmp.NewIndex(), W2AllEmployees);
    for (const common::EmployeeRec& e : common::EmployeeTable) {
        // A DateTerminated of -1 marks someone still employed; any other value keeps the employee
        // out of the active list.
        if (active && e.DateTerminated != -1) continue;
        comboEmp.AddItem(common::TrimNull(e.EmpName));
        comboEmp.SetItemData(comboEmp.NewIndex(), e.EmpNumber);
    }
    comboEmp.SetListIndex(0);
    ShowDatePrinted(SelectedEmp());
}

// Takes the list as it stands, so the active filter applies to the print too. Index 0 is the "all"
// entry: with three employees ListCount is 4, and the numbers come from entries 1, 2 and 3.
std::vector<int32_t> frmW2::DoAllEmployees() const {
    std::vector<int32_t> numbers;
    for (int i = 1; i < comboEmp.ListCount(); ++i) numbers.push_back(comboEmp.ItemData(i));
    return numbers;
}

int32_t frmW2::SelectedEmp() const {
    const int at = comboEmp.ListIndex();
    return at < 0 ? W2AllEmployees : comboEmp.ItemData(at);
}

void frmW2::ShowDatePrinted(int32_t empNumber) {
    // A text that is no year makes TaxYear() 0; the lookup is then skipped and the labels are
    // blanked. A -1 in a row blanks the label of that copy alone.
    const W2HistRec* row = TaxYear() ? history_.Find(empNumber, TaxYear()) : nullptr;
    for (int i = 0; i < W2Copies; ++i) {
        const int32_t day = row ? row->Date[static_cast<size_t>(i)] : -1;
        lblDatePrinted[i].Caption =
            day == -1 ? "" : basic::Format(static_cast<double>(common::DateFromFile(day)), "mm/dd/yyyy");
    }
}

bool frmW2::GetTaxYearRange() { return AcceptTaxYear(txtYear, Caption, range_); }

void frmW2::MarkW2Printed(int32_t empNumber) {
    const int32_t today = [] {
        int32_t serial = static_cast<int32_t>(os::Today());
        return common::DateToFile(serial);
    }();
    // Stamps the year in the box and the copy now chosen, in the file's date form, which
    // ShowDatePrinted converts back. Saving is left to Form_Unload.
    history_.Mark(empNumber, TaxYear(), copy_, today);
    lblDatePrinted[copy_].Caption = basic::Format(static_cast<double>(os::Today()), "mm/dd/yyyy");
}

void frmW2::BuildW2Report() {
    if (!files::FileExists(common::DataDir + Payroll::PayrollFileName)) {
        ui::MsgBox(std::string("There is no payroll file (") + Payroll::PayrollFileName +
                       ") in the data folder, so there are no wages to print.",
                   ui::vbExclamation, Caption);
        return;
    }
    W2Build b;
    const int32_t selected = SelectedEmp();
    b.EmpNumbers = selected == W2AllEmployees ? DoAllEmployees() : std::vector<int32_t>{selected};
    b.FirstOnTop = optPosition[0].Value();
    b.Range = range_;
    int format = 0;
    for (int i = 0; i < 3; ++i)
        if (optFormat[i].Value()) format = i;
    b.Inputs = {TaxYear(), format, common::SysRec.tax_record.savings_is_401K == 1};
    // The blanks are added before cutting, so the state has three characters whatever its length:
    // "OH" becomes "OH ".
    b.CompanyState = basic::Left(common::SysRec.company_state + "   ", 3);
    // One step more than the number of employees, and at least 2: five employees give 6, an empty
    // list gives 2. The callback caps each position at max, so the bar is not set past its end.
    const double max = std::max<double>(2, static_cast<double>(b.EmpNumbers.size()) + 1);
    ProgressBar1.SetMax(max);
    ProgressBar1.SetValue(0);
    b.Progress = [this, max](int position) { ProgressBar1.SetValue(std::min<double>(max, position)); };
    MousePointer = ui::vbHourglass;
    try {
        b.Run();
    } catch (const basic::RuntimeError& e) {
        MousePointer = ui::vbDefault;
        ui::MsgBox(std::string("The W-2 statements could not be made, so nothing was printed.\r\n") + e.what(),
                   ui::vbExclamation, Caption);
        return;
    }
    ProgressBar1.SetValue(max);
    MousePointer = ui::vbDefault;
    if (!b.BrokenHistories.empty() && !toldBroken_) {
        toldBroken_ = true;
        Payroll::TellBrokenHistories(b.BrokenHistories, Caption);
    }
    if (!b.TooWide.empty()) {
        std::string list;
        for (const std::string& w : b.TooWide) list += "\r\n" + w;
        ui::MsgBox("These amounts are too wide for their boxes on the form, so nothing was printed:" + list,
                   ui::vbExclamation, Caption);
        return;
    }
    print::ReportLayout& layout = W2Layout(TaxYear());
    layout.TopMargin = WholeMargin(txtTopMargin.Text());
    layout.LeftMargin = WholeMargin(txtLeftMargin.Text());
    layout.DataSource = &b.Statements;
    // A preview ends here, before any date is stamped.
    if (preview_) {
        layout.Show();
        return;
    }
    // Stamped only once the printer took the job: a cancelled dialog records nothing.
    if (!layout.PrintReport(true)) return;
    // b.Printed, not the list asked for, decides who is stamped. The "all" entry has a history row
    // of its own, stamped in addition when it was the one selected.
    for (const int32_t number : b.Printed) MarkW2Printed(number);
    if (selected == W2AllEmployees) MarkW2Printed(W2AllEmployees);
    printed_ = true;
}

void frmW2::cmdPreview_Click() {
    if (!GetTaxYearRange()) return;
    // The year may have been edited or expanded since the dates were shown, so they are looked up
    // again for the accepted one.
    ShowDatePrinted(SelectedEmp());
    preview_ = true;
    BuildW2Report();
    preview_ = false;
}

void frmW2::cmdPrint_Click() {
    if (!GetTaxYearRange()) return;
    ShowDatePrinted(SelectedEmp());
    BuildW2Report();
}

void frmW2::cmdTest_Click() {
    data::Recordset rs;
    FillAlignmentTest(rs, common::SysRec);
    // A year that is not a number takes the current form.
    print::ReportLayout& layout = W2Layout(TaxYear() ? TaxYear() : 2007);
    layout.TopMargin = WholeMargin(txtTopMargin.Text());
    layout.LeftMargin = WholeMargin(txtLeftMargin.Text());
    layout.DataSource = &rs;
    layout.PrintReport(true);
}

void frmW2::cmdAbout_Click() { common::ShowHelpText(*this); }

void frmW2::cmdClose_Click() { Hide(); }

} // namespace payroll
