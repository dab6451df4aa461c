// tools/Viewers_test.cpp -- the data-file viewers on damaged and ordinary files: whole
// records only, the marks, sort, part filter, window settings, and no file changed.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/User.h"
#include "stores/PoRecords.h"
#include "stores/RcvLog.h"
#include "tools/ToolsTestFixture.h"
#include "tools/frmViewInvTag.h"
#include "tools/frmViewPaidPO.h"
#include "tools/Utility.h"
#include "tools/frmViewRecvLog.h"

namespace tools::test {
namespace {

using Row = std::vector<std::string>;
using Inventory::InvMastRecLen;
using Inventory::InvTagRecLen;

class ViewersTest : public ToolsTest {};

TEST_F(ViewersTest, InvTagListsWholeTagsWithTheirMastersAndMarks) {
    // Master file: A (live), B (deleted), C (live).
    const std::string masters = Masters({Master("A-1", 0, 84, 76), Master("B-2", 1), Master("C-3", 0, -1, 152)});
    std::string tags = Tags({
        Tag("A-1", 0),                                 // right
        Tag("B-2", InvMastRecLen),                     // its master is deleted
        Tag("X-9", 2 * InvMastRecLen),                 // points at C's master
        Tag("D-4", 3 * InvMastRecLen),                 // one past the master's end
        Tag("E-5", -1),                                // negative
    });
    tags += Inventory::EncodeInvTag(Tag("CUT", 0)).substr(0, 100); // cut mid-record
    WriteBytes("ZRINVTAG.DAT", tags);
    WriteBytes("ZRINVENT.DAT", masters);

    frmViewInvTag view;
    view.Show();
    EXPECT_EQ(view.Caption, "View ZRINVTAG.DAT");
    EXPECT_EQ(Shown(view.DataGrid1), (std::vector<Row>{
        {"0", "A-1", "Desc of A-1", "0", "A-1", "", "84", "76"},
        {"128", "B-2", "Desc of B-2", "344", "B-2", "Deleted", "-1", "-1"},
        {"256", "X-9", "Desc of X-9", "688", "C-3", "*****", "-1", "152"},
        {"384", "D-4", "Desc of D-4", "1032", "", "*****", "", ""},
        {"512", "E-5", "Desc of E-5", "-1", "", "*****", "", ""},
    }));
    EXPECT_TRUE(view.DataGrid1.Visible);
    EXPECT_FALSE(view.ProgressBar1.Visible);
    EXPECT_DOUBLE_EQ(view.ProgressBar1.Max(), 5.0 * InvTagRecLen);
    for (int c = 0; c < view.DataGrid1.ColumnCount(); ++c) EXPECT_TRUE(view.DataGrid1.Columns(c).Locked);
    view.Unload();
    // Only read: both files as they were.
    EXPECT_EQ(ReadBytes("ZRINVTAG.DAT"), tags);
    EXPECT_EQ(ReadBytes("ZRINVENT.DAT"), masters);
}

TEST_F(ViewersTest, InvTagOfAnEmptyFileAndOfAThousandBytes) {
    WriteBytes("ZRINVTAG.DAT", "");
    WriteBytes("ZRINVENT.DAT", Masters({Master("A-1")}));
    {
        frmViewInvTag view;
        view.Show();
        EXPECT_EQ(view.DataGrid1.RowCount(), 0);
        EXPECT_DOUBLE_EQ(view.ProgressBar1.Max(), 100.0); // left as it was
        view.Unload();
    }
    std::string tags;
    for (int i = 0; i < 8; ++i) tags += Inventory::EncodeInvTag(Tag("P" + std::to_string(i), 0));
    WriteBytes("ZRINVTAG.DAT", tags.substr(0, 1000));
    frmViewInvTag view;
    view.Show();
    EXPECT_EQ(Column(view.DataGrid1, 0), (Row{"0", "128", "256", "384", "512", "640", "768"}));
    view.Unload();
}

TEST_F(ViewersTest, MissingFilesGiveAnEmptyGridAndAMessageNamingThem) {
    {
        ui_.ExpectMsgBox([](const ui::Message& m) {
            EXPECT_NE(m.Prompt.find("ZRINVTAG.DAT"), std::string::npos) << m.Prompt;
            EXPECT_NE(m.Prompt.find("Error 53"), std::string::npos) << m.Prompt;
            return ui::vbOK;
        });
        frmViewInvTag view;
        view.Show();
        EXPECT_EQ(view.DataGrid1.RowCount(), 0);
        view.Unload();
    }
    // Tags without a master file: every tag listed, each pointing nowhere.
    WriteBytes("ZRINVTAG.DAT", Tags({Tag("A-1", 0)}));
    ui_.ExpectMsgBox([](const ui::Message& m) {
        EXPECT_NE(m.Prompt.find("ZRINVENT.DAT"), std::string::npos) << m.Prompt;
        return ui::vbOK;
    });
    frmViewInvTag view;
    view.Show();
    EXPECT_EQ(Shown(view.DataGrid1), (std::vector<Row>{{"0", "A-1", "Desc of A-1", "0", "", "*****", "", ""}}));
    view.Unload();
    EXPECT_FALSE(Exists("ZRINVENT.DAT"));
}

TEST_F(ViewersTest, HeaderClicksSortAscendingThenDescending) {
    std::vector<Inventory::InvTagRec> tags;
    // Tag texts 1024 and 128 sort as text; the offsets as numbers.
    tags.push_back(Tag("B", 1024, "b"));
    tags.push_back(Tag("C", 128, "a"));
    tags.push_back(Tag("A", 0, "c"));
    for (int i = 0; i < 6; ++i) tags.push_back(Tag("Z" + std::to_string(i), 0, "z"));
    WriteBytes("ZRINVTAG.DAT", Tags(tags));
    WriteBytes("ZRINVENT.DAT", Masters({Master("A")}));
    frmViewInvTag view;
    view.Show();
    EXPECT_EQ(view.lblSort.Caption, "");

    ui::User::ClickHead(view.DataGrid1, 1);
    EXPECT_EQ(view.lblSort.Caption, "Sorted by Part");
    EXPECT_EQ(Column(view.DataGrid1, 1).front(), "A");
    ui::User::ClickHead(view.DataGrid1, 1);
    EXPECT_EQ(view.lblSort.Caption, "Sorted by Part Desc");
    EXPECT_EQ(Column(view.DataGrid1, 1).front(), "Z5");
    ui::User::ClickHead(view.DataGrid1, 1);
    EXPECT_EQ(view.lblSort.Caption, "Sorted by Part");
    ui::User::ClickHead(view.DataGrid1, 2);
    EXPECT_EQ(view.lblSort.Caption, "Sorted by Desc");
    EXPECT_EQ(Column(view.DataGrid1, 2).front(), "a");

    ui::User::ClickHead(view.DataGrid1, 3);
    const Row byTag = Column(view.DataGrid1, 3);
    EXPECT_LT(std::find(byTag.begin(), byTag.end(), "1024"), std::find(byTag.begin(), byTag.end(), "128"));
    ui::User::ClickHead(view.DataGrid1, 0);
    const Row byOffset = Column(view.DataGrid1, 0);
    EXPECT_LT(std::find(byOffset.begin(), byOffset.end(), "128"), std::find(byOffset.begin(), byOffset.end(), "1024"));
    view.Unload();
}

TEST_F(ViewersTest, PartFilterBeginsWithTheTextAndKeepsItsQuotesAndWildcards) {
    WriteBytes("ZRINVTAG.DAT", Tags({Tag("4-10", 0), Tag("4-11", 0), Tag("4-2", 0), Tag("O'B-1", 0),
                                     Tag("OXB-1", 0), Tag("54-1", 0)}));
    WriteBytes("ZRINVENT.DAT", Masters({Master("4-10")}));
    frmViewInvTag view;
    view.Show();
    const struct {
        std::string typed;
        Row parts;
    } cases[] = {
        {" 4-1 ", {"4-10", "4-11"}},
        {"", {"4-10", "4-11", "4-2", "O'B-1", "OXB-1", "54-1"}},
        {"O'B", {"O'B-1"}},                 // the quote matches itself
        {"4*1", {"4-10", "4-11"}},          // a wildcard inside the text
        {"4-1", {"4-10", "4-11"}},
        {"4-1%", {"4-10", "4-11"}},         // a trailing wildcard keeps the filter in force
        {"4-1*", {"4-10", "4-11"}},
        {"4-2", {"4-2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::User::Retype(view.txtPart, c.typed);
        EXPECT_EQ(Column(view.DataGrid1, 1), c.parts);
    }
    // A sort made before stays through a new filter.
    ui::User::Retype(view.txtPart, "4");
    ui::User::ClickHead(view.DataGrid1, 1);
    ui::User::ClickHead(view.DataGrid1, 1);
    ui::User::Retype(view.txtPart, "4-1");
    EXPECT_EQ(Column(view.DataGrid1, 1), (Row{"4-11", "4-10"}));
    view.Unload();
}

TEST_F(ViewersTest, InvTagWindowSettingsKeepTheNormalPlacement) {
    WriteBytes("ZRINVTAG.DAT", "");
    {
        frmViewInvTag view;
        view.Show();
        // A first opening without settings: as wide as its columns need (the grid's scroll
        // bar beside them), the least height ...
        int columns = 0;
        for (int i = 0; i < view.DataGrid1.ColumnCount(); ++i) columns += view.DataGrid1.Columns(i).Width;
        EXPECT_EQ(view.DataGrid1.Width, view.Width() - 375);
        EXPECT_GE(view.DataGrid1.Width, columns + 300);
        EXPECT_LE(view.DataGrid1.Width, columns + 300 + 15);
        EXPECT_EQ(view.Height(), 4875);
        EXPECT_EQ(view.DataGrid1.Height, 4875 - 1290);
        // ... in the middle of the screen, not in its corner.
        EXPECT_EQ(view.Left(), (ui::Screen.Width() - view.Width()) / 2);
        EXPECT_EQ(view.Top(), (ui::Screen.Height() - 4875) / 2);
        view.Move(300, 400, 16000, 5000);
        view.Unload();
    }
    EXPECT_EQ(ToolsSetting("ViewInvTagWidth"), "16000");
    EXPECT_EQ(ToolsSetting("ViewInvTagTop"), "400");
    EXPECT_EQ(ToolsSetting("ViewInvTagLeft"), "300");
    {
        frmViewInvTag view;
        view.Show();
        EXPECT_EQ(view.Width(), 16000);
        EXPECT_EQ(view.Height(), 5000);
        EXPECT_EQ(view.Left(), 300);
        view.SetWindowState(ui::vbMaximized);
        view.Unload();
    }
    EXPECT_EQ(ToolsSetting("ViewInvTagState"), "2");
    EXPECT_EQ(ToolsSetting("ViewInvTagWidth"), "16000");
    EXPECT_EQ(ToolsSetting("ViewInvTagTop"), "400");
}

TEST_F(ViewersTest, InvTagClosesOnEscWithItsCloseButtonInsideTheWindow) {
    WriteBytes("ZRINVTAG.DAT", "");
    frmViewInvTag view;
    view.Show();
    for (auto [width, height] : {std::pair{4875, 4875}, std::pair{16000, 7000}}) {
        ui::User::Resize(view, width, height);
        EXPECT_LE(view.cmdClose.Left + view.cmdClose.Width, view.ScaleWidth()) << width;
        EXPECT_LE(view.cmdClose.Top + view.cmdClose.Height, view.ScaleHeight()) << height;
        EXPECT_GE(view.cmdClose.Top, view.DataGrid1.Top + view.DataGrid1.Height) << height;
        EXPECT_LE(view.ProgressBar1.Left + view.ProgressBar1.Width, view.cmdClose.Left) << width;
    }
    ui::User::Focus(view.txtPart);
    ui::User::Key(view, ui::vbKeyEscape);
    EXPECT_FALSE(view.Loaded());
    EXPECT_EQ(ToolsSetting("ViewInvTagWidth"), "16000");
}

Inventory::RcvLogRec Receipt(const std::string& part, int32_t po, int32_t day, int32_t cost, int32_t link) {
    Inventory::RcvLogRec r;
    r.Part = part;
    r.Vendor = "PARTS PLUS";
    r.InvNum = "INV-7";
    r.PoNum = po;
    r.DateR = day;
    r.QtyO = 3;
    r.QtyR = 2;
    r.Cost = cost;
    r.Link = link;
    return r;
}

TEST_F(ViewersTest, RecvLogListsEntriesWithTheirChainsAndFormats) {
    const int32_t jan1st2000 = DateToDay(36526);
    std::string log = Inventory::EncodeRcvLog(Receipt("A-1", 0, 0, 1999, -1)) +
                      Inventory::EncodeRcvLog(Receipt("B-2", 123, -1, 0, -1)) +
                      Inventory::EncodeRcvLog(Receipt("a-1", 1234567, jan1st2000, 100, 0));
    log += Inventory::EncodeRcvLog(Receipt("CUT", 1, 1, 1, -1)).substr(0, 50);
    WriteBytes("ZRRCVLOG.DAT", log);

    frmViewRecvLog view;
    view.Show();
    EXPECT_EQ(view.Caption, "View ZRRCVLOG.DAT");
    EXPECT_EQ(Shown(view.DataGrid1), (std::vector<Row>{
        {"0", "A-1", "-1", "PARTS PLUS", "INV-7", "000000", "0", "3", "2", "19.99"},
        {"84", "B-2", "-1", "PARTS PLUS", "INV-7", "000123", "-1", "3", "2", "0"},
        {"168", "a-1", "0", "PARTS PLUS", "INV-7", "1234567", "2000/01/01", "3", "2", "1"},
    }));
    EXPECT_EQ(view.DataGrid1.CurrentRecord(), 1);
    for (int c = 0; c < view.DataGrid1.ColumnCount(); ++c) EXPECT_TRUE(view.DataGrid1.Columns(c).Locked);
    // Typed in lower case, the filter shows and applies capitals.
    ui::User::Type(view.txtPart, "b");
    EXPECT_EQ(view.txtPart.Text(), "B");
    EXPECT_EQ(Column(view.DataGrid1, 1), (Row{"B-2"}));
    view.Unload();
    EXPECT_EQ(ReadBytes("ZRRCVLOG.DAT"), log);
}

// A part number of its 20 characters and a vendor's name of several words show whole in a
// window as wide as its columns need; on a screen too narrow for that the vendor gives up
// width, and the quantities and the cost stay in view.
TEST_F(ViewersTest, RecvLogShowsItsPartNumbersAndVendorsWholeAndItsAmountsInView) {
    Inventory::RcvLogRec r = Receipt("ENG-50L-REMAN-04521X", 104, 0, 1234567, -1);
    r.Vendor = "CONSOLIDATED FLEET PARTS SUPPLY";
    r.InvNum = "INV-2026-08";
    WriteBytes("ZRRCVLOG.DAT", Inventory::EncodeRcvLog(r));
    auto columnsWidth = [](ui::DataGrid& grid) {
        int sum = 0;
        for (int c = 0; c < grid.ColumnCount(); ++c) sum += grid.Columns(c).Width;
        return sum;
    };
    for (int screen : {1280, 1100}) {
        SCOPED_TRACE(screen);
        ui_.ScreenSize.AvailableWidth = screen * 15;
        frmViewRecvLog view;
        view.Show();
        ASSERT_EQ(Column(view.DataGrid1, 3), (Row{"CONSOLIDATED FLEET PARTS SUPPLY"}));
        for (int c : {1, 3, 4, 5}) EXPECT_TRUE(view.DataGrid1.Columns(c).Whole) << view.DataGrid1.Columns(c).Caption;
        EXPECT_LE(view.Width(), screen * 15);
        EXPECT_LE(columnsWidth(view.DataGrid1) + 300, view.DataGrid1.Width);
        EXPECT_EQ(ui::CheckForm(view), std::vector<std::string>{});
        for (int c = 0; c < view.DataGrid1.ColumnCount(); ++c)
            EXPECT_EQ(view.DataGrid1.Columns(c).Cut, screen == 1100 && c == 3) << view.DataGrid1.Columns(c).Caption;
        view.Unload();
    }
    ui_.ScreenSize.AvailableWidth = 0;
}

TEST_F(ViewersTest, RecvLogOfAnEmptyFileHasNoCurrentRow) {
    WriteBytes("ZRRCVLOG.DAT", "");
    frmViewRecvLog view;
    view.Show();
    EXPECT_EQ(view.DataGrid1.RowCount(), 0);
    EXPECT_LT(view.DataGrid1.CurrentRecord(), 1);
    view.Unload();
}

TEST_F(ViewersTest, ReceivedDatesOfEveryKind) {
    EXPECT_EQ(ReceivedDateText(0), "0");
    EXPECT_EQ(ReceivedDateText(-1), "-1");
    EXPECT_EQ(ReceivedDateText(DateToDay(36526)), "2000/01/01");
    EXPECT_EQ(ReceivedDateText(DateToDay(46380)), "2026/12/24");
}

PurchaseOrders::ArchPoTagRec PaidTag(int32_t po, int16_t status) {
    PurchaseOrders::ArchPoTagRec t;
    t.PONumber = po;
    t.Vendor = "Vendor " + std::to_string(po);
    t.VendorInvoiceNumber = "V" + std::to_string(po);
    t.Status = status;
    return t;
}

TEST_F(ViewersTest, PaidPoListsWholeTagsWithStatusWords) {
    std::string tags = PurchaseOrders::EncodeArchPoTag(PaidTag(20, 2)) +
                       PurchaseOrders::EncodeArchPoTag(PaidTag(0, 3)) +
                       PurchaseOrders::EncodeArchPoTag(PaidTag(5, -1)) + std::string(10, 'x');
    WriteBytes("ZRPURTAG.DAT", tags);
    frmViewPaidPO view;
    view.Show();
    EXPECT_EQ(view.Caption, "View ZRPURTAG.DAT");
    // No Comments column is shown.
    EXPECT_EQ(Shown(view.DataGrid1), (std::vector<Row>{
        {"0", "20", "Vendor 20", "V20", "Paid"},
        {"159", "0", "Vendor 0", "V0", "Unknown"},
        {"318", "5", "Vendor 5", "V5", "Unknown"},
    }));
    ui::User::ClickHead(view.DataGrid1, 1);
    EXPECT_EQ(Column(view.DataGrid1, 1), (Row{"0", "5", "20"}));
    ui::User::ClickHead(view.DataGrid1, 1);
    EXPECT_EQ(Column(view.DataGrid1, 1), (Row{"20", "5", "0"}));
    // Its size is kept even when it is closed maximized; its position is not kept.
    view.SetWindowState(ui::vbMaximized);
    view.Unload();
    EXPECT_EQ(ToolsSetting("ViewPaidPOState"), "2");
    EXPECT_NE(ToolsSetting("ViewPaidPOWidth"), "<missing>");
    EXPECT_EQ(ToolsSetting("ViewPaidPOTop"), "<missing>");
    EXPECT_EQ(ReadBytes("ZRPURTAG.DAT"), tags);
}

TEST_F(ViewersTest, StatusWords) {
    const std::pair<int, const char*> cases[] = {{0, "Open"}, {1, "Closed"}, {2, "Paid"}, {3, "Unknown"},
                                                 {4, "On Account"}, {5, "Unknown"}, {-1, "Unknown"}};
    for (const auto& [status, word] : cases) EXPECT_EQ(StatusWord(status), word) << status;
}

TEST_F(ViewersTest, EveryReadIsClosedWithALogLine) {
    common::LogFileNum = common::OpenLogFile();
    WriteBytes("ZRINVTAG.DAT", Tags({Tag("A-1", 0)}));
    WriteBytes("ZRINVENT.DAT", Masters({Master("A-1")}));
    frmViewInvTag view;
    view.Show();
    view.Unload();
    const std::string logName = files::DirAll(DataDir + "XV*.LOG").at(0);
    common::CloseFile(common::LogFileNum);
    const std::string log = ReadBytes(logName);
    size_t closes = 0;
    for (size_t p = log.find("CloseFile: Closed file with pointer = "); p != std::string::npos;
         p = log.find("CloseFile: Closed file with pointer = ", p + 1))
        ++closes;
    EXPECT_EQ(closes, 2u);
}

} // namespace
} // namespace tools::test
