// The work-order list over an open index of 20,000 entries: 3,000 orders in each of the
// four lists (one work file each, for the vehicle column) and 8,000 freed slots of archived
// orders. Measured: loading the four lists with and without the vehicle column, and the
// filter of the shown list after each keystroke typed into a filter box (target: each
// keystroke under 50 ms).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/Clock.h"
#include "platform/ui/Headless.h"
#include "common/Globals.h"
#include "common/QuorlixIni.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WoRecords.h"
#include "stores/WorkOrders.h"
#include "workorders/list/WoLists.h"
#include "workorders/list/frmWOList.h"

using namespace WorkOrders;

namespace {

constexpr int IndexEntries = 20000;
constexpr int PerList = 3000;

struct ShopFixture {
    std::filesystem::path dir;
    ShopFixture() {
        dir = std::filesystem::temp_directory_path() / ("wo-list-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "config");
        setenv("QUORLIX_CONFIG_HOME", (dir / "config").c_str(), 1);
        common::DataDir = dir.string() + "/";
        WorkOrders::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                                 "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                                 "Other 2 ", "Other 3 ", "Other 4 "};
        const char* makes[] = {"FORD", "HONDA", "TOYOTA", "CHEVROLET", "NISSAN"};
        std::ofstream index(dir / OpenWoFileName, std::ios::binary);
        int number = 0;
        for (int r = 0; r < IndexEntries; ++r) {
            WoTagRec tag;
            const int list = r % 5;          // 0-3 the four lists, 4 a freed slot
            if (list == 4 || number >= 4 * PerList) {
                index.write(EncodeWoTag(tag).data(), static_cast<std::streamsize>(WoTagRecLen));
                continue;
            }
            ++number;
            ClearWo();
            CurrWo.WorkorderNumber = number;
            CurrWo.Status = list == 1 ? "CLOSED" : list == 2 ? "ON ACCT" : "OPEN";
            CurrWo.Type = list == 3 ? "Estimate" : "Repair";
            CurrWo.Pricing = "Retail";
            CurrWo.Customer.Lastname = "CUSTOMER" + std::to_string(number % 997);
            CurrWo.Customer.Firstname = "PAT";
            CurrWo.Vehicle.Year = std::to_string(1990 + number % 30);
            CurrWo.Vehicle.Make = makes[number % 5];
            CurrWo.Vehicle.Model = "MODEL" + std::to_string(number % 40);
            CurrWo.Vehicle.LicenseNumber = "LIC" + std::to_string(number);
            CurrWo.Totals.WorkorderTotal = number * 137;
            BuildCurrWoTag();
            index.write(EncodeWoTag(CurrWoTag).data(), static_cast<std::streamsize>(WoTagRecLen));
            std::ofstream work(dir / CurrWoTag.FileName, std::ios::binary);
            const std::string text = BuildWoText();
            work.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
    }
    ~ShopFixture() { std::filesystem::remove_all(dir); }
};

ShopFixture& Shop() {
    static ShopFixture shop;
    return shop;
}

void BM_LoadWoTags(benchmark::State& state) {
    Shop();
    ui::HeadlessBackend ui;
    common::WOListHasVehicles = state.range(0) != 0;
    for (auto _ : state) workorders::LoadWoTags();
    state.counters["open rows"] = static_cast<double>(workorders::WoLists()[workorders::ListOpen].Rs.RecordCount());
}
BENCHMARK(BM_LoadWoTags)->Arg(0)->Arg(1)->ArgName("vehicles")->Unit(benchmark::kMillisecond);

// One keystroke: the filter box's text grows by a character and the list filters again.
void BM_FilterAsTheOperatorTypes(benchmark::State& state) {
    Shop();
    ui::HeadlessBackend ui;
    common::WOListHasVehicles = true;
    workorders::LoadWoTags();
    workorders::frmWOList list;
    list.Load();
    list.Form_Activate();
    const std::string typed = "CUSTOMER12";
    size_t at = 0;
    for (auto _ : state) {
        at = at % typed.size() + 1;
        list.txtName.SetText(typed.substr(0, at));
    }
    state.counters["rows shown"] = static_cast<double>(list.DataGrid1.RowCount());
    list.Unload();
}
BENCHMARK(BM_FilterAsTheOperatorTypes)->Unit(benchmark::kMillisecond);

// The same with every filter box in use.
void BM_FilterAllBoxes(benchmark::State& state) {
    Shop();
    ui::HeadlessBackend ui;
    common::WOListHasVehicles = true;
    workorders::LoadWoTags();
    workorders::frmWOList list;
    list.Load();
    list.Form_Activate();
    list.txtName.SetText("CUST");
    list.txtYMM.SetText("FORD");
    list.txtLic.SetText("LIC");
    const std::string typed = "123";
    size_t at = 0;
    for (auto _ : state) {
        at = at % typed.size() + 1;
        list.txtWO.SetText(typed.substr(0, at));
    }
    list.Unload();
}
BENCHMARK(BM_FilterAllBoxes)->Unit(benchmark::kMillisecond);

} // namespace
