// customers/VehicleHistoryByVIN.cpp -- the vehicle history report.
#include "customers/VehicleHistoryByVIN.h"

#include <algorithm>
#include <cstdint>

#include "customers/rptGeneric.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "common/Amounts.h"
#include "common/ProcessLog.h"
#include "stores/KeepCurrentWo.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"

namespace customers {

namespace {

using namespace WorkOrders;

// Builds a vehicle's work order history as lines of text and shows it as a report.
// VehicleSummaryLines scans the open index and then the archive for tags with the VIN and a date
// in the window, sorts each group newest first, loads each order into the shared CurrWo and turns
// it into lines. Open orders therefore all stand before archived ones, whatever their dates.
// VehicleHistoryByVIN puts the lines into a recordset and binds it to the report.
const char* const NotesBanner = "*-*-*-*-*-*-*-*-*-*-*-*-*-* Workorder Notes *-*-*-*-*-*-*-*-*-*-*-*-*-*";
const char* const ClosingBanner = "*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*";

// One match of a scan, with what is needed to load the order later. An open order fills FileName
// and an archived one fills Tag; the other field keeps its default.
struct Hit {
    int32_t WO = 0;
    std::string FileName;   // open orders
    int32_t Tag = -1;       // archived orders: the archive offset
    int32_t WoDate = 0;
};

// The date that places an order in time: paid, closed or opened, by its status.
int32_t RelevantDate(uint8_t status, const WoTotalsRec& t) {
    // This date decides whether the order is in the window, where it is sorted and what its header
    // shows. An order opened in 2020 and paid in 2025 counts as one of 2025.
    switch (status) {
    case StatusPaid: return t.Date[DatePaid];
    case StatusClosed:
    case StatusOnAcct: return t.Date[DateClosed];
    default: return t.Date[DateOpen];
    }
}

std::string LeftIn(std::string s, size_t n) {
    // Makes the text exactly n wide, cutting what is longer, so the columns after it stay in line.
    s.resize(n, ' ');
    return s;
}

std::string RightIn(const std::string& s, size_t n) {
    // Unlike LeftIn this does not cut: a number wider than its column pushes the line out rather
    // than lose digits.
    return s.size() >= n ? s : std::string(n - s.size(), ' ') + s;
}

void SortNewestFirst(std::vector<Hit>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Orders of the same day go by number, highest first; hits equal in both keep the order in
        // which they were scanned.
        if (a.WoDate != b.WoDate) return a.WoDate > b.WoDate;
        return a.WO > b.WO;
    });
}

// The window of `years` back to today as day numbers.
void DateWindow(int years, int32_t& from, int32_t& to) {
    const double today = os::Today();
    int32_t t = static_cast<int32_t>(today);
    to = common::DateToFile(t);
    const int64_t y = static_cast<int64_t>(basic::Year(today)) - years;
    const int m = basic::Month(today);
    int d = basic::Day(today);
    // The start year may have no February 29, and DateSerial would roll that day over to March 1.
    // From February 29, 2028, three years back gives February 28, 2025.
    if (m == 2 && d == 29) d = 28;
    // Years below 100 would be read as this century's: no such date, so no lower bound.
    if (y < 100) {
        from = 0;
        return;
    }
    // Only a negative number of years can bring the start year this high.
    if (y > 9999) {
        from = to + 1;   // a start after today: nothing qualifies
        return;
    }
    int32_t earlier = static_cast<int32_t>(basic::DateSerial(static_cast<int>(y), m, d));
    // A start before day zero of the serial dates becomes 0, and so does a negative day number, so
    // the lower bound is not below 0.
    from = earlier < 0 ? 0 : common::DateToFile(earlier);
    if (from < 0) from = 0;
}

