// The purchase-order editor on a shop with parts: an order received in two partial
// receipts, closed, paid and archived, with stock, cost and receiving log checked after
// each step, and every way of leaving the editor keeping stock and work file in step.
#include "purchasing/PoTestShop.h"
#include "testing/WriteOrder.h"

#include <algorithm>
#include <set>

#include "platform/basic/Errors.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Strings.h"
#include "platform/fonts/FontMetrics.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/User.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "purchasing/PoDetail.h"
#include "purchasing/PoDialogLinks.h"
#include "purchasing/frmPOPart.h"
#include "purchasing/frmPOStatus.h"
#include "purchasing/frmPOTotals.h"
#include "purchasing/frmVendorList.h"
#include "workorders/dialogs/frmCredit.h"
#include "workorders/dialogs/frmWOExtra.h"

using namespace purchasing;
using namespace purchasing::test;
using PurchaseOrders::CurrPo;

namespace {

constexpr const char* EditorTitle = "Add/Edit Purchase Order";

class PoEditTest : public PoShopTest {
protected:
    void SetUp() override {
        PoShopTest::SetUp();
        MakeOrderShop();
    }

    // Opens order 1 for editing as the command loop does and runs `script` while the
    // editor is shown; afterwards saves as the loop does when the editor was left with OK.
    bool Edit(const std::function<void(frmPOEdit&)>& script) {
        int held = files::NoFile;
        EXPECT_TRUE(OpenPo(1, held));
        frmPOEdit edit;
        edit.PoFileNum = held;
        ui_.ExpectModal<frmPOEdit>("frmPOEdit", script);
        edit.Show(ui::vbModal);
        const bool ok = edit.OkPressed;
        if (ok) SaveAfterOk(edit);
        else common::CloseFile(edit.PoFileNum);
        edit.Unload();
        return ok;
    }

    static void Store(frmPOEdit& f, const std::string& part, const char* ordered, const char* received,
                      const char* cost, const char* list) {
        ChoosePart(part);
        f.StorePartLine(ordered, received, cost, list);
    }

    static int32_t Today() {
        int32_t serial = os::Today();
        return common::DateToFile(serial);
    }

    int Row(frmPOEdit& f, const std::string& start) {
        for (int r = 0; r < f.PoDetail.ListCount(); ++r)
            if (f.PoDetail.List(r).starts_with(start)) return r;
        ADD_FAILURE() << "no row " << start;
        return -1;
    }
};

} // namespace

TEST_F(PoEditTest, TwoPartialReceiptsThenClosedPaidAndArchived) {
    // First receipt: 4 of 10 at a new cost.
    EXPECT_TRUE(Edit([](frmPOEdit& f) {
        Store(f, "FILTER-1", "10", "4", "12.50", "22.00");
        EXPECT_EQ(f.CalcTotal.Text(), "125.00");
        ui::User::Click(f.cmdOK);
    }));
    EXPECT_EQ(MastOnFile(0).QtyInStock, 9);
    EXPECT_EQ(TagOnFile(0).InStock, 9);
    EXPECT_EQ(MastOnFile(0).Pricing, (std::array<int32_t, 4>{1250, 1562, 1875, 2200}));
    EXPECT_EQ(TagOnFile(0).Pricing0, 1250);
    EXPECT_EQ(TagOnFile(0).Pricing3, 2200);
    auto log = Receipts(0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].PoNum, 1);
    EXPECT_EQ(log[0].QtyO, 10);
    EXPECT_EQ(log[0].QtyR, 4);
    EXPECT_EQ(log[0].Cost, 1250);
    EXPECT_EQ(log[0].Vendor, "ACME PARTS");
    EXPECT_EQ(log[0].DateR, Today());
    auto lines = PartsOnFile();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].QuantityOrdered, 10);
    EXPECT_EQ(lines[0].QuantityReceived, 4);
    EXPECT_EQ(lines[0].Cost, 1250);

    // Second receipt: the other 6 arrive; the saved line is replaced by one of 10 of 10.
    EXPECT_TRUE(Edit([](frmPOEdit& f) {
        EXPECT_EQ(basic::Trim(CurrPo.Parts[0].State), "O");
        Store(f, "FILTER-1", "0", "6", "12.50", "22.00");
        EXPECT_EQ(f.PoDetail.ListCount(), 2);   // activation redraws; the list shows one line
        f.Form_Activate();
        EXPECT_EQ(f.PoDetail.ListCount(), 2);
        EXPECT_EQ(f.CalcTotal.Text(), "125.00");
        ui::User::Key(f, ui::vbKeyF10);
    }));
    EXPECT_EQ(MastOnFile(0).QtyInStock, 15);
    EXPECT_EQ(TagOnFile(0).InStock, 15);
    EXPECT_EQ(MastOnFile(0).Pricing[0], 1250);
    log = Receipts(0);
    ASSERT_EQ(log.size(), 1u);   // one entry per part and order, rewritten
    EXPECT_EQ(log[0].QtyO, 10);
    EXPECT_EQ(log[0].QtyR, 10);
    lines = PartsOnFile();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].QuantityReceived, 10);

    // Close PO: the order is posted and saved before the status is asked; cancelled, the
    // status dialog leaves the editor open, and Cancel leaves everything as saved.
    EXPECT_FALSE(Edit([this](frmPOEdit& f) {
        Store(f, "BELT-2", "2", "2", "5.00", "9.00");
        ui_.ExpectModal("frmPOStatus", [](ui::Form& status) {
            ui::User::Click(dynamic_cast<frmPOStatus&>(status).cmdCancel);
        });
        ui::User::Key(f, ui::vbKeyF10, ui::vbCtrlMask);
        EXPECT_TRUE(f.Visible());
        EXPECT_FALSE(f.IsChanged());
        ui::User::Click(f.cmdCancel);   // nothing left to discard: no question
    }));
    EXPECT_EQ(MastOnFile(1).QtyInStock, 2);
    ASSERT_EQ(Receipts(1).size(), 1u);
    EXPECT_EQ(PartsOnFile().size(), 2u);

    // What the status dialog and the command loop then do: paid, saved, archived.
    int held = files::NoFile;
    ASSERT_TRUE(OpenPo(1, held));
    common::CloseFile(held);
    CurrPo.Status = "PAID";
    CurrPo.Totals.Date[PurchaseOrders::PoDatePaid] = Today();
    PurchaseOrders::WritePOFile();
    PurchaseOrders::RewriteActivePoFile();
    ASSERT_TRUE(PurchaseOrders::ArchivePO());
    PurchaseOrders::LoadPOList();
    EXPECT_EQ(PurchaseOrders::OpenPoList().Count + PurchaseOrders::ClosedPoList().Count, 0);
    ASSERT_TRUE(PurchaseOrders::GetOldPoRec("1", true, "test", false));
    EXPECT_EQ(basic::Trim(CurrPo.Status), "PAID");
    EXPECT_EQ(WorkOrders::ListEnd(CurrPo.Parts), 2u);
    EXPECT_EQ(MastOnFile(0).QtyInStock, 15);
    EXPECT_EQ(MastOnFile(1).QtyInStock, 2);
}

