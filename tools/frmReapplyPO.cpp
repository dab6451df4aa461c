// tools/frmReapplyPO.cpp -- the purchase-order re-apply window.
#include "tools/frmReapplyPO.h"

#include <cmath>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "stores/PoFile.h"
#include "stores/PurchaseOrders.h"
#include "stores/RcvLog.h"
#include "tools/ReapplyPo.h"
#include "tools/Utility.h"

namespace tools {

namespace {

// Reads one active purchase order and applies chosen operations to it: adding its quantities to
// the inventory's on-hand values, or rebuilding its entries from the receiving log. Find loads the
// order into the shared PurchaseOrders::CurrPo and alone enables Update; both operations then work
// on that record. The calculations are done by free functions in tools, while this window asks the
// questions, holds the files and writes the results. Files are opened exclusively, with Retry or
// Cancel when that fails.
constexpr const char* ReapplyPOTitle = "Reapply PO";
constexpr ui::Color LightCyan = ui::RGB(192, 255, 255);

// The tools rewrite what they read: errors end the read, no list prices, no today's date.
const PurchaseOrders::PoFileReadingWay ToolsWay{false, false, false};

// Opens DataDir + name exclusively; Retry and Cancel while it cannot be had. False when
// the operator cancelled.
bool OpenWithRetry(const char* name, files::Access access, const std::string& phrase, int& fileNumber) {
    // Set before the first attempt, so a cancelled open does not leave an old number with the
    // caller.
    fileNumber = files::NoFile;
    return common::RetryOrCancel(
        [&] { files::OpenExisting(common::DataDir + name, files::Mode::Binary, access, files::Lock::ReadWrite, fileNumber); },
        [&](const basic::RuntimeError& e) {
            // True makes RetryOrCancel try the open again; False ends it, and the caller gives up
            // its operation.
            return ui::MsgBox(phrase + "\r" + e.Description() + "\r" + "Click Retry to try again or Cancel to quit",
                              ui::vbRetryCancel + ui::vbCritical, ReapplyPOTitle) == ui::vbRetry;
        });
}

void SayWriteFailed(const std::string& what, const basic::RuntimeError& e) {
    ui::MsgBox(what + " could not be written (Error " + std::to_string(e.Number()) + ": " + e.Description() + ").",
               ui::vbCritical + ui::vbOKOnly, ReapplyPOTitle);
}

} // namespace

frmReapplyPO::frmReapplyPO() : ui::Form("frmReapplyPO") {
    Caption = ReapplyPOTitle;
    UseSavedState();
    BackColor = LightCyan;
    Label1.Caption = "PO Number";
    cmdFind.UseRole(common::OkRole.WithCaption("&Find").WithTip("Find the \"active\" PO <Alt+F or Enter>"),
                    [this] { cmdFind_Click(); });
    cmdExit.UseRole(common::CancelRole.WithCaption("E&xit").WithTip("Exit this application <Alt+X or Escape>"),
                    [this] {
                        ui::Screen.SetMousePointer(ui::vbHourglass);
                        Unload();
                        ui::Screen.SetMousePointer(ui::vbDefault);
                    });
    UseOkCancelKeys(&cmdFind, &cmdExit);
    Check1.Caption = "Update Inventory On-Hand values?";
    Check2.Caption = "Add entries TO Receiving?";
    Check3.Caption = "Delete old Receiving entries for each Part + PO Number combination?";
    Check4.Caption = "Delete old Receiving entries for each Part + Invoice Number combination?";
    Check5.Caption = "Add entries FROM Receiving?";
    Check2.Enabled = Check3.Enabled = Check4.Enabled = false;
    Frame1.BackColor = LightCyan;
    for (ui::CheckBox* c : {&Check1, &Check2, &Check3, &Check4, &Check5}) {
        c->BackColor = LightCyan;
        c->Width = 6300;
    }
    cmdUpdate.UseRole(common::SaveRole.WithCaption("&Update").WithTip("Apply to specified operation(s) <Alt+U>"),
                      [this] { cmdUpdate_Click(); });
    // Stays off until Find has read an order, since the operations need CurrPo filled.
    cmdUpdate.Enabled = false;
    const char* captions[] = {"PO Number", "Date", "Vendor", "Invoice Number"};
    ui::Label* values[] = {&lblPONumber, &lblDate, &lblVendor, &lblInvoiceNumber};
    for (int i = 0; i < 4; ++i) {
        Label2[i].Caption = captions[i];
        Label2[i].BackColor = LightCyan;
        values[i]->Font.Bold = true;
        values[i]->BackColor = LightCyan;
    }
    Label1.BackColor = LightCyan;

    ui::Layout lay(*this);
    lay.CaptionWidth = 1455;
    lay.Row(Label1, txtPONumber, 1500);
    {
        ui::Layout inFrame(Frame1);
        for (ui::CheckBox* c : {&Check1, &Check2, &Check3, &Check4, &Check5}) {
            c->Container = &Frame1;
            inFrame.Wide(*c, 6300);
        }
        // The frame is fitted to its boxes before the outer layout places it as a single wide row.
        inFrame.Fit();
    }
    lay.Wide(Frame1);
    for (int i = 0; i < 4; ++i) lay.Row(Label2[i], *values[i], 5000);
    lay.Buttons({&cmdFind, &cmdUpdate, &cmdExit});
    lay.Fit();
    // The number box, Find, the boxes, Update, Exit, then the last box.
    TabOrder({&txtPONumber, &cmdFind, &Check1, &Check2, &Check3, &Check4, &cmdUpdate, &cmdExit, &Check5});
}

void frmReapplyPO::Form_Load() {}

// Turns the typed number into a file name, reads that order and shows it. Each way out passes the
// last two lines, so Update is enabled exactly when this search succeeded.
void frmReapplyPO::cmdFind_Click() {
    using namespace PurchaseOrders;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    const std::string text = basic::Trim(txtPONumber.Text());
    // A fraction is rounded to the nearest whole number, halves going to the even one: 12.5 finds
    // order 12 and 13.5 finds order 14.
    double value = basic::IsNumeric(text) ? std::nearbyint(basic::CDbl(text)) : 0;
    // The range is checked before the cast, because converting a double that does not fit in an
    // int32_t is undefined. 3000000000 is numeric but is refused here.
    if (!basic::IsNumeric(text) || value < INT32_MIN || value > INT32_MAX) {
        ui::MsgBox("Invalid PO Number specified.", ui::vbExclamation + ui::vbOKOnly, ReapplyPOTitle);
        found_ = false;
    } else {
        const int32_t n = static_cast<int32_t>(value);
        // ReadPOFile is given no name, so the shared tag has to carry it before the call.
        CurrPoTag.FileName = PoFileName(n);
        if (!common::DataFileExists(CurrPoTag.FileName, common::DataDir)) {
            ui::MsgBox("PO # " + common::SixDigits(n) + " does not exist or is not active.",
                       ui::vbExclamation + ui::vbOKOnly, ReapplyPOTitle);
            found_ = false;
        } else {
            // The tools' way of reading holds while this object lives, that is, to the end of this
            // block.
            const PoFileReadingScope way(PoFileReading, ToolsWay);
            int fn = files::NoFile;
            found_ = ReadPOFile(false, fn);
            if (found_) {
                poNumber_ = n;
                ShowPo();
            } else {
                ui::MsgBox("Could not locate file: " + CurrPoTag.FileName, ui::vbOKOnly);
            }
        }
    }
    cmdUpdate.Enabled = found_;
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmReapplyPO::ShowPo() {
    using PurchaseOrders::CurrPo;
    lblPONumber.Caption = common::SixDigits(CurrPo.PONumber);
    // An order without an opening date shows none.
    const int32_t opened = CurrPo.Totals.Date[0];
    // The date is a day number; zero or less means there is none, and formatting it would show a
    // meaningless date.
    lblDate.Caption = opened > 0 ? basic::Format(static_cast<double>(DayToDate(opened)), "mm/dd/yyyy") : "";
    lblVendor.Caption = common::TrimNull(CurrPo.Vendor.VendorName);
    lblInvoiceNumber.Caption = common::TrimNull(CurrPo.VendorInvoiceNumber);
}

// Checks the choice of boxes before any file is touched, then runs the chosen operations in a
// fixed order under the hourglass.
void frmReapplyPO::cmdUpdate_Click() {
    ui::CheckBox* boxes[] = {&Check1, &Check2, &Check3, &Check4, &Check5};
    bool any = false;
    for (ui::CheckBox* c : boxes) any = any || c->Value() == ui::vbChecked;
    if (!any) {
        ui::MsgBox("Must select an operation to perform.", ui::vbExclamation + ui::vbOKOnly, ReapplyPOTitle);
        Check1.SetFocus();
        return;
    }
    // One box moves entries into the log and the other takes them out of it, so the two cannot run
    // together.
    if (Check2.Value() == ui::vbChecked && Check5.Value() == ui::vbChecked) {
        ui::MsgBox("Must select either \"Add entries TO Receiving\" or \"Add entries FROM Receiving\" but not both.",
                   ui::vbExclamation + ui::vbOKOnly, ReapplyPOTitle);
        Check2.SetFocus();
        return;
    }
    ui::Screen.SetMousePointer(ui::vbHourglass);
    // Cleared for each run, because the window stays open between runs. The operations set it when
    // a write fails, and "Done." is then withheld.
    writeFailed_ = false;
    // Runs before the rebuild from receiving, which replaces CurrPo. With both boxes checked, the
    // quantities added are those of the order as Find read it.
    if (Check1.Value() == ui::vbChecked) UpdateOnHand();
    for (ui::CheckBox* c : {&Check2, &Check3, &Check4})
        if (c->Value() == ui::vbChecked) ui::MsgBox("Not yet implemented.", ui::vbOKOnly, ReapplyPOTitle);
    if (Check5.Value() == ui::vbChecked) AddEntriesFromReceiving();
    ui::Screen.SetMousePointer(ui::vbDefault);
    if (!writeFailed_) ui::MsgBox("Done.", ui::vbInformation + ui::vbOKOnly, ReapplyPOTitle);
}

// Works out all changed records in memory first and then writes just those, each at its own
// offset. Both files stay locked from before the read until after the last write, so no other
// station can change a quantity in between.
void frmReapplyPO::UpdateOnHand() {
    using namespace Inventory;
    // Every run adds the quantities again: the operator says so first.
    if (ui::MsgBox(OnHandQuestion(PurchaseOrders::CurrPo), ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2,
                   ReapplyPOTitle) != ui::vbYes)
        return;
    int master = files::NoFile, tags = files::NoFile;
    if (!OpenWithRetry(InvMastFileName, files::Access::ReadWrite, "Unable to open Inventory Master File", master))
        return;
    // From here on the closer releases the master file on each early return, including a cancelled
    // open of the tag file.
    common::FileCloser closeMaster(master);
    if (!OpenWithRetry(InvTagFileName, files::Access::ReadWrite, "Unable to open Inventory Tag File", tags)) return;
    common::FileCloser closeTags(tags);
    // Read again under the hold, so that what others wrote before is added to, not undone.
    files::RestoreSideCopy(files::FileOf(tags));
    // The tools:: prefix is needed: inside the class, the bare name means this method, not the
    // free function that does the calculation.
    const OnHandUpdate update = tools::UpdateOnHand(PurchaseOrders::CurrPo, ReadWholeRecords(tags, InvTagRecLen),
                                                    ReadWholeRecords(master, InvMastRecLen));
    try {
        for (const auto& [offset, rec] : update.Masters) files::PutAt(master, offset, rec);
        for (const auto& [offset, rec] : update.Tags) files::PutAt(tags, offset, rec);
    } catch (const basic::RuntimeError& e) {
        writeFailed_ = true;
        SayWriteFailed("The on-hand quantities", e);
        return;
    }
    // Closed before the message, so that other stations are not locked out while the box waits for
    // an answer.
    closeTags.Close();
    closeMaster.Close();
    ui::MsgBox("Updated.\r\n\r\n" + update.Result, ui::vbOKOnly, ReapplyPOTitle);
}

// Rebuilds a copy of the order from the receiving log and swaps it into CurrPo only for the write.
// The log is opened for reading, though still under an exclusive lock.
void frmReapplyPO::AddEntriesFromReceiving() {
    using namespace Inventory;
    int receiving = files::NoFile, tags = files::NoFile;
    if (!OpenWithRetry(RcvLogFileName, files::Access::Read, "Unable to open Receiving File", receiving)) return;
    common::FileCloser closeReceiving(receiving);
    if (!OpenWithRetry(InvTagFileName, files::Access::ReadWrite, "Unable to open Inventory Tag File", tags)) return;
    common::FileCloser closeTags(tags);
    files::RestoreSideCopy(files::FileOf(tags));
    const std::vector<InventoryRow> table = LoadInventoryTable(ReadWholeRecords(tags, InvTagRecLen));
    // The table is now in memory and the tag file is not written here, so it is released before
    // the rebuild starts.
    closeTags.Close();
    PurchaseOrders::PurchaseOrderRec rebuilt = PurchaseOrders::CurrPo;
    // Fills the copy and returns the parts that the inventory table lacks. They do not stop the
    // write; the operator is told about them afterwards.
    const std::vector<std::string> notInInventory =
        tools::AddEntriesFromReceiving(rebuilt, poNumber_, ReadWholeRecords(receiving, RcvLogRecLen), table);
    closeReceiving.Close();

    // WritePOFile takes no record and writes the shared one, so the rebuilt order must stand in
    // CurrPo during the call. The earlier record is kept, and after an error it goes back, so that
    // window and memory again match what Find read.
    const PurchaseOrders::PurchaseOrderRec before = PurchaseOrders::CurrPo;
    PurchaseOrders::CurrPo = rebuilt;
    try {
        const PurchaseOrders::PoFileReadingScope way(PurchaseOrders::PoFileReading, ToolsWay);
        PurchaseOrders::WritePOFile();
    } catch (const basic::RuntimeError& e) {
        PurchaseOrders::CurrPo = before;
        writeFailed_ = true;
        SayWriteFailed(PurchaseOrders::CurrPoTag.FileName + " (it is as it was)", e);
        return;
    }
    if (!notInInventory.empty()) {
        std::string parts;
        // Each part goes on its own line: two parts A1 and B2 add "\rA1\rB2" to the message.
        for (const std::string& p : notInInventory) parts += "\r" + p;
        ui::MsgBox("These parts are not in the inventory; their lines have no description and cost 0:" + parts,
                   ui::vbExclamation + ui::vbOKOnly, ReapplyPOTitle);
    }
}

} // namespace tools
