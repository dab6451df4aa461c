// The inventory reports that walk every part -- reorder, core return, outstanding cores and
// usage -- on one fixed shop of a few hundred parts with every awkward case (alternates,
// cores before and after their bases, a number twice, a blank tag, deleted parts, chains
// that end outside the file, between entries or in a cycle, files cut mid-record): what each
// shows and prints, compared whole with the texts kept in testdata/report-texts.txt.
//
// QUORLIX_WRITE_TEXTS=1 writes the file anew from what the reports give now.
#include <cstring>
#include <random>

#include "inventory/CoreReportWindows.h"
#include "inventory/InvReportsTestFixture.h"
#include "inventory/frmInvDeptList.h"
#include "inventory/frmInvPrint.h"
#include "inventory/frmInvReorder.h"
#include "inventory/frmInvWork.h"
#include "inventory/frmUsageReport.h"
#include "platform/os/Clock.h"
#include "platform/print/Document.h"
#include "stores/Inventory.h"
#include "testing/KeptTexts.h"

namespace inventory::test {
namespace {

// FixedShop builds the master records and the raw logs in memory, WriteFixedShop puts them in
// files, and the tests drive the report windows over them. What each window shows or prints is
// appended to text_ and compared once at the end, so the order of the runs is part of the expected
// text.
class ReportTextsTest : public InvReportsTest {
protected:
    void SetUp() override {
        InvReportsTest::SetUp();
        // A fixed clock keeps the current date out of the comparison: whatever a report takes from
        // it is the same on every run.
        os::SetTestClock(basic::DateSerial(2025, 12, 1) + basic::TimeSerial(9, 0, 0));
    }
    void TearDown() override {
        os::UseSystemClock();
        InvReportsTest::TearDown();
    }
    // Puts a new entry at the front of the part's usage chain. Link takes the old head, then the
    // head becomes the byte offset where the entry will start, so the size of usage_ must be read
    // before the append. With 76-byte entries, the third one in the log starts at 152.
    void Use(Inventory::InvMastRec& m, const std::string& customer, int32_t wo, int32_t date, int16_t qty,
             int32_t cost) {
        Inventory::UsageRec u;
        u.Part = m.StockNumber;
        u.WorkorderNumber = wo;
        u.DateOpen = date;
        u.Customer = customer;
        u.Qty = qty;
        u.Cost = cost;
        u.Retail = cost * 2;
        u.Link = m.UsageHead;
        m.UsageHead = static_cast<int32_t>(usage_.size());
        usage_ += Inventory::EncodeUsage(u);
    }

    // The bare mark "/C" counts as a core as well. The length test comes first because size() - 2
    // would wrap round on a shorter number and substr would throw.
    static bool IsCore(const Inventory::InvMastRec& m) {
        return m.StockNumber.size() >= 2 && m.StockNumber.substr(m.StockNumber.size() - 2) == "/C";
    }

