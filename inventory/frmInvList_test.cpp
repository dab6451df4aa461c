// The part list window: the background load, searching and picking through a scripted
// operator, updates from a second running copy, and the part-number change and delete.
#include "inventory/frmInvList.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "inventory/frmInvPartChange.h"
#include "inventory/frmInvPartDelete.h"
#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "platform/data/Recordset.h"
#include "platform/fonts/FontMetrics.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FormCheck.h"
#include "platform/ui/User.h"
#include "stores/InvTestFixture.h"
#include "testing/WriteOrder.h"

using namespace inventory;
using Inventory::InvTagRec;
using ui::User;

namespace {

// Each test runs the real window against files written into the fixture's own folder. A test loads
// the list first, then queues with ui_.ExpectModal what the operator will do, and then calls Show,
// which stays in the call until that script has closed the window. The order matters: a dialog or
// message box has to be expected before the step that opens it.
class InvListTest : public InvStoreTest {
protected:
    void SetUp() override {
        InvStoreTest::SetUp();
        const char* old = std::getenv("QUORLIX_CONFIG_HOME");
        // A variable that was set but empty has to be told apart from one that was not set at all,
        // so the flag is kept beside the text.
        hadConfig_ = old != nullptr;
        // The text is copied at once: the pointer getenv returned may no longer be valid after the
        // setenv below.
        if (old) oldConfig_ = old;
        setenv("QUORLIX_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        common::InstallWindowBehaviour();
        // The update file is chosen before a list exists. Its name, InvUpdFileName, is what the
        // tests of updates between copies watch, remove or compare with.
        ASSERT_TRUE(Inventory::ChooseInvUpdFileName());
    }
    // Shown and closed at 16 points: the window takes the larger font's size.
    void ShowLarge(frmInvList& list) {
        // The script is queued first because a modal Show does not return until the window closes;
        // the click on Close is what ends it.
        ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) { User::Click(f.cmdClose); });
        list.Show(ui::vbModal);
        // The width can still be read after the showing, since Close hides the window and leaves
        // it loaded.
        EXPECT_GE(list.Width(), 18540);
    }
    // Shown at 8 points: the window opens at its own size for that font.
    void ShowSmall(frmInvList& list) {
        // The sizes are checked inside the script, while the window is up, so they are the ones
        // the operator would see.
        ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
            EXPECT_LT(f.Width(), 12000);
            EXPECT_LT(f.Height(), 6000);
            User::Click(f.cmdClose);
        });
        list.Show(ui::vbModal);
    }
    // Failures noted while scripts ran are reported first. The list is then unloaded while the
    // fixture's folder and stores still stand, and the next test's InvListForm() creates a fresh
    // window. The base class is torn down last.
    void TearDown() override {
        for (const std::string& f : ui_.Failures()) ADD_FAILURE() << f;
        UnloadInvListForm();
        if (hadConfig_) setenv("QUORLIX_CONFIG_HOME", oldConfig_.c_str(), 1);
        else unsetenv("QUORLIX_CONFIG_HOME");
        InvStoreTest::TearDown();
    }

    // Writes the tag file (and a master record for every tag) and loads the list.
    frmInvList& LoadList(const std::vector<InvTagRec>& tags) {
        // Masters are written in the order of the vector, so master n starts at n * 344. A test
        // that reads a master through its tag must therefore pass Tag() the tag's position as i.
        // LoadShop does: C-312 is entry 4, and 4 * 344 = 1376 is where its master lies.
        std::string bytes, masts;
        for (const InvTagRec& t : tags) {
            bytes += Inventory::EncodeInvTag(t);
            Inventory::InvMastRec m;
            m.StockNumber = t.StockNumber;
            m.Description = t.Description;
            m.QtyInStock = t.InStock;
            // Two distinct heads that are not -1, so that the renumbering test can see both of
            // them being reset.
            m.UsageHead = 1000;
            m.RcvHead = 2000;
            masts += Inventory::EncodeInvMast(m);
        }
        WriteBytes(Path(Inventory::InvTagFileName), bytes);
        WriteBytes(Path(Inventory::InvMastFileName), masts);
        // The cache is allocated before the window loads, because the load takes the tags it reads
        // into it.
        Inventory::AllocateInvTagCache();
        frmInvList& list = InvListForm();
        list.Load();
        FinishLoading(list);
        return list;
    }

    // The read timer's ticks until the load has finished (a few for a small shop).
    void FinishLoading(frmInvList& list) {
        // A load that cannot finish ends this loop after 100 ticks instead of hanging the test.
        // Nothing is asserted here, so a caller that depends on the whole list checks InvLoaded
        // itself.
        for (int tick = 0; tick < 100 && !list.InvLoaded; ++tick) ui_.Advance(1);
    }

    // Builds a tag whose four prices, held in cents, differ from each other and from those of its
    // neighbours, so that a wrong column or a wrong row shows in the text. With i = 3 they are
    // 103, 203, 303 and 403, shown as 1.03 to 4.03, and the master offset is 3 * 344 = 1032.
    static InvTagRec Tag(const std::string& number, const std::string& desc, int i, int16_t qty = 1) {
        InvTagRec t;
        t.StockNumber = number;
        t.Description = desc;
        t.InStock = qty;
        t.Pricing0 = 100 + i;
        t.Pricing1 = 200 + i;
        t.Pricing2 = 300 + i;
        t.Pricing3 = 400 + i;
        t.Tag = i * static_cast<int32_t>(Inventory::InvMastRecLen);
        return t;
    }

    // A small shop: five parts in the order they were entered.
    frmInvList& LoadShop() {
        // The order of entry differs from the sorted order on purpose. Sorted, the rows are 12-34,
        // A-100, B-200, C-312 and F-123-456-7, while their cache indexes are 3, 1, 0, 4 and 2; a
        // row number mistaken for an index therefore gives a different part.
        return LoadList({Tag("B-200", "OIL FILTER", 0), Tag("A-100", "AIR FILTER", 1),
                         Tag("F-123-456-7", "BRAKE PAD SET", 2), Tag("12-34", "WIPER BLADE", 3),
                         Tag("C-312", "FUEL FILTER", 4)});
    }

    // Reads the part numbers from the grid's cells and not from the recordset, so a comparison
    // covers what is on screen, with the current search and sort applied. The current row is not
    // moved by a walk through the records.
    static std::vector<std::string> Rows(frmInvList& list) {
        std::vector<std::string> out;
        for (long r = 0; r < list.DataGrid1.RowCount(); ++r) out.push_back(list.DataGrid1.CellText(r, fldPart));
        return out;
    }

    // Whether the variable existed before SetUp; if not, TearDown removes it instead of setting it
    // to an empty text.
    bool hadConfig_ = false;
    std::string oldConfig_;
};

