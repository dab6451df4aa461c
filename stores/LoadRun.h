// stores/LoadRun.h -- several processes writing one data directory at once, each keeping a
// journal of what it did, and a check of the directory against the journals afterwards.
// Test and benchmark code only.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/NewDataDir.h"
#include "common/ProcessLog.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Headless.h"
#include "stores/Customers.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "stores/PurchaseOrders.h"
#include "stores/RcvLog.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoRecords.h"
#include "stores/WoIndex.h"
#include "stores/WorkFileText.h"
#include "stores/WorkOrders.h"

namespace loadrun {

// Work draws a part index below this and Losses walks the same range, so an index stands for the
// same part in the journals and in the check.
inline constexpr int PartCount = 6;
// Losses adds the journalled changes to this figure. One stock move adds at most 3, so a part
// would need more than 10,000 upward moves to pass the 32767 a 16-bit count holds.
inline constexpr int StartingStock = 1000;

inline std::string PartNumber(int p) { return "LOAD-" + std::to_string(p); }

// A data directory from newdatadir with PartCount parts of StartingStock each. Run in the
// parent before the workers fork, so each starts with the part cache loaded.
inline bool Prepare(const std::string& dir, std::string& error) {
    // Only this call is handed `error`; a false return further down leaves the text as it is here.
    if (!common::CreateDataDir(dir, error)) return false;
    common::DataDir = dir + "/";
    // A part cache left by an earlier test of this process would shift the new parts' indexes.
    Inventory::ResetInventoryState();
    // The parts are made in order from an empty cache, so part p lands at cache index p. Work and
    // Losses pass p straight to ReadInventory and rely on that.
    for (int p = 0; p < PartCount; ++p) {
        Inventory::CreateInvRec(PartNumber(p), Inventory::InvTagCount);
        // With -1 ReadInventory takes the master offset from the tag and hands it back here, which
        // WriteInventory below then needs.
        int32_t master = -1;
        if (!Inventory::ReadInventory(master, p)) return false;
        // The count is kept in the master and in the tag. Both are set, since Losses compares each
        // of them with the journals.
        Inventory::CurrMast.QtyInStock = StartingStock;
        Inventory::CurrTag.InStock = StartingStock;
        if (!Inventory::WriteInventory(master, p, false, false)) return false;
    }
    return Customers::LoadCustomerTags();
}

// One worker: `ops` operations picked at random (customers, stock moves, usage and
// receiving entries, orders created, archived and looked up, archive appends), each
// journalled once it returned success. Returns 0, or 1 with the reason on stderr.
// `ordersFirst` makes most operations the several-step ones of work orders.
inline int Work(int id, int ops, const std::string& journalPath, bool ordersFirst = false) {
    os::UseSystemClock();
    ui::HeadlessBackend ui;   // any message box is a failure: none is expected under load
    // Opening truncates, so a journal left in the directory by an earlier run is not mixed with
    // this one.
    std::ofstream journal(journalPath);
    // The seed depends on the id alone (17 for worker 0, 7936 for worker 1), so a worker draws the
    // same sequence in each run; how the processes interleave still varies.
    std::mt19937 rng(static_cast<unsigned>(id * 7919 + 17));
    // Orders this worker made and has not archived yet. A worker archives only from its own list,
    // so two workers do not pick the same order.
    std::vector<int32_t> open;
    // Each worker numbers from a range of its own: worker 0 makes 100001, 100002 and on, worker 1
    // starts at 200001. The ranges stay apart while a worker makes fewer than 100000 orders.
    int32_t nextOrder = (id + 1) * 100000;
    int32_t nextPo = (id + 1) * 100000;
    try {
        for (int k = 0; k < ops; ++k) {
            // Drawn on each pass, even when the operation uses no part. Moving or skipping a draw
            // changes every later pick of the sequence.
            const int part = static_cast<int>(rng() % PartCount);
            // Creating (4) and archiving (5) orders fill four of the eight slots. Receiving (3) is
            // not in the mix, so such a run journals no "R" line.
            static const int orderMix[] = {4, 4, 5, 5, 0, 1, 2, 6};
            switch (ordersFirst ? orderMix[rng() % 8] : static_cast<int>(rng() % 7)) {
            case 0: {
                Customers::InitCustRec();
                // Unique by worker and pass, as "W1N20", and free of blanks, because Losses reads
                // it back as a single word.
                const std::string last = "W" + std::to_string(id) + "N" + std::to_string(k);
                Customers::CurrCust.Record.Lastname = last;
                if (!Customers::WriteCustomer()) throw std::runtime_error("WriteCustomer " + last);
                journal << "C " << last << "\n";
                break;
            }
            case 1: {
                int32_t master = -1;
                if (!Inventory::ReadInventory(master, part)) throw std::runtime_error("ReadInventory");
                // A draw of 0 to 6 becomes -3 to 3: 5 gives 2, 0 gives -3. A change of 0 is still
                // read, written and journalled.
                const int delta = static_cast<int>(rng() % 7) - 3;
                Inventory::CurrMast.QtyInStock = static_cast<int16_t>(Inventory::CurrMast.QtyInStock + delta);
                Inventory::CurrTag.InStock = static_cast<int16_t>(Inventory::CurrTag.InStock + delta);
                if (!Inventory::WriteInventory(master, part, false, false)) throw std::runtime_error("WriteInventory");
                // The change is journalled, not the resulting count. WriteInventory applies the
                // caller's change to what is on file, so the changes of all workers can be summed
                // in any order.
                journal << "S " << part << " " << delta << "\n";
                break;
            }
            case 2: {
                int32_t master = -1;
                if (!Inventory::ReadInventory(master, part)) throw std::runtime_error("ReadInventory");
                // The usage entry goes under the last order number this worker used; the number is
                // not advanced here, so the next order made is still nextOrder + 1.
                WorkOrders::CurrWo.WorkorderNumber = nextOrder;
                const Inventory::UpdateUsage entry(100, 200, 1);
                const int32_t offset = entry.Offset();
                if (!Inventory::WriteInventory(master, part, false, false)) throw std::runtime_error("WriteInventory");
                journal << "U " << part << " " << offset << "\n";
                break;
            }
            case 3: {
                int32_t master = -1;
                if (!Inventory::ReadInventory(master, part)) throw std::runtime_error("ReadInventory");
                // A new number for each receipt, because Losses recognises receipts by PO number,
                // where usage entries are recognised by offset.
                PurchaseOrders::CurrPo.PONumber = ++nextPo;
                const Inventory::UpdateReceiving receipt(files::NoFile, 45000, 2, 2, 300);
                const int32_t offset = receipt.Offset();
                if (offset < 0) throw std::runtime_error("UpdateReceiving");
                // Losses walks the receipts from the master's RcvHead, so the new entry has to be
                // put there before the master is written.
                Inventory::CurrMast.RcvHead = offset;
                if (!Inventory::WriteInventory(master, part, false, false)) throw std::runtime_error("WriteInventory");
                journal << "R " << part << " " << nextPo << "\n";
                break;
            }
            case 4: {
                using namespace WorkOrders;
                ClearWo();
                CurrWo.WorkorderNumber = ++nextOrder;
                CurrWo.Status = "OPEN";
                CurrWo.Type = "Repair";
                CurrWo.Pricing = "Retail";
                // The name repeats the number, 100001 giving "O100001", so that Losses can tell
                // that the record it read has the right contents as well as the right number.
                CurrWo.Customer.Lastname = "O" + std::to_string(nextOrder);
                BuildCurrWoTag();
                SaveWo();
                AppendActiveWoTag();
                WriteArchivedWoTag();
                open.push_back(nextOrder);
                // Written after all the steps above. A worker killed between them leaves an order
                // no journal names, and LostOrders does not ask for it.
                journal << "W " << nextOrder << "\n";
                break;
            }
            case 5: {
                using namespace WorkOrders;
                // With nothing to archive the pass does nothing and journals nothing but still
                // counts, so a worker may do fewer than `ops` operations.
                if (open.empty()) break;
                const size_t pick = rng() % open.size();
                const int32_t number = open[pick];
                // CurrWo may hold a different order, the last one made or archived, so the picked
                // one is loaded before its status is changed.
                if (!GetNewWoRec(number, "load", false)) throw std::runtime_error("GetNewWoRec " + std::to_string(number));
                CurrWo.Status = "PAID";
                SaveWo();
                UpdateActiveWoTag();
                if (!ArchiveWO()) throw std::runtime_error("ArchiveWO " + std::to_string(number));
                // Dropped only once ArchiveWO has succeeded, so that the order cannot be picked a
                // second time.
                open.erase(open.begin() + static_cast<long>(pick));
                journal << "A " << number << "\n";
                break;
            }
            case 6: {
                const std::string text = "LOAD " + std::to_string(id) + " " + std::to_string(k) + "\r\n";
                const int64_t offset = WorkFileText::AppendToArchive("ZRPURCHA.DAT", text);
                // The line end is left off, so the entry stays one journal line: "LOAD 2 17" at
                // offset 340 becomes "T 340 LOAD 2 17".
                journal << "T " << offset << " " << text.substr(0, text.size() - 2) << "\n";
                break;
            }
            }
            // Hands the line to the system before the next operation starts. Text still in the
            // stream's buffer would be lost if the process were killed, and LostOrders would then
            // miss finished work.
            journal.flush();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "worker %d: %s\n", id, e.what());
        return 1;
    }
    return 0;
}

// Forks `workers` processes of `ops` operations each and waits for them; true when all
// ended well.
inline bool RunWorkers(const std::string& dir, int workers, int ops) {
    std::vector<pid_t> pids;
    for (int w = 0; w < workers; ++w) {
        const pid_t pid = fork();
        // _exit ends the child without running the exit handlers or flushing the stdio buffers it
        // copied from the parent. The journal is already closed, as Work has returned by then.
        if (pid == 0) _exit(Work(w, ops, dir + "/journal" + std::to_string(w) + ".txt"));
        pids.push_back(pid);
    }
    bool ok = true;
    for (pid_t pid : pids) {
        int status = 0;
        // Done for each worker even after one has failed, so none is left running or unreaped. A
        // worker ended by a signal counts as failed, since WIFEXITED is false for it.
        waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

// Everything the journals say was done that the data directory does not show, one line each.
inline std::vector<std::string> Losses(const std::string& dir, int workers) {
    std::vector<std::string> losses;
    std::set<std::string> customers;
    // Net change of each part over all workers: 2 and -3 from one and 1 from another make 0, so
    // 1000 is expected. A part no journal names reads as 0.
    std::map<int, int> stock;
    std::map<int, std::set<int32_t>> usage, receipts;
    std::set<int32_t> created, archived;
    std::vector<std::pair<int64_t, std::string>> texts;
    for (int w = 0; w < workers; ++w) {
        // A journal that cannot be opened yields no entries and no loss, so an empty result means
        // little unless RunWorkers also returned true.
        std::ifstream in(dir + "/journal" + std::to_string(w) + ".txt");
        std::string kind;
        while (in >> kind) {
            if (kind == "C") { std::string n; in >> n; customers.insert(n); }
            else if (kind == "S") { int p, d; in >> p >> d; stock[p] += d; }
            else if (kind == "U") { int p; int32_t o; in >> p >> o; usage[p].insert(o); }
            else if (kind == "R") { int p; int32_t po; in >> p >> po; receipts[p].insert(po); }
            else if (kind == "W") { int32_t n; in >> n; created.insert(n); }
            else if (kind == "A") { int32_t n; in >> n; archived.insert(n); }
            else if (kind == "T") { int64_t o; std::string rest; in >> o; std::getline(in, rest); texts.emplace_back(o, rest.substr(1)); }
        }
    }
    common::DataDir = dir + "/";
    files::CloseAll();

    // The workers added customers in processes of their own, which this process's cache knows
    // nothing of, so it is emptied and filled again from the files.
    Customers::ResetCustomerState();
    if (!Customers::LoadCustomerTags()) return {"customer tags unreadable"};
    std::set<std::string> found;
    for (const auto& t : Customers::CustTagCache) {
        Customers::CurrCust.Tag = t;
        // A record that cannot be read is passed over here and shows up below as a lost customer
        // if a journal names it.
        if (Customers::ReadCustomer()) found.insert(common::TrimNull(Customers::CurrCust.Record.Lastname));
    }
    for (const std::string& c : customers)
        if (!found.count(c)) losses.push_back("customer " + c);

    for (int p = 0; p < PartCount; ++p) {
        int32_t master = -1;
        // Gives one line for the part and skips its stock, usage and receipt checks, which would
        // look at whatever part was read before.
        if (!Inventory::ReadInventory(master, p)) { losses.push_back("part unreadable"); continue; }
        const int want = StartingStock + stock[p];
        // Stock must match exactly in both records, so a change applied twice is reported as well
        // as one lost. The other checks only look for what is missing.
        if (Inventory::CurrMast.QtyInStock != want || Inventory::CurrTag.InStock != want)
            losses.push_back("stock of " + PartNumber(p) + ": " + std::to_string(Inventory::CurrMast.QtyInStock) +
                             " / " + std::to_string(Inventory::CurrTag.InStock) + ", journal " + std::to_string(want));
        std::set<int32_t> chain;
        Inventory::WalkUsage(Inventory::CurrMast.UsageHead, [&](int32_t o) { chain.insert(o); return true; });
        for (int32_t o : usage[p])
            if (!chain.count(o)) losses.push_back("usage entry " + std::to_string(o) + " of " + PartNumber(p));
        std::set<int32_t> pos;
        // The walk's offset is ignored: the PO number is taken from CurrRcvRec, which holds the
        // entry the walk has reached.
        Inventory::WalkReceiving(Inventory::CurrMast.RcvHead, [&](int32_t) { pos.insert(Inventory::CurrRcvRec.PoNum); return true; });
        for (int32_t po : receipts[p])
            if (!pos.count(po)) losses.push_back("receipt of PO " + std::to_string(po) + " for " + PartNumber(p));
    }

    WorkOrders::QuietWoOpen = true;
    for (int32_t n : created) {
        const bool isArchived = archived.count(n) != 0;
        // An order named by both a "W" and an "A" line is expected in the archive only. If the
        // read fails, CurrWo is not looked at, as it may still hold the order before.
        const bool read = isArchived ? WorkOrders::GetOldWoRec(n, "check", false)
                                     : WorkOrders::GetNewWoRec(n, "check", false);
        if (!read || WorkOrders::CurrWo.WorkorderNumber != n ||
            common::TrimNull(WorkOrders::CurrWo.Customer.Lastname) != "O" + std::to_string(n))
            losses.push_back(std::string(isArchived ? "archived" : "open") + " order " + std::to_string(n));
    }
    WorkOrders::QuietWoOpen = false;

    const std::string archive = [&] {
        // Read as binary so that positions in the string equal the byte offsets the workers
        // journalled.
        std::ifstream in(files::FindFile(dir + "/ZRPURCHA.DAT"), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    for (const auto& [offset, text] : texts)
        if (offset < 0 || archive.compare(static_cast<size_t>(offset), text.size(), text) != 0)
            losses.push_back("archive text at " + std::to_string(offset));
    return losses;
}

// The record files whose length is not a whole number of records.
inline std::vector<std::string> DamagedRecordFiles(const std::string& dir) {
    std::vector<std::string> damage;
    const struct {
        const char* file;
        size_t length;
    } records[] = {{"ZROPENWO.DAT", WorkOrders::WoTagRecLen}, {"ZRINCTAG.DAT", WorkOrders::ArchWoTagRecLen},
                   {"ZRCSTTAG.DAT", Customers::CustTagRecSize}, {"ZRCSTDAT.DAT", Customers::CustRecSize},
                   {"ZRINVTAG.DAT", Inventory::InvTagRecLen},   {"ZRINVENT.DAT", Inventory::InvMastRecLen},
                   {"ZRUSEHST.DAT", Inventory::UsageRecLen},    {"ZRRCVLOG.DAT", Inventory::RcvLogRecLen}};
    for (const auto& r : records) {
        const std::string path = files::FindFile(dir + "/" + r.file);
        // A file that is not found is no damage, and an empty one passes. With records of 128
        // bytes, a length of 300 leaves 44 over and is reported.
        if (!path.empty() && files::FileLen(path) % static_cast<int64_t>(r.length) != 0)
            damage.push_back(std::string(r.file) + " cut mid-record");
    }
    return damage;
}

// After writers were killed: the orders the journals name that cannot be read, open (or,
// as a kill inside ArchiveWO may leave them, both open and archived) or from the archive.
inline std::vector<std::string> LostOrders(const std::string& dir, int journals) {
    std::set<int32_t> created, archived;
    for (int k = 0; k < journals; ++k) {
        std::ifstream in(dir + "/journal" + std::to_string(k) + ".txt");
        std::string kind;
        int32_t number = 0;
        while (in >> kind) {
            // Other lines are skipped to their end, so that words of a "T" line are not taken for
            // kinds. A last line cut off before its number adds nothing and ends the loop.
            if (kind == "W" && in >> number) created.insert(number);
            else if (kind == "A" && in >> number) archived.insert(number);
            else in.ignore(1 << 20, '\n');
        }
    }
    common::DataDir = dir + "/";
    WorkOrders::QuietWoOpen = true;
    std::vector<std::string> lost;
    for (int32_t n : created) {
        // An archiving killed after it deleted the work file leaves the entry for the next
        // open to free (telling the operator): the order is looked for in the archive.
        bool read = !archived.count(n) && files::FileExists(common::DataDir + WorkOrders::WoFileName(n)) &&
                    WorkOrders::GetNewWoRec(n, "check", false) &&
                    WorkOrders::CurrWo.WorkorderNumber == n;
        // Also reached for an order with no "A" line: a worker killed after ArchiveWO finished but
        // before it journalled leaves the order in the archive only, and it is not lost.
        if (!read) read = WorkOrders::GetOldWoRec(n, "check", false) && WorkOrders::CurrWo.WorkorderNumber == n;
        if (!read) lost.push_back("order " + std::to_string(n) + (archived.count(n) ? " (archived)" : ""));
    }
    WorkOrders::QuietWoOpen = false;
    // With no order journalled the loop above checks nothing; this line keeps such a run from
    // passing as one without losses.
    if (created.empty()) lost.push_back("no order was made");
    return lost;
}

} // namespace loadrun
