// The purchase-order list: the Open and Closed lists with their totals line, the filter as
// the operator types, the kept sort, choosing a row, and Find.
#include "purchasing/PoTestShop.h"

#include "platform/fonts/FontMetrics.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/User.h"
#include "purchasing/PoDialogLinks.h"
#include "purchasing/frmPOList.h"
#include "workorders/dialogs/frmWoPoNum.h"

using namespace purchasing;
using namespace purchasing::test;

namespace {

// Drives the picker through simulated typing, clicks and keys against a small shop of three
// vendors and five filed orders, then checks the grid, the totals labels and the flags left on the
// form. SetUp files the orders through FileWith. A test hands WithList a script, which runs while
// the modal window is up, and reads the result once Show has returned. Column flattens one grid
// column to a string, so a single comparison covers both which rows show and their order. Orders
// are filed in number order, so an order's index record number equals its order number.
class PoListTest : public PoShopTest {
protected:
    void SetUp() override {
        PoShopTest::SetUp();
        AddVendor("ACME PARTS");
        AddVendor("O'MALLEY PARTS");
        AddVendor("BOLT BARN");
        FileWith(0, 1, 125000, "OPEN");
        FileWith(1, 2, 98000, "OPEN");
        FileWith(2, 3, -4520, "OPEN");
        FileWith(0, 4, 5000, "CLOSED");
        FileWith(2, 5, 0, "ON ACCT");
    }
    // Files one order for the vendor at that index of VendorCache. The total is in cents: 125000
    // shows as 1,250.00. With no invoice given, order 3 gets "INV3", which the filter test
    // searches for.
    static void FileWith(size_t vendor, int32_t number, int32_t total, const std::string& status,
                         const std::string& invoice = "") {
        using namespace PurchaseOrders;
        // CurrPo is shared by the whole program, so it is emptied first; otherwise fields of the
        // order filed before would carry over into this one. The write calls below take no
        // arguments and work from what is set here.
        ClearPo();
        CurrPo.PONumber = number;
        CurrPo.Status = status;
        CurrPo.Vendor = Vendors::VendorCache[vendor];
        CurrPo.VendorInvoiceNumber = invoice.empty() ? "INV" + std::to_string(number) : invoice;
        CurrPo.Totals.POInputTotal = total;
        WriteActivePoFile();
        AddArchivedPoTag();
        WritePOFile();
    }
    // Registers the script before Show, because a modal Show does not return until the window is
    // left. A script that made a choice has already hidden the form; otherwise Close is clicked
    // here so that Show can return.
    void WithList(frmPOList& list, std::function<void(frmPOList&)> script) {
        ui_.ExpectModal<frmPOList>("frmPOList", [script](frmPOList& f) {
            script(f);
            if (f.Visible()) ui::User::Click(f.cmdClose);
        });
        list.Show(ui::vbModal);
    }
    static std::string Column(frmPOList& f, int col) {
        std::string out;
        for (int r = 0; r < f.DataGrid1.RowCount(); ++r) out += (out.empty() ? "" : " ") + f.DataGrid1.CellText(r, col);
        return out;
    }
};

} // namespace

TEST_F(PoListTest, TheTotalsLineAndSwitchingLists) {
    frmPOList list;
    WithList(list, [](frmPOList& f) {
        EXPECT_EQ(f.Caption, "Select Purchase Order");
        EXPECT_EQ(f.Message.Caption, "OPEN Totals: ");
        EXPECT_EQ(f.MessageC.Caption, "3");
        // 1250.00 + 980.00 = 2230.00. The negative order is not netted off; its -45.20 appears
        // separately in MessageB, while the count of 3 includes it.
        EXPECT_EQ(f.MessageT.Caption, "2230.00");
        EXPECT_EQ(f.MessageB.Caption, "    -45.20");
        EXPECT_EQ(Column(f, 1), "000001 000003 000002");   // by vendor, ascending
        EXPECT_EQ(f.DataGrid1.Columns(0).Caption, "Vendor +");
        // Ctrl+C in a filter box switches the list and does not reach the box.
        ui::User::Type(f.txtName, "a");
        // The "A" typed above stays in force as a filter after the switch, but ACME PARTS,
        // O'MALLEY PARTS and BOLT BARN all contain an A, so both lists still show in full.
        ui::User::Key(f, 'C', ui::vbCtrlMask);
        EXPECT_EQ(f.txtName.Text(), "A");
        EXPECT_TRUE(f.Option2.Value());
        EXPECT_EQ(f.Message.Caption, "CLOSED Totals: ");
        EXPECT_EQ(f.MessageC.Caption, "2");
        EXPECT_EQ(f.MessageT.Caption, "50.00");
        EXPECT_EQ(f.MessageB.Caption, "    0.00");
        EXPECT_EQ(Column(f, 1), "000004 000005");
        ui::User::Key(f, 'O', ui::vbCtrlMask);
        EXPECT_TRUE(f.Option1.Value());
        EXPECT_EQ(Column(f, 1), "000001 000003 000002");
    });
    list.Unload();
}

