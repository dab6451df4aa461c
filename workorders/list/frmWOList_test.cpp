// The list window: sorting by a header, switching lists by key, the filter as the operator
// types, choosing a row, and the layout's formulas.
#include "workorders/WoTestShop.h"

#include "platform/fonts/FontMetrics.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/User.h"
#include "workorders/list/frmWOList.h"

using namespace workorders;
using namespace workorders::test;

namespace {

class WoListWindowTest : public WoShopTest {
protected:
    void SetUp() override {
        WoShopTest::SetUp();
        FileOrder("SMITH", "Repair", 1000, "2019", "FORD", "F150", "ABC123");
        FileOrder("O'BRIEN", "Repair", 2000, "2015", "HONDA", "CIVIC", "XYZ9");
        FileOrder("ADAMS", "Repair", 3000, "2021", "TOYOTA", "RAV4", "LMN5");
        ResetWoLists();
        ReloadWoLists = true;
    }
    // Runs `script` while the list is shown modally.
    void WithList(frmWOList& list, std::function<void(frmWOList&)> script) {
        ui_.ExpectModal<frmWOList>("frmWOList", [script](frmWOList& f) {
            script(f);
            if (f.Visible()) ui::User::Click(f.btnWOListCancel);
        });
        list.Show(ui::vbModal);
    }
    static std::string Column(frmWOList& f, int col) {
        std::string out;
        for (int r = 0; r < f.DataGrid1.RowCount(); ++r) out += (out.empty() ? "" : " ") + f.DataGrid1.CellText(r, col);
        return out;
    }
};

} // namespace

TEST_F(WoListWindowTest, HeaderClicksSortAndMarkTheColumn) {
    frmWOList list;
    WithList(list, [](frmWOList& f) {
        EXPECT_EQ(Column(f, 0), "ADAMS,PAT O'BRIEN,PAT SMITH,PAT");
        EXPECT_EQ(f.DataGrid1.Columns(0).Caption, "Customer +");
        ui::User::ClickHead(f.DataGrid1, 0);
        EXPECT_EQ(Column(f, 0), "SMITH,PAT O'BRIEN,PAT ADAMS,PAT");
        EXPECT_EQ(f.DataGrid1.Columns(0).Caption, "Customer -");
        ui::User::ClickHead(f.DataGrid1, 0);
        EXPECT_EQ(f.DataGrid1.Columns(0).Caption, "Customer +");
        ui::User::ClickHead(f.DataGrid1, 1);
        EXPECT_EQ(Column(f, 1), "000001 000002 000003");
        EXPECT_EQ(f.DataGrid1.Columns(1).Caption, "WO +");
        EXPECT_EQ(f.DataGrid1.Columns(0).Caption, "Customer");
        EXPECT_EQ(f.ActiveControl(), &f.txtWO);
        ui::User::ClickHead(f.DataGrid1, 1);
    });
    list.Unload();
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmWOListSort", ""), "1");
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmWOListSortDir", ""), " Desc");

    // The kept sort comes back with the next window.
    frmWOList again;
    WithList(again, [](frmWOList& f) {
        EXPECT_EQ(Column(f, 1), "000003 000002 000001");
        EXPECT_EQ(f.DataGrid1.Columns(1).Caption, "WO -");
    });
    again.Unload();
}

TEST_F(WoListWindowTest, RowsFollowEveryKeystrokeOfTheFilter) {
    frmWOList list;
    WithList(list, [](frmWOList& f) {
        ui::User::Type(f.txtName, "o'b");
        EXPECT_EQ(f.txtName.Text(), "O'B");
        EXPECT_EQ(Column(f, 1), "000002");
        ui::User::Retype(f.txtName, "");
        ui::User::Type(f.txtYMM, "TOY");
        EXPECT_EQ(Column(f, 1), "000003");
        ui::User::Retype(f.txtYMM, "");
        ui::User::Type(f.txtLic, "abc");
        EXPECT_EQ(Column(f, 1), "000001");
        ui::User::Retype(f.txtLic, "");
        ui::User::Type(f.txtWO, "3");
        EXPECT_EQ(Column(f, 1), "000003");
        ui::User::Type(f.txtWO, "%");
        EXPECT_EQ(f.DataGrid1.RowCount(), 0);
    });
    list.Unload();
}