// Reads the order from CurrWo, so the caller must have loaded it and built the heading from the
// same order.
void AddOrderLines(std::vector<std::string>& out, const std::string& heading, int laborLines) {
    out.push_back(heading);
    for (size_t i = 0; i < ListEnd(CurrWo.Parts); ++i) {
        const WoPartLine& p = CurrWo.Parts[i];
        // The columns take 21, 39 and 10 characters with a blank between them, 72 in all for a
        // quantity of up to ten digits.
        out.push_back(LeftIn(common::TrimNull(p.StockNumber), 21) + " " + LeftIn(common::TrimNull(p.Description), 39) +
                      " " + RightIn(std::to_string(p.Quantity), 10));
    }
    for (size_t i = 0; i < ListEnd(CurrWo.Labor); ++i) {
        const WoLaborLine& l = CurrWo.Labor[i];
        out.push_back(LeftIn(common::TrimNull(l.Text[0]), 61) + " ");
        // laborLines counts the first text too: 3 allows Text[0], Text[1] and Text[2], while 1 or
        // less leaves just the first. The first is printed even when blank, later ones only when
        // filled.
        for (size_t k = 1; k < l.Text.size() && static_cast<int>(k) < laborLines; ++k) {
            const std::string text = common::TrimNull(l.Text[k]);
            if (!text.empty()) out.push_back(LeftIn(text, 61) + " ");
        }
    }
    for (size_t i = 0; i < ListEnd(CurrWo.Sublets); ++i)
        out.push_back(LeftIn(common::TrimNull(CurrWo.Sublets[i].Description), 61));
    // Both banners are printed even for an order without notes.
    out.push_back(NotesBanner);
    for (const Note& note : CurrWo.Notes) {
        for (size_t k = 0; k < 8; ++k) {
            const std::string text = common::TrimNull(note[k]);
            if (!text.empty()) out.push_back(text);
        }
    }
    out.push_back(ClosingBanner);
    out.push_back(" ");
}

std::string DateText(int32_t dayNumber) { return basic::Format(common::DateFromFile(dayNumber), "mm/dd/yyyy"); }

std::string CustomerText() {
    return common::TrimNull(CurrWo.Customer.Lastname) + ", " + common::TrimNull(CurrWo.Customer.Firstname);
}

// The loaded order's header line: the report puts the status after the date of an open
// order and before the date of an archived one.
std::string OrderHeader(int32_t woDate, bool withStatus, bool archived) {
    std::string dated = DateText(woDate);
    if (withStatus) {
        const std::string status = common::TrimNull(CurrWo.Status);
        dated = archived ? status + " " + dated : dated + " " + status;
    }
    return "Workorder: " + common::SixDigits(CurrWo.WorkorderNumber) + " " + dated +
           " Mileage: " + std::to_string(CurrWo.Vehicle.Mileage) + " Customer: " + CustomerText();
}

// Walks an index of fixed-length records by byte offset, 0, size, 2 * size and so on, until the
// read reports the end. A negative file number means there is nothing to scan. The VIN must match
// exactly once the tag's is trimmed, so the caller passes a trimmed one.
template <class Tag, class Read>
void ScanTags(int fp, size_t size, Read read, const std::string& vin, int32_t from, int32_t to,
              std::vector<Hit>& hits, bool skipFree) {
    if (fp < 0) return;
    for (int64_t offset = 0;; offset += static_cast<int64_t>(size)) {
        Tag tag;
        bool end = true;
        try {
            end = read(fp, offset, tag);
        } catch (const basic::RuntimeError&) {
            end = true; // an unreadable record ends the scan; what was found is kept
        }
        const int32_t date = RelevantDate(tag.Status, tag.Totals);
        // A number of 0 marks a free record, which is passed over only when the caller asks, as
        // for the open index. Both ends of the date window count as inside.
        if (!(skipFree && tag.WorkorderNumber == 0) && common::TrimNull(tag.VIN) == vin && from <= date &&
            date <= to) {
            Hit h;
            h.WO = tag.WorkorderNumber;
            h.WoDate = date;
            if constexpr (std::is_same_v<Tag, WoTagRec>) h.FileName = common::TrimNull(tag.FileName);
            else h.Tag = tag.ArchiveOffset;
            hits.push_back(std::move(h));
        }
        // Tested after the record is examined, so a record that arrives together with the end flag
        // is still counted.
        if (end) break;
    }
}

} // namespace

std::vector<std::string> VehicleHistoryLines(const std::string& vin, bool& found) {
    return VehicleSummaryLines(vin, VehicleSummaryRules{}, found);
}

