// workorders/list/mnuWorkorders.cpp -- the Workorders command loop.
#include "workorders/list/mnuWorkorders.h"

#include <memory>

#include "customers/VehicleMaintenance.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/files/Files.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "common/Amounts.h"
#include "common/DataFiles.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Passwords.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "workorders/WoLinks.h"
#include "workorders/list/WoLists.h"
#include "workorders/editor/WoLaborFollowups.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/dialogs/frmWOFollowup.h"
#include "workorders/dialogs/frmWOPricing.h"
#include "workorders/dialogs/frmWOType.h"
#include "workorders/list/frmWOList.h"

namespace workorders {

using WorkOrders::CurrWo;
using WorkOrders::CurrWoTag;
using WorkOrders::WoTagRec;

namespace {

constexpr const char* Procedure = "mnuWorkorders_Click";

void ShowError(const basic::RuntimeError& e) {
    ui::MsgBox("Error " + std::to_string(e.Number()) + ": " + e.Description(), ui::vbCritical | ui::vbOKOnly, Procedure);
}

bool WorkFileThere() {
    if (common::DataFileExists(CurrWoTag.FileName)) return true;
    ui::MsgBox("Workorder detail file does not exist!", ui::vbCritical | ui::vbOKOnly, "frmMain");
    return false;
}

void SelectListOption(frmWOList& list, int kind) {
    ui::OptionButton* options[] = {&list.Option1, &list.Option2, &list.Option3, &list.Option4};
    ui::OptionButton& chosen = kind >= 1 && kind <= 4 ? *options[kind - 1] : list.Option1;
    if (!chosen.Value()) chosen.SetValue(true);
}

int ListKindOfOptions(const frmWOList& list, int previous) {
    if (list.Option1.Value()) return 1;
    if (list.Option2.Value()) return 2;
    if (list.Option3.Value()) return 3;
    if (list.Option4.Value()) return 4;
    return previous;
}

// Removes the row of order `number` from a list's recordset, keeping the operator's filter.
void RemoveRow(WoListKind list, int32_t number) {
    if (list == NoWoList || number == 0) return;
    data::Recordset& rs = WoLists()[static_cast<size_t>(list)].Rs;
    if (!rs.IsOpen()) return;
    const std::string saved = rs.Filter();
    rs.SetFilter(data::Criteria("WO", "=", common::SixDigits(number)));
    if (!rs.IsBOF() && !rs.IsEOF()) rs.Delete();
    rs.SetFilter(saved);
}

// The estimate list's counterpart of UpdateWoListRow, which picks its list by status.
void RefreshEstimateRow() {
    data::Recordset& rs = WoLists()[ListEstimate].Rs;
    if (!rs.IsOpen()) return;
    const std::string saved = rs.Filter();
    rs.SetFilter(data::Criteria("WO", "=", common::SixDigits(CurrWoTag.WorkorderNumber)));
    if (rs.IsBOF() || rs.IsEOF()) rs.AddNew();
    SetWoListCells(rs, CurrWoTag, true);
    rs.Update();
    rs.SetFilter(saved);
}

// Brings the lists and their rows in step with the saved (or archived) order. An order
// leaves the list it was in when it was opened and enters the list it belongs to now; an
// order that stays in its list gets its entry and row refreshed.
void KeepListsInStep(bool archived) {
    const WoTagRec& oldTag = OrigWoTag;
    const WoTagRec& newTag = CurrWoTag;
    uint8_t oldStatus = oldTag.Status;
    uint8_t newStatus = newTag.Status;
    const bool statusChanged = oldStatus != newStatus;
    const WoListKind oldList = WoListOfTag(oldTag);
    const WoListKind newList = archived ? NoWoList : WoListOfTag(newTag);

    if (!statusChanged && oldTag.Type == 2 && newTag.Type != 2 && newStatus == WorkOrders::StatusPaid)
        ui::MsgBox("You must first convert an estimate before it can be paid!", ui::vbExclamation | ui::vbOKOnly,
                   "Workorder Edit - Estimates");

    if (oldList == newList) {
        const int at = FindWoListEntry(newList, newTag.WorkorderNumber);
        if (at < 0) return;
        WoLists()[static_cast<size_t>(newList)].Entries[static_cast<size_t>(at)] =
            WoListEntry{newTag, WorkOrders::CurrWoTagRecNo};
        if (newList == ListEstimate) RefreshEstimateRow();
        else UpdateWoListRow();
        return;
    }
    const int at = FindWoListEntry(oldList, oldTag.WorkorderNumber);
    if (newList != NoWoList) EnterWoInList(newList, newTag, WorkOrders::CurrWoTagRecNo);
    if (at >= 0) FreeWoListEntry(oldList, at);
    if (oldList == ListEstimate || newList == ListEstimate) {
        RemoveRow(oldList, oldTag.WorkorderNumber);
        if (newList != NoWoList && FindWoListEntry(newList, newTag.WorkorderNumber) >= 0) {
            if (newList == ListEstimate) RefreshEstimateRow();
            else AddWoListRow(WoLists()[static_cast<size_t>(newList)].Rs, newTag, true);
        }
    } else {
        MoveWoListRow(oldStatus, newStatus);
    }
}

} // namespace

void PrintChosenWo() {
    if (!WorkFileThere()) return;
    int unused = files::NoFile;
    if (!WorkOrders::GetCurrWoRec(false, unused)) return;
    PrintCurrentWo(true);
}

void PrintCurrentWo(bool askToPrint) {
    auto editor = std::make_unique<frmWOEdit>();
    WoEditor = editor.get();
    editor->PrintOnly = true;
    editor->Load();
    editor->Form_Activate();
    editor->AskToPrint = askToPrint;
    editor->cmdPrintWO_Click();
    editor->Unload();
    WoEditor = nullptr;
}

void FillNewWo(const std::string& type) {
    WorkOrders::ClearWo();
    WorkOrders::ClearCheckListValues();
    CurrWo.Type = type;
    // Nothing else may happen while the system file is held for the number.
    const int fp = common::GetSysRec(true);
    CurrWo.WorkorderNumber = common::SysRec.next_workorder_number;
    ++common::SysRec.next_workorder_number;
    common::PutSysRec(fp);

    CurrWo.Status = "OPEN";
    int32_t today = os::Today();
    CurrWo.Totals.Date[WorkOrders::DateOpen] = common::DateToFile(today);
    CurrWo.Totals.PaymentMethod = 0;
    CurrWo.Customer = Customers::CurrCust.Record;
    CurrWo.EmailAddress = Customers::CurrCust.EmailAddress;
    if (common::TrimNull(CurrWo.Customer.TaxIDNumber).empty())
        for (size_t i = 0; i < 4; ++i) CurrWo.Totals.TaxRate[i] = common::SysRec.tax_rate[i];
}

bool SaveNewWoFiles(const std::function<void(std::string_view)>& afterStep) {
    // The order's text first: a crash after it leaves a work file no list names yet, never
    // an index entry or a tag without the order behind it.
    WorkOrders::BuildCurrWoTag();
    WorkOrders::SaveWo();
    if (afterStep) afterStep("work file");
    WorkOrders::AppendActiveWoTag();
    if (afterStep) afterStep("index");
    const bool tagged = WorkOrders::WriteArchivedWoTag();
    if (afterStep) afterStep("archive tag");
    return tagged;
}

void WriteNewWo() {
    SaveNewWoFiles();
    EnterWoInList(WoListOfTag(CurrWoTag), CurrWoTag, WorkOrders::CurrWoTagRecNo);
}

bool CreateNewWo(frmWOList& list) {
    WorkOrders::WoTypeChoice = "Repair";
    if (!ChooseWoType()) {
        list.NewWo = false;
        return false;
    }
    const std::string type = WorkOrders::WoTypeChoice;
    if (!ChooseNewWoCustomer()) {
        list.NewWo = false;
        return false;
    }
    FillNewWo(type);
    Vehicles::InitVehRec();
    if (type != "Sales") customers::VehicleMaintenance();
    CurrWo.Vehicle = Vehicles::CurrVeh;
    const int16_t level = Customers::CurrCust.Record.PricingLevel;
    WorkOrders::PricingChoice = WorkOrders::PriceLevelNames[level >= 0 && level <= 3 ? static_cast<size_t>(level) : 3];
    CurrWo.Pricing = ChooseNewWoPricing();
    WorkOrders::PricingChoice = CurrWo.Pricing;
    try {
        WriteNewWo();
    } catch (const basic::RuntimeError& e) {
        // The number is used up; whatever part of the order was written is found again
        // when the lists are next read.
        ShowError(e);
        list.NewWo = false;
        return false;
    }
    list.NewWo = false;
    return true;
}

bool SaveEditedWo(int& workFile) {
    try {
        // The work file stays held while it is rewritten, so no other workstation opens it
        // half-written.
        WorkOrders::SaveWo();
        WorkOrders::UpdateActiveWoTag();
    } catch (const basic::RuntimeError& e) {
        common::CloseFile(workFile);
        ShowError(e);
        return false;
    }
    // Only an order safely on file takes its parts from stock and writes its labor
    // reminders: a failed save leaves the inventory and ZRFOLLOW.DAT as they were.
    if (WoEditor) {
        WoEditor->OrderSaved = true;
        WoEditor->CommitWoInventory();
    }
    CommitLaborFollowups();
    common::CloseFile(workFile);
    int unused = files::NoFile;
    WorkOrders::GetCurrWoRec(false, unused);
    if (WoEditor && WoEditor->StatusChanged) {
        WoEditor->AskToPrint = true;
        WoEditor->cmdPrintWO_Click();
    }
    const bool archive = OrigWoTag.Status != CurrWoTag.Status && WoListOfStatus(OrigWoTag.Status) != NoWoList &&
                         CurrWoTag.Status == WorkOrders::StatusPaid;
    bool archived = false;
    if (archive) {
        try {
            archived = WorkOrders::ArchiveWO();
        } catch (const basic::RuntimeError& e) {
            ShowError(e);
        }
    }
    KeepListsInStep(archived);
    return true;
}

void EditChosenWo() {
    if (!WorkFileThere()) return;
    OrigWoTag = CurrWoTag;
    int workFile = files::NoFile;
    if (!WorkOrders::GetCurrWoRec(true, workFile)) return;
    DiscardLaborFollowups();
    auto editor = std::make_unique<frmWOEdit>();
    WoEditor = editor.get();
    editor->Show(ui::vbModal);
    // Reminders taken into the order are freed only once the order is on file.
    if (editor->OkPressed && SaveEditedWo(workFile)) FreeTakenFollowups();
    DropTakenFollowups();
    DiscardLaborFollowups();
    editor->Unload();
    WoEditor = nullptr;
    common::CloseFile(workFile);
}

void mnuWorkorders_Click(ui::Form& main) {
    main.MousePointer = ui::vbHourglass;
    const int16_t answer = common::CheckGroupPassword(
        common::PasswordRec.Password[static_cast<size_t>(common::PwdWorkorders)], "Workorders");
    if (answer != common::PwdNone && answer != common::PwdRight) {
        main.MousePointer = ui::vbDefault;
        return;
    }
    main.MousePointer = ui::vbHourglass;
    ReloadWoLists = true;
    int listKind = 0;
    auto list = std::make_unique<frmWOList>();
    for (;;) {
        common::SetStatus("Processing Workorders...");
        SelectListOption(*list, listKind);
        list->Show(ui::vbModal);
        if (!list->OkPressed) break;
        listKind = ListKindOfOptions(*list, listKind);
        if (list->PrintWo) {
            PrintChosenWo();
        } else if (list->NewWo) {
            if (CreateNewWo(*list)) EditChosenWo();
        } else {
            EditChosenWo();
        }
    }
    list->Unload();
    common::SetStatus("Waiting for your command...");
    main.MousePointer = ui::vbDefault;
}

} // namespace workorders