    // The shop hangs on the sequence of draws from one generator with a fixed seed. Adding,
    // dropping or moving a single rng() call changes the values after it, and with them the kept
    // texts. The result is 378 records: 300 parts, 75 cores and three special ones.
    std::vector<Inventory::InvMastRec> FixedShop() {
        std::mt19937 rng(78);
        const char* depts[] = {"BRAKES", "ENGINE", "FILTERS", "", "OLDDEPT"};
        const char* manus[] = {"ACME", "BOSCH", ""};
        const char* vendors[] = {"NAPA", "ZIP AUTO", "ACE PARTS", "free"};
        // Two customers differ only in the case of their letters, so the kept texts also show how
        // the usage report handles such a pair.
        const char* customers[] = {"SMITH,JOHN", "JONES,AMY", "jones,amy", "DOE,JANE", "LEE,KIM"};
        std::vector<Inventory::InvMastRec> m;
        for (int i = 0; i < 300; ++i) {
            const std::string digits = std::to_string(1000 + i);
            Spec s;
            s.Number = "Q-" + digits;
            s.Description = "PART " + digits;
            s.Dept = depts[rng() % 5];
            s.Manu = manus[rng() % 3];
            s.Stocked = static_cast<uint8_t>(rng() % 5 != 0);
            // On hand runs from -2 to 12. The cast to int comes before the subtraction because
            // rng() is unsigned and 0 - 2 would wrap.
            s.Qty = static_cast<int16_t>(static_cast<int>(rng() % 15) - 2);
            s.Reorder = static_cast<int16_t>(rng() % 8);
            // The ideal is never below the reorder point: it is that number plus 0 to 9.
            s.Ideal = static_cast<int16_t>(s.Reorder + static_cast<int>(rng() % 10));
            s.Cost = static_cast<int32_t>(100 + rng() % 90000);
            s.Location = "BIN " + std::to_string(i % 17);
            if (i % 7 == 3) s.Alts = {"Q-" + std::to_string(1000 + static_cast<int>(rng() % 300))};
            // A blank alternate, one that no part has, and the next part's number. This replaces
            // the single alternate of the line above where both apply: part 38 is 3 modulo 7 and 5
            // modulo 11 and ends with these three, though the draw for the first was still made.
            if (i % 11 == 5) s.Alts = {"", "NOPE-" + digits, "Q-" + std::to_string(1000 + (i + 1) % 300)};
            s.Deleted = static_cast<uint8_t>(i % 23 == 9);
            Inventory::InvMastRec part = Mast(s);
            // Built for every part, even where it is not added, so that its two draws happen on
            // each pass.
            Inventory::InvMastRec core = Mast({s.Number + "/C", "CORE " + digits, "CORES", "", 1,
                                               static_cast<int16_t>(rng() % 6), 0, 0,
                                               static_cast<int32_t>(rng() % 2000000), ""});
            // Every fourth part has a core, and a third of these cores precede their base: those
            // of parts 1 and 13 come before it, those of 5 and 9 after it.
            const bool withCore = i % 4 == 1, coreFirst = i % 12 == 1;
            if (withCore && coreFirst) m.push_back(core);
            m.push_back(part);
            if (withCore && !coreFirst) m.push_back(core);
        }
        // Q-1010 is already the number of part 10 in the loop, so two master records now share it.
        m.push_back(Mast({"Q-1010", "SAME NUMBER AGAIN", "BRAKES", "ACME", 1, 0, 3, 9, 777, ""}));
        m.push_back(Mast({"ZZ-9/C", "CORE WITHOUT BASE", "CORES", "", 1, 2, 0, 0, 500, ""}));
        m.push_back(Mast({"/C", "BARE CORE MARK", "CORES", "", 1, 1, 0, 0, 100, ""}));
        for (size_t k = 0; k < m.size(); ++k) {
            Inventory::InvMastRec& p = m[k];
            const int receipts = static_cast<int>(rng() % 6);
            for (int r = 0; r < receipts; ++r) {
                // About one receipt in four is open: it has a blank invoice and 0 as its last
                // quantity. The others have a quantity from -1 to 7, so zero and negative receipts
                // occur too.
                const bool open = rng() % 4 == 0;
                const int16_t qty = static_cast<int16_t>(static_cast<int>(rng() % 9) - 1);
                Receive(p, vendors[rng() % 4], open ? "" : "I" + std::to_string(r), Day(2023, 1, 1) + static_cast<int32_t>(rng() % 900),
                        static_cast<int16_t>(qty + 1), open ? int16_t{0} : qty);
            }
            // Cores and every fourth record get 0 to 6 uses; the rest get none and draw nothing
            // here.
            const int uses = k % 4 == 0 || IsCore(p) ? static_cast<int>(rng() % 7) : 0;
            for (int u = 0; u < uses; ++u)
                Use(p, customers[rng() % 5], static_cast<int32_t>(100 + rng() % 900),
                    Day(2023, 1, 1) + static_cast<int32_t>(rng() % 1100), static_cast<int16_t>(static_cast<int>(rng() % 5) - 1),
                    static_cast<int32_t>(rng() % 5000));
        }
        // Damaged chains: past the end, between two entries, a cycle, into the cut tail.
        m[2].RcvHead = static_cast<int32_t>(rcvLog_.size() + 84 * 10);
        // Byte 40 of the fourth 84-byte entry: a read from here takes the end of one entry and the
        // start of the next. The heads are overwritten only after the loop above, since adding an
        // entry sets the head again.
        m[5].RcvHead = 84 * 3 + 40;
        m[8].UsageHead = 76 * 2 + 5;
        Receive(m[12], "NAPA", "", Day(2024, 5, 5), 4, 0);
        {
            // Makes the newest receipt of this part its own successor. The link is the last four
            // bytes of the 84, at 80, and gets the entry's own offset, so a walk that only follows
            // links would never end.
            std::string self = rcvLog_.substr(static_cast<size_t>(m[12].RcvHead), 84);
            const int32_t at = m[12].RcvHead;
            std::memcpy(self.data() + 80, &at, 4);
            rcvLog_.replace(static_cast<size_t>(at), 84, self);
        }
        // The head is taken after the last whole entry and before the tail is added, so it points
        // at the 50 stray bytes, too few for a 76-byte entry. The two tails must stay the last
        // things appended. The head of m[2] lies 840 bytes past the earlier end, so one more
        // receipt and 30 bytes do not reach it.
        m[15].UsageHead = static_cast<int32_t>(usage_.size());
        rcvLog_ += std::string(30, 'x');
        usage_ += std::string(50, 'y');
        return m;
    }

