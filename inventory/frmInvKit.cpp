// inventory/frmInvKit.cpp -- the kit editor and the kit file's component lines.
#include "inventory/frmInvKit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "inventory/frmInvKitAdd.h"
#include "inventory/frmInvList.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/WindowUtilities.h"

namespace inventory {

using Inventory::KitLineCount;
using Inventory::KitLineLen;
using Inventory::StockNumberLen;

namespace {

// Lets the operator edit the parts of one kit and writes them to the kit file, working out the
// kit's price totals. The list box is the working copy: loading turns stored lines into display
// lines of fixed columns, the commands cut those columns apart and build them anew, and saving
// turns them back into stored lines. The caller sets the kit's number and description before the
// window loads. Loading keeps the store's current part and unloading puts it back.
std::string Cut(std::string_view s, size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }

// A start past the end gives an empty string, where substr alone would throw.
std::string Mid(const std::string& s, size_t from, size_t len = std::string::npos) {
    return from >= s.size() ? std::string() : s.substr(from, len);
}

// What an unused line holds when the kit editor writes it.
std::string UnusedLine() { return std::string(22, '\0') + std::string(17, ' '); }

} // namespace

// The number is what stands before the first parenthesis, the quantity what stands between it and
// the next closing one. Without a parenthesis, or with one left open as in "ABC-1 (3", the
// quantity is "1". An unused line returns false with both outputs untouched, so test the result
// before reading them.
bool ParseKitLine(std::string_view raw, std::string& stockNumber, std::string& quantity) {
    const std::string text = common::TrimNull(raw.substr(0, std::min(raw.size(), KitLineLen)));
    if (text.empty()) return false;
    const size_t open = text.find('(');
    quantity = "1";
    if (open == std::string::npos) {
        stockNumber = text;
        return true;
    }
    stockNumber = basic::Trim(Cut(text.substr(0, open), StockNumberLen));
    const size_t close = text.find(')', open + 1);
    if (close != std::string::npos) quantity = Cut(text.substr(open + 1, close - open - 1), 5);
    return true;
}

// The quantity is compared as text, not as a number: "1" is left out, while "1.0" is stored as
// "ABC-1 (1.0)".
std::string KitLineText(const std::string& stockNumber, const std::string& quantity) {
    return quantity == "1" ? stockNumber : stockNumber + " (" + quantity + ")";
}

// The editor reads its lines back by these positions: quantity and blanks in 0 to 6, number in 7
// to 27, description from 28. A change of width here must be matched in cmdChange_Click and
// cmdSave_Click.
std::string KitDisplayLine(const std::string& quantity, const std::string& stockNumber,
                           const std::string& description) {
    std::string q = Cut(quantity, 5);
    // The cut before keeps q at five characters or fewer, so the unsigned subtraction cannot wrap;
    // "2.5" gets two blanks in front.
    q.insert(0, 5 - q.size(), ' ');
    std::string s = Cut(stockNumber, StockNumberLen);
    s.resize(StockNumberLen, ' ');
    return q + "  " + s + description;
}

frmInvKit::frmInvKit() : ui::Form("frmInvKit") {
    Caption = "Inventory Kit";
    UseMinimumSize(7350, 4530);
    Use(ui::SavedState | ui::GlobalKeys);
    SetWidth(7380);
    SetHeight(3930);
    lblKitPartNumber.Caption = "Kit Part Number";
    lblDesc.Caption = "Description";
    for (ui::TextBox* b : {&txtKitPartNumber, &txtDesc}) {
        b->Locked = true;
        b->TabStop = false;
    }
    lblList.Caption = "  Qty   Part Number          Description";
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lblList, &List1}) c->Font.Name = "Courier New";
    cmdAdd.UseRole({.Caption = "Add Part(s)", .ToolTipText = "Add Parts <F5>"}, [this] { cmdAdd_Click(); });
    cmdChange.UseRole({.Caption = "Change Qty", .ToolTipText = "Change Quantity <F4>"}, [this] { cmdChange_Click(); });
    cmdDelete.UseRole({.Caption = "Delete Part", .ToolTipText = "Delete selected part <Del>"},
                      [this] { cmdDelete_Click(); });
    cmdMoveUp.Caption = "Move &Up";
    cmdMoveUp.Click = [this] { cmdMoveUp_Click(); };
    cmdMoveDown.Caption = "Move &Down";
    cmdMoveDown.Click = [this] { cmdMoveDown_Click(); };
    cmdSave.UseRole(common::SaveRole, [this] { cmdSave_Click(); });
    // "Cancel", the wider of its two captions, for the layout; it reads Close until a change.
    cmdCancel.UseRole(ui::ButtonRole{.Caption = "Cancel", .ToolTipText = "Close <Esc>"}.WithKey(ui::vbKeyEscape),
                      [this] { cmdCancel_Click(); });
    List1.DblClick = [this] { cmdChange_Click(); };

    ui::Layout lay(*this);
    lay.Row(lblKitPartNumber, txtKitPartNumber, 2700);
    lay.Row(lblDesc, txtDesc, 4500);
    lay.Wide(lblList, 5835);
    lay.Fill(List1, 5835, 2000);
    lay.SideButtons({&cmdAdd, &cmdChange, &cmdDelete, &cmdMoveUp, &cmdMoveDown, &cmdSave, &cmdCancel});
    lay.Fit();
    // The side buttons would otherwise slide over the description at the smallest size.
    UseMinimumSize(std::max(7350, Width()), std::max(4530, Height()));
    cmdCancel.Caption = "Close";
}

