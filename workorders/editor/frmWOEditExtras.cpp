// workorders/editor/frmWOEditExtras.cpp -- the editor's sublet and waste/misc lines: the twin add
// commands, stores, sections and edit and delete routines.
#include <memory>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "stores/WoFigures.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/WoEditLines.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/dialogs/frmSubList.h"
#include "workorders/dialogs/frmWOExtra.h"

namespace workorders {

using WorkOrders::CurrWo;
using WorkOrders::WoExtraLine;

namespace {

// What tells the twins apart.
struct ExtraKind {
    std::vector<WoExtraLine> WorkOrders::WorkorderRec::*List;
    int TaxedCategory, UntaxedCategory;
    const char* Header;
    const char* EditCaption;
    const char* DeleteText;
};

const ExtraKind Sublets{&WorkOrders::WorkorderRec::Sublets, WorkOrders::CatSublet, WorkOrders::CatNonTaxSublet,
                        "____Sublets____", "Edit Workorder Sublet", " Sublet for $"};
const ExtraKind Waste{&WorkOrders::WorkorderRec::Waste, WorkOrders::CatWaste, WorkOrders::CatNonTaxWaste,
                      "____Waste/Misc____", "Edit Workorder Waste/Misc", " Waste/Misc for $"};

bool Taxed(const WoExtraLine& l) { return basic::Left(l.Taxable, 1) == "Y"; }

// Moves a line's price and cost into (sign 1) or out of (sign -1) the figures of its
// category.
void MoveFigures(const ExtraKind& kind, bool taxed, int32_t cost, int32_t price, int sign) {
    const int category = taxed ? kind.TaxedCategory : kind.UntaxedCategory;
    if (sign > 0) WorkOrders::AdjustWoTotals(category, 0, price);
    else WorkOrders::AdjustWoTotals(category, price, 0);
    CurrWo.Totals.Cost[static_cast<size_t>(category)] += sign * cost;
}

// Desc1, then TAB and each further line that is not empty.
std::string JoinDescription(const ExtraRec& rec) {
    std::string d = rec.Desc1;
    for (const std::string* line : {&rec.Desc2, &rec.Desc3, &rec.Desc4})
        if (!line->empty()) d += "\t" + *line;
    return d;
}

// The description's first four pieces at its TABs (empty pieces counted).
std::vector<std::string> SplitDescription(const std::string& description) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (pieces.size() < 4) {
        const size_t tab = description.find('\t', start);
        pieces.push_back(description.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return pieces;
}

void ClearCurrExtraRec() {
    CurrExtraRec = ExtraRec{};
    CurrExtraRec.Taxable = "Yes";
}

void StoreExtra(const ExtraKind& kind) {
    std::vector<WoExtraLine>& list = CurrWo.*kind.List;
    size_t i = 0;
    bool wasEnd = true;
    for (; i < list.size(); ++i) {
        if (WorkOrders::IsFreeKey(list[i].Vendor)) {
            wasEnd = false;
            break;
        }
        if (WorkOrders::IsDoneKey(list[i].Vendor)) break;
    }
    if (i == list.size()) list.emplace_back();
    WoExtraLine& line = list[i];
    line.Vendor = CurrExtraRec.Vendor;
    line.VendorInvoice = CurrExtraRec.VendorInvoice;
    line.Cost = CurrExtraRec.Cost;
    line.Price = CurrExtraRec.Price;
    line.Description = JoinDescription(CurrExtraRec);
    line.Taxable = basic::Left(CurrExtraRec.Taxable, 1);
    MoveFigures(kind, Taxed(line), line.Cost, line.Price, 1);
    if (wasEnd) {
        list.resize(i + 3);
        list[i + 1] = WoExtraLine{};
        list[i + 1].Vendor = "done";
    }
}

} // namespace

void frmWOEdit::cmdSublet_Click() {
    if (!cmdSublet.Enabled) return;
    ClearCurrExtraRec();
    if (!PickSubletSource()) return;
    auto dialog = std::make_unique<frmWOExtra>();
    dialog->Caption = "Workorder Sublet";
    dialog->Show(ui::vbModal);
    if (dialog->OkPressed) {
        StoreCurrSubletRec();
        Changed = true;
    }
    dialog->Unload();
}

void frmWOEdit::cmdWasteMisc_Click() {
    if (!cmdWasteMisc.Enabled) return;
    ClearCurrExtraRec();
    auto dialog = std::make_unique<frmWOExtra>();
    dialog->Caption = "Workorder Waste/Misc";
    dialog->Show(ui::vbModal);
    if (dialog->OkPressed) {
        StoreCurrWasteRec();
        Changed = true;
    }
    dialog->Unload();
}

void frmWOEdit::StoreCurrSubletRec() {
    StoreExtra(Sublets);
    RecalcWoTotals(false);
}

void frmWOEdit::StoreCurrWasteRec() {
    StoreExtra(Waste);
    RecalcWoTotals(false);
}

namespace {

void AddExtraLines(frmWOEdit& f, const ExtraKind& kind) {
    const std::vector<WoExtraLine>& list = CurrWo.*kind.List;
    const size_t end = WorkOrders::ListEnd(list);
    bool any = false;
    for (size_t i = 0; i < end && !any; ++i)
        any = !WorkOrders::IsFreeKey(list[i].Vendor) && !common::TrimNull(list[i].Vendor).empty();
    if (!any) return;
    auto add = [&f](const std::string& plain, const std::string& cost, int32_t item) {
        f.WoDetail.AddItem(plain);
        f.WoDetail.SetItemData(f.WoDetail.NewIndex(), item);
        f.WoDetailC.AddItem(cost);
        f.WoDetailC.SetItemData(f.WoDetailC.NewIndex(), item);
    };
    add(kind.Header, kind.Header, -1);
    for (size_t i = 0; i < end; ++i) {
        const WoExtraLine& l = list[i];
        if (WorkOrders::IsFreeKey(l.Vendor)) continue;
        const auto item = static_cast<int32_t>(i);
        const std::string vendor = common::TrimNull(l.Vendor);
        if (vendor == "SURCHARGE") f.HasSurchargeLine = true;
        add(PadRight(basic::Trim(l.Vendor), 66) + "     " + PadLeft(common::CentsText(l.Price), 15),
            PadRight(basic::Trim(l.Vendor), 66) + PadLeft(common::CentsText(l.Cost), 10) +
                PadLeft(common::CentsText(l.Price), 10),
            item);
        const std::string description = common::TrimNull(l.Description);
        if (description.empty()) continue;
        for (const std::string& piece : SplitDescription(description)) {
            if (basic::Trim(piece).empty()) continue;
            const std::string text = "     " + basic::Trim(piece);
            add(text, text, item);
        }
    }
}

} // namespace

void frmWOEdit::AddSubletLines() { AddExtraLines(*this, Sublets); }
void frmWOEdit::AddWasteLines() { AddExtraLines(*this, Waste); }

namespace {

// The element the selected line names, or nullptr.
WoExtraLine* SelectedExtra(const ExtraKind& kind, int16_t index) {
    std::vector<WoExtraLine>& list = CurrWo.*kind.List;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    WoExtraLine& l = list[static_cast<size_t>(index)];
    return WorkOrders::IsFreeKey(l.Vendor) || WorkOrders::IsDoneKey(l.Vendor) ? nullptr : &l;
}

void EditExtra(frmWOEdit& f, const ExtraKind& kind, WoExtraLine& line) {
    CurrExtraRec = ExtraRec{};
    CurrExtraRec.Vendor = line.Vendor;
    CurrExtraRec.VendorInvoice = line.VendorInvoice;
    CurrExtraRec.Cost = line.Cost;
    CurrExtraRec.Price = line.Price;
    CurrExtraRec.Taxable = Taxed(line) ? "Yes" : "No";
    const std::vector<std::string> pieces = SplitDescription(basic::Trim(line.Description));
    for (size_t k = 0; k < pieces.size(); ++k)
        if (!basic::Trim(pieces[k]).empty()) *ExtraDescs(CurrExtraRec)[k] = basic::Trim(pieces[k]);
    auto dialog = std::make_unique<frmWOExtra>();
    dialog->Caption = kind.EditCaption;
    dialog->Taxable.Visible = true;
    dialog->Label1[7].Visible = true;
    dialog->Show(ui::vbModal);
    if (dialog->OkPressed) {
        MoveFigures(kind, Taxed(line), line.Cost, line.Price, -1);
        line.Taxable = basic::Left(CurrExtraRec.Taxable, 1);
        MoveFigures(kind, Taxed(line), CurrExtraRec.Cost, CurrExtraRec.Price, 1);
        line.Vendor = CurrExtraRec.Vendor;
        line.VendorInvoice = CurrExtraRec.VendorInvoice;
        line.Cost = CurrExtraRec.Cost;
        line.Price = CurrExtraRec.Price;
        line.Description = JoinDescription(CurrExtraRec);
        f.Changed = true;
        f.RecalcWoTotals(false);
        f.ShowCostPrice();
    }
    dialog->Unload();
}

} // namespace

namespace {

// The selected line's item taken out of the figures and of the detail lists, after the
// question when `ask`.
void DeleteExtraLine(frmWOEdit& f, const ExtraKind& kind, bool ask) {
    int16_t index = -1;
    if (!f.SelectedItem(index)) return;
    WoExtraLine* line = SelectedExtra(kind, index);
    if (!line) return;
    if (ask && ui::MsgBox("Delete " + basic::Trim(line->Vendor) + kind.DeleteText +
                              common::CentsText(line->Price) + "?",
                          ui::vbOKCancel | ui::vbQuestion, f.Name) != ui::vbOK)
        return;
    MoveFigures(kind, Taxed(*line), line->Cost, line->Price, -1);
    f.ShowWoTotals();
    f.Changed = true;
    line->Vendor = "free";
    f.RemoveWoDetailLines();
    f.SelectAfterDelete();
    f.RecalcWoTotals(false);
    f.ShowCostPrice();
}

} // namespace

void frmWOEdit::EditSubletLine() {
    int16_t index = -1;
    if (!SelectedItem(index)) return;
    if (WoExtraLine* line = SelectedExtra(Sublets, index)) EditExtra(*this, Sublets, *line);
}

void frmWOEdit::EditWasteLine() {
    int16_t index = -1;
    if (!SelectedItem(index)) return;
    if (WoExtraLine* line = SelectedExtra(Waste, index)) EditExtra(*this, Waste, *line);
}

void frmWOEdit::DeleteSubletLine(bool ask) { DeleteExtraLine(*this, Sublets, ask); }
void frmWOEdit::DeleteWasteLine(bool ask) { DeleteExtraLine(*this, Waste, ask); }

} // namespace workorders
