// tools/PayrollChains.h -- every employee's payroll-history chain linked anew in date order:
// the work of frmBldPRHist without its window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

struct PayrollChainCounts {
    int64_t EmpRecords = 0;   // employee groups whose record was found
    int64_t EmpUpdates = 0;
    int64_t EmpErrors = 0;    // employee groups without a record
    int64_t PrRecords = 0;    // live entries relinked
    int64_t PrUpdates = 0;
};

struct PayrollChainRebuild {
    PayrollChainCounts Counts;
    std::vector<std::string> Lines;   // one per employee found: number, name, " updated."
    // What to write back: the entries whose PrevOffset changes, each its byte offset and new
    // PrevOffset; the employees whose LastPayrollOffset changes, each its record at its byte
    // offset with only that changed.
    std::vector<std::pair<int64_t, int32_t>> Links;
    std::vector<std::pair<int64_t, std::string>> Employees;
};

// Relinks the live entries (PayrollDate above 0) of the payroll file's whole records: by
// employee number, then date, then file order (the later nearer the head), each employee's
// newest at its LastPayrollOffset and the oldest ending the chain. The first record of an
// employee number is the one used. Reads the bytes only.
PayrollChainRebuild RebuildPointers(std::string_view payroll, std::string_view employees);
// The same from the payroll file open as `payroll` (a file number the caller holds), its
// whole records read through a buffer of a few blocks as the walk passes, so that the file
// is never all in memory and each record is taken while it is still in the processor's cache.
PayrollChainRebuild RebuildPointers(int payroll, std::string_view employees);

// Writes the rebuild's links and records into the open payroll and employee files (numbers), both
// forced to disk, with the payroll rebuild's marker in `dataDir` from before the first write
// until the last is on disk: a run cut off at any write is told at the next start of the
// tools and of the payroll windows. Raises the marker's or a write's error; a marker
// written stays then, as the chains may be half relinked.
void WriteRebuild(int payroll, int employees, const PayrollChainRebuild& rebuild, const std::string& dataDir);

// "Emp. Records = ..." to "P/R Updates = ...", lines ending in CR LF.
std::string PayrollChainSummary(const PayrollChainCounts& counts);

} // namespace tools
