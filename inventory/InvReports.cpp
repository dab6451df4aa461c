// inventory/InvReports.cpp -- the inventory reports' decisions and lines.
#include "inventory/InvReports.h"

#include <algorithm>

#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "inventory/CoreReportWindows.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "stores/Inventory.h"
#include "stores/RcvLog.h"

namespace inventory {

using common::TrimNull;
using Inventory::InvMastRec;

// ---- The master file ----------------------------------------------------------------------

InvMasterScan::~InvMasterScan() { Close(); }

// Run by the destructor and at the start of Open, so it has to cope with a scan that holds no
// file; the test against NoFile is for that.
void InvMasterScan::Close() {
    if (fileNumber_ != files::NoFile) common::CloseFile(fileNumber_);
    aheadCount_ = 0;   // a writer may change them once the file is let go
}

// The closing call first lets one scan object be opened again. A missing file ends at once with
// its own message and no offer to retry; only a failed open goes through the Retry/Cancel loop.
// Count is worked out only on success, so callers use it only after true.
bool InvMasterScan::Open(const std::string& title) {
    Close();
    const std::string path = common::DataDir + Inventory::InvMastFileName;
    if (!files::FileExists(path)) {
        ui::MsgBox(std::string("The inventory file ") + Inventory::InvMastFileName + " is missing from the data directory.",
                   ui::vbExclamation, title);
        return false;
    }
    // A part being saved elsewhere holds the file for a moment; a longer hold is the
    // operator's to wait out.
    const bool opened = common::RetryOrCancel(
        [&] { files::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::Shared, fileNumber_); },
        [&](const basic::RuntimeError& e) {
            // A denied open is told as a lock held by another user, which Retry can outwait; other
            // errors show their own description.
            const std::string text = e.Number() == basic::ErrPermissionDenied
                                         ? "Inventory file locked by another user."
                                         : "The inventory file " + std::string(Inventory::InvMastFileName) +
                                               " could not be read (" + e.Description() + ").";
            return ui::MsgBox(text + "\r\nClick Retry to try again, or Cancel to exit.", ui::vbRetryCancel, title) ==
                   ui::vbRetry;
        });
    if (!opened) return false;
    count_ = files::WholeRecords(files::LOF(fileNumber_), Inventory::InvMastRecLen);
    return true;
}

// Unlike Close, this keeps fileNumber_, because TakeBack needs it to ask for the same file again.
// Records read ahead go, since they could be older than what a writer stores during the pause.
void InvMasterScan::LetGo() {
    aheadCount_ = 0;   // a writer may change them once the file is let go
    if (fileNumber_ != files::NoFile) files::LetGo(fileNumber_);
}

// Tries the cheap way first, then a full Open. A scan holding no file goes straight to Open.
bool InvMasterScan::TakeBack(const std::string& title) {
    if (fileNumber_ != files::NoFile && files::TakeBack(fileNumber_)) {
        // The count is taken again because the file may have grown or shrunk during the pause; a
        // loop over Count() then follows the new length.
        count_ = files::WholeRecords(files::FileOf(fileNumber_).LengthAtOpen(), Inventory::InvMastRecLen);
        return true;
    }
    // Must come before Open, whose first step is Close: with the old number still set, a file
    // already closed would be closed a second time.
    fileNumber_ = files::NoFile;   // closed by the take-back
    return Open(title);
}

namespace {
constexpr int64_t ReadAheadRecords = 100;
}

// Two paths: a block read ahead for calls in file order, and a single-record read for the rest.
// With 250 records, Read(0) loads 0 to 99, Read(100) loads 100 to 199 and Read(200) loads the last
// 50. A call out of order never loads a block, but is still served from the block held if its
// record lies there.
bool InvMasterScan::Read(int64_t i, InvMastRec& mast, unsigned texts) {
    constexpr int64_t len = static_cast<int64_t>(Inventory::InvMastRecLen);
    // last_ starts at -1, so a scan's first Read(0) already counts as in order.
    const bool inOrder = i == last_ + 1;
    // Noted before the outcome is known, so a record that fails does not break the run: the next
    // one still reads ahead.
    last_ = i;
    if (inOrder && (i < aheadFirst_ || i >= aheadFirst_ + aheadCount_)) {
        // The old block is disowned before its buffer is overwritten; if the new read fails,
        // nothing stale can be served from it.
        aheadCount_ = 0;
        // Past the end n is zero or negative. The max keeps a negative n from turning into a huge
        // size, and the n > 1 test then leaves the request to the single read below.
        const int64_t n = std::min(ReadAheadRecords, count_ - i);
        ahead_.resize(static_cast<size_t>(std::max<int64_t>(n, 0) * len));
        // A short read (the file cut meanwhile) leaves it to the reads of one record.
        if (n > 1 && files::GetAt(fileNumber_, i * len, ahead_)) {
            aheadFirst_ = i;
            aheadCount_ = n;
        }
    }
    if (i >= aheadFirst_ && i < aheadFirst_ + aheadCount_) {
        const std::string_view rec =
            std::string_view(ahead_).substr(static_cast<size_t>((i - aheadFirst_) * len), static_cast<size_t>(len));
        if (files::IsCutRecord(rec)) return false;
        Inventory::DecodeInvMastInto(rec, mast, texts);
        return true;
    }
    // Sized before the call, which is given no length of its own.
    buf_.assign(Inventory::InvMastRecLen, '\0');
    if (!files::GetAt(fileNumber_, i * static_cast<int64_t>(Inventory::InvMastRecLen), buf_) ||
        files::IsCutRecord(buf_))
        return false;
    Inventory::DecodeInvMastInto(buf_, mast, texts);
    return true;
}

