// The worksheet's vehicle summary over 20,000 open orders and 200,000 archive tags, ten of
// each of the vehicle, against a plain read of both index files and of the matched orders
// (counter "ratio", goal 3; "within_goal" 1 when it holds).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/Clock.h"
#include "platform/ui/Headless.h"
#include "common/DayNumbers.h"
#include "common/Globals.h"
#include "customers/VehicleHistoryByVIN.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "stores/WoTestOrder.h"

using namespace WorkOrders;

namespace {

constexpr int OpenCount = 20000;
constexpr int ArchivedCount = 200000;
// Both counts divide by this exactly, so a multiple test plants the right number: one open tag in
// 2,000 and one archive tag in 20,000 carry the VIN, ten in each index.
constexpr int Matches = 10;
const std::string Vin = "1CV4TAL55BH123456";

// Leaves the order in the store's shared current-order state. SaveWo and BuildWoText take no order
// argument, so this has to run just before either of them.
void FillOrder(int32_t number) {
    WorkOrders::test::TestOrder o = WorkOrders::test::OrderOf(number, Vin, "PAID", 0);
    o.Tags = false;
    WorkOrders::test::WriteTestOrder(o);
}

// Builds the whole data directory in its constructor and deletes it in its destructor. The process
// id in the folder name keeps two runs at once from writing over each other.
struct SummaryShop {
    std::filesystem::path dir;
    std::vector<std::string> matchedFiles;
    int32_t today = 0;
    SummaryShop() {
        dir = std::filesystem::temp_directory_path() / ("sched-summary-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        common::DataDir = dir.string() + "/";
        WorkOrders::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                                      "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                                      "Other 2 ", "Other 3 ", "Other 4 "};
        int32_t serial = os::Today();
        today = common::DateToFile(serial);
        {
            std::ofstream tags(dir / OpenWoFileName, std::ios::binary);
            for (int n = 1; n <= OpenCount; ++n) {
                WoTagRec tag;
                tag.WorkorderNumber = n;
                tag.CustomerName = "DOE" + std::to_string(n) + ",JANE";
                tag.VIN = n % (OpenCount / Matches) == 0 ? Vin : "2FT" + std::to_string(100000 + n);
                tag.Status = StatusOpen;
                // Dates fall 0 to 299 days back, inside the one year the summary is asked for. The
                // matched orders land there too: 2000 % 300 is 200 days, 4000 % 300 is 100, 6000 %
                // 300 is 0.
                tag.Totals.Date[DateOpen] = today - n % 300;
                tag.FileName = WoFileName(n);
                const std::string rec = EncodeWoTag(tag);
                tags.write(rec.data(), static_cast<std::streamsize>(rec.size()));
                if (tag.VIN == Vin) {
                    FillOrder(n);
                    // SaveWo is given nothing, so the tag must be made current first. The path is
                    // kept so that the plain read opens the same ten order files.
                    CurrWoTag = tag;
                    SaveWo();
                    matchedFiles.push_back(common::DataDir + WoFileName(n));
                }
            }
        }
        std::string archive;
        std::ofstream tags(dir / ArchiveTagFileName, std::ios::binary);
        for (int n = 1; n <= ArchivedCount; ++n) {
            ArchWoTagRec tag;
            // Archive numbers run from 20,001 to 220,000, clear of the open orders' 1 to 20,000.
            tag.WorkorderNumber = OpenCount + n;
            tag.CustomerName = "ROE" + std::to_string(n) + ",JOHN";
            tag.VIN = n % (ArchivedCount / Matches) == 0 ? Vin : "3FT" + std::to_string(100000 + n);
            tag.Status = StatusPaid;
            tag.Totals.Date[DatePaid] = today - n % 300;
            tag.ArchiveOffset = 0;
            if (tag.VIN == Vin) {
                FillOrder(tag.WorkorderNumber);
                // Taken before the text is appended, so it is where this order starts: 0 for the
                // first match, the first text's length for the second. Tags of other vehicles keep
                // 0 and add no text.
                tag.ArchiveOffset = static_cast<int32_t>(archive.size());
                archive += BuildWoText();
            }
            const std::string rec = EncodeArchWoTag(tag);
            tags.write(rec.data(), static_cast<std::streamsize>(rec.size()));
        }
        // The unnamed stream is closed at the end of this statement, so the archive is fully
        // written before the shop is used.
        std::ofstream(dir / ArchiveFileName, std::ios::binary) << archive;
    }
    ~SummaryShop() { std::filesystem::remove_all(dir); }
};

// Built on the first call and kept until the program exits, when its destructor removes the
// folder.
SummaryShop& Shop() {
    static SummaryShop shop;
    return shop;
}

// A file that can't be opened yields an empty string, not an error.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_VehicleSummary(benchmark::State& state) {
    // Fetched before the loop, so that writing 220,000 tags counts in neither time.
    SummaryShop& shop = Shop();
    ui::HeadlessBackend ui;
    ui.CheckForms = false;
    double summary = 0, plain = 0;
    size_t lines = 0;
    for (auto _ : state) {
        // The plain read goes first in each pass, so the summary then works on files that have
        // just been read.
        plain += Seconds([&] {
            size_t bytes = ReadWhole(common::DataDir + OpenWoFileName).size() +
                           ReadWhole(common::DataDir + ArchiveTagFileName).size() +
                           ReadWhole(common::DataDir + ArchiveFileName).size();
            for (const std::string& f : shop.matchedFiles) bytes += ReadWhole(f).size();
            benchmark::DoNotOptimize(bytes);
        });
        summary += Seconds([&] {
            customers::VehicleSummaryRules rules;
            rules.Years = 1;
            rules.LaborLines = 1;
            rules.StatusInHeader = false;
            rules.Caller = "cmdPrintWorksheet";
            bool found = false;
            lines = customers::VehicleSummaryLines(Vin, rules, found).size();
        });
    }
    // A summary that finds nothing would be quick and meaningless, so the run is marked as failed.
    // The count checked is the last pass's.
    if (lines == 0) state.SkipWithError("no order found");
    state.counters["orders_lines"] = static_cast<double>(lines);
    // Both sums cover the same passes, so no averaging is needed: 0.6 s of summaries over 0.3 s of
    // plain reads gives 2.
    state.counters["ratio"] = summary / plain;
    state.counters["within_goal"] = summary <= 3 * plain ? 1 : 0;
}
BENCHMARK(BM_VehicleSummary)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
