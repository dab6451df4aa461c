// bench/files_bench.cpp -- reading fixed-length records by offset through platform/files,
// next to plain pread of the same file. Target: within 1.5 times pread.
#include "platform/files/Files.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// With 128-byte records the file comes to 128,000,000 bytes. Both constants are 64-bit, so the
// offsets multiplied from them are too.
constexpr int64_t RecordCount = 1000000;
constexpr int64_t RecordSize = 128;

// Holds no path until MakeBenchFile has stored one, so that must run before any benchmark opens
// the file.
std::string& BenchFile() {
    static std::string path;
    return path;
}

// One file of RecordCount records, each filled with a byte of its own number.
void MakeBenchFile() {
    // An unset and an empty TMPDIR both fall back to /tmp.
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/files_bench_XXXXXX";
    // mkstemp writes the chosen name over the X's in place, so it needs the string's own writable
    // buffer, and path names the real file afterwards.
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        std::perror("mkstemp");
        std::exit(1);
    }
    std::string chunk(RecordSize * 1024, '\0');
    for (int64_t done = 0; done < RecordCount; done += 1024) {
        // The cast keeps only the low byte of the record number, so the fill repeats every 256
        // records: record 300 gets the byte 44.
        for (int64_t i = 0; i < 1024; ++i)
            std::fill_n(chunk.begin() + i * RecordSize, RecordSize, char(done + i));
        // The count does not divide by 1024: after 976 full chunks 576 records remain, and the
        // last write is cut to 73,728 bytes.
        const int64_t n = std::min<int64_t>(1024, RecordCount - done) * RecordSize;
        // A partial write ends the program as well, since the benchmarks rely on every record
        // being there.
        if (write(fd, chunk.data(), size_t(n)) != n) {
            std::perror("write");
            std::exit(1);
        }
    }
    close(fd);
    BenchFile() = path;
}

void BM_Pread(benchmark::State& state) {
    const int fd = open(BenchFile().c_str(), O_RDONLY | O_CLOEXEC);
    // Allocated once at the record's size, so the timed loop reuses the same buffer.
    std::string rec(RecordSize, '\0');
    for (auto _ : state) {
        for (int64_t i = 0; i < RecordCount; ++i) {
            if (pread(fd, rec.data(), RecordSize, i * RecordSize) != RecordSize)
                state.SkipWithError("short read");
            benchmark::DoNotOptimize(rec.data());
        }
    }
    close(fd);
    state.SetItemsProcessed(state.iterations() * RecordCount);
}
BENCHMARK(BM_Pread)->Unit(benchmark::kMillisecond);

void BM_FilesGetAt(benchmark::State& state) {
    int n = files::NoFile;
    files::Open(BenchFile(), files::Mode::Binary, files::Access::Read, files::Lock::Shared, n);
    std::string rec(RecordSize, '\0');
    for (auto _ : state) {
        for (int64_t i = 0; i < RecordCount; ++i) {
            if (!files::GetAt(n, i * RecordSize, rec))
                state.SkipWithError("short read");
            benchmark::DoNotOptimize(rec.data());
        }
    }
    files::Close(n);
    state.SetItemsProcessed(state.iterations() * RecordCount);
}
BENCHMARK(BM_FilesGetAt)->Unit(benchmark::kMillisecond);

// The same records by 1-based byte position, the way Get # is written.
void BM_FilesGet(benchmark::State& state) {
    int n = files::NoFile;
    files::Open(BenchFile(), files::Mode::Binary, files::Access::Read, files::Lock::Shared, n);
    std::string rec(RecordSize, '\0');
    for (auto _ : state) {
        for (int64_t i = 0; i < RecordCount; ++i) {
            // Record 0 is at position 1 and record 2 at 257, where GetAt takes 256 for the same
            // record.
            if (!files::Get(n, i * RecordSize + 1, rec))
                state.SkipWithError("short read");
            benchmark::DoNotOptimize(rec.data());
        }
    }
    files::Close(n);
    state.SetItemsProcessed(state.iterations() * RecordCount);
}
BENCHMARK(BM_FilesGet)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's time for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Failed runs are left out, so no ratio is formed from them; a later run of the same name
    // replaces the earlier time. The base class still does the printing.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Made only after the arguments are accepted, so a mistyped flag leaves no file behind.
    MakeBenchFile();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios need only the times kept by the reporter, so the file can go now.
    std::remove(BenchFile().c_str());

    // BM_Pread has no entry when a filter excluded it or it failed. Without a positive time there
    // is nothing to divide by, so no ratios are printed.
    const auto pread = reporter.times.find("BM_Pread");
    if (pread == reporter.times.end() || pread->second <= 0)
        return 0;
    // All three benchmarks report in milliseconds, so the units cancel: 30 ms against 20 ms prints
    // 1.50. A name that did not run is passed over.
    for (const char* name : {"BM_FilesGetAt", "BM_FilesGet"}) {
        const auto it = reporter.times.find(name);
        if (it != reporter.times.end())
            std::printf("%s / BM_Pread: %.2f (target at most 1.50)\n", name,
                        it->second / pread->second);
    }
    benchmark::Shutdown();
    return 0;
}