TEST(MakeSortKey, ReshapesTheTwoNumberingSchemes) {
    // Two groups of three are swapped, with or without a leading single letter. 1-234-567-8 stays
    // because its single leading character is a digit, and 12-100-200 because its first group has
    // two characters. ABC-DEF- shows that the rest may be empty. A double quote becomes | and a
    // single quote becomes ~ in the key.
    const std::pair<const char*, const char*> cases[] = {
        {"F-123-456-7", "F-456-123-7"}, {"123-456-78", "456-123-78"}, {"P-100-200-X", "P-200-100-X"},
        {"1-234-567-8", "1-234-567-8"}, {"ABCDEFG", "ABCDEFG"},          {"12-100-200", "12-100-200"},
        {"ABC-DEF-", "DEF-ABC-"},       {"A\"B'C", "A|B~C"},             {"", ""},
        // Bytes that look like quotes to the quick look are kept; quotes past the 16th byte
        // are replaced too.
        {"A#1&B", "A#1&B"},             {"ABCDEFGHIJKLMNOP'Q\"", "ABCDEFGHIJKLMNOP~Q|"},
    };
    for (const auto& [part, key] : cases) EXPECT_EQ(frmInvList::MakeSortKey(part), key) << part;
}

// Six tags go in: the wholly blank one is not counted, which leaves a PartCount of 5, and the
// deleted one has no number and so gets no row, which leaves 4 rows.
TEST_F(InvListTest, TheLoadGivesOneRowPerNumberedPartSortedBySortKey) {
    InvTagRec deleted = Tag("", "REMOVED PART", 5);
    InvTagRec blank;   // wholly empty: no cache entry counted, no row
    InvTagRec negative = Tag("N-1", "NEGATIVE", 6, -5);
    // Prices are whole cents: 1234 must come out as 12.34.
    negative.Pricing3 = 1234;
    InvTagRec dear = Tag("X-9", "DEAR", 7);
    dear.Pricing3 = 1234567;
    dear.Pricing0 = -250;
    // The spaces around the description are there to be trimmed; the row is expected to hold OIL
    // FILTER alone.
    frmInvList& list = LoadList({Tag("B-200", "  OIL FILTER  ", 0), deleted, blank, negative, dear,
                                 Tag("123-456-78", "STRUT", 8)});

    EXPECT_TRUE(list.InvLoaded);
    EXPECT_EQ(list.PartCount, 5);
    EXPECT_EQ(list.TotalParts.Caption, "      5 Total Parts");
    // Six tags of 128 bytes are 768 bytes: no whole block of 16384, plus one, makes 1.
    EXPECT_EQ(list.BlockCount, 1);
    EXPECT_EQ(list.lblElapsedTime.Caption, "0:00:00");
    EXPECT_EQ(ui_.Beeps(), 1);
    EXPECT_FALSE(list.LoadProgress.Visible);
    EXPECT_FALSE(list.LoadingLabel.Visible);
    EXPECT_TRUE(list.DataGrid1.Visible);
    EXPECT_TRUE(list.UpdTimer.IsEnabled());
    EXPECT_TRUE(list.AuditTimer.IsEnabled());
    EXPECT_TRUE(list.ReadTimer.IsEnabled());   // one tick more, for the searched texts
    // The tick that finishes the load leaves ReadTimer running, so it takes one more before the
    // timer is off.
    ui_.Advance(1);
    EXPECT_FALSE(list.ReadTimer.IsEnabled());
    EXPECT_TRUE(list.cmdSelect.Enabled);
    EXPECT_TRUE(list.SearchPart.Enabled);

    PartsRecordset& rs = list.PartsRs;
    EXPECT_EQ(rs.FieldCount(), 12);   // no stocked flag without InventoryTagVersion
    EXPECT_EQ(rs.Sort(), "SortKey");
    ASSERT_EQ(rs.RecordCount(), 4);
    std::vector<std::string> keys;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) keys.push_back(rs["SortKey"].Text());
    // 123-456-78 comes first under its key 456-123-78: the order follows the key, not the number
    // shown.
    EXPECT_EQ(keys, (std::vector<std::string>{"456-123-78", "B-200", "N-1", "X-9"}));

    // Setting a filter makes its first match the current row, so the fields below can be read
    // without a move. A new filter replaces the one before it.
    rs.SetFilter("Part = 'B-200'");
    EXPECT_EQ(rs["Description"].Text(), "OIL FILTER");
    // Quantities are padded on the left to five characters and prices to seven, which lines them
    // up in the grid.
    EXPECT_EQ(rs["Qty"].Text(), "    1");
    EXPECT_EQ(rs["Cost"].Text(), "   1.00");
    EXPECT_EQ(rs["Wholesale"].Text(), "   2.00");
    EXPECT_EQ(rs["Resale"].Text(), "   3.00");
    EXPECT_EQ(rs["Retail"].Text(), "   4.00");
    EXPECT_EQ(rs["Retail1"].Text(), "   4.00");
    EXPECT_EQ(rs["Index"].Long(), 0);
    EXPECT_EQ(rs["Offset"].Long(), 0);
    EXPECT_EQ(rs["Tag"].Long(), 0);
    rs.SetFilter("Part = 'N-1'");
    EXPECT_EQ(rs["Qty"].Text(), "   -5");
    EXPECT_EQ(rs["Retail"].Text(), "  12.34");
    rs.SetFilter("Part = 'X-9'");
    EXPECT_EQ(rs["Retail"].Text(), "12345.67"); // every digit, though wider than its seven
    EXPECT_EQ(rs["Cost"].Text(), "  -2.50");
    rs.SetFilter("Part = '123-456-78'");
    // The offset is the tag's place in the file. The blank record still takes up its 128 bytes
    // there, so the sixth tag lies at 640.
    EXPECT_EQ(rs["Offset"].Long(), 5 * 128);
    // The master offset is taken from the tag as stored, 8 * 344 = 2752, and does not depend on
    // the tag's position in the file.
    EXPECT_EQ(rs["Tag"].Long(), 8 * 344);
    // The deleted part keeps its cache entry; FindInvTag no longer finds it by number.
    EXPECT_EQ(Inventory::FindInvTag("REMOVED PART"), -1);
}

