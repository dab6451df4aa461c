// scheduler/ConvertRecovery.cpp -- conversions cut short, finished or undone.
#include "scheduler/ConvertRecovery.h"

#include <exception>
#include <map>
#include <string>

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/Amounts.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "scheduler/ConvertToWo.h"
#include "scheduler/EstimateLines.h"
#include "scheduler/SchedDatabase.h"
#include "stores/Inventory.h"
#include "stores/KeepCurrentWo.h"
#include "stores/RcvLog.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/WoPartStock.h"

namespace scheduler {

namespace {

using WorkOrders::CurrWo;
using WorkOrders::CurrWoTag;

const char* const SettleTitle = "Convert to WO";
const std::string SettleCR = "\r";

using common::SixDigits;

std::string ConversionLockName(int32_t wo) { return "W" + basic::Format(wo, "0000000") + ".cnv"; }

data::Recordset& RunAfresh(const char* command, const std::vector<data::Value>& params) {
    data::Recordset& rs = de().ResultSet(command);
    if (rs.IsOpen()) rs.Close();
    return de().Run(command, params);
}

std::string CommentsOnFile(int32_t estimate) {
    data::Recordset& rs = RunAfresh("EstimateByNumber", {estimate});
    std::string comments;
    if (!rs.IsEOF() && !rs["Comments"].IsNull()) comments = rs["Comments"].Text();
    rs.Close();
    return comments;
}

// The record number (from 1) of order `wo` in the open index, 0 when it has none.
int32_t IndexRecordOfOrder(int32_t wo) {
    if (!common::DataFileExists(WorkOrders::OpenWoFileName)) return 0;
    int fn = WorkOrders::OpenActiveWOForReading();
    common::FileCloser close(fn);
    WorkOrders::WoTagRec tag;
    for (int32_t rec = 1;; ++rec) {
        if (WorkOrders::ReadActiveWO(fn, static_cast<int64_t>(rec - 1) * WorkOrders::WoTagRecLen, tag)) return 0;
        if (tag.WorkorderNumber == wo) return rec;
    }
}

// The work file's text, "" when there is none.
std::string WorkFileTextOf(const std::string& name) {
    const std::string path = files::FindFile(common::DataDir + name);
    if (path.empty()) return "";
    // A rewrite cut off left the last whole text beside it.
    files::RestoreSideCopy(path);
    files::File f = files::File::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::Write);
    std::string text(static_cast<size_t>(f.Length()), '\0');
    f.ReadAt(0, text);
    return text;
}

// What settling did with the stock of an order's part lines.
struct StockSettled {
    std::vector<std::string> TakenNow, TakenBefore, Mended, Problems;
};

std::string PartAndQuantity(const std::string& number, int32_t qty) { return number + " (" + std::to_string(qty) + ")"; }

// Each part line of CurrWo taken from stock unless the part's usage history already holds
// this order's entry for it (for the second line of one part, its second entry): the entry
// and the stock are written in one write of the part's master record, so an entry on its
// chain is stock taken. Its tag record, written after the master, is put right when a crash
// came between the two.
StockSettled TakePartsOnce(int32_t wo) {
    StockSettled done;
    std::map<std::string, int> before;   // lines of each part met so far
    WholePartList();
    workorders::PartStockHold held;
    for (size_t i = 0; i < WorkOrders::ListEnd(CurrWo.Parts); ++i) {
        const WorkOrders::WoPartLine& line = CurrWo.Parts[i];
        const std::string number = basic::Trim(common::TrimNull(line.StockNumber));
        const int earlier = before[number]++;
        Inventory::PartChangeRec move;
        move.TagIndex = Inventory::FindInvTag(number);
        if (move.TagIndex < 0) continue;   // not stocked: sold without stock
        int32_t master = -1;
        if (!Inventory::ReadInventory(master, move.TagIndex)) {
            done.Problems.push_back("part '" + number + "' could not be read; its stock was not looked at");
            continue;
        }
        int entries = 0;
        Inventory::WalkUsage(Inventory::CurrMast.UsageHead, [&](int32_t) {
            const Inventory::UsageRec& u = Inventory::CurrUsageRec;
            if (u.WorkorderNumber == wo && basic::Trim(common::TrimNull(u.Part)) == number) ++entries;
            return true;
        });
        if (entries > earlier) {
            done.TakenBefore.push_back(PartAndQuantity(number, line.Quantity));
            if (Inventory::CurrTag.InStock == Inventory::CurrMast.QtyInStock) continue;
            Inventory::CurrTag.InStock = Inventory::CurrMast.QtyInStock;
            if (Inventory::WriteInventory(master, move.TagIndex, false, true))
                done.Mended.push_back(number);
            else
                done.Problems.push_back("the part list's stock of '" + number + "' could not be put right");
            continue;
        }
        move.Qty = line.Quantity;
        move.Cost = line.Cost;
        move.Price = line.Price;
        move.StockNumber = number;
        int16_t stock = 0;
        if (workorders::ApplyPartChange(move, "Convert - Update Inventory", stock) == workorders::PartStockResult::Taken)
            done.TakenNow.push_back(PartAndQuantity(number, line.Quantity));
        else
            done.Problems.push_back("part '" + number + "' was not taken from stock");
    }
    // The stock on disk before the mark says it was taken.
    Inventory::ForceInventoryFiles();
    return done;
}

std::string CommaList(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i];
    return text;
}

