// tools/frmBldPRHist.cpp -- the payroll-history pointer rebuild.
#include "tools/frmBldPRHist.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "common/DataFiles.h"
#include "common/Employees.h"
#include "common/ProcessLog.h"
#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "stores/Payroll.h"
#include "tools/Utility.h"

namespace tools {

namespace {

// Runs the payroll-history pointer rebuild from a window and reports the outcome. The button
// handler clears Counts, checks that the payroll file exists and hands RebuildPointers to
// RunRepairAlone. That method opens the files exclusively, lets the free function
// tools::RebuildPointers work out the new chains, and passes the result to WriteRebuild. Counts
// and the list are filled only once the write has gone through. dataDir_ is set in Form_Load, so
// the form must be loaded before the button is used.
constexpr const char* BldPRHistTitle = "Zelm Tools - Rebuild";
constexpr const char* LongRun = "This can be a lengthy process and may seem to take forever to complete.";
constexpr ui::Color LightGreen = ui::RGB(192, 255, 192);

} // namespace

frmBldPRHist::frmBldPRHist() : ui::Form("frmBldPRHist") {
    Caption = "Rebuild P/R History Pointers";
    UseSavedState();
    UseMinimumSize(6750, 3540);
    UseOkCancelKeys(nullptr, &cmdCancel);
    Label1.Caption = "This function will rebuild the Employee Payroll History file pointers.  All records will be "
                     "reorganized by date.  The employee master file will be updated with the new pointers.";
    Label1.WordWrap = true;
    Label3.Caption = "  It is highly recommended that you back up your files before performing this procedure.";
    Label3.WordWrap = true;
    Label3.BackColor = LightGreen;
    Label2.Caption = LongRun;
    Label2.WordWrap = true;
    ProgressBar1.Visible = false;
    cmdRebuild.UseRole(common::OkRole.WithCaption("Rebuild").WithTip("").WithDefault(false), [this] { cmdRebuild_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip(""), [this] { Unload(); });

    ui::Layout lay(*this);
    lay.Wide(Label1, 6360, 645);
    lay.Wide(Label3, 6360, 435);
    lay.Wide(Label2, 6360, 435);
    lay.Wide(ProgressBar1, 6360, 255);
    lay.Fill(List2, 6360, 1500);
    lay.Buttons({&cmdRebuild, &cmdCancel});
    lay.Fit();
}

void frmBldPRHist::Form_Load() {
    dataDir_ = StoredDataDir();
    ProgressBar1.Visible = false;
    List2.Clear();
}

void frmBldPRHist::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    // The other controls and the frame take 2895 of the height: at the minimum of 3540 the list
    // gets 645. The floor of 0 keeps a very low window from producing a negative height.
    List2.Height = std::max(Height() - 2895, 0);
}

void frmBldPRHist::cmdRebuild_Click() {
    // Cleared first because RebuildPointers sets Counts only on success; otherwise the summary
    // below could show the figures of an earlier run.
    Counts = PayrollChainCounts{};
    if (!common::DataFileExists(Payroll::PayrollFileName, dataDir_)) {
        ui::MsgBox(std::string("Master file not found!\r\r") + dataDir_ + Payroll::PayrollFileName,
                   ui::vbCritical + ui::vbOKOnly, BldPRHistTitle);
    } else if (!RunRepairAlone(dataDir_, BldPRHistTitle, cmdRebuild, [this] { return RebuildPointers(); })) {
        return;
    }
    cmdRebuild.Enabled = true;
    ui::MsgBox(PayrollChainSummary(Counts), ui::vbOKOnly, "Rebuild Payroll History");
}

bool frmBldPRHist::RebuildPointers() {
    List2.Clear();
    Label2.Caption = "Loading Payroll History File...";
    ProgressBar1.SetMin(0);
    // One more than the file length, so the maximum stays above the minimum even for an empty
    // file, and the whole-record byte count set further down cannot exceed it.
    SetProgressMax(ProgressBar1, files::FileLen(dataDir_ + Payroll::PayrollFileName) + 1);
    ProgressBar1.Visible = true;
    // Each exit from here on goes through this, so the bar is hidden again and the caption leaves
    // its "Loading" or "Updating" text. It hands ok back, to be returned directly.
    auto done = [this](bool ok) {
        ProgressBar1.Visible = false;
        Label2.Caption = ok ? "Complete." : LongRun;
        return ok;
    };
    // Both files are held for the whole run; nothing is written before both are read.
    int payroll = files::NoFile, employees = files::NoFile;
    if (!OpenExclusive(dataDir_, Payroll::PayrollFileName, files::Access::ReadWrite, payroll, BldPRHistTitle)) return done(false);
    common::FileCloser closePayroll(payroll);
    const int64_t entries =
        files::WholeRecords(files::FileOf(payroll).Length(), static_cast<int64_t>(Payroll::PayrollRecLen));
    SetProgressValue(ProgressBar1, entries * static_cast<int64_t>(Payroll::PayrollRecLen));
    std::string staff;
    // With no whole payroll record the employee file is not opened at all: staff stays empty and
    // employees stays NoFile for the calls below.
    if (entries != 0) {
        if (!OpenExclusive(dataDir_, common::EmployeeFileName, files::Access::ReadWrite, employees, BldPRHistTitle))
            return done(false);
        staff = ReadWholeRecords(employees, common::EmployeeRecLen);
    }
    common::FileCloser closeEmployees(employees);
    Label2.Caption = "Updating Payroll History Pointers...";
    // The tools:: is needed: the bare name would find this class's own RebuildPointers, which
    // takes no arguments.
    const PayrollChainRebuild rebuild = tools::RebuildPointers(payroll, staff);
    try {
        WriteRebuild(payroll, employees, rebuild, dataDir_);
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The payroll history could not be written (Error " + std::to_string(e.Number()) + ": " +
                       e.Description() + "). Run the rebuild again.",
                   ui::vbCritical + ui::vbOKOnly, BldPRHistTitle);
        return done(false);
    }
    // Both files are released before the list is filled, so they are not held during the display
    // work.
    closeEmployees.Close();
    closePayroll.Close();
    for (const std::string& line : rebuild.Lines) List2.AddItem(line);
    Counts = rebuild.Counts;
    return done(true);
}

} // namespace tools
