// purchasing/PurchaseOrderMaintenance.cpp -- the purchase-order command loop.
#include "purchasing/PurchaseOrderMaintenance.h"

#include <memory>

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "common/DataFiles.h"
#include "common/DayNumbers.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "stores/PoArchive.h"
#include "stores/PoFile.h"
#include "stores/PoLists.h"
#include "stores/PurchaseOrders.h"
#include "stores/Vendors.h"
#include "purchasing/frmPOEdit.h"
#include "purchasing/frmPOList.h"
#include "purchasing/frmPOTotals.h"
#include "purchasing/frmVendorList.h"

namespace purchasing {

// Runs the purchase-order command as a loop around one modal list: each pass shows the list, reads
// its flags, and prints, creates or edits one order. The steps hand the order on through the
// shared CurrPo and CurrPoTag instead of arguments, so they act on whatever was last loaded there.
// A new order is written to its files first and then goes through the same editing step as an
// existing one. After a successful save, the status in CurrPoTag is compared with the copy in
// SavedPoTag and the in-memory open and closed lists are brought into line.
PurchaseOrders::PoTagRec SavedPoTag;

using PurchaseOrders::CurrPo;
using PurchaseOrders::CurrPoTag;
using PurchaseOrders::PoList;

namespace {

constexpr const char* Procedure = "PurchaseOrderMaintenance";

void ShowError(const basic::RuntimeError& e) {
    ui::MsgBox("Error " + std::to_string(e.Number()) + ": " + e.Description(), ui::vbCritical | ui::vbOKOnly,
               Procedure);
}

// Closed and on-account orders share one list, so a change between these two statuses moves no
// entry.
bool IsClosedList(int16_t status) { return status == PurchaseOrders::PoClosed || status == PurchaseOrders::PoOnAcct; }

// The first slot the list holds with this number, or -1.
int FindEntry(const PoList& list, int32_t number) {
    // The count is capped at the array size, so a Count larger than the array cannot lead the
    // search past its end.
    const int held = std::min<int>(list.Count, static_cast<int>(list.Tags.size()));
    for (int i = 0; i < held; ++i)
        if (list.Tags[static_cast<size_t>(i)].PONumber == number) return i;
    return -1;
}

void FreeEntry(PoList& list, int at) {
    if (at < 0) return;
    // The slot is zeroed but not removed and Count stays as it is, so the other entries keep their
    // positions. Code walking a list must expect slots with number 0.
    list.Tags[static_cast<size_t>(at)].PONumber = 0;
    list.RecNos[static_cast<size_t>(at)] = 0;
}

void AppendEntry(PoList& list, const PurchaseOrders::PoTagRec& tag, int32_t recNo) {
    // A full list drops the new entry without a message; the entry would otherwise be written past
    // the end of the array.
    if (list.Count >= static_cast<int32_t>(list.Tags.size())) return;
    list.Tags[static_cast<size_t>(list.Count)] = tag;
    list.RecNos[static_cast<size_t>(list.Count)] = recNo;
    ++list.Count;
}

// Moves the entry of `number` from one list to the end of the other.
void MoveEntry(PoList& from, PoList& to, int32_t number) {
    const int at = FindEntry(from, number);
    if (at < 0) return;
    // The copy has to come before FreeEntry, which zeroes the number and record number being
    // copied.
    AppendEntry(to, from.Tags[static_cast<size_t>(at)], from.RecNos[static_cast<size_t>(at)]);
    FreeEntry(from, at);
}

// Archives the current order; false (after a message) when it could not be.
bool Archive() {
    try {
        // A false result and a thrown RuntimeError both end in a message and false, which tells
        // HandlePoStatusChange to leave the list entry where it is.
        if (PurchaseOrders::ArchivePO()) return true;
        ui::MsgBox("Purchase order #" + std::to_string(CurrPoTag.PONumber) +
                       " has no archive tag, so it stays in the open purchase orders.",
                   ui::vbExclamation | ui::vbOKOnly, Procedure);
    } catch (const basic::RuntimeError& e) {
        ShowError(e);
    }
    return false;
}

} // namespace

// Takes both statuses from the shared tags, so CurrPoTag must already carry the saved status. An
// order that was PAID or VOID before is in neither list and matches neither branch: PAID to OPEN
// changes nothing here.
void HandlePoStatusChange() {
    const int16_t oldStatus = SavedPoTag.Status, newStatus = CurrPoTag.Status;
    if (oldStatus == newStatus) return;
    const int32_t number = SavedPoTag.PONumber;
    PoList& open = PurchaseOrders::OpenPoList();
    PoList& closed = PurchaseOrders::ClosedPoList();
    if (oldStatus == PurchaseOrders::PoOpen) {
        if (newStatus == PurchaseOrders::PoPaid) {
            // The entry is freed only once the archive has taken the order; after a failure it
            // remains listed as open.
            if (Archive()) FreeEntry(open, FindEntry(open, number));
        } else if (IsClosedList(newStatus)) {
            MoveEntry(open, closed, number);
        } else {
            FreeEntry(open, FindEntry(open, number));
        }
    } else if (IsClosedList(oldStatus)) {
        if (newStatus == PurchaseOrders::PoPaid) {
            if (Archive()) FreeEntry(closed, FindEntry(closed, number));
        } else if (newStatus == PurchaseOrders::PoOpen) {
            MoveEntry(closed, open, number);
        } else if (!IsClosedList(newStatus)) {
            // Reached for a status that belongs to neither list, such as VOID. CLOSED to ON ACCT
            // fails the test above and keeps its entry.
            FreeEntry(closed, FindEntry(closed, number));
        }
    }
}

void PrintChosenPo() {
    if (!common::DataFileExists(CurrPoTag.FileName)) {
        ui::MsgBox("Purchase order detail file does not exist1", ui::vbCritical | ui::vbOKOnly, "frmPOList");
        return;
    }
    int unused = files::NoFile;
    if (!PurchaseOrders::ReadPOFile(false, unused)) return;
    auto editor = std::make_unique<frmPOEdit>();
    // The editor is driven by hand and not shown, so the calls below stand in for what showing it
    // and clicking Print would do. The flags are set before Load so that they are in place when
    // the form starts up.
    editor->PoFileNum = files::NoFile;
    editor->OkPressed = true;
    editor->PrintOnly = true;
    editor->Load();
    editor->Form_Activate();
    editor->cmdPrint_Click();
    editor->Unload();
}

bool CreateNewPo() {
    VendorMaintenance(false);
    // The vendor and the header come before the number is drawn, so cancelling either dialog uses
    // up no number.
    if (!VendorChosen) return false;
    auto header = std::make_unique<frmPOTotals>();
    header->ChangeHeader = false;
    header->Show(ui::vbModal);
    if (!header->OkPressed) {
        header->Unload();
        ui::MsgBox("No PO generated.", ui::vbExclamation | ui::vbOKOnly);
        return false;
    }
    PurchaseOrders::ClearPo();
    // Nothing else may happen while the system file is held for the number.
    const int fp = common::GetSysRec(true);
    // The order takes the number as read and the file gets the next one: with 1234 on file, this
    // order is 1234 and 1235 is written back.
    CurrPo.PONumber = common::SysRec.next_purchaseorder_number;
    ++common::SysRec.next_purchaseorder_number;
    common::PutSysRec(fp);

    const int picked = header->EmpList.ListIndex();
    // With no row picked ListIndex is negative, and the employee is left empty.
    CurrPo.Employee = picked >= 0 ? basic::Left(header->EmpList.List(picked), 31) : "";
    CurrPo.VendorInvoiceNumber = basic::Left(header->VendorInvNum.Text(), 10);
    CurrPo.Status = "OPEN";
    // The dialog accepted only figures that fit in cents.
    AmountCents(header->ShippingCharge.Text(), CurrPo.Totals.POShipping);
    AmountCents(header->Tax.Text(), CurrPo.Totals.POInputTax);
    // Amounts are held as whole cents, so "1234.56" is stored as 123456.
    AmountCents(header->InvoiceTotal.Text(), CurrPo.Totals.POInputTotal);
    int32_t today = static_cast<int32_t>(os::Today());
    CurrPo.Totals.Date[PurchaseOrders::PoDateOpen] = common::DateToFile(today);
    header->Unload();
    CurrPo.Vendor = Vendors::CurrVendor;

    try {
        // The work file first: a crash after it leaves at most a file no list names yet,
        // never an index entry or a tag without its order.
        PurchaseOrders::BuildCurrPoTag();
        PurchaseOrders::WritePOFile();
        PurchaseOrders::WriteActivePoFile();
        PurchaseOrders::AddArchivedPoTag();
    } catch (const basic::RuntimeError& e) {
        // The number is used up; whatever part of the order was written is found again when
        // the list is next read, and the maintenance tools tidy it.
        ShowError(e);
        return false;
    }
    // The memory list is extended after all the writes have succeeded, so a failed order does not
    // appear in it.
    AppendEntry(PurchaseOrders::OpenPoList(), CurrPoTag, PurchaseOrders::CurrPoTagRecNo);
    return true;
}

void EditChosenPo() {
    int workFile = files::NoFile;
    // The order is read afresh with its file held, even when CreateNewPo has just written it. A
    // false result means there is no order to edit, and the list simply comes up again.
    if (!PurchaseOrders::ReadPOFile(true, workFile)) return;
    SavedPoTag = CurrPoTag;
    auto editor = std::make_unique<frmPOEdit>();
    editor->PoFileNum = workFile;
    editor->OkPressed = true;
    editor->Show(ui::vbModal);
    if (editor->OkPressed) {
        // The editor may have saved and held the file again, or let it go.
        common::CloseFile(editor->PoFileNum);
        // WritePOFile is given no file number to write through, so the hold is given up before the
        // save.
        if (files::IsOpen(workFile)) common::CloseFile(workFile);
        workFile = files::NoFile;
        bool saved = false;
        try {
            PurchaseOrders::WritePOFile();
            PurchaseOrders::RewriteActivePoFile();
            saved = true;
        } catch (const basic::RuntimeError& e) {
            ShowError(e);
        }
        // A failed save must not archive the order or move its entry, since the files may still
        // hold the old status.
        if (saved && SavedPoTag.Status != CurrPoTag.Status) HandlePoStatusChange();
    }
    // After Cancel the hold may still be in place, under the editor's number or the original one.
    // The second check asks again whether the file is open, so a number shared by both is not
    // closed twice.
    if (editor->PoFileNum != files::NoFile && files::IsOpen(editor->PoFileNum)) common::CloseFile(editor->PoFileNum);
    if (workFile != files::NoFile && files::IsOpen(workFile)) common::CloseFile(workFile);
    editor->Unload();
}

void PurchaseOrderMaintenance() {
    // One list form serves the whole loop, so its flags outlive a pass; NewPo is cleared in every
    // branch to keep an old New click from being repeated.
    auto list = std::make_unique<frmPOList>();
    for (;;) {
        common::SetStatus("Processing Purchase Orders...");
        list->Show(ui::vbModal);
        if (!list->OkPressed) break;
        if (list->PrintPo) {
            PrintChosenPo();
            list->NewPo = false;
        } else if (list->NewPo) {
            const bool created = CreateNewPo();
            list->NewPo = false;
            // CreateNewPo leaves the new order in CurrPoTag, which is where EditChosenPo finds it.
            if (created) EditChosenPo();
        } else {
            list->NewPo = false;
            EditChosenPo();
        }
    }
    list->Unload();
    common::SetStatus("Waiting for your command...");
}

} // namespace purchasing