// The stock part of the message: what this start took, and what had been taken before.
std::string StockText(const StockSettled& done) {
    if (done.TakenNow.empty() && done.TakenBefore.empty()) return "None of its parts is kept in stock.";
    std::string text;
    if (!done.TakenNow.empty()) text = "Taken from stock now: " + CommaList(done.TakenNow) + ".";
    if (!done.TakenBefore.empty())
        text += (text.empty() ? "" : SettleCR) + "Taken from stock before the conversion stopped, and not again: " +
                CommaList(done.TakenBefore) + ".";
    if (!done.Mended.empty())
        text += SettleCR + "The part list's stock of " + CommaList(done.Mended) + " was made to agree with its part record.";
    return text;
}

} // namespace

bool MarkConverted(int32_t estimate, int32_t wo, const std::string& comments) {
    EstWrite write;
    if (ConvertingWoNumber(estimate) != wo) return false;
    de().Run("SetComments", {ConvertedComments(wo, comments), estimate}).Close();
    de().Run("DeleteConversion", {estimate, wo}).Close();
    write.Commit();
    return true;
}

namespace {

void DropConversionRow(int32_t estimate, int32_t wo) {
    EstWrite write;
    de().Run("DeleteConversion", {estimate, wo}).Close();
    write.Commit();
}

std::string CutShortText(int32_t estimate, int32_t wo) {
    return "Estimate # " + SixDigits(estimate) + " was being converted to Workorder # " + SixDigits(wo) +
           " when the conversion stopped (the program ended before it was done).";
}

void FinishConversion(SettledConversion& r, bool archived) {
    const int32_t wo = r.Workorder;
    std::vector<std::string> problems;
    if (!archived) {
        CurrWoTag = WorkOrders::WoTagRec{};
        CurrWoTag.FileName = WorkOrders::WoFileName(wo);
        int unused = files::NoFile;
        if (!WorkOrders::GetCurrWoRec(false, unused))
            basic::Raise(basic::ErrPermissionDenied, "its work file " + WorkOrders::WoFileName(wo) + " could not be read");
        if (IndexRecordOfOrder(wo) == 0) WorkOrders::AppendActiveWoTag();
        bool tagged = false;
        {
            WorkOrders::KeepCurrentWo keep;
            WorkOrders::CurrWoArchTagPos = -1;
            WorkOrders::GetOldWoRec(wo, SettleTitle, false);
            tagged = WorkOrders::CurrWoArchTagPos >= 0;
        }
        WorkOrders::BuildCurrWoTag();
        if (!tagged && !WorkOrders::WriteArchivedWoTag()) problems.push_back("its archive tag was not written");
    }
    const StockSettled stock = TakePartsOnce(wo);
    problems.insert(problems.end(), stock.Problems.begin(), stock.Problems.end());
    if (!MarkConverted(r.Estimate, wo, CommentsOnFile(r.Estimate))) {
        r.How = Settled::Running;
        r.Text = "The conversion of estimate # " + SixDigits(r.Estimate) + " was settled at another station meanwhile.";
        return;
    }
    r.How = Settled::Finished;
    r.Text = CutShortText(r.Estimate, wo) + SettleCR + SettleCR + "The conversion has now been finished: Workorder # " +
             SixDigits(wo) +
             (archived ? " was archived meanwhile, and the estimate is marked converted."
                       : " is in the list of open workorders, and the estimate is marked converted.") +
             SettleCR + SettleCR + StockText(stock);
    if (!problems.empty()) {
        r.Text += SettleCR + SettleCR + "But:";
        for (const std::string& p : problems) r.Text += SettleCR + "- " + p;
    }
}

void UndoConversion(SettledConversion& r) {
    const std::string name = WorkOrders::WoFileName(r.Workorder);
    const bool hadFile = !files::FindFile(common::DataDir + name).empty();
    RemoveUnfinishedOrder(r.Workorder);
    DropConversionRow(r.Estimate, r.Workorder);
    r.How = Settled::Undone;
    r.Text = CutShortText(r.Estimate, r.Workorder) + SettleCR + SettleCR + "The conversion has been undone: no workorder was written" +
             (hadFile ? " (the unfinished work file " + name + " was removed)" : std::string()) +
             " and nothing was taken from stock. The estimate can be converted again.";
}

} // namespace

int32_t ConvertingWoNumber(int32_t estimate) {
    data::Recordset& rs = RunAfresh("ConversionOfEstimate", {estimate});
    int32_t wo = 0;
    if (!rs.IsEOF() && !rs["WorkorderNumber"].IsNull()) wo = rs["WorkorderNumber"].Long();
    rs.Close();
    return wo;
}

