// Search as you type in the customer search window: the name search over 100,000 cached
// customers, one run per keystroke of "SMITH,JOHN". Each keystroke must stay under 50 ms,
// the list of matches filled and sorted included; "," (every customer) is the worst case.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "customers/frmCustSearch.h"
#include "platform/ui/Headless.h"
#include "stores/Customers.h"

namespace {

constexpr int CustomerCount = 100000;

// Names drawn from common surnames and first names, so that a short prefix finds many.
void FillCache() {
    static const char* const last[] = {
        "SMITH", "JOHNSON", "WILLIAMS", "BROWN", "JONES", "GARCIA", "MILLER", "DAVIS", "RODRIGUEZ",
        "MARTINEZ", "HERNANDEZ", "LOPEZ", "GONZALEZ", "WILSON", "ANDERSON", "THOMAS", "TAYLOR", "MOORE",
        "JACKSON", "MARTIN", "LEE", "PEREZ", "THOMPSON", "WHITE", "HARRIS", "SANCHEZ", "CLARK", "RAMIREZ",
        "LEWIS", "ROBINSON", "WALKER", "YOUNG", "ALLEN", "KING", "WRIGHT", "SCOTT", "TORRES", "NGUYEN",
        "HILL", "FLORES", "GREEN", "ADAMS", "NELSON", "BAKER", "HALL", "RIVERA", "CAMPBELL", "MITCHELL",
        "CARTER", "ROBERTS", "SMITHERS", "SMITHSON", "SMYTHE", "STEWART", "SIMMONS", "SANDERS"};
    static const char* const first[] = {"JOHN", "MARY", "JAMES", "PATRICIA", "ROBERT", "JENNIFER",
                                        "MICHAEL", "LINDA", "WILLIAM", "ELIZABETH", "DAVID", "BARBARA",
                                        "JOSEPH", "SUSAN", "JOHNNY", "JOANNE", "CHARLES", "KAREN"};
    std::mt19937 rng(17);
    Customers::CustTagCache.clear();
    Customers::CustTagCache.reserve(CustomerCount);
    for (int i = 0; i < CustomerCount; ++i) {
        Customers::CustTagRec t;
        t.CustomerNumber = i + 1;
        t.NameKey = std::string(last[rng() % std::size(last)]) + "," + first[rng() % std::size(first)];
        t.SpouseKey = i % 3 == 0 ? std::string(",") + first[rng() % std::size(first)] : std::string(",");
        t.HomePhone = "555-0100";
        t.RecordNumber = i + 1;
        Customers::CustTagCache.push_back(t);
    }
}

void BM_NameSearchPerKeystroke(benchmark::State& state) {
    ui::HeadlessBackend ui;
    FillCache();
    customers::frmCustSearch f;
    f.Load();
    const std::string typed = std::string("SMITH,JOHN").substr(0, static_cast<size_t>(state.range(0)));
    f.NameKey.SetText(typed);
    for (auto _ : state) {
        f.cmdSearch_Click();
        benchmark::DoNotOptimize(f.CustList.ListCount());
    }
    state.SetLabel("\"" + typed + "\": " + std::to_string(f.CustList.ListCount()) + " lines");
}
BENCHMARK(BM_NameSearchPerKeystroke)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

void BM_NameSearchEveryCustomer(benchmark::State& state) {
    ui::HeadlessBackend ui;
    FillCache();
    customers::frmCustSearch f;
    f.Load();
    f.NameKey.SetText(",");
    for (auto _ : state) {
        f.cmdSearch_Click();
        benchmark::DoNotOptimize(f.CustList.ListCount());
    }
    state.SetLabel(std::to_string(f.CustList.ListCount()) + " lines");
}
BENCHMARK(BM_NameSearchEveryCustomer)->Unit(benchmark::kMillisecond);

} // namespace
