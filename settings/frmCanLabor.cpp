// settings/frmCanLabor.cpp -- the canned labor item dialog.
#include "settings/frmCanLabor.h"

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "inventory/frmInvList.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "stores/InvKits.h"
#include "stores/Inventory.h"

namespace settings {

namespace {

// Kit numbers are compared and stored padded to this width, which is also that of the Kit field,
// so both sides of a comparison need LSet.
constexpr int KitWidth = 21;
const std::string NoKit = " None";

// LaborKitRs open, also when ZRLABKIT.DAT could not be read: the dialog then starts with no
// links and says so.
void EnsureLaborKits() {
    try {
        Inventory::LoadLaborKits();
    } catch (const basic::RuntimeError& e) {
        // Fields are added only to a set that is not open yet; one already open keeps its columns
        // and links, and only the message follows.
        if (!Inventory::LaborKitRs.IsOpen()) {
            Inventory::LaborKitRs.AppendField("Code", data::FieldType::Text, 5);
            Inventory::LaborKitRs.AppendField("Kit", data::FieldType::Text, 21);
            Inventory::LaborKitRs.Open();
        }
        ui::MsgBox(std::string("The inventory kit links (ZRLABKIT.DAT) could not be read (") + e.what() + ").",
                   ui::vbExclamation | ui::vbOKOnly, "frmCanLabor");
    }
}

// Moves LaborKitRs to the link of `code`, compared trimmed, so that a code read padded from
// the file and one typed are the same link; false when there is none.
bool FindLink(const std::string& code) {
    data::Recordset& rs = Inventory::LaborKitRs;
    // A filter left on the set would hide links from the search. On success the set stays on the
    // row found, which is what the callers read or change next.
    rs.SetFilter("");
    const std::string wanted = basic::Trim(code);
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        if (common::TrimNull(rs["Code"].Text()) == wanted) return true;
    return false;
}

} // namespace

frmCanLabor::frmCanLabor() : ui::Form("frmCanLabor") {
    Caption = "Edit Canned Labor Item";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(8295, 4185);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    lblHours.Caption = "Hours";
    lblShopRate.Caption = "Shop Rate";
    lblTotalLabor.Caption = "Total Labor";
    lblDesc.Caption = "Description";
    lblKit.Caption = "Inventory Kit";
    txtCode.MaxLength = 5;
    Desc[0].MaxLength = 59;
    for (int i = 1; i < 8; ++i) Desc[i].MaxLength = 64;
    for (ui::TextBox* b : {&Hours, &ShopRate, &TotalLabor}) b->Alignment = ui::vbRightJustify;
    std::vector<ui::Control*> boxes = {&Hours, &ShopRate, &TotalLabor, &txtCode};
    for (int i = 0; i < 8; ++i) boxes.push_back(&Desc[i]);
    for (ui::Control* b : boxes) b->Font.Name = "Courier New";
    Combo1.Font.Name = "Courier New";
    Combo1.Style = 2;
    // Hours stands at both ends of the list, so Enter in the last description line leads back to
    // the start.
    UseEnterMovesOn({&Hours, &ShopRate, &TotalLabor, &txtCode, &Desc[0], &Desc[1], &Desc[2], &Desc[3], &Desc[4],
                     &Desc[5], &Desc[6], &Desc[7], &Hours});
    UseF1Empties({&Hours, &ShopRate, &TotalLabor, &txtCode, &Desc[0], &Desc[1], &Desc[2], &Desc[3], &Desc[4],
                  &Desc[5], &Desc[6], &Desc[7]});
    cmdSave.UseRole(common::SaveRole.WithTip("Continue <F10>"), [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip("Stop <Esc>"), [this] { cmdCancel_Click(); });

    // Both factors recompute the total. The total's own handler only sets Changed, so an amount
    // typed there stands until hours or rate change again.
    Hours.Change = ShopRate.Change = [this] { ComputeTotal(); };
    TotalLabor.Change = txtCode.Change = [this] { Changed = true; };
    for (int i = 0; i < 8; ++i) Desc[i].Change = [this] { Changed = true; };
    Combo1.Click = [this] { Combo1_Click(); };

    ui::Layout lay(*this);
    lay.Row(lblHours, Hours, 900);
    lay.Row(lblShopRate, ShopRate, 900);
    lay.Row(lblTotalLabor, TotalLabor, 900);
    lblDesc.Width = lay.CaptionWidth;
    txtCode.Width = 660;
    Desc[0].Width = 6000;
    lay.Across({&lblDesc, &txtCode, &Desc[0]});
    for (int i = 1; i < 8; ++i) lay.Row(Desc[i], 6780);
    lay.Row(lblKit, Combo1, 4200);
    lay.Buttons({&cmdSave, &cmdCancel});
    lay.Fit();
}

void frmCanLabor::Form_Load() {
    // While busy_ is set Combo1_Click returns at once, so filling the list cannot store a link.
    busy_ = true;
    undo_.clear();
    OkPressed = false;
    if (AddMode) {
        Caption = "Add Canned Labor Item";
        cmdSave.Caption = "Add";
        ShopRate.SetText(common::CentsText(common::SysRec.shop_rate));
    } else {
        Caption = "Edit Canned Labor Item";
        cmdSave.Caption = "Save";
    }
    // Cleared after a new item's shop rate is filled in, since that box's Change handler sets the
    // flag.
    Changed = false;
    common::SetUpperCase(txtCode);
    for (int i = 0; i < 8; ++i) common::SetUpperCase(Desc[i]);
    LoadKitCombo();
    EnsureLaborKits();
    busy_ = false;
}

void frmCanLabor::Form_Activate() { ShowLinkedKit(); }

void frmCanLabor::ComputeTotal() {
    // A blank box counts as 0; 1.5 hours at 65.00 give 97.50.
    TotalLabor.SetText(common::TwoDecimals(basic::Val(ShopRate.Text()) * basic::Val(Hours.Text())));
    Changed = true;
}

void frmCanLabor::LoadKitCombo() {
    Combo1.Clear();
    Combo1.AddItem(basic::LSet(NoKit, KitWidth));
    // Descriptions come from the inventory list window, used only if it exists and its parts are
    // loaded; otherwise the kits are listed by number alone.
    inventory::frmInvList* list =
        inventory::InvListFormExists() && Inventory::InvList.InvLoaded ? &inventory::InvListForm() : nullptr;
    // GetKitDescription changes the filter of the window's own PartsRs, so it is kept here and put
    // back after the loop, where "0" is taken as no filter.
    const std::string keptFilter = list ? list->PartsRs.Filter() : std::string();
    for (const std::string& number : Inventory::KitNumbers())
        Combo1.AddItem(basic::LSet(number, KitWidth) + " " + (list ? GetKitDescription(basic::LSet(number, KitWidth)) : ""));
    if (list) list->PartsRs.SetFilter(keptFilter == "0" ? "" : keptFilter);
}

std::string frmCanLabor::GetKitDescription(const std::string& stockNumber) {
    inventory::frmInvList& list = inventory::InvListForm();
    list.PartsRs.SetFilter(data::Criteria("Part", "=", basic::Trim(stockNumber)));
    if (list.PartsRs.IsEOF()) return "";
    return common::TrimNull(list.PartsRs["Description"].Text());
}

void frmCanLabor::SetLink(const std::string& code, const std::string& kit) {
    data::Recordset& rs = Inventory::LaborKitRs;
    const bool had = FindLink(code);
    // The old kit is copied before the row is changed below; a code without a link gets nullopt.
    const std::optional<std::string> before = had ? std::optional<std::string>(rs["Kit"].Text()) : std::nullopt;
    bool known = false;
    for (const auto& u : undo_)
        if (basic::Trim(u.first) == basic::Trim(code)) known = true;
    // Only the first state of each code is noted: going from kit A to B and then C leaves A in
    // undo_, so one undo goes back to what was there at the start.
    if (!known) undo_.emplace_back(code, before);
    if (!had) {
        rs.AddNew();
        rs["Code"] = basic::Left(code, 5);
    }
    rs["Kit"] = basic::LSet(kit, KitWidth);
    rs.Update();
    rs.SetFilter("");
}

void frmCanLabor::ShowLinkedKit() {
    busy_ = true;
    // None, the first entry, is selected unless the link's kit is found in the list.
    if (Combo1.ListCount() > 0) Combo1.SetListIndex(0);
    if (FindLink(txtCode.Text())) {
        const std::string kit = basic::LSet(Inventory::LaborKitRs["Kit"].Text(), KitWidth);
        for (int i = 0; i < Combo1.ListCount(); ++i) {
            if (basic::Left(Combo1.List(i), KitWidth) == kit) {
                Combo1.SetListIndex(i);
                break;
            }
        }
    } else {
        // A code without a link gets one to None here, noted in undo_ as nullopt without setting
        // Changed.
        SetLink(txtCode.Text(), basic::LSet(NoKit, KitWidth));
    }
    Inventory::LaborKitRs.SetFilter("");
    busy_ = false;
}

void frmCanLabor::Combo1_Click() {
    if (busy_) return;
    StoreLaborKitLink();
    Changed = true;
}

void frmCanLabor::StoreLaborKitLink() {
    const int i = Combo1.ListIndex();
    if (i < 0) return;
    SetLink(txtCode.Text(), basic::Left(Combo1.List(i), KitWidth));
}

bool frmCanLabor::SaveLaborKits() {
    std::vector<Inventory::LaborKitRec> changed;
    for (const auto& u : undo_) {
        // Only links in undo_ are collected, each with the kit it has now, so the others are not
        // passed to the save.
        if (!FindLink(u.first)) continue;
        changed.push_back(Inventory::LaborKitLink(common::TrimNull(Inventory::LaborKitRs["Code"].Text()),
                                                  Inventory::LaborKitRs["Kit"].Text()));
    }
    Inventory::LaborKitRs.SetFilter("");
    try {
        Inventory::SaveLaborKitLinks(changed);
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string("The inventory kit links could not be saved (") + e.what() +
                       ").\r\nAnother workstation may be saving them. Try again in a moment.",
                   ui::vbExclamation | ui::vbOKOnly, "frmCanLabor");
        // undo_ is untouched on failure, so the dialog can stay open for another Save or a Cancel
        // that still restores the links.
        return false;
    }
    return true;
}

void frmCanLabor::cmdSave_Click() {
    // With nothing changed the file is not written. undo_ is emptied only past this line, as from
    // then on the links are to stay.
    if (Changed && !SaveLaborKits()) return;
    undo_.clear();
    OkPressed = true;
    Hide();
}

void frmCanLabor::cmdCancel_Click() {
    if (Changed && ui::MsgBox("Discard updates?", ui::vbYesNo | ui::vbQuestion, "frmCanLabor") != ui::vbYes) return;
    // Runs even when Changed is false, because ShowLinkedKit may have added a link to None that
    // has to go again.
    UndoLinks();
    OkPressed = false;
    Hide();
}

void frmCanLabor::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    // Closed from its frame: nothing kept, as with Cancel.
    if (UnloadMode == ui::vbFormControlMenu) {
        UndoLinks();
        OkPressed = false;
    }
}

void frmCanLabor::UndoLinks() {
    data::Recordset& rs = Inventory::LaborKitRs;
    for (auto u = undo_.rbegin(); u != undo_.rend(); ++u) {
        if (!FindLink(u->first)) continue;
        // A kit that was there is put back; nullopt means that SetLink added the row, so it is
        // deleted.
        if (u->second) {
            rs["Kit"] = *u->second;
            rs.Update();
        } else {
            rs.Delete();
        }
    }
    rs.SetFilter("");
    undo_.clear();
}

} // namespace settings
