// workorders/history/frmWOHist_test.cpp -- the work-order history: the resumable scan over the open
// index and the archive tags, Cancel Search, the caller's order kept, the read-only display
// and Print.
#include "workorders/history/frmWOHist.h"

#include <fstream>

#include "platform/ui/FormCheck.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "workorders/history/WoHistDetail.h"
#include "workorders/printing/WoPrintFixture.h"
#include "workorders/printing/WoPrintFrame.h"
#include "workorders/WoTestShop.h"

namespace workorders::test {
namespace {

using ui::User;
using WorkOrders::CurrWo;

// A form whose timer stands for an operator acting while a scan lets events through.
class Operator : public ui::Form {
public:
    Operator() : ui::Form("Operator") {}
    ui::Timer Timer1{this, "Timer1"};
    // Runs `act` at the next DoEvents.
    void AtNextEvents(ui::HeadlessBackend& backend, std::function<void()> act) {
        Load();
        Timer1.SetInterval(1000000);
        Timer1.SetEnabled(true);
        Timer1.NextDue = backend.Now();
        Timer1.Tick = [this, act] {
            Timer1.SetEnabled(false);
            act();
        };
    }
};

class WoHistTest : public WoShopTest {
protected:
    // Orders 1001 to 1000 + count, in creation order: the first `archived` of them in the
    // archive, the rest open. Order i belongs to SMITH,JOHN when i % 100 == 7, else to
    // DOE<i>,JANE; its VIN is "VEH" + i and its licence "L" + i.
    void MakeHistory(int count, int archived) {
        std::string index, tags, archive;
        for (int i = 1; i <= count; ++i) {
            WorkOrders::ClearWo();
            CurrWo.WorkorderNumber = 1000 + i;
            CurrWo.Status = i <= archived ? "PAID" : "OPEN";
            CurrWo.Type = "Repair";
            CurrWo.Pricing = "Retail";
            CurrWo.Customer.CustomerNumber = i;
            CurrWo.Customer.Lastname = i % 100 == 7 ? "SMITH" : "DOE" + std::to_string(i);
            CurrWo.Customer.Firstname = i % 100 == 7 ? "JOHN" : "JANE";
            CurrWo.Vehicle.Make = "FORD";
            CurrWo.Vehicle.VIN = "VEH" + std::to_string(i);
            CurrWo.Vehicle.LicenseNumber = "L" + std::to_string(i);
            CurrWo.Totals.Date[WorkOrders::DateOpen] = 739000 + i;
            CurrWo.Totals.WorkorderTotal = 100 * i;
            CurrWo.Parts[0] = WorkOrders::WoPartLine{"P" + std::to_string(i), "PART", 2, 150, 300, 300};
            CurrWo.Parts.push_back(WorkOrders::WoPartLine{"done", "", 0, 0, 0, 0});
            WorkOrders::BuildCurrWoTag();
            const std::string text = WorkOrders::BuildWoText();
            WorkOrders::ArchWoTagRec tag;
            tag.WorkorderNumber = CurrWoTag().WorkorderNumber;
            tag.CustomerName = CurrWoTag().CustomerName;
            tag.CustomerNumber = CurrWoTag().CustomerNumber;
            tag.VIN = CurrWoTag().VIN;
            tag.License = CurrWoTag().License;
            tag.Totals = CurrWoTag().Totals;
            if (i <= archived) {
                tag.ArchiveOffset = static_cast<int32_t>(archive.size());
                archive += text;
                WorkOrders::WoTagRec freed;
                index += WorkOrders::EncodeWoTag(freed);   // its slot freed when archived
            } else {
                tag.ArchiveOffset = -1;
                index += WorkOrders::EncodeWoTag(CurrWoTag());
                testsupport::WriteFileBytes(Path(WorkOrders::WoFileName(CurrWo.WorkorderNumber)), text);
            }
            tags += WorkOrders::EncodeArchWoTag(tag);
        }
        testsupport::WriteFileBytes(Path("ZROPENWO.DAT"), index);
        testsupport::WriteFileBytes(Path("ZRINCTAG.DAT"), tags);
        testsupport::WriteFileBytes(Path("ZRINVOIC.DAT"), archive);
        WorkOrders::ClearWo();
        WorkOrders::CurrWoTag = {};
    }
    static WorkOrders::WoTagRec& CurrWoTag() { return WorkOrders::CurrWoTag; }