TEST_F(PoEditTest, CancelAndTheCloseBoxLeaveStockAndFilesAsTheyWere) {
    const std::string before = testsupport::ReadFileBytes(Path("I0000001.pvn"));
    // Cancel, answered Yes.
    EXPECT_FALSE(Edit([this](frmPOEdit& f) {
        Store(f, "BELT-2", "3", "3", "5.00", "9.00");
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        ui::User::Key(f, ui::vbKeyEscape);
    }));
    // The close box: No keeps the editor open, Yes closes it.
    EXPECT_FALSE(Edit([this](frmPOEdit& f) {
        Store(f, "BELT-2", "3", "3", "5.00", "9.00");
        ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
        EXPECT_FALSE(ui::User::CloseBox(f));
        EXPECT_TRUE(f.Visible());
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        ui::User::CloseBox(f);
    }));
    EXPECT_EQ(ui_.Messages().back().Title, std::string(EditorTitle) + ": Purchase Order Updated");
    EXPECT_EQ(MastOnFile(1).QtyInStock, 0);
    EXPECT_EQ(TagOnFile(1).InStock, 0);
    EXPECT_TRUE(Receipts(1).empty());
    EXPECT_EQ(testsupport::ReadFileBytes(Path("I0000001.pvn")), before);

    // Cancel without changes closes at once.
    EXPECT_FALSE(Edit([](frmPOEdit& f) { ui::User::Click(f.cmdCancel); }));
}

TEST_F(PoEditTest, PrintPostsAndSavesSoTheCloseBoxLosesNothing) {
    EXPECT_FALSE(Edit([this](frmPOEdit& f) {
        Store(f, "BELT-2", "4", "1", "5.00", "9.00");
        const int held = f.PoFileNum;
        ASSERT_NE(held, files::NoFile);
        ui_.ExpectMsgBox("Changes have not been saved.\r\rWould you like to save them now?", ui::vbYes);
        ui_.ExpectMsgBox("Click OK to print this PO", ui::vbOK);
        ui::User::Key(f, ui::vbKeyF2, ui::vbAltMask);
        EXPECT_EQ(printers_.Printed.size(), 1u);
        EXPECT_FALSE(f.cmdCancel.Enabled);
        // Saved, the work file is held again under the caller's number.
        EXPECT_EQ(f.PoFileNum, held);
        int other = files::NoFile;
        EXPECT_THROW(files::Open(Path("I0000001.pvn"), files::Mode::Binary, files::Access::Read,
                                 files::Lock::ReadWrite, other),
                     basic::RuntimeError);
        ui::User::CloseBox(f);   // nothing unsaved: no question
    }));
    EXPECT_EQ(MastOnFile(1).QtyInStock, 1);
    ASSERT_EQ(PartsOnFile().size(), 1u);
    EXPECT_EQ(PartsOnFile()[0].QuantityReceived, 1);

    // Opened again, the line is in stock ("O") and is not posted a second time.
    EXPECT_TRUE(Edit([](frmPOEdit& f) {
        EXPECT_EQ(basic::Trim(CurrPo.Parts[0].State), "O");
        ui::User::Click(f.cmdOK);
    }));
    EXPECT_EQ(MastOnFile(1).QtyInStock, 1);

    // Answering No prints and posts nothing.
    EXPECT_FALSE(Edit([this](frmPOEdit& f) {
        Store(f, "FILTER-1", "1", "1", "10.00", "20.00");
        ui_.ExpectMsgBox("Changes have not been saved.\r\rWould you like to save them now?", ui::vbNo);
        ui::User::Click(f.cmdPrint);
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        ui::User::Click(f.cmdCancel);
    }));
    EXPECT_EQ(MastOnFile(0).QtyInStock, 5);
}

