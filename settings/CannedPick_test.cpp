// The work-order window picking from the canned lists: a canned labor item through the labor
// dialog with its kit offered, and a canned note through the notes dialog.
#include <gtest/gtest.h>

#include "common/Employees.h"
#include "platform/basic/Strings.h"
#include "settings/frmCanLaborList.h"
#include "settings/frmCanNoteList.h"
#include "workorders/WoLinks.h"
#include "workorders/dialogs/frmLabor.h"
#include "workorders/dialogs/frmNotes.h"
#include "workorders/dialogs/frmWOKit.h"
#include "workorders/editor/WoPartsTestShop.h"

namespace settings::test {
namespace {

using ui::User;
using WorkOrders::CurrWo;

// Drives the work-order window from a canned list to the finished order. The fixture stocks a
// small shop, writes an employee and hooks the real pickers into workorders::CannedLists, through
// which the window reaches the lists. A test writes the canned file, scripts the dialogs in
// advance, calls the button's handler and reads the result from CurrWo. The hooks and the kit-link
// flag are globals, so TearDown clears them before the base fixture's own.
class CannedPickTest : public workorders::test::WoPartsShopTest {
protected:
    void SetUp() override {
        WoPartsShopTest::SetUp();
        MakeParts({{"OIL", "OIL 5W30 QT", 10, {300, 350, 400, 499}, "A1"},
                   {"FILTER", "OIL FILTER", 10, {200, 250, 300, 650}, "B2"},
                   {"KIT1", "OIL CHANGE KIT", 3, {1500, 0, 0, 0}, "KIT:(19.95,24.95)"}});
        MakeKits({{"KIT1", {"OIL(5)", "FILTER"}}});
        // Repair codes and dates on labor lines are switched off, so the tests script no entry for
        // them; the AddRepairCode hook below stays empty.
        common::RepairCodesOnLabor = false;
        WorkOrders::DateOnLabor = false;
        common::EmployeeRec e;
        e.EmpNumber = 7;
        e.EmpName = "SMITH, JOE";
        e.EmpName.resize(32, '\0');
        testsupport::WriteFileBytes(Path(common::EmployeeFileName), common::EncodeEmployee(e));
        common::NumEmployees = -1;
        workorders::CannedLists = {.PickCannedLabor = PickCannedLabor, .PickCannedNote = PickCannedNote, .AddRepairCode = {}};
        // Both tests start with the kit links marked as not loaded, whatever ran before, because
        // each test has its own ZRLABKIT.DAT.
        Inventory::LaborKitsLoaded = false;
    }
    void TearDown() override {
        workorders::CannedLists = {};
        Inventory::LaborKitsLoaded = false;
        WoPartsShopTest::TearDown();
    }
    void Open(workorders::frmWOEdit& f) {
        f.Load();
        f.Form_Activate();
    }
};

// The dialogs nest in the order scripted: the list, the labor dialog, the kit question, the kit
// dialog. The kit is found through the item's code, OC1, which is linked to KIT1. The line's text
// arrives in capitals and without the code. 50 at 6000 is half an hour at 60.00, hence 3000.
TEST_F(CannedPickTest, ACannedItemBecomesALaborLineAndItsKitIsAdded) {
    testsupport::WriteFileBytes(Path("ZRCANLAB.DAT"),
                                "50          6000                3000OC1  Change oil and filter\tTop off fluids\r\n");
    testsupport::WriteFileBytes(Path("ZRLABKIT.DAT"), Inventory::EncodeLaborKit(Inventory::LaborKitLink("OC1", "KIT1")));
    workorders::frmWOEdit f;
    Open(f);
    ui_.ExpectModal<frmCanLaborList>("frmCanLaborList", [](frmCanLaborList& l) { User::Key(l, ui::vbKeyF10); });
    ui_.ExpectModal<workorders::frmLabor>("frmLabor", [](workorders::frmLabor& d) { User::Key(d, ui::vbKeyF10); });
    ui_.ExpectMsgBox("Add associated inventory kit\r\rKIT1\r\rto workorder?", ui::vbYes);
    ui_.ExpectModal<workorders::frmWOKit>("frmWOKit", [](workorders::frmWOKit& d) {
        User::Retype(d.QuantityUsed, "1");
        User::Key(d, ui::vbKeyF10);
    });
    f.cmdCannedLabor_Click();
    EXPECT_TRUE(f.Changed);
    ASSERT_FALSE(CurrWo.Labor.empty());
    const WorkOrders::WoLaborLine& line = CurrWo.Labor[0];
    EXPECT_EQ(basic::Trim(line.Text[0]), "CHANGE OIL AND FILTER");
    EXPECT_EQ(basic::Trim(line.Text[1]), "TOP OFF FLUIDS");
    EXPECT_EQ(line.Hours, 50);
    EXPECT_EQ(line.Amount, 3000);
    bool kitThere = false;
    // The parts are searched as a whole, since the test does not fix which line the kit takes; the
    // stock number is trimmed before comparing.
    for (const auto& p : CurrWo.Parts) kitThere = kitThere || basic::Trim(p.StockNumber) == "KIT1";
    EXPECT_TRUE(kitThere);
    f.Unload();
}

// The note reaches the dialog already split into lines, is accepted unchanged and lands in
// Notes[0], the first slot of an order without notes. Its lower-case letters stay, unlike those of
// the labor line.
TEST_F(CannedPickTest, ACannedNoteGoesIntoTheFirstFreeNoteSlot) {
    testsupport::WriteFileBytes(Path("ZRCANNOT.DAT"), "Road tested\tNo problems found\r\n");
    workorders::frmWOEdit f;
    Open(f);
    ui_.ExpectModal<frmCanNoteList>("frmCanNoteList", [](frmCanNoteList& l) { User::Key(l, ui::vbKeyF10); });
    ui_.ExpectModal<workorders::frmNotes>("frmNotes", [](workorders::frmNotes& d) {
        EXPECT_EQ(basic::Trim(d.Desc[1].Text()), "No problems found");
        User::Key(d, ui::vbKeyF10);
    });
    f.cmdCannedNotes_Click();
    EXPECT_TRUE(f.Changed);
    EXPECT_EQ(basic::Trim(CurrWo.Notes[0][0]), "Road tested");
    EXPECT_EQ(basic::Trim(CurrWo.Notes[0][1]), "No problems found");
    f.Unload();
}

} // namespace
} // namespace settings::test
