// bench/sched_convert_bench.cpp -- an estimate of 200 part lines converted into a work order
// (its lines read, the number, the order's files, the estimate's mark, then each part taken
// from stock with its usage entry), beside the same statements and writes by hand: the
// estimate's rows and the two marks' transactions on SQLite (bench/PlainSqlite.h), the system
// record written back, the work file, its index entry and archive tag written, and for each
// part its usage entry, the stock-move marker, its master and its tag written, each forced to
// disk as the conversion forces it, on copies of the shop's files opened once.
// Goal: within 3x of that (counter "ratio", in the time waited, of the medians of rounds taken
// in turns; "within_goal" 1 when it holds).
// BM_ConvertBesideSmallShop converts the same estimate with a tenth of the big shop's parts
// on file and with all 500,000 (the estimate's parts the last on file), beside the
// conversion with only its 200 parts on file, in turns: goal within 1.5x (counter
// "size_ratio", of the medians).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/InTurns.h"
#include "bench/PlainSqlite.h"

#include "platform/data/Connection.h"
#include "platform/files/Files.h"
#include "common/Database.h"
#include "common/Globals.h"
#include "common/NewDataDir.h"
#include "common/SystemRecords.h"
#include "scheduler/ConvertToWo.h"
#include "scheduler/SchedDatabase.h"
#include "stores/Customers.h"
#include "stores/InvPartFiles.h"
#include "stores/Inventory.h"
#include "stores/WoFile.h"
#include "stores/WorkOrders.h"
#include "testing/TempFolder.h"