TEST_F(PoEditTest, ADeletedLineKeepsItsReceivingEntryUntilTheOrderIsSaved) {
    Edit([](frmPOEdit& f) {
        Store(f, "FILTER-1", "3", "3", "10.00", "20.00");
        ui::User::Click(f.cmdOK);
    });
    ASSERT_EQ(Receipts(0).size(), 1u);
    EXPECT_EQ(MastOnFile(0).QtyInStock, 8);

    // Deleted, then Cancel: the entry, the stock and the order are as they were.
    Edit([this](frmPOEdit& f) {
        ui::User::Pick(f.PoDetail, Row(f, "FILTER-1"));
        ui_.ExpectMsgBox("Delete 3 of FILTER-1?", ui::vbYes);
        ui::User::Key(f, ui::vbKeyDelete);
        EXPECT_EQ(f.PoDetail.ListCount(), 0);   // the header went with its only row
        EXPECT_TRUE(f.cmdChgVendor.Enabled);
        EXPECT_EQ(f.CalcTotal.Text(), "0.00");
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        ui::User::Click(f.cmdCancel);
    });
    EXPECT_EQ(Receipts(0).size(), 1u);
    EXPECT_EQ(MastOnFile(0).QtyInStock, 8);
    EXPECT_EQ(PartsOnFile().size(), 1u);

    // Deleted, then OK: the stock goes back and the entry leaves the part's history.
    Edit([this](frmPOEdit& f) {
        ui::User::Pick(f.PoDetail, 0);   // the header row: its section's first line
        ui_.ExpectMsgBox("Delete 3 of FILTER-1?", ui::vbYes);
        ui::User::Click(f.cmdDelete);
        ui::User::Click(f.cmdOK);
    });
    EXPECT_EQ(MastOnFile(0).QtyInStock, 5);
    EXPECT_TRUE(Receipts(0).empty());
    EXPECT_TRUE(PartsOnFile().empty());
}

TEST_F(PoEditTest, AnEditedLineReplacesItsPostedVersion) {
    Edit([](frmPOEdit& f) {
        Store(f, "FILTER-1", "5", "3", "10.00", "20.00");
        ui::User::Click(f.cmdOK);
    });
    EXPECT_EQ(MastOnFile(0).QtyInStock, 8);
    // Received one more: the old line comes out (3), its new version goes in (4).
    Edit([](frmPOEdit& f) {
        Store(f, "FILTER-1", "0", "1", "11.00", "0");
        EXPECT_EQ(CurrPo.Totals.Cost[PurchaseOrders::PoParts], 5500);
        EXPECT_EQ(CurrPo.Totals.Subtotal[PurchaseOrders::PoParts], 4400);
        ui::User::Click(f.cmdOK);
    });
    EXPECT_EQ(MastOnFile(0).QtyInStock, 9);
    EXPECT_EQ(MastOnFile(0).Pricing[0], 1100);
    // A list price of 0 is no price: Retail stays as the first receipt left it.
    EXPECT_EQ(MastOnFile(0).Pricing[3], 2000);
    ASSERT_EQ(Receipts(0).size(), 1u);
    EXPECT_EQ(Receipts(0)[0].QtyR, 4);
    EXPECT_EQ(Receipts(0)[0].Cost, 1100);
}

