// stores/PoPosting.cpp -- the posting marker of a purchase order's post-and-save.
#include "stores/PoPosting.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "common/ScopedValue.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "stores/PoFile.h"
#include "stores/PurchaseOrders.h"
#include "stores/RcvLog.h"

namespace PurchaseOrders {

namespace {

constexpr const char* PostingHeaderWord = "Posting";

void PostingLog(const std::string& text) { common::WriteLog(text, common::LogFileNum); }

// A marker as written: the header line, then the two texts.
struct PostingMarker {
    LineInPosting Doubt;
    std::string Posted, NotPosted;
};

std::string EncodePostingMarker(const PostingMarker& m) {
    const LineInPosting& d = m.Doubt;
    return std::string(PostingHeaderWord) + " " + std::to_string(d.MasterOffset) + " " + std::to_string(d.Entry) +
           " " + std::to_string(d.StockBefore) + " " + std::to_string(d.Change) + " " +
           std::to_string(m.Posted.size()) + " " + std::to_string(m.NotPosted.size()) + " " + d.Part + "\r\n" +
           m.Posted + m.NotPosted;
}

// False for anything but a whole marker (an empty one is a deletion cut short).
bool DecodePostingMarker(const std::string& bytes, PostingMarker& m) {
    const size_t end = bytes.find("\r\n");
    if (end == std::string::npos) return false;
    std::istringstream header(bytes.substr(0, end));
    std::string word;
    size_t posted = 0, notPosted = 0;
    LineInPosting& d = m.Doubt;
    if (!(header >> word >> d.MasterOffset >> d.Entry >> d.StockBefore >> d.Change >> posted >> notPosted) ||
        word != PostingHeaderWord)
        return false;
    std::getline(header >> std::ws, m.Doubt.Part);
    const size_t at = end + 2;
    if (bytes.size() != at + posted + notPosted) return false;
    m.Posted = bytes.substr(at, posted);
    m.NotPosted = bytes.substr(at + posted, notPosted);
    return true;
}

std::string ReadWholeMarker(const std::string& path) {
    files::File f = files::File::OpenExisting(path, files::Mode::Binary, files::Access::Read, files::Lock::Write);
    std::string text(static_cast<size_t>(f.Length()), '\0');
    f.ReadAt(0, text);
    return text;
}

// The part's master record as it is on file now; false when it cannot be read whole.
bool MasterOnFile(int32_t masterOffset, Inventory::InvMastRec& mast) {
    std::string rec(Inventory::InvMastRecLen, '\0');
    bool read = false;
    common::RetryLocked(
        [&] {
            files::File file = files::File::OpenExisting(common::DataDir + Inventory::InvMastFileName,
                                                         files::Mode::Binary, files::Access::Read, files::Lock::Write);
            read = masterOffset >= 0 && file.ReadAt(masterOffset, rec) && !files::IsCutRecord(rec);
        },
        [](const basic::RuntimeError&) { return true; });
    if (read) mast = Inventory::DecodeInvMast(rec);
    return read;
}

// Whether the line in doubt reached the stock: yes or no, or nullopt when nothing on file
// tells. A new entry on the part's receiving chain is a receipt in stock (its head and the
// stock are one write of the master record; later receipts link back to it); otherwise
// the master's count tells, unless another move came since.
std::optional<bool> ReachedTheStock(const LineInPosting& d) {
    Inventory::InvMastRec mast;
    if (!MasterOnFile(d.MasterOffset, mast)) return std::nullopt;
    if (d.Entry >= 0) {
        bool found = false;
        Inventory::WalkReceiving(mast.RcvHead, [&](int32_t offset) {
            found = offset == d.Entry;
            return !found;
        });
        return found;
    }
    if (d.Change == 0) return true;   // nothing to tell apart: nothing moves
    if (mast.QtyInStock == d.StockBefore + d.Change) return true;
    if (mast.QtyInStock == d.StockBefore) return false;
    return std::nullopt;
}

} // namespace

std::string PostingMarkerPath(const std::string& workFilePath) {
    const size_t dot = workFilePath.rfind('.');
    const size_t slash = workFilePath.find_last_of("/\\");
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExt ? workFilePath.substr(0, dot) : workFilePath) + ".pst";
}