TEST_F(PoListTest, FilterBoxesNarrowTheRowsAndAQuoteIsJustACharacter) {
    frmPOList list;
    WithList(list, [this](frmPOList& f) {
        ui::User::Type(f.txtName, "parts");
        EXPECT_EQ(Column(f, 0), "ACME PARTS O'MALLEY PARTS");
        // Type adds to what is there, so the box now holds PARTS', which no vendor's name
        // contains. The apostrophe alone would have matched O'MALLEY.
        ui::User::Type(f.txtName, "'");
        EXPECT_EQ(f.DataGrid1.RowCount(), 0);
        ui::User::Retype(f.txtName, "o'm");
        EXPECT_EQ(Column(f, 1), "000002");
        // Blanks alone must count as no filter: order 3 belongs to BOLT BARN and could not appear
        // below if the vendor box still narrowed the rows.
        ui::User::Retype(f.txtName, "   ");
        ui::User::Type(f.txtLic, "inv3");
        EXPECT_EQ(Column(f, 1), "000003");
        ui::User::Retype(f.txtLic, "");
        ui::User::Type(f.txtWO, "2");
        EXPECT_EQ(Column(f, 1), "000002");
        // No row: Select and Print say so and hand nothing back.
        ui::User::Retype(f.txtWO, "9");
        EXPECT_EQ(f.MessageC.Caption, "3");   // the totals still describe the whole list
        ui_.ExpectMsgBox("No purchase order selected.", ui::vbOK);
        ui::User::Key(f, ui::vbKeyF5);
        EXPECT_FALSE(f.PrintPo);
        EXPECT_TRUE(f.Visible());
    });
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].Prompt, "No purchase order selected.");
    EXPECT_EQ(ui_.Messages()[0].Title, "frmPOList");
    EXPECT_FALSE(list.OkPressed);
    list.Unload();
}

TEST_F(PoListTest, HeaderClicksToggleTheSortWhichIsKept) {
    frmPOList list;
    WithList(list, [](frmPOList& f) {
        ui::User::ClickHead(f.DataGrid1, 1);
        EXPECT_EQ(f.DataGrid1.Columns(1).Caption, "PO +");
        EXPECT_EQ(f.DataGrid1.Columns(0).Caption, "Vendor");
        // A header click also puts the cursor in the filter box over that column.
        EXPECT_EQ(f.ActiveControl(), &f.txtWO);
        ui::User::ClickHead(f.DataGrid1, 1);
        EXPECT_EQ(Column(f, 1), "000003 000002 000001");
        EXPECT_EQ(f.DataGrid1.Columns(1).Caption, "PO -");
        // Totals sort as texts.
        ui::User::ClickHead(f.DataGrid1, 3);
        // Compared as characters, "-" comes before "1" and "1" before "9", so 1,250.00 stands
        // ahead of 980.00. Moving to another column also starts again in ascending order, although
        // the PO column had just been descending.
        EXPECT_EQ(Column(f, 3), "-45.20 1,250.00 980.00");
        // Two clicks are needed to get back to descending: the first returns to the PO column
        // ascending, the second reverses it. The switch to the Closed list must then keep that
        // order.
        ui::User::ClickHead(f.DataGrid1, 1);
        ui::User::ClickHead(f.DataGrid1, 1);
        ui::User::Key(f, 'C', ui::vbCtrlMask);
        EXPECT_EQ(Column(f, 1), "000005 000004");
    });
    list.Unload();
    // Read after Unload, when the sort must have reached the settings. The direction is stored
    // with its leading blank, and the second form below has to pick both values up by itself.
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmPOListSort", ""), "1");
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmPOListSortDir", ""), " Desc");
    frmPOList again;
    WithList(again, [](frmPOList& f) { EXPECT_EQ(Column(f, 1), "000003 000002 000001"); });
    again.Unload();
}

TEST_F(PoListTest, ChoicesGoBackThroughTheFlags) {
    frmPOList list;
    WithList(list, [](frmPOList& f) {
        ui::User::Type(f.txtName, "bolt");
        ui::User::Key(f, ui::vbKeyReturn);
    });
    EXPECT_TRUE(list.OkPressed);
    EXPECT_FALSE(list.PrintPo);
    EXPECT_EQ(PurchaseOrders::CurrPoTag.PONumber, 3);
    EXPECT_EQ(PurchaseOrders::CurrPoTagRecNo, 3);

    // The same form object is shown again without an Unload, so the BOLT filter still applies. In
    // the Closed list it leaves just order 5, which F5 then prints.
    WithList(list, [](frmPOList& f) {
        EXPECT_EQ(f.txtName.Text(), "BOLT");   // kept between showings
        ui::User::Key(f, 'C', ui::vbCtrlMask);
        ui::User::Key(f, ui::vbKeyF5);
    });
    EXPECT_TRUE(list.PrintPo);
    EXPECT_EQ(PurchaseOrders::CurrPoTag.PONumber, 5);
    EXPECT_EQ(PurchaseOrders::CurrPoTagRecNo, 5);

    WithList(list, [](frmPOList& f) {
        // PrintPo was true after the last showing, so a new showing must clear it. NewPo behaves
        // differently, as the end of this test checks.
        EXPECT_FALSE(f.PrintPo);
        ui::User::Key(f, ui::vbKeyInsert);
    });
    EXPECT_TRUE(list.NewPo);
    EXPECT_TRUE(list.OkPressed);
    WithList(list, [](frmPOList& f) { ui::User::Key(f, ui::vbKeyEscape); });
    EXPECT_FALSE(list.OkPressed);
    EXPECT_TRUE(list.NewPo);   // the caller clears it
    list.Unload();
}

