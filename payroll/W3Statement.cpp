// payroll/W3Statement.cpp -- the W-3 figures and layouts.
#include "payroll/W3Statement.h"

#include "common/Employees.h"
#include "common/FixedText.h"
#include "payroll/W2Statements.h"

namespace payroll {

// Adds up the year's W-2 sums for the employees in the table, turns them into a single row of text
// fields and describes where each field sits on the form. SumW3Totals produces the figures,
// CreateW3Recordset must open the table before FillW3 or FillW3AlignmentTest adds its row, and
// MakeW3Layout places boxes bound to the same field names. Those names tie everything together:
// the size lookup, the row filling and the box table match them as text, so a renamed field must
// change in all of them.
const std::array<const char*, W3Fields> W3FieldNames = {
    "A_a_Control", "A_b_1", "A_b_2", "A_b_3", "A_b_4", "A_b_5", "A_b_6", "A_b_7", "A_c_Count",
    "A_d_Establishment", "A_e_EIN", "A_f_CompanyName", "A_g_CompanyAddr", "A_g_CompanyCSZ", "A_h_Other_EIN",
    "A_1", "A_2", "A_3", "A_4", "A_5", "A_6", "A_7", "A_8", "A_9", "A_10", "A_11", "A_12",
    "A_13", "A_14", "A_15_State", "A_15_SIN", "A_16", "A_17", "A_18", "A_19",
    "A_Contact", "A_Email", "A_Phone_1", "A_Phone_2", "A_Fax_1", "A_Fax_2"};
// Parallel to W3FieldNames by index: entry 8 gives A_c_Count its 10 characters. A field inserted
// in one array must go in at the same position in the other.
const std::array<int, W3Fields> W3FieldSizes = {
    50, 3, 3, 3, 3, 3, 3, 3, 10, 50, 50, 50, 50, 50, 50, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
    50, 50, 50, 50, 10, 10, 10, 10, 50, 50, 5, 20, 5, 20};

namespace {

// Left, top, width and height of 40 of the 41 fields. A_a_Control is left out because its left
// edge depends on the tax year; MakeW3Layout adds it.
constexpr FormBox W3Boxes[] = {
    {"A_b_1", 1728, 496, 420, 300},      {"A_b_2", 2448, 496, 420, 300},     {"A_b_3", 3168, 496, 420, 300},
    {"A_b_4", 1728, 975, 420, 300},      {"A_b_5", 2448, 975, 420, 300},     {"A_b_6", 3168, 975, 420, 300},
    {"A_b_7", 3960, 975, 420, 300},      {"A_c_Count", 0, 1440, 1440, 300},  {"A_d_Establishment", 2448, 1440, 2880, 285},
    {"A_e_EIN", 0, 2016, 4185, 285},     {"A_f_CompanyName", 0, 2448, 5760, 300}, {"A_g_CompanyAddr", 0, 2880, 5760, 300},
    {"A_g_CompanyCSZ", 0, 3312, 5760, 300}, {"A_h_Other_EIN", 0, 4320, 4176, 300}, {"A_1", 6336, 496, 1725, 300},
    {"A_2", 9504, 496, 1725, 300},       {"A_3", 6336, 975, 1725, 300},      {"A_4", 9504, 975, 1725, 300},
    {"A_5", 6336, 1454, 1725, 300},      {"A_6", 9504, 1454, 1725, 300},     {"A_7", 6336, 1933, 1725, 300},
    {"A_8", 9504, 1933, 1725, 300},      {"A_9", 6336, 2412, 1725, 300},     {"A_10", 9504, 2412, 1725, 300},
    {"A_11", 6336, 2880, 1725, 300},     {"A_12", 9504, 2880, 1725, 300},    {"A_13", 6336, 3360, 4455, 285},
    {"A_14", 6336, 3840, 4464, 285},     {"A_15_State", 0, 4896, 435, 300},  {"A_15_SIN", 720, 4896, 2730, 300},
    {"A_16", 6336, 4824, 1875, 300},     {"A_17", 9504, 4824, 1725, 300},    {"A_18", 6336, 5256, 1875, 300},
    {"A_19", 9504, 5256, 1728, 300},     {"A_Contact", 0, 5832, 4320, 300},  {"A_Phone_1", 5040, 5832, 585, 300},
    {"A_Phone_2", 6048, 5832, 1290, 300}, {"A_Email", 0, 6264, 4320, 300},   {"A_Fax_1", 5040, 6264, 570, 300},
    {"A_Fax_2", 6048, 6264, 1305, 300},
};

// A name not in W3FieldNames yields 0, which makes Put cut the value to nothing.
int SizeOf(const std::string& field) {
    for (int i = 0; i < W3Fields; ++i)
        if (field == W3FieldNames[static_cast<size_t>(i)]) return W3FieldSizes[static_cast<size_t>(i)];
    return 0;
}

// Cuts silently, so an amount must go through BoxMoney first, which reports one that is too wide
// instead of letting it lose digits here.
void Put(data::Recordset& rs, const std::string& field, std::string value) {
    const size_t size = static_cast<size_t>(SizeOf(field));
    if (value.size() > size) value.resize(size);
    rs[field] = data::Value(value);
}

} // namespace

W3Totals SumW3Totals(const TaxYearRange& range, const std::string& companyState,
                     const std::function<void(int)>& progress) {
    W3Totals w;
    // With no employees the year is not read at all and the totals stay zero.
    if (common::EmployeeTable.empty()) return w;
    W2Year year = ReadW2Year(range, 0, true);
    const std::unordered_map<int32_t, W2EmpTotals> sums = SumEveryEmployee(year, companyState);
    for (size_t i = 0; i < common::EmployeeTable.size(); ++i) {
        // Called before the gross test, so skipped employees advance the progress too.
        if (progress) progress(static_cast<int>(i));
        const common::EmployeeRec& emp = common::EmployeeTable[i];
        const auto summed = sums.find(emp.EmpNumber);
        // An employee without an entry in the year's sums gets zero totals and is dropped by the
        // next test.
        const W2EmpTotals t = summed == sums.end() ? W2EmpTotals{} : summed->second;
        if (t.GrossTotal < 1) continue;
        // A history that falls short is only reported by name; the employee is still counted and
        // summed below. Employees skipped above are not checked.
        if (!year.Entries.HistoryReachesAll(emp.EmpNumber, year.Entries.HeadOf(emp.EmpNumber, emp.LastPayrollOffset)))
            w.BrokenHistories.push_back(common::TrimNull(emp.EmpName));
        ++w.Count;
        w.Sums.GrossTotal += t.GrossTotal;
        w.Sums.FicaTotal += t.FicaTotal;
        w.Sums.MedicareTotal += t.MedicareTotal;
        w.Sums.Savings401KTotal += t.Savings401KTotal;
        // FillW3 prints element 0 in A_2, 1 in A_17 and 2 in A_19.
        for (size_t k = 0; k < 3; ++k) w.Sums.WithholdingTotal[k] += t.WithholdingTotal[k];
    }
    return w;
}

void CreateW3Recordset(data::Recordset& rs) {
    // Starting from a new recordset drops any earlier fields and rows, so the same object can be
    // reused for another printing.
    rs = data::Recordset();
    for (int i = 0; i < W3Fields; ++i)
        rs.AppendField(W3FieldNames[static_cast<size_t>(i)], data::FieldType::Text, W3FieldSizes[static_cast<size_t>(i)]);
    rs.Open();
}

// Expects a recordset fresh from CreateW3Recordset: the row is added rather than replaced, so a
// second call would leave two rows.
std::vector<std::string> FillW3(data::Recordset& rs, const W3Totals& w, const common::SysRecord& sys,
                                const W3Contact& c) {
    std::vector<std::string> tooWide;
    // Skipping the two characters "A_" gives the box number used in the message, so "A_12" is
    // reported as box 12.
    const auto money = [&](const char* field, int64_t cents) { Put(rs, field, BoxMoney(field + 2, cents, tooWide)); };
    const W2EmpTotals& t = w.Sums;
    rs.AddNew();
    Put(rs, "A_a_Control", "");
    Put(rs, "A_b_1", "X");
    for (const char* f : {"A_b_2", "A_b_3", "A_b_4", "A_b_5", "A_b_6", "A_b_7", "A_d_Establishment", "A_h_Other_EIN"})
        Put(rs, f, " ");
    Put(rs, "A_c_Count", std::to_string(w.Count));
    Put(rs, "A_e_EIN", common::TrimNull(sys.fed_id_number));
    Put(rs, "A_f_CompanyName", common::TrimNull(sys.company_name));
    Put(rs, "A_g_CompanyAddr", common::TrimNull(sys.company_address));
    Put(rs, "A_g_CompanyCSZ", CompanyCityLine(sys));
    money("A_1", t.GrossTotal);
    money("A_2", t.WithholdingTotal[0]);
    // Savings are added on top of the gross here and in A_5, while A_1, A_16 and A_18 take the
    // gross alone. A gross of 5000000 cents with 200000 of savings gives 5200000 here and 5000000
    // in A_1.
    money("A_3", t.GrossTotal + t.Savings401KTotal);
    money("A_4", t.FicaTotal);
    money("A_5", t.GrossTotal + t.Savings401KTotal);
    money("A_6", t.MedicareTotal);
    for (const char* f : {"A_7", "A_8", "A_9", "A_10", "A_11", "A_13", "A_14"}) Put(rs, f, "");
    money("A_12", t.Savings401KTotal);
    Put(rs, "A_15_State", common::TrimNull(sys.company_state));
    Put(rs, "A_15_SIN", common::TrimNull(sys.state_id_number));
    money("A_16", t.GrossTotal);
    money("A_17", t.WithholdingTotal[1]);
    money("A_18", t.GrossTotal);
    money("A_19", t.WithholdingTotal[2]);
    Put(rs, "A_Contact", c.Contact);
    Put(rs, "A_Email", c.Email);
    Put(rs, "A_Phone_1", c.Phone1);
    Put(rs, "A_Phone_2", c.Phone2);
    Put(rs, "A_Fax_1", c.Fax1);
    Put(rs, "A_Fax_2", c.Fax2);
    rs.Update();
    // Makes the stored row the current one for whoever reads the recordset next.
    rs.MoveFirst();
    return tooWide;
}

// Needs the same freshly created recordset as FillW3. The employer's own texts are used as they
// are, while the other fields get filler that shows how far print reaches in each box.
void FillW3AlignmentTest(data::Recordset& rs, const common::SysRecord& sys) {
    rs.AddNew();
    const std::string x15(15, 'X'), x30(30, 'X'), x14(14, 'X');
    Put(rs, "A_a_Control", x15);
    for (const char* f : {"A_b_1", "A_b_2", "A_b_3", "A_b_4", "A_b_5", "A_b_6", "A_b_7"}) Put(rs, f, "X");
    Put(rs, "A_c_Count", "99999");
    Put(rs, "A_d_Establishment", x15);
    Put(rs, "A_h_Other_EIN", x15);
    Put(rs, "A_e_EIN", common::TrimNull(sys.fed_id_number));
    Put(rs, "A_f_CompanyName", common::TrimNull(sys.company_name));
    Put(rs, "A_g_CompanyAddr", common::TrimNull(sys.company_address));
    Put(rs, "A_g_CompanyCSZ", CompanyCityLine(sys));
    // Ten characters, exactly the size of the amount fields, so Put leaves it whole; A_13 and A_14
    // hold 50.
    for (const char* f : {"A_1", "A_2", "A_3", "A_4", "A_5", "A_6", "A_7", "A_8", "A_9", "A_10", "A_11", "A_12", "A_13",
                          "A_14", "A_16", "A_17", "A_18", "A_19"})
        Put(rs, f, "9999999.99");
    Put(rs, "A_15_State", common::TrimNull(sys.company_state));
    Put(rs, "A_15_SIN", common::TrimNull(sys.state_id_number));
    Put(rs, "A_Contact", x30);
    Put(rs, "A_Email", x30);
    Put(rs, "A_Phone_1", "XXX");
    Put(rs, "A_Phone_2", x14);
    Put(rs, "A_Fax_1", "XXX");
    Put(rs, "A_Fax_2", x14);
    rs.Update();
    rs.MoveFirst();
}

std::unique_ptr<print::ReportLayout> MakeW3Layout(int taxYear) {
    // Tax year 2006 still gets the earlier form and 2007 the later one. The choice affects only
    // the title and the left edge of the control box, 1152 instead of 0; the boxes in W3Boxes are
    // common to both.
    const bool rev07 = taxYear >= 2007;
    auto r = NewFormLayout(rev07 ? "W-3 Transmittal of Wage and Tax Statements (rev 07)"
                                 : "W-3 Transmittal of Wage and Tax Statements",
                           11385);
    r->BaseFont = print::Font{.Name = "Arial", .Size = 8.25};
    AddFormBox(*r, "A_a_Control", rev07 ? 1152 : 0, 0, 4170, 285);
    for (const FormBox& b : W3Boxes) AddFormBox(*r, b.Field, b.Left, b.Top, b.Width, b.Height);
    return r;
}

} // namespace payroll
