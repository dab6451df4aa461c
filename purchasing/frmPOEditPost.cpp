// purchasing/frmPOEditPost.cpp -- the purchase-order editor's receiving into stock and its
// commands on the whole order: OK, Cancel, the close box, Close PO, the header and the
// vendor, saving and printing.
//
// Stock and work file must always agree: a line posted but not saved would be lost from the
// order, a line saved but not posted would be read back as in stock. So every posting is
// followed at once by the save of the order (PostAndSave), and each line's posting marked
// beside the work file first, so that a cut between the two is finished when the order is
// read next (stores/PoPosting.h).
#include "purchasing/frmPOEdit.h"

#include <algorithm>
#include <optional>

#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "inventory/frmInvList.h"
#include "purchasing/PartStickers.h"
#include "purchasing/PrintPO.h"
#include "purchasing/frmMessage.h"
#include "purchasing/frmVendorList.h"
#include "stores/Inventory.h"
#include "stores/PoFile.h"
#include "stores/PoPosting.h"
#include "stores/PurchaseOrders.h"
#include "stores/RcvLog.h"
#include "stores/Vendors.h"
#include "stores/WoRecords.h"
#include "workorders/dialogs/frmPayMethod.h"

namespace purchasing {

using Inventory::CurrMast;
using Inventory::CurrTag;
using PurchaseOrders::CurrPo;
using PurchaseOrders::PoPartLine;

namespace {

const std::string CR = "\r";

// UpdTimer and AuditTimer of the part list are off while a pass runs, and afterwards as
// they were.
class PausedInvTimers {
public:
    PausedInvTimers() {
        if (!inventory::InvListFormExists()) return;
        inventory::frmInvList& list = inventory::InvListForm();
        upd_ = list.UpdTimer.IsEnabled();
        list.UpdTimer.SetEnabled(false);
        audit_ = list.AuditTimer.IsEnabled();
        list.AuditTimer.SetEnabled(false);
        paused_ = true;
    }
    ~PausedInvTimers() {
        if (!paused_ || !inventory::InvListFormExists()) return;
        inventory::frmInvList& list = inventory::InvListForm();
        list.UpdTimer.SetEnabled(upd_);
        list.AuditTimer.SetEnabled(audit_);
    }
    PausedInvTimers(const PausedInvTimers&) = delete;
    PausedInvTimers& operator=(const PausedInvTimers&) = delete;

private:
    bool paused_ = false, upd_ = false, audit_ = false;
};

int32_t TodayDayNumber() {
    int32_t serial = os::Today();
    return common::DateToFile(serial);
}

// Cost changed: Wholesale and Resale from the markups, in floating point, halves to even.
void TakeLinePrices(const PoPartLine& line) {
    auto& price = CurrMast.Pricing;
    if (price[0] != line.Cost) {
        const double cost = line.Cost;
        price[0] = line.Cost;
        price[1] = basic::CLng(cost + cost * CurrMast.MarkupPercent[1] / 1000000.0);
        price[2] = basic::CLng(cost + cost * CurrMast.MarkupPercent[2] / 1000000.0);
    }
    // A list price of 0 means none was given: the part keeps its Retail price.
    if (line.ListPrice != 0) price[3] = line.ListPrice;
    CurrTag.Pricing0 = price[0];
    CurrTag.Pricing1 = price[1];
    CurrTag.Pricing2 = price[2];
    CurrTag.Pricing3 = price[3];
    CurrTag.InStock = CurrMast.QtyInStock;
}

// Another active line of the same part on the order (one that stays in stock).
bool PartStaysOnOrder(const std::string& number) {
    for (size_t i = 0, end = WorkOrders::ListEnd(CurrPo.Parts); i < end; ++i) {
        const PoPartLine& p = CurrPo.Parts[i];
        const std::string state = basic::Trim(p.State);
        if (basic::Trim(p.PartNumber) == number && (state == "N" || state == "O")) return true;
    }
    return false;
}

} // namespace

// ---- Receiving ----------------------------------------------------------------------------

void RewriteReceivedInvoice(const std::string& invoice, int32_t dayNumber) {
    const std::string mastNumber = common::TrimNull(CurrMast.StockNumber);
    Inventory::WalkReceiving(CurrMast.RcvHead, [&](int32_t offset) {
        Inventory::RcvLogRec& entry = Inventory::CurrRcvRec;
        if (common::TrimNull(entry.Part) != mastNumber) {
            ui::MsgBox("Receiving/Inventory Mismatch!" + CR + "Receiving part number " + entry.Part + CR +
                           "Inventory part number " + mastNumber + CR + "Receiving update cancelled.",
                       ui::vbOKOnly);
            return false;
        }
        if (entry.PoNum == CurrPo.PONumber && common::TrimNull(entry.InvNum) != invoice) {
            entry.InvNum = invoice;
            entry.DateR = dayNumber;
            files::PutAt(common::RcvFileNum, offset, Inventory::EncodeRcvLog(entry));
        }
        return true;
    });
}

int frmPOEdit::PostPoReceiving() {
    // A view-only or print-only window never changes stock.
    if (!Editing()) return 0;
    PausedInvTimers paused;
    common::CloseFile(common::RcvFileNum);
    bool rewriteInvoices = false;
    if (HeaderChanged) {
        Inventory::OpenReceivingForWrite("frmPOEdit");
        // Without the log the invoice numbers wait for the next pass.
        rewriteInvoices = common::RcvFileNum != files::NoFile;
    }
    int posted = 0;
    const std::string invoice = common::TrimNull(CurrPo.VendorInvoiceNumber);

    for (size_t i = 0; i < WorkOrders::ListEnd(CurrPo.Parts); ++i) {
        PoPartLine& line = CurrPo.Parts[i];
        const std::string number = basic::Trim(line.PartNumber);
        if (WorkOrders::IsDoneKey(number) || WorkOrders::IsFreeKey(number) || number.empty()) continue;
        if (line.QuantityReceived == 0 && line.QuantityOrdered == 0) continue;
        const std::string state = basic::Trim(line.State);
        if (state != "N" && state != "D" && !(state == "O" && rewriteInvoices)) continue;

        int32_t index = Inventory::FindInvTag(number);
        if (index < 0 && !Inventory::InvList.InvLoaded) index = WaitForInventoryPart(number);
        if (index < 0) {
            ui::MsgBox(number + " not found in inventory." + CR + "Update skipped for this part.",
                       ui::vbInformation + ui::vbOKOnly, Caption);
            continue;
        }
        // A deleted line that no other line of the part replaces takes its receiving entry
        // along; deferred to here so that leaving without saving keeps the entry.
        if (state == "D" && !PartStaysOnOrder(number)) {
            if (rewriteInvoices) {
                common::CloseFile(common::RcvFileNum);
                Inventory::DeleteReceiving(number);
                Inventory::OpenReceivingForWrite("frmPOEdit");
                rewriteInvoices = common::RcvFileNum != files::NoFile;
            } else {
                Inventory::DeleteReceiving(number);
            }
        }
        int32_t masterOffset = Inventory::InvTagCache[index].Tag;
        if (!Inventory::ReadInventory(masterOffset, index)) continue;
        const std::string tagNumber = common::TrimNull(CurrTag.StockNumber);
        const std::string mastNumber = common::TrimNull(CurrMast.StockNumber);
        if (number != tagNumber || number != mastNumber)
            ui::MsgBox("Warning!" + CR + "Part number mismatch looking for '" + number + "'" + CR +
                           "Master Inv. Record '" + mastNumber + "'" + CR + "Tag Inv. Record '" + tagNumber + "'" +
                           CR + "Continuing with update...",
                       ui::vbExclamation + ui::vbOKOnly, Caption);

        if (state == "O") {
            int32_t serial = basic::IsDate(StatusDate.Text()) ? static_cast<int32_t>(basic::CDate(StatusDate.Text()))
                                                              : os::Today();
            RewriteReceivedInvoice(invoice, common::DateToFile(serial));
            continue;
        }

        const int32_t change = state == "N" ? line.QuantityReceived : -line.QuantityReceived;
        const int32_t stock = CurrMast.QtyInStock + change;
        if (stock < -32768 || stock > 32767) {
            ui::MsgBox(number + " was not posted: its quantity in stock would leave the range -32768 to 32767.",
                       ui::vbExclamation + ui::vbOKOnly, Caption);
            continue;
        }
        CurrMast.QtyInStock = static_cast<int16_t>(stock);
        TakeLinePrices(line);
        // Held until the stock is written: the entry's head goes in with it.
        std::optional<Inventory::UpdateReceiving> receipt;
        if (state == "N") {
            const int fileNumber = rewriteInvoices ? common::RcvFileNum : files::NoFile;
            receipt.emplace(fileNumber, TodayDayNumber(), line.QuantityOrdered, line.QuantityReceived,
                            CurrMast.Pricing[0]);
            // Without its receiving entry the receipt waits for the next pass.
            if (receipt->Offset() == Inventory::RcvNotWritten) continue;
        }
        // The order as its save would write it, this line posted, on disk before the stock:
        // a cut from here to the save is finished when the order is read next.
        line.State = state == "N" ? "O" : "X";
        PurchaseOrders::MarkPosting(i, state, {number, masterOffset, receipt ? receipt->Offset() : -1, stock - change, change});
        // Forced before the line counts as posted: the receipt's entry, its master, its tag.
        if (!Inventory::WriteInventory(masterOffset, index, false, true, true)) {
            line.State = state;
            ui::MsgBox(number + " could not be written to inventory." + CR + "Update skipped for this part.",
                       ui::vbExclamation + ui::vbOKOnly, Caption);
            continue;
        }
        ++posted;
        if (Inventory::InvList.zLoadRecordset) Inventory::InvList.zLoadRecordset(index, false, false);
    }

    if (rewriteInvoices) {
        common::CloseFile(common::RcvFileNum);
        common::FlushFile(Inventory::RcvLogFileName);
        HeaderChanged = false;
    } else {
        common::CloseFile(common::RcvFileNum);
    }
    return posted;
}

int32_t frmPOEdit::WaitForInventoryPart(const std::string& partNumber) {
    frmMessage notice;
    notice.Load();
    notice.Msg[0].Caption = "NOTICE";
    notice.Msg[1].Caption = "Inventory data for " + partNumber + " not yet loaded.";
    notice.Msg[2].Caption = "This message will disappear when inventory data available.";
    notice.PartNumber = partNumber;
    notice.Show(ui::vbModal);
    const int32_t index = notice.PartIndex;
    notice.Unload();
    return index;
}

// ---- Saving -------------------------------------------------------------------------------

bool frmPOEdit::SavePo() {
    if (!Editing()) return false;
    const int held = PoFileNum;
    common::CloseFile(PoFileNum);
    try {
        PurchaseOrders::WritePOFile();
        PurchaseOrders::RewriteActivePoFile();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("Purchase order " + PONumber.Text() + " could not be saved." + CR + e.Description(),
                   ui::vbExclamation + ui::vbOKOnly, Caption);
        return false;
    }
    SaveLinkIfChanged();
    // Hold the work file again, under the number the caller knows, while the editor is open.
    if (held != files::NoFile) {
        int fn = held;
        try {
            files::Open(common::DataDir + common::TrimNull(PurchaseOrders::CurrPoTag.FileName), files::Mode::Binary,
                        files::Access::Read, files::Lock::ReadWrite, fn);
            PoFileNum = fn;
        } catch (const basic::RuntimeError&) {
            PoFileNum = files::NoFile;
        }
    }
    return true;
}

bool frmPOEdit::PostAndSave() {
    PostPoReceiving();
    return SavePo();
}

// ---- Leaving the editor -------------------------------------------------------------------

bool frmPOEdit::PendingStickers() {
    const int count = PartStickerQueue.Count;
    if (count < 1) return true;
    const int answer = ui::MsgBox("There are " + std::to_string(count) + " part stickers to be printed." + CR + CR +
                                      "Would you like to print them?" + CR + CR +
                                      "Click Yes to print them, or No to discard.",
                                  ui::vbYesNoCancel + ui::vbQuestion, "Pending labels");
    if (answer == ui::vbCancel) return false;
    if (answer == ui::vbYes) PrintPartStickers();
    return true;
}

void frmPOEdit::cmdOK_Click() {
    if (!cmdOK.Enabled || !PendingStickers()) return;
    if (Changed && !PostAndSave()) return;
    OkPressed = true;
    Hide();
}

void frmPOEdit::cmdCancel_Click() {
    if (!cmdCancel.Enabled || !PendingStickers()) return;
    if (Changed && ui::MsgBox("Discard changes?", ui::vbYesNo + ui::vbQuestion, Caption) != ui::vbYes) return;
    OkPressed = false;
    Hide();
}

void frmPOEdit::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    if (UnloadMode != ui::vbFormControlMenu) return;
    if (Changed && ui::MsgBox("Discard changes?", ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2,
                              Caption + ": Purchase Order Updated") != ui::vbYes) {
        Cancel = true;
        return;
    }
    OkPressed = false;
}

