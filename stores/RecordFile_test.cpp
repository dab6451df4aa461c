// A record file read whole or walked through a buffer: the layout rules on hand-made bytes,
// reads in blocks, a file cut during a walk, and both taken while another process rewrites
// the file.
#include "stores/RecordFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/Clock.h"
#include "common/RetryLocked.h"
#include "testing/FileBytes.h"
#include "testing/SecondProcess.h"
#include "testing/TempFolder.h"

namespace {

// Every record a stream walks, with the offset it gives for each.
std::vector<std::string> Walk(RecordFiles::RecordStream& stream, std::vector<int64_t>* offsets = nullptr) {
    std::vector<std::string> out;
    for (std::string_view rec; stream.Next(rec);) {
        EXPECT_EQ(stream.Index(), int64_t(out.size()));
        if (offsets) offsets->push_back(stream.Offset());
        out.emplace_back(rec);
    }
    std::string_view after;
    EXPECT_FALSE(stream.Next(after));   // and stays at its end
    return out;
}

class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = testsupport::MakeTempFolder("recfile"); }
    void TearDown() override {
        files::CloseAll();
        testsupport::RemoveFolder(dir_);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    std::string dir_;
};

TEST_F(RecordFileTest, HeaderRecordsAndCutTailAsTheStoresReadThem) {
    struct Case {
        const char* what;
        std::string bytes;
        int64_t header;
        std::vector<std::string> records;
        std::string headerBytes;
    };
    const std::vector<Case> cases = {
        {"three whole records", "aaaaabbbbbccccc", 0, {"aaaaa", "bbbbb", "ccccc"}, ""},
        {"cut last record left out", "aaaaabbbbbcc", 0, {"aaaaa", "bbbbb"}, ""},
        {"header before the first", "HHHaaaaabbbbb", 3, {"aaaaa", "bbbbb"}, "HHH"},
        {"header and a cut record", "HHHaaaaab", 3, {"aaaaa"}, "HHH"},
        {"header only", "HHH", 3, {}, "HHH"},
        {"shorter than the header", "HH", 3, {}, "HH"},
        {"empty file", "", 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::WriteFileBytes(Path("R.DAT"), c.bytes);
        const auto snap = RecordFiles::Snapshot::ReadFile(Path("r.dat"), {5, c.header});
        ASSERT_EQ(snap.Count(), int64_t(c.records.size()));
        for (size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(snap.Record(int64_t(i)), c.records[i]);
            std::string_view at;
            ASSERT_TRUE(snap.At(c.header + int64_t(i) * 5, at));
            EXPECT_EQ(at, c.records[i]);
        }
        EXPECT_EQ(snap.Header(), c.headerBytes);
        EXPECT_EQ(snap.FileLength(), int64_t(c.bytes.size()));
        // A walk gives the same records at the same offsets.
        files::File f = RecordFiles::OpenForReading(Path("R.DAT"));
        RecordFiles::RecordStream stream(f, {5, c.header}, 10);
        std::vector<int64_t> offsets;
        EXPECT_EQ(Walk(stream, &offsets), c.records);
        for (size_t i = 0; i < offsets.size(); ++i) EXPECT_EQ(offsets[i], c.header + int64_t(i) * 5);
        EXPECT_EQ(stream.FileLength(), int64_t(c.bytes.size()));
    }
}

// A record cut short and completed since with the cut mark (as the next append leaves it)
// is no record: a snapshot finds none at its offset and a walk passes it over, in a buffer
// of one record as of many.
TEST_F(RecordFileTest, ACutAndCompletedSlotIsNoRecordToASnapshotOrAWalk) {
    const std::string cut = std::string(5, 'b') + std::string(7, '\0') + std::string(files::CutRecordMark);
    const std::string a(20, 'a'), c(20, 'c');
    testsupport::WriteFileBytes(Path("ZRINVENT.DAT"), a + cut + c);
    const RecordFiles::Snapshot snap = RecordFiles::Snapshot::ReadFile(Path("ZRINVENT.DAT"), {20});
    EXPECT_EQ(snap.Count(), 3);
    std::string_view rec;
    EXPECT_TRUE(snap.At(0, rec));
    EXPECT_FALSE(snap.At(20, rec));
    ASSERT_TRUE(snap.At(40, rec));
    EXPECT_EQ(rec, c);
    for (const size_t buffer : {size_t(20), size_t(1) << 16}) {
        SCOPED_TRACE(buffer);
        files::File f = RecordFiles::OpenForReading(Path("ZRINVENT.DAT"));
        RecordFiles::RecordStream stream(f, {20}, buffer);
        std::vector<std::pair<int64_t, std::string>> walked;
        for (std::string_view r; stream.Next(r);) walked.emplace_back(stream.Offset(), std::string(r));
        EXPECT_EQ(walked, (std::vector<std::pair<int64_t, std::string>>{{0, a}, {40, c}}));
    }
}

TEST_F(RecordFileTest, OffsetsThatNameNoWholeRecord) {
    testsupport::WriteFileBytes(Path("R.DAT"), "HHaaaaabbbbbcc");
    const auto snap = RecordFiles::Snapshot::ReadFile(Path("R.DAT"), {5, 2});
    ASSERT_EQ(snap.Count(), 2);
    std::string_view rec;
    for (int64_t offset : {-1, 0, 1, 3, 6, 12, 17, 1000}) {
        EXPECT_FALSE(snap.At(offset, rec)) << offset;
        EXPECT_EQ(snap.IndexAt(offset), -1) << offset;
    }
    EXPECT_EQ(snap.IndexAt(7), 1);
    EXPECT_EQ(snap.OffsetOf(1), 7);
    // A chain may name any offset: its bytes are there while they lie within the file,
    // the cut record's bytes included.
    std::string_view bytes;
    ASSERT_TRUE(snap.BytesAt(4, 5, bytes));
    EXPECT_EQ(bytes, "aaabb");
    ASSERT_TRUE(snap.BytesAt(10, 4, bytes));
    EXPECT_EQ(bytes, "bbcc");
    EXPECT_FALSE(snap.BytesAt(10, 5, bytes));
    EXPECT_FALSE(snap.BytesAt(-1, 2, bytes));
}

TEST_F(RecordFileTest, MissingFileIsEmpty) {
    const auto snap = RecordFiles::Snapshot::ReadFile(Path("NONE.DAT"), {5});
    EXPECT_TRUE(snap.Empty());
    EXPECT_EQ(snap.FileLength(), 0);
    files::File none = RecordFiles::OpenForReading(Path("NONE.DAT"));
    RecordFiles::RecordStream stream(none, {5});
    EXPECT_TRUE(Walk(stream).empty());
}

TEST_F(RecordFileTest, ACopiedSnapshotKeepsItsOwnBytes) {
    testsupport::WriteFileBytes(Path("R.DAT"), "HHaaaaabbbbbc");
    std::optional<RecordFiles::Snapshot> original = RecordFiles::Snapshot::ReadFile(Path("R.DAT"), {5, 2});
    RecordFiles::Snapshot copy = *original;
    RecordFiles::Snapshot assigned;
    assigned = copy;
    original.reset();
    for (const RecordFiles::Snapshot* s : {&copy, &assigned}) {
        ASSERT_EQ(s->Count(), 2);
        EXPECT_EQ(s->Record(1), "bbbbb");
        EXPECT_EQ(s->Header(), "HH");
        EXPECT_EQ(s->Bytes(), "HHaaaaabbbbbc");
        EXPECT_EQ(s->FileLength(), 13);
    }
    assigned = RecordFiles::Snapshot();
    EXPECT_TRUE(assigned.Empty());
    EXPECT_TRUE(assigned.Bytes().empty());
}

TEST_F(RecordFileTest, BlocksOfAnySizeGiveTheFileAsIt) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += std::string(7, char('A' + i % 26));
    bytes += "xyz";   // a cut record
    testsupport::WriteFileBytes(Path("R.DAT"), bytes);
    for (size_t block : {size_t(1), size_t(7), size_t(100), size_t(4096), RecordFiles::BlockBytes}) {
        files::File f = RecordFiles::OpenForReading(Path("R.DAT"));
        const auto snap = RecordFiles::Snapshot::Read(f, {7}, block);
        ASSERT_EQ(snap.Count(), 1000) << block;
        std::string all;
        for (int64_t i = 0; i < snap.Count(); ++i) all += snap.Record(i);
        EXPECT_EQ(all, bytes.substr(0, 7000)) << block;
        EXPECT_EQ(snap.Bytes(), bytes) << block;
        // A buffer smaller than a record still takes one at a time.
        RecordFiles::RecordStream stream(f, {7}, block);
        std::string walked;
        for (const std::string& rec : Walk(stream)) walked += rec;
        EXPECT_EQ(walked, bytes.substr(0, 7000)) << block;
    }
}

