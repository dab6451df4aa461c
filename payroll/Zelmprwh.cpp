// payroll/Zelmprwh.cpp -- the withholding rule.
#include "payroll/Zelmprwh.h"

#include <climits>
#include <cmath>

#include "common/SystemRecords.h"
#include "platform/basic/Strings.h"

namespace payroll {

namespace {

// num / den rounded to the nearest whole number, an exact half to the even one (den > 0).
template <class Int>
Int DivHalfEven(Int num, Int den) {
    Int q = num / den, r = num % den;
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && (q & 1) != 0)) ++q;
    return q;
}

template <class Int>
int32_t Fit32(Int v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

constexpr int64_t Millionths = 1000000;

// The withholding of one bracket row on the taxable wages; an annual figure is divided by
// its factor to give the period's amount. 64 bits hold nearly every entry's figure (a
// 128-bit division is many times slower); the rest are worked in 128.
int32_t RowWithholding(const Payroll::PayTabRec& row, int64_t taxable, int64_t factor) {
    if (row.AllZero() || taxable < row.low) return 0;
    int64_t part = 0, scaled = 0;
    if (!__builtin_mul_overflow(int64_t{row.percent}, taxable - row.low, &part) &&
        !__builtin_add_overflow(int64_t{row.amount} * Millionths, part, &scaled))
        return Fit32(factor == 1 ? DivHalfEven<int64_t>(scaled, Millionths)
                                 : DivHalfEven<int64_t>(scaled, Millionths * factor));
    const __int128 wide = static_cast<__int128>(row.amount) * Millionths +
                          static_cast<__int128>(row.percent) * (taxable - row.low);
    return Fit32(DivHalfEven<__int128>(wide, static_cast<__int128>(Millionths) * factor));
}

// A 32-bit gross times a 32-bit rate always fits 64 bits.
int32_t RateOf(int32_t gross, int32_t rate) {
    return Fit32(DivHalfEven<int64_t>(int64_t{gross} * rate, Millionths));
}

} // namespace

int64_t MnFactor(uint8_t payPeriod) {
    constexpr int64_t factors[] = {52, 52, 26, 24, 12, 4, 2, 1, 360};
    return payPeriod <= 8 ? factors[payPeriod] : 52;
}

StateRule StateRuleOf(const std::string& companyState) {
    const std::string code = companyState.substr(0, 2);
    return code == "SC" ? StateRule::SC : code == "MN" ? StateRule::MN : StateRule::Plain;
}

TaxableWages TaxableOf(const Payroll::PayrollFigureFields& f, StateRule rule) {
    const int64_t gross = f.GrossPay;
    const int64_t n = f.NumExemptions;
    TaxableWages w;
    w.Federal = gross - int64_t{f.FederalAllowance} * n;
    w.Local = gross - int64_t{f.LocalAllowance} * n;
    if (rule == StateRule::SC) {
        // gross less a tenth of it, formed in floating point as the state's rule has it
        const double v = static_cast<double>(gross) - static_cast<double>(gross) * 0.1 -
                         static_cast<double>(int64_t{f.StateAllowance} * n);
        w.State = static_cast<int64_t>(std::nearbyint(v));   // the default rounding: half to even
    } else if (rule == StateRule::MN) {
        w.StateFactor = MnFactor(f.PayPeriod);
        w.State = w.StateFactor * gross - int64_t{f.AnnualStateAllowance} * n;
    } else {
        w.State = gross - int64_t{f.StateAllowance} * n;
    }
    return w;
}

TaxableWages TaxableOf(const Payroll::PayrollRec& rec, const std::string& companyState) {
    return TaxableOf(Payroll::FigureFieldsOf(rec), StateRuleOf(companyState));
}

Withheld Withhold(const Payroll::PayrollFigureFields& f, StateRule rule) {
    const TaxableWages w = TaxableOf(f, rule);
    Withheld out;
    out.Federal = RowWithholding(f.PayTabRow[Payroll::Federal], w.Federal, 1);
    out.State = RowWithholding(f.PayTabRow[Payroll::State], w.State, w.StateFactor);
    out.Local = RowWithholding(f.PayTabRow[Payroll::Local], w.Local, 1);
    const bool ficaExempt = f.FICAExempt != 0;
    out.FICA = ficaExempt ? 0 : RateOf(f.GrossPay, f.FicaPercent);
    out.Medicare = ficaExempt ? 0 : RateOf(f.GrossPay, f.MedicarePercent);
    out.StateIncomeTax = RateOf(f.GrossPay, f.SitPercent);
    out.LocalIncomeTax = RateOf(f.GrossPay, f.LocalPercent);
    // A 401K deduction is already out of GrossPay.
    const int64_t savings = f.Savings401K == 1 ? 0 : f.Savings;
    const int64_t net = int64_t{f.GrossPay} - out.FICA - out.Medicare - out.Federal - out.State - out.Local -
                        out.StateIncomeTax - out.LocalIncomeTax - f.Insurance - f.Uniform - savings;
    out.Net = Fit32(net);
    return out;
}

int32_t Zelmprwh(const std::string& state, Payroll::PayrollRec& rec, int32_t& federal, int32_t& stateWH,
                 int32_t& local) {
    const Withheld w = Withhold(Payroll::FigureFieldsOf(rec), StateRuleOf(state));
    federal = w.Federal;
    stateWH = w.State;
    local = w.Local;
    rec.FICA = w.FICA;
    rec.Medicare = w.Medicare;
    rec.FUTA = RateOf(rec.GrossPay, rec.TaxInfo.futa_percent);
    rec.SUTA = RateOf(rec.GrossPay, rec.TaxInfo.suta_percent);
    rec.StateIncomeTax = w.StateIncomeTax;
    rec.LocalIncomeTax = w.LocalIncomeTax;
    return w.Net;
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
