// workorders/editor/frmWOEditCredits.cpp -- the editor's credit lines, and the Payments/Charges and
// Discount sections of the detail lists.
#include <memory>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "stores/WoFigures.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/WoEditLines.h"
#include "workorders/dialogs/frmCredit.h"
#include "workorders/editor/frmWOEdit.h"

namespace workorders {

using WorkOrders::CurrWo;
using WorkOrders::WoCreditLine;

namespace {

// Each row goes into the plain list and the cost list at the same position, so an index taken from
// one list names the same row in the other; RemoveWoDetailLines relies on this. The item data is
// -1 for a section header, otherwise a number the section gives, for credits the index into
// CurrWo.Credits.
void AddBoth(frmWOEdit& f, const std::string& text, int32_t item) {
    f.WoDetail.AddItem(text);
    f.WoDetail.SetItemData(f.WoDetail.NewIndex(), item);
    f.WoDetailC.AddItem(text);
    f.WoDetailC.SetItemData(f.WoDetailC.NewIndex(), item);
}

std::string* CreditText(WoCreditLine& l, size_t k) {
    switch (k) {
    case 0: return &l.Text1;
    case 1: return &l.Text2;
    case 2: return &l.Text3;
    default: return &l.Text4;
    }
}

// Turns an index into a pointer to the stored credit, or null when it is negative, past the end,
// or names a free slot or the end marker. The pointer goes into the vector itself, so it does not
// survive a resize of CurrWo.Credits.
WoCreditLine* SelectedCredit(int16_t index) {
    std::vector<WoCreditLine>& list = CurrWo.Credits;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    WoCreditLine& l = list[static_cast<size_t>(index)];
    return WorkOrders::IsFreeKey(l.Text1) || WorkOrders::IsDoneKey(l.Text1) ? nullptr : &l;
}

std::string DateText(int32_t day) { return basic::Format(common::DateFromFile(day), "mm/dd/yyyy"); }

// A code outside the name table gives an empty name, so a damaged record still prints its date and
// amount.
std::string MethodName(int code) {
    if (code < 0 || code >= static_cast<int>(WorkOrders::PayMethodNames.size())) return "";
    return basic::Trim(WorkOrders::PayMethodNames[static_cast<size_t>(code)]);
}

// Fields of 66, 9 and 9 with two blanks between them make 86 columns, the same width as a credit
// line (5 + 66 + 15), so the amounts end in one column.
std::string PaymentLine(int32_t day, int method, int32_t amount) {
    return PadLeft(DateText(day), 66) + " " + PadLeft(MethodName(method), 9) + " " +
           PadLeft(common::CentsText(amount), 9);
}

} // namespace

void frmWOEdit::cmdCredit_Click() {
    if (!cmdCredit.Enabled) return;
    auto dialog = std::make_unique<frmCredit>();
    dialog->Caption = "Workorder Credit";
    dialog->NewCredit = true;
    dialog->Amount.SetText("");
    for (ui::TextBox* d : dialog->Desc.Elements()) d->SetText("");
    dialog->Show(ui::vbModal);
    if (dialog->OkPressed) {
        StoreCurrCreditRec();
        Changed = true;
    }
    dialog->Unload();
}

// Puts CurrCreditRec into the first free slot, or else over the end marker, or else behind the
// last element, then adds its amount to the totals.
void frmWOEdit::StoreCurrCreditRec() {
    std::vector<WoCreditLine>& list = CurrWo.Credits;
    size_t i = 0;
    // Stays true when the record takes the place of the end marker or extends the list; a reused
    // free slot leaves the marker further down untouched.
    bool wasEnd = true;
    for (; i < list.size(); ++i) {
        if (WorkOrders::IsFreeKey(list[i].Text1)) {
            wasEnd = false;
            break;
        }
        if (WorkOrders::IsDoneKey(list[i].Text1)) break;
    }
    if (i == list.size()) list.emplace_back();
    WoCreditLine& line = list[i];
    line.Amount = CurrCreditRec.Amount;
    for (size_t k = 0; k < 4; ++k) *CreditText(line, k) = CurrCreditRec.Desc[k];
    WorkOrders::AdjustWoTotals(WorkOrders::CatCredit, 0, line.Amount);
    if (wasEnd) {
        // Writes a new marker behind the record and a blank slot behind that. With one credit and
        // the marker at index 1, the record lands at 1, the marker at 2 and the blank at 3, size
        // 4. The resize can move the elements, so the reference taken above must not be used after
        // it.
        list.resize(i + 3);
        list[i + 1] = WoCreditLine{};
        list[i + 1].Text1 = "done";
    }
    RecalcWoTotals(false);
}

void frmWOEdit::EditCreditLine() {
    int16_t index = -1;
    if (!SelectedItem(index)) return;
    WoCreditLine* line = SelectedCredit(index);
    if (!line) return;
    CurrCreditRec.Amount = line->Amount;
    for (size_t k = 0; k < 4; ++k) CurrCreditRec.Desc[k] = *CreditText(*line, k);
    auto dialog = std::make_unique<frmCredit>();
    dialog->Caption = "Edit Workorder Credit";
    dialog->NewCredit = false;
    dialog->Show(ui::vbModal);
    if (dialog->OkPressed) {
        Changed = true;
        // Runs before the line is overwritten, because it needs the old amount as well as the new
        // one.
        WorkOrders::AdjustWoTotals(WorkOrders::CatCredit, line->Amount, CurrCreditRec.Amount);
        line->Amount = CurrCreditRec.Amount;
        for (size_t k = 0; k < 4; ++k) *CreditText(*line, k) = CurrCreditRec.Desc[k];
        RecalcWoTotals(false);
        ShowCostPrice();
    }
    dialog->Unload();
}

void frmWOEdit::DeleteCreditLine() {
    int16_t index = -1;
    if (!SelectedItem(index)) return;
    WoCreditLine* line = SelectedCredit(index);
    if (!line) return;
    if (ui::MsgBox("Delete Credit for $" + common::CentsText(line->Amount) + "?",
                   ui::vbOKCancel | ui::vbQuestion, Name) != ui::vbOK)
        return;
    WorkOrders::AdjustWoTotals(WorkOrders::CatCredit, line->Amount, 0);
    Changed = true;
    ShowWoTotals();
    // The slot is marked and not erased, so the other credits keep their indexes and the item data
    // of the remaining rows stays right.
    line->Text1 = "free";
    RemoveWoDetailLines();
    SelectAfterDelete();
    RecalcWoTotals(false);
    ShowCostPrice();
}

void frmWOEdit::AddCreditLines() {
    const std::vector<WoCreditLine>& list = CurrWo.Credits;
    const size_t end = WorkOrders::ListEnd(list);
    // The header appears if at least one slot is neither free nor blank. Once it does, the loop
    // below skips just the free slots, so a blank one gets a row too.
    bool any = false;
    for (size_t i = 0; i < end && !any; ++i)
        any = !WorkOrders::IsFreeKey(list[i].Text1) && !common::TrimNull(list[i].Text1).empty();
    if (!any) return;
    AddBoth(*this, "____Credits____", -1);
    for (size_t i = 0; i < end; ++i) {
        const WoCreditLine& l = list[i];
        if (WorkOrders::IsFreeKey(l.Text1)) continue;
        const auto item = static_cast<int32_t>(i);
        // A credit is stored positive and shown negative: 250 is passed on as -250. The widening
        // comes before the minus sign, so even the lowest 32-bit value can be negated.
        AddBoth(*this,
                "     " + PadRight(l.Text1, 66) + PadLeft(common::CentsText(-static_cast<int64_t>(l.Amount)), 15),
                item);
        // Continuation rows carry the index of their credit, so selecting any of them leads to the
        // same record.
        for (const std::string* t : {&l.Text2, &l.Text3, &l.Text4})
            if (!t->empty()) AddBoth(*this, "     " + PadRight(*t, 66), item);
    }
}

void frmWOEdit::AddPaymentLines() {
    const WorkOrders::WoTotalsRec& t = CurrWo.Totals;
    bool header = false;
    // Adds the header just before the first payment row, so an order without payments gets no
    // section.
    auto add = [&](const std::string& text) {
        if (!header) AddBoth(*this, "____Payments/Charges____", -1);
        header = true;
        AddBoth(*this, text, 0);
    };
    if (t.PaymentMethod == WorkOrders::PayMethodSplit) {
        for (size_t n = 0; n < WorkOrders::SplitCount; ++n)
            if (t.SplitAmount[n] != 0) add(PaymentLine(t.SplitDate[n], t.SplitType[n], t.SplitAmount[n]));
    } else if (t.PaymentMethod != 0 && basic::Trim(CurrWo.Status) != "OPEN" && t.Date[WorkOrders::DatePaid] > 0) {
        add(PaymentLine(t.Date[WorkOrders::DatePaid], t.PaymentMethod, t.WorkorderTotal));
    }
}

void frmWOEdit::AddDiscountLines() {
    const int32_t total = CalcTotalDiscount(CurrWo.Totals);
    if (total == 0) return;
    AddBoth(*this, "____Discount____", -1);
    // The total is in cents: 1025 is shown as $10.25.
    AddBoth(*this, "Totals include a discount of " + basic::Format(total / 100.0, "$0.00"), 0);
}

} // namespace workorders
