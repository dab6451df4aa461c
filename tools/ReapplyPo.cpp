// tools/ReapplyPo.cpp -- the purchase-order re-apply.
#include "tools/ReapplyPo.h"

#include "platform/files/Files.h"
#include <algorithm>
#include <map>
#include <unordered_map>

#include "common/FixedText.h"
#include "platform/basic/Strings.h"
#include "stores/InvRecords.h"
#include "stores/RcvLog.h"
#include "tools/Utility.h"

namespace tools {

using PurchaseOrders::PoPartLine;

namespace {

// Hands f each line ahead of the first whose part number is exactly "done"; that line and whatever
// follows it are never passed on. A list without such a line is walked to its end.
template <class F>
void ForEachPartLine(const PurchaseOrders::PurchaseOrderRec& po, F f) {
    for (const PoPartLine& line : po.Parts) {
        if (line.PartNumber == "done") break;
        f(line);
    }
}

} // namespace

std::vector<InventoryRow> LoadInventoryTable(std::string_view tags) {
    using namespace Inventory;
    std::vector<InventoryRow> table;
    // The condition asks for a whole record, so a shorter tail is left out. Since `at` is also the
    // row's TagOffset, it must keep stepping by full records, even past tags that get no row.
    for (size_t at = 0; at + InvTagRecLen <= tags.size(); at += InvTagRecLen) {
        const InvTagRec tag = DecodeInvTag(tags.substr(at, InvTagRecLen));
        const std::string part = common::TrimNull(tag.StockNumber);
        if (part.empty()) continue;
        table.push_back({part, static_cast<int64_t>(at), tag.Tag, tag.InStock, common::TrimNull(tag.Description), tag.Pricing0,
                         tag.Pricing3});
    }
    // FindPart's binary search depends on this order and this same comparison. Stability keeps two
    // tags of one number in file order, so the earlier tag is the one found.
    std::stable_sort(table.begin(), table.end(),
                     [](const InventoryRow& a, const InventoryRow& b) { return a.PartNumber < b.PartNumber; });
    return table;
}

// lower_bound stops at the first row not below `part`, which may be a different part, hence the
// equality test. The pointer goes into `table` and is good only while that vector lives unchanged.
const InventoryRow* FindPart(const std::vector<InventoryRow>& table, const std::string& part) {
    auto it = std::lower_bound(table.begin(), table.end(), part,
                               [](const InventoryRow& r, const std::string& p) { return r.PartNumber < p; });
    return it != table.end() && it->PartNumber == part ? &*it : nullptr;
}

OnHandUpdate UpdateOnHand(const PurchaseOrders::PurchaseOrderRec& po, std::string_view tags,
                          std::string_view masters) {
    using namespace Inventory;
    const std::vector<InventoryRow> table = LoadInventoryTable(tags);
    OnHandUpdate update;
    // The sum so far of each part met, by its tag's offset: a second line of one part adds
    // to the first, and each part is written once.
    std::map<int64_t, int32_t> onHand;
    // These pointers go into the local `table`, which must not be changed after this point.
    std::map<int64_t, const InventoryRow*> rows;
    ForEachPartLine(po, [&](const PoPartLine& line) {
        const std::string p = basic::Trim(line.PartNumber);
        const int32_t q = line.QuantityReceived;
        std::string text = p + " (Received " + std::to_string(q) + ")";
        const InventoryRow* row = FindPart(table, p);
        // The order matters: a negative offset must be ruled out before the cast to size_t, and
        // the range before substr, which throws when it starts past the end.
        const bool hasMaster = row && row->MasterOffset >= 0 &&
                               static_cast<size_t>(row->MasterOffset) + InvMastRecLen <= masters.size() &&
                               !files::IsCutRecord(masters.substr(static_cast<size_t>(row->MasterOffset), InvMastRecLen));
        if (!row) {
            text += " Not updated.";
        } else if (!hasMaster) {
            text += " Not updated: its tag points at no inventory master record.";
        } else {
            // A part met before goes on from its running sum, otherwise from the master's
            // quantity, never from the tag's InStock. With a master of 9 and lines of 3 and 2, the
            // sums are 12 and then 14.
            auto it = onHand.find(row->TagOffset);
            const int32_t was = it != onHand.end()
                                    ? it->second
                                    : DecodeInvMast(masters.substr(static_cast<size_t>(row->MasterOffset), InvMastRecLen))
                                          .QtyInStock;
            // Added in 64 bits so that no received quantity can overflow before the range test.
            // 32760 + 9 gives 32769, above 32767, and is refused; an earlier accepted sum of the
            // part stays.
            const int64_t now = static_cast<int64_t>(was) + q;
            text += " was " + std::to_string(was);
            if (now < INT16_MIN || now > INT16_MAX) {
                text += " Not updated: " + std::to_string(now) + " does not fit the on-hand quantity.";
            } else {
                // Both maps are filled together, so the write-back loop finds a row for every sum.
                onHand[row->TagOffset] = static_cast<int32_t>(now);
                rows[row->TagOffset] = row;
                text += " now " + std::to_string(now);
            }
        }
        update.Result += text + "\r\n";
    });
    // The map yields ascending tag offsets. Tags and Masters get one entry each per pass, so equal
    // indexes belong to the same part.
    for (const auto& [tagOffset, sum] : onHand) {
        const InventoryRow& row = *rows[tagOffset];
        const std::string tagRaw(tags.substr(static_cast<size_t>(tagOffset), InvTagRecLen));
        InvTagRec tag = DecodeInvTag(tagRaw);
        // Encoded before the change, so that WithChangedBytes gets the raw bytes and both
        // encodings, as read and as changed.
        const std::string tagRead = EncodeInvTag(tag);
        // The cast loses nothing, because only sums within 16 bits were stored.
        tag.InStock = static_cast<int16_t>(sum);
        update.Tags.emplace_back(tagOffset, WithChangedBytes(tagRaw, tagRead, EncodeInvTag(tag)));
        const std::string mastRaw(masters.substr(static_cast<size_t>(row.MasterOffset), InvMastRecLen));
        InvMastRec mast = DecodeInvMast(mastRaw);
        const std::string mastRead = EncodeInvMast(mast);
        mast.QtyInStock = static_cast<int16_t>(sum);
        update.Masters.emplace_back(row.MasterOffset, WithChangedBytes(mastRaw, mastRead, EncodeInvMast(mast)));
    }
    return update;
}

// Lists the lines as they stand, without looking at the inventory: a part on two lines appears
// twice, and parts that the update will refuse appear too.
std::string OnHandQuestion(const PurchaseOrders::PurchaseOrderRec& po) {
    std::string text = "The received quantities of PO # " + std::to_string(po.PONumber) +
                       " will be added to the on-hand quantities:\r\r";
    ForEachPartLine(po, [&](const PoPartLine& line) {
        text += basic::Trim(line.PartNumber) + ": " + std::to_string(line.QuantityReceived) + "\r";
    });
    return text + "\rEvery run adds them again. Add them now?";
}

std::vector<std::string> AddEntriesFromReceiving(PurchaseOrders::PurchaseOrderRec& po, int32_t poNumber,
                                                 std::string_view receiving, const std::vector<InventoryRow>& table) {
    using namespace Inventory;
    std::vector<PoPartLine> lines;
    // Holds indexes, not pointers, because push_back on `lines` may move its elements.
    std::unordered_map<std::string, size_t> lineOfPart;
    std::vector<std::string> notInInventory;
    for (size_t at = 0; at + RcvLogRecLen <= receiving.size(); at += RcvLogRecLen) {
        if (files::IsCutRecord(receiving.substr(at, RcvLogRecLen))) continue;
        const RcvLogRec entry = DecodeRcvLog(receiving.substr(at, RcvLogRecLen));
        if (entry.PoNum != poNumber) continue;
        const std::string r = common::TrimNull(entry.Part);
        if (auto found = lineOfPart.find(r); found != lineOfPart.end()) {
            // Entries are summed with their sign, so a negative one takes back: 4 and then -1
            // leave 3.
            lines[found->second].QuantityOrdered += entry.QtyO;
            lines[found->second].QuantityReceived += entry.QtyR;
            continue;
        }
        // The size before the push_back at the end of the pass is the index that the new line will
        // get.
        lineOfPart.emplace(r, lines.size());
        PoPartLine line;
        line.PartNumber = r;
        line.QuantityOrdered = entry.QtyO;
        line.QuantityReceived = entry.QtyR;
        line.State = "N";
        // Cost comes from the tag; the log entry's own cost is not used.
        if (const InventoryRow* row = FindPart(table, r)) {
            line.Description = row->Description;
            line.Cost = row->PartCost;
            line.ListPrice = row->ListPrice;
        } else {
            notInInventory.push_back(r);
        }
        lines.push_back(std::move(line));
    }
    // Replaces the old lines whole and closes them with "done" and one empty line. An order
    // without entries in the log ends up with just those two.
    po.Parts = std::move(lines);
    po.Parts.emplace_back();
    po.Parts.back().PartNumber = "done";
    po.Parts.emplace_back();
    return notInInventory;
}

} // namespace tools