// 256 tags of 128 bytes are 32768 bytes, exactly two blocks, so BlockCount is 2 + 1 = 3. The last
// read then finds nothing, and the load still has to finish with 256 parts.
TEST_F(InvListTest, AFileOfWholeBlocksReadsOneBlockMoreAndStocksShowWithTagVersionOne) {
    // The setting has to be in place before LoadList, since it decides whether the recordset gets
    // its thirteenth field and whether the stocked frame is shown.
    WriteBytes(Path("System.ini"), "[Inventory]\r\nInventoryTagVersion=1\r\n");
    std::vector<InvTagRec> tags;
    for (int i = 0; i < 256; ++i) {
        InvTagRec t = Tag("P-" + std::to_string(1000 + i), "PART", i);
        // Odd entries are stocked and even ones are not, which gives 128 of each.
        t.IsStocked = i % 2;
        tags.push_back(t);
    }
    frmInvList& list = LoadList(tags);
    EXPECT_EQ(list.BlockCount, 3);
    EXPECT_EQ(list.PartCount, 256);
    EXPECT_TRUE(IsStockedValid);
    EXPECT_EQ(list.PartsRs.FieldCount(), 13);
    EXPECT_TRUE(list.frameStocked.Visible);

    ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
        // An option filters the list by itself; no click on Search is needed.
        User::Click(f.optStk);
        EXPECT_EQ(f.lblMatchParts.Caption, "128 Matches    ");
        User::Click(f.optNonStk);
        EXPECT_EQ(f.PartsRs["IsStocked"].Text(), "0");
        User::Click(f.cmdClose);
    });
    list.Show(ui::vbModal);
    EXPECT_FALSE(list.PartChosen);
}

TEST_F(InvListTest, AReadErrorIsShownAndTheSameBlockIsReadAgainOnTheNextTick) {
    // The tag file's name is taken by a folder: every open fails until the file is there.
    std::filesystem::create_directory(Path(Inventory::InvTagFileName));
    Inventory::AllocateInvTagCache();
    // One expectation answers one message box, so the second failed read further down needs its
    // own.
    ui_.ExpectMsgBox("Error reading inventory tags - Click OK to retry.", ui::vbOK);
    frmInvList& list = InvListForm();
    // Load starts the timer and returns. Nothing has been read yet, which is why no message has
    // come up at this point.
    list.Load();   // the first read is the timer's first tick
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_TRUE(list.ReadTimer.IsEnabled());
    ui_.Advance(1);
    EXPECT_FALSE(list.InvLoaded);
    // A failed read leaves the window in its loading state: buttons off, label shown, timer still
    // running for the next attempt.
    EXPECT_FALSE(list.cmdSelect.Enabled);
    EXPECT_TRUE(list.LoadingLabel.Visible);
    EXPECT_TRUE(list.ReadTimer.IsEnabled());
    EXPECT_EQ(ui_.Messages().at(0).Title, "frmInvList");

    ui_.ExpectMsgBox("Error reading inventory tags - Click OK to retry.", ui::vbOK);
    ui_.Advance(1);
    EXPECT_EQ(ui_.Messages().size(), 2u);
    // The folder is empty and can be removed, which frees the name for a real tag file. The next
    // tick then reads the block that failed, with no restart of the load.
    std::filesystem::remove(Path(Inventory::InvTagFileName));
    WriteBytes(Path(Inventory::InvTagFileName), Inventory::EncodeInvTag(Tag("A-1", "ONE", 0)));
    FinishLoading(list);
    EXPECT_TRUE(list.InvLoaded);
    EXPECT_EQ(list.PartsRs.RecordCount(), 1);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(InvListTest, TheWindowShownDuringTheLoadOnlyCloses) {
    // The load is held back by a writer holding the tag file.
    WriteBytes(Path(Inventory::InvTagFileName), Inventory::EncodeInvTag(Tag("A-1", "ONE", 0)));
    Inventory::AllocateInvTagCache();
    // The open handle keeps the load from finishing, so the window can be shown while its buttons
    // are still off.
    int held = Inventory::OpenInvTagForWrite();
    frmInvList& list = InvListForm();
    list.Load();
    EXPECT_FALSE(list.InvLoaded);
    ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
        EXPECT_FALSE(f.cmdSelect.Enabled);
        EXPECT_FALSE(f.cmdSearch.Enabled);
        // Escape has to work during the load, or a modal window could not be left until the file
        // was free.
        User::Key(f, ui::vbKeyEscape);
    });
    list.Show(ui::vbModal);
    EXPECT_FALSE(list.PartChosen);
    // The writer lets go before the ticks run; with the file still held, FinishLoading would use
    // up its 100 ticks in vain.
    common::CloseFile(held);
    FinishLoading(list);
    EXPECT_TRUE(list.InvLoaded);
}

