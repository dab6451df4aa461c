// payroll/MechReport.h -- the mechanic detail report without its window: for one mechanic
// or every active employee, each labor line worked on orders closed in a range of dates
// (archived ones through ZRINCTAG.DAT, then the open ones through ZROPENWO.DAT), with the
// mechanic's cost of the line and, if asked, the order's total and profit, as 80- or
// 98-character text lines, 50 detail lines a page.
//
// Each pass reads the tag files as they are then; an order it needs is read from the
// archive or its work file once per build and kept, so every employee after the first
// costs only the tag reads. Money and hours are summed in 64-bit cents and hundredths.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace payroll {

inline constexpr const char* MechPageMarker = "======";
// A page holds its 6 header lines and at most 50 detail lines.
inline constexpr int MechPageLines = 55;
inline constexpr int MechHeadingLines = 6;

// What the report takes of an order: its header figures and its labor lines.
struct MechOrder {
    struct Line {
        int32_t EmployeeNumber = 0, Hours = 0, Rate = 0, EmpRate = 0;
    };
    int32_t Number = 0;
    int32_t ClosingDay = 0;
    std::string Customer, Vehicle, Status;
    int64_t Total = 0, Profit = 0;   // cents
    std::vector<Line> Labor;         // up to the line marked "done"
};

// CurrWo as the report takes it.
MechOrder MechOrderOfCurrWo();

class MechReport {
public:
    // What the caller sets before Build.
    int32_t EmpIndex = -1;     // EmployeeTable index; -1 every active employee
    int32_t StartDay = 0, StopDay = 0;
    std::string StartText, StopText, TodayText;   // "mm/dd/yyyy"
    bool IncludeProfit = false;
    bool ShowCust = false;
    std::string CompanyName;
    std::function<void(const std::string& name, int32_t index)> EmployeeStarted;
    std::function<void(int32_t number)> OrderSeen;   // the number of each tag read
    std::function<void()> ServeEvents;
    std::function<bool()> CancelRequested;

    std::vector<std::string> Lines;
    bool Cancelled = false;
    int PageNumber = 0, PageLines = 0;
    int64_t ArchiveStartOffset = 0;
    bool StartFound = false;
    int64_t OrdersRead = 0;    // orders read from the archive or a work file this build

    // Builds the report into Lines; stops at the next check once CancelRequested says so.
    // Raises a tag file's error (held too long, unreadable).
    void Build();

private:
    void DoAllEmployees();
    void DoOneEmployee(size_t index);
    void DoArchivedOrders(int32_t empNumber);
    void DoOpenOrders(int32_t empNumber);
    void DoOneWorkorder(const MechOrder& wo, int32_t empNumber);
    void AddPageHeader();
    void AddEmployeeTotals();
    bool Stopped();

    bool headerNeeded_ = false;
    std::string name_;
    int64_t counter_ = 0;
    int64_t count_ = 0, hours_ = 0, cost_ = 0, woTotals_ = 0, profits_ = 0;
    // Orders read in this build by the place of their tag; none for one that could not be read.
    std::map<int64_t, std::optional<MechOrder>> archived_;
    std::map<int64_t, std::optional<MechOrder>> open_;
};

// The order number of a detail line (characters 10 to 15), 0 for any other line.
int32_t MechLineNumber(const std::string& line);

} // namespace payroll
