// payroll/PayCalc.h -- the arithmetic of recording a payroll: CalcPay fills the entry from
// the window's boxes and picks its bracket rows, the net-pay step runs the withholding and
// takes the additional withholding while the net pay allows. No windows here; the
// record-payroll window passes its box texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "stores/Payroll.h"

namespace payroll {

// The texts of the record-payroll window's boxes, as typed.
struct PayBoxes {
    std::string PayrollDate, HoursWorked, HourlyRate, Salary, CommissionOnAmount;
    std::string InsuranceDeduction, SavingsDeduction, UniformDeduction;
    std::string AdditionalFederal, AdditionalState, AdditionalLocal;
};

// The number a box holds: the whole text when it reads as a number ("1,234.50", "$12"),
// else the number it starts with (0 when none).
double BoxValue(const std::string& text);

// value x scale rounded half to even; false when it does not fit 32 bits.
bool BoxScaled(const std::string& text, double scale, int32_t& out);

// What the net-pay step gives the window.
struct NetPayFigures {
    int32_t Net = 0;                           // after the additional amounts taken
    int32_t Federal = 0, State = 0, Local = 0; // the withholding
    std::array<int32_t, 3> Additional{};       // federal, state, local: the amounts taken
};

// CalcPay: the entry's date, hours, gross and pay figures from the boxes and the bracket
// rows from `table` (the last matching row of each tax type). Nothing changes when the
// date box is empty. False with `error` set, and the entry unchanged, when a figure does
// not fit its 32-bit field.
bool CalcPay(Payroll::PayrollRec& rec, uint8_t maritalStatus, const PayBoxes& boxes,
             const std::vector<Payroll::PayTabRec>& table, const std::string& companyState, std::string& error);

// The net-pay step on the entry as CalcPay left it.
NetPayFigures NetPayStep(Payroll::PayrollRec& rec, const PayBoxes& boxes, const std::string& companyState);

// Takes the additional amounts from `net` in the order federal, state, local, each only
// when it is not larger than what is left; one not taken becomes 0.
void TakeAdditional(int64_t& net, std::array<int32_t, 3>& additional);

} // namespace payroll