std::vector<std::string> VehicleSummaryLines(const std::string& vinText, const VehicleSummaryRules& rules,
                                             bool& found) {
    found = false;
    std::vector<std::string> lines;
    const std::string vin = common::TrimNull(vinText);
    // A blank VIN would match every order that has none.
    if (vin.empty()) return lines;
    // Loading the hits overwrites the current order, so it is kept for as long as this method
    // runs.
    WorkOrders::KeepCurrentWo keep;
    int32_t from = 0, to = 0;
    DateWindow(rules.Years, from, to);

    std::vector<Hit> open;
    try {
        int fp = OpenActiveWOForReading();
        ScanTags<WoTagRec>(fp, WoTagRecLen, ReadActiveWO, vin, from, to, open, true);
        if (fp >= 0) common::CloseFile(fp);
    } catch (const basic::RuntimeError&) {
        // No open-order index to read: the archived orders still count.
    }
    if (!open.empty()) {
        // Says that an index record matched, not that there are lines: if none of the matching
        // orders can be loaded, found is true and the list may be empty.
        found = true;
        SortNewestFirst(open);
        for (const Hit& h : open) {
            // Starts from an empty tag, so nothing of the previous hit is left when GetCurrWoRec
            // looks for the order by these two fields.
            CurrWoTag = WoTagRec{};
            CurrWoTag.WorkorderNumber = h.WO;
            CurrWoTag.FileName = h.FileName;
            int fp = -1;
            try {
                if (!GetCurrWoRec(false, fp)) continue;
            } catch (const basic::RuntimeError&) {
                continue;
            }
            AddOrderLines(lines, OrderHeader(h.WoDate, rules.StatusInHeader, false), rules.LaborLines);
        }
    }

    std::vector<Hit> archived;
    // Declared outside the try block so that the file is closed below even when the scan throws.
    int fp = -1;
    try {
        fp = OpenArchWOForReading(rules.Caller);
        ScanTags<ArchWoTagRec>(fp, ArchWoTagRecLen, ReadArchWO, vin, from, to, archived, false);
    } catch (const basic::RuntimeError&) {
        // The archive could not be read (to its end): the history shows what was found.
    }
    if (fp >= 0) common::CloseFile(fp);
    if (!archived.empty()) {
        found = true;
        SortNewestFirst(archived);
        for (const Hit& h : archived) {
            try {
                // An order that cannot be loaded is skipped, and the rest of the history is still
                // shown.
                if (!GetArchWo(h.WO, h.Tag)) continue;
            } catch (const basic::RuntimeError&) {
                continue;
            }
            AddOrderLines(lines, OrderHeader(h.WoDate, rules.StatusInHeader, true), rules.LaborLines);
        }
    }
    return lines;
}

bool VehicleHistoryByVIN(const std::string& vin) {
    bool found = false;
    const std::vector<std::string> lines = VehicleHistoryLines(vin, found);
    if (!found) return false;
    data::Recordset rs = MakeReportLines();
    for (const std::string& line : lines) {
        try {
            rs.AddNew();
            // Fields take at most 255 characters here. Note texts are the likeliest to be cut, as
            // AddOrderLines gives them no fixed width.
            rs["DataLine"] = basic::Left(line, 255);
            rs.Update();
        } catch (const basic::RuntimeError&) {
            // Gives up the record begun by AddNew, so one line that cannot be stored is left out
            // and the next can be added.
            rs.CancelUpdate();
        }
    }
    auto rpt = MakeRptGeneric();
    rpt->Caption = "Vehicle History by VIN";
    rpt->PageHeader.Control("lblCompanyName").Caption = common::TrimNull(common::SysRec.company_name);
    rpt->PageHeader.Control("lblReportName").Caption = "Vehicle History by VIN";
    rpt->PageHeader.Control("lblHeading1").Caption = "VIN: " + common::TrimNull(vin);
    // Fixed text: it must be changed together with the default Years of VehicleSummaryRules, which
    // sets the window really searched.
    rpt->PageHeader.Control("lblHeading2").Caption = "Work orders of the last three years";
    // Adding leaves the recordset at its last line, so it goes back to the first before the report
    // reads it.
    rs.MoveFirst();
    rpt->DataSource = &rs;
    rpt->Show();
    return true;
}

} // namespace customers
