// tools/InvTagRepair_test.cpp -- the tag rebuild and the pointer repair: the records they
// write, their counts, damaged directories repaired so that the inventory store reads every
// part through its tag, refusals that change no byte, and a rebuild killed midway.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <unordered_map>

#include "platform/ui/User.h"
#include "stores/Inventory.h"
#include "tools/InvTagRepair.h"
#include "tools/ToolsTestFixture.h"
#include "tools/Utility.h"
#include "tools/frmBldInvPtrs.h"
#include "tools/frmBldInvTag.h"

namespace tools::test {
namespace {

using Inventory::InvMastRecLen;
using Inventory::InvTagRecLen;

// The sentinel as the rebuild must write it, byte by byte.
std::string SentinelBytes(int32_t tag) {
    std::string s(InvTagRecLen, '\0');
    s.replace(0, 21, std::string("000-000-000") + '\0' + std::string(9, ' '));
    s.replace(21, 39, std::string("--NOT A PART--") + '\0' + std::string(24, ' '));
    for (int i = 0; i < 4; ++i) s[78 + i] = static_cast<char>((static_cast<uint32_t>(tag) >> (8 * i)) & 0xff);
    return s;
}

class TagRebuildTest : public ToolsTest {};

TEST_F(TagRebuildTest, AnEmptyMasterGivesTheSentinelAlone) {
    TagRebuildCounts counts;
    EXPECT_EQ(BuildInvTags("", counts), SentinelBytes(0));
    EXPECT_EQ(counts.MasterRecords, 0);
    EXPECT_EQ(counts.TagRecords, 1);
    EXPECT_EQ(counts.Duplicates, 0);
    EXPECT_EQ(TagRebuildSummary(counts),
              "Complete!\r\rInventory records = 0\rTag records = 1\rDuplicates = 0\r\rInventory Tag Version = 1");
}

TEST_F(TagRebuildTest, OneTagPerNumberInMasterOrder) {
    struct Case {
        const char* name;
        std::vector<Inventory::InvMastRec> masters;
        std::vector<std::pair<std::string, int32_t>> tags;   // number and master offset, after the sentinel
        int64_t duplicates;
        int32_t sentinelTag = 0;
    };
    const int32_t m = InvMastRecLen;
    const Case cases[] = {
        {"two live records of one number", {Master("A"), Master("A")}, {{"A", 0}}, 1},
        {"a deleted record, then a live one", {Master("A", 1), Master("A")}, {{"A", 0}, {"A", m}}, 0},
        {"a live record, then a deleted one", {Master("A"), Master("A", 1)}, {{"A", 0}}, 1},
        {"blanks around the number", {Master("A"), Master(" A  ")}, {{"A", 0}}, 1},
        {"letter case", {Master("a"), Master("A")}, {{"a", 0}, {"A", m}}, 0},
        {"a blank number keeps the offsets", {Master("A"), Master(""), Master("B")}, {{"A", 0}, {"B", 2 * m}}, 0},
        {"the sentinel's own master", {Master("A"), Master("B"), Master("000-000-000"), Master("C")},
         {{"A", 0}, {"B", m}, {"C", 3 * m}}, 0, 2 * m},
        {"the last sentinel master wins", {Master("000-000-000"), Master("000-000-000", 1)}, {}, 0, m},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TagRebuildCounts counts;
        const std::string tags = BuildInvTags(Masters(c.masters), counts);
        ASSERT_EQ(tags.size(), (c.tags.size() + 1) * InvTagRecLen);
        EXPECT_EQ(tags.substr(0, InvTagRecLen), SentinelBytes(c.sentinelTag));
        for (size_t k = 0; k < c.tags.size(); ++k) {
            const auto tag = Inventory::DecodeInvTag(std::string_view(tags).substr((k + 1) * InvTagRecLen, InvTagRecLen));
            EXPECT_EQ(tag.StockNumber, c.tags[k].first) << k;
            EXPECT_EQ(tag.Tag, c.tags[k].second) << k;
        }
        EXPECT_EQ(counts.MasterRecords, static_cast<int64_t>(c.masters.size()));
        EXPECT_EQ(counts.TagRecords, static_cast<int64_t>(c.tags.size() + 1));
        EXPECT_EQ(counts.Duplicates, c.duplicates);
    }
}

TEST_F(TagRebuildTest, ATagCopiesItsMastersFieldsAsStored) {
    Inventory::InvMastRec part = Master("PH-3600");
    part.Pricing = {100, 200, 300, 400};
    part.QtyInStock = -3;
    part.IsStocked = 1;
    // Fields a tag does not carry.
    part.AltNumber[0] = "PH-3600A";
    part.MarkupPercent = {1, 2, 3, 4};
    part.Location = "BIN 4";
    part.Comment = "NOT IN THE TAG";
    part.UsageHead = 4096;
    std::string master = Inventory::EncodeInvMast(part);
    // Bytes after the NUL of the number and of the description, as another writer left them.
    master.replace(0, 21, std::string("PH-3600") + '\0' + "xyz" + std::string(10, ' '));
    master.replace(105, 39, std::string("OIL FILTER") + '\0' + std::string(28, '#'));
    // A cut last record is not read.
    const std::string masters = master + Inventory::EncodeInvMast(Master("CUT")).substr(0, 100);
    TagRebuildCounts counts;
    const std::string tags = BuildInvTags(masters, counts);
    ASSERT_EQ(tags.size(), 2 * InvTagRecLen);
    std::string expected(InvTagRecLen, '\0');
    expected.replace(0, 21, master.substr(0, 21));
    expected.replace(21, 39, master.substr(105, 39));
    const unsigned char numbers[] = {100, 0, 0, 0, 200, 0, 0, 0, 44, 1, 0, 0, 144, 1, 0, 0, 0xfd, 0xff};
    expected.replace(60, sizeof numbers, std::string(reinterpret_cast<const char*>(numbers), sizeof numbers));
    expected[82] = 1;   // IsStocked; Tag 0 and the filler stay NUL
    EXPECT_EQ(tags.substr(InvTagRecLen), expected);
    EXPECT_EQ(counts.MasterRecords, 1);
}

// A generated shop of several read blocks: numbers used again, deleted, blank, blanks
// around them, the sentinel's own masters and records nobody saved whole.
std::string GeneratedMasters(int count) {
    std::string masters;
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 100000; };
    for (int n = 0; n < count; ++n) {
        const uint32_t r = next();
        std::string number = "G-" + std::to_string(r % (count * 3 / 4));
        if (r % 101 == 0) number.clear();
        else if (r % 211 == 0) number = "000-000-000";
        else if (r % 17 == 0) number = " " + number + "  ";
        Inventory::InvMastRec m;
        m.StockNumber = number;
        m.Description = "GENERATED " + std::to_string(n);
        m.Deleted = r % 13 == 0 ? 1 : 0;
        m.QtyInStock = static_cast<int16_t>(r % 300);
        std::string rec = Inventory::EncodeInvMast(m);
        if (r % 499 == 0) rec.replace(rec.size() - files::CutRecordMark.size(), files::CutRecordMark.size(),
                                      files::CutRecordMark);
        masters += rec;
    }
    return masters;
}

// The rebuild as it ran before it read in blocks, kept to hold the new one to its bytes: the
// masters whole, the numbers taken in an ordered set.
std::string TagsAsBefore(std::string_view masters, TagRebuildCounts& counts) {
    counts = TagRebuildCounts{};
    Inventory::InvTagRec sentinel = Inventory::SentinelTag();
    std::string tags = Inventory::EncodeInvTag(sentinel);
    std::set<std::string, std::less<>> taken;
    for (size_t offset = 0; offset + InvMastRecLen <= masters.size(); offset += InvMastRecLen) {
        const std::string_view rec = masters.substr(offset, InvMastRecLen);
        if (files::IsCutRecord(rec)) continue;
        ++counts.MasterRecords;
        const std::string_view number = Inventory::TagStockNumber(rec);
        if (number.empty()) continue;
        if (number == "000-000-000") {
            sentinel.Tag = static_cast<int32_t>(offset);
            continue;
        }
        if (taken.find(number) != taken.end()) {
            ++counts.Duplicates;
            continue;
        }
        if (Inventory::MastDeleted(rec) != 1) taken.emplace(number);
        Inventory::AppendTagOfMaster(tags, rec, static_cast<int32_t>(offset));
        ++counts.TagRecords;
    }
    tags.replace(0, InvTagRecLen, Inventory::EncodeInvTag(sentinel));
    return tags;
}

void ExpectSameCounts(const TagRebuildCounts& got, const TagRebuildCounts& want) {
    EXPECT_EQ(got.MasterRecords, want.MasterRecords);
    EXPECT_EQ(got.TagRecords, want.TagRecords);
    EXPECT_EQ(got.Duplicates, want.Duplicates);
}

// However the masters come, in pieces of any size and into memory sized for none of them,
// the tags are those of the rebuild before, byte for byte, and so are the counts.
TEST_F(TagRebuildTest, TheTagsOfAGeneratedShopAreByteForByteAsBefore) {
    const std::string masters = GeneratedMasters(12000);
    TagRebuildCounts want;
    const std::string before = TagsAsBefore(masters, want);
    ASSERT_GT(want.Duplicates, 1000);
    ASSERT_GT(want.MasterRecords, 11900);
    struct Case {
        const char* name;
        size_t pieceRecords;   // 0: all at once
        int64_t sizedFor;
    };
    const Case cases[] = {{"all at once", 0, static_cast<int64_t>(masters.size())},
                          {"record by record", 1, static_cast<int64_t>(masters.size())},
                          {"in blocks", 1000, static_cast<int64_t>(masters.size())},
                          {"memory sized for nothing", 333, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvTagBuilder builder(c.sizedFor);
        const size_t piece = c.pieceRecords ? c.pieceRecords * InvMastRecLen : masters.size();
        for (size_t at = 0; at < masters.size(); at += piece)
            builder.Add(std::string_view(masters).substr(at, piece), static_cast<int64_t>(at));
        TagRebuildCounts counts;
        EXPECT_TRUE(builder.Finish(counts) == before);
        ExpectSameCounts(counts, want);
    }
    // The tool's own pass over the files, its masters in several read blocks.
    WriteBytes("ZRINVENT.DAT", masters);
    WriteBytes("ZRINVTAG.DAT", "old tags");
    int master = files::NoFile, tags = files::NoFile;
    files::Open(Path("ZRINVENT.DAT"), files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite, master);
    files::Open(Path("ZRINVTAG.DAT"), files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite, tags);
    TagRebuildCounts counts;
    EXPECT_EQ(RebuildTagFile(master, tags, counts), static_cast<int64_t>(masters.size()));
    files::Close(tags);
    files::Close(master);
    EXPECT_TRUE(ReadBytes("ZRINVTAG.DAT") == before);
    ExpectSameCounts(counts, want);
}

// A master file cut while it is read block by block: the blocks end at the last whole
// record read, and no byte the read did not fill is handed on.
TEST_F(TagRebuildTest, AMasterFileCutWhileItIsReadEndsAtItsLastWholeRecord) {
    const std::string masters = GeneratedMasters(10);
    WriteBytes("ZRINVENT.DAT", masters);
    int master = files::NoFile;
    files::Open(Path("ZRINVENT.DAT"), files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite, master);
    std::string handed;
    std::vector<int64_t> offsets;
    const int64_t read = ReadWholeRecordsInBlocks(
        master, InvMastRecLen,
        [&](std::string_view records, int64_t at) {
            if (offsets.empty()) std::filesystem::resize_file(Path("ZRINVENT.DAT"), 5 * InvMastRecLen + 100);
            offsets.push_back(at);
            handed += records;
        },
        3 * InvMastRecLen + 10);
    files::Close(master);
    EXPECT_EQ(offsets, (std::vector<int64_t>{0, 3 * InvMastRecLen}));
    EXPECT_EQ(read, static_cast<int64_t>(5 * InvMastRecLen));
    EXPECT_TRUE(handed == masters.substr(0, 5 * InvMastRecLen));
}

class ToolsRepairTest : public ToolsTest {
protected:
    // Ten parts, a deleted one among them, and a "000-000-000" master.
    void WriteShop() {
        std::vector<Inventory::InvMastRec> masters;
        for (int n = 0; n < 10; ++n) masters.push_back(Master("P-" + std::to_string(n), n == 4 ? 1 : 0));
        masters.push_back(Master("000-000-000"));
        masters.push_back(Master("P-2"));   // a duplicate
        masters_ = Masters(masters);
        WriteBytes("ZRINVENT.DAT", masters_);
    }
    // Every live part found through the store's tag cache, its master as written.
    void ExpectStoreReadsEveryPart() {
        Inventory::ResetInventoryState();
        Inventory::AllocateInvTagCache();
        int32_t added = 0;
        ASSERT_TRUE(Inventory::LoadInvTagBlocks(1000, added));
        for (int n = 0; n < 10; ++n) {
            const std::string number = "P-" + std::to_string(n);
            SCOPED_TRACE(number);
            const int32_t index = Inventory::FindInvTag(number);
            ASSERT_GE(index, 0);
            int32_t offset = -1;
            ASSERT_TRUE(Inventory::ReadInventory(offset, index));
            EXPECT_EQ(offset, n * static_cast<int32_t>(InvMastRecLen));
            EXPECT_EQ(Inventory::EncodeInvMast(Inventory::CurrMast), masters_.substr(offset, InvMastRecLen));
        }
        Inventory::ResetInventoryState();
    }
    frmBldInvTag& RebuildWindow() {
        rebuild_ = std::make_unique<frmBldInvTag>();
        rebuild_->Show();
        return *rebuild_;
    }
    frmBldInvPtrs& PointersWindow() {
        pointers_ = std::make_unique<frmBldInvPtrs>();
        pointers_->Show();
        return *pointers_;
    }
    std::string masters_;
    std::unique_ptr<frmBldInvTag> rebuild_;
    std::unique_ptr<frmBldInvPtrs> pointers_;
};

TEST_F(ToolsRepairTest, ALostTagFileIsRebuilt) {
    WriteShop();
    frmBldInvTag& f = RebuildWindow();
    EXPECT_EQ(f.Caption, "Rebuild Inventory Tag File");
    ui_.ExpectMsgBox("Complete!\r\rInventory records = 12\rTag records = 11\rDuplicates = 1\r\r"
                     "Inventory Tag Version = 1",
                     ui::vbOK);
    ui::User::Click(f.cmdRebuild);
    EXPECT_EQ(ui_.Messages().at(0).Title, "Zelm Tools - Rebuild Inventory Tag File");
    EXPECT_EQ(ui_.Messages().at(0).Buttons, ui::vbExclamation + ui::vbOKOnly);
    EXPECT_EQ(f.Label3.Caption, "Complete!");
    EXPECT_EQ(f.cmdCancel.Caption, "Close");
    EXPECT_FALSE(f.cmdRebuild.Enabled);
    EXPECT_EQ(ReadBytes("ZRINVTAG.DAT").substr(0, InvTagRecLen), SentinelBytes(10 * InvMastRecLen));
    EXPECT_EQ(ReadBytes("ZRINVTAG.DAT").size(), 11 * InvTagRecLen);
    EXPECT_NE(ReadBytes("System.ini").find("InventoryTagVersion=1"), std::string::npos);
    EXPECT_EQ(ReadBytes("ZRINVENT.DAT"), masters_);
    f.Unload();
    ExpectStoreReadsEveryPart();
}

TEST_F(ToolsRepairTest, AHigherTagVersionStays) {
    WriteShop();
    WriteBytes("System.ini", "[Inventory]\r\nInventoryTagVersion=2\r\n");
    frmBldInvTag& f = RebuildWindow();
    ui_.ExpectMsgBox(ui::vbOK);
    ui::User::Click(f.cmdRebuild);
    EXPECT_NE(ui_.Messages().at(0).Prompt.find("Inventory Tag Version = 1"), std::string::npos);
    EXPECT_EQ(ReadBytes("System.ini"), "[Inventory]\r\nInventoryTagVersion=2\r\n");
    f.Unload();
}

TEST_F(ToolsRepairTest, AMissingMasterIsSaidAndNothingIsTouched) {
    frmBldInvTag& f = RebuildWindow();
    ui_.ExpectMsgBox("Master file not found!\r\r" + DataDir + "ZRINVENT.DAT", ui::vbOK);
    ui::User::Click(f.cmdRebuild);
    EXPECT_TRUE(f.cmdRebuild.Enabled);
    EXPECT_FALSE(Exists("ZRINVTAG.DAT"));
    EXPECT_FALSE(Exists("System.ini"));
    f.Unload();

    WriteShop();
    frmBldInvPtrs& p = PointersWindow();
    ui_.ExpectMsgBox("Tags file not found!\r\r" + DataDir + "ZRINVTAG.DAT", ui::vbOK);
    ui::User::Click(p.cmdRebuild);
    EXPECT_TRUE(p.cmdRebuild.Enabled);
    EXPECT_FALSE(Exists("ZRINVTAG.DAT"));
    p.Unload();
}

TEST_F(ToolsRepairTest, BothRefuseWhileAnotherCopyRunsOrHoldsAFile) {
    WriteShop();
    const std::string tags = Tags({Tag("P-1", 0), Tag("P-0", 344)});
    WriteBytes("ZRINVTAG.DAT", tags);
    WriteBytes("XVc24007.LOG", "");
    {
        OtherCopy running(DataDir + "XVc24007.LOG");
        frmBldInvTag& f = RebuildWindow();
        ui_.ExpectMsgBox(OtherCopiesText({"XVc24007.LOG"}), ui::vbOK);
        ui::User::Click(f.cmdRebuild);
        EXPECT_TRUE(f.cmdRebuild.Enabled);
        f.Unload();
        frmBldInvPtrs& p = PointersWindow();
        ui_.ExpectMsgBox(OtherCopiesText({"XVc24007.LOG"}), ui::vbOK);
        ui::User::Click(p.cmdRebuild);
        p.Unload();
    }
    {
        // The master file held by a reader elsewhere: no exclusive open, nothing changes.
        OtherCopy reading(DataDir + "ZRINVENT.DAT");
        frmBldInvTag& f = RebuildWindow();
        ui_.ExpectMsgBox("ZRINVENT.DAT is open in another program. Close it there and try again. Nothing was changed.",
                         ui::vbOK);
        ui::User::Click(f.cmdRebuild);
        EXPECT_TRUE(f.cmdRebuild.Enabled);
        f.Unload();
    }
    EXPECT_EQ(ReadBytes("ZRINVTAG.DAT"), tags);
    EXPECT_EQ(ReadBytes("ZRINVENT.DAT"), masters_);
    EXPECT_FALSE(Exists("System.ini"));
}

TEST_F(ToolsRepairTest, ShiftedPointersAreRepairedAndASecondRunFindsNothing) {
    WriteShop();
    // The tags of a file whose master was compacted: every pointer one record too far, one
    // tag removed, a blank tag, and a part the master does not have.
    std::vector<Inventory::InvTagRec> tags;
    for (int n = 0; n < 10; ++n)
        if (n != 6) tags.push_back(Tag("P-" + std::to_string(n), (n + 1) * static_cast<int32_t>(InvMastRecLen)));
    tags.push_back(Tag("", 0));
    tags.push_back(Tag("GONE-1", 0));
    std::string bytes = Tags(tags);
    // A tag whose number carries other bytes after its NUL than the master's: not the same field.
    bytes += Inventory::EncodeInvTag(Tag("P-6", 0)).replace(4, 1, "x");
    WriteBytes("ZRINVTAG.DAT", bytes);

    frmBldInvPtrs& p = PointersWindow();
    EXPECT_EQ(p.Caption, "Rebuild Inventory Tag Pointers");
    ui_.ExpectMsgBox("Part GONE-1 not found!", ui::vbOK);
    ui_.ExpectMsgBox("Part P-6 not found!", ui::vbOK);
    ui_.ExpectMsgBox("Updated 9 tag records.\rUpdate not needed for 0 records.\rFound 1 deleted records.\r"
                     "Could not update 2 bad records.",
                     ui::vbOK);
    ui::User::Click(p.cmdRebuild);
    EXPECT_EQ(ui_.Messages().at(0).Title, "XVTools");
    EXPECT_EQ(ui_.Messages().at(2).Buttons, ui::vbOKOnly);
    EXPECT_EQ(p.Label3.Caption, "Finished!");
    EXPECT_EQ(p.cmdCancel.Caption, "Close");
    EXPECT_EQ(ui_.Beeps(), 2);
    p.Unload();
    // Only the Tag fields changed.
    const std::string repaired = ReadBytes("ZRINVTAG.DAT");
    ASSERT_EQ(repaired.size(), bytes.size());
    for (size_t at = 0; at < bytes.size(); ++at) {
        if (at % InvTagRecLen < 78 || at % InvTagRecLen >= 82) {
            EXPECT_EQ(repaired[at], bytes[at]) << at;
        }
    }

    // A second run changes nothing.
    frmBldInvPtrs& again = PointersWindow();
    ui_.ExpectMsgBox(ui::vbOK);
    ui_.ExpectMsgBox(ui::vbOK);
    ui_.ExpectMsgBox("Updated 0 tag records.\rUpdate not needed for 9 records.\rFound 1 deleted records.\r"
                     "Could not update 2 bad records.",
                     ui::vbOK);
    ui::User::Click(again.cmdRebuild);
    again.Unload();
    EXPECT_EQ(ReadBytes("ZRINVTAG.DAT"), repaired);
    // The store finds the parts the tags still have.
    WriteBytes("ZRINVTAG.DAT", repaired.substr(0, 9 * InvTagRecLen) + Tags({Tag("P-6", 6 * 344)}));
    ExpectStoreReadsEveryPart();
}

TEST_F(ToolsRepairTest, PointersOfEmptyFiles) {
    const PointerRepair none = RepairTagPointers("", "");
    EXPECT_EQ(PointerRepairSummary(none.Counts), "Updated 0 tag records.\rUpdate not needed for 0 records.\r"
                                                 "Found 0 deleted records.\rCould not update 0 bad records.");
    // An empty master: every tag is bad, a cut last tag is not read.
    const std::string tags = Tags({Tag("A", 0), Tag("B", 0)}) + std::string(50, 'x');
    const PointerRepair bad = RepairTagPointers("", tags);
    EXPECT_EQ(bad.Counts.Bad, 2);
    EXPECT_EQ(bad.NotFound, (std::vector<std::string>{"A", "B"}));
    // Two masters of one number: every tag of it points at the first.
    const PointerRepair two = RepairTagPointers(Masters({Master("X"), Master("A"), Master("A")}),
                                                Tags({Tag("A", 688), Tag("A", 0)}));
    ASSERT_EQ(two.Changed.size(), 2u);
    EXPECT_EQ(Inventory::DecodeInvTag(two.Changed[0].second).Tag, 344);
    EXPECT_EQ(Inventory::DecodeInvTag(two.Changed[1].second).Tag, 344);
    EXPECT_EQ(two.Changed[1].first, 128);
}

// The pointer repair as it ran before it read in blocks, kept to hold the new one to its
// results: both files whole, the first master of each whole number field in a hash map.
PointerRepair PointersAsBefore(std::string_view masters, std::string_view tags) {
    std::unordered_map<std::string_view, int32_t> first;
    for (size_t offset = 0; offset + InvMastRecLen <= masters.size(); offset += InvMastRecLen) {
        const std::string_view rec = masters.substr(offset, InvMastRecLen);
        if (!files::IsCutRecord(rec)) first.emplace(Inventory::MastStockNumberField(rec), static_cast<int32_t>(offset));
    }
    PointerRepair out;
    for (size_t offset = 0; offset + InvTagRecLen <= tags.size(); offset += InvTagRecLen) {
        const std::string_view rec = tags.substr(offset, InvTagRecLen);
        const std::string_view number = Inventory::TagStockNumber(rec);
        if (number.empty()) {
            ++out.Counts.Deleted;
            continue;
        }
        const auto found = first.find(Inventory::TagStockNumberField(rec));
        if (found == first.end()) {
            ++out.Counts.Bad;
            out.NotFound.emplace_back(number);
            continue;
        }
        const Inventory::InvTagRec read = Inventory::DecodeInvTag(rec);
        if (found->second == read.Tag) {
            ++out.Counts.NotNeeded;
            continue;
        }
        Inventory::InvTagRec mine = read;
        mine.Tag = found->second;
        out.Changed.emplace_back(static_cast<int64_t>(offset),
                                 Inventory::MergeInvTagChanges(std::string(rec), Inventory::EncodeInvTag(read),
                                                               Inventory::EncodeInvTag(mine)));
        ++out.Counts.Updated;
    }
    return out;
}

// The tags of the generated masters: most pointing right, some one record off, blanks,
// numbers no master has, a number's padding changed, others' filler bytes set, a cut last tag.
std::string GeneratedTags(std::string_view masters) {
    std::string tags;
    uint32_t seed = 777;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 100000; };
    for (size_t at = 0; at + InvMastRecLen <= masters.size(); at += InvMastRecLen) {
        const uint32_t r = next();
        std::string tag(InvTagRecLen, '\0');
        tag.replace(0, 21, masters.substr(at, 21));
        tag.replace(21, 39, masters.substr(at + 105, 39));
        int32_t pointer = static_cast<int32_t>(at);
        if (r % 7 == 0) pointer += static_cast<int32_t>(InvMastRecLen);
        else if (r % 11 == 0) pointer = -1;
        if (r % 29 == 0) tag.replace(0, 21, std::string(21, '\0'));
        else if (r % 31 == 0) tag.replace(0, 6, "NONE-" + std::to_string(r % 10));
        else if (r % 37 == 0) tag[20] = 'z';
        if (r % 5 == 0) tag.replace(100, 5, "extra");
        for (int i = 0; i < 4; ++i) tag[78 + i] = static_cast<char>((static_cast<uint32_t>(pointer) >> (8 * i)) & 0xff);
        tags += tag;
    }
    return tags + std::string(60, 'c');
}

void ExpectSameRepair(const PointerRepair& got, const PointerRepair& want) {
    EXPECT_EQ(PointerRepairSummary(got.Counts), PointerRepairSummary(want.Counts));
    EXPECT_EQ(got.NotFound, want.NotFound);
    EXPECT_TRUE(got.Changed == want.Changed);
}

// The repair of a generated shop of several read blocks gives the counts, the numbers not
// found and the tags written of the repair before, byte for byte, from whole files and from
// the files as the window reads them.
TEST_F(ToolsRepairTest, ThePointersOfAGeneratedShopAreRepairedAsBefore) {
    const std::string masters = GeneratedMasters(12000);
    const std::string tags = GeneratedTags(masters);
    const PointerRepair want = PointersAsBefore(masters, tags);
    ASSERT_GT(want.Counts.Updated, 1000);
    ASSERT_GT(want.Counts.NotNeeded, 4000);
    ASSERT_GT(want.Counts.Deleted, 100);
    ASSERT_GT(want.Counts.Bad, 300);
    ExpectSameRepair(RepairTagPointers(masters, tags), want);
    {
        SCOPED_TRACE("in pieces, into memory sized for none");
        FirstMasters first(0);
        for (size_t at = 0; at < masters.size(); at += 333 * InvMastRecLen)
            first.Add(std::string_view(masters).substr(at, 333 * InvMastRecLen), static_cast<int64_t>(at));
        PointerRepair got;
        for (size_t at = 0; at < tags.size(); at += 77 * InvTagRecLen)
            RepairTagPiece(first, std::string_view(tags).substr(at, 77 * InvTagRecLen), static_cast<int64_t>(at), got);
        ExpectSameRepair(got, want);
    }

    // The window over the files, both of several read blocks: its messages and the tag file
    // it leaves are those of the repair before.
    WriteBytes("ZRINVENT.DAT", masters);
    WriteBytes("ZRINVTAG.DAT", tags);
    std::string repaired = tags;
    for (const auto& [offset, rec] : want.Changed) repaired.replace(static_cast<size_t>(offset), rec.size(), rec);
    frmBldInvPtrs& p = PointersWindow();
    for (const std::string& number : want.NotFound) ui_.ExpectMsgBox("Part " + number + " not found!", ui::vbOK);
    ui_.ExpectMsgBox(PointerRepairSummary(want.Counts), ui::vbOK);
    ui::User::Click(p.cmdRebuild);
    EXPECT_EQ(ui_.Messages().size(), want.NotFound.size() + 1);
    EXPECT_EQ(p.ProgressBar2.Value(), static_cast<double>(tags.size() / InvTagRecLen * InvTagRecLen + 1));
    p.Unload();
    EXPECT_TRUE(ReadBytes("ZRINVTAG.DAT") == repaired);
    EXPECT_TRUE(ReadBytes("ZRINVENT.DAT") == masters);
}

TEST_F(ToolsRepairTest, ARebuildKilledMidwayLeavesTheOldOrTheNewFile) {
    std::vector<Inventory::InvMastRec> parts;
    for (int n = 0; n < 20000; ++n) parts.push_back(Master("K-" + std::to_string(n)));
    WriteBytes("ZRINVENT.DAT", Masters(parts));
    const std::string old = Tags({Tag("OLD-1", 0), Tag("OLD-2", 344)});
    TagRebuildCounts counts;
    const std::string fresh = BuildInvTags(ReadBytes("ZRINVENT.DAT"), counts);
    int sawOld = 0, sawNew = 0;
    RunKilledAtRandomMoments(
        16, 7, [&] { WriteBytes("ZRINVTAG.DAT", old); },
        [] {
            ui::HeadlessBackend ui;
            ui.ExpectMsgBox(ui::vbOK);
            frmBldInvTag f;
            f.Show();
            ui::User::Click(f.cmdRebuild);
        },
        [&](int run) {
            if (run == 0) {
                ASSERT_EQ(ReadBytes("ZRINVTAG.DAT"), fresh);
                return;
            }
            // What the main program finds when it next starts.
            Inventory::ResetInventoryState();
            Inventory::AllocateInvTagCache();
            const std::string now = ReadBytes("ZRINVTAG.DAT");
            ASSERT_TRUE(now == old || now == fresh) << "run " << run << ": " << now.size() << " bytes";
            (now == old ? sawOld : sawNew)++;
        });
    RecordProperty("LeftTheOldFile", sawOld);
    RecordProperty("LeftTheNewFile", sawNew);
    EXPECT_GT(sawOld + sawNew, 0);
}

} // namespace
} // namespace tools::test
