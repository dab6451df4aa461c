// Departments, manufacturers, the checklist and the makes tables.
#include <gtest/gtest.h>

#include "platform/basic/Bytes.h"
#include "platform/ui/User.h"
#include "common/LookupLists.h"
#include "common/MakeModelRec.h"
#include "common/TestSupport.h"
#include "common/frmDept.h"

using namespace common;

namespace {

// The name lists and tables are globals that outlive a test, so each test starts by emptying them;
// otherwise entries loaded by one test could satisfy or spoil the expectations of the next.
class ShellLookupListsTest : public common::test::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        DeptNames.clear();
        ManufNames.clear();
        CheckListTable.clear();
        MakeTable.clear();
        ModelTable.clear();
    }
};

// Takes a name of at most 20 characters. With a longer one the unsigned subtraction wraps to a
// huge count and the string constructor throws.
std::string Field(const std::string& name) { return name + std::string(20 - name.size(), ' '); }

} // namespace

TEST_F(ShellLookupListsTest, DepartmentLineIsCutIntoTwentyCharacterNames) {
    // 49 characters: two full fields and a last piece of only 9, whose leading blanks and line end
    // are trimmed away. The blank middle field must stay as an empty name, so that TIRES keeps
    // index 2.
    WriteBytes("ZRDEPART.DAT", Field("BRAKES") + Field("") + "  TIRES\r\n");
    LoadDepartments();
    EXPECT_EQ(DeptNames, (std::vector<std::string>{"BRAKES", "", "TIRES"}));
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(ShellLookupListsTest, SavedNamesAreFittedToTwentyWithoutALineEnd) {
    DeptNames = {"ABC", "WHEELS"};
    SaveDepartments();
    EXPECT_EQ(ReadBytes("ZRDEPART.DAT"), Field("ABC") + Field("WHEELS"));
    LoadDepartments();
    EXPECT_EQ(DeptNames, (std::vector<std::string>{"ABC", "WHEELS"}));

    // The cut falls after 20 characters, so the Y of SUPPLY is lost along with the four X.
    ManufNames = {std::string("ACME PARTS AND SUPPLY") + "XXXX"}; // 25 characters
    SaveManufacturers();
    EXPECT_EQ(ReadBytes("ZRMANUFA.DAT"), "ACME PARTS AND SUPPL");
    // Saving an empty list has to shorten the file to nothing; the 20 bytes written just before
    // must not survive.
    ManufNames.clear();
    SaveManufacturers();
    EXPECT_EQ(ReadBytes("ZRMANUFA.DAT"), "");
}

TEST_F(ShellLookupListsTest, EmptyFilesSayEmptyOnceAndLeaveNoNames) {
    WriteBytes("ZRDEPART.DAT", "");
    WriteBytes("ZRMANUFA.DAT", "");
    // A name left in memory shows that loading an empty file clears the list rather than keeping
    // the old one.
    DeptNames = {"stale"};
    ui_.ExpectMsgBox("There are no departments on file.", ui::vbOK);
    ui_.ExpectMsgBox("There are no manufacturers on file.", ui::vbOK);
    LoadDepartments();
    LoadManufacturers();
    EXPECT_TRUE(DeptNames.empty());
    ASSERT_EQ(ui_.Messages().size(), 2u);
    EXPECT_EQ(ui_.Messages()[0].Title, "Department file is empty");
    EXPECT_EQ(ui_.Messages()[1].Title, "Manufacturers file is empty");
    EXPECT_EQ(ui_.Messages()[1].Buttons, ui::vbExclamation);
}

TEST_F(ShellLookupListsTest, AddDepartmentAppendsAndSaves) {
    WriteBytes("ZRDEPART.DAT", Field("BRAKES"));
    LoadDepartments();
    // Meanwhile another workstation added a department.
    WriteBytes("ZRDEPART.DAT", Field("BRAKES") + Field("EXHAUST"));
    // The script runs inside AddDepartment. The list in memory holds only BRAKES at that point, so
    // the result 2 and the surviving EXHAUST show that the file is read again before the new name
    // is appended. The typed "filters " ends up upper case and trimmed.
    ui_.ExpectModal<frmDept>("frmDept", [](frmDept& f) {
        EXPECT_EQ(f.Caption, "Add Department");
        ui::User::Type(f.DeptName, "filters ");
        ui::User::Click(f.cmdSave);
    });
    EXPECT_EQ(AddDepartment(), 2);
    EXPECT_EQ(DeptNames, (std::vector<std::string>{"BRAKES", "EXHAUST", "FILTERS"}));
    EXPECT_EQ(ReadBytes("ZRDEPART.DAT"), Field("BRAKES") + Field("EXHAUST") + Field("FILTERS"));
}

TEST_F(ShellLookupListsTest, AddCancelledOrDuplicateChangesNothing) {
    WriteBytes("ZRMANUFA.DAT", Field("ACME"));
    LoadManufacturers();
    ui_.ExpectModal<frmDept>("frmDept", [](frmDept& f) {
        EXPECT_EQ(f.Caption, "Add Manufacturer");
        EXPECT_EQ(f.Label1.Caption, "Manufacturer");
        ui::User::Type(f.DeptName, "ACME");
        // A duplicate does not close the dialog, so the script has to cancel it itself, and that
        // cancel is what yields -1.
        ui::User::Click(f.cmdSave); // refused: the dialog stays
        ui::User::Click(f.cmdCancel);
    });
    ui_.ExpectMsgBox("Manufacturer 'ACME' already exists.", ui::vbOK);
    EXPECT_EQ(AddManufacturer(), -1);
    EXPECT_EQ(ManufNames, (std::vector<std::string>{"ACME"}));
    EXPECT_EQ(ReadBytes("ZRMANUFA.DAT"), Field("ACME"));
}

TEST_F(ShellLookupListsTest, CheckListTakesTheTextBeforeTheComma) {
    // Four lines give three entries: the line of blanks is dropped, and a heading keeps its
    // brackets.
    WriteBytes("CHECKLST.TXT", "[Brakes]\r\nFront pads, check wear\r\n   \r\nWipers\r\n");
    LoadCheckList();
    ASSERT_EQ(CheckListTable.size(), 3u);
    EXPECT_EQ(CheckListTable[0].Text, "[Brakes]");
    EXPECT_EQ(CheckListTable[1].Text, "Front pads");
    EXPECT_EQ(CheckListTable[2].Text, "Wipers");
    EXPECT_FALSE(CheckListTable[1].Selected);

    // Unlike the department list, the checklist is not cleared by an empty file, so the three
    // entries loaded above remain.
    WriteBytes("CHECKLST.TXT", ""); // emptied in the editor: the old items stay
    LoadCheckList();
    EXPECT_EQ(CheckListTable.size(), 3u);
}

namespace {

// Each call gives exactly 29 bytes, so the n-th record of a concatenation, counted from 0, starts
// at n * 29.
std::string Rec(const std::string& name, int32_t link1, int32_t link2) {
    return EncodeMakeModelRec(MakeModelRec{name, link1, link2});
}

} // namespace

// The freed record has Link1 -1 just like a make, so only its empty name keeps it out. Chains are
// followed through Link2 alone: CJ5 names JEEP's offset 203 in Link1 and is still listed under
// DODGE. Records already passed must be tracked per chain, or JEEP would lose the model that DODGE
// reached first.
TEST_F(ShellLookupListsTest, MakesWithTheirChainsAndRecordsThatAreNotMakes) {
    // 0 FORD -> 58 -> 29; 87 freed; 116 GMC without models; 145 a model (Link1 set);
    // 174 DODGE and 203 JEEP share the model at 232, whose chain loops onto itself.
    std::string file = Rec("FORD", -1, 58) + Rec("RANGER", 0, -1) + Rec("F150", 0, 29) +
                       Rec("", -1, -1) + Rec("GMC", -1, -1) + Rec("ORPHAN", 116, -1) +
                       Rec("DODGE", -1, 232) + Rec("JEEP", -1, 232) + Rec("CJ5", 203, 232);
    WriteBytes("ZRMAKMOD.DAT", file);
    LoadMakes();
    std::vector<std::string> makes, models;
    for (const MakeEntry& m : MakeTable) makes.push_back(m.Name);
    for (const ModelEntry& m : ModelTable) models.push_back(m.MakeName + "/" + m.ModelName);
    EXPECT_EQ(makes, (std::vector<std::string>{"FORD", "GMC", "DODGE", "JEEP"}));
    EXPECT_EQ(models,
              (std::vector<std::string>{"FORD/F150", "FORD/RANGER", "DODGE/CJ5", "JEEP/CJ5"}));
    // Link2 stays a byte offset in the file; it is not an index into ModelTable.
    EXPECT_EQ(MakeTable[0].Link2, 58);
}

TEST_F(ShellLookupListsTest, ChainEndsAtAnOffsetPastTheFile) {
    // 5800 is 200 * 29, a proper record boundary, so only the comparison with the 58-byte file
    // ends the chain. A4 itself, which holds the bad link, is still taken.
    WriteBytes("ZRMAKMOD.DAT", Rec("AUDI", -1, 29) + Rec("A4", 0, 5800));
    LoadMakes();
    ASSERT_EQ(ModelTable.size(), 1u);
    EXPECT_EQ(ModelTable[0].ModelName, "A4");
}