void frmPOEdit::cmdClosePO_Click() {
    if (!cmdClosePO.Enabled || !PendingStickers()) return;
    if (cmdOK.Enabled) {
        // Posted before it is saved: the saved order never holds lines that are not in stock.
        if (!PostAndSave()) return;
        Changed = false;
    }
    const std::string oldStatus = CurrPo.Status;
    const int16_t oldMethod = CurrPo.Totals.PaymentMethod;
    if (!AskPoStatus()) return;
    if (basic::Trim(CurrPo.Status) == "PAID") {
        workorders::frmPayMethod method;
        method.ForPo = true;
        method.Show(ui::vbModal);
        const bool chosen = method.OkPressed;
        method.Unload();
        if (!chosen) {
            CurrPo.Status = oldStatus;
            CurrPo.Totals.PaymentMethod = oldMethod;
            return;
        }
    }
    if (PostPoReceiving() > 0 && !SavePo()) return;
    OkPressed = true;
    Hide();
}

// ---- Header and vendor --------------------------------------------------------------------

void frmPOEdit::cmdChgHeader_Click() {
    if (!cmdChgHeader.Enabled) return;
    const std::string oldInvoice = common::TrimNull(CurrPo.VendorInvoiceNumber);
    Vendors::CurrVendor = CurrPo.Vendor;
    if (!AskPoHeader(true)) return;
    Changed = true;
    if (common::TrimNull(CurrPo.VendorInvoiceNumber) != oldInvoice) HeaderChanged = true;
    RedrawAfterDialog();
}

