// tools/frmCompareWoTotals.cpp -- the work-order totals comparison.
#include "tools/frmCompareWoTotals.h"

#include <algorithm>
#include <cstdlib>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/ProcessLog.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Layout.h"
#include "stores/WoIndex.h"
#include "tools/Utility.h"
#include "tools/ViewerFrame.h"

namespace tools {

namespace {

// Lists each open work order with the labor cost from the index beside the one in its work file,
// and marks the pairs that differ. The Compare button reads the whole index into memory, decodes
// it record by record, and for each used slot calls ReadWoLaborCost and then CompareWoTotalsLine.
// A work file that is missing or unreadable does not stop the run; it becomes a note on its line
// with a file cost of 0. The data directory is taken once, in Form_Load.
constexpr const char* CompareWoTotalsTitle = "Compare WO Totals";

// The whole number after "LaborCost="; false when the text is not one.
bool ReadWholeCents(const std::string& text, int32_t& cents) {
    const std::string t = basic::Trim(text);
    size_t at = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    // Refuses an empty text or a lone sign. Ten digits are enough for any int32_t and keep stoll
    // from overflowing; leading zeros count towards the ten.
    if (at == t.size() || t.size() - at > 10) return false;
    for (size_t i = at; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    const long long v = std::stoll(t);
    // Ten digits can still be too large: 9999999999 passes the digit check and is refused here.
    // "-1250" gives -1250, while "12.50" has already failed on its point.
    if (v < INT32_MIN || v > INT32_MAX) return false;
    cents = static_cast<int32_t>(v);
    return true;
}

} // namespace

void ReadWoLaborCost(const std::string& dataDir, const WorkOrders::WoTagRec& tag, int32_t& cost,
                     std::string& note) {
    // Both outputs are reset first, so an early return leaves cost at 0 and nothing carries over
    // from the previous entry.
    cost = 0;
    note.clear();
    const std::string name = common::TrimNull(tag.FileName);
    if (name.empty() || !common::DataFileExists(name, dataDir)) {
        note = "No PVN File";
        return;
    }
    int fn = files::NoFile;
    try {
        files::Open(dataDir + name, files::Mode::Input, files::Access::Read, files::Lock::Shared, fn);
    } catch (const basic::RuntimeError&) {
        note = "PVN File Not Readable";
        return;
    }
    common::FileCloser close(fn);
    try {
        while (!files::Eof(fn)) {
            const std::string line = files::LineInput(fn);
            // "LaborCost=" is 10 characters long and must start the line, in exactly this case. A
            // shorter line simply does not match. The first match decides, good or bad, and later
            // ones are not read.
            if (line.compare(0, 10, "LaborCost=") != 0) continue;
            if (!ReadWholeCents(line.substr(10), cost)) {
                cost = 0;
                note = "Bad Cost Info";
            }
            return;
        }
    } catch (const basic::RuntimeError&) {
        note = "PVN File Not Readable";
        return;
    }
    note = "No Cost Info";
}

std::string CompareWoTotalsLine(const WorkOrders::WoTagRec& tag, int32_t fileCost, const std::string& note) {
    const int32_t indexCost = tag.Totals.Cost[1];
    // The mark depends on the amounts alone, not on the note. An entry without a work file has a
    // file cost of 0, so it gets " ***" when the index holds 1250 but not when the index holds 0
    // too.
    return common::SixDigits(tag.WorkorderNumber) + " " +
           basic::LSet(common::TrimNull(tag.CustomerName), 21) + " " + basic::RSet(common::CentsText(indexCost), 10) + " " +
           basic::RSet(common::CentsText(fileCost), 10) + " " + note + (fileCost != indexCost ? " ***" : "");
}

frmCompareWoTotals::frmCompareWoTotals() : ui::Form("frmCompareWoTotals") {
    Caption = CompareWoTotalsTitle;
    UseSavedState();
    UseMinimumSize(7845, 5595);
    Font.Name = "Courier New";
    // The lines are aligned by padding with spaces, which needs a fixed-pitch font.
    List1.Font.Name = "Courier New";
    Label1.Caption = "Active WO Tag File";
    Label1.Width = 3720;
    Label2.Caption = "PVN File";
    Label2.Width = 3000;
    cmdCompare.UseRole(common::OkRole.WithCaption("Compare").WithTip("").WithDefault(false), [this] { cmdCompare_Click(); });
    // Close hides the window rather than unloading it.
    cmdClose.UseRole(common::CloseRole, [this] { Hide(); });
    UseOkCancelKeys(nullptr, &cmdClose);

    ui::Layout lay(*this);
    lay.Across({&Label1, &Label2});
    lay.Fill(List1, 7485, 4140);
    lay.Buttons({&cmdCompare, &cmdClose});
    lay.Fit();
}

void frmCompareWoTotals::Form_Load() { dataDir_ = StoredDataDir(); }

void frmCompareWoTotals::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    List1.Height = std::max(Height() - 1335, 0);
}

void frmCompareWoTotals::cmdCompare_Click() {
    using namespace WorkOrders;
    List1.Clear();
    std::string records;
    if (!ReadRecordFile(dataDir_, OpenWoFileName, WoTagRecLen, records, CompareWoTotalsTitle)) return;
    // Only whole records are decoded; a shorter remainder at the end is passed over, which also
    // keeps substr within the data.
    for (size_t at = 0; at + WoTagRecLen <= records.size(); at += WoTagRecLen) {
        const WoTagRec tag = DecodeWoTag(std::string_view(records).substr(at, WoTagRecLen));
        if (tag.WorkorderNumber <= 0) continue;   // a free slot
        int32_t cost = 0;
        std::string note;
        ReadWoLaborCost(dataDir_, tag, cost, note);
        List1.AddItem(CompareWoTotalsLine(tag, cost, note));
    }
}

} // namespace tools
