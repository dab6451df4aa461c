// common/Employees_test.cpp -- the employee record, the employee file in memory and the
// employee pickers' list.
#include "common/Employees.h"
#include "common/modEmpList.h"

#include "common/FixedText.h"
#include "common/TestSupport.h"
#include "platform/basic/Bytes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace common::test {
namespace {

// The bytes of one employee, field by field at the file's offsets.
std::string HandMadeEmployee(int32_t number, const std::string& name, int32_t terminated, int32_t commission) {
    // Bytes that no line below sets stay 0, so text fields come out NUL-padded and the other
    // numbers read as 0.
    std::string r(199, '\0');
    basic::PutI32(r, 0, number);
    r.replace(4, name.size(), name);
    r.replace(36, 11, "123-45-6789");
    r.replace(51, 9, "1 MAIN ST");
    basic::PutI32(r, 134, 739000);
    basic::PutI32(r, 138, terminated);
    r[142] = 1;                        // married
    // The pay block starts at 142 and is packed without gaps: three one-byte fields put the wage
    // at +3, its four bytes put the period at +7, and the block's 43 bytes end at 185, where the
    // reserved fields begin.
    basic::PutI32(r, 142 + 3, 1850);   // wage
    r[142 + 7] = 2;
    basic::PutI32(r, 142 + 14, commission);
    basic::PutI32(r, 142 + 39, 77);
    basic::PutI32(r, 185, 5);
    basic::PutI16(r, 193, -2);
    basic::PutI32(r, 195, 4040);
    return r;
}

TEST(EmployeeRecTest, RoundTripsItsExact199Bytes) {
    std::string bytes = HandMadeEmployee(42, "SMITH, JOE", -1, 125000);
    // Offset 24 is inside the name field (4 to 35) but past the NUL at 14, so TrimNull must drop
    // it while EncodeEmployee must still write it.
    bytes[4 + 20] = 'x';   // a byte after the name's NUL is carried too
    const EmployeeRec e = DecodeEmployee(bytes);
    EXPECT_EQ(e.EmpNumber, 42);
    EXPECT_EQ(TrimNull(e.EmpName), "SMITH, JOE");
    EXPECT_EQ(e.DateTerminated, -1);
    EXPECT_EQ(e.PayInfo.MaritalStatus, 1);
    EXPECT_EQ(e.PayInfo.Wage, 1850);
    EXPECT_EQ(e.PayInfo.WagePeriod, 2);
    EXPECT_EQ(e.PayInfo.Commission, 125000);
    EXPECT_EQ(e.PayInfo.CommissionOnAmount, 77);
    EXPECT_EQ(e.Reserved3, -2);
    EXPECT_EQ(e.LastPayrollOffset, 4040);
    EXPECT_EQ(EncodeEmployee(e), bytes);
    EXPECT_EQ(EncodeEmployee(e).size(), EmployeeRecLen);
}

// Free slots (number 0), a number in two slots, one in none, and the table changed after
// the finder was made: every answer is FindEmployee's.
TEST(EmployeeFinderTest, AnswersAsFindEmployeeDoes) {
    // The table is process-wide, so it is put back at the end for the tests that follow.
    const std::vector<EmployeeRec> saved = EmployeeTable;
    EmployeeTable.clear();
    for (const int32_t number : {5, 0, 9, 5, 0, 12}) {
        EmployeeRec e;
        e.EmpNumber = number;
        // The offset holds the element's own position, which tells the two employees numbered 5
        // apart.
        e.LastPayrollOffset = static_cast<int32_t>(EmployeeTable.size());
        EmployeeTable.push_back(e);
    }
    const EmployeeFinder finder;
    for (const int32_t number : {5, 0, 9, 12, 7}) EXPECT_EQ(finder.Find(number), FindEmployee(number)) << number;
    EXPECT_EQ(finder.Find(5)->LastPayrollOffset, 0);   // the first of two
    EXPECT_EQ(finder.Find(7), nullptr);
    EmployeeTable.erase(EmployeeTable.begin());   // the slots move up
    // The table is now 0, 7, 5, 0, 12 while the finder still has the old positions. Number 5 must
    // be found at element 2 instead of 0, 9 nowhere, and 12 at element 4 although its old position
    // 5 is past the end.
    EmployeeTable[1].EmpNumber = 7;
    for (const int32_t number : {5, 0, 9, 12, 7}) EXPECT_EQ(finder.Find(number), FindEmployee(number)) << number;
    EmployeeTable = saved;
}

class EmpListForm : public ui::Form {
public:
    EmpListForm() : ui::Form("frmTest") {}
    ui::ComboBox EmpList{this, "EmpList"};
    ui::CheckBox Check1{this, "Check1"};
};

class EmpListTest : public DataDirTest {};

TEST_F(EmpListTest, ListsNamesAndNumbersActiveOnlyWhenTicked) {
    // Slot 0 is active, slot 1 free and slot 2 terminated. The free slot gets no row, and ItemData
    // carries the element index: row 1 holds 0 and row 2 holds 2.
    WriteBytes(EmployeeFileName, HandMadeEmployee(7, "SMITH, JOE", -1, 0) + std::string(199, '\0') +
                                     HandMadeEmployee(12, "DOE, ANN", 739100, 0));
    EmpListForm f;
    ASSERT_TRUE(LoadEmpList(f.EmpList, f.Check1, " None"));
    ASSERT_EQ(f.EmpList.ListCount(), 3);
    EXPECT_EQ(f.EmpList.List(0), " None");
    EXPECT_EQ(f.EmpList.ItemData(0), -1);
    // The name fills 31 columns and the number follows in six digits, which is why the number is
    // read from position 31 further down.
    EXPECT_EQ(f.EmpList.List(1), "SMITH, JOE                     000007");
    EXPECT_EQ(f.EmpList.ItemData(1), 0);
    EXPECT_EQ(f.EmpList.ItemData(2), 2);
    EXPECT_EQ(f.EmpList.ListIndex(), -1);
    EXPECT_EQ(NumEmployees, 3);

    f.Check1.SetValue(ui::vbChecked);
    // With the box ticked the terminated employee drops out, and the empty first-row text adds no
    // row, so one row is left.
    ASSERT_TRUE(LoadEmpList(f.EmpList, f.Check1, ""));
    ASSERT_EQ(f.EmpList.ListCount(), 1);
    EXPECT_EQ(f.EmpList.List(0).substr(31), "000007");
}

TEST_F(EmpListTest, NoEmployeesIsToldAndLeavesTheList) {
    EmpListForm f;
    f.EmpList.AddItem("KEPT");
    // No employee file is written in this test, so the table loads empty. The expected message is
    // registered before the call that shows it.
    ui_.ExpectMsgBox("There are no employees!", ui::vbOK);
    EXPECT_FALSE(LoadEmpList(f.EmpList, f.Check1, " None"));
    EXPECT_EQ(ui_.Messages().at(0).Title, "Load Employee List");
    EXPECT_EQ(f.EmpList.ListCount(), 1);
}

} // namespace
} // namespace common::test
