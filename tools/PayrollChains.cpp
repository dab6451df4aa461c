// tools/PayrollChains.cpp -- the payroll-history pointer rebuild.
#include "tools/PayrollChains.h"

#include <algorithm>
#include <unordered_map>

#include "common/Amounts.h"
#include "common/Employees.h"
#include "platform/basic/Format.h"
#include "platform/files/Files.h"
#include "platform/basic/Strings.h"
#include "stores/Payroll.h"
#include "tools/Utility.h"

namespace tools {

namespace {

struct LiveEntry {
    int32_t EmpNumber;
    int32_t Date;
    int64_t Offset;
};

// The name field with its NULs as blanks, trimmed.
std::string NameOf(std::string name) {
    std::replace(name.begin(), name.end(), '\0', ' ');
    return basic::Trim(name);
}

} // namespace

PayrollChainRebuild RebuildPointers(std::string_view payroll, std::string_view employees) {
    using Payroll::PayrollRecLen;
    using common::EmployeeRecLen;
    PayrollChainRebuild r;
    std::vector<LiveEntry> live;
    for (size_t at = 0; at + PayrollRecLen <= payroll.size(); at += PayrollRecLen) {
        if (files::IsCutRecord(payroll.substr(at, PayrollRecLen))) continue;
        const Payroll::PayrollRec e = Payroll::DecodePayroll(payroll.substr(at, PayrollRecLen));
        if (e.PayrollDate > 0) live.push_back({e.EmpNumber, e.PayrollDate, static_cast<int64_t>(at)});
    }
    std::sort(live.begin(), live.end(), [](const LiveEntry& a, const LiveEntry& b) {
        if (a.EmpNumber != b.EmpNumber) return a.EmpNumber < b.EmpNumber;
        if (a.Date != b.Date) return a.Date < b.Date;
        return a.Offset < b.Offset;
    });
    // The first record of each employee number.
    std::unordered_map<int32_t, size_t> firstRecord;
    for (size_t at = 0; at + EmployeeRecLen <= employees.size(); at += EmployeeRecLen)
        if (!files::IsCutRecord(employees.substr(at, EmployeeRecLen)))
            firstRecord.emplace(common::DecodeEmployee(employees.substr(at, EmployeeRecLen)).EmpNumber, at);

    auto relinkEntry = [&](int64_t offset, int32_t prev) {
        ++r.Counts.PrRecords;
        const std::string raw(payroll.substr(static_cast<size_t>(offset), PayrollRecLen));
        Payroll::PayrollRec e = Payroll::DecodePayroll(raw);
        if (e.PrevOffset == prev) return;
        const std::string read = Payroll::EncodePayroll(e);
        e.PrevOffset = prev;
        r.Entries.emplace_back(offset, WithChangedBytes(raw, read, Payroll::EncodePayroll(e)));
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

    for (size_t i = 0; i < live.size(); ++i) {
        const bool firstOfGroup = i == 0 || live[i].EmpNumber != live[i - 1].EmpNumber;
        relinkEntry(live[i].Offset, firstOfGroup ? -1 : static_cast<int32_t>(live[i - 1].Offset));
        const bool lastOfGroup = i + 1 == live.size() || live[i + 1].EmpNumber != live[i].EmpNumber;
        if (lastOfGroup) updateEmployee(live[i].EmpNumber, live[i].Offset);
    }
    return r;
}

void WriteRebuild(int payroll, int employees, const PayrollChainRebuild& rebuild, const std::string& dataDir) {
    const std::string marker = dataDir + Payroll::RebuildMarkerName;
    if (!rebuild.Entries.empty() || !rebuild.Employees.empty()) {
        files::File f = files::File::Open(marker, files::Mode::Binary, files::Access::Write, files::Lock::ReadWrite, 1);
        f.WriteAt(0, "Rebuild P/R History Pointers started and has not finished; run it again.\r\n");
        f.Sync();
        f.Close();
        Payroll::PassedWriteStep("marked");
    }
    for (const auto& [offset, rec] : rebuild.Entries) {
        files::PutAt(payroll, offset, rec);
        Payroll::PassedWriteStep("rebuilt entry");
    }
    for (const auto& [offset, rec] : rebuild.Employees) {
        files::PutAt(employees, offset, rec);
        Payroll::PassedWriteStep("rebuilt head");
    }
    if (payroll != files::NoFile) files::Flush(payroll);
    if (employees != files::NoFile) files::Flush(employees);
    // A finished run also clears the marker of one cut off before it.
    if (files::FileExists(marker)) files::Kill(marker);
}

std::string PayrollChainSummary(const PayrollChainCounts& c) {
    return "Emp. Records = " + std::to_string(c.EmpRecords) + "\r\nEmp. Updates = " + std::to_string(c.EmpUpdates) +
           "\r\nEmp. Errors = " + std::to_string(c.EmpErrors) + "\r\n\r\nP/R Records = " + std::to_string(c.PrRecords) +
           "\r\nP/R Updates = " + std::to_string(c.PrUpdates) + "\r\n";
}

} // namespace tools
