// workorders/editor/frmWOEditLayout.cpp -- the editor's layout by window size and FontFactor, the
// switch between the plain and the cost list, the cost figures and the font menu.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/basic/Format.h"
#include "common/Amounts.h"
#include "common/MainWindowLink.h"
#include "platform/fonts/FontMetrics.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormCheck.h"
#include "common/Globals.h"
#include "common/WindowUtilities.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/frmWOEdit.h"

namespace workorders {

using WorkOrders::CurrWo;

namespace {

constexpr int MinHeight = 6195, MinWidth = 9735;
constexpr int Margin = 120, Gap = 105, RowGap = 30, ButtonGap = 45;
constexpr int DetailLineColumns = 86; // a line of either list, in its fixed-pitch font
// The widest vehicle lines the clerk reads whole: a state, a plate of 10 and a full
// 17-character VIN in wide capitals, and a year with a make and a model of 20 characters each
// (wider than a first and last name of 20 each); the frame and margins of a box beside them.
constexpr const char* WidestLicVin = "Lic: MA WMX4872-TR VIN: 1FMWW1EM5DWM10312";
constexpr const char* WidestVehicle = "2019 NNNNNNNNNNNNNNNNNNNN NNNNNNNNNNNNNNNNNNNN";
constexpr int BoxMargins = 150;
constexpr int ButtonMargins = 150; // the button's frame and its focus rectangle
// The button frame's own border beside its last row and column of buttons.
constexpr int FrameEdge = 30;

int RoundTwips(double v) { return static_cast<int>(std::nearbyint(v)); }

// The sizes that follow from the font factor.
struct Metrics {
    int R, BH, BW, leftLabel, leftField, midLabel, midShort, midLong, rightLabel, rightField, costFigure;
    explicit Metrics(int ff)
        : R(75 * ff + 135), BH(RoundTwips(1.5 * R)), BW(180 * ff + 1035), leftLabel(180 * ff + 555),
          leftField(540 * ff + 3915), midLabel(180 * ff + 795), midShort(180 * ff + 1035), midLong(180 * ff + 3195),
          rightLabel(180 * ff + 435), rightField(180 * ff + 1035), costFigure(180 * ff + 1455) {}
    int RowTop(int row) const { return Margin + (row - 1) * (R + RowGap); }
    int DetailTop() const { return RowTop(9) + R + 150; }
    int FrameHeight() const { return RoundTwips(4.5 * R) + 90 + FrameEdge; }
};

// The designed minimum at 8 points, grown with the font so that the line list keeps the
// rows it shows at 8 points: the header above it and the buttons below grow too.
int LeastHeight(int ff) {
    const Metrics small(1), m(ff);
    const int rows = MinHeight - (small.DetailTop() + small.FrameHeight() - FrameEdge + 480);
    return m.DetailTop() + m.FrameHeight() + 480 + rows * (2 * ff + 6) / 8;
}

// amount less its discount: the rate taken in floating point, the product rounded to the
// cent, halves to the even cent.
int64_t Net(int32_t amount, int32_t millionths) {
    return amount - static_cast<int64_t>(std::nearbyint(millionths / 1000000.0 * amount));
}

// The column's width, or wider when a caption in it needs more as the screen draws the
// labels' font (the widths were made for narrower letters than the larger sizes take).
int LabelColumnWidth(std::initializer_list<const ui::Label*> labels, int width) {
    for (const ui::Label* l : labels) {
        const double need = ui::ShownWidth(ui::DrawnCaption(l->Caption), l->Font);
        width = std::max(width, static_cast<int>(std::ceil(need)));
    }
    return width;
}

} // namespace

void frmWOEdit::Form_Resize() {
    if (IsLoading) return;
    if (WindowState() == ui::vbMinimized) return;
    const int ff = common::FontFactor;
    if (LoadedFontFactor != ff) {
        common::ApplyFontSize(*this);
        LoadedFontFactor = ff;
    }
    const bool sizable = Loaded() && WindowState() == ui::vbNormal;
    if (sizable && Height() < LeastHeight(ff)) SetHeight(LeastHeight(ff));
    if (sizable && Width() < MinWidth) SetWidth(MinWidth);

    Metrics m(ff);
    m.leftLabel = LabelColumnWidth({&Label12, &Label13, &Label14, &Label16, &Label17}, m.leftLabel);
    m.midLabel = LabelColumnWidth({&Label1, &Label2, &Label5, &Label7, &Label15, &Label18, &Label9, &Label11}, m.midLabel);
    m.rightLabel = LabelColumnWidth({&Label3, &Label4, &Label6, &Label10, &Label8}, m.rightLabel);
    for (const ui::Control* c : Controls()) {
        if (c->kind() != ui::Kind::CommandButton || c->Container != &Frame1) continue;
        const auto& button = static_cast<const ui::CommandButton&>(*c);
        m.BW = std::max(m.BW, static_cast<int>(std::ceil(ui::ShownWidth(button.Caption, button.Font))) + ButtonMargins);
    }
    for (const char* widest : {WidestLicVin, WidestVehicle})
        m.leftField = std::max(m.leftField, static_cast<int>(std::ceil(ui::ShownWidth(widest, licvin.Font))) + BoxMargins);
    // On a screen too narrow for the three blocks the customer and vehicle give up width, so
    // that the order's figures on the right stay in view.
    const int fieldsNeed = Margin + m.leftLabel + Gap + m.leftField + Gap + m.midLabel + Gap +
                           std::max(m.midShort + 225 + m.rightLabel + Gap + m.rightField, m.midLong) + Margin + 375;
    if (const int lacking = fieldsNeed - ui::Screen.AvailableWidth(); lacking > 0)
        m.leftField = std::max(m.leftField / 2, m.leftField - lacking);
    // Left block: customer and vehicle.
    const int leftFields = Margin + m.leftLabel + Gap;
    ui::TextBox* leftColumn[] = {&custname,     &spousename,    &address,  &citystatezip, &phonenumbers,
                                 &txtEmail,     &yearmakemodel, &engmiles, &licvin};
    for (int row = 1; row <= 9; ++row) leftColumn[row - 1]->Move(leftFields, m.RowTop(row), m.leftField, m.R);
    const std::pair<ui::Label*, int> leftLabels[] = {{&Label12, 1}, {&Label13, 2}, {&Label14, 3}, {&Label16, 5},
                                                     {&Label17, 7}};
    for (const auto& [label, row] : leftLabels) label->Move(Margin, m.RowTop(row), m.leftLabel, m.R);
    cmdEmail.Move(Margin, m.RowTop(6), m.leftLabel, m.R);
    cmdHelp.Move(Margin, licvin.Top, m.leftLabel, RoundTwips(1.3 * m.R));

    // Middle block: the order's number, status and figures.
    const int midLabels = leftFields + m.leftField + Gap;
    const int midFields = midLabels + m.midLabel + Gap;
    ui::Label* midLabelColumn[] = {&Label1, &Label2, &Label5, &Label7, &Label15, &Label18, &Label9, &Label11};
    ui::TextBox* midColumn[] = {&workorder_number, &status,        &method,      &total1,
                                &wo_po_tax,        &tax_id_number, &salesperson, &paymentcomment};
    for (int row = 1; row <= 8; ++row) {
        midLabelColumn[row - 1]->Move(midLabels, m.RowTop(row), m.midLabel, m.R);
        midColumn[row - 1]->Move(midFields, m.RowTop(row), row <= 5 ? m.midShort : m.midLong, m.R);
    }

    // Right block.
    const int rightLabels = midFields + m.midShort + 225;
    const int rightFields = rightLabels + m.rightLabel + Gap;
    ui::Label* rightLabelColumn[] = {&Label3, &Label4, &Label6, &Label10, &Label8};
    ui::TextBox* rightColumn[] = {&workorder_type, &status_date, &done, &total2, &pricing};
    for (int row = 1; row <= 5; ++row) {
        rightLabelColumn[row - 1]->Move(rightLabels, m.RowTop(row), m.rightLabel, m.R);
        rightColumn[row - 1]->Move(rightFields, m.RowTop(row), m.rightField, m.R);
    }

    // The detail area; the cost list leaves its top row to the cost figures.
    WoDetail.Top = m.DetailTop();
    WoDetailC.Top = WoDetail.Top + m.R;
    int figureLeft = 2520;
    for (ui::Label* figure : {&lblCost, &lblPrice, &lblProfit, &lblMargin}) {
        figure->Move(figureLeft, WoDetail.Top, m.costFigure, m.R);
        figureLeft += m.costFigure + Gap;
    }
    WoDetail.Left = WoDetailC.Left = Margin;
    WoDetail.Width = WoDetailC.Width = Width() - 375;

    // The button frame at the foot, from R rather than the rounded button height.
    const int frameHeight = m.FrameHeight();
    Frame1.Left = Margin;
    Frame1.Height = frameHeight;
    Frame1.Top = Height() - frameHeight - 480;

    // A window too low for its font keeps the lists' previous heights.
    const int listHeight = Height() - WoDetail.Top - frameHeight - 480;
    if (listHeight >= 0) WoDetail.Height = listHeight;
    if (listHeight - m.R >= 0) WoDetailC.Height = listHeight - m.R;

    // The blocks of fields, as wide as their captions and values need.
    const int fieldsEnd = std::max(rightFields + m.rightField, midFields + m.midLong) + Margin + 375;
    if (sizable && Width() < fieldsEnd) SetWidth(fieldsEnd);

    PlaceButtons(m.BW, m.BH, ButtonGap);
    Frame1.Width = 7 * (m.BW + ButtonGap) + m.BW + FrameEdge;
    if (sizable && Frame1.Width > Width()) SetWidth(Frame1.Width + 375);
    // At the larger fonts the lines' last amounts would end at the list's edge ("8" of 8.95).
    const int lineWidth = common::ListWidthForLine(WoDetail, *this, DetailLineColumns);
    if (sizable && WoDetail.Width < lineWidth) SetWidth(lineWidth + 375);

    common::SetListScrollWidth(WoDetail, *this);
    common::SetListScrollWidth(WoDetailC, *this);
}

void frmWOEdit::cmdToggleCost_Click() {
    if (!cmdToggleCost.Enabled) return;
    if (WoDetail.Visible) {
        WoDetail.Visible = false;
        WoDetailC.Visible = true;
        WoDetailC.SetListIndex(WoDetail.ListIndex() < WoDetailC.ListCount() ? WoDetail.ListIndex() : -1);
        ShowCostPrice();
    } else {
        WoDetail.Visible = true;
        WoDetailC.Visible = false;
        WoDetail.SetListIndex(WoDetailC.ListIndex() < WoDetail.ListCount() ? WoDetailC.ListIndex() : -1);
        for (ui::Label* figure : {&lblCost, &lblPrice, &lblProfit, &lblMargin}) figure->Visible = false;
    }
}

CostFigures WoCostFigures(const WorkOrders::WoTotalsRec& t) {
    using namespace WorkOrders;
    CostFigures f;
    int64_t cost = 0;
    for (int k : {CatParts, CatLabor, CatSublet, CatNonTaxSublet, CatWaste, CatNonTaxWaste}) cost += t.Cost[k];
    const int64_t price = Net(t.Subtotal[CatParts], t.Discount[CatParts]) - t.DollarDiscount +
                          Net(t.Subtotal[CatLabor], t.Discount[CatLabor]) +
                          Net(t.Subtotal[CatSublet], t.Discount[CatSublet]) +
                          Net(t.Subtotal[CatNonTaxSublet], t.Discount[CatSublet]) +
                          Net(t.Subtotal[CatWaste], t.Discount[CatWaste]) +
                          Net(t.Subtotal[CatNonTaxWaste], t.Discount[CatWaste]) - t.Subtotal[CatCredit];
    f.Cost = cost;
    f.Price = price;
    f.Profit = price - cost;
    f.Margin = price == 0 ? 0.0 : static_cast<double>(f.Profit) / static_cast<double>(price) * 100.0;
    return f;
}

void frmWOEdit::ShowCostPrice() {
    const CostFigures f = WoCostFigures(CurrWo.Totals);
    lblCost.Caption = "Cost: " + common::CentsText(f.Cost);
    lblPrice.Caption = "Price: " + common::CentsText(f.Price);
    lblProfit.Caption = "Profit: " + common::CentsText(f.Profit);
    lblMargin.Caption = "Margin: " + basic::Format(f.Margin, "0.0000");
    // They stand in the top row of the detail area, which the plain list covers: they are
    // seen only beside the cost list.
    for (ui::Label* figure : {&lblCost, &lblPrice, &lblProfit, &lblMargin}) figure->Visible = WoDetailC.Visible;
}

void frmWOEdit::Form_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    (void)X;
    (void)Y;
    if (Button != ui::vbRightButton) return;
    const int before = common::FontFactor;
    common::PopupFontMenu(*this);
    if (common::FontFactor != before) Form_Resize();
}

void frmWOEdit::Frame1_MouseUp(int Button, int Shift, float X, float Y) { Form_MouseUp(Button, Shift, X, Y); }

void frmWOEdit::WoDetail_MouseUp(int Button, int Shift, float X, float Y) { Form_MouseUp(Button, Shift, X, Y); }

void frmWOEdit::WoDetail_DblClick() {
    if (ViewOnly || !cmdEdit.Enabled) return;
    cmdEdit_Click();
}

void frmWOEdit::WoDetailC_DblClick() {
    if (ViewOnly) return;
    cmdEdit_Click();
}

} // namespace workorders
