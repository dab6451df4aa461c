// workorders/editor/frmWOEditDetail.cpp -- the editor's detail list: rebuilt section by section
// from CurrWo, Edit and Delete handed to the section of the selected line, a deleted item's
// lines taken out in place.
#include <algorithm>

#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "workorders/editor/frmWOEdit.h"

#include "common/WindowUtilities.h"

namespace workorders {

namespace {

enum Section { Parts, Labor, Sublets, Waste, Credits, Payments, Notes, Discount, Checklist, NoSection };

// The section whose header line i of the list is, or NoSection for an item line.
Section HeaderSection(const ui::ListBox& list, int i) {
    if (list.ItemData(i) != -1) return NoSection;
    const std::string line = list.List(i);
    for (int s = Parts; s <= Checklist; ++s)
        if (line == WoDetailHeaders[s]) return static_cast<Section>(s);
    return NoSection;
}

bool IsHeaderText(const std::string& line) { return line.rfind("____", 0) == 0; }

void RemoveFromBoth(ui::ListBox& a, ui::ListBox& b, int i) {
    a.RemoveItem(i);
    b.RemoveItem(i);
}

} // namespace

void frmWOEdit::LoadWoDetailInfo() {
    WoDetail.Clear();
    WoDetailC.Clear();
    LoadPartsDetail();
    AddLaborLines();
    HasSurchargeLine = false;
    AddSubletLines();
    AddWasteLines();
    AddCreditLines();
    AddPaymentLines();
    AddNoteLines();
    AddDiscountLines();
    AddChecklistLines();
    // Measured on the lines just loaded: the layout measured the lists before they had any,
    // and a line wider than the list lost its amounts to "...".
    common::SetListScrollWidth(WoDetail, *this);
    common::SetListScrollWidth(WoDetailC, *this);
    for (ui::ListBox* list : {&WoDetail, &WoDetailC}) {
        if (WoDetailPos >= 0 && WoDetailPos < list->ListCount()) {
            list->SetListIndex(WoDetailPos);
            list->SetTopIndex(WoDetailPos);
        }
    }
    ShowCostPrice();
}

// Both commands act on the line selected in the visible list: the cost list's selection
// is copied to the plain list, which the section routines read.
void frmWOEdit::cmdEdit_Click() {
    if (!cmdEdit.Enabled) return;
    if (WoDetailC.Visible) WoDetail.SetListIndex(WoDetailC.ListIndex());
    int i = WoDetail.ListIndex();
    if (i < 0) {
        ui::MsgBox("No item selected!", ui::vbOKOnly, Name);
        return;
    }
    Section section = NoSection;
    for (; i >= 0; --i)
        if ((section = HeaderSection(WoDetail, i)) != NoSection) break;
    const char* refused = "Workorder Edit Item";
    switch (section) {
    case Parts: EditWoPart(); break;
    case Labor: EditLaborLine(); break;
    case Sublets: EditSubletLine(); break;
    case Waste: EditWasteLine(); break;
    case Credits: EditCreditLine(); break;
    case Payments: ui::MsgBox("Must use Totals button to edit Payments/Charges", ui::vbOKOnly, refused); break;
    case Notes: EditNotes(); break;
    case Discount: ui::MsgBox("Use Totals button to edit the discount amount", ui::vbOKOnly, refused); break;
    case Checklist: cmdCannedChklst_Click(); break;
    case NoSection: ui::MsgBox("Oops! i=-1 (no match found!)", ui::vbOKOnly, Name); break;
    }
}

void frmWOEdit::cmdDelete_Click() {
    if (!cmdDelete.Enabled) return;
    if (WoDetailC.Visible) WoDetail.SetListIndex(WoDetailC.ListIndex());
    int i = WoDetail.ListIndex();
    if (i < 0) {
        ui::MsgBox("No item selected, can not delete", ui::vbOKOnly, Name);
        return;
    }
    Section section = NoSection;
    for (; i >= 0; --i)
        if ((section = HeaderSection(WoDetail, i)) != NoSection) break;
    const char* refused = "Workorder Delete Item";
    switch (section) {
    case Parts: DeleteWoPart(); break;
    case Labor: DeleteLaborLine(); break;
    case Sublets: DeleteSubletLine(true); break;
    case Waste: DeleteWasteLine(true); break;
    case Credits: DeleteCreditLine(); break;
    case Payments: ui::MsgBox("Must use Totals button to edit Payments/Charges", ui::vbOKOnly, refused); break;
    case Notes: DeleteNotes(); break;
    case Discount: ui::MsgBox("Use Totals button to modify the discount amount", ui::vbOKOnly, refused); break;
    case Checklist: cmdCannedChklst_Click(); break;
    case NoSection: ui::MsgBox("Delete impossible! i=-1 (no match found!)", ui::vbOKOnly, Name); break;
    }
}

void frmWOEdit::RemoveWoDetailLines() {
    const int last = std::min<int>(WoDetailEnd, WoDetail.ListCount() - 1);
    for (int i = last; i >= WoDetailPos && i >= 0; --i) RemoveFromBoth(WoDetail, WoDetailC, i);
    const int count = WoDetail.ListCount();
    if (count == 0) {
        WoDetailPos = 0;
        return;
    }
    if (WoDetailPos > count - 1) WoDetailPos = static_cast<int16_t>(count - 1);
    if (count == 1) {
        // Only the header of the section just emptied is left.
        RemoveFromBoth(WoDetail, WoDetailC, 0);
        WoDetail.Clear();
        WoDetailC.Clear();
        return;
    }
    const int p = WoDetailPos;
    if (p >= 1 && IsHeaderText(WoDetail.List(p - 1)) && IsHeaderText(WoDetail.List(p))) {
        // The section above line p has lost its last item.
        RemoveFromBoth(WoDetail, WoDetailC, p - 1);
    } else if (IsHeaderText(WoDetail.List(p)) && p == count - 1) {
        // So has the last section.
        RemoveFromBoth(WoDetail, WoDetailC, p);
        WoDetailPos = static_cast<int16_t>(WoDetail.ListCount() - 1);
    }
}

} // namespace workorders
