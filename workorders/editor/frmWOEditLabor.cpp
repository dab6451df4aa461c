// workorders/editor/frmWOEditLabor.cpp -- the editor's labor lines: the add commands, storing and
// replacing a line, the Labor section, and its edit and delete routines.
#include <memory>

#include "platform/basic/Format.h"
#include "common/Amounts.h"
#include "common/MainWindowLink.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "stores/WoFigures.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/WoEditLines.h"
#include "workorders/editor/WoLaborFollowups.h"
#include "workorders/dialogs/frmLabor.h"
#include "workorders/dialogs/frmWOFollowup.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/WoLinks.h"

namespace workorders {

using WorkOrders::CurrLaborRec;
using WorkOrders::CurrWo;
using WorkOrders::WoLaborLine;

namespace {

constexpr const char* LaborHeader = "____Labor____";

// The first slot a new line takes: the first "free" one, or the end slot; a list without an
// end slot gets one.
size_t NewLaborSlot(std::vector<WoLaborLine>& list, bool& wasEnd) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& key = list[i].Text[0];
        if (WorkOrders::IsFreeKey(key) || WorkOrders::IsDoneKey(key)) {
            wasEnd = WorkOrders::IsDoneKey(key);
            return i;
        }
    }
    list.emplace_back();
    list.back().Text[0] = "done";
    wasEnd = true;
    return list.size() - 1;
}

// Each description line trimmed and blank-padded to its 64 characters.
void CopyLaborTexts(WoLaborLine& to, const WoLaborLine& from) {
    for (size_t k = 0; k < 8; ++k) to.Text[k] = PadRight(basic::Trim(from.Text[k]), 64);
}

} // namespace

// The item of the line selected in WoDetail: its index in its section's list, the item's
// first and last list lines in WoDetailPos and WoDetailEnd. The section header stands for
// the section's first item. False when no item is selected.
bool frmWOEdit::SelectedItem(int16_t& index) {
    int pos = WoDetail.ListIndex();
    if (pos < 0 || pos >= WoDetail.ListCount()) return false;
    if (basic::Left(WoDetail.List(pos), 4) == "____") ++pos;
    if (pos >= WoDetail.ListCount()) return false;
    const int32_t item = WoDetail.ItemData(pos);
    if (item < 0) return false;
    while (pos > 0 && WoDetail.ItemData(pos - 1) == item && basic::Left(WoDetail.List(pos - 1), 4) != "____") --pos;
    int end = pos;
    while (end + 1 < WoDetail.ListCount() && WoDetail.ItemData(end + 1) == item &&
           basic::Left(WoDetail.List(end + 1), 4) != "____")
        ++end;
    WoDetailPos = static_cast<int16_t>(pos);
    WoDetailEnd = static_cast<int16_t>(end);
    index = static_cast<int16_t>(item);
    return true;
}

// After a delete, the line now at WoDetailPos is selected in the list that is not on view,
// the other following it.
void frmWOEdit::SelectAfterDelete() {
    ui::ListBox& list = WoDetailC.Visible ? WoDetail : WoDetailC;
    if (WoDetailPos >= 0 && WoDetailPos < list.ListCount()) list.SetListIndex(WoDetailPos);
}

void frmWOEdit::cmdLabor_Click() {
    if (!cmdLabor.Enabled) return;
    StoreLaborFromDialog(true);
}

bool frmWOEdit::StoreLaborFromDialog(bool addMode) {
    LaborAddMode = addMode;
    auto dialog = std::make_unique<frmLabor>();
    LaborDialog = dialog.get();
    dialog->Show(ui::vbModal);
    const bool stored = LaborDlgOk;
    if (stored) {
        Changed = true;
        PositionUnderLabor();
        LoadWoDetailInfo();
        StoreCurrLaborRec();
    }
    dialog->Unload();
    LaborDialog = nullptr;
    return stored;
}

void frmWOEdit::cmdCannedLabor_Click() {
    if (!cmdCannedLabor.Enabled) return;
    if (!CannedLists.PickCannedLabor) {
        common::ShowNotAvailable();
        return;
    }
    std::string code;
    if (!CannedLists.PickCannedLabor(code)) return;
    // The picked item goes through the labor dialog, where the mechanic is chosen; the kit
    // of its code is offered once the line is stored.
    if (!StoreLaborFromDialog(false)) return;
    CannedLaborCode = code;
    OfferLaborKit();
}

