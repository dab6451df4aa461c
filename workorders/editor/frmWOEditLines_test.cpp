// workorders/editor/frmWOEditLines_test.cpp -- the editor's labor, sublet, waste/misc, credit,
// payment, discount, note and checklist lines, and the labor reminders noted while an
// order is edited.
#include "workorders/WoTestShop.h"

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/User.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/LookupLists.h"
#include "stores/FollowUps.h"
#include "workorders/editor/WoLaborFollowups.h"
#include "workorders/dialogs/frmCredit.h"
#include "workorders/dialogs/frmLabor.h"
#include "workorders/dialogs/frmNotes.h"
#include "workorders/dialogs/frmWOChklst.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/dialogs/frmWOExtra.h"
#include "workorders/dialogs/frmWOFollowup.h"

using namespace workorders;
using namespace workorders::test;
using WorkOrders::CurrWo;
using ui::User;

namespace {

class WoEditLinesTest : public WoShopTest {
protected:
    void SetUp() override {
        WoShopTest::SetUp();
        WorkOrders::ClearWo();
        WorkOrders::ClearCheckListValues();
        DiscardLaborFollowups();
        CurrWo.WorkorderNumber = 42;
        CurrWo.Status = "OPEN";
        CurrWo.Type = "Repair";
        CurrWo.Pricing = "Retail";
        CurrWo.Customer.CustomerNumber = 500;
        CurrWo.Vehicle.VIN = "1FTEW1EP5KFA00001";
        CurrWo.Vehicle.LicenseNumber = "ABC123";
        CurrWo.Totals.Date[WorkOrders::DateOpen] = 739600;
        CurrWo.Totals.TaxRate = {80000, 0, 80000, 80000};
        common::RepairCodesOnLabor = false;
        WorkOrders::DateOnLabor = false;
        // Mechanic 7 earns 20.00 an hour.
        common::EmployeeRec e;
        e.EmpNumber = 7;
        e.EmpName = "SMITH, JOE";
        e.EmpName.resize(32, '\0');
        e.PayInfo.Wage = 2000;
        e.PayInfo.WagePeriod = 1;
        testsupport::WriteFileBytes(Path(common::EmployeeFileName), common::EncodeEmployee(e));
        common::NumEmployees = -1;
        editor_.Load();
        WoEditor = &editor_;
    }
    void TearDown() override {
        DiscardLaborFollowups();
        WoEditor = nullptr;
        editor_.Unload();
        WoShopTest::TearDown();
    }

    // Both detail lists built again from CurrWo, section after section.
    void Rebuild() { editor_.LoadWoDetailInfo(); }
    std::vector<std::string> Lines(const ui::ListBox& list) const {
        std::vector<std::string> out;
        for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
        return out;
    }
    int LineOf(const std::string& text) const {
        for (int i = 0; i < editor_.WoDetail.ListCount(); ++i)
            if (editor_.WoDetail.List(i) == text) return i;
        return -1;
    }
    static WorkOrders::WoLaborLine Labor(int32_t mech, int32_t hours, int32_t amount, const std::string& text) {
        WorkOrders::WoLaborLine l;
        l.EmployeeNumber = mech;
        l.Hours = hours;
        l.Rate = 5800;
        l.Amount = amount;
        l.Text[0] = text;
        return l;
    }
    std::vector<FollowUps::FollowUpRec> OnFile() const { return FollowUps::ReadFollowUps(); }

