// payroll/Zelmprwh.cpp -- the withholding rule.
#include "payroll/Zelmprwh.h"

#include <climits>
#include <cmath>

#include "common/SystemRecords.h"
#include "platform/basic/Strings.h"

namespace payroll {

namespace {

// num / den rounded to the nearest whole number, an exact half to the even one (den > 0).
__int128 DivHalfEven(__int128 num, __int128 den) {
    __int128 q = num / den, r = num % den;
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && (q & 1) != 0)) ++q;
    return q;
}

int32_t Fit32(__int128 v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

constexpr int64_t Millionths = 1000000;

// The withholding of one bracket row on the taxable wages; an annual figure is divided by
// its factor to give the period's amount.
int32_t RowWithholding(const Payroll::PayTabRec& row, int64_t taxable, int64_t factor) {
    if (row.AllZero() || taxable < row.low) return 0;
    const __int128 scaled = static_cast<__int128>(row.amount) * Millionths +
                            static_cast<__int128>(row.percent) * (taxable - row.low);
    return Fit32(DivHalfEven(scaled, static_cast<__int128>(Millionths) * factor));
}

int32_t RateOf(int32_t gross, int32_t rate) {
    return Fit32(DivHalfEven(static_cast<__int128>(gross) * rate, Millionths));
}

int64_t Allowance(const std::array<int32_t, 9>& block, uint8_t period) { return period <= 8 ? block[period] : 0; }

} // namespace

int64_t MnFactor(uint8_t payPeriod) {
    constexpr int64_t factors[] = {52, 52, 26, 24, 12, 4, 2, 1, 360};
    return payPeriod <= 8 ? factors[payPeriod] : 52;
}

TaxableWages TaxableOf(const Payroll::PayrollRec& rec, const std::string& companyState) {
    const int64_t gross = rec.GrossPay;
    const int64_t n = rec.PayInfo.NumExemptions;
    const uint8_t p = rec.PayPeriod;
    const common::TaxRecord& t = rec.TaxInfo;
    TaxableWages w;
    w.Federal = gross - Allowance(t.federal_allowance, p) * n;
    w.Local = gross - Allowance(t.local_allowance, p) * n;
    const std::string code = companyState.substr(0, 2);
    if (code == "SC") {
        // gross less a tenth of it, formed in floating point as the state's rule has it
        const double v = static_cast<double>(gross) - static_cast<double>(gross) * 0.1 -
                         static_cast<double>(Allowance(t.state_allowance, p) * n);
        w.State = static_cast<int64_t>(std::nearbyint(v));   // the default rounding: half to even
    } else if (code == "MN") {
        w.StateFactor = MnFactor(p);
        w.State = w.StateFactor * gross - Allowance(t.state_allowance, 7) * n;
    } else {
        w.State = gross - Allowance(t.state_allowance, p) * n;
    }
    return w;
}

int32_t Zelmprwh(const std::string& state, Payroll::PayrollRec& rec, int32_t& federal, int32_t& stateWH,
                 int32_t& local) {
    const TaxableWages w = TaxableOf(rec, state);
    federal = RowWithholding(rec.PayTabRow[Payroll::Federal], w.Federal, 1);
    stateWH = RowWithholding(rec.PayTabRow[Payroll::State], w.State, w.StateFactor);
    local = RowWithholding(rec.PayTabRow[Payroll::Local], w.Local, 1);
    const common::TaxRecord& t = rec.TaxInfo;
    const bool ficaExempt = rec.PayInfo.FICAExempt != 0;
    rec.FICA = ficaExempt ? 0 : RateOf(rec.GrossPay, t.fica_percent);
    rec.Medicare = ficaExempt ? 0 : RateOf(rec.GrossPay, t.medicare_percent);
    rec.FUTA = RateOf(rec.GrossPay, t.futa_percent);
    rec.SUTA = RateOf(rec.GrossPay, t.suta_percent);
    rec.StateIncomeTax = RateOf(rec.GrossPay, t.sit_percent);
    rec.LocalIncomeTax = RateOf(rec.GrossPay, t.local_percent);
    const common::EmpPayInfoRec& pay = rec.PayInfo;
    // A 401K deduction is already out of GrossPay.
    const int64_t savings = t.savings_is_401K == 1 ? 0 : pay.Savings;
    const int64_t net = static_cast<int64_t>(rec.GrossPay) - rec.FICA - rec.Medicare - federal - stateWH - local -
                        rec.StateIncomeTax - rec.LocalIncomeTax - pay.Insurance - pay.Uniform - savings;
    return Fit32(net);
}

int32_t Zelmprwh(const std::string& state, std::string& memoryRecord, int32_t& federal, int32_t& stateWH,
                 int32_t& local) {
    memoryRecord.resize(Payroll::PayrollMemoryLen, '\0');
    Payroll::PayrollRec rec = Payroll::DecodePayrollMemory(memoryRecord);
    const int32_t net = Zelmprwh(state, rec, federal, stateWH, local);
    // Only the six tax fields change; the gap bytes and everything else stay as given.
    const std::string filled = Payroll::EncodePayrollMemory(rec);
    memoryRecord.replace(20, 24, filled, 20, 24);
    return net;
}

std::string CompanyState() { return basic::Left(common::SysRec.company_state + "   ", 3); }

} // namespace payroll