void frmWOEdit::StoreCurrLaborRec() {
    std::vector<WoLaborLine>& list = CurrWo.Labor;
    bool wasEnd = false;
    const size_t i = NewLaborSlot(list, wasEnd);
    WoLaborLine& slot = list[i];
    const WoLaborLine& rec = CurrLaborRec;
    slot.WorkDate = rec.WorkDate;
    slot.EmployeeNumber = rec.EmployeeNumber;
    slot.Hours = rec.Hours;
    slot.Rate = rec.Rate;
    slot.Cost = rec.Cost;
    slot.Amount = rec.Amount;
    CopyLaborTexts(slot, rec);
    slot.FollowupMiles = rec.FollowupMiles;
    slot.FollowupDays = rec.FollowupDays;
    slot.FollowupDate = rec.FollowupDate;
    if (slot.FollowupDate != 0) SaveLaborFollowups(slot);
    slot.RepairCode = rec.RepairCode;
    CurrWo.Totals.Cost[WorkOrders::CatLabor] += MechanicLaborCost(rec.Hours, rec.Rate, rec.EmployeeNumber);
    WorkOrders::AdjustWoTotals(WorkOrders::CatLabor, 0, rec.Amount);
    if (wasEnd) {
        list.resize(i + 3);
        list[i + 1] = WoLaborLine{};
        list[i + 1].Text[0] = "done";
    }
    RecalcWoTotals(false);
}

void frmWOEdit::ReplaceWoLabor() {
    if (WoItemIndex < 0 || static_cast<size_t>(WoItemIndex) >= CurrWo.Labor.size()) return;
    WoLaborLine& line = CurrWo.Labor[static_cast<size_t>(WoItemIndex)];
    const WoLaborLine old = line;
    const WoLaborLine& rec = CurrLaborRec;
    CurrWo.Totals.Cost[WorkOrders::CatLabor] += MechanicLaborCost(rec.Hours, rec.Rate, rec.EmployeeNumber) -
                                                MechanicLaborCost(old.Hours, old.Rate, old.EmployeeNumber);
    WorkOrders::AdjustWoTotals(WorkOrders::CatLabor, old.Amount, rec.Amount);
    ShowWoTotals();
    line.WorkDate = rec.WorkDate;
    line.EmployeeNumber = rec.EmployeeNumber;
    line.Hours = rec.Hours;
    line.Rate = rec.Rate;
    line.Cost = rec.Cost;
    line.Amount = rec.Amount;
    CopyLaborTexts(line, rec);
    const bool followupChanged = LaborDialog && LaborDialog->FollowupChanged;
    line.FollowupMiles = rec.FollowupMiles;
    line.FollowupDays = rec.FollowupDays;
    line.FollowupDate = rec.FollowupDate;
    line.RepairCode = rec.RepairCode;
    if (followupChanged) {
        // The old reminder is found by the line's old due date and miles.
        if (old.FollowupDate != 0) FreeLaborFollowups(old);
        if (line.FollowupDate != 0) SaveLaborFollowups(line);
    }
    RecalcWoTotals(false);
}

void frmWOEdit::PositionUnderLabor() {
    static const char* const stops[] = {"____Sublets____", "____Waste/Misc____", "____Credits____", "____Notes____",
                                        "____Checklist____"};
    bool hasLabor = false;
    int i = 0;
    for (; i < WoDetail.ListCount(); ++i) {
        const std::string text = WoDetail.List(i);
        if (text == LaborHeader) hasLabor = true;
        bool stop = false;
        for (const char* s : stops) stop = stop || text == s;
        if (stop) break;
    }
    if (hasLabor) {
        WoDetailPos = static_cast<int16_t>(i);
        return;
    }
    for (ui::ListBox* list : {&WoDetail, &WoDetailC}) {
        list->AddItem(LaborHeader, std::min(i, list->ListCount()));
        list->SetItemData(list->NewIndex(), -1);
    }
    WoDetailPos = static_cast<int16_t>(i + 1);
}

