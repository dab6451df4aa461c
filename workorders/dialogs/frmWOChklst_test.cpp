// workorders/dialogs/frmWOChklst_test.cpp -- the checklist dialog on the shared checklist table.
#include "workorders/dialogs/frmWOChklst.h"

#include "platform/ui/User.h"
#include "common/LookupLists.h"
#include "workorders/dialogs/WoDialogTestFixture.h"

namespace workorders::test {
namespace {

using common::CheckListTable;
using ui::User;

// The tests drive the dialog over a six-entry table: Brakes with two items, Tires with one, and
// Empty with none. Each queues its script before Show, which runs it, and then looks at what is
// left in the shared table and in WoCheckListSet. Rotors starts out ticked under an unticked
// Brakes, a mark that opening the dialog clears and Cancel has to restore.
class ChecklistDialogTest : public WoDialogTest {
protected:
    void SetUp() override {
        WoDialogTest::SetUp();
        CheckListTable = {{false, "[Brakes]", "", ""}, {false, "Pads", "", ""}, {true, "Rotors", "OK", ""},
                          {false, "[Tires]", "", ""},  {false, "Tread", "", ""}, {false, "[Empty]", "", ""}};
    }
};

TEST_F(ChecklistDialogTest, CategoriesListTheirItemsAndATickedItemTakesItsTexts) {
    frmWOChklst f;
    ui_.ExpectModal<frmWOChklst>("frmWOChklst", [](frmWOChklst& d) {
        EXPECT_EQ(d.Caption, "Workorder Checklist");
        ASSERT_EQ(d.List1.ListCount(), 3);
        EXPECT_EQ(d.List1.List(0), "Brakes");
        EXPECT_EQ(d.List1.List(1), "Tires");
        EXPECT_FALSE(d.List2.Enabled);   // Brakes is not ticked
        User::Check(d.List1, 0);
        ASSERT_EQ(d.List2.ListCount(), 2);
        EXPECT_EQ(d.List2.List(1), "Rotors");
        EXPECT_TRUE(d.List2.Enabled);
        User::Check(d.List2, 0);
        EXPECT_TRUE(d.Service.Enabled);
        // The text goes to Pads, the current item and entry 1 of the table. The box turns it into
        // capitals.
        User::Type(d.Service, "brake job");
        User::Type(d.DueBackMiles, "60000");
        User::Pick(d.List1, 2);   // a category at the table's end lists nothing
        EXPECT_EQ(d.List2.ListCount(), 0);
        // Coming back rebuilds the list from the table, so the marks and texts must have been
        // stored there already.
        User::Pick(d.List1, 0);
        User::Key(d, ui::vbKeyF10);
    });
    f.Show(ui::vbModal);
    EXPECT_TRUE(f.OkPressed);
    EXPECT_TRUE(WorkOrders::WoCheckListSet);
    EXPECT_TRUE(CheckListTable[0].Selected);
    EXPECT_TRUE(CheckListTable[1].Selected);
    EXPECT_EQ(CheckListTable[1].Value1, "BRAKE JOB");
    EXPECT_EQ(CheckListTable[1].Value2, "60000");
    EXPECT_EQ(CheckListTable[2].Value1, "OK");
    f.Unload();
}

TEST_F(ChecklistDialogTest, AnUntickedCategoryClearsItsItemsAndSavingWithoutCategoriesDropsTheList) {
    // With Brakes ticked before the form loads, opening it leaves the mark on Rotors.
    CheckListTable[0].Selected = true;
    WorkOrders::WoCheckListSet = true;
    frmWOChklst f;
    ui_.ExpectModal<frmWOChklst>("frmWOChklst", [](frmWOChklst& d) {
        EXPECT_TRUE(d.List2.Selected(1));
        User::Check(d.List1, 0);   // untick Brakes
        EXPECT_FALSE(d.List2.Enabled);
        User::Click(d.cmdSave);
    });
    f.Show(ui::vbModal);
    EXPECT_FALSE(WorkOrders::WoCheckListSet);
    EXPECT_FALSE(CheckListTable[2].Selected);
    EXPECT_EQ(CheckListTable[2].Value1, "OK");   // the text stays with the item
    f.Unload();
}

TEST_F(ChecklistDialogTest, CancelPutsEveryMarkAndTextBack) {
    const std::vector<common::CheckListEntry> before = CheckListTable;
    // Escape goes through the Cancel button and the close box through Form_QueryUnload. A new form
    // each round takes its own copy of the table.
    for (const bool closeBox : {false, true}) {
        frmWOChklst f;
        ui_.ExpectModal<frmWOChklst>("frmWOChklst", [&](frmWOChklst& d) {
            User::Click(d.cmdSelect1);
            // Brakes is current after the first button, so this ticks Pads and Rotors and leaves
            // Pads current with its boxes enabled for typing.
            User::Click(d.cmdSelect2);
            User::Type(d.Service, "x");
            if (closeBox) User::CloseBox(d);
            else User::Key(d, ui::vbKeyEscape);
        });
        f.Show(ui::vbModal);
        EXPECT_FALSE(f.OkPressed);
        ASSERT_EQ(CheckListTable.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(CheckListTable[i].Selected, before[i].Selected) << i;
            EXPECT_EQ(CheckListTable[i].Value1, before[i].Value1) << i;
        }
        f.Unload();
    }
}

} // namespace
} // namespace workorders::test
