// receivables/frmLate.cpp -- the late-charges window.
#include "receivables/frmLate.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "common/WindowUtilities.h"
#include "common/ProgramSettings.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "receivables/ReportText.h"
#include "stores/Customers.h"

namespace receivables {

namespace {

// The setting keys further down spell this prefix out themselves, so a change here does not rename
// them.
constexpr const char* LateFormName = "frmLate";
// The Part keeps 1830 twips beside the list; the check box caption needs more on one line.
constexpr int LateSideWidth = 2580;

} // namespace

frmLate::frmLate() : ui::Form(LateFormName) {
    Caption = "Generate Late Charges";
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    UseMinimumSize(7965, 4860);
    UseOkCancelKeys(&cmdView, &cmdClose);
    SetWidth(8700);
    SetHeight(4860);
    lblCustomer.Caption = "Customer";
    lblNetDays.Caption = "Net Days";
    Label1[0].Caption = "Late charges will be posted on newly generated workorders.";
    Label1[1].Caption = "Be sure to post late charges ONLY ONCE during each billing period.";
    Label1[1].ForeColor = ui::RGB(192, 0, 0);
    Combo1.Style = 2;
    Combo1.Sorted = true;
    txtNetDays.MaxLength = 6;
    Check1.Caption = "Print Generated Workorders?";
    List1.Font.Name = "Courier New";
    List1.Font.Size = 8.25;
    cmdView.UseRole({.Caption = "View", .ToolTipText = "List the late workorders <F10>"}, [this] { cmdView_Click(); });
    cmdApply.UseRole({.Caption = "Apply", .ToolTipText = "Post the late charges"}, [this] { cmdApply_Click(); });
    cmdClose.UseRole(common::CloseRole, [this] { cmdClose_Click(); });
    // Form_Load sets the selection while it fills the box. The flag keeps a Click at that time
    // from starting a listing too early.
    Combo1.Click = [this] {
        if (!loading_) cmdView_Click();
    };
    txtNetDays.Validate = [this](bool& Cancel) { txtNetDays_Validate(Cancel); };
    UseF1Empties({&txtNetDays});
    UseEnterMovesOn({&txtNetDays, &cmdView});
    TabOrder({&Combo1, &txtNetDays, &Check1, &cmdView, &cmdApply, &cmdClose, &List1});
    Form_Resize();
}

void frmLate::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    const int w = ScaleWidth(), h = ScaleHeight();
    // The parts add up to w: margin 120, list, gap 120, side column 2580, margin 120. With w at
    // 8580 the list is 5640 wide and the column starts at 5880. The limit of 1200 keeps the size
    // from reaching zero or less.
    List1.Move(120, 120, std::max(1200, w - LateSideWidth - 360), std::max(1200, h - 375));
    const int x = w - LateSideWidth - 120;
    lblCustomer.Move(x, 120, LateSideWidth, 240);
    Combo1.Move(x, 360, LateSideWidth, 315);
    lblNetDays.Move(x, 795, 900, 255);
    txtNetDays.Move(x + 960, 750, LateSideWidth - 960, 315);
    Check1.Move(x, 1185, LateSideWidth, 315);
    cmdView.Move(x, 1680, LateSideWidth, 375);
    cmdApply.Move(x, 2100, LateSideWidth, 375);
    cmdClose.Move(x, 2520, LateSideWidth, 375);
    Label1[0].Move(x, 2985, LateSideWidth, 435);
    Label1[1].Move(x, 3480, LateSideWidth, 645);
}

void frmLate::Form_Load() {
    MousePointer = ui::vbHourglass;
    loading_ = true;
    txtNetDays.SetText(common::GetProgramSetting("frmLateNetDays", "30"));
    // Only a stored 0 unticks the box; other text, blank included, ticks it.
    const std::string print = basic::Trim(common::GetProgramSetting("frmLatePrint", "1"));
    Check1.SetValue(print == "0" ? ui::vbUnchecked : ui::vbChecked);
    Customers::LoadCustomerTags();
    Combo1.Clear();
    // The leading blank sorts this entry ahead of names that begin with a letter, so that index 0
    // means all customers. The sorted box picks the place itself, hence NewIndex for the item
    // data.
    Combo1.AddItem(" All");
    Combo1.SetItemData(Combo1.NewIndex(), -1);
    Combo1.SetListIndex(0);
    // A stored value that is not a number lists under the default.
    int32_t netDays = 30;
    if (!NetDaysOf(txtNetDays.Text(), netDays)) {
        netDays = 30;
        txtNetDays.SetText("30");
    }
    // With " All" as the lone entry this call lists no orders. It is needed to fill late_, from
    // which the names are taken; the cmdView_Click at the end then makes the visible list.
    BuildLateList(netDays);
    for (const LateCustomer& c : late_.Customers) {
        Combo1.AddItem(c.Name);
        Combo1.SetItemData(Combo1.NewIndex(), c.CustomerNumber);
    }
    Combo1.SetListIndex(0);
    loading_ = false;
    MousePointer = ui::vbDefault;
    cmdView_Click();
}