// ---- Fields -------------------------------------------------------------------------------

std::string LeftField(std::string_view text, long width) { return basic::LSet(text, width); }

std::string RightField(std::string_view figure, long width) {
    // A figure that fills or exceeds the field is returned before RSet is reached, so no digit is
    // lost; "12345.67" in a width of 7 comes back as all 8 characters.
    if (static_cast<long>(figure.size()) >= width) return std::string(figure);
    return basic::RSet(figure, width);
}

namespace {

// Cuts and pads first, doubles the quotes afterwards, so a cut can never split a doubled pair. The
// result may therefore exceed width + 2: 3/8" bolt in a width of 21 gives 24 characters.
std::string Quoted(std::string_view value, long width) {
    std::string out = "\"";
    for (char ch : LeftField(value, width)) {
        out += ch;
        if (ch == '"') out += '"';
    }
    return out + "\"";
}

std::string Trimmed(const std::string& field) { return TrimNull(field); }

} // namespace

// The special entries are matched before trimming, because their leading blank is what tells them
// from a real name: " All" means everything, "All" is a department or manufacturer of that name.
// Blank text ends up the same as " None".
ListChoice ListChoice::FromText(std::string_view listText) {
    if (listText == AllEntry) return {};
    if (listText == NoneEntry) return {false, ""};
    return {false, basic::Trim(listText)};
}

// ---- Inventory list -----------------------------------------------------------------------

bool DeptNotInList(std::string_view name) {
    const std::string trimmed = basic::Trim(name);
    for (const std::string& d : common::DeptNames)
        if (basic::Trim(d) == trimmed) return false;
    return true;
}

// Reads only texts named in InvListTexts, so a test added here on another text needs its bit there
// too. The filter's Vendor is not looked at.
bool InvListPasses(const InvMastRec& mast, const InvListFilter& filter) {
    if (mast.Deleted != 0) return false;
    if (!filter.Dept.All) {
        const std::string dept = Trimmed(mast.Department);
        if (filter.Dept.Name.empty()) {
            // " None": no department, or one the department list no longer holds.
            if (!dept.empty() && !(filter.NoneTakesUnlisted && DeptNotInList(dept))) return false;
        } else if (dept != filter.Dept.Name) {
            return false;
        }
    }
    // With " None" chosen the name is empty, so only parts with a blank manufacturer pass; there
    // is no counterpart here to the unlisted departments above.
    if (!filter.Manu.All && Trimmed(mast.Manufacturer) != filter.Manu.Name) return false;
    if (filter.Stocked == StockedChoice::Stocked && mast.IsStocked == 0) return false;
    if (filter.Stocked == StockedChoice::NotStocked && mast.IsStocked == 1) return false;
    if (filter.Suppress0 && mast.QtyInStock == 0) return false;
    return true;
}

unsigned InvListTexts(bool withAlt) {
    using namespace Inventory;
    return MastStockNumberText | MastDescriptionText | MastDepartmentText | MastManufacturerText | MastLocationText |
           (withAlt ? MastAltNumberTexts : 0u);
}

// InvListRow fills its cells by position, so the order and the two options must stay in step with
// it.
std::vector<std::string> InvListColumns(bool withAlt, bool withCost) {
    std::vector<std::string> cols{"Part Number"};
    if (withAlt) cols.push_back("Alt Number");
    cols.insert(cols.end(), {"Description", "Location"});
    if (withCost) cols.push_back("Cost");
    cols.insert(cols.end(), {"Wholesale", "Resale", "Retail", "Reorder", "Ideal", "OnHand"});
    return cols;
}