    frmWOEdit editor_;
};

TEST_F(WoEditLinesTest, ALaborLineTakesTheFirstFreeSlotAndTheEndSlotMovesDown) {
    WorkOrders::CurrLaborRec = Labor(7, 150, 8700, "  replace pads ");
    editor_.StoreCurrLaborRec();
    ASSERT_EQ(CurrWo.Labor.size(), 3u);
    EXPECT_EQ(CurrWo.Labor[0].Text[0], "replace pads" + std::string(52, ' '));
    EXPECT_EQ(CurrWo.Labor[1].Text[0], "done");
    EXPECT_EQ(CurrWo.Totals.Subtotal[WorkOrders::CatLabor], 8700);
    EXPECT_EQ(CurrWo.Totals.Cost[WorkOrders::CatLabor], 3000);   // 1.5 h at 20.00
    EXPECT_EQ(CurrWo.Balance, 8700);

    WorkOrders::CurrLaborRec = Labor(7, 100, 5800, "ROTORS");
    editor_.StoreCurrLaborRec();
    ASSERT_EQ(CurrWo.Labor.size(), 4u);
    EXPECT_EQ(CurrWo.Labor[2].Text[0], "done");
    CurrWo.Labor[0].Text[0] = "free";
    WorkOrders::CurrLaborRec = Labor(7, 50, 2900, "WIPERS");
    editor_.StoreCurrLaborRec();
    EXPECT_EQ(CurrWo.Labor.size(), 4u);
    EXPECT_EQ(basic::Trim(CurrWo.Labor[0].Text[0]), "WIPERS");
}

TEST_F(WoEditLinesTest, TheLaborSectionShowsTheLineItsFollowupAndItsFilledDescriptionLines) {
    WorkOrders::WoLaborLine l = Labor(7, 150, 8700, "REPLACE PADS");
    l.Text[2] = "ROAD TEST";
    l.RepairCode = "BR1";
    l.FollowupDays = 180;
    l.FollowupMiles = 6000;
    l.FollowupDate = 739780;
    WorkOrders::WoLaborLine done;
    done.Text[0] = "done";
    WorkOrders::WoLaborLine freed;
    freed.Text[0] = "free";
    CurrWo.Labor = {freed, l, done};
    Rebuild();
    const std::string first = "000007   BR1" + std::string(50, ' ') + "1.50" + "     58.00     87.00";
    const std::string followup = "     Followup in    180 days  on " +
                                 basic::Format(common::DateFromFile(739780), "mm/dd/yyyy");
    EXPECT_EQ(Lines(editor_.WoDetail),
              (std::vector<std::string>{"____Labor____", first, followup,
                                        "     REPLACE PADS" + std::string(52, ' '), "     ROAD TEST"}));
    EXPECT_EQ(editor_.WoDetailC.List(1),
              "000007   BR1" + std::string(44, ' ') + "1.50" + "   58.00   30.00   87.00");
    EXPECT_EQ(first.size(), 86u);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(editor_.WoDetail.ItemData(i), 1);
    EXPECT_EQ(editor_.WoDetail.ItemData(0), -1);

    // Only free slots before the end: no section.
    CurrWo.Labor = {freed, done};
    Rebuild();
    EXPECT_EQ(editor_.WoDetail.ListCount(), 0);
}

TEST_F(WoEditLinesTest, ANewLaborLinesPlaceIsUnderTheLaborSectionOrANewHeaderBeforeTheNextSection) {
    editor_.WoDetail.AddItem("____Parts____");
    editor_.WoDetail.AddItem("PART");
    editor_.WoDetail.AddItem("____Payments/Charges____");
    editor_.WoDetail.AddItem("PAY");
    editor_.WoDetail.AddItem("____Notes____");
    for (int i = 0; i < editor_.WoDetail.ListCount(); ++i) editor_.WoDetailC.AddItem(editor_.WoDetail.List(i));
    editor_.PositionUnderLabor();
    EXPECT_EQ(editor_.WoDetail.List(4), "____Labor____");
    EXPECT_EQ(editor_.WoDetailC.List(4), "____Labor____");
    EXPECT_EQ(editor_.WoDetail.ItemData(4), -1);
    EXPECT_EQ(WoDetailPos, 5);
    editor_.PositionUnderLabor();
    EXPECT_EQ(editor_.WoDetail.ListCount(), 6);   // no second header
    EXPECT_EQ(WoDetailPos, 5);
}

TEST_F(WoEditLinesTest, TheLaborCommandStoresTheDialogsLineAndItsReminderWaitsForTheSave) {
    ui_.ExpectModal<frmLabor>("frmLabor", [](frmLabor& d) {
        User::Retype(d.Hours, "1.5");
        User::Type(d.txtDesc, "oil change");
        User::Type(d.Days, "90");
        User::Key(d, ui::vbKeyReturn);
        User::Key(d, ui::vbKeyF10);
    });
    editor_.cmdLabor_Click();
    EXPECT_TRUE(editor_.Changed);
    ASSERT_EQ(CurrWo.Labor.size(), 3u);
    EXPECT_EQ(basic::Trim(CurrWo.Labor[0].Text[0]), "OIL CHANGE");
    EXPECT_EQ(CurrWo.Labor[0].FollowupDays, 90);
    EXPECT_EQ(PendingFollowupCount(), 1u);
    EXPECT_TRUE(OnFile().empty());   // nothing written while the order is only in memory

    // Edited before the save, the line's follow-up can still be changed.
    Rebuild();
    editor_.WoDetail.SetListIndex(1);
    ui_.ExpectModal<frmLabor>("frmLabor", [](frmLabor& d) {
        EXPECT_TRUE(d.Days.Enabled);
        User::Key(d, ui::vbKeyEscape);
    });
    editor_.EditLaborLine();

    ASSERT_TRUE(CommitLaborFollowups());
    const auto records = OnFile();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].WorkorderNumber, 42);
    EXPECT_EQ(records[0].DateDueBack, CurrWo.Labor[0].FollowupDate);
    EXPECT_EQ(records[0].Descr, "OIL CHANGE");
    EXPECT_EQ(PendingFollowupCount(), 0u);
}

