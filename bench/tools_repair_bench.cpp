// The inventory repairs of XVTools over 500,000 parts, each next to a strict pass over the
// same files (each read whole with plain reads, only the bytes the repair takes cut out, no
// record codec): the tag rebuild (read the master file, build the tags, rewrite the tag
// file; within 2x of the masters read, the tags' bytes cut out and written and forced, timed
// in turns), the pointer repair (read both, find every tag's master) and the comparison of
// two tag files (both read into part lists and merged), each within 3x of its strict pass.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/data/Recordset.h"
#include "platform/files/Files.h"
#include "stores/InvRecords.h"
#include "bench/BesideAnchor.h"
#include "bench/PlainRead.h"
#include "stores/Inventory.h"
#include "tools/InvCompare.h"
#include "tools/InvTagRepair.h"
#include "tools/Utility.h"

namespace {

constexpr int FullPartCount = 500000;

std::string PartNumber(int n) { return std::to_string(n % 10) + "-" + std::to_string(1000000 + n); }

struct RepairFixture {
    std::filesystem::path dir;
    std::filesystem::path masters, tags, otherTags, scratch;
    int PartCount;
    explicit RepairFixture(int percent) : PartCount(FullPartCount / 100 * percent) {
        dir = std::filesystem::temp_directory_path() / ("tools-repair-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        masters = dir / Inventory::InvMastFileName;
        tags = dir / Inventory::InvTagFileName;
        otherTags = dir / "OTHER.DAT";
        scratch = dir / "SCRATCH.DAT";
        std::ofstream m(masters, std::ios::binary), t(tags, std::ios::binary), o(otherTags, std::ios::binary);
        for (int n = 0; n < PartCount; ++n) {
            Inventory::InvMastRec rec;
            rec.StockNumber = PartNumber(n);
            rec.Description = "PART NUMBER " + std::to_string(n);
            rec.QtyInStock = static_cast<int16_t>(n % 50);
            rec.Deleted = n % 97 == 0;
            m << Inventory::EncodeInvMast(rec);
            Inventory::InvTagRec tag;
            tag.StockNumber = rec.StockNumber;
            tag.Description = rec.Description;
            tag.InStock = rec.QtyInStock;
            // Every hundredth tag points at its neighbour's master.
            tag.Tag = static_cast<int32_t>((n % 100 == 50 ? n - 1 : n) * Inventory::InvMastRecLen);
            t << Inventory::EncodeInvTag(tag);
            if (n % 1000 == 0) ++tag.InStock;
            if (n % 5000 != 1) o << Inventory::EncodeInvTag(tag);
        }
    }
    ~RepairFixture() { std::filesystem::remove_all(dir); }
};

// The shop of `percent` of the big shop's size, made anew when another size was made last.
RepairFixture& Fixture(int percent = 100) {
    static std::unique_ptr<RepairFixture> f;
    if (!f || f->PartCount != FullPartCount / 100 * percent) {
        f.reset();
        f = std::make_unique<RepairFixture>(percent);
    }
    return *f;
}

// Where a master and a tag keep what the repairs take: the number field, the tag's master
// offset, and for the comparison the tag's description and count.
constexpr size_t MastLen = 344, TagLen = 128;
constexpr Cut MasterNumber[] = {{0, 21}};
constexpr Cut TagNumberAndPointer[] = {{0, 21}, {78, 4}};
constexpr Cut TagNumberDescAndCount[] = {{0, 21}, {21, 39}, {76, 2}};

// Argument: the shop's size in percent of the big shop.
// What the tool does: both files opened as the window opens them, the masters read block by
// block, the tags built and the tag file rewritten whole.
void TagRebuild(const RepairFixture& f) {
    int master = files::NoFile, tags = files::NoFile;
    files::Open(f.masters.string(), files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite, master);
    files::Open(f.scratch.string(), files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite, tags);
    tools::TagRebuildCounts counts;
    tools::RebuildTagFile(master, tags, counts);
    files::Close(tags);
    files::Close(master);
    benchmark::DoNotOptimize(counts.TagRecords);
}

// The tag rebuild's anchor, a strict pass: the master file read whole (into memory the pass
// keeps, so that no fresh memory is faulted in), the bytes a tag takes
// cut out of each master where the record keeps them (number, description, prices, stocked
// flag, count) into a tag of 128 with the master's offset, the tags written to a file and
// forced to disk, as the rebuild forces its file.
void ReadAndWriteTheSameBytes(const RepairFixture& f) {
    struct Place {
        size_t from, to, len;
    };
    constexpr Place cuts[] = {{0, 0, 21}, {105, 21, 39}, {265, 60, 16}, {331, 76, 2}, {297, 82, 1}};
    static std::string held, tags;
    const std::string& masters = ReadWholeHeld(f.masters, held);
    tags.resize(masters.size() / MastLen * TagLen);
    for (size_t at = 0, n = 0; at + MastLen <= masters.size(); at += MastLen, ++n) {
        char* tag = tags.data() + n * TagLen;
        for (const Place& c : cuts) std::memcpy(tag + c.to, masters.data() + at + c.from, c.len);
        const uint32_t offset = static_cast<uint32_t>(at);
        std::memcpy(tag + 78, &offset, 4);   // little-endian, as the file keeps it
    }
    const int fd = open((f.dir / "PLAIN.DAT").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    for (size_t done = 0; done < tags.size();) {
        const ssize_t n = write(fd, tags.data() + done, tags.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    fsync(fd);
    close(fd);
}

void BM_TagRebuild(benchmark::State& state) {
    RepairFixture& f = Fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) TagRebuild(f);
}

void BM_ReadAndWriteTheSameBytes(benchmark::State& state) {
    RepairFixture& f = Fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) ReadAndWriteTheSameBytes(f);
}

// The two in turns, the figure of the table.
void BM_TagRebuildBesideAnchor(benchmark::State& state) {
    RepairFixture& f = Fixture(static_cast<int>(state.range(0)));
    benchshop::BesideAnchor(state, 5, [&] { TagRebuild(f); }, [&] { ReadAndWriteTheSameBytes(f); });
}
BENCHMARK(BM_ReadAndWriteTheSameBytes)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TagRebuild)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TagRebuildBesideAnchor)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadAndWriteTheSameBytes)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TagRebuild)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TagRebuildBesideAnchor)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// The pointer repair's strict pass: both files read whole, each master's number field and
// each tag's number field and master offset cut out.
void PlainReadOfMastersAndTags(const RepairFixture& f) {
    static std::string held[2], rows[2];
    benchmark::DoNotOptimize(CutRows(ReadWholeHeld(f.masters, held[0]), MastLen, MasterNumber, rows[0]).data());
    benchmark::DoNotOptimize(CutRows(ReadWholeHeld(f.tags, held[1]), TagLen, TagNumberAndPointer, rows[1]).data());
}