void frmInvKit::Form_Load() {
    part_ = Inventory::SaveCurrPart();
    KitSaved = false;
    // A shop without kits yet has no kit file: its first Save makes it.
    kitRec_ = Inventory::InvKitRec{};
    // Save copies this record and replaces only its lines, so a new kit's number must be in it
    // from here.
    kitRec_.KitPart = KitPart;
    kitPos_ = -1;
    if (files::FileExists(common::DataDir + Inventory::InvKitFileName))
        kitPos_ = Inventory::ReadInvKit(KitPart, kitRec_, files::NoFile);
    if (kitPos_ == Inventory::KitFileUnavailable) kitPos_ = -1;
    txtKitPartNumber.SetText(KitPart);
    txtDesc.SetText(KitDesc);
    List1.Clear();
    for (const std::string& raw : kitRec_.KitLines) {
        std::string stock, qty;
        // Unused lines are passed over, so a gap in the stored record closes up in the list and is
        // gone after the next Save.
        if (!ParseKitLine(raw, stock, qty)) continue;
        List1.AddItem(KitDisplayLine(qty, stock, Inventory::GetPartDesc(stock)));
    }
    common::SetListScrollWidth(List1, *this);
    kitChanged_ = false;
    cmdCancel.Caption = "Close";
    cmdSave.Enabled = false;
}

// Each edit of the list must end here. The caption is more than a label: cmdCancel_Click asks
// before discarding only while it reads "Cancel". Form_QueryUnload goes by kitChanged_ instead, so
// the two must change together.
void frmInvKit::MarkChange() {
    cmdCancel.Caption = "Cancel";
    cmdSave.Enabled = true;
    kitChanged_ = true;
    common::SetListScrollWidth(List1, *this);
}

// U and D move the chosen part, whatever has the focus; the other keys are the buttons'.
void frmInvKit::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode == 'U') cmdMoveUp_Click();
    else if (KeyCode == 'D') cmdMoveDown_Click();
}

// The messages of a command on an empty list or without a selected line; true when the
// command may go on.
bool frmInvKit::Refuse(const char* empty, const char* none) {
    // The empty list is tested first: it has no selection either, and would otherwise get the
    // message about selecting a part.
    if (List1.ListCount() == 0) {
        ui::MsgBox(empty, ui::vbOKOnly | ui::vbExclamation, Caption);
        return false;
    }
    if (List1.ListIndex() < 0) {
        ui::MsgBox(none, ui::vbOKOnly | ui::vbInformation, Caption);
        return false;
    }
    return true;
}

