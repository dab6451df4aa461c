// Loading 500,000 inventory tags into the cache and finding the last part by its number,
// next to a plain pread scan of the same tag file for that number. The load copies raw
// records block by block, so it should stay within twice the plain scan (target: the load
// under 200 ms).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/Globals.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"

using namespace Inventory;

namespace {

constexpr int TagCount = 500000;

std::string Number(int n) { return "PART-" + std::to_string(n); }

struct TagFileFixture {
    std::filesystem::path dir;
    TagFileFixture() {
        dir = std::filesystem::temp_directory_path() / ("inventory-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        common::DataDir = dir.string() + "/";
        std::string tags;
        tags.reserve(static_cast<size_t>(TagCount) * InvTagRecLen);
        for (int i = 0; i < TagCount; ++i) {
            InvTagRec t;
            t.StockNumber = Number(i);
            t.Description = "A PART IN STOCK";
            t.Pricing3 = 1000 + i % 100;
            t.InStock = static_cast<int16_t>(i % 50);
            t.Tag = i * static_cast<int32_t>(InvMastRecLen);
            tags += EncodeInvTag(t);
        }
        std::ofstream(common::DataDir + InvTagFileName, std::ios::binary) << tags;
    }
    ~TagFileFixture() { std::filesystem::remove_all(dir); }
};

TagFileFixture& Fixture() {
    static TagFileFixture f;
    return f;
}

void BM_LoadCacheAndFind(benchmark::State& state) {
    Fixture();
    const std::string wanted = Number(TagCount - 1);
    for (auto _ : state) {
        AllocateInvTagCache();
        int32_t added = 0;
        while (!LoadInvTagBlocks(TagCount, added)) {
        }
        const int32_t index = FindInvTag(wanted);
        if (index != TagCount - 1) state.SkipWithError("part not found");
        benchmark::DoNotOptimize(index);
    }
    state.counters["tags"] = InvTagCount;
}
BENCHMARK(BM_LoadCacheAndFind)->Unit(benchmark::kMillisecond);

void BM_PlainPreadScan(benchmark::State& state) {
    Fixture();
    const std::string wanted = Number(TagCount - 1);
    const std::string path = common::DataDir + InvTagFileName;
    std::string block(16384, '\0');
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        int64_t found = -1;
        for (off_t off = 0;; off += static_cast<off_t>(block.size())) {
            const ssize_t n = ::pread(fd, block.data(), block.size(), off);
            if (n <= 0) break;
            for (ssize_t k = 0; k + 128 <= n; k += 128)
                if (std::strncmp(block.data() + k, wanted.c_str(), 21) == 0) found = off + k;
        }
        ::close(fd);
        if (found < 0) state.SkipWithError("part not found");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PlainPreadScan)->Unit(benchmark::kMillisecond);

} // namespace