    void WriteFixedShop() {
        // FixedShop has to run first, because it also fills usage_, which is written below.
        std::vector<Inventory::InvMastRec> m = FixedShop();
        WriteShop(m);
        WriteBytes(Path(Inventory::UsageFileName), usage_);
        // A blank slot in the tag file, as a crash between growing it and writing leaves it.
        std::string tags = ReadBytes(Path(Inventory::InvTagFileName));
        // Blanks the slot with index 40, the 41st. The replacement has the same length, so the
        // slots after it keep their places.
        tags.replace(40 * Inventory::InvTagRecLen, Inventory::InvTagRecLen, std::string(Inventory::InvTagRecLen, '\0'));
        WriteBytes(Path(Inventory::InvTagFileName), tags);
        // The cache is set up and loaded only after the changed tag file is written. The loop has
        // no body because the call in its condition does the loading, and it is repeated until it
        // returns true.
        Inventory::AllocateInvTagCache();
        int32_t added = 0;
        while (!Inventory::LoadInvTagBlocks(1 << 20, added)) {
        }
    }

    // The one place that adds to text_: a heading, then each row on a line of its own.
    void Section(const std::string& name, const std::vector<std::string>& lines) {
        text_ += "==== " + name + "\n";
        for (const std::string& l : lines) text_ += l + "\n";
    }
    // Each printed page as its grid of characters, the blanks at the ends of lines and of
    // the page left out.
    void PrintedSections(const std::string& name) {
        for (size_t d = 0; d < printer_.Printed.size(); ++d)
            for (size_t p = 0; p < printer_.Printed[d].Pages.size(); ++p) {
                std::vector<std::string> grid = print::CharacterGrid(printer_.Printed[d].Pages[p]);
                // For a line of blanks find_last_not_of gives npos, and npos + 1 is 0, so the
                // whole line is erased. The loop below relies on that to find empty lines at the
                // foot of the page.
                for (std::string& line : grid) line.erase(line.find_last_not_of(' ') + 1);
                while (!grid.empty() && grid.back().empty()) grid.pop_back();
                Section(name + " printed " + std::to_string(d + 1) + " page " + std::to_string(p + 1), grid);
            }
        // Without this the next report would repeat these pages and number its own after them.
        printer_.Printed.clear();
    }
    static std::vector<std::string> Lines(const frmUsageReport& w) {
        std::vector<std::string> out;
        for (int i = 0; i < w.List1.ListCount(); ++i) out.push_back(w.List1.List(i));
        return out;
    }

