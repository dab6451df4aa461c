// The payments window's load over an open index of 20,000 orders, next to the index read
// whole with plain reads and the bytes the window shows cut out of each entry on account
// (BM_PlainReadOfTheIndex); it should stay within 3x of that. The same load at the big
// shops below is set beside their index read so (BM_WholeIndexRead).
//
// The ageing report, the statement list and the printed statements at a big shop: 200,000
// customers, 20,000 of them on account with 30,000 orders on account among 40,000 open
// orders (and the same at a tenth of the size, and at twice it, to show how the cost
// grows), next to the files read whole with plain reads and only the bytes the report shows
// cut out, no decoder of the stores (BM_WholeIndexRead, BM_WholeIndexAndTagsRead). The
// statements are printed from the window as a clerk prints them, and one printed at that
// shop is set beside one printed at a shop of 250 customers (BM_StatementsPrinted/250).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/InTurns.h"
#include "bench/PlainRead.h"
#include "common/DayNumbers.h"
#include "common/Globals.h"
#include "common/SystemRecords.h"
#include "platform/print/HeadlessBackend.h"
#include "receivables/Ageing.h"
#include "stores/Customers.h"
#include "platform/basic/Dates.h"
#include "platform/os/Clock.h"
#include "receivables/ApplyPayments.h"
#include "receivables/Statements.h"
#include "receivables/frmVavozStatements.h"
#include "platform/ui/Headless.h"
#include "stores/WoIndex.h"
#include "stores/WoRecords.h"

using namespace WorkOrders;