// Borrows the one shared part list window: its caption, maintenance switch and search texts are
// kept and put back at the end. The loop shows the list again after each part, until the operator
// closes it or a pick meets a full kit.
void frmInvKit::cmdAdd_Click() {
    const Inventory::SavedPart keep = Inventory::SaveCurrPart();
    frmInvList& list = InvListForm();
    const std::string caption = list.Caption;
    const bool allowMaint = list.AllowMaint;
    const std::string part = list.SearchPart.Text(), desc = list.SearchDesc.Text();
    list.Caption = "Choose Part for Kit";
    list.AllowMaint = false;
    list.SearchPart.SetText("");
    list.SearchDesc.SetText("");
    for (;;) {
        // Set on each pass, since the operator can switch the price level while the list is up.
        list.PricingLevel = 3;
        list.Show(ui::vbModal);
        if (!list.PartChosen) break;
        // View and Add also set PartChosen in the list window; here their requests are cleared and
        // the list is shown again.
        if (list.ViewRequested || list.AddRequested) {
            list.ViewRequested = false;
            list.AddRequested = false;
            continue;
        }
        // The file has room for so many lines and no more.
        if (List1.ListCount() >= static_cast<int>(KitLineCount)) {
            ui::MsgBox("A kit holds at most " + std::to_string(KitLineCount) + " parts.",
                       ui::vbOKOnly | ui::vbExclamation, Caption);
            break;
        }
        frmInvKitAdd dlg;
        dlg.Load();
        dlg.txtPart.SetText(list.PartsRs["Part"].Text());
        dlg.txtDesc.SetText(list.PartsRs["Description"].Text());
        dlg.txtQuantity.SetText("1");
        dlg.Show(ui::vbModal);
        if (dlg.Accepted) {
            List1.AddItem(KitDisplayLine(basic::Trim(dlg.txtQuantity.Text()), basic::Trim(dlg.txtPart.Text()),
                                         basic::Trim(dlg.txtDesc.Text())));
            MarkChange();
        }
        dlg.Unload();
    }
    Inventory::RestoreCurrPart(keep);
    list.Caption = caption;
    list.AllowMaint = allowMaint;
    list.SearchPart.SetText(part);
    list.SearchDesc.SetText(desc);
}

void frmInvKit::cmdChange_Click() {
    if (!Refuse("There are no parts which can be changed!", "You must select a part to change.")) return;
    const int at = List1.ListIndex();
    const std::string line = List1.List(at);
    frmInvKitAdd dlg;
    dlg.Load();
    dlg.txtPart.SetText(basic::Trim(Mid(line, 7, 21)));
    dlg.txtDesc.SetText(basic::Trim(Mid(line, 28)));
    dlg.txtQuantity.SetText(basic::Trim(Mid(line, 0, 7)));
    dlg.Show(ui::vbModal);
    if (dlg.Accepted) {
        List1.SetList(at, KitDisplayLine(basic::Trim(dlg.txtQuantity.Text()), basic::Trim(dlg.txtPart.Text()),
                                         basic::Trim(dlg.txtDesc.Text())));
        MarkChange();
    }
    dlg.Unload();
}

void frmInvKit::cmdDelete_Click() {
    if (!Refuse("There are no parts which can be deleted!", "You must select a part to delete.")) return;
    const int at = List1.ListIndex();
    List1.RemoveItem(at);
    // The selection stays at the same index, or moves to the new last line: with index 4 of five
    // lines deleted, min(4, 3) selects 3.
    if (List1.ListCount() > 0) List1.SetListIndex(std::min(at, List1.ListCount() - 1));
    MarkChange();
}

// Exchanges two lines and leaves b selected. Callers pass the chosen line as a and its new place
// as b, so the selection travels with the part and repeated moves carry it on.
void frmInvKit::Swap(int a, int b) {
    const std::string t = List1.List(a);
    List1.SetList(a, List1.List(b));
    List1.SetList(b, t);
    List1.SetListIndex(b);
    MarkChange();
}

void frmInvKit::cmdMoveUp_Click() {
    if (!Refuse("There are no parts which can be moved!", "You must select a part to move.")) return;
    const int at = List1.ListIndex();
    if (at == 0) {
        ui::MsgBox("Part is already at the top of the list!", ui::vbOKOnly | ui::vbExclamation, Caption);
        return;
    }
    Swap(at, at - 1);
}

void frmInvKit::cmdMoveDown_Click() {
    if (!Refuse("There are no parts which can be moved!", "You must select a part to move.")) return;
    const int at = List1.ListIndex();
    if (at == List1.ListCount() - 1) {
        ui::MsgBox("Part is already at the bottom of the list!", ui::vbOKOnly | ui::vbExclamation, Caption);
        return;
    }
    Swap(at, at + 1);
}