TEST_F(WoEditLinesTest, CancellingTheLaborDialogChangesNothing) {
    ui_.ExpectModal<frmLabor>("frmLabor", [](frmLabor& d) {
        User::Type(d.txtDesc, "oil change");
        User::Click(d.CancelButton);
    });
    editor_.cmdLabor_Click();
    EXPECT_FALSE(editor_.Changed);
    EXPECT_EQ(WorkOrders::ListEnd(CurrWo.Labor), 0u);
    EXPECT_EQ(CurrWo.Totals.Subtotal[WorkOrders::CatLabor], 0);
    EXPECT_EQ(PendingFollowupCount(), 0u);
}

TEST_F(WoEditLinesTest, EditingAndDeletingFindTheLineByItsIndexAndKeepItsReminderInStep) {
    // Two lines that look alike, the first with a reminder on file.
    WorkOrders::WoLaborLine a = Labor(7, 100, 5800, "BRAKES");
    a.FollowupMiles = 5000;
    a.FollowupDate = 739900;
    WorkOrders::WoLaborLine done;
    done.Text[0] = "done";
    CurrWo.Labor = {a, Labor(7, 100, 5800, "BRAKES"), done};
    CurrWo.Totals.Subtotal[WorkOrders::CatLabor] = 11600;
    FollowUps::CreateFollowUp(CurrWo, a);
    Rebuild();

    // Editing the first line: the dialog gets its own values, the follow-up is removed.
    editor_.WoDetail.SetListIndex(2);   // its description line
    ui_.ExpectModal<frmLabor>("frmLabor", [](frmLabor& d) {
        EXPECT_EQ(d.Miles.Text(), "5000");
        User::Retype(d.Miles, "");
        User::Retype(d.FollowupDate, "");
        User::Focus(d.Hours);
        User::Retype(d.Hours, "2");
        User::Key(d, ui::vbKeyF10);
    });
    editor_.EditLaborLine();
    EXPECT_EQ(CurrWo.Labor[0].Hours, 200);
    EXPECT_EQ(CurrWo.Labor[0].FollowupDate, 0);
    EXPECT_EQ(CurrWo.Labor[1].Hours, 100);
    EXPECT_EQ(OnFile().size(), 1u);   // freed only with the save
    ASSERT_TRUE(CommitLaborFollowups());
    EXPECT_TRUE(OnFile().empty());

    // Deleting a line with a reminder on file frees it with the save.
    CurrWo.Labor[1].FollowupMiles = 7000;
    CurrWo.Labor[1].FollowupDate = 740000;
    FollowUps::CreateFollowUp(CurrWo, CurrWo.Labor[1]);
    Rebuild();
    const int second = LineOf("000007" + std::string(56, ' ') + "1.00     58.00     58.00");
    ASSERT_GE(second, 0);
    editor_.WoDetail.SetListIndex(second);
    ui_.ExpectMsgBox("Delete Employee #000007 for $58.00?", ui::vbOK);
    editor_.DeleteLaborLine();
    EXPECT_EQ(CurrWo.Labor[1].Text[0], "free");
    EXPECT_EQ(basic::Trim(CurrWo.Labor[0].Text[0]), "BRAKES");
    EXPECT_EQ(OnFile().size(), 1u);
    ASSERT_TRUE(CommitLaborFollowups());
    EXPECT_TRUE(OnFile().empty());
}

