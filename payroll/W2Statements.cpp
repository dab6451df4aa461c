// payroll/W2Statements.cpp -- the W-2 layouts and the statement table.
#include "payroll/W2Statements.h"

#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "platform/basic/Errors.h"
#include "platform/ui/Application.h"

namespace payroll {

namespace {

// The top statement; the bottom one lies 7920 twips lower, but for the boxes of
// BottomExceptions.
constexpr FormBox TopBoxes[] = {
    {"EIN", 0, 496, 4185, 285},          {"CompanyName", 0, 1152, 5760, 300}, {"CompanyAddr", 0, 1440, 5760, 300},
    {"CompanyCSZ", 0, 1728, 5760, 300},  {"EmpFirstName", 0, 2880, 2592, 300}, {"EmpLastName", 2736, 2880, 3168, 300},
    {"EmpName", 0, 3168, 5760, 300},     {"EmpAddr", 0, 3600, 5760, 300},     {"EmpCSZ", 0, 3888, 5760, 300},
    {"1", 6768, 496, 1725, 300},         {"3", 6768, 975, 1725, 300},         {"5", 6768, 1454, 1725, 300},
    {"7", 6768, 1933, 1725, 300},        {"9", 6768, 2448, 1728, 300},        {"11", 6768, 2871, 1725, 300},
    {"13_1", 6200, 3406, 420, 300},      {"13_2", 6900, 3406, 435, 300},      {"13_3", 7620, 3406, 435, 300},
    {"14", 6768, 3789, 1725, 285},       {"2", 9504, 496, 1725, 300},         {"4", 9504, 975, 1725, 300},
    {"6", 9504, 1454, 1725, 300},        {"8", 9504, 1933, 1725, 300},        {"10", 9504, 2412, 1725, 300},
    {"12a_1", 8784, 2871, 720, 300},     {"12a_2", 9504, 2871, 1725, 300},    {"12b_1", 8784, 3330, 720, 300},
    {"12b_2", 9504, 3330, 1725, 300},    {"12c_1", 8784, 3789, 720, 300},     {"12c_2", 9504, 3789, 1725, 300},
    {"12d_1", 8784, 4248, 720, 300},     {"12d_2", 9504, 4248, 1725, 300},    {"15_State", 0, 5040, 432, 300},
    {"15_SIN", 576, 5040, 2592, 300},    {"16", 3312, 5040, 1728, 300},       {"17", 5040, 5040, 1728, 300},
    {"18", 6768, 5040, 1728, 300},       {"19", 8496, 5040, 1296, 300},       {"20", 9792, 5040, 1164, 300},
};
// At 1440 twips to the inch this is 5.5 inches, half the height of a letter sheet.
constexpr double BottomOffset = 7920;

// The bottom boxes that do not follow the 7920-twip rule: top (-1 as the rule) and width
// (-1 as the top box).
struct Exception {
    // The name as in TopBoxes, without "A_" or "B_"; MakeW2Layout compares it as text.
    const char* Field;
    double Top, Width;
};
// By the rule box 9 would lie at 2448 + 7920 = 10368; it is set to 10332, 36 twips higher. The
// three parts of box 13 go the other way, to 11362 instead of 11326.
constexpr Exception BottomExceptions[] = {
    {"9", 10332, 1725},   {"13_1", 11362, -1}, {"13_2", 11362, -1}, {"13_3", 11362, -1}, {"15_State", -1, 420},
    {"15_SIN", -1, 2601}, {"16", -1, 1731},    {"17", -1, 1725},    {"20", -1, 1152},
};

} // namespace

// Makes the empty sheet on which a form's boxes are placed; the caller adds them to the detail
// section.
std::unique_ptr<print::ReportLayout> NewFormLayout(std::string caption, double reportWidth) {
    auto r = std::make_unique<print::ReportLayout>();
    r->Caption = std::move(caption);
    r->ReportWidth = reportWidth;
    // Hidden and without height, these sections take no room, so the positions of the boxes count
    // from the top of the detail.
    for (print::Section* s : {&r->ReportHeader, &r->PageHeader, &r->PageFooter, &r->ReportFooter}) {
        s->Visible = false;
        s->Height = 0;
    }
    // The lowest row of the W-2 ends exactly here: 5040 + 7920 + 300 = 13260. A box placed lower
    // needs a higher detail.
    r->Detail.Height = 13260;
    r->DetailsPerPage = 1;   // each row a sheet of its own
    r->BottomMargin = 0;     // the detail and the window's margins fill a letter sheet
    r->RightMargin = 0;
    r->DataReport_Error = [](print::ReportLayout&, const basic::RuntimeError& e) {
        ui::MsgBox("Source=" + e.Description(), ui::vbOKOnly);
    };
    return r;
}

// The font is set here for every box, so that all of a form's boxes print alike.
void AddFormBox(print::ReportLayout& r, const std::string& field, double left, double top, double width,
                double height) {
    print::ReportControl& c = r.Detail.Add(print::MakeTextBox(field, left, top, width, height, field));
    c.Font = print::Font{.Name = "Arial", .Size = 9.75, .Bold = true};
}

// Places each box twice, as "A_" for the upper and "B_" for the lower statement. These names must
// match the columns made by CreateW2Recordset.
std::unique_ptr<print::ReportLayout> MakeW2Layout(int taxYear) {
    const bool rev07 = taxYear >= 2007;
    auto r = NewFormLayout(rev07 ? "W-2 Wage and Tax Statement (rev 07)" : "W-2 Wage and Tax Statement", 11373);
    for (const FormBox& b : TopBoxes) {
        AddFormBox(*r, std::string("A_") + b.Field, b.Left, b.Top, b.Width, b.Height);
        // The rule comes first, and an exception may then replace the top, the width or both:
        // "15_State" keeps its top of 12960 and only narrows to 420.
        double top = b.Top + BottomOffset, width = b.Width;
        for (const Exception& e : BottomExceptions)
            if (std::string(e.Field) == b.Field) {
                if (e.Top >= 0) top = e.Top;
                if (e.Width >= 0) width = e.Width;
            }
        AddFormBox(*r, std::string("B_") + b.Field, b.Left, top, width, b.Height);
    }
    // Control number and social security number change places with the 2007 form, which is why
    // they are not in TopBoxes. The lower ones follow the usual offset, as in 2448 + 7920 = 10368.
    if (rev07) {
        AddFormBox(*r, "A_ControlNumber", 0, 2448, 4170, 285);
        AddFormBox(*r, "B_ControlNumber", 0, 10368, 4170, 285);
        AddFormBox(*r, "A_SSN", 2736, 0, 4185, 300);
        AddFormBox(*r, "B_SSN", 2736, 7920, 4185, 300);
    } else {
        AddFormBox(*r, "A_ControlNumber", 0, 0, 4170, 285);
        AddFormBox(*r, "B_ControlNumber", 0, 7920, 4170, 285);
        AddFormBox(*r, "A_SSN", 0, 2448, 4185, 300);
        AddFormBox(*r, "B_SSN", 0, 10368, 4185, 300);
    }
    return r;
}

// Starts from a new recordset, so rows of an earlier build are gone. All 41 "A_" columns come
// before the 41 "B_" columns; FillW2Fields relies on each half being contiguous and in the order
// of W2FieldNames.
void CreateW2Recordset(data::Recordset& rs) {
    rs = data::Recordset();
    for (const char* half : {"A_", "B_"})
        for (int i = 0; i < W2HalfFields; ++i)
            rs.AppendField(half + std::string(W2FieldNames[static_cast<size_t>(i)]), data::FieldType::Text,
                           W2FieldSizes[static_cast<size_t>(i)]);
    rs.Open();
}

// Writes to the current row and does not add one; the caller has to be on the right row already.
void FillW2Fields(data::Recordset& rs, const std::string& half, const W2Half& values) {
    // The half's fields lie in the table's order from its first one (CreateW2Recordset).
    const int first = rs.FieldIndex(half + "_" + W2FieldNames[0]);
    for (int i = 0; i < W2HalfFields; ++i) {
        const std::string& v = values[static_cast<size_t>(i)];
        if (v.empty()) continue;   // a box the statement leaves empty stays without a value
        rs[first + i] = data::Value(v);
    }
    rs.Update();
}

// Two statements share a row, and nextHalf_ tells which half is due. An odd number of statements
// leaves the lower half of the last row without values.
void W2Build::FillW2Half(const W2Half& values) {
    if (nextHalf_ == "A") {
        Statements.AddNew();
        FillW2Fields(Statements, "A", values);
        nextHalf_ = "B";
    } else {
        // The lower half belongs to the row opened last, either by the upper statement or by Run
        // as a blank one.
        Statements.MoveLast();
        FillW2Fields(Statements, "B", values);
        nextHalf_ = "A";
    }
}

// Builds the statement table anew, with the lists of what was printed and what needs attention.
// For three employees the rows hold 1 and 2, then 3; when the first is not to go on top, they hold
// blank and 1, then 2 and 3.
void W2Build::Run() {
    CreateW2Recordset(Statements);
    Printed.clear();
    TooWide.clear();
    BrokenHistories.clear();
    nextHalf_ = "A";
    // A row with an empty upper half is put in first, so that the first statement lands on the
    // lower half of the sheet.
    if (!FirstOnTop) {
        Statements.AddNew();
        Statements.Update();
        nextHalf_ = "B";
    }
    W2Year year;
    // With no employees chosen the payroll file is not touched, so a missing file raises no error
    // then. The history heads are requested because HeadOf is used in the loop.
    if (!EmpNumbers.empty()) year = ReadW2Year(Range, 0, true);
    int position = 0;
    const common::EmployeeFinder employees;
    // Summed for everybody in one pass before the loop, which then only looks totals up.
    const std::unordered_map<int32_t, W2EmpTotals> sums =
        EmpNumbers.empty() ? std::unordered_map<int32_t, W2EmpTotals>{} : SumEveryEmployee(year, CompanyState);
    for (const int32_t number : EmpNumbers) {
        // Counts every chosen number, also those skipped below, so the position ends at the size
        // of the list.
        if (Progress) Progress(++position);
        const auto summed = sums.find(number);
        const W2EmpTotals totals = summed == sums.end() ? W2EmpTotals{} : summed->second;
        // Without at least one cent of gross there is no statement. Leaving before FillW2Half also
        // keeps the alternation of halves intact, so no gap appears on the sheet.
        if (totals.GrossTotal < 1) continue;
        const common::EmployeeRec* found = employees.Find(number);
        // Pay under a number missing from the employee table yields no statement and no entry in
        // Printed.
        if (!found) continue;
        const common::EmployeeRec emp = *found;
        // The head as the file holds it beside the entries read: another station's payroll
        // since the window loaded its table moved it.
        if (!year.Entries.HistoryReachesAll(number, year.Entries.HeadOf(number, emp.LastPayrollOffset)))
            BrokenHistories.push_back(common::TrimNull(emp.EmpName));
        // Gathered per employee, so that the name can be put before each amount, as in "DOE, ANN,
        // box 1: 10000000.00". The statement is still filled, with that box empty; a broken
        // history does not hold it back either.
        std::vector<std::string> wide;
        const W2Half values = W2BoxValues(totals, emp, common::SysRec, Inputs, wide);
        for (const std::string& w : wide) TooWide.push_back(common::TrimNull(emp.EmpName) + ", " + w);
        FillW2Half(values);
        Printed.push_back(number);
    }
    // Both ends true at once means a table without rows, where there is no first row to move to.
    if (!Statements.IsEOF() || !Statements.IsBOF()) Statements.MoveFirst();
}

// Fills one row with sample text in both halves, to check the position of the boxes on the paper.
void FillAlignmentTest(data::Recordset& rs, const common::SysRecord& sys) {
    CreateW2Recordset(rs);
    W2Half h;
    const auto set = [&h](const char* field, const std::string& value) { h[static_cast<size_t>(W2FieldIndex(field))] = value; };
    const std::string city = CompanyCityLine(sys);
    set("ControlNumber", "XXXXXXXXXXXXXXX");
    set("EIN", common::TrimNull(sys.fed_id_number));
    set("CompanyName", common::TrimNull(sys.company_name));
    set("CompanyAddr", common::TrimNull(sys.company_address));
    set("CompanyCSZ", city);
    set("SSN", "123-45-6789");
    set("EmpName", "XXXXXXXXXXXXXXXXXXXXX");
    set("EmpLastName", "XXXXXXXXXXXXXXXXXXXXX");
    set("EmpFirstName", "XXXXXXXXXXXXXXX");
    set("EmpAddr", common::TrimNull(sys.company_address));
    set("EmpCSZ", city);
    // Ten characters, the widest amount BoxMoney accepts, so the sample shows whether the longest
    // figure stays inside its box.
    for (const char* f : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12a_2", "12b_2", "12c_2", "12d_2",
                          "16", "17", "18", "19"})
        set(f, "9999999.99");
    for (const char* f : {"12a_1", "12b_1", "12c_1", "12d_1", "13_1", "13_2", "13_3"}) set(f, "X");
    set("14", "XXXXXXXXXX");
    set("15_State", common::TrimNull(sys.company_state));
    set("15_SIN", common::TrimNull(sys.state_id_number));
    set("20", "XXXXXXXX");
    rs.AddNew();
    FillW2Fields(rs, "A", h);
    set("ControlNumber", "bbbbb");
    // No row is added in between, so this half goes on the same sheet as the upper one. The array
    // still holds all the other sample texts; only the control number differs.
    FillW2Fields(rs, "B", h);
    rs.MoveFirst();
}

} // namespace payroll
