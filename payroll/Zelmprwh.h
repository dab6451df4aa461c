// payroll/Zelmprwh.h -- our own withholding routine, in the place of the outside payroll
// library: the same call, the same record, one rule (payroll/README.md).
//
// Every reader of a payroll entry (recording, the pay stub, the payroll report and
// history, the wage statements) hands the entry to Zelmprwh and takes the withholding and
// net pay from it, so the rule depends on nothing but the entry and the company state:
// the same entry gives the same figures every time, on every workstation.
#pragma once

#include <cstdint>
#include <string>

#include "stores/Payroll.h"

namespace payroll {

// The taxable wages of the entry for the three withholdings (cents), formed from its
// GrossPay, PayPeriod, NumExemptions and the allowances of its TaxRec copy. For the company
// state "MN" the state figure is annual (StateFactor times the gross, less the annual
// allowance); StateFactor is 1 for every other state.
struct TaxableWages {
    int64_t Federal = 0, State = 0, Local = 0;
    int64_t StateFactor = 1;
};
TaxableWages TaxableOf(const Payroll::PayrollRec& rec, const std::string& companyState);

// The company state's rule for the state figure ("SC", "MN" or any other), told once for a
// run over many entries.
enum class StateRule : uint8_t { Plain, SC, MN };
StateRule StateRuleOf(const std::string& companyState);
TaxableWages TaxableOf(const Payroll::PayrollFigureFields& f, StateRule rule);

// What Zelmprwh gives for an entry and fills into it, bar FUTA and SUTA, from the fields it
// reads alone: Zelmprwh runs it, and so do the reports over a year of entries.
struct Withheld {
    int32_t Federal = 0, State = 0, Local = 0;
    int32_t FICA = 0, Medicare = 0, StateIncomeTax = 0, LocalIncomeTax = 0;
    int32_t Net = 0;   // before the additional withholding
};
Withheld Withhold(const Payroll::PayrollFigureFields& f, StateRule rule);

// The factor of the "MN" state figure by PayPeriod (Daily counts 360 days).
int64_t MnFactor(uint8_t payPeriod);

// Fills FICA, Medicare, FUTA, SUTA, StateIncomeTax and LocalIncomeTax of the entry, gives
// the federal, state and local withholding in the last three arguments, and returns the
// net pay (before the additional withholding, which callers take themselves). Every other
// field of the entry stays as it was.
int32_t Zelmprwh(const std::string& state, Payroll::PayrollRec& rec, int32_t& federal, int32_t& stateWH,
                 int32_t& local);

// The company state Zelmprwh is handed: the first three characters of SysRec's
// company_state, blank-padded.
std::string CompanyState();

// The same on the entry's 320-byte memory form, as the outside library was called.
int32_t Zelmprwh(const std::string& state, std::string& memoryRecord, int32_t& federal, int32_t& stateWH,
                 int32_t& local);

} // namespace payroll