ConversionLock::ConversionLock(int32_t wo) {
    try {
        files::Open(files::ResolveForCreate(common::DataDir + ConversionLockName(wo)), files::Mode::Binary,
                    files::Access::ReadWrite, files::Lock::ReadWrite, fileNumber_);
    } catch (const basic::RuntimeError& e) {
        if (e.Number() != basic::ErrPermissionDenied) throw;
        fileNumber_ = files::NoFile;
    }
}

ConversionLock::~ConversionLock() {
    try {
        Release();
    } catch (...) {
        // A lock that cannot be let go now goes with the process; a file left behind names
        // no conversion and the next start deletes it.
    }
}

void ConversionLock::Release() {
    if (fileNumber_ < 0) return;
    const int fn = fileNumber_;
    fileNumber_ = files::NoFile;
    try {
        files::KillHeld(fn);
    } catch (const basic::RuntimeError&) {
        // Left behind, it names no conversion: the next start deletes it (RemoveLeftLocks).
    }
    files::Close(fn);
}

void RemoveUnfinishedOrder(int32_t wo) {
    const std::string path = common::DataDir + WorkOrders::WoFileName(wo);
    for (const std::string& p : {path, files::SideCopyPath(path), files::SideCopyPath(path) + ".tmp"})
        if (files::FileExists(p)) files::Kill(p);
    if (const int32_t rec = IndexRecordOfOrder(wo)) {
        CurrWoTag = WorkOrders::WoTagRec{};
        WorkOrders::CurrWoTagRecNo = rec;
        WorkOrders::PutActiveWoFileRec();
    }
}

SettledConversion SettleConversion(int32_t estimate, int32_t wo) {
    SettledConversion r;
    r.Estimate = estimate;
    r.Workorder = wo;
    ConversionLock lock(wo);
    if (!lock.Held()) {
        r.Text = "Estimate # " + SixDigits(estimate) + " is being converted to Workorder # " + SixDigits(wo) +
                 " at another station.";
        return r;
    }
    try {
        if (ConvertingWoNumber(estimate) != wo) {
            r.Text = "The conversion of estimate # " + SixDigits(estimate) + " was settled at another station meanwhile.";
            return r;
        }
        common::WriteLog("Convert to WO: estimate " + std::to_string(estimate) + ", workorder " + std::to_string(wo) +
                             " found cut short",
                         common::LogFileNum);
        // An order the main program archived meanwhile exists, though its work file is gone.
        WorkOrders::CurrWoArchTagPos = -1;
        const bool archived = WorkOrders::GetOldWoRec(wo, SettleTitle, false);
        if (archived || WorkOrders::WoTextDamage(WorkFileTextOf(WorkOrders::WoFileName(wo))).empty())
            FinishConversion(r, archived);
        else
            UndoConversion(r);
    } catch (const std::exception& e) {
        r.How = Settled::Failed;
        r.Text = CutShortText(estimate, wo) + SettleCR + SettleCR + "It could not be finished or undone now: " + e.what() + SettleCR + SettleCR +
                 "It is tried again at the next start of XVSched.";
    }
    common::WriteLog("Convert to WO: " + r.Text, common::LogFileNum);
    lock.Release();
    return r;
}

namespace {

// The lock files nobody holds, settled or naming no conversion (a crash came before its
// Conversions row was written, or after it was deleted), deleted: a lock tells only while it
// is held, and whoever settles a conversion makes its lock afresh. One another station
// holds is a conversion running there, and stays.
void RemoveLeftLocks() {
    for (const std::string& name : files::DirAll(common::DataDir + "W*.cnv")) {
        if (name.size() != 12 || name.find_first_not_of("0123456789", 1) != 8) continue;
        try {
            ConversionLock lock(std::stoi(name.substr(1, 7)));
            if (lock.Held()) lock.Release();
        } catch (const basic::RuntimeError& e) {
            common::WriteLog("Convert to WO: " + name + " left: " + e.Description(), common::LogFileNum);
        }
    }
}

} // namespace

std::vector<SettledConversion> SettleConversionsAtStart() {
    std::vector<std::pair<int32_t, int32_t>> underWay;
    data::Recordset& rs = RunAfresh("ConversionsUnderWay", {});
    for (; !rs.IsEOF(); rs.MoveNext()) underWay.emplace_back(rs["EstimateNumber"].Long(), rs["WorkorderNumber"].Long());
    rs.Close();
    // Settling writes what the database says: only once its check has found it sound.
    if (!underWay.empty()) AwaitSchedCheck();
    std::vector<SettledConversion> settled;
    for (const auto& [estimate, wo] : underWay) {
        SettledConversion r = SettleConversion(estimate, wo);
        if (r.How == Settled::Running) continue;
        ui::MsgBox(r.Text, r.How == Settled::Failed ? ui::vbOKOnly | ui::vbExclamation : ui::vbOKOnly | ui::vbInformation,
                   SettleTitle);
        settled.push_back(r);
    }
    RemoveLeftLocks();
    return settled;
}

} // namespace scheduler
