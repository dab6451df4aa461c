// workorders/history/WoHistDetail.cpp -- the history window's detail list.
#include "workorders/history/WoHistDetail.h"

#include <cstdlib>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "common/Amounts.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "stores/WoFigures.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/WoDiscount.h"

namespace workorders {

using WorkOrders::CurrWo;

namespace {

// Turns the order in CurrWo into rows of two list boxes, a price view and a cost view, and works
// out its cost and profit figures. Each section loader reads CurrWo, leaves its section out when
// there is nothing to show, and appends through Both or Each, which add one row to both lists with
// the same item data. Row n therefore means the same item in either list, which the window relies
// on when it switches views. The loaders only append, so the caller loads CurrWo and clears the
// lists first.
void Both(ui::ListBox& price, ui::ListBox& cost, const std::string& line, int32_t data) {
    price.AddItem(line);
    price.SetItemData(price.NewIndex(), data);
    cost.AddItem(line);
    cost.SetItemData(cost.NewIndex(), data);
}

// The texts may differ between the views, but the row count and item data stay equal; adding to
// one list alone would shift every later row against the other.
void Each(ui::ListBox& price, ui::ListBox& cost, const std::string& p, const std::string& c, int32_t data) {
    price.AddItem(p);
    price.SetItemData(price.NewIndex(), data);
    cost.AddItem(c);
    cost.SetItemData(cost.NewIndex(), data);
}

std::string T(const std::string& s) { return common::TrimNull(s); }

std::string DateText(int32_t day) { return basic::Format(common::DateFromFile(day), "mm/dd/yyyy"); }

// Rate (millionths) of an amount, to whole cents, halves to the even cent.
int64_t RateOf(int64_t amount, int64_t rate) {
    // The product is formed in 128 bits so that a large amount times a rate in millionths cannot
    // overflow. For 70 cents at 50000 (5%) it is 3500000, giving q = 3 and r = 500000.
    const __int128 p = static_cast<__int128>(amount) * rate;
    __int128 q = p / 1000000, r = p % 1000000;
    // The remainder takes the sign of the product, so its size alone is compared with the half.
    if (r < 0) r = -r;
    // An exact half moves q away from zero only when q is odd: 3.5 cents becomes 4, 2.5 stays 2,
    // and -3.5 becomes -4.
    if (r * 2 > 1000000 || (r * 2 == 1000000 && (q % 2) != 0)) q += p < 0 ? -1 : 1;
    return static_cast<int64_t>(q);
}

std::vector<WorkOrders::MechanicPay> MechanicTable() {
    std::vector<WorkOrders::MechanicPay> pay;
    for (const common::EmployeeRec& e : common::EmployeeTable) {
        // Employee number 0 is passed over, so such a table entry never reaches the labor cost
        // calculation.
        if (e.EmpNumber == 0) continue;
        pay.push_back({e.EmpNumber, e.PayInfo.Wage, e.PayInfo.WagePeriod, e.PayInfo.Salary,
                       e.PayInfo.SalaryPeriod, e.PayInfo.CommissionPeriod, e.PayInfo.Commission});
    }
    return pay;
}

void ExtraSection(ui::ListBox& price, ui::ListBox& cost, const std::vector<WorkOrders::WoExtraLine>& lines,
                  const std::string& header) {
    // The first pass decides whether the heading appears: it takes at least one line whose vendor
    // is neither blank nor a free key. The second pass skips only free keys, so once the heading
    // is there a line with a blank vendor is listed too.
    const size_t end = WorkOrders::ListEnd(lines);
    bool any = false;
    for (size_t i = 0; i < end; ++i) {
        const std::string v = basic::Trim(T(lines[i].Vendor));
        if (!v.empty() && !WorkOrders::IsFreeKey(lines[i].Vendor)) any = true;
    }
    if (!any) return;
    Both(price, cost, header, -1);
    for (size_t i = 0; i < end; ++i) {
        const WorkOrders::WoExtraLine& e = lines[i];
        if (WorkOrders::IsFreeKey(e.Vendor)) continue;
        // The item data is the line's index in the order's own list, not the row number. It stays
        // right when free lines are skipped or one item fills several rows.
        const int32_t d = static_cast<int32_t>(i);
        const std::string vendor = basic::Trim(T(e.Vendor));
        // Both forms are 86 characters wide: 66 + 5 + 15 in the price view, 66 + 10 + 10 in the
        // cost view.
        Each(price, cost, LeftIn(vendor, 66) + std::string(5, ' ') + RightIn(DollarText(e.Price), 15),
             LeftIn(vendor, 66) + RightIn(DollarText(e.Cost), 10) + RightIn(DollarText(e.Price), 10), d);
        size_t pos = 0;
        // Up to four tab-separated pieces become rows of their own and blank ones are dropped:
        // "A", tab, tab, "B" gives two rows. After the last piece pos is one past the end of the
        // text, which stops the loop.
        for (int part = 0; part < 4 && pos <= e.Description.size(); ++part) {
            size_t tab = e.Description.find('\t', pos);
            if (tab == std::string::npos) tab = e.Description.size();
            const std::string piece = basic::Trim(T(e.Description.substr(pos, tab - pos)));
            if (!piece.empty()) Both(price, cost, std::string(5, ' ') + piece, d);
            pos = tab + 1;
        }
    }
}

} // namespace

std::string DollarText(int64_t cents) { return common::CentsText(cents); }

// The result has exactly n characters, which is what lines up the columns: "ABCDE" in 3 gives
// "ABC", "AB" in 3 gives "AB" and one blank.
std::string LeftIn(const std::string& text, size_t n) {
    std::string s = text.substr(0, std::min(n, text.size()));
    s.resize(n, ' ');
    return s;
}

// Short text gets its blanks in front, so "7" in 3 ends in the third column. Text of n characters
// or more keeps its first n.
std::string RightIn(const std::string& text, size_t n) {
    if (text.size() >= n) return text.substr(0, n);
    return std::string(n - text.size(), ' ') + text;
}

void LoadHistPartsDetail(ui::ListBox& price, ui::ListBox& cost) {
    const auto& parts = CurrWo.Parts;
    // A done key in the first line means the list holds nothing, so not even the heading is added.
    if (parts.empty() || WorkOrders::IsDoneKey(parts[0].StockNumber)) return;
    Both(price, cost, "____Parts____", -1);
    const size_t end = WorkOrders::ListEnd(parts);
    for (size_t i = 0; i < end; ++i) {
        const WorkOrders::WoPartLine& p = parts[i];
        if (WorkOrders::IsFreeKey(p.StockNumber)) continue;
        const std::string number = LeftIn(T(p.StockNumber), 21);
        const std::string qty = RightIn(std::to_string(p.Quantity), 6);
        // The quantity is widened before the multiplication, so the product is formed in 64 bits.
        const int64_t ext = static_cast<int64_t>(p.Quantity) * p.Price;
        const int64_t extCost = static_cast<int64_t>(p.Quantity) * p.Cost;
        // Both rows are 86 characters wide. The cost view cuts the description from 39 to 27 and
        // the two price columns from 10 to 8, which frees the 16 characters for its two cost
        // columns.
        Each(price, cost,
             number + LeftIn(T(p.Description), 39) + qty + RightIn(DollarText(p.Price), 10) + RightIn(DollarText(ext), 10),
             number + LeftIn(T(p.Description), 27) + qty + RightIn(DollarText(p.Cost), 8) +
                 RightIn(DollarText(extCost), 8) + RightIn(DollarText(p.Price), 8) + RightIn(DollarText(ext), 8),
             static_cast<int32_t>(i));
    }
}

void LoadHistLaborDetail(ui::ListBox& price, ui::ListBox& cost) {
    const auto& labor = CurrWo.Labor;
    if (labor.empty() || WorkOrders::IsDoneKey(labor[0].Text[0])) return;
    Both(price, cost, "____Labor____", -1);
    // Built once ahead of the loop, because the cost of each labor line is looked up in it.
    const std::vector<WorkOrders::MechanicPay> pay = MechanicTable();
    const size_t end = WorkOrders::ListEnd(labor);
    for (size_t i = 0; i < end; ++i) {
        const WorkOrders::WoLaborLine& l = labor[i];
        if (WorkOrders::IsFreeKey(l.Text[0])) continue;
        const int32_t d = static_cast<int32_t>(i);
        const std::string date = T(l.WorkDate);
        const std::string emp = common::SixDigits(l.EmployeeNumber);
        const int32_t laborCost = WorkOrders::GetMechanicLaborCost(l.Hours, l.Rate, l.EmployeeNumber, pay);
        // Hours pass through DollarText as well, since they are held in hundredths: 150 prints as
        // 1.50. After date and employee both views use 80 characters, 60 + 10 + 10 against 54 + 10
        // + 8 + 8.
        Each(price, cost,
             date + emp + RightIn(DollarText(l.Hours), 60) + RightIn(DollarText(l.Rate), 10) +
                 RightIn(DollarText(l.Amount), 10),
             date + emp + RightIn(DollarText(l.Hours), 54) + RightIn(DollarText(l.Rate), 10) +
                 RightIn(DollarText(laborCost), 8) + RightIn(DollarText(l.Amount), 8),
             d);
        if (l.FollowupDate > 0) {
            // A day count other than zero wins; the mileage is shown only when the days are 0.
            const bool days = l.FollowupDays != 0;
            Both(price, cost,
                 "     Followup in " + RightIn(std::to_string(days ? l.FollowupDays : l.FollowupMiles), 6) +
                     (days ? " days  on " : " miles on ") + DateText(l.FollowupDate),
                 d);
        }
        // The first text row is added even if it is blank, while the other seven need some text.
        Both(price, cost, "     " + LeftIn(T(l.Text[0]), 64), d);
        for (int k = 1; k < 8; ++k)
            if (!basic::Trim(T(l.Text[k])).empty()) Both(price, cost, "     " + LeftIn(T(l.Text[k]), 64), d);
    }
}

void LoadHistSubletDetail(ui::ListBox& price, ui::ListBox& cost) {
    ExtraSection(price, cost, CurrWo.Sublets, "____Sublets____");
}

void LoadHistWasteDetail(ui::ListBox& price, ui::ListBox& cost) {
    ExtraSection(price, cost, CurrWo.Waste, "____Waste/Misc____");
}

void LoadHistCreditDetail(ui::ListBox& price, ui::ListBox& cost) {
    const auto& credits = CurrWo.Credits;
    const size_t end = WorkOrders::ListEnd(credits);
    bool any = false;
    for (size_t i = 0; i < end; ++i)
        if (!basic::Trim(T(credits[i].Text1)).empty() && !WorkOrders::IsFreeKey(credits[i].Text1)) any = true;
    if (!any) return;
    Both(price, cost, "____Credits____", -1);
    for (size_t i = 0; i < end; ++i) {
        const WorkOrders::WoCreditLine& c = credits[i];
        if (WorkOrders::IsFreeKey(c.Text1)) continue;
        const int32_t d = static_cast<int32_t>(i);
        // The amount changes sign for display, so a credit held as 2500 is listed as minus 25
        // dollars. It is widened before the sign is turned.
        Both(price, cost, "     " + LeftIn(T(c.Text1), 66) + RightIn(DollarText(-static_cast<int64_t>(c.Amount)), 15), d);
        for (const std::string* t : {&c.Text2, &c.Text3, &c.Text4})
            if (!T(*t).empty()) Both(price, cost, "     " + LeftIn(T(*t), 66), d);
    }
}

void LoadHistPaymentDetail(ui::ListBox& price, ui::ListBox& cost) {
    const WorkOrders::WoTotalsRec& t = CurrWo.Totals;
    auto line = [](int32_t day, int method, int64_t amount) {
        // A code outside 0 to 12 has no entry in the name table; it gives a blank name of the same
        // width, so the amount column does not move.
        const std::string name = method >= 0 && method < 13 ? basic::Trim(WorkOrders::PayMethodNames[static_cast<size_t>(method)]) : "";
        return RightIn(DateText(day), 66) + " " + RightIn(name, 9) + " " + RightIn(DollarText(amount), 9);
    };
    // Without a split there is at most one payment row, for the whole order total. It needs a
    // payment method, a status other than OPEN and a paid date of at least 1.
    if (t.PaymentMethod != WorkOrders::PayMethodSplit) {
        const int32_t paid = t.Date[WorkOrders::DatePaid];
        if (t.PaymentMethod != 0 && basic::UCase(basic::Trim(T(CurrWo.Status))) != "OPEN" && paid >= 1) {
            Both(price, cost, "____Payments/Charges____", -1);
            Both(price, cost, line(paid, t.PaymentMethod, t.WorkorderTotal), -1);
        }
        return;
    }
    bool header = false;
    for (int i = 0; i < WorkOrders::SplitCount; ++i) {
        // Unused split slots hold 0 and are skipped; the heading waits for the first used slot. A
        // split row carries its slot number as item data, where the single payment carries -1.
        if (t.SplitAmount[static_cast<size_t>(i)] == 0) continue;
        if (!header) Both(price, cost, "____Payments/Charges____", -1);
        header = true;
        Both(price, cost, line(t.SplitDate[static_cast<size_t>(i)], t.SplitType[static_cast<size_t>(i)],
                               t.SplitAmount[static_cast<size_t>(i)]),
             i);
    }
}

void LoadHistNotesDetail(ui::ListBox& price, ui::ListBox& cost) {
    if (!basic::Trim(T(CurrWo.Notes[0][0])).empty()) Both(price, cost, "____Notes____", -1);
    for (int n = 0; n < 30; ++n) {
        const WorkOrders::Note& note = CurrWo.Notes[static_cast<size_t>(n)];
        int last = -1;
        for (int k = 0; k < 8; ++k)
            if (!basic::Trim(T(note[static_cast<size_t>(k)])).empty()) last = k;
        for (int k = 0; k <= last; ++k)
            Both(price, cost, (k == 0 ? std::string("->   ") : std::string(5, ' ')) + note[static_cast<size_t>(k)], n);
    }
}

void LoadHistDiscountDetail(ui::ListBox& price, ui::ListBox& cost) {
    const WorkOrders::WoTotalsRec& t = CurrWo.Totals;
    // The discount is worked out again from the subtotals. Sublets and waste each add their taxed
    // and untaxed subtotals before the rate is applied, so each pair is rounded once.
    const int64_t discount = t.DollarDiscount + RateOf(t.Subtotal[WorkOrders::CatParts], t.Discount[0]) +
                             RateOf(t.Subtotal[WorkOrders::CatLabor], t.Discount[1]) +
                             RateOf(static_cast<int64_t>(t.Subtotal[WorkOrders::CatSublet]) + t.Subtotal[WorkOrders::CatNonTaxSublet], t.Discount[2]) +
                             RateOf(static_cast<int64_t>(t.Subtotal[WorkOrders::CatWaste]) + t.Subtotal[WorkOrders::CatNonTaxWaste], t.Discount[3]);
    if (discount == 0) return;
    Both(price, cost, "____Discount____", -1);
    Both(price, cost, "Totals include a discount of $" + DollarText(discount), -1);
}

void LoadHistCheckListDetail(ui::ListBox& price, ui::ListBox& cost) {
    if (!WorkOrders::WoCheckListSet) return;
    Both(price, cost, "____Checklist____", -1);
    // Counts unselected entries too, so the item data is the entry's index in CheckListTable.
    int32_t i = 0;
    for (const common::CheckListEntry& e : common::CheckListTable) {
        if (e.Selected) {
            // Headings in brackets get no value columns. The test for empty text comes first, so
            // the first character is read only if there is one.
            if (!e.Text.empty() && e.Text[0] == '[') Both(price, cost, LeftIn(e.Text, 25), i);
            else
                Both(price, cost,
                     "    " + LeftIn(e.Text, 25) + " " + LeftIn(e.Value1.empty() ? "______________" : e.Value1, 24) +
                         "  " + LeftIn(e.Value2.empty() ? "______________" : e.Value2, 14),
                     i);
        }
        ++i;
    }
}

void LoadHistDetail(ui::ListBox& price, ui::ListBox& cost) {
    // The order of these calls is the order of the sections on screen, since each loader appends
    // at the end of both lists.
    LoadHistPartsDetail(price, cost);
    LoadHistLaborDetail(price, cost);
    LoadHistSubletDetail(price, cost);
    LoadHistWasteDetail(price, cost);
    LoadHistCreditDetail(price, cost);
    LoadHistPaymentDetail(price, cost);
    LoadHistNotesDetail(price, cost);
    LoadHistDiscountDetail(price, cost);
    LoadHistCheckListDetail(price, cost);
}

HistCostFigures CalcCostFigures() {
    const WorkOrders::WoTotalsRec& t = CurrWo.Totals;
    HistCostFigures f;
    for (int i = 0; i <= 5; ++i) f.Cost += t.Cost[static_cast<size_t>(i)];
    // Maps six subtotal categories to four discount rates: categories 4 and 5 use rates 2 and 3
    // again. Here each category is discounted and rounded by itself.
    const int rateOf[6] = {0, 1, 2, 3, 2, 3};
    for (int i = 0; i <= 5; ++i) {
        const int64_t sub = t.Subtotal[static_cast<size_t>(i)];
        f.Price += sub - RateOf(sub, t.Discount[static_cast<size_t>(rateOf[i])]);
    }
    // The dollar discount and the credits come off after the percentage discounts, so the rates do
    // not reduce them.
    f.Price -= t.DollarDiscount;
    f.Price -= t.Subtotal[WorkOrders::CatCredit];
    f.Profit = f.Price - f.Cost;
    // Margin is profit in percent of price: a price of 10000 and a cost of 6000 give 40. A price
    // of 0 gives 0 instead of a division by zero.
    f.Margin = f.Price == 0 ? 0.0 : static_cast<double>(f.Profit) / static_cast<double>(f.Price) * 100.0;
    return f;
}

} // namespace workorders
