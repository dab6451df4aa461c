// Loading 200,000 customer tags and finding one by name prefix, beside a plain scan of the
// same file with pread: the store's load should stay within 1.5 times the plain scan.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/Globals.h"
#include "stores/Customers.h"

namespace {

constexpr int TagCount = 200000;

// A data directory holding ZRCSTTAG.DAT with TagCount tags; the one looked for is near the end.
const std::string& BenchDir() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/custbench.XXXXXX";
        std::string d = mkdtemp(tmpl);
        std::string file(static_cast<size_t>(TagCount) * Customers::CustTagRecSize, '\0');
        for (int i = 0; i < TagCount; ++i) {
            Customers::CustTagRec t;
            t.CustomerNumber = i + 1;
            t.NameKey = (i == TagCount - 10 ? "Zyzzyva" : "Name" + std::to_string(i)) + std::string(",First");
            t.SpouseKey = ",";
            t.DataOffset = i * 317;
            t.HomePhone = "555-0100";
            file.replace(static_cast<size_t>(i) * Customers::CustTagRecSize, Customers::CustTagRecSize,
                         Customers::EncodeCustTag(t));
        }
        int fd = open((d + "/ZRCSTTAG.DAT").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0 || write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size())) std::abort();
        close(fd);
        std::atexit([] { std::filesystem::remove_all(BenchDir()); });
        return d;
    }();
    return dir;
}

void BM_LoadCustomerTagsAndFindByPrefix(benchmark::State& state) {
    common::DataDir = BenchDir() + "/";
    for (auto _ : state) {
        Customers::LoadCustomerTags();
        int32_t found = -1;
        for (int32_t i = 0; i < Customers::CustTagCount(); ++i)
            if (Customers::CustTagCache[static_cast<size_t>(i)].NameKey.StartsWith("Zyzz")) {
                found = i;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LoadCustomerTagsAndFindByPrefix)->Unit(benchmark::kMillisecond);

// The yardstick: the same file read with pread as the load reads it, four blocks at a time
// (a read of each block alone costs more than the load's reads), each tag's number and name
// compared in place.
void BM_PlainPreadScan(benchmark::State& state) {
    const std::string path = BenchDir() + "/ZRCSTTAG.DAT";
    std::string block(Customers::CustTagRecSize * Customers::CustTagsPerBlock * 4, '\0');
    for (auto _ : state) {
        int fd = open(path.c_str(), O_RDONLY);
        int64_t found = -1;
        off_t off = 0;
        for (ssize_t n; (n = pread(fd, block.data(), block.size(), off)) > 0; off += n) {
            for (ssize_t p = 0; p + 96 <= n; p += 96) {
                int32_t number;
                std::memcpy(&number, block.data() + p, sizeof number);
                if (found < 0 && number != 0 && std::memcmp(block.data() + p + 4, "Zyzz", 4) == 0) found = (off + p) / 96;
            }
        }
        close(fd);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PlainPreadScan)->Unit(benchmark::kMillisecond);

} // namespace