TEST_F(WoEditLinesTest, AReminderNotedAndDroppedInOneEditNeverReachesTheFile) {
    WorkOrders::CurrLaborRec = Labor(7, 100, 5800, "ALIGN");
    WorkOrders::CurrLaborRec.FollowupDays = 30;
    WorkOrders::CurrLaborRec.FollowupDate = 739630;
    editor_.StoreCurrLaborRec();
    Rebuild();
    editor_.WoDetail.SetListIndex(1);
    ui_.ExpectMsgBox(ui::vbOK);
    editor_.DeleteLaborLine();
    EXPECT_EQ(PendingFollowupCount(), 0u);
    // And a labor line stored then discarded with the edit leaves no reminder.
    editor_.StoreCurrLaborRec();
    EXPECT_EQ(PendingFollowupCount(), 1u);
    DiscardLaborFollowups();
    ASSERT_TRUE(CommitLaborFollowups());
    EXPECT_TRUE(OnFile().empty());
}

TEST_F(WoEditLinesTest, AReminderOnFileIsOfferedWhenTheOrderOpens) {
    WorkOrders::WoLaborLine l = Labor(7, 100, 5800, "TIRES");
    l.FollowupDate = 739700;
    FollowUps::CreateFollowUp(CurrWo, l);
    ui_.ExpectMsgBox("There are followups on file for this customer and vehicle.\r\rDid you want to view them now?",
                     ui::vbNo);
    editor_.CheckFollowups();
    // Yes opens the follow-ups; the one taken becomes a labor line without a reminder.
    ui_.ExpectMsgBox(ui::vbYes);
    ui_.ExpectModal<frmWOFollowup>("frmWOFollowup", [](frmWOFollowup& d) {
        ASSERT_EQ(d.List1.ListCount(), 1);
        User::Check(d.List1, 0);
        User::Click(d.cmdSave);
    });
    editor_.CheckFollowups();
    EXPECT_TRUE(editor_.Changed);
    EXPECT_EQ(basic::Trim(CurrWo.Labor.at(0).Text[0]), "TIRES");
    EXPECT_EQ(CurrWo.Labor.at(0).FollowupDate, 0);
    EXPECT_EQ(PendingFollowupCount(), 0u);
    DropTakenFollowups();
    // Another customer's reminder, or a vehicle with neither VIN nor licence: no question.
    CurrWo.Customer.CustomerNumber = 501;
    editor_.CheckFollowups();
    CurrWo.Customer.CustomerNumber = 500;
    CurrWo.Vehicle.VIN.clear();
    CurrWo.Vehicle.LicenseNumber.clear();
    editor_.CheckFollowups();
}

// ---- Sublets and waste/misc --------------------------------------------------------