    // Selects the entry whose text matches exactly. FAIL marks the test as failed but returns only
    // from this function, so the caller goes on with the selection it had.
    static void Choose(ui::ComboBox& list, const std::string& text) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == text) return list.SetListIndex(i);
        FAIL() << text << " is not in the list";
    }

    // Runs one core report from load to unload. F may be any window with these controls. The rows
    // are recorded before printing, so the printed pages follow them in the text.
    template <class F>
    void CoreReport(const std::string& name, const char* dept, const char* vendor, bool withInventory, bool print) {
        F w;
        w.Load();
        w.DeptList.SetText(dept);
        w.VendList.SetText(vendor);
        w.chkIncludeInv.SetValue(withInventory ? ui::vbChecked : ui::vbUnchecked);
        w.cmdUpdate_Click();
        Section(name + " " + dept + "|" + vendor + (withInventory ? "|inventory" : ""), Rows(w.ListView1));
        if (print) {
            w.cmdPrint_Click();
            PrintedSections(name);
        }
        w.Unload();
    }

    // The usage log as raw bytes. The UsageHead and Link values are offsets into it, so entries
    // are only ever appended.
    std::string usage_;
    std::string text_;
};

TEST_F(ReportTextsTest, EveryReportOnTheFixedShopShowsAndPrintsWhatItDid) {
    WriteFixedShop();
    for (bool alt : {false, true}) {
        for (const char* vendor : {" All", "NAPA"}) {
            frmInvReorder w;
            w.Load();
            w.optShowAltYes.SetValue(alt);
            w.VendList.SetText(vendor);
            w.cmdUpdate_Click();
            Section(std::string("reorder ") + (alt ? "alternates " : "") + vendor, Rows(w.ListView1));
            // The comparison goes through std::string because == on two char pointers would
            // compare addresses, not text.
            if (alt && std::string(vendor) == " All") {
                w.cmdPrint_Click();
                PrintedSections("reorder");
            }
            w.Unload();
        }
    }
    CoreReport<frmCoreReturn>("core return", " All", " All", false, true);
    CoreReport<frmCoreReturn>("core return", " All", " All", true, false);
    CoreReport<frmCoreReturn>("core return", "BRAKES", "NAPA", false, false);
    CoreReport<frmOutstandingCores>("outstanding cores", " All", " All", false, true);
    CoreReport<frmOutstandingCores>("outstanding cores", " All", " All", true, false);
    CoreReport<frmOutstandingCores>("outstanding cores", " None", "ZIP AUTO", false, false);
    struct UsageRun {
        const char* vendor;
        const char* customer;
        // narrow selects Option4[0] and, with it, the longer span of dates, 02/01/2023 to
        // 11/30/2025. Without it, Option4[1] goes with 03/01/2024 to 10/31/2024.
        bool narrow, coresOnly, suppress, print;
    };
    for (const UsageRun& r : {UsageRun{" All", " All", true, false, true, true}, UsageRun{" All", " All", false, false, false, false},
                              UsageRun{"NAPA", " All", true, false, true, false}, UsageRun{"ZIP AUTO", " All", true, false, true, false},
                              UsageRun{" All", " All", true, true, false, false}}) {
        frmUsageReport w;
        w.Load();
        w.DateStart.SetText(r.narrow ? "02/01/2023" : "03/01/2024");
        w.DateStop.SetText(r.narrow ? "11/30/2025" : "10/31/2024");
        w.Option4[r.narrow ? 0 : 1].SetValue(true);
        Choose(w.VendList, r.vendor);
        Choose(w.CustList, r.customer);
        w.Check1.SetValue(r.coresOnly ? ui::vbChecked : ui::vbUnchecked);
        w.Check2.SetValue(r.suppress ? ui::vbChecked : ui::vbUnchecked);
        w.cmdView_Click();
        std::vector<std::string> lines = Lines(w);
        // The label's caption goes in as a last line, so it is compared along with the list.
        lines.push_back(w.Label3.Caption);
        Section(std::string("usage ") + r.vendor + "|" + r.customer + (r.narrow ? "|narrow" : "|wide") +
                    (r.coresOnly ? "|cores" : "") + (r.suppress ? "|suppress" : ""),
                lines);
        if (r.print) {
            w.cmdPrint_Click();
            PrintedSections("usage");
        }
        w.Unload();
    }

    // The size check that follows matters when the file is written anew: a shop that yields almost
    // nothing would agree with its own new text, but not with the minimum length.
    testsupport::ExpectKeptTexts(text_, std::string(INVENTORY_TESTDATA) + "/report-texts.txt");
    // The shop has what it is for: candidates, alternates, cores, sections, pages.
    EXPECT_GT(text_.size(), 100000u);
}

