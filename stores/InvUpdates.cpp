// stores/InvUpdates.cpp -- the inventory update exchange between running copies.
#include "stores/InvUpdates.h"

#include <cstdio>
#include <exception>
#include <map>
#include <set>
#include <vector>

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/Waiting.h"
#include "stores/Inventory.h"

namespace Inventory {

std::string InvUpdPrefix;
std::string InvUpdFileName;
data::Recordset InvAuditRs;

namespace {

// Queued rows that some update files of the day have received already, by row, with the
// names of those files; a row leaves this table when it is marked sent.
std::map<data::Bookmark, std::set<std::string>> DeliveredTo;

constexpr const char* UpdExtension = ".$$$";

std::string OwnPath() { return common::DataDir + InvUpdFileName; }

// The current time as text to the whole second. Both the queued time and the filter go
// through this text, so a row queued in the current second compares equal, not older.
std::string NowText() {
    const int64_t ms = os::ClockMs();
    return basic::Format(static_cast<double>(ms - ms % 1000) / 86400000.0, "mm/dd/yyyy hh:nn:ss");
}

// The tag record a row stands for; the row keeps no IsStocked, so it goes out as 0.
std::string RecordOfCurrentRow() {
    InvTagRec t;
    t.StockNumber = InvAuditRs["StockNumber"].Text();
    t.Description = InvAuditRs["Description"].Text();
    t.Pricing0 = InvAuditRs["Pricing0"].Long();
    t.Pricing1 = InvAuditRs["Pricing1"].Long();
    t.Pricing2 = InvAuditRs["Pricing2"].Long();
    t.Pricing3 = InvAuditRs["Pricing3"].Long();
    t.InStock = InvAuditRs["InStock"].Integer();
    t.Tag = InvAuditRs["Tag"].Long();
    t.IsStocked = 0;
    t.Dummy = InvAuditRs["Dummy"].Text();
    return EncodeInvTag(t);
}

// Appends `records` to another copy's update file, held exclusively for the append. Ten
// attempts a second apart, then the operator's Retry or Cancel. True when written, or when
// the file is gone (its copy has ended and wants nothing more); false when skipped.
bool AppendToUpdateFile(const std::string& name, const std::string& records) {
    const std::string path = common::DataDir + name;
    int attempts = 0;
    for (;;) {
        // Opening would create the file again; a copy that has ended has deleted it.
        if (!files::FileExists(path)) return true;
        int fn = files::NoFile;
        std::string why;
        try {
            files::Open(path, files::Mode::Binary, files::Access::Write, files::Lock::ReadWrite, fn);
        } catch (const basic::RuntimeError& e) {
            why = e.what();
        }
        if (fn != files::NoFile) {
            bool written = false;
            try {
                files::PutAt(fn, files::LOF(fn), records);   // at the length taken while held
                written = true;
            } catch (const basic::RuntimeError&) {
                // Not written: false, and the records stay for the next broadcast.
            }
            common::CloseFile(fn);
            return written;
        }
        if (++attempts < 10) {
            common::WaitOneSecond();
            continue;
        }
        const int answer = ui::MsgBox("Inventory Update file " + name + " could not be opened." +
                                          "\r" + why + "\r\r" +
                                          "Click RETRY to try again, or CANCEL to skip this file.",
                                      ui::vbRetryCancel | ui::vbExclamation, "BroadcastUpdate");
        if (answer != ui::vbRetry) return false;
    }
}

// One received record: a part this copy knows is read again from the tag file, an
// unknown one is added as received. False when the operator gave up reading a tag.
bool ApplyReceivedTag(const std::string& rec) {
    const int32_t i = FindInvTag(TagStockNumber(rec));
    if (i >= 0) {
        InvTagRec tag;
        if (!ReadInventoryTag(i, tag)) return false;
        InvTagCache.Set(i, tag);
        if (InvList.zLoadRecordset) InvList.zLoadRecordset(i, false, false);
        return true;
    }
    const int32_t index = AppendCachedTag(rec, -1);
    if (InvList.zLoadRecordset) InvList.zLoadRecordset(index, true, false);
    ++InvList.PartCount;
    if (InvList.SetPartCountCaption) {
        char count[16];
        std::snprintf(count, sizeof count, "%7d", InvList.PartCount);
        InvList.SetPartCountCaption(std::string(count) + " Total Parts");
    }
    return true;
}

} // namespace

std::string MakeInvUpdPrefix(int dateSerial) {
    // The log's prefix has the same month character and day after its "XV".
    return "AU" + common::LogPrefix(dateSerial).substr(2);
}

bool ChooseInvUpdFileName() {
    InvUpdPrefix = MakeInvUpdPrefix(os::Today());
    for (int n = 0; n <= 999; ++n) {
        const std::string name = InvUpdPrefix + std::to_string(n) + UpdExtension;
        int fn = files::NoFile;
        if (files::OpenNew(common::DataDir + name, files::Mode::Binary, files::Access::Write,
                           files::Lock::Shared, fn)) {
            common::CloseFile(fn);
            InvUpdFileName = name;
            return true;
        }
    }
    return false;
}

void CreateInvAuditRecordset() {
    InvAuditRs.Close();
    DeliveredTo.clear();
    InvAuditRs.AppendField("AuditTime", data::FieldType::Date);
    InvAuditRs.AppendField("AuditStatus", data::FieldType::Text, 1);
    InvAuditRs.AppendField("StockNumber", data::FieldType::Text, 21);
    InvAuditRs.AppendField("Description", data::FieldType::Text, 39);
    InvAuditRs.AppendField("Pricing0", data::FieldType::Integer);
    InvAuditRs.AppendField("Pricing1", data::FieldType::Integer);
    InvAuditRs.AppendField("Pricing2", data::FieldType::Integer);
    InvAuditRs.AppendField("Pricing3", data::FieldType::Integer);
    InvAuditRs.AppendField("InStock", data::FieldType::Integer);
    InvAuditRs.AppendField("Tag", data::FieldType::Integer);
    InvAuditRs.AppendField("Dummy", data::FieldType::Text, 46);
    InvAuditRs.Open();
}

void AddInvAuditRow() {
    // A part written before the inventory list has loaded still reaches the other copies.
    if (!InvAuditRs.IsOpen()) CreateInvAuditRecordset();
    InvAuditRs.AddNew();
    InvAuditRs["AuditTime"] = data::Value(NowText());
    InvAuditRs["AuditStatus"] = "N";
    InvAuditRs["StockNumber"] = CurrTag.StockNumber;
    InvAuditRs["Description"] = CurrTag.Description;
    InvAuditRs["Pricing0"] = CurrTag.Pricing0;
    InvAuditRs["Pricing1"] = CurrTag.Pricing1;
    InvAuditRs["Pricing2"] = CurrTag.Pricing2;
    InvAuditRs["Pricing3"] = CurrTag.Pricing3;
    InvAuditRs["InStock"] = static_cast<int>(CurrTag.InStock);
    InvAuditRs["Tag"] = CurrTag.Tag;
    InvAuditRs["Dummy"] = CurrTag.Dummy;
    InvAuditRs.Update();
}

void BroadcastUpdate() {
    if (!InvAuditRs.IsOpen()) return;
    struct Row {
        data::Bookmark Mark;
        std::string Record;
        bool Everywhere = true;   // every file of this sending has it
    };
    std::vector<Row> rows;
    for (InvAuditRs.MoveFirst(); !InvAuditRs.IsEOF(); InvAuditRs.MoveNext())
        rows.push_back(Row{InvAuditRs.GetBookmark(), RecordOfCurrentRow()});

    for (const std::string& name : files::DirAll(common::DataDir + InvUpdPrefix + "*" + UpdExtension)) {
        if (name == InvUpdFileName) continue;
        std::string records;
        std::vector<Row*> batch;
        for (Row& r : rows) {
            auto had = DeliveredTo.find(r.Mark);
            if (had != DeliveredTo.end() && had->second.count(name)) continue;
            records += r.Record;
            batch.push_back(&r);
        }
        if (batch.empty()) continue;
        const bool written = AppendToUpdateFile(name, records);
        for (Row* r : batch) {
            if (written)
                DeliveredTo[r->Mark].insert(name);
            else
                r->Everywhere = false;
        }
    }

    // A row that some file missed stays queued for that file.
    for (const Row& r : rows) {
        if (!r.Everywhere) continue;
        InvAuditRs.SetBookmark(r.Mark);
        InvAuditRs["AuditStatus"] = "U";
        InvAuditRs.Update();
        DeliveredTo.erase(r.Mark);
    }
    InvAuditRs.UpdateBatch();
}

namespace {

void BroadcastRowsOf(const std::string& filter) {
    if (!InvAuditRs.IsOpen()) return;
    InvAuditRs.SetFilter(filter);
    if (InvAuditRs.RecordCount() > 0) BroadcastUpdate();
    InvAuditRs.SetFilter("");
}

} // namespace

void BroadcastPendingUpdates() {
    BroadcastRowsOf(data::Criteria("AuditTime", "<", NowText()) + " and " + data::Criteria("AuditStatus", "=", "N"));
}

void BroadcastAllPendingUpdates() { BroadcastRowsOf(data::Criteria("AuditStatus", "=", "N")); }

void EliminateOldAuditFiles() {
    std::vector<std::string> names;
    try {
        names = files::DirAll(common::DataDir + "AU*" + UpdExtension);
    } catch (const basic::RuntimeError&) {
        return;
    }
    const std::string prefix = basic::UCase(InvUpdPrefix);
    for (const std::string& name : names) {
        if (basic::UCase(name.substr(0, prefix.size())) == prefix) continue;
        try {
            files::Kill(common::DataDir + name);
        } catch (const basic::RuntimeError&) {
            // in use or already gone: the next file
        }
    }
}

void CreateAuditFile() {
    if (InvUpdFileName.empty()) return;
    int fn = files::NoFile;
    try {
        files::Open(OwnPath(), files::Mode::Output, files::Access::Write, files::Lock::ReadWrite, fn);
        common::CloseFile(fn);
    } catch (const basic::RuntimeError&) {
        common::CloseFile(fn);
    }
}

void DeleteAuditFile() {
    if (InvUpdFileName.empty()) return;
    try {
        files::Kill(OwnPath());
    } catch (const basic::RuntimeError&) {
        // Already gone, or still held by a reader: the file is only a record of this run.
    }
}

InvUpdState InvUpdFileState() {
    try {
        if (InvUpdFileName.empty() || !files::FileExists(OwnPath())) return InvUpdState::Missing;
        return files::FileLen(OwnPath()) > 0 ? InvUpdState::Pending : InvUpdState::Empty;
    } catch (const basic::RuntimeError&) {
        return InvUpdState::Missing;
    }
}

void ApplyInvUpdates() {
    if (InvUpdFileState() != InvUpdState::Pending) return;
    int fn = files::NoFile;
    try {
        files::Open(OwnPath(), files::Mode::Binary, files::Access::ReadWrite, files::Lock::Write, fn);
    } catch (const basic::RuntimeError&) {
        return;   // a sender holds it: the next tick
    }
    // Counted while held: whole records only (a torn tail is emptied with the rest).
    const int64_t count = files::LOF(fn) / static_cast<int64_t>(InvTagRecLen);
    for (int64_t k = 0; k < count; ++k) {
        std::string rec(InvTagRecLen, '\0');
        bool ok = false;
        for (int failures = 0;; ++failures) {
            try {
                ok = files::GetAt(fn, k * static_cast<int64_t>(InvTagRecLen), rec);
            } catch (const basic::RuntimeError&) {
                // Not read: tried again below, twice at most.
            }
            if (ok || failures == 2) break;
            common::WaitOneSecond();
        }
        if (!ok || !ApplyReceivedTag(rec)) {
            common::CloseFile(fn);
            return;
        }
    }
    // Emptied while this handle still denies writers, so no sender's append can fall
    // between the reading and the emptying.
    try {
        files::SetLength(fn, 0);
    } catch (const basic::RuntimeError&) {
        common::WriteLog("ApplyInvUpdates: could not empty " + InvUpdFileName, common::LogFileNum);
    }
    common::CloseFile(fn);
}

void ResetInvUpdateState() {
    InvAuditRs.Close();
    DeliveredTo.clear();
    InvUpdPrefix.clear();
    InvUpdFileName.clear();
}

void ShutdownWithoutWindows() {
    auto ignoring = [](auto step) {
        try {
            step();
        } catch (const std::exception&) {
            // Ending the program: a step that fails does not keep the others from running.
        }
    };
    ignoring([] { BroadcastAllPendingUpdates(); });
    ignoring([] {
        if (InvAuditRs.IsOpen()) InvAuditRs.Close();
    });
    ignoring([] { DeleteAuditFile(); });
    ignoring([] {
        if (common::LogFileNum != -1) common::CloseFile(common::LogFileNum);
    });
}

} // namespace Inventory
