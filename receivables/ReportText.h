// receivables/ReportText.h -- the fields of the receivables windows' fixed-width lines:
// dates "mm/dd/yyyy" from stored day numbers and amounts right-aligned in their columns
// (order and customer numbers are common::SixDigits).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/Amounts.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/PrintUtil.h"
#include "common/SystemRecords.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/print/Printer.h"
#include "receivables/DailySales.h"
#include "stores/Customers.h"

namespace receivables {

// The reports write one per line, so the date is put together directly rather than through
// the general format ("mm/dd/yyyy" of a date serial).
inline std::string SerialDateText(int32_t serial) {
    const auto [year, month, day] = basic::YearMonthDay(static_cast<double>(serial));
    if (year < 0 || year > 9999) {
        char text[24];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", month, day, year);
        return text;
    }
    std::string text = "00/00/0000";
    text[0] = static_cast<char>('0' + month / 10);
    text[1] = static_cast<char>('0' + month % 10);
    text[3] = static_cast<char>('0' + day / 10);
    text[4] = static_cast<char>('0' + day % 10);
    for (int i = 9, y = year; i >= 6; --i, y /= 10) text[static_cast<size_t>(i)] = static_cast<char>('0' + y % 10);
    return text;
}
inline std::string DateText(int32_t dayNumber) { return SerialDateText(common::DateFromFile(dayNumber)); }

// An amount right-aligned in `width`; one too wide for it is shown whole rather than cut
// to its leftmost digits.
inline std::string AmountIn(int64_t cents, size_t width) {
    const std::string text = Amount(cents);
    return text.size() >= width ? text : RightIn(text, width);
}

// The home phone of the customer's first tag in the cache, "" without one.
inline std::string CustomerPhone(int32_t customer) {
    const int32_t t = Customers::CustTagIndex(customer);
    if (t >= Customers::CustTagCount()) return "";
    return common::TrimNull(Customers::CustTagCache[static_cast<size_t>(t)].HomePhone.View());
}

// The top of a report page on the current printer: `tof_offset` lines holding one space, then
// at size 10, not bold, the company name with `title` at the right and today's date with
// "Page <pageNo>" at the right.
inline void PrintReportTop(const std::string& title, int pageNo) {
    print::Printer& p = print::CurrentPrinter();
    for (int i = 0; i < common::SysRec.tof_offset; ++i) common::PrintText(" ", false);
    p.FontSize = 10;
    p.FontBold = false;
    p.CurrentX = 0;
    common::PrintText(common::TrimNull(common::SysRec.company_name), true);
    common::PrintRight(title, true);
    common::PrintText(common::TodayText(), true);
    common::PrintRight("Page " + std::to_string(pageNo), true);
}

} // namespace receivables