TEST_F(WoListWindowTest, ChoosingARowAndNothingToChoose) {
    frmWOList list;
    WithList(list, [](frmWOList& f) {
        ui::User::Type(f.txtName, "SMITH");
        ui::User::Key(f, ui::vbKeyReturn);
        EXPECT_TRUE(f.OkPressed);
    });
    EXPECT_EQ(WorkOrders::CurrWoTag.WorkorderNumber, 1);
    EXPECT_EQ(WorkOrders::CurrWoTagRecNo, 1);
    EXPECT_FALSE(list.PrintWo);

    // A filter that hides every row: Print says so, chooses nothing and is not left set.
    ui_.ExpectMsgBox("No workorder selected.", ui::vbOK);
    WithList(list, [](frmWOList& f) {
        ui::User::Retype(f.txtName, "NOBODY");
        ui::User::Key(f, ui::vbKeyF5);
        EXPECT_FALSE(f.PrintWo);
        EXPECT_TRUE(f.Visible());
        ui::User::Retype(f.txtName, "ADAMS");
        ui::User::Key(f, ui::vbKeyF10);
    });
    EXPECT_EQ(ui_.Messages().at(0).Prompt, "No workorder selected.");
    EXPECT_EQ(ui_.Messages().at(0).Title, "Select Workorder");
    EXPECT_TRUE(list.OkPressed);
    EXPECT_FALSE(list.PrintWo);
    EXPECT_EQ(WorkOrders::CurrWoTag.WorkorderNumber, 3);

    // A row whose order is no longer held by the list never chooses the previous order.
    ui_.ExpectMsgBox("No workorder selected.", ui::vbOK);
    WithList(list, [](frmWOList& f) {
        WoLists()[ListOpen].Entries[static_cast<size_t>(FindWoListEntry(ListOpen, 3))].Tag.WorkorderNumber = 0;
        ui::User::Retype(f.txtName, "ADAMS");
        ui::User::Click(f.btnWOListOk);
        EXPECT_TRUE(f.Visible());
    });
    EXPECT_FALSE(list.OkPressed);
    EXPECT_EQ(ui_.Messages().back().Prompt, "No workorder selected.");

    WithList(list, [](frmWOList& f) { ui::User::Key(f, ui::vbKeyInsert); });
    EXPECT_TRUE(list.NewWo);
    EXPECT_TRUE(list.OkPressed);
    list.Unload();
}

TEST_F(WoListWindowTest, KeysSwitchListsAndMoveRows) {
    for (int i = 0; i < 20; ++i) FileOrder("FLEET" + std::to_string(i));
    ResetWoLists();
    ReloadWoLists = true;
    frmWOList list;
    WithList(list, [](frmWOList& f) {
        ui::User::Key(f, 'E', ui::vbCtrlMask);
        EXPECT_TRUE(f.Option4.Value());
        EXPECT_EQ(f.Message.Caption, "ESTIMATE Totals: ");
        ui::User::Key(f, 'O', ui::vbCtrlMask);
        EXPECT_EQ(f.Message.Caption, "OPEN Totals: ");
        EXPECT_EQ(f.MessageC.Caption, "23");
        EXPECT_EQ(f.MessageT.Caption, "60.00");
        data::Recordset& rs = *f.DataGrid1.DataSource();
        ui::User::Focus(f.txtName);
        const long page = std::max(1, f.DataGrid1.VisibleRows() - 2);
        ui::User::Key(f, ui::vbKeyPageDown);
        EXPECT_EQ(rs.AbsolutePosition(), std::min(1 + page, 23L));
        ui::User::Key(f, ui::vbKeyEnd);
        EXPECT_EQ(rs.AbsolutePosition(), 23);
        ui::User::Key(f, ui::vbKeyDown);
        EXPECT_EQ(rs.AbsolutePosition(), 23);
        ui::User::Key(f, ui::vbKeyHome);
        ui::User::Key(f, ui::vbKeyUp);
        EXPECT_EQ(rs.AbsolutePosition(), 1);
    });
    list.Unload();
}

