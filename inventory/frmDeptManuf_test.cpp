// The department and manufacturer lists: pending operations with Undo, saving over what
// another workstation wrote meanwhile, Esc and the pending-update questions, and frmDept.
#include "inventory/frmDeptManuf.h"

#include "inventory/InvMaintTestFixture.h"
#include "common/frmDept.h"
#include "platform/ui/User.h"

using namespace inventory;
using ui::User;

namespace {

// Drives the department and manufacturer window, the function that merges its pending rows, and
// the new-name dialog through simulated clicks and keys. A test first queues what should happen, a
// modal script or a message box with its answer, and then shows the window, which runs the script;
// an empty Leftover() means the queue was used up. The helpers read list boxes and the first line
// of ZRDEPART.DAT back as names, so that what the screen shows and what reached the disk are
// checked apart.
class DeptManufTest : public InvMaintTest {
protected:
    static std::vector<std::string> Names(ui::ListBox& l) {
        std::vector<std::string> out;
        for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i));
        return out;
    }
    static int IndexOf(ui::ListBox& l, const std::string& text) {
        for (int i = 0; i < l.ListCount(); ++i)
            if (l.List(i) == text) return i;
        return -1;
    }
    std::vector<std::string> DeptFile() {
        std::string text = ReadBytes(Path("ZRDEPART.DAT"));
        // The names stand on the first line; without a line end find_first_of gives npos and
        // substr takes the whole text.
        return common::SplitNameLine(text.substr(0, text.find_first_of("\r\n")));
    }
};

TEST(PendingRows, ApplyToTheNamesOnFile) {
    const std::vector<std::string> onFile = {"BRAKES", "OTHER WS", "ABRASIVES"};
    // "Chg BRAKES" takes the old name out and "New BRAKE PARTS" puts its successor in. "Del GONE"
    // names nothing on file and changes nothing, OTHER WS stays because no row mentions it, and
    // the result comes back in alphabetical order though the input was not.
    EXPECT_EQ(ApplyPendingRows(onFile, {"Add CLUTCH", "Chg BRAKES", "New BRAKE PARTS", "Del ABRASIVES", "Del GONE"}),
              (std::vector<std::string>{"BRAKE PARTS", "CLUTCH", "OTHER WS"}));
    // The new half of a change is added even when the old name is no longer on file.
    EXPECT_EQ(ApplyPendingRows({}, {"Chg X", "New Y"}), (std::vector<std::string>{"Y"}));
}

TEST_F(DeptManufTest, OperationsPendUntilSaveAndUndoTakesEachBack) {
    frmDeptManuf w;
    ui_.ExpectModal<frmDeptManuf>("frmDeptManuf", [this](frmDeptManuf& f) {
        EXPECT_EQ(Names(f.listDept), (std::vector<std::string>{"ABRASIVES", "BRAKES", "FILTERS"}));
        EXPECT_FALSE(f.cmdDeptChg.Enabled);
        // Add, then undo the add.
        User::Click(f.cmdDeptAdd);
        EXPECT_EQ(f.lblDOperation.Caption, "Adding...");
        // The refusal leaves the window in its adding state, so the typing and the second OK below
        // finish the same operation.
        User::Click(f.cmdDeptUpdOk);   // empty: refused
        User::Type(f.txtDept, "clutch");
        User::Click(f.cmdDeptUpdOk);
        EXPECT_EQ(Names(f.listDeptMod), (std::vector<std::string>{"Add CLUTCH"}));
        User::Pick(f.listDept, IndexOf(f.listDept, "CLUTCH"));
        EXPECT_FALSE(f.cmdDeptChg.Enabled);   // added here: only Undo takes it back
        User::Pick(f.listDeptMod, 0);
        User::Click(f.cmdDeptUndo);
        User::Click(f.cmdDeptUpdOk);
        EXPECT_EQ(f.listDeptMod.ListCount(), 0);
        EXPECT_EQ(IndexOf(f.listDept, "CLUTCH"), -1);
        // Change BRAKES to XYZ: two rows; undoing from the Chg row restores both.
        User::Pick(f.listDept, IndexOf(f.listDept, "BRAKES"));
        User::Click(f.cmdDeptChg);
        User::Retype(f.txtDept, "xyz");
        User::Click(f.cmdDeptUpdOk);
        EXPECT_EQ(Names(f.listDeptMod), (std::vector<std::string>{"Chg BRAKES", "New XYZ"}));
        User::Pick(f.listDeptMod, 0);
        // Picking the Chg row moves the selection on to its New row: the two rows are one
        // operation and are undone together.
        EXPECT_EQ(f.listDeptMod.ListIndex(), 1);
        User::Click(f.cmdDeptUndo);
        EXPECT_EQ(f.txtDept.Text(), "XYZ");
        User::Click(f.cmdDeptUpdOk);
        EXPECT_EQ(Names(f.listDept), (std::vector<std::string>{"ABRASIVES", "BRAKES", "FILTERS"}));
        EXPECT_EQ(f.listDeptMod.ListCount(), 0);
        // Delete, undo, and delete again for good; add one more.
        User::Pick(f.listDept, IndexOf(f.listDept, "FILTERS"));
        User::Click(f.cmdDeptDel);
        User::Click(f.cmdDeptUpdOk);
        User::Pick(f.listDeptMod, 0);
        User::Click(f.cmdDeptUndo);
        User::Click(f.cmdDeptUpdOk);
        EXPECT_NE(IndexOf(f.listDept, "FILTERS"), -1);
        User::Pick(f.listDept, IndexOf(f.listDept, "ABRASIVES"));
        User::Click(f.cmdDeptDel);
        User::Click(f.cmdDeptUpdOk);
        User::Click(f.cmdDeptAdd);
        User::Type(f.txtDept, "ENGINE");
        User::Click(f.cmdDeptUpdOk);
        // Meanwhile another workstation adds a department.
        WriteBytes(Path("ZRDEPART.DAT"), common::JoinNameLine({"ABRASIVES", "BRAKES", "FILTERS", "WS2 DEPT"}) + "\r\n");
        User::Click(f.cmdSave);
    });
    ui_.ExpectMsgBox("Must have a Department when Adding...", ui::vbOK);
    w.Show(ui::vbModal);
    w.Unload();
    EXPECT_EQ(ui_.Leftover(), "");
    // Two operations are left at the save, the deletion of ABRASIVES and the addition of ENGINE.
    // Those undone before, CLUTCH, XYZ and the deletion of FILTERS, leave no trace.
    const std::vector<std::string> want = {"BRAKES", "ENGINE", "FILTERS", "WS2 DEPT"};
    EXPECT_EQ(DeptFile(), want);
    EXPECT_EQ(common::DeptNames, want);
    EXPECT_EQ(common::ManufNames, (std::vector<std::string>{"ACME", "BOSCH"}));
}

