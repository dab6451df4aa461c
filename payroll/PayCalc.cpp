// payroll/PayCalc.cpp -- CalcPay and the net-pay step.
#include "payroll/PayCalc.h"

#include <climits>
#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Strings.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "payroll/Zelmprwh.h"

namespace payroll {

namespace {

// Turns the texts of the payroll boxes into an entry held in cents and hundredths of an hour, then
// into net pay. Texts go through BoxValue and BoxScaled, where a number too large to read becomes
// infinite and fails the range check. CalcPay works on a copy of the entry and stores it only
// after the last check. NetPayStep must follow it, since it runs the withholding on the gross and
// bracket rows left there.
bool Fits(double v) { return std::isfinite(v) && v < 2147483647.5 && v >= -2147483648.5; }

// The cast is undefined outside 32 bits, so Fits must pass first. Its upper bound is exclusive
// because 2147483647.5 would round to 2147483648, while -2147483648.5 rounds to the even
// -2147483648, which still fits.
int32_t Round32(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

const char* TooLarge = "An amount is too large for the payroll record.";

} // namespace

double BoxValue(const std::string& text) {
    try {
        if (basic::IsNumeric(text)) return basic::CDbl(text);
        return basic::Val(text);
    } catch (const basic::RuntimeError&) {
        return HUGE_VAL;   // beyond any field
    }
}

bool BoxScaled(const std::string& text, double scale, int32_t& out) {
    const double v = BoxValue(text) * scale;
    if (!Fits(v)) return false;
    out = Round32(v);
    return true;
}

bool CalcPay(Payroll::PayrollRec& rec, uint8_t maritalStatus, const PayBoxes& boxes,
             const std::vector<Payroll::PayTabRec>& table, const std::string& companyState, std::string& error) {
    const std::string date = basic::Trim(boxes.PayrollDate);
    if (date.empty()) return true;
    if (!basic::IsDate(date)) {
        error = "Payroll date is not valid!";
        return false;
    }
    Payroll::PayrollRec r = rec;
    int32_t serial = static_cast<int32_t>(std::nearbyint(basic::CDate(date)));
    r.PayrollDate = common::DateToFile(serial);
    // Every figure is checked before any is kept.
    int32_t hours = 0, salaryCents = 0, insurance = 0, savings = 0, uniform = 0, commissionBase = 0, unused = 0;
    // The additional amounts have no place in the entry and are only checked here; NetPayStep
    // reads their texts again.
    if (!BoxScaled(boxes.HoursWorked, 100, hours) || !BoxScaled(boxes.Salary, 100, salaryCents) ||
        !BoxScaled(boxes.InsuranceDeduction, 100, insurance) || !BoxScaled(boxes.SavingsDeduction, 100, savings) ||
        !BoxScaled(boxes.UniformDeduction, 100, uniform) || !BoxScaled(boxes.CommissionOnAmount, 100, commissionBase) ||
        !BoxScaled(boxes.AdditionalFederal, 100, unused) || !BoxScaled(boxes.AdditionalState, 100, unused) ||
        !BoxScaled(boxes.AdditionalLocal, 100, unused)) {
        error = TooLarge;
        return false;
    }
    r.Hours = hours;
    // The limit is in hundredths of an hour like Hours. Weekly with 40 hours gives 4000, so 4500
    // splits into 4000 regular and 500 overtime. A period above 9 uses slot 0.
    const int64_t limit = static_cast<int64_t>(common::OvertimeHours[r.PayPeriod <= 9 ? r.PayPeriod : 0]) * 100;
    int64_t regular = r.Hours, overtime = 0;
    if (r.Hours > limit && r.PayInfo.OvertimeExempt != 1) {
        regular = limit;
        overtime = r.Hours - limit;
    }
    double commission = 0;
    if (r.PayInfo.CommissionPeriod != 0) {
        r.PayInfo.CommissionOnAmount = commissionBase;
        if (r.PayInfo.Commission > 0)
            commission = std::nearbyint((r.PayInfo.Commission / 10000.0) * (r.PayInfo.CommissionOnAmount / 100.0));
    } else {
        r.PayInfo.CommissionOnAmount = 0;
    }
    // The rate has no check of its own. An infinite rate makes the gross infinite, or not a number
    // when the hours are 0, and Fits refuses both.
    const double rate = BoxValue(boxes.HourlyRate);
    const double salary = BoxValue(boxes.Salary);
    // Hundredths of an hour times dollars per hour are already cents, so only the salary needs the
    // factor 100: 500 x 10 x 1.5 + 4000 x 10 = 47500.
    const double gross = static_cast<double>(overtime) * rate * 1.5 + static_cast<double>(regular) * rate +
                         salary * 100 + commission;
    if (!Fits(gross)) {
        error = TooLarge;
        return false;
    }
    r.GrossPay = Round32(gross);
    r.PayInfo.Salary = salaryCents;
    r.PayInfo.Insurance = insurance;
    r.PayInfo.Savings = savings;
    r.PayInfo.Uniform = uniform;
    if (r.TaxInfo.savings_is_401K == 1) {
        const int64_t taxable = static_cast<int64_t>(r.GrossPay) - r.PayInfo.Savings;
        if (taxable < INT32_MIN) {
            error = TooLarge;
            return false;
        }
        r.GrossPay = static_cast<int32_t>(taxable);
    }
    // The wages must be taken after the 401K savings have come off GrossPay, as they choose the
    // bracket rows.
    const TaxableWages w = TaxableOf(r, companyState);
    const uint8_t statePeriod = companyState.substr(0, 2) == "MN" ? 7 : r.PayPeriod;
    // Rows from an earlier calculation are cleared, so a tax type without a match ends up all
    // zero.
    r.PayTabRow = {};
    for (const Payroll::PayTabRec& row : table) {
        if (row.marital_status != maritalStatus) continue;
        const bool period = row.pay_period == (row.tax_type == Payroll::State ? statePeriod : r.PayPeriod);
        const int64_t taxable = row.tax_type == Payroll::Federal ? w.Federal
                                : row.tax_type == Payroll::State ? w.State
                                                                 : w.Local;
        // The tax type is checked before it serves as an index into PayTabRow. Both low and high
        // belong to the bracket.
        if (row.tax_type > Payroll::Local || !period || taxable < row.low || taxable > row.high) continue;
        r.PayTabRow[row.tax_type] = row;   // the last match wins
    }
    rec = r;
    return true;
}

void TakeAdditional(int64_t& net, std::array<int32_t, 3>& additional) {
    for (int32_t& amount : additional) {
        // A refused amount does not stop the later ones: with 10000 net, 8000 is taken, 3000
        // exceeds the 2000 left, and 2000 is still taken.
        if (amount <= net) net -= amount;
        else amount = 0;
    }
}

NetPayFigures NetPayStep(Payroll::PayrollRec& rec, const PayBoxes& boxes, const std::string& companyState) {
    NetPayFigures out;
    out.Net = Zelmprwh(companyState, rec, out.Federal, out.State, out.Local);
    if (rec.GrossPay <= 0) return out;
    const std::string* texts[] = {&boxes.AdditionalFederal, &boxes.AdditionalState, &boxes.AdditionalLocal};
    // This step reports no error, so a text that does not fit counts as 0.
    for (size_t k = 0; k < 3; ++k)
        if (!basic::Trim(*texts[k]).empty() && !BoxScaled(*texts[k], 100, out.Additional[k])) out.Additional[k] = 0;
    int64_t net = out.Net;
    TakeAdditional(net, out.Additional);
    out.Net = static_cast<int32_t>(net);
    return out;
}

} // namespace payroll