TEST_F(InvListTest, TypingWithAutoSearchNarrowsTheListAtEveryKeystrokeAndSelectPicks) {
    frmInvList& list = LoadShop();
    ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
        // The first showing highlights nothing.
        EXPECT_TRUE(f.PartsRs.IsBOF());
        User::Click(f.cbAutoSearch);
        User::Type(f.SearchPart, "1");
        // The text is looked for anywhere in the number: the 1 is found in A-100 and C-312 as
        // well, and B-200 alone drops out.
        EXPECT_EQ(Rows(f), (std::vector<std::string>{"12-34", "A-100", "C-312", "F-123-456-7"}));
        User::Type(f.SearchPart, "2");
        // With 12 typed, A-100 goes too. F-123-456-7 matches by its own number, although its sort
        // key reads F-456-123-7.
        EXPECT_EQ(Rows(f), (std::vector<std::string>{"12-34", "C-312", "F-123-456-7"}));
        EXPECT_EQ(f.lblMatchParts.Caption, "3 Matches    ");
        User::Key(f, ui::vbKeyDown);   // the first match is current; Down moves on
        EXPECT_EQ(f.PartsRs["Part"].Text(), "C-312");
        User::Key(f, ui::vbKeyEnd);
        User::Key(f, ui::vbKeyDown);   // stays on the last row
        EXPECT_EQ(f.PartsRs["Part"].Text(), "F-123-456-7");
        // F10 stands for Select here because AllowSelect has its default of true.
        User::Key(f, ui::vbKeyF10);
    });
    list.Show(ui::vbModal);
    EXPECT_TRUE(list.PartChosen);
    EXPECT_FALSE(list.AddRequested);
    EXPECT_FALSE(list.ViewRequested);
    // SelIndex is the place in the cache, counted from 0 in the order of entry. The part is third
    // in the filtered list and also third in the file, and its master offset is 2 * 344 = 688.
    EXPECT_EQ(list.SelIndex, 2);
    EXPECT_EQ(list.SelTag, 2 * 344);
    EXPECT_FALSE(list.Visible());

    // Shown again, the chosen row is highlighted again and the search is kept.
    ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
        EXPECT_EQ(f.SearchPart.Text(), "12");
        EXPECT_EQ(f.PartsRs["Part"].Text(), "F-123-456-7");
        // The automatic search is still switched on from the first showing, so both retyped boxes
        // take effect without Enter.
        User::Retype(f.SearchPart, "");
        User::Retype(f.SearchDesc, "o'");   // a quote is searched for, not a syntax error
        EXPECT_EQ(f.PartsRs.RecordCount(), 0);
        // With no row in the list, Select shows the message and leaves the window up; the click on
        // Close is then needed to end the script.
        User::Click(f.cmdSelect);
        User::Click(f.cmdClose);
    });
    ui_.ExpectMsgBox("No part is selected.", ui::vbOK);
    list.Show(ui::vbModal);
    // PartChosen was true after the first showing. It is false again here, so a caller does not
    // have to reset it between showings, unlike AddRequested and ViewRequested.
    EXPECT_FALSE(list.PartChosen);
    EXPECT_EQ(ui_.Messages().back().Title, "frmInvList");
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(InvListTest, WithoutAutoSearchEnterSearchesAndPartsSortByTheirHeading) {
    frmInvList& list = LoadShop();
    ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
        User::Type(f.SearchDesc, "FILTER");
        // Typing alone leaves all five rows while the automatic search is off; Enter applies the
        // text.
        EXPECT_EQ(f.PartsRs.RecordCount(), 5);   // not yet searched
        User::Key(f, ui::vbKeyReturn);
        EXPECT_EQ(Rows(f), (std::vector<std::string>{"A-100", "B-200", "C-312"}));
        // Two clicks on the same heading end in descending order. Sorting by a heading uses the
        // number as shown and not the sort key.
        User::ClickHead(f.DataGrid1, fldPart);
        User::ClickHead(f.DataGrid1, fldPart);
        EXPECT_EQ(f.PartsRs.Sort(), "Part DESC");
        EXPECT_EQ(Rows(f), (std::vector<std::string>{"C-312", "B-200", "A-100"}));
        // Another heading starts in ascending order again, even though the list was descending:
        // AIR, FUEL, OIL. The search stays applied across the change of sort.
        User::ClickHead(f.DataGrid1, fldDescription);
        EXPECT_EQ(Rows(f), (std::vector<std::string>{"A-100", "C-312", "B-200"}));
        User::Key(f, ui::vbKeyF1);   // empties the description box
        User::Key(f, ui::vbKeyReturn);
        // An empty box puts no condition on the list, so all five parts are back.
        EXPECT_EQ(f.PartsRs.RecordCount(), 5);
        User::Click(f.cmdClose);
    });
    list.Show(ui::vbModal);
}

TEST_F(InvListTest, PriceHeadingsCycleTheLevelAndTheGridColourFollows) {
    frmInvList& list = LoadShop();
    // Gives the one price column on show, or -1 when none is. The separate fldRetail1 column is
    // left out because it stays up beside the others and would hide a mistake.
    auto shown = [](frmInvList& f) {
        for (int field : {fldRetail, fldResale, fldWholesale, fldCost})
            if (f.DataGrid1.Columns(field).Visible) return field;
        return -1;
    };
    ui_.ExpectModal<frmInvList>("frmInvList", [&](frmInvList& f) {
        EXPECT_EQ(shown(f), fldRetail);
        EXPECT_EQ(f.DataGrid1.BackColor, ui::RGB(255, 255, 255));
        EXPECT_EQ(f.DataGrid1.Columns(fldRetail1).Caption, "Retail");
        // The sort key, index and offsets travel with each row for the program's use and are not
        // shown to the operator.
        for (int field : {fldSortKey, fldTag, fldIndex, fldOffset}) EXPECT_FALSE(f.DataGrid1.Columns(field).Visible);
        // The Retail heading: Resale, Wholesale, then Retail again.
        const int viaRetail1[] = {fldResale, fldWholesale, fldRetail};
        for (int want : viaRetail1) {
            User::ClickHead(f.DataGrid1, fldRetail1);
            EXPECT_EQ(shown(f), want);
        }
        // The shown price's heading (F6): Resale, Wholesale, Cost and back to Retail.
        const std::pair<int, ui::Color> viaPrice[] = {{fldResale, ui::RGB(173, 216, 230)},
                                                     {fldWholesale, ui::RGB(152, 251, 152)},
                                                     {fldCost, ui::RGB(255, 192, 203)},
                                                     {fldRetail, ui::RGB(255, 255, 255)}};
        for (const auto& [want, colour] : viaPrice) {
            // F6 does the same as a click on the shown price's heading. This cycle includes Cost,
            // which the clicks on the Retail heading above did not reach.
            User::Key(f, ui::vbKeyF6);
            EXPECT_EQ(shown(f), want);
            EXPECT_EQ(f.DataGrid1.BackColor, colour);
        }
        // From Retail, three steps lead through Resale and Wholesale to Cost.
        User::Key(f, ui::vbKeyF6);
        User::Key(f, ui::vbKeyF6);
        User::Key(f, ui::vbKeyF6);   // Cost
        // Row 0 is 12-34, built with i = 3: its cost of 103 cents shows as 1.03.
        EXPECT_EQ(f.DataGrid1.CellText(0, fldCost), "   1.03");
        User::Click(f.cmdClose);
    });
    list.Show(ui::vbModal);
    // The level outlives the showing. The form's member is a reference, and the store's InvList
    // reads the same 0, for Cost.
    EXPECT_EQ(list.PricingLevel, 0);
    EXPECT_EQ(Inventory::InvList.PricingLevel, 0);

    // A caller's level is shown at the next showing.
    list.PricingLevel = 1;
    ui_.ExpectModal<frmInvList>("frmInvList", [&](frmInvList& f) {
        EXPECT_EQ(shown(f), fldWholesale);
        User::Click(f.cmdClose);
    });
    list.Show(ui::vbModal);
}

