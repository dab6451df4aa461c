// payroll/W3Statement.h -- the W-3 transmittal: the year's totals over every employee of
// EmployeeTable (the W-2 sums of W2Figures.h over the year read once), the one-row table
// the form is printed from, and the two layouts (rptW3 before 2007, rptW3_07 from 2007).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/SysRec.h"
#include "payroll/W2Figures.h"
#include "payroll/W2Statements.h"
#include "platform/data/Recordset.h"
#include "platform/print/ReportLayout.h"

namespace payroll {

struct W3Totals {
    int64_t Count = 0;   // employees with a gross of at least 1 cent
    W2EmpTotals Sums;    // theirs added up
    // The names of those whose history does not reach every payroll counted here.
    std::vector<std::string> BrokenHistories;

    bool operator==(const W3Totals&) const = default;
};

// Every employee of EmployeeTable in table order, over the year read once. `progress` gets the
// table index being scanned. Raises the payroll file's or the database's error.
W3Totals SumW3Totals(const TaxYearRange& range, const std::string& companyState,
                     const std::function<void(int index)>& progress = {});

// The employer's contact as typed in the window.
struct W3Contact {
    std::string Contact, Email, Phone1, Phone2, Fax1, Fax2;
};

inline constexpr int W3Fields = 41;
extern const std::array<const char*, W3Fields> W3FieldNames;
extern const std::array<int, W3Fields> W3FieldSizes;

// Opens `rs` empty with the 41 fields.
void CreateW3Recordset(data::Recordset& rs);

// Adds the one row of the totals. A contact text longer than its field is cut to it; an
// amount too wide for its box leaves the box empty and adds "box <n>: <amount>" to the
// result, so that the caller prints nothing cut.
std::vector<std::string> FillW3(data::Recordset& rs, const W3Totals& totals, const common::SysRecord& sys,
                                const W3Contact& contact);

// Adds the alignment test's row.
void FillW3AlignmentTest(data::Recordset& rs, const common::SysRecord& sys);

// rptW3 or rptW3_07 by the tax year.
std::unique_ptr<print::ReportLayout> MakeW3Layout(int taxYear);
inline print::ReportLayout& W3Layout(int taxYear) { return SharedFormLayout<MakeW3Layout>(taxYear); }

} // namespace payroll
