// payroll/MechReport.cpp -- the mechanic detail report's lines.
#include "payroll/MechReport.h"

#include <algorithm>
#include <cmath>

#include "common/Amounts.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "platform/basic/Bytes.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/frmWOEdit.h"

namespace payroll {

namespace {

using namespace WorkOrders;

// Builds the mechanic detail report as a list of text lines, page by page, for one employee or for
// the current ones. Build resets the state and then takes the employees in turn, going through the
// archived orders first and the open order file second. Both passes filter on the raw tag records
// and read a full order when its tag first passes, keeping the result by tag offset for the
// employees that follow. Matching labor lines become rows and add to the running totals, which
// close the employee's section. Callbacks report progress, let the window handle events and ask
// whether to stop.
constexpr size_t Widths[] = {8, 6, 24, 7, 6, 6, 8, 8, 8, 8};

// LSet pads with blanks and cuts text that is too long, so a long customer name cannot push the
// later columns out of line.
std::string LeftIn(const std::string& text, size_t width) { return basic::LSet(text, static_cast<long>(width)); }
// An amount wider than its column keeps every digit: the line widens.
std::string RightIn(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Columns 1 to 4 left, the rest right, joined by one blank; 8 columns, or 10 with profit.
std::string Columns(const std::vector<std::string>& cells) {
    // There may be no more cells than the ten entries of Widths. Eight columns take 73 characters
    // and 7 blanks, 80 in all; the two profit columns bring the line to 98.
    std::string line;
    for (size_t k = 0; k < cells.size(); ++k) {
        if (k) line += ' ';
        line += k < 4 ? LeftIn(cells[k], Widths[k]) : RightIn(cells[k], Widths[k]);
    }
    return line;
}

std::vector<std::string> Dashes(bool profit) {
    std::vector<std::string> d{"--------", "------", std::string(24, '-'), "-------", "------", "------", "--------",
                               "--------"};
    if (profit) d.insert(d.end(), {"--------", "--------"});
    return d;
}

// Reads the open tag file from `from` in whole records, handing each to `visit` with its
// offset; `visit` returns false to stop. Returns the offset reached.
template <class Visit>
int64_t ScanTags(int fileNumber, int64_t from, size_t recLen, Visit visit) {
    files::File& f = files::FileOf(fileNumber);
    // The length is taken once, so records added while the scan runs are left out of it.
    const int64_t length = f.Length();
    const int64_t len = static_cast<int64_t>(recLen);
    // One read takes as many whole records as fit in 64 KB, but at least one, so a longer record
    // still makes progress.
    const int64_t perRead = std::max<int64_t>(1, 65536 / len);
    std::string buf;
    int64_t at = from;
    // A partial record at the end is left alone: with 100-byte records, a file of 1050 bytes
    // yields ten. The view given to `visit` points into the buffer and is good only during that
    // call. When `visit` stops the scan, the offset returned is that of the record it stopped on.
    while (at + len <= length) {
        const int64_t records = std::min(perRead, (length - at) / len);
        buf.assign(static_cast<size_t>(records * len), '\0');
        f.ReadAt(at, buf);
        for (int64_t k = 0; k < records; ++k, at += len)
            if (!visit(at, std::string_view(buf.data() + k * len, recLen))) return at;
    }
    return at;
}

// A tag file for shared reading; a hold that outlasts the quiet tries asks Retry or Cancel,
// and Cancel raises the hold's error to the caller.
template <class Open>
int OpenTagsRetrying(Open open, const char* name) {
    int fn = files::NoFile;
    common::RetryLocked([&] { fn = open(); },
                        [name](const basic::RuntimeError&) {
                            return ui::MsgBox(std::string(name) + " locked by another user.\r\nClick Retry to try "
                                                                  "again, or Cancel to stop the report.",
                                              ui::vbRetryCancel | ui::vbExclamation, "frmMechReport") == ui::vbRetry;
                        });
    return fn;
}

} // namespace

// Copies what the report needs out of the shared CurrWo, which the next order read will replace.
// The caller must have read the order successfully just before.
MechOrder MechOrderOfCurrWo() {
    MechOrder o;
    const WorkorderRec& wo = CurrWo;
    o.Number = wo.WorkorderNumber;
    o.ClosingDay = wo.Totals.Date[DateClosed];
    o.Customer = basic::Trim(common::TrimNull(wo.Customer.Lastname)) + "," + basic::Trim(common::TrimNull(wo.Customer.Firstname));
    o.Vehicle = basic::Trim(common::TrimNull(wo.Vehicle.Year)) + " " + basic::Trim(common::TrimNull(wo.Vehicle.Make)) +
                " " + basic::Trim(common::TrimNull(wo.Vehicle.Model));
    o.Status = wo.Status;
    o.Total = wo.Totals.WorkorderTotal;
    int64_t costs = 0;
    // The category range includes both ends. The sum is kept in 64 bits so that adding many 32-bit
    // costs cannot overflow.
    for (int c = CatParts; c <= CatNonTaxWaste; ++c) costs += wo.Totals.Cost[static_cast<size_t>(c)];
    // Tax is not earnings, so it comes off along with the costs: a total of 12000 with 800 tax and
    // 7000 costs leaves 4200.
    o.Profit = int64_t{wo.Totals.WorkorderTotal} - wo.Totals.WorkorderTax - costs;
    for (const WoLaborLine& l : wo.Labor) {
        // A line whose first text is "done" ends the labor list; what follows it is not taken.
        if (basic::Trim(l.Text[0]) == "done") break;
        // The values are matched by position, so this order must follow the member order of
        // MechOrder::Line.
        o.Labor.push_back({l.EmployeeNumber, l.Hours, l.Rate, l.Cost});
    }
    return o;
}

// Recognizes a detail row by the slash of its mm/dd/yy date in column 3. The order number starts
// in column 10, after eight date characters and a blank: "03/14/24 004521" gives 4521. Zero means
// that the line names no order.
int32_t MechLineNumber(const std::string& line) {
    if (basic::Mid(line, 3, 1) != "/") return 0;
    const double v = basic::Val(basic::Mid(line, 10, 6));
    return v >= 1 && v <= 999999 ? static_cast<int32_t>(v) : 0;
}

bool MechReport::Stopped() {
    // A stop is remembered: once the callback has said yes it is not asked again, and later calls
    // keep returning true until the next Build.
    if (!Cancelled && CancelRequested && CancelRequested()) Cancelled = true;
    return Cancelled;
}

void MechReport::Build() {
    Lines.clear();
    PageNumber = PageLines = 0;
    Cancelled = false;
    // The start offset and the kept orders belong to one date range and one reading of the files,
    // so each build begins without them.
    ArchiveStartOffset = 0;
    StartFound = false;
    OrdersRead = 0;
    counter_ = 0;
    archived_.clear();
    open_.clear();
    // An index outside the employee table, such as -1, means all employees.
    if (EmpIndex >= 0 && static_cast<size_t>(EmpIndex) < common::EmployeeTable.size())
        DoOneEmployee(static_cast<size_t>(EmpIndex));
    else
        DoAllEmployees();
}

void MechReport::DoAllEmployees() {
    for (size_t i = 0; i < common::EmployeeTable.size(); ++i) {
        // A termination date of -1 marks an employee still employed. The others are passed over,
        // but still reported with an empty name and followed by a stop check, so progress moves
        // and a cancel is noticed.
        if (common::EmployeeTable[i].DateTerminated == -1) {
            DoOneEmployee(i);
            if (Stopped()) return;
        } else {
            if (EmployeeStarted) EmployeeStarted("", static_cast<int32_t>(i));
            if (ServeEvents) ServeEvents();
            if (Stopped()) return;
        }
    }
}

void MechReport::DoOneEmployee(size_t index) {
    const common::EmployeeRec& e = common::EmployeeTable[index];
    // Requests a new page without writing it. The header comes with the first row, so an employee
    // with no rows leaves no empty page.
    headerNeeded_ = true;
    name_ = basic::Trim(common::TrimNull(e.EmpName));
    if (EmployeeStarted) EmployeeStarted(name_, static_cast<int32_t>(index));
    if (ServeEvents) ServeEvents();
    count_ = hours_ = cost_ = woTotals_ = profits_ = 0;
    DoArchivedOrders(e.EmpNumber);
    // A stopped build keeps the rows made so far but adds no totals, which would cover only part
    // of the orders.
    if (Stopped()) return;
    DoOpenOrders(e.EmpNumber);
    if (Stopped()) return;
    if (hours_ > 0 || cost_ > 0) {
        AddEmployeeTotals();
        if (ServeEvents) ServeEvents();
    }
}

void MechReport::DoArchivedOrders(int32_t empNumber) {
    if (!files::FileExists(common::DataDir + ArchiveTagFileName)) return;
    const char* caller = "frmMechReport.DoOneEmployee";
    int fn = OpenTagsRetrying([&] { return OpenArchWOForReading(caller); }, "Archived workorder tag file");
    common::FileCloser closeTags(fn);
    const int64_t tags = files::FileOf(fn).Length() / static_cast<int64_t>(ArchWoTagRecLen);
    // Events are served about ten times per full pass: 37 tags give a step of 4. Fewer than 5 tags
    // round to 0, which the test before the remainder below has to catch.
    const int64_t step = std::llround(static_cast<double>(tags) / 10.0);
    bool inRange = false;
    const int64_t reached = ScanTags(fn, ArchiveStartOffset, ArchWoTagRecLen, [&](int64_t at, std::string_view rec) {
        const int32_t closing = basic::GetI32(rec, WoTagTotalsOffset + 4);
        if (OrderSeen) OrderSeen(basic::GetI32(rec, 0));
        if (closing >= StartDay && closing <= StopDay) {
            inRange = true;
            // The first tag in range marks where later employees of this build begin, since all
            // the tags before it have been found out of range. It is set even for a tag whose
            // order is then skipped by status.
            if (!StartFound) {
                ArchiveStartOffset = at;
                StartFound = true;
            }
            if (static_cast<uint8_t>(rec[TagStatusOffset]) != StatusOpen) {
                auto it = archived_.find(at);
                // An order that could not be read is kept as an empty entry, so the next employee
                // neither tries it again nor brings up the same message.
                if (it == archived_.end()) {
                    const int32_t number = basic::GetI32(rec, 0);
                    const int32_t offset = basic::GetI32(rec, ArchTagOffsetOffset);
                    const bool read = GetArchWo(number, offset);   // tells what it cannot read
                    if (read) ++OrdersRead;
                    it = archived_.emplace(at, read ? std::optional<MechOrder>(MechOrderOfCurrWo()) : std::nullopt).first;
                }
                if (it->second) DoOneWorkorder(*it->second, empNumber);
            }
        }
        ++counter_;
        if (step > 0 && counter_ % step == 0 && ServeEvents) ServeEvents();
        return !Stopped();
    });
    // The scan must have reached the end to show that nothing is in range; after a cancel the rest
    // of the file is unknown, so the offset stays.
    if (!inRange && !StartFound && !Cancelled) {
        // Nothing in range: later employees of this build skip the archive.
        ArchiveStartOffset = reached;
        StartFound = true;
    }
}

void MechReport::DoOpenOrders(int32_t empNumber) {
    if (!files::FileExists(common::DataDir + OpenWoFileName)) return;
    int fn = OpenTagsRetrying([] { return OpenActiveWOForReading(); }, "Open workorder index");
    common::FileCloser closeIndex(fn);
    ScanTags(fn, 0, WoTagRecLen, [&](int64_t at, std::string_view rec) {
        const int32_t closing = basic::GetI32(rec, WoTagTotalsOffset + 4);
        if (OrderSeen) OrderSeen(basic::GetI32(rec, 0));
        // Orders with the open status and those closed outside the range are passed over; what
        // remains is closed orders still in this file.
        if (static_cast<uint8_t>(rec[TagStatusOffset]) == StatusOpen || closing < StartDay || closing > StopDay)
            return true;
        auto it = open_.find(at);
        if (it == open_.end()) {
            // The tag has to be made current first, because GetCurrWoRec is given no order of its
            // own to read. A record with order number 0 counts as unread and is kept as an empty
            // entry, as in the archive pass.
            CurrWoTag = DecodeWoTag(rec);
            int unused = files::NoFile;
            const bool read = GetCurrWoRec(false, unused) && CurrWo.WorkorderNumber != 0;   // Cancel skips it
            if (read) ++OrdersRead;
            it = open_.emplace(at, read ? std::optional<MechOrder>(MechOrderOfCurrWo()) : std::nullopt).first;
        }
        if (it->second) DoOneWorkorder(*it->second, empNumber);
        return true;
    });
}

void MechReport::DoOneWorkorder(const MechOrder& wo, int32_t empNumber) {
    bool first = true;
    for (const MechOrder::Line& l : wo.Labor) {
        // Employee number 0 matches no line, so labor without an employee is not reported under an
        // employee numbered 0.
        if (l.EmployeeNumber != empNumber || empNumber == 0) continue;
        std::string total, profit;
        // The order's total and profit belong to the whole order, so they are shown and added on
        // the employee's first line alone. Three lines on a 500.00 order add 500.00 once and count
        // as one order. An order shared by two employees appears in full under both.
        if (first) {
            woTotals_ += wo.Total;
            profits_ += wo.Profit;
            total = common::CentsText(wo.Total);
            profit = common::CentsText(wo.Profit);
        }
        if (headerNeeded_) AddPageHeader();
        const int64_t cost = workorders::GetMechanicLaborCost(l.Hours, l.Rate, l.EmployeeNumber);
        std::vector<std::string> cells{basic::Format(common::DateFromFile(wo.ClosingDay), "mm/dd/yy"),
                                       common::SixDigits(wo.Number),
                                       ShowCust ? wo.Customer : wo.Vehicle,
                                       wo.Status,
                                       common::CentsText(l.Hours),
                                       common::CentsText(l.Rate),
                                       basic::Format(l.EmpRate / 10000.0, "0.0000"),
                                       common::CentsText(cost)};
        if (IncludeProfit) cells.insert(cells.end(), {total, profit});
        if (first) ++count_;
        first = false;
        hours_ += l.Hours;
        cost_ += cost;
        Lines.push_back(Columns(cells));
        // The header counts as 6 lines, so a limit of 60 would give 55 rows before the next page
        // is due. The break waits for another row, so a page that ends full is not followed by an
        // empty one.
        if (++PageLines > MechPageLines) headerNeeded_ = true;
    }
}

void MechReport::AddPageHeader() {
    // The marker separates pages, so the first page has none in front of it.
    if (PageNumber != 0) Lines.push_back(MechPageMarker);
    ++PageNumber;
    Lines.push_back(LeftIn(basic::Trim(CompanyName), 33) + LeftIn("Mechanic Detail", 34) + LeftIn(TodayText, 11) +
                    RightIn("Page " + std::to_string(PageNumber), 8));
    Lines.push_back(" ");
    Lines.push_back("Date Range: " + StartText + " through " + StopText + " Employee: " + name_);
    Lines.push_back(" ");
    std::vector<std::string> headings{"Date",  "W.O. #", ShowCust ? "Customer" : "Vehicle", "Status", "Hours",
                                      "Rate", "CommRate", "Cost"};
    if (IncludeProfit) headings.insert(headings.end(), {"WOTotal", "Profit"});
    Lines.push_back(Columns(headings));
    Lines.push_back(Columns(Dashes(IncludeProfit)));
    // Title, blank, date range, blank, headings and dashes make the six; the page marker is not
    // counted.
    PageLines = 6;
    headerNeeded_ = false;
}

void MechReport::AddEmployeeTotals() {
    Lines.push_back(Columns(Dashes(IncludeProfit)));
    // The second column is set to the left, so the order count is padded to its six characters
    // beforehand to stand at the right.
    std::vector<std::string> cells{"Totals", RightIn(std::to_string(count_), 6), name_, "", common::CentsText(hours_),
                                   "", "", common::CentsText(cost_)};
    if (IncludeProfit) cells.insert(cells.end(), {common::CentsText(woTotals_), common::CentsText(profits_)});
    Lines.push_back(Columns(cells));
    woTotals_ = profits_ = 0;
}

} // namespace payroll
