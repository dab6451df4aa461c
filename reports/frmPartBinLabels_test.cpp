// reports/frmPartBinLabels_test.cpp -- the part bin label window over a small shop: its part
// table (vendor from the newest receipt), filters taken literally, sorts, an edit, and the
// bin labels.
#include "reports/frmPartBinLabels.h"

#include <gtest/gtest.h>

#include "inventory/InvMaintTestFixture.h"
#include "inventory/frmInvEdit.h"
#include "platform/print/Document.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/settings/Settings.h"
#include "platform/ui/User.h"
#include "reports/frmLabelPos.h"
#include "stores/RcvLog.h"

namespace reports {
namespace {

using ui::User;
using Strings = std::vector<std::string>;

class PartBinLabelsTest : public InvMaintTest {
protected:
    void SetUp() override {
        InvMaintTest::SetUp();
        print::SetBackend(&printer_);
        LoadShop({{"AB-100", "OIL FILTER", 4}, {"XAB-7", "AIR FILTER", 2}, {"ABC", "1/2' HOSE", 0}, {"Q*", "STAR", 1}});
        // Part records: department, ideal level, stocked, price; the first part received twice.
        std::string masts = ReadBytes(Path(Inventory::InvMastFileName));
        for (size_t i = 0; i < 4; ++i) {
            Inventory::InvMastRec m = MastOnFile(static_cast<int64_t>(i * Inventory::InvMastRecLen));
            m.Department = i % 2 ? "BRAKES" : "FILTERS";
            m.IdealLevel = static_cast<int16_t>(6 + i);
            m.IsStocked = i != 1;
            m.Pricing[3] = i == 0 ? 123450 : 0;
            m.RcvHead = i == 0 ? static_cast<int32_t>(Inventory::RcvLogRecLen) : -1;
            masts.replace(i * Inventory::InvMastRecLen, Inventory::InvMastRecLen, Inventory::EncodeInvMast(m));
        }
        WriteBytes(Path(Inventory::InvMastFileName), masts);
        Inventory::RcvLogRec older, newer;
        older.Part = newer.Part = "AB-100";
        older.Vendor = "OLD VENDOR";
        newer.Vendor = "  NEW VENDOR";
        newer.Link = 0;
        WriteBytes(Path(Inventory::RcvLogFileName), Inventory::EncodeRcvLog(older) + Inventory::EncodeRcvLog(newer));
    }
    void TearDown() override {
        print::SetBackend(nullptr);
        InvMaintTest::TearDown();
    }
    static Strings Parts(frmPartBinLabels& w) {
        Strings out;
        for (long r = 0; r < w.PartTable.RecordCount(); ++r) out.push_back(w.PartTable.ValueAt(r, 0).Text());
        return out;
    }
    void Open(frmPartBinLabels& w) {
        w.Load();
        w.Show();   // the first activation builds the table
    }
    Strings FirstLines() {
        Strings out;
        for (const print::Page& page : printer_.Previewed.back().Pages)
            for (const print::Item& item : page.Items)
                if (const print::Text* t = std::get_if<print::Text>(&item); t && t->Font.Bold)
                    out.push_back(t->Value);
        return out;
    }
    print::HeadlessBackend printer_;
};

TEST_F(PartBinLabelsTest, TheTableHoldsEveryPartOnceWithItsNewestVendor) {
    frmPartBinLabels w;
    Open(w);
    ASSERT_TRUE(w.Loaded);
    EXPECT_EQ(Parts(w), (Strings{"AB-100", "ABC", "Q*", "XAB-7"}));   // sorted by part number
    EXPECT_EQ(w.Label3.Caption, "Sorted by Part Number");
    EXPECT_EQ(w.Label2.Caption, "Records = 4");
    EXPECT_EQ(w.cmdCancel.Caption, "Close");
    w.PartTable.MoveFirst();
    EXPECT_EQ(w.PartTable["Vendor"].Text(), "NEW VENDOR");
    EXPECT_EQ(w.PartTable["Department"].Text(), "FILTERS");
    EXPECT_DOUBLE_EQ(w.PartTable["List Price"].Double(), 1234.5);
    EXPECT_EQ(w.PartTable["Stocked"].Text(), "Yes");
    w.PartTable.MoveNext();
    EXPECT_EQ(w.PartTable["Vendor"].Text(), "");
    EXPECT_FALSE(w.DataGrid1.Columns(9).Visible);
    EXPECT_FALSE(w.DataGrid1.Columns(10).Visible);
}

TEST_F(PartBinLabelsTest, FiltersArePrefixesTakenLiterallyAndAutoUpdateDecidesWhenTheyApply) {
    frmPartBinLabels w;
    Open(w);
    EXPECT_FALSE(w.cmdUpdate.Enabled);   // auto-update by default
    User::Type(w.txtPartNumber, "a");
    EXPECT_EQ(w.Label2.Caption, "Records = 2");
    User::Type(w.txtPartNumber, "b");
    EXPECT_EQ(Parts(w), (Strings{"AB-100", "ABC"}));   // not XAB-7
    w.txtPartNumber.SetText("");
    User::Type(w.txtDescription, "1/2' HOSE");
    EXPECT_EQ(Parts(w), (Strings{"ABC"}));
    w.txtDescription.SetText("");
    User::Type(w.txtPartNumber, "*");
    EXPECT_EQ(Parts(w), Strings{});                    // "*" matches only itself
    w.txtPartNumber.SetText("Q*");
    EXPECT_EQ(Parts(w), (Strings{"Q*"}));
    w.txtPartNumber.SetText("");

    User::Click(w.Check1);   // off: nothing filters until Update or F10
    EXPECT_TRUE(w.cmdUpdate.Enabled);
    User::Click(w.optNotStocked);
    User::Type(w.txtDepartment, "BR");
    EXPECT_EQ(w.Label2.Caption, "Records = 4");
    User::Key(w, ui::vbKeyF10);
    EXPECT_EQ(Parts(w), (Strings{"XAB-7"}));
    EXPECT_EQ(w.Label2.Caption, "Records = 1");
}

TEST_F(PartBinLabelsTest, ListPriceSortsDescendingOnTheSecondClickAndAscendingOnTheThird) {
    frmPartBinLabels w;
    Open(w);
    User::ClickHead(w.DataGrid1, 7);
    EXPECT_EQ(w.Label3.Caption, "Sorted by List Price");
    User::ClickHead(w.DataGrid1, 7);
    EXPECT_EQ(w.Label3.Caption, "Sorted by List Price desc");
    EXPECT_EQ(Parts(w).front(), "AB-100");
    User::ClickHead(w.DataGrid1, 7);
    EXPECT_EQ(w.Label3.Caption, "Sorted by List Price");
    EXPECT_EQ(Parts(w).back(), "AB-100");
}

TEST_F(PartBinLabelsTest, AnEditedPartShowsItsNewValuesAndKeepsItsVendor) {
    frmPartBinLabels w;
    Open(w);
    w.PartTable.MoveFirst();   // AB-100
    ui_.ExpectModal<inventory::frmInvEdit>("frmInvEdit", [](inventory::frmInvEdit& f) {
        EXPECT_TRUE(f.SinglePart);
        User::Retype(f.Location, "SHELF 9");
        User::Click(f.cmdSave);
    });
    User::DblClick(w.DataGrid1);
    EXPECT_EQ(w.PartTable["Location"].Text(), "SHELF 9");
    EXPECT_EQ(w.PartTable["Vendor"].Text(), "NEW VENDOR");
}

TEST_F(PartBinLabelsTest, CopiesOfEachPartFillTheSheetAfterTheUsedPositions) {
    frmPartBinLabels w;
    Open(w);
    User::Type(w.txtPartNumber, "AB");
    User::Retype(w.txtQty, "2");
    ui_.ExpectModal<frmLabelPos>("frmLabelPos", [](frmLabelPos& f) {
        User::Click(f.chkPos[0]);
        User::Click(f.chkPos[1]);
        User::Click(f.cmdOK);
    });
    User::Click(w.cmdPrint);
    ASSERT_EQ(printer_.Previewed.size(), 1u);
    EXPECT_EQ(printer_.Previewed[0].Title, "Part Bin Labels");
    EXPECT_EQ(FirstLines(), (Strings{"AB-100", "AB-100", "ABC", "ABC"}));
    Strings all;
    for (const print::Item& item : printer_.Previewed[0].Pages[0].Items)
        if (const print::Text* t = std::get_if<print::Text>(&item); t && !t->Value.empty()) all.push_back(t->Value);
    EXPECT_EQ(all[3], "List: 1234.50    Ideal Level: 6");
    EXPECT_EQ(all[7], "List: 1234.50    Ideal Level: 6");
    EXPECT_EQ(all[11], "List: 0.00    Ideal Level: 8");

    // Quantities: 3.5 gives four, 0 none, text one.
    struct Case {
        const char* typed;
        size_t labels;
    };
    for (const Case& c : {Case{"3.5", 8}, Case{"abc", 2}}) {
        User::Retype(w.txtQty, c.typed);
        ui_.ExpectModal<frmLabelPos>("frmLabelPos", [](frmLabelPos& f) { User::Click(f.cmdOK); });
        User::Click(w.cmdPrint);
        EXPECT_EQ(FirstLines().size(), c.labels) << c.typed;
    }
    EXPECT_EQ(w.txtQty.Text(), "1");
    const size_t previews = printer_.Previewed.size();
    User::Retype(w.txtQty, "0");
    ui_.ExpectModal<frmLabelPos>("frmLabelPos", [](frmLabelPos& f) { User::Click(f.cmdOK); });
    User::Click(w.cmdPrint);
    EXPECT_EQ(printer_.Previewed.size(), previews);
    // Any left margin: the sheet is as wide as the paper.
    User::Retype(w.txtQty, "1");
    User::Retype(w.txtLeft, "715");
    ui_.ExpectModal<frmLabelPos>("frmLabelPos", [](frmLabelPos& f) { User::Click(f.cmdOK); });
    User::Click(w.cmdPrint);
    EXPECT_EQ(printer_.Previewed.size(), previews + 1);
}

TEST_F(PartBinLabelsTest, NothingWorksOnAHalfBuiltTableAndCancelDuringABuildCloses) {
    frmPartBinLabels w;
    w.Load();
    // As while the build lets input through.
    w.Busy = true;
    w.cmdCancel.Caption = "Cancel";
    w.cmdUpdate_Click();
    w.cmdPrint_Click();
    w.HeaderClick(7);
    w.DataGrid1_DblClick();
    EXPECT_FALSE(w.Loaded);
    EXPECT_TRUE(printer_.Previewed.empty());
    EXPECT_TRUE(ui_.ModalForms().empty());
    w.Show();
    w.cmdCancel_Click();
    EXPECT_TRUE(w.Cancelled);
    EXPECT_FALSE(w.Visible());
}

} // namespace
} // namespace reports
