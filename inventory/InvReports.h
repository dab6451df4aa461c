// inventory/InvReports.h -- what the inventory list, department value and reorder reports
// decide about a part, and the fixed-width lines they show, print and export. No windows
// here: frmInvPrint, frmInvDeptList and frmInvReorder put these in their lists.
//
//     InvMasterScan scan;                    // ZRINVENT.DAT, shared, whole records only
//     if (!scan.Open(Caption)) return;      // missing or unreadable: the message was shown
//     for (int64_t i = 0; i < scan.Count(); ++i)
//         if (scan.Read(i, mast) && InvListPasses(mast, filter)) ...
//     scan.LetGo(); ui::DoEvents(); if (!scan.TakeBack(Caption)) ...   // a writer's turn
//
// Figures are formed from the stored integers in 64 bits. A right-aligned figure that is
// wider than its field is shown whole (the line grows), never cut; texts are cut to their
// fields as the reports' columns say.
#pragma once

#include <array>
#include <cstdint>
#include "platform/files/Files.h"
#include <string>
#include <string_view>
#include <vector>

#include "common/Amounts.h"
#include "stores/InvRecords.h"
#include "stores/RcvLog.h"

namespace inventory {

// ---- The master file ----------------------------------------------------------------------

// ZRINVENT.DAT opened shared for reading for one scan; each record is read whole, so a
// record another workstation rewrites meanwhile is seen before or after. Records asked for
// in file order are read a hundred at a time (a writer's exclusive open waits for the read,
// as for one record); the records read ahead are dropped at Close and LetGo.
class InvMasterScan {
public:
    InvMasterScan() = default;
    ~InvMasterScan();
    InvMasterScan(const InvMasterScan&) = delete;
    InvMasterScan& operator=(const InvMasterScan&) = delete;
    // False, after a message titled `title`, when the file is missing or cannot be read.
    bool Open(const std::string& title);
    void Close();
    // Around a turn of the operator's other work: lets go of the file, so that a writer here
    // or at another station may take it meanwhile, and takes it back, reopening it (as Open,
    // with its messages; false as Open) only when it is no longer the file let go or cannot
    // be held again at once. Count is then the file's whole records as it is now.
    void LetGo();
    bool TakeBack(const std::string& title);
    int64_t Count() const { return count_; }   // whole records when opened
    int FileNumber() const { return fileNumber_; }
    // Record i into `mast` (its memory reused), with the texts in `texts` only
    // (Inventory::DecodeInvMastInto); false when it could not be read whole, or its slot was
    // cut short (files::IsCutRecord): no record.
    bool Read(int64_t i, Inventory::InvMastRec& mast, unsigned texts = Inventory::MastAllTexts);

private:
    int fileNumber_ = -1;
    int64_t count_ = 0;
    std::string buf_;
    std::string ahead_;          // records aheadFirst_ on, aheadCount_ of them
    int64_t aheadFirst_ = 0, aheadCount_ = 0;
    int64_t last_ = -1;          // the record read last
};

// ---- Fields -------------------------------------------------------------------------------

// Padded with blanks after the text to `width`, a longer text cut to it.
std::string LeftField(std::string_view text, long width);
// Padded with blanks before it to `width`; a longer figure is kept whole.
std::string RightField(std::string_view figure, long width);
// Cents as "0.00" (no thousands separator), and with separators as "###,##0.00".
using common::CentsText;
using common::GroupedCents;
// A count as "##,###,##0".
using common::GroupedCount;

// A filter list's choice: " All", " None" (an empty name) or a name.
struct ListChoice {
    bool All = true;
    std::string Name;   // trimmed; empty with All false is " None"
    static ListChoice FromText(std::string_view listText);
};
inline constexpr const char* AllEntry = " All";
inline constexpr const char* NoneEntry = " None";
inline constexpr const char* NewEntry = "<New>";

// ---- Inventory list (frmInvPrint) ---------------------------------------------------------

enum class StockedChoice { Both, Stocked, NotStocked };

struct InvListFilter {
    ListChoice Dept, Manu;
    std::string Vendor;          // trimmed; empty: every vendor
    StockedChoice Stocked = StockedChoice::Both;
    bool Suppress0 = true;
    // " None" also takes parts whose department is on no list (the inventory list); the
    // worksheet takes only an empty department.
    bool NoneTakesUnlisted = true;
};

// True when the trimmed name equals none of the department list's names (exactly).
bool DeptNotInList(std::string_view name);
// The tests before the receiving walk: not deleted, department, manufacturer, stocked,
// zero counts.
bool InvListPasses(const Inventory::InvMastRec& mast, const InvListFilter& filter);
// The vendor test along each part's receiving chain is Inventory::RcvVendorChains, one per
// run (stores/RcvLog.h).

// The master texts InvListPasses and the list's and the worksheet's rows read.
unsigned InvListTexts(bool withAlt);

// The list's columns in order, which of them the options leave in.
std::vector<std::string> InvListColumns(bool withAlt, bool withCost);
// A part's main row: the cells of those columns (the Alt Number cell empty), into `cells`,
// whose strings' memory serves row after row.
void InvListRow(const Inventory::InvMastRec& mast, bool withAlt, bool withCost, std::vector<std::string>& cells);

// The cells a printed or exported line is made of, as the list shows them.
struct InvListCells {
    std::string Part, Alt, Description, Location, Cost, Wholesale, Resale, Retail, Reorder, Ideal, OnHand;
};
// The widths of the printed figures (Cost, WhSale, Resale, Retail, ReOrd, Ideal, OnHnd): 7
// and 6 at least, and one more than the widest figure of the printed rows, so that every
// figure stands apart from its neighbour and under its head on every line of one report.
struct InvListWidths {
    std::array<long, 7> Figure = {7, 7, 7, 7, 6, 6, 6};
    void Widen(const InvListCells& c);
};
// The printed body line and column heads (Part field already made: "    " + alt for an
// alternate row), and the total line of the extended cost, under the Cost column.
std::string InvListPrintLine(const InvListCells& c, bool withCost, const InvListWidths& widths = {});
std::string InvListPrintHeads(bool withCost, const InvListWidths& widths = {});
std::string InvListTotalLine(int64_t extendedCost, const InvListWidths& widths = {});
// The filter line under the title: "Department: " ... in 21-character fields.
std::string FilterLine(const std::string& dept, const std::string& manu, const std::string& vendor);

// InvPrint.csv: the header line and one data line (without CR LF). A double quote inside a
// quoted value is doubled after the value was cut to its field.
std::string InvPrintCsvHeader(bool withAlt, bool withCost);
std::string InvPrintCsvLine(const InvListCells& c, bool withAlt, bool withCost);
inline constexpr const char* InvPrintFileName = "InvPrint.csv";

// ---- Department values (frmInvDeptList) ---------------------------------------------------

// Index i below DeptNames.size() is that department, the last index every part whose
// department is on no list (" None").
struct DeptTotals {
    std::vector<int64_t> Value, Stocked, NonStock;   // cents, counts
    void Reset(size_t departments);
    static constexpr unsigned Texts = Inventory::MastDepartmentText;   // what Add reads
    // A part not deleted, under the first department of its name.
    void Add(const Inventory::InvMastRec& mast);
};
// The 87-character printed line of a row: name cut at 39, then four figures each
// right-aligned in 12.
std::string DeptPrintLine(const std::string& name, const std::string (&figures)[4]);

// ---- Reorder report (frmInvReorder) -------------------------------------------------------

// Stocked, not deleted, not a core ("/C" or department "CORES"), at or below its reorder
// level and below its ideal level.
bool IsReorderCandidate(const Inventory::InvMastRec& mast);
// The master texts the reorder report's test, filters and rows read: of a part, and of an
// alternate shown under it.
unsigned ReorderTexts(bool withAlt);
inline constexpr unsigned ReorderAltTexts = Inventory::MastDescriptionText;

// From a part's receiving chain: the vendor of the newest receipt and what is still on
// order (open orders dated after every receipt met before them, newest first).
struct ReorderReceipts {
    std::string LastVendor;
    int64_t OnOrder = 0;
};
ReorderReceipts WalkReorderReceipts(Inventory::HistoryCopy& receipts, int32_t rcvHead);

// ---- Core reports (inventory/CoreReportWindows.h) -----------------------------------------

// A new window of the report, shown modally and unloaded when it closes.
void ShowCoreReturnReport();
void ShowOutstandingCoresReport();

inline constexpr const char* TotalNeededText = "**** Total Needed ****";

struct ReorderCells {
    std::string Part, Alt, Description, Vendor, Cost, Reord, Ideal, InStk, OnOrd, Need;
};
// The 119-character printed line and column heads.
std::string ReorderPrintLine(const ReorderCells& c);
std::string ReorderPrintHeads();

} // namespace inventory
