// workorders/history/WoHistDetail.h -- the detail list of a read-only order, in both forms: the price
// view and the cost view, line for line the same items, built from CurrWo section by section.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"

namespace workorders {

// Cents as dollars, "0.00" (exact, no floating point).
std::string DollarText(int64_t cents);
// `text` cut or blank-filled to n characters, on the right (L) or the left (R).
std::string LeftIn(const std::string& text, size_t n);
std::string RightIn(const std::string& text, size_t n);

// Appends every section of CurrWo, in list order: Parts, Labor, Sublets, Waste/Misc,
// Credits, Payments/Charges, Notes, Discount, Checklist.
void LoadHistDetail(ui::ListBox& price, ui::ListBox& cost);

void LoadHistPartsDetail(ui::ListBox& price, ui::ListBox& cost);
void LoadHistLaborDetail(ui::ListBox& price, ui::ListBox& cost);
void LoadHistSubletDetail(ui::ListBox& price, ui::ListBox& cost);
void LoadHistWasteDetail(ui::ListBox& price, ui::ListBox& cost);
void LoadHistCreditDetail(ui::ListBox& price, ui::ListBox& cost);
void LoadHistPaymentDetail(ui::ListBox& price, ui::ListBox& cost);
void LoadHistNotesDetail(ui::ListBox& price, ui::ListBox& cost);
void LoadHistDiscountDetail(ui::ListBox& price, ui::ListBox& cost);
void LoadHistCheckListDetail(ui::ListBox& price, ui::ListBox& cost);

// Cost, price, profit and margin of CurrWo from its totals block.
struct HistCostFigures {
    int64_t Cost = 0, Price = 0, Profit = 0;
    double Margin = 0;
};
HistCostFigures CalcCostFigures();

} // namespace workorders