TEST_F(WoEditLinesTest, ExtraLinesGoToTheirTaxedOrUntaxedFiguresAndListTheirDescription) {
    CurrExtraRec = {};
    CurrExtraRec.Vendor = "ACME GLASS";
    CurrExtraRec.Cost = 5000;
    CurrExtraRec.Price = 8500;
    CurrExtraRec.Desc1 = "WINDSHIELD";
    CurrExtraRec.Desc2 = "";
    CurrExtraRec.Desc3 = "MOLDING";
    CurrExtraRec.Desc4 = "";
    CurrExtraRec.Taxable = "Yes";
    editor_.StoreCurrSubletRec();
    EXPECT_EQ(CurrWo.Sublets[0].Description, "WINDSHIELD\tMOLDING");
    EXPECT_EQ(CurrWo.Sublets[0].Taxable, "Y");
    EXPECT_EQ(CurrWo.Sublets[1].Vendor, "done");
    EXPECT_EQ(CurrWo.Totals.Subtotal[WorkOrders::CatSublet], 8500);
    EXPECT_EQ(CurrWo.Totals.Cost[WorkOrders::CatSublet], 5000);
    CurrExtraRec = {};
    CurrExtraRec.Vendor = "SURCHARGE";
    CurrExtraRec.Price = 250;
    CurrExtraRec.Desc1 = "";
    CurrExtraRec.Desc2 = "SHOP SUPPLIES";
    CurrExtraRec.Desc3 = "";
    CurrExtraRec.Desc4 = "";
    CurrExtraRec.Taxable = "No";
    editor_.StoreCurrWasteRec();
    EXPECT_EQ(CurrWo.Waste[0].Description, "\tSHOP SUPPLIES");
    EXPECT_EQ(CurrWo.Totals.Subtotal[WorkOrders::CatNonTaxWaste], 250);
    Rebuild();
    EXPECT_TRUE(editor_.HasSurchargeLine);
    const std::string price = std::string(9, ' ') + "85.00";
    EXPECT_EQ(Lines(editor_.WoDetail),
              (std::vector<std::string>{"____Sublets____", "ACME GLASS" + std::string(56, ' ') + "     " + " " + price,
                                        "     WINDSHIELD", "     MOLDING", "____Waste/Misc____",
                                        "SURCHARGE" + std::string(57, ' ') + "     " + std::string(11, ' ') + "2.50",
                                        "     SHOP SUPPLIES"}));
    EXPECT_EQ(editor_.WoDetail.List(1).substr(83, 1), ".");
    EXPECT_EQ(editor_.WoDetailC.List(1), "ACME GLASS" + std::string(56, ' ') + "     50.00     85.00");

    // Edited to not taxable, price and cost move to the untaxed figures.
    editor_.WoDetail.SetListIndex(3);
    ui_.ExpectModal<frmWOExtra>("frmWOExtra", [](frmWOExtra& d) {
        EXPECT_EQ(d.Caption, "Edit Workorder Sublet");
        EXPECT_EQ(d.Desc[1].Text(), "MOLDING");
        User::Pick(d.Taxable, 0);
        User::Click(d.cmdSave);
    });
    editor_.EditSubletLine();
    EXPECT_EQ(CurrWo.Sublets[0].Taxable, "N");
    EXPECT_EQ(CurrWo.Totals.Subtotal[WorkOrders::CatSublet], 0);
    EXPECT_EQ(CurrWo.Totals.Cost[WorkOrders::CatSublet], 0);
    EXPECT_EQ(CurrWo.Totals.Subtotal[WorkOrders::CatNonTaxSublet], 8500);
    EXPECT_EQ(CurrWo.Totals.Cost[WorkOrders::CatNonTaxSublet], 5000);
    EXPECT_EQ(CurrWo.Sublets[0].Description, "WINDSHIELD\tMOLDING");

    // A vendor that only begins with the word is no surcharge; a deleted line's slot is
    // reused.
    CurrWo.Waste[0].Vendor = "SURCHARGES INC";
    Rebuild();
    EXPECT_FALSE(editor_.HasSurchargeLine);
    editor_.WoDetail.SetListIndex(LineOf("     SHOP SUPPLIES"));
    ui_.ExpectMsgBox("Delete SURCHARGES INC Waste/Misc for $2.50?", ui::vbOK);
    editor_.DeleteWasteLine(true);
    EXPECT_EQ(CurrWo.Waste[0].Vendor, "free");
    EXPECT_EQ(CurrWo.Totals.Subtotal[WorkOrders::CatNonTaxWaste], 0);
    CurrExtraRec = {};
    CurrExtraRec.Vendor = "DISPOSAL";
    editor_.StoreCurrWasteRec();
    EXPECT_EQ(CurrWo.Waste[0].Vendor, "DISPOSAL");
    EXPECT_EQ(CurrWo.Waste[1].Vendor, "done");
}

TEST_F(WoEditLinesTest, TheWasteCommandStoresTheDialogsLineAndCancelAddsNothing) {
    ui_.ExpectModal<frmWOExtra>("frmWOExtra", [](frmWOExtra& d) {
        EXPECT_EQ(d.Caption, "Workorder Waste/Misc");
        EXPECT_EQ(d.Taxable.Text(), "Yes");
        User::Key(d, ui::vbKeyEscape);
    });
    editor_.cmdWasteMisc_Click();
    EXPECT_FALSE(editor_.Changed);
    EXPECT_EQ(WorkOrders::ListEnd(CurrWo.Waste), 0u);
    ui_.ExpectModal<frmWOExtra>("frmWOExtra", [](frmWOExtra& d) {
        User::Type(d.Vendor, "tire disposal");
        User::Type(d.Price, "3");
        User::Key(d, ui::vbKeyF10);
    });
    editor_.cmdWasteMisc_Click();
    EXPECT_TRUE(editor_.Changed);
    EXPECT_EQ(basic::Trim(CurrWo.Waste[0].Vendor), "TIRE DISPOSAL");
    EXPECT_EQ(CurrWo.Totals.Subtotal[WorkOrders::CatWaste], 300);
}

