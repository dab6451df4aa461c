// workorders/printing/WoPrintPayments.cpp -- payments and balance on the three printing roads.
#include "workorders/printing/WoPrintPayments.h"

#include <string>

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "platform/basic/Errors.h"
#include "stores/WorkOrders.h"
#include "workorders/printing/WoPrint.h"
#include "workorders/printing/WoPrintFrame.h"
#include "workorders/printing/WoReport.h"

namespace workorders {

// The store's records and state, by their own names.
using namespace WorkOrders;

namespace {

// Prints the payments of CurrWo and the balance left after them. WoPayments decides what counts as
// a payment and may set WoPrintBalance to 0, so both printing paths call it before they print the
// balance. The direct layouts share PrintPayments and differ only in the width of the first field.
// A method number outside PayMethodNames raises a subscript error, which ends the section at that
// payment.
std::string MethodName(uint8_t method) {
    if (method >= WorkOrders::PayMethodNames.size()) basic::Raise(basic::ErrSubscript);
    return common::TrimNull(WorkOrders::PayMethodNames[method]);
}

bool IsSplit() { return CurrWo.Totals.PaymentMethod == PayMethodSplit; }

// Three fields of 10 follow the first one, so a line is 94 characters wide with 64 and 118 with
// 88.
void PrintPayments(size_t firstWidth) {
    const std::vector<WoPayment> payments = WoPayments();
    // Without payments the balance line is left out too, not just the heading.
    if (payments.empty()) return;
    const std::string blank(firstWidth, ' ');
    const std::string header = LeftField("____Payments/Charges____", firstWidth) + RightField("Date   ", 10) +
                               RightField("Type", 10) + RightField("Amount", 10);
    bool pending = true;
    for (const WoPayment& pay : payments) {
        if (pending) {
            PrintWoLine(header);
            NewWoPage(1);
            pending = false;
        }
        PrintWoLine(blank + RightField(DayNumberText(pay.Date, "mm/dd/yyyy"), 10) +
                    RightField(MethodName(pay.Method), 10) + RightField(CentsText(pay.Amount), 10));
        const bool newPage = NewWoPage(1);
        // Only between split payments does a new page bring the heading again.
        if (IsSplit()) pending = newPage;
    }
    // The balance label sits in the type column and its amount under the payment amounts.
    PrintWoLine(blank + std::string(10, ' ') + RightField("Balance:", 10) + RightField(CentsText(WoPrintBalance), 10));
    NewWoPage(1);
    PrintWoLine(" ");
    NewWoPage(1);
}

} // namespace

std::vector<WoPayment> WoPayments() {
    const WoTotalsRec& t = CurrWo.Totals;
    std::vector<WoPayment> payments;
    if (IsSplit()) {
        // A slot counts as used by its amount alone. Negative amounts are kept, so 50.00 and
        // -50.00 give two payments, and this branch leaves WoPrintBalance as it is.
        for (int i = 0; i < SplitCount; ++i)
            if (t.SplitAmount[i] != 0) payments.push_back({t.SplitDate[i], t.SplitType[i], t.SplitAmount[i]});
        return payments;
    }
    // An order that was never paid shows no payment, whatever its status.
    if (CurrWo.Status == "OPEN" || t.PaymentMethod == 0 || t.Date[DatePaid] <= 0) return payments;
    payments.push_back({t.Date[DatePaid], t.PaymentMethod, t.WorkorderTotal});
    // Only the printed balance changes, not CurrWo.Balance. With total and balance both 93546 it
    // becomes 0; a second call then finds no match and changes nothing more.
    if (t.WorkorderTotal == WoPrintBalance) WoPrintBalance = 0;
    return payments;
}

void PrintWoPayments() { PrintPayments(64); }
void PrintWoPaymentsSideBySide() { PrintPayments(88); }

void AddWoPaymentRows() {
    const std::vector<WoPayment> payments = WoPayments();
    if (!payments.empty()) {
        AddWoReportRow("____Payments/Charges____", " ", "Date   ", "Type", "Amount");
        for (const WoPayment& pay : payments)
            AddWoReportRow(" ", " ", DayNumberText(pay.Date, "mm/dd/yy"), MethodName(pay.Method), CentsText(pay.Amount));
        AddWoReportRow(" ", " ", " ", "Balance:", CentsText(WoPrintBalance));
        AddWoReportBlankRow();
    }
    // The comment stands outside the payment check, so it reaches the report for an unpaid order
    // as well.
    const std::string comment = common::TrimNull(CurrWo.PaymentComment);
    if (!comment.empty()) {
        AddWoReportRow(comment);
        AddWoReportBlankRow();
    }
}

} // namespace workorders