namespace {

constexpr int OrderCount = 20000;

int32_t DayNumber(int day) { return static_cast<int32_t>(basic::DateSerial(2026, 1, 1)) + day + common::DayNumberBase; }

struct IndexFixture {
    std::filesystem::path dir;
    IndexFixture() {
        dir = std::filesystem::temp_directory_path() / ("receivables-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        common::DataDir = dir.string() + "/";
        os::SetTestClock(basic::DateSerial(2026, 12, 31) + 0.5);
        std::ofstream index(dir / OpenWoFileName, std::ios::binary);
        for (int n = 1; n <= OrderCount; ++n) {
            WoTagRec tag;
            tag.WorkorderNumber = n;
            tag.CustomerNumber = 1 + n % 500;
            tag.CustomerName = "Customer,Number " + std::to_string(tag.CustomerNumber);
            // Half the shop's open orders are on account, some index slots are free.
            tag.Status = n % 2 ? StatusOnAcct : StatusOpen;
            if (n % 17 == 0) tag.WorkorderNumber = 0;
            tag.Totals.Subtotal[CatLabor] = 5000 + n % 331;
            tag.Totals.WorkorderTotal = tag.Totals.Subtotal[CatLabor];
            tag.Totals.Date[DateClosed] = DayNumber(n % 360);
            tag.Totals.SplitType[0] = 3;
            tag.Totals.SplitAmount[0] = 1000;
            tag.Totals.SplitDate[0] = DayNumber(n % 360);
            tag.FileName = "W" + std::to_string(10000000 + n).substr(1) + ".pvn";
            const std::string rec = EncodeWoTag(tag);
            index.write(rec.data(), static_cast<std::streamsize>(rec.size()));
        }
    }
    ~IndexFixture() { std::filesystem::remove_all(dir); }
};

// The fixture's shop made the one in use: the big shops below are used in between when the
// benchmarks run interleaved.
IndexFixture& Fixture() {
    static IndexFixture f;
    common::DataDir = f.dir.string() + "/";
    os::SetTestClock(basic::DateSerial(2026, 12, 31) + 0.5);
    return f;
}

// The index read whole and, of each entry on account, only the bytes the lists show cut out
// at their places in the entry: its order and customer numbers, its customer's name, its
// total and its dated payments. No decoder of the stores.
int64_t StrictIndexPass(const std::filesystem::path& index) {
    const std::string bytes = ReadWholeFile(index);
    const auto i32 = [](const char* at) {
        int32_t v;
        std::memcpy(&v, at, sizeof v);
        return v;
    };
    int64_t sum = 0;
    for (size_t at = 0; at + WoTagRecLen <= bytes.size(); at += WoTagRecLen) {
        const char* e = bytes.data() + at;
        if (static_cast<uint8_t>(e[TagStatusOffset]) != StatusOnAcct || i32(e) == 0) continue;
        const char* totals = e + WoTagTotalsOffset;
        int64_t balance = i32(totals + WoTotalsTotalOffset);
        for (size_t k = 0; k < static_cast<size_t>(SplitCount); ++k) {
            const int32_t amount = i32(totals + WoTotalsSplitAmountOffset + 4 * k);
            if (amount >= 1 && i32(totals + WoTotalsSplitDateOffset + 4 * k) > 0) balance -= amount;
        }
        const char* name = e + WoTagCustomerNameOffset;
        size_t length = 32;
        while (length > 0 && (name[length - 1] == '\0' || name[length - 1] == ' ')) --length;
        sum += i32(e + WoTagCustomerNumberOffset) + balance + static_cast<int64_t>(length);
    }
    return sum;
}

void BM_PlainReadOfTheIndex(benchmark::State& state) {
    const std::filesystem::path path = Fixture().dir / OpenWoFileName;
    for (auto _ : state) benchmark::DoNotOptimize(StrictIndexPass(path));
}
BENCHMARK(BM_PlainReadOfTheIndex)->Unit(benchmark::kMillisecond);

void BM_PaymentsWindowLoad(benchmark::State& state) {
    Fixture();
    size_t orders = 0;
    for (auto _ : state) {
        receivables::OnAcctWos wos = receivables::LoadOnAcctWos();
        orders = wos.Wos.size();
        benchmark::DoNotOptimize(wos.Customers.data());
    }
    state.counters["orders"] = static_cast<double>(orders);
}
BENCHMARK(BM_PaymentsWindowLoad)->Unit(benchmark::kMillisecond);

// ---- the big shop ---------------------------------------------------------------------------

// A shop of `customers` customers (tags and records written by the codecs), a tenth of them
// on account with one or two orders each, a quarter of the index other orders.
struct BigShop {
    std::filesystem::path dir;
    int customers = 0;
    explicit BigShop(int count) : customers(count) {
        dir = std::filesystem::temp_directory_path() /
              ("receivables-big-bench-" + std::to_string(getpid()) + "-" + std::to_string(count));
        std::filesystem::create_directories(dir);
        std::string tags, recs;
        for (int c = 1; c <= count; ++c) {
            Customers::CustRec r;
            r.CustomerNumber = c;
            r.Lastname = "Last" + std::to_string(c % 977);
            r.Firstname = "First" + std::to_string(c);
            r.Address = std::to_string(c) + " Main Street";
            r.City = "Springfield";
            r.State = "IL";
            r.Zip = "62701";
            r.HomePhone = "555-" + std::to_string(1000 + c % 9000);
            Customers::CustTagRec t;
            t.CustomerNumber = c;
            t.NameKey = Customers::NameKeyOf(r);
            t.SpouseKey = ",";
            t.DataOffset = static_cast<int32_t>(recs.size());
            t.HomePhone = r.HomePhone;
            recs += Customers::EncodeCustRec(r);
            tags += Customers::EncodeCustTag(t);
        }
        std::ofstream(dir / Customers::CustDataFileName, std::ios::binary) << recs;
        std::ofstream(dir / Customers::CustTagFileName, std::ios::binary) << tags;
        // Customers on account spread over all the numbers; orders on account 3 in 4 entries.
        const int onAccount = std::max(1, count / 10);
        std::string index;
        int onAcctOrders = 0;
        for (int n = 1; n <= onAccount * 2; ++n) {
            WoTagRec tag;
            tag.WorkorderNumber = n;
            const bool onAcct = n % 4 != 0;
            const int k = onAcct ? onAcctOrders++ % onAccount : n;
            tag.CustomerNumber = 1 + static_cast<int32_t>((static_cast<int64_t>(k) * 7919) % count);
            tag.CustomerName = "Last" + std::to_string(tag.CustomerNumber % 977) + ",First";
            tag.Status = onAcct ? StatusOnAcct : StatusOpen;
            if (n % 37 == 0) tag.WorkorderNumber = 0;
            tag.Totals.Subtotal[CatLabor] = 5000 + n % 331;
            tag.Totals.WorkorderTotal = tag.Totals.Subtotal[CatLabor];
            tag.Totals.Date[DateOpen] = DayNumber(n % 300);
            tag.Totals.Date[DateClosed] = DayNumber(n % 360);
            tag.Totals.SplitType[0] = 3;
            tag.Totals.SplitAmount[0] = 1000;
            tag.Totals.SplitDate[0] = DayNumber(n % 360);
            tag.FileName = "W" + std::to_string(10000000 + n).substr(1) + ".pvn";
            index += EncodeWoTag(tag);
        }
        std::ofstream(dir / OpenWoFileName, std::ios::binary) << index;
    }
    ~BigShop() { std::filesystem::remove_all(dir); }
    void Use() const {
        common::DataDir = dir.string() + "/";
        os::SetTestClock(basic::DateSerial(2026, 12, 31) + 0.5);
        common::SysRec = {};
        common::SysRec.company_name = "My Shop";
        common::SysRec.vavoz_terms = "Net 30";
    }
};

const BigShop& ShopOf(int customers) {
    static std::map<int, std::unique_ptr<BigShop>> shops;
    std::unique_ptr<BigShop>& shop = shops[customers];
    if (!shop) shop = std::make_unique<BigShop>(customers);
    shop->Use();
    return *shop;
}

int64_t StrictIndexPassOf(const BigShop& shop) { return StrictIndexPass(shop.dir / OpenWoFileName); }

void BM_WholeIndexRead(benchmark::State& state) {
    const BigShop& shop = ShopOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(StrictIndexPassOf(shop));
}
BENCHMARK(BM_WholeIndexRead)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The pairs of shops the statement list's growth and its plain read's are measured at, alike.
void GrowthSizes(benchmark::internal::Benchmark* b) { b->Args({20000, 200000})->Args({200000, 400000}); }

// The same read at two shops in turns, as the statement list's growth is measured: the
// growth of a pass over the same bytes that is linear by its making.
void BM_WholeIndexReadInTurns(benchmark::State& state) {
    ShopOf(static_cast<int>(state.range(0)));
    ShopOf(static_cast<int>(state.range(1)));
    benchshop::InTurns(state, 31, state.range(0), state.range(1), [](int64_t customers) {
        const BigShop& shop = ShopOf(static_cast<int>(customers));
        return benchshop::SecondsOf([&] { benchmark::DoNotOptimize(StrictIndexPassOf(shop)); });
    });
}
BENCHMARK(BM_WholeIndexReadInTurns)->Apply(GrowthSizes)->Unit(benchmark::kMillisecond);

// The index and the tags read whole; of the tags only their numbers and phones (the
// report's) cut out at their places; no decoder.
int64_t StrictIndexAndTagsPass(const BigShop& shop) {
    struct NumberAndPhone {
        int32_t Number;
        std::array<char, 15> Phone;
    };
    int64_t sum = StrictIndexPassOf(shop);
    const std::string tags = ReadWholeFile(shop.dir / Customers::CustTagFileName);
    std::vector<NumberAndPhone> decoded;
    decoded.reserve(tags.size() / Customers::CustTagRecSize);
    for (size_t at = 0; at + Customers::CustTagRecSize <= tags.size(); at += Customers::CustTagRecSize) {
        NumberAndPhone& t = decoded.emplace_back();
        std::memcpy(&t.Number, tags.data() + at, sizeof t.Number);
        std::memcpy(t.Phone.data(), tags.data() + at + 72, t.Phone.size());
    }
    sum += static_cast<int64_t>(decoded.size());
    benchmark::DoNotOptimize(decoded.data());
    return sum;
}

void BM_WholeIndexAndTagsRead(benchmark::State& state) {
    const BigShop& shop = ShopOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(StrictIndexAndTagsPass(shop));
}
BENCHMARK(BM_WholeIndexAndTagsRead)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The same two shops in turns, as the ageing's growth is measured.
void BM_WholeIndexAndTagsReadInTurns(benchmark::State& state) {
    ShopOf(static_cast<int>(state.range(0)));
    ShopOf(static_cast<int>(state.range(1)));
    benchshop::InTurns(state, 31, state.range(0), state.range(1), [](int64_t customers) {
        const BigShop& shop = ShopOf(static_cast<int>(customers));
        return benchshop::SecondsOf([&] { benchmark::DoNotOptimize(StrictIndexAndTagsPass(shop)); });
    });
}
BENCHMARK(BM_WholeIndexAndTagsReadInTurns)->Apply(GrowthSizes)->Unit(benchmark::kMillisecond);

// The ageing window's run: the tags loaded, the orders selected, every customer listed; the
// report's lines.
size_t AgeingRun() {
    Customers::LoadCustomerTags();
    receivables::AgeingReport report;
    receivables::SelectAgeingOrders(report, {-1, DayNumber(365)});
    std::vector<int32_t> all;
    all.reserve(report.Customers.size());
    for (const receivables::AgeingCustomer& c : report.Customers) all.push_back(c.CustomerNumber);
    receivables::ListAgeing(report, all, true);
    benchmark::DoNotOptimize(report.Lines.Text.data());
    return report.Lines.size();
}

void BM_Ageing(benchmark::State& state) {
    ShopOf(static_cast<int>(state.range(0)));
    size_t lines = 0;
    for (auto _ : state) lines = AgeingRun();
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_Ageing)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The ageing at two shops in turns: a tenth of the big shop and the big shop, and the big
// shop and twice it (40,000 on account).
void BM_AgeingInTurns(benchmark::State& state) {
    ShopOf(static_cast<int>(state.range(0)));
    ShopOf(static_cast<int>(state.range(1)));
    benchshop::InTurns(state, 31, state.range(0), state.range(1), [](int64_t customers) {
        ShopOf(static_cast<int>(customers));
        return benchshop::SecondsOf([] { AgeingRun(); });
    });
}
BENCHMARK(BM_AgeingInTurns)->Apply(GrowthSizes)->Unit(benchmark::kMillisecond);

// The payments window's load at the big shop: every order on account, each customer once.
void BM_PaymentsWindowLoadBigShop(benchmark::State& state) {
    ShopOf(static_cast<int>(state.range(0)));
    size_t customers = 0;
    for (auto _ : state) {
        receivables::OnAcctWos wos = receivables::LoadOnAcctWos();
        customers = wos.Customers.size();
        benchmark::DoNotOptimize(wos.Wos.data());
    }
    state.counters["customers"] = static_cast<double>(customers);
}
BENCHMARK(BM_PaymentsWindowLoadBigShop)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_StatementList(benchmark::State& state) {
    ShopOf(static_cast<int>(state.range(0)));
    size_t customers = 0;
    for (auto _ : state) {
        std::vector<receivables::StatementCust> list = receivables::LoadStatementList({-1, DayNumber(365)});
        std::string lines;
        for (const receivables::StatementCust& c : list) lines += receivables::StatementLine(c);
        customers = list.size();
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["customers"] = static_cast<double>(customers);
}
BENCHMARK(BM_StatementList)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The statements window of the shop in use as a clerk leaves it before pressing Print: opened
// (its list and the orders it keeps read), the Pay By date typed and 25 statements chosen,
// spread over the list.
struct ChosenStatements {
    receivables::frmVavozStatements Window;
    static constexpr int Statements = 25;
    ChosenStatements() {
        Window.Load();
        Window.txtDate3.SetText("01/15/2027");
        const int count = Window.List1.ListCount();
        for (int k = 0; k < Statements && k < count; ++k) Window.List1.SetSelected(k * count / Statements, true);
    }
    ~ChosenStatements() { Window.Unload(); }
};

// The printers a statement goes to, headless.
struct InvoicePrinter {
    print::HeadlessBackend Printers;
    InvoicePrinter() {
        Printers.Installed = {{"Invoice"}};
        Printers.DefaultName = "Invoice";
        print::SetBackend(&Printers);
    }
    ~InvoicePrinter() { print::SetBackend(nullptr); }
};

// Print pressed on 25 statements: the window's own work, its check of the orders it keeps
// against the index included.
void BM_StatementsPrinted(benchmark::State& state) {
    ShopOf(static_cast<int>(state.range(0)));
    ui::HeadlessBackend ui;
    InvoicePrinter printer;
    ChosenStatements chosen;
    for (auto _ : state) {
        chosen.Window.cmdPrint_Click();
        benchmark::DoNotOptimize(printer.Printers.Printed.data());
        printer.Printers.Printed.clear();
    }
    state.counters["statements"] = static_cast<double>(chosen.Window.List1.SelCount());
}
BENCHMARK(BM_StatementsPrinted)->Arg(250)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The statement list at two shops in turns (bench/InTurns.h): a tenth of the big shop and
// the big shop, and the big shop and twice it.
void BM_StatementListInTurns(benchmark::State& state) {
    ShopOf(static_cast<int>(state.range(0)));
    ShopOf(static_cast<int>(state.range(1)));
    benchshop::InTurns(state, 31, state.range(0), state.range(1), [](int64_t customers) {
        ShopOf(static_cast<int>(customers));
        return benchshop::SecondsOf([] {
            std::vector<receivables::StatementCust> list = receivables::LoadStatementList({-1, DayNumber(365)});
            std::string lines;
            for (const receivables::StatementCust& c : list) lines += receivables::StatementLine(c);
            benchmark::DoNotOptimize(lines.data());
        });
    });
}
BENCHMARK(BM_StatementListInTurns)->Apply(GrowthSizes)->Unit(benchmark::kMillisecond);

// 25 statements printed at two shops in turns, as BM_StatementsPrinted prints them: before
// each shop's turn its window is opened and the statements chosen, untimed.
void BM_StatementsPrintedInTurns(benchmark::State& state) {
    ui::HeadlessBackend ui;
    InvoicePrinter printer;
    benchshop::InTurns(state, 15, state.range(0), state.range(1), [&](int64_t customers) {
        ShopOf(static_cast<int>(customers));
        ChosenStatements chosen;
        const benchshop::PassTime took = benchshop::SecondsOf([&] {
            chosen.Window.cmdPrint_Click();
            benchmark::DoNotOptimize(printer.Printers.Printed.data());
        });
        printer.Printers.Printed.clear();
        return took;
    });
}
BENCHMARK(BM_StatementsPrintedInTurns)
    ->Args({250, 20000})
    ->Args({250, 200000})
    ->Args({20000, 200000})
    ->Unit(benchmark::kMillisecond);


// The statements window as a clerk meets it: opened on the shop, and one statement printed
// from it (chosen, Print pressed), the window's own work each time.
void BM_StatementsWindowOpen(benchmark::State& state) {
    ShopOf(static_cast<int>(state.range(0)));
    ui::HeadlessBackend ui;
    size_t listed = 0;
    for (auto _ : state) {
        receivables::frmVavozStatements f;
        f.Load();
        listed = static_cast<size_t>(f.List1.ListCount());
        f.Unload();
    }
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_StatementsWindowOpen)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_OneStatementFromTheWindow(benchmark::State& state) {
    ShopOf(static_cast<int>(state.range(0)));
    ui::HeadlessBackend ui;
    print::HeadlessBackend printers;
    printers.Installed = {{"Invoice"}};
    printers.DefaultName = "Invoice";
    print::SetBackend(&printers);
    receivables::frmVavozStatements f;
    f.Load();
    f.txtDate3.SetText("01/15/2027");
    const int middle = f.List1.ListCount() / 2;
    f.List1.SetSelected(middle, true);
    for (auto _ : state) {
        f.cmdPrint_Click();
        benchmark::DoNotOptimize(printers.Printed.data());
        printers.Printed.clear();
    }
    f.Unload();
    print::SetBackend(nullptr);
}
BENCHMARK(BM_OneStatementFromTheWindow)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