// ---- Credits, payments, discount ----------------------------------------------------

TEST_F(WoEditLinesTest, ACreditLowersTheTotalAndShowsAsANegativeFigure) {
    ui_.ExpectModal<frmCredit>("frmCredit", [](frmCredit& d) {
        EXPECT_EQ(d.Caption, "Workorder Credit");
        User::Type(d.Amount, "12.34");
        User::Type(d.Desc[0], "coupon");
        User::Type(d.Desc[3], "spring special");
        User::Key(d, ui::vbKeyF10);
    });
    editor_.cmdCredit_Click();
    EXPECT_TRUE(editor_.Changed);
    EXPECT_EQ(CurrWo.Credits[0].Amount, 1234);
    EXPECT_EQ(CurrWo.Credits[1].Text1, "done");
    EXPECT_EQ(CurrWo.Totals.Subtotal[WorkOrders::CatCredit], 1234);
    EXPECT_EQ(CurrWo.Balance, -1234);
    Rebuild();
    const std::string first = "     COUPON" + std::string(60, ' ') + std::string(9, ' ') + "-12.34";
    EXPECT_EQ(Lines(editor_.WoDetail),
              (std::vector<std::string>{"____Credits____", first, "     SPRING SPECIAL" + std::string(52, ' ')}));
    EXPECT_EQ(first.substr(83, 1), ".");
    EXPECT_EQ(Lines(editor_.WoDetailC), Lines(editor_.WoDetail));

    editor_.WoDetail.SetListIndex(0);   // the header edits the first credit
    ui_.ExpectModal<frmCredit>("frmCredit", [](frmCredit& d) {
        EXPECT_EQ(d.Caption, "Edit Workorder Credit");
        EXPECT_EQ(d.Amount.Text(), "12.34");
        User::Retype(d.Amount, "20");
        User::Click(d.cmdSave);
    });
    editor_.EditCreditLine();
    EXPECT_EQ(CurrWo.Credits[0].Amount, 2000);
    EXPECT_EQ(CurrWo.Totals.Subtotal[WorkOrders::CatCredit], 2000);

    editor_.WoDetail.SetListIndex(2);
    ui_.ExpectMsgBox("Delete Credit for $20.00?", ui::vbCancel);
    editor_.DeleteCreditLine();
    EXPECT_EQ(CurrWo.Credits[0].Amount, 2000);
    ui_.ExpectMsgBox("Delete Credit for $20.00?", ui::vbOK);
    editor_.DeleteCreditLine();
    EXPECT_EQ(CurrWo.Credits[0].Text1, "free");
    EXPECT_EQ(CurrWo.Totals.Subtotal[WorkOrders::CatCredit], 0);
    Rebuild();
    EXPECT_EQ(editor_.WoDetail.ListCount(), 0);   // only freed credits: no section
}

TEST_F(WoEditLinesTest, PaymentsShowTheirSplitsOrThePaidMethodAndTheDiscountItsTotal) {
    WorkOrders::WoTotalsRec& t = CurrWo.Totals;
    t.PaymentMethod = WorkOrders::PayMethodSplit;
    t.SplitType[1] = 2;
    t.SplitAmount[1] = 2000;
    t.SplitDate[1] = 739601;
    t.SplitType[4] = 1;
    t.SplitAmount[4] = 3050;
    t.SplitDate[4] = 739602;
    t.SplitType[6] = 3;   // no amount: no line
    t.SplitDate[6] = 739602;
    Rebuild();
    auto line = [](int32_t day, const char* method, const char* amount) {
        return std::string(56, ' ') + basic::Format(common::DateFromFile(day), "mm/dd/yyyy") + " " +
               std::string(9 - std::string(method).size(), ' ') + method + " " +
               std::string(9 - std::string(amount).size(), ' ') + amount;
    };
    EXPECT_EQ(Lines(editor_.WoDetail), (std::vector<std::string>{"____Payments/Charges____",
                                                                 line(739601, "Cash", "20.00"),
                                                                 line(739602, "Visa/MC", "30.50")}));
    EXPECT_EQ(editor_.WoDetail.List(1).substr(83, 1), ".");

    t = WorkOrders::WoTotalsRec{};
    t.PaymentMethod = 2;
    t.WorkorderTotal = 4500;
    t.Date[WorkOrders::DatePaid] = 739603;
    CurrWo.Status = "PAID";
    Rebuild();
    EXPECT_EQ(Lines(editor_.WoDetail),
              (std::vector<std::string>{"____Payments/Charges____", line(739603, "Cash", "45.00")}));
    CurrWo.Status = "OPEN";
    Rebuild();
    EXPECT_EQ(editor_.WoDetail.ListCount(), 0);

    t.DollarDiscount = 500;
    Rebuild();
    EXPECT_EQ(Lines(editor_.WoDetail),
              (std::vector<std::string>{"____Discount____", "Totals include a discount of $5.00"}));
    t.DollarDiscount = 0;
    t.Subtotal[WorkOrders::CatLabor] = 10001;
    t.Discount[1] = 50000;   // 5 % of 100.01 is 5.0005
    Rebuild();
    EXPECT_EQ(editor_.WoDetail.List(1), "Totals include a discount of $5.00");
}

