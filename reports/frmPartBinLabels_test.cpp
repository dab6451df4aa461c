// reports/frmPartBinLabels_test.cpp -- the part bin label window over a small shop: its part
// table (vendor from the newest receipt), filters taken literally, sorts, an edit, and the
// bin labels.
#include "reports/frmPartBinLabels.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>

#include "inventory/InvMaintTestFixture.h"
#include "inventory/frmInvEdit.h"
#include "platform/fonts/FontMetrics.h"
#include "platform/print/Document.h"
#include "platform/print/HeadlessBackend.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/User.h"
#include "reports/frmLabelPos.h"
#include "stores/RcvLog.h"

namespace reports {
namespace {

using ui::User;
using Strings = std::vector<std::string>;

// The scripted operator, with what happens while a long job lets pending input run: a key
// pressed then, or another workstation writing and the clock moving on.
class PausingBackend : public ui::HeadlessBackend {
public:
    std::function<void()> DuringPause;
    int Pauses = 0;
    void DoEvents() override {
        ++Pauses;
        if (DuringPause) DuringPause();
        HeadlessBackend::DoEvents();
    }
};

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
                if (const print::Text* t = std::get_if<print::Text>(&item); t && t->Font->Bold)
                    out.push_back(t->Value);
        return out;
    }
    // The first line of each label of the last preview that is not empty, with its place:
    // "page.row.column NUMBER", all from 1.
    Strings Cells() {
        Strings out;
        const std::vector<print::Page>& pages = printer_.Previewed.back().Pages;
        for (size_t p = 0; p < pages.size(); ++p)
            for (const print::Item& item : pages[p].Items)
                if (const print::Text* t = std::get_if<print::Text>(&item); t && t->Font->Bold && !t->Value.empty())
                    out.push_back(std::to_string(p + 1) + "." + std::to_string(static_cast<int>(t->Y) / 1440 + 1) +
                                  "." + std::to_string(static_cast<int>(t->X) / 3888 + 1) + " " + t->Value);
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

TEST_F(PartBinLabelsTest, EveryHeaderFitsItsColumnAndTheBoxesStandOverTheirColumns) {
    frmPartBinLabels w;
    Open(w);
    for (int width : {8085, 11400, 16000}) {   // the least width may be more than 8085
        User::Resize(w, width, 6600);
        const ui::Font& font = w.DataGrid1.Font;
        int total = 0;
        for (int c = 0; c < 9; ++c) {
            const ui::GridColumn& column = w.DataGrid1.Columns(c);
            EXPECT_GE(column.Width, fonts::TextWidthTwips(column.Caption, font.Name, font.Size, font.Bold))
                << column.Caption << " at " << width;
            total += column.Width;
        }
        EXPECT_LE(total, w.DataGrid1.Width - 600) << width;
        // A part number of its 20 characters and a vendor's name of its 32 show whole at the
        // smallest width too.
        EXPECT_TRUE(w.DataGrid1.Columns(0).Whole);
        EXPECT_GE(w.DataGrid1.Columns(0).Width - ui::CellPadding, ui::ShownWidth("ENG-50L-REMAN-04521X", font)) << width;
        EXPECT_TRUE(w.DataGrid1.Columns(4).Whole);
        EXPECT_GE(w.DataGrid1.Columns(4).Width - ui::CellPadding, ui::ShownWidth("PRAIRIE TIRE AND FLEET SUPPLY CO", font))
            << width;
        const ui::TextBox* boxes[] = {&w.txtPartNumber, &w.txtDescription, &w.txtDepartment,
                                      &w.txtManufacturer, &w.txtVendor, &w.txtLocation};
        int left = 120;
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(boxes[c]->Left, left) << boxes[c]->Name << " at " << width;
            EXPECT_EQ(boxes[c]->Width, w.DataGrid1.Columns(c).Width - 60) << boxes[c]->Name << " at " << width;
            left += w.DataGrid1.Columns(c).Width;
        }
    }
    // Wide, the text columns keep their shares: the description twice a department.
    EXPECT_NEAR(w.DataGrid1.Columns(1).Width, w.DataGrid1.Columns(2).Width * 39 / 21, 2);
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

TEST_F(PartBinLabelsTest, TheSheetIsFilledAcrossThenDownFromTheFirstFreePosition) {
    // A printer whose strip leaves the top row room for its lines in its labels.
    print::PrinterInfo laser{"Printer"};
    laser.MarginLeft = laser.MarginTop = laser.MarginRight = laser.MarginBottom = 144;
    printer_.Installed = {laser};
    print::SetBackend(&printer_);
    struct Case {
        const char* part;
        const char* quantity;
        std::vector<int> used;   // positions ticked in the dialog, from 0
        Strings cells;
    };
    Strings stars;
    for (int n = 0; n < 30; ++n) stars.push_back("1." + std::to_string(n / 3 + 1) + "." + std::to_string(n % 3 + 1) + " Q*");
    stars.push_back("2.1.1 Q*");   // the eleventh row: one label in column 1
    const Case cases[] = {
        {"AB", "3", {}, {"1.1.1 AB-100", "1.1.2 AB-100", "1.1.3 AB-100", "1.2.1 ABC", "1.2.2 ABC", "1.2.3 ABC"}},
        {"AB-", "2", {0, 1}, {"1.1.3 AB-100", "1.2.1 AB-100"}},
        {"Q", "31", {}, stars},
    };
    frmPartBinLabels w;
    Open(w);
    for (const Case& c : cases) {
        User::Retype(w.txtPartNumber, c.part);
        User::Retype(w.txtQty, c.quantity);
        ui_.ExpectModal<frmLabelPos>("frmLabelPos", [&c](frmLabelPos& f) {
            for (int p : c.used) User::Click(f.chkPos[p]);
            User::Click(f.cmdOK);
        });
        User::Click(w.cmdPrint);
        EXPECT_EQ(Cells(), c.cells) << c.part << " x " << c.quantity;
    }
}

TEST_F(PartBinLabelsTest, EscWhileTheLabelsArePreparedStopsThePrintAndKeepsTheList) {
    frmPartBinLabels w;
    Open(w);
    User::Retype(w.txtQty, "10");   // 40 labels: input runs once, after the first sheet
    PausingBackend operatorAt;
    operatorAt.DuringPause = [&] {
        EXPECT_EQ(w.cmdCancel.Caption, "Cancel");
        User::Key(w, ui::vbKeyEscape);
    };
    operatorAt.ExpectModal<frmLabelPos>("frmLabelPos", [](frmLabelPos& f) { User::Click(f.cmdOK); });
    User::Click(w.cmdPrint);
    EXPECT_EQ(operatorAt.Pauses, 1);
    EXPECT_TRUE(printer_.Previewed.empty());
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.cmdCancel.Caption, "Close");
    EXPECT_EQ(Parts(w).size(), 4u);

    // The next print runs whole, and Esc now closes the window.
    operatorAt.DuringPause = nullptr;
    operatorAt.ExpectModal<frmLabelPos>("frmLabelPos", [](frmLabelPos& f) { User::Click(f.cmdOK); });
    User::Click(w.cmdPrint);
    ASSERT_EQ(printer_.Previewed.size(), 1u);
    EXPECT_EQ(FirstLines().size(), 40u);
    User::Key(w, ui::vbKeyEscape);
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(operatorAt.Leftover(), "");
    EXPECT_EQ(operatorAt.Failures(), Strings{});
}

TEST_F(PartBinLabelsTest, TheSettingsComeBackAtTheNextOpening) {
    {
        frmPartBinLabels w;
        Open(w);
        User::Click(w.optNotStocked);
        User::Click(w.Check1);   // auto-update off
        User::Click(w.chkSelectedOnly);
        User::Retype(w.txtQty, "3");
        User::Retype(w.txtTop, "120");
        User::Retype(w.txtLeft, "LEFT");   // not a number: kept as 0
        w.Unload();
    }
    frmPartBinLabels again;
    again.Load();
    EXPECT_TRUE(again.optNotStocked.Value());
    EXPECT_EQ(again.Check1.Value(), 0);
    EXPECT_TRUE(again.cmdUpdate.Enabled);
    EXPECT_EQ(again.chkSelectedOnly.Value(), 1);
    EXPECT_EQ(again.txtQty.Text(), "3");
    EXPECT_EQ(again.txtTop.Text(), "120");
    EXPECT_EQ(again.txtLeft.Text(), "0");
    again.Unload();

    // Stored values the window cannot take give its defaults.
    settings::SaveSetting("Quorlix", "Settings", "frmPartBinLabelsStocked", "7");
    settings::SaveSetting("Quorlix", "Settings", "frmPartBinLabelsQty", "MANY");
    frmPartBinLabels third;
    third.Load();
    EXPECT_TRUE(third.optStockBoth.Value());
    EXPECT_EQ(third.txtQty.Text(), "1");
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

// A shop large enough that the build lets input run three times (after every 100 parts).
class PartBinBuildTest : public InvMaintTest {
protected:
    static constexpr int PartCount = 350;
    void SetUp() override {
        InvMaintTest::SetUp();
        std::vector<Part> parts;
        for (int i = 0; i < PartCount; ++i) parts.push_back({Number(i), "PART " + std::to_string(i), 1});
        WriteBytes(Path(Inventory::RcvLogFileName), "");
        LoadShop(parts);
    }
    static std::string Number(int i) {
        char n[16];
        std::snprintf(n, sizeof n, "P-%03d", i);
        return n;
    }
};

TEST_F(PartBinBuildTest, AnotherCopysUpdatesDuringTheBuildNeitherRepeatNorDropAPart) {
    inventory::frmInvList& list = inventory::InvListForm();
    list.PartsRs.SetFilter("[Part] like 'P-1*'");
    frmPartBinLabels w;
    w.Load();
    PausingBackend operatorAt;
    operatorAt.Advance(ui_.Now());   // the clock the part list's timers were set by
    int round = 0;
    operatorAt.DuringPause = [&] {
        // Meanwhile another workstation changes the first part and one not reached yet, and
        // adds a part; the part list's update tick takes them in.
        ++round;
        const std::string ahead = Number(100 * round + 40);
        const pid_t pid = Spawn([round, ahead] {
            ::alarm(30);   // kept out of the part file (the build holding it): fail, not hang
            Inventory::ResetInvUpdateState();
            if (!Inventory::ChooseInvUpdFileName()) return false;
            for (const std::string& number : {std::string("P-000"), ahead}) {
                int32_t master = -1;
                const int32_t i = Inventory::FindInvTag(number);
                if (!Inventory::ReadInventory(master, i)) return false;
                Inventory::CurrTag.Description = Inventory::CurrMast.Description = "CHANGED " + std::to_string(round);
                Inventory::CurrMast.Location = "SHELF " + std::to_string(round);
                if (!Inventory::WriteInventory(master, i, false, true)) return false;
            }
            Inventory::CreateInvRec("N-" + std::to_string(round), Inventory::InvTagCount);
            os::SetTestClock(os::Now() + 2.0 / 86400);
            Inventory::BroadcastPendingUpdates();
            return true;
        });
        EXPECT_EQ(Join(pid), 0);
        operatorAt.Advance(5000);
    };
    w.Show();
    ASSERT_TRUE(w.Loaded);
    EXPECT_EQ(round, 3);

    // The list took in every change while the build ran.
    list.PartsRs.SetFilter("");
    EXPECT_EQ(list.PartsRs.RecordCount(), PartCount + 3);
    list.PartsRs.SetFilter("[Part] = 'P-000'");
    EXPECT_EQ(list.PartsRs["Description"].Text(), "CHANGED 3");

    // The table holds the parts the list held when the build began, each once.
    std::map<std::string, int> seen;
    for (long r = 0; r < w.PartTable.RecordCount(); ++r) ++seen[w.PartTable.ValueAt(r, 0).Text()];
    EXPECT_EQ(w.PartTable.RecordCount(), PartCount);
    ASSERT_EQ(seen.size(), static_cast<size_t>(PartCount));
    for (int i = 0; i < PartCount; ++i) EXPECT_EQ(seen[Number(i)], 1) << Number(i);
    // A part changed before the build read it shows its new record.
    w.PartTable.SetFilter("[Part Number] = 'P-240'");
    EXPECT_EQ(w.PartTable["Location"].Text(), "SHELF 2");
    EXPECT_EQ(common::RcvFileNum, files::NoFile);
    EXPECT_EQ(operatorAt.Failures(), Strings{});
}

TEST_F(PartBinBuildTest, EscDuringTheBuildClosesTheWindowWithoutAList) {
    inventory::frmInvList& list = inventory::InvListForm();
    list.PartsRs.SetFilter("[Part] like 'P-1*'");
    frmPartBinLabels w;
    w.Load();
    PausingBackend operatorAt;
    operatorAt.DuringPause = [&] {
        EXPECT_EQ(w.cmdCancel.Caption, "Cancel");
        User::Key(w, ui::vbKeyEscape);
    };
    w.Show();
    EXPECT_EQ(operatorAt.Pauses, 1);   // stopped at the next part
    EXPECT_FALSE(w.Visible());
    EXPECT_FALSE(w.Loaded);
    EXPECT_FALSE(w.Busy);
    EXPECT_EQ(w.DataGrid1.DataSource(), nullptr);
    EXPECT_EQ(common::RcvFileNum, files::NoFile);
    EXPECT_EQ(list.PartsRs.Filter(), "[Part] like 'P-1*'");
    EXPECT_EQ(operatorAt.Failures(), Strings{});
}

} // namespace
} // namespace reports