TEST_F(InvListTest, ViewAddCloseAndTheKeysLeaveAsTheCallerExpects) {
    frmInvList& list = LoadShop();
    // F10 and double-click act as View when Select is not allowed.
    list.AllowSelect = false;
    list.AllowMaint = false;
    ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
        // Both flags were cleared before the showing: AllowSelect turns off Select, and AllowMaint
        // turns off Add and Delete.
        EXPECT_FALSE(f.cmdSelect.Enabled);
        EXPECT_FALSE(f.cmdAdd.Enabled);
        EXPECT_FALSE(f.cmdDelete.Enabled);
        User::Key(f, ui::vbKeyHome);   // nothing current yet: nothing moves
        EXPECT_TRUE(f.PartsRs.IsBOF());
        // Search with empty boxes keeps all the parts and makes the first one current, which gives
        // F10 a part to view.
        User::Click(f.cmdSearch);
        User::Key(f, ui::vbKeyF10);
    });
    list.Show(ui::vbModal);
    EXPECT_TRUE(list.PartChosen);
    EXPECT_TRUE(list.ViewRequested);
    EXPECT_EQ(list.SelIndex, 3);   // 12-34 sorts first

    // The form leaves this flag set when it closes, so the caller clears it before the next
    // showing; otherwise a later Select would still look like a View.
    list.ViewRequested = false;
    ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
        User::Click(f.cmdSearch);
        User::DblClick(f.DataGrid1);
    });
    list.Show(ui::vbModal);
    EXPECT_TRUE(list.ViewRequested);

    // Insert in a search box leaves as Add, the stocked choice back to Both.
    list.ViewRequested = false;
    list.AllowSelect = true;
    list.AllowMaint = true;
    ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
        // The key has to reach the form even while a text box has the focus.
        User::Focus(f.SearchPart);
        User::Key(f, ui::vbKeyInsert);
    });
    list.Show(ui::vbModal);
    // Add also sets PartChosen, so a caller has to look at AddRequested before it uses SelIndex
    // and SelTag.
    EXPECT_TRUE(list.PartChosen);
    EXPECT_TRUE(list.AddRequested);
    EXPECT_TRUE(list.optBoth.Value());

    // The close box only hides the window.
    ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) { User::CloseBox(f); });
    list.Show(ui::vbModal);
    EXPECT_FALSE(list.PartChosen);
    // The window stays loaded after the close box, so the parts remain in memory and the next
    // showing needs no new load.
    EXPECT_TRUE(list.Loaded());
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(InvListTest, CtrlCInTheGridCopiesThePartNumber) {
    frmInvList& list = LoadShop();
    ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
        // Search makes the first row current, 12-34 in sorted order; that is the number expected
        // on the clipboard.
        User::Click(f.cmdSearch);
        User::Focus(f.DataGrid1);
        User::Key(f, 'C', ui::vbCtrlMask);
        User::Click(f.cmdClose);
    });
    list.Show(ui::vbModal);
    EXPECT_EQ(ui_.Clipboard, "12-34");
}

TEST_F(InvListTest, ANewPartJoinsTheListWhateverTheSearch) {
    frmInvList& list = LoadShop();
    list.SearchPart.SetText("A-100");
    // The search works on a window that has not been shown.
    list.SearchInv();
    ASSERT_EQ(list.PartsRs.RecordCount(), 1);
    // InvTagCount as the index puts the part behind the last entry of the cache.
    Inventory::CreateInvRec("Z-NEW", Inventory::InvTagCount);
    // Z-NEW does not match A-100 and is listed all the same, as the current row, while the
    // filter's text stays as it was.
    EXPECT_EQ(list.PartsRs.RecordCount(), 2);
    EXPECT_EQ(list.PartsRs["Part"].Text(), "Z-NEW");
    EXPECT_EQ(list.PartsRs.Filter(), "[Part] like '*A-100*'");

    // A known part's row is refreshed from its cache entry, the search put back.
    const int32_t i = Inventory::FindInvTag("B-200");
    // A cache entry is changed through a copy: the record is taken out, edited, and put back with
    // Set.
    InvTagRec t = Inventory::InvTagCache[i];
    t.Description = "OIL FILTER LONG";
    Inventory::InvTagCache.Set(i, t);
    // Neither new nor current: the row is found by its sort key. B-200 is hidden by the search at
    // this moment, so the refresh has to reach it past the filter and then restore the filter.
    list.zLoadRecordset(i, false, false);
    EXPECT_EQ(list.PartsRs.Filter(), "[Part] like '*A-100*'");
    // The search for A-100 still hides the row, so the test sets a filter of its own to read it.
    list.PartsRs.SetFilter("Part = 'B-200'");
    EXPECT_EQ(list.PartsRs["Description"].Text(), "OIL FILTER LONG");
}

TEST_F(InvListTest, AnUpdateWrittenByASecondCopyAppearsAfterOneTimerPass) {
    frmInvList& list = LoadShop();
    // The name is kept for the checks after the child has ended; they look at the file that
    // belongs to this copy.
    const std::string own = Inventory::InvUpdFileName;
    // The other workstation is a separate process with its own cache, its own update file and its
    // own clock. What it changes can reach this copy through the files alone, as between two real
    // machines.
    const pid_t pid = Spawn([] {
        // The other workstation: its own update file, a stock change and a new part.
        Inventory::ResetInvUpdateState();
        if (!Inventory::ChooseInvUpdFileName()) return false;
        int32_t master = -1;
        const int32_t i = Inventory::FindInvTag("A-100");
        if (!Inventory::ReadInventory(master, i)) return false;
        // The stock is held in the tag and in the master, so both are set before they are written
        // together.
        Inventory::CurrTag.InStock = 7;
        Inventory::CurrMast.QtyInStock = 7;
        Inventory::CurrTag.Description = "AIR FILTER HD";
        if (!Inventory::WriteInventory(master, i, false, true)) return false;
        Inventory::CreateInvRec("N-500", Inventory::InvTagCount);
        // The clock counts in days, so 2.0 / 86400 is two seconds. The child moves its own clock
        // on before it sends what is pending.
        os::SetTestClock(os::Now() + 2.0 / 86400);
        Inventory::BroadcastPendingUpdates();
        return true;
    });
    // Waiting for the child makes its files complete before they are read; 0 means that every step
    // in it succeeded.
    ASSERT_EQ(Join(pid), 0);
    ASSERT_GT(files::FileLen(Path(own)), 0);

    ui_.Advance(5000);
    // The update file is emptied once its records have been taken, so the same update is not
    // applied again on the next pass.
    EXPECT_EQ(files::FileLen(Path(own)), 0);
    PartsRecordset& rs = list.PartsRs;
    rs.SetFilter("Part = 'A-100'");
    EXPECT_EQ(rs["Qty"].Text(), "    7");
    EXPECT_EQ(rs["Description"].Text(), "AIR FILTER HD");
    rs.SetFilter("Part = 'N-500'");
    EXPECT_EQ(rs.RecordCount(), 1);
    // The part came in through an update and not from a read of the tag file, so its row has -1 in
    // place of a file offset.
    EXPECT_EQ(rs["Offset"].Long(), -1);
    EXPECT_EQ(list.PartCount, 6);
    EXPECT_EQ(list.TotalParts.Caption, "      6 Total Parts");
    EXPECT_TRUE(list.UpdTimer.IsEnabled());
}

