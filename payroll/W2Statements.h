// payroll/W2Statements.h -- the W-2 statements: the two layouts of the pre-printed stock
// (rptW2 before 2007, rptW2_07 from 2007 on), the statement table with two statements a
// row (the A_ fields on the top half of a sheet, the B_ fields on the bottom half), its
// build over one employee or the list, and the alignment test's pattern.
//
// The build only fills the table: whoever prints it stamps the history, and only once the
// printer took the job, so that a cancelled printer dialog records nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "payroll/W2Figures.h"
#include "platform/data/Recordset.h"
#include "platform/print/ReportLayout.h"

namespace payroll {

// A layout for pre-printed stock: only its detail band, 13260 twips high, with the boxes
// added by AddFormBox (Arial 9.75 bold, each showing its own field). A run-time error while
// it is shown or printed is told as "Source=" and the error's text before it goes on.
std::unique_ptr<print::ReportLayout> NewFormLayout(std::string caption, double reportWidth);
void AddFormBox(print::ReportLayout& r, const std::string& field, double left, double top, double width, double height);

// Where a field's box lies on the stock, in twips.
struct FormBox {
    const char* Field;
    double Left, Top, Width, Height;
};

// The program's one instance of a form's layout for the tax year (the layout before 2007 or
// the one from 2007 on), made by `make` on first use, so that the preview keeps its place
// from one showing to the next. The window sets its margins and data source each time.
template <std::unique_ptr<print::ReportLayout> (*make)(int taxYear)>
print::ReportLayout& SharedFormLayout(int taxYear) {
    if (taxYear >= 2007) {
        static const std::unique_ptr<print::ReportLayout> rev07 = make(2007);
        return *rev07;
    }
    static const std::unique_ptr<print::ReportLayout> before07 = make(2006);
    return *before07;
}

// rptW2 or rptW2_07 by the tax year, its boxes bound to the statement table's fields.
std::unique_ptr<print::ReportLayout> MakeW2Layout(int taxYear);
inline print::ReportLayout& W2Layout(int taxYear) { return SharedFormLayout<MakeW2Layout>(taxYear); }

// Opens `rs` empty with the 82 fields of the statement table.
void CreateW2Recordset(data::Recordset& rs);

// Fills one half ("A" or "B") of the current row of `rs`.
void FillW2Fields(data::Recordset& rs, const std::string& half, const W2Half& values);

// One build of the statement table.
struct W2Build {
    // In: the employees to scan, in list order (one, or every entry after the "all" one).
    std::vector<int32_t> EmpNumbers;
    bool FirstOnTop = true;          // the first statement's half
    TaxYearRange Range;
    W2Inputs Inputs;
    std::string CompanyState;        // 3 characters, for the withholding routine
    std::function<void(int position)> Progress;   // the list position being scanned

    // Out: the statements, the employees who got one (in order), the boxes too wide.
    data::Recordset Statements;
    std::vector<int32_t> Printed;
    std::vector<std::string> TooWide;
    // The names of those among them whose history does not reach every payroll the statement
    // counts (Payroll::DatedEntries::HistoryReachesAll).
    std::vector<std::string> BrokenHistories;

    // Sums every employee of EmpNumbers over the tax year read once and fills the table;
    // raises the payroll file's or the database's error.
    void Run();

private:
    void FillW2Half(const W2Half& values);
    std::string nextHalf_ = "A";
};

// The alignment test: one row, both halves filled with the fixed pattern.
void FillAlignmentTest(data::Recordset& rs, const common::SysRecord& sys);

} // namespace payroll