TEST_F(PoEditTest, StoringMergesLinesOfOnePartAndReusesFreeSlots) {
    Edit([this](frmPOEdit& f) {
        Store(f, "FILTER-1", "2", "0", "10.00", "20.00");
        Store(f, "BELT-2", "1", "0", "5.00", "9.00");
        Store(f, "FILTER-1", "3", "1", "10.50", "21.00");   // the unsaved line takes it in
        ASSERT_EQ(WorkOrders::ListEnd(CurrPo.Parts), 2u);
        EXPECT_EQ(CurrPo.Parts[0].QuantityOrdered, 5);
        EXPECT_EQ(CurrPo.Parts[0].QuantityReceived, 1);
        EXPECT_EQ(CurrPo.Parts[0].Cost, 1050);
        EXPECT_EQ(CurrPo.Totals.Cost[PurchaseOrders::PoParts], 5250 + 500);
        EXPECT_EQ(CurrPo.Totals.Subtotal[PurchaseOrders::PoParts], 1050);
        f.Form_Activate();
        EXPECT_EQ(f.PoDetail.List(1),
                  "FILTER-1              FILTER-1 PART                              5   1    10.50    10.50");
        EXPECT_EQ(f.PoDetail.List(1).size(), 88u);

        // An unsaved line deleted frees its slot; the next part takes it.
        ui::User::Pick(f.PoDetail, 1);
        ui_.ExpectMsgBox("Delete 5 of FILTER-1?", ui::vbYes);
        ui::User::Click(f.cmdDelete);
        EXPECT_TRUE(WorkOrders::IsFreeKey(CurrPo.Parts[0].PartNumber));
        EXPECT_FALSE(f.cmdChgVendor.Enabled);   // BELT-2 is still on the order
        Store(f, "FILTER-1", "1", "0", "10.00", "20.00");
        EXPECT_EQ(basic::Trim(CurrPo.Parts[0].PartNumber), "FILTER-1");
        // Typed quantities outside 16 bits are refused.
        ui_.ExpectMsgBox("Quantities must lie between -32768 and 32767.", ui::vbOK);
        Store(f, "BELT-2", "40000", "0", "5.00", "9.00");
        EXPECT_EQ(CurrPo.Parts[1].QuantityOrdered, 1);
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        ui::User::Click(f.cmdCancel);
    });
}

TEST_F(PoEditTest, SubletAndCreditRowsActOnTheirOwnSlot) {
    // Two sublets of one vendor: deleting the second's description row deletes the second.
    int held = files::NoFile;
    ASSERT_TRUE(OpenPo(1, held));
    auto sublet = [](int32_t cost, int32_t price, const char* desc) {
        PurchaseOrders::PoSubletLine s;
        s.Vendor = "MACHINE SHOP";
        s.VendorInvoice = "A1";
        s.Cost = cost;
        s.Price = price;
        s.Description = desc;
        return s;
    };
    CurrPo.Sublets.insert(CurrPo.Sublets.begin(), {sublet(5000, 7000, "BORE\tHONE"), sublet(8000, 9900, "MILL\tDECK\tSEAL")});
    PurchaseOrders::PoCreditLine credit;
    credit.Amount = 1500;
    credit.Description = "RETURNED\tCORE";
    CurrPo.Credits.insert(CurrPo.Credits.begin(), credit);
    CurrPo.Totals.Cost[PurchaseOrders::PoSublet] = 13000;
    CurrPo.Totals.Subtotal[PurchaseOrders::PoSublet] = 13000;
    frmPOEdit edit;
    edit.PoFileNum = held;
    ui_.ExpectModal<frmPOEdit>("frmPOEdit", [this](frmPOEdit& f) {
        EXPECT_EQ(f.CalcTotal.Text(), "115.00");
        EXPECT_EQ(f.PoDetail.List(0), SubletsHeader);
        EXPECT_EQ(f.PoDetail.List(9), "RETURNED" + std::string(56 + 15, ' ') + "   -15.00");
        EXPECT_EQ(f.PoDetail.List(10), "CORE" + std::string(60 + 24, ' '));
        ui::User::Pick(f.PoDetail, Row(f, "DECK"));
        ui_.ExpectMsgBox("Delete MACHINE SHOP for $99.00?", ui::vbYes);
        ui::User::Click(f.cmdDelete);
        ASSERT_EQ(basic::Trim(CurrPo.Sublets[0].Vendor), "MACHINE SHOP");
        EXPECT_EQ(CurrPo.Sublets[0].Cost, 5000);
        EXPECT_TRUE(WorkOrders::IsFreeKey(CurrPo.Sublets[1].Vendor));
        EXPECT_EQ(CurrPo.Totals.Cost[PurchaseOrders::PoSublet], 5000);
        EXPECT_EQ(f.CalcTotal.Text(), "35.00");
        // The credit's second row deletes the credit; its header goes with it.
        ui::User::Pick(f.PoDetail, Row(f, "CORE"));
        ui_.ExpectMsgBox("Delete RETURNED for $15.00?", ui::vbYes);
        ui::User::Click(f.cmdDelete);
        EXPECT_EQ(f.CalcTotal.Text(), "50.00");
        EXPECT_EQ(f.PoDetail.ListCount(), 4);
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        ui::User::Click(f.cmdCancel);
    });
    edit.Show(ui::vbModal);
    common::CloseFile(edit.PoFileNum);
    edit.Unload();
}

