// bench/SalesBenchShop.h -- the shop of the sales-report benchmarks: 100,000 paid orders in
// the archive tags over two years of days (one in five paid in two payments), and 2,000 open
// and on-account orders with a payment in the last month, written once per program into a
// temporary data directory.
#pragma once

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/PlainRead.h"
#include "platform/basic/Dates.h"
#include "platform/os/Clock.h"
#include "common/Globals.h"
#include "receivables/DailySales.h"
#include "common/DayNumbers.h"
#include "stores/WorkOrders.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"

namespace salesbench {

using namespace WorkOrders;

constexpr int ArchiveCount = 100000;
constexpr int OpenCount = 2000;
// 100,000 orders over about two years of days.
constexpr int Days = 730;

inline int32_t DayNumber(int day) {
    return static_cast<int32_t>(basic::DateSerial(2023, 1, 1)) + day + common::DayNumberBase;
}

inline WorkOrders::WoTotalsRec Figures(int n) {
    WoTotalsRec t;
    t.Subtotal[CatParts] = 10000 + n % 997;
    t.Cost[CatParts] = 6000;
    t.Subtotal[CatLabor] = 5000 + n % 331;
    t.Cost[CatLabor] = 2000;
    t.TaxRate[CatParts] = 60000;
    t.WorkorderTax = (t.Subtotal[CatParts] * 6 + 50) / 100;
    t.WorkorderTotal = t.Subtotal[CatParts] + t.Subtotal[CatLabor] + t.WorkorderTax;
    return t;
}

struct SalesFixture {
    std::filesystem::path dir;
    SalesFixture() {
        dir = std::filesystem::temp_directory_path() / ("daily-sales-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        common::DataDir = dir.string() + "/";
        WorkOrders::PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                                 "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                                 "Other 2 ", "Other 3 ", "Other 4 "};
        os::SetTestClock(basic::DateSerial(2024, 12, 31) + 0.5);

        std::ofstream tags(dir / ArchiveTagFileName, std::ios::binary);
        for (int n = 1; n <= ArchiveCount; ++n) {
            ArchWoTagRec tag;
            tag.WorkorderNumber = n;
            tag.CustomerName = "Customer,Number " + std::to_string(n % 500);
            tag.Status = StatusPaid;
            tag.Type = static_cast<uint8_t>(n % 7 == 2 ? 0 : n % 7);
            tag.Totals = Figures(n);
            const int day = n * Days / ArchiveCount;
            tag.Totals.Date[DateClosed] = DayNumber(day);
            tag.Totals.Date[DatePaid] = DayNumber(day);
            if (n % 5 == 0) {   // one in five paid in two payments
                tag.Totals.PaymentMethod = PayMethodSplit;
                tag.Totals.SplitType[0] = 1;
                tag.Totals.SplitAmount[0] = tag.Totals.WorkorderTotal / 2;
                tag.Totals.SplitDate[0] = DayNumber(day);
                tag.Totals.SplitType[1] = 3;
                tag.Totals.SplitAmount[1] = tag.Totals.WorkorderTotal - tag.Totals.SplitAmount[0];
                tag.Totals.SplitDate[1] = DayNumber(day + 10);
            } else {
                tag.Totals.PaymentMethod = static_cast<uint8_t>(1 + n % 6);
            }
            tag.ArchiveOffset = n;
            const std::string rec = EncodeArchWoTag(tag);
            tags.write(rec.data(), static_cast<std::streamsize>(rec.size()));
        }
        std::ofstream index(dir / OpenWoFileName, std::ios::binary);
        for (int n = 1; n <= OpenCount; ++n) {
            WoTagRec tag;
            tag.WorkorderNumber = ArchiveCount + n;
            tag.CustomerName = "Customer,Open";
            tag.Status = n % 2 ? StatusOnAcct : StatusOpen;
            tag.Totals = Figures(n);
            tag.Totals.SplitType[0] = 2;
            tag.Totals.SplitAmount[0] = 1000;
            tag.Totals.SplitDate[0] = DayNumber(Days - 30 + n % 30);
            tag.Totals.Date[DateClosed] = DayNumber(Days - 40 + n % 30);
            tag.FileName = "W" + std::to_string(10000000 + tag.WorkorderNumber).substr(1) + ".pvn";
            const std::string rec = EncodeWoTag(tag);
            index.write(rec.data(), static_cast<std::streamsize>(rec.size()));
        }
    }
    ~SalesFixture() { std::filesystem::remove_all(dir); }
};

inline SalesFixture& Fixture() {
    static SalesFixture f;
    return f;
}

// The options of a sales report from day `fromDay` (-1: the start box left empty, which the
// report takes as `emptyStart`) to `toDay`.
inline receivables::DailySalesOptions Range(int fromDay, int toDay, int32_t emptyStart) {
    receivables::DailySalesOptions o;
    o.RangeFrom = fromDay < 0 ? emptyStart : DayNumber(fromDay);
    o.RangeTo = DayNumber(toDay);
    o.StartText = "01/01/2023";
    o.EndText = "12/31/2024";
    o.CompanyName = "My Shop";
    return o;
}

// The anchor of the sales reports, a strict pass: both tag files read whole with plain
// reads and, for every tag of a paid, open or on-account order, the bytes the report takes
// cut out where the tag keeps them (number, customer's name, tax mark, status, type and
// the totals, splits included) into a row.
inline int64_t TagFilesReadWholeAndDecoded() {
    constexpr size_t ArchLen = 290, EntryLen = 302, StatusAt = 72, RowLen = 4 + 32 + 3 + 211;
    static std::string held[2], rows;
    const std::string& arch = ReadWholeHeld(Fixture().dir / ArchiveTagFileName, held[0]);
    const std::string& open = ReadWholeHeld(Fixture().dir / OpenWoFileName, held[1]);
    rows.resize((arch.size() / ArchLen + open.size() / EntryLen) * RowLen);
    size_t n = 0;
    const auto cut = [&](const std::string& bytes, size_t at) {
        char* row = rows.data() + n++ * RowLen;
        std::memcpy(row, bytes.data() + at, 4 + 32);                  // number, name
        std::memcpy(row + 36, bytes.data() + at + StatusAt, 3 + 211); // status, type, tax mark, totals
    };
    for (size_t at = 0; at + ArchLen <= arch.size(); at += ArchLen)
        if (arch[at + StatusAt] == StatusPaid) cut(arch, at);
    for (size_t at = 0; at + EntryLen <= open.size(); at += EntryLen)
        if (open[at + StatusAt] == StatusOpen || open[at + StatusAt] == StatusOnAcct) cut(open, at);
    int64_t sum = 0;
    for (size_t r = 0; r < n; ++r) sum += rows[r * RowLen + 37];   // the types, so that none is left out
    return sum;
}

} // namespace salesbench