// The list becomes a record and four price totals, the totals are checked, then the record is
// written. The results and kitRec_ are set only after a successful write, so a refusal or an error
// leaves the window open with its changes pending.
void frmInvKit::cmdSave_Click() {
    double totals[4] = {0, 0, 0, 0};
    Inventory::InvKitRec rec = kitRec_;
    const int lines = List1.ListCount();
    for (int i = 0; i < static_cast<int>(KitLineCount); ++i) {
        if (i >= lines) {
            rec.KitLines[i] = UnusedLine();
            continue;
        }
        const std::string line = List1.List(i);
        const std::string q = basic::Trim(Mid(line, 0, 7));
        const std::string s = basic::Trim(Mid(line, 7, 21));
        std::string text = KitLineText(s, q);
        text.resize(KitLineLen, '\0');
        rec.KitLines[i] = text;
        int32_t p[4] = {0, 0, 0, 0};
        // A part whose pricing lookup returns a negative value keeps its stored line but adds
        // nothing to the totals.
        if (Inventory::GetPartPricing(s, p[0], p[1], p[2], p[3]) < 0) continue;
        const double value = q == "1" ? 1.0 : basic::Val(q);
        // Rounded after each line, with halves going to the even cent in the default rounding
        // mode. Two lines of 1.5 at 101 cents give 151.5, kept as 152, then 303.5, kept as 304;
        // one rounding at the end would give 303.
        for (int k = 0; k < 4; ++k) totals[k] = std::nearbyint(totals[k] + p[k] * value);
    }
    for (double t : totals) {
        // Tested before the file is opened and before the casts below, as converting a double
        // outside the int32_t range is undefined. The negated form refuses a NaN too.
        if (!(t >= std::numeric_limits<int32_t>::min() && t <= std::numeric_limits<int32_t>::max())) {
            ui::MsgBox("The kit's prices are too large to be totalled.", ui::vbOKOnly | ui::vbExclamation, Caption);
            return;
        }
    }

    int fn = Inventory::OpenInvKitFile(true);
    if (fn == 0) return;
    try {
        // The place is sought in order: the position already known, a record of this number, the
        // first record with an empty number field, the end of the file.
        int64_t pos = kitPos_;
        if (pos < 0) {
            // Another workstation may have made this kit's record since the window loaded:
            // that record is the one written, so the kit never has two.
            Inventory::InvKitRec found;
            pos = Inventory::ReadInvKit(KitPart, found, fn);
        }
        if (pos < 0) {
            std::string r(Inventory::InvKitRecLen, '\0');
            for (int64_t off = 0; files::GetAt(fn, off, r); off += Inventory::InvKitRecLen) {
                if (common::TrimNull(std::string_view(r).substr(0, StockNumberLen)).empty()) {
                    pos = off;
                    break;
                }
            }
        }
        if (pos < 0)
            pos = files::WholeRecords(files::LOF(fn), Inventory::InvKitRecLen) *
                  static_cast<int64_t>(Inventory::InvKitRecLen);
        files::PutAt(fn, pos, Inventory::EncodeInvKit(rec));
        kitPos_ = static_cast<int32_t>(pos);
    } catch (const basic::RuntimeError& e) {
        common::CloseFile(fn);
        ui::MsgBox(std::string("Could not save the kit in ") + Inventory::InvKitFileName + ".\r" +
                       std::to_string(e.Number()) + ": " + e.Description(),
                   ui::vbOKOnly | ui::vbExclamation, Caption);
        return;
    }
    common::CloseFile(fn);
    common::FlushFile(Inventory::InvKitFileName);
    kitRec_ = rec;
    KitPrice0 = static_cast<int32_t>(totals[0]);
    KitPrice1 = static_cast<int32_t>(totals[1]);
    KitPrice2 = static_cast<int32_t>(totals[2]);
    KitPrice3 = static_cast<int32_t>(totals[3]);
    KitSaved = true;
    // Cleared before the caller unloads the window; otherwise Form_QueryUnload would ask about
    // discarding what was just saved.
    kitChanged_ = false;
    Hide();
}

void frmInvKit::cmdCancel_Click() {
    if (cmdCancel.Caption == "Cancel" &&
        ui::MsgBox("Are you sure you wish to discard updates?", ui::vbQuestion | ui::vbYesNo, Caption) != ui::vbYes)
        return;
    kitChanged_ = false;
    Hide();
}

void frmInvKit::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    // Asked only when the window's own close or the program's code unloads it; for other reasons
    // the window goes without a question.
    if (!kitChanged_ || (UnloadMode != ui::vbFormControlMenu && UnloadMode != ui::vbFormCode)) return;
    if (ui::MsgBox("Are you sure you wish to discard updates?", ui::vbQuestion | ui::vbYesNo, Caption) != ui::vbYes)
        Cancel = true;
}

void frmInvKit::Form_Unload(bool& Cancel) {
    (void)Cancel;
    Inventory::RestoreCurrPart(part_);
}

} // namespace inventory