TEST_F(InvListTest, AMissingUpdateFileWarnsOnceAndReceivingStops) {
    frmInvList& list = LoadShop();
    std::remove(Path(Inventory::InvUpdFileName).c_str());
    ui_.ExpectMsgBox("Warning!\rInventory update file " + Inventory::InvUpdFileName + " does not exist.\r" +
                         "Please exit and restart Quorlix.",
                     ui::vbOK);
    ui_.Advance(5000 + 4000);
    // Several more intervals pass without a second warning, because UpdTimer has been switched
    // off. AuditTimer goes on, so this copy still sends its own changes.
    ui_.Advance(20000);
    EXPECT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Automatic Inventory Update");
    EXPECT_FALSE(list.UpdTimer.IsEnabled());
    EXPECT_TRUE(list.AuditTimer.IsEnabled());
}

TEST_F(InvListTest, ThisCopysChangesAreSentByTheAuditTimer) {
    LoadShop();
    // An empty file with the common prefix stands in for another running copy. It has to exist
    // before the timer fires, as it is the place the change is sent to.
    const std::string other = Inventory::InvUpdPrefix + "1.$$$";
    WriteBytes(Path(other), "");
    int32_t master = -1;
    const int32_t i = Inventory::FindInvTag("C-312");
    ASSERT_TRUE(Inventory::ReadInventory(master, i));
    Inventory::CurrMast.QtyInStock = 3;
    Inventory::CurrTag.InStock = 3;
    ASSERT_TRUE(Inventory::WriteInventory(master, i, false, true));
    // Both clocks matter: the test clock is set five seconds on so that the change is due, and
    // Advance then lets the timer fire.
    os::SetTestClock(os::Now() + 5.0 / 86400);
    ui_.Advance(5000);
    const std::string sent = ReadBytes(Path(other));
    // Exactly one tag record arrives, so one stock change is sent once.
    ASSERT_EQ(sent.size(), Inventory::InvTagRecLen);
    EXPECT_EQ(Inventory::DecodeInvTag(sent).StockNumber, "C-312");
    EXPECT_EQ(Inventory::DecodeInvTag(sent).InStock, 3);
}

// ---- Part-number change and delete ----------------------------------------------------

TEST_F(InvListTest, ChangingANumberRewritesBothRecordsInPlace) {
    frmInvList& list = LoadShop();
    // The sizes are kept to show that the records are rewritten where they stand, with nothing
    // appended.
    const size_t tagBytes = ReadBytes(Path(Inventory::InvTagFileName)).size();
    const size_t mastBytes = ReadBytes(Path(Inventory::InvMastFileName)).size();
    ui_.ExpectModal<frmInvList>("frmInvList", [this](frmInvList& f) {
        User::Retype(f.SearchPart, "A-100");
        User::Key(f, ui::vbKeyReturn);
        // The inner dialog is expected from within the outer script, just before the click that
        // opens it.
        ui_.ExpectModal<frmInvPartChange>("frmInvPartChange", [](frmInvPartChange& d) {
            EXPECT_EQ(d.lblPart.Caption, "A-100");
            EXPECT_EQ(d.lblDesc.Caption, "AIR FILTER");
            EXPECT_EQ(d.txtNewPart.Text(), "A-100");
            User::Retype(d.txtNewPart, "b-201");   // typed in capitals
            User::Key(d, ui::vbKeyF10);
        });
        User::Click(f.cmdChange);
        // The search is run again: A-100 is no longer there.
        EXPECT_EQ(f.SearchPart.Text(), "A-100");
        EXPECT_EQ(f.PartsRs.RecordCount(), 0);
        User::Click(f.cmdClose);
    });
    list.Show(ui::vbModal);

    EXPECT_EQ(ReadBytes(Path(Inventory::InvTagFileName)).size(), tagBytes);
    EXPECT_EQ(ReadBytes(Path(Inventory::InvMastFileName)).size(), mastBytes);
    // A-100 was entry 1, so its tag lies at 1 * 128 and its master at 1 * 344.
    EXPECT_EQ(TagOnFile(128).StockNumber, "B-201");
    const Inventory::InvMastRec m = MastOnFile(344);
    EXPECT_EQ(m.StockNumber, "B-201");
    // The fixture wrote 1000 and 2000 here; after the change both heads are -1.
    EXPECT_EQ(m.UsageHead, -1);
    EXPECT_EQ(m.RcvHead, -1);
    // The cache index is still 1: the entry was renamed and not replaced by a new one.
    EXPECT_EQ(Inventory::FindInvTag("B-201"), 1);
    // The search for A-100 now hides all the rows and has to be lifted. B-201 stands right after
    // B-200, so its sort key was made anew along with the number.
    list.PartsRs.SetFilter("");
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"12-34", "B-200", "B-201", "C-312", "F-123-456-7"}));
    list.PartsRs.SetFilter("Part = 'B-201'");
    EXPECT_EQ(list.PartsRs["SortKey"].Text(), "B-201");
    // Nothing is queued for the other copies.
    EXPECT_EQ(Inventory::InvAuditRs.RecordCount(), 0);
}

TEST_F(InvListTest, ANumberOnFileAnEmptyNumberAndTheSameNumberChangeNothing) {
    frmInvList& list = LoadShop();
    // The whole file is compared afterwards, which would show even a rewrite that kept its length.
    const std::string tagsBefore = ReadBytes(Path(Inventory::InvTagFileName));
    ui_.ExpectModal<frmInvList>("frmInvList", [this](frmInvList& f) {
        User::Retype(f.SearchPart, "A-100");
        User::Key(f, ui::vbKeyReturn);
        ui_.ExpectModal<frmInvPartChange>("frmInvPartChange", [this](frmInvPartChange& d) {
            ui_.ExpectMsgBox("You must supply a new part number, or [Cancel].", ui::vbOK);
            User::Retype(d.txtNewPart, "");
            User::Click(d.cmdOK);
            // A refused number leaves the dialog open, so the operator can correct it; that is why
            // one dialog script can try three entries.
            EXPECT_TRUE(d.Visible());
            ui_.ExpectMsgBox("Part number B-200 is already on file.\rChoose another number, or [Cancel].", ui::vbOK);
            User::Retype(d.txtNewPart, "B-200");
            User::Click(d.cmdOK);
            EXPECT_TRUE(d.Visible());
            // The part's own number is on file as well, yet it brings no message: the dialog
            // closes with Accepted false, the same as a cancel.
            User::Retype(d.txtNewPart, "A-100");
            User::Click(d.cmdOK);
            EXPECT_FALSE(d.Accepted);
        });
        User::Click(f.cmdChange);
        // Escape drops a number that would have been acceptable.
        ui_.ExpectModal<frmInvPartChange>("frmInvPartChange", [](frmInvPartChange& d) {
            User::Retype(d.txtNewPart, "Q-1");
            User::Key(d, ui::vbKeyEscape);
        });
        User::Click(f.cmdChange);
        User::Click(f.cmdClose);
    });
    list.Show(ui::vbModal);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Inventory Part Number Change");
    EXPECT_EQ(ReadBytes(Path(Inventory::InvTagFileName)), tagsBefore);
    EXPECT_EQ(ui_.Leftover(), "");
}

