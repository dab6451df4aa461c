// tools/PayrollChains.cpp -- the payroll-history pointer rebuild.
#include "tools/PayrollChains.h"

#include <algorithm>
#include <unordered_map>

#include "common/Amounts.h"
#include "common/Employees.h"
#include "platform/basic/Bytes.h"
#include "platform/basic/Format.h"
#include "platform/files/Files.h"
#include "platform/basic/Strings.h"
#include "stores/Payroll.h"
#include "stores/RecordFile.h"
#include "tools/Utility.h"

namespace tools {

namespace {

struct LiveEntry {
    int32_t EmpNumber;
    int32_t Date;
    int64_t Offset;
    int32_t Prev;   // the link on file, kept so the relink never goes back to the entry
};

// The name field with its NULs as blanks, trimmed.
std::string NameOf(std::string name) {
    std::replace(name.begin(), name.end(), '\0', ' ');
    return basic::Trim(name);
}

// Each employee's live entries (PayrollDate above 0) side by side, the employees by number
// and each one's entries by date, then file order.
struct Grouped {
    std::vector<LiveEntry> Entries;
    std::vector<std::pair<size_t, size_t>> Groups;   // [first, end) in Entries, by number
};

// Groups the live entries as they come: all of them in one array of the file's order with
// their employee's group, put side by side by a count of each group's entries once the walk
// is done. A file is written in date order but for back-dated payrolls, so the file order
// is mostly the date order already. One array of a few allocations, however many employees
// a shop pays: a vector per employee regrown entry by entry faulted fresh memory every run.
class LiveEntryGroups {
public:
    explicit LiveEntryGroups(size_t records) {
        entries_.reserve(records);
        groupOfEntry_.reserve(records);
    }
    // Each whole record, not cut, in file order.
    void Add(int64_t offset, std::string_view rec) {
        const int32_t date = basic::GetI32(rec, Payroll::PayrollOffDate);
        if (date <= 0) return;
        const int32_t number = basic::GetI32(rec, Payroll::PayrollOffEmpNumber);
        const auto [group, added] = groupOf_.try_emplace(number, static_cast<uint32_t>(numbers_.size()));
        if (added) numbers_.push_back(number);
        entries_.push_back({number, date, offset, basic::GetI32(rec, Payroll::PayrollOffPrev)});
        groupOfEntry_.push_back(group->second);
    }
    Grouped Sorted() {
        // Where each group starts once the groups stand in number order.
        std::vector<uint32_t> order(numbers_.size());
        for (uint32_t g = 0; g < order.size(); ++g) order[g] = g;
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return numbers_[a] < numbers_[b]; });
        std::vector<size_t> count(numbers_.size(), 0);
        for (const uint32_t g : groupOfEntry_) ++count[g];
        std::vector<size_t> start(numbers_.size(), 0);
        Grouped out;
        out.Groups.reserve(order.size());
        size_t at = 0;
        for (const uint32_t g : order) {
            start[g] = at;
            out.Groups.emplace_back(at, at + count[g]);
            at += count[g];
        }
        out.Entries.resize(entries_.size());
        for (size_t k = 0; k < entries_.size(); ++k) out.Entries[start[groupOfEntry_[k]]++] = entries_[k];
        const auto byDate = [](const LiveEntry& a, const LiveEntry& b) { return a.Date < b.Date; };
        for (const auto& [from, to] : out.Groups) {
            const auto b = out.Entries.begin() + static_cast<std::ptrdiff_t>(from),
                       e = out.Entries.begin() + static_cast<std::ptrdiff_t>(to);
            if (!std::is_sorted(b, e, byDate)) std::stable_sort(b, e, byDate);
        }
        return out;
    }

private:
    std::vector<LiveEntry> entries_;
    std::vector<uint32_t> groupOfEntry_;
    std::vector<int32_t> numbers_;   // of each group, in the order first met
    std::unordered_map<int32_t, uint32_t> groupOf_;
};

