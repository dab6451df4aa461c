// customers/ReportWindow.h -- what the customer, vehicle and follow-up report windows
// share: the heading of a printed page, the 56-line pages, the name range and the
// read-only view of a listed work order.
//
//     PageNo = 0;
//     PrintTitleLines(false, "Vehicle Comments Report", PageNo);
//     PrintPages(List1.ListCount(), [&](int i) { common::PrintText(List1.List(i), false); },
//                [&] { PrintTitleLines(true, "Vehicle Comments Report", PageNo); ... });
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/DayNumbers.h"

namespace customers {

inline constexpr int ReportLinesPerPage = 56;

// Today's date, and a stored day number's date, as "mm/dd/yyyy".
using common::TodayText;
std::string DayText(int32_t day);


// The first lines of a printed page of these reports: on a new page when asked, three
// lines of one blank, then at 10 points without bold the company name with the report's
// name at the right, today's date with "Page <n>" at the right (pageNumber is raised by
// one), and a line of one blank; `beforeBlank` runs before that last line.
void PrintTitleLines(bool newPage, const std::string& reportName, int16_t& pageNumber,
                     const std::function<void()>& beforeBlank = {});

// Prints lines 0 .. count-1 through printLine; after every 56th line the next page is begun
// with newPageHeading, also after the last line (a list of exactly 56 lines ends with a page
// holding only its heading). A line that would end below the printable area's foot begins
// the next page first, and the 56 are counted from there.
void PrintPages(int count, const std::function<void(int)>& printLine, const std::function<void()>& newPageHeading);

// "Customer >= A and <= B", "Customer >= A", "Customer <= B" or "" for the name bounds as
// they stand in their boxes.
std::string NameRangeLine(const std::string& from, const std::string& to);

// True when a trimmed name key lies within the trimmed bounds (an empty bound is none),
// compared character by character by code.
bool NameInRange(const std::string& key, const std::string& from, const std::string& to);

// The windows of folders above this one that the customer reports open. The program that
// holds them sets the link once, when its main window loads, and clears it when that window
// goes; unset, a double-click says the function is not available yet.
struct CustReportLink {
    // The work-order window in view-only mode on the current work order.
    std::function<void()> ShowWorkOrderReadOnly;
};
extern CustReportLink CustReports;

// Shows a listed work order read-only: `find` makes it current (GetOldWoRec, GetNewWoRec)
// and the work-order window shows it (CustReports.ShowWorkOrderReadOnly); the current work order is
// put back afterwards, whatever happened. The hourglass shows meanwhile.
void ViewWorkOrder(const std::function<bool()>& find, const std::string& title);

} // namespace customers
