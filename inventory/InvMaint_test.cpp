// Part maintenance through its windows: the maintenance loop with the add-part dialog, the
// part editor and the part view, and what a save keeps of other workstations' changes.
#include "inventory/InvMaint.h"

#include "inventory/InvMaintTestFixture.h"
#include "inventory/frmInvAdd.h"
#include "inventory/frmInvEdit.h"
#include "inventory/frmInvKit.h"
#include "inventory/frmInvKitAdd.h"
#include "inventory/frmInvPartChange.h"
#include "inventory/frmInvPartDelete.h"
#include "inventory/frmInvView.h"
#include "common/frmDept.h"
#include "platform/ui/User.h"
#include "stores/RcvLog.h"
#include "testing/WriteOrder.h"

using namespace inventory;
using ui::User;

namespace {

class PartMaintTest : public InvMaintTest {};

TEST_F(PartMaintTest, AddEditViewRenumberAndDeleteThroughTheMaintenanceLoop) {
    frmInvList& list = LoadShop({{"A-100", "AIR FILTER", 4}, {"B-200", "OIL FILTER", 6}, {"C-300", "BELT", 1}});
    common::SysRec.markups = {0, 250000, 400000, 600000};

    // Add: an empty number and one on file are refused, the dialog staying open.
    ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
        EXPECT_EQ(f.Caption, "Inventory Maintenance");
        EXPECT_TRUE(f.cmdAdd.Enabled);
        User::Click(f.cmdAdd);
    });
    ui_.ExpectModal<frmInvAdd>("frmInvAdd", [this](frmInvAdd& f) {
        EXPECT_EQ(f.Msg.Text(), "Enter part number to add.");
        User::Retype(f.StockNumber, "   ");
        User::Click(f.cmdOK);
        User::Retype(f.StockNumber, "a-100");   // typed in capitals
        User::Click(f.cmdOK);
        EXPECT_EQ(f.Msg.Text(), "A-100 already exists.");
        EXPECT_FALSE(f.Added);
        User::Retype(f.StockNumber, "n-900");
        User::Key(f, ui::vbKeyF10);
        EXPECT_EQ(ui_.Messages().size(), 2u);
    });
    ui_.ExpectMsgBox("Enter the stock number of the new part.", ui::vbOK);
    ui_.ExpectMsgBox(std::string("Part\rA-100\rAIR FILTER\ralready exists."), ui::vbOK);
    // Back in the list, only the new part shows; Select opens it in the editor.
    ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
        EXPECT_EQ(f.SearchPart.Text(), "N-900");
        EXPECT_EQ(f.PartsRs.RecordCount(), 1);
        User::Click(f.cmdSearch);
        User::Click(f.cmdSelect);
    });
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [](frmInvEdit& f) {
        EXPECT_EQ(f.StockNumber.Text(), "N-900");
        EXPECT_EQ(f.Description.Text(), "N-900");   // the store's description of a new part
        EXPECT_EQ(f.MarkupPercent[1].Text(), "25.0000");
        EXPECT_FALSE(f.cmdSave.Enabled);
        EXPECT_EQ(f.cmdCancel.Caption, "Close");
        EXPECT_FALSE(f.cmdPrev.Enabled);   // a list of one row
        User::Retype(f.Description, "new belt");
        EXPECT_EQ(f.cmdCancel.Caption, "Cancel");
        User::Retype(f.pricing[0], "10");
        User::Click(f.cmdRecalc);
        EXPECT_EQ(f.pricing[3].Text(), "16.00");
        User::Key(f, ui::vbKeyF10);
    });
    // View shows the saved part; its Select opens the editor, whose Close changes nothing.
    ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
        EXPECT_EQ(f.PartsRs["Description"].Text(), "NEW BELT");
        User::Click(f.cmdView);
    });
    ui_.ExpectModal<frmInvView>("frmInvView", [](frmInvView& f) {
        EXPECT_EQ(f.Description.Text(), "NEW BELT");
        EXPECT_EQ(f.pricing.Text(), "16.00");
        EXPECT_TRUE(f.cmdSelect.Enabled);
        User::Key(f, ui::vbKeyF10);
    });
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [](frmInvEdit& f) {
        EXPECT_EQ(f.pricing[1].Text(), "12.50");
        User::Key(f, ui::vbKeyEscape);
    });
    // Renumber, then delete, through the list's own dialogs.
    ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
        User::Retype(f.SearchPart, "N-9");
        User::Click(f.cmdSearch);
        User::Click(f.cmdChange);
        User::Click(f.cmdDelete);
        EXPECT_EQ(f.PartsRs.RecordCount(), 0);
        User::Key(f, ui::vbKeyEscape);
    });
    ui_.ExpectModal<frmInvPartChange>("frmInvPartChange", [](frmInvPartChange& f) {
        User::Retype(f.txtNewPart, "N-901");
        User::Click(f.cmdOK);
    });
    ui_.ExpectModal<frmInvPartDelete>("frmInvPartDelete", [](frmInvPartDelete& f) {
        EXPECT_EQ(f.lblPart.Caption, "N-901");
        User::Click(f.cmdOK);
    });
    InventoryMaintenance("Inventory Maintenance");
    EXPECT_EQ(ui_.Leftover(), "");

    const int32_t i = 3;
    const Inventory::InvMastRec m = MastOnFile(Inventory::InvTagCache[i].Tag);
    EXPECT_EQ(m.StockNumber, "N-901");
    EXPECT_EQ(m.Description, "NEW BELT");
    EXPECT_EQ(m.Pricing, (std::array<int32_t, 4>{1000, 1250, 1400, 1600}));
    EXPECT_EQ(m.Deleted, 1);
    EXPECT_EQ(TagOnFile(Inventory::InvTagOffsets[i]).StockNumber, "");
    EXPECT_EQ(Inventory::FindInvTag("N-901"), -1);
    EXPECT_EQ(list.PartsRs.Filter(), "[Part] like '*N-9*'");
    // The save was queued for the other running copies.
    EXPECT_GE(Inventory::InvAuditRs.RecordCount(), 2);
}