// The file cut shorter by another open while a walk passes: the walk ends with the last whole
// record it can still read, and gives nothing of the cut one.
TEST_F(RecordFileTest, AWalkEndsWhereTheFileWasCutMeanwhile) {
    std::string bytes;
    for (int i = 0; i < 100; ++i) bytes += std::string(10, char('a' + i % 26));
    testsupport::WriteFileBytes(Path("R.DAT"), bytes);
    files::File f = RecordFiles::OpenForReading(Path("R.DAT"));
    RecordFiles::RecordStream stream(f, {10}, 40);   // four records a buffer
    std::string_view rec;
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(stream.Next(rec));
    std::filesystem::resize_file(Path("R.DAT"), 10 * 13 + 5);   // 13 whole, then half of one
    std::vector<std::string> rest;
    while (stream.Next(rec)) rest.emplace_back(rec);
    ASSERT_EQ(rest.size(), 7u);
    EXPECT_EQ(rest.back(), std::string(10, 'm'));
    EXPECT_EQ(stream.Index(), 12);
    EXPECT_EQ(stream.FileLength(), 1000);   // as the walk began
}

TEST_F(RecordFileTest, WaitsForAWriterThatDeniesReading) {
    testsupport::WriteFileBytes(Path("R.DAT"), "aaaaa");
    files::File writer = files::File::Open(Path("R.DAT"), files::Mode::Binary, files::Access::ReadWrite,
                                           files::Lock::ReadWrite);
    int asked = 0;
    EXPECT_THROW(RecordFiles::OpenForReading(Path("R.DAT"),
                                             [&](const basic::RuntimeError& e) {
                                                 EXPECT_EQ(e.Number(), basic::ErrPermissionDenied);
                                                 ++asked;
                                                 return false;
                                             }),
                 basic::RuntimeError);
    EXPECT_EQ(asked, 1);
    writer.Close();
    EXPECT_EQ(RecordFiles::Snapshot::ReadFile(Path("R.DAT"), {5}).Count(), 1);
}

