// workorders/dialogs/frmWOTotals.h -- the first closing dialog: the order's figures per category, its
// discounts and tax rates, on a private copy of the figures block.
//
//     frmWOTotals f;
//     f.ReadOnly = status == "PAID" || viewOnly;
//     f.Show(ui::vbModal);
//     if (f.OkPressed) { ... CurrWo.Totals holds the saved figures ... }
//     f.Unload();
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/WoRecords.h"

namespace workorders {

// What CalcTotals works out beside the block's own WorkorderTax and WorkorderTotal.
struct TotalsFigures {
    std::array<int32_t, 8> NetAmount{};   // cents after discounts; 6 and 7 stay 0
    std::array<int32_t, 4> TaxAmount{};   // parts, labor, sublet, waste
    std::array<double, 4> MarginRatio{};  // sublet and waste include their non-taxable parts
    double TotalMargin = 0;
    int32_t HoursTotal = 0;               // hundredths
};

// Recomputes the nets, taxes, WorkorderTax, WorkorderTotal, margins and the labor hours.
// A sum beyond 32 bits raises run-time error 6 and leaves `totals` as it was.
TotalsFigures CalcTotals(WorkOrders::WoTotalsRec& totals,
                         const std::vector<WorkOrders::WoLaborLine>& labor);

// Half to even: to a whole number, and to hundredths.
double R0(double v);
double R2(double v);

class frmWOTotals : public ui::Form {
public:
    bool OkPressed = false;
    bool ReadOnly = false;

    ui::Label lblPartsSubtot{this, "lblPartsSubtot"}, lblPartsDiscPerc{this, "lblPartsDiscPerc"},
        lblPartsDiscDoll{this, "lblPartsDiscDoll"}, lblPartsTotal{this, "lblPartsTotal"},
        lblPartsProfit{this, "lblPartsProfit"}, lblPartsTaxRate{this, "lblPartsTaxRate"};
    ui::Label lblLaborSubtot{this, "lblLaborSubtot"}, lblLaborDiscPerc{this, "lblLaborDiscPerc"},
        lblLaborTotal{this, "lblLaborTotal"}, lblLaborHours{this, "lblLaborHours"},
        lblLaborProfit{this, "lblLaborProfit"}, lblLaborTaxRate{this, "lblLaborTaxRate"};
    ui::Label lblSubletSubtot{this, "lblSubletSubtot"}, lblSubletDiscPerc{this, "lblSubletDiscPerc"},
        lblSubletTotal{this, "lblSubletTotal"}, lblSubletProfit{this, "lblSubletProfit"},
        lblSubletTaxRate{this, "lblSubletTaxRate"};
    ui::Label lblWasteSubtot{this, "lblWasteSubtot"}, lblWasteDiscPerc{this, "lblWasteDiscPerc"},
        lblWasteTotal{this, "lblWasteTotal"}, lblWasteProfit{this, "lblWasteProfit"},
        lblWasteTaxRate{this, "lblWasteTaxRate"};
    ui::Label lblSubtotal{this, "lblSubtotal"}, lblTaxAll{this, "lblTaxAll"},
        lblCreditSubtot{this, "lblCreditSubtot"}, lblWorkorderTot{this, "lblWorkorderTot"},
        lblWorkorderProfit{this, "lblWorkorderProfit"};

    ui::TextBox PartsSubtot{this, "PartsSubtot"}, PartsDiscPerc{this, "PartsDiscPerc"},
        PartsDiscDoll{this, "PartsDiscDoll"}, PartsTotal{this, "PartsTotal"},
        PartsProfit{this, "PartsProfit"}, PartsTaxRate{this, "PartsTaxRate"}, PartsTax{this, "PartsTax"};
    ui::TextBox LaborSubtot{this, "LaborSubtot"}, LaborDiscPerc{this, "LaborDiscPerc"},
        LaborTotal{this, "LaborTotal"}, LaborHours{this, "LaborHours"}, LaborProfit{this, "LaborProfit"},
        LaborTaxRate{this, "LaborTaxRate"}, LaborTax{this, "LaborTax"};
    ui::TextBox SubletSubtot{this, "SubletSubtot"}, SubletDiscPerc{this, "SubletDiscPerc"},
        SubletTotal{this, "SubletTotal"}, SubletProfit{this, "SubletProfit"},
        SubletTaxRate{this, "SubletTaxRate"}, SubletTax{this, "SubletTax"};
    ui::TextBox WasteSubtot{this, "WasteSubtot"}, WasteDiscPerc{this, "WasteDiscPerc"},
        WasteTotal{this, "WasteTotal"}, WasteProfit{this, "WasteProfit"}, WasteTaxRate{this, "WasteTaxRate"},
        WasteTax{this, "WasteTax"};
    ui::TextBox Subtotal{this, "Subtotal"}, TaxAll{this, "TaxAll"}, CreditSubtot{this, "CreditSubtot"},
        WorkorderTot{this, "WorkorderTot"}, WorkorderProfit{this, "WorkorderProfit"};

    ui::CommandButton cmdApply{this, "cmdApply"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmWOTotals();

    // The working copy, for tests and the gallery.
    const WorkOrders::WoTotalsRec& Totals() const { return TotalsCopy; }

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void cmdApply_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

    struct EditBox {
        ui::TextBox* box;
        int32_t* field;
        int scale;              // 10000 for a percent, 100 for dollars
        ui::TextBox* next;
        const char* label;
    };
    void WireEditBox(EditBox& e);
    void EditBox_Change(EditBox& e);
    bool Recalculate();         // false (after a message) when a figure does not fit
    void ShowTotals();
    void SetEditBox(ui::TextBox& box, int32_t value, const char* pattern, double divisor);

    WorkOrders::WoTotalsRec TotalsCopy;
    TotalsFigures Figures;
    std::vector<EditBox> EditBoxes;
    std::vector<ui::TextBox*> TooLarge;   // edit boxes whose number does not fit
    bool Changed = false;
    bool Filling = false;
};

} // namespace workorders
