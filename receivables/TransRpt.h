// receivables/TransRpt.h -- the transaction report without windows: a "Billed" line per
// order closed in the range and a "Paid" line per payment received in it, from the archive
// tags and then from the open index, with the sums of billed, tax and paid.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace receivables {

// The list stops taking detail lines once it holds more than this many.
inline constexpr size_t MaxTransLines = 32720;

struct TransOptions {
    int32_t From = 0;        // day numbers, both ends in the range
    int32_t To = 0;
    int32_t Customer = -1;   // -1: every customer
};

struct TransReport {
    // The heading, the detail lines in the order made (archive tags, then open orders; an
    // order's "Billed" line before its "Paid" lines), then the totals line; the window's
    // sorted list puts them in text order.
    std::vector<std::string> Lines;
    int64_t Billed = 0, Tax = 0, Paid = 0;
    bool Incomplete = false;   // the line limit was reached
};

std::string TransHeading();

// `progress` (may be empty) gets each file's pass (0 archive, 1 open), the byte position of
// each record (from 1; first 0 with the file's length) and the file's length. A missing tag
// file is error 53.
using TransProgress = std::function<void(int pass, int64_t offset, int64_t length)>;
void RunTransReport(TransReport& report, const TransOptions& options, const TransProgress& progress = {});

// Prints the report's list lines (heading first, totals last) on the current printer under
// the page heading, 55 lines a page; the last detail line underlined, the totals bold.
void PrintTransReport(const std::vector<std::string>& lines, const std::string& matching, const std::string& customer);

} // namespace receivables