// A second process rewrites the whole file again and again under the writers' hold, every
// record of one pass bearing that pass's number, and grows it by a record a pass; the
// snapshots and walks taken meanwhile, read in many blocks, hold whole records of one pass
// only.
// (The file is cut to its pass's length first, so the hold is all that keeps a reader from
// a file mid-pass.)
TEST_F(RecordFileTest, SnapshotsAndWalksWhileAnotherProcessWritesHoldOneMoment) {
    constexpr size_t RecLen = 128;
    constexpr int FirstRecords = 512;   // 64 KB: many blocks of 4 KB
    const std::string path = Path("TAGS.DAT");
    const std::string stop = Path("stop");
    testsupport::WriteFileBytes(path, std::string(FirstRecords * RecLen, '\0'));
    testsupport::Channel started;
    const pid_t child = testsupport::Spawn([&] {
        for (int pass = 1; pass < 100000 && !std::filesystem::exists(stop); ++pass) {
            files::File f;
            common::RetryLocked(
                [&] {
                    f = files::File::Open(path, files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite);
                },
                [](const basic::RuntimeError&) { return true; });
            const int records = FirstRecords + pass % 64;
            f.SetLength(int64_t(records) * int64_t(RecLen));
            for (int r = 0; r < records; ++r) {
                std::string rec(RecLen, char(pass % 251 + 1));
                rec.replace(0, 4, std::to_string(1000 + pass % 9000));
                f.WriteAt(int64_t(r) * int64_t(RecLen), rec);
            }
            f.Close();
            if (pass == 1) started.Signal();
            os::Sleep(0);
        }
        return true;
    });
    started.Await();
    std::vector<int> seen;
    // At least 300 snapshots, and on a loaded machine more, with pauses that let the writer
    // in, until it has been seen at work.
    for (int n = 0; n < 300 || (seen.size() <= 2 && n < 5000); ++n) {
        if (n >= 300) os::Sleep(2);
        files::File f = RecordFiles::OpenForReading(path);
        std::vector<std::string> records;
        if (n % 2 == 0) {
            const auto snap = RecordFiles::Snapshot::Read(f, {RecLen}, 4096);
            EXPECT_EQ(snap.FileLength() % int64_t(RecLen), 0);
            for (int64_t i = 0; i < snap.Count(); ++i) records.emplace_back(snap.Record(i));
        } else {   // a walk, its open held to its end as its callers hold it
            RecordFiles::RecordStream stream(f, {RecLen}, 4096);
            EXPECT_EQ(stream.FileLength() % int64_t(RecLen), 0);
            records = Walk(stream);
        }
        f.Close();
        ASSERT_GE(records.size(), size_t(FirstRecords));
        const std::string first = records[0];
        for (size_t i = 0; i < records.size(); ++i)
            ASSERT_EQ(records[i], first) << (n % 2 ? "walk " : "snapshot ") << n << ", record " << i;
        if (seen.empty() || seen.back() != first[RecLen - 1]) seen.push_back(first[RecLen - 1]);
    }
    testsupport::WriteFileBytes(stop, "");
    EXPECT_EQ(testsupport::Join(child), 0);
    // The writer was at work while the snapshots were read.
    EXPECT_GT(seen.size(), 2u);
}

} // namespace