TEST_F(PoListTest, FindAsksForTheNumberWithTheNumberPrompt) {
    frmPOList list;
    WithList(list, [this](frmPOList& f) {
        ui_.ExpectModal<workorders::frmWoPoNum>("frmWoPoNum", [](workorders::frmWoPoNum& d) {
            EXPECT_EQ(d.Caption, "Enter PO Number");
            EXPECT_TRUE(d.optPO.Value());
            ui::User::Click(d.cmdCancel);
        });
        // Ctrl+Insert is Find. The number prompt opens on top of the picker, so its script has to
        // be registered before the key is sent. Cancelling the prompt must leave the picker open.
        ui::User::Key(f, ui::vbKeyInsert, ui::vbCtrlMask);
        EXPECT_TRUE(f.Visible());
    });
    list.Unload();
}

TEST_F(PoListTest, TheLayoutFollowsTheFontFactor) {
    common::FontFactor = 3;
    frmPOList list;
    WithList(list, [](frmPOList& f) {
        EXPECT_EQ(f.DataGrid1.Columns(1).Width, 1020);
        EXPECT_EQ(f.DataGrid1.Left, 1320 + 360);
        EXPECT_EQ(f.cmdSelect.Width, 1095 + 360);
        EXPECT_EQ(f.txtWO.Width, 960);
    });
    list.Unload();
    // The font factor is global, so it is put back for the forms of later tests. The checks above
    // are EXPECTs, which carry on after a failure, so this line is still reached.
    common::FontFactor = 1;
}

// A vendor's name of 32 characters, an invoice number of 11, a six-figure total and a link to
// a work order with a customer's name of 32 show whole at the smallest window of every font
// size, every column inside the grid; on a screen too narrow for that the window stays on the
// screen and the grid scrolls sideways instead of cutting them. The smallest window grows
// with the font, so that at 14 and 16 points too the totals under the grid are whole.
TEST_F(PoListTest, TheWidestTextsShowWholeAtTheSmallestSizeOfEveryFont) {
    AddVendor("CONSOLIDATED FLEET PARTS SUPPLY");
    // The new vendor is the fourth added, hence index 3. The total is 123,456.78, and the link
    // saved below under "000006" gives this order its work-order text in column 4.
    FileWith(3, 6, 12345678, "OPEN", "INV-2026-08");
    PurchaseOrders::CurrPoLink = {"000006", "W", "001424", "DE LA CRUZ WHITFIELD,MARY ELIZAB"};
    PurchaseOrders::SavePOLink();
    for (const int screenPixels : {2560, 1024}) {
        // Screen sizes are in twips, 15 to the pixel here: 2560 pixels make 38400 and 1024 make
        // 15360.
        ui_.ScreenSize.Width = screenPixels * 15;
        for (int ff = 1; ff <= 5; ++ff) {
            SCOPED_TRACE("screen " + std::to_string(screenPixels) + ", font factor " + std::to_string(ff));
            common::FontFactor = ff;
            frmPOList list;
            WithList(list, [ff](frmPOList& f) {
                ui::User::Resize(f, 8655, 4755);
                EXPECT_NE(Column(f, 4).find("WO # 001424 DE LA CRUZ WHITFIELD,MARY ELIZAB"), std::string::npos);
                for (int i = 0; i < 5; ++i) EXPECT_TRUE(f.DataGrid1.Columns(i).Whole) << i;
                EXPECT_EQ(ui::CheckForm(f), std::vector<std::string>{});
                int sum = 0;
                for (int i = 0; i < 5; ++i) sum += f.DataGrid1.Columns(i).Width;
                if (f.Width() < ui::Screen.Width()) EXPECT_LE(sum, f.DataGrid1.Width - 600);
                else EXPECT_LE(f.Width(), std::max(ui::Screen.Width(), 8655 * (2 * ff + 6) / 8));
                EXPECT_LE(f.MessageB.Top + f.MessageB.Height, f.ScaleHeight());
            });
            list.Unload();
        }
    }
    common::FontFactor = 1;
}