PayrollChainRebuild RebuildFromGroups(const Grouped& grouped, std::string_view employees) {
    using common::EmployeeRecLen;
    PayrollChainRebuild r;
    // The first record of each employee number.
    std::unordered_map<int32_t, size_t> firstRecord;
    for (size_t at = 0; at + EmployeeRecLen <= employees.size(); at += EmployeeRecLen)
        if (!files::IsCutRecord(employees.substr(at, EmployeeRecLen)))
            firstRecord.emplace(common::DecodeEmployee(employees.substr(at, EmployeeRecLen)).EmpNumber, at);

    // Only an entry's link changes: only the link is written back.
    r.Links.reserve(grouped.Entries.size());
    auto relinkEntry = [&](const LiveEntry& e, int32_t prev) {
        ++r.Counts.PrRecords;
        if (e.Prev == prev) return;
        r.Links.emplace_back(e.Offset, prev);
        ++r.Counts.PrUpdates;
    };
    auto updateEmployee = [&](int32_t number, int64_t newest) {
        auto found = firstRecord.find(number);
        if (found == firstRecord.end()) {
            ++r.Counts.EmpErrors;
            return;
        }
        ++r.Counts.EmpRecords;
        const std::string raw(employees.substr(found->second, EmployeeRecLen));
        common::EmployeeRec emp = common::DecodeEmployee(raw);
        std::string suffix;
        if (emp.LastPayrollOffset != newest) {
            const std::string read = common::EncodeEmployee(emp);
            emp.LastPayrollOffset = static_cast<int32_t>(newest);
            r.Employees.emplace_back(static_cast<int64_t>(found->second),
                                     WithChangedBytes(raw, read, common::EncodeEmployee(emp)));
            ++r.Counts.EmpUpdates;
            suffix = " updated.";
        }
        r.Lines.push_back(common::SixDigits(number) + " " + NameOf(emp.EmpName) + suffix);
    };

    r.Lines.reserve(grouped.Groups.size());
    for (const auto& [from, to] : grouped.Groups) {
        int32_t prev = -1;   // the oldest ends the chain
        for (size_t k = from; k < to; ++k) {
            relinkEntry(grouped.Entries[k], prev);
            prev = static_cast<int32_t>(grouped.Entries[k].Offset);
        }
        updateEmployee(grouped.Entries[to - 1].EmpNumber, grouped.Entries[to - 1].Offset);
    }
    return r;
}

} // namespace

PayrollChainRebuild RebuildPointers(std::string_view payroll, std::string_view employees) {
    using Payroll::PayrollRecLen;
    LiveEntryGroups groups(payroll.size() / PayrollRecLen);
    for (size_t at = 0; at + PayrollRecLen <= payroll.size(); at += PayrollRecLen) {
        const std::string_view rec = payroll.substr(at, PayrollRecLen);
        if (!files::IsCutRecord(rec)) groups.Add(static_cast<int64_t>(at), rec);
    }
    return RebuildFromGroups(groups.Sorted(), employees);
}

PayrollChainRebuild RebuildPointers(int payroll, std::string_view employees) {
    RecordFiles::RecordStream records(payroll, {Payroll::PayrollRecLen});
    LiveEntryGroups groups(static_cast<size_t>(records.FileLength()) / Payroll::PayrollRecLen);
    for (std::string_view rec; records.Next(rec);) groups.Add(records.Offset(), rec);
    return RebuildFromGroups(groups.Sorted(), employees);
}

void WriteRebuild(int payroll, int employees, const PayrollChainRebuild& rebuild, const std::string& dataDir) {
    const std::string marker = dataDir + Payroll::RebuildMarkerName;
    if (!rebuild.Links.empty() || !rebuild.Employees.empty()) {
        files::File f = files::File::Open(marker, files::Mode::Binary, files::Access::Write, files::Lock::ReadWrite, 1);
        f.WriteAt(0, "Rebuild P/R History Pointers started and has not finished; run it again.\r\n");
        f.Sync();
        f.Close();
        Payroll::PassedWriteStep("marked");
    }
    std::string link(4, '\0');
    for (const auto& [offset, prev] : rebuild.Links) {
        basic::PutI32(link, 0, prev);
        files::PutAt(payroll, offset + static_cast<int64_t>(Payroll::PayrollOffPrev), link);
        Payroll::PassedWriteStep("rebuilt entry");
    }
    for (const auto& [offset, rec] : rebuild.Employees) {
        files::PutAt(employees, offset, rec);
        Payroll::PassedWriteStep("rebuilt head");
    }
    if (payroll != files::NoFile) files::Flush(payroll);
    if (employees != files::NoFile) files::Flush(employees);
    // A finished run also clears the marker of one cut off before it, its removal forced
    // to disk: a power cut must not bring it back to tell of a rebuild that finished.
    if (files::FileExists(marker)) {
        files::File held = files::File::OpenExisting(marker, files::Mode::Binary, files::Access::ReadWrite,
                                                     files::Lock::ReadWrite, 1);
        held.KillHeld();
    }
}

std::string PayrollChainSummary(const PayrollChainCounts& c) {
    return "Emp. Records = " + std::to_string(c.EmpRecords) + "\r\nEmp. Updates = " + std::to_string(c.EmpUpdates) +
           "\r\nEmp. Errors = " + std::to_string(c.EmpErrors) + "\r\n\r\nP/R Records = " + std::to_string(c.PrRecords) +
           "\r\nP/R Updates = " + std::to_string(c.PrUpdates) + "\r\n";
}

} // namespace tools