TEST_F(PoEditTest, AViewOnlyOrderNeverPostsNorWritesItsLink) {
    int held = files::NoFile;
    ASSERT_TRUE(OpenPo(1, held));
    common::CloseFile(held);
    CurrPo.Status = "0";   // corrected to OPEN on display, which counts as a change
    PurchaseOrders::CurrPoLink = {};
    frmPOEdit view;
    view.ViewOnly = true;
    ui_.ExpectModal<frmPOEdit>("frmPOEdit", [this](frmPOEdit& f) {
        EXPECT_EQ(f.Caption, "View Purchase Order");
        // Without a stored size the window comes up at its minimum.
        EXPECT_EQ(f.Width(), f.MinimumWidth());
        EXPECT_EQ(f.Height(), 6570);
        EXPECT_EQ(f.Status.Text(), "OPEN");
        EXPECT_FALSE(f.cmdOK.Enabled);
        EXPECT_FALSE(f.cmdClosePO.Enabled);
        EXPECT_FALSE(f.cmdChgVendor.Enabled);
        EXPECT_FALSE(f.cmdAssociate.Enabled);
        EXPECT_TRUE(f.cmdPrint.Enabled);
        EXPECT_EQ(f.cmdCancel.Caption, "Close");
        ui::User::Key(f, ui::vbKeyF10);   // nothing
        EXPECT_TRUE(f.Visible());
        ui_.ExpectMsgBox("Click OK to print this PO", ui::vbCancel);
        ui::User::Click(f.cmdPrint);
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        ui::User::Click(f.cmdCancel);
    });
    view.Show(ui::vbModal);
    view.Unload();
    EXPECT_FALSE(files::FileExists(Path(PurchaseOrders::PoLinkFileName)) &&
                 !testsupport::ReadFileBytes(Path(PurchaseOrders::PoLinkFileName)).empty());
}

// At the larger fonts the window kept its 8-point size: the buttons' captions and the
// status date were cut and the detail list shrank to a line. It grows with the font now, and
// holds a vendor's name of 32 characters whole.
TEST_F(PoEditTest, TheWindowGrowsWithTheFontSoNothingIsCut) {
    ui_.ScreenSize.Width = 2560 * 15;
    int held = files::NoFile;
    ASSERT_TRUE(OpenPo(1, held));
    common::CloseFile(held);
    CurrPo.Vendor.VendorName = "CONSOLIDATED FLEET PARTS SUPPLY";
    // A part line with the widest figures its row holds.
    CurrPo.Parts = {{"FILTER-1", "OIL FILTER", 9999, 9999, 999999, 0, "O"}, {"done", "", 0, 0, 0, 0, ""}, {}};
    int32_t opened = static_cast<int32_t>(basic::DateSerial(2023, 10, 27));
    CurrPo.Totals.Date[PurchaseOrders::PoDateOpen] = common::DateToFile(opened);
    for (int ff = 1; ff <= 5; ++ff) {
        SCOPED_TRACE("font factor " + std::to_string(ff));
        common::FontFactor = ff;
        CurrPo.Status = "0"; // corrected to OPEN on display, so Close asks
        frmPOEdit view;
        view.ViewOnly = true;
        ui_.ExpectModal<frmPOEdit>("frmPOEdit", [this, ff](frmPOEdit& f) {
            EXPECT_EQ(f.StatusDate.Text(), "10/27/2023");
            EXPECT_EQ(f.Vendor.Text(), "CONSOLIDATED FLEET PARTS SUPPLY");
            EXPECT_EQ(ui::CheckForm(f), std::vector<std::string>{});
            EXPECT_LE(f.Frame1.Left + f.Frame1.Width, f.ScaleWidth());
            EXPECT_LE(f.cmdHelp.Left + f.cmdHelp.Width, f.Frame1.Width);
            EXPECT_GE(f.PoDetail.Height, 10 * fonts::LineHeightTwips(2 * ff + 6));
            EXPECT_LE(f.PoDetail.Top + f.PoDetail.Height, f.Frame1.Top);
            // Every row whole without scrolling: the last amount was cut at the list's edge.
            ASSERT_GT(f.PoDetail.ListCount(), 1);
            for (int i = 0; i < f.PoDetail.ListCount(); ++i)
                EXPECT_LE(common::ListLineTwips(f.PoDetail, f, f.PoDetail.List(i)) + 300, f.PoDetail.Width) << i;
            ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
            ui::User::Click(f.cmdCancel);
        });
        view.Show(ui::vbModal);
        view.Unload();
    }
    common::FontFactor = 1;
}

TEST_F(PoEditTest, TheAssociationIsWrittenOnlyWhenTheOrderIsKept) {
    PurchaseOrders::CurrPoLink = {"000001", "W", "000045", "SMITH,PAT"};
    PurchaseOrders::UpdatePOLink();
    const std::string before = testsupport::ReadFileBytes(Path(PurchaseOrders::PoLinkFileName));
    Edit([this](frmPOEdit& f) {
        EXPECT_EQ(f.lblAssociation.Caption, "WO # 000045 SMITH,PAT");
        EXPECT_EQ(f.cmdAssociate.Caption, "Clear->");
        ui::User::Click(f.cmdAssociate);
        EXPECT_EQ(f.lblAssociation.Caption, "Not Associated");
        EXPECT_EQ(f.cmdAssociate.Caption, "Change->");
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        ui::User::Click(f.cmdCancel);
    });
    EXPECT_EQ(testsupport::ReadFileBytes(Path(PurchaseOrders::PoLinkFileName)), before);

    Edit([](frmPOEdit& f) {
        ui::User::Click(f.cmdAssociate);
        ui::User::Click(f.cmdOK);
    });
    PurchaseOrders::ResetPoLinkState();
    EXPECT_EQ(PurchaseOrders::GetPOLink(1).LinkType, "X");
}