// The reports that scan the master file in turns with the operator's other work.
TEST_F(ReportTextsTest, TheListsOnTheFixedShopShowAndPrintWhatTheyDid) {
    WriteFixedShop();
    for (const char* dept : {" All", "BRAKES", " None"})
        for (const char* vendor : {" All", "NAPA"})
            for (bool alt : {false, true}) {
                // Twelve runs: three departments, two vendors and both settings. alt switches
                // three options together, each time pressing one button of a pair, so a difference
                // between the two settings may come from any of them.
                frmInvPrint w;
                w.Load();
                Choose(w.DeptList, dept);
                Choose(w.VendList, vendor);
                (alt ? w.optShowAltYes : w.optShowAltNo).SetValue(true);
                (alt ? w.optSupp0No : w.optSupp0Yes).SetValue(true);
                (alt ? w.optSuppCostYes : w.optSuppCostNo).SetValue(true);
                w.cmdUpdate_Click();
                const std::string name = std::string("inventory list ") + dept + "|" + vendor + (alt ? "|alternates" : "");
                Section(name, Rows(w.ListView1));
                // The extended cost has its own section, since it stands in a label and not in the
                // rows.
                Section(name + " cost", {w.lblExtendedCost.Caption});
                if (!alt && std::string(dept) == " All" && std::string(vendor) == " All") {
                    w.cmdPrint_Click();
                    PrintedSections("inventory list");
                }
                w.Unload();
            }
    {
        frmInvDeptList w;
        w.Load();
        // This window is filled by calling BuildDeptTotals directly, before the rows and the four
        // totals are read.
        w.BuildDeptTotals();
        Section("department values", Rows(w.ListView1));
        Section("department totals", {w.TotValue.Text(), w.TotStocked.Text(), w.TotNonStock.Text(), w.TotTotal.Text()});
        w.cmdPrint_Click();
        PrintedSections("department values");
        w.Unload();
    }
    for (const char* dept : {" All", "FILTERS", " None"})
        for (const char* vendor : {" All", "ZIP AUTO"})
            for (bool alt : {false, true}) {
                frmInvWork w;
                w.Load();
                Choose(w.DeptList, dept);
                Choose(w.VendList, vendor);
                // The shop's locations run from BIN 0 to BIN 16, so "BIN 1" is also the beginning
                // of BIN 10 to BIN 16, and the kept rows show which of them the filter lets
                // through.
                w.txtLocation.SetText(alt ? "BIN 1" : "");
                (alt ? w.optShowAltYes : w.optShowAltNo).SetValue(true);
                (alt ? w.optStocked : w.optStockBoth).SetValue(true);
                (alt ? w.optSupp0No : w.optSupp0Yes).SetValue(true);
                w.cmdUpdate_Click();
                Section(std::string("worksheet ") + dept + "|" + vendor + (alt ? "|alternates" : ""), Rows(w.ListView1));
                if (alt && std::string(dept) == " All" && std::string(vendor) == " All") {
                    w.cmdPrint_Click();
                    PrintedSections("worksheet");
                }
                w.Unload();
            }
    // GoogleTest makes a new fixture for each test, so text_ holds only this test's sections and
    // is compared with a file of its own.
    testsupport::ExpectKeptTexts(text_, std::string(INVENTORY_TESTDATA) + "/list-texts.txt");
    EXPECT_GT(text_.size(), 50000u);
}

} // namespace
} // namespace inventory::test