TEST_F(DeptManufTest, EscClosesAndAsksAboutPendingUpdatesWithoutSavingUnasked) {
    const std::string before = ReadBytes(Path("ZRDEPART.DAT"));
    // Yes has to come last: it is the answer that writes the file, and the other two runs compare
    // the file with its contents from before the loop.
    for (int answer : {ui::vbCancel, ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        frmDeptManuf w;
        ui_.ExpectModal<frmDeptManuf>("frmDeptManuf", [answer](frmDeptManuf& f) {
            User::Click(f.cmdDeptAdd);
            User::Type(f.txtDept, "NEW ONE");
            User::Click(f.cmdDeptUpdOk);
            User::Key(f, ui::vbKeyEscape);
            if (answer == ui::vbCancel) {
                EXPECT_TRUE(f.Visible());
                User::CloseBox(f);   // the close box discards without a question
            }
        });
        ui_.ExpectMsgBox(std::string("There are pending department updates.\r\rWould you like to save them before closing?"),
                         answer);
        w.Show(ui::vbModal);
        w.Unload();
        EXPECT_EQ(ui_.Leftover(), "");
        if (answer != ui::vbYes) {
            EXPECT_EQ(ReadBytes(Path("ZRDEPART.DAT")), before);
        }
    }
    EXPECT_EQ(DeptFile(), (std::vector<std::string>{"ABRASIVES", "BRAKES", "FILTERS", "NEW ONE"}));
    // With nothing pending Esc closes at once.
    frmDeptManuf w;
    ui_.ExpectModal<frmDeptManuf>("frmDeptManuf", [](frmDeptManuf& f) { User::Key(f, ui::vbKeyEscape); });
    w.Show(ui::vbModal);
    w.Unload();
    // The three messages come from the loop above, one for each answer; the last Esc added none.
    EXPECT_EQ(ui_.Messages().size(), 3u);
}

TEST_F(DeptManufTest, TheNewNameDialogRefusesANameInItsListExactly) {
    ui_.ExpectModal<common::frmDept>("frmDept", [](common::frmDept& f) {
        User::Type(f.DeptName, "brakes");
        // Enter must not close the dialog, as the F10 that follows still has to find it open.
        User::Key(f, ui::vbKeyReturn);   // swallowed
        User::Key(f, ui::vbKeyF10);      // already listed
        EXPECT_TRUE(f.Visible());
        User::Key(f, ui::vbKeyF1);
        EXPECT_EQ(f.DeptName.Text(), "");
        // Of the 21 characters typed the field keeps the first 20.
        User::Type(f.DeptName, "123456789012345678901");
        EXPECT_EQ(f.DeptName.Text(), "12345678901234567890");
        User::Click(f.cmdSave);
    });
    ui_.ExpectMsgBox("Department 'BRAKES' already exists.", ui::vbOK);
    // The result is the new name's index: three names were there, at 0 to 2, so the fourth gets 3.
    EXPECT_EQ(common::AddDepartment(), 3);
    EXPECT_EQ(common::DeptNames.back(), "12345678901234567890");
    EXPECT_GE(ui_.Beeps(), 1);
}

} // namespace