TEST_F(PoEditTest, ChangeVendorOnlyWithoutPartLines) {
    AddVendor("BOLT BARN");
    Edit([this](frmPOEdit& f) {
        EXPECT_TRUE(f.cmdChgVendor.Enabled);
        ui_.ExpectModal("frmVendorList", [](ui::Form& list) {
            auto& l = dynamic_cast<frmVendorList&>(list);
            ui::User::Pick(l.VendorList, 1);   // BOLT BARN
            ui::User::Click(l.cmdSelect);
        });
        ui_.ExpectMsgBox("There are no employees!", ui::vbOK);   // this shop has none
        ui_.ExpectMsgBox("Could not access employee master file!", ui::vbOK);
        ui_.ExpectModal("frmPOTotals", [](ui::Form& header) {
            ui::User::Click(dynamic_cast<frmPOTotals&>(header).cmdCancel);
        });
        ui::User::Key(f, ui::vbKeyF2, ui::vbCtrlMask);
        // Chosen in the list, the vendor changes even without the header.
        EXPECT_EQ(CurrPo.Vendor.VendorName, "BOLT BARN");
        EXPECT_EQ(f.Vendor.Text(), "BOLT BARN");
        Store(f, "BELT-2", "1", "0", "5.00", "9.00");
        f.Form_Activate();   // as when the part dialog closes
        EXPECT_FALSE(f.cmdChgVendor.Enabled);
        // A deleted unsaved line leaves a free slot first: still refused.
        ui::User::Pick(f.PoDetail, 1);
        ui_.ExpectMsgBox("Delete 1 of BELT-2?", ui::vbYes);
        ui::User::Click(f.cmdDelete);
        ui_.ExpectMsgBox("Can't change vendor with parts on PO.", ui::vbOK);
        ui::User::Click(f.cmdChgVendor);
        ui::User::Click(f.cmdOK);
    });
    int held = files::NoFile;
    ASSERT_TRUE(OpenPo(1, held));
    common::CloseFile(held);
    EXPECT_EQ(CurrPo.Vendor.VendorName, "BOLT BARN");
}

TEST_F(PoEditTest, ReorderRefusesAnOrderWithAVendorInvoiceNumber) {
    int held = files::NoFile;
    ASSERT_TRUE(OpenPo(1, held));
    CurrPo.VendorInvoiceNumber = "INV-9";
    frmPOEdit edit;
    edit.PoFileNum = held;
    ui_.ExpectModal<frmPOEdit>("frmPOEdit", [this](frmPOEdit& f) {
        ui_.ExpectMsgBox("Can't pull reorder to a PO with vendor invoice number.", ui::vbOK);
        ui::User::Key(f, ui::vbKeyF8, ui::vbCtrlMask);
        EXPECT_EQ(ui_.Messages().back().Title, EditorTitle);
        ui::User::Click(f.cmdCancel);
    });
    edit.Show(ui::vbModal);
    common::CloseFile(edit.PoFileNum);
    edit.Unload();
}

TEST_F(PoEditTest, ReorderTakesThePartsWhoseNeedIsAboveZero) {
    // FILTER-1 needs 3; BELT-2 needs 2 and has 2 on order, so it needs none.
    std::string masts = testsupport::ReadFileBytes(Path(Inventory::InvMastFileName));
    const auto setLevels = [&](size_t i, int16_t reorder, int16_t ideal, int32_t rcvHead) {
        Inventory::InvMastRec m = MastOnFile(i);
        m.IsStocked = 1;
        m.ReorderLevel = reorder;
        m.IdealLevel = ideal;
        m.RcvHead = rcvHead;
        masts.replace(i * Inventory::InvMastRecLen, Inventory::InvMastRecLen, Inventory::EncodeInvMast(m));
    };
    setLevels(0, 5, 8, -1);
    setLevels(1, 1, 2, 0);
    testsupport::WriteFileBytes(Path(Inventory::InvMastFileName), masts);
    Inventory::RcvLogRec open;
    open.Part = "BELT-2";
    open.Vendor = "ACME PARTS";
    open.DateR = 739000;
    open.QtyO = 2;
    testsupport::WriteFileBytes(Path(Inventory::RcvLogFileName), Inventory::EncodeRcvLog(open));

    const auto pull = [this](bool addToPo) {
        ui_.ExpectModal<frmPOEdit>("frmPOEdit", [this, addToPo](frmPOEdit& f) {
            ui_.ExpectModal("frmInvReorder", [addToPo](ui::Form& picker) {
                ui::User::Key(picker, ui::vbKeyF10);
                ui::User::Key(picker, addToPo ? ui::vbKeyF8 : ui::vbKeyEscape, addToPo ? ui::vbCtrlMask : 0);
            });
            ui::User::Key(f, ui::vbKeyF8, ui::vbCtrlMask);
            ui::User::Click(f.cmdOK);
        });
        int held = files::NoFile;
        EXPECT_TRUE(OpenPo(1, held));
        frmPOEdit edit;
        edit.PoFileNum = held;
        edit.Show(ui::vbModal);
        SaveAfterOk(edit);
        edit.Unload();
    };
    pull(false);
    EXPECT_TRUE(PartsOnFile().empty());
    pull(true);
    const std::vector<PurchaseOrders::PoPartLine> lines = PartsOnFile();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(common::TrimNull(lines[0].PartNumber), "FILTER-1");
    EXPECT_EQ(lines[0].QuantityOrdered, 3);
    EXPECT_EQ(lines[0].QuantityReceived, 0);
    EXPECT_EQ(lines[0].Cost, 1000);
}