// Another workstation's work order takes two from stock and records its usage while the
// part is open here; the save keeps both and writes only the description typed here.
TEST_F(PartMaintTest, StockCommittedWhileTheEditorIsOpenIsKeptBySave) {
    LoadShop({{"A-100", "AIR FILTER", 10}, {"B-200", "OIL FILTER", 6}});
    SelectPart(0);
    int32_t usageAt = -1;
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [&](frmInvEdit& f) {
        EXPECT_EQ(f.QtyInStock.Text(), "10");
        User::Retype(f.Description, "AIR FILTER XL");
        Channel done;
        const pid_t other = Spawn([&] {
            int32_t master = 0;
            if (!Inventory::ReadInventory(master, 0)) return false;
            const Inventory::UpdateUsage entry(Inventory::CurrTag.Pricing0, Inventory::CurrTag.Pricing3, 2);
            Inventory::CurrMast.QtyInStock -= 2;
            Inventory::CurrTag.InStock -= 2;
            return Inventory::WriteInventory(master, 0, false, true);
        });
        ASSERT_EQ(Join(other), 0);
        usageAt = MastOnFile(0).UsageHead;
        User::Click(f.cmdSave);
    });
    EditPart(true, nullptr, true);
    EXPECT_EQ(ui_.Leftover(), "");
    ASSERT_GE(usageAt, 0);
    const Inventory::InvMastRec m = MastOnFile(0);
    EXPECT_EQ(m.Description, "AIR FILTER XL");
    EXPECT_EQ(m.QtyInStock, 8);
    EXPECT_EQ(m.UsageHead, usageAt);
    EXPECT_EQ(TagOnFile(0).InStock, 8);
    EXPECT_EQ(TagOnFile(0).Description, "AIR FILTER XL");
    EXPECT_EQ(Inventory::InvTagCache[0].InStock, 8);
}

