// inventory/frmInvView.cpp -- the read-only part view.
#include "inventory/frmInvView.h"

#include <algorithm>

#include "inventory/frmInvList.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "stores/Inventory.h"

namespace inventory {

using common::TrimNull;
using Inventory::CurrMast;

namespace {

// Shows the part held in CurrMast in disabled fields, with one of its four prices at a time.
// ShowPart does all the filling: it looks up each alternate's stock in the tag cache and keeps the
// tag index found, which the Go buttons later use to load that alternate and call ShowPart again.
// level_ indexes the names, colors and prices alike, so the three arrays must keep one order.
// Select and Close only set EditRequested and hide the window, leaving the flag for the opener to
// read.
const char* const ViewLevelNames[4] = {"Cost", "Wholesale", "Resale", "Retail"};
// Red, green, blue and black, in the platform's blue-green-red order.
const ui::Color LevelColors[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x000000};

// Only a flag of exactly 1 counts as yes; any other value reads as No.
std::string YesNo(uint8_t flag) { return flag == 1 ? "Yes" : "No"; }
std::string Count(int v) { return basic::Format(v, "####0"); }

} // namespace

frmInvView::frmInvView() : ui::Form("frmInvView") {
    Caption = "Inventory View";
    UseOkCancelKeys(nullptr, &cmdClose);
    UseMinimumSize(6060, 4050);
    Use(ui::SavedState | ui::GlobalKeys);

    lblStockNumber.Caption = "Stock number";
    lblDescription.Caption = "Description";
    CostLabel.Caption = "Retail";
    CostLabel.ToolTipText = "Click for the next price level";
    lblManufacturer.Caption = "Manufacturer";
    lblIsStocked.Caption = "Is Stocked ?";
    lblHasACore.Caption = "Has a Core ?";
    lblHasWaste.Caption = "Has Waste ?";
    lblLocation.Caption = "Location";
    lblCoreCost.Caption = "Core Cost $";
    lblDisposalFee.Caption = "Disposal Fee";
    lblQtyInStock.Caption = "In Stock";
    lblReorderLevel.Caption = "Reorder";
    lblIdealLevel.Caption = "Ideal";
    lblAltParts.Caption = "Alt. Parts";
    // Each text box goes into this list so that the loop below can disable it; a box added to the
    // form but not here would accept typing.
    std::vector<ui::TextBox*> fields = {&StockNumber, &Description, &pricing, &Manufacturer, &IsStocked,
                                        &HasACore, &HasWaste, &Location, &CoreCost, &DisposalFee,
                                        &QtyInStock, &ReorderLevel, &IdealLevel};
    for (ui::TextBox* b : AltNumber.Elements()) fields.push_back(b);
    for (ui::TextBox* b : AltInStock.Elements()) fields.push_back(b);
    for (ui::TextBox* b : fields) {
        b->Enabled = false;
        b->Font.Bold = true;
    }
    for (ui::TextBox* b : {&pricing, &CoreCost, &DisposalFee, &QtyInStock, &ReorderLevel, &IdealLevel})
        b->Alignment = ui::vbRightJustify;
    for (ui::TextBox* b : AltInStock.Elements()) b->Alignment = ui::vbRightJustify;
    for (int i = 0; i < 4; ++i) cmdGoToAlt[i].Caption = "Go";
    // F10 selects even while Select is disabled: that opener reads nothing back.
    cmdSelect.UseRole(ui::ButtonRole{.Caption = "Select", .ToolTipText = "Select this part <F10>"}.WithKeyWhileDisabled(),
                      [this] { cmdSelect_Click(); });
    cmdClose.UseRole(common::CloseRole, [this] { cmdClose_Click(); });
    cmdGoToAlt.On(&ui::CommandButton::Click, [this](int i) { cmdGoToAlt_Click(i); });
    CostLabel.Click = [this] { CyclePriceLevel(); };

    ui::Layout lay(*this);
    lay.Row(lblStockNumber, StockNumber, 2700);
    lay.Row(lblDescription, Description, 4200);
    lay.Row(CostLabel, pricing, 1200);
    lay.Row(lblManufacturer, Manufacturer, 2700);
    lay.Row(lblLocation, Location, 2700);
    lay.Row(lblIsStocked, IsStocked, 600);
    lay.Row(lblHasACore, HasACore, 600);
    lay.Row(lblCoreCost, CoreCost, 1200);
    lay.Row(lblHasWaste, HasWaste, 600);
    lay.Row(lblDisposalFee, DisposalFee, 1200);
    lay.NextColumn();
    lay.CaptionWidth = 900;
    lay.Row(lblQtyInStock, QtyInStock, 900);
    lay.Row(lblReorderLevel, ReorderLevel, 900);
    lay.Row(lblIdealLevel, IdealLevel, 900);
    lay.Space(120);
    lay.Row(lblAltParts, AltNumber[0], 2400);
    for (int i = 1; i < 4; ++i) lay.Row(AltNumber[i], 2400);
    lay.Buttons({&cmdSelect, &cmdClose});
    lay.Fit();
    for (int i = 0; i < 4; ++i) {
        ui::TextBox& alt = AltNumber[i];
        // These controls are placed by hand beside the alternates' boxes, so this has to run after
        // the layout has positioned those. The stock box spans 60 to 760 past the alternate's
        // right edge, and Go spans 820 to 1320.
        AltInStock[i].Move(alt.Left + alt.Width + 60, alt.Top, 700, alt.Height);
        cmdGoToAlt[i].Move(alt.Left + alt.Width + 820, alt.Top, 500, alt.Height);
    }
    const int right = cmdGoToAlt[0].Left + cmdGoToAlt[0].Width + 120;
    // The hand-placed buttons may reach past the width the layout chose, so the window is widened
    // to show them with a margin of 120.
    if (ScaleWidth() < right) SetScaleWidth(right);
    // The fields keep their places, so the window never shrinks past them.
    UseMinimumSize(std::max(6060, Width()), std::max(4050, Height()));
}

// The part comes from CurrMast, so the opener must have read it before the window loads.
void frmInvView::Form_Load() { ShowPart(); }

void frmInvView::ShowPart() {
    StockNumber.SetText(TrimNull(CurrMast.StockNumber));
    Description.SetText(TrimNull(CurrMast.Description));
    for (int i = 0; i < 4; ++i) {
        const std::string alt = TrimNull(CurrMast.AltNumber[i]);
        AltNumber[i].SetText(alt);
        if (alt.empty()) {
            cmdGoToAlt[i].Enabled = false;
            AltInStock[i].SetText("");
            // A blank slot is cleared in full, since ShowPart also runs after Go and the slot may
            // still hold the previous part's alternate.
            altIndex_[i] = -1;
        } else {
            // Go is enabled for any number present, even one with no inventory record;
            // cmdGoToAlt_Click reports that case.
            cmdGoToAlt[i].Enabled = true;
            FindAltInStock(i, alt);
        }
    }
    // Prices are kept in cents: 1999 becomes 19.99.
    for (int i = 0; i < 4; ++i) prices_[i] = CurrMast.Pricing[i] / 100.0;
    // Each part shown starts at Retail again, whatever level was chosen for the one before.
    level_ = 3;
    ShowLevel();
    Manufacturer.SetText(TrimNull(CurrMast.Manufacturer));
    Location.SetText(TrimNull(CurrMast.Location));
    IsStocked.SetText(YesNo(CurrMast.IsStocked));
    HasACore.SetText(YesNo(CurrMast.HasACore));
    HasWaste.SetText(YesNo(CurrMast.HasWaste));
    CoreCost.SetText(common::CentsText(CurrMast.CoreCost));
    DisposalFee.SetText(common::CentsText(CurrMast.DisposalFee));
    QtyInStock.SetText(Count(CurrMast.QtyInStock));
    ReorderLevel.SetText(Count(CurrMast.ReorderLevel));
    IdealLevel.SetText(Count(CurrMast.IdealLevel));
}

// The tags are searched from the start and the first match wins. Without a match the stock reads
// 0, the same as for a part that has run out, and only the index of -1 tells the two apart.
void frmInvView::FindAltInStock(int slot, const std::string& number) {
    altIndex_[slot] = -1;
    int stock = 0;
    for (int32_t i = 0; i < Inventory::InvTagCount; ++i) {
        if (Inventory::TagStockNumber(Inventory::InvTagCache.Raw(i)) == number) {
            altIndex_[slot] = i;
            stock = Inventory::InvTagCache[i].InStock;
            break;
        }
    }
    AltInStock[slot].SetText(Count(stock));
}

void frmInvView::ShowLevel() {
    pricing.SetText(common::TwoDecimals(prices_[level_]));
    CostLabel.Caption = ViewLevelNames[level_];
    CostLabel.ForeColor = LevelColors[level_];
}

void frmInvView::CyclePriceLevel() {
    // Clicks step down from Retail (3) through Resale and Wholesale to Cost (0), then back to
    // Retail.
    level_ = level_ == 0 ? 3 : level_ - 1;
    ShowLevel();
}

void frmInvView::cmdGoToAlt_Click(int Index) {
    const int32_t i = altIndex_[Index];
    if (i == -1) {
        ui::MsgBox(std::string("Inventory record does not exist for") + "\r" + AltNumber[Index].Text(),
                   ui::vbOKOnly | ui::vbExclamation, "frmInvView");
        return;
    }
    frmInvList& list = InvListForm();
    int32_t master = Inventory::InvTagCache[i].Tag;
    // After a failed read the view and the list's selection stay on the part they had.
    if (!Inventory::ReadInventory(master, i)) return;
    // The list's selection moves along with the view, so both name the alternate from here on.
    list.SelIndex = i;
    list.SelTag = master;
    ShowPart();
}

void frmInvView::cmdSelect_Click() {
    EditRequested = true;
    Hide();
}

void frmInvView::cmdClose_Click() {
    EditRequested = false;
    Hide();
}

} // namespace inventory