TEST_F(InvListTest, ThePartChosenStaysChosenAcrossTheChangeAndDeleteDialogs) {
    frmInvList& list = LoadShop();
    list.AllowSelect = true;
    std::string chosen;
    ui_.ExpectModal<frmInvList>("frmInvList", [this, &chosen](frmInvList& f) {
        User::Click(f.cmdSearch);                                   // the first part
        User::Focus(f.SearchPart);
        // The arrow keys move through the list while the focus is in the search box: from 12-34 to
        // A-100 and on to B-200.
        for (int i = 0; i < 2; ++i) User::Key(f, ui::vbKeyDown);   // the third
        chosen = f.PartsRs["Part"].Text();
        EXPECT_EQ(chosen, "B-200");
        ui_.ExpectModal<frmInvPartChange>("frmInvPartChange", [](frmInvPartChange& d) { User::Key(d, ui::vbKeyEscape); });
        User::Click(f.cmdChange);
        // Opening and cancelling a dialog must not move the current row, since Select would then
        // return a different part.
        EXPECT_EQ(f.PartsRs["Part"].Text(), chosen);
        ui_.ExpectModal<frmInvPartDelete>("frmInvPartDelete", [](frmInvPartDelete& d) { User::Key(d, ui::vbKeyEscape); });
        User::Click(f.cmdDelete);
        EXPECT_EQ(f.PartsRs["Part"].Text(), chosen);
        User::Click(f.cmdSelect);
    });
    list.Show(ui::vbModal);
    ASSERT_TRUE(list.PartChosen);
    EXPECT_EQ(list.PartsRs["Part"].Text(), chosen);
}

TEST_F(InvListTest, DeleteAsksAndEnterMeansNo) {
    frmInvList& list = LoadShop();
    ui_.ExpectModal<frmInvList>("frmInvList", [this](frmInvList& f) {
        User::Retype(f.SearchPart, "C-312");
        User::Key(f, ui::vbKeyReturn);
        ui_.ExpectModal<frmInvPartDelete>("frmInvPartDelete", [](frmInvPartDelete& d) {
            EXPECT_EQ(d.lblPart.Caption, "C-312");
            EXPECT_EQ(d.lblDesc.Caption, "FUEL FILTER");
            // Enter is the key most easily pressed by habit, so it answers No here, and the row is
            // still there afterwards; F10 confirms.
            User::Key(d, ui::vbKeyReturn);
        });
        User::Click(f.cmdDelete);
        EXPECT_EQ(f.PartsRs.RecordCount(), 1);
        ui_.ExpectModal<frmInvPartDelete>("frmInvPartDelete", [](frmInvPartDelete& d) { User::Key(d, ui::vbKeyF10); });
        // The Delete key opens the same dialog as the button.
        User::Key(f, ui::vbKeyDelete);
        EXPECT_EQ(f.PartsRs.RecordCount(), 0);
        User::Click(f.cmdClose);
    });
    list.Show(ui::vbModal);
    // The total stays at 5 because a deleted part keeps its cache entry and is still counted.
    EXPECT_EQ(list.TotalParts.Caption, "      5 Total Parts");
    EXPECT_EQ(Inventory::FindInvTag("C-312"), -1);
    // Deleting empties the number in the tag and sets Deleted in the master. The description and
    // both records stay in place, so the offsets of the other parts do not move.
    EXPECT_EQ(TagOnFile(4 * 128).StockNumber, "");
    EXPECT_EQ(TagOnFile(4 * 128).Description, "FUEL FILTER");
    EXPECT_EQ(MastOnFile(4 * 344).Deleted, 1);
    EXPECT_EQ(ReadBytes(Path(Inventory::InvTagFileName)).size(), 5 * 128u);
}

TEST_F(InvListTest, ChangeAndDeleteWithoutAPartSayNoPartIsSelected) {
    // Two empty files: BlockCount is 0 + 1 = 1, the read finds nothing, and the load must still
    // finish.
    frmInvList& list = LoadList({});
    EXPECT_TRUE(list.InvLoaded);
    list.Caption = "Inventory Maintenance";
    ui_.ExpectModal<frmInvList>("frmInvList", [this](frmInvList& f) {
        ui_.ExpectMsgBox("No part is selected.", ui::vbOK);
        User::Click(f.cmdChange);
        ui_.ExpectMsgBox("No part is selected.", ui::vbOK);
        User::Click(f.cmdDelete);
        User::Click(f.cmdClose);
    });
    list.Show(ui::vbModal);
    // The message takes the caption the caller gave the window as its title.
    EXPECT_EQ(ui_.Messages().at(0).Title, "Inventory Maintenance");
    // The list was the one modal window, so neither dialog opened before the check for a part.
    EXPECT_EQ(ui_.ModalForms(), (std::vector<std::string>{"frmInvList"}));
}

} // namespace

namespace {

// The stocked options side by side in their frame at every font size, each with room for its
// caption after the circle the desktop draws (about 22 pixels with its spacing).
// The list stays loaded: opened first at 8 points, at 14 and 16 points its price columns kept
// their 8-point widths and 58.05 read "8.05". A part number of its 20 characters shows whole
// too, and a price of 12345.67 keeps its last digit, at every size.
TEST_F(InvListTest, ThePriceColumnsWidenWithTheFontOfEachOpening) {
    InvTagRec big = Tag("A-100", "AIR FILTER", 1, 1234);
    // In cents again: 5805 shows as 58.05 and 999999 as 9999.99.
    big.Pricing0 = 5805, big.Pricing1 = 999999, big.Pricing2 = 123456, big.Pricing3 = 99999;
    // The number is 20 characters long, and its four prices need eight characters where the usual
    // field has seven.
    InvTagRec widest = Tag("ENG-50L-REMAN-04521X", "REMANUFACTURED ENGINE 5.0L V8", 2);
    widest.Pricing0 = widest.Pricing1 = widest.Pricing2 = widest.Pricing3 = 1234567;
    frmInvList& list = LoadList({big, Tag("B-200", "OIL FILTER", 0), widest});
    // The factors go up and then down again, 8, 14, 16, 12 and 10 points, so the widths have to
    // follow the font in both directions while the same window stays loaded.
    for (int factor : {1, 4, 5, 3, 2}) {
        SCOPED_TRACE(factor);
        common::FontFactor = factor;
        ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
            EXPECT_EQ(f.DataGrid1.Font.Size, 2 * common::FontFactor + 6);
            EXPECT_TRUE(f.DataGrid1.Columns(fldPart).Whole);
            const std::vector<std::string> rows = Rows(f);
            // The row is looked up by its text because its place follows from the sort key:
            // 50L-ENG-REMAN-04521X comes before A-100.
            const long row = std::find(rows.begin(), rows.end(), "ENG-50L-REMAN-04521X") - rows.begin();
            EXPECT_EQ(f.DataGrid1.CellText(static_cast<int>(row), fldRetail1), "12345.67");
            // Each price level in turn, through the Retail heading.
            for (int level = 0; level < 4; ++level) {
                EXPECT_EQ(ui::CheckForm(f), std::vector<std::string>{});
                User::ClickHead(f.DataGrid1, fldRetail1);
            }
            User::Click(f.cmdClose);
        });
        list.Show(ui::vbModal);
    }
    // FontFactor is global to the program; left at another value it would change the window sizes
    // in the tests that follow.
    common::FontFactor = 1;
}