// Prices another workstation posted while the part was open here (a markup) stay when the
// editor saves a change of its own elsewhere, in the tag as in the master record.
TEST_F(PartMaintTest, PricesPostedMeanwhileStayWhenTheEditorChangedOtherFields) {
    LoadShop({{"A-100", "AIR FILTER", 10}});
    SelectPart(0);
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [&](frmInvEdit& f) {
        User::Retype(f.Comment, "checked");
        const pid_t other = Spawn([] {
            int32_t master = 0;
            if (!Inventory::ReadInventory(master, 0)) return false;
            Inventory::CurrTag.Pricing0 = Inventory::CurrMast.Pricing[0] = 555;
            Inventory::CurrTag.Pricing3 = Inventory::CurrMast.Pricing[3] = 999;
            return Inventory::WriteInventory(master, 0, false, true);
        });
        ASSERT_EQ(Join(other), 0);
        User::Click(f.cmdSave);
    });
    EditPart(true, nullptr, true);
    EXPECT_EQ(MastOnFile(0).Comment, "CHECKED");
    EXPECT_EQ(MastOnFile(0).Pricing[0], 555);
    EXPECT_EQ(MastOnFile(0).Pricing[3], 999);
    EXPECT_EQ(TagOnFile(0).Pricing0, 555);
    EXPECT_EQ(TagOnFile(0).Pricing3, 999);
    EXPECT_EQ(Inventory::InvTagCache[0].Pricing3, 999);
}

// The editor opened from the purchase-order part picking shows 0 in a disabled quantity;
// saving it never stores that 0.
TEST_F(PartMaintTest, ADisabledQuantityIsNeverStored) {
    LoadShop({{"A-100", "AIR FILTER", 10}});
    SelectPart(0);
    frmInvEdit editor;
    editor.FromPoPartPicking = true;
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [](frmInvEdit& f) {
        EXPECT_EQ(f.QtyInStock.Text(), "0");
        EXPECT_FALSE(f.QtyInStock.Enabled);
        EXPECT_FALSE(f.cmdSave.Enabled);
        User::Retype(f.Comment, "from po");
        User::Click(f.cmdSave);
    });
    EditPart(false, &editor, false);
    EXPECT_TRUE(editor.Saved);
    editor.Unload();
    EXPECT_EQ(MastOnFile(0).QtyInStock, 10);
    EXPECT_EQ(MastOnFile(0).Comment, "FROM PO");
    EXPECT_EQ(TagOnFile(0).InStock, 10);
}

TEST_F(PartMaintTest, MissingPricesAskFirstAndCancelPutsTheFocusOnTheFirstMissingOne) {
    LoadShop({{"A-100", "AIR FILTER", 1}});
    SelectPart(0);
    const char* ask = "One or more of the pricing values is missing.Click OK to continue, or CANCEL to correct.";
    frmInvEdit editor;
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [&](frmInvEdit& f) {
        User::Retype(f.pricing[1], "0");
        User::Click(f.cmdSave);
        EXPECT_EQ(f.ActiveControl(), &f.pricing[1]);
        EXPECT_TRUE(f.Visible());
        User::Click(f.cmdSave);
    });
    ui_.ExpectMsgBox(ask, ui::vbCancel);
    ui_.ExpectMsgBox(ask, ui::vbOK);
    EditPart(false, &editor, true);
    EXPECT_TRUE(editor.Saved);
    EXPECT_EQ(ui_.Messages().at(0).Title, "frmInvEdit");
    EXPECT_EQ(MastOnFile(0).Pricing[1], 0);
    editor.Unload();
}