    static int Shown(frmWOHist& h) { return std::stoi(h.workorder_number.Text()); }
    void Search(frmWOHist& h, const std::string& name, const std::string& vin = "", const std::string& lic = "") {
        User::Type(h.srchName, name);
        User::Type(h.srchVIN, vin);
        User::Type(h.srchLic, lic);
        User::Click(h.cmdSearch);
    }
};

TEST_F(WoHistTest, ANameSearchOverTwoThousandOrdersGoesNewestFirstOpenBeforeArchivedAndResumes) {
    MakeHistory(2000, 1500);
    ui_.ExpectModal<frmWOHist>("frmWOHist", [this](frmWOHist& h) {
        Search(h, "SMITH,JOHN");
        EXPECT_EQ(h.Caption, "Workorder History by Name");
        std::vector<int> seen{Shown(h)};
        EXPECT_FALSE(h.cmdLast.Enabled);   // the scan is not finished
        for (int k = 0; k < 19; ++k) {
            User::Click(h.cmdNext);
            seen.push_back(Shown(h));
        }
        // Open orders 1907 .. 1507 from the open index, then the archive 1407 .. 7.
        std::vector<int> want;
        for (int i = 1907; i >= 7; i -= 100) want.push_back(1000 + i);
        EXPECT_EQ(seen, want);
        EXPECT_EQ(h.HitList.front().Kind, "act");
        EXPECT_EQ(h.HitList.back().Kind, "arc");
        // The next Next finds nothing more: a beep, the same order, now the scan is done.
        const int beeps = ui_.Beeps();
        User::Click(h.cmdNext);
        EXPECT_EQ(ui_.Beeps(), beeps + 1);
        EXPECT_EQ(Shown(h), 1007);
        EXPECT_EQ(h.LastHit, 19);
        // Browsing the hits found needs no scan.
        User::Click(h.cmdFirst);
        EXPECT_EQ(Shown(h), 2907);
        EXPECT_FALSE(h.cmdPrev.Enabled);
        EXPECT_TRUE(h.cmdLast.Enabled);   // the scan is finished now
        User::Click(h.cmdLast);
        EXPECT_EQ(Shown(h), 1007);
        User::Click(h.cmdPrev);
        EXPECT_EQ(Shown(h), 1107);
        User::Click(h.cmdCancel);
    });
    ShowWoHistory(false);
}

TEST_F(WoHistTest, TheFirstNonEmptyBoxChoosesTheSearchAndTheCommaSplitsTheName) {
    MakeHistory(300, 200);
    struct Case {
        const char* name;
        const char* vin;
        const char* lic;
        int first;
        const char* caption;
    };
    const Case cases[] = {
        {"SMITH,JOHN", "VEH5", "L6", 1207, "Workorder History by Name"},
        {"", "VEH105", "L6", 1105, "Workorder History by VIN #"},
        {"", "", "L12", 1129, "Workorder history by License #"},   // L129 is the newest
        {"DOE12,", "", "", 1129, "Workorder History by Name"},        // DOE129 .. DOE12 before the comma
        {",JOHN", "", "", 1207, "Workorder History by Name"},            // a leading comma is sought whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string("|") + c.vin + "|" + c.lic);
        ui_.ExpectModal<frmWOHist>("frmWOHist", [&](frmWOHist& h) {
            Search(h, c.name, c.vin, c.lic);
            EXPECT_EQ(h.Caption, c.caption);
            EXPECT_EQ(Shown(h), c.first);
            User::Click(h.cmdCancel);
        });
        ShowWoHistory(false);
    }
}

TEST_F(WoHistTest, NoCriteriaAndNothingFoundAreTold) {
    MakeHistory(20, 10);
    ui_.ExpectMsgBox("You must enter search criteria!", ui::vbOK);
    ui_.ExpectMsgBox("No data found.", ui::vbOK);
    ui_.ExpectModal<frmWOHist>("frmWOHist", [this](frmWOHist& h) {
        User::Click(h.cmdSearch);
        Search(h, "NOBODY");
        EXPECT_TRUE(h.srchName.Enabled);
        EXPECT_EQ(h.srchName.Text(), "NOBODY");
        EXPECT_EQ(h.cmdSearch.Caption, "&Search");
        EXPECT_FALSE(h.cmdPrintWO.Enabled);
        User::Click(h.cmdCancel);
    });
    ShowWoHistory(false);
    EXPECT_EQ(ui_.Messages().at(0).Title, "frmWOHist");
}

TEST_F(WoHistTest, CancelSearchStopsTheScanBetweenRecordsAndNextResumesIt) {
    MakeHistory(400, 300);
    // Order 1305 belongs to SMITH,JOHN too: its tag is the one read when the cancel comes.
    std::string index = testsupport::ReadFileBytes(Path("ZROPENWO.DAT"));
    WorkOrders::WoTagRec tag = WorkOrders::DecodeWoTag(index.substr(304 * 302, 302));
    tag.CustomerName = "SMITH,JOHN";
    index.replace(304 * 302, 302, WorkOrders::EncodeWoTag(tag));
    testsupport::WriteFileBytes(Path("ZROPENWO.DAT"), index);
    Operator op;
    ui_.ExpectModal<frmWOHist>("frmWOHist", [&](frmWOHist& h) {
        Search(h, "SMITH,JOHN");
        EXPECT_EQ(Shown(h), 1307);
        // While the next scan runs, the operator presses Cancel Search.
        op.AtNextEvents(ui_, [&] {
            EXPECT_TRUE(h.cmdCancelSearch.Visible);
            EXPECT_TRUE(h.lblSearching.Visible);
            EXPECT_FALSE(h.cmdCancel.Visible);
            User::Click(h.cmdCancelSearch);
        });
        const int beeps = ui_.Beeps();
        User::Click(h.cmdNext);
        EXPECT_EQ(ui_.Beeps(), beeps + 1);   // nothing found before the cancel
        EXPECT_EQ(Shown(h), 1307);
        EXPECT_FALSE(h.cmdCancelSearch.Visible);
        EXPECT_TRUE(h.cmdCancel.Visible);
        // Next goes on from where the scan stopped: no order is skipped or found twice.
        User::Click(h.cmdNext);
        EXPECT_EQ(Shown(h), 1305);
        User::Click(h.cmdNext);
        EXPECT_EQ(Shown(h), 1207);
        User::Click(h.cmdNext);
        EXPECT_EQ(Shown(h), 1107);
        EXPECT_EQ(h.LastHit, 3);
        User::Click(h.cmdCancel);
    });
    ShowWoHistory(false);
}

TEST_F(WoHistTest, TheCallersOrderIsTheSameAfterTheWindowAsBefore) {
    MakeHistory(300, 200);
    // The editor's order: an open order with lines, a checklist and its choices.
    WorkOrders::ClearWo();
    CurrWo.WorkorderNumber = 1299;
    CurrWo.Customer.Lastname = "SMITH";
    CurrWo.Customer.Firstname = "JOHN";
    CurrWo.Vehicle.VIN = "VEH9";
    CurrWo.Parts[0] = WorkOrders::WoPartLine{"EDITED", "MINE", 5, 1, 2, 2};
    CurrWo.Parts.push_back(WorkOrders::WoPartLine{"done", "", 0, 0, 0, 0});
    WorkOrders::CurrWoTag.WorkorderNumber = 1299;
    WorkOrders::CurrWoTag.FileName = "W0001299.pvn";
    WorkOrders::CurrWoTagRecNo = 299;
    WorkOrders::CurrWoArchOffset = 77;
    WorkOrders::WoCheckListSet = true;
    common::CheckListTable = {{true, "BRAKES", "OK", "5000"}};
    WorkOrders::WoTypeChoice = "Sales";
    WorkOrders::PricingChoice = "Cost";
    const std::string textBefore = WorkOrders::BuildWoText();
    const WorkOrders::WoTagRec tagBefore = WorkOrders::CurrWoTag;

    ui_.ExpectModal<frmWOHist>("frmWOHist", [this](frmWOHist& h) {
        EXPECT_EQ(h.srchName.Text(), "SMITH,JOHN");
        EXPECT_EQ(h.srchVIN.Text(), "VEH9");
        EXPECT_EQ(h.HitList.size(), 0u);   // not searched until the operator asks
        User::Click(h.cmdSearch);
        EXPECT_EQ(Shown(h), 1207);
        User::Click(h.cmdNext);
        EXPECT_EQ(Shown(h), 1107);
        User::Click(h.cmdCancel);
    });
    ShowWoHistory(true);
    EXPECT_EQ(WorkOrders::BuildWoText(), textBefore);
    EXPECT_EQ(WorkOrders::CurrWoTag, tagBefore);
    EXPECT_EQ(WorkOrders::CurrWoTagRecNo, 299);
    EXPECT_EQ(WorkOrders::CurrWoArchOffset, 77);
    EXPECT_TRUE(WorkOrders::WoCheckListSet);
    ASSERT_EQ(common::CheckListTable.size(), 1u);
    EXPECT_EQ(common::CheckListTable[0].Value2, "5000");
    EXPECT_EQ(WorkOrders::WoTypeChoice, "Sales");
    EXPECT_EQ(WorkOrders::PricingChoice, "Cost");
    EXPECT_FALSE(WorkOrders::QuietWoOpen);
}

TEST_F(WoHistTest, AnOrderHeldByAnEditorIsSkippedAndPrintFollowsTheDisplay) {
    MakeHistory(300, 100);
    testsupport::WriteFileBytes(Path("disclaim.txt"), "NO WARRANTY.\r\n");
    workorders::WoCopies = 1;   // the window prints as many copies as it finds set
    // Order 1207 is being edited elsewhere: its work file is held.
    int held = files::NoFile;
    files::Open(Path("W0001207.pvn"), files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite, held);
    ui_.ExpectModal<frmWOHist>("frmWOHist", [&](frmWOHist& h) {
        Search(h, "SMITH");
        EXPECT_EQ(Shown(h), 1107);   // 1207 skipped without a question
        EXPECT_TRUE(h.cmdPrintWO.Enabled);
        User::Click(h.cmdNext);
        EXPECT_EQ(Shown(h), 1007);
        // Print prints the order shown.
        User::Click(h.cmdPrintWO);
        ASSERT_EQ(printers_.Printed.size(), 1u);
        EXPECT_NE(workorders::fixture::DocumentGrid(printers_.Printed[0]).find("1007"), std::string::npos);
        // Now 1107 is held too: going back to it fails, and Print no longer prints the
        // order the display still shows.
        int held2 = files::NoFile;
        files::Open(Path("W0001107.pvn"), files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite, held2);
        User::Click(h.cmdFirst);
        EXPECT_EQ(Shown(h), 1007);
        EXPECT_FALSE(h.cmdPrintWO.Enabled);
        const int beeps = ui_.Beeps();
        User::Key(h, ui::vbKeyF2, ui::vbAltMask);
        EXPECT_EQ(ui_.Beeps(), beeps + 1);
        EXPECT_EQ(printers_.Printed.size(), 1u);
        files::Close(held2);
        User::Click(h.cmdFirst);
        EXPECT_EQ(Shown(h), 1107);
        EXPECT_TRUE(h.cmdPrintWO.Enabled);
        User::Click(h.cmdCancel);
    });
    ShowWoHistory(false);
    files::Close(held);
}

TEST_F(WoHistTest, TheDisplayShowsTheOrderAndTheCostViewItsFigures) {
    MakeHistory(10, 5);
    ui_.ExpectModal<frmWOHist>("frmWOHist", [this](frmWOHist& h) {
        Search(h, "", "VEH3");
        EXPECT_EQ(h.custname.Text(), "DOE3,JANE");
        EXPECT_EQ(h.licvin.Text(), "Lic:  L3 VIN: VEH3");
        EXPECT_EQ(h.total1.Text(), "3.00");
        EXPECT_EQ(h.done.Text(), "");
        ASSERT_GE(h.WoDetail.ListCount(), 2);
        EXPECT_EQ(h.WoDetail.List(0), "____Parts____");
        EXPECT_EQ(h.WoDetail.List(1).size(), 86u);
        EXPECT_EQ(h.WoDetailC.List(1).size(), 86u);
        EXPECT_EQ(h.WoDetail.List(1).substr(60), "     2      3.00      6.00");
        User::Pick(h.WoDetail, 1);
        User::Key(h, ui::vbKeyF4, ui::vbAltMask);
        EXPECT_TRUE(h.WoDetailC.Visible);
        EXPECT_FALSE(h.WoDetail.Visible);
        EXPECT_EQ(h.WoDetailC.ListIndex(), 1);
        EXPECT_TRUE(h.lblCost.Visible);
        User::Click(h.cmdCancel);
    });
    ShowWoHistory(false);
}

// Its lengths grow with the font, but at 12 points and over the window stayed 9800 wide:
// the field groups, the frame's buttons and the detail list's figures ran into each other.
TEST_F(WoHistTest, AtEveryFontSizeTheFieldsButtonsAndFiguresStandWhole) {
    MakeHistory(10, 5);
    for (int ff = 1; ff <= 5; ++ff) {
        SCOPED_TRACE("font factor " + std::to_string(ff));
        common::FontFactor = ff;
        ui_.ExpectModal<frmWOHist>("frmWOHist", [this](frmWOHist& h) {
            Search(h, "", "VEH3");
            ASSERT_GE(h.WoDetail.ListCount(), 2);
            EXPECT_EQ(ui::CheckForm(h), std::vector<std::string>{});
            EXPECT_LT(h.licvin.Left + h.licvin.Width, h.workorder_number.Left);
            EXPECT_LT(h.paymentcomment.Left + h.paymentcomment.Width, h.workorder_type.Left);
            EXPECT_LE(h.workorder_type.Left + h.workorder_type.Width, h.ScaleWidth());
            EXPECT_LE(h.cmdToggleCost.Left + h.cmdToggleCost.Width, h.ScaleWidth());
            EXPECT_LT(h.cmdName.Left + h.cmdName.Width, h.cmdPrev.Left);
            EXPECT_LT(h.cmdLicense.Left + h.cmdLicense.Width, h.lblSearching.Left);
            EXPECT_LT(h.licvin.Top + h.licvin.Height, h.WoDetail.Top);
            EXPECT_LT(h.WoDetail.Top + h.WoDetail.Height, h.Frame1.Top);
            User::Click(h.cmdCancel);
        });
        ShowWoHistory(false);
    }
    common::FontFactor = 1;
}

TEST_F(WoHistTest, AnArchivedOrderThatCannotBeReadIsToldAndCannotBePrinted) {
    MakeHistory(20, 20);
    // The tag of order 1007 points into the middle of another order.
    std::string tags = testsupport::ReadFileBytes(Path("ZRINCTAG.DAT"));
    WorkOrders::ArchWoTagRec tag = WorkOrders::DecodeArchWoTag(tags.substr(6 * 290, 290));
    tag.ArchiveOffset += 7;
    tags.replace(6 * 290, 290, WorkOrders::EncodeArchWoTag(tag));
    testsupport::WriteFileBytes(Path("ZRINCTAG.DAT"), tags);
    ui_.ExpectModal<frmWOHist>("frmWOHist", [this](frmWOHist& h) {
        Search(h, "", "VEH17");
        EXPECT_EQ(Shown(h), 1017);
        EXPECT_TRUE(h.cmdPrintWO.Enabled);
        ui_.ExpectMsgBox([](const ui::Message&) { return ui::vbOK; });   // the store's own report, if any
        ui_.ExpectMsgBox("ArchWO not found = wo = 1007", ui::vbOK);
        User::Retype(h.srchVIN, "");
        User::Click(h.cmdSearch);   // New Search
        User::Type(h.srchVIN, "VEH7");
        User::Click(h.cmdSearch);
        EXPECT_EQ(h.LastHit, 0);              // the hit stays in the list
        EXPECT_FALSE(h.cmdPrintWO.Enabled);   // but nothing it could print is shown
        User::Click(h.cmdCancel);
    });
    ShowWoHistory(false);
}

TEST(WoHistDetail, MoneyAndFieldsAreExactWidths) {
    EXPECT_EQ(DollarText(0), "0.00");
    EXPECT_EQ(DollarText(5), "0.05");
    EXPECT_EQ(DollarText(-123456), "-1234.56");
    EXPECT_EQ(DollarText(100000000), "1000000.00");
    EXPECT_EQ(RightIn("12", 5), "   12");
    EXPECT_EQ(RightIn("123456", 5), "12345");
    EXPECT_EQ(LeftIn("AB", 4), "AB  ");
}

} // namespace
} // namespace workorders::test