namespace {

constexpr int Lines = 200;

int PartsOnFile = Lines;
// The estimate's line i names the part i places from the end of the file.
std::string PartNumber(int i) { return "P" + std::to_string(PartsOnFile - Lines + i); }

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MakeShop() {
    std::vector<Inventory::InvMastRec> parts;
    for (int i = 0; i < PartsOnFile; ++i) {
        Inventory::InvMastRec m;
        m.StockNumber = "P" + std::to_string(i);
        m.Description = "Part";
        m.QtyInStock = 30000;
        m.Pricing = {100, 150, 180, 200};
        parts.push_back(m);
    }
    Inventory::test::WritePartFiles(parts);
    Inventory::AllocateInvTagCache();
    int32_t added = 0;
    while (!Inventory::LoadInvTagBlocks(1 << 20, added)) {
    }
    Customers::CurrCust = {};
    Customers::CurrCust.Record.CustomerNumber = 1;
    Customers::CurrCust.Record.Lastname = "MARLOWE";
    Customers::CurrCust.Record.Firstname = "ADA";
}

void AddEstimate(int32_t estimate) {
    data::Connection& conn = scheduler::de().Conn();
    conn.BeginTrans();
    conn.Execute("insert into Estimates (EstimateNumber, SchedDate, CustomerNumber, VehicleLink, Mechanic, "
                 "TotalPrice, Comments, Status, CreateDate) values (?, 46380, 1, -1, 0, 0, '', 0, 46380)",
                 {estimate});
    for (int i = 0; i < Lines; ++i)
        conn.Execute("insert into Parts (EstimateNumber, PartNumber, PartDesc, Quantity, PartPrice, PartTotal, "
                     "PartCost, PartList) values (?, ?, 'Part', 1, 200, 200, 100, 200)",
                     {estimate, PartNumber(i)});
    conn.CommitTrans();
}

void Convert(int32_t estimate) {
    WorkOrders::ClearWo();
    WorkOrders::CurrWo.Customer = Customers::CurrCust.Record;
    WorkOrders::CurrWo.Status = "OPEN";
    WorkOrders::CurrWo.Type = "Repair";
    const scheduler::ConvertedLines lines = scheduler::FillWoLines(estimate, 46380);
    const scheduler::ConvertResult done = scheduler::WriteConversion(estimate, "", lines);
    if (!done.Written || !done.Problems.empty()) throw std::runtime_error("conversion failed");
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The conversion's statements and writes by hand on the shop of `dir`: its database itself,
// its data files as copies in a folder of their own (the anchor's writes leave the shop's
// files as the conversions find them). Made after a conversion, whose work file gives the
// bytes of one.
class PlainConversion {
public:
    PlainConversion(const std::string& dir, int32_t convertedWo)
        : dir_(dir), own_(testsupport::MakeTempFolder("schedconvertplain")), db_(dir + "/XVSched.mdb"),
          parts_(db_.Prepare("select * from Parts where EstimateNumber = ?")),
          labor_(db_.Prepare("select * from Labors where EstimateNumber = ? order by LaborNumber")),
          sublets_(db_.Prepare("select * from Sublets where EstimateNumber = ? order by SubletNumber")),
          waste_(db_.Prepare("Select * from Waste where EstimateNumber = ? order by WasteNumber asc")),
          notes_(db_.Prepare("select * from Notes where EstimateNumber = ? order by NoteNumber")),
          estimate_(db_.Prepare("select * from Estimates where EstimateNumber = ?")),
          conversion_(db_.Prepare("select * from Conversions where EstimateNumber = ?")),
          addConversion_(db_.Prepare("insert into Conversions (EstimateNumber, WorkorderNumber) values (?, ?)")),
          mark_(db_.Prepare("update Estimates set Comments = ? where EstimateNumber = ?")),
          dropConversion_(db_.Prepare("delete from Conversions where EstimateNumber = ? and WorkorderNumber = ?")) {
        for (const char* name : {"ZRSYSTEM.DAT", "ZROPENWO.DAT", "ZRINCTAG.DAT", "ZRINVENT.DAT", "ZRINVTAG.DAT",
                                 "ZRUSEHST.DAT", "ZRINVENT.MOV"})
            std::filesystem::copy_file(dir + "/" + name, own_ + "/" + name);
        workFile_ = ReadWhole(dir + "/" + WorkOrders::WoFileName(convertedWo));
        if (workFile_.empty()) throw std::runtime_error("no work file to copy");
        const std::string masters = ReadWhole(own_ + "/ZRINVENT.DAT"), tags = ReadWhole(own_ + "/ZRINVTAG.DAT");
        // Each part's records by its stock number, the first 21 bytes of both.
        auto number = [](const std::string& bytes, size_t at) { return std::string(bytes.c_str() + at); };
        for (size_t at = 0; at + MasterSize <= masters.size(); at += MasterSize) masterAt_[number(masters, at)] = static_cast<off_t>(at);
        for (size_t at = 0; at + TagSize <= tags.size(); at += TagSize) tagAt_[number(tags, at)] = static_cast<off_t>(at);
    }
    ~PlainConversion() { testsupport::RemoveFolder(own_); }
    PlainConversion(const PlainConversion&) = delete;
    PlainConversion& operator=(const PlainConversion&) = delete;

    void Convert(int32_t estimate) {
        std::vector<std::string> numbers;
        sqlite3_bind_int(parts_, 1, estimate);
        db_.Rows(parts_, [&](sqlite3_stmt* s) { numbers.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))); });
        for (sqlite3_stmt* rows : {labor_, sublets_, waste_, notes_}) {
            sqlite3_bind_int(rows, 1, estimate);
            db_.Rows(rows);
        }
        const int sys = Open("ZRSYSTEM.DAT");
        char record[1038];
        Check(pread(sys, record, sizeof record, 0) == sizeof record);
        Check(pwrite(sys, record, sizeof record, 0) == sizeof record);
        Force(sys);
        const std::string lockPath = own_ + "/W9999999.cnv";
        const int lockFile = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        Check(lockFile >= 0);

        db_.Exec("BEGIN IMMEDIATE");
        for (sqlite3_stmt* rows : {estimate_, conversion_}) {
            sqlite3_bind_int(rows, 1, estimate);
            db_.Rows(rows);
        }
        sqlite3_bind_int(addConversion_, 1, estimate);
        sqlite3_bind_int(addConversion_, 2, 9999999);
        db_.Run(addConversion_);
        db_.Exec("COMMIT");