namespace {

// CurrPo's text as its save would write it with only what is in stock now: a line not
// posted yet (a receipt, or one the pass skipped) is no line of it, a deleted line not
// taken back yet is still the posted line it was, and the totals count them so, as the
// editor counts the lines it shows (the cost of those received, else of those ordered).
std::string TextAsInStock() {
    PurchaseOrderRec asInStock = CurrPo;
    PoTotalsRec& t = asInStock.Totals;
    const auto count = [&](const PoPartLine& p, int sign) {
        const auto add = [](int32_t& figure, int64_t cents) {
            figure = static_cast<int32_t>(std::clamp<int64_t>(figure + cents, INT32_MIN, INT32_MAX));
        };
        const int64_t shown = p.QuantityReceived > 0 ? p.QuantityReceived : p.QuantityOrdered;
        add(t.Cost[PoParts], static_cast<int64_t>(p.QuantityOrdered) * p.Cost * sign);
        add(t.Subtotal[PoParts], static_cast<int64_t>(p.QuantityReceived) * p.Cost * sign);
        add(t.POTotal, shown * p.Cost * sign);
    };
    for (PoPartLine& p : asInStock.Parts) {
        const std::string state = common::TrimNull(p.State);
        if (state == "N") {
            p.State = "X";
            count(p, -1);
        } else if (state == "D") {
            p.State = "O";
            count(p, 1);
        }
    }
    const common::ScopedValue<PurchaseOrderRec> order(CurrPo, std::move(asInStock));
    return BuildPoText();
}

} // namespace

void MarkPosting(size_t line, const std::string& stateBefore, const LineInPosting& doubt) {
    PostingMarker m;
    m.Doubt = doubt;
    m.Posted = TextAsInStock();
    {
        const common::ScopedValue<std::string> before(CurrPo.Parts.at(line).State, stateBefore);
        m.NotPosted = TextAsInStock();
    }
    const std::string path = PostingMarkerPath(common::DataDir + common::TrimNull(CurrPoTag.FileName));
    files::UpdateWhole(path, [&](std::string& text) { text = EncodePostingMarker(m); });
}

void PostingSaved() {
    const std::string path = PostingMarkerPath(common::DataDir + common::TrimNull(CurrPoTag.FileName));
    if (!files::FileExists(path)) return;
    try {
        files::File marker = files::File::OpenExisting(path, files::Mode::Binary, files::Access::ReadWrite,
                                                        files::Lock::ReadWrite);
        marker.KillHeld();
    } catch (const basic::RuntimeError& e) {
        // Left, it is settled at the next read, where the saved text is found in place.
        PostingLog("PostingSaved: " + path + " not deleted: " + e.what());
    }
}

std::string FinishCutPosting(files::File& held, const std::string& path, int32_t poNumber) {
    const std::string markerPath = PostingMarkerPath(path);
    // A marker's rewrite cut off left the one before it beside it.
    files::RestoreSideCopy(markerPath);
    if (!files::FileExists(markerPath)) return "";
    PostingMarker m;
    if (!DecodePostingMarker(ReadWholeMarker(markerPath), m)) {
        PostingLog("FinishCutPosting: " + markerPath + " holds no whole marker; deleted");
        files::Kill(markerPath);
        return "";
    }
    // A stock move the cut left between the part's two records is settled first.
    const std::string stockSaid = Inventory::SettleCutStockMove();
    const std::optional<bool> reached = ReachedTheStock(m.Doubt);
    const bool known = reached.has_value();
    const bool posted = reached.value_or(true);
    const std::string& text = posted ? m.Posted : m.NotPosted;
    std::string onFile(static_cast<size_t>(held.Length()), '\0');
    held.ReadAt(0, onFile);
    std::string said;
    if (onFile != text) {
        files::RewriteWhole(held, text);
        const std::string order = "Purchase order " + std::to_string(poNumber);
        said = order + " was being saved when its program stopped, after its receipt was posted to stock.\r" +
               "It is saved now with every line that reached the stock.";
        if (!known)
            said += "\r\rThe line of part " + m.Doubt.Part +
                    " was being posted at that moment and is saved as posted: check that its stock holds it.";
        PostingLog("FinishCutPosting: " + order + " saved from " + markerPath + ", the line of " + m.Doubt.Part + " " +
            (known ? (posted ? "posted" : "not posted") : "taken as posted"));
    }
    files::File marker =
        files::File::OpenExisting(markerPath, files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite);
    marker.KillHeld();
    if (!stockSaid.empty()) said += (said.empty() ? "" : "\r\r") + stockSaid;
    return said;
}

} // namespace PurchaseOrders