void frmPOEdit::cmdChgVendor_Click() {
    if (!cmdChgVendor.Enabled) return;
    if (CurrPo.Parts.empty() || !WorkOrders::IsDoneKey(CurrPo.Parts.front().PartNumber)) {
        ui::MsgBox("Can't change vendor with parts on PO.", ui::vbExclamation + ui::vbOKOnly, Caption);
        return;
    }
    VendorMaintenance(false);
    if (!VendorChosen) return;
    const bool accepted = AskPoHeader(false);
    const std::string typedTaxId = CurrPo.Vendor.TaxIdNumber;
    CurrPo.Vendor = Vendors::CurrVendor;
    // A vendor without a tax number keeps the one typed in the header dialog.
    if (accepted && common::TrimNull(Vendors::CurrVendor.TaxIdNumber).empty()) CurrPo.Vendor.TaxIdNumber = typedTaxId;
    Changed = true;
    // The vendor block is copied after the dialogs closed: show it now.
    Form_Activate();
}

// ---- Printing -----------------------------------------------------------------------------

void frmPOEdit::cmdPrint_Click() {
    if (!cmdPrint.Enabled) return;
    if (Changed && Editing()) {
        if (ui::MsgBox("Changes have not been saved." + CR + CR + "Would you like to save them now?",
                       ui::vbYesNo + ui::vbQuestion, Caption) != ui::vbYes)
            return;
        if (!PostAndSave()) return;
        Changed = false;
        // The postings can no longer be undone by cancelling.
        cmdCancel.Enabled = false;
    }
    if (ui::MsgBox("Click OK to print this PO", ui::vbOKCancel, Caption) != ui::vbOK) return;
    common::SelectInvoicePrinter();
    PrintPoPages();
    common::ResetInvoicePrinter();
}

} // namespace purchasing
