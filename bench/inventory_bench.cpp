// Loading 500,000 inventory tags into the cache and finding the last part by its number,
// next to a plain scan of the same tag file, read whole, for that number. The load copies raw
// records block by block, so it should stay within twice the plain scan (target: the load
// under 200 ms).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/PlainRead.h"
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

// The anchor: the tag file read whole, each tag's number cut out as its step of the read
// comes in and compared with the one wanted.
void BM_PlainPreadScan(benchmark::State& state) {
    Fixture();
    const std::string wanted = Number(TagCount - 1);
    std::string file;
    ReadWholeFileInto(common::DataDir + InvTagFileName, file);   // the memory in place, as the passes find it
    for (auto _ : state) {
        int64_t found = -1;
        size_t at = 0;
        ReadWholeFileCutting(common::DataDir + InvTagFileName, file, [&](size_t done) {
            const std::string_view tags = file;
            for (; at + InvTagRecLen <= done; at += InvTagRecLen)
                if (plainbytes::TextAt(tags, at, StockNumberLen) == wanted) found = static_cast<int64_t>(at);
        });
        if (found < 0) state.SkipWithError("part not found");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PlainPreadScan)->Unit(benchmark::kMillisecond);

} // namespace