// ---- Notes and checklist ------------------------------------------------------------

TEST_F(WoEditLinesTest, NotesAreAddedIntoTheFirstFreeSlotAndTheSectionIsRebuiltInPlace) {
    CurrWo.Notes[0] = {"", "SECOND LINE ONLY", "", "", "", "", "", "", ""};
    editor_.WoDetail.AddItem("____Discount____");
    editor_.WoDetailC.AddItem("____Discount____");
    ui_.ExpectModal<frmNotes>("frmNotes", [](frmNotes& d) {
        User::Type(d.txtDesc, "call when ready\r\rkeys in box");
        User::Click(d.chkDoNotPrint);
        User::Key(d, ui::vbKeyF10);
    });
    editor_.cmdNotes_Click();
    EXPECT_TRUE(editor_.Changed);
    // A note whose first line is empty keeps its slot.
    EXPECT_EQ(CurrWo.Notes[0][1], "SECOND LINE ONLY");
    EXPECT_EQ(CurrWo.Notes[1][0], "CALL WHEN READY");
    EXPECT_EQ(CurrWo.Notes[1][8], "Y");
    EXPECT_EQ(Lines(editor_.WoDetail),
              (std::vector<std::string>{"____Discount____", "____Notes____", "->   ", "     SECOND LINE ONLY",
                                        "->   CALL WHEN READY", "     ", "     KEYS IN BOX"}));
    EXPECT_EQ(editor_.WoDetail.ItemData(4), 1);

    // Deleting moves the later notes up and rebuilds the section.
    editor_.WoDetail.SetListIndex(3);
    ui_.ExpectMsgBox("Delete note\r\r    ...\r\rfrom workorder?", ui::vbOK);
    editor_.DeleteNotes();
    EXPECT_EQ(CurrWo.Notes[0][0], "CALL WHEN READY");
    EXPECT_EQ(CurrWo.Notes[0][8], "Y");
    EXPECT_EQ(CurrWo.Notes[1][0], "");
    EXPECT_EQ(Lines(editor_.WoDetail),
              (std::vector<std::string>{"____Discount____", "____Notes____", "->   CALL WHEN READY", "     ",
                                        "     KEYS IN BOX"}));
    editor_.WoDetail.SetListIndex(1);   // the header deletes the first note
    ui_.ExpectMsgBox(ui::vbOK);
    editor_.DeleteNotes();
    EXPECT_EQ(Lines(editor_.WoDetail), (std::vector<std::string>{"____Discount____"}));
}

TEST_F(WoEditLinesTest, AFullSetOfNotesRefusesTheNextNoteBeforeTheDialogOpens) {
    for (int k = 0; k < 30; ++k) CurrWo.Notes[static_cast<size_t>(k)][0] = "NOTE " + std::to_string(k);
    ui_.ExpectMsgBox(
        "This workorder already holds 30 notes, as many as it can keep.\r\rDelete a note before adding another.",
        ui::vbOK);
    editor_.cmdNotes_Click();
    EXPECT_FALSE(editor_.Changed);
    EXPECT_EQ(CurrWo.Notes[30][0], "");
    // Editing a note changes only that note.
    Rebuild();
    editor_.WoDetail.SetListIndex(LineOf("->   NOTE 4"));
    ui_.ExpectModal<frmNotes>("frmNotes", [](frmNotes& d) {
        EXPECT_EQ(d.Caption, "Edit Workorder Note");
        User::Retype(d.txtDesc, "note four");
        User::Click(d.cmdSave);
    });
    editor_.EditNotes();
    EXPECT_EQ(CurrWo.Notes[4][0], "NOTE FOUR");
    EXPECT_EQ(CurrWo.Notes[5][0], "NOTE 5");
}