void InvListRow(const InvMastRec& mast, bool withAlt, bool withCost, std::vector<std::string>& cells) {
    // Nine cells are always there: number, description, location, three prices and three counts.
    // Each option adds one, up to eleven.
    cells.resize(9 + (withAlt ? 1 : 0) + (withCost ? 1 : 0));
    size_t k = 0;
    cells[k++].assign(common::TrimNullView(mast.StockNumber));
    if (withAlt) cells[k++].clear();
    cells[k++].assign(common::TrimNullView(mast.Description));
    cells[k++].assign(common::TrimNullView(mast.Location));
    // Pricing[0] is the cost; 1 to 3 are wholesale, resale and retail, in column order.
    if (withCost) cells[k++] = CentsText(mast.Pricing[0]);
    for (int level = 1; level <= 3; ++level) cells[k++] = CentsText(mast.Pricing[static_cast<size_t>(level)]);
    cells[k++] = std::to_string(mast.ReorderLevel);
    cells[k++] = std::to_string(mast.IdealLevel);
    cells[k++] = std::to_string(mast.QtyInStock);
}

namespace {

// The order matches InvListWidths::Figure and the printed heads, with Cost first so that it can be
// skipped by starting at 1. The pointers refer into `c`, which must outlive them.
std::array<const std::string*, 7> FiguresOf(const InvListCells& c) {
    return {&c.Cost, &c.Wholesale, &c.Resale, &c.Retail, &c.Reorder, &c.Ideal, &c.OnHand};
}

} // namespace

// Widths only grow, so run this over every row to be printed before forming the heads or the first
// line. "123.45" leaves a 7 as it is; "12345.67" makes it 9.
void InvListWidths::Widen(const InvListCells& c) {
    const auto figures = FiguresOf(c);
    for (size_t i = 0; i < Figure.size(); ++i)
        Figure[i] = std::max(Figure[i], static_cast<long>(figures[i]->size()) + 1);
}

std::string InvListPrintLine(const InvListCells& c, bool withCost, const InvListWidths& widths) {
    std::string line = LeftField(c.Part, 21) + LeftField(c.Description, 30) + " " + LeftField(c.Location, 21);
    const auto figures = FiguresOf(c);
    for (size_t i = withCost ? 0 : 1; i < figures.size(); ++i) {
        // A figure wider than its column still keeps a blank before it.
        const long width = std::max(widths.Figure[i], static_cast<long>(figures[i]->size()) + 1);
        line += RightField(*figures[i], width);
    }
    return line;
}

// Goes through InvListPrintLine so that heads and figures share one layout. The empty second value
// is Alt, which that line does not print.
std::string InvListPrintHeads(bool withCost, const InvListWidths& widths) {
    return InvListPrintLine({"Part Number", "", "Description", "Location", "Cost", "WhSale", "Resale", "Retail",
                             "ReOrd", "Ideal", "OnHnd"},
                            withCost, widths);
}

std::string InvListTotalLine(int64_t extendedCost, const InvListWidths& widths) {
    // The total ends under the Cost column; a wider one takes blanks from before the label.
    const std::string total = CentsText(extendedCost);
    // 52 + 21 equals the 73 characters that stand before the Cost figure in InvListPrintLine, so
    // both end in the same column. A change to the text fields there must be carried over here.
    return basic::Space(52) +
           RightField("Extended Cost:" + RightField(total, std::max<long>(7, static_cast<long>(total.size()) + 1)),
                      21 + widths.Figure[0]);
}

std::string FilterLine(const std::string& dept, const std::string& manu, const std::string& vendor) {
    return "Department: " + LeftField(dept, 21) + "Manufacturer: " + LeftField(manu, 21) + "Vendor: " +
           LeftField(vendor, 21);
}

std::string InvPrintCsvHeader(bool withAlt, bool withCost) {
    std::string line = LeftField("Part", 21);
    if (withAlt) line += "," + LeftField("AltPart", 21);
    line += "," + LeftField("Description", 30) + "," + LeftField("Location", 21);
    if (withCost) line += "," + RightField("Cost", 7);
    for (const char* head : {"WhSale", "Resale", "Retail"}) line += "," + RightField(head, 7);
    for (const char* head : {"ReOrd", "Ideal", "OnHnd"}) line += "," + RightField(head, 6);
    return line;
}

std::string InvPrintCsvLine(const InvListCells& c, bool withAlt, bool withCost) {
    std::string line = Quoted(c.Part, 21);
    if (withAlt) line += "," + Quoted(c.Alt, 21);
    line += "," + Quoted(c.Description, 30) + "," + Quoted(c.Location, 21);
    // Figures go out unquoted, which works because CentsText puts in no thousands separator; a
    // comma would split the field.
    if (withCost) line += "," + RightField(c.Cost, 7);
    for (const std::string* f : {&c.Wholesale, &c.Resale, &c.Retail}) line += "," + RightField(*f, 7);
    for (const std::string* f : {&c.Reorder, &c.Ideal, &c.OnHand}) line += "," + RightField(*f, 6);
    return line;
}

