// tools/frmExpCust.cpp -- the customer export window.
#include "tools/frmExpCust.h"

#include "common/ButtonRoles.h"
#include "common/DataFiles.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "stores/Customers.h"
#include "tools/CustomerExport.h"
#include "tools/Utility.h"
#include "tools/frmMain.h"

namespace tools {

namespace {

// Turns a file of fixed-length customer records into comma-separated text. Activation fills in
// both paths, the two Change buttons replace them through one shared dialog, and the Export click
// checks them, reads the records under an exclusive open, has CustomerExportText build the text
// and replaces the output file in one step. The Cancel button's caption follows the work: it reads
// Close after a finished export and Cancel again once a Change button is clicked or another export
// passes its checks.
constexpr const char* Title = "Zelm Tools - Export";

} // namespace

frmExpCust::frmExpCust() : ui::Form("frmExpCust") {
    Caption = "Export Customers";
    UseSavedState();
    UseMinimumSize(6630, 1980);
    UseOkCancelKeys(nullptr, &cmdCancel);
    Label1.Caption = "Zelm Customer Data File";
    Label2.Caption = "Comma delimited output file";
    Label3.Caption = "Create output with ";
    chkColHdrs.Caption = "Column Headers";
    chkColHdrs.SetValue(ui::vbChecked);
    chkQuotes.Caption = "Quoted Strings";
    cmdChgInput.Caption = "Change";
    cmdChgInput.Click = [this] { cmdChgInput_Click(); };
    cmdChgOutput.Caption = "Change";
    cmdChgOutput.Click = [this] { cmdChgOutput_Click(); };
    cmdExport.UseRole(common::OkRole.WithCaption("Export").WithTip("").WithDefault(false), [this] { cmdExport_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip(""), [this] { cmdCancel_Click(); });
    CommonDialog1.DialogTitle = "Specify Location";

    InputFile.Width = OutputFile.Width = 4800;
    cmdChgInput.Width = cmdChgOutput.Width = 1095;
    Label3.Width = 1500;
    chkColHdrs.Width = 1800;
    chkQuotes.Width = 1800;
    ui::Layout lay(*this);
    lay.Wide(Label1, 6000);
    lay.Across({&InputFile, &cmdChgInput});
    lay.Wide(Label2, 6000);
    lay.Across({&OutputFile, &cmdChgOutput});
    lay.Across({&Label3, &chkColHdrs, &chkQuotes});
    lay.Wide(ProgressBar1, 6000, 255);
    lay.Buttons({&cmdExport, &cmdCancel});
    lay.Fit();
}

// Every activation starts again from the data directory's customer file.
void frmExpCust::Form_Activate() {
    common::DataDir = StoredDataDir();
    InputFile.SetText(common::DataDir + Customers::CustDataFileName);
    OutputFile.SetText(common::DataDir + "ZRCSTDAT.CSV");
}

// With CancelError set, a cancelled dialog raises an error instead of returning, and the catch
// turns that into false. Any other runtime error from the dialog also ends as false, so callers
// read CommonDialog1.FileName only after true.
bool frmExpCust::ShowDialog(const std::string& fileName, const std::string& filter, int flags) {
    CommonDialog1.CancelError = true;
    CommonDialog1.Flags = flags;
    CommonDialog1.FileName = fileName;
    CommonDialog1.Filter = filter;
    CommonDialog1.InitDir = common::DataDir;
    try {
        CommonDialog1.ShowOpen();
    } catch (const basic::RuntimeError&) {
        return false;
    }
    return !CommonDialog1.FileName.empty();
}

void frmExpCust::cmdChgInput_Click() {
    cmdCancel.Caption = "Cancel";
    if (!ShowDialog("", "Zelm Customer Data File|ZRCSTDAT.dat", ui::cdlOFNFileMustExist)) return;
    InputFile.SetText(CommonDialog1.FileName);
    // A new input also replaces the output path, including one the operator chose earlier, so the
    // output has to be changed after the input.
    OutputFile.SetText(SuggestedOutputName(CommonDialog1.FileName));
}

void frmExpCust::cmdChgOutput_Click() {
    cmdCancel.Caption = "Cancel";
    if (ShowDialog(OutputFile.Text(), "Comma delimited text|*.csv", ui::cdlOFNPathMustExist))
        OutputFile.SetText(CommonDialog1.FileName);
}

void frmExpCust::cmdExport_Click() {
    const std::string input = basic::Trim(InputFile.Text()), output = basic::Trim(OutputFile.Text());
    if (input.empty() || !common::DataFileExists(input, "")) {
        ui::MsgBox("File " + input + " not found.", ui::vbCritical + ui::vbOKOnly, Title);
        return;
    }
    if (output.empty()) {
        ui::MsgBox("Enter the name of the output file.", ui::vbExclamation + ui::vbOKOnly, Title);
        return;
    }
    // Only an explicit Yes goes on; any other answer leaves the existing file and the window as
    // they were.
    if (files::FileExists(output) &&
        ui::MsgBox("Output file " + output + " exists.\r\rOverride?", ui::vbYesNo + ui::vbQuestion, Title) != ui::vbYes)
        return;
    cmdCancel.Caption = "Cancel";
    std::string customers;
    {
        // Held against every other open while it is read, as the export always did.
        const std::string folder = input.substr(0, input.find_last_of('/') + 1);
        // Splits the path after its last slash: "/data/ZRCSTDAT.dat" gives folder "/data/" and
        // name "ZRCSTDAT.dat". Without a slash, npos + 1 wraps to 0, so the folder is empty and
        // the name is the whole input.
        const std::string name = input.substr(folder.size());
        int fn = files::NoFile;
        if (!OpenExclusive(folder, name, files::Access::Read, fn, Title)) return;
        // The closer lives only to the end of this block, so the input is released before the text
        // is built and the output written.
        common::FileCloser close(fn);
        customers = ReadWholeRecords(fn, Customers::CustRecSize);
    }
    ProgressBar1.SetMin(1);
    // Three records give a maximum of 4. The extra one keeps the maximum from falling below the
    // minimum of 1 when the file holds no whole record.
    SetProgressMax(ProgressBar1, static_cast<int64_t>(customers.size() / Customers::CustRecSize) + 1);
    const std::string text =
        CustomerExportText(customers, chkColHdrs.Value() == ui::vbChecked, chkQuotes.Value() == ui::vbChecked);
    try {
        // Whole or not at all: the file stays as it was until the new text is all there.
        files::UpdateWhole(output, [&](std::string& t) { t = text; });
    } catch (const basic::RuntimeError& e) {
        // Only a refused permission is told as a file in use; other failures show their number and
        // description.
        const std::string why = e.Number() == basic::ErrPermissionDenied
                                    ? " is open in another program."
                                    : " could not be written (Error " + std::to_string(e.Number()) + ": " +
                                          e.Description() + ").";
        ui::MsgBox("Output file " + output + why + " Nothing was exported.", ui::vbCritical + ui::vbOKOnly, Title);
        return;
    }
    SetProgressValue(ProgressBar1, static_cast<int64_t>(ProgressBar1.Max()));
    cmdCancel.Caption = "Close";
    ui::MsgBox("Export complete.", ui::vbOKOnly, Title);
}

void frmExpCust::cmdCancel_Click() {
    Unload();
    // The main window may already be gone, in which case there is nothing to bring forward. This
    // object outlives its own Unload because the main window keeps it for the next opening.
    if (frmMain* main = MainWindow()) {
        if (main->WindowState() == ui::vbMinimized) main->SetWindowState(ui::vbNormal);
        main->Show();
    }
}

} // namespace tools