void frmWOEdit::AddLaborLines() {
    const std::vector<WoLaborLine>& list = CurrWo.Labor;
    const size_t end = WorkOrders::ListEnd(list);
    bool any = false;
    for (size_t i = 0; i < end && !any; ++i) {
        const std::string key = common::TrimNull(list[i].Text[0]);
        any = !key.empty() && !WorkOrders::IsFreeKey(key);
    }
    if (!any) return;
    auto add = [this](const std::string& plain, const std::string& cost, int32_t item) {
        WoDetail.AddItem(plain);
        WoDetail.SetItemData(WoDetail.NewIndex(), item);
        WoDetailC.AddItem(cost);
        WoDetailC.SetItemData(WoDetailC.NewIndex(), item);
    };
    add(LaborHeader, LaborHeader, -1);
    for (size_t i = 0; i < end; ++i) {
        const WoLaborLine& l = list[i];
        if (WorkOrders::IsFreeKey(l.Text[0])) continue;
        const auto item = static_cast<int32_t>(i);
        const std::string mech = common::SixDigits(l.EmployeeNumber);
        const std::string code = PadLeft(common::TrimNull(l.RepairCode), 6);
        const std::string date = l.WorkDate;
        std::string plain = date + mech + code + PadLeft(common::CentsText(l.Hours), 54) +
                            PadLeft(common::CentsText(l.Rate), 10) + PadLeft(common::CentsText(l.Amount), 10);
        std::string cost = date + mech + code + PadLeft(common::CentsText(l.Hours), 48) +
                           PadLeft(common::CentsText(l.Rate), 8) +
                           PadLeft(common::CentsText(MechanicLaborCost(l.Hours, l.Rate, l.EmployeeNumber)), 8) +
                           PadLeft(common::CentsText(l.Amount), 8);
        add(plain, cost, item);
        if (l.FollowupDate > 0) {
            const bool days = l.FollowupDays != 0;
            const std::string text =
                "     Followup in " + PadLeft(basic::Format(days ? l.FollowupDays : l.FollowupMiles, "0"), 6) +
                (days ? " days  on " : " miles on ") +
                basic::Format(common::DateFromFile(l.FollowupDate), "mm/dd/yyyy");
            add(text, text, item);
        }
        const std::string first = "     " + PadRight(l.Text[0], std::max<size_t>(64, l.Text[0].size()));
        add(first, first, item);
        for (size_t k = 1; k < 8; ++k) {
            if (basic::Trim(l.Text[k]).empty()) continue;
            const std::string text = "     " + l.Text[k];
            add(text, text, item);
        }
    }
}

void frmWOEdit::EditLaborLine() {
    int16_t index = -1;
    WoItemIndex = -1;
    if (SelectedItem(index) && static_cast<size_t>(index) < CurrWo.Labor.size() &&
        !WorkOrders::IsFreeKey(CurrWo.Labor[static_cast<size_t>(index)].Text[0])) {
        // The line is taken by the index its list lines carry, so that two lines that look
        // alike, or a line starting with its date, are told apart.
        WoItemIndex = index;
        CurrLaborRec = CurrWo.Labor[static_cast<size_t>(index)];
        WoDetail.SetListIndex(WoDetailPos);
    }
    LaborAddMode = false;
    auto dialog = std::make_unique<frmLabor>();
    LaborDialog = dialog.get();
    dialog->Show(ui::vbModal);
    if (LaborDlgOk) {
        Changed = true;
        LoadWoDetailInfo();
        ReplaceWoLabor();
    }
    dialog->Unload();
    LaborDialog = nullptr;
}

void frmWOEdit::DeleteLaborLine() {
    int16_t index = -1;
    if (!SelectedItem(index) || static_cast<size_t>(index) >= CurrWo.Labor.size()) return;
    const WoLaborLine& line = CurrWo.Labor[static_cast<size_t>(index)];
    if (WorkOrders::IsFreeKey(line.Text[0])) return;
    const std::string question = "Delete Employee #" + common::SixDigits(line.EmployeeNumber) + " for " +
                                 basic::Format(line.Amount / 100.0, "$0.00") + "?";
    if (ui::MsgBox(question, ui::vbOKCancel | ui::vbQuestion, "Delete Labor Entry") != ui::vbOK) return;
    Changed = true;
    WoItemIndex = index;
    RemoveLaborLine(index);
    RemoveWoDetailLines();
    SelectAfterDelete();
}

void frmWOEdit::RemoveLaborLine(int16_t index) {
    WoLaborLine& line = CurrWo.Labor[static_cast<size_t>(index)];
    CurrWo.Totals.Cost[WorkOrders::CatLabor] -= MechanicLaborCost(line.Hours, line.Rate, line.EmployeeNumber);
    WorkOrders::AdjustWoTotals(WorkOrders::CatLabor, line.Amount, 0);
    ShowWoTotals();
    // The line's reminder goes with it.
    if (line.FollowupDate != 0) FreeLaborFollowups(line);
    const std::string code = line.RepairCode;
    line = WoLaborLine{};
    line.Text[0] = "free";
    line.RepairCode = code;
    RecalcWoTotals(false);
    ShowCostPrice();
}

} // namespace workorders

namespace workorders {

void frmWOEdit::CheckFollowups() {
    if (!FollowupsOnFile(CurrWo)) return;
    if (ui::MsgBox("There are followups on file for this customer and vehicle.\r\rDid you want to view them now?",
                   ui::vbYesNo | ui::vbQuestion, "Check Follow-ups") == ui::vbYes)
        cmdFollowups_Click();
}

void frmWOEdit::cmdFollowups_Click() {
    if (!cmdFollowups.Enabled) return;
    MousePointer = ui::vbHourglass;
    ShowWoFollowups([this] { StoreCurrLaborRec(); });
    MousePointer = ui::vbDefault;
}

} // namespace workorders