TEST_F(PartMaintTest, FiguresAreStoredAsTheirLeadingNumberAndTooLargeOnesAreRefused) {
    LoadShop({{"A-100", "AIR FILTER", 1}});
    SelectPart(0);
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [](frmInvEdit& f) {
        User::Retype(f.pricing[0], "12.5");
        User::Focus(f.pricing[1]);
        EXPECT_EQ(f.pricing[0].Text(), "12.50");
        User::Retype(f.MarkupPercent[2], "33.33333");
        User::Focus(f.pricing[1]);
        EXPECT_EQ(f.MarkupPercent[2].Text(), "33.3333");
        User::Retype(f.ReorderLevel, "3 boxes");
        User::Retype(f.IdealLevel, "40000");
        User::Click(f.cmdSave);
        EXPECT_EQ(f.ActiveControl(), &f.IdealLevel);
        User::Retype(f.IdealLevel, "12");
        User::Click(f.cmdSave);
    });
    ui_.ExpectMsgBox("Ideal level is out of range.", ui::vbOK);
    EditPart(true, nullptr, true);
    const Inventory::InvMastRec m = MastOnFile(0);
    EXPECT_EQ(m.Pricing[0], 1250);
    EXPECT_EQ(m.MarkupPercent[2], 333333);
    EXPECT_EQ(m.ReorderLevel, 3);
    EXPECT_EQ(m.IdealLevel, 12);
}

TEST_F(PartMaintTest, DepartmentCompletionNewEntriesAndUnknownNames) {
    LoadShop({{"A-100", "AIR FILTER", 1}});
    SelectPart(0);
    frmInvEdit editor;
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [](frmInvEdit& f) {
        // The part's department is not listed: the blank entry shows.
        EXPECT_EQ(f.ComboD.ItemData(f.ComboD.ListIndex()), -1);
        EXPECT_EQ(f.ComboD.ItemData(0), -1);   // the blank entry sorts first
        User::Type(f.ComboD, "AB");
        EXPECT_EQ(f.ComboD.Text(), "ABRASIVES");
        EXPECT_EQ(f.ComboD.SelText(), "RASIVES");
        User::Focus(f.ComboM);
        User::Type(f.ComboM, "XYZ");
        User::Focus(f.IsStocked);   // refused: Retry keeps the focus, Cancel restores
        EXPECT_EQ(f.ActiveControl(), &f.ComboM);
        User::Focus(f.IsStocked);
        EXPECT_EQ(f.ComboM.ItemData(f.ComboM.ListIndex()), -1);
        // Insert asks for a new manufacturer, which is listed and chosen.
        User::Focus(f.ComboM);
        User::Key(f, ui::vbKeyInsert);
        EXPECT_EQ(f.ComboM.Text(), "DELCO");
        EXPECT_EQ(f.ActiveControl(), &f.IsStocked);
        User::Key(f, ui::vbKeyF10);
    });
    ui_.ExpectMsgBox("Unrecognized manufacturer specified!", ui::vbRetry);
    ui_.ExpectMsgBox("Unrecognized manufacturer specified!", ui::vbCancel);
    ui_.ExpectModal("frmDept", [](ui::Form& f) {
        auto& d = dynamic_cast<common::frmDept&>(f);
        EXPECT_EQ(d.Caption, "Add Manufacturer");
        User::Type(d.DeptName, "delco");
        User::Click(d.cmdSave);
    });
    EditPart(false, &editor, true);
    EXPECT_TRUE(editor.Saved);
    editor.Unload();
    EXPECT_EQ(MastOnFile(0).Department, "ABRASIVES");
    EXPECT_EQ(MastOnFile(0).Manufacturer, "DELCO");
    EXPECT_EQ(common::ManufNames, (std::vector<std::string>{"ACME", "BOSCH", "DELCO"}));
    EXPECT_EQ(ui_.Messages().at(0).Title, "Ingredient - Store Location");
}