// ---- Department values --------------------------------------------------------------------

void DeptTotals::Reset(size_t departments) {
    // The extra slot at the end collects parts whose department matches no name.
    Value.assign(departments + 1, 0);
    Stocked.assign(departments + 1, 0);
    NonStock.assign(departments + 1, 0);
}

// Reset must have run first: with empty vectors there is no last slot to fall back on.
void DeptTotals::Add(const InvMastRec& mast) {
    if (mast.Deleted != 0) return;
    const std::string dept = Trimmed(mast.Department);
    size_t d = 0;
    while (d < common::DeptNames.size() && common::DeptNames[d] != dept) ++d;
    // An unmatched name leaves d at DeptNames.size(), the last slot. Should the list have grown
    // since Reset, the clamp sends the excess there instead of past the end.
    if (d >= Value.size()) d = Value.size() - 1;
    // Widened before multiplying: 250000 cents times 20000 pieces is 5,000,000,000, beyond 32
    // bits.
    Value[d] += int64_t{mast.Pricing[0]} * mast.QtyInStock;
    // Counts parts, not pieces in stock.
    ++(mast.IsStocked != 0 ? Stocked : NonStock)[d];
}

std::string DeptPrintLine(const std::string& name, const std::string (&figures)[4]) {
    std::string line = LeftField(name, 39);
    for (const std::string& f : figures) line += RightField(f, 12);
    return line;
}

// ---- Reorder report -----------------------------------------------------------------------

unsigned ReorderTexts(bool withAlt) {
    using namespace Inventory;
    return MastStockNumberText | MastDescriptionText | MastDepartmentText | MastManufacturerText |
           (withAlt ? MastAltNumberTexts : 0u);
}

bool IsReorderCandidate(const InvMastRec& mast) {
    if (mast.Deleted == 1 || mast.IsStocked != 1) return false;
    const std::string number = Trimmed(mast.StockNumber);
    // The length test comes first because size() - 2 would wrap round for a shorter number.
    if (number.size() >= 2 && number.compare(number.size() - 2, 2, "/C") == 0) return false;
    if (Trimmed(mast.Department) == "CORES") return false;
    // Both limits matter. With reorder 2 and ideal 5, a stock of 2 qualifies; with all three at 0
    // the second test fails, so a part with no levels set is not listed.
    return mast.QtyInStock <= mast.ReorderLevel && mast.QtyInStock < mast.IdealLevel;
}

// Keeps the date of the newest receipt met so far and ignores entries not dated after it. Say the
// chain holds an open order of 5 dated 120, a receipt dated 110 and an open order of 3 dated 100:
// OnOrder is 5 and the vendor is the receipt's, as 100 is not above 110.
ReorderReceipts WalkReorderReceipts(Inventory::HistoryCopy& receipts, int32_t rcvHead) {
    ReorderReceipts out;
    // Below any date from 0 up, so such entries count until a receipt is met.
    int32_t latest = -1;
    receipts.Walk(rcvHead, [&](int32_t, std::string_view entry) {
        const Inventory::RcvLogRec r = Inventory::DecodeRcvLog(entry);
        if (r.DateR > latest) {
            if (r.QtyR > 0) {
                out.LastVendor = Trimmed(r.Vendor);
                latest = r.DateR;
            } else if (r.QtyR == 0 && Trimmed(r.InvNum).empty()) {
                out.OnOrder += r.QtyO;
            }
        }
        return true;
    });
    return out;
}

std::string ReorderPrintLine(const ReorderCells& c) {
    std::string line = LeftField(c.Part, 21) + LeftField(c.Description, 39) + LeftField(c.Vendor, 21) + " ";
    line += RightField(c.Cost, 7);
    for (const std::string* f : {&c.Reord, &c.Ideal, &c.InStk, &c.OnOrd, &c.Need}) line += RightField(*f, 6);
    return line;
}

// Built with ReorderPrintLine, so a width changed there moves heads and figures together; the
// empty value is the unprinted Alt.
std::string ReorderPrintHeads() {
    return ReorderPrintLine({"Part Number", "", "Description", "Last Vendor", "Cost", "Reord", "Ideal", "InStk",
                             "OnOrd", "Need"});
}

// ---- Core reports ----------------------------------------------------------------------------

void ShowCoreReturnReport() {
    // The form is a local, so each call starts with a new window and keeps nothing from the last
    // one.
    frmCoreReturn f;
    f.Show(ui::vbModal);
    f.Unload();
}

void ShowOutstandingCoresReport() {
    frmOutstandingCores f;
    f.Show(ui::vbModal);
    f.Unload();
}

} // namespace inventory