        const std::string workPath = own_ + "/W9999999.pvn";
        const int work = ::open(workPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        Check(work >= 0 && pwrite(work, workFile_.data(), workFile_.size(), 0) == static_cast<ssize_t>(workFile_.size()));
        Force(work);
        ForceFolder();
        ::close(work);
        for (const auto& [name, size] : {std::pair<const char*, size_t>{"ZROPENWO.DAT", 302}, {"ZRINCTAG.DAT", 290}}) {
            const int fd = Open(name);
            const std::string entry(size, 'E');
            Check(pwrite(fd, entry.data(), size, lseek(fd, 0, SEEK_END)) == static_cast<ssize_t>(size));
            Force(fd);
            ::close(fd);
        }

        const int masters = Open("ZRINVENT.DAT"), tags = Open("ZRINVTAG.DAT"), usage = Open("ZRUSEHST.DAT"),
                  marker = Open("ZRINVENT.MOV");
        off_t usageEnd = lseek(usage, 0, SEEK_END);
        for (const std::string& n : numbers) {
            const off_t m = masterAt_.at(n), t = tagAt_.at(n);
            char master[MasterSize], tag[TagSize], entry[UsageSize] = {}, move[MoveSize] = {};
            Check(pread(masters, master, MasterSize, m) == MasterSize && pread(tags, tag, TagSize, t) == TagSize);
            std::memcpy(entry, master, 21);
            Check(pwrite(usage, entry, UsageSize, usageEnd) == UsageSize);
            usageEnd += UsageSize;
            Force(usage);
            std::memcpy(move + 9, master, 21);
            Check(pwrite(marker, move, MoveSize, 0) == MoveSize);
            Force(marker);
            Check(pwrite(masters, master, MasterSize, m) == MasterSize);
            Force(masters);
            Check(pwrite(tags, tag, TagSize, t) == TagSize);
            Force(tags);
            Check(pwrite(marker, "", 1, 0) == 1);
        }
        Force(masters);
        Force(tags);
        for (int fd : {masters, tags, usage, marker}) ::close(fd);

        db_.Exec("BEGIN IMMEDIATE");
        sqlite3_bind_int(conversion_, 1, estimate);
        db_.Rows(conversion_);
        benchshop::BindText(mark_, 1, "Workorder # 9999999");
        sqlite3_bind_int(mark_, 2, estimate);
        db_.Run(mark_);
        sqlite3_bind_int(dropConversion_, 1, estimate);
        sqlite3_bind_int(dropConversion_, 2, 9999999);
        db_.Run(dropConversion_);
        db_.Exec("COMMIT");
        ::close(sys);
        ::close(lockFile);
        Check(::unlink(lockPath.c_str()) == 0 && ::unlink(workPath.c_str()) == 0);
    }

private:
    static constexpr size_t MasterSize = 344, TagSize = 128, UsageSize = 76, MoveSize = 30;
    static void Check(bool done) {
        if (!done) throw std::runtime_error("a plain write failed");
    }
    int Open(const char* name) {
        const int fd = ::open((own_ + "/" + name).c_str(), O_RDWR | O_CLOEXEC);
        Check(fd >= 0);
        return fd;
    }
    static void Force(int fd) { Check(::fsync(fd) == 0); }
    void ForceFolder() {
        const int fd = ::open(own_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        Check(fd >= 0);
        Force(fd);
        ::close(fd);
    }

    std::string dir_, own_;
    benchshop::PlainSqlite db_;
    sqlite3_stmt *parts_, *labor_, *sublets_, *waste_, *notes_, *estimate_, *conversion_, *addConversion_, *mark_,
        *dropConversion_;
    std::string workFile_;
    std::map<std::string, off_t> masterAt_, tagAt_;
};

// A data directory with `partsOnFile` parts and the scheduler's database. Two may stand at
// once; Enter points the program at one.
struct ConvertShop {
    std::string dir = testsupport::MakeTempFolder("schedconvert");
    int partsOnFile;
    int32_t estimate = 1;
    explicit ConvertShop(int parts) : partsOnFile(parts) {
        Leave();
        PartsOnFile = partsOnFile;
        std::string error;
        if (!common::CreateDataDir(dir, error)) throw std::runtime_error(error);
        common::DataDir = dir + "/";
        common::GetSysRec(false);
        common::InScheduler = true;
        scheduler::PointDatabases();
        MakeShop();
        // A shop's files are on disk before it is measured: writing a big shop's out during
        // the rounds would slow every forced write of them.
        Inventory::ForceInventoryFiles();
        AddEstimate(estimate);
        Convert(estimate++);   // caches warm once
    }
    ~ConvertShop() {
        Leave();
        testsupport::RemoveFolder(dir);
    }
    static void Leave() {
        scheduler::ResetSchedDatabase();
        common::ResetDatabase();
        Inventory::ResetInventoryState();
        files::CloseAll();
    }
    // The program's files, databases and tag cache those of this shop, the cache loaded and
    // its lookup built as in a program that has run a while.
    void Enter() {
        Leave();
        PartsOnFile = partsOnFile;
        common::DataDir = dir + "/";
        common::GetSysRec(false);
        scheduler::PointDatabases();
        Inventory::AllocateInvTagCache();
        int32_t added = 0;
        while (!Inventory::LoadInvTagBlocks(1 << 20, added)) {
        }
        for (int i = 0; i < Lines; ++i)
            if (Inventory::FindInvTag(PartNumber(i)) < 0) throw std::runtime_error("part not on file");
    }
    // One more estimate made and converted: the conversion's seconds.
    double ConvertOne() {
        AddEstimate(estimate);
        return Seconds([&] { Convert(estimate++); });
    }
};


// The rounds taken in turns: each round's time is mostly its forced writes, which swing with
// whatever else the disk serves.
void BM_Convert200PartLines(benchmark::State& state) {
    ConvertShop shop(Lines);
    PlainConversion plain(shop.dir, common::SysRec.next_workorder_number - 1);
    benchshop::InTurnsWithAnchor(
        state, 9, "ratio", 3, benchshop::TimeOf::Waited,
        [&](int) {
            AddEstimate(shop.estimate);
            const int32_t n = shop.estimate++;
            return benchshop::SecondsOf([&] { Convert(n); });
        },
        [&](int) {
            AddEstimate(shop.estimate);
            const int32_t n = shop.estimate++;
            return benchshop::SecondsOf([&] { plain.Convert(n); });
        });
}

// Argument: the parts on file of the big shop. A conversion's time is mostly its forced
// writes, whose time swings with whatever else the disk serves: the two shops take turns,
// one conversion each, and each shop's median is taken.
void BM_ConvertBesideSmallShop(benchmark::State& state) {
    constexpr int Rounds = 15;
    std::vector<double> small, big;
    for (auto _ : state) {
        ConvertShop smallShop(Lines), bigShop(static_cast<int>(state.range(0)));
        for (int r = 0; r < Rounds; ++r) {
            smallShop.Enter();
            small.push_back(smallShop.ConvertOne());
            bigShop.Enter();
            big.push_back(bigShop.ConvertOne());
        }
    }
    state.counters["small_shop_ms"] = benchshop::MedianOf(small) * 1e3;
    state.counters["median_s"] = benchshop::MedianOf(big);
    state.counters["big_shop_ms"] = benchshop::MedianOf(big) * 1e3;
    state.counters["size_ratio"] = benchshop::MedianOf(big) / benchshop::MedianOf(small);
}

} // namespace

BENCHMARK(BM_Convert200PartLines)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertBesideSmallShop)->Arg(50000)->Arg(500000)->Iterations(1)->Unit(benchmark::kMillisecond);
