// tools/frmRebuildActWOTags.cpp -- the open work-order index rebuild.
#include "tools/frmRebuildActWOTags.h"

#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "stores/WoIndex.h"
#include "tools/Utility.h"

namespace tools {

namespace {

// Rebuilds the open work-order index at the press of a button. The click handler hands Rebuild to
// RunRepairAlone, and Rebuild has BuildActiveWoTags put the new index text in LastRun before
// UpdateWhole writes it over the old one. The closing summary is read from the same LastRun, so it
// has to come after the build. File paths start from dataDir_, which Form_Load fills.
constexpr const char* Title = "Rebuild Active Workorder Tags";

} // namespace

frmRebuildActWOTags::frmRebuildActWOTags() : ui::Form("frmRebuildActWOTags") {
    Caption = Title;
    UseMinimumSize(6210, 3285);
    Label1.Caption = "This function will reset the Active Workorder Tag file pointers for the Active Workorders "
                     "(Open, Closed, On Account).  It is highly recommended that you back up your files before "
                     "performing this procedure.";
    LayOutRepairWindow(*this, Label1, 840, Label2, {}, lblStatus, cmdRebuild, [this] { cmdRebuild_Click(); },
                       cmdCancel, [this] { Unload(); });
}

void frmRebuildActWOTags::Form_Load() {
    dataDir_ = StoredDataDir();
    lblStatus.Caption.clear();
}

// dataDir_ and name are joined with nothing between them, so dataDir_ must already end in its
// separator. It is empty until Form_Load has run.
bool frmRebuildActWOTags::IsActiveWorkFile(const std::string& name) const {
    return TestWorkFile(dataDir_ + name) == WorkFileState::Active;
}

void frmRebuildActWOTags::cmdRebuild_Click() {
    // Running copies keep the index's record numbers of the orders they have open.
    if (!RunRepairAlone(dataDir_, Title, cmdRebuild, [this] { return Rebuild(); })) return;
    cmdRebuild.Enabled = true;
    lblStatus.Caption = "Finished!";
    cmdCancel.Caption = "Close";
    ui::Beep();
    ui::Beep();
    ui::MsgBox(ActiveWoTagSummary(LastRun), ui::vbOKOnly);
}

bool frmRebuildActWOTags::Rebuild() {
    lblStatus.Caption = "Locating active workorders...";
    // The new index is built whole in memory; the old one stays until it replaces it.
    lblStatus.Caption = "Tag file erased.";
    ActiveWoTagHooks hooks;
    hooks.Status = [this](const std::string& caption) { lblStatus.Caption = caption; };
    // The answer goes back to the builder: true for Retry, false for Cancel, which the prompt
    // describes as skipping the file.
    hooks.RetryHeld = [](const std::string& name) {
        return ui::MsgBox(std::string("File locked by another user.") + "\r" +
                              "Click Retry to try again, or Cancel to skip.",
                          ui::vbRetryCancel, "GetCurrWoRec(" + name + ")") == ui::vbRetry;
    };
    LastRun = BuildActiveWoTags(dataDir_, hooks);
    try {
        // The callback ignores the text it is given and puts the finished index in its place, so
        // no old entry carries over. LastRun keeps the new index even when this write fails.
        files::UpdateWhole(dataDir_ + WorkOrders::OpenWoFileName,
                           [this](std::string& text) { text = LastRun.Index; });
    } catch (const basic::RuntimeError& e) {
        lblStatus.Caption.clear();
        const std::string why = e.Number() == basic::ErrPermissionDenied
                                    ? " is open in another program."
                                    : " could not be written (Error " + std::to_string(e.Number()) + ": " +
                                          e.Description() + ").";
        ui::MsgBox(std::string(WorkOrders::OpenWoFileName) + why + " The index is as it was.",
                   ui::vbCritical + ui::vbOKOnly, Title);
        return false;
    }
    return true;
}

} // namespace tools