// A size saved at 16 points is the 16-point window's: at 8 points the list opens at its own
// least size for that font, not at the size saved for the larger one.
TEST_F(InvListTest, ASizeSavedAtAnotherFontIsNotTheOneShown) {
    common::FontFactor = 5;
    {
        // The inner block ends the reference together with the window; after the unload it would
        // refer to a form that is gone. The second list is a new form that starts from the saved
        // settings.
        frmInvList& list = LoadList({Tag("A-100", "AIR FILTER", 1)});
        ShowLarge(list);
        inventory::UnloadInvListForm();
    }
    common::FontFactor = 1;
    frmInvList& list = LoadList({Tag("A-100", "AIR FILTER", 1)});
    ShowSmall(list);
    // The same in one session: the list stays loaded while the Font menu changes the size.
    common::FontFactor = 5;
    // The same loaded form is now shown at both sizes, so what decides here is the size it holds
    // in memory and not a saved one.
    ShowLarge(list);
    common::FontFactor = 1;
    ShowSmall(list);
}

// The list shown at 16 points and still loaded when the Font menu goes to 8 points: the size
// saved at exit is the 16-point one, and the next session at 8 points does not take it.
TEST_F(InvListTest, ASizeSavedAfterTheFontMenuChangedIsKeptForTheFontItWasMadeFor) {
    common::FontFactor = 5;
    {
        frmInvList& list = LoadList({Tag("A-100", "AIR FILTER", 1)});
        ShowLarge(list);
        // The font changes while the window still has its 16-point size. The size has to be stored
        // with the factor it was laid out for, 5, and not with the factor of 1 in force at the
        // unload.
        common::FontFactor = 1;
        inventory::UnloadInvListForm(); // the program's exit
    }
    EXPECT_EQ(settings::GetSetting("Quorlix", "Settings", "frmInvListFontFactor", ""), "5");
    frmInvList& list = LoadList({Tag("A-100", "AIR FILTER", 1)});
    ShowSmall(list);
}

TEST_F(InvListTest, TheStockedOptionsKeepTheirCaptionsWholeAtEveryFontSize) {
    // The stocked frame is shown only with this setting, so it is written before the list loads.
    WriteBytes(Path("System.ini"), "[Inventory]\r\nInventoryTagVersion=1\r\n");
    frmInvList& list = LoadList({Tag("A-100", "AIR FILTER", 1)});
    for (int factor : {1, 3, 5}) {
        SCOPED_TRACE(factor);
        common::FontFactor = factor;
        ui_.ExpectModal<frmInvList>("frmInvList", [](frmInvList& f) {
            // Holds the right edge of the option before. Each option has to start at or beyond it,
            // which rules out an overlap.
            int right = 0;
            for (ui::OptionButton* o : {&f.optStk, &f.optNonStk, &f.optBoth}) {
                EXPECT_GE(o->Left, right) << o->Caption;
                const double caption = fonts::TextWidthTwips(o->Caption, o->Font.Name, o->Font.Size, o->Font.Bold);
                // Measures are in twips, 15 to a pixel at 96 dots per inch: the circle and its
                // spacing of 22 pixels take 22 * 15 = 330, and the rest has to hold the caption.
                EXPECT_GE(o->Width - 330, caption) << o->Caption;
                right = o->Left + o->Width;
            }
            // After the loop this is the right edge of the last option. Options are placed
            // relative to their frame, so it is compared with the frame's width.
            EXPECT_LE(right, f.frameStocked.Width);
            EXPECT_GE(f.frameStocked.Left, f.cbAutoSearch.Left + f.cbAutoSearch.Width);
            EXPECT_LE(f.frameStocked.Left + f.frameStocked.Width, f.ScaleWidth());
            User::Click(f.cmdClose);
        });
        list.Show(ui::vbModal);
    }
    common::FontFactor = 1;
}

// ---- Saves under a power cut ---------------------------------------------------------------

// A renumbered or deleted part is on disk, master then tag, each forced before the next
// write, once the list shows the change.
TEST_F(InvListTest, RenumberAndDeleteAreForcedRecordByRecord) {
    frmInvList& list = LoadShop();
    // Created after LoadShop, so that the writes that set up the shop come before the ones under
    // test.
    testsupport::WriteOrder order;
    ui_.ExpectModal<frmInvList>("frmInvList", [this](frmInvList& f) {
        User::Retype(f.SearchPart, "A-100");
        User::Key(f, ui::vbKeyReturn);
        ui_.ExpectModal<frmInvPartChange>("frmInvPartChange", [](frmInvPartChange& d) {
            User::Retype(d.txtNewPart, "b-201");
            User::Key(d, ui::vbKeyF10);
        });
        User::Click(f.cmdChange);
        User::Retype(f.SearchPart, "C-312");
        User::Key(f, ui::vbKeyReturn);
        ui_.ExpectModal<frmInvPartDelete>("frmInvPartDelete", [](frmInvPartDelete& d) { User::Key(d, ui::vbKeyF10); });
        User::Click(f.cmdDelete);
        User::Click(f.cmdClose);
    });
    list.Show(ui::vbModal);
    EXPECT_EQ(ui_.Leftover(), "");
    EXPECT_EQ(TagOnFile(128).StockNumber, "B-201");
    EXPECT_EQ(MastOnFile(4 * 344).Deleted, 1);
    const std::set<std::string> parts = {Inventory::InvMastFileName, Inventory::InvTagFileName};
    // Two changes, two records in each, and a write and a force for each record make 8. Without
    // this lower bound the next check would also pass on an empty record of writes.
    EXPECT_GE(order.Of(parts).size(), 8u);
    EXPECT_EQ(order.Unforced(parts), std::vector<std::string>{});
}

} // namespace