// What the tool does: the master file opened as the window opens it and read block by
// block into the first master of each number, closed, then the tag file opened and read
// block by block into the repairs. (The window then writes the few tags changed; the fixture
// stays as made, so each pass finds the same.)
void PointerRepair(const RepairFixture& f) {
    int master = files::NoFile, tags = files::NoFile;
    int64_t read = 0;
    files::Open(f.masters.string(), files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite, master);
    const tools::FirstMasters first = tools::ReadFirstMasters(master, read);
    files::Close(master);
    files::Open(f.tags.string(), files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite, tags);
    const tools::PointerRepair repair = tools::RepairTagFilePointers(first, tags, read);
    files::Close(tags);
    benchmark::DoNotOptimize(repair.Counts.Updated);
}

void BM_PlainReadOfMastersAndTags(benchmark::State& state) {
    RepairFixture& f = Fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) PlainReadOfMastersAndTags(f);
}

void BM_PointerRepair(benchmark::State& state) {
    RepairFixture& f = Fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) PointerRepair(f);
}

// The two in turns, the figure of the table.
void BM_PointerRepairBesideAnchor(benchmark::State& state) {
    RepairFixture& f = Fixture(static_cast<int>(state.range(0)));
    benchshop::BesideAnchor(state, 5, [&] { PointerRepair(f); }, [&] { PlainReadOfMastersAndTags(f); });
}
BENCHMARK(BM_PlainReadOfMastersAndTags)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PointerRepair)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PointerRepairBesideAnchor)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainReadOfMastersAndTags)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PointerRepair)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PointerRepairBesideAnchor)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// The comparison's strict pass: both tag files read whole, each tag's number, description
// and count cut out.
void BM_PlainReadOfTwoTagFiles(benchmark::State& state) {
    Fixture();
    static std::string held[2], rows[2];
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CutRows(ReadWholeHeld(Fixture().tags, held[0]), TagLen, TagNumberDescAndCount, rows[0]).data());
        benchmark::DoNotOptimize(
            CutRows(ReadWholeHeld(Fixture().otherTags, held[1]), TagLen, TagNumberDescAndCount, rows[1]).data());
    }
}
BENCHMARK(BM_PlainReadOfTwoTagFiles)->Unit(benchmark::kMillisecond);

void BM_CompareTwoTagFiles(benchmark::State& state) {
    for (auto _ : state) {
        tools::PartList one, two;
        data::Recordset differences;
        tools::LoadPartList(tools::InventoryFileKind::Tags, Fixture().tags.string(), one);
        tools::LoadPartList(tools::InventoryFileKind::Tags, Fixture().otherTags.string(), two);
        tools::CompareLists(one, two, differences);
        benchmark::DoNotOptimize(differences.RecordCount());
    }
}
BENCHMARK(BM_CompareTwoTagFiles)->Unit(benchmark::kMillisecond);

} // namespace
