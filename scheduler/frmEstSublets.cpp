// scheduler/frmEstSublets.cpp -- the estimate sublets and waste windows.
#include "scheduler/frmEstSublets.h"

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/WindowUtilities.h"
#include "scheduler/EstLineWindow.h"
#include "workorders/dialogs/frmSubList.h"
#include "workorders/dialogs/frmWOExtra.h"

namespace scheduler {

using workorders::CurrExtraRec;
using workorders::ExtraRec;

// One window class serves both sublets and waste; these two designs supply the captions, control
// names, table rows and wording. The flag tells whether adding starts with the purchase order
// picker, which only sublets do. Lines are edited through the shared CurrExtraRec: a command fills
// it, the line dialog changes it, and it is written back after a Save. List lines carry their row
// number as item data, and the list is rebuilt after each write.
const EstExtraDesign EstSubletsDesign{"frmEstSublets", "Estimate Sublets", "frameSublets", "listSublets", &SubletRows,
                                      true,            "Estimate Sublet",  "Sublet"};
const EstExtraDesign EstWasteDesign{"frmEstWaste", "Estimate Waste", "frameWaste", "listWaste", &WasteRows,
                                    false,         "Estimate Waste", "Waste"};

namespace {

// Vendor and invoice start as blanks at their full widths of 32 and 11, and a new line is taxable
// unless changed.
void ClearExtraLine() {
    CurrExtraRec = ExtraRec{};
    CurrExtraRec.Vendor = std::string(32, ' ');
    CurrExtraRec.VendorInvoice = std::string(11, ' ');
    CurrExtraRec.Taxable = "Yes";
}

} // namespace

std::vector<std::string> ExtraListLines(const ExtraRec& r) {
    std::string first = basic::Trim(r.Vendor);
    const std::string invoice = basic::Trim(r.VendorInvoice);
    if (!invoice.empty()) first += " (" + invoice + ")";
    std::vector<std::string> lines{first + " " + common::CentsText(r.Cost) + " " + common::CentsText(r.Price)};
    for (const std::string* d : {&r.Desc1, &r.Desc2, &r.Desc3, &r.Desc4})
        if (!d->empty()) lines.push_back("    " + *d);
    return lines;
}

frmEstSublets::frmEstSublets(const EstExtraDesign& design)
    : ui::Form(design.FormName), Design(design), frameRows(this, design.FrameName), listRows(this, design.ListName) {
    Caption = design.Caption;
    UseOkCancelKeys(nullptr, &cmdClose);
    Use(ui::StandardWindow);
    Label1.Caption = "Estimate #:";
    // The sublets flag also decides the plural: the frame reads "Sublets" but "Waste".
    frameRows.Caption = std::string(design.Word) + (design.PicksPoSublet ? "s" : "");
    listRows.Font.Name = "Courier New";
    const std::string word = design.Word;
    cmdAdd.UseRole({.Caption = "&Add", .ToolTipText = "Add a " + word + " line"}, [this] { cmdAdd_Click(); });
    cmdChange.UseRole({.Caption = "&Change", .ToolTipText = "Change the selected line"}, [this] { cmdChange_Click(); });
    cmdRemove.UseRole({.Caption = "&Remove", .ToolTipText = "Remove the selected line"}, [this] { cmdRemove_Click(); });
    cmdClose.UseRole(common::CloseRole, [this] { Hide(); });
    listRows.DblClick = [this] { cmdChange_Click(); };
    LayOutEstLineWindow({*this, Label1, lblEstimateNumber, lblCustName, frameRows, listRows,
                         {&cmdAdd, &cmdChange, &cmdRemove}, cmdClose});
}

int32_t frmEstSublets::Estimate() const { return EstimateNumberOf(lblEstimateNumber); }

void frmEstSublets::Form_Activate() { RebuildList(); }

void frmEstSublets::RebuildList() {
    listRows.Clear();
    for (const ExtraRow& row : ReadExtraRows(*Design.Rows, Estimate())) {
        // Only raised, never lowered, so deleting the highest row does not bring the maximum down
        // while the window is open.
        MaxExtraNumber = std::max(MaxExtraNumber, row.Number);
        for (const std::string& line : ExtraListLines(row.Rec)) {
            listRows.AddItem(line);
            listRows.SetItemData(listRows.NewIndex(), row.Number);
        }
    }
    common::SetListScrollWidth(listRows, *this);
}

// A null caption leaves the dialog's own in place. The edited line is returned in CurrExtraRec and
// counts only when the result is true.
bool frmEstSublets::EditLine(const char* caption) {
    workorders::frmWOExtra dialog;
    if (caption) dialog.Caption = caption;
    dialog.Show(ui::vbModal);
    const bool ok = dialog.OkPressed;
    dialog.Unload();
    return ok;
}

void frmEstSublets::cmdAdd_Click() {
    ClearExtraLine();
    // The record is cleared before the picker runs; clearing it afterwards would wipe anything the
    // picker had put there.
    if (Design.PicksPoSublet && !workorders::PickSubletSource()) return;
    if (!EditLine(Design.LineCaption)) return;
    MaxExtraNumber = AddExtraRow(*Design.Rows, Estimate(), MaxExtraNumber, CurrExtraRec);
    RebuildList();
}

void frmEstSublets::cmdChange_Click() {
    const std::string word = Design.Word;
    const int selected = listRows.ListIndex();
    if (selected < 0) {
        ui::MsgBox("Must select a " + word + " to change.", ui::vbInformation, "Change " + word);
        return;
    }
    // Each way out below has to put the pointer back, before a message box where there is one.
    MousePointer = ui::vbHourglass;
    const int32_t number = listRows.ItemData(selected);
    // The row is read afresh by number, since another station may have changed or deleted it after
    // the list was built.
    const std::optional<ExtraRec> row = GetExtraRow(*Design.Rows, Estimate(), number);
    if (!row) {
        MousePointer = ui::vbDefault;
        ui::MsgBox(word + " information not found in database.", ui::vbExclamation, "Change " + word);
        RebuildList();
        return;
    }
    CurrExtraRec = *row;
    // Trimmed because vendors may be padded with blanks. Case counts: "surcharge" is an ordinary
    // row.
    if (basic::Trim(CurrExtraRec.Vendor) == "SURCHARGE") {
        MousePointer = ui::vbDefault;
        ui::MsgBox("This is a system-generated value.\rIt can only be removed, not changed.", ui::vbOKOnly,
                   "Can not edit SURCHARGE.");
        return;
    }
    const bool ok = EditLine(nullptr);
    if (ok) {
        // Written under the same number, so the row keeps its identity. After a cancel neither the
        // table nor the list is touched.
        ReplaceExtraRow(*Design.Rows, Estimate(), number, CurrExtraRec);
        RebuildList();
    }
    MousePointer = ui::vbDefault;
}

void frmEstSublets::cmdRemove_Click() {
    const std::string word = Design.Word;
    const int selected = listRows.ListIndex();
    if (selected < 0) {
        ui::MsgBox("You must select a " + word + " in order to remove it.", ui::vbInformation, "Remove " + word);
        return;
    }
    // There is no surcharge check here: such a row may be removed like any other.
    DeleteExtraRow(*Design.Rows, Estimate(), listRows.ItemData(selected));
    RebuildList();
}

} // namespace scheduler