TEST_F(WoEditLinesTest, TheChecklistSectionShowsTheTickedEntries) {
    common::CheckListTable = {{true, "[Brakes]", "", ""}, {true, "Front pads", "REPLACED", ""},
                              {false, "Rear shoes", "X", "Y"}, {false, "[Tires]", "", ""},
                              {true, "Tread", "", "50000"}};
    Rebuild();
    EXPECT_EQ(editor_.WoDetail.ListCount(), 0);   // the order carries no checklist
    WorkOrders::WoCheckListSet = true;
    Rebuild();
    const std::string none = "______________";
    EXPECT_EQ(Lines(editor_.WoDetail),
              (std::vector<std::string>{"____Checklist____", "[Brakes]" + std::string(17, ' '),
                                        "    Front pads" + std::string(15, ' ') + " REPLACED" + std::string(16, ' ') +
                                            "  " + none,
                                        "    Tread" + std::string(20, ' ') + " " + none + std::string(10, ' ') +
                                            "  50000" + std::string(9, ' ')}));
    // The command marks the order changed only on Save.
    ui_.ExpectModal<frmWOChklst>("frmWOChklst", [](frmWOChklst& d) { User::Key(d, ui::vbKeyEscape); });
    editor_.cmdCannedChklst_Click();
    EXPECT_FALSE(editor_.Changed);
    ui_.ExpectModal<frmWOChklst>("frmWOChklst", [](frmWOChklst& d) { User::Key(d, ui::vbKeyF10); });
    editor_.cmdCannedChklst_Click();
    EXPECT_TRUE(editor_.Changed);
}

TEST_F(WoEditLinesTest, DeletingTheOnlyLaborLineTakesItsHeaderOutOfBothLists) {
    WorkOrders::CurrLaborRec = Labor(7, 100, 5800, "ALIGN");
    editor_.StoreCurrLaborRec();
    CurrExtraRec = ExtraRec{};
    CurrExtraRec.Vendor = "TOWING";
    CurrExtraRec.Taxable = "No";
    editor_.StoreCurrSubletRec();
    Rebuild();
    editor_.WoDetail.SetListIndex(0);   // the header stands for the first line
    ui_.ExpectMsgBox("Delete Employee #000007 for $58.00?", ui::vbOK);
    editor_.DeleteLaborLine();
    EXPECT_EQ(Lines(editor_.WoDetail), (std::vector<std::string>{"____Sublets____", editor_.WoDetail.List(1)}));
    EXPECT_EQ(editor_.WoDetailC.ListCount(), 2);
    EXPECT_EQ(CurrWo.Totals.Subtotal[WorkOrders::CatLabor], 0);
    EXPECT_EQ(CurrWo.Totals.Cost[WorkOrders::CatLabor], 0);
}

TEST_F(WoEditLinesTest, TheOtherCommandsKeepTheOrderAndItsChecklist) {
    // The help document is looked for in the data directory.
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_NE(m.Prompt.find("Workorders menu.pdf"), std::string::npos);
        return ui::vbOK;
    });
    editor_.cmdHelp_Click();
    // The history window loads other orders' checklists; this order's comes back.
    common::CheckListTable = {{true, "[Brakes]", "OK", ""}};
    WorkOrders::WoCheckListSet = true;
    ui_.ExpectModal("frmWOHist", [](ui::Form& h) {
        common::CheckListTable = {{false, "[Other]", "", ""}};   // as loading another order does
        WorkOrders::WoCheckListSet = false;
        User::CloseBox(h);
    });
    editor_.cmdHistory_Click();
    EXPECT_TRUE(common::CheckListTable.at(0).Selected);
    EXPECT_TRUE(WorkOrders::WoCheckListSet);
    // The purchase orders ask their area password first; a wrong one ends the command.
    common::PasswordRec.Password[static_cast<size_t>(common::PwdPurchaseOrders)] = "BUYER";
    ui_.ExpectModal("frmEnterPwd", [](ui::Form& p) { User::Key(p, ui::vbKeyEscape); });
    editor_.cmdPOs_Click();
    EXPECT_FALSE(editor_.Changed);
}

} // namespace