TEST_F(PoEditTest, ANewInvoiceNumberReachesTheOrdersReceipts) {
    Edit([](frmPOEdit& f) {
        Store(f, "FILTER-1", "2", "2", "10.00", "20.00");
        ui::User::Click(f.cmdOK);
    });
    ASSERT_EQ(Receipts(0).size(), 1u);
    // An entry of another order of the same part, newer, stays as it is.
    int held = files::NoFile;
    ASSERT_TRUE(OpenPo(1, held));
    common::CloseFile(held);
    ChoosePart("FILTER-1");
    CurrPo.PONumber = 2;
    CurrPo.VendorInvoiceNumber = "OTHER";
    {
        const Inventory::UpdateReceiving receipt(files::NoFile, 740000, 1, 1, 1000);
        ASSERT_GE(receipt.Offset(), 0);
        ASSERT_TRUE(Inventory::WriteInventory(Inventory::InvTagCache[0].Tag, 0, false, false));
    }

    CurrPo.PONumber = 1;
    ChoosePart("FILTER-1");
    Inventory::OpenReceivingForWrite("test");
    RewriteReceivedInvoice("NEW-77", 740100);
    common::CloseFile(common::RcvFileNum);
    auto log = Receipts(0);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].InvNum, "OTHER");
    EXPECT_EQ(log[1].InvNum, "NEW-77");
    EXPECT_EQ(log[1].DateR, 740100);

    // Already carrying the number: the date stays.
    ChoosePart("FILTER-1");
    Inventory::OpenReceivingForWrite("test");
    RewriteReceivedInvoice("NEW-77", 740200);
    common::CloseFile(common::RcvFileNum);
    EXPECT_EQ(Receipts(0)[1].DateR, 740100);

    // A chain that leads to another part's entry stops there with the message.
    ChoosePart("BELT-2");
    Inventory::CurrMast.RcvHead = 0;
    Inventory::OpenReceivingForWrite("test");
    ui_.ExpectMsgBox("Receiving/Inventory Mismatch!\rReceiving part number FILTER-1\rInventory part number "
                     "BELT-2\rReceiving update cancelled.",
                     ui::vbOK);
    RewriteReceivedInvoice("NEW-99", 740300);
    common::CloseFile(common::RcvFileNum);
    EXPECT_EQ(Receipts(0)[1].InvNum, "NEW-77");
}

// A receipt posted: its receiving entry, the part's master and tag, then the order's file
// with the line marked posted, each on disk before the next is written.
TEST_F(PoEditTest, APostedReceiptForcesEachFileBeforeTheNext) {
    testsupport::WriteOrder order;
    Edit([](frmPOEdit& f) {
        Store(f, "FILTER-1", "2", "2", "10.00", "20.00");
        ui::User::Click(f.cmdOK);
    });
    ASSERT_EQ(Receipts(0).size(), 1u);
    const std::set<std::string> files = {"ZRRCVLOG.DAT", "ZRINVENT.DAT", "ZRINVTAG.DAT", "I0000001.pvn"};
    EXPECT_EQ(order.Unforced(files), std::vector<std::string>{});
    const std::vector<std::string> events = order.Of(files);
    const auto first = [&](const std::string& event) {
        return std::find_if(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(event, 0) == 0; }) -
               events.begin();
    };
    EXPECT_LT(first("write ZRRCVLOG.DAT"), first("write ZRINVTAG.DAT"));
    EXPECT_LT(first("write ZRINVTAG.DAT"), first("write I0000001.pvn"));
}

TEST_F(PoEditTest, APartNotInInventoryIsSkippedAndKeepsItsState) {
    Edit([this](frmPOEdit& f) {
        Store(f, "BELT-2", "1", "1", "5.00", "9.00");
        CurrPo.Parts[0].PartNumber = "GONE-9";
        ui_.ExpectMsgBox("GONE-9 not found in inventory.\rUpdate skipped for this part.", ui::vbOK);
        EXPECT_EQ(f.PostPoReceiving(), 0);
        EXPECT_EQ(basic::Trim(CurrPo.Parts[0].State), "N");
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        ui::User::Click(f.cmdCancel);
    });
    EXPECT_EQ(MastOnFile(1).QtyInStock, 0);
}