TEST_F(PartMaintTest, NextAndPrevWalkTheListAndTheDiscardQuestionDecides) {
    frmInvList& list = LoadShop({{"A-100", "AIR", 1}, {"B-200", "OIL", 2}, {"C-300", "BELT", 3}});
    SelectPart(1);
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [&](frmInvEdit& f) {
        EXPECT_TRUE(f.cmdNext.Enabled);
        User::Retype(f.Description, "OIL CHANGED");
        User::Key(f, ui::vbKeyPageDown);   // Cancel: stays
        EXPECT_EQ(f.StockNumber.Text(), "B-200");
        User::Key(f, ui::vbKeyPageDown);   // No: saved, then on to C-300 (without the price check)
        EXPECT_EQ(f.StockNumber.Text(), "C-300");
        EXPECT_FALSE(f.Changed());
        const int beeps = ui_.Beeps();
        User::Click(f.cmdNext);             // the end: beeps, Next off, the part stays
        EXPECT_EQ(ui_.Beeps(), beeps + 1);
        EXPECT_FALSE(f.cmdNext.Enabled);
        EXPECT_EQ(f.StockNumber.Text(), "C-300");
        User::Retype(f.Description, "DROPPED");
        User::Click(f.cmdPrev);             // Yes: the change is dropped
        EXPECT_EQ(f.StockNumber.Text(), "B-200");
        EXPECT_EQ(f.Description.Text(), "OIL CHANGED");
        EXPECT_TRUE(f.cmdNext.Enabled);
        EXPECT_EQ(list.SelIndex, 1);
        User::Click(f.cmdCancel);
    });
    ui_.ExpectMsgBox("Discard current changes?", ui::vbCancel);
    ui_.ExpectMsgBox("Discard current changes?", ui::vbNo);
    ui_.ExpectMsgBox("Discard current changes?", ui::vbYes);
    frmInvEdit editor;
    EditPart(false, &editor, false);
    EXPECT_FALSE(editor.Saved);   // saved through the question, then closed
    editor.Unload();
    EXPECT_EQ(MastOnFile(Master("B-200")).Description, "OIL CHANGED");
    EXPECT_EQ(MastOnFile(Master("C-300")).Description, "BELT");
    EXPECT_EQ(ui_.Leftover(), "");

    // In single-part mode PgDn does nothing and the buttons are hidden.
    SelectPart(0);
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [](frmInvEdit& f) {
        EXPECT_FALSE(f.cmdNext.Visible);
        User::Key(f, ui::vbKeyPageDown);
        EXPECT_EQ(f.StockNumber.Text(), "A-100");
        User::Key(f, ui::vbKeyEscape);
    });
    EditPart(true, nullptr, true);
}

TEST_F(PartMaintTest, AlternatesAreCrossReferencedAndAnUnknownOneIsRefused) {
    LoadShop({{"A-100", "AIR", 1}, {"B-200", "OIL", 2}, {"C-300", "BELT", 3}});
    // A-100 names B-200 as its second alternate, and B-200 names it back.
    for (const auto& [self, alt] : {std::pair{"A-100", "B-200"}, std::pair{"B-200", "A-100"}}) {
        int32_t master = Master(self);
        ASSERT_TRUE(Inventory::ReadInventory(master, Inventory::FindInvTag(self)));
        Inventory::CurrMast.AltNumber[1] = alt;
        ASSERT_TRUE(Inventory::WriteInventory(master, Inventory::FindInvTag(self), false, false));
    }
    SelectPart(0);
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [](frmInvEdit& f) {
        EXPECT_TRUE(f.cmdGoToAlt[1].Enabled);
        EXPECT_FALSE(f.cmdGoToAlt[0].Enabled);
        User::Retype(f.AltNumber[0], "Z-999");
        User::Focus(f.Description);   // not on file: the field gets back its text
        EXPECT_EQ(f.AltNumber[0].Text(), "");
        EXPECT_EQ(f.ActiveControl(), &f.AltNumber[0]);
        User::Retype(f.AltNumber[1], "c-300");
        User::Focus(f.Description);
        EXPECT_TRUE(f.cmdGoToAlt[1].Enabled);
        User::Key(f, ui::vbKeyF10);
    });
    ui_.ExpectMsgBox("Part Z-999 not found.", ui::vbOK);
    EditPart(true, nullptr, true);
    EXPECT_EQ(MastOnFile(Master("A-100")).AltNumber[1], "C-300");
    EXPECT_EQ(MastOnFile(Master("B-200")).AltNumber[1], "");
    EXPECT_EQ(MastOnFile(Master("C-300")).AltNumber[0], "A-100");

    // Go shows the alternate; the list's selection follows it.
    SelectPart(0);
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [](frmInvEdit& f) {
        User::Click(f.cmdGoToAlt[1]);
        EXPECT_EQ(f.StockNumber.Text(), "C-300");
        EXPECT_EQ(f.AltNumber[0].Text(), "A-100");
        User::Key(f, ui::vbKeyEscape);
    });
    EditPart(true, nullptr, true);
    EXPECT_EQ(InvListForm().SelIndex, Inventory::FindInvTag("C-300"));
}