void frmLate::Form_Unload(bool& Cancel) {
    (void)Cancel;
    // A blank box is not saved, so the previous setting remains.
    if (!txtNetDays.Text().empty()) common::SaveProgramSetting("frmLateNetDays", txtNetDays.Text());
    common::SaveProgramSetting("frmLatePrint", std::to_string(Check1.Value()));
}

// The window is only hidden, so it keeps its contents, and the settings are not written until it
// unloads.
void frmLate::cmdClose_Click() {
    MousePointer = ui::vbHourglass;
    Hide();
    MousePointer = ui::vbDefault;
}

// Returns true with the number in netDays, or shows a message and returns false. Blank text
// passes, because the box is first set to 30. Use netDays only after true.
bool frmLate::CheckNetDays(int32_t& netDays) {
    if (basic::Trim(txtNetDays.Text()).empty()) txtNetDays.SetText("30");
    if (NetDaysOf(txtNetDays.Text(), netDays)) return true;
    ui::MsgBox("Net Days must be numeric or blank", ui::vbExclamation | ui::vbOKOnly, Caption);
    return false;
}

void frmLate::txtNetDays_Validate(bool& Cancel) {
    int32_t netDays = 0;
    if (!CheckNetDays(netDays)) Cancel = true;
}

void frmLate::BuildLateList(int32_t netDays) {
    // The qualifier is required: without it the name would mean this method, not the function of
    // the namespace.
    late_ = receivables::BuildLateList(netDays);
    // Fewer net days make more customers late than the choice offered when the window
    // opened; they join it, so that " All" lists and posts every late order shown.
    if (!loading_) {
        for (const LateCustomer& c : late_.Customers) {
            bool offered = false;
            // Numbers are compared, not names, so two customers of the same name each get an
            // entry.
            for (int i = 0; i < Combo1.ListCount() && !offered; ++i) offered = Combo1.ItemData(i) == c.CustomerNumber;
            if (offered) continue;
            Combo1.AddItem(c.Name);
            Combo1.SetItemData(Combo1.NewIndex(), c.CustomerNumber);
        }
    }
    std::vector<int32_t> customers;
    // No selection counts as all. The -1 marks the " All" entry and must not reach the customer
    // list.
    const int chosen = Combo1.ListIndex();
    if (chosen >= 0 && Combo1.ItemData(chosen) != -1) {
        customers.push_back(Combo1.ItemData(chosen));
    } else {
        for (int i = 0; i < Combo1.ListCount(); ++i)
            if (Combo1.ItemData(i) != -1) customers.push_back(Combo1.ItemData(i));
    }
    // late_ and lines_ are renewed together, as cmdApply_Click posts from the pair.
    lines_ = ListLateCustomers(late_, customers);
    List1.Clear();
    for (const LateLine& l : lines_) {
        List1.AddItem(l.Text);
        List1.SetItemData(List1.NewIndex(), l.Customer);
    }
    common::SetListScrollWidth(List1, *this);
}

void frmLate::cmdView_Click() {
    int32_t netDays = 0;
    if (!CheckNetDays(netDays)) {
        // Form_Load also calls this method, when the window may not be visible yet and cannot take
        // the focus.
        if (Visible()) txtNetDays.SetFocus();
        return;
    }
    MousePointer = ui::vbHourglass;
    if (Combo1.ListIndex() < 0) Combo1.SetListIndex(0);
    BuildLateList(netDays);
    cmdApply.Enabled = true;
    MousePointer = ui::vbDefault;
}

void frmLate::cmdApply_Click() {
    if (ui::MsgBox("This action can not be easily undone.\r\n\r\nAre you sure you wish to continue?",
                   ui::vbYesNo | ui::vbQuestion, "Apply Late Charges") != ui::vbYes)
        return;
    MousePointer = ui::vbHourglass;
    posted_ = {};
    // The list now shows charges already posted: a second Apply would post them again. The
    // next View lists what is late by then.
    cmdApply.Enabled = false;
    try {
        // Posts what was last listed, not what the Net Days box says now. If an error stops it,
        // some charges may already be posted, so Apply stays disabled until View builds a new
        // list.
        posted_ = PostLateCharges(late_, lines_, Check1.Value() == ui::vbChecked);
    } catch (const basic::RuntimeError& e) {
        MousePointer = ui::vbDefault;
        ui::MsgBox(std::string("The late charges could not all be posted.\r\r") + e.what(),
                   ui::vbExclamation | ui::vbOKOnly, Caption);
        return;
    }
    MousePointer = ui::vbDefault;
    // Skipped customers do not stop the others; their names are gathered into one message, each on
    // its own line.
    if (!posted_.Skipped.empty()) {
        std::string names;
        for (const std::string& s : posted_.Skipped) names += "\r" + s;
        ui::MsgBox("No late charges were posted for these customers, as the customer file does not hold them:\r" +
                       names,
                   ui::vbExclamation | ui::vbOKOnly, Caption);
    }
}

} // namespace receivables
