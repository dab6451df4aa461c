// purchasing/frmPOPart.cpp -- the purchase-order part line dialog and the sticker position
// dialog.
#include "purchasing/frmPOPart.h"

#include <cmath>
#include <limits>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "stores/Inventory.h"
#include "purchasing/PartStickers.h"
#include "workorders/dialogs/WoDialogLook.h"

namespace purchasing {

namespace {

// Lets the operator enter quantities and prices for one part line, keeps the profit in step with
// them, and queues or prints stickers for the received quantity. In add mode, activation fills the
// boxes from the current inventory records; otherwise the caller's values stand. Leaving a price
// box reformats it and then recomputes the profit. The sticker button opens the position dialog
// modally, passing the starting position in and taking the position and a result word back before
// unloading it. That word decides whether the stickers wait in the queue or print at once.
constexpr ui::Color Yellow = ui::RGB(255, 255, 0);
constexpr ui::Color LightGrey = ui::RGB(224, 224, 224);

// A text that reads as a number is shown as dollars and cents; any other stays as typed.
void FormatMoneyBox(ui::TextBox& box) {
    // Empty or non-numeric text is left alone, so the operator can still see and correct it. A
    // typed 5 becomes 5.00.
    const std::string text = basic::Trim(box.Text());
    if (basic::IsNumeric(text)) box.SetText(common::TwoDecimals(basic::CDbl(text)));
}

} // namespace

frmPOPart::frmPOPart() : ui::Form("frmPOPart") {
    Caption = "Add Purchase Order Parts";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(6030, 2850);
    Use(ui::SavedState | ui::GlobalKeys);
    MinButton = MaxButton = false;

    lblPartNumber.Caption = "Part number";
    lblDescription.Caption = "Description";
    lblQuantityOrdered.Caption = "Quantity ordered";
    lblQuantityReceived.Caption = "Quantity received";
    lblPartCost.Caption = "Cost";
    lblListPrice.Caption = "List Price";
    lblProfit.Caption = "Profit";
    for (ui::TextBox* b : {&PartNumber, &Description, &QuantityOrdered, &QuantityReceived, &PartCost, &ListPrice,
                           &ProfitAmt, &ProfitPct})
        b->Font.Name = "Courier New";
    // These four show values that come from the part or from the profit calculation, so they are
    // locked and skipped by Tab.
    for (ui::TextBox* b : {&PartNumber, &Description, &ProfitAmt, &ProfitPct}) {
        b->Locked = true;
        b->TabStop = false;
    }
    for (ui::TextBox* b : {&ProfitAmt, &ProfitPct}) b->Alignment = ui::vbRightJustify;
    cmdSave.UseRole(common::SaveRole.WithColour(workorders::AcceptColor), [this] { cmdSave_Click(); });
    cmdCancel.UseRole(workorders::WoCancelRole, [this] { cmdCancel_Click(); });
    cmdReset.UseRole(common::ResetRole.WithTip("Reset prices <F2>").WithColour(LightGrey).WithKeyWhileDisabled(), [this] { cmdReset_Click(); });
    cmdPrintStickers.UseRole(ui::ButtonRole{.Caption = "Print Sticker(s)", .ToolTipText = ""}.WithColour(Yellow),
                             [this] { cmdPrintStickers_Click(); });

    // Part number and description across the top; the buttons, the entry boxes and the
    // profit in three columns below.
    lblPartNumber.Move(120, 120, 1200, 255);
    PartNumber.Move(1440, 90, 2655, 315);
    lblDescription.Move(120, 480, 1200, 255);
    Description.Move(1440, 450, 4335, 315);
    cmdSave.Move(120, 900, 1095, 375);
    cmdCancel.Move(120, 1320, 1095, 375);
    cmdReset.Move(120, 1740, 1095, 375);
    const int labelX = 1335, boxX = 2895;
    int y = 900;
    for (auto [label, box] : {std::pair{&lblQuantityOrdered, &QuantityOrdered},
                              std::pair{&lblQuantityReceived, &QuantityReceived}, std::pair{&lblPartCost, &PartCost},
                              std::pair{&lblListPrice, &ListPrice}}) {
        // The label is 255 high beside a box of 315, so 30 down centres it: (315 - 255) / 2.
        label->Move(labelX, y + 30, 1500, 255);
        label->Alignment = ui::vbRightJustify;
        box->Move(boxX, y, 1095, 315);
        box->Alignment = ui::vbRightJustify;
        y += 375;
    }
    lblProfit.Move(4110, 930, 600, 255);
    ProfitAmt.Move(4710, 900, 1065, 315);
    ProfitPct.Move(4710, 1275, 1065, 315);
    cmdPrintStickers.Move(4110, 1740, 1665, 375);
    SetScaleWidth(5895);
    SetScaleHeight(2235);

    TabOrder({&QuantityOrdered, &QuantityReceived, &PartCost, &ListPrice, &cmdPrintStickers, &cmdSave, &cmdCancel,
              &cmdReset});

    // The handlers run long after this loop has ended, so the pointer is captured by value. A
    // reference to the loop variable would be dangling by then.
    for (ui::TextBox* b : {&PartCost, &ListPrice, &QuantityOrdered, &QuantityReceived, &Description})
        b->GotFocus = [b] { common::SelectAllText(*b); };
    UseF1Empties({&PartCost, &ListPrice, &QuantityOrdered, &QuantityReceived});
    // PartCost stands at both ends of the list, which closes it into a ring: cost, list price,
    // ordered, received and back to cost. Tab follows a different order, starting at the quantity
    // ordered.
    UseEnterMovesOn({&PartCost, &ListPrice, &QuantityOrdered, &QuantityReceived, &PartCost});
    PartCost.LostFocus = [this] { PartCost_LostFocus(); };
    ListPrice.LostFocus = [this] { ListPrice_LostFocus(); };
}

// Runs whenever the dialog becomes active. Filling for a new line covers the part's texts and
// prices but leaves the quantities alone. An existing line gets just its profit worked out from
// the boxes the caller filled.
void frmPOPart::Form_Activate() {
    if (AddMode && !InStickerDialog) {
        PartNumber.SetText(common::TrimNull(Inventory::CurrTag.StockNumber));
        Description.SetText(common::TrimNull(Inventory::CurrTag.Description));
        cmdReset_Click();
    }
    UpdateProfit();
}

// Prices are stored in cents and divided by 100.0 to keep the fraction: 1250 gives 12.50. For an
// existing line the cost stays as entered and just the list price is taken again from the part, so
// a reset cannot overwrite what was actually paid.
void frmPOPart::cmdReset_Click() {
    const Inventory::InvMastRec& m = Inventory::CurrMast;
    if (AddMode) PartCost.SetText(common::TwoDecimals(m.Pricing[0] / 100.0));
    ListPrice.SetText(common::TwoDecimals(m.Pricing[3] / 100.0));
    UpdateProfit();
}

void frmPOPart::UpdateProfit() {
    const double cost = basic::Val(PartCost.Text());
    const double list = basic::Val(ListPrice.Text());
    const double profit = list - cost;
    const double percent = cost != 0 ? profit / cost * 100 : 0;
    ProfitAmt.SetText(common::TwoDecimals(profit));
    ProfitPct.SetText(common::TwoDecimals(percent) + "%");
}

void frmPOPart::PartCost_LostFocus() {
    FormatMoneyBox(PartCost);
    UpdateProfit();
}

void frmPOPart::ListPrice_LostFocus() {
    // A bare 0 asks for the list price to be worked out from the cost. The test must come before
    // FormatMoneyBox, which would turn the text into 0.00, and that no longer matches.
    if (basic::Trim(ListPrice.Text()) == "0") {
        // Rounding to whole cents removes the binary error of the multiplication: 19.99 * 100
        // comes out slightly under 1999.
        const double costCents = std::nearbyint(basic::Val(PartCost.Text()) * 100);
        // A markup of 1000000 stands for 100%. With a cost of 800 cents and a markup of 250000,
        // 800 * 250000 / 1000000 + 800 = 1000 cents, shown as 10.00.
        const double listCents =
            std::nearbyint(costCents * Inventory::CurrMast.MarkupPercent[3] / 1000000.0 + costCents);
        ListPrice.SetText(common::TwoDecimals(listCents / 100));
    }
    FormatMoneyBox(ListPrice);
    UpdateProfit();
}

// Nothing in the boxes is checked here. The form is hidden rather than unloaded so that its boxes
// keep their contents for the caller.
void frmPOPart::cmdSave_Click() {
    OkPressed = true;
    Hide();
}

void frmPOPart::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

void frmPOPart::cmdPrintStickers_Click() {
    if (common::SysRec.three_wide_labels != 'Y') {
        ui::MsgBox("Tractor feed labels not implemented.\r\rYou need three-wide-labels in order to print.",
                   ui::vbOKOnly, "Print Part Stickers");
        return;
    }
    int quantity = 0;
    const std::string text = basic::Trim(QuantityReceived.Text());
    bool valid = basic::IsNumeric(text);
    if (valid) {
        // Halves round to the even number, so 2.5 gives 2 stickers and 0.5 gives 0, which is
        // refused. The range test, 1 to 32767, comes before the cast, so a huge number cannot
        // overflow the int.
        const double v = std::nearbyint(basic::CDbl(text));
        valid = v >= 1 && v <= std::numeric_limits<int16_t>::max();
        if (valid) quantity = static_cast<int>(v);
    }
    if (!valid) {
        ui::MsgBox("Can't print stickers - invalid quantity", ui::vbOKOnly);
        return;
    }
    frm3x10Labels labels;
    // Must be set before Show, since the dialog marks its starting option while loading.
    labels.StartPos = PartStickerQueue.NextPos;
    InStickerDialog = true;
    labels.Show(ui::vbModal);
    InStickerDialog = false;
    // The result and the position are copied out before the dialog is unloaded. Writing the
    // position back after a Cancel does no harm, because Cancel leaves StartPos as it was passed
    // in.
    const std::string result = labels.Result;
    PartStickerQueue.NextPos = labels.StartPos;
    labels.Unload();
    // A dialog left without a button asked for nothing.
    if (result == "Cancel" || result.empty()) return;
    // Both remaining answers queue the stickers. "OK" leaves them waiting there, while "Immediate"
    // goes on to print now.
    QueuePartStickers(PartNumber.Text(), quantity);
    if (result != "OK") PrintPartStickers();
}

// ---- the position dialog ---------------------------------------------------------------

frm3x10Labels::frm3x10Labels() : ui::Form("frm3x10Labels") {
    Caption = "Print Labels";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(4950, 5130);
    Use(ui::SavedState | ui::GlobalKeys);
    MinButton = MaxButton = false;
    Frame1.Caption = "Label Position";
    for (int p = 1; p <= 30; ++p) {
        ui::OptionButton& o = optPosition[p - 1];
        o.Caption = std::to_string(p);
        o.Width = 615;
        o.Height = 285;
    }
    Label1[0].Caption = "The system will keep track of the next available position for multiple sets of labels.";
    Label1[1].Caption = "Click the OK button after selecting a label to print the labels when the PO is saved.  "
                        "To print labels immediately, click the Print Immediately button.";
    Label1[2].Caption = "Labels should be printed from the bottom of the sheet to the top.  This enables the re-use "
                        "of partially completed label sheets.  Please check the starting label position.  If this "
                        "sheet of labels has never been used, then the starting position will be number 30.";
    for (ui::Label* l : Label1.Elements()) l->WordWrap = true;
    // The sheet's buttons have never had tips.
    cmdOK.UseRole(workorders::WoOkRole.WithTip(""), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(workorders::WoCancelRole.WithTip(""), [this] { cmdCancel_Click(); });
    cmdImmediate.UseRole(ui::ButtonRole{.Caption = "Print Immediately", .ToolTipText = ""}.WithColour(Yellow),
                         [this] { cmdImmediate_Click(); });

    // The options lie as the labels do on the sheet: three across, ten down, 1 at the top left.
    ui::Layout sheet(Frame1);
    sheet.RowGap = 115;
    sheet.Space(60);   // clear of the frame's caption
    for (int row = 0; row < 10; ++row)
        sheet.Across({&optPosition[3 * row], &optPosition[3 * row + 1], &optPosition[3 * row + 2]});
    // The frame is fitted around its options first, because the window's own layout below uses the
    // resulting width and height.
    sheet.Fit();
    ui::Layout lay(*this);
    lay.Wide(Frame1, Frame1.Width, Frame1.Height);
    lay.NextColumn();
    lay.Wide(Label1[0], 2175, 855).Wide(Label1[1], 2175, 1335).Wide(Label1[2], 2175, 2025);
    cmdOK.Width = cmdCancel.Width = 1095;
    cmdImmediate.Width = 2175;
    lay.Buttons({&cmdOK, &cmdCancel, &cmdImmediate});
    lay.Fit();
    // The buttons come before the thirty options, so the keyboard reaches them without passing
    // through the sheet.
    std::vector<ui::Control*> order{&cmdOK, &cmdCancel, &cmdImmediate};
    for (ui::OptionButton* o : optPosition.Elements()) order.push_back(o);
    TabOrder(order);
}

// Clears the last answer so that it cannot be taken for a new one. A StartPos outside 1 to 30
// marks no option, which also keeps the array index within 0 to 29.
void frm3x10Labels::Form_Load() {
    Result.clear();
    if (StartPos >= 1 && StartPos <= 30) optPosition[StartPos - 1].SetValue(true);
}

void frm3x10Labels::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    // Closed by its frame: nothing was asked for, as with Cancel.
    if (UnloadMode == ui::vbFormControlMenu && Result.empty()) Result = "Cancel";
}

// With no option marked, StartPos keeps the value it had. Position p is element p - 1.
void frm3x10Labels::ReadStartPos() {
    for (int p = 1; p <= 30; ++p) {
        if (optPosition[p - 1].Value()) {
            StartPos = static_cast<int16_t>(p);
            return;
        }
    }
}

void frm3x10Labels::cmdOK_Click() {
    ReadStartPos();
    Result = "OK";
    Hide();
}

// The caller singles out "OK", "Cancel" and the empty text; any other word, such as this one,
// means print now.
void frm3x10Labels::cmdImmediate_Click() {
    ReadStartPos();
    Result = "Immediate";
    Hide();
}

// The marked option is deliberately not read, so a position clicked before cancelling does not
// move the next sticker.
void frm3x10Labels::cmdCancel_Click() {
    Result = "Cancel";
    Hide();
}

} // namespace purchasing