TEST_F(PartMaintTest, SwitchingTheCoreOnMakesTheCorePartOnce) {
    LoadShop({{"ALT-1", "ALTERNATOR", 1}});
    for (int round = 0; round < 2; ++round) {
        SelectPart(0);
        ui_.ExpectModal<frmInvEdit>("frmInvEdit", [round](frmInvEdit& f) {
            if (round == 0) User::Pick(f.HasACore, 1);
            User::Retype(f.CoreCost, round == 0 ? "25" : "30");
            User::Click(f.cmdSave);
        });
        EditPart(true, nullptr, true);
    }
    const int32_t core = Inventory::FindInvTag("ALT-1/C");
    ASSERT_GE(core, 0);
    int cores = 0;
    for (int32_t i = 0; i < Inventory::InvTagCount; ++i)
        cores += Inventory::TagStockNumber(Inventory::InvTagCache.Raw(i)) == "ALT-1/C";
    EXPECT_EQ(cores, 1);
    EXPECT_EQ(Inventory::InvTagCache[core].Pricing0, 2500);   // made when switched on, not refreshed
}

TEST_F(PartMaintTest, TheViewCyclesPriceLevelsAndGoesToAlternates) {
    LoadShop({{"A-100", "AIR", 1}, {"B-200", "OIL", 7}});
    int32_t master = Master("A-100");
    ASSERT_TRUE(Inventory::ReadInventory(master, 0));
    Inventory::CurrMast.AltNumber[0] = "B-200";
    Inventory::CurrMast.AltNumber[2] = "GONE-1";
    ASSERT_TRUE(Inventory::WriteInventory(master, 0, false, false));
    SelectPart(0);
    ui_.ExpectModal<frmInvView>("frmInvView", [](frmInvView& f) {
        EXPECT_FALSE(f.cmdSelect.Enabled);
        EXPECT_EQ(f.CostLabel.Caption, "Retail");
        EXPECT_EQ(f.AltInStock[0].Text(), "7");
        EXPECT_EQ(f.AltInStock[2].Text(), "0");
        EXPECT_FALSE(f.cmdGoToAlt[1].Enabled);
        const std::pair<const char*, ui::Color> levels[] = {
            {"Resale", 0xFF0000}, {"Wholesale", 0x00FF00}, {"Cost", 0x0000FF}, {"Retail", 0x000000}};
        for (const auto& [name, colour] : levels) {
            User::Click(f.CostLabel);
            EXPECT_EQ(f.CostLabel.Caption, name);
            EXPECT_EQ(f.CostLabel.ForeColor, colour);
        }
        EXPECT_EQ(f.pricing.Text(), "1.03");
        User::Click(f.cmdGoToAlt[2]);
        User::Click(f.cmdGoToAlt[0]);
        EXPECT_EQ(f.StockNumber.Text(), "B-200");
        EXPECT_EQ(f.QtyInStock.Text(), "7");
        User::Key(f, ui::vbKeyF10);   // Select disabled: F10 only closes
    });
    ui_.ExpectMsgBox(std::string("Inventory record does not exist for\rGONE-1"), ui::vbOK);
    ViewPart(true);
    EXPECT_EQ(InvListForm().SelIndex, 1);
    EXPECT_EQ(ui_.Leftover(), "");
}

} // namespace