TEST_F(WoListWindowTest, LayoutFollowsTheWindowAndTheFontFactor) {
    ui_.ScreenSize.Width = 2560 * 15;
    frmWOList list;
    WithList(list, [](frmWOList& f) {
        ui::User::Resize(f, 6000, 3000);
        // At its smallest the window is as wide as its columns' widest texts need.
        const int least = f.Width();
        EXPECT_GT(least, 8655);
        EXPECT_EQ(f.Height(), 5025);
        ui::User::Resize(f, 16000, 8000);
        EXPECT_EQ(f.DataGrid1.Left + f.DataGrid1.Width, 16000 - 195);
        EXPECT_EQ(f.DataGrid1.Height, 8000 - 1110 - 75);
        EXPECT_EQ(f.Message.Top, f.DataGrid1.Height + 420);
        EXPECT_EQ(f.btnWOListOk.Width, 1215);
        common::FontFactor = 3;
        ui::User::Resize(f, 24000, 8001);
        EXPECT_EQ(f.btnWOListOk.Width, 1455);
        EXPECT_EQ(f.DataGrid1.Left, 1920);
        // The filter boxes and the totals stand over and under the grid's own columns.
        EXPECT_EQ(f.txtName.Left, f.DataGrid1.Left + 30);
        EXPECT_EQ(f.Message.Left, f.txtName.Left);
        EXPECT_EQ(f.txtWO.Left, f.txtName.Left + f.txtName.Width + 60);
        EXPECT_EQ(f.DataGrid1.Font.Size, 12);
        // The taller filter boxes stay clear of the grid's header; the totals stay under it.
        for (int ff : {3, 5}) {
            common::FontFactor = ff;
            ui::User::Resize(f, 24000, 8000 + ff);
            EXPECT_LE(f.txtName.Top + f.txtName.Height, f.DataGrid1.Top) << ff;
            EXPECT_EQ(f.Message.Top, f.DataGrid1.Top + f.DataGrid1.Height + 60) << ff;
        }
        common::FontFactor = 3;
        // The smallest window grows with the font: 12 points need about half as much again.
        ui::User::Resize(f, 6000, 3000);
        EXPECT_GT(f.Width(), least * 4 / 3);
        EXPECT_EQ(f.Height(), 5025 * 12 / 8);
        common::FontFactor = 1;
        ui::User::Resize(f, 6000, 3001);
        EXPECT_EQ(f.Width(), least);
    });
    list.Unload();
}

// A name cut to the index's 32 characters, a make and a model of 20 each, a plate of 10 and
// a six-figure total show whole at the smallest window of every font size, every column
// inside the grid; on a screen too narrow for that the window stays on the screen and the
// grid scrolls sideways instead of cutting them. Each list's totals show whole too.
TEST_F(WoListWindowTest, TheWidestTextsShowWholeAtTheSmallestSizeOfEveryFont) {
    FileOrder("DE LA CRUZ WHITFIELD", "Repair", 12345678, "2019", "HALVERN TRUCKS COACH", "CARGO VAN 3500HD 4X4",
              "WMX4872-TR", "MARY ELIZABETH");
    ReloadWoLists = true;
    for (const int screenPixels : {2560, 1280}) {
        ui_.ScreenSize.Width = screenPixels * 15;
        for (bool vehicles : {true, false}) {
            common::WOListHasVehicles = vehicles;
            for (int ff = 1; ff <= 5; ++ff) {
                SCOPED_TRACE("screen " + std::to_string(screenPixels) + ", vehicles " + std::to_string(vehicles) +
                             ", font factor " + std::to_string(ff));
                common::FontFactor = ff;
                frmWOList list;
                WithList(list, [&](frmWOList& f) {
                    ui::User::Resize(f, 6000, 3000);
                    EXPECT_NE(Column(f, 0).find("DE LA CRUZ WHITFIELD,MARY ELIZAB "), std::string::npos);
                    // The name, number, vehicle and plate are what the check holds to whole.
                    for (int i : {0, 1, 3}) EXPECT_TRUE(f.DataGrid1.Columns(i).Whole) << i;
                    EXPECT_EQ(f.DataGrid1.Columns(2).Whole, vehicles);
                    EXPECT_EQ(ui::CheckForm(f), std::vector<std::string>{});
                    int sum = 0;
                    for (int i = 0; i < 6; ++i) sum += f.DataGrid1.Columns(i).Width;
                    if (f.Width() < ui::Screen.Width()) EXPECT_LE(sum, f.DataGrid1.Width - 300);
                    else EXPECT_LE(f.Width(), std::max(ui::Screen.Width(), 8655 * (2 * ff + 6) / 8));
                    // Each list's totals caption is checked as it shows.
                    for (ui::OptionButton* o : {&f.Option2, &f.Option3, &f.Option4, &f.Option1}) ui::User::Click(*o);
                });
                list.Unload();
            }
        }
    }
}
