// payroll/PayStub.h -- the pay stub of a payroll just recorded: the employee, the pay
// set-up, this payroll's amounts and beside each its total since 1 January of the
// payroll's year, built by walking the employee's chain back to the year's start.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Employees.h"

namespace payroll {

// The amount field of the stub: cents as "###,##0.00", right-aligned in 10 characters; an
// amount too wide for the field widens it, so that no digit is cut.
std::string StubAmount(int64_t cents);

// The pieces both stubs (recording and reprint) are made of: a 20-character label and ": ",
// a money line "label: $amount [YTD: $total]", and the pay block of the employee's set-up.
std::string StubLabel(const std::string& text);
std::string StubMoneyLine(const std::string& label, int64_t amount, int64_t ytd);
std::vector<std::string> StubPayBlock(const common::EmpPayInfoRec& pay);

// The employee's identity lines, from the SSN (when `ssn`) down to "FICA Exempt".
std::vector<std::string> StubEmployeeLines(const common::EmployeeRec& emp, bool ssn);

// The stub's lines, top to bottom: the entry at `offset` is this payroll of the employee
// at `empIndex`, `dateText` its date as the window shows it. `additional` holds the
// additional federal, state and local amounts of this payroll; an amount the net pay
// cannot bear becomes 0. The line at index 3 is the company name alone: the printed stub
// puts "Payroll Stub" at its right edge. Raises the payroll file's or the database's error.
std::vector<std::string> PayStubLines(int32_t empIndex, int32_t offset, const std::string& dateText,
                                      std::array<int32_t, 3>& additional);

// The print job's name of a stub: "Payroll Stub", the employee's name and the payroll's date.
std::string PayStubJobName(const common::EmployeeRec& emp, const std::string& dateText);

// Prints the lines on the Report printer in Courier New 10 on character cells, as the job
// `jobName`.
void PrintPayStubLines(const std::vector<std::string>& lines, const std::string& jobName);

} // namespace payroll