// Back from the add dialog the list shows the new part alone; Select opens it at once,
// whether or not an earlier Select left the list on a row further down.
TEST_F(PartMaintTest, SelectRightAfterAddOpensTheNewPart) {
    LoadShop({{"A-100", "AIR FILTER", 4}, {"B-200", "OIL FILTER", 6}, {"C-300", "BELT", 1}});
    for (const char* number : {"N-900", "N-901"}) {
        SCOPED_TRACE(number);
        ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) { User::Click(f.cmdAdd); });
        ui_.ExpectModal<frmInvAdd>("frmInvAdd", [number](frmInvAdd& f) {
            User::Retype(f.StockNumber, number);
            User::Click(f.cmdOK);
        });
        ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) { User::Click(f.cmdSelect); });
        ui_.ExpectModal<frmInvEdit>("frmInvEdit", [number](frmInvEdit& f) {
            EXPECT_EQ(f.StockNumber.Text(), number);
            User::Key(f, ui::vbKeyEscape);
        });
        // The whole list again, its third row selected and closed, before the next add.
        ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
            User::Retype(f.SearchPart, "");
            User::Click(f.cmdSearch);
            f.PartsRs.MoveFirst();
            f.PartsRs.Move(2);
            User::Click(f.cmdSelect);
        });
        ui_.ExpectModal<frmInvEdit>("frmInvEdit", [](frmInvEdit& f) { User::Key(f, ui::vbKeyEscape); });
        ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) { User::Click(f.cmdClose); });
        InventoryMaintenance("Inventory Maintenance");
        EXPECT_EQ(ui_.Leftover(), "");
    }
}

// The add and edit windows, the view, the kit windows and the department dialog lay their
// fields out wider than the smallest size they were given, and shrunk to it they cut off
// their right-hand fields and their buttons; at their smallest every control lies inside.
TEST_F(PartMaintTest, AtTheirSmallestThePartWindowsStillHoldEveryControl) {
    frmInvAdd add;
    frmInvEdit edit;
    frmInvView view;
    frmInvKit kit;
    frmInvKitAdd kitAdd;
    common::frmDept dept;
    for (ui::Form* f : std::initializer_list<ui::Form*>{&add, &edit, &view, &kit, &kitAdd, &dept}) {
        SCOPED_TRACE(f->Name);
        User::Resize(*f, 1, 1);
        for (const ui::Control* c : f->Controls()) {
            if (!c->Visible) continue;
            EXPECT_LE(c->Left + c->Width, f->ScaleWidth()) << c->Name;
            EXPECT_LE(c->Top + c->Height, f->ScaleHeight()) << c->Name;
        }
    }
    EXPECT_LE(kit.txtDesc.Left + kit.txtDesc.Width, kit.cmdChange.Left); // the side buttons stay clear
}

// ---- Saves under a power cut ---------------------------------------------------------------

namespace {

class PartSaveForcedTest : public InvMaintTest {};

// "Saved" means on disk: the part window's save, and the alternates it names again, write
// each record of the part files only once the one before it is forced, and all before the
// window closes, so that a power cut after it loses no typed figure and never leaves a tag
// and its master apart.
TEST_F(PartSaveForcedTest, ThePartWindowsSaveAndItsAlternatesAreForcedRecordByRecord) {
    LoadShop({{"A-100", "AIR", 1}, {"B-200", "OIL", 2}, {"C-300", "BELT", 3}});
    int32_t master = Master("A-100");
    ASSERT_TRUE(Inventory::ReadInventory(master, Inventory::FindInvTag("A-100")));
    Inventory::CurrMast.AltNumber[1] = "B-200";
    ASSERT_TRUE(Inventory::WriteInventory(master, Inventory::FindInvTag("A-100"), false, false, true));
    testsupport::WriteOrder order;
    SelectPart(0);
    ui_.ExpectModal<frmInvEdit>("frmInvEdit", [](frmInvEdit& f) {
        User::Retype(f.QtyInStock, "13");
        User::Retype(f.AltNumber[1], "c-300");   // C-300 is given the back reference
        User::Focus(f.Description);
        User::Key(f, ui::vbKeyF10);
    });
    EditPart(true, nullptr, true);
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_EQ(MastOnFile(Master("A-100")).QtyInStock, 13);
    EXPECT_EQ(MastOnFile(Master("C-300")).AltNumber[0], "A-100");
    const std::set<std::string> parts = {Inventory::InvMastFileName, Inventory::InvTagFileName};
    EXPECT_GE(order.Of(parts).size(), 8u);   // both parts, each record written and forced
    EXPECT_EQ(order.Unforced(parts), std::vector<std::string>{});
}

} // namespace