TEST_F(PoEditTest, PrintOnlyAsksNothingButWhetherToPrint) {
    int held = files::NoFile;
    ASSERT_TRUE(OpenPo(1, held));
    common::CloseFile(held);
    CurrPo.Status = "0";
    const std::string before = testsupport::ReadFileBytes(Path("I0000001.pvn"));
    frmPOEdit print;
    print.PrintOnly = true;
    print.Load();
    print.Form_Activate();
    EXPECT_EQ(print.Caption, "Print Purchase Order");
    EXPECT_EQ(StatusText(), "Printing purchase order 000001");
    ui_.ExpectMsgBox("Click OK to print this PO", ui::vbOK);
    printers_.Printed.clear();
    print.cmdPrint_Click();
    ASSERT_EQ(printers_.Printed.size(), 1u);
    EXPECT_NE(print::PageText(printers_.Printed[0].Pages.at(0)).find("000001"), std::string::npos);
    print.Unload();
    EXPECT_EQ(testsupport::ReadFileBytes(Path("I0000001.pvn")), before);
}

// Sublets and credits are entered in the work-order line dialogs, the sublet one without its
// taxable choice.
TEST_F(PoEditTest, SubletsAndCreditsAreEnteredInTheLineDialogs) {
    Edit([this](frmPOEdit& f) {
        ui_.ExpectModal<workorders::frmWOExtra>("frmWOExtra", [](workorders::frmWOExtra& d) {
            EXPECT_EQ(d.Caption, "Purchase Order Sublet");
            EXPECT_FALSE(d.Taxable.Visible);
            EXPECT_FALSE(d.Label1[7].Visible);
            EXPECT_EQ(d.Vendor.Text(), "ACME PARTS");
            ui::User::Retype(d.Vendor, "MACHINE SHOP");
            ui::User::Retype(d.Cost, "50.00");
            ui::User::Retype(d.Price, "70.00");
            ui::User::Retype(d.Desc[0], "BORE");
            ui::User::Click(d.cmdSave);
        });
        ui::User::Click(f.cmdSublets);
        ASSERT_EQ(basic::Trim(CurrPo.Sublets[0].Vendor), "MACHINE SHOP");
        EXPECT_EQ(CurrPo.Sublets[0].Cost, 5000);
        EXPECT_EQ(CurrPo.Sublets[0].Price, 7000);
        EXPECT_EQ(CurrPo.Sublets[0].Taxable, "N");

        ui_.ExpectModal<workorders::frmCredit>("frmCredit", [](workorders::frmCredit& d) {
            ui::User::Retype(d.Amount, "15.00");
            ui::User::Retype(d.Desc[0], "RETURNED CORE");
            ui::User::Click(d.cmdSave);
        });
        ui::User::Click(f.cmdCredits);
        EXPECT_EQ(CurrPo.Credits[0].Amount, 1500);
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        ui::User::Click(f.cmdCancel);
    });
}

// The dialog closes, and the window is active again, before the command stores what was typed:
// the list still shows every line as the dialog left it.
TEST_F(PoEditTest, TheListShowsWhatADialogJustStored) {
    EXPECT_TRUE(Edit([](frmPOEdit& f) {
        Store(f, "FILTER-1", "10", "0", "10.00", "20.00");
        ui::User::Click(f.cmdOK);
    }));
    Edit([this](frmPOEdit& f) {
        ui::User::Pick(f.PoDetail, Row(f, "FILTER-1"));
        ui_.ExpectModal<frmPOPart>("frmPOPart", [](frmPOPart& d) {
            EXPECT_EQ(d.QuantityReceived.Text(), "0");
            ui::User::Retype(d.QuantityReceived, "4");
            ui::User::Click(d.cmdSave);
        });
        ui::User::Key(f, ui::vbKeyF4);
        const int row = Row(f, "FILTER-1");
        ASSERT_GE(row, 0);
        EXPECT_EQ(f.PoDetail.List(row).substr(62, 8), "  10   4");   // ordered, received
        EXPECT_EQ(f.CalcTotal.Text(), "40.00");

        ui_.ExpectModal<workorders::frmWOExtra>("frmWOExtra", [](workorders::frmWOExtra& d) {
            ui::User::Retype(d.Vendor, "MACHINE SHOP");
            ui::User::Retype(d.Cost, "50.00");
            ui::User::Retype(d.Price, "70.00");
            ui::User::Click(d.cmdSave);
        });
        ui::User::Click(f.cmdSublets);
        EXPECT_GE(Row(f, "MACHINE SHOP"), 0);
        EXPECT_EQ(f.CalcTotal.Text(), "90.00");
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        ui::User::Click(f.cmdCancel);
    });
}
